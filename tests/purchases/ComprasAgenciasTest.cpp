// The travel agency's purchase window on the demo firm: a folio of three
// service suppliers typed into the invoice grid as a clerk types it, saved,
// loaded and extended, its postings to the cent; the line arithmetic and
// checks as tables; the save's refusals leaving nothing; a refusal at each
// step of the save leaving nothing and the folio as it was.
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/TfuncAgencia.h"
#include "data/Tqry.h"
#include "data/TstpAgcia.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/money/AmountText.h"
#include "platform/ui/Grid.h"
#include "purchases/CalculoCompraAgencia.h"
#include "purchases/GuardaCompraAgencia.h"
#include "purchases/TfrmAltaComprasAgencias.h"
#include "shell/VentanasRegistro.h"
#include "tests/data/TfuncFixture.h"
#include "tests/purchases/AgenciaPrueba.h"
#include "tests/support/LibrosCuadran.h"
#include "tests/support/RechazoPorPaso.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/Teclado.h"
#include "ui_TfrmAltaComprasAgencias.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QTest>

namespace qv::test {
namespace {

// Grid columns of the purchase window.
enum { cDia = 1, cRef, cNo, cProveedor, cConcepto, cTieneIVA, cPorc, cSubtotal, cIVA, cTotal, cIDFactura = 16 };

// Turns the amounts written as text in the case tables into Currency, so inputs and expected
// values are read the same way.
Currency mxn(const char *t) {
    return qv::importeDeTexto(QString::fromLatin1(t));
}

// --- The line without a window ---------------------------------------------------

struct CasoCalculo {
    const char *nombre;
    const char *tieneIVA, *porc, *subtotal, *iva, *total;
    // True when the clerk typed the subtotal or the IVA: both are then kept and the total is their
    // sum. False means the subtotal and the IVA are worked out from the total.
    bool aMano;
    const char *subtotalEsperado, *ivaEsperado, *totalEsperado;
    int subcuenta;  // the IVA subaccount taken (automatic lines)
};

// Going back from 116 at 16% gives 116 ÷ 1.16 = 100 and 16 of IVA. From 100.01 it gives 86.2155,
// rounded to 86.22, and an IVA of 13.7952, rounded to 13.80, which add up to 100.02. The
// calculation leaves that cent as it is; the clerk settles it by typing 13.79. In the last case
// −50 + 0 would be negative, so the total stops at 0.
TEST(CalculoCompraAgencia, LaLineaSeCalculaDesdeElTotalOATMano) {
    const CasoCalculo casos[] = {
        {"116 al 16", "Sí", "16", "", "", "116", false, "100", "16", "116", 16},
        {"100.01 al 16 no cuadra por un centavo", "Sí", "16", "", "", "100.01", false, "86.22", "13.80", "100.01", 16},
        {"IVA corregido a mano", "Sí", "16", "86.22", "13.79", "100.01", true, "86.22", "13.79", "100.01", 0},
        {"sin IVA", "No", "0", "", "", "500", false, "500", "0", "500", 0},
        {"Si sin acento", "Si", "8", "", "", "108", false, "100", "8", "108", 8},
        {"a mano nunca bajo cero", "Sí", "16", "-50", "0", "", true, "-50", "0", "0", 0},
    };
    for (const CasoCalculo &k : casos) {
        LineaCompraAgencia l;
        l.tieneIVA = QString::fromUtf8(k.tieneIVA);
        l.porcIVA = QString::fromLatin1(k.porc);
        l.subtotal = mxn(k.subtotal);
        l.iva = mxn(k.iva);
        l.total = mxn(k.total);
        // An empty total and a typed 0 would look alike as an amount, so the line carries a
        // separate flag for the empty cell.
        l.totalVacio = QByteArray(k.total).isEmpty();
        l.modificaSubtotal = k.aMano;
        // The lookup of the IVA subaccount is replaced by one that returns the rate itself, so an
        // expected 16 or 8 proves it was asked for that rate. The lines corrected by hand and the
        // one without IVA expect 0, as no subaccount is taken for them.
        CalculoCompraAgencia::Recalcula(l, [](const QString &t) { return t.toInt(); });
        EXPECT_EQ(l.subtotal, mxn(k.subtotalEsperado)) << k.nombre;
        EXPECT_EQ(l.iva, mxn(k.ivaEsperado)) << k.nombre;
        EXPECT_EQ(l.total, mxn(k.totalEsperado)) << k.nombre;
        EXPECT_EQ(l.idSubcuentaIVA, k.subcuenta) << k.nombre;
    }
    // A line that bears IVA without a rate is told, and counts 0.
    LineaCompraAgencia l;
    l.tieneIVA = QStringLiteral("Sí");
    l.total = Currency(50);
    l.totalVacio = false;
    bool falta = false;
    // With no rate to apply, the whole 50 stays as subtotal and the flag reports what is lacking.
    // There is no subaccount to look up, so no lookup is given.
    CalculoCompraAgencia::Recalcula(l, {}, &falta);
    EXPECT_TRUE(falta);
    EXPECT_EQ(l.subtotal, Currency(50));
}

struct CasoLinea {
    const char *nombre;
    const char *dia, *numProveedor, *proveedor;
    int idProveedor;
    const char *concepto;
    int idCuenta;
    const char *tieneIVA, *porc, *subtotal, *iva, *total;
    int idSubIVA;
    // Marks an exempt line, which is accepted with no IVA subaccount; compare the row with rate 0,
    // idSubIVA 0 and an empty message.
    bool sinIVA;
    // The complete text expected, empty when the line passes. The messages of several faults are
    // joined in the order of the checks, each ending in a space.
    const char *mensaje;
};

TEST(CalculoCompraAgencia, LasRevisionesDeLaLineaAntesDeAgregarOtra) {
    // Each row departs from the correct one in what its name says. A supplier called CANCELADA
    // follows other rules: concept and IVA may be blank, but the amounts have to be 0, so a total
    // of 5 is refused. The sum must match exactly: 86.22 + 13.80 = 100.02 against 100.01 is
    // already a fault.
    const CasoLinea casos[] = {
        {"correcta", "10", "2", "XIMO", 5, "Boletos", 7, "Sí", "16", "100", "16", "116", 3, false, ""},
        {"día 31 de junio", "31", "2", "XIMO", 5, "Boletos", 7, "Sí", "16", "100", "16", "116", 3, false,
         "Capture un número válido del día. "},
        {"sin proveedor", "10", "", "", 0, "Boletos", 7, "Sí", "16", "100", "16", "116", 3, false,
         "Seleccione correctamente al proveedor. "},
        {"sin concepto", "10", "2", "XIMO", 5, "", 0, "Sí", "16", "100", "16", "116", 3, false,
         "Seleccione el concepto. "},
        {"no lleva IVA pero tiene", "10", "2", "XIMO", 5, "Boletos", 7, "No", "0", "100", "16", "116", 3, false,
         "Debe estar en 0(cero) el total de IVA. "},
        {"con IVA sin tasa ni IVA", "10", "2", "XIMO", 5, "Boletos", 7, "Sí", "", "116", "0", "116", 0, false,
         "Seleccione el porcentaje de IVA. El total de IVA no deber ser 0(cero). Seleccione correctamente el "
         "porcentaje de IVA. "},
        {"no cuadra por un centavo", "10", "2", "XIMO", 5, "Boletos", 7, "Sí", "16", "86.22", "13.80", "100.01", 3,
         false, "Las operaciones no concuerdan. "},
        {"total negativo", "10", "2", "XIMO", 5, "Boletos", 7, "No", "0", "0", "0", "-100", 3, false,
         "Las operaciones no concuerdan. "},
        {"exenta sin subcuenta de IVA", "10", "2", "XIMO", 5, "Boletos", 7, "No", "0", "100", "0", "100", 0, true, ""},
        {"cancelada en cero", "10", "9", "CANCELADA", 9, "", 0, "", "", "0", "0", "0", 0, false, ""},
        {"cancelada con importe", "10", "9", "CANCELADA", 9, "", 0, "", "", "0", "0", "5", 0, false,
         "Las cantidades deben estar en 0. "},
    };
    for (const CasoLinea &k : casos) {
        LineaCompraAgencia l;
        l.dia = QString::fromLatin1(k.dia);
        l.numProveedor = QString::fromLatin1(k.numProveedor);
        l.proveedor = QString::fromLatin1(k.proveedor);
        l.idProveedor = k.idProveedor;
        l.concepto = QString::fromLatin1(k.concepto);
        l.idCuentaContable = k.idCuenta;
        l.tieneIVA = QString::fromUtf8(k.tieneIVA);
        l.porcIVA = QString::fromLatin1(k.porc);
        l.subtotal = mxn(k.subtotal);
        l.iva = mxn(k.iva);
        l.total = mxn(k.total);
        l.idSubcuentaIVA = k.idSubIVA;
        l.sinIVA = k.sinIVA;
        // 30 is the number of days in the month, which is why day 31 is refused in the table.
        EXPECT_EQ(CalculoCompraAgencia::RevisaLinea(l, 30), QString::fromUtf8(k.mensaje)) << k.nombre;
    }
    // February of a leap year has its 29th.
    EXPECT_TRUE(CalculoCompraAgencia::DiaValido(QStringLiteral("29"), QDate(2024, 2, 1).daysInMonth()));
    EXPECT_FALSE(CalculoCompraAgencia::DiaValido(QStringLiteral("29"), QDate(2023, 2, 1).daysInMonth()));
}

// --- The window ------------------------------------------------------------------

class ComprasAgenciasTest : public VentanaAgenciaDb<TfrmAltaComprasAgencias> {
protected:
    void SetUp() override {
        VentanaAgenciaDb::SetUp();
        // A skip raised in the base class's SetUp ends that function alone. Without this return
        // the window would be opened even though the test has been skipped.
        if (IsSkipped()) return;
        ASSERT_TRUE(abre("TfrmAltaComprasAgencias", "  -  REGISTRO DE COMPRA"));
        // This pointer belongs to the window opened here and dies with it. A test that deletes the
        // window or opens another has to go through w->ui instead.
        u = w->ui.get();
    }
    qv::ui::Grid *g() { return u->grdFacturas; }
    void enter(QWidget *e) { QTest::keyClick(e, Qt::Key_Return); }
    // The current cell typed as a clerk does: F2, the text (or the list's
    // item) and, for a typed text, Enter.
    void teclea(const QString &texto) {
        // The editor is whatever widget takes the focus after F2: a list or a text field. The
        // ASSERTs end just this helper, not the test, so a failed cell also shows up in the
        // position checks that follow.
        g()->setFocus();
        QTest::keyClick(g(), Qt::Key_F2);
        QWidget *editor = QApplication::focusWidget();
        ASSERT_TRUE(editor && editor != g()) << g()->currentRow() << "," << g()->currentColumn();
        if (auto *c = qobject_cast<QComboBox *>(editor)) {
            const int i = c->findText(texto);
            ASSERT_GE(i, 0) << texto.toStdString();
            c->setCurrentIndex(i);
            // Qt emits activated when a user picks an item, not when setCurrentIndex is called, so
            // the signal the window listens to has to be sent by hand.
            emit c->activated(i);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return;
        }
        auto *e = qobject_cast<QLineEdit *>(editor);
        ASSERT_TRUE(e);
        // The text already in the cell is selected first so that the typing replaces it instead of
        // being added to it.
        e->selectAll();
        QTest::keyClicks(e, texto);
        QTest::keyClick(e, Qt::Key_Return);
        QCoreApplication::processEvents();
        // A closed editor waits for a deferred delete. Sending it now removes the old editor
        // before the next cell is opened.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void enterEnRejilla() {
        g()->setFocus();
        QTest::keyClick(g(), Qt::Key_Return);
    }
    // The row travels in x and the column in y, so positions are written QPoint(row, column).
    QPoint actual() { return {g()->currentRow(), g()->currentColumn()}; }
    // One line typed from its day on: day, series, supplier number, the
    // concept chosen, Enter through "¿Tiene IVA?" and "%", the total.
    void lineaPorTeclado(const QString &dia, const QString &ref, const QString &proveedor, const QString &total) {
        // The last row is the empty one waiting to be typed. Row 0 holds the headings, so with one
        // empty line rowCount() is 2 and the typing goes to row 1.
        const int fila = g()->rowCount() - 1;
        g()->setFocus();
        g()->setCurrentCell(fila, cDia);
        teclea(dia);
        EXPECT_EQ(actual(), QPoint(fila, cRef));
        teclea(ref);
        EXPECT_EQ(actual(), QPoint(fila, cNo));
        teclea(proveedor);
        // The cursor jumps over the supplier's name, which is filled in from the number. Stopping
        // anywhere else means that the number was not accepted.
        EXPECT_EQ(actual(), QPoint(fila, cConcepto)) << "proveedor " << proveedor.toStdString();
        teclea(QStringLiteral("Libros y uniformes"));
        EXPECT_EQ(g()->cell(cTieneIVA, fila), QStringLiteral("Sí"));
        enterEnRejilla();
        EXPECT_EQ(actual(), QPoint(fila, cTieneIVA));
        enterEnRejilla();
        EXPECT_EQ(actual(), QPoint(fila, cPorc));
        EXPECT_EQ(g()->cell(cPorc, fila), QStringLiteral("16"));
        enterEnRejilla();
        // Enter on the rate goes straight to the total, past subtotal and IVA, because those two
        // are worked out from it. What happens after the total is left to the caller: a correct
        // line opens a new row, one that does not add up stays where it is.
        EXPECT_EQ(actual(), QPoint(fila, cTotal));
        teclea(total);
    }
    void cliente(const char *numero) {
        escribeComoUsuario(u->edtNumCliente, QString::fromLatin1(numero));
        enter(u->edtNumCliente);
    }
    // A line written straight into the grid's cells (the handlers run as the
    // cells change).
    void lineaEnCeldas(int fila, const QString &dia, const QString &proveedor, const QString &concepto,
                       const QString &total) {
        while (g()->rowCount() <= fila) g()->addRow();
        // setCell takes the column first and then the row, the opposite of setCurrentCell. The
        // total is written last, once the supplier, the concept and the IVA answer it is split by
        // are in place. An empty concept is not written at all, which leaves the cell untouched.
        g()->setCell(cDia, fila, dia);
        g()->setCell(cNo, fila, proveedor);
        if (!concepto.isEmpty()) g()->setCell(cConcepto, fila, concepto);
        g()->setCell(cTieneIVA, fila, QStringLiteral("Sí"));
        g()->setCell(cTotal, fila, total);
    }
    qint64 suma(const QString &sql) { return uno(sql); }

