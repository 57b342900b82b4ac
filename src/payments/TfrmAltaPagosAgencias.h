#pragma once

#include "payments/GuardaPagoAgencia.h"

#include <QStringList>
#include <QWidget>
#include <memory>

namespace Ui {
class TfrmAltaPagosAgencias;
}

// "REGISTRO DE PAGOS" of a travel agency: one cheque, transfer, debit-card
// payment or cancelled cheque from a bank account, spread over the supplier
// invoices of the agency purchases, lowest folio first; saved through
// GuardaPagoAgencia as one unit of work, directly or as a supplier advance.
class TfrmAltaPagosAgencias : public QWidget {
public:
    explicit TfrmAltaPagosAgencias(QWidget *parent = nullptr);
    ~TfrmAltaPagosAgencias() override;

    std::unique_ptr<Ui::TfrmAltaPagosAgencias> ui;
    // "ALTA COMPRAS" when the purchase window opened it; empty from the menu.
    QString Origen;

    PagoAgencia Pago;
    int IDMonedaPesos = 0;
    qint64 FolioFiltro = 0;
    int IDProveedor = 0, NumProveedor = 0;
    QString NomProveedor;

    void cbxNomBancoExit();
    void cbxAplicarAChange();
    void dtpFechaChequeChange();
    void cbxNumTarjetaChange();
    void edtNumChequeKeyPress(bool desdeMes);
    void edtImporteExit();
    void edtNumProveedorKeyPress();
    void cbxNomProveedorChange();
    void edtNumFolioExit();
    void grdFacturasEditingDone();
    bool grdFacturasCanEditCell(int fila, int col) const;
    void btnEliminarSelClick();
    void btnGuardarClick();
    void btnLimpiarClick();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void PreparaRejillas();
    void FilaVacia();
    void CargaFacturas();
    void Saldo();
    void ProponeNumero();
    void LlenaRecientes(int idCheque = 0);
    bool PagoDeVentana(PagoAgencia &p);
    // The ids and numbers of the supplier list's entries, at their positions.
    QStringList idsProv_, numsProv_;
    bool mostrado_ = false;
    bool avisandoFolio_ = false;
};

extern TfrmAltaPagosAgencias *frmAltaPagosAgencias;
