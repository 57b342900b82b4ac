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

namespace qv::cfdi::cadena {

// Sequences of carta porte written by both builders.
inline constexpr std::initializer_list<const char *> kDomicilioCartaPorte = {
    "Calle",      "NumeroExterior", "NumeroInterior", "Colonia", "Localidad",
    "Referencia", "Municipio",      "Estado",         "Pais",    "CodigoPostal"};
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
inline constexpr auto kSecuenciaDomicilioCartaPorte = compartida<kDomicilioCartaPorte.size()>(kDomicilioCartaPorte);
inline constexpr auto kSecuenciaMercanciaSanitaria = compartida<kMercanciaSanitaria.size()>(kMercanciaSanitaria);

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
