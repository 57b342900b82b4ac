#pragma once
// The chart read ahead for a posting (database/procedures/CatalogoAdelantado.h),
// for the saves that post through the data layer.
#include "database/procedures/CatalogoAdelantado.h"

namespace qv::data {
using procedures::CatalogoAdelantado;
}  // namespace qv::data
