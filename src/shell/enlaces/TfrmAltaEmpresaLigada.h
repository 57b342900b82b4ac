#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class TfrmAltaEmpresaLigada;
}

// The linked companies of inter-company loans ("REGISTRO DE EMPRESAS
// LIGADAS"): server, database and login of each, stored once the connection
// of the linked company opens with them.
class TfrmAltaEmpresaLigada : public QWidget {
public:
    explicit TfrmAltaEmpresaLigada(QWidget *parent = nullptr);
    ~TfrmAltaEmpresaLigada() override;

    std::unique_ptr<Ui::TfrmAltaEmpresaLigada> ui;

    void FormShow();
    void grdEmpresasLigadasClickCell(int row, int column);
    void btnProbarCnnClick();
    void btnGuardarClick();
    void btnLimpiarClick();
    void btnSalirAltaClientesClick();
    int idEmpresaLigada() const { return idEmpresaLigada_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    int idEmpresaLigada_ = 0;
    void LlenaGridLigadas();
    // Re-points the linked-company connection at the fields; false when it
    // does not open (the reason shown when asked).
    bool conecta(bool mostrarError);
    void habilita(bool on);
};

extern TfrmAltaEmpresaLigada *frmAltaEmpresaLigada;
