// Nómina documents: each authorised wage period becomes a payable document
// with its payment register.  The amount paid so far is the sum of the
// payment ("Abono") rows, so the document's balance is its total less that
// sum, as the payable-nómina view reads it.
#include "database/procedures/DocumentosComun.h"

namespace qv::procedures {
namespace documentos {
namespace {

using K = db::ParamKind;
using conta::inserta;
using conta::valor;

// Registers one nómina as a payable document and returns its new idnomina, or a negative code:
// -249 when the period is already registered, -250 when the amount paid is out of range, -251 when
// the first payment row is not written. A nómina sent with nothing paid gets no register row here;
// its first one then comes from altaNominaRegistro.
int altaNominas(db::ProcContext &ctx) {
    // These seven columns decide whether two nóminas are the same one: company, branch, year,
    // month, type, period number and work period. The same period number under another type or
    // branch is therefore a separate document.
    if (cuenta(ctx.conn,
               QStringLiteral("SELECT COUNT(*) AS n FROM nominas WHERE idempresa = :e AND idsucursal = :s AND ejercicio = :a "
                              "AND mes = :m AND tiponomina = :t AND numperiodo = :p AND idperiodotrabajo = :w"),
               {{"e", ctx.value(QStringLiteral("pIDEmpresa"))},
                {"s", ctx.value(QStringLiteral("pIDSucursal"))},
                {"a", ctx.value(QStringLiteral("pEjercicio"))},
                {"m", ctx.value(QStringLiteral("pMes"))},
                {"t", ctx.value(QStringLiteral("pTipoNomina"))},
                {"p", ctx.value(QStringLiteral("pNumPeriodo"))},
                {"w", ctx.value(QStringLiteral("pIDPeriodoTrabajo"))}}) > 0)
        return -249;
    // In these lists a bare text names the parameter whose value goes into the column, while a
    // QVariant, as in the payment row below, is the value itself. pCantidadPagada is not among
    // them: nominas gets the total, and what has been paid goes into the register rows.
    const qint64 id = inserta(ctx, QStringLiteral("nominas"), QStringLiteral("idnomina"),
                              {{"idempresa", "pIDEmpresa"},
                               {"idsucursal", "pIDSucursal"},
                               {"ejercicio", "pEjercicio"},
                               {"mes", "pMes"},
                               {"tiponomina", "pTipoNomina"},
                               {"numperiodo", "pNumPeriodo"},
                               {"nomperiodo", "pNomPeriodo"},
                               {"totalpagar", "pTotalPagar"},
                               {"fechapago", "pFechaPago"},
                               {"idperiodotrabajo", "pIDPeriodoTrabajo"},
                               {"idperiodo", "pIDPeriodo"},
                               {"usuario", "pUsuario"}});
    if (id <= 0) return -249;  // the period's key: registered meanwhile by another import
    // What was already paid, if anything, is the document's first payment row.
    const Currency total = ctx.currency(QStringLiteral("pTotalPagar"));
    const Currency pagado = ctx.currency(QStringLiteral("pCantidadPagada"));
    // Paying nothing and paying the whole total are both accepted, so the balance computed next
    // cannot be negative.
    if (pagado.raw() < 0 || pagado > total) return -250;
    const Currency saldo = total - pagado;
    // With a total of 1,500 and 500 paid, the row holds saldoanterior 1,500, cantidadpagada 500,
    // and 1,000 in both saldoapagar and saldonuevo, with the state "Pendiente de pago"; with 1,500
    // paid the balance is zero and the state is "Pagado". The type has to stay "Abono":
    // altaNominaRegistro adds up only those rows, and under another type this payment would still
    // count as owed.
    if (pagado.raw() > 0 &&
        inserta(ctx, QStringLiteral("nominas registro"), QStringLiteral("idnominaregistro"),
                {{"idnomina", QVariant(id)},
                 {"fecharegistro", "pFechaPago"},
                 {"estadoregistro", QVariant(saldo.isZero() ? QStringLiteral("Pagado") : QStringLiteral("Pendiente de pago"))},
                 {"tiporegistro", QVariant(QStringLiteral("Abono"))},
                 {"cantidadpagada", QVariant::fromValue(pagado.raw())},
                 {"saldoapagar", QVariant::fromValue(saldo.raw())},
                 {"saldoanterior", QVariant::fromValue(total.raw())},
                 {"saldonuevo", QVariant::fromValue(saldo.raw())},
                 {"usuario", "pUsuario"}}) <= 0)
        return -251;
    return int(id);
}

// A payment; refused when the document is not there or the amount is more
// than what is still owed.
int altaNominaRegistro(db::ProcContext &ctx) {
    const QVariant nomina = ctx.value(QStringLiteral("pIDNomina"));
    const QVariant total = valor(ctx.conn, QStringLiteral("SELECT totalpagar FROM nominas WHERE idnomina = :n"), {{"n", nomina}});
    if (!total.isValid()) return -250;
    // The amount already paid is added up from the rows on each call, not taken from a stored
    // balance. COALESCE turns the null sum of a nómina without payments into 0, and upper() counts
    // the type however its capitals were written.
    const qint64 pagado = cuenta(ctx.conn,
                                 QStringLiteral("SELECT COALESCE(SUM(cantidadpagada), 0) AS p FROM \"nominas registro\" "
                                                "WHERE idnomina = :n AND upper(tiporegistro) = 'ABONO'"),
                                 {{"n", nomina}});
    const Currency cantidad = ctx.currency(QStringLiteral("pCantidadPagada"));
    // Both sides are raw currency integers, so the comparison is exact. With a total of 1,500 and
    // 500 already paid, 1,000 is accepted and settles the document, while 1,000.01 is refused;
    // zero and negative amounts are refused as well.
    if (cantidad.raw() <= 0 || cantidad.raw() > total.toLongLong() - pagado) return -251;
    // The state, the type and the balances are stored as the caller sends them; only the amount
    // has been checked. A row of a type other than "Abono" does not lower what the next call finds
    // owed.
    const qint64 id = inserta(ctx, QStringLiteral("nominas registro"), QStringLiteral("idnominaregistro"),
                              {{"idnomina", "pIDNomina"},
                               {"fecharegistro", "pFechaRegistro"},
                               {"estadoregistro", "pEstadoRegistro"},
                               {"tiporegistro", "pTipoRegistro"},
                               {"formapago", "pFormaPago"},
                               {"cantidadpagada", "pCantidadPagada"},
                               {"saldoapagar", "pSaldoaPagar"},
                               {"saldoanterior", "pSaldoAnterior"},
                               {"saldonuevo", "pSaldoNuevo"},
                               {"idcheque", "pIDCheque"},
                               {"idfichadeposito", "pIDFichaDeposito"},
                               {"idtarjetacredito", "pIDTarjetaCredito"},
                               {"usuario", "pUsuario"}});
    return id > 0 ? int(id) : -251;
}

}  // namespace

void registraDocumentosNominas() {
    auto &r = db::ProcedureRegistry::instance();
    // The names declared here are the ones the procedures ask ctx for, so renaming a parameter
    // means changing both places.
    r.add(QStringLiteral("stpAltaNominas;1"),
          {{"pIDEmpresa", K::Integer}, {"pIDSucursal", K::Integer}, {"pEjercicio", K::Integer}, {"pMes", K::Integer},
           {"pTipoNomina", K::Text}, {"pNumPeriodo", K::Integer}, {"pNomPeriodo", K::Text}, {"pTotalPagar", K::Currency},
           {"pFechaPago", K::DateTime}, {"pIDPeriodoTrabajo", K::Integer}, {"pIDPeriodo", K::Integer},
           {"pCantidadPagada", K::Currency}, {"pUsuario", K::Text}},
          altaNominas);
    r.add(QStringLiteral("stpAltaNominaRegistro;1"),
          {{"pIDNomina", K::Integer}, {"pFechaRegistro", K::DateTime}, {"pEstadoRegistro", K::Text},
           {"pTipoRegistro", K::Text}, {"pFormaPago", K::Text}, {"pCantidadPagada", K::Currency},
           {"pSaldoaPagar", K::Currency}, {"pSaldoAnterior", K::Currency}, {"pSaldoNuevo", K::Currency},
           {"pIDCheque", K::Integer}, {"pIDFichaDeposito", K::Integer}, {"pIDTarjetaCredito", K::Integer},
           {"pUsuario", K::Text}},
          altaNominaRegistro);
}

}  // namespace documentos
}  // namespace qv::procedures
