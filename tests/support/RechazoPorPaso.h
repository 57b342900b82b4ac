#pragma once

#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>
#include <functional>

// What a save leaves when the database refuses one of its steps: the k-th
// procedure call made inside its unit of work answers a refusal, for k = 1, 2,
// ... until a save runs with no step left to refuse (and so is saved).
namespace qv::test {

// Every table of the connection's own database with a fingerprint of its
// rows ("tabla:filas:huella", in name order): two readings are equal when no
// row was added, removed or changed.
QStringList huellaTablas(db::Connection &c);

struct PasoRechazado {
    int paso = 0;           // from 1
    QString procedimiento;  // the call that refused
};

// For each k: `prepara()` readies a new capture, the tables are read, the k-th
// call inside a unit of work on `c` refuses, `guarda()` runs, and
// `revisa(paso)` checks what the window said; the tables must read as
// before and no transaction may stay open.  Ends with the save that had no
// step left to refuse, which must have written.  Gives the steps refused.
int rechazaCadaPaso(db::Connection &c, const std::function<void()> &prepara, const std::function<void()> &guarda,
                    const std::function<void(const PasoRechazado &)> &revisa = {});

}  // namespace qv::test
