// Receipts: the non-fiscal sales documents with their own lines and balance
// register; their header, lines, register rows, the ledger lines of a receipt
// collected on a deposit voucher, and their deletion.
#include "database/procedures/ContabilidadCuadre.h"
#include "database/procedures/DocumentosComun.h"

#include "platform/db/Numbering.h"

namespace qv::procedures {
namespace documentos {
namespace {

using K = db::ParamKind;
using conta::ejecuta;
using conta::inserta;
using conta::valor;

// The header and its opening register row ("Alta": the whole amount still
// owed), so that a later collection can always be rolled back to it.  A
// number of 0 takes the next one of the company's customer receipts (or of
// the supplier's receipts) and prefix.
int altaRecibos(db::ProcContext &ctx) {
    // The text is trimmed but compared with its case, so " Cliente " passes while "cliente" gets
    // -166. From here on the type decides two things: which columns the number must be unique in,
    // and which error code reports a number already taken.
    const QString tipo = ctx.text(QStringLiteral("pTipoRecibo")).trimmed();
    const bool proveedor = tipo == QStringLiteral("Proveedor");
    if (!proveedor && tipo != QStringLiteral("Cliente")) return -166;
    // The scope within which a receipt number may not repeat. The same list feeds both the search
    // for the next number and the duplicate check below, so the two can't disagree about what
    // counts as the same series. Each first item is a column name of recibos and also serves as a
    // bind name in the check.
    db::Numbering::Scope alcance = {{QStringLiteral("idempresa"), ctx.value(QStringLiteral("pIDEmpresa"))},
                                    {QStringLiteral("tiporecibo"), tipo},
                                    {QStringLiteral("prefijo"), ctx.value(QStringLiteral("pPrefijo"))}};
    // Supplier receipts are numbered per supplier: number 15 with one prefix may exist once for
    // supplier 3 and again for supplier 8. Customer receipts leave the customer out, so their
    // series is shared by all customers of the company.
    if (proveedor) alcance.emplace_back(QStringLiteral("idproveedor"), ctx.value(QStringLiteral("pIDProveedor")));
    // Negative numbers are treated like 0 and also get the next free number.
    qint64 numero = ctx.int64(QStringLiteral("pNumRecibo"));
    if (numero <= 0) {
        numero = db::Numbering::next(ctx.conn, QStringLiteral("recibos"), QStringLiteral("numrecibo"), alcance);
    } else {
        // For a customer receipt the text grows to "... WHERE numrecibo = :n AND idempresa =
        // :idempresa AND tiporecibo = :tiporecibo AND prefijo = :prefijo". Only the column names,
        // which are literals above, are joined into the SQL; the values are bound. The second loop
        // must run over the same list so that each placeholder gets its value.
        QString sql = QStringLiteral("SELECT COUNT(*) AS n FROM recibos WHERE numrecibo = :n");
        for (const auto &[col, v] : alcance) sql += QStringLiteral(" AND %1 = :%1").arg(col);
        db::Query q(ctx.conn, sql);
        q.bind(QStringLiteral("n"), numero);
        for (const auto &[col, v] : alcance) q.bind(col, v);
        q.open();
        // These are the codes returned again when the insert below fails, so the caller handles a
        // taken number in one way, whether it was found here or only at the insert.
        if (q.field(QStringLiteral("n")).asInt64() > 0) return proveedor ? -165 : -164;
    }
    // The balance is worked out here and not taken from the caller. With 1000.00 to pay and 200.00
    // paid, saldo is 800.00, and that one figure goes into both the header and the opening
    // register row, so they start out equal.
    const Currency total = ctx.currency(QStringLiteral("pTotalPagar"));
    const Currency pagado = ctx.currency(QStringLiteral("pCantidadPagada"));
    const Currency saldo = total - pagado;
    // In these lists a plain string on the right names a procedure parameter, while a QVariant
    // carries a value worked out in the code. A new column therefore needs its parameter declared
    // in the registration below, or a QVariant. The header's estadorecibo is derived: exactly
    // "Cancelado" in pEstadoRegistro gives "Cancelado", any other text gives "Activo".
    const qint64 id = inserta(ctx, QStringLiteral("recibos"), QStringLiteral("idrecibo"),
                              {{"idempresa", "pIDEmpresa"},
                               {"idsucursal", "pIDSucursal"},
                               {"idcliente", "pIDCliente"},
                               {"idproveedor", "pIDProveedor"},
                               {"idvendedor", "pIDVendedor"},
                               {"tipopago", "pTipoPago"},
                               {"tiporecibo", QVariant(tipo)},
                               {"prefijo", "pPrefijo"},
                               {"numrecibo", QVariant(numero)},
                               {"fecharecibo", "pFechaRecibo"},
                               {"diascondpago", "pDiasCondPago"},
                               {"diascondentrega", "pDiasCondEntrega"},
                               {"diasprontopago", "pDiasProntoPago"},
                               {"descprontopago", "pDescProntoPago"},
                               {"subtotal", "pSubtotal"},
                               {"porcentajeiva", "pPorcIVA"},
                               {"iva", "pIVA"},
                               {"tieneretenciones", "pTieneRetenciones"},
                               {"porcentajeretiva", "pPorcRetIVA"},
                               {"porcentajeretisr", "pPorcRetISR"},
                               {"retiva", "pRetIVA"},
                               {"retisr", "pRetISR"},
                               {"importe", "pImporte"},
                               {"importedescto", "pImporteDescto"},
                               {"totalpagar", "pTotalPagar"},
                               {"totalpagarletra", "pTotalPagarLetra"},
                               {"formapago", "pFormaPago"},
                               {"estadoregistro", "pEstadoRegistro"},
                               {"estadorecibo", QVariant(ctx.text(QStringLiteral("pEstadoRegistro")) ==
                                                                 QStringLiteral("Cancelado")
                                                             ? QStringLiteral("Cancelado")
                                                             : QStringLiteral("Activo"))},
                               {"cantidadpagada", "pCantidadPagada"},
                               {"saldoapagar", QVariant::fromValue(saldo.raw())},
                               {"idcuentacontable", "pIDCuentaContable"},
                               {"tipocliente", "pTipoCliente"},
                               {"usuario", "pUsuario"}});
    if (id <= 0) return proveedor ? -165 : -164;  // the number's key: another user took it
    // The opening row keeps the step from the full amount to what is left: for 1000.00 to pay with
    // 200.00 paid, saldoanterior is 1000.00, cantidadpagada 200.00, and both saldonuevo and
    // saldoapagar 800.00. It takes the receipt's own date as its register date.
    const qint64 reg = inserta(ctx, QStringLiteral("recibos registro"), QStringLiteral("idreciboregistro"),
                               {{"idrecibo", QVariant(id)},
                                {"fecharegistro", "pFechaRecibo"},
                                {"estadoregistro", "pEstadoRegistro"},
                                {"tiporegistro", QVariant(QStringLiteral("Alta"))},
                                {"formapago", "pFormaPago"},
                                {"cantidadpagada", "pCantidadPagada"},
                                {"saldoapagar", QVariant::fromValue(saldo.raw())},
                                {"saldoanterior", QVariant::fromValue(total.raw())},
                                {"saldonuevo", QVariant::fromValue(saldo.raw())},
                                {"usuario", "pUsuario"}});
    if (reg <= 0) return -168;
    // The header and its register row point at each other, so the header's pointer can only be
    // filled in once both keys exist. Anything but exactly one updated row is an error.
    if (ejecuta(ctx.conn, QStringLiteral("UPDATE recibos SET idreciboregistro = :r WHERE idrecibo = :i"),
                {{"r", reg}, {"i", id}}) != 1)
        return -167;
    // A positive result is the key of the new receipt and a negative one an error code, so callers
    // must test the sign before using it as a key.
    return int(id);
}

// Adds one line to an existing receipt. The amounts are stored as the caller sends them: nothing
// is recalculated from price and quantity, and the header's totals are not touched, so the caller
// must keep lines and header in agreement.
int altaReciboDetalle(db::ProcContext &ctx) {
    // The header must already exist, which means altaRecibos has to run first and its result be
    // passed as pIDRecibo. A missing header and a failed insert both give -169.
    if (cuenta(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM recibos WHERE idrecibo = :r"),
               {{"r", ctx.value(QStringLiteral("pIDRecibo"))}}) == 0)
        return -169;
    const qint64 id = inserta(ctx, QStringLiteral("recibos detalles"), QStringLiteral("idrecibodetalle"),
                              {{"idrecibo", "pIDRecibo"},
                               {"idproducto", "pIDProducto"},
                               {"descripcion", "pDescripcion"},
                               {"preciounitario", "pPrecioUnitario"},
                               {"cantidad", "pCantidad"},
                               {"importe", "pImporte"},
                               {"importedescto", "pImporteDescto"},
                               {"subtotal", "pSubtotal"},
                               {"porcentajeiva", "pPorcentajeIVA"},
                               {"iva", "pIVA"},
                               {"subtotalantret", "pSubtotalAntRet"},
                               {"tieneretenciones", "pTieneRetenciones"},
                               {"porcentajeretiva", "pPorcentajeRetIVA"},
                               {"porcentajeretisr", "pPorcentajeRetISR"},
                               {"retiva", "pRetIVA"},
                               {"retisr", "pRetISR"},
                               {"totalpagar", "pTotalPagar"},
                               {"tipomovimiento", "pTipoMovimiento"},
                               {"fecharegistro", "pFechaRegistro"},
                               {"usuario", "pUsuario"}});
    return id > 0 ? int(id) : -169;
}

// Adds a later register row through the shared altaRegistroSaldo. The descriptor tells that
// routine which tables, key columns and key parameter belong to receipts; -168 is also the code
// altaRecibos gives when its opening row fails.
int altaReciboRegistro(db::ProcContext &ctx) {
    static const DocumentoConSaldo recibo{"recibos", "idrecibo", "pIDRecibo", "recibos registro", "idreciboregistro",
                                          -168, true};
    return altaRegistroSaldo(ctx, recibo);
}

// The customer's subaccount under the sundry-debtors major account, found by
// its entity link or created (with the link) when missing.
int subcuentaDeudorCliente(db::ProcContext &ctx, qint64 idEmpresa, qint64 idCliente, const QString &nombre,
                           const QString &usuario, qint64 &subcuenta) {
    // Only major accounts of the company qualify, matched on their fixed name without regard to
    // case. The ordering puts DEUDORES DIVERSOS before DEUDORES VARIOS and then the lowest key
    // first, and only the first row is read, so a company with both names keeps using the same
    // account. Without either, the result is -106.
    db::Query m(ctx.conn, QStringLiteral("SELECT idcuentacontable, idsucursal, numcuentacontable, idctatitulo, naturaleza, "
                                         "tipocuenta FROM \"catalogo cuentas contables\" WHERE idempresa = :e AND esctamayor = 1 "
                                         "AND upper(nomcuentafijo) IN ('DEUDORES DIVERSOS', 'DEUDORES VARIOS') "
                                         "ORDER BY CASE WHEN upper(nomcuentafijo) = 'DEUDORES DIVERSOS' THEN 0 ELSE 1 END, "
                                         "idcuentacontable"));
    m.bind(QStringLiteral("e"), idEmpresa);
    m.open();
    if (m.eof()) return -106;
    // The fields are copied out before the query is closed, because a new subaccount takes over
    // the major account's branch, title, nature and type.
    const qint64 mayor = m.field(QStringLiteral("idcuentacontable")).asInt64();
    const qint64 sucursal = m.field(QStringLiteral("idsucursal")).asInt64();
    const QString numMayor = m.field(QStringLiteral("numcuentacontable")).asString();
    const qint64 titulo = m.field(QStringLiteral("idctatitulo")).asInt64();
    const QString naturaleza = m.field(QStringLiteral("naturaleza")).asString();
    const QString tipoCuenta = m.field(QStringLiteral("tipocuenta")).asString();
    m.close();
    // The join limits the search to subaccounts of this major account, since a customer can be
    // linked to accounts elsewhere in the catalogue. MIN settles on the oldest key if there are
    // several links, so repeated postings land on one account. With no match the aggregate still
    // returns a row, holding null, and the test for a positive key sends the code on to create the
    // account.
    subcuenta = cuenta(ctx.conn,
                       QStringLiteral("SELECT MIN(e.idcuentacontable) AS id FROM \"cuentas contables entidades\" e "
                                      "JOIN \"catalogo cuentas contables\" s ON s.idcuentacontable = e.idcuentacontable "
                                      "WHERE upper(e.nomentidad) = 'CLIENTE' AND e.identidad = :c AND s.idctamayor = :m"),
                       {{"c", idCliente}, {"m", mayor}});
    if (subcuenta > 0) return 0;
    // The highest position plus one is used, not the number of children: with positions 1, 2 and 4
    // in use the next is 5, where counting would give 4 again. COALESCE makes the first child 1.
    const qint64 posicion =
        cuenta(ctx.conn, QStringLiteral("SELECT COALESCE(MAX(posicion), 0) + 1 AS p FROM \"catalogo cuentas contables\" "
                                        "WHERE idantecesor = :m"),
               {{"m", mayor}});
    // The position is padded to at least three digits: under major account 1150, position 7 gives
    // "1150-007" and position 1000 gives "1150-1000".
    const QString numero = QStringLiteral("%1-%2").arg(numMayor).arg(posicion, 3, 10, QLatin1Char('0'));
    // Both parent columns must be set to the major account: the next position is counted through
    // idantecesor, while the search for an existing subaccount goes through idctamayor.
    subcuenta = inserta(ctx, QStringLiteral("catalogo cuentas contables"), QStringLiteral("idcuentacontable"),
                        {{"idempresa", QVariant(idEmpresa)},
                         {"idsucursal", QVariant(sucursal)},
                         {"nivelcuenta", QVariant(2)},
                         {"numnivel", QVariant(posicion)},
                         {"posicion", QVariant(posicion)},
                         {"numcuentacontable", QVariant(numero)},
                         {"nomcuentacontable", QVariant(nombre.left(200))},
                         {"naturaleza", QVariant(naturaleza)},
                         {"tipocuenta", QVariant(tipoCuenta)},
                         {"idantecesor", QVariant(mayor)},
                         {"idctamayor", QVariant(mayor)},
                         {"idctatitulo", QVariant(titulo)},
                         {"usuario", QVariant(usuario.left(20))}});
    if (subcuenta <= 0) return -107;
    // Without this link the search above would miss the account next time, and each further
    // collection would open another subaccount for the same customer.
    if (inserta(ctx, QStringLiteral("cuentas contables entidades"), QStringLiteral("idcuentaentidad"),
                {{"idcuentacontable", QVariant(subcuenta)},
                 {"identidad", QVariant(idCliente)},
                 {"nomentidad", QVariant(QStringLiteral("Cliente"))},
                 {"usuario", QVariant(usuario.left(20))}}) <= 0)
        return -108;
    // Found and created both return 0, with the key handed back through the subcuenta reference.
    // When the link fails that reference already holds a positive key, so callers must check the
    // return code first.
    return 0;
}

// The ledger line of a receipt collected on a deposit voucher: an abono of
// the amount collected to the customer's sundry-debtor subaccount, under the
// voucher's movement number (the voucher's save posts the bank's cargo under
// the same number, so the movement balances there).  The line belongs to the
// voucher (the receipt is its reference), so deleting the voucher removes it
// with the voucher's own lines.
int altaRecibosConta(db::ProcContext &ctx) {
    // Each argument has its own code, and -103 and -104 come back again below if the receipt or
    // voucher does not exist. All the tests up to the reading of the voucher only read, so a wrong
    // argument is refused before a subaccount or ledger line is written.
    if (ctx.int64(QStringLiteral("pNumMovimiento")) <= 0) return -101;
    const Currency importe = ctx.currency(QStringLiteral("pCantidadPagada"));
    if (importe.raw() <= 0) return -102;
    if (ctx.int64(QStringLiteral("pIDRecibo")) <= 0) return -103;
    if (ctx.int64(QStringLiteral("pIDFicha")) <= 0) return -104;
    // The left join keeps a receipt whose customer is missing, so that case is reported as -109
    // and not as a receipt not found. The name is needed because a new subaccount is named after
    // the customer.
    db::Query r(ctx.conn, QStringLiteral("SELECT r.idempresa, r.idcliente, r.prefijo, r.numrecibo, c.nomcliente "
                                         "FROM recibos r LEFT JOIN clientes c ON c.idcliente = r.idcliente "
                                         "WHERE r.idrecibo = :r"));
    r.bind(QStringLiteral("r"), ctx.value(QStringLiteral("pIDRecibo")));
    r.open();
    if (r.eof()) return -103;
    const qint64 empresa = r.field(QStringLiteral("idempresa")).asInt64();
    const qint64 cliente = r.field(QStringLiteral("idcliente")).asInt64();
    const QString nombre = r.field(QStringLiteral("nomcliente")).asString().trimmed();
    // Prefix and number are joined without a separator: "A" and 125 give "A125", which appears as
    // "Rec A125" in the description and alone as the reference number.
    const QString numero = r.field(QStringLiteral("prefijo")).asString() +
                           QString::number(r.field(QStringLiteral("numrecibo")).asInt64());
    r.close();
    if (cliente <= 0 || nombre.isEmpty()) return -109;
    // The ledger line is dated by the voucher, not by the receipt, and its fiscal year and month
    // follow from that date: a voucher of 5 March posts to month 3 even when the receipt is from
    // February.
    db::Query fq(ctx.conn, QStringLiteral("SELECT fecha, numficha FROM \"fichas deposito\" WHERE idficha = :f"));
    fq.bind(QStringLiteral("f"), ctx.value(QStringLiteral("pIDFicha")));
    fq.open();
    if (fq.eof()) return -104;
    const QDateTime fecha = fq.field(QStringLiteral("fecha")).asDateTime();
    const qint64 numFicha = fq.field(QStringLiteral("numficha")).asInt64();
    fq.close();
    const QString usuario = ctx.text(QStringLiteral("pUsuario"));
    qint64 subcuenta = 0;
    if (const int rc = subcuentaDeudorCliente(ctx, empresa, cliente, nombre, usuario, subcuenta); rc < 0) return rc;
    if (subcuenta <= 0) return -105;
    // The company is read from the receipt and is the same one stored in the ledger line below,
    // together with this movement number.
    anotaMovimiento(ctx.conn, empresa, ctx.int64(QStringLiteral("pNumMovimiento")));
    // The texts "Ficha" and "Recibo" are keys, not labels: eliminarRecibo finds ledger lines by
    // comparing documento and documentoref with 'Recibo', so a change of wording here must be made
    // there too.
    const qint64 id = inserta(ctx, QStringLiteral("contabilidad"), QStringLiteral("idcontabilidad"),
                              {{"idempresa", QVariant(empresa)},
                               {"nummovimiento", "pNumMovimiento"},
                               {"tipomovimiento", QVariant(QStringLiteral("Abono"))},
                               {"idcuentacontable", QVariant(subcuenta)},
                               {"importe", QVariant::fromValue(importe.raw())},
                               {"iddocumento", "pIDFicha"},
                               {"documento", QVariant(QStringLiteral("Ficha"))},
                               {"iddocumentoref", "pIDRecibo"},
                               {"documentoref", QVariant(QStringLiteral("Recibo"))},
                               {"fecha", QVariant(fecha)},
                               {"ejercicio", QVariant(fecha.date().year())},
                               {"mes", QVariant(fecha.date().month())},
                               {"descripcion", QVariant(QStringLiteral("Rec %1").arg(numero).left(100))},
                               {"numdocumento", QVariant(QString::number(numFicha))},
                               {"numdocumentoref", QVariant(numero.left(30))},
                               {"usuario", QVariant(usuario.left(20))}});
    return id > 0 ? int(id) : -105;
}

// A receipt goes with its lines, register rows and ledger lines; one that a
// deposit voucher collected stays.
int eliminarRecibo(db::ProcContext &ctx) {
    const QVariant recibo = ctx.value(QStringLiteral("pIDRecibo"));
    // A voucher can show up in two places, its own detail lines or a register row of the receipt,
    // and either one blocks the deletion with -810. A register row with a null or zero
    // idfichadeposito does not count. Nothing has been deleted at this point.
    if (cuenta(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM \"fichas deposito detalles\" WHERE idrecibo = :r"),
               {{"r", recibo}}) > 0 ||
        cuenta(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM \"recibos registro\" WHERE idrecibo = :r "
                                        "AND idfichadeposito > 0"),
               {{"r", recibo}}) > 0)
        return -810;
    bool borrado = false;
    const bool ok = ctx.attempt([&] {
        // The receipt may be the ledger line's own document or only its reference, so both pairs
        // are matched. The type text has to accompany the key, because documents of different
        // kinds can share a number: receipt 40 must not take the lines of voucher 40 with it.
        cambiaContabilidad(
            ctx.conn,
            QStringLiteral("DELETE FROM contabilidad WHERE (iddocumento = :r AND documento = 'Recibo') OR "
                           "(iddocumentoref = :r AND documentoref = 'Recibo')"),
            {{"r", recibo}});
        // Lines and register rows carry the receipt's key, so they are removed before the header
        // they refer to.
        ejecuta(ctx.conn, QStringLiteral("DELETE FROM \"recibos detalles\" WHERE idrecibo = :r"), {{"r", recibo}});
        ejecuta(ctx.conn, QStringLiteral("DELETE FROM \"recibos registro\" WHERE idrecibo = :r"), {{"r", recibo}});
        borrado = ejecuta(ctx.conn, QStringLiteral("DELETE FROM recibos WHERE idrecibo = :r"), {{"r", recibo}}) == 1;
        // Raising an error when no header was deleted keeps an unknown receipt from being reported
        // as done.
        if (!borrado) throw db::DbError(QStringLiteral("recibo no encontrado"));
    });
    // The result is 1 on success, not the receipt's key; a failed statement and a receipt that
    // does not exist both give -811.
    return ok && borrado ? 1 : -811;
}

}  // namespace

