/*
 * Checks the period, balance and rate functions of Tfunc against small tables with known rows.
 * Each fixture builds on TfuncDb, replaces the relations its functions read and offers helpers
 * that insert rows; a test then calls f() and looks at the result, at MensajeError or at an output
 * argument. TfuncDb sets the clock to 15 June 2024, the company to 1 and the allowed years to 2010
 * through 2025, and the expected values depend on all three. Tests may change the clock and the
 * login state, since both are rebuilt for the next one.
 */
#include "tests/data/TfuncFixture.h"

using qv::Currency;

namespace {

// Amounts are written as text so that values such as 0.01 do not pass through a double.
Currency money(const char *text) {
    return Currency::fromString(QString::fromLatin1(text));
}

// Gives each test an empty table of month closings, with a nullable "cerrado" so that a null mark
// can be tried as well as 0 and 1.
class Periodos : public qv::test::TfuncDb {
protected:
    void SetUp() override {
        TfuncDb::SetUp();
        // On a skip TfuncDb::SetUp returns before it creates dbm_, so replaceRelation would reach
        // the connection through a null pointer.
        if (IsSkipped()) return;
        // The first argument goes without quotes because replaceRelation adds its own; the CREATE
        // text has to quote the name itself, as it contains a blank.
        replaceRelation(QStringLiteral("mes cierres"),
                        QStringLiteral("CREATE TABLE \"mes cierres\" (idmescierre INTEGER PRIMARY KEY AUTOINCREMENT, "
                                       "idempresa INTEGER NOT NULL, ejercicio INTEGER NOT NULL, mes INTEGER NOT NULL, "
                                       "cerrado INTEGER)"));
    }
    // An empty QVariant stores null. The default company is the one TfuncDb logs in with, so a row
    // for another company must name it.
    void cierre(int ejercicio, int mes, const QVariant &cerrado, int empresa = 1) {
        exec(QStringLiteral("INSERT INTO \"mes cierres\" (idempresa, ejercicio, mes, cerrado) VALUES (:i, :e, :m, :c)"),
             {{"i", empresa}, {"e", ejercicio}, {"m", mes}, {"c", cerrado}});
    }
};

}  // namespace

TEST_F(Periodos, ClosedMonths) {
    cierre(2024, 3, 1);
    cierre(2024, 4, 0);
    cierre(2024, 5, QVariant());
    cierre(2024, 6, 1, 2);  // another company's month
    EXPECT_TRUE(f().MesCerrado(2024, 3));
    EXPECT_FALSE(f().MesCerrado(2024, 6));
    EXPECT_FALSE(f().MesCerrado(2024, 4));
    EXPECT_FALSE(f().MesCerrado(2024, 5));  // null counts as open
    EXPECT_FALSE(f().MesCerrado(2024, 6));  // no row: open
    EXPECT_FALSE(f().ValidaPeriodoAbierto(2024, 3));
    EXPECT_EQ(f().MensajeError, QStringLiteral("Ya está cerrado el mes, no puede agregar más información. "));
    EXPECT_TRUE(f().ValidaPeriodoAbierto(2024, 5));
    // A call that passes also clears the message that the failed call above left behind.
    EXPECT_EQ(f().MensajeError, QString());
}

