#pragma once

#include "platform/db/Query.h"

#include <QList>
#include <QMap>
#include <QString>

#include <functional>

namespace qv::test {

// One named query of the data layer with the parameters its callers set; the
// company's and branch's parameters take company 1 branch 1 wherever the
// query has them.
struct Consulta {
    const char *nombre;
    std::function<db::Query &()> consulta;
    const char *parametros;
};

// One list filler of the business-function library: what it fills, as text.
struct Lector {
    const char *nombre;
    std::function<QString()> lee;
};

// The readers the isolation test runs for company 1 branch 1 (a new reader
// is one row here).
const QList<Consulta> &consultas();
const QList<Lector> &lectores();
// The lookups of a record by its number.
const QList<Lector> &busquedas();
// The lookups of a customer, supplier, product, account or carrier by its
// name, RFC or key.
const QList<Lector> &busquedasPorNombre();

// The readers that read no row of company 1 branch 1 in the fixture, each
// with the reason (the document it would read and the firm has none of).
const QMap<QString, QString> &lectoresSinFilas();

// Binds "pIDCliente=1 pSerie='A' pFecha=2024-01-31 pEsFijo=false
// pImporte=c:1000" (the names the query has).
void enlaza(db::Query &q, const char *texto);
// Every row and column a query gives, the rows sorted.
QString vuelca(db::Query &q);

}  // namespace qv::test
