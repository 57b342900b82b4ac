// The point-of-sale orders of a day, from the same table source as the
// invoice's order import: which orders are listed, a day change, the
// unreadable database leaving the list alone, and a double click opening the
// invoice for the order and its customer.
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "pickers/TfrmSelPedidos.h"
#include "tests/pickers/SelectorVentasFixture.h"
#include "tests/sales/factura/FacturaAGuardar.h"
#include "ui_TfrmAltaFacElecV33.h"
#include "ui_TfrmSelPedidos.h"

#include <QPointer>

using namespace qv;
using qv::access::AccessType;

namespace {

class SelPedidos : public test::SelectorVentasTest {
protected:
    void SetUp() override {
        SelectorVentasTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        const auto I = AccessType::Integer;
        const auto dia = [](int d) { return QDateTime(QDate(2026, 6, d), QTime(d == 15 ? 9 : 18, 30)); };
        const auto pesos = [](const char *t) { return qlonglong(Currency::fromString(QString::fromLatin1(t)).raw()); };
        // On the 15th: 13 and 10 (stored out of order) for customer 2, 11
        // already invoiced, 12 of a customer with a negative price list and
        // 14 of a customer the point of sale does not know; 20 on the 16th.
        tablas[QStringLiteral("Pedidos")] =
            test::tablaAccess("Pedidos",
                              {{QStringLiteral("Pedido"), I},
                               {QStringLiteral("Cliente"), I},
                               {QStringLiteral("Fecha"), AccessType::DateTime},
                               {QStringLiteral("Importe"), AccessType::Money},
                               {QStringLiteral("FormaPago"), AccessType::Text}},
                              {{qlonglong(13), qlonglong(2), dia(15), pesos("99.9"), QStringLiteral("Efectivo")},
                               {qlonglong(10), qlonglong(2), dia(15), pesos("1234.5"), QStringLiteral("Efectivo")},
                               {qlonglong(11), qlonglong(2), dia(15), pesos("10"), QStringLiteral("Efectivo")},
                               {qlonglong(12), qlonglong(3), dia(15), pesos("10"), QStringLiteral("Efectivo")},
                               {qlonglong(14), qlonglong(9), dia(15), pesos("10"), QStringLiteral("Efectivo")},
                               {qlonglong(20), qlonglong(3), dia(16), pesos("5"), QStringLiteral("Efectivo")}});
        tablas[QStringLiteral("Clientes")] =
            test::tablaAccess("Clientes",
                              {{QStringLiteral("Cliente"), I},
                               {QStringLiteral("Nombre"), AccessType::Text},
                               {QStringLiteral("ListaPrecio"), I}},
                              {{qlonglong(2), QStringLiteral("FERRETERIA DOS"), qlonglong(0)},
                               {qlonglong(3), QStringLiteral("TLAPALERIA TRES"), qlonglong(-1)}});
        TfrmAltaFacElecV33::TablaPuntoVenta = [this](const QString &t) { return tablas.value(t); };
        // Order 11 is on an invoice of the company.
        sqlFirm(QStringLiteral("INSERT INTO facturas (idempresa, fechafactura) VALUES (1, '2026-06-15')"));
        sqlFirm(
            QStringLiteral("INSERT INTO \"facturas compras\" (idfactura, pedido) "
                           "SELECT MAX(idfactura), 11 FROM facturas"));
    }
    void TearDown() override {
        delete frmSelPedidos;
        TfrmAltaFacElecV33::TablaPuntoVenta = nullptr;
        SelectorVentasTest::TearDown();
    }
    TfrmSelPedidos *abre() {
        frmMenuPublico->ItemClick(QStringLiteral("mniSelPedidos"));
        TfrmSelPedidos *w = frmSelPedidos;
        if (w) lista(w, QDate(2026, 6, 15));
        return w;
    }
    static void lista(TfrmSelPedidos *w, const QDate &dia) {
        w->ui->dtpFecha->setDate(dia);
        w->ui->btnActualizar->click();
    }
    static QStringList pedidos(TfrmSelPedidos *w) {
        QStringList r;
        for (int f = 1; f < w->ui->grdPedidos->rowCount(); ++f) r << w->ui->grdPedidos->cell(1, f);
        return r;
    }
    QMap<QString, access::AccessTable> tablas;
};

TEST_F(SelPedidos, ListsTheDaysOrdersNotYetInvoiced) {
    TfrmSelPedidos *w = abre();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->windowTitle().endsWith(QStringLiteral("  -  SELECCIONA LOS PEDIDOS")));
    EXPECT_FALSE(frmMenuPublico->isVisible());
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(QLatin1Char('|')).toStdString();
    ui::Grid *g = w->ui->grdPedidos;
    EXPECT_EQ(pedidos(w), (QStringList{QStringLiteral("10"), QStringLiteral("13")}));
    EXPECT_EQ(g->rowTexts(1), (QStringList{QString(), QStringLiteral("10"), QStringLiteral("15/06/2026"),
                                           QStringLiteral("2 FERRETERIA DOS"), QStringLiteral("1,234.50"),
                                           QStringLiteral("2"), QStringLiteral("FERRETERIA DOS")}));
    EXPECT_TRUE(g->isColHidden(5) && g->isColHidden(6));

