#include "documents/FormatoReporte.h"

#include <cstdint>

namespace qv::documents {

namespace formato {
namespace {
QString agrupa(QString t) {
    const bool negativo = t.startsWith(QLatin1Char('-'));
    if (negativo) t.remove(0, 1);
    qsizetype punto = t.indexOf(QLatin1Char('.'));
    if (punto < 0) punto = t.size();
    for (qsizetype i = punto - 3; i > 0; i -= 3) t.insert(i, QLatin1Char(','));
    return negativo ? QLatin1Char('-') + t : t;
}
}  // namespace

QString miles(qv::Currency monto) {
    // Written from the end in one buffer: a long statement formats several
    // amounts per row, and a text per step (number, decimals, each comma)
    // was a good part of filling its grid.
    const std::int64_t r = monto.rounded(2).raw();
    std::uint64_t a = r < 0 ? std::uint64_t(0) - std::uint64_t(r) : std::uint64_t(r);
    const unsigned centavos = unsigned(a % 10000 / 100);
    a /= 10000;
    char16_t buf[40];
    int i = 40;
    buf[--i] = char16_t(u'0' + centavos % 10);
    buf[--i] = char16_t(u'0' + centavos / 10);
    buf[--i] = u'.';
    int digitos = 0;
    do {
        if (digitos && digitos % 3 == 0) buf[--i] = u',';
        buf[--i] = char16_t(u'0' + a % 10);
        a /= 10;
        ++digitos;
    } while (a);
    // Never "-0.00".
    if (r < 0) buf[--i] = u'-';
    return QString(reinterpret_cast<const QChar *>(buf + i), 40 - i);
}

QString fecha(const QDate &dia) {
    if (!dia.isValid()) return {};
    int y = 0, m = 0, d = 0;
    dia.getDate(&y, &m, &d);
    if (y < 1000 || y > 9999) return dia.toString(QStringLiteral("dd/MM/yyyy"));
    const char16_t buf[10] = {char16_t(u'0' + d / 10),   char16_t(u'0' + d % 10),       u'/',
                              char16_t(u'0' + m / 10),   char16_t(u'0' + m % 10),       u'/',
                              char16_t(u'0' + y / 1000), char16_t(u'0' + y / 100 % 10), char16_t(u'0' + y / 10 % 10),
                              char16_t(u'0' + y % 10)};
    return QString(reinterpret_cast<const QChar *>(buf), 10);
}

QString milesTasa(qv::Rate tasa) {
    QString t = tasa.rounded(4).toString(4);
    // Decimals three and four only when they are not zero.
    while (t.endsWith(QLatin1Char('0')) && t.size() - t.indexOf(QLatin1Char('.')) > 3) t.chop(1);
    if (t == QStringLiteral("-0.00")) t = QStringLiteral("0.00");
    return agrupa(t);
}

}  // namespace formato

}  // namespace qv::documents
