// The collected income detail on invoices of a customer of its own paid in
// February and March (one in two payments across both months, one by credit
// note): January to March against its expected rows with a January of
// zeros, an empty range, the checks of a run and the workbook read back.
#include "platform/sheet/LectorLibro.h"
#include "platform/ui/Modal.h"
#include "reports/TfrmRepIngresosCob.h"
#include "tests/data/facturas/FacturasFixture.h"
#include "tests/reports/EstadosSoporte.h"
#include "tests/support/ScriptedDialogs.h"
#include "ui_TfrmRepIngresosCob.h"

#include <QFileDialog>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

namespace {

namespace est = qv::test::estados;

// Runs the form over three invoices of one customer: 7702 for 232 paid in two parts, 7701 for 116
// paid at once, and 7703 for 116 settled by a credit note.
class IngresosCob : public qv::test::Facturas {
protected:
    void SetUp() override {
        Facturas::SetUp();
        if (IsSkipped()) return;
        dbm().RazonSocial = QStringLiteral("Empresa Demo");
        dlg = std::make_unique<qv::ui::ScriptedDialogs>();
        propio = est::altaCliente(f(), 9701, "COBRADO SA", moneda, "COB010101AB1");
        const int a = factura(7702, "232", QDate(2023, 1, 10));
        // The third argument is the balance before the payment: 232 less 100 leaves the 132 that
        // the March payment starts from and settles.
        cobra(a, "100", "232", QDate(2023, 2, 3));
        cobra(a, "132", "132", QDate(2023, 3, 9));
        const int b = factura(7701, "116", QDate(2023, 2, 1));
        cobra(b, "116", "116", QDate(2023, 2, 20));
        const int c = factura(7703, "116", QDate(2023, 3, 1));
        // Stands in place of a call to cobra(), so March has an invoice settled without a payment
        // record made by this fixture.
        notaDeCredito(c, propio, 97031, QDate(2023, 3, 2));
        w = new TfrmRepIngresosCob;
        w->Hoy = [] { return QDate(2024, 6, 15); };
        w->show();
    }
    void TearDown() override {
        // The form is deleted while the dialogs and the database still exist; after a skipped
        // SetUp there is none to delete.
        if (w) delete w.data();
        dlg.reset();
        Facturas::TearDown();
    }
    int factura(qint64 numero, const char *total, const QDate &dia) {
        Tfunc::FacturaMaestro m = maestro(numero, "C", total);
        // Replaces the customer that maestro() put in, so that the invoices belong to the one
        // created in SetUp.
        m.idCliente = propio;
        m.fechaFactura = QDateTime(dia, QTime(9, 0));
        const int id = f().AltaFacturaMaestro(m);
        EXPECT_GT(id, 0) << f().MensajeError.toStdString();
        return id;
    }
    // Does not work out the balance: the caller passes what was owed just before, and has to lower
    // it from one payment to the next.
    void cobra(int idFactura, const char *cantidad, const char *anterior, const QDate &dia) {
        Tfunc::FacturaRegistro r = pago(idFactura, cantidad, anterior);
        r.fechaRegistro = QDateTime(dia, QTime(12, 0));
        EXPECT_GT(f().AltaFacturaRegistro(r), 0) << f().MensajeError.toStdString();
    }
    // Writes the three fields without running, so a test can try a wrong period and then press
    // btnEjecutar itself.
    void periodo(const QString &ejercicio, const QString &inicial, const QString &final) {
        est::escribe(w->ui->edtEjercicio, ejercicio);
        est::escribe(w->ui->edtInicial, inicial);
        est::escribe(w->ui->edtFinal, final);
    }
    QString volcado() const { return est::volcado(w->ui->grdRepIngCob, 0); }
    const ModeloRejilla *modelo() const { return MarcoReporte::Modelo(w->ui->grdRepIngCob); }
    // Rows count from 0 with the titles included; one past the end gives an empty string.
    QString fila(int r) const { return est::volcado(w->ui->grdRepIngCob, 0).section(u'\n', r, r); }

