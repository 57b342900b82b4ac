#include "documents/LectorGastoCFDI.h"

#include "cfdi/CFDError.h"
#include "cfdi/TCFD.h"
#include "cfdi/bindings/Timbre_Obj.h"
#include "cfdi/bindings/cfdv3340.h"
#include "platform/money/AmountText.h"
#include "platform/xml/XmlError.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <stdexcept>

namespace qv::documents {

using qv::Currency;
using qv::xml::TXMLNode;

namespace {

// A decimal text of the document; 0 when it is not a number.  An amount
// beyond what the books hold raises qv::ImporteFueraDeRango: the document is
// refused, never read as another figure.
Currency decimal(const QString &texto) {
    try {
        return Currency::fromString(texto.trimmed());
    } catch (const qv::ImporteFueraDeRango &) {
        throw;
    } catch (const std::invalid_argument &) {
        return Currency();
    }
}

// An amount of the comprobante, read as the panel reads amounts typed on
// screen; 0 when it is not a number, refused as decimal() refuses when too large.
Currency importe(const QString &texto) {
    // A plain decimal, as the schema writes amounts, is read on its own
    // digits, so one too large is named as the document wrote it.
    try {
        return Currency::fromString(texto.trimmed());
    } catch (const qv::ImporteFueraDeRango &) {
        throw;
    } catch (const std::invalid_argument &) {
    }
    try {
        return Currency::fromDouble(ImporteDeTexto(texto));
    } catch (const qv::ImporteFueraDeRango &) {
        throw;
    } catch (const std::exception &) {
        return Currency();
    }
}

// The child element of that local name, without creating it.
TXMLNode *hijo(TXMLNode *nodo, const QString &nombre) {
    return nodo ? nodo->ChildNodes().FindNode(nombre) : nullptr;
}

QString atributo(const TXMLNode *nodo, const QString &nombre) {
    return nodo ? nodo->GetAttribute(nombre).value_or(QString()) : QString();
}

// Up to 3.2 the taxes are named ("IVA") and the rate is the percentage
// ("16"); from 3.3 on they are SAT codes ("002") and the rate a fraction
// ("0.160000").  Both are brought to the older form, which the panel's rules
// are written in.
QString nombreImpuesto(const QString &impuesto) {
    const QString t = impuesto.trimmed();
    if (t == u"001") return QStringLiteral("ISR");
    if (t == u"002") return QStringLiteral("IVA");
    if (t == u"003") return QStringLiteral("IEPS");
    return t.toUpper();
}

struct Tasa {
    bool hay = false;
    QString texto;  // the percentage as plain text ("16", "10", "0", "8.5")
    Currency porcentaje;
};

Tasa tasaDe(const TXMLNode *traslado, bool mayusculas) {
    Tasa tasa;
    if (!mayusculas) {
        tasa.texto = atributo(traslado, QStringLiteral("tasa")).trimmed();
        tasa.porcentaje = decimal(tasa.texto);
        tasa.hay = true;
        return tasa;
    }
    // A quota per unit or an exempt transfer has no percentage.
    if (atributo(traslado, QStringLiteral("TipoFactor")).trimmed() != u"Tasa") return tasa;
    tasa.porcentaje = decimal(atributo(traslado, QStringLiteral("TasaOCuota"))) * Currency(100);
    tasa.hay = true;
    const Currency entero = tasa.porcentaje.truncated(0);
    tasa.texto = entero == tasa.porcentaje ? entero.toString(0) : tasa.porcentaje.toString();
    return tasa;
}

// The folio's leading digits as a whole number; 0 when there are none (or
// too many to be one).
int numeroDeFolio(const QString &folio) {
    const QString t = folio.trimmed();
    int n = 0;
    while (n < t.size() && t[n].isDigit()) ++n;
    bool ok = false;
    const int numero = t.left(n).toInt(&ok);
    return ok ? numero : 0;
}

// The discounts of the concepts and the bases of their IVA transfers at
// 16 % ("0.160000", or "0.16" as some 4.0 issuers write it) and at 0 % or
// exempt.
void leeConceptos(TXMLNode *conceptos, GastoCFDI &g) {
    if (!conceptos) return;
    auto &lista = conceptos->ChildNodes();
    for (int i = 0; i < lista.Count(); ++i) {
        TXMLNode *c = lista.Nodes(i);
        if (!c->IsElement()) continue;
        g.Descuento += decimal(atributo(c, QStringLiteral("Descuento")));
        TXMLNode *traslados = hijo(hijo(c, QStringLiteral("Impuestos")), QStringLiteral("Traslados"));
        if (!traslados) continue;
        auto &ts = traslados->ChildNodes();
        for (int k = 0; k < ts.Count(); ++k) {
            TXMLNode *t = ts.Nodes(k);
            if (!t->IsElement() || atributo(t, QStringLiteral("Impuesto")).trimmed() != u"002") continue;
            const QString tasa = atributo(t, QStringLiteral("TasaOCuota")).trimmed();
            const Currency base = decimal(atributo(t, QStringLiteral("Base")));
            if (tasa == u"0.160000" || tasa == u"0.16")
                g.Base16 += base;
            else if (atributo(t, QStringLiteral("TipoFactor")).trimmed() == u"Exento" ||
                     (!tasa.isEmpty() && decimal(tasa).isZero()))
                g.Base0 += base;
        }
    }
}

// Every CfdiRelacionados group of the comprobante (one in 3.3, any number
// in 4.0) and the UUID of each of its CfdiRelacionado.
void leeRelacionados(TXMLNode *comprobante, GastoCFDI &g) {
    auto &grupos = comprobante->ChildNodes();
    for (int i = 0; i < grupos.Count(); ++i) {
        TXMLNode *grupo = grupos.Nodes(i);
        if (!grupo->IsElement() || grupo->LocalName() != u"CfdiRelacionados") continue;
        auto &rel = grupo->ChildNodes();
        for (int k = 0; k < rel.Count(); ++k) {
            TXMLNode *r = rel.Nodes(k);
            if (!r->IsElement()) continue;
            const QString uuid = atributo(r, QStringLiteral("UUID")).trimmed();
            if (!uuid.isEmpty()) g.Relacionados << uuid;
        }
    }
}

// Why bytes that the engine would not take as a comprobante are not one: not
// well-formed XML, another root, no version or one that is none of the CFDI's.
QString motivoNoComprobante(const QByteArray &bytes) {
    if (bytes.trimmed().isEmpty()) return QStringLiteral("el archivo está vacío");
    QXmlStreamReader x(bytes);
    while (!x.atEnd() && !x.isStartElement()) x.readNext();
    if (x.hasError() || !x.isStartElement())
        return x.hasError() ? QStringLiteral("no es un XML bien formado (línea %1)").arg(x.lineNumber())
                            : QStringLiteral("no es un XML bien formado (no tiene elemento raíz)");
    if (x.name() != u"Comprobante")
        return QStringLiteral("no es un comprobante fiscal (su elemento raíz es «%1»)").arg(x.name().toString());
    QString version = x.attributes().value(QStringLiteral("Version")).toString().trimmed();
    if (version.isEmpty()) version = x.attributes().value(QStringLiteral("version")).toString().trimmed();
    TVersionCFD v;
    if (version.isEmpty()) return QStringLiteral("el comprobante no indica su versión");
    if (!VersionCFDDeTexto(version, v))
        return QStringLiteral(
                   "la versión «%1» no es una versión de CFDI que se pueda leer "
                   "(3.0, 3.2, 3.3 o 4.0)")
            .arg(version);
    // Well-formed to its first element: what follows is broken, or the
    // comprobante is not in its version's namespace.
    while (!x.atEnd()) x.readNext();
    if (x.hasError()) return QStringLiteral("no es un XML bien formado (línea %1)").arg(x.lineNumber());
    return QStringLiteral("su contenido no corresponde al esquema de la versión %1").arg(version);
}

QString motivoUUID(const char *cual, const QString &uuid) {
    return QStringLiteral(
               "el UUID %1 «%2» no tiene la forma de un folio fiscal del SAT "
               "(8-4-4-4-12 caracteres hexadecimales)")
        .arg(QString::fromUtf8(cual), uuid.left(60));
}

}  // namespace

bool esUUIDSAT(const QString &uuid) {
    static const QRegularExpression patron(
        QStringLiteral("\\A[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\\z"));
    return patron.match(uuid.trimmed()).hasMatch();
}

QString LectorGastoCFDI::MensajeIlegible(const QString &archivo, const QString &motivo) {
    const QString nombre = QFileInfo(archivo).fileName();
    return QStringLiteral("El archivo %1no es un CFDI que se pueda leer: %2.")
        .arg(nombre.isEmpty() ? QString() : nombre + QLatin1Char(' '), motivo);
}

QString LectorGastoCFDI::MensajeSinAbrir(const QString &archivo) {
    return MensajeIlegible(
        archivo, QFileInfo::exists(archivo) ? QStringLiteral("no se pudo abrir") : QStringLiteral("no existe"));
}

QString GastoCFDI::NumFacturaTexto() const {
    return NumFactura > 0 ? Serie + QString::number(NumFactura) : Serie + Folio.trimmed();
}

QString LectorGastoCFDI::MensajeEmisorPropio(const QString &rfcEmpresa) {
    return QStringLiteral("El emisor de esta factura, es usted mismo RFC: ") + rfcEmpresa.trimmed() +
           QStringLiteral(". Seleccione otro comprobante. ");
}

LectorGastoCFDI::Resultado LectorGastoCFDI::Leer(const QString &archivo, const QString &rfcEmpresa, GastoCFDI &gasto,
                                                 QString *mensaje, Versiones versiones) {
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly)) {
        if (mensaje) *mensaje = MensajeSinAbrir(archivo);
        return Ignorado;
    }
    return LeerBytes(f.readAll(), rfcEmpresa, gasto, mensaje, archivo, versiones);
}

