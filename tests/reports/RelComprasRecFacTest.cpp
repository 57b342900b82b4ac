// The links of the travel agency's purchase folios to the sale receipts and
// invoices that sell them, on the demo firm: the unlinked documents of a
// period listed, folios typed in front of them and saved row by row (a folio
// that matches no purchase reported, the other rows still saved); the links
// of a folio, a receipt or an invoice listed and the ticked ones removed;
// both windows opened from the menu of the program as it starts.
#include "data/TfuncAgencia.h"
#include "database/DemoData.h"
#include "platform/sheet/LectorLibro.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Modal.h"
#include "reports/TfrmAltaRelCompraRecFac.h"
#include "reports/TfrmDesligarFoliosRecFacAgcia.h"
#include "reports/TfrmRepRelComprasVtas.h"
#include "reports/TfrmRepUtilidadporCompra.h"
#include "tests/purchases/AgenciaPrueba.h"
#include "tests/reports/EstadosSoporte.h"
#include "tests/support/DesdeArranque.h"
#include "tests/support/LibrosCuadran.h"
#include "tests/support/RechazoPorPaso.h"
#include "tests/support/Teclado.h"
#include "ui_TfrmAltaRelCompraRecFac.h"
#include "ui_TfrmDesligarFoliosRecFacAgcia.h"
#include "ui_TfrmRepRelComprasVtas.h"
#include "ui_TfrmRepUtilidadporCompra.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace qv::test {
namespace {

// Checks how purchase folios are linked to sale receipts and invoices, how the links are removed
// and how they are reported. Two fixtures work on one window each: they create two purchases and
// the same set of sale documents, then drive the window with keys and clicks and compare its grid
// with the tables. A third starts the program, logs in under a given company key and reaches the
// windows through the menu. Purchases have an internal id, used in the queries, and a folio
// number, which is what the user types; the two must not be mixed.
enum { aNo = 1, aCliente, aFecha, aSubtotal, aIVA, aTotal, aFolio, aTipo, aIDDocumento, aIDCompra };
// Columns of the removal grid, counted from 0, where dMarca holds the tick. They go in as the
// first argument of cell(), before the row.
enum { dMarca, dFolio, dTipo, dDocumento, dFecha, dTotal };
// The colour of a listed cell. In the assignment grid the folio cell takes it once its row is
// saved, so the tests use it to tell saved rows from pending ones.
const QColor kListado(216, 228, 248);

// The sale documents of the cases, of customer 2: invoice 9001 (10 June
// 2024, 1,160.00), receipts 901 (11 June, 500.00) and 903 (12 June, 300.00);
// a cancelled receipt, a receipt of another company and one of May, which no
// June listing shows.
void documentosDeVenta(db::Connection &c) {
    // Finds the customer by number within company 1, so the cases do not depend on the id the demo
    // data gave it.
    const QString cte = QStringLiteral("(SELECT idcliente FROM clientes WHERE idempresa = 1 AND numcliente = 2)");
    // Amounts are stored in ten-thousandths: 11600000 is 1,160.00. The invoice carries its own
    // customer name, which the report shows in place of the customer's registered one.
    c.execute(QStringLiteral("INSERT INTO facturas (idempresa, idsucursal, idcliente, nomcliente, tipofactura, "
                             "numfactura, fechafactura, subtotal, iva, totalpagar) VALUES (1, 1, %1, 'CLIENTE DOS', "
                             "'Cliente', 9001, '2024-06-10', 10000000, 1600000, 11600000)")
                  .arg(cte));
    // Only 901 and 903 belong in a June listing. Each of the other three fails on one point alone:
    // 905 on its state, 906 on its company, 907 on its month.
    const struct {
        int empresa, numero;
        const char *fecha, *importe, *estado;
    } recibos[] = {{1, 901, "2024-06-11", "5000000", "Pendiente de pago"},
                   {1, 903, "2024-06-12", "3000000", "Pendiente de pago"},
                   {1, 905, "2024-06-13", "7000000", "Cancelado"},
                   {2, 906, "2024-06-14", "7000000", "Pendiente de pago"},
                   {1, 907, "2024-05-14", "7000000", "Pendiente de pago"}};
    // The receipt for company 2 also takes its customer from company 1, so the company on the
    // receipt is what keeps it out. The last arg() call fills %3, %4 and %5 together, and %4
    // serves both the subtotal and the total.
    for (const auto &r : recibos)
        c.execute(
            QStringLiteral("INSERT INTO recibos (idempresa, idsucursal, idcliente, numrecibo, fecharecibo, "
                           "subtotal, totalpagar, estadoregistro) SELECT %1, 1, idcliente, %2, '%3', %4, %4, "
                           "'%5' FROM clientes WHERE idempresa = 1 AND numcliente = 2")
                .arg(r.empresa)
                .arg(r.numero)
                .arg(QString::fromLatin1(r.fecha), QString::fromLatin1(r.importe), QString::fromLatin1(r.estado)));
}

// Starts each test with two purchases, a and b, and the sale documents still unlinked. The
// assignment window is the fixture's own; the removal window is opened by the test that needs it.
class RelComprasRecFacTest : public VentanaAgenciaDb<TfrmAltaRelCompraRecFac> {
protected:
    void SetUp() override {
        VentanaAgenciaDb::SetUp();
        if (IsSkipped()) return;
        a = folioAgencia({{"5", 2, "600"}});
        b = folioAgencia({{"6", 3, "300"}});
        ASSERT_TRUE(a > 0 && b > 0);
        // The folio typed in the windows is numcompra, while a is idcompra. Typing a in its place
        // could name another purchase.
        folioA = QString::number(uno(QStringLiteral("SELECT numcompra FROM compras WHERE idcompra = :c"), {{"c", a}}));
        documentosDeVenta(business());
    }
    void TearDown() override {
        // This window is not the one the base fixture is built on, so it is deleted here, before
        // the base takes down what it was opened over. Deleting a null pointer does nothing, which
        // covers tests that did not open it.
        delete frmDesligarFoliosRecFacAgcia;
        VentanaAgenciaDb::TearDown();
    }
    // Counts the links of one kind over all purchases, not just a or b. For "Factura" the count
    // could not tell a customer's invoice from a supplier's, so the tests use it for receipts and
    // join with facturas for invoices.
    qint64 ligas(const char *tipo) {
        return uno(QStringLiteral("SELECT COUNT(*) FROM \"compras detalles\" WHERE tipodocumento = :t"),
                   {{"t", QString::fromLatin1(tipo)}});
    }
    // June 2024 listed as a clerk asks for it.
    void listaJunio() {
        // Return after each field moves the focus on, and the check before the click proves that
        // the chain ends at the button.
        auto *u = w->ui.get();
        escribeComoUsuario(u->edtInicial, QStringLiteral("6"));
        QTest::keyClick(u->edtInicial, Qt::Key_Return);
        escribeComoUsuario(u->edtFinal, QStringLiteral("6"));
        QTest::keyClick(u->edtFinal, Qt::Key_Return);
        escribeComoUsuario(u->edtEjercicio, QStringLiteral("2024"));
        QTest::keyClick(u->edtEjercicio, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), u->btnEjecutar);
        QTest::mouseClick(u->btnEjecutar, Qt::LeftButton);
    }
    // Reads a column from row desde down: 2 in the assignment grid, which has two heading rows,
    // and 1 in the removal grid, which has one. A listing without results leaves a blank row, so
    // the list returned then holds one empty string.
    QStringList columna(const qv::ui::Grid *g, int col, int desde) {
        QStringList r;
        for (int f = desde; f < g->rowCount(); ++f) r << g->cell(col, f);
        return r;
    }

