// The waybill register on waybills of its own (two senders, one waybill
// cancelled, one of another company): the day and the month against their
// expected rows, the checks of a run as one table, Enter in the year running
// the report, clearing and the workbook read back.
#include "platform/sheet/LectorLibro.h"
#include "platform/ui/Modal.h"
#include "reports/TfrmRepConsecGuias.h"
#include "shell/VentanasRegistro.h"
#include "tests/reports/GuiasSoporte.h"
#include "tests/support/LibrosCuadran.h"
#include "ui_TfrmRepConsecGuias.h"

#include <QFileDialog>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

namespace {

namespace est = qv::test::estados;

// These tests drive the waybill register window through its widgets and compare its grid, its
// dialogs and the workbook it saves with expected values. SetUp writes waybills dated around
// August 2023, alters two of them by direct updates and shows the window with a fixed current
// date. Each test then picks a period, runs the report and inspects the result, with volcado()
// giving the grid as text to compare between runs. Every test begins by declaring that its
// hand-written invoices leave the books incomplete on purpose.
class ConsecGuias : public est::GuiasDb {
protected:
    void SetUp() override {
        GuiasDb::SetUp();
        // The base SetUp may skip the test. Returning here leaves w null, which is why TearDown
        // checks it before deleting.
        if (IsSkipped()) return;
        // The numbers go in as 8803, 8801, 8802, so rows in number order can't come from insertion
        // order alone.
        guia({8803, QDate(2023, 8, 5), "1160.00", remitente, destinatario, gdl});
        guia({8801, QDate(2023, 8, 5), "5600.50", otro, destinatario, mty});
        const int cancelada = guia({8802, QDate(2023, 8, 5), "2320.00", remitente, destinatario, gdl});
        guia({8804, QDate(2023, 8, 21), "1234567.89", otro, remitente, gdl});
        const int ajena = guia({8805, QDate(2023, 8, 21), "99.00", otro, remitente, gdl});
        // One day past the end of August, so this waybill marks the upper edge of the monthly
        // range.
        guia({8806, QDate(2023, 9, 1), "10.00", otro, remitente, gdl});
        exec(QStringLiteral("UPDATE facturas SET estadofactura = 'Cancelado' WHERE idfactura = :f"), cancelada);
        exec(QStringLiteral("UPDATE facturas SET idempresa = 2 WHERE idfactura = :f"), ajena);
        w = new TfrmRepConsecGuias;
        // A fixed date keeps the tests independent of the clock; clearing the form is later
        // expected to bring the day field back to it.
        w->Hoy = [] { return QDate(2024, 6, 15); };
        w->show();
    }
    void TearDown() override {
        // The window goes before the base fixture is torn down. QPointer turns null if the window
        // was already destroyed, so it can't be deleted twice.
        if (w) delete w.data();
        GuiasDb::TearDown();
    }
    QString volcado() const { return filas(w->ui->grdGuias); }
    // Chooses the monthly mode and fills its two fields but runs nothing; the caller decides
    // between the button and Enter.
    void mensual(const QString &mes, const QString &ejercicio) {
        QTest::mouseClick(w->ui->rbMensual, Qt::LeftButton);
        est::escribe(w->ui->edtMes, mes);
        est::escribe(w->ui->edtEjercicio, ejercicio);
    }

    QPointer<TfrmRepConsecGuias> w;
};

TEST_F(ConsecGuias, DayAndMonthListTheBranchWaybillsInNumberOrder) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    EXPECT_TRUE(w->ui->pnlFecha->isVisible());
    EXPECT_FALSE(w->ui->pnlPeriodo->isVisible());
    EXPECT_EQ(MarcoReporte::Modelo(w->ui->grdGuias)->rowCount(), 4);
    // Three fixed heading rows plus one empty row make the 4 rows of a grid with no waybills.
    EXPECT_EQ(MarcoReporte::Modelo(w->ui->grdGuias)->filasFijas, 3);

