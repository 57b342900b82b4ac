// The printed representation of a CFDI: frame, comprobante, stored-record,
// stamp and complement parameters.

#include "cfdi/TCFD.h"
#include "cfdi/UtileriasCFD.h"
#include "cfdi/impresion/FormatoNumero.h"
#include "cfdi/impresion/NodoCFDI.h"
#include "cfdi/impresion/TCodigoDeBarras.h"
#include "cfdi/impresion/TPDFEngine.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/report/ReportError.h"
#include "platform/report/TemplatePath.h"

#include <QFileInfo>
#include <cmath>

using nodo::attr;
using nodo::hijo;
using nodo::hijos;
using nodo::ruta;
using qv::xml::TXMLNode;

namespace {

// Section names as the template must spell them. The two logos and the CFDI verification code go
// to the main page, the waybill code to page 1. GenerarPDF looks for the main page before it draws
// its code, and parametrosComplementos does the same for page 1.
const QString kMain = QStringLiteral("Report2.MainPage");
const QString kPage1 = QStringLiteral("Report2.Page1");

// Uses the application's shared function object when there is one and otherwise a default-built
// local, so a preview can still ask for month names before func has been set.
const Tfunc &funcionesTPDFEngineGenerar() {
    static Tfunc local;
    return func ? *func : local;
}

// Turns an amount text into whole ten-thousandths, so 12.50 becomes 125000. Taxes are added up as
// integers of this scale and converted back by importeDe, which keeps binary rounding out of the
// printed sums.
qint64 diezmilesimos(const QString &texto) {
    return ImporteExacto(texto).raw();
}

QString importeDe(qint64 diezmilesimos) {
    return FormatoImporte(qv::Currency::fromRaw(diezmilesimos), QStringLiteral("###,###,##0.00"));
}

// Brings four exact spellings of the country to one upper-case, accented form. The comparison does
// not trim or fold case, so another text, a country code or an empty value passes through as it
// came.
QString paisReceptor(const QString &pais) {
    if (pais == QStringLiteral("México") || pais == QStringLiteral("méxico") || pais == u"Mexico" || pais == u"mexico")
        return QStringLiteral("MÉXICO");
    return pais;
}

// Pads one-digit days and months: 7 gives 07 and 12 stays 12. Zero gives 00, which is what Mes and
// Dia print when the stored record has no values.
QString dosDigitos(int n) {
    return n < 10 ? QStringLiteral("0") + QString::number(n) : QString::number(n);
}

// A parsed template with the modification time its file had when it was read. The pointer is
// shared, so replacing the entry after the file changes does not destroy a template that another
// holder still keeps.
struct CacheEntrada {
    std::shared_ptr<const qv::report::ReportTemplate> plantilla;
    QDateTime modificada;
};

}  // namespace

QString TPDFEngine::PorVersion(const QString &minusculas, const QString &mayusculas) const {
    return PorVersion(Comprobante, minusculas, mayusculas);
}

// XML attribute names are case sensitive and CFDI 3.3 renamed them with a capital, so callers pass
// both spellings: cfdi32 reads the first one, cfdi33 and cfdi40 the second.
QString TPDFEngine::PorVersion(TXMLNode *n, const QString &minusculas, const QString &mayusculas) const {
    return attr(n, version_ == cfdi32 ? minusculas : mayusculas);
}

// Tells credit notes from the other documents. cfdi33 and cfdi40 write the code E, earlier
// versions the word egreso; trimming and upper-casing make the test independent of how the text
// was typed. GenerarPDF uses the answer to decide whether the document id belongs to a note or to
// an invoice.
bool TPDFEngine::EsEgreso() const {
    if (version_ == cfdi33 || version_ == cfdi40)
        return attr(Comprobante, QStringLiteral("TipoDeComprobante")).trimmed().toUpper() == u"E";
    return attr(Comprobante, QStringLiteral("tipoDeComprobante")).trimmed().toUpper() == u"EGRESO";
}

// Parses the document again from its XML text, so the engine reads a tree of its own and not the
// caller's. It must run before the parameter methods: they depend on version_ and Comprobante, and
// Comprobante points into XMLDocCopy, so it is taken again after each load.
void TPDFEngine::CargarCopia(TCFD &CFD) {
    version_ = CFD.Version;
    XMLDocCopy.LoadFromXML(CFD.Documento.XML());
    Comprobante = XMLDocCopy.DocumentElement();
}

// Templates are parsed once and kept while their file does not change.
void TPDFEngine::AbrirPlantilla(const QString &archivoRave) {
    // The cache is static, so engines share it and it lives as long as the program. Entries are
    // keyed by absolute path, which lets different relative spellings of one file find the same
    // parsed template.
    static QHash<QString, CacheEntrada> cache;
    const QString ruta = qv::report::templatePath(archivoRave);
    const QFileInfo fi(ruta);
    // Checked before the cache is consulted, so a template whose file has been deleted is reported
    // as missing even if a parsed copy is still held. The message shows the resolved path, or the
    // argument as received when it contains no file name.
    if (!fi.exists())
        throw qv::report::ReportError(QStringLiteral("No se encontró la plantilla de reporte \"%1\".")
                                          .arg(QFileInfo(archivoRave).fileName().isEmpty() ? archivoRave : ruta));
    CacheEntrada &e = cache[fi.absoluteFilePath()];
    // A new entry has a null template and is therefore loaded. The time is stored after the load:
    // if loading throws, the entry still looks out of date and the next call tries again.
    if (!e.plantilla || e.modificada != fi.lastModified()) {
        e.plantilla = qv::report::ReportTemplate::load(fi.absoluteFilePath());
        e.modificada = fi.lastModified();
    }
    RvReport.setTemplate(e.plantilla);
    // RvReport is reused from one document to the next. Several parameters are assigned just in
    // certain cases, such as LeyendaDlls for dollars or Cancelado for a cancelled document, and
    // without this clearing they would carry over to the following print.
    RvReport.clearParameters();
    RvReport.clearImages();
}

// Both logos are optional. An empty path or a file that does not exist skips that image and the
// report prints without it, with no error raised.
void TPDFEngine::ColocarImagenes(const QString &imagen1, const QString &imagen2) {
    if (!imagen1.isEmpty() && QFileInfo::exists(imagen1))
        RvReport.setImageFile(kMain, QStringLiteral("Bitmap1"), imagen1);
    if (!imagen2.isEmpty() && QFileInfo::exists(imagen2))
        RvReport.setImageFile(kMain, QStringLiteral("Bitmap2"), imagen2);
}

// Chooses between the company's copy count and the caller's, in the order given by primeroEmpresa,
// and falls back to 1 when neither reaches 1. Collation is switched on just when the company's
// number is used. With 3 for the company and 2 as argument, the result is 3 collated copies if the
// company goes first, otherwise 2 uncollated ones. Without dbmAdministrativo the company count is
// 0 and so never chosen.
int TPDFEngine::Copias(int copiasArgumento, bool primeroEmpresa, bool &intercalar) const {
    const int empresa = dbmAdministrativo ? dbmAdministrativo->NumCopias : 0;
    intercalar = false;
    if (primeroEmpresa) {
        if (empresa >= 1) {
            intercalar = true;
            return empresa;
        }
        return copiasArgumento >= 1 ? copiasArgumento : 1;
    }
    if (copiasArgumento >= 1) return copiasArgumento;
    if (empresa >= 1) {
        intercalar = true;
        return empresa;
    }
    return 1;
}

