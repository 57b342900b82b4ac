/*
 * Builds a sales document in memory from a stored invoice and derives its totals and tax-rate rows
 * from its lines. leeFacturaGuardada reads the main row first and gives up if there is none. It
 * then adds the CFDI data, the lines, the rates, the related CFDIs and the complement ids, all
 * into one DocumentoVenta. The lines must be loaded before the totals are summed, because
 * sumaTotales works from the lines held in memory. The rate lists have two sources: sumaTasas
 * groups the lines in memory, while the stored invoice takes them from grouped queries.
 */
#include "documents/DocumentoVenta.h"

#include "data/TasasFactura.h"
#include "platform/db/Query.h"

#include <QHash>
#include <algorithm>

namespace qv::documents {

// Writes an amount with the decimals it needs and no more: 12.5000 gives "12.5" and 100.0000 gives
// "100".
QString textoDecimal(Currency v) {
    QString t = v.toString(4);
    // Zeros are cut only when there is a decimal point; without this test a text such as "100"
    // would shrink to "1".
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0'))) t.chop(1);
        if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    }
    // A text that strips down to "-0" is given as plain zero, so the sign never shows on a zero
    // price.
    return t == QLatin1String("-0") ? QStringLiteral("0") : t;
}

// An explicit key wins over the currency's name. Otherwise the name is compared without regard to
// case or outer spaces, and a name other than pesos or dollars gives an empty text, which callers
// must be ready for. leeFacturaGuardada fills just the name, so its documents take this second
// path.
QString DocumentoVenta::moneda() const {
    if (!claveMoneda.isEmpty()) return claveMoneda;
    const QString t = tipoMoneda.trimmed().toUpper();
    if (t == QLatin1String("PESOS")) return QStringLiteral("MXN");
    // The accented spelling needs QStringLiteral: QLatin1String would read the UTF-8 bytes of the
    // accented letter as two characters and never match.
    if (t == QStringLiteral("DÓLARES") || t == QLatin1String("DOLARES")) return QStringLiteral("USD");
    return {};
}

// Looks at the name alone and ignores claveMoneda, so a document that has the key but no name does
// not count as pesos here.
bool DocumentoVenta::enPesos() const {
    return tipoMoneda.trimmed().toUpper() == QLatin1String("PESOS");
}

// Computes the totals afresh from the lines and changes nothing in the document; sumaTotales is
// the one that stores them.
TotalesComprobante DocumentoVenta::totalesLineas() const {
    TotalesFactura suma(2);
    // The amounts are passed by position, nine in a row, so their order must follow the fields of
    // ImportesLinea; two swapped amounts would go unnoticed by the compiler.
    for (const LineaDocumento &l : lineas)
        suma.agrega(
            ImportesLinea{l.importe, l.descuento, l.base, l.ieps, l.iva, l.retIVA, l.retISR, l.impLocal, l.total});
    return suma.calcula();
}

// Replaces the stored totals, so it has to be called again after a change to the lines. It does
// not touch totalPagar, which is read from the database.
void DocumentoVenta::sumaTotales() {
    totales = totalesLineas();
}

// Rebuilds both lists from nothing, so repeated calls do not add up twice. Rows stand in the order
// in which their rate first appears among the lines. Two lines at 16 with bases 100 and 50 and
// taxes 16 and 8 give one row with base 150 and tax 24.
void DocumentoVenta::sumaTasas() {
    tasasIVA.clear();
    tasasIEPS.clear();
    const auto suma = [](std::vector<TasaDocumento> &lista, Currency porcentaje, Currency importe, Currency base,
                         bool exenta) {
        // A row is identified by rate and exemption together: zero-rated and exempt lines both
        // have rate 0 and must stay in separate rows.
        for (TasaDocumento &t : lista)
            if (t.porcentaje == porcentaje && t.exenta == exenta) {
                t.importe += importe;
                t.base += base;
                return;
            }
        lista.push_back({porcentaje, importe, base, exenta});
    };
    for (const LineaDocumento &l : lineas) {
        // A line with rate 0 and neither flag leaves no IVA row. One marked both exempt and
        // zero-rated counts as zero-rated, and a line with a rate or a tax amount is never grouped
        // as exempt.
        if (l.porcIVA > Currency() || l.tasaCero || l.exenta)
            suma(tasasIVA, l.porcIVA, l.iva, l.baseIVA(),
                 l.exenta && !l.tasaCero && l.porcIVA == Currency() && l.iva == Currency());
        // The amount decides here, not the rate, so a line with an IEPS rate but no tax adds no
        // row. The base is the line's own, while IVA takes its base from baseIVA().
        if (l.ieps > Currency()) suma(tasasIEPS, l.porcIEPS, l.ieps, l.base, false);
    }
}

