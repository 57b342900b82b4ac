#include "cfdi/TCFD.h"

#include "cfdi/CFDError.h"
#include "cfdi/CadenaOriginal.h"
#include "cfdi/TSelloDigital.h"
#include "cfdi/UtileriasCFD.h"
#include "cfdi/bindings/CartaPorte20_Obj.h"
#include "cfdi/bindings/CartaPorte30_Obj.h"
#include "cfdi/bindings/CartaPorte31_Obj.h"
#include "cfdi/bindings/ComercioExterior20_Obj.h"
#include "cfdi/bindings/ComplementoComExt_Obj.h"
#include "cfdi/bindings/ComplementoPagos_Obj.h"
#include "cfdi/bindings/ComplementoPagos_Obj2.h"
#include "cfdi/bindings/Divisas_Obj.h"
#include "cfdi/bindings/Donat_Obj.h"
#include "cfdi/bindings/ImpuestoLocal_Obj.h"
#include "cfdi/bindings/NotariosPublicos_Obj.h"
#include "cfdi/bindings/Timbre_Obj.h"
#include "cfdi/bindings/cfdv3340.h"
#include "cfdi/bindings/detallista_Obj.h"
#include "cfdi/bindings/iedu_Obj.h"
#include "cfdi/bindings/psgecfd_Obj.h"
#include "platform/crypto/PrivateKey.h"
#include "platform/crypto/TCertificadoSellos.h"
#include "platform/crypto/TOpenSSL.h"
#include "platform/xml/TXMLNodeList.h"

#include <QDateTime>
#include <QFile>
#include <QSaveFile>
#include <QStringList>

#include <pugixml.hpp>

#include <string>

using cfdv3340::TXMLComprobante;
using qv::xml::TXMLDocument;
using qv::xml::TXMLNode;

