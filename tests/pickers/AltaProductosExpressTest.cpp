// The quick product dialog on the demo firm: a new product kept whole or not
// at all, the number proposed and looked up, a change confirmed, and the
// hand-back to the invoice window.
#include "pickers/TfrmAltaProductosExpress.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "tests/sales/LineasVentaPrueba.h"
#include "shell/menu/TfrmMenuPublico.h"
#include "tests/pickers/CapturaProductoExpress.h"
#include "tests/pickers/ProductosFixture.h"
#include "tests/sales/factura/CapturaVentanaFactura.h"
#include "tests/sales/factura/FacturaAGuardar.h"
#include "ui_TfrmAltaFacElecV33.h"
#include "ui_TfrmAltaProductosExpress.h"

#include <QPointer>

using namespace qv;

namespace {

// Drives the quick product dialog through its widgets and checks three places after each action:
// the product and price tables, the recorded message boxes, and what the dialog handed to its
// receiver. Tests open the dialog, fill it with one fixed product whose key is LIMP01, press a
// button, and then query by that key. The receiver and the message recorder gather entries across
// a whole test, so a test with several rounds clears them before counting again. The last two
// tests carry the product on into the invoice window, and put back the program-wide settings they
// change on the way.
class AltaProductosExpress : public test::ProductosTest {
protected:
    void SetUp() override {
        ProductosTest::SetUp();
        // A skip or fatal failure in the base set-up only returns from that function, so it has to
        // be tested here before the database is queried.
        if (IsSkipped() || HasFatalFailure()) return;
        // ASESORIA is the demo product that the lookup, change and invoice tests rely on; an id of
        // 0 would make the dialog open for a new product instead.
        asesoria = int(uno(QStringLiteral("SELECT idproducto FROM productos WHERE claveproducto = 'ASESORIA'")));
        ASSERT_GT(asesoria, 0);
    }
    // Opens the dialog as the invoice would, with id 0 meaning a new product. Origin, product and
    // receiver are set before show() so that they are in place when the dialog appears. It has no
    // parent, and callers hold it in a QPointer because it may be gone after a save closes it.
    TfrmAltaProductosExpress *abre(int idProducto = 0) {
        auto *a = new TfrmAltaProductosExpress(nullptr);
        a->Origen = QStringLiteral("FacturaElec3");
        a->IDProducto = idProducto;
        a->Receptor = &receptor;
        a->show();
        return a;
    }
    // Works out the number the dialog should propose: one more than the highest in the same
    // company, branch, type and client group, or 1 when the group is empty. Call it before saving,
    // since a saved product raises the maximum.
    int siguiente() {
        return int(uno(QStringLiteral("SELECT COALESCE(MAX(numproducto), 0) + 1 FROM productos WHERE idempresa = 1 "
                                      "AND idsucursal = :v AND tipoproducto = 'Servicios' AND tipofactura = 'Cliente' "
                                      "AND idcliente = 0 AND esfijo = 0 AND idcuentacontable = 0"),
                       dbm->IDSucursal));
    }
    // Types a new product: key, brand, family, unit, price, SAT key.
    void captura(TfrmAltaProductosExpress *a, const QString &precio, const QString &claveProdServ) {
        test::capturaProductoExpress(a, precio, claveProdServ);
    }
    // Counts products by the key captura types, so 0 means nothing was kept and 1 means a single
    // copy was.
    qint64 productos() { return uno(QStringLiteral("SELECT COUNT(*) FROM productos WHERE claveproducto = 'LIMP01'")); }

