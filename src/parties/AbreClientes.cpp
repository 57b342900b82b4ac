/*
 * Creates the customer search or the customer master, fills in its fields before show(), and
 * returns without waiting; the result arrives later through the receptor.
 */
#include "parties/AbreClientes.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "parties/TfrmAltaClientes.h"
#include "parties/TfrmBusquedaClientes.h"

namespace qv::parties {

TfrmBusquedaClientes *abreBusquedaClientes(QWidget *duenio, ReceptorCliente *receptor, const QString &origen,
                                           int idMoneda, const QString &tipoMoneda, bool modal) {
    auto *b = new TfrmBusquedaClientes(duenio);
    frmBusquedaClientes = b;
    // The comparison matters when a second search has been opened meanwhile: destroying the first
    // must not clear the pointer to the second.
    QObject::connect(b, &QObject::destroyed, [b] {
        if (frmBusquedaClientes == b) frmBusquedaClientes = nullptr;
    });
    b->Origen = origen;
    b->IDMoneda = idMoneda;
    b->Receptor = receptor;
    b->setWindowTitle(dbmAdministrativo->RazonSocial.toUpper() + QStringLiteral("  -  BÚSQUEDA DE CLIENTES ") +
                      func->SimboloMoneda(tipoMoneda));
    if (modal) b->setWindowModality(Qt::ApplicationModal);
    b->show();
    return b;
}

// The window deletes itself on closing, so the returned pointer must not be kept beyond that.
TfrmAltaClientes *abreAltaClientes(QWidget *duenio, const QString &origen, int idMoneda, ReceptorCliente *receptor) {
    auto *a = new TfrmAltaClientes(duenio);
    a->Origen = origen;
    a->IDMoneda = idMoneda;
    a->Receptor = receptor;
    a->setWindowModality(Qt::ApplicationModal);
    a->show();
    return a;
}

}  // namespace qv::parties
