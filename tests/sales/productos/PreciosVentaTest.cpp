// The sale prices of the sales subaccounts on the demo firm, opened from the
// menu: the plain layout (a new price from a later date) and the fuel layout
// (the price with and without the fuel IEPS of the day chosen), each as a
// table of cases typed into the grid; refusals write nothing.
#include "platform/ui/Grid.h"
#include "sales/productos/TfrmAltaPrecios.h"
#include "ui_TfrmAltaPrecios.h"
#include "ui_TfrmAltaProductos.h"

#include "tests/sales/productos/ProductosFixtureVentana.h"

#include <QApplication>

using namespace qv;

namespace {

// Drives the sales price window through its grid and compares the cells, the dialogs and the
// stored rows. SetUp leaves the first three subaccounts in three states: with a price, with a
// product-account record but no price, and with neither. Grid row 1 is subcuentas[0], row 2
// subcuentas[1] and so on, row 0 being the header. Prices are stored as whole numbers of
// ten-thousandths, so 12.5 is 125000. One test types price and date per row, the other takes one
// date for the grid and works with the fuel tax.
class PreciosVenta : public test::CatalogoProductosTest {
protected:
    void SetUp() override {
        CatalogoProductosTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Keeps just the accounts under VENTAS that are neither major nor title accounts, in the
        // order the tests expect of the grid rows; another order would put the cases on the wrong
        // rows.
        db::Query q(firm(), QStringLiteral("SELECT s.idcuentacontable FROM \"catalogo cuentas contables\" s JOIN "
                                           "\"catalogo cuentas contables\" m ON m.idcuentacontable = s.idctamayor "
                                           "WHERE s.idempresa = 1 AND m.nomcuentafijo = 'VENTAS' AND s.esctamayor = 0 "
                                           "AND s.esctatitulo = 0 ORDER BY s.nivelcuenta, s.posicion"));
        for (q.open(); !q.eof(); q.next()) subcuentas << q.field(QStringLiteral("idcuentacontable")).asInteger();
        q.close();
        ASSERT_GE(subcuentas.size(), 3);
        // The demo's own prices aside: each case starts from the rows below.
        sqlFirm(QStringLiteral("DELETE FROM \"productos cuentas precios\""));
        sqlFirm(QStringLiteral("DELETE FROM \"productos cuentas\""));
        const int producto =
            int(uno(QStringLiteral("SELECT idproducto FROM productos WHERE claveproducto = 'ASESORIA'")));
        // The first subaccount has a price since 01/06/2026; the second a
        // product-account record without price; the third none.
        for (int i = 0; i < 2; ++i)
            sqlFirm(QStringLiteral("INSERT INTO \"productos cuentas\" (idproducto, idcuentacontable, usuario) "
                                   "VALUES (%1, %2, 'admin')")
                        .arg(producto)
                        .arg(subcuentas[i]));
        // The emptied table holds one record per subaccount, so the account alone finds it.
        pc0 = int(uno(QStringLiteral("SELECT idproductocuenta FROM \"productos cuentas\" WHERE idcuentacontable = :v"),
                      subcuentas[0]));
        pc1 = int(uno(QStringLiteral("SELECT idproductocuenta FROM \"productos cuentas\" WHERE idcuentacontable = :v"),
                      subcuentas[1]));
        sqlFirm(QStringLiteral("INSERT INTO \"productos cuentas precios\" (idproductocuenta, precio, fecha, usuario) "
                               "VALUES (%1, 125000, '2026-06-01 00:00:00', 'admin')")
                    .arg(pc0));
    }
    void TearDown() override {
        // TearDown also runs after a skipped SetUp, when no window was opened; deleting a null
        // pointer does nothing. The window goes before the base fixture takes its own things down.
        delete frmAltaPrecios;
        CatalogoProductosTest::TearDown();
    }
    TfrmAltaPrecios *abrePrecios() {
        frmMenuPublico->ItemClick(QStringLiteral("mniPreciosVenta"));
        // ASSERT cannot stand in a function that returns a value, so a missing window is recorded
        // here and the caller stops on the null.
        EXPECT_NE(frmAltaPrecios, nullptr);
        return frmAltaPrecios;
    }
    // A double click on the cell, the text typed, Enter.
    static void tecleaCelda(ui::Grid *g, int col, int fila, const QString &texto) {
        // item() takes row then column, cell() column then row. The scroll comes first because the
        // rectangle is measured in the visible viewport.
        g->scrollToItem(g->item(fila, col));
        const QPoint c = g->visualItemRect(g->item(fila, col)).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, c);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, c);
        QWidget *editor = g->window()->focusWidget();
        ASSERT_NE(editor, nullptr);
        // Focus still on the grid means no editor opened, and the keys would go to the grid.
        ASSERT_NE(editor, g);
        if (auto *le = qobject_cast<QLineEdit *>(editor)) le->selectAll();
        QTest::keyClicks(editor, texto);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    qint64 precios() { return uno(QStringLiteral("SELECT COUNT(*) FROM \"productos cuentas precios\"")); }

