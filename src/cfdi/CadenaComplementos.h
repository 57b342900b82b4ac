#pragma once

// What the original string's two builders share (CadenaOriginal.cpp reads a
// tree, CadenaFlujo.cpp the text in document order): the complements the
// string covers, known by namespace and name.

#include "cfdi/CadenaEscritor.h"
#include "cfdi/CadenaXslt.h"
#include "cfdi/TVersionCFD.h"

#include <pugixml.hpp>

#include <QByteArray>

#include <cstring>
#include <initializer_list>
#include <iterator>

namespace qv::cfdi::cadena {

// Sequences of carta porte written by both builders.
// An address: state, country and postal code required.
inline constexpr Campo kDomicilioCartaPorte[] = {"Calle",      "NumeroExterior",     "NumeroInterior", "Colonia",
                                                 "Localidad",  "Referencia",         "Municipio",      obligado("Estado"),
                                                 obligado("Pais"), obligado("CodigoPostal")};
// The health and hazardous-goods attributes of a good (3.0 and 3.1).
inline constexpr std::initializer_list<const char *> kMercanciaSanitaria = {"SectorCOFEPRIS",
                                                                        "NombreIngredienteActivo",
                                                                        "NomQuimico",
                                                                        "DenominacionGenericaProd",
                                                                        "DenominacionDistintivaProd",
                                                                        "Fabricante",
                                                                        "FechaCaducidad",
                                                                        "LoteMedicamento",
                                                                        "FormaFarmaceutica",
                                                                        "CondicionesEspTransp",
                                                                        "RegistroSanitarioFolioAutorizacion",
                                                                        "PermisoImportacion",
                                                                        "FolioImpoVUCEM",
                                                                        "NumCAS",
                                                                        "RazonSocialEmpImp",
                                                                        "NumRegSanPlagCOFEPRIS",
                                                                        "DatosFabricante",
                                                                        "DatosFormulador",
                                                                        "DatosMaquilador",
                                                                        "UsoAutorizado"};

// The same as sequences placed in one step.
inline constexpr auto kSecuenciaDomicilioCartaPorte = Secuencia<std::size(kDomicilioCartaPorte)>(kDomicilioCartaPorte);
inline constexpr auto kSecuenciaMercanciaSanitaria = compartida<kMercanciaSanitaria.size()>(kMercanciaSanitaria);

// A concept's transfer (and from 4.0 the document's): base, tax and factor
// required, rate and amount optional (an exempt transfer has neither); a
// concept's withholding has all five.
inline constexpr auto kTrasladoConcepto = [] {
    return lista({obligado("Base"), obligado("Impuesto"), obligado("TipoFactor"), "TasaOCuota", "Importe"});
};
inline constexpr auto kRetencionConcepto = [] {
    return lista(
        {obligado("Base"), obligado("Impuesto"), obligado("TipoFactor"), obligado("TasaOCuota"), obligado("Importe")});
};
// A part of a concept (3.3 and 4.0).
inline constexpr auto kParte = [] {
    return lista({obligado("ClaveProdServ"), "NoIdentificacion", obligado("Cantidad"), "Unidad", obligado("Descripcion"),
                  "ValorUnitario", "Importe"});
};

// The sequences of carta porte both builders write (2.0, 3.0 and 3.1 where
// one sequence serves them all), each name required as the SAT's
// transformations have it.
inline constexpr auto kUbicacion = [] {
    return lista({obligado("TipoUbicacion"), "IDUbicacion", obligado("RFCRemitenteDestinatario"),
                  "NombreRemitenteDestinatario", "NumRegIdTrib", "ResidenciaFiscal", "NumEstacion", "NombreEstacion",
                  "NavegacionTrafico", obligado("FechaHoraSalidaLlegada"), "TipoEstacion", "DistanciaRecorrida"});
};
inline constexpr auto kMercancia = [] {
    return lista({obligado("BienesTransp"), "ClaveSTCC", obligado("Descripcion"), obligado("Cantidad"),
                  obligado("ClaveUnidad"), "Unidad", "Dimensiones", "MaterialPeligroso", "CveMaterialPeligroso",
                  "Embalaje", "DescripEmbalaje"});
};
inline constexpr auto kMercanciaPeso = [] {
    return lista({obligado("PesoEnKg"), "ValorMercancia", "Moneda", "FraccionArancelaria", "UUIDComercioExt"});
};
inline constexpr auto kDocumentacionAduanera = [] {
    return lista({obligado("TipoDocumento"), "NumPedimento", "IdentDocAduanero", "RFCImpo"});
};
inline constexpr auto kGuia = [] {
    return lista(
        {obligado("NumeroGuiaIdentificacion"), obligado("DescripGuiaIdentificacion"), obligado("PesoGuiaIdentificacion")});
};
inline constexpr auto kCantidadTransporta = [] {
    return lista({obligado("Cantidad"), obligado("IDOrigen"), obligado("IDDestino"), "CvesTransporte"});
};
inline constexpr auto kDetalleMercancia = [] {
    return lista({obligado("UnidadPesoMerc"), obligado("PesoBruto"), obligado("PesoNeto"), obligado("PesoTara"),
                  "NumPiezas"});
};
inline constexpr auto kPermiso = [] { return lista({obligado("PermSCT"), obligado("NumPermisoSCT")}); };
inline constexpr auto kSeguros = [] {
    return lista({obligado("AseguraRespCivil"), obligado("PolizaRespCivil"), "AseguraMedAmbiente", "PolizaMedAmbiente",
                  "AseguraCarga", "PolizaCarga", "PrimaSeguro"});
};
inline constexpr auto kRemolque = [] { return lista({obligado("SubTipoRem"), obligado("Placa")}); };
inline constexpr auto kMaritimo = [] {
    return lista({"PermSCT", "NumPermisoSCT", "NombreAseg", "NumPolizaSeguro", obligado("TipoEmbarcacion"),
                  obligado("Matricula"), obligado("NumeroOMI"), "AnioEmbarcacion", "NombreEmbarc",
                  obligado("NacionalidadEmbarc"), obligado("UnidadesDeArqBruto"), obligado("TipoCarga")});
};
inline constexpr auto kMaritimoNaviero = [] {
    return lista({"LineaNaviera", obligado("NombreAgenteNaviero"), obligado("NumAutorizacionNaviero"), "NumViaje",
                  "NumConocEmbarc"});
};
inline constexpr auto kContenedorMaritimo = [] {
    return lista({obligado("TipoContenedor"), "MatriculaContenedor", "NumPrecinto", "IdCCPRelacionado", "PlacaVMCCP",
                  "FechaCertificacionCCP"});
};
inline constexpr auto kAereo = [] {
    return lista({obligado("PermSCT"), obligado("NumPermisoSCT"), "MatriculaAeronave", "NombreAseg", "NumPolizaSeguro",
                  obligado("NumeroGuia"), "LugarContrato", obligado("CodigoTransportista"), "RFCEmbarcador",
                  "NumRegIdTribEmbarc", "ResidenciaFiscalEmbarc", "NombreEmbarcador"});
};
inline constexpr auto kFerroviario = [] {
    return lista({obligado("TipoDeServicio"), obligado("TipoDeTrafico"), "NombreAseg", "NumPolizaSeguro"});
};
inline constexpr auto kDerechoDePaso = [] { return lista({obligado("TipoDerechoDePaso"), obligado("KilometrajePagado")}); };
inline constexpr auto kCarro = [] {
    return lista(
        {obligado("TipoCarro"), obligado("MatriculaCarro"), obligado("GuiaCarro"), obligado("ToneladasNetasCarro")});
};
inline constexpr auto kContenedorCarro = [] {
    return lista({obligado("TipoContenedor"), obligado("PesoContenedorVacio"), obligado("PesoNetoMercancia")});
};
// The name of a figure is required from 3.0 on.
inline constexpr auto kFigura20 = [] {
    return lista(
        {obligado("TipoFigura"), "RFCFigura", "NumLicencia", "NombreFigura", "NumRegIdTribFigura", "ResidenciaFiscalFigura"});
};
inline constexpr auto kFigura3 = [] {
    return lista({obligado("TipoFigura"), "RFCFigura", "NumLicencia", obligado("NombreFigura"), "NumRegIdTribFigura",
                  "ResidenciaFiscalFigura"});
};

// How many of the complements the string covers an element of a Complemento
// is (uri: its namespace, null when its prefix is declared nowhere; nombre:
// its qualified name), and the carta porte version (20, 30, 31) when it is
// that complement alone.
struct Reconocido {
    int cuantos = 0;
    int cartaPorte = 0;
};
Reconocido reconocer(const char *uri, const char *nombre, TVersionCFD version);

// The SAT's stamp (uri: its namespace, null when its prefix is declared
// nowhere; nombre: its qualified name), which is no part of the string.
inline bool esTimbre(const char *uri, const char *nombre) {
    if (uri) return std::strcmp(uri, kEspacioTimbre) == 0 && nombreLocal(nombre) == "TimbreFiscalDigital";
    return nombreLocal(nombre) == "TimbreFiscalDigital";
}

// The sections of an element of a Complemento read from its own tree.
void complementoDeArbol(Cadena &c, pugi::xml_node e, const char *uri, TVersionCFD version);

// The string of a CFDI 4.0 document's text read in document order.  False
// (nothing in `cadena`) when the text must be read as a tree: it holds what
// the reader does not take (a document type declaration, another encoding)
// or an element out of the order the string is written in.  Raises ECFDError
// when the text is not well-formed XML or a value is not what it must be.
// With a destination, the string is handed to it piece by piece as it is
// written and `cadena` is left empty; when the answer is false, what was
// handed over is to be dropped.
bool cadena40EnFlujo(const QByteArray &xml, QByteArray &cadena, Destino *destino = nullptr);

// The string of a document's text read as a tree (what CadenaOriginalDeXml
// does when the text cannot be read in order).
QByteArray cadenaDelArbol(const QByteArray &xml, TVersionCFD version, const AlLeer &alLeer);

}  // namespace qv::cfdi::cadena
