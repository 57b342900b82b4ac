#pragma once

#include "documents/CalculoCotizacion.h"
#include "documents/DocumentoVenta.h"

#include <QString>
#include <vector>

// The amounts of a printed invoice or receipt without any widget.  A line is
// worked out by the quotation's arithmetic (TotalesFactura, rounded once at
// cents), so the printed invoice, the quotation and the electronic invoice
// state the same figures for the same line; what is the printed invoice's
// own is which withholdings the customer makes and the header's IVA rate.
namespace qv::documents {

// The parties a withholding depends on.
struct PartesFacturacion {
    QString tipoPersonaEmpresa;  // "Moral" / "Física"
    QString tipoPersonaCliente;
    QString tipoMoneda;  // "Pesos", "Dólares"
};

// The withholdings of a line by the fixed name of its sales subaccount: the
// quotation's rules, and 10 % ISR on the rent of a dwelling that an
// individual lets to a legal entity (LISR art. 116; the rent is IVA exempt).
RetencionesPartida retencionesFacturacion(const QString &nomFijoCuenta, const PartesFacturacion &p);

// A line as captured in the services or goods panel.
struct CapturaFacturacion {
    bool bienes = false;  // goods take no discount
    Currency cantidad, precio, importeTecleado, descuento;
    Currency porcIVA;  // percent; 0 without IVA
    bool exenta = false;
    QString nomFijoCuenta;  // the sales subaccount's fixed name
    // Fuel stations (services lines): the month's IEPS per litre of the
    // line's fuel, inside the price typed; 0 for anything else.
    Currency factorIEPS;
    // Gas companies (goods lines) type their prices with the IVA in them.
    bool precioConIVA = false;
};

// One line of the document: what the grid shows and the save writes.
struct LineaFacturacion : LineaCotizacion {
    int numPartida = 0;
    int numRemision = 0;  // a gas salesman's remission of the goods line
    // A complementary document's line: the invoice whose IVA it completes
    // (it carries only that IVA, no sale).
    int idFacturaOriginal = 0;
    QString nomFijoCuenta;
    // A concept taken from another customer's list: the save registers it
    // as this customer's own, under the line's code.
    bool redaccionDeOtroCliente = false;
    // A local tax withheld on the line (a state's tax on payroll): its rate
    // and amount, which the line's total already leaves out.
    Currency porcRetLocal, impLocal;
};

LineaFacturacion calculaLineaFacturacion(const CapturaFacturacion &c, const PartesFacturacion &p);

// The document totals and the amount in words.
TotalesCotizacion totalesFacturacion(const std::vector<LineaFacturacion> &lineas, const QString &tipoMoneda,
                                     const QString &simbolo);

// The header's IVA rate: the first line's when above zero, else the second
// distinct rate of the lines in order (0 when there is none).
Currency porcIVAEncabezado(const std::vector<LineaFacturacion> &lineas);

// The document the entry of a printed invoice or remission reads: its lines
// with an amount, in `tipoMoneda` at `tipoCambio` (none in pesos), for the
// total of those lines, and the fluctuation that entry charges
// (fluctuacionVenta), which the header stores.
DocumentoVenta documentoFacturacion(const std::vector<LineaFacturacion> &lineas, const QString &tipoMoneda,
                                    Currency tipoCambio);
inline Currency fluctuacionFacturacion(const std::vector<LineaFacturacion> &lineas, const QString &tipoMoneda,
                                       Currency tipoCambio) {
    return documentoFacturacion(lineas, tipoMoneda, tipoCambio).fluctuacion;
}

}  // namespace qv::documents
