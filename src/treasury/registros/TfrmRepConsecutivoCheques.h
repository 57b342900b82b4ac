#pragma once

#include "accounting/reportes/MarcoReporte.h"
#include "treasury/registros/CuentaRegistro.h"

#include <memory>

namespace Ui {
class TfrmRepConsecutivoCheques;
}

// "CONSECUTIVO DE CHEQUES": the payments of one bank account (cheques,
// debit-card payments, transfers) for a range of months of a year or a range
// of payment numbers, grouped by payment type with a total per type, read
// with their descriptions in one query.
class TfrmRepConsecutivoCheques : public MarcoReporte {
public:
    explicit TfrmRepConsecutivoCheques(QWidget *parent = nullptr);
    ~TfrmRepConsecutivoCheques() override;

    std::unique_ptr<Ui::TfrmRepConsecutivoCheques> ui;

    // The caller's key ("EdoRes-CobPag" from the cash-basis income
    // statement); blank from the menu.
    QString Origen;
    qv::registros::CuentaRegistro Cuenta;
    // "" for "[Seleccione]", "TODOS" or one payment type.
    QString AplicarA;
    int Inicial = 0, Final = 0;
    QDate PrimerDia, UltimoDia;
    QString Titulo;

    enum Columna { cFecha = 0, cNumero, cDescripcion, cBeneficiario, cImporte, cEjercicio, cMes, NumColumnas };

    void cbxNomBancoChange();
    void rgpTipoReporteClick();
    void cbxAplicarAChange();
    void btnEjecutarClick();
    void btnCancelarClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();
    void btnEnviarXLSClick();
    bool PorFecha() const;
    // The report's name on paper and the proposed workbook's name.
    QString NombreReporte() const;
    QString NombreArchivo() const;
    // The lines above the printed grid after the date and the legal name:
    // the account, the report's name and its range.
    QStringList TitulosImpresion() const;

protected:
    void FormShow() override;

private:
    void Llena();
};

extern TfrmRepConsecutivoCheques *frmRepConsecutivoCheques;
