#pragma once

#include "data/PartesIEPS.h"
#include "data/Tfunc.h"
#include "sales/pagos/ComplementoPagosRecibo.h"
#include "documents/DocumentoVenta.h"
#include "documents/PagosRecibo.h"
#include "documents/TimbradoCFDI.h"
#include "pickers/ReceptorFiltroCatalogo.h"
#include "platform/money/Currency.h"
#include "platform/money/Rate.h"
#include "platform/ui/Lista.h"

#include <QDateTime>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class TfrmAltaFacPagosV33;
}
namespace qv::ui {
class Grid;
}
class QKeyEvent;
class TPDFEngine;

// "COMPLEMENTO DE PAGO": the window in which a customer's payment (or, where
// the company allows it, several payments) is documented with a CFDI payment
// receipt, applied to the customer's invoices that still have a balance, and
// in which a saved receipt is looked up and shown.
//
// Sources: TfrmAltaFacPagosV33.cpp (creation, showing, resets, locking, tab
// moves), TfrmAltaFacPagosV33Folio.cpp (folio settings, branches, certificate
// and key), TfrmAltaFacPagosV33Consulta.cpp (a saved receipt shown, mail
// texts), TfrmAltaFacPagosV33Captura.cpp (the payment's fields and totals),
// TfrmAltaFacPagosV33Validacion.cpp (the checks and the clear command),
// TfrmAltaFacPagosV33Facturas.cpp (choosing the paid invoices),
// TfrmAltaFacPagosV33Reparto.cpp (spreading the payment, several payments).
class TfrmAltaFacPagosV33 : public QWidget, public ReceptorFiltroCatalogo {
public:
    explicit TfrmAltaFacPagosV33(QWidget *parent = nullptr);
    ~TfrmAltaFacPagosV33() override;

    std::unique_ptr<Ui::TfrmAltaFacPagosV33> ui;

    // The program's folder (with its trailing separator), where the
    // certificate, templates and default output folder are; tests point it
    // elsewhere.
    static std::function<QString()> CarpetaPrograma;
    // Now, for the receipt date and the certificate's validity (tests fix it).
    static std::function<QDateTime()> Ahora;

    // --- Public mode fields (set by the opener) ---
    QString Origen;
    bool ModoConsulta = false;
    bool ModoRecreacion = false;
    QString TipoProducto = QStringLiteral("Servicios");
    QString TipoMoneda = QStringLiteral("Pesos");
    QString VersionCFDI;
    int IDEmpresaFolio = 0;

    // --- Kind and numbering ---
    QString NomComprobante = QStringLiteral("Complemento Pago");
    bool EsElectronica = true;
    QString TipoPersona = QStringLiteral("Cliente");
    int IDTipoFactura = 0;
    QString Serie;
    int NumFactura = 0, FolioInicialSerie = 0;
    QString SerieFolio;
    bool FolioEncontrado = false;

    // --- Receipt shown or saved ---
    int IDFactura = 0;
    QString UUID;
    int Ejercicio = 0, Mes = 0;
    QString ArchivoXML, NomArchivoXML, XMLDoc;

    // --- Issuer ---
    QString RFCEmpresa, TipoPersonaEmpresa, CveRegimenEmpresa, NomRegimenEmpresa, CalleEmpresa, NumExteriorEmpresa,
        NumInteriorEmpresa, ColoniaEmpresa, LocalidadEmpresa, MunicipioEmpresa, EstadoEmpresa, PaisEmpresa, CPEmpresa;
    bool PagosMultiples = false;

    // --- Customer (receiver) ---
    int IDCliente = 0, NumCliente = 0, IDCtaCliente = 0, CodigoPostalCliente = 0;
    QString RFCCliente, NomCliente, CveRegimenCliente, TipoPersonaCliente, CalleCliente, NumExteriorCliente,
        NumInteriorCliente, ColoniaCliente, LocalidadCliente, MunicipioCliente, EstadoCliente, PaisCliente, CPCliente,
        EmailCliente, TelefonosCliente;
    bool EsClienteExtranjero = false;

    // --- Payment being captured ---
    int NumPago = 0;
    QDateTime FechaPago;
    QTime HoraPago;
    qv::Currency MontoPago;
    // Exchange rates are exact decimals (six places for the SAT's TipoCambioP).
    qv::Rate TipoCambio, TipoCambioP;
    QString MonedaP;
    int IDMoneda = 0, IDCatMoneda = 0, IDMonedaTipoCambio = 0;
    QString CveMoneda, NomMoneda;
    int IDCatFormaPago = 0;
    QString CveFormaPago, NomFormaPago, FormaPago;
    bool Bancarizado = false;
    QString NumOperacion;
    int IDDeposito = 0;

