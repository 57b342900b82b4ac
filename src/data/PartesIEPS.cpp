/*
 * Works out the IEPS share of each invoice settled in one save. Invoices enter facturas_ through
 * lee or conoce, and parte then combines the held row with the account pair that cuentas finds and
 * keeps in cuentas_. An invoice must be in the map before parte is asked for it, since parte
 * itself never reads one.
 */
#include "data/PartesIEPS.h"

#include "data/LeePorLotes.h"
#include "data/TdbmAdministrativo.h"
#include "database/procedures/ParteIEPS.h"
#include "platform/db/Query.h"

#include <algorithm>

namespace qv::cobros {

namespace ieps = qv::procedures::ieps;

void PartesIEPS::lee(const std::vector<int> &ids) {
    std::vector<int> faltan;
    // With 8 already held, {5, 0, 5, 8} asks only for 5. An id that brings no row, such as another
    // company's, stays out of facturas_, so parte later gives nullopt for it.
    for (const int id : ids)
        if (id > 0 && !facturas_.count(id) && std::find(faltan.begin(), faltan.end(), id) == faltan.end())
            faltan.push_back(id);
    data::leePorLotes(
        QStringLiteral("SELECT idfactura, tipofactura, ieps, totalpagar, numfaccomp FROM facturas "
                       "WHERE idempresa = :e AND idfactura IN (%1)"),
        faltan, [&](const db::Query &q) {
            conoce(q.field(QStringLiteral("idfactura")).asInteger(),
                   {q.field(QStringLiteral("tipofactura")).asString(), q.field(QStringLiteral("numfaccomp")).asString(),
                    q.field(QStringLiteral("ieps")).asCurrency(), q.field(QStringLiteral("totalpagar")).asCurrency()});
        });
}

std::pair<int, int> PartesIEPS::cuentas(bool venta) {
    if (const auto it = cuentas_.find(venta); it != cuentas_.end()) return it->second;
    static const QString sql = ieps::textoSubcuenta();
    const auto subcuenta = [&](const char *mayor) {
        db::Query q(dbmAdministrativo->cnnAdministrativo, sql);
        q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa).bind(QStringLiteral("m"), QString::fromLatin1(mayor));
        q.open();
        return q.eof() ? 0 : q.field(QStringLiteral("idcuentacontable")).asInteger();
    };
    const auto [cargo, abono] = ieps::mayores(venta);
    const std::pair<int, int> r{subcuenta(cargo), subcuenta(abono)};
    // Only found ones are kept: a missing one leaves the invoice to its call.
    if (r.first > 0 && r.second > 0) cuentas_.emplace(venta, r);
    return r;
}

std::optional<PartesIEPS::Parte> PartesIEPS::parte(int idFactura, Currency pagado, Currency totalPagar,
                                                   Rate tipoCambioFactura) {
    const auto leida = facturas_.find(idFactura);
    if (leida == facturas_.end()) return std::nullopt;
    const Factura &f = leida->second;
    const int clase = ieps::clase(f.tipoFactura);
    if (clase < 0) return std::nullopt;
    // Kind 1 takes the sale's accounts; the other kinds from 0 up take the purchase's.
    const auto [cargo, abono] = cuentas(clase == 1);
    if (cargo <= 0 || abono <= 0) return std::nullopt;
    // A result below 0 becomes 0 but still yields a Parte, which is not the same as nullopt: the
    // caller has its answer and need not fall back on the call.
    const qint64 r =
        ieps::parteEnPesos(f.ieps.raw(), pagado.raw(), totalPagar.raw(), f.total.raw(), tipoCambioFactura);
    return Parte{cargo, abono, Currency::fromRaw(r > 0 ? r : 0), f.numFacComp.left(30)};
}

}  // namespace qv::cobros