namespace {

// The keys of a SAT catalogue kept with the catalogues of every firm, by id.
QHash<int, QString> clavesCatalogo(db::Connection &c, const QString &tabla, const char *id, const char *clave) {
    QHash<int, QString> r;
    // Table and column names cannot be bound as values, so they are written into the text; callers
    // must pass fixed names, never user input.
    db::Query q(c, QStringLiteral("SELECT %1, %2 FROM conta_general.\"%3\"")
                       .arg(QString::fromLatin1(id), QString::fromLatin1(clave), tabla));
    for (q.open(); !q.eof(); q.next())
        r.insert(q.field(QString::fromLatin1(id)).asInteger(),
                 q.field(QString::fromLatin1(clave)).asString().trimmed());
    return r;
}

// The id of the first row of a complement's table for the document (0 when none).
int idComplemento(db::Connection &c, const char *tabla, const char *id, int idFactura) {
    // An aggregate without GROUP BY returns one row even when nothing matches, so a document
    // without the complement shows up as a null id, not as an empty result.
    db::Query q(c, QStringLiteral("SELECT MIN(%1) AS id FROM \"%2\" WHERE idfactura = :f")
                       .arg(QString::fromLatin1(id), QString::fromLatin1(tabla)));
    q.bind(QStringLiteral("f"), idFactura);
    q.open();
    return q.eof() ? 0 : q.field(QStringLiteral("id")).asInteger();
}

}  // namespace

