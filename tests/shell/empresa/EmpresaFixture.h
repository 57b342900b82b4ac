#pragma once

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "data/Tstp.h"
#include "database/DemoData.h"
#include "platform/db/Query.h"
#include "shell/VentanasRegistro.h"
#include "tests/support/CfdiTestSupport.h"  // readable QString failures (PrintTo)
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <QWidget>

#include <memory>
#include <ostream>

namespace qv::test {

// The demo firm as the main menu leaves it for an administrator: the login
// state on company 1, branch 1, the library and the named queries, every box
// answered from a script, and a stand-in menu window that the company windows
// are opened from.
class EmpresaTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped()) return;
        dlg = std::make_unique<ui::ScriptedDialogs>();
        dbm = std::make_unique<TdbmAdministrativo>();
        database::DatabaseBuilder::connect(dbm->cnnAdministrativo, endpoint(),
                                           QString::fromLatin1(database::DemoFirmDatabase));
        dbm->IDEmpresa = 1;
        dbm->IDSucursal = 1;
        dbm->NomUsuario = QStringLiteral("ADMIN");
        dbm->RazonSocial = QStringLiteral("ESCUELA KEMPER URGATE");
        dbm->BaseDatos = QString::fromLatin1(database::DemoFirmDatabase);
        dbm->EsAdmon = true;
        dbm->EjercicioMin = 2010;
        dbm->EjercicioMax = 2030;
        dbmAdministrativo = dbm.get();
        f = std::make_unique<Tfunc>();
        func = f.get();
        func->Reloj = [] { return QDate(2024, 6, 15); };
        q = std::make_unique<Tqry>();
        qry = q.get();
        s = std::make_unique<Tstp>();
        stp = s.get();
        menu = std::make_unique<QWidget>();
        menu->show();
    }
    void TearDown() override {
        menu.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qry = nullptr;
        q.reset();
        stp = nullptr;
        s.reset();
        func = nullptr;
        f.reset();
        dbmAdministrativo = nullptr;
        dbm.reset();
        dlg.reset();
        DatabaseTest::TearDown();
    }

    // Opens a window as the menu does.
    template <class W>
    W *abre(const char *clase, const char *titulo) {
        return static_cast<W *>(
            qv::shell::VentanasRegistro::abre(QString::fromLatin1(clase), menu.get(), QString::fromUtf8(titulo)));
    }
    qint64 valor(const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> v = {}) {
        db::Query c(dbm->cnnAdministrativo, sql);
        for (const auto &[n, x] : v) c.bind(QString::fromLatin1(n), x);
        c.open();
        return c.eof() ? 0 : c.field(c.fieldNames().value(0)).asInt64();
    }
    // A write as another user's session makes it, outside the window.
    int ejecuta(const QString &sql) {
        db::Query c(dbm->cnnAdministrativo, sql);
        return c.exec();
    }
    QString texto(const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> v = {}) {
        db::Query c(dbm->cnnAdministrativo, sql);
        for (const auto &[n, x] : v) c.bind(QString::fromLatin1(n), x);
        c.open();
        return c.eof() ? QString() : c.field(c.fieldNames().value(0)).asString();
    }

    std::unique_ptr<ui::ScriptedDialogs> dlg;
    std::unique_ptr<TdbmAdministrativo> dbm;
    std::unique_ptr<Tfunc> f;
    std::unique_ptr<Tqry> q;
    std::unique_ptr<Tstp> s;
    std::unique_ptr<QWidget> menu;
};

}  // namespace qv::test
