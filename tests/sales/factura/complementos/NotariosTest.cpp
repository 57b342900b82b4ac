// The notaries complement on the invoice window of a notary office (demo
// firm keyed "NOTARIOS"): the notary looked up, registered and picked, the
// operation amounts, the properties, sellers and buyers added and removed,
// and every sentence of the check before saving.
#include "ComplementosFixture.h"
#include "sales/factura/CFDIFactura.h"
#include "sales/factura/PasoAislado.h"
#include "sales/factura/ValidacionFactura.h"
#include "ui_TfrmAltaFacElecV33.h"

#include "platform/ui/Modal.h"
#include "sales/factura/TfrmSelNotarios.h"
#include "ui_TfrmSelNotarios.h"
#include "tests/sales/factura/FacturaAGuardar.h"

#include <QDialog>
#include <functional>

using namespace complementos;

namespace {

// The catalogue entry made by notarioEnCatalogo(). It differs on purpose from the CURP that
// notario() types, so the two helpers stand for two different notaries.
const char *const CURPNotario = "PEGJ800101HNLRRN09";

// The window, its ui and the recorded boxes (w, u, dlg) are used here without being declared, so
// they belong to the base fixture. A test body starts with the notaries' tab open, a customer
// chosen and no box recorded.
class Notarios : public ComplementosTest {
protected:
    void SetUp() override {
        ComplementosTest::SetUp();
        // A skip in the base SetUp only returns from that function, so it has to be asked for
        // again here; otherwise the lines below would open the window in a skipped test.
        if (IsSkipped()) return;
        ASSERT_NE(abre("33", "NOTARIOS"), nullptr);
        // A notary office's window offers the notaries' complement.
        ASSERT_TRUE(u->chkActivarNotarios->isVisibleTo(w));
        cliente();
        ASSERT_GT(qv::test::facturaAGuardar(w).idCliente, 0);
        // The fragment stops before the accented letter. What is kept is a position in the list,
        // not the state's key, and inmueble() uses the same position in the property's own states'
        // list.
        nuevoLeon = indiceTexto(u->cbxEstadoNotaria, QStringLiteral("Nuevo Le"));
        ASSERT_GE(nuevoLeon, 0);
        // inmueble() picks the first property type by index 0. On an empty list Qt would leave the
        // index at -1, and the tests would fail far from the cause.
        ASSERT_GT(u->cbxTipoInmueble->count(), 0);
        ASSERT_GT(u->cbxPaisInm->count(), 0);
        // A click toggles the box, so this opens the tab only because a fresh window has it
        // unticked. Tests that press btnLimpiar must click it again.
        u->chkActivarNotarios->click();
        ASSERT_TRUE(u->pgcFactura->isTabVisible(u->pgcFactura->indexOf(u->tbsNotarios)));
        // Many tests compare the whole list of boxes, so whatever opening the window said must not
        // stay in it.
        dlg->clear();
    }
    // The SAT entity whose name a states' list shows.
    int idEntidad(const QString &nombre) {
        // The match is on the exact description, so callers pass the item text of the list itself.
        // An unknown name gives 0.
        qv::db::Query q(firm(), QStringLiteral("SELECT identidadsat FROM vista_entidades_sat WHERE descripcion = :d"));
        q.bind(QStringLiteral("d"), nombre);
        q.open();
        return q.eof() ? 0 : q.field(QStringLiteral("identidadsat")).asInteger();
    }
    // Registers the notary through func and not through the window, so the window knows nothing of
    // it until a test looks it up. The state goes in as its SAT key, got from the text shown at
    // the nuevoLeon position.
    int notarioEnCatalogo() {
        const int id = func->AltaNotarios(0, QStringLiteral("Lic. Juan Pérez García"), QString::fromLatin1(CURPNotario),
                                          12, idEntidad(u->cbxEstadoNotaria->itemText(nuevoLeon)),
                                          QStringLiteral("Monterrey, N.L."));
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile
        // in a function that returns int.
        EXPECT_GT(id, 0) << func->MensajeError.toStdString();
        return id;
    }
    // Only types the data. setText() does not emit editingFinished, so no catalogue lookup runs
    // until the test emits that signal or presses the save button.
    void notario() {
        u->edtNomNotario->setText(QStringLiteral("Lic. Ana Ruiz"));
        u->edtCURPNotario->setText(QStringLiteral("RUAA750505MNLZNN01"));
        u->edtNumNotaria->setText(QStringLiteral("7"));
        u->cbxEstadoNotaria->setCurrentIndex(nuevoLeon);
        u->mmoAdscripcion->setPlainText(QStringLiteral("Primer Distrito"));
    }
    // Fills the property edits and leaves the add button to the caller. An estado of -1 stands for
    // nuevoLeon, since a default argument cannot name a non-static member. A state not found by
    // indiceTexto therefore also ends up as nuevoLeon.
    void inmueble(const char *calle = "Hidalgo 100", int estado = -1) {
        u->cbxTipoInmueble->setCurrentIndex(0);
        u->edtCalleInm->setText(QString::fromUtf8(calle));
        u->edtMunicipioInm->setText(QStringLiteral("Monterrey"));
        u->cbxEstadoInm->setCurrentIndex(estado >= 0 ? estado : nuevoLeon);
        u->cbxPaisInm->setCurrentIndex(indiceTexto(u->cbxPaisInm, QStringLiteral("xico")));
        u->edtCPInm->setText(QStringLiteral("64000"));
    }
    // The seller gets a paternal surname and a CURP, the buyer does not: the check asks for both
    // of the seller only. Neither percentage is filled, so tests that add rows to the grids set it
    // themselves.
    void personas() {
        u->edtNomEnajenante->setText(QStringLiteral("Pedro"));
        u->edtApPaternoEnaj->setText(QStringLiteral("López"));
        u->edtRFCEnaj->setText(QStringLiteral("LOPP800101AB1"));
        u->edtCURPEnaj->setText(QStringLiteral("LOPP800101HNLPDD01"));
        u->edtNomAdquiriente->setText(QStringLiteral("María"));
        u->edtRFCAdquiriente->setText(QStringLiteral("GOMM850202CD2"));
    }
    // A capture the check accepts: a registered notary, the instrument, one
    // property and one seller and one buyer in the edits.
    void capturaCompleta() {
        notario();
        // Emitted by hand because setText() does not do it; this is what starts the lookup by
        // CURP.
        emit u->edtCURPNotario->editingFinished();  // the user leaves the field
        // When a test captures more than once, the notary registered the first time is found by
        // the lookup. The button is pressed only when there is none, as it would otherwise modify
        // the record.
        if (aGuardar().idNotario <= 0) u->btnGuardarNotario->click();
        // A failure here ends this helper only; the calling test goes on.
        ASSERT_GT(aGuardar().idNotario, 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
        u->edtNumInstrumento->setText(QStringLiteral("4512"));
        u->edtMontoOp->setText(QStringLiteral("1160000"));
        // Return makes the window split the amount: 1,160,000 gives a subtotal of 1,000,000.00 and
        // an IVA of 160,000.00.
        QTest::keyClick(u->edtMontoOp, Qt::Key_Return);
        inmueble();
        // This takes the grid's blank row, so the property is row 1 and the grid still counts two
        // rows. The seller and the buyer, in contrast, stay in the edits.
        u->btnAgregarInm->click();
        personas();
        dlg->clear();
    }
    // The notaries' complement as the save would store it, from the capture.
    qv::documents::NotariosFactura aGuardar() const { return CFDIFactura(*w).NotariosAGuardar(); }
    // Both column limits are included. The grid takes the column first and the row second, the
    // reverse of this helper's order.
    QStringList fila(qv::ui::Grid *g, int r, int desde, int hasta) {
        QStringList t;
        for (int c = desde; c <= hasta; ++c) t << g->cell(c, r);
        return t;
    }
    // An index in the states' list, set by SetUp; -1 until then.
    int nuevoLeon = -1;
};

// The lookup may complete a half-typed notary but must not overwrite what the user wrote: the name
// differs from the catalogue's and stays, while number, state and district were empty and are
// filled.
TEST_F(Notarios, CurpOfACataloguedNotaryFillsOnlyWhatIsEmpty) {
    const int id = notarioEnCatalogo();
    u->edtNomNotario->setText(QStringLiteral("Como lo escribió el usuario"));
    // The two leading spaces show that the lookup ignores blanks around the CURP.
    u->edtCURPNotario->setText(QStringLiteral("  ") + QString::fromLatin1(CURPNotario));
    emit u->edtCURPNotario->editingFinished();  // the user leaves the field
    EXPECT_EQ(aGuardar().idNotario, id);
    EXPECT_EQ(u->stxRegNotario->text(), QStringLiteral("Registrado"));
    EXPECT_EQ(u->btnGuardarNotario->text(), QStringLiteral("Modificar"));
    EXPECT_EQ(u->edtNomNotario->text(), QStringLiteral("Como lo escribió el usuario"));
    EXPECT_EQ(u->edtNumNotaria->text(), QStringLiteral("12"));
    EXPECT_EQ(u->cbxEstadoNotaria->currentIndex(), nuevoLeon);
    EXPECT_EQ(u->mmoAdscripcion->toPlainText(), QStringLiteral("Monterrey, N.L."));

    // Another CURP that is not in the catalogue: the next save registers anew.
    u->edtCURPNotario->setText(QStringLiteral("XXXX000000HNLXXX00"));
    // A lookup that finds nothing must drop the id of the notary found before; if it stayed, the
    // save would change that record instead of adding one.
    emit u->edtCURPNotario->editingFinished();  // the user leaves the field
    EXPECT_EQ(aGuardar().idNotario, 0);
    EXPECT_EQ(u->stxRegNotario->text(), QString());
    EXPECT_EQ(u->btnGuardarNotario->text(), QStringLiteral("&Guardar"));
    // Nothing else has to be typed: the name, the number 12, the state and the district are still
    // in the edits from the first lookup.
    u->btnGuardarNotario->click();
    EXPECT_GT(aGuardar().idNotario, id) << dlg->texts().join(QLatin1Char('|')).toStdString();
    // One from the catalogue helper and one from the button.
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM vista_notarios")), 2);
}

// Four broken captures are refused first, with the table still empty; then the same capture
// unbroken is saved and changed.
TEST_F(Notarios, SavingTheNotaryRefusesWithEachMessageAndWritesNothing) {
    // Each case breaks one field of a full capture. A CURP of blanks counts as empty, and a
    // notary's office number of 0 gets the same message as none.
    struct Caso {
        const char *nombre;
        std::function<void()> estropea;
        const char *mensaje;
    } casos[] = {
        {"sin CURP", [this] { u->edtCURPNotario->setText(QStringLiteral("  ")); }, "Debe capturar el CURP del notario"},
        {"sin notaría", [this] { u->edtNumNotaria->clear(); }, "Debe capturar el número de la notaría"},
        {"notaría cero", [this] { u->edtNumNotaria->setText(QStringLiteral("0")); },
         "Debe capturar el número de la notaría"},
        {"sin estado", [this] { u->cbxEstadoNotaria->setCurrentIndex(-1); },
         "Debe seleccionar el estado al que pertenece la notaría"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        // Fills every field again, so the break of the case before does not carry over.
        notario();
        k.estropea();
        dlg->clear();
        u->btnGuardarNotario->click();
        // Comparing the whole list also proves that a refusal shows one box and no more.
        EXPECT_EQ(dlg->texts(), QStringList{QString::fromUtf8(k.mensaje)});
        EXPECT_EQ(aGuardar().idNotario, 0);
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM vista_notarios")), 0);
    }
    notario();
    u->btnGuardarNotario->click();
    EXPECT_GT(aGuardar().idNotario, 0);
    EXPECT_EQ(u->btnGuardarNotario->text(), QStringLiteral("Modificar"));
    // "Modificar" keeps the record and changes it.
    const int id = aGuardar().idNotario;
    u->edtNumNotaria->setText(QStringLiteral("8"));
    u->btnGuardarNotario->click();
    // The same id with the number now 8 means the row was updated, not replaced.
    EXPECT_EQ(aGuardar().idNotario, id);
    EXPECT_EQ(uno(QStringLiteral("SELECT numnotaria FROM vista_notarios WHERE idnotario = ") + QString::number(id)),
              8);
}

TEST_F(Notarios, PickerListsTheCatalogueAndHandsTheNotaryBack) {
    const int id = notarioEnCatalogo();
    // Must exist before the click that opens the picker: the modal dialog holds that click until
    // it closes, and this function is what works the dialog meanwhile.
    qv::ui::ScopedModalDriver driver([&](QDialog &d) {
        auto *p = dynamic_cast<TfrmSelNotarios *>(&d);
        // An ASSERT inside the lambda leaves the lambda only, not the test.
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->windowTitle().endsWith(QStringLiteral("  -  SELECCIONA AL NOTARIO")));
        qv::ui::Grid *g = p->ui->grdNotarios;
        // The header counts as a row, so two rows mean one notary.
        ASSERT_EQ(g->rowCount(), 2);
        EXPECT_EQ(g->cell(1, 1), QStringLiteral("Lic. Juan Pérez García"));
        EXPECT_EQ(g->cell(2, 1), QString::fromLatin1(CURPNotario));
        EXPECT_TRUE(g->isColHidden(4));
        // The header row chooses nothing; the notary's row closes the picker.
        p->grdNotariosDblClick(0);
        EXPECT_TRUE(p->isVisible());
        p->grdNotariosDblClick(1);
    });
    // Returns once the picker has closed. No editingFinished is emitted here, so the fields
    // checked below are filled by the choice itself.
    u->btnSelNotarios->click();
    EXPECT_EQ(driver.opened(), 1);
    EXPECT_EQ(aGuardar().idNotario, id);
    EXPECT_EQ(u->edtCURPNotario->text(), QString::fromLatin1(CURPNotario));
    EXPECT_EQ(u->edtNumNotaria->text(), QStringLiteral("12"));
    EXPECT_EQ(u->cbxEstadoNotaria->currentIndex(), nuevoLeon);
    EXPECT_EQ(u->stxRegNotario->text(), QStringLiteral("Registrado"));
    EXPECT_EQ(u->btnGuardarNotario->text(), QStringLiteral("Modificar"));
}

// 1,160.00 holds the tax: 1,160.00 ÷ 1.16 = 1,000.00 and the remaining 160.00 is the IVA. Both the
// text shown and the values to be stored are checked.
TEST_F(Notarios, OperationAmountSplitsIntoSubtotalAndIVA) {
    u->edtMontoOp->setText(QStringLiteral("1,160.00"));
    QTest::keyClick(u->edtMontoOp, Qt::Key_Return);
    EXPECT_EQ(u->edtSubtotalOp->text(), QStringLiteral("1,000.00"));
    EXPECT_EQ(u->edtIVAOp->text(), QStringLiteral("160.00"));
    EXPECT_EQ(aGuardar().subtotal, qv::Currency::fromString(QStringLiteral("1000")));
    EXPECT_EQ(aGuardar().iva, qv::Currency::fromString(QStringLiteral("160")));
    // The user may correct them; an amount of 0 leaves them as they were.
    u->edtSubtotalOp->setText(QStringLiteral("999.5"));
    // Return on the subtotal only formats it, 999.5 to 999.50; the IVA remains 160.00 although it
    // no longer matches.
    QTest::keyClick(u->edtSubtotalOp, Qt::Key_Return);
    EXPECT_EQ(u->edtSubtotalOp->text(), QStringLiteral("999.50"));
    u->edtMontoOp->setText(QStringLiteral("0"));
    QTest::keyClick(u->edtMontoOp, Qt::Key_Return);
    EXPECT_EQ(u->edtSubtotalOp->text(), QStringLiteral("999.50"));
    EXPECT_EQ(u->edtIVAOp->text(), QStringLiteral("160.00"));
}

// The grid never goes below two rows, the header and one data row. An empty list is that row left
// blank, so the first property fills it and the second one is appended.
TEST_F(Notarios, PropertiesFillTheBlankRowAppendAndRemove) {
    qv::ui::Grid *g = u->grdInmuebles;
    ASSERT_EQ(g->rowCount(), 2);
    inmueble();
    u->btnAgregarInm->click();
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(QLatin1Char('|')).toStdString();
    // Still two: the blank row was used, none was added.
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->cell(1, 1), QStringLiteral("1"));
    EXPECT_EQ(g->cell(3, 1), QStringLiteral("Hidalgo 100"));
    EXPECT_EQ(g->cell(12, 1), QStringLiteral("64000"));
    // The first type of the list, the lowest key of the property types.
    qv::db::Query tipos(firm(), QStringLiteral("SELECT clave FROM conta_general.\"tipo inmuebles\" ORDER BY clave"));
    // Sorted by key, the first record must be the type at index 0 of the list, the one inmueble()
    // picks.
    tipos.open();
    ASSERT_FALSE(tipos.eof());
    EXPECT_EQ(g->cell(13, 1), tipos.field(QStringLiteral("clave")).asString().trimmed());
    EXPECT_EQ(g->cell(15, 1), QStringLiteral("19"));
    EXPECT_EQ(g->cell(16, 1), QStringLiteral("MEX"));
    // The capture is cleared for the next one.
    EXPECT_TRUE(u->edtCalleInm->text().isEmpty());

