#include "database/VistasCambiadas.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/SchemaRunner.h"
#include "platform/db/Transaction.h"

#include <QFile>
#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QStringList>

#include <iterator>

namespace qv::database {
namespace {

// A view the scripts define otherwise than they did: `anterior` is a piece
// of its former text only that form has, as both engines keep it (SQLite the
// text as written, PostgreSQL as it prints the view back; compared without
// case).
struct VistaCambiada {
    const char *nombre;
    const char *script;  // under the firm's schema scripts
    const char *anterior;
};

// The payment registers' views: a payment's slip line by a join on the
// document's lines, once a grouped pass over every slip line of the firm;
// the invoices' payment records joined to their receipts after the other
// joins, once right after the register row (aliases fcp and cp).  The former
// forms of one view stand side by side.
const VistaCambiada vistasCambiadas[] = {
    {"vista_facturas_cobros_pagos", "76_cobros_pagos_vistas.sql", "min(l2.idfichadetalle)"},
    {"vista_facturas_cobros_pagos", "76_cobros_pagos_vistas.sql", "\"facturas complpago\" fcp on"},
    {"vista_recibos_cobros_pagos", "76_cobros_pagos_vistas.sql", "min(l2.idfichadetalle)"},
    {"vista_remisiones_cobros_pagos", "76_cobros_pagos_vistas.sql", "min(l2.idfichadetalle)"},
    {"vista_facturas_remision_cobros", "76_cobros_pagos_vistas.sql", "min(l2.idfichadetalle)"},
    // A cheque's or deposit's bank account by its ledger subaccount (the
    // payment's idbancocuenta), once by the bank account's own id: another
    // bank account, of another company perhaps, whose id that was.
    {"vista_facturas_gravado_exento_pagos", "66_facturas_reportes_vistas.sql", "bc.idbancocuenta = dp.idbancocuenta"},
    {"vista_gastos", "83_gastos_vistas.sql", "bc.idbancocuenta = ch.idbancocuenta"},
    {"vista_facturas_transportes_cobros", "85_transportes_vistas.sql", "bch.idbancocuenta = ch.idbancocuenta"},
};

// The changed views whose stored text still has its former form, read in
// one statement: the text of each as the engine keeps it (a view the firm
// lacks has none, and is not pending).
QList<const VistaCambiada *> pendientes(db::Connection &c) {
    constexpr int n = int(std::size(vistasCambiadas));
    QStringList marcas;
    for (int i = 0; i < n; ++i) marcas << QStringLiteral(":v%1").arg(i);
    db::Query q(c, (c.engine() == db::Engine::PostgreSQL
                        ? QStringLiteral("SELECT viewname AS n, definition AS d FROM pg_views WHERE schemaname = "
                                         "current_schema() AND viewname IN (%1)")
                        : QStringLiteral("SELECT name AS n, sql AS d FROM sqlite_master WHERE type = 'view' AND "
                                         "name IN (%1)"))
                       .arg(marcas.join(QStringLiteral(", "))));
    for (int i = 0; i < n; ++i) q.bind(QStringLiteral("v%1").arg(i), QString::fromLatin1(vistasCambiadas[i].nombre));
    QHash<QString, QString> definiciones;
    for (q.open(); !q.eof(); q.next())
        definiciones.insert(q.field(QStringLiteral("n")).asString(), q.field(QStringLiteral("d")).asString());
    QList<const VistaCambiada *> out;
    for (const VistaCambiada &v : vistasCambiadas)
        // A view is made again once, whichever of its former forms it has.
        if ((out.isEmpty() || qstrcmp(out.last()->nombre, v.nombre) != 0) &&
            definiciones.value(QString::fromLatin1(v.nombre)).contains(QLatin1String(v.anterior), Qt::CaseInsensitive))
            out.append(&v);
    return out;
}

// The view's CREATE statement as its script has it.
QString sentencia(const VistaCambiada &v) {
    QFile f(QStringLiteral(":/qv/schema/firm/") + QLatin1String(v.script));
    if (!f.open(QIODevice::ReadOnly))
        throw db::DbError(QStringLiteral("No se puede leer el archivo %1.").arg(f.fileName()));
    const QRegularExpression inicio(
        QStringLiteral("^CREATE\\s+VIEW\\s+%1\\s").arg(QRegularExpression::escape(QLatin1String(v.nombre))),
        QRegularExpression::CaseInsensitiveOption);
    for (const QString &s : db::SchemaRunner::splitStatements(QString::fromUtf8(f.readAll())))
        if (inicio.match(s).hasMatch()) return s;
    throw db::DbError(
        QStringLiteral("El archivo %1 no define la vista %2.").arg(f.fileName(), QString::fromLatin1(v.nombre)));
}

}  // namespace

int rehaceVistasCambiadas(db::Connection &firma) {
    if (pendientes(firma).isEmpty()) return 0;
    const bool pg = firma.engine() == db::Engine::PostgreSQL;
    db::Transaction tr(firma);
    // The schema runner's lock: another entry of the same server waits, and
    // what it made again is not made twice.
    if (pg) firma.execute(QStringLiteral("SELECT pg_advisory_xact_lock(7316429)"));
    const QList<const VistaCambiada *> vistas = pendientes(firma);
    for (const VistaCambiada *v : vistas) {
        QString s = db::SchemaRunner::translate(sentencia(*v), firma.engine());
        if (pg) {
            // Same columns: the views built on it stay as they are.
            static const QRegularExpression crea(QStringLiteral("^CREATE\\s+VIEW\\b"),
                                                 QRegularExpression::CaseInsensitiveOption);
            s.replace(crea, QStringLiteral("CREATE OR REPLACE VIEW"));
        } else {
            firma.execute(QStringLiteral("DROP VIEW %1").arg(QString::fromLatin1(v->nombre)));
        }
        firma.execute(s);
    }
    tr.commit();
    return int(vistas.size());
}

}  // namespace qv::database