    Ui::TfrmAltaComprasAgencias *u = nullptr;
};

TEST_F(ComprasAgenciasTest, FolioDeTresProveedoresGuardadoCargadoYAmpliado) {
    EXPECT_EQ(w->windowTitle(), QStringLiteral("VIAJES DEMO  -  REGISTRO DE COMPRA"));
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(u->edtEjercicio->text(), QStringLiteral("2024"));
    EXPECT_EQ(u->edtMes->text(), QStringLiteral("06"));
    EXPECT_EQ(u->edtNumFolio->text(), QStringLiteral("1"));
    cliente("2");
    ASSERT_GT(w->Compra.idCliente, 0);
    EXPECT_EQ(QApplication::focusWidget(), g());

    lineaPorTeclado(QStringLiteral("10"), QStringLiteral("A"), QStringLiteral("2"), QStringLiteral("1160"));
    // 1,160 ÷ 1.16 = 1,000 of subtotal and 160 of IVA.
    EXPECT_EQ(g()->rowTexts(1).mid(cSubtotal, 3),
              (QStringList{QStringLiteral("1,000.00"), QStringLiteral("160.00"), QStringLiteral("1,160.00")}));
    // The headings, the accepted line and the new empty row make 3; the row would not have been
    // added had the line been refused.
    ASSERT_EQ(g()->rowCount(), 3) << dlg->texts().join(u'|').toStdString();
    EXPECT_EQ(actual(), QPoint(2, cDia));
    lineaPorTeclado(QStringLiteral("12"), QStringLiteral(""), QStringLiteral("3"), QStringLiteral("580"));
    lineaPorTeclado(QStringLiteral("14"), QStringLiteral("H"), QStringLiteral("4"), QStringLiteral("100.01"));
    // 86.22 + 13.80 misses 100.01 by a cent: the line stays until its IVA is typed.
    EXPECT_EQ(dlg->texts().last(), QStringLiteral("Las operaciones no concuerdan. "));
    ASSERT_EQ(g()->rowCount(), 4);
    // Typing the IVA switches the line to amounts given by hand: the total becomes 86.22 + 13.79 =
    // 100.01. The folio then adds 1,160.00 + 580.00 + 100.01 = 1,840.01.
    g()->setCurrentCell(3, cIVA);
    teclea(QStringLiteral("13.79"));
    EXPECT_EQ(g()->cell(cTotal, 3), QStringLiteral("100.01"));
    EXPECT_EQ(u->edtTotalCompra->text(), QStringLiteral("1,840.01"));

    dlg->clear();
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Se guardó correctamente la compra")});
    const qint64 idCompra = uno(QStringLiteral("SELECT idcompra FROM compras WHERE numcompra = 1"));
    ASSERT_GT(idCompra, 0);
    // Amounts are stored as whole ten-thousandths, so 1,840.01 is read as 18400100. The IVA below
    // is 160 + 80 + 13.79 = 253.79, stored as 2537900.
    EXPECT_EQ(uno(QStringLiteral("SELECT totalpagar FROM compras WHERE idcompra = :c"), {{"c", idCompra}}), 18400100);
    EXPECT_EQ(uno(QStringLiteral("SELECT iva FROM compras WHERE idcompra = :c"), {{"c", idCompra}}), 2537900);
    EXPECT_EQ(
        uno(QStringLiteral("SELECT COUNT(DISTINCT f.idproveedor) FROM facturas f JOIN \"compras detalles\" d "
                           "ON d.iddocumento = f.idfactura AND d.tipodocumento = 'Factura' WHERE d.idcompra = :c"),
            {{"c", idCompra}}),
        3);
    // The posting: purchases and IVA charged, each supplier credited, to the cent.
    const auto mov = [&](const char *tipo) {
        // Adds up one side of the purchase's entries. It is called again after the folio is
        // extended, so it counts everything posted to the purchase up to that moment.
        return uno(QStringLiteral("SELECT SUM(importe) FROM contabilidad WHERE documento = 'Compra' AND iddocumento = "
                                  ":c AND tipomovimiento = :t"),
                   {{"c", idCompra}, {"t", QString::fromLatin1(tipo)}});
    };
    EXPECT_EQ(mov("Cargo"), 18400100);
    EXPECT_EQ(mov("Abono"), 18400100);
    // The purchases account takes the subtotals without IVA: 1,000.00 + 500.00 + 86.22 = 1,586.22.
    EXPECT_EQ(uno(QStringLiteral("SELECT SUM(m.importe) FROM contabilidad m JOIN \"catalogo cuentas contables\" c ON "
                                 "c.idcuentacontable = m.idcuentacontable WHERE m.documento = 'Compra' AND "
                                 "m.iddocumento = :c AND c.nomcuentafijo = 'COMPRAS BOLETOS'"),
                  {{"c", idCompra}}),
              15862200);
    // The window is clear for the next folio.
    EXPECT_EQ(u->edtNumFolio->text(), QStringLiteral("2"));
    EXPECT_EQ(g()->rowCount(), 2);
    EXPECT_GE(u->grdRepFacturas->rowCount(), 5);

    // Loaded again: three saved lines, each with its own supplier, read-only.
    escribeComoUsuario(u->edtNumFolio, QStringLiteral("1"));
    QTest::mouseClick(u->btnSeleccionarFolio, Qt::LeftButton);
    // Headings, three saved lines and the empty row for a new one.
    ASSERT_EQ(g()->rowCount(), 5);
    EXPECT_EQ(u->btnGuardar->text(), QStringLiteral("&Modificar"));
    EXPECT_EQ(u->edtFolioSel->text(), QStringLiteral("1"));
    EXPECT_EQ(u->edtNomCliente->text(), w->Compra.nomCliente);
    EXPECT_EQ(g()->cell(cProveedor, 1), QStringLiteral("XIMO QUEZADA BERENICE"));
    EXPECT_EQ(g()->cell(cProveedor, 2), QStringLiteral("AEROLINEAS DEL NORTE"));
    EXPECT_EQ(g()->cell(cProveedor, 3), QStringLiteral("HOTELES DEL GOLFO"));
    EXPECT_EQ(g()->rowTexts(3).mid(cTieneIVA, 5),
              (QStringList{QStringLiteral("Sí"), QStringLiteral("16"), QStringLiteral("86.22"), QStringLiteral("13.79"),
                           QStringLiteral("100.01")}));
    // A saved line is told apart by its colour and refuses editing, so a loaded folio can be
    // extended while its existing invoices stay as they were posted.
    EXPECT_EQ(g()->cellColor(cTotal, 1), QColor(216, 228, 248));
    EXPECT_FALSE(w->grdFacturasCanEditCell(1, cTotal));
    EXPECT_EQ(u->edtTotalCompra->text(), QStringLiteral("1,840.01"));

    // Extended: the same supplier and series take the next invoice number.
    lineaPorTeclado(QStringLiteral("20"), QStringLiteral("A"), QStringLiteral("2"), QStringLiteral("116"));
    dlg->clear();
    // The answer has to be waiting before the click, because the save asks its question while the
    // click is still being handled.
    dlg->answer(qv::ui::Answer::Yes);
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), (QStringList{QStringLiteral("Se modificará la compra seleccionada ¿Desea continuar?"),
                                         QStringLiteral("Se guardó correctamente la compra")}));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM compras")), 1);
    EXPECT_EQ(uno(QStringLiteral("SELECT totalpagar FROM compras WHERE idcompra = :c"), {{"c", idCompra}}), 19560100);
    // The first invoice of this supplier in series A had number 1, so the one added now gets 2.
    EXPECT_EQ(uno(QStringLiteral("SELECT MAX(numfactura) FROM facturas f JOIN \"compras detalles\" d ON "
                                 "d.iddocumento = f.idfactura WHERE d.idcompra = :c AND f.serie = 'A'"),
                  {{"c", idCompra}}),
              2);
    // Only the new invoice is posted: the saved ones keep their movements, once.
    EXPECT_EQ(mov("Cargo"), 19560100);
    EXPECT_EQ(mov("Abono"), 19560100);
    EXPECT_EQ(dlg->unscripted(), 0);
}

