#pragma once

#include "platform/db/Connection.h"

#include <QString>

#include <functional>

namespace qv::database {

// The folder the SAT catalogues are read from: the setting SAT_CATALOGS, else
// the data folder's "sat/catalogs" (qv::os::dataPath: the installed copy, or
// the sources' data folder for a program run from its build tree).  It holds
// one CSV file per catalogue, first row the column names: "csv/cfdi40"
// (CFDI 4.0), "csv/cce20" (foreign trade 2.0), "csv/ccp31" (carta porte 3.1)
// and "full" (full/c_ClaveProdServ.csv, the SAT's whole product and service
// list).
QString satCatalogsFolder();
// The folder a new demo loads its catalogues from: satCatalogsFolder(), or
// none when the setting is given blank (a demo without them, as some tests
// ask).  A folder not found, by the setting or beside the program, is
// refused with DbError: a demo built without the SAT's catalogues would
// refuse every key of its first invoice.
QString demoSatCatalogsFolder();

// Fills the SAT catalogue tables of the central database (shared catalogues:
// export keys, tax objects, months, periodicities, voucher types, carta porte
// places, stations, weight units, hazardous materials, SAT countries) and of a
// firm database (CFDI uses, payment forms and methods, units, currencies,
// relation types, regimes, countries, states, foreign-trade and carta porte
// catalogues) from the files of satCatalogsFolder().
//
// Rows whose key is already in a table are left as they are, so running it
// again adds nothing and rows written before (a demo's own keys) stay.  Each
// database is filled in one transaction, committed only when every catalogue
// is in; an unreadable file or a refused row throws DbError before anything is
// committed.  A missing folder, file or catalogue loads nothing for it.
//
// avance, when given, is called as the load goes with the rows dealt with so
// far and the rows of every file together; it may throw (the user stopped the
// load) and then nothing of the load is committed.  which leaves out or takes
// only the product and service keys (c_ClaveProdServ, the largest catalogue),
// so that the demo's own keys can be written before it.
// Changes whenever a load fills other rows from the same files (kept
// databases built from the catalogues, such as the tests' templates, are
// built again when it changes).
inline constexpr int SatCatalogsRevision = 2;

using Avance = std::function<void(qint64 hecho, qint64 total)>;
enum class SatCatalogs { All, AllButProductKeys, ProductKeys };
// A further firm of an installation whose central catalogues are loaded
// already takes only the firm's tables.
enum class SatCatalogDatabases { CentralAndFirm, FirmOnly };
void loadSatCatalogs(db::Connection &central, db::Connection &firm);
void loadSatCatalogs(db::Connection &central, db::Connection &firm, const QString &folder, const Avance &avance = {},
                     SatCatalogs which = SatCatalogs::All,
                     SatCatalogDatabases databases = SatCatalogDatabases::CentralAndFirm);

}  // namespace qv::database