    // --- Payer and beneficiary accounts ---
    int IDBancoCtaOrigen = 0, IDBancoSATOrd = 0;
    QString RFCCtaOrd, NomBancoOrd, CtaOrdenante;
    int IDBancoCtaBen = 0, IDCuentaBancoBen = 0, IDMonedaBanco = 0;
    QString RFCCtaBen, NomBancoBen, CuentaBancariaBen, ClabeBen, CtaBeneficiario;

    // --- Totals ---
    qv::Currency TotalFacturas, SaldoPorAplicar, SumaMontoPagado;
    QString TotalLetra, CentavosTexto;

    // --- Paid document in turn ---
    QString UUIDDocumento, SerieDocumento, FolioDocumento, MonedaDR, TipoCambioDRTexto, MetodoPagoDR;
    int IDFacturaDocumento = 0;
    qv::Currency SaldoActualDR, MontoPagadoDR, SaldoNuevoDR;
    qv::Rate TipoCambioDR;

    // --- Records written by the save ---
    int IDFacturaComplPago = 0, IDFicha = 0;

    // --- Receipt header keys ---
    QString ClaveProdServPago, ClaveUnidadPago, CveMonedaComprobante, CveMetodoPago, CveUsoCFDI, MetodoPago, CondPago,
        NumCtaPago, LugarExpedicion;

    // --- Relation and substitution ---
    bool EsSustitucion = false;
    int IDFacturaSustituida = 0;
    QString UUIDSustituido, CveTipoRelacion = QStringLiteral("04");
    int IDCatTipoRelacion = 0;
    QString DescTipoRelacion, CveMotivoCancelacion;

    // --- Ledger accounts ---
    int IDCuentaIVACobrado = 0, IDCuentaIVAPorCobrar = 0, IDCuentaAnticiposImpuestos = 0, IDCuentaIVARecuperado = 0,
        IDCuentaPerdidaCambiaria = 0, IDCuentaGananciaCambiaria = 0, IDSubCuentaPerdidaCambiaria = 0,
        IDSubCuentaGananciaCambiaria = 0, IDTipoMovimientoDeposito = 0;
    double TasaIVA8 = 0.08;
    QString RFCExtranjero;

    // --- Several payments, checks ---
    bool VariosPagos = false;
    QString MensajeValidacion;
    bool HuboError = false;

    // --- Mail ---
    bool TieneCorreo = false, CorreoSSL = false;
    QString NombreCorreo, DireccionCorreo, UsuarioCorreo, PasswordCorreo, CorreoCopia, HostSMTP;
    int PuertoSMTP = 0;
    QString FormatoAsunto, FormatoMensaje, NomEmpresaCorreo, FechaTimbrado;

    // --- Folio settings, files, certificate ---
    QString RutaPrograma, RutaCertificado;
    int NumAprobacion = 0, EjercicioAprobacion = 0;
    QString NomArchivoLogo, NomArchivoRave, NomArchivoRaveSucursal, TipoComprobante, NomCedula;
    int IDPAC = 0;
    QString NomPAC, NomPACDocumento, UserIDPAC, UserPassPAC, URLTimbrado, URLTimbradoResp, RutaSalida;
    int IDSucursal = 0;
    QString CalleSucursal, NumExteriorSucursal, NumInteriorSucursal, ColoniaSucursal, LocalidadSucursal, EstadoSucursal,
        PaisSucursal;
    int CPSucursal = 0;
    bool EsCertificadoSello = false, CertificadoDesconocido = false;
    QDateTime VigenciaInicio, VigenciaFin;
    QString ClaveLlave;
    // Shared by every receipt window until the program ends; the CFDI is
    // sealed only when the key was opened.
    static QString CertificadoBase64;
    static QString LlaveBase64;

    // --- Choosing invoices and spreading the payment ---
    bool PagadoEnPesos = false;
    qv::Currency MontoPorAplicar, MontoPorAplicarDlls;
    // Set by the first invoice of a batch that needs an exchange rate that is
    // not there: the rest of the batch and the spread then do nothing.
    bool SinTipoCambio = false;
    bool MonedasDistintas = false;

