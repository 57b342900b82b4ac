// The ISR and IETU determination procedures over a small cash-basis year:
// each month worked by hand from the law, the months already declared
// flagged, and the same figures the ISR and IETU report windows show.
#include "data/TdbmAdministrativo.h"
#include "database/procedures/CalculoIETU.h"
#include "database/procedures/CalculoISR.h"
#include "database/procedures/Determinaciones.h"
#include "platform/money/AmountText.h"
#include "platform/sheet/ModeloRejilla.h"
#include "taxes/TfrmRepIETU.h"
#include "taxes/TfrmRepISR.h"
#include "tests/taxes/IVAFixture.h"
#include "ui_TfrmRepIETU.h"
#include "ui_TfrmRepISR.h"

#include <gtest/gtest.h>

#include <QMap>
#include <memory>

namespace qv::test {
namespace {

namespace isr = qv::taxes::isr;
using Columnas = QMap<QString, QString>;

class DeterminacionesProc : public IVAFlujoDb {
protected:
    struct Corrida {
        int resultado = 0;
        // The non-zero columns of each month, amounts in pesos with two
        // decimals, texts and flags as they come.
        QMap<int, Columnas> meses;
    };
    Corrida corre(const char *procedimiento, bool edoCta, int mesIni = 1, int mesFin = 12, int ejercicio = 2025) {
        db::StoredProc sp(business(), QString::fromLatin1(procedimiento));
        sp.setParam(QStringLiteral("pIDEmpresa"), 1).setParam(QStringLiteral("pIDSucursal"), 1);
        sp.setParam(QStringLiteral("pEjercicio"), ejercicio);
        sp.setParam(QStringLiteral("pMesIni"), mesIni).setParam(QStringLiteral("pMesFin"), mesFin);
        sp.setParam(QStringLiteral("pEsEdoCta"), edoCta);
        sp.execute();
        Corrida c;
        c.resultado = sp.returnValue();
        if (c.resultado <= 0) return c;
        for (sp.rows().first(); !sp.eof(); sp.next()) {
            const int mes = sp.field(QStringLiteral("mes")).asInteger();
            Columnas &m = c.meses[mes];
            for (const QString &col : sp.rows().columns()) {
                if (col == QLatin1String("mes")) continue;
                if (col == QLatin1String("tipodeclaracion")) {
                    m[col] = sp.field(col).asString();
                } else if (col == QLatin1String("seencuentra") || col == QLatin1String("tienedif") ||
                           col == QLatin1String("sintarifa")) {
                    if (sp.field(col).asBoolean()) m[col] = QStringLiteral("1");
                } else {
                    const Currency v = sp.field(col).asCurrency();
                    if (v != Currency()) m[col] = v.toString(col == QLatin1String("coefutilidad") ? 4 : 2);
                }
            }
        }
        return c;
    }
    void persona(const char *tipo, bool repsico = false) {
        exec(QStringLiteral("UPDATE empresas SET tipopersona = :t, esrepsico = :r WHERE idempresa = 1"),
             {{"t", QString::fromUtf8(tipo)}, {"r", repsico ? 1 : 0}});
    }
    void tarifa(const char *tipo, double limite, double cuota, double porcentaje) {
        exec(QStringLiteral("INSERT INTO ispt (tipotabla, fecha, limiteinferior, cuotafija, porcentaje) "
                            "VALUES (:t, :f, :l, :c, :p)"),
             {{"t", QString::fromLatin1(tipo)},
              {"f", QDateTime(QDate(2025, 1, 1), QTime(0, 0))},
              {"l", QVariant::fromValue(r(limite))},
              {"c", QVariant::fromValue(r(cuota))},
              {"p", QVariant::fromValue(r(porcentaje))}});
    }
    // An authorised declaration of a month that paid `pagado`.
    void declarada(const char *nomFijo, int mes, double pagado, int idEmpresa = 1, int ejercicio = 2025) {
        exec(
            QStringLiteral(
                "INSERT INTO declaraciones (iddeclaracioncatalogo, idempresa, idsucursal, ejercicio, mes, "
                "tipodeclaracion, cantidadapagar, autorizado) SELECT iddeclaracioncatalogo, :e, 1, :y, :m, "
                "'Normal', :c, 1 FROM \"declaraciones catalogo\" WHERE nomdeclaracionfijo = :n"),
            {{"e", idEmpresa},
             {"y", ejercicio},
             {"m", mes},
             {"c", QVariant::fromValue(r(pagado))},
             {"n", QString::fromLatin1(nomFijo)}});
    }
    void saldoEjercicio(const char *tipo, int ejercicio, double saldo) {
        exec(QStringLiteral("INSERT INTO \"saldos ejercicio\" (idempresa, idsucursal, ejercicio, idtiposaldo, saldo) "
                            "SELECT 1, 1, :y, idtiposaldo, :s FROM \"tipos saldo\" WHERE tiposaldo = :t"),
             {{"y", ejercicio}, {"s", QVariant::fromValue(r(saldo))}, {"t", QString::fromUtf8(tipo)}});
    }
    // A provisional payment of a tax and month.
    void pagoProvisional(const char *tipo, int mes, double pagado, int ejercicio = 2025) {
        Tfunc::Impuesto i;
        i.idEmpresa = i.idSucursal = 1;
        i.idTipoImpuesto = f().IDTipoImpuestoPorNombre(QString::fromLatin1(tipo));
        i.ejercicio = ejercicio;
        i.mes = mes;
        i.fechaPago = QDateTime(QDate(ejercicio, mes + 1, 17), QTime(0, 0));
        i.numOperacion = QStringLiteral("OP%1").arg(mes);
        i.totalImpuesto = i.totalContribuciones = i.cantidadPagada = pesos(pagado);
        ASSERT_GT(f().AltaImpuesto(i), 0) << f().MensajeError.toStdString();
    }
};

// A natural person by cheque issued (LISR art. 106): the year's income
// collected less the deductions paid, accumulated from January (the cash
// year of the fixture: 17,000 collected and 5,000 of fees paid in January,
// 3,000 collected in February, 4,000 of services in March and 1,500 of goods
// paid by a cheque of February post-dated to March 1, paid in March when it
// can be cashed, art. 27 fr. VIII), taxed with the month's accumulated
// tariff.  The test tariff has a bracket from 12,000.00 with a fixed fee of
// 1,300.00 at 20 %, and below it 10 % from 0.01.
//   month  base        bracket     excess     tax on excess  fee       tax
//   Jan    12,000.00   12,000.00        0.00         0.00    1,300.00  1,300.00
//   Feb    15,000.00   12,000.00    3,000.00       600.00    1,300.00  1,900.00
//   Mar     9,500.00        0.01    9,499.99       950.00        0.00    950.00
// January's base equals a lower limit: the bracket is the one that starts
// there (art. 96: from the lower limit to the upper one).
// January was declared paying 1,300.00 (no difference); February paying
// 1,000.00 (a difference): both are complementary now.
TEST_F(DeterminacionesProc, ISRPersonaFisicaPorTarifaConMesesDeclarados) {
    anioIVA();
    persona("Física");
    for (const char *tabla : {"Enero", "Febrero", "Marzo"}) {
        tarifa(tabla, 0.01, 0, 10);
        tarifa(tabla, 12000, 1300, 20);
    }
    declarada("PAGO REFERENCIADO ISR P FISICA", 1, 1300);
    declarada("PAGO REFERENCIADO ISR P FISICA", 2, 1000);
    // Another company's declaration of March is not this company's.
    declarada("PAGO REFERENCIADO ISR P FISICA", 3, 950, 2);
    const Corrida c = corre("stpGenerarCalculoISR;1", false);
    ASSERT_EQ(c.resultado, 1);
    ASSERT_EQ(c.meses.keys(), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    const Columnas enero = {{"tipodeclaracion", "Complementaria"},
                            {"seencuentra", "1"},
                            {"ingcobacum", "17000.00"},
                            {"totaldeducacum", "5000.00"},
                            {"basegrav", "12000.00"},
                            {"isrcausado", "1300.00"},
                            {"limiteinf", "12000.00"},
                            {"porcexcedente", "20.00"},
                            {"cuotafija", "1300.00"},
                            {"impcausado", "1300.00"},
                            {"cantidadapagar", "1300.00"}};
    const Columnas febrero = {{"tipodeclaracion", "Complementaria"},
                              {"seencuentra", "1"},
                              {"tienedif", "1"},
                              {"ingcobacum", "20000.00"},
                              {"totaldeducacum", "5000.00"},
                              {"basegrav", "15000.00"},
                              {"isrcausado", "1900.00"},
                              {"limiteinf", "12000.00"},
                              {"excedente", "3000.00"},
                              {"porcexcedente", "20.00"},
                              {"impexcedente", "600.00"},
                              {"cuotafija", "1300.00"},
                              {"impcausado", "1900.00"},
                              {"cantidadapagar", "1900.00"}};
    const Columnas marzo = {{"tipodeclaracion", "Normal"}, {"ingcobacum", "20000.00"},  {"totaldeducacum", "10500.00"},
                            {"basegrav", "9500.00"},       {"isrcausado", "950.00"},    {"limiteinf", "0.01"},
                            {"excedente", "9499.99"},      {"porcexcedente", "10.00"},  {"impexcedente", "950.00"},
                            {"impcausado", "950.00"},      {"cantidadapagar", "950.00"}};
    EXPECT_EQ(c.meses.value(1), enero);
    EXPECT_EQ(c.meses.value(2), febrero);
    EXPECT_EQ(c.meses.value(3), marzo);
    // April has no table of its own: its tariff columns are flagged, never a
    // tax of 0 that reads as computed.
    EXPECT_EQ(c.meses.value(4).value(QStringLiteral("sintarifa")), QStringLiteral("1"));
    EXPECT_FALSE(c.meses.value(4).contains(QStringLiteral("isrcausado")));

    // The months asked, and a range outside the year refused.
    EXPECT_EQ(corre("stpGenerarCalculoISR;1", false, 2, 3).meses.keys(), (QList<int>{2, 3}));
    for (const auto &[ini, fin] : {std::pair{0, 12}, std::pair{1, 13}, std::pair{5, 4}}) {
        const Corrida x = corre("stpGenerarCalculoISR;1", false, ini, fin);
        EXPECT_LT(x.resultado, 1) << ini << '-' << fin;
        EXPECT_TRUE(x.meses.isEmpty()) << ini << '-' << fin;
    }
}

// A legal entity by profit coefficient (LISR art. 14): the nominal income
// accumulated from January times the coefficient of its months (0.2000 for
// January and February, 0.1500 from March), taxed at the year's 30 %, less
// the provisional payments of the earlier months.  Income: financial yields
// of 10,000 in January and 20,000 in March; January's payment was 1,000.
//   month  income acc.  profit    ISR       paid before  to pay   in favour
//   Jan      10,000     2,000.00  600.00         -       600.00        -
//   Feb      10,000     2,000.00  600.00     1,000.00      0.00    400.00
//   Mar      30,000     4,500.00  1,350.00   1,000.00    350.00        -
// February's payments exceed its tax: nothing to pay and a balance in favour,
// never a negative amount.
TEST_F(DeterminacionesProc, ISRPersonaMoralPorCoeficiente) {
    persona("Moral");
    poliza(QDate(2025, 1, 20), {{"102.1", "Cargo", "10000"}, {"408", "Abono", "10000"}});
    poliza(QDate(2025, 3, 20), {{"102.1", "Cargo", "20000"}, {"408", "Abono", "20000"}});
    saldoEjercicio("Coeficiente de Utilidad Enero - Febrero", 2025, 0.2);
    saldoEjercicio("Coeficiente de Utilidad Marzo - Diciembre", 2025, 0.15);
    pagoProvisional("ISR", 1, 1000);
    declarada("PAGO REFERENCIADO ISR", 1, 600);
    const Corrida c = corre("stpGenerarCalculoISR;1", false, 1, 3);
    ASSERT_EQ(c.resultado, 1);
    EXPECT_EQ(c.meses.value(1), (Columnas{{"tipodeclaracion", "Complementaria"},
                                          {"seencuentra", "1"},
                                          {"ingfacacum", "10000.00"},
                                          {"coefutilidad", "0.2000"},
                                          {"basegrav", "2000.00"},
                                          {"isrcausado", "600.00"},
                                          {"impcausado", "600.00"},
                                          {"cantidadapagar", "600.00"}}));
    EXPECT_EQ(c.meses.value(2), (Columnas{{"tipodeclaracion", "Normal"},
                                          {"ingfacacum", "10000.00"},
                                          {"coefutilidad", "0.2000"},
                                          {"basegrav", "2000.00"},
                                          {"isrcausado", "600.00"},
                                          {"impcausado", "600.00"},
                                          {"pagosprovisrantacum", "1000.00"},
                                          {"saldoafavor", "400.00"}}));
    EXPECT_EQ(c.meses.value(3), (Columnas{{"tipodeclaracion", "Normal"},
                                          {"ingfacacum", "30000.00"},
                                          {"coefutilidad", "0.1500"},
                                          {"basegrav", "4500.00"},
                                          {"isrcausado", "1350.00"},
                                          {"impcausado", "1350.00"},
                                          {"pagosprovisrantacum", "1000.00"},
                                          {"cantidadapagar", "350.00"}}));
}

// A cancelled invoice is no nominal income (LISR art. 14): its cancellation
// reverses its ledger lines under the invoice's own document, and the
// invoiced income takes each line by its side.  Two invoices of 50,000.00
// and 20,000.00 this month (the cancellation is dated today), coefficient
// 0.1000, ISR at 30 %: profit = income x 0.1, ISR = profit x 30 %.
//   cancelled        income       profit       ISR
//   none             70,000.00    7,000.00     2,100.00
//   the first        20,000.00    2,000.00       600.00
//   both                  0.00        0.00         0.00
TEST_F(DeterminacionesProc, FacturaCanceladaFueraDeLosIngresosNominales) {
    persona("Moral");
    const QDate hoy = QDate::currentDate();
    saldoEjercicio("Coeficiente de Utilidad Enero - Febrero", hoy.year(), 0.1);
    saldoEjercicio("Coeficiente de Utilidad Marzo - Diciembre", hoy.year(), 0.1);
    const auto factura = [&](double importe) {
        const int id = facturaIVA("Cliente", 0, hoy, {{importe, 0}});
        const int mov = f().SiguienteNumMovimiento();
        const QByteArray monto = QByteArray::number(importe, 'f', 2);
        linea(mov, hoy, "103", "Cargo", monto.constData(), QStringLiteral("Diario"), id, QStringLiteral("Fac"));
        linea(mov, hoy, "401.1", "Abono", monto.constData(), QStringLiteral("Diario"), id, QStringLiteral("Fac"));
        return id;
    };
    const int primera = factura(50000), segunda = factura(20000);
    const struct {
        int cancela;  // 0: none
        const char *ingresos, *utilidad, *isr;
    } casos[] = {
        {0, "70000.00", "7000.00", "2100.00"},
        {primera, "20000.00", "2000.00", "600.00"},
        {segunda, "", "", ""},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.ingresos);
        if (caso.cancela) {
            ASSERT_GT(f().CancelarFactura(caso.cancela), 0) << f().MensajeError.toStdString();
        }
        // The books stay balanced: the reversal charges what was credited.
        EXPECT_EQ(uno(QStringLiteral("SELECT COALESCE(SUM(CASE WHEN tipomovimiento = 'Cargo' THEN importe "
                                     "ELSE -importe END), 0) FROM contabilidad WHERE documento = 'Fac'")),
                  0);
        const Corrida c = corre("stpGenerarCalculoISR;1", false, hoy.month(), hoy.month(), hoy.year());
        ASSERT_EQ(c.resultado, 1);
        const Columnas mes = c.meses.value(hoy.month());
        EXPECT_EQ(mes.value(QStringLiteral("ingfacacum")), QString::fromLatin1(caso.ingresos));
        EXPECT_EQ(mes.value(QStringLiteral("basegrav")), QString::fromLatin1(caso.utilidad));
        EXPECT_EQ(mes.value(QStringLiteral("isrcausado")), QString::fromLatin1(caso.isr));
        EXPECT_EQ(mes.value(QStringLiteral("cantidadapagar")), QString::fromLatin1(caso.isr));
    }
}

// The IETU by cheque issued (LIETU arts. 1, 5, 8 and 10): income collected
// less deductions paid, accumulated, at 17.5 % (the fixture's year in 2013,
// the law's last); the credit for excess deductions of 2,500.00 carried
// from 2012 is applied first.  The 1,500 of goods paid by a cheque
// post-dated to March 1 are paid in March, as for the ISR (LIETU art. 3
// fr. IV, LISR art. 27 fr. VIII).
//   month  base        IETU      credit applied  difference
//   Jan    12,000.00   2,100.00  2,100.00            0.00
//   Feb    15,000.00   2,625.00    400.00        2,225.00
//   Mar     9,500.00   1,662.50      0.00        1,662.50
// January was declared with nothing to pay: no difference.
TEST_F(DeterminacionesProc, IETUConCreditoPorExcesoYMesDeclarado) {
    anioIVA(2013);
    saldoEjercicio("Crédito Fiscal por Exc. Deduc.", 2012, 2500);
    declarada("PAGO REFERENCIADO IETU", 1, 0, 1, 2013);
    const Corrida c = corre("stpGenerarCalculoIETU;1", false, 1, 3, 2013);
    ASSERT_EQ(c.resultado, 1);
    EXPECT_EQ(c.meses.value(1), (Columnas{{"tipodeclaracion", "Complementaria"},
                                          {"seencuentra", "1"},
                                          {"ingcob", "17000.00"},
                                          {"ingcobacum", "17000.00"},
                                          {"totaldeducmes", "5000.00"},
                                          {"totaldeducacum", "5000.00"},
                                          {"baseietu", "12000.00"},
                                          {"impuestoietu", "2100.00"},
                                          {"creditoexceso", "2100.00"}}));
    EXPECT_EQ(c.meses.value(2), (Columnas{{"tipodeclaracion", "Normal"},
                                          {"ingcob", "3000.00"},
                                          {"ingcobacum", "20000.00"},
                                          {"totaldeducacum", "5000.00"},
                                          {"baseietu", "15000.00"},
                                          {"impuestoietu", "2625.00"},
                                          {"creditoexceso", "400.00"},
                                          {"diferencia", "2225.00"},
                                          {"ietupagarmes", "2225.00"}}));
    EXPECT_EQ(c.meses.value(3).value(QStringLiteral("impuestoietu")), QStringLiteral("1662.50"));
    EXPECT_EQ(c.meses.value(3).value(QStringLiteral("ietupagarmes")), QStringLiteral("1662.50"));
    EXPECT_LT(corre("stpGenerarCalculoIETU;1", false, 0, 3, 2013).resultado, 1);
}

// IETU only for the years of its law: 16.5 % in 2008, 17 % in 2009 (its
// transitory provisions), 17.5 % from 2010 (LIETU art. 1); abrogated from
// 1 January 2014, and none before 2008.  The fixture's January in each year:
// 17,000 collected less 5,000 paid, a base of 12,000.00.
//   year   rate     IETU of January
//   2007     -        nothing computed
//   2008   16.5 %   12,000 x 16.5 % = 1,980.00
//   2009   17 %     12,000 x 17 %   = 2,040.00
//   2010   17.5 %   12,000 x 17.5 % = 2,100.00
//   2013   17.5 %   2,100.00
//   2014     -        nothing computed
//   2025     -        nothing computed
TEST_F(DeterminacionesProc, IETUSoloDeLosAniosDeSuLey) {
    const struct {
        int ejercicio;
        const char *impuesto;  // nullptr: no IETU that year
    } casos[] = {{2007, nullptr}, {2008, "1980.00"}, {2009, "2040.00"}, {2010, "2100.00"},
                 {2013, "2100.00"}, {2014, nullptr},  {2025, nullptr}};
    for (const auto &caso : casos) anioIVA(caso.ejercicio);
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.ejercicio);
        const Corrida c = corre("stpGenerarCalculoIETU;1", false, 1, 1, caso.ejercicio);
        if (!caso.impuesto) {
            EXPECT_EQ(c.resultado, procedures::kSinIETU);
            EXPECT_TRUE(c.meses.isEmpty());
            EXPECT_FALSE(procedures::tasaIETU(caso.ejercicio).has_value());
            continue;
        }
        ASSERT_EQ(c.resultado, 1);
        EXPECT_EQ(c.meses.value(1).value(QStringLiteral("baseietu")), QStringLiteral("12000.00"));
        EXPECT_EQ(c.meses.value(1).value(QStringLiteral("impuestoietu")), QString::fromLatin1(caso.impuesto));
    }
    EXPECT_EQ(procedures::sinIETU(2025), QStringLiteral("El IETU se abrogó a partir de 2014"));
    EXPECT_EQ(procedures::sinIETU(2013), QString());
}

