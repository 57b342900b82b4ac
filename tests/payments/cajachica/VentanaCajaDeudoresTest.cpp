// The petty cash charged to sundry debtors on the demo firm, opened as the
// menu opens it: a receipt typed into the expense grid with Enter moving from
// cell to cell, an empty last row refused as a new row is asked for, the
// debtor picked in the apply dialog, letters in the amount refused, the petty
// cash saved, shown read-only from the consult list and deleted.
#include "payments/cajachica/TfrmAltaCajaDeudores.h"
#include "payments/cajachica/TfrmAplicarAnticiposLiq.h"
#include "tests/payments/cajachica/VentanaGastosFixture.h"
#include "ui_TfrmAltaCajaDeudores.h"
#include "ui_TfrmAplicarAnticiposLiq.h"

namespace qv::test {
namespace {

class VentanaCajaDeudores : public VentanaGastosDb<TfrmAltaCajaDeudores> {
public:
    void SetUp() override {
        VentanaGastosDb::SetUp();
        if (IsSkipped()) return;
        deudor = deudorConSaldo(QStringLiteral("Préstamo Ana"), "800", QStringLiteral("Deudor"));
        ASSERT_GT(deudor, 0);
    }
    TfrmAltaCajaDeudores *abreCaja() {
        return abre("TfrmAltaCajaDeudores", QStringLiteral("  -  REEM. CAJA CHICA (DEUDORES DIV)"));
    }
    // The debtor's row ticked in the apply dialog, its proposal applied.
    void aplicaDeudor(const QString &nombre) {
        QTest::mouseClick(u()->btnAnticipos, Qt::LeftButton);
        QPointer<TfrmAplicarAnticiposLiq> d = frmAplicarAnticiposLiq;
        ASSERT_TRUE(d);
        int fila = -1;
        for (int r = 1; r < d->ui->grdAnticipos->rowCount(); ++r)
            if (d->ui->grdAnticipos->cell(1, r) == nombre) fila = r;
        ASSERT_GT(fila, 0);
        d->ui->grdAnticipos->setChecked(0, fila, true);
        QTest::mouseClick(d->ui->btnAplicar, Qt::LeftButton);
        QApplication::processEvents();
        QApplication::setActiveWindow(w);
    }

    int deudor = 0;
};

TEST_F(VentanaCajaDeudores, CapturaConEnterGuardaConsultaYElimina) {
    ASSERT_TRUE(abreCaja());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("EMPRESA DEMO S.A. DE C.V.  -  REEM. CAJA CHICA (DEUDORES DIV)"));
    EXPECT_FALSE(menu->isVisible());
    ASSERT_EQ(dlg->texts(), QStringList());
    EXPECT_EQ(u()->edtNumCaja->text(), QStringLiteral("1"));
    EXPECT_EQ(g()->colCount(), ccIEPSTasa + 1);

    elige(u()->cbxTipoCtasCaja, QStringLiteral("GASTOS ADMINISTRATIVOS"));
    importe(QStringLiteral("580"));
    // One receipt, Enter taking the clerk through the cells the line needs.
    g()->setCurrentCell(1, ccNumFactura);
    teclea(QStringLiteral("21"));
    EXPECT_EQ(actual(), QPoint(1, ccTipoGasto));
    teclea(QStringLiteral("Papelería y artículos de oficina"));
    enter();
    EXPECT_EQ(actual(), QPoint(1, ccTieneIVA));
    enter();
    EXPECT_EQ(actual(), QPoint(1, ccPorcIVA));
    EXPECT_EQ(g()->cell(ccPorcIVA, 1), QStringLiteral("16"));
    enter();
    EXPECT_EQ(actual(), QPoint(1, ccTipoPersona));
    enter();
    EXPECT_EQ(actual(), QPoint(1, ccRFC));
    teclea(QStringLiteral("IIA040805DZ4"));
    enter();
    EXPECT_EQ(actual(), QPoint(1, ccTotal));
    teclea(QStringLiteral("580"));
    ASSERT_EQ(dlg->texts(), QStringList());
    EXPECT_EQ(g()->rowCount(), 3);
    EXPECT_EQ(actual(), QPoint(2, ccNumFactura));
    EXPECT_EQ(g()->rowTexts(1).mid(ccSubtotal, 2), (QStringList{QStringLiteral("500.00"), QStringLiteral("80.00")}));
    EXPECT_EQ(u()->edtTotalCaja->text(), QStringLiteral("580.00"));
    EXPECT_EQ(u()->edtSaldoCargo->text(), QStringLiteral("580.00"));