    // Hidden parallel lists (same index as their visible combo).
    qv::ui::Lista cbxCveUsoCFDI, cbxNomUsoCFDI, cbxIDUsoCFDI;
    qv::ui::Lista cbxCveRegimen, cbxNomRegimen, cbxIDRegimen;
    qv::ui::Lista cbxCveMoneda, cbxTipoMoneda, cbxIDCatMoneda, cbxNomMoneda;
    qv::ui::Lista cbxCveFormaPago, cbxBancarizado, cbxIDFormaPago, cbxNomFormaPago;
    qv::ui::Lista cbxNomBancoID, cbxIDMonedaBanco, cbxSimboloBanco, cbxBanco, cbxCuentaBan, cbxRFCCtaBen,
        cbxIDBancoSATBen, cbxClabeBen;
    qv::ui::Lista cbxIDBancoSAT, cbxCveBancoSAT, cbxNomCortoBancoSAT;
    qv::ui::Lista cbxIDCteCtaBancoOrd, cbxNumCtaOrd, cbxRFCCtaOrd, cbxNomCtaOrd, cbxNomCtaOrdExt, cbxClabeOrd,
        cbxIDBancoSATOrd;
    qv::ui::Lista cbxIDSucursal, cbxCalleSucursal, cbxNumExtSucursal, cbxNumIntSucursal, cbxColoniaSucursal,
        cbxLocalidadSucursal, cbxEstadoSucursal, cbxPaisSucursal, cbxCPSucursal, cbxRaveSucursal;
    qv::ui::Lista cbxIDCteFac;
    qv::ui::Lista cbxCveMotivoCancel, cbxIDMotivoCancel, cbxNomMotivoCancel;

    // --- Creation, showing, resets ---
    void FormCreate();
    void FormShow();
    void PrepararComplemento();
    void InicializarComplemento();
    void NuevoPago();
    void LimpiarFacturasPagadas();
    void LimpiarCuentasOrdenante();
    void LlenarClientes();
    void PrepararGridDatosPago();
    void BloquearCaptura();
    void DesbloquearCaptura();
    void tbsComplPagoShow();
    // The grids' layouts (a reset leaves a header row and one empty line).
    void PrepararGridPagos();
    void PrepararGridPagoDet();
    void PrepararGridPagoDR();
    void btnSigPrincipalClick();
    void btnSigComplPagoClick();
    void btnAntPagosClick();
    void btnSigPagosClick();
    void btnAntDoctoClick();
    void btnGuardarClick();
    void btnGuardarErrorClick();
    void btnSalirClick();

    // --- Folio settings, branches, certificate and key ---
    void CargarDatosFolio();
    void CargarSucursales();
    void cbxSucursalChange();
    void AgregarSucursal(int idSucursal);
    void CargarCertificado();
    void AvisosVigenciaCertificado();
    void CargarLlave();

    // --- A saved receipt ---
    void edtSerieKeyPress(QKeyEvent *key);
    void edtNumFacturaKeyPress(QKeyEvent *key);
    void BuscarComplemento(bool desdeNumero);
    void MostrarComplemento(const QVariantMap &fila);
    void PrepararCorreo();

    // --- Payment capture ---
    void edtMontoExit();
    void cbxFormaPagoChange();
    void cbxMonedaChange();
    void dtpFechaChange();
    void btnModCtaBenClick();
    void cbxCtaBancoOrdExit();
    void cbxCtaBancoBenChange();
    void CalcularTotales();
    void ConectarCaptura();

    // --- Checks and clearing ---
    bool ValidarCliente();
    bool ValidarPago();
    bool ValidarComplementoMultiple();
    bool ValidarSustitucion();
    void btnLimpiarClick();

    // --- Choosing the paid invoices ---
    void AgregaFacturaAGrid(const QString &referencia);
    qv::Currency SumaPagadoOtrosPagos(int idFactura, int &parcialidad);
    bool CargaCliente();
    void BuscaFacturaPorReferencia(const QString &referencia);
    void btnEnviarAGridFacClick();
    void cbxClienteFacChange();
    void btnSeleccionarFacturasClick();
    void btnQuitarLineasFacClick();
    void rgpBusquedaPorClick();
    void ConectarFacturas();
    // Splits "A125" into "A" and 125 (0 when the rest is not a whole number).
    static void SeparaReferencia(const QString &referencia, QString &serie, int &numero);

