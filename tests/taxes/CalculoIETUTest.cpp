// The IETU computation without a window: the excess-deduction credit carried
// through the months, the rows of one basis from the month's figures, the
// concept list with its applied credits and the file line of a month.
#include "database/procedures/CalculoIETU.h"

#include <gtest/gtest.h>

// Its own namespace: the other tax tests of this binary share its unit
// and have names of their own computations.
namespace pruebas_ietu {

using namespace qv::ietu;

namespace {

constexpr qint64 kP = 10000;  // one peso

Meses meses(std::initializer_list<double> pesos) {
    Meses m{};
    size_t i = 1;
    for (double p : pesos) m[i++] = qint64(p * kP + (p >= 0 ? 0.5 : -0.5));
    return m;
}

}  // namespace

TEST(CalculoIETU, ElCreditoPorExcesoSeAplicaHastaAgotarseYLoRecargaUnImpuestoNegativo) {
    const struct {
        const char *caso;
        double saldo;
        Meses impuesto;
        Meses aplicado;
    } casos[] = {
        {"se agota en febrero", 1000, meses({300, 700, 1200}), meses({300, 700, 0})},
        {"el impuesto mayor toma el saldo", 1000, meses({1200, 50}), meses({1000, 0})},
        {"un impuesto negativo suma su valor", 100, meses({-400, 450, 100}), meses({0, 450, 50})},
        {"un impuesto cero no aplica", 500, meses({0, 200}), meses({0, 200})},
        {"sin saldo", 0, meses({300}), meses({0})},
    };
    for (const auto &c : casos) {
        const Meses a = AplicaCreditoExceso(qint64(c.saldo * kP), c.impuesto, 12);
        EXPECT_EQ(a, c.aplicado) << c.caso;
    }
}

TEST(CalculoIETU, LosRenglonesDeUnaBaseDesdeLasCifrasDelMes) {
    Datos d;
    d.gravado = meses({10000, 0, 2000});
    d.exento = meses({500});
    d.anticipos = meses({0, 1000});
    d.devoluciones = meses({0, 1500, 100});
    d.costos = meses({4000.005, 0, -50});
    d.hayCostos[1] = d.hayCostos[3] = true;
    d.gastos = meses({1000});
    d.hayGastos[1] = true;
    d.sueldos = meses({2000, 2000, 2000});
    d.haySeguridadSocial = false;
    d.pagosISR = meses({100, 0, 50});
    d.pagosIETU = meses({80, 20});
    Hoja h;
    h.c[kDedAdicional][3] = 300 * kP;   // typed
    h.c[kCreditoExceso][1] = 999 * kP;  // typed, replaced
    Calcula(d, 3, 175000, 200 * kP, h);
    // Income: a month whose returns pass its income leaves row 8 empty.
    EXPECT_EQ(h.c[kGravado][1], 10000 * kP);
    EXPECT_EQ(h.c[kIngresos][1], 10500 * kP);
    EXPECT_FALSE(h.c[kTotalIngresos][2].has_value());
    EXPECT_EQ(h.c[kIngresosAcum][2], 10500 * kP);
    EXPECT_EQ(h.c[kIngresosAcum][3], 12400 * kP);
    // Deductions: months without a row stay empty; cents as shown.
    EXPECT_EQ(h.c[kCostos][1], 400001 * 100);
    EXPECT_FALSE(h.c[kCostos][2].has_value());
    EXPECT_EQ(h.c[kCostos][3], -50 * kP);
    EXPECT_EQ(h.c[kDeduccionesMes][2], 0);
    EXPECT_EQ(h.c[kCostosAcum][3], 395001 * 100);
    EXPECT_EQ(h.c[kDeduccionesAcum][3], 495001 * 100);
    // Base and tax at 17.5 %: January 10,500 - 5,000.01.
    EXPECT_EQ(h.c[kBase][1], 549999 * 100);
    EXPECT_EQ(h.c[kImpuesto][1], 96250 * 100);  // 962.49825
    EXPECT_EQ(h.c[kBase][3], 71499900);         // 12,400 - 4,950.01 - 300 typed
    // The credit of 200.00 applied in January, nothing left after.
    EXPECT_EQ(h.c[kCreditoExceso][1], 200 * kP);
    EXPECT_EQ(h.c[kCreditoExceso][2], 0);
    EXPECT_EQ(h.c[kCreditoSalarios][3], 1050 * kP);
    EXPECT_FALSE(h.c[kCreditoSegSocial][1].has_value());
    EXPECT_EQ(h.c[kDiferencia][1], 4125000);  // 962.50 - 200 - 350
    EXPECT_EQ(h.c[kPagosISR][3], 150 * kP);
    EXPECT_FALSE(h.c[kPagosIETU][1].has_value());
    EXPECT_EQ(h.c[kPagosIETU][2], 100 * kP);
    EXPECT_EQ(h.c[kAPagar][2], h.v(kDiferencia, 2) - 100 * kP - 100 * kP);
    // Months after the last computed one stay empty.
    for (int f = kGravado; f < kFilas; ++f) EXPECT_FALSE(h.c[f][4].has_value()) << f;
    // Typed rows survive the run.
    EXPECT_EQ(h.c[kDedAdicional][3], 300 * kP);
}

TEST(CalculoIETU, LosCreditosDelListadoSeAplicanEnOrdenContraElImpuesto) {
    DatosConceptos d;
    d.ingresos = meses({100000.50, 20000});
    d.deducciones = meses({40000, 10000});
    d.sueldos = meses({200000, 0});
    d.seguridadSocial = meses({1000});
    d.pagosISR = meses({500, 500});
    d.pagosIETU = meses({0, 300});
    const Conceptos c = CalculaConceptos(d, 2, 175000);
    EXPECT_EQ(c[1][1], QStringLiteral("0.00"));
    EXPECT_EQ(c[2][1], QStringLiteral("100,000.50"));
    EXPECT_EQ(c[3][1], QStringLiteral("100,000"));  // half to the even peso
    EXPECT_EQ(c[1][2], QStringLiteral("100,000.50"));
    EXPECT_EQ(c[3][2], QStringLiteral("120,000"));
    EXPECT_EQ(c[10][1], QStringLiteral("60,000"));
    EXPECT_EQ(c[11][1], QStringLiteral("10,500"));
    // Salaries credit 35,000 covers the whole tax: the rest apply nothing.
    EXPECT_EQ(c[13][1], QStringLiteral("10,500"));
    EXPECT_EQ(c[14][1], QString());
    EXPECT_EQ(c[22][1], QString());
    EXPECT_EQ(c[27][1], QString());
    EXPECT_EQ(c[4][1], QString());
    EXPECT_EQ(c[3][3], QString());  // not computed
    // Without a rate the tax is negative and nothing is applied.
    const Conceptos sin = CalculaConceptos(d, 1, -10000);
    EXPECT_EQ(sin[11][1], QStringLiteral("-600"));
    EXPECT_EQ(sin[13][1], QString());
    EXPECT_EQ(sin[27][1], QString());
}

TEST(CalculoIETU, LaLineaDelArchivoTiene35ValoresEnterosAlParSinElEncabezado) {
    std::array<QString, 37> col;
    col[1] = QStringLiteral("1,234.50");
    col[2] = QStringLiteral("1,235.50");
    col[3] = QStringLiteral("-2.50");
    col[5] = QStringLiteral("0.51");
    col[28] = QStringLiteral("99");
    col[36] = QStringLiteral("7");
    const QString l = LineaConceptos(col);
    const QStringList campos = l.split(u'|');
    ASSERT_EQ(campos.size(), 36);  // 35 fields and the empty text after the last "|"
    EXPECT_TRUE(campos.last().isEmpty());
    EXPECT_EQ(campos[0], QStringLiteral("1234"));
    EXPECT_EQ(campos[1], QStringLiteral("1236"));
    EXPECT_EQ(campos[2], QStringLiteral("-2"));
    EXPECT_EQ(campos[3], QStringLiteral("0"));
    EXPECT_EQ(campos[4], QStringLiteral("1"));
    EXPECT_EQ(campos[27], QStringLiteral("0"));  // row 29: the heading was skipped
    EXPECT_FALSE(l.contains(QStringLiteral("99")));
    EXPECT_EQ(campos[34], QStringLiteral("7"));
}

}  // namespace pruebas_ietu