    // Looked up in the property's own list. If it were missing, inmueble() would fall back to
    // nuevoLeon and the comparison of the two rows' states below would fail.
    const int jalisco = indiceTexto(u->cbxEstadoInm, QStringLiteral("Jalisco"));
    inmueble("Juárez 5", jalisco);
    u->btnAgregarInm->click();
    ASSERT_EQ(g->rowCount(), 3);
    EXPECT_EQ(g->cell(1, 2), QStringLiteral("2"));
    // Column 14 holds the state's SAT key, not its position in the list.
    EXPECT_EQ(g->cell(14, 2), QString::number(idEntidad(u->cbxEstadoInm->itemText(jalisco))));
    EXPECT_NE(g->cell(14, 2), g->cell(14, 1));

    // Column 0 is the check box that marks rows for removal.
    g->setChecked(0, 1, true);
    u->btnEliminarInm->click();
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->cell(3, 1), QStringLiteral("Juárez 5"));
    // The remaining property was number 2; the rows are numbered again after a removal.
    EXPECT_EQ(g->cell(1, 1), QStringLiteral("1"));
    g->setChecked(0, 1, true);
    u->btnEliminarInm->click();
    // Removing the last property blanks its row instead of deleting it, and the row keeps an
    // unticked check box.
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_TRUE(g->hasCheckBox(0, 1));
    EXPECT_FALSE(g->isChecked(0, 1));
    EXPECT_TRUE(g->rowTexts(1).join(QString()).trimmed().isEmpty());
}

