#pragma once

// The collections behind the cash-basis IVA collected, dated by their
// registration: one row per deposit slip and invoice collected in the
// months, then the credit notes applied to customer invoices in them.
#include "platform/db/Connection.h"

#include <QString>

namespace qv::procedures::soporteiva {

// Where the listings read their payment rows: the year's own register rows
// from the tables, or (the reference the tests hold them to)
// vista_facturas_gravado_exento_pagos, which groups every invoice line and
// statement line of the firm.
enum class Fuente { Tablas, Vista };

// The query of those rows, with the parameters :pEjercicio, :pMesIni,
// :pMesFin, :pIDEmpresa and :pIDSucursal.  Read by the stored procedure
// stpGenerarRepSopIVACobCHGira and kept by the report data module.
QString sqlIVACobradoCHGira(db::Engine motor, Fuente fuente = Fuente::Tablas);

// The collections of the statement basis: the customer payments whose
// deposit slip first reached the bank statement in the months, one row per
// slip and invoice, with the same parameters (Tconta.RepSopIVACobEdoCta).
QString sqlIVACobradoEdoCta(db::Engine motor, Fuente fuente = Fuente::Tablas);

}  // namespace qv::procedures::soporteiva