// If run throws, close is not reached here. The callers therefore wrap this call in a try block
// and close the report themselves before passing the exception on.
void TPDFEngine::Ejecutar(qv::report::Destination destino, const QString &archivo, int copias, bool intercalar) {
    RvReport.run(destino, archivo, copias, intercalar);
    RvReport.close();
}

QString TPDFEngine::LeyendaDOF() const {
    return QStringLiteral(
        "Esta factura se liquidará en moneda nacional de acuerdo con el tipo de cambio vigente "
        "publicado en el Diario Oficial de la Federación el día de su pago");
}

// Starts from the wording in pesos, drops the word PESOS and puts the currency code where M.N.
// stood. With quitarPesosConBlanco the blank after the word goes too: CIEN PESOS 00/100 M.N. in
// USD becomes CIEN 00/100 USD, whereas without the flag two blanks stay between CIEN and 00/100.
QString TPDFEngine::TotalConLetra(const QString &total, const QString &moneda, bool quitarPesosConBlanco) const {
    QString t = ImporteConLetra(ImporteExacto(total, 2));
    t.remove(quitarPesosConBlanco ? QStringLiteral("PESOS ") : QStringLiteral("PESOS"));
    t.replace(QStringLiteral("M.N."), moneda);
    return t;
}

// --- comprobante, issuer, receiver -----------------------------------------

void TPDFEngine::parametrosComprobante() {
    const bool v2 = version_ == cfd20 || version_ == cfd22;
    auto P = [this](const char *n, const QString &v) { AsignaParametro(QString::fromLatin1(n), v); };
    auto A = [this](const char *n) { return attr(Comprobante, QString::fromLatin1(n)); };
    auto PV = [this](const char *lo, const char *up) {
        return PorVersion(QString::fromLatin1(lo), QString::fromLatin1(up));
    };

    P("Version", PV("version", "Version"));
    P("Serie", PV("serie", "Serie"));
    P("Folio", PV("folio", "Folio"));
    // The document joins date and time with a T; it is printed as two blanks, so a time part
    // written T10:30:00 appears set apart from the date.
    P("Fecha", ReemplazarTodo(QStringLiteral("  "), QStringLiteral("T"), PV("fecha", "Fecha")));
    P("Sello", PV("sello", "Sello"));
    if (v2) {
        // Whole numbers in the document; a text that is not one prints as it stands.
        P("NoAprobacion", A("NoAprobacion"));
        P("AnoAprobacion", A("AnoAprobacion"));
    }
    if (version_ == cfdi40)
        P("FormaPago", A("FormaPago"));
    else
        P("FormaDePago", A("formaDePago"));
    P("NoCertificado", PV("noCertificado", "NoCertificado"));
    P("Certificado", PV("certificado", "Certificado"));
    P("Subtotal", Importe(PV("subTotal", "SubTotal")));
    P("Descuento", Importe(PV("descuento", "Descuento")));
    P("Total", Importe(PV("total", "Total")));
    P("CondicionesDePago", PV("condicionesDePago", "CondicionesDePago"));
    const QString moneda = A("Moneda");
    // A cfd20 document gets no currency or exchange rate parameters. For the rest, TipoCambioTC
    // carries a label before the rate, 17.05 giving T.C. 17.05, and stays empty when there is no
    // rate so that the label never prints alone.
    if (version_ != cfd20) {
        const QString tc = A("TipoCambio");
        P("TipoCambio", tc);
        P("TipoCambioTC", tc.trimmed().isEmpty() ? tc : QStringLiteral("T.C. ") + tc);
        P("Moneda", moneda);
    }
    const QString total = (version_ == cfdi33 || version_ == cfdi40) ? A("Total") : A("total");
    // First wording, in pesos, for whichever currency the document has. It is the value that stays
    // for MXN, for a document without currency and for cfd20; the later assignment of the same
    // parameter replaces it in the remaining cases.
    P("TotalTxt", ImporteConLetra(ImporteExacto(total, 2)));
    P("LeyendaDOF", moneda != u"MXN" ? LeyendaDOF() : QString());
    if (moneda == u"USD")
        P("LeyendaDlls",
          QStringLiteral(
              "ESTA FACTURA ESTA EN DOLARES (EUA) Y DEBERA PAGARSE AL TIPO DE CAMBIO DEL DIA PUBLICADO EN EL DOF"));
    // Has to come after the first TotalTxt, since it overwrites it. An empty currency is left out
    // because TotalConLetra would put nothing in the place of M.N.
    if (version_ != cfd20 && moneda != u"MXN" && !moneda.isEmpty()) P("TotalTxt", TotalConLetra(total, moneda, true));
    P("CveMetodoPago", A("MetodoPago"));
    P("CveFormaPago", A("FormaPago"));
    P("Confirmacion", A("Confirmacion"));
    P("CveMetodoDePago", A("metodoDePago"));
    P("MetodoDePago", A("metodoDePago"));
    P("TipoDeComprobante", PV("tipoDeComprobante", "TipoDeComprobante"));
    if (version_ == cfdi40) P("CveExportacion", A("Exportacion"));
    if (version_ == cfd22 || version_ == cfdi32 || version_ == cfdi33 || version_ == cfdi40)
        P("LugarExpedicion", A("LugarExpedicion"));
    if (version_ == cfd22 || version_ == cfdi32)
        for (const char *n :
             {"NumCtaPago", "FolioFiscalOrig", "SerieFolioFiscalOrig", "FechaFolioFiscalOrig", "MontoFolioFiscalOrig"})
            P(n, A(n));
    if (version_ == cfdi32 || version_ == cfdi33) P("MotivoDescuento", A("motivoDescuento"));
    if (version_ == cfdi33 || version_ == cfdi40) P("Confirmacion", A("Confirmacion"));

    // Related CFDI.
    relacionados_.clear();
    if (version_ == cfdi33 || version_ == cfdi40) {
        TXMLNode *rel = hijo(Comprobante, QStringLiteral("CfdiRelacionados"));
        P("TipoRelacion", attr(rel, QStringLiteral("TipoRelacion")));
        for (TXMLNode *r : hijos(rel, QStringLiteral("CfdiRelacionado")))
            relacionados_ += attr(r, QStringLiteral("UUID"));
        P("CFDIRel", relacionados_);
    }

    // Issuer.
    TXMLNode *emisor = hijo(Comprobante, QStringLiteral("Emisor"));
    P("EmisorRFC", PorVersion(emisor, QStringLiteral("rfc"), QStringLiteral("Rfc")));
    P("EmisorNombre", PorVersion(emisor, QStringLiteral("nombre"), QStringLiteral("Nombre")));
    P("CveRegimen", attr(emisor, QStringLiteral("RegimenFiscal")));
    if (version_ == cfdi40) P("FacAtrAdquirente", attr(emisor, QStringLiteral("FacAtrAdquirente")));
    // These versions carry the issuer's address inside the XML. For cfdi33 and cfdi40 it comes
    // from the window's arguments and the company record instead, in direccionesDeArgumentos and
    // parametrosRegistros.
    if (version_ == cfd22 || version_ == cfdi32) {
        // Attribute names and parameter suffixes are two parallel lists matched by position:
        // noExterior at index 1 feeds EmisorNoExterior and ExpedidoEnNoExterior. A field added to
        // one list needs its partner at the same index in the other, and the literal 10 in both
        // loops has to change with them.
        static const char *campos[] = {"calle",      "noExterior", "noInterior", "colonia", "localidad",
                                       "referencia", "municipio",  "estado",     "pais",    "codigoPostal"};
        static const char *nombres[] = {"Calle",      "NoExterior", "NoInterior", "Colonia", "Localidad",
                                        "Referencia", "Municipio",  "Estado",     "Pais",    "CodigoPostal"};
        TXMLNode *dom = hijo(emisor, QStringLiteral("DomicilioFiscal"));
        TXMLNode *exp = hijo(emisor, QStringLiteral("ExpedidoEn"));
        for (int i = 0; i < 10; ++i)
            P(("Emisor" + std::string(nombres[i])).c_str(), attr(dom, QString::fromLatin1(campos[i])));
        for (int i = 0; i < 10; ++i) {
            const QString campo = i == 5 ? QStringLiteral("Referencia") : QString::fromLatin1(campos[i]);
            P(("ExpedidoEn" + std::string(nombres[i])).c_str(), attr(exp, campo));
        }
    }

    // Receiver.
    TXMLNode *receptor = hijo(Comprobante, QStringLiteral("Receptor"));
    P("ReceptorRFC", PorVersion(receptor, QStringLiteral("rfc"), QStringLiteral("Rfc")));
    P("ReceptorNombre", PorVersion(receptor, QStringLiteral("nombre"), QStringLiteral("Nombre")));
    if (version_ == cfdi40) {
        P("DomFiscalReceptor", attr(receptor, QStringLiteral("DomicilioFiscalReceptor")));
        P("RegimenFiscalReceptor", attr(receptor, QStringLiteral("RegimenFiscalReceptor")));
    } else {
        P("ResidenciaFiscal", attr(receptor, QStringLiteral("ResidenciaFiscal")));
    }
    P("NumRegIdTrib", attr(receptor, QStringLiteral("NumRegIdTrib")));
    P("CveUsoCFDI", attr(receptor, QStringLiteral("UsoCFDI")));
}

