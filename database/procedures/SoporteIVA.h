#pragma once

// The collections behind the cash-basis IVA collected, dated by their
// registration: one row per deposit slip and invoice collected in the
// months, then the credit notes applied to customer invoices in them.
#include <QString>

namespace qv::procedures::soporteiva {

// The query of those rows, with the parameters :pEjercicio, :pMesIni,
// :pMesFin, :pIDEmpresa and :pIDSucursal.  Read by the stored procedure
// stpGenerarRepSopIVACobCHGira and kept by the report data module.
QString sqlIVACobradoCHGira();

}  // namespace qv::procedures::soporteiva
