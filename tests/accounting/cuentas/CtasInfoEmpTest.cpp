// The Infonavit subaccounts window on the demo firm, whose nómina link points
// at a nómina database of its own (with a copy of the firm's chart): the
// employees with the credit's wage concept and no account are listed; saving
// a line registers (or takes) the company subaccount, the nómina subaccount,
// its links to the credit's concepts and the binding to the employee; a
// failing line stops the save there.
#include "accounting/cuentas/TfrmAltaCtasInfoEmp.h"
#include "data/TdbmAdminNominas.h"
#include "platform/db/Query.h"
#include "tests/accounting/cuentas/CuentasFixture.h"
#include "tests/support/BaseNomina.h"
#include "ui_TfrmAltaCtasInfoEmp.h"

#include <QTest>

namespace {

using qv::test::CuentasDb;
using C = TfrmAltaCtasInfoEmp;

class CtasInfoEmp : public CuentasDb {
protected:
    void SetUp() override {
        CuentasDb::SetUp();
        if (IsSkipped()) return;
        nomina_ = std::make_unique<qv::test::BaseNomina>(endpoint());
        TdbmAdministrativo &d = *dbmAdministrativo;
        d.ServidorNomina = nomina_->endpoint().server;
        d.UsuarioNomina = nomina_->endpoint().user;
        d.PasswordNomina = endpoint().password.isEmpty() ? QString() : f().EncriptaTexto(endpoint().password);
        d.BDNomina = nomina_->nombre();
        d.IDEmpresaNomina = 1;
        ejecuta(
            QStringLiteral("INSERT INTO conceptos (idconcepto, numconcepto, nomconcepto, tipoconcepto) "
                           "VALUES (177, 177, 'Crédito Infonavit', 'Deducción')"));
        // Five employees; 10 to 13 repay a credit (concept 177), 14 does not.
        const char *empleados[][4] = {{"10", "PEREZ", "LOPEZ", "JUAN"},
                                      {"11", "GARCIA", "RUIZ", "ANA MARIA"},
                                      {"12", "SOTO", "DIAZ", "LUIS"},
                                      {"13", "MORA", "", "EVA"},
                                      {"14", "CRUZ", "VEGA", "PEDRO"}};
        for (const auto &e : empleados) {
            ejecuta(QStringLiteral("INSERT INTO \"nom empleados\" (idempresa, idsucursal, empleado, paterno, materno, "
                                   "nombre) VALUES (1, 1, %1, '%2', '%3', '%4')")
                        .arg(QString::fromLatin1(e[0]), QString::fromLatin1(e[1]), QString::fromLatin1(e[2]),
                             QString::fromLatin1(e[3])));
            if (QByteArray(e[0]) != "14")
                ejecuta(QStringLiteral("INSERT INTO \"nom nominas empleados\" (idempresa, idperiodotrabajo, idempleado, "
                                       "idconcepto, importe) SELECT 1, 1, idempleado, 177, 5000000 FROM \"nom empleados\" "
                                       "WHERE empleado = %1")
                            .arg(QString::fromLatin1(e[0])));
        }
        mayor = f().IDCuentaPorNomFijo(C::CtaMayorFijo);
        ASSERT_GT(mayor, 0);
        // A free subaccount to choose from the list.
        libre = f().AltaSubCtas(mayor, 0, QStringLiteral("INFONAVIT GARCIA RUIZ"), false, false, false, false);
        ASSERT_GT(libre, 0) << f().MensajeError.toStdString();
    }
    void TearDown() override {
        if (dbmAdminNominas) dbmAdminNominas->cnnNominas.disconnect();
        nomina_.reset();
        CuentasDb::TearDown();
    }
    // Statements and readings of the nómina database.
    void ejecuta(const QString &sql) { nomina_->conexion().execute(sql); }
    qint64 unoNom(const QString &sql, const QVariant &v = {}) {
        qv::db::Query q(nomina_->conexion(), sql);
        if (q.hasParam(QStringLiteral("v"))) q.bind(QStringLiteral("v"), v);
        q.open();
        return q.eof() ? 0 : q.value(0).toLongLong();
    }
    int idEmpleado(int numero) {
        return int(unoNom(QStringLiteral("SELECT idempleado FROM \"nom empleados\" WHERE empleado = :v"), numero));
    }
    qint64 enlaces(int numero, int concepto = 177) {
        return unoNom(QStringLiteral("SELECT COUNT(*) FROM enlacecuentas WHERE idempleado = :v AND idconcepto = %1 AND "
                                     "tipomovimiento = 'abono'")
                          .arg(concepto),
                      idEmpleado(numero));
    }
    qint64 subcuentaDe(int numero) {
        return uno(QStringLiteral("SELECT idcuentacontable FROM vista_cuentas_entidades WHERE idempleado = :v"),
                   idEmpleado(numero));
    }
    // The grid line of an employee number, or 0.
    int fila(int numero) {
        for (int r = 1; r < g().rowCount(); ++r)
            if (g().cell(C::ColEmpleado, r) == QString::number(numero)) return r;
        return 0;
    }
    qv::ui::Grid &g() { return *w->ui->grdEmpleados; }
    C *abreInfonavit() {
        w = abre<C>("TfrmAltaCtasInfoEmp", "  -  ALTA CTAS INFONAVIT EMPLEADOS");
        return w;
    }
    std::unique_ptr<qv::test::BaseNomina> nomina_;
    int mayor = 0;
    int libre = 0;
    C *w = nullptr;
};

TEST_F(CtasInfoEmp, ListsTheEmployeesWithoutTheAccountInTheChosenNameOrder) {
    abreInfonavit();
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'|').toStdString();
    EXPECT_EQ(w->ui->edtCtaMayor->text(), QStringLiteral("CREDITOS INFONAVIT EMPLEADOS"));
    EXPECT_EQ(w->IDCtaMayor, mayor);
    // The nómina chart's own major account (its copy of the company's).
    EXPECT_EQ(w->IDCtaMayorNom, unoNom(QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" "
                                                      "WHERE esctamayor = 1 AND nomcuentafijo = :v"),
                                       C::CtaMayorFijo));
    ASSERT_EQ(g().rowCount(), 5);         // the title row and four employees
    EXPECT_EQ(g().cell(C::ColEmpleado, 1), QStringLiteral("10"));
    EXPECT_EQ(g().cell(C::ColNombre, 1), QStringLiteral("PEREZ LOPEZ JUAN"));
    EXPECT_EQ(g().cell(C::ColNombre, fila(13)), QStringLiteral("MORA EVA"));
    EXPECT_EQ(fila(14), 0);
    EXPECT_TRUE(g().isColHidden(C::ColIDEmpleado));
    EXPECT_EQ(g().cell(C::ColIDEmpleado, 1).toInt(), idEmpleado(10));

    // One line in "NPM" rebuilds that line; "Actualizar" then builds every line so.
    w->OrdenElegido(2, QStringLiteral("NPM"));
    EXPECT_EQ(g().cell(C::ColNombre, 2), QStringLiteral("ANA MARIA GARCIA RUIZ"));
    EXPECT_EQ(g().cell(C::ColNombre, 1), QStringLiteral("PEREZ LOPEZ JUAN"));
    EXPECT_EQ(g().currentColumn(), int(C::ColCuenta));
    QTest::mouseClick(w->ui->btnActualizar, Qt::LeftButton);
    EXPECT_EQ(g().cell(C::ColNombre, 1), QStringLiteral("JUAN PEREZ LOPEZ"));

    // The account list offers the free subaccounts after a blank entry.
    const QStringList libres = w->CuentasLibres();
    ASSERT_FALSE(libres.isEmpty());
    EXPECT_EQ(libres.first(), QString());
    EXPECT_TRUE(libres.contains(QStringLiteral("INFONAVIT GARCIA RUIZ")));
    w->CuentaElegida(2, QStringLiteral("INFONAVIT GARCIA RUIZ"));
    EXPECT_EQ(g().cell(C::ColIDCuenta, 2).toInt(), libre);
    w->CuentaElegida(2, QStringLiteral("NUEVA"));
    EXPECT_EQ(g().cell(C::ColIDCuenta, 2), QString());
}

