/*
 * Serves the data connections whose names end in 4 to a report template, answering from the loaded
 * Comprobante or from database details. The constructor ties each connection to callbacks: open
 * gives a row count or -1, the column callback gives the layout, and the row callback gives texts
 * in the same order as the columns. Concepts and payments have row callbacks here; the freight
 * connections have only layouts, and several others reuse inherited functions. Columns for
 * concepts and payments stay empty unless VersionCFDI is "4.0", so it must be set before the
 * report asks for them.
 */
#include "cfdi/impresion/TPDFEngineV40.h"

#include "cfdi/impresion/FormatoNumero.h"
#include "cfdi/impresion/NodoCFDI.h"
#include "data/TdbmAdministrativo.h"

using nodo::attr;
using nodo::hijo;
using nodo::hijos;
using nodo::ruta;
using qv::report::Column;
using qv::report::DataType;
using qv::xml::TXMLNode;

// Starts out null, so an engine must be assigned before this pointer is dereferenced.
TPDFEngineV40 *PDFEngineV40 = nullptr;

namespace {
// Builds the list in the order written. That order matters, because row callbacks answer by
// position and not by name.
QList<Column> cols(std::initializer_list<std::tuple<const char *, DataType, int>> l) {
    QList<Column> c;
    for (const auto &[n, t, w] : l) c.append(Column{QString::fromLatin1(n), t, w});
    return c;
}
constexpr DataType S = DataType::String, I = DataType::Integer, C = DataType::Currency, B = DataType::Boolean,
                   D = DataType::DateTime;

// Twelve address columns appended to the locations, figures and goods layouts, so a change here
// alters all three.
QList<Column> direccion() {
    return cols({{"calle", S, 100}, {"numeroexterior", S, 20}, {"numerointerior", S, 200}, {"colonia", S, 120},
                 {"localidad", S, 120}, {"referencia", S, 100}, {"municipio", S, 120}, {"estado", S, 30},
                 {"idpais", I, 8}, {"cvepais", S, 3}, {"nompais", S, 50}, {"codigopostal", S, 12}});
}
}  // namespace

// The callbacks capture this and RvReport receives pointers to member connections, so the engine
// must stay at one address for as long as they are in use.
TPDFEngineV40::TPDFEngineV40() {
    VersionCFDI.clear();
    RvDatasetConn4.onOpen = [this] { return RvDatasetConn4Open(); };
    RvDatasetConn4.onGetCols = [this] { return RvDatasetConn4GetCols(); };
    RvDatasetConn4.onGetRow = [this](int r) { return RvDatasetConn4GetRow(r); };
    cxnComplPagos4.onOpen = [this] { return cxnComplPagos4Open(); };
    cxnComplPagos4.onGetCols = [this] { return cxnComplPagos4GetCols(); };
    cxnComplPagos4.onGetRow = [this](int r) { return cxnComplPagos4GetRow(r); };
    // Opens with -1 and gets neither a column nor a row callback.
    cxnPagosD4.onOpen = [] { return -1; };
    cxnFacNotarios4.onOpen = [] { return 1; };
    cxnFacNotarios4.onGetCols = [] { return cxnFacNotariosGetCols(); };
    // The inherited open function is called only once a Comprobante is loaded; until then the
    // answer is -1. The next two connections follow the same rule.
    cxnInmuebles4.onOpen = [this] { return Comprobante ? cxnInmueblesOpen() : -1; };
    cxnInmuebles4.onGetCols = [] { return cxnInmueblesGetCols(); };
    cxnEnajenantes4.onOpen = [this] { return Comprobante ? cxnEnajenantesOpen() : -1; };
    cxnEnajenantes4.onGetCols = [] { return cxnEnajenantesGetCols(); };
    cxnAdquirientes4.onOpen = [this] { return Comprobante ? cxnAdquirientesOpen() : -1; };
    cxnAdquirientes4.onGetCols = [] { return cxnAdquirientesGetCols(); };
    // Each of the five announces one row whatever the voucher holds. The loop runs over pointers
    // so that the members themselves are changed, not copies.
    for (auto *c : {&cxnFacCartaPorte4, &cxnFacCPAutotransporte4, &cxnFacCPUbi4, &cxnFacCPFigTrans4, &cxnFacCPMerc4})
        c->onOpen = [] { return 1; };
    cxnFacCartaPorte4.onGetCols = [] { return cxnFacCartaPorte4GetCols(); };
    cxnFacCPAutotransporte4.onGetCols = [] { return cxnFacCPAutotransporte4GetCols(); };
    cxnFacCPUbi4.onGetCols = [] { return cxnFacCPUbi4GetCols(); };
    cxnFacCPFigTrans4.onGetCols = [] { return cxnFacCPFigTrans4GetCols(); };
    cxnFacCPMerc4.onGetCols = [] { return cxnFacCPMerc4GetCols(); };
    const std::pair<const char *, qv::report::DataConnection *> todas[] = {
        {"RvDatasetConn4", &RvDatasetConn4}, {"cxnComplPagos4", &cxnComplPagos4}, {"cxnPagosD4", &cxnPagosD4},
        {"cxnFacNotarios4", &cxnFacNotarios4}, {"cxnInmuebles4", &cxnInmuebles4},
        {"cxnEnajenantes4", &cxnEnajenantes4}, {"cxnAdquirientes4", &cxnAdquirientes4},
        {"cxnFacCartaPorte4", &cxnFacCartaPorte4}, {"cxnFacCPAutotransporte4", &cxnFacCPAutotransporte4},
        {"cxnFacCPUbi4", &cxnFacCPUbi4}, {"cxnFacCPFigTrans4", &cxnFacCPFigTrans4}, {"cxnFacCPMerc4", &cxnFacCPMerc4}};
    for (const auto &[n, c] : todas) RvReport.setConnection(QString::fromLatin1(n), c);
}