LectorGastoCFDI::Resultado LectorGastoCFDI::LeerBytes(const QByteArray &bytes, const QString &rfcEmpresa,
                                                      GastoCFDI &gasto, QString *mensaje, const QString &archivo,
                                                      Versiones versiones) {
    // A document whose parts do not match the schema of its version (a stamp
    // in a misspelt namespace, a complement that is not what its name says)
    // raises from the engine: it is not an invoice the panel can take.
    QString motivo;
    Resultado r = Ignorado;
    try {
        r = leerDocumento(bytes, rfcEmpresa, gasto, versiones, motivo);
    } catch (const qv::xml::XmlError &) {
        motivo = QStringLiteral("su contenido no corresponde al esquema de su versión");
    } catch (const ECFDError &) {
        motivo = QStringLiteral("su contenido no corresponde al esquema de su versión");
    } catch (const qv::ImporteFueraDeRango &e) {
        // Amounts of 25 digits are no supplier's invoice: it is not taken,
        // and the amount is named ("el importe … está fuera del rango que se admite").
        motivo = QString::fromStdString(e.what());
        if (!motivo.isEmpty()) motivo[0] = motivo[0].toLower();
    }
    if (r == Ignorado && mensaje) *mensaje = MensajeIlegible(archivo, motivo);
    return r;
}

