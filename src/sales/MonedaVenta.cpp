/*
 * Maps a list position or a nationality to the currency names "Pesos" and "Dólares".
 */
#include "sales/MonedaVenta.h"

#include "platform/ui/Dialogs.h"

namespace qv::sales {

QString monedaElegida(int indice) {
    if (indice == 1) return QStringLiteral("Dólares");
    // A negative index, such as a Qt combo's -1 for no selection, is reported too and then falls
    // through to pesos.
    if (indice != 0) qv::ui::message(QStringLiteral("No es un tipo de moneda válido"));
    return QStringLiteral("Pesos");
}

QString monedaDelCliente(const QString &nacionalidad) {
    return nacionalidad.trimmed().toUpper() == QLatin1String("EXTRANJERO") ? QStringLiteral("Dólares")
                                                                           : QStringLiteral("Pesos");
}

}  // namespace qv::sales
