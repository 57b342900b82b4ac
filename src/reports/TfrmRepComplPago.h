#pragma once

#include "reports/MarcoEstados.h"

#include <QString>
#include <QVariantHash>
#include <memory>

namespace Ui {
class TfrmRepComplPago;
}

// "REPORTE DE COMPLEMENTOS DE PAGO": the payment receipts of the current
// company and branch up to a date, of some months, of a range of numbers or
// all of them, each followed by the documents it paid with their previous
// balance, amount paid and balance left.  One query fills the grid; it
// only reads.
class TfrmRepComplPago : public MarcoEstados {
public:
    explicit TfrmRepComplPago(QWidget *parent = nullptr);
    ~TfrmRepComplPago() override;

    std::unique_ptr<Ui::TfrmRepComplPago> ui;

    QString TituloPeriodo;

    Periodo PeriodoElegido() const override;
    void rgpTipoPeriodoClick();
    void btnEjecutarClick();
    void btnCancelarClick();
    void btnEnviarXLSClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();
    void btnSalirClick();
    // "COMPL. " and the period: "A LA FECHA 05-06-2024", "Marzo del 2024"
    // or "Enero-Marzo del 2024" (from the fields as they stand).
    void ArmaTituloPeriodo();
    void ConsultaComplementos();
    QString ArmaConsulta(QVariantHash &valores) const;

protected:
    void FormShow() override;
};

extern TfrmRepComplPago *frmRepComplPago;
