#include "platform/db/NumberingClaves.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace qv::db::numeracion {
namespace {

// Whether a key's condition is only parts joined by AND (no OR, no NOT of a
// group): the only ones whose texts are read off it.
bool soloConY(const QString &condicion) {
    static const QRegularExpression o(QStringLiteral("\\bOR\\b|\\bNOT\\s*\\("),
                                      QRegularExpression::CaseInsensitiveOption);
    return !condicion.isEmpty() && !condicion.contains(o);
}

// A column named in a key's condition as the catalogue words it ("tipo",
// "\"tipo\"", "((tipo)::text"), up to its operator.
QString patronColumna(const QString &col) {
    return QStringLiteral("(?:^|[^a-z0-9_\"])\\(*\"?%1\"?\\)*(?:::[a-z ]+)?\\s*").arg(col);
}

}  // namespace

bool textoLlano(const QString &text) {
    return std::all_of(text.cbegin(), text.cend(),
                       [](QChar ch) { return ch.isLetterOrNumber() || ch == u' ' || ch == u'_'; });
}

QHash<QString, QString> textosDeClave(const QString &condicion, const QStringList &columnas) {
    QHash<QString, QString> textos;
    if (!soloConY(condicion)) return textos;
    for (const QString &col : columnas) {
        const QRegularExpression igual(patronColumna(col) + QStringLiteral("=\\s*'([^']*)'"),
                                       QRegularExpression::CaseInsensitiveOption);
        QSet<QString> vistos;
        for (auto it = igual.globalMatch(condicion); it.hasNext();) vistos.insert(it.next().captured(1));
        if (vistos.size() != 1) continue;
        const QString texto = *vistos.cbegin();
        if (!texto.isEmpty() && textoLlano(texto)) textos.insert(col, texto);
    }
    return textos;
}

QHash<QString, QStringList> textosFueraDeClave(const QString &condicion, const QStringList &columnas) {
    QHash<QString, QStringList> fuera;
    if (!soloConY(condicion)) return fuera;
    for (const QString &col : columnas) {
        const QString nombre = patronColumna(col);
        // Any other comparison of the column (=, <, NOT IN, LIKE…) is not judged.
        const QRegularExpression otra(
            nombre + QStringLiteral("(?!<>|!=)[=<>!]|") + nombre + QStringLiteral("(?:NOT|IN|LIKE|GLOB|BETWEEN|IS)\\b"),
            QRegularExpression::CaseInsensitiveOption);
        if (condicion.contains(otra)) continue;
        const QRegularExpression distinto(nombre + QStringLiteral("(?:<>|!=)\\s*'([^']*)'"),
                                          QRegularExpression::CaseInsensitiveOption);
        QStringList textos;
        for (auto it = distinto.globalMatch(condicion); it.hasNext();) textos << it.next().captured(1);
        if (!textos.isEmpty()) fuera.insert(col, textos);
    }
    return fuera;
}

}  // namespace qv::db::numeracion
