#pragma once

#include "data/NumeroRegistro.h"
#include "platform/money/Currency.h"

#include <QDateTime>
#include <QString>
#include <QWidget>
#include <memory>

namespace Ui {
class TfrmAltaVendedores;
}
class QCloseEvent;
class QShowEvent;
class ReceptorVendedor;

// "ALTA DE VENDEDOR": registers and modifies the company's salesmen (also
// the shift managers of gas companies): number, name, address, registration
// date, commission and, optionally, a program login of type "Vendedor".
// Opened from the menu (no caller key) or modally from the windows that
// capture a salesman; the printed invoice ("Facturas-Clientes") and the
// pre-invoice ("Prefactura") get the salesman last saved or shown back on
// close (nothing when none was).
class TfrmAltaVendedores : public QWidget {
public:
    explicit TfrmAltaVendedores(QWidget *parent = nullptr);
    ~TfrmAltaVendedores() override;

    std::unique_ptr<Ui::TfrmAltaVendedores> ui;

    // Caller key set by the opener: "Facturas-Clientes", "Prefactura",
    // "FacturaElec3" or empty (menu).
    QString Origen;
    // The window that receives the salesman (default: the owner, when it
    // implements ReceptorVendedor).
    ReceptorVendedor *Receptor = nullptr;

    int NumVendedor = 0;
    QString NomVendedor;
    int IDVendedor = 0;
    QString TipoComision;
    qv::Currency PorcComision;
    QString ClaveVendedor, PasswordVendedor;
    QString Estado, Pais;
    int CodigoPostal = 0;
    int IDTipoUsuario = 0;
    int IDUsuario = 0;

    void FormCreate();
    void FormShow();
    void FormClose();
    void SiguienteNumero();
    // The scope of salesman numbers: company and branch.
    qv::db::Numbering::Scope AmbitoNumero() const;
    // The number the window proposed for a new salesman, and the salesman
    // the lookup loaded (the only one a save modifies).
    qint64 NumeroPropuesto = 0;
    qv::data::RegistroCargado Cargado;
    void LimpiarCaptura();
    void MostrarVendedor();
    bool HayCambios();
    void btnLimpiarClick();
    void btnGuardarClick();
    void edtNumVendedorKeyPress();
    void edtNomVendedorExit();
    void cbxTipoComisionChange();
    void rgpClaveClick();
    void edtClaveExit();
    void edtPasswordExit();
    void edtPassword2Exit();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool entregado_ = false;
    // The salesman last saved or shown: what the printed invoice and the
    // pre-invoice get back.  The clearing after a save proposes the next
    // number, so the window fields no longer name that salesman by then.
    int idDevuelto_ = 0, numDevuelto_ = 0;
    QString nomDevuelto_;
    void recuerdaVendedor();
    QDateTime fechaRegistro() const;
};

extern TfrmAltaVendedores *frmAltaVendedores;
