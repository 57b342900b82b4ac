/*
 * Tests that a save refuses an unbalanced ledger movement, by having a database trigger spoil the
 * entry while it is being written. rechazaDescuadre runs the same save twice, with the trigger and
 * without it, comparing fingerprints of the tables around each. The two text functions expect the
 * difference the trigger makes, 0.02, so the three places must change together.
 */
#include "tests/support/Descuadre.h"

#include "platform/money/Currency.h"
#include "tests/support/RechazoPorPaso.h"
#include "tests/support/Rechazos.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace qv::test {

void descuadraPrimerAbono(db::Connection &c) {
    // The line of its movement's credits with the lowest id, only.
    trasCadaAlta(c, QStringLiteral("contabilidad"),
                 QStringLiteral("UPPER(NEW.tipomovimiento) = 'ABONO' AND NOT EXISTS (SELECT 1 FROM contabilidad o "
                                "WHERE o.idempresa = NEW.idempresa AND o.nummovimiento = NEW.nummovimiento AND "
                                "UPPER(o.tipomovimiento) = 'ABONO' AND o.idcontabilidad < NEW.idcontabilidad)"),
                 QStringLiteral("UPDATE contabilidad SET importe = importe + 200 WHERE idcontabilidad = "
                                "NEW.idcontabilidad"));
}

void quitaDescuadre(db::Connection &c) {
    // PostgreSQL needs the table in DROP TRIGGER; SQLite does not accept it. The name must be the
    // one trasCadaAlta gives its trigger.
    if (c.engine() == db::Engine::PostgreSQL)
        c.execute(QStringLiteral("DROP TRIGGER prueba_tras_alta ON contabilidad"));
    else
        c.execute(QStringLiteral("DROP TRIGGER prueba_tras_alta"));
}

// guarda must handle the refusal itself: an exception leaving it would skip the checks and the
// removal of the trigger.
void rechazaDescuadre(db::Connection &c, const std::function<void()> &prepara, const std::function<void()> &guarda,
                      const std::function<void(bool descuadrada)> &revisa) {
    prepara();
    // A failed ASSERT inside prepara only leaves prepara, so it has to be looked for here.
    if (::testing::Test::HasFatalFailure()) return;
    descuadraPrimerAbono(c);
    // Taken after prepara, so any difference later comes from guarda.
    const QStringList antes = huellaTablas(c);
    guarda();
    EXPECT_EQ(c.transactionDepth(), 0);
    {
        SCOPED_TRACE("la póliza descuadrada");
        const QStringList despues = huellaTablas(c);
        // Comparing entry by entry shows which one changed; the size check after it catches
        // entries added or lost.
        for (qsizetype i = 0; i < std::min(antes.size(), despues.size()); ++i) EXPECT_EQ(despues[i], antes[i]);
        EXPECT_EQ(despues.size(), antes.size());
        revisa(true);
    }
    quitaDescuadre(c);
    prepara();
    if (::testing::Test::HasFatalFailure()) return;
    // Taken anew, since prepara has run again and may have written.
    const QStringList previo = huellaTablas(c);
    guarda();
    EXPECT_EQ(c.transactionDepth(), 0);
    SCOPED_TRACE("la póliza que cuadra");
    // Without this, a guarda that never writes would pass the first half for the wrong reason.
    EXPECT_NE(huellaTablas(c), previo) << "el guardado que cuadra no escribió";
    revisa(false);
}

QString textoDescuadreDe(const QString &documento, const QString &cargos) {
    // Charges of 100.00 give credits of 100.02.
    const Currency c = Currency::fromString(cargos);
    return QStringLiteral("La póliza %1 no cuadra: cargos %2, abonos %3")
        .arg(documento, c.toString(2), (c + Currency::fromString(QStringLiteral("0.02"))).toString(2));
}

::testing::AssertionResult nombraDescuadre(const QString &mensaje, const QString &documento) {
    static const QRegularExpression cifras(
        QStringLiteral("no cuadra: cargos (-?[0-9]+\\.[0-9]{2}), abonos (-?[0-9]+\\.[0-9]{2})"));
    const QString inicio = QStringLiteral("La póliza %1").arg(documento);
    if (!mensaje.contains(inicio))
        return ::testing::AssertionFailure() << "sin \"" << inicio.toStdString() << "\" en: " << mensaje.toStdString();
    // The search starts at this document's own text, so figures quoted earlier in the message are
    // not taken for its own.
    const QRegularExpressionMatch m = cifras.match(mensaje, mensaje.indexOf(inicio));
    if (!m.hasMatch()) return ::testing::AssertionFailure() << "sin cifras en: " << mensaje.toStdString();
    const Currency cargos = Currency::fromString(m.captured(1)), abonos = Currency::fromString(m.captured(2));
    if (abonos - cargos != Currency::fromString(QStringLiteral("0.02")))
        return ::testing::AssertionFailure()
               << "los abonos no pasan por dos centavos a los cargos: " << mensaje.toStdString();
    return ::testing::AssertionSuccess();
}

}  // namespace qv::test
