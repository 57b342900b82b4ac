#pragma once

#include "payments/Pago.h"
#include "platform/money/Currency.h"

namespace qv::payments {

// An advance to a supplier in the bank account's currency and in pesos, with
// the exchange fluctuation of one paid from a dollar account (the pesos
// beyond the dollars themselves).
struct ImportesAnticipo {
    qv::Currency MonedaBanco, Pesos, Fluctuacion;
};
ImportesAnticipo importesAnticipo(qv::Currency totalAnticipo, qv::Currency tipoCambio, bool bancoEnPesos);

// The posting routine of the two advance kinds: the advance document
// (numbered inside the save), its payment line and its ledger lines (cargo to
// the supplier's advance account in pesos; abono of the fluctuation to the
// bank's fluctuation account when the account is in dollars).  `beneficiario`
// is the name shown in the header (appended to the description).  Failures
// set p.HayError with their messages in p.Errores or p.Avisos.
void ContabilizarAnticipos(Pago &p, qv::Currency totalAnticipo, bool proveedorEnDolares, const QString &beneficiario);

}  // namespace qv::payments

namespace qv::payments {

// How far an advance covers one invoice of its worksheet (informative only):
// the amount of the invoice it pays and, for a dollar invoice paid from a
// pesos account, the exchange fluctuation at the invoice's rate `TF` and the
// gain or loss at the day's rate `T`.  `presupuesto` (bank currency) and
// `presupuestoDlls` (its dollars at T) are what the advance still has; both
// come back reduced by what the invoice took.
struct CoberturaAnticipo {
    qv::Currency Importe, Fluctuacion, UtilidadPerdida;
};
CoberturaAnticipo cubreFacturaAnticipo(bool dolaresDesdePesos, qv::Currency saldo, qv::Currency T, qv::Currency TF,
                                       qv::Currency &presupuesto, qv::Currency &presupuestoDlls);
// The fluctuation and gain or loss of `importe` dollars of an invoice at TF
// paid at T (the worksheet's edited rows).
CoberturaAnticipo revaluaAnticipo(qv::Currency importe, qv::Currency T, qv::Currency TF);

}  // namespace qv::payments
