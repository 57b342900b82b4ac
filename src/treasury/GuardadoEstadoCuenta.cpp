/*
 * Stores the rows of a bank's monthly statement that have no id yet, with the payments, deposit
 * vouchers, taxes and ledger movements they give rise to, in one transaction. guarda runs
 * guardaUnaVez, which walks the grid in order, gathers some rows into runs and hands the others to
 * guardaLinea, which stores the row and then calls the method for its fixed movement type. posteo
 * queues movements, escribeMovimientos posts them together, and guardaSaldos writes the balances
 * last. The current row's date, movement number and generated payment live in members that
 * guardaLinea resets, so the helpers depend on it having run first.
 */
#include "treasury/GuardadoEstadoCuenta.h"

#include "data/MovimientosContables.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/TfuncPrestamos.h"
#include "data/Tqry.h"
#include "platform/db/DbError.h"
#include "platform/db/Numbering.h"
#include "platform/db/Pipeline.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace qv::treasury {

namespace {

// pagoEdoCta compares its `operacion` with this text to choose between an expense record and a tax
// record, so the callers that pay an expense must pass this same constant.
const QString Gastos = QStringLiteral("Gastos directos");

// Translates the fixed movement type into the name of a collection type and looks that name up. A
// type outside the three listed searches with a null name, and a search without a row gives 0.
int idCobranza(const QString &fijo) {
    const QString tipo = fijo == QLatin1String("INT.GAN")           ? QStringLiteral("Intereses Ganados")
                         : fijo == QLatin1String("REEMB. COM.")     ? QStringLiteral("Reembolso comisiones")
                         : fijo == QLatin1String("TRAS INTERB ENT") ? QStringLiteral("Traspaso Cta.")
                                                                    : QString();
    // The query object belongs to the shared `qry` module and is reused, so it is closed before
    // the parameter is bound, in case it was left open, and closed again once the id is read.
    qv::db::Query &q = qry->CobranzasTipo;
    q.close();
    q.bind(QStringLiteral("pTipoCobranza"), tipo);
    q.open();
    const int id = q.eof() ? 0 : q.field(QStringLiteral("idcobranza")).asInteger();
    q.close();
    return id;
}

// Works as idCobranza does, on the shared operation type query: 0 means that no type has this
// name.
int idTipoOperacion(const QString &nombre) {
    qv::db::Query &q = qry->TipoOperacion;
    q.close();
    q.bind(QStringLiteral("pTipoOperacion"), nombre);
    q.open();
    const int id = q.eof() ? 0 : q.field(QStringLiteral("idtipooperacion")).asInteger();
    q.close();
    return id;
}

// Two lookups in a chain: the id of the major account found by its fixed name is the parent under
// which the subaccount's fixed name is searched. The callers treat a result below 1 as an account
// that is not there.
int subcuenta(const QString &mayor, const QString &nombre) {
    return func->IDSubCuentaPorNomFijo(func->IDCuentaPorNomFijo(mayor), nombre);
}

}  // namespace

GuardadoEstadoCuenta::GuardadoEstadoCuenta(const EstadoCuenta &estado) : e_(estado) {}

// An id the save looks up (an account, an operation or collection type) read
// once per save: every line of a month asks for the same few.  Only a found
// one is kept.
int GuardadoEstadoCuenta::recuerda(const QString &llave, const std::function<int()> &busca) {
    // A key must stand for one lookup only, because `busca` does not run again once the key holds
    // an id. That is why the operation and collection types carry the prefixes "operacion|" and
    // "cobranza|" before their names. An id of 0 is searched again the next time it is asked for.
    if (const auto it = recordados_.constFind(llave); it != recordados_.cend()) return *it;
    const int id = busca();
    if (id > 0) recordados_.insert(llave, id);
    return id;
}

// Checks the rows still to be stored and gathers every complaint into one text, so the user sees
// them all at once; an empty text means the rows can be saved. Nothing is changed here, neither in
// the rows nor in the database.
QString GuardadoEstadoCuenta::valida(const std::vector<LineaEstadoCuenta> &lineas) const {
    QString m;
    if (e_.idEstadoCuenta <= 0) m += QStringLiteral("No está seleccionado el estado de cuenta, verifique. ");
    // The month is forced into 1 to 12 so that the date is valid and gives a usable number of
    // days: month 0 counts as January with 31, and February 2024 gives 29, so day 30 is refused
    // there.
    const int dias = QDate(e_.ejercicio, std::clamp(e_.mes, 1, 12), 1).daysInMonth();
    for (std::size_t i = 0; i < lineas.size(); ++i) {
        const LineaEstadoCuenta &l = lineas[i];
        if (l.idEstadoCtaDetalle > 0) continue;
        const QString fila = QStringLiteral("Fila (%1). ").arg(i + 1);
        // Only amounts above zero count as captured. A row with a cargo of -50 and no abono
        // therefore falls under the missing amount message below.
        const bool cargo = l.cargo > qv::Currency(), abono = l.abono > qv::Currency();
        if (l.tipoMovimientoFijo == QLatin1String("ERROR BANCARIO")) {
            // A bank error is the one type that may carry both amounts, the mistake and its
            // correction, and then they must match: 500 and 500 pass, 500 and 400 do not. One
            // amount alone is also accepted.
            if (cargo && abono && l.cargo != l.abono)
                m += QStringLiteral("El cargo y abono deben ser iguales en el Error bancario, ") + fila;
        } else if (cargo && abono) {
            m += QStringLiteral("No debe capturarse cargo y abono en una misma linea, ") + fila;
        }
        if (!cargo && !abono) m += QStringLiteral("Debe capturarse una cantidad en cargo ó abono, ") + fila;
        if (l.dia <= 0 || l.dia > dias) m += QStringLiteral("Debe capturar un número válido de día, ") + fila;
        if (l.tipoMovimiento.isEmpty() || l.idTipoMovimiento <= 0)
            m += QStringLiteral("Debe seleccionar el tipo de movimiento, ") + fila;
        if (l.tipoMovimientoFijo.isEmpty()) m += QStringLiteral("Debe seleccionar el tipo de movimiento fijo, ") + fila;
    }
    return m;
}

// Returns the empty text when the save was committed, or else the reason for the refusal. At most
// two attempts are made: the second runs only when the first has set `rehacer_`, and its message
// replaces the first one's.
QString GuardadoEstadoCuenta::guarda(std::vector<LineaEstadoCuenta> &lineas) {
    rehacer_ = false;
    QString m = guardaUnaVez(lineas);
    if (rehacer_) {
        // A run the database refused: the save was undone whole and is
        // written again line by line, whose calls refuse it with their own
        // message and row.
        rehacer_ = false;
        // The switch is set for the second attempt only and then put back, so that a caller who
        // had chosen a value for `porLlamadas` finds it unchanged.
        const bool antes = porLlamadas;
        porLlamadas = true;
        m = guardaUnaVez(lineas);
        porLlamadas = antes;
    }
    return m;
}

