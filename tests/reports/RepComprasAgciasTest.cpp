// The travel agency's purchases report on the demo firm: three folios of
// June 2024 listed by folio and by supplier as the menu opens each layout,
// the selection checks, and the workbook's title.
#include "platform/sheet/LectorLibro.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Modal.h"
#include "reports/TfrmRepComprasAgcias.h"
#include "tests/purchases/AgenciaPrueba.h"
#include "tests/reports/EstadosSoporte.h"
#include "tests/support/Teclado.h"
#include "ui_TfrmRepComprasAgcias.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace qv::test {
namespace {

// Runs the purchases report window against folios created afresh for each test and compares the
// grid's cells with literal rows. SetUp creates the folios, corre opens the window in one layout
// and runs it for June, and filas reads the resulting grid back as text. The tests share the
// window w and the dialog recorder dlg, whose texts pile up until cleared. Folio numbers follow
// the order of creation, so reordering the calls in SetUp changes the expected rows.
class RepComprasAgcias : public VentanaAgenciaDb<TfrmRepComprasAgcias> {
protected:
    void SetUp() override {
        VentanaAgenciaDb::SetUp();
        // A skip raised in the base SetUp only leaves that function, so this one has to return by
        // itself before it creates folios.
        if (IsSkipped()) return;
        // Each entry is day, supplier number and amount: folio 1 buys 600 from supplier 2 on the
        // 5th and 300 from supplier 3 on the 6th.
        ASSERT_GT(folioAgencia({{"5", 2, "600"}, {"6", 3, "300"}}), 0);
        ASSERT_GT(folioAgencia({{"20", 4, "150"}}), 0);
        // The trailing 5 dates this folio in May. It stays out of the June runs, whose grand total
        // is 600 + 300 + 150 = 1,050, and shows up only when folios are picked by number.
        ASSERT_GT(folioAgencia({{"3", 2, "80"}}, 5), 0);
    }
    // The window as the menu item opens it, run for June 2024.
    void corre(const char *tipo, const char *titulo) {
        ASSERT_TRUE(abre("TfrmRepComprasAgcias", titulo,
                         QVariantMap{{QStringLiteral("TipoReporte"), QString::fromLatin1(tipo)}}));
        auto *u = w->ui.get();
        escribeComoUsuario(u->edtInicial, QStringLiteral("6"));
        escribeComoUsuario(u->edtFinal, QStringLiteral("6"));
        escribeComoUsuario(u->edtEjercicio, QStringLiteral("2024"));
        QTest::mouseClick(u->btnEjecutar, Qt::LeftButton);
    }
    // The data rows, from the first after the fixed ones, of the columns given.
    QList<QStringList> filas(int desde, int hasta) {
        // Both column bounds are inclusive, so filas(1, 8) yields eight texts per row. celda takes
        // the column first, then the row.
        const ModeloRejilla *m = TfrmRepComprasAgcias::Modelo(w->ui->grdRepCompras);
        QList<QStringList> r;
        for (int f = 3; f < m->rowCount(); ++f) {
            QStringList t;
            for (int c = desde; c <= hasta; ++c) t << m->celda(c, f);
            r << t;
        }
        return r;
    }
};

TEST_F(RepComprasAgcias, PorFolio) {
    corre("POR COMPRAS", "  -  REPORTE DE COMPRAS POR FOLIO");
    EXPECT_EQ(w->windowTitle(), QStringLiteral("VIAJES DEMO  -  REPORTE DE COMPRAS POR FOLIO"));
    EXPECT_FALSE(w->ui->rgpTipoBusqueda->isVisible());
    const ModeloRejilla *m = TfrmRepComprasAgcias::Modelo(w->ui->grdRepCompras);
    EXPECT_EQ(m->celda(0, 1), QStringLiteral("RELACIÓN DE COMPRAS"));
    // The client's name comes from the demo data, so it is read from the first data row and reused
    // below. The check that it isn't empty keeps a blank column from matching itself.
    const QString cliente = m->celda(2, 3);
    EXPECT_FALSE(cliente.isEmpty());
    // Folio and client appear only on a folio's first line; its further purchases leave both
    // blank. Each folio closes with its own total, here 600 + 300 = 900.
    const QList<QStringList> esperadas = {
        {"1", cliente, "05/06/2024", "XIMO QUEZADA BERENICE", "Libros y uniformes", "600.00", "0.00", "600.00"},
        {"", "", "06/06/2024", "AEROLINEAS DEL NORTE", "Libros y uniformes", "300.00", "0.00", "300.00"},
        {"", "", "", "", "TOTAL:", "", "", "900.00"},
        {"2", cliente, "20/06/2024", "HOTELES DEL GOLFO", "Libros y uniformes", "150.00", "0.00", "150.00"},
        {"", "", "", "", "TOTAL:", "", "", "150.00"},
        {"", "", "", "", "GRAN TOTAL", "", "", "1,050.00"},
    };
    EXPECT_EQ(filas(1, 8), esperadas);
    EXPECT_EQ(w->TituloExcel(), QStringLiteral("REP. COMPRAS ") + f().NombreMes(6) + QStringLiteral(" 2024"));
    // On paper under the print date and the company, once each.
    EXPECT_EQ(qv::test::estados::lineasImpresas(*w, w->ui->grdRepCompras, w->Titulos()),
              (QStringList{ReporteRejilla::lineaFechaImpresion(w->Hoy()), dbmAdministrativo->RazonSocial.toUpper(),
                           QStringLiteral("REPORTE DE COMPRAS")}));
    // Sent to a workbook under that title: the rows as shown.
    QTemporaryDir dir;
    const QString libro = dir.filePath(QStringLiteral("compras.xlsx"));
    const QString propuesto = qv::test::estados::exportaLibro(w->ui->btnEnviarXLS, libro);
    // Only the start of the proposed file name is compared, which leaves its ending free.
    EXPECT_TRUE(QFileInfo(propuesto).fileName().startsWith(w->TituloExcel())) << propuesto.toStdString();
    qv::sheet::HojaLeida hoja;
    QString error;
    ASSERT_TRUE(qv::sheet::LectorLibro::leeHojaActiva(libro, hoja, error)) << error.toStdString();
    // Cells are joined with a bar and rows with a line break, so a text searched for can't match
    // across two cells.
    QString leidas;
    for (const QStringList &f : hoja.filas) leidas += f.join(u'|') + u'\n';
    EXPECT_TRUE(leidas.contains(QStringLiteral("HOTELES DEL GOLFO"))) << leidas.toStdString();
    EXPECT_TRUE(leidas.contains(QStringLiteral("GRAN TOTAL"))) << leidas.toStdString();

    // A range of folios names both; one folio names it alone.
    w->ui->rbPorFolio->click();
    // Folio 3 is from May and is still listed, so the June range no longer limits the rows in this
    // mode.
    escribeComoUsuario(w->ui->edtFolioIni, QStringLiteral("2"));
    escribeComoUsuario(w->ui->edtFolioFin, QStringLiteral("3"));
    QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    // Column 8 alone: each folio's single purchase followed by its total, then 150 + 80 = 230.
    EXPECT_EQ(filas(8, 8), (QList<QStringList>{{"150.00"}, {"150.00"}, {"80.00"}, {"80.00"}, {"230.00"}}));
    EXPECT_EQ(w->TituloExcel(), QStringLiteral("REP. COMPRAS FOLIO 2 AL 3"));
    // The first folio still holds 2, so the range becomes 2 to 2 and the title turns singular.
    escribeComoUsuario(w->ui->edtFolioFin, QStringLiteral("2"));
    QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    EXPECT_EQ(w->TituloExcel(), QStringLiteral("REP. COMPRA FOLIO 2"));
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'|').toStdString();
}