namespace {

const QString kEsquemaXs = QStringLiteral("http://www.w3.org/2001/XMLSchema");
const QString kEsquemaXsi = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

struct DatosVersion {
    const char *plantilla;  // empty root element in the version's namespace
    const char *ubicacion;  // xsi:schemaLocation: namespace, blank, published XSD
    TXMLComprobante *(*enlazar)(TXMLDocument &);
};

const DatosVersion kVersiones[] = {
    {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><Comprobante xmlns=\"http://www.sat.gob.mx/cfd/2\"/>",
     "http://www.sat.gob.mx/cfd/2 http://www.sat.gob.mx/sitio_internet/cfd/2/cfdv2.xsd", &cfdv3340::GetComprobante2},
    {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><Comprobante xmlns=\"http://www.sat.gob.mx/cfd/2\"/>",
     "http://www.sat.gob.mx/cfd/2 http://www.sat.gob.mx/sitio_internet/cfd/2/cfdv22.xsd", &cfdv3340::GetComprobante2},
    {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><cfdi:Comprobante xmlns:cfdi=\"http://www.sat.gob.mx/cfd/3\"/>",
     "http://www.sat.gob.mx/cfd/3 http://www.sat.gob.mx/sitio_internet/cfd/3/cfdv3.xsd", &cfdv3340::GetComprobante3},
    {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><cfdi:Comprobante xmlns:cfdi=\"http://www.sat.gob.mx/cfd/3\"/>",
     "http://www.sat.gob.mx/cfd/3 http://www.sat.gob.mx/sitio_internet/cfd/3/cfdv32.xsd", &cfdv3340::GetComprobante3},
    {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><cfdi:Comprobante xmlns:cfdi=\"http://www.sat.gob.mx/cfd/3\"/>",
     "http://www.sat.gob.mx/cfd/3 http://www.sat.gob.mx/sitio_internet/cfd/3/cfdv33.xsd", &cfdv3340::GetComprobante3},
    {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><cfdi:Comprobante xmlns:cfdi=\"http://www.sat.gob.mx/cfd/4\"/>",
     "http://www.sat.gob.mx/cfd/4 http://www.sat.gob.mx/sitio_internet/cfd/4/cfdv40.xsd", &cfdv3340::GetComprobante4},
};

bool esVersionValida(TVersionCFD version) {
    return version <= cfdi40;
}

// The version text of a root: "Version" when it says 3.3 or 4.0 (the
// capitalised names of those schemas), otherwise "version" (2.0 to 3.2).
QString textoVersionDeRaiz(const TXMLNode *raiz) {
    const QString mayusculas = raiz->AttrText(QStringLiteral("Version"));
    if (mayusculas == u"3.3" || mayusculas == u"4.0") return mayusculas;
    return raiz->AttrText(QStringLiteral("version"));
}

// Binds the root of a freshly loaded document as the comprobante of the
// version it names.  False when the version text is none of the six or the
// root is not in that version's namespace.
bool enlazarComoVersion(TXMLDocument &doc, const QString &textoVersion, TVersionCFD &version,
                        TXMLComprobante *&comprobante) {
    TVersionCFD v;
    if (!VersionCFDDeTexto(textoVersion, v)) return false;
    try {
        comprobante = kVersiones[v].enlazar(doc);
    } catch (const qv::xml::XmlError &) {
        return false;
    }
    version = v;
    return true;
}

// Parses a file's bytes into the document.  The XML layer follows a
// byte-order mark and the single-byte code pages named in the declaration;
// bytes that are not UTF-8 are the Windows code page of older documents,
// whatever their declaration says, and are read as Latin-1.
void cargarBytes(TXMLDocument &doc, const QByteArray &bytes) {
    const bool utf16 = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF") || bytes.contains('\0');
    if (!utf16 && !bytes.startsWith("\xEF\xBB\xBF") && !bytes.isValidUtf8())
        doc.LoadFromXML(QString::fromLatin1(bytes));
    else
        doc.LoadFromXML(bytes);
}

// ------------------------------------------------------------ complement holders

class EscritorTexto : public pugi::xml_writer {
public:
    std::string texto;
    void write(const void *data, size_t size) override { texto.append(static_cast<const char *>(data), size); }
};

// The element's XML text carrying the namespace declarations it borrows from
// its ancestors, so that it parses alone in a holder's document.
QString xmlDeElemento(const pugi::xml_node &elemento) {
    pugi::xml_document doc;
    pugi::xml_node copia = doc.append_copy(elemento);
    for (pugi::xml_node a = elemento.parent(); a && a.type() == pugi::node_element; a = a.parent()) {
        for (const pugi::xml_attribute at : a.attributes()) {
            const std::string_view nombre = at.name();
            if ((nombre == "xmlns" || nombre.starts_with("xmlns:")) && !copia.attribute(at.name()))
                copia.append_attribute(at.name()) = at.value();
        }
    }
    EscritorTexto escritor;
    copia.print(escritor, "", pugi::format_raw, pugi::encoding_utf8);
    return QString::fromUtf8(escritor.texto.data(), static_cast<qsizetype>(escritor.texto.size()));
}

// Loads one complement's XML text into the holder module of that name.  The
// carta porte holders exist once the program created them at start-up.
void cargarEnModulo(const QString &modulo, const QString &xml) {
    if (modulo == u"TTimbre")
        Timbre_Obj::Timbre().CargarXML(xml);
    else if (modulo == u"TPSGECFD")
        psgecfd_Obj::PSGECFD().CargarXML(xml);
    else if (modulo == u"TDetallista")
        detallista_Obj::Detallista().CargarXML(xml);
    else if (modulo == u"TImpuestoLocal_Obj2")
        ImpuestoLocal_Obj::ImpuestoLocal().CargarXML(xml);
    else if (modulo == u"TDonatarias")
        Donat_Obj::Donatarias().CargarXML(xml);
    else if (modulo == u"TDivisas")
        Divisas_Obj::Divisas().CargarXML(xml);
    else if (modulo == u"TNotariosPublicos")
        NotariosPublicos_Obj::NotariosPublicos().CargarXML(xml);
    else if (modulo == u"TIedu")
        iedu_Obj::Iedu().CargarXML(xml);
    else if (modulo == u"TComplementoComExt")
        ComplementoComExt_Obj::ComplementoComExt().CargarXML(xml);
    else if (modulo == u"TComercioExterior20")
        ComercioExterior20_Obj::ComercioExterior20().CargarXML(xml);
    else if (modulo == u"TComplementoPagos")
        ComplementoPagos_Obj::ComplementoPagos().CargarXML(xml);
    else if (modulo == u"TComplementoPagos2")
        ComplementoPagos_Obj2::ComplementoPagos2().CargarXML(xml);
    else if (modulo == u"TCartaPorte20") {
        if (CartaPorte20) CartaPorte20->CargarXML(xml);
    } else if (modulo == u"TCartaPorte30") {
        if (CartaPorte30) CartaPorte30->CargarXML(xml);
    } else if (modulo == u"TCartaPorte31") {
        if (CartaPorte31) CartaPorte31->CargarXML(xml);
    }
}

// The held document of a holder module; null for a carta porte holder that
// does not exist.
const TXMLDocument *documentoDeModulo(const QString &modulo) {
    if (modulo == u"TTimbre") return &Timbre_Obj::Timbre().XMLDoc;
    if (modulo == u"TPSGECFD") return &psgecfd_Obj::PSGECFD().XMLDoc;
    if (modulo == u"TDetallista") return &detallista_Obj::Detallista().XMLDoc;
    if (modulo == u"TImpuestoLocal_Obj2") return &ImpuestoLocal_Obj::ImpuestoLocal().XMLDoc;
    if (modulo == u"TDonatarias") return &Donat_Obj::Donatarias().XMLDoc;
    if (modulo == u"TDivisas") return &Divisas_Obj::Divisas().XMLDoc;
    if (modulo == u"TNotariosPublicos") return &NotariosPublicos_Obj::NotariosPublicos().XMLDoc;
    if (modulo == u"TIedu") return &iedu_Obj::Iedu().XMLDoc;
    if (modulo == u"TComplementoComExt") return &ComplementoComExt_Obj::ComplementoComExt().XMLDoc;
    if (modulo == u"TComercioExterior20") return &ComercioExterior20_Obj::ComercioExterior20().XMLDoc;
    if (modulo == u"TComplementoPagos") return &ComplementoPagos_Obj::ComplementoPagos().XMLDoc;
    if (modulo == u"TComplementoPagos2") return &ComplementoPagos_Obj2::ComplementoPagos2().XMLDoc;
    if (modulo == u"TCartaPorte20") return CartaPorte20 ? &CartaPorte20->XMLDoc : nullptr;
    if (modulo == u"TCartaPorte30") return CartaPorte30 ? &CartaPorte30->XMLDoc : nullptr;
    if (modulo == u"TCartaPorte31") return CartaPorte31 ? &CartaPorte31->XMLDoc : nullptr;
    return nullptr;
}

bool esDeclaracion(const pugi::xml_attribute &a) {
    const std::string_view n = a.name();
    return n == "xmlns" || n.starts_with("xmlns:");
}

// Text made of blanks alone, or none: what a parse of the written text
// leaves out, so a tree in memory compares as the text written from it.
bool soloBlancos(const char *texto) {
    for (; *texto; ++texto)
        if (*texto != ' ' && *texto != '\t' && *texto != '\n' && *texto != '\r') return false;
    return true;
}

bool cuenta(const pugi::xml_node &n) {
    return n.type() == pugi::node_element || n.type() == pugi::node_cdata ||
           (n.type() == pugi::node_pcdata && !soloBlancos(n.value()));
}

// The same element: name, attributes in order (namespace declarations aside,
// they depend on where the element sits), text and child elements.
bool mismoElemento(const pugi::xml_node &a, const pugi::xml_node &b) {
    if (a.type() != b.type() || std::string_view(a.name()) != b.name() || std::string_view(a.value()) != b.value())
        return false;
    pugi::xml_attribute x = a.first_attribute();
    pugi::xml_attribute y = b.first_attribute();
    for (;;) {
        while (x && esDeclaracion(x)) x = x.next_attribute();
        while (y && esDeclaracion(y)) y = y.next_attribute();
        if (!x || !y) break;
        if (std::string_view(x.name()) != y.name() || std::string_view(x.value()) != y.value()) return false;
        x = x.next_attribute();
        y = y.next_attribute();
    }
    if (x || y) return false;
    pugi::xml_node h = a.first_child();
    pugi::xml_node k = b.first_child();
    for (;;) {
        while (h && !cuenta(h)) h = h.next_sibling();
        while (k && !cuenta(k)) k = k.next_sibling();
        if (!h || !k) break;
        if (!mismoElemento(h, k)) return false;
        h = h.next_sibling();
        k = k.next_sibling();
    }
    return !h && !k;
}

// True when the element of the document is the copy its holder attached
// (AgregarAComprobante) and neither has changed since: the holder holds that
// very complement, known without walking it again after the string did.
bool copiaDelModulo(const QString &modulo, const TXMLDocument &documento, const pugi::xml_node &elemento) {
    const TXMLDocument *held = documentoDeModulo(modulo);
    return held && held->RootCopiedUnchanged(documento, elemento);
}

// True when the holder already holds this very complement: loading it again
// would only replace the tree (and the node objects a window may hold) by an
// equal one.
bool moduloTieneElemento(const QString &modulo, const TXMLDocument &documento, const pugi::xml_node &elemento) {
    const TXMLDocument *held = documentoDeModulo(modulo);
    if (!held || held->IsEmpty()) return false;
    if (held->RootCopiedUnchanged(documento, elemento)) return true;
    // Its own tree is the text it writes (blank text aside, which the
    // comparison skips): it is compared without being written out.
    return mismoElemento(held->Tree().document_element(), elemento);
}

// A complement of the document read by the original string, loaded into its
// holder unless the holder already holds it; true when it was loaded.
bool cargarSiFalta(const QString &modulo, const TXMLDocument &documento, const pugi::xml_node &elemento) {
    // A carta porte holder the program has not created takes nothing: its
    // text is not even written.
    if (!documentoDeModulo(modulo)) return false;
    if (moduloTieneElemento(modulo, documento, elemento)) return false;
    cargarEnModulo(modulo, xmlDeElemento(elemento));
    return true;
}

// What a seal takes from its certificate and key, kept for the last pair
// checked: documents are sealed one after another with the one key and
// certificate TOpenSSL keeps, whose checks and texts (the certificate's
// encoding alone is a fifth of a one-concept invoice's cost beyond its
// signature) would otherwise be made anew each time.  The copies held keep
// that key and certificate alive, so another pair is never taken for them;
// the document's date is checked against the validity at every seal.
struct ParDeSello {
    qv::crypto::PrivateKey llave;
    qv::crypto::Certificate certificado;
    bool corresponden = false;
    QString numero, texto;
    QByteArray numeroUtf8, textoUtf8;  // the same, as the document's attributes take them
    QDateTime inicio, fin;
};

const ParDeSello &parDeSello(const qv::crypto::PrivateKey &llave, const qv::crypto::Certificate &certificado) {
    thread_local ParDeSello par;
    if (par.certificado.isNull() || par.certificado.handle() != certificado.handle() ||
        par.llave.handle() != llave.handle()) {
        ParDeSello nuevo;
        nuevo.corresponden = llave.matches(certificado);
        if (nuevo.corresponden) {
            nuevo.numero = certificado.serialText();
            nuevo.texto = QString::fromLatin1(certificado.base64Body());
            nuevo.numeroUtf8 = nuevo.numero.toUtf8();
            nuevo.textoUtf8 = nuevo.texto.toUtf8();
            nuevo.inicio = certificado.notBefore();
            nuevo.fin = certificado.notAfter();
        }
        nuevo.llave = llave;
        nuevo.certificado = certificado;
        par = std::move(nuevo);
    }
    return par;
}

// Element names that CargarComplemento loads, with their holder.
const char *moduloDeElemento(const QString &nombre) {
    static const struct {
        const char *elemento;
        const char *modulo;
    } kTabla[] = {
        {"PrestadoresDeServiciosDeCFD", "TPSGECFD"},
        {"detallista", "TDetallista"},
        {"ImpuestosLocales", "TImpuestoLocal_Obj2"},
        {"Donatarias", "TDonatarias"},
        {"Divisas", "TDivisas"},
        {"NotariosPublicos", "TNotariosPublicos"},
        {"TimbreFiscalDigital", "TTimbre"},
    };
    for (const auto &fila : kTabla)
        if (nombre == QLatin1String(fila.elemento)) return fila.modulo;
    return nullptr;
}

}  // namespace

