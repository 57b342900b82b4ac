// The freight paid and on return report on waybills of its own (one paid at
// origin with three collection records, one on return, one to be collected,
// one cancelled): the month and the day against their expected rows, an
// empty month, the checks of a run and the workbook read back.
#include "platform/sheet/LectorLibro.h"
#include "platform/ui/Modal.h"
#include "reports/TfrmRepConsecGuiasVSPagos.h"
#include "tests/reports/GuiasSoporte.h"
#include "tests/support/LibrosCuadran.h"
#include "ui_TfrmRepConsecGuiasVSPagos.h"

#include <QFileDialog>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

namespace {

namespace est = qv::test::estados;

// These tests run the report of paid and on-return freight through its window and check the grid,
// the messages, the saved workbook and the cell borders. SetUp adds a collection type of its own,
// writes four waybills of August 2023 under different collection types, and records three payments
// against one of them through cobra(). The tests then choose a month with mensual(), or type a
// day, and run the report with the button or with Enter. A refused run is checked by comparing the
// grid text before and after it.
class ConsecGuiasVSPagos : public est::GuiasDb {
protected:
    void SetUp() override {
        GuiasDb::SetUp();
        if (IsSkipped()) return;
        {
            // The table name contains a space, so it has to stay in double quotes in the SQL.
            qv::db::Query q(business(), QStringLiteral("INSERT INTO \"tipos cobro\" (numtipocobro, nomtipocobro, "
                                                       "nomtipocobrofijo) VALUES (93, 'Al Regreso', 'DES')"));
            q.exec();
        }
        // The database id of the new type isn't known beforehand, so it is looked up by the number
        // 93 just inserted.
        const int alRegreso =
            int(uno(QStringLiteral("SELECT idtipocobro FROM \"tipos cobro\" WHERE numtipocobro = 93")));
        const int porCobrar =
            int(uno(QStringLiteral("SELECT idtipocobro FROM \"tipos cobro\" WHERE numtipocobro = 2")));
        const int pagada = guia({6602, QDate(2023, 8, 5), "300.00", remitente, destinatario, gdl, "0", "0", 1});
        // Three payments of 100 add up to the 300.00 of the waybill. Several records on one
        // invoice are what could make it appear three times, or count its total as 900, if the
        // report listed a row per payment.
        for (const char *c : {"100", "100", "100"}) cobra(pagada, c, QDate(2023, 8, 6));
        guia({6601, QDate(2023, 8, 5), "1160.00", otro, destinatario, gdl, "0", "0", alRegreso});
        guia({6603, QDate(2023, 8, 5), "500.00", otro, destinatario, gdl, "0", "0", porCobrar});
        const int cancelada = guia({6604, QDate(2023, 8, 20), "700.00", otro, destinatario, gdl, "0", "0", 1});
        // The waybill is created normally first and then marked as cancelled, since the update
        // needs the id that guia returned.
        exec(QStringLiteral("UPDATE facturas SET estadofactura = 'Cancelado' WHERE idfactura = :f"), cancelada);
        w = new TfrmRepConsecGuiasVSPagos;
        w->Hoy = [] { return QDate(2024, 6, 15); };
        w->show();
    }
    void TearDown() override {
        if (w) delete w.data();
        GuiasDb::TearDown();
    }
    // Records one payment at noon of the given day through AltaFacturaRegistro. A result of 0 or
    // less counts as a failure and prints MensajeError, but EXPECT lets the test go on, so later
    // comparisons may fail as a consequence.
    void cobra(int idFactura, const char *cantidad, const QDate &dia) {
        Tfunc::FacturaRegistro r;
        r.idFactura = idFactura;
        r.fechaRegistro = QDateTime(dia, QTime(12, 0));
        r.cantidadPagada = qv::Currency::fromString(QString::fromLatin1(cantidad));
        r.estadoRegistro = QStringLiteral("Pendiente de pago");
        r.formaPago = QStringLiteral("Ficha");
        EXPECT_GT(f().AltaFacturaRegistro(r), 0) << f().MensajeError.toStdString();
    }
    // The mode is selected before typing, and the report isn't run here, so callers can test both
    // the button and Enter.
    void mensual(const QString &mes, const QString &ejercicio) {
        QTest::mouseClick(w->ui->rbMensual, Qt::LeftButton);
        est::escribe(w->ui->edtMes, mes);
        est::escribe(w->ui->edtEjercicio, ejercicio);
    }

