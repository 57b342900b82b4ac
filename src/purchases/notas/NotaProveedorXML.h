#pragma once

// A supplier's credit note read from its stamped CFDI file (3.3 or 4.0), as
// the notes-by-XML window takes it: the document's values through the one
// supplier CFDI reading (LectorGastoCFDI), the supplier found by the issuer's
// RFC, and the invoices the note relates to found among the company's
// supplier invoices, the note's total spread over their balances.  Nothing
// here writes.

#include "documents/LectorGastoCFDI.h"
#include "platform/money/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace qv::purchases {

// One related invoice: its UUID as the note names it and, when the company
// has it registered, its values and the part of the note applied to it.
struct FacturaRelacionada {
    QString uuid;
    int idFactura = 0;  // 0: not registered
    QString numero;     // series and number
    Currency subtotal, iva, total, saldo, porcIVA;
    int idMoneda = 0;
    Currency tipoCambio;
    QString tipoMoneda;
    Currency credito;  // the part of the note applied to it
};

struct NotaProveedorXML {
    qv::documents::GastoCFDI cfdi;
    QString serie;
    QString texto;  // the note's text: series and number
    int numero = 0;
    // The file has no folio: `numero` is the number the note would take
    // now, and the save takes the real one (numeroNotaSinFolio).
    bool numeroPropuesto = false;
    QDate fecha;
    int idProveedor = 0, numProveedor = 0, idCuentaProveedor = 0, idRFC = 0;
    QString nomProveedor;
    std::vector<FacturaRelacionada> facturas;
};

struct LecturaNotaXML {
    // False: nothing is taken; `mensaje` says why ("El archivo … no es un
    // CFDI que se pueda leer: …" for a file that is not a CFDI 3.3 or 4.0).
    bool leida = false;
    QString mensaje;
};

// The leading digits of a folio (at most ten) as the note's number: every
// digit of the text in order, 0 when it has none.
int numeroDeFolioNota(const QString &folio);

// The number a supplier note without folio would take now among the
// company's supplier notes (shown, nothing taken), and the one its save
// takes inside its unit of work: the one shown when still free, else the
// next.
int numeroNotaSinFolioMostrado();
int numeroNotaSinFolio(int mostrado);

// Reads the file for the company of the login state (its RFC and id): the
// receiver must be the company, the issuer must not; the document must be a
// credit note (type "E"), its UUID not registered as a supplier note or
// invoice.  `tipoProveedor` narrows the supplier found by RFC.
LecturaNotaXML leeNotaProveedor(const QByteArray &xml, const QString &tipoProveedor, NotaProveedorXML &nota);
LecturaNotaXML leeNotaProveedorArchivo(const QString &archivo, const QString &tipoProveedor, NotaProveedorXML &nota);

// A folder of notes read the same way, with a few queries for all of them:
// one result per document, in order.
struct NotaLeida {
    LecturaNotaXML lectura;
    NotaProveedorXML nota;
};
// `archivos` names each document in the message of one that cannot be read.
std::vector<NotaLeida> leeNotasProveedor(const std::vector<QByteArray> &xmls, const QString &tipoProveedor,
                                         const QStringList &archivos = {});
std::vector<NotaLeida> leeNotasProveedorArchivos(const QStringList &archivos, const QString &tipoProveedor);

// Whether the company already registered a supplier invoice or a supplier
// note with that UUID (any letter case), through the UUID's index.
bool uuidRegistradoProveedor(const QString &uuid);

// The company's supplier invoice with that UUID (idFactura 0 when none).
FacturaRelacionada facturaProveedorPorUUID(const QString &uuid);

// The company's invoice of the supplier with that number (idFactura 0 when
// none); of two with the number, the one of `serie` first, then the oldest.
FacturaRelacionada facturaProveedorPorNumero(int idProveedor, qint64 numero, const QString &serie = {});

// Spreads `total` over the registered invoices in their order, each taking
// up to its balance; what is left over stays unapplied and is given back.
Currency reparteCredito(Currency total, std::vector<FacturaRelacionada> &facturas);

}  // namespace qv::purchases
