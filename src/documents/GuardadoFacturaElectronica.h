#pragma once

#include "data/RegistroRFC.h"
#include "data/Tfunc.h"
#include "documents/AsientoVenta.h"
#include "documents/ComplementosFactura.h"
#include "platform/db/MemTable.h"
#include "platform/money/Currency.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

// Storing an electronic invoice without any widget: the customer's RFC
// registered again when the document states another name or address, the
// header under the next number of its series, the customer's payment data,
// the lines (a customer's new concept registered with its line), the entry
// through AsientoVenta under one movement number, the related CFDIs, the
// purchase-order and lease data and the complements' records: one unit of
// work, so a refusal at any step leaves nothing written.  The CFDI, its
// files and the provider's stamp are the caller's, once this has committed.
namespace qv::sales {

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

// What the save wrote (so far, while it runs; all of it once committed).
struct FacturaElectronicaGuardada {
    int idFactura = 0;  // 0: refused, `mensaje` says why
    qint64 numero = 0;  // the number the header was stored with
    int numMovimiento = 0;
    Currency fluctuacion;
    int idClienteMetodoPago = 0, idFacturaDetalle = 0, idFacturaCompra = 0, idFacturaArrendamiento = 0;
    // The lines stored, in order: their capture rows, their detail ids and
    // how the entry reads them.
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
    std::function<bool(PasoFacturaElectronica, int fila, const FacturaElectronicaGuardada &hasta)> falla;
};

FacturaElectronicaGuardada guardaFacturaElectronica(const FacturaElectronica &f);

// The posting of an invoice's entry inside the caller's unit: refused
// entries and the tests' failures at each movement's step (`filas`: each
// line's capture row) answered in `mensaje`.
bool contabilizaFacturaElectronica(const PolizaVenta &p, const AsientoVenta &a, const std::vector<int> &filas,
                                   const std::function<bool(PasoFacturaElectronica, int)> &falla, QString &mensaje);

}  // namespace qv::sales
