#pragma once

#include "platform/money/Currency.h"

#include <QString>
#include <QStringList>

// The arithmetic of one row of the express sales register, without any
// widget: the withholdings a customer makes by the income type it pays, the
// amounts worked out backwards from a total typed alone (or added up from the
// amounts typed one by one), and the check of the withholdings a row carries.
//
// The customer withholds, so the rules apply only to a legal-person customer
// paying in pesos: fees and rent of a natural-person company (two thirds of
// the IVA and 10 % of ISR, LIVA art. 1-A and LISR arts. 106 and 116), medical
// fees of a natural person (ISR only: the service is exempt of IVA), freight
// (4 % of IVA, RLIVA art. 3) and scrap (all of its IVA, LIVA art. 1-A) of any
// company.
namespace qv::sales {

struct RetencionVentaExpress {
    bool tiene = false;
    // Percent; the two thirds of 16 % held as the decimal 10.6666667.
    double porcIVA = 0;
    Currency porcISR;
};

// The parties of a row's withholding.
struct PartesVentaExpress {
    QString tipoMoneda;          // "Pesos"
    QString tipoPersonaCliente;  // "Moral" / "Física"
    QString tipoPersonaEmpresa;
    QString nomFijoIngreso;  // the fixed name of the income subaccount
};

RetencionVentaExpress retencionVentaExpress(const PartesVentaExpress &p);

// The sentences of every rule the amounts withheld on row `fila` break
// (each ending "Fila: " + row + ". "); empty when they keep them.
QStringList revisaRetencionVentaExpress(const PartesVentaExpress &p, Currency retIVA, Currency retISR, int fila);

struct ImportesVentaExpress {
    Currency subtotal, iva, retIVA, retISR, subtotalAntRet, total;
};

// From the total alone: the subtotal is the total over one plus the IVA rate
// less both withholding rates, at cents; each withholding is its rate of the
// subtotal at cents; the IVA takes up every rounding difference, so that
// total = subtotal + IVA - withholdings holds exactly.  Rates in percent.
ImportesVentaExpress importesDesdeTotal(Currency total, Currency porcIVA, double porcRetIVA, Currency porcRetISR);

// The amounts typed one by one, added up into the total (never below 0).
ImportesVentaExpress importesSumados(Currency subtotal, Currency iva, Currency retIVA, Currency retISR);

// "10.6666667", "4", "16", "0": a rate as the grid shows it.
QString textoTasaVentaExpress(double porcentaje);

// The fixed name of the income that takes no IVA and asks for no RFC.
bool esNoDeducibleVentaExpress(const QString &nombre);

}  // namespace qv::sales
