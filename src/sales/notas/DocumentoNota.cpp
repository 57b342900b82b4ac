/*
 * Turns a customer note into the document model a CFDI is built from. A note reaches that model
 * from captured lines handed to completaNota, or from the database through leeNotaGuardada, which
 * rebuilds the same captured lines and ends in the same call. Each captured line becomes one
 * concept in lineaNota, so the tax decisions are made in a single place for a preview and for a
 * stored note. The header query comes first, because the ids it yields drive the lookups of
 * company, customer and export code.
 */
#include "sales/notas/DocumentoNota.h"

#include "data/Tfunc.h"
#include "platform/db/Query.h"

#include <algorithm>

// Names of the sales documents' library used here.
using namespace qv::documents;

namespace qv::sales {

namespace {

// A description on one line (line breaks become a blank, runs of blanks
// one), cleaned of what a CFDI may not carry.
QString descripcionNota(const QString &texto) {
    // simplified() runs before LimpiaTextoCFDI, so that function gets text with single blanks
    // inside and none at the ends: "Flete \r\n  local" arrives as "Flete local".
    QString t = texto.trimmed();
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return func->LimpiaTextoCFDI(t.simplified());
}

}  // namespace

// Zero or a negative number means no code and gives an empty text. The width of 5 is a minimum:
// 6370 becomes "06370", while a longer number would come out whole, not cut.
QString codigoPostalTexto(qint64 codigo) {
    return codigo <= 0 ? QString() : QStringLiteral("%1").arg(codigo, 5, 10, QLatin1Char('0'));
}

// Blanks around the form are ignored, so "99 " still gives "PPD"; an empty form falls to "PUE".
QString metodoPagoNota(const QString &formaPago) {
    return formaPago.trimmed() == QLatin1String("99") ? QStringLiteral("PPD") : QStringLiteral("PUE");
}

// Copies the amounts as they were captured and recalculates no tax from the percentages, so the
// concept agrees with what the clerk saw to the last decimal.
LineaDocumento lineaNota(const CapturaLineaNota &c) {
    LineaDocumento l;
    l.claveProdServ = c.claveProdServ.trimmed();
    l.noIdentificacion = c.noIdentificacion.trimmed();
    l.claveUnidad = c.claveUnidad.trimmed();
    l.unidad = c.unidad.trimmed();
    l.descripcion = descripcionNota(c.descripcion);
    l.cantidad = Currency(1);
    l.valorUnitario = textoDecimal(c.importe);
    l.importe = l.base = c.importe;
    l.iva = c.iva;
    l.retIVA = c.retIVA;
    l.retISR = c.retISR;
    // Withholdings are positive amounts taken off the line: 1000 of amount, 160 of IVA and 40 of
    // withheld IVA give a total of 1120.
    l.total = c.importe + c.iva - c.retIVA - c.retISR;
    l.porcIVA = c.porcIVA;
    l.porcRetIVA = c.porcRetIVA;
    l.porcRetISR = c.porcRetISR;
    l.idCuentaVentas = c.idCuenta;
    // The account's flags count only on a line without IVA; one that carries an IVA amount keeps
    // its rate whatever its account says. If an account has both flags, the rate of 0 wins, so
    // tasaCero and exenta are never set together.
    if (c.iva == Currency()) {
        l.tasaCero = c.cuentaTasaCero;
        l.exenta = c.cuentaExenta && !c.cuentaTasaCero;
        // Neither carries the rate of the invoice the line credits.
        if (l.tasaCero || l.exenta) l.porcIVA = Currency();
    }
    // The amounts decide here, not porcIVA: a line with no IVA, no flag and no withholding is "01"
    // even if its percentage still reads 16.
    const bool objeto = c.iva > Currency() || l.tasaCero || l.exenta || c.retIVA > Currency() || c.retISR > Currency();
    l.objetoImp = objeto ? QStringLiteral("02") : QStringLiteral("01");
    return l;
}

// Lines and relations are emptied first, so a second call on the same document replaces them and
// does not add to them.
void completaNota(DocumentoVenta &d, const std::vector<CapturaLineaNota> &lineas) {
    d.tipoDeComprobante = QStringLiteral("E");
    d.lineas.clear();
    d.relacionados.clear();
    for (const CapturaLineaNota &c : lineas) {
        d.lineas.push_back(lineaNota(c));
        // A line without a UUID adds its concept but no relation. Two lines over the same invoice
        // give two entries.
        if (!c.uuidFactura.trimmed().isEmpty()) d.relacionados.push_back({QString(), c.uuidFactura.trimmed()});
    }
    d.tieneRelacionados = true;
    // The sums need the finished lines, and the sort below needs the rates in place, so these
    // steps keep this order.
    d.sumaTotales();
    d.sumaTasas();
    // The rates above 0 from the lowest, then the zero-rated and exempt rows.
    std::stable_sort(d.tasasIVA.begin(), d.tasasIVA.end(), [](const TasaDocumento &a, const TasaDocumento &b) {
        // Two rows at 0 compare as equal, so the stable sort leaves them in the order they came:
        // 0, 16, exempt, 8 becomes 8, 16, 0, exempt.
        const bool ca = a.porcentaje > Currency(), cb = b.porcentaje > Currency();
        if (ca != cb) return ca;
        return ca && a.porcentaje < b.porcentaje;
    });
}

// Only a missing note gives an empty result; when the company, customer or export row is missing,
// the fields it would fill keep the values they had.
std::optional<DocumentoVenta> leeNotaGuardada(db::Connection &c, int idNota, QString *error) {
    DocumentoVenta d;
    d.idDocumento = idNota;
    int idEmpresa = 0, idCliente = 0, idExportacion = 0;
    {
        // Only the first row is read, for the header columns; the lines come from their own query
        // further down.
        db::Query q(c, QStringLiteral("SELECT * FROM vista_notas_datos_completos WHERE idnota = :n "
                                      "ORDER BY idnotadetalle"));
        q.bind(QStringLiteral("n"), idNota);
        q.open();
        if (q.eof()) {
            if (error) *error = QStringLiteral("No se encontró la nota guardada.");
            return std::nullopt;
        }
        const auto t = [&q](const char *campo) { return q.field(QString::fromLatin1(campo)).asString(); };
        d.version = t("version").trimmed();
        d.serie = t("serie");
        d.folio = q.field(QStringLiteral("numnota")).asInt64();
        d.fecha = q.field(QStringLiteral("fecha")).asDateTime();
        d.formaPago = t("cveformapago").trimmed();
        // The method follows the note's own form, whatever was stored with it
        // (notes saved before took the method of the invoice they credit).
        d.metodoPago = metodoPagoNota(d.formaPago);
        d.usoCFDI = t("cveusocfdi").trimmed();
        d.tipoMoneda = t("tipomoneda");
        d.tipoCambio = q.field(QStringLiteral("tipocambio")).asRate().toCurrency();
        d.emisor = {t("rfcempresa"), t("razonsocial"), t("cveregimen").trimmed(), {}};
        d.receptor = {t("rfccliente"), t("nomcliente"), t("cveregimencte").trimmed(), {}};
        d.tipoRelacion = t("cvetiporelacion").trimmed();
        d.totalPagar = q.field(QStringLiteral("totalpagar")).asCurrency();
        d.fluctuacion = q.field(QStringLiteral("fluctuacion")).asCurrency();
        idEmpresa = q.field(QStringLiteral("idempresa")).asInteger();
        idCliente = q.field(QStringLiteral("idcliente")).asInteger();
        idExportacion = q.field(QStringLiteral("idcatexportacion")).asInteger();
    }
    // The issuer: the firm's place of issue, and its company type after the
    // name on a 3.3 note.
    {
        db::Query q(c, QStringLiteral("SELECT codigopostal, cvesociedad FROM vista_empresas_datos_completos "
                                      "WHERE idempresa = :e"));
        q.bind(QStringLiteral("e"), idEmpresa);
        q.open();
        if (!q.eof()) {
            d.lugarExpedicion = codigoPostalTexto(q.field(QStringLiteral("codigopostal")).asInt64());
            // With "Empresa Uno" and "SA de CV" a 3.3 note states "Empresa Uno SA de CV". The trim
            // drops the blank left over when the company type is empty.
            if (d.version == QLatin1String("3.3"))
                d.emisor.nombre =
                    (d.emisor.nombre + QLatin1Char(' ') + q.field(QStringLiteral("cvesociedad")).asString()).trimmed();
        }
    }
    {
        db::Query q(c, QStringLiteral("SELECT codigopostalstr FROM vista_clientes_datos_completos "
                                      "WHERE idcliente = :c"));
        q.bind(QStringLiteral("c"), idCliente);
        q.open();
        if (!q.eof()) d.receptor.codigoPostal = q.field(QStringLiteral("codigopostalstr")).asString().trimmed();
    }
    // Without an export id the document keeps its own default for exportacion.
    if (idExportacion > 0) {
        db::Query q(c, QStringLiteral("SELECT cveexportacion FROM conta_general.\"cat exportacion\" "
                                      "WHERE idcatexportacion = :x"));
        q.bind(QStringLiteral("x"), idExportacion);
        q.open();
        if (!q.eof()) d.exportacion = q.field(QStringLiteral("cveexportacion")).asString().trimmed();
    }

    std::vector<CapturaLineaNota> lineas;
    {
        // The LEFT JOIN keeps a line whose account is not in the catalogue, and COALESCE reads its
        // flags as 0; an inner join would drop that line from the document and its totals.
        db::Query q(c, QStringLiteral("SELECT d.*, COALESCE(cc.esexenta, 0) AS ctaexenta, "
                                      "COALESCE(cc.estasacero, 0) AS ctatasacero FROM vista_notas_detalles d "
                                      "LEFT JOIN \"catalogo cuentas contables\" cc "
                                      "ON cc.idcuentacontable = d.idcuentacontable "
                                      "WHERE d.idnota = :n ORDER BY d.idnotadetalle"));
        q.bind(QStringLiteral("n"), idNota);
        const auto t = [&q](const char *campo) { return q.field(QString::fromLatin1(campo)).asString(); };
        const auto m = [&q](const char *campo) { return q.field(QString::fromLatin1(campo)).asCurrency(); };
        for (q.open(); !q.eof(); q.next()) {
            CapturaLineaNota l;
            l.claveProdServ = t("claveprodserv");
            l.noIdentificacion = t("claveproducto");
            l.claveUnidad = t("claveunidad");
            l.unidad = t("unidadmedida");
            l.descripcion = t("descripcion");
            l.importe = m("subtotal");
            l.iva = m("iva");
            l.retIVA = m("retiva");
            l.retISR = m("retisr");
            l.porcIVA = m("porcentajeiva");
            l.porcRetIVA = m("porcentajeretiva");
            l.porcRetISR = m("porcentajeretisr");
            l.cuentaExenta = q.field(QStringLiteral("ctaexenta")).asBoolean();
            l.cuentaTasaCero = q.field(QStringLiteral("ctatasacero")).asBoolean();
            l.idCuenta = q.field(QStringLiteral("idcuentacontable")).asInteger();
            l.uuidFactura = t("uuidfac");
            lineas.push_back(l);
        }
    }
    completaNota(d, lineas);
    return d;
}

}  // namespace qv::sales
