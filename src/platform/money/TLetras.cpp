/*
 * Spells amounts in Spanish words. Texto rounds Numero to cents and gives the whole part to
 * trillones, which names its own group and hands the remainder down level by level until unidades
 * names the single digits. Every level yields an empty string for zero and may leave trailing or
 * doubled blanks, which Texto removes at the end. Gender follows Masculino, except in counts of
 * millions and above, which masculino corrects. ImporteEnLetra spells the whole part with a
 * TLetras of its own and writes the cents as a fraction.
 */
#include "platform/money/TLetras.h"

#include "platform/money/AmountText.h"

#include <cmath>

namespace {

// A count of millions, billions or trillions is always masculine:
// "doscientas una" becomes "doscientos un".
QString masculino(QString words) {
    // Plain substring replacement is enough because, among the number words built here, only the
    // feminine hundreds contain "as" and only "una" contains "na".
    words.replace(QStringLiteral("as"), QStringLiteral("os"));
    words.replace(QStringLiteral("na"), QStringLiteral("n"));
    return words;
}

constexpr quint64 Millon = 1000000ULL;
constexpr quint64 Billon = 1000000000000ULL;
constexpr quint64 Trillon = 1000000000000000000ULL;

}  // namespace

QString TLetras::unidades(int n) const {
    static const char *const words[] = {"", "", "dos", "tres", "cuatro", "cinco", "seis", "siete", "ocho", "nueve"};
    if (n == 1) return Masculino ? QStringLiteral("un") : QStringLiteral("una");
    return n >= 0 && n <= 9 ? QString::fromLatin1(words[n]) : QString();
}

QString TLetras::decenas(int n) const {
    static const char *const diez[] = {"diez",      "once",       "doce",      "trece",      "catorce", "quince",
                                       "dieciséis", "diecisiete", "dieciocho", "diecinueve", "veinte"};
    static const char *const dieces[] = {"",          "",        "",        "treinta", "cuarenta",
                                         "cincuenta", "sesenta", "setenta", "ochenta", "noventa"};
    if (n < 10) return unidades(n);
    if (n <= 20) return QString::fromUtf8(diez[n - 10]);
    if (n < 30) {
        // These three carry a written accent that the bare words from unidades lack, so they
        // cannot be joined by the general rule below.
        if (n == 22) return QStringLiteral("veintidós");
        if (n == 23) return QStringLiteral("veintitrés");
        if (n == 26) return QStringLiteral("veintiséis");
        return QStringLiteral("veinti") + unidades(n % 10);
    }
    const QString tens = QString::fromLatin1(dieces[n / 10]);
    return n % 10 == 0 ? tens : tens + QStringLiteral(" y ") + unidades(n % 10);
}

QString TLetras::centenas(int n) const {
    if (n < 100) return decenas(n);
    // Only an exact hundred is "cien"; 101 goes on to "ciento un".
    if (n == 100) return QStringLiteral("cien");
    const int h = n / 100, rest = n % 100;
    if (h == 1) return QStringLiteral("ciento ") + decenas(rest);
    // 500, 700 and 900 have irregular stems, so the digit's name cannot simply be put before
    // "cientos".
    if (h == 5 || h == 7 || h == 9) {
        static const char *const masc[] = {"quinientos ", "setecientos ", "novecientos "};
        static const char *const fem[] = {"quinientas ", "setecientas ", "novecientas "};
        const int k = h == 5 ? 0 : h == 7 ? 1 : 2;
        return QString::fromLatin1(Masculino ? masc[k] : fem[k]) + decenas(rest);
    }
    return unidades(h) + (Masculino ? QStringLiteral("cientos") : QStringLiteral("cientas")) + u' ' + decenas(rest);
}

QString TLetras::miles(int n) const {
    if (n < 1000) return centenas(n);
    // One thousand is "mil" without a count: 1500 gives "mil quinientos ".
    if (n < 2000) return QStringLiteral("mil ") + centenas(n % 1000);
    return centenas(n / 1000) + QStringLiteral(" mil ") + centenas(n % 1000);
}

