/*
 * Feeds the report engine with the rows and parameters of a printed comprobante. The constructor
 * fixes the company kind and ties named data connections to handler methods that give row counts,
 * column lists and rows. Rows are lists of text matched to the columns by position, so a column
 * list and the row methods that serve it must change together. Values come from the XML under
 * Comprobante through ValorConcepto and ValorDoctoRelacionado, or from the database through
 * datos_, as VersionCFDI, the company kind and flags such as DetalleGuia decide.
 */
#include "cfdi/impresion/TPDFEngine.h"

#include "cfdi/impresion/FormatoNumero.h"
#include "cfdi/impresion/NodoCFDI.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"

#include <cmath>

using nodo::attr;
using nodo::hijo;
using nodo::hijos;
using nodo::ruta;
using qv::report::Column;
using qv::report::DataType;

TPDFEngine *PDFEngine = nullptr;

namespace {

QList<Column> columnas(std::initializer_list<const char *> nombres, DataType tipo = DataType::String, int ancho = 16) {
    QList<Column> c;
    for (const char *n : nombres) c.append(Column{QString::fromLatin1(n), tipo, ancho});
    return c;
}

// The "#" places set how far a value may run past its fixed decimals: kPrecio shows 12.5 as
// "12.50" and 12.34567 as "12.3457", while kCantidad shows 2.5000 as "2.5".
const QString kMonto = QStringLiteral("###,###,##0.00");
const QString kCantidad = QStringLiteral("###,###,##0.######");
const QString kPrecio = QStringLiteral("###,###,##0.00##");
const QString kPrecioIEPS = QStringLiteral("###,###,##0.00####");
const QString kCorto = QStringLiteral("0.####");

// A count of 10^-decimales units as plain decimal text ("-12.34000000").
QString textoDecimal(__int128 v, int decimales) {
    // The sign is taken off first, so the digit loops see a positive count and a value such as
    // -0.5 keeps its minus although its integer part is 0.
    const bool negativo = v < 0;
    if (negativo) v = -v;
    __int128 escala = 1;
    for (int i = 0; i < decimales; ++i) escala *= 10;
    QString entero;
    // The isEmpty test makes the loop run once for an integer part of 0, which gives "0" before
    // the point.
    for (__int128 e = v / escala; e > 0 || entero.isEmpty(); e /= 10) entero.prepend(QChar(u'0' + int(e % 10)));
    QString fraccion;
    __int128 f = v % escala;
    // Runs a fixed number of times, so zeros within the fraction are kept: 5 units with 2 decimals
    // give "0.05".
    for (int i = 0; i < decimales; ++i, f /= 10) fraccion.prepend(QChar(u'0' + int(f % 10)));
    return (negativo ? QStringLiteral("-") : QString()) + entero + QLatin1Char('.') + fraccion;
}

QString porcentaje(const QString &tasa) {
    // The rate is a fraction: "0.160000" gives "16.00%". An empty rate gives "0.00%", so a caller
    // that wants a blank cell tests for empty text first.
    return FormatoNumero(NumeroDeTexto(tasa) * 100, kMonto) + QStringLiteral("%");
}

// The first Pago of each payments complement in Complemento, in document order.
QList<qv::xml::TXMLNode *> pagosDelComplemento(qv::xml::TXMLNode *comprobante) {
    QList<qv::xml::TXMLNode *> pagos;
    for (qv::xml::TXMLNode *c : hijos(hijo(comprobante, QStringLiteral("Complemento")))) {
        const QString n = c->NodeName();
        if (n.contains(QStringLiteral("pago10")) || n.contains(QStringLiteral("pago20")))
            pagos.append(hijo(c, QStringLiteral("Pago")));
    }
    return pagos;
}

}  // namespace

TPDFEngine::TPDFEngine() {
    // The company kind is fixed when the engine is created.
    const QString k = dbmAdministrativo ? dbmAdministrativo->ClaveEmpresa.toUpper() : QString();
    EsRuzuvazivi = k == u"VARENA" || k == u"RUZUVAZIVI";
    EsFletera = k == u"FLETERA" || k == u"TRANSPORTES" || k == u"TRANSPORTE";
    // Without dbmAdministrativo the company key is empty, both kinds stay false and baseDatos_ is
    // not made the default source, so the data module must exist before the engine is created.
    if (dbmAdministrativo) porDefecto_ = &baseDatos_;
    datos_ = porDefecto_;
    registrarConexiones();
}

