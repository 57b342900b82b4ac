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
class TfrmRepConsecGuiasVSPagos;
}

// "REPORTE DE FLETES PAGADOS Y AL REGRESO": the waybills of this company and
// branch of one day or one month whose freight is paid at origin or
// collected on return, one row each in number order, with four ruled
// columns to be filled in by hand on paper and the sum of their totals.  It
// only reads.
class TfrmRepConsecGuiasVSPagos : public QWidget {
public:
    explicit TfrmRepConsecGuiasVSPagos(QWidget *parent = nullptr);
    ~TfrmRepConsecGuiasVSPagos() override;

    std::unique_ptr<Ui::TfrmRepConsecGuiasVSPagos> ui;

    int Mes = 0, Ejercicio = 0, Dia = 0;
    QDate FechaDiaria;
    qv::Currency Total;
    // Today, replaceable by tests.
    std::function<QDate()> Hoy = [] { return QDate::currentDate(); };

    bool EsDiario() const;
    void rgpTipoDocumentoClick();
    // The date field read into FechaDiaria (01/01/1900 when blank or not a
    // date).
    void edtFechaExit();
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

extern TfrmRepConsecGuiasVSPagos *frmRepConsecGuiasVSPagos;
