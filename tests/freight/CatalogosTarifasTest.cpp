// The windows of the tariff catalogues (cities, pick-up and delivery types,
// fractions) on the shared catalogue frame, as one table: a new record typed
// with Enter and saved under the number proposed, a key another record holds
// refused with the procedure's message and nothing written, a stored record
// looked up and changed after the confirmation.
#include "data/Tfnc.h"
#include "freight/LecturaLiquidacion.h"
#include "freight/ReceptorUnidad.h"
#include "freight/TfrmAltaCamiones.h"
#include "freight/TfrmAltaCiudades.h"
#include "freight/TfrmAltaTarifaClaseCiudad.h"
#include "freight/TfrmAltaTarifaRecEntrega.h"
#include "freight/TfrmBusquedaCamiones.h"
#include "freight/TfrmAltaFraccionesClase.h"
#include "freight/TfrmAltaLiqCamiones.h"
#include "freight/TfrmAltaTipoRecEntrega.h"
#include "platform/sheet/ModeloRejilla.h"
#include "tests/freight/CatalogosFletesFixture.h"
#include "tests/support/RechazoPorPaso.h"
#include "ui_TfrmAltaCamiones.h"
#include "ui_TfrmAltaCiudades.h"
#include "ui_TfrmAltaFraccionesClase.h"
#include "ui_TfrmAltaLiqCamiones.h"
#include "ui_TfrmAltaTarifaClaseCiudad.h"
#include "ui_TfrmAltaTarifaRecEntrega.h"
#include "ui_TfrmAltaTipoRecEntrega.h"
#include "ui_TfrmBusquedaCamiones.h"

#include <QTableView>

