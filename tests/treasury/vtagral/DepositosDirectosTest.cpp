// Deposits applied straight to invoices, through the window: the vouchers
// spread oldest invoice first, balances to the cent, each voucher's movement
// balanced, excluded customers left alone, and a failing voucher leaving the
// earlier ones saved and nothing of itself.
#include "platform/ui/Grid.h"
#include "tests/treasury/vtagral/VtaGralFixture.h"
#include "treasury/vtagral/TfrmAltaDepositosVtaPubGral.h"
#include "ui_TfrmAltaDepositosVtaPubGral.h"

namespace qv::test {
namespace {

class DepositosDirectos : public VtaGral {
protected:
    void SetUp() override {
        VtaGral::SetUp();
        if (IsSkipped()) return;
        // Dates and numbers rise together from f1 to f3, so payment of the oldest first runs in
        // that order.
        f1 = facturaDel(21, QDate(2024, 8, 1), Currency(4000));
        f2 = facturaDel(22, QDate(2024, 8, 5), Currency(2500));
        f3 = facturaDel(23, QDate(2024, 8, 8), Currency(3000));
    }
    // The window with the August 2024 report of the peso account, the range
    // August to August previewed and the vouchers added from the keyboard.
    TfrmAltaDepositosVtaPubGral *captura(std::initializer_list<std::pair<int, const char *>> fichas,
                                         const char *previa = "9,500.00") {
        auto *w =
            abre<TfrmAltaDepositosVtaPubGral>("TfrmAltaDepositosVtaPubGral", "  -  DEPÓSITOS DIRECTOS A FACTURAS");
        auto *u = w->ui.get();
        u->cbxNomBanco->setCurrentIndex(u->cbxNomBanco->findText(QStringLiteral("BANCO DEMOSTRACION - 0123456789")));
        enter(u->cbxNomBanco);
        escribe(u->edtEjercicio, QStringLiteral("2024"));
        enter(u->edtEjercicio);
        escribe(u->edtMes, QStringLiteral("8"));
        enter(u->edtMes);
        // The report number was not typed: the window fills it in once the month is read.
        EXPECT_EQ(u->edtRepCob->text(), QStringLiteral("8"));
        escribe(u->edtEjercicioFac, QStringLiteral("2024"));
        enter(u->edtEjercicioFac);
        escribe(u->edtMesIni, QStringLiteral("8"));
        enter(u->edtMesIni);
        escribe(u->edtMesFin, QStringLiteral("8"));
        enter(u->edtMesFin);
        u->cbxTipoVenta->setCurrentText(QStringLiteral("TODOS"));
        u->btnSelFacturas->click();
        EXPECT_EQ(u->grdFacturas->cell(1, 1), QString::fromLatin1(previa));
        for (const auto &[dia, importe] : fichas) {
            escribe(u->edtFecha, QStringLiteral("%1/08/2024").arg(dia, 2, 10, QLatin1Char('0')));
            enter(u->edtFecha);
            escribe(u->edtValorFicha, QString::fromLatin1(importe));
            enter(u->edtValorFicha);
            u->btnAgregar->click();
        }
        return w;
    }
    // The register rows of the invoices, as "invoice paid balance-after".
    QStringList pagos(int idFicha) {
        // saldonuevo is the balance each payment left, so an invoice paid by two vouchers shows a
        // different value in each one's list.
        db::Query q(business(), QStringLiteral("SELECT idfactura, cantidadpagada, saldonuevo FROM \"facturas "
                                               "registro\" WHERE idfichadeposito = :f ORDER BY idfacturaregistro"));
        q.bind(QStringLiteral("f"), idFicha);
        QStringList l;
        for (q.open(); !q.eof(); q.next())
            l << QStringLiteral("%1 %2 %3")
                     .arg(q.field(QStringLiteral("idfactura")).asInteger())
                     .arg(q.field(QStringLiteral("cantidadpagada")).asCurrency().toString(2))
                     .arg(q.field(QStringLiteral("saldonuevo")).asCurrency().toString(2));
        return l;
    }
    int idFichaDeFila(TfrmAltaDepositosVtaPubGral *w, int fila) {
        // toInt turns an empty cell into 0, which is how a row whose voucher is not saved reads.
        return w->ui->grdDepositos->cell(TfrmAltaDepositosVtaPubGral::colIDFicha, fila).toInt();
    }
    int movimientoDe(int idFicha) {
        return int(uno(QStringLiteral("SELECT MIN(nummovimiento) FROM contabilidad WHERE iddocumentoref = :f AND "
                                      "documentoref = 'Ficha'"),
                       {{"f", idFicha}}));
    }
    int f1 = 0, f2 = 0, f3 = 0;
};

TEST_F(DepositosDirectos, DosFichasPaganLasFacturasMasAntiguasPrimero) {
    auto *w = captura({{12, "5000"}, {14, "3000"}});
    EXPECT_EQ(w->ui->edtTotalDepositos->text(), QStringLiteral("8,000.00"));
    EXPECT_EQ(w->ui->edtSaldo->text(), QStringLiteral("1,500.00"));
    w->ui->btnGuardar->click();
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Los depósitos se guardaron correctamente"))
        << dlg->texts().join(u'|').toStdString();
    // The 5,000 pays the 4,000 of f1 and 1,000 of f2, leaving 1,500 there; the 3,000 pays those
    // 1,500 and 1,500 of f3, leaving 1,500.
    EXPECT_EQ(saldo(f1), Currency());
    EXPECT_EQ(estado(f1), QStringLiteral("Pagado"));
    EXPECT_EQ(saldo(f2), Currency());
    EXPECT_EQ(saldo(f3), Currency(1500));
    EXPECT_EQ(estado(f3), QStringLiteral("Pendiente de pago"));
    // The vouchers are told apart by amount, so the two typed amounts must differ and no other
    // voucher may carry them.
    const int a = int(uno(QStringLiteral("SELECT idficha FROM \"fichas deposito\" WHERE totalficha = :t"),
                          {{"t", QVariant::fromValue(Currency(5000).raw())}}));
    const int b = int(uno(QStringLiteral("SELECT idficha FROM \"fichas deposito\" WHERE totalficha = :t"),
                          {{"t", QVariant::fromValue(Currency(3000).raw())}}));
    EXPECT_EQ(pagos(a),
              (QStringList{QStringLiteral("%1 4000.00 0.00").arg(f1), QStringLiteral("%1 1000.00 1500.00").arg(f2)}));
    EXPECT_EQ(pagos(b),
              (QStringList{QStringLiteral("%1 1500.00 0.00").arg(f2), QStringLiteral("%1 1500.00 1500.00").arg(f3)}));
    for (int f : {a, b}) {
        const int m = movimientoDe(f);
        EXPECT_GT(m, 0);
        EXPECT_EQ(descuadre(m), Currency());
        EXPECT_EQ(uno(QStringLiteral("SELECT numlog FROM \"fichas deposito\" WHERE idficha = :f"), {{"f", f}}), 4);
    }
    // One credit for each invoice paid stands against a single charge to the bank for the
    // voucher's 5,000. The rows are in text order, 1000.00 before 4000.00, though the 4,000 of f1
    // was paid first.
    EXPECT_EQ(movimientos(movimientoDe(a)), (QStringList{mov("Abono", cuentasCliente(idCliente).cuenta, "1000.00"),
                                                         mov("Abono", cuentasCliente(idCliente).cuenta, "4000.00"),
                                                         mov("Cargo", bancoPesos, "5000.00")}));
    // The screen is cleared after the save.
    EXPECT_TRUE(w->ui->edtEjercicio->text().isEmpty());
}

TEST_F(DepositosDirectos, LaTerceraFichaQueFallaDejaLasDosPrimeras) {
    auto *w = captura({{12, "1000"}, {13, "1000"}, {14, "1000"}});
    // The hook counts vouchers from 0 while the grid holds them from row 1, so ficha 2 is the
    // voucher in row 3.
    w->fallaEn = [](int ficha, GuardadoFicha::Paso p) { return ficha == 2 && p == GuardadoFicha::Paso::Cobranzas; };
    // Counted beforehand so that the checks do not depend on vouchers already in the database.
    const qint64 fichasAntes = uno(QStringLiteral("SELECT COUNT(*) FROM \"fichas deposito\""));
    w->ui->btnGuardar->click();
    EXPECT_NE(dlg->lastText(), QStringLiteral("Los depósitos se guardaron correctamente"));
    EXPECT_GT(idFichaDeFila(w, 1), 0);
    EXPECT_GT(idFichaDeFila(w, 2), 0);
    EXPECT_EQ(idFichaDeFila(w, 3), 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"fichas deposito\"")), fichasAntes + 2);
    // Two vouchers of 1,000 came off the 4,000 of f1, and nothing of the third reached it.
    EXPECT_EQ(saldo(f1), Currency(2000));
    EXPECT_EQ(saldo(f2), Currency(2500));
    // Saving again saves only the third.
    w->fallaEn = nullptr;
    w->ui->btnGuardar->click();
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Los depósitos se guardaron correctamente"));
    // Three more than at the start and not five: the two rows already saved are not stored again.
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"fichas deposito\"")), fichasAntes + 3);
    EXPECT_EQ(saldo(f1), Currency(1000));
    EXPECT_EQ(saldo(f2), Currency(2500));
}

