// The windows of the tariff catalogues (cities, pick-up and delivery types,
// fractions) on the shared catalogue frame, as one table: a new record typed
// with Enter and saved under the number proposed, a key another record holds
// refused with the procedure's message and nothing written, a stored record
// looked up and changed after the confirmation.
#include "freight/TfrmAltaCiudades.h"
#include "freight/TfrmAltaFraccionesClase.h"
#include "freight/TfrmAltaTipoRecEntrega.h"
#include "platform/sheet/ModeloRejilla.h"
#include "tests/freight/CatalogosFletesFixture.h"
#include "tests/support/RechazoPorPaso.h"
#include "ui_TfrmAltaCiudades.h"
#include "ui_TfrmAltaFraccionesClase.h"
#include "ui_TfrmAltaTipoRecEntrega.h"

#include <QTableView>

namespace {

using qv::ui::Answer;

class CatalogosTarifas : public qv::test::CatalogosFletesFixture {};

struct CasoCatalogo {
    const char *clase;
    const char *numeroPropuesto;
    std::function<void(QWidget *)> preparaNuevo;  // chooses what the number depends on
    // Types a new record with the key given, Enter by Enter up to the save button.
    std::function<void(QWidget *, const QString &clave)> captura;
    const char *claveRepetida, *mensajeRepetida;
    const char *cuenta;  // counts the records
    // Looks up stored record 1 and changes one field.
    std::function<void(QWidget *)> cambia;
    const char *confirmacion, *aviso;
    const char *cambiado;  // a query giving 1 when the change is stored
};

TEST_F(CatalogosTarifas, SaveChangeAndDuplicateKeyRoundTrips) {
    using qv::test::escribeComoUsuario;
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
             const int i = u->cbxEntidadFederativa->findText(QStringLiteral("Coahuila"), Qt::MatchStartsWith);
             ASSERT_GT(i, 0);
             u->cbxEntidadFederativa->setCurrentIndex(i);
             enter(u->cbxEntidadFederativa);
             ASSERT_TRUE(u->edtGrupo->hasFocus());
             teclea(u->edtGrupo, QStringLiteral("C"));
             teclea(u->edtKms, QStringLiteral("85.5"));
         },
         "MTY", "Ya se encuentra esa clave de ciudad. ", "SELECT COUNT(*) FROM ciudades",
         [&](QWidget *v) {
             auto *u = ciudad(v);
             teclea(u->edtNumCiudad, QStringLiteral("1"));
             EXPECT_EQ(u->edtNomCiudad->text(), QStringLiteral("Monterrey"));
             EXPECT_EQ(u->btnGuardar->text(), QStringLiteral("&Modificar"));
             escribeComoUsuario(u->edtGrupo, QStringLiteral("Z"));
             escribeComoUsuario(u->edtKms, QStringLiteral("12"));
         },
         "Se actualizará la información de la ciudad ¿Desea continuar?",
         "Se actualizó correctamente la información de la ciudad",
         "SELECT COUNT(*) FROM ciudades WHERE numciudad = 1 AND grupo = 'Z' AND kms = 120000"},
        {"TfrmAltaTipoRecEntrega", "",
         [&](QWidget *v) {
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
             u->cbxTipoRecEntrega->setCurrentIndex(u->cbxTipoRecEntrega->findText(QStringLiteral("Recolección")));
             enter(u->cbxTipoRecEntrega);
             teclea(u->edtNumRecEntrega, QStringLiteral("1"));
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
             teclea(u->edtCveFraccion, QStringLiteral("CG"));
             teclea(u->edtDescFraccion, QStringLiteral("Carga general"));
             escribeComoUsuario(u->edtNumClase, QStringLiteral("7"));
         },
         "Se actualizará la información del tipo de Fracción ¿Desea continuar?", nullptr,
         "SELECT COUNT(*) FROM \"fracciones clase\" WHERE numfraccion = 1 AND numclase = 7"},
    };
    for (const CasoCatalogo &k : casos) {
        SCOPED_TRACE(k.clase);
        QPointer<QWidget> v = qv::shell::VentanasRegistro::abre(QString::fromLatin1(k.clase), menu.get(), QString());
        QApplication::setActiveWindow(v);
        auto *w = static_cast<qv::freight::VentanaCatalogo *>(v.data());
        QLineEdit *numero = v->findChildren<QLineEdit *>(QRegularExpression(QStringLiteral("^edtNum"))).first();
        if (*k.numeroPropuesto) {
            EXPECT_EQ(numero->text(), QString::fromLatin1(k.numeroPropuesto));
        }
        auto *guardar = v->findChild<QPushButton *>(QStringLiteral("btnGuardar"));
        const qint64 antes = uno(QString::fromLatin1(k.cuenta));
        const int filas = w->lista().filasConDatos();

        // A key another record holds: the procedure's message, nothing written.
        dlg->clear();
        k.preparaNuevo(v);
        k.captura(v, QString::fromUtf8(k.claveRepetida));
        const QStringList huella = qv::test::huellaTablas(business());
        ASSERT_TRUE(guardar->hasFocus());
        enter(guardar);
        EXPECT_EQ(dlg->texts(), QStringList{QString::fromUtf8(k.mensajeRepetida)});
        EXPECT_EQ(qv::test::huellaTablas(business()), huella);

        // A new one: stored under the number shown and listed.
        dlg->clear();
        k.preparaNuevo(v);
        k.captura(v, QStringLiteral("NUE"));
        enter(guardar);
        EXPECT_EQ(dlg->texts(), QStringList());
        EXPECT_EQ(uno(QString::fromLatin1(k.cuenta)), antes + 1);
        EXPECT_EQ(w->lista().filasConDatos(), filas + 1);

        // A stored one changed after the confirmation.
        dlg->clear();
        k.cambia(v);
        dlg->answer(Answer::No);
        clic(guardar);
        EXPECT_EQ(uno(QString::fromLatin1(k.cambiado)), 0);
        k.cambia(v);
        dlg->answer(Answer::Yes);
        clic(guardar);
        QStringList esperados{QString::fromUtf8(k.confirmacion), QString::fromUtf8(k.confirmacion)};
        if (k.aviso) esperados << QString::fromUtf8(k.aviso);
        EXPECT_EQ(dlg->texts(), esperados);
        EXPECT_EQ(uno(QString::fromLatin1(k.cambiado)), 1);
        EXPECT_EQ(guardar->text(), QStringLiteral("&Guardar"));
        delete v.data();
    }
}

