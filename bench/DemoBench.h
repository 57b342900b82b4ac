#pragma once

// The demo firm logged in for a window benchmark: a demo installation (a
// copy of the cached template, on the engine the run asks for), company 1
// and branch 1 as user "bench", scripted answers for the windows, and the
// login state and business library installed as the program's globals.
// cierra() takes them down again while the application still exists: a
// connection or a window outliving it crashes the program's exit.
#include "bench/InstalacionPg.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "data/Tstp.h"
#include "database/DatabaseBuilder.h"
#include "platform/db/Query.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"

#include <memory>

namespace qv::bench {

struct DemoBench {
    std::unique_ptr<test::DemoInstallation> demo;
    std::unique_ptr<ui::ScriptedDialogs> dlg;
    std::unique_ptr<TdbmAdministrativo> dbm;
    std::unique_ptr<Tfunc> f;
    std::unique_ptr<Tqry> q;
    std::unique_ptr<Tstp> s;

    bool abierta() const { return dbm != nullptr; }
    db::Connection &conn() { return dbm->cnnAdministrativo; }

    // The demo's bank account 0123456789: its ledger subaccount, the id the
    // deposit and payment windows keep.
    int cuentaBanco() {
        db::Query q(
            conn(),
            QStringLiteral("SELECT idcuentacontable FROM vista_bancos_cuentas WHERE cuentabancaria = '0123456789'"));
        q.open();
        return q.field(QStringLiteral("idcuentacontable")).asInteger();
    }
    // The demo's customer number 2 with its ledger subaccount.
    struct Cliente {
        int id = 0, idCuenta = 0;
    };
    Cliente cliente() {
        db::Query q(conn(), QStringLiteral("SELECT idcliente, idcuentacontable FROM clientes WHERE idempresa = 1 "
                                           "AND numcliente = 2"));
        q.open();
        return {q.field(QStringLiteral("idcliente")).asInteger(),
                q.field(QStringLiteral("idcuentacontable")).asInteger()};
    }

    void abre(int ejercicioMin = 2010, int ejercicioMax = 2030) {
        demo = std::make_unique<test::DemoInstallation>();
        if (!demo->available()) qFatal("Sin servidor para el motor pedido (QV_TEST_PG)");
        tiraAlTerminar(demo->endpoint());
        dlg = std::make_unique<ui::ScriptedDialogs>();
        dbm = std::make_unique<TdbmAdministrativo>();
        dbmAdministrativo = dbm.get();
        database::DatabaseBuilder::connect(dbm->cnnAdministrativo, demo->endpoint(),
                                           QString::fromLatin1(database::DemoFirmDatabase));
        dbm->IDEmpresa = 1;
        dbm->IDSucursal = 1;
        dbm->NomUsuario = QStringLiteral("bench");
        dbm->EjercicioMin = ejercicioMin;
        dbm->EjercicioMax = ejercicioMax;
        f = std::make_unique<Tfunc>();
        func = f.get();
        q = std::make_unique<Tqry>();
        qry = q.get();
        s = std::make_unique<Tstp>();
        stp = s.get();
    }

    void cierra() {
        stp = nullptr;
        qry = nullptr;
        func = nullptr;
        dbmAdministrativo = nullptr;
        s.reset();
        q.reset();
        f.reset();
        dbm.reset();
        dlg.reset();
        demo.reset();
    }
};

}  // namespace qv::bench
