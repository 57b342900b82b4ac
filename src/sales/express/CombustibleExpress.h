#pragma once

#include "documents/TotalesFactura.h"
#include "platform/money/Currency.h"
#include "platform/money/Rate.h"

#include <QList>
#include <QString>

class Tfunc;

// The fuel-station side of the express sales register, without any widget:
// the month's IEPS per litre and prices of the three fuels, the amounts of a
// fuel line (the IEPS split out of the price by the litre, then the IVA and
// the withholdings through the invoice calculator), an invoice of several
// lines, and the checks that keep a line off the books.
namespace qv::sales {

enum class Combustible { Ninguno = -1, Magna = 0, Premium = 1, Diesel = 2 };

// By the fixed name of the income subaccount: "GASOLINA MAGNA",
// "GASOLINA PREMIUM", "DIESEL" (any case); Ninguno for any other income.
Combustible combustibleDe(const QString &nomCuentaFijo);

// The month's data of the three fuels.  A rate not captured for the month is
// negative; a price is the month's price less its IEPS, never below 0 (0
// when none was captured).
struct MesCombustible {
    Currency tasaIEPS[3] = {Currency(-1), Currency(-1), Currency(-1)};
    Currency precio[3];

    // The IEPS per litre a line of that income carries (0 for no fuel, or
    // for a fuel whose rate is missing).
    Currency factorIEPS(Combustible c) const;
};

// Read through the month's rates ("IEPS Magna", "IEPS Premium", "IEPS
// Diesel") and the prices of the fixed accounts "GASOLINA MAGNA",
// "GASOLINA PREMIUM" and "Diesel".
MesCombustible cargaMesCombustible(Tfunc &func, int ejercicio, int mes);

// The amounts of one line: subtotal = (price with IEPS - IEPS per litre,
// never below 0) x litres at cents, IEPS = litres x IEPS per litre at cents,
// then IVA and withholdings as any invoice line carrying that IEPS (the IVA
// on the subtotal with the IEPS, LIVA art. 18).  Rates in percent.
qv::documents::ImportesLinea importesLineaCombustible(Currency precioConIEPS, Currency cantidad, Currency factorIEPS, Currency porcIVA,
                                       Rate porcRetIVA, Currency porcRetISR);

// One line of a fuel-station invoice.
struct LineaCombustible {
    int idCuentaIngreso = 0, idCtaIVA = 0;
    QString nomIngreso, nomFijo;
    bool conIVA = true, exenta = false, tieneRetencion = false;
    Currency porcIVA;  // percent
    Rate porcRetIVA;
    Currency porcRetISR;
    Currency precioConIEPS, cantidad;
    // Worked by calcula(); amounts typed by hand are kept when `manual`.
    bool manual = false;
    Currency factorIEPS;
    qv::documents::ImportesLinea importes;

    void calcula(const MesCombustible &mes);
};

// One invoice of the month: its header and lines.
struct FacturaCombustible {
    int idFactura = 0;  // the saved invoice; 0 while it is new
    qint64 numFactura = 0;
    int dia = 0;
    int idCliente = 0, idRFC = 0;
    bool cancelada = false;
    QList<LineaCombustible> lineas;

    // The invoice's totals: the sums of its lines.
    qv::documents::ImportesLinea totales() const;
};

// Everything that keeps the invoice from being saved, in one text (each
// sentence naming its line as "Fila: n. "); empty when it may.  `diasMes`:
// the days of the month loaded.
QString revisaFacturaCombustible(const FacturaCombustible &f, const MesCombustible &mes, int diasMes);

}  // namespace qv::sales
