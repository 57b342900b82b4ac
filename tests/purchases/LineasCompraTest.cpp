// The supplier invoice window's line panel on the demo firm: an expense with
// IEPS split by the database from the IVA and total typed, the purchase
// retention rules, an import-taxes line that needs its foreign supplier, the
// Enter chain and the consult button; and the advances dialog's check boxes.
#include "accounting/polizas/CalculoGasto.h"
#include "tests/purchases/VentanaComprasFixture.h"
#include "ui_TfrmAltaFacProvCFDI.h"

namespace {

using qv::Currency;

// Types expense lines into the supplier invoice window and reads them back from w->Lineas, the
// window's own list, and from the widgets. eligeGasto prepares the supplier, account and expense
// type, while enter and the inherited escribe and elige act as the user's keyboard and lists. The
// tests follow w->focusWidget() after each Enter, because where the focus lands shows which figure
// the window asks for next. Accounts and suppliers are adapted with SQL before the window reads
// them. The retention rules are checked apart, by calling CalculoGasto directly with a table of
// cases.
class LineasCompra : public qv::test::VentanaComprasFixture {
protected:
    // Chooses the supplier of goods, the administrative expenses and the
    // expense type of that fixed name.
    void eligeGasto(const QString &nombre) {
        const int p = w->ui->cbxNomProveedor->findText(QStringLiteral("INDISTRIA ILUMINADORA"), Qt::MatchStartsWith);
        // findText gives -1 when nothing matches, and entry 0 is not accepted either. A failed
        // ASSERT leaves only this helper; the calling test goes on.
        ASSERT_GT(p, 0);
        elige(w->ui->cbxNomProveedor, p);
        // Checked after the supplier is chosen: the account list must then offer something beyond
        // entry 0.
        ASSERT_GT(w->ui->cbxNomCtaMayor->count(), 1);
        elige(w->ui->cbxNomCtaMayor, 1);
        const int g = w->ui->cbxTipoGasto->findText(nombre);
        ASSERT_GT(g, 0) << nombre.toStdString();
        elige(w->ui->cbxTipoGasto, g);
    }
    void enter(QWidget *x) { QTest::keyClick(x, Qt::Key_Return); }
};

TEST_F(LineasCompra, AnExpenseWithIEPSIsSplitByTheDatabaseToTheCent) {
    business().execute(QStringLiteral(
        "INSERT INTO \"cuentas contables ieps\" (idcuentacontable, porcentajeieps) SELECT idcuentacontable, "
        "80000000000 FROM "  // 8 %: 8 × 10^10
        "\"catalogo cuentas contables\" WHERE idempresa = 1 AND numcuentacontable = '601.7'"));
    struct Caso {
        const char *iva, *total, *subtotal, *ieps;
    };
    // The 8 % is taken out of what remains after the IVA: 1240 - 160 = 1080, and 1080 / 1.08 =
    // 1000.00, leaving 80.00 of IEPS. In the second case 900 / 1.08 rounds to 833.33 and the IEPS
    // takes the rest, 66.67, so the parts still add up to 900. In the third, 10.80 gives 10.00 and
    // 0.80.
    const Caso casos[] = {
        {"160", "1240", "1000.00", "80.00"},
        {"100", "1000", "833.33", "66.67"},
        {"0.01", "10.81", "10.00", "0.80"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.total);
        eligeGasto(QStringLiteral("Papelería y artículos de oficina"));
        // Set by choosing the expense, so the IEPS rate has to be in the table before eligeGasto
        // runs.
        ASSERT_TRUE(w->TieneIEPS);
        // An expense with IEPS asks for its IVA before the total.
        enter(w->ui->cbxTipoGasto);
        ASSERT_EQ(w->focusWidget(), w->ui->edtIVA);
        escribe(w->ui->edtIVA, QString::fromLatin1(k.iva));
        enter(w->ui->edtIVA);
        ASSERT_EQ(w->focusWidget(), w->ui->edtTotal);
        escribe(w->ui->edtTotal, QString::fromLatin1(k.total));
        // Enter on the total adds the line by itself; btnAgregar is not clicked in this test.
        enter(w->ui->edtTotal);
        ASSERT_EQ(dlg->texts(), QStringList());
        ASSERT_EQ(w->Lineas.size(), 1);
        const LineaFacturaProveedor &l = w->Lineas[0];
        EXPECT_EQ(l.subtotal.toString(2), QString::fromLatin1(k.subtotal));
        EXPECT_EQ(l.ieps.toString(2), QString::fromLatin1(k.ieps));
        EXPECT_EQ(l.iva, Currency::fromString(QString::fromLatin1(k.iva)));
        // Compared as exact Currency values, not as text with two decimals, so a hidden fraction
        // in any part would show: 833.33 + 100 + 66.67 = 1000.
        EXPECT_EQ(l.total, l.subtotal + l.iva + l.ieps);
        EXPECT_EQ(l.porcIEPS, Currency(8));
        EXPECT_TRUE(l.tieneIEPS);
        // Empties the capture for the next case, whose check for a single line depends on it. `l`
        // refers into Lineas and is not to be read after this click.
        QTest::mouseClick(w->ui->btnLimpiar, Qt::LeftButton);
    }
}

TEST_F(LineasCompra, PurchaseRetentionsFollowTheExpenseTheSupplierAndItsRegime) {
    const QString resico = QStringLiteral("Régimen Simplificado de Confianza");
    struct Caso {
        const char *empresa, *proveedor, *gasto;
        bool resico;
        bool tiene;
        double iva;
        const char *isr;
    };
    // With 16 passed as the last argument, fees and rent withhold two thirds of it, 10.6666667,
    // freight 4 and scrap the whole 16. The ISR is 10, or 1.25 when either the expense name or the
    // supplier's regime is RESICO, but a legal-person supplier of stationery gets none even under
    // that regime. The last row repeats the third with a natural person as the firm, and nothing
    // is withheld.
    const Caso casos[] = {
        {"Moral", "Física", "Honorarios externos personas físicas", false, true, 10.6666667, "10"},
        {"Moral", "Física", "Arrendamiento de local RESICO", false, true, 10.6666667, "1.25"},
        {"Moral", "Física", "Honorarios externos personas físicas", true, true, 10.6666667, "1.25"},
        {"Moral", "Física", "Gastos médicos", false, true, 0, "10"},
        {"Moral", "Física", "Papelería", true, true, 0, "1.25"},
        {"Moral", "Moral", "Papelería", true, false, 0, "0"},
        {"Moral", "Moral", "Fletes y acarreos", false, true, 4, "0"},
        {"Moral", "Moral", "Transportes de Fletes", true, true, 4, "1.25"},
        {"Moral", "Moral", "Chatarra", false, true, 16, "0"},
        {"Moral", "Física", "Chatarra", true, true, 16, "1.25"},
        {"Física", "Física", "Honorarios externos personas físicas", true, false, 0, "0"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(std::string(k.gasto) + (k.resico ? " RESICO" : ""));
        const RetencionesGasto r = CalculoGasto::RetencionesCompra(
            QString::fromUtf8(k.empresa), QString::fromUtf8(k.proveedor), QString::fromUtf8(k.gasto),
            k.resico ? resico : QStringLiteral("General de Ley Personas Morales"), Currency(16));
        // Tiene is true as soon as one of the two percentages is above zero: medical expenses have
        // ISR without IVA, freight can have IVA without ISR.
        EXPECT_EQ(r.Tiene, k.tiene);
        // The tolerance is a few units in the last place, so the function itself must return the
        // value rounded to seven decimals; 16 × 2 / 3 unrounded would fail.
        EXPECT_DOUBLE_EQ(r.PorcIVA, k.iva);
        EXPECT_EQ(r.PorcISR, Currency::fromString(QString::fromLatin1(k.isr)));
    }
}

TEST_F(LineasCompra, AnImportTaxesLineIsItsIVAAndNeedsAForeignSupplier) {
    business().execute(QStringLiteral(
        "UPDATE \"catalogo cuentas contables\" SET nomcuentafijo = 'Impuestos por importación' WHERE idempresa = 1 "
        "AND numcuentacontable = '601.9'"));
    business().execute(
        QStringLiteral("UPDATE proveedores SET idmoneda = (SELECT idmoneda FROM monedas WHERE "
                       "tipomoneda = 'Dólares') WHERE rfc = 'IIA040805DZ4'"));
    // The foreign suppliers are read when the window is made.
    delete w.data();
    // `delete` has set the QPointer to null; the new window goes into the same member so that
    // TearDown deletes it.
    w = new TfrmAltaFacProvCFDI;
    w->show();
    ASSERT_GT(w->ui->cbxNomProveedorExt->count(), 1);
    elige(w->ui->cbxNomCtaMayor, 1);
    // The list still shows the account's ordinary name; the behaviour comes from nomcuentafijo,
    // which the update above changed.
    elige(w->ui->cbxTipoGasto, w->ui->cbxTipoGasto->findText(QStringLiteral("Teléfono e internet")));
    enter(w->ui->cbxTipoGasto);
    ASSERT_EQ(w->focusWidget(), w->ui->edtIVA);
    escribe(w->ui->edtIVA, QStringLiteral("500"));
    enter(w->ui->edtIVA);
    QTest::mouseClick(w->ui->btnAgregar, Qt::LeftButton);
    // Nothing added: the foreign supplier is asked for.
    EXPECT_TRUE(w->Lineas.isEmpty());
    EXPECT_TRUE(w->ui->cbxNomProveedorExt->isVisible());
    EXPECT_EQ(w->focusWidget(), w->ui->cbxNomProveedorExt);
    elige(w->ui->cbxNomProveedorExt, 1);
    // Enter on the foreign supplier finishes the addition that was held back, with no second click
    // on btnAgregar.
    enter(w->ui->cbxNomProveedorExt);
    ASSERT_EQ(dlg->texts(), QStringList());
    ASSERT_EQ(w->Lineas.size(), 1);
    const LineaFacturaProveedor &l = w->Lineas[0];
    // The whole line is tax: subtotal 0, IVA 500, total 500.
    EXPECT_EQ(l.subtotal, Currency());
    EXPECT_EQ(l.iva, Currency(500));
    EXPECT_EQ(l.total, Currency(500));
    EXPECT_GT(l.idProveedorExt, 0);
    EXPECT_EQ(w->ui->grdDetFactura->item(0, 12)->text(), w->ui->cbxNomProveedorExt->itemText(1).trimmed());
    EXPECT_FALSE(w->ui->cbxNomProveedorExt->isVisible());
}

TEST_F(LineasCompra, EnterMovesThroughTheHeaderAndThePanel) {
    eligeGasto(QStringLiteral("Papelería y artículos de oficina"));
    struct Paso {
        QWidget *desde, *hacia;
    };
    auto *u = w->ui.get();
    // Separate hops, not one continuous walk. The expense type leads to the total here because
    // this account has no IEPS rate in this test; with one, it leads to the IVA.
    const Paso pasos[] = {
        {u->cbxTipoOperacion, u->edtNumPoliza},
        {u->edtNumPoliza, u->edtFechaFac},
        {u->edtFechaFac, u->edtSerie},
        {u->edtSerie, u->edtNumFactura},
        {u->cbxRFCProveedor, u->cbxNomCtaMayor},
        {u->cbxNomCtaMayor, u->cbxTipoGasto},
        {u->cbxTipoGasto, u->edtTotal},
        {u->cbxPorcIVA, u->edtTotal},
        {u->edtSubtotal, u->edtIVA},
        {u->edtIVA, u->edtRetIVA},
        {u->edtRetIVA, u->edtRetISR},
        {u->edtRetISR, u->edtTotal},
        {u->edtIEPS, u->edtTotal},
    };
    for (const Paso &p : pasos) {
        SCOPED_TRACE(p.desde->objectName().toStdString());
        // Focus is placed on the starting field first, so an Enter that does nothing leaves it
        // there and the comparison fails.
        p.desde->setFocus();
        enter(p.desde);
        EXPECT_EQ(w->focusWidget(), p.hacia);
    }
    // A month out of range stops at the date error; the year's Enter checks it.
    ASSERT_EQ(dlg->texts(), QStringList());
    // Consulting swaps the entry number for the year and month fields, which changes where Enter
    // leads.
    QTest::mouseClick(u->btnConsultar, Qt::LeftButton);
    EXPECT_TRUE(u->edtEjercicio->isVisible());
    EXPECT_TRUE(u->edtMes->isVisible());
    EXPECT_FALSE(u->edtNumPoliza->isVisible());
    EXPECT_TRUE(u->btnConsultar->font().bold());
    escribe(u->edtEjercicio, QStringLiteral("2024"));
    escribe(u->edtMes, QStringLiteral("6"));
    enter(u->edtMes);
    // The entry number is hidden: the month goes on to the invoice date.
    EXPECT_EQ(w->focusWidget(), u->edtFechaFac);
    // The entry date becomes the last day of the month typed, 30 for June.
    EXPECT_EQ(u->edtFechaPol->text(), QStringLiteral("30/06/2024"));
    escribe(u->edtMes, QStringLiteral("13"));
    enter(u->edtMes);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("'13/2024' no es una fecha válida"));
    // The refused month leaves the earlier entry date in place.
    EXPECT_EQ(u->edtFechaPol->text(), QStringLiteral("30/06/2024"));
    escribe(u->edtEjercicio, QStringLiteral("2024"));
    // The month has not been typed again since the 13, yet Enter on the year must leave the date
    // at 30/06/2024 and fill in the entry number.
    enter(u->edtEjercicio);
    EXPECT_EQ(u->edtNumPoliza->text(), QStringLiteral("1"));
    EXPECT_EQ(u->edtFechaPol->text(), QStringLiteral("30/06/2024"));
}

}  // namespace
