#include "database/ClavesGuardadas.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/os/StoredPassword.h"

#include <QList>

namespace qv::database {
namespace {

// A password column and the key of its table.
struct ColumnaClave {
    const char *tabla;
    const char *id;
    const char *columna;
};

const ColumnaClave columnas[] = {
    {"conta_general.pacs", "idpac", "userpass"},
    {"\"empresas folios\"", "idempresafolio", "userpass"},
    {"\"empresas folios\"", "idempresafolio", "passfel"},
};

struct Pendiente {
    const ColumnaClave *columna;
    qint64 id;
    QString clara;
};

}  // namespace

int cifraClavesGuardadas(db::Connection &firma) {
    QList<Pendiente> pendientes;
    for (const ColumnaClave &c : columnas) {
        db::Query q(firma, QStringLiteral("SELECT %1 AS id, %2 AS clave FROM %3")
                               .arg(QLatin1String(c.id), QLatin1String(c.columna), QLatin1String(c.tabla)));
        for (q.open(); !q.eof(); q.next()) {
            const QString clave = q.field(QStringLiteral("clave")).asString();
            if (!clave.isEmpty() && !os::StoredPassword::isEnciphered(clave))
                pendientes.append({&c, q.field(QStringLiteral("id")).asInt64(), clave});
        }
    }
    if (pendientes.isEmpty()) return 0;
    int cifradas = 0;
    db::Transaction tr(firma);
    for (const Pendiente &p : pendientes) {
        // Another session may have converted or changed the row meanwhile:
        // only the clear text read is replaced.
        db::Query u(firma, QStringLiteral("UPDATE %1 SET %2 = :cifrada WHERE %3 = :id AND %2 = :clara")
                               .arg(QLatin1String(p.columna->tabla), QLatin1String(p.columna->columna),
                                    QLatin1String(p.columna->id)));
        u.bind(QStringLiteral("cifrada"), os::StoredPassword::encipher(p.clara))
            .bind(QStringLiteral("id"), p.id)
            .bind(QStringLiteral("clara"), p.clara);
        cifradas += u.exec();
    }
    tr.commit();
    return cifradas;
}

}  // namespace qv::database