    // Internal ids of the two purchases, for the queries; folioA is the first one's number as
    // text, for the fields and cells.
    int a = 0, b = 0;
    QString folioA;
};

TEST_F(RelComprasRecFacTest, LosFoliosSeAsignanFilaPorFila) {
    // documentosDeVenta() writes invoice 9001 straight into the table, without the balance or
    // register entry that goes with it, so the test declares that its books do not add up.
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    ASSERT_TRUE(abre("TfrmAltaRelCompraRecFac", "  -  ASIGNACIÓN DE LA COMPRA A RECIBOS Y FACTURAS"));
    auto *u = w->ui.get();
    qv::ui::Grid *g = u->grdRepCompras;
    EXPECT_EQ(QApplication::focusWidget(), u->edtInicial);
    EXPECT_EQ(g->cell(0, 0), QStringLiteral("VIAJES DEMO"));
    // The checks of the period, each at its field.
    const struct {
        // Each case spoils one part of June 2024: letters in the year, a month above 12, a month
        // 0, and a range that runs backwards.
        const char *inicial, *final, *ejercicio, *mensaje;
    } revisiones[] = {
        {"6", "6", "19oo", "Seleccione un ejercicio válido"},
        {"13", "6", "2024", "Seleccione un mes incial válido"},
        {"6", "0", "2024", "Seleccione un mes final válido"},
        {"7", "6", "2024", "El mes inicial debe ser menor o igual al mes final, verifique"},
    };
    for (const auto &k : revisiones) {
        escribeComoUsuario(u->edtInicial, QString::fromLatin1(k.inicial));
        escribeComoUsuario(u->edtFinal, QString::fromLatin1(k.final));
        escribeComoUsuario(u->edtEjercicio, QString::fromLatin1(k.ejercicio));
        // Clearing before each click makes the comparison exact: one message, from this case and
        // no earlier one.
        dlg->clear();
        QTest::mouseClick(u->btnEjecutar, Qt::LeftButton);
        EXPECT_EQ(dlg->texts(), QStringList{QString::fromUtf8(k.mensaje)});
    }
    // The documents of June without a purchase, by date; the other company's,
    // the cancelled one and May's are not listed.
    listaJunio();
    EXPECT_EQ(columna(g, aNo, 2), (QStringList{"FAC 9001", "REC 901", "REC 903"}));
    EXPECT_EQ(columna(g, aTotal, 2), (QStringList{"1,160.00", "500.00", "300.00"}));
    EXPECT_EQ(g->cell(aIVA, 2), QStringLiteral("160.00"));
    EXPECT_EQ(g->cell(aFecha, 2), QStringLiteral("10/06/2024"));
    EXPECT_EQ(columna(g, aFolio, 2), (QStringList{"", "", ""}));
    EXPECT_EQ(g->cellColor(aTotal, 2), kListado);
    // After a listing the clerk can type folios at once: the focus is in the grid, on the folio
    // column.
    EXPECT_EQ(QApplication::focusWidget(), g);
    EXPECT_EQ(g->currentColumn(), aFolio);

    // The same folio on two rows, one that matches no purchase on the third:
    // the two saved, the third reported.
    g->setCell(aFolio, 2, folioA);
    // One purchase may take several documents, so the same folio on two rows is valid.
    g->setCell(aFolio, 3, folioA);
    g->setCell(aFolio, 4, QStringLiteral("999"));
    dlg->clear();
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("No se localizó la compra # 999. ")});
    EXPECT_EQ(ligas("Recibo"), 1);
    // The join with customer invoices leaves out any supplier invoice linked to the purchase under
    // the same document type.
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"compras detalles\" d JOIN facturas f ON f.idfactura = "
                                 "d.iddocumento WHERE d.tipodocumento = 'Factura' AND f.tipofactura = 'Cliente' "
                                 "AND d.idcompra = :c"),
                  {{"c", a}}),
              1);
    // The saved row receives the purchase's internal id, not the folio that was typed.
    EXPECT_EQ(g->cell(aIDCompra, 2), QString::number(a));
    EXPECT_EQ(g->cellColor(aFolio, 2), kListado);
    // The pending cell passes with no colour set or with another colour; what it may not have is
    // the colour of a saved row.
    EXPECT_FALSE(g->cellColor(aFolio, 4).isValid() && g->cellColor(aFolio, 4) == kListado);

    // A saved row is not saved again even with its folio changed; a folio
    // that is not a number ends the save with its message alone.
    const QStringList antes = huellaTablas(business());
    // Rows 2 and 3 are already saved, so row 4 is the one still pending. If the changed folio in
    // row 2 were taken up, the comparison of the tables below would show it.
    g->setCell(aFolio, 2, QStringLiteral("2"));
    g->setCell(aFolio, 4, QStringLiteral("9x"));
    dlg->clear();
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("'9x' no es un valor entero válido")});
    // Compares the tables with their state before the click, so a partial write would be noticed
    // as well as a wrong message.
    EXPECT_EQ(huellaTablas(business()), antes);
    // The last row to the second purchase; listed again, only what has no purchase stays.
    g->setCell(aFolio, 4,
               QString::number(uno(QStringLiteral("SELECT numcompra FROM compras WHERE idcompra = :c"), {{"c", b}})));
    dlg->clear();
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Se registraron correctamente los datos")});
    QTest::mouseClick(u->btnEjecutar, Qt::LeftButton);
    // Two heading rows and one blank row: all three June documents now have a purchase. The count
    // alone could also mean one document left, so the next line checks that the row is empty.
    EXPECT_EQ(g->rowCount(), 3);
    EXPECT_EQ(g->cell(aNo, 2), QString());
    // An empty listing saves nothing and says so.
    dlg->clear();
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Se registraron correctamente los datos")});
    // "Limpiar pantalla" empties the period, the grid stays.
    QTest::mouseClick(u->btnCancelar, Qt::LeftButton);
    EXPECT_TRUE(u->edtEjercicio->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), u->edtInicial);
    EXPECT_EQ(dlg->unscripted(), 0);
}

