// The carrier's catalogues of drivers, trucks and permit holders, driven by
// keys and mouse on the demo firm: numbers proposed and taken through the
// numbering helper, looked up by number, changed after the confirmation,
// saved in one unit of work, refused with the procedure's message leaving
// nothing, and handed back to the windows that open them as dialogs.
#include "freight/ReceptorChofer.h"
#include "freight/TfrmAltaCamionesTrans.h"
#include "freight/TfrmAltaChofer.h"
#include "freight/TfrmAltaPermisionarios.h"
#include "platform/sheet/ModeloRejilla.h"
#include "tests/freight/CatalogosFletesFixture.h"
#include "tests/support/RechazoPorPaso.h"
#include "ui_TfrmAltaCamionesTrans.h"
#include "ui_TfrmAltaChofer.h"
#include "ui_TfrmAltaPermisionarios.h"

#include <QTableView>

namespace {

using qv::test::escribeComoUsuario;
using qv::ui::Answer;

class CatalogosFletes : public qv::test::CatalogosFletesFixture {
protected:
    // Counts the whole table without a filter, so tests compare it with an earlier count to prove
    // that a refused save stored nothing.
    int choferes() { return int(uno(QStringLiteral("SELECT COUNT(*) FROM choferes"))); }
    // A new driver's names and RFC typed with Enter from field to field.
    void capturaChofer(TfrmAltaChofer *w, const char *paterno, const char *rfc) {
        // The second surname and given name are fixed, so the stored full name is paterno plus "
        // Ruiz Ana": "Gomez" becomes "Gomez Ruiz Ana", the text later assertions look for. The
        // number field isn't touched, so the driver is saved under the number the window proposed.
        auto *u = w->ui.get();
        teclea(u->edtAPaterno, QString::fromUtf8(paterno));
        teclea(u->edtAMaterno, QStringLiteral("Ruiz"));
        teclea(u->edtNombres, QStringLiteral("Ana"));
        escribeComoUsuario(u->edtRFCFisica, QString::fromLatin1(rfc));
        enter(u->edtRFCFisica);
        teclea(u->edtCalle, QStringLiteral("Hidalgo"));
        teclea(u->edtNumExterior, QStringLiteral("15"));
        teclea(u->edtNumInterior, QString());
        teclea(u->edtColonia, QStringLiteral("Obrera"));
        teclea(u->edtCodigoPostal, QStringLiteral("64010"));
    }
};

// Plays the window that asked for a driver. It has to be a QWidget to open the dialog and a
// ReceptorChofer to get the result. It keeps every delivery in a list, so a test can tell none,
// one and several apart.
class LlamadoraChofer : public QWidget, public ReceptorChofer {
public:
    void RecibeChofer(const ChoferDevuelto &c) override { recibidos.append(c); }
    QList<ChoferDevuelto> recibidos;
};

// From the menu: number 2 proposed after the demo's driver, typed with Enter
// to "Guardar", stored with its RFC without separators and no subaccount,
// appended to the list; the next number is proposed again.  Typing number 1
// shows the stored driver; saving it unchanged asks nothing, a new postal
// code asks and is stored.
TEST_F(CatalogosFletes, DriverRegisteredAndChangedFromTheMenu) {
    auto *w = abre<TfrmAltaChofer>("TfrmAltaChofer", "  -  ALTA DE CHOFERES");
    auto *u = w->ui.get();
    // The title joins RazonSocial, set to "Empresa Demo" in SetUp and shown here in capitals, with
    // the text passed to abre.
    EXPECT_EQ(w->windowTitle(), QStringLiteral("EMPRESA DEMO  -  ALTA DE CHOFERES"));
    EXPECT_EQ(u->edtNumChofer->text(), QStringLiteral("2"));
    auto *lista = static_cast<ModeloRejilla *>(u->grdChoferes->model());
    ASSERT_EQ(lista->rowCount(), 1);
    // celda takes the column first and the row second: the list has one row, so (2, 0) is column 2
    // of row 0, the address put together from street, number, district and postal code.
    EXPECT_EQ(lista->celda(2, 0), QStringLiteral("Av. Constitución 1200, Col. Centro C.P. 64000"));
    enter(u->edtNumChofer);
    EXPECT_TRUE(u->edtAPaterno->hasFocus());
    capturaChofer(w, "Gomez", "GORA-900101-AB1");
    EXPECT_TRUE(u->edtLocalidad->hasFocus());
    // Each Enter is sent straight to the named widget, whichever has the focus, so the loop
    // doesn't check the steps in between; the assertion after it checks only that the last one
    // leads to the button.
    for (QWidget *c : {static_cast<QWidget *>(u->edtLocalidad), static_cast<QWidget *>(u->cbxEntidadFederativa),
                       static_cast<QWidget *>(u->cbxPais), static_cast<QWidget *>(u->edtTelefono1),
                       static_cast<QWidget *>(u->edtTelefono2), static_cast<QWidget *>(u->edtTelefono3),
                       static_cast<QWidget *>(u->edtEmail)})
        enter(c);
    ASSERT_TRUE(u->btnGuardar->hasFocus());
    enter(u->btnGuardar);
    EXPECT_EQ(dlg->texts(), QStringList());
    // Joining the columns checks four values at once, and a NULL in any of them would make the
    // whole text NULL and fail the comparison. The state and country were never typed: Enter just
    // passed through their lists, so these are the values the window had chosen by itself.
    EXPECT_EQ(texto(QStringLiteral("SELECT rfc || '|' || nomchofer || '|' || estado || '|' || pais FROM choferes "
                                   "WHERE numchofer = 2")),
              QStringLiteral("GORA900101AB1|Gomez Ruiz Ana|Nuevo León|México"));
    // The window was opened without the NomCtaMayor mode that the dialog test passes, and so
    // without a parent account for the driver.
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"cuentas contables entidades\" WHERE nomentidad = 'CHOFER'")),
              0);
    ASSERT_EQ(lista->rowCount(), 2);
    EXPECT_EQ(lista->celda(1, 1), QStringLiteral("Gomez Ruiz Ana"));
    EXPECT_EQ(lista->fondo(1, 1), QColor(216, 228, 248));
    EXPECT_EQ(u->edtNumChofer->text(), QStringLiteral("3"));
    EXPECT_TRUE(u->edtAPaterno->text().isEmpty());

    teclea(u->edtNumChofer, QStringLiteral("1"));
    EXPECT_EQ(u->edtAPaterno->text(), QStringLiteral("Martínez"));
    EXPECT_EQ(u->edtCodigoPostal->text(), QStringLiteral("64000"));
    clic(u->btnGuardar);
    EXPECT_EQ(dlg->texts(), QStringList());
    // Looking the number up again makes the change start from driver 1 as stored, whatever the
    // previous save left in the fields.
    teclea(u->edtNumChofer, QStringLiteral("1"));
    escribeComoUsuario(u->edtCodigoPostal, QStringLiteral("64020"));
    // The answer has to be queued before the click, because the question is asked and answered
    // while clic is still running.
    dlg->answer(Answer::Yes);
    clic(u->btnGuardar);
    // The dialog list was empty before this save, so it holds just the question and the notice, in
    // that order.
    EXPECT_EQ(dlg->texts(), (QStringList{QStringLiteral("Se actualizará la información del chofer ¿Desea continuar?"),
                                         QStringLiteral("Se actualizó correctamente la información del chofer")}));
    EXPECT_EQ(uno(QStringLiteral("SELECT codigopostal FROM choferes WHERE numchofer = 1")), 64020);
    // The changed driver keeps row 0, and its address is rebuilt with the new postal code without
    // reopening the window.
    EXPECT_EQ(lista->celda(2, 0), QStringLiteral("Av. Constitución 1200, Col. Centro C.P. 64020"));
}

