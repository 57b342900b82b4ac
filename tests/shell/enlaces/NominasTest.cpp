/*
 * Tests the link between a company branch and a payroll database, from the window that stores it
 * to the import that uses it. The fixture builds a small second database whose rows each serve one
 * case, and the expected totals below are sums over those rows. Window tests save the link and
 * read it back from the login state; query and import tests write the login state themselves and
 * then let the data module connect. A separate fixture connection to the same database lets a test
 * change payroll data between two imports.
 */
#include "EnlacesFixture.h"
#include "data/TdbmAdminNominas.h"
#include "shell/enlaces/TfrmAltaEmpresaSucNom.h"
#include "ui_TfrmAltaEmpresaSucNom.h"

#include <QTest>

namespace qv::test {
namespace {

// A small nómina database beside the demo firm, with the tables and views the
// link window and the period queries read.
class NominasTest : public EnlacesTest {
protected:
    void SetUp() override {
        EnlacesTest::SetUp();
        if (IsSkipped()) return;
        // A company without a nómina link yet (the demo links its own).
        business().execute(QStringLiteral("DELETE FROM \"empresas sucursales nominas\""));
        // Uses the same server and login as the demo firm, with only the database name differing,
        // so the test needs no second server.
        nomina_.setServer(endpoint().server);
        nomina_.setUser(endpoint().user);
        nomina_.setPassword(endpoint().password);
        nomina_.setDatabase(QStringLiteral("nomina_prueba"));
        nomina_.connectCreating();
        // Runs in this order because the views read the tables. Periods 11 and 12 fall in March
        // 2024 and 13 in April, 12 is the assimilated one, the 1800 line has a concept other than
        // 212, and settlement 91 is not definitive. Each of these rows is there to be left out of
        // some result.
        for (const char *sql : {
                 "CREATE TABLE empresas (idempresa INTEGER PRIMARY KEY, razonsocial VARCHAR(100))",
                 "CREATE TABLE sucursales (idsucursal INTEGER PRIMARY KEY, nomsucursal VARCHAR(100))",
                 "INSERT INTO empresas VALUES (4, 'Nómina Norte'), (7, 'Nómina Sur')",
                 "INSERT INTO sucursales VALUES (2, 'Centro'), (5, 'Puerto')",
                 "CREATE TABLE periodos (idperiodotrabajo INTEGER, idperiodo INTEGER, nomperiodo VARCHAR(50), "
                 "ejercicio INTEGER, mes INTEGER, numeroperiodo INTEGER, fechainicio DATE, fechafinal DATE, "
                 "fechapago DATE, descripcion VARCHAR(100))",
                 "CREATE TABLE lineas (idperiodotrabajo INTEGER, idempresa INTEGER, idempleado INTEGER, "
                 "empleado VARCHAR(100), idconcepto INTEGER, importe DOUBLE PRECISION)",
                 "CREATE TABLE autorizadas (idperiodotrabajo INTEGER, idempresa INTEGER)",
                 "CREATE TABLE empleados (idempleado INTEGER, nombrecompleto VARCHAR(100))",
                 "CREATE TABLE finiquitos (finiquitoid INTEGER, idempresa INTEGER, empleado INTEGER, "
                 "fechapagocheque DATE, tipofiniquito VARCHAR(30), nombrecompleto VARCHAR(100), "
                 "totalpagar DOUBLE PRECISION, esdefinitivo INTEGER)",
                 "CREATE VIEW vista_periodos_trabajo AS SELECT * FROM periodos",
                 "CREATE VIEW vista_nominas_empleados AS SELECT * FROM lineas",
                 "CREATE VIEW vista_nominas_autorizadas AS SELECT * FROM autorizadas",
                 "CREATE VIEW vista_empleados_datos_completos AS SELECT * FROM empleados",
                 "CREATE VIEW vista_finiquitos AS SELECT * FROM finiquitos",
                 "INSERT INTO periodos VALUES (11, 1, 'Semanal', 2024, 3, 10, '2024-03-04', '2024-03-10', "
                 "'2024-03-11', 'Semana 10'), (12, 2, 'Asimilados Quincenal', 2024, 3, 5, '2024-03-01', "
                 "'2024-03-15', '2024-03-15', 'Quincena 5'), (13, 1, 'Semanal', 2024, 4, 14, '2024-04-01', "
                 "'2024-04-07', '2024-04-08', 'Semana 14')",
                 "INSERT INTO autorizadas VALUES (11, 4), (12, 4), (13, 4)",
                 "INSERT INTO empleados VALUES (1, 'Ana'), (2, 'Beto')",
                 "INSERT INTO lineas VALUES (11, 4, 1, 'Ana', 212, 1500.25), (11, 4, 2, 'Beto', 212, 999.75), "
                 "(11, 4, 1, 'Ana', 1, 1800), (12, 4, 2, 'Beto', 212, 3000), (13, 4, 1, 'Ana', 212, 10)",
                 "INSERT INTO finiquitos VALUES (90, 4, 2, '2024-03-20', 'Renuncia', 'Beto', 4321.5, 1), "
                 "(91, 4, 1, '2024-03-21', 'Despido', 'Ana', 100, 0)",
             })
            nomina_.execute(QString::fromUtf8(sql));
    }
    // Closes both connections to the payroll database, the fixture's and that of the shared
    // module, before the base class tears down. The global is checked because a test may end
    // without that module existing.
    void TearDown() override {
        nomina_.disconnect();
        if (dbmAdminNominas) dbmAdminNominas->cnnNominas.disconnect();
        EnlacesTest::TearDown();
    }
    // Fills in a login that works, with a space and an accent in the substitute password; company
    // and branch are left to be chosen after connecting.
    void llenaConexion(Ui::TfrmAltaEmpresaSucNom &ui) {
        ui.edtUsuario->setText(endpoint().user.isEmpty() ? QStringLiteral("nominas") : endpoint().user);
        ui.edtPassword->setText(endpoint().password.isEmpty() ? QStringLiteral("Clave Nómina") : endpoint().password);
        ui.edtServidorNom->setText(endpoint().server);
        ui.edtBaseDatos->setText(QStringLiteral("nomina_prueba"));
    }
    // Independent of the connection the windows open, so closing theirs leaves this one usable.
    db::Connection nomina_;
};

TEST_F(NominasTest, LinkIsTestedSavedIntoTheLoginStateAndShownAgain) {
    {
        // The block ends the first window, so the one opened later has to load the link from what
        // was saved.
        TfrmAltaEmpresaSucNom w;
        w.show();
        EXPECT_EQ(w.ui->btnGuardar->text(), QStringLiteral("&Guardar"));
        llenaConexion(*w.ui);
        QTest::mouseClick(w.ui->btnProbarCnn, Qt::LeftButton);
        ASSERT_EQ(w.ui->lblEstado->text(), QStringLiteral("Conectado")) << dlg->texts().join(u'|').toStdString();
        // The two companies of the payroll database plus the entry that asks for a choice.
        EXPECT_EQ(w.ui->cbxEmpresas->count(), 3);
        EXPECT_EQ(w.ui->cbxEmpresas->itemText(0), QStringLiteral("[Seleccione]"));
        EXPECT_FALSE(w.ui->edtUsuario->isEnabled());
        // Nothing chosen: both refusals, nothing saved.
        QTest::mouseClick(w.ui->btnGuardar, Qt::LeftButton);
        // Both refusals come from a single click, so the checks do not stop at the first gap.
        // Comparing the whole list also shows that the connection test raised no box.
        EXPECT_EQ(dlg->texts(), (QStringList{QStringLiteral("No está seleccionada la empresa"),
                                             QStringLiteral("No está seleccionada la sucursal")}));
        // Picks company 7 and branch 5, the second entry of each list. The ids differ from each
        // other and from the login's 1, so a swapped or default value would be noticed.
        w.ui->cbxEmpresas->setCurrentText(QStringLiteral("Nómina Sur"));
        w.ui->cbxSucursales->setCurrentText(QStringLiteral("Puerto"));
        QTest::mouseClick(w.ui->btnGuardar, Qt::LeftButton);
        EXPECT_EQ(dlg->texts().last(),
                  QStringLiteral("Se registró exitosamente la configuración de la empresa-sucursal seleccionada"));
        EXPECT_EQ(w.ui->edtBaseDatos->text(), QString());
    }
    // The save must reach the login state too, because the payroll module takes its connection
    // from there.
    EXPECT_EQ(dbm().BDNomina, QStringLiteral("nomina_prueba"));
    EXPECT_EQ(dbm().IDEmpresaNomina, 7);
    EXPECT_EQ(dbm().IDSucursalNomina, 5);
    const QString guardada = valor(QStringLiteral("SELECT passwordnomina FROM \"empresas sucursales nominas\"")).toString();
    EXPECT_EQ(f().PasswordConexion(guardada), endpoint().password.isEmpty() ? QStringLiteral("Clave Nómina")
                                                                            : endpoint().password);
    // The stored value differs from its deciphered form, so the column does not hold the readable
    // password.
    EXPECT_NE(guardada, f().PasswordConexion(guardada));

    // Opened again it connects at once, with the stored company and branch chosen.
    dlg->clear();
    TfrmAltaEmpresaSucNom w;
    w.show();
    EXPECT_EQ(w.ui->btnGuardar->text(), QStringLiteral("&Modificar"));
    EXPECT_EQ(w.ui->lblEstado->text(), QStringLiteral("Conectado"));
    // Both ids can be selected again only after the window has connected and filled its lists, so
    // this also covers the order of loading.
    EXPECT_EQ(w.idEmpresaNomina(), 7);
    EXPECT_EQ(w.idSucursalNomina(), 5);
    dlg->answer(ui::Answer::Yes);
    QTest::mouseClick(w.ui->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->texts().last(),
              QStringLiteral("Se registró exitosamente la configuración de la empresa-sucursal seleccionada"));
    // The confirmed second save changed the existing link; company and branch together still have
    // one row.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM \"empresas sucursales nominas\"")).toInt(), 1);

    // Another branch of the company shows an empty window.
    dbm().IDSucursal = 2;
    // Built after the branch in the login state was changed to 2. The row of branch 1 must not be
    // offered here, or saving would alter the wrong link.
    TfrmAltaEmpresaSucNom otra;
    otra.show();
    EXPECT_EQ(otra.ui->btnGuardar->text(), QStringLiteral("&Guardar"));
    EXPECT_EQ(otra.ui->edtBaseDatos->text(), QString());
}

TEST_F(NominasTest, UnreachableNominaDatabaseIsRefused) {
    TfrmAltaEmpresaSucNom w;
    w.show();
    llenaConexion(*w.ui);
    // Server and login stay valid, so the missing database is the only cause of failure.
    w.ui->edtBaseDatos->setText(QStringLiteral("no_existe"));
    QTest::mouseClick(w.ui->btnProbarCnn, Qt::LeftButton);
    EXPECT_EQ(w.ui->lblEstado->text(), QStringLiteral("Desconectado"));
    QTest::mouseClick(w.ui->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->texts().last(),
              QStringLiteral("No se pudo realizar la conexión con el servidor de Nóminas, verifique la información"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM \"empresas sucursales nominas\"")).toInt(), 0);
}

// The period queries of the data module on the nómina database of the login
// state: regular periods with their total of concept 212 and the definitive
// settlements of the month; the assimilated periods apart.
TEST_F(NominasTest, PeriodQueriesReadTheAuthorisedPeriodsOfTheMonth) {
    // Sets by hand the fields that a saved link would have filled, so this test does not depend on
    // the window.
    dbm().ServidorNomina = endpoint().server;
    dbm().BDNomina = QStringLiteral("nomina_prueba");
    dbm().UsuarioNomina = endpoint().user;
    // The module expects the password enciphered, as it is stored, so a plain one must not be put
    // here.
    dbm().PasswordNomina = f().EncriptaTexto(endpoint().password);
    TdbmAdminNominas m;
    m.conectaNominas();
    // Runs one period query for March 2024 and payroll company 4 and turns each row into a line of
    // text. It works for both queries because they share the parameter and column names used here.
    auto lee = [](db::Query &q) {
        QStringList filas;
        // Closed before binding, so the new values apply to a fresh execution and not to a result
        // still open.
        q.close();
        q.bind(QStringLiteral("pEjercicio"), 2024);
        q.bind(QStringLiteral("pMes"), 3);
        q.bind(QStringLiteral("pIDEmpresa"), 4);
        for (q.open(); !q.eof(); q.next())
            filas << QStringLiteral("%1 %2 %3 %4")
                         .arg(q.field(QStringLiteral("idperiodotrabajo")).asInt64())
                         .arg(q.field(QStringLiteral("nomperiodo")).asString(),
                              q.field(QStringLiteral("descripcion")).asString())
                         .arg(q.field(QStringLiteral("totalpagar")).asFloat(), 0, 'f', 2);
        q.close();
        // Sorted so that the comparison does not depend on the order in which the query returns
        // its rows.
        filas.sort();
        return filas;
    };
    // Period 11 adds up 1500.25 and 999.75 to 2500.00, without the 1800 line. Settlement 90
    // appears beside it, while 91 is not definitive, 13 belongs to April and 12 goes to the other
    // query.
    EXPECT_EQ(lee(m.qryPeriodosAut), (QStringList{QStringLiteral("11 Semanal Semana 10 2500.00"),
                                                  QStringLiteral("90 Finiquito Finiquito Renuncia Beto 4321.50")}));
    // Only period 12 is left, with its one line of 3000.
    EXPECT_EQ(lee(m.qryPeriodosAutAsim), QStringList{QStringLiteral("12 Asimilados Quincenal Quincena 5 3000.00")});
    m.cnnNominas.disconnect();
}

}  // namespace
}  // namespace qv::test

