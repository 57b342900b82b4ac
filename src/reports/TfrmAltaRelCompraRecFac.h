#pragma once

#include <QDate>
#include <QString>
#include <QWidget>
#include <memory>

namespace Ui {
class TfrmAltaRelCompraRecFac;
}

// "REGISTRO DE COMPRA A RECIBOS Y FACTURAS" of a travel agency: the sale
// receipts and invoices of a period that belong to no purchase folio yet
// (stpRepRelComprasRecFac), a folio typed in front of each and saved as its
// link (Tfunc.AltaComprasDet), row by row.
class TfrmAltaRelCompraRecFac : public QWidget {
public:
    explicit TfrmAltaRelCompraRecFac(QWidget *parent = nullptr);
    ~TfrmAltaRelCompraRecFac() override;

    std::unique_ptr<Ui::TfrmAltaRelCompraRecFac> ui;

    // The period of the last search.
    int Ejercicio = 0, MesInicial = 0, MesFinal = 0;
    QDate Fecha;
    // The running save's error text and flag.
    QString MensajeError;
    bool HayError = false;

    void rgpTipoPeriodoClick();
    void btnEjecutarClick();
    void btnGuardarClick();
    void btnCancelarClick();
    void LlenaDocumentos();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void PreparaRejilla();
    QString TipoPeriodo() const;
    bool mostrado_ = false;
};

extern TfrmAltaRelCompraRecFac *frmAltaRelCompraRecFac;
