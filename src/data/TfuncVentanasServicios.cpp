// Writes of the SAT-service windows that no procedure covers: the fiscal
// folio attached to an expense line or a petty-cash line.
#include "data/Tfunc.h"
#include "platform/db/Query.h"

#include <exception>

namespace {

// The SQL handed in must name :uuid, :doc and :linea, since both callers share these binds.
int actualizaUUID(Tfunc &f, const QString &sql, int idDocumento, int idLinea, const QString &uuid) {
    try {
        // Built inside the try, so a std::exception from obtaining the connection also ends as a
        // 0.
        qv::db::Query q(f.Conexion(), sql);
        q.bind(QStringLiteral("uuid"), uuid);
        q.bind(QStringLiteral("doc"), idDocumento);
        q.bind(QStringLiteral("linea"), idLinea);
        q.exec();
        // 1 means the statement ran without throwing; the result of exec is not read.
        return 1;
    } catch (const std::exception &) {
        // Set only on failure: a success leaves any earlier text in place, unlike Ejecuta.
        f.MensajeError = QStringLiteral("No se pudo guardar el folio fiscal ") + uuid + QStringLiteral(". ");
        return 0;
    }
}

}  // namespace

int Tfunc::ActualizaUUIDGastoDetalle(int idGasto, int idGastoDetalle, const QString &uuid) {
    // Both ids must match, so a line is updated only under its own expense.
    return actualizaUUID(*this,
                         QStringLiteral("UPDATE \"gastos detalles\" SET uuid = :uuid "
                                        "WHERE idgasto = :doc AND idgastodetalle = :linea"),
                         idGasto, idGastoDetalle, uuid);
}

int Tfunc::ActualizaUUIDCajaChicaDetalle(int idCajaChica, int idCajaChicaDetalle, const QString &uuid) {
    return actualizaUUID(*this,
                         QStringLiteral("UPDATE \"caja chica detalles\" SET uuid = :uuid "
                                        "WHERE idcajachica = :doc AND idcajachicadetalle = :linea"),
                         idCajaChica, idCajaChicaDetalle, uuid);
}
