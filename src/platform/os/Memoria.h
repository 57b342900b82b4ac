#pragma once

namespace qv::os {

// Keeps freed heap memory in the process instead of handing it back to the
// system after every document: parsing and sealing CFDI allocate and free
// the same few megabytes over and over, and returning them each time costs
// more in page faults than the work itself.  Called once at start-up.
void ajustaMemoria();

}  // namespace qv::os
