#pragma once

// Peso invoices that a factoring company pays on a deposit voucher, without
// widgets: the load of the typed invoices taking the voucher's free value in
// order, the commissions (the factoring commission exempt, the normal one
// taxed with its IVA) and the net deposited, and the saver that posts each
// commission with its subtracting voucher line and then each invoice's
// register row, voucher line, journal and salesman's commission.
#include "treasury/depositos/CobranzaFacturas.h"

namespace qv::depositos {

struct ComisionesFactoraje {
    // Dollar invoices ("Facturas por Factoraje Dlls"): the rows' amounts are
    // dollars, valued in pesos at the day's rate; the commissions, the voucher
    // lines and the net deposited are pesos.
    bool dolares = false;
    bool global = true;              // "COMISIÓN GLOBAL": one typed factoring commission
    qv::Currency comisionFactoraje;  // typed when global
    qv::Currency comisionNormal;     // typed
    // Computed by totalesFactoraje.
    qv::Currency comision, iva, total, aplicado, neto;
    // The row's own factoring commission when not global, by row.
    std::vector<qv::Currency> porFila;
};

// The panel totals; "NETO DEPOSITADO" becomes e.TotalFactorajeMN (or
// e.TotalFactorajeDlls), then the voucher balance.
void totalesFactoraje(EstadoDeposito &e, const std::vector<FilaFactura> &filas, ComisionesFactoraje &c);

// Loads one typed invoice; its problems are appended to carga.mensajes, a
// settled invoice is told at once (carga.mensajeInmediato).  `libre` is the
// voucher value still free (in the account's currency), lowered by what the
// invoice takes.  With `dolares` only dollar invoices are taken, and they
// need the day's rate (carga.faltaTipoCambio when it is missing).
void agregaFacturaFactoraje(EstadoDeposito &e, std::vector<FilaFactura> &filas, const QString &texto,
                            bool esElectronica, qv::Currency &libre, CargaFactura &carga, bool dolares = false);

void GuardaCobranzaFactoraje(EstadoDeposito &e, const std::vector<FilaFactura> &filas, const ComisionesFactoraje &c,
                             ContabilidadCobro &conta);

}  // namespace qv::depositos
