#pragma once

#include "platform/money/Currency.h"

#include <QString>

// The amounts of an asset purchase: what the clerk types (the invoice total,
// or subtotal and IVA by hand) turned into what the save writes.
struct ImportesActivo {
    qv::Currency subtotal;     // deductible price before IVA
    qv::Currency noDeducible;  // part of the price above the type's deduction limit
    qv::Currency iva;
    qv::Currency subtotalAntRet;  // subtotal plus IVA after the cents rule
    qv::Currency total;           // the invoice total
};

class CalculoActivo {
public:
    // Cars and transport equipment carry a deduction limit.
    static bool ConLimite(const QString &tipoFijo);
    // From the invoice total at the IVA rate (percent): for a type with a
    // limit, the part of the total above the limit raised by IVA is split off
    // as non-deductible (a type without a limit has 0, so all of it is).
    static ImportesActivo DesdeTotal(qv::Currency total, qv::Currency tasa, qv::Currency limite,
                                     const QString &tipoFijo);
    // Subtotal and IVA typed by hand: the total is their sum; the
    // non-deductible part and the subtotal before retentions stay as they were.
    static ImportesActivo Manual(qv::Currency subtotal, qv::Currency iva, const ImportesActivo &antes);
    // "MIL DOSCIENTOS TREINTA Y CUATRO PESOS 50/100 $": the whole part in
    // words, the currency, the cents and the currency symbol, upper-cased.
    static QString EnLetra(qv::Currency total, const QString &moneda, const QString &simbolo);
};