QString GuardadoEstadoCuenta::guardaUnaVez(std::vector<LineaEstadoCuenta> &lineas) {
    // One unit of work for the whole save: a line that fails undoes every
    // line of this save (a statement half saved is not the bank's), and the
    // grid gets its lines back as they were.
    const std::vector<LineaEstadoCuenta> antes = lineas;
    // Only the number of notices is kept: those of earlier saves stay in the list, and an undone
    // save cuts off just the ones it added.
    const auto avisosAntes = avisos_.size();
    // What was looked up in an earlier save is forgotten, as accounts and types may have been
    // added or changed since then.
    recordados_.clear();
    nomComisiones_ = QString();
    qv::db::Transaction guardado(func->Conexion());
    // Restores the memory side only: the rows with their ids and links, and the notices. The
    // database side is undone when `guardado` goes out of scope without a commit, so each path
    // that fails has to do both, by calling this and returning.
    const auto deshaz = [&] {
        lineas = antes;
        avisos_.resize(avisosAntes);
    };
    movimientos_.clear();
    // The refusal with its line when it names one.
    const auto fallida = [&](std::optional<std::size_t> n) {
        // The index counts from 0 and the user's rows from 1, so index 4 is shown as "; Fila(5)".
        const QString fila = n ? QStringLiteral("; Fila(") + QString::number(*n + 1) + u')' : QString();
        const QString m = mensajes_.isEmpty()
                              ? QStringLiteral("Hubo un error al guardar el detalle del estado de cuenta") + fila
                              : mensajes_ + fila;
        // The text is already copied into `m`, so the shared message and the queued movements can
        // be emptied; left in place, they would belong to rows that no longer exist.
        mensajes_.clear();
        movimientos_.clear();
        deshaz();
        return m;
    };
    linea_ = 0;
    const auto escribe = [&]() -> QString {
        std::size_t fila = 0;
        std::optional<std::size_t> filaMovimiento;
        inicioCheques_ = -2;
        // Plain lines and commissions gather into a run written together; any
        // other line first writes the run before it.
        std::vector<std::size_t> lote;
        // The rows are taken in grid order because some depend on those above them: an IVA row
        // reads the payment of the row before it, and a reversal the payment two rows up.
        for (std::size_t n = 0; n < lineas.size(); ++n) {
            if (lineas[n].idEstadoCtaDetalle > 0) continue;
            if (deLote(lineas, n)) {
                lote.push_back(n);
                continue;
            }
            // A "CANCELACION COM" row takes its payment from the commission two rows above, which
            // may still be waiting in the run. Written in the other order, it would find no
            // payment there to cancel.
            if (!guardaLote(lineas, lote, fila)) return fallida(fila);
            // A cancelled commission and a returned cheque read the movements
            // already posted: the ones collected so far go first.
            const QString &fijo = lineas[n].tipoMovimientoFijo;
            if ((fijo == QLatin1String("CANCELACION COM") || fijo == QLatin1String("CHDC") ||
                 fijo == QLatin1String("CHDP")) &&
                !escribeMovimientos(filaMovimiento))
                return fallida(filaMovimiento);
            if (!guardaLinea(lineas, n)) return fallida(n);
        }
        // The order of these last steps matters. The run that ends the grid has no later row to
        // trigger it, the movements must be posted once no row can add more, and the balances
        // count only rows that have received their id.
        if (!guardaLote(lineas, lote, fila)) return fallida(fila);
        if (!escribeMovimientos(filaMovimiento)) return fallida(filaMovimiento);
        if (!guardaSaldos(lineas)) {
            // The balances belong to the statement's header and not to a row, so this refusal is
            // returned without a row number, but the grid is put back just the same.
            deshaz();
            return mensajes_;
        }
        guardado.commit();
        return {};
    };
    // The commit is part of `escribe`, so a database error raised by the commit itself is caught
    // here too and restores the grid like any other.
    try {
        return escribe();
    } catch (const qv::db::DbError &x) {
        // A statement the database refused outside a procedure's own answer
        // (a link, the commit of a refused unit): nothing of the save stays
        // and the grid's lines are as they were, as for a refused line, so
        // that the next save writes them again.
        mensajes_ = x.text() + u' ';
        // An exception carries no row of its own, so the message names `linea_`, which guardaLinea
        // sets as it begins each row.
        return fallida(linea_);
    }
}

// The month's opening balance and its balance after the lines stored so far,
// inside the save's write; a header that is not there (another user deleted
// it) fails the save.
bool GuardadoEstadoCuenta::guardaSaldos(const std::vector<LineaEstadoCuenta> &lineas) {
    // Cargos lower the balance and abonos raise it: from 1000, a cargo of 200 and an abono of 50
    // give 850. Rows stored by earlier saves count as well, so `lineas` must hold the whole month
    // and not just the new rows.
    qv::Currency saldo = e_.saldoAnterior;
    for (const LineaEstadoCuenta &l : lineas)
        if (l.idEstadoCtaDetalle > 0) saldo = saldo - l.cargo + l.abono;
    // Both balances in one statement.  On PostgreSQL it goes in one wait
    // with the lines' writes still queued (db::answerNow), the header it
    // gives back telling it is there; SQLite, inside the save's savepoint,
    // writes it by its key with no rows given back (db::rowByRow).
    const QString texto = QStringLiteral("UPDATE \"estados cuenta\" SET saldoanterior = :a, saldoactual = :b "
                                         "WHERE idestadocuenta = :id");
    qv::db::Connection &c = func->Conexion();
    const bool servidor = c.engine() == qv::db::Engine::PostgreSQL;
    qv::db::Query q(c, servidor ? texto + QStringLiteral(" RETURNING idestadocuenta") : texto);
    q.bind(QStringLiteral("a"), e_.saldoAnterior).bind(QStringLiteral("b"), saldo);
    q.bind(QStringLiteral("id"), e_.idEstadoCuenta);
    // The header by its key.
    q.setPlanKept(true);
    // Both forms count the header rows that were touched: the rows given back by RETURNING on
    // PostgreSQL, the rows changed on SQLite. Zero means that no header has this id, and the save
    // fails.
    if ((servidor ? qv::db::answerNow(q).rowCount() : q.exec()) > 0) return true;
    return falla(QStringLiteral("No se guardaron los saldos del estado de cuenta. "));
}

// A statement row of the line's date with the line's number, balance and links.
Tfunc::EstadoCuentaDetalle GuardadoEstadoCuenta::detalleDe(const LineaEstadoCuenta &l, int idEstadoCuenta) const {
    // The movement type, reference, amounts and payment are left for the caller to fill, because
    // the mirrored row of a transfer needs different ones from the row it comes from. The date is
    // `fecha_`, so guardaLinea must have set it before this is called.
    Tfunc::EstadoCuentaDetalle d;
    d.idEstadoCuenta = idEstadoCuenta;
    d.fecha = fecha_.startOfDay();
    d.numero = l.numero;
    d.saldoActual = l.saldo;
    d.idFicha = l.idFicha;
    d.idCliente = l.idCliente;
    d.idProveedor = l.idProveedor;
    d.idPrestamo = l.idPrestamo;
    d.idAcreedorDiverso = l.idAcreedorDiverso;
    d.idImpuesto = l.idImpuesto;
    d.idBancoCuenta = l.idBancoCuenta;
    d.idBanco = l.idBancoCheque;
    return d;
}

// Adds to the message instead of replacing it, and gives back false so that a step can record its
// reason and leave in one expression, as in `return falla(...)` or `ok || falla(...)`.
bool GuardadoEstadoCuenta::falla(const QString &mensaje) {
    mensajes_ += mensaje;
    return false;
}

// A line whose link to the payment, voucher or tax it generated touched no
// row: reconciliation would show the movement twice, so the line is not saved.
QString GuardadoEstadoCuenta::sinLiga() {
    return QStringLiteral("No se ligó la línea del estado de cuenta con el movimiento que generó. ");
}