TEST_F(RelComprasRecFacTest, LasLigasMarcadasSeQuitan) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    // The links are made through the data functions and not through the assignment window, so this
    // test does not depend on that window working.
    TfuncAgencia ag;
    const int factura = int(uno(QStringLiteral("SELECT idfactura FROM facturas WHERE numfactura = 9001")));
    const int recibo = int(uno(QStringLiteral("SELECT idrecibo FROM recibos WHERE numrecibo = 901")));
    const int otro = int(uno(QStringLiteral("SELECT idrecibo FROM recibos WHERE numrecibo = 903")));
    // Purchase a gets invoice 9001 and receipt 901, and purchase b gets receipt 903. The link on b
    // shows later that a search or a removal does not reach into the other purchase.
    ASSERT_GT(ag.AltaComprasDet(a, factura, QStringLiteral("Factura")), 0);
    ASSERT_GT(ag.AltaComprasDet(a, recibo, QStringLiteral("Recibo")), 0);
    ASSERT_GT(ag.AltaComprasDet(b, otro, QStringLiteral("Recibo")), 0);
    // A document of another purchase cannot be linked again.
    EXPECT_LE(ag.AltaComprasDet(b, recibo, QStringLiteral("Recibo")), 0);
    // The call was made on ag, yet its error text is read through f().
    EXPECT_EQ(f().MensajeError, QStringLiteral("El documento seleccionado ya está asignado a otra compra. "));

    menu->show();
    // The fixture's abre() serves the assignment window, so this one is opened by class name with
    // the fixture's menu as its caller. A null result stays null through the cast and stops the
    // test at the ASSERT.
    auto *v = static_cast<TfrmDesligarFoliosRecFacAgcia *>(
        qv::shell::VentanasRegistro::abre(QStringLiteral("TfrmDesligarFoliosRecFacAgcia"), menu.get(),
                                          QStringLiteral("  -  DESLIGAR FOLIOS DE COMPRA A REC Y FAC")));
    ASSERT_NE(v, nullptr);
    // QApplication::focusWidget() reports a widget of the active window, so the focus checks below
    // need this one to be active.
    QApplication::setActiveWindow(v);
    auto *u = v->ui.get();
    qv::ui::Grid *g = u->grdRelCompras;
    EXPECT_EQ(QApplication::focusWidget(), u->edtFolio);
    // The box applies to invoices alone, and the window opens on the search by purchase folio.
    EXPECT_FALSE(u->chkEsElectronica->isVisible());
    // No folio; a folio with letters.
    dlg->clear();
    QTest::mouseClick(u->btnEjecutar, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Debe seleccionar el número de compra")});
    escribeComoUsuario(u->edtFolio, QStringLiteral("1a"));
    dlg->clear();
    QTest::mouseClick(u->btnEjecutar, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("'1a' no es un valor entero válido")});
    EXPECT_EQ(QApplication::focusWidget(), u->edtFolio);

    // The folio's links: the invoice and the receipt, not its supplier invoice.
    escribeComoUsuario(u->edtFolio, folioA);
    QTest::keyClick(u->edtFolio, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), u->btnEjecutar);
    QTest::keyClick(u->btnEjecutar, Qt::Key_Return);
    EXPECT_EQ(columna(g, dTipo, 1), (QStringList{"Factura", "Recibo"}));
    EXPECT_EQ(columna(g, dDocumento, 1), (QStringList{"9001", "901"}));
    EXPECT_EQ(columna(g, dTotal, 1), (QStringList{"1,160.00", "500.00"}));
    EXPECT_EQ(g->cellColor(dFolio, 1), kListado);

    // Nothing ticked: asked, nothing removed; No leaves everything.
    const QStringList antes = huellaTablas(business());
    dlg->clear();
    // The answer is set before the click because the question comes up, and has to be answered,
    // while the click is being handled.
    dlg->answer(qv::ui::Answer::Yes);
    QTest::mouseClick(u->btnEliminar, Qt::LeftButton);
    EXPECT_EQ(dlg->texts().size(), 1);
    // The heading and the two links are still there, although the answer was Yes: without a tick
    // there is nothing to remove.
    EXPECT_EQ(g->rowCount(), 3);
    // Row 2 is receipt 901, as the invoice comes first. The tick outlives the No, since the Yes
    // further down removes this row without ticking it again.
    g->setChecked(dMarca, 2, true);
    dlg->clear();
    dlg->answer(qv::ui::Answer::No);
    QTest::mouseClick(u->btnEliminar, Qt::LeftButton);
    EXPECT_EQ(huellaTablas(business()), antes);
    // Yes: the receipt's link goes, the invoice's stays.
    dlg->clear();
    dlg->answer(qv::ui::Answer::Yes);
    QTest::mouseClick(u->btnEliminar, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(),
              QStringList{QStringLiteral("Se eliminará la relación de los folios seleccionados, ¿Desea continuar?")});
    EXPECT_EQ(columna(g, dTipo, 1), QStringList{"Factura"});
    // The link that remains is receipt 903's, on purchase b; the one for 901 is gone.
    EXPECT_EQ(ligas("Recibo"), 1);
    // The blank row ticked is refused.
    QTest::mouseClick(u->btnCancelar, Qt::LeftButton);
    // After clearing, row 1 is the blank row left under the heading. Its folio is empty, so the
    // message below lists nothing but the separator, and no question is asked.
    g->setChecked(dMarca, 1, true);
    dlg->clear();
    QTest::mouseClick(u->btnEliminar, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("No se pueden eliminar los folios: ; ")});

    // By receipt: 903 belongs to the second folio. By invoice: "CFD" shown,
    // and the invoice (not electronic) found with it unticked.
    u->rbPorRecibo->click();
    EXPECT_EQ(u->lblFolio->text(), QStringLiteral("No. Recibo"));
    escribeComoUsuario(u->edtFolio, QStringLiteral("903"));
    QTest::mouseClick(u->btnEjecutar, Qt::LeftButton);
    // Searching by receipt gives the folio of purchase b, which shows that the number was looked
    // up among receipts and not among purchases.
    EXPECT_EQ(columna(g, dFolio, 1),
              QStringList{QString::number(
                  uno(QStringLiteral("SELECT numcompra FROM compras WHERE idcompra = :c"), {{"c", b}}))});
    u->rbPorFactura->click();
    EXPECT_TRUE(u->chkEsElectronica->isVisible());
    escribeComoUsuario(u->edtFolio, QStringLiteral("9001"));
    QTest::mouseClick(u->btnEjecutar, Qt::LeftButton);
    // With the box still ticked, 9001 is not found. An empty result also has two rows, the heading
    // and a blank one, so the cell has to be read to tell it from a match.
    EXPECT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->cell(dDocumento, 1), QString());
    u->chkEsElectronica->click();
    QTest::mouseClick(u->btnEjecutar, Qt::LeftButton);
    EXPECT_EQ(columna(g, dDocumento, 1), QStringList{"9001"});
    EXPECT_EQ(dlg->unscripted(), 0);
}

