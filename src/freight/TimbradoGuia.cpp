/*
 * Takes a saved waybill from its id to a stamped CFDI, and also makes a sealed preview and checks
 * a document against the rules. timbraGuia looks for a stamp in the stored XML, builds the
 * document, then takes one of three routes through TimbradoCFDI: register a stamped file, send a
 * sealed one, or seal and send a new one. conectaAlmacenesGuia gives that object its database
 * callbacks, and tomaTimbreGuia copies its outcome into the result. The preview shares
 * ejecutaGuia, so its complement is added the same way. The ids in progress are the state kept
 * between calls.
 */
#include "freight/TimbradoGuia.h"

#include "cfdi/TCFD.h"
#include "cfdi/bindings/CartaPorte20_Obj.h"
#include "cfdi/bindings/CartaPorte31_Obj.h"
#include "data/Tfunc.h"
#include "data/Tstp.h"
#include "cfdi/ReglasCFDI.h"
#include "freight/CFDIGuia.h"
#include "platform/db/Query.h"
#include "documents/TimbradoSellado.h"
#include "documents/XmlGuardado.h"

#include <QFile>
#include <pugixml.hpp>
#include <QSet>

using namespace qv::documents;

namespace qv::freight {

TimbradoCFDI::Opciones opcionesTimbradoGuia(const QString &version) {
    TimbradoCFDI::Opciones o;
    o.version = version.trimmed();
    o.nombreConRFC = true;
    o.sufijoSinTimbrar = QStringLiteral("_.xml");
    o.timbradoEnNombre = true;
    // Anything but "3.3" turns the second address on. The version was trimmed above, so " 3.3 "
    // still turns it off.
    const bool v40 = o.version != QLatin1String("3.3");
    o.segundaDireccion = v40;
    o.pruebasSinSegundoIntento = true;
    o.textoCorregido = true;
    return o;
}

namespace {

const QString kSigueSinTimbrar = QStringLiteral("La guía sigue guardada sin timbrar; intente timbrarla de nuevo.");

void conectaAlmacenesGuia(TimbradoCFDI &road, int idFactura, const TimbradoGuiaParametros &p) {
    road.AlmacenarXML = TimbradoCFDI::AlmacenPorProcedimiento(stp->AltaFacXML, QStringLiteral("pIDFactura"), idFactura);
    road.AlmacenarSellado = qv::documents::almacenSellado(func->Conexion(), qv::documents::DocumentoXml::Factura, idFactura);
    road.SelladoGuardado = qv::documents::lectorSellado(func->Conexion(), qv::documents::DocumentoXml::Factura, idFactura);
    // Only a result above 0 counts as stored, here and in AlmacenarTimbre; a 0 is reported to the
    // road as a failure.
    road.AlmacenarUUID = [idFactura](const QString &uuid) { return func->ActualizarFac(idFactura, uuid) > 0; };
    const QString version = road.opciones().version;
    // Captures p by reference, so the parameters must outlive road, while idFactura and version
    // are copied.
    road.AlmacenarTimbre = [idFactura, version, &p](const TimbradoCFDI::Timbre &t) {
        return func->AltaFacturaTimbrado(idFactura, p.idPAC, p.idEmpresaFolio, version, t.uuid, t.fecha, t.selloCFD,
                                         t.noCertificadoSAT, t.selloSAT) > 0;
    };
    road.XMLGuardado = [idFactura] {
        const qv::documents::XmlGuardado x =
            qv::documents::xmlGuardado(func->Conexion(), qv::documents::DocumentoXml::Factura, idFactura);
        return std::pair{x.xml, x.nombre};
    };
    road.UnidadDeTrabajo = TimbradoCFDI::UnaTransaccion(func->Conexion());
    road.Aviso = p.aviso;
    road.Intercambio = p.intercambio;
}

void tomaTimbreGuia(const TimbradoCFDI &road, GuiaTimbrada &r) {
    r.uuid = road.UUID;
    r.fechaTimbrado = road.FechaTimbrado;
    r.selloCFD = road.SelloCFD;
    r.noCertificadoSAT = road.NoCertificadoSAT;
    r.selloSAT = road.SelloSAT;
    r.nomArchivo = road.NomArchivo;
    r.archivoSinTimbrar = road.ArchivoXMLSinTimbrar;
    r.cadenaOriginal = road.CadenaOriginal();
    r.resumenFalla = road.ResumenFalla;
}

// Seals the document, adds its carta porte (sealed again) and writes the
// unstamped file; then stamps it when `timbrar`.
bool ejecutaGuia(TimbradoCFDI &road, CFDIGuia &doc, bool timbrar) {
    const std::optional<CartaPorteCFDI> &cp = doc.cartaPorte;
    const bool v40 = doc.version == QLatin1String("4.0");
    return road.Ejecutar(*doc.cfd, timbrar, [&cp, v40, &road](TCFD &cfd) {
        if (!cp) return;
        road.AgregarComplemento(cfd, [&cp, v40](TCFD &e) { agregaCartaPorteGuia(e, *cp, v40); });
    });
}

}  // namespace

void agregaCartaPorteGuia(TCFD &cfd, const CartaPorteCFDI &cp, bool v40) {
    if (v40) {
        CartaPorte31_Obj::TCartaPorte31 holder;
        llenaCartaPorte31(cp, holder);
        holder.AgregarAComprobante(cfd);
    } else {
        CartaPorte20_Obj::TCartaPorte20 holder;
        llenaCartaPorte20(cp, holder);
        holder.AgregarAComprobante(cfd);
    }
}

QString reglasIncumplidasGuia(CFDIGuia &doc) {
    if (!doc) return QString();
    // The complement has to be in the tree before TextoReglasCFDI reads it, or its rules would be
    // checked against a document without it.
    if (doc.cartaPorte) agregaCartaPorteGuia(*doc.cfd, *doc.cartaPorte, doc.version == QLatin1String("4.0"));
    return TextoReglasCFDI(doc.cfd->Documento.Tree().document_element());
}

GuiaTimbrada timbraGuia(int idFactura, const TimbradoGuiaParametros &p) {
    GuiaTimbrada r;
    // The provider's wait processes window events: a second press of the
    // same waybill's button lands here while the first one waits.
    static QSet<int> enCurso;
    // Returns before Fin exists; otherwise this second call would remove the id that the first one
    // still holds.
    if (enCurso.contains(idFactura)) {
        r.mensaje = QStringLiteral("La guía ya se está timbrando.");
        return r;
    }
    enCurso.insert(idFactura);
    // The destructor frees the id on every way out, exceptions included, so a failed try does not
    // block the next one.
    struct Fin {
        int id;
        ~Fin() { enCurso.remove(id); }
    } fin{idFactura};
    // Stamped already: its stamp is what the database keeps.
    const qv::documents::XmlGuardado guardado =
        qv::documents::xmlGuardado(func->Conexion(), qv::documents::DocumentoXml::Factura, idFactura);
    // This path leaves version, cadenaOriginal and archivoSinTimbrar empty, because no document is
    // built.
    if (TimbradoCFDI::TieneTimbre(guardado.xml)) {
        const TimbradoCFDI::Timbre t = TimbradoCFDI::TimbreDe(guardado.xml);
        r.timbrada = true;
        r.uuid = t.uuid;
        r.fechaTimbrado = t.fecha;
        r.selloCFD = t.selloCFD;
        r.noCertificadoSAT = t.noCertificadoSAT;
        r.selloSAT = t.selloSAT;
        r.nomArchivo = guardado.nombre;
        return r;
    }

    CFDIGuia doc = documentoGuia(func->Conexion(), idFactura);
    if (!doc) {
        r.porque = doc.error.trimmed();
        r.mensaje = r.porque + QLatin1Char(' ') + kSigueSinTimbrar;
        return r;
    }
    r.version = doc.version;
    // Works on a copy, since p is const and both the version settings and abreLlave change the
    // options.
    TimbradoCFDI::Opciones o = p.opciones;
    const TimbradoCFDI::Opciones nombres = opcionesTimbradoGuia(doc.version);
    o.version = nombres.version;
    o.segundaDireccion = nombres.segundaDireccion;
    o.serieFolio = doc.serieFolio;
    if (o.rfcEmpresa.trimmed().isEmpty()) o.rfcEmpresa = doc.rfcEmisor;
    // The sealed document the database keeps counts as its file: the disk
    // may have lost the file, never the copy.
    TimbradoCFDI previo(o);
    previo.SelladoGuardado =
        qv::documents::lectorSellado(func->Conexion(), qv::documents::DocumentoXml::Factura, idFactura);
    const TimbradoCFDI::Archivos antes = previo.ArchivosGuardados(doc.rfcEmisor);
    // Built here (no sealed file of an earlier try): never sent unsealed.
    if (!antes.timbrado.hay() && antes.sinTimbrar.isEmpty() && !o.sellar) {
        QString porque = p.abreLlave ? p.abreLlave(o) : QString();
        // abreLlave receives o by reference and may set sellar, so it is tested again. No key and
        // no reason gives the fixed text, while a reason stops the stamping even with sellar set.
        if (!o.sellar && porque.trimmed().isEmpty())
            porque = QStringLiteral("Se necesita la llave privada del certificado para sellar la guía.");
        if (!o.sellar || !porque.trimmed().isEmpty()) {
            r.porque = porque.trimmed();
            r.mensaje = r.porque + QLatin1Char(' ') + kSigueSinTimbrar;
            return r;
        }
    }
    // Built after abreLlave so that it receives the options with the opened key.
    TimbradoCFDI road(o);
    conectaAlmacenesGuia(road, idFactura, p);

    bool ok = false;
    // The order matters: a stamped file wins over a sealed one, and a new document is made only
    // when both are absent. Sending while a stamped file waits would ask for a second stamp.
    if (antes.timbrado.hay()) {
        ok = road.Registrar(antes.timbrado);
    } else if (!antes.sinTimbrar.isEmpty()) {
        TCFD sellado(doc.version == QLatin1String("3.3") ? cfdi33 : cfdi40);
        ok = road.TimbrarSellado(sellado, antes.sinTimbrar);
    } else {
        ok = ejecutaGuia(road, doc, true);
    }
    tomaTimbreGuia(road, r);
    // SinRegistrar holds a stamp that was obtained but not stored. The result then counts as not
    // stamped even if ok is true, and the closing sentence about staying unstamped is left out
    // because it would be untrue.
    r.pendiente = road.SinRegistrar.hay();
    if (!ok || r.pendiente) {
        r.mensaje = road.MensajeError.trimmed();
        r.porque = r.mensaje;
        if (!r.pendiente) r.mensaje = (r.mensaje + QLatin1Char(' ') + kSigueSinTimbrar).trimmed();
        return r;
    }
    r.timbrada = true;
    r.mensaje = road.MensajeError.trimmed();
    return r;
}

QString sellaVistaPreviaGuia(CFDIGuia &doc, TimbradoCFDI::Opciones o, QString &mensaje) {
    mensaje.clear();
    if (!doc || !o.sellar) {
        mensaje = !doc ? doc.error.trimmed()
                       : QStringLiteral("Se necesita la llave privada del certificado para sellar la guía.");
        return QString();
    }
    // o is passed by value, so replacing version, folio and suffix does not touch the caller's
    // options.
    const TimbradoCFDI::Opciones nombres = opcionesTimbradoGuia(doc.version);
    o.version = nombres.version;
    o.serieFolio = doc.serieFolio;
    o.nombreConRFC = true;
    o.sufijoSinTimbrar = QStringLiteral("_SinTimbrar.xml");
    TimbradoCFDI road(o);
    // A seal failure after the complement leaves the document unsealed: it
    // is told, and no file stands for a sealed preview.
    QString aviso;
    // Collects the warnings instead of showing them, because here any warning makes the preview
    // fail, while timbraGuia passes them to the caller's aviso.
    road.Aviso = [&aviso](const QString &t) { aviso += t; };
    if (!ejecutaGuia(road, doc, false) || !aviso.isEmpty()) {
        if (!road.ArchivoXMLSinTimbrar.isEmpty()) QFile::remove(road.ArchivoXMLSinTimbrar);
        mensaje = (road.MensajeError + aviso).trimmed();
        return QString();
    }
    return road.ArchivoXMLSinTimbrar;
}

}  // namespace qv::freight
