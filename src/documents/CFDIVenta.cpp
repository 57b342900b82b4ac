/*
 * Turns a sales document into the object tree of a CFDI 4.0 or 3.3. The entry function first
 * checks that the document's tax totals have rates behind them, then creates the TCFD and passes
 * its comprobante to three writers: header, concepts and document taxes. The writers read the same
 * model and add nodes to the same comprobante, and the v40 flag decides which nodes and attributes
 * each one writes. Amounts are taken from the model as already worked; what happens here is
 * rounding, formatting and sharing out the last cents of the IVA among its rates.
 */
#include "documents/CFDIVenta.h"

#include "documents/ReceptorCFDI.h"

#include "cfdi/TCFD.h"
#include "cfdi/bindings/cfdv3340.h"
#include "data/Tfunc.h"

#include <QHash>
#include <algorithm>

using namespace cfdv3340;

namespace qv::documents {

// The special members are defined here because the header only declares TCFD, and unique_ptr needs
// the complete type to destroy it.
CFDIVenta::CFDIVenta() = default;
CFDIVenta::CFDIVenta(CFDIVenta &&) noexcept = default;
CFDIVenta &CFDIVenta::operator=(CFDIVenta &&) noexcept = default;
CFDIVenta::~CFDIVenta() = default;

namespace {

// "########0.00".
QString dosDecimalesVenta(Currency v) {
    return v.toString(2);
}
// "###,###,##0.000000": rates and exchange rates.
QString tasaVenta(double v) {
    // Commas go into the integer part from the right: 1234.5 becomes "1234.500000" and then
    // "1,234.500000", while 0.16 gives "0.160000". The sign is set aside first, or -123456 would
    // come out as "-,123,456".
    const QString t = QString::number(v, 'f', 6);
    const qsizetype punto = t.indexOf(QLatin1Char('.'));
    QString entero = t.left(punto);
    const bool negativo = entero.startsWith(QLatin1Char('-'));
    if (negativo) entero.remove(0, 1);
    for (qsizetype i = entero.size() - 3; i > 0; i -= 3) entero.insert(i, QLatin1Char(','));
    return (negativo ? QStringLiteral("-") : QString()) + entero + t.mid(punto);
}
QString limpioVenta(const QString &t) {
    return func->LimpiaTextoCFDI(t.trimmed());
}

// A note (an egreso) and a payment receipt state their concepts' amounts as
// the shortest decimal, and a note in 3.3 both totals of its taxes whenever
// it carries any; an invoice its concepts' amounts with two decimals.
// Either is what the SAT accepts, and a document keeps the form it was first
// stamped in.
bool esNota(const DocumentoVenta &d) {
    return d.tipoDeComprobante == QLatin1String("E");
}
bool esPago(const DocumentoVenta &d) {
    return d.tipoDeComprobante == QLatin1String("P");
}

void encabezado(const DocumentoVenta &d, bool v40, TXMLComprobante *c) {
    const QString moneda = d.moneda();
    c->Set_Serie(d.serie);
    c->Set_Folio(QString::number(d.folio));
    c->Set_Fecha(d.fecha.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
    c->Set_FormaPago(limpioVenta(d.formaPago));
    c->Set_CondicionesDePago(limpioVenta(d.condicionesDePago));
    c->Set_SubTotal(textoDecimal(d.totales.SubTotalComprobante));
    // A payment receipt states no discount, neither the document nor its concept.
    if (!esPago(d)) c->Set_Descuento(textoDecimal(d.totales.DescuentoComprobante));
    c->Set_Moneda(moneda);
    // The exchange rate is written for USD only; a document in another currency carries none.
    if (moneda == QLatin1String("USD")) c->Set_TipoCambio(tasaVenta(d.tipoCambio.toDouble()));
    c->Set_Total(textoDecimal(d.totales.TotalComprobante));
    c->Set_TipoDeComprobante(d.tipoDeComprobante);
    if (v40) c->Set_Exportacion(d.exportacion);
    c->Set_MetodoPago(limpioVenta(d.metodoPago));
    c->Set_LugarExpedicion(d.lugarExpedicion.trimmed());

    // The global invoice node exists only in 4.0, so a 3.3 document leaves the data out even when
    // the model has it.
    if (v40 && d.global) {
        TXMLInformacionGlobal *ig = c->Get_InformacionGlobal();
        ig->Set_Periodicidad(d.global->periodicidad);
        ig->Set_Meses(d.global->meses);
        ig->Set_Ano(d.global->anio);
        ig->Set_Anio(QString::number(d.global->anio));
    }

    // 3.3 has one relation type for the document; 4.0 one node per relation
    // type, each with the UUIDs related with that type, in the order of the
    // rows.
    if (d.tieneRelacionados) {
        // Maps each relation type to its node. In 3.3 the key is the same empty text for every
        // row, so the rows share one node.
        QHash<QString, TXMLCfdiRelacionados *> porTipo;
        for (const RelacionDocumento &r : d.relacionados) {
            // Rows without a UUID are skipped before the map is touched; otherwise they would
            // create a node with nothing in it.
            if (r.uuid.trimmed().isEmpty()) continue;
            // In 4.0 a row without a type of its own takes the document's type; in 3.3 the
            // document's type is used for every row.
            const QString tipo = v40 && !r.tipo.isEmpty() ? r.tipo : d.tipoRelacion;
            // The subscript has already inserted the entry when the size is tested below, so a
            // size of 1 means the first type, which uses the comprobante's own node; later types
            // add one to the list. Rows typed 01, 04, 01 give two nodes, the first holding the
            // first and third UUID.
            TXMLCfdiRelacionados *&rel = porTipo[v40 ? tipo : QString()];
            if (!rel) {
                rel = porTipo.size() == 1 ? c->Get_CfdiRelacionados() : c->Get_CfdiRelacionadosList()->Add();
                rel->Set_TipoRelacion(tipo);
            }
            rel->Add()->Set_UUID(r.uuid.trimmed());
        }
    }

    TXMLEmisor *emisor = c->Get_Emisor();
    emisor->Set_Rfc(func->LimpiaTextoCFDI(d.emisor.rfc).trimmed());
    emisor->Set_Nombre(limpioVenta(d.emisor.nombre));
    if (v40)
        emisor->Set_RegimenFiscal40(d.emisor.regimen.trimmed());
    else
        emisor->Set_RegimenFiscal(d.emisor.regimen.trimmed());

    escribeReceptor(c->Get_Receptor(),
                    {d.receptor.rfc, d.receptor.nombre, d.receptor.regimen, d.receptor.codigoPostal, d.usoCFDI}, v40,
                    d.lugarExpedicion);
}

// The concepts with their taxes.
void conceptos(const DocumentoVenta &d, bool v40, TXMLComprobante *c) {
    // Selects the short decimal form for the concept's Importe; an invoice gets two decimals
    // there. The discount and the tax amounts below do not depend on it.
    const bool importesCortos = esNota(d) || esPago(d);
    TXMLConceptos *conceptos = c->Get_Conceptos();
    for (const LineaDocumento &l : d.lineas) {
        TXMLConcepto *k = conceptos->Add();
        k->Set_ClaveProdServ(l.claveProdServ);
        k->Set_NoIdentificacion(l.noIdentificacion);
        k->Set_Cantidad(textoDecimal(l.cantidad.rounded(4)));
        k->Set_ClaveUnidad(l.claveUnidad);
        k->Set_Unidad(l.unidad);
        k->Set_Descripcion(l.descripcion);
        k->Set_ValorUnitario(l.valorUnitario);
        k->Set_Importe(importesCortos ? textoDecimal(l.importe) : dosDecimalesVenta(l.importe));
        if (!esPago(d)) k->Set_Descuento(textoDecimal(l.descuento));
        if (v40) k->Set_ObjetoImp(l.objetoImp);

        // The IEPS and the ISR withheld are on the subtotal; the IVA, charged
        // and withheld, on the subtotal with the IEPS charged (LIVA arts. 12, 18).
        const Currency base = l.base.rounded(4), baseIVA = l.baseIVA().rounded(4), iva = l.iva.rounded(4),
                       ieps = l.ieps.rounded(4), retIVA = l.retIVA.rounded(4), retISR = l.retISR.rounded(4);
        const bool objeto02 = v40 && l.objetoImp == QLatin1String("02");
        // A zero IVA is still written as a transfer when the line is zero rated, or in 4.0 when
        // its ObjetoImp is 02. Without this such a line would show no tax at all.
        const bool trasladoIVA = iva > Currency() || (iva == Currency() && l.tasaCero) || objeto02;
        if (trasladoIVA || retIVA > Currency() || retISR > Currency() || ieps > Currency()) {
            TXMLImpuestosC *imp = k->Get_Impuestos();
            // Takes the rate as a fraction, not a percentage; the callers convert it.
            const auto traslado = [&](const char *impuesto, Currency b, double t, Currency importe,
                                      bool exento = false) {
                TXMLTrasladoC *tr = imp->Get_Traslados()->Add();
                tr->Set_Base(textoDecimal(b));
                tr->Set_Impuesto(QString::fromLatin1(impuesto));
                tr->Set_TipoFactor(exento ? QStringLiteral("Exento") : QStringLiteral("Tasa"));
                // An exempt transfer states its base, tax and factor type but neither a rate nor
                // an amount.
                if (exento) return;
                tr->Set_TasaOCuota(tasaVenta(t));
                tr->Set_Importe(textoDecimal(importe));
            };
            const auto retencion = [&](const char *impuesto, Currency b, double t, Currency importe) {
                TXMLRetencionC *re = imp->Get_Retenciones()->Add();
                re->Set_Base(textoDecimal(b));
                re->Set_Impuesto(QString::fromLatin1(impuesto));
                re->Set_TipoFactor(QStringLiteral("Tasa"));
                re->Set_TasaOCuota(tasaVenta(t));
                re->Set_Importe(textoDecimal(importe));
            };
            // The zero rate wins when a line carries both flags, and a line with an IVA amount is
            // not treated as exempt.
            const bool exenta = l.exenta && !l.tasaCero && iva == Currency();
            if (trasladoIVA) traslado("002", baseIVA, l.porcIVA.toDouble() / 100.0, iva, exenta);
            // The IEPS rate is already a fraction in the model, unlike the IVA and the
            // withholdings, which are percentages: an IEPS of 0.08 goes out as "0.080000", and an
            // IVA of 16 is divided by 100 to give "0.160000".
            if (ieps > Currency()) traslado("003", base, l.porcIEPS.toDouble(), ieps);
            if (retIVA > Currency()) retencion("002", baseIVA, l.porcRetIVA.toDouble() / 100.0, retIVA);
            if (retISR > Currency()) retencion("001", base, l.porcRetISR.toDouble() / 100.0, retISR);
        }
        // The property tax account belongs to the document, so every concept repeats it.
        if (!d.cuentaPredial.isEmpty()) k->Get_CuentaPredial()->Set_Numero(d.cuentaPredial);
    }
}

// The document's taxes: the withholdings and the transfers by rate.
void impuestos(const DocumentoVenta &d, bool v40, TXMLComprobante *c) {
    const TotalesComprobante &t = d.totales;
    bool hayTasaCero = false, hayObjetoNo01 = false;
    for (const LineaDocumento &l : d.lineas) {
        if (l.tasaCero) hayTasaCero = true;
        if (l.objetoImp != QLatin1String("01")) hayObjetoNo01 = true;
    }
    // Leaves before asking for the taxes node when there is nothing to state. A 4.0 document
    // without taxes or zero-rated lines stops here only if all its lines are 01; in 3.3 ObjetoImp
    // does not count.
    if (!(t.TotalImpuestosRetenidos > Currency() || t.TotalImpuestosTrasladados > Currency() || hayTasaCero ||
          (v40 && hayObjetoNo01)))
        return;
    TXMLImpuestos *imp = c->Get_Impuestos();
    // Makes a 3.3 note state both totals even when one of them is zero.
    const bool totalesSiempre = !v40 && esNota(d);
    if (t.TotalImpuestosRetenidos > Currency() || totalesSiempre)
        imp->Set_TotalImpuestosRetenidos(textoDecimal(t.TotalImpuestosRetenidos));
    if (t.RetIVAComprobante > Currency()) {
        TXMLRetencion *re = imp->Get_Retenciones()->Add();
        re->Set_Impuesto(QStringLiteral("002"));
        re->Set_Importe(textoDecimal(t.RetIVAComprobante));
    }
    if (t.RetISRComprobante > Currency()) {
        TXMLRetencion *re = imp->Get_Retenciones()->Add();
        re->Set_Impuesto(QStringLiteral("001"));
        re->Set_Importe(textoDecimal(t.RetISRComprobante));
    }
    // A document whose only transfers are exempt carries no total of
    // transferred taxes (there is no amount to add up).
    const bool soloExentos =
        t.IEPSComprobante == Currency() && !d.tasasIVA.empty() &&
        std::all_of(d.tasasIVA.begin(), d.tasasIVA.end(), [](const TasaDocumento &x) { return x.exenta; });
    // Zero-rated documents still state a total of 0. soloExentos also requires that there be
    // rates, because all_of is true for an empty list and would drop the total of a document with
    // none.
    if (totalesSiempre ||
        (!soloExentos && (t.TotalImpuestosTrasladados > Currency() || (v40 && hayObjetoNo01) || (!v40 && hayTasaCero))))
        imp->Set_TotalImpuestosTrasladados(textoDecimal(t.TotalImpuestosTrasladados));
    // The amounts of the rates add up to the document's IVA: the last rate
    // of a saved document takes what the others leave.  The lines keep the
    // document's currency, so their sums are already in it.  Exempt rows
    // have no amount: CFDI 4.0 lists them with their base, 3.3 leaves them out.
    std::size_t conImporte = 0;
    // conImporte ends as one more than the index of the last rate that is not exempt, or 0 if
    // there is none. With a 16 % rate followed by an exempt one it is 1, so the 16 % rate takes
    // the remainder even though it is not last in the list.
    for (std::size_t i = 0; i < d.tasasIVA.size(); ++i)
        if (!d.tasasIVA[i].exenta) conImporte = i + 1;
    const bool guardado = d.idDocumento > 0;
    Currency escrito;
    for (std::size_t i = 0; i < d.tasasIVA.size(); ++i) {
        const TasaDocumento &x = d.tasasIVA[i];
        if (x.exenta) {
            if (!v40) continue;
            TXMLTraslado *tr = imp->Get_Traslados()->Add();
            tr->Set_Base(dosDecimalesVenta(x.base));
            tr->Set_Impuesto(QStringLiteral("002"));
            tr->Set_TipoFactor(QStringLiteral("Exento"));
            continue;
        }
        const bool ultima = i + 1 == conImporte;
        // Outside pesos each rate is rounded to two decimals and the last takes the rest: with an
        // IVA of 100.00 and a first rate of 60.004, the first states 60.00 and the last 40.00. A
        // saved document in pesos keeps its amounts and adjusts only the last; an unsaved one in
        // pesos is written as worked.
        Currency importe;
        if (!d.enPesos() && d.tipoCambio > Currency())
            importe = ultima ? t.IVAComprobante - escrito : x.importe.rounded(2);
        else if (guardado)
            importe = ultima ? t.IVAComprobante - escrito : x.importe;
        else
            importe = x.importe;
        // Must add the amount as written, not as held in the model, or the remainder for the last
        // rate would not close the sum.
        escrito += importe;
        TXMLTraslado *tr = imp->Get_Traslados()->Add();
        if (v40) tr->Set_Base(dosDecimalesVenta(x.base));
        tr->Set_Impuesto(QStringLiteral("002"));
        tr->Set_TipoFactor(QStringLiteral("Tasa"));
        tr->Set_TasaOCuota(tasaVenta(x.porcentaje.toDouble() / 100.0));
        tr->Set_Importe(textoDecimal(importe));
    }
    if (t.IEPSComprobante > Currency())
        for (const TasaDocumento &x : d.tasasIEPS) {
            TXMLTraslado *tr = imp->Get_Traslados()->Add();
            if (v40) tr->Set_Base(dosDecimalesVenta(x.base));
            tr->Set_Impuesto(QStringLiteral("003"));
            tr->Set_TipoFactor(QStringLiteral("Tasa"));
            // A fraction already, as in the concepts, so it is not divided by 100.
            tr->Set_TasaOCuota(tasaVenta(x.porcentaje.toDouble()));
            tr->Set_Importe(textoDecimal(x.importe));
        }
}

}  // namespace

CFDIVenta cfdiVenta(const DocumentoVenta &d, bool v40) {
    CFDIVenta r;
    r.version = v40 ? QStringLiteral("4.0") : QStringLiteral("3.3");
    r.serieFolio = d.serie + QString::number(d.folio);
    // A total without rates could not be broken down by rate. Returning before the TCFD is created
    // leaves cfd empty, so the result tests false, while version and serieFolio are already filled
    // for the caller.
    if (d.totales.IVAComprobante > Currency() && d.tasasIVA.empty()) {
        r.error = QStringLiteral(" Hay errores en el iva de la factura. ");
        return r;
    }
    if (d.totales.IEPSComprobante > Currency() && d.tasasIEPS.empty()) {
        r.error = QStringLiteral(" Hay errores en el ieps de la factura. ");
        return r;
    }
    r.cfd = std::make_unique<TCFD>(v40 ? cfdi40 : cfdi33);
    // Borrowed from the TCFD that r.cfd owns; the writers fill it in place and must not delete it.
    TXMLComprobante *c = r.cfd->Comprobante;
    encabezado(d, v40, c);
    conceptos(d, v40, c);
    impuestos(d, v40, c);
    return r;
}

CFDIVenta cfdiVenta(const DocumentoVenta &d) {
    // Only the text 3.3, spaces aside, selects that version; an empty or different one gives 4.0.
    return cfdiVenta(d, d.version.trimmed() != QLatin1String("3.3"));
}

}  // namespace qv::documents
