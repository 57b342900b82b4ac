#include "tests/support/TestDatabase.h"

#include "database/CatalogosSat.h"

#include "database/procedures/Procedures.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "tests/support/LibrosCuadran.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QThread>

namespace qv::test {
namespace {

QString pgServer() {
    return qEnvironmentVariable("QV_TEST_PG");
}
QString pgUser() {
    const QString u = qEnvironmentVariable("QV_TEST_PG_USER");
    return u.isEmpty() ? QStringLiteral("postgres") : u;
}

QString templateRoot() {
    QString base = qEnvironmentVariable("QV_BINARY_DIR");
    if (base.isEmpty()) base = QDir::tempPath();
    return base + QStringLiteral("/test-templates");
}

std::unique_ptr<db::Connection> pgAdminOpen() {
    auto c = std::make_unique<db::Connection>();
    c->setServer(pgServer() + QStringLiteral("/postgres"));
    c->setUser(pgUser());
    c->setDatabase(QStringLiteral("public"));
    c->connect();
    return c;
}

// Runs a statement on the maintenance database of the test server.  Every
// PostgreSQL test creates and drops its database there; a session per
// statement cost four server processes per test, on a virtual machine some
// 0.1 s of CPU each, so the main thread keeps one session for the whole
// process (never destroyed: it would outlive the application object) and
// opens it again once when a statement fails, in case the server dropped it.
// Any other thread opens its own for the statement.
db::Connection *pgAdminKept = nullptr;

template <typename Work>
auto withPgAdmin(Work work) {
    const QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) {
        const auto c = pgAdminOpen();
        return work(*c);
    }
    const auto reopen = [] {
        delete pgAdminKept;
        pgAdminKept = nullptr;
        pgAdminKept = pgAdminOpen().release();
    };
    if (!pgAdminKept || !pgAdminKept->connected()) reopen();
    try {
        return work(*pgAdminKept);
    } catch (const db::DbError &) {
        reopen();
        return work(*pgAdminKept);
    }
}

void pgAdmin(const QString &sql) {
    withPgAdmin([&sql](db::Connection &c) { c.execute(sql); });
}

bool pgDatabaseExists(const QString &name) {
    return withPgAdmin([&name](db::Connection &c) {
        db::Query q(c, QStringLiteral("SELECT 1 AS x FROM pg_database WHERE datname = :n"));
        q.bind(QStringLiteral("n"), name);
        q.open();
        return !q.eof();
    });
}

}  // namespace

bool onPostgres() {
    return qEnvironmentVariable("QV_TEST_ENGINE") == QLatin1String("pg");
}

