#pragma once

#include "platform/db/Connection.h"

namespace qv::database {

// Gives a firm database built before them the exact columns its scripts now
// give: a rate once kept as a floating number (DOUBLE PRECISION) is kept as
// the raw count of its exact type (a BIGINT of 10^-10 units for a Rate, of
// ten-thousandths for a Currency).
// Each stored value is carried over at the nearest raw count of the decimal
// it was written as, so an IEPS rate typed 0.265 reads back as 0.265000, not
// as the double's 0.26500000000000001.  The views over the table (and those
// built on them) are dropped and made again from the scripts in the same
// transaction, on both engines.  A column already exact is left alone, so
// running it again changes nothing; it runs on every entry to a firm.  Gives
// the number of columns made exact.
int exactaColumnasFlotantes(db::Connection &firma);

// The views the firm's scripts build on `tabla` (unquoted), directly or
// through another view, in the order the scripts create them.
QStringList vistasSobre(const QString &tabla);

}  // namespace qv::database
