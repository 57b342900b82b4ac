#pragma once

#include "accounting/reportes/MarcoReporte.h"

#include <memory>

namespace Ui {
class TfrmRepCobranza;
}

// "REPORTE DE COBRANZA": the documents one collection report (a deposit,
// "Rep. Cob.") of a bank account collected, with what was collected of each
// before, what this report collected and what remains.  Ordinary companies
// get it by voucher, and their report number is the month; "VAZID" and
// "REZEVE" type the number and get it by payment type, or, on an account
// whose number holds "pemex", how one day's cash paid supplier invoices.
// The grids are filled by the collection report builders of Tfunc.
class TfrmRepCobranza : public MarcoReporte {
public:
    explicit TfrmRepCobranza(QWidget *parent = nullptr);
    ~TfrmRepCobranza() override;

    std::unique_ptr<Ui::TfrmRepCobranza> ui;

    // The caller key: "Alta Depósitos", "EdoRes-CobPag" or empty (the menu).
    QString Origen;
    int IDCuentaBanco = 0;
    bool EsPemex = false;
    int NumDeposito = 0;
    // The print subtitle: bank name and account number.
    QString Subtitulo;
    QString Titulo;

    // "VAZID" or "REZEVE": the number is typed and the listing is by payment type.
    static bool PorTipoPago();
    void cbxNomBancoChange();
    void edtMesExit();
    void btnEjecutarClick();
    QString ArmaTitulo() const;
    void btnCancelarClick();
    void btnEnviarXLSClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();
    QTableView *RejillaVisible() const;

protected:
    void FormShow() override;

private:
    void leeCampos();
    void uneTotales();
};

extern TfrmRepCobranza *frmRepCobranza;
