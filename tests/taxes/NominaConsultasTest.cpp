// The nómina database of a company, built from its own scripts apart from
// the firm, read through the named queries and procedures of the nómina data
// module: the month's entry movements of each kind (all or stamped only),
// the accounts, periods, accumulated concepts and the employees' missing
// links.
#include "tests/taxes/NominaFixture.h"

#include "platform/db/StoredProc.h"
#include "taxes/PolizaNomina.h"

namespace qv::test {
namespace {

// Holds what the tests below share: the month's rows are read as text with fields separated by
// '|', and sinId makes them comparable with lists written by hand.
class NominaConsultas : public NominaDb {
protected:
    // Rows without their first column (the chart's ids), sorted.
    static QStringList sinId(QStringList filas) {
        // Section 1 to the end drops the leading id, so "7|605.1|Sueldos" becomes "605.1|Sueldos".
        // The sort comes after the cut; otherwise the ids would still decide the order.
        for (QString &f : filas) f = f.section(u'|', 1);
        filas.sort();
        return filas;
    }
};

// The labels carry the fortnight number, while the rows carry the period id: the tests pair Q11
// with period 1 and Q12 with period 2.
const char *const Q11 = "Quincena 11", *const Q12 = "Quincena 12";

// Builds one expected row in the layout left by sinId, as a one-element list so that rows can be
// joined with +. The chained arg calls fill the lowest free markers first, so their order fixes
// the columns. The ninth field is derived: 1 when the description starts with "Finiquito",
// otherwise 0.
QStringList fila(const char *cuenta, const char *nombre, int periodo, const char *descripcion, const char *mayor,
                 const char *cargo, const char *abono, const char *fecha) {
    return {QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                .arg(QString::fromUtf8(cuenta), QString::fromUtf8(nombre))
                .arg(periodo)
                .arg(QString::fromUtf8(descripcion), QString::fromUtf8(mayor), QString::fromLatin1(cargo),
                     QString::fromLatin1(abono), QString::fromLatin1(fecha))
                .arg(QString::fromUtf8(descripcion).startsWith(QLatin1String("Finiquito")) ? 1 : 0)};
}

// Expected rows of one salaried fortnight. Without conLaura the entry balances: 16500 - 1250 =
// 15250 charged, and 1830.50 + 438.35 + 500 + 12481.15 = 15250 credited. With it the charges come
// to 21250 and the credits to 21090. The 160 apart is the IMSS of employee 3, who has no link for
// that concept, so the 210.12 row stays at 438.35 in both cases.
QStringList quincena(int periodo, const char *descripcion, const char *fecha, bool conLaura) {
    QStringList l;
    // The negative amount of 601.6 stays in the charge column as -1250.00; it is not turned into a
    // credit.
    l << fila("605.1", "Sueldos", periodo, descripcion, "SUELDOS Y SALARIOS GRAVADOS",
              conLaura ? "22500.00" : "16500.00", "0.00", fecha)
      << fila("210.11", "ISPT", periodo, descripcion, "IMPUESTOS POR PAGAR", "0.00", conLaura ? "2350.90" : "1830.50",
              fecha)
      << fila("210.12", "IMSS Trabajador", periodo, descripcion, "IMPUESTOS POR PAGAR", "0.00", "438.35", fecha)
      << fila("206", "ACREEDORES DIVERSOS", periodo, descripcion, "ACREEDORES DIVERSOS", "0.00", "500.00", fecha)
      << fila("601.6", "Gastos médicos", periodo, descripcion, "GASTOS ADMINISTRATIVOS", "-1250.00", "0.00", fecha)
      << fila("214.2", "Sueldos quincenales", periodo, descripcion, "INCENTIVOS POR PAGAR", "0.00",
              conLaura ? "17800.75" : "12481.15", fecha);
    return l;
}

// Expected rows of the settlement, balanced at 3000 = 300 + 2700. They carry the May date although
// they are expected when June is read.
QStringList finiquito() {
    const char *d = "Finiquito Renuncia ANA TORRES MENA";
    return fila("605.1", "Sueldos", 1, d, "SUELDOS Y SALARIOS GRAVADOS", "3000.00", "0.00", "2024-05-28") +
           fila("210.11", "ISPT", 1, d, "IMPUESTOS POR PAGAR", "0.00", "300.00", "2024-05-28") +
           fila("214.2", "Sueldos quincenales", 1, d, "", "0.00", "2700.00", "2024-05-28");
}

// Sorts an expected list the way sinId sorts the rows read, so the pieces can be joined in
// whatever order reads best.
QStringList ordenadas(QStringList l) {
    l.sort();
    return l;
}

TEST_F(NominaConsultas, MovementQueriesGiveOneRowPerAccountAndPeriodOfEachKind) {
    // Salaried, every receipt: both fortnights (the unauthorised week and the
    // employee missing from the employee view drop out) and the settlement
    // paid in June for a May termination, its net amount whole.
    EXPECT_EQ(sinId(lee(nominas().qryPolizaNomina, 2024, 6)),
              ordenadas(quincena(1, Q11, "2024-06-14", true) + quincena(2, Q12, "2024-06-28", true) + finiquito()));
    // Stamped only: employee 3's fortnight 12 is left out, not her fortnight 11.
    EXPECT_EQ(sinId(lee(nominas().qryPolizaNominaTimb, 2024, 6)),
              ordenadas(quincena(1, Q11, "2024-06-14", true) + quincena(2, Q12, "2024-06-28", false) + finiquito()));
    // The assimilated week balances too: 6000 = 600 + 5400.
    const char *a = "Semana Asimilados 24";
    EXPECT_EQ(
        sinId(lee(nominas().qryPolizaNominaAsim, 2024, 6)),
        ordenadas(fila("601.1", "Honorarios externos personas físicas", 3, a, "GASTOS ADMINISTRATIVOS", "6000.00",
                       "0.00", "2024-06-17") +
                  fila("210.11", "ISPT", 3, a, "IMPUESTOS POR PAGAR", "0.00", "600.00", "2024-06-17") +
                  fila("214.2", "Sueldos quincenales", 3, a, "INCENTIVOS POR PAGAR", "0.00", "5400.00", "2024-06-17")));
    // Stamped only keeps the same three accounts with smaller sums, 4000 = 400 + 3600: a receipt
    // left out lowers the amounts of a row and does not remove it while others remain.
    EXPECT_EQ(
        sinId(lee(nominas().qryPolizaNominaTimbAsim, 2024, 6)),
        ordenadas(fila("601.1", "Honorarios externos personas físicas", 3, a, "GASTOS ADMINISTRATIVOS", "4000.00",
                       "0.00", "2024-06-17") +
                  fila("210.11", "ISPT", 3, a, "IMPUESTOS POR PAGAR", "0.00", "400.00", "2024-06-17") +
                  fila("214.2", "Sueldos quincenales", 3, a, "INCENTIVOS POR PAGAR", "0.00", "3600.00", "2024-06-17")));
    // A month without authorised periods gives nothing.
    EXPECT_TRUE(lee(nominas().qryPolizaNomina, 2024, 5).isEmpty());
}

// The entry's one reading of the month gives each kind, all or stamped only,
// the rows of that kind's own query, and checks the accounts of
// qryPolNomCtas against the company's chart (July names one it lacks).
TEST_F(NominaConsultas, TheMonthsOneReadingGivesEachKindsRowsAndChecksItsAccounts) {
    // Connects ahead of the first p.lee(), which runs before this test has used the lee helper.
    nominas().conectaNominas();
    const struct {
        const char *tipo;
        bool timbradas;
        // A reference to the data module's own query, so the loop can run it although the table is
        // const.
        db::Query &consulta;
    } casos[] = {
        {"Asalariados", false, nominas().qryPolizaNomina},
        {"Asalariados", true, nominas().qryPolizaNominaTimb},
        {"Asimilados a Salarios", false, nominas().qryPolizaNominaAsim},
        {"Asimilados a Salarios", true, nominas().qryPolizaNominaTimbAsim},
    };
    for (const auto &c : casos) {
        // Names the case in a failure message, since the four share the same assertions. A failed
        // ASSERT ends the whole test, so later cases would not run.
        SCOPED_TRACE(std::string(c.tipo) + (c.timbradas ? " timbradas" : " todas"));
        taxes::PolizaNomina p;
        p.ejercicio = 2024;
        p.mes = 6;
        p.tipoNomina = QString::fromUtf8(c.tipo);
        p.soloTimbradas = c.timbradas;
        ASSERT_TRUE(p.lee()) << p.error.toStdString();
        // The movements are written out in the nine-field layout of the query rows, with two
        // decimals and ISO dates, because the comparison is made on text.
        QStringList leidas;
        for (const taxes::MovimientoNomina &m : p.movimientos)
            leidas << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                          .arg(m.numCuenta, m.nomCuenta)
                          .arg(m.idPeriodoTrabajo)
                          .arg(m.descripcion, m.nomCtaMayorFijo, m.cargo.toString(2), m.abono.toString(2),
                               m.fechaPago.date().toString(QStringLiteral("yyyy-MM-dd")))
                          .arg(m.esFiniquito ? 1 : 0);
        const QStringList propias = sinId(lee(c.consulta, 2024, 6));
        // Two empty lists would compare equal, so the query must first be shown to return rows.
        ASSERT_FALSE(propias.isEmpty());
        EXPECT_EQ(ordenadas(leidas), propias);
    }
    // An account missing from the chart refuses the whole month: lee returns false, the error
    // names just that account, blanks at both ends included, and no movements are left behind.
    taxes::PolizaNomina julio;
    julio.ejercicio = 2024;
    julio.mes = 7;
    julio.tipoNomina = QStringLiteral("Asalariados");
    nominas().conectaNominas();
    EXPECT_FALSE(julio.lee());
    EXPECT_EQ(julio.error, QStringLiteral(" Faltan la(s) cuenta(s): 605.99 Bono especial. "));
    EXPECT_TRUE(julio.movimientos.empty());
}

TEST_F(NominaConsultas, AccountPeriodAndLinkQueries) {
    // The three accounts July uses, 605.99 among them: the query lists it even though the
    // company's chart lacks it.
    EXPECT_EQ(sinId(lee(nominas().qryPolNomCtas, 2024, 7)),
              ordenadas({QStringLiteral("605.1|Sueldos"), QStringLiteral("605.99|Bono especial"),
                         QStringLiteral("214.2|Sueldos quincenales")}));
    EXPECT_EQ(lee(nominas().qryCuentasNeto, 0, 0).size(), 1);
    EXPECT_EQ(lee(nominas().qryCuentasSueldo, 0, 0).size(), 1);
    // Salary, assimilated wages, the bonus and the adjustment are perceptions.
    EXPECT_EQ(lee(nominas().qryCuentasPercep, 0, 0).size(), 4);
    // Compared without sorting, so the order of the rows counts. Fortnights 11 and 12 come as a
    // single row, with the first and last number and the dates of the whole span.
    EXPECT_EQ(lee(nominas().qryPeriodosPoliza, 2024, 6),
              (QStringList{QStringLiteral("Quincena|2024|6|11|12|2024-06-01|2024-06-30"),
                           QStringLiteral("Semana|2024|6|25|25|2024-06-17|2024-06-23")}));
    EXPECT_EQ(lee(nominas().qryPeriodosPolizaAsim, 2024, 6),
              QStringList{QStringLiteral("Semana Asimilados|2024|6|24|24|2024-06-10|2024-06-16")});
    // One reading finds employee 3 without a link for IMSS; the same as the
    // check employee by employee and concept by concept.
    EXPECT_EQ(lee(nominas().qryEnlacesFaltantes, 2024, 6), QStringList{QStringLiteral("3|3|52|IMSS")});
    // Repeats the check the long way: employees, then the concepts of each, then qryVerifica for
    // the pair. The employee id is the first field, and a concept row must be a bare number for
    // toInt. Field 2 of the qryVerifica row is skipped to match the four columns of
    // qryEnlacesFaltantes.
    QStringList uno;
    for (const QString &e : lee(nominas().qryEmpleadosNomina, 2024, 6))
        for (const QString &c :
             lee(nominas().qryConceptosEnlace, 2024, 6, {{"pIDEmpleado", e.section(u'|', 0, 0).toInt()}}))
            for (const QString &v : lee(nominas().qryVerifica, 0, 0,
                                        {{"pIDEmpleado", e.section(u'|', 0, 0).toInt()}, {"pIDConcepto", c.toInt()}}))
                uno << QStringLiteral("%1|%2|%3|%4")
                           .arg(v.section(u'|', 0, 0), v.section(u'|', 1, 1), v.section(u'|', 3, 3),
                                v.section(u'|', 4, 4));
    EXPECT_EQ(uno, QStringList{QStringLiteral("3|3|52|IMSS")});
}

TEST_F(NominaConsultas, AccumulatedConceptsOfTheMonthByKind) {
    nominas().conectaNominas();
    // Runs the procedure for June 2024 and returns "concept amount" lines in the order it gives
    // them, so the expected lists below also fix that order.
    auto acumulado = [&](bool timbrado, const char *tipo) {
        db::StoredProc sp(nominas().cnnNominas, QStringLiteral("stpGenerarAcumuladoNomyFin;1"));
        sp.setParam(QStringLiteral("pIDEmpresa"), 1)
            .setParam(QStringLiteral("pEjercicio"), 2024)
            .setParam(QStringLiteral("pMes"), 6)
            .setParam(QStringLiteral("pTimbrado"), timbrado)
            .setParam(QStringLiteral("pTipoPolizaNom"), tipo);
        sp.execute();
        QStringList l;
        for (; !sp.eof(); sp.next())
            l << QStringLiteral("%1 %2")
                     .arg(sp.field(QStringLiteral("idconcepto")).asInt64())
                     .arg(sp.field(QStringLiteral("importe")).asFloat(), 0, 'f', 2);
        sp.close();
        return l;
    };
    // The sums follow from the movements above. Concept 1 is 2 x 22500 + 3000 = 48000 and concept
    // 45 is 2 x 2350.90 + 300 = 5001.80, both with the settlement. Concept 212 is 2 x 17800.75 =
    // 35601.50, without its 2700. Concept 52 is 2 x (438.35 + 160) = 1196.70: the IMSS of employee
    // 3 counts here even without a link.
    EXPECT_EQ(acumulado(false, "Asalariados"), (QStringList{"1 48000.00", "45 5001.80", "52 1196.70", "70 1000.00",
                                                            "90 -2500.00", "210 42500.00", "212 35601.50"}));
    // One fortnight with employee 3 and one without: concept 1 is 22500 + 16500 + 3000 = 42000,
    // and concept 52 loses one 160.
    EXPECT_EQ(acumulado(true, "Asalariados"), (QStringList{"1 42000.00", "45 4481.40", "52 1036.70", "70 1000.00",
                                                           "90 -2500.00", "210 36500.00", "212 30281.90"}));
    EXPECT_EQ(acumulado(false, "Asimilados a Salarios"), (QStringList{"45 600.00", "60 6000.00", "212 5400.00"}));
}

}  // namespace
}  // namespace qv::test
