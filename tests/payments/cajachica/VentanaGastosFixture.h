#pragma once

// The captures over the shared expense grid (the petty-cash reimbursement,
// the driver settlement and the petty cash charged to sundry debtors) opened
// as the menu opens them, and worked as a clerk works them: lists chosen, grid cells typed with F2
// and Enter, the amount typed into its field.  Answers to messages come from
// a script, so nothing ever blocks.
#include "payments/cajachica/ColumnasCaja.h"
#include "platform/ui/Grid.h"
#include "shell/VentanasRegistro.h"
#include "tests/payments/cajachica/CajaChicaFixture.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/Teclado.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <memory>

namespace qv::test {

template <class Ventana>
class VentanaGastosDb : public CajaChicaDb {
public:
    void SetUp() override {
        CajaChicaDb::SetUp();
        if (IsSkipped()) return;
        dbm().RazonSocial = QStringLiteral("Empresa Demo S.A. de C.V.");
        dlg = std::make_unique<qv::ui::ScriptedDialogs>();
        menu = std::make_unique<QWidget>();
    }
    void TearDown() override {
        if (w) delete w.data();
        menu.reset();
        dlg.reset();
        CajaChicaDb::TearDown();
    }

    // The window opened through the registry from the shown menu, active.
    Ventana *abre(const char *clase, const QString &titulo) {
        menu->show();
        w = static_cast<Ventana *>(qv::shell::VentanasRegistro::abre(QString::fromLatin1(clase), menu.get(), titulo));
        if (w) QApplication::setActiveWindow(w);
        return w;
    }
    auto *u() { return w->ui.get(); }
    qv::ui::Grid *g() { return u()->grdCajaChica; }

    // A subaccount of "DEUDORES VARIOS" with one open document of `saldo`,
    // dated 01/06/2024; 0 when the demo firm refused either.
    int deudorConSaldo(const QString &nombre, const char *saldo, const QString &tipo) {
        const int mayor = f().IDCuentaPorNomFijo(QStringLiteral("DEUDORES VARIOS"));
        const int sub = f().AltaSubCtas(mayor, 0, nombre, false, false, false, false);
        if (sub <= 0 || f().AltaDeudoresDiversos(1, 1, sub, 0, QString(), 1, 2024, 6, QDate(2024, 6, 1).startOfDay(),
                                                 mx(saldo), 0, 0, QString(), tipo) <= 0)
            return 0;
        return sub;
    }

    // A major account or subaccount offered in the petty-cash lists.
    void ofreceEnCajaChica(int idCuenta) {
        exec(QStringLiteral("INSERT INTO \"cuentas contables filtro\" (idcuentacontable) SELECT :c WHERE NOT EXISTS "
                            "(SELECT 1 FROM \"cuentas contables filtro\" WHERE idcuentacontable = :c)"),
             {{"c", idCuenta}});
        exec(QStringLiteral("UPDATE \"cuentas contables filtro\" SET filtrocajachica = 1 WHERE idcuentacontable = :c"),
             {{"c", idCuenta}});
    }

    void elige(QComboBox *c, const QString &texto) {
        const int i = c->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    // The current cell typed as a clerk does: F2, the text (or the list's
    // item) and, for a typed text, Enter.
    void teclea(const QString &texto) {
        g()->setFocus();
        QTest::keyClick(g(), Qt::Key_F2);
        QWidget *editor = QApplication::focusWidget();
        ASSERT_TRUE(editor && editor != g()) << g()->currentRow() << "," << g()->currentColumn();
        // An editable list gives the focus to its own line edit.
        if (auto *c = qobject_cast<QComboBox *>(editor->parentWidget())) editor = c;
        if (auto *c = qobject_cast<QComboBox *>(editor)) {
            elige(c, texto);
            // The closed editor goes as the event loop would free it.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return;
        }
        auto *e = qobject_cast<QLineEdit *>(editor);
        ASSERT_TRUE(e);
        e->selectAll();
        QTest::keyClicks(e, texto);
        QTest::keyClick(e, Qt::Key_Return);
        QCoreApplication::processEvents();  // the view commits the edit queued
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A cell made current, then typed.
    void celda(int fila, int col, const QString &texto) {
        g()->setFocus();
        g()->setCurrentCell(fila, col);
        teclea(texto);
    }
    void enter() {
        g()->setFocus();
        QTest::keyClick(g(), Qt::Key_Return);
    }
    QPoint actual() { return {g()->currentRow(), g()->currentColumn()}; }
    void importe(const QString &t) {
        escribeComoUsuario(u()->edtImporte, t);
        emit u()->edtImporte->editingFinished();
    }

    std::unique_ptr<qv::ui::ScriptedDialogs> dlg;
    std::unique_ptr<QWidget> menu;
    QPointer<Ventana> w;
};

}  // namespace qv::test
