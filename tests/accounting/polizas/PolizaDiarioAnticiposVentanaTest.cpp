// The diary entry's "Anticipos" tab driven as the operator does: a dollar
// supplier invoice paid with two dollar advances bought at different rates,
// the oldest first, with the exchange gain; the entry saved, its movements
// balanced and equal to what the tab showed before saving.
#include "accounting/polizas/TfrmAltaPolizaDiario.h"
#include "data/Tfunc.h"
#include "platform/ui/Grid.h"
#include "tests/accounting/polizas/PolizasFixture.h"
#include "ui_TfrmAltaPolizaDiario.h"

#include <QListWidget>
#include <QMap>
#include <QPointer>

namespace {

using W = TfrmAltaPolizaDiario;
using qv::Currency;
using qv::Rate;

// Columns of the advances grid: the check box and the peso balance.
constexpr int kCheck = 0, kSaldo = 3;

// Prepares a supplier, an invoice and two advances in the test database and keeps their ids, so
// that the test can compare what the window shows with what is stored. The two maps below give the
// preview and the posted movements in the same form for that purpose.
class PolizaAnticiposVentana : public qv::test::PolizasDb {
protected:
    void SetUp() override {
        PolizasDb::SetUp();
        // A skip raised in the base SetUp returns from that function alone, so without this check
        // the rest of the preparation would still run.
        if (IsSkipped()) return;
        // Fixes today at 15 March 2024. The invoice of 2 March then falls in the current month
        // whatever day the test runs.
        func->Reloj = [] { return QDate(2024, 3, 15); };
        dbm().TipoPersona = QStringLiteral("Moral");
        dbm().NomUsuario = QStringLiteral("prueba");
        // The id is looked up by name, and the supplier, the invoice and both advances all use it.
        // The assertion that follows stops the preparation if the currency is not found.
        dolares = int(uno(QStringLiteral("SELECT idmoneda FROM monedas WHERE tipomoneda = :m"),
                          {{"m", QStringLiteral("Dólares")}}));
        ASSERT_GT(dolares, 0);

        // A dollar supplier with its supplier, advance and fluctuation accounts.
        Tfunc::Proveedor p;
        p.numProveedor = 951;
        p.idMoneda = dolares;
        p.paterno = p.nomProveedor = QStringLiteral("IMPORTADORA DEL NORTE");
        p.rfc = QStringLiteral("INO010101AB1");
        p.tipoPersona = QStringLiteral("Moral");
        p.tipoProveedor = QStringLiteral("Bienes");
        p.fechaRegistro = QDateTime(QDate(2024, 1, 5), QTime(9, 0));
        p.idEmpresa = 1;
        p.idSucursal = 1;
        p.usuario = QStringLiteral("prueba");
        proveedor = func->AltaProveedores(p);
        ASSERT_GT(proveedor, 0) << func->MensajeError.toStdString();
        // No account was set in the data above, so a positive value here also shows that
        // registering the supplier gave it one.
        ctaProveedor = int(uno(QStringLiteral("SELECT idcuentacontable FROM proveedores WHERE idproveedor = :p"),
                               {{"p", proveedor}}));
        // Both calls find the account or create it. They run before the window opens, so the ids
        // are known beforehand and the expected entries can be written by account.
        ctaAnticipo = func->BuscaOAltaCuentaAnticipo(QStringLiteral("Proveedor"), proveedor);
        ctaFluctuacion = func->BuscaOAltaCuentaFluctuacion(QStringLiteral("Proveedor"), proveedor);
        ASSERT_GT(ctaProveedor, 0);
        ASSERT_GT(ctaAnticipo, 0) << func->MensajeError.toStdString();
        ASSERT_GT(ctaFluctuacion, 0) << func->MensajeError.toStdString();
        // The gain account is the one expected to move, since the advances were bought below the
        // invoice's rate. The loss account is only required to exist.
        ganancia = func->IDSubCuentaPorNomFijoMayor(QStringLiteral("Ganancia Cambiaria"), QStringLiteral("GANANCIA CAMBIARIA"));
        perdida = func->IDSubCuentaPorNomFijoMayor(QStringLiteral("Perdida Cambiaria"), QStringLiteral("PERDIDA CAMBIARIA"));
        ASSERT_GT(ganancia, 0);
        ASSERT_GT(perdida, 0);

        // US$150.00 pending, issued this month at 20.00.
        exec(QStringLiteral("INSERT INTO facturas (idempresa, idsucursal, tipofactura, idproveedor, numfactura, numfaccomp, "
                            "idmoneda, fechafactura, subtotal, totalpagar, saldoapagar, estadoregistro, tipocambio) "
                            "VALUES (1, 1, :tipo, :p, 7001, :comp, :m, :f, :t, :t, :t, :e, :tc)"),
             {{"tipo", QStringLiteral("Proveedor")},
              {"p", proveedor},
              {"comp", QStringLiteral("FP-7001")},
              {"m", dolares},
              {"f", QDateTime(QDate(2024, 3, 2), QTime(0, 0))},
              {"t", QVariant::fromValue(Currency(150).raw())},
              {"e", QStringLiteral("Pendiente de pago")},
              {"tc", QVariant::fromValue(Rate(20).raw())}});
        // The insert does not give back an id. MAX is enough because the supplier was created a
        // moment ago and this is its one invoice. Subtotal, total and pending balance share one
        // parameter, so all US$150.00 is still owed.
        factura = int(uno(QStringLiteral("SELECT MAX(idfactura) FROM facturas WHERE idproveedor = :p"), {{"p", proveedor}}));

        // Two advances of US$100.00, the older one bought cheaper.
        const int banco = cuenta(QStringLiteral("102.1"));
        // Bought at 18.50, so it is worth 1,850.00 pesos. Its date in February, earlier than the
        // other's, is what must put it first when the advances are applied.
        anticipo1 = func->AltaAnticipo(QStringLiteral("Proveedor"), 0, proveedor, 0,
                                       QDateTime(QDate(2024, 2, 10), QTime(0, 0)), Currency(100),
                                       Rate::fromString(QStringLiteral("18.50")), Currency(), dolares, 0, 0,
                                       QStringLiteral("Anticipo"), banco);
        ASSERT_GT(anticipo1, 0) << func->MensajeError.toStdString();
        // Bought at 19.25, so it is worth 1,925.00 pesos. Two different rates make the result
        // depend on the order: starting with this one would give another gain.
        anticipo2 = func->AltaAnticipo(QStringLiteral("Proveedor"), 0, proveedor, 0,
                                       QDateTime(QDate(2024, 3, 5), QTime(0, 0)), Currency(100),
                                       Rate::fromString(QStringLiteral("19.25")), Currency(), dolares, 0, 0,
                                       QStringLiteral("Anticipo"), banco);
        ASSERT_GT(anticipo2, 0) << func->MensajeError.toStdString();
    }
    void TearDown() override {
        // The window may be missing because the test was skipped or stopped early, or because it
        // deleted itself on closing; the QPointer is null in these cases.
        if (w) {
            // The test deletes the window on the next line, so deletion on close is switched off
            // first to leave a single owner.
            w->setAttribute(Qt::WA_DeleteOnClose, false);
            delete w.data();
        }
        // The clock goes back to its default before the base cleans up. The check on func covers a
        // SetUp that did not get as far as creating it.
        if (func) func->Reloj = nullptr;
        PolizasDb::TearDown();
    }
    // Gives the balance as the stored integer, so it has to be compared with Currency::raw() and
    // not with an amount.
    qint64 saldoAnticipo(int id) {
        return uno(QStringLiteral("SELECT saldoporaplicar FROM vista_anticipos WHERE idanticipo = :a"), {{"a", id}});
    }
    // "cargo|abono" sums by account id of the preview lines.
    QMap<int, QString> vistaPrevia() {
        // Adds the lines by account, so the comparison does not depend on how many lines the
        // window uses for one account or on their order.
        QMap<int, std::pair<Currency, Currency>> s;
        const qv::ui::Grid *g = w->ui->grdConta;
        // Starts at 1 because row 0 is the heading.
        for (int r = 1; r < g->rowCount(); ++r) {
            const int id = g->cell(W::ccIDCuenta, r).toInt();
            const QString cargo = g->cell(W::ccCargo, r), abono = g->cell(W::ccAbono, r);
            // Rows without an account or without an amount are not movements; counting them would
            // add accounts with "0.00|0.00" that the expected map does not have.
            if (id <= 0 || (cargo.isEmpty() && abono.isEmpty())) continue;
            s[id].first += w->Importe(cargo);
            s[id].second += w->Importe(abono);
        }
        QMap<int, QString> out;
        for (auto it = s.cbegin(); it != s.cend(); ++it)
            out[it.key()] = it->first.toString(2) + QLatin1Char('|') + it->second.toString(2);
        return out;
    }
    // The same sums taken from the stored movements, with the same two-decimal text, so that both
    // maps can be compared directly.
    QMap<int, QString> contabilizado(int idPoliza) {
        QMap<int, std::pair<Currency, Currency>> s;
        qv::db::Query q(business(), QStringLiteral("SELECT idcuentacontable, tipomovimiento, importe FROM contabilidad "
                                                   "WHERE idpoliza = :p"));
        q.bind(QStringLiteral("p"), idPoliza);
        for (q.open(); !q.eof(); q.next()) {
            // The type of movement chooses which half of the pair receives the amount. Whatever is
            // not "Cargo" is added to the abono side.
            auto &par = s[q[QStringLiteral("idcuentacontable")].asInteger()];
            (q[QStringLiteral("tipomovimiento")].asString() == u"Cargo" ? par.first : par.second) +=
                q[QStringLiteral("importe")].asCurrency();
        }
        QMap<int, QString> out;
        for (auto it = s.cbegin(); it != s.cend(); ++it)
            out[it.key()] = it->first.toString(2) + QLatin1Char('|') + it->second.toString(2);
        return out;
    }

