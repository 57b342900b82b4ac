// The receipt sequence report on receipts written through the wrappers: by
// months of a year and by a range of numbers, a cancelled receipt in its
// place with 0.00 while its stored total still counts, a number never issued
// simply absent, the checks of a run, the printed page and the Excel export.
#include "data/Ttbl.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Modal.h"
#include "platform/sheet/ReporteRejilla.h"
#include "sales/reportes/TfrmRepConsecutivoRecibos.h"
#include "shell/VentanasRegistro.h"
#include "tests/data/facturas/FacturasFixture.h"
#include "tests/support/ScriptedDialogs.h"
#include "ui_TfrmRepConsecutivoRecibos.h"

#include <QFileDialog>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using qv::test::money;

namespace {

// Each test starts from the same four stored receipts and opens its own window through abre(). The
// window stays in w, so TearDown can delete it even when a test stops halfway.
class ConsecutivoRecibos : public qv::test::Facturas {
protected:
    void SetUp() override {
        Facturas::SetUp();
        // The base fixture may skip the test. The members below then stay empty, and TearDown,
        // which still runs, has to cope with that.
        if (IsSkipped()) return;
        tbl_ = std::make_unique<Ttbl>();
        // tbl borrows the object that tbl_ owns, so it is valid only while tbl_ lives.
        tbl = tbl_.get();
        dlg = std::make_unique<qv::ui::ScriptedDialogs>();
        // A year no demo receipt reaches.
        const struct {
            int numero;
            const char *total;
            QDate dia;
        } recibos[] = {{81004, "50", QDate(2031, 5, 20)},
                       {81001, "1234.56", QDate(2031, 5, 2)},
                       {81002, "30", QDate(2031, 5, 9)},
                       {81005, "7", QDate(2031, 6, 1)}};
        // The receipts are stored out of number order, 81004 first, so a report that merely
        // followed the order of insertion would fail the tests. Number 81003 is skipped on
        // purpose.
        for (const auto &r : recibos) {
            Tfunc::Recibo x;
            x.idEmpresa = x.idSucursal = 1;
            x.idCliente = cliente;
            x.tipoRecibo = QStringLiteral("Cliente");
            x.prefijo = QStringLiteral("R");
            x.numRecibo = r.numero;
            x.fechaRecibo = QDateTime(r.dia, QTime(9, 0));
            x.subtotal = x.importe = x.totalPagar = money(r.total);
            x.usuario = QStringLiteral("prueba");
            const int id = f().AltaRecibos(x);
            ASSERT_GT(id, 0) << f().MensajeError.toStdString();
            // Cancelling comes after the receipt is stored with its 30.00, which gives the tests a
            // cancelled row whose amount still weighs in the totals.
            if (r.numero == 81002) {
                ASSERT_GT(f().CancelarRecibo(id), 0) << f().MensajeError.toStdString();
            }
        }
        nombre = texto(QStringLiteral("SELECT nomcliente FROM clientes WHERE idcliente = :c"), {{"c", cliente}});
    }
    void TearDown() override {
        // The window goes first, while the dialogs and tbl it may use still exist. Being a
        // QPointer, w is null if the window was never opened or is already gone.
        if (w) delete w.data();
        dlg.reset();
        // Cleared before tbl_ frees the object, so the pointer never dangles.
        tbl = nullptr;
        tbl_.reset();
        Facturas::TearDown();
    }
    void abre() {
        w = new TfrmRepConsecutivoRecibos;
        // Fixes the report's today at 01/07/2031, the date the printed page is searched for. It is
        // set after construction, and the starting values of the edits are checked against the
        // real clock instead.
        w->Hoy = [] { return QDate(2031, 7, 1); };
        w->show();
    }
    // The option is clicked before the edits are filled because the click itself changes the form:
    // it relabels the first edit and hides the year when going by number. Texts are taken as
    // strings so that invalid input such as '8x' can be typed.
    void rango(bool porMes, const QString &ini, const QString &fin, const QString &ejercicio = QStringLiteral("2031")) {
        (porMes ? w->ui->rbPorMes : w->ui->rbPorNoRecibo)->click();
        w->ui->edtInicial->setText(ini);
        w->ui->edtFinal->setText(fin);
        w->ui->edtEjercicio->setText(ejercicio);
    }
    void rango(bool porMes, int ini, int fin, int ejercicio = 2031) {
        rango(porMes, QString::number(ini), QString::number(fin), QString::number(ejercicio));
    }
    qv::ui::Grid *g() const { return w->ui->grdRecibos; }

