// The supplier charge notes window in the program as it really starts: "De
// Bienes" opened from the menu, a note of one concept line typed and saved
// from the keyboard, shown in the month's list, deleted, and "&Salir".
#include "database/DemoData.h"
#include "platform/db/Query.h"
#include "platform/ui/Grid.h"
#include "purchases/notas/TfrmAltaNotaCargo.h"
#include "tests/support/DesdeArranque.h"
#include "tests/support/Teclado.h"
#include "ui_TfrmAltaNotaCargo.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>

namespace {

using qv::database::DemoData;

// Takes the charge notes window through whole working sessions, from the accountant's login and
// the menu to the stored movements. abre logs in, opens the window and sets w and u, which every
// other step uses; encabezado types the number, day and supplier, linea fills one row of the grid,
// and btnGuardar stores the note. Results are read from the widgets and, through notas and
// movimientos, from the firm's database. The helpers contain ASSERTs, which leave only the helper,
// so the tests wrap them in ASSERT_NO_FATAL_FAILURE to stop as well.
class NotaCargoArranque : public qv::test::DesdeArranqueTest {
protected:
    void SetUp() override {
        DesdeArranqueTest::SetUp();
        // The lambda reads the global pointer when it is run, not here, where the window has not
        // been opened yet; deleting a null pointer does nothing.
        cierra = [] { delete frmAltaNotaCargo; };
    }
    // Counts the charge notes of the whole table, so a test that expects 1 relies on starting with
    // none.
    qint64 notas() {
        qv::db::Query q(firm(),
                        QStringLiteral("SELECT COUNT(*) AS n FROM facturas WHERE tipocomprobante = 'Nota Cargo'"));
        q.open();
        return q.field(QStringLiteral("n")).asInt64();
    }
    // Down in a closed list until `hecho` holds.
    template <class F>
    void bajaHasta(QComboBox *c, F hecho) {
        // The condition is tested before each key, so nothing is pressed if it already holds. The
        // number of presses is limited to the entries of the list, which means the loop can also
        // end without `hecho` being met; callers need to check the outcome.
        for (int i = 0; i < c->count() && !hecho(); ++i) QTest::keyClick(c, Qt::Key_Down);
    }
    // "De Bienes" from the menu, with the expense account 601.1 offered to
    // charge notes; June 2024 typed with Enter.
    void abre() {
        firm().execute(QStringLiteral(
            "UPDATE \"cuentas contables filtro\" SET filtronotacargoprov = 1 WHERE idcuentacontable IN (SELECT "
            "idcuentacontable FROM \"catalogo cuentas contables\" WHERE idempresa = 1 AND numcuentacontable IN "
            "('601', '601.1'))"));
        // The login comes after the filter update, so the window finds account 601.1 already
        // offered when it opens.
        entra(DemoData::Contador);
        // A failed login shows here as a missing menu, and the messages told on the way are
        // printed with the failure.
        ASSERT_NE(frmMenuPublico, nullptr) << dlg->texts().join(u'\n').toStdString();
        QAction *item = frmMenuPublico->Item(QStringLiteral("mniProgNotasCargoBienes"));
        ASSERT_NE(item, nullptr);
        item->trigger();
        ASSERT_NE(frmAltaNotaCargo, nullptr);
        w = frmAltaNotaCargo;
        u = w->ui.get();
        // QApplication::focusWidget() returns null while no window of the program is active, and
        // the focus checks from here on depend on it.
        QApplication::setActiveWindow(w);
        ASSERT_EQ(QApplication::focusWidget(), u->edtEjercicio);
        qv::test::escribeComoUsuario(u->edtEjercicio, QStringLiteral("2024"));
        QTest::keyClick(u->edtEjercicio, Qt::Key_Return);
        qv::test::escribeComoUsuario(u->edtMes, QStringLiteral("6"));
        QTest::keyClick(u->edtMes, Qt::Key_Return);
    }
    // The note's number and day typed with Enter, and the goods supplier
    // chosen in the supplier list (Enter not pressed there).
    void encabezado(const char *numero, const char *dia) {
        u->edtNumNota->setFocus();
        // keyClicks adds to whatever the field holds, so the number and the day must be blank when
        // this helper is called.
        QTest::keyClicks(u->edtNumNota, QString::fromLatin1(numero));
        QTest::keyClick(u->edtNumNota, Qt::Key_Return);
        QTest::keyClicks(u->edtDia, QString::fromLatin1(dia));
        QTest::keyClick(u->edtDia, Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), u->cbxNumProveedor);
        // The supplier is recognised by its RFC, kept in cbxRFCProv under the same index as its
        // number in the visible list.
        bajaHasta(u->cbxNumProveedor,
                  [&] { return w->cbxRFCProv.item(u->cbxNumProveedor->currentIndex()).trimmed() == u"IIA040805DZ4"; });
        // Repeated because bajaHasta may run out of entries without finding the supplier.
        ASSERT_EQ(w->cbxRFCProv.item(u->cbxNumProveedor->currentIndex()).trimmed(), QStringLiteral("IIA040805DZ4"));
        // The list of names has to follow the list of numbers to the same index.
        EXPECT_EQ(u->cbxNomProveedor->currentIndex(), u->cbxNumProveedor->currentIndex());
    }
    // A concept line: the concept chosen from the cell's list, then the
    // amount typed in its cell.
    void linea(int fila, const char *importe) {
        qv::ui::Grid *g = u->grdFacturas;
        g->setFocus();
        g->setCurrentCell(fila, 1);
        // F2 opens the cell's editor, which takes the focus; that is how the test gets hold of the
        // list, and a null cast means that no list was opened.
        QTest::keyClick(g, Qt::Key_F2);
        auto *lista = qobject_cast<QComboBox *>(QApplication::focusWidget());
        ASSERT_NE(lista, nullptr);
        lista->setCurrentIndex(lista->findText(QStringLiteral("Honorarios externos personas físicas")));
        // setCurrentIndex does not emit activated, the signal of a choice made by the user, so it
        // is emitted by hand.
        emit lista->activated(lista->currentIndex());
        // Lets the events queued by the choice run before the next cell is opened.
        QCoreApplication::processEvents();
        g->setFocus();
        g->setCurrentCell(fila, 2);
        QTest::keyClick(g, Qt::Key_F2);
        QWidget *editor = QApplication::focusWidget();
        // If no editor had opened, the focus would still be on the grid and the digits would go
        // there.
        ASSERT_TRUE(editor && editor != g);
        QTest::keyClicks(editor, QString::fromLatin1(importe));
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // The charge notes' movements (of one document when `documento` is
    // above 0) as "type amount", by type and amount.
    QStringList movimientos(int documento = 0) {
        // Without an argument the movements of all charge notes are listed; with an id, only those
        // of that document. The fixed order lets callers compare whole lists. Amounts are sorted
        // as numbers, so "Cargo 30.00" comes before "Cargo 200.00".
        qv::db::Query m(firm(), QStringLiteral("SELECT tipomovimiento, importe FROM contabilidad WHERE tipopoliza = "
                                               "'Nota Cargo'") +
                                    (documento > 0 ? QStringLiteral(" AND iddocumento = :f") : QString()) +
                                    QStringLiteral(" ORDER BY tipomovimiento, importe"));
        // Bound only when the condition with :f was added to the statement.
        if (documento > 0) m.bind(QStringLiteral("f"), documento);
        QStringList movs;
        for (m.open(); !m.eof(); m.next())
            movs << m.field(QStringLiteral("tipomovimiento")).asString() + u' ' +
                        m.field(QStringLiteral("importe")).asCurrency().toString(2);
        return movs;
    }

    // Both are null until abre has run. Neither is owned here: `u` points into the window, which
    // the cierra lambda deletes.
    TfrmAltaNotaCargo *w = nullptr;
    Ui::TfrmAltaNotaCargo *u = nullptr;
};

TEST_F(NotaCargoArranque, ElMenuAbreLaVentanaYLaNotaSeGuardaYSeEliminaDesdeElTeclado) {
    ASSERT_NO_FATAL_FAILURE(abre());
    EXPECT_TRUE(w->windowTitle().endsWith(QStringLiteral("  -  ALTA NOTAS DE CARGO DE PROVEEDORES")));
    EXPECT_EQ(w->TipoNota, QStringLiteral("Cargo"));
    ASSERT_EQ(QApplication::focusWidget(), u->edtNumNota);
    ASSERT_NO_FATAL_FAILURE(encabezado("C15", "18"));
    // encabezado stops on the supplier list without pressing Enter, so the step on to the IVA
    // question is made here.
    QTest::keyClick(u->cbxNumProveedor, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), u->cbxTieneIVA);
    QTest::keyClick(u->cbxTieneIVA, Qt::Key_Return);
    QTest::keyClick(u->cbxPorcIVA, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), u->edtTotal);
    QTest::keyClicks(u->edtTotal, QStringLiteral("1160"));
    QTest::keyClick(u->edtTotal, Qt::Key_Return);
    // The total is split at the rate the window starts with: 1160 / 1.16 = 1,000.00, and the
    // remaining 160.00 is IVA.
    EXPECT_EQ(u->edtSubtotal->text(), QStringLiteral("1,000.00"));
    EXPECT_EQ(u->edtIVA->text(), QStringLiteral("160.00"));
    ASSERT_EQ(QApplication::focusWidget(), u->cbxConcepto);
    // Moves down until the chosen concept gives a ListaConceptos of more than one entry, so that
    // the cells of the grid have something to offer.
    bajaHasta(u->cbxConcepto, [&] { return !w->ListaConceptos.isEmpty() && w->ListaConceptos.size() > 1; });
    QTest::keyClick(u->cbxConcepto, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), u->grdFacturas);

    ASSERT_NO_FATAL_FAILURE(linea(1, "1160"));
    // One line for the full 1160 brings the balance to zero, and the focus then moves on to the
    // save button.
    EXPECT_EQ(u->edtSaldo->text(), QStringLiteral("0.00")) << dlg->texts().join(u'|').toStdString();
    ASSERT_EQ(QApplication::focusWidget(), u->btnGuardar) << dlg->texts().join(u'|').toStdString();
    QTest::keyClick(u->btnGuardar, Qt::Key_Return);
    EXPECT_EQ(notas(), 1) << dlg->texts().join(u'|').toStdString();
    EXPECT_EQ(u->grdNotas->cell(1, 1), QStringLiteral("C15"));
    EXPECT_EQ(u->edtTotales->text(), QStringLiteral("1,160.00"));
    // A save blanks the number, ready for the next note.
    EXPECT_TRUE(u->edtNumNota->text().isEmpty());

    // Ticked and deleted.
    u->grdNotas->setChecked(0, 1, true);
    // Works on the ticked rows; the tick was set in column 0 of row 1, where the note has just
    // been listed.
    QTest::mouseClick(u->btnEliminarSel, Qt::LeftButton);
    EXPECT_EQ(notas(), 0) << dlg->texts().join(u'|').toStdString();
    EXPECT_TRUE(u->grdNotas->cell(1, 1).isEmpty());

    QTest::mouseClick(u->btnSalida, Qt::LeftButton);
    EXPECT_TRUE(frmMenuPublico->isVisible());
}