    QPointer<TfrmRepConsecGuiasVSPagos> w;
};

TEST_F(ConsecGuiasVSPagos, EachWaybillOnceWithTheSumOfTheTotals) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    mensual(QStringLiteral("8"), QStringLiteral("2023"));
    // Enter in the year is enough to run the report; the button isn't pressed for this month.
    QTest::keyClick(w->ui->edtEjercicio, Qt::Key_Return);
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'\n').toStdString();
    est::comoEsperado(filas(w->ui->grdGuias), "fletes_agosto_2023");
    EXPECT_EQ(w->NombreArchivo(), QStringLiteral("REP. DE FLETES PAG Y AL REG AGOSTO DE 2023"));

    QTest::mouseClick(w->ui->rbDiario, Qt::LeftButton);
    // The date is typed as digits only, day, month and year: 05082023 is 5 August 2023.
    est::escribe(w->ui->edtFecha, QStringLiteral("05082023"));
    QTest::keyClick(w->ui->edtFecha, Qt::Key_Return);
    est::comoEsperado(filas(w->ui->grdGuias), "fletes_dia_05_08_2023");

    mensual(QStringLiteral("7"), QStringLiteral("2023"));
    QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    // An empty month still has a heading row and one more row. celda takes column then row, so the
    // next check reads column 4 of that second row, which must show 0.00 and not a blank.
    EXPECT_EQ(MarcoReporte::Modelo(w->ui->grdGuias)->rowCount(), 2);
    EXPECT_EQ(MarcoReporte::Modelo(w->ui->grdGuias)->celda(4, 1), QStringLiteral("0.00"));
}

TEST_F(ConsecGuiasVSPagos, PeriodChecksStopTheRun) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    struct Caso {
        // Tells which mode the case uses; the fields of the other mode stay empty and aren't
        // typed.
        bool diario;
        const char *fecha, *mes, *ejercicio, *mensaje;
    };
    // 31022023 has the right number of digits but 31 February doesn't exist, so it must get the
    // same message as a blank date. A blank date is only reported when the button is pressed;
    // Enter on it is expected to stay silent, as checked after the loop.
    const Caso casos[] = {
        {true, "", "", "", "Capture una fecha válida"},
        {true, "31022023", "", "", "Capture una fecha válida"},
        {false, "", "13", "2023", "Capture un número de mes inicial válido"},
        {false, "", "8", "1900", "El ejercicio debe ser mayor a 1900"},
        {false, "", "8", "2O23", "'2O23' no es un valor entero válido"},
    };
    mensual(QStringLiteral("8"), QStringLiteral("2023"));
    QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    // Taken after a good run of August, so there are rows that a refused run could wrongly wipe.
    const QString antes = filas(w->ui->grdGuias);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensaje);
        if (c.diario) {
            QTest::mouseClick(w->ui->rbDiario, Qt::LeftButton);
            est::escribe(w->ui->edtFecha, QString::fromLatin1(c.fecha));
        } else {
            mensual(QString::fromLatin1(c.mes), QString::fromLatin1(c.ejercicio));
        }
        // Drops earlier messages, so the exact list comparison below sees only those of this
        // click.
        dlg->clear();
        QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
        EXPECT_EQ(dlg->texts(), QStringList{QString::fromUtf8(c.mensaje)});
        // The cases pass from daily to monthly mode, so this also requires that changing the mode
        // leaves the listed rows alone.
        EXPECT_EQ(filas(w->ui->grdGuias), antes);
    }
    // Enter in a blank date runs nothing and says nothing.
    QTest::mouseClick(w->ui->rbDiario, Qt::LeftButton);
    est::escribe(w->ui->edtFecha, QString());
    dlg->clear();
    QTest::keyClick(w->ui->edtFecha, Qt::Key_Return);
    EXPECT_TRUE(dlg->texts().isEmpty());
    EXPECT_EQ(filas(w->ui->grdGuias), antes);
}

