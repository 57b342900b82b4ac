#pragma once

// The program as it really starts, for the window tests that open a window
// from the menu: the start-up's own objects (not a fixture's), the central
// server given through the settings as a user's installation gives it, and
// the login typed and clicked.  The test binary links qv_arranque.
#include "app/Arranque.h"
#include "database/DemoData.h"
#include "platform/db/Query.h"
#include "shell/TfrmPassword.h"
#include "shell/menu/TfrmMenuPublico.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace qv::test {

class DesdeArranqueTest : public DatabaseTest {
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
    // The windows the test opened are freed first (cierra), then the menu and
    // the start-up's objects.
    void TearDown() override {
        if (cierra) cierra();
        delete frmMenuPublico;
        qv::app::liberaObjetos();
        for (const char *k : kCentral) qunsetenv(k);
        dlg.reset();
        DatabaseTest::TearDown();
    }

    // Logs in as a user does: the name and password typed, "Conectar" clicked.
    void entra(const database::DemoData::DemoUser &u) {
        QTest::keyClicks(frmPassword->edtUsuario, QString::fromUtf8(u.name));
        QTest::keyClicks(frmPassword->edtPassword, QString::fromUtf8(u.password));
        QTest::mouseClick(frmPassword->btnConectar, Qt::LeftButton);
    }

public:
    // One value read from the firm's database (`:v` bound when given), and
    // one statement run there: the rows a test sets up or checks.
    qint64 uno(const QString &sql, const QVariant &v = {}) {
        qv::db::Query q(firm(), sql);
        if (v.isValid()) q.bind(QStringLiteral("v"), v);
        q.open();
        return q.eof() ? 0 : q.value(0).toLongLong();
    }
    QString texto(const QString &sql, const QVariant &v) {
        qv::db::Query q(firm(), sql);
        q.bind(QStringLiteral("v"), v);
        q.open();
        return q.eof() ? QString() : q.value(0).toString();
    }
    void exec(const QString &sql, const QVariant &v = {}) {
        qv::db::Query q(firm(), sql);
        if (v.isValid()) q.bind(QStringLiteral("v"), v);
        q.exec();
    }

protected:
    std::unique_ptr<qv::ui::ScriptedDialogs> dlg;
    std::function<void()> cierra;

private:
    static constexpr const char *kCentral[] = {"QUORVANTA_CENTRAL_SERVER", "QUORVANTA_CENTRAL_USER",
                                               "QUORVANTA_CENTRAL_PASSWORD"};
};

}  // namespace qv::test
