#pragma once

#include "platform/money/Currency.h"
#include "platform/money/Rate.h"

#include <QString>
#include <QStringList>

#include <functional>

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
    // Percent; two thirds of 16 % shown as the decimal 10.6666667 and
    // worked as two thirds of the IVA charged (TotalesFactura::dosTerciosIVA).
    qv::Rate porcIVA;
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
// subtotal at cents (two thirds of the IVA as two thirds of the IVA charged
// on it); the IVA takes up every rounding difference, so that
// total = subtotal + IVA - withholdings holds exactly.  Rates in percent.
ImportesVentaExpress importesDesdeTotal(Currency total, Currency porcIVA, Rate porcRetIVA, Currency porcRetISR);

// The amounts typed one by one, added up into the total (never below 0).
ImportesVentaExpress importesSumados(Currency subtotal, Currency iva, Currency retIVA, Currency retISR);

// The capture panel of the stamped-file register as the clerk leaves it.
struct PanelVentaXML {
    // Amounts typed (or read from the file): taken as they stand, only the
    // total added up; otherwise the total typed alone is worked backwards.
    bool tecleados = false;
    bool conIEPS = false;   // the income subaccount carries IEPS
    bool gasolina = false;  // a gasoline income ("GASOLINA", "GASOLINA MAGNA", "GASOLINA PREMIUM")
    bool totalVacio = false;
    Currency subtotal, iva, retIVA, retISR, ieps, total;
    Currency porcIVA;  // the rate of the computation, 16 for 16 %
    RetencionVentaExpress retencion;
};

// The database's split of a total that carries IEPS for the income account
// (stpCalcDesgIEPS): subtotal, IEPS and the account's IEPS rate; false with
// the reason in `error`.
struct DesgloseIEPSVenta {
    Currency subtotal, ieps, porcIEPS;
};
using DesglosaIEPSVenta =
    std::function<bool(Currency porcIVA, Currency iva, Currency total, DesgloseIEPSVenta &d, QString &error)>;

struct ImportesVentaXML {
    bool calculado = false;  // false: nothing to work out (no total), or `error`
    Currency subtotal, iva, retIVA, retISR, ieps, total, subtotalMasIVA, porcIEPS;
    QString error;
};

// The panel's amounts: typed ones added up into the total (with IEPS the
// subtotal and IEPS split from the total by the database, a gasoline's base
// its IVA at the rate); a total typed alone broken into subtotal, IVA and
// withholdings at their rates (each at cents; a difference under 0.05 goes
// into an IVA above 0.04, so the row adds up), with IEPS split by the
// database and the IVA what is left; a gasoline's subtotal typed bears the
// rate.  Every amount at cents.
ImportesVentaXML importesVentaXML(const PanelVentaXML &p, const DesglosaIEPSVenta &desglosa);

// "GASOLINA", "GASOLINA MAGNA", "GASOLINA PREMIUM" (any case).
bool esGasolinaVentaExpress(const QString &nomFijo);

// The percent `parte` is of `base`, at ten decimals, half away from zero (0
// for a base not above zero): 106.67 of 1,000.00 is 10.667.
Rate tasaDeVentaExpress(Currency parte, Currency base);

// "10.6666667", "4", "16", "0": a rate as the grid shows it.
QString textoTasaVentaExpress(Rate porcentaje);

// The fixed name of the income that takes no IVA and asks for no RFC.
bool esNoDeducibleVentaExpress(const QString &nombre);

}  // namespace qv::sales
