// Remissions (delivery notes) and quotations: headers with their opening
// register row, lines, the remission's payment register rows, and the two
// deletions.
#include "database/procedures/DocumentosComun.h"

#include "platform/db/Numbering.h"
#include "platform/db/Pipeline.h"

#include <map>

namespace qv::procedures {
namespace documentos {
namespace {

using K = db::ParamKind;
using conta::ejecuta;
using conta::inserta;
using conta::valor;

// What tells a remission from a quotation in the shared steps.
struct Documento {
    // The detail and register table names contain a space, so a statement that splices them in
    // directly must put them in double quotes, as borraDocumento does; tabla is a single word and
    // goes bare.
    const char *tabla, *clave, *detalles, *claveDetalle, *registro, *claveRegistro;
    // numeroDocumento uses these three to scope and read the numbering, so they must name columns
    // of tabla.
    const char *tipo, *serie, *numero;                     // columns
    // These must match the names given at registration in registraDocumentosRemisiones. They are
    // plain strings, so a mismatch shows up only when the procedure runs, not when it is compiled.
    const char *pTipo, *pSerie, *pNumero, *pFecha, *pId;   // parameters
};
// Filled by position with fourteen strings of the same type, so the compiler cannot notice two
// that are swapped. The object's address also serves as a key in altaDetalle, so it has to stay
// one long-lived constant.
const Documento Remision{"remisiones", "idremision", "remisiones detalles", "idremisiondetalle", "remisiones registro",
                         "idremisionregistro", "tiporemision", "prefijo", "numremision",
                         "pTipoRemision", "pPrefijo", "pNumRemision", "pFechaRemision", "pIDRemision"};
// Same order of fields as Remision. The series column is called serie here and prefijo there,
// which is why the shared steps go through d.serie and d.pSerie instead of a fixed name.
const Documento Cotizacion{"cotizaciones", "idcotizacion", "cotizaciones detalles", "idcotizaciondetalle",
                           "cotizaciones registro", "idcotizacionregistro", "tipocotizacion", "serie",
                           "numcotizacion", "pTipoCotizacion", "pSerie", "pNumCotizacion", "pFechaCotizacion",
                           "pIDCotizacion"};

QString L(const char *s) { return conta::nombreLiteral(s); }

// The number of a new header: the next of the company's customer documents
// of the series (of the supplier's own for a supplier's), or the one given.
// A number given that another header holds is refused by the table's unique
// number (the header's INSERT answers -122/-123), not read for beforehand.
// -124 for an unknown type.
int numeroDocumento(db::ProcContext &ctx, const Documento &d, QString &tipo, qint64 &numero) {
    // The trimmed type goes back to the caller, which stores it in the header, so the stored text
    // is the one the numbering was scoped by. " Cliente " is accepted and saved as "Cliente";
    // "cliente" answers -124, because the comparison respects case.
    tipo = ctx.text(L(d.pTipo)).trimmed();
    const bool proveedor = tipo == QStringLiteral("Proveedor");
    if (!proveedor && tipo != QStringLiteral("Cliente")) return -124;
    // Zero or a negative number asks for the next one; a positive number is kept. With
    // pNumRemision = 57 the header gets 57 and no numbering is read; with 0 it gets what
    // Numbering::next answers.
    numero = ctx.int64(L(d.pNumero));
    if (numero > 0) return 0;
    // Company, type and series together delimit one run of numbers, so customer and supplier
    // documents of the same series count apart. The series is the same parameter value the
    // header's INSERT stores; if the two differed, the next call would not find this number in its
    // scope.
    db::Numbering::Scope alcance = {{QStringLiteral("idempresa"), ctx.value(QStringLiteral("pIDEmpresa"))},
                                    {L(d.tipo), tipo},
                                    {L(d.serie), ctx.value(L(d.pSerie))}};
    // Supplier documents count per supplier: two suppliers can each hold number 1 in the same
    // company and series.
    if (proveedor) alcance.emplace_back(QStringLiteral("idproveedor"), ctx.value(QStringLiteral("pIDProveedor")));
    numero = db::Numbering::next(ctx.conn, L(d.tabla), L(d.numero), alcance);
    return 0;
}

// The header's opening register row and the header's pointer to it.
int registroInicial(db::ProcContext &ctx, const Documento &d, qint64 id, bool conSaldo) {
    // The three balances of the opening row start from this one figure. With pTotalPagar = 1,160
    // the row says paid 0, to pay 1,160, previous 1,160, new 1,160.
    const QVariant total = ctx.value(QStringLiteral("pTotalPagar"));
    qint64 reg = 0;
    // Only a remission's register carries balances and takes its state from pEstadoRegistro. The
    // quotation procedure is registered without that parameter, so its branch writes the fixed
    // state "Activo".
    if (conSaldo)
        reg = inserta(ctx, L(d.registro), L(d.claveRegistro),
                      {{d.clave, QVariant(id)},
                       {"fecharegistro", d.pFecha},
                       {"estadoregistro", "pEstadoRegistro"},
                       {"tiporegistro", QVariant(QStringLiteral("Alta"))},
                       {"formapago", "pFormaPago"},
                       {"cantidadpagada", QVariant(qint64(0))},
                       {"saldoapagar", total},
                       {"saldoanterior", total},
                       {"saldonuevo", total},
                       {"usuario", "pUsuario"}});
    else
        reg = inserta(ctx, L(d.registro), L(d.claveRegistro),
                      {{d.clave, QVariant(id)},
                       {"fecharegistro", d.pFecha},
                       {"estadoregistro", QVariant(QStringLiteral("Activo"))},
                       {"tiporegistro", QVariant(QStringLiteral("Alta"))},
                       {"formapago", "pFormaPago"},
                       {"usuario", "pUsuario"}});
    // The header is already inserted when this is reached, so the negative code has to refuse the
    // whole call; otherwise a header without its opening row would remain.
    if (reg <= 0) return -127;
    // The header's pointer to it goes with the caller's next wait.
    db::Query q(ctx.conn,
                QStringLiteral("UPDATE %1 SET %2 = :r WHERE %3 = :i").arg(L(d.tabla), L(d.claveRegistro), L(d.clave)));
    // Header and register row point at each other, so this takes two steps: the row needs the
    // header's id to be inserted, and only then is there a register id to write back into the
    // header.
    q.bind(QStringLiteral("r"), reg).bind(QStringLiteral("i"), id);
    db::Pipeline envio(ctx.conn);
    db::queue(q);
    // A failure of the UPDATE is reported under -127, the same code as a register row that was not
    // inserted. The 0 returned below therefore means the row exists and the UPDATE was handed
    // over, not necessarily that it has already run.
    ctx.leaveQueued(envio, -127);
    return 0;
}

// Settles the number, inserts the header, then opens its register. A positive answer is the new
// remission's id; a negative one is a refusal: -124 for the type, -122 or -123 for the header,
// -127 for the register.
int altaRemision(db::ProcContext &ctx) {
    QString tipo;
    qint64 numero = 0;
    if (const int rc = numeroDocumento(ctx, Remision, tipo, numero); rc < 0) return rc;
    // The header's saldoapagar starts from the same parameter registroInicial reads for the
    // register row, so both begin with the same balance.
    const QVariant total = ctx.value(QStringLiteral("pTotalPagar"));
    // A plain string on the right names a parameter to read, while a QVariant is the value itself.
    // Type and number go as values because numeroDocumento may have changed them: the type is
    // trimmed and a number of 0 has been replaced. The state is stored twice: estadoregistro as
    // received, and estadoremision reduced to "Cancelado" for exactly that text and "Activo" for
    // anything else.
    const qint64 id = inserta(
        ctx, QStringLiteral("remisiones"), QStringLiteral("idremision"),
        {{"idempresa", "pIDEmpresa"},          {"idsucursal", "pIDSucursal"},        {"idcliente", "pIDCliente"},
         {"idproveedor", "pIDProveedor"},      {"idvendedor", "pIDVendedor"},        {"tipopago", "pTipoPago"},
         {"tiporemision", QVariant(tipo)},     {"prefijo", "pPrefijo"},              {"numremision", QVariant(numero)},
         {"idmoneda", "pIDMoneda"},            {"fecharemision", "pFechaRemision"},  {"diascondpago", "pDiasCondPago"},
         {"diascondentrega", "pDiasCondEntrega"}, {"diasprontopago", "pDiasProntoPago"},
         {"descprontopago", "pDescProntoPago"}, {"porcentajeiva", "pPorcIVA"},       {"tieneretenciones", "pTieneRetenciones"},
         {"porcentajeretiva", "pPorcRetIVA"},  {"porcentajeretisr", "pPorcRetISR"},  {"importe", "pImporte"},
         {"importedescto", "pImporteDescto"},  {"subtotal", "pSubtotal"},            {"iva", "pIVA"},
         {"subtotalantret", "pSubtotalAntRet"}, {"retiva", "pRetIVA"},               {"retisr", "pRetISR"},
         {"totalpagar", "pTotalPagar"},        {"tipocambio", "pTipoCambio"},        {"fluctuacion", "pFluctuacion"},
         {"clasificacionrem", "pClasificacionRem"}, {"totalpagarletra", "pTotalPagarLetra"},
         {"formapago", "pFormaPago"},          {"estadoregistro", "pEstadoRegistro"},
         {"estadoremision", QVariant(ctx.text(QStringLiteral("pEstadoRegistro")) == QStringLiteral("Cancelado")
                                         ? QStringLiteral("Cancelado")
                                         : QStringLiteral("Activo"))},
         {"saldoapagar", total},               {"usuario", "pUsuario"},              {"idrfc", "pIDRFC"},
         {"condpago", "pCondPago"},            {"metodopago", "pMetodoPago"},        {"numctapago", "pNumCtaPago"},
         {"lugarexp", "pLugarExp"},            {"observaciones", "pObservaciones"},  {"ordencompra", "pOrdenCompra"},
         {"numrequisicion", "pNumRequisicion"}, {"numproveedorcompra", "pNumProveedorCompra"},
         {"pedido", "pPedido"},                {"motivodescto", "pMotivoDescto"},    {"numpredial", "pNumPredial"},
         {"ubicacion", "pUbicacion"},          {"ieps", "pIEPS"}});
    // Two codes are enough, since numeroDocumento has already turned away every type but "Cliente"
    // (-122 here) and "Proveedor" (-123).
    if (id <= 0) return tipo == QStringLiteral("Proveedor") ? -123 : -122;  // the number's key: taken meanwhile
    if (const int rc = registroInicial(ctx, Remision, id, true); rc < 0) return rc;
    return int(id);
}

// Follows the same steps and answers with the same codes as altaRemision, but the header has no
// balance or state column to fill, and the eliminado flag is taken from the caller.
int altaCotizaciones(db::ProcContext &ctx) {
    QString tipo;
    qint64 numero = 0;
    if (const int rc = numeroDocumento(ctx, Cotizacion, tipo, numero); rc < 0) return rc;
    // The idcotizacionregistro column is left out on purpose: the register row does not exist yet,
    // and registroInicial fills the column once it does.
    const qint64 id = inserta(
        ctx, QStringLiteral("cotizaciones"), QStringLiteral("idcotizacion"),
        {{"idempresa", "pIDEmpresa"},          {"idsucursal", "pIDSucursal"},        {"idcliente", "pIDCliente"},
         {"idproveedor", "pIDProveedor"},      {"idvendedor", "pIDVendedor"},        {"tipopago", "pTipoPago"},
         {"tipocotizacion", QVariant(tipo)},   {"serie", "pSerie"},                  {"numcotizacion", QVariant(numero)},
         {"idmoneda", "pIDMoneda"},            {"fechacotizacion", "pFechaCotizacion"}, {"diascondpago", "pDiasCondPago"},
         {"diascondentrega", "pDiasCondEntrega"}, {"diasprontopago", "pDiasProntoPago"},
         {"descprontopago", "pDescProntoPago"}, {"porcentajeiva", "pPorcentajeIVA"}, {"tieneretenciones", "pTieneRetenciones"},
         {"porcentajeretiva", "pPorcentajeRetIVA"}, {"porcentajeretisr", "pPorcentajeRetISR"},
         {"importe", "pImporte"},              {"importedescto", "pImporteDescto"},  {"subtotal", "pSubtotal"},
         {"iva", "pIVA"},                      {"subtotalantret", "pSubtotalAntRet"}, {"retiva", "pRetIVA"},
         {"retisr", "pRetISR"},                {"ieps", "pIEPS"},                    {"totalpagar", "pTotalPagar"},
         {"totalpagarletra", "pTotalPagarLetra"}, {"tipocambio", "pTipoCambio"},     {"fluctuacion", "pFluctuacion"},
         {"clasificacioncot", "pClasificacionCot"}, {"eliminado", "pEliminado"},     {"idrfc", "pIDRFC"},
         {"formapago", "pFormaPago"},          {"condpago", "pCondPago"},            {"metodopago", "pMetodoPago"},
         {"numctapago", "pNumCtaPago"},        {"lugarexp", "pLugarExp"},            {"observaciones", "pObservaciones"},
         {"ordencompra", "pOrdenCompra"},      {"numrequisicion", "pNumRequisicion"},
         {"numproveedorcompra", "pNumProveedorCompra"}, {"pedido", "pPedido"},       {"motivodescto", "pMotivoDescto"},
         {"numpredial", "pNumPredial"},        {"ubicacion", "pUbicacion"},          {"usuario", "pUsuario"}});
    if (id <= 0) return tipo == QStringLiteral("Proveedor") ? -123 : -122;
    // The false selects the register row without balances, since a quotation's header keeps none
    // either.
    if (const int rc = registroInicial(ctx, Cotizacion, id, false); rc < 0) return rc;
    return int(id);
}

// One line of either document: -126 when the header is not there or the row
// is refused.  The header's key is read by the INSERT itself (one statement
// a line): with no header there is no key, and the column, which refuses
// nulls, refuses the row.  `sinEsperar`, with a Pipeline of the caller's
// open on PostgreSQL: the line goes with the caller's next wait and the call
// answers 1 (its id not waited for); refused there, it refuses with -126.
int altaDetalle(db::ProcContext &ctx, const Documento &d, bool sinEsperar) {
    // The header's key is not among these pairs; it enters the statement separately, as a
    // subquery. The order of the pairs matters, because the values are bound further down by
    // position.
    const conta::Fila fila = conta::filaDe(
        ctx,
        {{"idproducto", "pIDProducto"},        {"claveproducto", "pClaveProducto"},
         {"descripcion", "pDescripcion"},         {"preciounitario", "pPrecioUnitario"}, {"cantidad", "pCantidad"},
         {"importe", "pImporte"},                 {"importedescto", "pImporteDescto"},  {"subtotal", "pSubtotal"},
         {"porcentajeiva", "pPorcentajeIVA"},     {"iva", "pIVA"},                      {"subtotalantret", "pSubtotalAntRet"},
         {"tieneretenciones", "pTieneRetenciones"}, {"porcentajeretiva", "pPorcentajeRetIVA"},
         {"porcentajeretisr", "pPorcentajeRetISR"}, {"retiva", "pRetIVA"},              {"retisr", "pRetISR"},
         {"totalpagar", "pTotalPagar"},           {"tipomovimiento", "pTipoMovimiento"}, {"idcuentacontable", "pIDCuentaContable"},
         {"fecharegistro", "pFechaRegistro"},     {"usuario", "pUsuario"},
         {"unimedproducto", QVariant(ctx.text(QStringLiteral("pUniMedProducto")))},
         {"porcentajeieps", "pPorcentajeIEPS"},
         {"ieps", QVariant::fromValue(ctx.currency(QStringLiteral("pIEPS")).raw())},
         {"idactivo", "pIDActivo"},
         {"idfacturaoriginal", QVariant(ctx.int64(QStringLiteral("pIDFacturaOriginal")))},
         {"numproducto", "pNumProducto"},
         {"idcuentaiva", QVariant(ctx.int64(QStringLiteral("pIDcuentaIVA")))},
         {"idcuentaretiva", "pIDcuentaRetIVA"},
         {"idcuentaretisr", QVariant(ctx.int64(QStringLiteral("pIDcuentaRetISR")))},
         {"idproveedorext", QVariant(ctx.int64(QStringLiteral("pIDProveedorExt")))}});
    // The header's read, worded once per document.
    thread_local std::map<const Documento *, QString> cabeceras;
    // Keyed by the address of the Documento, which works because the callers pass only the two
    // constants above. A temporary one could reuse an address and receive another document's text.
    // Each thread has its own map, so no lock is needed.
    QString &cabecera = cabeceras[&d];
    // Built on a thread's first line for the document. For Remision it reads (SELECT h.idremision
    // FROM remisiones h WHERE h.idremision = :doc), which gives null when no such header exists.
    if (cabecera.isEmpty())
        cabecera = QStringLiteral("(SELECT h.%1 FROM %2 h WHERE h.%1 = :doc)").arg(L(d.clave), L(d.tabla));
    // SQLite gives the line's id as its rowid: no RETURNING, whose rows the
    // engine keeps and hands back as a result read into an answer.
    const bool sqlite = ctx.conn.engine() == db::Engine::SQLite;
    // A DbError raised while the statement is built, bound, run or waited for here becomes -126. A
    // refusal that arrives after the line was left queued can no longer reach this catch, so
    // leaveQueued is given the same code.
    try {
        // On SQLite the returning column is passed empty. The last two arguments fill the header's
        // key column with the subquery instead of a bound value.
        db::Query q(ctx.conn, conta::textoInsercion(L(d.detalles), fila, sqlite ? QString() : L(d.claveDetalle), false,
                                                    L(d.clave), cabecera));
        // The values by position: :v0 … in order, then :doc.
        for (std::size_t i = 0; i < fila.size(); ++i) q.bindAt(int(i), fila[i].second);
        // The header's id takes the position right after the row's values: with 31 values they
        // occupy 0 to 30 and :doc is 31. A column added to the list above moves it along without
        // any change here.
        q.bindAt(int(fila.size()), ctx.value(L(d.pId)));
        if (sqlite) {
            // This path runs the INSERT at once, so sinEsperar has no effect and a quotation line
            // also answers its real id.
            const qint64 id = q.execRowId();
            return id > 0 ? int(id) : -126;
        }
        db::Pipeline envio(ctx.conn);
        const db::Answer nueva = db::queueAnswer(q);
        // A caller that needs the id has to wait here, since the answer's rows can be read only
        // after the queued statement has been answered.
        if (!sinEsperar) {
            envio.finish();
        } else {
            ctx.leaveQueued(envio, -126);
            // The 1 means "queued" and must not be taken for a line id. If the answer is already
            // in, the code goes on and returns the real id, as in the waiting case.
            if (!nueva.answered()) return 1;
        }
        // An answer without rows is turned into id 0, and so into -126, before any field is read
        // from it.
        const qint64 id = nueva.rows().isEmpty() ? 0 : nueva.field(L(d.claveDetalle)).asInt64();
        return id > 0 ? int(id) : -126;
    } catch (const db::DbError &) {
        // No savepoint of its own: the code refuses the whole call.
        return -126;
    }
}

// Waits for the INSERT, so the caller receives the id of the new line and learns of a refusal from
// this very call.
int altaRemisionDetalle(db::ProcContext &ctx) { return altaDetalle(ctx, Remision, false); }
// A quotation's save reads no line's id back.
int altaCotizacionDetalle(db::ProcContext &ctx) { return altaDetalle(ctx, Cotizacion, true); }

int altaRemisionRegistro(db::ProcContext &ctx) {
    // Only the remission's own names and codes are set here, once for all calls; writing the
    // register row is left to altaRegistroSaldo.
    static const DocumentoConSaldo remision{"remisiones", "idremision", "pIDRemision", "remisiones registro",
                                            "idremisionregistro", -127, false};
    return altaRegistroSaldo(ctx, remision);
}

// Removes a document with its lines and register rows; 1, or 0 when it is
// not there.
int borraDocumento(db::ProcContext &ctx, const Documento &d, const QVariant &id) {
    // Set inside the block and read after it, so the result can tell whether the header row was
    // really removed.
    bool borrado = false;
    const bool ok = ctx.attempt([&] {
        // Lines and register rows go before the header, so neither is left pointing at a header
        // that is already gone.
        ejecuta(ctx.conn, QStringLiteral("DELETE FROM \"%1\" WHERE %2 = :d").arg(L(d.detalles), L(d.clave)), {{"d", id}});
        ejecuta(ctx.conn, QStringLiteral("DELETE FROM \"%1\" WHERE %2 = :d").arg(L(d.registro), L(d.clave)), {{"d", id}});
        // The key identifies one header, so a count of exactly 1 is the proof that it was there.
        borrado = ejecuta(ctx.conn, QStringLiteral("DELETE FROM %1 WHERE %2 = :d").arg(L(d.tabla), L(d.clave)),
                          {{"d", id}}) == 1;
        // Thrown rather than returned, so that the attempt ends as failed when the header is
        // missing instead of passing for a completed deletion.
        if (!borrado) throw db::DbError(QStringLiteral("documento no encontrado"));
    });
    // Both flags are needed: borrado would stay true if the attempt failed after the header's
    // DELETE had already counted its row.
    return ok && borrado ? 1 : 0;
}

// Refused while a deposit voucher, an advance or a payment collected the
// remission, or an invoice bills it.
int eliminarRemision(db::ProcContext &ctx) {
    // The checks have to come before the deletion, because borraDocumento also removes the
    // register rows they read. Answers 1 when deleted, -808 for a payment, -809 for an invoice and
    // -1 when there is no such remission.
    const QVariant id = ctx.value(QStringLiteral("pIDRemision"));
    // Register rows count only when one of the payment ids is above zero; null or zero does not
    // match. The opening "Alta" row is written without any of these ids, so it does not by itself
    // block the deletion of a new remission.
    if (cuenta(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM \"fichas deposito detalles\" WHERE idremision = :r"),
               {{"r", id}}) > 0 ||
        cuenta(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM \"remisiones registro\" WHERE idremision = :r AND "
                                        "(idfichadeposito > 0 OR idcheque > 0 OR idanticipo > 0 OR idnota > 0)"),
               {{"r", id}}) > 0)
        return -808;
    // Reached only when no payment was found, so a remission that is both collected and billed
    // answers -808.
    if (cuenta(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM \"facturas remision\" WHERE idremision = :r"), {{"r", id}}) > 0)
        return -809;
    // An id that does not exist passes the checks with counts of zero; borraDocumento then answers
    // 0, which becomes -1 here.
    return borraDocumento(ctx, Remision, id) > 0 ? 1 : -1;
}