    test::ReceptorDePrueba receptor;
    int asesoria = 0;
};

// Follows one ordinary save from the proposed number to the hand-back. The price is checked both
// as stored and as the receiver gets it, because the two use different forms.
TEST_F(AltaProductosExpress, NewProductIsSavedWithItsPriceAndKeys) {
    QPointer<TfrmAltaProductosExpress> a = abre();
    auto *u = a->ui.get();
    const int numero = siguiente();
    EXPECT_EQ(u->edtNumProducto->text(), QString::number(numero));
    EXPECT_FALSE(u->edtIEPS->isVisibleTo(a));  // prices without tax included
    captura(a, QStringLiteral("1,250.50"), QStringLiteral("80101500"));
    EXPECT_EQ(u->mmoDescripcion->toPlainText(), QStringLiteral("Limpieza Brillo"));
    ASSERT_FALSE(u->mmoDescProdServ->toPlainText().isEmpty());
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    EXPECT_TRUE(dlg->shown().isEmpty()) << dlg->texts().join(QLatin1Char('|')).toStdString();
    // After closing, the dialog may already be destroyed or merely hidden; either counts as
    // closed.
    EXPECT_TRUE(a.isNull() || !a->isVisible());
    const int id = int(uno(QStringLiteral("SELECT idproducto FROM productos WHERE claveproducto = 'LIMP01'")));
    ASSERT_GT(id, 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT numproducto FROM productos WHERE idproducto = :v"), id), numero);
    EXPECT_EQ(
        texto(QStringLiteral("SELECT claveprodserv FROM vista_productos_datos_completos WHERE idproducto = :v"), id),
        QStringLiteral("80101500"));
    EXPECT_EQ(
        texto(QStringLiteral("SELECT claveunidad FROM vista_productos_datos_completos WHERE idproducto = :v"), id),
        QStringLiteral("E48"));
    // The price is stored as a count of ten-thousandths: 1250.50 x 10000 = 12505000.
    EXPECT_EQ(uno(QStringLiteral("SELECT preciobase FROM \"productos precios\" WHERE idproducto = :v"), id), 12505000);
    EXPECT_EQ(uno(QStringLiteral("SELECT ieps FROM \"productos precios\" WHERE idproducto = :v"), id), 0);
    ASSERT_EQ(receptor.registrados.size(), 1);
    EXPECT_EQ(receptor.registrados.first().idProducto, id);
    EXPECT_EQ(receptor.registrados.first().descripcion, QStringLiteral("Limpieza Brillo"));
    EXPECT_DOUBLE_EQ(receptor.registrados.first().precio, 1250.5);
}

// A step refused leaves nothing of the product: no product row, no price
// row, the dialog open with the reason, nothing handed back.
TEST_F(AltaProductosExpress, RefusedSaveKeepsNothing) {
    // Each case spoils one field and keeps the other valid, so the message shows which check
    // refused the save: first the key, then the price.
    struct Caso {
        const char *precio, *clave, *mensaje;
    } casos[] = {{"100", "00000000", "clave válida"}, {"abc", "80101500", "no es un valor numérico válido"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.clave);
        // Drops the previous case's message, so that the count of one below belongs to this case
        // alone.
        dlg->clear();
        QPointer<TfrmAltaProductosExpress> a = abre();
        captura(a, QString::fromLatin1(c.precio), QString::fromLatin1(c.clave));
        QTest::mouseClick(a->ui->btnGuardar, Qt::LeftButton);
        ASSERT_EQ(dlg->shown().size(), 1);
        EXPECT_TRUE(dlg->lastText().contains(QString::fromUtf8(c.mensaje))) << dlg->lastText().toStdString();
        EXPECT_EQ(productos(), 0);
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"productos precios\" p JOIN productos x "
                                     "ON x.idproducto = p.idproducto WHERE x.claveproducto = 'LIMP01'")),
                  0);
        ASSERT_FALSE(a.isNull());
        EXPECT_TRUE(a->isVisible());
        // The id stays 0, so the open dialog still stands for a product that has not been saved.
        EXPECT_EQ(a->IDProducto, 0);
        a->close();
        // Checked after close() so that a hand-back made while closing would be caught too.
        EXPECT_TRUE(receptor.registrados.isEmpty());
    }
}

// The number shown is a proposal: when another product took it meanwhile the
// product takes the next free number and the clerk is told; a number typed
// over the proposal that another product holds is refused, nothing kept.
TEST_F(AltaProductosExpress, ProposedNumberTakenMeanwhileGoesToTheNextOne) {
    QPointer<TfrmAltaProductosExpress> a = abre();
    const int propuesto = a->ui->edtNumProducto->text().toInt();
    // Takes the number after the dialog has already shown it, which is what makes the proposal
    // stale.
    ASSERT_GT(concepto(propuesto, QStringLiteral("Otro usuario"), 0), 0);
    captura(a, QStringLiteral("10"), QStringLiteral("80101500"));
    QTest::mouseClick(a->ui->btnGuardar, Qt::LeftButton);
    // Comparing the whole list also proves that no other message appeared. If 12 was proposed, the
    // text must name 12 as taken and 13 as used.
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("El número %1 ya estaba ocupado: el producto se guardó con el "
                                                       "número %2.")
                                            .arg(propuesto)
                                            .arg(propuesto + 1)});
    EXPECT_EQ(productos(), 1);
    EXPECT_EQ(uno(QStringLiteral("SELECT numproducto FROM productos WHERE claveproducto = 'LIMP01'")), propuesto + 1);
    EXPECT_TRUE(a.isNull() || !a->isVisible());
    ASSERT_EQ(receptor.registrados.size(), 1);

    dlg->clear();
    receptor.registrados.clear();
    // Price rows go first because they are found through the product's key; once the product is
    // deleted, the subquery would match nothing.
    sqlFirm(
        QStringLiteral("DELETE FROM \"productos precios\" WHERE idproducto IN "
                       "(SELECT idproducto FROM productos WHERE claveproducto = 'LIMP01')"));
    sqlFirm(QStringLiteral("DELETE FROM productos WHERE claveproducto = 'LIMP01'"));
    a = abre();
    captura(a, QStringLiteral("10"), QStringLiteral("80101500"));
    // The other product still holds this number. Writing it over the new proposal turns the same
    // clash into a typed number, which must be refused rather than moved on.
    a->ui->edtNumProducto->setText(QString::number(propuesto));
    QTest::mouseClick(a->ui->btnGuardar, Qt::LeftButton);
    ASSERT_EQ(dlg->shown().size(), 1);
    EXPECT_TRUE(dlg->lastText().contains(QStringLiteral("ya existe"))) << dlg->lastText().toStdString();
    EXPECT_EQ(productos(), 0);
    ASSERT_FALSE(a.isNull());
    EXPECT_TRUE(a->isVisible());
    a->close();
    // The receiver was emptied before this round, so the successful first save cannot hide a
    // hand-back from the refused one.
    EXPECT_TRUE(receptor.registrados.isEmpty());
}

