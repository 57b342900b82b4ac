#pragma once

#include "platform/money/Currency.h"
#include "platform/sheet/ReporteRejilla.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class TfrmRepGuiasSeguro;
}

// "RELACIÓN DE SEGURO DE GUÍAS": the waybills of one day or one month that
// carry a declared value, with their insurance and a description, and the
// totals of both; printed, the list the carrier hands to its insurer under
// its address.  Only this company's and branch's waybills are listed.  It
// only reads.
class TfrmRepGuiasSeguro : public QWidget {
public:
    explicit TfrmRepGuiasSeguro(QWidget *parent = nullptr);
    ~TfrmRepGuiasSeguro() override;

    std::unique_ptr<Ui::TfrmRepGuiasSeguro> ui;

    // The period of the last run.
    int Mes = 0, Ejercicio = 0, Dia = 0;
    qv::Currency TotalValorDeclarado, TotalSeguro;
    // The company's address, four lines, read once.
    QStringList Domicilio;
    // Today, replaceable by tests.
    std::function<QDate()> Hoy = [] { return QDate::currentDate(); };

    bool EsDiario() const;
    void rgpTipoDocumentoClick();
    void btnEjecutarClick();
    void btnCancelarClick();
    void btnEnviarXLSClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();
    QString NombreArchivo() const;
    QStringList TitulosImpresion() const;
    std::unique_ptr<ReporteRejilla> Reporte() const;

private:
    void PreparaGrid();
};

extern TfrmRepGuiasSeguro *frmRepGuiasSeguro;
