#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TfrmRegistrarForma;
}

// The registry of the program's windows: registers a new window (number,
// component name, caption, description) or shows a registered one and opens
// the editing of its references.  A modal child of the help-document link
// window.
class TfrmRegistrarForma : public QDialog {
public:
    explicit TfrmRegistrarForma(QWidget *parent = nullptr);
    ~TfrmRegistrarForma() override;

    // The registered window chosen; 0 for a new one.
    int IDForma = 0;
    // The caller key: "SelDocAyuda" when opened from the link window.
    QString Origen;

    std::unique_ptr<Ui::TfrmRegistrarForma> ui;

    void FormCreate();
    void FormShow();
    void FormClose();
    void btnLimpiarClick();
    void btnSeleccionarClick();
    void btnNuevaClick();
    void cbxNomFormaSelect();
    void btnGuardarClick();
    void btnReferenciasClick();
    void btnSalirClick();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int r) override;
};
