// The tax panels of the payment window on the demo firm: a May declaration's
// ISR paid whole and its IVA in part, each with its register row, and the
// payment balanced by the taxes' own ledger lines; two wage-tax entries
// proposed up to the payment and paid; a state tax posted to its subaccount;
// the refusals as a table, with nothing written.
#include "payments/TfrmDosPorCientoNominas.h"
#include "payments/TfrmImpuestosEstatales.h"
#include "payments/TfrmImpuestosFederales.h"
#include "tests/payments/VentanaChequesFixture.h"

#include "platform/ui/Grid.h"
#include "ui_TfrmAltaChequesCFDI.h"
#include "ui_TfrmDosPorCientoNominas.h"
#include "ui_TfrmImpuestosEstatales.h"
#include "ui_TfrmImpuestosFederales.h"

using qv::Currency;

namespace qv::test {
namespace {

// Adds to the window fixture the steps the tax tests share: open a panel under a filled header,
// save with both prompts answered, and read back what a tax still owes.
class VentanaImpuestos : public VentanaCheques {
public:
    // The cast is static, so the class named as Panel must be the one behind tipo; a mismatch is
    // not detected here. The result can be null, and the tests assert on it before touching the
    // panel's fields.
    template <class Panel>
    Panel *abreImpuesto(const char *importe, const char *tipo) {
        abre();
        encabezado(importe);
        elige(u()->cbxTituloOperacion, QStringLiteral("Impuestos"));
        elige(u()->cbxTipoOperacion, QString::fromUtf8(tipo));
        auto *p = static_cast<Panel *>(w->PanelDe(QString::fromUtf8(tipo)));
        // A fatal ASSERT cannot be used in a function that returns a value, so a missing or hidden
        // panel is only recorded here and the caller has to stop.
        EXPECT_TRUE(p && p->isVisibleTo(w));
        return p;
    }
    void guarda() {
        // The two answers are queued before the click because click() runs the save before it
        // returns, leaving no later moment to give them.
        dlg->answer(qv::ui::Answer::Yes).answer(qv::ui::Answer::Yes);
        u()->btnGuardar->click();
    }
    // Joins state and balance in one string, such as "Pendiente de pago 300.00", so a single
    // comparison checks that the two agree.
    QString estadoImpuesto(int id) {
        qv::db::Query q(business(), QStringLiteral("SELECT estadoregistro, saldoapagar FROM "
                                                   "vista_impuestos_datos_principales WHERE idimpuesto = :i"));
        q.bind(QStringLiteral("i"), id);
        q.open();
        return q.field(QStringLiteral("estadoregistro")).asString() + QLatin1Char(' ') +
               q.field(QStringLiteral("saldoapagar")).asCurrency().toString(2);
    }
    // Looks the row up by the tax type in column 0, which spares the tests from relying on row
    // order. Grid cells are addressed column first, then row, and row 0 is skipped as the heading.
    int fila(qv::ui::Grid *g, const char *tipo) {
        for (int r = 1; r < g->rowCount(); ++r)
            if (g->cell(0, r) == QString::fromLatin1(tipo)) return r;
        // An absent type fails the test but still yields row 1, so the caller's comparison goes on
        // with a valid row number.
        ADD_FAILURE() << tipo;
        return 1;
    }
};

// The payment of 1,200.00 covers the ISR of 1,000.00 and leaves 200.00 for the IVA of 500.00, so
// one tax ends settled and the other keeps 300.00 pending.
TEST_F(VentanaImpuestos, ADeclarationIsPaidTaxByTaxAndThePaymentBalances) {
    const int isr = impuestoPendiente("ISR", "1000"), iva = impuestoPendiente("IVA", "500");
    auto *fed = abreImpuesto<TfrmImpuestosFederales>("1200", "Impuestos Federales del SAT");
    ASSERT_NE(fed, nullptr);
    escribe(fed->ui->edtEjercicioImp, QStringLiteral("2024"));
    elige(fed->ui->cbxMesImp, QStringLiteral("Mayo"));
    ASSERT_EQ(fed->ui->lbxTiposDeclaracion->count(), 1);
    EXPECT_EQ(fed->ui->lbxTiposDeclaracion->item(0)->text(), QStringLiteral("Normal"));
    // The click handler takes no argument, so the row has to be current before it is called.
    fed->ui->lbxTiposDeclaracion->setCurrentRow(0);
    fed->lbxTiposDeclaracionClick();
    qv::ui::Grid *g = fed->ui->grdImpFed;
    // The panel loads each tax with its full balance without regard to the payment: 1,000.00 +
    // 500.00 = 1,500.00, which is 300.00 over the 1,200.00 available.
    EXPECT_EQ(g->cell(2, fila(g, "ISR")), QStringLiteral("1,000.00"));
    EXPECT_EQ(g->cell(2, fila(g, "IVA")), QStringLiteral("500.00"));
    EXPECT_EQ(fed->ui->edtTotalImpFed->text(), QStringLiteral("1,500.00"));
    g->setCell(2, fila(g, "IVA"), QStringLiteral("200.00"));
    // The total is recalculated by an explicit call after the cell is written. Then 1,200.00 -
    // 1,000.00 - 200.00 leaves 0.00 of the payment unassigned.
    fed->CalculaTotalImpuestosFederales();
    EXPECT_EQ(u()->edtSaldoCH->text(), QStringLiteral("0.00"));

    guarda();
    // Fatal on purpose: last() on an empty list is undefined behaviour in Qt.
    ASSERT_FALSE(dlg->texts().isEmpty());
    EXPECT_EQ(dlg->texts().last(), QStringLiteral("Se registró exitosamente el cheque"));
    EXPECT_EQ(estadoImpuesto(isr), QStringLiteral("Pagado 0.00"));
    EXPECT_EQ(estadoImpuesto(iva), QStringLiteral("Pendiente de pago 300.00"));
    const int id = int(uno(QStringLiteral("SELECT MAX(idcheque) FROM cheques")));
    // Account 0 makes movido() add up all the accounts of the payment, so equal Cargo and Abono
    // totals show the movement is balanced.
    EXPECT_EQ(movido(id, "Cargo", 0), pesos("1200"));
    EXPECT_EQ(movido(id, "Abono", 0), pesos("1200"));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"cheques detalles\" WHERE idcheque = :c AND idimpuesto > 0 AND "
                                 "referencia = 'ISR 2024 6'"),
                  {{"c", id}}),
              1);
}