// The relation of sales and purchase folios: one block per kind, all the
// documents or only those without a purchase.
class RelComprasVtasTest : public VentanaAgenciaDb<TfrmRepRelComprasVtas> {
protected:
    // Links invoice 9001 to purchase a and receipt 903 to purchase b before the window opens.
    // Receipts 901 and 907 stay without a purchase, for the listing of unrelated documents.
    void SetUp() override {
        VentanaAgenciaDb::SetUp();
        if (IsSkipped()) return;
        a = folioAgencia({{"5", 2, "600"}});
        b = folioAgencia({{"6", 3, "300"}});
        ASSERT_TRUE(a > 0 && b > 0);
        documentosDeVenta(business());
        TfuncAgencia ag;
        ASSERT_GT(
            ag.AltaComprasDet(a, int(uno(QStringLiteral("SELECT idfactura FROM facturas WHERE numfactura = 9001"))),
                              QStringLiteral("Factura")),
            0);
        ASSERT_GT(ag.AltaComprasDet(b, int(uno(QStringLiteral("SELECT idrecibo FROM recibos WHERE numrecibo = 903"))),
                                    QStringLiteral("Recibo")),
                  0);
        ASSERT_TRUE(abre("TfrmRepRelComprasVtas", "  -  RELACIÓN DE VENTAS Y FOLIOS DE COMPRA"));
        // Valid only once abre() has succeeded; the ASSERT above returns before this line
        // otherwise.
        u = w->ui.get();
    }
    // Copies the grid from row 1, leaving out the company name in row 0, eight columns to a row.
    // The model is fetched on each call because a run lays the grid out again.
    QList<QStringList> filas() {
        const ModeloRejilla *m = TfrmRepRelComprasVtas::Modelo(u->grdRepCompras);
        QList<QStringList> r;
        for (int f = 1; f < m->rowCount(); ++f) {
            QStringList t;
            for (int c = 0; c <= 7; ++c) t << m->celda(c, f);
            r << t;
        }
        return r;
    }
    // Types the months and the year 2024, then presses the button with the space bar. It leaves
    // the radio buttons as the test set them.
    void corre(const char *inicial, const char *final) {
        escribeComoUsuario(u->edtInicial, QString::fromLatin1(inicial));
        QTest::keyClick(u->edtInicial, Qt::Key_Return);
        escribeComoUsuario(u->edtFinal, QString::fromLatin1(final));
        QTest::keyClick(u->edtFinal, Qt::Key_Return);
        escribeComoUsuario(u->edtEjercicio, QStringLiteral("2024"));
        QTest::keyClick(u->edtEjercicio, Qt::Key_Return);
        QTest::keyClick(u->btnEjecutar, Qt::Key_Space);
    }
    int a = 0, b = 0;
    // Borrowed from the window, which owns it, so it must not be used after the window is gone.
    Ui::TfrmRepRelComprasVtas *u = nullptr;
};