// Sorts names into three groups: Impuesto and Tasa are gathered from the concept's tax lines, six
// lower-level tax names are read as attributes of the concept, and the rest go to the inherited
// ValorConcepto.
QString TPDFEngineV40::ValorConcepto4(const QString &nombre, int fila) {
    if (nombre != u"Impuesto" && nombre != u"Tasa") {
        if (nombre == u"nomimpuesto" || nombre == u"tipoimpuesto" || nombre == u"Base" || nombre == u"tipofactor" ||
            nombre == u"tasaocuota" || nombre == u"importeimp") {
            // Not answered here: the concept attribute of that name.
            const QList<TXMLNode *> cs = hijos(ruta(Comprobante, QStringLiteral("Conceptos")), QStringLiteral("Concepto"));
            return fila >= 0 && fila < cs.size() ? attr(cs[fila], nombre) : QString();
        }
        return ValorConcepto(nombre, fila);
    }
    const QList<TXMLNode *> cs = hijos(ruta(Comprobante, QStringLiteral("Conceptos")), QStringLiteral("Concepto"));
    if (fila < 0 || fila >= cs.size()) return {};
    QString v = attr(cs[fila], nombre);
    TXMLNode *imp = hijo(cs[fila], QStringLiteral("Impuestos"));
    // Tells "no tax lines" apart from "lines with empty attributes": only the former falls back to
    // the concept's own attribute.
    bool alguno = false;
    QString junto;
    for (const char *l : {"Traslados", "Retenciones"})
        for (TXMLNode *t : hijos(hijo(imp, QString::fromLatin1(l)))) {
            alguno = true;
            // The names cross over: Impuesto collects the Importe attribute and Tasa collects the
            // Impuesto code. One transfer with Impuesto 002 and Importe 160.00 gives "002" for
            // Tasa and "160.00" for Impuesto.
            junto += attr(t, nombre == u"Impuesto" ? QStringLiteral("Importe") : QStringLiteral("Impuesto"));
        }
    return alguno ? junto : v;
}

// Eleven columns, with Tasa at index 9 and Impuesto at index 10. RvDatasetConn4GetRow cuts its row
// to this length and writes to those two indexes, so the two must change together.
QList<Column> TPDFEngineV40::RvDatasetConn4GetCols() {
    if (VersionCFDI != u"4.0") return {};
    return cols({{"ClaveProdServ", S, 16}, {"NoIdentificacion", S, 16}, {"Cantidad", S, 16}, {"ClaveUnidad", S, 16},
                 {"Unidad", S, 16}, {"Descripcion", S, 16}, {"ValorUnitario", S, 16}, {"Importe", S, 16},
                 {"Descuento", S, 16}, {"Tasa", S, 16}, {"Impuesto", S, 16}});
}

