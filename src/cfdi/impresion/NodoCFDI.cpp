/*
 * Walks a comprobante's element tree by local name, so namespace prefixes do not matter. The
 * lookups accept a null node and answer with null, an empty list or empty text, which lets callers
 * nest them, as in hijos(ruta(...)), without testing each step.
 */
#include "cfdi/impresion/NodoCFDI.h"

#include "platform/xml/TXMLNodeList.h"

namespace nodo {

QString attr(const TXMLNode *n, const QString &name) {
    if (!n) return {};
    return n->GetAttribute(name).value_or(QString());
}

QList<TXMLNode *> hijos(TXMLNode *n, const QString &local) {
    QList<TXMLNode *> out;
    if (!n) return out;
    qv::xml::TXMLNodeList &list = n->ChildNodes();
    const int count = list.Count();
    for (int i = 0; i < count; ++i) {
        TXMLNode *c = list.Nodes(i);
        if (c && c->IsElement() && (local.isEmpty() || c->LocalName() == local)) out.append(c);
    }
    return out;
}

TXMLNode *hijo(TXMLNode *n, const QString &local) {
    if (!n) return nullptr;
    qv::xml::TXMLNodeList &list = n->ChildNodes();
    const int count = list.Count();
    for (int i = 0; i < count; ++i) {
        TXMLNode *c = list.Nodes(i);
        if (c && c->IsElement() && c->LocalName() == local) return c;
    }
    return nullptr;
}

TXMLNode *ruta(TXMLNode *n, const QString &path) {
    for (const QString &p : path.split(u'/')) {
        n = hijo(n, p);
        // A missing step ends the walk; later names are not tried elsewhere.
        if (!n) return nullptr;
    }
    return n;
}

}  // namespace nodo