TEST_F(CtasInfoEmp, SavingBindsEachEmployeeAndStopsAtTheFirstFailingLine) {
    ejecuta(
        QStringLiteral("INSERT INTO conceptos (idconcepto, numconcepto, nomconcepto, tipoconcepto) "
                       "VALUES (178, 178, 'Descuento créd. Infonavit Pend', 'Deducción')"));
    const int pendiente = int(unoNom(QStringLiteral("SELECT idconcepto FROM conceptos WHERE numconcepto = 178")));
    abreInfonavit();
    const qint64 cuentasAntes = cuentas();
    // Line 1 a new name, line 2 the free subaccount, line 3 nothing: the save stops there.
    w->CuentaElegida(fila(10), QStringLiteral("INFONAVIT PEREZ LOPEZ JUAN"));
    w->CuentaElegida(fila(11), QStringLiteral("INFONAVIT GARCIA RUIZ"));
    w->CuentaElegida(fila(13), QStringLiteral("INFONAVIT MORA EVA"));
    QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), (QStringList{QStringLiteral("Seleccione una cuenta e la lista o capture una nueva. Fila: 3. "),
                                         QStringLiteral("Se agregaron correctamente las cuentas")}));
    // Only line 1 registered a company subaccount; line 2 took the free one.
    EXPECT_EQ(cuentas(), cuentasAntes + 1);
    const qint64 nueva = subcuentaDe(10);
    ASSERT_GT(nueva, 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT idctamayor FROM vista_cuentas_contables WHERE idcuentacontable = :v"), nueva),
              mayor);
    EXPECT_EQ(subcuentaDe(11), libre);
    EXPECT_EQ(subcuentaDe(12), 0);
    EXPECT_EQ(subcuentaDe(13), 0);
    for (int e : {10, 11}) {
        SCOPED_TRACE(e);
        EXPECT_EQ(enlaces(e), 1);
        EXPECT_EQ(enlaces(e, pendiente), 1);
    }
    EXPECT_EQ(enlaces(13), 0);
    // The links name the subaccount of the same name in the nómina chart.
    EXPECT_EQ(
        unoNom(QStringLiteral("SELECT MIN(l.idcuentacontable) FROM enlacecuentas l JOIN \"catalogo cuentas "
                              "contables\" c ON c.idcuentacontable = l.idcuentacontable AND c.nomcuentacontable = "
                              "'INFONAVIT PEREZ LOPEZ JUAN' WHERE l.idempleado = :v"),
               idEmpleado(10)),
        unoNom(QStringLiteral("SELECT MIN(idcuentacontable) FROM enlacecuentas WHERE idempleado = :v"),
               idEmpleado(10)));

    // Saving again after completing line 3 adds only what is missing.
    dlg->clear();
    w->CuentaElegida(fila(12), QStringLiteral("INFONAVIT SOTO DIAZ LUIS"));
    QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Se agregaron correctamente las cuentas")});
    EXPECT_EQ(cuentas(), cuentasAntes + 3);
    EXPECT_EQ(enlaces(10), 1);
    EXPECT_GT(subcuentaDe(12), 0);
    EXPECT_GT(subcuentaDe(13), 0);

    // Reloaded, nobody lacks the account any more.
    QTest::mouseClick(w->ui->btnActualizar, Qt::LeftButton);
    EXPECT_EQ(g().rowCount(), 2);
    EXPECT_EQ(g().cell(C::ColEmpleado, 1), QString());
}