// The save's checks: each refuses with its message and writes nothing.
TEST_F(ComprasAgenciasTest, LasRevisionesDelGuardadoNoEscribenNada) {
    struct Caso {
        const char *nombre;
        const char *proveedor, *concepto, *total;
        const char *mensaje;
    };
    // The bad value is in the first line each time, hence Fila1 in the messages that name a row.
    // 99 is a supplier number that finds nobody, and the empty concept leaves its cell unwritten.
    const Caso casos[] = {
        {"letras en el total", "2", "Libros y uniformes", "11a6", "'11a6' no es un valor numérico válido."},
        {"total negativo", "2", "Libros y uniformes", "-116",
         "Los importes no pueden ser negativos, verifique (Fila1). "},
        {"sin proveedor", "99", "Libros y uniformes", "116", "Seleccione un proveedor válido (Fila1). "},
        {"sin concepto", "2", "", "116", "Seleccione un concepto válido (Fila1). "},
    };
    cliente("2");
    // A fingerprint of the tables taken before any attempt; each refusal has to leave it
    // identical, which covers more than counting the purchases would.
    const QStringList antes = huellaTablas(business());
    for (const Caso &k : casos) {
        // The window keeps the refused line, so each case starts by clearing it and typing the
        // customer again.
        QTest::mouseClick(u->btnLimpiar, Qt::LeftButton);
        cliente("2");
        dlg->clear();
        lineaEnCeldas(1, QStringLiteral("10"), QString::fromLatin1(k.proveedor), QString::fromUtf8(k.concepto),
                      QString::fromLatin1(k.total));
        // Writing the cells can bring up messages of its own. They are dropped here so that the
        // comparison sees just what the save says.
        dlg->clear();
        QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
        EXPECT_EQ(dlg->texts(), QStringList{QString::fromUtf8(k.mensaje)}) << k.nombre;
        EXPECT_EQ(huellaTablas(business()), antes) << k.nombre;
    }
    // No customer, and a folio of nothing but a zero line: refused, nothing written.
    QTest::mouseClick(u->btnLimpiar, Qt::LeftButton);
    dlg->clear();
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Seleccione un cliente válido. ")});
    cliente("2");
    dlg->clear();
    // This time the customer is valid and the grid has nothing but its empty row. The exact
    // wording is not fixed: one message that is not the success one is enough.
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    ASSERT_EQ(dlg->texts().size(), 1);
    EXPECT_NE(dlg->texts().first(), QStringLiteral("Se guardó correctamente la compra"));
    EXPECT_EQ(huellaTablas(business()), antes);
}

