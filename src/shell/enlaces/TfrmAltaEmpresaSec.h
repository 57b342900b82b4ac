#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class TfrmAltaEmpresaSec;
}

// Connections of the current company to principal companies held in other
// databases ("CONFIGURACIÓN DE LA EMPRESA PRINCIPAL"): number, key, server,
// database, login and the company inside that database, each stored once its
// connection opens.  The lists carry their ids as item data.
class TfrmAltaEmpresaSec : public QWidget {
public:
    explicit TfrmAltaEmpresaSec(QWidget *parent = nullptr);
    ~TfrmAltaEmpresaSec() override;

    std::unique_ptr<Ui::TfrmAltaEmpresaSec> ui;

    void FormShow();
    void cbxConexionesChange();
    void btnProbarCnnClick();
    void btnGuardarClick();
    void btnLimpiarClick();
    void btnSalirAltaClientesClick();
    int idEmpresaConex() const { return idEmpresaConex_; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    int idEmpresaConex_ = 0;
    void llenaConexiones();
    bool conecta(bool mostrarError);
};

extern TfrmAltaEmpresaSec *frmAltaEmpresaSec;
