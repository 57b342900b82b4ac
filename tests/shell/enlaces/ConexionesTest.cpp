/*
 * Drives the Access-link and linked-company windows through their widgets, then reads the firm
 * database to see what was stored. Each window test follows the same path: fill the fields, press
 * the test button, read the state label, press save, and compare the scripted dialog texts with
 * the row count. Saving depends on the outcome of the connection test, so the order of the clicks
 * is part of what is checked. The last test skips the windows and calls the record procedures of
 * the function module directly, where a positive result is an id and a negative one a refusal.
 */
#include "EnlacesFixture.h"
#include "shell/enlaces/TfrmAltaEmpresaConnADO.h"
#include "shell/enlaces/TfrmAltaEmpresaLigada.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaEmpresaConnADO.h"
#include "ui_TfrmAltaEmpresaLigada.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace qv::test {
namespace {

// The sample folder and the file name are joined by literal concatenation, so the macro must
// expand to a plain string literal, not to a variable.
const QString Northwind = QStringLiteral(QV_ACCESS_SAMPLES "/nwind.mdb");

// Adds nothing to the fixture; it gives these tests their own suite name.
class ConexionesTest : public EnlacesTest {};

// Looks the windows up by class name as text, so renaming a class without changing its registered
// name shows up here.
TEST_F(ConexionesTest, WindowsAreRegisteredForTheMenu) {
    for (const char *c : {"TfrmAltaEmpresaCorreo", "TfrmAltaEmpresaConnADO", "TfrmAltaEmpresaLigada",
                          "TfrmAltaEmpresaSucNom", "TfrmAltaEmpresaSec"})
        EXPECT_TRUE(shell::VentanasRegistro::registrada(QString::fromLatin1(c))) << c;
}

// The Access link: "Probar conexion" opens the file, saving stores it with the
// password enciphered and puts it in the login state; opening the window
// again shows the stored link and tests it at once.
TEST_F(ConexionesTest, AccessLinkIsTestedSavedAndShownAgain) {
    {
        // The inner scope destroys this window before the second one is built, so what the second
        // shows cannot come from the first one's widgets.
        TfrmAltaEmpresaConnADO w;
        // Replaces the file chooser with a function that returns the sample path at once; a real
        // chooser would wait for a user and hang the test.
        w.dlgExplorar = [] { return Northwind; };
        w.show();
        EXPECT_EQ(w.ui->btnGuardar->text(), QStringLiteral("&Guardar"));
        EXPECT_EQ(w.ui->edtEmpresa->text(), QStringLiteral("EMPRESA DEMO"));
        w.ui->edtUsuarioADO->setText(QStringLiteral("Admin"));
        w.ui->edtPasswordADO->setText(QStringLiteral("clave"));
        QTest::mouseClick(w.ui->btnBuscar, Qt::LeftButton);
        EXPECT_EQ(w.ui->edtDataSourceADO->text(), Northwind);
        QTest::mouseClick(w.ui->btnProbarCnn, Qt::LeftButton);
        EXPECT_EQ(w.ui->lblEstado->text(), QStringLiteral("Conectado"));
        EXPECT_FALSE(w.ui->btnProbarCnn->isEnabled());
        QTest::mouseClick(w.ui->btnGuardar, Qt::LeftButton);
        EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral(
                                    "Se registró exitosamente la configuración de la empresa-conexion seleccionada")});
        // A successful save also resets the window: the fields are emptied and the Access
        // connection is closed, so a further save would need a new test.
        EXPECT_EQ(w.ui->edtDataSourceADO->text(), QString());
        EXPECT_FALSE(w.conectado());
    }
    // The save must also update the module in memory, since code using the login state would
    // otherwise keep the old path until the next login.
    EXPECT_EQ(dbm().DataSourceADO, Northwind);
    const QString guardada =
        valor(QStringLiteral("SELECT passwordado FROM \"empresas conexiones ado\" WHERE idempresa = 1")).toString();
    // Both checks are needed: the first shows that the column does not hold the typed text, the
    // second that the stored value can still be turned back into it.
    EXPECT_NE(guardada, QStringLiteral("clave"));
    EXPECT_EQ(f().PasswordConexion(guardada), QStringLiteral("clave"));

    // Forgets the earlier success message so that the count of texts further down covers only what
    // the second window asks.
    dlg->clear();
    TfrmAltaEmpresaConnADO w;
    w.show();
    EXPECT_EQ(w.ui->btnGuardar->text(), QStringLiteral("&Modificar"));
    EXPECT_EQ(w.ui->edtPasswordADO->text(), QStringLiteral("clave"));
    EXPECT_EQ(w.ui->lblEstado->text(), QStringLiteral("Conectado"));
    // The stored link connects on opening, and while it is connected the login fields are locked
    // against edits that the test did not cover.
    EXPECT_FALSE(w.ui->edtUsuarioADO->isEnabled());
    // Modifying asks first; No changes nothing.
    dlg->answer(ui::Answer::No);
    // The answer was queued before this click because the box is answered from the script while
    // the click is still being handled.
    QTest::mouseClick(w.ui->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->texts().size(), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM \"empresas conexiones ado\"")).toInt(), 1);
}

