#pragma once

// The detail columns the bank reconciliation writes, and the session's own
// tables it keeps on SQLite, where the database itself writes the month's
// plain payments (see generarConciliacion): the staged rows, the books'
// grouping and the payments the month carries.
#include "platform/db/Connection.h"
#include "platform/db/Pipeline.h"

#include <QString>
#include <array>
#include <cstddef>
#include <iterator>

namespace qv::procedures::tesoreria::conciliacion {

// The columns of a detail row a reconciliation writes (all but its own id,
// its reconciliation's and the moment it was made), in the table's order,
// with their types as the table declares them.
struct Columna {
    const char *nombre, *tipo;
};
constexpr Columna kColumnas[] = {{"fechaconta", "TIMESTAMP"},
                                 {"referenciaconta", "VARCHAR(100) NOT NULL DEFAULT ''"},
                                 {"cantidadconta", "BIGINT NOT NULL DEFAULT 0"},
                                 {"fechaedo", "TIMESTAMP"},
                                 {"referenciaedo", "VARCHAR(200) NOT NULL DEFAULT ''"},
                                 {"cantidadedo", "BIGINT NOT NULL DEFAULT 0"},
                                 {"diferencia", "BIGINT NOT NULL DEFAULT 0"},
                                 {"idcheque", "INTEGER NOT NULL DEFAULT 0"},
                                 {"idficha", "INTEGER NOT NULL DEFAULT 0"},
                                 {"idestadocuenta", "INTEGER NOT NULL DEFAULT 0"},
                                 {"idestadocuentadetalle", "INTEGER NOT NULL DEFAULT 0"},
                                 {"chtransitonocob", "BIGINT NOT NULL DEFAULT 0"},
                                 {"retiroschequesnocontabilizados", "BIGINT NOT NULL DEFAULT 0"},
                                 {"retirosotrosnocontabilizados", "BIGINT NOT NULL DEFAULT 0"},
                                 {"retirospordifchnocontabilizados", "BIGINT NOT NULL DEFAULT 0"},
                                 {"abonoscontanoretiradosporbanco", "BIGINT NOT NULL DEFAULT 0"},
                                 {"depentransito", "BIGINT NOT NULL DEFAULT 0"},
                                 {"otrosdepnocontabilizados", "BIGINT NOT NULL DEFAULT 0"},
                                 {"encontabilidad", "INTEGER NOT NULL DEFAULT 0"},
                                 {"enestadocuenta", "INTEGER NOT NULL DEFAULT 0"},
                                 {"conciliacionanterior", "INTEGER NOT NULL DEFAULT 0"},
                                 {"ejercicioconcant", "INTEGER NOT NULL DEFAULT 0"},
                                 {"mesconcant", "INTEGER NOT NULL DEFAULT 0"},
                                 {"tipomovimiento", "VARCHAR(30) NOT NULL DEFAULT ''"},
                                 {"nomtipomovimiento", "VARCHAR(100) NOT NULL DEFAULT ''"},
                                 {"beneficiario", "VARCHAR(500) NOT NULL DEFAULT ''"},
                                 {"concepto", "VARCHAR(500) NOT NULL DEFAULT ''"},
                                 {"usuario", "VARCHAR(30) NOT NULL DEFAULT ''"}};

// Whether a column holds text (the others: the two dates and numbers), and
// each text column's place among the texts (-1 for the others).
constexpr bool esTexto(std::size_t k) {
    const char *t = kColumnas[k].tipo;
    return t[0] == 'V' && t[1] == 'A' && t[2] == 'R' && t[3] == 'C';
}
constexpr auto kRanuraTexto = [] {
    std::array<int, std::size(kColumnas)> r{};
    int n = 0;
    for (std::size_t k = 0; k < r.size(); ++k) r[k] = esTexto(k) ? n++ : -1;
    return r;
}();
constexpr std::size_t kTextos = [] {
    std::size_t n = 0;
    for (std::size_t k = 0; k < std::size(kColumnas); ++k) n += esTexto(k) ? 1 : 0;
    return n;
}();

// The columns of kColumnas by name, separated by commas.
QString listaColumnas();

// The month's rows are gathered in a table of the session's own, each with
// its place (`grupo`, then `orden`), and go into the reconciliation in one
// statement in that order: the plain payments the database writes itself
// and the rows the matching works out keep the order of the items' keys, which the
// window shows and the next month's carried rows follow (SQLite; see
// generarConciliacion).
constexpr const char *kFilasPorEscribir = "conciliacion_por_escribir";

// Makes the staging table when the session has none and empties it (queued).
void abreFilasPorEscribir(db::Connection &c);

// The month's ledger lines grouped by item, kept for the plain payments'
// write and the books' read (SQLite), in the grouping's key order.
constexpr const char *kGrupos = "conciliacion_grupos";

// Makes the grouping's table when the session has none and empties it
// (queued).  Its values keep the types they are read with.
void abreGrupos(db::Connection &c);

// The payments the month before left pending, which the month carries
// (SQLite): taken from its pending rows, already read for the matching, so
// the plain payments leave them out without reading every row of that
// reconciliation again.
constexpr const char *kLlevados = "conciliacion_llevados";

// Makes the carried payments' table when the session has none, empties it
// and writes the payments of the pending rows `t` (read by pidePendientes).
void escribeLlevados(db::Connection &c, const db::Answer &t);

// Every staged row into the reconciliation :i, in the order of its place.
QString textoEscribeFilas();

}  // namespace qv::procedures::tesoreria::conciliacion
