// The review of a collection report on the demo firm: the lines of two
// vouchers with each invoice's other collections, the totals by credit and
// cash, the deletion of ticked lines (balance back, ledger lines gone, the
// movement balanced) and the workbook read back.
#include "data/Tqry.h"
#include "platform/sheet/LectorLibro.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Modal.h"
#include "shell/VentanasRegistro.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/Teclado.h"
#include "tests/treasury/depositos/DepositosFixture.h"
#include "treasury/depositos/TfrmModFichaDeposito.h"
#include "ui_TfrmModFichaDeposito.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

namespace qv::test {
namespace {

using R = TfrmModFichaDeposito;

// Both vouchers are saved through the real voucher save before the window opens, so the tests read
// rows, balances and ledger lines that the program itself wrote. The fixture's single state e
// serves both saves and ends up describing voucher 2; what a test needs of voucher 1 comes from
// ficha1 or from a query.
class RevisionFichas : public Depositos {
protected:
    // Invoice R31 (credit, 1,000.00) paid 400.00 by voucher 1 and 600.00 by
    // voucher 2; invoice R32 (cash, 500.00) paid 300.00 by voucher 2.
    void SetUp() override {
        Depositos::SetUp();
        // A skip in the base SetUp only returns from that call, so it has to be checked again here
        // before anything touches the database. TearDown still runs after a skip, and its resets
        // accept members that were never filled.
        if (IsSkipped()) return;
        fCredito = factura(31, false, Currency(1000), Currency(1000));
        fContado = factura(32, false, Currency(500), Currency(500));
        // The payment type is written before the vouchers are saved and the report is run. It
        // decides which of the two totals, credit or cash, a line is added to, and whether the
        // client's name carries the "CDO " prefix.
        exec(QStringLiteral("UPDATE facturas SET tipopago = 'CRÉDITO' WHERE idfactura = :f"), {{"f", fCredito}});
        exec(QStringLiteral("UPDATE facturas SET tipopago = 'CONTADO' WHERE idfactura = :f"), {{"f", fContado}});
        ficha1 = guardaFicha(1, Currency(400), {fCredito});
        // The order of the invoices matters: the amount fills each one up to its balance in turn.
        // R31 still owes 600.00 after voucher 1, so the 900.00 covers that first and leaves 300.00
        // for R32, which keeps 200.00 unpaid.
        ficha2 = guardaFicha(2, Currency(900), {fCredito, fContado});
        movimiento2 = e.NumMovimiento;
        qry_ = std::make_unique<Tqry>();
        // The global qry is only borrowed: qry_ owns the object. TearDown therefore clears the
        // global before it frees the owner, so that nothing is left pointing at a deleted query.
        qry = qry_.get();
        dlg = std::make_unique<qv::ui::ScriptedDialogs>();
        menu = std::make_unique<QWidget>();
        menu->show();
    }
    void TearDown() override {
        // The window goes first, while the menu it was opened from, the scripted dialogs and the
        // global query still exist. The QPointer turns null when a test has already deleted the
        // window, which prevents a second delete.
        if (ventana) delete ventana.data();
        menu.reset();
        dlg.reset();
        qry = nullptr;
        qry_.reset();
        Depositos::TearDown();
    }
    // Saves one voucher from the shared state e and returns its id. The rows are loaded anew on
    // each call, so they carry the balance left by the voucher before. The checks are EXPECT
    // because ASSERT cannot be used in a function that returns a value.
    int guardaFicha(int numero, Currency valor, std::initializer_list<int> facturas) {
        e.NumFicha = numero;
        e.ValorFicha = valor;
        std::vector<FilaFactura> filas;
        for (int id : facturas) carga(filas, id);
        EXPECT_TRUE(reparteFacturas(e, filas).isEmpty());
        auto g = guardado(filas);
        EXPECT_TRUE(g.guarda()) << g.mensajes.join(u'|').toStdString();
        return e.IDFicha;
    }
    // The report of June 2024 on the peso account, from the keyboard: Enter
    // in the month copies it into Rep. Cob. and runs the report.
    R *abreJunio() {
        ventana = qv::shell::VentanasRegistro::abre(QStringLiteral("TfrmModFichaDeposito"), menu.get(),
                                                    QStringLiteral("  -  MODIFICACIÓN DE FICHAS DE DEPÓSITO"));
        // Focus and key handling depend on the active window, so it is activated before the first
        // key is sent. The later checks on focusWidget() rely on this too.
        QApplication::setActiveWindow(ventana);
        auto *w = static_cast<R *>(ventana.data());
        auto *u = w->ui.get();
        u->cbxNomBanco->setCurrentIndex(u->cbxNomBanco->findText(QStringLiteral("BANCO DEMOSTRACION - 0123456789")));
        QTest::keyClick(u->cbxNomBanco, Qt::Key_Return);
        escribeComoUsuario(u->edtEjercicio, QStringLiteral("2024"));
        QTest::keyClick(u->edtEjercicio, Qt::Key_Return);
        escribeComoUsuario(u->edtMes, QStringLiteral("6"));
        QTest::keyClick(u->edtMes, Qt::Key_Return);
        return w;
    }
    // The cast is unchecked, so the grid must already have its ModeloRejilla. Mind the argument
    // order: celda() takes column then row, while Qt's index() takes row then column, and the
    // tests use both.
    static ModeloRejilla *modelo(R *w) { return static_cast<ModeloRejilla *>(w->ui->grdDepositos->model()); }
    // The visible cells of the data rows, "|"-joined.
    static QStringList filas(R *w) {
        QStringList l;
        ModeloRejilla *m = modelo(w);
        // Starts below the fixed heading rows, the first of which holds the report title. With
        // these vouchers the three data lines are rows 2, 3 and 4, the numbers that Marca() and
        // index() are given in the tests.
        for (int f = m->filasFijas; f < m->rowCount(); ++f) {
            QStringList c;
            for (int k = R::cCliente; k <= R::cTipoCobro; ++k) c << m->celda(k, f);
            l << c.join(u'|');
        }
        return l;
    }
    // Returned in the order overall, credit, cash, ticked. A total with nothing in it is expected
    // as an empty text and not as "0.00".
    static QStringList totales(R *w) {
        auto *u = w->ui.get();
        return {u->grdTotalRC->text(), u->grdTotCred->text(), u->grdTotCdo->text(), u->grdCantSel->text()};
    }
    // Charges minus credits of one movement, 0 when it balances. COALESCE also gives 0 for a
    // movement without lines, so a caller that needs the lines to exist has to check that
    // separately.
    qint64 descuadre(int movimiento) {
        return uno(QStringLiteral("SELECT COALESCE(SUM(CASE WHEN tipomovimiento = 'Cargo' THEN importe ELSE -importe "
                                  "END), 0) FROM contabilidad WHERE nummovimiento = :n"),
                   {{"n", movimiento}});
    }

