// The driver settlement window on the demo firm, opened as the menu opens
// it: the driver chosen, two receipts typed into the expense grid by their
// totals, an advance applied through the apply-advances dialog, letters in
// the amount refused at the save, the settlement saved and shown again from
// the consult list.
#include "payments/cajachica/GuardaCajaChica.h"
#include "payments/cajachica/TfrmAltaCajaLiqChofer.h"
#include "payments/cajachica/TfrmAplicarAnticiposLiq.h"
#include "payments/cajachica/TfrmRepLiqChofer.h"
#include "tests/payments/cajachica/VentanaGastosFixture.h"
#include "tests/support/Rechazos.h"
#include "ui_TfrmAltaCajaLiqChofer.h"
#include "ui_TfrmAplicarAnticiposLiq.h"

namespace qv::test {
namespace {

class VentanaLiq : public VentanaGastosDb<TfrmAltaCajaLiqChofer> {
public:
    void SetUp() override {
        VentanaGastosDb::SetUp();
        if (IsSkipped()) return;
        chofer = int(uno(QStringLiteral("SELECT idchofer FROM choferes WHERE idempresa = 1 AND numchofer = 1")));
        anticipos = deudorConSaldo(QStringLiteral("Anticipos Juan"), "300", QStringLiteral("Chofer"));
        ASSERT_GT(anticipos, 0);
        ASSERT_GT(f().AltaCuentasEntidades(anticipos, chofer, QStringLiteral("CHOFER")), 0);
    }
    TfrmAltaCajaLiqChofer *abreLiq() {
        return abre("TfrmAltaCajaLiqChofer", QStringLiteral("  -  LIQUIDACIÓN DE CHOFER (GASTOS)"));
    }
    void recibo(int fila, const QString &numero, const QString &total) {
        celda(fila, ccNumFactura, numero);
        celda(fila, ccTipoGasto, QStringLiteral("Papelería y artículos de oficina"));
        celda(fila, ccRFC, QStringLiteral("IIA040805DZ4"));
        celda(fila, ccTotal, total);
    }

    int chofer = 0, anticipos = 0;
};

TEST_F(VentanaLiq, CapturaAnticipoGuardaYConsulta) {
    ASSERT_TRUE(abreLiq());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("EMPRESA DEMO S.A. DE C.V.  -  LIQUIDACIÓN DE CHOFER (GASTOS)"));
    EXPECT_FALSE(menu->isVisible());
    ASSERT_EQ(dlg->texts(), QStringList());

    elige(u()->cbxNomChofer, QStringLiteral("Martínez López Juan"));
    EXPECT_EQ(w->IDChofer, chofer);
    EXPECT_EQ(u()->edtNumCaja->text(), QStringLiteral("1"));
    elige(u()->cbxTipoCtasCaja, QStringLiteral("GASTOS ADMINISTRATIVOS"));
    importe(QStringLiteral("1740"));
    recibo(1, QStringLiteral("11"), QStringLiteral("1160"));
    recibo(2, QStringLiteral("12"), QStringLiteral("580"));
    ASSERT_EQ(dlg->texts(), QStringList());
    qv::ui::Grid *g = u()->grdCajaChica;
    EXPECT_EQ(
        g->rowTexts(1).mid(1, 15),
        (QStringList{QStringLiteral("11"), QStringLiteral("Papelería y artículos de oficina"), QStringLiteral("Sí"),
                     QStringLiteral("16"), QStringLiteral("Moral"), QStringLiteral("IIA040805DZ4"),
                     QStringLiteral("1,000.00"), QStringLiteral("160.00"), QString(), QStringLiteral("0.00"), QString(),
                     QStringLiteral("0.00"), QString(), QStringLiteral("0.00"), QStringLiteral("1,160.00")}));
    EXPECT_EQ(g->rowCount(), 4);
    EXPECT_EQ(u()->edtTotalCaja->text(), QStringLiteral("1,740.00"));
    EXPECT_EQ(u()->edtSaldo->text(), QStringLiteral("0.00"));
    EXPECT_EQ(u()->edtSaldoCargo->text(), QStringLiteral("1,740.00"));

