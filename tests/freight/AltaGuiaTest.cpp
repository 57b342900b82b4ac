// The waybill window on the demo firm, driven through its controls: opened
// from each menu item's mode fields, a route typed and priced from the demo
// tariffs, letters refused in an amount, concept lines added and removed.
#include "freight/TfrmAltaTarifaClaseCiudad.h"
#include "parties/TfrmBusquedaClientes.h"
#include "platform/ui/AnchoDeTexto.h"
#include "tests/freight/VentanaGuiaFixture.h"
#include "ui_TfrmAltaGuiaV33.h"
#include "ui_TfrmAltaTarifaClaseCiudad.h"

namespace {

// w follows the window opened last and turns null once that window is destroyed, so a test that
// opens two must keep its own pointer to the first.
class VentanaGuia : public qv::test::VentanaGuiaFixture {};

// One way of opening the window. The title and the flags are given separately and must agree by
// hand: the title is only compared with the caption, the flags drive the other checks.
struct Modo {
    const char *titulo;
    // True to look up a stored waybill: the number can then be typed and the save is disabled.
    // False for a new one.
    bool consulta;
    const char *version;
    bool cartaPorte;
};

// The carta porte's departure and arrival boxes show a whole date and hour
// ("31/12/2026", "08:00:00"), never squeezed to a few characters.
TEST_F(VentanaGuia, TheDepartureAndArrivalBoxesShowAWholeDateAndHour) {
    // The carta porte flag has to be true here: the departure date box is not visible without it.
    abre(false, "4.0", true);
    ASSERT_TRUE(w);
    auto *u = w->ui.get();
    const struct {
        QLineEdit *campo;
        const char *valor;
    } casos[] = {{u->edtFechaSal, "31/12/2026"},
                 {u->edtHoraSal, "08:00:00"},
                 {u->edtFechaLlega, "01/01/2027"},
                 {u->edtHoraLlega, "09:30:00"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.campo->objectName().toStdString());
        // The width needed is asked for the box itself with its sample text, so no pixel count is
        // fixed in the test.
        const int necesita = qv::ui::anchoParaMostrar(c.campo, QString::fromLatin1(c.valor));
        // Two different promises: minimumWidth() is what the layout may not go below when the
        // window is narrowed, width() is what the box has now.
        EXPECT_GE(c.campo->minimumWidth(), necesita);
        EXPECT_GE(c.campo->width(), necesita);
    }
}

TEST_F(VentanaGuia, OpensInEachModeOfTheMenu) {
    // Two versions, new or consult, with and without carta porte: 2 x 2 x 2 = 8 rows. Titles are
    // compared to the letter, and those of new waybills write "Ver." with a point while the
    // consult ones write "Ver" without it.
    const Modo modos[] = {
        {"  -  GUÍA DE TRANSPORTE (Ver. 3.3)", false, "3.3", false},
        {"  -  GUÍA DE TRANSPORTE (Ver. 4.0)", false, "4.0", false},
        {"  -  GUÍA DE TRANSPORTE (Ver 3.3) - MODO CONSULTA", true, "3.3", false},
        {"  -  GUÍA DE TRANSPORTE (Ver 4.0) - MODO CONSULTA", true, "4.0", false},
        {"  -  GUÍA DE TRANSPORTE (Ver. 3.3) CARTA PORTE", false, "3.3", true},
        {"  -  GUÍA DE TRANSPORTE (Ver 3.3) CARTA PORTE - MODO CONSULTA", true, "3.3", true},
        {"  -  GUÍA DE TRANSPORTE (Ver. 4.0) CARTA PORTE", false, "4.0", true},
        {"  -  GUÍA DE TRANSPORTE (Ver 4.0) CARTA PORTE - MODO CONSULTA", true, "4.0", true},
    };
    // Taken by reference because &m - modos numbers the capture further down; a copy would not lie
    // inside the array.
    for (const Modo &m : modos) {
        SCOPED_TRACE(m.titulo);
        abre(m.consulta, m.version, m.cartaPorte, QString::fromUtf8(m.titulo));
        ASSERT_TRUE(w);
        auto *u = w->ui.get();
        EXPECT_EQ(w->windowTitle(), QStringLiteral("EMPRESA DEMO") + QString::fromUtf8(m.titulo));
        // The menu is hidden while the window is open and must be back once it closes, which the
        // end of the loop checks.
        EXPECT_FALSE(menu->isVisible());
        QTabWidget *p = u->pgcGuia;
        EXPECT_EQ(p->isTabVisible(p->indexOf(u->tbsCartaPorte)), m.cartaPorte);
        EXPECT_EQ(p->isTabVisible(p->indexOf(u->tbsMotivoCancel)), m.consulta);
        EXPECT_FALSE(p->isTabVisible(p->indexOf(u->tbsCFDIRel)));
        EXPECT_EQ(p->currentWidget(), u->tbsGuia);
        EXPECT_EQ(u->edtFechaSal->isVisible(), m.cartaPorte);
        // isHidden() tells whether the box itself was hidden. isVisible() would also be false when
        // a parent or its tab page is not showing.
        EXPECT_EQ(!u->cbxRegimenCte->isHidden(), QString::fromLatin1(m.version) == QLatin1String("4.0"));
        EXPECT_EQ(u->edtNumGuia->isReadOnly(), !m.consulta);
        EXPECT_EQ(u->btnGuardar->isEnabled(), !m.consulta) << "the save only for a new waybill";
        EXPECT_EQ(u->pnlTotalFactura->isEnabled(), !m.consulta);
        EXPECT_EQ(u->btnVistaPrevia->isVisible(), !m.consulta);
        EXPECT_TRUE(u->btnImprimir->isVisible());
        EXPECT_FALSE(u->btnEnviarCorreo->isVisible());
        EXPECT_FALSE(u->dtpFecha->isEnabled());
        EXPECT_EQ(w->CveTransporte, m.cartaPorte ? QStringLiteral("01") : QString());
        // A new waybill is proposed the next number of its series; consult waits for one.
        EXPECT_EQ(u->edtNumGuia->text().isEmpty(), m.consulta);
        if (!m.consulta) {
            EXPECT_GT(u->edtNumGuia->text().toInt(), 0);
        }
        if (m.consulta) {
            EXPECT_GT(u->cbxMotivoCancel->count(), 1);
        }
        // The list also offers "[Seleccione]" and "Agregar ciudad", so more than two entries means
        // at least one real city was loaded.
        EXPECT_GT(u->cbxCveDestino->count(), 2);
        EXPECT_EQ(u->cbxCveDestino->itemText(0), QStringLiteral("[Seleccione]"));
        // Zero is no account, so each index below NumCargos must hold a positive id; the streamed
        // index tells which one failed.
        for (int c = 0; c < qv::freight::NumCargos; ++c) EXPECT_GT(w->IDSubCtaCargo[c], 0) << c;
        EXPECT_GT(w->IDCuentaIVAPorCobrar, 0);
        // Opening must raise no message in any mode; a load that failed with a notice would show
        // up here.
        EXPECT_EQ(dlg->texts(), QStringList());
        // It fits a 1366x768 screen less the title and task bars.
        w->layout()->activate();
        // The effective minimum is the larger of the layout's hint and the size set on the window,
        // taken per dimension. The layout is activated first because a pending one could give an
        // old hint. The height limit of 740 leaves 768 - 740 = 28 pixels for the bars.
        const QSize minimo = w->minimumSizeHint().expandedTo(w->minimumSize());
        EXPECT_LE(minimo.width(), 1366);
        EXPECT_LE(minimo.height(), 740);
        EXPECT_LE(w->height(), 740);
        // Pictures are written only when QV_CAPTURAS names a folder, as guia-0.png to guia-7.png
        // in the order of the table.
        if (!qEnvironmentVariableIsEmpty("QV_CAPTURAS"))
            w->grab().save(qEnvironmentVariable("QV_CAPTURAS") + QStringLiteral("/guia-%1.png").arg(int(&m - modos)));
        w->close();
        QCoreApplication::processEvents();
        // processEvents() alone does not deliver a deferred deletion posted outside a running
        // event loop, so these are sent by name. Without it w would still point at the closed
        // window and the next check would fail.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(w);
        EXPECT_TRUE(menu->isVisible());
    }
}

// Demo tariffs: Guadalajara, class 1, 1,500.00 a ton, weights in kilograms.
TEST_F(VentanaGuia, RouteTypedFromTheKeyboardIsPricedFromTheTariffs) {
    abre(false, "4.0", false);
    auto *u = w->ui.get();
    elige(u->cbxCveDestino, QStringLiteral("GDL"));
    EXPECT_EQ(u->edtDestino->text(), QStringLiteral("Guadalajara"));
    EXPECT_GT(w->IDDestino, 0);
    elige(u->cbxNumFraccion, QStringLiteral("1"));
    EXPECT_EQ(w->NumClase, 1);
    EXPECT_EQ(u->edtNomFraccion->text(), QStringLiteral("Carga general"));
    // Destination and class are chosen before the weight because the figures are checked right
    // after Enter in this box, which needs all three.
    escribe(u->edtPesoKg, QStringLiteral("2000"));
    QTest::keyClick(u->edtPesoKg, Qt::Key_Return);
    ASSERT_EQ(dlg->texts(), QStringList());
    // 2,000 kg are 2 tons: 2 x 1,500 = 3,000 freight, 16 % IVA 480, total 3,480. The rate is shown
    // with separators and decimals, the amounts below it without them.
    EXPECT_EQ(u->edtCuotaTonelada->text(), QStringLiteral("1,500.00"));
    EXPECT_EQ(u->edtFlete->text(), QStringLiteral("3000"));
    EXPECT_EQ(u->edtIVA->text(), QStringLiteral("480"));
    EXPECT_EQ(u->edtTotal->text(), QStringLiteral("3480"));
    EXPECT_TRUE(w->Totales.TotalLetra.startsWith(QStringLiteral("TRES MIL CUATROCIENTOS OCHENTA PESOS 00/100")))
        << w->Totales.TotalLetra.toStdString();

    // A discount typed in its edit comes off the freight.
    escribe(u->edtDescuento, QStringLiteral("100"));
    QTest::keyClick(u->edtDescuento, Qt::Key_Return);
    // The discount also lowers the base of the IVA: 3,000 - 100 = 2,900, IVA 464, total 3,364.
    // Taken off after the tax it would have given 3,380.
    EXPECT_EQ(w->Totales.FleteNeto(), qv::Currency(2900));
    EXPECT_EQ(u->edtTotal->text(), QStringLiteral("3364"));

    // Letters in an amount: refused with the field named, nothing repriced.
    escribe(u->edtKm, QStringLiteral("abc"));
    QTest::keyClick(u->edtKm, Qt::Key_Return);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("'abc' no es un valor numérico válido."));
    // Cargos.Flete stays at the gross 3,000 even with the discount in force; the discount is
    // subtracted in FleteNeto(), not from the charge.
    EXPECT_EQ(w->Cargos.Flete, qv::Currency(3000));
    EXPECT_EQ(u->edtTotal->text(), QStringLiteral("3364"));
}