namespace {

using qv::ui::Answer;

// Runs catalogue, unit and settlement windows against the demo database of CatalogosFletesFixture,
// driving them by keystrokes and clicks and then checking the texts shown, the focus, the list and
// the stored rows. The fixture adds a Tfnc for the life of one test, so an amount saved through a
// window can be read back through the same tariff queries a waybill uses. Tests compare a
// fingerprint of the tables before and after an action that must write nothing. Amounts read with
// raw SQL are in ten-thousandths, so 12 appears as 120000.
class CatalogosTarifas : public qv::test::CatalogosFletesFixture {
protected:
    void SetUp() override {
        CatalogosFletesFixture::SetUp();
        // A skip in the base SetUp returns from that function alone, so it has to be asked for
        // here before anything else is built.
        if (IsSkipped()) return;
        fnc_ = std::make_unique<Tfnc>();
        // fnc is a plain pointer to the object fnc_ owns; both must change together.
        fnc = fnc_.get();
    }
    void TearDown() override {
        // The shared pointer is cleared before its object goes, so it never dangles, and the
        // object goes before the base takes down what it set up.
        fnc = nullptr;
        fnc_.reset();
        CatalogosFletesFixture::TearDown();
    }
    // What the waybill reads for a charge: the tariff function's amount.
    qv::Currency lee(qv::db::Query &q, const QVariantMap &p) {
        // The same query object serves several calls, so it is closed before new values are bound
        // and opened again with them. The amount is taken while the query is open. Where no tariff
        // applies the tests expect a zero Currency, not an error.
        q.close();
        for (auto i = p.begin(); i != p.end(); ++i) q.bind(i.key(), i.value());
        q.open();
        const qv::Currency t = Tfnc::Tarifa(q);
        q.close();
        return t;
    }
    // Finds the id by the city's key, so the tests don't depend on the ids the demo data happened
    // to get.
    int idCiudad(const char *clave) {
        return int(uno(QStringLiteral("SELECT idciudad FROM ciudades WHERE claveciudad = :c"),
                       {{"c", QString::fromLatin1(clave)}}));
    }
    std::unique_ptr<Tfnc> fnc_;
};

// One row per window. The loop calls preparaNuevo and captura with the repeated key, then both
// again with a free key, then cambia twice, all on the same open window. The callbacks therefore
// have to work on whatever the step before left in the fields.
struct CasoCatalogo {
    const char *clase;
    // Empty when the window can't propose a number at opening because it depends on a choice still
    // to be made; the loop then leaves out that check.
    const char *numeroPropuesto;
    std::function<void(QWidget *)> preparaNuevo;  // chooses what the number depends on
    // Types a new record with the key given, Enter by Enter up to the save button.
    std::function<void(QWidget *, const QString &clave)> captura;
    // The key goes through fromUtf8 before it is typed. For pick-up and delivery types it is the
    // name, as that is what must be unique there.
    const char *claveRepetida, *mensajeRepetida;
    const char *cuenta;  // counts the records
    // Looks up stored record 1 and changes one field.
    std::function<void(QWidget *)> cambia;
    // A null aviso means the window says nothing after storing the change, and the expected list
    // then holds the confirmations alone.
    const char *confirmacion, *aviso;
    // It must give 0 after the confirmation is answered No and 1 after Yes, so its condition has
    // to name the new values, not just the record.
    const char *cambiado;  // a query giving 1 when the change is stored
};

TEST_F(CatalogosTarifas, SaveChangeAndDuplicateKeyRoundTrips) {
    using qv::test::escribeComoUsuario;
    // These casts are unchecked: a row may use just the helper that matches its clase. The pointer
    // returned belongs to the window and ends with it.
    const auto ciudad = [](QWidget *v) { return static_cast<TfrmAltaCiudades *>(v)->ui.get(); };
    const auto tipo = [](QWidget *v) { return static_cast<TfrmAltaTipoRecEntrega *>(v)->ui.get(); };
    const auto fraccion = [](QWidget *v) { return static_cast<TfrmAltaFraccionesClase *>(v)->ui.get(); };
    const CasoCatalogo casos[] = {
        {"TfrmAltaCiudades", "3", [](QWidget *) {},
         [&](QWidget *v, const QString &clave) {
             auto *u = ciudad(v);
             enter(u->edtNumCiudad);
             teclea(u->edtCveCiudad, clave);
             teclea(u->edtNomCiudad, QStringLiteral("Saltillo ") + clave);
             // Matched by prefix, so the entry may carry more text after the state's name. An
             // index above 0 rules out both "not found" (-1) and the first entry.
             const int i = u->cbxEntidadFederativa->findText(QStringLiteral("Coahuila"), Qt::MatchStartsWith);
             ASSERT_GT(i, 0);
             u->cbxEntidadFederativa->setCurrentIndex(i);
             // Choosing the index from code doesn't move the focus; the Enter does, and the next
             // line checks that it reached the group field.
             enter(u->cbxEntidadFederativa);
             ASSERT_TRUE(u->edtGrupo->hasFocus());
             teclea(u->edtGrupo, QStringLiteral("C"));
             teclea(u->edtKms, QStringLiteral("85.5"));
         },
         "MTY", "Ya se encuentra esa clave de ciudad. ", "SELECT COUNT(*) FROM ciudades",
         [&](QWidget *v) {
             auto *u = ciudad(v);
             // Typing a stored number turns the window from new record to change. The name loaded
             // and the button's "&Modificar" prove it before any field is touched.
             teclea(u->edtNumCiudad, QStringLiteral("1"));
             EXPECT_EQ(u->edtNomCiudad->text(), QStringLiteral("Monterrey"));
             EXPECT_EQ(u->btnGuardar->text(), QStringLiteral("&Modificar"));
             escribeComoUsuario(u->edtGrupo, QStringLiteral("Z"));
             // 12 km is stored as 12 x 10,000 = 120000, the value the row's cambiado query looks
             // for.
             escribeComoUsuario(u->edtKms, QStringLiteral("12"));
         },
         "Se actualizará la información de la ciudad ¿Desea continuar?",
         "Se actualizó correctamente la información de la ciudad",
         "SELECT COUNT(*) FROM ciudades WHERE numciudad = 1 AND grupo = 'Z' AND kms = 120000"},
        {"TfrmAltaTipoRecEntrega", "",
         [&](QWidget *v) {
             // Types are numbered within their kind, so the kind comes first and the number
             // follows from it. This runs before the refused record and before the new one, and
             // expects 2 both times: a refused save uses up no number.
             auto *c = tipo(v)->cbxTipoRecEntrega;
             c->setCurrentIndex(c->findText(QStringLiteral("Entrega")));
             enter(c);
             EXPECT_EQ(tipo(v)->edtNumRecEntrega->text(), QStringLiteral("2"));
         },
         [&](QWidget *v, const QString &clave) {
             auto *u = tipo(v);
             enter(u->edtNumRecEntrega);
             teclea(u->edtNomRecEntrega, clave);
         },
         "Mismo domicilio", "Ya se encuentra ese nombre de recolección o entrega. ",
         "SELECT COUNT(*) FROM \"tipos recoleccion entrega\"",
         [&](QWidget *v) {
             auto *u = tipo(v);
             // The kind has to be chosen before the number, because number 1 alone doesn't say
             // whether a pick-up or a delivery type is meant.
             u->cbxTipoRecEntrega->setCurrentIndex(u->cbxTipoRecEntrega->findText(QStringLiteral("Recolección")));
             enter(u->cbxTipoRecEntrega);
             teclea(u->edtNumRecEntrega, QStringLiteral("1"));
             // On the second call, after the change was answered No, this also shows that the
             // lookup brings back the stored name and not the one typed before.
             EXPECT_EQ(u->edtNomRecEntrega->text(), QStringLiteral("Domicilio del remitente"));
             escribeComoUsuario(u->edtNomRecEntrega, QStringLiteral("Bodega del remitente"));
         },
         "Se actualizará la información del tipo de Recolección o Entrega ¿Desea continuar?", nullptr,
         "SELECT COUNT(*) FROM \"tipos recoleccion entrega\" WHERE recoleccion = 'Bodega del remitente'"},
        {"TfrmAltaFraccionesClase", "2", [](QWidget *) {},
         [&](QWidget *v, const QString &clave) {
             auto *u = fraccion(v);
             enter(u->edtNumFraccion);
             teclea(u->edtCveFraccion, clave);
             teclea(u->edtDescFraccion, QStringLiteral("Refacciones ") + clave);
             teclea(u->edtNumClase, QStringLiteral("3"));
         },
         "CG", "Ya se encuentra esa clave de fracción. ", "SELECT COUNT(*) FROM \"fracciones clase\"",
         [&](QWidget *v) {
             auto *u = fraccion(v);
             teclea(u->edtNumFraccion, QStringLiteral("1"));
             // CG is the key the refused case finds taken, but here it is retyped on the record
             // that owns it, and the change must go through.
             teclea(u->edtCveFraccion, QStringLiteral("CG"));
             teclea(u->edtDescFraccion, QStringLiteral("Carga general"));
             escribeComoUsuario(u->edtNumClase, QStringLiteral("7"));
         },
         "Se actualizará la información del tipo de Fracción ¿Desea continuar?", nullptr,
         "SELECT COUNT(*) FROM \"fracciones clase\" WHERE numfraccion = 1 AND numclase = 7"},
    };
    for (const CasoCatalogo &k : casos) {
        SCOPED_TRACE(k.clase);
        // The window is opened by its class name through the registry, with the menu as the
        // application does. QPointer turns null once the window is deleted.
        QPointer<QWidget> v = qv::shell::VentanasRegistro::abre(QString::fromLatin1(k.clase), menu.get(), QString());
        // A widget reports hasFocus() only inside the active window, so without this the focus
        // checks would fail whatever the window did.
        QApplication::setActiveWindow(v);
        auto *w = static_cast<qv::freight::VentanaCatalogo *>(v.data());
        // More than one field can match: the fractions window has edtNumFraccion and edtNumClase.
        // The record's own number must therefore come first among the window's children.
        QLineEdit *numero = v->findChildren<QLineEdit *>(QRegularExpression(QStringLiteral("^edtNum"))).first();
        if (*k.numeroPropuesto) {
            EXPECT_EQ(numero->text(), QString::fromLatin1(k.numeroPropuesto));
        }
        auto *guardar = v->findChild<QPushButton *>(QStringLiteral("btnGuardar"));
        // Both counts are taken before the refused attempt, so "one more" at the end covers the
        // two saves together: none from the refused one and one from the new one.
        const qint64 antes = uno(QString::fromLatin1(k.cuenta));
        const int filas = w->lista().filasConDatos();

        // A key another record holds: the procedure's message, nothing written.
        dlg->clear();
        k.preparaNuevo(v);
        k.captura(v, QString::fromUtf8(k.claveRepetida));
        // Taken after the typing and right before the save, so a difference can come from the save
        // alone.
        const QStringList huella = qv::test::huellaTablas(business());
        // The chain of Enters must end on the save button; the Enter that follows is what presses
        // it.
        ASSERT_TRUE(guardar->hasFocus());
        enter(guardar);
        // Comparing the whole list, not just looking for the message, also fails on a second
        // dialog nobody expected.
        EXPECT_EQ(dlg->texts(), QStringList{QString::fromUtf8(k.mensajeRepetida)});
        EXPECT_EQ(qv::test::huellaTablas(business()), huella);

        // A new one: stored under the number shown and listed.
        dlg->clear();
        k.preparaNuevo(v);
        // The same window is typed over after the refusal, so this also shows that a refused save
        // leaves it usable.
        k.captura(v, QStringLiteral("NUE"));
        enter(guardar);
        // A new record is stored without a question or a notice; dialogs belong to changes and
        // refusals.
        EXPECT_EQ(dlg->texts(), QStringList());
        EXPECT_EQ(uno(QString::fromLatin1(k.cuenta)), antes + 1);
        // The list has to show the new row without the window being reopened.
        EXPECT_EQ(w->lista().filasConDatos(), filas + 1);

        // A stored one changed after the confirmation.
        dlg->clear();
        k.cambia(v);
        // The answer is set before the click, because the dialog comes up inside the save and
        // would otherwise find none waiting.
        dlg->answer(Answer::No);
        clic(guardar);
        EXPECT_EQ(uno(QString::fromLatin1(k.cambiado)), 0);
        // The record is looked up and edited again from the start, so the second attempt doesn't
        // rely on what the window keeps after a No.
        k.cambia(v);
        dlg->answer(Answer::Yes);
        clic(guardar);
        // The dialogs were not cleared between the two attempts, so the confirmation appears
        // twice, for No and for Yes, followed by the notice where the window has one.
        QStringList esperados{QString::fromUtf8(k.confirmacion), QString::fromUtf8(k.confirmacion)};
        if (k.aviso) esperados << QString::fromUtf8(k.aviso);
        EXPECT_EQ(dlg->texts(), esperados);
        EXPECT_EQ(uno(QString::fromLatin1(k.cambiado)), 1);
        // Back to "&Guardar" means the window has left change mode, and the next save would add a
        // record.
        EXPECT_EQ(guardar->text(), QStringLiteral("&Guardar"));
        // Closed before the next row opens its own window, so focus and dialogs can't mix between
        // cases.
        delete v.data();
    }
}

// A city's change of several fields is one unit of work: a refusal of the
// second change call leaves the first undone too.
TEST_F(CatalogosTarifas, CityChangedFieldByFieldInOneUnitOfWork) {
    auto *w = abre<TfrmAltaCiudades>("TfrmAltaCiudades", "ALTA DE CIUDADES");
    auto *u = w->ui.get();
    // Repeated for every attempt, so it must build the whole change again: clear the dialogs, look
    // up city 2, alter two fields and leave a Yes ready for the confirmation.
    const auto captura = [&] {
        dlg->clear();
        teclea(u->edtNumCiudad, QStringLiteral("2"));
        qv::test::escribeComoUsuario(u->edtCveCiudad, QStringLiteral("GDJ"));
        qv::test::escribeComoUsuario(u->edtGrupo, QStringLiteral("D"));
        dlg->answer(Answer::Yes);
    };
    // The helper refuses the steps of the save in turn, running captura and then the click each
    // time, and gives back how many steps it met. Two texts per refused attempt are the
    // confirmation and one more for the refusal.
    const int pasos = qv::test::rechazaCadaPaso(
        func->Conexion(), captura, [&] { clic(u->btnGuardar); },
        [&](const qv::test::PasoRechazado &) { EXPECT_EQ(dlg->texts().size(), 2); });
    // Two fields changed, key and group, make two change calls. Altering another field in captura
    // would raise this number.
    EXPECT_EQ(pasos, 2);
    // Both new values in one row show that the change was stored whole once nothing was refused.
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM ciudades WHERE claveciudad = 'GDJ' AND grupo = 'D'")), 1);
}

// The checks of the three windows: message and focus, nothing written.
TEST_F(CatalogosTarifas, ChecksRefuseWithTheirMessageAndFocus) {
    // An empty foco means the row makes no statement about where the focus ends.
    struct Caso {
        const char *clase;
        std::function<void(QWidget *)> captura;
        const char *mensaje, *foco;
    };
    const auto ciudad = [](QWidget *v) { return static_cast<TfrmAltaCiudades *>(v)->ui.get(); };
    const auto tipo = [](QWidget *v) { return static_cast<TfrmAltaTipoRecEntrega *>(v)->ui.get(); };
    const auto fraccion = [](QWidget *v) { return static_cast<TfrmAltaFraccionesClase *>(v)->ui.get(); };
    // setCurrentIndex from code doesn't emit activated, which Qt keeps for a choice by the user,
    // so it is emitted by hand for the window to react. Index 1 is the pick-up kind, as the
    // messages of the rows using it show.
    const auto eligeTipo = [&](QWidget *v) {
        tipo(v)->cbxTipoRecEntrega->setCurrentIndex(1);
        emit tipo(v)->cbxTipoRecEntrega->activated(1);
    };
    // Rows fill just enough to pass the checks before the one they test, so together they also fix
    // the order of the checks. For a city: number, key, name, state, kilometres. The empty captura
    // reaches the key check because the number is already proposed at opening. Text is set
    // directly, without Enter, to reach the save with values as they stand.
    const Caso casos[] = {
        {"TfrmAltaCiudades", [&](QWidget *v) { ciudad(v)->edtNumCiudad->clear(); },
         "Debe capturar el número de la ciudad", "edtNumCiudad"},
        {"TfrmAltaCiudades", [&](QWidget *v) { ciudad(v)->edtNumCiudad->setText(QStringLiteral("x1")); },
         "'x1' no es un valor entero válido", ""},
        {"TfrmAltaCiudades", [](QWidget *) {}, "Debe capturar la clave de la ciudad", "edtCveCiudad"},
        {"TfrmAltaCiudades", [&](QWidget *v) { ciudad(v)->edtCveCiudad->setText(QStringLiteral("SLT")); },
         "Debe capturar el nombre de la ciudad", "edtNomCiudad"},
        {"TfrmAltaCiudades",
         [&](QWidget *v) {
             ciudad(v)->edtCveCiudad->setText(QStringLiteral("SLT"));
             ciudad(v)->edtNomCiudad->setText(QStringLiteral("Saltillo"));
         },
         "Debe seleccionar la entidad federativa", "cbxEntidadFederativa"},
        {"TfrmAltaCiudades",
         [&](QWidget *v) {
             ciudad(v)->edtCveCiudad->setText(QStringLiteral("SLT"));
             ciudad(v)->edtNomCiudad->setText(QStringLiteral("Saltillo"));
             ciudad(v)->cbxEntidadFederativa->setCurrentIndex(3);
             // The letter o in "8o" makes the text unreadable as a number, while every earlier
             // check passes.
             ciudad(v)->edtKms->setText(QStringLiteral("8o"));
         },
         "'8o' no es un valor numérico válido.", "edtKms"},
        {"TfrmAltaTipoRecEntrega", [](QWidget *) {}, "Debe indicar si es tipo de Recolección o Entrega",
         "cbxTipoRecEntrega"},
        {"TfrmAltaTipoRecEntrega",
         [&](QWidget *v) {
             eligeTipo(v);
             // A 0 counts as no number given: the message is the request to type one, not a
             // conversion error.
             tipo(v)->edtNumRecEntrega->setText(QStringLiteral("0"));
         },
         "Capture un número para el tipo de Recolección", "edtNumRecEntrega"},
        {"TfrmAltaTipoRecEntrega", eligeTipo, "Capture un nombre para el tipo de Recolección", "edtNomRecEntrega"},
        {"TfrmAltaFraccionesClase", [&](QWidget *v) { fraccion(v)->edtNumFraccion->setText(QStringLiteral("0")); },
         "Capture el número para el tipo de fracción", "edtNumFraccion"},
        {"TfrmAltaFraccionesClase", [](QWidget *) {}, "Capture una clave para el tipo de fracción", "edtCveFraccion"},
        {"TfrmAltaFraccionesClase", [&](QWidget *v) { fraccion(v)->edtCveFraccion->setText(QStringLiteral("R")); },
         "Capture una descripción para el tipo de fracción", "edtDescFraccion"},
        {"TfrmAltaFraccionesClase",
         [&](QWidget *v) {
             fraccion(v)->edtCveFraccion->setText(QStringLiteral("R"));
             fraccion(v)->edtDescFraccion->setText(QStringLiteral("Refacciones"));
         },
         "Capture el número de clase de la fracción", "edtNumClase"},
        {"TfrmAltaFraccionesClase", [&](QWidget *v) { fraccion(v)->edtNumClase->setText(QStringLiteral("tres")); },
         "'tres' no es un valor entero válido", ""},
    };
    for (const Caso &k : casos) {
        // Several rows share a class, so the message is added to tell them apart in a failure.
        SCOPED_TRACE(std::string(k.clase) + ": " + k.mensaje);
        QPointer<QWidget> v = qv::shell::VentanasRegistro::abre(QString::fromLatin1(k.clase), menu.get(), QString());
        QApplication::setActiveWindow(v);
        // Taken before the typing here, so neither filling the fields nor the refused save may
        // write anything.
        const QStringList antes = qv::test::huellaTablas(business());
        dlg->clear();
        k.captura(v);
        clic(v->findChild<QPushButton *>(QStringLiteral("btnGuardar")));
        EXPECT_EQ(dlg->texts(), QStringList{QString::fromUtf8(k.mensaje)});
        if (*k.foco) {
            // The null test makes a misspelt field name fail the check instead of crashing the
            // run.
            QWidget *f = v->findChild<QWidget *>(QString::fromLatin1(k.foco));
            EXPECT_TRUE(f && f->hasFocus());
        }
        EXPECT_EQ(qv::test::huellaTablas(business()), antes);
        delete v.data();
    }
}

// Pick-up and delivery tariffs: the demo's 1,000 kg ranges listed on one
// row; a range above them stored for both kinds at once at its date and read
// back through the tariff function the waybill prices with; a range ending
// below its start, or overlapping a range of the same type and date, refused
// leaving nothing.
TEST_F(CatalogosTarifas, PickUpAndDeliveryTariffsStoredAndReadByTheWaybill) {
    auto *w = abre<TfrmAltaTarifaRecEntrega>("TfrmAltaTarifaRecEntrega", "ALTA DE TARIFAS DE RECOLECCIÓN Y ENTREGA");
    auto *u = w->ui.get();
    ModeloRejilla *m = w->lista().modelo();
    ASSERT_EQ(m->rowCount(), 1);
    // The model is addressed by column first and row second: these calls walk along the single
    // row.
    EXPECT_EQ(m->celda(0, 0), QStringLiteral("1"));
    EXPECT_EQ(m->celda(1, 0), QStringLiteral("1,000.00"));
    EXPECT_EQ(m->celda(2, 0), QStringLiteral("Domicilio del remitente"));
    EXPECT_EQ(m->celda(4, 0), QStringLiteral("Mismo domicilio"));
    EXPECT_EQ(m->celda(5, 0), QStringLiteral("350.00"));
    EXPECT_EQ(u->edtDesde->text(), QStringLiteral("1.00"));

    // The focus is set first so that the Enter leaves from this combo and moves on along the
    // chain.
    const auto elige = [](QComboBox *c, const char *texto) {
        c->setFocus();
        c->setCurrentIndex(c->findText(QString::fromUtf8(texto)));
        enter(c);
    };
    elige(u->cbxRecoleccion, "Domicilio del remitente");
    clic(u->btnLimpiar);
    // With a pick-up type chosen, the proposed start follows the end of its stored range: 1,000 +
    // 1 = 1,001. At opening, with no type chosen, it was 1.
    EXPECT_EQ(u->edtDesde->text(), QStringLiteral("1,001.00"));
    u->dtpFecha->setDate(QDate(2024, 6, 1));
    enter(u->edtDesde);
    teclea(u->edtHasta, QStringLiteral("2000"));
    elige(u->cbxRecoleccion, "Domicilio del remitente");
    // After the type is chosen the focus must land on its tariff; otherwise the amount would be
    // typed into another field.
    ASSERT_TRUE(u->edtTarRecoleccion->hasFocus());
    teclea(u->edtTarRecoleccion, QStringLiteral("450"));
    elige(u->cbxEntrega, "Mismo domicilio");
    teclea(u->edtTarEntrega, QStringLiteral("300"));
    ASSERT_TRUE(u->btnGuardar->hasFocus());
    enter(u->btnGuardar);
    EXPECT_EQ(dlg->texts(), QStringList());
    const int rec = func->IDRecoleccionPorNombre(QStringLiteral("Recolección"), QStringLiteral("Domicilio del remitente"));
    const int ent = func->IDRecoleccionPorNombre(QStringLiteral("Entrega"), QStringLiteral("Mismo domicilio"));
    // Looks up the tariff for a weight on a date, passing the weight as the lower limit parameter.
    // Currency is not a built-in QVariant type, hence fromValue.
    const auto tarifa = [&](const char *tipo, int id, const QDate &fecha, int kilos) {
        return lee(fnc->TarifaRecEntrega, {{"pTipoRecEntrega", QString::fromUtf8(tipo)},
                                           {"pIDRecEntrega", id},
                                           {"pFecha", fecha},
                                           {"pLimInferior", QVariant::fromValue(qv::Currency(kilos))}});
    };
    // 1,500 kg lies inside the new 1,001 to 2,000 range, and 15 June comes after its start on 1
    // June.
    EXPECT_EQ(tarifa("Recolección", rec, QDate(2024, 6, 15), 1500), qv::Currency(450));
    // 2,000 is the very end of the range and still gets its tariff: the upper limit is included.
    EXPECT_EQ(tarifa("Entrega", ent, QDate(2024, 6, 15), 2000), qv::Currency(300));
    // One day before the new tariff starts, 1,500 kg is above the demo's 1,000 kg range as well,
    // so nothing applies and the amount is zero.
    EXPECT_EQ(tarifa("Recolección", rec, QDate(2024, 5, 31), 1500), qv::Currency());
    // The new range leaves the one below it alone: 800 kg is still priced at the demo's 350.
    EXPECT_EQ(tarifa("Recolección", rec, QDate(2024, 6, 15), 800), qv::Currency(350));

    struct Caso {
        const char *desde, *hasta, *mensaje, *foco;
    };
    // The first row ends before it starts. The second, 1,500 to 2,500, overlaps the 1,001 to 2,000
    // range stored above. The last two separate an empty start from one that can't be read as a
    // number, each with its own message.
    const Caso casos[] = {
        {"3000", "2500", "La cantidad final debe ser mayor o igual a la inicial, verifique", "edtHasta"},
        {"1500", "2500", "El rango de kilogramos se encima con otra tarifa de Recolección de la misma fecha, verifique",
         "edtDesde"},
        {"", "2500", "Capture un número inicial", "edtDesde"},
        {"1o", "2500", "'1o' no es un valor numérico válido.", "edtDesde"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.mensaje);
        const QStringList antes = qv::test::huellaTablas(business());
        // Leaving "Hasta :" shows the tariff in force there: typed after it.
        u->edtTarRecoleccion->setFocus();
        // The same date as the stored range, since an overlap counts only among tariffs of one
        // type and date.
        u->dtpFecha->setDate(QDate(2024, 6, 1));
        u->edtDesde->setText(QString::fromLatin1(k.desde));
        u->edtHasta->setText(QString::fromLatin1(k.hasta));
        u->cbxRecoleccion->setCurrentIndex(1);
        // A valid tariff is filled in so that the range is the one thing wrong with the record.
        u->edtTarRecoleccion->setText(QStringLiteral("500"));
        // Cleared after the fields are set, so the list holds what the save says and nothing from
        // the filling.
        dlg->clear();
        clic(u->btnGuardar);
        EXPECT_EQ(dlg->texts(), QStringList{QString::fromUtf8(k.mensaje)});
        EXPECT_TRUE(w->findChild<QWidget *>(QString::fromLatin1(k.foco))->hasFocus());
        EXPECT_EQ(qv::test::huellaTablas(business()), antes);
    }
}

// Tariffs per city and class: the city's most recent group shown; a new
// class stored at its date shows in the city's row at once and is what the
// waybill reads from that date, the other classes keeping their own newest.
TEST_F(CatalogosTarifas, CityClassTariffStoredAndReadByTheWaybill) {
    auto *w = abre<TfrmAltaTarifaClaseCiudad>("TfrmAltaTarifaClaseCiudad", "ALTA DE TARIFAS DE FRACCIONES - CLASE");
    auto *u = w->ui.get();
    ModeloRejilla *m = w->lista().modelo();
    ASSERT_EQ(m->rowCount(), 1);
    EXPECT_EQ(m->celda(0, 0), QStringLiteral("GDL-Guadalajara"));
    EXPECT_EQ(m->celda(1, 0), QStringLiteral("1,500.00"));
    // Column 0 is the city and the classes follow, so column 3 is class 3, which has no tariff yet
    // and shows as 0.00.
    EXPECT_EQ(m->celda(3, 0), QStringLiteral("0.00"));

    dlg->clear();
    clic(u->btnGuardar);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Seleccione una ciudad")});
    u->cbxCveCiudad->setFocus();
    u->cbxCveCiudad->setCurrentIndex(u->cbxCveCiudad->findText(QStringLiteral("GDL")));
    enter(u->cbxCveCiudad);
    EXPECT_EQ(u->edtCiudad->text(), QStringLiteral("Guadalajara"));
    // Choosing the city loads its tariffs into the fields, so they have to be emptied below to
    // test a save with none.
    EXPECT_EQ(u->edt1a->text(), QStringLiteral("1,500.00"));
    ASSERT_TRUE(u->edt1a->hasFocus());
    for (QLineEdit *e : {u->edt1a, u->edt2a, u->edt3a, u->edt4a, u->edt5a}) e->clear();
    dlg->clear();
    clic(u->btnGuardar);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral(
                                "No ha capturado ninguna tarifa, si no tiene tarifas no es necesario guardarlas")});
    EXPECT_TRUE(u->edt1a->hasFocus());
    u->dtpFecha->setDate(QDate(2024, 6, 1));
    // A bare Enter leaves a class blank. Class 3 alone gets an amount, so the save must store that
    // one and not write zeros for the other four.
    enter(u->edt1a);
    enter(u->edt2a);
    teclea(u->edt3a, QStringLiteral("900"));
    enter(u->edt4a);
    enter(u->edt5a);
    ASSERT_TRUE(u->btnGuardar->hasFocus());
    dlg->clear();
    enter(u->btnGuardar);
    EXPECT_EQ(dlg->texts(), QStringList());
    // Read from the model obtained at opening: the list is refreshed in place, without reopening
    // the window.
    EXPECT_EQ(m->celda(3, 0), QStringLiteral("900.00"));
    EXPECT_EQ(u->cbxCveCiudad->currentIndex(), 0);
    const int gdl = idCiudad("GDL");
    const auto tarifa = [&](int clase, const QDate &fecha) {
        return lee(fnc->TarifaClaseCiudad, {{"pIDCiudad", gdl}, {"pNumClase", clase}, {"pFecha", fecha}});
    };
    // The new tariff counts from 1 June. On 31 May, the next line, class 3 has none and gives
    // zero.
    EXPECT_EQ(tarifa(3, QDate(2024, 6, 15)), qv::Currency(900));
    EXPECT_EQ(tarifa(3, QDate(2024, 5, 31)), qv::Currency());
    // Class 1 was left blank in the save and keeps its older 1,500: the newest tariff is sought
    // per class, not per city.
    EXPECT_EQ(tarifa(1, QDate(2024, 6, 15)), qv::Currency(1500));
}

