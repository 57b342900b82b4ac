/*
 * Four fixed queries over firm views feed small lookups that turn a name or code into an id, and
 * in one case an id back into its code. Each query sits behind a function that owns a static
 * session catalogue, so all callers share the same one. The lookups ask it for its rows through
 * the caller's connection and scan them in id order.
 */
#include "data/CatalogosFirma.h"

#include "platform/db/SessionCatalogue.h"

namespace qv::data::catalogos {

namespace {

// Row layout: 0 is the id, 1 the class that tipoPolizaPorTipo matches, 2 the name that
// tipoPolizaPorNombre matches. The lookups pass these positions as plain numbers, so a reordered
// SELECT would silently search the wrong column.
db::SessionCatalogue &tiposPoliza() {
    static db::SessionCatalogue c(
        QStringLiteral("SELECT idtipopoliza, tipopoliza, nomtipopoliza FROM vista_tipo_polizas ORDER BY idtipopoliza"),
        {QStringLiteral("tipos polizas")});
    return c;
}

db::SessionCatalogue &tiposOperacion() {
    static db::SessionCatalogue c(
        QStringLiteral("SELECT idtipooperacion, tipooperacion FROM vista_tipo_operacion ORDER BY idtipooperacion"),
        {QStringLiteral("tipo operacion"), QStringLiteral("titulo operacion")});
    return c;
}

db::SessionCatalogue &tiposMovimiento() {
    static db::SessionCatalogue c(QStringLiteral("SELECT idtipomovimiento, tipomovimientofijo FROM "
                                                 "vista_tipos_movimiento ORDER BY idtipomovimiento"),
                                  {QStringLiteral("tipos movimiento")});
    return c;
}

db::SessionCatalogue &cobranzas() {
    static db::SessionCatalogue c(
        QStringLiteral("SELECT idcobranza, tipocobranza FROM vista_cobranzas ORDER BY idcobranza"),
        {QStringLiteral("cobranzas")});
    return c;
}

// The first row's id (column 0) whose column `columna` holds `valor`.
int busca(db::SessionCatalogue &catalogo, db::Connection &c, int columna, const QString &valor,
          Qt::CaseSensitivity caso) {
    const auto filas = catalogo.rows(c);
    // Rows come sorted by id, so with duplicate texts the lowest id wins. A null column reads as
    // empty text, hence an empty `valor` matches it.
    for (const std::vector<QVariant> &fila : filas->rows())
        if (QString::compare(fila[std::size_t(columna)].toString(), valor, caso) == 0) return fila[0].toInt();
    return 0;
}

}  // namespace

int tipoPolizaPorTipo(db::Connection &c, const QString &tipoPoliza) {
    return busca(tiposPoliza(), c, 1, tipoPoliza, Qt::CaseInsensitive);
}

int tipoPolizaPorNombre(db::Connection &c, const QString &nomTipoPoliza) {
    return busca(tiposPoliza(), c, 2, nomTipoPoliza, Qt::CaseInsensitive);
}

int tipoOperacion(db::Connection &c, const QString &tipoOperacion) {
    return busca(tiposOperacion(), c, 1, tipoOperacion, Qt::CaseSensitive);
}

int tipoMovimientoPorFijo(db::Connection &c, const QString &fijo) {
    return busca(tiposMovimiento(), c, 1, fijo, Qt::CaseSensitive);
}

QString fijoDeTipoMovimiento(db::Connection &c, int idTipoMovimiento) {
    // This search runs the other way, from id to code, so it compares numbers and doesn't go
    // through busca.
    const auto filas = tiposMovimiento().rows(c);
    for (const std::vector<QVariant> &fila : filas->rows())
        if (fila[0].toInt() == idTipoMovimiento) return fila[1].toString();
    return {};
}

bool hayTiposMovimiento(db::Connection &c) {
    return tiposMovimiento().rows(c)->rowCount() > 0;
}

int cobranzaPorTipo(db::Connection &c, const QString &tipoCobranza) {
    return busca(cobranzas(), c, 1, tipoCobranza, Qt::CaseSensitive);
}

}  // namespace qv::data::catalogos
