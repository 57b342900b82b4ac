#pragma once

#include "platform/money/Currency.h"

#include <QDate>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QVariant>
#include <utility>

namespace qv::test {

// The parameters a test names in one text, "pIDEmpresa=1 pNombre='A B'
// pImporte=c:12.5 pFecha=2024-06-15 pActivo=true": a quoted text, a truth
// value, an amount (c:), an ISO date or a whole number, in their order.
inline QList<std::pair<QString, QVariant>> valoresDeTexto(const char *texto) {
    QList<std::pair<QString, QVariant>> out;
    static const QRegularExpression re(QStringLiteral("(\\w+)=('([^']*)'|\\S+)"));
    for (auto it = re.globalMatch(QString::fromUtf8(texto)); it.hasNext();) {
        const auto m = it.next();
        const QString v = m.captured(2);
        QVariant valor;
        if (v.startsWith(u'\''))
            valor = m.captured(3);
        else if (v == QLatin1String("true") || v == QLatin1String("false"))
            valor = v == QLatin1String("true");
        else if (v.startsWith(QLatin1String("c:")))
            valor = QVariant::fromValue(qv::Currency::fromString(v.mid(2)));
        else if (v.count(u'-') == 2)
            valor = QDate::fromString(v, Qt::ISODate);
        else
            valor = v.toLongLong();
        out << std::pair{m.captured(1), valor};
    }
    return out;
}

}  // namespace qv::test
