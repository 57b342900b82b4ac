#pragma once

#include "platform/money/Currency.h"

#include <QDate>
#include <QString>
#include <QVector>

// Reads one stamped sales CFDI (3.3 or 4.0) that another system issued for
// the company, for the express sales register: the document is read once
// through the CFDI engine (LectorGastoCFDI, which reads supplier documents
// the same way), then checked as a sale of this company (issuer, receiver,
// UUID not registered) and its customer looked up by RFC in this company.
namespace qv::sales {

struct VentaCFDI {
    QString serie, folio;
    qint64 numFactura = 0;
    // No folio: the number is the next customer invoice number of the
    // company, a proposal the save takes again inside its write.
    bool numeroPropuesto = false;
    QString numFacturaTexto;  // series and number
    QDate fecha;
    QString rfcEmisor, nomEmisor, rfcReceptor;
    QString tipoMoneda;  // "Pesos", "Dólares", or empty for another currency
    Currency tipoCambio;
    Currency subtotal, descuento, iva, retIVA, retISR, ieps, total;
    Currency porcIVA;  // 16 or 0
    Currency porcIEPS;
    // The base at 16 % and what of the subtotal is not taxed at 16 %.
    Currency base16, baseNo16;
    QString uuid;
    int idCliente = 0, numCliente = 0, idCuenta = 0, idRFC = 0;
    QString nomCliente;  // the stored customer's name
};

class LectorVentaCFDI {
public:
    enum Resultado {
        Leida,
        // Not loadable, or not a 3.3 or 4.0 document: nothing is said.
        Ignorada,
        // Another company's sale, a UUID registered, or the company as its
        // receiver: Mensaje says which.
        Rechazada,
    };

    // A reader lives as long as its window: the numbers it gave to documents
    // without folio are not given twice.
    Resultado Lee(const QString &archivo, const QString &rfcEmpresa, int idEmpresa, VentaCFDI &venta);
    QString Mensaje;

private:
    QVector<qint64> numerosDados_;
};

}  // namespace qv::sales
