#include "sales/pagos/ComplementoPagosRecibo.h"

#include "cfdi/bindings/ComplementoPagos_Intf.h"
#include "cfdi/bindings/ComplementoPagos_Intf2.h"
#include "cfdi/bindings/ComplementoPagos_Obj.h"
#include "cfdi/bindings/ComplementoPagos_Obj2.h"
#include "data/Tfunc.h"

#include <functional>
#include <map>

// Names of the sales documents' library used here.
using namespace qv::documents;

namespace qv::sales {
namespace {

// "########0.00".
QString dos(Currency v) {
    return v.rounded(2).toString(2);
}
// "###,###,##0.000000": exchange rates and tax rates.
QString seis(double v) {
    const QString t = QString::number(v, 'f', 6);
    const qsizetype punto = t.indexOf(QLatin1Char('.'));
    QString entero = t.left(punto);
    const int inicio = entero.startsWith(QLatin1Char('-')) ? 1 : 0;
    for (qsizetype i = entero.size() - 3; i > inicio; i -= 3) entero.insert(i, QLatin1Char(','));
    return entero + t.mid(punto);
}
QString seis(Rate v) {
    return seis(v.toDouble());
}
// The shortest plain decimal text of an amount ("80", "53.3328", "0").
QString general(Currency v) {
    QString t = v.toString(4);
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0'))) t.chop(1);
        if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    }
    return t == QLatin1String("-0") ? QStringLiteral("0") : t;
}
QString fechaHora(const QDateTime &d) {
    return d.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}
// A percentage stored as an amount (16 → 0.16).
Rate fraccion(Currency porcentaje) {
    return Rate::fromRaw(porcentaje.raw() * (Rate::Scale / Currency::Scale) / 100);
}
// amount × rate, rounded to cents.
Currency por(Currency v, Rate r) {
    return (v * r).rounded(2);
}
// An IVA group of exempt lines: rate 0 without being zero-rated.
bool exento(const GrupoImpuesto &g) {
    return g.porcentaje.isZero() && !g.tasaCero;
}
// The equivalence of a document's currency to the payment's as stated: 1
// when they are one currency.
QString equivalenciaDR(const QString &monedaP, const DocumentoPagado &d) {
    return monedaP == d.monedaDR ? QStringLiteral("1") : d.tipoCambioDR.toString(10);
}
// A receiver abroad (the generic foreign RFC) states no taxes per document.
bool receptorExtranjero(const std::vector<PagoRecibo> &pagos) {
    bool extranjero = false;
    for (const PagoRecibo &p : pagos)
        for (const DocumentoPagado &d : p.documentos)
            if (d.pagado > Currency()) extranjero = d.rfcReceptor.trimmed() == QLatin1String("XEXX010101000");
    return extranjero;
}

// The bank attributes of a payment (both versions' "Pago" have them).
template <class P>
void cuentas(P *p, const PagoRecibo &pago) {
    if (!pago.bancarizado) return;
    p->Set_RfcEmisorCtaOrd(pago.rfcCtaOrdenante.trimmed());
    p->Set_NomBancoOrdExt(QString());
    p->Set_CtaOrdenante(pago.ctaOrdenante.trimmed());
    p->Set_RfcEmisorCtaBen(pago.rfcCtaBeneficiario.trimmed());
    QString cuenta = pago.ctaBeneficiario;
    const QString clabe = pago.clabeBeneficiario.trimmed();
    if (pago.formaPago.trimmed() == QLatin1String("03") && cuenta.trimmed().size() != 10 && clabe.size() == 18)
        cuenta = clabe;
    p->Set_CtaBeneficiario(cuenta);
}

// Messages when an invoice carries a tax whose groups are missing.
const char *const kErrRetIVA = " Hay errores en la retención de iva de la factura. ";
const char *const kErrRetISR = " Hay errores en retención de isr de la factura. ";
const char *const kErrIVA = " Hay errores en el iva de la factura. ";
const char *const kErrIEPS = " Hay errores en el ieps de la factura. ";

// A payment's transferred IEPS by rate: base and amount, in the payment's
// terms.
using SumasIEPS = std::map<qint64, std::pair<Currency, Currency>>;

// Sums of the payment's taxes, in the payment's terms.
struct SumasPago {
    Currency retIVA, retISR, base16, iva16, base8, iva8, base0, iva0, baseExenta;
    SumasIEPS ieps;
};

// One IEPS transfer of a paid document (its rate kept as a fraction, 0.08),
// added to the payment's sums by rate once taken to the payment's terms.
void trasladoIEPS(ComplementoPagos_Intf2::TXMLImpuestosDR *imp, const GrupoImpuesto &g, Currency base, Currency importe,
                  const std::function<Currency(Currency)> &alPago, SumasIEPS &sumas) {
    const Rate tasa = Rate::fromCurrency(g.porcentaje);
    ComplementoPagos_Intf2::TXMLTrasladoDR *t = imp->Get_TrasladosDR()->Add();
    t->Set_BaseDR(dos(base));
    t->Set_ImpuestoDR(QStringLiteral("003"));
    t->Set_TipoFactorDR(QStringLiteral("Tasa"));
    t->Set_TasaOCuotaDR(seis(tasa));
    t->Set_ImporteDR(dos(importe));
    auto &[b, i] = sumas[g.porcentaje.raw()];
    b += alPago(base);
    i += alPago(importe.rounded(2));
}

// The payment's IEPS transfers, one per rate. A transferred IEPS has no
// field in the totals (those of IEPS are of the withheld one).
void trasladosIEPSP(ComplementoPagos_Intf2::TXMLImpuestosP *ip, const SumasIEPS &sumas) {
    for (const auto &[tasa, v] : sumas) {
        if (v.second <= Currency()) continue;
        ComplementoPagos_Intf2::TXMLTrasladoP *x = ip->Get_TrasladosP()->Add();
        x->Set_BaseP(dos(v.first));
        x->Set_ImpuestoP(QStringLiteral("003"));
        x->Set_TipoFactorP(QStringLiteral("Tasa"));
        x->Set_TasaOCuotaP(seis(Rate::fromCurrency(Currency::fromRaw(tasa))));
        x->Set_ImporteP(dos(v.second));
    }
}

// A payments 2.0 payment and its bank attributes.
ComplementoPagos_Intf2::TXMLPago *pago20(ComplementoPagos_Intf2::TXMLPagos *raiz, const PagoRecibo &pago,
                                         const QString &monedaP, const QString &tipoCambioP) {
    ComplementoPagos_Intf2::TXMLPago *p = raiz->Get_Pago()->Add();
    p->Set_FechaPago(fechaHora(pago.fecha));
    p->Set_FormaDePagoP(func->LimpiaTextoCFDI(pago.formaPago.trimmed()));
    p->Set_MonedaP(monedaP);
    p->Set_TipoCambioP(tipoCambioP);
    p->Set_Monto(dos(pago.monto));
    p->Set_NumOperacion(pago.numOperacion.trimmed());
    cuentas(p, pago);
    return p;
}

// A document a payments 2.0 payment pays: its identity and balances. A
// receiver abroad states no taxes for it.
ComplementoPagos_Intf2::TXMLDoctoRelacionado *doctoRelacionado20(ComplementoPagos_Intf2::TXMLPago *p,
                                                                 const DocumentoPagado &dr, const QString &monedaP,
                                                                 bool extranjero) {
    ComplementoPagos_Intf2::TXMLDoctoRelacionado *d = p->Get_DoctoRelacionado()->Add();
    d->Set_IdDocumento(dr.idDocumento);
    d->Set_Serie(dr.serie);
    d->Set_Folio(dr.folio);
    d->Set_MonedaDR(dr.monedaDR);
    d->Set_EquivalenciaDR(equivalenciaDR(monedaP, dr));
    d->Set_NumParcialidad(dr.numParcialidad);
    d->Set_ImpSaldoAnt(dos(dr.saldoAnterior));
    d->Set_ImpPagado(dos(dr.pagado));
    d->Set_ImpSaldoInsoluto(dos(dr.saldoInsoluto));
    d->Set_ObjetoImpDR(extranjero ? QStringLiteral("01") : QStringLiteral("02"));
    return d;
}

// One withholding of a paid document ("001" ISR, "002" IVA).
void retencionDR(ComplementoPagos_Intf2::TXMLImpuestosDR *imp, const char *impuesto, const GrupoImpuesto &g,
                 Currency base, Currency importe) {
    ComplementoPagos_Intf2::TXMLRetencionDR *rt = imp->Get_RetencionesDR()->Add();
    rt->Set_BaseDR(dos(base));
    rt->Set_ImpuestoDR(QString::fromLatin1(impuesto));
    rt->Set_TipoFactorDR(QStringLiteral("Tasa"));
    rt->Set_TasaOCuotaDR(seis(fraccion(g.porcentaje)));
    rt->Set_ImporteDR(general(importe));
}

// An IVA transfer's base and amount, in the payment's terms, added to the
// payment's sums by its rate.
void sumaIVA(SumasPago &s, const GrupoImpuesto &g, Currency base, Currency importe) {
    if (g.porcentaje == Currency(16)) {
        s.base16 += base;
        s.iva16 += importe;
    } else if (g.porcentaje == Currency(8)) {
        s.base8 += base;
        s.iva8 += importe;
    } else if (g.porcentaje.isZero()) {
        if (g.tasaCero) {
            s.base0 += base;
            s.iva0 += importe;
        } else {
            s.baseExenta += base;
        }
    }
}

// One IVA transfer of a paid document. Exempt is the invoice's exempt group
// (rate 0, not zero-rated); an amount that rounds to nothing keeps its rate.
void trasladoIVADR(ComplementoPagos_Intf2::TXMLImpuestosDR *imp, const GrupoImpuesto &g, Currency base,
                   Currency importe) {
    ComplementoPagos_Intf2::TXMLTrasladoDR *t = imp->Get_TrasladosDR()->Add();
    t->Set_BaseDR(dos(base));
    t->Set_ImpuestoDR(QStringLiteral("002"));
    if (!exento(g)) {
        t->Set_TipoFactorDR(QStringLiteral("Tasa"));
        t->Set_TasaOCuotaDR(seis(fraccion(g.porcentaje)));
        t->Set_ImporteDR(general(importe));
    } else {
        t->Set_TipoFactorDR(QStringLiteral("Exento"));
    }
}

// A payment's taxes: its withholdings, its IEPS by rate, then its IVA by
// rate. S has the fields of ImpuestosPago.
template <class S>
void impuestosP(ComplementoPagos_Intf2::TXMLImpuestosP *ip, const S &v, const SumasIEPS &ieps) {
    const auto retencionP = [ip](const char *impuesto, Currency x) {
        ComplementoPagos_Intf2::TXMLRetencionP *rp = ip->Get_RetencionesP()->Add();
        rp->Set_ImpuestoP(QString::fromLatin1(impuesto));
        rp->Set_ImporteP(dos(x));
    };
    const auto trasladoP = [ip](Currency base, const QString &tasa, const Currency *importe) {
        ComplementoPagos_Intf2::TXMLTrasladoP *tp = ip->Get_TrasladosP()->Add();
        tp->Set_BaseP(dos(base));
        tp->Set_ImpuestoP(QStringLiteral("002"));
        if (importe) {
            tp->Set_TipoFactorP(QStringLiteral("Tasa"));
            tp->Set_TasaOCuotaP(tasa);
            tp->Set_ImporteP(dos(*importe));
        } else {
            tp->Set_TipoFactorP(QStringLiteral("Exento"));
        }
    };
    if (v.retISR > Currency()) retencionP("001", v.retISR);
    if (v.retIVA > Currency()) retencionP("002", v.retIVA);
    trasladosIEPSP(ip, ieps);
    if (v.iva8 > Currency()) trasladoP(v.base8, QStringLiteral("0.080000"), &v.iva8);
    if (v.iva16 > Currency()) trasladoP(v.base16, QStringLiteral("0.160000"), &v.iva16);
    if (v.base0 > Currency()) trasladoP(v.base0, QStringLiteral("0.000000"), &v.iva0);
    if (v.baseExenta > Currency()) trasladoP(v.baseExenta, QString(), nullptr);
}

// The receipt's totals, in pesos. S has the fields of ImpuestosPago.
template <class S>
void totalesPagos(ComplementoPagos_Intf2::TXMLTotales *totales, const S &s, Currency montoTotal) {
    const auto total = [](Currency v, auto setter) {
        if (v.rounded(2) > Currency()) setter(dos(v));
    };
    total(s.retIVA, [totales](const QString &t) { totales->Set_TotalRetencionesIVA(t); });
    total(s.retISR, [totales](const QString &t) { totales->Set_TotalRetencionesISR(t); });
    total(s.base16, [totales](const QString &t) { totales->Set_TotalTrasladosBaseIVA16(t); });
    total(s.iva16, [totales](const QString &t) { totales->Set_TotalTrasladosImpuestoIVA16(t); });
    total(s.base8, [totales](const QString &t) { totales->Set_TotalTrasladosBaseIVA8(t); });
    total(s.iva8, [totales](const QString &t) { totales->Set_TotalTrasladosImpuestoIVA8(t); });
    if (s.base0 > Currency()) {
        totales->Set_TotalTrasladosBaseIVA0(dos(s.base0));
        totales->Set_TotalTrasladosImpuestoIVA0(dos(s.iva0));
    }
    total(s.baseExenta, [totales](const QString &t) { totales->Set_TotalTrasladosBaseIVAExento(t); });
    totales->Set_MontoTotalPagos(dos(montoTotal));
}

}  // namespace

