#pragma once

// Typing into a field as a user types it: the field takes the focus, is
// cleared and gets the keys (a masked edit takes the digits only).
#include <QLineEdit>
#include <QTest>

namespace qv::test {

inline void escribeComoUsuario(QLineEdit *e, const QString &t) {
    e->setFocus();
    e->clear();
    e->setCursorPosition(0);
    QString teclas = t;
    if (!e->inputMask().isEmpty()) teclas.remove(QLatin1Char('/')).remove(QLatin1Char(':'));
    QTest::keyClicks(e, teclas);
}

}  // namespace qv::test
