#pragma once

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class TfrmAltaEmpresaCorreo;
}

// The mail account of the current company ("CONFIGURAR CORREO"): sender,
// login, SMTP and POP3 servers, copy address and the message templates.  A
// modal dialog of the company master.
class TfrmAltaEmpresaCorreo : public QDialog {
public:
    explicit TfrmAltaEmpresaCorreo(QWidget *parent = nullptr);
    ~TfrmAltaEmpresaCorreo() override;

    // The caller key: "Alta Empresas" when opened from the company master.
    QString Origen;
    // Set by the company master: refreshes its mail panel when the dialog closes.
    std::function<void()> MuestraDatosCorreo;

    std::unique_ptr<Ui::TfrmAltaEmpresaCorreo> ui;

    void FormShow();
    void btnGuardarClick();
    void btnSalirAltaClientesClick();

protected:
    void showEvent(QShowEvent *event) override;
    // Every way out (close, Escape, "&Salir") ends here.
    void done(int result) override;

private:
    bool cerrado_ = false;
    void FormClose();
};

extern TfrmAltaEmpresaCorreo *frmAltaEmpresaCorreo;