// "¿Tiene IVA?" or the rate changed after the lines split every line again
// (and the note saves at the rate last chosen); a "Sí" without a rate is
// told; a typed subtotal and IVA give the total from then on.
TEST_F(NotaCargoArranque, ElIVAYLaTasaCambiadosDespuesDeLasLineasLasDividenOtraVez) {
    ASSERT_NO_FATAL_FAILURE(abre());
    ASSERT_NO_FATAL_FAILURE(encabezado("C16", "18"));
    QTest::keyClick(u->cbxNumProveedor, Qt::Key_Return);
    // Goes straight to the total, leaving the IVA answer and the rate as the window proposes them.
    u->edtTotal->setFocus();
    QTest::keyClicks(u->edtTotal, QStringLiteral("1160"));
    QTest::keyClick(u->edtTotal, Qt::Key_Return);
    bajaHasta(u->cbxConcepto, [&] { return w->ListaConceptos.size() > 1; });
    QTest::keyClick(u->cbxConcepto, Qt::Key_Return);
    qv::ui::Grid *g = u->grdFacturas;
    ASSERT_FALSE(w->ListaConceptos.isEmpty());
    ASSERT_NO_FATAL_FAILURE(linea(1, "580"));
    // Two equal lines, 580 + 580 = 1160, so that a new split has to reach every line and not just
    // the current one.
    ASSERT_NO_FATAL_FAILURE(linea(2, "580"));
    EXPECT_EQ(u->edtSaldo->text(), QStringLiteral("0.00"));
    const auto elige = [](QComboBox *c, int i) {
        c->setCurrentIndex(i);
        emit c->activated(i);
    };
    // Finds a rate's index by its text. The search starts at 1 and falls back to 0, the entry
    // without a rate, which is how the case with an empty `tasa` leaves the rate unchosen.
    const auto tasa = [&](const char *t) {
        for (int i = 1; i < u->cbxPorcIVA->count(); ++i)
            if (u->cbxPorcIVA->itemText(i).trimmed() == QLatin1String(t)) return i;
        return 0;
    };
    // Note and lines as each choice splits them: subtotal, IVA, each
    // line's subtotal, IVA and rate.
    struct Caso {
        const char *nombre;
        int tiene;  // 0 "Sí", 1 "No"
        const char *tasa;
        const char *subtotal, *iva, *lineaSubtotal, *lineaIVA, *lineaTasa, *mensaje;
    };
    // The total of 1160 never changes, only its split: at 16 % each line is 580 / 1.16 = 500 plus
    // 80, and otherwise the whole 580 is subtotal. The last row returns to 16 % after the others,
    // so the split must be worked out from the full amount again and not from the previous result.
    const Caso casos[] = {
        {"al 16 %", 0, "16", "1,000.00", "160.00", "500.0000", "80.0000", "16.0000", ""},
        {"sin IVA", 1, "16", "1,160.00", "0.00", "580.0000", "0.0000", "0.0000", ""},
        {"al 0 %", 0, "0", "1,160.00", "0.00", "580.0000", "0.0000", "0.0000", ""},
        {"sin tasa elegida", 0, "", "1,160.00", "0.00", "580.0000", "0.0000", "0.0000",
         "Debe seleccionar el porcentaje de IVA"},
        {"al 16 % otra vez", 0, "16", "1,000.00", "160.00", "500.0000", "80.0000", "16.0000", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        dlg->clear();
        // The rate is set before the answer, so the handler of cbxTieneIVA runs last and finds the
        // rate in place.
        if (*c.tasa || c.tiene == 0) elige(u->cbxPorcIVA, tasa(c.tasa));
        elige(u->cbxTieneIVA, c.tiene);
        EXPECT_EQ(u->cbxPorcIVA->isEnabled(), c.tiene == 0);
        EXPECT_EQ(u->edtSubtotal->text(), QString::fromLatin1(c.subtotal));
        EXPECT_EQ(u->edtIVA->text(), QString::fromLatin1(c.iva));
        for (int fila : {1, 2}) {
            // `cell` takes the column first and the row second, the reverse of setCurrentCell in
            // linea.
            EXPECT_EQ(g->cell(4, fila), QString::fromLatin1(c.lineaSubtotal)) << fila;
            EXPECT_EQ(g->cell(5, fila), QString::fromLatin1(c.lineaIVA)) << fila;
            EXPECT_EQ(g->cell(7, fila), QString::fromLatin1(c.lineaTasa)) << fila;
        }
        // A case without a message must tell nothing at all. One with a message only has to
        // include it, since two choices are made and either may tell something.
        if (*c.mensaje)
            EXPECT_TRUE(dlg->texts().contains(QString::fromLatin1(c.mensaje))) << dlg->texts().join(u'|').toStdString();
        else
            EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'|').toStdString();
        // The lines still add up to the note's total after every new split.
        EXPECT_EQ(u->edtSaldo->text(), QStringLiteral("0.00"));
    }
    // Saved without IVA: no IVA movement.
    elige(u->cbxTieneIVA, 1);
    dlg->clear();
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    // The whole list is compared, so a third charge for IVA would fail the test: 1160 against 580
    // + 580.
    EXPECT_EQ(movimientos(), (QStringList{QStringLiteral("Abono 1160.00"), QStringLiteral("Cargo 580.00"),
                                          QStringLiteral("Cargo 580.00")}))
        << dlg->texts().join(u'|').toStdString();
    EXPECT_EQ(notas(), 1);
    // The subtotal typed and the IVA: the total follows, and a total typed
    // later no longer splits.
    EXPECT_EQ(u->cbxTieneIVA->currentIndex(), 0);
    // The save has put the answer back to "Sí", although "No" was the last choice, and the rate
    // can be chosen again.
    EXPECT_TRUE(u->cbxPorcIVA->isEnabled());
    u->edtSubtotal->setFocus();
    QTest::keyClicks(u->edtSubtotal, QStringLiteral("200"));
    QTest::keyClick(u->edtSubtotal, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), u->edtIVA);
    // With no IVA typed yet the total equals the subtotal.
    EXPECT_EQ(u->edtTotal->text(), QStringLiteral("200.00"));
    // Selected first so that the typing replaces the content instead of adding to it.
    u->edtIVA->selectAll();
    QTest::keyClicks(u->edtIVA, QStringLiteral("32"));
    QTest::keyClick(u->edtIVA, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), u->edtTotal);
    EXPECT_EQ(u->edtSubtotal->text(), QStringLiteral("200.00"));
    EXPECT_EQ(u->edtTotal->text(), QStringLiteral("232.00"));
    u->edtTotal->selectAll();
    QTest::keyClicks(u->edtTotal, QStringLiteral("500"));
    QTest::keyClick(u->edtTotal, Qt::Key_Return);
    // The typed 500 is dropped: once subtotal and IVA come from the user, the total is their sum,
    // 200 + 32 = 232.
    EXPECT_EQ(u->edtSubtotal->text(), QStringLiteral("200.00"));
    EXPECT_EQ(u->edtIVA->text(), QStringLiteral("32.00"));
    EXPECT_EQ(u->edtTotal->text(), QStringLiteral("232.00"));
    // Letters in the subtotal are refused and the total stays.
    dlg->clear();
    u->edtSubtotal->setFocus();
    u->edtSubtotal->selectAll();
    QTest::keyClicks(u->edtSubtotal, QStringLiteral("2x0"));
    QTest::keyClick(u->edtSubtotal, Qt::Key_Return);
    EXPECT_FALSE(dlg->texts().isEmpty());
    EXPECT_EQ(u->edtTotal->text(), QStringLiteral("232.00"));

    // 200.00 and 30.00 typed from the supplier's paper (16 % of 230.00 would
    // be 198.28 and 31.72) are saved as typed, the document and its
    // movements, balanced.
    elige(u->cbxTieneIVA, 0);
    // With 16 % chosen, an IVA worked out from the subtotal would be 32.00, so the 30.00 checked
    // below can only be the typed figure.
    elige(u->cbxPorcIVA, tasa("16"));
    u->edtSubtotal->setFocus();
    u->edtSubtotal->selectAll();
    QTest::keyClicks(u->edtSubtotal, QStringLiteral("200"));
    QTest::keyClick(u->edtSubtotal, Qt::Key_Return);
    u->edtIVA->selectAll();
    QTest::keyClicks(u->edtIVA, QStringLiteral("30"));
    QTest::keyClick(u->edtIVA, Qt::Key_Return);
    EXPECT_EQ(u->edtTotal->text(), QStringLiteral("230.00"));
    ASSERT_NO_FATAL_FAILURE(linea(1, "230"));
    EXPECT_EQ(u->edtSaldo->text(), QStringLiteral("0.00"));
    // The header is filled in last this time, after the amounts and the line, and the save must
    // accept that order.
    ASSERT_NO_FATAL_FAILURE(encabezado("C17", "19"));
    dlg->clear();
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    {
        // Typed as C17, the note is found by the number 17 in numfactura.
        qv::db::Query q(firm(), QStringLiteral("SELECT idfactura, subtotal, iva, totalpagar FROM facturas WHERE "
                                               "tipocomprobante = 'Nota Cargo' AND numfactura = 17"));
        q.open();
        ASSERT_FALSE(q.eof()) << dlg->texts().join(u'|').toStdString();
        EXPECT_EQ(q.field(QStringLiteral("subtotal")).asCurrency(), qv::Currency(200));
        EXPECT_EQ(q.field(QStringLiteral("iva")).asCurrency(), qv::Currency(30));
        EXPECT_EQ(q.field(QStringLiteral("totalpagar")).asCurrency(), qv::Currency(230));
        // Read while the query is still open; the id then limits movimientos to this note, as the
        // one saved earlier has movements too.
        const int id = q.field(QStringLiteral("idfactura")).asInteger();
        q.close();
        // The concept is charged with the typed 200.00, not with 198.28, and 200 + 30 balances the
        // credit of 230.
        EXPECT_EQ(movimientos(id), (QStringList{QStringLiteral("Abono 230.00"), QStringLiteral("Cargo 30.00"),
                                                QStringLiteral("Cargo 200.00")}));
    }
    QTest::mouseClick(u->btnSalida, Qt::LeftButton);
}

}  // namespace
