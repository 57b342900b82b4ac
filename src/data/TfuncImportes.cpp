// Rounding, price masks, month names, rates and small conversions.
#include "data/Tfunc.h"

#include "data/TdbmAdministrativo.h"
#include "data/TfuncBusquedas.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"

#include <QRegularExpression>
#include <cmath>
#include <cstdio>

namespace {

// NombreMes reads this by month number less one, and NumeroMes searches it, so a changed spelling
// alters both what is shown and what is recognised.
const char *const Meses[] = {"Enero", "Febrero", "Marzo",      "Abril",   "Mayo",      "Junio",
                             "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};
const char *const MesesCortos[] = {"Ene", "Feb", "Mar", "Abr", "May", "Jun", "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"};

// The value in the general float form of up to 15 significant digits, as the
// program shows a number without a mask: "12.5", "3", "1.5E-7".
QString generalForm(double x) {
    // Zero has no leading digit to scale by, and infinities and NaN have no digits at all, so they
    // all show as "0".
    if (x == 0 || !std::isfinite(x)) return QStringLiteral("0");
    char buf[40];
    // One digit before the point and 14 after make the 15 significant digits. 12.5 becomes
    // "1.25000000000000e+01", from which the code takes exponent 1 and, once the point and
    // trailing zeros are gone, digits "125". Reading the exponent from the text keeps it right
    // when rounding carries into a new digit.
    std::snprintf(buf, sizeof buf, "%.14e", x);
    const QString s = QString::fromLatin1(buf);
    const int e = int(s.indexOf(u'e'));
    const int exponent = s.mid(e + 1).toInt();
    QString digits = s.left(e);
    const bool negative = digits.startsWith(u'-');
    if (negative) digits.remove(0, 1);
    digits.remove(u'.');
    while (digits.size() > 1 && digits.endsWith(u'0')) digits.chop(1);
    QString out;
    // 1e15 gives "1E15" and 1.5e-7 gives "1.5E-7", while 0.00001 is not below the limit and is
    // written out in full.
    if (exponent >= 15 || std::fabs(x) < 1e-5) {
        out = digits.left(1);
        if (digits.size() > 1) out += u'.' + digits.mid(1);
        out += QStringLiteral("E%1").arg(exponent);
    } else if (exponent < 0) {
        // For 0.05 the digits are "5" and the exponent -2, so one zero goes between the point and
        // the digits.
        out = QStringLiteral("0.") + QString(-exponent - 1, u'0') + digits;
    } else if (digits.size() <= exponent + 1) {
        // Restores the zeros stripped above: 1200 has digits "12" and exponent 3, so two zeros are
        // added.
        out = digits + QString(exponent + 1 - int(digits.size()), u'0');
    } else {
        out = digits.left(exponent + 1) + u'.' + digits.mid(exponent + 1);
    }
    return negative ? u'-' + out : out;
}

// A rate from the first row of an open query; -1 when there is none.
qv::Currency rateOf(qv::db::Query &q) {
    // Opens the query itself, so callers just bind. The -1 keeps a missing rate apart from a real
    // rate of 0.
    q.open();
    const qv::db::Field f = q.field(QStringLiteral("porcentaje"));
    return f.isNull() ? qv::Currency(-1) : f.asCurrency();
}

}  // namespace

qv::Currency Tfunc::Redondea2Decimales(qv::Currency valor) const {
    return valor.rounded(2);
}

// A Currency already holds four decimals.
qv::Currency Tfunc::Redondea4Decimales(qv::Currency valor) const {
    return valor.rounded(4);
}

// Rounds as decimal text and reads that back as a double, since a Currency, with its four
// decimals, could not hold six.
double Tfunc::Redondea6Decimales(double valor) const {
    return ImporteDeTexto(qv::roundedDecimalText(valor, 6));
}

qv::Currency Tfunc::Trunca2Decimales(qv::Currency valor) const {
    return valor.truncated(2);
}

qv::Currency Tfunc::RedondeaEntero(qv::Currency valor) const {
    const std::int64_t whole = valor.raw() / qv::Currency::Scale;
    const std::int64_t fraction = valor.raw() % qv::Currency::Scale;  // keeps the value's sign
    return qv::Currency::fromRaw((fraction * 2 >= qv::Currency::Scale ? whole + 1 : whole) * qv::Currency::Scale);
}

// A negative count is treated as 0, which leaves the mask ending in its point.
QString Tfunc::MascaraDecimales(int decimales) const {
    return QStringLiteral("###,###,##0.") + QString(std::max(decimales, 0), u'0');
}

// Picks as many decimals as the number shows: 12.5 gets one, 3 gets none. From seven on, a fixed
// mask shows at least two and at most six.
QString Tfunc::MascaraDecimalesValor(double valor) const {
    const QString s = generalForm(valor);
    const int point = int(s.indexOf(u'.'));
    const int d = point < 0 ? 0 : int(s.size()) - point - 1;
    return d < 7 ? MascaraDecimales(d) : QStringLiteral("###,###,##0.00####");
}

QString Tfunc::NombreMes(int mes) const {
    return mes >= 1 && mes <= 12 ? QString::fromLatin1(Meses[mes - 1]) : QString();
}

QString Tfunc::NombreMesCorto(int mes) const {
    return mes >= 1 && mes <= 12 ? QString::fromLatin1(MesesCortos[mes - 1]) : QString();
}

// Ignores case and outer spaces, so " marzo " gives 3. Short names such as "Mar" are not
// recognised and give 0.
int Tfunc::NumeroMes(const QString &nombreMes) const {
    const QString n = nombreMes.toUpper().trimmed();
    for (int m = 0; m < 12; ++m)
        if (n == QString::fromLatin1(Meses[m]).toUpper()) return m + 1;
    return 0;
}

// Integer division pairs the months: 1 and 2 give 1, 11 and 12 give 6. Outside 1 to 12 the result
// is 0.
int Tfunc::BimestreMes(int mes) const {
    return mes >= 1 && mes <= 12 ? (mes + 1) / 2 : 0;
}

// A year without its own rate takes the latest earlier one: with rates for 2020 and 2024, asking
// for 2023 finds that of 2020.
const char *const sqlPorcentajeAnual =
    "SELECT porcentaje FROM vista_porcentajes_anuales WHERE ejercicio <= :ejercicio AND tipoporcentaje = :tipo "
    "ORDER BY ejercicio DESC LIMIT 1";

qv::Currency Tfunc::PorcentajeAnual(const QString &tipo, int ejercicio) {
    qv::db::Query q(Conexion(), QString::fromLatin1(sqlPorcentajeAnual));
    q.bind(QStringLiteral("ejercicio"), ejercicio).bind(QStringLiteral("tipo"), tipo);
    return rateOf(q);
}

qv::Currency Tfunc::PorcentajePorFecha(const QString &tipo, const QDateTime &fecha) {
    qv::db::Query q(Conexion(), QStringLiteral("SELECT porcentaje FROM vista_porcentajes_y_tasas "
                                               "WHERE fecha < :diasiguiente AND tipoporcentaje = :tipo "
                                               "ORDER BY fecha DESC LIMIT 1"));
    // Before the next day: on or before the date, whether the view keeps a
    // date or a date and time.
    q.bind(QStringLiteral("diasiguiente"), fecha.date().addDays(1)).bind(QStringLiteral("tipo"), tipo);
    return rateOf(q);
}

// Unlike the other two rate lookups, this one needs a row of that very year and month; an earlier
// month's rate is not carried forward, and the result is then -1.
qv::Currency Tfunc::PorcentajePorMes(const QString &tipo, int ejercicio, int mes) {
    // The sugar IEPS has one rate in force whatever the period.
    if (tipo.toUpper().trimmed() == QLatin1String("IEPS AZUCARES")) {
        qv::db::Query q(Conexion(), QStringLiteral("SELECT porcentaje FROM vista_porcentajes_y_tasas "
                                                   "WHERE tipoporcentaje = :tipo ORDER BY fecha DESC LIMIT 1"));
        q.bind(QStringLiteral("tipo"), tipo);
        return rateOf(q);
    }
    qv::db::Query q(Conexion(), QStringLiteral("SELECT porcentaje FROM vista_porcentajes_y_tasas "
                                               "WHERE ejercicio = :ejercicio AND mes = :mes "
                                               "AND tipoporcentaje = :tipo ORDER BY fecha DESC LIMIT 1"));
    q.bind(QStringLiteral("ejercicio"), ejercicio).bind(QStringLiteral("mes"), mes);
    q.bind(QStringLiteral("tipo"), tipo);
    return rateOf(q);
}

// Positions count from 1, and just the first character of `caracter` is sought. In "a-b-c" with
// "-", n = 1 gives 2, n = 2 and n = -1 give 4, n = 3 gives 0, and n = 0 gives the number of
// occurrences, 2.
int Tfunc::PosicionCaracter(const QString &texto, const QString &caracter, int n) const {
    if (caracter.isEmpty()) return 0;
    const QChar c = caracter.at(0);
    const int len = int(texto.size());
    int count = 0;
    if (n >= 0) {
        // With n = 0 the comparison cannot succeed, as the count is at least 1 when tested, so the
        // loop runs to the end and leaves the total.
        for (int i = 0; i < len; ++i)
            if (texto[i] == c && ++count == n) return i + 1;
        return n == 0 ? count : 0;
    }
    // From the end: -1 is the last occurrence, -2 the one before it.
    for (int i = len - 1; i >= 0; --i)
        if (texto[i] == c && ++count == -n) return i + 1;
    return 0;
}

QDateTime Tfunc::ConvierteFechaCFDI(const QString &fecha) const {
    QString t = fecha;
    t.replace(u'T', u' ');
    // "yyyy-mm-dd[ hh:nn[:ss]]", read the same whatever the regional settings.
    static const QRegularExpression re(
        QStringLiteral("^\\s*(\\d{1,4})-(\\d{1,2})-(\\d{1,2})(?:\\s+(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?)?\\s*$"));
    const QRegularExpressionMatch m = re.match(t);
    if (m.hasMatch()) {
        // The pattern checks just the shape: "2024-02-30" matches but is no valid date, and it
        // falls through to the exception.
        const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        // A date alone means midnight; missing seconds are captured as empty text, which converts
        // to 0.
        const QTime tm = m.captured(4).isEmpty()
                             ? QTime(0, 0)
                             : QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
        if (d.isValid() && tm.isValid()) return QDateTime(d, tm);
    }
    throw qv::TextConversionError(fecha, QStringLiteral("'%1' no es una fecha y hora válida.").arg(fecha));
}
