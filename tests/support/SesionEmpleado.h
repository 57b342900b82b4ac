#pragma once

// The clerk's side of the two-clerks tests (Simultaneos.h) written as one
// function: in the child process, the session of SesionHijo (the demo firm the
// parent named, company 1 and branch 1, the user the parent gives) with every
// message answered from a script.
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/SesionHijo.h"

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
    const SesionHijo sesion(destino);
    ui::ScriptedDialogs dlg;
    trabajo(destino[5], destino[6], dlg);
}

}  // namespace qv::test
