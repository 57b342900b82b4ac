// The PEPSICO addenda dialog, driven offscreen through showModal's driver.

#include "cfdi/ui/TfrmAddendas.h"
#include "platform/ui/Modal.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// The invoice window's side: its three fields and its two edits.
struct FacturaPrueba : TFacturaAddendaPepsico {
    // These edits stand for the invoice window's own widgets. They are held by value and have no
    // parent, so the struct destroys them and the base class only points at them. Being widgets,
    // they need a QApplication to exist before the fixture is constructed.
    QLineEdit orden, proveedor;
    FacturaPrueba() {
        edtOrdenCompra = &orden;
        edtNumProveedor = &proveedor;
    }
};

// Plays the invoice window and the main menu around the dialog. gtest builds a new fixture for
// each test, so the counter and the invoice start fresh, while the formAddenda globals outlive it
// and have to be set and reset by hand.
class Addendas : public ::testing::Test {
protected:
    qv::ui::ScriptedDialogs dlg;
    FacturaPrueba factura;
    int menus = 0;

    void SetUp() override {
        formAddenda::FacturaElec3 = &factura;
        // The callback captures this fixture, so it must not survive it. TearDown clears it before
        // the object goes away.
        formAddenda::MostrarMenuPublico = [this] { ++menus; };
    }
    void TearDown() override {
        formAddenda::FacturaElec3 = nullptr;
        formAddenda::MostrarMenuPublico = nullptr;
        // Nothing in the dialog ever asks or tells anything.
        EXPECT_TRUE(dlg.shown().isEmpty());
    }

    // Opens the dialog as the invoice window does and lets the driver play
    // the user; afterwards the dialog must have been freed.
    void abre(const QString &origen, const QString &tipo, const std::function<void(TfrmAddendas &)> &usuario) {
        frmAddendas = new TfrmAddendas();
        // The opener's values, the caller key and the type go in before the dialog is shown,
        // because the driver already expects to find their effect when it runs.
        frmAddendas->OrdenCompra = QStringLiteral("4500012");
        frmAddendas->SolicitudPago = QStringLiteral("SP-77");
        frmAddendas->NumProveedor = QStringLiteral("100234");
        frmAddendas->Origen = origen;
        frmAddendas->TipoAddenda = tipo;
        frmAddendas->setWindowTitle(QStringLiteral("EMPRESA DEMO  -  AGREGAR ADDENDA"));
        // The global pointer is expected to be null afterwards, which alone would not prove the
        // deletion. QPointer turns null only when the object itself is destroyed.
        QPointer<TfrmAddendas> dialogo = frmAddendas;
        {
            qv::ui::ScopedModalDriver driver([&](QDialog &d) {
                d.activateWindow();
                // Offscreen no window manager hands out activation, and hasFocus is true only
                // inside the active window, so the focus checks depend on this.
                QApplication::setActiveWindow(&d);
                usuario(static_cast<TfrmAddendas &>(d));
            });
            qv::ui::showModal(*frmAddendas);
            // Were the driver never run, the expectations inside usuario would be skipped
            // silently. Exactly one opening rules that out.
            EXPECT_EQ(driver.opened(), 1);
        }
        // No event loop runs here to carry out a deleteLater, so the deferred deletions are
        // delivered explicitly before the two checks below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(dialogo.isNull());
        EXPECT_EQ(frmAddendas, nullptr);
    }
};

}  // namespace