    std::unique_ptr<Tqry> qry_;
    std::unique_ptr<qv::ui::ScriptedDialogs> dlg;
    std::unique_ptr<QWidget> menu;
    QPointer<QWidget> ventana;
    int fCredito = 0, fContado = 0, ficha1 = 0, ficha2 = 0, movimiento2 = 0;
};

TEST_F(RevisionFichas, LasLineasTraenLaCobranzaAnteriorYLosTotales) {
    auto *w = abreJunio();
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->lastText().toStdString();
    const QString cliente = QStringLiteral("2  MUNICIPIO DE CUAUTITLAN IZCALLI");
    // The amounts are invoice total, other collections, this collection and what is left. The
    // other collections include later vouchers as well: voucher 1's line shows the 600.00 of
    // voucher 2, and 1,000.00 - 600.00 - 400.00 leaves a blank. For R32 it is 500.00 - 300.00 =
    // 200.00.
    EXPECT_EQ(filas(w), (QStringList{cliente + QStringLiteral("|FAC:31|1,000.00|600.00|400.00||Transferencia"),
                                     cliente + QStringLiteral("|FAC:31|1,000.00|400.00|600.00||Transferencia"),
                                     QStringLiteral("CDO ") + cliente +
                                         QStringLiteral("|FAC:32|500.00||300.00|200.00|Transferencia")}));
    EXPECT_EQ(modelo(w)->celda(0, 0), QStringLiteral("REPORTE DE COBRANZA DEL  2024-06-01  AL  2024-06-30  "));
    EXPECT_EQ(totales(w), (QStringList{QStringLiteral("1,300.00"), QStringLiteral("1,000.00"), QStringLiteral("300.00"),
                                       QString()}));
    // Ticking a row adds it to the selection; retyping its amount changes
    // the totals on the screen and nothing in the database.
    w->Marca(4, true);
    EXPECT_EQ(w->ui->grdCantSel->text(), QStringLiteral("300.00"));
    // Lowering 300.00 to 250.00 takes 50.00 off the overall, cash and ticked totals, while credit
    // stays at 1,000.00. The row was ticked beforehand, so this also shows that the selection
    // follows an edited amount.
    ASSERT_TRUE(modelo(w)->setData(modelo(w)->index(4, R::cCobrado), QStringLiteral("250"), Qt::EditRole));
    EXPECT_EQ(totales(w), (QStringList{QStringLiteral("1,250.00"), QStringLiteral("1,000.00"), QStringLiteral("250.00"),
                                       QStringLiteral("250.00")}));
    EXPECT_FALSE(modelo(w)->setData(modelo(w)->index(4, R::cCobrado), QStringLiteral("2x"), Qt::EditRole));
    EXPECT_EQ(dlg->lastText(), QStringLiteral("'2x' no es un valor numérico válido."));
    // Voucher 2 still holds its 600.00 and 300.00 lines in the database, in spite of the 250 typed
    // in the grid.
    EXPECT_EQ(uno(QStringLiteral("SELECT SUM(cantidadpagada) FROM \"fichas deposito detalles\" WHERE idficha = :f"),
                  {{"f", ficha2}}),
              Currency(900).raw());
}

// A company with a daily collection report types Rep. Cob. (the day): the
// title shows that single date and the lines come by payment type first.
TEST_F(RevisionFichas, ElReporteDiarioTomaElDiaYAgrupaPorTipoDePago) {
    // The company key has to be set before the window is opened: the daily mode is already
    // expected on as soon as the window is up.
    dbm().ClaveEmpresa = QStringLiteral("VAZID");
    ventana =
        qv::shell::VentanasRegistro::abre(QStringLiteral("TfrmModFichaDeposito"), menu.get(), QStringLiteral("  -  X"));
    QApplication::setActiveWindow(ventana);
    auto *w = static_cast<R *>(ventana.data());
    auto *u = w->ui.get();
    EXPECT_TRUE(w->EsReporteDiario);
    EXPECT_TRUE(u->edtRepCob->isEnabled());
    // Bank and year are not typed here; they come from what the window proposes on opening. Enter
    // in the month only moves on to Rep. Cob., where the monthly mode would already run the
    // report.
    u->edtMes->setText(QStringLiteral("6"));
    QTest::keyClick(u->edtMes, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), u->edtRepCob);
    escribeComoUsuario(u->edtRepCob, QStringLiteral("6"));
    QTest::keyClick(u->edtRepCob, Qt::Key_Return);
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->lastText().toStdString();
    EXPECT_EQ(modelo(w)->celda(0, 0), QStringLiteral("REPORTE DE COBRANZA DEL  2024-06-06"));
    const QStringList l = filas(w);
    ASSERT_EQ(l.size(), 3);
    // The monthly listing puts this cash line last, after both credit lines, so finding it first
    // shows the different order.
    EXPECT_TRUE(l[0].startsWith(QStringLiteral("CDO "))) << l[0].toStdString();
}

TEST_F(RevisionFichas, LosChequeosDelReporte) {
    ventana =
        qv::shell::VentanasRegistro::abre(QStringLiteral("TfrmModFichaDeposito"), menu.get(), QStringLiteral("  -  X"));
    QApplication::setActiveWindow(ventana);
    auto *w = static_cast<R *>(ventana.data());
    auto *u = w->ui.get();
    // The newest voucher proposed the report.
    EXPECT_EQ(u->cbxNomBanco->currentText(), QStringLiteral("BANCO DEMOSTRACION - 0123456789"));
    EXPECT_EQ(u->edtEjercicio->text(), QStringLiteral("2024"));
    EXPECT_EQ(u->edtMes->text(), QStringLiteral("6"));
    EXPECT_EQ(u->edtRepCob->text(), QStringLiteral("6"));
    EXPECT_FALSE(u->edtRepCob->isEnabled());
    const struct {
        std::function<void()> prepara;
        const char *mensaje;
        QWidget *foco;
    } casos[] = {
        {[u] { u->cbxNomBanco->setCurrentIndex(0); }, "Seleccione una cuenta de banco", u->cbxNomBanco},
        {[u] { u->edtEjercicio->clear(); }, "Capture un ejercicio válido", u->edtEjercicio},
        {[u] { u->edtMes->clear(); }, "Capture un mes válido", u->edtMes},
    };
    // Each round restores a valid bank, year and month before spoiling one of them, so the single
    // message and the focus can only come from that field. Renglones() staying at 1 shows that no
    // report was loaded, since this one would bring three lines.
    for (const auto &c : casos) {
        u->cbxNomBanco->setCurrentIndex(1);
        u->edtEjercicio->setText(QStringLiteral("2024"));
        u->edtMes->setText(QStringLiteral("6"));
        c.prepara();
        dlg->clear();
        u->btnEjecutar->click();
        EXPECT_EQ(dlg->texts(), QStringList{QString::fromUtf8(c.mensaje)});
        EXPECT_EQ(QApplication::focusWidget(), c.foco) << c.mensaje;
        EXPECT_EQ(w->Renglones(), 1);
    }
    dlg->clear();
    u->btnEliminarFicha->click();
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("No ha seleccionado ninguna cantidad")});
}

