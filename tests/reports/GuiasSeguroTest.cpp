// The waybill insurance list on waybills of its own (one without a declared
// value, one of another company): the month and the day against their
// expected rows with their totals, an empty month, the checks of a run, the
// printed title lines and the workbook read back.
#include "platform/sheet/LectorLibro.h"
#include "platform/ui/Modal.h"
#include "reports/TfrmRepGuiasSeguro.h"
#include "tests/reports/GuiasSoporte.h"
#include "ui_TfrmRepGuiasSeguro.h"

#include <QFileDialog>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

namespace {

namespace est = qv::test::estados;

class GuiasSeguro : public est::GuiasDb {
protected:
    // A skip raised in the base only marks the test, so it has to be asked here before the ids and
    // dialogs that the base may not have set are used; w then stays null.
    void SetUp() override {
        GuiasDb::SetUp();
        if (IsSkipped()) return;
        // Written ahead of 9901 on the same day, so the order of the list can be told from the
        // order of insertion: the last test finds 9902 in grid row 2.
        guia({9902, QDate(2023, 8, 5), "1160.00", remitente, destinatario, gdl, "150000.00", "300.50"});
        guia({9901, QDate(2023, 8, 5), "5600.50", otro, destinatario, mty, "2500000.10", "1250.25"});
        // Carries 99.00 of insurance on a declared value of 0. If it were added in, the month's
        // total would be 1649.75 instead of 1550.75.
        guia({9903, QDate(2023, 8, 5), "800.00", otro, destinatario, mty, "0", "99.00"});
        guia({9904, QDate(2023, 8, 30), "900.00", otro, remitente, gdl, "1000.00", "0"});
        // Created like the others, then moved to company 2, since guia() takes no company. Its
        // 10.00 would turn the total into 1560.75 if the list ignored the company.
        const int ajena = guia({9905, QDate(2023, 8, 21), "99.00", otro, remitente, gdl, "5000.00", "10.00"});
        exec(QStringLiteral("UPDATE facturas SET idempresa = 2 WHERE idfactura = :f"), ajena);
        w = new TfrmRepGuiasSeguro;
        // Replaced once the form is built. The first test still finds the real current month in
        // edtMes, while the year that Cancel puts back is the 2024 given here.
        w->Hoy = [] { return QDate(2024, 6, 15); };
        w->show();
    }
    void TearDown() override {
        // The form goes before the base fixture drops the dialogs and the database under it. The
        // pointer is null after a skipped SetUp, or if the form has already been destroyed.
        if (w) delete w.data();
        GuiasDb::TearDown();
    }
    // Only fills in the period; the caller starts the run, with Return in the year or with
    // btnEjecutar. The click on rbMensual matters after a run by day.
    void mensual(const QString &mes, const QString &ejercicio) {
        QTest::mouseClick(w->ui->rbMensual, Qt::LeftButton);
        est::escribe(w->ui->edtMes, mes);
        est::escribe(w->ui->edtEjercicio, ejercicio);
    }

