#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class TfrmBusquedaSucursales;
}

// The branches of the current company; a double click chooses one and, for
// the caller key "Alta Sucursales", loads it into the branch window.
class TfrmBusquedaSucursales : public QWidget {
public:
    explicit TfrmBusquedaSucursales(QWidget *parent = nullptr);
    ~TfrmBusquedaSucursales() override;

    std::unique_ptr<Ui::TfrmBusquedaSucursales> ui;

    QString Origen;
    int NumSucursal = 0;
    QString NomSucursal;
    int IDSucursal = 0;

    void FormShow();
    void grdSucursalesDblClickCell(int fila);
    void FormClose();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
};

extern TfrmBusquedaSucursales *frmBusquedaSucursales;
