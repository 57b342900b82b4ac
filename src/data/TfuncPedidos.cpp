// Orders of the point-of-sale database turned into invoices: which invoice
// window opens for an order, and with which mode fields.
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"

#include <QVariantMap>

Tfunc::AbridorVentana &Tfunc::AbreVentana() {
    // A function-local object, so an opener installed while the program's
    // libraries are being initialised is never overwritten afterwards.
    static AbridorVentana abridor;
    return abridor;
}

void Tfunc::AbreFacturaPedido(int numPedido, int numClientePedido) {
    MensajeError.clear();
    const AbridorVentana &abre = AbreVentana();
    if (!abre) {
        MensajeError = QStringLiteral("No se pudo abrir la ventana de facturación. ");
        return;
    }
    const bool facturaCFD = dbmAdministrativo && dbmAdministrativo->TieneFacturaCFD;
    if (facturaCFD) {
        abre(QStringLiteral("TfrmAltaFacElecV33"), QStringLiteral("  -  FACTURACIÓN ELECTRÓNICA (Ver. 4.0) "),
             {{QStringLiteral("TipoProducto"), QStringLiteral("Servicios")},
              {QStringLiteral("TipoMoneda"), QStringLiteral("Pesos")},
              {QStringLiteral("ModoConsulta"), false},
              {QStringLiteral("NumPedido"), numPedido},
              {QStringLiteral("NumClientePedido"), numClientePedido},
              {QStringLiteral("VersionCFDI"), QStringLiteral("4.0")}});
    } else {
        abre(QStringLiteral("TfrmAltaFacturacion"), QStringLiteral("  -  FACTURACIÓN"),
             {{QStringLiteral("TipoProducto"), QStringLiteral("Servicios")},
              {QStringLiteral("TipoMoneda"), QStringLiteral("Pesos")},
              {QStringLiteral("EsCBB"), true},
              {QStringLiteral("NumPedido"), numPedido},
              {QStringLiteral("NumClientePedido"), numClientePedido}});
    }
}
