#pragma once

#include <QStringList>

namespace qv::test {

// The sales documents of company 1 branch 1 the cancellation and deletion
// windows act on, saved through the electronic invoice's own save and
// stamped as the stamping road records a provider's answer (its stamp row
// and the invoice's UUID): three invoices of series "SV" of 15 June 2026,
// the first for the SAT's cancellation mark, the second for the mass
// cancellation, the third for the deletion; and two invoices of customer 2
// of series "SP" with their balance for the payment receipts, SP1 of
// 10,236.03 pesos and SP2 of 1,049.45 dollars at 18.1020.  Written before
// the others' copies, so each copy has its own.  Gives what could not be
// written.
QStringList siembraVentas();

// The saves of the sales and receivables windows, each as its window fills
// it for company 1 branch 1; each gives its document's id (above 0 when it
// wrote), the test failed with the save's message otherwise.
int siembraVentasFacturacion();
int siembraVentasFacturaElectronica();
int siembraVentasPrefactura();
int siembraVentasRecibo(bool conConceptos);
int siembraVentasLiquidacionCamion();
// The express sales register: a row typed in dollars, a row read from a
// stamped file, a fuel-station invoice.
int siembraVentasExpressDolares();
int siembraVentasExpressCFDI();
int siembraVentasCombustible();
int siembraVentasFoliosEmpresa();
int siembraVentasUnidadesEmpresa();
// A credit note on the first sown invoice, and a paper waybill.
int siembraVentasNotaCredito();
int siembraVentasCartaPorte();
// The cancellation and deletion windows' paths on the sown invoices.
int siembraVentasCancelacionSAT();
int siembraVentasCancelacionMasiva();
int siembraVentasEliminacion();

}  // namespace qv::test
