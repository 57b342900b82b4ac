#pragma once

// The cancellation of a stamped CFDI, beside the stamping road
// (TimbradoCFDI), shared by the invoice, note, payment receipt and waybill
// windows.  It knows no window: the caller fills the steps and reads the
// result.
//
// The books are checked first: whatever keeps the document from being
// cancelled in the books (Impedimento: a stamped payment receipt, a deposit,
// a stamped note that relates it, a closed month) is named and the provider
// is never asked.  Then the SAT's answer, and the books follow it:
//  - a cancellation of the UUID already recorded as accepted (or a SAT status
//    "Cancelado" recorded beside it) is not asked again: only the book step
//    runs;
//  - otherwise the provider is asked; an answer that is not a fault is
//    recorded with its code and text (the record is checked), and an answer
//    that says the document is cancelled, or was cancelled before, leads to
//    the book step;
//  - a book step that fails leaves the document cancelled at the SAT and
//    pending in the books (Resultado::PendienteLibros): its accepted record
//    makes the next attempt finish it without asking the provider.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace qv::db {
class Connection;
}

namespace qv::documents {

class CancelacionCFDI {
public:
    enum class Resultado {
        Cancelada,        // cancelled at the SAT (or never stamped there) and in the books
        Rechazada,        // the provider did not cancel it: nothing changed in the books
        PendienteLibros,  // cancelled at the SAT, the book step failed
    };

    // Asks the provider to cancel the UUID; its answer as name=value lines
    // ("code=" on a fault, "message="), retries included.  Empty when the
    // document's provider does not cancel through the program: the books only.
    std::function<QStringList(const QString &uuid)> Proveedor;
    // Records a request with the provider's answer; false with the reason.
    std::function<bool(const QString &uuid, const QString &code, const QString &message, QString &porque)> Registrar;
    // True when a cancellation of the UUID is recorded as accepted.
    std::function<bool(const QString &uuid)> CanceladaAntes;
    // The book step; false with the reason.
    std::function<bool(QString &porque)> Libros;
    // What keeps the document from being cancelled in the books, checked
    // before the provider is asked (empty when nothing does).  Not asked
    // for a document the SAT already holds cancelled: its books finish.
    std::function<QString()> Impedimento;
    // Undoes what Impedimento claimed (ReservaFactura's mark) when the SAT
    // did not cancel the document.
    std::function<void()> Liberar;

    Resultado Ejecutar(const QString &uuid);

    // What the last Ejecutar found.
    QStringList Respuesta;     // the provider's answer (empty when not asked)
    bool ConsultoPAC = false;  // the provider was asked
    bool SoloLibros = false;   // a cancellation recorded before: the provider was not asked
    QString ErrorRegistro;     // the reason a record was refused (empty when recorded)
    QString ErrorLibros;       // the reason the book step failed

    // True when the provider's answer means the SAT holds the document
    // cancelled: "CFDI CANCELADO", or cancelled before (code 202, "previamente
    // cancelado").
    static bool Aceptada(const QString &code, const QString &message);
    // True when a fault code came back (the provider refused the request).
    static bool EsFalla(const QStringList &respuesta);
    // The message of a document cancelled at the SAT and pending in the books.
    static QString AvisoPendiente(const QString &porque);
    // CanceladaAntes over the requests of "facturas cancelacion" (invoices,
    // receipts and waybills): an accepted answer or a SAT status "Cancelado".
    static std::function<bool(const QString &uuid)> RegistroFacturas(qv::db::Connection &c);
    // The same over the requests of "notas cancelacion" (notes).
    static std::function<bool(const QString &uuid)> RegistroNotas(qv::db::Connection &c);

    // The provider's settings of a cancellation request (its credentials
    // travel in the request only, never in a message).
    static QStringList Ajustes(const QString &rfc, const QString &userPass, const QString &userId, const QString &url,
                               const QString &motivo, const QString &uuidSustituto);
    // A step done by a procedure that answers a positive number: true when
    // done, else false with the data layer's message in porque.
    static bool Hecho(int resultado, QString &porque);

    // What keeps an invoice (or waybill) from being cancelled in the books:
    // its stamped payment receipts, its deposits, the stamped notes that
    // relate it, the closed month its cancellation would be posted in.
    // `clase` names the document ("La factura", "La guía").
    static QString ImpedimentosFactura(qv::db::Connection &c, int idFactura,
                                       const QString &clase = QStringLiteral("La factura"));
    // ImpedimentosFactura as an Impedimento that also claims the invoice for
    // its cancellation, in one unit of work: its cancellation date is set
    // while it stays in force, so no payment or collection is registered to
    // it meanwhile (the register refuses such an invoice), and a payment
    // saved just before is seen by the check.  LiberaFactura takes the mark
    // off when the SAT did not cancel it; the book step's cancellation keeps
    // its own date.
    static QString ReservaFactura(qv::db::Connection &c, int idFactura,
                                  const QString &clase = QStringLiteral("La factura"));
    static void LiberaFactura(qv::db::Connection &c, int idFactura);
    // Of those, what the SAT itself refuses for: the documents in force that
    // relate it (its stamped payment receipts, the stamped notes that relate
    // it): the window that records a cancellation at the SAT alone asks this.
    static QString RelacionadosVigentes(qv::db::Connection &c, int idFactura,
                                        const QString &clase = QStringLiteral("La factura"));
    // The same for a note: a deposit that collected it, the closed month.
    static QString ImpedimentosNota(qv::db::Connection &c, int idNota);

    // A cancellation left half-way, found when the firm is entered: the
    // SAT's acceptance recorded while the books keep the document in force
    // (a fault in the book step, the program closed before its retry), or an
    // invoice still claimed for a request whose answer never came back (the
    // program closed or lost while it waited) for longer than a request
    // waits.  Pressing "Cancelar" again in its consult finishes either one.
    struct SinTerminar {
        QString documento;         // "La factura A12", "La nota de crédito B3"
        bool aceptadaSAT = false;  // false: claimed, the SAT's answer unknown
    };
    static QList<SinTerminar> SinTerminarAlEntrar(qv::db::Connection &c, int idEmpresa, const QDateTime &ahora);
    // The notice of those (empty when there are none).
    static QString AvisoSinTerminar(const QList<SinTerminar> &pendientes);

    // Tests make the book step fail for a UUID (true), or lose the
    // database in it (an exception).
    static std::function<bool(const QString &uuid)> FallaLibros;
};

}  // namespace qv::documents