// A class tariff stored through its catalogue window at the waybill's date
// is what the waybill then prices the route with (CalculoGuia over the
// tariff function's read): 1,800.00 a ton for 2,000 kg is 3,600.00 freight.
TEST_F(VentanaGuia, ClassTariffStoredInItsWindowPricesTheWaybill) {
    abre(false, "4.0", false);
    auto *u = w->ui.get();
    // The waybill's own date is read so that the tariff can be stored for that very day, whatever
    // day the test runs.
    const QDate fecha = u->dtpFecha->date();
    QPointer<QWidget> v =
        qv::shell::VentanasRegistro::abre(QStringLiteral("TfrmAltaTarifaClaseCiudad"), menu.get(),
                                          QStringLiteral("  -  ALTA DE TARIFAS DE FRACCIONES - CLASE"));
    auto *t = static_cast<TfrmAltaTarifaClaseCiudad *>(v.data())->ui.get();
    // Keyboard focus belongs to the active window, so the tariff window is activated before typing
    // and the waybill again after it.
    QApplication::setActiveWindow(v);
    t->cbxCveCiudad->setFocus();
    t->cbxCveCiudad->setCurrentIndex(t->cbxCveCiudad->findText(QStringLiteral("GDL")));
    QTest::keyClick(t->cbxCveCiudad, Qt::Key_Return);
    // The demo rate must be on show before it is replaced; otherwise a later 1,800 would not prove
    // that the stored tariff changed anything.
    ASSERT_EQ(t->edt1a->text(), QStringLiteral("1,500.00"));
    t->dtpFecha->setDate(fecha);
    escribe(t->edt1a, QStringLiteral("1800"));
    // Enter is sent through the five class boxes in order, and after the last the focus must have
    // reached the save button. The casts give the braced list a single element type.
    for (QWidget *e :
         {static_cast<QWidget *>(t->edt1a), static_cast<QWidget *>(t->edt2a), static_cast<QWidget *>(t->edt3a),
          static_cast<QWidget *>(t->edt4a), static_cast<QWidget *>(t->edt5a)})
        QTest::keyClick(e, Qt::Key_Return);
    ASSERT_TRUE(t->btnGuardar->hasFocus());
    QTest::keyClick(t->btnGuardar, Qt::Key_Return);
    ASSERT_EQ(dlg->texts(), QStringList());
    delete v.data();

    QApplication::setActiveWindow(w);
    elige(u->cbxCveDestino, QStringLiteral("GDL"));
    elige(u->cbxNumFraccion, QStringLiteral("1"));
    escribe(u->edtPesoKg, QStringLiteral("2000"));
    QTest::keyClick(u->edtPesoKg, Qt::Key_Return);
    ASSERT_EQ(dlg->texts(), QStringList());
    EXPECT_EQ(u->edtCuotaTonelada->text(), QStringLiteral("1,800.00"));
    // 2 tons x 1,800 = 3,600; with IVA of 576 the total is 4,176.
    EXPECT_EQ(w->Cargos.Flete, qv::Currency(3600));
    EXPECT_EQ(u->edtFlete->text(), QStringLiteral("3600"));
    EXPECT_EQ(u->edtTotal->text(), QStringLiteral("4176"));
    // The day before it the demo's tariff still holds.
    u->dtpFecha->setDate(fecha.addDays(-1));
    // The weight is typed again because Enter in this box is what asks for a new price. One day
    // before the new tariff's date the 1,500 rate applies: 2 x 1,500 = 3,000.
    escribe(u->edtPesoKg, QStringLiteral("2000"));
    QTest::keyClick(u->edtPesoKg, Qt::Key_Return);
    EXPECT_EQ(w->Cargos.Flete, qv::Currency(3000));
}

