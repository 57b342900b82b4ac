// The SAT's validation rules of the complements a CFDI 4.0 carries:
// payments 2.0 (CRP20xxx), carta porte 3.1 (CPxxx), foreign trade 2.0 (CCExxx).
#include "cfdi/ReglasCFDIDetalle.h"

#include <QDateTime>
#include <QMap>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace reglascfdi {

// ------------------------------------------------------------ payments 2.0

void Revision::pagos(const pugi::xml_node &c, const pugi::xml_node &p) {
    // Works in three stages: the comprobante around the complement, then each Pago against its
    // related documents, then the Totales node against the sums gathered along the way. Failures
    // are appended to faltas and the run goes on, so one document can report many keys at once.
    const QString tipo = at(c, "TipoDeComprobante");
    exige(tipo == u"P", "CRP20101", "TipoDeComprobante", tipo);
    // The one failure that ends the run: the rules below describe a comprobante of type P, and on
    // another type they would bury CRP20101 under failures that follow from it.
    if (tipo != u"P") return;
    exige(at(c, "Exportacion") == u"01", "CRP20102", "Exportacion", at(c, "Exportacion"));
    // The fixed values of this block are compared as text, not as numbers, so a SubTotal of "0.00"
    // breaks the rule just as "5" does.
    exige(at(c, "SubTotal") == u"0", "CRP20103", "SubTotal", at(c, "SubTotal"));
    exige(at(c, "Moneda") == u"XXX", "CRP20104", "Moneda", at(c, "Moneda"));
    exige(!hay(c, "FormaPago"), "CRP20105", "FormaPago");
    exige(!hay(c, "MetodoPago"), "CRP20106", "MetodoPago");
    exige(!hay(c, "CondicionesDePago"), "CRP20107", "CondicionesDePago");
    exige(!hay(c, "Descuento"), "CRP20108", "Descuento");
    exige(!hay(c, "TipoCambio"), "CRP20109", "TipoCambio");
    exige(at(c, "Total") == u"0", "CRP20110", "Total", at(c, "Total"));
    const std::vector<pugi::xml_node> conceptos = bajo(c, "Conceptos/Concepto");
    // With no concept the loop below has nothing to check and CRP20111 stands for it; with two,
    // each is still checked, so its own failures are told as well.
    exige(conceptos.size() == 1, "CRP20111", "Conceptos", QString::number(conceptos.size()));
    for (const pugi::xml_node &k : conceptos) {
        exige(at(k, "ClaveProdServ") == u"84111506", "CRP20113", "Concepto/ClaveProdServ", at(k, "ClaveProdServ"));
        exige(!hay(k, "NoIdentificacion"), "CRP20114", "Concepto/NoIdentificacion");
        exige(at(k, "Cantidad") == u"1", "CRP20115", "Concepto/Cantidad", at(k, "Cantidad"));
        exige(at(k, "ClaveUnidad") == u"ACT", "CRP20116", "Concepto/ClaveUnidad", at(k, "ClaveUnidad"));
        exige(!hay(k, "Unidad"), "CRP20117", "Concepto/Unidad");
        exige(at(k, "Descripcion") == u"Pago", "CRP20118", "Concepto/Descripcion", at(k, "Descripcion"));
        exige(at(k, "ValorUnitario") == u"0", "CRP20119", "Concepto/ValorUnitario", at(k, "ValorUnitario"));
        exige(at(k, "Importe") == u"0", "CRP20120", "Concepto/Importe", at(k, "Importe"));
        exige(!hay(k, "Descuento"), "CRP20121", "Concepto/Descuento");
        exige(at(k, "ObjetoImp") == u"01", "CRP20122", "Concepto/ObjetoImp", at(k, "ObjetoImp"));
        exige(!hijo(k, "Impuestos"), "CRP20123", "Concepto/Impuestos");
        // Collects whether the concept has a child element the rule does not admit. Text and
        // comment nodes are passed over, and Impuestos is left out because CRP20123 has just
        // reported it; counting it here would tell the same element twice.
        bool otros = false;
        for (pugi::xml_node h = k.first_child(); h; h = h.next_sibling())
            otros =
                otros || (h.type() == pugi::node_element && local(h) != "ACuentaTerceros" && local(h) != "Impuestos");
        exige(!otros, "CRP20112", "Concepto");
    }
    // The rules above read the comprobante alone and so apply even when the caller hands over a
    // null complement. From here on the complement itself is read.
    if (!p) return;

    // The totals: each payment's amounts in pesos, by its own rate.
    struct Total {
        const char *atributo, *clave;
        long double suma = 0;
        // Tells "no payment has this tax" from "the sum is zero". A transfer at rate 0 adds 0 to
        // its tax total, yet that total must then be stated, while a total no payment feeds must
        // be absent.
        bool hay = false;
    };
    // The order is a contract with the calls to suma, which use bare indices: 0 to 2 are the
    // retentions, 3 to 8 the base and tax pairs at 16, 8 and 0 per cent, 9 the exempt base. A row
    // inserted in the middle would send amounts to the wrong attribute and key.
    Total totales[] = {{"TotalRetencionesIVA", "CRP20201"},         {"TotalRetencionesISR", "CRP20202"},
                       {"TotalRetencionesIEPS", "CRP20203"},        {"TotalTrasladosBaseIVA16", "CRP20204"},
                       {"TotalTrasladosImpuestoIVA16", "CRP20205"}, {"TotalTrasladosBaseIVA8", "CRP20206"},
                       {"TotalTrasladosImpuestoIVA8", "CRP20207"},  {"TotalTrasladosBaseIVA0", "CRP20208"},
                       {"TotalTrasladosImpuestoIVA0", "CRP20209"},  {"TotalTrasladosBaseIVAExento", "CRP20210"}};
    // Adds to a total and marks it as present in one step, so that no amount can be added without
    // making its attribute compulsory.
    const auto suma = [&](int i, long double v) {
        totales[i].suma += v;
        totales[i].hay = true;
    };
    long double montoTotal = 0;
    const pugi::xml_node totalesNodo = hijo(p, "Totales");
    int n = 0;
    for (const pugi::xml_node &pago : hijos(p, "Pago")) {
        const QString donde = QStringLiteral("Pago %1/").arg(++n);
        const QString monedaP = at(pago, "MonedaP"), forma = at(pago, "FormaDePagoP");
        // The decimals of the payment's currency bound Monto and also set the precision of the
        // interval computed further down. A currency the catalogue lacks is taken with 2.
        const int dp = cat.decimalesMoneda.value(monedaP, 2);
        // A missing rate counts as 1, which is right for pesos. For another currency CRP20214
        // reports the absence, and the peso totals are then computed at 1, so they may fail too.
        const long double cambioP = hay(pago, "TipoCambioP") ? num(pago, "TipoCambioP") : 1;
        montoTotal += num(pago, "Monto") * cambioP;
        exige(forma != u"99", "CRP20212", donde + QLatin1String("FormaDePagoP"));
        exige(monedaP != u"XXX", "CRP20213", donde + QLatin1String("MonedaP"));
        if (monedaP != u"MXN") exige(hay(pago, "TipoCambioP"), "CRP20214", donde + QLatin1String("TipoCambioP"));
        // In pesos the rate may be left out, but when stated it must be the text "1"; "1.00" is
        // refused.
        if (monedaP == u"MXN" && hay(pago, "TipoCambioP"))
            exige(at(pago, "TipoCambioP") == u"1", "CRP20215", donde + QLatin1String("TipoCambioP"),
                  at(pago, "TipoCambioP"));
        exige(num(pago, "Monto") > 0, "CRP20218", donde + QLatin1String("Monto"), at(pago, "Monto"));
        exige(decimalesDe(at(pago, "Monto")) <= dp, "CRP20219", donde + QLatin1String("Monto"), at(pago, "Monto"));
        // A form of payment the catalogue lacks yields a default FormaPago with its flags false,
        // so account data stated beside it is reported as not admitted.
        const FormaPago fp = cat.formasPago.value(forma);
        if (hay(pago, "RfcEmisorCtaOrd"))
            exige(fp.rfcOrdenante, "CRP20221", donde + QLatin1String("RfcEmisorCtaOrd"), forma);
        if (hay(pago, "CtaOrdenante")) {
            exige(fp.cuentaOrdenante, "CRP20224", donde + QLatin1String("CtaOrdenante"), forma);
            // The group keeps a pattern with alternatives inside both anchors: without it, in
            // "[0-9]{10}|[0-9]{16}" the start would bind only the first alternative and the end
            // only the second. The match is asked only when the form admits the account, since
            // CRP20224 already covers the other case, and a blank or invalid pattern asks nothing.
            const QRegularExpression re(QStringLiteral("^(?:%1)$").arg(fp.patronOrdenante));
            if (fp.cuentaOrdenante && !fp.patronOrdenante.isEmpty() && re.isValid())
                exige(re.match(at(pago, "CtaOrdenante")).hasMatch(), "CRP20225", donde + QLatin1String("CtaOrdenante"));
        }
        if (hay(pago, "RfcEmisorCtaBen"))
            exige(fp.rfcBeneficiario, "CRP20227", donde + QLatin1String("RfcEmisorCtaBen"), forma);
        if (hay(pago, "CtaBeneficiario")) {
            exige(fp.cuentaBeneficiario, "CRP20228", donde + QLatin1String("CtaBeneficiario"), forma);
            const QRegularExpression re(QStringLiteral("^(?:%1)$").arg(fp.patronBeneficiario));
            if (fp.cuentaBeneficiario && !fp.patronBeneficiario.isEmpty() && re.isValid())
                exige(re.match(at(pago, "CtaBeneficiario")).hasMatch(), "CRP20226",
                      donde + QLatin1String("CtaBeneficiario"));
        }
        if (hay(pago, "TipoCadPago")) exige(fp.tipoCadena, "CRP20229", donde + QLatin1String("TipoCadPago"), forma);
        // CertPago, CadPago and SelloPago must be present exactly when TipoCadPago is. The key
        // depends on the side that breaks: TipoCadPago without CertPago gives CRP20230, CertPago
        // without TipoCadPago gives CRP20231, and the other two follow the same scheme.
        const bool cadena = hay(pago, "TipoCadPago");
        exige(hay(pago, "CertPago") == cadena, cadena ? "CRP20230" : "CRP20231", donde + QLatin1String("CertPago"));
        exige(hay(pago, "CadPago") == cadena, cadena ? "CRP20232" : "CRP20233", donde + QLatin1String("CadPago"));
        exige(hay(pago, "SelloPago") == cadena, cadena ? "CRP20234" : "CRP20235", donde + QLatin1String("SelloPago"));

        // The related documents; what they add up to in the payment's currency.
        long double pagadoMismaMoneda = 0, inferior = 0, superior = 0;
        // One document in another currency is enough to move the whole payment from the plain
        // comparison of CRP20217 to the interval of CRP20276.
        bool otraMoneda = false;
        struct SumaP {
            // Both amounts are held already converted to the payment's currency, without rounding,
            // so that documents in different currencies can be added up.
            long double base = 0, importe = 0;
        };
        // Transfers are keyed by tax, factor and rate, retentions by tax alone, matching the
        // detail in which TrasladoP and RetencionP state them. QMap keeps its keys sorted, so the
        // missing transfers told at the end come in a stable order.
        QMap<QString, SumaP> trasladosDR, retencionesDR;
        int d = 0;
        for (const pugi::xml_node &dr : hijos(pago, "DoctoRelacionado")) {
            const QString aqui = donde + QStringLiteral("DoctoRelacionado %1/").arg(++d);
            const QString monedaDR = at(dr, "MonedaDR");
            // The balances are stated in the document's own currency, so their decimals are judged
            // by it and not by the payment's.
            const int ddr = cat.decimalesMoneda.value(monedaDR, 2);
            exige(monedaDR != u"XXX", "CRP20236", aqui + QLatin1String("MonedaDR"));
            // Between two currencies the equivalence must be stated; within the same one it may be
            // left out, but if present it must be the text "1".
            if (monedaDR != monedaP)
                exige(hay(dr, "EquivalenciaDR"), "CRP20237", aqui + QLatin1String("EquivalenciaDR"));
            if (monedaDR == monedaP && hay(dr, "EquivalenciaDR"))
                exige(at(dr, "EquivalenciaDR") == u"1", "CRP20238", aqui + QLatin1String("EquivalenciaDR"),
                      at(dr, "EquivalenciaDR"));
            exige(num(dr, "ImpSaldoAnt") > 0, "CRP20239", aqui + QLatin1String("ImpSaldoAnt"), at(dr, "ImpSaldoAnt"));
            exige(decimalesDe(at(dr, "ImpSaldoAnt")) <= ddr, "CRP20240", aqui + QLatin1String("ImpSaldoAnt"),
                  at(dr, "ImpSaldoAnt"));
            exige(num(dr, "ImpPagado") > 0, "CRP20241", aqui + QLatin1String("ImpPagado"), at(dr, "ImpPagado"));
            exige(decimalesDe(at(dr, "ImpPagado")) <= ddr, "CRP20242", aqui + QLatin1String("ImpPagado"),
                  at(dr, "ImpPagado"));
            exige(decimalesDe(at(dr, "ImpSaldoInsoluto")) <= ddr, "CRP20243", aqui + QLatin1String("ImpSaldoInsoluto"),
                  at(dr, "ImpSaldoInsoluto"));
            // The balance left must match the subtraction to within Epsilon, with no cent of
            // tolerance: 1000.00 less 400.00 must state 600.00, and 599.99 fails. A payment above
            // the previous balance fails even when the subtraction is right, because 100 less 150
            // leaves −50.
            const long double insoluto = num(dr, "ImpSaldoAnt") - num(dr, "ImpPagado");
            exige(
                num(dr, "ImpSaldoInsoluto") >= 0 && iguales(num(dr, "ImpSaldoInsoluto"), insoluto), "CRP20244",
                aqui + QLatin1String("ImpSaldoInsoluto"),
                QStringLiteral("%1 − %2 = %3; dice %4")
                    .arg(at(dr, "ImpSaldoAnt"), at(dr, "ImpPagado"), texto(insoluto, ddr), at(dr, "ImpSaldoInsoluto")));
            const QString objeto = at(dr, "ObjetoImpDR");
            exige(cat.objetosImp.contains(objeto), "CRP20245", aqui + QLatin1String("ObjetoImpDR"), objeto);
            const pugi::xml_node imp = hijo(dr, "ImpuestosDR");
            // Key 02 requires the tax node, and 01, 03, 04 and 05 forbid it. For another key
            // neither is asked here, so a key added to the catalogue passes until it is placed in
            // one of these two lists.
            if (objeto == u"02") exige(bool(imp), "CRP20246", aqui + QLatin1String("ImpuestosDR"));
            if (objeto == u"01" || objeto == u"03" || objeto == u"04" || objeto == u"05")
                exige(!imp, "CRP20247", aqui + QLatin1String("ImpuestosDR"),
                      QStringLiteral("ObjetoImpDR %1").arg(objeto));
            if (imp)
                exige(hijo(imp, "TrasladosDR") || hijo(imp, "RetencionesDR"), "CRP20248",
                      aqui + QLatin1String("ImpuestosDR"));
            // EquivalenciaDR "1" is taken with ten decimals.
            const long double equivalencia = hay(dr, "EquivalenciaDR") ? num(dr, "EquivalenciaDR") : 1;
            // Sets how exact the equivalence is taken to be in the interval below, where half a
            // unit of its last decimal is the margin: "20.1234" has four decimals and a margin of
            // 0.00005. It plays no part in the conversion of the taxes.
            const int de =
                hay(dr, "EquivalenciaDR") && !iguales(equivalencia, 1) ? decimalesDe(at(dr, "EquivalenciaDR")) : 10;
            for (const pugi::xml_node &t : bajo(imp, "RetencionesDR/RetencionDR")) {
                exige(num(t, "BaseDR") > 0, "CRP20249", aqui + QLatin1String("RetencionDR/BaseDR"));
                // An exempt retention is a failure in itself, so its rate is not looked up, but
                // its amount still joins the sum below and the comparison with RetencionP covers
                // what the documents state.
                if (at(t, "TipoFactorDR") == u"Exento")
                    falla("CRP20252", aqui + QLatin1String("RetencionDR/TipoFactorDR"));
                else
                    exige(tasaEnCatalogo(at(t, "ImpuestoDR"), at(t, "TipoFactorDR"), at(t, "TasaOCuotaDR"), false),
                          "CRP20253", aqui + QLatin1String("RetencionDR/TasaOCuotaDR"), at(t, "TasaOCuotaDR"));
                // Dividing by the equivalence turns the document's currency into the payment's:
                // 1160 pesos in a payment in dollars with EquivalenciaDR 20 are 58 dollars.
                retencionesDR[at(t, "ImpuestoDR")].importe += num(t, "ImporteDR") / equivalencia;
            }
            for (const pugi::xml_node &t : bajo(imp, "TrasladosDR/TrasladoDR")) {
                exige(num(t, "BaseDR") > 0, "CRP20255", aqui + QLatin1String("TrasladoDR/BaseDR"));
                const QString factor = at(t, "TipoFactorDR");
                // An exempt transfer states neither rate nor amount, and any other states both.
                // That is why the rate is looked up in the catalogue only in the second branch.
                if (factor == u"Exento") {
                    exige(!hay(t, "TasaOCuotaDR") && !hay(t, "ImporteDR"), "CRP20258",
                          aqui + QLatin1String("TrasladoDR/TipoFactorDR"));
                } else {
                    exige(hay(t, "TasaOCuotaDR") && hay(t, "ImporteDR"), "CRP20259",
                          aqui + QLatin1String("TrasladoDR/TipoFactorDR"));
                    exige(tasaEnCatalogo(at(t, "ImpuestoDR"), factor, at(t, "TasaOCuotaDR"), true), "CRP20260",
                          aqui + QLatin1String("TrasladoDR/TasaOCuotaDR"), at(t, "TasaOCuotaDR"));
                }
                // Must be built exactly as the key of TrasladoP further down, or the two sides
                // would not meet. The rate passes through a number with six decimals, so "0.16"
                // and "0.160000" both give "002|Tasa|0.160000"; an exempt transfer with no rate
                // ends in an empty part.
                const QString llave = at(t, "ImpuestoDR") + u'|' + factor + u'|' +
                                      (hay(t, "TasaOCuotaDR") ? texto(num(t, "TasaOCuotaDR"), 6) : QString());
                trasladosDR[llave].base += num(t, "BaseDR") / equivalencia;
                trasladosDR[llave].importe += num(t, "ImporteDR") / equivalencia;
            }
            if (monedaDR == monedaP) {
                // A document in the payment's own currency needs no conversion and adds the same
                // amount to both limits, so in a mixed payment it shifts the interval without
                // widening it.
                pagadoMismaMoneda += num(dr, "ImpPagado");
                inferior += num(dr, "ImpPagado");
                superior += num(dr, "ImpPagado");
            } else {
                otraMoneda = true;
                // The margins are half a unit of the last decimal written, since the true figures
                // may have been rounded to it. With ImpPagado 1160.55 and EquivalenciaDR 20.1234
                // they are 0.005 and 0.00005: 1160.545 / 20.12345 is cut to 57.67 and 1160.555 /
                // 20.12335 is raised to 57.68, so the payment may say either.
                const long double pagado = num(dr, "ImpPagado"),
                                  mp = std::pow(10.0L, -decimalesDe(at(dr, "ImpPagado"))) / 2,
                                  me = std::pow(10.0L, -de) / 2;
                // The lower limit takes the smaller amount over the larger equivalence, and the
                // upper one the reverse. Each document is cut or raised before it is added, so the
                // interval widens with the number of documents.
                inferior += trunca((pagado - mp) / (equivalencia + me), dp);
                superior += haciaArriba((pagado + mp) / (equivalencia - me), dp);
            }
        }
        // In one currency Monto may exceed what the documents pay but may not fall short of it.
        // With a converted document both ends are enforced, so a surplus above the upper limit
        // fails too.
        if (!otraMoneda)
            exige(pagadoMismaMoneda <= num(pago, "Monto") + Epsilon, "CRP20217", donde + QLatin1String("Monto"),
                  QStringLiteral("%1; los documentos pagan %2").arg(at(pago, "Monto"), texto(pagadoMismaMoneda, dp)));
        else
            exige(num(pago, "Monto") >= inferior - Epsilon && num(pago, "Monto") <= superior + Epsilon, "CRP20276",
                  donde + QLatin1String("Monto"),
                  QStringLiteral("%1; de %2 a %3").arg(at(pago, "Monto"), texto(inferior, dp), texto(superior, dp)));

        // The payment's taxes: what its documents carry, in its currency.
        const pugi::xml_node impP = hijo(pago, "ImpuestosP");
        // A cent for every document of the payment is the rounding the sums may carry.
        const long double holgura = 0.01L * std::max(1, d);
        // Serves twice: first for the taxes of the retentions, then, once cleared, for the keys of
        // the transfers. The second content must survive until the check for missing transfers at
        // the end of the payment.
        QSet<QString> vistos;
        for (const pugi::xml_node &r : bajo(impP, "RetencionesP/RetencionP")) {
            const QString impuesto = at(r, "ImpuestoP");
            exige(!vistos.contains(impuesto), "CRP20263", donde + QLatin1String("RetencionP/ImpuestoP"), impuesto);
            vistos.insert(impuesto);
            // A tax that no related document retains has a sum of zero here, so a RetencionP with
            // nothing behind it fails unless its amount lies within the rounding allowance.
            exige(std::fabs(num(r, "ImporteP") - retencionesDR.value(impuesto).importe) <= holgura, "CRP20265",
                  donde + QLatin1String("RetencionP/ImporteP"),
                  QStringLiteral("%1; los documentos suman %2")
                      .arg(at(r, "ImporteP"), texto(retencionesDR.value(impuesto).importe, 6)));
            // Maps the tax to its row in totales, whose first three entries are IVA, ISR and IEPS
            // in that order. Another tax gets −1 and feeds no total.
            const int i = impuesto == u"002" ? 0 : impuesto == u"001" ? 1 : impuesto == u"003" ? 2 : -1;
            if (i >= 0) suma(i, num(r, "ImporteP") * cambioP);
        }
        vistos.clear();
        for (const pugi::xml_node &t : bajo(impP, "TrasladosP/TrasladoP")) {
            const QString factor = at(t, "TipoFactorP");
            const QString llave = at(t, "ImpuestoP") + u'|' + factor + u'|' +
                                  (hay(t, "TasaOCuotaP") ? texto(num(t, "TasaOCuotaP"), 6) : QString());
            // A repeated transfer is reported, but it is still compared and still added to the
            // totals, so a duplicate usually brings a failure of the totals with it.
            exige(!vistos.contains(llave), "CRP20271", donde + QLatin1String("TrasladoP/ImpuestoP"), llave);
            vistos.insert(llave);
            if (factor == u"Exento")
                exige(!hay(t, "TasaOCuotaP") && !hay(t, "ImporteP"), "CRP20266", donde + QLatin1String("TrasladoP"));
            else
                exige(tasaEnCatalogo(at(t, "ImpuestoP"), factor, at(t, "TasaOCuotaP"), true), "CRP20272",
                      donde + QLatin1String("TrasladoP/TasaOCuotaP"), at(t, "TasaOCuotaP"));
            // Looked up by the full key, so a TrasladoP at a rate the documents do not carry is
            // compared with zero and fails on its base, even when the tax as a whole adds up.
            const SumaP s = trasladosDR.value(llave);
            exige(std::fabs(num(t, "BaseP") - s.base) <= holgura, "CRP20268", donde + QLatin1String("TrasladoP/BaseP"),
                  QStringLiteral("%1; los documentos suman %2").arg(at(t, "BaseP"), texto(s.base, 6)));
            // An exempt transfer has no tax amount to compare; its base has already been checked.
            if (factor != u"Exento")
                exige(std::fabs(num(t, "ImporteP") - s.importe) <= holgura, "CRP20274",
                      donde + QLatin1String("TrasladoP/ImporteP"),
                      QStringLiteral("%1; los documentos suman %2").arg(at(t, "ImporteP"), texto(s.importe, 6)));
            // The transfer totals exist for tax 002 alone. Skipping must come after the
            // comparisons above, which hold for the other taxes too.
            if (at(t, "ImpuestoP") != u"002") continue;
            const long double tasa = num(t, "TasaOCuotaP");
            if (factor == u"Exento")
                suma(9, num(t, "BaseP") * cambioP);
            else if (factor == u"Tasa" && iguales(tasa, 0.16L)) {
                // Base and tax go to adjoining rows, in pesos by the payment's rate: a base of 100
                // and a tax of 16 at TipoCambioP 17.5 add 1750 to row 3 and 280 to row 4.
                suma(3, num(t, "BaseP") * cambioP);
                suma(4, num(t, "ImporteP") * cambioP);
            } else if (factor == u"Tasa" && iguales(tasa, 0.08L)) {
                suma(5, num(t, "BaseP") * cambioP);
                suma(6, num(t, "ImporteP") * cambioP);
            } else if (factor == u"Tasa" && iguales(tasa, 0)) {
                suma(7, num(t, "BaseP") * cambioP);
                suma(8, num(t, "ImporteP") * cambioP);
            }
        }
        // The loop above starts from what the payment declares; this is the reverse direction,
        // finding a transfer the documents carry and the payment leaves out, which no TrasladoP
        // would reveal.
        for (const auto &[llave, s] : trasladosDR.asKeyValueRange())
            exige(vistos.contains(llave), "CRP20274", donde + QLatin1String("ImpuestosP/TrasladosP"),
                  QStringLiteral("falta el traslado %1").arg(llave));
    }
    for (const Total &t : totales) {
        const QString campo = QStringLiteral("Totales/") + QLatin1String(t.atributo);
        // A total that no payment feeds must be absent altogether: stating it as "0" is a failure.
        if (!t.hay) {
            exige(!hay(totalesNodo, t.atributo), t.clave, campo, QStringLiteral("ningún pago lo tiene"));
            continue;
        }
        // Only the finished sum is rounded. Two payments of 1 at a rate of 17.125 add up to 34.25,
        // whereas rounding each to 17.13 first would demand 34.26.
        const long double debido = redondea(t.suma, 2);
        exige(hay(totalesNodo, t.atributo) && iguales(num(totalesNodo, t.atributo), debido), t.clave, campo,
              QStringLiteral("%1; corresponde %2").arg(at(totalesNodo, t.atributo), texto(debido)));
    }
    // Unlike the tax totals, this one is compared without first asking whether it is present, and
    // it follows the same order of converting, adding and then rounding.
    const long double debido = redondea(montoTotal, 2);
    exige(iguales(num(totalesNodo, "MontoTotalPagos"), debido), "CRP20211", QStringLiteral("Totales/MontoTotalPagos"),
          QStringLiteral("%1; corresponde %2").arg(at(totalesNodo, "MontoTotalPagos"), texto(debido)));
}