    // Enter leaving an empty last row: its checks in one box, no new row.
    g()->setCurrentCell(2, ccTotal);
    enter();
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral(
                                "Seleccione el gasto. Determine si tiene iva o no. Seleccione el RFCSeleccione "
                                "correctamente el porcentaje de IVA. ")});
    EXPECT_EQ(g()->rowCount(), 3);
    dlg->clear();

    // The debtor, picked in the apply dialog.
    QTest::mouseClick(u()->btnAnticipos, Qt::LeftButton);
    QPointer<TfrmAplicarAnticiposLiq> d = frmAplicarAnticiposLiq;
    ASSERT_TRUE(d);
    EXPECT_EQ(d->Origen, QStringLiteral("Caja Deudores"));
    int fila = -1;
    for (int r = 1; r < d->ui->grdAnticipos->rowCount(); ++r)
        if (d->ui->grdAnticipos->cell(1, r) == u"Préstamo Ana") fila = r;
    ASSERT_GT(fila, 0);
    d->ui->grdAnticipos->setChecked(0, fila, true);
    EXPECT_EQ(d->ui->grdAnticipos->cell(5, fila), QStringLiteral("580.00"));
    QTest::mouseClick(d->ui->btnAplicar, Qt::LeftButton);
    QApplication::processEvents();
    QApplication::setActiveWindow(w);
    EXPECT_EQ(u()->grdDeudoresDiv->cell(5, 1), QStringLiteral("580.00"));
    EXPECT_EQ(u()->edtTotalDeudores->text(), QStringLiteral("580.00"));
    EXPECT_EQ(u()->edtSaldoCargo->text(), QStringLiteral("0.00"));

    // Letters in the amount: refused at the field, nothing written.
    const qint64 antes = escritos();
    dlg->clear();
    importe(QStringLiteral("5B0"));
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("'5B0' no es un valor numérico válido.")});
    EXPECT_EQ(escritos(), antes);
    dlg->clear();
    importe(QStringLiteral("580"));
    QTest::mouseClick(u()->btnGuardar, Qt::LeftButton);
    ASSERT_EQ(dlg->texts(), QStringList{QStringLiteral("Se registró correctamente la caja chica")});
    const int id =
        int(uno(QStringLiteral("SELECT idcajachica FROM \"caja chica\" WHERE tipocaja = 'Caja' AND "
                               "numcajachica = 1 AND ejercicio = 2024 AND mes = 6")));
    ASSERT_GT(id, 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT SUM(CASE WHEN tipomovimiento = 'Cargo' THEN importe ELSE -importe END) FROM "
                                 "contabilidad WHERE tipopoliza = 'Caja' AND numpoliza = 1")),
              0);
    EXPECT_EQ(uno(QStringLiteral("SELECT SUM(saldoapagar) FROM vista_deudores_diversos WHERE idcuentacontable = :s"),
                  {{"s", deudor}}),
              mx("220").raw());
    // Clear for the next one, whose number follows.
    EXPECT_EQ(g()->rowCount(), 2);
    EXPECT_EQ(u()->edtNumCaja->text(), QStringLiteral("2"));

    // Shown from the consult list: read-only, no save button, no editor.
    dlg->clear();
    QTest::mouseClick(u()->btnConsultar, Qt::LeftButton);
    EXPECT_EQ(u()->edtEjercicio->text(), QStringLiteral("2024"));
    EXPECT_EQ(u()->edtMes->text(), QStringLiteral("6"));
    elige(u()->cbxNumCaja, QStringLiteral("1"));
    EXPECT_EQ(dlg->texts(), QStringList());
    EXPECT_EQ(w->IDCajaChica, id);
    EXPECT_TRUE(w->Cargada);
    EXPECT_FALSE(u()->btnGuardar->isVisibleTo(w));
    EXPECT_EQ(g()->cell(ccTotal, 1), QStringLiteral("580.00"));
    EXPECT_EQ(u()->grdDeudoresDiv->cell(5, 1), QStringLiteral("580.00"));
    g()->setFocus();
    g()->setCurrentCell(1, ccTotal);
    QTest::keyClick(g(), Qt::Key_F2);
    EXPECT_EQ(QApplication::focusWidget(), g());
    // A month without it.
    escribeComoUsuario(u()->edtMes, QStringLiteral("13"));
    emit u()->edtMes->editingFinished();
    elige(u()->cbxNumCaja, QStringLiteral("[Seleccione]"));
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Capture un mes válido")});
    dlg->clear();

    // Deleted: nothing of it stays and the debt is open again.
    QTest::mouseClick(u()->btnEliminarCaja, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Se eliminó correctamente la caja chica")});
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"caja chica\" WHERE idcajachica = :c"), {{"c", id}}), 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE tipopoliza = 'Caja'")), 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT SUM(saldoapagar) FROM vista_deudores_diversos WHERE idcuentacontable = :s"),
                  {{"s", deudor}}),
              mx("800").raw());
    EXPECT_FALSE(w->Cargada);
    dlg->clear();

    // Closing asks nothing and shows the menu.
    w->close();
    QApplication::processEvents();
    EXPECT_EQ(dlg->texts(), QStringList());
    EXPECT_TRUE(menu->isVisible());
}

