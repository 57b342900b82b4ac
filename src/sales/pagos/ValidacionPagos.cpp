/*
 * Checks a payments complement in a single streaming pass over its XML and gathers every fault
 * found instead of stopping at the first. Start tags drive the work: each payment opens a running
 * record, its documents add to that record, and tax nodes go through one shared check that names
 * their place. Checks that need the whole payment wait until it closes, and the comparison with
 * the declared total waits until the reader stops. The pass relies on document order, because a
 * tax node is attributed to the document or payment opened last.
 */
#include "sales/pagos/ValidacionPagos.h"

#include "platform/money/AmountText.h"
#include "platform/money/Currency.h"
#include "platform/money/Rate.h"

#include <QXmlStreamReader>
#include <optional>

using qv::Currency;
using qv::Rate;

namespace {

// One cent: the margin rounding is allowed.
const Currency kCentavo = Currency::fromRaw(Currency::Scale / 100);

// An attribute as an amount or a rate; nothing when it is absent, blank or
// not a number (the schema's own fault, said as a missing figure).
std::optional<Currency> importe(const QXmlStreamAttributes &a, const QString &nombre) {
    // A missing attribute reads as empty text, so absent and blank take the same path. Text that
    // cannot be converted ends there too, and callers have one "no figure" case to handle instead
    // of an exception that would end the pass.
    const QString t = a.value(nombre).toString().trimmed();
    if (t.isEmpty()) return std::nullopt;
    try {
        return qv::importeDeTexto(t);
    } catch (const qv::TextConversionError &) {
        return std::nullopt;
    }
}
std::optional<Rate> tasa(const QXmlStreamAttributes &a, const QString &nombre) {
    const QString t = a.value(nombre).toString().trimmed();
    if (t.isEmpty()) return std::nullopt;
    try {
        return qv::tasaDeTexto(t);
    } catch (const qv::TextConversionError &) {
        return std::nullopt;
    }
}
QString texto(Currency v) {
    return qv::conMascara(v);
}

// What is known of the payment being read. A numero of 0 means no payment is open; real ones count
// from 1.
struct Pago {
    int numero = 0;
    Currency monto;
    // Set when Monto was readable and above zero. Without it the closing checks are skipped, so a
    // bad Monto is not reported a second time as too small.
    bool hayMonto = false;
    QString moneda;
    Rate tipoCambio;
    Currency pagadoEnPago;  // Σ ImpPagado / EquivalenciaDR, the least rounding allows
    int documentos = 0;
};

}  // namespace

