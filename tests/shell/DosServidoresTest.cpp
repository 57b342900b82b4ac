// Two firms of one office on two PostgreSQL servers: the central database
// and the demo firm on the first, a copy of the demo firm on the second, its
// registry rows naming that server.  The administrator enters each from the
// firm grid, reads the firm's own company row and closes a month in the
// month-closing window; each save lands on its firm's server only.
#include "ShellFixture.h"
#include "shell/empresa/TfrmAltaCerrarMeses.h"
#include "tests/support/ServidoresEmpresa.h"
#include "ui_TfrmAltaCerrarMeses.h"
#include "ui_TfrmMenuPublico.h"

#include <QTableWidget>

using namespace qv;
using database::DemoData;

namespace {

const QString SegundaEmpresa = QStringLiteral("empresa_b");

class DosServidores : public test::ShellTest {
protected:
    void SetUp() override {
        if (!test::onPostgres()) GTEST_SKIP() << "dos servidores: solo con PostgreSQL";
        if (test::pgServer2().isEmpty())
            GTEST_SKIP() << "dos servidores: falta el segundo servidor PostgreSQL (QV_TEST_PG2=host:puerto)";
        ShellTest::SetUp();
        if (IsSkipped()) return;
        instalacion = endpoint();
        segundo = test::enServidor(instalacion, test::pgServer2());
        test::borraEnServidor(endpoint(), test::pgServer2());
        QString error;
        ASSERT_TRUE(test::copiaEmpresa(endpoint(), QString::fromLatin1(database::DemoFirmDatabase), segundo,
                                       SegundaEmpresa, error))
            << error.toStdString();
        copiada = true;
        test::registraCopia(endpoint(), QString::fromLatin1(database::DemoFirmDatabase), SegundaEmpresa,
                            QStringLiteral("Empresa B"), QStringLiteral("_b"), segundo);
        enB = std::make_unique<db::Connection>();
        database::Endpoint b = endpoint();
        b.server = segundo;
        database::DatabaseBuilder::connect(*enB, b, SegundaEmpresa);
        // The copy told apart from the original by its company name.
        enB->execute(QStringLiteral("UPDATE empresas SET razonsocial = 'EMPRESA B DEL SEGUNDO SERVIDOR'"));
        // The accountant's key that the month closing asks for.
        db::Query k(central(), QStringLiteral("UPDATE conta_general.contadores SET clavemodificar = :k"));
        k.bind(QStringLiteral("k"), os::PasswordHash::hash(QStringLiteral("clave"), 1000));
        k.exec();
    }
    void TearDown() override {
        enB.reset();
        ShellTest::TearDown();
        if (copiada) test::borraEnServidor(instalacion, test::pgServer2());
    }

    // From the firm grid into the firm named `nombre`: the main menu on it.
    void entra(const QString &nombre) {
        ASSERT_NE(frmEntradaEmpresas, nullptr);
        int fila = -1;
        for (int i = 0; i < frmEntradaEmpresas->FilasVisibles(); ++i)
            if (frmEntradaEmpresas->NombreEnFila(i) == nombre) fila = i;
        ASSERT_GE(fila, 0) << nombre.toStdString();
        dlg->clear();
        frmEntradaEmpresas->grdEmpresasDblClickCell(fila);
        ASSERT_NE(frmMenuPublico, nullptr);
        EXPECT_TRUE(dlg->shown().isEmpty()) << dlg->texts().join('|').toStdString();
    }
    // Closes `mes` of 2024 in the month-closing window, with the key.
    void cierraMes(int mes, const QString &titulo) {
        dlg->clear();
        frmMenuPublico->ItemClick(QStringLiteral("CerrarMeses1"));
        TfrmAltaCerrarMeses *w = frmAltaCerrarMeses;
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), titulo + QStringLiteral("  -  CERRAR MESES"));
        w->ui->edtEjercicio->setText(QStringLiteral("2024"));
        QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
        ASSERT_EQ(w->ui->grdMeses->rowCount(), 12);
        w->ui->grdMeses->item(mes - 1, 3)->setCheckState(Qt::Checked);
        w->ui->grdMeses->item(mes - 1, 4)->setText(QStringLiteral("05/%1/2024").arg(mes + 1, 2, 10, QLatin1Char('0')));
        dlg->answerInput(QStringLiteral("clave"));
        QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
        EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Introduzca la contraseña para modificar:")});
        delete w;
    }
    // Back from the menu to the firm grid.
    void sale() {
        QTest::mouseClick(frmMenuPublico->ui->btnSalir, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(frmMenuPublico, nullptr);
        EXPECT_TRUE(onCentral());
    }
    static QList<int> cerrados(db::Connection &c) {
        db::Query q(c, QStringLiteral("SELECT mes FROM \"mes cierres\" WHERE ejercicio = 2024 AND cerrado = 1 "
                                      "ORDER BY mes"));
        q.open();
        QList<int> r;
        for (; !q.eof(); q.next()) r << q.field(QStringLiteral("mes")).asInteger();
        return r;
    }

    database::Endpoint instalacion;
    QString segundo;
    bool copiada = false;
    std::unique_ptr<db::Connection> enB;
};

}  // namespace

TEST_F(DosServidores, EachFirmIsEnteredFromTheGridAndSavesOnItsOwnServer) {
    login(DemoData::Admin);
    ASSERT_NE(frmEntradaEmpresas, nullptr);
    // The demo's school, carrier and travel agency, and the copy on the
    // second server.
    EXPECT_EQ(frmEntradaEmpresas->FilasVisibles(), 4);

    entra(QString::fromLatin1(DemoData::DemoFirmName));
    EXPECT_EQ(dbm->cnnAdministrativo.server(), endpoint().server);
    EXPECT_EQ(dbm->cnnAdministrativo.database(), QString::fromLatin1(database::DemoFirmDatabase));
    EXPECT_EQ(dbm->RazonSocial, QStringLiteral("ESCUELA KEMPER URGATE"));
    cierraMes(3, QStringLiteral("ESCUELA KEMPER URGATE"));
    sale();

    // The copy: its accountant user taken over, the connection on the
    // second server, the central objects (menus, users) read through it.
    entra(QStringLiteral("Empresa B"));
    EXPECT_EQ(dbm->NomUsuario, QStringLiteral("contador_b"));
    EXPECT_EQ(dbm->cnnAdministrativo.server(), segundo);
    EXPECT_EQ(dbm->cnnAdministrativo.database(), SegundaEmpresa);
    EXPECT_EQ(dbm->RazonSocial, QStringLiteral("EMPRESA B DEL SEGUNDO SERVIDOR"));
    cierraMes(5, QStringLiteral("EMPRESA B DEL SEGUNDO SERVIDOR"));
    sale();

    // Each month closed on its own firm's server, and there only.
    EXPECT_EQ(cerrados(firm()), QList<int>{3});
    EXPECT_EQ(cerrados(*enB), QList<int>{5});
}
