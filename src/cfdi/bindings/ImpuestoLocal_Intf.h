#pragma once

// Binding of the local-taxes complement 1.0 ("implocal:ImpuestosLocales"):
// the totals of the local taxes withheld and transferred and one element per
// local tax.  Every value is text written always; the version attribute is
// the lower-case "version".  The holder ImpuestoLocal_Obj starts, loads and
// appends the complement.

#include "platform/xml/XmlBinding.h"

namespace ImpuestoLocal_Intf {

using qv::xml::TXMLDocument;
using qv::xml::TXMLNode;
using qv::xml::TXMLNodeCollection;

inline constexpr char kNamespaceImpLocal[] = "http://www.sat.gob.mx/implocal";

class TXMLRetencionesLocales : public TXMLNode {
public:
    QV_XML_ATTR(ImpLocRetenido, "ImpLocRetenido", Always)
    QV_XML_ATTR(TasadeRetencion, "TasadeRetencion", Always)
    QV_XML_ATTR(Importe, "Importe", Always)
};
using IXMLRetencionesLocales = TXMLRetencionesLocales;

class TXMLTrasladosLocales : public TXMLNode {
public:
    QV_XML_ATTR(ImpLocTrasladado, "ImpLocTrasladado", Always)
    QV_XML_ATTR(TasadeTraslado, "TasadeTraslado", Always)
    QV_XML_ATTR(Importe, "Importe", Always)
};
using IXMLTrasladosLocales = TXMLTrasladosLocales;

class TXMLRetencionesLocalesList : public TXMLNodeCollection {
public:
    QV_XML_ITEMS(RetencionesLocales, TXMLRetencionesLocales)
};
using IXMLRetencionesLocalesList = TXMLRetencionesLocalesList;

class TXMLTrasladosLocalesList : public TXMLNodeCollection {
public:
    QV_XML_ITEMS(TrasladosLocales, TXMLTrasladosLocales)
};
using IXMLTrasladosLocalesList = TXMLTrasladosLocalesList;

// The root.  Both lists add to the root: withheld and transferred taxes stand
// in the order of the calls, and an Insert index counts the children of both.
class TXMLImpuestosLocales : public TXMLNode {
public:
    QV_XML_ATTR(version, "version", Always)
    QV_XML_ATTR(TotaldeRetenciones, "TotaldeRetenciones", Always)
    QV_XML_ATTR(TotaldeTraslados, "TotaldeTraslados", Always)
    TXMLRetencionesLocalesList *Get_RetencionesLocales() const { return retenciones_; }
    TXMLTrasladosLocalesList *Get_TrasladosLocales() const { return traslados_; }

protected:
    void AfterConstruction() override;

private:
    TXMLRetencionesLocalesList *retenciones_ = nullptr;
    TXMLTrasladosLocalesList *traslados_ = nullptr;
};
using IXMLImpuestosLocales = TXMLImpuestosLocales;

// Binds the document element "ImpuestosLocales" of the local-taxes namespace;
// any other root fails with "Interface not supported".
TXMLImpuestosLocales *GetImpuestosLocales(TXMLDocument &doc);

}  // namespace ImpuestoLocal_Intf
