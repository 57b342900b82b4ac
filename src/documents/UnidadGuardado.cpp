/*
 * Runs the caller's writes as one transaction on the shared connection, committing only when the
 * callback returns true; the text of a std::exception is appended to mensaje, keeping what it
 * held.
 */
#include "documents/UnidadGuardado.h"

#include "data/Tfunc.h"
#include "platform/db/Transaction.h"

#include <exception>

namespace qv::documents {

bool escribeEnUnidad(QString &mensaje, const std::function<bool()> &escribe) {
    try {
        db::Transaction unidad(func->Conexion());
        if (!escribe()) return false;  // rolled back as it goes out of scope
        unidad.commit();
        return true;
    } catch (const std::exception &e) {
        mensaje += QString::fromUtf8(e.what()) + QLatin1Char(' ');
        return false;
    }
}

}  // namespace qv::documents
