#pragma once

// A person's hand on the program's windows, for the tests that drive a job
// from the login window: clicks on widgets that are shown and enabled, text
// typed over a field's old text, a combo's entry taken from its open list
// and a menu item reached through the menu bar, each submenu clicked open.
#include "shell/menu/TfrmMenuPublico.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace qv::test::persona {

// The menu bar the menu window shows, and the chain of menus that leads to
// the item named `item` in it.
inline QList<QAction *> caminoDelMenu(QMenu *menu, const QString &item) {
    for (QAction *a : menu->actions()) {
        if (!a->isVisible()) continue;
        if (a->objectName() == item) return {a};
        if (a->menu())
            if (QList<QAction *> resto = caminoDelMenu(a->menu(), item); !resto.isEmpty()) {
                resto.prepend(a);
                return resto;
            }
    }
    return {};
}

// A click where a person clicks: on a widget that is shown and enabled.
inline void pulsa(QWidget *w) {
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
    ASSERT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    QTest::mouseClick(w, Qt::LeftButton);
}
// A field clicked, its text selected and replaced by what is typed (a
// masked field takes only the digits, its separators stand already).
inline void teclea(QLineEdit *e, const QString &t) {
    pulsa(e);
    if (::testing::Test::HasFatalFailure()) return;
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClick(e, Qt::Key_Home);
    QString teclas = t;
    if (!e->inputMask().isEmpty()) {
        teclas.remove(QLatin1Char('/'));
        teclas.remove(QLatin1Char(':'));
    }
    QTest::keyClicks(e, teclas);
}
// The combo's list opened with a click and the first entry that begins
// with `inicio` clicked in it.
inline void eligeEnCombo(QComboBox *c, const QString &inicio) {
    ASSERT_TRUE(c->isVisible() && c->isEnabled()) << c->objectName().toStdString();
    // An editable combo opens its list at its arrow.
    QStyleOptionComboBox opcion;
    opcion.initFrom(c);
    opcion.editable = c->isEditable();
    const QRect flecha = c->style()->subControlRect(QStyle::CC_ComboBox, &opcion, QStyle::SC_ComboBoxArrow, c);
    QTest::mouseClick(c, Qt::LeftButton, {}, c->isEditable() ? flecha.center() : c->rect().center());
    QAbstractItemView *v = c->view();
    ASSERT_TRUE(v->isVisible()) << c->objectName().toStdString();
    int fila = -1;
    for (int i = 0; i < c->count() && fila < 0; ++i)
        if (c->itemText(i).startsWith(inicio)) fila = i;
    ASSERT_GE(fila, 0) << c->objectName().toStdString() << " " << inicio.toStdString();
    const QModelIndex ix = v->model()->index(fila, c->modelColumn());
    v->scrollTo(ix);
    // In the open list the arrows go to the entry and Enter takes it.
    for (int d = fila - v->currentIndex().row(); d != 0; d += d > 0 ? -1 : 1)
        QTest::keyClick(v, d > 0 ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_EQ(v->currentIndex(), ix);
    QTest::keyClick(v, Qt::Key_Return);
    ASSERT_FALSE(v->isVisible());
    ASSERT_EQ(c->currentIndex(), fila) << c->objectName().toStdString();
}
// From the open menu `abierto`, the actions of `camino` from `desde` on
// clicked in turn, each submenu waited for; false where one does not open.
inline bool recorreMenu(QMenu *abierto, const QList<QAction *> &camino, int desde) {
    for (int i = desde; i < camino.size(); ++i) {
        if (!QTest::qWaitFor([abierto] { return abierto->isVisible(); }, 2000)) return false;
        QAction *a = camino[i];
        if (!a->isEnabled()) return false;
        // The pointer goes to the item before the click, as a hand moves it.
        QTest::mouseMove(abierto, abierto->actionGeometry(a).center());
        QTest::mouseClick(abierto, Qt::LeftButton, {}, abierto->actionGeometry(a).center());
        if (!a->menu()) return true;
        QMenu *sub = a->menu();
        if (!QTest::qWaitFor([sub] { return sub->isVisible(); }, 500)) QTest::keyClick(abierto, Qt::Key_Right);
        abierto = sub;
    }
    return false;
}
// A menu item chosen with the mouse: the menu bar's title, then each
// submenu, then the item.
inline void eligeEnMenu(const char *item) {
    ASSERT_NE(frmMenuPublico, nullptr);
    QMenuBar *barra = nullptr;
    // The menu window shows again once the window opened from it is left.
    (void)QTest::qWaitFor([] { return frmMenuPublico->isVisible(); }, 1000);
    QList<QAction *> camino;
    // The menu bar shown that holds the item.
    for (QMenuBar *b : frmMenuPublico->findChildren<QMenuBar *>())
        for (QAction *a : b->actions())
            if (b->isVisible() && a->isVisible() && a->menu() && camino.isEmpty())
                if (QList<QAction *> resto = caminoDelMenu(a->menu(), QString::fromLatin1(item)); !resto.isEmpty()) {
                    camino = QList<QAction *>{a} + resto;
                    barra = b;
                }
    ASSERT_NE(barra, nullptr) << item;
    ASSERT_FALSE(camino.isEmpty()) << item;
    // A title the bar has no room for stands in the list of its
    // extension button ("»"), which opens its list on the press and waits
    // there: the rest of the path is taken while it is open.
    auto *extension = barra->findChild<QToolButton *>(QStringLiteral("qt_menubar_ext_button"));
    if (extension && extension->isVisible() && barra->actionGeometry(camino.first()).right() >= extension->x()) {
        bool recorrido = false;
        QTimer::singleShot(50, frmMenuPublico, [&] {
            if (auto *lista = qobject_cast<QMenu *>(QApplication::activePopupWidget()))
                recorrido = recorreMenu(lista, camino, 0);
            else if (QWidget *p = QApplication::activePopupWidget())
                p->close();
        });
        QTest::mouseClick(extension, Qt::LeftButton);
        ASSERT_TRUE(recorrido) << item;
    } else {
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->actionGeometry(camino.first()).center());
        ASSERT_TRUE(recorreMenu(camino.first()->menu(), camino, 1)) << item;
    }
    QCoreApplication::processEvents();
}

}  // namespace qv::test::persona
