// The asset purchase window driven as a clerk drives it: the creditor, the
// invoice, the class and type, the total, "Guardar"; the invoice typed again
// loads the asset, and "Eliminar activo" takes it away.
#include "tests/support/Teclado.h"
#include "tests/treasury/activos/ActivosFixture.h"
#include "treasury/activos/TfrmAltaActivos.h"
#include "ui_TfrmAltaActivos.h"

#include <QTest>

namespace qv::test {
namespace {

// Opens the window before each test and holds the steps of a typed capture. Assertions inside the
// helpers leave just the helper, so a test goes on after a failed one and may report further
// failures.
class VentanaAltaActivos : public VentanasActivosDb {
protected:
    void SetUp() override {
        VentanasActivosDb::SetUp();
        // A skip or a fatal failure in the base class returns from its own `SetUp` and not from
        // this one, so the window must not be opened without asking first.
        if (IsSkipped() || HasFatalFailure()) return;
        w = abre<TfrmAltaActivos>("TfrmAltaActivos");
        u = w->ui.get();
    }
    void enter(QWidget *x) { QTest::keyClick(x, Qt::Key_Return); }
    void teclea(QLineEdit *e, const QString &t) { escribeComoUsuario(e, t); }
    // A list entry chosen by typing its first letters, then Enter.
    void eligeConTeclas(QComboBox *c, const QString &inicio) {
        c->setFocus();
        QTest::keyClicks(c, inicio);
        // Typing selects an entry by its beginning. The text is checked before Enter, because a
        // wrong choice would otherwise surface much later, in the saved asset.
        ASSERT_TRUE(c->currentText().startsWith(inicio)) << c->currentText().toStdString();
        enter(c);
    }
    // The creditor, invoice and a computer of 1,160.00 captured by keys.
    void capturaComputadora(const QString &factura) {
        u->cbxNomAcreedor->setFocus();
        // One step down from an empty list takes its first creditor, which the next check requires
        // to be the demo one.
        QTest::keyClick(u->cbxNomAcreedor, Qt::Key_Down);
        enter(u->cbxNomAcreedor);
        ASSERT_EQ(w->Compra.idAcreedor, acreedor);
        // The focus checks along the way prove that Enter leads from one field to the next,
        // without the mouse.
        ASSERT_TRUE(u->edtNumFactura->hasFocus());
        teclea(u->edtNumFactura, factura);
        enter(u->edtNumFactura);
        ASSERT_TRUE(u->dtpFecha->hasFocus());
        enter(u->dtpFecha);
        // The letter C is needed: "EQUIPO DE" alone would also fit transport equipment.
        eligeConTeclas(u->cbxClasifActivos, QStringLiteral("EQUIPO DE C"));
        ASSERT_TRUE(u->edtNumActivo->hasFocus());
        // Nothing is typed: Enter accepts the asset number already proposed.
        enter(u->edtNumActivo);
        eligeConTeclas(u->cbxTipoActivo, QStringLiteral("Equipo"));
        ASSERT_TRUE(u->edtModelo->hasFocus());
        for (auto [e, t] : {std::pair{u->edtModelo, "Latitude"}, std::pair{u->edtMarca, "Dell"},
                            std::pair{u->edtEjercicio, "2024"}, std::pair{u->edtSerie, "SN-77"}}) {
            teclea(e, QString::fromLatin1(t));
            enter(e);
        }
        ASSERT_TRUE(u->mmoDescripcion->hasFocus());
        QTest::keyClicks(u->mmoDescripcion, QStringLiteral("Equipo de ventas"));
        // Enter leaves the description instead of adding a line to it, so the text is saved later
        // without a line break.
        enter(u->mmoDescripcion);
        ASSERT_TRUE(u->edtTotal->hasFocus());
        teclea(u->edtTotal, QStringLiteral("1160"));
        // Leaving the total works out the other amounts: 1,160 gives 1,000.00 and 160.00.
        enter(u->edtTotal);
    }

