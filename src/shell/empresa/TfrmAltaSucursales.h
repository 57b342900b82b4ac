#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class TfrmAltaSucursales;
}

// "ALTA DE SUCURSALES": registers a branch of the current company or changes
// the one chosen in the branch search.
class TfrmAltaSucursales : public QWidget {
public:
    explicit TfrmAltaSucursales(QWidget *parent = nullptr);
    ~TfrmAltaSucursales() override;

    std::unique_ptr<Ui::TfrmAltaSucursales> ui;

    // The proposed or loaded branch number, and the loaded branch (0: new).
    int NumSucursal = 0;
    int IDSucursal = 0;
    // The number shown to a new branch: the save takes it again through the
    // numbering helper, or the next free one when another user took it.
    int NumeroPropuesto = 0;

    void FormShow();
    void btnBuscarSucursalesClick();
    void btnGuardarClick();
    void btnLimpiarClick();
    void btnSalirAltaClientesClick();
    void LimpiaPantalla();
    // Fills the fields from a branch of the current company (the search's
    // hand-back); false when there is no such branch.
    bool CargaSucursal(int idSucursal);

protected:
    void showEvent(QShowEvent *event) override;
};

extern TfrmAltaSucursales *frmAltaSucursales;
