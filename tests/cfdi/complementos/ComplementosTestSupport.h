#pragma once

#include "cfdi/bindings/cfdv3340.h"

#include "tests/support/CfdiTestSupport.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace complementos_test {

using namespace qv::test;
using qv::xml::TXMLDocument;
using qv::xml::TXMLNode;

inline QString samplePath(const QString &name) {
    return satPath(QStringLiteral("samples/") + name);
}

inline QStringList childNames(TXMLNode *node) {
    QStringList names;
    for (int i = 0; i < node->ChildNodes().Count(); ++i) {
        TXMLNode *child = node->ChildNodes().Nodes(i);
        if (child->IsElement()) names << child->NodeName();
    }
    return names;
}

// The comprobante of a sample file, bound by its version ("3" or "4").
inline cfdv3340::TXMLComprobante *loadComprobante(TXMLDocument &doc, const QString &sample) {
    doc.LoadFromFile(samplePath(sample));
    try {
        return cfdv3340::GetComprobante4(doc);
    } catch (const qv::xml::XmlInterfaceError &) {
        return cfdv3340::GetComprobante3(doc);
    }
}

// A sample's comprobante with its complements taken out: the base on which a
// complement built by the tests is appended.
inline cfdv3340::TXMLComprobante *baseComprobante(TXMLDocument &doc, const QString &sample) {
    cfdv3340::TXMLComprobante *c = loadComprobante(doc, sample);
    while (TXMLNode *complemento = c->ChildNodes().FindNode(QStringLiteral("Complemento")))
        c->ChildNodes().Remove(complemento);
    return c;
}

// The XML text of the first element of that local name under a sample's
// "Complemento" (or under a concept's "ComplementoConcepto"), as the engine
// hands it to a holder.
inline QString complementText(const QString &sample, const QString &localName) {
    TXMLDocument doc;
    doc.LoadFromFile(samplePath(sample));
    std::function<TXMLNode *(TXMLNode *)> find = [&](TXMLNode *node) -> TXMLNode * {
        for (int i = 0; i < node->ChildNodes().Count(); ++i) {
            TXMLNode *child = node->ChildNodes().Nodes(i);
            if (!child->IsElement()) continue;
            if (child->LocalName() == localName) return child;
            if (TXMLNode *found = find(child)) return found;
        }
        return nullptr;
    };
    TXMLNode *found = find(doc.DocumentElement());
    return found ? found->XML() : QString();
}

}  // namespace complementos_test