TEST_F(RepComprasAgcias, PorProveedor) {
    corre("POR PROVEEDOR", "  -  REPORTE DE COMPRAS POR PROVEEDOR");
    EXPECT_TRUE(w->ui->rgpTipoBusqueda->isVisible());
    const QList<QStringList> filasVistas = filas(1, 7);
    // The first purchase sits third, below the supplier's line and the column headings. value()
    // gives an empty text when the grid is shorter, so a missing row fails the comparison instead
    // of reading out of range.
    const QString cliente = filasVistas.value(2).value(2);
    const QStringList cabeza = {"FOLIO NO.", "FECHA", "CLIENTE", "CONCEPTOS", "SUBTOTAL", "IVA", "TOTAL"};
    // Blocks are expected by supplier name, not number: 3, 4, 2. Folio 1 is split between two
    // suppliers, and the last row adds 300 + 150 + 600.
    const QList<QStringList> esperadas = {
        {"3 AEROLINEAS DEL NORTE", "", "", "", "", "", ""},
        cabeza,
        {"1", "06/06/2024", cliente, "Libros y uniformes", "300.00", "0.00", "300.00"},
        {"", "", "", "TOTAL", "", "", "300.00"},
        {"4 HOTELES DEL GOLFO", "", "", "", "", "", ""},
        cabeza,
        {"2", "20/06/2024", cliente, "Libros y uniformes", "150.00", "0.00", "150.00"},
        {"", "", "", "TOTAL", "", "", "150.00"},
        {"2 XIMO QUEZADA BERENICE", "", "", "", "", "", ""},
        cabeza,
        {"1", "05/06/2024", cliente, "Libros y uniformes", "600.00", "0.00", "600.00"},
        {"", "", "", "TOTAL", "", "", "600.00"},
        {"", "", "", "TOTAL", "", "", "1,050.00"},
    };
    EXPECT_EQ(filasVistas, esperadas);
}

