#pragma once

#include "accounting/cuentas/ReceptorCuenta.h"
#include "documents/DocumentoVenta.h"
#include "documents/GuardadoNotaElectronica.h"
#include "documents/TimbradoCFDI.h"
#include "parties/ReceptorCliente.h"
#include "pickers/ReceptorFiltroCatalogo.h"
#include "platform/money/Currency.h"
#include "platform/ui/Lista.h"

#include <QDateTime>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Ui {
class TfrmAltaNotaElecV33;
}
class QKeyEvent;
class TPDFEngine;

// "NOTA DE CRÉDITO CFD": the window that issues electronic credit and charge
// notes (CFDI of type "E") whose lines each refer to one of the company's
// stamped customer invoices, and in which a saved note is looked up, shown,
// printed, mailed and cancelled.  One class serves versions 3.3 and 4.0 and
// both note kinds.
//
// Sources: TfrmAltaNotaElecV33.cpp (creation, showing, folio settings,
// certificate and key, reset), TfrmAltaNotaElecV33Cliente.cpp (currency,
// customer, account and referenced invoices), TfrmAltaNotaElecV33Lineas.cpp
// (lines and totals), TfrmAltaNotaElecV33Guardar.cpp (checks, save and
// ledger movements), TfrmAltaNotaElecV33Consulta.cpp (a saved note shown,
// cancellation, replacement and the small commands).
class TfrmAltaNotaElecV33 : public QWidget,
                            public ReceptorCliente,
                            public ReceptorCuenta,
                            public ReceptorFiltroCatalogo {
public:
    explicit TfrmAltaNotaElecV33(QWidget *parent = nullptr);
    ~TfrmAltaNotaElecV33() override;

    std::unique_ptr<Ui::TfrmAltaNotaElecV33> ui;

    // The program's folder (with its trailing separator) and now; tests
    // point them elsewhere.
    static std::function<QString()> CarpetaPrograma;
    static std::function<QDateTime()> Ahora;

    // --- Public mode fields (set by the opener) ---
    bool ModoConsulta = false;
    QString TipoNota = QStringLiteral("Crédito");
    QString VersionCFDI;

    // --- Document kind ---
    bool EsElectronica = true, EsFletera = false;
    QString NomComprobante = QStringLiteral("Nota CFD"), TipoFactura = QStringLiteral("Cliente");
    QString TipoDeComprobante = QStringLiteral("E"), CveExportacion = QStringLiteral("01"), NomExportacion;
    int IDCatExportacion = 0;

    // --- Note ---
    int IDNota = 0, NumNota = 0, FolioInicialSerie = 0, Ejercicio = 0, Mes = 0, IDPoliza = 0, IDTipoPoliza = 0;
    int IDNotaDetalle = 0;
    QString SerieFolio, UUID;
    QDateTime Fecha;

    // --- Currency ---
    QString TipoMoneda = QStringLiteral("Pesos");
    int IDMoneda = 0, IDMonedaPesos = 0;
    qv::Currency TipoCambio, Fluctuacion;

    // --- Customer ---
    int IDCliente = 0, NumCliente = 0, IDCuentaCliente = 0, IDCuentaFluctuacionCliente = 0, IDRFCCliente = 0;
    QString RFCCliente, NomCliente, CveRegimenCliente, CveSociedadCliente;
    QString CalleCliente, NumExteriorCliente, NumInteriorCliente, ColoniaCliente, LocalidadCliente, MunicipioCliente,
        EstadoCliente, CPCliente, PaisCliente, EmailCliente, TelefonosCliente;
    bool ClienteCancelada = false;

    // --- Referenced invoice of the line being captured ---
    int IDFactura = 0, NumFactura = 0, IDFacturaRegistro = 0;
    QString SerieFactura, NumFacComp, UUIDFactura, TipoMonedaFactura, FechaFactura, CveMetodoPagoFactura;
    qv::Currency TotalFactura, SaldoFactura;

    // --- Line and note amounts (work values) ---
    qv::Currency Cantidad;
    double Precio = 0;
    qv::Currency Subtotal, PorcIVA, IVA, PorcRetIVA, PorcRetISR, RetIVA, RetISR, TotalRetenciones, Total;
    QString TotalLetra, DescripcionLinea;
    qv::Currency PorcIVAAnual;

    // --- CFDI totals ---
    qv::Currency SubtotalCFDI, TotalCFDI, TotalTrasladoIVA, TotalTrasladoIEPS, TotalRetencionIVA, TotalRetencionISR,
        IEPS, PorcIEPS, TotalImpuestosTrasladados, TotalImpuestosRetenidos;

    // --- SAT keys and ids ---
    QString ClaveProdServ, DescProdServ, ClaveUnidad, NomUnidad, CveFormaPago, CveMetodoPago, NomMetodoPago;
    int IDCatProdServ = 0, IDCatClaveUnidad = 0, IDCatMetodoPago = 0;
    int IDCatRegimen = 0, IDCatFormaPago = 0, IDCatUsoCFDI = 0, IDCatTipoRelacion = 0;
    QString CveRegimenEmpresa, NomRegimenEmpresa, NomFormaPago, CveUsoCFDI, UsoCFDI, NomUsoCFDI, CveTipoRelacion,
        NomTipoRelacion, Unidad, LugarExpedicion, NumCtaPago, Confirmacion, ResidenciaFiscal;
    qint64 NumRegIdTrib = 0;
    QString CveObjetoImp, NomObjetoImp;
    int IDCatObjetoImp = 0;

    // --- Accounts ---
    int IDCuentaIVARecuperado = 0, IDCuentaIVAPorCobrar = 0, IDCuentaIVA = 0, IDSubCuentaIVA = 0,
        IDCuentaAnticiposImpuestos = 0, IDSubCuentaAnticiposIVA = 0, IDSubCuentaAnticiposISR = 0, IDCuentaConcepto = 0;
    bool CuentaExenta = false, CuentaTasaCero = false;

    // --- Ledger references ---
    int NumMovimiento = 0, IDDocumentoMov = 0, IDDocumentoRefMov = 0, NumPolizaMov = 0;
    QString DocumentoMov, DocumentoRefMov, TipoPolizaMov, DescripcionMov;

    // --- Issuer ---
    QString RFCEmpresa, TipoPersonaEmpresa, CveSociedadEmpresa, CalleEmpresa, NumExteriorEmpresa, NumInteriorEmpresa,
        ColoniaEmpresa, LocalidadEmpresa, MunicipioEmpresa, EstadoEmpresa, PaisEmpresa, CPEmpresa, NomEmpresaCorreo;

    // --- Folio settings ---
    QString Serie, TipoComprobante, NomArchivoLogo, NomArchivoRave, TipoAddendaFolio, UsuarioFEL, PassFEL, NomCedula,
        NomPAC, NumAutPAC, UserIDPAC, UserPassPAC, AplicacionPAC, URLTimbrado, RutaSalida;
    int NumAprobacion = 0, EjercicioAprobacion = 0, FolioInicial = 0, FolioFinal = 0, NumPAC = 0, IDPAC = 0,
        IDEmpresaFolio = 0;

    // --- Files and certificate ---
    QString RutaPrograma, RutaCertificado, NomArchivo, ArchivoXMLSinTimbrar, XMLDoc;
    bool CertificadoDesconocido = false, EsCertificadoSello = false;
    // Kept for the run of the program, as the sealing road reads them.
    static QString CertificadoBase64, LlaveBase64, ClaveLlave;

    // --- Mail settings ---
    bool TieneCorreo = false, SSLOptions = false, MismoPassword = false;
    QString NombreCorreo, DireccionCorreo, UsuarioCorreo, PasswordCorreo, CorreoCopia, HostSMTP, PuertoSMTP, HostPOP3,
        PuertoPOP3, FormatoAsunto, FormatoMensaje;

    // --- Cancellation and replacement ---
    QString CveMotivoCancelacion, SerieSus, UUIDSus, FolioSus, ClienteSus, TotalSus, FechaSus, EstatusSus;
    int NumNotaSus = 0, IDNotaSus = 0, IDClienteSus = 0;

    // --- Errors ---
    bool HuboError = false;
    QString MensajeValidacion;

    // The hidden parallel lists of the catalogue combos (same index = same entry).
    qv::ui::Lista cbxCveFormaPago, cbxNomFormaPago, cbxIDFormaPago, cbxBancarizado;
    qv::ui::Lista cbxCveUsoCFDI, cbxNomUsoCFDI, cbxIDUsoCFDI;
    qv::ui::Lista cbxCveTipoRelacion, cbxNomTipoRelacion, cbxIDCatTipoRelacion;
    qv::ui::Lista cbxIDRegimen, cbxCveRegimen, cbxNomRegimen;
    qv::ui::Lista cbxCveMotivoCancel, cbxIDMotivoCancel, cbxNomMotivoCancel;

    // The grid's columns.
    enum Col {
        colCheck,
        colClave,
        colDescripcion,
        colUUID,
        colUnidad,
        colImporte,
        colIVA,
        colRetenciones,
        colTotal,
        colRetIVA,
        colRetISR,
        colIDFactura,
        colIDCuenta,
        colTotalFactura,
        colPorcIVA,
        colSaldoFac,
        colFechaFac,
        colMonedaFac,
        colNumFacComp,
        colPorcRetIVA,
        colPorcRetISR,
        colNomUnidad,
        NumCols
    };

    // --- Creation, showing, folio, certificate (TfrmAltaNotaElecV33.cpp) ---
    void FormCreate();
    void FormShow();
    void CargarDatosFolio();
    void InicializarNota();
    void LimpiarCliente();
    void LimpiarCapturaLinea();
    void CargarCertificado();
    void CargarLlave();
    void PrepararGrid();
    void tbsInfoNotaShow();
    void btnSiguienteClick();
    void btnAnteriorClick();
    int SiguienteNumNota();

    // --- Header, customer, account, referenced invoices (TfrmAltaNotaElecV33Cliente.cpp) ---
    void dtpFechaChange();
    void cbxTipoMonedaChange();
    void cbxTipoMonedaKeyPress();
    void edtNumClienteKeyPress();
    void CargarCliente();
    void btnBuscarClientesClick();
    void btnAltaClientesClick();
    void SeleccionarFormaPagoCliente();
    void BuscarGuia();
    void btnCodCtaClick();
    void edtCodCtaKeyPress();
    void edtSerieFacKeyPress();
    void edtNumFacturaKeyPress();
    void CargarFactura();
    void RecibeCliente(const ClienteDevuelto &cliente) override;
    void RecibeCuenta(const CuentaDevuelta &cuenta) override;
    // The company's filter of a SAT catalogue closed: its lists refilled.
    void RecibeFiltroCatalogo(const FiltroCatalogoDevuelto &filtro) override;

    // --- Lines and totals (TfrmAltaNotaElecV33Lineas.cpp) ---
    void CalcularLinea();
    void CalcularLineaIVATecleado();
    void AgregarLinea();
    void btnAgregarEnter();
    void CalcularTotales();
    void CalcularTotalEnLetra();
    // The data rows: 1 .. rowCount()-1; a row counts as a line when its total is above 0.
    bool EsLinea(int fila) const;

    // --- Checks, save, movements (TfrmAltaNotaElecV33Guardar.cpp) ---
    // The note's records and ledger movements are written as one unit of
    // work; a step that fails (or that a test makes fail) leaves none of them.
    using PasoGuardado = qv::documents::PasoNotaElectronica;
    // Tests install it: true makes the step fail right after its own write
    // (`fila` is the grid row for the line steps, 0 otherwise).
    static std::function<bool(PasoGuardado paso, int fila)> FallaGuardado;
    // Builds, seals and stamps the note's CFDI once its records are
    // committed; empty: the note is kept without its electronic document.
    static std::function<bool(TfrmAltaNotaElecV33 &)> GenerarDocumento;
    bool ValidarNota();
    // The header's checks and catalogue keys before the save, and the note
    // as the save stores it (GuardadoNotaElectronica).
    bool PrepararNotaMaestro();
    qv::documents::NotaElectronica NotaAGuardar();
    bool EliminarNotaGuardada();
    void btnGuardarClick();
    bool GenerarCFDINota();
    // What the clerk is told of the note saved without its stamp: which
    // note, why (MensajeValidacion) and where to stamp it.
    QString AvisoSinTimbrar() const;
    // A saved note without its stamp: the sealed document the database keeps
    // (or its unstamped file) is sent as it was sealed, no key asked; with
    // neither, its CFDI is made again (GenerarCFDINota).
    bool TimbrarNotaGuardada();
    // The consult shows a saved, active note without its stamp with its
    // "Guardar" as "Timbrar": pressing it stamps the note.
    void OfrecerTimbradoConsulta();

    // --- The CFDI, its PDF, preview and mail (TfrmAltaNotaElecV33CFDI.cpp) ---
    // The road in save mode (timbrar) or preview mode; false with
    // MensajeValidacion and HuboError.
    bool GenerarCFDI40(bool timbrar);
    bool GenerarCFDI33(bool timbrar);
    bool GenerarCFDI(bool v40, bool timbrar);
    // GenerarDocumento's default: the key, then the builder of the version.
    static bool DocumentoCFDI(TfrmAltaNotaElecV33 &w);
    // Tests adjust the road's options (the provider's address, the FEL program).
    static std::function<void(qv::documents::TimbradoCFDI::Opciones &)> AjustarTimbrado;
    QString SerieNumero, FechaTimbradoTexto, CadenaOriginal;
    QDateTime FechaTimbrado;
    // The note as its CFDI states it: a saved note as its save stored it,
    // the preview's from the lines on screen; empty with MensajeValidacion.
    std::optional<qv::documents::DocumentoVenta> DocumentoDeNota();
    void GenerarPDFNota();
    void EnviarCorreoNota();
    // The preview's PDF mailed when the user says so after a preview.
    void EnviarCorreoVistaPrevia();
    // The recipient and the default subject and body; false after its message.
    bool DestinatarioCorreo();
    // Sends the mail with those files (asks the password when none is kept).
    void MandarCorreo(const QStringList &adjuntos);
    int NumCopias = 1;
    // Certificate authorities the mail server is checked against (empty:
    // the system's); tests trust their local server's.
    static QString CorreoCA;
    // Created on the first PDF, freed with the window.
    std::shared_ptr<TPDFEngine> PDFEngine;
    TPDFEngine &MotorPDF();
    // The template of the note's PDF (the settings' name, "2.rav" read as "3.rav").
    QString PlantillaPDF(bool conEdicion) const;
    QString ArchivoXMLCorreo, ArchivoPDFCorreo, ClaveCorreo;
    bool Guardando = false;
    // A stamp the provider gave whose record failed: the next Guardar
    // records it and never stamps again (also one found in the stamped file
    // of a note shown without its UUID).
    qv::documents::TimbradoCFDI::Pendiente TimbrePendiente;
    qv::documents::TimbradoCFDI::Opciones OpcionesTimbrado() const;
    void ConectarAlmacenes(qv::documents::TimbradoCFDI &road);
    bool RegistrarTimbrePendiente();
    void TomarTimbre(const qv::documents::TimbradoCFDI &road);
    void OfrecerRegistroTimbre();

    // --- A saved note, cancellation, commands (TfrmAltaNotaElecV33Consulta.cpp) ---
    void BuscarNota();
    void MostrarNota();
    void PrepararCorreo();
    void btnCancelarClick();
    void cbxMotivoCancelChange();
    void btnSelFacSusClick();
    void btnLimpiarClick();
    void btnEliminarClick();
    void btnSalirClick();
    void btnHelpClick();
    void btnImprimirClick();
    void btnVistaPreviaClick();
    void btnEnviarCorreoClick();
    // True when the shown note's XML carries a stamp and its provider is
    // "Facturación Moderna", which cancels it.
    bool TimbradaPorPAC();

protected:
    void showEvent(QShowEvent *event) override;
    // A stamp not yet recorded is recorded before the window closes (or the
    // user is told it could not be).
    void closeEvent(QCloseEvent *event) override;

private:
    bool mostrada_ = false;
    void llenaDireccionCliente();
    void tomaFilaCliente(const QVariantMap &fila);
};

extern TfrmAltaNotaElecV33 *frmAltaNotaElecV33;
