// The deposit review window on the demo bank account: a year's deposits
// written through the deposit and voucher wrappers, the income entry of the
// selected one summed per account against its expected grid, a deposit
// without movements, the per-month numbering of two firms and the refusals.
#include "accounting/supervision/PolizaRejilla.h"
#include "accounting/supervision/TfrmSupervisionDepositos.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Modal.h"
#include "shell/VentanasRegistro.h"
#include "tests/accounting/reportes/ReportesFixture.h"
#include "tests/accounting/supervision/RejillaTexto.h"
#include "ui_TfrmSupervisionDepositos.h"

#include <QFileDialog>
#include <QPointer>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {

const char *const kCuentaDep = "BANCO DEMOSTRACION - 0123456789";

class SupervisionDepositos : public qv::test::LibroMayor {
protected:
    void SetUp() override {
        LibroMayor::SetUp();
        if (IsSkipped()) return;
        banco = cuenta(QStringLiteral("102.1"));
        // Deposit 7 of May: two vouchers posting the bank and the customers
        // twice (summed per account in the entry), and a sale with its IVA.
        const int mayo = deposito(7, 5);
        ficha(mayo, 1, QDate(2024, 5, 6), "1160", {{"102.1", "Cargo", "1160"}, {"103", "Abono", "1160"}});
        ficha(
            mayo, 2, QDate(2024, 5, 9), "580",
            {{"102.1", "Cargo", "580"}, {"103", "Abono", "100"}, {"401.1", "Abono", "400"}, {"209.1", "Abono", "80"}});
        // Deposit 8 of June: a voucher without movements.
        ficha(deposito(8, 6), 1, QDate(2024, 6, 3), "20", {});
        // A deposit of another year stays out.
        ficha(deposito(1, 5, 2023), 1, QDate(2023, 5, 3), "99", {{"102.1", "Cargo", "99"}, {"103", "Abono", "99"}});
    }
    void TearDown() override {
        if (w) delete w.data();
        LibroMayor::TearDown();
    }
    int deposito(int numero, int mes, int ejercicio = 2024) {
        const int id = f().AltaDepositos(numero, 1, 1, banco, ejercicio, mes);
        EXPECT_GT(id, 0) << f().MensajeError.toStdString();
        return id;
    }
    // A voucher of the deposit and its movements, the voucher as reference.
    void ficha(int idDeposito, int numero, const QDate &dia, const char *total, std::initializer_list<Linea> lineas) {
        const int id = f().AltaFichas(idDeposito, 1, 1, numero, QDateTime(dia, QTime(10, 0)),
                                      qv::Currency::fromString(QString::fromLatin1(total)), qv::Rate(1),
                                      QStringLiteral("Prueba"), {}, {}, {});
        ASSERT_GT(id, 0) << f().MensajeError.toStdString();
        ASSERT_GT(f().AltaDepositosDetalles(idDeposito, id), 0) << f().MensajeError.toStdString();
        const int mov = f().SiguienteNumMovimiento();
        for (const auto &[cta, lado, importe] : lineas)
            linea(mov, dia, cta, lado, importe, QStringLiteral("Ingresos"), id, QStringLiteral("Ficha"), id,
                  QStringLiteral("Ficha"));
    }
    TfrmSupervisionDepositos *abre() {
        if (!w)
            w = static_cast<TfrmSupervisionDepositos *>(
                qv::shell::VentanasRegistro::abre(QStringLiteral("TfrmSupervisionDepositos"), &menu,
                                                  QStringLiteral("  -  SUPERVISIÓN DE DEPÓSITOS"), {}));
        return w;
    }
    // Chooses the account and types the year with Enter.
    void corre(const char *cuenta, const char *ejercicio) {
        abre();
        w->ui->cbxNomBanco->setCurrentIndex(w->ui->cbxNomBanco->findText(QString::fromUtf8(cuenta)));
        w->ui->edtEjercicio->setText(QString::fromLatin1(ejercicio));
        QTest::keyClick(w->ui->edtEjercicio, Qt::Key_Return);
    }
    QString lista() const { return qv::test::textoRejilla(w->ui->grdDepositos, 1); }
    QString poliza() const { return qv::test::textoRejilla(w->ui->grdDetDepositos, 3); }
    QString titulo() const { return MarcoReporte::Modelo(w->ui->grdDetDepositos)->celda(0, 1); }
    QWidget menu;
    QPointer<TfrmSupervisionDepositos> w;
    int banco = 0;
};