// Sender by number, receiver through the search dialog's hand-back; the
// charge type decides who pays, and a legal person's freight bears 4 %.
TEST_F(VentanaGuia, PartiesByNumberAndSearchDecideThePayer) {
    abre(false, "4.0", false);
    auto *u = w->ui.get();
    escribe(u->edtNumRemitente, QStringLiteral("301"));
    QTest::keyClick(u->edtNumRemitente, Qt::Key_Return);
    EXPECT_GT(w->IDRemitente, 0);
    EXPECT_EQ(u->edtRemitente->text(), QStringLiteral("ACEROS DEL NORTE, R.F.C. ANO0501019A1"));
    // A number that matches no sender must clear both the id and the name, so the party found
    // before it does not stay on the waybill. The good number is typed again afterwards because
    // the payer cases need a sender.
    escribe(u->edtNumRemitente, QStringLiteral("99"));
    QTest::keyClick(u->edtNumRemitente, Qt::Key_Return);
    EXPECT_EQ(w->IDRemitente, 0);
    EXPECT_EQ(u->edtRemitente->text(), QString());
    escribe(u->edtNumRemitente, QStringLiteral("301"));
    QTest::keyClick(u->edtNumRemitente, Qt::Key_Return);

    QTest::mouseClick(u->btnBuscaCteDes, Qt::LeftButton);
    ASSERT_TRUE(frmBusquedaClientes);
    EXPECT_EQ(frmBusquedaClientes->Origen, QStringLiteral("Alta Guia V33"));
    EXPECT_EQ(frmBusquedaClientes->TipoCliente, QStringLiteral("Destinatario"));
    const int idDes = uno(QStringLiteral("SELECT idcliente FROM clientes WHERE tipocliente = 'Destinatario'"), {});
    ClienteDevuelto c;
    // The search window is not operated: its answer is built by hand, echoing the origin and party
    // type it was opened with. Both are copied before the window is deleted.
    c.origen = frmBusquedaClientes->Origen;
    c.tipoCliente = frmBusquedaClientes->TipoCliente;
    c.idCliente = idDes;
    c.fila = {{"idcliente", idDes}, {"numcliente", 401}, {"nomcliente", "LAURA GÓMEZ RÍOS"}, {"rfc", "GORL850303AB1"}};
    delete frmBusquedaClientes;
    w->RecibeCliente(c);
    EXPECT_EQ(w->IDDestinatario, idDes);
    EXPECT_EQ(u->edtDestinatario->text(), QStringLiteral("LAURA GÓMEZ RÍOS, R.F.C. GORL850303AB1"));

    elige(u->cbxCveDestino, QStringLiteral("GDL"));
    elige(u->cbxNumFraccion, QStringLiteral("1"));
    escribe(u->edtPesoKg, QStringLiteral("1000"));
    QTest::keyClick(u->edtPesoKg, Qt::Key_Return);
    // Type 1 charges the sender, a legal person: 1,500 + 240 IVA - 60 withheld (4 % of 1,500) =
    // 1,680. Type 2 charges the receiver with nothing withheld: 1,740. IDRemitente is read as the
    // table is built, so the parties must already be chosen.
    struct {
        const char *tipo;
        int pagador;
        const char *retIVA, *total;
    } const casos[] = {{"1", w->IDRemitente, "60", "1680"}, {"2", idDes, "0", "1740"}};
    for (const auto &k : casos) {
        SCOPED_TRACE(k.tipo);
        elige(u->cbxTipoCobro, QString::fromLatin1(k.tipo));
        EXPECT_EQ(w->IDCliente, k.pagador);
        EXPECT_EQ(u->edtRetIVA->text(), QString::fromLatin1(k.retIVA));
        EXPECT_EQ(u->edtTotal->text(), QString::fromLatin1(k.total));
    }
    // This holds because the last case leaves the receiver as payer; reordering the table would
    // change the RFC expected.
    EXPECT_EQ(u->edtRFCCliente->text(), QStringLiteral("GORL850303AB1"));
    EXPECT_EQ(dlg->texts(), QStringList());
}