TPDFEngine::~TPDFEngine() {
    // The global is cleared only when it points to this engine, so destroying another instance
    // leaves it usable.
    if (PDFEngine == this) PDFEngine = nullptr;
}

void TPDFEngine::registrarConexiones() {
    // The handlers capture this, so the engine must stay at the same address for as long as its
    // connections can be called.
    RvDatasetConn.onOpen = [this] { return RvDatasetConnOpen(); };
    RvDatasetConn.onGetCols = [this] { return RvDatasetConnGetCols(); };
    RvDatasetConn.onGetRow = [this](int r) { return RvDatasetConnGetRow(r); };
    cxnComplPagos.onOpen = [this] { return cxnComplPagosOpen(); };
    cxnComplPagos.onGetCols = [this] { return cxnComplPagosGetCols(); };
    cxnComplPagos.onGetRow = [this](int r) { return cxnComplPagosGetRow(r); };
    cxnFacNotarios.onOpen = [] { return 1; };
    cxnFacNotarios.onGetCols = [] { return cxnFacNotariosGetCols(); };
    cxnInmuebles.onOpen = [this] { return cxnInmueblesOpen(); };
    cxnInmuebles.onGetCols = [] { return cxnInmueblesGetCols(); };
    cxnEnajenantes.onOpen = [this] { return cxnEnajenantesOpen(); };
    cxnEnajenantes.onGetCols = [] { return cxnEnajenantesGetCols(); };
    cxnAdquirientes.onOpen = [this] { return cxnAdquirientesOpen(); };
    cxnAdquirientes.onGetCols = [] { return cxnAdquirientesGetCols(); };
    cxnFacCartaPorte.onOpen = [] { return 1; };
    cxnFacCPAutotransporte.onOpen = [] { return 1; };
    cxnFacCPUbi.onOpen = [] { return 2; };
    cxnFacCPFigTrans.onOpen = [] { return 1; };
    cxnFacCPMerc.onOpen = [] { return 1; };
    const std::pair<const char *, qv::report::DataConnection *> todas[] = {
        {"RvDatasetConn", &RvDatasetConn},       {"cxnComplPagos", &cxnComplPagos},
        {"cxnFacNotarios", &cxnFacNotarios},     {"cxnInmuebles", &cxnInmuebles},
        {"cxnEnajenantes", &cxnEnajenantes},     {"cxnAdquirientes", &cxnAdquirientes},
        {"cxnFacCartaPorte", &cxnFacCartaPorte}, {"cxnFacCPAutotransporte", &cxnFacCPAutotransporte},
        {"cxnFacCPUbi", &cxnFacCPUbi},           {"cxnFacCPFigTrans", &cxnFacCPFigTrans},
        {"cxnFacCPMerc", &cxnFacCPMerc},         {"cxnPagosD", &cxnPagosD},
        {"cxnPrefacturaDet", &cxnPrefacturaDet}};
    // Reports look their data up by these names, so a name here must match the one used in the
    // template. Registering again puts the engine's own connection back under its name, which
    // ConectarDatos relies on.
    for (const auto &[n, c] : todas) RvReport.setConnection(QString::fromLatin1(n), c);
}

void TPDFEngine::ConectarDatos(const QString &nombre, qv::report::DataConnection *conexion) {
    if (conexion) {
        // The pointer is kept and registered again on later calls, so the connection must live
        // until its name is given another one or null.
        propias_.insert(nombre, conexion);
        RvReport.setConnection(nombre, conexion);
        return;
    }
    // Null gives the name back to the engine. Registering the built-in connections also displaces
    // replacements made under other names, so those left in propias_ are applied again afterwards;
    // the order cannot be swapped. A name that is not built in simply disappears.
    propias_.remove(nombre);
    RvReport.removeConnection(nombre);
    registrarConexiones();
    for (auto it = propias_.cbegin(); it != propias_.cend(); ++it) RvReport.setConnection(it.key(), it.value());
}

void TPDFEngine::AsignaParametro(const QString &nombre, const QString &valor) {
    // Stands in when the global func is null, so parameters go through the same entity replacement
    // with or without it.
    static Tfunc local;
    const Tfunc &f = func ? *func : local;
    RvReport.setParameter(nombre, f.ReemplazaEntidadesXML(valor));
}

