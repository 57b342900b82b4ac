// The word-or-key search of the SAT product and service catalogue and of the
// carta porte goods catalogue: the keys found, each under its division, group
// and class, as the key search windows lay them out in their trees.
#include "database/procedures/MaestrosComun.h"

#include "platform/db/Query.h"
#include "platform/db/TextoBusqueda.h"

#include <algorithm>

namespace qv::procedures {
namespace {

using K = db::ParamKind;

// More keys than this make a tree nobody reads and cost the user the wait of
// building it: the search shows the first ones, in key order.
constexpr int kMaxClaves = 1000;

// A LIKE pattern that matches the word as typed: '%', '_' and the escape
// character are escaped with '\'.
QString contiene(const QString &palabra) {
    QString p;
    for (const QChar c : palabra) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\')) p += QLatin1Char('\\');
        p += c;
    }
    return QLatin1Char('%') + p + QLatin1Char('%');
}

// Row layout: nivel 1 the division (its two digits), 2 the group (four
// digits), 3 the class (its eight-digit key, six digits and "00", so a ticked
// class adds a real key), 4 each other key.  A level whose name the catalogue
// tables lack still gets its row, named by its digits, so no key is left
// without its parents.
// The catalogues searched: the same body over the table of each.  Both carry
// the stored search text `busqueda` of their description and similar words.
struct CatalogoClaves {
    const char *tabla;
};
const CatalogoClaves kClavesCFDI{"\"cat claveprodserv\""};
const CatalogoClaves kClavesCartaPorte{"conta_general.\"catcp catalogo productos servicios\""};

int buscarClaves(db::ProcContext &ctx, const CatalogoClaves &cat) {
    const QString tabla = QString::fromLatin1(cat.tabla);
    const QString clave = ctx.text(QStringLiteral("pClaveProdServ")).trimmed();
    const QStringList palabras =
        db::textoBusqueda(ctx.text(QStringLiteral("pPalabra"))).split(QLatin1Char(' '), Qt::SkipEmptyParts);

    db::MemTable &t = ctx.rows();
    t.setColumns({QStringLiteral("nivel"), QStringLiteral("nombre"), QStringLiteral("clave")});

    // Keys are eight digits: a typed key with anything else finds nothing,
    // and the prefix becomes a range the unique index of the keys answers.
    QString filtro;
    if (!clave.isEmpty()) {
        if (clave.size() > 8 || !std::all_of(clave.begin(), clave.end(), [](QChar c) { return c.isDigit(); })) return 1;
        filtro = QStringLiteral("p.claveprodserv BETWEEN :desde AND :hasta");
    } else if (!palabras.isEmpty()) {
        // Every word inside the key's text or its similar words, accents and
        // capitals aside, over the stored search texts.  The open range makes
        // SQLite walk their index instead of working the text out again for
        // every key; PostgreSQL stores the text in the row and reads it there.
        QStringList condiciones{QStringLiteral("b.busqueda >= ''")};
        for (int i = 0; i < palabras.size(); ++i)
            condiciones << QStringLiteral("b.busqueda LIKE :w%1 ESCAPE '\\'").arg(i);
        filtro = ctx.conn.engine() == db::Engine::SQLite
                     ? QStringLiteral(
                           "p.claveprodserv IN (SELECT b.claveprodserv FROM %2 b "
                           "WHERE %1)")
                           .arg(condiciones.join(QStringLiteral(" AND ")), tabla)
                     : condiciones.join(QStringLiteral(" AND "))
                           .replace(QStringLiteral("b.busqueda"), QStringLiteral("p.busqueda"));
    } else {
        return 1;
    }
    // The keys first (at most kMaxClaves), then the names of their levels;
    // a class the class table lacks is named by its own key's description.
    db::Query q(ctx.conn,
                QStringLiteral("SELECT k.claveprodserv, k.descripcion, COALESCE(d.nomdivision, '') AS nomdivision, "
                               "COALESCE(g.nomgrupo, '') AS nomgrupo, COALESCE(c.nomclase, (SELECT pc.descripcion "
                               "FROM %3 pc WHERE pc.claveprodserv = substr(k.claveprodserv, 1, 6) || '00'), "
                               "'') AS nomclase "
                               "FROM (SELECT p.claveprodserv, p.descripcion FROM %3 p WHERE %1 "
                               "ORDER BY p.claveprodserv LIMIT %2) k "
                               "LEFT JOIN (SELECT clavedivision, MIN(nomdivision) AS nomdivision FROM \"cat division\" "
                               "GROUP BY clavedivision) d ON d.clavedivision = substr(k.claveprodserv, 1, 2) "
                               "LEFT JOIN \"cat grupo\" g ON g.clavegrupo = substr(k.claveprodserv, 1, 4) "
                               "LEFT JOIN \"cat clase\" c ON c.claveclase = substr(k.claveprodserv, 1, 6) "
                               "ORDER BY k.claveprodserv")
                    .arg(filtro)
                    .arg(kMaxClaves)
                    .arg(tabla));
    if (!clave.isEmpty()) {
        q.bind(QStringLiteral("desde"), clave.leftJustified(8, QLatin1Char('0')));
        q.bind(QStringLiteral("hasta"), clave.leftJustified(8, QLatin1Char('9')));
    } else {
        for (int i = 0; i < palabras.size(); ++i) q.bind(QStringLiteral("w%1").arg(i), contiene(palabras[i]));
    }
    q.open();

    QString division, grupo, clase;
    const auto fila = [&t](int nivel, const QString &nombre, const QString &clave) {
        t.appendRow({QVariant(nivel), QVariant(nombre), QVariant(clave)});
    };
    const auto nombre = [](const QString &n, const char *nivel, const QString &digitos) {
        return n.trimmed().isEmpty() ? QString::fromUtf8(nivel) + QLatin1Char(' ') + digitos : n.trimmed();
    };
    for (; !q.eof(); q.next()) {
        const QString k = q.field(QStringLiteral("claveprodserv")).asString().trimmed();
        const QString d = k.left(2), g = k.left(4), c = k.left(6) + QStringLiteral("00");
        if (d != division) {
            division = d;
            grupo.clear();
            fila(1, nombre(q.field(QStringLiteral("nomdivision")).asString(), "División", d), d);
        }
        if (g != grupo) {
            grupo = g;
            clase.clear();
            fila(2, nombre(q.field(QStringLiteral("nomgrupo")).asString(), "Grupo", g), g);
        }
        if (c != clase) {
            clase = c;
            fila(3, nombre(q.field(QStringLiteral("nomclase")).asString(), "Clase", c), c);
        }
        if (k != c) fila(4, q.field(QStringLiteral("descripcion")).asString().trimmed(), k);
    }
    return 1;
}

int buscarClaveProdServ(db::ProcContext &ctx) {
    return buscarClaves(ctx, kClavesCFDI);
}

int buscarClaveProdServCP(db::ProcContext &ctx) {
    return buscarClaves(ctx, kClavesCartaPorte);
}

}  // namespace

void registraMaestrosClavesProdServ() {
    db::ProcedureRegistry::instance().add(QStringLiteral("stpBuscarClaveProdServ;1"),
                                          {{"pPalabra", K::Text}, {"pClaveProdServ", K::Text}}, buscarClaveProdServ);
    db::ProcedureRegistry::instance().add(QStringLiteral("stpBuscarClaveProdServCP;1"),
                                          {{"pPalabra", K::Text}, {"pClaveProdServ", K::Text}}, buscarClaveProdServCP);
}

}  // namespace qv::procedures
