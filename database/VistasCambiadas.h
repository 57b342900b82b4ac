#pragma once

#include "platform/db/Connection.h"

namespace qv::database {

// Gives a firm database built before them the views whose definition the
// schema scripts have changed since (same columns, same rows, another way to
// reach them): each one whose stored text still has its former form is made
// again from its script, in one transaction.  Views already in their current
// form are left alone, so running it again changes nothing; it runs on every
// entry to a firm.  Gives the number of views made again.
int rehaceVistasCambiadas(db::Connection &firma);

}  // namespace qv::database
