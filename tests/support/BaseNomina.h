#pragma once

// A company's nómina database for a test: built with the program's own
// scripts beside the firm (SQLite: a second file in the firm's folder;
// PostgreSQL: a database of its own on a server, reached as
// "host:port/name", so its connection cannot see the firm's tables), with a
// copy of the demo firm's chart and the rows of a fixture of
// tests/fixtures/nomina.
#include "database/DatabaseBuilder.h"
#include "platform/db/Connection.h"

#include <QString>
#include <memory>

namespace qv::test {

class BaseNomina {
public:
    // On the engine of `firma` (the firm's endpoint); with `servidorPg`
    // ("host:port") on a PostgreSQL server whatever the firm's engine.
    explicit BaseNomina(const database::Endpoint &firma, const QString &servidorPg = {});
    ~BaseNomina();
    BaseNomina(const BaseNomina &) = delete;
    BaseNomina &operator=(const BaseNomina &) = delete;

    // Where the nómina link points: server, login and database name.
    const database::Endpoint &endpoint() const { return endpoint_; }
    const QString &nombre() const { return nombre_; }
    // A connection of the test's own to the nómina database.
    db::Connection &conexion() { return *conexion_; }
    // Runs tests/fixtures/nomina/`archivo` on it.
    void carga(const QString &archivo);

private:
    database::Endpoint endpoint_;
    QString nombre_ = QStringLiteral("nomina_prueba");
    QString pgBase_, pgServidor_;
    std::unique_ptr<db::Connection> conexion_;
};

}  // namespace qv::test
