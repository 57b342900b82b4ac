#pragma once

#include "accounting/reportes/MarcoReporte.h"

#include <functional>
#include <memory>

namespace Ui {
class TfrmRepCajaChica;
}
class QTableView;

// "CAJAS CHICAS": what each petty-cash document of a year held, one block per
// document (title, column headers, its receipts, "Total Caja: "), chosen by
// document ("Todas") or by month ("Por Mes"); previewed, printed and sent to
// Excel under the name of the last document listed.  Opened from the menu or
// modally from the reimbursement window (Origen "Caja chica").
class TfrmRepCajaChica : public MarcoReporte {
public:
    explicit TfrmRepCajaChica(QWidget *parent = nullptr);
    ~TfrmRepCajaChica() override;

    std::unique_ptr<Ui::TfrmRepCajaChica> ui;
    // The opener's values: "Caja chica" or empty, the year and month shown.
    QString Origen;
    int NumCaja = 0;
    int IDCaja = 0;
    // Tests choose the workbook without the save dialog.
    std::function<QString(const QString &propuesto)> ArchivoExcel;

    void FormShow() override;
    void rgpTipoPeriodoClick();
    void LlenarLista();
    void MostrarReporte();
    void btnCancelarClick();
    void btnEnviarXLSClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();
    // "CAJA CHICA No. 5 - 2 del 2024" of the last document listed.
    QString NombreArchivo() const;
    QStringList Titulos() const;
    QTableView *Rejilla() const;

private:
    int idGasolinaExenta_ = 0;
    int IDCajaDeRenglon(const QString &texto) const;
    void LayoutVacio();
};
