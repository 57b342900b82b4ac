// The link of the chart to the SAT grouping codes: the list with each
// account's SAT account, the drop-down narrowed to the account's title and
// level, the last pick saved, and the refusals of the link as their messages.
#include "accounting/cuentas/TfrmRelacionCatalogoSAT.h"
#include "tests/accounting/cuentas/CuentasFixture.h"
#include "ui_TfrmRelacionCatalogoSAT.h"

#include <QAbstractItemDelegate>
#include <QCoreApplication>

namespace {

using VRelSAT = TfrmRelacionCatalogoSAT;

// The helpers work the grid as a user would: find the row by account id, open the cell's list,
// pick, close. Row 0 is the heading, so searches start at 1. `cell` takes the column first, while
// the model's index takes the row first.
class RelacionSAT : public qv::test::CuentasDb {
protected:
    VRelSAT *abreVentana() { return abre<VRelSAT>("TfrmRelacionCatalogoSAT", "  -  RELACIÓN DE CUENTAS SAT"); }
    int fila(VRelSAT *w, int idCuenta) {
        for (int r = 1; r < w->ui->grdCuentas->rowCount(); ++r)
            if (w->ui->grdCuentas->cell(VRelSAT::cIDCuentaContable, r) == QString::number(idCuenta)) return r;
        // Not found. Callers check for a row above 0 before relying on it.
        return -1;
    }
    // Opens the SAT cell's list of a row as a double click does.
    QComboBox *lista(VRelSAT *w, int r) {
        auto *g = w->ui->grdCuentas;
        g->edit(g->model()->index(r, VRelSAT::cCuentaSAT));
        return g->findChild<QComboBox *>();
    }
    // Picks the entry starting with `codigo` and closes the editor.
    void elige(VRelSAT *w, QComboBox *c, const QString &codigo) {
        CuentasDb::elige(c, codigo);
        emit w->ui->grdCuentas->itemDelegate()->commitData(c);
        cierra(w, c);
    }
    // Closes the editor and lets it go, so the next list is the only one.
    void cierra(VRelSAT *w, QComboBox *c) {
        emit w->ui->grdCuentas->itemDelegate()->closeEditor(c);
        // The view releases a closed editor with a deferred delete, which would wait for the event
        // loop. Sending those events here removes it at once.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // MIN gives a single id when the condition fits several SAT accounts. `donde` goes into the
    // SQL as it is, so it is meant for literal conditions.
    qint64 sat(const char *donde) {
        return uno(QStringLiteral("SELECT MIN(idcuentasat) FROM conta_general.\"catalogo cuentas sat\" WHERE ") +
                   QString::fromLatin1(donde));
    }
};

TEST_F(RelacionSAT, ListsPicksByTitleAndLevelAndSavesTheLastPick) {
    VRelSAT *w = abreVentana();
    ASSERT_NE(w, nullptr);
    auto *g = w->ui->grdCuentas;
    // One account for each situation: a subaccount to pick for, one already linked, and a major
    // account of results.
    const int caja = idPorNumero(QStringLiteral("101.1")), bancos = idPorNumero(QStringLiteral("102.1")),
              ventas = idPorNumero(QStringLiteral("401"));
    ASSERT_GT(fila(w, bancos), 0);
    EXPECT_EQ(g->cell(VRelSAT::cCuentaSAT, fila(w, bancos)), QStringLiteral("102.01 BANCOS NACIONALES"));
    EXPECT_EQ(g->cell(VRelSAT::cNomTitulo, fila(w, bancos)), QStringLiteral("ACTIVO CIRCULANTE"));
    EXPECT_EQ(g->cellColor(VRelSAT::cCuenta, fila(w, bancos)), QColor(216, 228, 248));
    // The row comes first in this call, the reverse of `cell`.
    EXPECT_FALSE(w->grdCuentasCanEditCell(fila(w, bancos), VRelSAT::cCuenta));

    // A current-asset subaccount is offered the short-term SAT subaccounts only.
    QComboBox *c = lista(w, fila(w, caja));
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->isEditable());
    EXPECT_EQ(c->itemText(0), QStringLiteral(" "));
    // The added 1 is the blank entry at index 0, which is no SAT account.
    EXPECT_EQ(c->count(), uno(QStringLiteral("SELECT COUNT(*) + 1 FROM conta_general.\"catalogo cuentas sat\" "
                                             "WHERE subtitulo = 'Activo a corto plazo' AND esctamayor = 0")));
    EXPECT_TRUE(c->findText(QStringLiteral("101.01 Caja y efectivo")) > 0);
    EXPECT_EQ(c->findText(QStringLiteral("101 Caja")), -1);
    // This pick is left unsaved. The next one takes its place, so the save below writes only the
    // account 401 and 101.1 keeps its link to 101.01.
    elige(w, c, QStringLiteral("102.01"));
    // The pick in a second row, a results major account, replaces the first.
    c = lista(w, fila(w, ventas));
    ASSERT_NE(c, nullptr);
    // Starts after the blank entry. A dot marks a subaccount code such as 101.01, and a major
    // account must be offered none.
    for (int i = 1; i < c->count(); ++i) EXPECT_FALSE(c->itemText(i).contains(u'.')) << c->itemText(i).toStdString();
    elige(w, c, QStringLiteral("401"));
    // The space is part of the check: "401 " fits the major code, while "401.01" would fail.
    EXPECT_EQ(g->cell(VRelSAT::cCuentaSAT, fila(w, ventas)).left(4), QStringLiteral("401 "));
    EXPECT_EQ(w->IDCuentaPorRelacionar, QString::number(ventas));
    w->ui->btnGuardar->click();
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Registro completado correctamente"));
    EXPECT_EQ(uno(QStringLiteral("SELECT idcuentasat FROM \"catalogo cuentas contables\" WHERE idcuentacontable = :v"),
                  ventas),
              sat("codigoagrupador = '401'"));
    EXPECT_EQ(
        uno(QStringLiteral("SELECT idcuentasat FROM \"catalogo cuentas contables\" WHERE idcuentacontable = :v"), caja),
        sat("codigoagrupador = '101.01'"));

