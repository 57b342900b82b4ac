// A reimbursement paid from the payment window's petty-cash kind: listed as
// pending, applied, paid by a cheque (balance 0, "Pagado") with its IVA moved
// to "IVA RECUPERADO", after which the petty-cash save refuses it; paid from
// several connections at once, it is paid once.
#include "data/Tqry.h"
#include "payments/GuardaPago.h"
#include "payments/PanelPago.h"
#include "payments/ReembolsoCaja.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"
#include "tests/payments/cajachica/CajaChicaFixture.h"
#include "tests/support/Simultaneos.h"

#include <QThread>

#include <atomic>

using qv::Currency;
using qv::payments::FilaCajaPago;

namespace qv::test {
namespace {

// The payment window's petty-cash panel reduced to its rows, with no widgets. A test fills `filas`
// through AplicaCajas() and hands the panel to GuardaPago::Guarda(); the total and the ledger
// entries are then worked out from those same rows by the functions of the payments code.
class PanelCajas : public qv::payments::PanelPago {
public:
    QVector<FilaCajaPago> filas;
    QWidget *panel() override { return nullptr; }
    QWidget *primerControl() override { return nullptr; }
    Currency total() const override { return qv::payments::TotalCajasPago(filas); }
    void limpia() override { filas.clear(); }
    // Accepts anything, so a test that wants the rows checked has to call RevisaCajasPago() itself
    // before saving.
    bool valida(qv::payments::Pago &) override { return true; }
    void contabiliza(qv::payments::Pago &p) override { qv::payments::ContabilizarCajaChica(p, filas); }
};

// Adds to the petty-cash fixture the query object that the payment code is run with, and a
// ready-made cheque to pay with.
class PagoCaja : public CajaChicaDb {
protected:
    void SetUp() override {
        CajaChicaDb::SetUp();
        if (IsSkipped()) return;
        qry_ = std::make_unique<Tqry>();
        // `qry` is declared outside this class and only borrows the object; qry_ owns it.
        qry = qry_.get();
    }
    void TearDown() override {
        // The borrowed pointer is cleared before its owner frees the object, so it never points at
        // freed memory, and both go before the base tears down its own part. After a skipped
        // SetUp() qry_ is empty and the reset does nothing.
        qry = nullptr;
        qry_.reset();
        CajaChicaDb::TearDown();
    }
    // A cheque in pesos from the company's bank 1, complete but not saved. Its IDCheque means
    // something only after GuardaPago::Guarda(), and the tests look up the ledger entries by it.
    qv::payments::Pago cheque(int numero, Currency importe) {
        qv::payments::Pago p;
        p.IDBancoCuenta = int(uno(
            QStringLiteral("SELECT idcuentacontable FROM \"bancos cuentas\" WHERE idempresa = 1 AND numbanco = 1")));
        p.TipoMonedaBanco = QStringLiteral("Pesos");
        p.TipoCheque = QStringLiteral("Cheque");
        p.NumCheque = numero;
        // Both dates fall in the year and month set just below; change them together.
        p.FechaCaptura = p.FechaCheque = QDate(2024, 3, 20).startOfDay();
        p.Ejercicio = 2024;
        p.Mes = 3;
        p.ImporteCheque = importe;
        p.Beneficiario = QStringLiteral("CAJA CHICA");
        p.Cuentas = qv::payments::CuentasPago::Busca();
        return p;
    }
    std::unique_ptr<Tqry> qry_;
};

TEST_F(PagoCaja, UnChequePagaElReembolso) {
    // Totals of 1,160.00 and 580.00 carry 160.00 and 80.00 of IVA at 16 %: 1,740.00 to pay and
    // 240.00 of IVA to move.
    qv::cajachica::CajaChica c =
        nueva({recibo("1", "1160", papeleria, QStringLiteral("Papelería"), moral, QStringLiteral("Moral")),
               recibo("2", "580", papeleria, QStringLiteral("Papelería"), moral, QStringLiteral("Moral"))});
    qv::cajachica::GuardaCajaChica g;
    ASSERT_TRUE(g.Guarda(c, cuentas)) << g.Errores.toStdString();
    const QString etiqueta = QStringLiteral("3 - %1").arg(c.NumCajaChica);
    // Checked before paying, so that its absence from the list afterwards shows the effect of the
    // payment.
    ASSERT_TRUE(qv::payments::CajasPendientes(2024).contains(etiqueta));

    PanelCajas panel;
    QString mensaje;
    qv::payments::AplicaCajas({etiqueta}, 2024, mx("1740"), panel.filas, mensaje);
    ASSERT_EQ(mensaje, QString());
    ASSERT_EQ(panel.filas.size(), 1);
    EXPECT_EQ(panel.filas[0].importe.toString(2), QStringLiteral("1740.00"));
    qv::payments::Pago p = cheque(901, mx("1740"));
    // PanelCajas::valida() lets everything through, so the check on the rows is made here.
    ASSERT_EQ(qv::payments::RevisaCajasPago(panel.filas, p.FechaCaptura.date(), p.Cuentas.IDSubCtaCajasChicas),
              QString());
    qv::payments::GuardaPago pago;
    ASSERT_TRUE(pago.Guarda(p, {&panel})) << (p.Errores + p.Avisos.join(u' ')).toStdString();

    // The balance and state are read back from the database, since `c` still holds what it had
    // when it was saved.
    qv::db::Query v(business(), QStringLiteral("SELECT saldoapagar, estadoregistro FROM vista_caja_chica WHERE "
                                               "idcajachica = :c"));
    v.bind(QStringLiteral("c"), c.IDCajaChica);
    v.open();
    EXPECT_EQ(v.field(QStringLiteral("saldoapagar")).asCurrency().toString(2), QStringLiteral("0.00"));
    EXPECT_EQ(v.field(QStringLiteral("estadoregistro")).asString(), QStringLiteral("Pagado"));
    EXPECT_FALSE(qv::payments::CajasPendientes(2024).contains(etiqueta));
    const int recuperado =
        f().IDSubCuentaPorNomFijo(f().IDCuentaPorNomFijo(QStringLiteral("IVA RECUPERADO")), QStringLiteral("16"));
    // The whole IVA, 160.00 + 80.00, is charged to the recovered account by this cheque. uno()
    // gives the stored integer, hence the comparison with raw().
    EXPECT_EQ(uno(QStringLiteral("SELECT SUM(importe) FROM contabilidad WHERE documentoref = 'CH' AND iddocumentoref "
                                 "= :c AND idcuentacontable = :k AND tipomovimiento = 'Cargo'"),
                  {{"c", p.IDCheque}, {"k", recuperado}}),
              mx("240").raw());
    // The other side of the same entry: the 240.00 leaves the account it was waiting in.
    EXPECT_EQ(uno(QStringLiteral("SELECT SUM(importe) FROM contabilidad WHERE documentoref = 'CH' AND iddocumentoref "
                                 "= :c AND idcuentacontable = :k AND tipomovimiento = 'Abono'"),
                  {{"c", p.IDCheque}, {"k", iva16}}),
              mx("240").raw());

    // Paid, the reimbursement can no longer be changed: refused before any write.
    c.EsModificacion = true;
    // The two Consulta fields carry the date and number under which the reimbursement was stored,
    // which is how the change refers to it.
    c.FechaConsulta = c.Fecha;
    c.NumCajaConsulta = c.NumCajaChica;
    c.Recibos << recibo("3", "116", papeleria, QStringLiteral("Papelería"), moral, QStringLiteral("Moral"));
    // Taken just before the refused save and compared after it: an equal reading shows that the
    // refusal left nothing half written.
    const qint64 antes = escritos();
    EXPECT_FALSE(g.Guarda(c, cuentas));
    EXPECT_EQ(g.Errores,
              QStringLiteral("No se puede modificar la caja chica seleccionada, tiene cheque(s) relacionado(s)"));
    EXPECT_EQ(escritos(), antes);
}

// Cheques of odd amounts paying one reimbursement, one after the other:
// each moves, for each subaccount and RFC, its IVA × paid ÷ total rounded
// once to cents from "por recuperar" to "recuperado"; the cheque that
// settles it takes what the earlier ones left, so nothing of its IVA stays
// in "IVA POR RECUPERAR".
TEST_F(PagoCaja, ElUltimoChequeTomaLoQueQuedaDelIVA) {
    // The cheques of a case must add up to its receipts, or the checks after the loop fail: 3 ×
    // 300,000 + 260,000 = 1,160,000.00, and 2 × 333.33 + 493.34 = 1,160.00.
    struct Caso {
        std::vector<std::pair<const char *, bool>> recibos;          // total, of the legal person's RFC
        std::vector<std::pair<const char *, const char *>> cheques;  // amount, IVA it moves
    };
    const Caso casos[] = {
        // 1,160,000.00 of which 160,000.00 IVA: 160,000 × 300,000 ÷
        // 1,160,000 = 41,379.3103 (the quotient first, 0.2586 × 160,000,
        // moved 41,376.00); the last 260,000 takes 160,000 − 3 × 41,379.31 =
        // 35,862.07.
        {{{"1160000", true}},
         {{"300000", "41379.31"}, {"300000", "41379.31"}, {"300000", "41379.31"}, {"260000", "35862.07"}}},
        // Two receipts of 580.00 (80.00 IVA each) of two RFCs: each RFC's
        // 80 × 333.33 ÷ 1,160 = 22.9883 is 22.99, 45.98 a cheque, twice;
        // the last 493.34 takes 80 − 45.98 = 34.02 of each, 68.04.
        {{{"580", true}, {"580", false}}, {{"333.33", "45.98"}, {"333.33", "45.98"}, {"493.34", "68.04"}}},
    };
    const int recuperado =
        f().IDSubCuentaPorNomFijo(f().IDCuentaPorNomFijo(QStringLiteral("IVA RECUPERADO")), QStringLiteral("16"));
    ASSERT_GT(recuperado, 0);
    int numero = 0, cheque = 920;
    for (const Caso &k : casos) {
        qv::cajachica::CajaChica c = nueva({});
        // Both cases are saved in the same database, so each takes its own number and with it its
        // own label.
        c.NumCajaChica = ++numero;
        int folio = 0;
        for (const auto &[total, moralRFC] : k.recibos) {
            // The temporary QByteArray lives until the end of the full statement, so the pointer
            // to its text is good for the whole call.
            c.Recibos << recibo(QByteArray::number(++folio).constData(), total, papeleria, QStringLiteral("Papelería"),
                                moralRFC ? moral : fisica,
                                moralRFC ? QStringLiteral("Moral") : QStringLiteral("Física"));
            // nueva() was given no receipts, so the amount to reimburse has to grow here with each
            // one added.
            c.ImporteReembolso += c.Recibos.last().total;
        }
        qv::cajachica::GuardaCajaChica g;
        ASSERT_TRUE(g.Guarda(c, cuentas)) << g.Errores.toStdString();
        const QString etiqueta = QStringLiteral("3 - %1").arg(c.NumCajaChica);
        for (const auto &[importe, iva] : k.cheques) {
            // A new panel for each cheque: AplicaCajas() works from what the reimbursement owes at
            // that moment, after the cheques already saved.
            PanelCajas panel;
            QString mensaje;
            qv::payments::AplicaCajas({etiqueta}, 2024, mx(importe), panel.filas, mensaje);
            ASSERT_EQ(mensaje, QString()) << importe;
            ASSERT_EQ(panel.filas.size(), 1) << importe;
            // The local counter `cheque` hides the fixture's method of that name, hence this->.
            qv::payments::Pago p = this->cheque(++cheque, mx(importe));
            qv::payments::GuardaPago pago;
            ASSERT_TRUE(pago.Guarda(p, {&panel})) << (p.Errores + p.Avisos.join(u' ')).toStdString();
            // What this one cheque moved on an account, on one side. COALESCE makes "no entries" a
            // plain zero, so a missing entry shows up as a wrong amount.
            const auto movido = [&](const char *tipo, int cuenta) {
                return Currency::fromRaw(uno(QStringLiteral("SELECT COALESCE(SUM(importe), 0) FROM contabilidad WHERE "
                                                            "documentoref = 'CH' AND iddocumentoref = :c AND "
                                                            "idcuentacontable = :k AND tipomovimiento = :t"),
                                             {{"c", p.IDCheque}, {"k", cuenta}, {"t", QString::fromLatin1(tipo)}}));
            };
            EXPECT_EQ(movido("Cargo", recuperado), mx(iva)) << importe;
            EXPECT_EQ(movido("Abono", iva16), mx(iva)) << importe;
        }
        EXPECT_FALSE(qv::payments::CajasPendientes(2024).contains(etiqueta));
        // Selected by the reimbursement and not by the cheque, so the charge made when it was
        // saved and the credits of all its cheques meet in one sum. In the first case 160,000.00 −
        // 3 × 41,379.31 − 35,862.07 = 0.
        EXPECT_EQ(uno(QStringLiteral("SELECT COALESCE(SUM(CASE WHEN tipomovimiento = 'Cargo' THEN importe ELSE "
                                     "-importe END), 0) FROM contabilidad WHERE documento = 'Caja' AND iddocumento = "
                                     ":c AND idcuentacontable = :k"),
                      {{"c", c.IDCajaChica}, {"k", iva16}}),
                  0)
            << k.cheques.size() << " cheques";
    }
}

// The amount to apply spreads over the chosen documents in order.
TEST_F(PagoCaja, ReparteElSaldo) {
    qv::cajachica::CajaChica a =
        nueva({recibo("1", "300", papeleria, QStringLiteral("Papelería"), moral, QStringLiteral("Moral"))});
    qv::cajachica::CajaChica b =
        nueva({recibo("2", "400", papeleria, QStringLiteral("Papelería"), moral, QStringLiteral("Moral"))});
    // Each needs a number of its own, because the labels below tell the three apart by it alone.
    b.NumCajaChica = 2;
    qv::cajachica::CajaChica c =
        nueva({recibo("3", "100", papeleria, QStringLiteral("Papelería"), moral, QStringLiteral("Moral"))});
    c.NumCajaChica = 3;
    qv::cajachica::GuardaCajaChica g;
    for (auto *x : {&a, &b, &c}) ASSERT_TRUE(g.Guarda(*x, cuentas)) << g.Errores.toStdString();
    QVector<FilaCajaPago> filas;
    QString mensaje;
    const QStringList elegidas{QStringLiteral("3 - %1").arg(a.NumCajaChica),
                               QStringLiteral("3 - %1").arg(b.NumCajaChica),
                               QStringLiteral("3 - %1").arg(c.NumCajaChica)};
    // 500.00 covers the 300.00 of the first, leaves 200.00 for the second, which owes 400.00, and
    // nothing for the third. The third still gets a row, with 0.00, so the rows match the chosen
    // labels one to one.
    qv::payments::AplicaCajas(elegidas, 2024, mx("500"), filas, mensaje);
    ASSERT_EQ(filas.size(), 3);
    EXPECT_EQ(filas[0].importe.toString(2), QStringLiteral("300.00"));
    EXPECT_EQ(filas[1].importe.toString(2), QStringLiteral("200.00"));
    EXPECT_EQ(filas[2].importe.toString(2), QStringLiteral("0.00"));
    // A label that matches no reimbursement is reported in `mensaje`, with the label in it.
    qv::payments::AplicaCajas({QStringLiteral("3 - 99")}, 2024, mx("500"), filas, mensaje);
    EXPECT_EQ(mensaje, QStringLiteral(" No se encontró la caja chica seleccionada ( 3 - 99). "));
}

// Three payments of the whole of one reimbursement saved at once, each
// holding its write open a moment after its register row: the first pays it,
// the others find nothing left to pay (-237) once it committed.  Without the
// reimbursement's row taken first, on PostgreSQL each read the whole balance
// and it was paid three times.
TEST_F(PagoCaja, PagosSimultaneosNoLaPaganDosVeces) {
    qv::cajachica::CajaChica c =
        nueva({recibo("1", "1160", papeleria, QStringLiteral("Papelería"), moral, QStringLiteral("Moral"))});
    qv::cajachica::GuardaCajaChica g;
    ASSERT_TRUE(g.Guarda(c, cuentas)) << g.Errores.toStdString();
    constexpr int Hilos = 3;
    // Atomic because the threads count in them at the same time.
    std::atomic<int> pagos{0}, rechazos{0};
    // Each thread works on the connection `k` it is handed; of the shared `c` they only read the
    // id, which needs no lock.
    const QStringList fallas = qv::test::enHilos(endpoint(), Hilos, [&](qv::db::Connection &k, int t) {
        qv::db::Transaction unidad(k);
        // The register procedure is called directly and not through GuardaPago, so that the test
        // decides how long the transaction stays open. Each thread claims the full 1,160.00 as the
        // earlier balance, as if it were alone.
        qv::db::StoredProc r(k, QStringLiteral("stpAltaCajaChicaRegistro;1"));
        r.setParam(QStringLiteral("pIDCajaChica"), c.IDCajaChica)
            .setParam(QStringLiteral("pFechaRegistro"), QDate(2024, 3, 20).startOfDay())
            .setParam(QStringLiteral("pEstadoRegistro"), QStringLiteral("Pagado"))
            .setParam(QStringLiteral("pTipoRegistro"), QStringLiteral("Abono"))
            .setParam(QStringLiteral("pFormaPago"), QStringLiteral("Cheque"))
            .setParam(QStringLiteral("pCantidadPagada"), mx("1160"))
            .setParam(QStringLiteral("pSaldoapagar"), Currency())
            .setParam(QStringLiteral("pSaldoAnterior"), mx("1160"))
            .setParam(QStringLiteral("pSaldoNuevo"), Currency())
            .setParam(QStringLiteral("pIDCheque"), t + 1)
            .setParam(QStringLiteral("pIDFichaDeposito"), 0)
            .setParam(QStringLiteral("pIDTarjetaCredito"), 0)
            .setParam(QStringLiteral("pIDDocumento"), 0)
            .setParam(QStringLiteral("pUsuario"), QStringLiteral("hilo%1").arg(t));
        r.execute();
        // Looked at before the general check, which would take -237 for an error too. The thread
        // leaves without a commit.
        if (r.returnValue() == -237) {
            ++rechazos;
            return;
        }
        if (r.returnValue() <= 0) throw std::runtime_error("pago no registrado: " + std::to_string(r.returnValue()));
        // Counts the payments the procedure accepted, before the commit: if two threads got this
        // far, the count would show it.
        ++pagos;
        // The others start their payment meanwhile.
        QThread::msleep(400);
        unidad.commit();
    });
    // First of the checks, because the counts mean little if a thread broke off with an error.
    ASSERT_TRUE(fallas.isEmpty()) << fallas.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(pagos.load(), 1);
    EXPECT_EQ(rechazos.load(), Hilos - 1);
    // The sum stored in the register must agree with the counters: a second payment would make it
    // 2,320.00.
    EXPECT_EQ(uno(QStringLiteral("SELECT SUM(cantidadpagada) FROM \"caja chica registro\" WHERE idcajachica = :c AND "
                                 "tiporegistro = 'Abono'"),
                  {{"c", c.IDCajaChica}}),
              mx("1160").raw());
    EXPECT_FALSE(qv::payments::CajasPendientes(2024).contains(QStringLiteral("3 - %1").arg(c.NumCajaChica)));
}

// Needs no database. A plain comparison of dates would not pass: 20 May 2024 is later than 30
// April 2024, and 5 April 2025 later still, yet both are expected to give false. Only January 2025
// against December 2024 gives true.
TEST(FechaCajaPago, Casos) {
    const struct {
        QDate documento, pago;
        bool posterior;
    } casos[] = {{QDate(2024, 5, 20), QDate(2024, 4, 30), false},
                 {QDate(2025, 1, 5), QDate(2024, 12, 31), true},
                 {QDate(2025, 4, 5), QDate(2024, 4, 30), false}};
    for (const auto &k : casos)
        EXPECT_EQ(qv::payments::CajaPosteriorAlPago(k.documento, k.pago), k.posterior)
            << k.documento.toString().toStdString();
}

}  // namespace
}  // namespace qv::test