// One line, its documents and its movements: all of it or none.  The
// compensating deletes a failing step would otherwise need (the payment, the
// voucher, the line itself) are the unit of work's roll-back.
bool GuardadoEstadoCuenta::guardaLinea(std::vector<LineaEstadoCuenta> &lineas, std::size_t n) {
    LineaEstadoCuenta &l = lineas[n];
    // Taken before anything is written into the row, since the steps below fill in its loan,
    // payment, voucher and tax ids as they go.
    const LineaEstadoCuenta antes = l;
    linea_ = n;
    // These members pass results between the steps of one row. Without the reset, a row could show
    // the text of an earlier one, or be linked to a payment or posted under a movement number that
    // is not its own.
    mensajes_.clear();
    const int avisosAntes = int(avisos_.size());
    idPagoGenerado_ = 0;
    movimiento_ = 0;
    fecha_ = QDate(e_.ejercicio, e_.mes, l.dia);
    // The generated IVA line and a reversal share the commission's payment.
    int idCheque = l.idCheque;
    const auto fijoEn = [&](std::size_t i) { return lineas[i].tipoMovimientoFijo; };
    // The expected layout is commission, IVA, reversal in consecutive rows. With "COM." at index
    // 3, the IVA row at 4 looks one row up and the reversal at 5 looks two rows up, and both get
    // the same payment. If "COM." is not at that place, the id is 0 and no payment is shared.
    if (l.tipoMovimientoFijo == QLatin1String("IVA"))
        idCheque = n >= 1 && fijoEn(n - 1) == QLatin1String("COM.") ? lineas[n - 1].idCheque : 0;
    else if (l.tipoMovimientoFijo == QLatin1String("CANCELACION COM"))
        idCheque = n >= 2 && fijoEn(n - 2) == QLatin1String("COM.") ? lineas[n - 2].idCheque : 0;

    // A charge of the bank's loan is paid from the statement, as the loan's
    // own month pays it; a line the loan month wrote already carries its
    // transfer or voucher and is only kept.
    const bool esPrestamo =
        (l.tipoMovimientoFijo == QLatin1String("PAGO PB") || l.tipoMovimientoFijo == QLatin1String("INT.PB")) &&
        l.cargo > Currency() && l.idCheque <= 0 && l.idFicha <= 0;
    // The user may have chosen the loan already; only a row without one searches for it. The
    // search gives 0 when the account has several active loans, and the row is then refused
    // instead of being charged to one of them.
    if (esPrestamo && l.idPrestamo <= 0) {
        l.idPrestamo = prestamoDeLaCuenta();
        if (l.idPrestamo <= 0) {
            l = antes;
            return falla(QStringLiteral("No se localizó el préstamo bancario activo de la cuenta. "));
        }
    }
    Tfunc::EstadoCuentaDetalle d = detalleDe(l, e_.idEstadoCuenta);
    d.idTipoMovimiento = l.idTipoMovimiento;
    d.referencia = l.referencia;
    d.cargo = l.cargo;
    d.abono = l.abono;
    d.idCheque = idCheque;
    // The statement row goes in before its documents because they are linked back to it: the
    // updates that tie a payment, voucher or tax to the statement all need `idDetalle_`.
    idDetalle_ = func->AltaEstadoCuentaDetalles(d);
    if (idDetalle_ < 1) return falla(func->MensajeError + QStringLiteral(" "));
    // The row now carries the shared payment as well; cancelacionComision reads it from here to
    // know what to cancel.
    l.idCheque = idCheque;

    const QString &fijo = l.tipoMovimientoFijo;
    // Gives the amount of another row, or zero past the end of the grid. A commission of 100
    // followed by its IVA row with a cargo of 16 is thus booked with an IVA of 16, and a refund
    // reads the abono of the following row in the same way.
    const auto siguiente = [&](std::size_t i, bool cargo) {
        return i < lineas.size() ? (cargo ? lineas[i].cargo : lineas[i].abono) : qv::Currency();
    };
    // A type without a branch below, such as "IVA", stays true: its statement row is all that is
    // stored here, as the amount was already booked with the commission.
    bool ok = true;
    if (fijo == QLatin1String("COM."))
        ok = comision(l, siguiente(n + 1, true));
    else if (fijo == QLatin1String("ERROR BANCARIO"))
        ok = errorBancario(l);
    else if (fijo == QLatin1String("CANCELACION COM"))
        ok = cancelacionComision(l, n >= 2 ? lineas[n - 2].cargo : Currency(),
                                 n >= 1 ? lineas[n - 1].cargo : Currency());
    else if (fijo == QLatin1String("IDE"))
        ok = impuestoBancario(l, QStringLiteral("IDE"), QStringLiteral("Anticipos IDE"));
    else if (fijo == QLatin1String("ISR BANCARIO"))
        ok = impuestoBancario(l, QStringLiteral("Ret. ISR Bancos"), QStringLiteral("Ret. ISR Bancos"));
    else if (fijo == QLatin1String("TRAS INTERB SAL"))
        ok = traspasoSalida(l) && entradaTraspaso(l);
    else if (fijo == QLatin1String("REEMB. COM."))
        ok = depositoDeLinea(l, comisiones(), QStringLiteral("No se localizó la cuenta de Gastos. "),
                             QStringLiteral("Reemb. Com."), l.tipoMovimiento, siguiente(n + 1, false));
    else if (fijo == QLatin1String("INT.GAN"))
        ok = depositoDeLinea(
            l,
            recuerda(
                QStringLiteral("intereses"),
                [] { return subcuenta(QStringLiteral("PRODUCTOS FINANCIEROS"), QStringLiteral("Intereses ganados")); }),
            QStringLiteral("No se localizó la subcuenta de Intereses ganados. "), QStringLiteral("Int. Ganados"), fijo,
            {});
    else if (fijo == QLatin1String("TRAS INTERB ENT"))
        ok = l.idBancoCuentaEnt > 0 || falla(QStringLiteral("No se localizó la subcuenta de entrada del banco. "));
    else if (fijo == QLatin1String("CHDC") || fijo == QLatin1String("CHDP"))
        ok = devolucionCheque(l, fijo == QLatin1String("CHDC"));
    else if (esPrestamo)
        ok = pagoPrestamo(l, fijo == QLatin1String("INT.PB"));
    if (!ok) {
        l = antes;  // rolled back: the grid keeps the line as it was
        avisos_.resize(avisosAntes);
        return false;
    }
    // The id is given to the row only when all its steps succeeded. It marks the row as stored:
    // the next save skips it and guardaSaldos includes it in the balance.
    l.idEstadoCtaDetalle = idDetalle_;
    return true;
}

// Queues one ledger movement and writes nothing yet. The movement takes the number, date and row
// that are current at the time of the call, so `movimiento_` must be set before the first call of
// an entry. `fallo` is kept beside it, to be shown if the posting refuses this movement.
void GuardadoEstadoCuenta::posteo(const QString &fallo, const QString &tipo, int cuenta, qv::Currency importe,
                                  const QString &documento, int idDocumento, const QString &documentoRef,
                                  int idDocumentoRef, const QString &tipoPoliza, int numPoliza,
                                  const QString &descripcion, qv::Currency porcIVA, const QString &documentoRef2,
                                  int idDocumentoRef2) {
    qv::data::MovimientoContable m;
    m.numMovimiento = movimiento_;
    m.tipoMovimiento = tipo;
    m.idCuentaContable = cuenta;
    m.importe = importe;
    m.idDocumento = idDocumento;
    m.documento = documento;
    m.idDocumentoRef = idDocumentoRef;
    m.documentoRef = documentoRef;
    m.tipoPoliza = tipoPoliza;
    m.numPoliza = numPoliza;
    m.fecha = fecha_.startOfDay();
    m.ejercicio = e_.ejercicio;
    m.mes = e_.mes;
    m.descripcion = descripcion;
    m.porcIVA = porcIVA;
    m.documentoRef2 = documentoRef2;
    m.idDocumentoRef2 = idDocumentoRef2;
    movimientos_.push_back({std::move(m), fallo, linea_});
}

