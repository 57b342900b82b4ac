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
#include "tests/support/Simultaneos.h"
#include "tests/support/Teclado.h"
#include "ui_TfrmAltaCotizacion.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

const char *const VariableCotizacionHijo = "QV_COTIZACIONES_HIJO";

void escribeArchivo(const QString &ruta, const QString &texto) {
    QFile f(ruta);
    if (f.open(QIODevice::WriteOnly)) f.write(texto.toUtf8());
}

// Run only as a child process of the test below.
TEST(CotizacionesHijo, Guarda) {
    const QStringList destino = qEnvironmentVariable(VariableCotizacionHijo).split(u'\n');
    if (destino.size() < 7) GTEST_SKIP() << "solo como proceso hijo";
    qv::procedures::registerAll();
    TdbmAdministrativo dbm;
    qv::database::DatabaseBuilder::connect(dbm.cnnAdministrativo, {destino[0], destino[1], destino[2]}, destino[3]);
    dbm.IDEmpresa = dbm.IDSucursal = 1;
    dbm.NomUsuario = destino[4];
    dbm.TipoPersona = QStringLiteral("Moral");
    dbm.RazonSocial = QStringLiteral("Empresa Demo");
    dbmAdministrativo = &dbm;
    Tfunc fn;
    func = &fn;
    Tqry consultas;
    qry = &consultas;
    const QDir carpeta(destino[5]);
    const QString yo = destino[6];
    const QString ruta = carpeta.path() + QLatin1Char('/');
    TfrmAltaCotizacion::CarpetaPrograma = [ruta] { return ruta; };
    TfrmAltaCotizacion::MuestraPdf = [](const QString &) {};
    {
        qv::ui::ScriptedDialogs dlg;
        QWidget menu;
        menu.show();
        QPointer<QWidget> v = qv::shell::VentanasRegistro::abre(QStringLiteral("TfrmAltaCotizacion"), &menu,
                                                                QStringLiteral("  -  ALTA DE COTIZACIONES"));
        ASSERT_TRUE(v);
        auto *w = static_cast<TfrmAltaCotizacion *>(v.data());
        auto *u = w->ui.get();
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
        escribeArchivo(carpeta.filePath(QStringLiteral("listo") + yo), propuesto);
        QElapsedTimer espera;
        espera.start();
        while (carpeta.entryList({QStringLiteral("listo*")}, QDir::Files).size() < 2 && espera.elapsed() < 60000)
            QThread::msleep(20);
        QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
        escribeArchivo(carpeta.filePath(QStringLiteral("textos") + yo),
                       propuesto + u'\n' + dlg.texts().join(QStringLiteral("\n")));
        delete v.data();
    }
    qry = nullptr;
    func = nullptr;
    dbmAdministrativo = nullptr;
}

class CotizacionesSimultaneas : public qv::test::TfuncDb {};

TEST_F(CotizacionesSimultaneas, TwoClerksGetDistinctNumbersAndTheSecondIsTold) {
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QStringList fallas = qv::test::enProcesos(
        2, QStringLiteral("CotizacionesHijo.Guarda"), VariableCotizacionHijo,
        [&](int p) {
            return qv::test::destinoHijo(endpoint(),
                                         {QStringLiteral("usuario%1").arg(p), carpeta.path(), QString::number(p)});
        },
        120000);
    ASSERT_TRUE(fallas.isEmpty()) << fallas.join(QStringLiteral(" | ")).toStdString();
    QStringList avisos;
    for (int p = 0; p < 2; ++p) {
        QFile f(QDir(carpeta.path()).filePath(QStringLiteral("textos%1").arg(p)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << p;
        QStringList lineas = QString::fromUtf8(f.readAll()).split(u'\n');
        EXPECT_EQ(lineas.takeFirst(), QStringLiteral("1"));
        for (const QString &l : lineas)
            if (l.startsWith(QStringLiteral("El número"))) avisos << l;
    }
    EXPECT_EQ(avisos,
              QStringList{QStringLiteral("El número 1 ya estaba ocupado: la cotización se guardó con el número 2.")});
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM cotizaciones WHERE serie = 'A' AND numcotizacion IN (1, 2)")),
              2);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(DISTINCT usuario) FROM cotizaciones")), 2);
}

}  // namespace
