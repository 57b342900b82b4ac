#pragma once

#include "platform/money/Currency.h"

#include <QDate>
#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class TfrmRepConsecutivoRecibos;
}
class ReporteRejilla;

// "CONSECUTIVO DE RECIBOS": the customer receipts of the company and branch,
// by months of one fiscal year or by a range of receipt numbers, one row per
// receipt with its total and a totals row; a cancelled receipt shows its
// name after "CANCELADO - " and 0.00, numbers never issued are not marked.
class TfrmRepConsecutivoRecibos : public QWidget {
public:
    explicit TfrmRepConsecutivoRecibos(QWidget *parent = nullptr);
    ~TfrmRepConsecutivoRecibos() override;

    std::unique_ptr<Ui::TfrmRepConsecutivoRecibos> ui;
    std::function<QDate()> Hoy = [] { return QDate::currentDate(); };

    int ValorInicial = 0, ValorFinal = 0, Ejercicio = 0;
    QDate FechaInicial, FechaFinal;
    qv::Currency Total;
    QString ArchivoExportado;
    QString NombreEmpresa;

    void FormCreate();
    void FormShow();
    void rgpTipoReporteClick();
    void edtInicialExit();
    void edtFinalExit();
    void edtEjercicioExit();
    void edtInicialKeyPress();
    void edtFinalKeyPress();
    void edtEjercicioKeyPress();
    void btnEjecutarClick();
    void btnCancelarClick();
    void btnEnviarXLSClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();
    void btnSalirClick();

    std::unique_ptr<ReporteRejilla> Reporte();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void LimpiarLista();
    void GenerarPorMes();
    void GenerarPorNumero();
    // Empties the rows below the title block before a run.
    void QuitaRenglones();
    void AgregaRecibo(const QDateTime &fecha, int numero, const QString &nombre, const QString &estado,
                      qv::Currency total);
    void AgregaTotales();
    bool PorMes() const;
    bool mostrado_ = false;
};

extern TfrmRepConsecutivoRecibos *frmRepConsecutivoRecibos;
