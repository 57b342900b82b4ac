// The annual tax-closing entry.
#include "data/Tstp.h"
#include "database/procedures/ContabilidadCuadre.h"
#include "tests/data/TfuncFixture.h"
#include "tests/support/LibrosCuadran.h"

using qv::Currency;
using qv::Rate;

namespace {

// Amounts are given as decimal text; raw() then yields the integer the database stores, 12505000
// for "1250.5".
Currency moneyCierres(const char *text) {
    return Currency::fromString(QString::fromLatin1(text));
}

// Builds its own closing accounts over an emptied ledger. A test calls catalogo first, because
// cargo needs the account ids that it leaves in ids_.
class Cierres : public qv::test::TfuncDb {
protected:
    // Emptying the ledger lets the tests count rows of polizas and contabilidad without a filter.
    // A skipped test must return before reaching the database.
    void SetUp() override {
        TfuncDb::SetUp();
        if (IsSkipped()) return;
        qv::test::vaciaContabilidadDemo(business());
    }
    // A mayor of 0 creates a major account (esctamayor 1); any other value is the parent's id,
    // written both as its major and as its direct ancestor. Returns the new row's id.
    int cuenta(const QString &fijo, int mayor) {
        qv::db::Query q(business(), QStringLiteral(
                                        "INSERT INTO \"catalogo cuentas contables\" (idempresa, idsucursal, "
                                        "nomcuentacontable, nomcuentafijo, numcuentacontable, idctamayor, idantecesor, "
                                        "esctamayor, posicion) VALUES (1, 1, :n, :n, :num, :m, :m, :e, :p) "
                                        "RETURNING idcuentacontable"));
        // Raised before the binds, so each account gets its own number and position: the first is
        // C1 at 7001, the second C2 at 7002.
        ++n_;
        q.bind(QStringLiteral("n"), fijo)
            .bind(QStringLiteral("num"), QStringLiteral("C%1").arg(n_))
            .bind(QStringLiteral("m"), mayor)
            .bind(QStringLiteral("e"), mayor == 0 ? 1 : 0)
            .bind(QStringLiteral("p"), 7000 + n_);
        q.open();
        return q.field(QStringLiteral("idcuentacontable")).asInteger();
    }
    // Posts one cargo at 9:00 of the given day, with year and month taken from that date. All
    // calls share movement 900, so a test's charges pile up in one movement that has no abono.
    void cargo(int cta, const char *importe, QDate dia) {
        // Test data written line by line: each line alone is an entry that does not balance, on purpose.
        qv::procedures::DescuadreDeliberado lineaSuelta36(f().Conexion());
        // The line is a unit of work of its own, so its balance is checked during this call; the
        // guard object above must still be alive then.
        ASSERT_GT(
            f().AltaContabilidad(1, 900, QStringLiteral("Cargo"), cta, moneyCierres(importe), 0, QStringLiteral("CH"),
                                 0, QString(), QStringLiteral("CH"), 1, QDateTime(dia, QTime(9, 0)), dia.year(),
                                 dia.month(), 0, QStringLiteral("anticipo"), Currency(), false, QString(), QString(), 0,
                                 0, 0, QString(), Rate(), QString(), 0, QString(), 0),
            0);
    }
    // Reads the first column of the first row, and 0 when there is no row. A money column comes
    // back as its raw integer, so it is compared with raw().
    qint64 uno(const QString &sql) {
        qv::db::Query q(business(), sql);
        q.open();
        return q.eof() ? 0 : q.field(q.fieldNames().first()).asInt64();
    }
    // The accounts of the closing, all but the one named.
    void catalogo(const QString &falta = {}) {
        // The demo chart may hold some of them: the test's own replace them.
        exec(QStringLiteral("DELETE FROM \"catalogo cuentas contables\" WHERE nomcuentafijo IN "
                            "('ANTICIPOS DE IMPUESTOS', 'INCENTIVOS POR PAGAR', 'RESULTADOS DEL EJERCICIO', "
                            "'Anticipos IDE', 'Anticipos IETU', 'Anticipos ISR', 'Ret. ISR Bancos', 'PTU') "
                            "OR nomcuentafijo LIKE 'Utilidad del Ejercicio%'"));
        // The three major accounts go first because their ids are the parents of the subaccounts
        // below.
        const int ant = cuenta(QStringLiteral("ANTICIPOS DE IMPUESTOS"), 0);
        const int inc = cuenta(QStringLiteral("INCENTIVOS POR PAGAR"), 0);
        const int res = cuenta(QStringLiteral("RESULTADOS DEL EJERCICIO"), 0);
        // The account named in falta gets neither a row nor an entry in ids_. Only these four can
        // be left out; PTU and the profit account are created in every case.
        for (const char *s : {"Anticipos IDE", "Anticipos IETU", "Anticipos ISR", "Ret. ISR Bancos"})
            if (falta != QLatin1String(s)) ids_[QString::fromLatin1(s)] = cuenta(QString::fromLatin1(s), ant);
        ids_[QStringLiteral("PTU")] = cuenta(QStringLiteral("PTU"), inc);
        // The profit account exists for 2023 alone, so closing any other year fails for want of
        // its own.
        ids_[QStringLiteral("Utilidad")] = cuenta(QStringLiteral("Utilidad del Ejercicio 2023"), res);
    }
    // Keyed by subaccount name, with "Utilidad" short for the profit account. Reading a key that
    // is not there through operator[] adds it with id 0, which is no account.
    QHash<QString, int> ids_;
    int n_ = 0;
};

TEST_F(Cierres, TaxClosingReplacesTheEarlierOne) {
    // The charges below never get their abono, so movement 900 stays unbalanced to the end; the
    // test has to declare it.
    qv::test::librosRotosAProposito("escribe a mano líneas contables sin su contrapartida para lo que prueba");
    catalogo();
    // The total is 1,000.50 + 200.00 + 50.00 = 1,250.50. The PTU charge of 31 December and the one
    // of 1 January stand on either side of the year's limit.
    cargo(ids_[QStringLiteral("Anticipos ISR")], "1000.5", QDate(2023, 3, 17));
    cargo(ids_[QStringLiteral("Anticipos ISR")], "200", QDate(2023, 11, 2));
    cargo(ids_[QStringLiteral("PTU")], "50", QDate(2023, 12, 31));
    cargo(ids_[QStringLiteral("PTU")], "999", QDate(2024, 1, 1));  // next year: not counted
    EXPECT_EQ(f().GeneraPolizaCierreImpuestos(2023), 1) << f().MensajeError.toStdString();
    // The second call must replace the first closing; the counts below would double if it only
    // added another.
    EXPECT_EQ(f().GeneraPolizaCierreImpuestos(2023), 1) << f().MensajeError.toStdString();
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) AS n FROM vista_polizas WHERE ejercicio = 2023 AND mes = 12 "
                                 "AND nomtipopoliza = 'Cierre Anual Impuestos'")),
              1);
    EXPECT_EQ(uno(QStringLiteral("SELECT total FROM polizas WHERE ejercicio = 2023 AND mes = 12")),
              moneyCierres("1250.5").raw());
    // Two ISR charges become one line, PTU gives another, and the offset is the third. Without the
    // replacement there would be six.
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) AS n FROM contabilidad WHERE documento = 'Cierre Anual Impuestos'")),
              3);
    Currency dif;
    // GeneraPolizaCierreImpuestos answers 1, not an id, so the movement is found through the
    // document name on its lines.
    const int mov = int(uno(QStringLiteral("SELECT MIN(nummovimiento) AS n FROM contabilidad "
                                           "WHERE documento = 'Cierre Anual Impuestos'")));
    EXPECT_TRUE(f().ValidaCargosAbonos(mov, dif, Currency(), Currency(), Currency()));
}

