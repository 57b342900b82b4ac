#pragma once

#include "documents/TotalesFactura.h"

#include <QString>
#include <QStringList>

// Which withholding a customer may make on a sales line, by the law that
// obliges it: the customer withholds, so the customer must be a legal entity
// in Mexico paying in pesos, and the rates follow the seller.
//  - IVA (LIVA art. 1-A and RLIVA art. 3): two thirds of the tax (10.6667 %)
//    on fees, rent and commissions of an individual; 4 % on freight and 6 %
//    on staff placed at the customer's disposal, whoever the seller is.
//  - ISR: 10 % on fees and rent of an individual (LISR arts. 106 and 116);
//    1.25 % when the individual is in the simplified trust regime (LISR art.
//    113-J); nothing for a legal entity or the fiscal incorporation regime.
namespace qv::sales {

struct PartesRetencion {
    QString tipoPersonaEmpresa;  // "Moral" / "Física"
    QString tipoPersonaCliente;
    QString regimenEmpresa;  // the issuer regime's name
    QString tipoMoneda;      // the invoice's currency ("Pesos")
    bool clienteExtranjero = false;
    double tasaIVALinea = 0;  // the IVA rate the line carries, in percent
};

// The rates offered on the line, as the combos show them.
QStringList tasasRetencionIVA();
QStringList tasasRetencionISR();
// A rate as the combos show it: "10.6667", "1.25", "4", "0".
QString textoTasaRetencion(double tasa);
// The rate a line withholds for the one chosen or typed: "10.6667" names
// two thirds of the 16 % IVA and is kept as textoDosTerciosIVA names it: the
// line's amount is then two thirds of its IVA (TotalesFactura::dosTerciosIVA),
// not a tenth of a cent over on every thousand; any other rate is kept as
// given.
double tasaRetencionIVALinea(double tasa);
// The withholding rate a line writes (six decimals, the CFDI's TasaOCuota
// over a hundred): for two thirds of the IVA it is two thirds of the line's
// own IVA rate ("10.666667" at 16 %, "5.333333" at the 8 % of the border
// zone), so the rate and the amount withheld agree; any other rate as given.
QString textoTasaRetencionIVALinea(double porcRetIVA, Currency porcIVA);
// The IVA a line withholds on `baseIVA` at its four decimals: two thirds of
// the IVA charged at `porcIVA` when the rate names them
// (TotalesFactura::dosTerciosIVA), else `porcRetIVA` percent of the base.
Currency retencionIVALinea(double porcRetIVA, Currency porcIVA, Currency baseIVA);

// esDosTerciosIVA and textoDosTerciosIVA: documents/TotalesFactura.h.

// Why the customer may not withhold `tasa` percent on the line; empty when
// it may (a rate of 0 always may).
QString motivoRetencionIVA(const PartesRetencion &p, double tasa);
QString motivoRetencionISR(const PartesRetencion &p, double tasa);

}  // namespace qv::sales
