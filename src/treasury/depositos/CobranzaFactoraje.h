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
    bool global = true;              // "COMISIÓN GLOBAL": one typed factoring commission
    qv::Currency comisionFactoraje;  // typed when global
    qv::Currency comisionNormal;     // typed
    // Computed by totalesFactoraje.
    qv::Currency comision, iva, total, aplicado, neto;
    // The row's own factoring commission when not global, by row.
    std::vector<qv::Currency> porFila;
};

// The panel totals; "NETO DEPOSITADO" becomes e.TotalFactorajeMN, then the
// voucher balance.
void totalesFactoraje(EstadoDeposito &e, const std::vector<FilaFactura> &filas, ComisionesFactoraje &c);

// Loads one typed invoice; its problems are appended to carga.mensajes, a
// settled invoice is told at once (carga.mensajeInmediato).  `libre` is the
// voucher value still free, lowered by what the invoice takes.
void agregaFacturaFactoraje(EstadoDeposito &e, std::vector<FilaFactura> &filas, const QString &texto,
                            bool esElectronica, qv::Currency &libre, CargaFactura &carga);

void GuardaCobranzaFactoraje(EstadoDeposito &e, const std::vector<FilaFactura> &filas, const ComisionesFactoraje &c,
                             ContabilidadCobro &conta);

}  // namespace qv::depositos