TEST_F(Addendas, OkHandsTheTrimmedValuesBackToTheInvoice) {
    // Padding and lower case in the type must not matter, and TODAS opens the same page as
    // PEPSICO.
    for (const QString tipo : {QStringLiteral("  pepsico "), QStringLiteral("TODAS")}) {
        SCOPED_TRACE(tipo.toStdString());
        abre(QStringLiteral("FacturaElec3"), tipo, [](TfrmAddendas &f) {
            EXPECT_TRUE(f.PaginaPepsicoVisible());
            EXPECT_EQ(f.PageControl1->tabText(0), QStringLiteral("Addenda PEPSICO"));
            // The opener's values are shown.
            EXPECT_EQ(f.edtOrdenCompra->text(), QStringLiteral("4500012"));
            EXPECT_EQ(f.edtSolicitudPago->text(), QStringLiteral("SP-77"));
            EXPECT_EQ(f.edtNumProveedor->text(), QStringLiteral("100234"));
            f.edtOrdenCompra->setText(QStringLiteral("  4500099 "));
            // An emptied edit counts as an answer: the invoice must receive the empty text, not
            // SP-77 again.
            f.edtSolicitudPago->clear();
            f.edtNumProveedor->setText(QStringLiteral("200"));
            f.btnOK->click();
        });
        EXPECT_EQ(factura.OrdenCompra, QStringLiteral("4500099"));
        EXPECT_EQ(factura.SolicitudPago, QString());
        EXPECT_EQ(factura.NumProveedor, QStringLiteral("200"));
        // The invoice's visible edit gets the trimmed text as well, not just its field.
        EXPECT_EQ(factura.orden.text(), QStringLiteral("4500099"));
        EXPECT_EQ(factura.proveedor.text(), QStringLiteral("200"));
    }
    EXPECT_EQ(menus, 0);
}

// The close box (or Esc) discards the edits: the opener's values go back.
TEST_F(Addendas, ClosingWithoutOkHandsBackTheOpenersValues) {
    // A different old text in the edit proves that closing really writes the opener's 4500012
    // there, rather than leaving the edit alone. The padded caller key below must still be
    // recognised.
    factura.orden.setText(QStringLiteral("viejo"));
    abre(QStringLiteral(" FacturaElec3 "), QStringLiteral("PEPSICO"), [](TfrmAddendas &f) {
        f.edtOrdenCompra->setText(QStringLiteral("999"));
        f.edtNumProveedor->setText(QStringLiteral("888"));
        f.close();
    });
    EXPECT_EQ(factura.OrdenCompra, QStringLiteral("4500012"));
    EXPECT_EQ(factura.SolicitudPago, QStringLiteral("SP-77"));
    EXPECT_EQ(factura.NumProveedor, QStringLiteral("100234"));
    EXPECT_EQ(factura.orden.text(), QStringLiteral("4500012"));
    EXPECT_EQ(factura.proveedor.text(), QStringLiteral("100234"));

    abre(QStringLiteral("FacturaElec3"), QStringLiteral("PEPSICO"), [](TfrmAddendas &f) {
        f.edtOrdenCompra->setText(QStringLiteral("999"));
        QTest::keyClick(f.edtOrdenCompra, Qt::Key_Escape);
    });
    EXPECT_EQ(factura.OrdenCompra, QStringLiteral("4500012"));
}

TEST_F(Addendas, AnotherTypeShowsNoPageAndChangesNothing) {
    abre(QStringLiteral("FacturaElec3"), QStringLiteral("REVERSE"), [](TfrmAddendas &f) {
        EXPECT_FALSE(f.PaginaPepsicoVisible());
        // isVisibleTo takes hidden ancestors up to the dialog into account, so an edit on a hidden
        // page counts as not visible.
        EXPECT_FALSE(f.edtOrdenCompra->isVisibleTo(&f));
        EXPECT_FALSE(f.btnOK->isVisibleTo(&f));
        EXPECT_EQ(f.edtOrdenCompra->text(), QString());
        // OK cannot be reached; pressed anyway, it takes nothing from the empty edits.
        f.btnOKClick();
    });
    // Although the edits were empty when OK ran, the invoice gets the opener's values back, not
    // blanks.
    EXPECT_EQ(factura.OrdenCompra, QStringLiteral("4500012"));
    EXPECT_EQ(factura.NumProveedor, QStringLiteral("100234"));
}