// Plays the part of the settlement window: a QWidget so that it can open the dialog, and a
// ReceptorUnidad so that it can be handed the unit. It keeps a list and not just the last unit, so
// a second hand-back would be noticed.
class LlamadoraUnidad : public QWidget, public ReceptorUnidad {
public:
    void RecibeUnidad(const UnidadDevuelta &d) override { recibidas.append(d); }
    QList<UnidadDevuelta> recibidas;
};

// Gas units: each kind numbered on its own, registered with its checks,
// changed after the confirmation only when something differs, and handed
// back to the settlement as it closes.
TEST_F(CatalogosTarifas, GasUnitsRegisteredChangedAndHandedBack) {
    auto *w = abre<TfrmAltaCamiones>("TfrmAltaCamiones", "  -  ALTA DE CARBURACIÓN", {{"TipoUnidad", "Carburación"}});
    auto *u = w->ui.get();
    EXPECT_EQ(u->edtNumCamion->text(), QStringLiteral("1"));
    // isHidden() tells whether the panel itself was hidden, whether or not its window is on
    // screen.
    EXPECT_TRUE(u->pnlDetalles->isHidden());
    enter(u->edtNumCamion);
    teclea(u->edtClaveCamion, QStringLiteral("CAR1"));
    dlg->clear();
    clic(u->btnGuardar);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Capture una descripción")});
    EXPECT_TRUE(u->mmoDescripcion->hasFocus());
    // The description is a memo and not a line edit, so it is typed with plain key clicks and left
    // with a separate Enter.
    QTest::keyClicks(u->mmoDescripcion, QStringLiteral("Dispensador norte"));
    enter(u->mmoDescripcion);
    // The thousands separator is accepted on typing and the value is shown again with two
    // decimals; 1,500 is stored as 15000000.
    teclea(u->edtCapacidadMax, QStringLiteral("1,500"));
    EXPECT_EQ(u->edtCapacidadMax->text(), QStringLiteral("1,500.00"));
    teclea(u->edtLimiteCarga, QStringLiteral("99999"));
    ASSERT_TRUE(u->btnGuardar->hasFocus());
    dlg->clear();
    enter(u->btnGuardar);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Se ha guardó correctamente el registro")});
    EXPECT_EQ(uno(QStringLiteral("SELECT capacidadmax FROM camiones WHERE tipocamion = 'Carburación' AND numcamion = 1")),
              15000000);
    EXPECT_EQ(u->edtNumCamion->text(), QStringLiteral("2"));

    teclea(u->edtNumCamion, QStringLiteral("1"));
    EXPECT_EQ(u->btnGuardar->text(), QStringLiteral("&Modificar"));
    EXPECT_EQ(u->edtLimiteCarga->text(), QStringLiteral("99,999.00"));
    dlg->clear();
    clic(u->btnGuardar);
    // Saving a looked-up unit with nothing altered asks nothing and says nothing.
    EXPECT_EQ(dlg->texts(), QStringList());
    qv::test::escribeComoUsuario(u->edtLimiteCarga, QStringLiteral("50000"));
    dlg->answer(Answer::Yes);
    clic(u->btnGuardar);
    EXPECT_EQ(dlg->texts(), (QStringList{QStringLiteral("Se actualizará la información modificada ¿Desea continuar?"),
                                         QStringLiteral("Se actualizó correctamente la información")}));
    // 50,000 x 10,000 = 500000000, so the new limit replaced the 99,999 stored first.
    EXPECT_EQ(uno(QStringLiteral("SELECT limitecarga FROM camiones WHERE tipocamion = 'Carburación' AND numcamion = 1")),
              500000000);
    // The u pointer ends with the window; the dialog opened below is a new instance with its own
    // fields.
    delete w;

    // The settlement gets the unit looked up, with its stored limit.
    business().execute(QStringLiteral("INSERT INTO camiones (idempresa, idsucursal, tipocamion, numcamion, clavecamion, "
                                      "limitecarga) VALUES (1, 1, 'Plataformas', 1, 'PLA1', 500000000)"));
    LlamadoraUnidad llamadora;
    // Origen comes back unchanged in the unit handed over, which lets a caller know which request
    // it answers.
    QPointer<QWidget> v = qv::shell::VentanasRegistro::abreDialogo(
        &llamadora, QStringLiteral("TfrmAltaCamiones"),
        {{QStringLiteral("Origen"), QStringLiteral("Liquidacion")}, {QStringLiteral("TipoUnidad"), QStringLiteral("Plataformas")}});
    auto *d = static_cast<TfrmAltaCamiones *>(v.data());
    // Plataformas has its own numbering: unit 1 was just inserted, so 2 is proposed, whatever gas
    // units exist.
    EXPECT_EQ(d->ui->edtNumCamion->text(), QStringLiteral("2"));
    teclea(d->ui->edtNumCamion, QStringLiteral("1"));
    // Leaving the dialog is what hands the unit over; nothing is saved for it.
    clic(d->ui->btnSalir);
    ASSERT_EQ(llamadora.recibidas.size(), 1);
    EXPECT_EQ(llamadora.recibidas.first().origen, QStringLiteral("Liquidacion"));
    EXPECT_EQ(llamadora.recibidas.first().numCamion, 1);
    EXPECT_EQ(llamadora.recibidas.first().limiteCarga, qv::Currency(50000));
}

