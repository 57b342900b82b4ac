#pragma once

// The month's returns entry ("Dev. S/Compras") of supplier credit notes,
// without a window: a supplier's pending invoices, a note spread over them
// (each invoice at its own exchange rate, with the fluctuation of a dollar
// invoice), the entry's ledger lines, and the save of one note in one unit
// of work: the month's entry found or created (a later note of the month is
// added to it, under its movement number), the note, and per invoice an
// entry document, the note line, the invoice's register row and its
// movements.

#include "platform/money/Currency.h"

#include <QDate>
#include <QString>
#include <vector>

namespace qv::purchases {

struct FacturaDevolucion {
    int idFactura = 0;
    QString numero;
    QDate fecha;
    Currency subtotal, iva, total, saldo, porcIVA;
    QString tipoMoneda;
    Currency tipoCambio;
    int idMoneda = 0;
    // The part of the note applied, in the invoice's currency; in pesos at
    // the invoice's rate, and the difference (the fluctuation) for dollars.
    Currency aplicado, aplicadoPesos, fluctuacion;
    bool enPesos() const { return tipoMoneda.trimmed().toUpper() == QLatin1String("PESOS"); }
};

struct NotaDevolucion {
    int ejercicio = 0, mes = 0;
    int numPoliza = 1;  // the month's entry number shown
    QString serie;
    int numero = 0;
    QDate fecha;
    QString uuid;
    int idProveedor = 0, idCuentaProveedor = 0, idCuentaDolares = 0, idCuentaFluctuacion = 0, idRFC = 0;
    QString nomProveedor;
    int idCuentaDevolucion = 0;  // the returns subaccount
    // A company that posts IVA to the expense: the "IVA" subaccount of the
    // returns subaccount's major account, which takes the note's IVA; 0
    // otherwise, and the IVA goes back to each invoice's rate subaccount of
    // "IVA POR RECUPERAR".
    int idCuentaIVAGasto = 0;
    int idMoneda = 0;  // the note's currency when no invoice takes part
    Currency porcIVA, subtotal, iva, total;
    // Withheld taxes and IEPS of the note (from its CFDI file, or the
    // database's split of an IEPS subaccount), with their rates.
    Currency retIVA, retISR, ieps;
    double porcRetIVA = 0;
    Currency porcRetISR, porcIEPS;
    std::vector<FacturaDevolucion> facturas;
};

// What the note's amount edits hold when its amounts are worked out.
struct EntradaNotaDevolucion {
    Currency subtotal, iva, total;
    bool totalVacio = true;
    // The operator last typed the subtotal or the IVA: the total is worked
    // out from them.
    bool subtotalTecleado = false;
    // The IVA rate chosen (16 for 16 %), 0 without IVA.
    Currency porcIVA;
    // Withheld rates: 0 unless the note came from its CFDI file.
    double porcRetIVA = 0;
    Currency porcRetISR;
    // The returns subaccount carries IEPS (split by the database) or an
    // exempt part (subtotal and IVA as typed).
    int idCuentaDevolucion = 0;
    bool ieps = false, parteExenta = false;
};
struct ImportesNotaDevolucion {
    bool calculado = false;  // false: the edits stay as they are
    Currency subtotal, iva, total, retIVA, retISR, ieps, porcIEPS, subtotalMasIVA;
    QString error;  // the database's text when the IEPS split failed
};
// The note's subtotal, IVA, withheld taxes and IEPS from its total (or its
// total from a typed subtotal and IVA); the IVA takes the cent the rounding
// leaves so that the parts add up to the total.
ImportesNotaDevolucion calculaImportesNota(const EntradaNotaDevolucion &e);

// A note's amount applied to one invoice in the pieces its entry posts: the
// invoice's IVA share of it (IVA × applied ÷ total, rounded once to cents)
// and the rest as the subtotal, in the invoice's currency; for an invoice in
// another currency each piece in pesos at the invoice's rate, the applied
// amount's pesos their sum and the fluctuation what the supplier's side
// takes beyond the applied amount so that the entry balances.
struct PiezasAplicadas {
    Currency subtotal, iva, subtotalPesos, ivaPesos, fluctuacion;
    Currency pesos() const { return subtotalPesos + ivaPesos; }
};
PiezasAplicadas piezasAplicadas(Currency aplicado, Currency ivaFactura, Currency totalFactura, bool enPesos,
                                Currency tipoCambio);

// The supplier's invoices pending payment, oldest first, in one query.
std::vector<FacturaDevolucion> facturasPendientesProveedor(int idProveedor);

// Spreads `total` over the invoices in their order, each taking up to its
// balance; gives what is left unapplied.
Currency reparteNotaDevolucion(Currency total, std::vector<FacturaDevolucion> &facturas);

// Applies `importe` (in the invoice's currency) to the invoice: its pesos at
// the invoice's rate and, for a dollar invoice, the fluctuation.
void aplicaANotaFactura(FacturaDevolucion &f, Currency importe);

// One ledger line of a note's application to an invoice.
struct LineaDevolucion {
    QString tipo;  // "Cargo" or "Abono"
    int idCuenta = 0;
    Currency importe;
    Currency tipoCambio;  // 0 in pesos
    int idFactura = 0;
    Currency porcIVA;
};
// The lines of one invoice: "Cargo" to the supplier (its dollar account for
// a dollar invoice, in dollars), the fluctuation (a "Cargo"; an "Abono" when
// it is negative), "Abono" of the
// IVA share and "Abono" of the subtotal share to the returns subaccount, in
// pesos; they balance.
std::vector<LineaDevolucion> lineasDevolucion(const NotaDevolucion &n, const FacturaDevolucion &f);

// The checks before the save, each sentence once; empty when it passes.
QString revisaNotaDevolucion(const NotaDevolucion &n);

struct NotaDevolucionGuardada {
    int idPoliza = 0, idNota = 0, numMovimiento = 0;
    QString mensaje;  // empty when saved
    bool ok() const { return idNota > 0; }
};
NotaDevolucionGuardada guardaNotaDevolucion(const NotaDevolucion &n);

}  // namespace qv::purchases