// A refusal at any step of the save (header, each invoice, its line, its
// link, the posting) leaves nothing, and the window keeps its unsaved lines.
TEST_F(ComprasAgenciasTest, UnRechazoEnCadaPasoNoDejaNada) {
    // Rebuilds the same two unsaved lines from an empty window, so each refused step starts from
    // the same state and the attempts do not add up.
    const auto prepara = [&] {
        QTest::mouseClick(u->btnLimpiar, Qt::LeftButton);
        cliente("2");
        lineaEnCeldas(1, QStringLiteral("10"), QStringLiteral("2"), QStringLiteral("Libros y uniformes"),
                      QStringLiteral("116"));
        lineaEnCeldas(2, QStringLiteral("11"), QStringLiteral("3"), QStringLiteral("Libros y uniformes"),
                      QStringLiteral("232"));
        dlg->clear();
    };
    const auto guarda = [&] { QTest::mouseClick(u->btnGuardar, Qt::LeftButton); };
    const int pasos = rechazaCadaPaso(business(), prepara, guarda, [&](const PasoRechazado &p) {
        ASSERT_EQ(dlg->texts().size(), 1) << p.procedimiento.toStdString();
        EXPECT_NE(dlg->texts().first(), QStringLiteral("Se guardó correctamente la compra"))
            << p.procedimiento.toStdString();
        // An invoice created before the refused step is undone in the database, so its id must not
        // stay in the grid. The id is what a saved line carries, and a leftover one would point to
        // an invoice that no longer exists.
        for (int r = 1; r <= 2; ++r) EXPECT_TRUE(g()->cell(cIDFactura, r).isEmpty()) << p.procedimiento.toStdString();
        EXPECT_EQ(g()->cell(cTotal, 2), QStringLiteral("232.00"));
    });
    // Going by the steps named above, two lines need the header plus an invoice, a line and a link
    // each, 1 + 2 × 3 = 7, before counting the posting. A lower number would mean that some steps
    // were not tried.
    EXPECT_GE(pasos, 7);
    // The last attempt goes through unrefused, which also leaves folio 1 saved for the second half
    // of the test.
    EXPECT_EQ(dlg->texts().last(), QStringLiteral("Se guardó correctamente la compra"));

    // A loaded folio extended: a refusal leaves it with its saved lines and
    // its movements as they were.
    escribeComoUsuario(u->edtNumFolio, QStringLiteral("1"));
    QTest::mouseClick(u->btnSeleccionarFolio, Qt::LeftButton);
    ASSERT_EQ(g()->rowCount(), 4);
    // Loading the folio again throws away the line left by the refused attempt. An answer is
    // queued before the load, and another once the log is cleared, for the question the save asks
    // before modifying a purchase.
    const auto preparaCargada = [&] {
        escribeComoUsuario(u->edtNumFolio, QStringLiteral("1"));
        dlg->clear();
        dlg->answer(qv::ui::Answer::Yes);
        QTest::mouseClick(u->btnSeleccionarFolio, Qt::LeftButton);
        lineaEnCeldas(3, QStringLiteral("12"), QStringLiteral("4"), QStringLiteral("Libros y uniformes"),
                      QStringLiteral("58"));
        dlg->clear();
        dlg->answer(qv::ui::Answer::Yes);
    };
    const int pasosCargada = rechazaCadaPaso(business(), preparaCargada, guarda, [&](const PasoRechazado &p) {
        // The question about modifying is in the log as well, so the number of messages is not
        // checked here, only that none of them reports success.
        EXPECT_FALSE(dlg->texts().contains(QStringLiteral("Se guardó correctamente la compra")))
            << p.procedimiento.toStdString();
        // The saved line keeps its invoice id while the new one, in row 3, has not received any.
        EXPECT_FALSE(g()->cell(cIDFactura, 1).isEmpty());
        EXPECT_TRUE(g()->cell(cIDFactura, 3).isEmpty());
    });
    EXPECT_GE(pasosCargada, 4);
    // 116 + 232 + 58 = 406.00. The added line counts once, however many attempts were refused
    // before the one that succeeded.
    EXPECT_EQ(uno(QStringLiteral("SELECT totalpagar FROM compras WHERE numcompra = 1")), 4060000);
}