// ------------------------------------------------------------ life

// A seal ready to be signed: the string it signs and what signs it.
struct TCFD::Firma {
    QByteArray cadena;
    qv::crypto::PrivateKey llave;
    TTipoDigestion tipo = tdSHA256;
};

TCFD::TCFD(TVersionCFD version) : Version(version) {
    if (!esVersionValida(version))
        throw ECFDError(QStringLiteral("Versión de comprobante no reconocida (%1).").arg(int(version)));
    const DatosVersion &datos = kVersiones[version];
    Documento.LoadFromXML(QString::fromLatin1(datos.plantilla));
    Comprobante = datos.enlazar(Documento);
    if (usaMayusculas()) Comprobante->DeclareNamespace(QStringLiteral("xs"), kEsquemaXs);
    Comprobante->DeclareNamespace(QStringLiteral("xsi"), kEsquemaXsi);
    Comprobante->SetAttribute(QStringLiteral("xsi:schemaLocation"), QString::fromLatin1(datos.ubicacion));
    Comprobante->SetAttribute(usaMayusculas() ? QStringLiteral("Version") : QStringLiteral("version"),
                              TextoVersionCFD(version));
}

TCFD::~TCFD() = default;

// ------------------------------------------------------------ load and save

bool TCFD::CargarArchivo(const QString &archivo) {
    // A missing file, a folder or one without read permission does not open.
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) return false;
    return CargarBytes(bytes);
}

