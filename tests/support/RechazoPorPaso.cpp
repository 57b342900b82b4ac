/*
 * Repeats one save, letting each run get one procedure call further before refusing it, and
 * compares the database before and after. huellaTablas turns each table into a line of text, and
 * rechazaCadaPaso takes those lines around every run and puts a hook in between that refuses the
 * k-th call. The count of refused steps comes out when a run ends with nothing refused.
 */
#include "tests/support/RechazoPorPaso.h"

#include "platform/db/ProcedureRegistry.h"
#include "platform/db/Query.h"

#include <gtest/gtest.h>

#include <QHash>

namespace qv::test {

QStringList huellaTablas(db::Connection &c) {
    QStringList tablas;
    {
        db::Query q(c, c.engine() == db::Engine::SQLite
                           ? QStringLiteral("SELECT name AS t FROM main.sqlite_master WHERE type = 'table' "
                                            "AND name NOT LIKE 'sqlite_%'")
                           : QStringLiteral("SELECT table_name AS t FROM information_schema.tables "
                                            "WHERE table_schema = current_schema() AND table_type = 'BASE TABLE'"));
        q.open();
        for (; !q.eof(); q.next()) tablas << q.field(QStringLiteral("t")).asString();
    }
    // Sorted here, so two readings can be compared position by position whatever order the
    // catalogue gives.
    tablas.sort();
    QStringList out;
    for (const QString &t : tablas) {
        db::Query q(c, QStringLiteral("SELECT * FROM \"%1\"").arg(t));
        q.open();
        const int columnas = int(q.fieldNames().size());
        // The rows in any order: the sum of each row's hash.
        quint64 huella = 0, filas = 0;
        for (; !q.eof(); q.next()) {
            QString fila;
            for (int i = 0; i < columnas; ++i) fila += q.value(i).toString() + QChar(0x1f);
            // Adding the hashes makes row order irrelevant, as the SELECT has no ORDER BY. The
            // fixed seed keeps equal rows equal between readings, and the 0x1f after each value
            // tells "ab","c" from "a","bc".
            huella += qHash(fila, 7u);
            ++filas;
        }
        out << QStringLiteral("%1:%2:%3").arg(t).arg(filas).arg(huella);
    }
    return out;
}

int rechazaCadaPaso(db::Connection &c, const std::function<void()> &prepara, const std::function<void()> &guarda,
                    const std::function<void(const PasoRechazado &)> &revisa) {
    constexpr int MaximoPasos = 400;
    for (int k = 1; k <= MaximoPasos; ++k) {
        prepara();
        // A fatal assertion inside prepara leaves only that callable, so it has to be looked for
        // here before saving on a half-made capture.
        if (::testing::Test::HasFatalFailure()) return k - 1;
        const QStringList antes = huellaTablas(c);
        int llamadas = 0;
        PasoRechazado rechazado;
        {
            db::ScopedProcedureHook gancho(
                [&](const db::ProcedureInfo &info, db::Connection &cnn) -> std::optional<int> {
                    // Calls on another connection or outside a transaction are not counted. With
                    // three countable calls, k = 1 to 3 refuse one each; at k = 4 llamadas stops
                    // at 3, rechazado.paso stays 0 and the result is 3.
                    if (&cnn != &c || cnn.transactionDepth() == 0) return std::nullopt;
                    if (++llamadas != k) return std::nullopt;
                    rechazado = {k, db::normaliseProcedureName(info.name)};
                    return -1;
                });
            guarda();
        }
        EXPECT_EQ(c.transactionDepth(), 0) << "paso " << k;
        if (rechazado.paso == 0) {
            // No k-th step: this save ran whole, and wrote.
            EXPECT_NE(huellaTablas(c), antes) << "el guardado sin rechazos no escribió";
            return k - 1;
        }
        SCOPED_TRACE(QStringLiteral("paso %1: %2").arg(k).arg(rechazado.procedimiento).toStdString());
        const QStringList despues = huellaTablas(c);
        // Stops at the shorter list so a table added or dropped cannot index past the end; the
        // size check below reports that case.
        for (qsizetype i = 0; i < std::min(antes.size(), despues.size()); ++i) EXPECT_EQ(despues[i], antes[i]);
        EXPECT_EQ(despues.size(), antes.size());
        if (revisa) revisa(rechazado);
    }
    ADD_FAILURE() << "el guardado no terminó en " << MaximoPasos << " pasos";
    return MaximoPasos;
}

}  // namespace qv::test
