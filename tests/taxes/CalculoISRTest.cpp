// The provisional ISR computations without the window: the tariff bracket
// of a base, the individuals' rows, REPSICO's 3 % and the legal persons'
// profit coefficients, as tables of cases.
#include "database/procedures/CalculoISR.h"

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
        {1, 746.05, 746.05, 14.32, 6.40},  // equal to a lower limit: the bracket it opens (LISR art. 96)
        {1, 746.06, 746.05, 14.32, 6.40},
        {1, 10000, 6332.06, 371.83, 10.88},
        {1, 0.01, 0.01, 0, 1.92},            // at the lowest limit: the first bracket
        {1, 0, 0, 0, 0},                     // no base: no bracket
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
        // A base on a lower limit is taxed by the bracket it opens (LISR art.
        // 96): at 6,332.06 the fee of 371.83 alone, where the bracket below
        // would give 14.32 + 5,586.01 x 6.40 % = 371.82.
        {746.05, 746.05, 0, 6.40, 0, 14.32, 14.32},
        {6332.06, 6332.06, 0, 10.88, 0, 371.83, 371.83},
        {746.06, 746.05, 0.01, 6.40, 0, 14.32, 14.32},
        {10000, 6332.06, 3667.94, 10.88, 399.07, 371.83, 770.90},
        {0.01, 0.01, 0, 1.92, 0, 0, 0},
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
    // No table for March: no tax worked out and nothing to pay shown.
    for (int fila : {int(kLimiteInf), int(kCausado), int(kAPagarMes), int(kAPagar), int(kSaldoFavor)})
        EXPECT_FALSE(h.hay(fila, 3)) << fila;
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

// LISR art. 106: an individual's provisional base is the income of the year
// so far less the deductions of the same period, the PTU paid in the year
// and the losses of earlier years not yet applied.  PTU of 3,000.37 paid in
// February and losses of 12,500.55 pending:
//   Jan: 50,000 - 20,000 - 0 - 12,500.55          = 17,499.45
//   Feb: 60,000 - 25,000 - 3,000.37 - 12,500.55   = 19,499.08
//   Mar: 60,000 - 65,000 - 3,000.37 - 12,500.55   = -20,500.92 (no tax)
// January by its tariff: 17,499.45 on the row from 15,487.72: 2,011.73 x
// 21.36 % = 429.71, + 1,640.18 = 2,069.89.  PTU typed for March (5,000.00)
// is taken again by the recalculation: -22,500.55.
TEST(CalculoISR, LaPTUPagadaYLasPerdidasAnterioresBajanLaBase) {
    Figuras f;
    f.gravado.suma(1, p(50000));
    f.gravado.suma(2, p(10000));
    f.costos.suma(1, p(20000));
    f.costos.suma(2, p(5000));
    f.costos.suma(3, p(40000));
    f.ptuPagada.suma(2, p(3000.37));
    f.perdidasAnteriores = p(12500.55);
    Hoja h;
    h.ultimoMes = 3;
    baseGravable(h, f);
    const struct {
        int mes;
        std::optional<double> ptu;
        double perdidas, base;
    } casos[] = {
        {1, std::nullopt, 12500.55, 17499.45},
        {2, 3000.37, 12500.55, 19499.08},
        {3, 3000.37, 12500.55, -20500.92},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(h.hay(kPTUPagada, c.mes), c.ptu.has_value()) << c.mes;
        EXPECT_EQ(h.v(kPTUPagada, c.mes), p(c.ptu.value_or(0))) << c.mes;
        EXPECT_EQ(h.v(kPerdidasAnteriores, c.mes), p(c.perdidas)) << c.mes;
        EXPECT_EQ(h.v(kBase, c.mes), p(c.base)) << c.mes;
    }
    impuestoPorTarifa(h, tablaEnero(QStringLiteral("Enero"), QDate(2024, 1, 1)), 2024);
    EXPECT_EQ(h.v(kCausado, 1), p(2069.89));
    h.pon(kPTUPagada, 3, p(5000));
    baseDesdeCeldas(h);
    EXPECT_EQ(h.v(kBase, 3), p(-22500.55));
    EXPECT_EQ(h.v(kBase, 1), p(17499.45));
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

    // Blank coefficients: nothing estimated, the PTU leaves a base of
    // -2,000.00, which bears no tax (LISR art. 14); the payments are a
    // balance in favour, not a negative tax.
    calculaMoral(h, {}, p(30));
    EXPECT_EQ(h.v(kMUtilidad, 3), 0);
    EXPECT_EQ(h.v(kMBasePago, 3), p(-2000));
    EXPECT_EQ(h.v(kMDeterminado, 3), 0);
    EXPECT_EQ(h.v(kMNeto, 3), 0);
    EXPECT_EQ(h.v(kMSaldoFavor, 3), p(3000));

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
    // January: 2,000.00 of profit less 5,000.00 of losses is no tax; the
    // 100.00 withheld is in favour (LISR art. 14).
    h.pon(kEPerdidas, 1, p(5000));
    h.pon(kEISRRet, 1, p(100));
    calculaMoralEdoCta(h, {p(0.2), p(0.3)}, p(30));
    EXPECT_EQ(h.v(kEUtilidad, 1), p(2000));
    EXPECT_EQ(h.v(kEUtilidadFiscal, 1), p(-3000));
    EXPECT_EQ(h.v(kECausado, 1), 0);
    EXPECT_EQ(h.v(kENeto, 1), 0);
    EXPECT_EQ(h.v(kESaldoFavor, 1), p(100));
    EXPECT_EQ(h.v(kESaldoFavor, 2), 0);
    EXPECT_EQ(h.v(kEUtilidadFiscal, 2), p(3000));
    EXPECT_EQ(h.v(kECausado, 2), p(900));
    EXPECT_EQ(h.v(kENeto, 2), p(600));
}

