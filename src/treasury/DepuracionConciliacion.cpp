/*
 * Settles the difference between what the bank statement and the books hold for one cheque or
 * deposit voucher. The constructor looks up the ids the postings need, and revisaCuenta has to
 * succeed before aplica, which uses the ledger account without testing it. aplica checks the
 * document, its lines and its journal entry first, and then, inside one transaction, adds a detail
 * line, records the adjustment, posts it in the journal, moves the document's total and refreshes
 * its reconciliation. Both methods answer with an empty string on success and with the user's
 * message otherwise.
 */
#include "treasury/DepuracionConciliacion.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace qv::treasury {

namespace {

// The journal entry a payment or voucher received when it was saved.
struct PolizaDocumento {
    int numMovimiento = 0, numPoliza = 0, ejercicio = 0, mes = 0;
    QString tipoPoliza;
    QDateTime fecha;
};

// Takes the entry with the lowest id among those that match. The filter becomes part of the SQL
// text and must contain the :i placeholder that is bound below. When nothing matches, p is left
// untouched, so a second filter can be tried with the same object.
bool polizaDe(const QString &filtro, int id, PolizaDocumento &p) {
    qv::db::Query q(
        func->Conexion(),
        QStringLiteral("SELECT nummovimiento, numpoliza, tipopoliza, fecha, ejercicio, mes FROM contabilidad "
                       "WHERE %1 ORDER BY idcontabilidad LIMIT 1")
            .arg(filtro));
    q.bind(QStringLiteral("i"), id);
    q.open();
    if (q.eof()) return false;
    p.numMovimiento = q.field(QStringLiteral("nummovimiento")).asInteger();
    p.numPoliza = q.field(QStringLiteral("numpoliza")).asInteger();
    p.tipoPoliza = q.field(QStringLiteral("tipopoliza")).asString();
    p.fecha = q.field(QStringLiteral("fecha")).asDateTime();
    p.ejercicio = q.field(QStringLiteral("ejercicio")).asInteger();
    p.mes = q.field(QStringLiteral("mes")).asInteger();
    return true;
}

// Gives 0 both when there is no row and when the column is null. The queries passed in are shared
// through qry, hence the close before binding and the one after reading.
int idDeConsulta(qv::db::Query &q, const char *parametro, const QString &valor, const char *columna) {
    q.close();
    q.bind(QString::fromLatin1(parametro), valor);
    q.open();
    const int id = q.eof() || q.field(QString::fromLatin1(columna)).isNull()
                       ? 0
                       : q.field(QString::fromLatin1(columna)).asInteger();
    q.close();
    return id;
}

}  // namespace

DepuracionConciliacion::DepuracionConciliacion() {
    const int mayor = func->IDCuentaPorNomFijo(QStringLiteral("GASTOS NO DEDUCIBLES"));
    // 0 marks an account that was not found; revisaCuenta tests for it and searches again.
    IDCuentaDepuracion = mayor > 0 ? func->IDSubCuentaPorNomFijo(mayor, QStringLiteral("Diferencias")) : 0;
    IDTipoOperacion =
        idDeConsulta(qry->TipoOperacion, "pTipoOperacion", QStringLiteral("Gastos directos"), "idtipooperacion");
    IDCobranza = idDeConsulta(qry->CobranzasTipo, "pTipoCobranza", QStringLiteral("Otros ingresos"), "idcobranza");
}

// Does nothing if the account is already known. Otherwise it looks for a subaccount under another
// name than the constructor's and keeps it. An empty result therefore means that
// IDCuentaDepuracion is above 0.
QString DepuracionConciliacion::revisaCuenta() {
    if (IDCuentaDepuracion > 0) return {};
    const int mayor = func->IDCuentaPorNomFijo(QStringLiteral("GASTOS NO DEDUCIBLES"));
    if (mayor <= 0) return QStringLiteral("No se encontró la cuenta de Gastos No Deducibles");
    IDCuentaDepuracion = func->IDSubCuentaPorNomFijo(mayor, QStringLiteral("Depuración Conciliación"));
    if (IDCuentaDepuracion <= 0)
        return QStringLiteral("No se encontró la cuenta de Gastos No Deducibles: Depuración Conciliación");
    return {};
}