// The movements collected since the last write, posted together; false with
// the refused one's message, its line's index in `fila` (none when the
// refusal names no movement of them).
bool GuardadoEstadoCuenta::escribeMovimientos(std::optional<std::size_t> &fila) {
    if (movimientos_.empty()) return true;
    std::vector<qv::data::MovimientoContable> m;
    m.reserve(movimientos_.size());
    // The copies keep the order of the queue, so the position of a refused movement in `m` is also
    // its position in `movimientos_`.
    for (const Pendiente &p : movimientos_) m.push_back(p.movimiento);
    int rechazado = 0;
    if (qv::data::altaContabilidadMovimientos(dbmAdministrativo->IDEmpresa, m, &rechazado) > 0) {
        // Emptied after a successful posting, so that a later call in the same save does not post
        // these movements twice.
        movimientos_.clear();
        return true;
    }
    // The reported value becomes an index into the queue, or nothing if it points to none of the
    // movements. `fila` is reset beforehand, so in that second case the message goes out with no
    // row number.
    const std::optional<std::size_t> k = qv::data::indiceRechazado(rechazado, movimientos_.size());
    fila.reset();
    mensajes_ = func->MensajeError;
    if (!k) return false;
    // The row was stored in the queue with the movement because the posting happens later, when
    // `linea_` may already stand at another row.
    fila = movimientos_[*k].linea;
    mensajes_ += movimientos_[*k].fallo;
    return false;
}

// The "Comisiones bancarias" subaccount and an operation type's id, read
// once per save.
int GuardadoEstadoCuenta::comisiones() {
    return recuerda(QStringLiteral("comisiones"), [] { return func->IDSubCuentaComisionesBancarias(); });
}

int GuardadoEstadoCuenta::tipoOperacion(const QString &operacion) {
    return recuerda(QStringLiteral("operacion|") + operacion, [&operacion] { return idTipoOperacion(operacion); });
}

// The IVA subaccount under "IVA RECUPERADO" named after the year's rate ("16").
int GuardadoEstadoCuenta::cuentaIVA() {
    return recuerda(QStringLiteral("iva"), [this] {
        // Passing through a double drops the trailing zeros: a rate of 16.00 searches for "16" and
        // one of 8.50 for "8.5". The subaccount must be named in that short form to be found.
        return subcuenta(QStringLiteral("IVA RECUPERADO"), QString::number(e_.porcIVA.toDouble()));
    });
}

// "De BANCO - 6789": how the other account names this one.
QString GuardadoEstadoCuenta::deEstaCuenta() const {
    return QStringLiteral("De ") + e_.nomBanco + QStringLiteral(" - ") + e_.cuentaBancaria.right(4);
}