    // A title with no SAT sub-title: an empty list and the message.
    g->setCell(VRelSAT::cNomTitulo, fila(w, caja), QStringLiteral("ORDEN"));
    c = lista(w, fila(w, caja));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->count(), 1);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("No es válido el título para la cuenta contable. "));
    cierra(w, c);

    // Searches narrow the rows by the start of the text; blank shows all.
    w->ui->edtCuenta->setText(QStringLiteral("1"));
    w->ui->btnBuscarCtas->click();
    // Counted so that the loop can't pass by finding every row hidden.
    int visibles = 0;
    for (int r = 1; r < g->rowCount(); ++r)
        if (!g->isRowHidden(r)) {
            ++visibles;
            EXPECT_TRUE(g->cell(VRelSAT::cCuenta, r).startsWith(u'1'));
        }
    EXPECT_GT(visibles, 0);
    EXPECT_TRUE(g->isRowHidden(fila(w, ventas)));
    // The blank search is made in the other box, by SAT account, and still brings back the row
    // hidden by the first.
    w->ui->edtCuentaSAT->setText(QString());
    w->ui->btnBuscarCtasSAT->click();
    EXPECT_FALSE(g->isRowHidden(fila(w, ventas)));

    // Subaccounts: none before a major account is chosen; majors listed once.
    w->ui->btnActualizar->click();
    // Kept to compare after the change of account type, which must not add the majors a second
    // time.
    const int mayores = w->ui->cbxCtaMayor->count();
    EXPECT_EQ(mayores, uno(QStringLiteral("SELECT COUNT(*) FROM \"catalogo cuentas contables\" WHERE idempresa = 1 "
                                          "AND esctamayor = 1 AND esctatitulo = 0")));
    w->ui->cbxTipoCuenta->setCurrentIndex(2);
    EXPECT_EQ(w->ui->cbxCtaMayor->count(), mayores);
    // Row 1 exists but holds no account until a major is chosen; BANCOS then puts its subaccount
    // 102.1 there.
    EXPECT_TRUE(g->cell(VRelSAT::cIDCuentaContable, 1).isEmpty());
    CuentasDb::elige(w->ui->cbxCtaMayor, QStringLiteral("BANCOS"));
    EXPECT_EQ(g->cell(VRelSAT::cIDCuentaContable, 1), QString::number(bancos));
    EXPECT_EQ(w->ui->cbxCtaMayor->currentText(), QStringLiteral("BANCOS"));
}

