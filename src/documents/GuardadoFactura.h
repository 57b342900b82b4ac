#pragma once

#include "data/RegistroRFC.h"
#include "data/Tfunc.h"
#include "documents/AsientoVenta.h"
#include "documents/CalculoFacturacion.h"
#include "documents/ComplementosFactura.h"
#include "documents/ValidacionFacturacion.h"
#include "platform/db/MemTable.h"
#include "platform/db/Numbering.h"
#include "platform/money/Currency.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

// Storing a customer invoice without any widget, printed or electronic: its
// number taken inside the write, the customer's RFC registered again when
// the document states another name or address, the header, the customer's
// payment data, one detail row per line (a customer's new concept
// registered with its line), the journal entry (the customer's cargo, each
// line's abonos of sales, IVA and IEPS, the cargos of the withholdings)
// under one movement number, the salesman's commission, the related CFDIs,
// the lease and purchase-order data and the complements' records: one unit
// of work, so a refusal at any step leaves nothing written.  The CFDI, its
// files and the provider's stamp are the caller's, once this has committed.
namespace qv::documents {

// The procedures a customer invoice's header and lines are written with:
// the printed ones (a header that comes without a number numbered by its
// own call, one call per line) or the electronic ones (the header numbered
// in its series, the lines in one call).  Every save of a sales invoice (the
// printed and electronic roads here, the waybill's invoice part as a
// FacturaParte) writes them through guardaFactura's one body, which calls
// escribeMaestroFactura and escribeLineasFactura, the only callers of those
// procedures in the sales and freight sources.
enum class ProcedimientosFactura { Impresos, Electronicos };

// The header; its id, 0 or less when refused (the text in func->MensajeError).
// `numero` answers the number an electronic header was stored with;
// `instantaneas` is the parties' snapshot a run of printed documents keeps.
int escribeMaestroFactura(ProcedimientosFactura p, const Tfunc::FacturaMaestro &f, qint64 *numero = nullptr,
                          Tfunc::InstantaneasFactura *instantaneas = nullptr);

// The lines of the header `idFactura`, in order: the number written, or the
// refusal (0 or less, the text in func->MensajeError, the refused line's
// number from 1 in `rechazada`).  Their ids in `ids` unless `sinEsperar`
// (queued in the caller's open db::Pipeline, refused where they are
// answered).  Electronic: in one call; `facturaNueva` when the header was
// written in the caller's unit and has no line yet.  Printed: one call per
// line (a line's own details, such as a concept registered for it, come
// before its call).
int escribeLineasFactura(ProcedimientosFactura p, int idFactura, const std::vector<Tfunc::LineaFacturaElec> &lineas,
                         std::vector<Tfunc::IdsLineaFactura> &ids, int *rechazada = nullptr, bool sinEsperar = false,
                         bool facturaNueva = false);

// The key behind a customer invoice's number: the company, the customer
// side, printed or electronic, the series (as the header's procedures
// number it).  The printed invoices, the waybills and the register of
// invoices issued elsewhere all number within it.
db::Numbering::Scope ambitoFacturaCliente(int idEmpresa, const QString &serie, bool electronica);

// The policy a customer invoice's entry is posted under: "Fac", numbered
// with the invoice, described "Factura: N" and named "la factura S-N" in a
// refusal; every road of the invoices' save posts through it.
PolizaVenta polizaFactura(int numMovimiento, int idFactura, qint64 numero, const QString &serie,
                          const QDateTime &fecha, int idRFC, const QString &tipoPoliza = QStringLiteral("CDO"));

struct CabeceraFacturacion {
    QString serie;
    qint64 numero = 0;  // the number the window proposed, or the clerk typed
    FoliosFacturacion folios;
    int idCliente = 0, idCtaCliente = 0, idVendedor = 0, idMoneda = 0, idRFC = 0, idTipoFactura = 0;
    int idCtaClientesDolares = 0, idCtaFluctuacion = 0, idCtaRetIVA = 0, idCtaRetISR = 0, idCtaIEPS = 0;
    // The subaccount a local tax withheld on a line is charged to.
    int idCtaImpLocal = 0;
    // In another currency: the customer's own subaccount under
    // idCtaClientesDolares when the caller found it already made (0: a
    // single save, or a set of documents saved together, finds or makes it
    // itself).
    int idCtaClienteEnDolares = 0;
    QString tipoPago, tipoMoneda = QStringLiteral("Pesos"), tipoProducto = QStringLiteral("Servicios");
    QString totalLetra, metodoPago, numCtaPago, lugarExp, unidadBienes;
    QString ordenCompra, numRequisicion, numProveedor, numPredial, ubicacion;
    QDateTime fecha;
    Currency tipoCambio;  // 0 in pesos
    Currency diasCondPago, diasCondEntrega, diasProntoPago, descProntoPago;
    bool cancelada = false;      // a cancelled folio: header only
    bool arrendamiento = false;  // the company lets property: the lease data go with it
    int numPedido = 0;
    // The customer's RFC: the document points to its register row; when the
    // name or address it states differ from that row, the RFC is registered
    // again with them in a new row (the document's pointer unchanged).  A gas
    // salesman's buyer (altaRFC) is registered when new.
    QString rfc;
    DatosRFCDocumento datosRFC;
    // The register row `idRFC` as the caller read it with its checks: the
    // document is compared with it instead of reading it again (null: read
    // by the save).
    std::shared_ptr<const qv::db::MemTable> filaRFC;
    bool altaRFC = false;
    // The document states the customer's name and address (a complementary
    // one does not): only then is the RFC registered again with them.
    bool datosCliente = true;
    // A gas company's invoice posts nothing of its own; its salesman's
    // (remisiones) makes a remission of each goods line, with its entry.
    bool gas = false, remisiones = false;
    // A document issued and stamped elsewhere (a workbook import): electronic,
    // with its UUID and SAT payment data, stored under its own number (never
    // renumbered, outside any folio range), its entry as any other's.
    bool importada = false;
    bool electronica = true;
    QString uuid, formaPagoFac, condPago, referencia;
    int idCatFormaPago = 0, idCatMetodoPago = 0, idSucursalComp = 0;
    int ejAprobacion = 0;
    // A run of many documents keeps the parties' snapshot its headers store
    // (company, branch, customer) read once per party for the run; a single
    // save leaves it null and reads them.  Never shared between connections.
    Tfunc::InstantaneasFactura *instantaneas = nullptr;
    // The salesman's commission through its own call after the entry, as
    // before it was booked with the entry (what the booked one is held to).
    bool comisionPorLlamada = false;
    // An imported document (`importada`) whose number the caller has just
    // found free in the same unit of work: not counted again by the save.
    bool numeroRevisado = false;
    // The caller holds a level of the transaction for this document alone
    // and rolls it back whenever the save refuses (an import's document):
    // the save opens no savepoint of its own inside it (db::Transaction
    // joining the level around).
    bool nivelDelLlamador = false;
    // The caller's unit holds this document alone and commits as soon as
    // the save answers (a row of the express sales): the invoice's lines
    // and the entry's go with its COMMIT instead of waiting on their own
    // (the lines' ids are not read back), and a refusal among them is the
    // commit's, which rolls the whole unit back.  The caller
    // rolls its unit back whenever the save refuses (the save opens no
    // level of its own to undo).  Only with nivelDelLlamador (vaConElCommit).
    bool conElCommit = false;
    bool vaConElCommit() const { return conElCommit && nivelDelLlamador; }
    // A register of invoices issued elsewhere (the express sales) stores
    // what its rows bring: the currency they are paid in (0: the document's
    // own), the approval number beside its year, who the lines were captured
    // by (empty: the session's user).
    int idMonedaPago = 0;
    int numAprobacion = 0;
    QString usuario;
    // A sale that needs no RFC (not deductible, or exempt): kept without one
    // when idRFC is 0 instead of refused.
    bool rfcOpcional = false;
    // No purchase-order row: a register's sale has none.
    bool sinDatosCompra = false;
    // The lines' movement (empty: "Salida") and the entry's kind of policy
    // (empty: "CDO"): a fuel station's register books its invoices as
    // "Entrada" lines under "Fac".
    QString tipoMovimientoLineas, tipoPoliza;
};


// The steps of the save in the order they write; the last one (Documento)
// is the caller's, after the commit.
enum class PasoFacturaElectronica {
    Maestro,
    MetodoPagoCliente,
    CargoCliente,
    CargoFluctuacion,
    Detalle,
    MovimientosDetalle,
    CFDIRelacionados,
    Compra,
    Arrendamiento,
    Complementos,
    Documento
};

// One line of the capture: its detail row by name (the invoice's id, the
// moment and the user are the save's), the capture's row it came from and,
// for a wording typed on the line, the customer's concept it registers
// under the number `codigo` proposes (the next free one when another
// concept of the customer holds it).  The wording as typed: the stored one
// loses its trailing blanks.
struct LineaFacturaElectronica {
    int fila = 0;
    bool redaccionNueva = false;
    QString codigo;
    Tfunc::FacturaDetalle detalle;
};

// A related CFDI row: the stored invoice it names, its UUID as shown and
// the relation type it was added with.
struct CFDIRelacionadoFactura {
    int fila = 0;
    int idFacturaRelacionada = 0;
    QString uuid;
    int idTipoRelacion = 0;
};

// What the save wrote (so far, while it runs; all of it once committed),
// printed or electronic.
struct FacturaGuardada {
    int idFactura = 0;  // 0: refused, `mensaje` says why
    qint64 numero = 0;  // the number the header was stored with
    int numMovimiento = 0;
    int idRFC = 0;  // the customer's RFC row the header points to
    Currency fluctuacion;
    int idClienteMetodoPago = 0, idFacturaDetalle = 0, idFacturaCompra = 0, idFacturaArrendamiento = 0;
    // The lines stored, in order: their capture rows, their detail ids (none
    // when they went with the caller's COMMIT) and how the entry reads them.
    std::vector<int> filas, idsDetalle;
    std::vector<LineaDocumento> lineas;
    // The customer's new concepts registered (row, product, number taken),
    // named on their lines once the unit of work is committed.
    struct Redaccion {
        int fila = 0, idProducto = 0;
        qint64 numero = 0;
    };
    std::vector<Redaccion> redacciones;
    // What the clerk is told after the commit: each new concept whose number
    // its line showed was taken meanwhile, with the one it got.
    QStringList avisos;
    // The complements' records as stored.
    ComplementosGuardados complementos;
    QString mensaje;
    bool errorAsiento = false;  // the entry itself was refused
};
using FacturaElectronicaGuardada = FacturaGuardada;
using FacturacionGuardada = FacturaGuardada;

struct FacturaElectronica {
    // The header as the capture fills it; its number is taken by the save
    // (folioInicial: the first of the series' range), its fluctuation worked
    // by the save from the lines.
    Tfunc::FacturaMaestro maestro;
    QString tipoMoneda = QStringLiteral("Pesos");
    // An invoice in zeros: its lines of zeros are stored, no entry is posted.
    bool ceros = false;
    // A foreign receiver: no line carries IVA.
    bool receptorExtranjero = false;
    // With the product catalogue the catalogue keeps its own descriptions.
    bool catalogoProductos = false;
    std::vector<LineaFacturaElectronica> lineas;
    // The customer's RFC register row compared with what the document
    // states (`filaRFC` as the checks read it; null: read by the save).
    DatosRFCDocumento datosRFC;
    std::shared_ptr<const qv::db::MemTable> filaRFC;
    QString numCtaPago;  // the customer's payment data
    CuentasVenta cuentas;
    bool conRelacionados = false;
    std::vector<CFDIRelacionadoFactura> relacionados;
    // The purchase order, or the order the invoice comes from (idPedido).
    struct Compra {
        int idPedido = 0;
        QString ordenCompra, numRequisicion, numProveedor, numTienda, numTicket, quienSolicita;
    } compra;
    bool arrendamiento = false;
    QString numPredial, ubicacion;
    // The complements' records, inside the unit of work once every other
    // record is written.
    ComplementosFactura complementos;
    // Tests: true makes the step fail right after its own write (`fila` the
    // line's capture row for the line steps, 0 otherwise).
    std::function<bool(PasoFacturaElectronica, int fila, const FacturaGuardada &hasta)> falla;
};

// The number the window shows: the next of the company's printed documents
// of the series, from the first folio of its range.
qint64 numeroPropuestoFacturacion(const QString &serie, qint64 folioInicial);

// The one save of a customer invoice: printed (the printed invoice and
// receipt window, the express sales' register, the workbook import: the
// header and lines through the printed procedures) or electronic (the
// electronic invoice window: through the electronic ones, numbered in its
// series), one body for both, so that its number, RFC, currency and
// fluctuation, lines, entry and purchase data are written by the same
// steps whichever road it comes by.
FacturaGuardada guardaFactura(const CabeceraFacturacion &c, const std::vector<LineaFacturacion> &lineas);
FacturaGuardada guardaFactura(const FacturaElectronica &f);

// A customer invoice that is one part of a larger document's save (a
// waybill's invoice part): written inside the caller's unit of work, on its
// level (the caller undoes it when this refuses), through the electronic
// procedures under the number the caller found free there (`maestro`'s
// number, folio, fluctuation and electronic flag are the caller's).  Its
// lines (their date and user, when they have none, the header's and the
// session's) and its related CFDIs, each row as given.  No RFC register,
// payment data, purchase order nor entry of its own: the caller's document
// posts its own entry and keeps its own records beside it, in the same
// unit.
struct FacturaParte {
    Tfunc::FacturaMaestro maestro;
    std::vector<Tfunc::FacturaDetalle> lineas;
    std::vector<CFDIRelacionadoFactura> relacionados;
};
FacturaGuardada guardaFactura(const FacturaParte &f);

// The posting of an invoice's entry inside the caller's unit: refused
// entries and the tests' failures at each movement's step (`filas`: each
// line's capture row) answered in `mensaje`.
bool contabilizaFacturaElectronica(const PolizaVenta &p, const AsientoVenta &a, const std::vector<int> &filas,
                                   const std::function<bool(PasoFacturaElectronica, int)> &falla, QString &mensaje);

// Documents issued elsewhere (an import's, each under its own number found
// free in the caller's unit) saved set by set: every header, register row,
// line and purchase order in one call, the movement numbers as one block,
// every entry in one posting, the rows each one's own save would write.  Takes only what
// entraEnLote allows (no salesman, lease, remissions nor new RFC; in another
// currency only with its exchange rate).  A customer's accounts in another
// currency not made yet (idCtaFluctuacion, idCtaClienteEnDolares 0) are
// made first, in the documents' order, as each one's import and save make
// them alone.
struct FacturacionLote {
    CabeceraFacturacion cabecera;
    std::vector<LineaFacturacion> lineas;
};
bool entraEnLote(const CabeceraFacturacion &c);
// Inside the caller's open unit; each document's result in order.  A
// refusal throws db::DbError: the caller undoes its level and saves each
// document alone, which answers the refused one as it always has.
std::vector<FacturacionGuardada> guardaFacturaLote(const std::vector<FacturacionLote> &documentos);

// The accounts the entry guardaFactura(c, lineas) posts names (the
// customer's in another currency being c.idCtaClienteEnDolares), for a
// caller that reads them from the chart ahead of the save
// (data::CatalogoAdelantado); empty when it posts nothing of its own.
std::vector<qint64> cuentasAsientoFactura(const CabeceraFacturacion &c, const std::vector<LineaFacturacion> &lineas);

}  // namespace qv::documents