// A legal person's provisional payments by LISR art. 14, worked by hand: ISR
// rate 30 %, profit coefficient 0.10 for January and February and 0.08 from
// March; losses of earlier years pending of 25,000.00 (fr. II); PTU paid in
// the year of 16,000.00, taken in equal parts from May to December (2,000.00
// a month, accumulated); a provisional payment of 1,000.00 made in January
// and bank withholdings of 50.00 a month.  The tax is the rate of the base
// when the base is positive, else nothing; the payments and withholdings
// beyond the tax are a balance in favour, never a negative tax.
TEST(CalculoISR, PersonaMoralConPerdidasYPTU) {
    Mensual facturado, nada;
    const std::pair<int, double> ventas[] = {{1, 100000}, {2, 100000}, {5, 150000}, {6, 150000}};
    for (const auto &[mes, importe] : ventas) facturado.suma(mes, p(importe));
    Hoja h;
    h.ultimoMes = 6;
    ingresosMoral(h, facturado, nada, nada);
    Mensual pagos, retenciones;
    pagos.suma(1, p(1000));
    for (int m = 1; m <= 6; ++m) retenciones.suma(m, p(50));
    totalCorrido(h, kMPagosAnt, pagos, true);
    totalCorrido(h, kMRetenciones, retenciones);
    for (int m = 1; m <= 6; ++m) {
        h.pon(kMPerdidas, m, p(25000));
        if (m >= 5) h.pon(kMPTU, m, p(2000) * (m - 4));
    }
    calculaMoral(h, {p(0.10), p(0.08)}, p(30));
    const struct {
        int mes;
        double acumulado, utilidad, base, isr, pagos, retenciones, aPagar, aFavor;
    } casos[] = {
        // 100,000 x 0.10 - 25,000 < 0: no tax; the 50.00 withheld is in favour.
        {1, 100000, 10000, -15000, 0, 0, 50, 0, 50},
        // The January payment shows from February (the payments before the month).
        {2, 200000, 20000, -5000, 0, 1000, 100, 0, 1100},
        {3, 200000, 16000, -9000, 0, 1000, 150, 0, 1150},
        {4, 200000, 16000, -9000, 0, 1000, 200, 0, 1200},
        // 350,000 x 0.08 = 28,000 - 25,000 - 2,000 = 1,000 x 30 % = 300,
        // less 1,000 + 250 already paid and withheld: 950 in favour.
        {5, 350000, 28000, 1000, 300, 1000, 250, 0, 950},
        // 500,000 x 0.08 = 40,000 - 25,000 - 4,000 = 11,000 x 30 % = 3,300,
        // less 1,000 + 300: 2,000 to pay.
        {6, 500000, 40000, 11000, 3300, 1000, 300, 2000, 0},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(h.v(kMIngresosAcum, c.mes), p(c.acumulado)) << c.mes;
        EXPECT_EQ(h.v(kMUtilidad, c.mes), p(c.utilidad)) << c.mes;
        EXPECT_EQ(h.v(kMBasePago, c.mes), p(c.base)) << c.mes;
        EXPECT_EQ(h.v(kMDeterminado, c.mes), p(c.isr)) << c.mes;
        EXPECT_EQ(h.v(kMPagosAnt, c.mes), p(c.pagos)) << c.mes;
        EXPECT_EQ(h.v(kMRetenciones, c.mes), p(c.retenciones)) << c.mes;
        EXPECT_EQ(h.v(kMNeto, c.mes), p(c.aPagar)) << c.mes;
        EXPECT_EQ(h.v(kMSaldoFavor, c.mes), p(c.aFavor)) << c.mes;
    }
    // A year without a rate stored (read as -1 %) bears no tax either.
    calculaMoral(h, {p(0.10), p(0.08)}, p(-1));
    EXPECT_EQ(h.v(kMDeterminado, 6), 0);
    EXPECT_EQ(h.v(kMSaldoFavor, 6), p(1300));
}