// Each case lacks one field; a street of a single blank counts as empty. The refusal shows exactly
// one message and the grid's row stays blank.
TEST_F(Notarios, AddingAPropertyRefusesWithEachMessage) {
    struct Caso {
        const char *nombre;
        std::function<void()> estropea;
        const char *mensaje;
    } casos[] = {
        {"sin tipo", [this] { u->cbxTipoInmueble->setCurrentIndex(-1); },
         "Debe seleccionar el tipo de inmueble de la lista"},
        {"sin calle", [this] { u->edtCalleInm->setText(QStringLiteral(" ")); }, "Debe capturar la calle del inmueble"},
        {"sin municipio", [this] { u->edtMunicipioInm->clear(); }, "Debe capturar el municipio del inmueble"},
        {"sin estado", [this] { u->cbxEstadoInm->setCurrentIndex(-1); }, "Debe seleccionar el estado del inmueble"},
        {"sin país", [this] { u->cbxPaisInm->setCurrentIndex(-1); }, "Debe seleccionar el país del inmueble"},
        {"sin código postal", [this] { u->edtCPInm->clear(); }, "Debe capturar el código postal del inmueble"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        // Every field is set again, so only the one broken next is missing.
        inmueble();
        k.estropea();
        dlg->clear();
        u->btnAgregarInm->click();
        EXPECT_EQ(dlg->texts(), QStringList{QString::fromUtf8(k.mensaje)});
        EXPECT_TRUE(u->grdInmuebles->rowTexts(1).join(QString()).trimmed().isEmpty());
    }
}

TEST_F(Notarios, SellersAndBuyersRefuseWithEachMessage) {
    // Ticking the seller's co-ownership box brings up the grid and the percentage, which a single
    // seller does without.
    u->chkCoproSocConyugalE->click();
    EXPECT_TRUE(u->grdEnajenantes->isVisibleTo(w));
    EXPECT_TRUE(u->edtPorcEnaj->isVisibleTo(w));
    // Each case breaks the seller and the buyer at once, with a message for either. The last one
    // leaves one percentage empty and sets the other to 0: both are taken as missing.
    struct Caso {
        const char *nombre;
        std::function<void()> estropea;
        const char *vendedor;
        const char *comprador;
    } casos[] = {
        {"sin nombre", [this] { u->edtNomEnajenante->clear(); u->edtNomAdquiriente->clear(); },
         "Debe capturar el nombre del vendedor o enajenante", "Debe capturar el nombre del comprador o adquiriente"},
        {"sin rfc", [this] { u->edtRFCEnaj->clear(); u->edtRFCAdquiriente->clear(); },
         "Debe capturar el RFC del vendedor o enajenante", "Debe capturar el RFC del comprador o adquiriente"},
        {"rfc genérico",
         [this] {
             // Two different generic RFCs, one on each side, so the pair of them is covered by one
             // case.
             u->edtRFCEnaj->setText(QStringLiteral("XAXX010101000"));
             u->edtRFCAdquiriente->setText(QStringLiteral("XEXX010101000"));
         },
         "El RFC del vendedor o enajenante no debe ser genérico", "El RFC del comprador o adquiriente no debe ser genérico"},
        {"sin porcentaje", [this] { u->edtPorcEnaj->clear(); u->edtPorcAdquiriente->setText(QStringLiteral("0")); },
         "Debe capturar el porcentaje del vendedor o enajenante", "Debe capturar el porcentaje del comprador o adquiriente"},
    };
    u->chkCoproSocConyugalA->click();
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        personas();
        // personas() leaves the percentages alone; without these two lines every case would lack
        // them.
        u->edtPorcEnaj->setText(QStringLiteral("50"));
        u->edtPorcAdquiriente->setText(QStringLiteral("50"));
        k.estropea();
        dlg->clear();
        // The seller's button goes first, which fixes the order of the two messages expected
        // below.
        u->btnAgregarEnaj->click();
        u->btnAgregarAdquiriente->click();
        EXPECT_EQ(dlg->texts(), (QStringList{QString::fromUtf8(k.vendedor), QString::fromUtf8(k.comprador)}));
        // Neither was added.
        EXPECT_TRUE(u->grdEnajenantes->rowTexts(1).join(QString()).trimmed().isEmpty());
        EXPECT_TRUE(u->grdAdquirientes->rowTexts(1).join(QString()).trimmed().isEmpty());
    }
    personas();
    u->edtPorcEnaj->setText(QStringLiteral("60"));
    u->btnAgregarEnaj->click();
    // Only name, RFC and percentage are typed for the second seller, and the add accepts that; the
    // shares are 60 + 40 = 100.
    u->edtNomEnajenante->setText(QStringLiteral("Rosa"));
    u->edtRFCEnaj->setText(QStringLiteral("ROSA800101AB1"));
    u->edtPorcEnaj->setText(QStringLiteral("40"));
    u->btnAgregarEnaj->click();
    qv::ui::Grid *g = u->grdEnajenantes;
    ASSERT_EQ(g->rowCount(), 3);
    // Number, name, surnames, RFC, CURP and share: the second surname was never typed and stays
    // empty, and 60 is shown as 60.00.
    EXPECT_EQ(fila(g, 1, 1, 7), (QStringList{"1", "Pedro", "López", "", "LOPP800101AB1", "LOPP800101HNLPDD01", "60.00"}));
    EXPECT_EQ(fila(g, 2, 1, 2), (QStringList{"2", "Rosa"}));
    u->chkCoproSocConyugalE->click();
    EXPECT_FALSE(g->isVisibleTo(w));
    EXPECT_FALSE(u->btnAgregarEnaj->isVisibleTo(w));
}

