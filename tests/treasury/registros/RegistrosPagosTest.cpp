// The payment registers of the demo account over the payments of
// tests/fixtures/registros/pagos.tsv (cheques 101 to 105 with 103 missing
// and 104 in the next month, a transfer, a card payment and the statement
// kinds "CDO" and "EDO CTA"), written through the payment wrapper: each run
// compared with its expected-output fixture, the checks of each window, the
// workbooks read back and a cancelled save dialog writing nothing.
#include "data/Tqry.h"
#include "platform/sheet/LectorLibro.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/sheet/ReporteRejilla.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Modal.h"
#include "shell/VentanasRegistro.h"
#include "tests/data/TfuncFixture.h"
// TfuncFixture.h already prints texts in failure messages.
#define QV_PRINTTO_QSTRING
#include "tests/support/CfdiTestSupport.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/Teclado.h"
#include "treasury/registros/TfrmRepChequesFaltantes.h"
#include "treasury/registros/TfrmRepConsecChIVA.h"
#include "treasury/registros/TfrmRepConsecutivoCheques.h"
#include "ui_TfrmRepChequesFaltantes.h"
#include "ui_TfrmRepConsecChIVA.h"
#include "ui_TfrmRepConsecutivoCheques.h"

#include <QApplication>
#include <QFileDialog>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace qv::test {
namespace {

// Fixture for the three register windows. SetUp loads the payments, abre opens one window with the
// demo account chosen, and the helpers drive it and turn grids or workbooks into text. Only one
// window is tracked at a time, in ventana.
class RegistrosPagos : public TfuncDb {
protected:
    void SetUp() override {
        TfuncDb::SetUp();
        // A skip raised in the base SetUp returns only from that function, so it has to be tested
        // here. The members then stay null, which TearDown accepts.
        if (IsSkipped()) return;
        qry_ = std::make_unique<Tqry>();
        // qry is a plain pointer to the object that qry_ owns. TearDown clears it before the
        // object is destroyed, so it never points at freed memory.
        qry = qry_.get();
        dbm().RazonSocial = QStringLiteral("Empresa Demo");
        dlg = std::make_unique<qv::ui::ScriptedDialogs>();
        menu = std::make_unique<QWidget>();
        menu->show();
        // The account is found by its number and not by a fixed id. The same value serves as the
        // account of each cheque, of its detail line and of the query in
        // LaDescripcionEsLaDelProcedimiento.
        banco =
            int(uno(QStringLiteral("SELECT idcuentacontable FROM vista_bancos_cuentas WHERE cuentabancaria = "
                                   "'0123456789'")));
        ASSERT_GT(banco, 0);
        const QStringList lineas = QString::fromUtf8(readFile(fixturePath(QStringLiteral("registros/pagos.tsv"))))
                                       .split(u'\n', Qt::SkipEmptyParts);
        // At least the heading line and one payment must be there. Without this an empty fixture
        // would load nothing, and a fatal failure in SetUp keeps the test body from running.
        ASSERT_GT(lineas.size(), 1);
        // The first line holds the column headings. The fields used from the rest are, by
        // position, kind, number, ISO date, amount and payee.
        for (const QString &l : lineas.mid(1)) {
            const QStringList c = l.split(u'\t');
            Tfunc::Cheque ch;
            ch.idEmpresa = ch.idSucursal = 1;
            ch.idBancoCuenta = banco;
            ch.tipoCheque = c[0];
            // toInt gives 0 for text that is not a number, so such a number in the fixture is
            // stored as 0 and does not stop the load.
            ch.numCheque = c[1].toInt();
            ch.fecha = QDateTime(QDate::fromString(c[2], Qt::ISODate), QTime(10, 0));
            ch.totalCheque = Currency::fromString(c[3]);
            ch.beneficiario = c[4];
            ch.usuario = QStringLiteral("prueba");
            // An id of 0 or less means the payment was not stored. The failure then shows the
            // fixture line along with the wrapper's own message.
            const int id = f().AltaCheques(ch);
            ASSERT_GT(id, 0) << l.toStdString() << f().MensajeError.toStdString();
            // One line paying the whole amount, which the VAT register reads.
            Tfunc::ChequeDetalle d;
            d.idCheque = id;
            d.cantidadPagada = ch.totalCheque;
            d.idCuentaContable = banco;
            ASSERT_GT(f().AltaChequesDetalles(d), 0) << f().MensajeError.toStdString();
        }
    }
    void TearDown() override {
        // The window goes first, while the menu widget, the scripted dialogs and qry still exist.
        // The QPointer is null when no window was opened or the test has already deleted it.
        if (ventana) delete ventana.data();
        menu.reset();
        dlg.reset();
        qry = nullptr;
        qry_.reset();
        TfuncDb::TearDown();
    }
    // Opens a window by class name, picks the demo account and confirms it with Return as a user
    // would. T has to be the class named in clase, because the cast is not checked. A second call
    // replaces ventana, so the earlier window must be deleted before it or TearDown will not find
    // it.
    template <class T>
    T *abre(const char *clase) {
        ventana = qv::shell::VentanasRegistro::abre(QString::fromLatin1(clase), menu.get(), QStringLiteral("  -  X"));
        // The keyboard focus belongs to the active window, and rechazada compares
        // QApplication::focusWidget() with the field expected to receive it.
        QApplication::setActiveWindow(ventana);
        auto *w = static_cast<T *>(ventana.data());
        auto *c = w->ui->cbxNomBanco;
        // findText returns -1 when the text is not in the list, and that leaves the combo with no
        // selection. The text must therefore match the account's entry to the letter.
        c->setCurrentIndex(c->findText(QStringLiteral("BANCO DEMOSTRACION - 0123456789")));
        QTest::keyClick(c, Qt::Key_Return);
        return w;
    }
    static void escribe(QLineEdit *e, int v) { escribeComoUsuario(e, QString::number(v)); }
    // A run of the consecutive by months of a year, for one type or "TODOS".
    static void porMeses(TfrmRepConsecutivoCheques *w, const char *tipo, int ejercicio, int inicial, int final) {
        auto *u = w->ui.get();
        u->cbxAplicarA->setCurrentIndex(u->cbxAplicarA->findText(QString::fromUtf8(tipo)));
        u->rbtPorFecha->click();
        escribe(u->edtEjercicio, ejercicio);
        escribe(u->edtInicial, inicial);
        escribe(u->edtFinal, final);
        u->btnEjecutar->click();
    }
    // A run refused with its one message, the focus on `foco`.
    void rechazada(QPushButton *ejecutar, const char *mensaje, QWidget *foco) {
        // Messages from earlier steps are dropped first, since the comparison below is with the
        // whole list: a second message or none fails just as a wrong text does.
        dlg->clear();
        ejecutar->click();
        EXPECT_EQ(dlg->texts(), QStringList{QString::fromUtf8(mensaje)});
        // A null foco leaves the focus unchecked, for refusals where the test sets no expectation
        // about it.
        if (foco) {
            EXPECT_EQ(QApplication::focusWidget(), foco) << mensaje;
        }
    }
    // The data rows of a report grid: each row's visible cells joined by
    // "|", one line each, as the fixtures hold them.
    static QString filas(const QTableView *g, int desde) {
        // Hidden columns are a property of the view and not of the model, which is why the grid
        // itself is passed. Callers start at row 3, below the title and heading rows.
        QStringList l;
        const QAbstractItemModel *m = g->model();
        for (int f = desde; f < m->rowCount(); ++f) {
            QStringList c;
            for (int k = 0; k < m->columnCount(); ++k)
                if (!g->isColumnHidden(k)) c << m->index(f, k).data().toString();
            l << c.join(u'|');
        }
        // The closing newline matches a text file whose last line ends in one. With no rows from
        // desde on, the result is a single newline and not an empty string.
        return l.join(u'\n') + u'\n';
    }
    static QString esperado(const char *archivo) {
        return QString::fromUtf8(readFile(fixturePath(QStringLiteral("registros/") + QString::fromLatin1(archivo))));
    }
    // The workbook the window writes when the save dialog is accepted under
    // `nombre`; a cancelled dialog first, which writes nothing.
    QString exporta(MarcoReporte *w, QPushButton *boton, const QTemporaryDir &dir, QString &propuesto) {
        {
            // The driver answers the modal dialog that the click opens, and its block ends before
            // the second driver is created. The proposed name is read in this first, rejected
            // dialog, because the accepted one replaces it with the test's own path. value(0)
            // gives an empty text if nothing is selected.
            qv::ui::ScopedModalDriver d([&](QDialog &dl) {
                propuesto = static_cast<QFileDialog &>(dl).selectedFiles().value(0);
                dl.reject();
            });
            boton->click();
        }
        // Both checks need a fresh start: the window must not have exported before and dir must be
        // empty when the helper is called.
        EXPECT_TRUE(w->ArchivoExportado.isEmpty());
        EXPECT_TRUE(QDir(dir.path()).isEmpty());
        const QString xlsx = dir.filePath(QStringLiteral("libro.xlsx"));
        {
            qv::ui::ScopedModalDriver d([&](QDialog &dl) {
                static_cast<QFileDialog &>(dl).selectFile(xlsx);
                dl.accept();
            });
            boton->click();
        }
        EXPECT_EQ(w->ArchivoExportado, xlsx);
        // The file is read from disk, so what is compared is what was really written. If reading
        // fails, hoja gives no text to search and the callers' contains checks fail as well.
        sheet::HojaLeida hoja;
        QString error;
        EXPECT_TRUE(sheet::LectorLibro::leeHojaActiva(xlsx, hoja, error)) << error.toStdString();
        QStringList l;
        // Cells are joined by "|", which lets a test look for neighbours: "PROVEEDOR CINCO|500"
        // matches only if the amount is in the cell right after the name.
        for (const QStringList &f : hoja.filas) l << f.join(u'|');
        return l.join(u'\n');
    }

