// The payment window on the demo firm: it opens from both menu items with
// the supplier kind chosen; a cheque paying three invoices (one in part)
// posts one balanced movement and leaves each invoice's balance to the cent;
// the header checks refuse with their message and focus; a voided cheque
// writes its header alone; a number already used, and a failure at any
// write, leave nothing; deleting the payment restores every balance.
#include "tests/payments/VentanaChequesFixture.h"

#include "platform/ui/Grid.h"
#include "tests/support/RechazoPorPaso.h"
#include "ui_TfrmAltaChequesCFDI.h"
#include "ui_TfrmPagoFacturas.h"

using qv::Currency;

namespace qv::test {
namespace {

class Cheques : public VentanaCheques {
public:
    void SetUp() override {
        VentanaCheques::SetUp();
        if (IsSkipped()) return;
        qv::test::vaciaContabilidadDemo(business());
    }
    int facturaA = 0, facturaB = 0, facturaC = 0;
    void tresFacturas() {
        facturaA = factura(601, "1000", "160", "1160");
        facturaB = factura(602, "500", "80", "580");
        facturaC = factura(603, "2000", "320", "2320");
    }
    // The cheque of 2,740.00: A and B in full, 1,000.00 of C.
    void capturaTresFacturas() {
        abre();
        encabezado("2740");
        ASSERT_EQ(facturas->ui->lbxFacturas->count(), 3);
        aplica({facturas->ui->lbxFacturas->item(0)->text(), facturas->ui->lbxFacturas->item(1)->text(),
                facturas->ui->lbxFacturas->item(2)->text()});
    }
};

TEST_F(Cheques, OpensWithTheSuppliersOfGoodsInPesosOffered) {
    abre();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("ESCUELA KEMPER URGATE  -  PÓLIZAS DE CHEQUES"));
    EXPECT_EQ(u()->cbxTituloOperacion->currentText(), QStringLiteral("Proveedores"));
    EXPECT_EQ(u()->cbxTipoOperacion->currentText(), QStringLiteral("Proveedores de Bienes"));
    EXPECT_EQ(w->TipoOperacion, QStringLiteral("Proveedores de Bienes"));
    EXPECT_GE(u()->cbxBeneficiario->findText(QStringLiteral("INDISTRIA ILUMINADORA DE ALMACENES")), 0);
    EXPECT_LT(u()->cbxBeneficiario->findText(QStringLiteral("XIMO QUEZADA BERENICE")), 0);
    EXPECT_TRUE(facturas->isVisibleTo(w));
    elige(u()->cbxNomBanco, QStringLiteral("BANCO DEMOSTRACION - 0123456789"));
    escribe(u()->edtFechaCheque, QStringLiteral("20/06/2024"));
    elige(u()->cbxAplicarA, QStringLiteral("Cheque"));
    EXPECT_EQ(u()->edtNumCheque->text(), QStringLiteral("1"));
    elige(u()->cbxTipoOperacion, QStringLiteral("Proveedores de Servicios"));
    EXPECT_EQ(w->TipoProducto, QStringLiteral("Servicios"));
    EXPECT_GE(u()->cbxBeneficiario->findText(QStringLiteral("XIMO QUEZADA BERENICE")), 0);
    // Leaving the kind list acts on what it shows.
    u()->cbxTipoOperacion->setFocus();
    u()->cbxTipoOperacion->setCurrentIndex(u()->cbxTipoOperacion->findText(QStringLiteral("Proveedores de Bienes")));
    u()->edtImporte->setFocus();
    EXPECT_EQ(w->TipoOperacion, QStringLiteral("Proveedores de Bienes"));
    EXPECT_LT(u()->cbxBeneficiario->findText(QStringLiteral("XIMO QUEZADA BERENICE")), 0);
    EXPECT_EQ(dlg->unscripted(), 0);
}

TEST_F(Cheques, ACheckPayingThreeInvoicesPostsOneBalancedMovement) {
    tresFacturas();
    capturaTresFacturas();
    EXPECT_EQ(facturas->ui->edtTotalFac->text(), QStringLiteral("2,740.00"));
    EXPECT_EQ(u()->edtSaldoCH->text(), QStringLiteral("0.00"));
    const qint64 antes = escritos();
    dlg->answer(qv::ui::Answer::Yes);  // the bank's balance is below the amount
    u()->btnGuardar->click();
    ASSERT_EQ(dlg->lastText(), QStringLiteral("Se registró exitosamente el cheque"))
        << dlg->texts().join(u'|').toStdString();
    EXPECT_EQ(dlg->unscripted(), 0);

    const int idCheque = int(uno(QStringLiteral("SELECT MAX(idcheque) FROM cheques")));
    const int numMov = int(uno(QStringLiteral("SELECT MAX(nummovimiento) FROM contabilidad WHERE iddocumentoref = :c "
                                              "AND documentoref = 'CH'"),
                               {{"c", idCheque}}));
    QStringList esperados{mov("Abono", banco, "2740.00"),          mov("Abono", iva16, "137.93"),
                          mov("Abono", iva16, "160.00"),           mov("Abono", iva16, "80.00"),
                          mov("Cargo", idCtaProveedor, "1000.00"), mov("Cargo", idCtaProveedor, "1160.00"),
                          mov("Cargo", idCtaProveedor, "580.00"),  mov("Cargo", ivaRec16, "137.93"),
                          mov("Cargo", ivaRec16, "160.00"),        mov("Cargo", ivaRec16, "80.00")};
    esperados.sort();
    EXPECT_EQ(movimientos(numMov), esperados);
    EXPECT_EQ(saldo(facturaA), Currency());
    EXPECT_EQ(saldo(facturaB), Currency());
    EXPECT_EQ(saldo(facturaC), pesos("1320"));
    EXPECT_EQ(estado(facturaA), QStringLiteral("Pagado"));
    EXPECT_EQ(estado(facturaC), QStringLiteral("Pendiente de pago"));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"cheques detalles\" WHERE idcheque = :c"), {{"c", idCheque}}),
              3);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM cheques WHERE idcheque = :c AND beneficiario = "
                                 "'INDISTRIA ILUMINADORA DE ALMACENES' AND totalcheque = 27400000"),
                  {{"c", idCheque}}),
              1);
    // The list shows the payment; the window is clear for the next one.
    EXPECT_EQ(u()->grdCheques->cell(6, 1), QString::number(idCheque));
    EXPECT_EQ(u()->edtImporte->text(), QString());
    EXPECT_EQ(u()->edtNumCheque->text(), QStringLiteral("2"));

    // Deleting the ticked payment restores every invoice's balance.
    u()->grdCheques->setChecked(0, 1, true);
    u()->btnEliminarSel->click();
    EXPECT_EQ(saldo(facturaA), pesos("1160"));
    EXPECT_EQ(saldo(facturaB), pesos("580"));
    EXPECT_EQ(saldo(facturaC), pesos("2320"));
    EXPECT_EQ(estado(facturaA), QStringLiteral("Pendiente de pago"));
    EXPECT_EQ(escritos(), antes);
    EXPECT_EQ(u()->grdCheques->cell(6, 1), QString());
}

