/*
 * Rebuilds the payments of a saved receipt from the database, with the invoices they pay and the
 * taxes involved. leePagosGuardados reads the payments first, then the paid invoices, and attaches
 * each invoice to its payment through a map from payment id to position. It then has
 * leeImpuestosDocumentos fill the tax groups of those invoices, one query per tax. Payments stored
 * without their own taxes get them last, worked out by impuestosDeDocumentos from those groups and
 * the invoices' header amounts, so the order of these steps has to stay.
 */
#include "documents/PagosRecibo.h"

#include "platform/db/Query.h"
#include "platform/money/Proporcion.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace qv::documents {

// The name is compared trimmed and in capitals, so " Dólares " gives "USD". An unknown or blank
// name gives an empty key, which the caller has to expect in monedaDR.
QString claveMonedaDocumento(const QString &tipoMoneda) {
    const QString t = tipoMoneda.trimmed().toUpper();
    if (t == QLatin1String("PESOS")) return QStringLiteral("MXN");
    // The accented name needs QStringLiteral: as a Latin-1 literal the two UTF-8 bytes of "Ó"
    // would be read as two characters and would not match.
    if (t == QStringLiteral("DÓLARES") || t == QLatin1String("DOLARES")) return QStringLiteral("USD");
    return {};
}