    // The advance he holds, applied through the dialog.
    QTest::mouseClick(u()->btnAnticipos, Qt::LeftButton);
    QPointer<TfrmAplicarAnticiposLiq> d = frmAplicarAnticiposLiq;
    ASSERT_TRUE(d);
    EXPECT_EQ(d->ui->edtSaldo->text(), QStringLiteral("1,740.00"));
    elige(d->ui->cbxCtasAnticipos, QStringLiteral("DEUDORES VARIOS"));
    ASSERT_EQ(d->ui->grdAnticipos->cell(1, 1), QStringLiteral("Anticipos Juan"));
    d->ui->grdAnticipos->setChecked(0, 1, true);
    EXPECT_EQ(d->ui->grdAnticipos->cell(5, 1), QStringLiteral("300.00"));
    QTest::mouseClick(d->ui->btnAplicar, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(!d || !d->isVisible());
    QApplication::setActiveWindow(w);
    EXPECT_EQ(u()->grdAnticipos->cell(5, 1), QStringLiteral("300.00"));
    EXPECT_EQ(u()->edtAntGastos->text(), QStringLiteral("300.00"));
    EXPECT_EQ(u()->edtSaldoCargo->text(), QStringLiteral("1,440.00"));

    // Letters in the amount: refused at the field, nothing written.
    const qint64 antes = escritos();
    dlg->clear();
    importe(QStringLiteral("17A0"));
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("'17A0' no es un valor numérico válido.")});
    EXPECT_EQ(QApplication::focusWidget(), u()->edtImporte);
    EXPECT_EQ(escritos(), antes);
    // An amount that does not match the lines.
    dlg->clear();
    importe(QStringLiteral("1700"));
    QTest::mouseClick(u()->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral(
                                "El importe de la liquidación no concuerda con el desglose de los gastos. El saldo "
                                "debe ser igual a 0 (cero). ")});
    EXPECT_EQ(escritos(), antes);

    dlg->clear();
    importe(QStringLiteral("1740"));
    QTest::mouseClick(u()->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Se registró correctamente la caja chica")});
    const int id = int(uno(QStringLiteral("SELECT idcajachica FROM \"caja chica\" WHERE tipocaja = 'Liq' AND idchofer "
                                          "= :c AND numcajachica = 1"),
                           {{"c", chofer}}));
    ASSERT_GT(id, 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT totalpagar FROM \"acreedores diversos\" WHERE documento = 'Caja' AND "
                                 "iddocumento = :c"),
                  {{"c", id}}),
              mx("1440").raw());
    EXPECT_EQ(uno(QStringLiteral("SELECT SUM(CASE WHEN tipomovimiento = 'Cargo' THEN importe ELSE -importe END) FROM "
                                 "contabilidad WHERE tipopoliza = 'Liq' AND numpoliza = 1")),
              0);
    // The window is clear for the next one.
    EXPECT_EQ(w->IDChofer, 0);
    EXPECT_EQ(g->rowCount(), 2);
    EXPECT_TRUE(u()->edtNumCaja->text().isEmpty());

    // Its number typed shows it read-only; a number not stored starts a new one.
    dlg->clear();
    elige(u()->cbxChofer, QStringLiteral("1"));
    escribeComoUsuario(u()->edtNumCaja, QStringLiteral("1"));
    QTest::keyClick(u()->edtNumCaja, Qt::Key_Return);
    EXPECT_EQ(w->IDCajaChica, id);
    EXPECT_FALSE(u()->btnGuardar->isEnabled());
    EXPECT_FALSE(u()->grdCajaChica->isEnabled());
    EXPECT_EQ(g->cell(ccTotal, 1), QStringLiteral("1,160.00"));
    escribeComoUsuario(u()->edtNumCaja, QStringLiteral("7"));
    QTest::keyClick(u()->edtNumCaja, Qt::Key_Return);
    EXPECT_EQ(w->IDCajaChica, 0);
    EXPECT_TRUE(u()->btnGuardar->isEnabled());
    EXPECT_EQ(g->rowCount(), 2);
    EXPECT_EQ(u()->edtNumCaja->text(), QStringLiteral("7"));
    EXPECT_EQ(dlg->texts(), QStringList());
    QTest::mouseClick(u()->btnLimpiarCaja, Qt::LeftButton);

    // Shown again from the consult list, ready to be changed.
    dlg->clear();
    elige(u()->cbxChofer, QStringLiteral("1"));
    EXPECT_EQ(u()->edtNumCaja->text(), QStringLiteral("2"));
    QTest::mouseClick(u()->btnConsultar, Qt::LeftButton);
    EXPECT_TRUE(u()->cbxNumCaja->isVisibleTo(w));
    elige(u()->cbxNumCaja, QStringLiteral("1"));
    EXPECT_EQ(dlg->texts(), QStringList());
    EXPECT_EQ(w->IDCajaChica, id);
    EXPECT_EQ(u()->btnGuardar->text(), QStringLiteral("&Modificar"));
    EXPECT_EQ(g->cell(ccTotal, 2), QStringLiteral("580.00"));
    EXPECT_TRUE(g->cellColor(1, 2).isValid());
    EXPECT_EQ(u()->grdAnticipos->cell(5, 1), QStringLiteral("300.00"));
    EXPECT_EQ(u()->edtSaldoCargo->text(), QStringLiteral("1,440.00"));

    // "Vista Liquidación" shows it printed; closing comes back here.
    QTest::mouseClick(u()->btnGenLiq, Qt::LeftButton);
    QPointer<TfrmRepLiqChofer> rep = frmRepLiqChofer;
    ASSERT_TRUE(rep);
    EXPECT_EQ(rep->windowTitle(), QStringLiteral("EMPRESA DEMO S.A. DE C.V.  -  LIQUIDACIÓN DE CHOFERES"));
    EXPECT_EQ(rep->IDCajaChica, id);
    EXPECT_EQ(rep->Total, mx("1740"));
    EXPECT_EQ(rep->Anticipos, mx("300"));
    EXPECT_EQ(rep->Saldo, mx("1440"));
    rep->close();
    QApplication::processEvents();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(dlg->texts(), QStringList());

    // Deleted: nothing of it stays and the advance is open again.
    QTest::mouseClick(u()->btnEliminarCaja, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Se eliminó correctamente la caja chica")});
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"caja chica\" WHERE idcajachica = :c"), {{"c", id}}), 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE tipopoliza = 'Liq'")), 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT saldoapagar FROM vista_deudores_diversos WHERE idcuentacontable = :s"),
                  {{"s", anticipos}}),
              mx("300").raw());
    EXPECT_EQ(w->IDCajaChica, 0);
    dlg->clear();

    // Closing with nothing pending asks nothing and shows the menu.
    w->close();
    QApplication::processEvents();
    EXPECT_EQ(dlg->texts(), QStringList());
    EXPECT_TRUE(menu->isVisible());
}

