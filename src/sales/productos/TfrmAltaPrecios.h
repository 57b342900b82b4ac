#pragma once

#include "sales/productos/PreciosVenta.h"

#include <QString>
#include <QWidget>
#include <memory>

namespace Ui {
class TfrmAltaPrecios;
}
class QShowEvent;

// "ALTA DE PRECIOS DE VENTAS": the dated sale prices of the subaccounts of
// the sales account, one row per subaccount with its current price.  Fuel
// stations capture the price with and without the fuel IEPS of the day
// chosen; everyone else a new price with the date it applies from.
class TfrmAltaPrecios : public QWidget {
public:
    explicit TfrmAltaPrecios(QWidget *parent = nullptr);
    ~TfrmAltaPrecios() override;

    std::unique_ptr<Ui::TfrmAltaPrecios> ui;

    int IDCtaVentas = 0;
    bool EsCombustible = false;

    void FormCreate();
    void FormShow();
    void LlenaPrecios();
    void dtpFechaChange();
    void grdProdCtasEditCellDone(int col, int fila);
    bool ValidaPrecios();
    void btnGuardarClick();

    // The columns of the layout in use.
    int colPrecioGuardado() const { return EsCombustible ? 5 : 3; }
    int colIDCuenta() const { return EsCombustible ? 6 : 5; }
    int colIDProductoCuenta() const { return colIDCuenta() + 1; }
    int colNomFijo() const { return colIDCuenta() + 2; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString mensaje_;
    bool llenando_ = false;
    void disponeGrid();
    void editable(int fila);
    std::vector<qv::sales::FilaPrecioVenta> filasGrid() const;
};

extern TfrmAltaPrecios *frmAltaPrecios;