// Returns nullopt when the main view has no row for the invoice; that is also the one case in
// which error is written, and error may be null. Missing data in the later reads leaves the
// defaults in place.
std::optional<DocumentoVenta> leeFacturaGuardada(db::Connection &c, int idFactura, const OpcionesDocumentoVenta &o,
                                                 QString *error) {
    DocumentoVenta d;
    d.idDocumento = idFactura;
    // Declared outside the block because the catalogue is consulted after this query has been
    // closed.
    int idExportacion = 0;
    {
        db::Query q(c, QStringLiteral("SELECT * FROM vista_facturas_datos_principales WHERE idfactura = :f"));
        q.bind(QStringLiteral("f"), idFactura);
        q.open();
        if (q.eof()) {
            if (error) *error = QStringLiteral("No se encontró la factura guardada.");
            return std::nullopt;
        }
        // Returns the text as stored; the keys are trimmed one by one below, while series, names
        // and tax ids keep their spaces. The currency's name can stay untrimmed because moneda()
        // and enPesos() trim it themselves.
        const auto t = [&q](const char *campo) { return q.field(QString::fromLatin1(campo)).asString(); };
        d.version = t("version").trimmed();
        d.serie = t("serie");
        d.folio = q.field(QStringLiteral("numfactura")).asInt64();
        d.fecha = q.field(QStringLiteral("fechafactura")).asDateTime();
        d.formaPago = t("cveformapago").trimmed();
        d.condicionesDePago = t("condpago").trimmed();
        d.metodoPago = t("cvemetodopago").trimmed();
        d.usoCFDI = t("cveusocfdi").trimmed();
        d.lugarExpedicion = t("lugarexp").trimmed();
        d.tipoMoneda = t("tipomoneda");
        d.tipoCambio = q.field(QStringLiteral("tipocambio")).asRate().toCurrency();
        d.emisor = {t("rfcempresa"), t("razonsocial"), t("cveregimen").trimmed(), {}};
        // The regime set here is the customer's and serves as the fallback for the next query.
        d.receptor = {t("rfccliente"), t("nomcliente"), t("cveregimencte").trimmed(), t("cpclientestr").trimmed()};
        d.cuentaPredial = t("numpredial").trimmed();
        d.ordenCompra = t("ordencompra").trimmed();
        d.tieneRelacionados = q.field(QStringLiteral("tienecfdirel")).asBoolean();
        d.tipoRelacion = t("cvetiporelacion").trimmed();
        idExportacion = q.field(QStringLiteral("idcatexportacion")).asInteger();
        d.totalPagar = q.field(QStringLiteral("totalpagar")).asCurrency();
        d.fluctuacion = q.field(QStringLiteral("fluctuacion")).asCurrency();
    }
    // What the invoice's CFDI states beyond the customer's stored data: the
    // receiver's regime chosen for it, a global invoice's period (an invoice
    // saved before they were kept has neither: the customer's regime) and
    // whether it carries the retail complement.
    {
        db::Query q(c, QStringLiteral("SELECT cveregimenreceptor, cveperiodicidadglobal, cvemesesglobal, "
                                      "aniofacglobal, detallista FROM facturas WHERE idfactura = :f"));
        q.bind(QStringLiteral("f"), idFactura);
        q.open();
        if (!q.eof()) {
            const auto t = [&q](const char *campo) { return q.field(QString::fromLatin1(campo)).asString().trimmed(); };
            // An empty key must not overwrite the customer's regime already read.
            if (const QString regimen = t("cveregimenreceptor"); !regimen.isEmpty()) d.receptor.regimen = regimen;
            // The periodicity alone decides whether there is a global period; without it the
            // months and the year are ignored.
            if (const QString periodicidad = t("cveperiodicidadglobal"); !periodicidad.isEmpty())
                d.global = InformacionGlobal{periodicidad, t("cvemesesglobal"),
                                             q.field(QStringLiteral("aniofacglobal")).asInteger()};
            d.complementos.detallista = q.field(QStringLiteral("detallista")).asBoolean();
        }
    }
    // No id means no lookup and an empty key; an id that the catalogue lacks also gives an empty
    // key.
    if (idExportacion > 0)
        d.exportacion = clavesCatalogo(c, QStringLiteral("cat exportacion"), "idcatexportacion", "cveexportacion")
                            .value(idExportacion);

    // The lines in the order they were captured, each price as it was given
    // when it had more decimals than the amounts keep.
    QHash<qint64, QString> preciosExactos;
    {
        db::Query q(c, QStringLiteral("SELECT idfacturadetalle, preciounitarioexacto FROM \"facturas detalles\" "
                                      "WHERE idfactura = :f AND preciounitarioexacto <> ''"));
        q.bind(QStringLiteral("f"), idFactura);
        for (q.open(); !q.eof(); q.next())
            preciosExactos.insert(q.field(QStringLiteral("idfacturadetalle")).asInt64(),
                                  q.field(QStringLiteral("preciounitarioexacto")).asString().trimmed());
    }
    // Read once before the loop, so that the lines do not each cost a catalogue query.
    const QHash<int, QString> objetos =
        clavesCatalogo(c, QStringLiteral("cat objetoimp"), "idcatobjetoimp", "cveobjetoimp");
    {
        db::Query q(c, QStringLiteral("SELECT * FROM vista_facturas_detalles WHERE idfactura = :f "
                                      "ORDER BY idfacturadetalle"));
        q.bind(QStringLiteral("f"), idFactura);
        const auto t = [&q](const char *campo) { return q.field(QString::fromLatin1(campo)).asString(); };
        const auto m = [&q](const char *campo) { return q.field(QString::fromLatin1(campo)).asCurrency(); };
        for (q.open(); !q.eof(); q.next()) {
            LineaDocumento l;
            l.claveProdServ = t("claveprodserv").trimmed();
            const qint64 numProducto = q.field(QStringLiteral("numproducto")).asInt64();
            // The line's own id when the option asks for it, otherwise the product number; a
            // product number of 0 leaves the identification empty.
            l.noIdentificacion = o.identificaPorLinea ? t("idfacturadetalle").trimmed()
                                 : numProducto > 0    ? QString::number(numProducto)
                                                      : QString();
            l.claveUnidad = t("claveunidad").trimmed();
            l.unidad = t("unimedproducto").trimmed();
            l.descripcion = t("descripcion").trimmed();
            l.objetoImp = objetos.value(q.field(QStringLiteral("idcatobjimp")).asInteger());
            l.cantidad = m("cantidad");
            // The exact text wins when the line has one; otherwise the stored price is written
            // without trailing zeros, 12.5000 as "12.5".
            l.valorUnitario = preciosExactos.value(q.field(QStringLiteral("idfacturadetalle")).asInt64(),
                                                   textoDecimal(m("preciounitario")));
            l.importe = m("importe");
            l.descuento = m("importedescto");
            l.base = m("subtotal");
            l.iva = m("iva");
            l.ieps = m("ieps");
            l.retIVA = m("retiva");
            l.retISR = m("retisr");
            l.impLocal = m("importeretloc");
            l.total = m("totalpagar");
            l.porcIVA = m("porcentajeiva");
            l.porcRetIVA = m("porcentajeretiva");
            l.porcRetISR = m("porcentajeretisr");
            l.porcIEPS = m("porcentajeieps");
            l.porcRetLocal = m("porcretloc");
            l.exenta = q.field(QStringLiteral("esexenta")).asBoolean();
            l.tasaCero = q.field(QStringLiteral("estasacero")).asBoolean();
            l.idCuentaVentas = q.field(QStringLiteral("idcuentacontable")).asInteger();
            l.idCuentaIVA = q.field(QStringLiteral("idcuentaiva")).asInteger();
            // One line with a local tax is enough to mark the whole document.
            if (l.impLocal > Currency()) d.complementos.impuestosLocales = true;
            d.lineas.push_back(l);
        }
    }
    d.sumaTotales();

    // The IVA by rate (above 0 first, then the zero-rated and exempt rows)
    // and the IEPS by rate, from the stored lines.
    {
        db::Query q(c, data::sqlTasasIVAFactura());
        q.bind(QStringLiteral("pIDFactura"), idFactura);
        // Rows with rate 0 wait here so they can follow the others whatever order the query
        // returns: 0, 16, 8 becomes 16, 8, 0.
        std::vector<TasaDocumento> ceros;
        for (q.open(); !q.eof(); q.next()) {
            const Currency porcentaje = q.field(QStringLiteral("porcentajeiva")).asCurrency();
            const TasaDocumento t{porcentaje, q.field(QStringLiteral("iva")).asCurrency(),
                                  q.field(QStringLiteral("subtotal")).asCurrency(),
                                  porcentaje == Currency() && q.field(QStringLiteral("esexenta")).asBoolean() &&
                                      !q.field(QStringLiteral("estasacero")).asBoolean()};
            (t.porcentaje > Currency() ? d.tasasIVA : ceros).push_back(t);
        }
        d.tasasIVA.insert(d.tasasIVA.end(), ceros.begin(), ceros.end());
    }
    {
        db::Query q(c, data::sqlTasasIEPSFactura());
        q.bind(QStringLiteral("pIDFactura"), idFactura);
        for (q.open(); !q.eof(); q.next())
            d.tasasIEPS.push_back({q.field(QStringLiteral("porcentajeieps")).asCurrency(),
                                   q.field(QStringLiteral("ieps")).asCurrency(),
                                   q.field(QStringLiteral("subtotal")).asCurrency()});
    }

    // The flag can be set and the list still end up empty, since rows with a blank uuid are
    // skipped. Each entry keeps its own relation type beside the document's tipoRelacion.
    if (d.tieneRelacionados) {
        db::Query q(c, QStringLiteral("SELECT uuid, cvetiporelacion FROM vista_facturas_cfdi_relacionados "
                                      "WHERE idfactura = :f ORDER BY idfacturacfdirel"));
        q.bind(QStringLiteral("f"), idFactura);
        for (q.open(); !q.eof(); q.next()) {
            const QString uuid = q.field(QStringLiteral("uuid")).asString().trimmed();
            if (!uuid.isEmpty())
                d.relacionados.push_back({q.field(QStringLiteral("cvetiporelacion")).asString().trimmed(), uuid});
        }
    }

    // An id of 0 tells the reader of the document that it lacks that complement; with several rows
    // the lowest id is taken.
    d.complementos.idCartaPorte = idComplemento(c, "facturas carta porte", "idfacturacartaporte", idFactura);
    d.complementos.idComercioExterior = idComplemento(c, "facturas comext", "idfacturacomext", idFactura);
    d.complementos.idNotarios = idComplemento(c, "facturas notarios", "idfacturanotario", idFactura);
    return d;
}

}  // namespace qv::documents
