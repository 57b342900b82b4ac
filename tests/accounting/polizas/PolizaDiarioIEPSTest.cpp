// An expense that carries IEPS: the database splits its total into subtotal
// and IEPS at the rate of the expense account, and the diary entry's expense
// panel shows that split.
#include "accounting/polizas/TfrmAltaPolizaDiario.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tstp.h"
#include "tests/accounting/polizas/PolizasFixture.h"
#include "ui_TfrmAltaPolizaDiario.h"

#include <QPointer>

namespace {

using W = TfrmAltaPolizaDiario;
using qv::Currency;
using qv::Rate;

class PolizaIEPS : public qv::test::PolizasDb {
protected:
    void SetUp() override {
        PolizasDb::SetUp();
        if (IsSkipped()) return;
        func->Reloj = [] { return QDate(2024, 3, 15); };
        dbm().TipoPersona = QStringLiteral("Moral");
        dbm().IVAAlGasto = false;
        exec(QStringLiteral("UPDATE \"cuentas contables filtro\" SET filtrocajachica = 1, filtropolizasdiario = 1"));
        conIEPS = cuenta(QStringLiteral("601.7"));
        sinIEPS = cuenta(QStringLiteral("601.1"));
        ASSERT_GT(conIEPS, 0);
        ASSERT_GT(func->AltaCuentasIEPS(conIEPS, 8), 0) << func->MensajeError.toStdString();
    }
    void TearDown() override {
        if (w) {
            w->setAttribute(Qt::WA_DeleteOnClose, false);
            delete w.data();
        }
        if (func) func->Reloj = nullptr;
        PolizasDb::TearDown();
    }
    struct Desglose {
        Currency subtotal, ieps, retIVA, retISR;
        Rate porcIEPS;
    };
    Desglose desglosa(int idCuenta, Currency porcIVA, Currency iva, Currency total) {
        qv::db::StoredProc &sp = stp->CalcDesgIEPS;
        sp.close();
        sp.setParam(QStringLiteral("pIDCuentaContable"), idCuenta);
        sp.setParam(QStringLiteral("pPorcIVA"), porcIVA);
        sp.setParam(QStringLiteral("pIVA"), iva);
        sp.setParam(QStringLiteral("pTotal"), total);
        sp.execute();
        Desglose d{sp.outputCurrency(QStringLiteral("@pSubtotal")), sp.outputCurrency(QStringLiteral("@pIEPS")),
                   sp.outputCurrency(QStringLiteral("@pRetIVA")), sp.outputCurrency(QStringLiteral("@pRetISR")),
                   sp.outputRate(QStringLiteral("@pPorcIEPS"))};
        sp.close();
        return d;
    }
    int conIEPS = 0, sinIEPS = 0;
    QPointer<W> w;
};

Currency pesos(const char *t) { return Currency::fromString(QString::fromLatin1(t)); }

TEST_F(PolizaIEPS, TheTotalIsSplitAtTheAccountsRate) {
    struct Caso {
        const char *nombre;
        const char *porcIEPS;  // the account's rate; "" for the account without one
        int porcIVA;
        const char *iva, *total, *subtotal, *ieps;
    } casos[] = {
        // 1,000.00 + 8 % IEPS = 1,080.00; 16 % IVA on that = 172.80.
        {"IVA given", "8", 16, "172.80", "1252.80", "1000.00", "80.00"},
        {"IVA carried by the total at its rate", "8", 16, "0", "1252.80", "1000.00", "80.00"},
        {"no IVA", "8", 0, "0", "1080.00", "1000.00", "80.00"},
        // 100 / 1.08 = 92.592…: the IEPS takes the cent the rounding leaves.
        {"rounding", "8", 0, "0", "100.00", "92.59", "7.41"},
        {"IVA above the total", "8", 16, "200.00", "150.00", "0.00", "0.00"},
        {"an account without IEPS", "", 16, "16.00", "116.00", "100.00", "0.00"},
        // 3.125 × 1,234.5678 = 3,858.024375 → 3,858.02; 26.5 % of it = 1,022.3753 → 1,022.38;
        // total 3,858.02 + 1,022.38 = 4,880.40, and 4,880.40 ÷ 1.265 = 3,858.0237 → 3,858.02.
        {"26.5 %, no IVA", "26.5", 0, "0", "4880.40", "3858.02", "1022.38"},
        // 16 % IVA on 4,880.40 = 780.864 → 780.86; total 5,661.26; 5,661.26 ÷ 1.16 = 4,880.3966 → 4,880.40.
        {"26.5 %, IVA carried by the total", "26.5", 16, "0", "5661.26", "3858.02", "1022.38"},
        {"26.5 %, IVA given", "26.5", 16, "780.86", "5661.26", "3858.02", "1022.38"},
        // 8 % of 3,858.02 = 308.6416 → 308.64; 4,166.66 ÷ 1.08 = 3,858.0185 → 3,858.02.
        {"8 % on the same line", "8", 0, "0", "4166.66", "3858.02", "308.64"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const bool conTasa = *c.porcIEPS;
        const Rate tasa = conTasa ? Rate::fromString(QString::fromLatin1(c.porcIEPS)) : Rate();
        if (conTasa) {
            ASSERT_GT(func->AltaCuentasIEPS(conIEPS, tasa), 0) << func->MensajeError.toStdString();
        }
        const Desglose d = desglosa(conTasa ? conIEPS : sinIEPS, Currency(c.porcIVA), pesos(c.iva), pesos(c.total));
        EXPECT_EQ(d.subtotal, pesos(c.subtotal));
        EXPECT_EQ(d.ieps, pesos(c.ieps));
        EXPECT_EQ(d.retIVA, Currency());
        EXPECT_EQ(d.retISR, Currency());
        EXPECT_EQ(d.porcIEPS, tasa);
    }
}

// The expense panel: a total typed for an expense with IEPS shows the split,
// the IVA taking what is left over.
TEST_F(PolizaIEPS, ThePanelSplitsATotalWithIEPS) {
    w = new W();
    w->show();
    auto elige = [&](QComboBox *c, const QString &texto, void (W::*cambio)()) {
        const int i = c->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        c->setCurrentIndex(i);
        (w->*cambio)();
    };
    ASSERT_GE(w->ui->cbxNomDeudoresDiv->count(), 1);
    elige(w->ui->cbxCtasMayor, QStringLiteral("GASTOS ADMINISTRATIVOS"), &W::cbxCtasMayorChange);
    elige(w->ui->cbxTipoGasto, func->NomCuentaPorID(conIEPS), &W::cbxTipoGastoChange);
    ASSERT_EQ(w->ui->cbxTieneIVA->currentText(), QStringLiteral("Sí"));
    w->ui->edtTotal->setText(QStringLiteral("1,252.80"));
    w->edtTotalExit();
    EXPECT_EQ(w->ui->edtSubtotal->text(), QStringLiteral("1,000.00"));
    EXPECT_EQ(w->ui->edtIEPS->text(), QStringLiteral("80.00"));
    EXPECT_EQ(w->ui->edtIVA->text(), QStringLiteral("172.80"));
    EXPECT_EQ(w->ui->edtTotal->text(), QStringLiteral("1,252.80"));
    EXPECT_EQ(w->PorcIEPSGasto, Currency(8));
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(QLatin1Char('|')).toStdString();
}

}  // namespace