// A product may be saved with no price, SAT key or unit. Finding one product and no price row
// tells this apart from a save that failed altogether.
TEST_F(AltaProductosExpress, ProductWithoutPriceHasNoPriceRow) {
    QPointer<TfrmAltaProductosExpress> a = abre();
    captura(a, QString(), QString());
    // Has to follow captura, which selects a unit of its own.
    a->ui->cbxUnidadMed->setCurrentIndex(0);  // no SAT unit either
    QTest::mouseClick(a->ui->btnGuardar, Qt::LeftButton);
    EXPECT_TRUE(dlg->shown().isEmpty()) << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(productos(), 1);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"productos precios\" p JOIN productos x "
                                 "ON x.idproducto = p.idproducto WHERE x.claveproducto = 'LIMP01'")),
              0);
}

// Pressing Enter in the number field loads the product that holds the number, or clears the dialog
// when none does. Both outcomes are tried on one dialog, so the second also shows that nothing of
// the first product stays behind.
TEST_F(AltaProductosExpress, NumberLooksTheProductUp) {
    QPointer<TfrmAltaProductosExpress> a = abre();
    auto *u = a->ui.get();
    // Nothing is saved in this test, so this value still holds when the dialog proposes a number
    // again at the end.
    const int proximo = siguiente();
    const int numAsesoria =
        int(uno(QStringLiteral("SELECT numproducto FROM productos WHERE idproducto = :v"), asesoria));
    u->edtNumProducto->setText(QString::number(numAsesoria));
    QTest::keyClick(u->edtNumProducto, Qt::Key_Return);
    EXPECT_EQ(a->IDProducto, asesoria);
    EXPECT_EQ(u->edtClave->text(), QStringLiteral("ASESORIA"));
    EXPECT_EQ(u->mmoDescripcion->toPlainText(), QStringLiteral("Asesoría administrativa mensual"));
    EXPECT_EQ(u->edtClaveProdServ->text(), QStringLiteral("80101500"));
    // A number not in the catalogue empties the dialog and proposes the next.
    u->edtNumProducto->setText(QStringLiteral("9999"));
    QTest::keyClick(u->edtNumProducto, Qt::Key_Return);
    // The id must be dropped along with the fields; otherwise the dialog would still point at
    // ASESORIA while showing a new number.
    EXPECT_EQ(a->IDProducto, 0);
    EXPECT_TRUE(u->edtClave->text().isEmpty());
    EXPECT_EQ(u->edtNumProducto->text(), QString::number(proximo));
    a->close();
}

// Saving over an existing product asks first. The same edit is refused once and then accepted, so
// the answer alone decides whether the row changes.
TEST_F(AltaProductosExpress, ChangeOfAShownProductIsConfirmed) {
    QPointer<TfrmAltaProductosExpress> a = abre(asesoria);
    auto *u = a->ui.get();
    EXPECT_EQ(u->edtClave->text(), QStringLiteral("ASESORIA"));
    u->mmoDescripcion->setPlainText(QStringLiteral("Asesoría contable"));
    // The answer is queued before the click because the question is asked while the click is being
    // handled.
    dlg->answer(ui::Answer::No);
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(texto(QStringLiteral("SELECT descripcion FROM productos WHERE idproducto = :v"), asesoria),
              QStringLiteral("Asesoría administrativa mensual"));
    // Answering No must leave the dialog alive, since the second attempt presses the same button.
    ASSERT_FALSE(a.isNull());
    dlg->clear();
    dlg->answer(ui::Answer::Yes);
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Se actualizó correctamente la información del producto"));
    EXPECT_EQ(texto(QStringLiteral("SELECT descripcion FROM productos WHERE idproducto = :v"), asesoria),
              QStringLiteral("Asesoría contable"));
    // One entry after two clicks shows that the refused attempt handed nothing back.
    ASSERT_EQ(receptor.registrados.size(), 1);
    EXPECT_EQ(receptor.registrados.first().idProducto, asesoria);
}