bool ValidacionPagos::Valida(const QString &complemento) {
    // The list belongs to the last call, so one object can check several complements in turn.
    Faltas.clear();
    QXmlStreamReader x(complemento);
    Pago p;
    int numPago = 0;
    std::optional<Currency> montoTotal;
    Currency sumaTotal;
    QString dondeDocumento;  // "del documento n del pago m"

    const auto falta = [this](const QString &t) { Faltas << t; };
    // Runs the checks that need all of a payment's documents, adds the payment to the grand total
    // and resets the record. The reset sets numero back to 0, which makes a repeated call
    // harmless: it is called at the end tag, before the next payment and after the loop.
    const auto cierraPago = [&] {
        if (p.numero == 0) return;
        const QString de = QStringLiteral(" del pago %1").arg(p.numero);
        // Example: a Monto of 100.00 paying 116.00 at an equivalence of 1.16 compares 100.01 with
        // 115.995 / 1.16, about 99.996, and passes. A Monto above the sum is not a fault.
        if (p.hayMonto && p.documentos > 0 && p.monto + kCentavo < p.pagadoEnPago)
            falta(QStringLiteral("El Monto%1 (%2) es menor que la suma de los importes pagados en la moneda del pago "
                                 "(ImpPagado / EquivalenciaDR: %3).")
                      .arg(de, texto(p.monto), texto(p.pagadoEnPago.rounded(2))));
        if (p.hayMonto && p.tipoCambio.raw() > 0) sumaTotal += p.monto * p.tipoCambio;
        p = Pago();
    };
    // A tax node: suffix "DR" or "P", its place named in the sentence.
    const auto impuesto = [&](const QXmlStreamAttributes &a, bool traslado, const QString &sufijo,
                              const QString &donde) {
        const QString nodo = (traslado ? QStringLiteral("traslado") : QStringLiteral("retención"));
        const QString imp = a.value(QStringLiteral("Impuesto") + sufijo).toString().trimmed();
        // The three-argument arg replaces its places in one pass, so a percent sign inside an
        // attribute's value is not taken for another place.
        const QString cual = QStringLiteral("%1 %2%3").arg(nodo, imp, donde);
        const std::optional<Currency> base = importe(a, QStringLiteral("Base") + sufijo);
        const QString factor = a.value(QStringLiteral("TipoFactor") + sufijo).toString().trimmed();
        const std::optional<Rate> t = tasa(a, QStringLiteral("TasaOCuota") + sufijo);
        const std::optional<Currency> monto = importe(a, QStringLiteral("Importe") + sufijo);
        // This return also protects the retention branch below, which dereferences base without
        // testing it.
        if (!traslado && base == std::nullopt) return;  // a payment's retention has no base
        if (traslado && (!base || *base <= Currency()))
            falta(QStringLiteral("La Base%1 del %2 debe ser mayor que cero (%3).")
                      .arg(sufijo, cual, base ? texto(*base) : QStringLiteral("sin valor")));
        else if (!traslado && *base <= Currency())
            falta(QStringLiteral("La Base%1 de la %2 debe ser mayor que cero (%3).").arg(sufijo, cual, texto(*base)));
        // Exento is settled before the other factors because it must lack the very figures they
        // require.
        if (factor == QLatin1String("Exento")) {
            if (!traslado)
                falta(QStringLiteral("La %1 no puede ser Exento: una retención lleva su tasa y su importe.").arg(cual));
            else if (t || monto)
                falta(QStringLiteral("El %1 es Exento y no lleva TasaOCuota%2 ni Importe%2.").arg(cual, sufijo));
            return;
        }
        if (factor != QLatin1String("Tasa") && factor != QLatin1String("Cuota")) {
            // The fragment after "de" carries the article: "l" gives "del traslado", " la" gives
            // "de la retención".
            falta(QStringLiteral("El TipoFactor%1 \"%2\" de%3 %4 no es Tasa, Cuota ni Exento.")
                      .arg(sufijo, factor, traslado ? QStringLiteral("l") : QStringLiteral(" la"), cual));
            return;
        }
        if (!t || !monto) {
            falta(QStringLiteral("Falta la TasaOCuota%1 o el Importe%1 de%2 %3.")
                      .arg(sufijo, traslado ? QStringLiteral("l") : QStringLiteral(" la"), cual));
            return;
        }
        // A base that is absent or not above zero was already reported, so no product is compared
        // with it. Example: 1000.00 × 0.16 expects 160.00; 160.01 passes and 160.02 is a fault.
        if (base && *base > Currency()) {
            const Currency esperado = *base * *t;
            if ((*monto - esperado).abs() > kCentavo)
                falta(QStringLiteral("El Importe%1 de%2 %3 (%4) no es la base por la tasa (%5 × %6 = %7).")
                          .arg(sufijo, traslado ? QStringLiteral("l") : QStringLiteral(" la"), cual, texto(*monto),
                               texto(*base), t->toString(6), texto(esperado.rounded(2))));
        }
    };

    // The reader also reports its end after a syntax error, so broken XML leaves the loop and is
    // reported below, along with the faults found before the break.
    while (!x.atEnd()) {
        const QXmlStreamReader::TokenType tk = x.readNext();
        if (tk == QXmlStreamReader::EndElement) {
            if (x.name() == QLatin1String("Pago")) cierraPago();
            continue;
        }
        if (tk != QXmlStreamReader::StartElement) continue;
        const QXmlStreamAttributes a = x.attributes();
        const auto nombre = x.name();
        if (nombre == QLatin1String("Totales")) {
            montoTotal = importe(a, QStringLiteral("MontoTotalPagos"));
        } else if (nombre == QLatin1String("Pago")) {
            // Does nothing when the previous payment's end tag was seen; otherwise it keeps that
            // payment's figures out of the new one.
            cierraPago();
            p.numero = ++numPago;
            const QString de = QStringLiteral(" del pago %1").arg(p.numero);
            const std::optional<Currency> m = importe(a, QStringLiteral("Monto"));
            p.hayMonto = m && *m > Currency();
            if (m) p.monto = *m;
            if (!p.hayMonto)
                falta(QStringLiteral("El Monto%1 debe ser mayor que cero (%2).")
                          .arg(de, m ? texto(*m) : QStringLiteral("sin valor")));
            p.moneda = a.value(QStringLiteral("MonedaP")).toString().trimmed();
            const std::optional<Rate> tc = tasa(a, QStringLiteral("TipoCambioP"));
            if (tc) p.tipoCambio = *tc;
            // In pesos a missing rate gets the same sentence as a wrong one. The branch below
            // takes a missing, zero or negative rate in other currencies.
            if (p.moneda == QLatin1String("MXN") && (!tc || *tc != Rate(1)))
                falta(QStringLiteral("El TipoCambioP%1 debe ser 1 en un pago en pesos (MXN).").arg(de));
            else if (!tc || tc->raw() <= 0)
                falta(QStringLiteral("El TipoCambioP%1 en %2 debe ser mayor que cero.").arg(de, p.moneda));
        } else if (nombre == QLatin1String("DoctoRelacionado")) {
            ++p.documentos;
            // Kept outside the loop's scope because the DR tax nodes that follow inside this
            // document use it to say where they are.
            dondeDocumento = QStringLiteral(" del documento %1 del pago %2").arg(p.documentos).arg(p.numero);
            const QString &de = dondeDocumento;
            const QString moneda = a.value(QStringLiteral("MonedaDR")).toString().trimmed();
            const std::optional<Rate> e = tasa(a, QStringLiteral("EquivalenciaDR"));
            const std::optional<Currency> anterior = importe(a, QStringLiteral("ImpSaldoAnt")),
                                          pagado = importe(a, QStringLiteral("ImpPagado")),
                                          insoluto = importe(a, QStringLiteral("ImpSaldoInsoluto"));
            if (!e || e->raw() <= 0)
                falta(QStringLiteral("La EquivalenciaDR%1 debe ser mayor que cero.").arg(de));
            else if (moneda == p.moneda && *e != Rate(1))
                falta(QStringLiteral("La EquivalenciaDR%1 debe ser 1: el documento y el pago están en %2.")
                          .arg(de, moneda));
            if (!pagado || *pagado <= Currency())
                falta(QStringLiteral("El ImpPagado%1 debe ser mayor que cero.").arg(de));
            // Exact comparison, with no cent allowed, made when the three figures are readable.
            // Example: 500.00 less 200.00 must leave 300.00. Paying 150.00 on 100.00 is a fault
            // even if −50.00 is declared.
            if (anterior && pagado && insoluto && (*insoluto != *anterior - *pagado || *insoluto < Currency()))
                falta(QStringLiteral("El ImpSaldoInsoluto%1 (%2) no es el ImpSaldoAnt (%3) menos el ImpPagado (%4).")
                          .arg(de, texto(*insoluto), texto(*anterior), texto(*pagado)));
            // The least the paid amount can be in the payment's currency:
            // ImpPagado carries half a cent of rounding.
            if (pagado && e && e->raw() > 0) {
                // Example: 100.00 counts as 99.995 before the division. An amount of half a cent
                // or less counts as zero, so it cannot lower the sum.
                const Currency menor = *pagado - Currency::fromRaw(Currency::Scale / 200);
                p.pagadoEnPago += menor > Currency() ? menor / *e : Currency();
            }
        } else if (nombre == QLatin1String("TrasladoDR") || nombre == QLatin1String("RetencionDR")) {
            impuesto(a, nombre == QLatin1String("TrasladoDR"), QStringLiteral("DR"), dondeDocumento);
        } else if (nombre == QLatin1String("TrasladoP") || nombre == QLatin1String("RetencionP")) {
            impuesto(a, nombre == QLatin1String("TrasladoP"), QStringLiteral("P"),
                     QStringLiteral(" del pago %1").arg(p.numero));
        }
    }
    // Closes a payment whose end tag never came because the XML broke off.
    cierraPago();
    if (x.hasError()) falta(QStringLiteral("El complemento de pagos no es un XML válido: %1.").arg(x.errorString()));
    if (numPago == 0) falta(QStringLiteral("El complemento de pagos no tiene ningún pago."));
    if (!montoTotal)
        falta(QStringLiteral("Falta el MontoTotalPagos de los totales del complemento."));
    else if ((*montoTotal - sumaTotal.rounded(2)).abs() > kCentavo)
        falta(QStringLiteral("El MontoTotalPagos (%1) no es la suma del Monto por el TipoCambioP de cada pago (%2).")
                  .arg(texto(*montoTotal), texto(sumaTotal.rounded(2))));
    return Faltas.isEmpty();
}
