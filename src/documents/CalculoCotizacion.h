#pragma once

#include "documents/TotalesFactura.h"
#include "platform/money/Currency.h"
#include "platform/money/Rate.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The amounts of a quotation without any widget: one line as the clerk
// captures it, its withholdings, the document totals and the conversion of a
// dollar quotation to pesos.  Lines are rounded once, at cents, through the
// invoice's TotalesFactura, so a quotation and the invoice made from it state
// the same figures.
namespace qv::documents {

// How the IEPS of a line is found: a rate over the subtotal, a rate already
// included in the price typed (the company's prices include tax), or a
// fixed factor per unit taken out of the price (fuel stations).
enum class ModoIEPS { Tasa, PrecioConImpuesto, FactorPorUnidad };

// A fuel of a fuel station: the monthly rate ("porcentajes tasas") that
// holds its IEPS per litre, and the warning for a month without it.
struct CombustibleIEPS {
    QString tasa, aviso;
};

// The fuel a sales subaccount sells, by its fixed name ("GASOLINA MAGNA",
// "GASOLINA PREMIUM", "DIESEL", compared trimmed and upper-cased); none for
// any other subaccount.
std::optional<CombustibleIEPS> combustibleIEPS(const QString &nomFijoCuenta);

struct RetencionesPartida {
    bool tiene = false;
    Currency porcIVA;  // percent (10.6667 shown for two thirds)
    Currency porcISR;  // percent
    bool dosTercios = false;  // the IVA withheld is two thirds of the IVA charged
};

// The one table of the withholdings on a sales line (quotation, pre-invoice
// and invoice alike), by the fixed name of its sales subaccount, the person
// types of company and customer and the company's regime; only in pesos:
//  - a legal-entity company's commissions to an individual ("Comisiones
//    RetIVA"): 10 % IVA;
//  - an individual's fees, rent of premises and commissions to a legal
//    entity: two thirds of the IVA (RLIVA art. 3) and 10 % ISR (LISR arts.
//    106 and 116; 1.25 % in the simplified trust regime, LISR art. 113-J;
//    none in the fiscal incorporation regime and on commissions); medical
//    fees: 10 % ISR; rent of a dwelling (IVA exempt): 10 % ISR; any other
//    line of a simplified-trust individual: 1.25 % ISR;
//  - to a legal-entity customer, whoever sells: freight 4 % IVA (LIVA art.
//    1-A II c) and scrap the whole IVA (LIVA art. 1-A II a).
RetencionesPartida retencionesCotizacion(const QString &nomFijoCuenta, const QString &tipoPersonaEmpresa,
                                         const QString &tipoPersonaCliente, const QString &tipoMoneda,
                                         const QString &regimenEmpresa = {});

// The fixed name of the sales subaccount of scrap, whose sale to a legal
// entity the law makes the buyer withhold (its legend on the document).
bool esChatarra(const QString &nomFijoCuenta);
// The legend a document of scrap states, added to its observations once:
// empty observations take it; others that do not hold it yet get ". " and it.
QString observacionesConLeyendaChatarra(const QString &observaciones);

// The line as typed in the entry area.
struct PartidaCapturada {
    Currency cantidad, precio;
    Currency importeTecleado;  // the "Subtotal" edit, used when quantity and price are blank
    Currency descuento;
    Currency porcIVA;  // percent; 0 without IVA
    bool exenta = false;
    Currency porcIEPS;  // fraction (0.08), or the factor per unit
    ModoIEPS modoIEPS = ModoIEPS::Tasa;
    RetencionesPartida retenciones;
};

// One line of the quotation: what the grid shows and the save writes.
struct LineaCotizacion {
    QString codigo, redaccion, unidad;
    QString nomFijoCuenta;  // fixed name of the sales subaccount, which decides the withholdings
    int idProducto = 0, idCuentaPartida = 0, idCuentaIVA = 0;
    bool redaccionEncontrada = false;  // the code named a stored redaction of the catalogue
    bool exenta = false;
    Currency cantidad;
    Currency precio;         // unit price without IEPS
    Currency precioConIEPS;  // as typed, when the IEPS is inside the price
    Currency importe, descuento, subtotal, ieps, iva, retIVA, retISR, total;
    Currency porcIVA, porcIEPS;
    ModoIEPS modoIEPS = ModoIEPS::Tasa;
    RetencionesPartida retenciones;
};

// A line's figures into the detail row a save writes (an invoice's,
// remission's or quotation's: their rows name them alike): unit price,
// quantity, amounts, rates, withholdings, IEPS and the sales and IVA
// subaccounts.
template <class Detalle>
void importesADetalle(Detalle &d, const LineaCotizacion &l) {
    d.precioUnitario = qv::Rate::fromCurrency(l.precio);
    d.cantidad = l.cantidad;
    d.importe = l.importe;
    d.importeDescto = l.descuento;
    d.subtotal = l.subtotal;
    d.porcentajeIVA = l.porcIVA;
    d.iva = l.iva;
    d.subtotalAntRet = l.subtotal + l.iva;
    d.tieneRetenciones = l.retenciones.tiene;
    d.porcentajeRetIVA = l.retenciones.porcIVA;
    d.porcentajeRetISR = l.retenciones.porcISR;
    d.retIVA = l.retIVA;
    d.retISR = l.retISR;
    d.porcentajeIEPS = l.porcIEPS;
    d.ieps = l.ieps;
    d.totalPagar = l.total;
    d.idCuentaContable = l.idCuentaPartida;
    d.idCuentaIVA = l.idCuentaIVA;
}

// The withholdings a line states, checked again at the save against those
// due now (the customer or the currency may have changed since the line was
// added): one sentence for each disagreement, none when it agrees.
QStringList revisaRetencionesLinea(const LineaCotizacion &l, const QString &tipoPersonaEmpresa,
                                   const QString &tipoPersonaCliente, const QString &tipoMoneda,
                                   const QString &regimenEmpresa = {});

// Computes a line.  Quantity and price blank with an amount typed: one unit
// at that amount.  A discount never makes the subtotal negative (the window
// refuses a discount above the amount before it gets here).
LineaCotizacion calculaPartida(const PartidaCapturada &p);

struct TotalesCotizacion {
    Currency importe, descuento, subtotal, ieps, iva, retIVA, retISR, total;
    QString totalLetra;
};

// The document totals: sums of what the lines state, and the total in words.
TotalesCotizacion totalesCotizacion(const std::vector<LineaCotizacion> &lineas, const QString &tipoMoneda,
                                    const QString &simbolo);

// A dollar line stated in pesos at `tipoCambio`: each amount converted and
// rounded to cents, the subtotal and total added up again from them.
LineaCotizacion lineaEnPesos(const LineaCotizacion &l, Currency tipoCambio);

// Spreads a global discount over the lines in proportion to their amounts
// (the last line takes the cents the rounding leaves), each line computed
// again with its share; a discount above the amount total is refused (false,
// nothing changed).
bool repartirDescuento(std::vector<LineaCotizacion> &lineas, Currency descuento);

}  // namespace qv::documents