// --- concept lines -------------------------------------------------------

QString TPDFEngine::ValorConcepto(const QString &nombre, int fila) {
    // The concepts are looked up again on each call and nothing is cached, so a change of
    // Comprobante takes effect at once. A row outside the list reads as empty text.
    const QList<qv::xml::TXMLNode *> conceptos =
        hijos(ruta(Comprobante, QStringLiteral("Conceptos")), QStringLiteral("Concepto"));
    if (fila < 0 || fila >= conceptos.size()) return {};
    qv::xml::TXMLNode *c = conceptos[fila];
    QString valor = attr(c, nombre);

    // Only this lowercase name, which the rows of the older layout ask for, gets customs data and
    // parts appended. A request for "Descripcion" returns the plain attribute.
    if (nombre == u"descripcion" && !valor.isEmpty()) {
        bool primeraParte = true;
        for (qv::xml::TXMLNode *h : hijos(c)) {
            // NodeName may carry a namespace prefix, hence contains instead of a comparison.
            const QString n = h->NodeName();
            if (n.contains(QStringLiteral("InformacionAduanera"))) {
                valor += QStringLiteral("\r\nAduana: ") + attr(h, QStringLiteral("aduana")) +
                         QStringLiteral(" Numero: ") + attr(h, QStringLiteral("numero")) + QStringLiteral(" Fecha: ") +
                         attr(h, QStringLiteral("fecha"));
            } else if (n.contains(QStringLiteral("Parte"))) {
                // The heading is written once, before the first part; the part lines follow its
                // column order.
                if (primeraParte) valor += QStringLiteral("\r\nCantidad | Unidad | NumID | Descr | P.U. | Importe");
                primeraParte = false;
                QStringList p;
                for (const char *a :
                     {"Cantidad", "Unidad", "NoIdentificacion", "Descripcion", "ValorUnitario", "Importe"})
                    p << attr(h, QString::fromLatin1(a));
                valor += QStringLiteral("\r\n") + p.join(QStringLiteral(" | "));
            }
        }
    }

    static const QStringList impuestos = {QStringLiteral("Impuesto"),    QStringLiteral("Tasa"),
                                          QStringLiteral("nomimpuesto"), QStringLiteral("tipoimpuesto"),
                                          QStringLiteral("Base"),        QStringLiteral("tipofactor"),
                                          QStringLiteral("tasaocuota"),  QStringLiteral("importeimp")};
    // These names are answered from the concept's taxes, not its attributes. Traslados are read
    // before Retenciones and each tax overwrites the one before, so the last one is shown: a
    // concept with a 002 transfer and a 001 withholding gives "ISR" and "Retención". Since the tax
    // columns use this same loop, they describe the same tax. Without taxes the attribute read
    // above stands.
    if (impuestos.contains(nombre)) {
        qv::xml::TXMLNode *imp = hijo(c, QStringLiteral("Impuestos"));
        for (const char *lista : {"Traslados", "Retenciones"}) {
            const bool traslado = lista[0] == 'T';
            for (qv::xml::TXMLNode *t : hijos(hijo(imp, QString::fromLatin1(lista)))) {
                const QString codigo = attr(t, QStringLiteral("Impuesto"));
                // "Impuesto" is the tax's amount, not its code, which is why the rows format it as
                // money.
                if (nombre == u"Impuesto" || nombre == u"importeimp")
                    valor = attr(t, QStringLiteral("Importe"));
                else if (nombre == u"Tasa")
                    valor = codigo;
                else if (nombre == u"nomimpuesto") {
                    if (codigo == u"001")
                        valor = QStringLiteral("ISR");
                    else if (codigo == u"002")
                        valor = QStringLiteral("IVA");
                    else if (codigo == u"003")
                        valor = QStringLiteral("IEPS");
                } else if (nombre == u"tipoimpuesto")
                    valor = traslado ? QStringLiteral("Traslado") : QStringLiteral("Retención");
                else if (nombre == u"Base")
                    valor = attr(t, QStringLiteral("Base"));
                else if (nombre == u"tipofactor")
                    valor = attr(t, QStringLiteral("TipoFactor"));
                else if (nombre == u"tasaocuota")
                    valor = attr(t, QStringLiteral("TasaOCuota"));
            }
        }
    }
    return valor;
}

