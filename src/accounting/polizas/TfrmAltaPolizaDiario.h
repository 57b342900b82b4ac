#pragma once

#include "accounting/polizas/CalculoGasto.h"
#include "accounting/polizas/ReceptorRFC.h"
#include "platform/money/Currency.h"
#include "platform/money/Rate.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class TfrmAltaPolizaDiario;
}
class QLineEdit;
namespace qv::ui {
class Grid;
}

// "Póliza de Diario": the accountant's journal entry of the type "Diario".
// The operator adds documents through the three tabs (supplier invoices paid
// with advances, expenses paid from a sundry debtor, free cargo or abono
// lines); every document is a row of the document grid and its preview
// movement lines go to the movement grid.  Saving writes the header, the
// unsaved documents, their registers and ledger movements as one unit of
// work; loading an entry shows its documents and posted movements again.
//
// The window is split by concern into several sources of this one class:
// the frame (this header's first part), saving and deleting, the posting of
// each document, printing and exporting, and the capture panels of the tabs.
class TfrmAltaPolizaDiario : public QWidget {
public:
    explicit TfrmAltaPolizaDiario(QWidget *parent = nullptr);
    ~TfrmAltaPolizaDiario() override;

    std::unique_ptr<Ui::TfrmAltaPolizaDiario> ui;

    // --- Columns of the document grid grdPolizaDoc ------------------------
    enum ColDoc {
        cdCheck = 0,
        cdTipoPol,            // "TIPO POL": "ANT", "DEUDOR" or empty
        cdReferencia,         // "REF."
        cdTipoGasto,          // "TIPO GASTO"
        cdDescripcion,        // "DESCRIPCION"
        cdRFC,                // "RFC"
        cdSubtotal,           // "SUBTOTAL"
        cdIVA,                // "IVA"
        cdRetIVA,             // "RET. IVA"
        cdRetISR,             // "RET. ISR"
        cdIEPS,               // "IEPS"
        cdTotal,              // "TOTAL"
        cdFluctuacion,        // "FLUCT."
        cdAplicado,           // "APLICADO"
        cdTipoMovimiento,     // "ID": "Cargo" or "Abono"
        cdNomCuentaFijo,      // "NOMCUENTAFIJO"
        cdIDCuentaContable,   // "IDCuentaContable"
        cdIDRFC,              // "IDRFC"
        cdTipoPersona,        // "Tipo Persona"
        cdNomRFC,             // "NomRFC"
        cdIDCuentaIVA,        // "IDCuentaIVA"
        cdTieneIEPS,          // "Tiene IEPS"
        cdTieneParteExenta,   // "Tiene parte exenta"
        cdPorcIVA,            // "Porc IVA"
        cdPorcIEPS,           // "Porc IEPS"
        cdPorcRetIVA,         // "Porc RetIVA"
        cdPorcRetISR,         // "Porc RetISR"
        cdFiltroFlete,        // "FiltroFlete"
        cdFlete,              // "Flete"
        cdOtros,              // "Otros"
        cdIDCtaIVAFlete,      // "IDCtaIVAFlete"
        cdIDCtaOtrosFlete,    // "IDCtaOtrosFlete"
        cdEsAnticipo,         // "Es Anticipo"
        cdEsDeudor,           // "Es Deudor"
        cdEsCapturaLib,       // "Es CapturaLib"
        cdIDFactura,          // "IDFactura"
        cdIDCtaProveedor,     // "IDCtaProveedor"
        cdTotalFactura,       // "Total Factura"
        cdTipoMoneda,         // "Tipo moneda"
        cdTipoCambioFac,      // "Tipo Cambio Fac"
        cdNomSubCtaIVA,       // "NomSubCtaIVA"
        cdIDProveedor,        // "IDProveedor"
        cdIDDeudorDiv,        // "IDDeudorDiv"
        cdIDDocumento,        // "IDDocumento"
        cdIDDocumentoRef,     // "IDDocumentoRef"
        cdIDCtaDeudor,        // "IDCtaDeudor"
        cdIDSubCtaRetIVA,     // "IDSubCtaRetIVA"
        cdIDSubCtaRetISR,     // "IDSubCtaRetISR"
        cdIDCtaAnticipo,      // "IDCtaAnticipo"
        cdIDCtaFlucProv,      // "IDCtaFlucProv"
        cdTipoCambioAnticipo, // "Tipo Cambio Anticipo"
        cdIDPoliza,           // "IDPoliza": written when saved
        cdIDPolizaDoc,        // "IDPolizaDoc": empty while the document is not saved
        kColumnasDoc
    };
    // --- Columns of the movement grid grdConta ------------------------------
    enum ColConta {
        ccCheck = 0,
        ccSubCta,         // "SUBCTA" (major number on a heading line)
        ccReferencia,     // "REF."
        ccDescripcion,    // "DESCRIPCION" (major name on a heading line)
        ccTipoCambio,     // "T. CAMBIO"
        ccCargo,          // "CARGO"
        ccAbono,          // "ABONO"
        ccIDCuenta,       // "IDCuentaContable"
        ccDocumento,      // "DOCUMENTO"
        ccIDDocumento,    // "IDDOCUMENTO"
        ccIDDocumentoRef, // "IDDOCUMENTOREF"
        ccIDPolizaDet,    // "IDPolizaDet"
        ccIDPolizaDoc,    // "IDPolizaDoc"
        ccNomCtaMayor,    // "NOMCTAMAYORFIJO"
        kColumnasConta
    };