namespace qv::test {
namespace {

// Runs four imports in a row against one firm database, so each expected count builds on the ones
// before; inserting a step means adjusting those after it.
TEST_F(NominasTest, ImportRegistersTheMonthOnceAndUpdatesChangedTotals) {
    dbm().ServidorNomina = endpoint().server;
    dbm().BDNomina = QStringLiteral("nomina_prueba");
    dbm().UsuarioNomina = endpoint().user;
    dbm().PasswordNomina = f().EncriptaTexto(endpoint().password);
    // Reads the registered payrolls of company 1, branch 1 afresh on each call, so it can be used
    // before and after an import. Totals are formatted as currency, hence the four decimals in the
    // expected lines.
    auto registro = [&] {
        QStringList filas;
        db::Query q(business(), QStringLiteral("SELECT tiponomina, nomperiodo, numperiodo, totalpagar FROM nominas "
                                               "WHERE idempresa = 1 AND idsucursal = 1 ORDER BY idperiodotrabajo"));
        for (q.open(); !q.eof(); q.next())
            filas << QStringLiteral("%1|%2|%3|%4")
                         .arg(q.field(QStringLiteral("tiponomina")).asString(),
                              q.field(QStringLiteral("nomperiodo")).asString(),
                              q.field(QStringLiteral("numperiodo")).asString(),
                              q.field(QStringLiteral("totalpagar")).asCurrency().toString());
        return filas;
    };
    // The demo firm may already hold payrolls, so the checks count from this number instead of
    // from zero.
    const int antes = valor(QStringLiteral("SELECT COUNT(*) FROM nominas")).toInt();
    // The kind is compared trimmed and upper-cased.
    f().ImportaNominasMes(2024, 3, 4, QStringLiteral("asalariados "));
    // Each registration leaves its wrapper's text; none failed.
    EXPECT_NE(f().MensajeError, QStringLiteral("No se registró la nómina"));
    const QStringList primera = registro();
    // The columns shift on the way: the period's name becomes the payroll type and its description
    // becomes the period name, followed by number 10 and the total of concept 212.
    EXPECT_TRUE(primera.contains(QStringLiteral("Semanal|Semana 10|10|2500.0000"))) << primera.join(u'\n').toStdString();
    EXPECT_TRUE(primera.contains(QStringLiteral("Finiquito|Finiquito Renuncia Beto|2|4321.5000")));
    // Two new rows: period 11 and settlement 90.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM nominas")).toInt(), antes + 2);
    // The import opens the payroll connection itself and must close it again before returning.
    EXPECT_FALSE(dbmAdminNominas->cnnNominas.connected());

    // Twice: nothing new; a changed total is brought up to date.
    nomina_.execute(QStringLiteral("UPDATE lineas SET importe = 1000.25 WHERE idempleado = 2 AND idperiodotrabajo = 11 "
                                   "AND idconcepto = 212"));
    f().ImportaNominasMes(2024, 3, 4, QStringLiteral("ASALARIADOS"));
    // The second import recognises both entries as already registered, so the count does not move.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM nominas")).toInt(), antes + 2);
    // With the second line raised from 999.75 to 1000.25 the total is 1500.25 + 1000.25 = 2500.50,
    // written over the earlier 2500.00.
    EXPECT_TRUE(registro().contains(QStringLiteral("Semanal|Semana 10|10|2500.5000")));

    // Any other kind imports the assimilated periods; a month without periods nothing.
    f().ImportaNominasMes(2024, 3, 4, QStringLiteral("ASIMILADOS"));
    EXPECT_TRUE(registro().contains(QStringLiteral("Asimilados Quincenal|Quincena 5|5|3000.0000")));
    // June has no periods in the payroll data, so this call must pass without adding a row.
    f().ImportaNominasMes(2024, 6, 4, QStringLiteral("ASALARIADOS"));
    // Two rows from the first import and one from the assimilated period make 3; the repeated
    // import and the one for June added none.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM nominas")).toInt(), antes + 3);
}

}  // namespace
}  // namespace qv::test