// Fills both addresses from the caller's values for cfdi33 and cfdi40 documents that have no
// stored invoice id, which includes credit notes. It runs before parametrosRegistros, so a company
// or note record found there replaces these values. The arguments bring no address reference,
// hence the two blanks.
static void direccionesDeArgumentos(TPDFEngine &e, const TArgumentosPDF &a) {
    auto P = [&e](const char *n, const QString &v) { e.AsignaParametro(QString::fromLatin1(n), v); };
    P("EmisorCalle", a.EmisorCalle);
    P("EmisorNoExterior", a.EmisorNoExterior);
    P("EmisorNoInterior", a.EmisorNoInterior);
    P("EmisorColonia", a.EmisorColonia);
    P("EmisorLocalidad", a.EmisorLocalidad);
    P("EmisorReferencia", QString());
    P("EmisorMunicipio", a.EmisorMunicipio);
    P("EmisorEstado", a.EmisorEstado);
    P("EmisorPais", a.EmisorPais);
    P("EmisorCodigoPostal", a.EmisorCodigoPostal);
    P("ReceptorCalle", a.ReceptorCalle);
    P("ReceptorNoExterior", a.ReceptorNoExterior);
    P("ReceptorNoInterior", a.ReceptorNoInterior);
    P("ReceptorColonia", a.ReceptorColonia);
    P("ReceptorLocalidad", a.ReceptorLocalidad);
    P("ReceptorReferencia", QString());
    P("ReceptorMunicipio", a.ReceptorMunicipio);
    P("ReceptorEstado", a.ReceptorEstado);
    P("ReceptorPais", a.ReceptorPais);
    P("ReceptorCodigoPostal", CodigoPostal5(a.ReceptorCodigoPostal));
}

// Receiver's address for the versions that keep it in the XML. Eight fields are copied as they are
// through two lists matched by position; country and postal code are handled apart because they
// are normalised first. For a stored invoice, parametrosRegistros later writes the same parameters
// again from the record.
static void direccionReceptorXML(TPDFEngine &e, TXMLNode *receptor) {
    TXMLNode *dom = hijo(receptor, QStringLiteral("Domicilio"));
    static const char *campos[] = {"calle",     "noExterior", "noInterior", "colonia",
                                   "localidad", "Referencia", "municipio",  "estado"};
    static const char *nombres[] = {"Calle",     "NoExterior", "NoInterior", "Colonia",
                                    "Localidad", "Referencia", "Municipio",  "Estado"};
    for (int i = 0; i < 8; ++i)
        e.AsignaParametro(QStringLiteral("Receptor") + QString::fromLatin1(nombres[i]),
                          attr(dom, QString::fromLatin1(campos[i])));
    e.AsignaParametro(QStringLiteral("ReceptorPais"), paisReceptor(attr(dom, QStringLiteral("pais"))));
    e.AsignaParametro(QStringLiteral("ReceptorCodigoPostal"), CodigoPostal5(attr(dom, QStringLiteral("codigoPostal"))));
}

