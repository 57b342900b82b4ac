#pragma once
// The wrapper of a new product (Tfunc::AltaProductos), for a package of
// invoice lines that carries the wording products they make as its calls.
#include "data/TfuncWrappers.h"

namespace qv::data {
const stpw::Wrapper &envoltorioAltaProductos();
}  // namespace qv::data
