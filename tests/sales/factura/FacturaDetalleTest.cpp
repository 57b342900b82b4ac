// The invoice's line grid on its own: which cells a user may correct, the
// totals after a correction, the hints of the tax cells, and the purchase
// question of travel agencies when the lines tab is shown.
#include "documents/FormatosFactura.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "tests/sales/VentanaVentasFixture.h"
#include "tests/sales/factura/CapturaVentanaFactura.h"
#include "ui_TfrmAltaFacElecV33.h"
#include "tests/sales/LineasVentaPrueba.h"

#include <QHelpEvent>
#include <QLineEdit>
#include <QToolTip>
#include <QStyleOptionViewItem>

using qv::test::CV;
using qv::test::campoLinea;
using qv::test::ponCampoLinea;

using namespace qv;

namespace {

class FacturaDetalle : public test::VentanaVentasTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        if (IsSkipped()) return;
        preparaVentana<TfrmAltaFacElecV33>();
        if (HasFatalFailure()) return;
        frmMenuPublico->ItemClick(QStringLiteral("mniFacElecCFDIVer40"));
        w = frmAltaFacElecV33;
        ASSERT_NE(w, nullptr) << dlg->texts().join(QLatin1Char('|')).toStdString();
        g = w->ui->grdDetalleFactura;
        // One line: 100.00 at 16 % IVA with a 10.6667 % IVA retention, reception 4471.
        ASSERT_EQ(g->rowCount(), 2);
        if (!g->hasCheckBox(0, 1)) g->addCheckBox(0, 1);
        const QStringList valores{"84111506", "Asesoría", "1.00", "100.00", "100.00", "0.00",
                                  "16.00",    "10.67",    "0.00", "0.00",   "105.33"};
        for (int c = 0; c < valores.size(); ++c) g->setCell(c + 1, 1, valores[c]);
        ponCampoLinea(g, 1, CV::PorcIVA, QStringLiteral("16.00"));
        ponCampoLinea(g, 1, CV::PorcRetIVA, QStringLiteral("10.666700"));
        ponCampoLinea(g, 1, CV::PorcRetISR, QStringLiteral("0.000000"));
        ponCampoLinea(g, 1, CV::Importe, QStringLiteral("100"));
        ponCampoLinea(g, 1, CV::NumRecepcion, QStringLiteral("4471"));
        test::totalesSiguenLineas(w);
    }
    void TearDown() override {
        delete frmAltaFacElecV33;
        TfrmAltaFacElecV33::CarpetaPrograma = [] { return QCoreApplication::applicationDirPath() + QLatin1Char('/'); };
        TfrmAltaFacElecV33::Ahora = [] { return QDateTime::currentDateTime(); };
        ShellTest::TearDown();
    }
    // The editor the grid would open on a double click (null: none).
    QWidget *editor(int fila, int columna) {
        QStyleOptionViewItem o;
        return g->itemDelegate()->createEditor(g->viewport(), o, g->model()->index(fila, columna));
    }
    // The hint the grid shows with the mouse resting on the cell ("" none).
    QString pista(int fila, int columna) {
        const QModelIndex i = g->model()->index(fila, columna);
        g->scrollTo(i);
        const QPoint p = g->visualRect(i).center();
        QToolTip::hideText();  // the last hint gone first
        if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000)) return QStringLiteral("(pista anterior)");
        QHelpEvent e(QEvent::ToolTip, p, g->viewport()->mapToGlobal(p));
        QCoreApplication::sendEvent(g->viewport(), &e);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }
    TfrmAltaFacElecV33 *w = nullptr;
    qv::ui::Grid *g = nullptr;
};

TEST_F(FacturaDetalle, OnlyTheValuesOfANewInvoiceCanBeCorrected) {
    struct Caso {
        int fila, columna;
        bool editable;
    } casos[] = {
        {1, 5, true},   // a value of a line being captured
        {1, 2, true},   // its text
        {0, 5, false},  // the titles
        {1, 0, false},  // the selection box
    };
    for (const Caso &c : casos) {
        QWidget *e = editor(c.fila, c.columna);
        EXPECT_EQ(e != nullptr, c.editable) << c.fila << "," << c.columna;
        delete e;
    }
    EXPECT_TRUE(g->editTriggers() & QAbstractItemView::DoubleClicked);

    // In the consult window no value opens, before an invoice is looked up
    // and with the demo's saved invoice A1 on screen.
    delete frmAltaFacElecV33;
    frmMenuPublico->ItemClick(QStringLiteral("mniConsultaCFDV40"));
    w = frmAltaFacElecV33;
    ASSERT_NE(w, nullptr) << dlg->texts().join(QLatin1Char('|')).toStdString();
    g = w->ui->grdDetalleFactura;
    for (const bool mostrada : {false, true}) {
        SCOPED_TRACE(mostrada);
        if (mostrada) {
            test::tecleaYEnter(w->ui->edtSerie, "A");
            test::tecleaYEnter(w->ui->edtNumFactura, "1");
            ASSERT_FALSE(campoLinea(g, 1, CV::Subtotal).isEmpty());
        }
        QWidget *e = editor(1, 5);
        EXPECT_EQ(e, nullptr);
        delete e;
    }
}

