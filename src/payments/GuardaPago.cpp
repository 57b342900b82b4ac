/*
 * Writes a payment as one unit of work: header, bank line, the postings of its panels and a
 * closing test, committed together or undone together. Guarda and GuardaCancelado both go through
 * atrapa, which turns a database error into a message, and escribe, which runs the steps in order.
 * The steps share one Pago: a failure sets HayError, IDCheque links later records to the header,
 * and NumMovimiento groups the ledger lines that terminaUnidad finally balances.
 */
#include "payments/GuardaPago.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "payments/GastosNoDeducibles.h"
#include "payments/PanelPago.h"
#include "platform/db/DbError.h"
#include "platform/db/Pipeline.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

using qv::Currency;

namespace qv::payments {

namespace {
bool terminaUnidad(Pago &p, qv::db::Transaction &unidad, bool conMovimiento) {
    // The posted mark needs no answer: it goes with the unit's next wait.
    if (!p.HayError && p.PasoContabilizado) {
        // escribe resets PasoContabilizado, so it is true here only if something set it during
        // this same write.
        qv::db::Query marca(func->Conexion(), QStringLiteral("UPDATE cheques SET numlog = :paso WHERE idcheque = :id"));
        marca.bind(QStringLiteral("paso"), 3).bind(QStringLiteral("id"), p.IDCheque);
        // The payment by its key.
        marca.setPlanKept(true);
        qv::db::Pipeline envio(func->Conexion());
        qv::db::queue(marca);
        envio.leaveForUnit();
    }
    if (!p.HayError) {
        if (!p.Escribe() || !func->AltaChequeConcepto(p.IDCheque))
            p.Agrega(QStringLiteral("No se guardó el concepto del cheque. "));
    }
    // The movement's sums and the reading of the adjustment of the invoices
    // the payment paid go in one wait; an entry that does not balance is
    // the failure told, whatever the adjustment answered.
    if (!p.HayError && conMovimiento) {
        const qv::db::Answer sumas = func->PideCargosAbonos(p.NumMovimiento);
        const bool ajustada = func->ModAjusteFichaCH(0, p.IDCheque) > 0;
        // Copied at once, because the balance test that follows may replace the shared
        // MensajeError, and this text is used only after it.
        const QString falloAjuste = func->MensajeError;
        Currency diferencia;
        if (!func->CuadranCargosAbonos(sumas, diferencia, Currency(), Currency(), Currency()))
            p.Agrega(QStringLiteral("Los cargos y los abonos no son iguales. "));
        else if (!ajustada)
            p.Agrega(falloAjuste + QStringLiteral("No se actualizó la ficha del cheque. "));
    }
    if (p.HayError) {
        unidad.rollback();
        // The rolled-back header no longer exists, so its key must not stay for the caller to use.
        p.IDCheque = 0;
        return false;
    }
    unidad.commit();
    return true;
}
}  // namespace

// Has to run before GuardarCheque, which stores the description. Transfer number 45 with Mes2Texto
// "03" becomes "Tran 03 - 45"; a debit card takes the card's number as its journal number, and any
// other type is treated as a cheque.
void GuardaPago::DescribeCheque(Pago &p) {
    const QString numero = QString::number(p.NumCheque);
    if (p.TipoCheque == QStringLiteral("Transferencia")) {
        p.DescripcionCheque = QStringLiteral("Tran ") + p.Mes2Texto + QStringLiteral(" - ") + numero;
        p.TipoPoliza = QStringLiteral("Tran");
        p.NumPoliza = p.NumCheque;
    } else if (p.TipoCheque == QStringLiteral("Tarjeta de Débito")) {
        p.DescripcionCheque = QStringLiteral("Tarjeta No. ") + QString::number(p.NumTarjeta) + QLatin1Char(' ') +
                              p.Mes2Texto + QStringLiteral(" - ") + numero;
        p.TipoPoliza = QStringLiteral("Tarj.");
        p.NumPoliza = p.NumTarjeta;
    } else {
        p.DescripcionCheque = QStringLiteral("Cheque No. ") + numero;
        p.TipoPoliza = QStringLiteral("CH");
        p.NumPoliza = p.NumCheque;
    }
}

void GuardaPago::GuardarCheque(Pago &p) {
    const TdbmAdministrativo &dbm = *dbmAdministrativo;
    Tfunc::Cheque c;
    c.idEmpresa = dbm.IDEmpresa;
    c.idSucursal = dbm.IDSucursal;
    c.idBancoCuenta = p.IDBancoCuenta;
    c.tipoCheque = p.TipoCheque;
    c.idTarjeta = p.IDTarjeta;
    c.numCheque = p.NumCheque;
    c.fecha = p.FechaCheque;
    c.totalCheque = p.ImporteCheque;
    c.beneficiario = p.ChequeCancelado ? QStringLiteral("Cancelado") : p.Beneficiario.trimmed();
    c.estadoRegistro = p.EstadoRegistro;
    c.usuario = dbm.NomUsuario;
    c.posFechado = p.Posfechado;
    c.fechaPos = p.FechaPosfechado;
    c.idBancoSATDest = p.IDBancoSATDest;
    c.numCtaDest = p.NumCtaDest;
    c.lineaCaptura = p.LineaCaptura;
    c.rfc = p.RFC;
    c.tipoCambio = qv::Rate::fromCurrency(p.TipoCambio);
    // escribe does not call DescribeCheque for a cancelled number, so the description is made
    // here.
    if (p.ChequeCancelado) p.DescripcionCheque = QStringLiteral("Cheque No. ") + QString::number(p.NumCheque);
    c.descripcion = p.DescripcionCheque;
    func->MensajeError.clear();
    // A refusal by p.Escribe() becomes -1 and so ends in the same failure branch as a failed
    // insert.
    p.IDCheque = p.Escribe() ? func->AltaCheques(c) : -1;
    if (p.IDCheque <= 0) {
        p.Falla(QStringLiteral("Hubo errores en el registro del cheque"));
        return;
    }
    if (p.ChequeCancelado) return;
    // The bank gives the whole amount in one abono; the movements of the kinds have to balance it,
    // or terminaUnidad refuses the payment.
    p.Mueve(QStringLiteral("Abono"), p.IDBancoCuenta, p.ImporteCheque, p.IDCheque, QStringLiteral("CH"),
            p.DescripcionCheque, Currency(), false,
            QStringLiteral("No se guardó el movimiento de abono a la cuenta de banco"));
}

void GuardaPago::ContabilizarDiferenciaSaldo(Pago &p) {
    ContabilizarGastoNoDeducible(
        p, p.DiferenciaSaldo, QStringLiteral("Dif Saldo"), p.IDTipoGastoND,
        QStringLiteral("No se guardó el movimiento de cargo a la subcuenta de Gastos No Deducibles"));
}

bool GuardaPago::Guarda(Pago &p, const std::vector<PanelPago *> &paneles) {
    // The address of an empty list is still not null, and null is what marks a cancelled number in
    // escribe.
    return atrapa(p, [&] { return escribe(p, &paneles); });
}

bool GuardaPago::GuardaCancelado(Pago &p) {
    return atrapa(p, [&] { return escribe(p, nullptr); });
}

// A database error inside the unit of work rolls it back (the transaction's
// destructor) and is told like any refusal.
bool GuardaPago::atrapa(Pago &p, const std::function<bool()> &escritura) {
    try {
        return escritura();
    } catch (const qv::db::DbError &e) {
        p.HayError = true;
        p.IDCheque = 0;
        p.Errores += e.text() + QStringLiteral(". ");
        return false;
    }
}

// The unit of work; without kinds (a cancelled cheque number) it writes the
// header alone, under no movement number.
bool GuardaPago::escribe(Pago &p, const std::vector<PanelPago *> *paneles) {
    // The reset also drops sentences left by checks or an earlier attempt, so the same Pago can be
    // saved again.
    p.HayError = false;
    p.Errores.clear();
    p.Avisos.clear();
    p.Escrituras = 0;
    p.PasoContabilizado = false;
    const bool conMovimiento = paneles != nullptr;
    if (conMovimiento) DescribeCheque(p);
    qv::db::Transaction unidad(func->Conexion(), p.EnUnidadDelLlamador);
    if (conMovimiento) {
        // A number is reused only inside the caller's unit, marked as taken and above zero.
        // Otherwise a new one is asked for, even if p still holds one from an earlier save.
        if (!p.EnUnidadDelLlamador || !p.NumMovimientoTomado || p.NumMovimiento <= 0)
            p.NumMovimiento = func->SiguienteNumMovimiento();
        dbmAdministrativo->NumMovimientoActual = p.NumMovimiento;
    }
    GuardarCheque(p);
    // Without a header and its bank line there is nothing the kinds could attach to, so this
    // failure ends the write at once, unlike theirs.
    if (p.HayError || p.IDCheque <= 0) {
        p.HayError = true;
        unidad.rollback();
        p.IDCheque = 0;
        return false;
    }
    if (conMovimiento) {
        // Every kind posts even after an earlier one failed, so the final
        // message names every problem at once.
        for (PanelPago *panel : *paneles) panel->contabiliza(p);
        if (p.DiferenciaSaldo > Currency()) ContabilizarDiferenciaSaldo(p);
    }
    return terminaUnidad(p, unidad, conMovimiento);
}

}  // namespace qv::payments