// Two settlements of one driver in a row: the second finds the creditor
// subaccount the first bound to him and owes him on it, no second one made.
TEST_F(VentanaLiq, SegundaLiquidacionDelMismoChofer) {
    ASSERT_TRUE(abreLiq());
    for (int n = 1; n <= 2; ++n) {
        SCOPED_TRACE(n);
        dlg->clear();
        elige(u()->cbxNomChofer, QStringLiteral("Martínez López Juan"));
        EXPECT_EQ(u()->edtNumCaja->text(), QString::number(n));
        elige(u()->cbxTipoCtasCaja, QStringLiteral("GASTOS ADMINISTRATIVOS"));
        importe(QStringLiteral("1160"));
        recibo(1, QStringLiteral("2") + QString::number(n), QStringLiteral("1160"));
        QTest::mouseClick(u()->btnGuardar, Qt::LeftButton);
        EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Se registró correctamente la caja chica")});
    }
    const int subcuenta =
        int(uno(QStringLiteral("SELECT idcuentaacreddiv FROM vista_choferes_datos_completos WHERE idchofer = :c"),
                {{"c", chofer}}));
    ASSERT_GT(subcuenta, 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"cuentas contables entidades\" e JOIN \"catalogo cuentas "
                                 "contables\" s ON s.idcuentacontable = e.idcuentacontable JOIN \"catalogo cuentas "
                                 "contables\" m ON m.idcuentacontable = s.idctamayor WHERE e.identidad = :c AND "
                                 "e.nomentidad = 'CHOFER' AND m.nomcuentafijo = 'ACREEDORES DIVERSOS'"),
                  {{"c", chofer}}),
              1);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"acreedores diversos\" a JOIN \"caja chica\" c ON "
                                 "c.idcajachica = a.iddocumento WHERE a.documento = 'Caja' AND c.tipocaja = 'Liq' AND "
                                 "c.idchofer = :c AND a.idcuentacontable = :s AND a.totalpagar = :t"),
                  {{"c", chofer}, {"s", subcuenta}, {"t", qlonglong(mx("1160").raw())}}),
              2);
    w->close();
    QApplication::processEvents();
}