// A statement payment ("EDO CTA") of the bank's own charge: the payment with
// its lines, the expense or tax record, the abono to the bank and the cargo
// to the account the money went to.
bool GuardadoEstadoCuenta::pagoEdoCta(LineaEstadoCuenta &l, int idImpuesto, int cuenta, qv::Currency importe,
                                      qv::Currency iva, int idRFC, const QString &concepto, const QString &operacion) {
    // This one comparison decides the whole course of the method. "Gastos directos" writes an
    // expense with its detail and can carry IVA; any other operation writes a register row for
    // `idImpuesto` and has no IVA.
    const bool gastos = operacion == Gastos;
    const bool esComision = l.tipoMovimientoFijo == QLatin1String("COM.");
    // Statement payments are numbered within their account, year and month, so payment 7 of March
    // is described as "Edo Cta 3 - 7".
    const int numero =
        int(qv::db::Numbering::next(func->Conexion(), QStringLiteral("cheques"), QStringLiteral("numcheque"),
                                    {{QStringLiteral("idbancocuenta"), e_.idCuentaBanco},
                                     {QStringLiteral("tipocheque"), QStringLiteral("EDO CTA")},
                                     {QStringLiteral("ejercicio"), e_.ejercicio},
                                     {QStringLiteral("mes"), e_.mes}}));
    const QString descripcion = QStringLiteral("Edo Cta %1 - %2").arg(e_.mes).arg(numero);
    qv::Currency porc, total = importe;
    int idCuentaIVA = 0;
    int idFichaEntrada = 0;
    if (gastos) {
        // A transfer first creates the voucher on the receiving account, because the movements
        // below name it as their second reference. It is created without movements of its own:
        // this payment's cargo already books the money into that account, and a second one would
        // count it twice.
        if (l.tipoMovimientoFijo == QLatin1String("TRAS INTERB SAL")) {
            idFichaEntrada = fichaDeposito(l, cuenta, e_.idCuentaBanco, false, deEstaCuenta(), QString(), importe, {});
            if (idFichaEntrada < 1) return falla(QStringLiteral(" Error en registro de entrada del banco. "));
            l.idFicha = idFichaEntrada;
        }
        // Only a commission keeps its IVA. With 100 and 16, `importe` stays 100, `total` becomes
        // 116 and `porc` takes the year's rate. In the other cases the IVA is cleared and the
        // total is the amount itself.
        if (esComision && iva > qv::Currency()) {
            porc = e_.porcIVA;
            total = func->Redondea2Decimales(importe + iva);
        } else {
            iva = {};
            total = esComision ? func->Redondea2Decimales(importe) : importe;
        }
        // The account is looked up before the payment is created, and only when there is IVA to
        // book, so a missing IVA account does not stop a payment without IVA.
        if (!iva.isZero()) {
            idCuentaIVA = cuentaIVA();
            if (idCuentaIVA < 1) return falla(QStringLiteral("No se localizó la cuenta de IVA. "));
        }
        idImpuesto = 0;
    } else {
        iva = {};
    }
    Tfunc::Cheque ch;
    ch.idEmpresa = dbmAdministrativo->IDEmpresa;
    ch.idSucursal = dbmAdministrativo->IDSucursal;
    ch.idBancoCuenta = e_.idCuentaBanco;
    ch.tipoCheque = QStringLiteral("EDO CTA");
    ch.numCheque = numero;
    ch.fecha = fecha_.startOfDay();
    ch.totalCheque = total;
    ch.beneficiario = e_.nomBanco;
    ch.descripcion = descripcion;
    ch.usuario = dbmAdministrativo->NomUsuario;
    ch.tipoCambio = qv::Rate();
    idPagoGenerado_ = func->AltaCheques(ch);
    if (idPagoGenerado_ <= 0) return falla(func->MensajeError + QStringLiteral(" Error en el registro del pago. "));
    // One number is taken for the whole payment. All the abonos and cargos queued below carry it,
    // which makes them one entry.
    movimiento_ = func->SiguienteNumMovimiento();
    const QString ch_ = QStringLiteral("CH");
    const QString ref2 = idFichaEntrada > 0 ? QStringLiteral("Ficha") : QString();
    const QString edo = QStringLiteral("Edo Cta");
    const auto abono = [&](qv::Currency v) {
        posteo(QStringLiteral("No se guardó el movimiento de abono al banco. "), QStringLiteral("Abono"),
               e_.idCuentaBanco, v, ch_, idPagoGenerado_, ch_, idPagoGenerado_, edo, numero, descripcion, {}, ref2,
               idFichaEntrada);
    };
    // A commission credits the bank twice, 100 and 16, matching its two rows on the statement;
    // other payments credit it once with the total. Either way the abonos add up to the payment.
    if (!esComision) {
        abono(total);
    } else {
        abono(importe);
        if (iva > qv::Currency()) abono(iva);
    }
    const int idTipoOperacion = tipoOperacion(operacion);
    int idImpuestoReg = 0;
    QString documento;
    // The tax's register row is created before the payment's detail line, which has to carry its
    // id. In the expense case that id stays 0.
    if (!gastos) {
        idImpuestoReg = func->AltaImpuestoRegistro(idImpuesto, fecha_.startOfDay(), QStringLiteral("Pagado"),
                                                   QStringLiteral("Abono"), QStringLiteral("Cheque"), importe,
                                                   idPagoGenerado_, 0, 0);
        if (idImpuestoReg < 1) return falla(func->MensajeError);
        documento = QStringLiteral("Imp Fed.");
    } else {
        // The amount and the subtotal exclude the IVA, and the totals include it: 100, 16 and 116
        // for the commission of the example. The expense detail below repeats the same figures, so
        // the two records agree.
        Tfunc::ImportesCaja imp;
        imp.importe = importe;
        imp.subtotal = importe;
        imp.iva = iva;
        imp.subtotalAntRet = total;
        imp.total = total;
        const int gasto = func->AltaGastos(dbmAdministrativo->IDEmpresa, dbmAdministrativo->IDSucursal, numero,
                                           fecha_.startOfDay(), imp, idPagoGenerado_, QString(), 0);
        if (gasto < 1) return falla(func->MensajeError);
        Tfunc::ComprobanteGasto c;
        c.idDocumento = gasto;
        c.descripcion = concepto;
        c.importe = importe;
        c.subtotal = importe;
        c.porcentajeIVA = porc;
        c.iva = iva;
        c.subtotalAntRet = total;
        c.total = total;
        c.idRFC = idRFC;
        c.idCuentaContable = cuenta;
        c.idCuentaIVA = iva.isZero() ? 0 : idCuentaIVA;
        if (func->AltaGastosDetalle(c) < 1) return falla(func->MensajeError);
        documento = QStringLiteral("Gastos D");
    }
    const auto lineaPago = [&](int cta, qv::Currency v, const QString &ref) {
        Tfunc::ChequeDetalle det;
        det.idCheque = idPagoGenerado_;
        det.referencia = ref;
        det.idTipoOperacion = idTipoOperacion;
        det.cantidadPagada = v;
        det.idCuentaContable = cta;
        det.idImpuesto = idImpuesto;
        det.idImpuestoReg = idImpuestoReg;
        return func->AltaChequesDetalles(det) > 0;
    };
    // The detail lines must add up to the payment: 100 to the commissions and 16 to the IVA
    // account, or one line with the total. The IVA line is tried only after the first one was
    // stored and when there is IVA.
    if (!(esComision ? lineaPago(cuenta, importe, concepto) &&
                           (iva <= qv::Currency() || lineaPago(idCuentaIVA, iva, QStringLiteral("IVA de Comisiones")))
                     : lineaPago(cuenta, total, concepto)))
        return falla(func->MensajeError);
    // The cargo leaves out the IVA of an expense, which gets its own cargo further down: 100 plus
    // 16 against abonos of 100 and 16. For a tax the IVA was cleared, so the total is the same as
    // the amount.
    posteo(QStringLiteral(" No se guardó el movimiento de cargo a la subcuenta de Comisiones. "),
           QStringLiteral("Cargo"), cuenta, gastos ? importe : total, documento, gastos ? 0 : idImpuesto, ch_,
           idPagoGenerado_, edo, numero, concepto, porc, ref2, idFichaEntrada);
    if (!func->ActualizaChequeEdoCtaDetalle(e_.idEstadoCuenta, idDetalle_, idPagoGenerado_)) return falla(sinLiga());
    if (gastos) {
        if (iva > qv::Currency())
            posteo(QStringLiteral(" No se guardó el movimiento de cargo a la subcuenta de IVA. "),
                   QStringLiteral("Cargo"), idCuentaIVA, iva, documento, 0, ch_, idPagoGenerado_, edo, numero,
                   concepto);
        // The IVA and reversal rows that follow a commission read the payment from here.
        l.idCheque = idPagoGenerado_;
    } else if (!func->ActualizaImpuestoEdoCtaDetalle(e_.idEstadoCuenta, idDetalle_, idImpuesto)) {
        return falla(sinLiga());
    }
    if (!func->AltaChequeConcepto(idPagoGenerado_))
        return falla(func->MensajeError + QStringLiteral(" No se guardó el concepto del cheque. "));
    return true;
}

