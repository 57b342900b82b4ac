#pragma once

// Registration of a subaccount under a major account (or under another
// subaccount), shared by the procedures that open one for a person, a bank
// account or a document.
#include "platform/db/ProcedureRegistry.h"

#include <QString>

namespace qv::procedures::conta {

struct SubCuentaNueva {
    qint64 idAntecesor = 0;
    int posicion = 0;  // 0: the next free one
    QString nombre;
    bool esExenta = false, sinRFC = false, tieneSucursales = false, esTasaCero = false;
    QString usuario;
};

// The new subaccount's id, inheriting company, branch, nature, type, title,
// SAT grouping and module filters of the account it hangs from; or -101 (no
// name), -100 (no such parent), -65 (the parent is a title), -51 (that name
// or number already hangs from the parent), -52 (not stored).
qint64 altaSubCuenta(db::ProcContext &ctx, const SubCuentaNueva &nueva);

}  // namespace qv::procedures::conta