// A settlement whose header the database refuses is told in this window's
// words: the procedure's text and " No se registró correctamente la caja
// chica. ", without the "Error al guardar: " the save opens the messages of
// its later steps with (none of them was tried); nothing is written.
TEST_F(VentanaLiq, UnEncabezadoRechazadoSeDiceConLasPalabrasDeLaVentana) {
    ASSERT_TRUE(abreLiq());
    trasCadaAlta(business(), QStringLiteral("caja chica"), QStringLiteral("NEW.tipocaja = 'Liq'"),
                 QStringLiteral("INSERT INTO depositos (idempresa) VALUES (NULL)"));
    elige(u()->cbxNomChofer, QStringLiteral("Martínez López Juan"));
    elige(u()->cbxTipoCtasCaja, QStringLiteral("GASTOS ADMINISTRATIVOS"));
    importe(QStringLiteral("1160"));
    recibo(1, QStringLiteral("31"), QStringLiteral("1160"));
    dlg->clear();
    QTest::mouseClick(u()->btnGuardar, Qt::LeftButton);
    ASSERT_EQ(dlg->texts().size(), 1) << dlg->texts().join(u'|').toStdString();
    EXPECT_FALSE(dlg->texts()[0].startsWith(QStringLiteral("Error al guardar"))) << dlg->texts()[0].toStdString();
    EXPECT_TRUE(dlg->texts()[0].endsWith(QStringLiteral(" No se registró correctamente la caja chica. ")))
        << dlg->texts()[0].toStdString();
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"caja chica\" WHERE tipocaja = 'Liq'")), 0);
    w->close();
    QApplication::processEvents();
}

// The expense lines' checks of the save in the words of the settlement and
// of the petty cash charged to debtors: the row named without the petty-cash
// window's explanation, the save's "Error al guardar: " kept in front.  (The
// settlement's own checks refuse a line without RFC before the save: "Seleccione
// el rfc correctamente: Fila (1). ".)
TEST(TextoLineasGastoChofer, LasPalabrasDeLaLiquidacion) {
    struct Caso {
        const char *guardado, *ventana;
    };
    const Caso casos[] = {
        {"Error al guardar: Faltan rfc(s), si hay iva debe indicar el RFC, fila: 3 ",
         "Error al guardar: Faltan rfc(s), fila: 3 "},
        {"Error al guardar: No se encuentra la subcuenta de IEPS, fila: 12 ",
         "Error al guardar: Falta la subcuenta de IEPS, fila: 12 "},
        {"Error al guardar: Faltan cuenta(s), fila: 2 ", "Error al guardar: Faltan cuenta(s), fila: 2 "},
        // The ISR rate's own sentence is the settlement's already.
        {"No se encontró la cuenta para este porcentaje de Retención del ISRFila: 4",
         "No se encontró la cuenta para este porcentaje de Retención del ISRFila: 4"},
    };
    for (const Caso &k : casos)
        EXPECT_EQ(qv::cajachica::TextoLineasGastoChofer(QString::fromUtf8(k.guardado)), QString::fromUtf8(k.ventana));
}

// The petty-cash window tells a retained ISR at a rate without account as a
// missing account, the row the save names kept after it.
TEST(TextoCajaChica, LasPalabrasDeLaCajaChica) {
    struct Caso {
        const char *guardado, *ventana;
    };
    const Caso casos[] = {
        {"No se encontró la cuenta para este porcentaje de Retención del ISRFila: 2",
         "No se encontró la cuenta de Retención del ISRFila: 2"},
        {"No se encontró la cuenta de Retención del ISR", "No se encontró la cuenta de Retención del ISR"},
        {"No se encontró la cuenta de Retención del IVA. Fila: 1",
         "No se encontró la cuenta de Retención del IVA. Fila: 1"},
    };
    for (const Caso &k : casos)
        EXPECT_EQ(qv::cajachica::TextoCajaChica(QString::fromUtf8(k.guardado)), QString::fromUtf8(k.ventana));
}