    // --- Spreading the payment, several payments ---
    void btnRepartirClick();
    void grdPagoDREditCellDone(int fila);
    void grdPagoDREditingDone();
    void btnAgregarPagoClick();
    bool AcumulaImpuestosPago();
    void ConectarReparto();
    // The company's filter of the currency or payment-form catalogue closed:
    // those lists refilled.
    void RecibeFiltroCatalogo(const FiltroCatalogoDevuelto &filtro) override;
    // The equivalence of an invoice-currency amount to a payment-currency
    // amount, to ten decimals.
    static qv::Rate Equivalencia(qv::Currency importeDR, qv::Currency importeP);
    // amount × rate and amount ÷ rate, rounded once to cents (half away from
    // zero); ÷ a rate that is not positive gives 0.
    static qv::Currency PorTipoCambio(qv::Currency importe, qv::Rate tc);
    static qv::Currency EntreTipoCambio(qv::Currency importe, qv::Rate tc);
    // The rate minus one (the part of a converted amount that is fluctuation).
    static qv::Rate MenosUno(qv::Rate tc) { return qv::Rate::fromRaw(tc.raw() - qv::Rate::Scale); }

    // --- The receipt's CFDI: payments complement, sealing, stamping, preview,
    // PDF and mail (TfrmAltaFacPagosV33CFDI.cpp, TfrmAltaFacPagosV33Impresion.cpp) ---
    // The payments complement 1.0 and 2.0, built by the payments-complement
    // builder from the payments the save stored (the capture's, for the
    // preview of a receipt not saved yet).
    void GeneraPagos10();
    qv::documents::PagoRecibo PagoDeCaptura() const;
    std::vector<qv::documents::PagoRecibo> PagosDeCapturaMultiples() const;
    std::vector<qv::documents::PagoRecibo> PagosDelRecibo(bool varios) const;
    void GeneraPagos10Multiples();
    void GeneraPagos20();
    void GeneraPagos20Multiples();
    // A tax of an invoice the builder could not state stops the receipt.
    void TomaResultadoPagos(const qv::sales::ResultadoPagos &resultado);
    // Opens the key, then builds, seals, writes, stamps and stores the CFDI
    // of the receipt whose records the save has written.
    bool GeneraComprobante();
    bool GeneraComprobante33(int timbrar);
    bool GeneraComprobante40(int timbrar);
    // Writes and shows the PDF of the stored receipt.
    void GeneraPDFTimbrado();
    void EnviaCorreoVistaPrevia();
    void EnviaCorreoComplemento();
    void btnVistaPreviaClick();
    void btnImprimirClick();
    void btnEnviarCorreoClick();
    // Connects "&Vista Previa", "&Ver Formato (PDF)", "&Enviar Correo", the
    // help button and the customer RFC edit.
    void ConectarImpresion();
    void btnHelpClick();
    void edtRFCClienteExit();
    // Puts the UTF-8 byte-order mark in front of a file that has bytes and
    // does not start with it.
    static void AgregaBOMUTF8(const QString &ruta);
    // Waits while the window keeps working.
    static void Espera(int milisegundos);
    // The comprobante of one version: built, sealed, written and, with
    // timbrar, stamped and stored.
    bool GeneraComprobanteVersion(bool v40, bool timbrar);
    // The receipt's comprobante as the window holds it, for the preview of a
    // receipt not saved yet (the payments are its complement's, built apart).
    qv::documents::DocumentoVenta DocumentoDeRecibo(bool v40) const;
    // The comprobante of the receipt in IDFactura as its save stored it, or
    // the window's for a receipt not saved yet; false with the reason in
    // MensajeValidacion when the stored receipt cannot be read.
    bool DocumentoDeComprobante(bool v40, qv::documents::DocumentoVenta &d);
    // True when the receipt's stored XML carries a stamp: its UUID and
    // stamp are taken from it and its stamped file written when missing.
    bool YaTimbrado();
    // The template of the PDF: the edited one, else the branch's or the
    // folio's (a receipt template of the version when none is set).
    QString PlantillaPDF(bool conSucursal) const;
    // Draws the CFDI file to the PDF file and, with enPantalla, to the screen.
    bool DibujaPDF(const QString &xml, const QString &pdf, int idDocumento, bool enPantalla, bool conTextos,
                   const QString &plantilla);
    // Sends one mail through the company's server with the attachments given.
    bool EnviaCorreoSMTP(const QStringList &adjuntos);
    // Several payments are written one "Pago" per line of the payments grid.
    bool UsaPagosMultiples() const { return PagosMultiples && VariosPagos; }