TEST_F(Periodos, YearAndMonthChecks) {
    struct Case {
        int ejercicio;
        bool pasar;
        // An empty message also stands for the expected result: the year is accepted exactly when
        // there is nothing to report.
        const char *mensaje;
    };
    const Case years[] = {
        {2024, false, ""},
        {0, false, "No está seleccionado el ejercicio. "},
        {2025, false, "El ejercicio no debe ser mayor al actual. "},
        {2025, true, ""},
        {2026, true, "El ejercicio debe estar en un rango entre: 2010 y 2025. "},
        {2026, false,
         "El ejercicio no debe ser mayor al actual. El ejercicio debe estar en un rango entre: 2010 y 2025. "},
        {2009, false, "El ejercicio debe estar en un rango entre: 2010 y 2025. "},
    };
    // The clock says 2024 and the range ends in 2025. So 2025 fails just for being in the future
    // and passes once "pasar" is true, while 2026 breaks both rules and "pasar" lifts the first
    // alone. Year 0 reports that none is selected and not the range as well.
    for (const Case &c : years) {
        dbm().PasarEjercicioActual = c.pasar;
        // The leftover text shows that each call starts its message afresh and does not append to
        // the old one.
        f().MensajeError = QStringLiteral("anterior");
        EXPECT_EQ(f().ValidaEjercicio(c.ejercicio), *c.mensaje == 0) << c.ejercicio;
        EXPECT_EQ(f().MensajeError, QString::fromUtf8(c.mensaje)) << c.ejercicio;
    }
    // Month 0 counts as not selected and gives two sentences; 13 is a month out of range and gives
    // just the second.
    EXPECT_FALSE(f().ValidaMes(0));
    EXPECT_EQ(f().MensajeError, QStringLiteral("No está seleccionado el mes. Capture un mes válido. "));
    EXPECT_FALSE(f().ValidaMes(13));
    EXPECT_EQ(f().MensajeError, QStringLiteral("Capture un mes válido. "));
    EXPECT_TRUE(f().ValidaMes(12));
    EXPECT_EQ(f().MensajeError, QString());

    // A stored range that ends before today's year still takes the year
    // being worked in (15 June 2024), and names the bounds it applies.
    dbm().PasarEjercicioActual = false;
    // The upper bound applied is the later of the stored year and the clock's year: 2025 against
    // 2024 gave 2025 above, and 2022 against 2024 gives 2024 here.
    dbm().EjercicioMax = 2022;
    EXPECT_TRUE(f().ValidaEjercicio(2024));
    EXPECT_FALSE(f().ValidaEjercicio(2009));
    EXPECT_EQ(f().MensajeError, QStringLiteral("El ejercicio debe estar en un rango entre: 2010 y 2024. "));
}

TEST_F(Periodos, ValidaPeriodoAbiertoGathersEveryMessageInOrder) {
    // With neither year nor month there is no date to compare, so the messages stop at the missing
    // selections.
    EXPECT_FALSE(f().ValidaPeriodoAbierto(0, 0));
    EXPECT_EQ(
        f().MensajeError,
        QStringLiteral("No está seleccionado el ejercicio. No está seleccionado el mes. Capture un mes válido. "));

    // Today is 15 June 2024: June passes, July is in the future.
    EXPECT_TRUE(f().ValidaPeriodoAbierto(2024, 6));
    EXPECT_FALSE(f().ValidaPeriodoAbierto(2024, 7));
    EXPECT_EQ(f().MensajeError, QStringLiteral("La fecha es mayor a la fecha actual, verifique. "));
    // The flag lifts the future-date check for a month as well as for a year, but not the closing
    // check, as the row added next shows.
    dbm().PasarEjercicioActual = true;
    EXPECT_TRUE(f().ValidaPeriodoAbierto(2024, 7));
    cierre(2024, 7, 1);
    EXPECT_FALSE(f().ValidaPeriodoAbierto(2024, 7));
    EXPECT_EQ(f().MensajeError, QStringLiteral("Ya está cerrado el mes, no puede agregar más información. "));

    // A future year that is also closed and out of range reports all of it.
    dbm().PasarEjercicioActual = false;
    // January 2026 breaks four rules: it is after 2024, after the range's 2025, after June 2024,
    // and closed by this row. The messages come in that order, joined into one text.
    cierre(2026, 1, 1);
    EXPECT_FALSE(f().ValidaPeriodoAbierto(2026, 1));
    EXPECT_EQ(f().MensajeError,
              QStringLiteral("El ejercicio no debe ser mayor al actual. El ejercicio debe estar en un rango entre: "
                             "2010 y 2025. La fecha es mayor a la fecha actual, verifique. "
                             "Ya está cerrado el mes, no puede agregar más información. "));
    // The last day of December counts: the year turns with the clock.
    f().Reloj = [] { return QDate(2024, 12, 31); };
    EXPECT_TRUE(f().ValidaPeriodoAbierto(2024, 12));
    // The year 2025 is inside the stored range, and the flag is false again, so it is the clock
    // that refuses this month.
    EXPECT_FALSE(f().ValidaPeriodoAbierto(2025, 1));
}