TEST_F(RevisionFichas, BorrarLineasMarcadasDevuelveSaldosYQuitaSusMovimientos) {
    auto *w = abreJunio();
    // Counted before the deletion, so that the later count of zero proves lines were removed and
    // not that there never were any.
    const qint64 lineasAntes =
        uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE nummovimiento = :n"), {{"n", movimiento2}});
    w->Marca(4, true);  // R32 on voucher 2
    w->Marca(3, true);  // R31 on voucher 2
    dlg->clear();
    w->ui->btnEliminarFicha->click();
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->lastText().toStdString();
    EXPECT_EQ(saldo(fContado), Currency(500));
    // R31 only gets back the 600.00 of voucher 2; the 400.00 paid by voucher 1 stays applied, so
    // 1,000.00 - 400.00 = 600.00 is owed again.
    EXPECT_EQ(saldo(fCredito), Currency(600));
    EXPECT_EQ(w->Renglones(), 1);
    EXPECT_EQ(totales(w), (QStringList{QStringLiteral("400.00"), QStringLiteral("400.00"), QString(), QString()}));
    // Voucher 2 kept no line and no ledger line; voucher 1 is untouched and
    // both movements balance.
    EXPECT_EQ(
        uno(QStringLiteral("SELECT COUNT(*) FROM \"fichas deposito detalles\" WHERE idficha = :f"), {{"f", ficha2}}),
        0);
    EXPECT_GT(lineasAntes, 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE nummovimiento = :n"), {{"n", movimiento2}}),
              0);
    EXPECT_EQ(descuadre(movimiento2), 0);
    // The state e describes voucher 2 by now, so voucher 1's movement is looked up through the
    // document its ledger lines refer to. The check for a number above zero keeps the balance
    // check from passing on a movement that was not found.
    const int movimiento1 = int(uno(QStringLiteral("SELECT MIN(nummovimiento) FROM contabilidad WHERE documentoref = "
                                                   "'Ficha' AND iddocumentoref = :f"),
                                    {{"f", ficha1}}));
    EXPECT_GT(movimiento1, 0);
    EXPECT_EQ(descuadre(movimiento1), 0);
    // Run again: the grid shows what the database now holds.
    w->ui->btnEjecutar->click();
    EXPECT_EQ(filas(w).size(), 1);
    EXPECT_TRUE(
        filas(w).first().startsWith(QStringLiteral("2  MUNICIPIO DE CUAUTITLAN IZCALLI|FAC:31|1,000.00||400.00")))
        << filas(w).first().toStdString();
}

