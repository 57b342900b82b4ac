#pragma once

#include "freight/CalculoDiesel.h"

#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class TfrmCalculoDiesel;
}
class QCloseEvent;

// The diesel sheet of a driver's trip (CalculoDiesel): seven values typed in
// its grid, the rest computed after every edit; previewed, printed and sent
// to Excel.  Opened modally by the driver settlement (Origen "Alta Liq"),
// which it shows again as it closes.  Nothing is read or stored.
class TfrmCalculoDiesel : public QWidget {
public:
    explicit TfrmCalculoDiesel(QWidget *parent = nullptr);
    ~TfrmCalculoDiesel() override;

    std::unique_ptr<Ui::TfrmCalculoDiesel> ui;
    QString Origen;
    qv::freight::ResultadoDiesel Resultado;
    // Tests choose the workbook without the save dialog.
    std::function<QString(const QString &propuesto)> ArchivoExcel;

    // The rows of the seven values typed, in Enter order.
    static const int FilasCaptura[7];

    // Reads the seven values strictly (a text that is no number throws
    // CampoNoNumerico naming its cell) and writes the results.
    void Recalcula();
    void grdDieselEnter();
    void btnVistaPreviaClick();
    void btnImprimirClick();
    void btnEnviarXLSClick();
    QString NombreArchivo() const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void preparaHoja();
    void etiquetas(int blancosDatos, int blancosConsumo);
    QStringList titulos(const QString &primera) const;
};

extern TfrmCalculoDiesel *frmCalculoDiesel;
