/*
 * Keeps the sealed XML of invoices and notes in their XML tables and finds the documents whose
 * sealed copy still lacks a stamp. The document type picks table and key column in one place, so
 * writing and reading address the same row. Two factories wrap that write and read as callbacks
 * bound to one document. The pending list comes from two queries, invoices then notes, and is
 * turned into a single notice for the user.
 */
#include "documents/TimbradoSellado.h"

#include "documents/TimbradoCFDI.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <exception>

namespace qv::documents {
namespace {

struct Tabla {
    QString xml, id;
};

// Any type other than Nota falls to the invoice table. The quotes belong to the SQL name because
// it contains a space.
Tabla tablaDe(DocumentoXml tipo) {
    return tipo == DocumentoXml::Nota ? Tabla{QStringLiteral("\"notas xml\""), QStringLiteral("idnota")}
                                      : Tabla{QStringLiteral("\"facturas xml\""), QStringLiteral("idfactura")};
}

}  // namespace

bool guardaSellado(qv::db::Connection &cnn, DocumentoXml tipo, int id, const QString &nombre, const QString &xml,
                   QString &error) {
    if (id <= 0) {
        error = QStringLiteral("El documento no está guardado.");
        return false;
    }
    const Tabla t = tablaDe(tipo);
    try {
        qv::db::Transaction tr(cnn);
        // Table and column names are this file's constants, never input.
        qv::db::Query u(cnn, QStringLiteral("UPDATE %1 SET xmlsellado = :x WHERE %2 = :d").arg(t.xml, t.id));
        u.bind(QStringLiteral("x"), xml).bind(QStringLiteral("d"), id);
        // An update that touches no row means the document has no XML row yet, so one is inserted.
        // nombre is written only then: a later call replaces xmlsellado and leaves nomarchivoxml
        // as it was.
        if (u.exec() == 0) {
            qv::db::Query i(
                cnn,
                QStringLiteral("INSERT INTO %1 (%2, nomarchivoxml, xmlsellado) VALUES (:d, :n, :x)").arg(t.xml, t.id));
            i.bind(QStringLiteral("d"), id).bind(QStringLiteral("n"), nombre).bind(QStringLiteral("x"), xml);
            i.exec();
        }
        tr.commit();
        return true;
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
        return false;
    }
}

QString selladoGuardado(qv::db::Connection &cnn, DocumentoXml tipo, int id) {
    const Tabla t = tablaDe(tipo);
    qv::db::Query q(cnn, QStringLiteral("SELECT xmlsellado FROM %1 WHERE %2 = :d").arg(t.xml, t.id));
    q.bind(QStringLiteral("d"), id);
    q.open();
    // A missing row, a NULL column and an empty text all come back as an empty string. Database
    // exceptions are not caught here, unlike in guardaSellado.
    const QString xml = q.eof() || q.field(QStringLiteral("xmlsellado")).isNull()
                            ? QString()
                            : q.field(QStringLiteral("xmlsellado")).asString();
    q.close();
    return xml;
}

std::function<bool(const QString &, const QString &)> almacenSellado(qv::db::Connection &cnn, DocumentoXml tipo,
                                                                     int id) {
    // cnn is captured by reference, so the connection must outlive the returned function; tipo and
    // id are copied. The error text stays local, so the caller learns of a failure only as false.
    return [&cnn, tipo, id](const QString &nombre, const QString &xml) {
        QString error;
        return guardaSellado(cnn, tipo, id, nombre, xml, error);
    };
}

std::function<QString()> lectorSellado(qv::db::Connection &cnn, DocumentoXml tipo, int id) {
    return [&cnn, tipo, id] { return selladoGuardado(cnn, tipo, id); };
}

QString nombreFacturaCliente(const QString &tipoComprobante, bool guia, const QString &serie, qint64 numero) {
    // The payment type wins over the waybill flag, and its comparison is case sensitive. Serie and
    // number are joined without a space: "A " and 350 give "La factura A350".
    return (tipoComprobante.trimmed() == QLatin1String("pago") ? QStringLiteral("El complemento de pago ")
            : guia                                              ? QStringLiteral("La guía ")
                                                                : QStringLiteral("La factura ")) +
           serie.trimmed() + QString::number(numero);
}

QList<PendienteDeTimbre> pendientesDeTimbre(qv::db::Connection &cnn, int idEmpresa) {
    QList<PendienteDeTimbre> r;
    {
        // The inner join leaves out invoices with no XML row. The separate NULL test on x.xml is
        // needed because NOT LIKE is not true for NULL, and without it documents that hold no
        // stamped XML would be missed. One transport row is enough to name the invoice a waybill.
        qv::db::Query q(
            cnn, QStringLiteral("SELECT f.idfactura AS id, f.serie, f.numfactura AS numero, f.tipocomprobante AS tipo, "
                                "(SELECT COUNT(*) FROM \"facturas transportes\" t WHERE t.idfactura = f.idfactura) "
                                "AS guias FROM facturas f JOIN \"facturas xml\" x ON x.idfactura = f.idfactura "
                                "WHERE f.idempresa = :e AND f.tipofactura = 'Cliente' AND f.estadofactura = 'Activo' "
                                "AND f.uuid = '' AND x.xmlsellado IS NOT NULL AND x.xmlsellado <> '' "
                                "AND (x.xml IS NULL OR x.xml NOT LIKE '%TimbreFiscalDigital%') "
                                "ORDER BY f.idfactura"));
        q.bind(QStringLiteral("e"), idEmpresa);
        for (q.open(); !q.eof(); q.next())
            r.append({DocumentoXml::Factura, int(q.field(QStringLiteral("id")).asInt64()),
                      nombreFacturaCliente(q.field(QStringLiteral("tipo")).asString(),
                                           q.field(QStringLiteral("guias")).asInt64() > 0,
                                           q.field(QStringLiteral("serie")).asString(),
                                           q.field(QStringLiteral("numero")).asInt64())});
    }
    qv::db::Query q(cnn,
                    QStringLiteral("SELECT n.idnota AS id, n.serie, n.numnota AS numero, n.tiponota AS tipo "
                                   "FROM notas n JOIN \"notas xml\" x ON x.idnota = n.idnota "
                                   "WHERE n.idempresa = :e AND n.tipofactura = 'Cliente' AND n.estadonota = 'Activo' "
                                   "AND n.uuid = '' AND x.xmlsellado IS NOT NULL AND x.xmlsellado <> '' "
                                   "AND (x.xml IS NULL OR x.xml NOT LIKE '%TimbreFiscalDigital%') ORDER BY n.idnota"));
    q.bind(QStringLiteral("e"), idEmpresa);
    // Notes are appended after the invoices, so ids ascend only within each kind.
    for (q.open(); !q.eof(); q.next())
        r.append({DocumentoXml::Nota, int(q.field(QStringLiteral("id")).asInt64()),
                  QStringLiteral("La nota de ") + q.field(QStringLiteral("tipo")).asString().trimmed() +
                      QLatin1Char(' ') + q.field(QStringLiteral("serie")).asString().trimmed() +
                      QString::number(q.field(QStringLiteral("numero")).asInt64())});
    return r;
}

QString avisoPendientesDeTimbre(const QList<PendienteDeTimbre> &pendientes) {
    if (pendientes.isEmpty()) return {};
    // The gender is read from the article already in the name: "La factura A350" takes "búsquela",
    // "El complemento de pago A3" takes "búsquelo".
    const auto femenino = [](const PendienteDeTimbre &p) { return p.documento.startsWith(QStringLiteral("La ")); };
    if (pendientes.size() == 1)
        return TimbradoCFDI::AvisoSinTimbrar(pendientes.first().documento, femenino(pendientes.first()), QString(),
                                             femenino(pendientes.first())
                                                 ? QStringLiteral("búsquela en su consulta y use \"Timbrar\"")
                                                 : QStringLiteral("búsquelo en su consulta y use \"Timbrar\""));
    QStringList nombres;
    // Only the first letter is lowered to fit mid-sentence, so "La factura A350" becomes "la
    // factura A350" and the serie keeps its capitals.
    for (const PendienteDeTimbre &p : pendientes) nombres << p.documento.left(1).toLower() + p.documento.mid(1);
    return QStringLiteral("Quedaron guardados sin timbrar: ") + nombres.join(QStringLiteral(", ")) +
           QStringLiteral(". Búsquelos en su consulta y use \"Timbrar\" para timbrarlos.");
}

}  // namespace qv::documents
