#pragma once

#include "platform/ui/Lista.h"

#include <QWidget>
#include <memory>

namespace Ui {
class TfrmAltaCamionRemCP;
}

// Registers the trucks ("Camión": SCT permit, configuration, plate, year,
// insurer) and trailers ("Remolque": subtype, plate) the carta porte
// declares; as it closes it hands the record saved or shown back to the
// waybill (ReceptorCamionRemCP).
class TfrmAltaCamionRemCP : public QWidget {
public:
    explicit TfrmAltaCamionRemCP(QWidget *parent = nullptr);
    ~TfrmAltaCamionRemCP() override;

    std::unique_ptr<Ui::TfrmAltaCamionRemCP> ui;

    // Set by the opener.
    QString Origen;
    QString TipoRegistro;  // "Camión" or "Remolque"
    int IDCamion = 0;      // the record shown; after a save, the one saved

    int NumCamion = 0, IDChofer = 0;
    qv::ui::Lista cbxCvePermiso, cbxNomPermiso, cbxIDPermiso, cbxNumPermSCT;
    qv::ui::Lista cbxCveConfigAuto, cbxNomConfigAuto, cbxIDConfigAuto, cbxPlacaVM, cbxAnioModelo;
    qv::ui::Lista cbxCveRemolque, cbxNomRemolque, cbxIDRemolque, cbxPlacaRem;

    void FormShow();
    void cbxTipoRegistroChange();
    void CargarCamionRemolque();
    void btnGuardarClick();
    void btnLimpiarClick();
    void FormClose();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool mostrado_ = false, entregado_ = false;
};

extern TfrmAltaCamionRemCP *frmAltaCamionRemCP;