// Each broken piece of a complete capture adds exactly its sentences.
TEST_F(Notarios, CheckBeforeSavingAddsEachSentence) {
    capturaCompleta();
    // Messages and error flag live with the window, not with this object: another
    // ValidacionFactura runs the check on the next lines and this one is asked for the outcome.
    const ValidacionFactura completa(*w);
    const QString previo = completa.Mensaje();
    // False means no errors. A complete capture must also leave the text as it was.
    EXPECT_FALSE(ValidacionFactura(*w).ValidarNotarios()) << completa.Mensaje().toStdString();
    EXPECT_FALSE(completa.HuboError());
    EXPECT_EQ(completa.Mensaje(), previo);
    EXPECT_EQ(aGuardar().numInstrumento, 4512);
    EXPECT_EQ(aGuardar().montoOperacion, qv::Currency::fromString(QStringLiteral("1160000")));

    struct Caso {
        const char *nombre;
        std::function<void()> estropea;
        // The exact text the check appends. Every sentence carries a blank before and after it,
        // hence the two blanks between sentences.
        const char *frases;
    } casos[] = {
        {"sin CURP", [this] { u->edtCURPNotario->clear(); }, " Debe capturar el CURP del notario. "},
        {"sin notaría", [this] { u->edtNumNotaria->clear(); }, " Debe capturar el No. de la Notaría. "},
        {"sin estado", [this] { u->cbxEstadoNotaria->setCurrentIndex(-1); },
         " Debe seleccionar el estado de la Notaría.  Debe seleccionar correctamente el estado de la Notaría. "},
        {"sin instrumento", [this] { u->edtNumInstrumento->clear(); },
         " Debe capturar el No. de Instrumento Notarial. "},
        {"sin vendedor",
         [this] {
             // The check asks four things of a single seller and, in the next case, two of a
             // single buyer.
             u->edtNomEnajenante->clear();
             u->edtApPaternoEnaj->clear();
             u->edtRFCEnaj->clear();
             u->edtCURPEnaj->clear();
         },
         " Debe capturar el Nombre del Vendedor o Enajenante.  Debe capturar el Apellido Paterno del Vendedor o "
         "Enajenante.  Debe capturar el RFC del Vendedor o Enajenante.  Debe capturar el CURP del Vendedor o "
         "Enajenante. "},
        {"sin comprador",
         [this] {
             u->edtNomAdquiriente->clear();
             u->edtRFCAdquiriente->clear();
         },
         " Debe capturar el Nombre del Comprador o Adquiriente.  Debe capturar el RFC del Comprador o Adquiriente. "},
        {"copropiedad sin vendedores", [this] { u->chkCoproSocConyugalE->click(); },
         " Debe capturar el Nombre del Vendedor o Enajenante (Fila 1).  Debe capturar el RFC del Vendedor o "
         "Enajenante (Fila 1).  Debe capturar el Porcentaje del Vendedor o Enajenante (Fila 1). "},
        {"copropiedad sin compradores", [this] { u->chkCoproSocConyugalA->click(); },
         " Debe capturar el Nombre del Comprador o Adquiriente (Fila 1).  Debe capturar el RFC del Comprador o "
         "Adquiriente (Fila 1).  Debe capturar el Porcentaje del Vendedor o Adquiriente (Fila 1). "},
        {"inmuebles vacíos",
         [this] {
             // Removes the one property of the capture; its row stays, blank, so the check
             // complains of each field of row 1 and then of the list as a whole. The sentence
             // about the state is expected twice.
             u->grdInmuebles->setChecked(0, 1, true);
             u->btnEliminarInm->click();
         },
         " No está seleccionado correctamente el tipo de inmueble (Fila 1).  No está seleccionado correctamente la "
         "calle del inmueble (Fila 1).  No está seleccionado correctamente el municipio del inmueble (Fila 1).  No "
         "está seleccionado correctamente el estado del inmueble (Fila 1).  No está seleccionado correctamente el "
         "estado del inmueble (Fila 1).  No está seleccionado correctamente el país del inmueble (Fila 1).  No está "
         "seleccionado correctamente el código postal del inmueble (Fila 1).  Registre correctamente la descripción "
         "de los inmuebles. "},
        {"inmueble sin código postal", [this] { u->grdInmuebles->setCell(12, 1, QStringLiteral(" ")); },
         " No está seleccionado correctamente el código postal del inmueble (Fila 1). "},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        // A new invoice: the window cleared, the customer and the tab again.
        u->btnLimpiar->click();
        cliente();
        // Clearing has unticked the box; without that, this click would close the tab.
        u->chkActivarNotarios->click();
        capturaCompleta();
        // Comes last, as capturaCompleta() needs a valid notary to register or find. Clearing the
        // CURP afterwards starts no new lookup, so no sentence about an unregistered notary is
        // expected.
        k.estropea();
        // The check answers true when it found errors.
        const ResultadoPaso r = pasoAislado(*w, &ValidacionFactura::ValidarNotarios);
        EXPECT_TRUE(r.hecho);
        EXPECT_TRUE(ValidacionFactura(*w).HuboError());
        EXPECT_EQ(r.mensaje, QString::fromUtf8(k.frases));
        // Run again, the check appends to the text; it never clears it.
        ValidacionFactura v(*w);
        EXPECT_TRUE(v.ValidarNotarios());
        // The first run's sentences are still in the window, so this second run leaves them there
        // twice.
        EXPECT_EQ(v.Mensaje(), QString::fromUtf8(k.frases) + QString::fromUtf8(k.frases));
    }
}

