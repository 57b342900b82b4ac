#pragma once

#include "documents/TotalesFactura.h"
#include "platform/money/Currency.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace qv::db {
class Connection;
}

// A sales document as its CFDI states it, without any widget: the header,
// the issuer and the receiver, the lines with their taxes, the rate
// summaries, the totals (added up by TotalesFactura from the lines), the
// related CFDI and the complements stored with it, held by their ids (each
// complement has its own builder; the document only says which are there).
//
// Filled from the rows a sales invoice's save wrote (leeFacturaGuardada), or
// by a window from its capture for a preview of a document not saved yet.
// CFDIVenta builds the comprobante of either version from it.
namespace qv::documents {

// One concept with its taxes, in the currency of the document.
struct LineaDocumento {
    QString claveProdServ, noIdentificacion, claveUnidad, unidad, descripcion;
    QString objetoImp;  // c_ObjetoImp ("01", "02", ...), CFDI 4.0
    Currency cantidad;
    QString valorUnitario;  // as the document states it: the shortest decimal text
    Currency importe, descuento;
    Currency base;  // importe less discount: the base of the IEPS and the ISR withheld
    Currency iva, ieps, retIVA, retISR, impLocal, total;
    // The base of its IVA, transferred and withheld: the subtotal with the IEPS charged.
    Currency baseIVA() const { return TotalesFactura::baseIVA(base, ieps); }
    Currency porcIVA, porcRetIVA, porcRetISR;  // percent: 16 for 16 %
    Currency porcIEPS;                         // fraction: 0.08 for 8 %
    Currency porcRetLocal;                     // percent of a local retention
    bool exenta = false;                       // IVA exempt
    bool tasaCero = false;                     // IVA at the rate of 0
    int idCuentaVentas = 0, idCuentaIVA = 0;   // the subaccounts its entry credits
};

// The IVA (or IEPS) of one rate over the lines of the document.
struct TasaDocumento {
    Currency porcentaje, importe, base;
    // An exempt row's IVA is not a rate of 0: the SAT wants it apart, with
    // its base and neither rate nor amount.
    bool exenta = false;
};

struct RelacionDocumento {
    QString tipo;  // c_TipoRelacion of the row; empty takes the document's
    QString uuid;
};

struct ParteDocumento {
    QString rfc, nombre, regimen;
    QString codigoPostal;  // the receiver's fiscal address (CFDI 4.0)
};

// A global invoice's period (CFDI 4.0).
struct InformacionGlobal {
    QString periodicidad, meses;
    int anio = 0;
};

// The complements stored with the document, by the id of their row (0 when
// the document has none of that kind).
struct ComplementosDocumento {
    int idCartaPorte = 0, idComercioExterior = 0, idNotarios = 0;
    bool impuestosLocales = false;  // some line carries a local tax
    bool detallista = false;        // the retail complement (CFDI 3.3)
};

struct DocumentoVenta {
    int idDocumento = 0;  // 0 for a document not saved yet
    QString version;      // "4.0" or "3.3"
    // c_TipoDeComprobante: "I" an invoice, "E" a credit or debit note, "P" a
    // payment receipt.
    QString tipoDeComprobante = QStringLiteral("I");
    QString serie;
    qint64 folio = 0;
    QDateTime fecha;
    QString formaPago, condicionesDePago, metodoPago, usoCFDI, lugarExpedicion;
    QString exportacion;  // c_Exportacion, CFDI 4.0
    QString tipoMoneda;   // the firm's name of the currency ("Pesos", "Dólares")
    // The SAT key the document states instead of its currency's own ("XXX":
    // a payment receipt, whose amounts are in its complement).
    QString claveMoneda;
    Currency tipoCambio;
    ParteDocumento emisor, receptor;
    std::optional<InformacionGlobal> global;
    QString cuentaPredial;  // every concept's, when there is one
    QString ordenCompra;    // the customer's purchase order (the retail complement states it)
    std::vector<LineaDocumento> lineas;
    // The rates as stored: those above 0 first, then the zero-rated and
    // exempt rows.  A saved document's last rate takes what the others leave
    // of its IVA, so the rates add up to it.
    std::vector<TasaDocumento> tasasIVA, tasasIEPS;
    bool tieneRelacionados = false;
    QString tipoRelacion;  // the document's relation type
    std::vector<RelacionDocumento> relacionados;
    ComplementosDocumento complementos;
    TotalesComprobante totales;
    // As the header stored them: the entry charges the total, and the
    // fluctuation its save worked with fluctuacionVenta (AsientoVenta.h).
    Currency totalPagar, fluctuacion;

    // The SAT key of the currency ("MXN", "USD"; empty for any other), or
    // the one the document states instead.
    QString moneda() const;
    bool enPesos() const;
    // The totals added up from the lines (TotalesFactura, at two decimals).
    TotalesComprobante totalesLineas() const;
    void sumaTotales();  // into `totales`
    // The IVA and IEPS by rate of the lines, as a document not saved yet has them.
    void sumaTasas();
};

// The shortest plain decimal text of an amount ("1160", "0.5", "0"), as the
// CFDI states quantities, prices and amounts.
QString textoDecimal(Currency v);

// Options the firm chooses: how a concept is identified.
struct OpcionesDocumentoVenta {
    // The concept's NoIdentificacion is its stored line's id instead of the
    // product's number (prices with taxes included, and the firms that ask).
    bool identificaPorLinea = false;
};

// The sales invoice as its save stored it (header, lines, rates, related
// CFDI, complements); empty with `error` when it is not there.
std::optional<DocumentoVenta> leeFacturaGuardada(db::Connection &c, int idFactura, const OpcionesDocumentoVenta &o,
                                                 QString *error = nullptr);

}  // namespace qv::documents