QString TLetras::millones(quint64 n) const {
    const quint64 q = n / Millon;
    const int r = int(n % Millon);
    if (q == 0) return miles(r);
    if (q == 1) return QStringLiteral("un millón ") + miles(r);
    // billones passes a remainder below 10^12, so q stays below a million and fits miles. Only the
    // count turns masculine: with Masculino false, 200000200 reads "doscientos millones
    // doscientas".
    return masculino(miles(int(q))) + QStringLiteral(" millones ") + miles(r);
}

QString TLetras::billones(quint64 n) const {
    const quint64 q = n / Billon, r = n % Billon;
    if (q == 0) return millones(r);
    if (q == 1) return QStringLiteral("un billón ") + millones(r);
    return masculino(miles(int(q))) + QStringLiteral(" billones ") + millones(r);
}

QString TLetras::trillones(quint64 n) const {
    const quint64 q = n / Trillon, r = n % Trillon;
    if (q == 0) return billones(r);
    if (q == 1) return QStringLiteral("un trillón ") + billones(r);
    return masculino(miles(int(q))) + QStringLiteral(" trillones ") + billones(r);
}

QString TLetras::Texto() {
    Numero = std::fabs(Numero);
    long double whole = std::floor(Numero);

    // Whole part and cents come from the same rounding to cents, so cents that
    // round up to a whole unit carry into it (12.995 is thirteen, not twelve
    // and a hundred cents).
    int cents = 0;
    // From 10^15 up the cents stay 0 and the floor alone is spelled.
    if (whole < 1e15L) {
        const QString text = qv::roundedDecimalText(Numero, 2);
        const qsizetype point = text.indexOf(u'.');
        cents = text.right(2).toInt();
        if (point > 0) whole = static_cast<long double>(text.left(point).toLongLong());
    }

    QString words;
    // A quint64 ends near 1.8 × 10^19, so this limit keeps the cast below in range.
    if (whole >= 1e19L)
        words = QStringLiteral("# # # # # # # # #");
    else
        words = trillones(quint64(whole));

    QString tail;
    if (cents >= 1) tail = decenas(cents) + u' ' + Centavos;

    QString text;
    const QString trimmed = words.trimmed();
    // A zero whole part leaves words empty, so the cents stand alone without Moneda or "con"; zero
    // cents as well give an empty text.
    if (!trimmed.isEmpty()) {
        text = trimmed + u' ' + Moneda;
        if (!tail.isEmpty()) text += QStringLiteral(" con ") + tail;
    } else {
        text = tail;
    }

    // Lower case (plain letters only) and single blanks.
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // Joined levels can double a blank: 2000 millions is "dos mil " followed by " millones ".
        if (c == u' ' && out.endsWith(u' ')) continue;
        out += (c >= u'A' && c <= u'Z') ? QChar(c.unicode() + 32) : c;
    }
    return out;
}

QString TLetras::ImporteEnLetra(qv::Currency total, const QString &tipoMoneda, const QString &simbolo) {
    // Raw counts ten-thousandths, so dividing by 100 leaves cents: 1234.50 is raw 12345000, then
    // 123450, which splits into 1234 and 50.
    const std::int64_t centesimos = total.rounded(2).abs().raw() / (qv::Currency::Scale / 100);
    TLetras letras;
    letras.Numero = static_cast<long double>(centesimos / 100);
    const int centavos = int(centesimos % 100);
    const QString sufijo =
        tipoMoneda.trimmed().toUpper() == QLatin1String("PESOS") ? QStringLiteral("M.N.") : simbolo.toUpper();
    // Less than one whole unit reads "CERO PESOS 50/100 M.N.", never a bare currency.
    const QString palabras = centesimos < 100 ? QStringLiteral("CERO") : letras.Texto().trimmed().toUpper();
    return palabras + QLatin1Char(' ') + tipoMoneda.toUpper() + QLatin1Char(' ') +
           (centavos == 0 ? QStringLiteral("00") : QString::number(centavos)) + QStringLiteral("/100 ") + sufijo;
}
