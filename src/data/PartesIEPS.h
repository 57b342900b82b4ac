#pragma once

// The IEPS shares of the invoices one payment or collection settles, worked
// out here as stpGuardarContaIEPS posts them (database/procedures
// ParteIEPS.h), for a save that writes them with its other ledger lines
// instead of one call per invoice: the invoices read once per save, the
// "IEPS" subaccounts once per save.
#include "platform/money/Currency.h"
#include "platform/money/Rate.h"

#include <QString>

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace qv::cobros {

class PartesIEPS {
public:
    // What the share needs of an invoice.
    struct Factura {
        QString tipoFactura, numFacComp;
        Currency ieps, total;
    };
    // An invoice read by the saver with its own rows.
    void conoce(int idFactura, Factura f) { facturas_[idFactura] = std::move(f); }
    // Reads the company's invoices among `ids` in a few statements.
    void lee(const std::vector<int> &ids);

    // The share's two lines: the cargo and the abono account, the amount in
    // pesos (0: nothing to move) and the invoice number the lines carry.
    struct Parte {
        int cargo = 0, abono = 0;
        Currency importe;
        QString numero;
    };
    // The share of `pagado` (in the invoice's currency) of `totalPagar`
    // (the invoice's total when 0), in pesos: a dollar invoice's at
    // `tipoCambioFactura`.  None for an invoice not read, or one the call
    // would refuse (no kind, another kind, an "IEPS" subaccount missing): the
    // saver leaves it to the call, which answers as always.
    std::optional<Parte> parte(int idFactura, Currency pagado, Currency totalPagar, Rate tipoCambioFactura);

private:
    // The two subaccounts of a sale's (true) or a purchase's share; 0 when
    // one is missing.
    std::pair<int, int> cuentas(bool venta);

    std::map<int, Factura> facturas_;
    std::map<bool, std::pair<int, int>> cuentas_;
};

}  // namespace qv::cobros
