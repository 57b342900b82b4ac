/*
 * Looks up one tariff for a date by running a query that belongs to fnc. The public methods differ
 * in the query and the parameters they hand to tarifa(), which does the work and leaves the query
 * closed. The queries outlive the call, so two lookups must not overlap on the same one.
 */
#include "data/Tfnc.h"
#include "data/Tfunc.h"

// The four tariff routines: each closes its query of the tariff module,
// binds the date and limits, reads the tariff and closes it again.

namespace {

// The tariff is copied into t before the last close because Tfnc::Tarifa reads the open query.
qv::Currency tarifa(qv::db::Query &q, std::initializer_list<std::pair<const char *, QVariant>> parametros) {
    q.close();
    for (const auto &[nombre, valor] : parametros) q.bind(QString::fromLatin1(nombre), valor);
    q.open();
    const qv::Currency t = Tfnc::Tarifa(q);
    q.close();
    return t;
}

}  // namespace

qv::Currency Tfunc::TarifaClaseCiudad(int idCiudad, int numClase, const QDate &fecha) {
    return tarifa(fnc->TarifaClaseCiudad, {{"pIDCiudad", idCiudad}, {"pNumClase", numClase}, {"pFecha", fecha}});
}

qv::Currency Tfunc::TarifaRecEntrega(const QString &tipo, int idRecEntrega, const QDate &fecha,
                                     qv::Currency limiteInferior) {
    return tarifa(fnc->TarifaRecEntrega, {{"pTipoRecEntrega", tipo},
                                          {"pIDRecEntrega", idRecEntrega},
                                          {"pFecha", fecha},
                                          {"pLimInferior", QVariant::fromValue(limiteInferior)}});
}

qv::Currency Tfunc::TarifaSeguro(const QDate &fecha, qv::Currency limiteInferior) {
    return tarifa(fnc->TarifaSeguro, {{"pFecha", fecha}, {"pLimInferior", QVariant::fromValue(limiteInferior)}});
}

// The query takes an id, so the name is resolved before tarifa() touches the query.
qv::Currency Tfunc::TarifaManiobra(const QString &nomManiobra, const QDate &fecha, qv::Currency limiteInferior) {
    return tarifa(fnc->TarifaManiobra, {{"pIDManiobra", IDManiobraPorNombre(nomManiobra)},
                                        {"pFecha", fecha},
                                        {"pLimInferior", QVariant::fromValue(limiteInferior)}});
}
