#pragma once

// Firms of a PostgreSQL installation on more than one server: the central
// database stays on its server, a firm lives on another whose installation
// database reaches the central schema through postgres_fdw, and the users'
// registry rows name the firm's server ("host:port/installation").  Made
// with PostgreSQL's own tools (psql, pg_dump, pg_restore), as an office
// would do it by hand.
#include "database/DatabaseBuilder.h"

#include <QString>

namespace qv::test {

// "host:port" of a second throwaway PostgreSQL server (QV_TEST_PG2); empty
// when none was given.
QString pgServer2();

// "host:port/installation" of the installation of `central` on the server
// "host:port" `otro`.
QString enServidor(const database::Endpoint &central, const QString &otro);

// Copies firm `firma` of the installation at `central` to the server
// `destino` ("host:port/installation") under the name `nueva`: the
// installation's database is made there (it must not exist yet) with the
// central schema as foreign tables of the central server, and the firm's
// schema with the functions of public is copied with pg_dump/pg_restore.
// The registry is left alone.  False with the tools' messages.
bool copiaEmpresa(const database::Endpoint &central, const QString &firma, const QString &destino, const QString &nueva,
                  QString &error);

// copiaEmpresa under the same name, then the old schema dropped and the
// firm's users' registry rows naming the new server.
bool mueveEmpresa(const database::Endpoint &central, const QString &firma, const QString &destino, QString &error);

// Registers the copy `nueva` at `destino` as a client firm of its own, named
// `nombre`, of the same accounting office: its users are those of `firma`
// (but the system administrator, who enters every firm) with `sufijo` added
// to their names and the same passwords.
void registraCopia(const database::Endpoint &central, const QString &firma, const QString &nueva, const QString &nombre,
                   const QString &sufijo, const QString &destino);

// Drops the installation's database on the server "host:port" `otro` (what
// copiaEmpresa made there); quiet when it is not there.
void borraEnServidor(const database::Endpoint &central, const QString &otro);

}  // namespace qv::test
