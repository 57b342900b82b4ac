#pragma once

#include "platform/sheet/ReporteRejilla.h"

#include <QDate>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class TfrmRepConsecGuias;
}

// "INFORME DE GUIAS": the freight waybills of one day or one calendar month
// in number order, with date, number, sender, addressee, destination key and
// amount; a cancelled waybill keeps its date and number and shows
// "CANCELADA" in place of its parties.  Only this company's and branch's
// waybills are listed.  It only reads.
class TfrmRepConsecGuias : public QWidget {
public:
    explicit TfrmRepConsecGuias(QWidget *parent = nullptr);
    ~TfrmRepConsecGuias() override;

    std::unique_ptr<Ui::TfrmRepConsecGuias> ui;

    // Set by the opener; blank takes "Pesos" (the list is not filtered by it).
    QString TipoMoneda;
    // The period of the last run.
    int Mes = 0, Ejercicio = 0, Dia = 0;
    // Today, replaceable by tests.
    std::function<QDate()> Hoy = [] { return QDate::currentDate(); };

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
    std::unique_ptr<ReporteRejilla> Reporte() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void PreparaGrid();
    void TitulosGrid(int columnas, bool mayusculas);
    QString NombreEmpresa;
};

extern TfrmRepConsecGuias *frmRepConsecGuias;
