#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class TfrmAltaEmpresaSucNom;
}

// The nómina database of the current company and branch ("CONFIGURACION DE
// LA BD DE NOMINAS"): server, database and login, and the company and branch
// that stand for them inside it, stored once the connection opens.
class TfrmAltaEmpresaSucNom : public QWidget {
public:
    explicit TfrmAltaEmpresaSucNom(QWidget *parent = nullptr);
    ~TfrmAltaEmpresaSucNom() override;

    std::unique_ptr<Ui::TfrmAltaEmpresaSucNom> ui;

    void FormShow();
    void btnProbarCnnClick();
    void btnGuardarClick();
    void btnLimpiarClick();
    void btnSalirAltaClientesClick();
    // The chosen company and branch inside the nómina database (0 when none).
    int idEmpresaNomina() const;
    int idSucursalNomina() const;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool conecta(bool mostrarError);
    void habilita(bool on);
};

extern TfrmAltaEmpresaSucNom *frmAltaEmpresaSucNom;
