#pragma once

#include "freight/VentanaCatalogo.h"

#include <memory>

namespace Ui {
class TfrmAltaTipoRecEntrega;
}

// The numbered pick-up types and delivery types of a carrier, each kind
// ("Recolección", "Entrega") numbered on its own: created and renamed here,
// none deleted; their tariffs and the waybill read them.
class TfrmAltaTipoRecEntrega : public qv::freight::VentanaCatalogo {
public:
    explicit TfrmAltaTipoRecEntrega(QWidget *parent = nullptr);
    ~TfrmAltaTipoRecEntrega() override;

    std::unique_ptr<Ui::TfrmAltaTipoRecEntrega> ui;

    QString TipoRecEntrega;
    int IDRecoleccion = 0;

    void FormShow() override;
    void cbxTipoRecEntregaChange();
    void edtNumRecEntregaEnter();
    void btnGuardarClick() override;
    void btnLimpiarClick() override;
};

extern TfrmAltaTipoRecEntrega *frmAltaTipoRecEntrega;
