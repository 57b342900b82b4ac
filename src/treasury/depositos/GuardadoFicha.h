#pragma once

// The save of a deposit voucher without widgets.  The checks run first and
// answer their messages; the question about a remaining balance is the
// caller's, asked before the write; then one unit of work holds the voucher,
// its bank cargo, the lines, register rows and ledger lines of every
// collection type, the deposit detail and the save step: all of it lands or
// none does, and the messages are given back to show after it ended.
#include "treasury/depositos/EstadoDeposito.h"

#include <QStringList>
#include <functional>
#include <vector>

namespace qv::depositos {

class ContabilidadCobro;

// The header as typed (texts) with the choices of its lists.
struct EncabezadoFicha {
    QString banco;  // the selected entry of "Banco - Cuenta", empty when none
    QString ejercicio, mes, repCob, numFicha, dia, valor;
    qv::Currency valorFicha;  // "Valor" read as an amount by the caller
    QString tipoCobranza;     // the selected entry of "Tipo Cobranza"
    QString tipoCobro;        // the selected entry of "Tipo Cobro", empty for "[Seleccione]"
    QString numCobro;
    int indiceBancoOrigen = 0;  // 0: the first entry of "Banco Origen"
    QString bancoOrigen;
    int idBancoSAT = 0;
    QString numCtaOrig;
    // The receipts' forgiven remainders still within the tolerance after
    // the user's edits (validaToleranciaClientes).
    bool toleranciaValida = true;
};

// The header check: every failing sentence appended, in order, to
// e.MensajeErrores (cleared first); true when none.  Fills the year, month,
// deposit and voucher numbers, date, value and CobroActual of `e`.
bool ValidaEncabezadoFicha(EstadoDeposito &e, const EncabezadoFicha &h);

// Step 3 of the save: the header's payment data goes to the record of the
// voucher's collection type.
void CopiaCobroActual(EstadoDeposito &e);

// The savers of the collection types, in the order the save runs them.  A
// saver runs when its amount condition holds and, unless `siempre`, while
// no earlier saver failed; later collection types add theirs here.
struct GuardadorCobranza {
    std::function<bool(const EstadoDeposito &)> aplica;
    bool siempre = false;
    std::function<void(EstadoDeposito &, ContabilidadCobro &)> guarda;
    // The saver posts only through the journal's lines (ContabilidadCobro::
    // linea) and reads nothing of the movement: the lines kept before it
    // (the bank's cargo) may wait for its own and go in one posting.  Any
    // other saver finds every earlier line posted.
    bool soloLineas = false;
};

class GuardadoFicha {
public:
    // The steps of the unit of work, by which a test makes one of them fail.
    enum class Paso { Deposito, Ficha, CargoBanco, Cobranzas, Cuadre, DetalleDeposito, Movimiento, Terminado };

    explicit GuardadoFicha(EstadoDeposito &estado) : e(estado) {}

    // The savers, in order (the invoice saver first).
    std::vector<GuardadorCobranza> guardadores;

    // Before the unit of work: the remaining balance.  Empty when the save
    // may go on without asking; otherwise the message to show and stop
    // (`pregunta` false), or the question to ask (`pregunta` true: on Yes
    // call aceptaDiferencia()).
    struct Saldo {
        QString mensaje;
        bool pregunta = false;
    };
    Saldo revisaSaldo();
    // The user sent the balance to non-deductible expenses; an error message
    // when that still leaves the voucher unbalanced or the account is missing.
    QString aceptaDiferencia();

    // The unit of work.  True when the voucher was stored (step 4); the
    // messages to show after it, in order, either way.
    bool guarda();
    QStringList mensajes;
    // The number the voucher got when another user took the one proposed.
    bool numeroCambiado = false;
    // The number is the bank's own (typed from the slip): it is written as
    // typed and a number already in the deposit is refused, never replaced.
    bool numeroTecleado = false;
    // The caller holds a level for this voucher alone and rolls it back on a
    // refusal (an import's voucher): no savepoint of the save's own inside.
    bool nivelDelLlamador = false;
    // The deposit of the voucher's bank account, year, month and number when
    // the caller already holds it (an import's earlier voucher of the same
    // deposit, saved in this run): not looked up again.  Deposits are never
    // deleted, so an id once saved stays good.
    int depositoConocido = 0;

    // Test hook: a step for which it answers true fails as if its write had
    // been refused.
    std::function<bool(Paso)> fallaEn;

private:
    bool falla(Paso p) const { return fallaEn && fallaEn(p); }
    bool cargoBanco(ContabilidadCobro &conta);

    EstadoDeposito &e;
};

// The saver of the voucher difference (after every collection type's).
GuardadorCobranza guardadorDiferencia();
// The invoice saver and the voucher-difference saver, as the save runs them.
std::vector<GuardadorCobranza> guardadoresBase(
    const std::function<void(EstadoDeposito &, ContabilidadCobro &)> &facturas);

// The voucher difference sent to non-deductible expenses: one voucher line
// (subtracted when the voucher applies more than it is worth) and its
// ledger line.
void GuardaDiferenciaGastosND(EstadoDeposito &e, ContabilidadCobro &conta);

}  // namespace qv::depositos
