#pragma once

#include "platform/xml/TXMLNode.h"

#include <QList>
#include <QString>

// Reading a comprobante's copy without changing it: lookups by local name
// that create nothing, and attributes that read as "" when absent.
namespace nodo {

using qv::xml::TXMLNode;

// The attribute's text, "" when the node is null or has no such attribute.
QString attr(const TXMLNode *n, const QString &name);
// The first child element of that local name, or nullptr.
TXMLNode *hijo(TXMLNode *n, const QString &local);
// A path of local names ("Impuestos/Traslados").
TXMLNode *ruta(TXMLNode *n, const QString &path);
// The child elements of that local name in document order ("" = every element).
QList<TXMLNode *> hijos(TXMLNode *n, const QString &local = QString());

}  // namespace nodo
