#pragma once

#include "treasury/prestamos/GuardadoPresEntreEmp.h"

#include <QVector>
#include <QWidget>
#include <memory>

namespace Ui {
class TfrmAltaPrestamosEntreEmpresas;
}
namespace qv::ui {
class Grid;
}
class QComboBox;

// "PRÉSTAMOS ENTRE EMPRESAS": money lent to a linked company ("RETIRO") and
// paid back by it ("DEPÓSITO"), each posted in both companies' books, with
// their consultation and deletion.  The work is GuardadoPresEntreEmp's; the
// window reads its fields and shows the previews.
class TfrmAltaPrestamosEntreEmpresas : public QWidget {
public:
    explicit TfrmAltaPrestamosEntreEmpresas(QWidget *parent = nullptr);
    ~TfrmAltaPrestamosEntreEmpresas() override;

    std::unique_ptr<Ui::TfrmAltaPrestamosEntreEmpresas> ui;

    using Empresa = GuardadoPresEntreEmp::EmpresaLigada;
    using Cuenta = GuardadoPresEntreEmp::CuentaBanco;

    int IDEmpresaLigada = 0, IDCtaDeudores = 0, IDCtaAcreedoresLigada = 0, IDPresEntreEmp = 0;
    QString TipoMov;
    // The lists behind the combos, at the index of their entries (0: the placeholder).
    QVector<Empresa> Empresas;
    QVector<Cuenta> CuentasOrigen, CuentasDestino, CuentasDeposito;
    QVector<GuardadoPresEntreEmp::PrestamoAbierto> Prestamos;
    // The loan taken on the deposit page (kept until another is taken or
    // the paying company changes).
    GuardadoPresEntreEmp::Deposito PrestamoTomado;
    // The record shown in consultation.
    GuardadoPresEntreEmp::Registro Consultado;
    int TransferenciaMostrada = 0, PolizaMostrada = 0;

    void FormShow();
    void TerminaPendientes();
    void LimpiaDatos();
    void btnLimpiarClick();
    void PageControlChange();
    void cbxEmpresaDestinoRetChange();
    void cbxEmpresaOrigenDepChange();
    void cbxBancoOrigenRetChange();
    void cbxBancoDestDepChange();
    void MuestraPolizaRetiro();
    void MuestraPolizaDeposito();
    void LlenaPrestamos();
    void btnSelPrestamoClick();
    void btnGuardarClick();
    void btnGuardarDepClick();
    void btnConsultarRetClick();
    void btnConsultarDepClick();
    void LlenaPolizasRetiro();
    void LlenaPolizasDeposito();
    void cbxPolRetChange();
    void cbxPolDepChange();
    void ConsultaRetiro(int ejercicio, int mes, int numPoliza);
    void ConsultaDeposito(int ejercicio, int mes, int numPoliza);
    void btnEliminarPresRetClick();
    void btnEliminarPresDepClick();

    // The captures as the saves take them (amounts read strictly).
    GuardadoPresEntreEmp::Retiro CapturaRetiro() const;
    GuardadoPresEntreEmp::Deposito CapturaDeposito() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool eligeEmpresa(QComboBox *combo, bool retiro);
    void llenaCuentas(QComboBox *combo, QVector<Cuenta> &cuentas, const QVector<Cuenta> &leidas);
    void preparaRejilla(qv::ui::Grid *g, const QString &titulo);
    void modoConsulta(bool retiro, bool activo);
    void consultaPoliza(bool retiro);
    void elimina(bool retiro);
    bool mostrado_ = false;
    bool consultando_ = false;
};

extern TfrmAltaPrestamosEntreEmpresas *frmAltaPrestamosEntreEmpresas;
