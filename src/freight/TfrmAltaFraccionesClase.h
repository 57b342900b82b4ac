#pragma once

#include "freight/VentanaCatalogo.h"

#include <memory>

namespace Ui {
class TfrmAltaFraccionesClase;
}

// The freight fractions (numbered categories of goods with the class that
// prices them), one list for every company of the database: created and
// changed here, none deleted.
class TfrmAltaFraccionesClase : public qv::freight::VentanaCatalogo {
public:
    explicit TfrmAltaFraccionesClase(QWidget *parent = nullptr);
    ~TfrmAltaFraccionesClase() override;

    std::unique_ptr<Ui::TfrmAltaFraccionesClase> ui;

    int IDFraccion = 0;

    void FormShow() override;
    void btnGuardarClick() override;
    void btnLimpiarClick() override;
};

extern TfrmAltaFraccionesClase *frmAltaFraccionesClase;
