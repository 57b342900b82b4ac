// Closing entries built in the database: the annual closing of the results
// accounts into the profit of the year, and the monthly closing of IVA.
// Each runs in the procedure's one transaction: a failure leaves the previous
// closing of the period in place.
#include "database/procedures/ContabilidadComun.h"
#include "database/procedures/ContabilidadCuadre.h"
#include "database/procedures/ContabilidadSubcuentas.h"

#include <QDate>

#include <utility>
#include <vector>

namespace qv::procedures {
namespace {

using K = db::ParamKind;
using conta::ejecuta;
using conta::inserta;
using conta::valor;

struct Linea {
    qint64 cuenta;
    bool cargo;
    qint64 importe;
};

qint64 mayor(db::Connection &c, const QVariant &empresa, const QVariant &sucursal, const QString &fijo) {
    return valor(c,
                 QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" WHERE idempresa = :e "
                                "AND idsucursal = :s AND esctamayor = 1 AND esctatitulo = 0 AND nomcuentafijo = :n "
                                "ORDER BY idcuentacontable LIMIT 1"),
                 {{"e", empresa}, {"s", sucursal}, {"n", fijo}}, 0)
        .toLongLong();
}

qint64 subcuenta(db::Connection &c, qint64 idMayor, const QString &fijo) {
    return valor(c,
                 QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" WHERE idctamayor = :m "
                                "AND esctamayor = 0 AND esctatitulo = 0 AND nomcuentafijo = :n "
                                "ORDER BY idcuentacontable LIMIT 1"),
                 {{"m", idMayor}, {"n", fijo}}, 0)
        .toLongLong();
}

qint64 tipoPoliza(db::Connection &c, const char *nombre) {
    return valor(c, QStringLiteral("SELECT MIN(idtipopoliza) FROM \"tipos polizas\" WHERE nomtipopoliza = :n"),
                 {{"n", QString::fromUtf8(nombre)}}, 0)
        .toLongLong();
}

// Removes the earlier closing entries of the period with their ledger lines.
void quitaAnteriores(db::ProcContext &ctx, const QVariant &empresa, const QVariant &sucursal, qint64 tipo, int ejercicio,
                     int mes) {
    const QString polizas = QStringLiteral("SELECT idpoliza FROM polizas WHERE idempresa = :e AND idsucursal = :s "
                                           "AND idtipopoliza = :t AND ejercicio = :y AND mes = :m");
    const std::initializer_list<std::pair<const char *, QVariant>> p = {
        {"e", empresa}, {"s", sucursal}, {"t", tipo}, {"y", ejercicio}, {"m", mes}};
    for (const char *tabla : {"contabilidad", "polizas detalles"})
        ejecuta(ctx.conn,
                QStringLiteral("DELETE FROM \"%1\" WHERE idpoliza IN (%2)").arg(QString::fromLatin1(tabla), polizas), p);
    ejecuta(ctx.conn, QStringLiteral("DELETE FROM polizas WHERE idpoliza IN (%1)").arg(polizas), p);
}

struct Encabezado {
    QVariant empresa, sucursal;
    qint64 tipo = 0;
    int ejercicio = 0, mes = 0;
    QDate fecha;
    QString descripcion, documento, clase;
};

qint64 escribeEncabezado(db::ProcContext &ctx, const Encabezado &e, qint64 total) {
    return inserta(ctx, QStringLiteral("polizas"), QStringLiteral("idpoliza"),
                   {{"idempresa", e.empresa},
                    {"idsucursal", e.sucursal},
                    {"numpoliza", QVariant(1)},
                    {"ejercicio", e.ejercicio},
                    {"mes", e.mes},
                    {"idtipopoliza", e.tipo},
                    {"descripcion", e.descripcion.left(50)},
                    {"subtotal", total},
                    {"iva", QVariant(0)},
                    {"total", total},
                    {"saldoapagar", QVariant(0)},
                    {"fecha", e.fecha.toString(QStringLiteral("yyyy-MM-dd"))},
                    {"usuario", conta::noNulo(ctx.text(QStringLiteral("pUsuario")).left(20))}});
}

// One ledger line of the entry; false when the database refuses it.
bool escribeLinea(db::ProcContext &ctx, const Encabezado &e, qint64 idPoliza, qint64 movimiento, const Linea &l) {
    anotaMovimiento(ctx.conn, e.empresa.toLongLong(), movimiento);
    return inserta(ctx, QStringLiteral("contabilidad"), QStringLiteral("idcontabilidad"),
                   {{"idempresa", e.empresa},
                    {"nummovimiento", movimiento},
                    {"tipomovimiento", l.cargo ? QStringLiteral("Cargo") : QStringLiteral("Abono")},
                    {"idcuentacontable", l.cuenta},
                    {"importe", l.importe},
                    {"iddocumento", idPoliza},
                    {"documento", e.documento},
                    {"tipopoliza", e.clase},
                    {"numpoliza", QVariant(1)},
                    {"fecha", e.fecha.toString(QStringLiteral("yyyy-MM-dd"))},
                    {"ejercicio", e.ejercicio},
                    {"mes", e.mes},
                    {"descripcion", e.descripcion.left(100)},
                    {"idpoliza", idPoliza},
                    {"usuario", conta::noNulo(ctx.text(QStringLiteral("pUsuario")).left(20))}}) > 0;
}

