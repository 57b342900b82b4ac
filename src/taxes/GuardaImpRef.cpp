/*
 * Decides, checks and saves one month of referenced tax payments. MesPendiente and RevisaMes only
 * judge a month, and Guarda calls neither. Guarda works on a copy inside a transaction: it removes
 * the earlier payment, registers a tax per captured block and then pays. The order matters,
 * because the payment step reads the tax ids that the register step puts in the blocks.
 * PagoSAT::Paga writes the payment through GuardaPago, with a panel without widgets that adds the
 * statement line and the taxes. Failures come back as false with a text.
 */
#include "taxes/GuardaImpRef.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "payments/GuardaPago.h"
#include "payments/Impuestos.h"
#include "payments/PanelPago.h"
#include "platform/db/DbError.h"
#include "platform/db/Numbering.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

using qv::Currency;

namespace qv::taxes {

namespace {

// An invalid date becomes 1 January 1900 at midnight, so what is stored is a real date; RevisaMes
// counts a payment date up to that same day as not captured.
QDateTime alDiaSAT(const QDate &d) {
    return QDateTime(d.isValid() ? d : QDate(1900, 1, 1), QTime(0, 0));
}

// The numbers of the payments of an account: cheques run on per account,
// transfers start again each month (the payments' unique keys).
qv::db::Numbering::Scope alcanceNumero(int idBancoCuenta, const QString &tipoPago, const QDate &fecha) {
    qv::db::Numbering::Scope alcance{{QStringLiteral("idbancocuenta"), idBancoCuenta},
                                     {QStringLiteral("tipocheque"), tipoPago}};
    // Anything but the exact text "Cheque" is counted by month. A cheque of account 3 is numbered
    // over account and kind alone; a transfer of 5 March 2024 adds ejercicio 2024 and mes 3, so
    // April counts apart.
    if (tipoPago != QLatin1String("Cheque"))
        alcance.insert(alcance.end(),
                       {{QStringLiteral("ejercicio"), fecha.year()}, {QStringLiteral("mes"), fecha.month()}});
    return alcance;
}

// The statement passed in must call its count "n" and take its one parameter as "c"; no row at all
// counts as 0.
qint64 cuentaUsosCheque(const QString &sql, int id) {
    qv::db::Query q(func->Conexion(), sql);
    q.bind(QStringLiteral("c"), id);
    q.open();
    return q.eof() ? 0 : q.field(QStringLiteral("n")).asInt64();
}

// The taxes of a payment as the payment write's federal-tax kind pays them,
// and a transfer's line on the account's statement, written after the abono
// to the bank.
class PanelPagoSAT final : public qv::payments::PanelPago {
public:
    // Keeps a reference and no copy, so the PagoSAT has to outlive the panel; Paga meets this by
    // building the panel on its stack for one call.
    explicit PanelPagoSAT(const PagoSAT &d) : d_(d) {}
    QWidget *panel() override { return nullptr; }
    QWidget *primerControl() override { return nullptr; }
    Currency total() const override { return d_.importe; }
    void limpia() override {}
    bool valida(qv::payments::Pago &) override { return true; }
    void contabiliza(qv::payments::Pago &p) override {
        // The statement line goes first, and only for a transfer with a movement type. When it
        // fails, the taxes are not posted; lineaEstadoCuenta has by then added the reason to the
        // payment.
        if (p.TipoCheque == QLatin1String("Transferencia") && d_.idTipoMovimiento > 0 && !lineaEstadoCuenta(p)) return;
        QVector<qv::payments::FilaImpuesto> filas;
        for (const PagoSAT::Impuesto &i : d_.impuestos) {
            qv::payments::FilaImpuesto f;
            f.tipoImpuesto = i.tipoImpuesto;
            f.saldo = i.saldo;
            f.importe = i.importe;
            f.idImpuesto = i.idImpuesto;
            // An invalid date leaves the row's own default in place, instead of the 1900 date that
            // alDiaSAT would give.
            if (i.fecha.isValid()) f.fecha = alDiaSAT(i.fecha);
            f.referencia = i.referencia;
            filas << f;
        }
        qv::payments::ContabilizarImpuestosFederales(p, filas);
    }

private:
    // Two writes in a chain: the statement of the account's year and month, then the line in it,
    // which needs the first one's id. p.Escribe() is asked before each, and a false answer becomes
    // -1, handled like a failed write.
    bool lineaEstadoCuenta(qv::payments::Pago &p) {
        func->MensajeError.clear();
        Tfunc::EstadoCuentaDetalle d;
        d.idEstadoCuenta =
            p.Escribe() ? func->AltaEstadoCuenta(p.IDBancoCuenta, p.Ejercicio, p.Mes, Currency(), Currency()) : -1;
        int r = d.idEstadoCuenta;
        if (r > 0) {
            d.fecha = p.FechaCheque;
            d.idTipoMovimiento = d_.idTipoMovimiento;
            d.numero = QString::number(p.NumCheque);
            d.referencia = d_.lineaCaptura;
            // The charge and the current balance of the line both start at the whole amount of the
            // payment.
            d.cargo = d.saldoActual = p.ImporteCheque;
            d.idCheque = p.IDCheque;
            for (const PagoSAT::Impuesto &i : d_.impuestos) d.idImpuesto = i.idImpuesto;
            d.idBancoCuenta = p.IDBancoCuenta;
            func->MensajeError.clear();
            r = p.Escribe() ? func->AltaEstadoCuentaDetalles(d) : -1;
        }
        if (r > 0) return true;
        p.Agrega(func->MensajeError + QStringLiteral(" No se registró la transferencia en el estado de cta. "));
        return false;
    }

