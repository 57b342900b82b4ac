// An order of the point-of-sale database turned into invoice lines: the
// order's tables are handed to the window as the Access layer reads them.
#include "CartaPorteFixture.h"
#include "data/Tfunc.h"
#include "ui_TfrmAltaFacElecV33.h"
#include "tests/sales/LineasVentaPrueba.h"

using qv::test::CV;
using qv::test::campoLinea;
using qv::test::ponCampoLinea;

using namespace qv;
using qv::access::AccessColumn;
using qv::access::AccessTable;
using qv::access::AccessType;

namespace {

class PedidoPuntoVenta : public test::CartaPorteTest {
protected:
    void SetUp() override {
        CartaPorteTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        const auto I = AccessType::Integer;
        tablas[QStringLiteral("Pedidos")] =
            test::tablaAccess("Pedidos", {{QStringLiteral("Pedido"), I}, {QStringLiteral("Cliente"), I}},
                  {{qlonglong(7), qlonglong(1)}, {qlonglong(8), qlonglong(2)}});
        tablas[QStringLiteral("Clientes")] =
            test::tablaAccess("Clientes", {{QStringLiteral("Cliente"), I}, {QStringLiteral("ListaPrecio"), I}},
                  {{qlonglong(1), qlonglong(0)}, {qlonglong(2), qlonglong(-1)}});
        tablas[QStringLiteral("Productos")] =
            test::tablaAccess("Productos",
                  {{QStringLiteral("Codigo"), I}, {QStringLiteral("Nombre"), AccessType::Text},
                   {QStringLiteral("Unidad"), AccessType::Text}},
                  {{qlonglong(100), QStringLiteral("Tornillo"), QStringLiteral("Pieza")},
                   {qlonglong(200), QStringLiteral("Cable"), QStringLiteral("Metro")}});
        // Three lines of order 7 stored out of their line order; one of order 8.
        tablas[QStringLiteral("Partidas")] =
            test::tablaAccess("Partidas",
                  {{QStringLiteral("Pedido"), I}, {QStringLiteral("Partida"), I}, {QStringLiteral("Codigo"), I},
                   {QStringLiteral("Cantidad"), AccessType::Float}, {QStringLiteral("Unitario"), AccessType::Money}},
                  {{qlonglong(7), qlonglong(2), qlonglong(200), 2.5, qlonglong(100000)},
                   {qlonglong(7), qlonglong(1), qlonglong(100), 3.0, qlonglong(199900)},
                   {qlonglong(8), qlonglong(1), qlonglong(100), 1.0, qlonglong(10000)},
                   {qlonglong(7), qlonglong(3), qlonglong(100), 1.0, qlonglong(50000)}});
        TfrmAltaFacElecV33::TablaPuntoVenta = [this](const QString &t) { return tablas.value(t); };
    }
    void TearDown() override {
        TfrmAltaFacElecV33::TablaPuntoVenta = nullptr;
        CartaPorteTest::TearDown();
    }
    QMap<QString, AccessTable> tablas;
};

TEST_F(PedidoPuntoVenta, OrderLinesBecomeInvoiceLinesInTheirOrder) {
    // The order picker opens the 4.0 invoice window on its order number; the
    // window writes the order's lines when it is shown.
    const auto abrePedido = [](int numPedido) -> TfrmAltaFacElecV33 * {
        delete frmAltaFacElecV33;
        frmAltaFacElecV33 = nullptr;
        func->AbreFacturaPedido(numPedido, 0);
        return frmAltaFacElecV33;
    };
    TfrmAltaFacElecV33 *w = abrePedido(7);
    ASSERT_NE(w, nullptr) << func->MensajeError.toStdString();
    QCoreApplication::processEvents();
    qv::ui::Grid *g = w->ui->grdDetalleFactura;
    // The first line takes the empty row; the lines follow their numbers.
    ASSERT_EQ(g->rowCount(), 4);
    EXPECT_EQ(campoLinea(g, 1, CV::Redaccion), QStringLiteral("Tornillo"));
    EXPECT_EQ(campoLinea(g, 1, CV::Codigo), QStringLiteral("100"));
    EXPECT_EQ(campoLinea(g, 2, CV::Redaccion), QStringLiteral("Cable"));
    EXPECT_EQ(campoLinea(g, 3, CV::Redaccion), QStringLiteral("Tornillo"));
    // 3 at 19.99: 59.97, and at 16 % an IVA of 9.5952 shown as 9.60.
    EXPECT_EQ(campoLinea(g, 1, CV::Subtotal), QStringLiteral("59.97"));
    EXPECT_EQ(campoLinea(g, 1, CV::Importe), QStringLiteral("59.97"));
    ASSERT_EQ(campoLinea(g, 1, CV::PorcIVA), QStringLiteral("16.00"));
    {
        EXPECT_EQ(campoLinea(g, 1, CV::IVA), QStringLiteral("9.60"));
        EXPECT_EQ(campoLinea(g, 1, CV::Total), QStringLiteral("69.57"));
    }
    EXPECT_EQ(campoLinea(g, 1, CV::IDProducto), QStringLiteral("1"));
    EXPECT_EQ(campoLinea(g, 1, CV::UnidadMedida), QStringLiteral("Pieza"));
    EXPECT_EQ(campoLinea(g, 1, CV::CveObjImpuesto), QStringLiteral("02"));
    EXPECT_EQ(campoLinea(g, 2, CV::Subtotal), QStringLiteral("25.00"));
    // The order is written once: the window shown again adds nothing.
    w->hide();
    w->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(g->rowCount(), 4);

    // An order whose customer has a negative price list adds nothing.
    w = abrePedido(8);
    ASSERT_NE(w, nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->ui->grdDetalleFactura->rowCount(), 2);
    // A file that cannot be read says so and adds nothing.
    TfrmAltaFacElecV33::TablaPuntoVenta = [](const QString &) -> AccessTable {
        throw qv::access::AccessError(QStringLiteral("No existe el archivo"));
    };
    dlg->clear();
    w = abrePedido(7);
    ASSERT_NE(w, nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->ui->grdDetalleFactura->rowCount(), 2);
    EXPECT_TRUE(dlg->lastText().contains(QStringLiteral("No existe el archivo")));
}

}  // namespace