TEST_F(RelComprasVtasTest, CadaTipoEnSuBloqueConSuFolio) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    EXPECT_TRUE(u->rbTodos->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), u->edtInicial);
    // The grid is laid out again by each run.
    const auto m = [this] { return TfrmRepRelComprasVtas::Modelo(u->grdRepCompras); };
    EXPECT_EQ(m()->celda(0, 0), QStringLiteral("VIAJES DEMO"));
    // The heading the window is created with. A run that finds documents changes it to "COMPRA
    // No.", so the text tells whether the grid has been filled.
    EXPECT_EQ(m()->celda(7, 1), QStringLiteral("FOLIO COMPRA"));
    corre("6", "6");
    // The invoice shows the name written on it. The receipts were inserted without a name, so
    // theirs is the customer's registered one, although all of them belong to customer 2.
    const QString cliente = QStringLiteral("CLIENTE DOS"),
                  municipio = QStringLiteral("MUNICIPIO DE CUAUTITLAN IZCALLI");
    const QString folioA =
        QString::number(uno(QStringLiteral("SELECT numcompra FROM compras WHERE idcompra = :c"), {{"c", a}}));
    const QString folioB =
        QString::number(uno(QStringLiteral("SELECT numcompra FROM compras WHERE idcompra = :c"), {{"c", b}}));
    // Each block opens with its kind and repeats the headings. Receipt 901 is listed with an empty
    // last column because it has no purchase.
    const QList<QStringList> todos = {
        {"Factura", "", "", "", "", "", "", ""},
        {"", "No.", "CLIENTE", "FECHA", "SUBTOTAL", "IVA", "TOTAL", "COMPRA No."},
        {"", "9001", cliente, "10/06/2024", "1,000.00", "160.00", "1,160.00", folioA},
        {"Recibo", "", "", "", "", "", "", ""},
        {"", "No.", "CLIENTE", "FECHA", "SUBTOTAL", "IVA", "TOTAL", "COMPRA No."},
        {"", "901", municipio, "11/06/2024", "500.00", "0.00", "500.00", ""},
        {"", "903", municipio, "12/06/2024", "300.00", "0.00", "300.00", folioB},
    };
    EXPECT_EQ(filas(), todos);
    // The company row, the first block's name and its headings; the second block's headings scroll
    // with the data.
    EXPECT_EQ(m()->filasFijas, 3);
    EXPECT_EQ(w->Titulo, QStringLiteral("REL. FACTURAS-RECIBOS CON FOLIOS DE COMPRAS ") + f().NombreMes(6) +
                             QStringLiteral(" 2024"));
    // Sent to a workbook under that title, read back.
    const QString leidas = estados::libroLeido(u->btnEnviarXLS, w->Titulo);
    EXPECT_TRUE(leidas.contains(QStringLiteral("COMPRA No."))) << leidas.toStdString();
    EXPECT_TRUE(leidas.contains(QStringLiteral("903"))) << leidas.toStdString();
    // Preview and printing through their dialogs (closed here).
    EXPECT_EQ(estados::dialogosDeImpresion(u->btnVistaPrevia, u->btnImprimir), 2);
    EXPECT_EQ(estados::lineasImpresas(*w, u->grdRepCompras, w->Titulos()).value(2),
              QStringLiteral("RELACIÓN DE VENTAS Y FOLIOS DE COMPRA"));

    // Only the documents without a purchase.
    u->rbNoRelacionados->click();
    QTest::mouseClick(u->btnEjecutar, Qt::LeftButton);
    // The receipts' name, their headings and 901. The invoice block is gone altogether, since its
    // one June document has a purchase.
    EXPECT_EQ(filas().size(), 3);
    EXPECT_EQ(filas().value(2).value(1), QStringLiteral("901"));
    // A range of months, and up to a date.
    u->rbTodos->click();
    corre("5", "6");
    EXPECT_EQ(w->Titulo, QStringLiteral("REL. FACTURAS-RECIBOS CON FOLIOS DE COMPRAS ") + f().NombreMes(5) + u'-' +
                             f().NombreMes(6) + QStringLiteral(" 2024"));
    // The seven rows of June plus receipt 907 of May, which joins the receipts' block without
    // adding headings.
    EXPECT_EQ(filas().size(), 8);
    u->rbALaFecha->click();
    // The limit is inclusive: invoice 9001 is of that same day and is listed, while 901 is of the
    // day after. There is no lower limit at the start of the month, so May's 907 comes in too.
    u->dtpFecha->setDate(QDate(2024, 6, 10));
    QTest::mouseClick(u->btnEjecutar, Qt::LeftButton);
    EXPECT_EQ(w->Titulo, QStringLiteral("REL. FACTURAS-RECIBOS CON FOLIOS DE COMPRAS AL 10-06-2024"));
    QStringList numeros;
    // The headings and block names are collected as well, which does no harm because only document
    // numbers are looked for.
    for (const QStringList &fila : filas()) numeros << fila[1];
    EXPECT_TRUE(numeros.contains(QStringLiteral("9001")) && numeros.contains(QStringLiteral("907")));
    EXPECT_FALSE(numeros.contains(QStringLiteral("901")));
    // A month without documents: the titles of creation over one empty row.
    u->rbPorPeriodo->click();
    corre("1", "1");
    EXPECT_EQ(filas(), (QList<QStringList>{{"", "No.", "CLIENTE", "FECHA", "SUBTOTAL", "IVA", "TOTAL", "FOLIO COMPRA"},
                                           {"", "", "", "", "", "", "", ""}}));
    // One fixed row less than after a run with documents, as no block name stands above the
    // headings.
    EXPECT_EQ(m()->filasFijas, 2);
    // The checks.
    escribeComoUsuario(u->edtEjercicio, QStringLiteral("x"));
    dlg->clear();
    QTest::mouseClick(u->btnEjecutar, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Seleccione un ejercicio válido")});
    // The focus goes back to the field that failed, ready to be corrected.
    EXPECT_EQ(QApplication::focusWidget(), u->edtEjercicio);
    QTest::mouseClick(u->btnCancelar, Qt::LeftButton);
    EXPECT_TRUE(u->edtInicial->text().isEmpty());
    EXPECT_EQ(dlg->unscripted(), 0);
}