    const PagoSAT &d_;
};

}  // namespace

bool MesPendiente(const MesImpRef &m, bool modoModificar) {
    if (m.mes <= 0) return false;
    // A complementary month saved in zeros keeps "0" as its payment and is
    // not saved again; a normal one is marked registered.
    const bool nuevo = m.complementaria ? m.sinCheque : m.idCheque == 0 && !m.registrado;
    // A month already saved passes only when both hold: modify mode is on and the month is marked
    // as edited.
    if (!nuevo && !(modoModificar && m.modificado)) return false;
    // A zero amount needs the exact text "0" together with an operation number. With the amount at
    // zero, "0" and operation "123" is pending, while an empty text with the same operation is
    // not, unless there is a capture line, which is enough on its own.
    return m.importe > Currency() || (m.importeTexto == QLatin1String("0") && !m.numOperacion.isEmpty()) ||
           !m.lineaCaptura.isEmpty();
}

// Goes through the checks without stopping at the first failure, so the messages are told
// together. The row returned is that of the first one.
RevisionMes RevisaMes(const MesImpRef &m) {
    RevisionMes r;
    const auto falla = [&](const QString &t, int fila) {
        // An empty text marks the first failure. The heading goes in even when the message itself
        // is empty, as MensajeError may be, so ok() still turns false.
        if (r.texto.isEmpty()) {
            r.texto = QStringLiteral(" Error mes: ") + m.nomMes + QLatin1Char(' ');
            r.fila = fila;
        }
        r.texto += t;
    };
    if (m.importe > Currency()) {
        if (m.idBancoCuenta <= 0)
            falla(QStringLiteral(" No está seleccionada la cuenta de banco. "), RejillaImpRef::kBanco);
        // The number is asked for only once the kind is valid, because its message names the kind.
        if (m.tipoPago != QLatin1String("Cheque") && m.tipoPago != QLatin1String("Transferencia"))
            falla(QStringLiteral(" Debe indicar si es cheque o transferencia. "), RejillaImpRef::kAplicarA);
        else if (m.numero <= 0)
            falla(QStringLiteral(" Debe capturar el numero de ") + m.tipoPago + QStringLiteral(". "),
                  RejillaImpRef::kNumero);
        if (m.fechaPago <= QDate(1900, 1, 1))
            falla(QStringLiteral(" Debe capturar la fecha de pago. "), RejillaImpRef::kFechaPago);
        if (m.lineaCaptura.isEmpty())
            falla(QStringLiteral(" Debe capturar la línea de captura. "), RejillaImpRef::kLineaCaptura);
    } else if (m.importe < Currency()) {
        falla(QStringLiteral(" El importe a pagar no puede ser negativo. "), RejillaImpRef::kImporte);
    } else if (m.numOperacion.isEmpty()) {
        falla(QStringLiteral(" Debe capturar el número de operación de la declaración en ceros. "),
              RejillaImpRef::kNumOperacion);
    }
    if (m.mes <= 0) falla(QStringLiteral(" No está indicado correctamente el mes. "), 2);
    func->MensajeError.clear();
    // A month of 0 or less was told just above, so no period is asked for it.
    if (m.mes > 0 && !func->ValidaPeriodoAbierto(m.ejercicio, m.mes)) falla(func->MensajeError, 2);
    // A payment dated outside the tax month needs its own period open too: the tax of March 2024
    // paid on 17 April 2024 asks for 2024/3 above and 2024/4 here. Within the same month the first
    // check is enough, and its message is not doubled.
    if (m.importe > Currency() && m.fechaPago > QDate(1900, 1, 1) &&
        (m.fechaPago.year() != m.ejercicio || m.fechaPago.month() != m.mes)) {
        func->MensajeError.clear();
        if (!func->ValidaPeriodoAbierto(m.fechaPago.year(), m.fechaPago.month()))
            falla(func->MensajeError, RejillaImpRef::kFechaPago);
    }
    // The amount has to be spread exactly over the blocks. With 1,500.00 to pay and 1,400.00 from
    // sumaBloques, 100.00 is left and the month is refused; an excess is refused as well, since
    // only zero passes.
    if (!(m.importe - RejillaImpRef::sumaBloques(m)).isZero())
        falla(QStringLiteral(" El saldo por aplicar debe ser cero. "), RejillaImpRef::kSaldo);
    return r;
}

// The heading with the month's name goes before the first message only. This relies on Guarda
// emptying Errores at its start.
void GuardaImpRef::agrega(const MesImpRef &m, const QString &texto) {
    if (Errores.isEmpty()) Errores = QStringLiteral(" Error mes: ") + m.nomMes + QLatin1Char(' ');
    Errores += texto;
}

bool GuardaImpRef::Guarda(MesImpRef &m) {
    Errores.clear();
    AvisoNumero.clear();
    // The steps below write ids into this copy, so after a refusal the caller's month keeps the
    // ids that match what the database still holds.
    MesImpRef nuevo = m;
    try {
        // The early returns below leave without commit(), and the promise that nothing of a
        // refused month stays rests on that.
        qv::db::Transaction unidad(func->Conexion());
        if (nuevo.idCheque > 0 && !reemplazaPago(nuevo)) return false;
        if (!registraImpuestos(nuevo)) return false;
        // A declaration in zeros ends with 0 here; only pagaMes puts in a new payment id.
        nuevo.idCheque = 0;
        if (nuevo.importe > Currency() && !pagaMes(nuevo)) return false;
        unidad.commit();
    } catch (const qv::db::DbError &e) {
        agrega(m, e.text() + QStringLiteral(". "));
        return false;
    }
    // Asked only when this save paid something: pagaMes is what refills pago_, which would
    // otherwise still describe an earlier month saved with the same object.
    if (nuevo.importe > Currency()) AvisoNumero = pago_.AvisoNumero();
    m = nuevo;
    return true;
}

// The payment a month was saved with, before it is written again: a
// transfer's own statement line goes with it while no reconciliation used
// the payment; any other use makes the delete refuse, and the whole save
// with it.
bool GuardaImpRef::reemplazaPago(MesImpRef &m) {
    // One row in either reconciliation table is enough. The statement line is then left alone, and
    // EliminarCheque below has the last word.
    const bool conciliado =
        cuentaUsosCheque(QStringLiteral("SELECT COUNT(*) AS n FROM \"depuracion conciliacion\" WHERE idcheque = :c"),
                         m.idCheque) > 0 ||
        cuentaUsosCheque(
            QStringLiteral("SELECT COUNT(*) AS n FROM \"conciliacion bancaria detalles\" WHERE idcheque = :c"),
            m.idCheque) > 0;
    if (!conciliado && IDTipoMovimiento > 0) {
        qv::db::Query q(func->Conexion(),
                        QStringLiteral("SELECT idestadocuenta, idestadocuentadetalle FROM \"estados cuenta detalles\" "
                                       "WHERE idcheque = :c AND idtipomovimiento = :t"));
        q.bind(QStringLiteral("c"), m.idCheque).bind(QStringLiteral("t"), IDTipoMovimiento);
        // The ids are gathered and the query closed before deleting, so no rows are removed from
        // under an open cursor.
        QList<std::pair<int, int>> lineas;
        for (q.open(); !q.eof(); q.next())
            lineas << std::pair{q.field(QStringLiteral("idestadocuenta")).asInteger(),
                                q.field(QStringLiteral("idestadocuentadetalle")).asInteger()};
        q.close();
        for (const auto &[estado, detalle] : lineas) {
            // Emptied before each call, so that a failure does not report the text of an earlier
            // one. Success is a positive result, for this delete and for EliminarCheque.
            func->MensajeError.clear();
            if (func->EliminarEstadoCtaDetalle(estado, detalle) <= 0) {
                agrega(m, func->MensajeError);
                return false;
            }
        }
    }
    func->MensajeError.clear();
    if (func->EliminarCheque(m.idCheque) <= 0) {
        agrega(m, func->MensajeError);
        return false;
    }
    m.idCheque = 0;
    return true;
}

// A block that fails does not end the loop: the others are still tried, so their messages are
// gathered too, and the false result then makes Guarda abandon them all.
bool GuardaImpRef::registraImpuestos(MesImpRef &m) {
    bool ok = true;
    for (BloqueMesRef &b : m.bloques) {
        if (!b.capturado) continue;
        Tfunc::Impuesto i;
        i.idEmpresa = dbmAdministrativo->IDEmpresa;
        i.idSucursal = dbmAdministrativo->IDSucursal;
        i.idTipoImpuesto = b.idTipoImpuesto;
        i.ejercicio = m.ejercicio;
        i.mes = m.mes;
        i.tipoDeclaracion = m.tipoDeclaracion;
        i.fechaPago = alDiaSAT(m.fechaPresentacion);
        i.numOperacion = m.numOperacion;
        i.totalImpuesto = i.impuesto = i.impACargo = i.total = b.impuesto;
        i.actualizacion = b.actualizacion;
        i.recargos = b.recargos;
        i.totalContribuciones = b.cantidad;
        i.ivaAFavor = b.ivaAFavor;
        i.pagoAnt = b.pagoAnt;
        i.fechaPagoAnt = alDiaSAT(b.fechaPagoAnt);
        i.subsidio = b.subsidio;
        i.compensacionISR = b.compensacion;
        i.lineaCaptura = m.lineaCaptura;
        func->MensajeError.clear();
        const int id = func->AltaImpuesto(i);
        if (id > 0) {
            // pagaMes pays only blocks with a positive id, so this has to be set before it runs.
            b.idImpuesto = id;
        } else {
            ok = false;
            agrega(m, func->MensajeError + b.mensaje);
        }
    }
    return ok;
}

bool GuardaImpRef::pagaMes(MesImpRef &m) {
    // Starts from an empty PagoSAT, or the taxes of a month saved earlier with this object would
    // be paid again.
    pago_ = PagoSAT{};
    pago_.idBancoCuenta = m.idBancoCuenta;
    pago_.fecha = m.fechaPago;
    pago_.tipoPago = m.tipoPago;
    pago_.numero = m.numero;
    pago_.numeroMostrado = NumeroMostrado;
    pago_.lineaCaptura = m.lineaCaptura;
    pago_.mesTexto = QString::number(m.mes);
    pago_.importe = m.importe;
    pago_.idTipoMovimiento = IDTipoMovimiento;
    pago_.fallaEnEscritura = FallaEnEscritura;
    for (const BloqueMesRef &b : m.bloques) {
        // A block with nothing to pay keeps its register row but adds no line to the payment.
        if (b.idImpuesto <= 0 || b.aPagar <= Currency()) continue;
        // The reference joins kind, year and month: "ISR" for March 2024 gives "ISR 2024 3".
        // Balance and amount paid are both aPagar, so the row is paid in full.
        pago_.impuestos << PagoSAT::Impuesto{b.idImpuesto,
                                             b.tipoImpuesto,
                                             b.tipoImpuesto + QLatin1Char(' ') + QString::number(m.ejercicio) +
                                                 QLatin1Char(' ') + QString::number(m.mes),
                                             b.aPagar,
                                             b.aPagar,
                                             b.fecha};
    }
    if (!pago_.Paga()) {
        agrega(m, pago_.errores + QStringLiteral(" Error en el registro de la transferencia "));
        return false;
    }
    m.idCheque = pago_.idCheque;
    // The number can move on during the save, so the month takes the one actually written.
    m.numero = pago_.numero;
    return true;
}

bool PagoSAT::Paga() {
    errores.clear();
    idCheque = 0;
    qv::payments::Pago p;
    p.IDBancoCuenta = idBancoCuenta;
    p.TipoCheque = tipoPago;
    p.FechaCaptura = p.FechaCheque = alDiaSAT(fecha);
    // Year and month come from the payment date, not from the tax. March's tax paid in April is
    // posted with Mes 4, and only mesTexto carries the 3.
    p.Ejercicio = fecha.year();
    p.Mes = fecha.month();
    p.Mes2Texto = mesTexto.isEmpty() ? QString::number(p.Mes) : mesTexto;
    p.ImporteCheque = importe;
    p.Beneficiario = GuardaImpRef::Beneficiario();
    p.LineaCaptura = lineaCaptura;
    p.FallaEnEscritura = fallaEnEscritura;
    p.NumCheque = numero;
    try {
        qv::db::Transaction unidad(func->Conexion());
        // With 120 shown and still 120, the number is settled here and may become 121. A typed 125
        // differs from the one shown and goes through unchanged.
        if (numeroMostrado > 0 && numero == numeroMostrado)
            p.NumCheque = int(qv::db::Numbering::proposed(func->Conexion(), QStringLiteral("cheques"),
                                                          QStringLiteral("numcheque"),
                                                          alcanceNumero(idBancoCuenta, tipoPago, fecha), numero));
        PanelPagoSAT panel(*this);
        qv::payments::GuardaPago g;
        if (!g.Guarda(p, {&panel})) {
            // Notices and errors are joined into one text; func->MensajeError is the fallback when
            // both are empty.
            errores = p.Avisos.join(QLatin1Char(' ')) + p.Errores;
            if (errores.isEmpty()) errores = func->MensajeError;
            return false;
        }
        unidad.commit();
    } catch (const qv::db::DbError &e) {
        errores = e.text() + QStringLiteral(". ");
        return false;
    }
    // Set only after the commit, so a failed payment leaves idCheque at 0 and the number as it was
    // given.
    idCheque = p.IDCheque;
    numero = p.NumCheque;
    return true;
}

int PagoSAT::NumeroPropuesto(int idBancoCuenta, const QString &tipoPago, const QDate &fecha) {
    if (idBancoCuenta <= 0 || tipoPago.trimmed().isEmpty()) return 0;
    // Counts over the same scope that Paga uses at the save, so the number shown and the number
    // written belong to one series.
    return int(qv::db::Numbering::shown(func->Conexion(), QStringLiteral("cheques"), QStringLiteral("numcheque"),
                                        alcanceNumero(idBancoCuenta, tipoPago, fecha)));
}

QString PagoSAT::AvisoNumero() const {
    if (numeroMostrado <= 0 || numero == numeroMostrado) return {};
    return qv::db::Numbering::takenNotice(
        numeroMostrado, numero,
        tipoPago == QLatin1String("Cheque") ? QStringLiteral("el cheque") : QStringLiteral("la transferencia"));
}

}  // namespace qv::taxes
