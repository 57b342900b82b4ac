// Balances and period sums over ledger lines posted through the wrapper.
#include "database/procedures/ContabilidadCuadre.h"
#include "tests/data/TfuncFixture.h"
#include "tests/support/LibrosCuadran.h"

using qv::Currency;
using qv::Rate;

namespace {

Currency moneySaldos(const char *text) {
    return Currency::fromString(QString::fromLatin1(text));
}

class Saldos : public qv::test::TfuncDb {
protected:
    void SetUp() override {
        TfuncDb::SetUp();
        if (IsSkipped()) return;
        mayor_ = cuenta(QStringLiteral("PRUEBA MAYOR"), QStringLiteral("Deudora"), 0, 1);
        sub_ = cuenta(QStringLiteral("PRUEBA SUB"), QStringLiteral("Deudora"), mayor_, 0);
        sub2_ = cuenta(QStringLiteral("PRUEBA SUB2"), QStringLiteral("Deudora"), mayor_, 0);
        acreedora_ = cuenta(QStringLiteral("PRUEBA PASIVO"), QStringLiteral("Acreedora"), 0, 1);
    }
    int cuenta(const QString &nombre, const QString &naturaleza, int mayor, int esMayor) {
        qv::db::Query q(business(), QStringLiteral(
                                        "INSERT INTO \"catalogo cuentas contables\" (idempresa, nomcuentacontable, "
                                        "numcuentacontable, naturaleza, idctamayor, idantecesor, esctamayor, "
                                        "posicion, numnivel) VALUES (1, :n, :n, :nat, :m, :m, :e, :p, :p) "
                                        "RETURNING idcuentacontable"));
        q.bind(QStringLiteral("n"), nombre)
            .bind(QStringLiteral("nat"), naturaleza)
            .bind(QStringLiteral("m"), mayor)
            .bind(QStringLiteral("e"), esMayor)
            .bind(QStringLiteral("p"), ++posicion_);
        q.open();
        return q.field(QStringLiteral("idcuentacontable")).asInteger();
    }
    void linea(int cta, const char *tipo, const char *imp, QDate dia) {
        const QDateTime cuando(dia, QTime(18, 45));
        // Test data written line by line: each line alone is an entry that does not balance, on purpose.
        qv::procedures::DescuadreDeliberado lineaSuelta38(f().Conexion());
        ASSERT_GT(f().AltaContabilidad(1, 1, QString::fromLatin1(tipo), cta, moneySaldos(imp), 0, QStringLiteral("Fac"),
                                       0, QString(), QStringLiteral("Diario"), 1, cuando, dia.year(), dia.month(), 0,
                                       QStringLiteral("x"), Currency(), false, QString(), QString(), 0, 0, 0, QString(),
                                       Rate(), QString(), 0, QString(), 0),
                  0)
            << f().MensajeError.toStdString();
    }
    int mayor_ = 0, sub_ = 0, sub2_ = 0, acreedora_ = 0, posicion_ = 900;
};

TEST_F(Saldos, SumsAndBalances) {
    qv::test::librosRotosAProposito(
        "escribe a mano líneas contables sin su contrapartida, importes de cuatro decimales para lo que prueba");
    // Nothing posted: 0 from every sum and balance.
    EXPECT_EQ(f().SaldoCuentaTotal(sub_), Currency());
    EXPECT_EQ(f().SaldoCuentaAFecha(sub_, QDateTime(QDate(2024, 1, 31), QTime())), Currency());
    EXPECT_EQ(f().SumaCargoCuentaPeriodo(sub_, 2022, 2024, 1, 12), Currency());

    linea(sub_, "Cargo", "100.0001", QDate(2022, 3, 10));
    linea(sub_, "Cargo", "50", QDate(2023, 6, 1));
    linea(sub_, "Abono", "30", QDate(2024, 1, 31));
    linea(sub_, "Cargo", "7", QDate(2024, 2, 1));
    linea(sub2_, "Abono", "5", QDate(2023, 4, 15));
    linea(acreedora_, "Abono", "80", QDate(2023, 4, 15));
    linea(acreedora_, "Cargo", "20", QDate(2023, 4, 16));

    struct Caso {
        const char *nombre;
        Currency obtenido;
        const char *esperado;
    };
    const QDateTime finEnero(QDate(2024, 1, 31), QTime(0, 0));
    const Caso casos[] = {
        {"total", f().SaldoCuentaTotal(sub_), "127.0001"},
        {"al día (el día cuenta)", f().SaldoCuentaAFecha(sub_, finEnero), "120.0001"},
        {"al día anterior", f().SaldoCuentaAFecha(sub_, finEnero.addDays(-1)), "150.0001"},
        {"mayor al día", f().SaldoCtaMayorAFecha(mayor_, finEnero), "115.0001"},
        {"acreedora", f().SaldoCuentaTotal(acreedora_), "60"},
        // Years 2022-2023 with months 3-5: March to May of each year only.
        {"cargos marzo-mayo", f().SumaCargoCuentaPeriodo(sub_, 2022, 2023, 3, 5), "100.0001"},
        {"cargos todo", f().SumaCargoCuentaPeriodo(sub_, 2022, 2024, 1, 12), "157.0001"},
        {"cargos mayor", f().SumaCargoCtaMayorPeriodo(mayor_, 2023, 2024, 1, 12), "57"},
        {"abonos mayor", f().SumaAbonoCtaMayorPeriodo(mayor_, 2023, 2024, 1, 12), "35"},
    };
    for (const Caso &c : casos) EXPECT_EQ(c.obtenido, moneySaldos(c.esperado)) << c.nombre;

    EXPECT_EQ(f().MaxPosicionPorAntecesor(mayor_), posicion_ - 1);
    EXPECT_EQ(f().MaxPosicionPorAntecesor(sub_), 0);
}

TEST_F(Saldos, YearBalancesAndEntries) {
    exec(QStringLiteral("INSERT INTO \"saldos ejercicio\" (idempresa, idsucursal, ejercicio, idtiposaldo, saldo) "
                        "VALUES (1, 1, 2023, 1, :a), (1, 1, 2022, 1, :b)"),
         {{"a", QVariant::fromValue(moneySaldos("12.5").raw())}, {"b", QVariant::fromValue(moneySaldos("-3").raw())}});
    EXPECT_EQ(f().SaldoEjercicio(QStringLiteral("IVA"), 2023), moneySaldos("12.5"));
    EXPECT_EQ(f().SaldoEjercicio(QStringLiteral("IVA"), 2022), Currency());  // negative gives 0
    EXPECT_EQ(f().SaldoEjercicio(QStringLiteral("IVA"), 2021), Currency());
    EXPECT_EQ(f().SaldoAPagarPolizaIMSS(999, QStringLiteral("Otro")), Currency());
    EXPECT_EQ(f().SaldoAPagarPolizaIMSS(999, QStringLiteral("IMSS e Infonavit")), Currency());
}

}  // namespace