// A folio number typed that another purchase holds is refused by the header
// procedure; the proposed one taken meanwhile moves to the next free number.
TEST_F(ComprasAgenciasTest, ElFolioOcupado) {
    cliente("2");
    lineaEnCeldas(1, QStringLiteral("10"), QStringLiteral("2"), QStringLiteral("Libros y uniformes"),
                  QStringLiteral("116"));
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    ASSERT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM compras WHERE numcompra = 1")), 1);

    // Typed over the proposal: refused.
    cliente("2");
    lineaEnCeldas(1, QStringLiteral("10"), QStringLiteral("3"), QStringLiteral("Libros y uniformes"),
                  QStringLiteral("116"));
    // The window proposes 2 after the first save, so typing 1 is a choice of the clerk's own. A
    // chosen number is refused when taken, instead of being replaced by another.
    escribeComoUsuario(u->edtNumFolio, QStringLiteral("1"));
    dlg->clear();
    const QStringList antes = huellaTablas(business());
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Ya existe una compra registrada con ese folio. ")});
    EXPECT_EQ(huellaTablas(business()), antes);

    // The proposal (2) taken by another clerk meanwhile: saved as 3, and told.
    escribeComoUsuario(u->edtNumFolio, QStringLiteral("2"));
    // Folio 2 is registered directly, without the window, which therefore still believes its
    // proposal is free. The line from the refused attempt is still in the grid and is the one
    // saved next.
    TfuncAgencia::Compra otra;
    otra.idEmpresa = 1;
    otra.idSucursal = 1;
    otra.idCliente = w->Compra.idCliente;
    otra.idMoneda = f().IDMonedaPorTipo(QStringLiteral("Pesos"));
    ASSERT_GT(TfuncAgencia().AltaCompras(2, otra), 0);
    dlg->clear();
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    // The clerk is told of the new number before the success message, since the folio on the
    // screen is no longer the one saved.
    EXPECT_EQ(dlg->texts(),
              (QStringList{QStringLiteral("El número 2 ya estaba ocupado: la compra se guardó con el número 3."),
                           QStringLiteral("Se guardó correctamente la compra")}));
}

