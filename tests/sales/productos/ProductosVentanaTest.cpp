// The product catalogue window on the demo firm, opened from the menu and
// driven by keys: a product added with its first price, modified by its key
// and from the list, deletion refused for a row without id, the IEPS of a
// price, the SAT key chosen through the key search over the whole SAT
// catalogue, and the refusals that write nothing.
#include "pickers/TfrmBusquedaClaveProdServ.h"
#include "platform/money/AmountText.h"
#include "sales/productos/TfrmAltaProductos.h"
#include "ui_TfrmAltaProductos.h"
#include "ui_TfrmBusquedaClaveProdServ.h"

#include "tests/sales/productos/ProductosFixtureVentana.h"
#include "tests/support/ClavesProdServCompletas.h"

#include <QTreeWidgetItemIterator>

using namespace qv;

namespace {

// Adds nothing of its own to the fixture; it names the suite. The tests hold the window in a
// QPointer, so a window that has freed itself reads as null, while the Ui pointer taken from it
// dangles from that moment.
class AltaProductos : public test::CatalogoProductosTest {};

// The second product relies on the reset that follows the first save: no button is pressed between
// them, so a form still holding LIMP01 would show up in the row of LIMP02.
TEST_F(AltaProductos, MenuOpensTheCatalogueAndAddsAProductWithItsFirstPrice) {
    QPointer<TfrmAltaProductos> w = abreProductos();
    ASSERT_TRUE(w);
    auto *u = w->ui.get();
    EXPECT_TRUE(w->windowTitle().endsWith(QStringLiteral("  -  ALTA PRODUCTOS")));
    EXPECT_FALSE(frmMenuPublico->isVisible());
    EXPECT_EQ(u->lblCatalogo->text(), QStringLiteral("CATÁLOGO DE PRODUCTOS/SERVICIOS"));
    const int filas = w->modelo()->filas();
    ASSERT_GT(filas, 0);
    const int numero = u->edtNumProducto->text().toInt();
    // The proposed number is one above the highest in the same scope, so a highest number of 7
    // gives 8, and COALESCE makes an empty scope give 1. The query does not filter on eliminado,
    // so removed products still hold their numbers.
    EXPECT_EQ(numero, int(uno(QStringLiteral(
                          "SELECT COALESCE(MAX(numproducto), 0) + 1 FROM productos WHERE idempresa = 1 AND "
                          "tipoproducto = 'Servicios' AND tipofactura = 'Cliente' AND idcliente = 0 AND esfijo = 0 "
                          "AND idcuentacontable = 0"))));
    EXPECT_EQ(w->focusWidget(), u->edtNumProducto);

    // The price is typed as 1250.5 and rewritten with separators and two decimals. With the IEPS
    // box not ticked, the price with IEPS equals the price.
    capturaProducto(w, QStringLiteral("LIMP01"), QStringLiteral("Limpieza de oficinas"), QStringLiteral("1250.5"));
    EXPECT_EQ(u->edtPrecio->text(), QStringLiteral("1,250.50"));
    EXPECT_EQ(u->edtPrecioIEPS->text(), QStringLiteral("1,250.50"));
    EXPECT_EQ(w->focusWidget(), u->edtIEPS);
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    // The whole list of texts is compared, so an extra question or warning would fail here as
    // well.
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Se guardó exitosamente el producto")});
    const int id = int(uno(QStringLiteral("SELECT idproducto FROM productos WHERE claveproducto = 'LIMP01'")));
    ASSERT_GT(id, 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT numproducto FROM productos WHERE idproducto = :v"), id), numero);
    EXPECT_EQ(texto(QStringLiteral("SELECT descripcion FROM productos WHERE idproducto = :v"), id),
              QStringLiteral("Limpieza de oficinas"));
    // Amounts are stored as whole ten-thousandths: 1,250.50 x 10,000 = 12,505,000. The table name
    // contains a space, so SQL needs it in double quotes.
    EXPECT_EQ(uno(QStringLiteral("SELECT preciobase FROM \"productos precios\" WHERE idproducto = :v"), id), 12505000);
    // The new row is in the list; the window is ready for the next product.
    const int fila = w->modelo()->filaDe(id);
    // The row number is used as an index in the next lines, so the test stops here when the
    // product is not listed.
    ASSERT_GE(fila, 0);
    EXPECT_EQ(w->modelo()->fila(fila).numProducto, numero);
    EXPECT_EQ(w->modelo()->index(fila, 7).data().toString(), QStringLiteral("1,250.50"));
    EXPECT_EQ(u->edtNumProducto->text(), QString::number(numero + 1));
    EXPECT_TRUE(u->edtClave->text().isEmpty());

    // Price 0: the product without a price row.
    dlg->clear();
    capturaProducto(w, QStringLiteral("LIMP02"), QStringLiteral("Limpieza sin cargo"), QString());
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    const int id2 = int(uno(QStringLiteral("SELECT idproducto FROM productos WHERE claveproducto = 'LIMP02'")));
    ASSERT_GT(id2, 0);
    // Rows are counted instead of reading the price, because a missing row and a row holding 0 are
    // different results.
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"productos precios\" WHERE idproducto = :v"), id2), 0);

    QTest::mouseClick(u->btnSalida, Qt::LeftButton);
    QCoreApplication::processEvents();
    // processEvents() called outside an event loop does not carry out deleteLater(), so the
    // deferred deletion is sent by hand. Without this the QPointer would still point to the closed
    // window. Nothing may use u after this line.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(frmMenuPublico->isVisible());
}