// A driver without a name, without surnames or without a person's RFC is
// refused with its reason and the field to mend has the keyboard; nothing
// is stored until all three are there.
TEST_F(CatalogosFletes, DriverWithoutNameOrRFCIsRefused) {
    auto *w = abre<TfrmAltaChofer>("TfrmAltaChofer", "  -  ALTA DE CHOFERES");
    auto *u = w->ui.get();
    const int antes = choferes();
    struct Caso {
        const char *paterno, *nombres, *rfc, *mensaje;
        // A pointer to member names the expected field without needing a window, so the table can
        // be constant; u->*c.foco turns it into the real widget later.
        QLineEdit *Ui::TfrmAltaChofer::*foco;
    };
    // The rows also pin the order of the checks. The first one lacks everything yet gets the
    // message about the name, so the name is checked before the surnames and the RFC. The last one
    // has 3 letters, 6 digits and 3 more characters, 12 in all, where GORA900101AB1 has 4 + 6 + 3
    // = 13.
    const Caso casos[] = {
        {"", "", "", "Debe capturar el nombre del chofer", &Ui::TfrmAltaChofer::edtNombres},
        {"Gomez", "", "GORA900101AB1", "Debe capturar el nombre del chofer", &Ui::TfrmAltaChofer::edtNombres},
        {"", "Ana", "GORA900101AB1", "Debe capturar los apellidos del chofer", &Ui::TfrmAltaChofer::edtAPaterno},
        {"Gomez", "Ana", "", "Debe capturar el RFC del chofer: 13 caracteres, los de una persona física",
         &Ui::TfrmAltaChofer::edtRFCFisica},
        // A company's RFC (12 characters) is no driver's.
        {"Gomez", "Ana", "GOR900101AB1", "Debe capturar el RFC del chofer: 13 caracteres, los de una persona física",
         &Ui::TfrmAltaChofer::edtRFCFisica},
    };
    for (const Caso &c : casos) {
        dlg->clear();
        escribeComoUsuario(u->edtAPaterno, QString::fromUtf8(c.paterno));
        // The second surname stays blank in every case, so paterno alone decides whether there are
        // surnames. The cases with "Gomez" and "Ana" get as far as the RFC check, which shows that
        // one surname is enough.
        escribeComoUsuario(u->edtAMaterno, QString());
        escribeComoUsuario(u->edtNombres, QString::fromUtf8(c.nombres));
        escribeComoUsuario(u->edtRFCFisica, QString::fromLatin1(c.rfc));
        clic(u->btnGuardar);
        EXPECT_EQ(dlg->texts(), QStringList{QString::fromUtf8(c.mensaje)})
            << c.paterno << "|" << c.nombres << "|" << c.rfc;
        EXPECT_TRUE((u->*c.foco)->hasFocus()) << c.mensaje;
        EXPECT_EQ(choferes(), antes);
    }
    // The window still holds "Gomez" and "Ana" from the last case, so only the second surname and
    // the RFC need typing. The save then works in the same window that refused five times.
    dlg->clear();
    escribeComoUsuario(u->edtAMaterno, QStringLiteral("Ruiz"));
    escribeComoUsuario(u->edtRFCFisica, QStringLiteral("GORA900101AB1"));
    clic(u->btnGuardar);
    EXPECT_EQ(dlg->texts(), QStringList());
    EXPECT_EQ(choferes(), antes + 1);
}

