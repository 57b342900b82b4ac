#pragma once

#include "platform/money/Currency.h"

#include <QString>
#include <QVector>

// A fixed concept of the catalogue applied to a receipt: one whole line of
// one unit at the amount typed next to it.
struct ConceptoAplicado {
    QString numProducto;
    QString descripcion;
    qv::Currency importe;
    int idProducto = 0;
};

// Implemented by the windows that open the fixed-concept catalogue with a
// caller key: the catalogue hands back, in list order, the concepts given an
// amount, and the window appends them as lines and sums again.
class ReceptorConceptos {
public:
    virtual ~ReceptorConceptos() = default;
    virtual void RecibeConceptos(const QString &origen, const QVector<ConceptoAplicado> &conceptos) = 0;
};
