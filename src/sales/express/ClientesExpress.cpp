/*
 * Opens the customer search or the customer master as a child of the caller's window. Each dialog
 * is stored in its global pointer, filled from the request and shown without waiting, so the call
 * returns before a customer is chosen and `receptor` must still exist when the answer arrives.
 */
#include "sales/express/ClientesExpress.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "parties/TfrmAltaClientes.h"
#include "parties/TfrmBusquedaClientes.h"

namespace qv::sales {

void abreBusquedaClientesExpress(const DialogoClientesExpress &d) {
    auto *b = new TfrmBusquedaClientes(d.ventana);
    frmBusquedaClientes = b;
    b->Origen = d.origen;
    b->IDMoneda = d.idMoneda;
    b->Receptor = d.receptor;
    // For other customers `TipoCliente` keeps the value the dialog gave it.
    if (d.remitente) b->TipoCliente = QStringLiteral("Remitente");
    b->setWindowTitle(dbmAdministrativo->RazonSocial.toUpper() + QStringLiteral("  -  BÚSQUEDA DE CLIENTES ") +
                      func->SimboloMoneda(d.tipoMoneda));
    b->show();
}

void abreAltaClienteExpress(const DialogoClientesExpress &d) {
    auto *a = new TfrmAltaClientes(d.ventana);
    frmAltaClientes = a;
    a->Origen = d.origen;
    a->IDMoneda = d.idMoneda;
    a->Receptor = d.receptor;
    if (d.remitente) a->TipoCliente = QStringLiteral("Remitente");
    a->show();
}

// The whole key has to match, after trimming and ignoring case.
bool esEmpresaFletera() {
    const QString clave = dbmAdministrativo->ClaveEmpresa.trimmed().toUpper();
    return clave == QLatin1String("FLETERA") || clave == QLatin1String("AUTOTRANSPORTES") ||
           clave == QLatin1String("TRANSPORTES") || clave == QLatin1String("TRANSPORTE");
}

}  // namespace qv::sales
