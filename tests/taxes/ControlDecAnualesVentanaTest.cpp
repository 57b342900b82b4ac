// The control sheet of annual and informative declarations: its fixed layout,
// cells typed as a clerk types them (amounts, dates and the declaration type
// refused or taken by their editors), the accountant's key, and the sheet
// sent to a workbook under the year typed.
#include "platform/sheet/LectorLibro.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Modal.h"
#include "shell/VentanasRegistro.h"
#include "taxes/TfrmControlDecAnualesEInfo.h"
#include "tests/support/Teclado.h"
#include "tests/taxes/VentanaImpuestosFixture.h"
#include "ui_TfrmControlDecAnualesEInfo.h"

#include <QComboBox>
#include <QFileDialog>
#include <QTemporaryDir>

namespace {

// Cells are addressed here as column first, then row, the reverse of the order
// QAbstractItemModel::index takes. The tests drive the window through real key and mouse events
// and read the results back from the grid's model, so hidden columns can be read as well.
class ControlDecAnualesVentana : public qv::test::VentanaImpuestos<TfrmControlDecAnualesEInfo> {
protected:
    // A skip raised in the base SetUp only leaves that function, so it is asked for again before a
    // window is opened. The firm's name is set first; the workbook's proposed file name is later
    // expected to hold it in capitals.
    void SetUp() override {
        VentanaImpuestos::SetUp();
        if (IsSkipped()) return;
        dbm().RazonSocial = QStringLiteral("Kemper Industrial");
        abreVentana(900, 700);
    }
    QTableView *grid() const { return w->ui->grdImpuestos; }
    QString celda(int col, int fila) const { return MarcoReporte::Modelo(grid())->celda(col, fila); }
    // Tells whether the cell took the typing at all, not whether the value was accepted: a refused
    // amount still gives true and leaves its message in dlg.
    bool teclea(int col, int fila, const QString &texto) { return tecleaCelda(grid(), col, fila, texto); }
};

TEST_F(ControlDecAnualesVentana, HojaFijaYCeldasTecleadas) {
    EXPECT_TRUE(qv::shell::VentanasRegistro::registrada(QStringLiteral("TfrmControlDecAnualesEInfo")));
    // The trailing blanks in some titles are part of the text compared.
    const struct {
        int col, fila;
        const char *texto;
    } hoja[] = {
        {0, 1, "CONTROL DE DECLARACIONES ANUALES E INFORMATIVAS "},
        {0, 2, "DECLARACION DE OPERACIONES CON TERCEROS"},
        {1, 3, "DATOS DEL SISTEMA"},
        {4, 3, "DECLARADO AL SAT"},
        {8, 4, "No DE OP."},
        {0, 5, "Enero"},
        {0, 13, "Sep."},
        {0, 16, "Dic."},
        {0, 18, "DECLARACIONES ANUALES DE ISR, IETU"},
        {5, 20, "LINEA DE CAPTURA"},
        {0, 27, "DECLARACIONES ANUALES DE SUELDOS Y SALARIOS"},
        {0, 36, "DECLARACIONES ANUALES DE OTRAS RETENCIONES "},
    };
    for (const auto &h : hoja) EXPECT_EQ(celda(h.col, h.fila), QString::fromUtf8(h.texto)) << h.col << "," << h.fila;
    // The annual blocks (rows 21-25, 30-34, 39-43) hold the five years up to
    // the last one closed; a year typed gives the five up to it: 2025 - 4 =
    // 2021 to 2025.
    const int cerrado = (f().Reloj ? f().Reloj() : QDate::currentDate()).year() - 1;
    // With the clock in 2026, cerrado is 2025 and each block runs from 2021 to 2025.
    for (int desde : {21, 30, 39}) {
        EXPECT_EQ(celda(0, desde), QString::number(cerrado - 4)) << desde;
        EXPECT_EQ(celda(0, desde + 4), QString::number(cerrado)) << desde;
    }
    qv::test::escribeComoUsuario(w->ui->edtEjercicio, QStringLiteral("2025"));
    QTest::keyClick(w->ui->edtEjercicio, Qt::Key_Return);
    for (int desde : {21, 30, 39})
        for (int i = 0; i < 5; ++i) EXPECT_EQ(celda(0, desde + i), QString::number(2021 + i)) << desde + i;
    EXPECT_TRUE(grid()->isColumnHidden(9));
    EXPECT_TRUE(grid()->isColumnHidden(10));
    EXPECT_FALSE(w->ui->stxEsModificable->isVisible());

    // Headings never take typing; every data cell of a new sheet does.
    EXPECT_FALSE(teclea(2, 4, QStringLiteral("1")));
    EXPECT_FALSE(teclea(0, 5, QStringLiteral("1")));
    // The cases run in order on the same sheet, so a refused entry must leave what an earlier case
    // stored: "15OO", with letters O, keeps the 1,500.00 typed just before. Cell (5, 31) held
    // nothing and stays empty.
    const struct {
        int col, fila;
        const char *tecleado, *mensaje, *queda;
    } casos[] = {
        {2, 5, "1500", nullptr, "1,500.00"},
        {2, 5, "15OO", "'15OO' no es un valor numérico válido.", "1,500.00"},
        {4, 6, "800.5", nullptr, "800.50"},
        {7, 5, "17/02/2025", nullptr, "17/02/2025"},
        {7, 5, "31/02/2025", "'31/02/2025' no es una fecha válida.", "17/02/2025"},
        {8, 5, "OP-123", nullptr, "OP-123"},
        {2, 22, "30/03/2026", nullptr, "30/03/2026"},
        {5, 31, "12x", "'12x' no es un valor numérico válido.", ""},
        {8, 43, "1200", nullptr, "1,200.00"},
    };
    for (const auto &c : casos) {
        dlg->clear();
        ASSERT_TRUE(teclea(c.col, c.fila, QString::fromUtf8(c.tecleado))) << c.tecleado;
        // An editor that still has the focus after a refusal is closed with Escape, so that the
        // next case starts from the grid.
        if (QApplication::focusWidget() != grid()) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(dlg->lastText(), c.mensaje ? QString::fromUtf8(c.mensaje) : QString()) << c.tecleado;
        EXPECT_EQ(celda(c.col, c.fila), QString::fromUtf8(c.queda)) << c.tecleado;
    }

    // The declaration type is chosen from its list.
    const QModelIndex ix = grid()->model()->index(21, 1);
    // The index is row 21, column 1, the cell read below as celda(1, 21). It is scrolled into view
    // because visualRect must fall inside the viewport for the clicks to reach it.
    grid()->scrollTo(ix);
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->visualRect(ix).center());
    QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, grid()->visualRect(ix).center());
    auto *lista = qobject_cast<QComboBox *>(QApplication::focusWidget());
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(lista->count(), 3);
    QTest::keyClick(lista, Qt::Key_Down);
    QTest::keyClick(lista, Qt::Key_Down);
    QTest::keyClick(lista, Qt::Key_Return);
    // Delivers events still queued from closing the list before the cell is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(celda(1, 21), QStringLiteral("Complementaria"));
    // Nothing was written anywhere: the sheet keeps no row.
    EXPECT_EQ(celda(10, 5), QString());
}