    QList<int> subcuentas;
    int pc0 = 0, pc1 = 0;
};

TEST_F(PreciosVenta, PlainLayoutSavesANewPriceFromALaterDate) {
    struct Caso {
        int fila;  // grid row; 0: nothing typed
        const char *precio, *fecha;
        QString mensaje;
        bool guarda;
    };
    // The cases share one window and database, so order counts: the first leaves 15 on row 2, the
    // last 13.5 on row 1, and both are checked after the loop. The date must be strictly later:
    // 01/06/2026 equals the stored one and is refused. With nothing typed the save still reports
    // success but adds no row.
    const Caso casos[] = {
        {2, "15", "01/07/2026", QStringLiteral("Se registraron correctamente los nuevos precios"), true},
        {1, "13", "01/06/2026", QStringLiteral(" La fecha nueva debe ser mayor a la anterior: Fila = 1. "), false},
        {1, "13", "", QStringLiteral(" Capture una fecha válida: Fila = 1. "), false},
        {3, "10", "01/07/2026", QStringLiteral(" No está seleccionado correctamente el producto cuenta: Fila = 3. "),
         false},
        {1, "abc", "01/07/2026", QStringLiteral("'abc' no es un valor numérico válido."), false},
        {1, "-4", "01/07/2026", QStringLiteral(" El precio no puede ser negativo: Fila = 1. "), false},
        {0, "", "", QStringLiteral("Se registraron correctamente los nuevos precios"), false},
        {1, "13.5", "02/07/2026", QStringLiteral("Se registraron correctamente los nuevos precios"), true},
    };
    QPointer<TfrmAltaPrecios> w = abrePrecios();
    ASSERT_TRUE(w);
    auto *u = w->ui.get();
    auto *g = u->grdProdCtas;
    EXPECT_TRUE(w->windowTitle().endsWith(QStringLiteral("  -  ALTA DE PRECIOS DE VENTA")));
    EXPECT_FALSE(w->EsCombustible);
    EXPECT_EQ(g->cell(1, 0), QStringLiteral("PRECIO ACTUAL"));
    EXPECT_TRUE(g->isColHidden(5));
    ASSERT_EQ(g->rowCount(), subcuentas.size() + 1);
    EXPECT_EQ(g->cell(1, 1), QStringLiteral("12.500000"));
    EXPECT_EQ(g->cell(2, 1), QStringLiteral("01/06/2026"));
    EXPECT_EQ(g->cell(6, 1), QString::number(pc0));
    EXPECT_EQ(g->cell(1, 2), QStringLiteral("Nulo"));
    EXPECT_EQ(g->cell(2, 2), QStringLiteral("Nulo"));
    EXPECT_EQ(g->cell(1, 3), QStringLiteral("Nulo"));
    // Rows 2 and 3 both read Nulo; what tells them apart is column 6, empty where there is no
    // product-account record to hang a price on.
    EXPECT_TRUE(g->cell(6, 3).isEmpty());
    EXPECT_EQ(g->currentColumn(), 3);
    EXPECT_EQ(g->currentRow(), 1);

    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.precio) + " " + c.fecha + " fila " + std::to_string(c.fila));
        QTest::mouseClick(u->btnLimpiar, Qt::LeftButton);
        dlg->clear();
        // Counted anew in each case, since a case that saves leaves its row for the next.
        const qint64 antes = precios();
        if (c.fila > 0) {
            tecleaCelda(g, 3, c.fila, QString::fromLatin1(c.precio));
            if (*c.fecha) tecleaCelda(g, 4, c.fila, QString::fromLatin1(c.fecha));
        }
        // Letters are told as the cell is left, and again by the save.
        if (c.mensaje.startsWith(u'\'')) {
            EXPECT_EQ(dlg->texts(), QStringList{c.mensaje});
        }
        dlg->clear();
        QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
        EXPECT_EQ(dlg->texts(), QStringList{c.mensaje});
        EXPECT_EQ(precios(), antes + (c.guarda ? 1 : 0));
    }
    // The grid was read again: the newest price of each subaccount.
    EXPECT_EQ(g->cell(1, 1), QStringLiteral("13.500000"));
    EXPECT_EQ(g->cell(2, 1), QStringLiteral("02/07/2026"));
    EXPECT_EQ(g->cell(1, 2), QStringLiteral("15.000000"));
    EXPECT_EQ(uno(QStringLiteral("SELECT precio FROM \"productos cuentas precios\" WHERE idproductocuenta = :v"), pc1),
              150000);

    // The new date is typed over the mask "00/00/0000".
    {
        // Opened by hand instead of through tecleaCelda, which would type and commit. The mask is
        // compared by its beginning because Qt may add the blank character to it.
        const QPoint c = g->visualItemRect(g->item(2, 4)).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, c);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, c);
        auto *editor = qobject_cast<QLineEdit *>(g->window()->focusWidget());
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(editor->inputMask().startsWith(QStringLiteral("00/00/0000"))) << editor->inputMask().toStdString();
        QTest::keyClick(editor, Qt::Key_Escape);
    }
    // A date that is none is told at once and the cell stays current.
    dlg->clear();
    // 31/02/2026 fits the mask, so only a calendar check can refuse it.
    tecleaCelda(g, 4, 2, QStringLiteral("31/02/2026"));
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("EConvertError '31/02/2026' no es una fecha válida")});
    EXPECT_EQ(g->currentColumn(), 4);
    EXPECT_EQ(g->currentRow(), 2);
}