// ------------------------------------------------------------ carta porte 3.1 and 2.0

void Revision::cartaPorte(const pugi::xml_node &c, const pugi::xml_node &cp) {
    // Checks the comprobante by its type, then the international data, the places, the goods and
    // the figures. The distance and the weight are gathered in the loops and compared afterwards
    // with what the complement declares. A wrong type is reported, but the rest is still checked.
    const QString tipo = at(c, "TipoDeComprobante");
    // A transfer states no fiscal effect: S01 in CFDI 4.0; CFDI 3.3 has no
    // such use, and its transfers state P01 ("Por definir").
    const QString usoTraslado = at(c, "Version") == u"3.3" ? QStringLiteral("P01") : QStringLiteral("S01");
    exige(tipo == u"I" || tipo == u"T", "CP114", "TipoDeComprobante", tipo);
    if (tipo == u"T") {
        // Here zero is compared as a number, so "0.00" passes, unlike in the payments complement,
        // where the text must be "0".
        exige(iguales(num(c, "SubTotal"), 0), "CP102", "SubTotal", at(c, "SubTotal"));
        exige(at(c, "Moneda") == u"XXX", "CP103", "Moneda", at(c, "Moneda"));
        exige(iguales(num(c, "Total"), 0), "CP105", "Total", at(c, "Total"));
        exige(at(hijo(c, "Receptor"), "Rfc") == at(hijo(c, "Emisor"), "Rfc"), "CP107", "Receptor/Rfc");
        exige(at(hijo(c, "Receptor"), "UsoCFDI") == usoTraslado, "CP111", "Receptor/UsoCFDI",
              QStringLiteral("%1; corresponde %2").arg(at(hijo(c, "Receptor"), "UsoCFDI"), usoTraslado));
    }
    if (tipo == u"I") exige(at(c, "Moneda") != u"XXX", "CP104", "Moneda");
    // Just the exact text "Sí" makes the transport international; any other value is treated as
    // domestic, and stating the country or the way of entry then becomes a failure.
    const bool internacional = at(cp, "TranspInternac") == u"Sí";
    exige(hay(cp, "EntradaSalidaMerc") == internacional, internacional ? "CP119" : "CP120",
          "CartaPorte/EntradaSalidaMerc");
    if (!internacional) {
        exige(!hay(cp, "PaisOrigenDestino"), "CP122", "CartaPorte/PaisOrigenDestino");
        exige(!hay(cp, "ViaEntradaSalida"), "CP124", "CartaPorte/ViaEntradaSalida");
    } else {
        // The keys of the tax id patterns double as the list of countries. A country therefore
        // needs its entry there even when its pattern is blank, or it would be refused here.
        exige(cat.patronIdTributaria.contains(at(cp, "PaisOrigenDestino")), "CP121", "CartaPorte/PaisOrigenDestino");
        exige(hay(cp, "ViaEntradaSalida"), "CP123", "CartaPorte/ViaEntradaSalida");
    }
    const pugi::xml_node mercancias = hijo(cp, "Mercancias");
    // The means of transport is told by which child node Mercancias holds, not by an attribute.
    // These three flags decide below whether distances, gross weight and an operator are asked
    // for.
    const bool auto_ = bool(hijo(mercancias, "Autotransporte")),
               ferro = bool(hijo(mercancias, "TransporteFerroviario")),
               aereo = bool(hijo(mercancias, "TransporteAereo"));
    // An equality of two conditions, so it fails both ways: a road or rail transport without the
    // total distance, and another transport that states one.
    exige(hay(cp, "TotalDistRec") == (auto_ || ferro), "CP125", "CartaPorte/TotalDistRec");
    long double distancia = 0;
    int u = 0;
    for (const pugi::xml_node &ub : bajo(cp, "Ubicaciones/Ubicacion")) {
        const QString donde = QStringLiteral("Ubicacion %1/").arg(++u);
        const bool destino = at(ub, "TipoUbicacion") == u"Destino";
        // Only destinations add distance: an origin followed by destinations of 120 and 80.5 gives
        // 200.5, which TotalDistRec must state.
        if (destino) distancia += num(ub, "DistanciaRecorrida");
        exige(hay(ub, "DistanciaRecorrida") == ((auto_ || ferro) && destino), "CP141",
              donde + QLatin1String("DistanciaRecorrida"));
        // The foreign tax id goes with the generic foreign RFC in both directions. The fiscal
        // residence then follows the presence of the tax id rather than the RFC, and must be a
        // country other than MEX.
        const bool extranjero = at(ub, "RFCRemitenteDestinatario") == RfcGenericoExtranjero;
        exige(hay(ub, "NumRegIdTrib") == extranjero, "CP133", donde + QLatin1String("NumRegIdTrib"));
        if (hay(ub, "NumRegIdTrib"))
            exige(hay(ub, "ResidenciaFiscal") && at(ub, "ResidenciaFiscal") != u"MEX", "CP134",
                  donde + QLatin1String("ResidenciaFiscal"));
        else
            exige(!hay(ub, "ResidenciaFiscal"), "CP134", donde + QLatin1String("ResidenciaFiscal"));
        if (auto_) exige(!hay(ub, "NumEstacion"), "CP135", donde + QLatin1String("NumEstacion"));
        const pugi::xml_node dom = hijo(ub, "Domicilio");
        const QString pais = at(dom, "Pais"), estado = at(dom, "Estado");
        // The state is checked as a pair with its country, as in "MEX|JAL", and for these three
        // countries alone; elsewhere it is accepted as written.
        if (dom && (pais == u"MEX" || pais == u"USA" || pais == u"CAN"))
            exige(cat.estados.contains(pais + u'|' + estado), "CP146", donde + QLatin1String("Domicilio/Estado"),
                  estado);
        // Municipalities and localities are numbered within each state, so the key joins both, as
        // in "JAL|039". A right number beside a wrong state therefore fails here too.
        if (dom && pais == u"MEX" && hay(dom, "Municipio"))
            exige(cat.municipios.contains(estado + u'|' + at(dom, "Municipio")), "CP145",
                  donde + QLatin1String("Domicilio/Municipio"), at(dom, "Municipio"));
        if (dom && pais == u"MEX" && hay(dom, "Localidad"))
            exige(cat.localidades.contains(estado + u'|' + at(dom, "Localidad")), "CP144",
                  donde + QLatin1String("Domicilio/Localidad"), at(dom, "Localidad"));
    }
    if (hay(cp, "TotalDistRec"))
        exige(iguales(num(cp, "TotalDistRec"), distancia), "CP126", "CartaPorte/TotalDistRec",
              QStringLiteral("%1; los destinos suman %2").arg(at(cp, "TotalDistRec"), texto(distancia)));
    const std::vector<pugi::xml_node> lista = hijos(mercancias, "Mercancia");
    long double peso = 0;
    // The weight is added up in a pass of its own because the gross weight is judged before the
    // goods are gone through one by one. Without a road, rail or air node the sum is not compared.
    for (const pugi::xml_node &m : lista) peso += num(m, "PesoEnKg");
    if (auto_ || aereo || ferro)
        exige(iguales(num(mercancias, "PesoBrutoTotal"), peso), "CP149", "Mercancias/PesoBrutoTotal",
              QStringLiteral("%1; las mercancías pesan %2").arg(at(mercancias, "PesoBrutoTotal"), texto(peso, 3)));
    // toInt gives 0 for a text that is not a whole number, so an unreadable count fails as soon as
    // there is one good.
    exige(at(mercancias, "NumTotalMercancias").toInt() == int(lista.size()), "CP154", "Mercancias/NumTotalMercancias",
          QStringLiteral("%1; hay %2").arg(at(mercancias, "NumTotalMercancias")).arg(lista.size()));
    // A dangerous good names its key in the SAT's catalogue and its
    // packaging; any other names neither.
    int n = 0;
    for (const pugi::xml_node &m : lista) {
        const QString donde = QStringLiteral("Mercancia %1/").arg(++n);
        const QString clave = at(m, "CveMaterialPeligroso");
        // A good declared dangerous with no key fails under CP156 as well, with a detail of its
        // own, because an empty key would leave the message blank.
        if (at(m, "MaterialPeligroso") == u"Sí")
            exige(cat.materialesPeligrosos.contains(clave), "CP156", donde + QLatin1String("CveMaterialPeligroso"),
                  clave.isEmpty() ? QStringLiteral("MaterialPeligroso Sí sin clave") : clave);
        else
            exige(!hay(m, "CveMaterialPeligroso"), "CP156", donde + QLatin1String("CveMaterialPeligroso"), clave);
        // The packaging is tied to the presence of the key, not to MaterialPeligroso, so a good
        // that says "Sí" and states packaging but no key breaks both CP156 and CP157.
        exige(hay(m, "Embalaje") == hay(m, "CveMaterialPeligroso"), "CP157", donde + QLatin1String("Embalaje"));
    }
    const pugi::xml_node figuras = hijo(cp, "FiguraTransporte");
    if (auto_) exige(bool(figuras), "CP193", "FiguraTransporte");
    bool operador = false;
    int f = 0;
    for (const pugi::xml_node &fig : hijos(figuras, "TiposFigura")) {
        const QString donde = QStringLiteral("TiposFigura %1/").arg(++f);
        const bool esOperador = at(fig, "TipoFigura") == u"01";
        // Remembers whether some figure is an operator (key 01); the order of the figures does not
        // matter, as the answer is read after the loop.
        operador = operador || esOperador;
        // The licence belongs to the operator alone: it fails when an operator lacks it and when
        // another figure states it.
        exige(hay(fig, "NumLicencia") == esOperador, "CP196", donde + QLatin1String("NumLicencia"));
        if (!hay(fig, "RFCFigura"))
            exige(hay(fig, "NumRegIdTribFigura"), "CP197", donde + QLatin1String("NumRegIdTribFigura"));
    }
    // Asked only when the node exists, since its absence has already been told as CP193.
    if (auto_ && figuras) exige(operador, "CP194", "FiguraTransporte/TiposFigura");
}

