#pragma once

#include "treasury/activos/CalculoFinActivo.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

// One payment to the creditor that financed a fixed asset, as the window
// holds it.
struct PagoFinActivo {
    // The bank account (its ledger subaccount) and its text in the list.
    int idBancoCuenta = 0;
    QString bancoTexto;
    // "Cheque", "Transferencia", "Tarjeta de Débito" or another listed kind.
    QString tipoCheque;
    // The number typed and the one the window proposed (0: none).
    int numCheque = 0, numMostrado = 0;
    QDate fecha;
    int ejercicio = 0, mes = 0;  // as the window shows them
    // The creditor (a subaccount of "ACREEDORES DIVERSOS") and its asset invoice.
    int idAcreedor = 0;
    QString nomAcreedor;
    int idFactura = 0;
    qint64 numFactura = 0;
    DesgloseFinActivo desglose;
    QVector<LineaFinActivo> lineas;
};

// The fixed accounts the payment posts to, by their fixed names.
struct CuentasFinActivo {
    int intereses = 0, comisiones = 0, noDeducibles = 0, ivaPorRecuperar = 0, ivaRecuperado = 0;
    static CuentasFinActivo Busca();
};

// The financed-asset payment without a window: the proposed number, the
// checks, the save through the payment write (header and bank abono, the
// invoice's register row, the expense, the breakdown, the payment lines and
// every movement under one movement number in one unit of work), the lookup
// of a saved payment and its deletion.
class GuardadoFinActivo {
public:
    // The number the window proposes for the kind on the account (cheques
    // run on per account, transfers and card payments per month); 0 for
    // the other kinds.
    static int NumeroPropuesto(int idBancoCuenta, const QString &tipoCheque, const QDate &fecha);

    // Every check; the collected text (empty when it passes) with Foco the
    // field of the first one that failed.  Leaves FechaLinea the last bank
    // line's date.
    QString Valida(const PagoFinActivo &c);
    // Writes the payment; false with Mensaje and nothing written.  Avisos
    // holds what the routines say at once (shown after the unit ended).
    bool Guarda(PagoFinActivo &c);
    // Deletes a saved payment with everything it wrote.
    static bool Elimina(int idCheque);

    // The saved payment of the account, kind and number (transfers and card
    // payments in the month): its id, 0 when none or more than one.
    static int Busca(const PagoFinActivo &c);
    // Loads a saved payment of the current company: creditor, invoice,
    // breakdown and bank lines.
    static bool Consulta(int idCheque, PagoFinActivo &c);
    // The invoice's balance still owed, in the current company (0 when none).
    static qv::Currency SaldoFactura(int idFactura, int idAcreedor);

    QString Mensaje, Foco;
    QStringList Avisos;
    QDate FechaLinea;
    int IDCheque = 0, NumMovimiento = 0, NumCheque = 0;
    // What the clerk is told when the number shown was taken meanwhile.
    QString AvisoNumero;
    CuentasFinActivo Cuentas;
};