TEST_F(FacturaDetalle, ACorrectedCellUpdatesTheTotals) {
    EXPECT_EQ(w->ui->edtIVA->text(), QStringLiteral("16.00"));
    EXPECT_EQ(w->ui->edtTotal->text(), QStringLiteral("105.33"));
    QWidget *e = editor(1, 7);
    ASSERT_NE(e, nullptr);
    auto *edit = qobject_cast<QLineEdit *>(e);
    ASSERT_NE(edit, nullptr);
    edit->setText(QStringLiteral("32.00"));
    g->itemDelegate()->setModelData(e, g->model(), g->model()->index(1, 7));
    delete e;
    EXPECT_EQ(g->cell(7, 1), QStringLiteral("32.00"));
    EXPECT_EQ(w->ui->edtIVA->text(), QStringLiteral("32.00"));
    EXPECT_EQ(w->ui->edtTotal->text(), QStringLiteral("121.33"));
}

TEST_F(FacturaDetalle, CorregirOperacionesRewritesTheRowTotals) {
    // A row total that does not match its amounts (100 + 16 - 10.67).
    g->setCell(11, 1, QStringLiteral("120.00"));
    w->ui->btnCorregir->click();
    EXPECT_EQ(g->cell(11, 1), QStringLiteral("105.33"));
    EXPECT_EQ(w->ui->edtTotal->text(), QStringLiteral("105.33"));
}

TEST_F(FacturaDetalle, TaxCellsHintTheirRateOrTheReceptionNumber) {
    struct Caso {
        int fila, columna;
        const char *hint;
    } casos[] = {
        {1, 7, "16.00%"},      // IVA
        {1, 8, "10.666700%"},  // Ret. IVA
        {1, 9, ""},            // no ISR retention: no hint
        {1, 5, ""},            // the subtotal has none
        {0, 7, ""},            // the titles have none
    };
    for (const Caso &c : casos)
        EXPECT_EQ(pista(c.fila, c.columna), QString::fromUtf8(c.hint))
            << c.fila << "," << c.columna;
    // With the PEPSICO addenda in use every line shows its reception.
    w->ui->chkAddendaPEPSICO->setVisible(true);
    w->ui->chkAddendaPEPSICO->setChecked(true);
    EXPECT_EQ(pista(1, 5), QStringLiteral("No. Recepción: 4471"));
    w->ui->chkAddendaPEPSICO->setChecked(false);
    EXPECT_EQ(pista(1, 5), QString());
}

TEST_F(FacturaDetalle, TravelAgencyIsOfferedThePurchaseOnTheLinesTab) {
    const auto muestraDetalle = [this] {
        w->ui->pgcFactura->setCurrentWidget(w->ui->tbsInfoFac);
        w->ui->pgcFactura->setCurrentWidget(w->ui->tbsDetFac);
    };
    // Not a travel agency: nothing asked.
    dlg->clear();
    muestraDetalle();
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(QLatin1Char('|')).toStdString();

    // The firm a travel agency: the window opened anew takes it.
    delete frmAltaFacElecV33;
    dbm->ClaveEmpresa = QStringLiteral("VIAJES");
    frmMenuPublico->ItemClick(QStringLiteral("mniFacElecCFDIVer40"));
    w = frmAltaFacElecV33;
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->ui->edtCompra->isVisibleTo(w));
    dlg->clear();
    dlg->answer(ui::Answer::No);
    muestraDetalle();
    ASSERT_EQ(dlg->texts(), QStringList{QStringLiteral("¿Desea seleccionar el folio de la compra?")});
    EXPECT_EQ(dlg->shown().last().caption, QStringLiteral("Confirmación"));

    // A purchase already chosen: not asked again.
    CompraDevuelta compra;
    compra.origen = QStringLiteral("FacturaElec3");
    compra.idCompra = 5;
    compra.numCompra = 5;
    w->RecibeCompra(compra);
    dlg->clear();
    muestraDetalle();
    EXPECT_TRUE(dlg->texts().isEmpty());
}

}  // namespace