// ------------------------------------------------------------ foreign trade 2.0 and 1.1

namespace {

// A text matches a catalogue's pattern whole; a pattern the catalogue leaves
// blank (or one that does not compile) asks nothing.
bool cumplePatron(const QString &patron, const QString &valor) {
    if (patron.isEmpty()) return true;
    const QRegularExpression re(QStringLiteral("^(?:%1)$").arg(patron));
    return !re.isValid() || re.match(valor).hasMatch();
}

}  // namespace

// The rules of 2.0 on the comprobante around the complement and on its
// parties: where it may stand, what travels with it, the operation's keys,
// the owner, and each party's tax id and postal code by its country.
void Revision::partesComercioExterior(const pugi::xml_node &c, const pugi::xml_node &cce) {
    // Called by comercioExterior for versions other than 1.1. The method returns early for types
    // other than T just before the last block, so a rule meant for every type has to stand above
    // that return.
    const QString tipo = at(c, "TipoDeComprobante"), motivo = at(cce, "MotivoTraslado");
    // Once, under Complemento, beside the complements the SAT lets it share
    // the document with.
    int veces = 0;
    // Goes through each Complemento element, as the count and the list of admitted companions must
    // hold across the document and not just within the first.
    for (const pugi::xml_node &comp : hijos(c, "Complemento"))
        for (pugi::xml_node h = comp.first_child(); h; h = h.next_sibling()) {
            if (h.type() != pugi::node_element) continue;
            const QByteArray nombre = local(h);
            if (nombre == "ComercioExterior") {
                ++veces;
                continue;
            }
            static const QByteArray permitidos[] = {"TimbreFiscalDigital", "ImpuestosLocales", "LeyendasFiscales",
                                                    "CFDIRegistroFiscal", "CartaPorte"};
            exige(std::find(std::begin(permitidos), std::end(permitidos), nombre) != std::end(permitidos), "CCE115",
                  QStringLiteral("Complemento/") + QString::fromUtf8(nombre), QString::fromUtf8(nombre));
        }
    exige(veces <= 1, "CCE113", "Complemento/ComercioExterior", QString::number(veces));
    int fuera = 0;
    // The path starts at the root of the document, not at c, so the element is found at whatever
    // depth and under whatever prefix. Those directly under a Complemento were counted above; one
    // nested elsewhere, such as in an Addenda, counts as out of place.
    for (const pugi::xpath_node &n : c.select_nodes("//*[local-name()='ComercioExterior']"))
        if (local(n.node().parent()) != "Complemento") ++fuera;
    exige(fuera == 0, "CCE114", "ComercioExterior");
    // A transfer of goods already invoiced names that invoice; an owner is
    // stated on a transfer for a third party's account (key 05) alone.
    if (motivo == u"01") {
        bool relacionado = false;
        // The type of relation and a related document must stand in the same CfdiRelacionados
        // node; two nodes with half of it each do not satisfy the rule.
        for (const pugi::xml_node &r : hijos(c, "CfdiRelacionados"))
            relacionado = relacionado || (hay(r, "TipoRelacion") && !bajo(r, "CfdiRelacionado").empty());
        exige(relacionado, "CCE116", "CfdiRelacionados", QStringLiteral("MotivoTraslado 01"));
    }
    const bool propietario = bool(hijo(cce, "Propietario"));
    const bool porTercero = tipo == u"T" && motivo == u"05";
    // The first two rules are the two directions of one condition, while CCE117 looks at the
    // reason alone, whatever the type. A transfer with reason 05 and no owner is thus reported
    // under both CCE102 and CCE117.
    if (porTercero) exige(propietario, "CCE102", "ComercioExterior/Propietario");
    if (propietario) exige(porTercero, "CCE103", "ComercioExterior/Propietario",
                           QStringLiteral("TipoDeComprobante %1, MotivoTraslado %2").arg(tipo, motivo));
    if (motivo == u"05") exige(propietario, "CCE117", "ComercioExterior/Propietario");
    int p = 0;
    for (const pugi::xml_node &prop : hijos(cce, "Propietario")) {
        const QString pais = at(prop, "ResidenciaFiscal"), id = at(prop, "NumRegIdTrib");
        // The pattern is asked only of a country without an online register; where there is one,
        // the id is left unchecked here, since these rules query nothing live.
        if (cat.validacionIdTributaria.value(pais).isEmpty())
            exige(cumplePatron(cat.patronIdTributaria.value(pais), id), "CCE132",
                  QStringLiteral("ComercioExterior/Propietario %1/NumRegIdTrib").arg(++p),
                  QStringLiteral("%1 de %2").arg(id, pais));
    }
    // The certificate of origin's number when one is stated, and no other.
    exige((at(cce, "CertificadoOrigen") == u"1") == hay(cce, "NumCertificadoOrigen"), "CCE118",
          "ComercioExterior/NumCertificadoOrigen", QStringLiteral("CertificadoOrigen %1").arg(at(cce, "CertificadoOrigen")));
    // A definitive export states its Incoterm, from the SAT's catalogue.
    if (at(c, "Exportacion") == u"02")
        exige(cat.incoterms.contains(at(cce, "Incoterm")), "CCE120", "ComercioExterior/Incoterm", at(cce, "Incoterm"));

    // The parties: a foreign receiver (the generic foreign RFC) states its
    // tax id, and no other does; a tax id belongs to a party abroad, and
    // follows its country's pattern when the country verifies none online.
    const pugi::xml_node receptor = hijo(cce, "Receptor");
    // Whether the receiver is foreign is read from the comprobante's own Receptor, while the tax
    // id is looked for in the complement's Receptor; the two nodes must agree.
    const bool extranjero = at(hijo(c, "Receptor"), "Rfc") == RfcGenericoExtranjero;
    exige(hay(receptor, "NumRegIdTrib") == extranjero, "CCE133", "ComercioExterior/Receptor/NumRegIdTrib",
          extranjero ? QStringLiteral("receptor XEXX010101000 sin NumRegIdTrib")
                     : QStringLiteral("receptor %1").arg(at(hijo(c, "Receptor"), "Rfc")));
    // Shared by the receiver and the addressees, which differ only in their keys. A Mexican
    // address beside a tax id fails by itself, and the pattern is then not tried, so one mistake
    // gives one failure.
    const auto idTributaria = [&](const pugi::xml_node &parte, const pugi::xml_node &dom, const char *claveMex,
                                  const char *clavePatron, const QString &donde) {
        if (!hay(parte, "NumRegIdTrib")) return;
        const QString pais = at(dom, "Pais"), id = at(parte, "NumRegIdTrib");
        exige(pais != u"MEX", claveMex, donde + QLatin1String("Domicilio/Pais"), pais);
        if (pais != u"MEX" && cat.validacionIdTributaria.value(pais).isEmpty())
            exige(cumplePatron(cat.patronIdTributaria.value(pais), id), clavePatron,
                  donde + QLatin1String("NumRegIdTrib"), QStringLiteral("%1 de %2").arg(id, pais));
    };
    // An absent address and a Mexican one are left alone here. Elsewhere the postal code follows
    // the country's pattern, and a country without a pattern accepts whatever is written.
    const auto codigoPostal = [&](const pugi::xml_node &dom, const char *clave, const QString &donde) {
        const QString pais = at(dom, "Pais");
        if (!dom || pais == u"MEX") return;
        exige(cumplePatron(cat.patronCodigoPostal.value(pais), at(dom, "CodigoPostal")), clave,
              donde + QLatin1String("Domicilio/CodigoPostal"), QStringLiteral("%1 en %2").arg(at(dom, "CodigoPostal"), pais));
    };
    const pugi::xml_node domReceptor = hijo(receptor, "Domicilio");
    idTributaria(receptor, domReceptor, "CCE134", "CCE135", QStringLiteral("ComercioExterior/Receptor/"));
    codigoPostal(domReceptor, "CCE140", QStringLiteral("ComercioExterior/Receptor/"));
    const std::vector<pugi::xml_node> destinatarios = hijos(cce, "Destinatario");
    if (tipo == u"T")
        exige(destinatarios.size() <= 1, "CCE142", "ComercioExterior/Destinatario",
              QString::number(destinatarios.size()));
    // The trusted exporter's number serves a receiver and addressees in the
    // European Union.
    bool europa = true;
    // Folds each address into one answer: a single one outside the grouping turns it false for
    // good, and a missing address leaves it as it was. It must have seen the receiver and every
    // addressee before CCE119 reads it.
    const auto enEuropa = [&](const pugi::xml_node &dom) {
        if (dom) europa = europa && cat.agrupacionesPais.value(at(dom, "Pais")).contains(QStringLiteral("Unión Europea"));
    };
    enEuropa(domReceptor);
    int d = 0;
    for (const pugi::xml_node &destinatario : destinatarios) {
        const QString donde = QStringLiteral("ComercioExterior/Destinatario %1/").arg(++d);
        for (const pugi::xml_node &dom : hijos(destinatario, "Domicilio")) {
            idTributaria(destinatario, dom, "CCE143", "CCE144", donde);
            codigoPostal(dom, "CCE149", donde);
            enEuropa(dom);
        }
    }
    if (hay(cce, "NumeroExportadorConfiable"))
        exige(europa, "CCE119", "ComercioExterior/NumeroExportadorConfiable");

    // A transfer whose goods state no customs quantity takes the concept's
    // quantity, unit and unit value as the customs figures.
    if (tipo != u"T") return;
    // The goods are linked to the concepts by NoIdentificacion, so one good without CantidadAduana
    // puts each concept of that number under the three rules below.
    QSet<QString> sinAduana;
    for (const pugi::xml_node &merc : bajo(cce, "Mercancias/Mercancia"))
        if (!hay(merc, "CantidadAduana")) sinAduana.insert(at(merc, "NoIdentificacion"));
    // Limits on the form of the text: up to three decimals for a quantity and four for a unit
    // value, so "12.345" is a valid quantity and "12.3456" is not.
    static const QRegularExpression cantidad(QStringLiteral("^[0-9]{1,14}(\\.[0-9]{1,3})?$")),
        valor(QStringLiteral("^[0-9]{1,16}(\\.[0-9]{1,4})?$"));
    const int decimales = cat.decimalesMoneda.value(at(c, "Moneda"), 2);
    int k = 0;
    for (const pugi::xml_node &concepto : bajo(c, "Conceptos/Concepto")) {
        const QString donde = QStringLiteral("Concepto %1/").arg(++k);
        // Skipped after k has advanced, so the number in the message remains the concept's
        // position in the document.
        if (!sinAduana.contains(at(concepto, "NoIdentificacion"))) continue;
        // The pattern alone would admit "0" and "0.000"; the second condition sets the smallest
        // quantity at 0.001.
        exige(cantidad.match(at(concepto, "Cantidad")).hasMatch() && num(concepto, "Cantidad") >= 0.001L - Epsilon,
              "CCE154", donde + QLatin1String("Cantidad"), at(concepto, "Cantidad"));
        exige(cat.unidadesAduana.contains(at(concepto, "Unidad")), "CCE155", donde + QLatin1String("Unidad"),
              at(concepto, "Unidad"));
        // Two limits at once: in a currency of two decimals "10.1234" fits the pattern and still
        // fails by the currency.
        exige(valor.match(at(concepto, "ValorUnitario")).hasMatch() &&
                  decimalesDe(at(concepto, "ValorUnitario")) <= decimales,
              "CCE156", donde + QLatin1String("ValorUnitario"), at(concepto, "ValorUnitario"));
    }
}

