// The customer registers in the program as it really starts: the credit
// notes and the remissions by months of a year and by number ranges, the
// remissions still owed, each opened from its menu item, with the checks of
// a run, the "Varios" customers, the printed title lines and the workbook
// read back.  Rows of another branch or company, or of suppliers, never show.
#include "data/TdbmAdministrativo.h"
#include "database/DemoData.h"
#include "parties/TfrmAltaClientes.h"
#include "platform/db/Query.h"
#include "platform/sheet/LectorLibro.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/sheet/ReporteRejilla.h"
#include "platform/ui/Modal.h"
#include "sales/reportes/TfrmRepConsecutivoDev.h"
#include "sales/reportes/TfrmRepConsecutivoRem.h"
#include "sales/reportes/TfrmRepListadoClientes.h"
#include "sales/reportes/TfrmRepRemPendPago.h"
#include "tests/support/DesdeArranque.h"
#include "tests/support/Teclado.h"
#include "ui_TfrmAltaClientes.h"
#include "ui_TfrmRepConsecutivoDev.h"
#include "ui_TfrmRepConsecutivoRem.h"
#include "ui_TfrmRepListadoClientes.h"
#include "ui_TfrmRepRemPendPago.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <ostream>

// Cells read as text in a failure.
inline void PrintTo(const QString &texto, std::ostream *os) {
    *os << '"' << texto.toStdString() << '"';
}