// A year without IVA rate is refused, never priced as a negative tax.
TEST_F(VentanaGuia, YearWithoutIVARateIsRefused) {
    abre(false, "4.0", false);
    auto *u = w->ui.get();
    // A negative rate stands for a year with none registered. It is set on the open window, so the
    // stored rates are untouched.
    w->PorcentajeIVAAnual = qv::Currency(-1);
    elige(u->cbxCveDestino, QStringLiteral("GDL"));
    elige(u->cbxNumFraccion, QStringLiteral("1"));
    escribe(u->edtPesoKg, QStringLiteral("1000"));
    QTest::keyClick(u->edtPesoKg, Qt::Key_Return);
    ASSERT_FALSE(dlg->texts().isEmpty());
    EXPECT_TRUE(dlg->lastText().startsWith(QStringLiteral("No hay porcentaje de IVA registrado")));
    // Empty, not zero: a "0" would mean that a tax had been worked out and shown.
    EXPECT_EQ(u->edtIVA->text(), QString());
    EXPECT_EQ(u->edtTotal->text(), QString());
}

// The function is static, so the test needs neither the window nor the fixture.
TEST(ClaveCiudad, KeyOfANewCity) {
    // Outer spaces go, and so does what follows a comma. The names of three and four words lose
    // their last one, those of two keep both, and a name that starts with a comma stays whole.
    const std::pair<const char *, const char *> casos[] = {
        {" Saltillo, Coahuila ", "Saltillo"},          {"Torreón", "Torreón"}, {"San Pedro", "San Pedro"},
        {"San Pedro Garza García", "San Pedro Garza"}, {", Norte", ", Norte"}, {"Los Mochis Sin", "Los Mochis"}};
    for (auto [nombre, clave] : casos)
        EXPECT_EQ(TfrmAltaGuiaV33::ClaveCiudadNueva(QString::fromUtf8(nombre)).toStdString(), clave) << nombre;
}