int TPDFEngineV40::RvDatasetConn4Open() {
    // A freight detail is counted from the database and not from the Concepto nodes, which is why
    // this comes before the Comprobante test. Without dbmAdministrativo the price option counts as
    // off.
    if (EsFletera && DetalleGuia) {
        const bool precioDet = dbmAdministrativo && dbmAdministrativo->TransportesPrecioDet;
        return int(precioDet ? Datos().FacturasDet().size() : Datos().FacDetTrans().size());
    }
    if (!Comprobante) return -1;
    return int(hijos(ruta(Comprobante, QStringLiteral("Conceptos")), QStringLiteral("Concepto")).size());
}

QStringList TPDFEngineV40::RvDatasetConn4GetRow(int fila) {
    if (VersionCFDI != u"4.0" || !Comprobante) return {};
    // The first engine's row, cut to eleven values, with the gathered tax texts.
    QStringList r = RvDatasetConnGetRow(fila).mid(0, 11);
    const bool precioConImpuesto = dbmAdministrativo && dbmAdministrativo->PrecioConImpuesto;
    const bool iepsDesglosado = dbmAdministrativo && dbmAdministrativo->IEPSDesglosado;
    // Needs one of the first two flags and IEPSDesglosado off. With PrecioConImpuesto and
    // IEPSDesglosado both on, for instance, it is false.
    const bool gasolinera = (EsRuzuvazivi || precioConImpuesto) && !iepsDesglosado;
    // The size test keeps the writes to r[9] and r[10] inside the list when the inherited row is
    // shorter. Freight detail rows keep their inherited tax texts unless gasolinera holds, as
    // their row numbers follow database details and not concepts.
    if (r.size() == 11 && !(EsFletera && DetalleGuia && !gasolinera)) {
        r[9] = ValorConcepto4(QStringLiteral("Tasa"), fila);
        r[10] = Importe(ValorConcepto4(gasolinera ? QStringLiteral("Impuesto") : QStringLiteral("Impuesto"), fila));
    }
    return r;
}

// Each name doubles as the attribute that cxnComplPagos4GetRow reads from DoctoRelacionado, so
// renaming a column changes what is fetched.
QList<Column> TPDFEngineV40::cxnComplPagos4GetCols() {
    if (VersionCFDI != u"4.0") return {};
    return cols({{"Folio", S, 16}, {"Serie", S, 16}, {"ImpPagado", S, 16}, {"ImpSaldoAnt", S, 16},
                 {"ImpSaldoInsoluto", S, 16}, {"NumParcialidad", S, 16}, {"MetodoDePagoDR", S, 16},
                 {"MonedaDR", S, 16}, {"IdDocumento", S, 16}});
}

int TPDFEngineV40::cxnComplPagos4Open() {
    if (!Comprobante) return -1;
    // Remains -1 when no complement matches, which is distinct from 0 for a match without related
    // documents.
    int cuenta = -1;
    for (TXMLNode *c : hijos(hijo(Comprobante, QStringLiteral("Complemento"))))
        if (c->NodeName().contains(QStringLiteral("pago10")))
            cuenta = int(hijos(hijo(c, QStringLiteral("Pago")), QStringLiteral("DoctoRelacionado")).size());
    return cuenta;
}

QStringList TPDFEngineV40::cxnComplPagos4GetRow(int fila) {
    QStringList r;
    if (!Comprobante) return r;
    // Walks the columns, so the row is empty whenever the layout is. A row number out of range
    // gives empty texts, and only the three amounts pass through Importe.
    for (const Column &col : cxnComplPagos4GetCols()) {
        QString v;
        for (TXMLNode *c : hijos(hijo(Comprobante, QStringLiteral("Complemento")))) {
            if (!c->NodeName().contains(QStringLiteral("pago10"))) continue;
            const QList<TXMLNode *> docs = hijos(hijo(c, QStringLiteral("Pago")), QStringLiteral("DoctoRelacionado"));
            v = fila >= 0 && fila < docs.size() ? attr(docs[fila], col.name) : QString();
        }
        const bool monto = col.name == u"ImpPagado" || col.name == u"ImpSaldoAnt" || col.name == u"ImpSaldoInsoluto";
        r << (monto ? Importe(v) : v);
    }
    return r;
}

