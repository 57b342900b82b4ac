#pragma once

#include "platform/db/Connection.h"

namespace qv::database {

// Adds to a firm database built before them the columns its tables have
// gained since (the schema scripts give them to a new database): each
// missing one with its type and default, so older rows read as the scripts'
// defaults say (a text column empty, a number 0).  Columns already there
// are left alone, so running it again changes nothing; it runs on every
// entry to a firm.  Views built on the tables before are not rebuilt: code
// that reads a new column reads it from its table.  Gives the number of
// columns added.
int agregaColumnasNuevas(db::Connection &firma);

// Gives a firm database built before them the unique keys the schema scripts
// have changed since: a sundry creditor's invoice number, once unique among
// every creditor's, is unique per creditor.  Keys already as the scripts
// give them are left alone, so running it again changes nothing; it runs on
// every entry to a firm.  It also gives it the indexes the scripts have
// added since (a remission by company and number alone, the lookups of a
// document by its UUID), and takes away those the scripts no longer build
// (a ledger index no query reads, an index whose columns a longer one leads
// with).  Gives the number of keys replaced and
// indexes added or taken away.
int ajustaIndicesNuevos(db::Connection &firma);

// Marks PARALLEL SAFE the dialect's functions of a PostgreSQL firm installed
// before they were marked so (the schema runner marks the ones it installs):
// a statement calling an unmarked one runs in one process only.  Functions
// already marked are left alone, so running it again changes nothing; it
// runs on every entry to a firm.  SQLite registers them per connection:
// nothing to do there.  Gives the number of functions marked.
int marcaDialectoParalelo(db::Connection &firma);

}  // namespace qv::database
