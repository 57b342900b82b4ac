/*
 * Finds the test material under one source root and runs command-line tools over it as child
 * processes. Each path helper builds on sourceDir(), which reads the environment at every call. An
 * xmllint run passes through start() and then finish(), both filling the same ToolResult: runTool
 * does the two in a row, while validateAll starts its whole batch before it waits for the first. A
 * tool that is absent, or does not end in time, is told in the ToolResult and not thrown, so
 * callers must look at it.
 */
#include "tests/support/CfdiTestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

namespace qv::test {

QString sourceDir() {
    return qEnvironmentVariable("QV_SOURCE_DIR", QStringLiteral(QV_SOURCE_DIR_DEFAULT));
}

QString satDir() {
    return QDir(sourceDir() + QStringLiteral("/data/sat")).absolutePath();
}

QString satPath(const QString &relative) {
    return satDir() + QLatin1Char('/') + relative;
}

QString fixturePath(const QString &relative) {
    return sourceDir() + QStringLiteral("/tests/fixtures/") + relative;
}

QByteArray readFile(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    // WriteOnly truncates, so no tail of a longer earlier file is left behind.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QString errorOf(const std::function<void()> &action) {
    try {
        action();
    } catch (const std::exception &e) {
        return QString::fromStdString(e.what());
    }
    return QStringLiteral("(sin error)");
}

SatCsd satCsd(const QString &folder) {
    const QString dir = satPath(QStringLiteral("csd/") + folder + QLatin1Char('/'));
    // The folder is listed for its .cer, and the .key is taken to share its base name: "x.cer"
    // loses its last four characters and gives "x.key".
    const QString name = QDir(dir).entryList({QStringLiteral("*.cer")}).value(0).chopped(4);
    return {dir + name + QStringLiteral(".cer"), dir + name + QStringLiteral(".key"),
            QString::fromUtf8(readFile(dir + QStringLiteral("password.txt"))).trimmed()};
}

QString ToolResult::output() const {
    return QString::fromUtf8(err + out);
}

namespace {

// Starts a program; null (with the reason in result.err) when it is not installed.
std::unique_ptr<QProcess> start(const QString &program, const QStringList &args, ToolResult &result) {
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty()) {
        result.err = program.toUtf8() + " no está instalado";
        return nullptr;
    }
    // Set before the launch: a program that is installed but fails to start shows found true and
    // finished false.
    result.found = true;
    auto process = std::make_unique<QProcess>();
    process->start(path, args);
    return process;
}

void finish(QProcess &process, int timeoutMs, const QString &program, ToolResult &result) {
    // False both when time runs out and when the process never started; errorString() tells which.
    // The exit code then stays -1 and out stays empty.
    if (!process.waitForFinished(timeoutMs)) {
        result.err = QStringLiteral("%1 did not finish: %2").arg(program, process.errorString()).toUtf8();
        return;
    }
    result.finished = true;
    // A crashed process has no meaningful exit code, so it reads as -1, never as the 0 of success.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
}

QStringList schemaArgs(const QString &path, const QString &wrapperXsd) {
    return {QStringLiteral("--noout"), QStringLiteral("--nonet"), QStringLiteral("--schema"),
            satPath(QStringLiteral("xsd/") + wrapperXsd), path};
}

}  // namespace

ToolResult runTool(const QString &program, const QStringList &args, int timeoutMs) {
    ToolResult result;
    if (std::unique_ptr<QProcess> process = start(program, args, result)) finish(*process, timeoutMs, program, result);
    return result;
}

ToolResult validateFile(const QString &path, const QString &wrapperXsd) {
    return runTool(QStringLiteral("xmllint"), schemaArgs(path, wrapperXsd));
}

ToolResult validateXml(const QByteArray &xml, const QString &wrapperXsd) {
    return validateAll({{xml, wrapperXsd}}).front();
}

std::vector<ToolResult> validateAll(const std::vector<std::pair<QByteArray, QString>> &documents) {
    const QString xmllint = QStringLiteral("xmllint");
    QTemporaryDir dir;
    // Both vectors are sized beforehand, so result i belongs to document i whatever happens to the
    // others. A null process marks a document whose file was not written or whose tool was not
    // found; its result already holds the reason.
    std::vector<ToolResult> results(documents.size());
    std::vector<std::unique_ptr<QProcess>> processes(documents.size());
    for (size_t i = 0; i < documents.size(); ++i) {
        const QString path = dir.filePath(QStringLiteral("cfdi%1.xml").arg(i));
        if (!writeFile(path, documents[i].first)) {
            results[i].err = "no temp file";
            continue;
        }
        processes[i] = start(xmllint, schemaArgs(path, documents[i].second), results[i]);
    }
    // The time limit counts from each process's turn to be waited for, not from its start.
    for (size_t i = 0; i < documents.size(); ++i)
        if (processes[i]) finish(*processes[i], 180000, xmllint, results[i]);
    return results;
}

QByteArray canonicalXml(const QByteArray &xml) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.xml"));
    if (!writeFile(path, xml)) return {};
    // The bytes are empty too when xmllint is not installed or does not finish, so an empty answer
    // is no canonical form.
    return runTool(QStringLiteral("xmllint"), {QStringLiteral("--c14n"), path}, 60000).out;
}

}  // namespace qv::test
