#pragma once

// The checks a payments 2.0 complement must pass before the receipt that
// carries it is sealed: the SAT's schema rules on amounts and tax nodes and
// its arithmetic between them.  It reads the complement's XML text (the
// pago20:Pagos element as the builder made it), knows no window, and says
// each fault in a Spanish sentence naming the figure.
//
// Per payment: Monto above zero; TipoCambioP 1 in pesos and above zero in
// any other currency; every paid document's EquivalenciaDR above zero (1 when
// the document is in the payment's currency), its ImpPagado above zero, its
// ImpSaldoInsoluto equal to ImpSaldoAnt less ImpPagado and not negative; the
// Monto not below the sum of ImpPagado / EquivalenciaDR of its documents.
// MontoTotalPagos is the sum of Monto × TipoCambioP.  Every tax node (of a
// document or of a payment): its base above zero; a transfer "Tasa" or
// "Cuota" with its rate and amount, the amount being base × rate; an
// "Exento" transfer with neither; a retention never "Exento".  Rounding is
// allowed its cent.

#include <QString>
#include <QStringList>

class ValidacionPagos {
public:
    // True when the complement holds; otherwise Faltas says why.
    bool Valida(const QString &complemento);

    QStringList Faltas;
    QString Mensaje() const { return Faltas.join(QLatin1Char(' ')); }
};