// The ids are written straight into the window's two fields. The drop-down offers only fitting SAT
// accounts, so most of these pairs couldn't be reached by picking.
TEST_F(RelacionSAT, RefusalsOfTheLinkAsTheirMessages) {
    VRelSAT *w = abreVentana();
    ASSERT_NE(w, nullptr);
    // The major accounts serve the title refusals, where the levels have to agree so that only the
    // title can be at fault. satCajaSub is the one subaccount, for the accepted link of 101.1.
    const qint64 satCaja = sat("codigoagrupador = '101'"), satCajaSub = sat("codigoagrupador = '101.01'"),
                 activoLargo = sat("subtitulo = 'Activo a largo plazo' AND esctamayor = 1"),
                 pasivoCorto = sat("subtitulo = 'Pasivo a corto plazo' AND esctamayor = 1"),
                 pasivoLargo = sat("subtitulo = 'Pasivo a largo plazo' AND esctamayor = 1"),
                 ingresos = sat("subtitulo = 'Ingresos' AND esctamayor = 1");
    // A null text means the link is accepted. The cases run in order on one window and the
    // accepted ones are saved, but each sets both ids afresh.
    const struct {
        const char *cuenta;
        qint64 idSat;
        const char *texto;
    } casos[] = {
        {"999", satCaja, "No se encontró la cuenta en el catalogo de cuentas. "},
        {"101", 999999, "No se encontró la cuenta en el catalogo de cuentas del SAT. "},
        {"101.1", satCaja, "Las cuentas deben tener el mismo tipo de cuenta ya sea de mayor o subcuenta. "},
        {"101", activoLargo,
         "Las cuentas de Activo Circulante debe tener el titulo de Activos Circulantes en las cuentas sat. "},
        {"120", satCaja,
         "Las cuentas de Activo Fijo o Diferido debe tener el titulo de Activos No Circulantes en las cuentas sat. "},
        {"201", pasivoLargo,
         "Las cuentas de Pasivo Circulante debe tener el titulo de Pasivos Circulantes en las cuentas sat. "},
        {"250", pasivoCorto,
         "Las cuentas de Pasivo Fijo o Diferido debe tener el titulo de Pasivos No Circulantes en las cuentas sat. "},
        {"301", satCaja, "Las cuentas de Capital Contable debe tener el titulo de Capital en las cuentas sat. "},
        {"401", satCaja,
         "Las cuentas de Resultados debe tener el titulo ya sea de Ingresos, Costos o Gastos en las cuentas sat. "},
        {"401", ingresos, nullptr},
        {"101.1", satCajaSub, nullptr},
    };
    for (const auto &c : casos) {
        // An unlisted number comes back from idPorNumero as 0 and would stop at the assertion
        // below, so "999" is exchanged for an id made to be missing.
        const int id = QString::fromLatin1(c.cuenta) == QLatin1String("999") ? 999999 : idPorNumero(c.cuenta);
        ASSERT_GT(id, 0) << c.cuenta;
        w->IDCuentaPorRelacionar = QString::number(id);
        w->IDCuentaSATPorRelacionar = QString::number(c.idSat);
        w->ui->btnGuardar->click();
        // The messages end in ". " and the window appends its own ending, so the full text reads
        // "...cuentas. . Hubo errores al registrar". The doubled dot is expected.
        EXPECT_EQ(dlg->lastText(), c.texto ? QString::fromUtf8(c.texto) + QStringLiteral(". Hubo errores al registrar")
                                           : QStringLiteral("Registro completado correctamente"))
            << c.cuenta;
    }
    // A title of no class of the grouping list.
    exec(
        QStringLiteral("UPDATE \"catalogo cuentas contables\" SET nomcuentafijo = 'CUENTAS DE ORDEN' "
                       "WHERE esctatitulo = 1 AND nomcuentafijo = 'ACTIVO FIJO'"));
    // Only the account is set anew. The message is about the title, now renamed in the database,
    // which shows that the title is read when saving.
    w->IDCuentaPorRelacionar = QString::number(idPorNumero(QStringLiteral("120")));
    w->ui->btnGuardar->click();
    EXPECT_EQ(dlg->lastText(),
              QStringLiteral("No es válido el título para la cuenta contable. . Hubo errores al registrar"));
    // Nothing picked: no whole-number ids, nothing saved.
    w->IDCuentaSATPorRelacionar.clear();
    w->ui->btnGuardar->click();
    EXPECT_EQ(dlg->lastText(), QStringLiteral("'' no es un valor entero válido"));
}

}  // namespace
