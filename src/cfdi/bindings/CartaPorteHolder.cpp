#include "cfdi/bindings/CartaPorteHolder.h"

#include "cfdi/bindings/cfdv3340.h"

namespace qv::cfdi {

using qv::xml::XmlError;

void AgregarCartaPorte(cfdv3340::TXMLComprobante *comprobante, qv::xml::TXMLNode *root,
                       const CartaPorteVersion &version) {
    if (!comprobante)
        throw XmlError(QStringLiteral("No se indicó el comprobante al que se agrega el complemento Carta Porte."));
    if (!root)
        throw XmlError(QStringLiteral("No hay complemento Carta Porte que agregar: inícielo primero con Nuevo."));

    const QString namespaceURI = QString::fromUtf8(version.namespaceURI);
    const QString locationName = QStringLiteral("xsi:schemaLocation");
    const QString location = comprobante->GetAttribute(locationName).value_or(QString());
    if (!location.contains(QString::fromUtf8(version.xsdName))) {
        // The prefix "xsi" must be bound where the attribute is written, or the
        // comprobante would not even be namespace-well-formed.
        if (comprobante->LookupNamespace(QStringLiteral("xsi")).isEmpty())
            comprobante->DeclareNamespace(QStringLiteral("xsi"),
                                          QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"));
        comprobante->SetAttribute(locationName, location + QLatin1Char(' ') + namespaceURI + QLatin1Char(' ') +
                                                    QString::fromUtf8(version.schemaLocation));
    }
    const QString declaration = QString::fromUtf8(version.declaration);
    if (!comprobante->HasAttribute(declaration)) comprobante->SetAttribute(declaration, namespaceURI);

    // The held tree belongs to the holder's document: the comprobante gets a
    // copy of the element with everything below it, after any complement
    // already there.
    comprobante->Get_Complemento()->ChildNodes().Add(root);
}

}  // namespace qv::cfdi
