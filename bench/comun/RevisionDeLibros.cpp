// Linked into every benchmark program.  The benchmarks fill their firms with
// made-up ledgers (a million movements at four decimals, histories of
// invoices with no entry) to time the reads and saves over them; the tests'
// check of the books when an installation goes (tests/support/LibrosCuadran.h)
// would read each of those movements back, two queries apiece, for most of an
// hour, and judge filler no posting road wrote.  A benchmark checks its books
// only when QV_TEST_LIBROS asks for it.
#include <QByteArray>
#include <QtGlobal>

namespace {

const bool sinRevisionDeLibros = [] {
    if (!qEnvironmentVariableIsSet("QV_TEST_LIBROS")) qputenv("QV_TEST_LIBROS", QByteArrayLiteral("no"));
    return true;
}();

}  // namespace
