/*
 * Chooses a record's number and writes the record in one transaction; `numero` receives the number
 * used only after the commit, so a refused write leaves the caller's proposal untouched.
 */
#include "freight/NumeroCatalogo.h"

#include "data/Tfunc.h"
#include "platform/db/Transaction.h"

namespace qv::freight {

int guardaConNumero(const QString &tabla, const QString &columna, const db::Numbering::Scope &ambito, qint64 &numero,
                    const std::function<int(qint64)> &escribe) {
    db::Connection &c = func->Conexion();
    db::Transaction tr(c);
    const qint64 n = db::Numbering::proposed(c, tabla, columna, ambito, numero);
    const int r = escribe(n);
    if (r <= 0) return r;  // the transaction rolls back as it goes
    tr.commit();
    numero = n;
    return r;
}

}  // namespace qv::freight
