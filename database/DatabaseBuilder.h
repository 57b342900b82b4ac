#pragma once

#include "database/CatalogosSat.h"
#include "platform/db/Connection.h"

#include <QString>

namespace qv::database {

inline constexpr const char *DemoFirmDatabase = "empresa_demo";
// The demo's second firm, a road-freight carrier.
inline constexpr const char *FreightFirmDatabase = "transportes_demo";
// The demo's third firm, a travel agency.
inline constexpr const char *AgencyFirmDatabase = "agencia_demo";
// The demo school's nómina database, which its nómina link names.
inline constexpr const char *DemoNominaDatabase = "nomina_demo";

// Where and as whom the databases are reached.
struct Endpoint {
    QString server;  // empty or a folder: SQLite files; host[:port][/installation]: PostgreSQL
    QString user;
    QString password;
};

// Builds new databases from the schema scripts that travel in the program.
class DatabaseBuilder {
public:
    // The central database conta_general, empty.
    static void createCentral(const Endpoint &at);
    // One firm database, empty.
    static void createFirm(const Endpoint &at, const QString &database);
    // One nómina database (the wage system's), empty: the firm's chart tables
    // for its copy of the chart, then the wage objects.
    static void createNomina(const Endpoint &at, const QString &database);
    // The central database and the three demo firms (the school, the
    // carrier and the travel agency) with their demo data and the SAT catalogues, and the school's
    // nómina database with a month of wages, linked to its first branch.
    // avance, when given, hears how far it is (thousandths) and may throw to
    // stop it; what was written by then stays behind, so a caller that can
    // stop it builds in a place it throws away.
    static void createDemo(const Endpoint &at, const Avance &avance = {});
    // Copies the demo company's seal certificate and key (the SAT's public
    // test pair, shipped with the program) into `dataFolder`/Cert, where the
    // CFDI windows look for them.  False when the shipped pair is not found.
    static bool installDemoCertificate(const QString &dataFolder);
    // The folder the demo's certificate is put in: "Cert" of the data folder.
    static QString certificateFolder(const QString &dataFolder);
    // True when the central database and the first demo firm exist.
    static bool demoExists(const Endpoint &at);
    // Changes whenever a schema or demo script changes.
    static QString fingerprint();
    // Opens a connection to a database of an endpoint.
    static void connect(db::Connection &c, const Endpoint &at, const QString &database);
};

}  // namespace qv::database
