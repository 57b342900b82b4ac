#pragma once

namespace qv::procedures {

// Registers every stored procedure of the firm and central databases with the
// procedure registry.  Safe to call more than once.
void registerAll();

}  // namespace qv::procedures
