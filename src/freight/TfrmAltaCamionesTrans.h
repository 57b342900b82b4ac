#pragma once

#include "freight/ReceptorChofer.h"
#include "freight/ReceptorPermisionario.h"
#include "freight/VentanaCatalogo.h"
#include "platform/ui/Lista.h"

#include <QWidget>
#include <memory>

namespace Ui {
class TfrmAltaCamionesTrans;
}

// The freight trucks of the company and branch, each registered with the
// permit holder it runs under and the driver who drives it, and the list of
// the trucks whose assignment is active.  Only new trucks are registered
// here; the add buttons beside the permit-holder and driver lists open their
// registration windows, which hand the new record back chosen.
class TfrmAltaCamionesTrans : public qv::freight::VentanaCatalogo, public ReceptorChofer, public ReceptorPermisionario {
public:
    explicit TfrmAltaCamionesTrans(QWidget *parent = nullptr);
    ~TfrmAltaCamionesTrans() override;

    std::unique_ptr<Ui::TfrmAltaCamionesTrans> ui;

    int IDPermisionario = 0, IDChofer = 0, NumCamion = 0, IDCamion = 0;
    // The ids behind each list, entry by entry ("0" for "[Seleccione]").
    qv::ui::Lista cbxIDCvePermisionario, cbxIDNomPermisionario, cbxIDNumChofer, cbxIDNomChofer;

    void FormShow() override;
    void LlenaListas();
    void LlenaCamiones();
    void ProponerNumero();
    void LimpiarPantalla();
    void edtNumCamionExit();
    void btnGuardarClick() override;
    void btnLimpiarClick() override;
    void btnAltaPermisionarioClick();
    void btnAltaChoferClick();

    void RecibeChofer(const ChoferDevuelto &chofer) override;
    void RecibePermisionario(const PermisionarioDevuelto &permisionario) override;

private:
    // The id chosen in a list through its id list (0 for none).
    bool existeCamion(int numero) const;
    void eligePermisionario(bool porClave);
    void eligeChofer(bool porNumero);
    QString numeroBuscado_;
};

extern TfrmAltaCamionesTrans *frmAltaCamionesTrans;
