#pragma once
// A waybill's freight record with its packages in one call
// (stpAltaFacturaTransConBultos): the record as Tfunc::AltaFacturaTrans
// writes it and the packages as Tfunc::AltaFacturaTransDets writes them, the
// record's check, the record and the packages sent together.
#include "data/Tfunc.h"

#include <vector>

namespace qv::data {

// The record's id; 0 when the invoice does not exist or already has a record
// (or the record is refused), -398 a refused package, -5 a value missing;
// the text in func->MensajeError.  Nothing is written on a refusal.
//
// `sinEsperar`, for a save that reads the record's id back from nowhere: on
// PostgreSQL, inside a unit of work whose caller holds a db::Pipeline open,
// the record and its packages go with the unit's next wait and the call
// answers 1.  Refused there (a missing invoice or a second record refused
// by the record's own statement, or a package), the wait throws the text
// this call would have given, "Error desconocido. ..." or "Hubo un error al
// registrarse el detalle ...", wherever it is (the unit's commit included),
// and nothing of the unit stays.
int altaFleteConBultos(int idFactura, const Tfunc::Flete &f, const std::vector<Tfunc::BultoFactura> &bultos,
                       const QString &usuario, bool sinEsperar = false);

}  // namespace qv::data
