#pragma once

#include "accounting/cuentas/ReceptorCuenta.h"
#include "documents/TotalesFactura.h"
#include "parties/ReceptorCliente.h"
#include "parties/ReceptorVendedor.h"
#include "pickers/ReceptorClaveProdServ.h"
#include "pickers/ReceptorFiltroCatalogo.h"
#include "pickers/ReceptorProducto.h"
#include "platform/money/Currency.h"
#include "platform/ui/Lista.h"
#include "documents/ModeloLineasVenta.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class TfrmAltaPrefactura;
}
class TPDFEngine;
namespace qv::db {
class MemTable;
}

// "PREFACTURA" / "PROFORMA": a sales document of services written as a CFDI
// 4.0 invoice would be (customer, SAT keys, lines with their taxes), saved
// and modified until it is approved, printed to PDF, and later taken by the
// electronic invoice window as its source.  Nothing is stamped or posted
// here.
//
// Sources: TfrmAltaPrefactura.cpp (creation, showing, folio settings,
// reset, lock, a stored document looked up and shown),
// TfrmAltaPrefacturaCliente.cpp (currency, customer, payment data,
// salesman), TfrmAltaPrefacturaLineas.cpp (concepts, line computation,
// totals), TfrmAltaPrefacturaGuardar.cpp (checks, save, clearing, closing,
// PDF).
class TfrmAltaPrefactura : public QWidget,
                           public ReceptorCliente,
                           public ReceptorVendedor,
                           public ReceptorProducto,
                           public ReceptorCuenta,
                           public ReceptorClaveProdServ,
                           public ReceptorFiltroCatalogo {
public:
    explicit TfrmAltaPrefactura(QWidget *parent = nullptr);
    ~TfrmAltaPrefactura() override;

    std::unique_ptr<Ui::TfrmAltaPrefactura> ui;

    // The program's folder (with its trailing separator) and now; tests
    // point them elsewhere.
    static std::function<QString()> CarpetaPrograma;
    static std::function<QDateTime()> Ahora;

    // --- Mode fields (set by the opener) ---
    QString TipoDocumento = QStringLiteral("Prefactura");
    QString TipoMoneda = QStringLiteral("Pesos");
    QString VersionCFDI = QStringLiteral("4.0");
    bool PermiteConsulta = true;

    // --- Document ---
    int IDPrefactura = 0;
    qint64 NumPrefactura = 0, NumeroMostrado = 0;
    QString Folio, FolioGuardado, FolioPropuesto, NombreComprobante = QStringLiteral("Prefactura");
    int IDEmpresaFolio = 0, FolioInicial = 0;
    QString Serie, NomArchivoRave, RutaDocumentos, NomArchivoPDF, LugarExpedicion, Referencia;
    bool Aprobada = false, EsModificacion = false, DetalleCargado = false;

    // --- Issuer ---
    QString RazonSocialEmisor, RFCEmisor, CalleEmisor, NumExtEmisor, NumIntEmisor, ColoniaEmisor, LocalidadEmisor,
        EstadoEmisor, PaisEmisor, CodigoPostalEmisor, CveRegimenEmisor, NomRegimenEmisor;

    // --- Customer ---
    int IDCliente = 0, NumCliente = 0, IDMonedaCliente = 0;
    QString NomCliente, RFCCliente, DomicilioCliente, NumExteriorCliente, NumInteriorCliente, ColoniaCliente,
        LocalidadCliente, EstadoCliente, PaisCliente, CodigoPostalCliente, CveRegimenCliente, NomRegimenCliente;
    QString TipoMonedaCliente = QStringLiteral("Pesos"), MetodoPagoCliente, NumCtaPagoCliente;

    // --- Salesman ---
    int IDVendedor = 0, NumVendedor = 0;

    // --- Header ---
    int IDMoneda = 0, IDCatMoneda = 0;
    qv::Currency TipoCambio;
    QDateTime Fecha, FechaVencimiento;
    int Ejercicio = 0, Mes = 0;
    int IDCatFormaPago = 0, IDCatMetodoPago = 0, IDCatUsoCFDI = 0;
    QString CveFormaPago, NomFormaPago, CveMetodoPago, NomMetodoPago, CveUsoCFDI, NomUsoCFDI, CondicionesPago,
        Observaciones;
    QString CveTipoComprobante = QStringLiteral("I"), TipoComprobante, CveExportacion = QStringLiteral("01"),
            NomExportacion;
    int IDCatTipoComprobante = 0, IDCatExportacion = 0;
    QString RFCExtranjero;

    // --- Accounts ---
    int IDCtaIVAPorCobrar = 0, IDCtaVentas = 0, IDCtaVentasExtranjeras = 0, IDCtaIEPSPorCobrar = 0, IDSubCtaIEPS = 0;
    qv::Currency PorcIVAEjercicio;

    // --- Line in capture ---
    // RedaccionEncontrada: the concept of the line in capture is one of the
    // customer's own; each grid line keeps its own flag (colRedaccionNueva),
    // so only the lines taken from another customer's list are registered.
    int IDProducto = 0, IDCuentaPartida = 0, IDCuentaIVA = 0;
    bool RedaccionEncontrada = true, EsExenta = false, EsTasaCero = false;
    QString ClaveRedaccion, ClaveProdServ, NomProdServ, ClaveUnidad, NomUnidad, CveObjImp, NomImpLocal;
    int IDCatProdServ = 0, IDCatClaveUnidad = 0, IDCatObjImp = 0;
    qv::Currency PorcIVA, PorcIEPS, PorcImpLocal;
    qv::Currency Cantidad, Precio, PrecioConIEPS;
    // The line's amounts (TotalesFactura) and the document's totals.
    qv::documents::ImportesLinea Linea;
    qv::documents::TotalesComprobante Totales;
    QString TotalLetra;

    // --- Messages of one save ---
    QString MensajesError;
    // The new concepts of the last save whose proposed number was taken
    // meanwhile, as the clerk is told after the commit.
    QStringList AvisosRedaccion;

    // The hidden parallel lists of the SAT combos (same index = same entry).
    qv::ui::Lista cbxIDMetodoPago, cbxCveMetodoPago, cbxNomMetodoPago;
    qv::ui::Lista cbxIDFormaPago, cbxCveFormaPago, cbxNomFormaPago, cbxBancarizado;
    qv::ui::Lista cbxIDUsoCFDI, cbxCveUsoCFDI, cbxNomUsoCFDI;
    qv::ui::Lista cbxIDCatProdServ, cbxCveProdServ, cbxNomProdServ;
    qv::ui::Lista cbxIDCatUnidadMed, cbxCveUnidadMed, cbxNomUnidadMed;
    qv::ui::Lista cbxIDObjImp, cbxCveObjImp, cbxNomObjImp;

    // The grid's columns (12 and above hidden), those of every sales line
    // (qv::documents::ColumnaVenta), then the window's own.
    enum Col {
        colCheck = int(qv::documents::ColumnaVenta::Marca),
        colClaveProdServ = int(qv::documents::ColumnaVenta::ClaveProdServ),
        colRedaccion = int(qv::documents::ColumnaVenta::Redaccion),
        colCantidad = int(qv::documents::ColumnaVenta::Cantidad),
        colPrecio = int(qv::documents::ColumnaVenta::Precio),
        colSubtotal = int(qv::documents::ColumnaVenta::Subtotal),
        colIEPS = int(qv::documents::ColumnaVenta::IEPS),
        colIVA = int(qv::documents::ColumnaVenta::IVA),
        colRetIVA = int(qv::documents::ColumnaVenta::RetIVA),
        colRetISR = int(qv::documents::ColumnaVenta::RetISR),
        colImpLocal = int(qv::documents::ColumnaVenta::ImpLocal),
        colTotal = int(qv::documents::ColumnaVenta::Total),
        colIDProducto = int(qv::documents::ColumnaVenta::IDProducto),
        colIDCuenta = int(qv::documents::ColumnaVenta::IDCuentaContable),
        colIDCtaIVA = int(qv::documents::ColumnaVenta::IDCtaIVA),
        colEsExenta = int(qv::documents::ColumnaVenta::EsExenta),
        colPorcIVA = int(qv::documents::ColumnaVenta::PorcIVA),
        colPorcRetIVA = int(qv::documents::ColumnaVenta::PorcRetIVA),
        colPorcRetISR = int(qv::documents::ColumnaVenta::PorcRetISR),
        colPorcIEPS = int(qv::documents::ColumnaVenta::PorcIEPS),
        colIEPSPlano = int(qv::documents::ColumnaVenta::IEPSPlano),
        colPrecioSinIEPS = int(qv::documents::ColumnaVenta::PrecioSinIEPS),
        colSubtotalSinIEPS = int(qv::documents::ColumnaVenta::SubtotalSinIEPS),
        colDescuento = int(qv::documents::ColumnaVenta::Descuento),
        colImporte = int(qv::documents::ColumnaVenta::Importe),
        colNomUnidad = int(qv::documents::ColumnaVenta::UnidadMedida),
        colIDDetalle = int(qv::documents::ColumnaVenta::IDFacturaDetalle),
        colClaveUnidad = int(qv::documents::ColumnaVenta::ClaveUnidad),
        colCodigo = int(qv::documents::ColumnaVenta::Codigo),
        colIDCatProdServ = int(qv::documents::ColumnaVenta::IDCatProdServ),
        colIDCatClaveUnidad = int(qv::documents::ColumnaVenta::IDCatClaveUnidad),
        colEsTasaCero = int(qv::documents::ColumnaVenta::EsTasaCero),
        colIDObjImp = int(qv::documents::ColumnaVenta::IDObjImpuesto),
        colCveObjImp = int(qv::documents::ColumnaVenta::CveObjImpuesto),
        colPorcImpLocal = int(qv::documents::ColumnaVenta::PorcRetLocal),
        colImpLocalPlano = int(qv::documents::ColumnaVenta::ImporteRetLocal),
        // "-1" when the line's concept is to become the customer's own at
        // save (taken from another customer's list).
        colRedaccionNueva = int(qv::documents::ColumnaVenta::Propias),
        NumCols
    };
    // The window's own columns as the lines' model numbers them.
    static constexpr int PropiaRedaccionNueva = 0;

    // --- Creation, showing, folio, reset, lookup (TfrmAltaPrefactura.cpp) ---
    void FormCreate();
    void FormShow();
    void LeerFoliosEmpresa();
    void ProponerNumero();
    void LimpiarCaptura();
    void BloquearCaptura();
    void DesbloquearCaptura();
    void MarcasDeLineasFijas(bool fijas);
    void PrepararGrid();
    void edtNumPrefacturaKeyPress();
    void MostrarPrefactura(const qv::db::MemTable &fila);
    void MostrarCliente();

    // --- Header, customer, salesman (TfrmAltaPrefacturaCliente.cpp) ---
    void cbxTipoMonedaChange();
    void cbxTipoMonedaCteChange();
    void AseguraMonedaCliente();
    // The exchange rate as it is typed: above 100, or not above 0, its
    // sentence is shown and the focus stays in the field (false).  Letters
    // throw as every amount field does; a blank rate is left to the save.
    bool RevisarTipoCambio();
    void edtNumClienteKeyPress();
    void btnBuscarClientesClick();
    void btnAltaClientesClick();
    // The customer master on the window's customer; what it saves comes back
    // through the hand-back as a customer chosen.
    void btnModificarCteClick();
    void CargarMetodoPagoCliente(int idCliente);
    void cbxMetodoPagoChange();
    void cbxFormaPagoExit();
    void edtNumVendedorKeyPress();
    void btnBuscaVendedoresClick();
    void btnAltaVendedoresClick();
    void RecibeCliente(const ClienteDevuelto &cliente) override;
    void RecibeVendedor(const VendedorDevuelto &vendedor) override;
    void RecibeFiltroCatalogo(const FiltroCatalogoDevuelto &filtro) override;

    // --- Lines and totals (TfrmAltaPrefacturaLineas.cpp) ---
    void edtNumRedaccionExit();
    void btnBuscarRedaccionClick();
    void edtCodCtaExit();
    void btnCodCtaClick();
    void btnCveProdServClick();
    void cbxTieneIVASChange();
    void SeleccionarClaveProdServ(const QString &clave);
    void SeleccionarClaveUnidad(const QString &clave);
    void PreseleccionarClaveYUnidad();
    void SeleccionarObjImp(const QString &clave);
    QString ClaveObjImpLinea() const;
    void CalcularPartida();
    void btnAgregarRedaccionClick();
    void LimpiarPartida();
    void btnEliminarClick();
    void CalcularTotales();
    // The grid rows that hold a line to keep: a total neither blank nor 0.
    bool EsLinea(int fila) const;
    void RecibeProducto(const ProductoElegido &producto) override;
    void RecibeCuenta(const CuentaDevuelta &cuenta) override;
    void RecibeClavesProdServ(const QString &origen, const QString &claveElegida) override;

    // --- Save, clearing, closing, PDF (TfrmAltaPrefacturaGuardar.cpp) ---
    // The steps of a save's unit of work, for tests that make one fail.
    enum class PasoGuardado { Encabezado, Detalle };
    static std::function<bool(PasoGuardado paso, int fila)> FallaGuardado;
    void btnGuardarClick();
    bool ValidarPrefactura();
    bool ValidarDetalle();
    bool GuardarPrefactura();
    void btnLimpiarClick();
    void btnSalirClick();
    void btnImprimirClick();
    void btnVistaPreviaClick();
    // The PDF of the stored document (or the preview of the screen); false
    // after its message when it could not be written.
    bool GenerarPDF(bool vistaPrevia);
    std::unique_ptr<TPDFEngine> PDFEngine;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool mostrada_ = false;
    bool cerrando_ = false;
    void llenaListas();
};

extern TfrmAltaPrefactura *frmAltaPrefactura;
