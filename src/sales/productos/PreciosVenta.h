#pragma once

#include "platform/money/Currency.h"

#include <QDate>
#include <QString>
#include <vector>

namespace qv::sales {

// The sale prices of the sales subaccounts, widget-free: which layout a
// company works in, the IEPS type of a fuel subaccount, the cells of a row
// and the check before saving.

// Fuel stations capture the price with and without the fuel IEPS.
bool esLayoutCombustible(const QString &claveEmpresa);
// "IEPS Magna", "IEPS Premium", "IEPS Diesel" by the subaccount's fixed
// name; empty for any other subaccount.
QString tipoIEPSCombustible(const QString &nomCuentaFijo);
// A price as the grid shows it in six decimals ("###,###,##0.000000").
QString precioSeisDecimales(double precio);
// Fuel layout: the price without IEPS from the total (never below 0), and
// the total from the price.
double precioSinIEPS(double total, double ieps);

// 01/01/1900, the empty date.
QDate fechaVacia();
// A date typed as "dd/mm/yyyy"; invalid when it is none.
QDate fechaDeTexto(const QString &texto);
// What the clerk is told of a date that is not one.
QString mensajeFechaInvalida(const QString &texto);

// One data row of the prices grid as the check reads it.
struct FilaPrecioVenta {
    int fila = 0;              // the grid row, for the message
    QString precio;            // the price that is saved (plain: new price; fuel: price with IEPS)
    QString fechaActual;       // date of the current price ("Nulo" when none)
    QString fechaNueva;        // plain layout: the date the new price applies from
    QString idProductoCuenta;  // blank when the subaccount has no product-account record
};

struct RevisionPrecios {
    QString mensaje;            // empty: the prices may be saved
    std::vector<size_t> filas;  // the rows taking part (a price above 0), top down
    std::vector<qv::Currency> precios;
    std::vector<QDate> fechas;  // the date each row's price is saved with
    bool ok() const { return mensaje.isEmpty(); }
};

// Every check runs and adds its text.  A price that is not a number throws
// TextConversionError (the window puts the focus on its cell); a negative
// one is refused.  `fechaAplica` is the date picker's (fuel layout).
RevisionPrecios revisaPrecios(const std::vector<FilaPrecioVenta> &filas, bool combustible, const QDate &fechaAplica);

}  // namespace qv::sales
