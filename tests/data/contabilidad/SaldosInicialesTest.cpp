// Opening balances: record, lines posted to the ledger, removal.
#include "database/procedures/ContabilidadCuadre.h"
#include "tests/data/TfuncFixture.h"

using qv::Currency;

namespace {

Currency moneySaldosIniciales(const char *text) {
    return Currency::fromString(QString::fromLatin1(text));
}

class SaldosIniciales : public qv::test::TfuncDb {
protected:
    void SetUp() override {
        TfuncDb::SetUp();
        if (IsSkipped()) return;
        qv::test::vaciaContabilidadDemo(business());
    }
    qint64 uno(const QString &sql) {
        qv::db::Query q(business(), sql);
        q.open();
        return q.eof() ? 0 : q.field(q.fieldNames().first()).asInt64();
    }
};

TEST_F(SaldosIniciales, CodesPostingAndRemoval) {
    // Opening balances of one account at a time: their entries do not balance, on purpose.
    qv::procedures::DescuadreDeliberado aProposito(business());
    struct Caso {
        const char *nombre;
        std::function<int(Tfunc &)> llamada;
        int codigo;
        const char *mensaje;
    };
    const Caso casos[] = {
        {"alta sin ejercicio", [](Tfunc &t) { return t.AltaSaldoInicial(0, 1); }, -4, "Debe indicarse el ejercicio. "},
        {"baja sin ejercicio", [](Tfunc &t) { return t.EliminarSaldoInicial(0, 1); }, -4,
         "Debe indicarse el ejercicio. "},
        {"alta sin mes", [](Tfunc &t) { return t.AltaSaldoInicial(2024, 0); }, -5, "Debe indicarse el mes. "},
        {"detalle sin saldo",
         [](Tfunc &t) {
             return t.AltaSaldoInicialDet(0, 10, moneySaldosIniciales("1"), Currency(), Currency(), Currency(),
                                          QDateTime(QDate(2024, 1, 1), QTime()), true);
         },
         -2, "No está seleccionado el saldo inicial. "},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(c.llamada(f()), c.codigo);
        EXPECT_EQ(f().MensajeError, QString::fromUtf8(c.mensaje));
    }

    const QDateTime fecha(QDate(2024, 1, 1), QTime());
    const int s = f().AltaSaldoInicial(2024, 1);
    ASSERT_GT(s, 0);
    EXPECT_EQ(f().AltaSaldoInicialDet(s, 0, moneySaldosIniciales("1"), Currency(), Currency(), Currency(), fecha, true),
              -3);
    EXPECT_GT(f().AltaSaldoInicialDet(s, 10, moneySaldosIniciales("1500"), Currency(), moneySaldosIniciales("1500"),
                                      Currency(), fecha, true),
              0);
    EXPECT_GT(f().AltaSaldoInicialDet(s, 20, Currency(), moneySaldosIniciales("1000"), Currency(),
                                      moneySaldosIniciales("1000"), fecha, true),
              0);
    EXPECT_GT(f().AltaSaldoInicialDet(s, 30, Currency(), moneySaldosIniciales("500"), Currency(),
                                      moneySaldosIniciales("500"), fecha, true),
              0);
    EXPECT_GT(f().AltaSaldoInicialDet(s, 40, Currency(), moneySaldosIniciales("7"), Currency(),
                                      moneySaldosIniciales("7"), fecha, false),
              0);
    // Posted lines: one movement, balanced, left out of the previous-scheme mark.
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) AS n FROM contabilidad WHERE tipopoliza = 'Saldo Inicial'")), 3);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(DISTINCT nummovimiento) AS n FROM contabilidad")), 1);
    Currency dif;
    const int mov = int(uno(QStringLiteral("SELECT MIN(nummovimiento) AS n FROM contabilidad")));
    EXPECT_TRUE(f().ValidaCargosAbonos(mov, dif, Currency(), Currency(), Currency()));
    f().MarcaEsquemaAnteriorContabilidad(fecha);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) AS n FROM contabilidad WHERE esquemaant = 1")), 0);

    EXPECT_EQ(f().EliminarSaldoInicial(2024, 1), 1);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) AS n FROM contabilidad")), 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) AS n FROM \"saldos iniciales detalles\"")), 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) AS n FROM \"saldos iniciales\"")), 0);
}

}  // namespace