void monedaPago(const QString &tipoMoneda, const QString &cveMoneda, Rate tc, bool v20, QString &monedaP,
                QString &tipoCambioP) {
    const QString tipo = tipoMoneda.trimmed().toUpper();
    if (tipo == QLatin1String("PESOS")) {
        monedaP = QStringLiteral("MXN");
        tipoCambioP = v20 ? QStringLiteral("1") : QString();
    } else if (tipo == QStringLiteral("DÓLARES") || tipo == QLatin1String("DOLARES")) {
        monedaP = QStringLiteral("USD");
        tipoCambioP = v20 && tc.raw() <= 0 ? QStringLiteral("1") : seis(tc);
    } else {
        // Any other currency goes by its SAT key and the rate typed: without
        // them the receipt could never be valid.
        monedaP = cveMoneda.trimmed();
        tipoCambioP = monedaP.isEmpty() ? QString() : (tc.raw() > 0 ? seis(tc) : QStringLiteral("1"));
    }
}

// ------------------------------------------------------------ payments 1.0

void complementoPagos10(const std::vector<PagoRecibo> &pagos) {
    using namespace ComplementoPagos_Intf;
    auto &holder = ComplementoPagos_Obj::ComplementoPagos();
    holder.Nuevo();
    for (const PagoRecibo &pago : pagos) {
        TXMLPago *p = holder.Complemento->Add();
        QString monedaP, tipoCambioP;
        monedaPago(pago.tipoMoneda, pago.claveMoneda, pago.tipoCambio, false, monedaP, tipoCambioP);
        p->Set_FechaPago(fechaHora(pago.fecha));
        p->Set_FormaDePagoP(func->LimpiaTextoCFDI(pago.formaPago));
        p->Set_MonedaP(monedaP);
        p->Set_TipoCambioP(tipoCambioP);
        p->Set_Monto(dos(pago.monto));
        p->Set_NumOperacion(pago.numOperacion);
        cuentas(p, pago);
        for (const DocumentoPagado &dr : pago.documentos) {
            if (dr.pagado <= Currency()) continue;
            TXMLDoctoRelacionado *d = p->Get_DoctoRelacionado()->Add();
            d->Set_IdDocumento(dr.idDocumento);
            d->Set_Serie(dr.serie);
            d->Set_Folio(dr.folio);
            d->Set_MonedaDR(dr.monedaDR);
            // Payments 1.0 take the document's rate to six decimals at most.
            d->Set_TipoCambioDR(monedaP == dr.monedaDR || dr.tipoCambioDR.raw() == 0 ? QString()
                                                                                     : dr.tipoCambioDR.toString(6));
            d->Set_MetodoDePagoDR(dr.metodoPagoDR);
            d->Set_NumParcialidad(dr.numParcialidad);
            d->Set_ImpSaldoAnt(dos(dr.saldoAnterior));
            d->Set_ImpPagado(dos(dr.pagado));
            d->Set_ImpSaldoInsoluto(dos(dr.saldoInsoluto));
        }
    }
}

