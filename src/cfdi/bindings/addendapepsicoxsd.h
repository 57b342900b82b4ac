#pragma once

// The PEPSICO receiver addenda "RequestCFD".  Its data (order, payment request
// and supplier numbers) is captured by the addenda dialog and kept by the
// invoice window; no element of it is bound, so the root is only named here.

namespace addendapepsicoxsd {

class TXMLRequestCFD;
using IXMLRequestCFD = TXMLRequestCFD;

}  // namespace addendapepsicoxsd
