/*
 * Judges an RFC position by position and gathers the messages of all three parts before returning,
 * so one call can report several faults.
 */
#include "sales/FormatoRFC.h"

namespace qv::sales {

QString revisaFormatoRFC(const QString &texto, QString &tipoPersona) {
    QString rfc = texto;
    // The trimmed length decides: "ABC010101XY1" becomes " ABC010101XY1" and reads as Moral.
    if (rfc.trimmed().size() == 12) rfc = QLatin1Char(' ') + rfc.trimmed();
    // Past the end this gives U+0001, neither letter, digit nor blank, so a text cut inside the
    // name or date fails that part instead of indexing out of range.
    const auto car = [&rfc](int i) { return i < rfc.size() ? rfc.at(i) : QChar(u'\x01'); };
    tipoPersona = car(0) == QLatin1Char(' ') ? QStringLiteral("Moral") : QStringLiteral("Física");
    bool nombre = true, fecha = true, homoclave = true;
    for (int i = 0; i < 4; ++i) {
        const QChar c = car(i);
        if (!(c == QLatin1Char(' ') || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c == QChar(u'Ñ')))
            nombre = false;
    }
    // isDigit() also accepts digits of other scripts, hence the ASCII bound.
    for (int i = 4; i < 10; ++i)
        if (!car(i).isDigit() || car(i).unicode() > 127) fecha = false;
    for (int i = 10; i < 13; ++i)
        if (car(i) == QLatin1Char(' ')) homoclave = false;
    QString m;
    if (!nombre)
        m += QStringLiteral("La parte del nombre del RFC deben de ser solo letras para P. Física; ") +
             QStringLiteral("Si es P. Moral debe agregar al inicio un espacio en blanco y 3 letras. ");
    if (!fecha) m += QStringLiteral("La parte del fecha del RFC no está correctamente capturada. ");
    if (!homoclave) m += QStringLiteral("La homoclave del RFC no debe contener espacios vacíos. ");
    return m;
}

}  // namespace qv::sales
