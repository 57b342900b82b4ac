#pragma once

#include <QString>

namespace cfdv3340 {
class TXMLReceptor;
}

// The receiver of every CFDI the program writes (invoice, note, payment
// receipt, waybill), written in one place so that the SAT's rules on it hold
// for every kind: with a generic RFC (XAXX010101000 for the public at large,
// XEXX010101000 for a foreign party) a 4.0 states the regime 616 ("Sin
// obligaciones fiscales") and the place of issue as the receiver's fiscal
// address (CFDI40159, CFDI40149), and a use that 616 admits, whatever the
// customer's record says.  No writer sets the receiver's regime or postal
// code but through here (scripts/check-receptor holds it).
namespace qv::documents {

inline const QString kRFCGenericoNacional = QStringLiteral("XAXX010101000");
inline const QString kRFCGenericoExtranjero = QStringLiteral("XEXX010101000");
inline const QString kRegimenSinObligaciones = QStringLiteral("616");

// Either generic RFC (compared trimmed, in capitals).
bool esRFCGenerico(const QString &rfc);

struct ReceptorCFDI {
    QString rfc, nombre, regimen, codigoPostal, usoCFDI;
};

// The receiver as a 4.0 states it, given the place of issue: a generic RFC
// takes the regime 616 and the place of issue as its postal code, and a use
// outside those 616 admits (G02, S01, CP01 in c_UsoCFDI) becomes S01 ("Sin
// efectos fiscales"); any other RFC keeps what it was given.  Texts trimmed.
ReceptorCFDI receptorSegunSAT(const ReceptorCFDI &r, const QString &lugarExpedicion);

// Writes the receiver node: RFC and name cleaned as every CFDI text is, and
// in 4.0 the fiscal address and regime by receptorSegunSAT.
void escribeReceptor(cfdv3340::TXMLReceptor *nodo, const ReceptorCFDI &r, bool v40, const QString &lugarExpedicion);

// A foreign receiver (XEXX010101000) of a 4.0 document with foreign trade
// states its country of residence and its tax id there as well as in the
// complement (CFDI40153, CFDI40155); nothing when the tax id is blank.
void escribeResidenciaExtranjera(cfdv3340::TXMLReceptor *nodo, const QString &pais, const QString &numRegIdTrib);

}  // namespace qv::documents
