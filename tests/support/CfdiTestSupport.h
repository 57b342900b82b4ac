#pragma once

// What the CFDI tests share: where the SAT's public material is, running the
// command-line tools the SAT's own files are checked with (xmllint, xsltproc)
// and small file helpers.  Nothing here knows the CFDI binding.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <ostream>
#include <utility>
#include <vector>

// Test names and failure messages show texts as text.
// Defined once per test file, whichever of the shared headers comes first.
#ifndef QV_PRINTTO_QSTRING
#define QV_PRINTTO_QSTRING
inline void PrintTo(const QString &text, std::ostream *os) {
    *os << '"' << text.toStdString() << '"';
}
#endif

namespace qv::test {

// A clock that always tells `momento`: the demo stamping service's in a test
// whose documents bear a fixed date (it counts the SAT's 72 hours to it).
inline std::function<QDateTime()> relojFijo(const QDateTime &momento) {
    return [momento] { return momento; };
}

// The source tree: QV_SOURCE_DIR, or the one this build was configured from.
QString sourceDir();
// The SAT's public material the project carries (schemas, XSLT, test CSD,
// samples, catalogues): QV_SOURCE_DIR/data/sat, without a closing slash.
QString satDir();
// A file or folder under satDir(), e.g. satPath("samples/x.xml").
QString satPath(const QString &relative);
// A file under the shared fixtures folder tests/fixtures.
QString fixturePath(const QString &relative);

// A file's bytes; null when it cannot be read.
QByteArray readFile(const QString &path);
// Writes bytes over a file; false when not all of them were written.
bool writeFile(const QString &path, const QByteArray &bytes);

// The text of the error an action raises, or "(sin error)".
QString errorOf(const std::function<void()> &action);

// One of the SAT's test seal certificates (CSD): a folder under csd/ holding
// the .cer, the .key and password.txt.
struct SatCsd {
    QString cer;
    QString key;
    QString password;
};
SatCsd satCsd(const QString &folder = QStringLiteral("EKU9003173C9"));

struct ToolResult {
    bool found = false;     // the program is installed
    bool finished = false;  // it ran to its end in time
    int exitCode = -1;      // -1 unless it finished normally
    QByteArray out;         // standard output
    QByteArray err;         // standard error, or why the program did not run
    // Both channels as text, for failure messages and the tools' verdicts.
    QString output() const;
};

// Runs an external program with its arguments and waits for it.
ToolResult runTool(const QString &program, const QStringList &args, int timeoutMs = 120000);

// xmllint --noout --nonet --schema over a file, against one of the SAT wrapper
// schemas of xsd/ ("cfdi40-with-complements.xsd", "cfdi33-with-complements.xsd").
ToolResult validateFile(const QString &path, const QString &wrapperXsd);
// The same over bytes, written to a temporary file.
ToolResult validateXml(const QByteArray &xml, const QString &wrapperXsd);
// Many documents (bytes and wrapper schema) at once: each run spends most of
// its time loading the schemas, so they run side by side.
std::vector<ToolResult> validateAll(const std::vector<std::pair<QByteArray, QString>> &documents);

// W3C canonical form (with comments) of bytes, through xmllint --c14n.
QByteArray canonicalXml(const QByteArray &xml);

}  // namespace qv::test
