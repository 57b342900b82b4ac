#pragma once

#include "freight/VentanaCatalogo.h"
#include "platform/money/Currency.h"

#include <memory>

namespace Ui {
class TfrmAltaCamiones;
}
class QCloseEvent;

// The metered units of a gas distributor, one kind at a time (`TipoUnidad`:
// "Carburación", "Plataformas", "Camion Repartidor"), each kind numbered on
// its own: registers a unit and changes its key, description, details,
// maximum capacity and load limit.  Opened by the meter-reading settlement
// (caller key "Liquidacion") it hands the unit it holds back as it closes
// (ReceptorUnidad).
class TfrmAltaCamiones : public qv::freight::VentanaCatalogo {
public:
    explicit TfrmAltaCamiones(QWidget *parent = nullptr);
    ~TfrmAltaCamiones() override;

    std::unique_ptr<Ui::TfrmAltaCamiones> ui;

    QString Origen;
    QString TipoUnidad;
    int IDCamion = 0, NumCamion = 0;
    qv::Currency LimiteCarga;

    void FormShow() override;
    void edtNumCamionExit();
    void chkCapturarDetallesClick();
    void btnGuardarClick() override;
    void btnLimpiarClick() override;
    void FormClose();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void ProponerNumero();
    std::unique_ptr<qv::db::Query> unidadPorNumero(int numero) const;
    void registra(int numero);
    void modifica();
    QString numeroBuscado_;
    bool entregado_ = false;
};

extern TfrmAltaCamiones *frmAltaCamiones;