// Retentions, transfers, IEPS, IVA breakdown and per-rate subtotals.
void TPDFEngine::ParametrosImpuestos(int idFactura, int idNota, bool conPorcIVA) {
    const bool v32 = version_ == cfdi32;
    auto P = [this](const QString &n, const QString &v) { AsignaParametro(n, v); };
    TXMLNode *impuestos = hijo(Comprobante, QStringLiteral("Impuestos"));

    // Both stay at zero when the document has no such retention, so RetISR and RetIVA print 0.00
    // and not a blank.
    qint64 retIVA = 0, retISR = 0;
    const QList<TXMLNode *> retenciones = hijos(hijo(impuestos, QStringLiteral("Retenciones")));
    for (int i = 0; i < retenciones.size(); ++i) {
        const QString imp = PorVersion(retenciones[i], QStringLiteral("impuesto"), QStringLiteral("Impuesto"));
        const QString importe = PorVersion(retenciones[i], QStringLiteral("importe"), QStringLiteral("Importe"));
        // Parameters are numbered from 0 in document order, RImpuesto0, RImpuesto1 and so on, and
        // the template refers to them by that number. The transfers below follow the same scheme
        // with a T.
        P(QStringLiteral("RImpuesto%1").arg(i), imp);
        P(QStringLiteral("RTasa%1").arg(i), QStringLiteral("(retencion)"));
        P(QStringLiteral("RImporte%1").arg(i), Importe(importe));
        // cfdi32 names the tax in words while later versions use the SAT code, 002 for IVA and 001
        // for ISR. Accepting both avoids a version check here.
        if (imp == u"IVA" || imp == u"002") retIVA = diezmilesimos(importe);
        if (imp == u"ISR" || imp == u"001") retISR = diezmilesimos(importe);
    }
    P(QStringLiteral("RetISR"), importeDe(retISR));
    P(QStringLiteral("RetIVA"), importeDe(retIVA));

    const QList<TXMLNode *> traslados = hijos(hijo(impuestos, QStringLiteral("Traslados")));
    qint64 ieps = 0, iva = 0, iva0 = 0, iva16 = 0;
    for (int i = 0; i < traslados.size(); ++i) {
        TXMLNode *t = traslados[i];
        const QString imp = PorVersion(t, QStringLiteral("impuesto"), QStringLiteral("Impuesto"));
        const QString importe = PorVersion(t, QStringLiteral("importe"), QStringLiteral("Importe"));
        P(QStringLiteral("TImpuesto%1").arg(i), imp);
        // The rate is written differently by version. cfdi32 already holds a percentage, so the
        // text just receives its sign; later versions hold a fraction, and 0.160000 times 100
        // prints as 16%. An exempt transfer has no rate to convert and prints the word instead.
        if (v32)
            P(QStringLiteral("TTasa%1").arg(i), attr(t, QStringLiteral("tasa")) + QStringLiteral("%"));
        else if (attr(t, QStringLiteral("TipoFactor")) == u"Exento")
            P(QStringLiteral("TTasa%1").arg(i), QStringLiteral("Exento"));
        else
            P(QStringLiteral("TTasa%1").arg(i),
              FormatoNumero(NumeroDeTexto(attr(t, QStringLiteral("TasaOCuota"))) * 100, QStringLiteral("###,###,###")) +
                  QStringLiteral("%"));
        P(QStringLiteral("TImporte%1").arg(i), Importe(importe));
    }
    // IEPS may appear once for each rate, so its amounts are added: 8.00 and 26.50 are 80000 plus
    // 265000, that is 345000, printed as 34.50. The sum is needed complete before SubtotalIEPS can
    // be worked out.
    for (TXMLNode *t : traslados) {
        const QString imp = PorVersion(t, QStringLiteral("impuesto"), QStringLiteral("Impuesto"));
        if (imp == u"IEPS" || imp == u"003")
            ieps += diezmilesimos(PorVersion(t, QStringLiteral("importe"), QStringLiteral("Importe")));
    }
    const qint64 subtotal = diezmilesimos(PorVersion(QStringLiteral("subTotal"), QStringLiteral("SubTotal")));
    const qint64 descuento = diezmilesimos(PorVersion(QStringLiteral("descuento"), QStringLiteral("Descuento")));
    P(QStringLiteral("IEPS"), importeDe(ieps));
    P(QStringLiteral("SubtotalIEPS"), importeDe(subtotal + ieps));
    P(QStringLiteral("SubtotalDescto"), importeDe(subtotal + descuento));

    for (TXMLNode *t : traslados) {
        const QString imp = PorVersion(t, QStringLiteral("impuesto"), QStringLiteral("Impuesto"));
        if (imp != u"IVA" && imp != u"002") continue;
        const qint64 monto = diezmilesimos(PorVersion(t, QStringLiteral("importe"), QStringLiteral("Importe")));
        // The total takes in IVA of whatever rate. The two partial sums below take just rates 0
        // and 16, so an amount at 8 % counts in IVA and in neither IVA0 nor IVA16.
        iva += monto;
        // Brings the rate to a percentage whichever the version. The fraction is rounded to four
        // decimals after scaling, 0.160000 becoming 160000 and then 16, because the equality tests
        // below would fail on the slightest binary remainder of the multiplication.
        const double tasa =
            v32 ? NumeroDeTexto(attr(t, QStringLiteral("tasa")))
                : std::round(NumeroDeTexto(attr(t, QStringLiteral("TasaOCuota"))) * 100 * 10000) / 10000;
        if (tasa == 0)
            iva0 += monto;
        else if (tasa == 16)
            iva16 += monto;
        if (!v32 && conPorcIVA)
            P(QStringLiteral("PorcIVA"), FormatoNumero(tasa, QStringLiteral("###,###,###")) + QStringLiteral("%"));
    }
    P(QStringLiteral("IVA"), importeDe(iva));
    P(QStringLiteral("IVA0"), importeDe(iva0));
    P(QStringLiteral("IVA16"), importeDe(iva16));
    // Subtotal plus IVA, the figure before retentions are taken off: 1000.00 with 160.00 of IVA
    // gives 1,160.00.
    P(QStringLiteral("SubAntRet"), importeDe(subtotal + iva));

    // These subtotals come from the stored detail through datos_ and not from the XML. Rates
    // arrive as plain percentages, 16 for 16 %. A rate missing from the answer leaves its subtotal
    // at zero, so without a database the three parameters print as zero amounts; a rate other than
    // 0, 10 or 16 has no parameter and is passed over.
    qv::Currency sub0, sub10, sub16;
    for (const auto &[tasa, sub] : datos_->SubtotalesPorTasa(idFactura, idNota)) {
        if (tasa == qv::Currency(0))
            sub0 = sub;
        else if (tasa == qv::Currency(10))
            sub10 = sub;
        else if (tasa == qv::Currency(16))
            sub16 = sub;
    }
    P(QStringLiteral("SubIVA0"), FormatoImporte(sub0, QStringLiteral("###,###,##0.00")));
    P(QStringLiteral("SubIVA10"), FormatoImporte(sub10, QStringLiteral("###,###,##0.00")));
    P(QStringLiteral("SubIVA16"), FormatoImporte(sub16, QStringLiteral("###,###,##0.00")));
}

// --- stored records, preview values, cancellation, dates -----------------