    w->ui->dtpFecha->setDate(QDate(2023, 8, 5));
    QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'\n').toStdString();
    est::comoEsperado(volcado(), "guias_dia_05_08_2023");
    // columnSpan takes row then column. The daily layout merges four cells from column 1 of the
    // top row, while the monthly one merges six from column 0, so a change of mode must also redo
    // the spans.
    EXPECT_EQ(w->ui->grdGuias->columnSpan(0, 1), 4);
    // The double spaces around the first DE are part of the expected name.
    EXPECT_EQ(w->NombreArchivo(), QStringLiteral("Guías del día 05  DE  Agosto DE 2023"));

    mensual(QStringLiteral("8"), QStringLiteral("2023"));
    EXPECT_TRUE(w->ui->pnlPeriodo->isVisible());
    QTest::keyClick(w->ui->edtEjercicio, Qt::Key_Return);
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'\n').toStdString();
    est::comoEsperado(volcado(), "guias_agosto_2023");
    EXPECT_EQ(w->ui->grdGuias->columnSpan(0, 0), 6);
    EXPECT_EQ(w->NombreArchivo(), QStringLiteral("Guías de Agosto del 2023"));
    EXPECT_EQ(w->TitulosImpresion().value(2), QStringLiteral("GUÍAS DE AGOSTO DE 2023"));

    // A month without waybills leaves the frame and one empty row.
    mensual(QStringLiteral("7"), QStringLiteral("2023"));
    QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    EXPECT_EQ(MarcoReporte::Modelo(w->ui->grdGuias)->rowCount(), 4);
    // celda takes column then row, the reverse of columnSpan: this is column 1 of row 3, the first
    // row below the fixed ones.
    EXPECT_EQ(MarcoReporte::Modelo(w->ui->grdGuias)->celda(1, 3), QString());
}

TEST_F(ConsecGuias, PeriodChecksStopTheRun) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    struct Caso {
        const char *mes, *ejercicio, *mensaje;
    };
    // 0 and 13 sit just outside the months 1 to 12, and 1900 is itself refused because the year
    // must be greater. A blank field gets the range message, but text such as 2O23, with a letter
    // O, gets the conversion message quoting what was typed.
    const Caso casos[] = {
        {"13", "2023", "Capture un número de mes inicial válido"},
        {"0", "2023", "Capture un número de mes inicial válido"},
        {"", "2023", "Capture un número de mes inicial válido"},
        {"8", "1900", "El ejercicio debe ser mayor a 1900"},
        {"8", "", "El ejercicio debe ser mayor a 1900"},
        {"8", "2O23", "'2O23' no es un valor entero válido"},
        {"O8", "2023", "'O8' no es un valor entero válido"},
    };
    // A run that lists something first, so that a refused one is seen to
    // leave it alone.
    mensual(QStringLiteral("8"), QStringLiteral("2023"));
    QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    const QString antes = volcado();
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.mes) + "/" + c.ejercicio);
        mensual(QString::fromLatin1(c.mes), QString::fromLatin1(c.ejercicio));
        // Cleared after the fields are typed, so the list compared below holds only what the
        // button click raised.
        dlg->clear();
        QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
        // Comparing the whole list also proves that a refused run gives exactly one message.
        EXPECT_EQ(dlg->texts(), QStringList{QString::fromUtf8(c.mensaje)});
        EXPECT_EQ(volcado(), antes);
    }
    // Enter in the year: a year outside the firm's range is told and not run.
    mensual(QStringLiteral("8"), QStringLiteral("2031"));
    dlg->clear();
    QTest::keyClick(w->ui->edtEjercicio, Qt::Key_Return);
    ASSERT_EQ(dlg->texts().size(), 1);
    EXPECT_EQ(volcado(), antes);
    // Enter in the month moves to the year only with a month.
    est::escribe(w->ui->edtMes, QStringLiteral("13"));
    QTest::keyClick(w->ui->edtMes, Qt::Key_Return);
    // focusWidget() is asked of the window itself, so the check doesn't depend on the window being
    // active on the desktop.
    EXPECT_EQ(w->focusWidget(), w->ui->edtMes);
    est::escribe(w->ui->edtMes, QStringLiteral("12"));
    QTest::keyClick(w->ui->edtMes, Qt::Key_Return);
    EXPECT_EQ(w->focusWidget(), w->ui->edtEjercicio);
}