// An individual's provisional payments by LISR art. 106, worked by hand
// with the 2024 monthly tariff of January and its accumulated form for
// February (limits and fees doubled), a table for April and none for March.
TEST(CalculoISR, PersonaFisicaConTarifaYSinElla) {
    std::vector<Tarifa> tablas = tablaEnero(QStringLiteral("Enero"), QDate(2024, 1, 1));
    const double febrero[][3] = {{0.01, 0, 1.92},
                                 {1492.09, 28.64, 6.40},
                                 {12664.11, 743.66, 10.88},
                                 {22256.03, 1787.26, 16.00},
                                 {25871.65, 2365.76, 17.92},
                                 {30975.43, 3280.36, 21.36}};
    for (const auto &f : febrero)
        tablas.push_back({QStringLiteral("Febrero"), QDate(2024, 1, 1), p(f[0]), p(f[1]), p(f[2])});
    tablas.push_back({QStringLiteral("Abril"), QDate(2024, 1, 1), p(0.01), 0, p(1.92)});
    Hoja h;
    h.ultimoMes = 4;
    const double bases[] = {15000, 24000, 20000, -3000};
    for (int m = 1; m <= 4; ++m) h.pon(kBase, m, p(bases[m - 1]));
    Figuras f;
    // The provisional payments, each made in the month after its own:
    // January's 1,352.78 in February, February's 413.52 in March.
    f.isrPagado.suma(2, p(1352.78));
    f.isrPagado.suma(3, p(413.52));
    // ISR withheld by customers: 200.00 in January, 100.00 in February.
    f.isrRetenido.suma(1, p(200));
    f.isrRetenido.suma(2, p(100));
    QStringList sinTarifa;
    calculaFisica(h, f, tablas, 2024, &sinTarifa);
    EXPECT_EQ(sinTarifa, QStringList{QStringLiteral("No hay tarifa de ISR para Marzo 2024")});
    const struct {
        int mes;
        double limite, excedente, sobreExcedente, cuota, causado, pagado, retenido, aPagar, aFavor;
    } casos[] = {
        // 15,000.00: (15,000.00 - 12,935.83) x 17.92 % = 369.90, + 1,182.88;
        // less the 200.00 withheld.
        {1, 12935.83, 2064.17, 369.90, 1182.88, 1552.78, 0, 200, 1352.78, 0},
        // 24,000.00 on February's table: (24,000.00 - 22,256.03) x 16 % =
        // 279.04, + 1,787.26 = 2,066.30; less January's payment and the
        // 300.00 withheld so far.
        {2, 22256.03, 1743.97, 279.04, 1787.26, 2066.30, 1352.78, 300, 413.52, 0},
        // A loss: no tax; everything paid and withheld is in favour.
        {4, 0, 0, 0, 0, 0, 1766.30, 300, 0, 2066.30},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(h.v(kLimiteInf, c.mes), p(c.limite)) << c.mes;
        EXPECT_EQ(h.v(kExcedente, c.mes), p(c.excedente)) << c.mes;
        EXPECT_EQ(h.v(kImpExcedente, c.mes), p(c.sobreExcedente)) << c.mes;
        EXPECT_EQ(h.v(kCuotaFija, c.mes), p(c.cuota)) << c.mes;
        EXPECT_TRUE(h.hay(kCausado, c.mes)) << c.mes;
        EXPECT_EQ(h.v(kCausado, c.mes), p(c.causado)) << c.mes;
        EXPECT_EQ(h.v(kISRPagado, c.mes), p(c.pagado)) << c.mes;
        EXPECT_EQ(h.v(kISRRetenido, c.mes), p(c.retenido)) << c.mes;
        EXPECT_EQ(h.v(kAPagarMes, c.mes), p(c.aPagar)) << c.mes;
        EXPECT_EQ(h.v(kAPagar, c.mes), p(c.aPagar)) << c.mes;
        EXPECT_EQ(h.v(kSaldoFavor, c.mes), p(c.aFavor)) << c.mes;
    }
    // March: the base stands, the tariff rows and the payment rows are empty.
    EXPECT_EQ(h.v(kBase, 3), p(20000));
    for (int fila = kLimiteInf; fila <= kCausado; ++fila) EXPECT_FALSE(h.hay(fila, 3)) << fila;
    for (int fila : {int(kAPagarMes), int(kDespuesAcred), int(kAPagar), int(kSaldoFavor)})
        EXPECT_FALSE(h.hay(fila, 3)) << fila;
    // The subsidy and the compensation typed for April only add to the
    // balance in favour.
    h.pon(kCompensacion, 4, p(100));
    recalculaFisica(h, tablas, 2024);
    EXPECT_EQ(h.v(kAPagar, 4), 0);
    EXPECT_EQ(h.v(kSaldoFavor, 4), p(2166.30));
}

}  // namespace

}  // namespace pruebas_isr