void TPDFEngine::parametrosRegistros(const TArgumentosPDF &a, int idDocumento, int idNota, QString &estado) {
    auto P = [this](const char *n, const QString &v) { AsignaParametro(QString::fromLatin1(n), v); };
    const Tfunc &f = funcionesTPDFEngineGenerar();
    // Start values for what the preview branch does not supply. The due date is read just from a
    // stored invoice, so otherwise DiaVenc and EjercicioVenc print 0 and NomMesVenc stays blank.
    int anio = 0, mes = 0, dia = 0, diaVenc = 0, anioVenc = 0;
    QString nomMes, cveMes, tel, email, nomMesVenc, orden, requisicion, proveedor, predial, ubicacion, formaPago,
        metodoPago, observaciones;
    QString porcInt = QStringLiteral("0");
    // Output argument, filled from the invoice or the note. A preview leaves it empty, which keeps
    // the cancellation block further down from acting.
    estado.clear();

    // A positive id means a stored invoice and its record supplies the values. The other branch
    // serves previews and also credit notes, because GenerarPDF sets idDocumento to 0 for those;
    // the note block that follows then replaces part of what was assigned here.
    if (idDocumento > 0) {
        const QVariantMap r = datos_->FacturasCompl(idDocumento);
        // A column that the row lacks reads as an empty text, or as 0 through n, since the map
        // answers a default value for unknown keys. An empty record therefore produces blanks and
        // not an error.
        auto s = [&r](const char *c) { return r.value(QString::fromLatin1(c)).toString(); };
        auto n = [&r](const char *c) { return r.value(QString::fromLatin1(c)).toInt(); };
        estado = s("estadofactura");
        anio = n("ejercicio");
        mes = n("mes");
        dia = n("dia");
        nomMes = s("nommes");
        cveMes = s("cvemes");
        tel = s("tel1cte");
        email = s("emailcte");
        diaVenc = n("diavenc");
        nomMesVenc = s("nommesvenc");
        anioVenc = n("ejerciciovenc");
        porcInt = FormatoTexto(r.value(QStringLiteral("porcinteres")).toString(), QStringLiteral("0.####"));
        orden = s("ordencompra");
        requisicion = s("numrequisicion");
        proveedor = s("numproveedorcompra");
        predial = s("numpredial");
        ubicacion = s("ubicacion");
        formaPago = s("formapagofac");
        metodoPago = s("metodopago");
        observaciones = s("observaciones");
        P("DiasPago", FormatoNumero(r.value(QStringLiteral("diascondpago")).toDouble(), QStringLiteral("###,###,###")));
        const QDateTime venc = r.value(QStringLiteral("fechavenc")).toDateTime();
        P("FechaVenc", venc.isValid() ? venc.toString(QStringLiteral("dd/MM/yyyy")) : QString());
        P("Referencia", s("referencia"));
        P("NomVendedor", s("nomvendedor"));
        P("NomRegimen", s("nomregimen"));
        P("NomRegimenCte", s("nomregimencte"));
        P("NomUsoCFDI", s("nomusocfdi"));
        P("NomFormaPago", s("nomformapago"));
        P("NomMetodoPago", s("nommetodopago"));
        P("NomTipoRelacion", s("desctiporelacion"));
        P("NomExportacion", s("nomexportacion"));
        P("NomTipoComprobante", s("tipocomprobante"));
        // The three keys are returned by reference into members of the engine, so this call has to
        // come before the assignments that print them.
        datos_->ClavesSATPrimerDetalle(idDocumento, ClaveProdServ, ClaveUnidad, NomUnidad);
        P("ClaveProdServ", ClaveProdServ);
        P("ClaveUnidad", ClaveUnidad);
        P("NomUnidad", NomUnidad);
        P("ReceptorCalle", s("domiciliocliente"));
        P("ReceptorNoExterior", s("numextcliente"));
        P("ReceptorNoInterior", s("numintcliente"));
        P("ReceptorColonia", s("coloniacliente"));
        P("ReceptorLocalidad", s("localidadcliente"));
        P("ReceptorReferencia", s("estadocliente"));
        P("ReceptorMunicipio", s("delegacioncte"));
        P("ReceptorEstado", s("estadocliente"));
        P("ReceptorPais", paisReceptor(s("paiscliente")));
        P("ReceptorCodigoPostal", s("cpclientestr"));
        // Passes the address of observaciones, so a freight record can put its own remarks in
        // place of the invoice's. This works because the Observaciones parameter is not assigned
        // until the end of the method.
        if (EsFletera) ParametrosFlete(idDocumento, &observaciones);
    } else {
        const QDate fecha = a.Fecha.date();
        anio = fecha.year();
        mes = fecha.month();
        dia = fecha.day();
        nomMes = f.NombreMes(mes);
        cveMes = f.NombreMesCorto(mes);
        tel = a.TelCliente;
        email = a.EmailCliente;
        orden = a.OrdenCompra;
        requisicion = a.NumRequisicion;
        proveedor = a.NumProveedor;
        predial = a.NumPredial;
        ubicacion = a.Ubicacion;
        observaciones = a.Observaciones;
        P("NomRegimen", a.NomRegimen);
        P("NomRegimenCte", a.NomRegimenCte);
        P("NomUsoCFDI", a.NomUsoCFDI);
        P("NomFormaPago", a.NomFormaPago);
        P("NomMetodoPago", a.NomMetodoPago);
        P("ClaveProdServ", a.ClaveProdServ);
        P("ClaveUnidad", a.ClaveUnidad);
        P("NomUnidad", a.NomUnidad);
        P("NomExportacion", a.NomExportacion);
        P("NomTipoComprobante", a.NomTipoComprobante);
    }

    // Runs after the branch above, so the note's tax names and receiver address win over the
    // values that came from the arguments. Its status also becomes the one tested for
    // cancellation.
    if (idNota > 0) {
        const QVariantMap r = datos_->NotaCompl(idNota);
        auto s = [&r](const char *c) { return r.value(QString::fromLatin1(c)).toString(); };
        estado = s("estadonota");
        P("NomRegimen", s("nomregimen"));
        P("NomUsoCFDI", s("nomusocfdi"));
        P("NomFormaPago", s("nomformapago"));
        P("NomMetodoPago", s("nommetodopago"));
        P("NomRegimenCte", s("nomregimencte"));
        P("NomTipoComprobante", s("tipocomprobante"));
        P("NomTipoRelacion", s("nomtiporelacion"));
        P("NomExportacion", s("nomexportacion"));
        P("ReceptorCalle", s("domiciliocte"));
        P("ReceptorNoExterior", s("numextcte"));
        P("ReceptorNoInterior", s("numintcte"));
        P("ReceptorColonia", s("coloniacte"));
        P("ReceptorLocalidad", s("localidadcte"));
        P("ReceptorReferencia", s("estadocte"));
        P("ReceptorMunicipio", s("delegacioncte"));
        P("ReceptorEstado", s("estadocte"));
        P("ReceptorPais", paisReceptor(s("paiscte")));
        P("ReceptorCodigoPostal", s("cpcte"));
    }

    // The XML of these versions has no issuer address, so the company record provides it. Without
    // dbmAdministrativo the id asked for is 0. EmisorReferencia is not touched by this block.
    if (version_ == cfdi33 || version_ == cfdi40) {
        const QVariantMap e = datos_->EmpresasporID(dbmAdministrativo ? dbmAdministrativo->IDEmpresa : 0);
        // Without a company row (no database) the values the window passed stand.
        if (!e.isEmpty()) {
            auto s = [&e](const char *c) { return e.value(QString::fromLatin1(c)).toString(); };
            P("EmisorCalle", s("calle"));
            P("EmisorNoExterior", s("numexterior"));
            P("EmisorNoInterior", s("numinterior"));
            P("EmisorColonia", s("colonia"));
            P("EmisorLocalidad", s("localidad"));
            P("EmisorMunicipio", s("delegacion"));
            P("EmisorEstado", s("estado"));
            P("EmisorPais", s("pais"));
            P("EmisorCodigoPostal", CodigoPostal5(s("codigopostal")));
        }
    }

    const QString edo = estado.trimmed().toUpper();
    // Invoices and notes may store the status in either gender; both print CANCELADA. Hiding the
    // customer overwrites ReceptorRFC and ReceptorNombre, which parametrosComprobante has already
    // assigned from the XML, so that method has to run first.
    if (edo == u"CANCELADO" || edo == u"CANCELADA") {
        P("Cancelado", QStringLiteral("CANCELADA"));
        if (a.OcultarCliente) {
            P("ReceptorRFC", QStringLiteral("-"));
            P("ReceptorNombre", QStringLiteral("Cancelado"));
        }
    }

    P("Ejercicio", QString::number(anio));
    P("Mes", dosDigitos(mes));
    P("Dia", dosDigitos(dia));
    P("NomMes", nomMes);
    P("CveMes", cveMes);
    P("TelCte", tel);
    P("EmailCte", email);
    P("DiaVenc", QString::number(diaVenc));
    P("NomMesVenc", nomMesVenc);
    P("EjercicioVenc", QString::number(anioVenc));
    P("PorcInt", porcInt);
    P("OrdenCompra", orden);
    P("NumRequisicion", requisicion);
    P("NumProvCompra", proveedor);
    P("NumPredial", predial);
    P("Ubicacion", ubicacion);
    P("FormaPagoFac", formaPago);
    P("Observaciones", observaciones);

    const QString mdp = attr(Comprobante, QStringLiteral("metodoDePago"));
    // Replaces the plain value that parametrosComprobante assigned. When the stored description
    // differs from the XML text both are printed: 03 with Transferencia gives 03 Transferencia.
    // Equal texts print once, and two empty ones leave the parameter empty.
    P("MetodoDePago", mdp == metodoPago ? mdp : mdp + u' ' + metodoPago);
}