QList<Column> TPDFEngine::RvDatasetConnGetCols() {
    // A prefactura has no columns here, in step with the -1 that RvDatasetConnOpen returns for it.
    if (EsPrefactura) return {};
    if (VersionCFDI == u"3.3")
        return columnas({"ClaveProdServ", "NoIdentificacion", "Cantidad", "ClaveUnidad", "Unidad", "Descripcion",
                         "ValorUnitario", "Importe", "Descuento", "Tasa", "Impuesto"});
    // The first eleven columns are those of 3.3 in the same order; the nine after them are filled
    // by columnas40.
    if (VersionCFDI == u"4.0")
        return columnas({"ClaveProdServ", "NoIdentificacion", "Cantidad",    "ClaveUnidad",  "Unidad",   "Descripcion",
                         "ValorUnitario", "Importe",          "Descuento",   "Tasa",         "Impuesto", "ObjetoImp",
                         "numpedimento",  "numcuentapredial", "nomimpuesto", "tipoimpuesto", "Base",     "tipofactor",
                         "tasaocuota",    "importeimp"});
    // Other versions get six columns, with the description as a memo because it can hold several
    // lines.
    QList<Column> c = columnas({"cantidad", "unidad"});
    c.append(Column{QStringLiteral("NoIdentificacion"), DataType::String, 21});
    c.append(Column{QStringLiteral("descripcion"), DataType::Memo, 1});
    c.append(columnas({"valorunitario", "importe"}));
    return c;
}

int TPDFEngine::RvDatasetConnOpen() {
    // With DetalleGuia set, a carrier's rows are counted in the database instead of among the
    // document's concepts. TransportesPrecioDet picks the list, and this test comes before the
    // prefactura one.
    if (EsFletera && DetalleGuia) {
        const bool precioDet = dbmAdministrativo && dbmAdministrativo->TransportesPrecioDet;
        return int(precioDet ? datos_->FacturasDet().size() : datos_->FacDetTrans().size());
    }
    if (EsPrefactura) return -1;
    return int(hijos(ruta(Comprobante, QStringLiteral("Conceptos")), QStringLiteral("Concepto")).size());
}

QStringList TPDFEngine::RvDatasetConnGetRow(int fila) {
    const bool precioConImpuesto = dbmAdministrativo && dbmAdministrativo->PrecioConImpuesto;
    const bool iepsDesglosado = dbmAdministrativo && dbmAdministrativo->IEPSDesglosado;
    // filaGasolinera folds the IEPS into price and amount, so IEPSDesglosado rules it out.
    if ((EsRuzuvazivi || precioConImpuesto) && !iepsDesglosado) return filaGasolinera(fila);
    if (EsFletera && DetalleGuia) return filaGuia(fila);
    return filaDocumento(fila);
}

// The nine further columns of a 4.0 row.
static void columnas40(TPDFEngine &e, int fila, QStringList &r) {
    // Values are appended in the order of the 4.0 column list from "ObjetoImp" on, so the caller
    // must already have written its eleven.
    r << e.ValorConcepto(QStringLiteral("ObjetoImp"), fila);
    // The customs document and property account of the concept, which a CFDI
    // carries in child elements.
    QStringList pedimentos, cuentas;
    const QList<qv::xml::TXMLNode *> conceptos =
        hijos(ruta(e.Comprobante, QStringLiteral("Conceptos")), QStringLiteral("Concepto"));
    // The child elements are read directly here, without the row check inside ValorConcepto, so
    // the range is tested again.
    if (fila >= 0 && fila < conceptos.size()) {
        for (qv::xml::TXMLNode *h : hijos(conceptos[fila], QStringLiteral("InformacionAduanera")))
            pedimentos << attr(h, QStringLiteral("NumeroPedimento"));
        for (qv::xml::TXMLNode *h : hijos(conceptos[fila], QStringLiteral("CuentaPredial")))
            cuentas << attr(h, QStringLiteral("Numero"));
    }
    // A concept with several customs documents or accounts shows them in one cell, separated by
    // commas; with none the cell is empty.
    r << pedimentos.join(QStringLiteral(", ")) << cuentas.join(QStringLiteral(", "));
    r << e.ValorConcepto(QStringLiteral("nomimpuesto"), fila) << e.ValorConcepto(QStringLiteral("tipoimpuesto"), fila)
      << FormatoTexto(e.ValorConcepto(QStringLiteral("Base"), fila), kMonto)
      << e.ValorConcepto(QStringLiteral("tipofactor"), fila);
    const QString tasa = e.ValorConcepto(QStringLiteral("tasaocuota"), fila);
    r << porcentaje(tasa) << FormatoTexto(e.ValorConcepto(QStringLiteral("importeimp"), fila), kMonto);
}

