// The fuel-station express sales register in the program as it really
// starts: the login typed, the menu's "Express" item of a company keyed
// VARENA opening the fuel-station register, an invoice of the three fuels
// typed from the keyboard and saved with its balanced entry, and what the
// window refuses without writing.
#include "data/TdbmAdministrativo.h"
#include "database/DemoData.h"
#include "platform/db/Query.h"
#include "platform/ui/Grid.h"
#include "sales/express/TfrmAltaFacCteExpress.h"
#include "tests/sales/express/ArranqueExpress.h"
#include "tests/sales/express/BusquedaClientesPrueba.h"
#include "tests/sales/express/CombustiblesPrueba.h"
#include "tests/support/DesdeArranque.h"
#include "tests/support/Teclado.h"
#include "ui_TfrmAltaFacCteExpress.h"
#include "ui_TfrmBusquedaClientes.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

using qv::database::DemoData;
using ColC = TfrmAltaFacCteExpress;

// Drives the window with keys and clicks, then reads the outcome from its grids and from the
// firm's tables. A test calls abre first, which sets w, then cabecera for the header and linea for
// a fuel. These helpers use ASSERT, which leaves the helper but not the test, so a test asks
// HasFatalFailure before relying on what they did.
class FacCteExpressArranque : public qv::test::DesdeArranqueTest {
protected:
    void SetUp() override {
        DesdeArranqueTest::SetUp();
        if (IsSkipped()) return;
        // Names the global and not w: it is read when the lambda runs, so the window open at that
        // moment is the one deleted.
        cierra = [] { delete frmAltaFacCteExpress; };
        // The company key, the fuels and the incomes on offer are written before the login, so the
        // session starts with them in place.
        firm().execute(QStringLiteral("UPDATE empresas SET claveempresa = 'VARENA'"));
        cuentas = qv::test::combustiblesDeJulio(firm(), 1);
        qv::test::ofreceSoloVentas(firm());
        entra(DemoData::Contador);
        ASSERT_NE(frmMenuPublico, nullptr) << dlg->texts().join(u'\n').toStdString();
    }

