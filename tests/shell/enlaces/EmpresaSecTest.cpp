/*
 * Tests the window that links a second company: the server is tried first, then a company is
 * picked from it, then number and key are checked, and only then is the record saved and listed.
 * The window works through the connection of a shared data module, reached by a global pointer,
 * which the fixture closes after each test. Results are read both from the window and from the
 * table of secondary connections.
 */
#include "EnlacesFixture.h"
#include "data/TdbmAdminEmpresa2.h"
#include "shell/enlaces/TfrmAltaEmpresaSec.h"
#include "ui_TfrmAltaEmpresaSec.h"

#include <QTest>

namespace qv::test {
namespace {

// The demo firm itself stands for the principal company's database.
class EmpresaSecTest : public EnlacesTest {
protected:
    // Closes the second connection before the base class takes the test database down. The module
    // may not exist, for example in a test that was skipped, so the pointer is checked first.
    void TearDown() override {
        if (dbmAdminEmpresa2) dbmAdminEmpresa2->cnnEmpresa2.disconnect();
        EnlacesTest::TearDown();
    }
    // Fills a complete, working connection; tests then spoil a single field. The substitute login
    // is used only where the endpoint has none.
    void llena(Ui::TfrmAltaEmpresaSec &ui, const QString &numero, const QString &clave) {
        ui.edtNumConexion->setText(numero);
        ui.edtClaveConexion->setText(clave);
        ui.edtUsuario->setText(endpoint().user.isEmpty() ? QStringLiteral("prueba") : endpoint().user);
        ui.edtPassword->setText(endpoint().password.isEmpty() ? QStringLiteral("Clave2") : endpoint().password);
        ui.edtServidor->setText(endpoint().server);
        ui.edtBaseDatos->setText(QString::fromLatin1(database::DemoFirmDatabase));
    }
};

TEST_F(EmpresaSecTest, ConnectionIsTestedCheckedSavedAndListed) {
    TfrmAltaEmpresaSec w;
    w.show();
    EXPECT_EQ(w.ui->cbxConexiones->count(), 0);
    EXPECT_EQ(w.ui->edtNumConexion->text(), QString());
    llena(*w.ui, QStringLiteral("1"), QStringLiteral("PRINCIPAL"));
    QTest::mouseClick(w.ui->btnProbarCnn, Qt::LeftButton);
    ASSERT_EQ(w.ui->lblEstado->text(), QStringLiteral("Conectado")) << dlg->texts().join(u'|').toStdString();
    // Entry 0 stands for no choice, so at least two entries are needed before index 1 can be
    // selected below.
    ASSERT_GE(w.ui->cbxEmpresas->count(), 2);
    // The checks, in order.
    QTest::mouseClick(w.ui->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->texts().last(), QStringLiteral("No está seleccionada la empresa 2"));
    w.ui->cbxEmpresas->setCurrentIndex(1);
    // 0 is refused like a missing number. The company was chosen just before, so the first check
    // passes and this one is reached.
    w.ui->edtNumConexion->setText(QStringLiteral("0"));
    QTest::mouseClick(w.ui->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->texts().last(), QStringLiteral("Debe capturar un número para identificar la conexión"));
    w.ui->edtNumConexion->setText(QStringLiteral("1"));
    w.ui->edtClaveConexion->setText(QStringLiteral("  "));
    QTest::mouseClick(w.ui->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->texts().last(), QStringLiteral("Debe capturar una clave de conexión"));
    // Taken before the successful save, to be compared later with the stored row and with the
    // reopened window.
    const int idEmpresa2 = w.ui->cbxEmpresas->currentData().toInt();
    w.ui->edtClaveConexion->setText(QStringLiteral("PRINCIPAL"));
    QTest::mouseClick(w.ui->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->texts().last(), QStringLiteral("Se registró exitosamente la configuración de la empresa 2 seleccionada"));
    EXPECT_EQ(valor(QStringLiteral("SELECT idempresa2 FROM \"empresas conexiones secundarias\"")).toInt(), idEmpresa2);
    // No branch was chosen, and this is stored as 0.
    EXPECT_EQ(valor(QStringLiteral("SELECT idsucursal2 FROM \"empresas conexiones secundarias\"")).toInt(), 0);
    EXPECT_EQ(w.ui->cbxConexiones->count(), 1);
    EXPECT_EQ(w.ui->cbxConexiones->itemText(0), QStringLiteral("1 PRINCIPAL"));

    // A second connection with the same number is refused with the procedure's text.
    llena(*w.ui, QStringLiteral("1"), QStringLiteral("OTRA"));
    // The connection is tested and a company chosen again, so the window's own checks pass and the
    // refusal of number 1 can come only from the save itself.
    QTest::mouseClick(w.ui->btnProbarCnn, Qt::LeftButton);
    w.ui->cbxEmpresas->setCurrentIndex(1);
    QTest::mouseClick(w.ui->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->texts().last(), QStringLiteral("Ya se encuentra una conexión con ese número. "));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM \"empresas conexiones secundarias\"")).toInt(), 1);

    // Reopened, the stored connection is shown, tested, with its company chosen.
    TfrmAltaEmpresaSec otra;
    otra.show();
    EXPECT_EQ(otra.ui->edtClaveConexion->text(), QStringLiteral("PRINCIPAL"));
    EXPECT_EQ(otra.ui->lblEstado->text(), QStringLiteral("Conectado"));
    // The company list comes from the other server, so the stored id can be selected only after
    // the automatic connection has filled it.
    EXPECT_EQ(otra.ui->cbxEmpresas->currentData().toInt(), idEmpresa2);
    EXPECT_EQ(otra.idEmpresaConex(), valor(QStringLiteral("SELECT idempresaconsec FROM \"empresas conexiones secundarias\"")).toInt());
}

TEST_F(EmpresaSecTest, UnreachableServerIsRefused) {
    TfrmAltaEmpresaSec w;
    w.show();
    llena(*w.ui, QStringLiteral("2"), QStringLiteral("X"));
    // Only the database name is wrong; number, key and login are valid, so the refusal concerns
    // the connection alone.
    w.ui->edtBaseDatos->setText(QStringLiteral("no_existe"));
    QTest::mouseClick(w.ui->btnProbarCnn, Qt::LeftButton);
    EXPECT_EQ(w.ui->lblEstado->text(), QStringLiteral("Desconectado"));
    QTest::mouseClick(w.ui->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->texts().last(),
              QStringLiteral("No se pudo realizar la conexión con el servidor de la empresa 2, verifique la información"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM \"empresas conexiones secundarias\"")).toInt(), 0);
}

}  // namespace
}  // namespace qv::test
