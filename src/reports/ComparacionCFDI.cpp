#include "reports/ComparacionCFDI.h"

#include "cfdi/TCFD.h"
#include "cfdi/bindings/cfdv3340.h"
#include "platform/xml/TXMLNode.h"
#include "platform/xml/TXMLNodeList.h"

#include <QDir>

namespace {

constexpr QChar kSepCFDI(0x1f);

QString claveSerieFolio(const QString &serie, const QString &folio) {
    return serie.trimmed() + kSepCFDI + folio.trimmed();
}

// The day of a CFDI's "Fecha" (yyyy-MM-ddThh:mm:ss); invalid when its
// first ten characters are not a date so written.  Read by hand: a format
// parse per file cost more than the rest of the comparison.
QDate diaDeFecha(const QString &fecha) {
    if (fecha.size() < 10 || fecha[4] != u'-' || fecha[7] != u'-') return {};
    int partes[3] = {0, 0, 0};
    const int desde[3] = {0, 5, 8}, largo[3] = {4, 2, 2};
    for (int p = 0; p < 3; ++p)
        for (int i = desde[p]; i < desde[p] + largo[p]; ++i) {
            if (!fecha[i].isDigit() || fecha[i].unicode() > u'9') return {};
            partes[p] = partes[p] * 10 + (fecha[i].unicode() - u'0');
        }
    return QDate(partes[0], partes[1], partes[2]);
}

}  // namespace

ComparacionCFDI::ComparacionCFDI(const QList<Documento> &facturas, const QDate &dia) : dia_(dia) {
    filas_.reserve(facturas.size());
    for (const Documento &f : facturas) {
        const int fila = int(filas_.size());
        Fila r;
        r.sistema = f;
        filas_ << r;
        // The first invoice under a key is the one an XML lands on.  An
        // invoice without a UUID is found by its folio only.
        const QString uuid = f.uuid.trimmed().toUpper();
        if (!uuid.isEmpty()) porUUID_.insert(uuid, porUUID_.value(uuid, fila));
        const QString folio = claveSerieFolio(f.serie, f.folio);
        porFolio_.insert(folio, porFolio_.value(folio, fila));
    }
    facturas_ = int(filas_.size());
}

QStringList ComparacionCFDI::ListaArchivos(const QString &carpeta, const QString &mascara, bool subcarpetas) {
    QStringList archivos;
    QDir dir(carpeta);
    dir.setNameFilters({mascara});
    dir.setFilter(QDir::Files | QDir::Hidden);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    for (const QString &n : dir.entryList()) archivos << dir.filePath(n);
    if (!subcarpetas) return archivos;
    QDir sub(carpeta);
    sub.setFilter(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    sub.setSorting(QDir::Name | QDir::IgnoreCase);
    for (const QString &n : sub.entryList())
        if (!n.startsWith(u'.')) archivos << ListaArchivos(sub.filePath(n), mascara, true);
    return archivos;
}

ComparacionCFDI::Lectura ComparacionCFDI::LeeDocumento(TCFD &cfd, const QString &archivo, Documento &doc) {
    doc = Documento();
    if (!cfd.CargarArchivo(archivo)) return Lectura::Danado;
    // CFDI 3.3 and 4.0 share the attribute names read here; older versions
    // are not compared.
    if (cfd.Version != cfdi33 && cfd.Version != cfdi40) return Lectura::Omitido;
    const cfdv3340::TXMLComprobante *c = cfd.Comprobante;
    const QString tipo = c->Get_TipoDeComprobante().trimmed().toUpper();
    if (tipo == u"E" || tipo == u"EGRESO") return Lectura::Omitido;
    doc.serie = c->Get_Serie().trimmed();
    doc.folio = FolioNumerico(c->Get_Folio());
    doc.fecha = diaDeFecha(c->Get_Fecha());
    if (!doc.fecha.isValid()) return Lectura::Danado;
    // The stamp's UUID read where it stands (the last TimbreFiscalDigital of
    // the Complemento, the one TCFD::TieneTimbre would load), without
    // copying the stamp into its holder for every file of the folder.
    if (qv::xml::TXMLNode *complemento = cfd.Comprobante->ChildNodes().FindNode(QStringLiteral("Complemento"))) {
        qv::xml::TXMLNodeList &hijos = complemento->ChildNodes();
        for (int i = 0; i < hijos.Count(); ++i) {
            const qv::xml::TXMLNode *hijo = hijos.Nodes(i);
            if (hijo->IsElement() && hijo->NodeName().contains(QStringLiteral("TimbreFiscalDigital")))
                doc.uuid = hijo->AttrText(QStringLiteral("UUID")).trimmed();
        }
    }
    return Lectura::Comparable;
}

QString ComparacionCFDI::FolioNumerico(const QString &folio) {
    const QString t = folio.trimmed();
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    return ok && n >= 0 ? QString::number(n) : t;
}

void ComparacionCFDI::ComparaDocumento(const Documento &doc) {
    if (doc.fecha != dia_) return;
    int fila = -1;
    const QString uuid = doc.uuid.trimmed().toUpper();
    if (!uuid.isEmpty()) fila = porUUID_.value(uuid, -1);
    if (fila < 0) fila = porFolio_.value(claveSerieFolio(doc.serie, doc.folio), -1);
    if (fila >= 0) {
        // A later XML of the same invoice takes its place.
        filas_[fila].sat = doc;
        filas_[fila].conXML = true;
        return;
    }
    Fila r;
    r.estado = Estado::SinFactura;
    r.sat = doc;
    filas_ << r;
}

bool ComparacionCFDI::Compara(const QStringList &archivos, const std::function<bool()> &paso) {
    TCFD cfd(cfdi40);
    for (const QString &archivo : archivos) {
        if (paso && !paso()) return false;
        if (archivo.trimmed().isEmpty()) continue;
        Documento doc;
        switch (LeeDocumento(cfd, archivo, doc)) {
            case Lectura::Comparable:
                ComparaDocumento(doc);
                break;
            case Lectura::Danado: {
                Fila r;
                r.estado = Estado::ArchivoDanado;
                r.archivo = archivo;
                filas_ << r;
                break;
            }
            case Lectura::Omitido:
                break;
        }
    }
    return true;
}
