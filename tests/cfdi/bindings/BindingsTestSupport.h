#pragma once

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os) {
    *os << '"' << text.toStdString() << '"';
}

namespace bindings_test {

// The SAT material shared by the project: QV_SOURCE_DIR/../shared/sat.  When
// the variable does not reach the test, the source tree is found from this
// file's own path (tests/cfdi/bindings/ under the root).
inline QString satDir() {
    QString source = qEnvironmentVariable("QV_SOURCE_DIR");
    if (source.isEmpty())
        source = QFileInfo(QStringLiteral(__FILE__)).absoluteDir().filePath(QStringLiteral("../../.."));
    return QDir(source + QStringLiteral("/../shared/sat")).absolutePath();
}

struct ToolResult {
    int exitCode = -1;
    QString output;
};

inline ToolResult runTool(const QString &program, const QStringList &args) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, args);
    ToolResult result;
    if (!process.waitForFinished(120000)) {
        result.output = QStringLiteral("%1 did not finish: %2").arg(program, process.errorString());
        return result;
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.output = QString::fromUtf8(process.readAll());
    return result;
}

// Validates bytes against one of the SAT wrapper schemas with xmllint.
inline ToolResult validate(const QByteArray &xml, const QString &wrapperXsd) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cfdi.xml"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(xml) != xml.size()) return {-1, QStringLiteral("no temp file")};
    file.close();
    return runTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--nonet"),
                                               QStringLiteral("--schema"), satDir() + "/xsd/" + wrapperXsd, path});
}

// W3C canonical form (with comments) of bytes, through xmllint.
inline QByteArray canonical(const QByteArray &xml) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.xml"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(xml);
    file.close();
    QProcess process;
    process.start(QStringLiteral("xmllint"), {QStringLiteral("--c14n"), path});
    process.waitForFinished(60000);
    return process.readAllStandardOutput();
}

inline QString errorOf(const std::function<void()> &action) {
    try {
        action();
    } catch (const std::exception &e) {
        return QString::fromStdString(e.what());
    }
    return QStringLiteral("(sin error)");
}

}  // namespace bindings_test
