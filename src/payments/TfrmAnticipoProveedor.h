#pragma once

#include "payments/PanelPago.h"
#include "platform/ui/Lista.h"

#include <QGroupBox>
#include <memory>

namespace Ui {
class TfrmAnticipoProveedor;
}
namespace qv::db {
class Query;
}

// The supplier-advance panel of the payment window ("Anticipo a Proveedores
// Bienes" or "Servicios"): the advance typed in the bank account's currency
// (shown converted when the supplier's currency differs), and a worksheet of
// the supplier's pending invoices showing how far the advance would cover
// them.  The worksheet is informative: only the advance is saved
// (ContabilizarAnticipos), and only the supplier's RFC of it is kept.
class TfrmAnticipoProveedor : public QGroupBox, public qv::payments::PanelPago {
public:
    TfrmAnticipoProveedor(QWidget *parent, qv::payments::MarcoPago &marco);
    ~TfrmAnticipoProveedor() override;

    std::unique_ptr<Ui::TfrmAnticipoProveedor> ui;
    qv::ui::Lista lbxFacAnticiposID;
    qv::Currency TotalAnticipo;

    QWidget *panel() override { return this; }
    QWidget *primerControl() override;
    qv::Currency total() const override;
    void limpia() override;
    void beneficiarioCambio() override;
    void refrescaPendientes() override { beneficiarioCambio(); }
    bool valida(qv::payments::Pago &p) override;
    void contabiliza(qv::payments::Pago &p) override;

    void edtImporteAnticipoExit();
    void btnAplicarFacAntiClick();
    bool grdFacAnticiposCanEditCell(int fila, int columna) const;
    void grdFacAnticiposEditCellDone(int fila);
    void grdFacAnticiposEditingDone();
    void btnEliminarFacAntiClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    qv::payments::MarcoPago &marco_;
    std::unique_ptr<qv::db::Query> pendientes_;
    void PreparaGrid();
    bool proveedorEnDolares() const;
};