    // Hooks for tests and callers: the stamping options once filled, and the
    // certificate authority the mail server's certificate is checked with
    // (empty: the system's).
    static std::function<void(qv::documents::TimbradoCFDI::Opciones &)> AjustarTimbrado;
    // The CFDI step of the save (GeneraComprobante): empty runs the real
    // one; tests of the records put a stand-in.
    static std::function<bool(TfrmAltaFacPagosV33 &)> GenerarDocumento;
    static QString CorreoCA;

    // Left by the build: the payments total worked out from the paid
    // documents (4.0, one payment), the original string, the stamp.
    qv::Currency MontoTotalCalculado;
    QString CadenaOriginal, FechaTimbradoCFDI, SelloCFD, NoCertificadoSAT, SelloSAT;
    bool FallaTimbrado = false;
    // The mail's attachments and the password typed for one sending.
    QString ArchivoXMLCorreo, ArchivoPDFCorreo, ClaveCorreo;
    std::shared_ptr<TPDFEngine> PDFEngine;

    // --- Saving and cancelling a receipt: records, deposit voucher, journal
    // movements (TfrmAltaFacPagosV33Guardar.cpp, TfrmAltaFacPagosV33Cancelacion.cpp) ---
    // The save is one unit of work on the business connection: the master,
    // the deposit, the vouchers, the payment records, the invoices' register
    // rows, the related-document records and the journal movements are
    // committed together or not at all.  The CFDI is made after the commit;
    // a receipt whose stamp failed stays saved and "Guardar" stamps it again.
    // The steps at which a test makes the save fail (with the paid document's
    // or the payment's row where it applies).
    enum class PasoGuardado {
        Maestro,
        Deposito,
        Ficha,
        Pago,
        Registro,
        FichaDetalle,
        DoctoRel,
        Movimientos,
        DepositoDetalle,
        EstadoCuenta,
        Documento
    };
    static std::function<bool(PasoGuardado paso, int fila)> FallaGuardado;
    // The CFDI step of the save; empty: GeneraComprobante.  Tests of the
    // records put a stand-in here.
    static std::function<bool(TfrmAltaFacPagosV33 &)> GenerarCFDI;
    bool GuardaComplementoPago();
    bool GuardaFichaDeposito();
    bool GuardaPago();
    void GuardaDocumentosRelacionados();
    void GuardaDocumentosPago();
    void GuardaPagosMultiples();
    // Registers for the customer a payer account typed in the capture.
    void RegistraCuentaOrdenante();
    // The CFDI of the committed receipt and its stamp record; false when it
    // could not be stamped (the receipt stays saved).
    bool TimbraComplementoGuardado();
    bool TimbraComplementoGuardadoPasos();
    // The journal movements of the paid document in DocPagado
    // (TfrmAltaFacPagosV33Movimientos.cpp).
    void GuardaContabilidadDocumento();
    // From AgrupaLineasRecibo on, the receipt's ledger lines (the bank's and
    // each paid document's) are kept whole and written together by
    // PosteaLineasRecibo, one call for the receipt; the paid invoices'
    // IEPS shares (of `facturas`, read once here with the subaccounts) are
    // worked out and kept with them.  A line the posting refuses on its
    // face, and an invoice's IEPS that cannot be worked out here, first
    // posts what was kept and then goes through its own call, so refusals
    // read as always.  SueltaLineasRecibo stops gathering and drops what is
    // kept (the save failed).
    void AgrupaLineasRecibo(const std::vector<int> &facturas);
    // The invoices the receipt's document lines pay.
    std::vector<int> FacturasPagadas(bool multiples) const;
    bool PosteaLineasRecibo();
    void SueltaLineasRecibo();
    // One line of the receipt, kept or posted; false (the posting's text and
    // `falla` in MensajeValidacion, HuboError set) when it is refused.
    bool AsientaRecibo(Tfunc::MovimientoContable m, const QString &falla);
    // A line of the receipt's movement: its number, the voucher it goes
    // with, the entry, date and RFC the receipt's lines all carry.
    Tfunc::MovimientoContable LineaRecibo(const QString &tipo, int cuenta, qv::Currency importe, int idDocumento,
                                          const QString &documento, const QString &descripcion) const;
    // Every IEPS share through its own call, as a single posting makes it
    // (what the kept lines are held to).
    bool IEPSPorLlamada = false;
    // Cancelling a stamped receipt shown in consultation mode.
    void ConectarCancelacion();
    void cbxMotivoCancelChange();
    void btnSelFacSusClick();
    void btnCancelarClick();
    void CancelaComplemento(int idFactura);

