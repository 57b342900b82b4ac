// The trial balance window on the small ledger: the month's figures and
// totals in both modes, the earlier computation giving the same grid, the
// period checks, clearing, the workbook read back and the printed PDF.
#include "accounting/reportes/TfrmRepBalComp.h"
#include "platform/sheet/LectorLibro.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/sheet/ReporteRejilla.h"
#include "platform/ui/Modal.h"
#include "shell/VentanasRegistro.h"
#include "tests/accounting/reportes/ReportesFixture.h"
#include "ui_TfrmRepBalComp.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Drives the trial balance window through its own fields and buttons and judges it by the text of
// its two grids, one with the year closing and one without. A test opens the window with abre,
// runs a period with corre and reads cells through textos or fila. The window pointer is shared by
// these helpers and becomes null when the window is deleted, so a test may delete it early and
// TearDown still works.
class BalanzaComprobacion : public qv::test::LibroMayor {
protected:
    void TearDown() override {
        if (w) delete w.data();
        LibroMayor::TearDown();
    }
    // The mode is set before the window is shown. The pointer is simply overwritten, so a caller
    // that opens a second window must delete the first one beforehand.
    void abre(bool soloMayores = false) {
        w = new TfrmRepBalComp;
        w->SoloMayores = soloMayores;
        w->show();
    }
    // Takes text instead of numbers so that empty and malformed periods can be typed in too.
    void corre(const QString &ejercicio, const QString &mes) {
        w->ui->edtEjercicio->setText(ejercicio);
        w->ui->edtMes->setText(mes);
        w->ui->btnEjecutar->click();
    }
    // The model is addressed column first, the result row first: textos(g)[r][c] is celda(c, r).
    static QList<QStringList> textos(QTableView *g) {
        ModeloRejilla *m = TfrmRepBalComp::Modelo(g);
        QList<QStringList> filas;
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList f;
            for (int c = 0; c < m->columnCount(); ++c) f << m->celda(c, r);
            filas << f;
        }
        return filas;
    }
    // Finds the first row whose name matches exactly, leading spaces included. No match gives an
    // empty list, which the tests use to prove that a row is absent.
    static QStringList fila(QTableView *g, const QString &nombre) {
        for (const QStringList &f : textos(g))
            if (f.value(1) == nombre) return f;
        return {};
    }
    QPointer<TfrmRepBalComp> w;
};

TEST_F(BalanzaComprobacion, MonthFiguresAndTotalsInBothModesAndTheEarlierComputationAgrees) {
    EXPECT_TRUE(qv::shell::VentanasRegistro::registrada(QStringLiteral("TfrmRepBalComp")));
    for (bool soloMayores : {false, true}) {
        abre(soloMayores);
        corre(QStringLiteral("2024"), QStringLiteral("2"));
        QTableView *g = w->ui->grdBalanza;
        ModeloRejilla *m = TfrmRepBalComp::Modelo(g);
        EXPECT_EQ(m->celda(0, 1), QStringLiteral("BALANZA DE COMPROBACIÓN AL 29 DE FEBRERO DE 2024"));
        // After number and name come three debit and credit pairs: opening, month and closing.
        // BANCOS opens at 100,000.00, is credited 3,000.00 and closes at 97,000.00; the unused
        // side of a pair stays blank.
        EXPECT_EQ(fila(g, QStringLiteral("BANCOS")),
                  (QStringList{QStringLiteral("102"), QStringLiteral("BANCOS"), QStringLiteral("100,000.00"), QString(),
                               QString(), QStringLiteral("3,000.00"), QStringLiteral("97,000.00"), QString()}));
        EXPECT_EQ(fila(g, QStringLiteral("CAPITAL SOCIAL")).mid(2),
                  (QStringList{QString(), QStringLiteral("100,000.00"), QString(), QString(), QString(),
                               QStringLiteral("100,000.00")}));
        // Subaccounts only in the analytic window, yellow majors only there.
        const QStringList sub = fila(g, QStringLiteral("   Arrendamiento de local"));
        EXPECT_EQ(sub.isEmpty(), soloMayores);
        if (!soloMayores) {
            EXPECT_EQ(sub.value(4), QStringLiteral("3,000.00"));
        }
        const QList<QStringList> t = textos(g);
        const QStringList totales = t.last();
        EXPECT_EQ(totales.value(1), QStringLiteral("     SUMAS IGUALES: "));
        // Each pair must agree on the totals row. The closing side is 97,000 in 102, 11,600 in 103
        // and 3,000 in 601, which makes 111,600.00.
        EXPECT_EQ(totales.value(4), totales.value(5));
        EXPECT_EQ(totales.value(6), totales.value(7));
        EXPECT_EQ(totales.value(6), QStringLiteral("111,600.00"));
        // Rows 0 to 3 are title and headings and the last row holds the totals, so the loop covers
        // the account rows alone.
        for (int r = 4; r < t.size() - 1; ++r) {
            // No account row without an amount; majors yellow in the analytic one.
            EXPECT_FALSE(t[r].mid(2).join(QString()).trimmed().isEmpty()) << t[r].join(u'|').toStdString();
            if (m->esNegrita(r)) {
                EXPECT_EQ(m->fondo(0, r).isValid(), !soloMayores) << r;
            }
        }
        EXPECT_TRUE(m->fondo(1, t.size() - 1).isValid());

        // Both grids are copied before BitBtn1 recomputes them, so the comparison is between the
        // two computations and not between a grid and itself.
        const QList<QStringList> con = textos(g), sin = textos(w->ui->grdBalanzaSinC);
        w->ui->chkSaldoInicial->setChecked(true);  // the earlier computation does not read it
        w->ui->BitBtn1->click();
        EXPECT_EQ(textos(g), con) << soloMayores;
        EXPECT_EQ(textos(w->ui->grdBalanzaSinC), sin) << soloMayores;
        EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->lastText().toStdString();
        // Frees this pass's window before abre overwrites the pointer in the next one.
        delete w.data();
    }
}

