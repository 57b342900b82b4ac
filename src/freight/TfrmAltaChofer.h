#pragma once

#include "data/Tfunc.h"
#include "freight/VentanaCatalogo.h"

#include <QWidget>
#include <memory>

namespace Ui {
class TfrmAltaChofer;
}
class QCloseEvent;

// The drivers of the company and branch: registers new ones, shows and
// changes one chosen by its number, and lists them all.  Opened from the
// menu it is a plain catalogue; opened as a dialog under a caller key
// ("Alta Guias CobLiq", "Camiones Trans") a new driver also gets his
// subaccount under `NomCtaMayor` when one is given, and the driver saved or
// looked up goes back to the opener as it closes (ReceptorChofer).
class TfrmAltaChofer : public qv::freight::VentanaCatalogo {
public:
    explicit TfrmAltaChofer(QWidget *parent = nullptr);
    ~TfrmAltaChofer() override;

    std::unique_ptr<Ui::TfrmAltaChofer> ui;

    // Set by the opener.
    QString Origen;
    QString NomCtaMayor;

    // The current driver: saved last or looked up by number.
    int IDChofer = 0, NumChofer = 0, IDCuentaChofer = 0;
    QString NomChofer;

    void FormShow() override;
    void LimpiarPantalla();
    void ProponerNumero();
    void LlenaLista();
    void edtNumChoferExit();
    // The RFC typed without separators; warns when another driver of the
    // branch holds it.  False (and the focus on it) when it is not 13 long.
    bool edtRFCFisicaExit(QString &rfc);
    void btnGuardarClick() override;
    void btnLimpiarClick() override { btnCancelarRegistroClick(); }
    void btnCancelarRegistroClick();
    void FormClose();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // The driver as captured on screen (names, address, telephones).
    bool otroConRFC(const QString &rfc) const;
    static qv::db::Query &choferPorNumero(int numero);
    Tfunc::Chofer captura(const QString &rfc, int codigoPostal) const;
    void registra(Tfunc::Chofer c, int idMayor);
    void modifica(Tfunc::Chofer c);
    QString numeroBuscado_;
    bool entregado_ = false, cargado_ = false;
};

// The list's "Dirección" and "Teléfonos" texts of a driver.
QString domicilioChofer(const QString &calle, const QString &numExterior, const QString &numInterior,
                        const QString &colonia, int codigoPostal);
QString telefonosChofer(const QString &telefono1, const QString &telefono2, const QString &telefono3);

extern TfrmAltaChofer *frmAltaChofer;