// The invoice's "Alta producto" opens the dialog on the concept in capture;
// the product applied comes back into the invoice's concept list.
TEST_F(AltaProductosExpress, InvoiceTakesTheProductBack) {
    const QString ruta = rutaPrograma();
    // The folder and the clock are static hooks read by the invoice window, so both are replaced
    // before the menu opens it. The clock then gives 15 June 2026, 10:00 whatever day the test
    // runs.
    TfrmAltaFacElecV33::CarpetaPrograma = [ruta] { return ruta; };
    TfrmAltaFacElecV33::Ahora = [] { return QDateTime(QDate(2026, 6, 15), QTime(10, 0)); };
    frmMenuPublico->ItemClick(QStringLiteral("mniFacElecCFDIVer40"));
    TfrmAltaFacElecV33 *w = frmAltaFacElecV33;
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    // The concept in capture, as the concept search hands it.
    ProductoElegido elegido;
    elegido.origen = QStringLiteral("FacturaElec3");
    elegido.idProducto = asesoria;
    elegido.redaccion = QStringLiteral("Asesoría administrativa mensual");
    // Gives the invoice a current product, which the dialog opened from it must then show.
    w->RecibeProducto(elegido);
    u->btnAltaProducto->setVisible(true);
    QTest::mouseClick(u->btnAltaProducto, Qt::LeftButton);
    QPointer<TfrmAltaProductosExpress> a = frmAltaProductosExpress;
    ASSERT_FALSE(a.isNull());
    EXPECT_EQ(a->Origen, QStringLiteral("FacturaElec3"));
    EXPECT_EQ(a->ui->edtClave->text(), QStringLiteral("ASESORIA"));
    // The capture emptied meanwhile: what comes back is the dialog's.
    ProductoElegido ninguno;
    // Only the origin is filled in, so receiving this choice clears the concept. Without that step
    // the text checked after applying could be left over from the first choice.
    ninguno.origen = QStringLiteral("FacturaElec3");
    w->RecibeProducto(ninguno);
    ASSERT_TRUE(u->mmoConcepto->toPlainText().isEmpty());
    QTest::mouseClick(a->ui->btnAplicar, Qt::LeftButton);
    EXPECT_EQ(u->cbxRedaccion->currentText(), QStringLiteral("Asesoría administrativa mensual"));
    EXPECT_EQ(u->mmoConcepto->toPlainText(), QStringLiteral("Asesoría administrativa mensual"));
    // The line added with it names the product applied.
    u->edtCuentaVenta->setText(QStringLiteral("1"));
    QTest::keyClick(u->edtCuentaVenta, Qt::Key_Return);
    u->edtCantidad->setText(QStringLiteral("1"));
    u->edtPrecio->setText(QStringLiteral("100"));
    // Picks the entry after the first one in each list, so that the line has a SAT key and a unit
    // when it is added.
    u->cbxClaveProdServ->setCurrentIndex(1);
    u->cbxUniMedS->setCurrentIndex(1);
    dlg->clear();
    QTest::mouseClick(u->btnAgregar, Qt::LeftButton);
    ASSERT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(QLatin1Char('|')).toStdString();
    // The id is read from the grid line itself, which shows that the hand-back carried the product
    // and not just its text.
    EXPECT_EQ(qv::test::campoLinea(u->grdDetalleFactura, 1, qv::test::CV::IDProducto), QString::number(asesoria));
    delete frmAltaFacElecV33;
    // These hooks outlive the window. Without the two assignments, later tests in the same program
    // would keep this test's folder and fixed date.
    TfrmAltaFacElecV33::CarpetaPrograma = [] { return QCoreApplication::applicationDirPath() + QLatin1Char('/'); };
    TfrmAltaFacElecV33::Ahora = [] { return QDateTime::currentDateTime(); };
}

