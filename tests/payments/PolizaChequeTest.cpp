// The payment's difference and its voucher: a remainder within the company's
// tolerance goes to non-deductible expenses after the question, one beyond it
// is refused; a fully distributed amount refuses another kind; the voucher
// prints from the small template up to 8 rows and from the large one from 9,
// with the bank, number, beneficiary, amount in figures and words and the
// accounts (read back with pdftotext).
#include "accounting/polizas/TfrmVerContabilidad.h"
#include "payments/PolizaCheque.h"
#include "tests/payments/VentanaChequesFixture.h"

#include "platform/ui/Grid.h"
#include "ui_TfrmAltaChequesCFDI.h"
#include "ui_TfrmPagoFacturas.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using qv::Currency;

namespace qv::test {
namespace {

// Drives the cheque window through its own controls: dosFacturas records two supplier invoices,
// opens the window, fills in the heading and applies both, and a click on the save button then
// writes the payment or refuses it. The answers to the window's questions are queued in dlg before
// the click that raises them, and the texts it showed are read back in order. After a save the
// tests read the ledger, the voucher and the list of payments by the newest cheque's id; after a
// refusal they compare escritos() with its value before the click.
class Poliza : public VentanaCheques {
public:
    // GTEST_SKIP in the base SetUp returns only from that function, so the skip has to be asked
    // for here before business() is used.
    void SetUp() override {
        VentanaCheques::SetUp();
        if (IsSkipped()) return;
        qv::test::vaciaContabilidadDemo(business());
    }
    int facturaA = 0, facturaB = 0;
    // A cheque of `importe` paying 1,160.00 and 580.00.
    void dosFacturas(const char *importe) {
        // The invoices add up to 1,740.00, and the amount of the cheque decides what is left over:
        // 1740.50 leaves 0.50, 1741 leaves 1.00 and 1745.01 leaves 5.01. Both are recorded before
        // the window opens, and aplica picks them by the text of the first two entries of its
        // list.
        facturaA = factura(701, "1000", "160", "1160");
        facturaB = factura(702, "500", "80", "580");
        abre();
        encabezado(importe);
        aplica({facturas->ui->lbxFacturas->item(0)->text(), facturas->ui->lbxFacturas->item(1)->text()});
    }
    // The newest cheque is the one with the highest id, so this names the payment just made only
    // after a save that succeeded.
    int ultimoCheque() { return int(uno(QStringLiteral("SELECT MAX(idcheque) FROM cheques"))); }
    // Gives an empty text when pdftotext is not installed, which the callers take as the sign to
    // skip. The "-" sends the text to standard output, and -layout keeps the words of a printed
    // line together.
    QString texto(const QString &pdf) {
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty()) return {};
        QProcess p;
        p.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};

TEST_F(Poliza, ADifferenceWithinTheToleranceGoesToNonDeductibleExpenses) {
    // With a tolerance of 1.00 the 0.50 left over is asked about instead of refused.
    dbm().CantidadTolerancia = pesos("1");
    dosFacturas("1740.50");
    EXPECT_EQ(u()->edtSaldoCH->text(), QStringLiteral("0.50"));
    // One answer for each question, in the order they appear: the bank's balance first, the
    // difference second. The third text only reports the result.
    dlg->answer(qv::ui::Answer::Yes).answer(qv::ui::Answer::Yes);
    u()->btnGuardar->click();
    ASSERT_EQ(dlg->texts(), (QStringList{QStringLiteral("El total de cheque debe ser menor o igual al saldo actual del "
                                                        "banco ¿Desea guardar de todas formas?"),
                                         QStringLiteral("Se enviará la diferencia a la Cta. Gastos No Deducibles"),
                                         QStringLiteral("Se registró exitosamente el cheque")}));
    const int id = ultimoCheque();
    // The subaccount is looked up under its major account, both by fixed name, because the ledger
    // line is posted to the subaccount.
    const int nd = f().IDSubCuentaPorNomFijo(f().IDCuentaPorNomFijo(QStringLiteral("GASTOS NO DEDUCIBLES")),
                                             QStringLiteral("Gastos No Deducibles"));
    // Amounts are stored as whole ten-thousandths, so 0.50 is read back as 5000.
    EXPECT_EQ(uno(QStringLiteral("SELECT importe FROM contabilidad WHERE documentoref = 'CH' AND iddocumentoref = :c "
                                 "AND idcuentacontable = :n"),
                  {{"c", id}, {"n", nd}}),
              5000);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM gastos WHERE idcheque = :c AND total = 5000"), {{"c", id}}), 1);

    // Its voucher has ten rows (five accounts, major and subaccount): the large template.
    qv::payments::PolizaCheque poliza;
    ASSERT_TRUE(poliza.Prepara(id));
    EXPECT_EQ(poliza.Filas(), 10);
    EXPECT_TRUE(poliza.Plantilla().endsWith(QStringLiteral("PolizaChequeGrande.rav")));
    // The directory is removed with its contents when this object goes out of scope, so it has to
    // live until the PDF has been read.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("poliza.pdf"));
    ASSERT_TRUE(poliza.Imprime(id, qv::report::Destination::File, pdf));
    const QString t = texto(pdf);
    // The skip leaves the test at this point: the ledger and template checks above have already
    // run, and what follows runs only where the tool is present.
    if (t.isEmpty()) GTEST_SKIP() << "Sin pdftotext.";
    for (const char *s :
         {"PÓLIZA DE CHEQUE", "BANCO DEMOSTRACION - 0123456789", "Cheque No. 1", "INDISTRIA ILUMINADORA DE ALMACENES",
          "1,740.50", "MIL SETECIENTOS CUARENTA PESOS 50/100 M.N.", "Gastos No Deducibles", "SUMAS IGUALES"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();

    // Deleting it takes the difference's expense with it.
    u()->grdCheques->setChecked(0, 1, true);
    u()->btnEliminarSel->click();
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM gastos")), 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE documentoref = 'CH'")), 0);
}

TEST_F(Poliza, ADifferenceBeyondTheToleranceIsRefused) {
    dosFacturas("1741");
    const qint64 antes = escritos();
    // Only the question about the bank's balance gets an answer: 1741 − 1740 leaves 1.00, which is
    // refused outright with no second question.
    dlg->answer(qv::ui::Answer::Yes);
    u()->btnGuardar->click();
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Hay diferencia de más de 0.00"));
    // A refusal must come before any write, so the count taken before the click has to be
    // unchanged.
    EXPECT_EQ(escritos(), antes);
}

TEST_F(Poliza, AFullyDistributedAmountRefusesAnotherKind) {
    dosFacturas("1740");
    EXPECT_FALSE(u()->cbxTipoOperacion->isEnabled());
    // The list is disabled for the user but can still be changed from code. This checks that the
    // window itself turns the change down and keeps both its kind and the invoice panel.
    elige(u()->cbxTipoOperacion, QStringLiteral("Proveedores de Servicios"));
    EXPECT_EQ(dlg->lastText(), QStringLiteral("El saldo por aplicar ya llegó a cero (0)"));
    EXPECT_EQ(w->TipoOperacion, QStringLiteral("Proveedores de Bienes"));
    EXPECT_TRUE(facturas->isVisibleTo(w));
    // Removing a row opens the lists again.
    facturas->ui->grdFacturas->setChecked(0, 2, true);
    // Row 2 is the invoice of 580.00. Taking it out leaves 1,740 − 1,160 = 580.00 to distribute,
    // and a balance other than zero enables the list of kinds again.
    facturas->ui->btnEliminar->click();
    EXPECT_EQ(u()->edtSaldoCH->text(), QStringLiteral("580.00"));
    EXPECT_TRUE(u()->cbxTipoOperacion->isEnabled());
}

TEST_F(Poliza, ARemainingCentGoesIntoTheGainOrLossTypedOnARow) {
    // 5.00 typed as gain or loss on a row in pesos counts towards the amount
    // applied, but no ledger line carries it: the balance test refuses.
    dosFacturas("1745.01");
    facturas->ui->grdFacturas->setCell(7, 1, QStringLiteral("5.00"));
    // The handler is called directly, in place of the end of an edit in the grid, so that the 5.00
    // enters the balance: 1,745.01 − 1,740.00 − 5.00 = 0.01.
    facturas->grdFacturasEditCellDone(1);
    EXPECT_EQ(u()->edtSaldoCH->text(), QStringLiteral("0.01"));
    const qint64 antes = escritos();
    dlg->answer(qv::ui::Answer::Yes).answer(qv::ui::Answer::Yes);
    u()->btnGuardar->click();
    // Saving adds the leftover cent to the gain or loss already typed, 5.00 + 0.01. No tolerance
    // is set in this test, yet a cent gets the question and not the refusal that 1.00 meets above.
    EXPECT_EQ(facturas->ui->grdFacturas->cell(7, 1), QStringLiteral("5.01"));
    // mid(1) drops the first text, the question about the bank's balance.
    EXPECT_EQ(dlg->texts().mid(1),
              (QStringList{QStringLiteral("Se enviará la diferencia a la Cta. Gastos No Deducibles"),
                           QStringLiteral("Los cargos y los abonos no son iguales. No se guardó el cheque")}));
    EXPECT_EQ(escritos(), antes);
}

TEST_F(Poliza, EightRowsPrintSmallAndNineLarge) {
    dosFacturas("1740");
    dlg->answer(qv::ui::Answer::Yes);
    u()->btnGuardar->click();
    ASSERT_EQ(dlg->lastText(), QStringLiteral("Se registró exitosamente el cheque"));
    qv::payments::PolizaCheque poliza;
    ASSERT_TRUE(poliza.Prepara(ultimoCheque()));
    // Nothing is left over, so the non-deductible account is absent: four accounts, each with a
    // major and a subaccount row, make 8.
    EXPECT_EQ(poliza.Filas(), 8);
    EXPECT_TRUE(poliza.Plantilla().endsWith(QStringLiteral("/PolizaCheque.rav")));
    // The template depends on the row count alone, so the other side of the limit is tested
    // without building a voucher of nine rows.
    EXPECT_TRUE(qv::payments::PolizaCheque::PlantillaPara(9).endsWith(QStringLiteral("/PolizaChequeGrande.rav")));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("poliza.pdf"));
    ASSERT_TRUE(poliza.Imprime(ultimoCheque(), qv::report::Destination::File, pdf));
    const QString t = texto(pdf);
    if (t.isEmpty()) GTEST_SKIP() << "Sin pdftotext.";
    for (const char *s :
         {"INDISTRIA ILUMINADORA DE ALMACENES", "1,740.00", "MIL SETECIENTOS CUARENTA PESOS 00/100 M.N.",
          "IVA RECUPERADO", "IVA POR RECUPERAR", "240.00"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();

    // "Consulta" lists the account's cheques of the month.
    u()->btnRepConsecutivo->click();
    // Row 0 is the heading, so one cheque makes two rows. cell() takes the column first and then
    // the row.
    EXPECT_EQ(u()->grdCheques->rowCount(), 2);
    EXPECT_EQ(u()->grdCheques->cell(2, 1), QStringLiteral("1"));
    EXPECT_EQ(u()->grdCheques->cell(4, 1), QStringLiteral("INDISTRIA ILUMINADORA DE ALMACENES"));
    EXPECT_EQ(u()->grdCheques->cell(5, 1), QStringLiteral("1,740.00"));
    EXPECT_EQ(u()->grdCheques->cell(6, 1), QString::number(ultimoCheque()));
    EXPECT_FALSE(u()->grdCheques->cell(3, 1).isEmpty());

    // Recalled by its number, the payment says which voucher it prints with
    // and locks the capture.
    escribe(u()->edtNumCheque, QStringLiteral("1"));
    // Return is what looks the number up. Number 1 is saved and locks the capture; number 2,
    // further down, does not exist yet, so the same key opens the window for a new payment.
    QTest::keyClick(u()->edtNumCheque, Qt::Key_Return);
    EXPECT_EQ(u()->stxImprimir->text(), QStringLiteral("Imprimir en póliza chica"));
    EXPECT_TRUE(u()->btnImprimir->isVisibleTo(w));
    EXPECT_FALSE(u()->btnGuardar->isEnabled());
    EXPECT_EQ(u()->edtImporte->text(), QStringLiteral("1,740.00"));
    escribe(u()->edtNumCheque, QStringLiteral("2"));
    QTest::keyClick(u()->edtNumCheque, Qt::Key_Return);
    EXPECT_TRUE(u()->btnGuardar->isEnabled());
    EXPECT_FALSE(u()->btnImprimir->isVisibleTo(w));
}

TEST_F(Poliza, TheListOfPaymentsPrintsShowsAndDeletesOnlySavedOnes) {
    abre();
    w->ImprimirPolizaCheque();
    EXPECT_EQ(dlg->lastText(), QStringLiteral("No está seleccionado ningún cheque"));
    // The empty row of an empty list cannot be deleted.
    u()->grdCheques->setChecked(0, 1, true);
    u()->btnEliminarSel->click();
    // The empty row has no cheque id, so the list of ids in the message is blank.
    EXPECT_EQ(dlg->lastText(), QStringLiteral("No se pueden eliminar los cheques: ; "));
    // The first window goes away here because dosFacturas opens one of its own.
    delete w.data();

    dosFacturas("1740");
    u()->rbnPosfecharSi->setChecked(true);
    EXPECT_TRUE(u()->dtpFechaPos->isVisibleTo(w));
    u()->dtpFechaPos->setDate(QDate(2024, 6, 28));
    dlg->answer(qv::ui::Answer::Yes);
    u()->btnGuardar->click();
    ASSERT_EQ(dlg->lastText(), QStringLiteral("Se registró exitosamente el cheque"));
    const int id = ultimoCheque();
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM cheques WHERE idcheque = :c AND posfechado = 1"), {{"c", id}}),
              1);
    // A double click on the payment shows its ledger lines; on the heading, nothing.
    emit u()->grdCheques->cellDoubleClicked(0, 2);
    const QString nombre = QStringLiteral("TfrmVerContabilidad");
    EXPECT_EQ(w->findChild<QWidget *>(nombre), nullptr);
    emit u()->grdCheques->cellDoubleClicked(1, 2);
    // The window is found by its object name and then cast, so the name must belong to that class.
    // A failed search stays null through the cast and is caught on the next line.
    auto *ver = static_cast<TfrmVerContabilidad *>(w->findChild<QWidget *>(nombre));
    ASSERT_NE(ver, nullptr);
    EXPECT_TRUE(ver->isVisible());
    EXPECT_EQ(ver->IDDocumento, id);
    EXPECT_EQ(ver->TipoDocContable, QStringLiteral("CH"));
    ver->close();
}

}  // namespace
}  // namespace qv::test
