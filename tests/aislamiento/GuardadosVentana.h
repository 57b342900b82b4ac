#pragma once

#include <QString>

namespace qv::test {

// The saves that live in a window, run by the window itself as a clerk runs
// them, offscreen, for company 1 branch 1: the window opened from the
// registry with the modes the menu gives it, the capture typed, "Guardar"
// pressed.  Each gives the id of what it wrote (0 and the test failed with
// the window's messages when it wrote nothing).

// A payment receipt of company 1's customer 2 of `monto` in the currency
// `cveMoneda` ("MXN", "USD") at `tipoCambio`, applied to the invoice typed
// as `factura` ("SP1"), by SPEI to company 1's first bank account: the
// receipt's id.  The stamp stands in for the provider's (its records are
// tested apart).
int guardaComplementoPago(const QString &fecha, const QString &monto, const QString &cveMoneda,
                          const QString &tipoCambio, const QString &factura);

// The provisional-payments window's capture of the taxes of `mes` of 2026
// of company 1 branch 1 on one capture line: the withholding on wages and
// the other IVA withholdings, each its amount due in full; the ids of the
// tax rows it registers are the rows the tax payment pays.  Gives how many
// rows it wrote.
int registraImpuestosConLinea(int mes, const QString &lineaCaptura, const QString &retSalarios, const QString &retIVA,
                              const QString &fechaDeclaracion);

// The federal tax payment window: the capture line chosen from the year's
// list, its taxes sent to the grid, paid whole by transfer on `fecha` from
// company 1's first bank account for `importe`: the transfer's id.
int pagaLineaCaptura(const QString &lineaCaptura, const QString &fecha, const QString &importe, int idBancoCuenta);

}  // namespace qv::test