// The net of cargos less abonos of each account of the query, without zeros.
std::vector<std::pair<qint64, qint64>> netos(db::Connection &c, const QString &sql,
                                            std::initializer_list<std::pair<const char *, QVariant>> p) {
    db::Query q(c, sql);
    for (const auto &[n, v] : p) q.bind(QString::fromLatin1(n), v);
    q.open();
    std::vector<std::pair<qint64, qint64>> out;
    for (; !q.eof(); q.next()) {
        const qint64 neto = q.field(QStringLiteral("neto")).isNull() ? 0 : q.field(QStringLiteral("neto")).asInt64();
        if (neto != 0) out.emplace_back(q.field(QStringLiteral("idcuentacontable")).asInt64(), neto);
    }
    return out;
}

const QString NetoPorCuenta = QStringLiteral(
    "CAST(SUM(CASE WHEN upper(co.tipomovimiento) = 'CARGO' THEN co.importe ELSE -co.importe END) AS BIGINT) AS neto");

// Every results account of the year is brought to zero against the profit
// (or loss) subaccount "Utilidad del Ejercicio <year>".
int genPolCierreRes(db::ProcContext &ctx) {
    const QVariant empresa = ctx.value(QStringLiteral("pIDEmpresa"));
    const QVariant sucursal = ctx.value(QStringLiteral("pIDSucursal"));
    const int ejercicio = ctx.integer(QStringLiteral("pEjercicio"));
    if (empresa.toLongLong() <= 0) return -1;
    if (ejercicio <= 0) return -2;
    const qint64 utilidad = subcuenta(ctx.conn, mayor(ctx.conn, empresa, sucursal, QStringLiteral("RESULTADOS DEL EJERCICIO")),
                                      QStringLiteral("Utilidad del Ejercicio %1").arg(ejercicio));
    if (utilidad <= 0) return -3;
    Encabezado e{empresa, sucursal, tipoPoliza(ctx.conn, "Cierre Anual Resultados"), ejercicio, 12,
                 QDate(ejercicio, 12, 31), QStringLiteral("Cierre Anual de Resultados %1").arg(ejercicio),
                 QStringLiteral("Cierre Anual Resultados"), QStringLiteral("Cierre Anual")};
    if (e.tipo <= 0) return -4;
    quitaAnteriores(ctx, empresa, sucursal, e.tipo, ejercicio, 12);

    const auto saldos =
        netos(ctx.conn,
              QStringLiteral("SELECT co.idcuentacontable, %1 FROM contabilidad co "
                             "JOIN \"catalogo cuentas contables\" c ON c.idcuentacontable = co.idcuentacontable "
                             "WHERE co.idempresa = :e AND c.idsucursal = :s AND co.ejercicio = :y "
                             "AND upper(c.tipocuenta) = 'RESULTADOS' AND co.idcuentacontable <> :u "
                             "AND co.tipopoliza NOT LIKE 'Cierre Anual%' GROUP BY co.idcuentacontable "
                             "ORDER BY co.idcuentacontable")
                  .arg(NetoPorCuenta),
              {{"e", empresa}, {"s", sucursal}, {"y", ejercicio}, {"u", utilidad}});
    std::vector<Linea> lineas;
    qint64 resultado = 0, total = 0;  // resultado: abonos less cargos closed (a profit is positive)
    for (const auto &[cuenta, neto] : saldos) {
        lineas.push_back({cuenta, neto < 0, neto < 0 ? -neto : neto});
        resultado -= neto;
        total += neto < 0 ? -neto : neto;
    }
    const qint64 idPoliza = escribeEncabezado(ctx, e, total);
    if (idPoliza <= 0) return -6;
    const qint64 mov = ctx.nextNumber(QStringLiteral("contabilidad"), QStringLiteral("nummovimiento"));
    for (const Linea &l : lineas)
        if (!escribeLinea(ctx, e, idPoliza, mov, l)) return -7;
    if (resultado != 0 &&
        !escribeLinea(ctx, e, idPoliza, mov, {utilidad, resultado < 0, resultado < 0 ? -resultado : resultado}))
        return -8;
    return int(idPoliza);
}