namespace {

// Stands in plain tables for the two views that the balance and beneficiary checks read, with just
// the columns these tests need.
class Saldos : public qv::test::TfuncDb {
protected:
    void SetUp() override {
        TfuncDb::SetUp();
        if (IsSkipped()) return;
        replaceRelation(QStringLiteral("vista_contabilidad"),
                        QStringLiteral("CREATE TABLE vista_contabilidad (idcontabilidad INTEGER PRIMARY KEY "
                                       "AUTOINCREMENT, idempresa INTEGER, nummovimiento INTEGER, "
                                       "tipomovimiento TEXT, importe BIGINT)"));
        replaceRelation(QStringLiteral("vista_beneficiarios"),
                        QStringLiteral("CREATE TABLE vista_beneficiarios (idbeneficiario INTEGER PRIMARY KEY "
                                       "AUTOINCREMENT, idempresa INTEGER, nombeneficiario TEXT)"));
    }
    // The amount column is a whole number, so the helper stores the raw value of the Currency and
    // not its decimal text.
    void movimiento(int empresa, int num, const char *tipo, const char *importe) {
        exec(QStringLiteral("INSERT INTO vista_contabilidad (idempresa, nummovimiento, tipomovimiento, importe) "
                            "VALUES (:e, :n, :t, :i)"),
             {{"e", empresa},
              {"n", num},
              {"t", QString::fromLatin1(tipo)},
              {"i", QVariant::fromValue(money(importe).raw())}});
    }
};

}  // namespace

// The difference is charges minus credits minus the last argument, with the posted lines of the
// movement added to the charges and credits passed in. Only a zero difference is accepted.
TEST_F(Saldos, ValidaCargosAbonos) {
    // The starting 99 shows that the output is written even when the movement balances.
    Currency dif = money("99");
    EXPECT_TRUE(f().ValidaCargosAbonos(7, dif, money("100"), money("100"), money("0")));
    EXPECT_EQ(dif, Currency());
    EXPECT_FALSE(f().ValidaCargosAbonos(7, dif, money("100.01"), money("100"), money("0")));
    EXPECT_EQ(dif, money("0.01"));

    // Posted lines of the movement count, with the type compared trimmed and upper-cased;
    // other movements and other companies do not.
    movimiento(1, 7, " cargo ", "250.50");
    movimiento(1, 7, "Abono", "200.00");
    movimiento(1, 8, "Abono", "999");
    movimiento(2, 7, "Abono", "999");
    EXPECT_TRUE(f().ValidaCargosAbonos(7, dif, money("0"), money("50.50"), money("0")));
    EXPECT_EQ(dif, Currency());
    // Posted charges of 250.50 less credits of 200.00 + 50.47 leave 0.03, and the last argument
    // takes off 0.01, so 0.02 is returned and the movement is refused.
    EXPECT_FALSE(f().ValidaCargosAbonos(7, dif, money("0"), money("50.47"), money("0.01")));
    EXPECT_EQ(dif, money("0.02"));
    // Credits of 260.00 against charges of 250.50 give -9.50: the sign tells which side is larger.
    EXPECT_FALSE(f().ValidaCargosAbonos(7, dif, money("0"), money("60"), money("0")));
    EXPECT_EQ(dif, money("-9.50"));
}

TEST_F(Saldos, ExisteBeneficiario) {
    exec(QStringLiteral("INSERT INTO vista_beneficiarios (idempresa, nombeneficiario) VALUES (1, :n), (2, :o)"),
         {{"n", QStringLiteral("Juan O'Hara")}, {"o", QStringLiteral("Otra Empresa")}});
    EXPECT_TRUE(f().ExisteBeneficiario(QStringLiteral("Juan O'Hara")));
    // The name must match to the last character, so a trailing blank is enough to miss.
    EXPECT_FALSE(f().ExisteBeneficiario(QStringLiteral("Juan O'Hara ")));
    // This name does have a row, but under company 2.
    EXPECT_FALSE(f().ExisteBeneficiario(QStringLiteral("Otra Empresa")));
    // Quotes are part of the name being looked up, as in O'Hara above, so this text matches no row
    // and does not alter the condition.
    EXPECT_FALSE(f().ExisteBeneficiario(QStringLiteral("x' OR '1'='1")));
}