// A firm that posts IVA to the expense, whose account type has no "IVA"
// subaccount: a line with IVA carries none, so the save is refused, and its
// checks make the subaccount; the line's total typed again takes it, and the
// petty cash then goes through with its IVA charged there.
TEST_F(VentanaCajaDeudores, IVAAlGastoHaceSuSubcuentaEnLaRevision) {
    dbm().IVAAlGasto = true;
    const int admvos = f().IDCuentaPorNomFijo(QStringLiteral("GASTOS ADMINISTRATIVOS"));
    ASSERT_EQ(f().IDSubCuentaPorNomFijo(admvos, QStringLiteral("IVA")), 0);
    ASSERT_TRUE(abreCaja());
    elige(u()->cbxTipoCtasCaja, QStringLiteral("GASTOS ADMINISTRATIVOS"));
    importe(QStringLiteral("580"));
    celda(1, ccNumFactura, QStringLiteral("21"));
    celda(1, ccTipoGasto, QStringLiteral("Papelería y artículos de oficina"));
    celda(1, ccRFC, QStringLiteral("IIA040805DZ4"));
    celda(1, ccTotal, QStringLiteral("580"));
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Seleccione correctamente el porcentaje de IVA. ")});
    EXPECT_EQ(g()->rowCount(), 2);
    dlg->clear();
    aplicaDeudor(QStringLiteral("Préstamo Ana"));
    ASSERT_EQ(u()->edtSaldoCargo->text(), QStringLiteral("0.00"));

    const qint64 antes = escritos();
    QTest::mouseClick(u()->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Seleccione correctamente el porcentaje de IVA: Fila = 1")});
    EXPECT_EQ(escritos(), antes);
    const int iva = f().IDSubCuentaPorNomFijo(admvos, QStringLiteral("IVA"));
    ASSERT_GT(iva, 0);
    EXPECT_EQ(w->IDCuentaIVAGasto, iva);

    dlg->clear();
    celda(1, ccTotal, QStringLiteral("580"));
    EXPECT_EQ(g()->cell(ccIDCuentaIVA, 1), QString::number(iva));
    EXPECT_EQ(g()->rowCount(), 3);
    QTest::mouseClick(u()->btnGuardar, Qt::LeftButton);
    ASSERT_EQ(dlg->texts(), QStringList{QStringLiteral("Se registró correctamente la caja chica")});
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE tipopoliza = 'Caja' AND tipomovimiento = "
                                 "'Cargo' AND idcuentacontable = :s AND importe = :i"),
                  {{"s", iva}, {"i", qlonglong(mx("80").raw())}}),
              1);
    EXPECT_EQ(f().IDSubCuentaPorNomFijo(admvos, QStringLiteral("IVA")), iva);
    w->close();
    QApplication::processEvents();
}

}  // namespace
}  // namespace qv::test
