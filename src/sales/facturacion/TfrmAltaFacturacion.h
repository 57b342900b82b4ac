#pragma once

#include "accounting/cuentas/ReceptorCuenta.h"
#include "documents/GuardadoFacturacion.h"
#include "parties/ReceptorCliente.h"
#include "pickers/ReceptorProducto.h"
#include "platform/money/Currency.h"
#include "platform/ui/Lista.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace Ui {
class TfrmAltaFacturacion;
}
namespace qv::db {
class Query;
}

// "FACTURACIÓN": printed invoices and receipts within the folio range the
// company registered for them (CBB), or of the earlier scheme: header,
// customer and salesman, lines of concepts (services) or products (goods)
// with IVA and the customer's withholdings, totals and words, and the save
// with its journal entry.  No CFDI is built or stamped here.
class TfrmAltaFacturacion : public QWidget, public ReceptorCliente, public ReceptorProducto, public ReceptorCuenta {
public:
    explicit TfrmAltaFacturacion(QWidget *parent = nullptr);
    ~TfrmAltaFacturacion() override;

    std::unique_ptr<Ui::TfrmAltaFacturacion> ui;

    // The clock of the window (the date proposed and saved) and the program's
    // folder (templates under "reports", printouts under the folio row's
    // folder), with its closing slash.  Tests replace both.
    static std::function<QDateTime()> Ahora;
    static std::function<QString()> CarpetaPrograma;
    // Shows the PDF of a printed document (the system's viewer).
    static std::function<void(const QString &)> MuestraPdf;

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
    // The lines of the document in grid order, and its totals.
    std::vector<qv::sales::LineaFacturacion> Lineas;
    qv::sales::TotalesCotizacion Totales;
    // Fixed accounts.
    int IDCtaVentas = 0, IDCtaIVAPorCobrar = 0, IDCtaAnticiposImpuestos = 0, IDCtaAnticiposISR = 0,
        IDCtaAnticiposIVA = 0, IDCtaClientesDolares = 0, IDCtaFluctuacion = 0;
    bool EsArrendamiento = false;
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
    void edtNumClienteKeyPress();
    void CargarMetodoPagoCliente(int idCliente);
    void HabilitarDatosCliente(bool editable);
    void edtNumVendedorKeyPress();
    void btnBuscarClientesClick();
    void RecibeCliente(const ClienteDevuelto &cliente) override;
    void CalcularTotales();
    // Lines.
    void edtNumRedaccionExit();
    void edtCodCtaExit();
    void edtClaveProductoExit();
    void cbxTieneIVASChange();
    void cbxTieneIVABChange();
    qv::sales::LineaFacturacion CalcularPartida();
    void btnBuscarRedaccionClick();
    void btnBuscarCuentaClick();
    void RecibeProducto(const ProductoElegido &producto) override;
    void RecibeCuenta(const CuentaDevuelta &cuenta) override;
    void btnAgregarRedaccionClick();
    void btnAgregarPartidaClick();
    void btnQuitarLineasClick();
    void MostrarLineas();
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
    QString ValidarFactura(QWidget *&foco);
    void btnLimpiarClick();
    void btnSalirClick();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Conectar();
    void ConectarLineas();
    void PreparaRejilla();
    bool EsServicios() const;
    qv::sales::PartesFacturacion Partes() const;
    void MuestraPartida(const qv::sales::LineaFacturacion &l);
    void LimpiarCapturaServicio();
    void LimpiarCapturaBienes();
    bool cerrando_ = false;
    bool mostrada_ = false;
};

extern TfrmAltaFacturacion *frmAltaFacturacion;
