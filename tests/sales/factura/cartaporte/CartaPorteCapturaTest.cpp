// The carta porte tab of the invoice window driven offscreen on the demo
// firm: locations (numbering, sender and addressee, date and time), goods
// (weights, tare, the grid row), the operator, the company's vehicle
// registrations and the catalogue buttons.
#include "CartaPorteFixture.h"
#include "sales/factura/CFDIFactura.h"
#include "ui_TfrmAltaFacElecV33.h"
#include "shell/VentanasRegistro.h"

using namespace qv;

namespace {

// Adds nothing to the base fixture: the tests below start no stamping server and never click
// btnGuardar, so what they check is the tab's own state, the registration tables and the dialogs
// captured in dlg.
class CartaPorteCaptura : public test::CartaPorteTest {};

TEST_F(CartaPorteCaptura, LocationTypeSetsLabelKeyDistanceAndNextNumber) {
    // Seven stored destinations of an earlier carta porte.
    sqlFirm(QStringLiteral("INSERT INTO \"facturas carta porte\" (idfactura, version) VALUES (999001, '2.0')"));
    // The insert names no key, so the new header's id is read back as the highest one; the
    // destinations below hang from it.
    const qint64 cp = uno(QStringLiteral("SELECT MAX(idfacturacartaporte) FROM \"facturas carta porte\""));
    // Numbers 1 to 7 are taken for Destino and none for Origen, so the next ones proposed are
    // 000008 and 000001, padded to six digits.
    for (int n = 1; n <= 7; ++n)
        sqlFirm(QStringLiteral("INSERT INTO \"facturas carta porte ubicaciones\" (idfacturacartaporte, tipoubicacion, "
                               "numubicacion) VALUES (%1, 'Destino', %2)")
                    .arg(cp)
                    .arg(n));
    TfrmAltaFacElecV33 *w = abre();
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    ASSERT_TRUE(u->pgcFactura->isTabVisible(u->pgcFactura->indexOf(u->tbsCartaPorte)));
    // The page has to be the current one: a tab widget hides its other pages, and isVisibleTo(w)
    // would then answer false for the distance edit even in the Destino case.
    u->pgcFactura->setCurrentWidget(u->tbsCartaPorte);

    // Prefix and number are two edits here; the grid joins them in column 2, as in OR000001.
    struct Caso {
        const char *tipo, *etiqueta, *clave, *numero;
        bool distancia;
    } casos[] = {{"Origen", "Nombre Remitente", "OR", "000001", false},
                 {"Destino", "Nombre Destinatario", "DE", "000008", true}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tipo);
        test::eligeEnLista(u->cbxTipoUbicacion, u->cbxTipoUbicacion->findText(QString::fromLatin1(c.tipo)));
        EXPECT_EQ(u->lblNomRemDest->text(), QString::fromLatin1(c.etiqueta));
        EXPECT_EQ(u->edtCveOriDes->text(), QString::fromLatin1(c.clave));
        EXPECT_EQ(u->edtIDOriDes->text(), QString::fromLatin1(c.numero));
        // isVisibleTo(w) asks whether the edit would show if the window did, so the result does
        // not depend on the window itself being on screen.
        EXPECT_EQ(u->edtDistRec->isVisibleTo(w), c.distancia);
    }
}

