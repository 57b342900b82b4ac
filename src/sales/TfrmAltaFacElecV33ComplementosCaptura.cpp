// Builders and stores of the notaries, foreign-trade and carta porte 2.0
// complements of the invoice.  Each block below stands alone: the code of a
// complement's capture replaces its block with the full builder and stores.
#include "cfdi/CartaPorte20_Intf.h"
#include "cfdi/CartaPorte20_Obj.h"
#include "cfdi/ComplementoComExterior_Intf.h"
#include "cfdi/ComplementoComExt_Obj.h"
#include "cfdi/NotariosPublicos_Intf.h"
#include "cfdi/NotariosPublicos_Obj.h"
#include "sales/TfrmAltaFacElecV33.h"

namespace {
// A store whose capture is not part of the window yet refuses the save, so
// an invoice never goes out without the data its complement needs.
void sinCaptura(TfrmAltaFacElecV33 &w, const QString &complemento) {
    w.MensajeValidacion += QStringLiteral(" El complemento ") + complemento +
                           QStringLiteral(" no se puede registrar en esta versión. ");
    w.HuboError = true;
}
}  // namespace

// ------------------------------------------------------------ notaries
void TfrmAltaFacElecV33::LlenarNotarios() {
    NotariosPublicos_Obj::NotariosPublicos().Nuevo();
}

void TfrmAltaFacElecV33::GuardarNotarios() {
    IDFacturaNotario = 0;
    sinCaptura(*this, QStringLiteral("Notarios Públicos"));
}

// ------------------------------------------------------------ foreign trade
void TfrmAltaFacElecV33::LlenarComercioExterior() {
    ComplementoComExt_Obj::ComplementoComExt().Nuevo();
}

void TfrmAltaFacElecV33::GuardarComercioExterior() {
    IDFacturaComExt = 0;
    sinCaptura(*this, QStringLiteral("Comercio Exterior"));
}

// ------------------------------------------------------------ carta porte 2.0
void TfrmAltaFacElecV33::LlenarCartaPorte20() {
    if (!CartaPorte20) CartaPorte20 = new CartaPorte20_Obj::TCartaPorte20;
    CartaPorte20->Nuevo();
}

void TfrmAltaFacElecV33::GuardarCartaPorte() {
    IDFacturaCartaPorte = 0;
    sinCaptura(*this, QStringLiteral("Carta Porte"));
}

void TfrmAltaFacElecV33::GuardarUbicacionesCartaPorte() {
    IDFacturaUbicaciones = 0;
}

void TfrmAltaFacElecV33::GuardarMercanciasCartaPorte() {
    IDFacturaMercancias = 0;
}

void TfrmAltaFacElecV33::GuardarAutotransporteCartaPorte() {
    IDFacturaAutotransporte = 0;
}

void TfrmAltaFacElecV33::GuardarFiguraTransporteCartaPorte() {
    IDFacturaFiguras = 0;
}
