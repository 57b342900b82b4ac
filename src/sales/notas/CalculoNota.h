#pragma once

#include "platform/money/Currency.h"

#include <QDate>
#include <QString>

namespace qv::sales {

// What the customer and supplier notes registered from paper hold without a
// window: the settings of each mode (credit or charge, customer or
// supplier), the note number typed with its series, the note's date in the
// period, the note's amounts from its total and IVA rate, one invoice row's
// amounts and the amount a row proposes.  The notes window and the supplier
// charge notes read them alike.

// The settings a mode derives.
struct ModoNota {
    bool credito = true;      // "Crédito"; false: "Cargo"
    bool cliente = true;      // "Cliente"; false: "Proveedor"
    QString cuentaIVA;        // fixed name of the IVA major account
    QString filtro;           // account filter column of the mode's accounts
    QString tipoPoliza;       // journal-entry type of the month's entry
    QString columnaAplicado;  // title of the applied-amount column
    QString titulo;           // the window's heading
    QString persona;          // "Cliente" / "Proveedor": name label, list column
    QString botonAlta;        // registration shortcut's caption

    // From the opener's texts, compared upper-cased and trimmed; an unknown
    // note kind is a charge note, as the heading names it.
    static ModoNota de(const QString &tipoNota, const QString &tipoPersona);
};

// The note number as typed: the series is every character before the first
// digit, the number the rest read as a whole number (0 when it is none).
struct NumeroNota {
    QString serie;
    int numero = 0;
    // Empty when the number is above 0, else "No se localizó en número de
    // la nota. Nota (<typed>). ".
    QString mensaje;
    static NumeroNota de(const QString &texto);
};

// The note's date in the period: year and month of the period with the day
// typed.  A day past the month's last gives "Capture un número válido de
// día" and no date.
struct DiaNota {
    QDate fecha;
    QString mensaje;
    static DiaNota de(int ejercicio, int mes, int dia);
};

// Subtotal and IVA inside an amount that includes IVA at `tasa` percent:
// subtotal = amount / (1 + rate / 100), never below 0, rounded to cents;
// IVA = amount - subtotal.  116.00 at 16 gives 100.00 and 16.00; 100.00 at
// 16 gives 86.21 and 13.79.
struct ImportesNota {
    Currency subtotal, iva, total;
    static ImportesNota deTotal(Currency total, Currency tasa);
    // Once the subtotal was typed: the total from subtotal and IVA, never
    // below 0, rounded to cents.
    static ImportesNota deSubtotal(Currency subtotal, Currency iva);
};

// The fixed name of the IVA subaccount of a rate: its whole part ("16", "0").
QString nomFijoIVA(Currency tasa);

// The amount an invoice row proposes for a credit note: what is still to
// apply (the balance plus what this row already held), not more than the
// invoice's balance; for customers 0 when nothing is left to apply.
Currency aplicadoPropuesto(Currency saldoPorAplicar, Currency enRenglon, Currency saldoFactura, bool cliente);

}  // namespace qv::sales
