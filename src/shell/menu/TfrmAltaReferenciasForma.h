#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TfrmAltaReferenciasForma;
}

// The references of a registered window (the named variants whose help
// documents differ): lists the registered ones and registers the new rows
// typed under them.  A modal child of the window registry.
class TfrmAltaReferenciasForma : public QDialog {
public:
    explicit TfrmAltaReferenciasForma(QWidget *parent = nullptr);
    ~TfrmAltaReferenciasForma() override;

    // The window whose references are edited, set by the opener.
    int IDForma = 0;
    // The caller key: "RegistrarForma" when opened from the window registry.
    QString Origen;

    std::unique_ptr<Ui::TfrmAltaReferenciasForma> ui;
    // Sets the window-name edit.
    void ui_nomForma(const QString &nombre);

    void FormShow();
    void btnGuardarClick();
    void btnSalirClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void agregaFila(const QString &referencia = {}, const QString &id = {});
    void siguienteCelda();
};
