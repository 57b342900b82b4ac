/*
 * Builds the query behind the ageing of balances and fills the map of values that must be bound
 * when it runs. compone takes one of two routes: the ageing mode reads the balance the invoice
 * view holds, while the other two rebuild it from register rows within date bounds. Both routes
 * give the same column names, so a reader of the rows need not know the mode. columnaEdad works
 * apart from the query and turns a day count into a column index.
 */
#include "reports/ConsultaAntiguedad.h"

namespace {
using Modo = ParametrosAntiguedad::Modo;
}  // namespace

QString ConsultaAntiguedad::compone(const ParametrosAntiguedad &p, QVariantMap &valores) {
    const QString parte = p.clientes ? QStringLiteral("cliente") : QStringLiteral("proveedor");
    valores.insert(QStringLiteral("empresa"), p.idEmpresa);
    valores.insert(QStringLiteral("sucursal"), p.idSucursal);
    valores.insert(QStringLiteral("moneda"), p.idMoneda);
    valores.insert(QStringLiteral("tipo"), p.clientes ? QStringLiteral("Cliente") : QStringLiteral("Proveedor"));
    // The number test also drops rows whose party number is null, since a null comparison is not
    // true in SQL. The text joined in here is just one of two fixed words, never input.
    QString filtroParte = QStringLiteral(" AND v.num%1 <> 0").arg(parte);
    if (!p.clientes) {
        filtroParte += QStringLiteral(" AND v.tipoproveedor = :tipoproducto");
        valores.insert(QStringLiteral("tipoproducto"), p.tipoProducto);
    }
    // With an id of 0 or less neither the condition nor its value is added, so text and map stay
    // in step.
    if (p.idParte > 0) {
        filtroParte += QStringLiteral(" AND v.id%1 = :parte").arg(parte);
        valores.insert(QStringLiteral("parte"), p.idParte);
    }
    // The supplier's name as the invoice keeps it.
    const QString nombre = p.clientes ? QStringLiteral("v.nomcliente") : QStringLiteral("v.nomproveedorprov");
    if (p.modo == Modo::Antiguedad) {
        // The balances the invoices hold today, by the days since each was
        // issued.  A cancelled invoice owes nothing, whatever its balance.
        const QString nombreVista = p.clientes ? QStringLiteral("v.nomcliente") : QStringLiteral("v.nomproveedor");
        // Sorting by id after the number keeps two parties that share a number apart.
        return QStringLiteral(
                   "SELECT v.id%1 AS idparte, v.num%1 AS numparte, %2 AS nomparte, v.idfactura, "
                   "CAST(v.fechafactura AS VARCHAR(19)) AS fechafactura, v.serie, v.numfactura, v.saldoapagar, "
                   "v.diastranscurridos FROM vista_facturas_datos_principales v "
                   "WHERE v.saldoapagar > 0 AND v.tipofactura = :tipo AND v.idmoneda = :moneda "
                   "AND v.idempresa = :empresa AND v.idsucursal = :sucursal AND v.estadofactura NOT IN ('Cancelado')")
                   .arg(parte, nombreVista) +
               filtroParte + QStringLiteral(" ORDER BY v.num%1, v.id%1, v.diastranscurridos, v.idfactura").arg(parte);
    }
    // Each invoice's total less what its live register rows paid in the
    // period or up to the date.
    QString sql = QStringLiteral(
                      "SELECT v.id%1 AS idparte, v.num%1 AS numparte, %2 AS nomparte, v.idfactura, "
                      "CAST(v.fechafactura AS VARCHAR(19)) AS fechafactura, v.serie, v.numfactura, "
                      "SUM(CASE WHEN v.tiporegistro = 'Alta' THEN v.totalpagar ELSE 0 END) - "
                      "SUM(CASE WHEN v.tiporegistro <> 'Alta' THEN v.cantidadpagada ELSE 0 END) AS saldoapagar, "
                      "0 AS diastranscurridos FROM vista_facturas_cobros_pagos v "
                      "WHERE v.idempresa = :empresa AND v.idsucursal = :sucursal AND v.idmoneda = :moneda "
                      "AND v.estadofactura NOT IN ('Cancelado') AND v.estadoregistropago NOT IN ('Cancelado', "
                      "'Devuelto') AND v.tipofactura = :tipo")
                      .arg(parte, nombre);
    if (p.modo == Modo::ALaFecha) {
        // Up to the end of the cut-off day, whatever the time of the row.
        sql += QStringLiteral(" AND v.fecharegistro < :hastadia");
        // A cut-off of 31/03/2024 binds 01/04/2024, and the strict "<" still takes a row of 31/03
        // at 23:59.
        valores.insert(QStringLiteral("hastadia"), p.fechaCorte.addDays(1));
    } else {
        sql += QStringLiteral(" AND v.fecharegistro >= :desde AND v.fecharegistro < :hasta");
        valores.insert(QStringLiteral("desde"), QDate(p.ejercicio, p.mesInicial, 1));
        // Months must be 1 to 12. For 2023 with a last month of 12 this gives 01/01/2024, so
        // December is whole and the year change needs no special case.
        valores.insert(QStringLiteral("hasta"), QDate(p.ejercicio, p.mesFinal, 1).addMonths(1));
    }
    // The party conditions belong to the WHERE clause, so they go in before GROUP BY is appended.
    sql += filtroParte;
    sql += QStringLiteral(
               " GROUP BY v.id%1, v.num%1, %2, v.idfactura, v.fechafactura, v.serie, v.numfactura "
               "ORDER BY v.num%1, %2, v.id%1, v.serie, v.numfactura, v.idfactura")
               .arg(parte, nombre);
    return sql;
}

// Taking 1 off first puts the multiples of 30 in the lower column: 30 gives 29 / 30 = 0, 31 gives
// 1 and 240 gives 7.
int ConsultaAntiguedad::columnaEdad(int dias) {
    if (dias < 1) return -1;
    if (dias > 240) return 8;
    return (dias - 1) / 30;
}