namespace {

// The groups of one tax of the invoices, by invoice and then by rate as the
// invoice's own readers order them.
enum class Impuesto { RetencionIVA, RetencionISR, TrasladoIVA, TrasladoIEPS };

// `facturas` is the list of parameter markers (":f0, :f1"), not the ids themselves, so the caller
// still has to bind them and `:e`. The four queries name their columns idfactura, porcentaje,
// importe, base and estasacero alike, because one loop reads them all.
QString sqlGrupos(Impuesto i, const QString &facturas) {
    switch (i) {
        // A line with subtotal 1000 and IEPS 80 adds 1080 to this base. Without the COALESCE a
        // line whose IEPS is NULL would give a NULL term, which SUM skips, and its subtotal would
        // be lost from the base.
        case Impuesto::RetencionIVA:
            return QStringLiteral(
                       "SELECT d.idfactura, d.porcentajeretiva AS porcentaje, CAST(SUM(d.retiva) AS BIGINT) "
                       "AS importe, CAST(SUM(d.subtotal + COALESCE(d.ieps, 0)) AS BIGINT) AS base, "
                       "0 AS estasacero "
                       "FROM \"facturas detalles\" d JOIN facturas f ON f.idfactura = d.idfactura "
                       "WHERE f.idempresa = :e AND d.idfactura IN (%1) AND d.porcentajeretiva > 0 "
                       "GROUP BY d.idfactura, d.porcentajeretiva ORDER BY d.idfactura, d.porcentajeretiva")
                .arg(facturas);
        // Here the same line of subtotal 1000 and IEPS 80 adds only 1000. The constant estasacero
        // is there for the common reader; only the transferred IVA takes it from the lines.
        case Impuesto::RetencionISR:
            return QStringLiteral(
                       "SELECT d.idfactura, d.porcentajeretisr AS porcentaje, CAST(SUM(d.retisr) AS BIGINT) "
                       "AS importe, CAST(SUM(d.subtotal) AS BIGINT) AS base, 0 AS estasacero "
                       "FROM \"facturas detalles\" d JOIN facturas f ON f.idfactura = d.idfactura "
                       "WHERE f.idempresa = :e AND d.idfactura IN (%1) AND d.porcentajeretisr > 0 "
                       "GROUP BY d.idfactura, d.porcentajeretisr ORDER BY d.idfactura, d.porcentajeretisr")
                .arg(facturas);
        case Impuesto::TrasladoIVA:
            // The IVA, transferred and withheld, is on the subtotal with the
            // IEPS charged (LIVA arts. 12, 18); the IEPS and ISR on the subtotal.
            // Lines at rate 0 count only when zero-rated or exempt, each kind
            // on its own row.
            return QStringLiteral(
                       "SELECT d.idfactura, d.porcentajeiva AS porcentaje, CAST(SUM(d.iva) AS BIGINT) AS "
                       "importe, CAST(SUM(d.subtotal + COALESCE(d.ieps, 0)) AS BIGINT) AS base, d.estasacero, "
                       "d.esexenta "
                       "FROM \"facturas detalles\" d JOIN facturas f ON f.idfactura = d.idfactura "
                       "WHERE f.idempresa = :e AND d.idfactura IN (%1) AND (d.porcentajeiva > 0 OR "
                       "(d.porcentajeiva = 0 AND (d.estasacero = 1 OR d.esexenta = 1))) "
                       "GROUP BY d.idfactura, d.porcentajeiva, d.estasacero, d.esexenta "
                       "ORDER BY d.idfactura, d.porcentajeiva, d.estasacero, d.esexenta")
                .arg(facturas);
        // Lines are chosen by the amount charged, not by the rate as in the other three: one with
        // a rate but no IEPS amount stays out, and one with an amount counts whatever its rate.
        case Impuesto::TrasladoIEPS:
            return QStringLiteral(
                       "SELECT d.idfactura, d.porcentajeieps AS porcentaje, CAST(SUM(d.ieps) AS BIGINT) AS "
                       "importe, CAST(SUM(d.subtotal) AS BIGINT) AS base, 0 AS estasacero "
                       "FROM \"facturas detalles\" d JOIN facturas f ON f.idfactura = d.idfactura "
                       "WHERE f.idempresa = :e AND d.idfactura IN (%1) AND d.ieps > 0 "
                       "GROUP BY d.idfactura, d.porcentajeieps ORDER BY d.idfactura, d.porcentajeieps")
                .arg(facturas);
    }
    return {};
}

// Pairs a tax with the list of DocumentoPagado it fills, as a pointer to member, so one loop can
// serve the four taxes. A tax added to the enum needs its case here as well as in sqlGrupos;
// without it, its groups would replace those of retencionesIVA.
std::vector<GrupoImpuesto> DocumentoPagado::*grupoDe(Impuesto i) {
    switch (i) {
        case Impuesto::RetencionIVA:
            return &DocumentoPagado::retencionesIVA;
        case Impuesto::RetencionISR:
            return &DocumentoPagado::retencionesISR;
        case Impuesto::TrasladoIVA:
            return &DocumentoPagado::trasladosIVA;
        case Impuesto::TrasladoIEPS:
            return &DocumentoPagado::trasladosIEPS;
    }
    return &DocumentoPagado::retencionesIVA;
}

// The invoice's whole withholdings and IEPS as its header states them, for a
// payment whose taxes the save did not keep.
struct ImpuestosFactura {
    Currency retIVA, retISR, ieps;
};

// The taxes of the parts of invoices one payment pays, worked out from its
// stored documents as the capture of several payments adds them up when the
// payment is added: each invoice's withholdings and IEPS (its header) and its
// IVA bases and amounts at 16 % and 8 %, its base at rate 0 as exempt (the
// last group of each rate), in the part it is paid.
ImpuestosPago impuestosDeDocumentos(const PagoRecibo &pago, const std::vector<ImpuestosFactura> &facturas) {
    // `facturas` has to run parallel to pago.documentos, entry k belonging to document k.
    // leePagosGuardados fills it only for payments without stored taxes, so calling this for
    // another payment that has documents would read past the end of an empty list.
    ImpuestosPago t;
    for (std::size_t k = 0; k < pago.documentos.size(); ++k) {
        const DocumentoPagado &d = pago.documentos[k];
        // An invoice with nothing paid, or a negative amount, adds nothing to any of the totals.
        if (d.pagado <= Currency()) continue;
        Currency base8, iva8, base16, iva16, baseExenta;
        for (const GrupoImpuesto &g : d.trasladosIVA) {
            // Rates are matched exactly, and a group at a rate other than 8, 16 or 0 adds neither
            // base nor IVA. The values are assigned, not added, so the order the query gives the
            // groups decides which one stays when a rate has several.
            if (g.porcentaje == Currency(8)) {
                base8 = g.base;
                iva8 = g.importe;
            } else if (g.porcentaje == Currency(16)) {
                base16 = g.base;
                iva16 = g.importe;
            } else if (g.porcentaje.isZero()) {
                baseExenta = g.base;
            }
        }
        const ImpuestosFactura &f = facturas[k];
        // Takes of a whole amount the share that `pagado` is of `total`. With a total of 1160 and
        // 580 paid, half is taken: a 16 % base of 1000 counts as 500 and its IVA of 160 as 80.
        const auto parte = [&d](Currency v) { return parteProporcional(v, d.pagado, d.total); };
        t.retIVA += parte(f.retIVA);
        t.retISR += parte(f.retISR);
        t.ieps += parte(f.ieps);
        t.base16 += parte(base16);
        t.iva16 += parte(iva16);
        t.base8 += parte(base8);
        t.iva8 += parte(iva8);
        t.baseExenta += parte(baseExenta);
    }
    return t;
}

}  // namespace

