/*
 * Rebuilds the CFDI of a saved waybill from the database. leeDatosGuia first copies everything
 * into a plain DatosDoc, merging the detail lines into one concept per charge and adding up the
 * IVA by rate. armaDocumentoGuia then writes that data into a TCFD tree without touching the
 * database, in the 4.0 or 3.3 layout. documentoDeVersion runs the two in that order, attaches the
 * saved carta porte and reports failures in the result's error. The three public functions differ
 * only in how the version is chosen.
 */
#include "freight/CFDIGuia.h"

#include "cfdi/TCFD.h"
#include "cfdi/bindings/cfdv3340.h"
#include "data/Tfunc.h"
#include "documents/FormatosFactura.h"
#include "documents/ReceptorCFDI.h"
#include "platform/db/Query.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <vector>

using namespace cfdv3340;

namespace qv::freight {

// Defined here, where the TCFD header is included, since destroying the TCFD held by cfd needs its
// complete type.
CFDIGuia::CFDIGuia() = default;
CFDIGuia::CFDIGuia(CFDIGuia &&) noexcept = default;
CFDIGuia &CFDIGuia::operator=(CFDIGuia &&) noexcept = default;
CFDIGuia::~CFDIGuia() = default;

namespace {

using namespace qv::documents;

// The charges in the order their concepts stand, by the fixed name of their
// "VENTAS" subaccount.
constexpr std::array<const char *, 9> kCargosGuia = {
    "Flete", "Seguro", "Recolección", "Entrega", "Maniobras", "Autopistas", "Libramientos", "Transbordadores", "Otros"};

// One concept: the lines of one charge added up.
struct ConceptoDoc {
    // nombreFijo is the key that ties lines to a charge; it is used for merging and sorting and is
    // not written to the document.
    QString nombreFijo, claveProdServ, noIdentificacion, claveUnidad, unidad, descripcion;
    Currency importe, descuento, iva, retIVA, porcIVA, porcRetIVA;
};
// The IVA of one rate.
struct TasaDoc {
    // base adds up the lines' subtotals, and porcentaje is a percentage such as 16, not a
    // fraction.
    Currency porcentaje, iva, base;
};
struct RelacionDoc {
    QString tipo, uuid;
};

// Everything the document shows, as saved.
struct DatosDoc {
    QString version, serie;
    qint64 numFactura = 0;
    QDateTime fecha;
    QString formaPago, condiciones, metodoPago, usoCFDI, lugarExpedicion;
    QString rfcEmisor, nombreEmisor, regimenEmisor;
    QString rfcReceptor, nombreReceptor, cpReceptor, regimenReceptor;
    // The amounts as the invoice header stores them, not sums of the concepts.
    Currency importe, descuento, total, iva, retIVA, retISR;
    bool tieneRelacionados = false;
    std::vector<ConceptoDoc> conceptos;
    std::vector<TasaDoc> tasas;
    std::vector<RelacionDoc> relacionados;
};

// Relies on the global func, which must be set before a document is built.
QString limpioGuia(const QString &t) {
    return func->LimpiaTextoCFDI(t.trimmed());
}
// "###,###,##0.000000" of a percentage as a rate (16 gives "0.160000").
QString tasaGuia(Currency porcentaje) {
    // QString::number ignores the user's locale, so the decimal separator is a point on every
    // machine.
    return QString::number(porcentaje.toDouble() / 100.0, 'f', 6);
}

// Reads the waybill; false with `error` when it is not there.
bool leeDatosGuia(db::Connection &c, int idFactura, DatosDoc &d, QString &error) {
    db::Query q(c);
    // All the queries share one Query object, so opening the next closes the last; whatever is
    // needed from a row must be copied out first. Each statement has to contain the :f parameter.
    const auto abre = [&q, idFactura](const QString &sql) {
        q.close();
        q.setSql(sql);
        q.bind(QStringLiteral("f"), idFactura);
        q.open();
    };
    // Both readers look at the current row of whichever query is open, so their answers change
    // after next() or abre.
    const auto t = [&q](const char *campo) { return q.field(QString::fromLatin1(campo)).asString(); };
    const auto m = [&q](const char *campo) { return q.field(QString::fromLatin1(campo)).asCurrency(); };

    abre(QStringLiteral("SELECT * FROM vista_facturas_datos_principales WHERE idfactura = :f"));
    // Nothing has been copied into d yet, so only error is meaningful after this return.
    if (q.eof()) {
        error = QStringLiteral("No se encontró la guía guardada.");
        return false;
    }
    d.version = t("version").trimmed();
    d.serie = t("serie").trimmed();
    d.numFactura = q.field(QStringLiteral("numfactura")).asInt64();
    d.fecha = q.field(QStringLiteral("fechafactura")).asDateTime();
    d.formaPago = t("cveformapago");
    d.condiciones = t("condpago");
    d.metodoPago = t("cvemetodopago");
    d.usoCFDI = t("cveusocfdi").trimmed();
    d.lugarExpedicion = t("lugarexp").trimmed();
    d.rfcEmisor = t("rfcempresa");
    d.nombreEmisor = t("razonsocial");
    d.regimenEmisor = t("cveregimen").trimmed();
    d.rfcReceptor = t("rfccliente");
    d.nombreReceptor = t("nomcliente");
    d.cpReceptor = t("cpclientestr").trimmed();
    d.regimenReceptor = t("cveregimencte").trimmed();
    d.importe = m("importe");
    d.descuento = m("importedescto");
    d.total = m("totalpagar");
    d.iva = m("iva");
    d.retIVA = m("retiva");
    d.retISR = m("retisr");
    d.tieneRelacionados = q.field(QStringLiteral("tienecfdirel")).asBoolean();

    // The lines, gathered by charge: a charge saved in several lines (the
    // freight, one per concept row) is one concept.
    QHash<QString, std::size_t> porCargo;
    // Kept apart so that these lines are left out of the sort and follow the charges in saved
    // order.
    std::vector<ConceptoDoc> otros;
    abre(QStringLiteral("SELECT * FROM vista_facturas_detalles WHERE idfactura = :f ORDER BY idfacturadetalle"));
    for (; !q.eof(); q.next()) {
        const QString fijo = t("nomcuentafijo").trimmed();
        ConceptoDoc *k = nullptr;
        // Only the listed names are merged; two lines of another account stay two concepts even
        // when the account is the same.
        const bool esCargo = std::any_of(kCargosGuia.begin(), kCargosGuia.end(),
                                         [&](const char *n) { return fijo == QString::fromUtf8(n); });
        if (esCargo && porCargo.contains(fijo)) {
            // Found by index because the vector may move its elements as it grows. The indexes
            // hold until the sort, which runs after the last lookup.
            k = &d.conceptos[porCargo.value(fijo)];
        } else {
            // Keys, unit, description and IVA rate come from the first line of a charge; later
            // lines add only amounts and, when they have one, the withholding rate.
            ConceptoDoc nuevo;
            nuevo.nombreFijo = fijo;
            nuevo.claveProdServ = t("claveprodserv").trimmed();
            nuevo.noIdentificacion = QString::number(q.field(QStringLiteral("posicion")).asInt64());
            nuevo.claveUnidad = t("claveunidad").trimmed();
            nuevo.unidad =
                t("nomunidad").trimmed().isEmpty() ? t("unimedproducto").trimmed() : t("nomunidad").trimmed();
            nuevo.descripcion = esCargo ? t("nomcuentacontable") : t("descripcion");
            nuevo.porcIVA = m("porcentajeiva");
            nuevo.porcRetIVA = m("porcentajeretiva");
            if (esCargo) {
                porCargo.insert(fijo, d.conceptos.size());
                d.conceptos.push_back(nuevo);
                // Valid only until the next push_back, which is enough because k is set afresh for
                // each line.
                k = &d.conceptos.back();
            } else {
                otros.push_back(nuevo);
                k = &otros.back();
            }
        }
        // Runs for new and merged concepts alike, so a new one starts at zero: freight lines of
        // 600 and 400 end as one concept of 1000.
        k->importe += m("importe");
        k->descuento += m("importedescto");
        k->iva += m("iva");
        k->retIVA += m("retiva");
        // Lets a charge whose first line has no withholding still take the rate of a later one.
        if (m("porcentajeretiva") > Currency()) k->porcRetIVA = m("porcentajeretiva");
        // The IVA by rate, from the same lines.
        if (m("porcentajeiva") > Currency()) {
            // Two lines at 16 with IVA 160 and 32 on subtotals 1000 and 200 become one entry with
            // IVA 192 and base 1200. Lines at rate zero open no entry.
            auto tasa = std::find_if(d.tasas.begin(), d.tasas.end(),
                                     [&](const TasaDoc &x) { return x.porcentaje == m("porcentajeiva"); });
            if (tasa == d.tasas.end()) tasa = d.tasas.insert(d.tasas.end(), TasaDoc{m("porcentajeiva"), {}, {}});
            tasa->iva += m("iva");
            tasa->base += m("subtotal");
        }
    }
    // Charge order, then any line of another account in its own order.
    std::stable_sort(d.conceptos.begin(), d.conceptos.end(), [](const ConceptoDoc &a, const ConceptoDoc &b) {
        // Gives the place in the charge list, or the list's size for a name not in it, which would
        // sort last.
        const auto pos = [](const QString &n) {
            for (std::size_t i = 0; i < kCargosGuia.size(); ++i)
                if (n == QString::fromUtf8(kCargosGuia[i])) return i;
            return kCargosGuia.size();
        };
        return pos(a.nombreFijo) < pos(b.nombreFijo);
    });
    d.conceptos.insert(d.conceptos.end(), otros.begin(), otros.end());
    // The order matters beyond looks: the highest rate ends up last, and the last one absorbs the
    // difference in armaDocumentoGuia.
    std::sort(d.tasas.begin(), d.tasas.end(),
              [](const TasaDoc &a, const TasaDoc &b) { return a.porcentaje < b.porcentaje; });

    // The freight concept says what travels: the package descriptions.
    QStringList bultos;
    abre(
        QStringLiteral("SELECT descripcion FROM \"facturas detalles transportes\" WHERE idfactura = :f "
                       "ORDER BY idfacturadetalletrans"));
    for (; !q.eof(); q.next())
        if (!t("descripcion").trimmed().isEmpty()) bultos << t("descripcion").trimmed();
    // With no package descriptions, the freight keeps the account name taken from its first line.
    if (!bultos.isEmpty())
        for (ConceptoDoc &k : d.conceptos)
            if (k.nombreFijo == QLatin1String("Flete")) k.descripcion = bultos.join(QLatin1Char('\n'));

    if (d.tieneRelacionados) {
        // The left join keeps a relation whose type is not in the catalogue, with an empty type.
        // Related invoices without a UUID are dropped in the loop below.
        abre(
            QStringLiteral("SELECT f.uuid, COALESCE(t.cvetiporelacion, '') AS cvetiporelacion "
                           "FROM \"facturas cfdi relacionados\" r JOIN facturas f ON f.idfactura = r.idfacturarel "
                           "LEFT JOIN \"cat tiporelacion\" t ON t.idcattiporelacion = r.idcattiporelacion "
                           "WHERE r.idfactura = :f ORDER BY r.idfacturacfdirel"));
        for (; !q.eof(); q.next())
            if (!t("uuid").trimmed().isEmpty())
                d.relacionados.push_back({t("cvetiporelacion").trimmed(), t("uuid").trimmed()});
    }
    q.close();
    return true;
}

// Fills r from d alone. The tree belongs to r.cfd, and every node pointer used here points into
// it, so none may outlive it.
void armaDocumentoGuia(const DatosDoc &d, bool v40, CFDIGuia &r) {
    r.cfd = std::make_unique<TCFD>(v40 ? cfdi40 : cfdi33);
    r.version = v40 ? QStringLiteral("4.0") : QStringLiteral("3.3");
    // Series "A" and number 125 give "A125".
    r.serieFolio = d.serie + QString::number(d.numFactura);
    r.rfcEmisor = limpioGuia(d.rfcEmisor);
    TXMLComprobante *c = r.cfd->Comprobante;

    c->Set_Serie(d.serie);
    c->Set_Folio(QString::number(d.numFactura));
    c->Set_Fecha(d.fecha.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
    c->Set_FormaPago(limpioGuia(d.formaPago));
    c->Set_CondicionesDePago(limpioGuia(d.condiciones));
    c->Set_SubTotal(plano(d.importe));
    if (d.descuento > Currency()) c->Set_Descuento(plano(d.descuento));  // only beside the concepts' own
    c->Set_Moneda(QStringLiteral("MXN"));
    c->Set_Total(plano(d.total));
    c->Set_TipoDeComprobante(QStringLiteral("I"));
    if (v40) c->Set_Exportacion(QStringLiteral("01"));
    c->Set_MetodoPago(limpioGuia(d.metodoPago));
    c->Set_LugarExpedicion(d.lugarExpedicion);

    // 4.0 only: one node per relation type, with its UUIDs in row order.
    if (v40 && d.tieneRelacionados) {
        QHash<QString, TXMLCfdiRelacionados *> porTipo;
        for (const RelacionDoc &rel : d.relacionados) {
            // The lookup inserts a null pointer for a new type, so size() already counts it below:
            // 1 means the first type, which uses the comprobante's own node, while later types add
            // one to the list. Types 01, 04, 01 give two nodes, the first with two UUIDs.
            TXMLCfdiRelacionados *&nodo = porTipo[rel.tipo];
            if (!nodo) {
                nodo = porTipo.size() == 1 ? c->Get_CfdiRelacionados() : c->Get_CfdiRelacionadosList()->Add();
                nodo->Set_TipoRelacion(rel.tipo);
            }
            nodo->Add()->Set_UUID(rel.uuid);
        }
    }

    TXMLEmisor *emisor = c->Get_Emisor();
    emisor->Set_Rfc(r.rfcEmisor);
    emisor->Set_Nombre(limpioGuia(d.nombreEmisor));
    if (v40)
        emisor->Set_RegimenFiscal40(d.regimenEmisor);
    else
        emisor->Set_RegimenFiscal(d.regimenEmisor);

    qv::documents::escribeReceptor(c->Get_Receptor(),
                               {d.rfcReceptor, d.nombreReceptor, d.regimenReceptor, d.cpReceptor, d.usoCFDI}, v40,
                               d.lugarExpedicion);

    // One concept per charge with its own taxes.  The waybill's discount
    // comes off the freight alone, so only the freight concept carries it
    // and its taxes stand on the freight net of it.
    TXMLConceptos *conceptos = c->Get_Conceptos();
    for (const ConceptoDoc &k : d.conceptos) {
        // A charge saved without an amount gets no concept.
        if (k.importe <= Currency()) continue;
        TXMLConcepto *x = conceptos->Add();
        x->Set_ClaveProdServ(k.claveProdServ);
        x->Set_NoIdentificacion(k.noIdentificacion);
        x->Set_Cantidad(QStringLiteral("1"));
        x->Set_ClaveUnidad(k.claveUnidad);
        x->Set_Unidad(k.unidad);
        x->Set_Descripcion(limpioGuia(k.descripcion));
        // The quantity is fixed at 1, so unit value and amount must be the same figure.
        x->Set_ValorUnitario(plano(k.importe));
        x->Set_Importe(plano(k.importe));
        if (k.descuento > Currency()) x->Set_Descuento(plano(k.descuento));
        if (v40) x->Set_ObjetoImp(QStringLiteral("02"));
        // Freight of 1000 with a discount of 100 gives a base of 900. The tax amounts beside it
        // are the saved ones, not worked out again from this base.
        const QString base = plano(k.importe - k.descuento);
        // A concept with neither tax asks for no tax node.
        if (k.iva > Currency() || k.retIVA > Currency()) {
            TXMLImpuestosC *imp = x->Get_Impuestos();
            if (k.iva > Currency()) {
                TXMLTrasladoC *tr = imp->Get_Traslados()->Add();
                tr->Set_Base(base);
                tr->Set_Impuesto(QStringLiteral("002"));
                tr->Set_TipoFactor(QStringLiteral("Tasa"));
                tr->Set_TasaOCuota(tasaGuia(k.porcIVA));
                tr->Set_Importe(plano(k.iva));
            }
            if (k.retIVA > Currency()) {
                TXMLRetencionC *re = imp->Get_Retenciones()->Add();
                re->Set_Base(base);
                re->Set_Impuesto(QStringLiteral("002"));
                re->Set_TipoFactor(QStringLiteral("Tasa"));
                re->Set_TasaOCuota(tasaGuia(k.porcRetIVA));
                re->Set_Importe(plano(k.retIVA));
            }
        }
    }

    // The document's taxes: the IVA by rate adds up to the waybill's IVA
    // (the last rate takes what the others leave).
    TXMLImpuestos *imp = c->Get_Impuestos();
    const Currency retenciones = d.retIVA + d.retISR;
    if (retenciones > Currency()) imp->Set_TotalImpuestosRetenidos(plano(retenciones));
    if (d.retIVA > Currency()) {
        TXMLRetencion *re = imp->Get_Retenciones()->Add();
        re->Set_Impuesto(QStringLiteral("002"));
        re->Set_Importe(plano(d.retIVA));
    }
    if (d.iva > Currency()) imp->Set_TotalImpuestosTrasladados(plano(d.iva));
    // Starts at the header's IVA and drops by each rate's share. With a header IVA of 176.01 and
    // rates adding 16.00 and 160.00, the first is written as 16.00 and the last as 160.01, so the
    // parts match the stated total.
    Currency resto = d.iva;
    for (std::size_t i = 0; i < d.tasas.size(); ++i) {
        const TasaDoc &t = d.tasas[i];
        TXMLTraslado *tr = imp->Get_Traslados()->Add();
        if (v40) tr->Set_Base(t.base.toString(2));
        tr->Set_Impuesto(QStringLiteral("002"));
        tr->Set_TipoFactor(QStringLiteral("Tasa"));
        tr->Set_TasaOCuota(tasaGuia(t.porcentaje));
        tr->Set_Importe(plano(i + 1 == d.tasas.size() ? resto : t.iva));
        resto -= t.iva;
    }
}

// version is 40 or 33 to force a layout, or 0 to follow the one saved with the invoice.
CFDIGuia documentoDeVersion(db::Connection &c, int idFactura, int version) {
    CFDIGuia r;
    DatosDoc d;
    // On failure the result has its error set and no document in cfd.
    if (!leeDatosGuia(c, idFactura, d, r.error)) return r;
    // Without a rate, the document would state an IVA total with no breakdown by rate to support
    // it.
    if (d.iva > Currency() && d.tasas.empty()) {
        r.error = QStringLiteral(" Hay errores en el iva de la factura. ");
        return r;
    }
    // With version 0 only a saved "3.3" gives 3.3; an empty or different value gives 4.0. A
    // requested 33 matches neither test and so gives 3.3.
    const bool v40 = version == 40 || (version == 0 && d.version != QLatin1String("3.3"));
    armaDocumentoGuia(d, v40, r);
    QString rechazo;
    // The refusal comes back through rechazo, apart from the carta porte itself.
    r.cartaPorte = cartaPorteGuardada(c, idFactura, &rechazo);
    // A carta porte whose address the SAT's catalogues refuse leaves no
    // document: the waybill never goes without it.
    if (!rechazo.isEmpty()) {
        // Only the tree is dropped: version, serieFolio and rfcEmisor stay filled, so a caller
        // must look at error or cfd to know whether there is a document.
        r.cfd.reset();
        r.error = rechazo;
    }
    return r;
}

}  // namespace

CFDIGuia documentoGuia(db::Connection &c, int idFactura) {
    return documentoDeVersion(c, idFactura, 0);
}
// Builds 4.0 whatever version the invoice was saved with.
CFDIGuia documentoGuia40(db::Connection &c, int idFactura) {
    return documentoDeVersion(c, idFactura, 40);
}
CFDIGuia documentoGuia33(db::Connection &c, int idFactura) {
    return documentoDeVersion(c, idFactura, 33);
}

}  // namespace qv::freight