// As the collection window's dialog: the driver gets his subaccount under
// "DOCUMENTOS POR COBRAR", bound to him, and goes back to the caller; a
// refusal at any step of that save leaves no driver, subaccount or binding.
TEST_F(CatalogosFletes, DriverDialogCreatesHisSubaccountInOneUnitOfWork) {
    LlamadoraChofer llamadora;
    // The two modes travel by name. Origen comes back unchanged in the delivered driver, so the
    // caller can recognise its own request, and NomCtaMayor names the account under which the
    // subaccount is created.
    QPointer<QWidget> v = qv::shell::VentanasRegistro::abreDialogo(
        &llamadora, QStringLiteral("TfrmAltaChofer"),
        {{QStringLiteral("Origen"), QStringLiteral("Alta Guias CobLiq")},
         {QStringLiteral("NomCtaMayor"), QStringLiteral("DOCUMENTOS POR COBRAR")}});
    ASSERT_TRUE(v);
    auto *w = static_cast<TfrmAltaChofer *>(v.data());
    capturaChofer(w, "Soto", "SORA900101AB1");
    // The driver is typed once, before the helper runs, and the preparation step only clears the
    // dialogs. The test therefore also relies on the window keeping what was typed after each
    // refusal. By the time the helper returns one save has gone through, as the single delivery
    // below shows.
    const int pasos = qv::test::rechazaCadaPaso(
        func->Conexion(), [&] { dlg->clear(); }, [&] { clic(w->ui->btnGuardar); },
        [&](const qv::test::PasoRechazado &) {
            // The QPointer is still set, so a refusal hasn't destroyed the window, and the clerk
            // sees exactly one message for it.
            EXPECT_TRUE(v);
            EXPECT_EQ(dlg->texts().size(), 1);
            EXPECT_TRUE(llamadora.recibidos.isEmpty());
        });
    // The number of calls that could be refused. Adding a call to this save or dropping one
    // changes it, and the test has to follow.
    EXPECT_EQ(pasos, 3);
    // A widget released with deleteLater lives until its deferred delete event is delivered. No
    // event loop is running here to do that, so the event is sent by hand; without it v would
    // still be set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(v);
    ASSERT_EQ(llamadora.recibidos.size(), 1);
    const ChoferDevuelto &c = llamadora.recibidos.first();
    EXPECT_EQ(c.origen, QStringLiteral("Alta Guias CobLiq"));
    // The demo has driver 1, and the refused attempts used up no number, so the new driver is
    // still 2.
    EXPECT_EQ(c.numChofer, 2);
    EXPECT_EQ(c.nomChofer, QStringLiteral("Soto Ruiz Ana"));
    EXPECT_GT(c.idCuentaChofer, 0);
    // Reads the account back from the database, which proves that the binding was stored and not
    // merely reported to the caller.
    EXPECT_EQ(uno(QStringLiteral("SELECT idcuentadocporcob FROM vista_choferes_datos_completos WHERE idchofer = :i"),
                  {{"i", c.idChofer}}),
              c.idCuentaChofer);
    // The catalogue is joined to itself: s is the driver's subaccount and m the account that
    // idantecesor points to. The id is appended as text because texto takes no bound values.
    EXPECT_EQ(texto(QStringLiteral("SELECT m.nomcuentafijo FROM \"catalogo cuentas contables\" s JOIN \"catalogo "
                                   "cuentas contables\" m ON m.idcuentacontable = s.idantecesor WHERE "
                                   "s.idcuentacontable = ") +
                    QString::number(c.idCuentaChofer)),
              QStringLiteral("DOCUMENTOS POR COBRAR"));
}