TEST_F(ConexionesTest, AccessLinkRefusesAFileThatDoesNotOpen) {
    QTemporaryDir dir;
    // The name has the expected extension but the content is 2048 letters, so the refusal must
    // come from reading the file and not from its name or from its absence.
    const QString falso = dir.filePath(QStringLiteral("pedidos.mdb"));
    {
        // The scope ends the QFile, which flushes and closes it; the window must find the complete
        // file on disk.
        QFile f(falso);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(2048, 'z'));
    }
    TfrmAltaEmpresaConnADO w;
    w.dlgExplorar = [&] { return falso; };
    w.show();
    QTest::mouseClick(w.ui->btnBuscar, Qt::LeftButton);
    QTest::mouseClick(w.ui->btnProbarCnn, Qt::LeftButton);
    EXPECT_EQ(w.ui->lblEstado->text(), QStringLiteral("Desconectado"));
    // Fatal on purpose: the next line takes the first text, which needs a list that is not empty.
    ASSERT_EQ(dlg->texts().size(), 1);
    EXPECT_TRUE(dlg->texts().first().startsWith(QStringLiteral("El archivo no es una base de datos de Access válida")));
    // Pressing save after the failed test adds a second message of its own, and the table stays
    // empty.
    QTest::mouseClick(w.ui->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->texts().last(),
              QStringLiteral("No se pudo realizar la conexión con la BD de Access, verifique la información"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM \"empresas conexiones ado\"")).toInt(), 0);
}

// The linked company: the demo firm itself stands for the other database.
TEST_F(ConexionesTest, LinkedCompanyIsSavedOnlyAfterItsConnectionOpens) {
    TfrmAltaEmpresaLigada w;
    w.show();
    EXPECT_EQ(w.ui->grdEmpresasLigadas->rowCount(), 1);  // one empty row
    // SQLite files take any login; the test server of PostgreSQL trusts local users.
    const QString usuario = endpoint().user.isEmpty() ? QStringLiteral("prueba") : endpoint().user;
    // The substitute password contains a single quote, so a statement that pasted it in unescaped
    // would break. A password set on the endpoint takes precedence, because a real server may
    // check it.
    const QString password = endpoint().password.isEmpty() ? QStringLiteral("Clave'Ligada") : endpoint().password;
    w.ui->edtUsuario->setText(usuario);
    w.ui->edtPassword->setText(password);
    w.ui->edtServidor->setText(endpoint().server);
    w.ui->edtBaseDatos->setText(QString::fromLatin1(database::DemoFirmDatabase));
    // Without a test there is no linked name: refused.
    QTest::mouseClick(w.ui->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->texts().last(), QStringLiteral("Falta la información de nombre de la empresa"));

    QTest::mouseClick(w.ui->btnProbarCnn, Qt::LeftButton);
    // Stops here on failure, with the dialog texts joined into the report, since everything below
    // needs the linked name that this test fills in.
    ASSERT_EQ(w.ui->lblEstado->text(), QStringLiteral("Conectado")) << dlg->texts().join(u'|').toStdString();
    // The expected name is the company with the lowest numempresa in the other database, which
    // here is the firm database itself; the query therefore gives the same answer as the linked
    // connection.
    const QString primera =
        valor(QStringLiteral("SELECT razonsocial FROM empresas ORDER BY numempresa LIMIT 1")).toString();
    EXPECT_EQ(w.ui->edtEmpresaLiga->text(), primera);
    QTest::mouseClick(w.ui->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->texts().last(), QStringLiteral("Se registró exitosamente la configuración de la nueva empresa"));
    // The linked connection serves the test and the save only; it must not stay open afterwards.
    EXPECT_FALSE(dbm().cnnEmpresaLigada.connected());

    // The grid lists it, its password column hidden and empty.
    QTableWidget *g = w.ui->grdEmpresasLigadas;
    // The saved link takes the place of the empty row, so the count is still 1. The check is fatal
    // because the item lookups below need that row.
    ASSERT_EQ(g->rowCount(), 1);
    EXPECT_EQ(g->item(0, 2)->text(), primera);
    EXPECT_TRUE(g->isColumnHidden(5));
    EXPECT_EQ(g->item(0, 5)->text(), QString());
    const QString guardada = valor(QStringLiteral("SELECT passwordbd FROM \"empresas ligadas\"")).toString();
    // Looks for the password inside the stored text, which is stricter than comparing the two: a
    // prefix or suffix around readable text would also fail.
    EXPECT_FALSE(guardada.contains(password));
    EXPECT_EQ(f().PasswordConexion(guardada), password);

    // Choosing the row fills the fields (password deciphered); saving again asks and changes that row.
    w.grdEmpresasLigadasClickCell(0, 1);
    // The cell handler was called directly with row 0, column 1, so the test does not depend on
    // pixel positions in the grid.
    EXPECT_EQ(w.ui->edtBaseDatos->text(), QString::fromLatin1(database::DemoFirmDatabase));
    EXPECT_EQ(w.ui->edtPassword->text(), password);
    dlg->answer(ui::Answer::Yes);
    QTest::mouseClick(w.ui->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->texts().last(), QStringLiteral("Se registró exitosamente la configuración de la nueva empresa"));
    // One row after two saves shows that the chosen row was changed and no second link was
    // inserted.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM \"empresas ligadas\"")).toInt(), 1);
}

