#pragma once

// Reads from a supplier's CFDI file what the expense panel of the diary entry
// needs: invoice series and number, stamp UUID, issuer RFC, currency,
// subtotal, the document's taxes and total.  The reading knows nothing of the
// window: it hands back a plain record that the panel copies into its edits.

#include "cfdi/TVersionCFD.h"
#include "platform/money/Currency.h"

#include <QString>
#include <QStringList>

namespace qv::documents {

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

// A folio fiscal as the SAT gives it: 8-4-4-4-12 hexadecimal digits
// ("5FB2822E-396D-4725-8521-CDC4BDD20CCF"), compared trimmed.  Nothing else
// (quotes, path pieces, 37 characters) is stored as a UUID or put in a name.
bool esUUIDSAT(const QString &uuid);

// The one reading of a supplier's CFDI (purchases, supplier notes, expenses,
// petty cash, fixed assets, the import of documents): no caller reads a
// supplier document's UUID but through it (scripts/check-uuid-proveedor).
class LectorGastoCFDI {
public:
    enum Resultado {
        Leido,
        // Not a CFDI this reading takes (not XML, not a comprobante, an
        // unknown version, a stamp whose UUID is not a folio fiscal): the
        // panel stays as it was, and `mensaje` says why.
        Ignorado,
        // The company itself issued the invoice: an expense cannot come from it.
        EmisorPropio,
    };
    // The versions a caller takes: any CFDI (3.0 to 4.0), or those stamped
    // today (3.3 and 4.0).
    enum Versiones { Todas, Vigentes };

    // Reads the file into gasto.  rfcEmpresa is the company's RFC (compared
    // trimmed).  gasto is written only when the result is Leido; when it is
    // Ignorado, `mensaje` (when given) takes "El archivo <name> no es un CFDI
    // que se pueda leer: <reason>."
    static Resultado Leer(const QString &archivo, const QString &rfcEmpresa, GastoCFDI &gasto,
                          QString *mensaje = nullptr, Versiones versiones = Todas);
    // The same from the file's bytes; `archivo` names it in the message.
    static Resultado LeerBytes(const QByteArray &bytes, const QString &rfcEmpresa, GastoCFDI &gasto,
                               QString *mensaje = nullptr, const QString &archivo = QString(),
                               Versiones versiones = Todas);

    // The message shown for EmisorPropio.
    static QString MensajeEmisorPropio(const QString &rfcEmpresa);
    // "El archivo <name> no es un CFDI que se pueda leer: <reason>."
    static QString MensajeIlegible(const QString &archivo, const QString &motivo);
    // The same for a file that cannot be opened: it does not exist, or it
    // could not be opened.
    static QString MensajeSinAbrir(const QString &archivo);

private:
    static Resultado leerDocumento(const QByteArray &bytes, const QString &rfcEmpresa, GastoCFDI &gasto,
                                   Versiones versiones, QString &motivo);
};

}  // namespace qv::documents
