#pragma once

// Shared pieces of the list fillers (TfuncListas*.cpp): the query walk that
// fills a group of parallel lists, the two ways a column is read, and the
// few texts the items are made of.  Not part of Tfunc's interface.

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/money/Currency.h"
#include "platform/ui/Lista.h"
#include "platform/ui/ListasParalelas.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <utility>
#include <vector>

namespace qv::listas {

using qv::ui::Lista;
using qv::ui::ListasParalelas;
using Valores = std::vector<std::pair<QString, QVariant>>;
// Writes the row's texts straight into the group's buffers, one per list,
// in the group's order: no row of texts made and taken apart per row.
using EscritorFila = std::function<void(const qv::db::Query &, ListasParalelas::Fila &)>;

// A column read as field text: NULL gives the empty text.
QString texto(const qv::db::Query &q, const QString &columna);
// The same, for the column at that place of the SELECT list: a filler of a
// long list reads its columns by place instead of looking each name up per
// row.
QString texto(const qv::db::Query &q, int posicion);
// A column read as a value: NULL raises qv::db::ConversionError.
QString valor(const qv::db::Query &q, const QString &columna);
// A money column (ten-thousandths) as the plain number it holds: "1234.5", "0".
QString numero(const qv::db::Query &q, const QString &columna);
// An amount as "###,###,##0.00" shows it: "1,234.50".
QString importe(qv::Currency valor);
// A date as "dd/mm/yyyy".
QString fecha(const qv::db::Query &q, const QString &columna);

// When to empty the lists: before the query runs (a failed query leaves
// only the first entries) or once it has opened (a failed query leaves the
// lists as they were); or the caller has emptied them and added entries of
// its own before the rows.
enum class Limpieza { AntesDeAbrir, DespuesDeAbrir, YaLimpias };

// Runs one query and adds the row `escritor` writes for every row.  A row
// the writer leaves unfinished (a refused NULL throws) is taken back, so the
// filling stops with the lists in step.  The result is read to the end, so
// it comes from the server in one piece.
void llena(qv::db::Connection &conexion, ListasParalelas &grupo, const QString &sql, const Valores &valores,
           const EscritorFila &escritor, Limpieza limpieza = Limpieza::AntesDeAbrir);

// How a column is read: as field text, as a value (a NULL stops the
// filling), or as a money column's plain number.
enum class Lee { Texto, Valor, Numero };

struct Columna {
    Columna(const char *n, Lee l = Lee::Texto) : nombre(QString::fromLatin1(n)), lee(l) {}
    QString nombre;
    Lee lee;
};

// One list per column, in step: "SELECT <columns> <resto>".
void llenaColumnas(qv::db::Connection &conexion, ListasParalelas &grupo, const std::vector<Columna> &columnas,
                   const QString &resto, const Valores &valores);

// One row chosen by itself: index 1 when the list holds its first entry and
// exactly one row.
void eligeUnica(Lista &display);

// True for an empty text and for "TODOS" (blanks around, any case).
bool esTodos(const QString &filtro);

// The chart's module flag named by a caller, checked against the flags the
// chart has; any other text is refused (qv::db::DbError) instead of being
// written into the SQL text.
QString columnaFiltro(const QString &nombre);
// Whether a name (lower case) is one of the chart's module flags.
bool esColumnaFiltro(const QString &nombre);

// " AND <columna> NOT IN (:excluido0, ...)" for a text of integers joined
// with commas, adding the bound values; the empty text when blank.  Refuses
// (qv::db::DbError) a text that is not such a list.
QString condicionExcluidos(const QString &columna, const QString &ids, Valores &valores);

}  // namespace qv::listas