TEST_F(VentanaLiq, UnaLineaSinRFCSeRechazaAntesDeGuardar) {
    ASSERT_TRUE(abreLiq());
    elige(u()->cbxNomChofer, QStringLiteral("Martínez López Juan"));
    elige(u()->cbxTipoCtasCaja, QStringLiteral("GASTOS ADMINISTRATIVOS"));
    importe(QStringLiteral("1160"));
    celda(1, ccNumFactura, QStringLiteral("41"));
    celda(1, ccTipoGasto, QStringLiteral("Papelería y artículos de oficina"));
    celda(1, ccTotal, QStringLiteral("1160"));
    dlg->clear();
    QTest::mouseClick(u()->btnGuardar, Qt::LeftButton);
    ASSERT_FALSE(dlg->texts().isEmpty());
    EXPECT_EQ(dlg->texts().last(), QStringLiteral("Seleccione el rfc correctamente: Fila (1). "));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"caja chica\" WHERE tipocaja = 'Liq'")), 0);
    w->close();
    QApplication::processEvents();
}

// The account type "GASTOS NO DEDUCIBLES" chosen while the next line is
// still empty turns it into the type's non-deductible line (no IVA, rate or
// RFC); only its total is typed, and the settlement posts it with neither
// IVA nor RFC.  Before any expense, or on a line already totalled, the type
// changes no line.
TEST_F(VentanaLiq, TipoNoDeduciblesLlenaLaLineaEnCurso) {
    const int mayor = f().IDCuentaPorNomFijo(QStringLiteral("GASTOS NO DEDUCIBLES"));
    const int noDeducible = f().IDSubCuentaPorNomFijo(mayor, QStringLiteral("Gastos No Deducibles"));
    ASSERT_GT(noDeducible, 0);
    ofreceEnCajaChica(mayor);
    ofreceEnCajaChica(noDeducible);
    ASSERT_TRUE(abreLiq());
    elige(u()->cbxNomChofer, QStringLiteral("Martínez López Juan"));
    elige(u()->cbxTipoCtasCaja, QStringLiteral("GASTOS NO DEDUCIBLES"));
    EXPECT_EQ(g()->rowTexts(1).mid(ccNumFactura, 15), QStringList(15, QString()));

    elige(u()->cbxTipoCtasCaja, QStringLiteral("GASTOS ADMINISTRATIVOS"));
    importe(QStringLiteral("166"));
    recibo(1, QStringLiteral("11"), QStringLiteral("116"));
    ASSERT_EQ(actual(), QPoint(2, ccNumFactura));
    const QStringList primera = g()->rowTexts(1);
    elige(u()->cbxTipoCtasCaja, QStringLiteral("GASTOS NO DEDUCIBLES"));
    EXPECT_EQ(g()->rowTexts(1), primera);
    EXPECT_EQ(g()->rowTexts(2).mid(ccTipoGasto, 13),
              (QStringList{QStringLiteral("Gastos No Deducibles"), QStringLiteral("No")} + QStringList(11, QString())));
    EXPECT_EQ(g()->cell(ccIDCuenta, 2), QString::number(noDeducible));
    EXPECT_TRUE(g()->cell(ccIDRFC, 2).isEmpty());
    EXPECT_TRUE(g()->cell(ccIDCuentaIVA, 2).isEmpty());

    celda(2, ccTotal, QStringLiteral("50"));
    ASSERT_EQ(dlg->texts(), QStringList());
    EXPECT_EQ(g()->rowTexts(2).mid(ccSubtotal, 2), (QStringList{QStringLiteral("50.00"), QStringLiteral("0.00")}));
    EXPECT_EQ(u()->edtTotalCaja->text(), QStringLiteral("166.00"));
    QTest::mouseClick(u()->btnGuardar, Qt::LeftButton);
    ASSERT_EQ(dlg->texts(), QStringList{QStringLiteral("Se registró correctamente la caja chica")});
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE tipopoliza = 'Liq' AND tipomovimiento = "
                                 "'Cargo' AND idcuentacontable = :s AND importe = :i AND idrfc = 0"),
                  {{"s", noDeducible}, {"i", qlonglong(mx("50").raw())}}),
              1);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"caja chica detalles\" WHERE idcuentacontable = :s AND iva = 0 "
                                 "AND idrfc = 0 AND total = :i"),
                  {{"s", noDeducible}, {"i", qlonglong(mx("50").raw())}}),
              1);
    w->close();
    QApplication::processEvents();
}

}  // namespace
}  // namespace qv::test
