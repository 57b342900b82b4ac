/*
 * Builds report texts for amounts and rates by inserting thousands commas into already formatted
 * decimals.
 */
#include "sales/FormatoReporte.h"

namespace formato {
namespace {
QString agrupa(QString t) {
    // The sign is set aside because it would count as a digit: "-123.00" would become "-,123.00".
    const bool negativo = t.startsWith(QLatin1Char('-'));
    if (negativo) t.remove(0, 1);
    qsizetype punto = t.indexOf(QLatin1Char('.'));
    if (punto < 0) punto = t.size();
    // Stopping before 0 avoids a leading comma: "123456.00" gives "123,456.00".
    for (qsizetype i = punto - 3; i > 0; i -= 3) t.insert(i, QLatin1Char(','));
    return negativo ? QLatin1Char('-') + t : t;
}
}  // namespace

QString miles(qv::Currency monto) {
    QString t = monto.toString(2);
    if (t == QStringLiteral("-0.00")) t = QStringLiteral("0.00");
    return agrupa(t);
}

QString milesTasa(qv::Rate tasa) {
    QString t = tasa.rounded(4).toString(4);
    // Decimals three and four only when they are not zero.
    while (t.endsWith(QLatin1Char('0')) && t.size() - t.indexOf(QLatin1Char('.')) > 3) t.chop(1);
    if (t == QStringLiteral("-0.00")) t = QStringLiteral("0.00");
    return agrupa(t);
}

}  // namespace formato