    // Both stay null when `SetUp` returns early; `u` points into the window and is valid as long
    // as `w` is.
    TfrmAltaActivos *w = nullptr;
    Ui::TfrmAltaActivos *u = nullptr;
};

TEST_F(VentanaAltaActivos, CompraConsultaYElimina) {
    EXPECT_EQ(u->cbxTipoCompra->currentText(), QStringLiteral("Acreedor"));
    EXPECT_TRUE(u->cbxNumAcreedor->hasFocus());
    EXPECT_FALSE(u->btnEliminar->isVisible());
    capturaComputadora(QStringLiteral("9600"));
    EXPECT_EQ(u->edtSubtotal->text(), QStringLiteral("1,000.00"));
    EXPECT_EQ(u->edtIVA->text(), QStringLiteral("160.00"));
    EXPECT_TRUE(u->btnGuardar->hasFocus());
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    ASSERT_EQ(dlg->lastText(), QStringLiteral("Se registró correctamente la compra del Activo"));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM vista_activos WHERE numfactura = 9600 AND idacreedor = :a AND "
                                 "modelo = 'Latitude' AND descripcion = 'Equipo de ventas'"),
                  {{"a", acreedor}}),
              1);
    // After saving, the window is ready for the next invoice. The creditor is not chosen again
    // below, so it must still be set for the invoice to be found.
    EXPECT_TRUE(u->edtNumFactura->hasFocus());
    EXPECT_TRUE(u->edtTotal->text().isEmpty());

    // The invoice typed again loads its asset, locked but for its data.
    teclea(u->edtNumFactura, QStringLiteral("9600"));
    enter(u->edtNumFactura);
    EXPECT_EQ(u->btnGuardar->text(), QStringLiteral("Modificar"));
    EXPECT_TRUE(u->btnEliminar->isVisible());
    EXPECT_EQ(u->cbxTipoActivo->currentText(), QStringLiteral("Equipo de cómputo"));
    EXPECT_EQ(u->edtModelo->text(), QStringLiteral("Latitude"));
    EXPECT_EQ(u->edtTotal->text(), QStringLiteral("1,160.00"));
    EXPECT_FALSE(u->cbxClasifActivos->isEnabled());

    // A change of model is saved once confirmed.
    teclea(u->edtModelo, QStringLiteral("Precision"));
    // The answer is queued before the click, because the question comes up and is answered while
    // the click is being handled.
    dlg->answer(qv::ui::Answer::Yes);
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Se actualizó correctamente la información"));
    EXPECT_EQ(
        uno(QStringLiteral("SELECT COUNT(*) FROM vista_activos WHERE numfactura = 9600 AND modelo = 'Precision'")), 1);

    // The invoice is loaded once more, since deletion works on the asset shown in the window.
    teclea(u->edtNumFactura, QStringLiteral("9600"));
    enter(u->edtNumFactura);
    dlg->answer(qv::ui::Answer::Yes);
    QTest::mouseClick(u->btnEliminar, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Se eliminó correctamente el activo"));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM vista_activos WHERE numfactura = 9600")), 0);
    EXPECT_EQ(u->btnGuardar->text(), QStringLiteral("Guardar"));
    // No dialog came up without an answer prepared for it.
    EXPECT_EQ(dlg->unscripted(), 0);
}

TEST_F(VentanaAltaActivos, CapturaRechazada) {
    // Nothing chosen: the creditor is asked for first.
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Debe seleccionar a un acreedor de la lista"));
    EXPECT_TRUE(u->cbxNomAcreedor->hasFocus());
    // Letters in the total are refused at the field, nothing is written.
    capturaComputadora(QStringLiteral("9601"));
    // Replaces the valid 1160 of the capture, so the total is the one wrong field and the focus
    // must return to it.
    teclea(u->edtTotal, QStringLiteral("12a"));
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("'12a' no es un valor numérico válido."));
    EXPECT_TRUE(u->edtTotal->hasFocus());
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM vista_activos WHERE numfactura = 9601")), 0);
    // Text with no number in "Factura No.".
    teclea(u->edtNumFactura, QStringLiteral("AB"));
    // This text is refused on Enter in the field, without waiting for "Guardar", and the message
    // quotes what was typed.
    enter(u->edtNumFactura);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("No se localizó en número en la factura. Fac(AB). "));
}

}  // namespace
}  // namespace qv::test