    std::unique_ptr<Ttbl> tbl_;
    std::unique_ptr<qv::ui::ScriptedDialogs> dlg;
    QPointer<TfrmRepConsecutivoRecibos> w;
    QString nombre;
};

TEST_F(ConsecutivoRecibos, ByNumberCancelledInPlaceGapAbsentStoredTotalCounted) {
    abre();
    rango(false, 81001, 81005);
    w->ui->btnEjecutar->click();
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->lastText().toStdString();
    // Three fixed rows (title block and column headings), four receipts and the totals row: 8.
    ASSERT_EQ(g()->rowCount(), 3 + 4 + 1);
    // The expected total is 1,234.56 + 30.00 + 50.00 + 7.00 = 1,321.56, although the rows shown
    // add up to 1,291.56.
    const QStringList esperado[] = {
        {"02/05/2031", "81001", nombre, "1,234.56"},
        {"09/05/2031", "81002", QStringLiteral("CANCELADO - ") + nombre, "0.00"},
        {"20/05/2031", "81004", nombre, "50.00"},  // 81003 was never issued: nothing marks it
        {"01/06/2031", "81005", nombre, "7.00"},
        {"", "", "Totales", "1,321.56"},  // the cancelled receipt's 30.00 included
    };
    for (int i = 0; i < 5; ++i) EXPECT_EQ(g()->rowTexts(3 + i), esperado[i]) << i;
    EXPECT_EQ(g()->fixedRows(), 3);
    // item() takes row then column, so this is the total on row 3 + 4 = 7. The mask ignores the
    // vertical alignment flags.
    EXPECT_EQ(g()->item(7, 3)->textAlignment() & Qt::AlignRight, Qt::AlignRight);
}

TEST_F(ConsecutivoRecibos, ByMonthOnlyTheMonthsChosenInNumberOrder) {
    abre();
    // May alone leaves out 81005, which is dated 1 June, the day after the range ends.
    rango(true, 5, 5);
    w->ui->btnEjecutar->click();
    ASSERT_EQ(g()->rowCount(), 3 + 3 + 1) << dlg->lastText().toStdString();
    // cell() takes the column first and then the row, the reverse of item().
    EXPECT_EQ(g()->cell(1, 3), QStringLiteral("81001"));
    EXPECT_EQ(g()->cell(1, 4), QStringLiteral("81002"));
    EXPECT_EQ(g()->cell(1, 5), QStringLiteral("81004"));
    // 1,234.56 + 30.00 + 50.00 = 1,314.56, again with the cancelled receipt counted.
    EXPECT_EQ(g()->cell(3, 6), QStringLiteral("1,314.56"));
    EXPECT_EQ(w->FechaInicial, QDate(2031, 5, 1));
    EXPECT_EQ(w->FechaFinal, QDate(2031, 5, 31));

    // A month without receipts: the title block and one totals row.
    rango(true, 8, 9);
    // The second run uses the same window, so the grid must also shrink from 7 rows to 4 and keep
    // nothing of May.
    w->ui->btnEjecutar->click();
    ASSERT_EQ(g()->rowCount(), 4);
    EXPECT_EQ(g()->rowTexts(3), (QStringList{"", "", "Totales", "0.00"}));
}

TEST_F(ConsecutivoRecibos, ChecksOfARunLeaveTheGrid) {
    struct Caso {
        bool porMes;
        const char *ini, *fin, *ejercicio;
        const char *mensaje;
    };
    // The limits themselves are tried: month 0 and month 13, and year 1900, which is refused
    // because the year must be greater. By number, equal ends are refused too, while a single
    // month, as in 5 to 5, is a valid range.
    const Caso casos[] = {
        {true, "0", "5", "2031", "Capture un número de mes inicial válido"},
        {true, "1", "13", "2031", "Capture un número de mes final válido"},
        {true, "1", "0", "2031", "Capture un número de mes final válido"},
        {true, "1", "2", "1900", "El ejercicio debe ser mayor a 1900"},
        {true, "6", "5", "2031", "El mes final debe ser mayor o igual al mes inicial"},
        {false, "81001", "81001", "", "Seleccione correctamente el rango de números"},
        {false, "9", "8", "", "Seleccione correctamente el rango de números"},
        {false, "8x", "9", "", "'8x' no es un valor entero válido"},
    };
    abre();
    rango(false, 81001, 81002);
    // A good run fills the grid first; otherwise an unchanged grid would prove nothing about a
    // refused run.
    w->ui->btnEjecutar->click();
    const QStringList antes = g()->rowTexts(3);
    const int filas = g()->rowCount();
    for (const Caso &c : casos) {
        // Forgets the previous case's message, so the comparison below sees exactly one text.
        dlg->clear();
        rango(c.porMes, QString::fromLatin1(c.ini), QString::fromLatin1(c.fin), QString::fromLatin1(c.ejercicio));
        w->btnEjecutarClick();
        EXPECT_EQ(dlg->texts(), QStringList{QString::fromUtf8(c.mensaje)}) << c.mensaje;
        EXPECT_EQ(g()->rowCount(), filas) << c.mensaje;
        EXPECT_EQ(g()->rowTexts(3), antes) << c.mensaje;
    }
}

TEST_F(ConsecutivoRecibos, NoPeriodChosenDoesNothingAndClearEmptiesTheList) {
    abre();
    EXPECT_FALSE(w->ui->rbPorMes->isChecked() || w->ui->rbPorNoRecibo->isChecked());
    EXPECT_EQ(w->ui->lblInicial->text(), QStringLiteral("Mes Ini:"));
    w->ui->btnEjecutar->click();
    EXPECT_TRUE(dlg->texts().isEmpty());
    // Three fixed rows and one blank row, the state that the cancel button must bring back.
    EXPECT_EQ(g()->rowCount(), 4);
    // The edits start at the current month and year.
    EXPECT_EQ(w->ui->edtInicial->text(), QString::number(QDate::currentDate().month()));
    EXPECT_EQ(w->ui->edtEjercicio->text(), QString::number(QDate::currentDate().year()));

    w->ui->rbPorNoRecibo->click();
    EXPECT_EQ(w->ui->lblInicial->text(), QStringLiteral("No. Ini."));
    EXPECT_TRUE(w->ui->edtEjercicio->isHidden());
    rango(false, 81001, 81005);
    w->ui->btnEjecutar->click();
    EXPECT_EQ(g()->rowCount(), 8);
    w->ui->btnCancelar->click();
    EXPECT_EQ(g()->rowCount(), 4);
    // The remaining row is wholly blank, unlike a run that finds no receipts, which leaves
    // "Totales" and 0.00.
    EXPECT_TRUE(g()->rowTexts(3).join(QString()).isEmpty());
    EXPECT_TRUE(w->ui->edtInicial->text().isEmpty());
    EXPECT_EQ(w->ValorFinal, 0);
    EXPECT_EQ(g()->cell(0, 1), QStringLiteral("CONSECUTIVO DE RECIBOS"));
    EXPECT_EQ(g()->rowTexts(2), (QStringList{"Fecha", "Recibo No.", "Nombre del Cliente", "Total Recibo"}));
}

TEST_F(ConsecutivoRecibos, PrintedPageAndExcelExport) {
    EXPECT_TRUE(qv::shell::VentanasRegistro::registrada(QStringLiteral("TfrmRepConsecutivoRecibos")));
    abre();
    rango(true, 5, 6);
    w->ui->btnEjecutar->click();
    QTemporaryDir dir;
    // The save dialog proposes the period's name; a cancelled dialog writes
    // nothing.
    QString propuesto;
    {
        // The driver has to be in place before the click, since a modal dialog holds the click
        // until it closes. The cast relies on the dialog being the file dialog.
        qv::ui::ScopedModalDriver d([&](QDialog &dl) {
            auto &fd = static_cast<QFileDialog &>(dl);
            propuesto = fd.selectedFiles().value(0);
            fd.reject();
        });
        w->ui->btnEnviarXLS->click();
    }
    // Months 5 to 6 become full dates, 01-05-2031 to 30-06-2031. Comparing the start of the name
    // leaves its ending free.
    EXPECT_TRUE(QFileInfo(propuesto).fileName().startsWith(QStringLiteral("Consecutivo de Recibos de 01-05-2031 a 30-06-2031")))
        << propuesto.toStdString();
    EXPECT_TRUE(w->ArchivoExportado.isEmpty());
    const QString xlsx = dir.filePath(QStringLiteral("recibos.xlsx"));
    {
        qv::ui::ScopedModalDriver d([&](QDialog &dl) {
            auto &fd = static_cast<QFileDialog &>(dl);
            fd.selectFile(xlsx);
            dl.accept();
        });
        w->ui->btnEnviarXLS->click();
    }
    EXPECT_EQ(w->ArchivoExportado, xlsx);
    EXPECT_GT(QFileInfo(xlsx).size(), 0);
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->lastText().toStdString();

    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // The Excel checks come before this point, so they run even on a machine without the tool;
    // only the PDF part is left out.
    if (pdftotext.isEmpty()) GTEST_SKIP() << "Sin pdftotext.";
    const QString pdf = dir.filePath(QStringLiteral("recibos.pdf"));
    w->Reporte()->exportaPdf(pdf);
    QProcess p;
    // The final "-" sends the text to standard output, and -layout keeps the columns in place.
    p.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    // This local hides the fixture's texto() query helper for the rest of the test.
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    for (const char *t : {"Fecha de impresión", "01/07/2031", "CONSECUTIVO DE RECIBOS", "01/05/2031", "30/06/2031",
                          "81001", "CANCELADO - ", "1,234.56", "Totales", "1,321.56"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
}

}  // namespace
