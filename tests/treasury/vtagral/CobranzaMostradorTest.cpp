// Counter-sale deposits: the save of the vouchers of one invoice, its
// register rows and movements for each case of a table, the balance carried
// from one voucher to the next of a save, a failing second voucher, and the
// window from the keyboard.
#include "platform/ui/Grid.h"
#include "tests/treasury/vtagral/VtaGralFixture.h"
#include "treasury/vtagral/CobranzaMostrador.h"
#include "treasury/vtagral/TfrmAltaDepositosVtaMostrador.h"
#include "ui_TfrmAltaDepositosVtaMostrador.h"

namespace qv::test {
namespace {

using qv::vtagral::FichaMostrador;
using qv::vtagral::GuardadoMostrador;

// Fixture for saving counter-sale vouchers. The tests share the data in e, set up here for August
// 2024, and check a save through the invoice's register rows, its balance and the accounting
// movements.
class CobranzaMostrador : public VtaGral {
protected:
    void SetUp() override {
        VtaGral::SetUp();
        // After a skip in the base fixture the rest must not run, as the base has stopped before
        // finishing its own preparation.
        if (IsSkipped()) return;
        e.Ejercicio = 2024;
        e.Mes = 8;
        e.NumDeposito = e.NumPoliza = 1;
        tipoDelCatalogo(e, QStringLiteral("Facturas"));
    }
    // The invoice row of the window; its IVA was posted to the subaccount "16".
    FilaFactura fila(int idFactura, bool conIVA) {
        FilaFactura f = qv::vtagral::FilaFacturaMostrador(idFactura);
        // Without conIVA the name stays as FilaFacturaMostrador gave it. The dollar cases use that
        // form, and their IVA is 0.
        if (conIVA) f.nomCtaIVA = QStringLiteral("16");
        return f;
    }
    QStringList registros(int idFactura) {
        // Lists only the payments applied to the invoice, in the order they were saved, each as
        // state, balance before and balance after: half of 1160 paid gives "Pendiente de pago
        // 1160.00 580.00". The table name contains a space and has to be quoted.
        db::Query q(business(), QStringLiteral("SELECT estadoregistro, saldoanterior, saldonuevo FROM \"facturas "
                                               "registro\" WHERE idfactura = :f AND tiporegistro = 'Abono' "
                                               "ORDER BY idfacturaregistro"));
        q.bind(QStringLiteral("f"), idFactura);
        QStringList l;
        for (q.open(); !q.eof(); q.next())
            l << QStringLiteral("%1 %2 %3")
                     .arg(q.field(QStringLiteral("estadoregistro")).asString())
                     .arg(q.field(QStringLiteral("saldoanterior")).asCurrency().toString(2))
                     .arg(q.field(QStringLiteral("saldonuevo")).asCurrency().toString(2));
        return l;
    }
    int movimientoDe(int idFicha) {
        // The filter on documentoref is needed because ids of other kinds of document can have the
        // same value. MIN reduces the voucher's several rows to a single number.
        return int(uno(QStringLiteral("SELECT MIN(nummovimiento) FROM contabilidad WHERE iddocumentoref = :f AND "
                                      "documentoref = 'Ficha'"),
                       {{"f", idFicha}}));
    }
};

// Amounts and rates are kept as text and parsed into Currency and Rate, so no binary fraction gets
// in. registro is the line expected from registros, and each movement gives its type, a Cuenta and
// an amount.
struct Caso {
    const char *nombre;
    bool dolares;
    const char *total, *iva, *tcFactura, *tcDia, *ficha;
    const char *registro;
    std::vector<std::tuple<const char *, int, const char *>> movimientos;  // account 0 bank, 1 customer, ...
};

// The values index the cuentas array in the test below, so both must keep the same order. The enum
// is unscoped so that its names convert to the int of the tuple.
enum Cuenta { Banco, Cliente, IVAPorCobrar, IVACobrado, FluctBanco, FluctCliente, Ganancia, Perdida };

TEST_F(CobranzaMostrador, CadaCasoDejaSuRegistroYSusMovimientosCuadrados) {
    // Paying 580 of 1160 moves the same half of the IVA, 160 x 580 / 1160 = 80. In dollars the 100
    // is posted as it is and the rest of its peso value goes to the fluctuation accounts: bank 100
    // x (17.5 - 1) = 1650, customer 100 x (17 - 1) = 1600, and the 50 between them is the gain.
    // With the rates swapped it is a loss.
    const std::vector<Caso> casos = {
        {"factura pagada completa",
         false,
         "1160",
         "160",
         "1",
         "0",
         "1160",
         "Pagado 1160.00 0.00",
         {{"Cargo", Banco, "1160.00"},
          {"Cargo", IVAPorCobrar, "160.00"},
          {"Abono", IVACobrado, "160.00"},
          {"Abono", Cliente, "1160.00"}}},
        {"media factura",
         false,
         "1160",
         "160",
         "1",
         "0",
         "580",
         "Pendiente de pago 1160.00 580.00",
         {{"Cargo", Banco, "580.00"},
          {"Cargo", IVAPorCobrar, "80.00"},
          {"Abono", IVACobrado, "80.00"},
          {"Abono", Cliente, "580.00"}}},
        {"dólares con ganancia",
         true,
         "100",
         "0",
         "17",
         "17.5",
         "100",
         "Pagado 100.00 0.00",
         {{"Cargo", Banco, "100.00"},
          {"Abono", Cliente, "100.00"},
          {"Cargo", FluctBanco, "1650.00"},
          {"Abono", FluctCliente, "1600.00"},
          {"Abono", Ganancia, "50.00"}}},
        {"dólares con pérdida",
         true,
         "100",
         "0",
         "17.5",
         "17",
         "100",
         "Pagado 100.00 0.00",
         {{"Cargo", Banco, "100.00"},
          {"Abono", Cliente, "100.00"},
          {"Cargo", FluctBanco, "1600.00"},
          {"Abono", FluctCliente, "1650.00"},
          {"Cargo", Perdida, "50.00"}}},
    };
    // Raised before each use, so the invoices are 41 to 44 and no case meets the rows of another.
    // The same number also serves as the voucher number.
    int numero = 40;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const int id = factura(++numero, c.dolares, Currency::fromString(QString::fromLatin1(c.total)),
                               Currency::fromString(QString::fromLatin1(c.total)), c.tcFactura,
                               Currency::fromString(QString::fromLatin1(c.iva)));
        // e outlives the case, so the day's rate is set each time, even to 0 for the invoices in
        // pesos.
        e.TipoCambio = Rate::fromString(QString::fromLatin1(c.tcDia));
        // The fields are the day, the voucher number, the amount and the id. The id starts at 0
        // and the save fills it in, which is how the movements are found afterwards.
        std::vector<FichaMostrador> fichas{{10, numero, Currency::fromString(QString::fromLatin1(c.ficha)), 0}};
        GuardadoMostrador g(e);
        ASSERT_TRUE(g.GuardaFichas(fila(id, !c.dolares), fichas)) << g.MensajeErrores.toStdString();
        ASSERT_GT(fichas[0].idFicha, 0);
        EXPECT_EQ(registros(id), QStringList{QString::fromUtf8(c.registro)});
        const int m = movimientoDe(fichas[0].idFicha);
        // Charges and credits must cancel out, whatever the accounts are. In the first case both
        // sides add up to 1320.
        EXPECT_EQ(descuadre(m), Currency());
        const int cuentas[] = {bancoPesos,
                               cuentasCliente(idCliente).cuenta,
                               62,
                               67,
                               e.IDCuentaFluctuacionBanco,
                               cuentasCliente(idCliente).fluctuacion,
                               e.IDSubCtaGananciaCambiaria,
                               e.IDSubCtaPerdidaCambiaria};
        QStringList esperado;
        for (const auto &[tipo, cuenta, importe] : c.movimientos) esperado << mov(tipo, cuentas[cuenta], importe);
        // Sorted so that the comparison does not depend on the order in which the case lists its
        // movements.
        esperado.sort();
        EXPECT_EQ(movimientos(m), esperado);
    }
}

TEST_F(CobranzaMostrador, ElSaldoPasaDeUnaFichaALaSiguiente) {
    const int id = factura(50, false, Currency(1160), Currency(1160), "1", Currency(160));
    // The second voucher has to start from what the first one left: 1160 - 500 = 660, then 660 -
    // 660 = 0. Starting again from 1160 would leave 500 and the invoice still pending.
    std::vector<FichaMostrador> fichas{{10, 1, Currency(500), 0}, {11, 2, Currency(660), 0}};
    GuardadoMostrador g(e);
    ASSERT_TRUE(g.GuardaFichas(fila(id, true), fichas)) << g.MensajeErrores.toStdString();
    EXPECT_EQ(registros(id),
              (QStringList{QStringLiteral("Pendiente de pago 1160.00 660.00"), QStringLiteral("Pagado 660.00 0.00")}));
    EXPECT_EQ(saldo(id), Currency());
    EXPECT_EQ(estado(id), QStringLiteral("Pagado"));
}

TEST_F(CobranzaMostrador, LaSegundaFichaQueFallaDejaLaPrimera) {
    const int id = factura(51, false, Currency(1160), Currency(1160), "1", Currency(160));
    std::vector<FichaMostrador> fichas{{10, 1, Currency(500), 0}, {11, 2, Currency(660), 0}};
    GuardadoMostrador g(e);
    // Returning true makes that step fail. Vouchers are counted from 0, so 1 is the second,
    // stopped at its balance check after the first has been saved.
    g.fallaEn = [](int ficha, GuardadoFicha::Paso p) { return ficha == 1 && p == GuardadoFicha::Paso::Cuadre; };
    // Counted after the invoice is created, so that only rows written by the save enter the
    // difference.
    const qint64 antes = escrito();
    // The save reports failure although the first voucher stays. The caller can tell which one was
    // stored by its id: above 0 for the first, still 0 for the second. The balance keeps the first
    // payment, 1160 - 500 = 660.
    EXPECT_FALSE(g.GuardaFichas(fila(id, true), fichas));
    EXPECT_GT(fichas[0].idFicha, 0);
    EXPECT_EQ(fichas[1].idFicha, 0);
    EXPECT_EQ(saldo(id), Currency(660));
    // The first voucher's rows only: voucher, line, register, four movements
    // and its place in the deposit.
    EXPECT_EQ(escrito(), antes + 8);
}

TEST_F(CobranzaMostrador, LosChequeosJuntanSusMensajes) {
    const int id = factura(52, false, Currency(1160), Currency(1160));
    GuardadoMostrador g(e);
    e.IDCuentaBanco = bancoPesos;
    std::vector<FichaMostrador> fichas{{31, 7, Currency(1200), 0}};
    // Three things are wrong at once: policy number 0, 1200 applied to a balance of 1160, and day
    // 31 in September, which has 30. The check does not stop at the first. Voucher 7 is named in
    // the last message as F-7.
    EXPECT_FALSE(g.ValidaDatos(QStringLiteral("BANCO"), QStringLiteral("2024"), QStringLiteral("9"),
                               QStringLiteral("0"), fila(id, false), fichas));
    // The spaces between the joined messages, two in one place, and the one at the end are part of
    // the exact comparison.
    EXPECT_EQ(g.MensajeErrores,
              QStringLiteral("Capture el número de la póliza.  El importe aplicado es mayor al saldo "
                             "de la factura, verifique. Debe capturar un día válido para el mes F-7. "));
}

TEST_F(CobranzaMostrador, LaVentanaGuardaDosFichasDeUnaFactura) {
    factura(53, false, Currency(1160), Currency(1160), "1", Currency(160));
    auto *w = abre<TfrmAltaDepositosVtaMostrador>("TfrmAltaDepositosVtaMostrador", "  -  DEPÓSITOS VENTAS MOSTRADOR");
    auto *u = w->ui.get();
    u->cbxNomBanco->setCurrentIndex(u->cbxNomBanco->findText(QStringLiteral("BANCO DEMOSTRACION - 0123456789")));
    escribe(u->edtEjercicio, QStringLiteral("2024"));
    enter(u->edtEjercicio);
    escribe(u->edtMes, QStringLiteral("8"));
    enter(u->edtMes);
    // Called directly once year and month are in place, since the policy number and its date, the
    // last day of August, are checked right after it.
    w->cbxNomBancoChange();
    EXPECT_EQ(u->edtNumPoliza->text(), QStringLiteral("1"));
    EXPECT_EQ(u->edtFechaPoliza->text(), QStringLiteral("31/08/2024"));
    escribe(u->edtNumFactura, QStringLiteral("R53"));
    u->chkEsElectronica->setChecked(true);
    u->btnSeleccionarFacturas->click();
    qv::ui::Grid *g = u->grdDepositos;
    // A fatal check, because the steps below work on rows that exist only if the invoice was
    // found. The failure shows whatever messages the window gave.
    ASSERT_EQ(u->grdFacturas->cell(TfrmAltaDepositosVtaMostrador::colSaldo, 1), QStringLiteral("1,160.00"))
        << dlg->texts().join(u'|').toStdString();
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->cell(TfrmAltaDepositosVtaMostrador::colNumFichaComp, 1), QStringLiteral("1"));
    g->setCell(TfrmAltaDepositosVtaMostrador::colDia, 1, QStringLiteral("10"));
    g->setCell(TfrmAltaDepositosVtaMostrador::colImporte, 1, QStringLiteral("500"));
    // The new row gets the next voucher number. The test types only an amount into it, no day, and
    // the save must still go through without messages.
    ASSERT_TRUE(w->AgregaFila()) << dlg->texts().join(u'|').toStdString();
    EXPECT_EQ(g->cell(TfrmAltaDepositosVtaMostrador::colNumFichaComp, 2), QStringLiteral("2"));
    g->setCell(TfrmAltaDepositosVtaMostrador::colImporte, 2, QStringLiteral("660"));
    // 500 and 660 add up to the whole balance, so both the total and the amount left to apply
    // follow the cells without any further action.
    EXPECT_EQ(u->edtTotalDepositos->text(), QStringLiteral("1,160.00"));
    EXPECT_EQ(u->grdFacturas->cell(TfrmAltaDepositosVtaMostrador::colPorAplicar, 1), QStringLiteral("0.00"));
    // Earlier messages are dropped so that the empty list below speaks for the save alone.
    dlg->clear();
    u->btnGuardar->click();
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'|').toStdString();
    EXPECT_GT(g->cell(TfrmAltaDepositosVtaMostrador::colIDFicha, 1).toInt(), 0);
    EXPECT_GT(g->cell(TfrmAltaDepositosVtaMostrador::colIDFicha, 2).toInt(), 0);
    // The heading row, the two saved vouchers and a new row numbered 3, added for the next
    // voucher.
    EXPECT_EQ(g->rowCount(), 4);
    EXPECT_EQ(g->cell(TfrmAltaDepositosVtaMostrador::colNumFichaComp, 3), QStringLiteral("3"));
    EXPECT_EQ(u->grdFacturas->cell(TfrmAltaDepositosVtaMostrador::colSaldo, 1), QStringLiteral("0.00"));
}

}  // namespace
}  // namespace qv::test
