// Journal entries: headers, documents, lines, payments, deletion; month
// closing and year balances.
#include "database/procedures/ContabilidadComun.h"
#include "database/procedures/ContabilidadCuadre.h"
#include "database/procedures/FacturasComun.h"
#include "platform/db/Numbering.h"

namespace qv::procedures {
namespace {

using K = db::ParamKind;
using conta::inserta;
using conta::valor;
using conta::ejecuta;

// Counts the active payments of the entry that carry a cheque; payments with idcheque 0 or another
// state don't count. reescribePoliza and eliminarPoliza both refuse with -247 when the result is
// above 0, so this query decides which entries are still open to change.
qint64 chequesRelacionados(db::ProcContext &ctx, qint64 idPoliza) {
    return valor(ctx.conn,
                 QStringLiteral("SELECT COUNT(*) AS n FROM \"polizas registro\" WHERE idpoliza = :p AND idcheque > 0 "
                                "AND estadoregistro = 'Activo'"),
                 {{"p", idPoliza}}, 0)
        .toLongLong();
}

// An entry's number is unique within its company, branch, type, year and
// month (the table's unique key).
db::Numbering::Scope alcancePoliza(db::ProcContext &ctx) {
    // These five columns are the same ones polizaConNumero filters by. The two must stay in step:
    // a number judged free over one set of columns and looked up over another would make
    // altaPoliza report the wrong entry, or none.
    return {{QStringLiteral("idempresa"), ctx.value(QStringLiteral("pIDEmpresa"))},
            {QStringLiteral("idsucursal"), ctx.value(QStringLiteral("pIDSucursal"))},
            {QStringLiteral("idtipopoliza"), ctx.value(QStringLiteral("pIDTipoPoliza"))},
            {QStringLiteral("ejercicio"), ctx.value(QStringLiteral("pEjercicio"))},
            {QStringLiteral("mes"), ctx.value(QStringLiteral("pMes"))}};
}

// The number asked for (`pNumPoliza`) when no entry of its scope holds it,
// else the next one; taken under the numbering helper's lock.
qint64 numeroPoliza(db::ProcContext &ctx) {
    // Reads the five scope parameters as well as `pNumPoliza`, so a procedure that reaches this
    // needs all six in its parameter list, as stpAltaPoliza and stpSiguienteNumPoliza have.
    return db::Numbering::proposed(ctx.conn, QStringLiteral("polizas"), QStringLiteral("numpoliza"), alcancePoliza(ctx),
                                   ctx.int64(QStringLiteral("pNumPoliza")));
}

// Looks an entry up by its whole scope plus the number, so at most one row can match. Gives 0 when
// no entry holds the number, which is why callers test for a result above 0.
qint64 polizaConNumero(db::ProcContext &ctx, qint64 numero) {
    return valor(ctx.conn,
                 QStringLiteral("SELECT idpoliza FROM polizas WHERE idempresa = :e AND idsucursal = :s "
                                "AND idtipopoliza = :t AND ejercicio = :y AND mes = :m AND numpoliza = :n"),
                 {{"e", ctx.value(QStringLiteral("pIDEmpresa"))},
                  {"s", ctx.value(QStringLiteral("pIDSucursal"))},
                  {"t", ctx.value(QStringLiteral("pIDTipoPoliza"))},
                  {"y", ctx.value(QStringLiteral("pEjercicio"))},
                  {"m", ctx.value(QStringLiteral("pMes"))},
                  {"n", numero}},
                 0)
        .toLongLong();
}

// The header of an entry the caller adds to, written again with the values
// given, unless cheques pay it.
int reescribePoliza(db::ProcContext &ctx, qint64 existente) {
    // Asked before anything is written, so a refused entry keeps its header exactly as it was.
    if (chequesRelacionados(ctx, existente) > 0) return -247;
    // The scope columns, the number and the loan are not in the SET list, so an entry can't move
    // to another month or type through here. What remains to pay is worked out again from the new
    // total and the payments already stored: with 300 paid, a total going from 1000 to 1200 leaves
    // 900 to pay.
    const bool ok = ctx.attempt([&] {
        db::Query q(ctx.conn, QStringLiteral("UPDATE polizas SET descripcion = :d, subtotal = :st, iva = :iva, "
                                             "total = :t, saldoapagar = :t - cantidadpagada, fecha = :f, "
                                             "idrfc = :r, formapago = :fp, usuario = :u WHERE idpoliza = :p"));
        // `:t` appears twice in the statement, as the total and inside the balance, and this one
        // set of bindings serves both places.
        q.bind(QStringLiteral("d"), ctx.value(QStringLiteral("pDescripcion")))
            .bind(QStringLiteral("st"), ctx.value(QStringLiteral("pSubtotal")))
            .bind(QStringLiteral("iva"), ctx.value(QStringLiteral("pIVA")))
            .bind(QStringLiteral("t"), ctx.value(QStringLiteral("pTotal")))
            .bind(QStringLiteral("f"), ctx.value(QStringLiteral("pFecha")))
            .bind(QStringLiteral("r"), ctx.value(QStringLiteral("pIDRFC")))
            .bind(QStringLiteral("fp"), ctx.value(QStringLiteral("pFormaPago")))
            .bind(QStringLiteral("u"), ctx.value(QStringLiteral("pUsuario")))
            .bind(QStringLiteral("p"), existente);
        q.exec();
    });
    // Gives back the id of the stored entry, so a caller that adds lines goes on the same way
    // whether the header was new or rewritten.
    return ok ? int(existente) : -248;
}

// A header.  A new entry takes the number given; one already held refuses
// (-246) and leaves that entry as it was, and a number of 0 or less takes the
// next one of its scope.  `pAgregar` marks the callers that add to the
// month's entry of that number (the month's returns entry, the supplier
// invoices, the liquidations): they receive the stored entry, its header
// written again, or a new one when there is none.
int altaPoliza(db::ProcContext &ctx, bool conPrestamo) {
    // Three cases follow from `pAgregar` and the number. Adding needs a number and looks for its
    // entry first; a new entry with a number tries exactly that one; a new entry without one gets
    // the next free number. `propuesto` is true just for the second case and later decides how a
    // clash is reported.
    const bool agregar = ctx.boolean(QStringLiteral("pAgregar"));
    qint64 numero = ctx.int64(QStringLiteral("pNumPoliza"));
    // A number the caller gives for a new entry is the unique key's to
    // check: an entry of the scope holding it leaves the row out.
    bool propuesto = !agregar;
    // Adding with a number of 0 or less is refused, because there would be no way to tell which
    // entry is meant. When an entry is found, the insert below is skipped altogether.
    if (agregar) {
        if (numero <= 0) return -246;
        const qint64 existente = polizaConNumero(ctx, numero);
        if (existente > 0) return reescribePoliza(ctx, existente);
    } else if (numero <= 0) {
        // The number now comes from the numbering helper and not from the caller, so a clash on it
        // is not the caller's mistake. Clearing `propuesto` sends the row through the other insert
        // below.
        numero = numeroPoliza(ctx);
        propuesto = false;
    }
    // In each pair a text on the right names a parameter, while a QVariant is the value itself.
    // The number goes in as a value because it may differ from `pNumPoliza`. The balance to pay
    // starts equal to the total, since a new entry has no payments yet; without a loan idprestamo
    // is stored as 0, not null.
    const conta::Fila fila = conta::filaDe(
        ctx, {{"idempresa", "pIDEmpresa"},
              {"idsucursal", "pIDSucursal"},
              {"numpoliza", QVariant(numero)},
              {"ejercicio", "pEjercicio"},
              {"mes", "pMes"},
              {"idtipopoliza", "pIDTipoPoliza"},
              {"descripcion", "pDescripcion"},
              {"subtotal", "pSubtotal"},
              {"iva", "pIVA"},
              {"total", "pTotal"},
              {"saldoapagar", "pTotal"},
              {"fecha", "pFecha"},
              {"idrfc", "pIDRFC"},
              {"formapago", "pFormaPago"},
              conPrestamo ? conta::Valor("idprestamo", "pIDPrestamo") : conta::Valor("idprestamo", QVariant(0)),
              {"usuario", "pUsuario"}});
    // Both inserts give the new id when the row went in, 0 when it was left out and a negative
    // value when it was refused for another reason. For example, `pNumPoliza` 12 without
    // `pAgregar`, where 12 is already held, gives 0 from insertaSiFalta and ends as -246;
    // `pNumPoliza` 0 takes the next number and goes through insertaYPregunta.
    const qint64 id = propuesto
                          ? conta::insertaSiFalta(ctx, QStringLiteral("polizas"), QStringLiteral("idpoliza"), fila)
                          : conta::insertaYPregunta(ctx, QStringLiteral("polizas"), QStringLiteral("idpoliza"), fila);
    // The order of these tests matters. Past them, only a result of 0 for a number that was not
    // proposed is left, and that is the one case in which the holder of the number is looked up.
    if (id > 0) return int(id);
    // Left out: an entry of the scope holds the number.
    if (propuesto && id == 0) return -246;
    // Refused otherwise (a key of the number leaves the row out instead): the
    // number is not the cause, and nothing more is asked of the refused call.
    if (id < 0) return -231;
    // The table's unique key refused the number: another user saved an entry
    // under it meanwhile.  A caller that adds to it gets that entry.
    const qint64 otro = polizaConNumero(ctx, numero);
    // A caller that adds gets the entry the other user saved, with its header rewritten, and may
    // still receive -247 if a cheque already pays it. A caller that wanted a new entry gets -246
    // and has to ask again.
    if (otro > 0) return agregar ? reescribePoliza(ctx, otro) : -246;
    // The row was left out, yet no entry holds the number, so the failure is reported as a general
    // one.
    return -231;
}

// Stores one line of an entry. `pIDPolizaDoc` ties the line to a document of the entry;
// borraDocumento finds the lines to remove by that id, while eliminarPoliza takes them by the
// entry alone.
int altaPolizaDetalle(db::ProcContext &ctx) {
    // The account and the amounts are checked before any write, with a code for each cause, so a
    // refused line leaves nothing behind.
    if (ctx.int64(QStringLiteral("pIDCuentaContable")) <= 0) return -234;
    // Only a line with both sides at zero is refused: a charge of 0 with a credit of 250 passes,
    // and so does a negative amount, since the test is for zero and not for sign.
    if (ctx.currency(QStringLiteral("pCargo")).isZero() && ctx.currency(QStringLiteral("pAbono")).isZero())
        return -235;
    const conta::Fila fila = conta::filaDe(ctx, {{"idpoliza", "pIDPoliza"},
                                                 {"idcuentacontable", "pIDCuentaContable"},
                                                 {"cargo", "pCargo"},
                                                 {"abono", "pAbono"},
                                                 {"idpolizadoc", "pIDPolizaDoc"},
                                                 {"descripcion", "pDescripcion"},
                                                 {"fecha", "pFecha"},
                                                 {"usuario", "pUsuario"}});
    // Inside the caller's unit the line goes with its next wait.
    const qint64 id =
        conta::escribeFila(ctx, QStringLiteral("polizas detalles"), QStringLiteral("idpolizadet"), fila, -233);
    // Any result that is not a positive id comes out as the one code -233, whatever the write
    // returned.
    return id > 0 ? int(id) : -233;
}

// The counterpart of altaPolizaDetalle for lines that belong to a cheque: the row is keyed by the
// cheque and holds no entry or document id, so the deletions further down don't touch it. The
// checks and their codes are the same, but a failed insert gives -231 here.
int altaChequePoliza(db::ProcContext &ctx) {
    if (ctx.int64(QStringLiteral("pIDCuentaContable")) <= 0) return -234;
    if (ctx.currency(QStringLiteral("pCargo")).isZero() && ctx.currency(QStringLiteral("pAbono")).isZero())
        return -235;
    const qint64 id = inserta(ctx, QStringLiteral("cheques polizas"), QStringLiteral("idchequepoliza"),
                              {{"idcheque", "pIDCheque"},
                               {"idcuentacontable", "pIDCuentaContable"},
                               {"cargo", "pCargo"},
                               {"abono", "pAbono"},
                               {"descripcion", "pDescripcion"},
                               {"fecha", "pFecha"},
                               {"usuario", "pUsuario"}});
    return id > 0 ? int(id) : -231;
}

// Stores a document of an entry exactly as the caller gives it; no total is computed or checked
// here. The id returned is the one that lines and links are then stored with as `pIDPolizaDoc`, so
// the document has to be written before them.
int altaPolizaDocumento(db::ProcContext &ctx) {
    const qint64 id =
        inserta(ctx, QStringLiteral("polizas documentos"), QStringLiteral("idpolizadoc"),
                {{"idpoliza", "pIDPoliza"},          {"tipodocumento", "pTipoDocumento"},
                 {"referencia", "pReferencia"},      {"descripcion", "pDescripcion"},
                 {"subtotal", "pSubtotal"},          {"iva", "pIVA"},
                 {"retiva", "pRetIVA"},              {"retisr", "pRetISR"},
                 {"ieps", "pIEPS"},                  {"total", "pTotal"},
                 {"fluctuacion", "pFluctuacion"},    {"aplicado", "pAplicado"},
                 {"tipomovimiento", "pTipoMovimiento"}, {"porcentajeiva", "pPorcIVA"},
                 {"porcentajeretiva", "pPorcRetIVA"}, {"porcentajeretisr", "pPorcRetISR"},
                 {"porcentajeieps", "pPorcIEPS"},    {"idcuentacontable", "pIDCuentaContable"},
                 {"idcuentaiva", "pIDCuentaIVA"},    {"idrfc", "pIDRFC"},
                 {"uuid", "pUUID"},                  {"filtroflete", "pFiltroFlete"},
                 {"flete", "pFlete"},                {"otros", "pOtros"},
                 {"idcuentaivaflete", "pIDCuentaIVAFlete"}, {"idcuentaotrosflete", "pIDCuentaOtrosFlete"},
                 {"esanticipo", "pEsAnticipo"},      {"esdeudor", "pEsDeudor"},
                 {"escapturalib", "pEsCapturaLib"},  {"idproveedor", "pIDProveedor"},
                 {"idfactura", "pIDFactura"},        {"iddeudordiverso", "pIDDeudorDiv"},
                 {"iddocumento", "pIDDocumento"},    {"usuario", "pUsuario"}});
    return id > 0 ? int(id) : -232;
}

// Links a document to the rows it produced in other registers. borraRegistrosDocumentos finds
// those rows through these links alone, so a register row stored without a link stays behind when
// its document is deleted. Ids of 0 mean there is no such row and are skipped there.
int altaPolizaDocumentoReg(db::ProcContext &ctx) {
    const qint64 id = inserta(ctx, QStringLiteral("polizas documentos registro"), QStringLiteral("idpolizadocreg"),
                              {{"idpolizadoc", "pIDPolizaDoc"},
                               {"idfactura", "pIDFactura"},
                               {"idfacturareg", "pIDFacturaReg"},
                               {"idanticipo", "pIDAnticipo"},
                               {"idanticipodet", "pIDAnticipoDet"},
                               {"idgasto", "pIDGasto"},
                               {"iddeudordivreg", "pIDDeudorDivReg"},
                               {"idpolizadet", "pIDPolizaDet"},
                               {"usuario", "pUsuario"}});
    // The same code altaPolizaDocumento gives for a failed insert, so the number alone doesn't
    // tell which of the two procedures failed.
    return id > 0 ? int(id) : -232;
}

// The registers the documents chosen by `documentos` (a subquery of
// idpolizadoc with :x as its one parameter) wrote through their links: the
// expense and its lines, the sundry debtor's payment, the advance
// application and the invoice payment it made.  Balances are computed from
// these registers, so removing them gives the debtor, the advance and the
// invoice their balance back.
void borraRegistrosDocumentos(db::ProcContext &ctx, const QString &documentos, const QVariant &x) {
    // A template for the subqueries below: both `%2` marks are the link column, and a single arg()
    // call fills them together. With idgasto it reads SELECT idgasto ... WHERE idgasto > 0, so
    // empty links never reach a DELETE. The text in `documentos` must hold no percent marks of its
    // own, or arg() would fill those too.
    const QString enlaces = QStringLiteral("SELECT %2 FROM \"polizas documentos registro\" WHERE %2 > 0 AND idpolizadoc IN (") +
                            documentos + QStringLiteral(")");
    // Remembers the invoices touched, each once however many links name it, so that their balances
    // can be worked out after the deletes. The inner block ends the reading query before the
    // deletes start.
    QList<QVariant> idsFactura;
    {
        // Only the outer SELECT is changed by the replacement, because the other mention of the
        // column follows WHERE.
        db::Query q(ctx.conn, enlaces.arg(QStringLiteral("idfactura")).replace(QStringLiteral("SELECT idfactura"),
                                                                               QStringLiteral("SELECT DISTINCT idfactura")));
        q.bind(QStringLiteral("x"), x);
        for (q.open(); !q.eof(); q.next()) idsFactura << QVariant::fromValue(q.field(QStringLiteral("idfactura")).asInt64());
    }
    // `clave` is the column in the register's own table and `enlace` the one in the links table;
    // they differ for some registers, such as iddeudordiversoregistro and iddeudordivreg. Expense
    // lines come before the expense itself, so that no line is left without its header.
    const struct {
        const char *tabla, *clave, *enlace;
    } borrados[] = {{"gastos detalles", "idgasto", "idgasto"},
                    {"gastos", "idgasto", "idgasto"},
                    {"deudores diversos registro", "iddeudordiversoregistro", "iddeudordivreg"},
                    {"anticipos detalles", "idanticipodetalle", "idanticipodet"},
                    {"facturas registro", "idfacturaregistro", "idfacturareg"}};
    // Every pass reads the links table again, so the link rows must still exist at this point.
    // That is why both callers delete the links only after this function returns.
    for (const auto &b : borrados)
        ejecuta(ctx.conn,
                QStringLiteral("DELETE FROM \"%1\" WHERE %2 IN (").arg(QString::fromLatin1(b.tabla), QString::fromLatin1(b.clave)) +
                    QString(enlaces).arg(QString::fromLatin1(b.enlace)) + QStringLiteral(")"),
                {{"x", x}});
    // Comes after the rows of facturas registro are gone, so that the payments just removed no
    // longer count in the balance.
    for (const QVariant &f : idsFactura) facturas::recalculaSaldoFactura(ctx.conn, f);
}

// Removes one document of an entry: the registers it wrote, its links, its
// lines, its ledger lines.
bool borraDocumento(db::ProcContext &ctx, const QVariant &idPoliza, const QVariant &idDoc) {
    // The order goes from what is found through other rows to the rows themselves: registers are
    // reached through the links, so the links go after them, and the document row goes last
    // because the subquery that selects it reads its table. The whole chain runs in one attempt,
    // so a failure at any step makes the function return false.
    return ctx.attempt([&] {
        borraRegistrosDocumentos(ctx, QStringLiteral("SELECT idpolizadoc FROM \"polizas documentos\" WHERE idpolizadoc = :x"),
                                 idDoc);
        ejecuta(ctx.conn, QStringLiteral("DELETE FROM \"polizas documentos registro\" WHERE idpolizadoc = :d"),
                {{"d", idDoc}});
        ejecuta(ctx.conn, QStringLiteral("DELETE FROM \"polizas detalles\" WHERE idpoliza = :p AND idpolizadoc = :d"),
                {{"p", idPoliza}, {"d", idDoc}});
        cambiaContabilidad(ctx.conn,
                           QStringLiteral("DELETE FROM contabilidad WHERE idpoliza = :p AND idpolizadoc = :d"),
                           {{"p", idPoliza}, {"d", idDoc}});
        ejecuta(ctx.conn, QStringLiteral("DELETE FROM \"polizas documentos\" WHERE idpoliza = :p AND idpolizadoc = :d"),
                {{"p", idPoliza}, {"d", idDoc}});
    });
}

// Success is a plain 1 and not an id, unlike the procedures that store rows.
int eliminarPolizaDoc(db::ProcContext &ctx) {
    return borraDocumento(ctx, ctx.value(QStringLiteral("pIDPoliza")), ctx.value(QStringLiteral("pIDPolizaDoc")))
               ? 1
               : -248;
}

// Deletes a whole entry with everything that hangs from it: documents and
// their links, lines, payments, the social-security breakdown and its
// ledger lines.
int eliminarPoliza(db::ProcContext &ctx) {
    const QVariant id = ctx.value(QStringLiteral("pIDPoliza"));
    // The inner join gives a type only when the entry exists and its type is in the catalogue; if
    // either is missing the result is 0 and the call ends with -246. The type serves for nothing
    // else here.
    const qint64 tipo =
        valor(ctx.conn,
              QStringLiteral("SELECT t.idtipopoliza FROM polizas p JOIN \"tipos polizas\" t "
                             "ON t.idtipopoliza = p.idtipopoliza WHERE p.idpoliza = :p"),
              {{"p", id}}, 0)
            .toLongLong();
    if (tipo <= 0) return -246;
    // Stands before the deletes, so an entry paid by an active cheque is refused whole. Payments
    // made in other ways don't stop the deletion; their rows are removed with the entry.
    if (chequesRelacionados(ctx, id.toLongLong()) > 0) return -247;
    const bool ok = ctx.attempt([&] {
        // The same helper as for a single document, but here `:x` is the entry, so the subquery
        // covers all its documents at once.
        borraRegistrosDocumentos(ctx, QStringLiteral("SELECT idpolizadoc FROM \"polizas documentos\" WHERE idpoliza = :x"),
                                 id);
        // The links hold no entry id in this query and are reached through the documents, so they
        // must go before the loop below empties that table.
        ejecuta(ctx.conn,
                QStringLiteral("DELETE FROM \"polizas documentos registro\" WHERE idpolizadoc IN "
                               "(SELECT idpolizadoc FROM \"polizas documentos\" WHERE idpoliza = :p)"),
                {{"p", id}});
        // All six tables are filtered by the same idpoliza column. The header comes last, after
        // the rows that refer to it; a new table that hangs from an entry belongs before it in
        // this list.
        for (const char *tabla : {"polizas documentos", "polizas detalles", "polizas registro",
                                  "polizas detalles imss infonavit", "contabilidad", "polizas"})
            ejecuta(ctx.conn, QStringLiteral("DELETE FROM \"%1\" WHERE idpoliza = :p").arg(QString::fromLatin1(tabla)),
                    {{"p", id}});
    });
    return ok ? 1 : -248;
}

// Stores the breakdown as given, with no check that the parts add up to totalimss or totalinfo.
// The row hangs from the entry by idpoliza alone, so it goes away with the whole entry and not
// with one of its documents.
int altaPolizaDetalleImssInfo(db::ProcContext &ctx) {
    const qint64 id = inserta(
        ctx, QStringLiteral("polizas detalles imss infonavit"), QStringLiteral("idpolizaimssinfo"),
        {{"idpoliza", "pIDPoliza"},       {"imsspat", "pImssPat"},         {"imsstrab", "pImssTrab"},
         {"actimss", "pActImss"},         {"recimss", "pRecImss"},         {"gastosimss", "pGastosImss"},
         {"multasimss", "pMultasImss"},   {"totalimss", "pTotalImss"},     {"retiro", "pRetiro"},
         {"cesantiapat", "pCesantiaPat"}, {"cesantiatrab", "pCesantiaTrab"}, {"aportacionpat", "pAportacionPat"},
         {"amortizacion", "pAmortizacion"}, {"actinfo", "pActInfo"},       {"recinfo", "pRecInfo"},
         {"gastosinfo", "pGastosInfo"},   {"multasinfo", "pMultasInfo"},   {"totalinfo", "pTotalInfo"},
         {"usuario", "pUsuario"}});
    return id > 0 ? int(id) : -238;
}

// A payment of an entry paid later: refused once nothing remains to pay.
int altaPolizaRegistro(db::ProcContext &ctx) {
    // The balance is read first because it decides whether the payment is taken. The outcomes
    // differ: an entry that doesn't exist gives 0, one with nothing left to pay gives -232, and a
    // stored payment gives its id.
    const QVariant id = ctx.value(QStringLiteral("pIDPoliza"));
    db::Query q(ctx.conn, QStringLiteral("SELECT saldoapagar FROM polizas WHERE idpoliza = :p"));
    q.bind(QStringLiteral("p"), id);
    q.open();
    if (q.eof()) return 0;
    const Currency saldo = q.field(QStringLiteral("saldoapagar")).asCurrency();
    const Currency pago = ctx.currency(QStringLiteral("pCantidadPagada"));
    if (saldo.raw() <= 0) return -232;
    // A payment stored here with a cheque is what chequesRelacionados counts while it is active,
    // and from then on the entry's header can't be rewritten nor the entry deleted.
    const qint64 reg = inserta(ctx, QStringLiteral("polizas registro"), QStringLiteral("idpolizaregistro"),
                               {{"idpoliza", "pIDPoliza"},
                                {"fecharegistro", "pFechaRegistro"},
                                {"tiporegistro", "pTipoRegistro"},
                                {"formapago", "pFormaPago"},
                                {"cantidadpagada", "pCantidadPagada"},
                                {"idcheque", "pIDCheque"},
                                {"idfichadeposito", "pIDFichaDeposito"},
                                {"idtarjetacredito", "pIDTarjetaCredito"},
                                {"usuario", "pUsuario"}});
    // The header is touched only once the payment row exists, so a failed insert doesn't change
    // the balance.
    if (reg <= 0) return 0;
    // Both columns move by the same amount in one statement, so paid plus remaining stays the
    // same. For an entry of 1000, a payment of 300 leaves 300 paid and 700 to pay; another of 700
    // brings the balance to 0, and the next payment is refused.
    ejecuta(ctx.conn,
            QStringLiteral("UPDATE polizas SET cantidadpagada = cantidadpagada + :c, saldoapagar = saldoapagar - :c "
                           "WHERE idpoliza = :p"),
            {{"c", QVariant::fromValue(pago.raw())}, {"p", id}});
    return int(reg);
}

// One row per company, year and month: created by the first closing,
// updated by later ones.  The closing date is the one the window shows.
int altaCierresMes(db::ProcContext &ctx) {
    const int ejercicio = ctx.integer(QStringLiteral("pEjercicio"));
    const int mes = ctx.integer(QStringLiteral("pMes"));
    // The year only has to be positive, while the month must lie between 1 and 12. Both are
    // checked before the lookup, so no row is ever created for a month outside that range.
    if (ejercicio <= 0) return -101;
    if (mes < 1 || mes > 12) return -102;
    const QVariant empresa = ctx.value(QStringLiteral("pIDEmpresa"));
    // Turned into 1 or 0 because the UPDATE compares it as a number and the insert stores the same
    // value.
    const QVariant cerrado = ctx.boolean(QStringLiteral("pCerrado")) ? 1 : 0;
    const qint64 existente = valor(ctx.conn,
                                   QStringLiteral("SELECT idmescierre FROM \"mes cierres\" "
                                                  "WHERE idempresa = :e AND ejercicio = :y AND mes = :m"),
                                   {{"e", empresa}, {"y", ejercicio}, {"m", mes}}, 0)
                                 .toLongLong();
    // The closing date depends on the state stored before the change. A month closed on day 5 and
    // closed again on day 9 keeps day 5; reopened on day 10 it still keeps day 5; closed once more
    // on day 12 it takes day 12. The modification date follows each of these calls.
    if (existente > 0) {
        // A month closed again keeps its first closing date unless it was
        // open; every change is dated.
        ejecuta(ctx.conn,
                QStringLiteral("UPDATE \"mes cierres\" SET fechacierre = CASE WHEN :c = 1 AND "
                               "(cerrado IS NULL OR cerrado = 0 OR fechacierre IS NULL) THEN :f ELSE fechacierre END, "
                               "cerrado = :c, usuario = :u, fechamodificado = :f WHERE idmescierre = :i"),
                {{"c", cerrado}, {"u", ctx.value(QStringLiteral("pUsuario"))}, {"f", ctx.value(QStringLiteral("pFecha"))},
                 {"i", existente}});
        return int(existente);
    }
    // A month first stored as open gets no closing date. Its first real closing then sets one
    // through the UPDATE above, which treats both an open month and a missing date as reasons to
    // take the new date.
    const qint64 id = inserta(ctx, QStringLiteral("mes cierres"), QStringLiteral("idmescierre"),
                              {{"idempresa", "pIDEmpresa"},
                               {"ejercicio", "pEjercicio"},
                               {"mes", "pMes"},
                               {"cerrado", cerrado},
                               {"usuario", "pUsuario"},
                               {"fechacreado", "pFecha"},
                               {"fechacierre", ctx.boolean(QStringLiteral("pCerrado")) ? ctx.value(QStringLiteral("pFecha"))
                                                                                      : QVariant()},
                               {"fechamodificado", "pFecha"}});
    return id > 0 ? int(id) : -110;
}

// A year balance of a kind, stored again whenever it is recomputed.
int altaSaldosEjercicio(db::ProcContext &ctx) {
    // The year and the kind of balance are part of what identifies the row to replace, so values
    // of 0 or less are refused before anything is deleted.
    if (ctx.integer(QStringLiteral("pEjercicio")) <= 0) return -266;
    if (ctx.int64(QStringLiteral("pIDTipoSaldo")) <= 0) return -267;
    // Removes the stored balance of the same company, branch, year and kind, so that recomputing
    // leaves one row and not two. The first time there is nothing to remove, and that is not an
    // error. As the row is inserted anew, its id changes with every recomputation and should not
    // be kept by callers.
    const bool ok = ctx.attempt([&] {
        ejecuta(ctx.conn,
                QStringLiteral("DELETE FROM \"saldos ejercicio\" WHERE idempresa = :e AND idsucursal = :s "
                               "AND ejercicio = :y AND idtiposaldo = :t"),
                {{"e", ctx.value(QStringLiteral("pIDEmpresa"))},
                 {"s", ctx.value(QStringLiteral("pIDSucursal"))},
                 {"y", ctx.value(QStringLiteral("pEjercicio"))},
                 {"t", ctx.value(QStringLiteral("pIDTipoSaldo"))}});
    });
    // Without this stop a failed delete would be followed by the insert, and two balances of the
    // same kind could stand side by side.
    if (!ok) return -268;
    const qint64 id = inserta(ctx, QStringLiteral("saldos ejercicio"), QStringLiteral("idsaldoejercicio"),
                              {{"idempresa", "pIDEmpresa"},
                               {"idsucursal", "pIDSucursal"},
                               {"ejercicio", "pEjercicio"},
                               {"idtiposaldo", "pIDTipoSaldo"},
                               {"saldo", "pSaldo"}});
    return id > 0 ? int(id) : -268;
}

// The header's parameters, with the loan added at the end on request. altaPoliza reads them by
// name, so a name changed here has to change there and in reescribePoliza, alcancePoliza and
// polizaConNumero too.
std::vector<db::ProcParam> parametrosPoliza(bool conPrestamo) {
    std::vector<db::ProcParam> p = {
        {"pIDEmpresa", K::Integer}, {"pIDSucursal", K::Integer}, {"pNumPoliza", K::Integer},
        {"pEjercicio", K::Integer}, {"pMes", K::Integer},        {"pIDTipoPoliza", K::Integer},
        {"pDescripcion", K::Text},  {"pSubtotal", K::Currency},  {"pIVA", K::Currency},
        {"pTotal", K::Currency},    {"pFecha", K::DateTime},     {"pIDRFC", K::Integer},
        {"pFormaPago", K::Text},    {"pUsuario", K::Text},       {"pAgregar", K::Boolean}};
    // A caller without a loan leaves this one null; the registered handler tests for that and
    // stores the loan as 0.
    if (conPrestamo) p.push_back({"pIDPrestamo", K::Integer});
    return p;
}

}  // namespace

// Ties each procedure name to its parameter list and to the function that runs it. The int a
// function returns is the procedure's result: a positive id, number or 1 on success, and 0 or a
// negative code otherwise. Codes are reused, -231, -232 and -248 among them, so a result has to be
// read together with the procedure that gave it.
void registraContabilidadPolizas() {
    auto &r = db::ProcedureRegistry::instance();
    // The loan payment's entry names its loan; the same procedure serves both.
    r.add(QStringLiteral("stpAltaPoliza;1"), parametrosPoliza(true), [](db::ProcContext &ctx) {
        return altaPoliza(ctx, !ctx.isNull(QStringLiteral("pIDPrestamo")));
    });
    // The number a new entry will be saved under, taken inside the caller's
    // unit of work (the window that shows "Póliza Diario N" needs it before
    // the header is written): the one proposed when still free, else the next.
    r.add(QStringLiteral("stpSiguienteNumPoliza;1"),
          {{"pIDEmpresa", K::Integer},
           {"pIDSucursal", K::Integer},
           {"pIDTipoPoliza", K::Integer},
           {"pEjercicio", K::Integer},
           {"pMes", K::Integer},
           {"pNumPoliza", K::Integer}},
          [](db::ProcContext &ctx) { return int(numeroPoliza(ctx)); });
    // The function is registered directly, without a lambda, as its signature already fits; the
    // parameter names must match those that altaPolizaDetalle reads.
    r.add(QStringLiteral("stpAltaPolizaDetalle;1"),
          {{"pIDPoliza", K::Integer}, {"pIDCuentaContable", K::Integer}, {"pCargo", K::Currency},
           {"pAbono", K::Currency}, {"pIDPolizaDoc", K::Integer}, {"pDescripcion", K::Text},
           {"pFecha", K::DateTime}, {"pUsuario", K::Text}},
          altaPolizaDetalle);
    // Has no entry parameter, because these lines belong to the cheque.
    r.add(QStringLiteral("stpAltaChequePoliza;1"),
          {{"pIDCheque", K::Integer}, {"pIDCuentaContable", K::Integer}, {"pCargo", K::Currency},
           {"pAbono", K::Currency}, {"pDescripcion", K::Text}, {"pFecha", K::DateTime}, {"pUsuario", K::Text}},
          altaChequePoliza);
    // The percentages are declared as currency, like the amounts, so they are handled as decimal
    // values and not as whole numbers.
    r.add(QStringLiteral("stpAltaPolizaDocumento;1"),
          {{"pIDPoliza", K::Integer},       {"pTipoDocumento", K::Text},     {"pReferencia", K::Text},
           {"pDescripcion", K::Text},       {"pSubtotal", K::Currency},      {"pIVA", K::Currency},
           {"pRetIVA", K::Currency},        {"pRetISR", K::Currency},        {"pIEPS", K::Currency},
           {"pTotal", K::Currency},         {"pFluctuacion", K::Currency},   {"pAplicado", K::Currency},
           {"pTipoMovimiento", K::Text},    {"pPorcIVA", K::Currency},       {"pPorcRetIVA", K::Currency},
           {"pPorcRetISR", K::Currency},    {"pPorcIEPS", K::Currency},      {"pIDCuentaContable", K::Integer},
           {"pIDCuentaIVA", K::Integer},    {"pIDRFC", K::Integer},          {"pUUID", K::Text},
           {"pFiltroFlete", K::Boolean},    {"pFlete", K::Currency},         {"pOtros", K::Currency},
           {"pIDCuentaIVAFlete", K::Integer}, {"pIDCuentaOtrosFlete", K::Integer}, {"pEsAnticipo", K::Boolean},
           {"pEsDeudor", K::Boolean},       {"pEsCapturaLib", K::Boolean},   {"pIDProveedor", K::Integer},
           {"pIDFactura", K::Integer},      {"pIDDeudorDiv", K::Integer},    {"pIDDocumento", K::Integer},
           {"pUsuario", K::Text}},
          altaPolizaDocumento);
    // All the links are separate parameters, so one call can tie a document to several registers
    // at once, for example an advance and the invoice payment made from it.
    r.add(QStringLiteral("stpAltaPolizaDocumentoReg;1"),
          {{"pIDPolizaDoc", K::Integer}, {"pIDFactura", K::Integer}, {"pIDFacturaReg", K::Integer},
           {"pIDAnticipo", K::Integer}, {"pIDAnticipoDet", K::Integer}, {"pIDGasto", K::Integer},
           {"pIDDeudorDivReg", K::Integer}, {"pIDPolizaDet", K::Integer}, {"pUsuario", K::Text}},
          altaPolizaDocumentoReg);
    r.add(QStringLiteral("stpAltaPolizaDetalleImssInfo;1"),
          {{"pIDPoliza", K::Integer},     {"pImssPat", K::Currency},     {"pImssTrab", K::Currency},
           {"pActImss", K::Currency},     {"pRecImss", K::Currency},     {"pGastosImss", K::Currency},
           {"pMultasImss", K::Currency},  {"pTotalImss", K::Currency},   {"pRetiro", K::Currency},
           {"pCesantiaPat", K::Currency}, {"pCesantiaTrab", K::Currency}, {"pAportacionPat", K::Currency},
           {"pAmortizacion", K::Currency}, {"pActInfo", K::Currency},    {"pRecInfo", K::Currency},
           {"pGastosInfo", K::Currency},  {"pMultasInfo", K::Currency},  {"pTotalInfo", K::Currency},
           {"pUsuario", K::Text}},
          altaPolizaDetalleImssInfo);
    // The ids are declared as Int64 here, while most procedures of this group declare them as
    // Integer.
    r.add(QStringLiteral("stpAltaPolizaRegistro;1"),
          {{"pIDPoliza", K::Int64}, {"pFechaRegistro", K::DateTime}, {"pTipoRegistro", K::Text},
           {"pFormaPago", K::Text}, {"pCantidadPagada", K::Currency}, {"pIDCheque", K::Int64},
           {"pIDFichaDeposito", K::Int64}, {"pIDTarjetaCredito", K::Int64}, {"pUsuario", K::Text}},
          altaPolizaRegistro);
    r.add(QStringLiteral("stpEliminarPolizaDoc;1"), {{"pIDPoliza", K::Integer}, {"pIDPolizaDoc", K::Integer}},
          eliminarPolizaDoc);
    // Despite its name, the handler looks for no error state: it deletes any entry that exists,
    // has a known type and is not paid by an active cheque.
    r.add(QStringLiteral("stpEliminarPolizaError;1"), {{"pIDPoliza", K::Integer}}, eliminarPoliza);
    // `pFecha` serves as creation, modification and closing date, so the dates stored are the
    // caller's and not the server's clock.
    r.add(QStringLiteral("stpAltaCierresMes;1"),
          {{"pIDEmpresa", K::Integer}, {"pEjercicio", K::Integer}, {"pMes", K::Integer}, {"pCerrado", K::Boolean}, {"pFecha", K::DateTime},
           {"pUsuario", K::Text}},
          altaCierresMes);
    // The balance arrives already computed in `pSaldo`; the handler only replaces the stored one.
    r.add(QStringLiteral("stpAltaSaldosEjercicio;1"),
          {{"pIDEmpresa", K::Int64}, {"pIDSucursal", K::Int64}, {"pEjercicio", K::Int64}, {"pIDTipoSaldo", K::Int64},
           {"pSaldo", K::Currency}},
          altaSaldosEjercicio);
}

}  // namespace qv::procedures
