// The closing entries read back after their routines run: the year closing
// generated, shown and generated again without doubling, refused without
// its results account; the monthly IVA closing shown as a diary entry.  The
// messages come after the routine's unit of work has ended.
#include "accounting/supervision/TfrmRepPolDetIVAporPag.h"
#include "accounting/supervision/TfrmSupervisionPolCierre.h"
#include "platform/sheet/LectorLibro.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Modal.h"
#include "shell/VentanasRegistro.h"
#include "tests/accounting/reportes/ReportesFixture.h"
#include "tests/accounting/supervision/RejillaTexto.h"
#include "ui_TfrmRepPolDetIVAporPag.h"
#include "ui_TfrmSupervisionPolCierre.h"

#include <QFileDialog>
#include <QPointer>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {

using qv::test::rejillaEsperada;
using qv::test::textoRejilla;

class SupervisionCierres : public qv::test::LibroMayor {
protected:
    void SetUp() override {
        LibroMayor::SetUp();
        if (IsSkipped()) return;
        // February also credits IVA paid; April has nothing to close.
        poliza(QDate(2024, 2, 25), {{"113.1", "Cargo", "480"}, {"102.1", "Abono", "480"}});
        // Every box is asked with no unit of work open on the connection.
        dlg->onShow = [this](const qv::ui::ScriptedDialogs::Shown &s) {
            EXPECT_EQ(business().transactionDepth(), 0) << s.text.toStdString();
        };
    }
    void TearDown() override {
        if (cierre) delete cierre.data();
        if (iva) delete iva.data();
        LibroMayor::TearDown();
    }
    template <class T>
    T *abre(const char *clase, const char *titulo) {
        return static_cast<T *>(
            qv::shell::VentanasRegistro::abre(QString::fromLatin1(clase), &menu, QString::fromUtf8(titulo), {}));
    }
    void cierraAnual(const QString &ejercicio, bool generar, bool impuestos = false) {
        if (!cierre)
            cierre = abre<TfrmSupervisionPolCierre>("TfrmSupervisionPolCierre",
                                                    "  -  SUPERVISIÓN DE PÓLIZAS DE CIERRE E IMP X PAGAR");
        (impuestos ? cierre->ui->rbtImpuestos : cierre->ui->rbtResultados)->click();
        cierre->ui->edtEjercicio->setText(ejercicio);
        cierre->ui->chkGenCierre->setChecked(generar);
        cierre->ui->btnEjecutar->click();
    }
    qint64 polizas(const char *tipo, int ejercicio) {
        return uno(QStringLiteral("SELECT COUNT(*) FROM vista_polizas WHERE nomtipopoliza = :t AND ejercicio = :y"),
                   {{"t", QString::fromLatin1(tipo)}, {"y", ejercicio}});
    }
    // The closing row's two sums, which must be equal.
    static void cuadra(QTableView *g, const char *importe) {
        ModeloRejilla *m = MarcoReporte::Modelo(g);
        const int u = m->rowCount() - 1;
        EXPECT_EQ(m->celda(2, u), QStringLiteral("SUMAS IGUALES"));
        EXPECT_EQ(m->celda(4, u), QString::fromLatin1(importe));
        EXPECT_EQ(m->celda(5, u), QString::fromLatin1(importe));
    }
    QWidget menu;
    QPointer<TfrmSupervisionPolCierre> cierre;
    QPointer<TfrmRepPolDetIVAporPag> iva;
};

