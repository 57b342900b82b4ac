// The month-end exchange-rate adjustment: two dollar suppliers revalued at
// the two month-end rates, loss when the rate rises and gain when it falls,
// to the cent; the entry balanced, a rerun replacing it, and the schedule.
#include "accounting/reportes/TfrmRepCedulaAjuste.h"
#include "platform/sheet/ModeloRejilla.h"
#include "shell/VentanasRegistro.h"
#include "tests/accounting/polizas/PolizasFixture.h"
#include "tests/support/LibrosCuadran.h"
#include "ui_TfrmRepCedulaAjuste.h"

#include <QPointer>

namespace {

using VCedula = TfrmRepCedulaAjuste;

// Seeds two dollar suppliers, their invoices, one payment and month-end rates, then drives the
// adjustment window as a user would and reads the results from its grid and from the ledger
// tables. SetUp fills the tables through the small insert helpers; corre types a month and runs
// it; fila and buscaFila read the grid back as text. The window is created on the first run and
// kept for later ones, so March, its rerun and April follow one another on the same grid and the
// same books. Amounts are integers with four decimals and rates integers with ten.
class CedulaAjuste : public qv::test::PolizasDb {
protected:
    void SetUp() override {
        PolizasDb::SetUp();
        // The base SetUp may skip the test; a return from it does not stop this one, so without
        // the check the inserts below would still run.
        if (IsSkipped()) return;
        // Must come before the helpers below, which all store this id as the currency of their
        // rows.
        dolar = uno(QStringLiteral("SELECT idmoneda FROM monedas WHERE clavesat = 'USD'"));
        // The last rate of February is the opening rate of the March run: 170500000000 is 17.05.
        // March closes at 17.2345, which in turn opens April, closing at 16.9876.
        tasa(QDate(2024, 2, 29), 170500000000LL);
        tasa(QDate(2024, 3, 15), 180000000000LL);  // not the month's last
        tasa(QDate(2024, 3, 28), 172345000000LL);
        tasa(QDate(2024, 4, 30), 169876000000LL);
        const qint64 a = proveedor(901, QStringLiteral("ACME IMPORT"));
        const qint64 b = proveedor(902, QStringLiteral("BETA SUPPLY"));
        // The id is kept because the payment below is booked against this invoice.
        const qint64 fa = factura(a, QDate(2024, 2, 10), 10000000);  // 1,000.00 USD
        factura(b, QDate(2024, 3, 5), 25005000);                     // 2,500.50 USD
        factura(b, QDate(2024, 4, 2), 99990000);                     // after March
        // A payment of 200.00 USD inside March. The invoice row keeps its full saldoapagar of
        // 1,000.00, so the 800.00 expected later can come only from this row.
        exec(QStringLiteral("INSERT INTO \"facturas registro\" (idfactura, fecharegistro, cantidadpagada, "
                            "estadoregistropago) VALUES (:f, :d, 2000000, 'Activo')"),
             {{"f", fa}, {"d", QDateTime(QDate(2024, 3, 20), QTime(10, 0))}});
    }
    void TearDown() override {
        // The window goes before the base fixture is torn down. In a skipped test no window was
        // made, and deleting null does nothing.
        delete w.data();
        PolizasDb::TearDown();
    }
    // The raw rate carries ten decimals: 172345000000 is 17.2345.
    void tasa(const QDate &d, qint64 raw) {
        exec(QStringLiteral("INSERT INTO \"tipos cambio\" (idmoneda, fecha, tipocambio) VALUES (:m, :d, :t)"),
             {{"m", dolar}, {"d", d}, {"t", raw}});
    }
    qint64 proveedor(int num, const QString &nombre) {
        // Both suppliers get the same dollar account, 204, so they differ in the schedule by name
        // and balance and not by account.
        exec(QStringLiteral("INSERT INTO proveedores (idempresa, idsucursal, numproveedor, idmoneda, nomproveedor, "
                            "tipoproveedor, idcuentacontabledlls) VALUES (1, 1, :n, :m, :nom, 'Bienes', :c)"),
             {{"n", num}, {"m", dolar}, {"nom", nombre}, {"c", cuenta(QStringLiteral("204"))}});
        return uno(QStringLiteral("SELECT idproveedor FROM proveedores WHERE numproveedor = :n AND idmoneda = :m"),
                   {{"n", num}, {"m", dolar}});
    }
    // Total and balance are both set to the given amount, in ten-thousandths (25005000 is
    // 2,500.50). The number is raised before use, so the first invoice is 7001 and none repeats
    // within a test.
    qint64 factura(qint64 prov, const QDate &d, qint64 total) {
        exec(QStringLiteral("INSERT INTO facturas (idempresa, idsucursal, idproveedor, tipofactura, numfactura, "
                            "idmoneda, fechafactura, totalpagar, saldoapagar, estadofactura) "
                            "VALUES (1, 1, :p, 'Proveedor', :n, :m, :d, :t, :t, 'Activo')"),
             {{"p", prov}, {"n", ++numFactura}, {"m", dolar}, {"d", QDateTime(d, QTime(9, 0))}, {"t", total}});
        // The highest id is the row just inserted, as the ids grow with each insert and nothing
        // else writes invoices meanwhile.
        return uno(QStringLiteral("SELECT MAX(idfactura) FROM facturas"));
    }
    // Runs the given month of 2024. Reusing the open window means a second run must also clear
    // what the first left in the grid.
    void corre(int mes) {
        if (!w) {
            w = new VCedula;
            w->show();
        }
        w->ui->edtEjercicio->setText(QStringLiteral("2024"));
        w->ui->edtMes->setText(QString::number(mes));
        w->ui->btnEjecutar->click();
    }
    QStringList fila(int r) {
        ModeloRejilla *m = VCedula::Modelo(w->ui->grdCedulaAjuste);
        QStringList l;
        // The model takes the column first and the row second, the reverse of the usual Qt order.
        for (int c = 0; c < VCedula::kColumnas; ++c) l << m->celda(c, r);
        return l;
    }
    // Looks below the fixed rows for the first row whose column 0 or column 4 begins with the
    // text; -1 when there is none.
    int buscaFila(const QString &inicio) {
        ModeloRejilla *m = VCedula::Modelo(w->ui->grdCedulaAjuste);
        for (int r = VCedula::kFijas; r < m->rowCount(); ++r)
            if (m->celda(0, r).startsWith(inicio) || m->celda(4, r).startsWith(inicio)) return r;
        return -1;
    }
    // Counts the lines of every month together, so the figure is compared before April is run.
    qint64 lineasAjuste() {
        return uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE tipopoliza = 'Ajuste TC Prov'"));
    }
    qint64 dolar = 0;
    int numFactura = 7000;
    // Becomes null by itself if the window is destroyed elsewhere, so TearDown cannot delete it
    // twice.
    QPointer<VCedula> w;
};

TEST_F(CedulaAjuste, RateRisingGivesLossRateFallingGivesGainEntryBalancedRerunReplaces) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    EXPECT_TRUE(qv::shell::VentanasRegistro::registrada(QStringLiteral("TfrmRepCedulaAjuste")));
    corre(3);
    EXPECT_EQ(fila(1)[0], QStringLiteral("CEDULA DE AJUSTE POR TIPO DE CAMBIO AL CIERRE DE MARZO 2024"));
    EXPECT_EQ(fila(3), (QStringList{"T. CAMBIO ULTIMO DIA MES ACTUAL DE MARZO 2024", "", "", "17.2345",
                                    "T. CAMBIO ULTIMO DIA MES ANTERIOR ", "", "", "17.05"}));
    // Balances at the close: 1,000.00 less the March payment; the April invoice is not yet owed.
    EXPECT_EQ(fila(6), (QStringList{"ACME IMPORT", "800.00", "13,640.00", "", "13,787.60", "", "", "147.60"}));
    // Each side is rounded to the cent before subtracting: 2,500.50 x 17.05 = 42,633.525 gives
    // 42,633.53, and x 17.2345 = 43,094.867 gives 43,094.87, so the loss is 461.34.
    EXPECT_EQ(fila(7), (QStringList{"BETA SUPPLY", "2,500.50", "42,633.53", "", "43,094.87", "", "", "461.34"}));
    // Column 6 holds gains and column 7 losses: 147.60 + 461.34 = 608.94 lost and nothing gained.
    EXPECT_EQ(fila(8), (QStringList{"TOTALES :", "3,300.50", "56,273.53", "", "56,882.47", "", "0.00", "608.94"}));
    const int sumas = buscaFila(QStringLiteral("Sumas iguales"));
    ASSERT_GT(sumas, 0);
    // mid(6) leaves the last two columns, the two sides of the entry, both equal to the month's
    // loss.
    EXPECT_EQ(fila(sumas).mid(6), (QStringList{"608.94", "608.94"}));
    EXPECT_EQ(fila(buscaFila(QStringLiteral("POLIZA DE AJUSTE")))[0],
              QStringLiteral("POLIZA DE AJUSTE MENSUAL DEL MES DE MARZO DE 2024"));
    // The entry bears the calendar end of the month, although the last March rate is dated the
    // 28th.
    EXPECT_EQ(fila(buscaFila(QStringLiteral("POLIZA DE AJUSTE")) + 2)[0], QStringLiteral("31/03/2024"));
    EXPECT_EQ(lineasAjuste(), 4);