// ------------------------------------------------------------ payments 2.0

ResultadoPagos complementoPagos20(const PagoRecibo &pago, const OpcionesPagos20 &opciones) {
    using namespace ComplementoPagos_Intf2;
    ResultadoPagos resultado;
    auto &holder = ComplementoPagos_Obj2::ComplementoPagos2();
    holder.Nuevo();
    TXMLPagos *raiz = holder.Complemento;
    TXMLTotales *totales = raiz->Get_Totales();  // the first child of the root
    const bool dosDecimales = opciones.dosDecimales;
    // The day's rate: a payment in pesos of invoices in dollars converts
    // their bases by it.
    const Rate tc = pago.tipoCambioDia.raw() > 0 ? pago.tipoCambioDia : pago.tipoCambio;
    QString monedaP, tipoCambioP;
    monedaPago(pago.tipoMoneda, pago.claveMoneda, tc, true, monedaP, tipoCambioP);
    const bool pagoExtranjero = monedaP.trimmed().toUpper() != QLatin1String("MXN");
    const auto error = [&resultado](const char *m) { resultado.error = QString::fromUtf8(m); };
    const bool extranjero = receptorExtranjero({pago});

    TXMLPago *p = pago20(raiz, pago, monedaP, tipoCambioP);

    SumasPago s;
    Currency calculado;
    for (const DocumentoPagado &dr : pago.documentos) {
        const Currency pagado = dr.pagado;
        if (pagado <= Currency()) continue;
        const int idFac = dr.idFactura;
        const Currency total = dr.total;
        // value × paid ÷ total, exactly, rounded once.
        const auto parte = [&](Currency v) { return total.isZero() ? Currency() : v.share(pagado, total); };
        const Currency ivaP = parte(dr.iva).rounded(2), retIVAP = parte(dr.retIVA).rounded(2),
                       retISRP = parte(dr.retISR).rounded(2);

        TXMLDoctoRelacionado *d = doctoRelacionado20(p, dr, monedaP, extranjero);
        const QString monedaDR = dr.monedaDR;
        const Rate e = monedaP == monedaDR ? Rate(1) : dr.tipoCambioDR;
        const bool docExtranjero = monedaDR.toUpper() != QLatin1String("MXN");
        // The document's amount in the payment's currency.
        Currency enPago = pagado;
        if (monedaDR != QLatin1String("MXN") && monedaP != QLatin1String("MXN"))
            enPago = pagado * tc;
        else if (monedaDR != QLatin1String("MXN") && e.raw() > 0)
            enPago = pagado / e;
        calculado += dosDecimales ? enPago.rounded(2) : enPago;
        if (extranjero) continue;

        TXMLImpuestosDR *imp = d->Get_ImpuestosDR();
        // A foreign document paid in pesos: its bases go to pesos and back by
        // the document's equivalence.
        const bool convierte = docExtranjero && !pagoExtranjero;
        // The document's amounts to the payment's currency, for its sums.
        const bool aPago = monedaP.trimmed().toUpper() != monedaDR.toUpper() && e.raw() > 0;
        const auto alPago = [&](Currency v) { return aPago ? v / e : v; };

        const auto retencion = [&](const std::vector<GrupoImpuesto> &gs, Currency proporcional, const char *impuesto,
                                   const char *mensaje, Currency &suma) {
            if (proporcional > Currency() && gs.empty()) error(mensaje);
            for (const GrupoImpuesto &x : gs) {
                Currency base = parte(x.base).rounded(2);
                if (convierte) base = ((base * tc) * e).rounded(2);
                const Currency importe = (base * fraccion(x.porcentaje)).rounded(2);
                retencionDR(imp, impuesto, x, base, importe);
                suma += alPago(importe);
            }
        };
        if (idFac >= 1) {
            retencion(dr.retencionesIVA, retIVAP, "002", kErrRetIVA, s.retIVA);
            retencion(dr.retencionesISR, retISRP, "001", kErrRetISR, s.retISR);
            const std::vector<GrupoImpuesto> &ivas = dr.trasladosIVA;
            if (ivaP > Currency() && ivas.empty()) error(kErrIVA);
            for (const GrupoImpuesto &x : ivas) {
                Currency base = parte(x.base).rounded(2);
                if (convierte) base = (por(base, tc) * e).rounded(2);
                const Currency importe = base * fraccion(x.porcentaje);
                trasladoIVADR(imp, x, base, importe);
                sumaIVA(s, x, alPago(base), alPago(importe));
            }
        }
        if (dr.ieps > Currency()) {
            const std::vector<GrupoImpuesto> &ieps = dr.trasladosIEPS;
            if (ieps.empty()) error(kErrIEPS);
            for (const GrupoImpuesto &x : ieps) {
                Currency base = parte(x.base).rounded(2);
                if (convierte) base = (por(base, tc) * e).rounded(2);
                Currency importe = base * Rate::fromCurrency(x.porcentaje);
                if (dosDecimales) importe = importe.rounded(2);
                trasladoIEPS(imp, x, base, importe, alPago, s.ieps);
            }
        }
    }

    // The payment's taxes: the sum of its documents'.
    impuestosP(p->Get_ImpuestosP(), s, s.ieps);

    // The payments total: what the documents add up to in the payment's terms.
    resultado.montoTotalCalculado = opciones.redondear ? calculado.rounded(2) : calculado.truncated(2);

    // The totals are in pesos: the payment's amount by its exchange rate.
    Currency montoTotal = pagoExtranjero ? por(pago.monto, tc) : pago.monto;
    if (pagoExtranjero)
        for (Currency *v :
             {&s.retIVA, &s.retISR, &s.base16, &s.iva16, &s.base8, &s.iva8, &s.base0, &s.iva0, &s.baseExenta})
            *v = por(v->rounded(2), tc);
    totalesPagos(totales, s, montoTotal);
    return resultado;
}