// Follows the grid through adding, a refused entry and removal. Cells are addressed column first,
// then row, and row 0 is the header, so three locations make rowCount() 4.
TEST_F(CartaPorteCaptura, LocationsAreAddedNumberedAndRemoved) {
    TfrmAltaFacElecV33 *w = abre();
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    const ClienteDevuelto rem = persona(QStringLiteral("Remitente"), QStringLiteral("EKU9003173C9"),
                                        QStringLiteral("Remitente Uno"), 501);
    const ClienteDevuelto des = persona(QStringLiteral("Destinatario"), QStringLiteral("XIQB891116QE4"),
                                        QStringLiteral("Destinatario Uno"), 502);
    ASSERT_GT(rem.idCliente, 0);
    ASSERT_GT(des.idCliente, 0);
    // Messages left by storing the parties or opening the window must not count in the checks for
    // zero dialogs that follow.
    dlg->clear();
    // A date with an empty time is taken at noon.
    ubicacion(w, "Origen", rem, "05/03/2024");
    ASSERT_EQ(dlg->texts().size(), 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
    ubicacion(w, "Destino", des, "06/03/2024", "18:30:00", "120.5");
    // Nothing is saved between the two destinations, so numbering must take the grid's rows into
    // account as well as the stored ones; otherwise both would be DE000001.
    ubicacion(w, "Destino", des, "07/03/2024", "09:00:00", "80");
    ASSERT_EQ(dlg->texts().size(), 0) << dlg->texts().join(QLatin1Char('|')).toStdString();

    qv::ui::Grid *g = u->grdUbicacionesCP;
    ASSERT_EQ(g->rowCount(), 4);
    EXPECT_EQ(g->cell(1, 1), QStringLiteral("Origen"));
    EXPECT_EQ(g->cell(2, 1), QStringLiteral("OR000001"));
    EXPECT_EQ(g->cell(3, 1), QStringLiteral("EKU9003173C9"));
    EXPECT_EQ(g->cell(4, 1), QStringLiteral("Remitente Uno"));
    EXPECT_EQ(g->cell(7, 1), QStringLiteral("05/03/2024 12:00:00"));
    EXPECT_EQ(g->cell(16, 1), QStringLiteral("Jalisco"));
    EXPECT_EQ(g->cell(17, 1), QStringLiteral("MEX"));
    EXPECT_EQ(g->cell(18, 1), QStringLiteral("44100"));
    EXPECT_EQ(g->cell(19, 1), QString::number(rem.idCliente));
    EXPECT_GT(g->cell(20, 1).toInt(), 0);
    // The state is held twice: its text in column 16 and its key in column 24. A test that changes
    // one by hand has to deal with the other too.
    EXPECT_EQ(g->cell(24, 1), QStringLiteral("JAL"));
    EXPECT_EQ(g->cell(2, 2), QStringLiteral("DE000001"));
    EXPECT_EQ(g->cell(7, 2), QStringLiteral("06/03/2024 18:30:00"));
    EXPECT_EQ(g->cell(8, 2), QStringLiteral("120.5"));
    // Two destinations of one unsaved invoice never share a number.
    EXPECT_EQ(g->cell(2, 3), QStringLiteral("DE000002"));
    // The capture is cleared after each location, the party chosen too: an
    // origin typed without choosing a sender has no country id and is
    // refused, nothing of the last destination's party carried over.
    EXPECT_TRUE(u->edtRFCRemDest->text().isEmpty());
    EXPECT_EQ(u->cbxTipoUbicacion->currentText(), QStringLiteral("Origen"));
    // setText fills the visible edits without going through the choice of a party, which is what
    // brings the ids that are not typed. The type needs no choosing, as the cleared form is back
    // at Origen.
    u->edtRFCRemDest->setText(QStringLiteral("EKU9003173C9"));
    u->edtNomRemDest->setText(QStringLiteral("Remitente Uno"));
    u->edtFechaSalLlega->setText(QStringLiteral("08/03/2024"));
    u->edtEstadoUbi->setText(QStringLiteral("Jalisco"));
    u->edtPaisUbi->setText(QStringLiteral("MEX"));
    u->edtCPUbi->setText(QStringLiteral("44100"));
    QTest::mouseClick(u->btnAgregarUbicacion, Qt::LeftButton);
    // The whole text is compared, not a part of it, so this also proves that the RFC, name, date,
    // state and postcode typed above raised no sentence of their own.
    EXPECT_EQ(dlg->lastText(), QStringLiteral(" Debe seleccionar correctamente el identificador del país del "
                                              "remitente. "));
    ASSERT_EQ(g->rowCount(), 4);
    dlg->clear();

    // Column 0 carries the check boxes that mark rows for removal. Row 2 is DE000001; once it
    // goes, DE000002 moves up into row 2 and keeps its number, so removal does not renumber.
    g->setChecked(0, 2, true);
    QTest::mouseClick(u->btnQuitarUbicacion, Qt::LeftButton);
    ASSERT_EQ(g->rowCount(), 3);
    EXPECT_EQ(g->cell(2, 2), QStringLiteral("DE000002"));
    for (int r = 1; r < g->rowCount(); ++r) g->setChecked(0, r, true);
    QTest::mouseClick(u->btnQuitarUbicacion, Qt::LeftButton);
    ASSERT_EQ(g->rowCount(), 2);
    // An emptied grid keeps one blank data row with an unmarked check box. A rowCount() of 2
    // therefore means either one location or none, and the text of cell (1, 1) tells them apart.
    EXPECT_TRUE(g->hasCheckBox(0, 1));
    EXPECT_FALSE(g->isChecked(0, 1));
    EXPECT_TRUE(g->cell(1, 1).isEmpty());
}

TEST_F(CartaPorteCaptura, RefusedLocationShowsItsSentencesAndAddsNothing) {
    TfrmAltaFacElecV33 *w = abre();
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    u->edtFechaSalLlega->setText(QStringLiteral("05/03/2024"));
    dlg->clear();
    QTest::mouseClick(u->btnAgregarUbicacion, Qt::LeftButton);
    // The form answers with a single dialog that can hold several sentences, so the RFC one is
    // looked for inside the text instead of compared with the whole of it.
    ASSERT_EQ(dlg->texts().size(), 1);
    EXPECT_TRUE(dlg->lastText().contains(QStringLiteral(" Debe seleccionar correctamente el rfc del remitente. ")));
    EXPECT_TRUE(u->grdUbicacionesCP->cell(1, 1).isEmpty());
    EXPECT_EQ(u->grdUbicacionesCP->rowCount(), 2);
}

// Covers the tare shown while typing, the formatted grid row and the check of the declared totals,
// in that order; the last step relies on the two goods lines added before it.
TEST_F(CartaPorteCaptura, GoodsLinesWeightsAndTare) {
    TfrmAltaFacElecV33 *w = abre();
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    // Enter in the gross and net weights shows the tare.
    u->edtPesoBruto->setText(QStringLiteral("1,000.5"));
    // The tare is gross less net: 1,000.5 - 800.25 = 200.25, shown with three decimals. The
    // thousands comma in the gross weight must be read as a separator, or the result would be
    // wrong.
    u->edtPesoNeto->setText(QStringLiteral("800.25"));
    u->edtPesoNeto->setFocus();
    QTest::keyClick(u->edtPesoNeto, Qt::Key_Return);
    EXPECT_EQ(u->edtPesoTara->text(), QStringLiteral("200.250"));

    dlg->clear();
    mercancia(w, "10101500", "2", "10.5", "1,000.5", "800.25");
    mercancia(w, "12352104", "1.5", "20.25");
    ASSERT_EQ(dlg->texts().size(), 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
    qv::ui::Grid *g = u->grdMercancias;
    ASSERT_EQ(g->rowCount(), 3);
    EXPECT_EQ(g->cell(1, 1), QStringLiteral("1"));
    EXPECT_EQ(g->cell(2, 1), QStringLiteral("10101500"));
    // Each kind of figure has its own format in the grid: quantities take six decimals, money two
    // and weights three, with a comma for thousands whatever was typed.
    EXPECT_EQ(g->cell(3, 1), QStringLiteral("2.000000"));
    EXPECT_EQ(g->cell(4, 1), QStringLiteral("H87"));
    EXPECT_EQ(g->cell(5, 1), QStringLiteral("1,500.00"));
    EXPECT_EQ(g->cell(6, 1), QStringLiteral("MXN"));
    EXPECT_EQ(g->cell(7, 1), QStringLiteral("10.500"));
    EXPECT_EQ(g->cell(9, 1), QStringLiteral("1,000.500"));
    EXPECT_EQ(g->cell(10, 1), QStringLiteral("800.250"));
    EXPECT_EQ(g->cell(11, 1), QStringLiteral("200.250"));
    EXPECT_EQ(g->cell(13, 1), QStringLiteral("No"));
    EXPECT_EQ(g->cell(23, 1), QStringLiteral("Animales vivos de granja"));
    EXPECT_EQ(g->cell(25, 1), QStringLiteral("0"));
    EXPECT_GT(g->cell(17, 1).toInt(), 0);
    EXPECT_GT(g->cell(18, 1).toInt(), 0);
    // Without gross or net weight the three weight cells stay empty.
    EXPECT_EQ(g->cell(1, 2), QStringLiteral("2"));
    for (int c : {9, 10, 11, 12}) EXPECT_TRUE(g->cell(c, 2).isEmpty()) << c;
    EXPECT_EQ(g->cell(25, 2), QStringLiteral("0,1"));

    // "Siguiente" checks the declared totals against the grid.
    u->pgcFactura->setCurrentWidget(u->tbsCartaPorte);
    u->pgcCartaPorte->setCurrentWidget(u->tbsMercancias);
    u->edtNumTotalMerc->setText(QStringLiteral("3"));
    // The weight is right from the start, 10.5 + 20.25 = 30.75, so the declared count of 3 against
    // two rows is the one mismatch and the message can be compared exactly.
    u->edtPesoBrutoTotal->setText(QStringLiteral("30.75"));
    dlg->clear();
    QTest::mouseClick(u->btnSigMerc, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(),
              QStringLiteral(" El número total de mercancías debe coincidir con la lista de las mercancías. "));
    EXPECT_EQ(u->pgcCartaPorte->currentWidget(), u->tbsMercancias);
    u->edtNumTotalMerc->setText(QStringLiteral("2"));
    dlg->clear();
    QTest::mouseClick(u->btnSigMerc, Qt::LeftButton);
    EXPECT_EQ(dlg->texts().size(), 0);
    EXPECT_EQ(u->pgcCartaPorte->currentWidget(), u->tbsAutotransporte);
}

TEST_F(CartaPorteCaptura, OperatorByNumber) {
    // What comes back is the stored row's id, not the number 7 given to the operator; the window
    // is asked for by number and checked by id.
    const int idSiete = operador(7, QString(), QString());
    ASSERT_GT(idSiete, 0) << func->MensajeError.toStdString();
    TfrmAltaFacElecV33 *w = abre();
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    u->pgcFactura->setCurrentWidget(u->tbsCartaPorte);
    u->pgcCartaPorte->setCurrentWidget(u->tbsFiguraTransporte);
    u->edtNumOperador->setText(QStringLiteral("7"));
    QTest::keyClick(u->edtNumOperador, Qt::Key_Return);
    // The operator as the save stores it: the company's figure number 7.
    const auto figura = [w] {
        // The operator is read from the rows built for the save, not from the edits, so a name
        // shown without the operator really being chosen would be caught. With none chosen the
        // result is 0, which is why idSiete must be above 0 beforehand.
        documents::CartaPorteFactura filas;
        CFDIFactura(*w).FiguraTransporteCartaPorte(filas);
        return filas.figuras.empty() ? 0 : filas.figuras.front().idFiguraTransporte;
    };
    EXPECT_EQ(figura(), idSiete);
    EXPECT_EQ(u->edtOperador->text(), QStringLiteral("VAAM130719H60  Mario Vargas"));
    EXPECT_EQ(u->edtNumLicenciaOp->text(), QStringLiteral("LIC-778"));
    // No interior number, no reference: neither they nor their separators.
    EXPECT_EQ(u->mmoDomOperador->toPlainText(),
              QStringLiteral("Juárez # 12, COL. Centro Zapopan Zapopan, Jalisco C.P. 45100 México"));
    // An unknown number leaves the operator shown before.
    u->edtNumOperador->setText(QStringLiteral("99"));
    QTest::keyClick(u->edtNumOperador, Qt::Key_Return);
    // The number edit now reads 99 while the operator is still number 7's, so that edit alone does
    // not tell who will be stored.
    EXPECT_EQ(figura(), idSiete);
    EXPECT_EQ(u->edtOperador->text(), QStringLiteral("VAAM130719H60  Mario Vargas"));
}

TEST_F(CartaPorteCaptura, VehicleRegistrationsOfTheCompany) {
    TfrmAltaFacElecV33 *w = abre();
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    // The stored plate and year of the configuration come with it.
    test::eligeEnLista(u->cbxConfigAuto, test::indiceClave(u->cbxConfigAuto, QStringLiteral("C2")));
    EXPECT_EQ(u->edtPlacaVM->text(), QStringLiteral("ABC1234"));
    EXPECT_EQ(u->edtAnioVM->text(), QStringLiteral("2020"));

    // A permit number registered is shown when its type is chosen again.
    const int permiso = test::indiceClave(u->cbxTipoPermSCTAuto, QStringLiteral("TPAF01"));
    // Entry 0 stands for no choice, so a real permit type must have a higher index; the same entry
    // is used further down to leave the type and come back to it.
    ASSERT_GT(permiso, 0);
    test::eligeEnLista(u->cbxTipoPermSCTAuto, permiso);
    EXPECT_TRUE(u->edtNumPermSCTAuto->text().isEmpty());
    // The spaces around the number are deliberate: the stored value is expected without them.
    u->edtNumPermSCTAuto->setText(QStringLiteral(" SCT-4455 "));
    dlg->clear();
    QTest::mouseClick(u->btnRegNumPermiso, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Registro exitoso"));
    EXPECT_EQ(texto(QStringLiteral("SELECT numpermiso FROM \"catcp tipopermiso empresa\" WHERE idempresa = 1")),
              QStringLiteral("SCT-4455"));
    test::eligeEnLista(u->cbxTipoPermSCTAuto, 0);
    test::eligeEnLista(u->cbxTipoPermSCTAuto, permiso);
    EXPECT_EQ(u->edtNumPermSCTAuto->text().trimmed(), QStringLiteral("SCT-4455"));

    // A plate with an empty year is stored with year 0.
    u->edtPlacaVM->setText(QStringLiteral("XYZ987"));
    u->edtAnioVM->clear();
    dlg->clear();
    QTest::mouseClick(u->btnRegPlacaVM, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Registro exitoso"));
    EXPECT_EQ(texto(QStringLiteral("SELECT placavm FROM \"catcp configautotransporte empresa\" WHERE idempresa = 1")),
              QStringLiteral("XYZ987"));
    EXPECT_EQ(uno(QStringLiteral("SELECT aniomodelovm FROM \"catcp configautotransporte empresa\" WHERE idempresa = 1")),
              0);

    // A trailer plate; nothing is written without a chosen trailer type.
    u->cbxRemolque->setCurrentIndex(0);
    u->edtPlacaRemolque->setText(QStringLiteral("REM-1"));
    dlg->clear();
    QTest::mouseClick(u->btnRegRemolque, Qt::LeftButton);
    // Without a trailer type the button does nothing and says nothing, unlike the location form,
    // which explains its refusal.
    EXPECT_EQ(dlg->texts().size(), 0);
    test::eligeClave(u->cbxRemolque, QStringLiteral("CTR004"));
    QTest::mouseClick(u->btnRegRemolque, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Registro exitoso"));
    EXPECT_EQ(texto(QStringLiteral("SELECT placarem FROM \"catcp subtiporem empresa\" WHERE idempresa = 1")),
              QStringLiteral("REM-1"));

    // Only the cargo insurer (the demo's own go first): one row, and the
    // success message.
    func->Conexion().execute(QStringLiteral("DELETE FROM \"catcp aseguradoras\""));
    // The DELETE empties the table but not the window. Text left in the liability or environment
    // edits would be registered too, and the count of one row below would fail.
    for (QLineEdit *e : {u->edtNomAsegRespCiv, u->edtNumPolizaRespCiv, u->edtAsegMedAmbiente, u->edtPolMedAmbiente})
        e->clear();
    u->edtAsegCarga->setText(QStringLiteral("Seguros Norte"));
    u->edtPolCarga->setText(QStringLiteral("POL-9"));
    dlg->clear();
    QTest::mouseClick(u->btnRegSeguros, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Registro exitoso"));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"catcp aseguradoras\" WHERE idempresa = 1")), 1);
    // Clearing the window reloads the insurers.
    u->edtAsegCarga->clear();
    QTest::mouseClick(u->btnLimpiar, Qt::LeftButton);
    EXPECT_EQ(u->edtAsegCarga->text(), QStringLiteral("Seguros Norte"));
    EXPECT_EQ(u->edtPolCarga->text(), QStringLiteral("POL-9"));
    EXPECT_TRUE(u->edtNomAsegRespCiv->text().isEmpty());
}

// Stand-ins for the catalogue filter and the goods-key search, so the test
// sees which one a button opens and with which fields.
struct Abierta {
    QString clase, origen, catalogo;
};
std::vector<Abierta> abiertas;
// A plain widget without signals; its two fields are public so that campoModo can reach them
// through member pointers. Qt::Window makes it a separate window although it has a parent.
class Sustituta : public QWidget {
public:
    explicit Sustituta(QWidget *p) : QWidget(p, Qt::Window) {}
    QString Origen, CatalogoSAT;
};
// Does not own the widget, which deletes itself when closed, so it must be set back to null after
// each close().
Sustituta *ultimaSustituta = nullptr;

TEST_F(CartaPorteCaptura, CatalogueButtonsOpenTheirDialogsAndRefillTheLists) {
    using qv::shell::VentanasRegistro;
    // The factory keeps the pointer clase and runs long after registra has returned, so the
    // argument must outlive the registration, as a string literal does.
    const auto registra = [](const char *clase) {
        VentanasRegistro::registra(qv::shell::ClaseVentana{
            QString::fromLatin1(clase),
            [clase](QWidget *d) -> QWidget * {
                auto *s = new Sustituta(d);
                s->setAttribute(Qt::WA_DeleteOnClose);
                ultimaSustituta = s;
                abiertas.push_back({QString::fromLatin1(clase), QString(), QString()});
                return s;
            },
            {qv::shell::campoModo("Origen", &Sustituta::Origen),
             qv::shell::campoModo("CatalogoSAT", &Sustituta::CatalogoSAT)}});
    };
    registra("TfrmFiltrosCatalogos");
    registra("TfrmBusquedaClaveProdServCP");
    TfrmAltaFacElecV33 *w = abre();
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    struct Caso {
        QPushButton *boton;
        const char *clase, *catalogo;
    } casos[] = {{u->btnFiltroBienesTransp, "TfrmBusquedaClaveProdServCP", ""},
                 {u->btnFiltroUnidadPeso, "TfrmFiltrosCatalogos", "CP Clave Unidad Peso"},
                 {u->btnFiltroPermisoSCT, "TfrmFiltrosCatalogos", "CP Tipo Permiso"},
                 {u->btnFiltroRemolque, "TfrmFiltrosCatalogos", "CP SubtipoRem"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.clase);
        // Without this, the size check and abiertas[0] would also see the openings of earlier
        // cases.
        abiertas.clear();
        // click() works on a button whose page is not showing, so no tab has to be brought to the
        // front for each case.
        c.boton->click();
        ASSERT_EQ(abiertas.size(), 1u);
        EXPECT_EQ(abiertas[0].clase, QString::fromLatin1(c.clase));
        ASSERT_NE(ultimaSustituta, nullptr);
        // The fields are read from the widget, not from abiertas, because the factory notes the
        // opening before it returns the widget and so before the fields can be set.
        EXPECT_EQ(ultimaSustituta->Origen, QStringLiteral("FacturaElec3"));
        EXPECT_EQ(ultimaSustituta->CatalogoSAT, QString::fromUtf8(c.catalogo));
        ultimaSustituta->close();
        ultimaSustituta = nullptr;
    }
    VentanasRegistro::retira(QStringLiteral("TfrmFiltrosCatalogos"));
    VentanasRegistro::retira(QStringLiteral("TfrmBusquedaClaveProdServCP"));

    // What the filter hands back: the list refilled, its first real entry chosen.
    sqlFirm(QStringLiteral("INSERT INTO \"catcp clave unidad peso empresa\" (idempresa, idcatcpclaveunidadpeso, "
                           "claveunidad, nomunidad) VALUES (1, 2, 'TNE', 'Tonelada')"));
    // Starts from the entry that means no choice, so that index 1 afterwards shows the refill made
    // the selection. The three entries are that one, a unit the company already had and the TNE
    // just inserted.
    u->cbxUnidadPeso->setCurrentIndex(0);
    w->RecibeFiltroCatalogo({QStringLiteral("FacturaElec3"), QStringLiteral("Cp Clave Unidad Peso")});
    EXPECT_EQ(u->cbxUnidadPeso->count(), 3);
    EXPECT_EQ(u->cbxUnidadPeso->currentIndex(), 1);
    // The goods-key search selects the key it chose.
    w->RecibeClaveProdServCP(QStringLiteral("FacturaElec3"), QStringLiteral("12352104 "));
    EXPECT_EQ(test::claveElegida(u->cbxBienesTransp), QStringLiteral("12352104"));
}

}  // namespace
