#pragma once

#include <QString>

// The taxes by rate of an invoice's stored lines (parameter :pIDFactura), for
// the query module and for the readers of a stored invoice on any connection.
namespace qv::data {

// One row per IVA rate; lines at rate 0 count only when zero-rated or exempt,
// each kind on its own row.
QString sqlTasasIVAFactura();
// One row per IEPS rate of the lines that carry IEPS.
QString sqlTasasIEPSFactura();

}  // namespace qv::data