// A year without charges still succeeds and leaves a header with total 0 and no lines, whereas
// CierreMensualIVA writes no header for an empty month.
TEST_F(Cierres, YearWithoutChargesWritesAnEmptyHeader) {
    catalogo();
    EXPECT_EQ(f().GeneraPolizaCierreImpuestos(2023), 1);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) AS n FROM polizas WHERE ejercicio = 2023 AND total = 0")), 1);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) AS n FROM contabilidad")), 0);
}

// One missing subaccount stops the closing with -1 and a message naming it, before any header
// remains in polizas.
TEST_F(Cierres, MissingSubaccountsWriteNothing) {
    catalogo(QStringLiteral("Anticipos IETU"));
    EXPECT_EQ(f().GeneraPolizaCierreImpuestos(2023), -1);
    EXPECT_EQ(f().MensajeError, QStringLiteral("Falta la subcuenta de Anticipos IETU. "));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) AS n FROM polizas")), 0);
}

// Every advance account is present here, so the message can name only the profit account of 2024,
// which catalogo does not create.
TEST_F(Cierres, MissingProfitSubaccountOfTheYear) {
    catalogo();
    EXPECT_EQ(f().GeneraPolizaCierreImpuestos(2024), -1);
    EXPECT_EQ(f().MensajeError, QStringLiteral("Falta la subcuenta de Utilidad del Ejercicio 2024. "));
}

