#pragma once

// The treasury windows on the demo firm, opened from the menu's registry as
// the menu opens them, with every box answered by a script.
#include "data/Tqry.h"
#include "platform/db/Query.h"
#include "shell/VentanasRegistro.h"
#include "tests/data/TfuncFixture.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/Teclado.h"
#include "treasury/TfrmEstadoBancario.h"
#include "ui_TfrmEstadoBancario.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace qv::test {

class VentanaTesoreria : public TfuncDb {
protected:
    void SetUp() override {
        TfuncDb::SetUp();
        if (IsSkipped()) return;
        qry_ = std::make_unique<Tqry>();
        qry = qry_.get();
        dbm().RazonSocial = QStringLiteral("Empresa Demo");
        dlg = std::make_unique<qv::ui::ScriptedDialogs>();
        menu = std::make_unique<QWidget>();
    }
    void TearDown() override {
        if (ventana) delete ventana.data();
        menu.reset();
        dlg.reset();
        qry = nullptr;
        qry_.reset();
        TfuncDb::TearDown();
    }
    template <class T>
    T *abre(const char *clase) {
        menu->show();
        ventana = qv::shell::VentanasRegistro::abre(QString::fromLatin1(clase), menu.get(), QStringLiteral("  -  X"));
        QApplication::setActiveWindow(ventana);
        return static_cast<T *>(ventana.data());
    }
    void elige(QComboBox *c, const QString &texto) {
        const int i = c->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    void escribe(QLineEdit *e, const QString &t) { escribeComoUsuario(e, t); }
    // The statement window on the demo account's March 2024, as the user opens it.
    TfrmEstadoBancario *abreMarzo() {
        auto *w = abre<TfrmEstadoBancario>("TfrmEstadoBancario");
        auto *u = w->ui.get();
        elige(u->cbxNomBanco, QStringLiteral("BANCO DEMOSTRACION - 0123456789"));
        escribe(u->edtEjercicio, QStringLiteral("2024"));
        enter(u->edtEjercicio);
        escribe(u->edtMes, QStringLiteral("3"));
        enter(u->edtMes);
        dlg->clear();
        return w;
    }
    // Enter in a field, as the user leaves it.
    void enter(QWidget *w) { QTest::keyClick(w, Qt::Key_Return); }
    void clic(QWidget *b) { QTest::mouseClick(b, Qt::LeftButton); }
    qint64 cuenta(const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> v = {}) {
        return uno(sql, v);
    }

    std::unique_ptr<Tqry> qry_;
    std::unique_ptr<qv::ui::ScriptedDialogs> dlg;
    std::unique_ptr<QWidget> menu;
    QPointer<QWidget> ventana;
};

}  // namespace qv::test
