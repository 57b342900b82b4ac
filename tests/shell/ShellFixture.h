#pragma once

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "data/Tstp.h"
#include "database/DemoData.h"
#include "platform/db/Query.h"
#include "platform/os/PasswordHash.h"
#include "shell/Conexiones.h"
#include "shell/TfrmEntradaDirecta.h"
#include "shell/TfrmEntradaEmpresas.h"
#include "shell/menu/TfrmMenuPublico.h"
#include "shell/TfrmPassword.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <ostream>

// Defined once per test file, whichever of the shared headers comes first.
#ifndef QV_PRINTTO_QSTRING
#define QV_PRINTTO_QSTRING
inline void PrintTo(const QString &s, std::ostream *os) {
    *os << '"' << s.toStdString() << '"';
}
#endif

namespace qv::test {

// The program as start-up leaves it (login state, library, named queries and
// the login window) on a fresh demo installation, with every box answered
// from a script and no logon name (so the user name stays the database's).
class ShellTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped()) return;
        dlg = std::make_unique<ui::ScriptedDialogs>();
        dbm = std::make_unique<TdbmAdministrativo>();
        dbm->EndpointCentral = endpoint();
        dbmAdministrativo = dbm.get();
        f = std::make_unique<Tfunc>();
        func = f.get();
        q = std::make_unique<Tqry>();
        qry = q.get();
        procs = std::make_unique<Tstp>();
        stp = procs.get();
        TfrmMenuPublico::LeeUsuarioSistema = [] { return QString(); };
        frm = std::make_unique<TfrmPassword>();
        frmPassword = frm.get();
        frm->show();
    }
    void TearDown() override {
        frm.reset();
        frmPassword = nullptr;
        stp = nullptr;
        procs.reset();
        qry = nullptr;
        q.reset();
        func = nullptr;
        f.reset();
        dbmAdministrativo = nullptr;
        dbm.reset();
        dlg.reset();
        DatabaseTest::TearDown();
    }

    void login(const QString &usuario, const QString &password) {
        frm->edtUsuario->setText(usuario);
        frm->edtPassword->setText(password);
        QTest::mouseClick(frm->btnConectar, Qt::LeftButton);
    }
    void login(const database::DemoData::DemoUser &u) {
        login(QString::fromUtf8(u.name), QString::fromUtf8(u.password));
    }

    // Runs SQL on the central database of the installation.
    void sqlCentral(const QString &sql) { central().execute(sql); }
    void sqlFirm(const QString &sql) { firm().execute(sql); }

    bool onCentral() const {
        return dbm->cnnAdministrativo.connected() && dbm->cnnAdministrativo.database() == "conta_general";
    }
    bool onFirm() const {
        return dbm->cnnAdministrativo.connected() && dbm->cnnAdministrativo.database() == "empresa_demo";
    }

    // The accountant's module key of the demo office.
    void setModuleKey(const QString &clave) {
        db::Query u(central(), QStringLiteral("UPDATE conta_general.contadores SET clavemodulo = :k"));
        u.bind(QStringLiteral("k"), os::PasswordHash::hash(clave, 1000));
        u.exec();
    }

    std::unique_ptr<ui::ScriptedDialogs> dlg;
    std::unique_ptr<TdbmAdministrativo> dbm;
    std::unique_ptr<Tfunc> f;
    std::unique_ptr<Tqry> q;
    std::unique_ptr<Tstp> procs;
    std::unique_ptr<TfrmPassword> frm;
};

}  // namespace qv::test
