// The collection report builders on a deposit of two vouchers: invoices
// with earlier and later payments and a cancelled one, a fully paid
// invoice, a cash-sale invoice and a line of other income; each builder's
// grid is compared with its fixture file, and so is the empty report.
#include "data/Tfunc.h"
#include "platform/db/StoredProc.h"
#include "platform/money/AmountText.h"
#include "tests/treasury/cobranza/CobranzaFixture.h"

#include <functional>

namespace {

using qv::test::money;

class ConstructoresCobranza : public qv::test::Cobranza {
protected:
    // Voucher 7 (10/06): 50.00 of T901 and the whole of T902; voucher 9
    // (12/06): 100.00 of the cash invoice T903 and 25.00 of other income.
    // T901 was paid 30.00 on 25/05 and 20.00 on 20/06; a payment of 10.00
    // was cancelled.
    void reporteDeDosFichas() {
        const int a = factura(901, "116"), b = factura(902, "116"), c = factura(903, "232", "CONTADO");
        registro(a, "30", QDate(2024, 5, 25));
        const int cancelado = registro(a, "10", QDate(2024, 5, 28));
        exec(QStringLiteral("UPDATE \"facturas registro\" SET estadoregistropago = 'Cancelado' "
                            "WHERE idfacturaregistro = :r"),
             {{"r", cancelado}});
        const int siete = ficha(7, 10, "166");
        cobra(siete, a, "50", 10);
        cobra(siete, b, "116", 10);
        const int nueve = ficha(9, 12, "125");
        cobra(nueve, c, "100", 12);
        otroIngreso(nueve, "25");
        registro(a, "20", QDate(2024, 6, 20));
        ASSERT_EQ(saldo(a), money("16"));
    }
    ModeloRejilla modelo{10};
};

TEST_F(ConstructoresCobranza, DepositListingTotalsEachVoucher) {
    reporteDeDosFichas();
    EXPECT_EQ(f().LlenaRepCobranza(banco, 2024, 6, 6, modelo), 1);
    EXPECT_EQ(texto(modelo), fixture(QStringLiteral("fichas")));
}

TEST_F(ConstructoresCobranza, PrintLayoutAddsTheGrandTotal) {
    reporteDeDosFichas();
    EXPECT_EQ(f().LlenaRepCobranzaImpresion(1, 1, 2024, 6, 6, banco, modelo), 1);
    EXPECT_EQ(texto(modelo), fixture(QStringLiteral("impresion")));
}

TEST_F(ConstructoresCobranza, PaymentTypeLayoutGroupsByType) {
    reporteDeDosFichas();
    EXPECT_EQ(f().LlenaRepCobranzaPorTipoPago(1, 1, 2024, 6, 6, banco, modelo), 1);
    EXPECT_EQ(texto(modelo), fixture(QStringLiteral("tipo_pago")));
}

// A report with no lines still shows its closing totals, in zeros.
TEST_F(ConstructoresCobranza, EmptyReportShowsZeroTotals) {
    struct Caso {
        const char *fixture;
        std::function<int(ModeloRejilla &)> llena;
    };
    const Caso casos[] = {
        {"vacio_fichas", [&](ModeloRejilla &m) { return f().LlenaRepCobranza(banco, 2024, 6, 6, m); }},
        {"vacio_impresion",
         [&](ModeloRejilla &m) { return f().LlenaRepCobranzaImpresion(1, 1, 2024, 6, 6, banco, m); }},
        {"vacio_tipo_pago",
         [&](ModeloRejilla &m) { return f().LlenaRepCobranzaPorTipoPago(1, 1, 2024, 6, 6, banco, m); }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.fixture);
        ModeloRejilla m(10);
        EXPECT_EQ(c.llena(m), 1);
        EXPECT_EQ(texto(m), fixture(QString::fromLatin1(c.fixture)));
    }
    ModeloRejilla pemex(7);
    EXPECT_EQ(f().LlenaAplicacionChequesDia(2024, 6, 10, banco, pemex), 1);
    EXPECT_EQ(texto(pemex), QStringLiteral("N ||||TOTAL APLICADO||0.00\n"));
}

// The deposit procedure gives every line with its earlier collections, and
// the deposit window's one-voucher listing reads the same.
TEST_F(ConstructoresCobranza, ProcedureGivesEarlierCollectionsPerLine) {
    reporteDeDosFichas();
    qv::db::StoredProc sp(business(), QStringLiteral("stpGenerarRepCobranza;1"));
    sp.setParam(QStringLiteral("pIDEmpresa"), 1)
        .setParam(QStringLiteral("pIDSucursal"), 1)
        .setParam(QStringLiteral("pIDBancoCuenta"), banco)
        .setParam(QStringLiteral("pEjercicio"), 2024)
        .setParam(QStringLiteral("pMes"), 6)
        .setParam(QStringLiteral("pNumDeposito"), 6)
        .setParam(QStringLiteral("pTipoReporte"), QStringLiteral("TODOS"));
    sp.execute();
    EXPECT_EQ(sp.returnValue(), 1);
    QStringList filas;
    for (sp.rows().first(); !sp.eof(); sp.next())
        filas << sp.field(QStringLiteral("numficha")).asString() + u' ' +
                     sp.field(QStringLiteral("numdocumento")).asString() + u' ' +
                     qv::conMascara(sp.field(QStringLiteral("cobranzaanterior")).asCurrency(), 2);
    EXPECT_EQ(filas, (QStringList{QStringLiteral("7 901 50.00"), QStringLiteral("7 902 0.00"),
                                  QStringLiteral("9 0 0.00"), QStringLiteral("9 903 0.00")}));
}

}  // namespace
