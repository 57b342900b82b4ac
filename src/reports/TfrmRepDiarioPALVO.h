#pragma once

#include "reports/MarcoEstados.h"

#include <QDate>
#include <QString>
#include <memory>

namespace Ui {
class TfrmRepDiarioPALVO;
}

// "DIARIO DE VENTAS": the customer invoices of one day with their exempt
// and taxed amounts, and, on its second tab, those invoices against a
// folder of CFDI XML (3.3 and 4.0) matched by stamp UUID or by series and
// folio: the invoices with no XML ("No se encontró en el SAT"), the XML of
// the day with no invoice ("No se encontró en el Sistema") and the files
// that are not a readable CFDI.  One query per grid; it only reads.
class TfrmRepDiarioPALVO : public MarcoEstados {
public:
    explicit TfrmRepDiarioPALVO(QWidget *parent = nullptr);
    ~TfrmRepDiarioPALVO() override;

    std::unique_ptr<Ui::TfrmRepDiarioPALVO> ui;

    QDate FechaReporte;
    QString TipoParte = QStringLiteral("Cliente");
    QString NombreSinSufijo;
    // The day the window was opened (title row 0).
    QDate FechaApertura;

    Periodo PeriodoElegido() const override { return Periodo::Ninguno; }
    // Reads the date field; a text that is no date is told and the earlier
    // report date kept (false).
    bool LeeFecha();
    void btnEjecutarClick();
    void btnExaminarClick();
    void btnCompararClick();
    void btnCancelarClick();
    void btnEnviarXLSClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();
    void btnSalirClick();
    // The lines on paper below the print date and the company.
    QStringList TitulosImpresion() const;

protected:
    void FormShow() override;

private:
    void PreparaGrids();
    void PonTituloDia();
};

extern TfrmRepDiarioPALVO *frmRepDiarioPALVO;