// The window closed while the clerk is still typing a collected amount in
// the grid (a typo, even): the cell commits as the window hides, and the
// window's handler for it, which would tell the typo and total the grid,
// does not run on the half-freed window.
TEST_F(RevisionFichas, CerrarseConUnCampoEditadoNoCorreSuSalida) {
    auto *w = abreJunio();
    QTableView *g = w->ui->grdDepositos;
    g->setFocus();
    g->setCurrentIndex(modelo(w)->index(4, R::cCobrado));
    // The first key opens the cell's editor, the rest go into it.
    QTest::keyClick(g, Qt::Key_2);
    // The focused widget must be the cell's editor inside the grid. Without this check the next
    // key could land in another field and the test would pass without any edit pending.
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(g->isAncestorOf(editor));
    QTest::keyClick(editor, Qt::Key_X);
    ASSERT_EQ(editor->text(), QStringLiteral("2x"));
    dlg->clear();
    // Deleting the window with "2x" still in the editor is the case under test: the same text
    // brings up a message when it is committed in an open window. The dialogs were cleared just
    // before, so any text found afterwards comes from the closing.
    delete ventana.data();
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'|').toStdString();
}

TEST_F(RevisionFichas, ElLibroSeLeeDeVueltaYUnDialogoCanceladoNoEscribe) {
    auto *w = abreJunio();
    QTemporaryDir dir;
    QString propuesto;
    {
        // The driver must exist before the click, because the click does not return until the file
        // dialog closes. The block ends its life before the second export installs its own.
        qv::ui::ScopedModalDriver d([&](QDialog &dl) {
            propuesto = static_cast<QFileDialog &>(dl).selectedFiles().value(0);
            dl.reject();
        });
        w->ui->btnEnviarXLS->click();
    }
    // The proposed name is the report title without its trailing blanks, plus the extension.
    EXPECT_EQ(QFileInfo(propuesto).fileName(),
              QStringLiteral("REPORTE DE COBRANZA DEL  2024-06-01  AL  2024-06-30.xlsx"));
    EXPECT_TRUE(w->ArchivoExportado.isEmpty());
    // Workbooks already lying in the proposed folder do not fail this check; only the proposed
    // file itself being there does.
    EXPECT_TRUE(QDir(QFileInfo(propuesto).absolutePath()).entryList({QStringLiteral("*.xlsx")}).isEmpty() ||
                !QFileInfo::exists(propuesto));
    const QString xlsx = dir.filePath(QStringLiteral("revision.xlsx"));
    {
        qv::ui::ScopedModalDriver d([&](QDialog &dl) {
            static_cast<QFileDialog &>(dl).selectFile(xlsx);
            dl.accept();
        });
        w->ui->btnEnviarXLS->click();
    }
    ASSERT_EQ(w->ArchivoExportado, xlsx);
    sheet::HojaLeida hoja;
    QString error;
    ASSERT_TRUE(sheet::LectorLibro::leeHojaActiva(xlsx, hoja, error)) << error.toStdString();
    QStringList textos;
    for (const QStringList &f : hoja.filas) textos << f.join(u'|');
    const QString todo = textos.join(u'\n');
    // The amounts come back as 300 and 200, without the two decimals the grid shows, and the bars
    // around them show that they sit in neighbouring cells.
    for (const char *t :
         {"NOMBRE DEL CLIENTE", "COBRANZA ANTERIOR", "CDO 2  MUNICIPIO DE CUAUTITLAN IZCALLI", "FAC:32", "|300|200|"})
        EXPECT_TRUE(todo.contains(QString::fromUtf8(t))) << t << "\n" << todo.toStdString();
}

}  // namespace
}  // namespace qv::test
