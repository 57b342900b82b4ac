/*
 * Finds run-time files by testing a relative name against an ordered list of folders derived from
 * the executable's place and the build's QV_ macros. The list is rebuilt on each call, and the
 * first existing candidate wins.
 */
#include "platform/os/DataPath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace qv::os {
namespace {

// The folder of the running executable; it works before the application
// object exists too (static set-up, tools).
QString executableFolder() {
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    // The link is resolved and its last component dropped: /opt/q/bin/app gives /opt/q/bin.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2);
}

bool isInside(const QString &path, const QString &folder) {
    const QString p = QFileInfo(path).canonicalFilePath();
    const QString f = QFileInfo(folder).canonicalFilePath();
    // The added slash keeps /a/build2 from counting as inside /a/build. A path that does not exist
    // has an empty canonical form and gives false.
    return !p.isEmpty() && !f.isEmpty() && (p == f || p.startsWith(f + QLatin1Char('/')));
}

}  // namespace

QStringList dataFolders() {
    const QString exe = executableFolder();
    QStringList folders;
    if (!exe.isEmpty()) {
        const QDir dir(exe);
        folders << QDir::cleanPath(dir.filePath(QStringLiteral(QV_DATA_FROM_BIN)))  //
                << QDir::cleanPath(exe)                                             //
                << QDir::cleanPath(dir.filePath(QStringLiteral("..")));
    }
    if (!exe.isEmpty() && isInside(exe, QStringLiteral(QV_BINARY_DIR))) {
        folders << QDir::cleanPath(QStringLiteral(QV_SOURCE_DIR)) << QDir::cleanPath(QStringLiteral(QV_DATA_DIR));
    }
    // The first occurrence stays, so the order of preference is kept.
    folders.removeDuplicates();
    return folders;
}

QString dataPath(const QString &relative) {
    for (const QString &folder : dataFolders()) {
        const QString candidate = QDir::cleanPath(QDir(folder).filePath(relative));
        if (QFileInfo::exists(candidate)) return candidate;
    }
    return {};
}

}  // namespace qv::os
