#pragma once

#include <QString>

class QWidget;
class ReceptorCliente;
class TfrmAltaClientes;
class TfrmBusquedaClientes;

namespace qv::parties {

// How a document window opens the customer search under its caller key: a
// window of `duenio`, known as frmBusquedaClientes while it lives, titled
// with the company and the symbol of `tipoMoneda`, handing the chosen
// customer to `receptor`; application modal when `modal`.
TfrmBusquedaClientes *abreBusquedaClientes(QWidget *duenio, ReceptorCliente *receptor, const QString &origen,
                                           int idMoneda, const QString &tipoMoneda, bool modal);

// The customer master, application modal, for a customer handed back under
// the caller key to `receptor` (null: to the owner when it takes customers).
TfrmAltaClientes *abreAltaClientes(QWidget *duenio, const QString &origen, int idMoneda,
                                   ReceptorCliente *receptor = nullptr);

}  // namespace qv::parties