// A number taken by another clerk meanwhile: the driver is saved under the
// next free one and the clerk is told.
TEST_F(CatalogosFletes, DriverNumberTakenMeanwhileGoesToTheNextOne) {
    auto *w = abre<TfrmAltaChofer>("TfrmAltaChofer", "  -  ALTA DE CHOFERES");
    EXPECT_EQ(w->ui->edtNumChofer->text(), QStringLiteral("2"));
    // This has to run after the window has opened and proposed 2. Inserted earlier, the row would
    // make the window propose 3 and nothing would clash.
    business().execute(
        QStringLiteral("INSERT INTO choferes (idempresa, idsucursal, numchofer, nomchofer) "
                       "VALUES (1, 1, 2, 'Otro Chofer')"));
    capturaChofer(w, "Vega", "VERA900101AB1");
    clic(w->ui->btnGuardar);
    EXPECT_EQ(dlg->texts(),
              QStringList{QStringLiteral("El número 2 ya estaba ocupado: el chofer se guardó con el número 3.")});
    EXPECT_EQ(texto(QStringLiteral("SELECT nomchofer FROM choferes WHERE numchofer = 3")),
              QStringLiteral("Vega Ruiz Ana"));
}

// A truck with its permit holder and driver: both assignments stored with it,
// listed as active; a refusal at any of its three calls leaves no truck and
// no assignment; the number of a stored truck is refused again.
TEST_F(CatalogosFletes, TruckAndItsAssignmentsLandTogether) {
    auto *w = abre<TfrmAltaCamionesTrans>("TfrmAltaCamionesTrans", "  -  ALTA DE CAMIONES");
    auto *u = w->ui.get();
    EXPECT_EQ(u->edtNumCamion->text(), QStringLiteral("2"));
    auto *lista = static_cast<ModeloRejilla *>(u->grdCamiones->model());
    ASSERT_EQ(lista->rowCount(), 1);
    EXPECT_EQ(lista->celda(1, 0), QStringLiteral("Pérez Luna Roberto"));
    // Used as the preparation step, so the whole truck is typed again before every attempt, unlike
    // the driver dialog test, which types once. The number isn't typed: it stays as proposed, and
    // the query below expects truck 2.
    const auto captura = [&] {
        dlg->clear();
        teclea(u->edtPlacas, QStringLiteral("77XY2Z"));
        teclea(u->edtMotor, QStringLiteral("Detroit"));
        teclea(u->edtMarca, QStringLiteral("Freightliner"));
        teclea(u->edtRFV, QStringLiteral("RFV-2"));
        teclea(u->edtModelo, QStringLiteral("M2"));
        // The permit holder is chosen by name and the driver by number. Each has a second list for
        // the other value, and choosing in one is enough: the saved row shows the name of driver
        // 1.
        elige(u->cbxNomPermisionario, QStringLiteral("Pérez Luna Roberto"));
        elige(u->cbxNumChofer, QStringLiteral("1"));
    };
    const int pasos = qv::test::rechazaCadaPaso(
        func->Conexion(), captura, [&] { clic(u->btnGuardar); },
        [&](const qv::test::PasoRechazado &) { EXPECT_EQ(dlg->texts().size(), 1); });
    // One call for the truck and one for each of its two assignments.
    EXPECT_EQ(pasos, 3);
    // A count of 1 shows both that the driver was assigned and that the refused attempts before it
    // left no extra row.
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"camiones choferes\" a JOIN camiones c ON c.idcamion = "
                                 "a.idcamion WHERE c.numcamion = 2 AND c.tipocamion = '' AND a.esactivo = 1")),
              1);
    ASSERT_EQ(lista->rowCount(), 2);
    EXPECT_EQ(lista->celda(2, 1), QStringLiteral("Martínez López Juan"));
    EXPECT_EQ(u->edtNumCamion->text(), QStringLiteral("3"));

    // Enter on a stored number loads that truck, with its permit holder and driver chosen in the
    // lists.
    teclea(u->edtNumCamion, QStringLiteral("1"));
    EXPECT_EQ(u->edtPlacas->text(), QStringLiteral("12AB3C"));
    EXPECT_EQ(u->cbxCvePermisionario->currentText(), QStringLiteral("P01"));
    EXPECT_EQ(u->cbxNomChofer->currentText(), QStringLiteral("Martínez López Juan"));
    dlg->clear();
    clic(u->btnGuardar);
    // Unlike the driver window, this one doesn't update a record it has looked up: saving truck 1
    // is taken as a new truck with a used number. The comparison is exact, so the space at the end
    // of the message counts.
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Ya se encuentra un camión con ese número. ")});
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM camiones WHERE tipocamion = ''")), 2);
}