// A quotation is refused while a payment refers to it through its register.
int eliminarCotizacion(db::ProcContext &ctx) {
    // Uses the same codes as eliminarRemision, but finds the invoice through the quotation's own
    // idfactura column instead of a linking table.
    const QVariant id = ctx.value(QStringLiteral("pIDCotizacion"));
    if (cuenta(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM \"cotizaciones registro\" WHERE idcotizacion = :c AND "
                                        "(idfichadeposito > 0 OR idcheque > 0 OR idanticipo > 0)"),
               {{"c", id}}) > 0)
        return -808;
    // An invoice made from it that is still there.
    if (cuenta(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM cotizaciones c JOIN facturas f ON "
                                        "f.idfactura = c.idfactura WHERE c.idcotizacion = :c"),
               {{"c", id}}) > 0)
        return -809;
    // Also reached when idfactura names an invoice that is no longer in facturas: the JOIN finds
    // no row for it, so the old reference does not hold the quotation back.
    return borraDocumento(ctx, Cotizacion, id) > 0 ? 1 : -1;
}

// One list serves the lines of both documents; only the name of the header's id differs. The names
// must agree with those altaDetalle reads, so a new column needs its entry here and its pair
// there.
std::vector<db::ProcParam> parametrosDetalle(const char *pId) {
    // The name arrives as a run-time pointer, so it is converted with fromLatin1; QStringLiteral
    // accepts only a literal.
    return {{QString::fromLatin1(pId), K::Integer},
            {QStringLiteral("pIDProducto"), K::Integer},
            {QStringLiteral("pClaveProducto"), K::Text},
            {QStringLiteral("pDescripcion"), K::Text},
            {QStringLiteral("pPrecioUnitario"), K::Currency},
            {QStringLiteral("pCantidad"), K::Currency},
            {QStringLiteral("pImporte"), K::Currency},
            {QStringLiteral("pImporteDescto"), K::Currency},
            {QStringLiteral("pSubtotal"), K::Currency},
            {QStringLiteral("pPorcentajeIVA"), K::Currency},
            {QStringLiteral("pIVA"), K::Currency},
            {QStringLiteral("pSubtotalAntRet"), K::Currency},
            {QStringLiteral("pTieneRetenciones"), K::Boolean},
            {QStringLiteral("pPorcentajeRetIVA"), K::Currency},
            {QStringLiteral("pPorcentajeRetISR"), K::Currency},
            {QStringLiteral("pRetIVA"), K::Currency},
            {QStringLiteral("pRetISR"), K::Currency},
            {QStringLiteral("pTotalPagar"), K::Currency},
            {QStringLiteral("pTipoMovimiento"), K::Text},
            {QStringLiteral("pIDCuentaContable"), K::Integer},
            {QStringLiteral("pFechaRegistro"), K::DateTime},
            {QStringLiteral("pUsuario"), K::Text},
            {QStringLiteral("pUniMedProducto"), K::Text},
            {QStringLiteral("pPorcentajeIEPS"), K::Currency},
            {QStringLiteral("pIEPS"), K::Currency},
            {QStringLiteral("pIDActivo"), K::Integer},
            {QStringLiteral("pIDFacturaOriginal"), K::Integer},
            {QStringLiteral("pNumProducto"), K::Integer},
            {QStringLiteral("pIDcuentaIVA"), K::Integer},
            {QStringLiteral("pIDcuentaRetIVA"), K::Integer},
            {QStringLiteral("pIDcuentaRetISR"), K::Integer},
            {QStringLiteral("pIDProveedorExt"), K::Integer}};
}

}  // namespace