QString DepuracionConciliacion::aplica(const LineaDepuracion &l, const QDate &fecha) {
    // The cheque id decides the kind of document; the voucher id counts only when there is no
    // cheque.
    const bool esCheque = l.idCheque > 0;
    const int id = esCheque ? l.idCheque : l.idFicha;
    const QString doc = esCheque ? QStringLiteral("CH: ") : QStringLiteral("Ficha: ");
    const QString fin = l.referencia + QStringLiteral(". ");
    // The document: its bank account, total and the sum of its lines.
    qv::db::Query q(func->Conexion(),
                    esCheque ? QStringLiteral("SELECT idbancocuenta, totalcheque AS total, (SELECT COALESCE("
                                              "SUM(cantidadpagada), 0) FROM \"cheques detalles\" d WHERE d.idcheque = "
                                              "c.idcheque) AS lineas FROM cheques c WHERE idcheque = :i")
                             : QStringLiteral("SELECT idbancocuenta, totalficha AS total, 0 AS lineas "
                                              "FROM vista_fichas_deposito f WHERE idficha = :i"));
    q.bind(QStringLiteral("i"), id);
    q.open();
    // A document that is not found gives account 0 and so ends in the same refusal as one without
    // a bank account.
    const int cuentaBanco = q.eof() ? 0 : q.field(QStringLiteral("idbancocuenta")).asInteger();
    const Currency total = q.eof() ? Currency() : q.field(QStringLiteral("total")).asCurrency();
    // A voucher's lines marked to subtract take their amount off it.
    const Currency lineas = q.eof()     ? Currency()
                            : esCheque ? q.field(QStringLiteral("lineas")).asCurrency()
                                       : func->CantidadPagadaFicha(id);
    q.close();
    if (cuentaBanco <= 0)
        return (esCheque ? QStringLiteral("No se localizó la cuenta de Banco, CH: ")
                         : QStringLiteral("No se localizó la cuenta de Banco, Ficha: ")) +
               fin;
    // Lines and total must agree beforehand, because the new line and the total are later moved by
    // the same difference. With both at 1,000.00 and a difference of 50.00, both end at 1,050.00.
    if (lineas != total)
        return (esCheque
                    ? QStringLiteral("No se puede depurar el cheque porque no concuerda la cantidad de detalle con el "
                                     "total, CH: ")
                    : QStringLiteral("No se puede depurar la ficha porque no concuerda la cantidad de detalle con el "
                                     "total, Ficha: ")) +
               fin;
    PolizaDocumento p;
    // A voucher's entry is looked up first by the reference columns and, if none is found, by the
    // document's own; a cheque's by the reference columns only.
    const bool hayPoliza = esCheque
                               ? polizaDe(QStringLiteral("documentoref = 'CH' AND iddocumentoref = :i"), id, p)
                               : polizaDe(QStringLiteral("documentoref = 'Ficha' AND iddocumentoref = :i"), id, p) ||
                                     polizaDe(QStringLiteral("documento = 'Ficha' AND iddocumento = :i"), id, p);
    if (!hayPoliza)
        return (esCheque ? QStringLiteral("No se encontró la contabilidad original del cheque, CH: ")
                         : QStringLiteral("No se encontró la contabilidad original de la ficha. Ficha: ")) +
               fin;
    // Statement less books: 1,050.00 against 1,000.00 gives 50.00, and 950.00 gives -50.00. The
    // sign steers the steps that follow.
    const Currency d = l.cantEdoCta - l.cantConta;

    // Every write of the line in one unit of work: a refusal leaves none of them.
    qv::db::Transaction tr(func->Conexion());
    int detalle = 0;
    if (esCheque) {
        Tfunc::ChequeDetalle c;
        c.idCheque = l.idCheque;
        c.idCuentaContable = IDCuentaDepuracion;
        // The cheque line carries the difference with its sign, unlike the voucher line, which
        // holds a positive amount and a flag to subtract.
        c.cantidadPagada = d;
        c.idTipoOperacion = IDTipoOperacion;
        c.referencia = QStringLiteral("Depuración");
        detalle = func->AltaChequesDetalles(c);
        if (detalle <= 0)
            return func->MensajeError + (d > Currency() ? QStringLiteral("CH: ") : QStringLiteral(" CH: ")) + fin;
    } else {
        qv::db::Query primera(func->Conexion(), QStringLiteral("SELECT idbanco, numcobro, formapago FROM "
                                                               "\"fichas deposito detalles\" WHERE idficha = :i "
                                                               "ORDER BY idfichadetalle LIMIT 1"));
        primera.bind(QStringLiteral("i"), id);
        primera.open();
        Tfunc::FichaDetalle f;
        f.idFicha = l.idFicha;
        f.idCuentaContable = IDCuentaDepuracion;
        // A deposit the bank credited less than booked takes the
        // difference off the voucher: a subtracting line of its amount.
        f.cantidadPagada = d.abs();
        f.restar = d < Currency();
        // The new line takes the bank, collection number and payment form of the voucher's first
        // line. If there is none, they keep the defaults of FichaDetalle.
        if (!primera.eof()) {
            f.idBanco = primera.field(QStringLiteral("idbanco")).asInteger();
            f.numCobro = primera.field(QStringLiteral("numcobro")).asInteger();
            f.formaPago = primera.field(QStringLiteral("formapago")).asString();
        }
        primera.close();
        f.idCobranza = IDCobranza;
        f.descripcion = QStringLiteral("Depuración de la Conciliación");
        detalle = func->AltaFichasDetalles(f);
        if (detalle <= 0)
            return QStringLiteral("Hubo errores al guardar el detalle de la depuración de la ficha. Ficha: ") + fin;
    }
    // The detail id goes into the argument of its own kind, with 0 in the other. The id returned
    // here identifies the adjustment in the two journal movements below.
    const int depura =
        func->AltaDepuraConcilia(fecha.startOfDay(), l.idCheque, l.idFicha, l.idEstadoCuenta, l.cantConta, l.cantEdoCta,
                                 d, IDCuentaDepuracion, cuentaBanco, esCheque ? detalle : 0, esCheque ? 0 : detalle);
    if (depura <= 0) return u' ' + func->MensajeError;
    // The bank's side follows the statement: a payment the bank took more
    // for, or a deposit it credited less, takes more out of the bank account.
    // (A payment's lines abono the bank, a voucher's cargo it.)
    const bool sacaDelBanco = esCheque ? d > Currency() : d <= Currency();
    // The journal gets the amount without its sign, since the direction is expressed by which
    // account takes the cargo and which the abono.
    const Currency importe = d < Currency() ? -d : d;
    // For a cheque with a difference of 50.00 the adjustment account takes the cargo and the bank
    // the abono; for a voucher with the same 50.00 it is the other way round.
    const int cargo = sacaDelBanco ? IDCuentaDepuracion : cuentaBanco;
    const int abono = sacaDelBanco ? cuentaBanco : IDCuentaDepuracion;
    // Posts one movement under the number, type, date and period of the document's original entry,
    // so the adjustment joins that entry instead of opening a new one. True means the movement was
    // stored.
    const auto linea = [&](const QString &tipo, int cuenta) {
        return func->AltaContabilidad(dbmAdministrativo->IDEmpresa, p.numMovimiento, tipo, cuenta, importe, depura,
                                      QStringLiteral("Depura"), id,
                                      esCheque ? QStringLiteral("CH") : QStringLiteral("Ficha"), p.tipoPoliza,
                                      p.numPoliza, p.fecha, p.ejercicio, p.mes, 0,
                                      QStringLiteral("Depuración de la Conciliación"), Currency(), false, QString(),
                                      QString(), 0, 0, 0, QString(), qv::Rate(), QString(), 0, QString(), 0) > 0;
    };
    const QString banco = esCheque ? QStringLiteral("la cuenta de Bancos. ") : QStringLiteral("la cuenta de Banco. ");
    const QString depuracion = QStringLiteral("la cuenta de la depuración. ");
    if (!linea(QStringLiteral("Cargo"), cargo))
        return func->MensajeError + QStringLiteral("No se guardó el movimiento de cargo a ") +
               (cargo == cuentaBanco ? banco : depuracion) + doc + fin;
    if (!linea(QStringLiteral("Abono"), abono))
        return func->MensajeError + QStringLiteral("No se guardó el movimiento de abono a ") +
               (abono == cuentaBanco ? banco : depuracion) + doc + fin;
    // The total moves by the signed difference, matching the line added above: a voucher of
    // 1,000.00 with -50.00 goes to 950.00.
    if (esCheque ? !func->ActualizaTotalCheque(id, total + d) : !func->ActualizaTotalFicha(id, total + d))
        return (esCheque ? QStringLiteral("No se modificó el total de cheque. CH: ")
                         : QStringLiteral("No se modificó el total de la ficha. Ficha: ")) +
               fin;
    if (!func->ActualizarConciliaCHFicha(esCheque ? id : 0, esCheque ? 0 : id))
        return func->MensajeError +
               (esCheque ? QStringLiteral("No se actualizó la nueva conciliación para el cheque. CH: ")
                         : QStringLiteral("No se actualizó la nueva conciliación para la ficha. Ficha: ")) +
               fin;
    // Reached only when every step has succeeded. The returns above leave the transaction
    // uncommitted, so a new write belongs before this line and needs a refusal of its own.
    tr.commit();
    return {};
}

}  // namespace qv::treasury
