#pragma once

#include "accounting/cuentas/ReceptorCuenta.h"
#include "documents/CalculoCotizacion.h"
#include "parties/ReceptorCliente.h"
#include "pickers/ReceptorCompra.h"
#include "pickers/ReceptorProducto.h"
#include "sales/cotizacion/ModeloLineasCotizacion.h"
#include "platform/money/Currency.h"
#include "platform/ui/Lista.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace Ui {
class TfrmAltaCotizacion;
}
namespace qv::db {
class Query;
}

// "ALTA DE COTIZACIONES": a customer quotation of services with its header,
// customer, lines with IVA, IEPS and withholdings, totals and words; stored,
// shown again, printed, exported and deleted.  Nothing is posted.
class TfrmAltaCotizacion : public QWidget,
                           public ReceptorCliente,
                           public ReceptorProducto,
                           public ReceptorCuenta,
                           public ReceptorCompra,
                           public ReceptorAltaProducto {
public:
    explicit TfrmAltaCotizacion(QWidget *parent = nullptr);
    ~TfrmAltaCotizacion() override;

    std::unique_ptr<Ui::TfrmAltaCotizacion> ui;

    // The program's folder (templates under "Rave/"), with its closing
    // slash; the clock of the save.  Tests replace both.
    static std::function<QString()> CarpetaPrograma;
    static std::function<QDateTime()> Ahora;
    // Shows the PDF of a printed quotation (the system's viewer).
    static std::function<void(const QString &)> MuestraPdf;

    // State of the quotation.
    int IDCotizacion = 0;
    int NumCotizacion = 0;
    int NumMostrado = 0;  // the number the window proposed
    QString Serie;
    int FolioInicial = 0, FolioFinal = 0;
    QString NomArchivoRave, VersionFolio, RutaDocumentos;
    QString TipoMoneda = QStringLiteral("Pesos");
    int IDMoneda = 0;
    QString TipoProducto = QStringLiteral("Servicios"), TipoFactura = QStringLiteral("Cliente");
    int NumCliente = 0, IDCliente = 0, IDCtaCliente = 0;
    QString RFCCliente, TipoPersonaRFC, TipoPersonaCliente;
    QString PaisCliente;  // the country as the customer's record spells it
    qv::Currency CreditoDisponible, DiasCondEntrega, DiasProntoPago, DescProntoPago;
    bool EsCancelada = false;
    int IDVendedor = 0;
    int IDCompra = 0;
    bool DetalleCargado = false;
    qv::Currency PorcIVAEjercicio;
    int IDCtaVentas = 0, IDCtaIVAPorCobrar = 0, IDCtaAnticiposImpuestos = 0, IDCtaAnticiposISR = 0,
        IDCtaAnticiposIVA = 0;
    // Company-key variants.
    bool EsRuzuvazivi = false, SinCatalogoRedacciones = false, RedaccionesSinCliente = false,
         EsCatalogoProductos = false, EsFletera = false, EsAgenciaViajes = false, EsArrendamiento = false;

    // The line in capture.
    int IDProducto = 0, IDCuentaPartida = 0;
    bool RedaccionEncontrada = false, EsExenta = false;
    qv::documents::LineaCotizacion Partida;
    // The lines of the quotation, in grid order: the model the line grid views.
    qv::sales::ModeloLineasCotizacion *Lineas = nullptr;
    qv::documents::TotalesCotizacion Totales;
    qv::ui::Lista cbxCveMetodoPago, cbxNomMetodoPago;
    // Beside the product combo of a product company, at its indexes.
    qv::ui::Lista cbxIDProducto, cbxCveProducto, cbxUniMedProducto, cbxPrecioProducto, cbxIEPSProducto,
        cbxPrecioIEPSProducto, cbxCuentaProducto, cbxProdServProducto, cbxClaveUnidadProducto;
    // A save was refused: leaving asks first.
    bool GuardadoRechazado = false;

    void FormShow();
    void LimpiarCaptura();
    void dtpFechaChange();
    void LeerFoliosEmpresa();
    bool FolioEnRango() const;
    void BloquearCaptura(bool bloquear);
    void MostrarCotizacion(qv::db::Query &q);
    void edtNumCotizacionKeyPress();
    void btnLimpiarClick();
    // Header and customer.
    void edtNumClienteKeyPress();
    void CargarMetodoPagoCliente(int idCliente);
    void HabilitarDatosCliente(bool editable);
    bool ValidarRFC();
    void cbxTipoMonedaChange();
    void btnBuscarClientesClick();
    void btnAltaClientesClick();
    void btnModificarCteClick();
    void RecibeCliente(const ClienteDevuelto &cliente) override;
    // Lines.
    void edtNumRedaccionExit();
    void edtCodCtaExit();
    void cbxTieneIVASChange();
    void CalcularPartida();
    void btnAgregarRedaccionClick();
    void LimpiarPartida();
    void CalcularTotales();
    void MostrarLineas();
    void btnEliminarClick();
    void stxDesctoClick();
    void RecibeProducto(const ProductoElegido &producto) override;
    void LlenarProductos();
    void cbxRedaccionChange();
    void btnAltaProductoClick();
    void RecibeProductoRegistrado(const ProductoRegistrado &producto) override;
    void RecibeCuenta(const CuentaDevuelta &cuenta) override;
    void RecibeCompra(const CompraDevuelta &compra) override;
    // Save, delete, print, Excel, close.
    void btnGuardarClick();
    QString ValidarCotizacion(QWidget *&foco);
    void btnEliminarFacClick();
    void btnImprimirClick();
    void btnExcelClick();
    void btnSalirClick();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Conectar();
    void ConectarLineas();
    qv::documents::ModoIEPS ModoIEPSPartida() const;
    bool cerrando_ = false;
    bool mostrada_ = false;
};

extern TfrmAltaCotizacion *frmAltaCotizacion;