// The truck window's add buttons open the driver and permit-holder windows
// under "Camiones Trans"; what they save comes back chosen in its lists.
TEST_F(CatalogosFletes, TruckWindowRegistersADriverAndAPermitHolder) {
    auto *w = abre<TfrmAltaCamionesTrans>("TfrmAltaCamionesTrans", "  -  ALTA DE CAMIONES");
    auto *u = w->ui.get();
    // The click returns with the driver window open and not blocking, so the test can go on typing
    // into it through the global frmAltaChofer.
    clic(u->btnAltaChofer);
    ASSERT_TRUE(frmAltaChofer);
    EXPECT_EQ(frmAltaChofer->Origen, QStringLiteral("Camiones Trans"));
    capturaChofer(frmAltaChofer, "Lara", "LARA900101AB1");
    clic(frmAltaChofer->ui->btnGuardar);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The global goes null once the window is destroyed, so it also tells whether the window is
    // still open.
    EXPECT_FALSE(frmAltaChofer);
    EXPECT_EQ(u->cbxNumChofer->currentText(), QStringLiteral("2"));
    EXPECT_EQ(u->cbxNomChofer->currentText(), QStringLiteral("Lara Ruiz Ana"));
    EXPECT_GT(w->IDChofer, 0);

    clic(u->btnAltaPermisionario);
    ASSERT_TRUE(frmAltaPermisionarios);
    auto *p = frmAltaPermisionarios->ui.get();
    teclea(p->edtClave, QStringLiteral("P02"));
    teclea(p->edtAPaterno, QStringLiteral("Rios"));
    teclea(p->edtAMaterno, QStringLiteral("Cano"));
    teclea(p->edtNombres, QStringLiteral("Luis"));
    // No Enter is needed after the last field, because the click on the button follows. The
    // holder's number and commission are left as the window set them.
    escribeComoUsuario(p->edtRFCFisica, QStringLiteral("RICL800101AA1"));
    clic(p->btnGuardar);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmAltaPermisionarios);
    EXPECT_EQ(u->cbxCvePermisionario->currentText(), QStringLiteral("P02"));
    EXPECT_EQ(u->cbxNomPermisionario->currentText(), QStringLiteral("Rios Cano Luis"));
    // The truck window takes in the new permit holder without losing the driver chosen before.
    EXPECT_EQ(u->cbxNomChofer->currentText(), QStringLiteral("Lara Ruiz Ana"));
    dlg->clear();
    // Plates, engine, make and model were never typed: the number, a permit holder and a driver
    // are enough to save a truck.
    clic(u->btnGuardar);
    EXPECT_EQ(dlg->texts(), QStringList());
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM vista_camiones_permisionarios_choferes WHERE numcamion = 2 "
                                 "AND activo = 1 AND cvepermisionario = 'P02' AND nomchofer = 'Lara Ruiz Ana'")),
              1);
}

