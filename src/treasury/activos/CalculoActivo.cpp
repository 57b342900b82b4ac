/*
 * Works out the amounts of an asset purchase, from an invoice total or from a typed subtotal and
 * IVA, and puts a total in words. The functions keep no state between calls.
 */
#include "treasury/activos/CalculoActivo.h"

#include "platform/money/Proporcion.h"
#include "platform/money/TLetras.h"

#include <algorithm>

using qv::Currency;

namespace {

const Currency Cien = Currency(100);

Currency noNegativo(Currency c) {
    return std::max(c, Currency());
}

}  // namespace

bool CalculoActivo::ConLimite(const QString &tipoFijo) {
    const QString t = tipoFijo.trimmed().toUpper();
    return t == QStringLiteral("AUTOMOVILES") || t == QStringLiteral("EQUIPO DE TRANSPORTE");
}

ImportesActivo CalculoActivo::DesdeTotal(Currency total, Currency tasa, Currency limite, const QString &tipoFijo) {
    ImportesActivo r;
    r.total = total;
    Currency gravable = total;
    const Currency factor = Currency(1) + tasa / Cien;
    if (ConLimite(tipoFijo)) {
        // Limit 175,000 at 16% becomes 203,000 with IVA. A total of 232,000 then leaves 29,000
        // non-deductible, a subtotal of 175,000 and IVA of 28,000.
        const Currency limiteConIVA = limite + qv::parteProporcional(limite, tasa, Cien);
        if (total > limiteConIVA) {
            r.noDeducible = total - limiteConIVA;
            gravable = limiteConIVA;
        }
    }
    r.subtotal = noNegativo((gravable / factor).rounded(2));
    r.iva = noNegativo((r.subtotal * tasa / Cien).rounded(2));
    r.subtotalAntRet = noNegativo((r.subtotal + r.iva).rounded(2));
    // A fraction below four cents is taken off IVA: the invoice's subtotal
    // before retentions stays whole.
    const qint64 fraccion = r.subtotalAntRet.raw() % Currency::Scale;
    // Total 100.02 at 16% gives 86.22 plus 13.80. The 0.02 is under four cents, so the sum becomes
    // 100.00 and IVA 13.78.
    if (fraccion < 400) {
        r.subtotalAntRet = Currency::fromRaw(r.subtotalAntRet.raw() - fraccion);
        r.iva = noNegativo(r.subtotalAntRet - r.subtotal);
    }
    return r;
}

ImportesActivo CalculoActivo::Manual(Currency subtotal, Currency iva, const ImportesActivo &antes) {
    ImportesActivo r = antes;
    r.subtotal = subtotal;
    r.iva = iva;
    r.total = subtotal + iva;
    return r;
}

QString CalculoActivo::EnLetra(Currency total, const QString &moneda, const QString &simbolo) {
    return TLetras::ImporteEnLetra(total, moneda, simbolo);
}
