#pragma once

#include "platform/sheet/ReporteRejilla.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class TfrmRepIngresosCob;
}

// "DETALLE DE INGRESOS COBRADOS": every payment registered on a customer
// invoice of this company and branch in a range of months of one year, one
// row per payment in month and invoice order, each month closed by the sums
// collected and of the balances.  Payments by credit note are left out.  It
// only reads.
class TfrmRepIngresosCob : public QWidget {
public:
    explicit TfrmRepIngresosCob(QWidget *parent = nullptr);
    ~TfrmRepIngresosCob() override;

    std::unique_ptr<Ui::TfrmRepIngresosCob> ui;

    int Ejercicio = 0, MesInicial = 0, MesFinal = 0;
    // The rows holding a month's sums.
    QList<int> FilasTotales;
    // Today, replaceable by tests.
    std::function<QDate()> Hoy = [] { return QDate::currentDate(); };

    void btnEjecutarClick();
    void btnCancelarClick();
    void btnEnviarXLSClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();
    QString NombreArchivo() const;
    std::unique_ptr<ReporteRejilla> Reporte() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void PreparaGrid();
    QString NombreEmpresa;
};

extern TfrmRepIngresosCob *frmRepIngresosCob;
