#pragma once

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tstp.h"
#include "database/DatabaseBuilder.h"
#include "platform/db/Query.h"
#include "platform/db/SchemaRunner.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Readable failure messages for texts, defined once per test file whichever
// of the shared headers comes first.
#ifndef QV_PRINTTO_QSTRING
#define QV_PRINTTO_QSTRING
inline void PrintTo(const QString &s, std::ostream *os) {
    *os << '"' << s.toStdString() << '"';
}
#endif

namespace qv::test {

// The login state and the library, without a database.
class TfuncPlain : public ::testing::Test {
protected:
    void SetUp() override {
        dbm_ = std::make_unique<TdbmAdministrativo>();
        dbmAdministrativo = dbm_.get();
        f_ = std::make_unique<Tfunc>();
        func = f_.get();
        f().Reloj = [] { return QDate(2024, 6, 15); };
    }
    void TearDown() override {
        func = nullptr;
        dbmAdministrativo = nullptr;
        f_.reset();
        dbm_.reset();
    }
    Tfunc &f() { return *f_; }
    TdbmAdministrativo &dbm() { return *dbm_; }

    std::unique_ptr<TdbmAdministrativo> dbm_;
    std::unique_ptr<Tfunc> f_;
};

// The library on a fresh demo firm: the business connection points at it and
// the login state holds company 1, branch 1, user "prueba".
class TfuncDb : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped()) return;
        dbm_ = std::make_unique<TdbmAdministrativo>();
        database::DatabaseBuilder::connect(dbm_->cnnAdministrativo, endpoint(),
                                           QString::fromLatin1(database::DemoFirmDatabase));
        dbm_->IDEmpresa = 1;
        dbm_->IDSucursal = 1;
        dbm_->NomUsuario = QStringLiteral("prueba");
        dbm_->EjercicioMin = 2010;
        dbm_->EjercicioMax = 2025;
        dbmAdministrativo = dbm_.get();
        f_ = std::make_unique<Tfunc>();
        func = f_.get();
        f().Reloj = [] { return QDate(2024, 6, 15); };
        // The stored-procedure module, as start-up creates it: wrappers that
        // run one of its components reach it through the global reference.
        stpBase_ = std::make_unique<Tstp>();
        stp = stpBase_.get();
    }
    void TearDown() override {
        if (stp == stpBase_.get()) stp = nullptr;
        stpBase_.reset();
        func = nullptr;
        dbmAdministrativo = nullptr;
        f_.reset();
        dbm_.reset();
        DatabaseTest::TearDown();
    }
    Tfunc &f() { return *f_; }
    std::unique_ptr<Tstp> stpBase_;
    TdbmAdministrativo &dbm() { return *dbm_; }
    db::Connection &business() { return dbm_->cnnAdministrativo; }
    // The first column of the first row as a whole number, 0 when none or null.
    qint64 uno(const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> values = {}) {
        db::Query q(business(), sql);
        for (const auto &[n, v] : values) q.bind(QString::fromLatin1(n), v);
        q.open();
        return q.eof() || q.field(q.fieldNames().first()).isNull() ? 0 : q.field(q.fieldNames().first()).asInt64();
    }
    // The movements of one movement number as "Tipo cuenta importe", sorted.
    QStringList movimientos(int numMovimiento) {
        db::Query q(business(), QStringLiteral("SELECT tipomovimiento, idcuentacontable, importe FROM contabilidad "
                                               "WHERE nummovimiento = :n"));
        q.bind(QStringLiteral("n"), numMovimiento);
        QStringList l;
        for (q.open(); !q.eof(); q.next())
            l << QStringLiteral("%1 %2 %3")
                     .arg(q.field(QStringLiteral("tipomovimiento")).asString())
                     .arg(q.field(QStringLiteral("idcuentacontable")).asInteger())
                     .arg(q.field(QStringLiteral("importe")).asCurrency().toString(2));
        l.sort();
        return l;
    }
    QString mov(const char *tipo, int cuenta, const char *importe) {
        return QStringLiteral("%1 %2 %3").arg(QString::fromLatin1(tipo)).arg(cuenta).arg(QString::fromLatin1(importe));
    }

    // Replaces whatever table or view of that name the firm schema has with
    // the test's own, so the test does not depend on how the schema defines it.
    void replaceRelation(const QString &name, const QString &createSql) {
        QString kind;
        {
            db::Query q(business(), onPostgres()
                                        ? QStringLiteral("SELECT table_type AS kind FROM information_schema.tables "
                                                         "WHERE table_schema = current_schema() AND table_name = :n")
                                        : QStringLiteral("SELECT type AS kind FROM sqlite_master WHERE name = :n"));
            q.bind(QStringLiteral("n"), name);
            q.open();
            kind = q.field(QStringLiteral("kind")).asString().toUpper();
        }
        const QString quoted = u'"' + name + u'"';
        const QString cascade = onPostgres() ? QStringLiteral(" CASCADE") : QString();
        if (kind.contains(QLatin1String("VIEW")))
            business().execute(QStringLiteral("DROP VIEW ") + quoted + cascade);
        else if (!kind.isEmpty())
            business().execute(QStringLiteral("DROP TABLE ") + quoted + cascade);
        db::SchemaRunner::runScript(business(), createSql);
    }

    void exec(const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> values = {}) {
        db::Query q(business(), sql);
        for (const auto &[n, v] : values) q.bind(QString::fromLatin1(n), v);
        q.exec();
    }

    std::unique_ptr<TdbmAdministrativo> dbm_;
    std::unique_ptr<Tfunc> f_;
};

}  // namespace qv::test
