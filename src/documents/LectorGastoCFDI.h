#pragma once

// Reads from a supplier's CFDI file what the expense panel of the diary entry
// needs: invoice series and number, stamp UUID, issuer RFC, currency,
// subtotal, the document's taxes and total.  The reading knows nothing of the
// window: it hands back a plain record that the panel copies into its edits.

#include "cfdi/TVersionCFD.h"
#include "platform/money/Currency.h"

#include <QString>
#include <QStringList>

// What one CFDI says about an expense.  Amounts are those of the document,
// the IVA split by its rate; the derived values (IVA, percentages) follow the
// panel's rules.
struct GastoCFDI {
    TVersionCFD Version = cfdi32;
    QString Serie;
    // The folio as a whole number: its leading digits (0 when it has none).
    int NumFactura = 0;
    // The folio exactly as the document writes it.
    QString Folio;
    // Empty when the document carries no stamp.
    QString UUID;
    QString RFCEmisor, NomEmisor;
    // The receiver, trimmed: the company a purchase must be addressed to.
    QString RFCReceptor, NomReceptor;
    // The document's date ("yyyy-mm-ddThh:nn:ss" as written) and its
    // exchange rate (0 when it writes none).
    QString Fecha;
    qv::Currency TipoCambio;
    // "Pesos" for MXN, "Dólares" for USD, empty for any other code: the
    // window then keeps the currency it had.
    QString Moneda;
    // TipoDeComprobante as written ("I", "E", ... from 3.3 on; "ingreso",
    // "egreso" before).
    QString TipoComprobante;
    // The UUIDs of the related documents (CfdiRelacionado, trimmed), in
    // document order: 3.3 has one group, 4.0 may repeat it.
    QStringList Relacionados;

    qv::Currency Subtotal;
    qv::Currency Total;
    qv::Currency IVARetenido;
    qv::Currency ISRRetenido;
    qv::Currency IEPS;
    qv::Currency PorcIEPS;
    // Transferred IVA by rate; a rate other than 0, 10 or 16 counts nowhere.
    qv::Currency IVA0;
    qv::Currency IVA10;
    qv::Currency IVA16;
    // From the concepts (3.3 and 4.0): the sum of their discounts, of the
    // bases of their IVA transfers at 16 % and of those at 0 % or exempt.
    qv::Currency Descuento;
    qv::Currency Base16;
    qv::Currency Base0;

    // Derived: the three IVA sums, subtotal + IVA, the IVA rate the panel
    // selects and the withholding percentages over the subtotal.
    qv::Currency IVA;
    qv::Currency SubtotalMasIVA;
    qv::Currency PorcIVA;
    double PorcRetIVA = 0;
    qv::Currency PorcRetISR;

    // The text the panel shows as the invoice number: series and number, or
    // series and folio text when the folio has no leading digits.
    QString NumFacturaTexto() const;
};

class LectorGastoCFDI {
public:
    enum Resultado {
        Leido,
        // Not a CFDI file of a version this reading takes (not XML, not a
        // comprobante, an unknown version): the panel stays as it was.
        Ignorado,
        // The company itself issued the invoice: an expense cannot come from it.
        EmisorPropio,
    };

    // Reads the file into gasto.  rfcEmpresa is the company's RFC (compared
    // trimmed).  gasto is written only when the result is Leido.
    static Resultado Leer(const QString &archivo, const QString &rfcEmpresa, GastoCFDI &gasto);
    // The same from the file's bytes.
    static Resultado LeerBytes(const QByteArray &bytes, const QString &rfcEmpresa, GastoCFDI &gasto);

    // The message shown for EmisorPropio.
    static QString MensajeEmisorPropio(const QString &rfcEmpresa);

private:
    static Resultado leerDocumento(const QByteArray &bytes, const QString &rfcEmpresa, GastoCFDI &gasto);
};