// The list shows what each demo product sells for: "Precio Total" is the
// price with its IEPS, which for a price stored without IEPS is the price
// itself (ASESORIA: 5,000.00; GAMEPAD007: 956.04, its price list holding
// 9,560,400 ten-thousandths and no price with IEPS).
TEST_F(AltaProductos, PriceTotalOfTheListIsWhatTheProductSellsFor) {
    QPointer<TfrmAltaProductos> w = abreProductos();
    ASSERT_TRUE(w);
    // Both amounts are the texts the list displays, from columns 7 and 9 of the model, so the
    // thousands separator and the two decimals are compared too.
    const struct {
        const char *clave, *precio, *total;
    } casos[] = {{"ASESORIA", "5,000.00", "5,000.00"}, {"GAMEPAD007", "956.04", "956.04"}};
    for (const auto &k : casos) {
        SCOPED_TRACE(k.clave);
        const int id = int(uno(QStringLiteral("SELECT idproducto FROM productos WHERE claveproducto = :v"),
                               QString::fromLatin1(k.clave)));
        ASSERT_GT(id, 0);
        const int fila = w->modelo()->filaDe(id);
        if (fila < 0) continue;  // listed under another type of product
        EXPECT_EQ(w->modelo()->index(fila, 7).data().toString(), QString::fromLatin1(k.precio));
        EXPECT_EQ(w->modelo()->index(fila, 9).data().toString(), QString::fromLatin1(k.total));
    }
    // The loop skips a product the list does not hold, so it could end without comparing anything.
    // ASESORIA must therefore be listed, which guarantees at least one compared row.
    EXPECT_GE(w->modelo()->filaDe(int(uno(QStringLiteral("SELECT idproducto FROM productos WHERE claveproducto = "
                                                          "'ASESORIA'")))),
              0);
}