DemoInstallation::DemoInstallation(bool fromTemplate, bool withCarrier) {
    procedures::registerAll();
    if (!fromTemplate) {
        if (onPostgres()) {
            if (pgServer().isEmpty()) return;
            static std::atomic<int> fresh{0};
            pgDatabase_ = QStringLiteral("qvn_%1_%2").arg(QCoreApplication::applicationPid()).arg(fresh++);
            endpoint_ = {pgServer() + u'/' + pgDatabase_, pgUser(), {}};
        } else {
            dir_ = std::make_unique<QTemporaryDir>();
            endpoint_ = {dir_->path(), {}, {}};
        }
        database::DatabaseBuilder::createDemo(endpoint_);
        available_ = true;
        return;
    }
    // A test that sets SAT_CATALOGS blank gets a demo without the SAT
    // catalogues, from a template of its own.
    const QString fp = database::DatabaseBuilder::fingerprint() + QString::number(database::SatCatalogsRevision) +
                       (database::satCatalogsFolder().trimmed().isEmpty() ? QStringLiteral("s") : QString());
    QDir().mkpath(templateRoot());
    if (onPostgres()) {
        if (pgServer().isEmpty()) return;
        const QString tpl = QStringLiteral("qvtpl_%1").arg(fp);
        {
            QLockFile lock(templateRoot() + QStringLiteral("/pg-%1.lock").arg(fp));
            lock.setStaleLockTime(0);
            lock.lock();
            if (!pgDatabaseExists(tpl)) {
                // Built under a name of this process and renamed when whole:
                // a process that builds it too at the same time (the lock
                // does not always keep them apart) only throws its own copy
                // away, and never one another test is copying from.
                const QString propia = QStringLiteral("qvtmp_%1_%2").arg(fp).arg(QCoreApplication::applicationPid());
                const auto tira = [&propia] {
                    try {
                        pgAdmin(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(propia));
                    } catch (...) {
                    }
                };
                tira();
                database::Endpoint e{pgServer() + u'/' + propia, pgUser(), {}};
                try {
                    database::DatabaseBuilder::createDemo(e);
                } catch (...) {
                    tira();
                    throw;
                }
                try {
                    pgAdmin(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(propia, tpl));
                } catch (const db::DbError &) {
                    tira();
                    if (!pgDatabaseExists(tpl)) throw;
                }
            }
        }
        static std::atomic<int> counter{0};
        pgDatabase_ = QStringLiteral("qvt_%1_%2_%3").arg(fp).arg(QCoreApplication::applicationPid()).arg(counter++);
        pgAdmin(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(pgDatabase_));
        // A file copy of the template is three times quicker than the default
        // (which writes every block to the log) now that it holds the SAT's
        // whole product list; servers before 15 know only their own way.
        try {
            pgAdmin(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2 STRATEGY FILE_COPY").arg(pgDatabase_, tpl));
        } catch (const db::DbError &) {
            pgAdmin(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(pgDatabase_, tpl));
        }
        endpoint_ = {pgServer() + u'/' + pgDatabase_, pgUser(), {}};
    } else {
        const QString tplDir = templateRoot() + QStringLiteral("/sqlite-") + fp;
        {
            QLockFile lock(tplDir + QStringLiteral(".lock"));
            lock.setStaleLockTime(0);
            lock.lock();
            if (!QFile::exists(tplDir + QStringLiteral("/ready"))) {
                QDir(tplDir).removeRecursively();
                QDir().mkpath(tplDir);
                database::DatabaseBuilder::createDemo({tplDir, {}, {}});
                QFile ready(tplDir + QStringLiteral("/ready"));
                ready.open(QIODevice::WriteOnly);
            }
        }
        dir_ = std::make_unique<QTemporaryDir>();
        const QStringList otras = {QString::fromLatin1(database::FreightFirmDatabase) + QStringLiteral(".sqlite"),
                                   QString::fromLatin1(database::AgencyFirmDatabase) + QStringLiteral(".sqlite")};
        for (const QString &f : QDir(tplDir).entryList({QStringLiteral("*.sqlite")}, QDir::Files))
            if (withCarrier || !otras.contains(f)) QFile::copy(tplDir + u'/' + f, dir_->filePath(f));
        endpoint_ = {dir_->path(), {}, {}};
    }
    available_ = true;
}

namespace {

// The firm databases of an installation (the demo's, the carrier's when it
// was copied, any a test created): every database that keeps a ledger and
// invoices, each checked through a session of its own on SQLite, all through
// one session to the central database on PostgreSQL (one server process).
void revisaLibrosDe(const DemoInstallation &i, const QTemporaryDir *dir, const QString &pgDatabase) {
    if (!i.available() || !revisionDeLibrosPedida()) return;
    QElapsedTimer reloj;
    reloj.start();
    const auto anota = qScopeGuard([&reloj] { anotaCostoDeLibros(reloj.nsecsElapsed()); });
    const QString central = QString::fromLatin1(db::CentralDatabase);
    try {
        if (pgDatabase.isEmpty()) {
            if (!dir) return;
            for (const QString &f : QDir(dir->path()).entryList({QStringLiteral("*.sqlite")}, QDir::Files)) {
                const QString nombre = f.chopped(7);
                if (nombre.compare(central, Qt::CaseInsensitive) == 0) continue;
                const auto c = i.connect(nombre);
                db::Query t(*c, QStringLiteral("SELECT COUNT(*) AS n FROM sqlite_master WHERE type = 'table' "
                                               "AND name IN ('contabilidad', 'facturas')"));
                t.open();
                const bool libros = t.field(QStringLiteral("n")).asInt64() == 2;
                t.close();
                if (libros) revisaLibros(nombre, faltasDeLosLibros(*c));
            }
            return;
        }
        const auto c = i.connect(central);
        QStringList esquemas;
        {
            db::Query t(*c, QStringLiteral("SELECT table_schema AS esquema FROM information_schema.tables "
                                           "WHERE table_name IN ('contabilidad', 'facturas') "
                                           "GROUP BY table_schema HAVING COUNT(*) = 2 ORDER BY table_schema"));
            for (t.open(); !t.eof(); t.next()) esquemas << t.field(QStringLiteral("esquema")).asString();
        }
        for (const QString &e : esquemas) revisaLibros(e, faltasDeLosLibros(*c, u'"' + e + QStringLiteral("\".")));
    } catch (const db::DbError &e) {
        ADD_FAILURE() << "No se pudieron revisar los libros de la instalación: " << e.text().toStdString();
    }
}

}  // namespace

// Before the installation goes, the books of its firms are checked: the
// running test fails with each fault (LibrosCuadran.h).
DemoInstallation::~DemoInstallation() {
    revisaLibrosDe(*this, dir_.get(), pgDatabase_);
    if (!pgDatabase_.isEmpty()) {
        try {
            pgAdmin(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(pgDatabase_));
        } catch (...) {
        }
    }
}

std::unique_ptr<db::Connection> DemoInstallation::connect(const QString &database) const {
    auto c = std::make_unique<db::Connection>();
    database::DatabaseBuilder::connect(*c, endpoint_, database);
    return c;
}

void DatabaseTest::SetUp() {
    install_ = std::make_unique<DemoInstallation>(true, withCarrier_);
    if (!install_->available()) GTEST_SKIP() << "Sin servidor PostgreSQL de prueba (QV_TEST_PG).";
    firm_ = install_->connect(QString::fromLatin1(database::DemoFirmDatabase));
    central_ = install_->connect(QString::fromLatin1(db::CentralDatabase));
}

void DatabaseTest::TearDown() {
    firm_.reset();
    central_.reset();
    install_.reset();
}

void vaciaContabilidadDemo(db::Connection &firm) {
    firm.execute(QStringLiteral("DELETE FROM contabilidad WHERE idempresa = 1"));
}

}  // namespace qv::test
