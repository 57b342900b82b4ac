/*
 * Works out where a unit's next settlement starts and stores a settlement together with the
 * remissions it covers. guardaLiquidacion writes the settlement first, because its id is needed to
 * attach each remission, and commits only after the last one is attached. A return before that
 * point drops the transaction and undoes what was written.
 */
#include "freight/LecturaLiquidacion.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <vector>

namespace qv::freight {

Currency lecturaInicialSiguiente(const QString &tipoUnidad, Currency limiteCarga, Currency lecturaPrevia) {
    // With a limit of 1000 and a previous reading of 1200, "Carburación" starts at 200, "Camion
    // Repartidor" at 0 and any other type at 1200. A reading of exactly 1000 has not passed the
    // limit and is kept.
    const bool paso = limiteCarga > Currency() && lecturaPrevia > limiteCarga;
    if (paso && tipoUnidad == QStringLiteral("Carburación")) return lecturaPrevia - limiteCarga;
    if (paso && tipoUnidad == QLatin1String("Camion Repartidor")) return Currency();
    return lecturaPrevia;
}

int guardaLiquidacion(const LiquidacionNueva &l, int *remisiones) {
    db::Connection &c = func->Conexion();
    db::Transaction tr(c);
    const int id = func->AltaLiquidacionCamiones(
        dbmAdministrativo->IDEmpresa, dbmAdministrativo->IDSucursal, l.tipoUnidad, l.idCamion, l.idVendedor,
        l.numLiquidacion, l.lecturaInicial, l.lecturaFinal, QDateTime(l.fecha, QTime()), dbmAdministrativo->NomUsuario,
        l.idProducto, l.idCuentaVentas);
    if (id <= 0) return id;
    struct Remision {
        int id;
        QDate fecha;
        Currency litros;
    };
    // The remissions are gathered first, so the query is finished before the loop below starts
    // writing. They are chosen by the truck's salesmen, not by l.idVendedor. The idremision > 0
    // test also keeps nulls out of the NOT IN list, where a single one would leave no remission
    // selected.
    std::vector<Remision> pendientes;
    {
        // One read: each remission of the company and branch with its
        // litres, none already attached (a salesman serves every branch of
        // his company: another branch's remissions are not this one's).
        db::Query q(c, QStringLiteral(
                           "SELECT r.idremision, r.fecharemision, (SELECT SUM(d.cantidad) FROM \"remisiones detalles\" d "
                           "WHERE d.idremision = r.idremision) AS litros FROM remisiones r WHERE r.idempresa = :e "
                           "AND r.idsucursal = :s AND substr(CAST(r.fecharemision AS TEXT), 1, 10) BETWEEN :desde AND :hasta "
                           "AND r.idvendedor IN (SELECT idvendedor FROM vista_vendedores_datos_completos "
                           "WHERE idcamion = :c) AND r.idremision NOT IN (SELECT idremision FROM "
                           "\"liquidaciones de camiones registro\" WHERE idremision > 0) ORDER BY r.idremision"));
        q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
        q.bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
        // Both limits are yyyy-MM-dd text, which sorts as dates do, and the query compares ten
        // characters, so the time of day plays no part.
        q.bind(QStringLiteral("desde"), l.fecha.addDays(-1).toString(QStringLiteral("yyyy-MM-dd")));
        q.bind(QStringLiteral("hasta"), l.fecha.toString(QStringLiteral("yyyy-MM-dd")));
        q.bind(QStringLiteral("c"), l.idCamion);
        for (q.open(); !q.eof(); q.next()) {
            const Currency litros =
                q.field(QStringLiteral("litros")).isNull() ? Currency() : q.field(QStringLiteral("litros")).asCurrency();
            // A remission without lines has a null sum; it is still attached, with 0 litres, as is
            // one whose sum is negative.
            pendientes.push_back({int(q.field(QStringLiteral("idremision")).asInt64()),
                                  q.field(QStringLiteral("fecharemision")).asDate(),
                                  litros > Currency() ? litros : Currency()});
        }
    }
    for (const Remision &r : pendientes) {
        const int reg = func->AltaLiquidacionCamionesReg(id, QDateTime(r.fecha, QTime()), QStringLiteral("Abono"),
                                                         QStringLiteral("Abono"), QStringLiteral("Rem"), r.litros, r.id,
                                                         dbmAdministrativo->NomUsuario);
        if (reg <= 0) return reg;
    }
    tr.commit();
    // Set only after the commit, so a refused save leaves the caller's count as it was.
    if (remisiones) *remisiones = int(pendientes.size());
    return id;
}

}  // namespace qv::freight
