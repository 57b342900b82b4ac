#pragma once

#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class TfrmAltaEmpresaConnADO;
}
namespace qv::access {
class AccessDatabase;
}

// The point-of-sale Access database of the current company ("CONFIGURACIÓN
// DE LA BD DE ACCESS"): user, password, .mdb file and mode, stored once the
// file opens.
class TfrmAltaEmpresaConnADO : public QWidget {
public:
    explicit TfrmAltaEmpresaConnADO(QWidget *parent = nullptr);
    ~TfrmAltaEmpresaConnADO() override;

    std::unique_ptr<Ui::TfrmAltaEmpresaConnADO> ui;
    // The open dialog of "Buscar..." (replaced by tests): the chosen file, or empty.
    std::function<QString()> dlgExplorar;

    void FormShow();
    void btnBuscarClick();
    void btnProbarCnnClick();
    void btnGuardarClick();
    void btnLimpiarClick();
    void btnSalirAltaClientesClick();
    // The database opened by the last successful test (null when disconnected).
    bool conectado() const { return static_cast<bool>(cnnIxmel_); }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    std::unique_ptr<qv::access::AccessDatabase> cnnIxmel_;
    QString modo() const;
    // Opens the file of the fields; false (with the reason shown) when it cannot.
    bool conecta(bool mostrarError);
    void desconecta();
    void habilita(bool on);
};

extern TfrmAltaEmpresaConnADO *frmAltaEmpresaConnADO;
