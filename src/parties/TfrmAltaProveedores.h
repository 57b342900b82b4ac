#pragma once

#include "data/NumeroRegistro.h"
#include "data/Tfunc.h"
#include "platform/money/Currency.h"
#include "platform/ui/Lista.h"

#include <QVariantMap>
#include <QWidget>
#include <memory>

namespace Ui {
class TfrmAltaProveedores;
}
class ReceptorProveedor;

// "ALTA DE PROVEEDORES": registers and modifies the suppliers of the current
// company, each identified by its type ("Bienes", "Servicios"), currency and
// number.  The menu opens it modeless and it clears itself after each save; a
// purchase window opens it with its caller key in Origen and receives the
// supplier (ReceptorProveedor) when it closes.
class TfrmAltaProveedores : public QWidget {
public:
    explicit TfrmAltaProveedores(QWidget *parent = nullptr);
    ~TfrmAltaProveedores() override;

    std::unique_ptr<Ui::TfrmAltaProveedores> ui;

    // Set by the opener before the window is shown.
    QString Origen;
    QString TipoProveedor;
    int IDProveedor = 0;
    int IDMoneda = 0;
    QString TipoMoneda;
    bool EsActualizacionCatalogo = false;
    // The window that receives the supplier on close (default: the owner,
    // when it implements ReceptorProveedor).
    ReceptorProveedor *Receptor = nullptr;

    // What the window holds of the supplier being captured.
    int NumProveedor = 0;
    // The number the window proposed for a new supplier, and the supplier
    // the lookup loaded (the only one a save modifies).
    qint64 NumeroPropuesto = 0;
    qv::data::RegistroCargado Cargado;
    QString TipoPersona, Paterno, Materno, Nombre, NomProveedor, RFC, RFCFisica, RFCMoral, RFCExtranjero;
    bool TieneSucursales = false, EsMatriz = false;
    int IDCatRegimenFiscal = 0;
    QString CveRegimen;
    int CodigoPostal = 0;
    QString Estado, Pais;
    qv::Currency DiasCondPago, DiasProntoPago, DescProntoPago;
    int IDRFC = 0;
    bool IdentidadEditable = false;
    bool Modificado = false;

    // The regime lists parallel to cbxRegimenCte.
    qv::ui::Lista cbxCveRegimenCte, cbxNomRegimenCte, cbxIDRegimenCte;

    void FormCreate();
    void FormShow();
    void FormClose();
    void cbxTipoProveedorChange();
    void cbxTipoMonedaChange();
    void cbxTipoPersonaChange();
    void edtNumProveedorKeyPress();
    void edtNombresExit();
    void edtRazonSocialExit();
    void edtRFCFisicaExit();
    void edtRFCMoralExit();
    void chkTieneSucursalesClick();
    void btnRegistrarProveedorClick();
    void btnCancelarClick();
    void btnModificarCPClick();
    void btnImprimirClick();
    void btnSalirAltaProveedoresClick();

    void LimpiarPantalla();
    void MostrarProveedor(const QVariantMap &fila);
    void CargarProveedorPorID();
    void BloquearIdentidad();
    void DesbloquearIdentidad();
    bool HayCambios();

    // A legal name cut at blanks into the three 50-character name parts (the
    // customer master's rule; the third part only past 100 characters).
    static void DivideNombre(const QString &nombre, QString &paterno, QString &materno, QString &resto);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    static inline const QString kFisica = QStringLiteral("Física");
    static inline const QString kMoral = QStringLiteral("Moral");
    bool iniciada_ = false;
    bool entregado_ = false;
    bool esExtranjero() const;
    void ProponeNumero();
    // The scope of supplier numbers: company, type and currency.
    qv::db::Numbering::Scope AmbitoNumero() const;
    void LlenaRegimen();
    void SeleccionaTexto(class QComboBox *c, const QString &texto, bool mayusculas = false);
    QVariantMap LeeProveedor(const QString &condicion, const QVariantMap &valores);
    // The values the save sends, from the controls; false (with the message
    // shown) when the name or RFC cannot be taken.
    Tfunc::Proveedor Datos() const;
    void TomaDomicilio();
    void TrasGuardar(int resultado);
};

extern TfrmAltaProveedores *frmAltaProveedores;