// Works on the payments in place. Documents without a positive idFactura are not asked for, and
// when no document has one the function returns with the payments untouched.
void leeImpuestosDocumentos(db::Connection &c, int idEmpresa, std::vector<PagoRecibo> &pagos) {
    QList<int> ids;
    // An invoice paid by several payments of the receipt is listed once, so it takes one
    // parameter; its groups are copied to every document that names it further down.
    for (const PagoRecibo &p : pagos)
        for (const DocumentoPagado &d : p.documentos)
            if (d.idFactura > 0 && !ids.contains(d.idFactura)) ids.append(d.idFactura);
    // With no ids the IN list would be empty, which is not valid SQL.
    if (ids.isEmpty()) return;
    // The invoices' ids are bound, one parameter each.
    QStringList marcas;
    // Three invoices give ":f0, :f1, :f2". The same numbering is used when the ids are bound,
    // without the colon, so both loops have to run over `ids` in the same order.
    for (qsizetype i = 0; i < ids.size(); ++i) marcas << QStringLiteral(":f%1").arg(i);
    for (Impuesto i : {Impuesto::RetencionIVA, Impuesto::RetencionISR, Impuesto::TrasladoIVA, Impuesto::TrasladoIEPS}) {
        // Declared inside the loop so that each tax starts from an empty map; kept across taxes,
        // the groups of one would be carried into the list of the next.
        QHash<int, std::vector<GrupoImpuesto>> porFactura;
        db::Query q(c, sqlGrupos(i, marcas.join(QStringLiteral(", "))));
        q.bind(QStringLiteral("e"), idEmpresa);
        for (qsizetype k = 0; k < ids.size(); ++k) q.bind(QStringLiteral("f%1").arg(k), ids[k]);
        for (q.open(); !q.eof(); q.next()) {
            GrupoImpuesto g;
            g.porcentaje = q.field(QStringLiteral("porcentaje")).asCurrency();
            g.importe = q.field(QStringLiteral("importe")).asCurrency();
            g.base = q.field(QStringLiteral("base")).asCurrency();
            // A row at rate 0 passed the query's filter by being zero-rated or exempt, so at that
            // rate a false `tasaCero` means exempt. At any other rate the flag does not tell that.
            g.tasaCero = q.field(QStringLiteral("estasacero")).asInt64() != 0;
            porFactura[q.field(QStringLiteral("idfactura")).asInteger()].push_back(g);
        }
        q.close();
        const auto miembro = grupoDe(i);
        // An invoice with no lines for this tax is missing from the map, and value() then gives an
        // empty list, which replaces whatever the document held.
        for (PagoRecibo &p : pagos)
            for (DocumentoPagado &d : p.documentos) d.*miembro = porFactura.value(d.idFactura);
    }
}

