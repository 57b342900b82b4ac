/*
 * Gives each test a menu widget, scripted dialog answers and the shared qry, then opens registered
 * windows under that menu and drives them with keys, clicks and list choices. Tests open windows
 * through abre once SetUp has run. TearDown deletes the windows whose parent is the menu before it
 * drops the menu, the dialogs and qry.
 */
#pragma once

// The freight catalogue windows on the demo firm (its carrier rows: driver
// 1, permit holder 1, truck 1), opened as the menu opens them.
#include "data/Tqry.h"
#include "platform/db/Query.h"
#include "shell/VentanasRegistro.h"
#include "tests/data/TfuncFixture.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/Teclado.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace qv::test {

class CatalogosFletesFixture : public TfuncDb {
protected:
    void SetUp() override {
        TfuncDb::SetUp();
        // A skip raised in the base SetUp ends only that function, so it has to be checked here.
        if (IsSkipped()) return;
        qry_ = std::make_unique<Tqry>();
        qry = qry_.get();
        dbm().RazonSocial = QStringLiteral("Empresa Demo");
        dlg = std::make_unique<qv::ui::ScriptedDialogs>();
        menu = std::make_unique<QWidget>();
        menu->show();
    }
    void TearDown() override {
        // Listed first, deleted after: a window takes its combos' popups,
        // themselves top-level widgets, with it.
        QList<QPointer<QWidget>> ventanas;
        for (QWidget *v : QApplication::topLevelWidgets())
            if (v != menu.get() && v->parentWidget() == menu.get()) ventanas << v;
        for (const QPointer<QWidget> &v : ventanas) delete v.data();
        menu.reset();
        dlg.reset();
        qry = nullptr;
        qry_.reset();
        TfuncDb::TearDown();
    }
    template <class W>
    W *abre(const char *clase, const char *titulo, const QVariantMap &modos = {}) {
        QWidget *v =
            qv::shell::VentanasRegistro::abre(QString::fromLatin1(clase), menu.get(), QString::fromUtf8(titulo), modos);
        QApplication::setActiveWindow(v);
        // The cast is unchecked: W must be the class registered under clase.
        return static_cast<W *>(v);
    }
    QString texto(const QString &sql) {
        qv::db::Query q(business(), sql);
        q.open();
        // No row gives QString(), which compares equal to an empty string.
        return q.eof() ? QString() : q.field(q.fieldNames().first()).asString();
    }
    static void enter(QWidget *w) { QTest::keyClick(w, Qt::Key_Return); }
    static void teclea(QLineEdit *e, const QString &t) {
        escribeComoUsuario(e, t);
        enter(e);
    }
    static void clic(QWidget *b) { QTest::mouseClick(b, Qt::LeftButton); }
    static void elige(QComboBox *c, const QString &texto) {
        c->setFocus();
        const int i = c->findText(texto);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_GE(i, 0) << texto.toStdString();
        c->setCurrentIndex(i);
        // setCurrentIndex doesn't emit activated, which Qt keeps for a user's choice, so it is
        // emitted by hand.
        emit c->activated(i);
    }

    std::unique_ptr<Tqry> qry_;
    std::unique_ptr<qv::ui::ScriptedDialogs> dlg;
    std::unique_ptr<QWidget> menu;
};

}  // namespace qv::test
