/*
 * Gives a test a nómina database that lives as long as the object. The constructor settles the
 * endpoint, creating a PostgreSQL database first when a server is named, then builds the schema
 * and loads the demo chart through conexion_. carga() adds fixture rows over that same connection,
 * and the destructor closes it before dropping what the constructor created.
 */
#include "tests/support/BaseNomina.h"

#include "platform/db/DbError.h"
#include "platform/db/SchemaRunner.h"
#include "tests/support/CfdiTestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <atomic>

namespace qv::test {
namespace {

// Connects to the server's "postgres" database, because PostgreSQL refuses to drop the database a
// session is connected to.
std::unique_ptr<db::Connection> mantenimiento(const QString &servidor, const QString &usuario) {
    auto c = std::make_unique<db::Connection>();
    c->setServer(servidor + QStringLiteral("/postgres"));
    c->setUser(usuario);
    c->setDatabase(QStringLiteral("public"));
    c->connect();
    return c;
}

QString usuarioPg(const database::Endpoint &firma) {
    if (!firma.user.isEmpty()) return firma.user;
    const QString u = qEnvironmentVariable("QV_TEST_PG_USER");
    return u.isEmpty() ? QStringLiteral("postgres") : u;
}

}  // namespace

BaseNomina::BaseNomina(const database::Endpoint &firma, const QString &servidorPg) {
    if (servidorPg.isEmpty()) {
        endpoint_ = firma;
    } else {
        // The process id keeps parallel test programs apart and the counter keeps objects of one
        // process apart: qvnom_4242_0, then qvnom_4242_1.
        static std::atomic<int> n{0};
        pgServidor_ = servidorPg;
        pgBase_ = QStringLiteral("qvnom_%1_%2").arg(QCoreApplication::applicationPid()).arg(n++);
        endpoint_ = {servidorPg + u'/' + pgBase_, usuarioPg(firma), {}};
        auto admin = mantenimiento(pgServidor_, endpoint_.user);
        // A run that was killed can leave its database behind, and process ids are reused.
        admin->execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(pgBase_));
        admin->execute(QStringLiteral("CREATE DATABASE %1").arg(pgBase_));
    }
    database::DatabaseBuilder::createNomina(endpoint_, nombre_);
    conexion_ = std::make_unique<db::Connection>();
    database::DatabaseBuilder::connect(*conexion_, endpoint_, nombre_);
    QFile catalogo(QStringLiteral(":/qv/demo/firm/11_cuentas.sql"));
    if (!catalogo.open(QIODevice::ReadOnly)) throw db::DbError(QStringLiteral("Sin catálogo de demostración"));
    db::SchemaRunner::runScript(*conexion_, QString::fromUtf8(catalogo.readAll()), catalogo.fileName());
}

BaseNomina::~BaseNomina() {
    conexion_.reset();
    // An empty name means the firm's own engine was used, so there is no database to drop.
    if (pgBase_.isEmpty()) return;
    // An exception leaving a destructor would end the test program.
    try {
        mantenimiento(pgServidor_, endpoint_.user)
            ->execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(pgBase_));
    } catch (const db::DbError &) {
    }
}

void BaseNomina::carga(const QString &archivo) {
    const QString ruta = fixturePath(QStringLiteral("nomina/") + archivo);
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) throw db::DbError(QStringLiteral("No se puede leer %1").arg(ruta));
    db::SchemaRunner::runScript(*conexion_, QString::fromUtf8(f.readAll()), ruta);
    db::SchemaRunner::syncIdentities(*conexion_);
}

}  // namespace qv::test