    std::unique_ptr<Tqry> qry_;
    std::unique_ptr<qv::ui::ScriptedDialogs> dlg;
    std::unique_ptr<QWidget> menu;
    // A QPointer turns null by itself when the window is destroyed, so a test may delete the
    // window early without TearDown deleting it twice.
    QPointer<QWidget> ventana;
    int banco = 0;
};

// Each run of the cheque register against its fixture: "TODOS" leaves out
// "CDO" and "EDO CTA"; one type lists only it; by number ignores the year.
TEST_F(RegistrosPagos, ConsecutivoDeChequesComoSusFixtures) {
    auto *w = abre<TfrmRepConsecutivoCheques>("TfrmRepConsecutivoCheques");
    auto *u = w->ui.get();
    EXPECT_EQ(u->lblEncabezado->text(), QStringLiteral("CONSECUTIVO DE PAGOS"));
    const struct {
        const char *tipo;
        bool porFecha;
        int ejercicio, inicial, final;
        const char *titulo, *fixture;
    } casos[] = {
        {"TODOS", true, 2024, 5, 5, "CONSECUTIVO DE CHEQUE DEL 1 AL 31 DE MAYO DE 2024", "consecutivo_mayo_todos.txt"},
        {"Cheque", true, 2024, 5, 6, "CONSECUTIVO DE CHEQUE DEL 1 DE MAYO AL 30 DE JUNIO DE 2024",
         "consecutivo_mayo_junio_cheques.txt"},
        {"Cheque", false, 0, 102, 104, "CONSECUTIVO DE CHEQUE DEL 102 AL 104", "consecutivo_102_104.txt"},
        {"TODOS", true, 2024, 7, 7, "CONSECUTIVO DE CHEQUE DEL 1 AL 31 DE JULIO DE 2024", "consecutivo_vacio.txt"},
    };
    // All runs share one window, so each must replace the rows of the one before. July has no
    // payments in the fixture and comes last, where leftover rows would show.
    for (const auto &c : casos) {
        u->cbxAplicarA->setCurrentIndex(u->cbxAplicarA->findText(QString::fromUtf8(c.tipo)));
        (c.porFecha ? u->rbtPorFecha : u->rbtPorConsecutivo)->click();
        // In the run by number the year is not typed and the field keeps 2024 from the earlier
        // cases. The 0 in the table is never entered.
        if (c.porFecha) escribe(u->edtEjercicio, c.ejercicio);
        escribe(u->edtInicial, c.inicial);
        escribe(u->edtFinal, c.final);
        // Return in the last field has to start the run by itself; the button is not pressed in
        // this test.
        QTest::keyClick(u->edtFinal, Qt::Key_Return);
        EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->lastText().toStdString();
        const ModeloRejilla *m = MarcoReporte::Modelo(u->grdCheques);
        EXPECT_EQ(m->celda(0, 1), QString::fromUtf8(c.titulo));
        // celda takes the column first and then the row. Row 1 holds the title and row 2 the
        // headings, whose second column depends on the kind chosen. Using std::string makes the
        // comparison one of text and not of pointers.
        EXPECT_EQ(m->celda(1, 2),
                  c.tipo == std::string("TODOS") ? QStringLiteral("PAGO") : QStringLiteral("Cheque No."));
        EXPECT_EQ(filas(u->grdCheques, 3), esperado(c.fixture)) << c.fixture;
    }
}

// The descriptions read with the rows are the ones stpDescCheque gives.
TEST_F(RegistrosPagos, LaDescripcionEsLaDelProcedimiento) {
    auto *w = abre<TfrmRepConsecutivoCheques>("TfrmRepConsecutivoCheques");
    auto *u = w->ui.get();
    // May and June together hold all the payments of the fixture, so each id read below should
    // have its row in the grid.
    porMeses(w, "TODOS", 2024, 5, 6);
    std::vector<int> ids;
    {
        db::Query q(business(), QStringLiteral("SELECT idcheque FROM cheques WHERE idbancocuenta = :b "
                                               "AND tipocheque NOT IN ('CDO', 'EDO CTA')"));
        q.bind(QStringLiteral("b"), banco);
        for (q.open(); !q.eof(); q.next()) ids.push_back(q.field(QStringLiteral("idcheque")).asInteger());
    }
    const ModeloRejilla *m = MarcoReporte::Modelo(u->grdCheques);
    int vistos = 0;
    for (int id : ids) {
        QString desc;
        f().DescCheque(id, desc);
        bool hallada = false;
        // Descriptions are in column 2. The whole grid is searched because the ids are read in no
        // set order, while the grid has its own order and total rows.
        for (int r = 3; r < m->rowCount(); ++r) hallada |= m->celda(2, r) == desc;
        EXPECT_TRUE(hallada) << desc.toStdString();
        ++vistos;
    }
    // Cheques 101, 102, 104 and 105, the transfer and the card payment make 6. The count keeps the
    // test from passing when the query returns nothing.
    EXPECT_EQ(vistos, 6);
}

TEST_F(RegistrosPagos, LosChequeosDelConsecutivo) {
    auto *w = abre<TfrmRepConsecutivoCheques>("TfrmRepConsecutivoCheques");
    auto *u = w->ui.get();
    // Each case breaks one rule and keeps the others, so the message can be tied to it. With 5 and
    // 13 the first month is good and the check of the last is reached; with 6 and 5 both months
    // are valid and only their order is wrong.
    const struct {
        bool porFecha;
        int inicial, final;
        const char *mensaje;
        QLineEdit *foco;
    } casos[] = {
        {true, 0, 5, "Seleccione correctamente el mes inicial", u->edtInicial},
        {true, 5, 13, "Seleccione correctamente el mes final", u->edtFinal},
        {true, 6, 5, "El mes final debe ser mayor o igual al inicial", u->edtFinal},
        {false, 105, 101, "Seleccione correctamente el rango de números", u->edtFinal},
    };
    for (const auto &c : casos) {
        (c.porFecha ? u->rbtPorFecha : u->rbtPorConsecutivo)->click();
        escribe(u->edtEjercicio, 2024);
        escribe(u->edtInicial, c.inicial);
        escribe(u->edtFinal, c.final);
        rechazada(u->btnEjecutar, c.mensaje, c.foco);
        // Three rows are the title and heading rows alone, so a refused run has put no data in the
        // grid.
        EXPECT_EQ(MarcoReporte::Modelo(u->grdCheques)->rowCount(), 3) << c.mensaje;
    }
    // Entry 0 of the combo counts as no account chosen. This comes last because the cases above
    // need the account that abre selected.
    u->cbxNomBanco->setCurrentIndex(0);
    rechazada(u->btnEjecutar, "Seleccione una cuenta de banco", nullptr);
}

TEST_F(RegistrosPagos, ElLibroDelConsecutivoSeLeeDeVuelta) {
    auto *w = abre<TfrmRepConsecutivoCheques>("TfrmRepConsecutivoCheques");
    auto *u = w->ui.get();
    porMeses(w, "TODOS", 2024, 5, 5);
    QTemporaryDir dir;
    QString propuesto;
    const QString libro = exporta(w, u->btnEnviarXLS, dir, propuesto);
    // The proposed name carries the first and last day of the period: month 5 to month 5 of 2024
    // becomes 01-05-2024 to 31-05-2024. The two spaces after "Pagos" are part of it.
    EXPECT_EQ(QFileInfo(propuesto).fileName(), QStringLiteral("Consec. de Pagos  del 01-05-2024 al 31-05-2024.xlsx"));
    // The workbook gives amounts as plain numbers, so the total reads 800.5 here, while the
    // printed page of the same run shows 800.50.
    for (const char *t : {"CONSECUTIVO DE CHEQUE DEL 1 AL 31 DE MAYO DE 2024", "TOTAL DE CHEQUES|800.5",
                          "PROVEEDOR CINCO|500", "TOTAL DE TRANSFERENCIAS|1000"})
        EXPECT_TRUE(libro.contains(QString::fromUtf8(t))) << t << "\n" << libro.toStdString();
    EXPECT_FALSE(libro.contains(QStringLiteral("CONTADO")));
}

// The printed pages: the title lines, the rows and, for the register with
// VAT, the landscape page of the builder's grid.
TEST_F(RegistrosPagos, LasPaginasImpresas) {
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // The printed text can only be read with this external tool, so the test is skipped where it
    // is not on the path.
    if (pdftotext.isEmpty()) GTEST_SKIP() << "Sin pdftotext.";
    QTemporaryDir dir;
    // Runs an export to PDF and returns the text of its pages. Each call reuses the same file
    // name, so the text must be taken before the next export. "-layout" keeps the columns of a row
    // on one line and "-" sends the text to standard output.
    const auto texto = [&](const std::function<void(const QString &)> &exporta) {
        const QString pdf = dir.filePath(QStringLiteral("pagina.pdf"));
        exporta(pdf);
        QProcess p;
        p.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        // False also covers a process that never started, not just one that ran past 30 seconds.
        EXPECT_TRUE(p.waitForFinished(30000));
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    auto *w = abre<TfrmRepConsecutivoCheques>("TfrmRepConsecutivoCheques");
    porMeses(w, "TODOS", 2024, 5, 5);
    const QString consecutivo =
        texto([w](const QString &pdf) { w->Reporte(w->ui->grdCheques, w->TitulosImpresion())->exportaPdf(pdf); });
    // The search is case-sensitive: the company is set as "Empresa Demo" in SetUp and has to be
    // printed in capitals.
    for (const char *t : {"Fecha de impresión", "EMPRESA DEMO", "BANCO DEMOSTRACION 0123456789", "CONSECUTIVO DE PAGOS",
                          "DEL 01-05-2024 AL 31-05-2024", "PROVEEDOR CINCO", "TOTAL DE CHEQUES", "800.50"})
        EXPECT_TRUE(consecutivo.contains(QString::fromUtf8(t))) << t << "\n" << consecutivo.toStdString();
    // abre is about to overwrite ventana, so the first window is deleted here; TearDown will then
    // find only the second.
    delete ventana.data();

    auto *iva = abre<TfrmRepConsecChIVA>("TfrmRepConsecChIVA");
    escribe(iva->ui->edtEjercicio, 2024);
    escribe(iva->ui->edtInicial, 5);
    escribe(iva->ui->edtFinal, 5);
    iva->ui->btnEjecutar->click();
    const QString pagos = texto([iva](const QString &pdf) { iva->ReporteIVA()->exportaPdf(pdf); });
    for (const char *t : {"CONSECUTIVO DE PAGOS CON DESGLOSE DE IVA", "MAYO 2024", "GRAN TOTAL", "GASOLINERA"})
        EXPECT_TRUE(pagos.contains(QString::fromUtf8(t))) << t << "\n" << pagos.toStdString();
}

// The gap search by month and by number against its fixtures.
TEST_F(RegistrosPagos, ChequesFaltantesComoSusFixtures) {
    auto *w = abre<TfrmRepChequesFaltantes>("TfrmRepChequesFaltantes");
    auto *u = w->ui.get();
    // The title row already names the account before any run, as a result of choosing it in abre.
    EXPECT_EQ(MarcoReporte::Modelo(u->grdCheques)->celda(0, 1), QStringLiteral("BANCO DEMOSTRACION: 0123456789"));
    escribe(u->edtEjercicio, 2024);
    escribe(u->edtMesIni, 5);
    escribe(u->edtMesFin, 7);
    u->btnEjecutar->click();
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->lastText().toStdString();
    EXPECT_EQ(filas(u->grdCheques, 3), esperado("faltantes_mayo_julio.txt"));
    u->rbtPorNoCH->click();
    // The range goes one past the fixture's cheques at each end, so 100 and 106 are searched along
    // with 103.
    escribe(u->edtInicial, 100);
    escribe(u->edtFinal, 106);
    QTest::keyClick(u->edtFinal, Qt::Key_Return);
    EXPECT_EQ(filas(u->grdCheques, 3), esperado("faltantes_100_106.txt"));
    // A cheque of another year fills nothing in this one.
    exec(
        QStringLiteral("UPDATE cheques SET ejercicio = 2023, fecha = '2023-05-10 10:00:00' WHERE numcheque = 102 "
                       "AND tipocheque = 'Cheque'"));
    // Back to the search by month, with 2024 and months 5 to 7 still in their fields. Cheque 102
    // now belongs to 2023, so it turns up as a gap of 2024 with a note giving its real date.
    u->rbtPorMes->click();
    u->btnEjecutar->click();
    EXPECT_TRUE(filas(u->grdCheques, 3)
                    .contains(QStringLiteral("|102|Este cheque está capturado en otro ejercicio. Fecha: 10/05/2023")))
        << filas(u->grdCheques, 3).toStdString();
}

TEST_F(RegistrosPagos, LosChequeosDeFaltantesYSuLibro) {
    auto *w = abre<TfrmRepChequesFaltantes>("TfrmRepChequesFaltantes");
    auto *u = w->ui.get();
    // One field is wrong in each row and the rest are valid, so both the message and the focus
    // point to that field. In the last row each month is valid but 6 comes after 5.
    const struct {
        int ejercicio, mesIni, mesFin;
        const char *mensaje;
        QLineEdit *foco;
    } casos[] = {
        {1900, 5, 5, "Capture un ejercicio válido", u->edtEjercicio},
        {2024, 0, 5, "Capture un mes inicial válido", u->edtMesIni},
        {2024, 5, 13, "Capture un mes final válido", u->edtMesFin},
        {2024, 6, 5, "El mes final debe ser mayor o igual al mes inicial", u->edtMesFin},
    };
    for (const auto &c : casos) {
        escribe(u->edtEjercicio, c.ejercicio);
        escribe(u->edtMesIni, c.mesIni);
        escribe(u->edtMesFin, c.mesFin);
        rechazada(u->btnEjecutar, c.mensaje, c.foco);
    }
    u->rbtPorNoCH->click();
    escribe(u->edtInicial, 1);
    escribe(u->edtFinal, 0);
    rechazada(u->btnEjecutar, "El número final debe ser mayor o igual al inicial", nullptr);

    // The final number is typed first, so the range goes from 1-0 to 1-104 and then 101-104 and is
    // not inverted again. Within it only 103 has no cheque.
    escribe(u->edtFinal, 104);
    escribe(u->edtInicial, 101);
    u->btnEjecutar->click();
    QTemporaryDir dir;
    QString propuesto;
    const QString libro = exporta(w, u->btnEnviarXLS, dir, propuesto);
    EXPECT_EQ(QFileInfo(propuesto).fileName(), QStringLiteral("Rep. CH. Faltantes BANCO DEMOSTRACION 0123456789.xlsx"));
    // The bars on both sides make 103 a whole cell, so the digits inside a longer number would not
    // match.
    EXPECT_TRUE(libro.contains(QStringLiteral("|103|"))) << libro.toStdString();
    EXPECT_TRUE(libro.contains(QStringLiteral("CHEQUES FALTANTES"))) << libro.toStdString();
}

// The register with VAT over the builder: period text, title, total rows,
// the checks and the workbook.
TEST_F(RegistrosPagos, ConsecutivoConIVA) {
    auto *w = abre<TfrmRepConsecChIVA>("TfrmRepConsecChIVA");
    auto *u = w->ui.get();
    EXPECT_EQ(u->lblEncabezado->text(), QStringLiteral("CONSECUTIVO DE PAGOS"));
    // A period of one month is written as "MAYO 2024", while one of several gives the first and
    // last month, "ABRIL - JUNIO 2024", with the year once.
    const struct {
        int inicial, final;
        const char *titulo;
    } periodos[] = {{5, 5, "PAGOS CON DESGLOSE DE IVA. MAYO 2024"},
                    {4, 6, "PAGOS CON DESGLOSE DE IVA. ABRIL - JUNIO 2024"}};
    for (const auto &p : periodos) {
        escribe(u->edtEjercicio, 2024);
        escribe(u->edtInicial, p.inicial);
        escribe(u->edtFinal, p.final);
        QTest::keyClick(u->edtFinal, Qt::Key_Return);
        EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->lastText().toStdString();
        EXPECT_EQ(u->grdCheques->cell(0, 1), QString::fromUtf8(p.titulo));
    }
    // The grid still holds the second period, April to June. The totals, the workbook and its
    // proposed name below all depend on that run being the last.
    const qv::ui::Grid *g = u->grdCheques;
    EXPECT_EQ(g->cell(2, g->rowCount() - 1), QStringLiteral("GRAN TOTAL"));
    QStringList totales;
    // FilasTotales holds the grid rows with the total of each payment kind. The grand total on the
    // last row is not among them.
    for (int f : w->FilasTotales) totales << g->cell(2, f);
    // The builder lists every payment kind of the account, the statement's
    // own ("CDO", "EDO CTA") too.
    EXPECT_EQ(totales,
              (QStringList{QStringLiteral("TOTALES DE CDO"), QStringLiteral("TOTALES DE CHEQUE"),
                           QStringLiteral("TOTALES DE EDO CTA"), QStringLiteral("TOTALES DE TARJETA DE DÉBITO"),
                           QStringLiteral("TOTALES DE TRANSFERENCIA")}));
    QTemporaryDir dir;
    QString propuesto;
    const QString libro = exporta(w, u->btnEnviarXLS, dir, propuesto);
    EXPECT_EQ(QFileInfo(propuesto).fileName(), QStringLiteral("Consec. de pagos desglose IVA ABRIL - JUNIO 2024.xlsx"));
    EXPECT_TRUE(libro.contains(QStringLiteral("GRAN TOTAL"))) << libro.toStdString();
    EXPECT_TRUE(libro.contains(QStringLiteral("PROVEEDOR CUATRO"))) << libro.toStdString();

    const struct {
        int inicial, final;
        const char *mensaje;
        QLineEdit *foco;
    } casos[] = {{0, 5, "Seleccione correctamente el mes inicial", u->edtInicial},
                 {5, 13, "Seleccione correctamente el mes final", u->edtFinal},
                 {6, 5, "El mes final debe ser mayor o igual al inicial", u->edtFinal}};
    for (const auto &c : casos) {
        escribe(u->edtInicial, c.inicial);
        escribe(u->edtFinal, c.final);
        rechazada(u->btnEjecutar, c.mensaje, c.foco);
        // The run before left at least five kind totals and a grand total in the grid, so 4 rows
        // mean a refusal also clears the earlier result. The other two registers keep 3 rows above
        // their data, not 4.
        EXPECT_EQ(g->rowCount(), 4) << c.mensaje;
    }
    // The builder's own refusal reaches the user.
    escribe(u->edtEjercicio, 1900);
    // Both months are valid here, so only the year 1900 can be refused. The expected text ends in
    // a space, which the exact comparison includes.
    escribe(u->edtInicial, 5);
    escribe(u->edtFinal, 5);
    rechazada(u->btnEjecutar, "Capture correctamente el ejercicio. ", nullptr);
}

}  // namespace
}  // namespace qv::test
