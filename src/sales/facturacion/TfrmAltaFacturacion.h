#pragma once

#include "accounting/cuentas/ReceptorCuenta.h"
#include "data/LecturasFactura.h"
#include "documents/GuardadoFactura.h"
#include "parties/ReceptorCliente.h"
#include "parties/ReceptorVendedor.h"
#include "pickers/ReceptorProducto.h"
#include "platform/money/Currency.h"
#include "platform/ui/Lista.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace Ui {
class TfrmAltaFacturacion;
}
namespace qv::db {
class Query;
}
namespace qv::report {
class Report;
}
class QTableWidgetItem;

// "FACTURACIÓN": printed invoices and receipts within the folio range the
// company registered for them (CBB), or of the earlier scheme: header,
// customer and salesman, lines of concepts (services) or products (goods)
// with IVA and the customer's withholdings, totals and words, and the save
// with its journal entry.  No CFDI is built or stamped here.
class TfrmAltaFacturacion : public QWidget,
                            public ReceptorCliente,
                            public ReceptorVendedor,
                            public ReceptorProducto,
                            public ReceptorCuenta {
public:
    explicit TfrmAltaFacturacion(QWidget *parent = nullptr);
    ~TfrmAltaFacturacion() override;

    std::unique_ptr<Ui::TfrmAltaFacturacion> ui;

    // The clock of the window (the date proposed and saved) and the program's
    // folder (templates under "reports", printouts under the folio row's
    // folder), with its closing slash.  Tests replace both.
    static std::function<QDateTime()> Ahora;
    static std::function<QString()> CarpetaPrograma;
    // Told the PDF of a printed document once written (nothing by default).
    static std::function<void(const QString &)> MuestraPdf;
    // Shows a printed document's preview window (maximised, with printing).
    static std::function<void(const qv::report::Report &, QWidget *)> MuestraVistaPrevia;

    // Mode fields, set by the opener.
    QString TipoDocumento;  // "Factura" (when empty) or "Recibo"
    bool EsCBB = false;
    QString TipoProducto = QStringLiteral("Servicios");
    QString TipoMoneda = QStringLiteral("Pesos");
    int NumPedido = 0;
    int NumCliente = 0;
    int NumClientePedido = 0;  // the customer an order opener names
    int PedidoImportado = 0;   // the order whose lines were taken: the save records it

    // Document.
    qint64 NumFactura = 0, NumMostrado = 0;
    int IDFactura = 0, IDTipoFactura = 0;
    QString TipoFactura = QStringLiteral("Cliente"), NombreComprobante;
    int Ejercicio = 0, Mes = 0;
    qv::Currency PorcIVAEjercicio, PorcIVA;
    bool EsCancelada = false;
    // Folio settings.
    QString TipoComprobanteFolio, Serie, NomArchivoRave, NomArchivoCBB, RutaDocumentos;
    int NumAprobacion = 0, EjercicioAprobacion = 0;
    qint64 FolioInicial = 0, FolioFinal = 0;
    QDate FechaInicio, FechaFinal;
    QString LugarExpedicionEmpresa;
    // Customer.
    int IDCliente = 0, IDCtaCliente = 0;
    QString RFCCliente, TipoPersonaCliente;
    QString TipoPersonaRFC;  // of the RFC typed: "Moral" with a leading blank
    qv::Currency CreditoDisponible, DiasCondPago, DiasCondEntrega, DiasProntoPago, DescProntoPago;
    QString MetodoPago, NumCtaPago;
    // Salesman.
    int IDVendedor = 0, NumVendedor = 0;
    QString NomVendedor;
    // Currency.
    int IDMonedaCliente = 0, IDMoneda = 0;
    bool ConvertirDlls = false;
    qv::Currency TipoCambio;
    // The line in capture.
    int IDProducto = 0, IDCuentaPartida = 0;
    bool EsExenta = false, EsTasaCero = false, RedaccionEncontrada = false;
    // The complementary document: the earlier invoice (at 15 %) whose IVA
    // rate difference it charges.
    qint64 NumFacturaOriginal = 0;
    int IDFacturaOriginal = 0;
    // The RFC register row the original states (a gas salesman's buyer's,
    // not the general customer's): the complementary document states it too.
    int IDRFCOriginal = 0;
    // The lines of the document in grid order, and its totals.
    std::vector<qv::documents::LineaFacturacion> Lineas;
    qv::documents::TotalesCotizacion Totales;
    // Fixed accounts.
    int IDCtaVentas = 0, IDCtaIVAPorCobrar = 0, IDCtaAnticiposImpuestos = 0, IDCtaAnticiposISR = 0,
        IDCtaAnticiposIVA = 0, IDCtaClientesDolares = 0, IDCtaFluctuacion = 0;
    bool EsArrendamiento = false;
    // Business switches: a liquefied-gas company (key VAZID or REZEVE) sells
    // goods whose prices include IVA; a fuel station (VARENA or RUZUVAZIVI)
    // sells fuel whose price carries the month's IEPS per litre, posted to
    // the "IEPS" subaccount of "IMPUESTOS POR PAGAR".
    bool EsRezeve = false, EsRuzuvazivi = false;
    // Companies QUOSTE and ZVK keep no concept catalogue: a services line
    // takes its wording from its sales subaccount, at the year's IVA.
    bool SinCatalogoRedacciones = false;
    int IDCtaImpuestosPorPagar = 0, IDCtaIEPS = 0;
    // The month's IEPS per litre of each fuel by its rate's name ("IEPS
    // Magna"...), read for the document's date; below 0 when not captured.
    std::map<QString, qv::Currency> TasasIEPS;
    qv::ui::Lista cbxCveMetodoPago, cbxNomMetodoPago;
    // A save was refused: leaving asks first.
    bool GuardadoRechazado = false;

    void FormShow();
    void LeerFoliosEmpresa();
    void LimpiarCaptura();
    void BloquearCaptura();
    void DesbloquearCaptura();
    // Header, customer, salesman.
    void cbxTipoComprobanteChange();
    void edtNumFacturaKeyPress();
    void dtpFechaChange();
    void cbxTipoMonedaChange();
    void CargarCliente();
    // PEMEX: the detail block its goods lines carry, typed in the PEMEX
    // detail dialog; the refinery's documents in a fixed-width font.
    QString DetallePemex;
    void ReglaPemex();
    void btnDetallePemexClick();
    void AgregarPartida();
    void edtNumClienteKeyPress();
    void CargarMetodoPagoCliente(int idCliente);
    void HabilitarDatosCliente(bool editable);
    void edtNumVendedorKeyPress();
    // Gas companies whose user is a salesman.
    bool EsVendedorGas() const;
    bool ValidarRFC();
    void edtRFCClienteKeyPress();
    void btnBuscarClientesClick();
    void RecibeCliente(const ClienteDevuelto &cliente) override;
    void RecibeVendedor(const VendedorDevuelto &vendedor) override;
    // The currency's symbol (the total in words) as given, read when null.
    void CalcularTotales(const QString *simbolo = nullptr);
    // Lines.
    void edtNumRedaccionExit();
    void edtCodCtaExit();
    void edtClaveProductoExit();
    void cbxTieneIVASChange();
    void cbxTieneIVABChange();
    qv::documents::LineaFacturacion CalcularPartida();
    void btnBuscarRedaccionClick();
    void btnBuscarCuentaClick();
    void RecibeProducto(const ProductoElegido &producto) override;
    void RecibeCuenta(const CuentaDevuelta &cuenta) override;
    void btnAgregarRedaccionClick();
    void btnAgregarPartidaClick();
    void btnQuitarLineasClick();
    // The complementary panel.
    bool EsComplementaria() const;
    // The RFC register row found for the RFCCliente (`idRFCLeido`, read with
    // the save's checks) stands for the original's when it has none.
    int RFCComplementaria(int idRFCLeido) const;
    void edtNumFacturaOExit();
    void CargarFacturaOriginal();
    void cbxTieneIVACChange();
    qv::documents::LineaFacturacion CalcularComplementaria();
    void btnAgregarCClick();
    void LimpiarComplementaria();
    QString ValidarComplementaria(QWidget *&foco, int idRFCLeido);
    void MostrarLineas();
    void RecalcularRenglonServicio(int fila);
    void grdDetalleFacturaCeldaEditada(QTableWidgetItem *item);
    // A saved document, its cancellation and deletion.
    bool BuscarFactura(qint64 numero);
    void MostrarFactura(qv::db::Query &q);
    void btnCancelarFacturaClick();
    void btnEliminarFacClick();
    void btnImprimirClick();
    void ImprimirFactura();
    void ImportarPedido(int numPedido);
    // Save, clear, close.
    void btnGuardarClick();
    QString ValidarFactura(QWidget *&foco, const qv::data::LecturasFactura &leidas);
    void btnLimpiarClick();
    void btnSalirClick();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Conectar();
    void ConectarLineas();
    void ConectarComplementaria();
    void PreparaRejilla();
    bool EsServicios() const;
    qv::documents::PartesFacturacion Partes() const;
    void MuestraPartida(const qv::documents::LineaFacturacion &l);
    void LeerTasasIEPS();
    void PonSugerenciasTasas();
    void MuestraLineasDespues();
    void ConectarGas();
    void PreparaVendedorGas();
    void LimpiaClienteVendedorGas();
    void CargarClienteDatos();
    void CargarClienteVendedorGas();
    qv::Currency FactorIEPS(const QString &nomFijoCuenta);
    void LimpiarCapturaServicio();
    void LimpiarCapturaBienes();
    bool cerrando_ = false;
    bool mostrada_ = false;
};

extern TfrmAltaFacturacion *frmAltaFacturacion;