TEST_F(ConsecGuiasVSPagos, ExportReadsBackAndClearEmptiesThePeriod) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    mensual(QStringLiteral("8"), QStringLiteral("2023"));
    QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    QTemporaryDir dir;
    const QString libro = dir.filePath(QStringLiteral("fletes.xlsx"));
    {
        // The driver must be in place before the click, because the export button opens a modal
        // file dialog that would otherwise wait for an answer.
        qv::ui::ScopedModalDriver d([&](QDialog &dl) {
            static_cast<QFileDialog &>(dl).selectFile(libro);
            dl.accept();
        });
        QTest::mouseClick(w->ui->btnEnviarXLS, Qt::LeftButton);
    }
    qv::sheet::HojaLeida hoja;
    QString error;
    // ASSERT stops the test here, since the searches below mean nothing if the workbook couldn't
    // be read.
    ASSERT_TRUE(qv::sheet::LectorLibro::leeHojaActiva(libro, hoja, error)) << error.toStdString();
    QString texto;
    for (const QStringList &f : hoja.filas) texto += f.join(u'|') + u'\n';
    EXPECT_TRUE(texto.contains(QStringLiteral("CHEQUE N°"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("6602"))) << texto.toStdString();

    QTest::mouseClick(w->ui->btnCancelar, Qt::LeftButton);
    EXPECT_EQ(MarcoReporte::Modelo(w->ui->grdGuias)->rowCount(), 2);
    EXPECT_TRUE(w->ui->edtMes->text().isEmpty());
    // Clearing sets the day field to 01/01/1900, not to the date given by Hoy, while the month and
    // year become blank.
    EXPECT_EQ(w->ui->edtFecha->text(), QStringLiteral("01/01/1900"));
}

// The sheet's rules: the heading boxed, the first waybill ruled above and
// its hand-filled columns boxed on screen, each later hand-filled cell ruled
// below on screen for the pen; on paper only the heading and the first
// waybill's line above.
TEST_F(ConsecGuiasVSPagos, TheSheetIsRuledForTheHandFilledColumns) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    using M = MarcoReporte;
    struct Caso {
        // The last two are sets of side flags joined with a bitwise or; 0 means no line at all.
        int columna, fila, pantalla, papel;
    };
    // Column 0 of the heading has all four sides, while columns 4 and 8 leave out the left one.
    // For column 5 of row 1 the screen expects lines above and below but paper only the one above;
    // from row 2 on, columns 6 and 7 keep the lower line on screen and have nothing on paper.
    const Caso casos[] = {
        {0, 0, M::Todos, M::Todos},
        {4, 0, M::Arriba | M::Derecha | M::Abajo, M::Arriba | M::Derecha | M::Abajo},
        {8, 0, M::Arriba | M::Derecha | M::Abajo, M::Arriba | M::Derecha | M::Abajo},
        {0, 1, M::Arriba, M::Arriba},
        {4, 1, M::Arriba, M::Arriba},
        {5, 1, M::Arriba | M::Abajo, M::Arriba},
        {8, 1, M::Arriba | M::Abajo, M::Arriba},
        {3, 2, 0, 0},
        {6, 2, M::Abajo, 0},
        {7, 5, M::Abajo, 0},
    };
    mensual(QStringLiteral("8"), QStringLiteral("2023"));
    QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.columna) + "," + std::to_string(c.fila));
        EXPECT_EQ(w->Bordes(w->ui->grdGuias, c.columna, c.fila), c.pantalla);
        // The same cell is asked twice: Bordes gives the screen rule, and the static BordesFletes
        // with true gives the paper rule.
        EXPECT_EQ(TfrmRepConsecGuiasVSPagos::BordesFletes(c.columna, c.fila, true), c.papel);
    }
    const auto r = w->ReporteFletes();
    // The printed report carries its border rule as a callable, which must be set before it is
    // called below.
    ASSERT_TRUE(r->bordes);
    // Cell (5, 1) differs between screen and paper, so getting only the upper line proves that the
    // report was given the paper rule.
    EXPECT_EQ(r->bordes(5, 1), int(M::Arriba));
}

}  // namespace