// The one active loan of this bank account in the company (0: none, or
// several the line cannot choose between).
int GuardadoEstadoCuenta::prestamoDeLaCuenta() const {
    // Two rows are enough to tell a single loan from several, so the search stops there. The id is
    // returned only if moving past the first row reaches the end.
    qv::db::Query q(func->Conexion(), QStringLiteral("SELECT idprestamo FROM prestamos WHERE idempresa = :e AND "
                                                     "idcuentacontable = :c AND activo = 1 LIMIT 2"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa).bind(QStringLiteral("c"), e_.idCuentaBanco);
    q.open();
    if (q.eof()) return 0;
    const int id = q.field(QStringLiteral("idprestamo")).asInteger();
    q.next();
    return q.eof() ? id : 0;
}

// A loan charge on the statement: a statement payment of the bank with the
// loan's register row (capital, or interest for "INT.PB") and its payment
// line, the cargo to the loan subaccount or to the bank interest and the
// abono to the bank.
bool GuardadoEstadoCuenta::pagoPrestamo(LineaEstadoCuenta &l, bool interes) {
    int cuentaPrestamo = 0;
    {
        qv::db::Query q(
            func->Conexion(),
            QStringLiteral("SELECT idcuentaprestamo FROM prestamos WHERE idprestamo = :p AND idempresa = :e"));
        // The company is part of the search, so a loan id on the row that belongs to another
        // company finds nothing and the charge is refused.
        q.bind(QStringLiteral("p"), l.idPrestamo).bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
        q.open();
        if (!q.eof()) cuentaPrestamo = q.field(QStringLiteral("idcuentaprestamo")).asInteger();
    }
    // The loan's own account is required even for an interest charge, although that charge is then
    // booked to "Intereses Bancarios" and not to it.
    if (cuentaPrestamo <= 0) return falla(QStringLiteral("No se localizó la cuenta del préstamo bancario. "));
    const int cuenta = interes
                           ? recuerda(QStringLiteral("intereses bancarios"),
                                      [] {
                                          return func->IDSubCuentaPorNomFijoMayor(QStringLiteral("Intereses Bancarios"),
                                                                                  QStringLiteral("GASTOS FINANCIEROS"));
                                      })
                           : cuentaPrestamo;
    if (cuenta <= 0) return falla(QStringLiteral("No se localizó la subcuenta de Intereses Bancarios. "));
    // Uses the same series as pagoEdoCta, with the same four keys, so loan payments and other
    // statement payments of a month share one run of numbers. Changing the keys in one place only
    // would split it.
    const int numero =
        int(qv::db::Numbering::next(func->Conexion(), QStringLiteral("cheques"), QStringLiteral("numcheque"),
                                    {{QStringLiteral("idbancocuenta"), e_.idCuentaBanco},
                                     {QStringLiteral("tipocheque"), QStringLiteral("EDO CTA")},
                                     {QStringLiteral("ejercicio"), e_.ejercicio},
                                     {QStringLiteral("mes"), e_.mes}}));
    const QString descripcion = QStringLiteral("Edo Cta %1 - %2").arg(e_.mes).arg(numero);
    Tfunc::Cheque ch;
    ch.idEmpresa = dbmAdministrativo->IDEmpresa;
    ch.idSucursal = dbmAdministrativo->IDSucursal;
    ch.idBancoCuenta = e_.idCuentaBanco;
    ch.tipoCheque = QStringLiteral("EDO CTA");
    ch.numCheque = numero;
    ch.fecha = fecha_.startOfDay();
    ch.totalCheque = l.cargo;
    ch.beneficiario = e_.nomBanco;
    ch.descripcion = descripcion;
    ch.usuario = dbmAdministrativo->NomUsuario;
    ch.tipoCambio = qv::Rate();
    idPagoGenerado_ = func->AltaCheques(ch);
    if (idPagoGenerado_ <= 0) return falla(func->MensajeError + QStringLiteral(" Error en el registro del pago. "));
    // A loan runs over years and other windows pay it too: its payments are
    // numbered on from its highest.
    const int numPago =
        int(qv::db::Numbering::next(func->Conexion(), QStringLiteral("prestamos registro"), QStringLiteral("numpago"),
                                    {{QStringLiteral("idprestamo"), l.idPrestamo}}));
    // Emptied so that the text shown if the register row is refused cannot be one left by an
    // earlier call.
    func->MensajeError.clear();
    // The charge goes whole to one side. For 500, an "INT.PB" row sets the interest to 500 and
    // leaves the capital alone, and a "PAGO PB" row does the reverse; `cantidadPagada` is 500 in
    // both.
    TfuncPrestamos::PagoPrestamo pago;
    pago.idPrestamo = l.idPrestamo;
    pago.numPago = numPago;
    pago.fechaRegistro = fecha_.startOfDay();
    pago.estadoRegistro = QStringLiteral("Pendiente de pago");
    pago.tipoRegistro = QStringLiteral("Abono");
    pago.formaPago = QStringLiteral("Cheque");
    (interes ? pago.interes : pago.amortCapital) = l.cargo;
    pago.cantidadPagada = l.cargo;
    pago.idCheque = idPagoGenerado_;
    pago.usuario = dbmAdministrativo->NomUsuario;
    const int registro = TfuncPrestamos().AltaPrestamoRegistro(pago);
    if (registro <= 0) return falla(func->MensajeError);
    // The detail line ties the payment to both the loan and its register row, so it can only be
    // written once `registro` is known.
    Tfunc::ChequeDetalle det;
    det.idCheque = idPagoGenerado_;
    det.referencia = descripcion;
    det.idTipoOperacion = tipoOperacion(QStringLiteral("Pago a préstamos bancarios"));
    det.cantidadPagada = l.cargo;
    det.idCuentaContable = cuenta;
    det.idPrestamo = l.idPrestamo;
    det.idPrestamoReg = registro;
    if (func->AltaChequesDetalles(det) <= 0) return falla(func->MensajeError);
    // The entry has one abono to the bank and one cargo of the same amount, so it balances
    // whichever account `cuenta` is.
    movimiento_ = func->SiguienteNumMovimiento();
    const QString ch_ = QStringLiteral("CH");
    const QString edo = QStringLiteral("Edo Cta");
    posteo(QStringLiteral("No se guardó el movimiento de abono al banco. "), QStringLiteral("Abono"), e_.idCuentaBanco,
           l.cargo, ch_, idPagoGenerado_, ch_, idPagoGenerado_, edo, numero, descripcion);
    posteo(interes ? QStringLiteral("No se guardó el movimiento de cargo a intereses. ")
                   : QStringLiteral("No se guardó el movimiento de cargo al capital. "),
           QStringLiteral("Cargo"), cuenta, l.cargo, QStringLiteral("Pres Ban"), l.idPrestamo, ch_, idPagoGenerado_,
           edo, numero, descripcion);
    if (!func->ActualizaChequeEdoCtaDetalle(e_.idEstadoCuenta, idDetalle_, idPagoGenerado_)) return falla(sinLiga());
    l.idCheque = idPagoGenerado_;
    if (!func->AltaChequeConcepto(idPagoGenerado_))
        return falla(func->MensajeError + QStringLiteral(" No se guardó el concepto del cheque. "));
    return true;
}

bool GuardadoEstadoCuenta::comision(LineaEstadoCuenta &l, qv::Currency iva) {
    const int cuenta = comisiones();
    if (cuenta < 1) return falla(QStringLiteral("No se localizó la cuenta de Gastos. "));
    // A null name means that it was not read in this save yet; guardaUnaVez sets it back to null
    // at the start of each attempt.
    if (nomComisiones_.isNull()) nomComisiones_ = func->NomCuentaPorID(cuenta);
    return pagoEdoCta(l, 0, cuenta, l.cargo, iva, e_.idRFC, nomComisiones_, Gastos);
}

// A tax the bank withheld: its declaration, paid by a statement payment
// charged to the tax's advance account, unless a payment already paid it.
bool GuardadoEstadoCuenta::impuestoBancario(LineaEstadoCuenta &l, const QString &nombre, const QString &subcuentaFija) {
    const int tipo = func->IDTipoImpuestoPorNombre(nombre);
    if (tipo < 1)
        return falla(QStringLiteral("No se encontró el impuesto seleccionado: ") + nombre + QStringLiteral(". "));
    // The three amounts are the same, since the bank's charge is the whole of the tax. The row's
    // reference serves as the operation number of the declaration.
    Tfunc::Impuesto i;
    i.idEmpresa = dbmAdministrativo->IDEmpresa;
    i.idSucursal = dbmAdministrativo->IDSucursal;
    i.idTipoImpuesto = tipo;
    i.ejercicio = e_.ejercicio;
    i.mes = e_.mes;
    i.fechaPago = fecha_.startOfDay();
    i.numOperacion = l.referencia;
    i.idBanco = e_.idCuentaBanco;
    i.totalImpuesto = l.cargo;
    i.totalContribuciones = l.cargo;
    i.impuesto = l.cargo;
    const int impuesto = func->AltaImpuesto(i);
    if (impuesto <= 0) {
        mensajes_ = func->MensajeError + QStringLiteral("; Impuesto: ") + nombre + QStringLiteral(". ");
        return false;
    }
    // When the tax already has a payment, the row is only linked to that payment and to the tax.
    // No new payment or movement is made, which would book the same tax twice.
    if (const int pago = func->IDChequePagoImpuesto(impuesto); pago > 0) {
        if (!func->ActualizaChequeEdoCtaDetalle(e_.idEstadoCuenta, idDetalle_, pago) ||
            !func->ActualizaImpuestoEdoCtaDetalle(e_.idEstadoCuenta, idDetalle_, impuesto))
            return falla(sinLiga());
        l.idCheque = pago;
        return true;
    }
    const int cuenta = subcuenta(QStringLiteral("ANTICIPOS DE IMPUESTOS"), subcuentaFija);
    if (cuenta < 1) {
        mensajes_ =
            QStringLiteral("No se encontró la cuenta para el impuesto seleccionado: ") + nombre + QStringLiteral(". ");
        return false;
    }
    l.idImpuesto = impuesto;
    // The concept reads, for instance, "IDE 2012 3" for March 2012. The operation passed is not
    // "Gastos directos", so pagoEdoCta takes its tax branch, and the IVA and the RFC are empty.
    return pagoEdoCta(l, impuesto, cuenta, l.cargo, {}, 0,
                      QStringLiteral("%1 %2 %3").arg(nombre).arg(e_.ejercicio).arg(e_.mes),
                      QStringLiteral("Impuestos Federales del SAT"));
}

// A commission reversed: the commission's payment (saved two rows above) is
// cancelled and its movements are reversed under the commission's own
// journal entry.
bool GuardadoEstadoCuenta::cancelacionComision(LineaEstadoCuenta &l, Currency comision, Currency iva) {
    const int cuenta = func->IDSubCuentaComisionesBancarias();
    const int pago = l.idCheque;
    QString tipoPoliza;
    int numPoliza = 0, idRFC = 0;
    {
        // The first expense movement of the commission's payment gives the entry's type and number
        // for the reversal. It is read from the ledger, so the commission must already be posted,
        // and guardaUnaVez writes the queue before it comes here.
        qv::db::Query q(func->Conexion(), QStringLiteral("SELECT tipopoliza, numpoliza, idrfc FROM vista_contabilidad "
                                                         "WHERE idcheque = :c AND documento = 'Gastos D' "
                                                         "ORDER BY idcontabilidad LIMIT 1"));
        q.bind(QStringLiteral("c"), pago);
        q.open();
        if (!q.eof()) {
            tipoPoliza = q.field(QStringLiteral("tipopoliza")).asString();
            numPoliza = q.field(QStringLiteral("numpoliza")).asInteger();
            idRFC = q.field(QStringLiteral("idrfc")).asInteger();
        }
    }
    movimiento_ = func->SiguienteNumMovimiento();
    if (cuenta < 1) return falla(QStringLiteral("No se localizó la cuenta de Comisiones bancarias. "));
    // With no commission found above, there is nothing to reverse: the statement row is kept and
    // no movement is written.
    if (pago <= 0) return true;
    if (func->CancelarCheques(pago) <= 0) {
        // The line stays; the user hears why the payment was not cancelled.
        avisos_ << func->MensajeError;
        return true;
    }
    const QString ch = QStringLiteral("CH"), texto = QStringLiteral("Cancelación Comisiones bancarias");
    // Writes each movement at once instead of queueing it, under the type and number of the
    // commission's entry but with the date of this row.
    const auto mov = [&](const QString &tipo, int cta, Currency v, const QString &doc, int idDoc, const QString &desc) {
        return func->AltaContabilidad(dbmAdministrativo->IDEmpresa, movimiento_, tipo, cta, v, idDoc, doc, pago, ch,
                                      tipoPoliza, numPoliza, fecha_.startOfDay(), e_.ejercicio, e_.mes, idRFC, desc, {},
                                      false, QString(), QString(), 0, 0, 0, QString(), qv::Rate(), QString(), 0,
                                      QString(), 0) > 0;
    };
    const Currency cero;
    // The mirror of what the commission posted. For 100 with 16 of IVA, the bank gets cargos of
    // 100 and 16, and the commissions and IVA accounts get abonos of 100 and 16. An amount of zero
    // writes no movement on either side.
    if ((comision > cero && !mov(QStringLiteral("Cargo"), e_.idCuentaBanco, comision, ch, pago, texto)) ||
        (iva > cero && !mov(QStringLiteral("Cargo"), e_.idCuentaBanco, iva, ch, pago, texto)))
        return falla(func->MensajeError + QStringLiteral("No se guardó el movimiento de cargo al banco. "));
    if (comision > cero && !mov(QStringLiteral("Abono"), cuenta, comision, QString(), 0, l.referencia))
        return falla(func->MensajeError +
                     QStringLiteral(" No se guardó el movimiento de abono a la subcuenta de Comisiones. "));
    if (iva > cero && !mov(QStringLiteral("Abono"), cuentaIVA(), iva, QString(), 0, l.referencia))
        return falla(func->MensajeError +
                     QStringLiteral(" No se guardó el movimiento de abono a la subcuenta de IVA. "));
    return true;
}

// The outgoing half of a transfer, booked as an expense whose account is the receiving bank
// account. It has to run before entradaTraspaso, which uses the payment and the voucher it leaves
// in `idPagoGenerado_` and `l.idFicha`.
bool GuardadoEstadoCuenta::traspasoSalida(LineaEstadoCuenta &l) {
    if (l.idBancoCuentaSal <= 0) return falla(QStringLiteral("No se localizó la subcuenta de salida del banco. "));
    return pagoEdoCta(l, 0, l.idBancoCuentaSal, l.cargo, {}, 0, QStringLiteral("Trasp. ") + l.referencia, Gastos);
}

// The incoming line of a transfer on the other account's statement of the
// same month, linked to this line's payment and to the other account's voucher.
bool GuardadoEstadoCuenta::entradaTraspaso(const LineaEstadoCuenta &l) {
    const int tipo = func->IDTipoMovimientoPorFijo(QStringLiteral("TRAS INTERB ENT"));
    if (tipo <= 0)
        return falla(func->MensajeError +
                     QStringLiteral(" No encontró el tipo de movimiento de traspaso interb de entrada. "));
    const QString noRegistro = QStringLiteral(" No se registró la entrada a la cuenta que se le realizó el traspaso. ");
    const int otro = func->AltaEstadoCuenta(l.idBancoCuentaSal, e_.ejercicio, e_.mes, {}, {});
    if (otro <= 0) return falla(func->MensajeError + noRegistro);
    // The mirror: the other account's type, amounts swapped, this line's payment.
    Tfunc::EstadoCuentaDetalle d = detalleDe(l, otro);
    d.idTipoMovimiento = tipo;
    d.referencia = deEstaCuenta();
    // What leaves this account enters the other: a cargo of 1000 here is an abono of 1000 there.
    d.cargo = l.abono;
    d.abono = l.cargo;
    d.idCheque = idPagoGenerado_;
    const int linea = func->AltaEstadoCuentaDetalles(d);
    if (linea <= 0) return falla(func->MensajeError + noRegistro);
    // fichaDeposito linked the voucher to the row of this statement; the new row on the other one
    // needs its own link.
    if (!func->ActualizaFichaEdoCtaDetalle(otro, linea, l.idFicha)) return falla(sinLiga() + noRegistro);
    return true;
}

// @choice a bank error's payment carries the bank's RFC, as a commission's does.
bool GuardadoEstadoCuenta::errorBancario(LineaEstadoCuenta &l) {
    // The same rule as in valida, repeated because guarda does not call valida itself.
    if (l.cargo > qv::Currency() && l.abono > qv::Currency() && l.cargo != l.abono)
        return falla(QStringLiteral("El cargo y el abono deben ser iguales"));
    // When both amounts are present they are equal at this point, so either will do; otherwise the
    // one that was captured is taken.
    const qv::Currency importe = l.abono > qv::Currency() ? l.abono : l.cargo;
    if (func->IDTipoMovimientoPorFijo(QStringLiteral("ERROR BANCARIO")) <= 0)
        return falla(func->MensajeError + QStringLiteral(" No encontró el tipo de movimiento de Error bancario. "));
    // The account charged is the bank account itself, so the cargo and the abono of the payment
    // fall on the same account and cancel out: an error of 500 leaves its balance as it was.
    return pagoEdoCta(l, 0, e_.idCuentaBanco, importe, {}, e_.idRFC, QStringLiteral("Error Bancario") + l.referencia,
                      Gastos);
}

// The account arrives already looked up, with `faltante` as the message for when it was not found.
// If the voucher fails, fichaDeposito has already recorded the reason, so nothing is added here.
// The row gets the voucher only on success.
bool GuardadoEstadoCuenta::depositoDeLinea(LineaEstadoCuenta &l, int cuenta, const QString &faltante,
                                           const QString &descripcion, const QString &nombre, qv::Currency iva) {
    if (cuenta < 1) return falla(faltante);
    const int ficha = fichaDeposito(l, e_.idCuentaBanco, cuenta, true, descripcion, nombre, l.abono, iva);
    if (ficha < 1) return false;
    l.idFicha = ficha;
    return true;
}

// A deposit voucher of one line on `cuentaDeposito` against `contracuenta`,
// with its movements when asked; the voucher's id or 0.
int GuardadoEstadoCuenta::fichaDeposito(const LineaEstadoCuenta &l, int cuentaDeposito, int contracuenta,
                                        bool conMovimientos, const QString &descripcion, const QString &nombre,
                                        qv::Currency importe, qv::Currency iva) {
    // The deposit is numbered by day or by month as the statement's setting says: a row of March
    // 14 goes to deposit 14 or to deposit 3.
    const int numDeposito = e_.depositoPorDia ? l.dia : e_.mes;
    const int deposito = func->AltaDepositos(numDeposito, dbmAdministrativo->IDEmpresa, dbmAdministrativo->IDSucursal,
                                             cuentaDeposito, e_.ejercicio, e_.mes);
    // falla gives a bool, and this method must return an id: the comma records the message and
    // then returns 0, which the callers read as a failure.
    if (deposito <= 0) return falla(QStringLiteral("No se guardó el depósito. ")), 0;
    const int numFicha =
        int(qv::db::Numbering::next(func->Conexion(), QStringLiteral("fichas deposito"), QStringLiteral("numficha"),
                                    {{QStringLiteral("iddeposito"), deposito}}));
    qv::Currency total = importe;
    int idCuentaIVA = 0;
    // Only a commission refund adds IVA. A refund of 100 with 16 makes a voucher of 116, which is
    // also the cargo to the bank, against abonos of 100 and 16 further down.
    const bool conIVA = l.tipoMovimientoFijo == QLatin1String("REEMB. COM.") && iva > qv::Currency();
    if (conIVA) {
        idCuentaIVA = cuentaIVA();
        if (idCuentaIVA < 1) return falla(QStringLiteral("No se localizó la cuenta de IVA. ")), 0;
        total = importe + iva;
    }
    const int ficha =
        func->AltaFichas(deposito, dbmAdministrativo->IDEmpresa, dbmAdministrativo->IDSucursal, numFicha,
                         fecha_.startOfDay(), total, qv::Rate(), dbmAdministrativo->NomUsuario, {}, {}, {});
    if (ficha <= 0) return falla(QStringLiteral("No se guardó el la ficha de depósito. ")), 0;
    const QString rc = QStringLiteral("RC"), fichaRef = QStringLiteral("Ficha");
    const QString textoFicha = QStringLiteral("Ficha No. ") + QString::number(numFicha);
    // A movement number is taken only when this voucher posts its own entry. For a transfer the
    // caller takes one later for the payment, and none is used up here.
    if (conMovimientos) {
        movimiento_ = func->SiguienteNumMovimiento();
        posteo(QStringLiteral("No se guardó el movimiento de cargo a la cuenta del banco"), QStringLiteral("Cargo"),
               cuentaDeposito, total, rc, deposito, fichaRef, ficha, rc, numDeposito, textoFicha);
    }
    Tfunc::FichaDetalle det;
    det.idFicha = ficha;
    det.idCuentaContable = contracuenta;
    det.cantidadPagada = total;
    det.formaPago = QStringLiteral("Tran");
    bool entero = false;
    // The row's number is free text, while the collection number is an integer: " 125 " gives 125,
    // and a text such as "A-12" or an empty one gives 0.
    det.numCobro = l.numero.trimmed().toInt(&entero);
    if (!entero) det.numCobro = 0;
    det.idCobranza =
        recuerda(QStringLiteral("cobranza|") + l.tipoMovimientoFijo, [&l] { return idCobranza(l.tipoMovimientoFijo); });
    det.idBanco = e_.idBanco;
    det.descripcion = descripcion;
    if (func->AltaFichasDetalles(det) <= 0)
        return falla(QStringLiteral(" Hubo errores al guardar los Int. Ganados. ")), 0;
    if (conMovimientos) {
        // The abonos take the movement number of the cargo queued above, and together they equal
        // it, with or without IVA.
        const auto abono = [&](int cta, qv::Currency v) {
            posteo(QStringLiteral("No se guardó el movimiento de ") + nombre, QStringLiteral("Abono"), cta, v,
                   l.tipoMovimientoFijo, 0, fichaRef, ficha, rc, numDeposito, descripcion);
        };
        abono(contracuenta, importe);
        if (conIVA) abono(idCuentaIVA, iva);
    }
    // For a transfer this links the voucher to the outgoing row; entradaTraspaso links it to the
    // incoming one as well.
    if (!func->ActualizaFichaEdoCtaDetalle(e_.idEstadoCuenta, idDetalle_, ficha)) return falla(sinLiga()), 0;
    return ficha;
}

// Registers a returned cheque through DevolucionCheque. A customer's cheque is identified by its
// voucher, number and bank, so all three are required. A supplier's is identified by the payment's
// id, and the number may then be 0.
bool GuardadoEstadoCuenta::devolucionCheque(LineaEstadoCuenta &l, bool cliente) {
    bool entero = false;
    int numero = l.numero.trimmed().toInt(&entero);
    if (!entero) numero = 0;
    int r = 0;
    if (cliente) {
        if (l.idFicha < 1) return falla(QStringLiteral("No está seleccionado el cheque del cliente, verifique. "));
        if (numero < 1)
            return falla(QStringLiteral("No está seleccionado el numero del cheque del cliente, verifique. "));
        if (l.idBancoCheque < 1)
            return falla(QStringLiteral("No está seleccionado el banco del cheque del cliente, verifique. "));
        r = func->DevolucionCheque(l.idFicha, numero, l.idBancoCheque, QStringLiteral("Cliente"), fecha_.startOfDay());
    } else {
        if (l.idCheque < 1) return falla(QStringLiteral("No está seleccionado el cheque del proveedor, verifique. "));
        r = func->DevolucionCheque(l.idCheque, numero, l.idBancoCheque, QStringLiteral("Proveedor"),
                                   fecha_.startOfDay());
    }
    // A result below 1 is a refusal: falla records the reason and its false becomes the result of
    // the method.
    return r >= 1 || falla(func->MensajeError);
}

}  // namespace qv::treasury
