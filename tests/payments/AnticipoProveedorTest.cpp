// Supplier advances paid from the payment window: the amounts of an advance
// in pesos and in dollars, and a dollar advance at 19.5 saved as one
// balanced movement (cargo of 19,500.00 to the supplier's advance account,
// abono of 18,500.00 to the bank's fluctuation account); a failure at any
// write of it leaves nothing.
#include "payments/AnticipoProveedor.h"
#include "tests/payments/PagoFixture.h"

using qv::Currency;
using namespace qv::payments;

namespace qv::test {
namespace {

TEST(AnticipoProveedor, AmountsInTheBanksCurrencyAndInPesos) {
    struct Caso {
        const char *total, *tasa;
        bool enPesos;
        const char *moneda, *pesos, *fluct;
    };
    const Caso casos[] = {{"1000", "19.5", false, "1000", "19500", "18500"},
                          {"1000", "0", true, "1000", "1000", "0"},
                          {"123.45", "17.3333", false, "123.45", "2139.80", "2016.35"}};
    for (const Caso &k : casos) {
        const ImportesAnticipo a = importesAnticipo(pesos(k.total), pesos(k.tasa), k.enPesos);
        EXPECT_EQ(a.MonedaBanco, pesos(k.moneda)) << k.total;
        EXPECT_EQ(a.Pesos, pesos(k.pesos)) << k.total;
        EXPECT_EQ(a.Fluctuacion, pesos(k.fluct)) << k.total;
    }
}

// A dollar invoice registered at 17.2345 covered from 6,000.00 pesos at
// 18.0123: they buy 6,000 ÷ 18.0123 = 333.1057 dollars, 333.10 in whole
// cents; its fluctuation 333.10 × 17.2345 = 5,740.81195 → 5,740.81 less
// 333.10 = 5,407.71; the pesos 333.10 × 18.0123 = 5,999.89713 → 5,999.90,
// the loss 5,999.90 − 333.10 − 5,407.71 = 259.09; 0.10 pesos are left, and
// 0.10 ÷ 18.0123 = 0.0056 dollars.
TEST(AnticipoProveedor, ADollarInvoiceCoveredFromPesosAtFourDecimalRates) {
    Currency presupuesto = pesos("6000"), presupuestoDlls = pesos("6000") / pesos("18.0123");
    const CoberturaAnticipo c =
        cubreFacturaAnticipo(true, pesos("1234.56"), pesos("18.0123"), pesos("17.2345"), presupuesto, presupuestoDlls);
    EXPECT_EQ(c.Importe, pesos("333.10"));
    EXPECT_EQ(c.Fluctuacion, pesos("5407.71"));
    EXPECT_EQ(c.UtilidadPerdida, pesos("259.09"));
    EXPECT_EQ(presupuesto, pesos("0.10"));
    EXPECT_EQ(presupuestoDlls, pesos("0.0056"));
}

class PanelAnticipo : public PanelPago {
public:
    Currency importe;
    QWidget *panel() override { return nullptr; }
    QWidget *primerControl() override { return nullptr; }
    Currency total() const override { return importe; }
    void limpia() override { importe = Currency(); }
    bool valida(Pago &) override { return true; }
    void contabiliza(Pago &p) override { ContabilizarAnticipos(p, importe, false, p.Beneficiario); }
};

class AnticiposProveedor : public PagoDb {
protected:
    Pago dolares(int numero) {
        Pago p = cheque(numero, "1000");
        p.TipoMonedaBanco = QStringLiteral("Dólares");
        p.TipoCambio = pesos("19.5");
        p.IDProveedor = int(uno(QStringLiteral("SELECT MIN(idproveedor) FROM proveedores")));
        return p;
    }
    Currency suma(const Pago &p, const char *tipo, int idCuenta) { return movido(p.IDCheque, tipo, idCuenta); }
};

TEST_F(AnticiposProveedor, ADollarAdvanceAt19Point5PostsItsPesosAndFluctuation) {
    PanelAnticipo panel;
    panel.importe = pesos("1000");
    Pago p = dolares(80);
    ASSERT_GT(p.IDProveedor, 0);
    GuardaPago guarda;
    ASSERT_TRUE(guarda.Guarda(p, {&panel})) << (p.Errores + p.Avisos.join(QLatin1Char('|'))).toStdString();
    const int cuenta = f().BuscaOAltaCuentaAnticipo(QStringLiteral("Proveedor"), p.IDProveedor);
    EXPECT_EQ(suma(p, "Cargo", cuenta), pesos("19500"));
    EXPECT_EQ(suma(p, "Abono", p.IDCuentaFluctuacion), pesos("18500"));
    EXPECT_EQ(suma(p, "Abono", banco), pesos("1000"));
    EXPECT_EQ(suma(p, "Cargo", 0), suma(p, "Abono", 0));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM anticipos WHERE idcheque = :c"), {{"c", p.IDCheque}}), 1);
}

TEST_F(AnticiposProveedor, AFailureAtAnyWriteOfTheAdvanceLeavesNothing) {
    PanelAnticipo panel;
    panel.importe = pesos("1000");
    const qint64 antes = escritos() + uno(QStringLiteral("SELECT COUNT(*) FROM anticipos"));
    for (int n = 1; n <= 12; ++n) {
        SCOPED_TRACE(n);
        Pago p = dolares(90 + n);
        p.FallaEnEscritura = n;
        GuardaPago guarda;
        if (guarda.Guarda(p, {&panel})) {
            EXPECT_GT(n, 4);
            break;
        }
        EXPECT_EQ(escritos() + uno(QStringLiteral("SELECT COUNT(*) FROM anticipos")), antes);
    }
}

}  // namespace
}  // namespace qv::test