// A year balance (a profit coefficient, a credit carried) is the company's
// and branch's own: another company's of the same kind and year is never
// read, by the windows nor by the procedures.
TEST_F(DeterminacionesProc, LosSaldosDelEjercicioSonDeLaEmpresa) {
    persona("Moral");
    poliza(QDate(2025, 1, 20), {{"102.1", "Cargo", "10000"}, {"408", "Abono", "10000"}});
    exec(
        QStringLiteral("INSERT INTO \"saldos ejercicio\" (idempresa, idsucursal, ejercicio, idtiposaldo, saldo) "
                       "SELECT 2, 1, 2025, idtiposaldo, 5000 FROM \"tipos saldo\" "
                       "WHERE tiposaldo = 'Coeficiente de Utilidad Enero - Febrero'"));
    const QString eneFeb = QString::fromLatin1(TfrmRepISR::kCoefEneFeb);
    EXPECT_EQ(f().SaldoEjercicio(eneFeb, 2025), Currency());
    EXPECT_FALSE(corre("stpGenerarCalculoISR;1", false, 1, 1).meses.value(1).contains(QStringLiteral("coefutilidad")));
    saldoEjercicio("Coeficiente de Utilidad Enero - Febrero", 2025, 0.3);
    EXPECT_EQ(f().SaldoEjercicio(eneFeb, 2025), Currency::fromString(QStringLiteral("0.3")));
    EXPECT_EQ(corre("stpGenerarCalculoISR;1", false, 1, 1).meses.value(1).value(QStringLiteral("coefutilidad")),
              QStringLiteral("0.3000"));
}

