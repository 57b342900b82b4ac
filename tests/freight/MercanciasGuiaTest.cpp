// The carta porte goods lines of the waybill: the line checked before it is
// added (one sentence per problem), added to the grid with its hidden
// columns, the capture reset, and ticked lines removed.
#include "documents/MercanciaCartaPorte.h"
#include "tests/freight/VentanaGuiaFixture.h"
#include "ui_TfrmAltaGuiaV33.h"

namespace {

// Drives the goods page of the waybill window and, apart from it, the check that decides whether a
// goods line may be added. The plain test hands validaMercancia altered copies of a complete line
// and compares the sentences returned. The window test goes through the widgets: lineaValida fills
// the capture, a click on the add button checks it and moves it to the grid, and celda reads the
// result back. Its steps build on one another, so the rows and the capture left by one step are
// the starting point of the next.
class MercanciasGuia : public qv::test::VentanaGuiaFixture {
protected:
    void SetUp() override {
        VentanaGuiaFixture::SetUp();
        // A skip raised in the base SetUp ends only that function, so it has to be tested here
        // before anything touches the database.
        if (IsSkipped()) return;
        datosCartaPorte();
        // Likewise a failed assertion inside datosCartaPorte returns only from there; without this
        // check the window would open on incomplete data.
        if (HasFatalFailure()) return;
        abre(false, "4.0", true);
    }
    // The combo is set by position: the list of keys runs parallel to its entries. A key that
    // isn't in the list gives -1, which leaves the combo with nothing chosen.
    void eligeClave(QComboBox *c, const qv::ui::Lista &claves, const char *clave) {
        c->setCurrentIndex(claves.indexOf(QString::fromLatin1(clave)));
    }
    // Fills the capture without adding it and leaves the hazardous material answer alone, so a
    // test can change that answer before it clicks.
    void lineaValida(const char *clave, const char *cantidad) {
        auto *u = w->ui.get();
        auto &l = w->ListasCP;
        eligeClave(u->cbxBienesTransp, l.cbxCveBienesTransp, clave);
        eligeClave(u->cbxUnidadMerc, l.cbxCveUnidadMerc, "H87");
        eligeClave(u->cbxUnidadPeso, l.cbxCveUnidadPeso, "KGM");
        u->edtCantidadMerc->setText(QString::fromLatin1(cantidad));
        u->edtValorMerc->setText(QStringLiteral("1500"));
        u->edtPesoKgMerc->setText(QStringLiteral("250.5"));
    }
    // A cell that has no item reads as empty text, so an empty result doesn't tell a missing item
    // from a blank one.
    QString celda(int r, int c) {
        auto *i = w->ui->grdMercancias->item(r, c);
        return i ? i->text() : QString();
    }
};

TEST(MercanciaCP, CheckOfOneGoodsLine) {
    using qv::documents::MercanciaCP;
    // The identifiers and the keys are filled separately because the check has sentences of its
    // own for them: clearing only the key, as one case below does, yields only the key's sentence.
    MercanciaCP completa;
    completa.IDCatBienesTransp = 1, completa.CveBienesTransp = QStringLiteral("10101500");
    completa.NomBienesTransp = QStringLiteral("Animales");
    completa.CantidadMerc = qv::Currency(1);
    completa.IDUnidadMerc = 2, completa.CveUnidadMerc = QStringLiteral("H87"),
    completa.NomUnidadMerc = QStringLiteral("Pieza");
    completa.PesoKgMerc = qv::Currency(5);
    completa.IDUnidadPeso = 3, completa.CveUnidadPeso = QStringLiteral("KGM");
    const struct {
        const char *nombre;
        void (*cambia)(MercanciaCP &);
        // Expected text for the two wordings. The sentences carry their own leading and trailing
        // space and are joined as they are, hence the two spaces where one follows another. A
        // missing unit name gives its sentence once for the waybill and twice for the invoice.
        const char *guia, *factura;
    } casos[] = {
        {"completa", [](MercanciaCP &) {}, "", ""},
        {"sin clave", [](MercanciaCP &m) { m.CveBienesTransp.clear(); },
         " No está selecciondaa la clave de los bienes transportados. ",
         " No está seleccionda la clave de los bienes transportados. "},
        {"sin cantidad ni peso", [](MercanciaCP &m) { m.CantidadMerc = m.PesoKgMerc = qv::Currency(); },
         " Debe capturar la cantidad de las mercancías.  Debe capturar el peso en kg de la mercancía. ",
         " Debe capturar la cantidad de las mercancías.  Debe capturar el peso en kg de la mercancía. "},
        {"peligrosa sin claves", [](MercanciaCP &m) { m.EsMatPeligroso = true; },
         " No está selecciondo el identificador de la clave de material peligroso.  No está seleccionda la clave de "
         "material peligroso.  No está selecciondo el identificador del tipo de embalaje para el material "
         "peligroso.  No está seleccionda la clave del tipo de embalaje para el  material peligroso. ",
         " No está selecciondo el identificador de la clave de material peligroso.  No está seleccionda la clave de "
         "material peligroso.  No está selecciondo el identificador del tipo de embalaje para el material "
         "peligroso.  No está seleccionda la clave del tipo de embalaje para el  material peligroso. "},
        {"sin nombre de unidad", [](MercanciaCP &m) { m.NomUnidadMerc.clear(); },
         " No está selecciondo el nombre de la unidad de la mercancía. ",
         " No está selecciondo el nombre de la unidad de la mercancía.  No está selecciondo el nombre de la unidad "
         "de la mercancía. "},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nombre);
        // A fresh copy per case keeps one case's change out of the next.
        MercanciaCP m = completa;
        k.cambia(m);
        EXPECT_EQ(qv::documents::validaMercancia(m, qv::documents::TextosMercancia::Guia), QString::fromUtf8(k.guia));
        EXPECT_EQ(qv::documents::validaMercancia(m, qv::documents::TextosMercancia::Factura), QString::fromUtf8(k.factura));
    }
}

