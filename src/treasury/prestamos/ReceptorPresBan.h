#pragma once

#include "platform/money/Currency.h"

#include <QString>

// Implemented by the bank-loan payment window for its two dialogs (caller
// key "Alta Pagos Prestamos"): the capital split hands back its total, the
// concept dialog the name it registered.
class ReceptorPresBan {
public:
    virtual ~ReceptorPresBan() = default;
    virtual void CapitalCapturado(qv::Currency total) = 0;
    virtual void ConceptoAgregado(const QString &nombre) = 0;
};