namespace {

using qv::database::DemoData;
using qv::sheet::HojaLeida;
using qv::sheet::LectorLibro;
using qv::test::escribeComoUsuario;

// Reads one grid row from left to right. The model's celda takes the column first and the row
// second, the reverse of HojaLeida::celda further down, so the two must not be swapped when a
// check is copied from one to the other.
QStringList fila(const ModeloRejilla *m, int f) {
    QStringList t;
    for (int c = 0; c < m->columnCount(); ++c) t << m->celda(c, f);
    return t;
}

// Turns a whole grid into text so that a run can be compared in one EXPECT. The cast is unchecked,
// so the view must have a ModeloRejilla as its model. The titles are row 0 of that model, which is
// why the sizes compared in the tests count them too.
QList<QStringList> filas(const QTableView *g) {
    const auto *m = static_cast<const ModeloRejilla *>(g->model());
    QList<QStringList> r;
    for (int f = 0; f < m->rowCount(); ++f) r << fila(m, f);
    return r;
}

// The file name a save dialog proposes (empty when it proposes none: its
// selection is then the folder alone).
QString propuestoEn(const QFileDialog &fd) {
    // value(0) gives an empty string when nothing is selected, and that also ends as an empty
    // name. A selection that is just the folder would otherwise return the folder's own name.
    const QFileInfo f(fd.selectedFiles().value(0));
    return f.isDir() ? QString() : f.fileName();
}

// Adds to the demo database a small set of 2012 documents whose totals can be worked out by hand,
// and holds the steps the tests share: opening a window from the menu, typing a range and
// exporting. The expected rows below depend on the exact dates, amounts and balances inserted in
// SetUp, so a change there has to be carried into them.
class RegistrosVentas : public qv::test::DesdeArranqueTest {
public:
    void SetUp() override {
        DesdeArranqueTest::SetUp();
        // A skip or a fatal failure in the base SetUp leaves just that function, so it is asked
        // about here before the first query.
        if (IsSkipped() || HasFatalFailure()) return;
        // The windows are reached through global pointers. Deleting a null pointer does nothing,
        // so one lambda serves tests that open different windows.
        cierra = [] {
            delete frmRepConsecutivoDev;
            delete frmRepConsecutivoRem;
            delete frmRepRemPendPago;
            delete frmRepListadoClientes;
            delete frmAltaClientes;
        };
        // Ids are looked up by customer number instead of being written as constants, so the tests
        // rest on the demo numbers 2 and 3 and not on the ids the database gave them.
        cliente = int(uno(QStringLiteral("SELECT idcliente FROM clientes WHERE idempresa = 1 AND numcliente = 2")));
        nombre = texto(QStringLiteral("SELECT nomcliente FROM clientes WHERE idcliente = :v"), cliente);
        varios = int(uno(QStringLiteral("SELECT idcliente FROM clientes WHERE idempresa = 1 AND numcliente = 3")));
        // The type "Varios" is what makes the remission registers put a prefix before the name.
        // The credit note register shows the same customer with the plain name.
        exec(QStringLiteral("UPDATE clientes SET tipocliente = 'Varios' WHERE idcliente = :v"), varios);
        nombreVarios = texto(QStringLiteral("SELECT nomcliente FROM clientes WHERE idcliente = :v"), varios);
        // Credit notes of a year no demo document reaches (and the fiscal years allow): the last day of
        // March, April, the first of May and June; a supplier's note and one
        // of another branch in April, never listed.
        nota(1, 9001, "2012-03-31 18:00:00", 1000000, 160000, "Cliente", cliente);
        // Together with 9001, 9003 and 9004 this gives dates on both sides of a March to May run:
        // 31 March at 18:00 and 1 May at midnight fall inside it, and 1 June is the first day past
        // its end.
        nota(1, 9002, "2012-04-15 09:00:00", 2500000, 400000, "Cliente", varios);
        nota(1, 9003, "2012-05-01 00:00:00", 125000, 20000, "Cliente", cliente);
        nota(1, 9004, "2012-06-01 10:00:00", 70000, 11200, "Cliente", cliente);
        // April and the number 9005 fall inside both the month run and the number run of the
        // tests, so nothing but the supplier type can keep this note out of the list.
        nota(1, 9005, "2012-04-20 10:00:00", 990000, 0, "Proveedor", 0);
        // Same customer and type as the listed notes; the branch alone leaves it out.
        nota(2, 9006, "2012-04-21 10:00:00", 880000, 0, "Cliente", cliente);
        // Remissions: 8001 paid (balance 0), 8002 of a "Varios" customer with
        // 0.01 left, 8003 fully owed; 8004 of another branch.
        remision(1, 8001, "2012-03-02 08:00:00", 1000000, 160000, 0, cliente);
        remision(1, 8002, "2012-04-30 23:00:00", 2000000, 320000, 100, varios);
        // The balance equals the total: 300000 + 48000 = 348000, that is 34.80.
        remision(1, 8003, "2012-05-10 12:00:00", 300000, 48000, 348000, cliente);
        remision(2, 8004, "2012-04-10 12:00:00", 500000, 80000, 580000, cliente);
    }
    // Amounts are raw currency values with four decimals: 125000 is 12.50, and with 20000 of tax
    // the total stored is 145000, or 14.50. The tipo argument goes into tipofactura, while
    // tiponota is "Credito" for every row inserted here.
    void nota(int sucursal, int numero, const char *fecha, qint64 subtotal, qint64 iva, const char *tipo, int cte) {
        qv::db::Query q(firm(), QStringLiteral("INSERT INTO notas (idempresa, idsucursal, idcliente, numnota, "
                                               "tiponota, tipofactura, fecha, subtotal, iva, totalpagar) VALUES "
                                               "(1, :s, :c, :n, 'Credito', :t, :f, :st, :iva, :tot)"));
        q.bind(QStringLiteral("s"), sucursal).bind(QStringLiteral("c"), cte).bind(QStringLiteral("n"), numero);
        q.bind(QStringLiteral("t"), QString::fromLatin1(tipo));
        // Bound as a date and time and not as text, so the hour reaches the database and the edges
        // of a month can be tested.
        q.bind(QStringLiteral("f"),
               QDateTime::fromString(QString::fromLatin1(fecha), QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        q.bind(QStringLiteral("st"), subtotal)
            .bind(QStringLiteral("iva"), iva)
            .bind(QStringLiteral("tot"), subtotal + iva);
        q.exec();
    }
    // The balance is an argument apart from the total, which lets a remission be paid, partly paid
    // or fully owed while the amounts in its row stay the same.
    void remision(int sucursal, int numero, const char *fecha, qint64 subtotal, qint64 iva, qint64 saldo, int cte) {
        qv::db::Query q(firm(), QStringLiteral("INSERT INTO remisiones (idempresa, idsucursal, idcliente, "
                                               "numremision, fecharemision, subtotal, iva, totalpagar, saldoapagar) "
                                               "VALUES (1, :s, :c, :n, :f, :st, :iva, :tot, :saldo)"));
        q.bind(QStringLiteral("s"), sucursal).bind(QStringLiteral("c"), cte).bind(QStringLiteral("n"), numero);
        q.bind(QStringLiteral("f"),
               QDateTime::fromString(QString::fromLatin1(fecha), QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        q.bind(QStringLiteral("st"), subtotal)
            .bind(QStringLiteral("iva"), iva)
            .bind(QStringLiteral("tot"), subtotal + iva);
        q.bind(QStringLiteral("saldo"), saldo);
        q.exec();
    }
    // Logs in and triggers a menu item; the window it opened.
    template <class Ventana>
    Ventana *abre(const char *item, Ventana *const &ventana) {
        // Logs in on every call, so a test uses this for its first window and triggers the menu
        // directly for later ones. Since the function returns a value it cannot use ASSERT macros;
        // it reports with EXPECT and returns null, and the caller asserts on that.
        entra(DemoData::Contador);
        EXPECT_NE(frmMenuPublico, nullptr) << dlg->texts().join(u'\n').toStdString();
        if (!frmMenuPublico) return nullptr;
        QAction *a = frmMenuPublico->Item(QString::fromLatin1(item));
        EXPECT_TRUE(a && a->isEnabled()) << item;
        // A missing item ends here. A disabled one fails the check above, and its trigger then
        // does nothing, so the window pointer comes back as it was.
        if (!a) return nullptr;
        a->trigger();
        // The parameter is a reference to the form's global pointer, which the trigger fills in;
        // passed by value it would still hold what it had before the call. The window is made
        // active because QApplication::focusWidget, used by the focus checks, reports a widget of
        // the active window.
        if (ventana) QApplication::setActiveWindow(ventana);
        return ventana;
    }
    // The range typed as a clerk does, Enter through to the run.
    template <class Forma>
    void rango(Forma *u, const QString &ini, const QString &fin, const QString &ejercicio) {
        // The order of the keys is the order of the boxes: first value, last value, then the year
        // when there is one. The last Enter is what starts the run, so callers need no click on
        // the run button.
        escribeComoUsuario(u->edtInicial, ini);
        QTest::keyClick(u->edtInicial, Qt::Key_Return);
        escribeComoUsuario(u->edtFinal, fin);
        QTest::keyClick(u->edtFinal, Qt::Key_Return);
        // In a run by number the year box is hidden, so Enter goes to the run button and the
        // ejercicio argument is not used; those callers pass an empty string.
        if (u->edtEjercicio->isHidden()) {
            QTest::keyClick(u->btnEjecutar, Qt::Key_Return);
            return;
        }
        escribeComoUsuario(u->edtEjercicio, ejercicio);
        QTest::keyClick(u->edtEjercicio, Qt::Key_Return);
    }
    // The workbook written through the save dialog, read back.
    HojaLeida libro(RegistroConsecutivo &w, QPushButton *boton, QString &propuesto) {
        // The counter gives registro1.xlsx, registro2.xlsx and so on, so a test that exports twice
        // cannot read its first workbook back by mistake.
        const QString xlsx = dir.filePath(QStringLiteral("registro%1.xlsx").arg(++libros));
        {
            // The driver has to be in place before the click, because the save dialog runs modally
            // inside it. The inner block takes the driver away again as soon as the export is
            // over.
            qv::ui::ScopedModalDriver d([&](QDialog &dl) {
                auto &fd = static_cast<QFileDialog &>(dl);
                // Read before selectFile, which replaces the proposed name with the test's own
                // path.
                propuesto = QFileInfo(fd.selectedFiles().value(0)).fileName();
                fd.selectFile(xlsx);
                dl.accept();
            });
            boton->click();
        }
        // The form keeps the path that was accepted; after a cancelled dialog the same field stays
        // empty, as a later test checks.
        EXPECT_EQ(w.ArchivoXLS, xlsx);
        HojaLeida hoja;
        QString error;
        EXPECT_TRUE(LectorLibro::leeHojaActiva(xlsx, hoja, error)) << error.toStdString();
        return hoja;
    }

    // SetUp fills the ids of customers 2 and 3; libros counts the workbooks written by the running
    // test.
    int cliente = 0, varios = 0, libros = 0;
    QString nombre, nombreVarios;
    // Removed with its contents when the fixture is destroyed. GoogleTest builds a new fixture for
    // each test, so the folder starts empty, and the cancelled save test relies on that.
    QTemporaryDir dir;
};

// The titles are compared as the first row of the grid, so these lists open the expected rows
// below.
const QStringList kTitulosNotas{"Fecha", "Nota No.", "Nombre del Cliente", "Subtotal", "I.V.A.", "Total"};
const QStringList kTitulosRem{"Fecha", "Remisión No.", "Nombre del Cliente", "Subtotal", "I.V.A.", "Total"};

// One window goes through a month run, an export, a number run, a second export, an empty range, a
// refused range and a clearing. The steps are not independent: the mode and the contents left by
// one are the start of the next.
TEST_F(RegistrosVentas, CreditNotesByMonthAndByNumberFromTheMenu) {
    TfrmRepConsecutivoDev *w = abre("mnnRelaciondeDevoluciones", frmRepConsecutivoDev);
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    EXPECT_TRUE(w->windowTitle().endsWith(QStringLiteral("  -  CONSECUTIVO DEVOLUCIONES")));
    EXPECT_EQ(QApplication::focusWidget(), u->rbPorMes);
    EXPECT_EQ(u->edtInicial->text(), QString::number(QDate::currentDate().month()));
    EXPECT_EQ(u->edtEjercicio->text(), QString::number(QDate::currentDate().year()));

    // March to May: the notes of those months whatever their day, in number
    // order; the supplier's and the other branch's left out.
    QTest::mouseClick(u->rbPorMes, Qt::LeftButton);
    rango(u, QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("2012"));
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'|').toStdString();
    // Totals traced from the raw amounts: 1000000 + 2500000 + 125000 = 3625000 gives 362.50, the
    // tax 580000 gives 58.00, and together they are 420.50. Adding 9004 by a wrong upper limit
    // would raise the total by 8.12.
    const QList<QStringList> esperado{
        kTitulosNotas,
        {"31/03/2012", "9001", nombre, "100.00", "16.00", "116.00"},
        {"15/04/2012", "9002", nombreVarios, "250.00", "40.00", "290.00"},
        {"01/05/2012", "9003", nombre, "12.50", "2.00", "14.50"},
        {"", "", "Totales", "362.50", "58.00", "420.50"},
    };
    EXPECT_EQ(filas(u->grdDevoluciones), esperado);
    // Months become whole dates: 3 starts on the first day of March and 5 ends on the last day of
    // May. The title line and the proposed file name carry these same two dates.
    EXPECT_EQ(w->FechaIni, QDate(2012, 3, 1));
    EXPECT_EQ(w->FechaFin, QDate(2012, 5, 31));
    EXPECT_EQ(w->SumaTotal, qv::Currency::fromRaw(4205000));
    EXPECT_EQ(w->Titulos(), (QStringList{"CONSECUTIVO DEVOLUCIONES", "DEL  01/03/2012  AL  31/05/2012"}));

    QString propuesto;
    HojaLeida hoja = libro(*w, u->btnEnviarXLS, propuesto);
    // The dates have hyphens here and slashes in the title, because a slash cannot be part of a
    // file name.
    EXPECT_EQ(propuesto, QStringLiteral("Consecutivo de notas de 01-03-2012 a 31-05-2012.xlsx"));
    // Titles, three notes and the totals row. The workbook is read as row first and column second,
    // so (4, 5) below is the Total column of the totals row.
    ASSERT_EQ(hoja.rowCount(), 5);
    EXPECT_EQ(hoja.celda(0, 1), QStringLiteral("Nota No."));
    EXPECT_EQ(hoja.celda(1, 1), QStringLiteral("9001"));
    EXPECT_EQ(hoja.celda(4, 2), QStringLiteral("Totales"));
    // Compared as a number, so the check does not depend on whether the cell reads 420.5 or
    // 420.50.
    EXPECT_EQ(hoja.celda(4, 5).toDouble(), 420.5);

    // By number: the labels change, the year hides, 1 to 100 proposed.
    QTest::mouseClick(u->rbPorNoNota, Qt::LeftButton);
    EXPECT_EQ(u->lblInicial->text(), QStringLiteral("No. Ini."));
    EXPECT_EQ(u->edtFinal->text(), QStringLiteral("100"));
    EXPECT_TRUE(u->edtEjercicio->isHidden());
    // The dates no longer count: 9004 of June comes in and 9001 stays out. The range reaches 9006
    // on purpose, so that the supplier's note and the other branch's lie within it and still have
    // to be missing.
    rango(u, QStringLiteral("9002"), QStringLiteral("9006"), QString());
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'|').toStdString();
    // The totals follow from the three rows: 250.00 + 12.50 + 7.00 = 269.50, the tax 40.00 + 2.00
    // + 1.12 = 43.12, and the sum 312.62.
    const QList<QStringList> porNumero{
        kTitulosNotas,
        {"15/04/2012", "9002", nombreVarios, "250.00", "40.00", "290.00"},
        {"01/05/2012", "9003", nombre, "12.50", "2.00", "14.50"},
        {"01/06/2012", "9004", nombre, "7.00", "1.12", "8.12"},
        {"", "", "Totales", "269.50", "43.12", "312.62"},
    };
    EXPECT_EQ(filas(u->grdDevoluciones), porNumero);
    // The runs of spaces are part of the texts: three before the "A" in the title, four in the
    // file name on the second export.
    EXPECT_EQ(w->Titulos().value(1), QStringLiteral("DEL  No. 9002   A   No. 9006"));
    libro(*w, u->btnEnviarXLS, propuesto);
    EXPECT_EQ(propuesto, QStringLiteral("Consecutivo de notas de No. 9002    A   No. 9006.xlsx"));

    // A range holding no note: the totals row alone, with zeros; a falling
    // range refused with the focus on the last number.
    rango(u, QStringLiteral("1"), QStringLiteral("5"), QString());
    EXPECT_EQ(filas(u->grdDevoluciones),
              (QList<QStringList>{kTitulosNotas, {"", "", "Totales", "0.00", "0.00", "0.00"}}));
    rango(u, QStringLiteral("10"), QStringLiteral("9"), QString());
    // The dialog texts have not been cleared since the start of the test, so finding this single
    // message also proves that the run over an empty range raised none.
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Seleccione correctamente el rango de números")});
    EXPECT_EQ(QApplication::focusWidget(), u->edtFinal);
    // A refused run leaves the title row alone, with no trace of the previous rows. That differs
    // from the cleared screen below, which has an empty second row.
    EXPECT_EQ(filas(u->grdDevoluciones).size(), 1);

    // "Limpiar pantalla": the titles and one empty row.
    QTest::mouseClick(u->btnCancelar, Qt::LeftButton);
    EXPECT_EQ(filas(u->grdDevoluciones), (QList<QStringList>{kTitulosNotas, {"", "", "", "", "", ""}}));
    EXPECT_TRUE(u->edtInicial->text().isEmpty());
    // Clearing resets the range the form holds as well as the box that shows it.
    EXPECT_EQ(w->Inicial, 0);
}

// The same inserted remissions pass through two windows. The first lists them whatever their
// balance, the second leaves out the paid one, and the differing totals show it.
TEST_F(RegistrosVentas, RemissionsRegisterAndThePendingOne) {
    TfrmRepConsecutivoRem *w = abre("mnnRemisiones1", frmRepConsecutivoRem);
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    EXPECT_TRUE(w->windowTitle().endsWith(QStringLiteral("  -  CONSECUTIVO DE REMISIONES")));
    // The remissions inserted in SetUp name no product type, and they are listed under this
    // initial choice.
    EXPECT_EQ(w->TipoProducto, QStringLiteral("Bienes"));
    EXPECT_EQ(u->cbxTipoProducto->currentText(), QStringLiteral("Bienes"));
    QTest::mouseClick(u->rbPorMes, Qt::LeftButton);
    rango(u, QStringLiteral("1"), QStringLiteral("12"), QStringLiteral("2012"));
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'|').toStdString();
    // The run covers the whole year, so 8004 of April is missing because of its branch, while 8001
    // is listed although nothing is owed on it. Totals: 100.00 + 200.00 + 30.00 = 330.00, plus
    // 52.80 of tax, is 382.80.
    const QList<QStringList> porMes{
        kTitulosRem,
        {"02/03/2012", "8001", nombre, "100.00", "16.00", "116.00"},
        {"30/04/2012", "8002", QStringLiteral("Clientes Varios: ") + nombreVarios, "200.00", "32.00", "232.00"},
        {"10/05/2012", "8003", nombre, "30.00", "4.80", "34.80"},
        {"", "", "Totales", "330.00", "52.80", "382.80"},
    };
    EXPECT_EQ(filas(u->grdRemisiones), porMes);
    const auto *m = static_cast<const ModeloRejilla *>(u->grdRemisiones->model());
    // Column 0 of row 4: the titles are row 0 and the three remissions rows 1 to 3. A default
    // QColor is invalid, so differing from it means that a colour was set.
    EXPECT_NE(m->fondo(0, 4), QColor());  // the month listing's totals row coloured
    QString propuesto;
    HojaLeida hoja = libro(*w, u->btnEnviarXLS, propuesto);
    EXPECT_EQ(propuesto, QStringLiteral("Consecutivo de remisiones de 01-01-2012 a 31-12-2012.xlsx"));
    ASSERT_EQ(hoja.rowCount(), 5);
    EXPECT_EQ(hoja.celda(2, 2), QStringLiteral("Clientes Varios: ") + nombreVarios);

    // By number the "Varios" customer reads "C.V.: ".
    QTest::mouseClick(u->rbPorNoRem, Qt::LeftButton);
    EXPECT_EQ(u->edtInicial->text(), QStringLiteral("1"));  // what was typed stays
    rango(u, QStringLiteral("8002"), QStringLiteral("8004"), QString());
    // 8004 lies in the range and is left out by its branch, which leaves 200.00 + 30.00 = 230.00
    // and, with 36.80 of tax, 266.80.
    EXPECT_EQ(filas(u->grdRemisiones),
              (QList<QStringList>{
                  kTitulosRem,
                  {"30/04/2012", "8002", QStringLiteral("C.V.: ") + nombreVarios, "200.00", "32.00", "232.00"},
                  {"10/05/2012", "8003", nombre, "30.00", "4.80", "34.80"},
                  {"", "", "Totales", "230.00", "36.80", "266.80"}}));

    // The pending register: the paid remission 8001 is not there, 8002 with
    // its one cent is.
    w->close();
    // Lets the events posted by the closing run before the next window is asked for.
    QApplication::processEvents();
    TfrmRepRemPendPago *p = nullptr;
    // The session is already open, so the item is triggered directly; abre would log in a second
    // time. The global pointer is read after the trigger, once the window exists.
    QAction *a = frmMenuPublico->Item(QStringLiteral("mniRemisionesPendPago"));
    ASSERT_TRUE(a && a->isEnabled());
    a->trigger();
    p = frmRepRemPendPago;
    ASSERT_NE(p, nullptr);
    auto *pu = p->ui.get();
    EXPECT_TRUE(p->windowTitle().endsWith(QStringLiteral("  -  REMISIONES PENDIENTES DE PAGO")));
    EXPECT_TRUE(pu->rbTodas->isChecked());
    // This window proposes no month, unlike the credit note register, which opens with the current
    // one.
    EXPECT_TRUE(pu->edtInicial->text().isEmpty());
    rango(pu, QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("2012"));
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'|').toStdString();
    // 8001 is dated 2 March, inside the range, so its zero balance is the one reason for it to be
    // missing. The amounts are those of the document and not what is left to pay: 8002 shows
    // 232.00 with 0.01 owed.
    EXPECT_EQ(filas(pu->grdRemisiones),
              (QList<QStringList>{kTitulosRem,
                                  {"30/04/2012", "8002", QStringLiteral("Clientes Varios: ") + nombreVarios, "200.00",
                                   "32.00", "232.00"},
                                  {"10/05/2012", "8003", nombre, "30.00", "4.80", "34.80"},
                                  {"", "", "Totales", "230.00", "36.80", "266.80"}}));
    EXPECT_EQ(p->Titulos(), (QStringList{"REMISIONES PENDIENTES DE PAGO", "DEL  01/03/2012  AL  31/05/2012"}));
    libro(*p, pu->btnEnviarXLS, propuesto);
    // The proposed name is worded as in the full register although the title lines of the two
    // windows differ; the dates tell these two files apart.
    EXPECT_EQ(propuesto, QStringLiteral("Consecutivo de remisiones de 01-03-2012 a 31-05-2012.xlsx"));
}

TEST_F(RegistrosVentas, ChecksOfAMonthRunLeaveTheGridEmpty) {
    TfrmRepConsecutivoRem *w = abre("mnnRemisiones1", frmRepConsecutivoRem);
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    QTest::mouseClick(u->rbPorMes, Qt::LeftButton);
    // The order of the checks shows in the cases: 13 to 5 is also a falling range, yet the message
    // is about the initial month. The year 1900 is itself refused. The last case holds text that
    // is not a number, and the message quotes it.
    const struct {
        const char *ini, *fin, *ejercicio, *mensaje;
    } casos[] = {
        {"0", "5", "2012", "Capture un número de mes inicial válido"},
        {"13", "5", "2012", "Capture un número de mes inicial válido"},
        {"1", "13", "2012", "Capture un número de mes final válido"},
        {"1", "2", "1900", "El ejercicio debe ser mayor a 1900"},
        {"5", "3", "2012", "El mes final debe ser mayor o igual al mes inicial"},
        {"3x", "5", "2012", "'3x' no es un valor entero válido"},
    };
    for (const auto &c : casos) {
        // Set directly and not typed, so the wrong values reach the run exactly as written in the
        // table.
        u->edtInicial->setText(QString::fromLatin1(c.ini));
        u->edtFinal->setText(QString::fromLatin1(c.fin));
        u->edtEjercicio->setText(QString::fromLatin1(c.ejercicio));
        // Emptied before each run, so the list compared afterwards holds the message of this case
        // alone.
        dlg->clear();
        QTest::mouseClick(u->btnEjecutar, Qt::LeftButton);
        EXPECT_EQ(dlg->texts(), QStringList{QString::fromUtf8(c.mensaje)}) << c.mensaje;
        EXPECT_EQ(filas(u->grdRemisiones).size(), 1) << c.mensaje;
    }
}

// "Imprimir catálogo" of the customer master (outside the catalogue update)
// opens the printable catalogue; closing it shows the master again.
TEST_F(RegistrosVentas, CustomerCatalogueFromTheMasterInNameSurnameAndNumberOrder) {
    TfrmAltaClientes *m = abre("mnniClientes", frmAltaClientes);
    ASSERT_NE(m, nullptr);
    ASSERT_FALSE(m->EsActualizacionCatalogo);
    ASSERT_TRUE(m->ui->btnImprimir->isEnabled());
    QTest::mouseClick(m->ui->btnImprimir, Qt::LeftButton);
    TfrmRepListadoClientes *w = frmRepListadoClientes;
    ASSERT_NE(w, nullptr);
    // The form notes where it was opened from. The master is hidden meanwhile, not destroyed, and
    // so can be shown again at the end.
    EXPECT_EQ(w->Origen, QStringLiteral("Alta Clientes"));
    EXPECT_TRUE(m->isHidden());
    auto *u = w->ui.get();
    // Reads the grid again on every call, so it gives the customer numbers of the latest run.
    // mid(1) skips the title row.
    const auto numeros = [u] {
        QStringList r;
        for (const QStringList &f : filas(u->grdClientes).mid(1)) r << f.value(0);
        return r;
    };
    const int esperados =
        int(uno(QStringLiteral("SELECT COUNT(*) FROM clientes WHERE idempresa = :v AND numcliente > 0"), 1));
    // Customers 1, 2 and 3 have fixed places in the expected order; more than three are needed for
    // "the rest" between them not to be empty.
    ASSERT_GT(esperados, 3);
    // "Número" lists them as they were registered: customer 3 first, 1
    // after the rest (registered the same day, by number), 2 without a
    // registration date last.
    exec(QStringLiteral("UPDATE clientes SET fecharegistro = '2023-06-01' WHERE idcliente = :v"), varios);
    exec(QStringLiteral("UPDATE clientes SET fecharegistro = '2025-01-01' WHERE idempresa = 1 AND numcliente = 1"));
    exec(QStringLiteral("UPDATE clientes SET fecharegistro = NULL WHERE idcliente = :v"), cliente);
    QStringList registro{QStringLiteral("3")};
    {
        qv::db::Query q(firm(), QStringLiteral("SELECT numcliente FROM clientes WHERE idempresa = 1 AND numcliente "
                                               "> 3 ORDER BY numcliente"));
        for (q.open(); !q.eof(); q.next()) registro << q.value(0).toString();
    }
    registro << QStringLiteral("1") << QStringLiteral("2");
    QTest::mouseClick(u->rbNumero, Qt::LeftButton);
    QTest::mouseClick(u->btnEjecutar, Qt::LeftButton);
    const QList<QStringList> porNumero = filas(u->grdClientes);
    // One row more than the customers, for the titles: the catalogue has no totals row.
    ASSERT_EQ(porNumero.size(), esperados + 1);
    EXPECT_EQ(porNumero[0].mid(0, 4), (QStringList{"No.", "Nombre", "Tipo persona", "RFC"}));
    EXPECT_EQ(numeros(), registro);
    // Customer 2 by first name and surnames; by surname the other way round.
    qv::db::Query q(firm(), QStringLiteral("SELECT nombre, paterno, materno FROM clientes WHERE idcliente = :v"));
    q.bind(QStringLiteral("v"), cliente);
    q.open();
    const QString n = q.value(0).toString(), p = q.value(1).toString(), mat = q.value(2).toString();
    // numeros leaves out the title row, so adding 1 gives the row in the grid. A customer not
    // found gives -1 + 1 = 0, which the assertion after it stops before the row is used.
    const int fila2 = int(numeros().indexOf(QStringLiteral("2"))) + 1;
    ASSERT_GT(fila2, 0);
    EXPECT_EQ(porNumero[fila2][1], n + u' ' + p + u' ' + mat);
    QTest::mouseClick(u->rbApellido, Qt::LeftButton);
    QTest::mouseClick(u->btnEjecutar, Qt::LeftButton);
    const QList<QStringList> porApellido = filas(u->grdClientes);
    // Looked up again because the order by surname can move the customer to another row.
    const int f2 = int(numeros().indexOf(QStringLiteral("2"))) + 1;
    ASSERT_GT(f2, 0);
    EXPECT_EQ(porApellido[f2][1], p + u' ' + mat + u' ' + n);

    QString propuesto;
    const QString xlsx = dir.filePath(QStringLiteral("clientes.xlsx"));
    {
        qv::ui::ScopedModalDriver d([&](QDialog &dl) {
            auto &fd = static_cast<QFileDialog &>(dl);
            // Read before the test's path is selected. propuestoEn is used here because a dialog
            // without a proposal has its folder as the selection, which must count as no name.
            propuesto = propuestoEn(fd);
            fd.selectFile(xlsx);
            dl.accept();
        });
        QTest::mouseClick(u->btnEnviarXLS, Qt::LeftButton);
    }
    // The catalogue's save dialog proposes no name.
    EXPECT_EQ(propuesto, QString());
    HojaLeida hoja;
    QString error;
    ASSERT_TRUE(LectorLibro::leeHojaActiva(xlsx, hoja, error)) << error.toStdString();
    EXPECT_EQ(hoja.rowCount(), esperados + 1);
    // The workbook has the rows of the grid in the same order, titles included, so the grid row
    // found above serves for the sheet as well.
    EXPECT_EQ(hoja.celda(f2, 1), p + u' ' + mat + u' ' + n);

    QTest::mouseClick(u->btnCancelar, Qt::LeftButton);
    // Clearing leaves the titles and one empty row, as in the registers.
    EXPECT_EQ(filas(u->grdClientes).size(), 2);
    QTest::mouseClick(u->btnSalir, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(m->isHidden());
}

// The name column by the company's key: the two gas companies (whatever
// the case of the key) show the stored name ordered by "Nombre", any other
// firm first name and surnames; by "Apellido" every firm the surnames first.
TEST_F(RegistrosVentas, CatalogueNamesByTheCompanyKey) {
    // The stored name is made different from the one composed of first name and surnames;
    // otherwise the check could not tell which of the two the column shows.
    exec(QStringLiteral("UPDATE clientes SET nomcliente = 'TALLER CORTES' WHERE idcliente = :v"), varios);
    const QString guardado = QStringLiteral("TALLER CORTES"), compuesto = QStringLiteral("CARLOS CORTÉS SOTO"),
                  apellidos = QStringLiteral("CORTÉS SOTO CARLOS");
    const struct {
        const char *clave;
        QString porNombre;
    } casos[] = {{"VAZID", guardado}, {"rezeve", guardado}, {"GENERAL", compuesto}};
    TfrmAltaClientes *m = abre("mnniClientes", frmAltaClientes);
    ASSERT_NE(m, nullptr);
    for (const auto &k : casos) {
        SCOPED_TRACE(k.clave);
        // The key is changed on the running data module, and the catalogue is then opened anew, so
        // each turn builds its list under its own key.
        dbmAdministrativo->ClaveEmpresa = QString::fromLatin1(k.clave);
        QTest::mouseClick(m->ui->btnImprimir, Qt::LeftButton);
        TfrmRepListadoClientes *w = frmRepListadoClientes;
        ASSERT_NE(w, nullptr);
        auto *u = w->ui.get();
        // Finds customer 3 by number, since its row depends on the order chosen. When it is
        // absent, the text returned matches no expected name and says so in the failure.
        const auto nombreDe3 = [u] {
            for (const QStringList &f : filas(u->grdClientes))
                if (f.value(0) == QLatin1String("3")) return f.value(1);
            return QStringLiteral("(no está)");
        };
        QTest::mouseClick(u->rbNombre, Qt::LeftButton);
        QTest::mouseClick(u->btnEjecutar, Qt::LeftButton);
        EXPECT_EQ(nombreDe3(), k.porNombre);
        QTest::mouseClick(u->rbApellido, Qt::LeftButton);
        QTest::mouseClick(u->btnEjecutar, Qt::LeftButton);
        EXPECT_EQ(nombreDe3(), apellidos);
        EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'|').toStdString();
        QTest::mouseClick(u->btnSalir, Qt::LeftButton);
        QApplication::processEvents();
        // processEvents does not deliver deferred deletions posted at this level, so they are sent
        // by hand. The closed form then goes away and its global pointer is null before the next
        // turn opens another.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(frmRepListadoClientes, nullptr);
        EXPECT_FALSE(m->isHidden());
    }
}

// A firm without customers lists the title row and one empty row, without
// a message; a cancelled save dialog writes nothing, in the catalogue and in
// a register alike.
TEST_F(RegistrosVentas, NoCustomersGiveAnEmptyCatalogueAndACancelledSaveWritesNothing) {
    TfrmAltaClientes *m = abre("mnniClientes", frmAltaClientes);
    ASSERT_NE(m, nullptr);
    // Done once the master is open; the catalogue opened afterwards finds no customer of any
    // company.
    exec(QStringLiteral("DELETE FROM clientes"));
    QTest::mouseClick(m->ui->btnImprimir, Qt::LeftButton);
    TfrmRepListadoClientes *w = frmRepListadoClientes;
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    for (QRadioButton *orden : {u->rbNombre, u->rbApellido, u->rbNumero}) {
        QTest::mouseClick(orden, Qt::LeftButton);
        QTest::mouseClick(u->btnEjecutar, Qt::LeftButton);
        const QList<QStringList> f = filas(u->grdClientes);
        ASSERT_EQ(f.size(), 2) << orden->text().toStdString();
        EXPECT_EQ(f[0].value(0), QStringLiteral("No."));
        // Joining the cells gives an empty text only if all of them are empty.
        EXPECT_EQ(f[1].join(QString()), QString());
    }
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'|').toStdString();

