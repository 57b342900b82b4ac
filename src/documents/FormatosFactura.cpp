/*
 * Converts invoice figures between screen text, doubles and exact amounts, and completes a
 * document's observations. Captured text enters through importeDe or precioDe, on which
 * precioExactoDe builds. Computed doubles become amounts in redondea or text in plano, whose
 * digits conSusDecimales counts to choose the decimals that conDecimales writes.
 */
#include "documents/FormatosFactura.h"

#include "platform/money/AmountText.h"

#include <QLocale>

#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace qv::documents {

Currency importeDe(const QString &texto) {
    return importeDeTexto(texto);
}

QString precioDe(const QString &texto) {
    QString t = texto.trimmed();
    t.remove(QLatin1Char(','));
    bool ok = false;
    const double v = t.toDouble(&ok);
    QString r = ok && std::isfinite(v) ? QString::number(v, 'f', 6) : importeDe(texto).toString(4);
    if (r.contains(QLatin1Char('.'))) {
        while (r.endsWith(QLatin1Char('0'))) r.chop(1);
        if (r.endsWith(QLatin1Char('.'))) r.chop(1);
    }
    // A tiny negative such as -0.0000001 is written "-0.000000" and stripped to "-0".
    return r == QLatin1String("-0") ? QStringLiteral("0") : r;
}

qv::Rate precioExactoDe(const QString &texto) {
    return qv::Rate::fromString(precioDe(texto));
}

Currency redondea(double v) {
    if (!std::isfinite(v)) return Currency();
    // Under the default rounding mode an exact half goes to the even neighbour: 0.03125 gives
    // 312.5, kept as 312, that is 0.0312.
    return Currency::fromRaw(std::int64_t(std::nearbyint(v * double(Currency::Scale))));
}

QString plano(double v) {
    if (v == 0) return QStringLiteral("0");
    return QString::number(v, 'g', 15);
}
QString plano(Currency c) {
    return plano(c.toDouble());
}
QString booleano(bool b) {
    return b ? QStringLiteral("-1") : QStringLiteral("0");
}

QString conDecimales(double v, int minDec, int maxDec) {
    static const QLocale en(QLocale::English, QLocale::UnitedStates);
    QString s = en.toString(v, 'f', maxDec);
    const int punto = int(s.indexOf(u'.'));
    if (punto >= 0) {
        // With 2 and 4, 1234.5 arrives as "1,234.5000" and is cut back to "1,234.50".
        int fin = int(s.size());
        while (fin > punto + 1 + minDec && s[fin - 1] == u'0') --fin;
        if (fin == punto + 1) --fin;  // no decimals left: no point either
        s.truncate(fin);
    }
    return s;
}

QString conSusDecimales(double v) {
    const QString g = plano(v);
    const int punto = int(g.indexOf(u'.'));
    const int d = punto < 0 ? 0 : int(g.size()) - punto - 1;
    return d < 7 ? conDecimales(v, d, d) : conDecimales(v, 2, 6);
}

QString conLeyendaChatarra(const QString &observaciones, const QString &nomCuentaFijo, const QString &claveEmpresa) {
    if (nomCuentaFijo.trimmed().toUpper() != QLatin1String("CHATARRA") ||
        claveEmpresa.trimmed().toUpper() != QLatin1String("VELMORANTE"))
        return observaciones;
    const QString leyenda =
        QStringLiteral("Impuesto Retenido de Conformidad con la Ley del Impuesto al Valor Agregado");
    if (observaciones.trimmed().isEmpty()) return leyenda;
    // Matches only the legend's opening words, in exact case, so a second pass over the same text
    // adds nothing.
    if (observaciones.contains(QLatin1String("Impuesto Retenido"))) return observaciones;
    return observaciones + QStringLiteral(". ") + leyenda;
}

}  // namespace qv::documents
