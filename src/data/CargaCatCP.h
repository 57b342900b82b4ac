#pragma once

#include <QVariant>
#include <QVariantList>

#include <memory>

namespace qv::db {
class BulkInsert;
class Connection;
}  // namespace qv::db

namespace qv::data {

// The shared carta porte catalogues of the central database that
// Tfunc::InsertaCatCP... write one row at a time.
enum class CatalogoCP {
    Estaciones,
    UnidadPeso,
    ProdServ,
    MaterialPeligroso,
    Colonia,
    Localidad,
    Municipio,
    CodigoPostal
};

// The rows of one of them in blocks (COPY on PostgreSQL): the same table and
// columns as its InsertaCatCP..., a row's values in that call's argument
// order, each through ValorCatCP.  Run it inside the caller's transaction.
std::unique_ptr<qv::db::BulkInsert> CargaCatCP(qv::db::Connection &c, CatalogoCP catalogo);

// A value as the catalogue stores it: an empty text empty, never null.
QVariant ValorCatCP(const QVariant &v);

}  // namespace qv::data