TEST_F(SupervisionCierres, YearClosingsAreGeneratedShownAndGeneratedAgainWithoutDoubling) {
    // The demo chart carries the closing subaccounts: "Utilidad del Ejercicio
    // 2024" under "RESULTADOS DEL EJERCICIO" and "PTU" under "INCENTIVOS POR
    // PAGAR", where the tax closing looks for it.
    poliza(QDate(2024, 4, 17), {{"114.1", "Cargo", "900"}, {"102.1", "Abono", "900"}});
    struct Caso {
        const char *tipo;
        bool impuestos;
        const char *esperado, *total, *titulo;
    } casos[] = {
        {"Cierre Anual Resultados", false, "cierre_2024.txt", "10,000.00", "PÓLIZA DE CIERRE ANUAL RESULTADOS 2024"},
        {"Cierre Anual Impuestos", true, "cierre_impuestos_2024.txt", "900.00",
         "PÓLIZA DE CIERRE ANUAL IMPUESTOS 2024"}};
    for (const Caso &c : casos) {
        // Generate, generate again, then only show what is stored.
        for (const bool generar : {true, true, false}) {
            SCOPED_TRACE(std::string(c.tipo) + (generar ? " generada" : " leída"));
            dlg->clear();
            cierraAnual(QStringLiteral("2024"), generar, c.impuestos);
            EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Póliza generada exitosamente")});
            EXPECT_EQ(textoRejilla(cierre->ui->grdDetPolCierre, 3), rejillaEsperada(QString::fromLatin1(c.esperado)));
            cuadra(cierre->ui->grdDetPolCierre, c.total);
            EXPECT_EQ(polizas(c.tipo, 2024), 1);
            EXPECT_EQ(MarcoReporte::Modelo(cierre->ui->grdDetPolCierre)->celda(0, 1), QString::fromUtf8(c.titulo));
        }
    }
    EXPECT_EQ(cierre->windowTitle(),
              QStringLiteral("ESCUELA KEMPER URGATE SA DE CV  -  SUPERVISIÓN DE PÓLIZAS DE CIERRE E IMP X PAGAR"));
    EXPECT_EQ(MarcoReporte::Modelo(cierre->ui->grdDetPolCierre)->celda(0, 0), QStringLiteral("ESCUELA KEMPER URGATE"));
    // Another year has no closing: the lone zero total.
    cierraAnual(QStringLiteral("2023"), false);
    EXPECT_EQ(textoRejilla(cierre->ui->grdDetPolCierre, 3), QStringLiteral("||SUMAS IGUALES||0.00|0.00\n"));
}