// A failure while posting leaves the earlier closing in place (on SQLite the
// refused line answers at once; on PostgreSQL the unit's commit meets it).
TEST_F(Cierres, FailureKeepsTheEarlierClosing) {
    qv::test::librosRotosAProposito("escribe a mano líneas contables sin su contrapartida para lo que prueba");
    catalogo();
    // A single charge makes a closing of two lines, the abono to ISR and its offsetting cargo; the
    // last check counts on that 2.
    cargo(ids_[QStringLiteral("Anticipos ISR")], "10", QDate(2023, 3, 17));
    ASSERT_EQ(f().GeneraPolizaCierreImpuestos(2023), 1);
    // The id is kept because a closing deleted and written again could look the same in everything
    // but its id.
    const qint64 antes = uno(QStringLiteral("SELECT idpoliza FROM polizas WHERE ejercicio = 2023 AND mes = 12"));
    // The database refuses the closing's cargo line.
    if (qv::test::onPostgres()) {
        // The trigger is created after the first closing, so that one goes in untouched. It
        // refuses only the cargo of a tax closing; RETURN NEW lets every other line pass.
        business().execute(QStringLiteral("CREATE FUNCTION prueba_rechaza() RETURNS trigger AS $$ BEGIN "
                            "IF NEW.tipomovimiento = 'Cargo' AND NEW.documento = 'Cierre Anual Impuestos' THEN "
                            "RAISE EXCEPTION 'rechazada'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"));
        business().execute(QStringLiteral("CREATE TRIGGER prueba_rechazo BEFORE INSERT ON contabilidad "
                            "FOR EACH ROW EXECUTE FUNCTION prueba_rechaza()"));
    } else {
        // In SQLite, RAISE(ABORT) undoes the failing statement but leaves the transaction open, so
        // what the closing had already done must be rolled back by the code under test.
        business().execute(QStringLiteral("CREATE TRIGGER prueba_rechazo BEFORE INSERT ON contabilidad "
                            "WHEN NEW.tipomovimiento = 'Cargo' AND NEW.documento = 'Cierre Anual Impuestos' "
                            "BEGIN SELECT RAISE(ABORT, 'rechazada'); END"));
    }
    if (qv::test::onPostgres()) {
        // The closing's lines go with its unit's commit, where the server
        // refuses the cargo: the commit rolls the unit back and throws with
        // the posting's message.
        try {
            f().GeneraPolizaCierreImpuestos(2023);
            ADD_FAILURE() << "the closing committed after a refusal";
        } catch (const qv::db::DbError &e) {
            EXPECT_EQ(e.text(), QStringLiteral("No se pudo registrar el movimiento de contabilidad en la BD."));
        }
        // The exception must not leave a transaction open, or the queries below would run inside
        // it.
        EXPECT_EQ(business().transactionDepth(), 0);
    } else {
        // Here the failure comes back as -1, with the posting's message followed by the closing's
        // own.
        EXPECT_EQ(f().GeneraPolizaCierreImpuestos(2023), -1);
        EXPECT_EQ(f().MensajeError, QStringLiteral("No se pudo registrar el movimiento de contabilidad en la BD. "
                                                   "Error al guardar los movimientos del cierre anual de impuestos. "));
    }
    // The same id and the two original lines show that removing the earlier closing was undone
    // together with the failed one.
    EXPECT_EQ(uno(QStringLiteral("SELECT idpoliza FROM polizas WHERE ejercicio = 2023 AND mes = 12")), antes);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) AS n FROM contabilidad WHERE documento = 'Cierre Anual Impuestos'")),
              2);
}

}  // namespace