    QPointer<TfrmRepGuiasSeguro> w;
};

TEST_F(GuiasSeguro, MonthAndDayListTheInsuredWaybillsWithTheirTotals) {
    EXPECT_TRUE(w->ui->rbMensual->isChecked());
    EXPECT_TRUE(w->ui->pnlPeriodo->isVisible());
    EXPECT_EQ(w->ui->edtMes->text(), QString::number(QDate::currentDate().month()));

    mensual(QStringLiteral("8"), QStringLiteral("2023"));
    // Return in the year runs the list, with no click on btnEjecutar.
    QTest::keyClick(w->ui->edtEjercicio, Qt::Key_Return);
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'\n').toStdString();
    est::comoEsperado(filas(w->ui->grdGuias), "seguro_agosto_2023");
    // 300.50 of 9902 plus 1250.25 of 9901; 9904 has 0 of insurance and would not change the sum.
    EXPECT_EQ(w->TotalSeguro, qv::Currency::fromString(QStringLiteral("1550.75")));
    EXPECT_EQ(w->NombreArchivo(), QStringLiteral("RELACION SEGURO Agosto 2023"));
    // value() gives an empty string past the end of the list, so a missing title fails its check
    // instead of stopping the program.
    const QStringList titulos = w->TitulosImpresion();
    EXPECT_EQ(titulos.value(2), QStringLiteral("SERVICIO PUBLICO FEDERAL DE CARGA"));
    EXPECT_EQ(titulos.value(8), QStringLiteral("RELACION DEL MES DE: AGOSTO DE 2023"));
    EXPECT_EQ(titulos.value(9), QStringLiteral("PARA LA COMPAÑIA DE SEGUROS"));
    EXPECT_TRUE(titulos.value(5).startsWith(QStringLiteral("Col. "))) << titulos.join(u'\n').toStdString();
    EXPECT_TRUE(titulos.value(7).startsWith(QStringLiteral("C.P. "))) << titulos.join(u'\n').toStdString();

    QTest::mouseClick(w->ui->rbDiario, Qt::LeftButton);
    // Only 9904 among the fixture's waybills has this date, so a run that kept the month would
    // bring back those of the 5th.
    w->ui->dtpFecha->setDate(QDate(2023, 8, 30));
    QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    est::comoEsperado(filas(w->ui->grdGuias), "seguro_dia_30_08_2023");
    EXPECT_EQ(w->NombreArchivo(), QStringLiteral("RELACION SEGURO DEL DIA: 30  DE  Agosto 2023"));

    // A period without insured waybills: the heading and zero totals.
    QTest::mouseClick(w->ui->rbMensual, Qt::LeftButton);
    mensual(QStringLiteral("7"), QStringLiteral("2023"));
    QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    // Section 1 is the grid row just below the headings: without waybills the totals move up to
    // it, with 0.00 for both the declared value and the insurance.
    EXPECT_EQ(filas(w->ui->grdGuias).section(u'\n', 1, 1), QStringLiteral("|TOTALES||0.00|0.00|"));
}

TEST_F(GuiasSeguro, PeriodChecksStopTheRun) {
    struct Caso {
        const char *mes, *ejercicio, *mensaje;
    };
    // The year 1900 is itself refused, an empty month gets the same message as 13, and 2O23 has a
    // letter O, so it fails as a number before any range counts.
    const Caso casos[] = {
        {"13", "2023", "Capture un número de mes inicial válido"},
        {"", "2023", "Capture un número de mes inicial válido"},
        {"8", "1900", "El ejercicio debe ser mayor a 1900"},
        {"8", "2O23", "'2O23' no es un valor entero válido"},
    };
    // A good run first, so the grid has rows that a refused run could lose or change.
    mensual(QStringLiteral("8"), QStringLiteral("2023"));
    QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    const QString antes = filas(w->ui->grdGuias);
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.mes) + "/" + c.ejercicio);
        mensual(QString::fromLatin1(c.mes), QString::fromLatin1(c.ejercicio));
        // The texts pile up between cases, and the check below wants a list of exactly one
        // message.
        dlg->clear();
        QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
        EXPECT_EQ(dlg->texts(), QStringList{QString::fromUtf8(c.mensaje)});
        EXPECT_EQ(filas(w->ui->grdGuias), antes);
    }
}

