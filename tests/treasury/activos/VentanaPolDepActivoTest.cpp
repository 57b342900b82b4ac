// The depreciation window driven by keys and mouse: a run over three months
// of 2024 for the computers bought, its control rows, its entry closing with
// "SUMAS IGUALES", the entry in a workbook read back, and the months refused.
#include "platform/sheet/LectorLibro.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Modal.h"
#include "tests/support/Teclado.h"
#include "tests/treasury/activos/ActivosFixture.h"
#include "treasury/activos/TfrmRepPolDepActivo.h"
#include "ui_TfrmRepPolDepActivo.h"

#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>

namespace qv::test {
namespace {

// Runs the depreciation of two computers from the window and compares its control rows, its entry
// and the database with figures worked out by hand. SetUp saves both purchases before the window
// opens, and corre then fills in the class and the months and starts the run. The first tests read
// the two grids and the workbook; the later ones check that a refused or empty run leaves the
// tables as they were. All amounts rest on the two purchase totals, so a change there moves the
// expected figures in several tests.
class VentanaPolDepActivo : public VentanasActivosDb {
protected:
    void SetUp() override {
        VentanasActivosDb::SetUp();
        // Without this check the purchases would be tried even when the base SetUp was skipped or
        // had failed, for its ASSERT leaves just that function.
        if (IsSkipped() || HasFatalFailure()) return;
        // The totals include 16 % of IVA, so the values to depreciate are 1,160 / 1.16 = 1,000 and
        // 2,320 / 1.16 = 2,000. The days differ but the month is the same, and both computers
        // start to depreciate on 1 February.
        const struct {
            int numero;
            const char *total;
            int dia;
            const char *descripcion;
        } compras[] = {{9801, "1160", 5, "Computadora de escritorio"}, {9802, "2320", 20, "Computadora portátil"}};
        for (const auto &k : compras) {
            CompraActivo c = compra(k.numero, k.total);
            c.fecha = QDate(2024, 1, k.dia);
            c.activo.descripcion = QString::fromUtf8(k.descripcion);
            GuardadoActivo g;
            ASSERT_EQ(guarda(c, g), QString());
        }
        w = abre<TfrmRepPolDepActivo>("TfrmRepPolDepActivo");
        u = w->ui.get();
    }
    // Fills in the window and starts the run with the Enter on the year, the last step; nothing
    // may be left to type after it. The year is always 2024, so a test of another year has to
    // repeat these steps itself. The outcome is not checked here: the caller reads the last
    // message.
    void corre(const char *inicial, const char *final_) {
        u->cbxClasifActivos->setFocus();
        // The computers' class is the last of the list.
        QTest::keyClick(u->cbxClasifActivos, Qt::Key_End);
        QTest::keyClick(u->cbxClasifActivos, Qt::Key_Return);
        escribeComoUsuario(u->edtInicial, QString::fromLatin1(inicial));
        QTest::keyClick(u->edtInicial, Qt::Key_Return);
        escribeComoUsuario(u->edtFinal, QString::fromLatin1(final_));
        escribeComoUsuario(u->edtEjercicio, QStringLiteral("2024"));
        QTest::keyClick(u->edtEjercicio, Qt::Key_Return);
    }

