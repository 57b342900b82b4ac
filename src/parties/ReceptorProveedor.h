#pragma once

#include "platform/money/Currency.h"

#include <QString>
#include <QVariantMap>

// The supplier a dialog hands back to the window that opened it: the chosen
// supplier of the search, or the supplier registered, modified or merely shown
// in the supplier master.
struct ProveedorDevuelto {
    QString origen;  // the caller key the opener gave the dialog
    int idProveedor = 0;
    int numProveedor = 0;
    QString nomProveedor;
    QString rfc;
    int idRFC = 0;  // the RFC's id in the RFC register, 0 when absent
    int idMoneda = 0;
    int idCuentaAnticipo = 0, idCuentaAnticipoDlls = 0;
    qv::Currency diasCondPago;
    // The master saved a modification of this supplier: the caller's lists
    // replace the supplier's name, RFC and type at its position.
    bool modificado = false;
    // The stored row of vista_proveedores_datos_completos (lower-case column
    // names); empty when the supplier is not stored, and then the caller
    // writes nothing.
    QVariantMap fila;
};

// Implemented by every window that opens the supplier search or the supplier
// master with a caller key: the dialog calls it once, as it closes, so a new
// caller adds itself without the dialogs knowing it.
class ReceptorProveedor {
public:
    virtual ~ReceptorProveedor() = default;
    virtual void RecibeProveedor(const ProveedorDevuelto &proveedor) = 0;
};