    // The document being added or saved: one field per column of the
    // document grid, in the grid's order.
    struct Documento {
        QString tipoPol, referencia, tipoGasto, descripcion, rfc;
        qv::Currency subtotal, iva, retIVA, retISR, ieps, total, fluctuacion, aplicado;
        QString tipoMovimiento;  // "Cargo" or "Abono"
        QString nomCuentaFijo;
        int idCuentaContable = 0, idRFC = 0;
        QString tipoPersona, nomRFC;
        int idCuentaIVA = 0;
        bool tieneIEPS = false, tieneParteExenta = false;
        qv::Currency porcIVA, porcIEPS, porcRetIVA, porcRetISR;
        bool filtroFlete = false;
        qv::Currency flete, otros;
        int idCtaIVAFlete = 0, idCtaOtrosFlete = 0;
        bool esAnticipo = false, esDeudor = false, esCapturaLib = false;
        int idFactura = 0, idCtaProveedor = 0;
        qv::Currency totalFactura;
        QString tipoMoneda;
        qv::Rate tipoCambioFac;
        QString nomSubCtaIVA;
        int idProveedor = 0, idDeudorDiv = 0, idDocumento = 0, idDocumentoRef = 0, idCtaDeudor = 0;
        int idSubCtaRetIVA = 0, idSubCtaRetISR = 0, idCtaAnticipo = 0, idCtaFlucProv = 0;
        qv::Rate tipoCambioAnticipo;
        int idPoliza = 0, idPolizaDoc = 0;
    };

    // The kind of the document an add operation is adding: exactly one is
    // set by the tab operation.
    enum class TipoDocumento { Ninguno, FacturaProveedor, AplicacionAnticipo, DeudorDiverso, CapturaLibre };

    // --- Window state --------------------------------------------------------
    int IDPoliza = 0;           // 0 while the entry is new
    int NumPoliza = 0;          // shown in edtNumPoliza
    int IDTipoPoliza = 0;       // of "Diario"
    QString TipoPoliza = QStringLiteral("Diario");
    bool ModoModificar = false; // an entry loaded, or "Consultar" pressed
    int NumMovimiento = 0;      // the movement number of one save
    qv::Currency PorcIVAAnual;  // proposed IVA rate of the entry's year
    Documento Doc;              // the current document
    TipoDocumento Tipo = TipoDocumento::Ninguno;
    QString CodigoDocumento;    // "ANT", "DEUDOR" or empty
    int IDDocumentoActual = 0;  // the current document's "IDDocumento"
    int RefDocumentoActual = 0; // the current document's "IDDocumentoRef"
    QString TipoMovimiento;     // side of the current document's main line
    QString TextoError;         // collected by the add and save operations
    bool HayError = false;
    QList<int> Separadores;     // grdConta rows that close a document
    qv::Currency SumaCargos, SumaAbonos, Diferencia;
    qv::Currency SumaAplicadoPendiente;
    // The last CFDI read and the last invoice number typed: used by the save
    // of every sundry-debtor document that follows.
    QString UltimoUUID;
    QString SerieFactura;
    int NumFactura = 0;
    // The RFC chosen in the expense panel and its holder.
    int IDRFCSeleccionado = 0;
    QString RFCSeleccionado;
    // Supplier, advance and debtor of the tabs.
    int IDProveedorSel = 0, IDAnticipoSel = 0, IDDeudorDivSel = 0;

    // Fixed-name accounts taken at creation (0 when missing).
    int IDCtaIVAPorRecuperar = 0;
    int IDCtaImpuestosPorPagar = 0;
    int IDSubCtaRetIVAHonorarios = 0, IDSubCtaRetIVAArrendamiento = 0, IDSubCtaRetIVA11 = 0,
        IDSubCtaRetIVAFletes = 0, IDSubCtaRetIVAGiro = 0, IDSubCtaRetISRHonorarios = 0,
        IDSubCtaRetISRArrendamiento = 0;
    int IDCtaGastosAdmin = 0, IDSubCtaGasolinaExenta = 0;
    int IDCtaIEPSPorAcreditar = 0, IDSubCtaIEPS = 0;
    int IDCtaPerdidaCambiaria = 0, IDSubCtaPerdidaCambiaria = 0;
    int IDCtaGananciaCambiaria = 0, IDSubCtaGananciaCambiaria = 0;

