// The monthly report of folios used: one "|"-framed line per folio of the
// month, company and branch (a cancelled invoice adds its cancellation line),
// the electronic and printed layouts, and the text file named after the
// company's RFC and the month of the last run.
#include "ServiciosFixture.h"
#include "data/Tconta.h"
#include "platform/ui/Modal.h"
#include "sat/TfrmRepFoliosMes.h"
#include "tests/support/LibrosCuadran.h"
#include "tests/support/Teclado.h"
#include "ui_TfrmRepFoliosMes.h"

#include <QApplication>
#include <QFileDialog>
#include <QTemporaryDir>

namespace qv::test {
namespace {

class RepFoliosMes : public ServiciosSat {
protected:
    void SetUp() override {
        ServiciosSat::SetUp();
        if (IsSkipped()) return;
        conta_ = std::make_unique<Tconta>();
        conta = conta_.get();
        TfrmRepFoliosMes::Hoy = [] { return QDate(2011, 4, 12); };
        TfrmRepFoliosMes::CarpetaPrograma = [this] { return carpeta.path() + QLatin1Char('/'); };
        rfcEmpresa = texto(QStringLiteral("SELECT rfcempresa FROM vista_empresas_datos_completos WHERE idempresa = 1"))
                         .trimmed();
    }
    void TearDown() override {
        TfrmRepFoliosMes::Hoy = [] { return QDate::currentDate(); };
        TfrmRepFoliosMes::CarpetaPrograma = [] { return QCoreApplication::applicationDirPath() + QLatin1Char('/'); };
        // Its queries are on the test's connection: freed before it (after,
        // a query's destructor read the freed connection and crashed now and
        // then).
        conta = nullptr;
        conta_.reset();
        ServiciosSat::TearDown();
    }
    // An invoice of March 2011 with that total and IVA.
    int facturaMarzo(qint64 numero, const char *total, const char *iva, bool electronica = true) {
        Tfunc::FacturaMaestro m = maestro(numero, "T", total);
        m.fechaFactura = QDateTime(QDate(2011, 3, 15), QTime(9, 5, 7));
        m.iva = money(iva);
        m.nomCliente = QStringLiteral("CLIENTE DEL CFDI");
        m.rfcCliente = QStringLiteral("XEXX010101000");
        m.esElectronica = electronica;
        const int id = f().AltaFacturaMaestroElec(m);
        EXPECT_GT(id, 0) << f().MensajeError.toStdString();
        exec(QStringLiteral("UPDATE facturas SET eselectronica = :e, ejercicioaprobacion = 2010, numaprobacion = 345 "
                            "WHERE idfactura = :f"),
             {{"e", electronica ? 1 : 0}, {"f", id}});
        return id;
    }
    TfrmRepFoliosMes *abreVentana() {
        auto *w = abre<TfrmRepFoliosMes>("TfrmRepFoliosMes", "  -  REPORTE DE FOLIOS UTILIZADOS");
        EXPECT_NE(w, nullptr);
        return w;
    }
    std::unique_ptr<Tconta> conta_;
    QTemporaryDir carpeta;
    QString rfcEmpresa;
};

TEST_F(RepFoliosMes, LinesOfTheMonthInBothLayouts) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    facturaMarzo(1, "116", "16");
    facturaMarzo(2, "0.5", "0");
    const int cancelada = facturaMarzo(3, "1160.25", "160.03");
    exec(QStringLiteral("UPDATE facturas SET estadofactura = 'Cancelado', fechacancelacion = :d WHERE idfactura = :f"),
         {{"d", QDateTime(QDate(2011, 3, 28), QTime(12, 0))}, {"f", cancelada}});
    facturaMarzo(4, "58", "8", false);
    const int otraSucursal = facturaMarzo(5, "116", "16");
    exec(QStringLiteral("UPDATE facturas SET idsucursal = 2 WHERE idfactura = :f"), {{"f", otraSucursal}});

    TfrmRepFoliosMes *w = abreVentana();
    ASSERT_NE(w, nullptr);
    // Opened in April: March is proposed.
    EXPECT_EQ(w->ui->edtEjercicio->text(), QStringLiteral("2011"));
    EXPECT_EQ(w->ui->edtMes->text(), QStringLiteral("3"));
    EXPECT_EQ(w->ui->edtNomMes->text(), f().NombreMes(3));
    EXPECT_TRUE(w->ui->rbElectronica->isChecked());

    QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    const QString fecha = QStringLiteral("15/03/2011 09:05:07");
    EXPECT_EQ(w->ui->mmoReporte->toPlainText(),
              QStringList({QStringLiteral("|XEXX010101000|T|1|2010345|") + fecha + QStringLiteral("|116.00|16.00|1|I||||"),
                           QStringLiteral("|XEXX010101000|T|2|2010345|") + fecha + QStringLiteral("|.50|.00|1|I||||"),
                           QStringLiteral("|XEXX010101000|T|3|2010345|") + fecha + QStringLiteral("|1160.25|160.03|1|I||||"),
                           QStringLiteral("|XEXX010101000|T|3|2010345|") + fecha + QStringLiteral("|1160.25|160.03|0|I||||")})
                  .join(QLatin1Char('\n')));

    w->ui->rbImpresa->setChecked(true);
    QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    EXPECT_EQ(w->ui->mmoReporte->toPlainText(),
              QStringLiteral("|XEXX010101000|T|4|345|") + fecha + QStringLiteral("|58.00|8.00|1|I||||"));

