#pragma once

#include "documents/ComplementoCartaPorte.h"
#include "documents/ComplementosFactura.h"
#include "documents/DocumentoVenta.h"
#include "platform/money/Currency.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

class TCFD;
namespace qv::db {
class Connection;
}

// The complements of a sales invoice's CFDI that its stored rows give in
// full: the local taxes of its lines and its carta porte 3.1 (CFDI 4.0), the
// notaries', carta porte 2.0 and retail ones (CFDI 3.3), and the foreign
// trade of either.  A saved
// invoice's are read from what its save wrote (its lines as
// leeFacturaGuardada reads them, its carta porte rows), never from a window,
// so the document is the same whoever builds it again.
namespace qv::documents {

class TimbradoCFDI;

// The local-taxes complement: the retentions of the lines that carry one,
// each under the firm's name of the tax.
struct ImpuestosLocalesCFDI {
    struct Retencion {
        QString nombre;
        Currency tasa, importe;
    };
    Currency totalRetenciones;
    std::vector<Retencion> retenciones;
};

// The firm's settings the complements follow.
struct OpcionesComplementosVenta {
    // The name the firm gives its local tax (the payroll tax when blank).
    QString nombreImpuestoLocal;
};

// The local taxes of the document's lines (in their order, those above 0).
ImpuestosLocalesCFDI impuestosLocalesDe(const DocumentoVenta &d, const QString &nombreImpuesto);

// The notaries' complement: the properties, the operation, the notary and
// both sides.  A side in conjugal partnership states its persons with their
// shares; otherwise its one person, without a share.
struct NotariosCFDI {
    struct Inmueble {
        QString tipo, calle, noExterior, noInterior, colonia, localidad, referencia, municipio, estado, pais,
            codigoPostal;
    };
    std::vector<Inmueble> inmuebles;
    int numInstrumento = 0;
    QDate fechaInstrumento;
    Currency montoOperacion, subtotal, iva;
    QString curpNotario;
    int numNotaria = 0;
    QString entidadNotaria, adscripcion;
    struct Persona {
        QString nombre, apPaterno, apMaterno, rfc, curp;
        Currency porcentaje;
    };
    bool coproSocConyugalE = false, coproSocConyugalA = false;
    std::vector<Persona> enajenantes, adquirientes;
};

// The notaries' complement stored as `idFacturaNotario` (its notary and the
// properties' states in the SAT's keys); nothing when there is no such row.
std::optional<NotariosCFDI> notariosGuardados(qv::db::Connection &c, int idFacturaNotario);

// The foreign-trade complement (1.1 on CFDI 3.3, 2.0 on 4.0) as the CFDI
// states it: the SAT's keys of the operation, the dollars, the parties'
// addresses and the goods with their specific descriptions.
struct ComercioExteriorCFDI {
    QString motivoTraslado, tipoOperacion, clavePedimento, incoterm;
    QString numCertificadoOrigen, numExportador;
    Currency tipoCambioUSD, totalUSD;
    DomicilioComercioExterior emisor, receptor, destinatario;
    QString nomDestinatario, numRegIdTrib;  // the addressee's
    QString numRegIdTribReceptor;          // the foreign receiver's; blank for one with a Mexican RFC
    struct Mercancia {
        QString noIdentificacion, fraccionArancelaria, unidadAduana;
        Currency cantidadAduana, valorUnitarioAduana, valorDolares;
        std::vector<ComercioExteriorFactura::Descripcion> descripciones;
        Currency valorDolaresTecleado;  // as the clerk typed and the save stored it
    };
    std::vector<Mercancia> mercancias;
    Currency totalUSDTecleado;  // as the clerk typed and the save stored it
};

// The sentence that refuses a good whose NoIdentificacion names none of the
// document's concepts (the SAT refuses such a complement).
QString mercanciaSinConcepto(const QString &noIdentificacion);

// The SAT's checks of a stored foreign-trade complement against document `d`,
// before anything is sealed: every good names one of its concepts; else
// the USD rate is above zero and each good's dollars and the total typed are
// those worked from the concepts (dolaresComercioExterior).  Empty when it
// passes; else the sentences of what fails.
QString revisaComercioExterior(const ComercioExteriorCFDI &x, const DocumentoVenta &d);

// The foreign-trade complement stored as `idFacturaComExt` for document `d`,
// its goods' dollars worked again from the document's concepts
// (dolaresComercioExterior).  Nothing when there is no such row; nothing,
// with `error`, when it was stored without its parties' addresses (saved
// before they were kept: its window states them from its tab).
std::optional<ComercioExteriorCFDI> comercioExteriorGuardado(qv::db::Connection &c, int idFacturaComExt,
                                                             const DocumentoVenta &d, QString *error = nullptr);

// The tax id abroad a foreign-trade complement states for customer
// `idCliente`: its stored one when its RFC is the generic foreign
// XEXX010101000, blank for a customer with a Mexican RFC (the SAT refuses it
// there).
QString numRegIdTribReceptor(qv::db::Connection &c, int idCliente);

// A customs figure as the complement writes it: two decimals at least, the
// further ones it holds up to `decimales` (CantidadAduana takes three,
// ValorUnitarioAduana up to six: the four an amount keeps).
QString cifraAduana(Currency v, int decimales);

// The retail complement (CFDI 3.3): the customer's purchase order it states
// beside the fixed values of the retailer's structure.
struct DetallistaCFDI {
    QString ordenCompra;
};

struct ComplementosCFDIVenta {
    std::optional<ImpuestosLocalesCFDI> impuestosLocales;
    std::optional<CartaPorteCFDI> cartaPorte31;
    std::optional<CartaPorteCFDI> cartaPorte20;  // a 3.3 invoice's (cartaPorte20Factura)
    std::optional<NotariosCFDI> notarios;
    std::optional<ComercioExteriorCFDI> comercioExterior;
    std::optional<DetallistaCFDI> detallista;
    // A foreign-trade complement is stored without the addresses it states
    // (see comercioExteriorGuardado): a builder without its window refuses it.
    QString comercioExteriorIncompleto;
};

// The complements of document `d` (a saved invoice as leeFacturaGuardada read
// it, or a capture not saved yet, which has no complement rows).  A 4.0
// document's local taxes when it says a line carries one, and its carta porte
// when its rows are stored; a 3.3 document's notaries' and carta porte 2.0
// when stored, and its retail complement (with its purchase order) when it
// says it carries one; either's foreign trade when stored.  Nothing, with `error`, when its stored carta
// porte is refused.
std::optional<ComplementosCFDIVenta> complementosCFDIVenta(qv::db::Connection &c, const DocumentoVenta &d,
                                                          const OpcionesComplementosVenta &o,
                                                          QString *error = nullptr);

// Each adds its complement to the document through the road (which seals it
// again), when the complements hold it.  The document states them in the
// order the SAT's invoices carry them: local taxes, then foreign trade (the
// caller's), then carta porte.
void agregaImpuestosLocales(TimbradoCFDI &road, TCFD &cfd, const ComplementosCFDIVenta &c);
void agregaCartaPorte31(TimbradoCFDI &road, TCFD &cfd, const ComplementosCFDIVenta &c);
void agregaCartaPorte20(TimbradoCFDI &road, TCFD &cfd, const ComplementosCFDIVenta &c);
void agregaNotarios(TimbradoCFDI &road, TCFD &cfd, const NotariosCFDI &n);
// The retail complement, last of a 3.3 document's.
void agregaDetallista(TimbradoCFDI &road, TCFD &cfd, const ComplementosCFDIVenta &c);
// Foreign trade 2.0 on a 4.0 document, 1.1 (with its operation type and a
// subdivision of 0) on a 3.3 one.
void agregaComercioExterior(TimbradoCFDI &road, TCFD &cfd, const ComercioExteriorCFDI &x, bool v40);

}  // namespace qv::documents
