// The purchase a travel agency's invoice is linked to, handed back by the
// purchase picker ("SELECCIONAR" of TfrmSelCompras, opened by btnSelCompra).
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "ui_TfrmAltaFacElecV33.h"

#include <algorithm>

void TfrmAltaFacElecV33::RecibeCompra(const CompraDevuelta &compra) {
    if (compra.origen != QLatin1String("FacturaElec3")) return;
    IDCompra = std::max(compra.idCompra, 0);
    ui->edtCompra->setText(compra.texto());
}
