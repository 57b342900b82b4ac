// The module filters window: "Seleccionar" checks the accounts a filter
// offers; "Guardar" makes the checked ones exactly those the module's list
// filler offers afterwards.
#include "accounting/ArbolCuentas.h"
#include "accounting/TfrmFiltrosCuentas.h"
#include "platform/ui/Lista.h"
#include "tests/accounting/cuentas/CuentasFixture.h"
#include "ui_TfrmFiltrosCuentas.h"

#include <QStandardItemModel>

namespace {

using qv::test::CuentasDb;

class FiltrosCuentas : public CuentasDb {
protected:
    QStringList ofrecidas(const QString &mayor, const QString &columna) {
        qv::ui::Lista nombres, ids;
        f().LlenaSubCuentas(idPorNumero(mayor), nombres, ids, columna);
        return nombres.items();
    }
    QStandardItem *nodo(const QString &numero) { return ArbolCuentas::Busca(*w->ArbolEmpresa, idPorNumero(numero)); }
    TfrmFiltrosCuentas *w = nullptr;
};

TEST_F(FiltrosCuentas, SavingAFilterChangesWhatTheModuleOffers) {
    w = abre<TfrmFiltrosCuentas>("TfrmFiltrosCuentas", "  -  FILTRAR CUENTAS");
    // Not an administrator: the company chart only.
    EXPECT_FALSE(w->ui->rbCatalogoBase->isVisible());
    EXPECT_TRUE(w->ui->trvCuentas->isVisible());
    EXPECT_FALSE(w->ui->trvCuentasBase->isVisible());
    ASSERT_EQ(w->ui->cbxFiltro->count(), 18);
    EXPECT_EQ(w->ui->cbxFiltro->itemText(4), QStringLiteral("Caja Chica"));

    const QString caja = QStringLiteral("filtrocajachica");
    EXPECT_TRUE(ofrecidas(QStringLiteral("101"), caja).contains(QStringLiteral("Caja General")));
    EXPECT_FALSE(ofrecidas(QStringLiteral("123"), caja).contains(QStringLiteral("Mobiliario escolar")));

    w->ui->cbxFiltro->setCurrentIndex(4);
    w->btnSeleccionarCatalogoClick();
    ASSERT_NE(nodo(QStringLiteral("101.1")), nullptr);
    EXPECT_EQ(nodo(QStringLiteral("101.1"))->checkState(), Qt::Checked);
    EXPECT_EQ(nodo(QStringLiteral("123.1"))->checkState(), Qt::Unchecked);
    EXPECT_FALSE(w->ArbolEmpresa->item(0)->isCheckable());  // titles get no box

    w->CambiaEstadoNodo(nodo(QStringLiteral("101.1")));
    w->CambiaEstadoNodo(nodo(QStringLiteral("123.1")));
    w->btnCargarBDClick();
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Se aplicaron los cambios correctamente"));
    EXPECT_FALSE(ofrecidas(QStringLiteral("101"), caja).contains(QStringLiteral("Caja General")));
    EXPECT_TRUE(ofrecidas(QStringLiteral("123"), caja).contains(QStringLiteral("Mobiliario escolar")));
    // Another filter of the same accounts is untouched.
    EXPECT_EQ(uno(QStringLiteral("SELECT filtropolizasdiario FROM vista_cuentas_contables WHERE idcuentacontable = :v"),
                  idPorNumero(QStringLiteral("101.1"))),
              1);
}

TEST_F(FiltrosCuentas, SavingWithoutAFilterIsRefused) {
    w = abre<TfrmFiltrosCuentas>("TfrmFiltrosCuentas", "  -  FILTRAR CUENTAS");
    w->btnSeleccionarCatalogoClick();
    EXPECT_FALSE(nodo(QStringLiteral("101.1"))->isCheckable());
    w->btnCargarBDClick();
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Seleccione el filtro que desea modificar"));
}

}  // namespace