// The instrument, the property, the seller and the buyer are missing too, yet no sentence names
// them: the check stops once the notary cannot be registered.
TEST_F(Notarios, ANotaryThatCannotBeRegisteredEndsTheCheck) {
    // Nothing captured: the notary's save is pressed and refuses.
    dlg->clear();
    ValidacionFactura v(*w);
    // The check appends its sentences to what the window said before.
    const QString antes = v.Mensaje();
    EXPECT_TRUE(v.ValidarNotarios());
    EXPECT_EQ(v.Mensaje(),
              antes + QStringLiteral(" Debe capturar el CURP del notario.  Debe capturar el No. de la Notaría.  Debe "
                             "seleccionar el estado de la Notaría.  Debe seleccionar correctamente el estado de la "
                             "Notaría.  No se registraron los datos del notario correctamente. "));
    // The notary's save was pressed and refused with its box.
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Debe capturar el CURP del notario")});
}

// Data typed in the edits but not yet added must not be lost at the save: the check adds it itself
// and complains only when the add is refused.
TEST_F(Notarios, PendingPropertyAndSellerAreAddedByTheCheck) {
    capturaCompleta();
    u->chkCoproSocConyugalE->click();
    // The seller is typed after the tick and with a percentage, which the grid requires; the add
    // button is deliberately not pressed.
    u->edtNomEnajenante->setText(QStringLiteral("Pedro"));
    u->edtRFCEnaj->setText(QStringLiteral("LOPP800101AB1"));
    u->edtPorcEnaj->setText(QStringLiteral("100"));
    inmueble("Morelos 8");
    ValidacionFactura v(*w);
    const QString antes = v.Mensaje();
    EXPECT_FALSE(v.ValidarNotarios()) << v.Mensaje().toStdString();
    EXPECT_EQ(v.Mensaje(), antes);
    // The header, Hidalgo 100 from the capture and Morelos 8 added by the check.
    EXPECT_EQ(u->grdInmuebles->rowCount(), 3);
    EXPECT_EQ(u->grdInmuebles->cell(3, 2), QStringLiteral("Morelos 8"));
    EXPECT_EQ(u->grdEnajenantes->cell(2, 1), QStringLiteral("Pedro"));
    // A pending seller the add refuses (generic RFC) is reported.
    u->edtNomEnajenante->setText(QStringLiteral("Juan"));
    // The add refuses a generic RFC, so this seller stays pending in the edits.
    u->edtRFCEnaj->setText(QStringLiteral("XAXX010101000"));
    u->edtPorcEnaj->setText(QStringLiteral("10"));
    EXPECT_TRUE(v.ValidarNotarios());
    // The first run appended nothing, so the text from before it is still the right start.
    EXPECT_EQ(v.Mensaje(),
              antes + QStringLiteral(" Necesita agregar al Vendedor o Enajenante pendiente dándole clic al botón [Agregar]. "));
}

