/*
 * Runs the caller's steps inside one database transaction, committing only when they report
 * success.
 */
#include "accounting/cuentas/GuardadoCuenta.h"

#include "data/Tfunc.h"
#include "platform/db/Transaction.h"

QString guardaCuentaEnUnidad(const std::function<bool()> &pasos) {
    func->MensajeError.clear();
    try {
        qv::db::Transaction unidad(func->Conexion());
        if (pasos()) {
            unidad.commit();
            return {};
        }
    } catch (const qv::db::DbError &e) {
        return e.text();
    }
    // An empty but non-null text, since null means committed.
    return func->MensajeError.isNull() ? QStringLiteral("") : func->MensajeError;
}
