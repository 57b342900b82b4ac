#pragma once

#include <QString>
#include <QVariantMap>

// The customer a dialog hands back to the window that opened it: the chosen
// customer of the search, or the customer created, modified or looked up in
// the customer master.
struct ClienteDevuelto {
    QString origen;          // the caller key the opener gave the dialog
    int idCliente = 0;
    int numCliente = 0;
    QString nomCliente;
    QString rfcCliente;
    QString tipoCliente;
    bool esUbicacionCP = false;
    QString claveColonia;
    // The stored row of vista_clientes_datos_completos; empty when the
    // customer is not stored (a new customer closed without saving).
    QVariantMap fila;
};

// Implemented by every window that opens the customer search or the customer
// master with a caller key: the dialog calls it once, as it closes, so a new
// caller window adds itself without the dialogs knowing it.
class ReceptorCliente {
public:
    virtual ~ReceptorCliente() = default;
    virtual void RecibeCliente(const ClienteDevuelto &cliente) = 0;
};
