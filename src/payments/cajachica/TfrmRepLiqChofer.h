#pragma once

#include "accounting/reportes/MarcoReporte.h"
#include "platform/money/Currency.h"
#include "platform/ui/Lista.h"

#include <QDate>
#include <functional>
#include <memory>

namespace Ui {
class TfrmRepLiqChofer;
}
class QTableView;

// One driver settlement as one grid: its expense lines (fuel on "Gasolina y
// aceites Exenta" aside) with their total, the advances and collected
// waybills deducted, the balance, the sundry creditors, and its ledger
// movements closing with "SUMAS IGUALES"; previewed, printed and sent to
// Excel.  Opened from the menu (the user picks driver and settlement) or
// modally from the settlement window (Origen "Alta Liq", IDCajaChica).
class TfrmRepLiqChofer : public MarcoReporte {
public:
    explicit TfrmRepLiqChofer(QWidget *parent = nullptr);
    ~TfrmRepLiqChofer() override;

    std::unique_ptr<Ui::TfrmRepLiqChofer> ui;
    QString Origen;
    int IDCajaChica = 0;
    int IDChofer = 0, NumChofer = 0;
    QString NomChofer;
    int NumCajaChica = 0;
    QDate Fecha = QDate(1900, 1, 1);
    int IDGastosAdmvos = 0, IDGasolinaExenta = 0;
    // The sums of the last "Mostrar".
    qv::Currency Subtotal, IVA, Total, Anticipos, CobroGuias, Acreedores, Saldo;
    qv::ui::Lista cbxIDChofer;
    // Tests choose the workbook without the save dialog.
    std::function<QString(const QString &propuesto)> ArchivoExcel;

    void FormShow() override;
    void cbxChoferChange();
    void cbxNomChoferChange();
    void cbxNumCajaChange();
    void LlenarNumerosCaja();
    void btnMostrarClick();
    void LimpiarPantalla();
    void btnEnviarXLSClick();
    QString NombreArchivo() const;
    QStringList Titulos() const;
    QTableView *Rejilla() const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void eligeChofer(int id);
};

extern TfrmRepLiqChofer *frmRepLiqChofer;
