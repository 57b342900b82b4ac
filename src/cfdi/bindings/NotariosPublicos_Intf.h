#pragma once

// Binding of the notaries-public complement ("notariospublicos:NotariosPublicos")
// that a notary's invoice carries for a transfer of real estate: the
// properties, the notarial operation, the notary, the sellers and the buyers.
// Every value is an attribute; "NumInstrumentoNotarial" and "NumNotaria" are
// integers, the rest (amounts, percentages and dates included) is text
// formatted by the caller.  The write behaviour is chosen attribute by
// attribute.  The holder NotariosPublicos_Obj starts, loads and appends it.

#include "platform/xml/XmlBinding.h"

namespace NotariosPublicos_Intf {

using qv::xml::TXMLDocument;
using qv::xml::TXMLNode;
using qv::xml::TXMLNodeCollection;

inline constexpr char kNamespaceNotariosPublicos[] = "http://www.sat.gob.mx/notariospublicos";

// ------------------------------------------------------------ properties

class TXMLDescInmueble : public TXMLNode {
public:
    QV_XML_ATTR(TipoInmueble, "TipoInmueble", Always)
    QV_XML_ATTR(Calle, "Calle", Always)
    QV_XML_ATTR(NoExterior, "NoExterior", NonEmpty)
    QV_XML_ATTR(NoInterior, "NoInterior", NonEmpty)
    QV_XML_ATTR(Colonia, "Colonia", NonEmpty)
    QV_XML_ATTR(Localidad, "Localidad", NonEmpty)
    QV_XML_ATTR(Referencia, "Referencia", NonEmpty)
    QV_XML_ATTR(Municipio, "Municipio", Always)
    QV_XML_ATTR(Estado, "Estado", Always)
    QV_XML_ATTR(Pais, "Pais", Always)
    QV_XML_ATTR(CodigoPostal, "CodigoPostal", Always)
};
using IXMLDescInmueble = TXMLDescInmueble;

class TXMLDescInmuebles : public TXMLNodeCollection {
public:
    QV_XML_ITEMS(DescInmueble, TXMLDescInmueble)

protected:
    void AfterConstruction() override;
};
using IXMLDescInmuebles = TXMLDescInmuebles;

// ------------------------------------------------------------ operation and notary

class TXMLDatosOperacion : public TXMLNode {
public:
    QV_XML_INT_ATTR(NumInstrumentoNotarial, "NumInstrumentoNotarial", IntAlways)
    QV_XML_ATTR(FechaInstNotarial, "FechaInstNotarial", Always)
    QV_XML_ATTR(MontoOperacion, "MontoOperacion", Always)
    QV_XML_ATTR(Subtotal, "Subtotal", Always)
    QV_XML_ATTR(IVA, "IVA", Always)
};
using IXMLDatosOperacion = TXMLDatosOperacion;

class TXMLDatosNotario : public TXMLNode {
public:
    QV_XML_ATTR(CURP, "CURP", Always)
    QV_XML_INT_ATTR(NumNotaria, "NumNotaria", IntAlways)
    QV_XML_ATTR(EntidadFederativa, "EntidadFederativa", Always)
    QV_XML_ATTR(Adscripcion, "Adscripcion", NonEmpty)
};
using IXMLDatosNotario = TXMLDatosNotario;

// ------------------------------------------------------------ sellers

// One seller: surname and CURP written always (unlike the buyer).
class TXMLDatosUnEnajenante : public TXMLNode {
public:
    QV_XML_ATTR(Nombre, "Nombre", Always)
    QV_XML_ATTR(ApellidoPaterno, "ApellidoPaterno", Always)
    QV_XML_ATTR(ApellidoMaterno, "ApellidoMaterno", NonEmpty)
    QV_XML_ATTR(RFC, "RFC", Always)
    QV_XML_ATTR(CURP, "CURP", Always)
};
using IXMLDatosUnEnajenante = TXMLDatosUnEnajenante;

// A co-owner or member of a conjugal partnership.
#define QV_NOTARIOS_COPSC                                     \
    QV_XML_ATTR(Nombre, "Nombre", Always)                     \
    QV_XML_ATTR(ApellidoPaterno, "ApellidoPaterno", NonEmpty) \
    QV_XML_ATTR(ApellidoMaterno, "ApellidoMaterno", NonEmpty) \
    QV_XML_ATTR(RFC, "RFC", Always)                           \
    QV_XML_ATTR(CURP, "CURP", NonEmpty)                       \
    QV_XML_ATTR(Porcentaje, "Porcentaje", Always)

class TXMLDatosEnajenanteCopSC : public TXMLNode {
public:
    QV_NOTARIOS_COPSC
};
using IXMLDatosEnajenanteCopSC = TXMLDatosEnajenanteCopSC;

class TXMLDatosEnajenantesCopSC : public TXMLNodeCollection {
public:
    QV_XML_ITEMS(DatosEnajenanteCopSC, TXMLDatosEnajenanteCopSC)

protected:
    void AfterConstruction() override;
};
using IXMLDatosEnajenantesCopSC = TXMLDatosEnajenantesCopSC;

class TXMLDatosEnajenante : public TXMLNode {
public:
    QV_XML_ATTR(CoproSocConyugalE, "CoproSocConyugalE", Always)
    QV_XML_CHILD(DatosUnEnajenante, "DatosUnEnajenante", TXMLDatosUnEnajenante)
    QV_XML_CHILD(DatosEnajenantesCopSC, "DatosEnajenantesCopSC", TXMLDatosEnajenantesCopSC)

protected:
    void AfterConstruction() override;
};
using IXMLDatosEnajenante = TXMLDatosEnajenante;

// ------------------------------------------------------------ buyers

// One buyer: surname and CURP written only when non-empty.
class TXMLDatosUnAdquiriente : public TXMLNode {
public:
    QV_XML_ATTR(Nombre, "Nombre", Always)
    QV_XML_ATTR(ApellidoPaterno, "ApellidoPaterno", NonEmpty)
    QV_XML_ATTR(ApellidoMaterno, "ApellidoMaterno", NonEmpty)
    QV_XML_ATTR(RFC, "RFC", Always)
    QV_XML_ATTR(CURP, "CURP", NonEmpty)
};
using IXMLDatosUnAdquiriente = TXMLDatosUnAdquiriente;

class TXMLDatosAdquirienteCopSC : public TXMLNode {
public:
    QV_NOTARIOS_COPSC
};
using IXMLDatosAdquirienteCopSC = TXMLDatosAdquirienteCopSC;

#undef QV_NOTARIOS_COPSC

class TXMLDatosAdquirientesCopSC : public TXMLNodeCollection {
public:
    QV_XML_ITEMS(DatosAdquirienteCopSC, TXMLDatosAdquirienteCopSC)

protected:
    void AfterConstruction() override;
};
using IXMLDatosAdquirientesCopSC = TXMLDatosAdquirientesCopSC;

class TXMLDatosAdquiriente : public TXMLNode {
public:
    QV_XML_ATTR(CoproSocConyugalE, "CoproSocConyugalE", Always)
    QV_XML_CHILD(DatosUnAdquiriente, "DatosUnAdquiriente", TXMLDatosUnAdquiriente)
    QV_XML_CHILD(DatosAdquirientesCopSC, "DatosAdquirientesCopSC", TXMLDatosAdquirientesCopSC)

protected:
    void AfterConstruction() override;
};
using IXMLDatosAdquiriente = TXMLDatosAdquiriente;

// ------------------------------------------------------------ root

// Its children stand in the order they are first reached: builders read them
// in schema order (properties, operation, notary, sellers, buyers).
class TXMLNotariosPublicos : public TXMLNode {
public:
    QV_XML_ATTR(Version, "Version", Always)
    QV_XML_CHILD(DescInmuebles, "DescInmuebles", TXMLDescInmuebles)
    QV_XML_CHILD(DatosOperacion, "DatosOperacion", TXMLDatosOperacion)
    QV_XML_CHILD(DatosNotario, "DatosNotario", TXMLDatosNotario)
    QV_XML_CHILD(DatosEnajenante, "DatosEnajenante", TXMLDatosEnajenante)
    QV_XML_CHILD(DatosAdquiriente, "DatosAdquiriente", TXMLDatosAdquiriente)

protected:
    void AfterConstruction() override;
};
using IXMLNotariosPublicos = TXMLNotariosPublicos;

// Binds the document element "NotariosPublicos" of the notaries namespace;
// any other root fails with "Interface not supported".
TXMLNotariosPublicos *GetNotariosPublicos(TXMLDocument &doc);

}  // namespace NotariosPublicos_Intf
