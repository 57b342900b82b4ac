#pragma once

// Binding of the carta porte complement 2.0 (namespace
// http://www.sat.gob.mx/CartaPorte20, prefix "cartaporte20").  The holder
// TCartaPorte20 (CartaPorte20_Obj.h) starts, loads and attaches it; the
// invoice and waybill windows fill it and the original string reads it.
// Against 3.1: no IdCCP, customs regimes or isthmus attributes on the root,
// whose setters all write empty values too; customs entries "Pedimentos" on
// each goods line; the sea transport with "NumCertITC" and simpler
// containers; a figure's "NombreFigura" written only when given.

#include "cfdi/bindings/CartaPorteAccessors.h"

namespace CartaPorte20_Intf {

using qv::xml::TXMLDocument;
using qv::xml::TXMLNode;
using qv::xml::TXMLNodeCollection;

inline constexpr char kNamespace[] = "http://www.sat.gob.mx/CartaPorte20";

class TXMLCartaPorte;
class TXMLMercancias;
class TXMLPedimentos;
class TXMLPedimentosList;
class TXMLTransporteMaritimo;
class TXMLContenedor;

#include "cfdi/bindings/CartaPorteComun.h.inc"

// ------------------------------------------------------------ goods

// One customs entry of a goods line.
class TXMLPedimentos : public TXMLNode {
public:
    QV_CP_GET(Pedimento)
    QV_CP_SET(Pedimento, Always)
};
using IXMLPedimentos = TXMLPedimentos;

class TXMLPedimentosList : public TXMLNodeCollection {
public:
    QV_CP_LIST(TXMLPedimentos)
};
using IXMLPedimentosList = TXMLPedimentosList;

class TXMLMercancia : public TXMLNode {
public:
    QV_CP_GET(BienesTransp)
    QV_CP_GET(ClaveSTCC)
    QV_CP_GET(Descripcion)
    QV_CP_GET(Cantidad)
    QV_CP_GET(ClaveUnidad)
    QV_CP_GET(Unidad)
    QV_CP_GET(Dimensiones)
    QV_CP_GET(MaterialPeligroso)
    QV_CP_GET(CveMaterialPeligroso)
    QV_CP_GET(Embalaje)
    QV_CP_GET(DescripEmbalaje)
    QV_CP_GET(PesoEnKg)
    QV_CP_GET(ValorMercancia)
    QV_CP_GET(Moneda)
    QV_CP_GET(FraccionArancelaria)
    QV_CP_GET(UUIDComercioExt)
    TXMLPedimentosList *GetPedimentos() const { return pedimentos_; }
    TXMLGuiasIdentificacionList *GetGuiasIdentificacion() const { return guias_; }
    TXMLCantidadTransportaList *GetCantidadTransporta() const { return cantidades_; }
    QV_CP_CHILD(DetalleMercancia, TXMLDetalleMercancia)
    QV_CP_SET(BienesTransp, Always)
    QV_CP_SET(ClaveSTCC, NonEmpty)
    QV_CP_SET(Descripcion, Always)
    QV_CP_SET(Cantidad, Always)
    QV_CP_SET(ClaveUnidad, Always)
    QV_CP_SET(Unidad, NonEmpty)
    QV_CP_SET(Dimensiones, NonEmpty)
    QV_CP_SET(MaterialPeligroso, NonEmpty)
    QV_CP_SET(CveMaterialPeligroso, NonEmpty)
    QV_CP_SET(Embalaje, NonEmpty)
    QV_CP_SET(DescripEmbalaje, NonEmpty)
    QV_CP_SET(PesoEnKg, Always)
    QV_CP_SET(ValorMercancia, NonEmpty)
    QV_CP_SET(Moneda, NonEmpty)
    QV_CP_SET(FraccionArancelaria, NonEmpty)
    QV_CP_SET(UUIDComercioExt, NonEmpty)

protected:
    void AfterConstruction() override;

private:
    TXMLPedimentosList *pedimentos_ = nullptr;
    TXMLGuiasIdentificacionList *guias_ = nullptr;
    TXMLCantidadTransportaList *cantidades_ = nullptr;
};
using IXMLMercancia = TXMLMercancia;

// ------------------------------------------------------------ road transport

class TXMLIdentificacionVehicular : public TXMLNode {
public:
    QV_CP_GET(ConfigVehicular)
    QV_CP_GET(PlacaVM)
    QV_CP_GET_INT(AnioModeloVM)
    QV_CP_SET(ConfigVehicular, Always)
    QV_CP_SET(PlacaVM, Always)
    QV_CP_SET_INT(AnioModeloVM)
};
using IXMLIdentificacionVehicular = TXMLIdentificacionVehicular;

// ------------------------------------------------------------ sea transport

class TXMLContenedor : public TXMLNode {
public:
    QV_CP_GET(MatriculaContenedor)
    QV_CP_GET(TipoContenedor)
    QV_CP_GET(NumPrecinto)
    QV_CP_SET(MatriculaContenedor, Always)
    QV_CP_SET(TipoContenedor, Always)
    QV_CP_SET(NumPrecinto, Always)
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
    QV_CP_GET(NumCertITC)
    QV_CP_GET(Eslora)
    QV_CP_GET(Manga)
    QV_CP_GET(Calado)
    QV_CP_GET(LineaNaviera)
    QV_CP_GET(NombreAgenteNaviero)
    QV_CP_GET(NumAutorizacionNaviero)
    QV_CP_GET(NumViaje)
    QV_CP_GET(NumConocEmbarc)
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
    QV_CP_SET(NumCertITC, Always)
    QV_CP_SET(Eslora, Always)
    QV_CP_SET(Manga, Always)
    QV_CP_SET(Calado, Always)
    QV_CP_SET(LineaNaviera, Always)
    QV_CP_SET(NombreAgenteNaviero, Always)
    QV_CP_SET(NumAutorizacionNaviero, Always)
    QV_CP_SET(NumViaje, Always)
    QV_CP_SET(NumConocEmbarc, Always)
    QV_CP_ADD_INSERT(TXMLContenedor)

protected:
    void AfterConstruction() override;
};
using IXMLTransporteMaritimo = TXMLTransporteMaritimo;

// ------------------------------------------------------------ the goods node

class TXMLMercancias : public TXMLNode {
public:
    QV_CP_GET(PesoBrutoTotal)
    QV_CP_GET(UnidadPeso)
    QV_CP_GET(PesoNetoTotal)
    QV_CP_GET_INT(NumTotalMercancias)
    QV_CP_GET(CargoPorTasacion)
    TXMLMercanciaList *GetMercancia() const { return mercancias_; }
    QV_CP_CHILD(Autotransporte, TXMLAutotransporte)
    QV_CP_CHILD(TransporteMaritimo, TXMLTransporteMaritimo)
    QV_CP_CHILD(TransporteAereo, TXMLTransporteAereo)
    QV_CP_CHILD(TransporteFerroviario, TXMLTransporteFerroviario)
    QV_CP_SET(PesoBrutoTotal, Always)
    QV_CP_SET(UnidadPeso, Always)
    QV_CP_SET(PesoNetoTotal, NonEmpty)
    QV_CP_SET_INT(NumTotalMercancias)
    QV_CP_SET(CargoPorTasacion, NonEmpty)

protected:
    void AfterConstruction() override;

private:
    TXMLMercanciaList *mercancias_ = nullptr;
};
using IXMLMercancias = TXMLMercancias;

// ------------------------------------------------------------ transport figures

class TXMLTiposFigura : public TXMLNode {
public:
    QV_CP_GET(TipoFigura)
    QV_CP_GET(RFCFigura)
    QV_CP_GET(NumLicencia)
    QV_CP_GET(NombreFigura)
    QV_CP_GET(NumRegIdTribFigura)
    QV_CP_GET(ResidenciaFiscalFigura)
    TXMLPartesTransporteList *GetPartesTransporte() const { return partes_; }
    QV_CP_CHILD(Domicilio, TXMLDomicilio2)
    QV_CP_SET(TipoFigura, Always)
    QV_CP_SET(RFCFigura, NonEmpty)
    QV_CP_SET(NumLicencia, NonEmpty)
    QV_CP_SET(NombreFigura, NonEmpty)
    QV_CP_SET(NumRegIdTribFigura, NonEmpty)
    QV_CP_SET(ResidenciaFiscalFigura, NonEmpty)

protected:
    void AfterConstruction() override;

private:
    TXMLPartesTransporteList *partes_ = nullptr;
};
using IXMLTiposFigura = TXMLTiposFigura;

// ------------------------------------------------------------ the root

class TXMLCartaPorte : public TXMLNode {
public:
    QV_CP_GET(Version)
    QV_CP_GET(TranspInternac)
    QV_CP_GET(EntradaSalidaMerc)
    QV_CP_GET(PaisOrigenDestino)
    QV_CP_GET(ViaEntradaSalida)
    QV_CP_GET(TotalDistRec)
    QV_CP_CHILD(Ubicaciones, TXMLUbicaciones)
    QV_CP_CHILD(Mercancias, TXMLMercancias)
    QV_CP_CHILD(FiguraTransporte, TXMLFiguraTransporte)
    QV_CP_SET(Version, Always)
    QV_CP_SET(TranspInternac, Always)
    QV_CP_SET(EntradaSalidaMerc, Always)
    QV_CP_SET(PaisOrigenDestino, Always)
    QV_CP_SET(ViaEntradaSalida, Always)
    QV_CP_SET(TotalDistRec, Always)

protected:
    void AfterConstruction() override;
};
using IXMLCartaPorte = TXMLCartaPorte;

// Binds the root "CartaPorte" of the document whatever its namespace (also a
// plain "CartaPorte" without one); its children are reached in the root's
// namespace.  Another root name fails with qv::xml::XmlInterfaceError; an empty
// document gets the root <CartaPorte/> in no namespace.
TXMLCartaPorte *GetCartaPorte20(TXMLDocument &doc);

}  // namespace CartaPorte20_Intf
