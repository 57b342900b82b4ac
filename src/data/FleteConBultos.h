#pragma once
// A waybill's freight record with its packages in one call
// (stpAltaFacturaTransConBultos): the record as Tfunc::AltaFacturaTrans
// writes it and the packages as Tfunc::AltaFacturaTransDets writes them, the
// record's check, the record and the packages sent together.  With a
// FleteEnEspera alive they go with the caller's next wait instead
// (database/procedures/FleteEnEspera.h).
#include "data/Tfunc.h"
#include "database/procedures/FleteEnEspera.h"

#include <vector>

namespace qv::data {

// The record's id; 0 when the invoice does not exist or already has a record
// (or the record is refused), -398 a refused package, -5 a value missing;
// the text in func->MensajeError.  Nothing is written on a refusal.
int altaFleteConBultos(int idFactura, const Tfunc::Flete &f, const std::vector<Tfunc::BultoFactura> &bultos,
                       const QString &usuario);

using procedures::FleteEnEspera;

// The answer of a call left in `f`, once the caller has waited, with its
// text in func->MensajeError as the call itself gives it (`rechazada` as
// FleteEnEspera::resultado takes it).  A refusal marks the caller's unit of
// work refused, so it can only be rolled back.
int resultadoFleteConBultos(const FleteEnEspera &f, qint64 rechazada);

}  // namespace qv::data
