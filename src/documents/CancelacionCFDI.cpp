/*
 * Cancels a stamped document first at the SAT, through the provider, and then in the books, so
 * that a failure between the two can be finished later. Ejecutar drives the sequence through
 * function members set by its caller: look for an earlier acceptance, claim the document, ask the
 * provider, record the answer, cancel in the books. The functions over a connection supply what
 * those steps need: the record of earlier requests, the reasons to refuse, and the claim of an
 * invoice and its release. SinTerminarAlEntrar later finds the documents left halfway, and
 * AvisoSinTerminar words them for the user.
 */
#include "documents/CancelacionCFDI.h"

#include "cfdi/ClientePAC.h"
#include "data/Tfunc.h"
#include "documents/TimbradoSellado.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <exception>

namespace qv::documents {

// When set and true for a uuid, Ejecutar treats the books step as failed without running Libros;
// left unset it has no effect. It is static, so it applies to every CancelacionCFDI object at
// once.
std::function<bool(const QString &uuid)> CancelacionCFDI::FallaLibros;

namespace {

// Upper case without accents, blanks trimmed: the provider's texts vary.
QString normal(const QString &texto) {
    // Form D splits an accented letter into the letter and a combining mark, and the removal of
    // \p{Mn} then drops the mark: " Está cancelado " becomes "ESTA CANCELADO". Texts compared with
    // the result must therefore be written in upper case without accents.
    QString t = texto.trimmed().toUpper().normalized(QString::NormalizationForm_D);
    t.remove(QRegularExpression(QStringLiteral("\\p{Mn}")));
    return t;
}

}  // namespace

// A "code=" entry counts only with text after it: "code=" alone is no fault, "code=202" is one. A
// fault may still mean the document is cancelled, so Ejecutar asks Aceptada as well.
bool CancelacionCFDI::EsFalla(const QStringList &respuesta) {
    for (const QString &l : respuesta)
        if (l.startsWith(QLatin1String("code=")) && !l.mid(5).trimmed().isEmpty()) return true;
    return false;
}

bool CancelacionCFDI::Aceptada(const QString &code, const QString &message) {
    const QString m = normal(message);
    // Compared whole and not with contains: a longer message holding these words may say something
    // else.
    if (m == QLatin1String("CFDI CANCELADO") || m == QLatin1String("CFDI CANCELADO.")) return true;
    // The SAT's code of a document cancelled before, and its texts.
    if (code.trimmed() == QLatin1String("202")) return true;
    // These phrases may stand anywhere in the message: "El CFDI ya fue cancelado ayer" is accepted
    // through "YA FUE CANCELADO".
    for (const char *t : {"PREVIAMENTE CANCELADO", "CANCELADO PREVIAMENTE", "YA FUE CANCELADO",
                          "YA SE ENCUENTRA CANCELADO", "YA ESTA CANCELADO"})
        if (m.contains(QLatin1String(t))) return true;
    return false;
}

QStringList CancelacionCFDI::Ajustes(const QString &rfc, const QString &userPass, const QString &userId,
                                     const QString &url, const QString &motivo, const QString &uuidSustituto) {
    // A blank value still yields its entry, so the list has the same six keys in the same order;
    // without a substitute the last one is just "uuidSustituto=".
    return {QStringLiteral("emisorRFC=") + rfc.trimmed(), QStringLiteral("userPass=") + userPass.trimmed(),
            QStringLiteral("userId=") + userId.trimmed(), QStringLiteral("urlCancelado=") + url.trimmed(),
            QStringLiteral("motivo=") + motivo.trimmed(), QStringLiteral("uuidSustituto=") + uuidSustituto.trimmed()};
}

// Reads the error text from the shared func object, so it must be called right after the operation
// that gave resultado, before another one replaces the text. On success porque is left untouched.
bool CancelacionCFDI::Hecho(int resultado, QString &porque) {
    if (resultado > 0) return true;
    porque = func->MensajeError;
    return false;
}

// The promise not to ask the provider again rests on CanceladaAntes finding the recorded
// acceptance, which makes Ejecutar skip Proveedor.
QString CancelacionCFDI::AvisoPendiente(const QString &porque) {
    return QStringLiteral("El CFDI quedó cancelado ante el SAT y pendiente de cancelar en la contabilidad: ") +
           porque.trimmed() +
           QStringLiteral(" Vuelva a cancelarlo para terminar; no se volverá a solicitar al proveedor.");
}

namespace {

// CanceladaAntes over a table of requests whose rows carry uuid, code,
// message and estado (the SAT status, when queried).
std::function<bool(const QString &)> registroEn(qv::db::Connection &c, const QString &sql) {
    // The connection is captured by reference and must outlive the returned function; the SQL text
    // is copied into it.
    return [&c, sql](const QString &uuid) {
        // A blank uuid identifies no document, and looking it up could match rows stored without
        // one.
        if (uuid.trimmed().isEmpty()) return false;
        qv::db::Query q(c, sql);
        q.bind(QStringLiteral("u"), uuid.trimmed());
        q.open();
        // A document may have several requests, so the rows are read until one shows it cancelled;
        // a refused request does not hide an accepted one.
        for (; !q.eof(); q.next()) {
            if (CancelacionCFDI::Aceptada(q.field(QStringLiteral("code")).asString(),
                                          q.field(QStringLiteral("message")).asString()) ||
                normal(q.field(QStringLiteral("estado")).asString()) == QLatin1String("CANCELADO"))
                return true;
        }
        return false;
    };
}

}  // namespace

std::function<bool(const QString &)> CancelacionCFDI::RegistroFacturas(qv::db::Connection &c) {
    return registroEn(c, QStringLiteral("SELECT code, message, estado FROM \"facturas cancelacion\" WHERE uuid = :u"));
}

// The query still supplies an estado column because registroEn reads it by name for both tables.
std::function<bool(const QString &)> CancelacionCFDI::RegistroNotas(qv::db::Connection &c) {
    // A note's requests keep no SAT status.
    return registroEn(c,
                      QStringLiteral("SELECT code, message, '' AS estado FROM \"notas cancelacion\" WHERE uuid = :u"));
}

// Cancelada means the books are done, and the SAT too when there is a provider. PendienteLibros
// means the SAT holds the document cancelled and the books failed. Rechazada covers the rest: a
// refusal before the request, a request not accepted or not answered, or a books failure with no
// SAT cancellation behind it. The reasons are left in ErrorLibros, ErrorRegistro and Respuesta,
// which are cleared first so that a second run does not show those of the one before.
CancelacionCFDI::Resultado CancelacionCFDI::Ejecutar(const QString &uuid) {
    Respuesta.clear();
    ConsultoPAC = SoloLibros = false;
    ErrorRegistro.clear();
    ErrorLibros.clear();
    bool enSAT = false;  // the SAT holds it cancelled
    bool antes = false;
    try {
        // Without Proveedor the document is cancelled in the books alone, so no earlier request is
        // looked up. If the lookup itself fails the run stops: nothing is claimed yet, and going
        // on could send a second request for a document already cancelled.
        antes = Proveedor && CanceladaAntes && CanceladaAntes(uuid);
    } catch (const std::exception &e) {
        ErrorLibros = QStringLiteral("Error de la base de datos: ") + QString::fromUtf8(e.what()).trimmed() +
                      QStringLiteral(". No se envió la solicitud al SAT.");
        return Resultado::Rechazada;
    }
    // A database lost on the way (a server restarted, a full disk) is a
    // fault of the step it met, never an exception out of the cancellation:
    // before the SAT is asked nothing happened; after the SAT cancelled, the
    // document is pending in the books and the next try finishes it.
    const auto motivo = [](const std::exception &e) {
        return QStringLiteral("Error de la base de datos: ") + QString::fromUtf8(e.what()).trimmed() +
               QStringLiteral(".");
    };
    // What the claim of the books is undone by when the SAT does not cancel.
    bool reservada = false;
    // Releases only a claim this run made: after an earlier acceptance, or with no Impedimento
    // set, reservada stays false and nothing is undone.
    const auto libera = [&] {
        if (!reservada || !Liberar) return;
        try {
            Liberar();
        } catch (const std::exception &) {
            // Left marked: the next cancellation (or its finishing) takes it.
        }
    };
    // The books first: the SAT never cancels what the books would refuse.
    if (!antes && Impedimento) {
        try {
            // An empty text means the books agree and the document is now claimed; a text is the
            // reason for refusing. This step is skipped after an earlier acceptance, since the SAT
            // has already cancelled and the books can only follow.
            ErrorLibros = Impedimento();
        } catch (const std::exception &e) {
            ErrorLibros = motivo(e) + QStringLiteral(" No se envió la solicitud al SAT.");
        }
        if (!ErrorLibros.isEmpty()) return Resultado::Rechazada;
        // Set only after an empty answer, so a refusal or a database error in Impedimento never
        // leads to a release.
        reservada = true;
    }
    if (Proveedor) {
        if (antes) {
            // Tells the caller that this run finishes the books without asking the provider; enSAT
            // makes another books failure end as pending again, not as refused.
            SoloLibros = enSAT = true;
        } else {
            ConsultoPAC = true;
            Respuesta = Proveedor(uuid);
            const QString code = ValorDeLista(Respuesta, QStringLiteral("code"));
            const QString message = ValorDeLista(Respuesta, QStringLiteral("message"));
            // From here on enSAT decides how a failure is told: once it is true, no later fault
            // may return Rechazada.
            enSAT = Aceptada(code, message);
            // A fault is the provider's refusal of the request: nothing to
            // record unless it says the document was cancelled before.
            if ((!EsFalla(Respuesta) || enSAT) && Registrar) {
                // A failed record does not stop the cancellation, because the SAT's answer already
                // stands; it is told apart in ErrorRegistro. The recorded code and message are
                // what a later run reads through CanceladaAntes.
                try {
                    Registrar(uuid, code, message, ErrorRegistro);
                } catch (const std::exception &e) {
                    ErrorRegistro = motivo(e);
                }
            }
            if (!enSAT) {
                // No answer read ("0000": a time-out, an answer cut short):
                // the request may have reached the SAT, so the document stays
                // claimed and the next try (the provider answers one it
                // cancelled before as cancelled) finishes or releases it.
                if (code.trimmed() != QLatin1String("0000")) libera();
                return Resultado::Rechazada;
            }
        }
    }
    bool hecho = false;
    try {
        // Without Libros, hecho stays false and ErrorLibros empty, so the run ends as pending or
        // refused with no reason given.
        if (FallaLibros && FallaLibros(uuid))
            ErrorLibros = QStringLiteral("Falla provocada en la cancelación.");
        else
            hecho = Libros && Libros(ErrorLibros);
    } catch (const std::exception &e) {
        hecho = false;
        ErrorLibros = motivo(e);
    }
    if (hecho) return Resultado::Cancelada;
    // The claim is kept here on purpose: the SAT has cancelled, so the document must not return to
    // normal use before the books follow. It is released below only when no SAT cancellation
    // stands behind it.
    if (enSAT) return Resultado::PendienteLibros;
    libera();
    return Resultado::Rechazada;
}

namespace {

// The first row's text of a query over one document (empty when none).
QString primero(qv::db::Connection &c, const QString &sql, int id) {
    // The query must bind its document as :d and name its column t. A row with a blank text reads
    // the same as no row, which is why callers only test for an empty result.
    qv::db::Query q(c, sql);
    q.bind(QStringLiteral("d"), id);
    q.open();
    const QString t = q.eof() ? QString() : q.field(QStringLiteral("t")).asString().trimmed();
    q.close();
    return t;
}

// The closed month the cancellation would be posted in (today's), as the
// user reads it; empty when it is open.
QString mesCerradoHoy(qv::db::Connection &c, const QString &tabla, const QString &columna, int id) {
    // The month checked is the one of the cancellation, not of the document: a January invoice
    // cancelled in March is stopped by a closed March, not by a closed January. The closing is
    // looked up for the document's own company through the join. tabla and columna go into the SQL
    // as text because names cannot be bound, so they must be fixed names from the code, never user
    // input.
    const QDate hoy = QDate::currentDate();
    qv::db::Query q(c, QStringLiteral("SELECT COUNT(*) AS n FROM \"mes cierres\" m JOIN %1 d ON d.idempresa = "
                                      "m.idempresa WHERE d.%2 = :d AND m.ejercicio = :y AND m.mes = :m AND "
                                      "m.cerrado = 1")
                           .arg(tabla, columna));
    q.bind(QStringLiteral("d"), id).bind(QStringLiteral("y"), hoy.year()).bind(QStringLiteral("m"), hoy.month());
    q.open();
    const bool cerrado = !q.eof() && q.field(QStringLiteral("n")).asInt64() > 0;
    q.close();
    return cerrado ? hoy.toString(QStringLiteral("MM/yyyy")) : QString();
}

// The document as its messages name it: its kind, series and number
// ("La factura A2").
QString nombreFactura(qv::db::Connection &c, int idFactura, const QString &clase) {
    return clase + QLatin1Char(' ') +
           primero(c,
                   QStringLiteral("SELECT serie || CAST(numfactura AS TEXT) AS t FROM facturas WHERE idfactura = :d"),
                   idFactura);
}

}  // namespace

// Returns the first reason found, or empty when there is none: related stamped documents, then
// deposits, then the closed month. After solving one, the user may meet the next on another try.
// clase brings its article ("La factura"), since the messages begin with it.
QString CancelacionCFDI::ImpedimentosFactura(qv::db::Connection &c, int idFactura, const QString &clase) {
    if (const QString sat = RelacionadosVigentes(c, idFactura, clase); !sat.isEmpty()) return sat;
    const QString nombre = nombreFactura(c, idFactura, clase);
    // Only active payment records with a deposit slip count, so a cancelled deposit no longer
    // holds the invoice.
    const QString ficha =
        primero(c,
                QStringLiteral("SELECT CAST(idfichadeposito AS TEXT) AS t FROM \"facturas registro\" "
                               "WHERE idfactura = :d AND idfichadeposito > 0 AND estadoregistropago = "
                               "'Activo' ORDER BY idfacturaregistro LIMIT 1"),
                idFactura);
    if (!ficha.isEmpty())
        return nombre + QStringLiteral(" tiene depósitos relacionados a ella: cancele primero el depósito.");
    // In this message the name falls in the middle of the sentence, so its first letter is
    // lowered: "La factura A2" is written "la factura A2".
    const QString mes = mesCerradoHoy(c, QStringLiteral("facturas"), QStringLiteral("idfactura"), idFactura);
    if (!mes.isEmpty())
        return QStringLiteral("El mes ") + mes +
               QStringLiteral(" está cerrado: no se puede registrar la cancelación de ") + nombre.left(1).toLower() +
               nombre.mid(1) + QStringLiteral(".");
    return {};
}

namespace {

// The claim of an invoice for its cancellation set or taken off; false when
// the procedure refused.
bool marcaCancelacion(qv::db::Connection &c, int idFactura, bool enCurso) {
    qv::db::StoredProc sp(c, QStringLiteral("stpMarcaCancelacionFactura;1"));
    sp.setParam(QStringLiteral("pIDFactura"), idFactura);
    sp.setParam(QStringLiteral("pEnCurso"), enCurso);
    sp.execute();
    // A return value of zero or less is a refusal, the same convention Hecho follows.
    const bool ok = sp.returnValue() > 0;
    sp.close();
    return ok;
}

}  // namespace

// Claims the invoice and returns empty, or returns the reason and leaves it unclaimed, which is
// the answer Ejecutar expects from Impedimento. Mark and check share one transaction, so the mark
// is committed only when the check finds nothing. A committed claim outlasts this call and is
// taken off with LiberaFactura if the SAT does not cancel.
QString CancelacionCFDI::ReservaFactura(qv::db::Connection &c, int idFactura, const QString &clase) {
    qv::db::Transaction t(c);
    // The mark first: it waits for a payment of the same invoice being
    // saved, whose rows the check below then reads.
    if (!marcaCancelacion(c, idFactura, true))
        return QStringLiteral("No se pudo registrar la cancelación en curso de ") + clase.left(1).toLower() +
               clase.mid(1) + QStringLiteral("; no se envió la solicitud al SAT.");
    const QString impedimento = ImpedimentosFactura(c, idFactura, clase);
    if (impedimento.isEmpty())
        t.commit();
    else
        t.rollback();
    return impedimento;
}

// The procedure's refusal is not reported; the mark then simply stays, a case Ejecutar already
// allows for in its release.
void CancelacionCFDI::LiberaFactura(qv::db::Connection &c, int idFactura) {
    marcaCancelacion(c, idFactura, false);
}

// Only documents that are both stamped (with a uuid) and not cancelled hold the invoice; both
// spellings of the cancelled state are left out. The lowest id is named when there are several, so
// the user clears them one at a time. The receipt query also skips a row in which the invoice
// refers to itself.
QString CancelacionCFDI::RelacionadosVigentes(qv::db::Connection &c, int idFactura, const QString &clase) {
    const QString nombre = nombreFactura(c, idFactura, clase);
    // A stamped payment receipt that pays it: the SAT keeps the invoice
    // while the receipt is in force.
    const QString recibo =
        primero(c,
                QStringLiteral("SELECT p.serie || CAST(p.numfactura AS TEXT) AS t FROM \"facturas complpago "
                               "doctorel\" r JOIN facturas p ON p.idfactura = r.idfactura "
                               "WHERE r.idfacturadr = :d AND p.idfactura <> :d AND p.estadofactura NOT IN "
                               "('Cancelado', 'Cancelada') AND p.uuid <> '' ORDER BY p.idfactura LIMIT 1"),
                idFactura);
    if (!recibo.isEmpty())
        return nombre + QStringLiteral(" tiene el complemento de pago ") + recibo +
               QStringLiteral(" timbrado: cancele primero el complemento.");
    // Reached only when no payment receipt holds the invoice. A note is tied to it through its
    // detail lines, and one such line is enough.
    const QString nota = primero(
        c,
        QStringLiteral("SELECT n.tiponota || ' ' || n.serie || CAST(n.numnota AS TEXT) AS t "
                       "FROM \"notas detalles\" d JOIN notas n ON n.idnota = d.idnota "
                       "WHERE d.idfactura = :d AND n.estadonota NOT IN ('Cancelado', 'Cancelada') AND n.uuid <> '' "
                       "ORDER BY n.idnota LIMIT 1"),
        idFactura);
    if (!nota.isEmpty())
        return nombre + QStringLiteral(" tiene la nota de ") + nota +
               QStringLiteral(" timbrada que la relaciona: cancele primero la nota.");
    return {};
}

// The counterpart of ImpedimentosFactura for notes, without the check of related stamped
// documents. It only reads: unlike ReservaFactura it leaves no claim on the note.
QString CancelacionCFDI::ImpedimentosNota(qv::db::Connection &c, int idNota) {
    const QString nota = primero(
        c, QStringLiteral("SELECT tiponota || ' ' || serie || CAST(numnota AS TEXT) AS t FROM notas WHERE idnota = :d"),
        idNota);
    // A note carries its collected amount in its own row, so anything above zero stands for a
    // deposit and no payment records are searched.
    const QString cobrada = primero(
        c,
        QStringLiteral("SELECT CAST(cantidadpagada AS TEXT) AS t FROM notas WHERE idnota = :d AND cantidadpagada > 0"),
        idNota);
    if (!cobrada.isEmpty())
        return QStringLiteral("La nota de ") + nota +
               QStringLiteral(" tiene depósitos relacionados a ella: cancele primero el depósito.");
    const QString mes = mesCerradoHoy(c, QStringLiteral("notas"), QStringLiteral("idnota"), idNota);
    if (!mes.isEmpty())
        return QStringLiteral("El mes ") + mes +
               QStringLiteral(" está cerrado: no se puede registrar la cancelación de la nota de ") + nota +
               QStringLiteral(".");
    return {};
}

// Gathers three groups in order: invoices accepted at the SAT but in force in the books, invoices
// claimed too long ago without an outcome, and accepted notes. ahora is passed in and must follow
// the same clock as the stored fechacancelacion, as the second group compares the two.
QList<CancelacionCFDI::SinTerminar> CancelacionCFDI::SinTerminarAlEntrar(qv::db::Connection &c, int idEmpresa,
                                                                       const QDateTime &ahora) {
    QList<SinTerminar> r;
    // Keeps one entry for each displayed name, the first to arrive. An invoice with several
    // accepted requests is listed once, and one both accepted and still claimed stays as accepted,
    // because the accepted ones are added first.
    const auto agrega = [&r](const QString &documento, bool aceptada) {
        for (const SinTerminar &p : r)
            if (p.documento == documento) return;
        r.append({documento, aceptada});
    };
    // Shared by both invoice queries, so each must call the invoices table f. Whether the count is
    // above zero is passed on to the naming of the document.
    const QString guias =
        QStringLiteral("(SELECT COUNT(*) FROM \"facturas transportes\" t WHERE t.idfactura = f.idfactura) AS guias");
    {
        // Accepted at the SAT, in force in the books.
        qv::db::Query q(c, QStringLiteral("SELECT f.serie, f.numfactura, f.tipocomprobante, c.code, c.message, "
                                          "c.estado, ") +
                               guias +
                               QStringLiteral(" FROM facturas f JOIN \"facturas cancelacion\" c ON c.idfactura = "
                                              "f.idfactura WHERE f.idempresa = :e AND f.tipofactura = 'Cliente' AND "
                                              "f.estadofactura NOT IN ('Cancelado', 'Cancelada') "
                                              "ORDER BY f.idfactura, c.idfacturacancelacion"));
        q.bind(QStringLiteral("e"), idEmpresa);
        // One row comes for each request, and acceptance is judged here and not in the SQL, so
        // that the same rules as in registroEn apply, accents and case included.
        for (q.open(); !q.eof(); q.next())
            if (Aceptada(q.field(QStringLiteral("code")).asString(), q.field(QStringLiteral("message")).asString()) ||
                normal(q.field(QStringLiteral("estado")).asString()) == QLatin1String("CANCELADO"))
                agrega(qv::documents::nombreFacturaCliente(q.field(QStringLiteral("tipocomprobante")).asString(),
                                       q.field(QStringLiteral("guias")).asInt64() > 0,
                                       q.field(QStringLiteral("serie")).asString(),
                                       q.field(QStringLiteral("numfactura")).asInt64()),
                       true);
    }
    {
        // Claimed longer than a request waits for its answer (twice, and a
        // minute more): no clerk is waiting for it any more.
        const QDateTime antes = ahora.addSecs(-(2 * qint64(EsperaProveedor()) + 60));
        // With a provider wait of 60 seconds, only claims older than 2 x 60 + 60 = 180 seconds are
        // listed; a younger one may belong to a cancellation still running at another desk.
        qv::db::Query q(c, QStringLiteral("SELECT f.serie, f.numfactura, f.tipocomprobante, ") + guias +
                               QStringLiteral(" FROM facturas f WHERE f.idempresa = :e AND f.tipofactura = 'Cliente' "
                                              "AND f.estadofactura = 'Activo' AND f.fechacancelacion IS NOT NULL "
                                              "AND f.fechacancelacion < :antes ORDER BY f.idfactura"));
        q.bind(QStringLiteral("e"), idEmpresa)
            .bind(QStringLiteral("antes"), antes.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        for (q.open(); !q.eof(); q.next())
            agrega(qv::documents::nombreFacturaCliente(q.field(QStringLiteral("tipocomprobante")).asString(),
                                   q.field(QStringLiteral("guias")).asInt64() > 0,
                                   q.field(QStringLiteral("serie")).asString(),
                                   q.field(QStringLiteral("numfactura")).asInt64()),
                   false);
    }
    // Notes are found only through an accepted request, judged by code and message alone, as their
    // requests hold no SAT status.
    qv::db::Query q(c, QStringLiteral("SELECT n.tiponota, n.serie, n.numnota, c.code, c.message FROM notas n JOIN "
                                      "\"notas cancelacion\" c ON c.idnota = n.idnota WHERE n.idempresa = :e AND "
                                      "n.tipofactura = 'Cliente' AND n.estadonota NOT IN ('Cancelado', 'Cancelada') "
                                      "ORDER BY n.idnota, c.idnotacancelacion"));
    q.bind(QStringLiteral("e"), idEmpresa);
    for (q.open(); !q.eof(); q.next())
        if (Aceptada(q.field(QStringLiteral("code")).asString(), q.field(QStringLiteral("message")).asString()))
            agrega(QStringLiteral("La nota de ") + q.field(QStringLiteral("tiponota")).asString().trimmed() +
                       QLatin1Char(' ') + q.field(QStringLiteral("serie")).asString().trimmed() +
                       QString::number(q.field(QStringLiteral("numnota")).asInt64()),
                   true);
    return r;
}

QString CancelacionCFDI::AvisoSinTerminar(const QList<SinTerminar> &pendientes) {
    // An empty text means there is nothing to tell the user.
    if (pendientes.isEmpty()) return {};
    const auto estado = [](const SinTerminar &p) {
        return p.aceptadaSAT ? QStringLiteral("cancelada ante el SAT y vigente en la contabilidad")
                             : QStringLiteral("solicitada al SAT sin respuesta recibida");
    };
    if (pendientes.size() == 1) {
        const SinTerminar &p = pendientes.first();
        // The gender is taken from the article that opens the name: "El " gives "Búsquelo", any
        // other beginning gives "Búsquela". A new kind of document must therefore be named with
        // its article.
        const bool femenino = !p.documento.startsWith(QStringLiteral("El "));
        return p.documento + QStringLiteral(" tiene la cancelación sin terminar (") + estado(p) +
               QStringLiteral("). ") + (femenino ? QStringLiteral("Búsquela") : QStringLiteral("Búsquelo")) +
               QStringLiteral(" en su consulta y use \"Cancelar\" para terminarla.");
    }
    QStringList nombres;
    // Each name follows a colon or a semicolon here, so its capital is lowered, and its state goes
    // in brackets because accepted and unanswered documents can share the list.
    for (const SinTerminar &p : pendientes)
        nombres << p.documento.left(1).toLower() + p.documento.mid(1) + QStringLiteral(" (") + estado(p) +
                       QLatin1Char(')');
    return QStringLiteral("Quedaron cancelaciones sin terminar: ") + nombres.join(QStringLiteral("; ")) +
           QStringLiteral(". Búsquelos en su consulta y use \"Cancelar\" para terminarlas.");
}

}  // namespace qv::documents