TEST_F(PreciosVenta, FuelLayoutTakesTheIEPSOfTheDayChosen) {
    // Both changes come before the window is opened, since the layout is already settled when it
    // appears. The fuel layout is expected although the key is in lower case with blanks around
    // it.
    dbm->ClaveEmpresa = QStringLiteral(" varena ");
    sqlFirm(QStringLiteral("UPDATE \"catalogo cuentas contables\" SET nomcuentafijo = 'GASOLINA MAGNA' "
                           "WHERE idcuentacontable = ") +
            QString::number(subcuentas[0]));
    QPointer<TfrmAltaPrecios> w = abrePrecios();
    ASSERT_TRUE(w);
    auto *u = w->ui.get();
    auto *g = u->grdProdCtas;
    EXPECT_TRUE(w->EsCombustible);
    EXPECT_EQ(g->cell(1, 0), QStringLiteral("PRECIO C/IEPS"));
    EXPECT_EQ(g->cell(5, 0), QStringLiteral("PRECIO TOTAL"));
    EXPECT_FALSE(g->isColHidden(5));
    EXPECT_TRUE(g->isColHidden(6));

    // Saving while the date is still 01/01/1900.
    tecleaCelda(g, 3, 1, QStringLiteral("20.50"));
    dlg->clear();
    const qint64 antes = precios();
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral(" Capture una fecha válida: ")});
    EXPECT_EQ(precios(), antes);

    // In this layout the date comes from the picker, not from column 4, which shows the tax.
    u->dtpFecha->setDate(QDate(2026, 7, 15));
    struct Caso {
        int col;
        const char *texto;
        const char *precio, *ieps, *total;
    };
    // The day's tax is 6.4555. Column 3 adds it: 20.50 gives 26.9555. Column 5 takes it off: 30
    // gives 23.5445, while 3 would give -3.4555, so the price stops at 0 and the total stays 3.
    // The case with 30 has to stay last because its total is the one saved below.
    const Caso casos[] = {
        {3, "20.50", "20.500000", "6.4555", "26.955500"},
        {5, "3", "0.000000", "6.4555", "3.000000"},
        {5, "30", "23.544500", "6.4555", "30.000000"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        tecleaCelda(g, c.col, 1, QString::fromLatin1(c.texto));
        EXPECT_EQ(g->cell(3, 1), QString::fromLatin1(c.precio));
        EXPECT_EQ(g->cell(4, 1), QString::fromLatin1(c.ieps));
        EXPECT_EQ(g->cell(5, 1), QString::fromLatin1(c.total));
    }
    // The other subaccounts have no fuel IEPS; the current price is the
    // month's (none yet) from its first day.
    EXPECT_EQ(g->cell(4, 2), QStringLiteral("-1"));
    // The June price of 12.5 is not shown: for 15/07/2026 the current price is looked for from
    // 01/07/2026.
    EXPECT_EQ(g->cell(1, 1), QStringLiteral("0"));
    EXPECT_EQ(g->cell(2, 1), QStringLiteral("01/07/2026"));

    dlg->clear();
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Se registraron correctamente los nuevos precios")});
    // The refused save wrote nothing, so the count taken before it still serves.
    EXPECT_EQ(precios(), antes + 1);
    // The June price belongs to the same record, so the newest date must come first. What is
    // stored is the total of 30, tax included, not the 23.5445.
    EXPECT_EQ(uno(QStringLiteral("SELECT precio FROM \"productos cuentas precios\" WHERE idproductocuenta = :v "
                                 "ORDER BY fecha DESC"),
                  pc0),
              300000);
    EXPECT_EQ(texto(QStringLiteral("SELECT fecha FROM \"productos cuentas precios\" WHERE idproductocuenta = :v "
                                   "ORDER BY fecha DESC"),
                    pc0)
                  .left(10),
              QStringLiteral("2026-07-15"));
}

}  // namespace
