/*
 * Writes the receiver's attributes on a CFDI node in two steps that go in this order:
 * escribeReceptor for any receiver, then escribeResidenciaExtranjera, which takes the regime and
 * use back from the node and sets them again behind its own two.
 */
#include "documents/ReceptorCFDI.h"

#include "cfdi/bindings/cfdv3340.h"
#include "data/Tfunc.h"

namespace qv::documents {

bool esRFCGenerico(const QString &rfc) {
    const QString t = rfc.trimmed().toUpper();
    return t == kRFCGenericoNacional || t == kRFCGenericoExtranjero;
}

ReceptorCFDI receptorSegunSAT(const ReceptorCFDI &r, const QString &lugarExpedicion) {
    ReceptorCFDI x{r.rfc.trimmed(), r.nombre.trimmed(), r.regimen.trimmed(), r.codigoPostal.trimmed(),
                   r.usoCFDI.trimmed()};
    // An ordinary RFC leaves here trimmed but otherwise as given, its capitals included.
    if (!esRFCGenerico(x.rfc)) return x;
    x.rfc = x.rfc.toUpper();
    x.regimen = kRegimenSinObligaciones;
    x.codigoPostal = lugarExpedicion.trimmed();
    // c_UsoCFDI: the uses whose receivers' regimes include 616.
    static const QStringList usos616{QStringLiteral("G02"), QStringLiteral("S01"), QStringLiteral("CP01")};
    // "G03" becomes "S01", while "G02" stays. The comparison is exact, so a key in lower case is
    // replaced too.
    if (!usos616.contains(x.usoCFDI)) x.usoCFDI = QStringLiteral("S01");
    return x;
}

void escribeReceptor(cfdv3340::TXMLReceptor *nodo, const ReceptorCFDI &r, bool v40, const QString &lugarExpedicion) {
    // Before 4.0 the receiver is taken as it comes, and its regime and postal code are not
    // written.
    const ReceptorCFDI x = v40 ? receptorSegunSAT(r, lugarExpedicion) : r;
    nodo->Set_Rfc(func->LimpiaTextoCFDI(x.rfc.trimmed()));
    nodo->Set_Nombre(func->LimpiaTextoCFDI(x.nombre.trimmed()));
    if (v40) {
        nodo->Set_DomicilioFiscalReceptor(x.codigoPostal);
        nodo->Set_RegimenFiscalReceptor(x.regimen);
    }
    nodo->Set_UsoCFDI(x.usoCFDI);
}

void escribeResidenciaExtranjera(cfdv3340::TXMLReceptor *nodo, const QString &pais, const QString &numRegIdTrib) {
    if (numRegIdTrib.trimmed().isEmpty()) return;
    // In the schema's order: both after the fiscal address, before the
    // regime and the use written already.
    const QString regimen = nodo->Get_RegimenFiscalReceptor(), uso = nodo->Get_UsoCFDI();
    // Setting an attribute that exists would leave it in its place, ahead of the two added here;
    // hence the removal, after both values are read.
    nodo->RemoveAttribute(QStringLiteral("RegimenFiscalReceptor"));
    nodo->RemoveAttribute(QStringLiteral("UsoCFDI"));
    nodo->Set_ResidenciaFiscal(pais.trimmed());
    nodo->Set_NumRegIdTrib(numRegIdTrib.trimmed());
    nodo->Set_RegimenFiscalReceptor(regimen);
    nodo->Set_UsoCFDI(uso);
}

}  // namespace qv::documents