    // The file name the Excel export writes to (the save dialog by default;
    // the proposed name when the dialog is cancelled); tests replace it.
    std::function<QString(const QString &propuesto)> ArchivoExcel;

    // --- Frame -----------------------------------------------------------------
    void FormCreate();
    void FormShow();
    bool FormCloseQuery();
    void dtpFechaChange();
    void btnConsultarClick();
    void LlenaPolizasConsulta();
    void edtEjercicioExit();
    void edtMesExit();
    void cbxNumPolizaChange();
    void CargarPoliza(int idPoliza, int numPoliza, const QDate &fecha);
    void CargarMovimientosDocumento(int idPolizaDoc);
    void btnLimpiarPolizaClick();
    void LimpiarVentana();
    bool InformacionPendiente();
    void btnSalirClick();
    void btnHelpClick();
    void grdPolizaDocSelectCell(int col, int row);
    // Appends the current document as a row of grdPolizaDoc; refuses a
    // supplier invoice already in the grid (error flag and text).
    void AgregarDocumento();
    // Appends one movement line (and its heading when the major account
    // changes) to grdConta and refreshes the sums.
    void AgregarMovimiento(const QString &numCuenta, const QString &referencia, int idCuenta, qv::Currency cargo,
                           qv::Currency abono, qv::Rate tipoCambio, const QString &descripcion);
    // Recomputes the cargo and abono sums of grdConta and shows them.
    void CalculaSumas();
    // The next document sequence of grdPolizaDoc.
    int SiguienteSecuencia() const;
    // A row of grdPolizaDoc as a document, and a document into a row.
    Documento LeeDocumento(int fila) const;
    void EscribeDocumento(int fila, const Documento &d);
    // The last data row of grdPolizaDoc / grdConta.
    int UltimaFilaDoc() const;
    // True when every cell of the row from column 1 on is blank.
    static bool FilaVacia(const qv::ui::Grid *g, int fila);
    // A grid amount ("1,234.50") as Currency; 0 when empty or not a number.
    static qv::Currency Importe(const QString &texto);
    // "###,###,##0.00".
    static QString Formato(qv::Currency importe);

    // --- Saving, removing documents, deleting the entry ----------------------
    void btnGuardarClick();
    bool ValidarPoliza();
    bool ValidarRetenciones(int fila);
    bool GuardarDocumentosPoliza();
    void btnEliminarSelClick();
    void RecalculaDocumentosQuitados(const QList<Documento> &quitados);
    void btnEliminarPolizaClick();
    // Removes grdConta lines (keeping headings that still head a line).
    void QuitarMovimientos(const std::function<bool(int fila)> &quita);
    // A test hook: called before each write of a save with the step's name
    // ("poliza", "documento", "contabilidad", ...); returning false makes
    // that write fail as a database refusal would.
    std::function<bool(const QString &paso)> FallaInyectada;

    // --- Printing and exporting ------------------------------------------------
    void ArmaGridImpresion();
    void ImprimePdf(const QString &archivo);
    void btnVistaPreviaClick();
    void btnImprimirClick();
    void btnEnviarXLSClick();
    QString NombreArchivoPoliza() const;
    QString TituloPoliza() const;
    // The sides drawn around a cell (qv::ui::LadoCelda) of the movement grid
    // and of the print grid, on screen or on paper: the heading boxed, and a
    // line under the last movement of every document.
    int BordesConta(int columna, int fila) const;
    int BordesImpresion(int columna, int fila, bool papel) const;
    QList<int> SeparadoresImp;  // grdContaImp rows of the Separadores, built with it
    int FilaTotalImp = -1;      // grdContaImp's "Total póliza: " row

    // --- Capture panels of the tabs (filled by the tab sources) --------------
    void cbxCtasMayorChange();
    void cbxCtasMayorCapLibChange();
    void cbxNomDeudoresDivChange();
    void LimpiarAnticipos();
    void LimpiarGasto();

