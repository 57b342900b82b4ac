/*
 * Plants triggers that make a table refuse, follow up or ignore writes, so that a test can see how
 * its caller copes. Each function builds the SQL for the connection's engine: PostgreSQL needs a
 * trigger function plus a trigger that calls it, while SQLite holds the body in the trigger
 * itself. Trigger and function names are fixed, so rules of one kind share them; only the refusal
 * has a function here to take it off.
 */
#include "tests/support/Rechazos.h"

namespace qv::test {

void rechazaEscrituras(db::Connection &c, const QString &tabla, Escritura escritura, const QString &motivo,
                       const QString &cuando) {
    const QString sentencia = escritura == Escritura::Alta     ? QStringLiteral("INSERT")
                              : escritura == Escritura::Cambio ? QStringLiteral("UPDATE")
                                                               : QStringLiteral("DELETE");
    QString texto = motivo;
    // The reason ends up inside a quoted SQL literal, so each quote is doubled: "can't" becomes
    // "can''t".
    texto.replace(u'\'', QStringLiteral("''"));
    if (c.engine() == db::Engine::PostgreSQL) {
        // With no condition the test is "true" and the exception comes before RETURN NEW. That
        // matters for DELETE, where NEW is null and returning it would skip the row without an
        // error. The function is replaced at each call, so on PostgreSQL the latest condition and
        // reason hold for every table whose trigger uses it.
        c.execute(QStringLiteral("CREATE OR REPLACE FUNCTION prueba_rechaza_escritura() RETURNS trigger AS $$ BEGIN "
                                 "IF %1 THEN RAISE EXCEPTION '%2'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql")
                      .arg(cuando.isEmpty() ? QStringLiteral("true") : cuando, texto));
        c.execute(QStringLiteral("CREATE TRIGGER prueba_rechazo BEFORE %1 ON \"%2\" FOR EACH ROW EXECUTE FUNCTION "
                                 "prueba_rechaza_escritura()")
                      .arg(sentencia, tabla));
    } else {
        // SQLite takes the condition as a WHEN clause, left out when empty. ABORT undoes the
        // failing statement but leaves the transaction open, whereas a PostgreSQL exception makes
        // the transaction unusable until it is rolled back.
        c.execute(QStringLiteral("CREATE TRIGGER prueba_rechazo BEFORE %1 ON \"%2\" %3 BEGIN SELECT RAISE(ABORT, "
                                 "'%4'); END")
                      .arg(sentencia, tabla, cuando.isEmpty() ? QString() : QStringLiteral("WHEN ") + cuando, texto));
    }
}

void quitaRechazo(db::Connection &c, const QString &tabla) {
    // PostgreSQL names a trigger within its table, so the table must be given; in SQLite the name
    // alone finds it.
    if (c.engine() == db::Engine::PostgreSQL)
        c.execute(QStringLiteral("DROP TRIGGER prueba_rechazo ON \"%1\"").arg(tabla));
    else
        c.execute(QStringLiteral("DROP TRIGGER prueba_rechazo"));
}

void trasCadaAlta(db::Connection &c, const QString &tabla, const QString &cuando, const QString &sentencia) {
    if (c.engine() == db::Engine::PostgreSQL) {
        // The result of an AFTER row trigger is ignored, so NULL does no harm here. `cuando`
        // cannot be empty, and `sentencia` comes without its final semicolon, which the template
        // adds.
        c.execute(QStringLiteral("CREATE OR REPLACE FUNCTION prueba_tras_alta() RETURNS trigger AS $$ BEGIN IF %1 "
                                 "THEN %2; END IF; RETURN NULL; END $$ LANGUAGE plpgsql")
                      .arg(cuando, sentencia));
        c.execute(QStringLiteral("CREATE TRIGGER prueba_tras_alta AFTER INSERT ON \"%1\" FOR EACH ROW EXECUTE "
                                 "FUNCTION prueba_tras_alta()")
                      .arg(tabla));
    } else {
        c.execute(QStringLiteral("CREATE TRIGGER prueba_tras_alta AFTER INSERT ON \"%1\" WHEN %2 BEGIN %3; END")
                      .arg(tabla, cuando, sentencia));
    }
}

void ignoraBorrados(db::Connection &c, const QString &tabla) {
    if (c.engine() == db::Engine::PostgreSQL) {
        // NULL from a BEFORE row trigger tells PostgreSQL to skip that row, and the DELETE still
        // succeeds; RAISE(IGNORE) does the same on SQLite.
        c.execute(
            QStringLiteral("CREATE OR REPLACE FUNCTION prueba_ignora_borrado() RETURNS trigger AS $$ BEGIN "
                           "RETURN NULL; END $$ LANGUAGE plpgsql"));
        c.execute(QStringLiteral("CREATE TRIGGER prueba_ignora_borrado BEFORE DELETE ON \"%1\" FOR EACH ROW EXECUTE "
                                 "FUNCTION prueba_ignora_borrado()")
                      .arg(tabla));
    } else {
        c.execute(QStringLiteral("CREATE TRIGGER prueba_ignora_borrado BEFORE DELETE ON \"%1\" BEGIN "
                                 "SELECT RAISE(IGNORE); END")
                      .arg(tabla));
    }
}

}  // namespace qv::test
