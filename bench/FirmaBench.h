#pragma once

// The demo firm a window benchmark works on: on the PostgreSQL server that
// QV_TEST_PG names (database qv_<nombre>_<pid>), otherwise on SQLite in a
// temporary folder, with company 1 and branch 1 logged in and the login state
// and business library installed as the program's globals.
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "database/DatabaseBuilder.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace qv::bench {

struct FirmaBench {
    std::unique_ptr<QTemporaryDir> dir;
    database::Endpoint at;
    std::unique_ptr<TdbmAdministrativo> dbm;
    std::unique_ptr<Tfunc> f;

    void abre(const QString &nombre) { abre(nombre, !qEnvironmentVariableIsEmpty("QV_TEST_PG")); }

    // The same on the engine a benchmark that measures both names.
    void abre(const QString &nombre, bool pg) {
        if (pg) {
            at = {qEnvironmentVariable("QV_TEST_PG") +
                      QStringLiteral("/qv_%1_%2").arg(nombre).arg(QCoreApplication::applicationPid()),
                  qEnvironmentVariable("QV_TEST_PG_USER"),
                  {}};
        } else {
            dir = std::make_unique<QTemporaryDir>();
            // QV_BENCH_CONSERVAR=1 keeps the firm's files for a look at its plans.
            dir->setAutoRemove(qEnvironmentVariableIsEmpty("QV_BENCH_CONSERVAR"));
            at = {dir->path(), {}, {}};
            if (!dir->autoRemove()) fprintf(stderr, "firma en %s\n", qPrintable(dir->path()));
        }
        database::DatabaseBuilder::createCentral(at);
        database::DatabaseBuilder::createFirm(at, QStringLiteral("bench"));
        dbm = std::make_unique<TdbmAdministrativo>();
        dbmAdministrativo = dbm.get();
        database::DatabaseBuilder::connect(dbm->cnnAdministrativo, at, QStringLiteral("bench"));
        dbm->IDEmpresa = 1;
        dbm->IDSucursal = 1;
        f = std::make_unique<Tfunc>();
        func = f.get();
    }
};

}  // namespace qv::bench