    // --- Paneles de captura: gasto, deudores diversos, captura libre y anticipos
    // Expense panel: major account and its kind.
    int IDCtaMayorGasto = 0;
    QString NomCtaMayorGasto, NomFijoCtaMayorGasto;
    int IDSubCtaIVAMayor = 0;  // the major's "IVA" subaccount when the IVA goes to the expense
    bool EsCtaProveedor = false, EsCtaAnticipo = false, EsCtaDeudorDiv = false;
    // The expense subaccount and what it carries.
    int IDGasto = 0;
    QString NomGasto, NomFijoGasto;
    bool GastoExento = false, GastoSinRFC = false, GastoTieneIEPS = false, GastoParteExenta = false,
         GastoFlete = false;
    // The counterpart RFC chosen (id and text are the frame's IDRFCSeleccionado, RFCSeleccionado).
    QString TipoPersonaRFC, NomRFCSeleccionado;
    // The amounts worked out by CalculaImportes and the rates behind them.
    ImportesGasto Importes;
    qv::Currency PorcIVAGasto, PorcIEPSGasto;
    RetencionesGasto RetencionesActuales;
    int IDCuentaIVAGasto = 0, IDCtaIVAFleteGasto = 0, IDCtaOtrosFleteGasto = 0;
    bool ImportesTecleados = false;
    // The amounts shown are a CFDI's: kept as read until an amount is typed.
    bool ImportesDeCFDI = false;
    // Amounts of the free line being added.
    qv::Currency CargoCapLib, AbonoCapLib;
    // Currency of the last CFDI read ("Pesos" or "Dólares").
    QString Moneda = QStringLiteral("Pesos");
    // Sundry debtor of the "Deudores Div" tab.
    int IDCtaDeudorSel = 0;
    QString NomDeudorSel;
    qv::Currency TotalDeudor, AplicadoDeudor, SaldoDeudor;
    int IDSubCtaRetIVASel = 0, IDSubCtaRetISRSel = 0;
    // Subaccount of the "Captura libre" tab.
    int IDSubCtaCap = 0;
    QString NomSubCtaCap, NomFijoSubCtaCap, NumSubCtaCap;
    // Supplier of the "Anticipos" tab and the advance being applied.
    QString DisplayProveedor, RFCProveedor, TipoProveedor, TipoPersonaProveedor;
    int IDCtaProveedorSel = 0, IDCtaAnticipoSel = 0, IDCtaFlucProvSel = 0;
    qv::Rate TipoCambioAnticipoSel;
    // What the advances of the current application are worth in pesos, each
    // at its own rate: the abono to the advance account.
    qv::Currency ValorAnticiposAplicados;
    bool HintFacturaProveedor = false;
    // The CFDI file the "XML..." button reads (an open dialog by default); tests replace it.
    std::function<QString()> ElegirXML;

    void ConectaPaneles();
    void ClasificaCuentaMayor(const QString &nomFijo);
    void cbxTipoGastoChange();
    void cbxRFCChange();
    void btnAltaRFCClick();
    void RecibeRFCAlta(const RFCDevuelto &r);
    void edtNumFacturaExit();
    void CalculaRetenciones();
    void CalculaImportes();
    void edtImporteExit(QLineEdit *edit);
    void edtTotalExit();
    void btnSelCFDIClick();
    // Fills the expense panel from a CFDI file; false when the file was not taken.
    bool CargaGastoCFDI(const QString &archivo);
    void btnAgregarClick();
    void TotalesDeudor();
    bool ValidarGasto();
    void MovimientosGasto();
    void MovimientosAnticipo();
    void GenerarMovimientos();
    void QuitarAbonoDeudor(int idDeudor, int idCtaDeudor);
    void QuitarMovimientosDeudorDoc(int idDocumentoRef);
    void cbxNomSubCtaCapChange();
    void edtCargoExit();
    void edtAbonoExit();
    void btnEnviarCapLibClick();
    void cbxNomProveedorChange();
    void btnSelCteAntClick();
    void btnEnviarFacClick();
    void btnAplicarAntClick();
    void btnAplicarAnticiposClick();
    void QuitarMovimientosAnticipo();
    void AplicarAnticipo(qv::Currency importe);
    void OcultarAnticipos();
    QString HintTotal(int fila);

private:
    bool panelesConectados_ = false;
    QWidget *receptorRFC_ = nullptr;
    // Spreads the advance over the supplier's "ANT" rows and marks them.
    qv::Currency distribuyeEnFilas(qv::Currency saldo, qv::Rate tasa);

public:
    // --- Fin de los paneles de captura

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool paso(const QString &nombre) const { return !FallaInyectada || FallaInyectada(nombre); }
    void preparaGrids();
    void cuentasFijas();
    void llenaRFC();
    void filaConCheck(qv::ui::Grid *g, int fila);
    void colorFila(qv::ui::Grid *g, int fila, int desde);
    void alineaDerecha(qv::ui::Grid *g, int fila, int desde, int hasta);
    bool mostrado_ = false;
};

extern TfrmAltaPolizaDiario *frmAltaPolizaDiario;
