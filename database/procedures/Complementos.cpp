// Complement records of an invoice: the payments of a payment receipt and the
// invoices each pays, the lease data, the notary catalogue and the notary
// complement with its properties, sellers and buyers, and the foreign-trade
// complement with its goods.
#include "database/procedures/Complementos.h"

#include "database/procedures/ComplementosComun.h"

namespace qv::procedures {
namespace {

using K = db::ParamKind;
using comp::existe;
using conta::ejecuta;
using conta::inserta;
using conta::valor;

using comp::s;

// --- Payments complement ----------------------------------------------------

int altaFacComplPago(db::ProcContext &ctx) {
    // Results follow one convention here: a positive number is the id of the row, a negative one
    // says which check refused the call. The receipt is an ordinary row of facturas and must
    // already be saved, because the payment hangs from its id; otherwise the result is -109.
    if (!existe(ctx.conn, "facturas", "idfactura", ctx.int64(s("pIDFactura")))) return -109;
    const qint64 id = inserta(ctx, s("facturas complpago"), s("idfacturacomplpago"),
                              {{"idfactura", "pIDFactura"},
                               {"version", "pVersion"},
                               {"fechapago", "pFechaPago"},
                               {"idcatformapago", "pIDCatFormaPago"},
                               {"idcatmoneda", "pIDCatMoneda"},
                               {"idmoneda", "pIDMoneda"},
                               {"tipocambio", "pTipoCambio"},
                               {"monto", "pMonto"},
                               {"numoperacion", "pNumOperacion"},
                               {"idbancoctaorigen", "pIDBancoCtaOrigen"},
                               {"rfcemisorctaord", "pRFCEmisorCtaOrd"},
                               {"nombancoord", "pNomBancoOrd"},
                               {"ctaordenante", "pCtaOrdenante"},
                               {"idbancoctaben", "pIDBancoCtaBen"},
                               {"rfcemisorctaben", "pRFCEmisorCtaBen"},
                               {"nombancoben", "pNomBancoBen"},
                               {"ctabeneficiario", "pCtaBeneficiario"},
                               {"tipocadpago", "pTipoCadPago"},
                               {"certpago", "pCertPago"},
                               {"cadpago", "pCadPago"},
                               {"sellopago", "pSelloPago"},
                               {"idficha", "pIDFicha"},
                               {"usuario", "pUsuario"},
                               {"impretiva", "pImpRetIVA"},
                               {"impretisr", "pImpRetISR"},
                               {"impieps", "pImpIEPS"},
                               {"basetrasiva16", "pBaseTrasIVA16"},
                               {"imptrasiva16", "pImpTrasIVA16"},
                               {"basetrasiva8", "pBaseTrasIVA8"},
                               {"imptrasiva8", "pImpTrasIVA8"},
                               {"basetrasiva0", "pBaseTrasIVA0"},
                               {"imptrasiva0", "pImpTrasIVA0"},
                               {"basetrasivaexento", "pBaseTrasIVAExento"},
                               {"tipocambiodia", "pTipoCambioDia"}});
    // A failed insert has its own code, -133, so the caller can tell it from the -109 of a missing
    // receipt. The id returned on success is what altaFacComplPagoDoctoRel needs as
    // pIDFacturaComplPago, so the payment is recorded first and its paid invoices after it.
    return id > 0 ? int(id) : -133;
}

// Records one invoice paid by a payment. Two invoices are involved: pIDFactura is the receipt that
// carries the payment and pIDFacturaDR is the invoice being paid. Swapping them is caught by the
// comparison with the receipt read from the payment, unless both are the same invoice.
int altaFacComplPagoDoctoRel(db::ProcContext &ctx) {
    // The payment must belong to the receipt the row names.
    const qint64 receipt = valor(ctx.conn,
                                 s("SELECT idfactura FROM \"facturas complpago\" WHERE idfacturacomplpago = :p"),
                                 {{"p", ctx.int64(s("pIDFacturaComplPago"))}}, 0)
                               .toLongLong();
    // The read falls back to 0 when no payment has that id, so an unknown payment and one without
    // an invoice both end here as -109.
    if (receipt <= 0) return -109;
    // The row stores the receipt's id a second time, beside the payment's id, and
    // eliminaComplementosFactura deletes by that copy. A row with another invoice there would
    // outlive its payment. For example, if payment 7 belongs to receipt 40, a call with pIDFactura
    // 41 gets -110 and only 40 goes on.
    if (ctx.int64(s("pIDFactura")) <= 0 || ctx.int64(s("pIDFactura")) != receipt) return -110;
    // The paid invoice must be a row of facturas too, whatever pIDDocumento says; the text of that
    // parameter is stored but not compared with the invoice found.
    if (!existe(ctx.conn, "facturas", "idfactura", ctx.int64(s("pIDFacturaDR")))) return -111;
    const qint64 id = inserta(ctx, s("facturas complpago doctorel"), s("iddoctorel"),
                              {{"idfacturacomplpago", "pIDFacturaComplPago"},
                               {"idfactura", "pIDFactura"},
                               {"iddocumento", "pIDDocumento"},
                               {"idfacturadr", "pIDFacturaDR"},
                               {"numparcialidad", "pNumParcialidad"},
                               {"impsaldoant", "pImpSaldoAnt"},
                               {"imppagado", "pImpPagado"},
                               {"impsaldoinsoluto", "pImpSaldoInsoluto"},
                               {"totalimpret", "pTotalImpRet"},
                               {"totalimptras", "pTotalImpTras"},
                               {"porciva", "pPorcIVA"},
                               {"iva", "pIVA"},
                               {"porcretiva", "pPorcRetIVA"},
                               {"retiva", "pRetIVA"},
                               {"porcretisr", "pPorcRetISR"},
                               {"retisr", "pRetISR"},
                               {"porcieps", "pPorcIEPS"},
                               {"ieps", "pIEPS"},
                               {"idcatmonedadr", "pIDCatMonedaDR"},
                               {"tipocambiodr", "pTipoCambioDR"},
                               {"usuario", "pUsuario"}});
    // -131 means that the checks passed and the insert gave no id; it is a different code from the
    // -133 of the payment itself.
    return id > 0 ? int(id) : -131;
}

// --- Lease data -------------------------------------------------------------

// One per invoice: saving the invoice again replaces its lease data.
int altaFacturaArrendamiento(db::ProcContext &ctx) {
    // Kept in a local because the existence check and the delete must both act on the same invoice
    // that the insert then names.
    const qint64 factura = ctx.int64(s("pIDFactura"));
    // This check comes before the delete, so a call for an unknown invoice changes nothing. Its
    // code, -133, is also the one for a failed insert below, so the caller cannot tell the two
    // cases apart by the number.
    if (!existe(ctx.conn, "facturas", "idfactura", factura)) return -133;
    // Removing the old row first is what keeps one row per invoice: the insert adds a row each
    // time and does not look for an earlier one. On the first save the delete simply matches
    // nothing. The id therefore changes with each save and must not be kept as a lasting
    // reference.
    ejecuta(ctx.conn, s("DELETE FROM \"facturas arrendamiento\" WHERE idfactura = :f"), {{"f", factura}});
    const qint64 id = inserta(ctx, s("facturas arrendamiento"), s("idfacturaarrendamiento"),
                              {{"idfactura", "pIDFactura"},
                               {"numpredial", "pNumPredial"},
                               {"ubicacion", "pUbicacion"},
                               {"calle", "pCalle"},
                               {"numext", "pNumExt"},
                               {"numint", "pNumInt"},
                               {"colonia", "pColonia"},
                               {"codigopostal", "pCodigoPostal"},
                               {"localidad", "pLocalidad"},
                               {"estado", "pEstado"},
                               {"pais", "pPais"}});
    return id > 0 ? int(id) : -133;
}

// --- Notary catalogue -------------------------------------------------------

// The checks the new and the changed notary share; 0 when the data is sound.
int revisaNotario(db::ProcContext &ctx, bool nuevo) {
    // Checks run in a fixed order and the first failure decides the code. With both an empty CURP
    // and a notary office number of 0 the caller sees -300, and learns of -301 only after
    // correcting the CURP.
    const qint64 numero = ctx.int64(s("pNumNotario"));
    // Zero has a meaning only for a new notary, where it asks altaNotarios to assign the number.
    // With 0, a new notary passes and a changed one gets -299; with -1 both get -299; with 25 both
    // pass.
    if (nuevo ? numero < 0 : numero <= 0) return -299;
    // The CURP is only required to hold something other than spaces; its length and form are not
    // examined. Both callers store it trimmed, in line with what is tested here.
    if (ctx.text(s("pCURP")).trimmed().isEmpty()) return -300;
    if (ctx.integer(s("pNumNotaria")) <= 0) return -301;
    if (ctx.int64(s("pIDEntidadSat")) <= 0) return -302;
    return 0;
}

// Adds a notary to the catalogue, either under the number given or under one taken here. Returns
// the id of the row (idnotario), not the notary's number, so a caller that left the number at 0
// has to read the row to learn which one was assigned.
int altaNotarios(db::ProcContext &ctx) {
    // Any code other than 0 leaves at once, before a number is taken or a row is written.
    if (const int error = revisaNotario(ctx, true)) return error;
    // Not const because 0 is replaced below by the assigned number. From here on this variable,
    // and not the parameter pNumNotario, holds the number to store.
    qint64 numero = ctx.int64(s("pNumNotario"));
    if (numero > 0) {
        // A number typed by the user must be free. If a notary numbered 25 exists, a second call
        // with 25 gets -303 and the existing row stays as it was. An assigned number skips this
        // query, since it does not come from the user.
        if (valor(ctx.conn, s("SELECT COUNT(*) AS n FROM notarios WHERE numnotario = :n"), {{"n", numero}}, 0)
                .toLongLong() > 0)
            return -303;
    } else {
        // A notary the screen has no number for is numbered here, inside the write.
        numero = ctx.nextNumber(s("notarios"), s("numnotario"));
    }
    // In these lists a plain string names the parameter that supplies the column, while a QVariant
    // supplies the value itself. The number and the CURP need the second form: the parameter may
    // still hold 0, and the CURP goes in without its outer spaces.
    const qint64 id = inserta(ctx, s("notarios"), s("idnotario"),
                              {{"numnotario", QVariant(numero)},
                               {"nomnotario", "pNomNotario"},
                               {"curp", QVariant(ctx.text(s("pCURP")).trimmed())},
                               {"numnotaria", "pNumNotaria"},
                               {"identidadsat", "pIDEntidadSat"},
                               {"adscripcion", "pAdscripcion"},
                               {"usuario", "pUsuario"}});
    // Here a failed insert gives 0, unlike the payment procedures, which use a negative code for
    // it. A caller of the notary and foreign-trade procedures must therefore test for a result
    // above 0 and not only for negative ones.
    return id > 0 ? int(id) : 0;
}

// Changes a notary found by idnotario. The number is an ordinary column and may change with the
// rest, while the id, which the notary complements of invoices refer to, stays the same. Each of
// the listed columns is overwritten, so the caller sends the whole record and not just the fields
// that changed.
int modNotarios(db::ProcContext &ctx) {
    if (const int error = revisaNotario(ctx, false)) return error;
    const qint64 id = ctx.int64(s("pIDNotario"));
    // In this procedure -303 means that no notary has that id; in altaNotarios the same code means
    // that the number is taken. The codes have to be read together with the name of the procedure
    // called.
    if (!existe(ctx.conn, "notarios", "idnotario", id)) return -303;
    // The update runs inside attempt, whose false result becomes a return of 0. On success the
    // caller gets back the same id it sent.
    const bool ok = ctx.attempt([&] {
        ejecuta(ctx.conn,
                s("UPDATE notarios SET numnotario = :num, nomnotario = :nom, curp = :curp, numnotaria = :notaria, "
                  "identidadsat = :ent, adscripcion = :ads, usuario = :u WHERE idnotario = :id"),
                {{"num", ctx.value(s("pNumNotario"))},
                 {"nom", ctx.value(s("pNomNotario"))},
                 {"curp", ctx.text(s("pCURP")).trimmed()},
                 {"notaria", ctx.value(s("pNumNotaria"))},
                 {"ent", ctx.value(s("pIDEntidadSat"))},
                 {"ads", ctx.value(s("pAdscripcion"))},
                 {"u", ctx.value(s("pUsuario"))},
                 {"id", id}});
    });
    return ok ? int(id) : 0;
}

// --- Notary complement ------------------------------------------------------

void eliminaNotariosFactura(db::Connection &c, qint64 idFactura) {
    // The three lists know their complement only by idfacturanotario, so the rows to delete are
    // found through a subquery on the parent table. That is why the parent goes last: with it gone
    // the subquery would find nothing and the lists' rows would stay behind without a complement.
    for (const char *lista : {"facturas notarios inmuebles", "facturas notarios enajenantes",
                              "facturas notarios adquirientes"})
        ejecuta(c,
                QStringLiteral("DELETE FROM \"%1\" WHERE idfacturanotario IN "
                               "(SELECT idfacturanotario FROM \"facturas notarios\" WHERE idfactura = :f)")
                    .arg(s(lista)),
                {{"f", idFactura}});
    // Only the invoice's complement is removed. The notary it names belongs to the catalogue,
    // which other invoices share, and is left alone.
    ejecuta(c, s("DELETE FROM \"facturas notarios\" WHERE idfactura = :f"), {{"f", idFactura}});
}

// One complement per invoice: recording it again replaces the earlier one
// with its lists.
int altaFacturaNotarios(db::ProcContext &ctx) {
    // Read once and used for the check and for the replacement, so that what is deleted belongs to
    // the invoice that was verified.
    const qint64 factura = ctx.int64(s("pIDFactura"));
    if (!existe(ctx.conn, "facturas", "idfactura", factura)) return -300;
    if (ctx.text(s("pVersion")).trimmed().isEmpty()) return -301;
    // The complement keeps just the notary's id, so the notary must be in the catalogue
    // beforehand, through altaNotarios if need be.
    if (!existe(ctx.conn, "notarios", "idnotario", ctx.int64(s("pIDNotario")))) return -302;
    if (ctx.int64(s("pNumInstrumento")) <= 0) return -303;
    // The amount of the operation must be above zero, while the subtotal and the IVA below may be
    // exactly zero and are refused only when negative. Thus 500,000 with a subtotal of 0 and an
    // IVA of 0 is accepted, and an operation of 0 gets -304.
    if (ctx.currency(s("pMontoOperacion")).raw() <= 0) return -304;
    if (ctx.currency(s("pSubtotal")).raw() < 0) return -305;
    if (ctx.currency(s("pIVA")).raw() < 0) return -306;
    // Placed after the last check so that a refused call leaves the earlier complement whole. It
    // also removes the properties, sellers and buyers, and the insert below gives a new id; the
    // caller must send those lists again under that id after each recording.
    eliminaNotariosFactura(ctx.conn, factura);
    const qint64 id = inserta(ctx, s("facturas notarios"), s("idfacturanotario"),
                              {{"idfactura", "pIDFactura"},
                               {"version", "pVersion"},
                               {"idnotario", "pIDNotario"},
                               {"numinstrumento", "pNumInstrumento"},
                               {"fechafirma", "pFechaFirma"},
                               {"montooperacion", "pMontoOperacion"},
                               {"subtotal", "pSubtotal"},
                               {"iva", "pIVA"},
                               {"coprosocconyugale", "pCoproSocConyugalE"},
                               {"coprosocconyugala", "pCoproSocConyugalA"},
                               {"usuario", "pUsuario"}});
    return id > 0 ? int(id) : 0;
}

// Adds one property to a notary complement. It replaces nothing, so each call adds a row; the
// lists are emptied only through eliminaNotariosFactura, when the complement is recorded again or
// the invoice's complements are deleted.
int altaFacturaNotariosInmuebles(db::ProcContext &ctx) {
    // The parent must exist under the id given. An id from before the complement was last recorded
    // no longer exists and gets -300.
    if (!existe(ctx.conn, "facturas notarios", "idfacturanotario", ctx.int64(s("pIDFacturaNotario")))) return -300;
    // Each required text is paired with its own code, and the order of the pairs decides which one
    // is reported. With the street and the municipality both blank the loop stops at the street
    // and returns -302. A new required text needs a pair of its own with a code not used further
    // down.
    const std::pair<const char *, int> requeridos[] = {
        {"pTipoInmueble", -301}, {"pCalle", -302}, {"pMunicipio", -303}};
    for (const auto &[p, codigo] : requeridos)
        if (ctx.text(s(p)).trimmed().isEmpty()) return codigo;
    // The parameter is spelled pIDEntidadSAT here and pIDEntidadSat in the notary catalogue. Each
    // spelling matches the one its procedure is registered with, so a change has to be made in
    // both places.
    if (ctx.int64(s("pIDEntidadSAT")) <= 0) return -304;
    if (ctx.text(s("pPais")).trimmed().isEmpty()) return -305;
    if (ctx.text(s("pCodigoPostal")).trimmed().isEmpty()) return -306;
    const qint64 id = inserta(ctx, s("facturas notarios inmuebles"), s("idfacturanotarioinmueble"),
                              {{"idfacturanotario", "pIDFacturaNotario"},
                               {"tipoinmueble", "pTipoInmueble"},
                               {"calle", "pCalle"},
                               {"numexterior", "pNumExterior"},
                               {"numinterior", "pNumInterior"},
                               {"colonia", "pColonia"},
                               {"localidad", "pLocalidad"},
                               {"referencia", "pReferencia"},
                               {"municipio", "pMunicipio"},
                               {"identidadsat", "pIDEntidadSAT"},
                               {"pais", "pPais"},
                               {"codigopostal", "pCodigoPostal"},
                               {"usuario", "pUsuario"}});
    return id > 0 ? int(id) : 0;
}

// Sellers and buyers share their shape; only the table differs.
int altaPersonaNotarios(db::ProcContext &ctx, const char *tabla, const char *clave) {
    // As with the properties, altaFacturaNotarios has to run first and its result is the id
    // expected here. The person's row holds no invoice id of its own, which is why deletion has to
    // go through the complement.
    if (!existe(ctx.conn, "facturas notarios", "idfacturanotario", ctx.int64(s("pIDFacturaNotario")))) return -300;
    // Both surnames are not treated alike: pApPaterno is required, whereas pApMaterno is stored
    // without a check, since a person may have only one.
    const std::pair<const char *, int> requeridos[] = {
        {"pNombre", -301}, {"pApPaterno", -302}, {"pRFC", -303}, {"pCURP", -304}};
    for (const auto &[p, codigo] : requeridos)
        if (ctx.text(s(p)).trimmed().isEmpty()) return codigo;
    // The share is declared and read as Currency, so the test is made on its stored amount. It
    // only has to be above zero, and it is checked for this one person without looking at the
    // other rows.
    if (ctx.currency(s("pPorcentaje")).raw() <= 0) return -305;
    const qint64 id = inserta(ctx, s(tabla), s(clave),
                              {{"idfacturanotario", "pIDFacturaNotario"},
                               {"nombre", "pNombre"},
                               {"appaterno", "pApPaterno"},
                               {"apmaterno", "pApMaterno"},
                               {"rfc", "pRFC"},
                               {"curp", "pCURP"},
                               {"porcentaje", "pPorcentaje"},
                               {"usuario", "pUsuario"}});
    return id > 0 ? int(id) : 0;
}

// --- Foreign-trade complement ----------------------------------------------

void eliminaComExtFactura(db::Connection &c, qint64 idFactura) {
    // The descriptions carry the invoice's id and can be deleted directly, while the goods lines
    // are found through the complement. The goods therefore have to go before the row of facturas
    // comext, or the subquery would no longer find which lines were the invoice's.
    ejecuta(c, s("DELETE FROM \"facturas comext descripciones\" WHERE idfactura = :f"), {{"f", idFactura}});
    ejecuta(c,
            s("DELETE FROM \"facturas comext detalles\" WHERE idfacturacomext IN "
              "(SELECT idfacturacomext FROM \"facturas comext\" WHERE idfactura = :f)"),
            {{"f", idFactura}});
    ejecuta(c, s("DELETE FROM \"facturas comext\" WHERE idfactura = :f"), {{"f", idFactura}});
}

// One complement per invoice: recording it again replaces the earlier one
// with its goods.  The exporter number is optional in the complement itself,
// so an empty one is stored as given.
int altaFacturaComExt(db::ProcContext &ctx) {
    const qint64 factura = ctx.int64(s("pIDFactura"));
    if (!existe(ctx.conn, "facturas", "idfactura", factura)) return -300;
    // The spaces around the version are dropped before it is tested, and the operation type is
    // waived for the exact text 4.0 alone. With pIDCatTipoOperacion at 0, the version "4.0" goes
    // on and "1.1" gets -302.
    const QString version = ctx.text(s("pVersion")).trimmed();
    if (version.isEmpty()) return -301;
    // Foreign trade 2.0, the complement of a CFDI 4.0, has no operation type.
    if (version != QLatin1String("4.0") && ctx.int64(s("pIDCatTipoOperacion")) <= 0) return -302;
    // From here each required value has its own code, and -304 is not among those returned. The
    // exporter number and the reason for transfer have no check, so an absent one does not stop
    // the recording.
    if (ctx.int64(s("pIDCatClavePedimento")) <= 0) return -303;
    if (ctx.int64(s("pIDCatIncoterm")) <= 0) return -305;
    // The exchange rate is read with rate and the total with currency, matching the kinds both
    // parameters are registered with. The two must be above zero.
    if (ctx.rate(s("pTipoCambioUSD")).raw() <= 0) return -306;
    if (ctx.currency(s("pTotalUSD")).raw() <= 0) return -307;
    if (ctx.int64(s("pIDEmisor")) <= 0) return -308;
    if (ctx.int64(s("pIDReceptor")) <= 0) return -309;
    // The addressee is optional: 0 stands for none and is accepted, and only a negative id gets
    // -310. The issuer and the receiver above must have ids above zero.
    if (ctx.int64(s("pIDDestinatario")) < 0) return -310;
    // Everything that hangs from the earlier complement goes with it: goods, descriptions and the
    // addresses kept in its own row. The order for the caller is therefore this procedure first,
    // then domiciliosFacturaComExt and the goods with the new id, and after each goods line its
    // descriptions.
    eliminaComExtFactura(ctx.conn, factura);
    const qint64 id = inserta(ctx, s("facturas comext"), s("idfacturacomext"),
                              {{"idfactura", "pIDFactura"},
                               {"version", "pVersion"},
                               {"idcatmotivotraslado", "pIDCatMotivoTraslado"},
                               {"idcattipooperacion", "pIDCatTipoOperacion"},
                               {"idcatclavepedimento", "pIDCatClavePedimento"},
                               {"certificadoorigen", "pCertificadoOrigen"},
                               {"numcertificado", "pNumCertificado"},
                               {"numexportador", "pNumExportador"},
                               {"idcatincoterm", "pIDCatIncoterm"},
                               {"subdivision", "pSubdivision"},
                               {"observaciones", "pObservaciones"},
                               {"tipocambiousd", "pTipoCambioUSD"},
                               {"totalusd", "pTotalUSD"},
                               {"idemisor", "pIDEmisor"},
                               {"idpropietario", "pIDPropietario"},
                               {"idreceptor", "pIDReceptor"},
                               {"iddestinatario", "pIDDestinatario"},
                               {"usuario", "pUsuario"}});
    return id > 0 ? int(id) : 0;
}

// The addresses the complement states for its three parties and the
// addressee's name and tax registration abroad, kept beside the complement
// so that the saved invoice's CFDI is built again from its rows alone.
constexpr const char *kDomiciliosComExt[][2] = {
    {"calleemisor", "pCalleEmisor"},
    {"estadoemisor", "pEstadoEmisor"},
    {"paisemisor", "pPaisEmisor"},
    {"cpemisor", "pCPEmisor"},
    {"callereceptor", "pCalleReceptor"},
    {"estadoreceptor", "pEstadoReceptor"},
    {"paisreceptor", "pPaisReceptor"},
    {"cpreceptor", "pCPReceptor"},
    {"nomdestinatario", "pNomDestinatario"},
    {"numregidtrib", "pNumRegIdTrib"},
    {"calledestinatario", "pCalleDestinatario"},
    {"estadodestinatario", "pEstadoDestinatario"},
    {"paisdestinatario", "pPaisDestinatario"},
    {"cpdestinatario", "pCPDestinatario"},
    {"numregidtribreceptor", "pNumRegIdTribReceptor"},
};

// Fills in the address columns of a complement already recorded. The statement is built from
// kDomiciliosComExt, so a column added to that table is updated, bound and registered as a
// parameter without touching this function; the column itself must exist in facturas comext.
int domiciliosFacturaComExt(db::ProcContext &ctx) {
    const qint64 comext = ctx.int64(s("pIDFacturaComExt"));
    if (!existe(ctx.conn, "facturas comext", "idfacturacomext", comext)) return -300;
    QStringList asignaciones;
    // Each column serves as its own placeholder name, so the first piece is "calleemisor =
    // :calleemisor". The names joined into the text come from the constant table; the caller's
    // values enter only through bind.
    for (const auto &[columna, parametro] : kDomiciliosComExt)
        asignaciones << QString::fromLatin1(columna) + QStringLiteral(" = :") + QString::fromLatin1(columna);
    db::Query q(ctx.conn, s("UPDATE \"facturas comext\" SET ") + asignaciones.join(QStringLiteral(", ")) +
                              s(" WHERE idfacturacomext = :c"));
    // This pass must cover the same table as the one above, so that no placeholder is left without
    // a value. Blank texts are bound as well: a call overwrites all the address columns, and an
    // address left empty replaces the one stored before.
    for (const auto &[columna, parametro] : kDomiciliosComExt)
        q.bind(QString::fromLatin1(columna), conta::noNulo(ctx.text(QString::fromLatin1(parametro)).trimmed()));
    q.bind(s("c"), comext);
    // No new row is made here, so what the caller gets back is the id of the complement it sent.
    q.exec();
    return int(comext);
}

// Adds one goods line to a complement. The invoice is read from the complement and then compared
// with the one the caller names, because the line stores both ids and the descriptions later copy
// both from it.
int altaFacturaComExtDet(db::ProcContext &ctx) {
    const qint64 comext = ctx.int64(s("pIDFacturaComExt"));
    // Asking for the invoice also proves that the complement exists: the fallback of 0 covers the
    // unknown id, and -300 is returned for it.
    const qint64 factura =
        valor(ctx.conn, s("SELECT idfactura FROM \"facturas comext\" WHERE idfacturacomext = :c"), {{"c", comext}}, 0)
            .toLongLong();
    if (factura <= 0) return -300;
    if (ctx.text(s("pNoIdentificacion")).trimmed().isEmpty()) return -301;
    if (ctx.text(s("pFraccionArancelaria")).trimmed().isEmpty()) return -302;
    // The customs quantity is a Currency like the two values, not an integer, so fractions of a
    // unit such as 2.5 are possible. Quantity, unit value and dollar value must each be above
    // zero; their product is not compared with the dollar value.
    if (ctx.currency(s("pCantidadAd")).raw() <= 0) return -303;
    if (ctx.int64(s("pIDCatUnidadAd")) <= 0) return -304;
    if (ctx.currency(s("pValorUnitarioAd")).raw() <= 0) return -305;
    if (ctx.currency(s("pValorDolaresAd")).raw() <= 0) return -306;
    // An identification number may appear once in a complement. The count is limited to this
    // complement, so the same article can be in the complements of other invoices, while a second
    // line with it here gets -307.
    if (valor(ctx.conn,
              s("SELECT COUNT(*) AS n FROM \"facturas comext detalles\" WHERE idfacturacomext = :c "
                "AND noidentificacion = :n"),
              {{"c", comext}, {"n", ctx.value(s("pNoIdentificacion"))}}, 0)
            .toLongLong() > 0)
        return -307;
    // This comes last, so a repeated article is reported as -307 even when the invoice is wrong as
    // well. The insert takes the invoice from the parameter, and this comparison is what makes
    // that equal to the complement's own.
    if (ctx.int64(s("pIDFactura")) != factura) return -308;
    const qint64 id = inserta(ctx, s("facturas comext detalles"), s("idfacturacomextdet"),
                              {{"idfacturacomext", "pIDFacturaComExt"},
                               {"idfactura", "pIDFactura"},
                               {"idfacturadetalle", "pIDFacturaDetalle"},
                               {"noidentificacion", "pNoIdentificacion"},
                               {"fraccionarancelaria", "pFraccionArancelaria"},
                               {"descripcion", "pDescripcion"},
                               {"cantidadad", "pCantidadAd"},
                               {"idcatunidadad", "pIDCatUnidadAd"},
                               {"valorunitarioad", "pValorUnitarioAd"},
                               {"valordolaresad", "pValorDolaresAd"},
                               {"marca", "pMarca"},
                               {"modelo", "pModelo"},
                               {"submodelo", "pSubModelo"},
                               {"numeroserie", "pNumeroSerie"},
                               {"tienemasatributos", "pTieneMasAtributos"},
                               {"usuario", "pUsuario"}});
    return id > 0 ? int(id) : 0;
}

// One specific description of a goods line; the line gives the complement
// and the invoice.  The brand is the one part the complement requires.
int altaFacturaComExtDesc(db::ProcContext &ctx) {
    // The caller names only the goods line. The complement and the invoice are not parameters of
    // this procedure, so they cannot disagree with the line.
    const qint64 det = ctx.int64(s("pIDFacturaComExtDet"));
    db::Query q(ctx.conn, s("SELECT idfacturacomext, idfactura FROM \"facturas comext detalles\" "
                            "WHERE idfacturacomextdet = :d"));
    q.bind(s("d"), det);
    q.open();
    if (q.eof()) return -300;
    // Both ids are taken while the query is open and on its row; the insert further down uses
    // these copies once the query is closed.
    const qint64 comext = q.field(s("idfacturacomext")).asInt64(), factura = q.field(s("idfactura")).asInt64();
    q.close();
    if (ctx.text(s("pMarca")).trimmed().isEmpty()) return -301;
    // The invoice id copied from the line is what eliminaComExtFactura searches by, so a
    // description without it would remain when the complement is replaced. A line may have several
    // descriptions, as nothing here looks for an earlier one.
    const qint64 id = inserta(ctx, s("facturas comext descripciones"), s("idfacturacomextdesc"),
                              {{"idfacturacomextdet", "pIDFacturaComExtDet"},
                               {"idfacturacomext", QVariant(comext)},
                               {"idfactura", QVariant(factura)},
                               {"marca", "pMarca"},
                               {"modelo", "pModelo"},
                               {"submodelo", "pSubModelo"},
                               {"numeroserie", "pNumeroSerie"},
                               {"usuario", "pUsuario"}});
    return id > 0 ? int(id) : 0;
}

// One list serves the registration of sellers and of buyers, as both run altaPersonaNotarios. It
// is filled when the program's static objects are built, so registraComplementos has to be called
// after that and not from the initialiser of a static object in another source.
const std::vector<db::ProcParam> parametrosPersonaNotarios = {
    {"pIDFacturaNotario", K::Int64}, {"pNombre", K::Text}, {"pApPaterno", K::Text},      {"pApMaterno", K::Text},
    {"pRFC", K::Text},               {"pCURP", K::Text},   {"pPorcentaje", K::Currency}, {"pUsuario", K::Text}};

}  // namespace

// Ties each procedure name, with its ";1" ending, to its parameters and the function that carries
// it out. The names and kinds here are a contract with the functions above: a parameter that a
// function reads or names in an insert list must be declared here with the kind it is read as.
void registraComplementos() {
    auto &r = db::ProcedureRegistry::instance();
    r.add(s("stpAltaFacComplPago;1"),
          {{"pIDFactura", K::Int64},        {"pVersion", K::Text},          {"pFechaPago", K::DateTime},
           {"pIDCatFormaPago", K::Int64},   {"pIDCatMoneda", K::Int64},     {"pIDMoneda", K::Int64},
           {"pTipoCambio", K::Rate},        {"pMonto", K::Currency},        {"pNumOperacion", K::Text},
           {"pIDBancoCtaOrigen", K::Int64}, {"pRFCEmisorCtaOrd", K::Text},  {"pNomBancoOrd", K::Text},
           {"pCtaOrdenante", K::Text},      {"pIDBancoCtaBen", K::Int64},   {"pRFCEmisorCtaBen", K::Text},
           {"pNomBancoBen", K::Text},       {"pCtaBeneficiario", K::Text},  {"pTipoCadPago", K::Text},
           {"pCertPago", K::Text},          {"pCadPago", K::Text},          {"pSelloPago", K::Text},
           {"pIDFicha", K::Int64},          {"pUsuario", K::Text},          {"pImpRetIVA", K::Currency},
           {"pImpRetISR", K::Currency},     {"pImpIEPS", K::Currency},      {"pBaseTrasIVA16", K::Currency},
           {"pImpTrasIVA16", K::Currency},  {"pBaseTrasIVA8", K::Currency}, {"pImpTrasIVA8", K::Currency},
           {"pBaseTrasIVA0", K::Currency},  {"pImpTrasIVA0", K::Currency},  {"pBaseTrasIVAExento", K::Currency},
           {"pTipoCambioDia", K::Rate}},
          altaFacComplPago);
    r.add(s("stpAltaFacComplPagoDoctoRel;1"),
          {{"pIDFacturaComplPago", K::Int64}, {"pIDFactura", K::Int64},         {"pIDDocumento", K::Text},
           {"pIDFacturaDR", K::Int64},        {"pNumParcialidad", K::Integer},  {"pImpSaldoAnt", K::Currency},
           {"pImpPagado", K::Currency},       {"pImpSaldoInsoluto", K::Currency}, {"pTotalImpRet", K::Currency},
           {"pTotalImpTras", K::Currency},    {"pPorcIVA", K::Rate},        {"pIVA", K::Currency},
           {"pPorcRetIVA", K::Rate},      {"pRetIVA", K::Currency},         {"pPorcRetISR", K::Rate},
           {"pRetISR", K::Currency},          {"pPorcIEPS", K::Rate},       {"pIEPS", K::Currency},
           {"pIDCatMonedaDR", K::Int64},      {"pTipoCambioDR", K::Rate},       {"pUsuario", K::Text}},
          altaFacComplPagoDoctoRel);
    r.add(s("stpAltaFacturaArrendamiento;1"),
          {{"pIDFactura", K::Int64}, {"pNumPredial", K::Text}, {"pUbicacion", K::Text}, {"pCalle", K::Text},
           {"pNumExt", K::Text},     {"pNumInt", K::Text},     {"pColonia", K::Text},   {"pCodigoPostal", K::Text},
           {"pLocalidad", K::Text},  {"pEstado", K::Text},     {"pPais", K::Text}},
          altaFacturaArrendamiento);
    r.add(s("stpAltaNotarios;1"),
          {{"pNumNotario", K::Int64}, {"pNomNotario", K::Text}, {"pCURP", K::Text}, {"pNumNotaria", K::Integer},
           {"pIDEntidadSat", K::Int64}, {"pAdscripcion", K::Text}, {"pUsuario", K::Text}},
          altaNotarios);
    r.add(s("stpModNotarios;1"),
          {{"pIDNotario", K::Int64}, {"pNumNotario", K::Int64}, {"pNomNotario", K::Text}, {"pCURP", K::Text},
           {"pNumNotaria", K::Integer}, {"pIDEntidadSat", K::Int64}, {"pAdscripcion", K::Text},
           {"pUsuario", K::Text}},
          modNotarios);
    r.add(s("stpAltaFacturaNotarios;1"),
          {{"pIDFactura", K::Int64}, {"pVersion", K::Text}, {"pIDNotario", K::Int64}, {"pNumInstrumento", K::Int64},
           {"pFechaFirma", K::DateTime}, {"pMontoOperacion", K::Currency}, {"pSubtotal", K::Currency},
           {"pIVA", K::Currency}, {"pCoproSocConyugalE", K::Boolean}, {"pCoproSocConyugalA", K::Boolean},
           {"pUsuario", K::Text}},
          altaFacturaNotarios);
    r.add(s("stpAltaFacturaNotariosInmuebles;1"),
          {{"pIDFacturaNotario", K::Int64}, {"pTipoInmueble", K::Text}, {"pCalle", K::Text},
           {"pNumExterior", K::Text},       {"pNumInterior", K::Text},  {"pColonia", K::Text},
           {"pLocalidad", K::Text},         {"pReferencia", K::Text},   {"pMunicipio", K::Text},
           {"pIDEntidadSAT", K::Int64},     {"pPais", K::Text},         {"pCodigoPostal", K::Text},
           {"pUsuario", K::Text}},
          altaFacturaNotariosInmuebles);
    // The registry calls a function that takes only the context, so a lambda supplies the table
    // and its key column. The buyers' registration below differs from this one in those two names
    // alone.
    r.add(s("stpAltaFacturaNotariosEnajenantes;1"), parametrosPersonaNotarios, [](db::ProcContext &ctx) {
        return altaPersonaNotarios(ctx, "facturas notarios enajenantes", "idfacturanotarioenajenante");
    });
    r.add(s("stpAltaFacturaNotariosAdquirientes;1"), parametrosPersonaNotarios, [](db::ProcContext &ctx) {
        return altaPersonaNotarios(ctx, "facturas notarios adquirientes", "idfacturanotarioadquiriente");
    });
    r.add(s("stpAltaFacturaComExt;1"),
          {{"pIDFactura", K::Int64},          {"pVersion", K::Text},
           {"pIDCatMotivoTraslado", K::Int64}, {"pIDCatTipoOperacion", K::Int64},
           {"pIDCatClavePedimento", K::Int64}, {"pCertificadoOrigen", K::Boolean},
           {"pNumCertificado", K::Text},      {"pNumExportador", K::Text},
           {"pIDCatIncoterm", K::Int64},      {"pSubdivision", K::Boolean},
           {"pObservaciones", K::Text},       {"pTipoCambioUSD", K::Rate},
           {"pTotalUSD", K::Currency},        {"pIDEmisor", K::Int64},
           {"pIDPropietario", K::Int64},      {"pIDReceptor", K::Int64},
           {"pIDDestinatario", K::Int64},     {"pUsuario", K::Text}},
          altaFacturaComExt);
    {
        // The complement's id comes first and the texts follow from kDomiciliosComExt, the same
        // table the update reads. In this way the declared parameters and the bound columns stay
        // in step when the table changes.
        std::vector<db::ProcParam> domicilios{{"pIDFacturaComExt", K::Int64}};
        for (const auto &[columna, parametro] : kDomiciliosComExt) domicilios.push_back({parametro, K::Text});
        r.add(s("stpDomiciliosFacturaComExt;1"), domicilios, domiciliosFacturaComExt);
    }
    r.add(s("stpAltaFacturaComExtDet;1"),
          {{"pIDFacturaComExt", K::Int64},    {"pIDFactura", K::Int64},        {"pIDFacturaDetalle", K::Int64},
           {"pNoIdentificacion", K::Text},    {"pFraccionArancelaria", K::Text}, {"pDescripcion", K::Text},
           {"pCantidadAd", K::Currency},      {"pIDCatUnidadAd", K::Int64},    {"pValorUnitarioAd", K::Currency},
           {"pValorDolaresAd", K::Currency},  {"pMarca", K::Text},             {"pModelo", K::Text},
           {"pSubModelo", K::Text},           {"pNumeroSerie", K::Text},       {"pTieneMasAtributos", K::Boolean},
           {"pUsuario", K::Text}},
          altaFacturaComExtDet);
    r.add(s("stpAltaFacturaComExtDesc;1"),
          {{"pIDFacturaComExtDet", K::Int64},
           {"pMarca", K::Text},
           {"pModelo", K::Text},
           {"pSubModelo", K::Text},
           {"pNumeroSerie", K::Text},
           {"pUsuario", K::Text}},
          altaFacturaComExtDesc);
}

// Clears what the complements of one invoice have stored, kind by kind; for a kind the invoice
// does not have, the deletes match nothing. The statements here do not delete the row of facturas
// itself, nor the notaries of the catalogue.
void eliminaComplementosFactura(db::Connection &c, qint64 idFactura) {
    // Here idfactura is the receipt. For a receipt this removes its list of paid invoices; for an
    // invoice that receipts have paid, the rows naming it in idfacturadr are not matched and stay
    // with those receipts.
    ejecuta(c, s("DELETE FROM \"facturas complpago doctorel\" WHERE idfactura = :f"), {{"f", idFactura}});
    ejecuta(c, s("DELETE FROM \"facturas complpago\" WHERE idfactura = :f"), {{"f", idFactura}});
    ejecuta(c, s("DELETE FROM \"facturas arrendamiento\" WHERE idfactura = :f"), {{"f", idFactura}});
    // The helpers are the same ones the notary and foreign-trade procedures use before recording
    // again, so a new child table added to a helper is covered both on replacement and here.
    eliminaNotariosFactura(c, idFactura);
    eliminaComExtFactura(c, idFactura);
    comp::eliminaCartaPorteFactura(c, idFactura);
    comp::eliminaFleteFactura(c, idFactura);
}

}  // namespace qv::procedures