    TfrmRepPolDepActivo *w = nullptr;
    Ui::TfrmRepPolDepActivo *u = nullptr;
};

TEST_F(VentanaPolDepActivo, CorridaControlYPoliza) {
    corre("1", "3");
    ASSERT_EQ(dlg->lastText(), QStringLiteral("Póliza generada exitosamente"));
    const ModeloRejilla *control = MarcoReporte::Modelo(u->grdPolDepActivo);
    // Two computers in use from February: two months each.
    ASSERT_EQ(control->rowCount(), 1 + 4) << u->cbxClasifActivos->currentText().toStdString();
    // celda takes the column first and the row second; row 0 holds the headings. For the first
    // computer 1,000 at 30 % gives 300 a year and 300 / 12 = 25 a month.
    EXPECT_EQ(control->celda(4, 1), QStringLiteral("1,000.00"));
    EXPECT_EQ(control->celda(5, 1), QStringLiteral("30.00 %"));
    EXPECT_EQ(control->celda(7, 1), QStringLiteral("25.00"));
    // Row 2 is the same computer a month later: 1,000 - 2 x 25 = 950 left, and 38 of its 40 months
    // (1,000 / 25) still to go.
    EXPECT_EQ(control->celda(12, 2), QStringLiteral("950.00"));
    EXPECT_EQ(control->celda(17, 2), QStringLiteral("38"));

    const ModeloRejilla *poliza = MarcoReporte::Modelo(u->grdDetPolDepActivo);
    EXPECT_EQ(poliza->celda(0, 1), QStringLiteral("PÓLIZA DE DEPRECIACION DE ACTIVO FIJO   ENERO - MARZO 2024"));
    // The totals are the last row. The index is kept and used again after the second run, so that
    // check also relies on the entry keeping its length.
    const int sumas = poliza->rowCount() - 1;
    EXPECT_EQ(poliza->celda(2, sumas), QStringLiteral("SUMAS IGUALES"));
    // Two months of each computer, 2 x 25 + 2 x 50 = 150, the same on both sides of the entry.
    EXPECT_EQ(poliza->celda(4, sumas), QStringLiteral("150.00"));
    EXPECT_EQ(poliza->celda(5, sumas), QStringLiteral("150.00"));

    // A second run gives the same entry, never twice the depreciation.
    QTest::mouseClick(u->btnEjecutar, Qt::LeftButton);
    EXPECT_EQ(MarcoReporte::Modelo(u->grdDetPolDepActivo)->celda(4, sumas), QStringLiteral("150.00"));

    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("poliza.xlsx"));
    {
        // The driver has to exist before the click, because a modal dialog does not return from
        // the click until it is closed. The cast is unchecked, so a file dialog is the one kind
        // that may open inside this block.
        qv::ui::ScopedModalDriver d([&](QDialog &dl) {
            static_cast<QFileDialog &>(dl).selectFile(ruta);
            dl.accept();
        });
        QTest::mouseClick(u->btnEnviarXLS, Qt::LeftButton);
    }
    sheet::HojaLeida hoja;
    QString error;
    ASSERT_TRUE(sheet::LectorLibro::leeHojaActiva(ruta, hoja, error)) << error.toStdString();
    // The row is searched by its text, since its place in the sheet is not assumed. The flag is
    // needed because a loop that finds nothing would check nothing and still pass.
    bool hallada = false;
    for (int f = 0; f < hoja.rowCount(); ++f)
        if (hoja.celda(f, 2) == QStringLiteral("SUMAS IGUALES")) {
            hallada = true;
            EXPECT_EQ(hoja.celda(f, 4).toDouble(), 150.0);
            EXPECT_EQ(hoja.celda(f, 5).toDouble(), 150.0);
        }
    EXPECT_TRUE(hallada);
}

// Every cell of the control rows: the two computers differ in date,
// description and figures, and the months of one computer repeat some.
TEST_F(VentanaPolDepActivo, RenglonesDeControl) {
    corre("1", "3");
    ASSERT_EQ(dlg->lastText(), QStringLiteral("Póliza generada exitosamente"));
    // One line for each computer and month, the months running on within a computer. The second
    // one follows from 2,000 x 30 % = 600 a year, 50 a month: after two months 100 depreciated,
    // 1,900 left and 40 - 2 = 38 months.
    const QStringList esperados[] = {
        {"", "Computadora de escritorio", "05/01/2024", "01/02/2024", "1,000.00", "30.00 %", "300.00", "25.00", "1",
         "25.00", "0.00", "25.00", "975.00", "", "40", "0", "1", "39"},
        {"", "Computadora de escritorio", "05/01/2024", "01/02/2024", "1,000.00", "30.00 %", "300.00", "25.00", "2",
         "50.00", "0.00", "50.00", "950.00", "", "40", "0", "2", "38"},
        {"", "Computadora portátil", "20/01/2024", "01/02/2024", "2,000.00", "30.00 %", "600.00", "50.00", "1", "50.00",
         "0.00", "50.00", "1,950.00", "", "40", "0", "1", "39"},
        {"", "Computadora portátil", "20/01/2024", "01/02/2024", "2,000.00", "30.00 %", "600.00", "50.00", "2",
         "100.00", "0.00", "100.00", "1,900.00", "", "40", "0", "2", "38"},
    };
    const ModeloRejilla *control = MarcoReporte::Modelo(u->grdPolDepActivo);
    // This has to be an ASSERT: the loop below reads four rows under the headings and must not go
    // on with fewer.
    ASSERT_EQ(control->rowCount(), 1 + 4);
    for (int f = 0; f < 4; ++f) {
        QStringList fila;
        for (int c = 0; c < control->columnCount(); ++c) fila << control->celda(c, f + 1);
        // Whole rows are compared, so a column added, lost or moved fails as well as a wrong
        // figure; f in the message tells which row it was.
        EXPECT_EQ(fila, esperados[f]) << f;
    }
}

// The cases also fix the order of the checks. 13 to 3 and 1 to 0 both run backwards too, yet the
// month out of range is what gets named; the order of the months is looked at only when both are
// valid, as with 5 to 3. The texts differ from case to case, so a message left over from the one
// before cannot pass.
TEST_F(VentanaPolDepActivo, MesesRechazados) {
    const struct {
        const char *inicial, *final_, *mensaje;
    } casos[] = {
        {"13", "3", "Seleccione un número de mes inicial válido"},
        {"1", "0", "Seleccione un número de mes final válido"},
        {"5", "3", "El mes final debe ser mayor o igual al inicial"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mensaje);
        corre(c.inicial, c.final_);
        EXPECT_EQ(dlg->lastText(), QString::fromUtf8(c.mensaje));
    }
    // Asked once after the three cases: a row written by any of them would still be there.
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"activos depreciaciones\"")), 0);

    // A closed month in the range is named, and nothing is run.
    ejecuta(QStringLiteral("DELETE FROM \"mes cierres\" WHERE idempresa = 1 AND ejercicio = 2024 AND mes = 2"));
    ejecuta(QStringLiteral("INSERT INTO \"mes cierres\" (idempresa, ejercicio, mes, cerrado) VALUES (1, 2024, 2, 1)"));
    // February lies inside the range and is neither its first nor its last month, so looking just
    // at the ends would miss it. January gets no row either: the run is refused as a whole.
    corre("1", "3");
    EXPECT_EQ(dlg->lastText(),
              QStringLiteral("Ya está cerrado el mes, no puede agregar más información. (FEBRERO 2024) "
                             "Error al ejecutar la Dep'n de activos. "));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"activos depreciaciones\"")), 0);
}

// A year before the computers were bought: nothing depreciates, no entry is
// written and the window says so, where it once said the entry was made.
TEST_F(VentanaPolDepActivo, SinNadaQueDepreciarNoHayPoliza) {
    u->cbxClasifActivos->setFocus();
    QTest::keyClick(u->cbxClasifActivos, Qt::Key_End);
    QTest::keyClick(u->cbxClasifActivos, Qt::Key_Return);
    escribeComoUsuario(u->edtInicial, QStringLiteral("1"));
    escribeComoUsuario(u->edtFinal, QStringLiteral("12"));
    escribeComoUsuario(u->edtEjercicio, QStringLiteral("2023"));
    // Counted before the Enter that starts the run. The table may already hold entries, so the
    // test compares with this count and not with zero.
    const qint64 antes = uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad"));
    QTest::keyClick(u->edtEjercicio, Qt::Key_Return);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("No hay movimientos que registrar"));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad")), antes);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"activos depreciaciones\"")), 0);
}

}  // namespace
}  // namespace qv::test