// Where the next settlement starts, by kind and load limit.
TEST(LecturaLiquidacion, NextInitialReadingRollsOverByKind) {
    using qv::Currency;
    // Past its limit a Carburación reading keeps the excess, 100,250 - 100,000 = 250, while a
    // Camion Repartidor starts again at 0 and a Plataformas goes on from 5,200. Below the limit
    // the previous reading carries over. A limit of 0 means there is none, so even 100,250 stays
    // as it is.
    const struct {
        const char *tipo;
        int limite, previa, inicial;
    } casos[] = {
        {"Carburación", 100000, 100250, 250}, {"Carburación", 100000, 90000, 90000},
        {"Camion Repartidor", 5000, 5200, 0}, {"Camion Repartidor", 5000, 4800, 4800},
        {"Plataformas", 5000, 5200, 5200},   {"Carburación", 0, 100250, 100250},
        {"Camion Repartidor", 0, 5200, 5200},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(std::string(k.tipo) + " " + std::to_string(k.limite) + " " + std::to_string(k.previa));
        EXPECT_EQ(qv::freight::lecturaInicialSiguiente(QString::fromUtf8(k.tipo), Currency(k.limite), Currency(k.previa)),
                  Currency(k.inicial));
    }
}

// A dispenser settled from the window: its first settlement starts at the
// unit's own reading, attaches the unattached remissions of its salesman of
// the day and the day before (litres summed, none counting 0), skips the one
// of two days before, the one already attached and the one of another branch; the next settlement
// starts after the limit; an operative user cannot change a stored one.
TEST_F(CatalogosTarifas, SettlementAttachesTheRemissionsOfTwoDays) {
    // Prepares the rows directly in the database, as the point here is what the settlement window
    // does with them. The unit is given a limit of 100,000 and a starting reading of 99,900.
    auto sql = [this](const QString &t) { business().execute(t); };
    sql(QStringLiteral("INSERT INTO camiones (idempresa, idsucursal, tipocamion, numcamion, clavecamion, limitecarga, "
                       "lecturainicial) VALUES (1, 1, 'Carburación', 1, 'CAR1', 1000000000, 999000000)"));
    const int unidad = int(uno(QStringLiteral("SELECT idcamion FROM camiones WHERE tipocamion = 'Carburación'")));
    sql(QStringLiteral("INSERT INTO vendedores (idempresa, idsucursal, numvendedor, nomvendedor, idcamion) "
                       "VALUES (1, 1, 90, 'Despachador Uno', %1)").arg(unidad));
    const int vendedor = int(uno(QStringLiteral("SELECT idvendedor FROM vendedores WHERE numvendedor = 90")));
    // Adds a remission of the salesman and, when it has litres, one detail row. The branch is 1
    // unless given.
    const auto remision = [&](int numero, const char *fecha, int litros, int sucursal = 1) {
        sql(QStringLiteral("INSERT INTO remisiones (idempresa, idsucursal, idvendedor, numremision, fecharemision) "
                           "VALUES (1, %4, %1, %2, '%3')")
                .arg(vendedor)
                .arg(numero)
                .arg(QString::fromLatin1(fecha))
                .arg(sucursal));
        // Without litres there is no detail row at all, so the sum over the details finds nothing
        // and must still be stored as 0.
        if (litros != 0)
            sql(QStringLiteral("INSERT INTO \"remisiones detalles\" (idremision, cantidad) SELECT idremision, %1 FROM "
                               "remisiones WHERE numremision = %2 AND idvendedor = %3")
                    .arg(qint64(litros) * 10000).arg(numero).arg(vendedor));
    };
    // Against the settlement date of 10 June, 901 is two days before and stays out, 902 is the day
    // before and 903 the evening of the day itself.
    remision(901, "2024-06-08 10:00:00", 50);
    remision(902, "2024-06-09 10:00:00", 120);
    remision(903, "2024-06-10 18:00:00", 0);
    remision(904, "2024-06-10 09:00:00", 80);
    // The salesman serves the company's other branch too: its remission of
    // the day is that branch's, never this settlement's.
    remision(905, "2024-06-10 11:00:00", 300, 2);
    // 904 already belongs to an older settlement.
    sql(QStringLiteral("INSERT INTO \"liquidaciones de camiones\" (idempresa, idsucursal, tipoliquidacion, idcamion, "
                       "numliquidacion, lecturainicial, lecturafinal, fecha) VALUES (1, 1, 'Carburación', %1, 7, 0, "
                       "10000, '2024-05-01')").arg(unidad));
    sql(QStringLiteral("INSERT INTO \"liquidaciones de camiones registro\" (idliquidacion, idremision, cantidadpagada) "
                       "SELECT l.idliquidacion, r.idremision, 0 FROM \"liquidaciones de camiones\" l, remisiones r "
                       "WHERE l.numliquidacion = 7 AND r.numremision = 904"));
    // With settlement 7 deleted the unit has none left, so the window proposes number 1 and starts
    // from the unit's own reading, while 904 must still stay out.
    sql(QStringLiteral("DELETE FROM \"liquidaciones de camiones\" WHERE numliquidacion = 7"));

    auto *w = abre<TfrmAltaLiqCamiones>("TfrmAltaLiqCamiones", "  -  ALTA DE CARBURACIÓN", {{"TipoUnidad", "Carburación"}});
    auto *u = w->ui.get();
    EXPECT_EQ(u->lbledtNumCamion->text(), QStringLiteral("Carburación No."));
    // The unit's number brings in the driver, the next settlement number and the initial reading,
    // and the focus goes to the final reading, the first thing left to type.
    teclea(u->edtNumCamion, QStringLiteral("1"));
    EXPECT_EQ(u->edtChofer->text(), QStringLiteral("90  Despachador Uno"));
    EXPECT_EQ(u->edtNumLiquidacion->text(), QStringLiteral("1"));
    EXPECT_EQ(u->edtLecIni->text(), QStringLiteral("99,900.00"));
    ASSERT_TRUE(u->edtLecFin->hasFocus());
    // 99,800 is below the initial 99,900 and must be refused.
    teclea(u->edtLecFin, QStringLiteral("99800"));
    u->dtpFecha->setDate(QDate(2024, 6, 10));
    dlg->clear();
    clic(u->btnGuardar);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("La lectura final debe ser mayor a la inicial")});
    // A final reading above the unit's limit is accepted: the roll-over takes place when the next
    // settlement starts.
    qv::test::escribeComoUsuario(u->edtLecFin, QStringLiteral("100250"));
    dlg->clear();
    clic(u->btnGuardar);
    EXPECT_EQ(dlg->texts(), QStringList());
    EXPECT_TRUE(u->edtNumCamion->text().isEmpty());
    // 100,250 - 99,900 = 350 litres, stored as 3500000.
    EXPECT_EQ(uno(QStringLiteral("SELECT litrosvendidos FROM \"liquidaciones de camiones\" WHERE numliquidacion = 1")),
              3500000);
    // Folds the attached remissions into one text of number:litres, so a missing and an extra one
    // both show. The function that joins rows differs by database, hence the swap to string_agg on
    // Postgres. The 120 litres of 902 read 1200000; 901, 904 and 905 must not appear.
    EXPECT_EQ(texto(QStringLiteral("SELECT GROUP_CONCAT(x, ',') FROM (SELECT r.numremision || ':' || g.cantidadpagada "
                                   "AS x FROM \"liquidaciones de camiones registro\" g JOIN remisiones r ON "
                                   "r.idremision = g.idremision JOIN \"liquidaciones de camiones\" l ON "
                                   "l.idliquidacion = g.idliquidacion WHERE l.numliquidacion = 1 ORDER BY "
                                   "r.numremision) t")
                        .replace(QStringLiteral("GROUP_CONCAT(x, ',')"),
                                 qv::test::onPostgres() ? QStringLiteral("string_agg(x, ',')")
                                                        : QStringLiteral("GROUP_CONCAT(x, ',')"))),
              QStringLiteral("902:1200000,903:0"));

    // The next one rolls over the limit of 100,000.
    teclea(u->edtNumCamion, QStringLiteral("1"));
    EXPECT_EQ(u->edtNumLiquidacion->text(), QStringLiteral("2"));
    // The last final reading, 100,250, less the limit of 100,000 leaves 250.
    EXPECT_EQ(u->edtLecIni->text(), QStringLiteral("250.00"));
    // A stored one, for an operative user, stays as it is.
    dbm().EsUsuario = true;
    // Typing the number of a stored settlement loads it. For this user the reading then becomes
    // read-only and the save button is disabled, so no change can be started.
    teclea(u->edtNumLiquidacion, QStringLiteral("1"));
    EXPECT_EQ(u->edtLecFin->text(), QStringLiteral("100,250.00"));
    EXPECT_TRUE(u->edtLecFin->isReadOnly());
    EXPECT_FALSE(u->btnGuardar->isEnabled());
}