// A debit-card payment with the demo's card (4321 of the peso account) keeps
// that card, never card 0: 1,160.00 of invoice 601 paid in full.
TEST_F(Cheques, ADebitCardPaymentKeepsTheDemosCard) {
    const int factura601 = factura(601, "1000", "160", "1160");
    abre();
    encabezado("1160");
    elige(u()->cbxAplicarA, QStringLiteral("Tarjeta de Débito"));
    ASSERT_TRUE(u()->cbxNumTarjeta->isVisible());
    int tarjeta = -1;
    for (int i = 0; i < u()->cbxNumTarjeta->count(); ++i)
        if (u()->cbxNumTarjeta->itemText(i).contains(QStringLiteral("4321"))) tarjeta = i;
    ASSERT_GT(tarjeta, 0) << "the demo's card is offered";
    u()->cbxNumTarjeta->setCurrentIndex(tarjeta);
    emit u()->cbxNumTarjeta->activated(tarjeta);
    ASSERT_EQ(facturas->ui->lbxFacturas->count(), 1);
    aplica({facturas->ui->lbxFacturas->item(0)->text()});
    dlg->answer(qv::ui::Answer::Yes);  // the bank's balance is below the amount
    u()->btnGuardar->click();
    ASSERT_EQ(dlg->lastText(), QStringLiteral("Se registró exitosamente el cheque"))
        << dlg->texts().join(u'|').toStdString();
    const int idCheque = int(uno(QStringLiteral("SELECT MAX(idcheque) FROM cheques")));
    const qint64 demo = uno(QStringLiteral("SELECT idtarjeta FROM tarjetas WHERE numtarjeta = 4321"));
    ASSERT_GT(demo, 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT idtarjeta FROM cheques WHERE idcheque = :c"), {{"c", idCheque}}), demo);
    EXPECT_EQ(saldo(factura601), Currency());
}

TEST_F(Cheques, AFailureAtAnyWriteLeavesNothing) {
    tresFacturas();
    capturaTresFacturas();
    const qint64 antes = escritos();
    // Count the writes of a whole save, then fail each one in turn.
    int escrituras = 0;
    for (int n = 1;; ++n) {
        dlg->clear();
        dlg->answer(qv::ui::Answer::Yes);
        w->Cheque.FallaEnEscritura = n;
        u()->btnGuardar->click();
        if (dlg->lastText() == QStringLiteral("Se registró exitosamente el cheque")) {
            escrituras = n - 1;
            break;
        }
        ASSERT_TRUE(dlg->lastText().endsWith(QStringLiteral("No se guardó el cheque")))
            << n << ": " << dlg->texts().join(u'|').toStdString();
        ASSERT_EQ(escritos(), antes) << "write " << n;
        ASSERT_LT(n, 60);
    }
    // Header, bank line; the invoices' register rows and lines in one call;
    // per invoice two IVA lines, its IEPS share and its supplier cargo; the
    // concept.
    EXPECT_EQ(escrituras, 16);
    EXPECT_GT(escritos(), antes);
}

// Each procedure call of the save refused by the database in turn (the
// invoices' register rows and lines, the ledger lines posted together, the
// IEPS shares...): the payment is not saved and no table keeps anything of
// it; with no call refused it is.
TEST_F(Cheques, ARefusalAtAnyProcedureCallLeavesNothing) {
    tresFacturas();
    capturaTresFacturas();
    const int pasos = rechazaCadaPaso(
        business(),
        [&] {
            dlg->clear();
            dlg->answer(qv::ui::Answer::Yes);
        },
        [&] { u()->btnGuardar->click(); },
        [&](const PasoRechazado &paso) {
            EXPECT_TRUE(dlg->lastText().endsWith(QStringLiteral("No se guardó el cheque")))
                << paso.procedimiento.toStdString() << ": " << dlg->texts().join(u'|').toStdString();
            EXPECT_EQ(saldo(facturaA), pesos("1160"));
        });
    EXPECT_GE(pasos, 6);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Se registró exitosamente el cheque"));
    EXPECT_EQ(saldo(facturaB), Currency());
}

TEST_F(Cheques, ANumberAlreadyUsedLeavesNothing) {
    tresFacturas();
    capturaTresFacturas();
    dlg->answer(qv::ui::Answer::Yes);
    u()->btnGuardar->click();
    ASSERT_EQ(dlg->lastText(), QStringLiteral("Se registró exitosamente el cheque"));
    const qint64 antes = escritos();
    dlg->clear();
    escribe(u()->edtNumCheque, QStringLiteral("1"));
    u()->cbxBeneficiario->setEditText(QStringLiteral("INDISTRIA ILUMINADORA DE ALMACENES"));
    u()->btnSelCteAnt->click();
    escribe(u()->edtImporte, QStringLiteral("500"));
    ASSERT_EQ(facturas->ui->lbxFacturas->count(), 1);
    aplica({facturas->ui->lbxFacturas->item(0)->text()});
    dlg->answer(qv::ui::Answer::Yes);
    u()->btnGuardar->click();
    EXPECT_EQ(dlg->texts().mid(1), (QStringList{QStringLiteral("El número de cheque ya esta capturado en esa cuenta "
                                                               "de banco. "),
                                                QStringLiteral("Hubo errores en el registro del cheque"),
                                                QStringLiteral("No se guardó el cheque")}));
    EXPECT_EQ(escritos(), antes);
}

TEST_F(Cheques, AVoidedChequeWritesItsHeaderAlone) {
    abre();
    elige(u()->cbxNomBanco, QStringLiteral("BANCO DEMOSTRACION - 0123456789"));
    escribe(u()->edtFechaCheque, QStringLiteral("20/06/2024"));
    elige(u()->cbxAplicarA, QStringLiteral("Cheque Cancelado"));
    EXPECT_FALSE(u()->gbxDetCheque->isEnabled());
    EXPECT_EQ(u()->edtImporte->text(), QStringLiteral("0"));
    escribe(u()->edtNumCheque, QStringLiteral("77"));
    QTest::keyClick(u()->edtNumCheque, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), u()->btnGuardar);
    const qint64 movimientosAntes = uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad"));
    u()->btnGuardar->click();
    ASSERT_EQ(dlg->lastText(), QStringLiteral("Se registró exitosamente el cheque"))
        << dlg->texts().join(u'|').toStdString();
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM cheques WHERE numcheque = 77 AND tipocheque = 'Cheque' AND "
                                 "beneficiario = 'Cancelado' AND estadoregistro = 'Cancelado' AND totalcheque = 0")),
              1);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad")), movimientosAntes);
    // Clearing after a voided cheque goes back to cheques.
    EXPECT_EQ(u()->cbxAplicarA->currentText(), QStringLiteral("Cheque"));
    EXPECT_TRUE(u()->gbxDetCheque->isEnabled());
}