// The only function here visible outside this unit; the handlers above are reached through the
// names registered in it. Parameter names are plain strings, both in these lists and where the
// handlers read them, so the compiler won't notice a mismatch and a rename must be made on both
// sides.
void registraDocumentosRecibos() {
    auto &r = db::ProcedureRegistry::instance();
    r.add(QStringLiteral("stpAltaRecibos;1"),
          {{"pIDEmpresa", K::Integer},        {"pIDSucursal", K::Integer},      {"pIDCliente", K::Integer},
           {"pIDProveedor", K::Integer},      {"pIDVendedor", K::Integer},      {"pTipoPago", K::Text},
           {"pTipoRecibo", K::Text},          {"pPrefijo", K::Text},            {"pNumRecibo", K::Integer},
           {"pFechaRecibo", K::DateTime},     {"pDiasCondPago", K::Currency},   {"pDiasCondEntrega", K::Currency},
           {"pDiasProntoPago", K::Currency},  {"pDescProntoPago", K::Currency}, {"pSubtotal", K::Currency},
           {"pPorcIVA", K::Currency},         {"pIVA", K::Currency},            {"pTieneRetenciones", K::Boolean},
           {"pPorcRetIVA", K::Currency},      {"pPorcRetISR", K::Currency},     {"pRetIVA", K::Currency},
           {"pRetISR", K::Currency},          {"pImporte", K::Currency},        {"pImporteDescto", K::Currency},
           {"pTotalPagar", K::Currency},      {"pTotalPagarLetra", K::Text},    {"pFormaPago", K::Text},
           {"pEstadoRegistro", K::Text},      {"pCantidadPagada", K::Currency}, {"pIDCuentaContable", K::Integer},
           {"pTipoCliente", K::Text},         {"pUsuario", K::Text}},
          altaRecibos);
    // The line's percentages are called pPorcentajeIVA, pPorcentajeRetIVA and pPorcentajeRetISR,
    // while the header uses pPorcIVA, pPorcRetIVA and pPorcRetISR for columns of the same names.
    // The lists can't be copied from one to the other.
    r.add(QStringLiteral("stpAltaReciboDetalle;1"),
          {{"pIDRecibo", K::Integer},          {"pIDProducto", K::Integer},       {"pDescripcion", K::Text},
           {"pPrecioUnitario", K::Currency},   {"pCantidad", K::Currency},        {"pImporte", K::Currency},
           {"pImporteDescto", K::Currency},    {"pSubtotal", K::Currency},        {"pPorcentajeIVA", K::Currency},
           {"pIVA", K::Currency},              {"pSubtotalAntRet", K::Currency},  {"pTieneRetenciones", K::Boolean},
           {"pPorcentajeRetIVA", K::Currency}, {"pPorcentajeRetISR", K::Currency}, {"pRetIVA", K::Currency},
           {"pRetISR", K::Currency},           {"pTotalPagar", K::Currency},      {"pTipoMovimiento", K::Text},
           {"pFechaRegistro", K::DateTime},    {"pUsuario", K::Text}},
          altaReciboDetalle);
    // Here the caller supplies the balance figures as parameters, whereas stpAltaRecibos works out
    // its opening balance from the total and the amount paid.
    r.add(QStringLiteral("stpAltaReciboRegistro;1"),
          {{"pIDRecibo", K::Integer},       {"pFechaRegistro", K::DateTime}, {"pEstadoRegistro", K::Text},
           {"pTipoRegistro", K::Text},      {"pFormaPago", K::Text},         {"pCantidadPagada", K::Currency},
           {"pSaldoaPagar", K::Currency},   {"pSaldoAnterior", K::Currency}, {"pSaldoNuevo", K::Currency},
           {"pIDCheque", K::Integer},       {"pIDFichaDeposito", K::Integer}, {"pIDNota", K::Integer},
           {"pIDAnticipo", K::Integer},     {"pUsuario", K::Text}},
          altaReciboRegistro);
    // Company and customer are not parameters, as altaRecibosConta reads them from the receipt.
    r.add(QStringLiteral("stpAltaRecibosConta;1"),
          {{"pIDRecibo", K::Int64},
           {"pIDFicha", K::Int64},
           {"pNumMovimiento", K::Int64},
           {"pCantidadPagada", K::Currency},
           {"pUsuario", K::Text}},
          altaRecibosConta);
    // Whatever the name suggests, this deletes the whole receipt with its dependent rows and has
    // no condition on an error state.
    r.add(QStringLiteral("stpEliminarReciboError;1"), {{"pIDRecibo", K::Int64}}, eliminarRecibo);
}

}  // namespace documentos
}  // namespace qv::procedures