// A year typed with a letter is named and lists nothing, never the
// declarations of a year 0.
TEST_F(VentanaImpuestos, AHostileYearIsRefused) {
    // A tax is left pending so that the empty list below is the effect of the refusal and not of
    // having nothing to list.
    impuestoPendiente("ISR", "1000");
    auto *fed = abreImpuesto<TfrmImpuestosFederales>("1200", "Impuestos Federales del SAT");
    ASSERT_NE(fed, nullptr);
    // The first text has a letter O for the zero. The second begins with a valid year, so reading
    // only its leading digits would accept it. The third is all digits but exceeds the 32-bit
    // integer range.
    for (const char *texto : {"2O24", "2024a", "99999999999"}) {
        SCOPED_TRACE(texto);
        dlg->clear();
        escribe(fed->ui->edtEjercicioImp, QString::fromLatin1(texto));
        elige(fed->ui->cbxMesImp, QStringLiteral("Mayo"));
        EXPECT_TRUE(
            dlg->texts().contains(QStringLiteral("'%1' no es un valor entero válido").arg(QString::fromLatin1(texto))));
        EXPECT_EQ(fed->ui->lbxTiposDeclaracion->count(), 0);
        // Moving to another month makes the next round's "Mayo" a real change; QComboBox signals
        // an index change only when the index differs.
        elige(fed->ui->cbxMesImp, QStringLiteral("Abril"));
    }
}

TEST_F(VentanaImpuestos, WageTaxEntriesAreProposedUpToThePaymentAndPaid) {
    const int tipo =
        int(uno(QStringLiteral("SELECT idtipopoliza FROM \"tipos polizas\" WHERE tipopoliza = "
                               "'2% S/Nominas'")));
    const auto poliza = [&](int numero, const char *descripcion, const char *total) {
        const int id = f().AltaPoliza(numero, 2024, 5, tipo, QString::fromUtf8(descripcion), pesos(total), Currency(),
                                      pesos(total), QDate(2024, 5, 31).startOfDay(), 0, QString());
        EXPECT_GT(id, 0) << f().MensajeError.toStdString();
        return id;
    };
    const int p1 = poliza(901, "2% mayo planta", "600"), p2 = poliza(902, "2% mayo eventuales", "300");
    auto *dos = abreImpuesto<TfrmDosPorCientoNominas>("800", "Pago 2% S/Nóminas");
    ASSERT_NE(dos, nullptr);
    QListWidget *l = dos->ui->lbxPoliza2Porc;
    // The two entries belong to the same month and share one list item, so selecting it brings
    // both into the grid: a heading and two rows.
    ASSERT_EQ(l->count(), 1);
    EXPECT_EQ(l->item(0)->text(), QStringLiteral("2024 - 5"));
    l->item(0)->setSelected(true);
    dos->ui->btnAplicar2por->click();
    qv::ui::Grid *g = dos->ui->grd2por;
    ASSERT_EQ(g->rowCount(), 3);
    // Each entry is proposed against the 800.00 the payment had before the click.
    EXPECT_EQ(g->cell(4, 1), QStringLiteral("600.00"));
    EXPECT_EQ(g->cell(4, 2), QStringLiteral("300.00"));
    // Applying the same month again must not duplicate its entries, or each would be paid twice.
    dos->ui->btnAplicar2por->click();
    EXPECT_EQ(g->rowCount(), 3);
    // The proposals add up to 900.00, so the second is cut to 200.00 by hand: 600.00 + 200.00 =
    // 800.00 uses up the payment.
    g->setCell(4, 2, QStringLiteral("200.00"));
    dos->grd2porEditingDone();
    EXPECT_EQ(u()->edtSaldoCH->text(), QStringLiteral("0.00"));

    guarda();
    EXPECT_EQ(dlg->texts().last(), QStringLiteral("Se registró exitosamente el cheque"));
    const int id = int(uno(QStringLiteral("SELECT MAX(idcheque) FROM cheques")));
    EXPECT_EQ(movido(id, "Cargo", w->Cheque.Cuentas.IDSubCtaDosPorCientoNominas), pesos("800"));
    const auto saldo = [&](int p) {
        // uno() hands back the stored integer of the amount, so it is turned into money with
        // fromRaw() and not treated as pesos.
        return Currency::fromRaw(
            uno(QStringLiteral("SELECT saldoapagar FROM polizas WHERE idpoliza = :p"), {{"p", p}}));
    };
    EXPECT_EQ(saldo(p1), Currency());
    EXPECT_EQ(saldo(p2), pesos("100"));
}