// One product is reached in three ways: by its key, by a click on its row and by its number. The
// parts build on each other, since the brand Kemper and the price 900 saved in the first are what
// the row click must load.
TEST_F(AltaProductos, KeyOrListRowModifiesTheProductAfterTheQuestion) {
    QPointer<TfrmAltaProductos> w = abreProductos();
    ASSERT_TRUE(w);
    auto *u = w->ui.get();
    const int asesoria = int(uno(QStringLiteral("SELECT idproducto FROM productos WHERE claveproducto = 'ASESORIA'")));
    ASSERT_GT(asesoria, 0);
    // The key of an existing product: the save modifies it, once asked.
    test::escribeComoUsuario(u->edtClave, QStringLiteral("ASESORIA"));
    // Enter on the key looks the product up. A non-zero IDProducto is what turns the next save
    // into a modification.
    QTest::keyClick(u->edtClave, Qt::Key_Return);
    EXPECT_EQ(w->IDProducto, asesoria);
    EXPECT_EQ(w->focusWidget(), u->edtMarca);
    test::escribeComoUsuario(u->edtMarca, QStringLiteral("Kemper"));
    u->mmoDescripcion->setFocus();
    QTest::keyClicks(u->mmoDescripcion, QStringLiteral("Asesoria contable mensual"));
    test::escribeComoUsuario(u->edtPrecio, QStringLiteral("900"));
    QTest::keyClick(u->edtPrecio, Qt::Key_Return);
    // The answer is set before the click because the question is raised and answered inside
    // mouseClick, which returns when the handler has finished.
    dlg->answer(ui::Answer::No);
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(),
              QStringList{QStringLiteral("Se actualizará la información del producto ¿Desea continuar?")});
    // After No the database still holds the old brand, while the form keeps the capture, so the
    // second click on the same button can save it without typing again.
    EXPECT_NE(texto(QStringLiteral("SELECT marcaproducto FROM productos WHERE idproducto = :v"), asesoria),
              QStringLiteral("Kemper"));
    dlg->clear();
    dlg->answer(ui::Answer::Yes);
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    // The last text is compared here because the question comes first again; the first pass has
    // already checked its wording.
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Se actualizó correctamente la información del producto"));
    EXPECT_EQ(texto(QStringLiteral("SELECT marcaproducto FROM productos WHERE idproducto = :v"), asesoria),
              QStringLiteral("Kemper"));
    // The typed 900 is 9,000,000 ten-thousandths. The price is read through the view, which gives
    // the product together with its price.
    EXPECT_EQ(
        uno(QStringLiteral("SELECT preciobase FROM vista_productos_datos_completos WHERE idproducto = :v"), asesoria),
        9000000);
    // The list row shows the change.
    const int fila = w->modelo()->filaDe(asesoria);
    ASSERT_GE(fila, 0);
    // Column 3 of the list is the brand. The row is looked up again by id after the save, so the
    // check does not depend on the product keeping its place.
    EXPECT_EQ(w->modelo()->index(fila, 3).data().toString(), QStringLiteral("Kemper"));

    // A click on the row loads the product for a change.
    const QRect r = u->grdProductos->visualRect(w->modelo()->index(fila, 5));
    // visualRect() answers in viewport coordinates, so the click goes to the viewport and not to
    // the grid. Column 5 is away from the check box in column 0; a click there would mark the row
    // for deletion.
    QTest::mouseClick(u->grdProductos->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(w->IDProducto, asesoria);
    EXPECT_EQ(u->edtMarca->text(), QStringLiteral("Kemper"));
    EXPECT_EQ(u->edtPrecio->text(), QStringLiteral("900.00"));
    EXPECT_EQ(u->btnGuardar->text(), QStringLiteral("Modificar"));
    // Clearing sets IDProducto back to 0, so a later save adds a product instead of overwriting
    // the one just shown. The button caption follows that state.
    QTest::mouseClick(u->btnLimpiar, Qt::LeftButton);
    EXPECT_EQ(w->IDProducto, 0);
    EXPECT_EQ(u->btnGuardar->text(), QStringLiteral("Guardar"));

    // Enter on a stored number shows that product; the number field keeps
    // the next free number.
    const int num = int(uno(QStringLiteral("SELECT numproducto FROM productos WHERE idproducto = :v"), asesoria));
    // Read after the clearing, so it is the next free number. Both lookups below must bring it
    // back, whatever number was typed.
    const QString propuesto = u->edtNumProducto->text();
    test::escribeComoUsuario(u->edtNumProducto, QString::number(num));
    QTest::keyClick(u->edtNumProducto, Qt::Key_Return);
    EXPECT_EQ(w->IDProducto, asesoria);
    EXPECT_EQ(u->edtNumProducto->text(), propuesto);
    EXPECT_EQ(w->focusWidget(), u->mmoDescripcion);

    // Enter on a number no product has: a new product from the start, the
    // next free number proposed again, the focus on the key.
    test::escribeComoUsuario(u->edtNumProducto, QStringLiteral("987654"));
    QTest::keyClick(u->edtNumProducto, Qt::Key_Return);
    // ASESORIA was loaded just before. If a failed lookup kept its id, the next save would change
    // that product under the guise of a new one.
    EXPECT_EQ(w->IDProducto, 0);
    EXPECT_EQ(u->edtNumProducto->text(), propuesto);
    EXPECT_TRUE(u->mmoDescripcion->toPlainText().isEmpty());
    EXPECT_EQ(u->btnGuardar->text(), QStringLiteral("Guardar"));
    EXPECT_EQ(w->focusWidget(), u->edtClave);
}

