// Two clerks saving a quotation at once, each in a process of his own with
// the window open on the same proposed number: both quotations are stored
// under distinct numbers and the one who lost the number is told the one his
// quotation took.
#include "data/Tqry.h"
#include "database/procedures/Procedures.h"
#include "sales/cotizacion/TfrmAltaCotizacion.h"
#include "shell/VentanasRegistro.h"
#include "tests/data/TfuncFixture.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/SesionEmpleado.h"
#include "tests/support/Simultaneos.h"
#include "tests/support/Teclado.h"
#include "ui_TfrmAltaCotizacion.h"

#include <QDir>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Races two child processes for one quotation number. The parent test launches the child test
// twice, handing over a shared folder through the environment variable named here. Each child
// fills in a quotation, waits for the other, saves, and leaves its proposed number and dialog
// texts in the folder. The parent then checks those texts and the rows stored in the database.
const char *const VariableCotizacionHijo = "QV_COTIZACIONES_HIJO";

// Run only as a child process of the test below.
TEST(CotizacionesHijo, Guarda) {
    if (!qv::test::esEmpleado(VariableCotizacionHijo)) GTEST_SKIP() << "solo como proceso hijo";
    qv::test::comoEmpleado(
        VariableCotizacionHijo, [](const QString &carpetaHijo, const QString &yo, qv::ui::ScriptedDialogs &dlg) {
            dbmAdministrativo->TipoPersona = QStringLiteral("Moral");
            const QDir carpeta(carpetaHijo);
            const QString ruta = carpeta.path() + QLatin1Char('/');
            // `ruta` is captured by value and already ends in the slash.
            TfrmAltaCotizacion::CarpetaPrograma = [ruta] { return ruta; };
            // A no-op, so showing a PDF does nothing in this unattended process.
            TfrmAltaCotizacion::MuestraPdf = [](const QString &) {};
            QWidget menu;
            menu.show();
            QPointer<QWidget> v = qv::shell::VentanasRegistro::abre(QStringLiteral("TfrmAltaCotizacion"), &menu,
                                                                    QStringLiteral("  -  ALTA DE COTIZACIONES"));
            ASSERT_TRUE(v);
            auto *w = static_cast<TfrmAltaCotizacion *>(v.data());
            auto *u = w->ui.get();
            // Read before the save, because the parent needs the number as first offered to prove
            // that both windows started from the same one.
            const QString propuesto = u->edtNumCotizacion->text();
            qv::test::escribeComoUsuario(u->edtNumCliente, QStringLiteral("2"));
            QTest::keyClick(u->edtNumCliente, Qt::Key_Return);
            QTest::mouseClick(u->btnSiguiente, Qt::LeftButton);
            u->mmoRedaccion->setFocus();
            QTest::keyClicks(u->mmoRedaccion, QStringLiteral("Servicio del vendedor %1").arg(yo));
            qv::test::escribeComoUsuario(u->edtCodCta, QStringLiteral("1"));
            QTest::keyClick(u->edtCodCta, Qt::Key_Return);
            qv::test::escribeComoUsuario(u->edtCantidadServ, QStringLiteral("1"));
            qv::test::escribeComoUsuario(u->edtPrecioServ, QStringLiteral("100"));
            QTest::mouseClick(u->btnAgregarRedaccion, Qt::LeftButton);
            // Must come after the number is proposed and before the save: if one clerk saved
            // before the other's window opened, the second could be offered 2 and nothing would
            // collide.
            qv::test::esperaAlOtroEmpleado(carpeta.path(), yo, propuesto);
            QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
            qv::test::dejaTextosEmpleado(carpeta.path(), yo, propuesto, dlg.texts());
            delete v.data();
        });
}

class CotizacionesSimultaneas : public qv::test::TfuncDb {};

TEST_F(CotizacionesSimultaneas, TwoClerksGetDistinctNumbersAndTheSecondIsTold) {
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QStringList fallas = qv::test::enDosEmpleados(endpoint(), QStringLiteral("CotizacionesHijo.Guarda"),
                                                        VariableCotizacionHijo, carpeta.path());
    ASSERT_TRUE(fallas.isEmpty()) << fallas.join(QStringLiteral(" | ")).toStdString();
    QStringList avisos;
    for (int p = 0; p < 2; ++p) {
        QStringList lineas = qv::test::textosEmpleado(carpeta.path(), p);
        // `takeFirst` needs a non-empty list, so a child that left no texts stops the test here.
        ASSERT_FALSE(lineas.isEmpty()) << p;
        EXPECT_EQ(lineas.takeFirst(), QStringLiteral("1"));
        for (const QString &l : lineas)
            if (l.startsWith(QStringLiteral("El número"))) avisos << l;
    }
    // Notices from both children are pooled, so either may lose the race; none, or one from each,
    // fails the comparison.
    EXPECT_EQ(avisos,
              QStringList{QStringLiteral("El número 1 ya estaba ocupado: la cotización se guardó con el número 2.")});
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM cotizaciones WHERE serie = 'A' AND numcotizacion IN (1, 2)")),
              2);
    // Two rows alone could both belong to one clerk; two distinct users show that each saved his
    // own.
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(DISTINCT usuario) FROM cotizaciones")), 2);
}

}  // namespace
