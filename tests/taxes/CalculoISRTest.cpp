// The provisional ISR computations without the window: the tariff bracket
// of a base, the individuals' rows, REPSICO's 3 % and the legal persons'
// profit coefficients, as tables of cases.
#include "taxes/CalculoISR.h"

#include <gtest/gtest.h>

// Its own namespace: the other tax tests of this binary share its unit
// and have names of their own computations.
namespace pruebas_isr {

namespace {

using namespace qv::taxes::isr;

qint64 p(double pesos) {
    return qint64(pesos * 10000 + (pesos >= 0 ? 0.5 : -0.5));
}

// January 2024's monthly tariff (lower limit, fixed fee, percent).
std::vector<Tarifa> tablaEnero(const QString &tipo, const QDate &fecha) {
    const double filas[][3] = {{0.01, 0, 1.92},           {746.05, 14.32, 6.40},      {6332.06, 371.83, 10.88},
                               {11128.02, 893.63, 16.00}, {12935.83, 1182.88, 17.92}, {15487.72, 1640.18, 21.36}};
    std::vector<Tarifa> t;
    for (const auto &f : filas) t.push_back({tipo, fecha, p(f[0]), p(f[1]), p(f[2])});
    return t;
}

TEST(CalculoISR, TramoDeLaTarifa) {
    std::vector<Tarifa> tablas = tablaEnero(QStringLiteral("ENERO"), QDate(2024, 1, 1));
    // March: an old table of the year and one dated after the first of the
    // month, which only April's table name would reach from April on.
    for (const Tarifa &t : tablaEnero(QStringLiteral("Marzo"), QDate(2024, 1, 1))) tablas.push_back(t);
    tablas.push_back({QStringLiteral("Marzo"), QDate(2024, 3, 15), p(0.01), p(999), p(50)});
    tablas.push_back({QStringLiteral("Abril"), QDate(2024, 3, 15), p(0.01), p(7), p(2)});
    tablas.push_back({QStringLiteral("Mayo"), QDate(2023, 5, 1), p(0.01), p(7), p(2)});
    const struct {
        int mes;
        double base, limite, cuota, porcentaje;
    } casos[] = {
        {1, 746.05, 0.01, 0, 1.92},  // equal to a lower limit: the bracket below
        {1, 746.06, 746.05, 14.32, 6.40},
        {1, 10000, 6332.06, 371.83, 10.88},
        {1, 0.01, 0, 0, 0},                  // at the lowest limit: no bracket
        {1, -500, 0, 0, 0},                  // a negative base
        {2, 10000, 0, 0, 0},                 // no table for February
        {3, 10000, 6332.06, 371.83, 10.88},  // the table of the 15th is not in force on the 1st
        {4, 10000, 0.01, 7, 2},              // ...but April's table of March 15 is
        {5, 10000, 0, 0, 0},                 // another year's table
    };
    for (const auto &c : casos) {
        const Tramo t = buscaTarifa(tablas, 2024, c.mes, p(c.base));
        EXPECT_EQ(t.limiteInferior, p(c.limite)) << c.mes << ' ' << c.base;
        EXPECT_EQ(t.cuotaFija, p(c.cuota)) << c.mes << ' ' << c.base;
        EXPECT_EQ(t.porcentaje, p(c.porcentaje)) << c.mes << ' ' << c.base;
    }
}

TEST(CalculoISR, RenglonesDeLaTarifaPorBase) {
    const auto tablas = tablaEnero(QStringLiteral("Enero"), QDate(2024, 1, 1));
    const struct {
        double base, limite, excedente, porcentaje, sobreExcedente, cuota, causado;
    } casos[] = {
        {746.05, 0.01, 746.04, 1.92, 14.32, 0, 14.32},
        {746.06, 746.05, 0.01, 6.40, 0, 14.32, 14.32},
        {10000, 6332.06, 3667.94, 10.88, 399.07, 371.83, 770.90},
        {0.01, 0, 0.01, 0, 0, 0, 0},
        {-500, 0, 0, 0, 0, 0, 0},
    };
    for (const auto &c : casos) {
        Hoja h;
        h.ultimoMes = 1;
        h.pon(kBase, 1, p(c.base));
        impuestoPorTarifa(h, tablas, 2024);
        EXPECT_EQ(h.v(kLimiteInf, 1), p(c.limite)) << c.base;
        EXPECT_EQ(h.v(kExcedente, 1), p(c.excedente)) << c.base;
        EXPECT_EQ(h.v(kPorcentaje, 1), p(c.porcentaje)) << c.base;
        EXPECT_EQ(h.v(kImpExcedente, 1), p(c.sobreExcedente)) << c.base;
        EXPECT_EQ(h.v(kCuotaFija, 1), p(c.cuota)) << c.base;
        EXPECT_EQ(h.v(kCausado, 1), p(c.causado)) << c.base;
    }
}

Figuras figurasTresMeses() {
    Figuras f;
    f.gravado.suma(1, p(20000));
    f.exento.suma(1, p(1000));
    f.ganancia.suma(2, p(500));
    f.devoluciones.suma(2, p(3000));  // more than February's income
    f.costos.suma(1, p(4000));
    f.gastos.suma(2, p(1500));
    f.sueldos.suma(1, p(2000));
    f.isrPagado.suma(1, p(100));
    f.isrPagado.suma(2, p(50));
    f.ideRetenido.suma(2, p(10));
    f.isrRetenido.suma(3, p(20));
    f.subsidio.suma(1, p(5));
    return f;
}

TEST(CalculoISR, BaseGravableAcumuladaYPagoDeLaPersonaFisica) {
    const Figuras f = figurasTresMeses();
    Hoja h;
    h.ultimoMes = 3;
    baseGravable(h, f);
    EXPECT_EQ(h.v(kIngresosMes, 1), p(21000));
    EXPECT_EQ(h.v(kTotalIngresosMes, 2), p(-2500));  // returns above the month's income
    EXPECT_EQ(h.v(kIngresosAcum, 2), p(18500));
    // March moved nothing: its income rows stay empty, the running total shows.
    for (int fila = kGravados; fila <= kTotalIngresosMes; ++fila) EXPECT_FALSE(h.hay(fila, 3)) << fila;
    EXPECT_EQ(h.v(kIngresosAcum, 3), p(18500));
    // Costs only in months with a row; salaries every month.
    EXPECT_TRUE(h.hay(kCostos, 1));
    EXPECT_FALSE(h.hay(kCostos, 2));
    EXPECT_TRUE(h.hay(kCostos + 4, 3));
    EXPECT_EQ(h.v(kDeduccionesMes, 1), p(6000));
    EXPECT_EQ(h.v(kDeduccionesAcum, 3), p(7500));
    EXPECT_EQ(h.v(kBase, 1), p(15000));
    EXPECT_EQ(h.v(kBase, 3), p(11000));

    const auto tablas = tablaEnero(QStringLiteral("Enero"), QDate(2024, 1, 1));
    calculaFisica(h, f, tablas, 2024);
    // 15,000.00 in the bracket of 12,935.83: 17.92 % of 2,064.17 plus 1,182.88.
    EXPECT_EQ(h.v(kCausado, 1), p(1182.88) + p(369.90));
    // January's paid ISR is empty; February shows January's and February's.
    EXPECT_FALSE(h.hay(kISRPagado, 1));
    EXPECT_EQ(h.v(kISRPagado, 2), p(150));
    EXPECT_EQ(h.v(kIDERetenido, 1), 0);
    EXPECT_TRUE(h.hay(kIDERetenido, 1));
    EXPECT_EQ(h.v(kAPagarMes, 1), h.v(kCausado, 1));
    EXPECT_EQ(h.v(kAPagarMes, 3), -p(150) - p(10) - p(20));  // no table for March
    EXPECT_EQ(h.v(kAPagar, 1), h.v(kCausado, 1) - p(5));

    // Typing the diesel credit and the compensation changes 41 and 43 only.
    const Hoja antes = h;
    h.pon(kDiesel, 1, p(7));
    h.pon(kCompensacion, 1, p(3));
    recalculaFisica(h, tablas, 2024);
    for (int fila = kDeduccionesAcum; fila <= kAPagarMes; ++fila)
        for (int m = 1; m <= 3; ++m) EXPECT_EQ(h.v(fila, m), antes.v(fila, m)) << fila << ' ' << m;
    EXPECT_EQ(h.v(kDespuesAcred, 1), antes.v(kDespuesAcred, 1) - p(7));
    EXPECT_EQ(h.v(kAPagar, 1), antes.v(kAPagar, 1) - p(10));
    EXPECT_EQ(h.v(kAPagar, 2), antes.v(kAPagar, 2));
}

TEST(CalculoISR, RepsicoTresPorCiento) {
    const struct {
        double base, isr;
    } casos[] = {{1000, 30}, {0.10, 0}, {0, 0}, {-250, 0}, {1234.56, 37.04}, {0.17, 0.01}};
    for (const auto &c : casos) {
        Hoja h;
        h.ultimoMes = 1;
        h.pon(kBase, 1, p(c.base));
        calculaRepsico(h);
        EXPECT_EQ(h.v(kISRRepsico, 1), p(c.isr)) << c.base;
    }
}

TEST(CalculoISR, CoeficienteDeUtilidad) {
    Mensual facturado, rendimientos, otros;
    facturado.suma(1, p(100000));
    facturado.suma(3, p(50000));
    rendimientos.suma(2, p(1000));
    otros.suma(2, p(-400));  // a negative month adds nothing
    otros.suma(3, p(600));
    Hoja h;
    h.ultimoMes = 3;
    ingresosMoral(h, facturado, rendimientos, otros);
    EXPECT_TRUE(h.hay(kMFacturados, 2));  // every month
    EXPECT_EQ(h.v(kMIngresosMes, 2), p(1000));
    EXPECT_EQ(h.v(kMIngresosAcum, 3), p(151600));
    h.pon(kMPTU, 3, p(2000));
    h.pon(kMPagosAnt, 3, p(3000));
    const struct {
        int mes;
        double utilidad, base, isr, neto;
    } casos[] = {
        {1, 12350.00, 12350.00, 3705.00, 3705.00},
        {2, 12473.50, 12473.50, 3742.05, 3742.05},
        {3, 30320.00, 28320.00, 8496.00, 5496.00},
    };
    calculaMoral(h, {p(0.1235), p(0.2)}, p(30));
    for (const auto &c : casos) {
        EXPECT_EQ(h.v(kMCoeficiente, c.mes), c.mes <= 2 ? p(0.1235) : p(0.2)) << c.mes;
        EXPECT_EQ(h.v(kMUtilidad, c.mes), p(c.utilidad)) << c.mes;
        EXPECT_EQ(h.v(kMBasePago, c.mes), p(c.base)) << c.mes;
        EXPECT_EQ(h.v(kMDeterminado, c.mes), p(c.isr)) << c.mes;
        EXPECT_EQ(h.v(kMNeto, c.mes), p(c.neto)) << c.mes;
    }
    EXPECT_EQ(textoTasa(p(30)), QStringLiteral("30%"));
    EXPECT_EQ(textoTasa(p(28.5)), QStringLiteral("28.5%"));
    EXPECT_EQ(textoTasa(p(-1)), QStringLiteral("-1%"));

    // Blank coefficients: nothing estimated, the payments turn the net negative.
    calculaMoral(h, {}, p(30));
    EXPECT_EQ(h.v(kMUtilidad, 3), 0);
    EXPECT_EQ(h.v(kMDeterminado, 3), p(-600));
    EXPECT_EQ(h.v(kMNeto, 3), p(-3600));

    // Editing the accumulated income of one month changes that month only.
    calculaMoral(h, {p(0.1), p(0.1)}, p(30));
    const Hoja antes = h;
    h.pon(kMIngresosAcum, 2, p(200000));
    calculaMoral(h, {p(0.1), p(0.1)}, p(30));
    EXPECT_EQ(h.v(kMNeto, 2), p(6000));
    EXPECT_EQ(h.v(kMNeto, 1), antes.v(kMNeto, 1));
    EXPECT_EQ(h.v(kMNeto, 3), antes.v(kMNeto, 3));
}

TEST(CalculoISR, CoeficienteSobreElEstadoDeCuenta) {
    Mensual facturado, nada, devoluciones;
    facturado.suma(1, p(10000));
    facturado.suma(2, p(10000));
    devoluciones.suma(2, p(1000));
    Hoja h;
    h.ultimoMes = 2;
    ingresosMoralEdoCta(h, facturado, nada, nada, devoluciones);
    EXPECT_EQ(h.v(kEIngresosAcum, 2), p(19000));
    h.pon(kEPerdidas, 2, p(800));
    h.pon(kEPagosAnt, 2, p(300));
    calculaMoralEdoCta(h, {p(0.2), p(0.3)}, p(30));
    EXPECT_EQ(h.v(kEUtilidad, 1), p(2000));
    EXPECT_EQ(h.v(kEUtilidadFiscal, 2), p(3000));
    EXPECT_EQ(h.v(kECausado, 2), p(900));
    EXPECT_EQ(h.v(kENeto, 2), p(600));
}

}  // namespace

}  // namespace pruebas_isr
