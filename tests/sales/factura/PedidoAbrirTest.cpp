// An order of the point-of-sale database opened as an invoice through the
// business library, as the order chooser opens it: which window opens, with
// which mode fields and caption, the order's lines and its customer loaded,
// and the menu hidden until the window closes.
#include "data/Tfunc.h"
#include "sales/factura/GuardadoVentanaFactura.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "shell/VentanasRegistro.h"
#include "tests/sales/VentanaVentasFixture.h"
#include "ui_TfrmAltaFacElecV33.h"
#include "tests/sales/LineasVentaPrueba.h"

#include <QPointer>
#include <optional>

using qv::test::CV;
using qv::test::campoLinea;
using qv::test::ponCampoLinea;

using namespace qv;
using qv::access::AccessColumn;
using qv::access::AccessTable;
using qv::access::AccessType;

namespace {

// Stands in for the printed-barcode invoice window, which this program may
// not hold: it keeps the mode fields the opener writes.
class VentanaCBB : public QWidget {
public:
    using QWidget::QWidget;
    QString TipoProducto, TipoMoneda;
    bool EsCBB = false;
    int NumPedido = 0, NumClientePedido = 0;
};
QPointer<QWidget> ventanaCBB;

class PedidoAbrir : public test::VentanaVentasTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        if (IsSkipped()) return;
        preparaVentana<TfrmAltaFacElecV33>();
        if (HasFatalFailure()) return;
        const auto I = AccessType::Integer;
        // Order 7 of customer 2 with two lines stored out of their order.
        tablas[QStringLiteral("Pedidos")] = test::tablaAccess(
            "Pedidos", {{QStringLiteral("Pedido"), I}, {QStringLiteral("Cliente"), I}}, {{qlonglong(7), qlonglong(2)}});
        tablas[QStringLiteral("Clientes")] =
            test::tablaAccess("Clientes", {{QStringLiteral("Cliente"), I}, {QStringLiteral("ListaPrecio"), I}},
                  {{qlonglong(2), qlonglong(0)}});
        tablas[QStringLiteral("Productos")] =
            test::tablaAccess("Productos",
                  {{QStringLiteral("Codigo"), I},
                   {QStringLiteral("Nombre"), AccessType::Text},
                   {QStringLiteral("Unidad"), AccessType::Text}},
                  {{qlonglong(100), QStringLiteral("Tornillo"), QStringLiteral("Pieza")},
                   {qlonglong(200), QStringLiteral("Cable"), QStringLiteral("Metro")}});
        tablas[QStringLiteral("Partidas")] =
            test::tablaAccess("Partidas",
                  {{QStringLiteral("Pedido"), I},
                   {QStringLiteral("Partida"), I},
                   {QStringLiteral("Codigo"), I},
                   {QStringLiteral("Cantidad"), AccessType::Float},
                   {QStringLiteral("Unitario"), AccessType::Money}},
                  {{qlonglong(7), qlonglong(2), qlonglong(200), 2.5, qlonglong(100000)},
                   {qlonglong(7), qlonglong(1), qlonglong(100), 3.0, qlonglong(199900)}});
        TfrmAltaFacElecV33::TablaPuntoVenta = [this](const QString &t) { return tablas.value(t); };
        if (const auto *c = shell::VentanasRegistro::busca(QStringLiteral("TfrmAltaFacturacion"))) cbxReal = *c;
    }
    void TearDown() override {
        delete frmAltaFacElecV33;
        delete ventanaCBB;
        shell::VentanasRegistro::retira(QStringLiteral("TfrmAltaFacturacion"));
        if (cbxReal) shell::VentanasRegistro::registra(*cbxReal);
        TfrmAltaFacElecV33::TablaPuntoVenta = nullptr;
        TfrmAltaFacElecV33::CarpetaPrograma = [] { return QCoreApplication::applicationDirPath() + QLatin1Char('/'); };
        TfrmAltaFacElecV33::Ahora = [] { return QDateTime::currentDateTime(); };
        ShellTest::TearDown();
    }
    void registraCBB() {
        using shell::campoModo;
        shell::VentanasRegistro::registra(shell::ClaseVentana{
            QStringLiteral("TfrmAltaFacturacion"),
            [](QWidget *duenio) -> QWidget * { return ventanaCBB = new VentanaCBB(duenio); },
            {campoModo("TipoProducto", &VentanaCBB::TipoProducto), campoModo("TipoMoneda", &VentanaCBB::TipoMoneda),
             campoModo("EsCBB", &VentanaCBB::EsCBB), campoModo("NumPedido", &VentanaCBB::NumPedido),
             campoModo("NumClientePedido", &VentanaCBB::NumClientePedido)}});
    }
    QMap<QString, AccessTable> tablas;
    std::optional<shell::ClaseVentana> cbxReal;
};

