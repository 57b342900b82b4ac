// Every supervision window refuses an empty year or month at "Ejecutar" with
// one message and the cursor on the field, before any entry is generated or
// a success announced.
#include "shell/VentanasRegistro.h"
#include "tests/accounting/reportes/ReportesFixture.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// Opens seven windows by class name through the registry and runs the same table of incomplete
// periods against each. The fields are found by object name, so one loop serves windows of
// different types. Each refusal must give one message, put the focus on the right field and leave
// the number of rows in polizas as it was at the start.
class SupervisionPeriodoVacio : public qv::test::LibroMayor {
protected:
    void TearDown() override {
        // Only has work to do when a failed ASSERT leaves the loop early; otherwise the loop has
        // deleted the window and the pointer is null.
        if (ventana) delete ventana.data();
        LibroMayor::TearDown();
    }
    QWidget menu;
    QPointer<QWidget> ventana;
};

TEST_F(SupervisionPeriodoVacio, EachWindowRefusesAnEmptyYearOrMonthBeforeAnyEntry) {
    struct Caso {
        const char *clase;
        bool conMes;
    } ventanas[] = {
        {"TfrmSupervisionVentas", true},     {"TfrmSupervisionProv", true},    {"TfrmSupervisionNotas", true},
        {"TfrmSupervisionAntCtes", true},    {"TfrmSupervisionAntProv", true}, {"TfrmRepPolDetIVAporPag", false},
        {"TfrmSupervisionPolCierre", false},
    };
    // With both fields empty the year is reported, so it has to be checked before the month.
    struct Periodo {
        const char *ejercicio, *mes, *mensaje;
        bool enEjercicio;
    } periodos[] = {
        {"", "", "Capture un ejercicio válido", true},
        {"", "5", "Capture un ejercicio válido", true},
        {"2024", "", "Capture un mes válido", false},
    };
    const qint64 polizas = uno(QStringLiteral("SELECT COUNT(*) FROM polizas"));
    for (const Caso &v : ventanas) {
        ventana = qv::shell::VentanasRegistro::abre(QString::fromLatin1(v.clase), &menu, QStringLiteral("  -  X"), {});
        ASSERT_TRUE(ventana) << v.clase;
        ventana->show();
        auto *ejercicio = ventana->findChild<QLineEdit *>(QStringLiteral("edtEjercicio"));
        auto *mes = ventana->findChild<QLineEdit *>(QStringLiteral("edtMes"));
        auto *ejecutar = ventana->findChild<QPushButton *>(QStringLiteral("btnEjecutar"));
        // A month field may be missing only in a window marked as working by year alone.
        ASSERT_TRUE(ejercicio && ejecutar && (mes || !v.conMes)) << v.clase;
        for (const Periodo &p : periodos) {
            if (!v.conMes && !p.enEjercicio) continue;  // a window of the year alone
            SCOPED_TRACE(std::string(v.clase) + " " + p.ejercicio + "/" + p.mes);
            ejercicio->clear();
            // Typing an empty text sends no keys, so the field stays as clear left it.
            QTest::keyClicks(ejercicio, QString::fromLatin1(p.ejercicio));
            if (mes) {
                mes->clear();
                QTest::keyClicks(mes, QString::fromLatin1(p.mes));
            }
            dlg->clear();
            QTest::mouseClick(ejecutar, Qt::LeftButton);
            EXPECT_EQ(dlg->texts(), QStringList{QString::fromUtf8(p.mensaje)});
            // focusWidget gives the child that last took the focus inside the window, even when
            // the window is not the active one.
            EXPECT_EQ(ventana->focusWidget(), p.enEjercicio ? ejercicio : mes);
            EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM polizas")), polizas);
        }
        delete ventana.data();
    }
}

}  // namespace
