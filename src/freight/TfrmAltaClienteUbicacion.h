#pragma once

#include "freight/ReceptorUbicacion.h"
#include "platform/ui/Lista.h"

#include <QWidget>
#include <memory>

namespace Ui {
class TfrmAltaClienteUbicacion;
}

// The numbered origin and destination locations of a customer, described
// with the SAT postcode catalogues.  The caller picks, changes or adds one;
// on close the location held is handed back through ReceptorUbicacion.
class TfrmAltaClienteUbicacion : public QWidget {
public:
    explicit TfrmAltaClienteUbicacion(QWidget *parent = nullptr);
    ~TfrmAltaClienteUbicacion() override;

    std::unique_ptr<Ui::TfrmAltaClienteUbicacion> ui;

    // Set by the opener before the dialog is shown.
    QString Origen;
    QString TipoUbicacion;  // "Origen" or "Destino"
    int IDCliente = 0;
    int IDUbicacion = 0;  // the location chosen; after a save, the one saved
    ReceptorUbicacion *Receptor = nullptr;

    int NumUbicacion = 0;
    QString CvePais;

    qv::ui::Lista cbxCvePais, cbxNomPais, cbxIDCatPais, cbxCveEstado, cbxNomEstado, cbxIDCatEstado, cbxCveColonia,
        cbxNumColonia, cbxIDCatCPColonia, cbxCveLocalidad, cbxNomLocalidad, cbxIDLocalidad, cbxCveMunicipio,
        cbxNomMunicipio, cbxIDMunicipio;
    qv::ui::Lista cbxIDCteUbi, cbxCalle, cbxNumExt, cbxNumInt, cbxCP, cbxCveCol, cbxCveEdoUbi, cbxCveLocUbi, cbxRefUbi,
        cbxCveMunUbi, cbxCvePaisUbi;

    void FormShow();
    void NuevaUbicacion();
    void cbxNumUbicacionChange();
    void cbxPaisChange();
    void LlenaColonias(const QString &cp);
    void LlenaLocalidadesMunicipios(const QString &cveEstado);
    void btnGuardarClick();
    void FormClose();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool mostrado_ = false;
};
