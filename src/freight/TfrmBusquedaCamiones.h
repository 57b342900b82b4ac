#pragma once

#include "freight/ListaCatalogo.h"

#include <QWidget>
#include <memory>

namespace Ui {
class TfrmBusquedaCamiones;
}
class QCloseEvent;
class QShowEvent;

// The gas units of one kind of the company and branch, by number: a double
// click on a row chooses that unit, and the dialog hands it back to its
// opener as it closes (ReceptorUnidad, caller key "Liquidacion"); closed
// without a choice it hands back none.
class TfrmBusquedaCamiones : public QWidget {
public:
    explicit TfrmBusquedaCamiones(QWidget *parent = nullptr);
    ~TfrmBusquedaCamiones() override;

    std::unique_ptr<Ui::TfrmBusquedaCamiones> ui;

    QString Origen;
    QString TipoUnidad;
    int IDCamion = 0;

    void FormShow();
    void grdCamionesDblClick(int fila);
    void FormClose();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    std::unique_ptr<qv::freight::ListaCatalogo> lista_;
    bool mostrado_ = false, entregado_ = false;
};

extern TfrmBusquedaCamiones *frmBusquedaCamiones;
