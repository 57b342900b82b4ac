#pragma once

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class TfrmSelNotarios;
}

// "SELECCIONA AL NOTARIO": the company's catalogue of notaries; a double
// click on a notary chooses it and closes the picker, which then hands the
// notary to the window that opened it.
class TfrmSelNotarios : public QDialog {
public:
    explicit TfrmSelNotarios(QWidget *parent = nullptr);
    ~TfrmSelNotarios() override;

    std::unique_ptr<Ui::TfrmSelNotarios> ui;

    // Caller key ("FacturaElec3"; empty when opened from the menu).
    QString Origen;
    // The notary double-clicked last.
    int IDNotario = 0, NumNotario = 0, NumNotaria = 0, IDEntidadSAT = 0;
    QString NomNotario, CURP, Clave, Adscripcion;
    // Given the chosen notary when the picker closes with one (id above 0).
    std::function<void(const TfrmSelNotarios &)> Receptor;

    void FormCreate();
    void FormShow();
    void grdNotariosDblClick(int fila);

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    bool entregado_ = false;
};
