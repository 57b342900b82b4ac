#pragma once

#include "platform/sheet/ReporteRejilla.h"
#include "reports/MarcoEstados.h"

#include <QDate>
#include <QString>
#include <memory>

namespace Ui {
class TfrmRepConsecGuias;
}

// "INFORME DE GUIAS": the freight waybills of one day or one calendar month
// in number order, with date, number, sender, addressee, destination key and
// amount; a cancelled waybill keeps its date and number and shows
// "CANCELADA" in place of its parties.  Only this company's and branch's
// waybills are listed.  It only reads.  The list lies on the statement
// frame's grid.
class TfrmRepConsecGuias : public MarcoEstados {
public:
    explicit TfrmRepConsecGuias(QWidget *parent = nullptr);
    ~TfrmRepConsecGuias() override;

    std::unique_ptr<Ui::TfrmRepConsecGuias> ui;

    // Set by the opener; blank takes "Pesos" (the list is not filtered by it).
    QString TipoMoneda;
    // The day of the last run (Mes and Ejercicio are the frame's).
    int Dia = 0;
    Periodo PeriodoElegido() const override { return Periodo::Ninguno; }

    bool EsDiario() const;
    void rgpTipoDocumentoClick();
    void btnEjecutarClick();
    void btnCancelarClick();
    void btnEnviarXLSClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();
    // The proposed workbook name ("Guías de Marzo del 2024" / "Guías del día
    // 05  DE  Marzo DE 2024") and the printout's title lines.
    QString NombreArchivo() const;
    QStringList TitulosImpresion() const;
    std::unique_ptr<ReporteRejilla> ReporteGuias();

protected:
    void FormShow() override;

private:
    void PreparaGrid();
    // The two title rows merged from the first visible column over
    // `columnas`, the company upper-cased or as stored.
    void TitulosGrid(int columnas, bool mayusculas);
    QString NombreEmpresa;
};

extern TfrmRepConsecGuias *frmRepConsecGuias;
