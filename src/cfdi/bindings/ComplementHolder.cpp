#include "cfdi/bindings/ComplementHolder.h"

#include "cfdi/bindings/cfdv3340.h"

namespace qv::cfdi {

using qv::xml::TXMLNode;
using qv::xml::XmlError;

void THolderBase::WriteVersion(TXMLNode *root, const HolderSpec &spec) {
    if (spec.versionAttribute)
        root->SetAttrAlways(QString::fromUtf8(spec.versionAttribute), QString::fromUtf8(spec.versionValue));
}

void THolderBase::Agregar(cfdv3340::TXMLComprobante *comprobante, TXMLNode *root, const HolderSpec &spec) {
    if (!comprobante) throw XmlError(QStringLiteral("No se indicó el comprobante al que se agrega el complemento."));
    if (!root) throw XmlError(QStringLiteral("No hay complemento que agregar: inícielo primero con Nuevo."));
    if (spec.xsdName) {
        const QString locationName = QStringLiteral("xsi:schemaLocation");
        std::optional<QString> location = comprobante->GetAttribute(locationName);
        // The engine writes the schema location on every comprobante it
        // creates; without it there is nothing to extend.
        if (!location) throw qv::xml::XmlConversionError(QStringLiteral("Null"), QStringLiteral("String"));
        if (!location->contains(QString::fromUtf8(spec.xsdName)))
            comprobante->SetAttribute(locationName, *location + QString::fromUtf8(spec.schemaEntry));
        if (spec.declarationName) {
            const QString declaration = QString::fromUtf8(spec.declarationName);
            if (!comprobante->HasAttribute(declaration))
                comprobante->SetAttribute(declaration, QString::fromUtf8(spec.declarationValue));
        }
    }
    TXMLNode *parent = spec.addenda ? static_cast<TXMLNode *>(comprobante->Get_Addenda())
                                    : static_cast<TXMLNode *>(comprobante->Get_Complemento());
    // The held tree belongs to another document: the element is copied with
    // all its attributes and descendants and becomes the last child.
    parent->ChildNodes().Add(root);
}

}  // namespace qv::cfdi
