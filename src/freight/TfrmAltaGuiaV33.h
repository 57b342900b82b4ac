#pragma once

#include "documents/CFDIRelacionado.h"
#include "documents/CertificadoSello.h"
#include "freight/CalculoGuia.h"
#include "freight/EstadoGuia.h"
#include "freight/GuardadoGuia.h"
#include "freight/ReceptorUbicacion.h"
#include "freight/ValidacionGuia.h"
#include "parties/ReceptorCliente.h"
#include "pickers/ReceptorCartaPorte.h"
#include "pickers/ReceptorClaveProdServ.h"
#include "pickers/ReceptorFiltroCatalogo.h"
#include "platform/money/Currency.h"
#include "platform/report/DataConnection.h"
#include "platform/ui/Lista.h"

#include <QDateTime>
#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class TfrmAltaGuiaV33;
}
namespace qv::freight {
struct TimbradoGuiaParametros;
}
class QPushButton;

// The freight waybill ("guía"): a CFDI sales document priced from the
// company's freight tariffs.  Eight menu items open it, each with its four
// mode fields; in consult mode a saved waybill is found by series and
// number.  The nine charges and totals are CalculoGuia; this class wires the
// controls to it and keeps the waybill's state by block.
class TfrmAltaGuiaV33 : public QWidget,
                        public ReceptorCliente,
                        public ReceptorUbicacion,
                        public ReceptorFigura,
                        public ReceptorClaveProdServCP,
                        public ReceptorCamionRemCP,
                        public ReceptorFiltroCatalogo,
                        public ReceptorClaveProdServ,
                        public qv::freight::DocumentoGuia,
                        public qv::freight::EmisorGuia,
                        public qv::freight::AjustesGuia,
                        public qv::freight::CuentasGuia,
                        public qv::freight::RutaGuia,
                        public qv::freight::PartesGuia,
                        public qv::freight::ImportesGuia,
                        public qv::freight::CartaPorteGuia {
public:
    explicit TfrmAltaGuiaV33(QWidget *parent = nullptr);
    ~TfrmAltaGuiaV33() override;

    std::unique_ptr<Ui::TfrmAltaGuiaV33> ui;

    // Mode fields, written by the opener before the window is shown.
    bool EsElectronica = false;
    bool ModoConsulta = false;
    QString VersionCFDI;
    bool ConCartaPorte = false;

    // The certificate shown in the certificate box.
    qv::documents::DatosCertificado Certificado;

    // The hidden lists beside the shown combos, index for index.
    qv::ui::Lista cbxIDOrigen, cbxNomOrigen, cbxIDDestino, cbxNomDestino;
    qv::ui::Lista cbxIDChofer, cbxNumChofer;
    // The carta porte tab's hidden lists, index for index with its combos.
    struct ListasCartaPorte {
        qv::ui::Lista cbxCveTrans, cbxNomCveTrans, cbxIDCveTrans;
        qv::ui::Lista cbxCvePaisOriDes, cbxNomPaisOriDes, cbxIDCatPaisOriDes;
        qv::ui::Lista cbxCveUnidadPeso, cbxNomUnidadPeso, cbxIDUnidadPeso;
        qv::ui::Lista cbxCveBienesTransp, cbxNomBienesTransp, cbxIDBienesTransp, cbxEsMatPelig;
        qv::ui::Lista cbxCveUnidadMerc, cbxNomUnidadMerc, cbxIDUnidadMerc;
        qv::ui::Lista cbxMoneda, cbxNomMoneda, cbxIDMoneda, cbxTipoMoneda;
        qv::ui::Lista cbxCveMatPel, cbxNomMatPel, cbxIDMatPel;
        qv::ui::Lista cbxCveTipoEmb, cbxNomTipoEmb, cbxIDTipoEmb;
        qv::ui::Lista cbxCveFracAran, cbxNomFracAran, cbxIDCatFracAran, cbxCveUnidadAduana;
        qv::ui::Lista cbxCveTipoMateria, cbxNomTipoMateria, cbxIDTipoMateria;
        qv::ui::Lista cbxCvePermiso, cbxNomPermiso, cbxIDPermiso, cbxNumPermSCT;
        qv::ui::Lista cbxCveConfigAuto, cbxNomConfigAuto, cbxIDConfigAuto, cbxPlacaVM, cbxAnioModelo;
        qv::ui::Lista cbxCveRemolque, cbxNomRemolque, cbxIDRemolque, cbxPlacaRem;
        qv::ui::Lista cbxCveFiguraTrans, cbxNomFiguraTrans, cbxIDFiguraTrans;
        qv::ui::Lista cbxIDCamionCP, cbxCamIDPerm, cbxCamIDConfigV, cbxCamNumPerm, cbxCamPlaca, cbxCamAnio,
            cbxCamNomSeg, cbxCamNumPol;
        qv::ui::Lista cbxIDRemolCP, cbxIDSubtipoRem, cbxRemPlaca;
    } ListasCP;
    qv::ui::Lista cbxCveMetodoPago, cbxNomMetodoPago, cbxIDMetodoPago, cbxCveUsoCFDI, cbxNomUsoCFDI, cbxIDUsoCFDI,
        cbxCveFormaPago, cbxNomFormaPago, cbxIDFormaPago, cbxBancarizado, cbxCveProdServ, cbxNomProdServ,
        cbxIDCatProdServ, cbxCveUnidadMed, cbxNomUnidadMed, cbxIDCatUnidadMed, cbxCveTipoRelacion, cbxNomTipoRelacion,
        cbxIDCatTipoRelacion, cbxCveExportacion, cbxNomExportacion, cbxIDCatExportacion, cbxCveRegimen, cbxNomRegimen,
        cbxIDRegimen, cbxCveMotivoCancel, cbxNomMotivoCancel, cbxIDMotivoCancel, cbxCveRegimenCte, cbxNomRegimenCte,
        cbxIDRegimenCte;

    void FormCreate();
    void FormShow();
    void btnLimpiarClick();
    void LimpiarPantalla();
    void CargarDatosEmisor();
    void CargarCorreoEmpresa();
    void PreparaCorreo();
    void SeleccionarCatalogosUnicos();
    void CargarDatosCertificado();
    void btnHelpClick();

    // The carta porte tab: its catalogue lists, defaults and insurers.
    void LlenarListasCartaPorte();
    // The captured international data into the carta porte fields.
    void LeerDatosInternacionales();
    // Entering the tab: the goods page, the total distance focused.
    void tbsCartaPorteShow();
    void InicializarCartaPorte();
    void CargarAseguradoras();
    // The operator: by number, through the figure search and registration,
    // and as those dialogs hand it back.
    bool BuscarOperadorPorNumero();
    bool CargarOperadorPorID(int idFigura);
    void MuestraOperador(const qv::documents::OperadorCP &o);
    void btnFiguraClick(const QString &clase, bool modifica);
    void RecibeFigura(const FiguraDevuelta &figura) override;
    void RecibeClaveProdServCP(const QString &origen, const QString &clave) override;
    void RecibeCamionRemCP(const CamionRemDevuelto &registro) override;
    // The catalogue filter and the product-key search refill their lists.
    void AbrirFiltroCatalogo(const QString &catalogo);
    void RecibeFiltroCatalogo(const FiltroCatalogoDevuelto &filtro) override;
    void RecibeClavesProdServ(const QString &origen, const QString &claveElegida) override;
    // Vehicle, permit, trailer and the values kept per catalogue entry.
    void cbxNumCamionChange();
    void cbxNumRemolqueChange();
    void cbxTipoPermSCTChange();
    void cbxConfigAutoChange();
    void cbxRemolqueChange();
    void btnRegNumPermisoClick();
    void btnRegPlacaVMClick();
    void btnRegRemolqueClick();
    void btnRegSegurosClick();
    void btnCamionRemClick(bool camion, bool modifica);
    void rgpTranspInterClick();
    void rgpMatPeligClick();
    void cbxTipoMateriaChange();
    // Goods lines of the carta porte.
    bool ValidaMercanciaCaptura();
    void btnAgregarMercClick();
    void btnElimMercClick();
    void LimpiarMercanciaCaptura();

    // The checks before saving; each appends its sentences to
    // MensajeErrorGuia and says whether it passed.
    bool ValidaDatosGuia();
    bool ValidaImporteFlete();
    bool ValidaCliente();
    bool ValidaTotalesCartaPorte();
    bool ValidaUbicacionesCartaPorte();
    bool ValidaMercanciasCartaPorte();
    bool ValidaAutotransporteCartaPorte();
    bool ValidaOperadorCartaPorte();
    // Every check of the save, in its order; the carta porte ones only with
    // the complement, all of them even after one failed.
    bool ValidaGuia();
    void LlenarConceptoFlete();

    // Route (cities, places, fraction, handling, who pays).
    void cbxCveOrigenChange();
    void cbxCveDestinoChange();
    void cbxRecoleccionChange();
    void cbxEntregaChange();
    void cbxNumFraccionChange();
    void cbxManiobrasChange();
    void cbxTipoCobroChange();
    void cbxCondPagoChange();
    void cbxCvePermisionarioChange();
    void cbxCamionChange();
    // Selects the driver in the three driver lists by name, appending him
    // when he is no longer among the active drivers; an id of 0 selects none.
    void EligeChofer(const QString &id, const QString &numero, const QString &nombre);
    // A city or a pick-up or delivery place typed in the window, registered.
    void btnGuardarCiudadClick(bool origen);
    void btnGuardarRecEntClick(bool recoleccion);
    // The key of a city registered from its typed name: the part before the
    // first comma; else the whole name of one or two words; else the name
    // without its last word ("SAN PEDRO GARZA GARCIA" gives "SAN PEDRO GARZA").
    static QString ClaveCiudadNueva(const QString &nombre);

    // Sender and receiver: by number, through the customer search and master
    // (caller key "Alta Guia V33"), and the paying customer they decide.
    void CargarRemitente();
    void CargarDestinatario();
    void btnBuscaCteClick(bool remitente);
    // The customer master over a new sender or receiver, or over the one shown.
    void btnAltaCteClick(bool remitente, bool modifica);
    void chkMismoOrigClick();
    void chkMismoDestinoClick();
    void RecibeCliente(const ClienteDevuelto &cliente) override;
    void DecidePagador();
    // The location dialog over the origin or destination address.
    void btnModDomClick(bool origen);
    void RecibeUbicacion(const UbicacionDevuelta &ubicacion) override;

    // Charges and totals.
    void dtpFechaChange();
    // Leaving the estimated weight: shown with its mask, and for the one
    // carrier that derives it, the volume.
    void edtPesoEstExit();
    void CalcularTarifas();
    void LeerCargosCapturados();
    void CalcularTotales();

    // Related CFDI and the replacing invoice of a cancellation: the invoice
    // last looked up for each, the motive chosen.
    QString SerieRel, SerieSustitucion, CveMotivoCancelacion;
    int NumFacturaRel = 0, NumFacturaSustitucion = 0;
    qv::documents::FacturaEncontrada FacturaRel, FacturaSustitucion;
    // The yes/no answer given on either page.
    void ContestaCFDIRel(const QString &respuesta);
    void rgpTieneCFDIRelClick();
    void tbsCFDIRelShow();
    void btnSelFacClick();
    void btnAgregarCFDIRelClick();
    void btnQuitarCFDIRelClick();
    void cbxMotivoCancelChange();
    void btnSelFacSusClick();
    void BuscaFacturaRelacionada(class QLineEdit *serie, class QLineEdit *numero, bool esElectronica,
                                 class QPlainTextEdit *memo, bool conEstatus, QString &serieBuscada, int &numeroBuscado,
                                 qv::documents::FacturaEncontrada &encontrada);
    // The filled rows of grdCFDIRel.
    QList<qv::freight::RelacionadoGuia> FilasCFDIRel() const;
    void LimpiarCFDIRel();

    // Concept lines of grdDetalleFactura.
    void btnAgregarDetClick();
    void btnEliminarDetClick();

    // The save: every check, the key opened, then one unit of work
    // (qv::freight::guardaGuia) built from the window by GuiaDesdeVentana.
    void btnGuardarClick();
    qv::freight::GuiaAGuardar GuiaDesdeVentana();
    // The charges and totals read again, the payer decided and the capture
    // checked; false after telling why.
    bool CapturaValida();
    // Opens the company's private key with its stored password, or asks it;
    // false (with MensajeErrorGuia) when it cannot be opened.
    bool AbreLlaveGuia();
    // The carta porte rows as the window captured them.
    qv::freight::CartaPorteAGuardar CartaPorteDesdeVentana();
    QString ClaveLlave, LlaveBase64;
    // The tax-object key "02" of the catalogue: the one every concept of
    // the waybill's CFDI states, kept on its stored lines.
    int IDObjetoImpGuia = 0;
    // What the save gave: the carta porte header and its id.
    int IDFacturaCartaPorte = 0;
    QString IdCCP;
    bool GuardadoEnCurso = false;

    // Consult mode: Enter in the series or number edit finds the saved
    // waybill; CargarGuia shows a saved invoice (copy: its content only, as
    // the source of a new waybill) and BloquearCaptura locks the capture.
    void BuscarGuia(bool desdeNumero);
    void CargarGuia(int idFactura, bool copia);
    void CargarCartaPorteGuardada();
    void CargarInformeCargaGuia(int idFactura);
    void BloquearCaptura();
    // A saved invoice as the source of a new waybill, through the document
    // picker (caller key "Alta Guia V33").
    void imgFacturasClick();
    void CargarDocumentoOrigen(const QString &tipoDocumento, int idDocumento);

    // The saved waybill's files and stamp: the base name of its XML and PDF
    // in RutaFolio, the unstamped draft, its UUID.
    QString NomArchivoXML, ArchivoXMLSinTimbrar, UUID;
    QString ArchivoGuia(const QString &terminacion) const;
    QString PlantillaGuia() const;
    // The PDF of the stamped XML (shown too when `mostrar`); false when
    // there is none to print.
    bool GenerarPDFGuia(bool mostrar = true);
    void btnImprimirClick();
    void btnCancelarClick();
    void EnviarCorreoGuia();
    void btnEnviarCorreoClick();
    // The stamping road's settings of this window: the key and password of
    // this run (a sealed document left unstamped is sent again without
    // them), the output and program folders and the provider account.
    qv::freight::TimbradoGuiaParametros ParametrosTimbradoGuia();
    // Set by tests only: adjusts the settings above before each stamp.
    static std::function<void(qv::freight::TimbradoGuiaParametros &)> AjustarTimbradoGuia;
    // The user's data folder (with its trailing separator), as the invoice
    // windows take it: the certificate, a relative output folder and the
    // default output folder "FAC" are found there; tests point it elsewhere.
    static std::function<QString()> CarpetaPrograma;
    // "Timbrar": shown for a saved waybill without its stamp (after a
    // failed stamp, or found in consult mode); sends it again.
    QPushButton *btnTimbrar = nullptr;
    bool TimbradoEnCurso = false;
    void OfrecerTimbradoGuia();
    void btnTimbrarClick();
    // What follows a stamped save: message, PDF, mail question, clearing.
    void TerminaGuardado(const QString &avisos);
    // The unstamped preview of the waybill being captured: its document is
    // built from the capture inside a unit of work that is undone, sealed
    // with the key (its password asked before anything is built) and
    // written with its PDF to the output folder; with mail settings the
    // user may mail both.
    void btnVistaPreviaClick();
    // The sealed XML and the PDF of the last preview.
    QString ArchivoXMLVistaPrevia, ArchivoPDFVistaPrevia;
    // Mails the last preview's XML and PDF (a saved waybill mails its
    // stamped files instead).
    void EnviarCorreoVistaPrevia();
    // The recipient's check and the subject and body a blank one stands
    // for; false (told) when there is no recipient.
    bool DestinatarioCorreoGuia(bool enfocaConPanel);
    // Sends the two files to the captured recipients; false when not sent.
    bool EnviaArchivosGuia(const QString &xml, const QString &pdf);
    // The carta porte's print tables, kept while the engine may read them.
    struct TablasImpresion {
        qv::report::TableConnection cartaPorte, autotransporte, ubicaciones, figura, mercancias;
        // The transferred taxes by rate ("cxnIVAFac", "cxnIEPSFac"): impuesto,
        // tasa, importe, base.
        qv::report::TableConnection iva, ieps;
    };
    // The carta porte print tables from the stored rows of one header.
    void LlenarTablasCartaPorte(int idFacturaCP);
    // The tax print tables from the stored lines of one waybill, one row per
    // rate, as the invoice sums its lines' taxes.
    void CargarImpuestosPDF(int idFactura);
    // Writes `pdf` from the document (and shows it when `mostrar`) with the
    // print tables already filled when `cartaPorte`.
    bool ImprimeGuia(class TCFD &cfd, const QString &pdf, int idDocumento, bool mostrar, bool cartaPorte);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Right after the waybill's unit of work commits: the waybill's CFDI is
    // built, sealed and stamped here.
    // True when stamped; otherwise MensajeErrorGuia says why (and
    // PorqueSinTimbre the reason alone, for the save's notice).
    bool timbraGuardada(int idFactura);
    QString PorqueSinTimbre;
    bool TimbrePorRegistrar = false;
    bool mostrada_ = false;
    bool motorPropio_ = false;
    std::unique_ptr<TablasImpresion> tablas_;
    void LayoutGrids();
    void Conecta();
    void ConectaCartaPorte();
    void ConectaRelacionados();
    void ConectaConsulta();
    void CargarRecEntrega(const QString &tipo, class QComboBox *lista, class QPlainTextEdit *memo, int &id, int &num);
    void TomaParte(bool remitente, const QVariantMap &fila);
    // Which customer dialog is open, so its hand-back is taken as that
    // dialog's: the search ticks the same-as box, the master does not.
    bool altaClienteAbierta_ = false;
    void MismoDomicilio(bool origen);
    void CargaCiudad(class QComboBox *clave, const qv::ui::Lista &ids, class QLineEdit *nombre, int &id);
};

extern TfrmAltaGuiaV33 *frmAltaGuiaV33;
