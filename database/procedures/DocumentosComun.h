#pragma once

// Helpers of the procedures of the remaining documents (receipts,
// remissions, quotations, pre-invoices, petty cash, taxes, payroll, assets).
#include "database/procedures/ContabilidadComun.h"

namespace qv::procedures::documentos {

using conta::cuenta;

// Registration of each group of document procedures.
void registraDocumentosRecibos();
void registraDocumentosRemisiones();
void registraDocumentosPrefacturas();
void registraDocumentosNominas();

}  // namespace qv::procedures::documentos