TEST_F(Addendas, TheCallerKeyChoosesWhoHearsOfTheClose) {
    // Empty key: the main menu is shown again, the invoice hears nothing.
    abre(QStringLiteral("  "), QStringLiteral("PEPSICO"), [](TfrmAddendas &f) { f.btnOK->click(); });
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(factura.OrdenCompra, QString());
    EXPECT_EQ(factura.orden.text(), QString());
    // Another key: nobody.
    abre(QStringLiteral("FacturaElec4"), QStringLiteral("PEPSICO"), [](TfrmAddendas &f) { f.btnOK->click(); });
    // The counter runs on through the test, so 1 means that this second close did not call the
    // menu.
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(factura.OrdenCompra, QString());
    // No invoice window open: the values have nowhere to go, and nothing breaks.
    formAddenda::FacturaElec3 = nullptr;
    abre(QStringLiteral("FacturaElec3"), QStringLiteral("PEPSICO"), [](TfrmAddendas &f) { f.btnOK->click(); });
    EXPECT_EQ(factura.OrdenCompra, QString());
}

TEST_F(Addendas, EnterWalksTheRowsAndOkClosesFromTheKeyboard) {
    abre(QStringLiteral("FacturaElec3"), QStringLiteral("PEPSICO"), [](TfrmAddendas &f) {
        EXPECT_EQ(f.lblNumProveedor->text(), QStringLiteral("No. Proveedor"));
        EXPECT_EQ(f.lblOrdenCompra->text(), QStringLiteral("Orden de Compra"));
        EXPECT_EQ(f.lblSolicitudPago->text(), QStringLiteral("Solicitud de Pago"));
        EXPECT_EQ(f.btnOK->text(), QStringLiteral("OK"));
        // The tab order starts at the order number ...
        EXPECT_TRUE(f.edtOrdenCompra->hasFocus());
        QTest::keyClick(f.edtOrdenCompra, Qt::Key_Tab);
        EXPECT_TRUE(f.edtSolicitudPago->hasFocus());
        QTest::keyClick(f.edtSolicitudPago, Qt::Key_Tab);
        EXPECT_TRUE(f.edtNumProveedor->hasFocus());
        QTest::keyClick(f.edtNumProveedor, Qt::Key_Tab);
        EXPECT_TRUE(f.btnOK->hasFocus());
        // ... while Enter goes down the rows from the supplier number.
        f.edtNumProveedor->setFocus();
        // With the old 100234 selected, the typed digits replace it instead of being added to it.
        // Of the eleven digits the last 1 is refused, leaving 1234567890.
        f.edtNumProveedor->selectAll();
        QTest::keyClicks(f.edtNumProveedor, QStringLiteral("12345678901"));  // one too many
        EXPECT_EQ(f.edtNumProveedor->text(), QStringLiteral("1234567890"));
        QTest::keyClick(f.edtNumProveedor, Qt::Key_Return);
        EXPECT_TRUE(f.edtOrdenCompra->hasFocus());
        // Enter in an edit may only move the focus. If it also triggered OK, the dialog would
        // already be closed here.
        EXPECT_TRUE(f.isVisible());
        // The keypad key has its own code, Key_Enter, distinct from Key_Return, so both need to be
        // tried.
        QTest::keyClick(f.edtOrdenCompra, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_TRUE(f.edtSolicitudPago->hasFocus());
        QTest::keyClick(f.edtSolicitudPago, Qt::Key_Return);
        EXPECT_TRUE(f.btnOK->hasFocus());
        EXPECT_TRUE(f.isVisible());
        QTest::keyClick(f.btnOK, Qt::Key_Return);
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(factura.NumProveedor, QStringLiteral("1234567890"));
    // Passing through the order number with Tab and Enter leaves it unchanged.
    EXPECT_EQ(factura.OrdenCompra, QStringLiteral("4500012"));
}
