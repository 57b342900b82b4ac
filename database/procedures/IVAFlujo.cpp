#include "database/procedures/IVAFlujo.h"

#include "platform/db/Query.h"

namespace qv::procedures::ivaflujo {

Tasa tasaDe(qint64 porcentajeRaw, bool exenta) {
    if (exenta) return Exento;
    switch (porcentajeRaw) {
        case 160000:
        case 150000:
            return T16;
        case 100000:
            return T10;
        case 110000:
            return T11;
        case 80000:
            return T8;
        case 0:
            return T0;
        default:
            return Otra;
    }
}

int porcentajeDe(Tasa t) {
    switch (t) {
        case T16:
            return 16;
        case T10:
            return 10;
        case T11:
            return 11;
        case T8:
            return 8;
        case T0:
            return 0;
        default:
            return -1;
    }
}

namespace {

// The date a register row counts on.  A collection's statement date is the
// first statement line of its deposit slip, a payment's that of its cheque;
// a row without one has no date on that basis and is left out.
QString fechaBase(Base b) {
    const QString cliente = QStringLiteral("upper(trim(f.tipofactura)) = 'CLIENTE'");
    switch (b) {
        case Base::EdoCta:
            return QStringLiteral(
                       "CASE WHEN %1 THEN (SELECT MIN(ed.fecha) FROM \"estados cuenta detalles\" ed "
                       "WHERE ed.idficha = r.idfichadeposito AND r.idfichadeposito > 0) "
                       "ELSE (SELECT MIN(ed.fecha) FROM \"estados cuenta detalles\" ed "
                       "WHERE ed.idcheque = r.idcheque AND r.idcheque > 0) END")
                .arg(cliente);
        case Base::Aplicado:
            return QStringLiteral(
                       "CASE WHEN %1 OR ch.idcheque IS NULL THEN r.fecharegistro "
                       "WHEN ch.posfechado = 1 AND ch.fechapos IS NOT NULL THEN ch.fechapos ELSE ch.fecha END")
                .arg(cliente);
        case Base::Registro:
            return QStringLiteral("CASE WHEN %1 OR ch.idcheque IS NULL THEN r.fecharegistro ELSE ch.fecha END")
                .arg(cliente);
    }
    return {};
}

// The paid share of an amount of the row in pesos: the amount times the
// payment over the invoice total, then at the invoice's rate; integers only
// (muldiv rounds half away from zero), so both engines agree to the cent.
QString parte(const QString &importe) {
    return QStringLiteral(
               "CASE WHEN f.totalpagar = 0 THEN 0 ELSE muldiv(muldiv(%1, r.cantidadpagada, f.totalpagar), "
               "CASE WHEN mo.tipomoneda IS NULL OR upper(mo.tipomoneda) = 'PESOS' THEN 10000000000 "
               "ELSE f.tipocambio END, 10000000000) END")
        .arg(importe);
}

QString sql(const Periodo &p) {
    auto columna = [](const char *c) { return QStringLiteral("COALESCE(d.%1, f.%1)").arg(QString::fromLatin1(c)); };
    const QString tercero =
        p.porTercero ? QStringLiteral(
                           "CASE WHEN upper(trim(f.tipofactura)) = 'CLIENTE' THEN 0 "
                           "WHEN COALESCE(d.idproveedorext, 0) > 0 THEN d.idproveedorext ELSE f.idproveedor END")
                     : QStringLiteral("0");
    // @choice Credit notes ("Nota") are no cash and do not count; a
    // cancelled or returned payment, or one made by a cancelled cheque, does
    // not count either.  A line's exempt flag (esexenta) makes it exempt
    // whatever its rate; an invoice without lines counts as one line.
    return QStringLiteral(R"(SELECT lado, month(fechabase) AS mes, porc, exenta, idtercero, extranjera,
       CAST(SUM(base) AS BIGINT) AS base, CAST(SUM(iva) AS BIGINT) AS iva, CAST(SUM(retiva) AS BIGINT) AS retiva,
       CAST(SUM(retisr) AS BIGINT) AS retisr, CAST(SUM(total) AS BIGINT) AS total
FROM (SELECT CASE WHEN upper(trim(f.tipofactura)) = 'CLIENTE' THEN 0 ELSE 1 END AS lado,
             %1 AS fechabase,
             %2 AS porc, COALESCE(d.esexenta, 0) AS exenta, %3 AS idtercero,
             CASE WHEN COALESCE(d.idproveedorext, 0) > 0 THEN 1 ELSE 0 END AS extranjera,
             %4 AS base, %5 AS iva, %6 AS retiva, %7 AS retisr, %8 AS total
      FROM "facturas registro" r
      JOIN facturas f ON f.idfactura = r.idfactura
      LEFT JOIN "facturas detalles" d ON d.idfactura = f.idfactura
      LEFT JOIN monedas mo ON mo.idmoneda = f.idmoneda
      LEFT JOIN cheques ch ON ch.idcheque = r.idcheque AND r.idcheque > 0
      WHERE f.idempresa = :e AND f.idsucursal = :s AND upper(trim(r.tiporegistro)) = 'ABONO'
        AND COALESCE(r.estadoregistropago, '') NOT IN ('Cancelado', 'Devuelto')
        AND upper(trim(r.formapago)) <> 'NOTA' AND COALESCE(ch.estadoregistro, '') <> 'Cancelado'
        AND upper(trim(f.tipofactura)) IN ('CLIENTE', 'PROVEEDOR')) x
WHERE year(fechabase) = :y AND month(fechabase) BETWEEN :mi AND :mf
GROUP BY lado, month(fechabase), porc, exenta, idtercero, extranjera
ORDER BY lado, mes, porc, exenta, idtercero, extranjera)")
        .arg(fechaBase(p.base), columna("porcentajeiva"), tercero, parte(columna("subtotal")), parte(columna("iva")),
             parte(columna("retiva")), parte(columna("retisr")), parte(columna("totalpagar")));
}

}  // namespace

std::vector<Renglon> lee(db::Connection &conn, const Periodo &p) {
    db::Query q(conn, sql(p));
    q.bind(QStringLiteral("e"), p.idEmpresa)
        .bind(QStringLiteral("s"), p.idSucursal)
        .bind(QStringLiteral("y"), p.ejercicio)
        .bind(QStringLiteral("mi"), p.mesIni)
        .bind(QStringLiteral("mf"), p.mesFin);
    q.open();
    std::vector<Renglon> filas;
    const int cLado = q.fieldIndex(QStringLiteral("lado")), cMes = q.fieldIndex(QStringLiteral("mes")),
              cPorc = q.fieldIndex(QStringLiteral("porc")), cExe = q.fieldIndex(QStringLiteral("exenta")),
              cTer = q.fieldIndex(QStringLiteral("idtercero")), cExt = q.fieldIndex(QStringLiteral("extranjera")),
              cBase = q.fieldIndex(QStringLiteral("base")), cIva = q.fieldIndex(QStringLiteral("iva")),
              cRetIva = q.fieldIndex(QStringLiteral("retiva")), cRetIsr = q.fieldIndex(QStringLiteral("retisr")),
              cTotal = q.fieldIndex(QStringLiteral("total"));
    for (; !q.eof(); q.next()) {
        Renglon r;
        r.lado = q.value(cLado).toInt() == 0 ? Lado::Cobro : Lado::Pago;
        r.mes = q.value(cMes).toInt();
        r.tasa = tasaDe(q.value(cPorc).toLongLong(), q.value(cExe).toInt() != 0);
        r.idTercero = q.value(cTer).toInt();
        r.lineaExtranjera = q.value(cExt).toInt() != 0;
        r.importes.base = q.value(cBase).toLongLong();
        r.importes.iva = q.value(cIva).toLongLong();
        r.importes.retIva = q.value(cRetIva).toLongLong();
        r.importes.retIsr = q.value(cRetIsr).toLongLong();
        r.importes.total = q.value(cTotal).toLongLong();
        filas.push_back(r);
    }
    return filas;
}

std::array<Mes, 13> porMes(const std::vector<Renglon> &renglones) {
    std::array<Mes, 13> meses{};
    for (const Renglon &r : renglones) {
        if (r.mes < 1 || r.mes > 12) continue;
        auto &lado = r.lado == Lado::Cobro ? meses[size_t(r.mes)].cobros : meses[size_t(r.mes)].pagos;
        lado[size_t(r.tasa)] += r.importes;
    }
    return meses;
}

}  // namespace qv::procedures::ivaflujo