// A city's change of several fields is one unit of work: a refusal of the
// second change call leaves the first undone too.
TEST_F(CatalogosTarifas, CityChangedFieldByFieldInOneUnitOfWork) {
    auto *w = abre<TfrmAltaCiudades>("TfrmAltaCiudades", "ALTA DE CIUDADES");
    auto *u = w->ui.get();
    const auto captura = [&] {
        dlg->clear();
        teclea(u->edtNumCiudad, QStringLiteral("2"));
        qv::test::escribeComoUsuario(u->edtCveCiudad, QStringLiteral("GDJ"));
        qv::test::escribeComoUsuario(u->edtGrupo, QStringLiteral("D"));
        dlg->answer(Answer::Yes);
    };
    const int pasos = qv::test::rechazaCadaPaso(
        func->Conexion(), captura, [&] { clic(u->btnGuardar); },
        [&](const qv::test::PasoRechazado &) { EXPECT_EQ(dlg->texts().size(), 2); });
    EXPECT_EQ(pasos, 2);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM ciudades WHERE claveciudad = 'GDJ' AND grupo = 'D'")), 1);
}

// The checks of the three windows: message and focus, nothing written.
TEST_F(CatalogosTarifas, ChecksRefuseWithTheirMessageAndFocus) {
    struct Caso {
        const char *clase;
        std::function<void(QWidget *)> captura;
        const char *mensaje, *foco;
    };
    const auto ciudad = [](QWidget *v) { return static_cast<TfrmAltaCiudades *>(v)->ui.get(); };
    const auto tipo = [](QWidget *v) { return static_cast<TfrmAltaTipoRecEntrega *>(v)->ui.get(); };
    const auto fraccion = [](QWidget *v) { return static_cast<TfrmAltaFraccionesClase *>(v)->ui.get(); };
    const auto eligeTipo = [&](QWidget *v) {
        tipo(v)->cbxTipoRecEntrega->setCurrentIndex(1);
        emit tipo(v)->cbxTipoRecEntrega->activated(1);
    };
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
             ciudad(v)->edtKms->setText(QStringLiteral("8o"));
         },
         "'8o' no es un valor numérico válido.", "edtKms"},
        {"TfrmAltaTipoRecEntrega", [](QWidget *) {}, "Debe indicar si es tipo de Recolección o Entrega",
         "cbxTipoRecEntrega"},
        {"TfrmAltaTipoRecEntrega",
         [&](QWidget *v) {
             eligeTipo(v);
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
        SCOPED_TRACE(std::string(k.clase) + ": " + k.mensaje);
        QPointer<QWidget> v = qv::shell::VentanasRegistro::abre(QString::fromLatin1(k.clase), menu.get(), QString());
        QApplication::setActiveWindow(v);
        const QStringList antes = qv::test::huellaTablas(business());
        dlg->clear();
        k.captura(v);
        clic(v->findChild<QPushButton *>(QStringLiteral("btnGuardar")));
        EXPECT_EQ(dlg->texts(), QStringList{QString::fromUtf8(k.mensaje)});
        if (*k.foco) {
            QWidget *f = v->findChild<QWidget *>(QString::fromLatin1(k.foco));
            EXPECT_TRUE(f && f->hasFocus());
        }
        EXPECT_EQ(qv::test::huellaTablas(business()), antes);
        delete v.data();
    }
}

}  // namespace
