#pragma once

// The clerk's side of the two-clerks tests (Simultaneos.h): in the child
// process, the session on the demo firm the parent named, as user
// "usuario<i>" of company 1 and branch 1, with the login state, the business
// library and the named queries installed as the program's globals and
// every message answered from a script.
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "database/DatabaseBuilder.h"
#include "database/procedures/Procedures.h"
#include "tests/support/ScriptedDialogs.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace qv::test {

// Whether this process is a clerk's child (the variable holds the parent's
// lines); a test that is not skips itself.
inline bool esEmpleado(const char *variable) {
    return qEnvironmentVariable(variable).split(u'\n').size() >= 7;
}

// Runs `trabajo` with the shared folder, the clerk's index ("0", "1") and the
// scripted dialogs, then takes the session down.
inline void comoEmpleado(
    const char *variable,
    const std::function<void(const QString &carpeta, const QString &yo, ui::ScriptedDialogs &dlg)> &trabajo) {
    const QStringList destino = qEnvironmentVariable(variable).split(u'\n');
    procedures::registerAll();
    TdbmAdministrativo dbm;
    database::DatabaseBuilder::connect(dbm.cnnAdministrativo, {destino[0], destino[1], destino[2]}, destino[3]);
    dbm.IDEmpresa = dbm.IDSucursal = 1;
    dbm.NomUsuario = destino[4];
    dbm.RazonSocial = QStringLiteral("Empresa Demo");
    dbmAdministrativo = &dbm;
    Tfunc fn;
    func = &fn;
    Tqry consultas;
    qry = &consultas;
    {
        ui::ScriptedDialogs dlg;
        trabajo(destino[5], destino[6], dlg);
    }
    qry = nullptr;
    func = nullptr;
    dbmAdministrativo = nullptr;
}

}  // namespace qv::test