// The two windows from the program as it starts: hidden for another company
// key, opened from their menu items for a travel agency.
class RelComprasArranque : public DesdeArranqueTest {
protected:
    void SetUp() override {
        DesdeArranqueTest::SetUp();
        // Gives the base fixture what it needs to close these windows. A test opens some of them
        // at most, and delete passes over a null pointer.
        cierra = [] {
            delete frmAltaRelCompraRecFac;
            delete frmDesligarFoliosRecFacAgcia;
            delete frmRepUtilidadporCompra;
            delete frmRepRelComprasVtas;
        };
    }
    // Writes the company key before logging in, so the menu is built for that kind of company. The
    // update has no WHERE and changes every company, so it does not matter which one the login
    // uses. The base version of the same name is hidden by this one and has to be called with its
    // class.
    void entra(const char *clave) {
        db::Query q(firm(), QStringLiteral("UPDATE empresas SET claveempresa = :c"));
        q.bind(QStringLiteral("c"), QString::fromLatin1(clave));
        q.exec();
        DesdeArranqueTest::entra(database::DemoData::Contador);
    }
};

TEST_F(RelComprasArranque, ElMenuAbreAmbasVentanasSoloParaUnaAgencia) {
    entra("AGENCIA VIAJES");
    ASSERT_NE(frmMenuPublico, nullptr) << dlg->texts().join(u'\n').toStdString();
    QAction *asigna = frmMenuPublico->Item(QStringLiteral("mniAltaRelComprasRecFac"));
    QAction *desliga = frmMenuPublico->Item(QStringLiteral("mniDesligarFoliosFacRec"));
    ASSERT_TRUE(asigna && desliga);
    EXPECT_TRUE(asigna->isVisible());
    asigna->trigger();
    ASSERT_NE(frmAltaRelCompraRecFac, nullptr);
    // Makes the window active so that the focus check after the listing can see its grid.
    QApplication::setActiveWindow(frmAltaRelCompraRecFac);
    EXPECT_TRUE(frmAltaRelCompraRecFac->windowTitle().endsWith(
        QStringLiteral("  -  ASIGNACIÓN DE LA COMPRA A RECIBOS Y FACTURAS")));
    auto *u = frmAltaRelCompraRecFac->ui.get();
    QTest::keyClicks(u->edtInicial, QStringLiteral("1"));
    QTest::keyClick(u->edtInicial, Qt::Key_Return);
    QTest::keyClicks(u->edtFinal, QStringLiteral("12"));
    QTest::keyClick(u->edtFinal, Qt::Key_Return);
    QTest::keyClicks(u->edtEjercicio, QStringLiteral("2024"));
    QTest::keyClick(u->edtEjercicio, Qt::Key_Return);
    dlg->clear();
    QTest::keyClick(u->btnEjecutar, Qt::Key_Space);
    // No message at all, so the period was accepted; a rejected one would have left its text here.
    EXPECT_EQ(dlg->texts(), QStringList{});
    EXPECT_EQ(QApplication::focusWidget(), u->grdRepCompras);
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Se registraron correctamente los datos")});
    QTest::mouseClick(u->btnSalir, Qt::LeftButton);
    // Leaving the window brings the menu back, which the next trigger starts from.
    EXPECT_TRUE(frmMenuPublico->isVisible());

    desliga->trigger();
    ASSERT_NE(frmDesligarFoliosRecFacAgcia, nullptr);
    QApplication::setActiveWindow(frmDesligarFoliosRecFacAgcia);
    EXPECT_TRUE(frmDesligarFoliosRecFacAgcia->windowTitle().endsWith(
        QStringLiteral("  -  DESLIGAR FOLIOS DE COMPRA A REC Y FAC")));
    auto *d = frmDesligarFoliosRecFacAgcia->ui.get();
    QTest::keyClicks(d->edtFolio, QStringLiteral("1"));
    QTest::keyClick(d->edtFolio, Qt::Key_Return);
    QTest::keyClick(d->btnEjecutar, Qt::Key_Return);
    // The heading and one row. An empty result has the same count, so this shows that the search
    // ran, not that a link was found.
    EXPECT_EQ(d->grdRelCompras->rowCount(), 2);
    QTest::mouseClick(d->btnSalir, Qt::LeftButton);
    EXPECT_TRUE(frmMenuPublico->isVisible());
}

