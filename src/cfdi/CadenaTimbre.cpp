/*
 * Appends the stamp's attributes to one string in a fixed order, under one set of names for 3.2
 * and another for every other version, and normalises the whitespace once over the finished text.
 */
#include "cfdi/CadenaOriginal.h"

#include "cfdi/UtileriasCFD.h"

#include <pugixml.hpp>

#include <string>

// The original string of the SAT's stamp (CadenaOriginal.h).
QByteArray CadenaOriginalTimbre(const pugi::xml_node &timbre, TVersionCFD version) {
    std::string texto = "||";
    const auto valor = [&](const char *atributo) { texto += timbre.attribute(atributo).value(); };
    if (version == cfdi32) {
        valor("version");
        texto += '|';
        valor("UUID");
        texto += '|';
        valor("FechaTimbrado");
        texto += '|';
        valor("selloCFD");
        texto += '|';
        valor("noCertificadoSAT");
    } else {
        valor("Version");
        texto += '|';
        valor("UUID");
        texto += '|';
        valor("FechaTimbrado");
        texto += '|';
        valor("RfcProvCertif");
        texto += '|';
        // Leyenda brings its own separator, so when it is absent or empty the seal follows the RFC
        // directly ("RFC|seal"); any other missing value leaves an empty field ("||").
        if (*timbre.attribute("Leyenda").value()) {
            valor("Leyenda");
            texto += '|';
        }
        valor("SelloCFD");
        texto += '|';
        valor("NoCertificadoSAT");
    }
    texto += "||";
    NormalizarEspaciosCadena(texto);
    return QByteArray(texto.data(), static_cast<qsizetype>(texto.size()));
}
