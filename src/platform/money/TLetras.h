#pragma once

#include "platform/money/Currency.h"

#include <QString>

// An amount in Spanish words, as printed on invoices, receipts and cheque
// vouchers.  Callers set Numero to the whole part of the amount, read Texto,
// upper-case it and add the currency, the cents as "nn/100 " and the symbol
// themselves; Moneda and Centavos let the component write those too.
class TLetras {
public:
    TLetras() = default;

    // The amount to write; Texto replaces it by its absolute value.
    long double Numero = 0;
    // Gender of the counted noun: "un"/"una", "doscientos"/"doscientas".
    bool Masculino = true;
    // Currency name written after the whole part.
    QString Moneda;
    // Word written after the cents.
    QString Centavos;

    // The words of the current Numero, lower case, runs of blanks reduced to
    // one: 1234567 gives "un millón doscientos treinta y cuatro mil
    // quinientos sesenta y siete " (the trailing blank stands for Moneda).
    QString Texto();

    // The whole amount as invoices, receipts and cheques print it: the
    // words, the currency, the cents over 100 ("00" when none) and "M.N." for pesos (the
    // currency's symbol for another): "DOS MIL PESOS 00/100 M.N.".
    static QString ImporteEnLetra(qv::Currency total, const QString &tipoMoneda, const QString &simbolo);

private:
    QString unidades(int n) const;
    QString decenas(int n) const;
    QString centenas(int n) const;
    QString miles(int n) const;
    QString millones(quint64 n) const;
    QString billones(quint64 n) const;
    QString trillones(quint64 n) const;
};
