/*
 * Gives the account window tests a demo database, a scripted answerer for messages and a
 * hidden-until-used parent widget. A test opens its window through the shell's registry with that
 * widget as parent, drives it, then reads the result back through small one-value queries on the
 * same connection. The parent and the dialogs live exactly as long as one test.
 */
#pragma once

// The chart windows on the demo firm: opened from the menu's registry, with
// every message answered by a script.
#include "shell/VentanasRegistro.h"
#include "tests/data/TfuncFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QComboBox>
#include <QPointer>

namespace qv::test {

class CuentasDb : public TfuncDb {
protected:
    void SetUp() override {
        TfuncDb::SetUp();
        // A skip in the base SetUp only returns from that function, so without this check the
        // lines below would go on without its set-up.
        if (IsSkipped()) return;
        dbmAdministrativo->RazonSocial = QStringLiteral("Escuela Demo");
        dlg = std::make_unique<qv::ui::ScriptedDialogs>();
        menu = std::make_unique<QWidget>();
    }
    void TearDown() override {
        // The windows go first, while the dialogs and the database they may use still exist.
        menu.reset();  // frees the windows it owns
        dlg.reset();
        TfuncDb::TearDown();
    }
    template <class T>
    T *abre(const char *clase, const char *titulo) {
        menu->show();
        auto *w = dynamic_cast<T *>(
            qv::shell::VentanasRegistro::abre(QString::fromLatin1(clase), menu.get(), QString::fromUtf8(titulo)));
        EXPECT_NE(w, nullptr);
        return w;
    }
    // Chooses the entry whose text starts with the given text.
    static void elige(QComboBox *c, const QString &inicio) {
        for (int i = 0; i < c->count(); ++i)
            if (c->itemText(i).startsWith(inicio)) {
                c->setCurrentIndex(i);
                return;
            }
        ADD_FAILURE() << "no entry " << inicio.toStdString() << " in " << c->objectName().toStdString();
    }
    qint64 uno(const QString &sql, const QVariant &v = {}) {
        qv::db::Query q(dbmAdministrativo->cnnAdministrativo, sql);
        if (v.isValid()) q.bind(QStringLiteral("v"), v);
        q.open();
        // No row gives 0, the same as a stored 0, so a check for 0 can't tell the two apart.
        return q.eof() ? 0 : q.field(q.fieldNames().first()).asInt64();
    }
    int idPorNumero(const QString &numero) {
        return int(uno(QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" WHERE idempresa = 1 "
                                      "AND numcuentacontable = :v"),
                       numero));
    }
    qint64 cuentas() { return uno(QStringLiteral("SELECT COUNT(*) FROM \"catalogo cuentas contables\"")); }

    std::unique_ptr<qv::ui::ScriptedDialogs> dlg;
    std::unique_ptr<QWidget> menu;
};

}  // namespace qv::test
