/*
 * Runs a SELECT and writes each row as texts into a group of parallel lists, one text per list.
 * llenaColumnas builds the SQL and a row writer from a column table and hands both to llena, which
 * binds the values, opens the query and calls the writer row by row; the small readers turn fields
 * into the texts it writes. The filter helpers prepare pieces of SQL before that, and the values
 * condicionExcluidos appends must reach llena with the text it returns. Connection, lists and
 * values all belong to the caller.
 */
#include "data/TfuncListas.h"

#include "platform/db/DbError.h"

#include <QRegularExpression>

namespace qv::listas {

QString texto(const qv::db::Query &q, const QString &columna) {
    return q.field(columna).asString();
}

QString texto(const qv::db::Query &q, int posicion) {
    return q.text(posicion);
}

QString valor(const qv::db::Query &q, const QString &columna) {
    return q.field(columna).valueString();
}

QString numero(const qv::db::Query &q, const QString &columna) {
    QString t = q.field(columna).asCurrency().toString();
    // "1234.5000" -> "1234.5"; "12.0000" -> "12".
    while (t.endsWith(u'0')) t.chop(1);
    if (t.endsWith(u'.')) t.chop(1);
    return t == QLatin1String("-0") ? QStringLiteral("0") : t;
}

// Commas go in from the point leftwards: "1234567.50" has its point at 7, so they enter at 4 and
// then at 1, giving "1,234,567.50". The loop stops at 0, so "123.00" gets no leading comma. The
// sign is taken off first, or "-123.00" would turn into "-,123.00".
QString importe(qv::Currency v) {
    QString t = v.toString(2);
    const bool negativo = t.startsWith(u'-');
    if (negativo) t.remove(0, 1);
    const qsizetype punto = t.indexOf(u'.');
    for (qsizetype i = punto - 3; i > 0; i -= 3) t.insert(i, u',');
    return negativo ? u'-' + t : t;
}

// An invalid QDate formats as an empty text.
QString fecha(const qv::db::Query &q, const QString &columna) {
    return q.field(columna).asDate().toString(QStringLiteral("dd/MM/yyyy"));
}

void llena(qv::db::Connection &conexion, ListasParalelas &grupo, const QString &sql, const Valores &valores,
           const EscritorFila &escritor, Limpieza limpieza) {
    if (limpieza == Limpieza::AntesDeAbrir) grupo.limpia();
    qv::db::Query q(conexion, sql);
    for (const auto &[nombre, v] : valores) q.bind(nombre, v);
    q.setFetchWhole(true);
    q.setReadDirect(true);
    q.open();
    // Reached only if open() did not throw, which is what keeps the old entries after a failed
    // query. With YaLimpias neither test clears anything.
    if (limpieza == Limpieza::DespuesDeAbrir) grupo.limpia();
    // Room for every row at once where the engine says how many came.
    grupo.reserva(q.knownRows());
    for (; !q.eof(); q.next()) grupo.agregaEscrita([&](ListasParalelas::Fila &fila) { escritor(q, fila); });
    q.close();
}

void llenaColumnas(qv::db::Connection &conexion, ListasParalelas &grupo, const std::vector<Columna> &columnas,
                   const QString &resto, const Valores &valores) {
    // Each name is used twice, in the SELECT and to look the field up, so it has to work as both.
    QStringList nombres;
    for (const Columna &col : columnas) nombres.append(col.nombre);
    llena(conexion, grupo, QStringLiteral("SELECT ") + nombres.join(QStringLiteral(", ")) + u' ' + resto, valores,
          EscritorFila([&](const qv::db::Query &q, ListasParalelas::Fila &fila) {
              for (const Columna &col : columnas) {
                  switch (col.lee) {
                      case Lee::Valor:
                          fila << valor(q, col.nombre);
                          break;
                      case Lee::Numero:
                          fila << numero(q, col.nombre);
                          break;
                      case Lee::Texto:
                          fila << texto(q, col.nombre);
                          break;
                  }
              }
          }));
}

void eligeUnica(Lista &display) {
    if (display.count() == 2) display.setItemIndex(1);
}

bool esTodos(const QString &filtro) {
    const QString t = filtro.trimmed();
    return t.isEmpty() || t.toUpper() == QLatin1String("TODOS");
}

// Compares exactly, so the name must already be in lower case. A new flag has to be added here
// before columnaFiltro accepts it.
bool esColumnaFiltro(const QString &nombre) {
    // The module flags of the chart of accounts.
    static const QStringList columnas = {QStringLiteral("filtroprovservicios"), QStringLiteral("filtroprovbienes"),
                                         QStringLiteral("filtrocajachica"),     QStringLiteral("filtropolizascheque"),
                                         QStringLiteral("filtrofacturacion"),   QStringLiteral("filtronotacargocte"),
                                         QStringLiteral("filtronotacredcte"),   QStringLiteral("filtronotacargoprov"),
                                         QStringLiteral("filtronotacredprov"),  QStringLiteral("filtrobancos"),
                                         QStringLiteral("filtrogastosflete"),   QStringLiteral("filtroprovextranjeros"),
                                         QStringLiteral("filtroacreeddiv"),     QStringLiteral("filtroactivos"),
                                         QStringLiteral("filtroprogpagos"),     QStringLiteral("filtropolizasdiario"),
                                         QStringLiteral("filtrocredinfoemp")};
    return columnas.contains(nombre);
}

// Returns the normalised name, not the caller's: " FiltroBancos " gives "filtrobancos". The error
// quotes the text as received.
QString columnaFiltro(const QString &nombre) {
    const QString n = nombre.trimmed().toLower();
    if (esColumnaFiltro(n)) return n;
    throw qv::db::DbError(QStringLiteral("La columna de filtro '%1' no existe en el catálogo de cuentas.").arg(nombre));
}

// "12, 15" for ch.idcheque gives " AND ch.idcheque NOT IN (:excluido0, :excluido1)" and appends 12
// and 15. An empty part, as in "12,,15", is refused. Numbering restarts at 0 on each call, so use
// it once per Valores. The column name goes into the SQL unbound and must come from code.
QString condicionExcluidos(const QString &columna, const QString &ids, Valores &valores) {
    if (ids.trimmed().isEmpty()) return {};
    QStringList marcas;
    const QStringList partes = ids.split(u',');
    for (const QString &parte : partes) {
        bool ok = false;
        const qint64 id = parte.trimmed().toLongLong(&ok);
        if (!ok)
            throw qv::db::DbError(
                QStringLiteral("La lista de movimientos excluidos '%1' no es una lista de números.").arg(ids));
        const QString nombre = QStringLiteral("excluido%1").arg(marcas.size());
        marcas.append(u':' + nombre);
        valores.emplace_back(nombre, QVariant::fromValue(id));
    }
    return QStringLiteral(" AND %1 NOT IN (%2)").arg(columna, marcas.join(QStringLiteral(", ")));
}

}  // namespace qv::listas