TEST_F(ConsecGuias, ExportReadsBackAndClearLeavesTheFrame) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    mensual(QStringLiteral("8"), QStringLiteral("2023"));
    QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    QTemporaryDir dir;
    const QString libro = dir.filePath(QStringLiteral("guias.xlsx"));
    QString propuesto;
    {
        // The click on the export button stays inside the modal file dialog until it closes, so
        // the driver that answers it must exist before the click. The block ends its life right
        // after.
        qv::ui::ScopedModalDriver d([&](QDialog &dl) {
            // The proposed name is read first, because selectFile replaces the selection.
            propuesto = static_cast<QFileDialog &>(dl).selectedFiles().value(0);
            static_cast<QFileDialog &>(dl).selectFile(libro);
            dl.accept();
        });
        QTest::mouseClick(w->ui->btnEnviarXLS, Qt::LeftButton);
    }
    EXPECT_EQ(QFileInfo(propuesto).fileName(), QStringLiteral("Guías de Agosto del 2023.xlsx"));
    qv::sheet::HojaLeida hoja;
    QString error;
    ASSERT_TRUE(qv::sheet::LectorLibro::leeHojaActiva(libro, hoja, error)) << error.toStdString();
    QString filas;
    // Cells are joined with a bar so that one search can check several neighbouring columns of the
    // same row.
    for (const QStringList &f : hoja.filas) filas += f.join(u'|') + u'\n';
    EXPECT_TRUE(filas.contains(QStringLiteral("INFORME DE GUIAS"))) << filas.toStdString();
    EXPECT_TRUE(filas.contains(QStringLiteral("21/08/2023|8804|OTRO REMITENTE|REMITENTE NORTE|GDL|")))
        << filas.toStdString();
    // A cancelled waybill keeps its number in the sequence, with CANCELADA in place of both names
    // and dashes for the destination.
    EXPECT_TRUE(filas.contains(QStringLiteral("|8802|CANCELADA|CANCELADA|--|"))) << filas.toStdString();
    // After the export the heading cell on screen must carry no background colour.
    EXPECT_FALSE(MarcoReporte::Modelo(w->ui->grdGuias)->fondo(0, 0).isValid());

    QTest::mouseClick(w->ui->btnCancelar, Qt::LeftButton);
    EXPECT_EQ(MarcoReporte::Modelo(w->ui->grdGuias)->rowCount(), 4);
    EXPECT_TRUE(w->ui->edtMes->text().isEmpty());
    EXPECT_TRUE(w->ui->edtEjercicio->text().isEmpty());
    EXPECT_EQ(w->ui->dtpFecha->date(), QDate(2024, 6, 15));
}

// The freight reports open from their menu items by name: a menu window
// hides under each and comes back when it closes.
TEST_F(ConsecGuias, FreightReportsOpenFromTheMenuAndGiveItBack) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    const char *const clases[] = {"TfrmRepConsecGuias", "TfrmRepGuiasSeguro", "TfrmRepIngresosCob",
                                  "TfrmRepConsecGuiasVSPagos"};
    QWidget menu;
    menu.show();
    for (const char *clase : clases) {
        SCOPED_TRACE(clase);
        const QString nombre = QString::fromLatin1(clase);
        ASSERT_TRUE(qv::shell::VentanasRegistro::registrada(nombre));
        // Only the first report is opened with a currency parameter; the others get an empty map.
        // The QPointer lets the test see the window being destroyed later.
        QPointer<QWidget> v = qv::shell::VentanasRegistro::abre(
            nombre, &menu, QStringLiteral("  -  PRUEBA"),
            nombre == QStringLiteral("TfrmRepConsecGuias") ? QVariantMap{{"TipoMoneda", "Pesos"}} : QVariantMap{});
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->windowTitle(), QStringLiteral("FLETES DEMO, S.A. DE C.V.  -  PRUEBA"));
        EXPECT_FALSE(menu.isVisible());
        v->close();
        // Pending events are run before checking that the window is gone and the menu is back, so
        // the checks don't rely on close() finishing everything at once.
        QCoreApplication::processEvents();
        EXPECT_TRUE(v.isNull());
        EXPECT_TRUE(menu.isVisible());
    }
}

}  // namespace
