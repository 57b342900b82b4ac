// The ledger's check of every entry a unit of work posts: at the unit's
// commit each movement it wrote, rewrote or took lines from balances to the
// cent, or the unit is refused with the document named and nothing of it is
// written; on both engines.
#include "database/procedures/ContabilidadCuadre.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "tests/support/LibrosCuadran.h"
#include "tests/support/PlanSinValores.h"
#include "tests/data/contabilidad/AsientoFixture.h"
#include "tests/support/RechazoPorPaso.h"
#include "tests/support/Repreparadas.h"

#include <optional>
#include <vector>

using qv::Currency;

namespace {

Currency pesosCuadre(const char *text) {
    return Currency::fromString(QString::fromLatin1(text));
}

// One line of an entry: movement, side, amount and the document it names.
struct LineaCuadre {
    int movimiento;
    const char *tipo;
    const char *importe;
    const char *documento = "Fac";
    const char *numero = "A-12";
};

class Cuadre : public qv::test::AsientoDb {
protected:
    int postea(const LineaCuadre &l) {
        Tfunc::MovimientoContable m;
        m.idEmpresa = 1;
        m.numMovimiento = l.movimiento;
        m.tipoMovimiento = QString::fromLatin1(l.tipo);
        m.idCuentaContable = 10;
        m.importe = pesosCuadre(l.importe);
        m.idDocumento = 5;
        m.documento = QString::fromLatin1(l.documento);
        m.numDocumento = QString::fromLatin1(l.numero);
        m.tipoPoliza = QStringLiteral("Diario");
        m.numPoliza = 1;
        m.fecha = QDateTime(QDate(2024, 6, 3), QTime(10, 30));
        m.ejercicio = 2024;
        m.mes = 6;
        m.descripcion = QStringLiteral("Prueba");
        return f().AltaContabilidad(m);
    }
    // The lines posted in one unit of work: the commit's refusal, empty when
    // it committed.
    QString enUnaUnidad(const std::vector<LineaCuadre> &lineas, const std::function<void()> &antes = {}) {
        try {
            qv::db::Transaction t(business());
            if (antes) antes();
            for (const LineaCuadre &l : lineas) {
                if (postea(l) <= 0) return QStringLiteral("rechazada: ") + f().MensajeError;
            }
            t.commit();
        } catch (const qv::db::DbError &e) {
            return e.text();
        }
        return {};
    }
    qint64 lineasTodas() { return scalar(QStringLiteral("SELECT COUNT(*) AS n FROM contabilidad")); }
};

// The entry of two lines of USD 10.00 + 1.60 IVA at 17.2345 when the customer
// is charged the total converted once (11.60 × 2 × 17.2345 = 399.8404 →
// 399.84) and the credits line by line (10.00 × 17.2345 = 172.345 → 172.35,
// 1.60 × 17.2345 = 27.5752 → 27.58; twice: 344.70 + 55.16 = 399.86): refused
// with the invoice named; the same entry with the charge at 399.86 passes.
// A line with a fraction of a cent is refused even when the sums agree.
TEST_F(Cuadre, AnEntryThatDoesNotBalanceToTheCentIsRefusedAtTheCommit) {
    struct Caso {
        const char *nombre;
        std::vector<LineaCuadre> lineas;
        const char *rechazo;  // empty: committed
    };
    const Caso casos[] = {
        {"la venta en dólares convertida por total",
         {{61, "Cargo", "399.84"},
          {61, "Abono", "172.35"},
          {61, "Abono", "27.58"},
          {61, "Abono", "172.35"},
          {61, "Abono", "27.58"}},
         "La póliza de la factura A-12 no cuadra: cargos 399.84, abonos 399.86"},
        {"la misma con el cargo como la suma de sus piezas",
         {{62, "Cargo", "399.86"},
          {62, "Abono", "172.35"},
          {62, "Abono", "27.58"},
          {62, "Abono", "172.35"},
          {62, "Abono", "27.58"}},
         ""},
        // 100.0050 + 100.0050 = 200.0100 each side: equal sums, yet the lines
        // carry half cents that no statement clears.
        {"medio centavo en cada lado",
         {{63, "Cargo", "100.005"}, {63, "Cargo", "100.005"}, {63, "Abono", "200.01"}},
         "La póliza de la factura A-12 no cuadra al centavo: lleva importes de más de dos decimales (cargos "
         "200.0100, abonos 200.0100)"},
        // Only the entry that fails is named: a cheque's, the first of two.
        {"el segundo movimiento descuadrado de tres",
         {{64, "Cargo", "1160.00", "CH", "1043"},
          {64, "Abono", "1160.00", "CH", "1043"},
          {65, "Cargo", "41379.31", "CH", "1044"},
          {65, "Abono", "41376.00", "CH", "1044"},
          {66, "Cargo", "0.01", "CH", "1045"},
          {66, "Abono", "0.01", "CH", "1045"}},
         "La póliza del cheque 1044 no cuadra: cargos 41379.31, abonos 41376.00"},
        // No document on the lines: the movement names the entry.
        {"sin documento",
         {{67, "Cargo", "10.00", "", ""}, {67, "Abono", "9.99", "", ""}},
         "La póliza del movimiento 67 no cuadra: cargos 10.00, abonos 9.99"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const QStringList antes = qv::test::huellaTablas(business());
        const QString rechazo = enUnaUnidad(c.lineas);
        EXPECT_EQ(rechazo, QString::fromUtf8(c.rechazo));
        EXPECT_EQ(business().transactionDepth(), 0);
        if (rechazo.isEmpty()) {
            EXPECT_EQ(lineas(c.lineas.front().movimiento), qint64(c.lineas.size()));
        } else {
            // Nothing of the unit was written.
            EXPECT_EQ(qv::test::huellaTablas(business()), antes);
        }
    }
}

// The unit's other writes go with the refused entry: an earlier balanced
// movement and a row of another table written in the same unit.
TEST_F(Cuadre, NothingOfTheRefusedUnitIsWritten) {
    const QStringList antes = qv::test::huellaTablas(business());
    const QString rechazo = enUnaUnidad(
        {{71, "Cargo", "250.00"}, {71, "Abono", "250.00"}, {72, "Cargo", "399.84"}, {72, "Abono", "399.86"}}, [&] {
            qv::db::Query q(business(),
                            QStringLiteral("UPDATE empresas SET nombrecorto = 'Cambiada' WHERE idempresa = 1"));
            q.exec();
        });
    EXPECT_EQ(rechazo, QStringLiteral("La póliza de la factura A-12 no cuadra: cargos 399.84, abonos 399.86"));
    EXPECT_EQ(qv::test::huellaTablas(business()), antes);
    // The session goes on: its next unit commits.
    EXPECT_EQ(enUnaUnidad({{73, "Cargo", "1.00"}, {73, "Abono", "1.00"}}), QString());
    EXPECT_EQ(lineas(73), 2);
}

// A line posted alone is its own unit of work, and so an entry of one line:
// refused.  A test that posts lines one at a time on purpose says so.
TEST_F(Cuadre, ALinePostedAloneIsAnEntryOfItsOwn) {
    qv::test::librosRotosAProposito(
        "asienta a propósito una línea sola, sin contrapartida, para ver que se rehúsa");
    const auto sola = [&](const LineaCuadre &l) {
        try {
            postea(l);
        } catch (const qv::db::DbError &e) {
            return e.text();
        }
        return QString();
    };
    const qint64 todas = lineasTodas();
    EXPECT_EQ(sola({81, "Cargo", "100.00"}),
              QStringLiteral("La póliza de la factura A-12 no cuadra: cargos 100.00, abonos 0.00"));
    EXPECT_EQ(lineasTodas(), todas);
    EXPECT_EQ(business().transactionDepth(), 0);
    {
        qv::procedures::DescuadreDeliberado aProposito(business());
        EXPECT_EQ(sola({81, "Cargo", "100.00"}), QString());
    }
    EXPECT_EQ(lineas(81), 1);
    EXPECT_EQ(sola({82, "Abono", "100.00"}),
              QStringLiteral("La póliza de la factura A-12 no cuadra: cargos 0.00, abonos 100.00"));
    EXPECT_EQ(lineas(82), 0);
}

// Taking lines out of an entry, or changing an amount, is checked as a
// posting is: what the entry keeps must balance.
TEST_F(Cuadre, ChangingOrDeletingLinesLeavesTheEntryBalancedOrIsRefused) {
    ASSERT_EQ(enUnaUnidad({{91, "Cargo", "116.00"}, {91, "Abono", "100.00", "Fac", "A-12"}, {91, "Abono", "16.00"}}),
              QString());
    const auto cambia = [&](const QString &sql) {
        try {
            qv::db::Transaction t(business());
            qv::procedures::cambiaContabilidad(business(), sql, {{"m", 91}});
            t.commit();
        } catch (const qv::db::DbError &e) {
            return e.text();
        }
        return QString();
    };
    const QStringList antes = qv::test::huellaTablas(business());
    EXPECT_EQ(cambia(QStringLiteral("DELETE FROM contabilidad WHERE nummovimiento = :m AND importe = 160000")),
              QStringLiteral("La póliza de la factura A-12 no cuadra: cargos 116.00, abonos 100.00"));
    EXPECT_EQ(cambia(QStringLiteral("UPDATE contabilidad SET importe = 1160000 WHERE nummovimiento = :m AND "
                                    "tipomovimiento = 'Abono' AND importe = 1000000")),
              QStringLiteral("La póliza de la factura A-12 no cuadra: cargos 116.00, abonos 132.00"));
    EXPECT_EQ(qv::test::huellaTablas(business()), antes);
    // The whole entry may go: nothing is left to balance.
    EXPECT_EQ(cambia(QStringLiteral("DELETE FROM contabilidad WHERE nummovimiento = :m")), QString());
    EXPECT_EQ(lineas(91), 0);
}


// The commit's check reads each movement's lines down the movement number's
// index, whatever the company's ledger holds: SQLite plans without counts,
// and the company's equality would take the index that begins with it and
// read every line of the company at each commit.  One run of movements,
// and two (movements 103 and 105).
TEST_F(Cuadre, TheChecksReadGoesDownTheMovementNumbersIndex) {
    if (business().engine() != qv::db::Engine::SQLite) GTEST_SKIP() << "el plan que se revisa es el de SQLite";
    const std::vector<std::vector<LineaCuadre>> unidades = {
        {{101, "Cargo", "50.00"}, {101, "Abono", "50.00"}},
        {{103, "Cargo", "20.00"}, {103, "Abono", "20.00"}, {105, "Cargo", "7.50"}, {105, "Abono", "7.50"}}};
    for (const std::vector<LineaCuadre> &unidad : unidades) {
        SCOPED_TRACE(unidad.size());
        QString rechazo;
        const QStringList lecturas = qv::test::queNombran(
            qv::test::enviadas(business(), [&] { rechazo = enUnaUnidad(unidad); }), {"GROUP BY idempresa, nummovimiento"});
        EXPECT_EQ(rechazo, QString());
        ASSERT_EQ(lecturas.size(), 1);
        qv::db::Query q(business(), QStringLiteral("EXPLAIN QUERY PLAN ") + lecturas.front());
        QStringList plan;
        for (q.open(); !q.eof(); q.next()) plan << q.field(QStringLiteral("detail")).asString();
        const QString texto = plan.join(u'\n');
        EXPECT_TRUE(texto.contains(QStringLiteral("contabilidad_movimiento"))) << texto.toStdString();
        EXPECT_FALSE(texto.contains(QStringLiteral("contabilidad_balanza"))) << texto.toStdString();
    }
    EXPECT_EQ(lineas(101), 2);
    EXPECT_EQ(lineas(105), 2);
}

// On PostgreSQL the commit's guard keeps the one plan the server makes for
// it (every unit that posts sends it), and that plan, made without the
// movements' values, reads the movement number's index and not the
// company's lines, with a ledger of 20,000 lines analysed.
TEST_F(Cuadre, TheGuardsKeptPlanGoesDownTheMovementNumbersIndex) {
    if (business().engine() != qv::db::Engine::PostgreSQL) GTEST_SKIP() << "el plan que se revisa es el del servidor";
    qv::db::Connection &c = business();
    ASSERT_EQ(enUnaUnidad({{100, "Cargo", "50.00"}, {100, "Abono", "50.00"}}), QString());
    // The ledger filled with copies of those lines, movement after movement.
    QStringList columnas, valores;
    {
        qv::db::Query q(c, QStringLiteral("SELECT column_name AS c FROM information_schema.columns WHERE table_schema "
                                          "= current_schema() AND table_name = 'contabilidad' AND column_name <> "
                                          "'idcontabilidad' ORDER BY ordinal_position"));
        for (q.open(); !q.eof(); q.next()) {
            const QString col = q.field(QStringLiteral("c")).asString();
            columnas << col;
            valores << (col == QLatin1String("nummovimiento") ? QStringLiteral("1000 + g") : col);
        }
    }
    c.execute(QStringLiteral("INSERT INTO contabilidad (%1) SELECT %2 FROM contabilidad, generate_series(1, 10000) g "
                             "WHERE nummovimiento = 100")
                  .arg(columnas.join(u','), valores.join(u',')));
    c.execute(QStringLiteral("ANALYZE contabilidad"));
    for (int m = 20001; m <= 20003; ++m)
        ASSERT_EQ(enUnaUnidad({{m, "Cargo", "7.50"}, {m, "Abono", "7.50"}}), QString());
    qv::db::Query guardada(c, QStringLiteral("SELECT name, generic_plans, custom_plans, "
                                             "cardinality(parameter_types) AS marcas FROM pg_prepared_statements "
                                             "WHERE statement LIKE 'SELECT 1 / (CASE WHEN EXISTS%'"));
    guardada.open();
    ASSERT_FALSE(guardada.eof());
    const QString nombre = guardada.field(QStringLiteral("name")).asString();
    const qint64 marcas = guardada.field(QStringLiteral("marcas")).asInt64();
    EXPECT_GE(guardada.field(QStringLiteral("generic_plans")).asInt64(), 3);
    EXPECT_EQ(guardada.field(QStringLiteral("custom_plans")).asInt64(), 0);
    guardada.close();
    const QString texto = qv::test::planSinValores(c, nombre, marcas);
    EXPECT_TRUE(texto.contains(QStringLiteral("contabilidad_movimiento"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Seq Scan on contabilidad"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("contabilidad_balanza"))) << texto.toStdString();
}

}  // namespace
