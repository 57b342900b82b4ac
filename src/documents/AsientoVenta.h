#pragma once

#include "documents/DocumentoVenta.h"
#include "data/Tfunc.h"
#include "platform/money/Currency.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <vector>

// The journal entry of a sales document, built from the document as its save
// stored it, without any widget: the customer's cargo for the total (and, in
// another currency, the cargo that brings it to pesos on the fluctuation
// account), then for each line the abono to its sales subaccount with the
// abonos of its IVA and IEPS and the cargos of its retentions and local tax,
// in pesos.  The document's pieces (its subtotal, each tax and withholding,
// as its CFDI states them) are each converted once at the rate, rounded once
// to cents, and split over the lines in proportion to their own amounts
// (qv::reparte), so every movement is whole cents and each tax in pesos is
// the document's tax at the rate.  The fluctuation is what balances the
// entry: the pesos of those pieces less the total in the document's currency
// (fluctuacionVenta).  With negative lines (discounts written as lines) a
// line posts once the negative lines that follow it are known: their sum
// comes off its subtotal and its taxes shrink in the same proportion.
//
// The save posts the whole entry in one call, inside its unit of work, under
// one movement number.
namespace qv::documents {

// The accounts of the entry that the lines do not name.
struct CuentasVenta {
    int idCuentaCliente = 0;  // the customer's account in the document's currency
    int idCuentaFluctuacion = 0;
    int idSubCuentaIEPS = 0, idSubCuentaRetIVA = 0, idSubCuentaRetISR = 0, idSubCuentaImpLocal = 0;
};

struct MovimientoVenta {
    enum class Origen { Cliente, Fluctuacion, Linea };
    QString tipo;  // "Cargo" or "Abono"
    int cuenta = 0;
    Currency importe, porcIVA;
    Currency tipoCambio;  // the lines' exchange rate; zero on the customer's cargos
    QString fallo;        // appended after the posting's message when it refuses the movement
    Origen origen = Origen::Linea;
    int linea = -1;  // the document line it comes from (index), -1 for the customer's
};

struct AsientoVenta {
    QList<MovimientoVenta> movimientos;
    QString error;        // an account missing; nothing is posted then
    int lineaError = -1;  // the line that wants it
    bool cuadra() const;  // charges equal credits
};

// The entry of document `d` (a document in zeros posts none: its save does
// not ask for it).
AsientoVenta asientoVenta(const DocumentoVenta &d, const CuentasVenta &c);

// The exchange fluctuation the entry of `d` charges (0 in pesos): the pesos
// of the pieces its lines post less `d.totalPagar`, the total in the
// document's currency.  Every save of a sales document in another currency
// stores this in its header, so the header states what its entry posts.
Currency fluctuacionVenta(const DocumentoVenta &d);
// The same for one line posted on its own (a note's line, applied to an
// invoice): the document of that line alone, for its total.
Currency fluctuacionVenta(const QString &tipoMoneda, Currency tipoCambio, const LineaDocumento &l);

// The document the entry reads, from the header and lines a save has just
// written (the same values the stored invoice gives back: the header's
// currency, rate, date, total and fluctuation; each line's amounts, IVA rate
// and subaccounts), so the save posts its entry without reading the invoice
// again.  `tipoMoneda` is the name of the header's currency; `lineas` in
// the order they were written, each made by lineaAsiento from its row.
LineaDocumento lineaAsiento(const Tfunc::FacturaDetalle &x);
DocumentoVenta documentoAsiento(const Tfunc::FacturaMaestro &f, const QString &tipoMoneda,
                                std::vector<LineaDocumento> lineas);

// What every movement of the entry states besides its amount.
struct PolizaVenta {
    int idEmpresa = 0, numMovimiento = 0, idDocumento = 0;
    QString documento;   // "Fac"
    QString tipoPoliza;  // "CDO"
    int numPoliza = 0;
    QDateTime fecha;
    int idRFC = 0;
    QString descripcion;
    QString nombre;  // the document as a refusal names it: "la factura A-12"
};

// "la factura A-12", "la remisión 15": `clase` ("factura", "remisión"), the
// serie when there is one and the number.
QString nombreDocumentoVenta(const QString &clase, const QString &serie, qint64 numero);

// Empty when the entry's charges equal its credits in pesos; otherwise the
// refusal naming the document ("La póliza de la factura A-12 no cuadra:
// cargos 399.84, abonos 399.86. ").  Every posting of a sales entry asks it
// first and writes nothing when it answers.
QString descuadreAsientoVenta(const PolizaVenta &p, const AsientoVenta &a);

// Posts the entry through the ledger's batch posting, once it balances
// (descuadreAsientoVenta).  False with the refusal, or the posting's text and
// the refused movement's, in `mensaje`.
bool posteaAsientoVenta(Tfunc &func, const PolizaVenta &p, const AsientoVenta &a, QString &mensaje);
// The entry with more lines of other documents under the same movement (a
// salesman's commission), each given whole, posted together after it in one
// call; a refused one of them appends `falloOtras`.
bool posteaAsientoVenta(Tfunc &func, const PolizaVenta &p, const AsientoVenta &a,
                        const std::vector<Tfunc::MovimientoContable> &otras, const QString &falloOtras,
                        QString &mensaje);
// The entry's movements whole, as the batch posting writes them: a save of
// many documents posts all of theirs in one call.
std::vector<Tfunc::MovimientoContable> movimientosAsientoVenta(const PolizaVenta &p, const AsientoVenta &a);

}  // namespace qv::documents
