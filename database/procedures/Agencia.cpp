// Travel-agency purchases: the purchase header, the documents linked to it,
// the ledger lines of the purchase, of the sale document that recovers it
// from the customer and of the cheque that pays the supplier, the deletions,
// and the rows of an outside file kept for the reconciliation report.
//
// Every ledger line goes through the books' posting procedure inside the
// caller's transaction, so a refusal (any result of 0 or less) leaves none.
// The accounts each posting moves are recorded in 97_agencia.sql.
#include "database/procedures/ContabilidadCuadre.h"
#include "database/procedures/ContabilidadSubcuentas.h"
#include "database/procedures/FacturasComun.h"
#include "database/procedures/FilasConsulta.h"

#include "platform/db/Numbering.h"
#include "platform/money/Reparto.h"

#include <tuple>

namespace qv::procedures {
namespace {

using K = db::ParamKind;
using conta::cuenta;
using conta::ejecuta;
using conta::inserta;
using conta::valor;
using facturas::LineaConta;
using facturas::postea;

const QString DocCompra = QStringLiteral("Compra");

// The ledger account named `fijo` of the company: the first posting
// subaccount under the major account of that fixed name, or the major
// account itself when it has none; 0 when the company has no such account.
qint64 cuentaFija(db::Connection &c, const QVariant &empresa, const QString &fijo, bool *hayMayor = nullptr) {
    const qint64 mayor = cuenta(c,
                                QStringLiteral("SELECT MIN(idcuentacontable) AS id FROM \"catalogo cuentas contables\" "
                                               "WHERE idempresa = :e AND esctamayor = 1 AND upper(nomcuentafijo) = :n"),
                                {{"e", empresa}, {"n", fijo.toUpper()}});
    if (hayMayor) *hayMayor = mayor > 0;
    if (mayor <= 0) return 0;
    const qint64 sub = cuenta(c,
                              QStringLiteral("SELECT MIN(idcuentacontable) AS id FROM \"catalogo cuentas contables\" "
                                             "WHERE idctamayor = :m AND esctamayor = 0 AND esctatitulo = 0"),
                              {{"m", mayor}});
    return sub > 0 ? sub : mayor;
}

// --- Purchase header and its documents ---------------------------------------

// A number of 0 takes the next of the series; the folio is unique per series
// in the whole database (the lookup by number has no company filter).
//
// A purchase id given (a folio saved earlier and extended) rewrites that
// purchase's header with the totals of all its invoices and answers its id;
// the folio and the customer stay those it was saved with.
// @choice A header rewrite names its purchase: a folio number alone is never
// merged into an existing purchase (-270 stays the answer to a folio taken).
int altaCompras(db::ProcContext &ctx) {
    const QVariant serie = conta::noNulo(ctx.text(QStringLiteral("pSerie")));
    qint64 numero = ctx.int64(QStringLiteral("pNumCompra"));
    const qint64 existente =
        ctx.procedure().param(QStringLiteral("pIDCompra")) ? ctx.int64(QStringLiteral("pIDCompra")) : 0;
    if (existente > 0) {
        if (cuenta(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM compras WHERE idcompra = :c AND idempresa = :e"),
                   {{"c", existente}, {"e", ctx.value(QStringLiteral("pIDEmpresa"))}}) == 0)
            return -103;
        const int n = ejecuta(
            ctx.conn,
            QStringLiteral("UPDATE compras SET idproveedor = :p, importe = :i, importedescto = :d, subtotal = :s, "
                           "iva = :v, subtotalantret = :sa, retiva = :ri, retisr = :rs, totalpagar = :t, "
                           "totalpagarletra = :l, porcentajeiva = :pi WHERE idcompra = :c"),
            {{"p", ctx.value(QStringLiteral("pIDProveedor"))},
             {"i", ctx.value(QStringLiteral("pImporte"))},
             {"d", ctx.value(QStringLiteral("pImporteDescto"))},
             {"s", ctx.value(QStringLiteral("pSubtotal"))},
             {"v", ctx.value(QStringLiteral("pIVA"))},
             {"sa", ctx.value(QStringLiteral("pSubtotalAntRet"))},
             {"ri", ctx.value(QStringLiteral("pRetIVA"))},
             {"rs", ctx.value(QStringLiteral("pRetISR"))},
             {"t", ctx.value(QStringLiteral("pTotalPagar"))},
             {"l", conta::noNulo(ctx.text(QStringLiteral("pTotalPagarLetra")))},
             {"pi", ctx.value(QStringLiteral("pPorcentajeIVA"))},
             {"c", existente}});
        return n == 1 ? int(existente) : -103;
    }
    if (numero <= 0) {
        numero = db::Numbering::next(ctx.conn, QStringLiteral("compras"), QStringLiteral("numcompra"),
                                     {{QStringLiteral("serie"), serie}});
    } else if (cuenta(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM compras WHERE serie = :s AND numcompra = :n"),
                      {{"s", serie}, {"n", numero}}) > 0) {
        return -270;
    }
    const qint64 id = inserta(ctx, QStringLiteral("compras"), QStringLiteral("idcompra"),
                              {{"idempresa", "pIDEmpresa"},
                               {"idsucursal", "pIDSucursal"},
                               {"serie", serie},
                               {"numcompra", QVariant(numero)},
                               {"idproveedor", "pIDProveedor"},
                               {"idcliente", "pIDCliente"},
                               {"importe", "pImporte"},
                               {"importedescto", "pImporteDescto"},
                               {"subtotal", "pSubtotal"},
                               {"iva", "pIVA"},
                               {"subtotalantret", "pSubtotalAntRet"},
                               {"retiva", "pRetIVA"},
                               {"retisr", "pRetISR"},
                               {"totalpagar", "pTotalPagar"},
                               {"totalpagarletra", conta::noNulo(ctx.text(QStringLiteral("pTotalPagarLetra")))},
                               {"porcentajeiva", "pPorcentajeIVA"},
                               {"porcentajeretiva", "pPorcentajeRetIVA"},
                               {"porcentajeretisr", "pPorcentajeRetISR"},
                               {"idmoneda", "pIDMoneda"},
                               {"tipocambio", "pTipoCambio"},
                               {"fluctuacion", "pFluctuacion"}});
    return id > 0 ? int(id) : -270;  // the folio's key: another user took it
}

bool tipoDocumentoValido(const QString &tipo) {
    return tipo == QStringLiteral("Factura") || tipo == QStringLiteral("Recibo") ||
           tipo == QStringLiteral("Cotizacion");
}

// Linking a document again to its own purchase answers its existing line.
int altaComprasDet(db::ProcContext &ctx) {
    const QVariant compra = ctx.value(QStringLiteral("pIDCompra"));
    const QString tipo = ctx.text(QStringLiteral("pTipoDocumento")).trimmed();
    const QVariant documento = ctx.value(QStringLiteral("pIDDocumento"));
    if (!tipoDocumentoValido(tipo) || ctx.int64(QStringLiteral("pIDDocumento")) <= 0) return -102;
    if (cuenta(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM compras WHERE idcompra = :c"), {{"c", compra}}) == 0)
        return -103;
    db::Query q(ctx.conn, QStringLiteral("SELECT idcompradetalle, idcompra FROM \"compras detalles\" "
                                         "WHERE tipodocumento = :t AND iddocumento = :d"));
    q.bind(QStringLiteral("t"), tipo).bind(QStringLiteral("d"), documento);
    q.open();
    int lineas = 0;
    qint64 propia = 0;
    for (; !q.eof(); q.next()) {
        ++lineas;
        if (q.field(QStringLiteral("idcompra")).asInt64() == compra.toLongLong())
            propia = q.field(QStringLiteral("idcompradetalle")).asInt64();
    }
    q.close();
    if (lineas > 1) return -100;
    if (lineas == 1) return propia > 0 ? int(propia) : -101;
    const qint64 id = inserta(ctx, QStringLiteral("compras detalles"), QStringLiteral("idcompradetalle"),
                              {{"idcompra", compra},
                               {"tipodocumento", QVariant(tipo)},
                               {"iddocumento", documento},
                               {"usuario", QVariant(QStringLiteral(""))}});
    return id > 0 ? int(id) : -101;  // the document's key: another user linked it meanwhile
}

// --- Postings ----------------------------------------------------------------

// The purchase: for each supplier invoice linked to it (or only the one
// given), a cargo of its subtotal to "COMPRAS BOLETOS", a cargo of its IVA to
// "IVA POR RECUPERAR", abonos of its retained IVA and ISR to "IMPUESTOS POR
// PAGAR", and an abono of what is owed (subtotal + IVA - retentions) to the
// supplier's account.  The lines belong to the purchase (document "Compra"),
// with the invoice as their reference.  An invoice in another currency posts
// in pesos: each amount converted at its rate once to cents, and what is
// owed the sum of those pieces, so the entry balances.
int altaComprasConta(db::ProcContext &ctx) {
    const qint64 idCompra = ctx.int64(QStringLiteral("pIDCompra"));
    const qint64 idFactura = ctx.int64(QStringLiteral("pIDFactura"));
    if (idCompra <= 0 && idFactura <= 0) return -101;
    const qint64 movimiento = ctx.int64(QStringLiteral("pNumMovimiento"));
    if (movimiento <= 0) return -102;
    db::Query q(
        ctx.conn,
        QStringLiteral(
            "SELECT co.idcompra, co.idempresa, co.serie, co.numcompra, f.idfactura, f.numfaccomp, "
            "f.fechafactura, f.subtotal, f.iva, f.retiva, f.retisr, f.tipocambio, "
            "COALESCE(m.tipomoneda, '') AS tipomoneda, "
            "CASE WHEN p.idcuentacontable > 0 THEN p.idcuentacontable ELSE f.idcuentacontable END AS cuentaprov "
            "FROM compras co JOIN \"compras detalles\" cd ON cd.idcompra = co.idcompra "
            "AND cd.tipodocumento = 'Factura' "
            "JOIN facturas f ON f.idfactura = cd.iddocumento AND f.tipofactura = 'Proveedor' "
            "LEFT JOIN proveedores p ON p.idproveedor = f.idproveedor "
            "LEFT JOIN monedas m ON m.idmoneda = f.idmoneda "
            "WHERE (:c <= 0 OR co.idcompra = :c) AND (:f <= 0 OR f.idfactura = :f) "
            "ORDER BY f.idfactura"));
    q.bind(QStringLiteral("c"), idCompra).bind(QStringLiteral("f"), idFactura);
    struct Fac {
        qint64 compra, empresa, factura, cuentaProv, tipoCambio;
        QString numCompra, numFactura;
        QDateTime fecha;
        Currency subtotal, iva, retIVA, retISR;
    };
    std::vector<Fac> facs;
    for (q.open(); !q.eof(); q.next()) {
        const QString moneda = q.field(QStringLiteral("tipomoneda")).asString().trimmed().toUpper();
        const Currency tc = q.field(QStringLiteral("tipocambio")).asCurrency();
        const bool otraMoneda = !moneda.isEmpty() && moneda != QLatin1String("PESOS") && tc > Currency();
        const auto pesos = [&](const char *columna) {
            const Currency c = q.field(QString::fromLatin1(columna)).asCurrency();
            return otraMoneda ? qv::enPesos(c, tc) : c;
        };
        facs.push_back(
            {q.field(QStringLiteral("idcompra")).asInt64(), q.field(QStringLiteral("idempresa")).asInt64(),
             q.field(QStringLiteral("idfactura")).asInt64(), q.field(QStringLiteral("cuentaprov")).asInt64(),
             q.field(QStringLiteral("tipocambio")).asInt64(),
             q.field(QStringLiteral("serie")).asString() +
                 QString::number(q.field(QStringLiteral("numcompra")).asInt64()),
             q.field(QStringLiteral("numfaccomp")).asString(), q.field(QStringLiteral("fechafactura")).asDateTime(),
             pesos("subtotal"), pesos("iva"), pesos("retiva"), pesos("retisr")});
    }
    q.close();
    if (facs.empty()) return -101;
    const QVariant usuario = ctx.text(QStringLiteral("pUsuario")).left(20);
    for (const Fac &f : facs) {
        const qint64 compras = cuentaFija(ctx.conn, f.empresa, QStringLiteral("COMPRAS BOLETOS"));
        const qint64 ivaRec = cuentaFija(ctx.conn, f.empresa, QStringLiteral("IVA POR RECUPERAR"));
        const qint64 impuestos = cuentaFija(ctx.conn, f.empresa, QStringLiteral("IMPUESTOS POR PAGAR"));
        if (compras <= 0 || f.cuentaProv <= 0) return -103;
        if (ivaRec <= 0 && !f.iva.isZero()) return -104;
        if (impuestos <= 0 && !(f.retIVA + f.retISR).isZero()) return -105;
        LineaConta l;
        l.idEmpresa = f.empresa;
        l.numMovimiento = movimiento;
        l.idDocumento = f.compra;
        l.documento = DocCompra;
        l.idDocumentoRef = f.factura;
        l.documentoRef = QStringLiteral("Factura");
        l.tipoPoliza = QStringLiteral("Prov");
        l.fecha = f.fecha;
        l.descripcion = QStringLiteral("Compra %1 Fac %2").arg(f.numCompra, f.numFactura);
        l.numDocumento = f.numCompra.left(30);
        if (f.tipoCambio > 0) l.tipoCambio = f.tipoCambio;
        l.usuario = usuario;
        const Currency debe = f.subtotal + f.iva - f.retIVA - f.retISR;
        const std::tuple<const char *, qint64, Currency> lineas[] = {{"Cargo", compras, f.subtotal},
                                                                     {"Cargo", ivaRec, f.iva},
                                                                     {"Abono", impuestos, f.retIVA},
                                                                     {"Abono", impuestos, f.retISR},
                                                                     {"Abono", f.cuentaProv, debe}};
        for (const auto &[tipo, cta, importe] : lineas) {
            l.tipoMovimiento = QString::fromLatin1(tipo);
            l.idCuentaContable = cta;
            // A negative amount (a credit) goes to the other side.
            if (importe.raw() < 0) {
                l.tipoMovimiento =
                    l.tipoMovimiento == QStringLiteral("Cargo") ? QStringLiteral("Abono") : QStringLiteral("Cargo");
                l.importe = Currency::fromRaw(-importe.raw());
            } else {
                l.importe = importe;
            }
            if (postea(ctx, l) <= 0) return -106;
        }
    }
    return 1;
}

// The customer's subaccount under the sundry-debtors major account, found by
// its entity link or opened (with the link) when missing.
int subcuentaDeudor(db::ProcContext &ctx, qint64 empresa, qint64 cliente, const QString &nombre, const QString &usuario,
                    qint64 &subcuenta) {
    const qint64 mayor = cuenta(ctx.conn,
                                QStringLiteral("SELECT MIN(idcuentacontable) AS id FROM \"catalogo cuentas contables\" "
                                               "WHERE idempresa = :e AND esctamayor = 1 "
                                               "AND upper(nomcuentafijo) IN ('DEUDORES DIVERSOS', 'DEUDORES VARIOS')"),
                                {{"e", empresa}});
    if (mayor <= 0) return -103;
    subcuenta =
        cuenta(ctx.conn,
               QStringLiteral("SELECT MIN(e.idcuentacontable) AS id FROM \"cuentas contables entidades\" e "
                              "JOIN \"catalogo cuentas contables\" s ON s.idcuentacontable = e.idcuentacontable "
                              "WHERE upper(e.nomentidad) = 'CLIENTE' AND e.identidad = :c AND s.idctamayor = :m"),
               {{"c", cliente}, {"m", mayor}});
    if (subcuenta > 0) return 0;
    if (nombre.trimmed().isEmpty()) return -102;
    conta::SubCuentaNueva nueva;
    nueva.idAntecesor = mayor;
    nueva.nombre = nombre.trimmed().left(200);
    nueva.usuario = usuario.left(20);
    subcuenta = conta::altaSubCuenta(ctx, nueva);
    if (subcuenta <= 0) {
        // A subaccount of that name already there (not linked yet): link it.
        subcuenta = cuenta(ctx.conn,
                           QStringLiteral("SELECT MIN(idcuentacontable) AS id FROM \"catalogo cuentas contables\" "
                                          "WHERE idantecesor = :m AND nomcuentacontable = :n"),
                           {{"m", mayor}, {"n", nueva.nombre}});
        if (subcuenta <= 0) return -104;
    }
    if (inserta(ctx, QStringLiteral("cuentas contables entidades"), QStringLiteral("idcuentaentidad"),
                {{"idcuentacontable", QVariant(subcuenta)},
                 {"identidad", QVariant(cliente)},
                 {"nomentidad", QVariant(QStringLiteral("Cliente"))},
                 {"usuario", QVariant(usuario.left(20))}}) <= 0)
        return -105;
    return 0;
}

// The sale document (an invoice or a receipt) that bills a purchase to its
// customer, under a new movement number: a cargo of the document's total to
// the customer's sundry-debtor subaccount, an abono of its subtotal less
// retentions to "COMPRAS BOLETOS" (the cost is recovered), and an abono of
// its IVA to "IVA POR COBRAR".  The lines belong to the purchase the document
// is linked to, with the document as reference.  A document in another
// currency posts in pesos: its amount less IVA and its IVA each converted
// once to cents, the customer charged their sum.
int altaComprasContaRecFac(db::ProcContext &ctx) {
    const qint64 idFactura = ctx.int64(QStringLiteral("pIDFactura"));
    const qint64 idRecibo = ctx.int64(QStringLiteral("pIDRecibo"));
    if (idFactura <= 0 && idRecibo <= 0) return -101;
    const bool esFactura = idFactura > 0;
    const QString tipo = esFactura ? QStringLiteral("Factura") : QStringLiteral("Recibo");
    const qint64 idDoc = esFactura ? idFactura : idRecibo;
    db::Query q(
        ctx.conn,
        esFactura
            ? QStringLiteral("SELECT d.idempresa, d.idcliente, d.serie AS prefijo, d.numfactura AS numero, "
                             "d.fechafactura AS fecha, d.totalpagar, d.iva, d.tipocambio, c.nomcliente, "
                             "COALESCE(m.tipomoneda, '') AS tipomoneda "
                             "FROM facturas d LEFT JOIN clientes c ON c.idcliente = d.idcliente "
                             "LEFT JOIN monedas m ON m.idmoneda = d.idmoneda WHERE d.idfactura = :d")
            : QStringLiteral("SELECT d.idempresa, d.idcliente, d.prefijo, d.numrecibo AS numero, "
                             "d.fecharecibo AS fecha, d.totalpagar, d.iva, 0 AS tipocambio, c.nomcliente, "
                             "'' AS tipomoneda "
                             "FROM recibos d LEFT JOIN clientes c ON c.idcliente = d.idcliente WHERE d.idrecibo = :d"));
    q.bind(QStringLiteral("d"), idDoc);
    q.open();
    if (q.eof()) return -101;
    const qint64 empresa = q.field(QStringLiteral("idempresa")).asInt64();
    const qint64 cliente = q.field(QStringLiteral("idcliente")).asInt64();
    const QString numero =
        q.field(QStringLiteral("prefijo")).asString() + QString::number(q.field(QStringLiteral("numero")).asInt64());
    const QDateTime fecha = q.field(QStringLiteral("fecha")).asDateTime();
    Currency total = q.field(QStringLiteral("totalpagar")).asCurrency();
    Currency iva = q.field(QStringLiteral("iva")).asCurrency();
    const qint64 tipoCambio = q.field(QStringLiteral("tipocambio")).asInt64();
    const QString moneda = q.field(QStringLiteral("tipomoneda")).asString().trimmed().toUpper();
    if (const Currency tc = q.field(QStringLiteral("tipocambio")).asCurrency();
        !moneda.isEmpty() && moneda != QLatin1String("PESOS") && tc > Currency()) {
        const Currency base = qv::enPesos(total - iva, tc);
        iva = qv::enPesos(iva, tc);
        total = base + iva;
    }
    const QString nombre = q.field(QStringLiteral("nomcliente")).asString();
    q.close();
    const qint64 compra = cuenta(ctx.conn,
                                 QStringLiteral("SELECT MIN(idcompra) AS id FROM \"compras detalles\" "
                                                "WHERE tipodocumento = :t AND iddocumento = :d"),
                                 {{"t", tipo}, {"d", idDoc}});
    if (compra <= 0 || cliente <= 0) return -101;
    const QString usuario = ctx.text(QStringLiteral("pUsuario"));
    qint64 deudor = 0;
    if (const int rc = subcuentaDeudor(ctx, empresa, cliente, nombre, usuario, deudor); rc < 0) return rc;
    const qint64 compras = cuentaFija(ctx.conn, empresa, QStringLiteral("COMPRAS BOLETOS"));
    const qint64 ivaCobrar = cuentaFija(ctx.conn, empresa, QStringLiteral("IVA POR COBRAR"));
    if (compras <= 0) return -106;
    if (ivaCobrar <= 0 && !iva.isZero()) return -107;
    LineaConta l;
    l.idEmpresa = empresa;
    l.numMovimiento = ctx.nextNumber(QStringLiteral("contabilidad"), QStringLiteral("nummovimiento"));
    l.idDocumento = compra;
    l.documento = DocCompra;
    l.idDocumentoRef = idDoc;
    l.documentoRef = tipo;
    l.tipoPoliza = QStringLiteral("Diario");
    l.fecha = fecha;
    l.descripcion = QStringLiteral("%1 %2 %3")
                        .arg(esFactura ? QStringLiteral("Fac") : QStringLiteral("Rec"), numero, nombre.trimmed());
    l.numDocumento = numero.left(30);
    if (tipoCambio > 0) l.tipoCambio = tipoCambio;
    l.usuario = usuario.left(20);
    const std::tuple<const char *, qint64, Currency> lineas[] = {
        {"Cargo", deudor, total}, {"Abono", compras, total - iva}, {"Abono", ivaCobrar, iva}};
    for (const auto &[t, cta, importe] : lineas) {
        l.tipoMovimiento = QString::fromLatin1(t);
        l.idCuentaContable = cta;
        l.importe = importe;
        if (importe.raw() < 0) return -108;
        if (postea(ctx, l) <= 0) return -108;
    }
    return 1;
}

// The cheque (transfer, card payment) that pays agency purchases: for each
// supplier invoice it paid that belongs to a purchase, a cargo of the amount
// paid to the supplier's account (where the purchase left it owed); whatever
// else the cheque paid (an advance, invoices of no purchase) a cargo to
// "COMPRAS BOLETOS"; and the abono of the cheque's total to its bank account.
// The lines belong to the cheque (document "CH"), so deleting the cheque
// deletes them.
int altaComprasContaPago(db::ProcContext &ctx) {
    db::Query ch(ctx.conn,
                 QStringLiteral("SELECT idempresa, idbancocuenta, tipocheque, idtarjeta, numcheque, "
                                "numchequecomp, fecha, totalcheque, estadoregistro FROM cheques WHERE idcheque = :c"));
    ch.bind(QStringLiteral("c"), ctx.value(QStringLiteral("pIDCheque")));
    ch.open();
    if (ch.eof()) return -101;
    const qint64 empresa = ch.field(QStringLiteral("idempresa")).asInt64();
    const qint64 banco = ch.field(QStringLiteral("idbancocuenta")).asInt64();
    const QString tipo = ch.field(QStringLiteral("tipocheque")).asString();
    const qint64 tarjeta = ch.field(QStringLiteral("idtarjeta")).asInt64();
    const qint64 numCheque = ch.field(QStringLiteral("numcheque")).asInt64();
    const QString numComp = ch.field(QStringLiteral("numchequecomp")).asString();
    const QDateTime fecha = ch.field(QStringLiteral("fecha")).asDateTime();
    const Currency total = ch.field(QStringLiteral("totalcheque")).asCurrency();
    ch.close();
    bool hayMayor = false;
    const qint64 compras = cuentaFija(ctx.conn, empresa, QStringLiteral("COMPRAS BOLETOS"), &hayMayor);
    if (!hayMayor || compras <= 0) return -102;
    if (tipo.startsWith(QStringLiteral("Tarjeta")) &&
        cuenta(ctx.conn,
               QStringLiteral("SELECT COUNT(*) AS n FROM tarjetas WHERE idtarjeta = :t AND idbancocuenta = :b"),
               {{"t", tarjeta}, {"b", banco}}) == 0)
        return -11;
    if (tipo == QStringLiteral("Cheque") &&
        cuenta(ctx.conn,
               QStringLiteral("SELECT COUNT(*) AS n FROM cheques WHERE idbancocuenta = :b AND numcheque = :n "
                              "AND tipocheque = 'Cheque' AND idcheque <> :c"),
               {{"b", banco}, {"n", numCheque}, {"c", ctx.value(QStringLiteral("pIDCheque"))}}) > 0)
        return -161;
    if (banco <= 0 || total.raw() <= 0) return -101;
    // Posted once: a second call for the same cheque changes nothing.
    if (cuenta(ctx.conn,
               QStringLiteral("SELECT COUNT(*) AS n FROM contabilidad WHERE documento = 'CH' AND iddocumento = :c "
                              "AND documentoref = 'Compra'"),
               {{"c", ctx.value(QStringLiteral("pIDCheque"))}}) > 0)
        return 1;

    LineaConta l;
    l.idEmpresa = empresa;
    l.numMovimiento = ctx.nextNumber(QStringLiteral("contabilidad"), QStringLiteral("nummovimiento"));
    l.idDocumento = ctx.value(QStringLiteral("pIDCheque"));
    l.documento = QStringLiteral("CH");
    l.documentoRef = DocCompra;
    l.tipoPoliza = tipo == QStringLiteral("Cheque")             ? QStringLiteral("CH")
                   : tipo.startsWith(QStringLiteral("Tarjeta")) ? QStringLiteral("Tarj.")
                   : tipo == QStringLiteral("Transferencia")    ? QStringLiteral("Tran")
                                                                : QStringLiteral("Egresos");
    l.fecha = fecha;
    l.numDocumento = (numComp.isEmpty() ? QString::number(numCheque) : numComp).left(30);
    l.usuario = ctx.text(QStringLiteral("pUsuario")).left(20);

    db::Query q(
        ctx.conn,
        QStringLiteral(
            "SELECT r.cantidadpagada, f.idfactura, f.numfaccomp, cd.idcompra, "
            "CASE WHEN p.idcuentacontable > 0 THEN p.idcuentacontable ELSE f.idcuentacontable END AS cuentaprov "
            "FROM \"facturas registro\" r JOIN facturas f ON f.idfactura = r.idfactura "
            "JOIN \"compras detalles\" cd ON cd.tipodocumento = 'Factura' AND cd.iddocumento = f.idfactura "
            "LEFT JOIN proveedores p ON p.idproveedor = f.idproveedor "
            "WHERE r.idcheque = :c AND f.tipofactura = 'Proveedor' AND r.estadoregistropago = 'Activo' "
            "ORDER BY r.idfacturaregistro"));
    q.bind(QStringLiteral("c"), ctx.value(QStringLiteral("pIDCheque")));
    struct Pago {
        Currency importe;
        qint64 factura, compra, cuenta;
        QString numero;
    };
    std::vector<Pago> pagos;
    for (q.open(); !q.eof(); q.next())
        pagos.push_back({q.field(QStringLiteral("cantidadpagada")).asCurrency(),
                         q.field(QStringLiteral("idfactura")).asInt64(), q.field(QStringLiteral("idcompra")).asInt64(),
                         q.field(QStringLiteral("cuentaprov")).asInt64(),
                         q.field(QStringLiteral("numfaccomp")).asString()});
    q.close();
    Currency aplicado;
    for (const Pago &p : pagos) {
        if (p.cuenta <= 0) return -103;
        l.tipoMovimiento = QStringLiteral("Cargo");
        l.idCuentaContable = p.cuenta;
        l.importe = p.importe;
        l.idDocumentoRef = p.compra;
        l.descripcion = QStringLiteral("Pago Fac %1").arg(p.numero);
        if (postea(ctx, l) <= 0) return -104;
        aplicado = aplicado + p.importe;
    }
    const Currency resto = total - aplicado;
    if (resto.raw() < 0) return -105;  // the cheque paid more than its total
    l.idDocumentoRef = 0;
    l.descripcion = QStringLiteral("Pago compras %1").arg(l.numDocumento);
    l.tipoMovimiento = QStringLiteral("Cargo");
    l.idCuentaContable = compras;
    l.importe = resto;
    if (postea(ctx, l) <= 0) return -104;
    l.tipoMovimiento = QStringLiteral("Abono");
    l.idCuentaContable = banco;
    l.importe = total;
    if (postea(ctx, l) <= 0) return -104;
    return 1;
}

// --- Deletions ---------------------------------------------------------------

// A purchase goes with its document links and the ledger lines posted for it
// (of the purchase and of the sale documents that recovered it).  The
// documents themselves stay: they are deleted through their own windows.
int eliminarCompra(db::ProcContext &ctx) {
    const QVariant compra = ctx.value(QStringLiteral("pIDCompra"));
    if (cuenta(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM compras WHERE idcompra = :c"), {{"c", compra}}) == 0)
        return -102;
    cambiaContabilidad(ctx.conn,
                       QStringLiteral("DELETE FROM contabilidad WHERE documento = 'Compra' AND iddocumento = :c"),
                       {{"c", compra}});
    ejecuta(ctx.conn, QStringLiteral("DELETE FROM \"compras detalles\" WHERE idcompra = :c"), {{"c", compra}});
    return ejecuta(ctx.conn, QStringLiteral("DELETE FROM compras WHERE idcompra = :c"), {{"c", compra}}) == 1 ? 1
                                                                                                              : -102;
}

// One document link, with the ledger lines posted for that document of the
// purchase.
int eliminarCompraDet(db::ProcContext &ctx) {
    const QVariant compra = ctx.value(QStringLiteral("pIDCompra"));
    if (ctx.int64(QStringLiteral("pIDCompra")) <= 0 ||
        cuenta(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM compras WHERE idcompra = :c"), {{"c", compra}}) == 0)
        return -101;
    db::Query q(ctx.conn, QStringLiteral("SELECT tipodocumento, iddocumento FROM \"compras detalles\" "
                                         "WHERE idcompradetalle = :d AND idcompra = :c"));
    q.bind(QStringLiteral("d"), ctx.value(QStringLiteral("pIDCompraDet"))).bind(QStringLiteral("c"), compra);
    q.open();
    if (q.eof()) return -102;
    const QString tipo = q.field(QStringLiteral("tipodocumento")).asString();
    const qint64 documento = q.field(QStringLiteral("iddocumento")).asInt64();
    q.close();
    cambiaContabilidad(ctx.conn,
                       QStringLiteral("DELETE FROM contabilidad WHERE documento = 'Compra' AND iddocumento = :c "
                                      "AND documentoref = :t AND iddocumentoref = :d"),
                       {{"c", compra}, {"t", tipo}, {"d", documento}});
    return ejecuta(ctx.conn, QStringLiteral("DELETE FROM \"compras detalles\" WHERE idcompradetalle = :d"),
                   {{"d", ctx.value(QStringLiteral("pIDCompraDet"))}}) == 1
               ? 1
               : -102;
}

// --- Outside comparison file -------------------------------------------------

int altaArchivosComp(db::ProcContext &ctx) {
    const qint64 id = inserta(ctx, QStringLiteral("archivos comp"), QStringLiteral("idarchivocomp"),
                              {{"tipoarchivo", conta::noNulo(ctx.text(QStringLiteral("pTipoArchivo")))},
                               {"numfactura", conta::noNulo(ctx.text(QStringLiteral("pNumFactura")))},
                               {"numnota", conta::noNulo(ctx.text(QStringLiteral("pNumNota")))},
                               {"sucursal", conta::noNulo(ctx.text(QStringLiteral("pSucursal")))},
                               {"fecha", "pFecha"},
                               {"nomcompleto", conta::noNulo(ctx.text(QStringLiteral("pNomCompleto")))},
                               {"rfc", conta::noNulo(ctx.text(QStringLiteral("pRFC")))},
                               {"importe", "pImporte"},
                               {"tipoperiodo", conta::noNulo(ctx.text(QStringLiteral("pTipoPeriodo")))},
                               {"ejercicio", "pEjercicio"},
                               {"mesini", "pMesIni"},
                               {"mesfin", "pMesFin"},
                               {"fecharep", "pFechaRep"},
                               {"usuario", conta::noNulo(ctx.text(QStringLiteral("pUsuario")).left(30))}});
    return id > 0 ? int(id) : -305;
}

// --- Purchases report ----------------------------------------------------------

// The supplier-invoice lines of the company's agency purchases for a period
// ("Por Periodo": the months of a year), up to a date ("A la Fecha") or for a
// range of folios ("Por Folio"), of one invoice supplier or of all, in one
// set-based query: by supplier ("POR PROVEEDOR", grouped by the invoice's
// supplier) or by folio (any other report type).
// @choice Each line names the supplier of its own invoice, not the one the
// purchase header last recorded; a period type not listed lists nothing.
// Dates come as their stored text ("yyyy-mm-dd hh:mm:ss") on both engines:
// the PostgreSQL driver turns each timestamp into a local date-time through
// the C library's time-zone file, which cost more than the rest of the row.
// Planned for its period at each run (a year and a month read differently).
int repComprasFecha(db::ProcContext &ctx) {
    db::MemTable &t = ctx.rows();
    const QStringList columnas{
        QStringLiteral("idcompra"),     QStringLiteral("numcompra"),         QStringLiteral("nomcliente"),
        QStringLiteral("fechafactura"), QStringLiteral("idproveedor"),       QStringLiteral("numproveedor"),
        QStringLiteral("nomproveedor"), QStringLiteral("nomcuentacontable"), QStringLiteral("subtotaldet"),
        QStringLiteral("ivadet"),       QStringLiteral("totalpagardet"),     QStringLiteral("totalpagar")};
    t.setColumns(columnas);
    const QString busqueda = ctx.text(QStringLiteral("pTipoBusqueda")).trimmed().toUpper();
    const int ejercicio = int(ctx.int64(QStringLiteral("pEjercicio")));
    const int mesIni = int(ctx.int64(QStringLiteral("pMesInicial")));
    const int mesFin = int(ctx.int64(QStringLiteral("pMesFinal")));
    QString filtro;
    QDate desde, hasta;
    if (busqueda == QStringLiteral("POR PERIODO")) {
        if (ejercicio <= 0 || mesIni < 1 || mesFin > 12 || mesIni > mesFin) return 1;
        desde = QDate(ejercicio, mesIni, 1);
        hasta = QDate(ejercicio, mesFin, 1).addMonths(1);
        filtro = QStringLiteral("AND fechafactura >= :desde AND fechafactura < :hasta ");
    } else if (busqueda == QStringLiteral("A LA FECHA")) {
        hasta = ctx.value(QStringLiteral("pFecha")).toDateTime().date().addDays(1);
        if (!hasta.isValid()) return 1;
        filtro = QStringLiteral("AND fechafactura < :hasta ");
    } else if (busqueda == QStringLiteral("POR FOLIO")) {
        filtro = QStringLiteral("AND numcompra >= :fi AND numcompra <= :ff ");
    } else {
        return 1;
    }
    const qint64 proveedor = ctx.int64(QStringLiteral("pIDProveedor"));
    if (proveedor > 0) filtro += QStringLiteral("AND idproveedorfac = :p ");
    const bool porProveedor =
        ctx.text(QStringLiteral("pTipoReporte")).trimmed().toUpper() == QStringLiteral("POR PROVEEDOR");
    db::Query q(
        ctx.conn,
        QStringLiteral("SELECT idcompra, numcompra, nomcliente, CAST(fechafactura AS VARCHAR(19)) AS fechafactura, "
                       "idproveedorfac AS idproveedor, "
                       "numproveedorfac AS numproveedor, nomproveedorprov AS nomproveedor, nomcuentacontable, "
                       "subtotaldet, ivadet, totalpagardet, totalpagar FROM vista_compras_facturas "
                       "WHERE idempresa = :e AND idsucursal = :s AND tipofactura = 'Proveedor' ") +
            filtro +
            (porProveedor ? QStringLiteral("ORDER BY nomproveedorprov, idproveedorfac, numcompra, idfactura")
                          : QStringLiteral("ORDER BY numcompra, idcompra, idfactura")));
    q.bind(QStringLiteral("e"), ctx.int64(QStringLiteral("pIDEmpresa")));
    q.bind(QStringLiteral("s"), ctx.int64(QStringLiteral("pIDSucursal")));
    if (desde.isValid()) q.bind(QStringLiteral("desde"), desde);
    if (hasta.isValid()) q.bind(QStringLiteral("hasta"), hasta);
    if (busqueda == QStringLiteral("POR FOLIO")) {
        q.bind(QStringLiteral("fi"), ctx.int64(QStringLiteral("pFolioIni")));
        q.bind(QStringLiteral("ff"), ctx.int64(QStringLiteral("pFolioFin")));
    }
    if (proveedor > 0) q.bind(QStringLiteral("p"), proveedor);
    copiaFilas(q, t, columnas);
    return 1;
}

// --- Margin per purchase -------------------------------------------------------

// The documents of each of the company's agency purchases, one row each: the
// sale invoices ("FACTURA") and receipts ("RECIBO") linked to it and its
// supplier invoices ("COMPRA"), with the purchase's latest supplier-invoice
// date (fechamaxcompra) that places it in a month; one folio ("Compra
// Individual") or every folio whose date falls in the months of a year ("Por
// Mes"), in one set-based query.
// @choice Cancelled sale documents are left out: they bill nothing.
// Dates as stored text and a plan per run, as the purchases report.
int repComprasUtilidad(db::ProcContext &ctx) {
    db::MemTable &t = ctx.rows();
    const QStringList columnas{
        QStringLiteral("idcompra"),         QStringLiteral("numcompra"),    QStringLiteral("fechamaxcompra"),
        QStringLiteral("tipodocumento"),    QStringLiteral("fecha"),        QStringLiteral("nomclientevta"),
        QStringLiteral("nomproveedorprov"), QStringLiteral("totalpagardet")};
    t.setColumns(columnas);
    const QString busqueda = ctx.text(QStringLiteral("pTipoBusqueda")).trimmed().toUpper();
    QString filtro;
    QDate desde, hasta;
    if (busqueda == QStringLiteral("COMPRA INDIVIDUAL")) {
        filtro = QStringLiteral("AND c.numcompra = :n ");
    } else if (busqueda == QStringLiteral("POR MES")) {
        const int ejercicio = int(ctx.int64(QStringLiteral("pEjercicio")));
        const int mesIni = int(ctx.int64(QStringLiteral("pMesInicial")));
        const int mesFin = int(ctx.int64(QStringLiteral("pMesFinal")));
        if (ejercicio <= 0 || mesIni < 1 || mesFin > 12 || mesIni > mesFin) return 1;
        desde = QDate(ejercicio, mesIni, 1);
        hasta = QDate(ejercicio, mesFin, 1).addMonths(1);
        filtro = QStringLiteral("AND m.fechamax >= :desde AND m.fechamax < :hasta ");
    } else {
        return 1;
    }
    // One pass over the links of the company's purchases, each purchase with
    // its latest supplier-invoice date; each link read as the sale invoice,
    // receipt or supplier invoice it names.
    const QString sql =
        QStringLiteral(
            "SELECT c.idcompra, c.numcompra, CAST(m.fechamax AS VARCHAR(19)) AS fechamaxcompra, "
            "CASE WHEN d.tipodocumento = 'Recibo' THEN 'RECIBO' WHEN f.tipofactura = 'Cliente' THEN 'FACTURA' "
            "ELSE 'COMPRA' END AS tipodocumento, "
            "CAST(CASE WHEN d.tipodocumento = 'Recibo' THEN r.fecharecibo ELSE f.fechafactura END AS VARCHAR(19)) "
            "AS fecha, "
            "CASE WHEN f.tipofactura = 'Proveedor' THEN '' ELSE COALESCE(cl.nomcliente, '') END AS nomclientevta, "
            "CASE WHEN f.tipofactura = 'Proveedor' THEN f.nomproveedor ELSE '' END AS nomproveedorprov, "
            "CASE WHEN d.tipodocumento = 'Recibo' THEN r.totalpagar ELSE f.totalpagar END AS totalpagardet "
            "FROM (SELECT d.idcompra, MAX(f.fechafactura) AS fechamax FROM \"compras detalles\" d "
            "JOIN facturas f ON f.idfactura = d.iddocumento AND f.tipofactura = 'Proveedor' "
            "WHERE d.tipodocumento = 'Factura' GROUP BY d.idcompra) m JOIN compras c ON c.idcompra = m.idcompra "
            "JOIN \"compras detalles\" d ON d.idcompra = c.idcompra "
            "LEFT JOIN facturas f ON d.tipodocumento = 'Factura' AND f.idfactura = d.iddocumento "
            "LEFT JOIN recibos r ON d.tipodocumento = 'Recibo' AND r.idrecibo = d.iddocumento "
            "LEFT JOIN clientes cl ON cl.idcliente = CASE WHEN d.tipodocumento = 'Recibo' THEN r.idcliente "
            "ELSE f.idcliente END "
            "WHERE c.idempresa = :e AND c.idsucursal = :s ") +
        filtro +
        QStringLiteral(
            "AND ((f.tipofactura = 'Proveedor') OR (f.tipofactura = 'Cliente' AND f.estadofactura <> 'Cancelado') "
            "OR (r.idrecibo IS NOT NULL AND r.estadoregistro <> 'Cancelado')) ORDER BY m.fechamax, c.numcompra, "
            "c.idcompra, 4, CASE WHEN d.tipodocumento = 'Recibo' THEN r.fecharecibo ELSE f.fechafactura END");
    db::Query q(ctx.conn, sql);
    q.bind(QStringLiteral("e"), ctx.int64(QStringLiteral("pIDEmpresa")));
    q.bind(QStringLiteral("s"), ctx.int64(QStringLiteral("pIDSucursal")));
    if (desde.isValid()) {
        q.bind(QStringLiteral("desde"), desde);
        q.bind(QStringLiteral("hasta"), hasta);
    } else {
        q.bind(QStringLiteral("n"), ctx.int64(QStringLiteral("pNumCompra")));
    }
    copiaFilas(q, t, columnas);
    return 1;
}

}  // namespace

void registraAgenciaRelaciones();

void registraAgencia() {
    auto &r = db::ProcedureRegistry::instance();
    registraAgenciaRelaciones();
    r.add(QStringLiteral("stpAltaCompras;1"),
          {{"pIDEmpresa", K::Int64},        {"pIDSucursal", K::Int64},          {"pSerie", K::Text},
           {"pNumCompra", K::Int64},        {"pIDProveedor", K::Int64},         {"pIDCliente", K::Int64},
           {"pImporte", K::Currency},       {"pImporteDescto", K::Currency},    {"pSubtotal", K::Currency},
           {"pIVA", K::Currency},           {"pSubtotalAntRet", K::Currency},   {"pRetIVA", K::Currency},
           {"pRetISR", K::Currency},        {"pTotalPagar", K::Currency},       {"pTotalPagarLetra", K::Text},
           {"pPorcentajeIVA", K::Currency}, {"pPorcentajeRetIVA", K::Currency}, {"pPorcentajeRetISR", K::Currency},
           {"pIDMoneda", K::Int64},         {"pTipoCambio", K::Currency},       {"pFluctuacion", K::Currency},
           {"pIDCompra", K::Int64}},
          altaCompras);
    r.add(QStringLiteral("stpAltaComprasDet;1"),
          {{"pIDCompra", K::Int64}, {"pTipoDocumento", K::Text}, {"pIDDocumento", K::Int64}}, altaComprasDet);
    r.add(QStringLiteral("stpAltaComprasConta;1"),
          {{"pIDCompra", K::Int64}, {"pIDFactura", K::Int64}, {"pNumMovimiento", K::Int64}, {"pUsuario", K::Text}},
          altaComprasConta);
    r.add(QStringLiteral("stpAltaComprasContaRecFac;1"),
          {{"pIDFactura", K::Int64}, {"pIDRecibo", K::Int64}, {"pUsuario", K::Text}}, altaComprasContaRecFac);
    r.add(QStringLiteral("stpAltaComprasContaPago;1"), {{"pIDCheque", K::Int64}, {"pUsuario", K::Text}},
          altaComprasContaPago);
    r.add(QStringLiteral("stpEliminarCompra;1"), {{"pIDCompra", K::Int64}, {"pUsuario", K::Text}}, eliminarCompra);
    r.add(QStringLiteral("stpEliminarCompraDet;1"),
          {{"pIDCompra", K::Int64}, {"pIDCompraDet", K::Int64}, {"pUsuario", K::Text}}, eliminarCompraDet);
    r.add(QStringLiteral("stpRepComprasFecha;1"),
          {{"pTipoReporte", K::Text},
           {"pTipoBusqueda", K::Text},
           {"pIDProveedor", K::Int64},
           {"pEjercicio", K::Int64},
           {"pMesInicial", K::Int64},
           {"pMesFinal", K::Int64},
           {"pFolioIni", K::Int64},
           {"pFolioFin", K::Int64},
           {"pFecha", K::DateTime},
           {"pIDEmpresa", K::Int64},
           {"pIDSucursal", K::Int64}},
          repComprasFecha);
    r.add(QStringLiteral("stpRepComprasUtilidad;1"),
          {{"pTipoBusqueda", K::Text},
           {"pNumCompra", K::Int64},
           {"pEjercicio", K::Int64},
           {"pMesInicial", K::Int64},
           {"pMesFinal", K::Int64},
           {"pIDEmpresa", K::Int64},
           {"pIDSucursal", K::Int64}},
          repComprasUtilidad);
    r.add(QStringLiteral("stpAltaArchivosComp;1"),
          {{"pTipoArchivo", K::Text},
           {"pNumFactura", K::Text},
           {"pNumNota", K::Text},
           {"pSucursal", K::Text},
           {"pFecha", K::DateTime},
           {"pNomCompleto", K::Text},
           {"pRFC", K::Text},
           {"pImporte", K::Currency},
           {"pTipoPeriodo", K::Text},
           {"pEjercicio", K::Integer},
           {"pMesIni", K::Integer},
           {"pMesFin", K::Integer},
           {"pFechaRep", K::DateTime},
           {"pUsuario", K::Text}},
          altaArchivosComp);
}

}  // namespace qv::procedures