TEST_F(BalanzaComprobacion, PeriodChecksStopTheRunWithTheGridEmptied) {
    struct Caso {
        const char *ejercicio, *mes, *mensaje;
    };
    // The last case fails while the text is converted to a number, so its message quotes the
    // input; the others are refused by the period checks.
    const Caso casos[] = {
        {"", "2", "Capture un ejercicio válido"}, {"1900", "2", "Capture un ejercicio válido"},
        {"2024", "13", "Capture un mes válido"},  {"2024", "", "Capture un mes válido"},
        {"2024", "0", "Capture un mes válido"},   {"20x4", "2", "'20x4' no es un valor entero válido"},
    };
    abre();
    for (const Caso &c : casos) {
        // A good run fills the grid before each bad one. Without it, the four rows expected
        // afterwards could be left from the previous case.
        corre(QStringLiteral("2024"), QStringLiteral("2"));
        ASSERT_GT(TfrmRepBalComp::Modelo(w->ui->grdBalanza)->rowCount(), 5);
        // Drops earlier messages, so the list compared below holds just what the refused run said.
        dlg->clear();
        corre(QString::fromUtf8(c.ejercicio), QString::fromUtf8(c.mes));
        EXPECT_EQ(dlg->texts(), QStringList{QString::fromUtf8(c.mensaje)}) << c.ejercicio << "/" << c.mes;
        // A refused run leaves the four heading rows without the blank row that clearing adds, and
        // it empties the hidden grid as well.
        for (QTableView *g : {w->ui->grdBalanza, w->ui->grdBalanzaSinC})
            EXPECT_EQ(TfrmRepBalComp::Modelo(g)->rowCount(), 4) << c.ejercicio << "/" << c.mes;
    }
    // Month 13: no name, Enter stays in the month field.
    w->ui->edtMes->setText(QStringLiteral("13"));
    w->ui->edtMes->setFocus();
    QTest::keyClick(w->ui->edtMes, Qt::Key_Return);
    EXPECT_TRUE(w->ui->edtNomMes->text().isEmpty());
    w->ui->edtMes->setText(QStringLiteral("2"));
    // The same key with a valid month fills in the name, which shows that the empty name above
    // came from the 13.
    QTest::keyClick(w->ui->edtMes, Qt::Key_Return);
    EXPECT_EQ(w->ui->edtNomMes->text(), QStringLiteral("Febrero"));
}

