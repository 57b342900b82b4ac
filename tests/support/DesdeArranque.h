#pragma once

// A window test in the program as it really starts: the start-up's own
// objects (not a fixture's), the central server read from the settings as a
// user's installation gives it, the login window shown, and a login typed and
// clicked.  Header only: the binaries that use it link the start-up
// (qv_arranque) and the shell.
#include "app/Arranque.h"
#include "database/DemoData.h"
#include "shell/TfrmPassword.h"
#include "shell/menu/TfrmMenuPublico.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace qv::test {

class DesdeArranque : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped()) return;
        dlg = std::make_unique<qv::ui::ScriptedDialogs>();
        const QString valores[] = {endpoint().server, endpoint().user, endpoint().password};
        for (int i = 0; i < 3; ++i) qputenv(kCentral[i], valores[i].toUtf8());
        TfrmMenuPublico::LeeUsuarioSistema = [] { return QString(); };
        qv::app::creaObjetos();
        frmPassword->show();
    }
    // A test deletes the windows it opened before this runs.
    void TearDown() override {
        delete frmMenuPublico;
        qv::app::liberaObjetos();
        for (const char *k : kCentral) qunsetenv(k);
        dlg.reset();
        DatabaseTest::TearDown();
    }

    // Logs in as a user does: the name and password typed, "Conectar" clicked.
    void entra(const qv::database::DemoData::DemoUser &u) {
        QTest::keyClicks(frmPassword->edtUsuario, QString::fromUtf8(u.name));
        QTest::keyClicks(frmPassword->edtPassword, QString::fromUtf8(u.password));
        QTest::mouseClick(frmPassword->btnConectar, Qt::LeftButton);
    }

    static constexpr const char *kCentral[] = {"QUORVANTA_CENTRAL_SERVER", "QUORVANTA_CENTRAL_USER",
                                               "QUORVANTA_CENTRAL_PASSWORD"};
    std::unique_ptr<qv::ui::ScriptedDialogs> dlg;
};

}  // namespace qv::test