// "Agregar ciudad" lets the clerk type a city, registered from the window
// and chosen in both route lists.
TEST_F(VentanaGuia, NewCityIsRegisteredFromTheWindow) {
    abre(false, "4.0", false);
    auto *u = w->ui.get();
    elige(u->cbxCveDestino, QStringLiteral("Agregar ciudad"));
    EXPECT_FALSE(u->edtDestino->isReadOnly());
    // isVisibleTo(w) asks whether the button would show inside its window, whether or not the
    // window itself is on screen.
    EXPECT_TRUE(u->btnGuardarDestino->isVisibleTo(w));
    escribe(u->edtDestino, QStringLiteral("Saltillo, Coahuila"));
    QTest::mouseClick(u->btnGuardarDestino, Qt::LeftButton);
    // The list shows the short key, "Saltillo", while the name box keeps the full text as typed.
    EXPECT_EQ(u->cbxCveDestino->currentText(), QStringLiteral("Saltillo"));
    EXPECT_GT(w->IDDestino, 0);
    EXPECT_EQ(u->edtDestino->text(), QStringLiteral("Saltillo, Coahuila"));
    EXPECT_TRUE(u->edtDestino->isReadOnly());
    EXPECT_GE(u->cbxCveOrigen->findText(QStringLiteral("Saltillo")), 0);
    EXPECT_EQ(dlg->texts(), QStringList());
}