TEST_F(ConexionesTest, LinkedCompanyWithAnUnreachableDatabaseIsRefused) {
    TfrmAltaEmpresaLigada w;
    w.show();
    w.ui->edtUsuario->setText(QStringLiteral("nadie"));
    w.ui->edtPassword->setText(QStringLiteral("x"));
    // Each backend needs its own kind of dead end: a loopback port with no server expected behind
    // it for PostgreSQL, a folder that does not exist for file databases.
    w.ui->edtServidor->setText(onPostgres() ? QStringLiteral("127.0.0.1:1") : QStringLiteral("/nonexistent/carpeta"));
    w.ui->edtBaseDatos->setText(QStringLiteral("no_existe"));
    QTest::mouseClick(w.ui->btnProbarCnn, Qt::LeftButton);
    EXPECT_EQ(w.ui->lblEstado->text(), QStringLiteral("Desconectado"));
    QTest::mouseClick(w.ui->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->texts().last(),
              QStringLiteral("No se pudo realizar la conexión con el servidor de la empresa, verifique la información"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM \"empresas ligadas\"")).toInt(), 0);
}

// The connection records keep their codes: numbers and keys are unique.
TEST_F(ConexionesTest, SecondaryConnectionRecordsRefuseRepeatedNumbersAndKeys) {
    // The leading 0 asks for a new record, and the returned id is kept for the later save of the
    // same record; the next arguments are company-independent codes, number 1 and key SUC.
    const int id = f().AltaEmpresasConSecun(0, 1, QStringLiteral("SUC"), QStringLiteral("s"), QStringLiteral("bd"),
                                            QStringLiteral("u"), QStringLiteral("p"), 3, 0);
    ASSERT_GT(id, 0) << f().MensajeError.toStdString();
    // Repeats number 1 with a new key, which gives -650; the call after it takes the free number 2
    // with the used key SUC and gives -651. Changing one code at a time shows which rule refused.
    EXPECT_EQ(f().AltaEmpresasConSecun(0, 1, QStringLiteral("OTRA"), QStringLiteral("s"), QStringLiteral("bd"),
                                       QStringLiteral("u"), QStringLiteral("p"), 3, 0),
              -650);
    EXPECT_EQ(f().MensajeError, QStringLiteral("Ya se encuentra una conexión con ese número. "));
    EXPECT_EQ(f().AltaEmpresasConSecun(0, 2, QStringLiteral("SUC"), QStringLiteral("s"), QStringLiteral("bd"),
                                       QStringLiteral("u"), QStringLiteral("p"), 3, 0),
              -651);
    // The record itself can be saved again with its own number and key.
    EXPECT_EQ(f().AltaEmpresasConSecun(id, 1, QStringLiteral("SUC"), QStringLiteral("s2"), QStringLiteral("bd"),
                                       QStringLiteral("u"), QStringLiteral("p"), 3, 0),
              id);
    // No WHERE is needed: both refused calls left nothing behind, so the single row is the one
    // whose server changed from s to s2.
    EXPECT_EQ(valor(QStringLiteral("SELECT servidorconsec FROM \"empresas conexiones secundarias\"")).toString(),
              QStringLiteral("s2"));
    // The nómina link: one row per company and branch, changed on a second save.
    EXPECT_GT(f().AltaEmpresasSucNominas(1, 1, QStringLiteral("srv"), QStringLiteral("nom"), QStringLiteral("u"),
                                         QStringLiteral("p"), 7, 8, QStringLiteral("prueba")),
              0);
    // Same company 1 and branch 1 as the call before, with only the database name changed from nom
    // to nom2; the query below must find the second name.
    EXPECT_GT(f().AltaEmpresasSucNominas(1, 1, QStringLiteral("srv"), QStringLiteral("nom2"), QStringLiteral("u"),
                                         QStringLiteral("p"), 7, 8, QStringLiteral("prueba")),
              0);
    EXPECT_EQ(valor(QStringLiteral("SELECT bdnomina FROM \"empresas sucursales nominas\" WHERE idempresa = 1 "
                                   "AND idsucursal = 1")).toString(),
              QStringLiteral("nom2"));
}

}  // namespace
}  // namespace qv::test
