#pragma once

#include <QStringList>

namespace qv::test {

// The documents of company 1 branch 1 beyond FirmaDosEmpresas's own, written
// through the data layer's saves as the windows write them, so that the
// readers of them read rows: a collection of 100.00 on the remission (of
// 203.00, 103.00 left) and on the receipt, and a line of a product with IEPS
// on the first customer invoice.  Gives what could not be written.
QStringList siembraOtrosDocumentos();

}  // namespace qv::test