    // The register from the menu, on July 2026.
    void abre() {
        QAction *item = frmMenuPublico->Item(QStringLiteral("mniFacturasExpress"));
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
        ASSERT_NE(frmAltaFacCteExpress, nullptr) << dlg->texts().join(u'\n').toStdString();
        w = frmAltaFacCteExpress;
        // QApplication::focusWidget answers for the active window, so the focus checks here and in
        // cabecera depend on this call.
        QApplication::setActiveWindow(w);
        auto *u = w->ui.get();
        EXPECT_EQ(QApplication::focusWidget(), u->edtEjercicio);
        qv::test::tecleaPeriodo(u->edtEjercicio, u->edtMes, QStringLiteral("2026"), QStringLiteral("7"));
        ASSERT_EQ(u->edtNomMes->text().toUpper(), QStringLiteral("JULIO"));
        // The month's IEPS per litre, and its prices less it.
        EXPECT_EQ(u->edtIEPSM->text(), QStringLiteral("6.4555"));
        // Diesel at 25.80 less 7.0946 of IEPS leaves 18.7054; in the same way Magna at 24.00 less
        // 6.4555 leaves 17.5445.
        EXPECT_EQ(u->edtPrecioD->text(), QStringLiteral("18.7054"));
    }
    qv::ui::Grid *g() { return w->ui->grdDetalle; }
    // The header typed with Enter from field to field: number, day, customer.
    void cabecera(const QString &numero, const QString &dia, const QString &cliente) {
        auto *u = w->ui.get();
        qv::test::escribeComoUsuario(u->edtNumFactura, numero);
        QTest::keyClick(u->edtNumFactura, Qt::Key_Return);
        qv::test::escribeComoUsuario(u->edtDia, dia);
        QTest::keyClick(u->edtDia, Qt::Key_Return);
        // Enter is expected to move on whatever day was typed; the refusal case with day 32 passes
        // through here too.
        ASSERT_EQ(QApplication::focusWidget(), u->cbxNumCliente);
        // Emptied first, or the number could be added to the text already shown.
        u->cbxNumCliente->lineEdit()->clear();
        QTest::keyClicks(u->cbxNumCliente, cliente);
        QTest::keyClick(u->cbxNumCliente, Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), g());
    }
    // The editor of the current cell (F2), given `texto`, closed with Enter.
    void teclea(const QString &texto) {
        QTest::keyClick(g(), Qt::Key_F2);
        QWidget *e = nullptr;
        // The editor is looked for among the visible children of the viewport, as a line edit or a
        // list, since its kind depends on the column.
        for (QWidget *x : g()->viewport()->findChildren<QWidget *>())
            if ((qobject_cast<QLineEdit *>(x) || qobject_cast<QComboBox *>(x)) && x->isVisible()) e = x;
        ASSERT_NE(e, nullptr) << g()->currentColumn() << "," << g()->currentRow();
        if (auto *c = qobject_cast<QComboBox *>(e)) {
            // The match is exact, case included; a text that is not in the list is a fatal
            // failure.
            const int i = c->findText(texto);
            ASSERT_GE(i, 0) << texto.toStdString();
            c->setCurrentIndex(i);
        } else if (!texto.isNull()) {
            // Selected so that the typed text replaces the value shown. A null text does not come
            // this way: the value stays and Enter just confirms it, as linea does on the total.
            auto *l = qobject_cast<QLineEdit *>(e);
            l->selectAll();
            QTest::keyClicks(l, texto);
        }
        QTest::keyClick(e, Qt::Key_Return);
        QCoreApplication::processEvents();
        // processEvents leaves deferred deletions pending here; flushing them keeps an editor
        // released with deleteLater from being found by the next call.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A fuel line: income, then (IVA and rate as proposed) the litres, then
    // Enter on its total for the next line.
    void linea(const char *ingreso, const char *litros, bool otra = true) {
        const int f = g()->currentRow();
        ASSERT_EQ(g()->currentColumn(), int(ColC::ColIngreso));
        teclea(QString::fromUtf8(ingreso));
        ASSERT_EQ(g()->currentColumn(), int(ColC::ColTieneIVA));
        // Jumps over the IVA cells, so the line keeps the values proposed for them.
        g()->setCurrentCell(f, ColC::ColCantidad);
        teclea(QString::fromLatin1(litros));
        ASSERT_EQ(g()->currentColumn(), int(ColC::ColTotal));
        // Enter on the total opens the next row; the last fuel passes false and leaves no blank
        // line behind.
        if (otra) teclea(QString());
    }
    qint64 escritas() {
        // Counts whole tables, demo rows included, so the figure means something only when
        // compared with one taken earlier.
        return qv::test::unoDe(firm(), QStringLiteral("SELECT (SELECT COUNT(*) FROM facturas) + (SELECT COUNT(*) "
                                                      "FROM \"facturas detalles\") + (SELECT COUNT(*) FROM "
                                                      "contabilidad)"));
    }

    TfrmAltaFacCteExpress *w = nullptr;
    QList<int> cuentas;
};