    // Becomes null by itself when the window is destroyed, which is what lets TearDown tell
    // whether there is still something to delete.
    QPointer<W> w;
    int dolares = 0, proveedor = 0, ctaProveedor = 0, ctaAnticipo = 0, ctaFluctuacion = 0, ganancia = 0, perdida = 0;
    int factura = 0, anticipo1 = 0, anticipo2 = 0;
};

TEST_F(PolizaAnticiposVentana, TwoAdvancesAtTheirOwnRatesPayADollarInvoice) {
    w = new W();
    w->show();
    auto *u = w->ui.get();

    // The supplier: its advances can be applied.
    const int i = u->cbxIDProv->findText(QString::number(proveedor));
    ASSERT_GT(i, 0);
    // The position found in the list of ids is used in the list of names, so both must be filled
    // in the same order. The handler is then called directly, without counting on the change of
    // index to reach it.
    u->cbxNomProveedor->setCurrentIndex(i);
    w->cbxNomProveedorChange();
    EXPECT_TRUE(u->btnAplicarAnt->isEnabled());
    EXPECT_TRUE(u->stxAnticipos->text().isEmpty());

    // The pending invoice sent to the entry, at the month's own rate.
    u->btnSelCteAnt->click();
    // An assertion, since the lines below use item 0, which would not exist in an empty list.
    ASSERT_EQ(u->lbxFacturas->count(), 1);
    EXPECT_EQ(u->lbxFacturas->item(0)->text(), QStringLiteral("FP-7001"));
    u->lbxFacturas->item(0)->setSelected(true);
    u->btnEnviarFac->click();
    // No message may have been shown up to this point. On failure the texts themselves are
    // printed, which usually tells the cause.
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(QLatin1Char('|')).toStdString();
    const qv::ui::Grid *doc = u->grdPolizaDoc;
    EXPECT_EQ(doc->cell(W::cdTipoPol, 1), QStringLiteral("ANT"));
    EXPECT_EQ(doc->cell(W::cdTotal, 1), QStringLiteral("150.00"));
    // Compared as a number, so the check does not depend on how many decimals the cell shows.
    EXPECT_EQ(w->Importe(doc->cell(W::cdTipoCambioFac, 1)), Currency(20));

    // Both advances listed oldest first, in pesos at their own rates, and applied.
    u->btnAplicarAnt->click();
    qv::ui::Grid *ant = u->grdAnticipos;
    // The heading and the two advances.
    ASSERT_EQ(ant->rowCount(), 3);
    EXPECT_EQ(ant->cell(kSaldo, 1), QStringLiteral("1,850.00"));
    EXPECT_EQ(ant->cell(kSaldo, 2), QStringLiteral("1,925.00"));
    // Both have to be ticked: the first covers US$100.00 of the 150.00 and the rest must come from
    // the second.
    ant->setChecked(kCheck, 1, true);
    ant->setChecked(kCheck, 2, true);
    u->btnAplicarAnticipos->click();
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(QLatin1Char('|')).toStdString();

    // US$100.00 of the first advance at 18.50 and US$50.00 of the second at
    // 19.25 pay the whole invoice: 3,000.00 owed against 2,812.50 paid.
    EXPECT_EQ(doc->cell(W::cdAplicado, 1), QStringLiteral("150.00"));
    // Kept before saving, because it is later compared with the posted movements.
    const QMap<int, QString> previa = vistaPrevia();
    // The invoice is worth 150 x 20 = 3,000.00 pesos, split into 150.00 on the supplier's account
    // and 2,850.00 on its fluctuation account. The advances give 100 x 18.50 + 50 x 19.25 =
    // 1,850.00 + 962.50 = 2,812.50, and the difference of 187.50 is the gain. Each side adds up to
    // 3,000.00.
    const QMap<int, QString> esperado{{ctaProveedor, QStringLiteral("150.00|0.00")},
                                      {ctaFluctuacion, QStringLiteral("2850.00|0.00")},
                                      {ganancia, QStringLiteral("0.00|187.50")},
                                      {ctaAnticipo, QStringLiteral("0.00|2812.50")}};
    EXPECT_EQ(previa, esperado);
    EXPECT_EQ(w->SumaCargos, w->SumaAbonos);

    // Saved: the posted movements balance and are what the tab showed.
    dlg->answerChoice(1);  // "Continuar"
    // The answer is prepared above, before the click, because the question appears while the click
    // is still being handled.
    u->btnGuardar->click();
    ASSERT_GT(w->IDPoliza, 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(contabilizado(w->IDPoliza), previa);
    // Adds the stored amounts directly, not the texts rounded to two decimals, so a difference
    // smaller than a cent would show here and not in the maps.
    EXPECT_EQ(uno(QStringLiteral("SELECT SUM(CASE WHEN tipomovimiento = 'Cargo' THEN importe ELSE -importe END) "
                                 "FROM contabilidad WHERE idpoliza = :p"),
                  {{"p", w->IDPoliza}}),
              0);
    // Each advance paid its part, the oldest first, and the invoice is paid.
    EXPECT_EQ(saldoAnticipo(anticipo1), 0);
    // Half of the second advance is left, and the balance is in dollars: 100.00 - 50.00.
    EXPECT_EQ(saldoAnticipo(anticipo2), Currency(50).raw());
    EXPECT_EQ(uno(QStringLiteral("SELECT saldoapagar FROM facturas WHERE idfactura = :f"), {{"f", factura}}), 0);
}

}  // namespace
