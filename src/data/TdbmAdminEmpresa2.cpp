/*
 * Defines the global pointer, null until other code assigns an instance.
 */
#include "data/TdbmAdminEmpresa2.h"

TdbmAdminEmpresa2 *dbmAdminEmpresa2 = nullptr;