// --- stamp ---------------------------------------------------------------

void TPDFEngine::ParametrosTimbre(TCFD &CFD) {
    // Without a stamp no stamp parameter is assigned at all, not even as a blank.
    if (!CFD.TieneTimbre()) return;
    TXMLNode *tfd = nullptr;
    // Found by local name, so the namespace prefix the document uses for the stamp does not
    // matter.
    for (TXMLNode *c : hijos(hijo(Comprobante, QStringLiteral("Complemento"))))
        if (c->LocalName() == u"TimbreFiscalDigital") tfd = c;
    auto P = [this](const char *n, const QString &v) { AsignaParametro(QString::fromLatin1(n), v); };
    const QString uuid = attr(tfd, QStringLiteral("UUID"));
    P("UUID", uuid);
    P("FechaTimbrado", attr(tfd, QStringLiteral("FechaTimbrado")));
    // The attribute spelling changed with the stamp's version, but the parameter names stay the
    // same, so a template need not know which one it prints.
    if (version_ == cfdi32) {
        P("selloSAT", attr(tfd, QStringLiteral("selloSAT")));
        P("noCertificadoSAT", attr(tfd, QStringLiteral("noCertificadoSAT")));
        P("selloCFD", attr(tfd, QStringLiteral("selloCFD")));
    } else {
        P("selloSAT", attr(tfd, QStringLiteral("SelloSAT")));
        P("noCertificadoSAT", attr(tfd, QStringLiteral("NoCertificadoSAT")));
        P("selloCFD", attr(tfd, QStringLiteral("SelloCFD")));
        P("RfcProvCertif", attr(tfd, QStringLiteral("RfcProvCertif")));
        P("Leyenda", attr(tfd, QStringLiteral("Leyenda")));
    }
}

// --- complements and original string -------------------------------------

void TPDFEngine::parametrosComplementos(TCFD &CFD, const TArgumentosPDF &a, int idDocumento, bool timbrado,
                                        const QString &fechaTimbrado) {
    auto P = [this](const char *n, const QString &v) { AsignaParametro(QString::fromLatin1(n), v); };
    // Starts with the folio the caller gave, which serves previews. For a stored document it is
    // replaced below by the folio found in the database.
    QString folioSustituido = a.FolioSustituido;
    for (TXMLNode *c : hijos(hijo(Comprobante, QStringLiteral("Complemento")))) {
        const QString nombre = c->NodeName();
        // Complements are recognised by a fragment of the node name that carries the version, and
        // the blocks of this loop are independent tests. A new version of a complement needs its
        // own fragment added here, otherwise the node is passed over.
        if (nombre.contains(QStringLiteral("pago10")) || nombre.contains(QStringLiteral("pago20"))) {
            TXMLNode *pago = hijo(c, QStringLiteral("Pago"));
            auto A = [pago](const char *n) { return attr(pago, QString::fromLatin1(n)); };
            P("FechaPago", A("FechaPago"));
            P("FormaDePagoP", A("FormaDePagoP"));
            P("NomFormaPagoP", datos_->DescFormaPagoPorClave(A("FormaDePagoP")));
            P("MonedaP", A("MonedaP"));
            P("TipoCambioP", A("TipoCambioP"));
            P("Monto", Importe(A("Monto")));
            P("TotalTxtPago", ImporteConLetra(ImporteExacto(A("Monto"), 2)));
            for (const char *n : {"NumOperacion", "RfcEmisorCtaOrd", "NomBancoOrdExt", "CtaOrdenante",
                                  "RfcEmisorCtaBen", "CtaBeneficiario"})
                P(n, A(n));
            const QString monedaP = A("MonedaP");
            // Overrides the legend set by parametrosComprobante. A payment receipt carries XXX as
            // its document currency, which is not MXN and so switched the legend on; the currency
            // of the payment decides here, and a payment in pesos blanks it again.
            P("LeyendaDOF", monedaP != u"MXN" ? LeyendaDOF() : QString());
            if ((version_ == cfdi33 || version_ == cfdi40) && monedaP != u"MXN" && !monedaP.isEmpty())
                P("TotalTxtPago", TotalConLetra(A("Monto"), monedaP, false));
            // The replacement line prints just when parametrosComprobante collected related
            // identifiers, which makes that method a precondition of this one.
            if (!relacionados_.trimmed().isEmpty()) {
                if (idDocumento > 0)
                    folioSustituido = datos_->FolioFacturaRelacionada(idDocumento, 0, QStringLiteral("04"));
                P("Sustituye", QStringLiteral("Sustituye a Complemento de Pago: ") + folioSustituido +
                                   QStringLiteral("  Folio Fiscal: ") + relacionados_);
            }
        }
        if (nombre.contains(QStringLiteral("ImpuestosLocales"))) {
            P("ImpLocal", QStringLiteral("Imp Local"));
            P("TotaldeRetImpLocal", attr(c, QStringLiteral("TotaldeRetenciones")));
            P("TotaldeTrasImpLocal", attr(c, QStringLiteral("TotaldeTraslados")));
            for (TXMLNode *r : hijos(c, QStringLiteral("RetencionesLocales"))) {
                const QString tasa = attr(r, QStringLiteral("TasadeRetencion"));
                bool ok = false;
                // The conversion expects a decimal point whatever the regional settings. Text that
                // is not a number, such as 3% or an empty attribute, stops the print with a
                // ReportError; GenerarPDF closes the report and lets the error reach its caller.
                const double v = tasa.trimmed().toDouble(&ok);
                if (!ok)
                    throw qv::report::ReportError(
                        QStringLiteral("La tasa de retención local \"%1\" no es un número.").arg(tasa));
                P("PorcImpLocal", FormatoNumero(v, QStringLiteral("###,###,###.##")) + QStringLiteral("%"));
            }
        }
        if (nombre.contains(QStringLiteral("cartaporte30")) || nombre.contains(QStringLiteral("cartaporte31"))) {
            const QString id = attr(c, QStringLiteral("IdCCP"));
            P("VersionCP", attr(c, QStringLiteral("Version")));
            P("IdCCP", id);
            // Departure date and time of the location marked Origen, needed as one of the data in
            // the waybill's verification code. It stays empty if no location carries that mark.
            QString origen;
            for (TXMLNode *u : hijos(hijo(c, QStringLiteral("Ubicaciones"))))
                if (attr(u, QStringLiteral("TipoUbicacion")) == u"Origen")
                    origen = attr(u, QStringLiteral("FechaHoraSalidaLlegada"));
            // Needs a stamped document and a template that has both page 1 and the QRCodeCP image.
            // Templates without that image still print the waybill's parameters, just without the
            // code.
            if (timbrado && RvReport.reportTemplate()->section(kPage1) &&
                RvReport.reportTemplate()->hasImage(kPage1, QStringLiteral("QRCodeCP"))) {
                CodigoDeBarras().QRCartaPorte(HostVerificacion + QStringLiteral("/verificaccp/default.aspx"), id,
                                              origen, fechaTimbrado);
                // The drawing call leaves its picture in the object that CodigoDeBarras returns,
                // so the image has to be fetched after it, and before another waybill code is
                // drawn.
                RvReport.setImage(kPage1, QStringLiteral("QRCodeCP"), CodigoDeBarras().ImagenCartaPorte);
            }
        }
    }
    // The 2.x versions have no stamp and print the original string of the document itself; the
    // others print that of the stamp.
    if (version_ == cfd20 || version_ == cfd22)
        P("CadOriginal", CFD.CadenaOriginal());
    else
        P("CadOriginal", CFD.CadenaOriginalTimbre());
}

