// The receipt's CFDI: the payments complement (1.0 and 2.0), the comprobante
// of type "P", its seal and its stamp.
#include "TfrmAltaFacPagosV33.h"

void TfrmAltaFacPagosV33::GeneraPagos10() {}
void TfrmAltaFacPagosV33::GeneraPagos10Multiples() {}
void TfrmAltaFacPagosV33::GeneraPagos20() {}
void TfrmAltaFacPagosV33::GeneraPagos20Multiples() {}

bool TfrmAltaFacPagosV33::GeneraComprobante() {
    return true;
}

bool TfrmAltaFacPagosV33::GeneraComprobante33(int) {
    return true;
}

bool TfrmAltaFacPagosV33::GeneraComprobante40(int) {
    return true;
}
