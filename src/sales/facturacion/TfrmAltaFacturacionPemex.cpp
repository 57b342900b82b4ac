// The printed invoice window for PEMEX: the detail block its goods lines
// carry, typed in the PEMEX detail dialog, and the refinery's fixed-width
// grid.
#include "sales/ClienteVentanaVentas.h"
#include "sales/factura/TfrmDetalleFacPemex.h"
#include "sales/facturacion/TfrmAltaFacturacion.h"
#include "ui_TfrmAltaFacturacion.h"

#include <QTableWidget>

// The refinery shows its detail button and a fixed-width grid, where the
// block's labelled lines stay aligned.
void TfrmAltaFacturacion::ReglaPemex() {
    auto *u = ui.get();
    const bool pemex = qv::sales::esPemexRefinacion(u->edtNomCliente->text());
    u->btnDetallePemex->setVisible(pemex);
    u->grdDetalleFactura->setFont(QFont(pemex ? QStringLiteral("Consolas") : QStringLiteral("Tahoma"), 8));
}

// One dialog while the window lives; "Aplicar" hands its block back and
// the line is added with it.
void TfrmAltaFacturacion::btnDetallePemexClick() {
    if (!frmDetalleFacPemex) frmDetalleFacPemex = new TfrmDetalleFacPemex(this);
    if (auto *memo = frmDetalleFacPemex->findChild<QWidget *>(QStringLiteral("mmoLines")))
        memo->setFont(ui->grdDetalleFactura->font());
    frmDetalleFacPemex->Receptor = [this](const QString &bloque) {
        DetallePemex = bloque;
        AgregarPartida();
    };
    frmDetalleFacPemex->show();
    frmDetalleFacPemex->raise();
}