// The registration gives the city its number inside the save (the branch's
// next one), and a repeated key is told and chooses nothing.
TEST_F(VentanaGuia, NewCityNumberIsGivenByTheSaveAndARefusalIsTold) {
    abre(false, "4.0", false);
    auto *u = w->ui.get();
    // Read before the save, since the city's number must be the one after it. COALESCE makes an
    // empty table count as 0, so a first city would be number 1.
    const qint64 ultimo = uno(QStringLiteral("SELECT COALESCE(MAX(numciudad), 0) FROM ciudades"));
    elige(u->cbxCveDestino, QStringLiteral("Agregar ciudad"));
    escribe(u->edtDestino, QStringLiteral("Saltillo, Coahuila"));
    QTest::mouseClick(u->btnGuardarDestino, Qt::LeftButton);
    ASSERT_EQ(dlg->texts(), QStringList());
    EXPECT_EQ(uno(QStringLiteral("SELECT numciudad FROM ciudades WHERE claveciudad = 'Saltillo'")), ultimo + 1);
    const int antes = w->IDOrigen;
    elige(u->cbxCveOrigen, QStringLiteral("Agregar ciudad"));
    // The name differs from the one stored, but both give the key "Saltillo", and it is the key
    // that may not repeat.
    escribe(u->edtOrigen, QStringLiteral("Saltillo"));
    QTest::mouseClick(u->btnGuardarOrigen, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Ya se encuentra esa clave de ciudad. ")});
    // The refusal must leave the origin as it was, and the count below shows that no second row
    // was written.
    EXPECT_EQ(w->IDOrigen, antes);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM ciudades WHERE claveciudad = 'Saltillo'")), 1);
}

TEST_F(VentanaGuia, ConceptLinesAreAddedAndRemoved) {
    abre(false, "4.0", false);
    auto *u = w->ui.get();
    elige(u->cbxCveDestino, QStringLiteral("GDL"));
    elige(u->cbxNumFraccion, QStringLiteral("1"));
    escribe(u->edtPesoKg, QStringLiteral("1000"));
    QTest::keyClick(u->edtPesoKg, Qt::Key_Return);
    QTest::mouseClick(u->btnSiguiente, Qt::LeftButton);
    EXPECT_EQ(u->pgcGuia->currentWidget(), u->tbsDetGuia);
    // The weight is 1 ton, so the price carried to this page is 1,500 and the total with 240 of
    // IVA is 1,740.
    EXPECT_EQ(u->edtPrecio->text(), QStringLiteral("1,500.00"));
    EXPECT_EQ(u->edtTotalDet->text(), QStringLiteral("1,740.00"));
    u->mmoRedaccion->setPlainText(QStringLiteral("Flete Monterrey - Guadalajara"));
    QTableWidget *g = u->grdDetalleFactura;
    QTest::mouseClick(u->btnAgregarDet, Qt::LeftButton);
    ASSERT_EQ(g->rowCount(), 1);  // the empty row is filled first
    // Cells are addressed by position: 2 and 15 both hold the description and 11 the line's total.
    // Moving a column of the grid means changing these numbers.
    EXPECT_EQ(g->item(0, 2)->text(), QStringLiteral("Flete Monterrey - Guadalajara"));
    EXPECT_EQ(g->item(0, 11)->text(), QStringLiteral("1,740.00"));
    EXPECT_EQ(g->item(0, 15)->text(), QStringLiteral("Flete Monterrey - Guadalajara"));
    EXPECT_TRUE(g->isColumnHidden(12));
    QTest::mouseClick(u->btnAgregarDet, Qt::LeftButton);
    ASSERT_EQ(g->rowCount(), 2);

    // Only Yes removes the ticked rows; removing all leaves one empty row.
    g->item(0, 0)->setCheckState(Qt::Checked);
    // The reply is set before the click because the question is asked while the click is being
    // handled.
    dlg->answer(qv::ui::Answer::No);
    QTest::mouseClick(u->btnEliminarDet, Qt::LeftButton);
    EXPECT_EQ(g->rowCount(), 2);
    dlg->answer(qv::ui::Answer::Yes);
    QTest::mouseClick(u->btnEliminarDet, Qt::LeftButton);
    EXPECT_EQ(g->rowCount(), 1);
    g->item(0, 0)->setCheckState(Qt::Checked);
    dlg->answer(qv::ui::Answer::Yes);
    QTest::mouseClick(u->btnEliminarDet, Qt::LeftButton);
    ASSERT_EQ(g->rowCount(), 1);
    // The row left over has no item at all, unlike a line with a blank description. item() also
    // returns null for a row that does not exist, so the row count is asserted first.
    EXPECT_EQ(g->item(0, 2), nullptr);

    // "Limpiar pantalla" starts over.
    QTest::mouseClick(u->btnLimpiar, Qt::LeftButton);
    EXPECT_EQ(w->Cargos.Flete, qv::Currency());
    EXPECT_EQ(u->edtPesoKg->text(), QString());
    EXPECT_EQ(u->cbxCveDestino->currentIndex(), 0);
}

}  // namespace

