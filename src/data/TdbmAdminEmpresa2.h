#pragma once

#include "platform/db/Connection.h"

// The connection to the database of a principal company held elsewhere
// (secondary company connections); its settings are replaced before every use.
class TdbmAdminEmpresa2 {
public:
    qv::db::Connection cnnEmpresa2{QStringLiteral("cnnEmpresa2")};
};

extern TdbmAdminEmpresa2 *dbmAdminEmpresa2;
