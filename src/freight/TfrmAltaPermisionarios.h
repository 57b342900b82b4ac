#pragma once

#include "freight/VentanaCatalogo.h"

#include <QWidget>
#include <memory>

namespace Ui {
class TfrmAltaPermisionarios;
}
class QCloseEvent;

// The permit holders of the company and branch (the holders of the permits
// trucks run under): registers new ones and lists them.  Opened as the
// trucks window's registration dialog (caller key "Camiones Trans") it
// closes after a save and hands the new permit holder back
// (ReceptorPermisionario).
class TfrmAltaPermisionarios : public qv::freight::VentanaCatalogo {
public:
    explicit TfrmAltaPermisionarios(QWidget *parent = nullptr);
    ~TfrmAltaPermisionarios() override;

    std::unique_ptr<Ui::TfrmAltaPermisionarios> ui;

    QString Origen;
    int IDPermisionario = 0;
    QString CvePermisionario, NomPermisionario;

    void FormShow() override;
    void LimpiarCaptura();
    void ProponerNumero();
    void btnGuardarClick() override;
    void btnLimpiarClick() override;
    void FormClose();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    bool entregado_ = false;
};

// The full name in the order the company writes it: given names first for
// the companies keyed "VAZID" and "REZEVE", surnames first for the others.
QString nombrePermisionario(const QString &claveEmpresa, const QString &paterno, const QString &materno,
                            const QString &nombres);

extern TfrmAltaPermisionarios *frmAltaPermisionarios;