bool TCFD::CargarBytes(const QByteArray &bytes) {
    // Parsed and bound in a document of its own, taken over only when it is a
    // comprobante of a known version: a failed load leaves the engine whole,
    // with Comprobante still bound to the document it holds.
    TXMLDocument nuevo;
    try {
        cargarBytes(nuevo, bytes);
    } catch (const qv::xml::XmlError &) {
        return false;
    }
    TXMLNode *raiz = nuevo.DocumentElement();
    if (!raiz) return false;
    TVersionCFD version;
    TXMLComprobante *comprobante = nullptr;
    if (!enlazarComoVersion(nuevo, textoVersionDeRaiz(raiz), version, comprobante)) return false;
    Documento.Swap(nuevo);
    Comprobante = comprobante;
    Version = version;
    pendiente_.reset();
    return true;
}

bool TCFD::CargarXML(const QString &xml) {
    TXMLDocument nuevo;
    try {
        nuevo.LoadFromXML(xml);
    } catch (const qv::xml::XmlError &) {
        return false;
    }
    if (!nuevo.DocumentElement()) return false;

    QString textoVersion;
    if (Version == cfdi33 || Version == cfdi40) {
        // The stamped document comes back in the version the engine issued.
        TXMLComprobante *enlazado = nullptr;
        try {
            if (Version == cfdi40) {
                enlazado = cfdv3340::GetComprobante4(nuevo);
            } else {
                try {
                    enlazado = cfdv3340::GetComprobante3(nuevo);
                } catch (const qv::xml::XmlError &) {
                    enlazado = cfdv3340::GetComprobante2(nuevo);
                }
            }
        } catch (const qv::xml::XmlError &) {
            return false;
        }
        textoVersion = enlazado->Get_Version();
    } else {
        textoVersion = textoVersionDeRaiz(nuevo.DocumentElement());
    }

    TVersionCFD version;
    TXMLComprobante *comprobante = nullptr;
    if (!enlazarComoVersion(nuevo, textoVersion, version, comprobante)) return false;
    Documento.Swap(nuevo);
    Comprobante = comprobante;
    Version = version;
    pendiente_.reset();
    return true;
}

