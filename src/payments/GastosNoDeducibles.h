#pragma once

#include "payments/Pago.h"
#include "platform/money/Currency.h"

#include <QString>

namespace qv::payments {

// One non-deductible expense of a payment: the expense record, its payment
// line, one cargo to the non-deductible expenses subaccount and one receipt
// of the given type.  The payment's accepted difference and the
// non-deductible kind both post through it, each with its description and
// the text of a refused cargo.
void ContabilizarGastoNoDeducible(Pago &p, qv::Currency importe, const QString &descripcion, int idTipoGastoND,
                                  const QString &fallaCargo);

// The kind's block of the save, before anything is written: appends its
// sentences to p.Errores; true when it passes.
bool ValidaGastosNoDeducibles(Pago &p, int idTipoGastoND);

// The kind routine: the chosen type, concept and total.
void ContabilizarGastosNoDeducibles(Pago &p, qv::Currency total, const QString &concepto, int idTipoGastoND);

}  // namespace qv::payments
