#pragma once

#include "platform/money/Currency.h"

#include <QDialog>
#include <QString>
#include <memory>

namespace Ui {
class TfrmSelCompras;
}
class ReceptorCompra;

// "SELECCIONAR LA COMPRA": the user types a purchase folio of the company,
// sees the supplier invoices that make it up with their totals and the
// customer it was made for, and hands the purchase back to the sales window
// that opened the dialog.
class TfrmSelCompras : public QDialog {
public:
    explicit TfrmSelCompras(QWidget *parent = nullptr);
    ~TfrmSelCompras() override;

    std::unique_ptr<Ui::TfrmSelCompras> ui;

    // Caller key set by the opener: "FacturaElec3", "Recibos-ClientesCon",
    // "Cotizacion".
    QString Origen;
    // The window that receives the purchase (default: the owner, when it
    // implements ReceptorCompra).
    ReceptorCompra *Receptor = nullptr;

    int NumCompra = 0;
    int IDCompra = 0;
    qv::Currency TotalCompra;

    void FormShow();
    void LimpiarSeleccion();
    void btnSeleccionarFolioClick();
    void btnSelCompraClick();

protected:
    void showEvent(QShowEvent *event) override;
};

extern TfrmSelCompras *frmSelCompras;