// Products are removed by setting eliminado, not by deleting rows. The test first faces a list
// without real products, then adds two and deletes one of them.
TEST_F(AltaProductos, DeletionIsRefusedForARowWithoutIdAndDeletesMarkedProducts) {
    // An empty catalogue: number 1 and one empty row.
    sqlFirm(QStringLiteral("UPDATE productos SET eliminado = 1 WHERE idempresa = 1"));
    // Created after the mass update, so it needs a removal of its own. It leaves behind a number
    // that was used but belongs to no listed product.
    const int a = concepto(0, QStringLiteral("Servicio que se borra"), 0);
    sqlFirm(QStringLiteral("UPDATE productos SET eliminado = 1 WHERE idproducto = ") + QString::number(a));
    QPointer<TfrmAltaProductos> w = abreProductos();
    ASSERT_TRUE(w);
    auto *u = w->ui.get();
    // An empty catalogue still shows one filler row with id 0, so a count of 1 does not mean that
    // there is one product. Code that acts on rows has to look at idProducto.
    ASSERT_EQ(w->modelo()->filas(), 1);
    EXPECT_EQ(w->modelo()->fila(0).idProducto, 0);
    // Numbers run on past removed products.
    EXPECT_GT(u->edtNumProducto->text().toInt(), 0);

    // The filler row is marked through the model's check state, the role a view uses for its check
    // boxes.
    w->modelo()->setData(w->modelo()->index(0, 0), Qt::Checked, Qt::CheckStateRole);
    QTest::mouseClick(u->btnEliminarSel, Qt::LeftButton);
    // One text in the list means that the refusal came without the confirmation question. The
    // comparison includes the comma and blank at its end.
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("No se pueden eliminar los productos: , ")});
    EXPECT_EQ(w->modelo()->filas(), 1);

    // Two products added; one of them marked and deleted after the question.
    w->modelo()->marca(0, false);
    dlg->clear();
    capturaProducto(w, QStringLiteral("BORRA1"), QStringLiteral("Primero"), QStringLiteral("10"));
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    capturaProducto(w, QStringLiteral("BORRA2"), QStringLiteral("Segundo"), QStringLiteral("20"));
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    // Two rows and not three: the filler row disappears once the list holds a real product.
    ASSERT_EQ(w->modelo()->filas(), 2);
    const QRect caja = u->grdProductos->visualRect(w->modelo()->index(0, 0));
    // The check box sits at the left edge of the cell, so the click lands half a row height in
    // from there; in a row 20 pixels high that is 10 pixels. The centre of a wide cell could miss
    // the box.
    QTest::mouseClick(u->grdProductos->viewport(), Qt::LeftButton, {},
                      QPoint(caja.left() + caja.height() / 2, caja.center().y()));
    ASSERT_TRUE(w->modelo()->fila(0).marcada);
    dlg->clear();
    // The answer has to be waiting before the button is pressed, as the question is dealt with
    // during the click.
    dlg->answer(ui::Answer::Yes);
    QTest::mouseClick(u->btnEliminarSel, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(),
              QStringList{QStringLiteral("Se eliminarán los productos/servicios seleccionados, ¿Desea continuar?")});
    // Both products are counted by key, which shows that the unmarked one survived and not just
    // that something was deleted.
    EXPECT_EQ(productosConClave(QStringLiteral("BORRA1")), 0);
    EXPECT_EQ(productosConClave(QStringLiteral("BORRA2")), 1);
    // The remaining product moves up to row 0, so a row number taken before a deletion must not be
    // used after it.
    ASSERT_EQ(w->modelo()->filas(), 1);
    EXPECT_EQ(w->modelo()->fila(0).clave, QStringLiteral("BORRA2"));
}

