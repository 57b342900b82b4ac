// The module filters window: "Seleccionar" checks the accounts a filter
// offers; "Guardar" makes the checked ones exactly those the module's list
// filler offers afterwards.
#include "accounting/cuentas/ArbolCuentas.h"
#include "accounting/cuentas/TfrmFiltrosCuentas.h"
#include "platform/ui/Lista.h"
#include "tests/accounting/cuentas/CuentasFixture.h"
#include "ui_TfrmFiltrosCuentas.h"

#include <QStandardItemModel>
#include <QTest>

namespace {

using qv::test::CuentasDb;

// Each test sets `w` by opening the window. `nodo` dereferences it, so it can be called only after
// that.
class FiltrosCuentas : public CuentasDb {
protected:
    // Asks the module's own list filler, not the window, so a check here covers what was really
    // saved. `columna` is the filter's flag column; the ids filled beside the names are dropped.
    QStringList ofrecidas(const QString &mayor, const QString &columna) {
        qv::ui::Lista nombres, ids;
        f().LlenaSubCuentas(idPorNumero(mayor), nombres, ids, columna);
        return nombres.items();
    }
    QStandardItem *nodo(const QString &numero) { return ArbolCuentas::Busca(*w->ArbolEmpresa, idPorNumero(numero)); }
    TfrmFiltrosCuentas *w = nullptr;
};

// Reads the offer before and after one save, moving one account out of the filter and another in,
// so both directions of the change are covered.
TEST_F(FiltrosCuentas, SavingAFilterChangesWhatTheModuleOffers) {
    w = abre<TfrmFiltrosCuentas>("TfrmFiltrosCuentas", "  -  FILTRAR CUENTAS");
    // Not an administrator: the company chart only.
    EXPECT_FALSE(w->ui->rbCatalogoBase->isVisible());
    EXPECT_TRUE(w->ui->trvCuentas->isVisible());
    EXPECT_FALSE(w->ui->trvCuentasBase->isVisible());
    // The filters are chosen by position below, so the count and the text at index 4 are pinned
    // first.
    ASSERT_EQ(w->ui->cbxFiltro->count(), 18);
    EXPECT_EQ(w->ui->cbxFiltro->itemText(4), QStringLiteral("Caja Chica"));

    // The column has to belong to the filter at index 4, since the window is driven by position
    // and the filler by column name.
    const QString caja = QStringLiteral("filtrocajachica");
    EXPECT_TRUE(ofrecidas(QStringLiteral("101"), caja).contains(QStringLiteral("Caja General")));
    EXPECT_FALSE(ofrecidas(QStringLiteral("123"), caja).contains(QStringLiteral("Mobiliario escolar")));

    w->ui->cbxFiltro->setCurrentIndex(4);
    // Choosing the filter is not enough: the boxes are read only after this click, which checks
    // the accounts the filter offers at present.
    w->btnSeleccionarCatalogoClick();
    ASSERT_NE(nodo(QStringLiteral("101.1")), nullptr);
    EXPECT_EQ(nodo(QStringLiteral("101.1"))->checkState(), Qt::Checked);
    EXPECT_EQ(nodo(QStringLiteral("123.1"))->checkState(), Qt::Unchecked);
    EXPECT_FALSE(w->ArbolEmpresa->item(0)->isCheckable());  // titles get no box

    // CambiaEstadoNodo toggles. 101.1 was checked and becomes unchecked; 123.1 was unchecked and
    // becomes checked. Calling it twice on one node would undo the change.
    w->CambiaEstadoNodo(nodo(QStringLiteral("101.1")));
    w->CambiaEstadoNodo(nodo(QStringLiteral("123.1")));
    w->btnCargarBDClick();
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Se aplicaron los cambios correctamente"));
    // The filler is asked again after the save, and both answers are the reverse of those taken at
    // the start.
    EXPECT_FALSE(ofrecidas(QStringLiteral("101"), caja).contains(QStringLiteral("Caja General")));
    EXPECT_TRUE(ofrecidas(QStringLiteral("123"), caja).contains(QStringLiteral("Mobiliario escolar")));
    // Another filter of the same accounts is untouched.
    EXPECT_EQ(uno(QStringLiteral("SELECT filtropolizasdiario FROM vista_cuentas_contables WHERE idcuentacontable = :v"),
                  idPorNumero(QStringLiteral("101.1"))),
              1);
}

// With no filter chosen there is no flag to show, so even an account that could carry one gets no
// box, and saving ends in a message.
TEST_F(FiltrosCuentas, SavingWithoutAFilterIsRefused) {
    w = abre<TfrmFiltrosCuentas>("TfrmFiltrosCuentas", "  -  FILTRAR CUENTAS");
    w->btnSeleccionarCatalogoClick();
    EXPECT_FALSE(nodo(QStringLiteral("101.1"))->isCheckable());
    w->btnCargarBDClick();
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Seleccione el filtro que desea modificar"));
}

// A system administrator filters the base catalogue too: it is the first
// choice, and saving a filter there changes only that filter's flag of the
// base accounts, never the company chart.
TEST_F(FiltrosCuentas, AnAdministratorSavesAFilterOfTheBaseCatalogue) {
    // Set before the window opens, because the choice of catalogues and the tree shown are checked
    // as soon as it is open.
    dbmAdministrativo->EsAdmonSis = true;
    w = abre<TfrmFiltrosCuentas>("TfrmFiltrosCuentas", "  -  FILTRAR CUENTAS");
    EXPECT_TRUE(w->ui->rbCatalogoBase->isVisible());
    EXPECT_TRUE(w->ui->rbCatalogoBase->isChecked());
    EXPECT_TRUE(w->ui->trvCuentasBase->isVisible());
    EXPECT_FALSE(w->ui->trvCuentas->isVisible());

    // The base catalogue is another table with ids of its own, so idPorNumero, which searches the
    // company chart, can't be used for it.
    auto base = [&](const char *numero) {
        return int(uno(QStringLiteral("SELECT idcuentacontable FROM conta_general.\"catalogo muestra\" "
                                      "WHERE numcuentacontable = :v"),
                       QString::fromLatin1(numero)));
    };
    auto nodoBase = [&](const char *numero) { return ArbolCuentas::Busca(*w->ArbolBase, base(numero)); };
    // A bound value can't stand for a column name, so the column is put into the text with arg and
    // only the account id is bound. The names passed are literals of this test.
    auto flag = [&](const char *columna, const char *numero) {
        return uno(QStringLiteral("SELECT %1 FROM conta_general.vista_catalogo_muestra WHERE idcuentacontable = :v")
                       .arg(QString::fromLatin1(columna)),
                   base(numero));
    };
    // The checks of this filter below mean something only if 101.1 carries it from the start.
    ASSERT_EQ(flag("filtrocajachica", "101.1"), 1);

    // Filter 4 checks exactly the base accounts that carry it.
    w->ui->cbxFiltro->setCurrentIndex(4);
    w->btnSeleccionarCatalogoClick();
    ASSERT_NE(nodoBase("101.1"), nullptr);
    EXPECT_EQ(nodoBase("101.1")->checkState(), Qt::Checked);
    EXPECT_EQ(nodoBase("102.1")->checkState(), Qt::Unchecked);
    EXPECT_FALSE(w->ArbolBase->item(0)->isCheckable());  // titles get no box

    // Filter 3 on two accounts: only filtroprovextranjeros changes.
    const qint64 empresaAntes = uno(QStringLiteral("SELECT COUNT(*) FROM vista_cuentas_contables "
                                                   "WHERE filtroprovextranjeros = 1"));
    // The two toggles add the flag only if neither account had it. The later count of exactly 2
    // confirms that, and also that no other base account gained it.
    w->ui->cbxFiltro->setCurrentIndex(3);
    w->btnSeleccionarCatalogoClick();
    w->CambiaEstadoNodo(nodoBase("101.1"));
    w->CambiaEstadoNodo(nodoBase("102.1"));
    w->btnCargarBDClick();
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Se aplicaron los cambios correctamente"));
    EXPECT_EQ(flag("filtroprovextranjeros", "101.1"), 1);
    EXPECT_EQ(flag("filtroprovextranjeros", "102.1"), 1);
    // Flags of two other filters on the same account, which a save that rewrote more than one
    // column would disturb.
    EXPECT_EQ(flag("filtrocajachica", "101.1"), 1);
    EXPECT_EQ(flag("filtropolizasdiario", "101.1"), 1);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM conta_general.vista_catalogo_muestra "
                                 "WHERE filtroprovextranjeros = 1")),
              2);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM vista_cuentas_contables WHERE filtroprovextranjeros = 1")),
              empresaAntes);

    // Unchecking one and saving again leaves it without the flag.
    w->btnSeleccionarCatalogoClick();
    EXPECT_EQ(nodoBase("102.1")->checkState(), Qt::Checked);
    w->CambiaEstadoNodo(nodoBase("102.1"));
    w->btnCargarBDClick();
    EXPECT_EQ(flag("filtroprovextranjeros", "102.1"), 0);
    EXPECT_EQ(flag("filtroprovextranjeros", "101.1"), 1);

    // The company catalogue chosen: its tree shows, and "Guardar" writes there.
    QTest::mouseClick(w->ui->rbCatalogoEmpresa, Qt::LeftButton);
    EXPECT_TRUE(w->ui->trvCuentas->isVisible());
    EXPECT_FALSE(w->ui->trvCuentasBase->isVisible());
    // The filter box still stands at index 3, so this is the same filter, now on the company
    // chart, and `nodo` searches ArbolEmpresa instead of ArbolBase.
    w->btnSeleccionarCatalogoClick();
    w->CambiaEstadoNodo(nodo(QStringLiteral("101.1")));
    w->btnCargarBDClick();
    EXPECT_EQ(uno(QStringLiteral("SELECT filtroprovextranjeros FROM vista_cuentas_contables "
                                 "WHERE idcuentacontable = :v"),
                  idPorNumero(QStringLiteral("101.1"))),
              1);
    EXPECT_EQ(flag("filtroprovextranjeros", "101.1"), 1);
}

}  // namespace