TEST_F(ControlDecAnualesVentana, ClaveDelContadorYLibro) {
    // The order matters: the wrong key after the right one must lock the sheet again. The null
    // entry stands for a cancelled prompt, which gets the same message as a wrong key.
    const struct {
        const char *respuesta;
        bool modificable;
    } claves[] = {{"otra", false}, {kClave, true}, {"CONTA77", false}, {nullptr, false}};
    for (const auto &c : claves) {
        // Without this, the message of an earlier round would still be in texts() when the right
        // key is checked.
        dlg->clear();
        if (c.respuesta)
            dlg->answerInput(QString::fromLatin1(c.respuesta));
        else
            dlg->answerInput(std::nullopt);
        QTest::mouseClick(w->ui->btnModificar, Qt::LeftButton);
        EXPECT_EQ(w->EsModificable, c.modificable) << (c.respuesta ? c.respuesta : "(cancel)");
        EXPECT_EQ(w->ui->stxEsModificable->isVisible(), c.modificable);
        EXPECT_EQ(dlg->texts().contains(QStringLiteral("La clave no es correcta")), !c.modificable);
    }
    // A firm without a modify key unlocks nothing, an empty answer included.
    dbm().ClaveModificar.clear();
    // EsModificable is already false after the cancelled round, so it is the message that shows
    // the empty answer was turned down although it equals the empty key.
    dlg->answerInput(QString());
    QTest::mouseClick(w->ui->btnModificar, Qt::LeftButton);
    EXPECT_FALSE(w->EsModificable);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("La clave no es correcta"));

    // Row 9 is May, four below Enero in row 5. The amount is typed before the year is changed and
    // must still be there when the sheet is exported.
    ASSERT_TRUE(teclea(4, 9, QStringLiteral("2,345.6")));
    qv::test::escribeComoUsuario(w->ui->edtEjercicio, QStringLiteral("2025"));
    QTest::keyClick(w->ui->edtEjercicio, Qt::Key_Return);
    QTemporaryDir dir;
    QString propuesto;
    {
        // The driver has to be in place before the click, which does not return until the file
        // dialog closes. The proposed name is read first, since selectFile replaces it.
        qv::ui::ScopedModalDriver d([&](QDialog &x) {
            auto &archivo = static_cast<QFileDialog &>(x);
            propuesto = archivo.selectedFiles().value(0);
            archivo.selectFile(dir.filePath(QStringLiteral("control.xlsx")));
            // accept is protected in QFileDialog but public in QDialog; being virtual, the file
            // dialog's own version still runs.
            static_cast<QDialog &>(archivo).accept();
        });
        QTest::mouseClick(w->ui->btnEnviarXLS, Qt::LeftButton);
    }
    EXPECT_TRUE(propuesto.endsWith(QStringLiteral("CONTROL DEC. INFORMATIVAS EJERCICIO 2025 KEMPER INDUSTRIAL.xlsx")))
        << propuesto.toStdString();
    qv::sheet::HojaLeida hoja;
    QString error;
    ASSERT_TRUE(qv::sheet::LectorLibro::leeHojaActiva(w->ArchivoExportado, hoja, error)) << error.toStdString();
    // The sheet read back takes row first, then column, so the amount typed at column 4, row 9 is
    // found at (9, 4), as the formatted text the grid shows.
    EXPECT_EQ(hoja.celda(9, 0), QStringLiteral("Mayo"));
    EXPECT_EQ(hoja.celda(9, 4), QStringLiteral("2,345.60"));
}

}  // namespace
