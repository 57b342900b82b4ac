#pragma once

#include <QString>
#include <QWidget>
#include <memory>

namespace Ui {
class TfrmSelProveedor;
}
class QCloseEvent;
class QShowEvent;
class ReceptorProveedor;

// "SELECCIONE A UN PROVEEDOR": a small modal list of the company's and
// branch's suppliers grouped by type, from which a double click picks one.
// The document search opens it when a supplier-invoice number belongs to
// several suppliers (NumFactura: only those).  Whatever way it closes it
// hands the choice (id 0 when none) to its caller through ReceptorProveedor.
class TfrmSelProveedor : public QWidget {
public:
    explicit TfrmSelProveedor(QWidget *parent = nullptr);
    ~TfrmSelProveedor() override;

    std::unique_ptr<Ui::TfrmSelProveedor> ui;

    // Set by the opener.
    int IDMoneda = 0;
    QString TipoProveedor, NumFactura, Origen;
    ReceptorProveedor *Receptor = nullptr;  // default: the owner, when it takes suppliers

    // The choice.
    int NumProveedor = 0, IDProveedor = 0, IDCtaProveedor = 0;
    QString NomProveedor, RFC;

    void FormShow();
    void grdProveedoresDblClick(int fila);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool entregado_ = false;
    void entrega();
};
