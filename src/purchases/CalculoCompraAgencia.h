#pragma once

// The arithmetic and checks of one supplier-invoice line of a travel
// agency's purchase, kept apart from the grid so each rule can be checked
// alone: the split of a typed total into subtotal and IVA (or the total of a
// subtotal and IVA typed by hand) and the checks before the grid adds the
// next line.

#include "platform/money/Currency.h"

#include <QString>
#include <functional>

// One line of the purchase's invoice grid.  Amounts read 0 when their cell is
// blank; totalVacio tells a blank total apart from a total of 0.
struct LineaCompraAgencia {
    QString dia, ref, numProveedor, proveedor, concepto, tieneIVA, porcIVA;
    qv::Currency subtotal, iva, total;
    bool totalVacio = true;
    int idCliente = 0, idProveedor = 0, idCuentaContable = 0, idSubcuentaIVA = 0, idRFC = 0, idFactura = 0;
    // Subtotal or IVA typed by hand: the total follows them.
    bool modificaSubtotal = false;
    // The concept's account bears no IVA (exempt, or "GASTOS NO DEDUCIBLES").
    bool sinIVA = false;

    bool guardada() const { return idFactura > 0; }
    // A line the save writes: not saved yet and with a total above 0.
    bool nueva() const { return !guardada() && total > qv::Currency(); }
};

class CalculoCompraAgencia {
public:
    // "Sí" or "Si".
    static bool ConIVA(const QString &tieneIVA);
    // The rate of a "%" cell (blank: 0); throws TextConversionError when it is
    // not a number.
    static qv::Currency Tasa(const QString &porcIVA);
    // Works the line out again.  By hand: the total is subtotal + IVA (never
    // below 0).  Automatic with a total: subtotal and IVA from the total at
    // the line's rate, each rounded to cents, and the IVA subaccount of that
    // rate (subcuentaIVA: the subaccount of "IVA POR RECUPERAR" whose fixed
    // name is the rate's whole part, 0 when none).  faltaTasa is set when the
    // line bears IVA and its rate is blank (it counts 0).
    static void Recalcula(LineaCompraAgencia &l, const std::function<int(const QString &)> &subcuentaIVA,
                          bool *faltaTasa = nullptr);
    // The checks of the last line before the grid adds another, every failed
    // one's text in order; empty when the line passes.
    static QString RevisaLinea(const LineaCompraAgencia &l, int diasMes);
    // Whether a day fits the month.
    static bool DiaValido(const QString &dia, int diasMes);
};
