// The wage-entry window driven as a person does: year and month typed,
// "Solo Nóminas Timbradas" clicked, "Ejecutar" pressed; the month's salaried
// entry is generated and shown with the nómina database's accumulated
// concepts, the missing employee link and the difference reported; a second
// run answered "No" only shows it; the social-security mode only shows.
#include "platform/sheet/ModeloRejilla.h"
#include "shell/VentanasRegistro.h"
#include "taxes/TfrmPolizaNominas.h"
#include "tests/support/LibrosCuadran.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/taxes/NominaFixture.h"
#include "ui_TfrmPolizaNominas.h"

#include <QCheckBox>
#include <QPointer>
#include <QPushButton>

namespace qv::test {
namespace {

class VentanaNominasDb : public NominaDb {
protected:
    void SetUp() override {
        NominaDb::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        dlg = std::make_unique<qv::ui::ScriptedDialogs>();
        menu = std::make_unique<QWidget>();
        menu->show();
    }
    void TearDown() override {
        delete w.data();
        menu.reset();
        dlg.reset();
        NominaDb::TearDown();
    }
    void abre(const char *tipoPoliza) {
        w = static_cast<TfrmPolizaNominas *>(qv::shell::VentanasRegistro::abre(
            QStringLiteral("TfrmPolizaNominas"), menu.get(), QStringLiteral("  -  PÓLIZA DE NÓMINA"),
            {{QStringLiteral("TipoPoliza"), QString::fromUtf8(tipoPoliza)}}));
        ASSERT_NE(w.data(), nullptr);
        QApplication::setActiveWindow(w);
    }
    void periodo(const char *ejercicio, const char *mes) {
        teclea(w->ui->edtEjercicio, ejercicio);
        teclea(w->ui->edtMes, mes);
    }
    // The grid's rows as their cells joined by "|".
    QStringList filas() {
        auto *m = static_cast<ModeloRejilla *>(w->ui->grdPoliza->model());
        QStringList l;
        for (int f = 0; f < m->rowCount(); ++f) {
            QStringList c;
            for (int k = 0; k < m->columnCount(); ++k) c << m->celda(k, f);
            l << c.join(u'|');
        }
        return l;
    }
    std::unique_ptr<qv::ui::ScriptedDialogs> dlg;
    std::unique_ptr<QWidget> menu;
    QPointer<TfrmPolizaNominas> w;
};

TEST_F(VentanaNominasDb, GeneratesShowsAndReconcilesTheSalariedEntry) {
    abre("Nom");
    EXPECT_TRUE(w->ui->chkSoloNomTimb->isChecked());
    EXPECT_EQ(w->windowTitle(), dbm().RazonSocial.toUpper() + QStringLiteral("  -  PÓLIZA DE NÓMINA ASALARIADOS"));
    periodo("2024", "6");
    EXPECT_EQ(w->ui->edtNomMes->text().toLower(), QStringLiteral("junio"));
    EXPECT_EQ(QApplication::focusWidget(), w->ui->btnEjecutar);
    QTest::mouseClick(w->ui->chkSoloNomTimb, Qt::LeftButton, {}, QPoint(5, w->ui->chkSoloNomTimb->height() / 2));
    ASSERT_FALSE(w->ui->chkSoloNomTimb->isChecked());
    pulsa(w->ui->btnEjecutar);
    // Employee 3's IMSS has no link: 160.00 a fortnight is missing from the
    // abonos, 48,000.00 charged against 47,680.00, and the entry is refused
    // with nothing of it written.
    EXPECT_EQ(dlg->texts(),
              QStringList{QStringLiteral("La póliza de la nómina 3 no cuadra: cargos 48000.00, abonos 47680.00")});
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE documento = 'Nom'")), 0);

    // With the link, the same run posts it: the sums equal.
    {
        nominas().conectaNominas();
        db::Query q(
            nominas().cnnNominas,
            QStringLiteral("INSERT INTO enlacecuentas (idcuentacontable, idempleado, idconcepto, tipomovimiento) "
                           "SELECT idcuentacontable, 3, 52, 'abono' FROM \"catalogo cuentas contables\" WHERE "
                           "idempresa = 1 AND numcuentacontable = '210.12'"));
        q.exec();
    }
    dlg->clear();
    pulsa(w->ui->btnEjecutar);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Se registró exitosamente la póliza")});
    const QStringList g = filas();
    EXPECT_TRUE(g.contains(QStringLiteral("||SUMAS IGUALES|48,000.00|48,000.00"))) << g.join(u'\n').toStdString();
    EXPECT_TRUE(g.contains(QStringLiteral("||Sueldo|48,000.00|"))) << g.join(u'\n').toStdString();
    EXPECT_TRUE(g.contains(QStringLiteral("||Neto a pagar|35,601.50|")));
    EXPECT_EQ(w->TotalNetoPoliza.toString(2), QStringLiteral("35601.50"));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE documento = 'Nom'")), 15);

    // Run again, answered "No": nothing is posted again, the entry is shown.
    dlg->clear();
    dlg->answer(qv::ui::Answer::No);
    pulsa(w->ui->btnEjecutar);
    EXPECT_EQ(
        dlg->texts().first(),
        QStringLiteral("Ya está generada la póliza, ¿desea volver a generarla? (Si escoge No, solo se visualizará)"));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE documento = 'Nom'")), 15);
    EXPECT_TRUE(filas().contains(QStringLiteral("||SUMAS IGUALES|48,000.00|48,000.00")));

    // "Limpiar pantalla" leaves the headings and puts the entry's year back.
    w->ui->edtEjercicio->clear();
    pulsa(w->ui->btnCancelar);
    EXPECT_EQ(w->ui->edtEjercicio->text(), QStringLiteral("2024"));
    EXPECT_FALSE(filas().join(u'\n').contains(QStringLiteral("SUMAS IGUALES")));
}

TEST_F(VentanaNominasDb, AnUnreachableNominaDatabaseStopsTheRunAndWritesNothing) {
    dbm().ServidorNomina = QStringLiteral("127.0.0.1:1");
    dbm().BDNomina = QStringLiteral("no_existe");
    abre("Nom");
    periodo("2024", "6");
    const QStringList antes = huella();
    pulsa(w->ui->btnEjecutar);
    ASSERT_FALSE(dlg->texts().isEmpty());
    EXPECT_EQ(dlg->lastText(), QStringLiteral("No logró conectarse el servidor de nóminas"));
    EXPECT_EQ(huella(), antes);
}

TEST_F(VentanaNominasDb, TheSocialSecurityModeOnlyShowsItsEntry) {
    abre("SS Info");
    EXPECT_EQ(w->ui->lblTitulo->text(), QStringLiteral("GENERACIÓN DE LA PÓLIZA DEL SEG.SOC. E INFONAVIT"));
    periodo("2024", "6");
    pulsa(w->ui->btnEjecutar);
    // Nothing in it: not reported as registered.
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("No hay movimientos que registrar")});
    EXPECT_TRUE(filas().contains(QStringLiteral("||SUMAS IGUALES|0.00|0.00"))) << filas().join(u'\n').toStdString();
}

// A month the nómina database has nothing for: nothing is posted and the
// user is told so, where the window once said the entry was registered.
TEST_F(VentanaNominasDb, AMonthWithoutPayrollPostsNothing) {
    abre("Nom");
    periodo("2024", "11");
    const QStringList antes = huella();
    pulsa(w->ui->btnEjecutar);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("No hay movimientos que registrar")});
    EXPECT_EQ(huella(), antes);
}

}  // namespace
}  // namespace qv::test
