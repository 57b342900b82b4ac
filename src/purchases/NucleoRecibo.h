#pragma once

#include "data/Tfunc.h"
#include "platform/money/Currency.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <functional>

namespace qv::db {
class Transaction;
}

// One line of a receipt as the lines grid holds it: a wording priced by
// quantity, with the figures the grid keeps in its columns.
struct LineaRecibo {
    QString codigo;  // the wording code as typed (numproducto when shown)
    QString texto;   // the line's description
    qv::Currency importe, descuento, subtotal, iva, retIVA, retISR, total;
    qv::Currency cantidad, precio;  // as captured (stored only by the receipt with concepts)
    int idProducto = 0;             // the wording
};

// The sums of a receipt's lines.
struct TotalesRecibo {
    qv::Currency importe, descuento, subtotal, iva, retIVA, retISR, total;
    qv::Currency subtotalIVA() const { return subtotal + iva; }
};

// Whom the receipt is issued to: a customer, or a subaccount of the major
// account the company names as its receipt type (a sundry debtor).
struct ContraparteRecibo {
    int idCliente = 0;         // 0 for a sundry debtor
    int idCuentaContable = 0;  // the customer's own account or the subaccount
    QString rfc;
    qv::Currency creditoDisponible;
    qv::Currency diasCondPago, diasCondEntrega, diasProntoPago, descProntoPago;
    bool cancelada = false;  // the special customer "CANCELADA": a spoiled number
};

// A counterpart as the window shows it.
struct DatosContraparte {
    ContraparteRecibo contraparte;
    QString nombre, calle, numExt, numInt, colonia, ciudad, codigoPostal, estado, pais;
    qv::Currency limiteCredito;
};

// What a save needs besides the lines.
struct CapturaRecibo {
    int numRecibo = 0;
    // The number is the one the window proposed: when another save took it
    // meanwhile, the save takes the next free one instead of refusing.
    bool numeroPropuesto = false;
    QDate fecha;
    QString tipoPago;    // the payment condition chosen
    QString tipoRecibo;  // the company's receipt type ("CLIENTES" or a major account)
    ContraparteRecibo contraparte;
    int idVendedor = 0;
    QVector<LineaRecibo> lineas;
    // The receipt with concepts stores each line's quantity and price (the
    // plain receipt one unit at the line's amount), takes the payment days
    // typed on its header, and may bill an agency purchase.
    bool conConceptos = false;
    qv::Currency diasCondPago;
    int idCompra = 0;
};

// The part of the receipt windows without widgets: line figures, totals,
// amount in words, the checks, and the save, cancel and delete of a receipt.
// Both receipt windows (customer receipts and receipts with concepts) use it.
class NucleoRecibo {
public:
    // A line of `cantidad` times `precio` with no taxes (the receipt windows
    // carry none): amount and subtotal rounded to cents.
    static LineaRecibo Linea(qv::Currency cantidad, qv::Currency precio);
    static TotalesRecibo Totales(const QVector<LineaRecibo> &lineas);
    // "MIL DOSCIENTOS CINCUENTA PESOS 7/100 M.N.": the whole part in capitals,
    // the currency, the cents without leading zero, and the currency symbol.
    static QString TotalEnLetra(qv::Currency total);
    // The lines' messages collected in one text (empty when all are right);
    // lines with a zero total are not checked (they are not stored either).
    static QString RevisaLineas(const QVector<LineaRecibo> &lineas);
    // The company's next customer receipt number, a proposal only: asked of
    // the numbering helper in a write that is rolled back, so nothing is
    // taken and the save allocates the real one.
    static int NumeroPropuesto();

    // The counterpart of that number: a customer of the company in pesos
    // when the receipt type is "CLIENTES", else the subaccount at that
    // position under `idCuentaTipo`.  False when there is none.
    static bool BuscaContraparte(const QString &tipoRecibo, int idCuentaTipo, int idMoneda, int numero,
                                 DatosContraparte &d);
    // The address of `d` from a row's columns domicilio, numexterior,
    // numinterior, colonia, localidad, codigopostal, estado and pais.
    static void LeeDomicilio(const std::function<QString(const char *)> &columna, DatosContraparte &d);
    // The salesman of that number in the company and branch (0 when none).
    static int BuscaVendedor(int numero, QString &nombre);

    // The receipt printed through the company's receipt template (its rows
    // bound as cxnRecibos) to the destination; empty, or the Spanish reason
    // it could not be printed (the receipt stays saved either way).
    static QString Imprime(int idRecibo, int destino, const QString &archivo = {});
    // The fixed receipt preview "ZAZ_Ududored" (parameter Serie "A", the
    // receipt's rows as cxnRecibos, none for an id of 0): its PDF written to
    // REM/ZAZ_Ududored.pdf under `carpeta` (the program's folder when empty),
    // then shown in the preview.  Empty, or the Spanish reason.
    static QString VistaPrevia(int idRecibo, const QString &carpeta = {});

    // Which field a refused save puts the focus on.
    enum class Campo { Ninguno, CondPago, Contraparte, NumRecibo };
    // Checks of a save, before anything is written: empty when it may go on.
    QString Revisa(const CapturaRecibo &c, Campo &foco) const;
    // Header, lines and the wordings' descriptions, and for a receipt with
    // concepts billing a purchase its link to the purchase and the posting
    // of the receipt, as one unit of work: a refusal anywhere leaves nothing.  The new receipt id, or 0 with
    // Mensaje set.
    int Guarda(const CapturaRecibo &c);
    bool Elimina(int idRecibo);
    bool Cancela(int idRecibo);

    QString Mensaje;
    int NumRecibo = 0;        // the number the last save stored
    bool FalloLinea = false;  // the last save was refused at one of its lines

private:
    int GuardaEnUnidad(const CapturaRecibo &c, Tfunc::Recibo &r, qv::db::Transaction &unidad);
};
