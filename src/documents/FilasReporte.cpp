/*
 * Turns the remaining records of an open query into text rows of a report connection: the columns
 * are declared first, then each record adds one row with its cells in that same order.
 */
#include "documents/FilasReporte.h"

#include "platform/db/Query.h"
#include "platform/money/AmountText.h"

namespace qv::documents {

void llenaFilasReporte(report::TableConnection &datos, db::Query &q, const QSet<QString> &importes,
                       const QString &columnaFecha) {
    const QStringList nombres = q.fieldNames();
    QList<report::Column> columnas;
    for (const QString &n : nombres)
        columnas.append({n, importes.contains(n) ? report::DataType::Currency : report::DataType::String});
    datos.setColumns(columnas);
    // Starts at the query's current record without rewinding; with none left, the columns stay
    // declared and no row is added.
    for (; !q.eof(); q.next()) {
        QStringList fila;
        for (const QString &n : nombres) {
            // Null is tested before the amount, so a null amount prints blank.
            const db::Field f = q.field(n);
            if (f.isNull())
                fila << QString();
            else if (importes.contains(n))
                fila << conMascara(f.asCurrency(), n == QStringLiteral("preciounitario") ? 4 : 2);
            else if (n == columnaFecha)
                fila << f.asDateTime().toString(QStringLiteral("dd/MM/yyyy"));
            else
                fila << f.asString();
        }
        datos.addRow(fila);
    }
}

}  // namespace qv::documents