TEST_F(VentanaImpuestos, AStateTaxIsPostedToItsSubaccount) {
    auto *est = abreImpuesto<TfrmImpuestosEstatales>("350", "Impuestos Estatales");
    ASSERT_NE(est, nullptr);
    // The subaccount must be resolved already: with 0, movido() further down would total all
    // accounts and the check would no longer prove where the tax went.
    ASSERT_GT(est->IDSubCtaImpuestosEstatales, 0);
    est->ui->mmoConceptoImpEst->setPlainText(QStringLiteral("Tenencia"));
    escribe(est->ui->edtImporteImpEst, QStringLiteral("350"));
    EXPECT_EQ(u()->edtSaldoCH->text(), QStringLiteral("0.00"));
    guarda();
    EXPECT_EQ(dlg->texts().last(), QStringLiteral("Se registró exitosamente el cheque"));
    const int id = int(uno(QStringLiteral("SELECT MAX(idcheque) FROM cheques")));
    EXPECT_EQ(movido(id, "Cargo", est->IDSubCtaImpuestosEstatales), pesos("350"));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE iddocumentoref = :c AND documentoref = 'CH' "
                                 "AND descripcion = 'Imp. Estatal: Tenencia'"),
                  {{"c", id}}),
              1);
}

// In each case the amount captured equals the payment of 350.00, so the refusal comes from the
// fault under test and not from an unassigned balance.
TEST_F(VentanaImpuestos, RefusalsWriteNothing) {
    struct Caso {
        const char *tipo;
        std::function<void(QWidget *)> captura;
        const char *mensaje;
    };
    const Caso casos[] = {
        {"Impuestos Estatales",
         [this](QWidget *p) {
             auto *e = static_cast<TfrmImpuestosEstatales *>(p);
             escribe(e->ui->edtImporteImpEst, QStringLiteral("350"));
         },
         "Capture el concepto por el que se paga el Impuesto Estatal"},
        {"Impuestos Estatales",
         [this](QWidget *p) {
             auto *e = static_cast<TfrmImpuestosEstatales *>(p);
             // Clearing the id the panel had resolved reproduces a chart of accounts without this
             // subaccount; the rest of the capture is valid.
             e->IDSubCtaImpuestosEstatales = 0;
             e->ui->mmoConceptoImpEst->setPlainText(QStringLiteral("Tenencia"));
             escribe(e->ui->edtImporteImpEst, QStringLiteral("350"));
         },
         "Falta la cuenta de Impuestos estatales"},
        {"Impuestos Federales del SAT",
         [](QWidget *p) {
             auto *fed = static_cast<TfrmImpuestosFederales *>(p);
             // The amount goes straight into the grid with no declaration chosen, so there is no
             // tax behind the row.
             fed->ui->grdImpFed->setCell(2, 1, QStringLiteral("350.00"));
             fed->CalculaTotalImpuestosFederales();
         },
         "Seleccione correctamente los impuestos a pagar"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.mensaje);
        // Each case gets a new window, so nothing captured in one panel carries over to the next.
        if (w) delete w.data();
        abre();
        encabezado("350");
        elige(u()->cbxTituloOperacion, QStringLiteral("Impuestos"));
        elige(u()->cbxTipoOperacion, QString::fromUtf8(k.tipo));
        ASSERT_NE(w->PanelDe(QString::fromUtf8(k.tipo)), nullptr);
        QWidget *p = w->PanelDe(QString::fromUtf8(k.tipo))->panel();
        k.captura(p);
        const qint64 antes = escritos();
        // The message count before saving is kept so that last() is known to be a message of this
        // save and not one left from the capture.
        const auto vistos = dlg->texts().size();
        guarda();
        ASSERT_GT(dlg->texts().size(), vistos);
        EXPECT_EQ(dlg->texts().last(), QString::fromUtf8(k.mensaje));
        EXPECT_EQ(escritos(), antes);
    }
}

}  // namespace
}  // namespace qv::test
