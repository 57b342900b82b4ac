// Preview, PDF, printing and mail of a payment receipt.
#include "TfrmAltaFacPagosV33.h"

void TfrmAltaFacPagosV33::GeneraPDFTimbrado() {}
void TfrmAltaFacPagosV33::EnviaCorreoVistaPrevia() {}
void TfrmAltaFacPagosV33::EnviaCorreoComplemento() {}
void TfrmAltaFacPagosV33::btnVistaPreviaClick() {}
void TfrmAltaFacPagosV33::btnImprimirClick() {}
void TfrmAltaFacPagosV33::btnEnviarCorreoClick() {}
