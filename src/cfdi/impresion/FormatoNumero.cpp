/*
 * Turns numbers and numeric texts into printed figures under a picture string. FormatoTexto,
 * FormatoNumero and FormatoImporte bring their input to decimal text and hand it to
 * FormatoDecimal, the one place that rounds, groups and signs. ImporteExacto yields an amount
 * instead, for adding up, and NumeroDeTexto a double for rates. Text that does not parse becomes 0
 * instead of an error, so callers need no checks of their own.
 */
#include "cfdi/impresion/FormatoNumero.h"

#include "platform/money/AmountText.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <stdexcept>

double NumeroDeTexto(const QString &texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) return 0;
    try {
        return qv::parseDecimal(t);
    } catch (const qv::TextConversionError &) {
        return 0;
    }
}

namespace {

// The picture applied to a value given as text: the digits are rounded on
// the text's own decimal digits, never on a binary value.
QString FormatoDecimal(const QString &numero, const QString &mascara) {
    // Under "###,###,##0.00" the text "1234.565" needs one integer digit and two decimals, rounds
    // to 1234.57 and ends as "1,234.57".
    const qsizetype punto = mascara.indexOf(u'.');
    const QString entera = punto < 0 ? mascara : mascara.left(punto);
    const QString decimal = punto < 0 ? QString() : mascara.mid(punto + 1);
    const int minEnteros = int(entera.count(u'0'));
    const bool agrupa = entera.contains(u',');
    const int minDec = int(decimal.count(u'0'));
    const int maxDec = minDec + int(decimal.count(u'#'));

    QString plano = qv::roundedDecimalText(numero, maxDec);
    bool negativo = plano.startsWith(u'-');
    if (negativo) plano.remove(0, 1);
    QString ent = plano.section(u'.', 0, 0);
    QString dec = plano.contains(u'.') ? plano.section(u'.', 1) : QString();
    while (dec.size() > minDec && dec.endsWith(u'0')) dec.chop(1);
    qsizetype ceros = 0;
    while (ceros < ent.size() && ent[ceros] == u'0') ++ceros;
    // Leading zeros go first and the picture's own are put back, so "0.5" gives "0.50" under
    // "0.00" but ".50" under "#.00".
    ent.remove(0, ceros);
    while (ent.size() < minEnteros) ent.prepend(u'0');
    if (ent.isEmpty() && dec.isEmpty()) return QString();
    if (agrupa && ent.size() > 3) {
        QString g;
        int n = 0;
        for (qsizetype i = ent.size() - 1; i >= 0; --i) {
            g.prepend(ent[i]);
            // The test i > 0 keeps a comma from leading a number whose digit count is a multiple
            // of three, as in "123,456".
            if (++n % 3 == 0 && i > 0) g.prepend(u',');
        }
        ent = g;
    }
    QString r = dec.isEmpty() ? ent : ent + u'.' + dec;
    // A negative that rounds to zero loses its sign: "-0.004" with two decimals prints "0.00".
    const bool cero = std::none_of(r.cbegin(), r.cend(), [](QChar c) { return c >= u'1' && c <= u'9'; });
    if (negativo && !cero) r.prepend(u'-');
    return r;
}

}  // namespace

QString FormatoNumero(double valor, const QString &mascara) {
    // The shortest text that reads back as the same double is the decimal the
    // value was made from (a stored 2.6750 is the double nearest to 2.675,
    // just below it): rounding that text shows 2.68, as the books do.
    if (!std::isfinite(valor)) valor = 0;
    return FormatoDecimal(QString::number(valor, 'g', QLocale::FloatingPointShortest), mascara);
}

QString FormatoTexto(const QString &texto, const QString &mascara) {
    const QString t = texto.trimmed();
    try {
        if (!t.isEmpty()) return FormatoDecimal(t, mascara);
    } catch (const qv::TextConversionError &) {
    }
    return FormatoDecimal(QStringLiteral("0"), mascara);
}

QString FormatoImporte(qv::Currency importe, const QString &mascara) {
    return FormatoDecimal(importe.toString(), mascara);
}

qv::Currency ImporteExacto(const QString &texto, int decimales) {
    const QString t = texto.trimmed();
    try {
        if (!t.isEmpty()) return qv::Currency::fromString(qv::roundedDecimalText(t, std::clamp(decimales, 0, 4)));
    } catch (const std::invalid_argument &) {
    }
    return {};
}

QString Importe(const QString &texto) {
    return FormatoTexto(texto, QStringLiteral("###,###,##0.00"));
}

QString CodigoPostal5(const QString &cp) {
    QString t = cp.trimmed();
    // A missing code stays empty and is not padded to "00000"; "6700" becomes "06700".
    if (t.isEmpty()) return t;
    while (t.size() < 5) t.prepend(u'0');
    return t;
}
