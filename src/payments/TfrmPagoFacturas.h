#pragma once

#include "payments/PagoFacturas.h"
#include "payments/PanelPago.h"
#include "platform/ui/Lista.h"

#include <QGroupBox>
#include <memory>

namespace qv::db {
class Query;
}
namespace Ui {
class TfrmPagoFacturas;
}

// The supplier-invoice panel of the payment window ("Detalle"): the
// supplier's pending invoices, "Aplicar" moves the selected ones into the
// grid with the amount proposed for the currency case, the amounts to pay
// and the gain or loss can be corrected; on save its block checks the rows
// and ContabilizarFacturas posts them.  Grid columns: 0 tick, 1 date, 2
// number, 3 total, 4 balance, 5 amount paid, 6 fluctuation, 7 gain or loss,
// 8 invoice id, 9 IVA subaccount name, 10 invoice IVA, 11 in dollars, 12 paid
// in pesos, 13 invoice rate, 14 supplier, 15 its account, 16 its dollar
// account, 17 RFC id, 18 balance unformatted, 19 amount valued at the day.
class TfrmPagoFacturas : public QGroupBox, public qv::payments::PanelPago {
public:
    TfrmPagoFacturas(QWidget *parent, qv::payments::MarcoPago &marco);
    ~TfrmPagoFacturas() override;

    std::unique_ptr<Ui::TfrmPagoFacturas> ui;
    qv::ui::Lista lbxFacturasID;
    qv::Currency TotalFacturas, FluctuacionFacturas, UtilidadPerdidaFacturas;

    // The panel's contract.
    QWidget *panel() override { return this; }
    QWidget *primerControl() override;
    qv::Currency total() const override;
    void limpia() override;
    void beneficiarioCambio() override;
    void refrescaPendientes() override { beneficiarioCambio(); }
    bool ajustaCentavo(qv::Currency resto) override;
    bool valida(qv::payments::Pago &p) override;
    void contabiliza(qv::payments::Pago &p) override;

    void btnSeleccionarFacturasClick();
    void grdFacturasEditCellDone(int fila);
    void grdFacturasEditingDone();
    void btnEliminarClick();
    bool grdFacturasCanEditCell(int fila, int columna) const;
    // The data rows as the posting reads them.
    QVector<qv::payments::FilaFactura> Filas() const;

private:
    qv::payments::MarcoPago &marco_;
    std::unique_ptr<qv::db::Query> pendientes_;
    void PreparaGrid();
    void MuestraColumnasCambio(bool mostrar);
    bool agregaFactura(int idFactura, qv::Currency &R, qv::Currency &RD);
};
