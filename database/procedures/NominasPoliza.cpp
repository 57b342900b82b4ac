// Procedures of the nómina entry: on the nómina database, the month's
// accumulated concept amounts and the employees' account set-up run before
// the INFONAVIT check; on the firm database, the removal of a nómina
// document's entry before it is generated again.
#include "database/procedures/ContabilidadComun.h"
#include "database/procedures/ContabilidadCuadre.h"

namespace qv::procedures {
namespace {

using K = db::ParamKind;
using conta::cuenta;
using conta::ejecuta;

// The month's amount of every concept of a nómina company: the authorised
// lines of the wage kind ("Asalariados", or any other text for the periods
// of income assimilated to wages) and, for the salaried kind, the concepts of
// the definitive settlements paid in the month; stamped receipts and
// settlements only when pTimbrado.  Rows idconcepto, nomconcepto, importe
// by concept.
int generarAcumuladoNomyFin(db::ProcContext &ctx) {
    const bool asalariados =
        ctx.text(QStringLiteral("pTipoPolizaNom")).trimmed().toUpper() == QLatin1String("ASALARIADOS");
    const bool timbrado = ctx.boolean(QStringLiteral("pTimbrado"));
    QString sql =
        QStringLiteral(
            "SELECT ne.idconcepto AS idconcepto, ne.importe AS importe FROM vista_nominas_empleados ne "
            "JOIN vista_periodos_trabajo pt ON pt.idperiodotrabajo = ne.idperiodotrabajo "
            "JOIN vista_nominas_autorizadas na ON na.idperiodotrabajo = ne.idperiodotrabajo AND na.idempresa = "
            "ne.idempresa "
            "JOIN vista_empleados_datos_completos vedc ON vedc.idempleado = ne.idempleado "
            "WHERE pt.ejercicio = :a AND pt.mes = :m AND ne.idempresa = :e AND pt.nomperiodo %1LIKE '%Asimilados%'")
            .arg(asalariados ? QStringLiteral("NOT ") : QString());
    if (timbrado)
        sql += QStringLiteral(
            " AND EXISTS (SELECT 1 FROM t_sattimbrado ts WHERE ts.i_idempleado = ne.idempleado "
            "AND ts.i_idperiodotrabajo = ne.idperiodotrabajo)");
    if (asalariados) {
        sql += QStringLiteral(
            " UNION ALL SELECT f.conceptoid AS idconcepto, f.importe AS importe FROM vista_finiquitos_detalles f "
            "WHERE f.idempresa = :e AND f.esdefinitivo = 1 AND year(f.fechapagocheque) = :a "
            "AND month(f.fechapagocheque) = :m");
        if (timbrado) sql += QStringLiteral(" AND f.finiquitoid IN (SELECT tf.finiquitoid FROM timbradofiniquito tf)");
    }
    db::Query q(ctx.conn, QStringLiteral("SELECT c.idconcepto, c.nomconcepto, SUM(x.importe) AS importe FROM (") + sql +
                              QStringLiteral(") x JOIN conceptos c ON c.idconcepto = x.idconcepto "
                                             "GROUP BY c.idconcepto, c.nomconcepto ORDER BY c.idconcepto"));
    q.bind(QStringLiteral("a"), ctx.value(QStringLiteral("pEjercicio")));
    q.bind(QStringLiteral("m"), ctx.value(QStringLiteral("pMes")));
    q.bind(QStringLiteral("e"), ctx.value(QStringLiteral("pIDEmpresa")));
    db::MemTable &filas = ctx.rows();
    filas.setColumns({QStringLiteral("idconcepto"), QStringLiteral("nomconcepto"), QStringLiteral("importe")});
    for (q.open(); !q.eof(); q.next())
        filas.appendRow({q.field(QStringLiteral("idconcepto")).value(), q.field(QStringLiteral("nomconcepto")).value(),
                         q.field(QStringLiteral("importe")).asFloat()});
    filas.first();
    return 1;
}

// Run before the INFONAVIT accounts are checked.
// @choice The wage system makes the employees' account links itself; this
// writes nothing and answers how many active employees there are.
int altaCtasEmpleado(db::ProcContext &ctx) {
    return int(cuenta(
        ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM \"nom empleados\" WHERE estadoregistro = 'Activo'"), {}));
}

// The entry of one nómina document and wage kind: its ledger lines and the
// sundry-creditor documents its generation opened, with their register
// rows.  1, or -252 (no such nómina document), -253 (a cheque already paid one
// of those creditor documents: nothing is removed).
int eliminarNominaConta(db::ProcContext &ctx) {
    const QVariant nomina = ctx.value(QStringLiteral("pIDNomina"));
    if (cuenta(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM nominas WHERE idnomina = :n"), {{"n", nomina}}) == 0)
        return -252;
    if (cuenta(ctx.conn,
               QStringLiteral("SELECT COUNT(*) AS n FROM \"acreedores diversos registro\" r "
                              "JOIN \"acreedores diversos\" a ON a.idacreedordiverso = r.idacreedordiverso "
                              "WHERE a.documento = 'Nom' AND a.iddocumento = :n AND r.idcheque > 0"),
               {{"n", nomina}}) > 0)
        return -253;
    const bool ok = ctx.attempt([&] {
        cambiaContabilidad(ctx.conn,
                           QStringLiteral("DELETE FROM contabilidad WHERE documento = 'Nom' AND iddocumento = :n "
                                          "AND iddocumentoref = 0 AND documentoref = '' AND tipopoliza = :t"),
                           {{"n", nomina}, {"t", ctx.text(QStringLiteral("pTipoPoliza"))}});
        ejecuta(ctx.conn,
                QStringLiteral("DELETE FROM \"acreedores diversos registro\" WHERE idacreedordiverso IN "
                               "(SELECT idacreedordiverso FROM \"acreedores diversos\" WHERE documento = 'Nom' "
                               "AND iddocumento = :n)"),
                {{"n", nomina}});
        ejecuta(ctx.conn,
                QStringLiteral("DELETE FROM \"acreedores diversos\" WHERE documento = 'Nom' AND iddocumento = :n"),
                {{"n", nomina}});
    });
    return ok ? 1 : -252;
}

}  // namespace

void registraNominasPoliza() {
    auto &r = db::ProcedureRegistry::instance();
    r.add(QStringLiteral("stpGenerarAcumuladoNomyFin;1"),
          {{"pIDEmpresa", K::Int64},
           {"pEjercicio", K::Int64},
           {"pMes", K::Int64},
           {"pTimbrado", K::Boolean},
           {"pTipoPolizaNom", K::Text}},
          generarAcumuladoNomyFin);
    r.add(QStringLiteral("stpAltaCtasEmpleado;1"), {}, altaCtasEmpleado);
    r.add(QStringLiteral("stpEliminarNominaConta;1"), {{"pIDNomina", K::Int64}, {"pTipoPoliza", K::Text}},
          eliminarNominaConta);
}

}  // namespace qv::procedures
