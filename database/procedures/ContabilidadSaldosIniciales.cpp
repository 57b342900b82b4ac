// Opening balances: the record of a year and month, its account lines and
// their ledger lines ("Saldo Inicial"), removal with everything posted.
#include "database/procedures/ContabilidadComun.h"
#include "database/procedures/ContabilidadCuadre.h"

#include "platform/db/Numbering.h"

namespace qv::procedures {
namespace {

using K = db::ParamKind;
using conta::ejecuta;
using conta::inserta;
using conta::valor;

// Stores opening balances as linked rows: a header for a company, branch, year and month, detail
// rows pointing to it, and ledger rows that carry the detail id in iddocumento and the header id
// in iddocumentoref. The header is registered first, because the detail procedure needs its id and
// takes company, year and month from it. Removal follows the same links backwards, from ledger to
// header. Negative results name the refused step, positive ones are the new id, or 1 for a
// removal. This text is repeated as a literal in the SQL that finds ledger rows, so both must
// change together.
const QString SaldoInicial = QStringLiteral("Saldo Inicial");

// Checks run in a fixed order and the first failure decides the code: -2 company, -3 branch, -4
// year, -5 month. Month 13 with the rest valid gives -5.
int periodo(db::ProcContext &ctx, bool conSucursal) {
    if (ctx.int64(QStringLiteral("pIDEmpresa")) <= 0) return -2;
    // Removal passes false here, as it declares no branch parameter, so that name is never asked
    // for in its call.
    if (conSucursal && ctx.int64(QStringLiteral("pIDSucursal")) <= 0) return -3;
    if (ctx.integer(QStringLiteral("pEjercicio")) <= 0) return -4;
    const int mes = ctx.integer(QStringLiteral("pMes"));
    if (mes < 1 || mes > 12) return -5;
    return 1;
}

// Works on the whole company for the month, whatever the branch, and answers 1 even when nothing
// matched.
int eliminarSaldoInicial(db::ProcContext &ctx) {
    if (const int r = periodo(ctx, false); r < 0) return r;
    const std::initializer_list<std::pair<const char *, QVariant>> clave = {
        {"e", ctx.value(QStringLiteral("pIDEmpresa"))},
        {"y", ctx.value(QStringLiteral("pEjercicio"))},
        {"m", ctx.value(QStringLiteral("pMes"))}};
    // Both deletes below find their rows through this subquery on the header table, so the headers
    // have to go last.
    const QString registros = QStringLiteral("SELECT idsaldoinicial FROM \"saldos iniciales\" "
                                             "WHERE idempresa = :e AND ejercicio = :y AND mes = :m");
    // Ledger rows are removed through cambiaContabilidad, not through the plain ejecuta used for
    // the other two tables.
    cambiaContabilidad(
        ctx.conn,
        QStringLiteral("DELETE FROM contabilidad WHERE documento = 'Saldo Inicial' AND iddocumentoref IN (%1)")
            .arg(registros),
        clave);
    ejecuta(ctx.conn,
            QStringLiteral("DELETE FROM \"saldos iniciales detalles\" WHERE idsaldoinicial IN (%1)").arg(registros),
            clave);
    ejecuta(ctx.conn,
            QStringLiteral("DELETE FROM \"saldos iniciales\" WHERE idempresa = :e AND ejercicio = :y AND mes = :m"),
            clave);
    return 1;
}

int altaSaldoInicial(db::ProcContext &ctx) {
    if (const int r = periodo(ctx, true); r < 0) return r;
    const qint64 id = inserta(ctx, QStringLiteral("saldos iniciales"), QStringLiteral("idsaldoinicial"),
                              {{"idempresa", "pIDEmpresa"},
                               {"idsucursal", "pIDSucursal"},
                               {"ejercicio", "pEjercicio"},
                               {"mes", "pMes"},
                               {"usuario", "pUsuario"}});
    // -6 continues the codes of periodo, so a failed insert can be told from a refused period.
    return id > 0 ? int(id) : -6;
}

// One account's opening balance; posted, its cargo and abono go to the
// ledger under the record's one movement number.
int altaSaldoInicialDet(db::ProcContext &ctx) {
    const QVariant idSaldo = ctx.value(QStringLiteral("pIDSaldoInicial"));
    // Company, year and month come from the header, which keeps the ledger lines in the same
    // period as the record they belong to.
    db::Query q(ctx.conn, QStringLiteral("SELECT idempresa, ejercicio, mes FROM \"saldos iniciales\" "
                                         "WHERE idsaldoinicial = :s"));
    q.bind(QStringLiteral("s"), idSaldo);
    q.open();
    if (q.eof() || ctx.int64(QStringLiteral("pIDSaldoInicial")) <= 0) return -2;
    const QVariant empresa = q.field(QStringLiteral("idempresa")).value();
    const QVariant ejercicio = q.field(QStringLiteral("ejercicio")).value();
    const QVariant mes = q.field(QStringLiteral("mes")).value();
    q.close();
    if (ctx.int64(QStringLiteral("pIDCuentaContable")) <= 0) return -3;
    // The detail row is written before any posting because the ledger lines need its id for
    // iddocumento.
    const qint64 id = inserta(ctx, QStringLiteral("saldos iniciales detalles"), QStringLiteral("idsaldoinicialdet"),
                              {{"idsaldoinicial", "pIDSaldoInicial"},
                               {"idcuentacontable", "pIDCuentaContable"},
                               {"cargo", "pCargo"},
                               {"abono", "pAbono"},
                               {"cargobal", "pCargoBal"},
                               {"abonobal", "pAbonoBal"},
                               {"fecha", "pFecha"},
                               {"regcontabilidad", "pRegContabilidad"},
                               {"usuario", "pUsuario"}});
    if (id <= 0) return -4;
    // Without posting the work ends here: the detail exists and the ledger is untouched.
    if (!ctx.boolean(QStringLiteral("pRegContabilidad"))) return int(id);

    // The first posted account of a record finds no ledger line and takes a new number, say 57;
    // the next account finds 57 and joins the same movement.
    qint64 mov = valor(ctx.conn,
                       QStringLiteral("SELECT MIN(nummovimiento) AS n FROM contabilidad "
                                      "WHERE documento = 'Saldo Inicial' AND iddocumentoref = :s"),
                       {{"s", idSaldo}}, 0)
                     .toLongLong();
    if (mov <= 0) mov = ctx.nextNumber(QStringLiteral("contabilidad"), QStringLiteral("nummovimiento"));
    anotaMovimiento(ctx.conn, empresa.toLongLong(), mov);
    const std::pair<const char *, const char *> lados[] = {{"Cargo", "pCargo"}, {"Abono", "pAbono"}};
    for (const auto &[tipo, param] : lados) {
        // A side that is zero or negative gets no line. Cargo 500 with abono 0 writes one Cargo
        // line of 500; two positive amounts write two lines.
        if (ctx.currency(QString::fromLatin1(param)).raw() <= 0) continue;
        // A plain literal in the second place names a procedure parameter, while a QVariant
        // carries the value itself; param therefore picks pCargo or pAbono as the amount.
        const qint64 linea = inserta(ctx, QStringLiteral("contabilidad"), QStringLiteral("idcontabilidad"),
                                     {{"idempresa", empresa},
                                      {"nummovimiento", QVariant(mov)},
                                      {"tipomovimiento", QVariant(QString::fromLatin1(tipo))},
                                      {"idcuentacontable", "pIDCuentaContable"},
                                      {"importe", param},
                                      {"iddocumento", QVariant(id)},
                                      {"documento", QVariant(SaldoInicial)},
                                      {"iddocumentoref", idSaldo},
                                      {"documentoref", QVariant(SaldoInicial)},
                                      {"tipopoliza", QVariant(SaldoInicial)},
                                      {"fecha", "pFecha"},
                                      {"ejercicio", ejercicio},
                                      {"mes", mes},
                                      {"descripcion", QVariant(SaldoInicial)},
                                      {"usuario", "pUsuario"}});
        if (linea <= 0) return -4;
    }
    return int(id);
}

}  // namespace

// The bodies look parameters up by these names, so a renamed parameter must be changed in both
// places.
void registraContabilidadSaldosIniciales() {
    auto &r = db::ProcedureRegistry::instance();
    r.add(QStringLiteral("stpEliminarSaldoInicial;1"),
          {{"pIDEmpresa", K::Integer}, {"pEjercicio", K::Integer}, {"pMes", K::Integer}}, eliminarSaldoInicial);
    r.add(QStringLiteral("stpAltaSaldoInicial;1"),
          {{"pIDEmpresa", K::Integer}, {"pIDSucursal", K::Integer}, {"pEjercicio", K::Integer}, {"pMes", K::Integer},
           {"pUsuario", K::Text}},
          altaSaldoInicial);
    r.add(QStringLiteral("stpAltaSaldoInicialDet;1"),
          {{"pIDSaldoInicial", K::Integer}, {"pIDCuentaContable", K::Integer}, {"pCargo", K::Currency},
           {"pAbono", K::Currency}, {"pCargoBal", K::Currency}, {"pAbonoBal", K::Currency}, {"pFecha", K::DateTime},
           {"pRegContabilidad", K::Boolean}, {"pUsuario", K::Text}},
          altaSaldoInicialDet);
}

}  // namespace qv::procedures