TEST_F(CtasInfoEmp, WithoutTheSecondConceptEachLineGetsOnlyTheCreditLink) {
    abreInfonavit();
    for (int e : {10, 11, 12, 13}) w->CuentaElegida(fila(e), QStringLiteral("INFONAVIT %1").arg(e));
    QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Se agregaron correctamente las cuentas"));
    EXPECT_EQ(unoNom(QStringLiteral("SELECT COUNT(*) FROM enlacecuentas")), 4);
    EXPECT_EQ(unoNom(QStringLiteral("SELECT COUNT(*) FROM enlacecuentas WHERE idconcepto = 177")), 4);
}

TEST_F(CtasInfoEmp, ANameTakenByAnotherSubaccountStopsTheLineAfterRegisteringNothing) {
    abreInfonavit();
    const int antes = int(cuentas());
    // Line 1 saves; line 2 types the name line 1 has just registered.
    w->CuentaElegida(fila(10), QStringLiteral("INFONAVIT REPETIDA"));
    w->CuentaElegida(fila(11), QStringLiteral("INFONAVIT REPETIDA"));
    w->CuentaElegida(fila(12), QStringLiteral("INFONAVIT SOTO"));
    QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(),
              (QStringList{QStringLiteral("Hubo un error al registrar la subcuenta de infonavit en el catálogo"),
                           QStringLiteral("Se agregaron correctamente las cuentas")}));
    EXPECT_EQ(cuentas(), antes + 1);
    EXPECT_GT(subcuentaDe(10), 0);
    EXPECT_EQ(subcuentaDe(11), 0);
    EXPECT_EQ(subcuentaDe(12), 0);  // after the failing line nothing more is done
}

TEST_F(CtasInfoEmp, WithoutTheNominaDatabaseTheGridStaysEmpty) {
    dbmAdministrativo->BDNomina = QStringLiteral("no_existe");
    dbmAdministrativo->ServidorNomina = QStringLiteral("127.0.0.1:1");
    abreInfonavit();
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("No logró conectarse el servidor de nóminas")});
    EXPECT_EQ(g().rowCount(), 2);
    QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("El empleado no está seleccionado. Fila: 1. "));
}

}  // namespace
