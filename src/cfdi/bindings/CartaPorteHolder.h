#pragma once

// What the carta porte holders (TCartaPorte20, TCartaPorte30, TCartaPorte31)
// share: loading one complement's XML text into the holder's document and
// attaching the held complement to a comprobante.

#include "platform/xml/TXMLDocument.h"

#include <QString>

namespace cfdv3340 {
class TXMLComprobante;
}

namespace qv::cfdi {

// The values of one carta porte version that Nuevo and AgregarAComprobante write.
struct CartaPorteVersion {
    const char *templateXml;  // the empty root Nuevo starts from
    const char *version;      // its "Version"
    const char *xsdName;      // looked for in the comprobante's xsi:schemaLocation
    const char *namespaceURI;
    const char *schemaLocation;  // the SAT's published location of the XSD
    const char *declaration;     // "xmlns:<prefix>" written on the comprobante root
};

// Parses text into a fresh document and binds its root with bind; only then
// the holder's document takes the new tree over.  Text that is not XML
// (qv::xml::XmlParseError) or whose root is not the version's
// (qv::xml::XmlInterfaceError) leaves the holder's document and its root as
// they were.
template <class Root>
Root *CargarCartaPorte(qv::xml::TXMLDocument &held, const QString &text, Root *(*bind)(qv::xml::TXMLDocument &)) {
    qv::xml::TXMLDocument fresh;
    fresh.LoadFromXML(text);
    Root *root = bind(fresh);
    held.Swap(fresh);
    return root;
}

// Registers the version's schema and prefix on the comprobante root when they
// are missing and appends a copy of root, with its subtree, as the last child
// of the comprobante's "Complemento" (made when the comprobante has none).
//  - xsi:schemaLocation that does not name the XSD file gets " <namespace>
//    <location>" appended (an absent one is created with that value, leading
//    blank included); one that names it stays as it is;
//  - the prefix declaration is written only when the root has no attribute of
//    that name, so an existing one, even empty, stays.
void AgregarCartaPorte(cfdv3340::TXMLComprobante *comprobante, qv::xml::TXMLNode *root,
                       const CartaPorteVersion &version);

}  // namespace qv::cfdi
