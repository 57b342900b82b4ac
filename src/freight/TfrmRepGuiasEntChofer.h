#pragma once

#include "accounting/reportes/MarcoReporte.h"
#include "platform/money/Currency.h"

#include <functional>
#include <memory>

namespace Ui {
class TfrmRepGuiasEntChofer;
}
class QTableView;

// The waybills handed on one day to the driver of a subaccount of
// "DOCUMENTOS POR COBRAR" (their documents receivable), with their total,
// and below them the summary of those documents' ledger movements by major
// account and subaccount closing with "SUMAS IGUALES"; previewed, printed and
// sent to Excel.  Opened from the menu or modally from the hand-over window
// (Origen "Alta Guias CobLiq").
class TfrmRepGuiasEntChofer : public MarcoReporte {
public:
    explicit TfrmRepGuiasEntChofer(QWidget *parent = nullptr);
    ~TfrmRepGuiasEntChofer() override;

    std::unique_ptr<Ui::TfrmRepGuiasEntChofer> ui;
    QString Origen;
    int IDCtaMayor = 0;
    int IDSubCuenta = 0;
    QString NomSubCuenta;
    qv::Currency Total;
    QString ListaIDs;  // "(id, id)" of the documents shown, "(0)" when none
    // Tests choose the workbook without the save dialog.
    std::function<QString(const QString &propuesto)> ArchivoExcel;

    void FormShow() override;
    void LimpiarPantalla();
    void cbxNomDoctosporCobrarChange();
    void btnMostrarClick();
    void btnEnviarXLSClick();
    QString NombreArchivo() const;
    QStringList Titulos() const;
    QTableView *Rejilla() const;

protected:
    void closeEvent(QCloseEvent *event) override;
};

extern TfrmRepGuiasEntChofer *frmRepGuiasEntChofer;
