// The month-end exchange-rate adjustment of the suppliers' dollar balances:
// each supplier's balance revalued at the two month-end rates, the gain or
// loss per supplier, and the month's "Ajuste TC Prov" entry that posts it.
#include "database/procedures/ContabilidadComun.h"
#include "database/procedures/ContabilidadCuadre.h"

#include <QDate>

#include <vector>

namespace qv::procedures {
namespace {

using K = db::ParamKind;
using conta::cuenta;
using conta::ejecuta;
using conta::inserta;
using conta::valor;

const QString kTipoAjusteTC = QStringLiteral("Ajuste TC Prov");

// @choice The rate of a month end is the dollar's last rate captured on or
// before its last day; a month with none gives 0 and revalues nothing.
qint64 tasaAlCierre(db::Connection &c, qint64 idDolar, const QDate &dia) {
    return valor(c,
                 QStringLiteral("SELECT tipocambio FROM \"tipos cambio\" WHERE idmoneda = :d AND fecha <= :f "
                                "ORDER BY fecha DESC LIMIT 1"),
                 {{"d", idDolar}, {"f", dia}}, 0)
        .toLongLong();
}

// Dollars (ten-thousandths) at a rate (ten-billionths) in pesos, to the cent
// (half away from zero), as ten-thousandths.
qint64 enPesos(qint64 dolares, qint64 tasa) {
    const __int128 p = __int128(dolares) * tasa;  // 10^-14 pesos
    const __int128 centavo = __int128(1000000000000LL);
    const __int128 mitad = centavo / 2;
    const __int128 c = p >= 0 ? (p + mitad) / centavo : -((-p + mitad) / centavo);
    return qint64(c) * 100;
}

// The P&L side of the entry: the first subaccount of the major account of
// that fixed name, or the major account itself when it has none.
qint64 cuentaResultado(db::Connection &c, const QVariant &empresa, const QString &fijo) {
    const qint64 mayor = cuenta(c,
                                QStringLiteral("SELECT MIN(idcuentacontable) FROM \"catalogo cuentas contables\" "
                                               "WHERE idempresa = :e AND esctamayor = 1 AND esctatitulo = 0 "
                                               "AND nomcuentafijo = :n"),
                                {{"e", empresa}, {"n", fijo}});
    if (mayor <= 0) return 0;
    const qint64 sub = cuenta(c,
                              QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" "
                                             "WHERE idctamayor = :m AND esctamayor = 0 AND esctatitulo = 0 "
                                             "ORDER BY posicion, idcuentacontable LIMIT 1"),
                              {{"m", mayor}});
    return sub > 0 ? sub : mayor;
}

struct AjusteProveedor {
    QString nombre;
    qint64 cuenta = 0;
    qint64 saldo = 0, ant = 0, act = 0;
};

int generarAjusteTC(db::ProcContext &ctx) {
    const QVariant empresa = ctx.value(QStringLiteral("pIDEmpresa"));
    const QVariant sucursal = ctx.value(QStringLiteral("pIDSucursal"));
    const int ejercicio = ctx.integer(QStringLiteral("pEjercicio"));
    const int mes = ctx.integer(QStringLiteral("pMes"));
    if (ctx.int64(QStringLiteral("pIDEmpresa")) <= 0) return -2;
    if (ejercicio <= 1900 || mes < 1 || mes > 12) return -4;
    const QDate cierre = QDate(ejercicio, mes, 1).addMonths(1).addDays(-1);
    const QDate cierreAnt = QDate(ejercicio, mes, 1).addDays(-1);
    const qint64 idDolar =
        cuenta(ctx.conn, QStringLiteral("SELECT MIN(idmoneda) FROM monedas WHERE clavesat = 'USD'"), {});
    const qint64 tasaAct = tasaAlCierre(ctx.conn, idDolar, cierre);
    const qint64 tasaAnt = tasaAlCierre(ctx.conn, idDolar, cierreAnt);

    // @choice A supplier's dollar balance at the close is what its dollar
    // invoices of the type asked for (not cancelled, dated up to the month's
    // last day) total, less the active payments recorded up to that day.
    // @choice Each balance is revalued whole at both month-end rates; the
    // adjustment is the difference, a loss when the peso value rose (the debt
    // grew) and a gain when it fell.
    db::Query q(
        ctx.conn,
        QStringLiteral("SELECT f.idproveedor, MIN(p.nomproveedor) AS nomproveedor, "
                       "MIN(p.idcuentafluctuacion) AS fluct, MIN(p.idcuentacontabledlls) AS dlls, "
                       "MIN(p.idcuentacontable) AS cta, "
                       "CAST(SUM(f.totalpagar - COALESCE((SELECT SUM(r.cantidadpagada) FROM \"facturas registro\" r "
                       "WHERE r.idfactura = f.idfactura AND r.estadoregistropago = 'Activo' "
                       "AND r.cantidadpagada > 0 AND r.fecharegistro < :sig), 0)) AS BIGINT) AS saldo "
                       "FROM facturas f JOIN proveedores p ON p.idproveedor = f.idproveedor "
                       "WHERE f.idempresa = :e AND f.tipofactura = :t AND f.idmoneda = :d "
                       "AND f.estadofactura <> 'Cancelado' AND f.fechafactura < :sig "
                       "GROUP BY f.idproveedor ORDER BY MIN(p.nomproveedor), f.idproveedor"));
    q.bind(QStringLiteral("e"), empresa).bind(QStringLiteral("t"), ctx.text(QStringLiteral("pTipoFactura")));
    q.bind(QStringLiteral("d"), idDolar).bind(QStringLiteral("sig"), cierre.addDays(1));
    std::vector<AjusteProveedor> filas;
    for (q.open(); !q.eof(); q.next()) {
        AjusteProveedor a;
        a.saldo = q.field(QStringLiteral("saldo")).isNull() ? 0 : q.field(QStringLiteral("saldo")).asInt64();
        if (a.saldo == 0) continue;
        a.nombre = q.field(QStringLiteral("nomproveedor")).asString();
        // @choice The supplier's side is its fluctuation account, else its
        // dollar account, else its account.
        for (const char *c : {"fluct", "dlls", "cta"})
            if (a.cuenta <= 0) a.cuenta = q.field(QString::fromLatin1(c)).asInt64();
        a.ant = enPesos(a.saldo, tasaAnt);
        a.act = enPesos(a.saldo, tasaAct);
        filas.push_back(a);
    }
    q.close();

    db::MemTable &t = ctx.rows();
    t.setColumns({QStringLiteral("nomproveedor"), QStringLiteral("saldo"), QStringLiteral("tipocambioant"),
                  QStringLiteral("tipocambioact"), QStringLiteral("fluctuacionant"), QStringLiteral("fluctuacionact"),
                  QStringLiteral("ganancia"), QStringLiteral("perdida")});
    // @choice Gain and loss are never negative: a supplier has one or the
    // other, so the columns' totals are the entry's two sides.
    for (const AjusteProveedor &a : filas)
        t.appendRow({a.nombre, a.saldo, tasaAnt, tasaAct, a.ant, a.act, std::max<qint64>(a.ant - a.act, 0),
                     std::max<qint64>(a.act - a.ant, 0)});
    if (!ctx.boolean(QStringLiteral("pRegContabilidad"))) return 1;

    const qint64 tipo =
        cuenta(ctx.conn, QStringLiteral("SELECT MIN(idtipopoliza) FROM \"tipos polizas\" WHERE tipopoliza = :t"),
               {{"t", kTipoAjusteTC}});
    if (tipo <= 0) return -5;
    // @choice A rerun replaces the month's adjustment entry (header and
    // ledger lines) instead of adding a second one.
    const QString anteriores = QStringLiteral(
        "SELECT idpoliza FROM polizas WHERE idempresa = :e AND idsucursal = :s "
        "AND idtipopoliza = :t AND ejercicio = :y AND mes = :m");
    const std::initializer_list<std::pair<const char *, QVariant>> periodo = {
        {"e", empresa}, {"s", sucursal}, {"t", tipo}, {"y", ejercicio}, {"m", mes}};
    cambiaContabilidad(ctx.conn, QStringLiteral("DELETE FROM contabilidad WHERE idpoliza IN (%1)").arg(anteriores),
                       periodo);
    ejecuta(ctx.conn, QStringLiteral("DELETE FROM polizas WHERE idpoliza IN (%1)").arg(anteriores), periodo);

    const qint64 ganancia = cuentaResultado(ctx.conn, empresa, QStringLiteral("GANANCIA CAMBIARIA"));
    const qint64 perdida = cuentaResultado(ctx.conn, empresa, QStringLiteral("PERDIDA CAMBIARIA"));
    qint64 total = 0;
    for (const AjusteProveedor &a : filas) total += std::abs(a.act - a.ant);
    const QString descripcion =
        QStringLiteral("Ajuste TC Proveedores %1/%2").arg(mes, 2, 10, QLatin1Char('0')).arg(ejercicio);
    const qint64 numero = ctx.nextNumber(QStringLiteral("polizas"), QStringLiteral("numpoliza"),
                                         {{QStringLiteral("idempresa"), empresa},
                                          {QStringLiteral("idsucursal"), sucursal},
                                          {QStringLiteral("idtipopoliza"), QVariant(tipo)},
                                          {QStringLiteral("ejercicio"), QVariant(ejercicio)},
                                          {QStringLiteral("mes"), QVariant(mes)}});
    // @choice The entry is dated the month's last day and registered even
    // with no supplier to adjust, so the month shows that it was run.
    const qint64 idPoliza = inserta(ctx, QStringLiteral("polizas"), QStringLiteral("idpoliza"),
                                    {{"idempresa", empresa},
                                     {"idsucursal", sucursal},
                                     {"numpoliza", QVariant(numero)},
                                     {"ejercicio", QVariant(ejercicio)},
                                     {"mes", QVariant(mes)},
                                     {"idtipopoliza", QVariant(tipo)},
                                     {"descripcion", QVariant(descripcion)},
                                     {"subtotal", QVariant(total)},
                                     {"total", QVariant(total)},
                                     {"fecha", QVariant(cierre)}});
    if (idPoliza <= 0) return -6;
    if (total == 0) return 1;
    if (ganancia <= 0 || perdida <= 0) return -7;
    const qint64 mov = ctx.nextNumber(QStringLiteral("contabilidad"), QStringLiteral("nummovimiento"));
    anotaMovimiento(ctx.conn, empresa.toLongLong(), mov);
    const auto linea = [&](qint64 idCuenta, bool cargo, qint64 importe, const QString &referencia) {
        return inserta(ctx, QStringLiteral("contabilidad"), QStringLiteral("idcontabilidad"),
                       {{"idempresa", empresa},
                        {"nummovimiento", QVariant(mov)},
                        {"tipomovimiento", cargo ? QStringLiteral("Cargo") : QStringLiteral("Abono")},
                        {"idcuentacontable", QVariant(idCuenta)},
                        {"importe", QVariant(importe)},
                        {"iddocumento", QVariant(idPoliza)},
                        {"documento", QVariant(kTipoAjusteTC)},
                        {"tipopoliza", QVariant(kTipoAjusteTC)},
                        {"numpoliza", QVariant(numero)},
                        {"fecha", QVariant(cierre)},
                        {"ejercicio", QVariant(ejercicio)},
                        {"mes", QVariant(mes)},
                        {"descripcion", QVariant(descripcion)},
                        {"referencia", QVariant(referencia.left(100))},
                        {"tipocambio", QVariant(tasaAct)},
                        {"idpoliza", QVariant(idPoliza)}}) > 0;
    };
    for (const AjusteProveedor &a : filas) {
        const qint64 d = a.act - a.ant;
        if (d == 0) continue;
        if (a.cuenta <= 0) return -8;
        // A loss: the expense against the supplier; a gain: the other way.
        const bool ok = d > 0 ? linea(perdida, true, d, a.nombre) && linea(a.cuenta, false, d, a.nombre)
                              : linea(a.cuenta, true, -d, a.nombre) && linea(ganancia, false, -d, a.nombre);
        if (!ok) return -9;
    }
    return 1;
}

}  // namespace

void registraContabilidadAjusteTC() {
    db::ProcedureRegistry::instance().add(QStringLiteral("stpGenerarAjusteTC;1"),
                                          {{"pEjercicio", K::Integer},
                                           {"pMes", K::Integer},
                                           {"pTipoFactura", K::Text},
                                           {"pIDEmpresa", K::Integer},
                                           {"pIDSucursal", K::Integer},
                                           {"pRegContabilidad", K::Boolean}},
                                          generarAjusteTC);
}

}  // namespace qv::procedures