// Price 100.00 at a rate of 8 %: the IEPS and the total follow the tick.
TEST_F(AltaProductos, IEPSFollowsThePriceTheRateAndTheTick) {
    struct Caso {
        const char *porcentaje;  // the month's "IEPS Azucares" as stored (percent)
        bool grava;              // the company charges IEPS
        const char *precio;
        bool tiene;
        const char *etiqueta, *ieps, *total;
    };
    // The amounts are rounded to two decimals. 1.6451 % of 100 is 1.6451, shown as 1.65; 8 % of
    // 1,234.56 is 98.7648, shown as 98.76, and the total is 1,333.32. When the company does not
    // charge IEPS the label reads 0 % and the tick adds nothing.
    const Caso casos[] = {
        {"8", true, "100", true, "(8%) IEPS", "8.00", "108.00"},
        {"8", true, "100", false, "(8%) IEPS", "0.00", "100.00"},
        {"8", false, "100", true, "(0%) IEPS", "0.00", "100.00"},
        {"1.6451", true, "100", true, "(1.6451%) IEPS", "1.65", "101.65"},
        {"8", true, "1,234.56", true, "(8%) IEPS", "98.76", "1,333.32"},
        {"8", true, "", true, "(8%) IEPS", "0.00", "0.00"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.porcentaje) + " " + c.precio + (c.tiene ? " con" : " sin"));
        // The old rates of this type go first, so the inserted one is the sole candidate. This
        // happens before the window opens because the label is expected to show the rate at once.
        sqlFirm(QStringLiteral("DELETE FROM \"porcentajes tasas\" WHERE tipoporcentaje = 'IEPS Azucares'"));
        // The rate is stored in the same ten-thousandths as money, while still being a percentage:
        // "8" becomes 80000 and "1.6451" becomes 16451.
        sqlFirm(QStringLiteral("INSERT INTO \"porcentajes tasas\" (fecha, ejercicio, mes, tipoporcentaje, "
                               "porcentaje, usuario) VALUES ('2026-01-01', 2026, 1, 'IEPS Azucares', %1, 'ADMIN')")
                    .arg(Currency::fromString(QString::fromLatin1(c.porcentaje)).raw()));
        dbm->GravaIEPS = c.grava;
        QPointer<TfrmAltaProductos> w = abreProductos();
        ASSERT_TRUE(w);
        auto *u = w->ui.get();
        EXPECT_EQ(u->lblIEPS->text(), QString::fromLatin1(c.etiqueta));
        capturaProducto(w, QStringLiteral("IEPS01"), QStringLiteral("Refresco"), QString::fromLatin1(c.precio));
        // A new window starts with the box not ticked, so one press of the space bar ticks it, and
        // the cases without IEPS leave it alone.
        if (c.tiene) {
            u->chkTieneIEPS->setFocus();
            QTest::keyClick(u->chkTieneIEPS, Qt::Key_Space);
        }
        EXPECT_EQ(u->chkTieneIEPS->isChecked(), c.tiene);
        EXPECT_EQ(u->edtIEPS->text(), QString::fromLatin1(c.ieps));
        EXPECT_EQ(u->edtPrecioIEPS->text(), QString::fromLatin1(c.total));
        QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
        const int id = int(uno(QStringLiteral("SELECT idproducto FROM productos WHERE claveproducto = 'IEPS01'")));
        ASSERT_GT(id, 0);
        // Without a price there is no price row to read, so this case checks its absence.
        if (QString::fromLatin1(c.precio).isEmpty()) {
            EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"productos precios\" WHERE idproducto = :v"), id), 0);
        } else {
            // The expected value comes from the displayed text, so the stored amount must be the
            // rounded one: 98.76 gives 987600, where the unrounded product would give 987648.
            EXPECT_EQ(uno(QStringLiteral("SELECT ieps FROM \"productos precios\" WHERE idproducto = :v"), id),
                      importeDeTexto(QString::fromLatin1(c.ieps)).raw());
            EXPECT_EQ(uno(QStringLiteral("SELECT precioieps FROM \"productos precios\" WHERE idproducto = :v"), id),
                      importeDeTexto(QString::fromLatin1(c.total)).raw());
        }
        // The price row goes before the product it refers to. If IEPS01 stayed, the next case
        // would type the key of an existing product and would no longer be adding one.
        sqlFirm(QStringLiteral("DELETE FROM \"productos precios\" WHERE idproducto = ") + QString::number(id));
        sqlFirm(QStringLiteral("DELETE FROM productos WHERE idproducto = ") + QString::number(id));
        // The window is deleted directly, without its closing steps, so the next case gets one
        // that reads the new rate. The QPointer turns null by itself.
        delete w.data();
    }
}