ResultadoPagos complementoPagos20Varios(const std::vector<PagoRecibo> &pagos) {
    using namespace ComplementoPagos_Intf2;
    ResultadoPagos resultado;
    auto &holder = ComplementoPagos_Obj2::ComplementoPagos2();
    holder.Nuevo();
    TXMLPagos *raiz = holder.Complemento;
    TXMLTotales *totales = raiz->Get_Totales();
    const auto error = [&resultado](const char *m) { resultado.error = QString::fromUtf8(m); };
    const bool extranjero = receptorExtranjero(pagos);

    // The totals: the payments' amounts in pesos and their taxes (the
    // transferred IEPS goes by rate in each payment's transfers only).
    Currency montoTotal;
    ImpuestosPago sumas;
    for (const PagoRecibo &pago : pagos) {
        QString monedaP = pago.claveMoneda.trimmed(), tipoCambioP;
        if (monedaP.toUpper() == QLatin1String("MXN")) {
            monedaP = QStringLiteral("MXN");
            tipoCambioP = QStringLiteral("1");
        } else {
            tipoCambioP = pago.tipoCambio.raw() > 0 ? seis(pago.tipoCambio) : QStringLiteral("1");
        }
        TXMLPago *p = pago20(raiz, pago, monedaP, tipoCambioP);
        // The day's rate: a payment in pesos of documents in another currency
        // converts their bases by it, as a receipt of one payment does.
        const Rate tcDia = pago.tipoCambioDia.raw() > 0 ? pago.tipoCambioDia : pago.tipoCambio;
        const bool pagoExtranjero = monedaP.toUpper() != QLatin1String("MXN");

        SumasIEPS ieps;
        // The taxes of the rows written, in the payment's terms; they are the
        // payment's own when a document is in another currency (the capture
        // added those up in the documents' currencies).
        SumasPago filasPago;
        bool otraMoneda = false;
        for (const DocumentoPagado &dr : pago.documentos) {
            const Currency pagado = dr.pagado;
            if (pagado <= Currency()) continue;
            const Currency totalDoc = dr.total;
            const auto parte = [&](Currency v) {
                return totalDoc.isZero() ? Currency() : v.share(pagado, totalDoc).rounded(2);
            };
            TXMLDoctoRelacionado *x = doctoRelacionado20(p, dr, monedaP, extranjero);
            if (extranjero) continue;
            TXMLImpuestosDR *imp = x->Get_ImpuestosDR();
            // The document's amounts to the payment's currency by its
            // equivalence, for the payment's sums.
            const Rate e = dr.tipoCambioDR;
            const bool aPago = monedaP.toUpper() != dr.monedaDR.toUpper() && e.raw() > 0;
            const auto alPago = [aPago, e](Currency v) { return aPago ? v / e : v; };
            if (aPago) otraMoneda = true;
            // A document in another currency paid in pesos: its bases go to
            // pesos by the day's rate and back by its equivalence (a
            // withholding's without rounding the pesos, a transfer's rounding
            // them to cents), as a receipt of one payment converts them.
            const bool convierte = aPago && dr.monedaDR.toUpper() != QLatin1String("MXN") && !pagoExtranjero;
            const auto baseRetenida = [&](Currency base) { return convierte ? ((base * tcDia) * e).rounded(2) : base; };
            const auto baseTrasladada = [&](Currency base) {
                return convierte ? (por(base, tcDia) * e).rounded(2) : base;
            };
            if (dr.idFactura >= 1 && aPago) {
                // Each row's amount is its base by its rate, as a receipt of
                // one payment states it.
                const auto retencion = [&](const std::vector<GrupoImpuesto> &gs, Currency proporcional,
                                           const char *impuesto, const char *mensaje, Currency &suma) {
                    if (proporcional > Currency() && gs.empty()) error(mensaje);
                    for (const GrupoImpuesto &gr : gs) {
                        const Currency base = baseRetenida(parte(gr.base));
                        const Currency importe = (base * fraccion(gr.porcentaje)).rounded(2);
                        retencionDR(imp, impuesto, gr, base, importe);
                        suma += alPago(importe);
                    }
                };
                retencion(dr.retencionesIVA, parte(dr.retIVA), "002", kErrRetIVA, filasPago.retIVA);
                retencion(dr.retencionesISR, parte(dr.retISR), "001", kErrRetISR, filasPago.retISR);
                if (parte(dr.iva) > Currency() && dr.trasladosIVA.empty()) error(kErrIVA);
                for (const GrupoImpuesto &gr : dr.trasladosIVA) {
                    const Currency base = baseTrasladada(parte(gr.base));
                    const Currency importe = base * fraccion(gr.porcentaje);
                    trasladoIVADR(imp, gr, base, importe);
                    sumaIVA(filasPago, gr, alPago(base), alPago(importe));
                }
            } else if (dr.idFactura >= 1) {
                // Each tax's rows add up to the document's proportional
                // amount: the last row takes what the others left.
                const auto filas = [&](const std::vector<GrupoImpuesto> &gs, Currency proporcional, const char *mensaje,
                                       const std::function<void(const GrupoImpuesto &, Currency, Currency)> &escribe) {
                    if (proporcional > Currency() && gs.empty()) error(mensaje);
                    Currency resto = proporcional;
                    for (std::size_t i = 0; i < gs.size(); ++i) {
                        const Currency base = parte(gs[i].base), importe = parte(gs[i].importe);
                        const Currency valor = i + 1 == gs.size() && !gs[i].importe.isZero() ? resto : importe;
                        escribe(gs[i], base, valor);
                        resto -= importe;
                    }
                };
                const auto retencion = [imp](const char *impuesto, Currency &suma) {
                    return [imp, impuesto, &suma](const GrupoImpuesto &gr, Currency base, Currency importe) {
                        retencionDR(imp, impuesto, gr, base, importe);
                        suma += importe;
                    };
                };
                filas(dr.retencionesIVA, parte(dr.retIVA), kErrRetIVA, retencion("002", filasPago.retIVA));
                filas(dr.retencionesISR, parte(dr.retISR), kErrRetISR, retencion("001", filasPago.retISR));
                filas(dr.trasladosIVA, parte(dr.iva), kErrIVA,
                      [imp, &filasPago](const GrupoImpuesto &gr, Currency base, Currency importe) {
                          trasladoIVADR(imp, gr, base, importe);
                          sumaIVA(filasPago, gr, base, importe);
                      });
            }
            if (dr.ieps > Currency()) {
                if (dr.trasladosIEPS.empty()) error(kErrIEPS);
                for (const GrupoImpuesto &gr : dr.trasladosIEPS) {
                    if (!aPago) {
                        trasladoIEPS(imp, gr, parte(gr.base), parte(gr.importe), alPago, ieps);
                        continue;
                    }
                    const Currency base = baseTrasladada(parte(gr.base));
                    trasladoIEPS(imp, gr, base, base * Rate::fromCurrency(gr.porcentaje), alPago, ieps);
                }
            }
        }

        // The payment's own taxes: as the capture added them up, or, with a
        // document in another currency, its rows' in the payment's currency.
        ImpuestosPago delPago = pago.impuestos;
        if (otraMoneda)
            delPago = {filasPago.retIVA, filasPago.retISR, Currency(),      filasPago.base16, filasPago.iva16,
                       filasPago.base8,  filasPago.iva8,   filasPago.base0, filasPago.iva0,   filasPago.baseExenta};
        impuestosP(p->Get_ImpuestosP(), delPago, ieps);

        const QString moneda = pago.claveMoneda.trimmed().toUpper();
        const Rate tc = pago.tipoCambio;
        const bool enOtra = !moneda.isEmpty() && moneda != QLatin1String("MXN") && tc.raw() > 0;
        montoTotal += enOtra ? por(pago.monto, tc) : pago.monto;
        for (Currency ImpuestosPago::*c : {&ImpuestosPago::retIVA, &ImpuestosPago::retISR, &ImpuestosPago::base16,
                                           &ImpuestosPago::iva16, &ImpuestosPago::base8, &ImpuestosPago::iva8,
                                           &ImpuestosPago::base0, &ImpuestosPago::iva0, &ImpuestosPago::baseExenta}) {
            // Rows in the payment's currency go to the totals as stated, to cents.
            const Currency v = otraMoneda ? (delPago.*c).rounded(2) : delPago.*c;
            sumas.*c += enOtra ? por(v, tc) : v;
        }
    }
    totalesPagos(totales, sumas, montoTotal);
    return resultado;
}

}  // namespace qv::sales
