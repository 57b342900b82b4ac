/*
 * Prepares the surroundings the deposit window needs and gives tests short ways to open it, fill
 * its header, reach a panel and read back what was stored. SetUp puts the scripted boxes, a parent
 * widget and the shared query in place before a window exists, and TearDown takes them apart with
 * the window going before its parent. A test usually calls ficha, which opens the window and runs
 * the header handlers in order, and then panel to get the panel that the chosen type shows. The
 * open window is kept in a QPointer, so a test may delete it early and open another.
 */
#pragma once

// The deposit window on the demo firm driven offscreen, every box answered
// by a script: a voucher's header set as the user leaves it, the panels
// found by their class.
#include "accounting/cuentas/ArbolCuentas.h"
#include "accounting/cuentas/TfrmAltaSubCtas.h"
#include "data/Tqry.h"
#include "platform/ui/Grid.h"
#include "shell/VentanasRegistro.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/Teclado.h"
#include "tests/treasury/depositos/DepositosFixture.h"
#include "treasury/depositos/TfrmAltaDepositosCFDI.h"
// Every test file including this one includes the form too (AUTOUIC scans
// only the .cpp files).
#include "ui_TfrmAltaDepositosCFDI.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace qv::test {

// A caller of the quick-add dialog other than the deposit window.
struct ReceptorPrueba : ReceptorSubCuenta {
    // Holds the received sub-accounts in order of arrival, so a test can check both how many came
    // and what they carried.
    std::vector<SubCuentaNueva> recibidas;
    void RecibeSubCuenta(const SubCuentaNueva &s) override { recibidas.push_back(s); }
};

class VentanaDeposito : public Depositos {
protected:
    void SetUp() override {
        Depositos::SetUp();
        // A skip inside the base SetUp only leaves that function, so it has to be tested here
        // before building on a firm that was not prepared. TearDown still runs after a skip, and
        // its deletes and resets accept empty pointers.
        if (IsSkipped()) return;
        dlg = std::make_unique<qv::ui::ScriptedDialogs>();
        menu = std::make_unique<QWidget>();
        menu->show();
        qry_ = std::make_unique<Tqry>();
        // qry is a bare pointer to the object that qry_ owns. TearDown sets it to null before
        // releasing the query, so it is not left dangling.
        qry = qry_.get();
    }
    void TearDown() override {
        if (frmAltaSubCtas) delete frmAltaSubCtas;
        qry = nullptr;
        qry_.reset();
        // Null when the test has already deleted the window. The menu widget it was opened from
        // goes afterwards, and the scripted boxes last, so a box raised during closing would still
        // find its script.
        if (ventana) delete ventana.data();
        menu.reset();
        dlg.reset();
        Depositos::TearDown();
    }
    // The window as the menu opens it.
    TfrmAltaDepositosCFDI *abre() {
        ventana = qv::shell::VentanasRegistro::abre(QStringLiteral("TfrmAltaDepositosCFDI"), menu.get(),
                                                    QStringLiteral("  -  DEPÓSITOS BANCARIOS"));
        // QApplication::focusWidget reports the focus of the active window, so the tests that
        // check focus depend on this activation.
        QApplication::setActiveWindow(ventana);
        return static_cast<TfrmAltaDepositosCFDI *>(ventana.data());
    }
    // June 10th 2024 on the account (the peso one unless told), the
    // voucher's value and type, cash.
    TfrmAltaDepositosCFDI *ficha(const char *valor, const char *tipo,
                                 const char *cuenta = "BANCO DEMOSTRACION - 0123456789") {
        // Fields are set by code, which moves no focus and emits no activated signal, so each exit
        // handler is called and each signal emitted by hand. The collection type comes last, with
        // the account, date and value already in place when its panel is chosen. A combo text that
        // is not found gives index -1, which clears the selection without failing here.
        auto *w = abre();
        auto *u = w->ui.get();
        u->cbxNomBanco->setCurrentIndex(u->cbxNomBanco->findText(QString::fromUtf8(cuenta)));
        emit u->cbxNomBanco->activated(u->cbxNomBanco->currentIndex());
        u->edtEjercicio->setText(QStringLiteral("2024"));
        w->edtEjercicioExit();
        u->edtMes->setText(QStringLiteral("6"));
        w->edtMesExit();
        u->edtDia->setText(QStringLiteral("10"));
        w->edtDiaExit();
        escribeComoUsuario(u->edtValorFicha, QString::fromLatin1(valor));
        w->edtValorFichaExit();
        u->cbxTipoCobro->setCurrentIndex(u->cbxTipoCobro->findText(QStringLiteral("Efectivo")));
        emit u->cbxTipoCobro->activated(u->cbxTipoCobro->currentIndex());
        u->cbxTipoCobranza->setCurrentIndex(u->cbxTipoCobranza->findText(QString::fromUtf8(tipo)));
        emit u->cbxTipoCobranza->activated(u->cbxTipoCobranza->currentIndex());
        return w;
    }
    // Returns the first panel whose dynamic type fits P, or null if there is none, so callers
    // check the result before using it.
    template <class P>
    P *panel(TfrmAltaDepositosCFDI *w) {
        for (auto *p : w->Paneles)
            if (auto *x = dynamic_cast<P *>(p)) return x;
        return nullptr;
    }
    static void elige(QComboBox *c, const QString &texto) {
        const int i = c->findText(texto);
        // Refuses index 0 as well as a missing text (-1). A failed ASSERT leaves only this helper;
        // the calling test goes on.
        ASSERT_GT(i, 0) << texto.toStdString();
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    // The dialog: types the name and presses "Agregar".
    static void agrega(const QString &nombre) {
        ASSERT_NE(frmAltaSubCtas, nullptr);
        auto *edt = frmAltaSubCtas->findChild<QLineEdit *>(QStringLiteral("edtNomSubcuenta"));
        edt->setText(nombre);
        QTest::mouseClick(frmAltaSubCtas->findChild<QPushButton *>(QStringLiteral("btnGuardar")), Qt::LeftButton);
    }
    // Gives one text per detail line, in the order of their ids, as account, amount with two
    // decimals and description: account 12 with 3 paid for X reads "12 3.00 X".
    QStringList lineasFicha(int idFicha) {
        db::Query q(business(), QStringLiteral("SELECT idcuentacontable, cantidadpagada, descripcion FROM "
                                               "\"fichas deposito detalles\" WHERE idficha = :f ORDER BY "
                                               "idfichadetalle"));
        q.bind(QStringLiteral("f"), idFicha);
        QStringList l;
        for (q.open(); !q.eof(); q.next())
            l << QStringLiteral("%1 %2 %3")
                     .arg(q.field(QStringLiteral("idcuentacontable")).asInteger())
                     .arg(q.field(QStringLiteral("cantidadpagada")).asCurrency().toString(2),
                          q.field(QStringLiteral("descripcion")).asString());
        return l;
    }
    int ultimaFicha() { return int(uno(QStringLiteral("SELECT MAX(idficha) FROM \"fichas deposito\""))); }

    std::unique_ptr<qv::ui::ScriptedDialogs> dlg;
    std::unique_ptr<QWidget> menu;
    // Not an owner: it becomes null when the window is destroyed, whoever destroys it.
    QPointer<QWidget> ventana;
    std::unique_ptr<Tqry> qry_;
};

}  // namespace qv::test