TEST_F(FacCteExpressArranque, TresCombustiblesDesdeElTecladoConSuAsiento) {
    abre();
    if (HasFatalFailure()) return;
    cabecera(QStringLiteral("9401"), QStringLiteral("14"), QStringLiteral("2"));
    if (HasFatalFailure()) return;
    linea("Gasolina Magna", "40");
    if (HasFatalFailure()) return;
    // By hand: 40 x 17.5445 = 701.78 and 40 x 6.4555 = 258.22, together the 960.00 of 40 litres at
    // 24.00. IVA is 16 % of that 960.00, IEPS included: 153.60, for a total of 1,113.60.
    EXPECT_EQ(g()->cell(ColC::ColPrecio, 1), QStringLiteral("24.0000"));
    EXPECT_EQ(g()->cell(ColC::ColSubtotal, 1), QStringLiteral("701.78"));
    EXPECT_EQ(g()->cell(ColC::ColIEPS, 1), QStringLiteral("258.22"));
    EXPECT_EQ(g()->cell(ColC::ColIVA, 1), QStringLiteral("153.60"));
    EXPECT_EQ(g()->cell(ColC::ColTotal, 1), QStringLiteral("1,113.60"));
    // Row 0 holds the headings, so three rows are the headings, Magna and the new line.
    ASSERT_EQ(g()->rowCount(), 3) << dlg->texts().join(u'\n').toStdString();
    linea("Gasolina Premium", "30");
    linea("Diesel", "100", false);
    if (HasFatalFailure()) return;
    // Diesel is 100 x 25.80 = 2,580.00 plus 412.80 of IVA. Premium adds 795.00 plus 127.20 =
    // 922.20, and the three lines make 5,028.60.
    EXPECT_EQ(g()->cell(ColC::ColTotal, 3), QStringLiteral("2,992.80"));
    EXPECT_EQ(w->ui->grdTotalesDet->cell(6, 0), QStringLiteral("5,028.60"));
    // Cleared so that a message found below comes from the save, which is silent when it succeeds.
    dlg->clear();
    QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'\n').toStdString();
    // Listed, the capture emptied.
    EXPECT_EQ(w->ui->grdLista->cell(ColC::LstNumero, 1), QStringLiteral("9401"));
    EXPECT_EQ(w->ui->grdLista->cell(11, 1), QStringLiteral("5,028.60"));
    // The headings and one blank line.
    EXPECT_EQ(g()->rowCount(), 2);
    EXPECT_EQ(QApplication::focusWidget(), w->ui->edtNumFactura);
    const qint64 id = qv::test::unoDe(firm(), QStringLiteral("SELECT idfactura FROM facturas WHERE numfactura = 9401"));
    ASSERT_GT(id, 0);
    const QString de = QStringLiteral(" FROM contabilidad WHERE documento = 'Fac' AND iddocumento = %1").arg(id);
    EXPECT_EQ(qv::test::unoDe(firm(), QStringLiteral("SELECT COUNT(DISTINCT nummovimiento)") + de), 1);
    // Charges count as positive and credits as negative, so a balanced entry sums to 0. The
    // movement count above has already shown that the entry exists.
    EXPECT_EQ(qv::test::unoDe(firm(), QStringLiteral("SELECT SUM(CASE WHEN tipomovimiento = 'Cargo' THEN importe "
                                                     "ELSE -importe END)") +
                                          de),
              0);
    EXPECT_EQ(qv::test::unoDe(firm(), QStringLiteral("SELECT COUNT(*) FROM \"facturas detalles\" WHERE idfactura = ") +
                                          QString::number(id)),
              3);
    // The month read again lists it; ticked, it is deleted with its entry.
    ASSERT_TRUE(w->CargarMes());
    EXPECT_EQ(w->ui->grdLista->cell(ColC::LstNumero, 1), QStringLiteral("9401"));
    // The IEPS of the three lines: 258.22 of Magna, 163.54 of Premium and 709.46 of Diesel (100 x
    // 7.0946).
    EXPECT_EQ(w->ui->grdLista->cell(7, 1), QStringLiteral("1,131.22"));
    w->ui->grdLista->setChecked(ColC::LstMarca, 1, true);
    QTest::mouseClick(w->ui->btnEliminarFac, Qt::LeftButton);
    EXPECT_EQ(qv::test::unoDe(firm(), QStringLiteral("SELECT COUNT(*)") + de), 0);
    EXPECT_EQ(qv::test::unoDe(firm(), QStringLiteral("SELECT COUNT(*) FROM facturas WHERE numfactura = 9401")), 0);
}

