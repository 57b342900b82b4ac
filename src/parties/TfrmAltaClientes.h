#pragma once

#include "data/NumeroRegistro.h"
#include "data/Tfunc.h"
#include "platform/money/Currency.h"
#include "platform/ui/Lista.h"

#include <QWidget>
#include <memory>

namespace Ui {
class TfrmAltaClientes;
}
class ReceptorCliente;

// "ALTA DE CLIENTES": creates and modifies the customers of the current
// company (and, for freight carriers, the senders and receivers of
// waybills).  The menu opens it modeless; a sales window opens it with its
// caller key in Origen and receives the customer when it closes.
class TfrmAltaClientes : public QWidget {
public:
    explicit TfrmAltaClientes(QWidget *parent = nullptr);
    ~TfrmAltaClientes() override;

    std::unique_ptr<Ui::TfrmAltaClientes> ui;

    // Set by the opener before the window is shown.
    QString Origen;
    bool EsUbicacionCP = false;
    QString TipoCliente;
    int IDCliente = 0;
    int IDMoneda = 0;
    bool EsActualizacionCatalogo = false;
    bool SinValidarRFC = false;
    bool RFCNacional = false;
    // The window that receives the customer on close (may be null).
    ReceptorCliente *Receptor = nullptr;

    // What the window holds of the customer being captured.
    QString TipoMoneda;
    int NumCliente = 0;
    // The number the window proposed for a new customer, and the customer
    // the lookup loaded (the only one a save modifies).
    qint64 NumeroPropuesto = 0;
    qv::data::RegistroCargado Cargado;
    QString NomCliente, RFCCliente, TipoPersona, RFCFisica, RFCMoral, RFCExtranjero;
    QString Paterno, Materno, Nombre;
    bool TieneSucursales = false, EsMatriz = true;
    bool EsEmpresaRezeve = false, EsFletera = false;
    bool ErrorMetodoPago = false;
    QString MensajeMetodoPago;
    // Address and catalogue values taken for the save.
    QString CvePais, CveEstado, ClaveColonia, CveLocalidad, CveMunicipio, CveRegimen, CveSociedad;
    QString NomPais, PaisTexto, NomEstado, NomColonia, NomLocalidad, NomMunicipio, TipoAddenda;
    int IDCatPais = 0, IDCatEstado = 0, IDCatCPColonia = 0, IDCatCPLocalidad = 0, IDCatCPMunicipio = 0;
    int IDCatRegimen = 0, IDCatSociedad = 0, CodigoPostal = 0;
    // Stored payment terms of a loaded customer (no control shows them).
    qv::Currency DiasCondPago, DiasProntoPago, DescProntoPago, LimiteCredito;
    // State of the customer shown ("Activo", "Baja"); empty with none.
    QString EstadoRegistro;

    // Hidden lists parallel to the visible catalogue lists.
    qv::ui::Lista lstCvePais, lstIDPais, lstNomPais;
    qv::ui::Lista lstCveEstado, lstIDEstado, lstNomEstado;
    qv::ui::Lista lstCveColonia, lstIDColonia, lstNumColonia;
    qv::ui::Lista lstCveLocalidad, lstIDLocalidad, lstNomLocalidad;
    qv::ui::Lista lstCveMunicipio, lstIDMunicipio, lstNomMunicipio;
    qv::ui::Lista lstCveRegimen, lstIDRegimen, lstNomRegimen;
    qv::ui::Lista lstNomSociedad, lstIDSociedad;
    qv::ui::Lista lstCveFormaPago, lstIDFormaPago, lstNomFormaPago, lstBancarizado;
    qv::ui::Lista lstCveUsoCFDI, lstIDUsoCFDI, lstNomUsoCFDI;

    void FormCreate();
    void FormShow();
    void FormClose();
    void LimpiarPantalla();
    void MuestraEstado();
    void btnBajaClienteClick();
    void Limpiar();
    void ProponeNumero();
    // The scope a new customer's number is taken in.
    qv::db::Numbering::Scope AmbitoNumero() const;
    void BuscaPorNumero();
    void BuscaPorID();
    void CargaCliente(const QVariantMap &fila);
    void cbxTipoClienteChange();
    void cbxTipoMonedaChange();
    void cbxTipoPersonaChange();
    void chkTieneSucursalesClick();
    void cbxPaisChange();
    void edtCodigoPostalEnter();
    void cbxEstadoEnter();
    void edtRazonSocialExit();
    void edtNombresExit();
    void edtRFCMoralExit();
    void edtRFCFisicaExit();
    void btnGuardarClick();
    void btnCancelarRegistroClick();
    void btnSalirAltaClientesClick();
    void btnImprimirClick();

    // The full name of an individual in the company's name order.
    static QString NombreCompleto(const QString &orden, bool npmPorOmision, const QString &nombres,
                                  const QString &paterno, const QString &materno);
    // A legal name cut into three parts at blanks near 50 and 100 characters.
    static void DivideNombre(const QString &nombre, QString &paterno, QString &materno, QString &resto);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool iniciada_ = false;
    bool TomaValoresDomicilio(bool alta);
    bool Crea();
    void Modifica();
    bool HayCambios();
    void GuardaMetodoPago();
    Tfunc::Cliente Datos() const;
    QVariantMap LeeCliente(const QString &condicion, const QVariantMap &valores);
    void FocoTrasBusqueda(bool encontrado);
    void LlenaRegimen();
};

extern TfrmAltaClientes *frmAltaClientes;
