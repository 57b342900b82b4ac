#pragma once

#include "platform/db/Numbering.h"
#include "platform/ui/Lista.h"

#include <QWidget>
#include <memory>

namespace Ui {
class TfrmAltaFiguraTransporte;
}

// Registers or changes a transport figure of the company (the carta porte's
// operator above all), its address from the SAT postcode catalogues; as it
// closes it hands the figure saved back to its opener (ReceptorFigura).
class TfrmAltaFiguraTransporte : public QWidget {
public:
    explicit TfrmAltaFiguraTransporte(QWidget *parent = nullptr);
    ~TfrmAltaFiguraTransporte() override;

    std::unique_ptr<Ui::TfrmAltaFiguraTransporte> ui;

    // Set by the opener.
    QString Origen;
    QString TipoFigura;
    QString Titulo;              // the title label, "ALTA DE FIGURA TRANSPORTE" when not given
    int IDFiguraTransporte = 0;  // the figure to change; after a save, the one saved

    // Working values of the capture.
    int IDCatCPFigura = 0, NumFigura = 0;
    int IDCatEstado = 0, IDCatCPColonia = 0, IDCatCPLocalidad = 0, IDCatCPMunicipio = 0, IDCatPais = 0;
    QString CveEstado, NomEstado, CveColonia, NomColonia, CveLocalidad, NomLocalidad, CveMunicipio, NomMunicipio,
        CvePais, NomPais;
    QString MensajeError;

    qv::ui::Lista cbxCveNomFigura, cbxCveFigura, cbxIDCatCPFigura;
    qv::ui::Lista cbxCvePais, cbxNomPais, cbxIDCatPais, cbxCveEstado, cbxNomEstado, cbxIDCatEstado, cbxCveColonia,
        cbxNumColonia, cbxIDCatCPColonia, cbxCveLocalidad, cbxNomLocalidad, cbxIDLocalidad, cbxCveMunicipio,
        cbxNomMunicipio, cbxIDMunicipio;

    void FormShow();
    void LimpiarPantalla();
    void SiguienteNumero();
    void CargarFigura();
    void edtNumFiguraEnter();
    void LlenaColonias(const QString &cp);
    void LlenaLocalidadesMunicipios(const QString &cveEstado);
    // The checks before saving: one sentence per problem in MensajeError.
    bool ValidaCaptura();
    void btnGuardarClick();
    void FormClose();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The numbering scope of the chosen type.
    qv::db::Numbering::Scope ambitoFigura() const;
    bool mostrado_ = false, entregado_ = false;
};

extern TfrmAltaFiguraTransporte *frmAltaFiguraTransporte;