// --- the print operation -------------------------------------------------

void TPDFEngine::GenerarPDF(TCFD &CFD, const TArgumentosPDF &a) {
    // Must be first: the version, the credit note test and the parameters all read the private
    // copy made here.
    CargarCopia(CFD);
    bool intercalar = false;
    const int copias = Copias(a.Copias, true, intercalar);
    // Stays outside the try block, since a template that cannot be opened has not started a run
    // that would need closing.
    AbrirPlantilla(a.ArchivoRave);
    try {
        ColocarImagenes(a.ArchivoImagen1, a.ArchivoImagen2);
        // Relies on the version constants being ordered, with the 2.x versions below cfdi30.
        const bool timbrado = version_ >= cfdi30 && CFD.TieneTimbre();
        TXMLNode *tfd = nullptr;
        for (TXMLNode *c : hijos(hijo(Comprobante, QStringLiteral("Complemento"))))
            if (c->LocalName() == u"TimbreFiscalDigital") tfd = c;
        if (timbrado && RvReport.reportTemplate()->section(kMain)) {
            TXMLNode *receptor = hijo(Comprobante, QStringLiteral("Receptor"));
            if (version_ == cfdi33 || version_ == cfdi40) {
                const QString numReg = attr(receptor, QStringLiteral("NumRegIdTrib"));
                const QString sello = attr(tfd, QStringLiteral("SelloCFD"));
                CodigoDeBarras().QRCFDI(HostVerificacion + QStringLiteral("/default.aspx?"),
                                        attr(tfd, QStringLiteral("UUID")),
                                        attr(hijo(Comprobante, QStringLiteral("Emisor")), QStringLiteral("Rfc")),
                                        numReg.trimmed().isEmpty() ? attr(receptor, QStringLiteral("Rfc")) : numReg,
                                        attr(Comprobante, QStringLiteral("Total")), sello.right(8));
            } else {
                // CFDI 3.0 and 3.2 spell their attributes in lower case and
                // carry the older verification text.
                CodigoDeBarras().QRCFDI32(attr(hijo(Comprobante, QStringLiteral("Emisor")), QStringLiteral("rfc")),
                                          attr(receptor, QStringLiteral("rfc")),
                                          attr(Comprobante, QStringLiteral("total")),
                                          attr(tfd, QStringLiteral("UUID")));
            }
            RvReport.setImage(kMain, QStringLiteral("QRCode"), CodigoDeBarras().ImagenCFDI);
        }

        // The caller passes one id for both kinds of document. For a credit note it is moved to
        // idNota: an id of 57 becomes idNota 57 and idDocumento 0. The methods below treat 0 as no
        // such record, so an invoice that happens to have the same number is never read.
        int idDocumento = a.IDDocumento;
        int idNota = 0;
        if (EsEgreso()) {
            idNota = idDocumento;
            idDocumento = 0;
        }

        // The order of these calls matters because later ones overwrite parameters of earlier
        // ones: first the XML, then the addresses, then the stored records, which may replace
        // addresses, payment method and customer. The complements come last and may replace the
        // exchange legend.
        parametrosComprobante();
        if (version_ == cfdi33 || version_ == cfdi40) {
            if (idDocumento <= 0) direccionesDeArgumentos(*this, a);
        } else {
            direccionReceptorXML(*this, hijo(Comprobante, QStringLiteral("Receptor")));
        }
        ParametrosImpuestos(idDocumento, idNota, true);

        QString estado;
        parametrosRegistros(a, idDocumento, idNota, estado);

        ParametrosTimbre(CFD);
        parametrosComplementos(CFD, a, idDocumento, timbrado, attr(tfd, QStringLiteral("FechaTimbrado")));

        // Runs once the parameters and images are in place; it also closes the report, so nothing
        // can be assigned to this print afterwards.
        Ejecutar(a.Destino, a.ArchivoPDF, copias, intercalar);
    } catch (...) {
        // A failed run leaves nothing open: the next one opens its own template.
        RvReport.close();
        throw;
    }
}

// Prints a template without loading a CFDI. AbrirPlantilla clears parameters and images, so values
// assigned before this call do not reach the page. Copies follow the same rule as in GenerarPDF,
// with the company's number first.
void TPDFEngine::ImprimirPrefactura(const QString &archivo, const QString &plantilla, qv::report::Destination destino,
                                    int copias) {
    bool intercalar = false;
    const int n = Copias(copias, true, intercalar);
    AbrirPlantilla(plantilla);
    try {
        Ejecutar(destino, archivo, n, intercalar);
    } catch (...) {
        RvReport.close();
        throw;
    }
}

