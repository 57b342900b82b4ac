// The collection report of a deposit and the collection reports set against
// the bank statements of a year.
#include "database/procedures/TesoreriaRepCobranza.h"

#include "database/procedures/TesoreriaComun.h"

#include <map>

namespace qv::procedures {
namespace tesoreria {

QString sqlLineasRepCobranza(const QString &orden, bool unaFicha) {
    // One correlated sum per kind of document, on the register's index by
    // document: the database answers the earlier collections of every line
    // in the same pass that reads the lines.
    static const QString base = QStringLiteral(
        "SELECT v.iddeposito, v.idficha, v.numficha, v.clavecobranza, v.idfactura, v.idfacturaregistro, "
        "v.idremision, v.idremisionregistro, v.idrecibo, v.idreciboregistro, v.numcliente, v.nomcliente, "
        "v.numdocumento, v.seriedocumento, v.totalpagar, v.cantidadpagada, v.saldoapagar, v.formapago, "
        "v.numcobro, v.nombanco, v.tipopago, v.documentofacreg, v.seriecomplpago, v.numfacturacomplpago, "
        "v.idfacturacomplpago, "
        "CASE v.clavecobranza "
        "WHEN 'Fac' THEN COALESCE((SELECT SUM(r.cantidadpagada) FROM \"facturas registro\" r "
        "WHERE r.idfactura = v.idfactura AND r.tiporegistro = 'Abono' AND r.estadoregistropago <> 'Cancelado' "
        "AND r.idfacturaregistro <> v.idfacturaregistro), 0) "
        "WHEN 'Rem' THEN COALESCE((SELECT SUM(r.cantidadpagada) FROM \"remisiones registro\" r "
        "WHERE r.idremision = v.idremision AND r.tiporegistro = 'Abono' "
        "AND r.idremisionregistro <> v.idremisionregistro), 0) "
        "WHEN 'Rec' THEN COALESCE((SELECT SUM(r.cantidadpagada) FROM \"recibos registro\" r "
        "WHERE r.idrecibo = v.idrecibo AND r.tiporegistro = 'Abono' "
        "AND r.idreciboregistro <> v.idreciboregistro), 0) "
        "ELSE 0 END AS cobranzaanterior "
        "FROM vista_depositos_detalles v "
        "WHERE v.idempresa = :e AND v.idsucursal = :s AND v.idbancocuenta = :b AND v.ejercicio = :a "
        "AND v.mes = :m AND v.numdeposito = :n ");
    return base + (unaFicha ? QStringLiteral("AND v.idficha = :f ORDER BY ") : QStringLiteral("ORDER BY ")) + orden;
}

namespace {

using K = db::ParamKind;

// @choice pTipoReporte "TODOS" is the only kind the program asks for: every
// line of the deposit, in voucher and document order, with the earlier
// collections of each document (column cobranzaanterior); any other kind is
// read the same way.  A deposit that does not exist gives no rows.  The
// answer is 1.
int generarRepCobranza(db::ProcContext &ctx) {
    db::Query q(ctx.conn, sqlLineasRepCobranza(QStringLiteral("v.numficha, v.idficha, v.numdocumento")));
    q.bind(QStringLiteral("e"), ctx.int64(QStringLiteral("pIDEmpresa")))
        .bind(QStringLiteral("s"), ctx.int64(QStringLiteral("pIDSucursal")))
        .bind(QStringLiteral("b"), ctx.int64(QStringLiteral("pIDBancoCuenta")))
        .bind(QStringLiteral("a"), ctx.int64(QStringLiteral("pEjercicio")))
        .bind(QStringLiteral("m"), ctx.int64(QStringLiteral("pMes")))
        .bind(QStringLiteral("n"), ctx.int64(QStringLiteral("pNumDeposito")));
    q.open();
    db::MemTable &t = ctx.rows();
    const QStringList columnas = q.fieldNames();
    t.setColumns(columnas);
    std::vector<QVariant> fila(std::size_t(columnas.size()));
    for (; !q.eof(); q.next()) {
        for (int i = 0; i < columnas.size(); ++i) fila[std::size_t(i)] = q.value(i);
        t.appendRow(fila);
    }
    t.first();
    return 1;
}

// The kinds of collection the reconciliation report shows; any other kind
// of voucher line counts as "Otros ingresos".
QString tipoConciliado(const QString &tipo, const QString &clave) {
    static const QStringList propios = {
        QStringLiteral("Facturas"),
        QStringLiteral("Anticipo de clientes"),
        QStringLiteral("Préstamos bancarios"),
        QStringLiteral("Préstamos externos"),
        QStringLiteral("Traspaso Cta."),
        QStringLiteral("Aportación de un socio"),
        QStringLiteral("Pagos de otros"),
        QStringLiteral("Pagos de trabajadores(infonavit)"),
        QStringLiteral("Pagos de trabajadores(préstamos)"),
        QStringLiteral("Otros ingresos"),
    };
    if (propios.contains(tipo)) return tipo;
    static const QStringList deVentas = {QStringLiteral("Fac"), QStringLiteral("NCar"), QStringLiteral("Rem"),
                                         QStringLiteral("Rec")};
    return deVentas.contains(clave.trimmed()) ? QStringLiteral("Facturas") : QStringLiteral("Otros ingresos");
}

// @choice the collection-report side ("DEP") of a month is what the voucher
// lines of the account's deposits of that year and month collected, by the
// kind of each line; the statement side ("EDO") is the abonos of the
// account's captured statement of that month: a line that names a voucher
// counts under the kind of that voucher's first line, any other abono under
// "Otros ingresos".  Invoices, charge notes, remissions, receipts and
// factoring count as "Facturas"; kinds outside the ten of the report count
// as "Otros ingresos".  One row per month, kind and side with its sum; the
// answer is 1 (no rows for an account of 0 or below).
int generarRepConciliaRepCobEdoCta(db::ProcContext &ctx) {
    db::MemTable &t = ctx.rows();
    t.setColumns({QStringLiteral("mes"), QStringLiteral("tipocobranza"), QStringLiteral("reporte"),
                  QStringLiteral("cantidadpagada")});
    const qint64 cuenta = ctx.int64(QStringLiteral("pIDBancoCuenta"));
    if (cuenta <= 0) return 1;
    const auto liga = [&](db::Query &q) {
        q.bind(QStringLiteral("e"), ctx.int64(QStringLiteral("pIDEmpresa")))
            .bind(QStringLiteral("s"), ctx.int64(QStringLiteral("pIDSucursal")))
            .bind(QStringLiteral("b"), cuenta)
            .bind(QStringLiteral("a"), ctx.int64(QStringLiteral("pEjercicio")));
    };
    // (side, month, kind) → sum, so each cell is one row however the kinds fold.
    std::map<std::tuple<QString, int, QString>, qint64> sumas;
    db::Query dep(ctx.conn, QStringLiteral("SELECT d.mes, c.tipocobranza, c.clave, SUM(l.cantidadpagada) AS importe "
                                           "FROM \"fichas deposito detalles\" l "
                                           "JOIN \"fichas deposito\" f ON f.idficha = l.idficha "
                                           "JOIN depositos d ON d.iddeposito = f.iddeposito "
                                           "LEFT JOIN cobranzas c ON c.idcobranza = l.idcobranza "
                                           "WHERE d.idempresa = :e AND d.idsucursal = :s AND d.idbancocuenta = :b "
                                           "AND d.ejercicio = :a GROUP BY d.mes, c.tipocobranza, c.clave"));
    liga(dep);
    for (dep.open(); !dep.eof(); dep.next())
        sumas[{QStringLiteral("DEP"), dep.field(QStringLiteral("mes")).asInteger(),
               tipoConciliado(dep.field(QStringLiteral("tipocobranza")).asString(),
                              dep.field(QStringLiteral("clave")).asString())}] +=
            dep.field(QStringLiteral("importe")).asCurrency().raw();
    db::Query edo(ctx.conn,
                  QStringLiteral("SELECT e.mes, c.tipocobranza, c.clave, SUM(l.abono) AS importe "
                                 "FROM \"estados cuenta detalles\" l "
                                 "JOIN \"estados cuenta\" e ON e.idestadocuenta = l.idestadocuenta "
                                 "LEFT JOIN cobranzas c ON c.idcobranza = (SELECT fd.idcobranza "
                                 "FROM \"fichas deposito detalles\" fd WHERE fd.idficha = l.idficha "
                                 "ORDER BY fd.idfichadetalle LIMIT 1) "
                                 "WHERE e.idempresa = :e AND e.idsucursal = :s AND e.idbancocuenta = :b "
                                 "AND e.ejercicio = :a AND l.abono <> 0 GROUP BY e.mes, c.tipocobranza, c.clave"));
    liga(edo);
    for (edo.open(); !edo.eof(); edo.next())
        sumas[{QStringLiteral("EDO"), edo.field(QStringLiteral("mes")).asInteger(),
               tipoConciliado(edo.field(QStringLiteral("tipocobranza")).asString(),
                              edo.field(QStringLiteral("clave")).asString())}] +=
            edo.field(QStringLiteral("importe")).asCurrency().raw();
    for (const auto &[llave, importe] : sumas) {
        const auto &[reporte, mes, tipo] = llave;
        if (mes < 1 || mes > 12) continue;
        t.appendRow({mes, tipo, reporte, importe});
    }
    t.first();
    return 1;
}

}  // namespace

void registraTesoreriaRepCobranza() {
    auto &registro = db::ProcedureRegistry::instance();
    registro.add(QStringLiteral("stpGenerarRepCobranza;1"),
                 {{"pIDEmpresa", K::Int64},
                  {"pIDSucursal", K::Int64},
                  {"pIDBancoCuenta", K::Int64},
                  {"pEjercicio", K::Int64},
                  {"pNumDeposito", K::Int64},
                  {"pMes", K::Int64},
                  {"pTipoReporte", K::Text}},
                 generarRepCobranza);
    registro.add(
        QStringLiteral("stpGenerarRepConciliaRepCobEdoCta;1"),
        {{"pIDEmpresa", K::Int64}, {"pIDSucursal", K::Int64}, {"pIDBancoCuenta", K::Int64}, {"pEjercicio", K::Int64}},
        generarRepConciliaRepCobEdoCta);
}

}  // namespace tesoreria
}  // namespace qv::procedures
