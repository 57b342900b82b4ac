#pragma once

#include "platform/money/AmountText.h"
#include "platform/money/Currency.h"

#include <QString>

// The purchase the purchase picker hands back to the sales window that
// opened it.  Id 0 means "no purchase": the caller clears its purchase.
struct CompraDevuelta {
    QString origen;  // the caller key the opener gave the picker
    int idCompra = 0;
    int numCompra = 0;
    qv::Currency totalCompra;

    // What the caller's purchase edit shows: empty without a purchase.
    QString texto() const {
        if (idCompra <= 0) return QString();
        return QStringLiteral("No. ") + QString::number(numCompra) + QStringLiteral(", Total: ") +
               qv::conMascara(totalCompra);
    }
};

// Implemented by the windows that link a document to a purchase (the
// electronic invoice, the receipts, the quotation): the picker calls it when
// the user presses "SELECCIONAR"; each window takes only its own caller key.
class ReceptorCompra {
public:
    virtual ~ReceptorCompra() = default;
    virtual void RecibeCompra(const CompraDevuelta &compra) = 0;
};
