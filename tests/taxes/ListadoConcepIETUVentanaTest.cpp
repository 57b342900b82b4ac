// The IETU concept list on the cash-basis year: the months computed, and the
// text file of a month as the fixture files hold it (whole pesos half to
// even, CR LF), nothing written when the save dialog is cancelled, a month
// not computed refused.
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Modal.h"
#include "shell/VentanasRegistro.h"
#include "taxes/TfrmRepListadoConcepIETU.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/taxes/IVAFixture.h"
#include "ui_TfrmRepListadoConcepIETU.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPointer>
#include <QTemporaryDir>

namespace {

class ListadoConcepIETUVentana : public qv::test::IVAFlujoDb {
protected:
    void SetUp() override {
        IVAFlujoDb::SetUp();
        if (IsSkipped()) return;
        anioIVA(2013);
        exec(QStringLiteral("UPDATE facturas SET clasificacionfac = 'Servicios' WHERE tipofactura = 'Proveedor'"));
        exec(QStringLiteral("UPDATE facturas SET clasificacionfac = 'Bienes' WHERE idproveedor = 902"));
        // Income typed by hand, with half pesos.
        for (const auto &[mes, importe] : {std::pair{1, 15000}, std::pair{2, 5000}})
            exec(QStringLiteral("INSERT INTO \"ingresos capturables\" (idempresa, idsucursal, ejercicio, mes, "
                                "tipoingreso, importe) VALUES (1, 1, 2013, :m, 'Mas Ing', :i)"),
                 {{"m", mes}, {"i", QVariant::fromValue(qint64(importe))}});
        poliza(QDate(2013, 3, 15), {{"102.1", "Cargo", "1"}, {"301", "Abono", "1"}});
        w = new TfrmRepListadoConcepIETU;
        w->show();
    }
    void TearDown() override {
        delete w.data();
        IVAFlujoDb::TearDown();
    }
    QString celda(int col, int fila) const {
        return TfrmRepListadoConcepIETU::Modelo(w->ui->grdListConcepIETU)->celda(col, fila);
    }
    void ejecuta() {
        w->ui->edtEjercicio->setText(QStringLiteral("2013"));
        w->ui->btnEjecutar->click();
    }
    static QByteArray fixture(const char *nombre) {
        QFile f(QStringLiteral(QV_IMPUESTOS_DATOS "/ietu/") + QString::fromLatin1(nombre));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Generates the month's file into `ruta` (empty: the dialog cancelled).
    void genera(int mes, const QString &ruta, QString *propuesto = nullptr) {
        w->ui->cbxMes->setCurrentIndex(mes);
        qv::ui::ScopedModalDriver d([&](QDialog &dl) {
            auto &fd = static_cast<QFileDialog &>(dl);
            if (propuesto) *propuesto = QFileInfo(fd.selectedFiles().value(0)).fileName();
            if (ruta.isEmpty()) return fd.reject();
            fd.selectFile(ruta);
            dl.accept();
        });
        w->ui->btnGenArchivo->click();
    }
    QPointer<TfrmRepListadoConcepIETU> w;
};

TEST_F(ListadoConcepIETUVentana, LosMesesDelListadoConSusCreditosYTotales) {
    EXPECT_TRUE(qv::shell::VentanasRegistro::registrada(QStringLiteral("TfrmRepListadoConcepIETU")));
    ejecuta();
    EXPECT_EQ(w->MesesCalculados, 3);
    EXPECT_EQ(celda(1, 0), QStringLiteral("ENERO"));
    EXPECT_EQ(celda(0, 28), QStringLiteral("  DATOS INFORMATIVOS"));
    EXPECT_EQ(celda(1, 1), QStringLiteral("0.00"));
    EXPECT_EQ(celda(1, 2), QStringLiteral("17,001.50"));
    EXPECT_EQ(celda(1, 3), QStringLiteral("17,002"));
    EXPECT_EQ(celda(2, 1), QStringLiteral("17,001.50"));
    // February deducts only January's 5,000: the goods' cheque of February
    // is post-dated to March 1, paid in March (LIETU art. 3 fr. IV, LISR art.
    // 27 fr. VIII); (20,002 - 5,000) at 17.5 % = 2,625.35.
    EXPECT_EQ(celda(2, 9), QStringLiteral("5,000"));
    EXPECT_EQ(celda(2, 11), QStringLiteral("2,625"));
    EXPECT_EQ(celda(3, 11), QStringLiteral("1,663"));  // (20,002 - 10,500) at 17.5 %
    EXPECT_EQ(celda(1, 13), QString());                // no salaries: blank
    EXPECT_EQ(celda(4, 3), QString());
}

TEST_F(ListadoConcepIETUVentana, ElArchivoDelMesComoLosDeReferenciaYNadaSiSeCancela) {
    qv::ui::ScriptedDialogs dialogos;
    dbm().NombreCorto = QStringLiteral("Kemper");
    // Before any run every month is refused.
    w->ui->cbxMes->setCurrentIndex(1);
    w->ui->btnGenArchivo->click();
    EXPECT_EQ(dialogos.lastText(), QStringLiteral("No se generó cálculo para el mes seleccionado, verifique"));
    ejecuta();
    w->ui->cbxMes->setCurrentIndex(0);
    w->ui->btnGenArchivo->click();
    EXPECT_EQ(dialogos.lastText(), QStringLiteral("Debe seleccionar un mes para el archivo"));
    // April is after the last ledger month.
    w->ui->cbxMes->setCurrentIndex(4);
    w->ui->btnGenArchivo->click();
    EXPECT_EQ(dialogos.lastText(), QStringLiteral("No se generó cálculo para el mes seleccionado, verifique"));
    QTemporaryDir dir;
    QString propuesto;
    genera(2, QString(), &propuesto);
    EXPECT_TRUE(propuesto.startsWith(QStringLiteral("Listado Conceptos IETU Febrero "))) << propuesto.toStdString();
    EXPECT_TRUE(w->ArchivoGuardado.isEmpty());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    for (const auto &[mes, nombre] : {std::pair{1, "conceptos-enero.txt"}, std::pair{2, "conceptos-febrero.txt"}}) {
        const QString ruta = dir.filePath(QString::fromLatin1(nombre));
        genera(mes, ruta);
        EXPECT_EQ(w->ArchivoGuardado, ruta);
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray esperado = fixture(nombre);
        ASSERT_FALSE(esperado.isEmpty()) << nombre;
        EXPECT_EQ(f.readAll(), esperado) << nombre;
    }
}

}  // namespace
