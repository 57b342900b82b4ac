/*
 * Builds the shared setup for database tests of the data modules: one administrative module owns
 * the business connection, and the others are created after it and published through global
 * pointers. Tests reach the same database through small SQL helpers and through the modules' own
 * queries. The fixture owns the objects, so the globals are valid only between SetUp and TearDown.
 */
#pragma once

#include "data/Tconta.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfnc.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "data/Tstp.h"
#include "data/TstpAgcia.h"
#include "data/Ttbl.h"
#include "database/DatabaseBuilder.h"
#include "platform/db/Query.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <utility>

// Kept in the global namespace, where QString lives, so GoogleTest finds it by argument-dependent
// lookup.
inline void PrintTo(const QString &s, std::ostream *os) {
    *os << '"' << s.toStdString() << '"';
}

namespace qv::test {

// The data modules on a fresh demo firm, created in start-up order, with the
// business connection pointing at the firm.
class ModulosDb : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // A skip in the base SetUp returns only from that function, so without this check the code
        // would go on to connect.
        if (IsSkipped()) return;
        dbm_ = std::make_unique<TdbmAdministrativo>();
        database::DatabaseBuilder::connect(dbm_->cnnAdministrativo, endpoint(),
                                           QString::fromLatin1(database::DemoFirmDatabase));
        dbm_->IDEmpresa = 1;
        dbm_->IDSucursal = 1;
        dbm_->NomUsuario = QStringLiteral("prueba");
        // Each global is set before the next module is constructed, so a later constructor can
        // already use the earlier ones.
        dbmAdministrativo = dbm_.get();
        conta_ = std::make_unique<Tconta>();
        conta = conta_.get();
        fnc_ = std::make_unique<Tfnc>();
        fnc = fnc_.get();
        agcia_ = std::make_unique<TstpAgcia>();
        stpAgcia = agcia_.get();
        func_ = std::make_unique<Tfunc>();
        func = func_.get();
        qry_ = std::make_unique<Tqry>();
        qry = qry_.get();
        stp_ = std::make_unique<Tstp>();
        stp = stp_.get();
        tbl_ = std::make_unique<Ttbl>();
        tbl = tbl_.get();
    }
    void TearDown() override {
        // Globals are cleared before anything is destroyed, and the module holding the connection
        // goes last. After a skipped SetUp the resets act on empty pointers and do nothing.
        tbl = nullptr;
        stp = nullptr;
        qry = nullptr;
        func = nullptr;
        stpAgcia = nullptr;
        fnc = nullptr;
        conta = nullptr;
        dbmAdministrativo = nullptr;
        tbl_.reset();
        stp_.reset();
        qry_.reset();
        func_.reset();
        agcia_.reset();
        fnc_.reset();
        conta_.reset();
        dbm_.reset();
        DatabaseTest::TearDown();
    }

    db::Connection &business() { return dbm_->cnnAdministrativo; }

    // Names are given without the colon: {"f", 7} fills :f.
    void exec(const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> values = {}) {
        db::Query q(business(), sql);
        for (const auto &[n, v] : values) q.bind(QString::fromLatin1(n), v);
        q.exec();
    }
    qint64 scalar(const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> values = {}) {
        db::Query q(business(), sql);
        for (const auto &[n, v] : values) q.bind(QString::fromLatin1(n), v);
        q.open();
        // Takes the first column whatever its name, so COUNT(*) needs no alias.
        return q.field(q.fieldNames().value(0)).asInt64();
    }

    // Puts a table of the test's own in place of a view of the firm schema,
    // so a report query is checked against rows the test chooses.
    void reemplazaVista(const QString &vista, const QString &columnas) {
        // PostgreSQL refuses to drop a view that others depend on; CASCADE removes those
        // dependents too, so they are gone for the rest of the test.
        business().execute(
            QStringLiteral("DROP VIEW %1%2").arg(vista, onPostgres() ? QStringLiteral(" CASCADE") : QString()));
        business().execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(vista, columnas));
    }

    std::unique_ptr<TdbmAdministrativo> dbm_;
    std::unique_ptr<Tconta> conta_;
    std::unique_ptr<Tfnc> fnc_;
    std::unique_ptr<TstpAgcia> agcia_;
    std::unique_ptr<Tfunc> func_;
    std::unique_ptr<Tqry> qry_;
    std::unique_ptr<Tstp> stp_;
    std::unique_ptr<Ttbl> tbl_;
};

}  // namespace qv::test