// The path runs from the product window to the search and back: a double click on a node closes
// the search and leaves the key and its description in the product, which is then saved.
TEST_F(AltaProductos, SatKeyIsChosenThroughTheKeySearchOverTheWholeCatalogue) {
    // The keys must be loaded before the search is opened. A partly loaded catalogue stops the
    // test here instead of failing later as a node that cannot be found.
    ASSERT_GE(test::cargaClavesProdServCompletas(firm()), 52514);
    QPointer<TfrmAltaProductos> w = abreProductos();
    ASSERT_TRUE(w);
    auto *u = w->ui.get();
    capturaProducto(w, QStringLiteral("GATO01"), QStringLiteral("Gato de compania"), QStringLiteral("500"));
    // cbxCveUnidad runs parallel to the entries of the combo box, so a position in one is valid in
    // the other. If H87 were missing, indexOf would give -1 and the combo box would have no
    // selection, which the next line catches.
    u->cbxUnidadMed->setCurrentIndex(w->cbxCveUnidad.indexOf(QStringLiteral("H87")));
    ASSERT_GE(u->cbxUnidadMed->currentIndex(), 0);
    QTest::mouseClick(u->btnCveProdServ, Qt::LeftButton);
    // The search is reached through its global pointer. The click returns while the search is
    // still open, so it does not block the caller in an event loop of its own.
    QPointer<TfrmBusquedaClaveProdServ> d = frmBusquedaClaveProdServ;
    ASSERT_TRUE(d);
    EXPECT_EQ(d->Origen, QStringLiteral("Alta Productos"));
    test::escribeComoUsuario(d->ui->edtClaveProdServ, QStringLiteral("gatos vivos"));
    QTest::keyClick(d->ui->edtClaveProdServ, Qt::Key_Return);
    // Stays null when the filter yields no such node, and the assertion below then stops before it
    // is used.
    QTreeWidgetItem *gatos = nullptr;
    // The iterator visits nodes at every depth, so the key is found under its parent groups
    // without knowing the levels.
    for (QTreeWidgetItemIterator it(d->ui->trvCatalogoFiltro); *it; ++it)
        if (TfrmBusquedaClaveProdServ::ClaveDeNodo(*it) == QLatin1String("10101501")) gatos = *it;
    ASSERT_NE(gatos, nullptr);
    auto *t = d->ui->trvCatalogoFiltro;
    // Scrolling also opens collapsed parents. Without it the node could lie outside the viewport
    // or be hidden, and its rectangle would give no usable point to click.
    t->scrollToItem(gatos);
    const QPoint centro = t->visualItemRect(gatos).center();
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, centro);
    // The single click selects the node and the double click chooses it. From here on gatos and t
    // belong to a search that is closing and must not be used.
    QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, centro);
    // The search is freed by a deferred deletion, which has to be sent by hand before the pointer
    // can be seen to be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(d.isNull());
    EXPECT_EQ(u->edtClaveProdServ->text(), QStringLiteral("10101501"));
    EXPECT_EQ(u->lblDescProdServ->text(), QStringLiteral("Gatos vivos"));
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Se guardó exitosamente el producto"));
    const int id = int(uno(QStringLiteral("SELECT idproducto FROM productos WHERE claveproducto = 'GATO01'")));
    ASSERT_GT(id, 0);
    // Key and unit are read back through the view, so the check covers what readers of the full
    // product data get, not just what the form displayed.
    EXPECT_EQ(
        texto(QStringLiteral("SELECT claveprodserv FROM vista_productos_datos_completos WHERE idproducto = :v"), id),
        QStringLiteral("10101501"));
    EXPECT_EQ(
        texto(QStringLiteral("SELECT claveunidad FROM vista_productos_datos_completos WHERE idproducto = :v"), id),
        QStringLiteral("H87"));
}

