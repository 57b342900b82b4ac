#pragma once

#include <QString>

// The currency a sales window's lists choose.
namespace qv::sales {

// The invoice's currency by its place in the window's currency list: the
// first entry pesos, the second dollars; any other is told to the user and
// taken as pesos.
QString monedaElegida(int indice);

// The customer's currency by his nationality as the list names it:
// "Extranjero" dollars, any other pesos.
QString monedaDelCliente(const QString &nacionalidad);

}  // namespace qv::sales
