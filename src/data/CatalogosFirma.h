#pragma once

#include <QString>

namespace qv::db {
class Connection;
}

// The firm catalogues a save looks up by name (kinds of entry, of operation
// of statement movement and of collection), each read once per session of its connection
// and kept until the program writes it (db::SessionCatalogue): a save reads
// none of them.  Each lookup answers the first row by id that matches, 0
// when none does.
namespace qv::data::catalogos {

// The entry kind by its class ("Diario", "Pres Ban"), without regard to case.
int tipoPolizaPorTipo(db::Connection &c, const QString &tipoPoliza);
// The entry kind by its name, without regard to case.
int tipoPolizaPorNombre(db::Connection &c, const QString &nomTipoPoliza);
// The operation kind by its stored code ("Pago a préstamos bancarios").
int tipoOperacion(db::Connection &c, const QString &tipoOperacion);
// The statement movement kind by its fixed code ("PAGO PB").
int tipoMovimientoPorFijo(db::Connection &c, const QString &fijo);
// The fixed code of statement movement kind `idTipoMovimiento`: empty when
// it has none or there is no such kind.
QString fijoDeTipoMovimiento(db::Connection &c, int idTipoMovimiento);
// Whether the catalogue of statement movement kinds holds any kind.
bool hayTiposMovimiento(db::Connection &c);
// The collection kind by its class ("Préstamos externos").
int cobranzaPorTipo(db::Connection &c, const QString &tipoCobranza);

}  // namespace qv::data::catalogos
