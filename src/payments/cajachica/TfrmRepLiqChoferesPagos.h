#pragma once

#include "accounting/reportes/MarcoReporte.h"

#include <QList>
#include <functional>
#include <memory>

namespace Ui {
class TfrmRepLiqChoferesPagos;
}
class QTableView;

// The driver settlements of a year's months: those paid by cheque, grouped
// by the paying cheque with a "Total" row each, then those still pending;
// per settlement its expenses, IVA, simplified costs, advances and the
// balance owed to or by the driver.  Previewed, printed and sent to Excel.
// Opened modally by the driver settlement (Origen "Alta Liq").
class TfrmRepLiqChoferesPagos : public MarcoReporte {
public:
    explicit TfrmRepLiqChoferesPagos(QWidget *parent = nullptr);
    ~TfrmRepLiqChoferesPagos() override;

    std::unique_ptr<Ui::TfrmRepLiqChoferesPagos> ui;
    QString Origen;
    int MesIni = 0, MesFin = 0;
    QString Titulo;
    // The rows that carry "Total" (for the borders).
    QList<int> FilasTotal;
    // Tests choose the workbook without the save dialog.
    std::function<QString(const QString &propuesto)> ArchivoExcel;

    void FormShow() override;
    void btnEjecutarClick();
    void btnLimpiarClick();
    void btnEnviarXLSClick();
    QString NombreArchivo() const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void llena();
    QString empresa_;
};

extern TfrmRepLiqChoferesPagos *frmRepLiqChoferesPagos;
