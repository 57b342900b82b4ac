#include "database/BusquedaClaves.h"

#include "platform/db/Query.h"
#include "platform/db/TextoBusqueda.h"
#include "platform/db/Transaction.h"

namespace qv::database {

namespace {

// The column's kind on PostgreSQL: 's' computed and stored, '' plain, and
// empty when the table has no such column.
QString claseBusqueda(db::Connection &firma) {
    db::Query q(firma, QStringLiteral("SELECT CAST(attgenerated AS TEXT) AS g FROM pg_attribute WHERE attrelid = "
                                      "to_regclass('\"cat claveprodserv\"') AND attname = 'busqueda' "
                                      "AND NOT attisdropped"));
    q.open();
    if (q.eof()) return {};
    const QString g = q.field(QStringLiteral("g")).asString();
    return g.isEmpty() ? QStringLiteral("plain") : g;
}

// The insert trigger: an insert that brings its text is the catalogue load's;
// the condition is judged without calling the function.
const QString &disparadorAlta() {
    static const QString sql = QStringLiteral(
        "CREATE TRIGGER claveprodserv_busqueda_alta BEFORE INSERT ON \"cat claveprodserv\" FOR EACH ROW "
        "WHEN (NEW.busqueda IS NULL) EXECUTE FUNCTION busqueda_claveprodserv()");
    return sql;
}

}  // namespace

AltaSinDisparador::AltaSinDisparador(db::Connection &firma) : firma_(firma) {
    if (firma_.engine() != db::Engine::PostgreSQL || firma_.transactionDepth() == 0) return;
    db::Query q(firma_,
                QStringLiteral("SELECT COUNT(*) AS n FROM pg_trigger WHERE tgrelid = "
                               "to_regclass('\"cat claveprodserv\"') AND tgname = 'claveprodserv_busqueda_alta'"));
    q.open();
    if (q.field(QStringLiteral("n")).asInteger() == 0) return;
    firma_.execute(QStringLiteral("DROP TRIGGER claveprodserv_busqueda_alta ON \"cat claveprodserv\""));
    aparte_ = true;
}

AltaSinDisparador::~AltaSinDisparador() {
    if (aparte_ && firma_.connected() && firma_.transactionDepth() > 0)
        firma_.markRefused(QStringLiteral("La carga de claves de productos y servicios quedó sin terminar."));
}

void AltaSinDisparador::restore() {
    if (!aparte_) return;
    firma_.execute(disparadorAlta());
    aparte_ = false;
}

QString busquedaClave(const QString &descripcion, const QString &similares) {
    QString texto;
    texto.reserve(descripcion.size() + 1 + similares.size());
    texto += descripcion;
    texto += u' ';
    texto += similares;
    return db::textoBusqueda(std::move(texto));
}

void busquedaClaveUtf8(QByteArrayView descripcion, QByteArrayView similares, QByteArray &out) {
    out.resize(0);
    db::textoBusquedaUtf8(descripcion, out);
    out += ' ';
    db::textoBusquedaUtf8(similares, out);
}

bool busquedaClavesEscrita(db::Connection &firma) {
    return firma.engine() == db::Engine::PostgreSQL && claseBusqueda(firma) == QLatin1String("plain");
}

int preparaBusquedaClaves(db::Connection &firma) {
    if (firma.engine() != db::Engine::PostgreSQL || claseBusqueda(firma) != QLatin1String("s")) return 0;
    db::Transaction tr(firma);
    // The texts already computed stay in the rows.
    firma.execute(QStringLiteral("ALTER TABLE \"cat claveprodserv\" ALTER COLUMN busqueda DROP EXPRESSION"));
    // The word search looks for each word anywhere in the text (LIKE with a
    // leading wildcard): PostgreSQL reads the text from the row (a scan, or
    // the keys' own index in key order), never from an index of the text, so
    // that index is only a cost of every write there.  SQLite's search walks
    // it.
    firma.execute(QStringLiteral("DROP INDEX IF EXISTS cat_claveprodserv_busqueda"));
    firma.execute(QStringLiteral(
        "CREATE OR REPLACE FUNCTION busqueda_claveprodserv() RETURNS trigger LANGUAGE plpgsql AS "
        "$f$BEGIN NEW.busqueda = public.sinacentos(NEW.descripcion || ' ' || NEW.similares); RETURN NEW; END$f$"));
    firma.execute(QStringLiteral("DROP TRIGGER IF EXISTS claveprodserv_busqueda_alta ON \"cat claveprodserv\""));
    firma.execute(QStringLiteral("DROP TRIGGER IF EXISTS claveprodserv_busqueda_cambio ON \"cat claveprodserv\""));
    firma.execute(disparadorAlta());
    firma.execute(QStringLiteral(
        "CREATE TRIGGER claveprodserv_busqueda_cambio BEFORE UPDATE OF descripcion, similares, busqueda "
        "ON \"cat claveprodserv\" FOR EACH ROW EXECUTE FUNCTION busqueda_claveprodserv()"));
    tr.commit();
    return 1;
}

}  // namespace qv::database