    // A month without invoices leaves the memo empty.
    w->ui->edtMes->setText(QStringLiteral("2"));
    QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    EXPECT_TRUE(w->ui->mmoReporte->toPlainText().isEmpty());
    EXPECT_TRUE(dlg->shown().isEmpty()) << dlg->lastText().toStdString();

    // "Limpiar pantalla" goes back to the proposed month and the electronic layout.
    QTest::mouseClick(w->ui->btnCancelar, Qt::LeftButton);
    EXPECT_TRUE(w->ui->rbElectronica->isChecked());
    EXPECT_EQ(w->ui->edtMes->text(), QStringLiteral("3"));
}

TEST_F(RepFoliosMes, SavesTheLinesUnderTheNameOfTheLastRun) {
    facturaMarzo(1, "116", "16");
    facturaMarzo(2, "232", "32");
    TfrmRepFoliosMes *w = abreVentana();
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    // The year typed after the run does not change the name.
    w->ui->edtEjercicio->setText(QStringLiteral("2015"));

    const QString archivo = carpeta.filePath(QStringLiteral("folios.txt"));
    QString propuesto;
    {
        qv::ui::ScopedModalDriver driver([&](QDialog &d) {
            auto *fd = qobject_cast<QFileDialog *>(&d);
            ASSERT_NE(fd, nullptr);
            propuesto = fd->selectedFiles().value(0);
            fd->selectFile(archivo);
            d.accept();
        });
        QTest::mouseClick(w->ui->btnEnviarXLS, Qt::LeftButton);
        EXPECT_EQ(driver.opened(), 1);
    }
    EXPECT_EQ(QFileInfo(propuesto).fileName(), QStringLiteral("1") + rfcEmpresa + QStringLiteral("032011.txt"));
    EXPECT_EQ(QFileInfo(propuesto).absolutePath(), carpeta.filePath(QStringLiteral("Reportes")));
    const QStringList lineas = w->ui->mmoReporte->toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(lineas.size(), 2);
    EXPECT_EQ(readFile(archivo), (lineas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());

    // Printed invoices, the month changed by leaving its field.
    w->ui->rbImpresa->setChecked(true);
    w->ui->edtMes->setText(QStringLiteral("11"));
    w->edtMesExit();
    {
        qv::ui::ScopedModalDriver driver([&](QDialog &d) {
            propuesto = qobject_cast<QFileDialog *>(&d)->selectedFiles().value(0);
            d.reject();
        });
        QTest::mouseClick(w->ui->btnEnviarXLS, Qt::LeftButton);
    }
    EXPECT_EQ(QFileInfo(propuesto).fileName(), QStringLiteral("2") + rfcEmpresa + QStringLiteral("112011.txt"));

    // A month no date has: nothing is offered, nothing written.
    w->ui->edtMes->setText(QStringLiteral("13"));
    w->edtMesExit();
    EXPECT_TRUE(w->ui->edtNomMes->text().isEmpty());
    dlg->clear();
    {
        qv::ui::ScopedModalDriver driver([&](QDialog &d) { d.reject(); });
        QTest::mouseClick(w->ui->btnEnviarXLS, Qt::LeftButton);
        EXPECT_EQ(driver.opened(), 0);
    }
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("El mes 13 del ejercicio 2011 no es una fecha válida")});
}

TEST_F(RepFoliosMes, OpenedInJanuaryProposesDecemberOfTheYearBefore) {
    TfrmRepFoliosMes::Hoy = [] { return QDate(2024, 1, 31); };
    TfrmRepFoliosMes *w = abreVentana();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->ui->edtEjercicio->text(), QStringLiteral("2023"));
    EXPECT_EQ(w->ui->edtMes->text(), QStringLiteral("12"));
    EXPECT_EQ(w->ui->edtNomMes->text(), f().NombreMes(12));
    // Text that is not a number reads as 0: an empty report, no message.
    w->ui->edtEjercicio->setText(QStringLiteral("dos mil"));
    QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    EXPECT_TRUE(w->ui->mmoReporte->toPlainText().isEmpty());
    EXPECT_TRUE(dlg->shown().isEmpty());
}

// The window closed while the clerk is still in the edited month: the
// month's exit handler (which reads the freed form and names the month)
// does not run on the half-freed window.
TEST_F(RepFoliosMes, CerrarseConUnCampoEditadoNoCorreSuSalida) {
    TfrmRepFoliosMes *w = abreVentana();
    ASSERT_NE(w, nullptr);
    QApplication::setActiveWindow(w);
    escribeComoUsuario(w->ui->edtMes, QStringLiteral("5"));
    ASSERT_EQ(QApplication::focusWidget(), w->ui->edtMes);
    int nombrado = 0;
    QObject::connect(w->ui->edtNomMes, &QLineEdit::textChanged, [&nombrado] { ++nombrado; });
    dlg->clear();
    delete w;
    EXPECT_EQ(nombrado, 0);
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'|').toStdString();
}

TEST(RepFoliosMesNombre, NameOfTheFile) {
    const struct {
        bool electronica;
        int mes, ejercicio;
        const char *nombre;
    } casos[] = {
        {true, 3, 2011, "1AAA010101AAA032011.txt"},
        {false, 3, 2011, "2AAA010101AAA032011.txt"},
        {true, 12, 2024, "1AAA010101AAA122024.txt"},
        {true, 0, 2011, ""},
        {true, 13, 2011, ""},
        {true, 5, 0, ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TfrmRepFoliosMes::NombreArchivo(c.electronica, QStringLiteral("AAA010101AAA"), c.mes, c.ejercicio),
                  QString::fromLatin1(c.nombre));
}

}  // namespace
}  // namespace qv::test
