/*
 * Pulls out of a CFDI's XML the few values needed to match it to a recorded invoice. lee loads the
 * file and passes its bytes to deBytes, which rejects unsuitable documents step by step and sets
 * valido at the very end. clave then turns series and folio into the text compared with the lists.
 */
#include "sat/FolioCFDI.h"

#include <pugixml.hpp>

#include <QFile>
#include <cstring>

namespace {

// "cfdi:Comprobante" gives "Comprobante"; a name without a prefix comes back unchanged. The result
// points into the given text and lives no longer than it does.
const char *nombreLocal(const char *nombre) {
    const char *dosPuntos = std::strchr(nombre, ':');
    return dosPuntos ? dosPuntos + 1 : nombre;
}

// Looks at direct children only and gives the first match. With none it returns an empty node,
// whose attributes read as empty text, so callers can chain without testing.
pugi::xml_node hijo(const pugi::xml_node &padre, const char *local) {
    for (pugi::xml_node n = padre.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_element && std::strcmp(nombreLocal(n.name()), local) == 0) return n;
    return {};
}

// CFDI 3.0 and 3.2 write their attributes in lower case, 3.3 and 4.0
// capitalised.
QString atributo(const pugi::xml_node &n, const char *minusculas, const char *mayusculas) {
    pugi::xml_attribute a = n.attribute(minusculas);
    if (!a) a = n.attribute(mayusculas);
    return QString::fromUtf8(a.value());
}

}  // namespace

QString FolioCFDI::clave() const {
    bool entero = false;
    // An empty folio, one with letters or one too long for 64 bits fails the conversion and is
    // kept as text, trimmed.
    const qlonglong numero = folio.trimmed().toLongLong(&entero);
    return serie.trimmed() + (entero ? QString::number(numero) : folio.trimmed());
}

FolioCFDI FolioCFDI::lee(const QString &ruta) {
    FolioCFDI d;
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly)) return d;
    return deBytes(archivo.readAll());
}

FolioCFDI FolioCFDI::deBytes(const QByteArray &datos) {
    FolioCFDI d;
    pugi::xml_document doc;
    // pugixml holds the parsed text as UTF-8 whatever the file's encoding, which is why the values
    // are read with fromUtf8.
    if (!doc.load_buffer(datos.constData(), static_cast<size_t>(datos.size()))) return d;
    const pugi::xml_node raiz = doc.document_element();
    if (!raiz || std::strcmp(nombreLocal(raiz.name()), "Comprobante") != 0) return d;
    d.version = atributo(raiz, "version", "Version").trimmed();
    // A rejected document may already have some fields filled, such as the version here, so
    // callers must test valido before using any of them.
    if (d.version != QLatin1String("3.0") && d.version != QLatin1String("3.2") && d.version != QLatin1String("3.3") &&
        d.version != QLatin1String("4.0"))
        return d;
    const QString tipo = atributo(raiz, "tipoDeComprobante", "TipoDeComprobante").trimmed().toUpper();
    // The older versions write the word and the newer ones the letter; upper-casing lets one test
    // cover both.
    if (tipo == QLatin1String("EGRESO") || tipo == QLatin1String("E")) return d;
    d.serie = atributo(raiz, "serie", "Serie");
    d.folio = atributo(raiz, "folio", "Folio");
    d.rfcEmisor = atributo(hijo(raiz, "Emisor"), "rfc", "Rfc").trimmed();
    d.rfcReceptor = atributo(hijo(raiz, "Receptor"), "rfc", "Rfc").trimmed();
    // A missing complement or stamp leaves uuid empty, yet the document still counts as valid.
    if (const pugi::xml_node complemento = hijo(raiz, "Complemento"))
        if (const pugi::xml_node timbre = hijo(complemento, "TimbreFiscalDigital"))
            d.uuid = QString::fromUtf8(timbre.attribute("UUID").value()).trimmed();
    d.valido = true;
    return d;
}
