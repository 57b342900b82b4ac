#pragma once

#include "accounting/reportes/MarcoReporte.h"

#include <memory>

namespace Ui {
class TfrmChequesPosfechados;
}

// "CHEQUES POSFECHADOS": the post-dated cheques of one bank account dated in
// a range of months of a year, by cheque number, with their changed date and
// whether they were released; then their total, the bank balance before the
// period and the current one after the released cheques.  Read only.
class TfrmChequesPosfechados : public MarcoReporte {
public:
    explicit TfrmChequesPosfechados(QWidget *parent = nullptr);
    ~TfrmChequesPosfechados() override;

    std::unique_ptr<Ui::TfrmChequesPosfechados> ui;

    int IDCuentaBanco = 0;
    QString TituloCuenta;
    int MesInicial = 0, MesFinal = 0;
    QString Periodo;
    qint64 TotalCheques = 0, SaldoAnterior = 0, TotalLiberados = 0, SaldoActual = 0;

    void cbxNomBancoChange();
    void btnEjecutarClick();
    void CalcularSaldos();
    void btnCancelarClick();
    void btnEnviarXLSClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();

protected:
    void FormShow() override;

private:
    QStringList titulos() const;
};

extern TfrmChequesPosfechados *frmChequesPosfechados;