TEST_F(GuiasSeguro, ExportReadsBackAndClearKeepsTheHeadings) {
    mensual(QStringLiteral("8"), QStringLiteral("2023"));
    QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    QTemporaryDir dir;
    const QString libro = dir.filePath(QStringLiteral("seguro.xlsx"));
    {
        // The click below does not return until the file dialog closes, so the driver has to be
        // waiting beforehand; the block ends its life right after. The cast relies on the dialog
        // being a QFileDialog.
        qv::ui::ScopedModalDriver d([&](QDialog &dl) {
            static_cast<QFileDialog &>(dl).selectFile(libro);
            dl.accept();
        });
        QTest::mouseClick(w->ui->btnEnviarXLS, Qt::LeftButton);
    }
    qv::sheet::HojaLeida hoja;
    QString error;
    ASSERT_TRUE(qv::sheet::LectorLibro::leeHojaActiva(libro, hoja, error)) << error.toStdString();
    QString texto;
    // Joined into one text so that the checks look for contents and not for cell positions.
    for (const QStringList &f : hoja.filas) texto += f.join(u'|') + u'\n';
    EXPECT_TRUE(texto.contains(QStringLiteral("VALOR DECLARADO"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("TOTALES"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("9901"))) << texto.toStdString();

    // Leaves the monthly mode on purpose; otherwise the check that Cancel returns to it would pass
    // without Cancel doing anything.
    w->ui->rbDiario->setChecked(true);
    QTest::mouseClick(w->ui->btnCancelar, Qt::LeftButton);
    // The heading row and one blank row of six cells remain. The first column has no heading,
    // hence the leading bar.
    EXPECT_EQ(filas(w->ui->grdGuias), QStringLiteral("|FECHA|No. GUIA|VALOR DECLARADO|SEGURO|CONTENIDO\n|||||\n"));
    EXPECT_TRUE(w->ui->rbMensual->isChecked());
    EXPECT_EQ(w->ui->edtEjercicio->text(), QStringLiteral("2024"));
    EXPECT_EQ(w->focusWidget(), w->ui->edtMes);
}

// The list's rules as the insurer's sheet has them: the heading boxed (its
// first cell open on the right, its last one closed only on paper), the
// first waybill ruled above, nothing else; drawn by the frame's grid on
// screen and asked by the print.
TEST_F(GuiasSeguro, TheHeadingIsBoxedAndTheFirstRowRuledOnScreenAndOnPaper) {
    using M = MarcoReporte;
    // A grid position and the edges expected there, as MarcoReporte flags joined by OR; 0 means no
    // line.
    struct Caso {
        int columna, fila, pantalla, papel;
    };
    const Caso casos[] = {
        {0, 0, M::Arriba | M::Izquierda | M::Abajo, M::Arriba | M::Izquierda | M::Abajo},
        {1, 0, M::Arriba | M::Derecha | M::Abajo, M::Arriba | M::Derecha | M::Abajo},
        {4, 0, M::Arriba | M::Derecha | M::Abajo, M::Arriba | M::Derecha | M::Abajo},
        {5, 0, M::Arriba | M::Derecha | M::Abajo, M::Todos},
        {0, 1, M::Arriba, M::Arriba},
        {5, 1, M::Arriba, M::Arriba},
        {3, 2, 0, 0},
        {3, 4, 0, 0},
    };
    mensual(QStringLiteral("8"), QStringLiteral("2023"));
    QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.columna) + "," + std::to_string(c.fila));
        EXPECT_EQ(w->Bordes(w->ui->grdGuias, c.columna, c.fila), c.pantalla);
        // The third argument asks for the paper's rules.
        EXPECT_EQ(TfrmRepGuiasSeguro::BordesSeguro(c.columna, c.fila, true), c.papel);
    }
    // The contents are the freight invoice's own description.
    QString contenido;
    f().DescFacTrans(int(uno(QStringLiteral("SELECT idfactura FROM facturas WHERE numfactura = 9902"))), contenido);
    EXPECT_EQ(contenido, QStringLiteral("Factura 9902 del 05/08/2023 por 1160.00"));
    // Row 2 is waybill 9902. Taking from field 5 to the end keeps the description whole even if it
    // had a bar in it.
    EXPECT_EQ(filas(w->ui->grdGuias).section(u'\n', 2, 2).section(u'|', 5), contenido);
    // The print asks the paper's rules.
    const auto r = w->ReporteSeguro();
    ASSERT_TRUE(r->bordes);
    EXPECT_EQ(r->bordes(5, 0), int(M::Todos));
}

}  // namespace