QStringList TPDFEngine::filaDocumento(int fila) {
    // Reads one value of this row; each use walks the document again through ValorConcepto.
    auto V = [&](const char *n) { return ValorConcepto(QString::fromLatin1(n), fila); };
    QStringList r;
    if (VersionCFDI == u"3.3" || VersionCFDI == u"4.0") {
        // "Tasa" shows the rate of the concept's tax that the tax columns show.
        const QString tasa = V("tasaocuota");
        // Eleven values in the order of the 3.3 columns. A missing amount prints as "0.00",
        // because FormatoTexto takes empty text as 0, but a missing rate leaves its cell blank.
        r << V("ClaveProdServ") << V("NoIdentificacion") << FormatoTexto(V("Cantidad"), kCantidad) << V("ClaveUnidad")
          << V("Unidad") << V("Descripcion") << FormatoTexto(V("ValorUnitario"), kPrecio)
          << FormatoTexto(V("Importe"), kMonto) << FormatoTexto(V("Descuento"), kMonto)
          << (tasa.isEmpty() ? QString() : porcentaje(tasa)) << FormatoTexto(V("Impuesto"), kMonto);
        if (VersionCFDI == u"4.0") columnas40(*this, fila, r);
        return r;
    }
    static Tfunc local;
    const Tfunc &f = func ? *func : local;
    // Older comprobantes name these attributes in lowercase initials. The cut to 2049 characters
    // comes last, so it bounds the description after its line breaks have been encoded.
    r << FormatoTexto(V("cantidad"), kCantidad) << V("unidad") << V("noIdentificacion")
      << f.CodificaSaltosLinea(f.QuitaSaltosLinea(V("descripcion"))).left(2049)
      << FormatoTexto(V("valorUnitario"), kPrecio) << FormatoTexto(V("importe"), kMonto);
    return r;
}

QStringList TPDFEngine::filaGasolinera(int fila) {
    auto V = [&](const char *n) { return ValorConcepto(QString::fromLatin1(n), fila); };
    const bool nueva = VersionCFDI == u"3.3" || VersionCFDI == u"4.0";
    bool ok = false;
    // The concept's identification number serves as the key of the stored detail line. Text that
    // is not an integer gives 0, and the lookup is still made with that.
    IDFacturaDetalle = (nueva ? V("NoIdentificacion") : V("noIdentificacion")).trimmed().toInt(&ok);
    if (!ok) IDFacturaDetalle = 0;
    const QVariantMap d = datos_->FacDetalle(IDFacturaDetalle);
    // The stored amounts as their exact decimal text: no double on the way.
    const auto exacto = [&d](const char *c) { return ImporteExacto(d.value(QString::fromLatin1(c)).toString()); };
    const qv::Currency precio = exacto("preciounitario"), porcIEPS = exacto("porcentajeieps");
    const bool precioConImpuesto = dbmAdministrativo && dbmAdministrativo->PrecioConImpuesto;
    // With PrecioConImpuesto the percentage is a fraction of the price. A price of 10 and an IEPS
    // of 0.08 are the raw counts 100000 and 800; 100000 × (10000 + 800) = 1080000000, which with 8
    // decimals reads "10.80000000". A percentage of zero or less leaves the price alone. Without
    // PrecioConImpuesto porcentajeieps is added to the price as an amount.
    if (precioConImpuesto && porcIEPS > qv::Currency())
        // price × (1 + IEPS), exact in hundred-millionths.
        PrecioUnitarioFila = textoDecimal(__int128(precio.raw()) * (qv::Currency::Scale + porcIEPS.raw()), 8);
    else if (precioConImpuesto)
        PrecioUnitarioFila = precio.toString();
    else
        PrecioUnitarioFila = (precio + porcIEPS).toString();
    // Both terms are rounded to four decimals before the sum, which is kept as a raw count; the
    // next line turns it back into an amount for printing.
    ImporteFila = (exacto("importe") + exacto("ieps")).raw();
    const qv::Currency importe = qv::Currency::fromRaw(ImporteFila);
    QStringList r;
    if (nueva) {
        const QString tasa = V("tasaocuota");
        // The price uses the picture with up to six decimals, since the product above can have
        // more than the four a stored amount holds.
        r << V("ClaveProdServ") << V("NoIdentificacion") << V("Cantidad") << V("ClaveUnidad") << V("Unidad")
          << V("Descripcion") << FormatoTexto(PrecioUnitarioFila, kPrecioIEPS) << FormatoImporte(importe, kPrecio)
          << FormatoTexto(V("Descuento"), kMonto) << (tasa.isEmpty() ? QString() : porcentaje(tasa))
          << FormatoTexto(V("Importe"), kMonto);
        if (VersionCFDI == u"4.0") columnas40(*this, fila, r);
        return r;
    }
    // The six values of the older layout, with the quantity shown to four decimals at most.
    r << FormatoTexto(V("cantidad"), QStringLiteral("###,###,##0.####")) << V("unidad") << V("noIdentificacion")
      << V("descripcion").left(2049) << FormatoTexto(PrecioUnitarioFila, kPrecioIEPS)
      << FormatoImporte(importe, kPrecio);
    return r;
}

