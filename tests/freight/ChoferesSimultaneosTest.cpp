// Two clerks registering a driver at once, each in a process of his own
// with the driver window open on the same proposed number: both drivers are
// stored under distinct numbers, and the one who lost the proposed number is
// told the number his driver took.
#include "data/Tqry.h"
#include "database/procedures/Procedures.h"
#include "freight/TfrmAltaChofer.h"
#include "shell/VentanasRegistro.h"
#include "tests/data/TfuncFixture.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/SesionEmpleado.h"
#include "tests/support/Simultaneos.h"
#include "tests/support/Teclado.h"
#include "ui_TfrmAltaChofer.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

namespace {

const char *const VariableChoferesHijo = "QV_CHOFERES_HIJO";

// Run only as a child process of the test below: opens the driver window
// from the menu's registry as the user named by the parent, types a new
// driver, waits until the other clerk has his window open too (the number
// proposed to both is the same), saves with "Guardar" and leaves the texts it
// was shown in the shared folder.
TEST(ChoferesHijo, Registra) {
    if (!qv::test::esEmpleado(VariableChoferesHijo)) GTEST_SKIP() << "solo como proceso hijo";
    qv::test::comoEmpleado(VariableChoferesHijo,
                           [](const QString &carpetaHijo, const QString &yo, qv::ui::ScriptedDialogs &dlg) {
                               const QDir carpeta(carpetaHijo);
                               QWidget menu;
                               menu.show();
                               QPointer<QWidget> v = qv::shell::VentanasRegistro::abre(
                                   QStringLiteral("TfrmAltaChofer"), &menu, QStringLiteral("  -  ALTA DE CHOFERES"));
                               ASSERT_TRUE(v);
                               auto *u = static_cast<TfrmAltaChofer *>(v.data())->ui.get();
                               const QString propuesto = u->edtNumChofer->text();
                               qv::test::escribeComoUsuario(u->edtAPaterno, QStringLiteral("Clerk%1").arg(yo));
                               qv::test::escribeComoUsuario(u->edtAMaterno, QStringLiteral("Ruiz"));
                               qv::test::escribeComoUsuario(u->edtNombres, QStringLiteral("Ana"));
                               qv::test::escribeComoUsuario(u->edtRFCFisica, QStringLiteral("RUAA90010%1AB1").arg(yo));
                               qv::test::esperaAlOtroEmpleado(carpeta.path(), yo, propuesto);
                               QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
                               qv::test::dejaTextosEmpleado(carpeta.path(), yo, propuesto, dlg.texts());
                               delete v.data();
                           });
}

class ChoferesSimultaneos : public qv::test::TfuncDb {};

TEST_F(ChoferesSimultaneos, TwoClerksGetDistinctNumbersAndTheSecondIsTold) {
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QStringList fallas = qv::test::enDosEmpleados(endpoint(), QStringLiteral("ChoferesHijo.Registra"),
                                                        VariableChoferesHijo, carpeta.path());
    ASSERT_TRUE(fallas.isEmpty()) << fallas.join(QStringLiteral(" | ")).toStdString();
    QStringList avisos;
    for (int p = 0; p < 2; ++p) {
        QStringList lineas = qv::test::textosEmpleado(carpeta.path(), p);
        ASSERT_FALSE(lineas.isEmpty()) << p;
        // Both clerks were offered the number after the demo's driver.
        EXPECT_EQ(lineas.takeFirst(), QStringLiteral("2"));
        lineas.removeAll(QString());
        avisos << lineas;
    }
    EXPECT_EQ(avisos,
              QStringList{QStringLiteral("El número 2 ya estaba ocupado: el chofer se guardó con el número 3.")});
    EXPECT_EQ(
        uno(QStringLiteral("SELECT COUNT(*) FROM choferes WHERE numchofer IN (2, 3) AND nomchofer LIKE 'Clerk%'")), 2);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(DISTINCT usuario) FROM choferes WHERE nomchofer LIKE 'Clerk%'")), 2);
}

}  // namespace
