#include "cfdi/impresion/FormatoNumero.h"

#include "platform/money/AmountText.h"

#include <algorithm>

double NumeroDeTexto(const QString &texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) return 0;
    try {
        return qv::parseDecimal(t);
    } catch (const qv::TextConversionError &) {
        return 0;
    }
}

QString FormatoNumero(double valor, const QString &mascara) {
    const qsizetype punto = mascara.indexOf(u'.');
    const QString entera = punto < 0 ? mascara : mascara.left(punto);
    const QString decimal = punto < 0 ? QString() : mascara.mid(punto + 1);
    const int minEnteros = int(entera.count(u'0'));
    const bool agrupa = entera.contains(u',');
    const int minDec = int(decimal.count(u'0'));
    const int maxDec = minDec + int(decimal.count(u'#'));

    QString plano = qv::roundedDecimalText(static_cast<long double>(valor), maxDec);
    bool negativo = plano.startsWith(u'-');
    if (negativo) plano.remove(0, 1);
    QString ent = plano.section(u'.', 0, 0);
    QString dec = plano.contains(u'.') ? plano.section(u'.', 1) : QString();
    while (dec.size() > minDec && dec.endsWith(u'0')) dec.chop(1);
    qsizetype ceros = 0;
    while (ceros < ent.size() && ent[ceros] == u'0') ++ceros;
    ent.remove(0, ceros);
    while (ent.size() < minEnteros) ent.prepend(u'0');
    if (ent.isEmpty() && dec.isEmpty()) return QString();
    if (agrupa && ent.size() > 3) {
        QString g;
        int n = 0;
        for (qsizetype i = ent.size() - 1; i >= 0; --i) {
            g.prepend(ent[i]);
            if (++n % 3 == 0 && i > 0) g.prepend(u',');
        }
        ent = g;
    }
    QString r = dec.isEmpty() ? ent : ent + u'.' + dec;
    const bool cero = std::none_of(r.cbegin(), r.cend(), [](QChar c) { return c >= u'1' && c <= u'9'; });
    if (negativo && !cero) r.prepend(u'-');
    return r;
}

QString FormatoTexto(const QString &texto, const QString &mascara) {
    return FormatoNumero(NumeroDeTexto(texto), mascara);
}

QString Importe(const QString &texto) {
    return FormatoTexto(texto, QStringLiteral("###,###,##0.00"));
}

QString CodigoPostal5(const QString &cp) {
    QString t = cp.trimmed();
    if (t.isEmpty()) return t;
    while (t.size() < 5) t.prepend(u'0');
    return t;
}