// Each refusal: its message, the focus on the field, the capture kept and
// nothing written.
TEST_F(AltaProductos, RefusalsWriteNothingAndKeepTheCapture) {
    // This product occupies a number in the same numbering the window uses; the first case types
    // that number again.
    const int otro = concepto(0, QStringLiteral("Producto de otro empleado"), 0);
    const int numOcupado = int(uno(QStringLiteral("SELECT numproducto FROM productos WHERE idproducto = :v"), otro));
    ASSERT_GT(numOcupado, 0);
    struct Caso {
        const char *campo;  // the field typed last
        QString texto;
        QString mensaje;
        // Object name of the widget that must hold the focus after the refusal; null means that
        // the focus is not checked for that case.
        const char *foco;
    };
    const Caso casos[] = {
        {"edtNumProducto", QString::number(numOcupado),
         QStringLiteral("El número de producto o redacción ya existe para el cliente. "), nullptr},
        {"edtClaveProdServ", QStringLiteral("99999999"),
         QStringLiteral("La clave de producto o servicio 99999999 no está en el catálogo del SAT"), "edtClaveProdServ"},
        {"edtPrecio", QStringLiteral("12abc"), QStringLiteral("'12abc' no es un valor numérico válido."), "edtPrecio"},
        {"edtPrecio", QStringLiteral("-5"), QStringLiteral("El importe no puede ser negativo."), "edtPrecio"},
        {"edtIEPS", QStringLiteral("x1"), QStringLiteral("'x1' no es un valor numérico válido."), "edtIEPS"},
        {"edtPrecioIEPS", QStringLiteral("-1"), QStringLiteral("El importe no puede ser negativo."), "edtPrecioIEPS"},
    };
    QPointer<TfrmAltaProductos> w = abreProductos();
    ASSERT_TRUE(w);
    auto *u = w->ui.get();
    // Counted after the product above was created and before the first case, so any row written by
    // a refused save changes the total.
    const qint64 productos = uno(QStringLiteral("SELECT COUNT(*) FROM productos"));
    const qint64 precios = uno(QStringLiteral("SELECT COUNT(*) FROM \"productos precios\""));
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.texto.toStdString());
        // A refusal keeps what was typed, so without clearing the wrong value of one case would
        // still be there in the next.
        QTest::mouseClick(u->btnLimpiar, Qt::LeftButton);
        capturaProducto(w, QStringLiteral("MALO01"), QStringLiteral("Producto rechazado"), QStringLiteral("10"));
        // The field is found by its object name, so renaming it in the form breaks the case at the
        // assertion below.
        auto *campo = w->findChild<QLineEdit *>(QString::fromLatin1(c.campo));
        ASSERT_NE(campo, nullptr);
        test::escribeComoUsuario(campo, c.texto);
        dlg->clear();
        QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
        // Stops the test when nothing was said, because first() must not be called on an empty
        // list.
        ASSERT_FALSE(dlg->texts().isEmpty());
        // The first message is compared and later ones are tolerated, unlike the checks that
        // compare the whole list.
        EXPECT_EQ(dlg->texts().first(), c.mensaje);
        if (c.foco) {
            EXPECT_EQ(w->focusWidget(), w->findChild<QWidget *>(QString::fromLatin1(c.foco)));
        }
        EXPECT_EQ(u->edtClave->text(), QStringLiteral("MALO01"));
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM productos")), productos);
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"productos precios\"")), precios);
    }
}

}  // namespace