// Given whatever VersionCFDI says, unlike the concept and payment layouts; the other freight
// layouts do the same.
QList<Column> TPDFEngineV40::cxnFacCartaPorte4GetCols() {
    return cols({{"idfactura", I, 8}, {"version", S, 5}, {"entsalmerc", S, 10}, {"idcatpaisorigdest", I, 8},
                 {"idcvetransporte", I, 8}, {"totaldistreckm", C, 8}, {"pesobrutototal", C, 8},
                 {"idcatcpclaveunidadpeso", I, 8}, {"numclaveunidadpeso", I, 8}, {"claveunidad", S, 8},
                 {"nomunidad", S, 150}, {"pesonetototal", C, 8}, {"numtotalmerc", I, 8}, {"cargoportasa", C, 8},
                 {"cvetransporte", S, 2}, {"nomcvetransporte", S, 50}, {"transpinternac", B, 2},
                 {"estranspinter", S, 2}, {"cvepais", S, 3}, {"nompais", S, 50}});
}

QList<Column> TPDFEngineV40::cxnFacCPAutotransporte4GetCols() {
    return cols({{"idfacturacartaporte", I, 8}, {"idfactura", I, 8}, {"idcatcptipopermiso", I, 8},
                 {"cvetipopermiso", S, 6}, {"nomtipopermiso", S, 150}, {"numpermisosct", S, 50},
                 {"idcatcpconfigauto", I, 8}, {"cveconfigauto", S, 8}, {"nomconfigauto", S, 160}, {"placavm", S, 7},
                 {"aniomodelovm", I, 8}, {"nomsegrespcivil", S, 50}, {"polsegrespcivil", S, 30},
                 {"nomsegmedambiente", S, 50}, {"polsegmedambiente", S, 30}, {"nomsegcarga", S, 50},
                 {"polsegcarga", S, 30}, {"primaseguro", C, 8}, {"idcatcpsubtiporem", I, 8}, {"cvesubtiporem", S, 6},
                 {"nomremolque", S, 40}, {"placarem", S, 7}});
}

QList<Column> TPDFEngineV40::cxnFacCPUbi4GetCols() {
    QList<Column> c = cols({{"idfacturacartaporte", I, 8}, {"idfactura", I, 8}, {"tipoubicacion", S, 7},
                            {"numubicacion", I, 8}, {"idubicacion", S, 8}, {"rfcremdest", S, 13}, {"nomremdest", S, 254},
                            {"numregidtribremdest", S, 40}, {"idcatpaisremdest", I, 8}, {"idestacion", I, 8},
                            {"navtrafico", S, 8}, {"fechahorasalidallegada", D, 8}, {"distreckm", C, 8}});
    // The address follows the thirteen columns above, so it starts at index 13.
    c.append(direccion());
    return c;
}

// cvepais and nompais appear twice, at indexes 7 and 8 for the figure and again at 19 and 20
// within the address, so only position tells them apart.
QList<Column> TPDFEngineV40::cxnFacCPFigTrans4GetCols() {
    QList<Column> c = cols({{"idfacturacartaporte", I, 8}, {"idfactura", I, 8}, {"cvefigura", S, 2},
                            {"nomfigura", S, 11}, {"rfcfigura", S, 13}, {"nombrefigura", S, 254},
                            {"numlicencia", S, 40}, {"cvepais", S, 3}, {"nompais", S, 50},
                            {"numregidtribfigura", S, 40}});
    c.append(direccion());
    return c;
}

QList<Column> TPDFEngineV40::cxnFacCPMerc4GetCols() {
    QList<Column> c = cxnFacCPFigTrans4GetCols();
    // Goods share the figures' layout except for this name. Index 2 is cvefigura there, so a
    // column inserted before it would make this line rename the wrong one.
    c[2].name = QStringLiteral("cvebienestransp");
    return c;
}
