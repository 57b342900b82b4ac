#pragma once

// CFDI 4.0 documents written by hand from the SAT's standards, one of each
// kind the validation rules treat apart, that break no rule, and a table of
// changes each of which breaks one rule: the first rule the document then
// breaks is the case's key.  Shared by the rules' own test, the road's seal
// and the demo stamping service, which must refuse each the same way.

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace qv::test {

enum class BaseCfdi {
    Ingreso,           // two concepts with IVA, ISR and IVA withheld, in pesos
    Pago,              // payments 2.0: a partial payment of an invoice with IVA
    Global,            // a global invoice to the public
    ComercioExterior,  // an export with foreign trade 2.0, in pesos
    CartaPorte,        // a transfer with carta porte 3.1 by road
};

// The document, unsealed (Sello, NoCertificado and Certificado empty), dated
// `fecha`, issued by the SAT's test taxpayer EKU9003173C9.
QByteArray documentoBase(BaseCfdi base, const QString &fecha = QStringLiteral("2026-06-15T10:00:00"));

struct CasoRegla {
    const char *clave;  // the key the changed document breaks first
    BaseCfdi base;
    std::vector<std::pair<QString, QString>> cambios;  // texts replaced, in order
    bool cumpleEsquema;                                // the changed document still satisfies the schema
};

// Every case; each change's text occurs in its base document.
const std::vector<CasoRegla> &casosReglas();

// The base document with the case's changes.
QByteArray documentoDelCaso(const CasoRegla &caso, const QString &fecha = QStringLiteral("2026-06-15T10:00:00"));

}  // namespace qv::test
