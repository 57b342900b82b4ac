/*
 * Builds the environment shared by the link-window tests: a connected data module with a login
 * state, plus the helper modules that the windows reach through global pointers. The fixture owns
 * the objects and the globals only borrow them, so setup publishes each one after building it and
 * teardown withdraws it before destroying it.
 */
#pragma once

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "data/Tstp.h"
#include "data/Ttbl.h"
#include "database/DatabaseBuilder.h"
#include "platform/db/Query.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// GoogleTest finds this by argument-dependent lookup, so it must stay in the global namespace
// beside QString. Failures then print readable text.
inline void PrintTo(const QString &s, std::ostream *os) {
    *os << '"' << s.toStdString() << '"';
}

namespace qv::test {

// The data modules on a fresh demo firm, logged in as company 1, branch 1,
// user "prueba", with every box answered from a script.
class EnlacesTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // A skip in the base setup only returns from that function; without this check the code
        // below would go on without a database.
        if (IsSkipped()) return;
        dlg = std::make_unique<ui::ScriptedDialogs>();
        dbm_ = std::make_unique<TdbmAdministrativo>();
        dbm_->EndpointCentral = endpoint();
        database::DatabaseBuilder::connect(dbm_->cnnAdministrativo, endpoint(),
                                           QString::fromLatin1(database::DemoFirmDatabase));
        dbm_->IDEmpresa = 1;
        dbm_->IDSucursal = 1;
        dbm_->NomUsuario = QStringLiteral("prueba");
        dbm_->RazonSocial = QStringLiteral("Empresa Demo");
        dbm_->NomSucursal = QStringLiteral("Matriz");
        // Published before the helper modules are built, so they already find the login state in
        // place.
        dbmAdministrativo = dbm_.get();
        f_ = std::make_unique<Tfunc>();
        func = f_.get();
        q_ = std::make_unique<Tqry>();
        qry = q_.get();
        s_ = std::make_unique<Tstp>();
        stp = s_.get();
        t_ = std::make_unique<Ttbl>();
        tbl = t_.get();
    }
    // Runs in reverse order of setup. Resetting an empty pointer does nothing, so this also works
    // when setup stopped early.
    void TearDown() override {
        tbl = nullptr;
        t_.reset();
        stp = nullptr;
        s_.reset();
        qry = nullptr;
        q_.reset();
        func = nullptr;
        f_.reset();
        dbmAdministrativo = nullptr;
        dbm_.reset();
        dlg.reset();
        DatabaseTest::TearDown();
    }
    Tfunc &f() { return *f_; }
    TdbmAdministrativo &dbm() { return *dbm_; }
    db::Connection &business() { return dbm_->cnnAdministrativo; }

    // One value of the firm database.
    QVariant valor(const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> values = {}) {
        db::Query q(business(), sql);
        for (const auto &[n, v] : values) q.bind(QString::fromLatin1(n), v);
        q.open();
        // Gives the first column of the first row. With no row the QVariant is invalid, which
        // toInt() turns into 0 and toString() into an empty text, so a missing row can look like a
        // zero.
        return q.eof() ? QVariant() : q.field(q.fieldNames().first()).value();
    }
    void exec(const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> values = {}) {
        db::Query q(business(), sql);
        for (const auto &[n, v] : values) q.bind(QString::fromLatin1(n), v);
        q.exec();
    }

    std::unique_ptr<ui::ScriptedDialogs> dlg;
    std::unique_ptr<TdbmAdministrativo> dbm_;
    std::unique_ptr<Tfunc> f_;
    std::unique_ptr<Tqry> q_;
    std::unique_ptr<Tstp> s_;
    std::unique_ptr<Ttbl> t_;
};

}  // namespace qv::test