void TCFD::GuardarArchivo(const QString &archivo) const {
    const QByteArray bytes = Documento.SaveToXML();
    QSaveFile f(archivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw ECFDError(QStringLiteral("No fue posible guardar el archivo ") + archivo + QStringLiteral(": ") +
                        f.errorString());
}

// ------------------------------------------------------------ complements and stamp

bool TCFD::CargarComplemento(const QString &nombreElemento) {
    // Looked up without creating "Complemento": the document stays as it is.
    TXMLNode *complemento = Comprobante->ChildNodes().FindNode(QStringLiteral("Complemento"));
    if (!complemento) return false;
    const char *modulo = moduloDeElemento(nombreElemento);
    bool hay = false;
    qv::xml::TXMLNodeList &hijos = complemento->ChildNodes();
    for (int i = 0; i < hijos.Count(); ++i) {
        TXMLNode *hijo = hijos.Nodes(i);
        if (!hijo->IsElement() || !hijo->NodeName().contains(nombreElemento)) continue;
        hay = true;
        if (modulo) cargarEnModulo(QString::fromLatin1(modulo), hijo->XML());
    }
    return hay;
}

bool TCFD::TieneTimbre() {
    return CargarComplemento(QStringLiteral("TimbreFiscalDigital"));
}

QString TCFD::CadenaOriginalTimbre() {
    if (!TieneTimbre()) return QString();
    const Timbre_Intf::TXMLTimbreFiscalDigital *t = Timbre_Obj::Timbre().Complemento;
    QString texto = QStringLiteral("||");
    const QChar barra = QLatin1Char('|');
    if (Version == cfdi32) {
        texto += t->Get_version() + barra + t->Get_UUID() + barra + t->Get_FechaTimbrado() + barra + t->Get_selloCFD() +
                 barra + t->Get_noCertificadoSAT();
    } else {
        // Stamp 1.1 keeps its version in "Version", which the binding has no accessor for.
        texto += t->AttrText(QStringLiteral("Version")) + barra + t->Get_UUID() + barra + t->Get_FechaTimbrado() +
                 barra + t->Get_RfcProvCertif() + barra;
        const QString leyenda = t->Get_Leyenda();
        if (!leyenda.isEmpty()) texto += leyenda + barra;
        texto += t->Get_SelloCFD() + barra + t->Get_NoCertificadoSAT();
    }
    texto += QStringLiteral("||");
    std::string utf8 = texto.toStdString();
    NormalizarEspaciosCadena(utf8);
    return QString::fromStdString(utf8);
}

// ------------------------------------------------------------ original string

QByteArray TCFD::CadenaOriginalUtf8() {
    return cadenaOriginal(true);
}

QByteArray TCFD::cadenaOriginal(bool cargarComplementos) {
    // Read from the document's own tree, which is the text it writes: reading
    // never touches the engine's document.  When asked, every complement read
    // goes to its holder, as printing expects; a holder that already holds
    // that very complement (the one a window built and attached) keeps its
    // tree, so the nodes the window holds stay valid.
    const pugi::xml_node raiz = Documento.Tree().document_element();
    if (!raiz) return CadenaOriginalDeXml(Documento.SaveToXML(), Version);
    if (!cargarComplementos) return CadenaOriginalComprobante(raiz, Version);
    return CadenaOriginalComprobante(raiz, Version, [this](const QString &modulo, const pugi::xml_node &elemento) {
        cargarSiFalta(modulo, Documento, elemento);
    });
}

QByteArray TCFD::cadenaParaSello(Leidos *leidos) {
    const pugi::xml_node raiz = Documento.Tree().document_element();
    if (!raiz || !leidos) return cadenaOriginal(false);
    // The complements are only noted while the string is built: they go to
    // their holders once the seal is written.  Whether a holder attached the
    // very element is told now, before the seal's own attribute changes the
    // document (it changes no complement).
    return CadenaOriginalComprobante(raiz, Version, [this, leidos](const QString &modulo, const pugi::xml_node &elemento) {
        leidos->push_back({modulo, elemento.internal_object(), copiaDelModulo(modulo, Documento, elemento)});
    });
}

void TCFD::entregarCadena(const QByteArray &cadena, const Leidos &leidos, QByteArray *destino) const {
    if (!destino) return;
    // A holder that took another complement of its kind meanwhile no longer
    // holds the copy it attached.
    QStringList cargados;
    for (const Leido &l : leidos) {
        if (l.copiaDelModulo && !cargados.contains(l.modulo)) continue;
        if (cargarSiFalta(l.modulo, Documento, pugi::xml_node(l.nodo))) cargados << l.modulo;
    }
    *destino = cadena;
}

QString TCFD::CadenaOriginal() {
    return QString::fromUtf8(CadenaOriginalUtf8());
}

// ------------------------------------------------------------ certificate, key and seal

void TCFD::escribirCertificado(const QString &numero, const QString &certificadoBase64) {
    if (usaMayusculas()) {
        Comprobante->Set_NoCertificado(numero);
        Comprobante->Set_Certificado(certificadoBase64);
    } else {
        Comprobante->Set_noCertificado(numero);
        Comprobante->Set_certificado(certificadoBase64);
    }
}

void TCFD::escribirCertificado(const QByteArray &numero, const QByteArray &certificadoBase64) {
    // As the binding's setters write them: an empty text is not written.
    const bool mayusculas = usaMayusculas();
    if (!numero.isEmpty())
        Comprobante->SetAttributeUtf8(mayusculas ? "NoCertificado" : "noCertificado", numero.constData());
    if (!certificadoBase64.isEmpty())
        Comprobante->SetAttributeUtf8(mayusculas ? "Certificado" : "certificado", certificadoBase64.constData());
}

void TCFD::escribirSello(const QString &sello) {
    if (usaMayusculas())
        Comprobante->Set_Sello(sello);
    else
        Comprobante->Set_sello(sello);
}

QString TCFD::textoVersionDocumento() const {
    return usaMayusculas() ? Comprobante->Get_Version() : Comprobante->Get_version();
}

QString TCFD::fechaDocumento() const {
    return usaMayusculas() ? Comprobante->Get_Fecha() : Comprobante->Get_fecha();
}

void TCFD::CargarCertificadoYLlave(const QString &rutaCertificado, const QString &rutaLlave, const QString &clave) {
    if (!Comprobante) throw ECFDError(QStringLiteral("El Nodo comprobante no está asignado!"));
    const TFELlavePrivada llave{rutaLlave, clave};
    QString certificadoBase64;
    TFECertificado leido = ValidarCertificadoYLlave(rutaCertificado, llave, &certificadoBase64);
    // Refused before the document is touched: the SAT rejects a seal made
    // with a certificate that was not valid at the document's date.
    ValidarVigenciaCertificado(leido.VigenciaInicio, leido.VigenciaFin, leido.NumeroSerie, fechaDocumento());
    leido.LlavePrivada = TFELlavePrivada{rutaLlave, QString()};
    Certificado = leido;
    escribirCertificado(Certificado.NumeroSerie, certificadoBase64);
}

void TCFD::Sellar(const QString &rutaCertificado, const QString &rutaLlave, const QString &clave, QString &resultado,
                  QByteArray *cadena) {
    resultado = QStringLiteral("Error Desconocido");
    // A version that cannot be sealed is refused before anything is read.
    DigestionRequerida(Version, textoVersionDocumento(), fechaDocumento());
    CargarCertificadoYLlave(rutaCertificado, rutaLlave, clave);
    // Built now that the certificate number is in the document: it is part of
    // the string of 3.3 and 4.0.  Sealing is the issuing window's step: the
    // complement holders it is filling keep their trees until it is done.
    Leidos leidos;
    const QByteArray firmada = cadenaParaSello(cadena ? &leidos : nullptr);
    TFECertificado conClave = Certificado;
    conClave.LlavePrivada.Clave = clave;
    TSelloDigital sello(firmada, conClave, Version, textoVersionDocumento(), fechaDocumento());
    escribirSello(sello.GenerarSello());
    pendiente_.reset();
    resultado = QStringLiteral("OK");
    entregarCadena(firmada, leidos, cadena);
}

std::unique_ptr<TCFD::Firma> TCFD::prepararOpenSSL(const QString &rutaCertificado, const QString &rutaLlave,
                                                   const QString &clave, Leidos *leidos) {
    auto firma = std::make_unique<Firma>();
    firma->tipo = DigestionRequerida(Version, textoVersionDocumento(), fechaDocumento());
    TOpenSSL openSSL;
    firma->llave = openSSL.LeerLlavePrivada(rutaLlave, clave);
    const qv::crypto::Certificate certificado = openSSL.LeerCertificado(rutaCertificado);
    if (certificado.isNull())
        throw ECFDError(QStringLiteral("No existe el archivo del certificado: ") + rutaCertificado);
    const ParDeSello &par = parDeSello(firma->llave, certificado);
    if (!par.corresponden) throw EFELlavePrivadaNoCorrespondeACertificadoException();
    ValidarVigenciaCertificado(par.inicio, par.fin, par.numero, fechaDocumento());

    escribirCertificado(par.numeroUtf8, par.textoUtf8);
    firma->cadena = cadenaParaSello(leidos);
    return firma;
}

void TCFD::firmar(const Firma &firma) {
    escribirSello(SellarCadena(firma.cadena, firma.llave, firma.tipo));
}

void TCFD::SellarOpenSSL(const QString &rutaCertificado, const QString &rutaLlave, const QString &clave,
                         QString &resultado, QByteArray *cadena) {
    resultado = QStringLiteral("Error Desconocido");
    Leidos leidos;
    std::unique_ptr<Firma> firma;
    try {
        firma = prepararOpenSSL(rutaCertificado, rutaLlave, clave, cadena ? &leidos : nullptr);
        firmar(*firma);
        pendiente_.reset();
        resultado = QStringLiteral("OK");
    } catch (const std::exception &e) {
        resultado = QString::fromStdString(e.what());
        return;
    }
    // Outside the seal's own failures: a holder that cannot take its
    // complement raises, as reading the string after the seal does.
    entregarCadena(firma->cadena, leidos, cadena);
}

void TCFD::PrepararSelloOpenSSL(const QString &rutaCertificado, const QString &rutaLlave, const QString &clave,
                                QString &resultado, QByteArray *cadena) {
    resultado = QStringLiteral("Error Desconocido");
    Leidos leidos;
    try {
        std::unique_ptr<Firma> firma = prepararOpenSSL(rutaCertificado, rutaLlave, clave, cadena ? &leidos : nullptr);
        // The seal's attribute takes its place now, as a seal made at once would.
        Comprobante->SetAttribute(usaMayusculas() ? QStringLiteral("Sello") : QStringLiteral("sello"), QString());
        pendiente_ = std::move(firma);
        resultado = QStringLiteral("OK");
    } catch (const std::exception &e) {
        resultado = QString::fromStdString(e.what());
        return;
    }
    entregarCadena(pendiente_->cadena, leidos, cadena);
}

void TCFD::FirmarPendiente(QString &resultado) {
    resultado = QStringLiteral("OK");
    if (!pendiente_) return;
    try {
        firmar(*pendiente_);
    } catch (const std::exception &e) {
        resultado = QString::fromStdString(e.what());
    }
    pendiente_.reset();
}