TEST_F(RelComprasArranque, ElMenuAbreElMargenYLaRelacion) {
    entra("AGENCIA VIAJES");
    ASSERT_NE(frmMenuPublico, nullptr) << dlg->texts().join(u'\n').toStdString();
    QAction *item = frmMenuPublico->Item(QStringLiteral("mniRepUtilidadxCompra"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isVisible());
    item->trigger();
    ASSERT_NE(frmRepUtilidadporCompra, nullptr);
    QApplication::setActiveWindow(frmRepUtilidadporCompra);
    EXPECT_TRUE(frmRepUtilidadporCompra->windowTitle().endsWith(QStringLiteral("  -  MARGEN DE UTILIDAD POR COMPRA")));
    auto *u = frmRepUtilidadporCompra->ui.get();
    EXPECT_EQ(QApplication::focusWidget(), u->edtNumCompra);
    dlg->clear();
    // Run first with the field empty to get the message; the folio is typed afterwards into the
    // same open window.
    QTest::keyClick(u->btnEjecutar, Qt::Key_Space);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Seleccione un folio de compra válido")});
    QTest::keyClicks(u->edtNumCompra, QStringLiteral("1"));
    QTest::keyClick(u->edtNumCompra, Qt::Key_Return);
    QTest::keyClick(u->btnEjecutar, Qt::Key_Space);
    EXPECT_EQ(TfrmRepUtilidadporCompra::Modelo(u->grdRepCompras)->celda(3, 4), QStringLiteral("TOTALES"));
    QTest::mouseClick(u->btnSalir, Qt::LeftButton);
    // Delivers what closing the window left in the event queue before the menu is checked.
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(frmMenuPublico->isVisible());

    // The relation of sales and folios, from its own item.
    QAction *relacion = frmMenuPublico->Item(QStringLiteral("mniRepRelComprasVtas"));
    ASSERT_NE(relacion, nullptr);
    EXPECT_TRUE(relacion->isVisible());
    relacion->trigger();
    ASSERT_NE(frmRepRelComprasVtas, nullptr);
    QApplication::setActiveWindow(frmRepRelComprasVtas);
    EXPECT_TRUE(
        frmRepRelComprasVtas->windowTitle().endsWith(QStringLiteral("  -  RELACIÓN DE VENTAS Y FOLIOS DE COMPRA")));
    auto *r = frmRepRelComprasVtas->ui.get();
    // Only the first pair needs its type written out; the other braces take it from there. The
    // order matters, as Return in each field leads to the next.
    for (const auto &[campo, texto] : {std::pair{r->edtInicial, "1"}, {r->edtFinal, "12"}, {r->edtEjercicio, "2024"}}) {
        QTest::keyClicks(campo, QString::fromLatin1(texto));
        QTest::keyClick(campo, Qt::Key_Return);
    }
    dlg->clear();
    QTest::keyClick(r->btnEjecutar, Qt::Key_Space);
    // The whole year is accepted without a message, whatever documents the demo data holds.
    EXPECT_EQ(dlg->texts(), QStringList{});
    QTest::mouseClick(r->btnSalir, Qt::LeftButton);
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(frmMenuPublico->isVisible());
}

// The same menu under another company key. The four items must exist and be hidden, so a missing
// item fails separately from a visible one.
TEST_F(RelComprasArranque, OtraClaveNoVeLasLigas) {
    entra("FLETERA");
    ASSERT_NE(frmMenuPublico, nullptr);
    for (const char *item :
         {"mniAltaRelComprasRecFac", "mniDesligarFoliosFacRec", "mniRepUtilidadxCompra", "mniRepRelComprasVtas"}) {
        QAction *a = frmMenuPublico->Item(QString::fromLatin1(item));
        ASSERT_NE(a, nullptr) << item;
        EXPECT_FALSE(a->isVisible()) << item;
    }
}

}  // namespace
}  // namespace qv::test