LectorGastoCFDI::Resultado LectorGastoCFDI::leerDocumento(const QByteArray &bytes, const QString &rfcEmpresa,
                                                          GastoCFDI &gasto, Versiones versiones, QString &motivo) {
    TCFD cfd(cfd20);
    if (!cfd.CargarBytes(bytes)) {
        motivo = motivoNoComprobante(bytes);
        return Ignorado;
    }
    // CFD 2.x were never stamped invoices an expense can rest on.
    if (cfd.Version != cfdi30 && cfd.Version != cfdi32 && cfd.Version != cfdi33 && cfd.Version != cfdi40) {
        motivo = QStringLiteral("es un CFD de la versión %1, sin timbre fiscal").arg(TextoVersionCFD(cfd.Version));
        return Ignorado;
    }
    if (versiones == Vigentes && cfd.Version != cfdi33 && cfd.Version != cfdi40) {
        motivo = QStringLiteral("es un CFDI de la versión %1; se leen las versiones 3.3 y 4.0")
                     .arg(TextoVersionCFD(cfd.Version));
        return Ignorado;
    }
    const bool mayusculas = cfd.Version == cfdi33 || cfd.Version == cfdi40;
    auto *comprobante = cfd.Comprobante;

    GastoCFDI g;
    g.Version = cfd.Version;
    g.Serie = atributo(comprobante, mayusculas ? QStringLiteral("Serie") : QStringLiteral("serie")).trimmed();
    g.Folio = atributo(comprobante, mayusculas ? QStringLiteral("Folio") : QStringLiteral("folio")).trimmed();
    g.NumFactura = numeroDeFolio(g.Folio);
    g.Subtotal = importe(atributo(comprobante, mayusculas ? QStringLiteral("SubTotal") : QStringLiteral("subTotal")));
    g.Total = importe(atributo(comprobante, mayusculas ? QStringLiteral("Total") : QStringLiteral("total")));

    const QString moneda = atributo(comprobante, QStringLiteral("Moneda")).trimmed().toUpper();
    if (moneda == u"MXN")
        g.Moneda = QStringLiteral("Pesos");
    else if (moneda == u"USD")
        g.Moneda = QStringLiteral("Dólares");

    TXMLNode *emisor = hijo(comprobante, QStringLiteral("Emisor"));
    g.RFCEmisor = atributo(emisor, mayusculas ? QStringLiteral("Rfc") : QStringLiteral("rfc")).trimmed();
    g.NomEmisor = atributo(emisor, mayusculas ? QStringLiteral("Nombre") : QStringLiteral("nombre"));
    if (!g.RFCEmisor.isEmpty() && g.RFCEmisor == rfcEmpresa.trimmed()) return EmisorPropio;
    TXMLNode *receptor = hijo(comprobante, QStringLiteral("Receptor"));
    g.RFCReceptor = atributo(receptor, mayusculas ? QStringLiteral("Rfc") : QStringLiteral("rfc")).trimmed();
    g.NomReceptor = atributo(receptor, mayusculas ? QStringLiteral("Nombre") : QStringLiteral("nombre")).trimmed();
    g.Fecha = atributo(comprobante, mayusculas ? QStringLiteral("Fecha") : QStringLiteral("fecha")).trimmed();
    g.TipoCambio = decimal(atributo(comprobante, QStringLiteral("TipoCambio")));
    g.TipoComprobante =
        atributo(comprobante, mayusculas ? QStringLiteral("TipoDeComprobante") : QStringLiteral("tipoDeComprobante"))
            .trimmed();
    if (mayusculas) leeRelacionados(comprobante, g);
    for (const QString &rel : g.Relacionados)
        if (!esUUIDSAT(rel)) {
            motivo = motivoUUID("relacionado", rel);
            return Ignorado;
        }

    // Only the document's own Complemento is looked at: an absent one is not
    // created by asking.  The UUID is stored and names files: only a folio
    // fiscal's shape is taken, never cut or padded to one.
    if (hijo(comprobante, QStringLiteral("Complemento")) && cfd.TieneTimbre() && Timbre_Obj::Timbre().Complemento) {
        const QString uuid = Timbre_Obj::Timbre().Complemento->Get_UUID();
        if (!esUUIDSAT(uuid)) {
            motivo = motivoUUID("del timbre", uuid);
            return Ignorado;
        }
        g.UUID = uuid.trimmed();
    }

    TXMLNode *impuestos = hijo(comprobante, QStringLiteral("Impuestos"));
    const QString nomImpuesto = mayusculas ? QStringLiteral("Impuesto") : QStringLiteral("impuesto");
    const QString nomImporte = mayusculas ? QStringLiteral("Importe") : QStringLiteral("importe");
    if (TXMLNode *retenciones = hijo(impuestos, QStringLiteral("Retenciones"))) {
        auto &hijos = retenciones->ChildNodes();
        for (int i = 0; i < hijos.Count(); ++i) {
            TXMLNode *r = hijos.Nodes(i);
            if (!r->IsElement()) continue;
            const QString nombre = nombreImpuesto(atributo(r, nomImpuesto));
            const Currency monto = decimal(atributo(r, nomImporte));
            // A document that repeats a tax keeps the last one.
            if (nombre == u"IVA")
                g.IVARetenido = monto;
            else if (nombre == u"ISR")
                g.ISRRetenido = monto;
        }
    }
    if (TXMLNode *traslados = hijo(impuestos, QStringLiteral("Traslados"))) {
        auto &hijos = traslados->ChildNodes();
        for (int i = 0; i < hijos.Count(); ++i) {
            TXMLNode *t = hijos.Nodes(i);
            if (!t->IsElement()) continue;
            const QString nombre = nombreImpuesto(atributo(t, nomImpuesto));
            const Currency monto = decimal(atributo(t, nomImporte));
            const Tasa tasa = tasaDe(t, mayusculas);
            if (nombre == u"IEPS") {
                g.IEPS += monto;
                if (tasa.hay) g.PorcIEPS = tasa.porcentaje;
            } else if (nombre == u"IVA" && tasa.hay) {
                if (tasa.texto == u"0")
                    g.IVA0 += monto;
                else if (tasa.texto == u"10")
                    g.IVA10 += monto;
                else if (tasa.texto == u"16")
                    g.IVA16 += monto;
            }
        }
    }

    if (mayusculas) leeConceptos(hijo(comprobante, QStringLiteral("Conceptos")), g);

    // Withholding percentages over the subtotal; a document without a
    // subtotal has none to speak of.
    if (g.IVARetenido > Currency() && !g.Subtotal.isZero())
        g.PorcRetIVA = g.IVARetenido.toDouble() / g.Subtotal.toDouble() * 100.0;
    if (g.ISRRetenido > Currency() && !g.Subtotal.isZero())
        g.PorcRetISR = Currency::fromDouble(g.ISRRetenido.toDouble() / g.Subtotal.toDouble() * 100.0);

    g.IVA = g.IVA0 + g.IVA10 + g.IVA16;
    g.SubtotalMasIVA = g.Subtotal + g.IVA;
    if (g.IVA10 > Currency()) g.PorcIVA = Currency(10);
    if (g.IVA16 > Currency()) g.PorcIVA = Currency(16);
    if (g.IVA0 > Currency()) g.PorcIVA = Currency(0);

    gasto = g;
    return Leido;
}

}  // namespace qv::documents