// The procedures and the report windows read the same books the same way:
// for each basis, the tax and the amount to pay of every month the window
// shows are the procedure's.
TEST_F(DeterminacionesProc, ISRIgualQueLaVentanaDelISR) {
    anioIVA();
    poliza(QDate(2025, 1, 20), {{"102.1", "Cargo", "30000"}, {"408", "Abono", "30000"}});
    poliza(QDate(2025, 3, 15), {{"102.1", "Cargo", "1"}, {"301", "Abono", "1"}});
    dbm().PasarEjercicioActual = true;
    dbm().EjercicioMin = 2000;
    dbm().EjercicioMax = 2099;
    const double tabla[][3] = {{0.01, 0, 1.92},           {746.05, 14.32, 6.40},      {6332.06, 371.83, 10.88},
                               {11128.02, 893.63, 16.00}, {12935.83, 1182.88, 17.92}, {15487.72, 1640.18, 21.36}};
    for (const char *tipo : {"ENERO", "FEBRERO", "MARZO"})
        for (const auto &t : tabla) tarifa(tipo, t[0], t[1], t[2]);
    saldoEjercicio("Coeficiente de Utilidad Enero - Febrero", 2025, 0.2);
    saldoEjercicio("Coeficiente de Utilidad Marzo - Diciembre", 2025, 0.15);
    pagoProvisional("ISR", 1, 500);
    // The procedure's column and the window's row of each basis.
    struct Par {
        const char *columna;
        int cheque, edoCta;
    };
    const struct {
        const char *tipo;
        bool repsico;
        std::vector<Par> pares;
    } personas[] = {
        {"Física",
         false,
         {{"basegrav", isr::kBase, isr::kBase},
          {"isrcausado", isr::kCausado, isr::kCausado},
          {"pagosprovisrantacum", isr::kISRPagado, isr::kISRPagado},
          {"cantidadapagar", isr::kAPagar, isr::kAPagar},
          {"saldoafavor", isr::kSaldoFavor, isr::kSaldoFavor}}},
        {"Moral", true, {{"basegrav", isr::kBase, isr::kBase}, {"isrcausado", isr::kISRRepsico, isr::kISRRepsico}}},
        {"Moral",
         false,
         {{"ingfacacum", isr::kMIngresosAcum, isr::kEIngresosAcum},
          {"isrcausado", isr::kMDeterminado, isr::kECausado},
          {"pagosprovisrantacum", isr::kMPagosAnt, isr::kEPagosAnt},
          {"cantidadapagar", isr::kMNeto, isr::kENeto},
          {"saldoafavor", isr::kMSaldoFavor, isr::kESaldoFavor}}},
    };
    for (const auto &pe : personas) {
        SCOPED_TRACE(std::string(pe.tipo) + (pe.repsico ? " REPSICO" : ""));
        persona(pe.tipo, pe.repsico);
        dbm().TipoPersona = QString::fromUtf8(pe.tipo);
        dbm().EsRepSico = pe.repsico;
        const auto w = std::make_unique<TfrmRepISR>();
        w->show();
        w->ui->edtEjercicio->setText(QStringLiteral("2025"));
        w->ui->chkISREdoCta->setChecked(true);
        w->ui->chkISRCHReg->setChecked(true);
        w->ui->btnEjecutar->click();
        // Figures, not empty rows on both sides.
        int conCifra = 0;
        for (const QTableView *g : {w->ui->grdISR, w->ui->grdISREdoCta}) {
            const bool edo = g == w->ui->grdISREdoCta;
            SCOPED_TRACE(edo);
            const Corrida c = corre("stpGenerarCalculoISR;1", edo, 1, 3);
            for (int mes = 1; mes <= 3; ++mes) {
                for (const Par &par : pe.pares) {
                    const QString t = TfrmRepISR::Modelo(g)->celda(mes, edo ? par.edoCta : par.cheque);
                    const QString vista = t.isEmpty() ? QStringLiteral("0.00") : qv::importeDeTexto(t).toString(2);
                    const QString v = c.meses[mes].value(QString::fromLatin1(par.columna));
                    EXPECT_EQ(v.isEmpty() ? QStringLiteral("0.00") : v, vista) << mes << ' ' << par.columna;
                    if (!v.isEmpty()) ++conCifra;
                }
            }
        }
        EXPECT_GE(conCifra, 3 * int(pe.pares.size()));
    }
}