// A typo in a whole-number field is told at the field and nothing runs with
// it: the year and the customer on Enter, the folio when loading it (the
// lines typed stay) and at the save.
TEST_F(ComprasAgenciasTest, UnaErrataEnUnNumeroSeRechazaEnSuCampo) {
    struct Caso {
        const char *nombre, *texto;
        // A pointer to member lets the table name a field of the form before there is a window to
        // take it from; it is resolved with u->* inside the loop.
        QLineEdit *Ui::TfrmAltaComprasAgencias::*campo;
        // True when the mistake is met by the save button; otherwise no button is handed to the
        // helper and the field itself has to react.
        bool guardando;
    };
    // The wrong texts are easily overlooked: a letter O in place of a zero in "2O24" and "O6", and
    // a small o in "1o".
    const Caso casos[] = {
        {"ejercicio al dar Enter", "2O24", &Ui::TfrmAltaComprasAgencias::edtEjercicio, false},
        {"cliente", "2a", &Ui::TfrmAltaComprasAgencias::edtNumCliente, false},
        {"folio al cargarlo", "1o", &Ui::TfrmAltaComprasAgencias::edtNumFolio, false},
        {"folio al guardar", "1o", &Ui::TfrmAltaComprasAgencias::edtNumFolio, true},
        {"mes al guardar", "O6", &Ui::TfrmAltaComprasAgencias::edtMes, true},
    };
    const QStringList antes = huellaTablas(business());
    for (const Caso &k : casos) {
        QTest::mouseClick(u->btnLimpiar, Qt::LeftButton);
        cliente("2");
        lineaEnCeldas(1, QStringLiteral("10"), QStringLiteral("2"), QStringLiteral("Libros y uniformes"),
                      QStringLiteral("116"));
        // The customer and the field's good text are noted before the mistake. Afterwards the
        // customer must be unchanged and the line still there, so that the clerk can correct the
        // field and go on.
        const int idCliente = w->Compra.idCliente;
        QLineEdit *campo = u->*k.campo;
        const QString tenia = campo->text();
        rechazaErrata(*dlg, campo, k.texto, k.guardando ? u->btnGuardar : nullptr, k.nombre);
        EXPECT_EQ(w->Compra.idCliente, idCliente) << k.nombre;
        escribeComoUsuario(campo, tenia);
        EXPECT_EQ(g()->cell(cTotal, 1), QStringLiteral("116.00")) << k.nombre;
        EXPECT_EQ(huellaTablas(business()), antes) << k.nombre;
    }
}

// A supplier number typed in a line that is no whole number is told, never
// looked up as supplier 0; nothing is written.
TEST_F(ComprasAgenciasTest, UnNumeroDeProveedorConErrataSeAvisa) {
    const QStringList antes = huellaTablas(business());
    cliente("2");
    while (g()->rowCount() <= 1) g()->addRow();
    dlg->clear();
    // The cell's own handler reports the mistake as soon as the text is written; the save is not
    // involved.
    g()->setCell(cNo, 1, QStringLiteral("1x"));
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("'1x' no es un valor entero válido")});
    EXPECT_EQ(huellaTablas(business()), antes);
}

// The window closed while the clerk is still in an edited field: its exit
// handler does not run on the half-freed window (the field reports losing
// the focus as the window hides; the sanitizer build tells such a run).
TEST_F(ComprasAgenciasTest, CerrarseConUnCampoEditadoNoCorreSuSalida) {
    for (QLineEdit *Ui::TfrmAltaComprasAgencias::*campo :
         {&Ui::TfrmAltaComprasAgencias::edtEjercicio, &Ui::TfrmAltaComprasAgencias::edtMes}) {
        // A new window is opened for each field, since the previous round deleted its own. From
        // here on the fixture's u no longer serves, and the form is reached through w.
        ASSERT_TRUE(abre("TfrmAltaComprasAgencias", "  -  REGISTRO DE COMPRA"));
        QApplication::setActiveWindow(w);
        escribeComoUsuario(w->ui.get()->*campo, QStringLiteral("7"));
        // The case depends on this: if the field did not have the focus, closing the window would
        // take no focus from it and the test would pass without trying anything.
        ASSERT_EQ(QApplication::focusWidget(), w->ui.get()->*campo);
        dlg->clear();
        // The window is destroyed at once, with the field still focused. A message in the log
        // afterwards would come from an exit handler that ran during the destruction.
        delete w.data();
        EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'|').toStdString();
    }
}