// Permit holders: the full name in the company's order, the commission
// blank as 0, a key another holder has refused with the procedure's message
// and the capture kept.
TEST_F(CatalogosFletes, PermitHoldersSavedAndADuplicateKeyRefused) {
    EXPECT_EQ(
        nombrePermisionario(QStringLiteral("rezeve"), QStringLiteral("P"), QStringLiteral("M"), QStringLiteral("N")),
        QStringLiteral("N P M"));
    // The parts are joined with single spaces and not trimmed, so two empty surnames leave two
    // spaces before "N". This company puts the surnames first, where the one above starts with the
    // given name.
    EXPECT_EQ(nombrePermisionario(QStringLiteral("DEMO"), QString(), QString(), QStringLiteral("N")),
              QStringLiteral("  N"));
    auto *w = abre<TfrmAltaPermisionarios>("TfrmAltaPermisionarios", "  -  ALTA DE PERMISIONARIOS");
    auto *u = w->ui.get();
    EXPECT_EQ(u->edtNumPermisionario->text(), QStringLiteral("2"));
    enter(u->edtNumPermisionario);
    EXPECT_TRUE(u->edtClave->hasFocus());
    teclea(u->edtClave, QStringLiteral("P01"));
    teclea(u->edtAPaterno, QStringLiteral("Rios"));
    teclea(u->edtAMaterno, QStringLiteral("Cano"));
    teclea(u->edtNombres, QStringLiteral("Luis"));
    escribeComoUsuario(u->edtRFCFisica, QStringLiteral("RICL800101AA1"));
    enter(u->edtRFCFisica);
    EXPECT_TRUE(u->edtPorcComision->hasFocus());
    enter(u->edtPorcComision);
    enter(u->btnGuardar);
    // P01 is the key of the demo's own permit holder. The space at the end belongs to the message.
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Ya se encuentra ese clave para un permisionario. ")});
    EXPECT_EQ(u->edtClave->text(), QStringLiteral("P01"));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM permisionarios")), 1);
    // Only the key is typed again, so this save succeeds only if the refusal kept the names and
    // the RFC.
    escribeComoUsuario(u->edtClave, QStringLiteral("P02"));
    dlg->clear();
    clic(u->btnGuardar);
    EXPECT_EQ(dlg->texts(), QStringList());
    EXPECT_EQ(texto(QStringLiteral("SELECT nompermisionario || '|' || rfc || '|' || porccomision FROM permisionarios "
                                   "WHERE numpermisionario = 2")),
              QStringLiteral("Rios Cano Luis|RICL800101AA1|0"));
    auto *lista = static_cast<ModeloRejilla *>(u->grdPermisionarios->model());
    ASSERT_EQ(lista->rowCount(), 2);
    // The blank commission is stored as 0, but the list shows it with two decimals.
    EXPECT_EQ(lista->celda(4, 1), QStringLiteral("0.00"));
    EXPECT_EQ(u->edtNumPermisionario->text(), QStringLiteral("3"));
}