    // A rerun replaces the month's entry.
    corre(3);
    EXPECT_EQ(lineasAjuste(), 4);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM polizas p JOIN \"tipos polizas\" t ON t.idtipopoliza = "
                                 "p.idtipopoliza WHERE t.tipopoliza = 'Ajuste TC Prov'")),
              1);
    // Charges less credits over all the adjustment lines; the sum is taken on stored integers, so
    // zero is exact.
    EXPECT_EQ(uno(QStringLiteral("SELECT SUM(CASE WHEN tipomovimiento = 'Cargo' THEN importe ELSE -importe END) "
                                 "FROM contabilidad WHERE tipopoliza = 'Ajuste TC Prov'")),
              0);

    // April: the rate falls, each supplier gains.
    corre(4);
    // The opening value is March's closing value, 13,787.60. At 16.9876 the 800.00 are worth
    // 13,590.08, a gain of 197.52 in column 6.
    EXPECT_EQ(fila(6), (QStringList{"ACME IMPORT", "800.00", "13,787.60", "", "13,590.08", "", "197.52", ""}));
    // The April invoice now counts in the balance.
    EXPECT_EQ(fila(7), (QStringList{"BETA SUPPLY", "12,499.50", "215,422.63", "", "212,336.51", "", "3,086.12", ""}));
    EXPECT_EQ(fila(8)[6], QStringLiteral("3,283.64"));
    const int sumasAbril = buscaFila(QStringLiteral("Sumas iguales"));
    EXPECT_EQ(fila(sumasAbril)[6], fila(sumasAbril)[7]);
    // April adds an entry of its own and March's stays: a run replaces only the entry of its own
    // month.
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM polizas p JOIN \"tipos polizas\" t ON t.idtipopoliza = "
                                 "p.idtipopoliza WHERE t.tipopoliza = 'Ajuste TC Prov'")),
              2);

    // Clearing keeps the titles and the rates.
    w->ui->btnCancelar->click();
    EXPECT_EQ(VCedula::Modelo(w->ui->grdCedulaAjuste)->rowCount(), 5);
}

TEST_F(CedulaAjuste, RatesShownToFourDecimals) {
    // Needed here too, although no window is opened: SetUp has already written the same invoices
    // by hand.
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    // Four decimals at most and two at least: 17.234567 rounds to 17.2346, 17.2340 loses its last
    // zero, while 17.05 and 0.00 keep two places.
    const struct {
        qint64 raw;
        const char *texto;
    } casos[] = {{170500000000LL, "17.05"},   {172345000000LL, "17.2345"},      {172340000000LL, "17.234"},
                 {172345670000LL, "17.2346"}, {12345678900000LL, "1,234.5679"}, {0, "0.00"}};
    for (const auto &c : casos) EXPECT_EQ(VCedula::TextoTasa(qv::Rate::fromRaw(c.raw)), QString::fromLatin1(c.texto));
}

}  // namespace