TEST_F(DepositosDirectos, UnClienteExcluidoNoRecibePagos) {
    // An invoice of another customer, older than the three of customer 2.
    const int otro =
        int(uno(QStringLiteral("SELECT MIN(idcliente) FROM clientes WHERE idempresa = 1 AND idcliente <> :c"),
                {{"c", idCliente}}));
    // facturaDel invoices customer 2, so the invoice is moved to the other customer afterwards. It
    // shares f1's date but has a lower number.
    const int f0 = facturaDel(20, QDate(2024, 8, 1), Currency(700));
    exec(QStringLiteral("UPDATE facturas SET idcliente = :c WHERE idfactura = :f"), {{"c", otro}, {"f", f0}});
    // The preview counts this invoice too, 9,500 + 700, because the exclusion is entered only
    // after it; for the same reason no voucher is passed here.
    auto *w = captura({}, "10,200.00");
    w->ui->mmoIDCtes->appendPlainText(QString::number(otro));
    escribe(w->ui->edtFecha, QStringLiteral("12/08/2024"));
    escribe(w->ui->edtValorFicha, QStringLiteral("4500"));
    w->ui->btnAgregar->click();
    w->ui->btnGuardar->click();
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Los depósitos se guardaron correctamente"))
        << dlg->texts().join(u'|').toStdString();
    // With f0 left out, the 4,500 covers the 4,000 of f1 and 500 of f2, which keeps 2,000.
    EXPECT_EQ(saldo(f0), Currency(700));
    EXPECT_EQ(saldo(f1), Currency());
    EXPECT_EQ(saldo(f2), Currency(2000));
}

}  // namespace
}  // namespace qv::test
