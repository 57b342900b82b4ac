#include "shell/InstalacionDemo.h"

#include "platform/db/Connection.h"
#include "platform/ui/Espera.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <stdexcept>

namespace qv::shell {
namespace {

[[noreturn]] void falla(const QString &texto) {
    throw std::runtime_error(texto.toStdString());
}

}  // namespace

bool preparaInstalacionDemo(const database::Endpoint &central) {
    using db::Connection;
    if (!central.server.trimmed().isEmpty()) return false;
    const QString carpeta = Connection::defaultDataFolder();
    const QString archivoCentral = Connection::sqliteFile(carpeta, QString::fromLatin1(db::CentralDatabase));
    if (QFileInfo::exists(archivoCentral)) return false;
    if (!QDir().mkpath(carpeta)) falla(QStringLiteral("No se puede crear la carpeta de datos %1.").arg(carpeta));
    QTemporaryDir temporal(QDir(carpeta).filePath(QStringLiteral(".creando-XXXXXX")));
    if (!temporal.isValid()) falla(QStringLiteral("No se puede escribir en la carpeta de datos %1.").arg(carpeta));
    {
        // Built in the scratch folder: a cancel leaves nothing behind.
        ui::Progreso progreso(QStringLiteral("Creando la empresa de demostración..."), 1000);
        database::DatabaseBuilder::createDemo({temporal.path(), {}, {}}, progreso.funcion());
    }

    // The demo's seal certificate and key, before any database: a half
    // installation without its central database is built again.
    const QString certificados = database::DatabaseBuilder::certificateFolder(carpeta);
    const QString certificadosNuevos = database::DatabaseBuilder::certificateFolder(temporal.path());
    for (const QString &f : QDir(certificadosNuevos).entryList(QDir::Files)) {
        const QString destino = QDir(certificados).filePath(f);
        QDir().mkpath(certificados);
        QFile::remove(destino);
        if (!QFile::rename(QDir(certificadosNuevos).filePath(f), destino))
            falla(QStringLiteral("No se puede escribir el archivo %1.").arg(destino));
    }

    // Every database file (with any journal left beside it); the central
    // database's own file goes last, as its presence means "installed".
    const QString nombreCentral = QFileInfo(archivoCentral).fileName();
    QStringList archivos = QDir(temporal.path()).entryList({QStringLiteral("*.sqlite*")}, QDir::Files, QDir::Name);
    archivos.removeAll(nombreCentral);
    archivos << nombreCentral;
    for (const QString &f : archivos) {
        const QString destino = QDir(carpeta).filePath(f);
        QFile::remove(destino);
        if (!QFile::rename(QDir(temporal.path()).filePath(f), destino))
            falla(QStringLiteral("No se puede escribir el archivo %1.").arg(destino));
    }
    return true;
}

}  // namespace qv::shell