// A loaded folio: a ticked saved line removed with its invoice, then the
// whole purchase deleted with its links and postings; a new folio deletes
// nothing.
TEST_F(ComprasAgenciasTest, QuitarLineasYEliminarLaCompra) {
    // Each entry is a day, a supplier number and a total; the folio is saved in June unless
    // another month is given.
    const int id = folioAgencia({{"5", 2, "600"}, {"6", 3, "300"}});
    ASSERT_GT(id, 0);
    dlg->clear();
    // The window is on a new folio here, with nothing loaded, so the button has to do nothing and
    // not even ask.
    QTest::mouseClick(u->btnEliminarCompra, Qt::LeftButton);
    EXPECT_TRUE(dlg->texts().isEmpty());
    escribeComoUsuario(u->edtNumFolio, QStringLiteral("1"));
    QTest::mouseClick(u->btnSeleccionarFolio, Qt::LeftButton);
    ASSERT_EQ(g()->rowCount(), 4);
    // The id is read before the line is removed, because afterwards row 1 belongs to the other
    // invoice.
    const int factura = g()->cell(cIDFactura, 1).toInt();
    ASSERT_GT(factura, 0);
    g()->setChecked(0, 1, true);
    dlg->clear();
    QTest::mouseClick(u->btnEliminarSel, Qt::LeftButton);
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'|').toStdString();
    EXPECT_EQ(g()->rowCount(), 3);
    // The remaining line moves up to row 1, and the total drops from 900 to its 300.
    EXPECT_EQ(g()->cell(cTotal, 1), QStringLiteral("300.00"));
    EXPECT_EQ(u->edtTotalCompra->text(), QStringLiteral("300.00"));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM facturas WHERE idfactura = :f"), {{"f", factura}}), 0);
    // Its link and the purchase's movements for it went with it; the other line's stay.
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"compras detalles\" WHERE iddocumento = :f AND "
                                 "tipodocumento = 'Factura'"),
                  {{"f", factura}}),
              0);
    // What is left charged is the 300.00 of the other invoice, stored as 3000000: the entries of
    // the removed one are gone and the rest were not touched.
    EXPECT_EQ(uno(QStringLiteral("SELECT SUM(importe) FROM contabilidad WHERE documento = 'Compra' AND iddocumento = "
                                 ":c AND tipomovimiento = 'Cargo'"),
                  {{"c", id}}),
              3000000);

    QTest::mouseClick(u->btnEliminarCompra, Qt::LeftButton);
    EXPECT_EQ(dlg->texts().last(), QStringLiteral("Se eliminó correctamente la compra"));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM compras WHERE idcompra = :c"), {{"c", id}}), 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"compras detalles\" WHERE idcompra = :c"), {{"c", id}}), 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE documento = 'Compra' AND iddocumento = :c"),
                  {{"c", id}}),
              0);
}

// The purchases report's rows: one set-based query over the company's
// purchases for a period, up to a date or for a range of folios, of one
// supplier or all, grouped by supplier or by folio.
TEST_F(ComprasAgenciasTest, ElReporteDeComprasPorPeriodoFechaYFolio) {
    const int a = folioAgencia({{"5", 2, "600"}, {"6", 3, "300"}});
    const int b = folioAgencia({{"20", 4, "150"}});
    // This folio is the third by number but the earliest by date, May 3, which lets the cases tell
    // an order by folio from an order by date.
    const int c = folioAgencia({{"3", 2, "80"}}, 5);
    ASSERT_TRUE(a > 0 && b > 0 && c > 0);
    const int prov2 =
        int(uno(QStringLiteral("SELECT idproveedor FROM proveedores WHERE numproveedor = 2 AND "
                               "tipoproveedor = 'Servicios' AND idempresa = 1")));
    struct Caso {
        const char *nombre, *reporte, *busqueda;
        // 0 asks for all the suppliers. A negative value means supplier number 2, whose id is not
        // known until the test has looked it up.
        int proveedor, mesIni, mesFin, folioIni, folioFin;
        QDate fecha;
        std::vector<const char *> totales;  // totalpagardet in the order given
    };
    // The order of the totals is part of what is checked. By folio, 600 and 300 come before the 80
    // although that one is from May. By supplier, the names decide: AEROLINEAS 300, HOTELES 150
    // and XIMO 600 and 80. Up to June 6 the 150 of June 20 is left out, and a period that ends
    // before it starts gives no rows.
    const Caso casos[] = {
        {"junio por folio", "POR COMPRAS", "Por Periodo", 0, 6, 6, 0, 0, {}, {"600", "300", "150"}},
        {"mayo y junio por proveedor", "POR PROVEEDOR", "Por Periodo", 0, 5, 6, 0, 0, {}, {"300", "150", "600", "80"}},
        {"un proveedor", "POR PROVEEDOR", "Por Periodo", -2, 1, 12, 0, 0, {}, {"600", "80"}},
        {"a la fecha", "POR COMPRAS", "A la Fecha", 0, 0, 0, 0, 0, QDate(2024, 6, 6), {"600", "300", "80"}},
        {"folios 2 y 3", "POR COMPRAS", "Por Folio", 0, 0, 0, 2, 3, {}, {"150", "80"}},
        {"mes final antes del inicial", "POR COMPRAS", "Por Periodo", 0, 6, 5, 0, 0, {}, {}},
    };
    for (const Caso &k : casos) {
        qv::db::StoredProc &p = stpAgcia->RepComprasFecha;
        p.clearParams();
        p.setParam(QStringLiteral("pTipoReporte"), k.reporte);
        p.setParam(QStringLiteral("pTipoBusqueda"), k.busqueda);
        p.setParam(QStringLiteral("pIDProveedor"), k.proveedor < 0 ? prov2 : 0);
        p.setParam(QStringLiteral("pEjercicio"), 2024);
        p.setParam(QStringLiteral("pMesInicial"), k.mesIni);
        p.setParam(QStringLiteral("pMesFinal"), k.mesFin);
        p.setParam(QStringLiteral("pFolioIni"), k.folioIni);
        p.setParam(QStringLiteral("pFolioFin"), k.folioFin);
        // The searches that do not go by date still receive one, a fixed day in 1900, so that the
        // parameter is not left unset.
        p.setParam(QStringLiteral("pFecha"),
                   k.fecha.isValid() ? k.fecha.startOfDay() : QDateTime(QDate(1900, 1, 1), {}));
        p.setParam(QStringLiteral("pIDEmpresa"), 1);
        p.setParam(QStringLiteral("pIDSucursal"), 1);
        p.execute();
        std::vector<Currency> leidos, esperados;
        for (; !p.eof(); p.next()) leidos.push_back(p.field(QStringLiteral("totalpagardet")).asCurrency());
        for (const char *t : k.totales) esperados.push_back(mxn(t));
        EXPECT_EQ(leidos, esperados) << k.nombre;
    }
    // Another company's purchases are never listed.
    business().execute(QStringLiteral("UPDATE compras SET idempresa = 2 WHERE idcompra = %1").arg(b));
    qv::db::StoredProc &p = stpAgcia->RepComprasFecha;
    // The parameters are not cleared this time: the year, the company and the supplier 0 stay from
    // the last case, and just the search and its range change.
    p.setParam(QStringLiteral("pTipoBusqueda"), "Por Folio");
    p.setParam(QStringLiteral("pFolioIni"), 1);
    p.setParam(QStringLiteral("pFolioFin"), 99);
    p.execute();
    int filas = 0;
    for (; !p.eof(); p.next()) ++filas;
    EXPECT_EQ(filas, 3);
}

