#include "platform/report/TemplatePath.h"

#include "platform/os/DataPath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace qv::report {

// The one place that knows where templates live.
QStringList templateFolders() {
    QStringList folders;
    // A test points at the templates of the tree it checks.
    const QString source = qEnvironmentVariable("QV_SOURCE_DIR");
    if (!source.isEmpty()) folders << QDir(source).filePath(QStringLiteral("reports"));
    // The installed data folder, or the source tree for a program run from its build tree.
    const QString installed = qv::os::dataPath(QStringLiteral("reports"));
    if (!installed.isEmpty()) folders << installed;
    folders.removeDuplicates();
    return folders;
}

QString templatePath(const QString &name) {
    QString file = name.trimmed();
    // Windows-style "Rave\Factura" names from stored settings.
    file.replace(u'\\', u'/');
    if (!QFileInfo(file).fileName().contains(u'.')) file += QStringLiteral(".rav");
    if (QFileInfo(file).isAbsolute() && QFileInfo::exists(file)) return file;
    if (!QFileInfo(file).isAbsolute() && QFileInfo::exists(file) && file.contains(u'/')) return QFileInfo(file).absoluteFilePath();
    const QString base = QFileInfo(file).fileName();
    const QStringList folders = templateFolders();
    for (const QString &f : folders) {
        const QString candidate = QDir(f).filePath(base);
        if (QFileInfo::exists(candidate)) return candidate;
    }
    return folders.isEmpty() ? file : QDir(folders.first()).filePath(base);
}

}  // namespace qv::report
