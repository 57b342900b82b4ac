/*
 * Turns query rows into the text of a report table. tablaDeVista opens a query and hands it to
 * tablaDeConsulta, which declares the columns and converts each cell with textoImpreso;
 * numeroImpreso trims the decimals.
 */
#include "documents/TablaImpresion.h"

#include "platform/db/Query.h"
#include "platform/money/Currency.h"
#include "platform/money/Rate.h"

namespace qv::documents {
namespace {

// Exchange rates and equivalences keep their own scale in the same BIGINT.
bool esTipoDeCambio(const QString &columna) {
    return columna.startsWith(QLatin1String("tipocambio")) || columna.startsWith(QLatin1String("equivalencia"));
}

}  // namespace

QString numeroImpreso(const QString &decimal) {
    QString t = decimal.trimmed();
    // Without a decimal point the zeros count: "790" would be cut to "79".
    if (!t.contains(QLatin1Char('.'))) return t;
    while (t.endsWith(QLatin1Char('0'))) t.chop(1);
    if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    // A tiny negative such as "-0.0000" is cut down to "-0".
    return t == QLatin1String("-0") ? QStringLiteral("0") : t;
}

QString textoImpreso(const db::Query &q, int i) {
    if (q.isNull(i)) return {};
    if (!q.storedAsFixedPoint(i)) return q.text(i);
    const qint64 crudo = q.value(i).toLongLong();
    const QString nombre = q.fieldNames().value(i).toLower();
    // The scale depends on the column's name: a raw 5000 is 0.5 as an amount but 0.0000005 as an
    // exchange rate.
    return numeroImpreso(esTipoDeCambio(nombre) ? Rate::fromRaw(crudo).toString() : Currency::fromRaw(crudo).toString());
}

void tablaDeConsulta(report::TableConnection &t, db::Query &q) {
    t.clear();
    const QStringList nombres = q.fieldNames();
    QList<report::Column> columnas;
    for (int i = 0; i < nombres.size(); ++i)
        columnas.append(report::Column{nombres[i], q.storedAsFixedPoint(i) ? report::DataType::Currency
                                                                          : report::DataType::String});
    t.setColumns(columnas);
    // Starts at the current row without rewinding, so the query has to be open already.
    for (; !q.eof(); q.next()) {
        QStringList fila;
        fila.reserve(nombres.size());
        for (int i = 0; i < nombres.size(); ++i) fila << textoImpreso(q, i);
        t.addRow(fila);
    }
}

void tablaDeVista(report::TableConnection &t, db::Connection &c, const QString &vista, const QString &campo, int id) {
    // Names cannot be bound as parameters, so `vista` and `campo` enter the SQL as they are; only
    // the id is bound.
    db::Query q(c, QStringLiteral("SELECT * FROM %1 WHERE %2 = :id").arg(vista, campo));
    q.bind(QStringLiteral("id"), id);
    q.open();
    tablaDeConsulta(t, q);
    q.close();
}

}  // namespace qv::documents
