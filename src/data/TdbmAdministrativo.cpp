#include "data/TdbmAdministrativo.h"

TdbmAdministrativo *dbmAdministrativo = nullptr;

TdbmAdministrativo::TdbmAdministrativo() = default;