    // The dialog turned down, in the test's folder.
    const auto cancela = [this](QPushButton *boton) {
        // The starting text stands for a dialog that did not open. An empty start would be taken
        // for "no name proposed", which is the result expected of the catalogue.
        QString propuesto = QStringLiteral("(sin diálogo)");
        {
            qv::ui::ScopedModalDriver d([&](QDialog &dl) {
                auto &fd = static_cast<QFileDialog &>(dl);
                propuesto = propuestoEn(fd);
                // Set after the proposal has been read. It points the dialog at the folder that is
                // listed below, which nothing else in this test writes to.
                fd.setDirectory(dir.path());
                dl.reject();
            });
            QTest::mouseClick(boton, Qt::LeftButton);
        }
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
        EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'|').toStdString();
        return propuesto;
    };
    EXPECT_EQ(cancela(u->btnEnviarXLS), QString());
    // The path of the exported file stays empty after a cancelled dialog.
    EXPECT_EQ(w->ArchivoExportado, QString());
    QTest::mouseClick(u->btnSalir, Qt::LeftButton);
    QApplication::processEvents();

    QAction *a = frmMenuPublico->Item(QStringLiteral("mnnRelaciondeDevoluciones"));
    ASSERT_TRUE(a && a->isEnabled());
    a->trigger();
    TfrmRepConsecutivoDev *n = frmRepConsecutivoDev;
    ASSERT_NE(n, nullptr);
    QTest::mouseClick(n->ui->rbPorMes, Qt::LeftButton);
    // SetUp's notes still exist although their customers were deleted. This part checks the
    // proposed name and the cancelled save, not the rows of the grid.
    rango(n->ui.get(), QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("2012"));
    EXPECT_EQ(cancela(n->ui->btnEnviarXLS), QStringLiteral("Consecutivo de notas de 01-03-2012 a 31-05-2012.xlsx"));
    EXPECT_EQ(n->ArchivoXLS, QString());
}