// The IETU in 2013, a year of its law.
TEST_F(DeterminacionesProc, IETUIgualQueLaVentanaDelIETU) {
    anioIVAHastaMarzo(2013);
    dbm().PasarEjercicioActual = true;
    dbm().EjercicioMin = 2000;
    dbm().EjercicioMax = 2030;
    exec(QStringLiteral("UPDATE facturas SET clasificacionfac = 'Bienes' WHERE idproveedor = 902"));
    saldoEjercicio("Crédito Fiscal por Exc. Deduc.", 2012, 1000);
    pagoProvisional("IETU", 1, 300, 2013);
    const auto w = std::make_unique<TfrmRepIETU>();
    w->show();
    w->ui->edtEjercicio->setText(QStringLiteral("2013"));
    w->ui->btnEjecutar->click();
    for (const QTableView *g : {w->ui->grdIETU, w->ui->grdIETUEdoCta}) {
        const bool edo = g == w->ui->grdIETUEdoCta;
        SCOPED_TRACE(edo);
        const Corrida c = corre("stpGenerarCalculoIETU;1", edo, 1, 3, 2013);
        for (int mes = 1; mes <= 3; ++mes) {
            auto vista = [&](int fila) {
                const QString t = TfrmRepIETU::Modelo(g)->celda(mes, fila);
                return t.isEmpty() ? QStringLiteral("0.00") : qv::importeDeTexto(t).toString(2);
            };
            auto col = [&](const char *n) {
                const QString v = c.meses[mes].value(QString::fromLatin1(n));
                return v.isEmpty() ? QStringLiteral("0.00") : v;
            };
            EXPECT_EQ(col("ingcobacum"), vista(qv::ietu::kIngresosAcum)) << mes;
            EXPECT_EQ(col("totaldeducacum"), vista(qv::ietu::kDeduccionesAcum)) << mes;
            EXPECT_EQ(col("baseietu"), vista(qv::ietu::kBase)) << mes;
            EXPECT_EQ(col("impuestoietu"), vista(qv::ietu::kImpuesto)) << mes;
            EXPECT_EQ(col("creditoexceso"), vista(qv::ietu::kCreditoExceso)) << mes;
            EXPECT_EQ(col("diferencia"), vista(qv::ietu::kDiferencia)) << mes;
            EXPECT_EQ(col("pagosprovietuacum"), vista(qv::ietu::kPagosIETU)) << mes;
            EXPECT_EQ(col("ietupagarmes"), vista(qv::ietu::kAPagar)) << mes;
        }
    }
}