// Two payments with ids 41 and 42 become positions 0 and 1 of the result, and a paid invoice whose
// row names payment 42 is appended to the documents of position 1. The vectors sinImpuestos and
// facturas use those same positions.
std::vector<PagoRecibo> leePagosGuardados(db::Connection &c, int idRecibo) {
    std::vector<PagoRecibo> pagos;
    QHash<int, std::size_t> porId;
    // The payments saved before their taxes were kept (NULL in the columns)
    // and, for them, the header taxes of the invoices they pay.
    std::vector<bool> sinImpuestos;
    // Indexed first by payment and then by document.
    std::vector<std::vector<ImpuestosFactura>> facturas;
    int idEmpresa = 0;
    {
        // Read from the tables, not their views: a firm database built before
        // the payment's taxes were kept has them in the table only.  The
        // beneficiary's CLABE is the one of the firm's bank account the
        // payment went into.
        db::Query q(c, QStringLiteral("SELECT p.*, f.idempresa AS empresarecibo, COALESCE(fp.cveformapago, '') AS "
                                      "cveformapago, COALESCE(fp.bancarizado, 0) AS esbancarizado, "
                                      "COALESCE(cm.cvemoneda, '') AS cvemoneda, COALESCE(m.tipomoneda, '') AS "
                                      "tipomoneda, COALESCE(bc.clabe, '') AS clabeben FROM \"facturas complpago\" p "
                                      "JOIN facturas f ON f.idfactura = p.idfactura "
                                      "LEFT JOIN \"cat formapago\" fp ON fp.idcatformapago = p.idcatformapago "
                                      "LEFT JOIN \"cat moneda\" cm ON cm.idcatmoneda = p.idcatmoneda "
                                      "LEFT JOIN monedas m ON m.idmoneda = p.idmoneda "
                                      "LEFT JOIN \"bancos cuentas\" bc ON bc.idcuentacontable = p.idbancoctaben "
                                      "AND bc.idempresa = f.idempresa "
                                      "WHERE p.idfactura = :f ORDER BY p.idfacturacomplpago"));
        q.bind(QStringLiteral("f"), idRecibo);
        const auto t = [&q](const char *campo) { return q.field(QString::fromLatin1(campo)).asString(); };
        const auto m = [&q](const char *campo) { return q.field(QString::fromLatin1(campo)).asCurrency(); };
        for (q.open(); !q.eof(); q.next()) {
            PagoRecibo p;
            // The same on every row, since all of them belong to the one receipt; the second query
            // and the tax queries are limited to this firm.
            idEmpresa = q.field(QStringLiteral("empresarecibo")).asInteger();
            p.fecha = q.field(QStringLiteral("fechapago")).asDateTime();
            p.formaPago = t("cveformapago").trimmed();
            p.bancarizado = q.field(QStringLiteral("esbancarizado")).asInteger() != 0;
            p.tipoMoneda = t("tipomoneda");
            p.claveMoneda = t("cvemoneda").trimmed();
            p.tipoCambio = q.field(QStringLiteral("tipocambio")).asRate();
            p.tipoCambioDia = q.field(QStringLiteral("tipocambiodia")).asRate();
            p.monto = m("monto");
            p.numOperacion = t("numoperacion").trimmed();
            p.rfcCtaOrdenante = t("rfcemisorctaord");
            p.ctaOrdenante = t("ctaordenante");
            p.rfcCtaBeneficiario = t("rfcemisorctaben");
            p.ctaBeneficiario = t("ctabeneficiario");
            p.clabeBeneficiario = t("clabeben");
            // The values go by position into ImpuestosPago, in the order its fields are declared.
            // All are Currency, so a swapped pair or a field inserted there would compile and mix
            // up the taxes.
            p.impuestos = {m("impretiva"),    m("impretisr"),        m("impieps"),     m("basetrasiva16"),
                           m("imptrasiva16"), m("basetrasiva8"),     m("imptrasiva8"), m("basetrasiva0"),
                           m("imptrasiva0"),  m("basetrasivaexento")};
            // A stored 0 is a real amount; only NULL marks a payment whose taxes were not kept.
            // The withheld IVA column is tested for all ten.
            sinImpuestos.push_back(q.field(QStringLiteral("impretiva")).isNull());
            // The size before the push_back is the position this payment is about to take, so this
            // line has to come first.
            porId.insert(q.field(QStringLiteral("idfacturacomplpago")).asInteger(), pagos.size());
            pagos.push_back(p);
        }
    }
    if (pagos.empty()) return pagos;
    // Gives every payment an entry, empty for those that kept their taxes or have no invoices, so
    // indexing by payment stays in range.
    facturas.resize(pagos.size());
    // The paid invoices of the receipt's own firm.
    db::Query q(c, QStringLiteral("SELECT dr.*, dv.serie, dv.numfactura, dv.totalpagar, dv.rfccliente, "
                                  "dv.retiva AS retivafactura, dv.retisr AS retisrfactura, dv.ieps AS iepsfactura, "
                                  "COALESCE(m.tipomoneda, '') AS tipomoneda, "
                                  "COALESCE(me.cvemetodopago, '') AS cvemetodopago "
                                  "FROM \"facturas complpago doctorel\" dr "
                                  "JOIN facturas dv ON dv.idfactura = dr.idfacturadr AND dv.idempresa = :e "
                                  "LEFT JOIN monedas m ON m.idmoneda = dv.idmoneda "
                                  "LEFT JOIN \"cat metodopago\" me ON me.idcatmetodopago = dv.idcatmetodopago "
                                  "WHERE dr.idfactura = :f ORDER BY dr.iddoctorel"));
    q.bind(QStringLiteral("f"), idRecibo);
    q.bind(QStringLiteral("e"), idEmpresa);
    const auto t = [&q](const char *campo) { return q.field(QString::fromLatin1(campo)).asString(); };
    const auto m = [&q](const char *campo) { return q.field(QString::fromLatin1(campo)).asCurrency(); };
    for (q.open(); !q.eof(); q.next()) {
        const auto p = porId.constFind(q.field(QStringLiteral("idfacturacomplpago")).asInteger());
        // Past this check `*p` is a valid position in pagos, sinImpuestos and facturas.
        if (p == porId.constEnd()) continue;
        DocumentoPagado d;
        d.idFactura = q.field(QStringLiteral("idfacturadr")).asInteger();
        d.idDocumento = t("iddocumento").trimmed();
        d.serie = t("serie").trimmed();
        d.folio = QString::number(q.field(QStringLiteral("numfactura")).asInt64());
        // Worked out from the firm's name of the currency, unlike the payment's own key, which is
        // read from the currency catalogue.
        d.monedaDR = claveMonedaDocumento(t("tipomoneda"));
        d.tipoCambioDR = q.field(QStringLiteral("tipocambiodr")).asRate();
        d.metodoPagoDR = t("cvemetodopago").trimmed();
        d.numParcialidad = q.field(QStringLiteral("numparcialidad")).asInteger();
        d.saldoAnterior = m("impsaldoant");
        d.pagado = m("imppagado");
        d.saldoInsoluto = m("impsaldoinsoluto");
        d.rfcReceptor = t("rfccliente").trimmed();
        d.total = m("totalpagar");
        // These four come from the payment's own row for the invoice. The invoice header has
        // columns of the same names, so the query renames those to retivafactura, retisrfactura
        // and iepsfactura.
        d.iva = m("iva");
        d.retIVA = m("retiva");
        d.retISR = m("retisr");
        d.ieps = m("ieps");
        if (sinImpuestos[*p]) {
            // Its row kept no withheld ISR either: the invoice's own.
            const ImpuestosFactura f{m("retivafactura"), m("retisrfactura"), m("iepsfactura")};
            d.retISR = f.retISR;
            // Added in the same pass as the document itself, which keeps both lists in step for
            // impuestosDeDocumentos.
            facturas[*p].push_back(f);
        }
        pagos[*p].documentos.push_back(d);
    }
    q.close();
    // Has to run before the loop below: impuestosDeDocumentos takes the IVA bases and amounts from
    // the groups filled here, and without them they would all come out as 0.
    leeImpuestosDocumentos(c, idEmpresa, pagos);
    for (std::size_t i = 0; i < pagos.size(); ++i)
        if (sinImpuestos[i]) pagos[i].impuestos = impuestosDeDocumentos(pagos[i], facturas[i]);
    return pagos;
}

}  // namespace qv::documents