namespace {

// Supplies the yearly and the dated rates. Neither table has a company column, so the rates are
// common to all companies.
class Tasas : public qv::test::TfuncDb {
protected:
    void SetUp() override {
        TfuncDb::SetUp();
        if (IsSkipped()) return;
        replaceRelation(QStringLiteral("vista_porcentajes_anuales"),
                        QStringLiteral("CREATE TABLE vista_porcentajes_anuales (ejercicio INTEGER, "
                                       "tipoporcentaje TEXT, porcentaje BIGINT)"));
        replaceRelation(QStringLiteral("vista_porcentajes_y_tasas"),
                        QStringLiteral("CREATE TABLE vista_porcentajes_y_tasas (fecha DATE, ejercicio INTEGER, "
                                       "mes INTEGER, tipoporcentaje TEXT, porcentaje BIGINT)"));
    }
    // The INSERT names no columns, so its values must keep the order of the CREATE TABLE above.
    // The rate is a QVariant so that a null one can be stored.
    void anual(int ejercicio, const char *tipo, const QVariant &porcentaje) {
        exec(QStringLiteral("INSERT INTO vista_porcentajes_anuales VALUES (:e, :t, :p)"),
             {{"e", ejercicio}, {"t", QString::fromLatin1(tipo)}, {"p", porcentaje}});
    }
    // Year and month are taken from the date, so the search by date and the one by month see
    // consistent rows.
    void tasa(QDate fecha, const char *tipo, const char *porcentaje) {
        exec(QStringLiteral("INSERT INTO vista_porcentajes_y_tasas VALUES (:f, :e, :m, :t, :p)"),
             {{"f", fecha},
              {"e", fecha.year()},
              {"m", fecha.month()},
              {"t", QString::fromLatin1(tipo)},
              {"p", QVariant::fromValue(money(porcentaje).raw())}});
    }
};

}  // namespace

// The rate in force is that of the latest year not after the one asked for: 2024 takes the 2016
// row and passes over 2030, and 2012 takes the 2010 row. The result is -1 when the first row is
// later, as for 2009, or when the type has no rows.
TEST_F(Tasas, PorcentajeAnual) {
    anual(2010, "IVA", QVariant::fromValue(money("16").raw()));
    anual(2016, "IVA", QVariant::fromValue(money("16.5").raw()));
    anual(2030, "IVA", QVariant::fromValue(money("20").raw()));
    anual(2016, "ISR", QVariant());
    EXPECT_EQ(f().PorcentajeAnual(QStringLiteral("IVA"), 2024), money("16.5"));
    EXPECT_EQ(f().PorcentajeAnual(QStringLiteral("IVA"), 2012), money("16"));
    EXPECT_EQ(f().PorcentajeAnual(QStringLiteral("IVA"), 2009), Currency(-1));
    EXPECT_EQ(f().PorcentajeAnual(QStringLiteral("IETU"), 2024), Currency(-1));
    EXPECT_EQ(f().PorcentajeAnual(QStringLiteral("ISR"), 2024), Currency(-1));  // null rate
    EXPECT_EQ(f().PorcentajeAnual(QStringLiteral("IVA' OR ''='"), 2024), Currency(-1));
}

TEST_F(Tasas, PorcentajePorFechaYPorMes) {
    tasa(QDate(2024, 1, 1), "IEPS Magna", "0.1");
    tasa(QDate(2024, 1, 15), "IEPS Magna", "0.2");
    tasa(QDate(2024, 2, 1), "IEPS Magna", "0.3");
    // Both sugar rates are dated long after the 2001 asked for below, so a search limited to the
    // period would find neither.
    tasa(QDate(2020, 5, 1), "IEPS Azucares", "1.1");
    tasa(QDate(2023, 5, 1), "IEPS Azucares", "1.2");
    const QDateTime mid(QDate(2024, 1, 15), QTime(18, 0));
    // A rate holds from its own day on, and the hour does not matter: 18:00 on the 15th already
    // gets 0.2, while the 14th still gets 0.1.
    EXPECT_EQ(f().PorcentajePorFecha(QStringLiteral("IEPS Magna"), mid), money("0.2"));
    EXPECT_EQ(f().PorcentajePorFecha(QStringLiteral("IEPS Magna"), QDateTime(QDate(2024, 1, 14), QTime())),
              money("0.1"));
    EXPECT_EQ(f().PorcentajePorFecha(QStringLiteral("IEPS Magna"), QDateTime(QDate(2023, 12, 31), QTime())),
              Currency(-1));
    // January has two rates and the later one, 0.2, wins. March has none and gets -1, because the
    // February rate is not carried forward.
    EXPECT_EQ(f().PorcentajePorMes(QStringLiteral("IEPS Magna"), 2024, 1), money("0.2"));
    EXPECT_EQ(f().PorcentajePorMes(QStringLiteral("IEPS Magna"), 2024, 3), Currency(-1));
    // The sugar IEPS takes the newest rate whatever the period.
    EXPECT_EQ(f().PorcentajePorMes(QStringLiteral("IEPS Azucares"), 2001, 1), money("1.2"));
}
