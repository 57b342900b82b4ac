#pragma once

// Binding of the carta porte complement 3.1 (namespace
// http://www.sat.gob.mx/CartaPorte31, prefix "cartaporte31"): one class per
// element, every value kept in the XML tree.  The holder TCartaPorte31
// (CartaPorte31_Obj.h) starts, loads and attaches the complement; the waybill
// window fills it and the original string and the printed representation read
// it.  Builders reach children in the order of the schema, since a child is
// made, as the last child, when it is first reached.

#include "cfdi/bindings/CartaPorteAccessors.h"

namespace CartaPorte31_Intf {

using qv::xml::TXMLDocument;
using qv::xml::TXMLNode;
using qv::xml::TXMLNodeCollection;

inline constexpr char kNamespace[] = "http://www.sat.gob.mx/CartaPorte31";

class TXMLCartaPorte;
class TXMLRegimenesAduaneros;
class TXMLRegimenAduaneroCCP;
class TXMLContenedor;

// The classes every version shares, then those 3.0 and 3.1 share (in this order).
#include "cfdi/bindings/CartaPorteComun.h.inc"
// Needs the classes above (the comment keeps include sorting from swapping them).
#include "cfdi/bindings/CartaPorte3x.h.inc"

// ------------------------------------------------------------ customs regimes

class TXMLRegimenAduaneroCCP : public TXMLNode {
public:
    QV_CP_GET(RegimenAduanero)
    QV_CP_SET(RegimenAduanero, NonEmpty)
};
using IXMLRegimenAduaneroCCP = TXMLRegimenAduaneroCCP;

// Reaches its first regime only: the builders write one.
class TXMLRegimenesAduaneros : public TXMLNode {
public:
    QV_CP_CHILD(RegimenAduaneroCCP, TXMLRegimenAduaneroCCP)

protected:
    void AfterConstruction() override;
};
using IXMLRegimenesAduaneros = TXMLRegimenesAduaneros;

// ------------------------------------------------------------ sea transport

// Sea container, with the trailers that carry it.
class TXMLContenedor : public TXMLNode {
public:
    QV_CP_GET(TipoContenedor)
    QV_CP_GET(MatriculaContenedor)
    QV_CP_GET(NumPrecinto)
    QV_CP_GET(IdCCPRelacionado)
    QV_CP_GET(PlacaVMCCP)
    QV_CP_GET(FechaCertificacionCCP)
    QV_CP_CHILD(RemolquesCCP, TXMLRemolquesCCP)
    QV_CP_SET(TipoContenedor, Always)
    QV_CP_SET(MatriculaContenedor, Always)
    QV_CP_SET(NumPrecinto, Always)
    QV_CP_SET(IdCCPRelacionado, Always)
    QV_CP_SET(PlacaVMCCP, Always)
    QV_CP_SET(FechaCertificacionCCP, Always)

protected:
    void AfterConstruction() override;
};
using IXMLContenedor = TXMLContenedor;

// "TransporteMaritimo": attributes of its own, and the collection of its containers.
class TXMLTransporteMaritimo : public TXMLNodeCollection {
public:
    QV_CP_GET(PermSCT)
    QV_CP_GET(NumPermisoSCT)
    QV_CP_GET(NombreAseg)
    QV_CP_GET(NumPolizaSeguro)
    QV_CP_GET(TipoEmbarcacion)
    QV_CP_GET(Matricula)
    QV_CP_GET(NumeroOMI)
    QV_CP_GET_INT(AnioEmbarcacion)
    QV_CP_GET(NombreEmbarc)
    QV_CP_GET(NacionalidadEmbarc)
    QV_CP_GET(UnidadesDeArqBruto)
    QV_CP_GET(TipoCarga)
    QV_CP_GET(Eslora)
    QV_CP_GET(Manga)
    QV_CP_GET(Calado)
    QV_CP_GET(Puntal)
    QV_CP_GET(LineaNaviera)
    QV_CP_GET(NombreAgenteNaviero)
    QV_CP_GET(NumAutorizacionNaviero)
    QV_CP_GET(NumViaje)
    QV_CP_GET(NumConocEmbarc)
    QV_CP_GET(PermisoTempNavegacion)
    QV_CP_ITEM(Contenedor, TXMLContenedor)
    QV_CP_SET(PermSCT, Always)
    QV_CP_SET(NumPermisoSCT, Always)
    QV_CP_SET(NombreAseg, Always)
    QV_CP_SET(NumPolizaSeguro, Always)
    QV_CP_SET(TipoEmbarcacion, Always)
    QV_CP_SET(Matricula, Always)
    QV_CP_SET(NumeroOMI, Always)
    QV_CP_SET_INT(AnioEmbarcacion)
    QV_CP_SET(NombreEmbarc, Always)
    QV_CP_SET(NacionalidadEmbarc, Always)
    QV_CP_SET(UnidadesDeArqBruto, Always)
    QV_CP_SET(TipoCarga, Always)
    QV_CP_SET(Eslora, Always)
    QV_CP_SET(Manga, Always)
    QV_CP_SET(Calado, Always)
    QV_CP_SET(Puntal, Always)
    QV_CP_SET(LineaNaviera, Always)
    QV_CP_SET(NombreAgenteNaviero, Always)
    QV_CP_SET(NumAutorizacionNaviero, Always)
    QV_CP_SET(NumViaje, Always)
    QV_CP_SET(NumConocEmbarc, Always)
    QV_CP_SET(PermisoTempNavegacion, Always)
    QV_CP_ADD_INSERT(TXMLContenedor)

protected:
    void AfterConstruction() override;
};
using IXMLTransporteMaritimo = TXMLTransporteMaritimo;

// ------------------------------------------------------------ the root

class TXMLCartaPorte : public TXMLNode {
public:
    QV_CP_GET(Version)
    QV_CP_GET(IdCCP)
    QV_CP_GET(TranspInternac)
    QV_CP_GET(EntradaSalidaMerc)
    QV_CP_GET(PaisOrigenDestino)
    QV_CP_GET(ViaEntradaSalida)
    QV_CP_GET(TotalDistRec)
    QV_CP_GET(RegistroISTMO)
    QV_CP_GET(UbicacionPoloOrigen)
    QV_CP_GET(UbicacionPoloDestino)
    QV_CP_CHILD(RegimenesAduaneros, TXMLRegimenesAduaneros)
    QV_CP_CHILD(Ubicaciones, TXMLUbicaciones)
    QV_CP_CHILD(Mercancias, TXMLMercancias)
    QV_CP_CHILD(FiguraTransporte, TXMLFiguraTransporte)
    QV_CP_SET(Version, Always)
    QV_CP_SET(IdCCP, Always)
    QV_CP_SET(TranspInternac, Always)
    QV_CP_SET(EntradaSalidaMerc, NonEmpty)
    QV_CP_SET(PaisOrigenDestino, NonEmpty)
    QV_CP_SET(ViaEntradaSalida, NonEmpty)
    QV_CP_SET(TotalDistRec, NonEmpty)
    QV_CP_SET(RegistroISTMO, NonEmpty)
    QV_CP_SET(UbicacionPoloOrigen, NonEmpty)
    QV_CP_SET(UbicacionPoloDestino, NonEmpty)

protected:
    void AfterConstruction() override;
};
using IXMLCartaPorte = TXMLCartaPorte;

// Binds the root "CartaPorte" of the document in the 3.1 namespace.  A root of
// another name or namespace fails with qv::xml::XmlInterfaceError; an empty
// document gets the root <CartaPorte xmlns="http://www.sat.gob.mx/CartaPorte31"/>.
TXMLCartaPorte *GetCartaPorte31(TXMLDocument &doc);

}  // namespace CartaPorte31_Intf