namespace {

// Every menu item of the product windows opens its window under its caption
// and hides the menu; closing it brings the menu back.
TEST_F(AltaProductos, EachMenuItemOpensItsWindow) {
    struct Caso {
        // The class name is searched for inside the run-time type name, because typeid may
        // decorate it. The caption tells apart the items that share a class, such as products and
        // prices.
        const char *item, *clase, *titulo;
    };
    const Caso casos[] = {
        {"mnnProductos", "TfrmAltaProductos", "  -  ALTA PRODUCTOS"},
        {"mnnPrecios", "TfrmAltaProductos", "  -  ALTA DE PRECIOS"},
        {"mniAltaPrecios", "TfrmAltaProductos", "  -  ALTA DE PRECIOS"},
        {"mniPreciosVenta", "TfrmAltaPrecios", "  -  ALTA DE PRECIOS DE VENTA"},
        {"mniAltaRedaccion", "TfrmAltaRedaccion", "  -  ALTA DE REDACCIÓN"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.item);
        dlg->clear();
        frmMenuPublico->ItemClick(QString::fromLatin1(c.item));
        EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'|').toStdString();
        QWidget *w = nullptr;
        // typeid on the dereferenced pointer gives the real class of the window, as QWidget is
        // polymorphic. Hidden windows are skipped, so one left over from before cannot match.
        for (QWidget *t : QApplication::topLevelWidgets())
            if (t->isVisible() && t->metaObject() && t->inherits("QWidget") &&
                QString::fromLatin1(typeid(*t).name()).contains(QString::fromLatin1(c.clase)))
                w = t;
        ASSERT_NE(w, nullptr);
        // The caption is the company name in capitals followed by the suffix. The suffix is read
        // as UTF-8 because of the accent in REDACCIÓN, which Latin-1 would split into two
        // characters.
        EXPECT_EQ(w->windowTitle(), dbm->RazonSocial.toUpper() + QString::fromUtf8(c.titulo));
        EXPECT_FALSE(frmMenuPublico->isVisible());
        w->close();
        QCoreApplication::processEvents();
        // Carries out the deletion that closing has postponed, so the search for the next window
        // does not meet this one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(frmMenuPublico->isVisible());
    }
}

}  // namespace

namespace {

// A window freed while a field holds the focus (the menu closing, the
// program ending) runs no field handler on its destroyed form.
TEST_F(AltaProductos, WindowFreedWithTheFocusInAFieldRunsNoHandler) {
    for (const char *item : {"mnnProductos", "mniPreciosVenta", "mniAltaRedaccion"}) {
        SCOPED_TRACE(item);
        frmMenuPublico->ItemClick(QString::fromLatin1(item));
        QWidget *w = nullptr;
        // The window is recognised by the separator that captions carry between company and title.
        // The menu is excluded by pointer, so it cannot be taken for the window and deleted.
        for (QWidget *t : QApplication::topLevelWidgets())
            if (t->isVisible() && t != frmMenuPublico && t->windowTitle().contains(QStringLiteral("  -  "))) w = t;
        ASSERT_NE(w, nullptr);
        // A field receives the real keyboard focus in the active window only. Without this,
        // setFocus() would just be remembered and the delete would cause no loss of focus to test.
        QApplication::setActiveWindow(w);
        auto *campo = w->findChildren<QLineEdit *>().value(0);
        ASSERT_NE(campo, nullptr);
        campo->setFocus();
        // The child fields are destroyed after the form's own destructor has run, and a focused
        // field loses its focus at that point. Handlers tied to leaving a field must be
        // disconnected or silent by then.
        delete w;
        QCoreApplication::processEvents();
    }
}

}  // namespace