QStringList TPDFEngine::filaGuia(int fila) {
    const bool nueva = VersionCFDI == u"3.3" || VersionCFDI == u"4.0";
    const bool precioDet = dbmAdministrativo && dbmAdministrativo->TransportesPrecioDet;
    QStringList r;
    auto txt = [](const QVariantMap &m, const char *c) { return m.value(QString::fromLatin1(c)).toString(); };
    // Stored amounts come as their exact decimal text.
    auto num = [](const QVariantMap &m, const char *c, const QString &mask) {
        return FormatoTexto(m.value(QString::fromLatin1(c)).toString(), mask);
    };
    // The three layouts are priced detail lines, packages in the newer columns and packages in the
    // older ones. A row outside the list comes back with no values.
    if (nueva && precioDet) {
        const QList<QVariantMap> det = datos_->FacturasDet();
        if (fila < 0 || fila >= det.size()) return r;
        const QVariantMap &d = det[fila];
        // Quantity and rate as their shortest text ("4", "16", "2.5").
        r << txt(d, "claveprodserv") << QStringLiteral("1") << num(d, "cantidad", kCorto) << txt(d, "claveunidad")
          << txt(d, "nomunidad") << txt(d, "descripcion") << num(d, "preciounitario", kPrecio)
          << num(d, "importe", kMonto) << num(d, "importedescto", kMonto) << num(d, "porcentajeiva", kCorto)
          << num(d, "iva", kMonto);
        return r;
    }
    const QList<QVariantMap> paquetes = datos_->FacDetTrans();
    if (nueva) {
        // The keys are looked up once per row from the first package's invoice and printed on
        // whichever package is asked for. The isEmpty test is needed because first() requires a
        // non-empty list.
        if (!paquetes.isEmpty())
            datos_->ClavesSATPrimerDetalle(paquetes.first().value(QStringLiteral("idfactura")).toInt(), ClaveProdServ,
                                           ClaveUnidad, NomUnidad);
        if (fila < 0 || fila >= paquetes.size()) return r;
        const QVariantMap &d = paquetes[fila];
        // The price and amount cells are literal zeros and the rate is blank; the package number
        // takes the quantity column and its class the unit column.
        r << ClaveProdServ << QStringLiteral("1") << txt(d, "numbulto") << ClaveUnidad << txt(d, "clase")
          << txt(d, "descripcion") << QStringLiteral("0") << QStringLiteral("0") << QStringLiteral("0") << QString()
          << QStringLiteral("0");
        return r;
    }
    if (fila < 0 || fila >= paquetes.size()) return r;
    const QVariantMap &d = paquetes[fila];
    // The same package data in the six older columns: class as the unit, package number as the
    // identification.
    r << QStringLiteral("1") << txt(d, "clase") << txt(d, "numbulto") << txt(d, "descripcion") << QStringLiteral("0")
      << QStringLiteral("0");
    return r;
}