    std::unique_ptr<qv::ui::ScriptedDialogs> dlg;
    QPointer<TfrmRepIngresosCob> w;
    int propio = 0;
};

TEST_F(IngresosCob, MonthsCloseWithTheirSumsAndAFirstMonthWithoutPaymentsShowsZeros) {
    // Before a run the title names no period.
    EXPECT_EQ(modelo()->celda(0, 1), QStringLiteral("CONSECUTIVO DE INGRESOS COBRADOS"));
    // Enter walks the year, the months and runs.
    est::escribe(w->ui->edtEjercicio, QStringLiteral("2023"));
    QTest::keyClick(w->ui->edtEjercicio, Qt::Key_Return);
    EXPECT_EQ(w->focusWidget(), w->ui->edtInicial);
    est::escribe(w->ui->edtInicial, QStringLiteral("1"));
    QTest::keyClick(w->ui->edtInicial, Qt::Key_Return);
    EXPECT_EQ(w->focusWidget(), w->ui->edtFinal);
    est::escribe(w->ui->edtFinal, QStringLiteral("3"));
    // Return in the last field starts the run, while in the two before it only moved the focus.
    QTest::keyClick(w->ui->edtFinal, Qt::Key_Return);
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'\n').toStdString();
    est::comoEsperado(volcado(), "ingresos_cobrados_enero_marzo_2023");
    // One row of sums for each month asked, January included although nothing was paid in it.
    EXPECT_EQ(w->FilasSubtotales().size(), 3);

    // A range without payments: the first month's sums, zero.
    periodo(QStringLiteral("2023"), QStringLiteral("5"), QStringLiteral("5"));
    QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    // Rows 0 to 2 are the titles and headings, so only the sums of May are left, in row 3.
    EXPECT_EQ(modelo()->rowCount(), 4);
    EXPECT_EQ(fila(3), QStringLiteral(" Total Cobrado de MAYO: ||||||||0.00|0.00"));
    EXPECT_EQ(modelo()->celda(0, 1),
              QStringLiteral("CONSECUTIVO DE INGRESOS COBRADOS DEL MES DE MAYO DE 2023"));
}

TEST_F(IngresosCob, PeriodChecksStopTheRun) {
    struct Caso {
        const char *ejercicio, *inicial, *final, *mensaje;
    };
    // Months 0 and 13 lie just outside the range, and 5 to 4 is refused although 5 to 5 runs in
    // the test above. The last two hold a letter O and a small letter L in place of digits.
    const Caso casos[] = {
        {"1900", "1", "3", "Capture un ejercicio válido"},
        {"", "1", "3", "Capture un ejercicio válido"},
        {"2023", "0", "3", "Capture un mes incial válido"},
        {"2023", "1", "13", "Capture un mes final válido"},
        {"2023", "5", "4", "El mes inicial debe ser menor al mes final"},
        {"2O23", "1", "3", "'2O23' no es un valor entero válido"},
        {"2023", "l", "3", "'l' no es un valor entero válido"},
    };
    // Fills the grid first, so that each refused run can be seen to leave the rows and the title
    // as they were.
    periodo(QStringLiteral("2023"), QStringLiteral("1"), QStringLiteral("3"));
    QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    const QString antes = volcado();
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.ejercicio) + "/" + c.inicial + "/" + c.final);
        periodo(QString::fromLatin1(c.ejercicio), QString::fromLatin1(c.inicial), QString::fromLatin1(c.final));
        // Without this the message of the case before would still be in the list compared below.
        dlg->clear();
        QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
        EXPECT_EQ(dlg->texts(), QStringList{QString::fromUtf8(c.mensaje)});
        EXPECT_EQ(volcado(), antes);
    }
}