// The month's IVA transferred and collected ("IVA COBRADO") is offset
// against the IVA paid that may be credited ("IVA RECUPERADO"); what remains
// goes to the IVA payable ("IVA" of "IMPUESTOS POR PAGAR") or, when the
// credit is larger, to the IVA in favour ("IVA a favor" of "ANTICIPOS DE
// IMPUESTOS").  Those two subaccounts are added when missing.
int cierreMensualIVA(db::ProcContext &ctx) {
    const QVariant empresa = ctx.value(QStringLiteral("pIDEmpresa"));
    const QVariant sucursal = ctx.value(QStringLiteral("pIDSucursal"));
    const int ejercicio = ctx.integer(QStringLiteral("pEjercicio"));
    const int mes = ctx.integer(QStringLiteral("pMes"));
    if (empresa.toLongLong() <= 0) return -1;
    if (ejercicio <= 0) return -2;
    if (mes < 1 || mes > 12) return -3;
    Encabezado e{empresa, sucursal, tipoPoliza(ctx.conn, "Cierre Mensual IVA"), ejercicio, mes,
                 QDate(ejercicio, mes, 1).addMonths(1).addDays(-1),
                 QStringLiteral("Cierre de IVA %1/%2").arg(mes, 2, 10, QLatin1Char('0')).arg(ejercicio),
                 QStringLiteral("Cierre Mensual IVA"), QStringLiteral("Cierre Mes")};
    if (e.tipo <= 0) return -4;
    const qint64 cobrado = mayor(ctx.conn, empresa, sucursal, QStringLiteral("IVA COBRADO"));
    const qint64 recuperado = mayor(ctx.conn, empresa, sucursal, QStringLiteral("IVA RECUPERADO"));
    if (cobrado <= 0 || recuperado <= 0) return -5;
    quitaAnteriores(ctx, empresa, sucursal, e.tipo, ejercicio, mes);

    const QString sql = QStringLiteral("SELECT co.idcuentacontable, %1 FROM contabilidad co "
                                       "JOIN \"catalogo cuentas contables\" c ON c.idcuentacontable = co.idcuentacontable "
                                       "WHERE co.idempresa = :e AND co.ejercicio = :y AND co.mes = :m "
                                       "AND (c.idctamayor = :g OR c.idcuentacontable = :g) "
                                       "AND co.tipopoliza <> 'Cierre Mes' GROUP BY co.idcuentacontable "
                                       "ORDER BY co.idcuentacontable")
                            .arg(NetoPorCuenta);
    std::vector<Linea> lineas;
    qint64 diferencia = 0, total = 0;  // IVA collected less IVA credited
    for (const auto &[cuenta, neto] : netos(ctx.conn, sql, {{"e", empresa}, {"y", ejercicio}, {"m", mes}, {"g", cobrado}})) {
        lineas.push_back({cuenta, neto < 0, neto < 0 ? -neto : neto});
        diferencia -= neto;
        total += neto < 0 ? -neto : neto;
    }
    for (const auto &[cuenta, neto] :
         netos(ctx.conn, sql, {{"e", empresa}, {"y", ejercicio}, {"m", mes}, {"g", recuperado}})) {
        lineas.push_back({cuenta, neto < 0, neto < 0 ? -neto : neto});
        diferencia -= neto;
    }
    if (lineas.empty()) return 1;  // nothing to close this month

    qint64 destino = 0;
    if (diferencia != 0) {
        const bool aPagar = diferencia > 0;
        const qint64 m = mayor(ctx.conn, empresa, sucursal,
                               aPagar ? QStringLiteral("IMPUESTOS POR PAGAR") : QStringLiteral("ANTICIPOS DE IMPUESTOS"));
        const QString nombre = aPagar ? QStringLiteral("IVA") : QStringLiteral("IVA a favor");
        destino = subcuenta(ctx.conn, m, nombre);
        if (destino <= 0 && m > 0) {
            conta::SubCuentaNueva n;
            n.idAntecesor = m;
            n.nombre = nombre;
            n.usuario = ctx.text(QStringLiteral("pUsuario"));
            destino = conta::altaSubCuenta(ctx, n);
        }
        if (destino <= 0) return -5;
    }
    const qint64 idPoliza = escribeEncabezado(ctx, e, total);
    if (idPoliza <= 0) return -6;
    const qint64 mov = ctx.nextNumber(QStringLiteral("contabilidad"), QStringLiteral("nummovimiento"));
    for (const Linea &l : lineas)
        if (!escribeLinea(ctx, e, idPoliza, mov, l)) return -7;
    if (diferencia != 0 &&
        !escribeLinea(ctx, e, idPoliza, mov, {destino, diferencia < 0, diferencia < 0 ? -diferencia : diferencia}))
        return -7;
    return int(idPoliza);
}

}  // namespace

void registraContabilidadCierres() {
    auto &r = db::ProcedureRegistry::instance();
    r.add(QStringLiteral("stpGenPolCierreRes;1"),
          {{"pIDEmpresa", K::Integer}, {"pIDSucursal", K::Integer}, {"pEjercicio", K::Integer}, {"pUsuario", K::Text}},
          genPolCierreRes);
    r.add(QStringLiteral("stpCierreMensualIVA;1"),
          {{"pIDEmpresa", K::Integer}, {"pIDSucursal", K::Integer}, {"pEjercicio", K::Integer}, {"pMes", K::Integer},
           {"pUsuario", K::Text}},
          cierreMensualIVA);
}

}  // namespace qv::procedures
