// The numbered wordings on the demo firm: from the menu for the company's
// general wordings (the window stays for the next one), and modally from the
// product search for the customer it shows (the search's list refreshed when
// the wording is saved); the refusals write nothing.
#include "pickers/TfrmBusquedaProductos.h"
#include "sales/productos/TfrmAltaRedaccion.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaProductos.h"
#include "ui_TfrmAltaRedaccion.h"
#include "ui_TfrmBusquedaProductos.h"

#include "tests/sales/productos/ProductosFixtureVentana.h"

using namespace qv;

namespace {

// The tests reach the window through the global frmAltaRedaccion, whether the menu or the product
// search opened it, so at most one such window is expected at a time.
class AltaRedaccion : public test::CatalogoProductosTest {
protected:
    void TearDown() override {
        // Removes a window that a test leaves open, including one stopped by an assertion, before
        // the base fixture takes down what it depends on. After a test that closed its window the
        // global must be null again, or the window would be freed twice.
        delete frmAltaRedaccion;
        CatalogoProductosTest::TearDown();
    }
    // Counts the products whose description is exactly this text; 0 shows that a wording was not
    // saved.
    qint64 redacciones(const QString &texto) {
        return uno(QStringLiteral("SELECT COUNT(*) FROM productos WHERE descripcion = :v"), texto);
    }
};

TEST_F(AltaRedaccion, MenuWindowProposesTheNumberShowsAStoredOneAndStaysForTheNext) {
    // Stored before the window opens, because the proposed number is the highest stored one plus
    // one.
    const int stored = concepto(0, QStringLiteral("Honorarios por asesoria"), 0);
    const int numStored = int(uno(QStringLiteral("SELECT numproducto FROM productos WHERE idproducto = :v"), stored));
    frmMenuPublico->ItemClick(QStringLiteral("mniAltaRedaccion"));
    QPointer<TfrmAltaRedaccion> w = frmAltaRedaccion;
    ASSERT_TRUE(w);
    auto *u = w->ui.get();
    EXPECT_TRUE(w->windowTitle().endsWith(QStringLiteral("  -  ALTA DE REDACCIÓN")));
    EXPECT_EQ(w->windowModality(), Qt::NonModal);
    const int propuesto = u->edtNumRedaccion->text().toInt();
    EXPECT_EQ(propuesto, numStored + 1);
    EXPECT_EQ(w->focusWidget(), u->edtNumRedaccion);

    // A stored number: its text, read-only, and no saving.
    test::escribeComoUsuario(u->edtNumRedaccion, QString::number(numStored));
    // Enter looks up the number. A stored wording is shown for reading, so both the text and the
    // save button are disabled and it cannot be overwritten from here.
    QTest::keyClick(u->edtNumRedaccion, Qt::Key_Return);
    EXPECT_EQ(u->mmoDescripcion->toPlainText(), QStringLiteral("Honorarios por asesoria"));
    EXPECT_FALSE(u->mmoDescripcion->isEnabled());
    EXPECT_FALSE(u->btnGuardar->isEnabled());

    // Clearing enables the text again and brings back the same proposal, since nothing has been
    // saved in between.
    QTest::mouseClick(u->btnLimpiar, Qt::LeftButton);
    EXPECT_FALSE(w.isNull());
    EXPECT_TRUE(u->mmoDescripcion->isEnabled());
    EXPECT_EQ(u->edtNumRedaccion->text(), QString::number(propuesto));
    // The same key on a number not yet in use moves on to the text, where a stored number would
    // have been shown.
    QTest::keyClick(u->edtNumRedaccion, Qt::Key_Return);
    EXPECT_EQ(w->focusWidget(), u->mmoDescripcion);
    QTest::keyClicks(u->mmoDescripcion, QStringLiteral("Renta de equipo de computo"));
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    // A successful save is silent in this window, so any text here is an error; it is printed to
    // show which one.
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(QLatin1Char('|')).toStdString();
    const int id = int(uno(QStringLiteral("SELECT idproducto FROM productos WHERE descripcion = :v"),
                           QStringLiteral("Renta de equipo de computo")));
    ASSERT_GT(id, 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT numproducto FROM productos WHERE idproducto = :v"), id), propuesto);
    // A wording is a row in productos with derived columns: the number doubles as its key in text
    // form, and the brand and unit are fixed words.
    EXPECT_EQ(texto(QStringLiteral("SELECT claveproducto FROM productos WHERE idproducto = :v"), id),
              QString::number(propuesto));
    EXPECT_EQ(texto(QStringLiteral("SELECT marcaproducto FROM productos WHERE idproducto = :v"), id),
              QStringLiteral("Redacción"));
    EXPECT_EQ(texto(QStringLiteral("SELECT unimedproducto FROM productos WHERE idproducto = :v"), id),
              QStringLiteral("No aplica"));
    // Still open, on the next number.
    ASSERT_FALSE(w.isNull());
    // The proposal moves on by one after the save: with 4 stored before the test, 5 is saved here
    // and 6 is proposed next.
    EXPECT_EQ(u->edtNumRedaccion->text(), QString::number(propuesto + 1));
    EXPECT_TRUE(u->mmoDescripcion->toPlainText().isEmpty());
    QTest::mouseClick(u->btnSalir, Qt::LeftButton);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(frmMenuPublico->isVisible());
}

// The same window behaves differently when opened from the search: it blocks the other windows,
// numbers within the customer and closes after one save.
TEST_F(AltaRedaccion, ProductSearchOpensItModallyForItsCustomerAndGetsItsListRefreshed) {
    const int cliente = idCliente(1);
    ASSERT_GT(cliente, 0);
    // Created without a parent, so the test owns it and deletes it at the end.
    QPointer<TfrmBusquedaProductos> b = new TfrmBusquedaProductos(nullptr);
    // The search gets its context before it is shown, as a calling window would do. The customer
    // and the types given here decide which products it lists and whom a new wording belongs to.
    b->Origen = QStringLiteral("FacturaElec3");
    b->IDCliente = cliente;
    b->TipoProducto = QStringLiteral("Servicios");
    b->TipoFactura = QStringLiteral("Cliente");
    b->CatalogoConceptos = QStringLiteral("CLIENTES");
    b->show();
    // isVisibleTo() tells whether the button would be visible along with the search, so it fails
    // when the button was hidden for this context.
    ASSERT_TRUE(b->ui->btnAltaRedaccion->isVisibleTo(b));
    // The click returns although the dialog is modal: it blocks input to other windows, not the
    // calling code. Therefore the lines below can work on it while it is open.
    QTest::mouseClick(b->ui->btnAltaRedaccion, Qt::LeftButton);
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(QLatin1Char('|')).toStdString();
    QPointer<TfrmAltaRedaccion> w = frmAltaRedaccion;
    ASSERT_TRUE(w);
    auto *u = w->ui.get();
    EXPECT_EQ(w->Origen, QStringLiteral("Busqueda Redaccion"));
    EXPECT_EQ(w->IDCliente, cliente);
    EXPECT_EQ(w->windowModality(), Qt::ApplicationModal);
    // The customer's first wording.
    EXPECT_EQ(u->edtNumRedaccion->text(), QStringLiteral("1"));
    QTest::keyClick(u->edtNumRedaccion, Qt::Key_Return);
    QTest::keyClicks(u->mmoDescripcion, QStringLiteral("Mantenimiento de jardines"));
    // Saving closes the dialog in this mode, so its deferred deletion is carried out before the
    // pointer is checked.
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    // The customer is part of the condition, so a wording saved among the general ones would not
    // be found.
    EXPECT_EQ(uno(QStringLiteral("SELECT numproducto FROM productos WHERE idcliente = :v AND descripcion = "
                                 "'Mantenimiento de jardines'"),
                  cliente),
              1);
    ASSERT_FALSE(b.isNull());
    QStringList lista;
    // Column 2 of the search list is the description. The list is read without searching again, so
    // the new text can come from nothing but the refresh after the save.
    for (int r = 0; r < b->Filas(); ++r) lista << b->ui->grdProd->model()->index(r, 2).data().toString();
    EXPECT_TRUE(lista.contains(QStringLiteral("Mantenimiento de jardines"))) << lista.join(u'|').toStdString();
    delete b.data();
}

// Each refusal: its message and nothing written.
TEST_F(AltaRedaccion, RefusalsWriteNothing) {
    struct Caso {
        const char *tipoProducto, *tipoFactura;
        // A null numero keeps the proposed number, while an empty one erases it; the two lead to
        // different refusals.
        const char *numero, *texto;
        QString mensaje;
        const char *foco;
    };
    // A text of blanks counts as no text. The case with Productos types a number itself, because
    // none is proposed for it.
    const Caso casos[] = {
        {"Servicios", "Proveedor", nullptr, "Gasto sin cuenta",
         QStringLiteral("Debe estar seleccionada el código del gasto para asociar la redacción"), nullptr},
        {"Servicios", "Cliente", "", "Sin numero", QStringLiteral("Debe capturar el número de la redacción"),
         "edtNumRedaccion"},
        {"Servicios", "Cliente", nullptr, "   ", QStringLiteral("Capture la redacción"), "mmoDescripcion"},
        {"Productos", "Cliente", "5", "Un bien",
         QStringLiteral("No puede dar de alta productos de bienes por este medio"), nullptr},
    };
    const qint64 antes = uno(QStringLiteral("SELECT COUNT(*) FROM productos"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensaje.toStdString());
        // Cleared before opening, since the case with Productos gives its message while the window
        // is being created.
        dlg->clear();
        // Opening through the registry lets each case set the window's types.
        QPointer<QWidget> v = shell::VentanasRegistro::abre(
            QStringLiteral("TfrmAltaRedaccion"), frmMenuPublico, QStringLiteral("  -  ALTA DE REDACCIÓN"),
            {{QStringLiteral("TipoProducto"), QString::fromLatin1(c.tipoProducto)},
             {QStringLiteral("TipoFactura"), QString::fromLatin1(c.tipoFactura)}});
        ASSERT_TRUE(v);
        // The cast is valid because the registry was asked for exactly this class by name.
        auto *w = static_cast<TfrmAltaRedaccion *>(v.data());
        auto *u = w->ui.get();
        if (QString::fromLatin1(c.tipoProducto) == QLatin1String("Productos")) {
            // Told as it opens, with no number proposed.
            EXPECT_EQ(dlg->texts(), QStringList{c.mensaje});
            EXPECT_TRUE(u->edtNumRedaccion->text().isEmpty());
            // The same message is expected once more at the save, so the one from the opening is
            // removed to let the list below hold a single entry.
            dlg->clear();
        }
        if (c.numero) test::escribeComoUsuario(u->edtNumRedaccion, QString::fromLatin1(c.numero));
        u->mmoDescripcion->setFocus();
        QTest::keyClicks(u->mmoDescripcion, QString::fromLatin1(c.texto));
        QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
        EXPECT_EQ(dlg->texts(), QStringList{c.mensaje});
        if (c.foco) {
            EXPECT_EQ(w->focusWidget(), w->findChild<QWidget *>(QString::fromLatin1(c.foco)));
        }
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM productos")), antes);
        // Deleted directly, since a refused window stays open with its capture.
        delete v.data();
    }
}

// Letters in the number are refused where they are typed and at the save:
// nothing is looked up or written and the focus stays on the number.
TEST_F(AltaRedaccion, LettersInTheNumberAreRefusedAndWriteNothing) {
    frmMenuPublico->ItemClick(QStringLiteral("mniAltaRedaccion"));
    QPointer<TfrmAltaRedaccion> w = frmAltaRedaccion;
    ASSERT_TRUE(w);
    auto *u = w->ui.get();
    const qint64 antes = uno(QStringLiteral("SELECT COUNT(*) FROM productos"));
    dlg->clear();
    test::escribeComoUsuario(u->edtNumRedaccion, QStringLiteral("12a"));
    // Enter in the field is the first of the two refusals; the save button below is the second,
    // reached with the same letters still in the number.
    QTest::keyClick(u->edtNumRedaccion, Qt::Key_Return);
    const QString mensaje = QStringLiteral("'12a' no es un valor entero válido");
    EXPECT_EQ(dlg->texts(), QStringList{mensaje});
    EXPECT_EQ(w->focusWidget(), u->edtNumRedaccion);
    // An enabled text shows that the number was not taken for a stored wording, which would have
    // locked it.
    EXPECT_TRUE(u->mmoDescripcion->isEnabled());
    QTest::keyClicks(u->mmoDescripcion, QStringLiteral("Servicio con letras"));
    dlg->clear();
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    ASSERT_FALSE(dlg->texts().isEmpty());
    // The message may come more than once during a save, so each text is compared and the count is
    // left open.
    for (const QString &t : dlg->texts()) EXPECT_EQ(t, mensaje);
    EXPECT_EQ(w->focusWidget(), u->edtNumRedaccion);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM productos")), antes);
    EXPECT_EQ(redacciones(QStringLiteral("Servicio con letras")), 0);
}

}  // namespace

namespace {

// The search freed while its wording dialog is open (its caller closing)
// frees the dialog with it and reloads nothing.
TEST_F(AltaRedaccion, SearchFreedWithTheDialogOpenReloadsNothing) {
    auto *b = new TfrmBusquedaProductos(nullptr);
    b->Origen = QStringLiteral("FacturaElec3");
    b->IDCliente = idCliente(1);
    b->TipoProducto = QStringLiteral("Servicios");
    b->TipoFactura = QStringLiteral("Cliente");
    b->CatalogoConceptos = QStringLiteral("CLIENTES");
    b->show();
    QTest::mouseClick(b->ui->btnAltaRedaccion, Qt::LeftButton);
    QPointer<TfrmAltaRedaccion> w = frmAltaRedaccion;
    ASSERT_TRUE(w);
    // Deleted at once and not through deleteLater(), so the dialog must be gone by the next line
    // without any events being processed.
    delete b;
    EXPECT_TRUE(w.isNull());
}

}  // namespace
