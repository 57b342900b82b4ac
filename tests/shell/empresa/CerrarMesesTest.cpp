// The month-closing window: the months of a year of the current company,
// closed and opened again only with the accountant's key, and the period
// checks that then refuse a save in a closed month.
#include "EmpresaFixture.h"

#include "platform/os/PasswordHash.h"
#include "shell/empresa/TfrmAltaCerrarMeses.h"
#include "ui_TfrmAltaCerrarMeses.h"

#include <QTableWidget>

using namespace qv;

namespace {

class CerrarMeses : public test::EmpresaTest {
protected:
    void SetUp() override {
        EmpresaTest::SetUp();
        if (IsSkipped()) return;
        dbm->ClaveModificar = os::PasswordHash::hash(QStringLiteral("contador"), 1000);
        w = abre<TfrmAltaCerrarMeses>("TfrmAltaCerrarMeses", "  -  CERRAR MESES");
        ASSERT_EQ(w, frmAltaCerrarMeses);
        w->ui->edtEjercicio->setText(QStringLiteral("2024"));
        QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    }
    QTableWidgetItem *cerrado(int mes) { return w->ui->grdMeses->item(mes - 1, 3); }
    TfrmAltaCerrarMeses *w = nullptr;
};

}  // namespace

TEST_F(CerrarMeses, ShowsTheYearAndClosesAMonthOnlyWithTheKey) {
    EXPECT_EQ(w->windowTitle(), QStringLiteral("ESCUELA KEMPER URGATE  -  CERRAR MESES"));
    EXPECT_FALSE(menu->isVisible());
    ASSERT_EQ(w->ui->grdMeses->rowCount(), 12);
    EXPECT_EQ(w->ui->grdMeses->item(2, 2)->text(), f->NombreMes(3));
    EXPECT_EQ(cerrado(3)->checkState(), Qt::Unchecked);
    EXPECT_TRUE(w->grdMesesCanEditCell(2, 3));

    // An open month may be ticked by anybody, but saving asks for the key.
    cerrado(3)->setCheckState(Qt::Checked);
    w->ui->grdMeses->item(2, 4)->setText(QStringLiteral("05/04/2024"));
    dlg->answerInput(QStringLiteral("otra"));
    QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
    ASSERT_EQ(dlg->shown().size(), 2);
    EXPECT_EQ(dlg->shown()[0].caption, QStringLiteral("SE REQUIERE CONTRASEÑA"));
    EXPECT_EQ(dlg->shown()[0].text, QStringLiteral("Introduzca la contraseña para modificar:"));
    EXPECT_TRUE(dlg->shown()[0].password);
    EXPECT_EQ(dlg->shown()[1].text, QStringLiteral("La clave no es correcta"));
    EXPECT_FALSE(f->MesCerrado(2024, 3));

    dlg->clear();
    dlg->answerInput(QStringLiteral("contador"));
    QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Introduzca la contraseña para modificar:")});
    EXPECT_FALSE(w->EsModificable);
    EXPECT_FALSE(w->ui->stxEsModificable->isVisible());
    EXPECT_TRUE(f->MesCerrado(2024, 3));
    EXPECT_EQ(texto(QStringLiteral("SELECT fechacierre FROM \"mes cierres\" WHERE idempresa = 1 AND ejercicio = 2024 "
                                   "AND mes = 3"))
                  .left(10),
              QStringLiteral("2024-04-05"));
    // The open months saved with it are dated, never with 1900-01-01.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM \"mes cierres\" WHERE idempresa = 1 AND ejercicio = 2024 "
                                   "AND (fechamodificado IS NULL OR fechamodificado < '2000-01-01')")),
              0);

    // A save in that month is now refused by the period checks.
    EXPECT_FALSE(f->ValidaPeriodoAbierto(2024, 3));
    EXPECT_EQ(f->MensajeError, QStringLiteral("Ya está cerrado el mes, no puede agregar más información. "));
    EXPECT_TRUE(f->ValidaPeriodoAbierto(2024, 4));
    // ... for this company only.
    dbm->IDEmpresa = 2;
    EXPECT_TRUE(f->ValidaPeriodoAbierto(2024, 3));
    dbm->IDEmpresa = 1;

    // Shown again: the closed month with its date; it cannot be opened
    // without the key.
    QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    EXPECT_EQ(cerrado(3)->checkState(), Qt::Checked);
    EXPECT_EQ(w->ui->grdMeses->item(2, 4)->text(), QStringLiteral("05/04/2024"));
    EXPECT_FALSE(w->grdMesesCanEditCell(2, 3));
    EXPECT_FALSE(cerrado(3)->flags() & Qt::ItemIsUserCheckable);
    cerrado(3)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(cerrado(3)->checkState(), Qt::Checked);

    dlg->clear();
    dlg->answerInput(QStringLiteral("contador"));
    QTest::mouseClick(w->ui->btnModificar, Qt::LeftButton);
    EXPECT_TRUE(w->EsModificable);
    EXPECT_TRUE(w->ui->stxEsModificable->isVisible());
    cerrado(3)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(cerrado(3)->checkState(), Qt::Unchecked);
    QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->unscripted(), 0);
    EXPECT_FALSE(f->MesCerrado(2024, 3));

    QTest::mouseClick(w->ui->btnSalir, Qt::LeftButton);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmAltaCerrarMeses, nullptr);
    EXPECT_TRUE(menu->isVisible());
}

TEST_F(CerrarMeses, CancelledKeySavesNothingAndAYearOfOtherCompanyIsApart) {
    cerrado(1)->setCheckState(Qt::Checked);
    w->ui->grdMeses->item(0, 4)->setText(QStringLiteral("31/01/2024"));
    dlg->answerInput(std::nullopt);
    QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("La clave no es correcta"));
    EXPECT_FALSE(f->MesCerrado(2024, 1));
    // The months were prepared for this company only.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM \"mes cierres\" WHERE ejercicio = 2024 AND idempresa = 1")),
              12);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM \"mes cierres\" WHERE idempresa <> 1")), 0);

    // A year that is not a number is refused; the grid keeps its rows.
    dlg->clear();
    w->ui->edtEjercicio->setText(QStringLiteral("20x4"));
    QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("'20x4' no es un número entero válido"));
    EXPECT_EQ(w->ui->grdMeses->rowCount(), 12);
}

// A month ticked closed without its closing day (or with a day that is not a
// date) is refused before the key is asked, the months named in one message;
// nothing is stored with a made-up date.
TEST_F(CerrarMeses, AClosedMonthWithoutItsDateIsRefusedNamingEveryMonth) {
    cerrado(2)->setCheckState(Qt::Checked);
    cerrado(5)->setCheckState(Qt::Checked);
    w->ui->grdMeses->item(4, 4)->setText(QStringLiteral("31/02/2024"));
    dlg->clear();
    QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Capture la fecha de cierre (dd/mm/aaaa) de: %1 2024, %2 2024.")
                                            .arg(f->NombreMes(2), f->NombreMes(5))});
    EXPECT_FALSE(f->MesCerrado(2024, 2));
    EXPECT_FALSE(f->MesCerrado(2024, 5));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM \"mes cierres\" WHERE idempresa = 1 AND "
                                   "fechacierre > '1900-01-02'")),
              0);
}