// The margin's rows: the sale invoices and receipts linked to each folio
// beside its supplier invoices; cancelled sale documents left out.  Folio
// 1 worked by hand: invoice 1,200.00 + receipt 500.00 - purchases 900.00 =
// 800.00.
TEST_F(ComprasAgenciasTest, ElMargenPorCompraSumaVentasMenosCompras) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    const int a = folioAgencia({{"5", 2, "600"}, {"6", 3, "300"}});
    const int b = folioAgencia({{"3", 4, "80"}}, 5);
    ASSERT_TRUE(a > 0 && b > 0);
    const qint64 cliente = uno(QStringLiteral("SELECT idcliente FROM clientes WHERE idempresa = 1 AND numcliente = 2"));
    // Inserts a sale document with the given columns, takes the highest id as its own and links it
    // to the first folio. The type decides which id column is read, so the table and the type have
    // to match.
    const auto liga = [&](const char *tabla, const QString &tipo, const QString &columnas, const QString &valores) {
        business().execute(
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(QString::fromLatin1(tabla), columnas, valores));
        const int id = int(uno(QStringLiteral("SELECT MAX(%1) FROM %2")
                                   .arg(tipo == u"Recibo" ? QStringLiteral("idrecibo") : QStringLiteral("idfactura"),
                                        QString::fromLatin1(tabla))));
        EXPECT_GT(TfuncAgencia().AltaComprasDet(a, id, tipo), 0) << f().MensajeError.toStdString();
    };
    const QString cte = QString::number(cliente);
    // The values go straight into the tables, in ten-thousandths: 12000000 is 1,200.00, 5000000 is
    // 500.00 and the cancelled receipt's 7000000 is 700.00.
    liga(
        "facturas", QStringLiteral("Factura"),
        QStringLiteral("idempresa, idsucursal, idcliente, tipofactura, numfactura, fechafactura, subtotal, totalpagar"),
        QStringLiteral("1, 1, %1, 'Cliente', 9001, '2024-06-10', 12000000, 12000000").arg(cte));
    liga("recibos", QStringLiteral("Recibo"),
         QStringLiteral("idempresa, idsucursal, idcliente, numrecibo, fecharecibo, subtotal, totalpagar"),
         QStringLiteral("1, 1, %1, 901, '2024-06-11', 5000000, 5000000").arg(cte));
    liga("recibos", QStringLiteral("Recibo"),
         QStringLiteral(
             "idempresa, idsucursal, idcliente, numrecibo, fecharecibo, subtotal, totalpagar, estadoregistro"),
         QStringLiteral("1, 1, %1, 902, '2024-06-12', 7000000, 7000000, 'Cancelado'").arg(cte));
    const auto corre = [&](const char *busqueda, qint64 folio, int mesIni, int mesFin) {
        qv::db::StoredProc &p = stpAgcia->RepComprasUtilidad;
        p.clearParams();
        p.setParam(QStringLiteral("pTipoBusqueda"), busqueda);
        p.setParam(QStringLiteral("pNumCompra"), folio);
        p.setParam(QStringLiteral("pEjercicio"), 2024);
        p.setParam(QStringLiteral("pMesInicial"), mesIni);
        p.setParam(QStringLiteral("pMesFinal"), mesFin);
        p.setParam(QStringLiteral("pIDEmpresa"), 1);
        p.setParam(QStringLiteral("pIDSucursal"), 1);
        p.execute();
        QMap<QString, Currency> sumas;
        // The folios are kept in the order they first appear, without repeats, so the caller can
        // check the order of the rows and not just which folios came.
        QList<qint64> folios;
        for (; !p.eof(); p.next()) {
            sumas[p.field(QStringLiteral("tipodocumento")).asString()] +=
                p.field(QStringLiteral("totalpagardet")).asCurrency();
            const qint64 n = p.field(QStringLiteral("numcompra")).asInt64();
            if (!folios.contains(n)) folios << n;
        }
        return std::pair{sumas, folios};
    };
    const qint64 folioA = uno(QStringLiteral("SELECT numcompra FROM compras WHERE idcompra = :c"), {{"c", a}});
    const auto [uno_, foliosUno] = corre("Compra Individual", folioA, 0, 0);
    EXPECT_EQ(foliosUno, QList<qint64>{folioA});
    EXPECT_EQ(uno_.value(QStringLiteral("FACTURA")), Currency(1200));
    // Counting the cancelled receipt would give 500 + 700 = 1,200 here.
    EXPECT_EQ(uno_.value(QStringLiteral("RECIBO")), Currency(500));
    // The supplier invoices, 600 + 300, come under a type of their own and do not mix with the
    // sale invoice under FACTURA.
    EXPECT_EQ(uno_.value(QStringLiteral("COMPRA")), Currency(900));
    EXPECT_EQ(uno_.value(QStringLiteral("FACTURA")) + uno_.value(QStringLiteral("RECIBO")) -
                  uno_.value(QStringLiteral("COMPRA")),
              Currency(800));
    // By month: May's folio first, then June's; June alone leaves May out.
    const qint64 folioB = uno(QStringLiteral("SELECT numcompra FROM compras WHERE idcompra = :c"), {{"c", b}});
    // The May folio was created second and has the higher number, so finding it first shows that
    // the rows follow the month and not the folio.
    EXPECT_EQ(corre("Por Mes", 0, 5, 6).second, (QList<qint64>{folioB, folioA}));
    EXPECT_EQ(corre("Por Mes", 0, 6, 6).second, QList<qint64>{folioA});
}

}  // namespace
}  // namespace qv::test
