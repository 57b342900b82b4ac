/*
 * Builds a comprobante's original string by running the SAT's own XSLT over its XML text with
 * libxslt. A call gets its version's stylesheet, compiled on first use from a small wrapper held
 * in memory, then parses the text, runs the transformation in a context of its own and returns the
 * serialised result. Whatever goes wrong ends in an ECFDError, and the messages gathered during
 * the run tell a complement without a template from any other failure. The compiled stylesheets,
 * the security preferences and a counter of calls are shared by the whole process.
 */
#include "cfdi/CadenaXslt.h"

#include "cfdi/CFDError.h"
#include "platform/os/DataPath.h"

#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <QUrl>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

namespace qv::cfdi::cadena {

// A named namespace: the library may be built as one unit.
namespace porxslt {

// The mark the catch-all template below starts its message with, then the
// complement's namespace, a tab and its qualified name.
constexpr const char kSinPlantilla[] = "QV-SIN-PLANTILLA\t";

// 3.2 and 3.3 share one namespace, so only 4.0 needs telling apart. The wrapper's patterns match
// by this URI, and with the wrong one neither added template would ever apply.
const char *espacioCfdi(TVersionCFD version) {
    return version == cfdi40 ? "http://www.sat.gob.mx/cfd/4" : "http://www.sat.gob.mx/cfd/3";
}

// The SAT's transformation included in a stylesheet of the same precedence
// that adds two templates of lower priority than any of the SAT's: one that
// stops the run at a complement the SAT's files have no template for (the
// default rules would write its text, or nothing), and an empty one for the
// stamp, which is no part of the comprobante's string.
std::string envoltura(const QString &ruta, TVersionCFD version) {
    // The path goes into the include as an encoded file URL, so a folder name with spaces or
    // accents still gives a valid reference.
    const std::string href = QUrl::fromLocalFile(ruta).toEncoded().toStdString();
    std::string s;
    s += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" xmlns:cfdi=\"";
    s += espacioCfdi(version);
    s += "\" xmlns:tfd=\"";
    s += kEspacioTimbre;
    s += "\">\n<xsl:include href=\"";
    s += href;
    s += "\"/>\n"
         "<xsl:template match=\"cfdi:Complemento/*|cfdi:ComplementoConcepto/*\" priority=\"-20\">"
         "<xsl:message terminate=\"yes\">";
    s += kSinPlantilla;
    // The message ends up as mark, namespace, tab, name, which cadenaPorXslt takes apart again:
    // change both together. A stamp matches both added patterns, and -10 beats -20, so it is
    // skipped in silence instead of stopping the run.
    s += "<xsl:value-of select=\"namespace-uri()\"/><xsl:text>&#9;</xsl:text><xsl:value-of select=\"name()\"/>"
         "</xsl:message></xsl:template>\n"
         "<xsl:template match=\"cfdi:Complemento/tfd:TimbreFiscalDigital\" priority=\"-10\"/>\n"
         "</xsl:stylesheet>\n";
    return s;
}

// Messages of libxml2 and libxslt gathered as text instead of printed.
void junta(void *destino, const char *formato, ...) {
    if (!destino) return;
    char buffer[1024];
    va_list args;
    va_start(args, formato);
    const int n = std::vsnprintf(buffer, sizeof buffer, formato, args);
    va_end(args);
    // vsnprintf returns the length the whole text would have had, not what it wrote: a message of
    // 1500 bytes returns 1500 but leaves 1023 in the buffer, so the smaller of the two is
    // appended. A negative return adds nothing.
    if (n > 0) static_cast<std::string *>(destino)->append(buffer, std::min<size_t>(size_t(n), sizeof buffer - 1));
}

// Discards what it is given. A real function is needed for this, since a null handler makes
// libxslt go back to printing on its error output.
void calla(void *, const char *, ...) {}

// Either hoja is set or error says why it is not. The error carries no final period, because
// cadenaPorXslt adds it.
struct Compilada {
    xsltStylesheetPtr hoja = nullptr;
    QString error;
};

// Each version's stylesheet, compiled once per process and shared (a
// compiled stylesheet is only read by the runs).
const Compilada &compilada(TVersionCFD version) {
    // A failure is kept as well: the lambda returns normally, so call_once counts it as done, and
    // a transformation file that was not found is not looked for again until the process restarts.
    static std::once_flag una[6];
    static Compilada hojas[6];
    const int i = static_cast<int>(version) < 6 ? static_cast<int>(version) : 0;
    std::call_once(una[i], [&] {
        Compilada &c = hojas[i];
        const QString relativa = transformacionDe(version);
        if (relativa.isEmpty()) {
            c.error = QStringLiteral("el SAT no publica una transformación de la cadena original para la versión %1")
                          .arg(TextoVersionCFD(version));
            return;
        }
        const QString ruta = qv::os::dataPath(relativa);
        if (ruta.isEmpty()) {
            c.error = QStringLiteral("no se encontró la transformación del SAT (%1)").arg(relativa);
            return;
        }
        xmlInitParser();
        const std::string texto = envoltura(ruta, version);
        // The SAT's files say version 2.0, which libxslt notes on its error
        // output: nothing a user needs to read.
        xsltSetGenericErrorFunc(nullptr, &calla);
        // The wrapper exists only in memory and "cadena.xsl" is just the name it goes by; the
        // SAT's file is read from disk when the include is resolved, during the compilation below.
        xmlDocPtr doc = xmlReadMemory(texto.data(), static_cast<int>(texto.size()), "cadena.xsl", "UTF-8",
                                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
        if (doc) c.hoja = xsltParseStylesheetDoc(doc);
        // Null puts libxslt's default handler back; the handler is global to the process, not to
        // this stylesheet.
        xsltSetGenericErrorFunc(nullptr, nullptr);
        if (!c.hoja) {
            // A compiled stylesheet owns its document, but a failed compilation leaves it with the
            // caller, so it is freed only here.
            if (doc) xmlFreeDoc(doc);
            c.error = QStringLiteral("no se pudo leer la transformación del SAT (%1)").arg(relativa);
        }
    });
    return hojas[i];
}

// Runs reach no file or network beyond the stylesheet's own.
xsltSecurityPrefsPtr seguridad() {
    // Made on the first run and shared by the later ones. Forbidding file reads does not affect
    // the SAT's includes, which were already read when the stylesheet was compiled.
    static xsltSecurityPrefsPtr prefs = [] {
        xsltSecurityPrefsPtr p = xsltNewSecurityPrefs();
        xsltSetSecurityPrefs(p, XSLT_SECPREF_WRITE_FILE, xsltSecurityForbid);
        xsltSetSecurityPrefs(p, XSLT_SECPREF_CREATE_DIRECTORY, xsltSecurityForbid);
        xsltSetSecurityPrefs(p, XSLT_SECPREF_READ_NETWORK, xsltSecurityForbid);
        xsltSetSecurityPrefs(p, XSLT_SECPREF_WRITE_NETWORK, xsltSecurityForbid);
        xsltSetSecurityPrefs(p, XSLT_SECPREF_READ_FILE, xsltSecurityForbid);
        return p;
    }();
    return prefs;
}

QString prefijo() {
    return QStringLiteral("No se puede formar la cadena original del comprobante: ");
}

std::atomic<long> veces{0};

}  // namespace porxslt

long vecesPorXslt() {
    return porxslt::veces.load();
}

// The path is relative to the data folder and resolved by compilada; an empty one means the
// version has no transformation, which compilada turns into its error text.
QString transformacionDe(TVersionCFD version) {
    switch (version) {
        case cfdi32:
            return QStringLiteral("sat/xslt/sitio_internet/cfd/3/cadenaoriginal_3_2/cadenaoriginal_3_2.xslt");
        case cfdi33:
            return QStringLiteral("sat/xslt/sitio_internet/cfd/3/cadenaoriginal_3_3/cadenaoriginal_3_3.xslt");
        case cfdi40:
            return QStringLiteral("sat/xslt/sitio_internet/cfd/4/cadenaoriginal_4_0/cadenaoriginal_4_0.xslt");
        default:
            return QString();
    }
}

QByteArray cadenaPorXslt(const QByteArray &xml, TVersionCFD version) {
    // Counted before anything can fail, so vecesPorXslt includes the calls that end in an error.
    ++porxslt::veces;
    const porxslt::Compilada &c = porxslt::compilada(version);
    if (!c.hoja) throw ECFDError(porxslt::prefijo() + c.error + QLatin1Char('.'));

    // A parser context of our own, so that the reason and line of a parse error can be asked of it
    // afterwards.
    xmlParserCtxtPtr lector = xmlNewParserCtxt();
    if (!lector) throw ECFDError(porxslt::prefijo() + QStringLiteral("no hay memoria para leer el XML."));
    // No entity of the text is loaded from outside (no DTD, no network).
    xmlDocPtr doc = xmlCtxtReadMemory(lector, xml.constData(), static_cast<int>(xml.size()), "cfdi.xml", nullptr,
                                      XML_PARSE_NONET | XML_PARSE_NOCDATA | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc) {
        const xmlError *e = xmlCtxtGetLastError(lector);
        // The error belongs to the parser context: its message and line must be copied before the
        // context is freed.
        const QString motivo = e && e->message ? QString::fromUtf8(e->message).trimmed() : QString();
        const int linea = e ? e->line : 0;
        xmlFreeParserCtxt(lector);
        throw ECFDError(QStringLiteral("El XML del comprobante no es válido: %1 (línea %2).").arg(motivo).arg(linea));
    }
    xmlFreeParserCtxt(lector);

    // Declared before the context because the run writes into it through junta, and read once the
    // context is gone.
    std::string mensajes;
    xsltTransformContextPtr ctx = xsltNewTransformContext(c.hoja, doc);
    if (!ctx) {
        xmlFreeDoc(doc);
        throw ECFDError(porxslt::prefijo() + QStringLiteral("no hay memoria para la transformación del SAT."));
    }
    xsltSetCtxtSecurityPrefs(porxslt::seguridad(), ctx);
    xsltSetTransformErrorFunc(ctx, &mensajes, &porxslt::junta);
    xmlDocPtr resultado = xsltApplyStylesheetUser(c.hoja, doc, nullptr, nullptr, nullptr, ctx);
    // Read before the context is freed. A run stopped by a terminating message may still hand back
    // a partial tree, so a result alone does not prove success.
    const bool detenida = ctx->state != XSLT_STATE_OK;
    xsltFreeTransformContext(ctx);

    QByteArray cadena;
    // Tells an empty string that was properly written from a failure, since cadena is empty in
    // both cases.
    bool escrita = false;
    if (resultado && !detenida) {
        xmlChar *texto = nullptr;
        int largo = 0;
        if (xsltSaveResultToString(&texto, &largo, resultado, c.hoja) == 0) {
            cadena = QByteArray(reinterpret_cast<const char *>(texto), largo);
            escrita = true;
        }
        xmlFree(texto);
    }
    if (resultado) xmlFreeDoc(resultado);
    xmlFreeDoc(doc);
    if (escrita) return cadena;

    const size_t marca = mensajes.find(porxslt::kSinPlantilla);
    if (marca != std::string::npos) {
        // sizeof counts the closing null, hence the -1. The mark includes its own tab, so the next
        // tab found is the one after the namespace. With the mark at 0 and "urn:a", tab, "x:B",
        // newline behind it, desde is 17, tab 22 and fin 26, which gives "urn:a" and "x:B".
        const size_t desde = marca + sizeof porxslt::kSinPlantilla - 1;
        const size_t tab = mensajes.find('\t', desde);
        const size_t fin = mensajes.find('\n', desde);
        const QString espacio = QString::fromUtf8(mensajes.substr(desde, tab == std::string::npos ? 0 : tab - desde));
        const QString nombre =
            tab == std::string::npos ? QString()
                                     : QString::fromUtf8(mensajes.substr(tab + 1, fin == std::string::npos
                                                                                      ? std::string::npos
                                                                                      : fin - tab - 1))
                                           .trimmed();
        throw ECFDError(porxslt::prefijo() +
                        QStringLiteral("el complemento «%1»%2 no está en la transformación del SAT para CFDI %3, "
                                       "así que su cadena original no puede formarse.")
                            .arg(nombre,
                                 espacio.isEmpty() ? QStringLiteral(" (sin espacio de nombres)")
                                                   : QStringLiteral(" (espacio de nombres %1)").arg(espacio),
                                 TextoVersionCFD(version)));
    }
    // Without the mark it is some other failure, reported with whatever libxslt said, or with a
    // plain period if it said nothing.
    const QString motivo = QString::fromUtf8(mensajes).trimmed();
    throw ECFDError(porxslt::prefijo() + QStringLiteral("la transformación del SAT falló") +
                    (motivo.isEmpty() ? QStringLiteral(".") : QStringLiteral(": %1.").arg(motivo)));
}

}  // namespace qv::cfdi::cadena