// Each refusal told in Spanish, and nothing written.
TEST_F(FacCteExpressArranque, RechazosNoEscribenNada) {
    abre();
    if (HasFatalFailure()) return;
    // A case is a way of filling the capture and a text its refusal must contain. The captures run
    // later, in the loop, in the order listed.
    struct Caso {
        const char *nombre;
        std::function<void()> captura;
        const char *mensaje;
    } casos[] = {
        {"letras en los litros",
         [this] {
             cabecera(QStringLiteral("9501"), QStringLiteral("14"), QStringLiteral("2"));
             teclea(QStringLiteral("Gasolina Magna"));
             g()->setCurrentCell(1, ColC::ColCantidad);
             // Typed with teclea because linea would insist on the cursor reaching the total,
             // which a refused quantity need not do.
             teclea(QStringLiteral("4x"));
         },
         "'4x' no es un valor numérico válido"},
        {"día fuera del mes",
         [this] {
             cabecera(QStringLiteral("9502"), QStringLiteral("32"), QStringLiteral("2"));
             linea("Gasolina Magna", "40", false);
         },
         "Capture un número válido del día. "},
        {"Diesel sin el precio del mes",
         [this] {
             // Not undone within the test, so a case that needs the Diesel price has to stand
             // before this one. Index 2 is Diesel in the order of combustiblesDeJulio.
             firm().execute(QStringLiteral("DELETE FROM \"productos cuentas precios\" WHERE idproductocuenta IN "
                                           "(SELECT idproductocuenta FROM \"productos cuentas\" WHERE "
                                           "idcuentacontable = %1)")
                                .arg(cuentas.value(2)));
             // The month is read again so that the window works without the deleted price.
             w->CargarMes();
             cabecera(QStringLiteral("9503"), QStringLiteral("14"), QStringLiteral("2"));
             // linea requires the cursor on the income column, so it is put there explicitly.
             g()->setCurrentCell(1, ColC::ColIngreso);
             linea("Diesel", "100", false);
         },
         "No está capturado el precio del Diesel para este mes. Fila: 1. "},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        // Drops what the previous refused case left in the capture.
        w->LimpiarCaptura();
        const qint64 antes = escritas();
        // Cleared before the capture and not before the save: a refusal counts whether it is told
        // while typing or on saving.
        dlg->clear();
        k.captura();
        if (HasFatalFailure()) return;
        QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
        const QString todos = dlg->texts().join(u'|');
        EXPECT_TRUE(todos.contains(QString::fromUtf8(k.mensaje))) << todos.toStdString();
        EXPECT_EQ(escritas(), antes);
    }
}

// "Catálogo de Clientes" opens the search under the register's key; the
// customer chosen is selected in both lists and becomes the invoice's.
TEST_F(FacCteExpressArranque, CustomerSearchSelectsTheCustomer) {
    abre();
    if (HasFatalFailure()) return;
    auto *u = w->ui.get();
    QTest::mouseClick(u->btnCatalogoCtes, Qt::LeftButton);
    qv::test::eligeEnBusquedaClientes(QStringLiteral("Facturas-Clientes-Express2"), w->IDMoneda,
                                      QStringLiteral("CARLOS CORTÉS SOTO - 3"));
    if (HasFatalFailure()) return;
    EXPECT_EQ(u->cbxNomCliente->currentText(), QStringLiteral("CARLOS CORTÉS SOTO"));
    EXPECT_EQ(u->cbxNumCliente->currentText(), QStringLiteral("3"));
    // IDCliente holds the database id, which is looked up from customer number 3 and not compared
    // with the number itself.
    EXPECT_EQ(w->IDCliente, int(qv::test::unoDe(firm(), QStringLiteral("SELECT idcliente FROM clientes WHERE "
                                                                       "idempresa = 1 AND numcliente = 3"))));
    EXPECT_GT(w->IDRFC, 0);
}

}  // namespace
