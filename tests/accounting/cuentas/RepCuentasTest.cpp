// The chart listing: by title or by major account, titles only as headings,
// printed through its template and exported to a workbook.
#include "accounting/cuentas/TfrmRepCuentasContables.h"
#include "platform/report/DataConnection.h"
#include "platform/report/Report.h"
#include "tests/accounting/cuentas/CuentasFixture.h"
#include "ui_TfrmRepCuentasContables.h"

#include <QFile>
#include <QStandardItemModel>
#include <QTemporaryDir>

namespace {

using qv::test::CuentasDb;

// `w` is set by each test on opening the window, and the helpers read its grid, so they can't be
// used earlier.
class RepCuentas : public CuentasDb {
protected:
    QStringList fila(int r) {
        return {w->Grid->item(r, 0)->text(), w->Grid->item(r, 1)->text(), w->Grid->item(r, 2)->text()};
    }
    // All three columns have to match exactly; -1 means no such row.
    int busca(const QStringList &f) {
        for (int r = 0; r < w->Grid->rowCount(); ++r)
            if (fila(r) == f) return r;
        return -1;
    }
    TfrmRepCuentasContables *w = nullptr;
};

TEST_F(RepCuentas, ListsByTitleOrByMajorAccount) {
    w = abre<TfrmRepCuentasContables>("TfrmRepCuentasContables", "  -  CATÁLOGO GENERAL");
    EXPECT_EQ(fila(0)[0], QStringLiteral("ESCUELA DEMO      Fecha Imp. 15/06/2024"));
    EXPECT_EQ(fila(2), (QStringList{"CTA", "SUB CTA", "NOMBRE"}));
    // The filled columns tell the kind of row: a title has only a name, a major account its number
    // and name, and a subaccount just the part after the dot, so 101.1 is listed as "1" under 101.
    const int titulo = busca({"", "", "ACTIVO CIRCULANTE"});
    const int mayor = busca({"101", "", "CAJAS CHICAS"});
    const int sub = busca({"", "1", "Caja General"});
    // The first FilasFijas rows are headings, so no account or title may stand before them.
    ASSERT_GE(titulo, TfrmRepCuentasContables::FilasFijas);
    EXPECT_GT(mayor, titulo);
    EXPECT_EQ(sub, mayor + 1);
    // A major account without subaccounts stands alone.
    const int solo = busca({"117", "", "DEPOSITOS EN GARANTIA ACTIVO"});
    ASSERT_GT(solo, 0);
    // If subaccounts of another account were listed under this one, the next row would carry a
    // subaccount number.
    EXPECT_NE(fila(solo + 1)[1], QStringLiteral("1"));

    // Taken before the switch: the listing by major account drops the title rows and must come out
    // shorter.
    const int porRubro = w->Grid->rowCount();
    w->ui->rbPorCuentaMayor->click();
    EXPECT_EQ(busca({"", "", "ACTIVO CIRCULANTE"}), -1);
    // Missing rows can't pass here: with both absent the comparison is -1 against 0.
    EXPECT_EQ(busca({"", "1", "Caja General"}), busca({"101", "", "CAJAS CHICAS"}) + 1);
    EXPECT_LT(w->Grid->rowCount(), porRubro);
}

TEST_F(RepCuentas, PrintsThroughItsTemplateAndExportsTheWholeGrid) {
    w = abre<TfrmRepCuentasContables>("TfrmRepCuentasContables", "  -  CATÁLOGO GENERAL");
    qv::report::Report reporte;
    qv::report::TableConnection filas;
    w->PreparaReporte(reporte, filas);
    // The printed data leaves out the fixed heading rows of the grid, so a grid of FilasFijas + 40
    // rows gives 40 records.
    EXPECT_EQ(filas.open(), w->Grid->rowCount() - TfrmRepCuentasContables::FilasFijas);
    // A PDF file begins with this mark, so a report was really produced; its contents aren't
    // compared.
    EXPECT_TRUE(reporte.pdf().startsWith("%PDF"));
    EXPECT_EQ(w->NombreXLS(), QStringLiteral("Catálogo de cuentas 15-06-2024.xlsx"));
    // Removed with its contents at the end of the test, so the workbook leaves nothing behind.
    QTemporaryDir dir;
    const QString archivo = dir.filePath(w->NombreXLS());
    w->EnviaXLS(archivo);
    EXPECT_TRUE(QFile::exists(archivo));
    // Covers the whole test: neither the printing nor the export may have raised a message, and
    // the text of the last one is shown if it did.
    EXPECT_TRUE(dlg->shown().isEmpty()) << dlg->lastText().toStdString();
}

}  // namespace