// Each window's checks: the message, the field that takes the focus, and
// nothing written.
TEST_F(CatalogosFletes, ChecksRefuseWithTheirMessageAndFocus) {
    // The windows have different Ui types, so the button and the field are given by object name
    // and looked up at run time. An empty foco means that the case makes no claim about the focus.
    struct Caso {
        const char *clase, *titulo;
        std::function<void(QWidget *)> captura;
        const char *boton, *mensaje, *foco;
    };
    // These casts are unchecked, so each case has to use the helper that matches its clase. The
    // captures in the table hold the helpers by reference, which works because both live until the
    // test ends.
    const auto chofer = [](QWidget *v) { return static_cast<TfrmAltaChofer *>(v)->ui.get(); };
    const auto camion = [](QWidget *v) { return static_cast<TfrmAltaCamionesTrans *>(v)->ui.get(); };
    const auto perm = [](QWidget *v) { return static_cast<TfrmAltaPermisionarios *>(v)->ui.get(); };
    // Each case starts from a new window and fills in just enough to reach the check it is about,
    // so the table also fixes their order. "2a" and "CP1" are reported while the driver's names
    // are still empty, so both numbers are converted before the name is checked.
    const Caso casos[] = {
        {"TfrmAltaChofer", "", [&](QWidget *v) { chofer(v)->edtNumChofer->clear(); }, "btnGuardar",
         "Debe capturar el número del chofer", "edtNumChofer"},
        {"TfrmAltaChofer", "", [&](QWidget *v) { chofer(v)->edtNumChofer->setText(QStringLiteral("2a")); },
         "btnGuardar", "'2a' no es un valor entero válido", ""},
        {"TfrmAltaChofer", "", [&](QWidget *v) { chofer(v)->edtCodigoPostal->setText(QStringLiteral("CP1")); },
         "btnGuardar", "'CP1' no es un valor entero válido", ""},
        {"TfrmAltaCamionesTrans", "", [&](QWidget *v) { camion(v)->edtNumCamion->clear(); }, "btnGuardar",
         "Capture un número para el camión", "edtNumCamion"},
        {"TfrmAltaCamionesTrans", "", [](QWidget *) {}, "btnGuardar", "Seleccione un permisionario",
         "cbxNomPermisionario"},
        {"TfrmAltaCamionesTrans", "",
         [&](QWidget *v) {
             // Choosing a permit holder gets past the first check, so the next thing missing is
             // the driver. activated is emitted by hand for the same reason as in elige.
             auto *c = camion(v)->cbxCvePermisionario;
             c->setCurrentIndex(1);
             emit c->activated(1);
         },
         "btnGuardar", "Seleccione un chofer", "cbxNomChofer"},
        {"TfrmAltaPermisionarios", "", [&](QWidget *v) { perm(v)->edtNumPermisionario->setText(QStringLiteral("0")); },
         "btnGuardar", "Captura correctamente el número del permisionario", "edtNumPermisionario"},
        {"TfrmAltaPermisionarios", "", [](QWidget *) {}, "btnGuardar",
         "Captura correctamente la clave del permisionario", "edtClave"},
        {"TfrmAltaPermisionarios", "",
         [&](QWidget *v) {
             perm(v)->edtClave->setText(QStringLiteral("P9"));
             // 11 characters, two short of a person's RFC. The key is filled in because it is
             // checked first.
             perm(v)->edtRFCFisica->setText(QStringLiteral("RICL800101A"));
         },
         "btnGuardar", "Captura correctamente el RFC del permisionario", "edtRFCFisica"},
        {"TfrmAltaPermisionarios", "",
         [&](QWidget *v) {
             // With a valid key and RFC, the missing name is next in line, and the focus goes to
             // the first surname.
             perm(v)->edtClave->setText(QStringLiteral("P9"));
             perm(v)->edtRFCFisica->setText(QStringLiteral("RICL800101AA1"));
         },
         "btnGuardar", "Capture correctamente el nombre del permisionario", "edtAPaterno"},
        {"TfrmAltaPermisionarios", "",
         [&](QWidget *v) {
             perm(v)->edtClave->setText(QStringLiteral("P9"));
             perm(v)->edtRFCFisica->setText(QStringLiteral("RICL800101AA1"));
             perm(v)->edtNombres->setText(QStringLiteral("Luis"));
             // A digit followed by the letter o, which can't be read as a number. The name filled
             // in above lets the save get as far as the commission.
             perm(v)->edtPorcComision->setText(QStringLiteral("1o"));
         },
         "btnGuardar", "'1o' no es un valor numérico válido.", "edtPorcComision"},
    };
    const auto huella = [&] { return qv::test::huellaTablas(business()); };
    for (const Caso &k : casos) {
        // All cases fail at the same lines, so the trace says which window and message was being
        // tried.
        SCOPED_TRACE(std::string(k.clase) + ": " + k.mensaje);
        QPointer<QWidget> v = qv::shell::VentanasRegistro::abre(QString::fromLatin1(k.clase), menu.get(), QString());
        QApplication::setActiveWindow(v);
        // Taken once the window is open, so that only what the refused save writes can make a
        // difference.
        const QStringList antes = huella();
        dlg->clear();
        k.captura(v);
        clic(v->findChild<QPushButton *>(QString::fromLatin1(k.boton)));
        EXPECT_EQ(dlg->texts(), QStringList{QString::fromUtf8(k.mensaje)});
        if (*k.foco) {
            // A misspelt object name gives null, which fails the expectation below instead of
            // crashing; the failure text names the widget that does have the focus.
            QWidget *f = v->findChild<QWidget *>(QString::fromLatin1(k.foco));
            EXPECT_TRUE(f && f->hasFocus())
                << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
        }
        EXPECT_EQ(huella(), antes);
        // Deleted now and not left to TearDown, so the next case starts with neither this window
        // nor its focus around.
        delete v.data();
    }
}

}  // namespace