// The unit search of the settlement: a double click on a unit hands it back
// with its next settlement; closed without a choice it empties the unit.
TEST_F(CatalogosTarifas, UnitSearchHandsTheChosenUnitToTheSettlement) {
    business().execute(QStringLiteral("INSERT INTO camiones (idempresa, idsucursal, tipocamion, numcamion, clavecamion, "
                                      "descripcion, lecturainicial) VALUES (1, 1, 'Plataformas', 4, 'P4', "
                                      "'Plataforma sur', 1230000)"));
    auto *w = abre<TfrmAltaLiqCamiones>("TfrmAltaLiqCamiones", "  -  ALTA DE PLATAFORMAS", {{"TipoUnidad", "Plataformas"}});
    auto *u = w->ui.get();
    clic(u->btnBuscarCamiones);
    // The search window is reached through its shared pointer, which is set while the window
    // exists and must be null again once it is gone.
    ASSERT_TRUE(frmBusquedaCamiones);
    QTableView *g = frmBusquedaCamiones->ui->grdCamiones;
    EXPECT_EQ(g->model()->index(0, 1).data().toString(), QStringLiteral("Plataforma sur"));
    // Pending layout work is done first, so that visualRect gives the cell's final place. The
    // point is in viewport coordinates, which is why the clicks go to the viewport and not to the
    // table.
    QApplication::processEvents();
    const QPoint celda = g->visualRect(g->model()->index(0, 0)).center();
    // A real double click begins with a single one, which also makes the cell current.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, celda);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, celda);
    // Carries out deletions put off with deleteLater, which an ordinary pass over the events may
    // leave pending; the check that the window is gone depends on it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmBusquedaCamiones);
    EXPECT_EQ(u->edtNumCamion->text(), QStringLiteral("4"));
    // The unit has no settlement yet, so its first is number 1 and starts at its own reading,
    // 1230000 / 10,000 = 123.
    EXPECT_EQ(u->edtNumLiquidacion->text(), QStringLiteral("1"));
    EXPECT_EQ(u->edtLecIni->text(), QStringLiteral("123.00"));
    clic(u->btnBuscarCamiones);
    ASSERT_TRUE(frmBusquedaCamiones);
    clic(frmBusquedaCamiones->ui->btnSalida);
    // Leaving the search without a choice drops the unit picked before: an id of 0 means no unit,
    // and the reading goes back to zero with it.
    EXPECT_EQ(w->IDCamion, 0);
    EXPECT_EQ(u->edtLecIni->text(), QStringLiteral("0.00"));
}

}  // namespace