TEST_F(SupervisionDepositos, YearListAndTheSelectedDepositsEntryMatchTheExpectedGrids) {
    corre(kCuentaDep, "2024");
    EXPECT_EQ(w->windowTitle(), QStringLiteral("ESCUELA KEMPER URGATE SA DE CV  -  SUPERVISIÓN DE DEPÓSITOS"));
    EXPECT_EQ(w->IDBancoCuenta, banco);
    EXPECT_EQ(w->NomBancoCuenta, QStringLiteral("BANCO DEMOSTRACION 0123456789"));
    ModeloRejilla *l = MarcoReporte::Modelo(w->ui->grdDepositos);
    ASSERT_EQ(l->rowCount(), 3);
    EXPECT_EQ(l->celda(1, 1), QStringLiteral("7"));
    EXPECT_EQ(l->celda(2, 1), QStringLiteral("1,740.00"));
    EXPECT_EQ(l->celda(1, 2), QStringLiteral("8"));
    EXPECT_EQ(l->celda(2, 2), QStringLiteral("20.00"));
    // The first deposit is shown as if clicked; its entry balances.
    EXPECT_EQ(titulo(), QStringLiteral("POLIZA DE INGRESOS DE MAYO 2024"));
    EXPECT_EQ(poliza(), qv::test::rejillaEsperada("depositos_mayo.txt"));
    ModeloRejilla *p = MarcoReporte::Modelo(w->ui->grdDetDepositos);
    const int ultima = p->rowCount() - 1;
    EXPECT_EQ(p->celda(PolizaRejilla::CARGOS, ultima), QStringLiteral("1,740.00"));
    EXPECT_EQ(p->celda(PolizaRejilla::ABONOS, ultima), QStringLiteral("1,740.00"));

    // A deposit without movements: zero sums, the title of the one before.
    w->ui->grdDepositos->setCurrentIndex(l->index(2, 1));
    EXPECT_EQ(poliza(), QStringLiteral("||SUMAS IGUALES|0.00|0.00\n"));
    EXPECT_EQ(titulo(), QStringLiteral("POLIZA DE INGRESOS DE MAYO 2024"));

    // The workbook's proposed name follows the account.
    QTemporaryDir dir;
    QString propuesto;
    {
        qv::ui::ScopedModalDriver d([&](QDialog &dl) {
            propuesto = static_cast<QFileDialog &>(dl).selectedFiles().value(0);
            static_cast<QFileDialog &>(dl).selectFile(dir.filePath(QStringLiteral("dep.xlsx")));
            dl.accept();
        });
        w->ui->btnEnviarXLS->click();
    }
    EXPECT_TRUE(propuesto.endsWith(QStringLiteral("SUP. DEPÓSITOS DE LA CTA. BANCO DEMOSTRACION 0123456789.xlsx")))
        << propuesto.toStdString();
}

TEST_F(SupervisionDepositos, TwoFirmsShowTheMonthBeforeTheNumber) {
    struct Caso {
        const char *clave, *numero;
    } casos[] = {{"REZEVE", "5 - 7"}, {"vazid", "5 - 7"}, {"KEMPER", "7"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.clave);
        dbm().ClaveEmpresa = QString::fromLatin1(c.clave);
        corre(kCuentaDep, "2024");
        EXPECT_EQ(MarcoReporte::Modelo(w->ui->grdDepositos)->celda(1, 1), QString::fromLatin1(c.numero));
    }
}

TEST_F(SupervisionDepositos, RefusedYearsAndAccountsWithoutLedgerFindNothing) {
    corre(kCuentaDep, "2024");
    const QString antes = lista();
    // A refused year on Enter is told and leaves the list alone.
    dlg->clear();
    corre(kCuentaDep, "");
    ASSERT_EQ(dlg->texts().size(), 1);
    EXPECT_TRUE(dlg->lastText().startsWith(QStringLiteral("No está seleccionado el ejercicio.")));
    EXPECT_EQ(lista(), antes);
    // The button checks nothing: "[Seleccione]" or an empty year finds
    // nothing and the entry holds its titles only.
    struct Caso {
        const char *cuenta, *ejercicio, *nombre;
    } casos[] = {{"[Seleccione]", "2024", ""}, {kCuentaDep, "", "BANCO DEMOSTRACION 0123456789"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.cuenta) + "/" + c.ejercicio);
        w->ui->cbxNomBanco->setCurrentIndex(w->ui->cbxNomBanco->findText(QString::fromUtf8(c.cuenta)));
        w->ui->edtEjercicio->setText(QString::fromLatin1(c.ejercicio));
        w->ui->btnEjecutar->click();
        EXPECT_EQ(lista(), QStringLiteral("|||||\n"));
        EXPECT_EQ(poliza(), QStringLiteral("\n"));
        EXPECT_EQ(w->NomBancoCuenta, QString::fromUtf8(c.nombre));
    }
}

}  // namespace