TEST_F(BalanzaComprobacion, GridSwitchClearingWorkbookAndPrintedPdf) {
    abre();
    corre(QStringLiteral("2024"), QStringLiteral("2"));
    w->ui->rbSinCierre->click();
    // Visibility is asked relative to the window, so the answer depends on the grid's own state
    // and not on whether the window is on screen.
    EXPECT_TRUE(w->ui->grdBalanzaSinC->isVisibleTo(w));
    EXPECT_FALSE(w->ui->grdBalanza->isVisibleTo(w));
    w->ui->rbConCierre->click();

    QTemporaryDir dir;
    // A cancelled save dialog writes nothing.
    QString propuesto;
    {
        // The driver must be in place before the click, because the modal dialog holds the click
        // until it is closed. It notes the proposed name and then cancels.
        qv::ui::ScopedModalDriver d([&](QDialog &dl) {
            propuesto = static_cast<QFileDialog &>(dl).selectedFiles().value(0);
            dl.reject();
        });
        w->ui->btnEnviarXLS->click();
    }
    EXPECT_EQ(QFileInfo(propuesto).fileName(), QStringLiteral("BALANZA COMP. FEBRERO 2024 KEMPER.xlsx"));
    EXPECT_TRUE(w->ArchivoExportado.isEmpty());
    const QString xlsx = dir.filePath(QStringLiteral("balanza.xlsx"));
    {
        qv::ui::ScopedModalDriver d([&](QDialog &dl) {
            static_cast<QFileDialog &>(dl).selectFile(xlsx);
            dl.accept();
        });
        w->ui->btnEnviarXLS->click();
    }
    // The path is recorded only once the save went through; after the cancelled dialog it was
    // still empty.
    ASSERT_EQ(w->ArchivoExportado, xlsx);
    qv::sheet::HojaLeida hoja;
    QString error;
    ASSERT_TRUE(qv::sheet::LectorLibro::leeHojaActiva(xlsx, hoja, error)) << error.toStdString();
    bool bancos = false;
    // The workbook gives back plain digits, 97000 and not 97,000.00, so the amounts are looked up
    // without separators.
    for (const QStringList &f : hoja.filas)
        if (f.contains(QStringLiteral("BANCOS")))
            bancos = f.contains(QStringLiteral("97000")) && f.contains(QStringLiteral("100000"));
    EXPECT_TRUE(bancos);

    // The PDF is checked only where pdftotext is installed; elsewhere this part is skipped and the
    // test goes on.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (!pdftotext.isEmpty()) {
        const QString pdf = dir.filePath(QStringLiteral("balanza.pdf"));
        w->Reporte(w->GridActivo(), {QStringLiteral("BALANZA DE COMPROBACIÓN DE FEBRERO 2024")})->exportaPdf(pdf);
        QProcess p;
        // The final dash sends the text to standard output, and -layout keeps the columns in
        // place.
        p.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        ASSERT_TRUE(p.waitForFinished(30000));
        const QString texto = QString::fromUtf8(p.readAllStandardOutput());
        for (const char *t : {"Fecha de impresión", "BALANZA DE COMPROBACIÓN DE FEBRERO 2024", "INICIALES", "DEUDOR",
                              "ACREEDOR", "BANCOS", "97,000.00", "SUMAS IGUALES", "111,600.00"})
            EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    }

    // Clearing leaves the headings, one blank row and the title.
    w->ui->btnCancelar->click();
    // Five rows are the four headings plus the blank one at index 4. Both grids are cleared,
    // whichever is showing.
    for (QTableView *g : {w->ui->grdBalanza, w->ui->grdBalanzaSinC}) {
        ModeloRejilla *m = TfrmRepBalComp::Modelo(g);
        ASSERT_EQ(m->rowCount(), 5);
        EXPECT_TRUE(QStringList(textos(g)[4]).join(QString()).isEmpty());
        EXPECT_EQ(m->celda(0, 1), QStringLiteral("BALANZA DE COMPROBACIÓN AL 29 DE FEBRERO DE 2024"));
    }
    // A month without movements: headings and one blank row.
    corre(QStringLiteral("2023"), QStringLiteral("5"));
    // A valid period with nothing in it ends with five rows, unlike a refused period, which leaves
    // four.
    EXPECT_EQ(TfrmRepBalComp::Modelo(w->ui->grdBalanza)->rowCount(), 5);
}

}  // namespace
