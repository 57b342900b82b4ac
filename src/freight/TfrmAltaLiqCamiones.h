#pragma once

#include "freight/ReceptorUnidad.h"
#include "freight/VentanaCatalogo.h"
#include "platform/money/Currency.h"

#include <memory>

namespace Ui {
class TfrmAltaLiqCamiones;
}

// The meter-reading settlements of the gas units of one kind (`TipoUnidad`):
// a settlement numbered per unit holds an initial and a final reading and a
// date; registering it attaches the unit's salesmen's remissions of that day
// and the day before (LecturaLiquidacion).  A stored settlement is shown,
// and operative users and directors cannot change it.
class TfrmAltaLiqCamiones : public qv::freight::VentanaCatalogo, public ReceptorUnidad {
public:
    explicit TfrmAltaLiqCamiones(QWidget *parent = nullptr);
    ~TfrmAltaLiqCamiones() override;

    std::unique_ptr<Ui::TfrmAltaLiqCamiones> ui;

    QString TipoUnidad;
    int IDCamion = 0, IDChofer = 0, NumLiquidacion = 0, IDLiquidacion = 0;
    qv::Currency LimiteCarga, LecturaInicialCamion;
    int IDCuentaVentas = 0, IDProducto = 0;

    void FormShow() override;
    void edtNumCamionExit();
    void edtNumLiquidacionExit();
    void btnGuardarClick() override;
    void btnLimpiarClick() override;
    void btnSalirClick();
    void btnAltaCamionesClick();
    void btnBuscarCamionesClick();
    void RecibeUnidad(const UnidadDevuelta &unidad) override;

private:
    void siguienteLiquidacion();
    QString numeroBuscado_, liquidacionBuscada_;
};

extern TfrmAltaLiqCamiones *frmAltaLiqCamiones;