TEST_F(RepComprasAgcias, LasRevisionesDeLaSeleccion) {
    // Opened directly because corre would already run the report with a good selection.
    ASSERT_TRUE(abre("TfrmRepComprasAgcias", "  -  REPORTE DE COMPRAS POR FOLIO",
                     QVariantMap{{QStringLiteral("TipoReporte"), QStringLiteral("POR COMPRAS")}}));
    auto *u = w->ui.get();
    struct Caso {
        const char *inicial, *final, *ejercicio, *mensaje;
    };
    // Each case breaks one rule and keeps the rest valid, so the message can only come from that
    // check. In the last, 7 and 6 are both real months but reversed.
    const Caso casos[] = {
        {"1", "6", "1900", "Seleccione un ejercicio válido"},
        {"13", "6", "2024", "Seleccione un mes incial válido"},
        {"1", "13", "2024", "Seleccione un mes final válido"},
        {"7", "6", "2024", "El mes inicial debe ser menor o igual al mes final, verifique"},
    };
    for (const Caso &k : casos) {
        escribeComoUsuario(u->edtInicial, QString::fromLatin1(k.inicial));
        escribeComoUsuario(u->edtFinal, QString::fromLatin1(k.final));
        escribeComoUsuario(u->edtEjercicio, QString::fromLatin1(k.ejercicio));
        // Emptied before each click so that the comparison also proves exactly one message was
        // shown.
        dlg->clear();
        QTest::mouseClick(u->btnEjecutar, Qt::LeftButton);
        EXPECT_EQ(dlg->texts(), QStringList{QString::fromUtf8(k.mensaje)}) << k.mensaje;
    }
    u->rbPorFolio->click();
    escribeComoUsuario(u->edtFolioIni, QStringLiteral("3"));
    escribeComoUsuario(u->edtFolioFin, QStringLiteral("2"));
    dlg->clear();
    QTest::mouseClick(u->btnEjecutar, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(),
              QStringList{QStringLiteral("El folio inicial debe ser menor o igual al folio final, verifique")});
    // After the message the cursor must be back in the first folio field, ready to be corrected.
    EXPECT_EQ(QApplication::focusWidget(), u->edtFolioIni);
}

}  // namespace
}  // namespace qv::test