// Both bases computed as one (AmbasBases open, as the determination windows
// run them) give, column by column and month by month, what a call of each
// basis alone gives, in either order: the natural person, the REPSICO
// company, the legal entity and the IETU.  A call of another year inside
// the computation reads its own books, and a computation after a new
// payment sees it.
TEST_F(DeterminacionesProc, AmbasBasesEnUnaComputacionComoCadaBaseSola) {
    anioIVA();
    poliza(QDate(2025, 1, 20), {{"102.1", "Cargo", "30000"}, {"408", "Abono", "30000"}});
    poliza(QDate(2025, 3, 15), {{"102.1", "Cargo", "1"}, {"301", "Abono", "1"}});
    for (const char *tipo : {"ENERO", "FEBRERO", "MARZO"}) {
        tarifa(tipo, 0.01, 0, 10);
        tarifa(tipo, 12000, 1300, 20);
    }
    saldoEjercicio("Coeficiente de Utilidad Enero - Febrero", 2025, 0.2);
    saldoEjercicio("Coeficiente de Utilidad Marzo - Diciembre", 2025, 0.15);
    // The IETU in 2013, a year of its law.
    anioIVAHastaMarzo(2013);
    saldoEjercicio("Crédito Fiscal por Exc. Deduc.", 2012, 1000);
    exec(QStringLiteral("UPDATE facturas SET clasificacionfac = 'Bienes' WHERE idproveedor = 902"));
    pagoProvisional("ISR", 1, 500);
    pagoProvisional("IETU", 1, 300, 2013);
    const auto texto = [](const Corrida &c) {
        QString t;
        for (auto m = c.meses.cbegin(); m != c.meses.cend(); ++m)
            for (auto k = m->cbegin(); k != m->cend(); ++k)
                t += QStringLiteral("%1 %2=%3\n").arg(m.key()).arg(k.key(), k.value());
        return t.toStdString();
    };
    const struct {
        const char *procedimiento, *tipo;
        bool repsico;
        const char *cifra;  // a column with figures on both bases
        int ejercicio = 2025;
    } casos[] = {
        {"stpGenerarCalculoISR;1", "Física", false, "ingcobacum"},
        {"stpGenerarCalculoISR;1", "Moral", true, "ingcobacum"},
        {"stpGenerarCalculoISR;1", "Moral", false, "ingfacacum"},
        {"stpGenerarCalculoIETU;1", "Moral", false, "ingcobacum", 2013},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(std::string(caso.procedimiento) + ' ' + caso.tipo + (caso.repsico ? " REPSICO" : ""));
        persona(caso.tipo, caso.repsico);
        const int anio = caso.ejercicio;
        const Corrida edo = corre(caso.procedimiento, true, 1, 12, anio),
                      cheque = corre(caso.procedimiento, false, 1, 12, anio);
        ASSERT_EQ(edo.resultado, 1);
        ASSERT_EQ(cheque.resultado, 1);
        for (const Corrida *c : {&edo, &cheque})
            EXPECT_FALSE(c->meses.value(3).value(QString::fromLatin1(caso.cifra)).isEmpty()) << texto(*c);
        for (bool edoPrimero : {true, false}) {
            SCOPED_TRACE(edoPrimero);
            const Corrida otroAnioSolo = corre(caso.procedimiento, edoPrimero, 1, 12, anio - 1);
            const procedures::AmbasBases ambas;
            const Corrida primera = corre(caso.procedimiento, edoPrimero, 1, 12, anio);
            // Another year inside the computation: its own books, not the
            // computation's year.
            const Corrida otroAnio = corre(caso.procedimiento, edoPrimero, 1, 12, anio - 1);
            const Corrida segunda = corre(caso.procedimiento, !edoPrimero, 1, 12, anio);
            EXPECT_EQ(texto(primera), texto(edoPrimero ? edo : cheque));
            EXPECT_EQ(texto(segunda), texto(edoPrimero ? cheque : edo));
            EXPECT_EQ(texto(otroAnio), texto(otroAnioSolo));
            EXPECT_NE(texto(otroAnio), texto(primera));
        }
    }
    // A payment made after a computation counts in the next one.
    persona("Física");
    Corrida antes;
    {
        const procedures::AmbasBases ambas;
        antes = corre("stpGenerarCalculoISR;1", true);
    }
    pagoProvisional("ISR", 2, 700);
    const procedures::AmbasBases ambas;
    const Corrida despues = corre("stpGenerarCalculoISR;1", true);
    EXPECT_NE(antes.meses.value(3).value(QStringLiteral("pagosprovisrantacum")),
              despues.meses.value(3).value(QStringLiteral("pagosprovisrantacum")));
    EXPECT_EQ(texto(despues), texto(corre("stpGenerarCalculoISR;1", true)));
}

}  // namespace
}  // namespace qv::test
