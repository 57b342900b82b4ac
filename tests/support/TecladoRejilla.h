#pragma once

// Choosing from a list and typing into a grid cell as a clerk does it.
#include "platform/ui/Grid.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

namespace qv::test {

// The list takes the focus and the entry is chosen as a click chooses it.
inline void eligeEnLista(QComboBox *c, int i) {
    c->setFocus();
    c->setCurrentIndex(i);
    emit c->activated(i);
}

// One cell typed: F2, the text (or the list's entry), Enter.
inline void tecleaCelda(qv::ui::Grid *g, int fila, int col, const QString &t) {
    g->setFocus();
    g->setCurrentCell(fila, col);
    QTest::keyClick(g, Qt::Key_F2);
    QWidget *editor = QApplication::focusWidget();
    ASSERT_TRUE(editor && editor != g) << fila << ' ' << col;
    if (auto *c = qobject_cast<QComboBox *>(editor)) {
        c->setCurrentIndex(c->findText(t));
        emit c->activated(c->currentIndex());
    } else {
        QTest::keyClicks(editor, t);
        QTest::keyClick(editor, Qt::Key_Return);
    }
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace qv::test
