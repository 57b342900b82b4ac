#pragma once

#include <QDate>
#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class TfrmRepFoliosMes;
}
namespace qv::db {
class Query;
}

// "REPORTE DE FOLIOS UTILIZADOS": the monthly report of the invoice folios
// of the company and branch, electronic or printed, in the tax authority's
// "|"-framed layout, shown in a memo and saved as a text file named after
// the company's RFC and the month.
class TfrmRepFoliosMes : public QWidget {
public:
    explicit TfrmRepFoliosMes(QWidget *parent = nullptr);
    ~TfrmRepFoliosMes() override;

    std::unique_ptr<Ui::TfrmRepFoliosMes> ui;

    // Today's date; tests replace it.
    static std::function<QDate()> Hoy;
    // The program's folder with its trailing separator; tests replace it.
    static std::function<QString()> CarpetaPrograma;

    void FormCreate();
    void FormShow();
    void edtMesExit();
    void btnEjecutarClick();
    void btnEnviarXLSClick();
    void btnCancelarClick();
    void btnSalirClick();
    void ValoresIniciales();

    // One report line of the current row of a RepFoliosFac query.
    static QString LineaReporte(const qv::db::Query &q, bool electronica);
    // The name the save proposes: "1" (electronic) or "2" (printed), the
    // RFC, the month in two digits, the year and ".txt"; empty when the
    // month and year make no date.
    static QString NombreArchivo(bool electronica, const QString &rfc, int mes, int ejercicio);

    int Ejercicio = 0;
    int Mes = 0;
    bool Electronica = true;
    QString RFCEmpresa;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void PeriodoAnterior();
    bool mostrada_ = false;
};

extern TfrmRepFoliosMes *frmRepFoliosMes;
