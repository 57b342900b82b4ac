// libFuzzer target over the workbook reader behind every spreadsheet import:
// any bytes a user may pick as an .xlsx, .ods, SpreadsheetML or CSV file.  A
// refusal with a message is the normal answer to a file that is not a
// readable workbook; any crash, hang, sanitizer report, escaping exception, a
// refusal without a message or a half-read sheet is a fault.
//
// Built and run by bench/fuzz/run-fuzz libro_fuzz, seeded with the workbooks
// in bench/fuzz/libro.

#include "platform/sheet/LectorLibro.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using qv::sheet::HojaLeida;
using qv::sheet::LectorLibro;

namespace {

void leeComo(const QByteArray &bytes, const QString &nombre) {
    HojaLeida hoja;
    QString error;
    const bool leida = LectorLibro::leeHojaActivaDe(bytes, nombre, hoja, error);
    if (leida == !error.isEmpty()) std::abort();
    if (!leida && (hoja.rowCount() != 0 || !hoja.nombre.isEmpty())) std::abort();
    for (const QStringList &fila : hoja.filas)
        if (fila.size() != hoja.colCount()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    // Packages are told by their content whatever the name; anything else is
    // met once as a workbook (SpreadsheetML) and once, by its name, as CSV.
    leeComo(bytes, QStringLiteral("libro.xlsx"));
    if (!bytes.startsWith(QByteArrayLiteral("PK\x03\x04"))) leeComo(bytes, QStringLiteral("libro.csv"));

    std::map<std::pair<int, int>, QColor> rellenos;
    if (!LectorLibro::leeRellenosDe(bytes, rellenos) && !rellenos.empty()) std::abort();
    return 0;
}