TEST_F(SupervisionCierres, RefusalsTellTheirMessageAndWriteNothing) {
    // A chart without the demo's closing subaccounts.
    exec(
        QStringLiteral("UPDATE \"catalogo cuentas contables\" SET nomcuentafijo = 'OTRA', "
                       "nomcuentacontable = 'OTRA' WHERE numcuentacontable IN ('304.1', '214.3')"));
    struct Caso {
        const char *nombre;
        bool impuestos;
        const char *mensaje;
    } casos[] = {
        // No "Utilidad del Ejercicio 2024" subaccount: the routine's own text.
        {"sin utilidad", false, "No se localizó la cuenta de Utilidad del Ejercicio. "},
        // No "PTU" under "INCENTIVOS POR PAGAR".
        {"impuestos sin PTU", true, "Error al ejecutar el Cierre Anual de Impuestos. Falta la subcuenta de PTU. "},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        dlg->clear();
        cierraAnual(QStringLiteral("2024"), true, c.impuestos);
        EXPECT_EQ(dlg->texts(), QStringList{QString::fromUtf8(c.mensaje)});
        EXPECT_EQ(textoRejilla(cierre->ui->grdDetPolCierre, 3), QStringLiteral("|||||\n"));
    }
    // Without the major account the results closing is refused before
    // anything runs, even only to show it.
    exec(
        QStringLiteral("UPDATE \"catalogo cuentas contables\" SET nomcuentafijo = 'OTRA' "
                       "WHERE nomcuentafijo = 'RESULTADOS DEL EJERCICIO'"));
    ASSERT_GT(f().AltaSubCtas(cuenta(QStringLiteral("304")), 0, QStringLiteral("Utilidad del Ejercicio 2024"), false,
                              false, false, false),
              0);
    for (const bool generar : {true, false}) {
        dlg->clear();
        cierraAnual(QStringLiteral("2024"), generar);
        EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Falta la cuenta de mayor de RESULTADOS DEL EJERCICIO")});
        EXPECT_EQ(textoRejilla(cierre->ui->grdDetPolCierre, 3), QStringLiteral("|||||\n"));
    }
    EXPECT_EQ(polizas("Cierre Anual Resultados", 2024), 0);
    EXPECT_EQ(polizas("Cierre Anual Impuestos", 2024), 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE documento LIKE 'Cierre Anual%'")), 0);
}

TEST_F(SupervisionCierres, MonthlyIvaClosingIsShownAsADiaryEntry) {
    iva = abre<TfrmRepPolDetIVAporPag>("TfrmRepPolDetIVAporPag",
                                       "  -  PÓLIZA DE CRUCE PARA LA DETERMINACIÓN DEL IVA POR PAGAR");
    iva->show();
    ModeloRejilla *m = MarcoReporte::Modelo(iva->ui->grdPolIVA);
    EXPECT_EQ(m->celda(0, 1), QStringLiteral("PÓLIZA DE DIARIO DETERMINACION DEL IVA POR PAGAR"));
    struct Caso {
        const char *mes;
        const char *esperado;
        const char *total;
    } casos[] = {{"4", nullptr, "0.00"},
                 {"2", "iva_febrero_2024.txt", "1,600.00"},
                 {"2", "iva_febrero_2024.txt", "1,600.00"}};  // closed again: replaced, not doubled
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mes);
        dlg->clear();
        iva->ui->edtEjercicio->setText(QStringLiteral("2024"));
        iva->ui->edtMes->setText(QString::fromLatin1(c.mes));
        QTest::keyClick(iva->ui->edtMes, Qt::Key_Return);
        EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Póliza generada exitosamente")});
        EXPECT_EQ(textoRejilla(iva->ui->grdPolIVA, 3), c.esperado ? rejillaEsperada(QString::fromLatin1(c.esperado))
                                                                  : QStringLiteral("||SUMAS IGUALES||0.00|0.00\n"));
        EXPECT_EQ(textoRejilla(iva->ui->grdPolIVAImp, 1), textoRejilla(iva->ui->grdPolIVA, 1));
        cuadra(iva->ui->grdPolIVA, c.total);
    }
    EXPECT_EQ(polizas("Cierre Mensual IVA", 2024), 1);
    EXPECT_EQ(m->celda(0, 1), QStringLiteral("POLIZA DE DIARIO DETERMINACION DEL IVA POR PAGAR FEBRERO 2024"));
    EXPECT_EQ(iva->TituloReporte, QStringLiteral("PÓLIZA DE DIARIO CIERRE MENSUAL IVA FEBRERO 2024"));

    // The workbook is written from the hidden copy, under the month's name.
    QTemporaryDir dir;
    const QString xlsx = dir.filePath(QStringLiteral("iva.xlsx"));
    QString propuesto;
    {
        qv::ui::ScopedModalDriver d([&](QDialog &dl) {
            propuesto = static_cast<QFileDialog &>(dl).selectedFiles().value(0);
            static_cast<QFileDialog &>(dl).selectFile(xlsx);
            dl.accept();
        });
        iva->ui->btnEnviarXLS->click();
    }
    EXPECT_TRUE(propuesto.endsWith(
        QStringLiteral("PÓLIZA DE DIARIO DETERMINACION IVA POR PAGAR %1 2024.xlsx").arg(iva->ui->edtNomMes->text())))
        << propuesto.toStdString();
    qv::sheet::HojaLeida hoja;
    QString error;
    ASSERT_TRUE(qv::sheet::LectorLibro::leeHojaActiva(xlsx, hoja, error)) << error.toStdString();
    ASSERT_EQ(hoja.rowCount(), m->rowCount());
    EXPECT_EQ(hoja.celda(3, 2), QStringLiteral("IVA COBRADO"));
    EXPECT_EQ(hoja.celda(m->rowCount() - 1, 4), QStringLiteral("1600"));
    EXPECT_EQ(hoja.celda(m->rowCount() - 1, 5), QStringLiteral("1600"));

    // A month out of range closes nothing.
    dlg->clear();
    iva->ui->edtMes->setText(QStringLiteral("13"));
    iva->ui->btnEjecutar->click();
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Seleccione un número de mes válido")});
    EXPECT_EQ(polizas("Cierre Mensual IVA", 2024), 1);

    // A major account whose subaccounts differ in nature comes back after
    // another one: its row is written once, its later subaccount follows
    // where it falls.
    poliza(QDate(2024, 3, 8),
           {{"103", "Cargo", "1160"}, {"401.1", "Abono", "1000"}, {"209.1", "Abono", "80"}, {"209.2", "Abono", "80"}});
    exec(QStringLiteral("UPDATE \"catalogo cuentas contables\" SET naturaleza = 'Deudora' WHERE idcuentacontable = :c"),
         {{"c", cuenta(QStringLiteral("209.2"))}});
    iva->ui->edtMes->setText(QStringLiteral("3"));
    iva->ui->btnEjecutar->click();
    EXPECT_EQ(textoRejilla(iva->ui->grdPolIVA, 3), rejillaEsperada(QStringLiteral("iva_marzo_2024.txt")));

    iva->ui->btnLimpiar->click();
    EXPECT_EQ(m->rowCount(), 4);
    EXPECT_EQ(m->celda(0, 1), QString());
}

}  // namespace