TEST_F(PedidoAbrir, CfdiCompanyOpensTheInvoiceWithTheOrderLinesAndCustomer) {
    dbm->TieneFacturaCFD = true;
    func->AbreFacturaPedido(7, 2);
    EXPECT_TRUE(func->MensajeError.isEmpty()) << func->MensajeError.toStdString();
    QPointer<TfrmAltaFacElecV33> w = frmAltaFacElecV33;
    ASSERT_NE(w, nullptr) << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(frmMenuPublico->isVisible());
    // The invoice as its save would take it.
    const qv::documents::FacturaElectronica abierta = GuardadoVentanaFactura(*w).FacturaAGuardar();
    EXPECT_EQ(abierta.maestro.version, QStringLiteral("4.0"));
    EXPECT_EQ(abierta.tipoMoneda, QStringLiteral("Pesos"));
    EXPECT_EQ(abierta.maestro.clasificacionFac, QStringLiteral("Servicios"));
    EXPECT_TRUE(w->ui->gbxCaptura->isEnabled());  // a capture, not a consult
    EXPECT_FALSE(w->ui->edtNumCliente->isReadOnly());
    // The order is consumed by the showing; the customer stays the invoice's.
    EXPECT_EQ(abierta.compra.idPedido, 0);
    EXPECT_EQ(abierta.maestro.numCliente, 2);

    // The order's lines in their line order, the first one in the empty row.
    qv::ui::Grid *g = w->ui->grdDetalleFactura;
    ASSERT_EQ(g->rowCount(), 3);
    EXPECT_EQ(campoLinea(g, 1, CV::Redaccion), QStringLiteral("Tornillo"));
    EXPECT_EQ(campoLinea(g, 1, CV::Subtotal), QStringLiteral("59.97"));
    EXPECT_EQ(campoLinea(g, 2, CV::Redaccion), QStringLiteral("Cable"));
    EXPECT_EQ(campoLinea(g, 2, CV::Subtotal), QStringLiteral("25.00"));
    // Quantities and unit prices as figures with their own decimals, never
    // the pattern that would show them: 3 x 19.99 = 59.97, 2.5 x 10.00 = 25.00.
    EXPECT_EQ(campoLinea(g, 1, CV::Cantidad), QStringLiteral("3"));
    EXPECT_EQ(campoLinea(g, 1, CV::Precio), QStringLiteral("19.99"));
    EXPECT_EQ(campoLinea(g, 2, CV::Cantidad), QStringLiteral("2.5"));
    EXPECT_EQ(campoLinea(g, 2, CV::Precio), QStringLiteral("10"));
    // What the save would store reads them as those figures.
    const auto aGuardar = GuardadoVentanaFactura(*w).FacturaAGuardar();
    ASSERT_EQ(aGuardar.lineas.size(), 2u);
    EXPECT_EQ(aGuardar.lineas[0].detalle.cantidad, Currency::fromString(QStringLiteral("3")));
    EXPECT_EQ(aGuardar.lineas[0].detalle.subtotal, Currency::fromString(QStringLiteral("59.97")));
    EXPECT_EQ(aGuardar.lineas[1].detalle.cantidad, Currency::fromString(QStringLiteral("2.5")));
    EXPECT_EQ(aGuardar.lineas[1].detalle.subtotal, Currency::fromString(QStringLiteral("25.00")));

    // Customer 2 of the firm, looked up by its number.
    EXPECT_EQ(w->ui->edtNumCliente->text(), QStringLiteral("2"));
    EXPECT_EQ(abierta.maestro.idCliente, int(uno(QStringLiteral("SELECT idcliente FROM clientes WHERE idempresa = 1 AND "
                                                               "numcliente = 2 AND tipocliente = 'Cliente'"))));
    EXPECT_GT(abierta.maestro.idCliente, 0);
    EXPECT_FALSE(w->ui->edtRFCCliente->text().trimmed().isEmpty());
    EXPECT_FALSE(w->ui->edtNomCliente->text().trimmed().isEmpty());

    // Closing it brings the menu back and frees the window.
    w->close();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frmMenuPublico->isVisible());
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(frmAltaFacElecV33, nullptr);
}

