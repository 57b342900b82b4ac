// Credit and charge notes: the header, one line per invoice it applies to,
// the UUID of a stamped note and its deletion.
#include "database/procedures/ContabilidadCuadre.h"
#include "database/procedures/FacturasComun.h"

namespace qv::procedures {
namespace {

using K = db::ParamKind;
using conta::ejecuta;
using conta::valor;
using facturas::Fila;
using facturas::insertaFila;
using facturas::param;

// Pairs a table column with the procedure parameter that fills it. altaNota and altaNotaDetalle
// loop over such pairs to build the row they insert, so storing one more plain value takes one
// more pair plus the parameter in registraNotas.
struct ColNotas {
    const char *columna;
    const char *parametro;
};

// Header columns copied unchanged from their parameters. The number, its printed form, the tax
// registration number, the state, the balance and the payment state are not here because altaNota
// works them out and appends them; listing one here too would name the column twice in the insert.
// Each parameter name has to be spelled exactly as in registraNotas.
const ColNotas columnasNota[] = {
    {"idempresa", "pIDEmpresa"},
    {"idsucursal", "pIDSucursal"},
    {"idcliente", "pIDCliente"},
    {"idproveedor", "pIDProveedor"},
    {"tiponota", "pTipoNota"},
    {"tipofactura", "pTipoFactura"},
    {"fecha", "pFecha"},
    {"totalfacturas", "pTotalFacturas"},
    {"porcentaje", "pPorcentaje"},
    {"subtotal", "pSubtotal"},
    {"iva", "pIVA"},
    {"totalpagar", "pTotalPagar"},
    {"idmoneda", "pIDMoneda"},
    {"tipocambio", "pTipoCambio"},
    {"fluctuacion", "pFluctuacion"},
    {"idrfc", "pIDRFC"},
    {"version", "pVersion"},
    {"serie", "pSerie"},
    {"ejercicioaprobacion", "pEjAprobacion"},
    {"numaprobacion", "pNumAprobacion"},
    {"numcertificado", "pNumCertificado"},
    {"tipocomprobante", "pTipoComprobante"},
    {"sello", "pSello"},
    {"certificado", "pCertificado"},
    {"cadenaoriginal", "pCadenaOriginal"},
    {"eselectronica", "pEsElectronica"},
    {"totalpagarletra", "pTotalPagarLetra"},
    {"usuario", "pUsuario"},
    {"porcentajeretiva", "pPorcRetIVA"},
    {"porcentajeretisr", "pPorcRetISR"},
    {"retiva", "pRetIVA"},
    {"retisr", "pRetISR"},
    {"idpoliza", "pIDPoliza"},
    {"metodopago", "pMetodoPago"},
    {"numctapago", "pNumCtaPago"},
    {"idcatregimen", "pIDCatRegimen"},
    {"idcatusocfdi", "pIDCatUsoCFDI"},
    {"idcatformapago", "pIDCatFormaPago"},
    {"idcatmetodopago", "pIDCatMetodoPago"},
    {"confirmacion", "pConfirmacion"},
    {"residenciafiscal", "pResienciaFiscal"},
    {"tienecfdirel", "pTieneCFDIRel"},
    {"idcattiporelacion", "pIDCatTipoRelacion"},
    {"idcatexportacion", "pIDCatExportacion"},
};

// Counts the stored notes that already use this number within the scope where it must be unique.
// altaNota asks before the insert, to refuse a duplicate, and again after a failed insert, to tell
// the cause.
qint64 notasIguales(db::ProcContext &ctx, bool cliente, qint64 numero) {
    // A supplier note may arrive without a number, and altaNota numbers only customer notes. Such
    // notes never count as duplicates of each other, so several can be stored.
    if (numero <= 0) return 0;
    // This scope has to stay the same as the filter given to nextNumber in altaNota; otherwise a
    // number just handed out could be refused as taken. Crédito 7 and Cargo 7 of the same series
    // can coexist, since the type is part of the scope.
    if (cliente)
        return valor(ctx.conn,
                     QStringLiteral("SELECT COUNT(*) AS n FROM notas WHERE idempresa = :e AND tipofactura = 'Cliente' "
                                    "AND eselectronica = :x AND tiponota = :t AND serie = :s AND numnota = :n"),
                     {{"e", ctx.value(QStringLiteral("pIDEmpresa"))},
                      {"x", ctx.boolean(QStringLiteral("pEsElectronica")) ? 1 : 0},
                      {"t", ctx.text(QStringLiteral("pTipoNota")).trimmed()},
                      {"s", param(ctx, "pSerie")},
                      {"n", numero}},
                     0)
            .toLongLong();
    // Supplier notes are compared per supplier and without the electronic flag. Two suppliers may
    // both have a note A 15, but the same supplier cannot have two of the same type.
    return valor(ctx.conn,
                 QStringLiteral("SELECT COUNT(*) AS n FROM notas WHERE idempresa = :e AND tipofactura = 'Proveedor' "
                                "AND idproveedor = :p AND tiponota = :t AND serie = :s AND numnota = :n"),
                 {{"e", ctx.value(QStringLiteral("pIDEmpresa"))},
                  {"p", param(ctx, "pIDProveedor")},
                  {"t", ctx.text(QStringLiteral("pTipoNota")).trimmed()},
                  {"s", param(ctx, "pSerie")},
                  {"n", numero}},
                 0)
        .toLongLong();
}

// A note's header.  A customer note without a number takes the next one of
// its company, electronic flag, type and series.  A charge note owes its
// total until deposits collect it; a credit note owes nothing.
int altaNota(db::ProcContext &ctx) {
    const QString tipoNota = ctx.text(QStringLiteral("pTipoNota")).trimmed();
    // The match is exact, accent and capitals included: "credito" answers -291. Further down,
    // whatever is not Cargo is treated as a credit note, so no other text may get past this point.
    if (tipoNota != QStringLiteral("Crédito") && tipoNota != QStringLiteral("Cargo")) return -291;
    const QString tipoFactura = ctx.text(QStringLiteral("pTipoFactura")).trimmed();
    // Only these two texts pass, which lets the single flag below decide both the numbering and
    // the scope of the duplicate check.
    if (tipoFactura != QStringLiteral("Cliente") && tipoFactura != QStringLiteral("Proveedor")) return -292;
    const bool cliente = tipoFactura == QStringLiteral("Cliente");
    const QString serie = param(ctx, "pSerie").toString();
    qint64 numero = ctx.int64(QStringLiteral("pNumNota"));
    // A number supplied by the caller is kept and only checked for duplicates. A supplier note is
    // never numbered here; it keeps what was sent, even zero.
    if (numero <= 0 && cliente)
        numero = ctx.nextNumber(QStringLiteral("notas"), QStringLiteral("numnota"),
                                {{QStringLiteral("idempresa"), ctx.value(QStringLiteral("pIDEmpresa"))},
                                 {QStringLiteral("tipofactura"), tipoFactura},
                                 {QStringLiteral("eselectronica"), ctx.boolean(QStringLiteral("pEsElectronica")) ? 1 : 0},
                                 {QStringLiteral("tiponota"), tipoNota},
                                 {QStringLiteral("serie"), serie}});
    // This check runs for generated numbers as well as for those the caller sent, and comes before
    // the row is built, so a duplicate is refused without trying the insert.
    if (notasIguales(ctx, cliente, numero) > 0) return -293;

    Fila fila;
    for (const ColNotas &c : columnasNota) fila.emplace_back(QString::fromLatin1(c.columna), param(ctx, c.parametro));
    fila.emplace_back(QStringLiteral("numnota"), numero);
    // Series and number joined without a separator: series " A " with number 12 is stored as
    // "A12", and an unnumbered supplier note with number 0 as "A0".
    fila.emplace_back(QStringLiteral("numnotacomp"), serie.trimmed() + QString::number(numero));
    const qint64 numRegIDTrib = ctx.int64(QStringLiteral("pNumRegIDTrib"));
    // The column receives text. Zero or a negative value means there is no registration number and
    // is stored as empty text, not as "0".
    fila.emplace_back(QStringLiteral("numregidtrib"), numRegIDTrib > 0 ? QString::number(numRegIDTrib) : QStringLiteral(""));
    const QString estado = param(ctx, "pEstadoNota").toString().trimmed();
    fila.emplace_back(QStringLiteral("estadonota"), estado.isEmpty() ? QStringLiteral("Activo") : estado);
    const bool cargo = tipoNota == QStringLiteral("Cargo");
    // Balance and payment state hang on the same flag and must agree. A charge note of 1160 starts
    // with 1160 owed and "Pendiente de pago"; a credit note of 1160 starts with 0 and an empty
    // state.
    fila.emplace_back(QStringLiteral("saldoapagar"), cargo ? param(ctx, "pTotalPagar") : QVariant(qint64(0)));
    fila.emplace_back(QStringLiteral("estadoregistro"),
                      cargo ? QStringLiteral("Pendiente de pago") : QStringLiteral(""));
    // A refusal is asked about below: the number taken meanwhile, or another cause.
    const qint64 id = conta::insertaYPregunta(ctx, QStringLiteral("notas"), QStringLiteral("idnota"), fila);
    // The earlier check found no equal note, so a count above zero now means another one was
    // stored in between: -293, and the caller can try another number. With no equal note the
    // insert failed for some other reason: -294.
    if (id <= 0) return notasIguales(ctx, cliente, numero) > 0 ? -293 : -294;
    return int(id);
}

// Stores one line of an existing note and answers its id. A missing note and a failed insert both
// answer -295. The header's totals and the invoice's balance are not touched here.
int altaNotaDetalle(db::ProcContext &ctx) {
    const QVariant idNota = ctx.value(QStringLiteral("pIDNota"));
    if (valor(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM notas WHERE idnota = :n"), {{"n", idNota}}, 0)
            .toLongLong() == 0)
        return -295;
    // Same pairing as the header's list, but local to the line. The exemption flag is absent
    // because it is read from the account below, not sent by the caller.
    const ColNotas columnas[] = {
        {"idnota", "pIDNota"},
        {"idfactura", "pIDFactura"},
        {"idcuentacontable", "pIDCuentaContable"},
        {"totalfactura", "pTotalFactura"},
        {"porcentaje", "pPorcentaje"},
        {"subtotal", "pSubtotal"},
        {"iva", "pIVA"},
        {"totalpagar", "pTotalPagar"},
        {"descripcion", "pDescripcion"},
        {"porcentajeiva", "pPorcentajeIVA"},
        {"idproducto", "pIDProducto"},
        {"claveproducto", "pClaveProducto"},
        {"cantidad", "pCantidad"},
        {"preciounitario", "pPrecio"},
        {"porcentajeretiva", "pPorcRetIVA"},
        {"porcentajeretisr", "pPorcRetISR"},
        {"retiva", "pRetIVA"},
        {"retisr", "pRetISR"},
        {"unidadmedida", "pUnidadMedida"},
        {"usuario", "pUsuario"},
        {"idcatprodserv", "pIDCatProdServ"},
        {"idcatclaveunidad", "pIDCatClaveUnidad"},
    };
    Fila fila;
    for (const ColNotas &c : columnas) fila.emplace_back(QString::fromLatin1(c.columna), param(ctx, c.parametro));
    // @choice A note's line is exempt when its account is: the note window
    // takes the line's exemption from the account it credits, so the flag
    // is stored from the same account and the IVA reports tell exempt acts
    // from acts at 0 %.
    const bool exenta =
        valor(ctx.conn,
              QStringLiteral("SELECT esexenta FROM \"catalogo cuentas contables\" WHERE idcuentacontable = :c"),
              {{"c", ctx.value(QStringLiteral("pIDCuentaContable"))}}, 0)
            .toInt() != 0;
    // Any nonzero flag on the account is stored as 1. When no account matches, the lookup falls
    // back to 0 and the line is stored as not exempt.
    fila.emplace_back(QStringLiteral("esexenta"), exenta ? 1 : 0);
    const qint64 id = insertaFila(ctx, QStringLiteral("notas detalles"), QStringLiteral("idnotadetalle"), fila);
    return id > 0 ? int(id) : -295;
}

// The UUID of a stamped note; the table keeps one UUID per customer
// document of a company.
int actualizarNota(db::ProcContext &ctx) {
    const QVariant id = ctx.value(QStringLiteral("pIDNota"));
    // An id of zero or less is refused before the table is queried; an id with no note gets the
    // same -101.
    if (ctx.int64(QStringLiteral("pIDNota")) <= 0 ||
        valor(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM notas WHERE idnota = :n"), {{"n", id}}, 0)
                .toLongLong() == 0)
        return -101;
    // A failed update makes attempt answer false, so a UUID refused because another note holds it
    // comes back as -102 and not as success. Trimming keeps stray spaces from making the same UUID
    // look different.
    const bool ok = ctx.attempt([&] {
        ejecuta(ctx.conn, QStringLiteral("UPDATE notas SET uuid = :u WHERE idnota = :n"),
                {{"u", ctx.text(QStringLiteral("pUUID")).trimmed()}, {"n", id}});
    });
    return ok ? 1 : -102;
}

// The invoices a note was applied to, for their balances to be worked out
// again once its register rows are gone or cancelled.
std::vector<qint64> facturasDeNota(db::Connection &c, const QVariant &idNota) {
    std::vector<qint64> ids;
    // A note may have several register rows on one invoice; DISTINCT makes each balance be worked
    // out once. Three rows on invoice 8 and one on invoice 9 give just 8 and 9.
    db::Query q(c, QStringLiteral("SELECT DISTINCT idfactura FROM \"facturas registro\" WHERE idnota = :n"));
    q.bind(QStringLiteral("n"), idNota);
    for (q.open(); !q.eof(); q.next()) ids.push_back(q.field(QStringLiteral("idfactura")).asInt64());
    return ids;
}

// Deletes a note with its lines, its XML, the register rows it wrote on its
// invoices (whose balances come back) and its ledger lines.
int eliminarNota(db::ProcContext &ctx) {
    const QVariant id = ctx.value(QStringLiteral("pIDNota"));
    if (valor(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM notas WHERE idnota = :n"), {{"n", id}}, 0)
            .toLongLong() == 0)
        return -296;
    // Has to be read before the register rows are deleted: they are where the invoices are looked
    // up, and afterwards the list would come back empty and no balance would be restored.
    const std::vector<qint64> afectadas = facturasDeNota(ctx.conn, id);
    const bool ok = ctx.attempt([&] {
        ejecuta(ctx.conn, QStringLiteral("DELETE FROM \"facturas registro\" WHERE idnota = :n"), {{"n", id}});
        // Recalculated only after the note's rows are gone, so that they no longer weigh on the
        // invoice's balance.
        for (qint64 f : afectadas) facturas::recalculaSaldoFactura(ctx.conn, f);
        for (const char *tabla : {"notas detalles", "notas xml", "notas timbrado", "notas cancelacion"})
            ejecuta(ctx.conn, QStringLiteral("DELETE FROM \"%1\" WHERE idnota = :n").arg(QString::fromLatin1(tabla)),
                    {{"n", id}});
        // A credit note posts its lines with the invoice as their document
        // and itself as the reference.
        cambiaContabilidad(ctx.conn,
                           QStringLiteral("DELETE FROM contabilidad WHERE (documento = 'Nota' AND iddocumento = :n) "
                                          "OR (documentoref = 'Nota' AND iddocumentoref = :n)"),
                           {{"n", id}});
        // The header goes last, after the rows that point to it through idnota.
        ejecuta(ctx.conn, QStringLiteral("DELETE FROM notas WHERE idnota = :n"), {{"n", id}});
    });
    // A failure in any of the steps gives the same -296 as a note that does not exist.
    return ok ? 1 : -296;
}

}  // namespace

// Also used by the cancellation of a note.
void restauraFacturasDeNota(db::ProcContext &ctx, const QVariant &idNota) {
    // Unlike eliminarNota, this keeps the register rows and marks them Cancelado, so the history
    // stays. It has no attempt of its own; handling an error is left to the caller.
    const std::vector<qint64> afectadas = facturasDeNota(ctx.conn, idNota);
    ejecuta(ctx.conn,
            QStringLiteral("UPDATE \"facturas registro\" SET estadoregistropago = 'Cancelado' WHERE idnota = :n"),
            {{"n", idNota}});
    // Must follow the update, so that each balance is worked out with the rows already cancelled.
    for (qint64 f : afectadas) facturas::recalculaSaldoFactura(ctx.conn, f);
}

// Also used by the cancellation of a note: reverses the lines a credit note
// posted with an invoice as their document (its charge lines, posted under
// the note itself, are reversed with the note's document code), each under
// a new movement of the running transaction, keeping the invoice and the note.
bool reversaLineasCreditoNota(db::ProcContext &ctx, const QVariant &idNota, const QDateTime &fecha) {
    // The lines are collected first and posted after the query's block has closed. The reversals
    // carry the same note reference and would match this query, so posting while reading could
    // pick them up. For the same reason call this once per note: a second run would reverse the
    // reversals too.
    std::vector<facturas::LineaConta> lineas;
    {
        db::Query q(ctx.conn, QStringLiteral(
                                  "SELECT idempresa, tipomovimiento, idcuentacontable, importe, iddocumento, documento, "
                                  "numdocumento, idrfc, tipopoliza, numpoliza, tipocambio FROM contabilidad "
                                  "WHERE documentoref = 'Nota' AND iddocumentoref = :n AND documento <> 'Nota' "
                                  "ORDER BY idcontabilidad"));
        q.bind(QStringLiteral("n"), idNota);
        for (q.open(); !q.eof(); q.next()) {
            // lineaInvertida starts the opposite line from the current row; the assignments after
            // it carry over the invoice and the entry number of the original line, so the reversal
            // lands on the same document.
            facturas::LineaConta l = facturas::lineaInvertida(q);
            l.idDocumento = q.field(QStringLiteral("iddocumento")).value();
            l.documento = q.field(QStringLiteral("documento")).asString();
            l.numPoliza = q.field(QStringLiteral("numpoliza")).value();
            lineas.push_back(l);
        }
    }
    // A note without such lines, for example one whose lines were all posted under the note
    // itself, is a success and uses up no movement number.
    if (lineas.empty()) return true;
    // Taken once, outside the loop, so all the reversed lines share one movement: with 841 as the
    // next number, three lines are all posted under 841.
    const qint64 mov = ctx.nextNumber(QStringLiteral("contabilidad"), QStringLiteral("nummovimiento"));
    for (facturas::LineaConta &l : lineas) {
        l.numMovimiento = mov;
        l.idDocumentoRef = idNota;
        l.documentoRef = QStringLiteral("Nota");
        l.fecha = fecha;
        // The number shown is the entry number of the line being reversed, so a line of entry 57
        // reads "Cancelación Nota 57".
        l.descripcion = QStringLiteral("Cancelación Nota %1").arg(l.numPoliza.toString());
        l.usuario = QStringLiteral("sistema");
        // Stops at the first line that is refused. Those before it are already posted, so on false
        // the caller must undo its transaction or the movement stays incomplete.
        if (facturas::postea(ctx, l) <= 0) return false;
    }
    return true;
}

// Makes the note procedures callable by name. The handlers read their parameters by the names
// declared here, so a rename has to be made in the column lists and in the handlers too.
void registraNotas() {
    auto &r = db::ProcedureRegistry::instance();
    r.add(QStringLiteral("stpAltaNota;1"),
          {{"pIDEmpresa", K::Integer},     {"pIDSucursal", K::Integer},      {"pIDCliente", K::Integer},
           {"pIDProveedor", K::Integer},   {"pNumNota", K::Integer},         {"pTipoNota", K::Text},
           {"pTipoFactura", K::Text},      {"pFecha", K::DateTime},          {"pTotalFacturas", K::Currency},
           {"pPorcentaje", K::Currency},   {"pSubtotal", K::Currency},       {"pIVA", K::Currency},
           {"pTotalPagar", K::Currency},   {"pIDMoneda", K::Integer},        {"pTipoCambio", K::Rate},
           {"pFluctuacion", K::Currency},  {"pIDRFC", K::Integer},           {"pVersion", K::Text},
           {"pSerie", K::Text},            {"pEjAprobacion", K::Integer},    {"pNumAprobacion", K::Integer},
           {"pNumCertificado", K::Text},   {"pTipoComprobante", K::Text},    {"pSello", K::Text},
           {"pCertificado", K::Text},      {"pCadenaOriginal", K::Text},     {"pEsElectronica", K::Boolean},
           {"pTotalPagarLetra", K::Text},  {"pUsuario", K::Text},            {"pPorcRetIVA", K::Currency},
           {"pPorcRetISR", K::Currency},   {"pRetIVA", K::Currency},         {"pRetISR", K::Currency},
           {"pIDPoliza", K::Integer},      {"pMetodoPago", K::Text},         {"pNumCtaPago", K::Text},
           {"pIDCatRegimen", K::Integer},  {"pIDCatUsoCFDI", K::Integer},    {"pIDCatFormaPago", K::Integer},
           {"pIDCatMetodoPago", K::Integer}, {"pConfirmacion", K::Text},     {"pResienciaFiscal", K::Text},
           {"pNumRegIDTrib", K::Int64},    {"pTieneCFDIRel", K::Boolean},    {"pIDCatTipoRelacion", K::Integer},
           {"pEstadoNota", K::Text},       {"pIDCatExportacion", K::Integer}},
          altaNota);
    // Called once per line, after stpAltaNota, whose answer is the pIDNota expected here.
    r.add(QStringLiteral("stpAltaNotaDetalle;1"),
          {{"pIDNota", K::Integer},       {"pIDFactura", K::Integer},     {"pIDCuentaContable", K::Integer},
           {"pTotalFactura", K::Currency}, {"pPorcentaje", K::Currency},  {"pSubtotal", K::Currency},
           {"pIVA", K::Currency},         {"pTotalPagar", K::Currency},   {"pDescripcion", K::Text},
           {"pPorcentajeIVA", K::Currency}, {"pIDProducto", K::Integer},  {"pClaveProducto", K::Text},
           {"pCantidad", K::Currency},    {"pPrecio", K::Currency},       {"pPorcRetIVA", K::Currency},
           {"pPorcRetISR", K::Currency},  {"pRetIVA", K::Currency},       {"pRetISR", K::Currency},
           {"pUnidadMedida", K::Text},    {"pUsuario", K::Text},          {"pIDCatProdServ", K::Integer},
           {"pIDCatClaveUnidad", K::Integer}},
          altaNotaDetalle);
    r.add(QStringLiteral("stpActualizarNota;1"), {{"pIDNota", K::Integer}, {"pUUID", K::Text}}, actualizarNota);
    r.add(QStringLiteral("stpEliminarNotaError;1"), {{"pIDNota", K::Integer}}, eliminarNota);
}

}  // namespace qv::procedures
