#include "tests/support/Rechazos.h"

namespace qv::test {

void rechazaEscrituras(db::Connection &c, const QString &tabla, Escritura escritura, const QString &motivo) {
    const QString cuando = escritura == Escritura::Alta ? QStringLiteral("INSERT") : QStringLiteral("UPDATE");
    QString texto = motivo;
    texto.replace(u'\'', QStringLiteral("''"));
    if (c.engine() == db::Engine::PostgreSQL) {
        c.execute(QStringLiteral("CREATE OR REPLACE FUNCTION prueba_rechaza_escritura() RETURNS trigger AS $$ BEGIN "
                                 "RAISE EXCEPTION '%1'; END $$ LANGUAGE plpgsql")
                      .arg(texto));
        c.execute(QStringLiteral("CREATE TRIGGER prueba_rechazo BEFORE %1 ON \"%2\" FOR EACH ROW EXECUTE FUNCTION "
                                 "prueba_rechaza_escritura()")
                      .arg(cuando, tabla));
    } else {
        c.execute(QStringLiteral("CREATE TRIGGER prueba_rechazo BEFORE %1 ON \"%2\" BEGIN SELECT RAISE(ABORT, '%3'); "
                                 "END")
                      .arg(cuando, tabla, texto));
    }
}

}  // namespace qv::test
