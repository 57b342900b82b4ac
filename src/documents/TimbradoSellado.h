#pragma once

// The sealed document a saved CFDI keeps in the database beside its stamped
// XML ("facturas xml" / "notas xml", column xmlsellado): the stamping road
// stores it before it writes the unstamped file, and a later stamp sends
// this copy, so a document is never left unstampable by a file the disk lost
// or cut short.  Also the list of the documents still waiting for their
// stamp, that the program offers when a firm is entered.

#include "documents/XmlGuardado.h"

#include <QList>
#include <QString>
#include <functional>

namespace qv::db {
class Connection;
}

namespace qv::documents {

// Stores (or replaces) the sealed text of the document `id` in one unit of
// work; false with the reason in `error`.
bool guardaSellado(qv::db::Connection &cnn, DocumentoXml tipo, int id, const QString &nombre, const QString &xml,
                   QString &error);
// The sealed text kept for the document (empty when none).
QString selladoGuardado(qv::db::Connection &cnn, DocumentoXml tipo, int id);

// The road's two stores of the sealed copy for one document.
std::function<bool(const QString &nombre, const QString &xml)> almacenSellado(qv::db::Connection &cnn,
                                                                              DocumentoXml tipo, int id);
std::function<QString()> lectorSellado(qv::db::Connection &cnn, DocumentoXml tipo, int id);

// A customer document of the invoices' table as the messages name it ("El
// complemento de pago A3", "La guía A12", "La factura A350"): by its kind of
// comprobante, and whether it is a waybill.
QString nombreFacturaCliente(const QString &tipoComprobante, bool guia, const QString &serie, qint64 numero);

// A saved document of the firm, active, with no folio fiscal, whose sealed
// copy waits for the provider's stamp.
struct PendienteDeTimbre {
    DocumentoXml tipo = DocumentoXml::Factura;
    int id = 0;
    QString documento;  // "La factura A350", "La nota de crédito N12"…
};
QList<PendienteDeTimbre> pendientesDeTimbre(qv::db::Connection &cnn, int idEmpresa);
// What the start tells the user about them (empty when there are none).
QString avisoPendientesDeTimbre(const QList<PendienteDeTimbre> &pendientes);

}  // namespace qv::documents