// The freight record of a stored waybill or freight invoice: sender,
// addressee, cargo and charges, as page 1 prints them.  Nothing when the
// document has none.
void TPDFEngine::ParametrosFlete(int idFactura, QString *observaciones) {
    auto P = [this](const char *n, const QString &v) { AsignaParametro(QString::fromLatin1(n), v); };
    const QVariantMap t = datos_->FacturasTrans(idFactura);
    // With no freight row, or one whose idfactura is null, nothing is assigned and the caller's
    // remarks stay as they were.
    if (!t.value(QStringLiteral("idfactura")).isNull() && t.contains(QStringLiteral("idfactura"))) {
        auto ts = [&t](const char *c) { return t.value(QString::fromLatin1(c)).toString(); };
        auto tn = [&t](const char *c) { return t.value(QString::fromLatin1(c)).toDouble(); };
        // Builds an address on one line, adding each part with its own separator just when it has
        // text, so gaps leave no stray commas. Reforma, 12, B, Centro and 06000 give Reforma # 12
        // B, COL. Centro C.P. 06000. The postal code is tested as a number but printed from its
        // text column, which can keep the leading zero.
        auto unaLinea = [&](const char *calle, const char *ext, const char *inte, const char *col,
                            const char *cp, const char *cpstr, const char *loc, const char *edo) {
            QString d = ts(calle);
            if (!ts(ext).trimmed().isEmpty()) d += QStringLiteral(" # ") + ts(ext);
            if (!ts(inte).trimmed().isEmpty()) d += QStringLiteral(" ") + ts(inte);
            if (!ts(col).trimmed().isEmpty()) d += QStringLiteral(", COL. ") + ts(col);
            if (tn(cp) > 0) d += QStringLiteral(" C.P. ") + ts(cpstr).trimmed();
            if (!ts(loc).trimmed().isEmpty()) d += QStringLiteral(" ") + ts(loc);
            if (!ts(edo).trimmed().isEmpty()) d += QStringLiteral(", ") + ts(edo);
            return d;
        };
        P("CalleRemitente", ts("domremitente"));
        P("NumExtRemitente", ts("numextremitente"));
        P("NumIntRemitente", ts("numintremitente"));
        P("ColRemitente", ts("colremitente"));
        P("LocalidadRemitente", ts("localidadremitente"));
        P("EstadoRemitente", ts("estadoremitente"));
        if (tn("cpremitente") > 0) P("CPRemitente", ts("cpremitentestr").trimmed());
        P("TelRem", ts("tel1rem") + u' ' + ts("tel2rem") + u' ' + ts("tel3rem"));
        P("Origen", ts("nomorigen"));
        P("RFCRemitente", ts("rfcremitente"));
        P("NomRemitente", ts("nomremitente"));
        P("DomRemitente", unaLinea("domremitente", "numextremitente", "numintremitente", "colremitente",
                                   "cpremitente", "cpremitentestr", "localidadremitente", "estadoremitente"));
        P("SeRecogeEn", ts("nomrecoleccion"));
        P("Fraccion", ts("descfraccion"));
        P("Clase", ts("numclase"));
        P("Destino", ts("nomdestino"));
        P("RFCDestinatario", ts("rfcdestinatario"));
        P("NomDestinatario", ts("nomdestinatario"));
        P("CalleDestinatario", ts("domdestinatario"));
        P("NumExtDestinatario", ts("numextdestinatario"));
        P("NumIntDestinatario", ts("numintdestinatario"));
        P("ColDestinatario", ts("coldestinatario"));
        P("LocalidadDestinatario", ts("localidaddestinatario"));
        P("EstadoDestinatario", ts("estadodestinatario"));
        if (tn("cpdestinatario") > 0) P("CPDestinatario", ts("cpdestinatariostr").trimmed());
        P("TelDest", ts("tel1dest") + u' ' + ts("tel2dest") + u' ' + ts("tel3dest"));
        P("DomDestinatario",
          unaLinea("domdestinatario", "numextdestinatario", "numintdestinatario", "coldestinatario",
                   "cpdestinatario", "cpdestinatariostr", "localidaddestinatario", "estadodestinatario"));
        P("SeEntregaEn", ts("nomentrega"));
        // Fifteen significant digits print a weight without trailing zeros, 12.5 or 1250. The
        // default of six would turn 1234567 into 1.23457e+06. A weight of zero assigns no
        // parameter.
        if (tn("peso") > 0) P("Peso", QString::number(tn("peso"), 'g', 15));
        if (tn("pesoest") > 0) P("PesoEst", QString::number(tn("pesoest"), 'g', 15));
        P("ValorDeclarado", Importe(ts("valordeclarado")));
        P("CuotaTon", Importe(ts("tarfiafrac")));
        if (tn("volumen") > 0) P("Volumen", QString::number(tn("volumen"), 'g', 15));
        // The kilometres as typed: "790", "12.5", never the stored four decimals.
        if (const qv::Currency km = ts("totaldistreckm").isEmpty() ? qv::Currency() : qv::Currency::fromString(ts("totaldistreckm"));
            km > qv::Currency()) {
            // Works on the four-decimal text: 790.0000 loses its zeros to become 790. and then the
            // point, while 12.5000 stops at 12.5. The loop depends on the decimal point being
            // there, as it would otherwise eat the zeros of a whole number such as 790.
            QString t = km.toString();
            while (t.endsWith(u'0')) t.chop(1);
            if (t.endsWith(u'.')) t.chop(1);
            P("Km", t);
        } else {
            P("Km", QString());
        }
        // Pairs of parameter and record column. A further charge needs one more pair here, and the
        // loop below formats it as an amount like the others.
        const std::pair<const char *, const char *> cargos[] = {{"Flete", "flete"},
                                                                {"Seguro", "seguro"},
                                                                {"Recoleccion", "recoleccion"},
                                                                {"Entrega", "entrega"},
                                                                {"ManCarga", "maniobrasc"},
                                                                {"ManDescarga", "maniobrasd"},
                                                                {"Autopistas", "autopistas"},
                                                                {"Libramientos", "libramientos"},
                                                                {"Transbordadores", "transbordadores"},
                                                                {"Otros", "otros"},
                                                                {"Maniobras", "maniobras"}};
        for (const auto &[p, c] : cargos) P(p, Importe(ts(c)));
        P("TipoCobro", ts("nomtipocobro"));
        P("Permisionario", ts("nompermisionario"));
        P("Camion", ts("numcamion"));
        P("Chofer", ts("nomchofer"));
        P("CondujoDe", ts("condujode"));
        P("CondujoA", ts("condujoa"));
        P("ConduciraDe", ts("conducirade"));
        P("ConduciraA", ts("conduciraa"));
        P("Remisiones", ts("descremisiones"));
        // The caller may pass null when it does not want the remarks. Otherwise they are replaced
        // even when the freight record's text is empty.
        if (observaciones) *observaciones = ts("observaciones");
    }
}