// --- payments ------------------------------------------------------------

QList<Column> TPDFEngine::cxnComplPagosGetCols() {
    // These names are also the attribute names that cxnComplPagosGetRow reads from each
    // DoctoRelacionado, so renaming a column changes what is looked up.
    if (VersionCFDI == u"3.3")
        return columnas({"Folio", "Serie", "ImpPagado", "ImpSaldoAnt", "ImpSaldoInsoluto", "NumParcialidad",
                         "MetodoDePagoDR", "MonedaDR", "IdDocumento"});
    if (VersionCFDI == u"4.0")
        return columnas({"Folio", "Serie", "ObjetoImpDR", "ImpPagado", "ImpSaldoAnt", "ImpSaldoInsoluto",
                         "NumParcialidad", "EquivalenciaDR", "MonedaDR", "IdDocumento"});
    return {};
}

int TPDFEngine::cxnComplPagosOpen() {
    // Stays -1 when there is no payments complement, while a complement without related documents
    // gives 0. With several complements the last one sets the count.
    int cuenta = -1;
    for (qv::xml::TXMLNode *pago : pagosDelComplemento(Comprobante))
        cuenta = int(hijos(pago, QStringLiteral("DoctoRelacionado")).size());
    return cuenta;
}

QString TPDFEngine::ValorDoctoRelacionado(const QString &nombre, int fila) {
    // Complements 1.0 are read before 2.0, so a 2.0 value wins.
    QString valor;
    for (const char *prefijo : {"pago10", "pago20"}) {
        for (qv::xml::TXMLNode *c : hijos(hijo(Comprobante, QStringLiteral("Complemento")))) {
            if (!c->NodeName().contains(QString::fromLatin1(prefijo))) continue;
            const QList<qv::xml::TXMLNode *> docs =
                hijos(hijo(c, QStringLiteral("Pago")), QStringLiteral("DoctoRelacionado"));
            // Assigned without a test for empty text, so a later complement replaces an earlier
            // value even when it lacks the attribute or the row.
            valor = fila >= 0 && fila < docs.size() ? attr(docs[fila], nombre) : QString();
        }
    }
    return valor;
}

QStringList TPDFEngine::cxnComplPagosGetRow(int fila) {
    QStringList r;
    for (const Column &c : cxnComplPagosGetCols()) {
        const QString v = ValorDoctoRelacionado(c.name, fila);
        // Balances go through Importe, so a missing one prints "0.00"; other missing attributes
        // stay empty.
        if (c.name == u"ImpPagado" || c.name == u"ImpSaldoAnt" || c.name == u"ImpSaldoInsoluto")
            r << Importe(v);
        else
            r << v;
    }
    return r;
}

// --- notaries ------------------------------------------------------------

QList<Column> TPDFEngine::cxnFacNotariosGetCols() {
    using T = DataType;
    // The layout mixes types, so it is spelled out instead of built by columnas, which gives one
    // type and width to all its names.
    return {{QStringLiteral("clave"), T::String, 16},
            {QStringLiteral("descripcion"), T::String, 51},
            {QStringLiteral("idfactura"), T::Integer, 8},
            {QStringLiteral("version"), T::String, 11},
            {QStringLiteral("idnotario"), T::Integer, 8},
            {QStringLiteral("numnotario"), T::Integer, 8},
            {QStringLiteral("nomnotario"), T::String, 201},
            {QStringLiteral("curp"), T::String, 19},
            {QStringLiteral("numnotaria"), T::Integer, 8},
            {QStringLiteral("adscripcion"), T::String, 256},
            {QStringLiteral("fechafirma"), T::DateTime, 8},
            {QStringLiteral("montooperacion"), T::Currency, 8},
            {QStringLiteral("subtotal"), T::Currency, 8},
            {QStringLiteral("iva"), T::Currency, 8},
            {QStringLiteral("CoproSocConyugalE"), T::Boolean, 2},
            {QStringLiteral("CoproSocConyugalA"), T::Boolean, 2},
            {QStringLiteral("escopropiedadenaj"), T::String, 3},
            {QStringLiteral("escopropiedadadq"), T::String, 3}};
}