// Ties each procedure name to its typed parameters and the function that serves it. The functions
// look their parameters up by name, so renaming one here also means changing the column lists and
// the Documento constants.
void registraDocumentosRemisiones() {
    auto &r = db::ProcedureRegistry::instance();
    // pTipoCambio is declared as Rate, unlike the amounts and percentages around it, which are
    // Currency. The percentages are called pPorcIVA, pPorcRetIVA and pPorcRetISR in this procedure
    // only.
    r.add(QStringLiteral("stpAltaRemision;1"),
          {{"pIDEmpresa", K::Integer},       {"pIDSucursal", K::Integer},      {"pIDCliente", K::Integer},
           {"pIDProveedor", K::Integer},     {"pIDVendedor", K::Integer},      {"pTipoPago", K::Text},
           {"pTipoRemision", K::Text},       {"pPrefijo", K::Text},            {"pNumRemision", K::Integer},
           {"pIDMoneda", K::Integer},        {"pFechaRemision", K::DateTime},  {"pDiasCondPago", K::Currency},
           {"pDiasCondEntrega", K::Currency}, {"pDiasProntoPago", K::Currency}, {"pDescProntoPago", K::Currency},
           {"pPorcIVA", K::Currency},        {"pTieneRetenciones", K::Boolean}, {"pPorcRetIVA", K::Currency},
           {"pPorcRetISR", K::Currency},     {"pImporte", K::Currency},        {"pImporteDescto", K::Currency},
           {"pSubtotal", K::Currency},       {"pIVA", K::Currency},            {"pSubtotalAntRet", K::Currency},
           {"pRetIVA", K::Currency},         {"pRetISR", K::Currency},         {"pTotalPagar", K::Currency},
           {"pTipoCambio", K::Rate},     {"pFluctuacion", K::Currency},    {"pClasificacionRem", K::Text},
           {"pTotalPagarLetra", K::Text},    {"pFormaPago", K::Text},          {"pEstadoRegistro", K::Text},
           {"pUsuario", K::Text},            {"pIDRFC", K::Integer},           {"pCondPago", K::Text},
           {"pMetodoPago", K::Text},         {"pNumCtaPago", K::Text},         {"pLugarExp", K::Text},
           {"pObservaciones", K::Text},      {"pOrdenCompra", K::Text},        {"pNumRequisicion", K::Text},
           {"pNumProveedorCompra", K::Text}, {"pPedido", K::Integer},          {"pMotivoDescto", K::Text},
           {"pNumPredial", K::Text},         {"pUbicacion", K::Text},          {"pIEPS", K::Currency}},
          altaRemision);
    // The id name passed here must equal Remision.pId, because altaDetalle binds :doc from that
    // parameter.
    r.add(QStringLiteral("stpAltaRemisionDetalle;1"), parametrosDetalle("pIDRemision"), altaRemisionDetalle);
    // The percentages carry the longer names pPorcentajeIVA, pPorcentajeRetIVA and
    // pPorcentajeRetISR, so the column list of altaRemision cannot be copied over unchanged.
    r.add(QStringLiteral("stpAltaCotizaciones;1"),
          {{"pIDEmpresa", K::Integer},         {"pIDSucursal", K::Integer},        {"pIDCliente", K::Integer},
           {"pIDProveedor", K::Integer},       {"pIDVendedor", K::Integer},        {"pTipoPago", K::Text},
           {"pTipoCotizacion", K::Text},       {"pSerie", K::Text},                {"pNumCotizacion", K::Integer},
           {"pIDMoneda", K::Integer},          {"pFechaCotizacion", K::DateTime},  {"pDiasCondPago", K::Currency},
           {"pDiasCondEntrega", K::Currency},  {"pDiasProntoPago", K::Currency},   {"pDescProntoPago", K::Currency},
           {"pPorcentajeIVA", K::Currency},    {"pTieneRetenciones", K::Boolean},  {"pPorcentajeRetIVA", K::Currency},
           {"pPorcentajeRetISR", K::Currency}, {"pImporte", K::Currency},          {"pImporteDescto", K::Currency},
           {"pSubtotal", K::Currency},         {"pIVA", K::Currency},              {"pSubtotalAntRet", K::Currency},
           {"pRetIVA", K::Currency},           {"pRetISR", K::Currency},           {"pIEPS", K::Currency},
           {"pTotalPagar", K::Currency},       {"pTotalPagarLetra", K::Text},      {"pTipoCambio", K::Rate},
           {"pFluctuacion", K::Currency},      {"pClasificacionCot", K::Text},     {"pIDCotizacionRegistro", K::Integer},
           {"pEliminado", K::Boolean},         {"pIDRFC", K::Integer},             {"pFormaPago", K::Text},
           {"pCondPago", K::Text},             {"pMetodoPago", K::Text},           {"pNumCtaPago", K::Text},
           {"pLugarExp", K::Text},             {"pObservaciones", K::Text},        {"pOrdenCompra", K::Text},
           {"pNumRequisicion", K::Text},       {"pNumProveedorCompra", K::Text},   {"pPedido", K::Integer},
           {"pMotivoDescto", K::Text},         {"pNumPredial", K::Text},           {"pUbicacion", K::Text},
           {"pUsuario", K::Text}},
          altaCotizaciones);
    // Must match Cotizacion.pId in the same way. This call may answer 1 for a line that is still
    // queued, so its result is a success code rather than a dependable id.
    r.add(QStringLiteral("stpAltaCotizacionDetalle;1"), parametrosDetalle("pIDCotizacion"), altaCotizacionDetalle);
    // The amount paid and the balances come in as parameters here, unlike the opening row, whose
    // figures registroInicial derives from the total.
    r.add(QStringLiteral("stpAltaRemisionRegistro;1"),
          {{"pIDRemision", K::Integer},     {"pFechaRegistro", K::DateTime}, {"pEstadoRegistro", K::Text},
           {"pTipoRegistro", K::Text},      {"pFormaPago", K::Text},         {"pCantidadPagada", K::Currency},
           {"pSaldoaPagar", K::Currency},   {"pSaldoAnterior", K::Currency}, {"pSaldoNuevo", K::Currency},
           {"pIDCheque", K::Integer},       {"pIDFichaDeposito", K::Integer}, {"pIDNota", K::Integer},
           {"pIDAnticipo", K::Integer}},
          altaRemisionRegistro);
    // The deletions take the document's id as Int64, while the procedures that add lines and
    // register rows declare it as Integer.
    r.add(QStringLiteral("stpEliminarRemisionError;1"), {{"pIDRemision", K::Int64}}, eliminarRemision);
    r.add(QStringLiteral("stpEliminarCotizacionError;1"), {{"pIDCotizacion", K::Int64}}, eliminarCotizacion);
}

}  // namespace documentos
}  // namespace qv::procedures
