#pragma once

#include "accounting/reportes/MarcoReporte.h"
#include "platform/money/Currency.h"

#include <memory>

namespace Ui {
class TfrmRepResumenGastosND;
}

// "RESUMEN GASTOS NO DEDUCIBLES": the non-deductible expenses paid from one
// bank account in a range of months, one row per payment and a grand total.
class TfrmRepResumenGastosND : public MarcoReporte {
public:
    explicit TfrmRepResumenGastosND(QWidget *parent = nullptr);
    ~TfrmRepResumenGastosND() override;

    std::unique_ptr<Ui::TfrmRepResumenGastosND> ui;

    static constexpr int kFijas = 3;
    int IDBancoCuenta = 0;
    QString TextoBanco;
    int MesInicial = 0;
    int MesFinal = 0;
    qv::Currency TotalGastos;
    QString NombreEmpresa;

    void FormCreate();
    void cbxNomBancoChange();
    void btnEjecutarClick();
    void btnCancelarClick();
    void btnEnviarXLSClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();
    void btnSalirClick();

protected:
    void FormShow() override;

private:
    QString TituloPeriodo() const;
};

extern TfrmRepResumenGastosND *frmRepResumenGastosND;