TEST_F(Cheques, EachHeaderCheckRefusesWithItsMessageAndFocus) {
    struct Caso {
        const char *caso;
        std::function<void(Cheques &)> prepara;
        QStringList mensajes;
        const char *foco;
    };
    const auto conEncabezado = [](Cheques &t) {
        t.encabezado("100");
        t.u()->cbxBeneficiario->setEditText(QStringLiteral("INDISTRIA ILUMINADORA DE ALMACENES"));
    };
    const std::vector<Caso> casos{
        {"sin cuenta de banco",
         [](Cheques &t) {
             t.escribe(t.u()->edtImporte, QStringLiteral("100"));
             t.u()->cbxBeneficiario->setEditText(QStringLiteral("X"));
             t.elige(t.u()->cbxAplicarA, QStringLiteral("Cheque"));
         },
         {QStringLiteral("Debe seleccionar una cuenta de banco. Debe tener saldo el banco")},
         "cbxNomBanco"},
        // Nothing typed: one message names every missing field.
        {"cheque vacío",
         [](Cheques &) {},
         {QStringLiteral("Debe seleccionar una cuenta de banco. Debe tener saldo el banco. Debe seleccionar el tipo "
                         "de pago que se aplicará. Debe capturar el importe del cheque")},
         "cbxNomBanco"},
        {"sin tipo de pago",
         [&](Cheques &t) {
             conEncabezado(t);
             t.u()->cbxAplicarA->setCurrentIndex(0);
         },
         {QStringLiteral("Debe seleccionar el tipo de pago que se aplicará")},
         "cbxAplicarA"},
        {"cheque sin número",
         [&](Cheques &t) {
             conEncabezado(t);
             t.u()->edtNumCheque->clear();
         },
         {QStringLiteral("Debe capturar el número de cheque")},
         "edtNumCheque"},
        {"transferencia sin número",
         [&](Cheques &t) {
             conEncabezado(t);
             t.elige(t.u()->cbxAplicarA, QStringLiteral("Transferencia"));
             t.u()->edtNumCheque->clear();
         },
         {QStringLiteral("Debe tener un número de consecutivo la transferencia")},
         "edtNumCheque"},
        {"tarjeta sin elegir",
         [&](Cheques &t) {
             conEncabezado(t);
             t.elige(t.u()->cbxAplicarA, QStringLiteral("Tarjeta de Débito"));
         },
         {QStringLiteral("Debe seleccionar una tarjeta de débito")},
         "cbxNumTarjeta"},
        {"sin importe",
         [&](Cheques &t) {
             conEncabezado(t);
             t.u()->edtImporte->clear();
         },
         {QStringLiteral("Debe capturar el importe del cheque")},
         "edtImporte"},
        {"importe cero",
         [&](Cheques &t) {
             conEncabezado(t);
             t.escribe(t.u()->edtImporte, QStringLiteral("0"));
         },
         {QStringLiteral("El total del cheque debe ser mayor a 0 (cero)")},
         "edtImporte"},
        {"sin beneficiario",
         [&](Cheques &t) {
             conEncabezado(t);
             t.u()->cbxBeneficiario->setEditText(QString());
         },
         {QStringLiteral("Capture el nombre del beneficiario")},
         "cbxBeneficiario"},
        {"tipo de cambio de 50",
         [&](Cheques &t) {
             conEncabezado(t);
             t.u()->edtTipoCambio->setText(QStringLiteral("50"));
         },
         {QStringLiteral("El tipo de cambio es muy alto, verifique")},
         nullptr},
        {"tipo de cambio con letras",
         [&](Cheques &t) {
             conEncabezado(t);
             t.u()->edtTipoCambio->setText(QStringLiteral("abc"));
         },
         {QStringLiteral("'abc' no es un valor numérico válido.")},
         "edtTipoCambio"},
        {"fecha vacía",
         [&](Cheques &t) {
             conEncabezado(t);
             t.u()->edtFechaCheque->clear();
         },
         {QStringLiteral("Capture una fecha válida para el cheque")},
         nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        abre();
        c.prepara(*this);
        const qint64 antes = escritos();
        dlg->clear();
        dlg->answer(qv::ui::Answer::Yes);
        u()->btnGuardar->click();
        QStringList vistos = dlg->texts();
        vistos.removeAll(
            QStringLiteral("El total de cheque debe ser menor o igual al saldo actual del banco ¿Desea "
                           "guardar de todas formas?"));
        EXPECT_EQ(vistos, c.mensajes);
        if (c.foco) {
            EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(),
                      QString::fromLatin1(c.foco));
        }
        EXPECT_EQ(escritos(), antes);
        delete w.data();
    }
}

}  // namespace
}  // namespace qv::test
