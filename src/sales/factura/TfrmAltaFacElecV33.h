#pragma once

#include "accounting/cuentas/ReceptorCuenta.h"
#include "documents/ComplementoCartaPorte.h"
#include "documents/DocumentoVenta.h"
#include "documents/GuardadoFactura.h"
#include "documents/OperadorCartaPorte.h"
#include "documents/TimbradoCFDI.h"
#include "documents/TotalesFactura.h"
#include "sales/factura/BloquesFactura.h"
#include "parties/ReceptorCliente.h"
#include "pickers/ReceptorCartaPorte.h"
#include "pickers/ReceptorClaveProdServ.h"
#include "pickers/ReceptorCompra.h"
#include "pickers/ReceptorFiltroCatalogo.h"
#include "pickers/ReceptorProducto.h"
#include "platform/access/AccessDatabase.h"
#include "platform/money/Currency.h"
#include "platform/ui/Lista.h"
#include "sales/RetencionesVenta.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qv::data {
struct RFCSinRetenciones;
}
namespace qv::db {
class MemTable;
}
namespace qv::sales {
struct AsientoVenta;
}
namespace Ui {
class TfrmAltaFacElecV33;
}
class QComboBox;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class TCFD;

// "FACTURACIÓN ELECTRÓNICA": the window in which a sales invoice is issued as
// a CFDI 3.3 or 4.0 and in which an issued invoice is looked up and shown.
// One class serves capture, consult and capture with carta porte; its state
// lives in blocks of their own (BloquesFactura.h), from which the class
// derives, so the capture, save, CFDI and complement code of the window
// (further source files of this class) address the fields by their names.
//
// Sources: TfrmAltaFacElecV33.cpp (creation, reset, showing, header),
// TfrmAltaFacElecV33Cliente.cpp (customer), TfrmAltaFacElecV33Consulta.cpp
// (a saved invoice shown), TfrmAltaFacElecV33Pago.cpp (salesman, payment
// method, global invoice, totals).  What is not the form's own work lives in
// helpers over the window (see the friends below), each in the source file
// named after it (ValidacionFactura*.cpp, CFDIFactura*.cpp, PolizaFactura.cpp,
// GuardadoVentanaFactura.cpp, ImpresionVentanaFactura.cpp,
// FolioVentanaFactura.cpp, CatalogosVentanaFactura.cpp): the tests and the
// other code call them as ValidacionFactura(w).ValidarFacturaAlGuardar() and
// so on.
class TfrmAltaFacElecV33 : public QWidget,
                           public ReceptorCliente,
                           public ReceptorCompra,
                           public ReceptorClaveProdServ,
                           public ReceptorFiltroCatalogo,
                           public ReceptorProducto,
                           public ReceptorAltaProducto,
                           public ReceptorFigura,
                           public ReceptorClaveProdServCP,
                           public ReceptorCuenta,
                           public qv::sales::ModoFactura,
                           public qv::sales::IdentidadFactura,
                           public qv::sales::FolioFactura,
                           public qv::sales::CertificadoFactura,
                           public qv::sales::ClienteFactura,
                           public qv::sales::EmpresaFactura,
                           public qv::sales::AjustesCorreoFactura,
                           public qv::sales::TotalesCaptura,
                           public qv::sales::CobroFactura,
                           public qv::sales::ListasFactura,
                           public qv::sales::RelacionadosFactura,
                           public qv::sales::NotariosCaptura,
                           public qv::sales::ComercioExteriorCaptura,
                           public qv::sales::AddendaFactura,
                           public qv::sales::CartaPorteEnCaptura,
                           public qv::sales::ComprobanteFactura,
                           public qv::sales::EstadoGuardado,
                           public qv::sales::EstadoImpresion,
                           public qv::sales::EstadoTimbrado {
public:
    explicit TfrmAltaFacElecV33(QWidget *parent = nullptr);
    ~TfrmAltaFacElecV33() override;

    std::unique_ptr<Ui::TfrmAltaFacElecV33> ui;

    // The folder of the program (with its trailing separator) where the
    // certificate, the templates and the default output folder are looked
    // for; tests point it elsewhere.
    static std::function<QString()> CarpetaPrograma;
    // Now, for the invoice date and the certificate's validity (tests fix it).
    static std::function<QDateTime()> Ahora;

    // The invoice's state lives in the blocks above (BloquesFactura.h): the
    // opener's mode, identity, folio, certificate, customer, firm, mail,
    // totals, payment, lists, related CFDIs, complements, save, printing
    // and stamping.  What stays here is the form's own.

    // --- Errors ---
    QString MensajeValidacion;
    bool HuboError = false;
    QString TipoPersona = QStringLiteral("Cliente");

    // The hidden parallel lists of the catalogue combos (same index = same entry).
    qv::ui::Lista cbxCveClaveUnidad, cbxNomClaveUnidad, cbxIDClaveUnidad;
    qv::ui::Lista cbxCveClaveProdServ, cbxNomClaveProdServ, cbxIDClaveProdServ;
    qv::ui::Lista cbxCveObjetoImp, cbxNomObjetoImp, cbxIDObjetoImp;

    // --- Creation, reset, showing ---
    void FormCreate();
    void FormShow();
    void InicializarFactura();
    void AplicarGiroEmpresa();
    void BloquearCaptura();
    void HabilitarCaptura(bool habilitar);
    void DesbloquearCaptura();
    void PreseleccionarClaveYUnidad();
    void PrepararGridDetalle();
    void PrepararGridCFDIRel();
    void PrepararNotarios();
    // Notarios, comercio exterior, relacionados y addendas
    // (TfrmAltaFacElecV33Relacionados.cpp: related CFDIs and the replacement
    // of a cancelled invoice; TfrmAltaFacElecV33Notarios.cpp: the notaries
    // complement capture and its check; TfrmAltaFacElecV33ComExt.cpp: the
    // foreign-trade capture and its check; TfrmAltaFacElecV33Addenda.cpp: the
    // receiver addenda and the retailer's reception service.)
    // Related CFDIs: the invoice found by the last lookup.
    // Cancellation reason and the replacement invoice found by its lookup.
    void ConectarRelacionados();
    void tbsCFDIRelShow();
    void btnSelFacClick();
    void btnSelFacSusClick();
    void btnAgregarCFDIRelClick();
    void btnQuitarCFDIRelClick();
    void btnAnteriorCFDIRelClick();
    void btnSiguienteCFDIRelClick();
    void cbxMotivoCancelChange();
    // Notaries complement: the notary, the operation and the person or
    // property being added; the Error... flags tell the check that a button
    // it pressed refused.
    void ConectarNotarios();
    void LlenarCapturaNotarios();
    void chkActivarNotariosClick();
    void tbsNotariosShow();
    void btnSelNotariosClick();
    // The notary chosen in the picker (caller key "FacturaElec3").
    void TomaNotario(int idNotario, int numNotario, const QString &nomNotario, const QString &curp, int numNotaria,
                     int idEntidadSAT, const QString &adscripcion);
    void edtCURPNotarioExit();
    void btnGuardarNotarioClick();
    void edtMontoOpExit();
    void edtSubtotalOpExit();
    void edtIVAOpExit();
    void btnAgregarInmClick();
    void btnAgregarEnajClick();
    void btnAgregarAdquirienteClick();
    void btnEliminarInmClick();
    void btnEliminarEnajClick();
    void btnEliminarAdquirientesClick();
    void chkCoproSocConyugalEClick();
    void chkCoproSocConyugalAClick();
    void LimpiarNotarios();
    void LimpiarInmueble();
    void LimpiarEnajenante();
    void LimpiarAdquiriente();
    // Fills the tab from the stored complement of a saved invoice.
    void MostrarNotariosFactura(int idFacturaNotario);
    // Foreign-trade complement: lists, the values the check takes and the
    // addressee handed back by the customer dialogs.
    void btnAgregarDescripcionClick();
    // The goods of a saved complement, with their descriptions, back in the tab.
    void MostrarMercanciasComExt(int idFacturaComExt);
    void ConectarComercioExterior();
    void PrepararComercioExterior();
    void LimpiarComercioExterior();
    void chkComplComExtClick();
    void cbxPaisEmisorChange();
    void cbxPaisRecepChange();
    void btnBuscaCteDesClick();
    void btnAltaCteDesClick();
    void btnCatFraccionClick();
    void btnCatUnidadAdClick();
    void btnAgregarMercAdClick();
    void btnQuitarLineasFacClick();
    void RecibeDestinatario(const ClienteDevuelto &cliente);
    // Receiver addenda: PEPSICO values and the REVERSE tab.
    void ConectarAddendas();
    void chkAddendaPepsicoClick();
    void chkAddendaReverseClick();
    void btnActualizarRevClick();
    void btnInsertaAddendaRevClick();
    void btnEnvioWSClick();
    void btnQuitarPedidosRevClick();
    void btnQuitarArticulosRevClick();
    void LlenarAddendaReverse();
    void EnviarRecepcionCFD();
    // The stamped XML of the saved invoice, as the addenda commands load it.
    QString RutaXMLTimbrado() const;
    void PrepararGridsCartaPorte();
    // Carta porte: captura, validación y guardado
    // (TfrmAltaFacElecV33CartaPorte.cpp: preparing and clearing the tab, the
    // locations and the goods; TfrmAltaFacElecV33CartaPorteTransporte.cpp:
    // motor transport, operator, catalogue filters and the company's vehicle
    // registrations; ValidacionFacturaCartaPorte.cpp: the checks;
    // CFDIFacturaCartaPorte.cpp: the carta porte 2.0 builder and the five
    // stores.)
    // Capture of locations and goods.
    void ConectarCartaPorte();
    void LlenarCatalogosCartaPorte();
    void PrepararCartaPorte();
    void LimpiarCartaPorte();
    void LimpiarUbicacion();
    void LimpiarMercancia();
    void rgpTranspInterClick();
    void cbxTipoUbicacionChange();
    void btnBusqRemDestClick();
    void btnAltaRemDestClick();
    void btnModificarRemClick();
    // A sender or addressee handed back by the customer dialogs.
    void RecibeUbicacionCP(const ClienteDevuelto &cliente);
    void btnAgregarUbicacionClick();
    void btnQuitarUbicacionClick();
    void btnSigUbiClick();
    void edtPesoBrutoKeyPress();
    void edtPesoNetoKeyPress();
    void rgpMatPeligClick();
    void btnAgregarMercClick();
    void btnElimMercClick();
    void btnSigMercClick();
    // Motor transport, operator and catalogue filters.
    void ConectarTransporteCartaPorte();
    void ConectarBusquedasCatalogos();
    void btnSigAutoFedClick();
    void edtNumOperadorKeyPress();
    // The operator of the company's figures with that number, or with that
    // id; false (nothing changed) when there is none.
    bool CargarOperadorPorNumero(int numero);
    bool CargarOperadorPorID(int idFigura);
    void MuestraOperador(const qv::documents::OperadorCP &o);
    void btnBusqOperadorClick();
    void btnAltaOperadorClick();
    void btnModOperadorClick();
    void btnSigFigClick();
    void AbrirFiltroCatalogo(const QString &catalogo);
    void btnFiltroBienesTranspClick();
    // What the catalogue filter ("FacturaElec3": the lists of its catalogue
    // refilled) and the goods-key search hand back.
    void RecibeFiltroCatalogo(const FiltroCatalogoDevuelto &filtro) override;
    void RecibeClaveProdServCP(const QString &clave);
    void RecibeClaveProdServCP(const QString &origen, const QString &clave) override;
    void RecibeFigura(const FiguraDevuelta &figura) override;
    // What the product/service key search hands back: the key lists refilled.
    void RecibeClavesProdServ(const QString &origen, const QString &claveElegida) override;
    // Vehicle registrations of the company.
    void cbxTipoPermSCTAutoChange();
    void cbxConfigAutoChange();
    void cbxRemolqueChange();
    void btnRegNumPermisoClick();
    void btnRegPlacaVMClick();
    void btnRegRemolqueClick();
    void btnRegSegurosClick();
    void CargarAseguradoras();
    // Pedidos del punto de venta (TfrmAltaFacElecV33Pedido.cpp): the lines of
    // an order of the point-of-sale Access database written as invoice lines.
    void ImportarPedido(int numPedido);
    // Reads one table of the point-of-sale database (tests hand their own
    // tables); empty: the file named by the login state is read.  The order
    // picker's own (TfrmSelPedidos::TablaPuntoVenta), so both read alike.
    static std::function<qv::access::AccessTable(const QString &tabla)> &TablaPuntoVenta;
    // Conceptos, impuestos por línea y validación
    // (TfrmAltaFacElecV33Lineas.cpp: the line being captured, its taxes and
    // the detail grid; TfrmAltaFacElecV33Validacion.cpp: the tabs' "Siguiente"
    // commands, small commands and the UTF-8 mark; the checks themselves
    // are in ValidacionFactura.cpp.)
    // Work values of the line being captured.
    int IDProducto = 0;
    QString NumProducto;
    bool ProductoEncontrado = false;
    int IDSubCuentaVentasLinea = 0;
    bool EsExenta = false, EsTasaCero = false;
    QString ClaveProdServLinea, NomClaveProdServLinea;
    int IDCatProdServLinea = 0;
    QString ClaveUnidadLinea, NomUnidadLinea;
    int IDCatClaveUnidadLinea = 0;
    QString CveObjImpLinea;
    int IDObjImpLinea = 0;
    qv::Currency Cantidad;
    double PrecioUnitario = 0, PrecioConIEPS = 0;
    double PrecioCapturadoConIEPS = 0;                        // the price as typed when it includes IEPS
    qv::Currency ImporteConIEPS;                              // price with IEPS times quantity
    double SubtotalBaseSinRedondeo = 0;                       // base price times quantity, unrounded
    double PorcIEPSLinea = 0;                                 // fraction (0.08)
    double PorcImpLocal = 0, PorcRetIVA = 0, PorcRetISR = 0;  // percent
    bool TieneRetenciones = false, TieneImpLocal = false, SinRetIVA = false, SinRetISR = false;
    // Withholding rates the user chose on the line (percent), standing for
    // the subaccount rule's while the customer and the firm allow them.
    bool RetIVACapturada = false, RetISRCapturada = false;
    double PorcRetIVACapturada = 0, PorcRetISRCapturada = 0;
    // Hidden lists of the concept catalogue (same index as cbxRedaccion).
    qv::ui::Lista cbxIDRedaccion, cbxCveRedaccion, cbxUnidadMedProd, cbxPrecio, cbxIEPS, cbxPrecioIEPS, cbxCuentaIng,
        cbxProdClave, cbxClaveUnidad;
    void CalcularLinea();
    // CalcularLinea while the user types: a value not yet a number counts as 0.
    void CalcularLineaAlTeclear();
    void AplicarReglasRetencion();
    // SinRetIVA and SinRetISR from the central list for the RFC the document
    // carries now; true when that RFC is listed. The line calculation and the
    // checks before saving both read the flags through here, so an RFC typed
    // over or a customer changed after the last line never leaves them stale.
    // `leido`: the list as the save's checks read it, taken when it was read
    // for the RFC the document carries now.
    bool LeerRFCSinRetenciones(const qv::data::RFCSinRetenciones *leido = nullptr);
    void ConectarRetencionesLinea();
    qv::sales::PartesRetencion PartesRetencionLinea() const;
    bool RevisarRetencionLinea(QComboBox *combo);
    void AplicarRetencionesCapturadas();
    bool RetencionesCapturadasValidas();
    void btnAgregarRedaccionClick();
    void LimpiarCapturaLinea();
    // The number a new wording of the customer takes on the line: the one
    // proposed, or past every new wording already on the grid when one of
    // them holds it (all of them are registered together at the save).
    int NumeroRedaccionNueva(int propuesto) const;
    // The code a line of the catalogue's concept `idProducto` states (its
    // NoIdentificacion): its number in the catalogue; empty for none.
    static QString CodigoDelConcepto(int idProducto);
    // The window's own columns of its lines (ModeloLineasVenta::propia): the
    // SAT key's name, then the mark of a line whose wording is registered as
    // a new concept of the customer when the invoice is saved.
    static constexpr int PropiaNomProdServ = 0, PropiaRedaccionNueva = 1;
    bool RedaccionTecleada();
    bool RevisarIVALinea();
    bool NumeroAceptado(QLineEdit *campo);
    void btnEliminarClick();
    void CorregirTotalesLineas();
    void edtNumRedaccionExit();
    void cbxRedaccionChange();
    void edtCodCtaExit();
    void cbxTieneIVASChange();
    void SeleccionarClaveProdServ(const QString &clave);
    void SeleccionarClaveUnidad(const QString &clave);
    void SeleccionarOAgregarRedaccion(int idProducto, const QString &clave, const QString &descripcion,
                                      const QString &unidad, double precioBase, double porcIEPS, double precioConIEPS);
    void LlenarConceptos();
    void ConectarCapturaLineas();
    // The concept picker's and the quick product dialog's hand-backs
    // (TfrmAltaFacElecV33Productos.cpp).
    void RecibeProducto(const ProductoElegido &producto) override;
    // The sales subaccount picked in the account search beside the line's
    // account field.
    void RecibeCuenta(const CuentaDevuelta &cuenta) override;
    void RecibeProductoRegistrado(const ProductoRegistrado &producto) override;
    // The line grid's own behaviour (TfrmAltaFacElecV33Detalle.cpp): which
    // cells may be edited, the totals after an edit, the hint of a cell, and
    // the purchase-folio question of travel agencies on the DETALLE tab.
    void ConectarGridDetalle();
    bool grdDetalleFacturaCanEditCell(int fila, int columna) const;
    void grdDetalleFacturaEditingDone();
    QString grdDetalleFacturaGridHint(int fila, int columna) const;
    void PreguntarFolioCompra();
    // The grid's data rows: 1 .. rowCount()-1; an empty grid keeps one empty row.
    bool GridDetalleVacio() const;
    void btnSiguienteClick();
    void btnSiguienteDetClick();
    void ConectarValidacion();
    // Small commands.
    void edtRFCClienteExit();
    void btnExcelClick();
    void rgpIEPSDesgloseClick();
    static void AgregarBOMUTF8(const QString &archivo);
    void ReemplazarFormatosCorreo();
    // Header handlers.
    void dtpFechaChange();
    void cbxTipoMonedaChange();
    void cbxTipoMonedaCteChange();
    void cbxCondPagoChange();
    void rgpTieneCFDIRelClick();
    void tbsInfoFacShow();

    // --- Customer ---
    void edtNumClienteKeyPress(QKeyEvent *key);
    void BuscarClientePorNumero();
    void btnBuscarClientesClick();
    void btnAltaClientesClick();
    void btnModificarCteClick();
    void CargarMetodoPagoCliente(int idCliente);
    void HabilitarNombreCliente(bool habilitar);
    void AplicarReglasPublicoGeneral();
    void AplicarAddendaCliente(const QString &tipoAddenda);
    void RecibeCliente(const ClienteDevuelto &cliente) override;
    // The purchase picker's choice: the travel agency's purchase the invoice
    // is linked to when saved.
    void RecibeCompra(const CompraDevuelta &compra) override;

    // --- A saved invoice ---
    void edtSerieKeyPress(QKeyEvent *key);
    void edtNumFacturaKeyPress(QKeyEvent *key);
    void MostrarFactura();

    // --- Totals, salesman, payment, global invoice ---
    // With the currency's symbol already read (`simbolo`), no read of its own.
    void MostrarTotalEnLetra(const QString *simbolo = nullptr);
    // Guardado, pólizas y documentos origen
    // (GuardadoVentanaFactura.cpp: save command, main save, detail save,
    // clean-up, clearing and leaving; PolizaFactura.cpp: ledger
    // movements; TfrmAltaFacElecV33Origen.cpp: a source document loaded.)
    // The invoice's records and ledger movements are written as one unit of
    // work; a step that fails (or that a test makes fail) leaves none of them.
    using PasoGuardado = qv::documents::PasoFacturaElectronica;
    // Tests install it: true makes the step fail right after its own write
    // (`fila` is the grid row for the detail steps, 0 otherwise).
    static std::function<bool(PasoGuardado paso, int fila)> FallaGuardado;
    // Builds, seals and stamps the CFDI, writes its files and fills the stamp
    // data; runs after the records are committed (files cannot be undone by a
    // rollback, so a failure here is cleaned up by deleting the invoice, unless
    // only the provider's stamp failed: see FallaTimbrado).  DocumentoCFDI by
    // default; empty: the invoice is stored without its electronic document.
    static std::function<bool(TfrmAltaFacElecV33 &)> GenerarDocumento;
    void btnGuardarClick();
    // The save and the clean-up of an invoice it left incomplete, as the
    // office bench drives them (GuardadoVentanaFactura does both).
    bool GuardarFactura();
    bool EliminarFacturaIncompleta();
    void btnLimpiarClick();
    void btnSalirClick();
    void CargarDocumentoOrigen(const QString &tipoDocumento, int idDocumento);
    void imgFacturasClick();
    void imgPrefacturasClick();
    void abreSelDocumento(const QString &tipo, const QString &titulo);
    void PrepararDocumentosOrigen();
    void edtNumVendedorKeyPress(QKeyEvent *key);
    void cbxMetodoPagoChange();
    void chkEsFacGlobalClick();
    void cbxPeriodicidadChange();
    void btnSelArchivoClick();
    void btnGuardarErrorClick();
    // Vista previa, PDF, cancelación y correo
    // (ImpresionVentanaFactura.cpp: the preview and the printed
    // representation of the stamped invoice; TfrmAltaFacElecV33Cancelacion.cpp:
    // cancelling an invoice at the provider and in the books;
    // TfrmAltaFacElecV33Correo.cpp: mailing the XML and the PDF.)
    void ConectarImpresionYCorreo();
    // Builds the unstamped CFDI of the preview (no stamping) and leaves its
    // file in ArchivoXMLSinTimbrar; false (with MensajeValidacion) when it
    // could not.  Tests may replace it.
    static std::function<bool(TfrmAltaFacElecV33 &)> ConstruirVistaPrevia;
    void btnVistaPreviaClick();
    void btnImprimirClick();
    void btnExamRaveClick();
    void btnCancelarClick();
    void EnviarCorreoVistaPrevia();
    void EnviarCorreoFactura();
    void btnEnviarCorreoClick();
    struct DatosImpresion;
    std::shared_ptr<DatosImpresion> datosImpresion_;
    void btnHelpClick();
    // CFDI: generación, sellado, timbrado y complementos
    // (CFDIFactura.cpp: the builders of the 4.0 and 3.3 document, the
    // stamping road, the stamp of an invoice left saved without it, the
    // notaries' and foreign-trade builders and stores;
    // TfrmAltaFacElecV33CFDI.cpp: the window's "Timbrar" command.)
    QPushButton *btnTimbrar = nullptr;
    // Tests adjust the road's options (the external program, its waits).
    static std::function<void(qv::documents::TimbradoCFDI::Opciones &)> AjustarTimbrado;
    // The invoice's own document step (the default of GenerarDocumento).
    static bool DocumentoCFDI(TfrmAltaFacElecV33 &w);
    void PrepararTimbrado();
    void btnTimbrarClick();
    // Vendedor, archivo de detalle y catálogos
    // (TfrmAltaFacElecV33Vendedor.cpp: the salesman dialogs and their
    // hand-back; TfrmAltaFacElecV33Archivo.cpp: concept lines loaded from a
    // workbook; TfrmAltaFacElecV33Catalogos.cpp: the lists and rates the
    // window prepares at creation and showing.)
    void ConectarVendedorYArchivo();
    void btnBuscaVendedoresClick();
    void btnAltaVendedoresClick();
    void TomaVendedor(int idVendedor, int numVendedor, const QString &nomVendedor);
    struct ReceptorVendedorFactura;
    std::shared_ptr<ReceptorVendedorFactura> receptorVendedor_;
    void btnGuardarenGridClick();
    void btnAgregarADetClick();
    // Adds one workbook row (key, quantity, text) as a concept line; false,
    // after its message, when a check refuses it.
    bool AgregarLineaArchivo(const QString &clave, qv::Currency cantidad, const QString &texto);

    // The window's helpers, each a class of its own over the window: the
    // checks (ValidacionFactura), the electronic document and its
    // complements (CFDIFactura), the printed invoice, the ledger entry, the
    // save, the folio settings and the lists.
    friend class ValidacionFactura;
    friend class CFDIFactura;
    friend class ImpresionVentanaFactura;
    friend class PolizaFactura;
    friend class GuardadoVentanaFactura;
    friend class FolioVentanaFactura;
    friend class CatalogosVentanaFactura;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *obj, QEvent *event) override;
    // A stamp not recorded yet is recorded before the window goes (or the
    // user is told it could not be).
    void closeEvent(QCloseEvent *event) override;

private:
    bool mostrada_ = false;
    void llenaDireccionCliente(bool conEmail);
    void tomaCliente(const QVariantMap &fila, const QString &rfc, const QString &nombre);
    void aplicaReglasNombreYLugar();
    void aplicaFuenteGrid();
    void limpiaCliente();
    void moverDesdeVendedor();
    QString lugarExpedicion(const QString &cp) const;
};

extern TfrmAltaFacElecV33 *frmAltaFacElecV33;