TEST_F(IngresosCob, ExportReadsBackAndClearKeepsTheTitle) {
    periodo(QStringLiteral("2023"), QStringLiteral("2"), QStringLiteral("2"));
    QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    QTemporaryDir dir;
    const QString libro = dir.filePath(QStringLiteral("ingresos.xlsx"));
    QString propuesto;
    {
        qv::ui::ScopedModalDriver d([&](QDialog &dl) {
            // Read before selectFile() replaces it with the test's own path; this is the only
            // moment when the name proposed by the form can be seen.
            propuesto = static_cast<QFileDialog &>(dl).selectedFiles().value(0);
            static_cast<QFileDialog &>(dl).selectFile(libro);
            dl.accept();
        });
        QTest::mouseClick(w->ui->btnEnviarXLS, Qt::LeftButton);
    }
    // The year is the one asked for, 2023, and not the 2024 of Hoy. Only the file name is
    // compared, since the folder may vary.
    EXPECT_EQ(QFileInfo(propuesto).fileName(), QStringLiteral("Det. Ing. Cob. 2023.xlsx"));
    qv::sheet::HojaLeida hoja;
    QString error;
    ASSERT_TRUE(qv::sheet::LectorLibro::leeHojaActiva(libro, hoja, error)) << error.toStdString();
    QString texto;
    for (const QStringList &f : hoja.filas) texto += f.join(u'|') + u'\n';
    EXPECT_TRUE(texto.contains(QStringLiteral("Total Cobrado de FEBRERO"))) << texto.toStdString();
    // The bar ties the match to the end of a cell, so a longer number that merely starts with 7701
    // does not pass.
    EXPECT_TRUE(texto.contains(QStringLiteral("7701|"))) << texto.toStdString();

    QTest::mouseClick(w->ui->btnCancelar, Qt::LeftButton);
    // Titles, headings and a single row remain, and the title keeps the period of the last run
    // instead of going back to the plain one.
    EXPECT_EQ(modelo()->rowCount(), 4);
    EXPECT_EQ(modelo()->celda(0, 1),
              QStringLiteral("CONSECUTIVO DE INGRESOS COBRADOS DEL MES DE FEBRERO DE 2023"));
    EXPECT_EQ(w->focusWidget(), w->ui->edtEjercicio);
}

// On screen the title rows boxed and the list with the grid's own lines; on
// paper the headings boxed, the first row and each month's sums ruled above.
TEST_F(IngresosCob, TheMonthSumsAreRuledAboveOnPaper) {
    periodo(QStringLiteral("2023"), QStringLiteral("1"), QStringLiteral("3"));
    QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    const QList<int> sumas = w->FilasSubtotales();
    // Stops here if a month is missing, because the cases below index the second and third rows of
    // sums.
    ASSERT_EQ(sumas.size(), 3);
    // January has no payments: its zero sums are the first data row.
    EXPECT_EQ(sumas.first(), 3);
    using M = MarcoReporte;
    struct Caso {
        int columna, fila, pantalla, papel;
    };
    // Row 3 is both the first data row and January's sums, hence its line above. The rows of
    // February and March are taken from the run, as they depend on how many payments come before
    // them. The last case checks that the row just over March's sums has no line.
    std::vector<Caso> casos = {
        {0, 0, M::Todos, M::Arriba | M::Izquierda | M::Abajo},
        {4, 1, M::Todos, M::Arriba | M::Abajo},
        {9, 1, M::Todos, M::Arriba | M::Derecha | M::Abajo},
        {5, 2, M::Todos, M::Todos},
        {5, 3, 0, M::Arriba},
        {0, 4, 0, 0},
        {8, sumas[1], 0, M::Arriba},
        {9, sumas[2], 0, M::Arriba},
        {3, sumas[2] - 1, 0, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.columna) + "," + std::to_string(c.fila));
        EXPECT_EQ(w->Bordes(w->ui->grdRepIngCob, c.columna, c.fila), c.pantalla);
        // Asked of the form after its run, since the ruled rows are those where this run's sums
        // fell.
        EXPECT_EQ(w->BordesIngresos(c.columna, c.fila, true), c.papel);
    }
    // The title rows light blue (204, 204, 255), the list plain.
    EXPECT_EQ(modelo()->fondo(3, 0), QColor(204, 204, 255));
    EXPECT_EQ(modelo()->fondo(3, 2), QColor(204, 204, 255));
    // An invalid colour means that the cell has no background of its own.
    EXPECT_FALSE(modelo()->fondo(3, 4).isValid());
    EXPECT_TRUE(modelo()->esNegrita(sumas[1]));
    const auto r = w->ReporteIngresos();
    ASSERT_TRUE(r->bordes);
    // The screen has no line at this cell, so getting Arriba shows that the print uses the paper's
    // rules.
    EXPECT_EQ(r->bordes(8, sumas[1]), int(M::Arriba));
}

}  // namespace
