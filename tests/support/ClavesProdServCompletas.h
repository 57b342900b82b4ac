#pragma once

#include "platform/db/Connection.h"

namespace qv::test {

// Loads the whole SAT product and service catalogue (c_ClaveProdServ, the
// 52,514 keys of the shared SAT data's full/ folder) into a firm: the keys it
// lacks, and the classes, groups and divisions of their hierarchy it lacks.
// The file names only the keys and the classes (keys ending in "00"): a new
// group or division takes the name of its first class; divisions from 70 on
// are "Servicio", the others "Producto".
// Gives the number of keys in the firm's catalogue afterwards.
int cargaClavesProdServCompletas(db::Connection &firm);

}  // namespace qv::test