// A refused line adds nothing and shows its sentences; a complete one fills
// the empty row, the next one appends; the capture is reset but the totals
// stay; ticked lines go on Yes.
TEST_F(MercanciasGuia, GoodsLinesAreCheckedAddedAndRemoved) {
    auto *u = w->ui.get();
    QTableWidget *g = u->grdMercancias;
    EXPECT_TRUE(u->cbxMatPeligroso->isHidden());
    EXPECT_TRUE(u->cbxPaisOriDes->isHidden());
    // Typed before the refused and the accepted additions so that the end of the reset can show it
    // was left untouched.
    u->edtNumTotalMerc->setText(QStringLiteral("2"));
    QTest::mouseClick(u->btnAgregarMerc, Qt::LeftButton);
    ASSERT_EQ(dlg->texts().size(), 1);
    // Only the beginning is compared, since an empty capture breaks several rules and their
    // sentences follow in the same message.
    EXPECT_TRUE(dlg->lastText().startsWith(
        QStringLiteral(" No está selecciondo el identificador de la clave de los bienes transportados. ")));
    EXPECT_EQ(celda(0, 2), QString());

    lineaValida("12352104", "3");
    u->rbMatPeligSi->click();
    EXPECT_FALSE(u->cbxMatPeligroso->isHidden());
    dlg->clear();
    // The line is complete but for the hazardous material keys, so the refusal comes from the
    // answer alone. It leaves the capture in place: after "No" the same line is accepted without
    // being filled in again.
    QTest::mouseClick(u->btnAgregarMerc, Qt::LeftButton);
    EXPECT_TRUE(dlg->lastText().contains(QStringLiteral("material peligroso")));
    u->rbMatPeligNo->click();
    dlg->clear();
    QTest::mouseClick(u->btnAgregarMerc, Qt::LeftButton);
    ASSERT_EQ(dlg->texts(), QStringList());
    // Still one row: the grid starts with a blank one and the first line takes it.
    ASSERT_EQ(g->rowCount(), 1);
    EXPECT_EQ(celda(0, 2), QStringLiteral("12352104"));
    // The columns format numbers differently: 3 gets six decimals here, 1500 becomes 1,500.00 in
    // the value column and 250.5 becomes 250.500 in the weight column.
    EXPECT_EQ(celda(0, 3), QStringLiteral("3.000000"));
    EXPECT_EQ(celda(0, 4), QStringLiteral("H87"));
    EXPECT_EQ(celda(0, 5), QStringLiteral("1,500.00"));
    EXPECT_EQ(celda(0, 6), QStringLiteral("MXN"));
    EXPECT_EQ(celda(0, 8), QStringLiteral("250.500"));
    EXPECT_EQ(celda(0, 13), QStringLiteral("No"));
    EXPECT_EQ(celda(0, 14), QString());
    EXPECT_EQ(celda(0, 22), QStringLiteral("0"));
    EXPECT_EQ(celda(0, 26), QStringLiteral("Acidos inorganicos"));
    EXPECT_EQ(celda(0, 28), QStringLiteral("0,1"));
    EXPECT_TRUE(g->isColumnHidden(19));
    // The capture is back to its defaults; the totals keep their values.
    EXPECT_EQ(u->cbxBienesTransp->currentIndex(), 0);
    EXPECT_EQ(u->edtCantidadMerc->text(), QString());
    EXPECT_EQ(u->edtNumTotalMerc->text(), QStringLiteral("2"));
    // The weight unit returns to a key, not to the first entry as the goods combo does.
    EXPECT_EQ(w->ListasCP.cbxCveUnidadPeso.item(u->cbxUnidadPeso->currentIndex()), QStringLiteral("KGM"));

    lineaValida("10101500", "1");
    QTest::mouseClick(u->btnAgregarMerc, Qt::LeftButton);
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(celda(1, 2), QStringLiteral("10101500"));

    // The tick survives the "No", so the second click asks about the same row.
    g->item(0, 0)->setCheckState(Qt::Checked);
    dlg->answer(qv::ui::Answer::No);
    QTest::mouseClick(u->btnElimMerc, Qt::LeftButton);
    EXPECT_EQ(g->rowCount(), 2);
    dlg->answer(qv::ui::Answer::Yes);
    QTest::mouseClick(u->btnElimMerc, Qt::LeftButton);
    ASSERT_EQ(g->rowCount(), 1);
    // The second line has moved up to row 0, which shows that the ticked row was the one removed.
    EXPECT_EQ(celda(0, 2), QStringLiteral("10101500"));
    EXPECT_EQ(dlg->lastText(), QStringLiteral("¿Desea quitar las mercancías seleccionadas?"));
}

}  // namespace