    // A paid document as the save reads it from its grid line.
    struct DocumentoPagado {
        int fila = 0, idFactura = 0, idCliente = 0, idCuentaCliente = 0, idCuentaFluctuacionCliente = 0;
        int parcialidad = 0, idCatMonedaDR = 0;
        QString uuid, serie, folio, moneda, nomCtaIVA, nomCtaRetIVA, marca;
        qv::Rate tipoCambioDR, tipoCambioFactura;
        qv::Currency total, saldoActual, pagado, saldoNuevo, fluctuacion, utilidad, iva, retIVA, retISR, ieps,
            enMonedaPago;
        bool enDolares = false, enPesos = false;
        // What the voucher collects for it.
        qv::Currency cobrado;
    };
    DocumentoPagado DocPagado;
    // The gathered lines of the receipt and each one's refusal sentence.
    bool AgrupaLineas = false;
    std::vector<Tfunc::MovimientoContable> LineasRecibo;
    QStringList FallasRecibo;
    qv::cobros::PartesIEPS PartesIEPSRecibo;
    // The taxes of the paid parts of the payment being saved (several
    // payments: its line of grdPagos), kept with its payment record.
    qv::documents::ImpuestosPago ImpuestosDelPago;
    bool Guardando = false;
    // Records committed, CFDI still to be stamped.
    bool PendienteTimbrar = false;
    // A stamp the provider gave whose record failed: the next Guardar (or
    // "Timbrar") records it and never stamps again.
    qv::documents::TimbradoCFDI::Pendiente TimbrePendiente;
    // Set when the road recorded the stamp data ("facturas timbrado").
    bool TimbreRegistrado = false;
    // A stamped receipt whose stamp data row could not be written ("stamped,
    // not recorded"): the next Guardar or Timbrar, or closing the window,
    // writes it.  RegistrarDatosTimbre writes the row of that stamp; false
    // with the reason in MensajeValidacion.
    qv::documents::TimbradoCFDI::Timbre DatosTimbrePendientes;
    bool RegistrarDatosTimbre(const qv::documents::TimbradoCFDI::Timbre &t);
    qv::documents::TimbradoCFDI::Opciones OpcionesTimbrado(bool v40) const;
    void ConectarAlmacenes(qv::documents::TimbradoCFDI &road);
    void TomarTimbre(const qv::documents::TimbradoCFDI &road);
    bool RegistrarTimbrePendiente();
    // A saved receipt shown without its stamp: "Timbrar" sends the sealed
    // file the save left (or records the stamp of its stamped file).
    QString ArchivoSellado;
    void OfrecerTimbrado();
    bool TimbrarGuardado();
    void btnTimbrarClick();
    int NumFicha = 0, NumMovimiento = 0, IDRFC = 0, IDFacturaRegistro = 0, IDCobranza = 0, IDEstadoCuenta = 0;
    int IDCuentaFluctuacionCliente = 0, IDCuentaFluctuacionBanco = 0;
    QString DescripcionMov;
    // The receipt that replaces a cancelled one (motive "01").
    int IDFacturaSustituto = 0;
    QString UUIDSustituto, FolioSustituto, MontoSustituto, FechaSustituto, EstadoSustituto;
    // The folio fiscal being cancelled.
    QString UUIDCancelar;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *obj, QEvent *event) override;
    // A stamp not recorded yet is recorded before the window goes (or the
    // user is told it could not be).
    void closeEvent(QCloseEvent *event) override;

    // A control that can take the focus (visible in its window and enabled).
    static bool disponible(QWidget *w);
    // Gives it the focus when it can take it.
    static bool foco(QWidget *w);

private:
    bool mostrada_ = false;
    // The payment currency at the combo's index, and the payment rate typed.
    void tomaMonedaPago();
    // The payment rate as typed (0 when blank or not a number).
    qv::Rate tipoCambioCapturado() const;
    // Reads every amount and rate typed (payment, rate, paid documents)
    // strictly; throws qv::TextConversionError naming the field of a typo.
    void LeeCapturaNumerica() const;
    void preparaBatch();
    void reseteaGrid(qv::ui::Grid *g);
    // Column 5 of a paid document: its equivalence as text, 1 when the
    // invoice is in the payment's currency.
    QString equivalencia(const QString &claveDR, qv::Currency importeDR, qv::Currency importeP) const;
    void ajustaColumnaMonedaPago(bool mostrar);
};

extern TfrmAltaFacPagosV33 *frmAltaFacPagosV33;