// The month's sugar IEPS of 8 % is kept on the product as the fraction 0.08
// (its count of 10^-10: 0.08 x 10^10 = 800000000), as the catalogue window
// keeps it, and an invoice line of the product charges it: 2 x 100.00 =
// 200.00, IEPS 8 % of 200.00 = 16.00.
TEST_F(AltaProductosExpress, MonthsIEPSPercentageIsKeptAsAFractionTheInvoiceCharges) {
    // Both settings belong to the shared data module, so their values are kept here and put back
    // at the end.
    const bool conImpuesto = dbm->PrecioConImpuesto;
    const QString clave = dbm->ClaveEmpresa;
    // Clears the existing rates of this kind, leaving the 8 % inserted next as the only one that
    // can be found.
    sqlFirm(QStringLiteral("DELETE FROM \"porcentajes tasas\" WHERE tipoporcentaje = 'IEPS Azucares'"));
    // 8 % stored as its four-decimal count: 80000.
    sqlFirm(QStringLiteral("INSERT INTO \"porcentajes tasas\" (fecha, ejercicio, mes, tipoporcentaje, porcentaje, "
                           "usuario) VALUES ('2026-01-01', 2026, 1, 'IEPS Azucares', 80000, 'ADMIN')"));
    // Set before the dialog opens: the IEPS field is hidden when prices do not include tax, and
    // this test needs to fill it.
    dbm->PrecioConImpuesto = true;
    QPointer<TfrmAltaProductosExpress> a = abre();
    auto *u = a->ui.get();
    EXPECT_EQ(u->lblIEPS->text(), QStringLiteral("(8%) IEPS"));
    captura(a, QStringLiteral("100"), QStringLiteral("80101500"));
    u->edtIEPS->setText(QStringLiteral("8"));
    // The price with its tax agrees with the fields above: 100 + 8 = 108.
    u->edtPrecioIEPS->setText(QStringLiteral("108"));
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    EXPECT_TRUE(dlg->shown().isEmpty()) << dlg->texts().join(QLatin1Char('|')).toStdString();
    const int id = int(uno(QStringLiteral("SELECT idproducto FROM productos WHERE claveproducto = 'LIMP01'")));
    ASSERT_GT(id, 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT porcentajeieps FROM \"productos precios\" WHERE idproducto = :v"), id),
              800000000);
    // Reads the rate back through the program's own lookup, which must return 0.08 and not 8; a
    // rate of 8 would charge 1600.00 on a 200.00 line.
    EXPECT_EQ(func->PorcentajeIEPSProducto(id), Rate::fromString(QStringLiteral("0.08")));

    // An invoice of a company that invoices from its product catalogue,
    // prices without their taxes: the IEPS goes on top of the line.  The
    // demo's sales accounts carry no IEPS: the 8 % is the product's.
    dbm->PrecioConImpuesto = false;
    // Changed before the menu opens the invoice, so the window starts out under the company key
    // this part needs.
    dbm->ClaveEmpresa = QStringLiteral("PRODUCTOS");
    const QString ruta = rutaPrograma();
    TfrmAltaFacElecV33::CarpetaPrograma = [ruta] { return ruta; };
    TfrmAltaFacElecV33::Ahora = [] { return QDateTime(QDate(2026, 6, 15), QTime(10, 0)); };
    frmMenuPublico->ItemClick(QStringLiteral("mniFacElecCFDIVer40"));
    QPointer<TfrmAltaFacElecV33> w = frmAltaFacElecV33;
    ASSERT_FALSE(w.isNull());
    auto *f = w->ui.get();
    qv::test::eligeProducto(w, id);
    f->edtCuentaVenta->setText(QStringLiteral("1"));
    QTest::keyClick(f->edtCuentaVenta, Qt::Key_Return);
    qv::test::teclea(f->edtCantidad, "2");
    qv::test::teclea(f->edtPrecio, "100");
    // The discount is left empty, so the full 200.00 remains as the base for the tax.
    qv::test::tecleaYEnter(f->edtDescuento, "");
    EXPECT_EQ(f->lbledtPorcIEPS->text(), QStringLiteral("(8%) IEPS"));
    EXPECT_EQ(qv::test::facturaAGuardar(w).subtotal, Currency(200));
    EXPECT_EQ(qv::test::facturaAGuardar(w).ieps, Currency(16));
    // The window goes before the settings are restored, so it never runs under a mix of old and
    // new values.
    delete w.data();
    dbm->PrecioConImpuesto = conImpuesto;
    dbm->ClaveEmpresa = clave;
    TfrmAltaFacElecV33::CarpetaPrograma = [] { return QCoreApplication::applicationDirPath() + QLatin1Char('/'); };
    TfrmAltaFacElecV33::Ahora = [] { return QDateTime::currentDateTime(); };
}

}  // namespace