TEST_F(Notarios, SaveStopsOnTheCheckWithItsSentences) {
    capturaCompleta();
    u->edtNumInstrumento->clear();
    // Counted before and after: the refusal must come before any invoice is written.
    const qint64 antes = uno(QStringLiteral("SELECT COUNT(*) FROM facturas"));
    u->btnGuardar->click();
    EXPECT_EQ(dlg->lastText(), QStringLiteral(" Debe capturar el No. de Instrumento Notarial. "));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM facturas")), antes);
}

// A notary's or instrument's number that is no whole number is told at the
// save, never taken as none; no invoice is written.
TEST_F(Notarios, SaveRefusesAMistypedNotaryNumber) {
    // Pointers to members let one loop body run on either edit of the window's ui.
    for (QLineEdit *Ui::TfrmAltaFacElecV33::*campo :
         {&Ui::TfrmAltaFacElecV33::edtNumNotaria, &Ui::TfrmAltaFacElecV33::edtNumInstrumento}) {
        // Starts over, so the bad number of the first pass is not there in the second.
        u->btnLimpiar->click();
        cliente();
        u->chkActivarNotarios->click();
        // Fills both numbers with valid values; the bad one is typed afterwards, once the notary
        // is registered.
        capturaCompleta();
        (u->*campo)->setText(QStringLiteral("45l2"));
        const qint64 antes = uno(QStringLiteral("SELECT COUNT(*) FROM facturas"));
        dlg->clear();
        u->btnGuardar->click();
        // The third character is a letter l, easily read as the 1 of 4512. The whole list is
        // compared: this box and no other.
        EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("'45l2' no es un valor entero válido")});
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM facturas")), antes);
    }
}

}  // namespace
