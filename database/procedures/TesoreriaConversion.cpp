// The conversion of a collection report into the bank's real vouchers: the
// report's vouchers charged the bank account with what was collected; the
// bank received it as the vouchers stated in "fichas cambios".  The body
// turns the report's charge round and charges the bank with each stated
// voucher, so the bank account shows the bank's vouchers; what the report
// collected beyond them is owed by sundry debtors, what the bank received
// beyond the report is owed to sundry creditors.  One movement, balanced, in
// the procedure's own transaction.
#include "database/procedures/ContabilidadCuadre.h"
#include "database/procedures/FacturasComun.h"
#include "database/procedures/TesoreriaComun.h"

namespace qv::procedures::tesoreria {
namespace {

using K = db::ParamKind;

// The refusals of the conversion.
enum CodigoConversion {
    SinDeposito = -1,
    SinLineas = -2,
    DepositoEnCeros = -3,
    SinCuentaDeudores = -4,
    SinCuentaAcreedores = -5,
    MovimientoRechazado = -6,
};

// The earlier conversion's lines of the deposit are replaced: converting
// again after the lines were corrected restates the report once, not twice.
const QString documentoConversion = QStringLiteral("Conv. Dep.");

int altaConvDep(db::ProcContext &ctx) {
    const qint64 idDeposito = ctx.int64(QStringLiteral("pIDDeposito"));
    db::Query d(ctx.conn, QStringLiteral("SELECT idempresa, idbancocuenta, numdeposito, ejercicio, mes FROM depositos "
                                         "WHERE iddeposito = :d"));
    d.bind(QStringLiteral("d"), idDeposito);
    d.open();
    if (d.eof()) return SinDeposito;
    const QVariant idEmpresa = d.field(QStringLiteral("idempresa")).value();
    const qint64 banco = d.field(QStringLiteral("idbancocuenta")).asInt64();
    const qint64 numDeposito = d.field(QStringLiteral("numdeposito")).asInt64();
    const int ejercicio = d.field(QStringLiteral("ejercicio")).asInteger(),
              mes = d.field(QStringLiteral("mes")).asInteger();
    d.close();

    struct Linea {
        qint64 id = 0;
        int numFicha = 0;
        QDateTime fecha;
        Currency importe;
    };
    std::vector<Linea> lineas;
    Currency declarado;
    {
        db::Query q(ctx.conn, QStringLiteral("SELECT idfichacambio, numficha, fecha, importe FROM \"fichas cambios\" "
                                             "WHERE iddeposito = :d AND importe > 0 ORDER BY numficha, idfichacambio"));
        q.bind(QStringLiteral("d"), idDeposito);
        for (q.open(); !q.eof(); q.next()) {
            Linea l{q.field(QStringLiteral("idfichacambio")).asInt64(), q.field(QStringLiteral("numficha")).asInteger(),
                    q.field(QStringLiteral("fecha")).asDateTime(), q.field(QStringLiteral("importe")).asCurrency()};
            declarado += l.importe;
            lineas.push_back(l);
        }
    }
    if (lineas.empty()) return SinLineas;
    const Currency total = Currency::fromRaw(
        conta::cuenta(ctx.conn,
                      QStringLiteral("SELECT COALESCE(SUM(totalficha), 0) FROM \"fichas deposito\" WHERE iddeposito = "
                                     ":d AND eliminado = 0"),
                      {{"d", idDeposito}}));
    if (total <= Currency()) return DepositoEnCeros;
    const Currency diferencia = total - declarado;
    const qint64 deudores = ctx.int64(QStringLiteral("pIDSubCtaDeudorDiv"));
    const qint64 acreedores = ctx.int64(QStringLiteral("pIDSubCtaAcreedorDiv"));
    if (diferencia > Currency() && deudores <= 0) return SinCuentaDeudores;
    if (diferencia < Currency() && acreedores <= 0) return SinCuentaAcreedores;

    cambiaContabilidad(ctx.conn,
                       QStringLiteral("DELETE FROM contabilidad WHERE iddocumento = :d AND documento = 'RC' AND "
                                      "documentoref = :c"),
                       {{"d", idDeposito}, {"c", documentoConversion}});
    facturas::LineaConta base;
    base.idEmpresa = idEmpresa;
    base.numMovimiento = ctx.nextNumber(QStringLiteral("contabilidad"), QStringLiteral("nummovimiento"));
    base.idDocumento = idDeposito;
    base.documento = QStringLiteral("RC");
    base.idDocumentoRef = idDeposito;
    base.documentoRef = documentoConversion;
    base.tipoPoliza = QStringLiteral("RC");
    base.numPoliza = numDeposito;
    base.usuario = ctx.value(QStringLiteral("pUsuario"));
    const QDate finMes = QDate(ejercicio, mes, 1).addMonths(1).addDays(-1);
    const auto postea = [&](const char *tipo, qint64 cuenta, Currency importe, const QDateTime &fecha,
                            const QString &descripcion) {
        facturas::LineaConta l = base;
        l.tipoMovimiento = QString::fromLatin1(tipo);
        l.idCuentaContable = cuenta;
        l.importe = importe;
        l.fecha = fecha;
        l.descripcion = descripcion;
        return facturas::postea(ctx, l) > 0;
    };
    const QString rep = QStringLiteral("Rep. Cob. ") + QString::number(numDeposito);
    // The report's charge turned round, at the end of its month.
    if (!postea("Abono", banco, total, finMes.startOfDay(), QStringLiteral("Conversión ") + rep))
        return MovimientoRechazado;
    for (const Linea &l : lineas)
        if (!postea("Cargo", banco, l.importe, l.fecha, QStringLiteral("Ficha No. ") + QString::number(l.numFicha)))
            return MovimientoRechazado;
    // A difference of 0 posts nothing: the posting refuses an amount of 0.
    if (diferencia > Currency() &&
        !postea("Cargo", deudores, diferencia, finMes.startOfDay(), QStringLiteral("Diferencia de más ") + rep))
        return MovimientoRechazado;
    if (diferencia < Currency() &&
        !postea("Abono", acreedores, diferencia.abs(), finMes.startOfDay(), QStringLiteral("Diferencia ") + rep))
        return MovimientoRechazado;
    return int(base.numMovimiento);
}

}  // namespace

void registraTesoreriaConversion() {
    db::ProcedureRegistry::instance().add(QStringLiteral("stpAltaConvDep;1"),
                                          {{"pIDDeposito", K::Int64},
                                           {"pIDSubCtaDeudorDiv", K::Int64},
                                           {"pIDSubCtaAcreedorDiv", K::Int64},
                                           {"pUsuario", K::Text}},
                                          altaConvDep);
}

}  // namespace qv::procedures::tesoreria