// Two stations add a pick-up (or delivery) place showing the same number:
// the first keeps it, the second is told and saved with the next.
TEST_F(VentanaGuia, TwoNewPlacesShowingTheSameNumberBothSave) {
    // True tests the pick-up place, false the delivery place. Both expect 2 and then 3, so the
    // places of one kind do not use up the numbers of the other.
    const struct {
        bool recoleccion;
        const char *aviso;
    } casos[] = {{true, "El número 2 ya estaba ocupado: la recolección se guardó con el número 3."},
                 {false, "El número 2 ya estaba ocupado: la entrega se guardó con el número 3."}};
    for (const auto &k : casos) {
        SCOPED_TRACE(k.aviso);
        // Picks the list, text box and button of the kind under test, so the same steps serve both
        // kinds and either window.
        const auto lugar = [&k](TfrmAltaGuiaV33 *v) {
            auto *u = v->ui.get();
            return std::tuple{k.recoleccion ? u->cbxRecoleccion : u->cbxEntrega,
                              k.recoleccion ? u->mmoRecogerEn : u->mmoEntregarEn,
                              k.recoleccion ? u->btnGuardarRec : u->btnGuardarEnt};
        };
        abre(false, "4.0", false);
        QPointer<TfrmAltaGuiaV33> primera = w;
        abre(false, "4.0", false);
        // Both windows must ask for a new place before either one saves; that is how the two come
        // to show number 2.
        for (TfrmAltaGuiaV33 *v : {primera.data(), w.data()}) {
            auto [lista, memo, boton] = lugar(v);
            elige(lista, QStringLiteral("Agregar..."));
            EXPECT_EQ(memo->placeholderText(), QStringLiteral("Número 2"));
        }
        const auto guarda = [&](TfrmAltaGuiaV33 *v, const QString &texto) {
            auto [lista, memo, boton] = lugar(v);
            memo->setPlainText(texto);
            // Earlier messages are dropped so that the texts returned belong to this save alone.
            dlg->clear();
            QTest::mouseClick(boton, Qt::LeftButton);
            return std::pair{dlg->texts(), lista->currentText()};
        };
        EXPECT_EQ(guarda(primera, QStringLiteral("Bodega norte")), (std::pair{QStringList(), QStringLiteral("2")}));
        EXPECT_EQ(guarda(w, QStringLiteral("Bodega sur")),
                  (std::pair{QStringList{QString::fromUtf8(k.aviso)}, QStringLiteral("3")}));
        // The window must hold the id of its own row and not that of the place that kept number 2.
        // Pick-ups and deliveries share one table, so the type is part of the search.
        EXPECT_EQ(
            k.recoleccion ? w->IDRecoleccion : w->IDEntrega,
            uno(QStringLiteral("SELECT idrecoleccion FROM \"tipos recoleccion entrega\" WHERE tiporecoleccion = :t "
                               "AND recoleccion = 'Bodega sur' AND numrecoleccion = 3"),
                {{"t", k.recoleccion ? QStringLiteral("Recolección") : QStringLiteral("Entrega")}}));
        // Both windows go before the next case, which opens its own pair.
        delete primera.data();
        delete w.data();
    }
}