TEST_F(PedidoAbrir, NoOrderAndNoCustomerOpensAnEmptyInvoice) {
    dbm->TieneFacturaCFD = true;
    func->AbreFacturaPedido(0, 0);
    TfrmAltaFacElecV33 *w = frmAltaFacElecV33;
    ASSERT_NE(w, nullptr);
    qv::ui::Grid *g = w->ui->grdDetalleFactura;
    ASSERT_EQ(g->rowCount(), 2);
    const qv::documents::ModeloLineasVenta *lineas = qv::documents::ModeloLineasVenta::de(g);
    for (int c = 1; c < lineas->columnCount(); ++c)
        EXPECT_TRUE(lineas->texto(1, qv::documents::ColumnaVenta(c)).trimmed().isEmpty()) << c;
    EXPECT_TRUE(w->ui->edtNumCliente->text().isEmpty());
    EXPECT_EQ(GuardadoVentanaFactura(*w).FacturaAGuardar().maestro.idCliente, 0);
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(PedidoAbrir, CompanyWithoutCfdiSeriesOpensThePrintedInvoiceWindow) {
    dbm->TieneFacturaCFD = false;
    // Without that window in the program the user is told so and nothing opens.
    shell::VentanasRegistro::retira(QStringLiteral("TfrmAltaFacturacion"));
    func->AbreFacturaPedido(7, 2);
    EXPECT_EQ(frmAltaFacElecV33, nullptr);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Esta opción no está disponible en esta versión del sistema."));
    EXPECT_TRUE(frmMenuPublico->isVisible());

    registraCBB();
    dlg->clear();
    func->AbreFacturaPedido(7, 2);
    EXPECT_EQ(frmAltaFacElecV33, nullptr);
    auto *v = dynamic_cast<VentanaCBB *>(ventanaCBB.data());
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->TipoProducto, QStringLiteral("Servicios"));
    EXPECT_EQ(v->TipoMoneda, QStringLiteral("Pesos"));
    EXPECT_TRUE(v->EsCBB);
    EXPECT_EQ(v->NumPedido, 7);
    EXPECT_EQ(v->NumClientePedido, 2);
    EXPECT_EQ(v->windowTitle(), QStringLiteral("ESCUELA KEMPER URGATE  -  FACTURACIÓN"));
    EXPECT_TRUE(v->isVisible());
    EXPECT_FALSE(frmMenuPublico->isVisible());
}

TEST_F(PedidoAbrir, UnreadableOrderDatabaseStillLoadsTheCustomer) {
    // The real reading layer on an Access file that holds no orders.
    TfrmAltaFacElecV33::TablaPuntoVenta = nullptr;
    dbm->DataSourceADO = QStringLiteral(QV_ACCESS_SAMPLES "/nwind.mdb");
    dbm->TieneFacturaCFD = true;
    func->AbreFacturaPedido(7, 2);
    TfrmAltaFacElecV33 *w = frmAltaFacElecV33;
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dlg->lastText().startsWith(
        QStringLiteral("No se pudo leer el pedido de la base de datos del punto de venta: ")))
        << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(w->ui->grdDetalleFactura->rowCount(), 2);
    EXPECT_EQ(w->ui->edtNumCliente->text(), QStringLiteral("2"));
    EXPECT_GT(GuardadoVentanaFactura(*w).FacturaAGuardar().maestro.idCliente, 0);
}

}  // namespace