void Revision::comercioExterior(const pugi::xml_node &c, const pugi::xml_node &cce) {
    // Checks in turn the comprobante, the parties, the addresses in catalogue keys, each good, and
    // last the amounts in dollars, which need the sums gathered from the concepts and the goods.
    // Version 1.1 skips the rules that its schema or its standard does not share.
    const QString tipo = at(c, "TipoDeComprobante");
    const bool v11 = at(cce, "Version") == u"1.1";
    // Version 1.1 has the dollar figures optional in its schema; its
    // standard asks for them in a definitive export (TipoOperacion "2").
    if (v11 && at(cce, "TipoOperacion") == u"2") {
        // Asking for more than zero covers a missing rate and a rate of 0 alike.
        exige(num(cce, "TipoCambioUSD") > 0, "CCE121", "ComercioExterior/TipoCambioUSD",
              QStringLiteral("TipoOperacion 2 sin tipo de cambio del dólar"));
        exige(hay(cce, "TotalUSD"), "CCE122", "ComercioExterior/TotalUSD",
              QStringLiteral("TipoOperacion 2 sin TotalUSD"));
    }
    exige(tipo == u"I" || tipo == u"E" || tipo == u"T", "CCE101", "TipoDeComprobante", tipo);
    exige(!hijo(c, "InformacionGlobal"), "CCE106", "InformacionGlobal");
    const QString rfcEmisor = at(hijo(c, "Emisor"), "Rfc");
    if (tipo == u"T") exige(at(hijo(c, "Receptor"), "Rfc") == rfcEmisor, "CCE108", "Receptor/Rfc");
    const std::vector<pugi::xml_node> conceptos = bajo(c, "Conceptos/Concepto");
    int i = 0;
    for (const pugi::xml_node &k : conceptos) {
        const QString donde = QStringLiteral("Concepto %1/").arg(++i);
        if (!v11) {
            if (at(k, "ObjetoImp") == u"02") exige(bool(hijo(k, "Impuestos")), "CCE109", donde + QLatin1String("Impuestos"));
            if (tipo == u"T") exige(at(k, "ObjetoImp") == u"01", "CCE110", donde + QLatin1String("ObjetoImp"));
            exige(!hijo(k, "ACuentaTerceros"), "CCE111", donde + QLatin1String("ACuentaTerceros"));
            exige(!hijo(k, "CuentaPredial"), "CCE112", donde + QLatin1String("CuentaPredial"));
        }
        exige(hay(k, "NoIdentificacion"), "CCE151", donde + QLatin1String("NoIdentificacion"));
    }
    if (!v11) partesComercioExterior(c, cce);
    const pugi::xml_node emisor = hijo(cce, "Emisor");
    // An RFC of 12 characters belongs to a company, which has no CURP, and one of 13 to a person,
    // who must state it. Another length asks for neither.
    if (rfcEmisor.size() == 12) exige(!hay(emisor, "Curp"), "CCE123", "ComercioExterior/Emisor/Curp");
    if (rfcEmisor.size() == 13) exige(hay(emisor, "Curp"), "CCE124", "ComercioExterior/Emisor/Curp");
    // The addresses in the SAT's keys: a Mexican one's state, municipality
    // and locality, and the state of a country the catalogue of states
    // covers (the United States, Canada); elsewhere free text.
    struct ClavesDomicilio {
        // The keys go by role, not by number: the issuer's rise from state to locality, while
        // those of the receiver and the addressees fall. Sorting a list at the call would report a
        // wrong state under the locality's key.
        const char *estado, *municipio, *localidad;
    };
    const auto domicilio = [&](const pugi::xml_node &dom, const QString &donde, const ClavesDomicilio &claves) {
        const QString pais = at(dom, "Pais"), estado = at(dom, "Estado");
        bool conEstados = false;
        // Finds out whether the catalogue covers the country by looking for an entry that starts
        // with it, so a country added to the catalogue is checked with no change here. The
        // separator in the prefix keeps the comparison to the whole country key.
        for (auto it = cat.estados.cbegin(); it != cat.estados.cend() && !conEstados; ++it)
            conEstados = it->startsWith(pais + u'|');
        if (conEstados)
            exige(cat.estados.contains(pais + u'|' + estado), claves.estado, donde + QLatin1String("Estado"), estado);
        if (pais != u"MEX") return;
        if (hay(dom, "Municipio"))
            exige(cat.municipios.contains(estado + u'|' + at(dom, "Municipio")), claves.municipio,
                  donde + QLatin1String("Municipio"), at(dom, "Municipio"));
        if (hay(dom, "Localidad"))
            exige(cat.localidades.contains(estado + u'|' + at(dom, "Localidad")), claves.localidad,
                  donde + QLatin1String("Localidad"), at(dom, "Localidad"));
    };
    if (const pugi::xml_node dom = hijo(emisor, "Domicilio")) {
        exige(at(dom, "Pais") == u"MEX", "CCE125", "ComercioExterior/Emisor/Domicilio/Pais", at(dom, "Pais"));
        domicilio(dom, QStringLiteral("ComercioExterior/Emisor/Domicilio/"), {"CCE126", "CCE127", "CCE128"});
    }
    if (const pugi::xml_node dom = hijo(hijo(cce, "Receptor"), "Domicilio"))
        domicilio(dom, QStringLiteral("ComercioExterior/Receptor/Domicilio/"), {"CCE139", "CCE138", "CCE137"});
    int d = 0;
    for (const pugi::xml_node &destinatario : hijos(cce, "Destinatario")) {
        const QString donde = QStringLiteral("ComercioExterior/Destinatario %1/Domicilio/").arg(++d);
        for (const pugi::xml_node &dom : hijos(destinatario, "Domicilio"))
            domicilio(dom, donde, {"CCE148", "CCE147", "CCE146"});
    }

    // Each good's dollars: its concepts' amounts in the document's currency,
    // by the document's rate, over the dollar's (zero for a service outside
    // the customs value, one where the rules allow it).
    const long double cambio = at(c, "Moneda") == u"MXN" || !hay(c, "TipoCambio") ? 1 : num(c, "TipoCambio");
    const long double cambioUsd = num(cce, "TipoCambioUSD");
    // All keyed by NoIdentificacion, the only link between goods and concepts: importes and
    // conceptosDe come from the concepts, dolares and cuantas from the goods whose value is to be
    // compared.
    QMap<QString, long double> importes, dolares;
    QMap<QString, int> cuantas, conceptosDe;
    QSet<QString> deServicio;
    for (const pugi::xml_node &k : conceptos) {
        // The addition also creates the entry, even for an amount of 0, and the contains of CCE152
        // relies on it to know which numbers the concepts use.
        importes[at(k, "NoIdentificacion")] += num(k, "Importe");
        ++conceptosDe[at(k, "NoIdentificacion")];
        if (at(k, "ClaveUnidad") == u"E48") deServicio.insert(at(k, "NoIdentificacion"));
    }
    const QDate fecha = QDateTime::fromString(at(c, "Fecha"), Qt::ISODate).date();
    long double totalUsd = 0;
    int m = 0;
    QSet<QString> vistas;  // NoIdentificacion and FraccionArancelaria
    bool algunaConAduana = false, todasConAduana = true;
    for (const pugi::xml_node &merc : bajo(cce, "Mercancias/Mercancia")) {
        const QString donde = QStringLiteral("ComercioExterior/Mercancia %1/").arg(++m);
        const QString id = at(merc, "NoIdentificacion"), fraccion = at(merc, "FraccionArancelaria"),
                      unidadAduana = at(merc, "UnidadAduana");
        exige(importes.contains(id), "CCE152", donde + QLatin1String("NoIdentificacion"), id);
        // The same number may appear in several goods as long as each has another tariff item; it
        // is the pair that must not repeat.
        exige(!vistas.contains(id + u'|' + fraccion), "CCE153", donde + QLatin1String("NoIdentificacion"),
              QStringLiteral("%1 con la fracción %2").arg(id, fraccion));
        vistas.insert(id + u'|' + fraccion);
        // A service (customs unit 99, or the concept's unit E48) has no tariff
        // item; a good has one.
        if (unidadAduana == u"99" || deServicio.contains(id))
            exige(!hay(merc, "FraccionArancelaria"), "CCE159", donde + QLatin1String("FraccionArancelaria"), fraccion);
        else
            exige(hay(merc, "FraccionArancelaria"), "CCE160", donde + QLatin1String("FraccionArancelaria"));
        // Version 2.0's tariff items are the catalogue's, in force on the
        // document's date, each with its unit of measure: the customs unit,
        // when stated, is it (a unit that differs is told under CCE167, the
        // customs unit's own rule); else the good's concepts state it as
        // their Unidad.
        if (!v11 && hay(merc, "FraccionArancelaria")) {
            const FraccionArancelariaSat f = fraccionVigente(cat, fraccion, fecha);
            exige(!f.clave.isEmpty(), "CCE161", donde + QLatin1String("FraccionArancelaria"),
                  QStringLiteral("%1 al %2").arg(fraccion, fecha.toString(Qt::ISODate)));
            if (!f.clave.isEmpty() && hay(merc, "UnidadAduana")) {
                exige(unidadAduana == f.unidad, "CCE167", donde + QLatin1String("UnidadAduana"),
                      QStringLiteral("%1; la fracción %2 tiene la unidad %3").arg(unidadAduana, fraccion, f.unidad));
            } else if (!f.clave.isEmpty()) {
                // Counts every concept, including those of other goods, so that the message names
                // the concept by its position. Each concept of the good is compared on its own and
                // may fail separately.
                int n = 0;
                for (const pugi::xml_node &k : conceptos) {
                    ++n;
                    if (at(k, "NoIdentificacion") != id) continue;
                    exige(at(k, "Unidad") == f.unidad, "CCE162", QStringLiteral("Concepto %1/Unidad").arg(n),
                          QStringLiteral("«%1»; la fracción %2 tiene la unidad %3")
                              .arg(at(k, "Unidad"), fraccion, f.unidad));
                }
            }
        }
        // The customs quantity, unit and unit value go together, and a good
        // of several concepts states them.
        const int aduana = int(hay(merc, "CantidadAduana")) + int(hay(merc, "UnidadAduana")) +
                           int(hay(merc, "ValorUnitarioAduana"));
        // A good with one concept may leave the three out, but one or two of them is a failure; a
        // good spread over two concepts must state the three, as no single concept gives its
        // figures.
        if (aduana > 0 || conceptosDe.value(id) > 1)
            exige(aduana == 3, "CCE165", donde + QLatin1String("CantidadAduana"),
                  QStringLiteral("%1 de los tres atributos").arg(aduana));
        // Together these say whether customs data is all or nothing across the goods. One good
        // with the three and another with none leave the first flag true and the second false,
        // which is CCE166; a good with part of them does the same by itself.
        algunaConAduana = algunaConAduana || aduana > 0;
        todasConAduana = todasConAduana && aduana == 3;
        if (hay(merc, "UnidadAduana") && unidadAduana != u"99")
            exige(num(merc, "ValorUnitarioAduana") > 0, "CCE168", donde + QLatin1String("ValorUnitarioAduana"),
                  at(merc, "ValorUnitarioAduana"));
        // Added before the skip below, so the goods left out of the comparison with their concepts
        // still count towards TotalUSD.
        totalUsd += num(merc, "ValorDolares");
        const long double vd = num(merc, "ValorDolares");
        // Zero dollars is accepted only for a service; a good at zero goes on to the comparison
        // and must be justified by its concepts' amounts.
        const bool cero = iguales(vd, 0) && (at(merc, "UnidadAduana") == u"99" || deServicio.contains(id));
        if (iguales(vd, 1) || cero) continue;
        dolares[id] += vd;
        ++cuantas[id];
    }
    // Samples (tariff item 9801000100) are given away: their dollars do
    // not exceed their concepts' discounts, in dollars by the same rates.
    if (!v11 && cambioUsd > 0) {
        QMap<QString, long double> muestras;
        for (const pugi::xml_node &merc : bajo(cce, "Mercancias/Mercancia"))
            if (at(merc, "FraccionArancelaria") == u"9801000100")
                muestras[at(merc, "NoIdentificacion")] += num(merc, "ValorDolares");
        for (auto it = muestras.cbegin(); it != muestras.cend(); ++it) {
            long double descuento = 0;
            for (const pugi::xml_node &k : conceptos)
                if (at(k, "NoIdentificacion") == it.key()) descuento += num(k, "Descuento");
            // Discounts of 1750 pesos at a dollar of 17.5 cover samples worth 100 dollars; the
            // comparison allows one cent more, for rounding.
            const long double enDolares = descuento * cambio / cambioUsd;
            exige(it.value() <= enDolares + 0.01L + Epsilon, "CCE164",
                  QStringLiteral("ComercioExterior/Mercancia %1/ValorDolares").arg(it.key()),
                  QStringLiteral("%1 dólares; los descuentos son %2").arg(texto(it.value()), texto(enDolares)));
        }
    }
    if (algunaConAduana)
        exige(todasConAduana, "CCE166", QStringLiteral("ComercioExterior/Mercancias"),
              QStringLiteral("una mercancía con los datos aduaneros y otra sin ellos"));
    for (auto it = dolares.cbegin(); it != dolares.cend(); ++it) {
        // A number no concept uses has already been told as CCE152, and without a positive rate
        // there is nothing to compare with.
        if (!importes.contains(it.key()) || cambioUsd <= 0) continue;
        // An amount of 1000 in a currency at 18.9, with the dollar at 17.5, is due 1080 dollars.
        // The tolerance grows by a cent for each good added under the number, since each was
        // rounded separately: two goods may differ by 0.02.
        const long double debido = importes.value(it.key()) * cambio / cambioUsd;
        exige(std::fabs(it.value() - debido) <= 0.01L * cuantas.value(it.key()) + Epsilon, "CCE172",
              QStringLiteral("ComercioExterior/Mercancia %1/ValorDolares").arg(it.key()),
              QStringLiteral("%1 × %2 ÷ %3 = %4; dice %5")
                  .arg(texto(importes.value(it.key())), texto(cambio, 6), texto(cambioUsd, 6), texto(debido),
                       texto(it.value())));
    }
    // Applies to both versions whenever the total is stated. The sum of the goods is rounded to
    // two decimals and then leaves no cent of tolerance.
    if (hay(cce, "TotalUSD"))
        exige(iguales(num(cce, "TotalUSD"), redondea(totalUsd, 2)), "CCE122", "ComercioExterior/TotalUSD",
              QStringLiteral("%1; las mercancías suman %2").arg(at(cce, "TotalUSD"), texto(redondea(totalUsd, 2))));
}

}  // namespace reglascfdi