    // Another day: its order's customer has a negative price list.
    lista(w, QDate(2026, 6, 16));
    EXPECT_EQ(pedidos(w), QStringList{QString()});
    // A day without orders keeps one blank row, on which a double click does nothing.
    emit g->cellDoubleClicked(1, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmAltaFacElecV33, nullptr);
    EXPECT_EQ(frmSelPedidos, w);
    lista(w, QDate(2026, 6, 15));
    EXPECT_EQ(pedidos(w), (QStringList{QStringLiteral("10"), QStringLiteral("13")}));
}

// An order database that cannot be read, or has no order table, is told
// and the list stays as it was.
TEST_F(SelPedidos, UnreadableOrderDatabaseLeavesTheList) {
    TfrmSelPedidos *w = abre();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(pedidos(w), (QStringList{QStringLiteral("10"), QStringLiteral("13")}));
    TfrmAltaFacElecV33::TablaPuntoVenta = nullptr;
    for (const char *archivo : {QV_ACCESS_SAMPLES "/nwind.mdb", QV_ACCESS_SAMPLES "/no-existe.mdb", ""}) {
        SCOPED_TRACE(archivo);
        dlg->clear();
        dbm->DataSourceADO = QString::fromUtf8(archivo);
        lista(w, QDate(2026, 6, 16));
        ASSERT_EQ(dlg->texts().size(), 1);
        EXPECT_TRUE(dlg->lastText().startsWith(
            QStringLiteral("No se pudieron leer los pedidos de la base de datos del punto de venta: ")))
            << dlg->lastText().toStdString();
        EXPECT_EQ(pedidos(w), (QStringList{QStringLiteral("10"), QStringLiteral("13")}));
    }
    EXPECT_TRUE(dlg->lastText().contains(QStringLiteral("No está indicado el archivo")));
}

TEST_F(SelPedidos, DoubleClickOpensTheInvoiceForTheOrderAndItsCustomer) {
    dbm->TieneFacturaCFD = true;
    QPointer<TfrmSelPedidos> w = abre();
    ASSERT_NE(w, nullptr);
    emit w->ui->grdPedidos->cellDoubleClicked(2, 3);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    TfrmAltaFacElecV33 *f = frmAltaFacElecV33;
    ASSERT_NE(f, nullptr) << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(f->isVisible());
    // The invoice is the order's customer's, number 2.
    db::Query dos(firm(), QStringLiteral("SELECT idcliente FROM clientes WHERE numcliente = 2 AND idempresa = 1"));
    dos.open();
    ASSERT_FALSE(dos.eof());
    EXPECT_EQ(test::facturaAGuardar(f).idCliente, dos.field(QStringLiteral("idcliente")).asInteger());
    EXPECT_EQ(f->ui->edtNumCliente->text(), QStringLiteral("2"));
    // The list is gone and the menu stays hidden behind the invoice.
    EXPECT_TRUE(w.isNull());
    EXPECT_FALSE(frmMenuPublico->isVisible());
}

}  // namespace