// Each register and the customer catalogue, once run, go to the preview
// (its pages drawn) and to the printer (printed to a file) through the
// frame's dialogs.
TEST_F(RegistrosVentas, EachRegisterPreviewsAndPrintsItsRun) {
    // Takes the frame class the four windows share, so one lambda prints them all. It closes the
    // window when done; the caller must have run the report before and cannot use the window
    // afterwards.
    const auto imprime = [this](MarcoReporte &w, QPushButton *vista, QPushButton *imprimir, const char *nombre) {
        SCOPED_TRACE(nombre);
        const QString pdf = dir.filePath(QString::fromLatin1(nombre) + QStringLiteral(".pdf"));
        // -1 means that the preview did not open, which a count of 0 pages would not tell apart
        // from an empty one.
        int paginas = -1, impresiones = 0;
        {
            qv::ui::ScopedModalDriver d([&](QDialog &dl) {
                // One driver answers both clicks below. The print dialog is recognised by its
                // class and sent to a PDF in the test's folder; any other dialog is searched for a
                // preview widget.
                if (auto *pd = qobject_cast<QPrintDialog *>(&dl)) {
                    pd->printer()->setOutputFormat(QPrinter::PdfFormat);
                    pd->printer()->setOutputFileName(pdf);
                    ++impresiones;
                    // Accepted as it stands: the printer chosen above, not
                    // one of the machine's.
                    pd->done(QDialog::Accepted);
                    return;
                }
                if (auto *pw = dl.findChild<QPrintPreviewWidget *>()) {
                    // Makes the preview draw its pages now, so that the count read next is that of
                    // the finished document.
                    pw->updatePreview();
                    paginas = pw->pageCount();
                }
                // Closes the preview without printing from it, so the one print counted comes from
                // the print button.
                dl.reject();
            });
            QTest::mouseClick(vista, Qt::LeftButton);
            QTest::mouseClick(imprimir, Qt::LeftButton);
        }
        EXPECT_GT(paginas, 0);
        EXPECT_EQ(impresiones, 1);
        // QFileInfo gives size 0 for a file that does not exist, so this covers both a missing and
        // an empty PDF.
        EXPECT_GT(QFileInfo(pdf).size(), 0);
        EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'|').toStdString();
        w.close();
        QApplication::processEvents();
    };
    TfrmRepConsecutivoDev *n = abre("mnnRelaciondeDevoluciones", frmRepConsecutivoDev);
    ASSERT_NE(n, nullptr);
    QTest::mouseClick(n->ui->rbPorMes, Qt::LeftButton);
    rango(n->ui.get(), QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("2012"));
    // Titles and totals alone make two rows, so a third proves that at least one note is being
    // printed.
    ASSERT_GT(filas(n->ui->grdDevoluciones).size(), 2);
    imprime(*n, n->ui->btnVistaPrevia, n->ui->btnImprimir, "devoluciones");

    // A failed assertion here leaves the lambda and not the test, which is why the window pointer
    // is asserted again after each call.
    const auto menu = [](const char *item) {
        QAction *a = frmMenuPublico->Item(QString::fromLatin1(item));
        ASSERT_TRUE(a && a->isEnabled()) << item;
        a->trigger();
    };
    menu("mnnRemisiones1");
    TfrmRepConsecutivoRem *r = frmRepConsecutivoRem;
    ASSERT_NE(r, nullptr);
    QTest::mouseClick(r->ui->rbPorMes, Qt::LeftButton);
    rango(r->ui.get(), QStringLiteral("1"), QStringLiteral("12"), QStringLiteral("2012"));
    ASSERT_GT(filas(r->ui->grdRemisiones).size(), 2);
    imprime(*r, r->ui->btnVistaPrevia, r->ui->btnImprimir, "remisiones");

    menu("mniRemisionesPendPago");
    TfrmRepRemPendPago *p = frmRepRemPendPago;
    ASSERT_NE(p, nullptr);
    rango(p->ui.get(), QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("2012"));
    ASSERT_GT(filas(p->ui->grdRemisiones).size(), 2);
    imprime(*p, p->ui->btnVistaPrevia, p->ui->btnImprimir, "pendientes");

    menu("mnniClientes");
    // The catalogue has no step of its own here: it is reached through the print button of the
    // customer master, which must exist first.
    ASSERT_NE(frmAltaClientes, nullptr);
    QTest::mouseClick(frmAltaClientes->ui->btnImprimir, Qt::LeftButton);
    TfrmRepListadoClientes *c = frmRepListadoClientes;
    ASSERT_NE(c, nullptr);
    QTest::mouseClick(c->ui->rbNumero, Qt::LeftButton);
    QTest::mouseClick(c->ui->btnEjecutar, Qt::LeftButton);
    // A catalogue without customers also has two rows, the titles and an empty one, so more than
    // two means that real customers are listed.
    ASSERT_GT(filas(c->ui->grdClientes).size(), 2);
    imprime(*c, c->ui->btnVistaPrevia, c->ui->btnImprimir, "clientes");
}

}  // namespace
