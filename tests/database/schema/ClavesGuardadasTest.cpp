// The stamping provider's and the "FEL" passwords in the databases: the demo
// keeps them enciphered, and the one-time conversion enciphers what a
// database still holds in clear, once.
#include "database/ClavesGuardadas.h"
#include "platform/db/Query.h"
#include "platform/os/StoredPassword.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace qv;
using os::StoredPassword;

namespace {

class ClavesGuardadas : public test::DatabaseTest {
protected:
    // Every stored password column of the demo, read directly, as
    // "table.column#id" -> text.
    QMap<QString, QString> claves() {
        QMap<QString, QString> r;
        const char *const consultas[] = {
            "SELECT 'pacs.userpass#' || idpac AS k, userpass AS v FROM conta_general.pacs",
            "SELECT 'folios.userpass#' || idempresafolio AS k, userpass AS v FROM \"empresas folios\"",
            "SELECT 'folios.passfel#' || idempresafolio AS k, passfel AS v FROM \"empresas folios\"",
        };
        for (const char *sql : consultas) {
            db::Query q(firm(), QString::fromLatin1(sql));
            for (q.open(); !q.eof(); q.next())
                r.insert(q.field(QStringLiteral("k")).asString(), q.field(QStringLiteral("v")).asString());
        }
        return r;
    }
    void ejecuta(const QString &sql, const QString &valor) {
        db::Query q(firm(), sql);
        q.bind(QStringLiteral("v"), valor);
        q.exec();
    }
};

TEST_F(ClavesGuardadas, TheDemoKeepsTheProviderPasswordEnciphered) {
    const QMap<QString, QString> c = claves();
    ASSERT_FALSE(c.isEmpty());
    int conClave = 0;
    for (auto i = c.cbegin(); i != c.cend(); ++i) {
        if (i.value().isEmpty()) continue;
        ++conClave;
        EXPECT_TRUE(StoredPassword::isEnciphered(i.value())) << i.key().toStdString();
        EXPECT_EQ(StoredPassword::clear(i.value()), QStringLiteral("DEMO")) << i.key().toStdString();
    }
    EXPECT_GE(conClave, 2);
    EXPECT_EQ(database::cifraClavesGuardadas(firm()), 0);
}

TEST_F(ClavesGuardadas, ClearRowsAreEncipheredOnceAndOnlyThey) {
    // An old database: every password in clear but one, already enciphered
    // by an installation with another key, and one row without a password.
    ejecuta(QStringLiteral("UPDATE conta_general.pacs SET userpass = :v"), QStringLiteral("Pac#Clara"));
    ejecuta(QStringLiteral("UPDATE \"empresas folios\" SET userpass = :v"), QStringLiteral("Folio Clara"));
    ejecuta(QStringLiteral("UPDATE \"empresas folios\" SET passfel = :v"), QStringLiteral("FEL-ñ"));
    qputenv("QUORVANTA_CIPHER_KEY", "otra llave");
    const QString ajena = StoredPassword::encipher(QStringLiteral("ajena"));
    qunsetenv("QUORVANTA_CIPHER_KEY");
    const qint64 primero = [&] {
        db::Query q(firm(), QStringLiteral("SELECT MIN(idempresafolio) AS i FROM \"empresas folios\""));
        q.open();
        return q.field(QStringLiteral("i")).asInt64();
    }();
    db::Query a(firm(), QStringLiteral("UPDATE \"empresas folios\" SET passfel = :v WHERE idempresafolio = :i"));
    a.bind(QStringLiteral("v"), ajena).bind(QStringLiteral("i"), primero);
    ASSERT_EQ(a.exec(), 1);
    db::Query b(firm(), QStringLiteral("UPDATE \"empresas folios\" SET userpass = '' WHERE idempresafolio = :i"));
    b.bind(QStringLiteral("i"), primero);
    ASSERT_EQ(b.exec(), 1);
    const QMap<QString, QString> antes = claves();
    const QString fel = QStringLiteral("folios.passfel#%1").arg(primero);
    const QString vacia = QStringLiteral("folios.userpass#%1").arg(primero);
    int claras = 0;
    for (const QString &v : antes) claras += !v.isEmpty() && !StoredPassword::isEnciphered(v);
    ASSERT_GE(claras, 3);

    EXPECT_EQ(database::cifraClavesGuardadas(firm()), claras);
    const QMap<QString, QString> despues = claves();
    ASSERT_EQ(despues.keys(), antes.keys());
    for (auto i = despues.cbegin(); i != despues.cend(); ++i) {
        SCOPED_TRACE(i.key().toStdString());
        if (i.key() == fel || i.key() == vacia) {
            EXPECT_EQ(i.value(), antes.value(i.key()));
            continue;
        }
        EXPECT_TRUE(StoredPassword::isEnciphered(i.value()));
        EXPECT_EQ(StoredPassword::clear(i.value()), antes.value(i.key()));
    }

    // Run again: nothing changes.
    EXPECT_EQ(database::cifraClavesGuardadas(firm()), 0);
    EXPECT_EQ(claves(), despues);
}

// An older PostgreSQL database declared the passwords as narrow character
// columns, read by views over their tables.  A FEL password longer than 31
// characters left in clear there no longer fits once enciphered: the columns
// become text first, the views still read them, and every value is stored
// enciphered.  On SQLite, whose columns take any text, the same passwords
// are enciphered with nothing to widen.
TEST_F(ClavesGuardadas, NarrowColumnsOfAnOlderDatabaseAreWidenedForLongPasswords) {
    const bool pg = firm().engine() == db::Engine::PostgreSQL;
    const struct Angosta {
        const char *tabla, *nombre, *columna, *tipo;
    } angostas[] = {{"conta_general.pacs", "pacs", "userpass", "VARCHAR(100)"},
                    {"\"empresas folios\"", "empresas folios", "userpass", "VARCHAR(100)"},
                    {"\"empresas folios\"", "empresas folios", "passfel", "VARCHAR(50)"}};
    const auto tipoDe = [&](const Angosta &a) {
        // The table the statements name, as the session's path finds it: the
        // carrier's and the agency's copies of a firm table share its name.
        db::Query q(firm(), QStringLiteral("SELECT data_type FROM information_schema.columns WHERE table_name = :n "
                                           "AND column_name = :c AND table_schema = (SELECT "
                                           "relnamespace::regnamespace::text FROM pg_class WHERE oid = "
                                           "to_regclass(:t))"));
        q.bind(QStringLiteral("n"), QString::fromLatin1(a.nombre))
            .bind(QStringLiteral("c"), QString::fromLatin1(a.columna))
            .bind(QStringLiteral("t"), QString::fromLatin1(a.tabla));
        q.open();
        return q.eof() ? QString() : q.field(QStringLiteral("data_type")).asString();
    };
    for (const Angosta &a : angostas) {
        database::cambiaTipoColumna(firm(), QString::fromLatin1(a.tabla), QString::fromLatin1(a.columna),
                                    QString::fromLatin1(a.tipo));
        if (pg) {
            ASSERT_EQ(tipoDe(a), QStringLiteral("character varying")) << a.columna;
        }
    }
    const QString larga = QStringLiteral("Clave FEL de más de treinta y un caracteres #45");
    ASSERT_GT(larga.size(), 31);
    ASSERT_LE(larga.size(), 50);
    ejecuta(QStringLiteral("UPDATE conta_general.pacs SET userpass = :v"), larga);
    ejecuta(QStringLiteral("UPDATE \"empresas folios\" SET userpass = :v"), larga);
    ejecuta(QStringLiteral("UPDATE \"empresas folios\" SET passfel = :v"), larga);
    // Counted, not read: a statement prepared over the narrow columns could
    // not be run again after they change.
    db::Query filas(firm(), QStringLiteral("SELECT (SELECT COUNT(*) FROM conta_general.pacs) + 2 * "
                                           "(SELECT COUNT(*) FROM \"empresas folios\") AS n"));
    filas.open();
    const int valores = int(filas.field(QStringLiteral("n")).asInt64());
    filas.close();
    ASSERT_GE(valores, 3);

    EXPECT_EQ(database::cifraClavesGuardadas(firm()), valores);
    if (pg) {
        for (const Angosta &a : angostas) EXPECT_EQ(tipoDe(a), QStringLiteral("text")) << a.columna;
    }
    const QMap<QString, QString> despues = claves();
    ASSERT_EQ(despues.size(), valores);
    for (auto i = despues.cbegin(); i != despues.cend(); ++i) {
        SCOPED_TRACE(i.key().toStdString());
        EXPECT_NE(i.value(), larga);
        EXPECT_TRUE(StoredPassword::isEnciphered(i.value()));
        EXPECT_EQ(StoredPassword::clear(i.value()), larga);
    }
    // The views over the widened tables are there again and read the
    // enciphered texts.
    for (const char *sql :
         {"SELECT userpass AS v FROM conta_general.vista_pacs", "SELECT passfel AS v FROM vista_empresas_folios"}) {
        SCOPED_TRACE(sql);
        db::Query q(firm(), QString::fromLatin1(sql));
        q.open();
        ASSERT_FALSE(q.eof());
        EXPECT_EQ(StoredPassword::clear(q.field(QStringLiteral("v")).asString()), larga);
    }
    EXPECT_EQ(database::cifraClavesGuardadas(firm()), 0);
}

}  // namespace