QList<Column> TPDFEngine::cxnInmueblesGetCols() {
    using T = DataType;
    return {{QStringLiteral("idfacturanotarioinmueble"), T::Integer, 8},
            {QStringLiteral("idfacturanotario"), T::Integer, 8},
            {QStringLiteral("tipoinmueble"), T::String, 3},
            {QStringLiteral("desctipoinmueble"), T::String, 51},
            {QStringLiteral("calle"), T::String, 151},
            {QStringLiteral("numexterior"), T::String, 56},
            {QStringLiteral("numinterior"), T::String, 31},
            {QStringLiteral("colonia"), T::String, 101},
            {QStringLiteral("referencia"), T::String, 101},
            {QStringLiteral("municipio"), T::String, 101},
            {QStringLiteral("identidadsat"), T::Integer, 8},
            {QStringLiteral("clave"), T::String, 3},
            {QStringLiteral("descripcion"), T::String, 51},
            {QStringLiteral("pais"), T::String, 4},
            {QStringLiteral("codigopostal"), T::String, 6},
            {QStringLiteral("localidad"), T::String, 101}};
}

// Sellers and buyers share this layout and differ in the name of the key column, passed as id.
static QList<Column> personasNotario(const char *id) {
    using T = DataType;
    return {{QString::fromLatin1(id), T::Integer, 8},      {QStringLiteral("idfacturanotario"), T::Integer, 8},
            {QStringLiteral("nombre"), T::String, 255},    {QStringLiteral("appaterno"), T::String, 201},
            {QStringLiteral("apmaterno"), T::String, 201}, {QStringLiteral("rfc"), T::String, 14},
            {QStringLiteral("curp"), T::String, 19},       {QStringLiteral("porcentaje"), T::Currency, 8}};
}

QList<Column> TPDFEngine::cxnEnajenantesGetCols() {
    return personasNotario("idfacturanotarioenajenante");
}

QList<Column> TPDFEngine::cxnAdquirientesGetCols() {
    return personasNotario("idfacturanotarioadquiriente");
}

static QList<qv::xml::TXMLNode *> notarios(qv::xml::TXMLNode *comprobante) {
    QList<qv::xml::TXMLNode *> r;
    for (qv::xml::TXMLNode *c : hijos(hijo(comprobante, QStringLiteral("Complemento"))))
        if (c->NodeName().contains(QStringLiteral("NotariosPublicos"))) r.append(c);
    return r;
}

int TPDFEngine::cxnInmueblesOpen() {
    // A positive IDFactura means a stored invoice, counted in the database. Otherwise the XML is
    // counted: -1 without a notary complement, 0 when it lists no property.
    if (IDFactura > 0) return datos_->FacNotariosInm();
    int cuenta = -1;
    for (qv::xml::TXMLNode *n : notarios(Comprobante))
        cuenta = int(hijos(hijo(n, QStringLiteral("DescInmuebles")), QStringLiteral("DescInmueble")).size());
    return cuenta;
}

static int personas(qv::xml::TXMLNode *comprobante, const char *datos, const char *copropietarios) {
    int cuenta = -1;
    for (qv::xml::TXMLNode *n : notarios(comprobante)) {
        qv::xml::TXMLNode *d = hijo(n, QString::fromLatin1(datos));
        // Both groups carry the co-ownership flag under this same attribute name. When it says
        // yes, with or without the accent, the children of the co-owners' element are counted;
        // otherwise there is one person, even if the data element is absent.
        const QString copro = attr(d, QStringLiteral("CoproSocConyugalE"));
        if (copro == QStringLiteral("Sí") || copro == u"Si")
            cuenta = int(hijos(hijo(d, QString::fromLatin1(copropietarios))).size());
        else
            cuenta = 1;
    }
    return cuenta;
}

int TPDFEngine::cxnEnajenantesOpen() {
    // Chooses between database and XML as cxnInmueblesOpen does; cxnAdquirientesOpen follows the
    // same rule for the buyers.
    if (IDFactura > 0) return datos_->FacNotariosEnaj();
    return personas(Comprobante, "DatosEnajenante", "DatosEnajenantesCopSC");
}

int TPDFEngine::cxnAdquirientesOpen() {
    if (IDFactura > 0) return datos_->FacNotariosAdq();
    return personas(Comprobante, "DatosAdquiriente", "DatosAdquirientesCopSC");
}
