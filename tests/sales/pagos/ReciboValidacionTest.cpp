// The checks of a payment before it is saved: from a payment that passes
// them, one change per case and the exact text collected.
#include "tests/sales/pagos/ReciboFixture.h"
#include "tests/support/LibrosCuadran.h"
#include "ui_TfrmAltaFacPagosV33.h"

#include <functional>

using namespace qv;

namespace {

// Each test writes invoice R3 with a balance of 4,000.00 before calling base(), which needs it. A
// case then spoils one thing in the window that base() returns and runs the check or the save.
class ReciboValidacion : public test::ReciboTest {
protected:
    // 4,000.00 pesos by transfer to the demo bank account, paying R3 whole.
    TfrmAltaFacPagosV33 *base() {
        // The window of the previous case goes first, so a change made by one case cannot reach
        // the next.
        delete frmAltaFacPagosV33;
        TfrmAltaFacPagosV33 *w = abre("mniComplPagoV40");
        // ASSERT macros return without a value and cannot be used in a function that returns a
        // pointer, so the null goes to the caller, who asserts on it.
        if (!w) return nullptr;
        capturaPago(w, QStringLiteral("15/06/2026"), QStringLiteral("4000"), QStringLiteral("MXN"), QString(),
                    QStringLiteral("03"));
        enviaFacturas(w, {QStringLiteral("R3")});
        // Whatever came up during capture is dropped; the first text a case sees is then its own.
        dlg->clear();
        return w;
    }
    // Changes one entry of a hidden list that runs parallel to a combo, leaving the combo's
    // selection and caption alone. The index must be a real position: currentIndex() is -1 when
    // nothing is selected, and that will not do here.
    static void reemplaza(qv::ui::Lista &l, int i, const QString &valor) {
        QStringList items = l.items();
        items[i] = valor;
        l.assign(items);
    }
};

// One change to the valid payment and the full text it must produce. An empty text means that the
// payment still passes.
struct Caso {
    const char *nombre;
    std::function<void(TfrmAltaFacPagosV33 *)> cambia;
    QString mensaje;
};

TEST_F(ReciboValidacion, EachProblemOfThePaymentGivesItsMessage) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    factura(3, false, Currency(4640), Currency(4000));
    // Makes a change that overwrites one cell of the only invoice line. Keeping the bare pointer
    // is fine because the texts are literals, which outlive the lambda.
    auto celda = [](int col, const char *texto) {
        return [col, texto](TfrmAltaFacPagosV33 *w) { w->ui->grdPagoDR->setCell(col, 1, QString::fromUtf8(texto)); };
    };
    // Picks the currency by its code and then writes the rate, in that order, so that the rate the
    // check reads is the one given by the case.
    auto moneda = [](const char *clave, const char *tc) {
        return [clave, tc](TfrmAltaFacPagosV33 *w) {
            elige(w->ui->cbxMoneda, w->cbxCveMoneda, QString::fromLatin1(clave));
            w->ui->edtTipoCambio->setText(QString::fromLatin1(tc));
        };
    };
    // The checks do not stop at the first problem: they add their texts in a fixed order, each
    // ending in a space, which is why one change can give two or three sentences. Without a
    // beneficiary account, for instance, the currency check, the selection check and the length
    // check all speak. Reordering the checks changes these texts.
    const QList<Caso> casos = {
        {"sin forma de pago", [](auto *w) { w->ui->cbxFormaPago->setCurrentIndex(-1); },
         QStringLiteral("Debe seleccionar una forma de pago. ")},
        // The list offers no "99 Por definir" (below); a form that reads 99
        // all the same is refused at the save.
        {"forma por definir",
         [](auto *w) {
             EXPECT_LT(w->cbxCveFormaPago.indexOf(QStringLiteral("99")), 0) << "la lista ofrece 99";
             // Proves that the list is loaded, so that the absence of 99 above is not just an
             // empty list.
             EXPECT_GE(w->cbxCveFormaPago.indexOf(QStringLiteral("03")), 0);
             // Only the code behind the selected entry changes, so the check is shown to read the
             // code and not the caption.
             reemplaza(w->cbxCveFormaPago, w->ui->cbxFormaPago->currentIndex(), QStringLiteral("99"));
         },
         QStringLiteral("Debe seleccionar una forma de pago válida. ")},
        {"monto cero", [this](auto *w) { escribe(w->ui->edtMonto, QStringLiteral("0")); },
         QStringLiteral("Debe capturar el monto de pago del complemento. El monto del pago, debe corresponder al "
                        "detalle de pago de las facturas, verifique. ")},
        {"sin fecha", [](auto *w) { w->ui->edtFechaPago->clear(); },
         QStringLiteral("Debe capturar una fecha de pago válida. ")},
        {"fecha imposible", [](auto *w) { w->ui->edtFechaPago->setText(QStringLiteral("31/02/2026")); },
         QStringLiteral("Debe capturar una fecha de pago válida. ")},
        {"sin cuenta beneficiaria", [](auto *w) { w->ui->cbxCtaBancoBen->setCurrentIndex(-1); },
         QStringLiteral("El tipo de moneda del pago debe corresponder al tipo de moneda del banco seleccionado. Debe "
                        "estar seleccionada la cuenta de banco beneficiaria. No es válida la cuenta beneficiaria, debe "
                        "tener el número de cta de 10 caracteres o la CLABE de 18 caracteres. ")},
        {"dólares a una cuenta en pesos", moneda("USD", "19.50"),
         QStringLiteral("El tipo de moneda del pago debe corresponder al tipo de moneda del banco seleccionado. ")},
        {"dólares sin tipo de cambio", moneda("USD", ""),
         QStringLiteral("Debe capturar el tipo de cambio para esa moneda. El tipo de moneda del pago debe corresponder "
                        "al tipo de moneda del banco seleccionado. ")},
        {"cuenta de 9 y CLABE de 17",
         [](auto *w) {
             // Account and CLABE sit at the same index in two lists, so both are replaced for the
             // same bank account. Nine and seventeen characters fail both the minimum length and
             // the exact lengths, hence two messages; in the next case a valid CLABE makes up for
             // an account of 11.
             const int i = w->ui->cbxCtaBancoBen->currentIndex();
             reemplaza(w->cbxCuentaBan, i, QStringLiteral("123456789"));
             reemplaza(w->cbxClabeBen, i, QStringLiteral("01258000123456789"));
         },
         QStringLiteral("No es válida la cuenta beneficiaria, debe tener al menos 10 caracteres. No es válida la "
                        "cuenta beneficiaria, debe tener el número de cta de 10 caracteres o la CLABE de 18 "
                        "caracteres. ")},
        {"cuenta de 11 con CLABE de 18",
         [](auto *w) { reemplaza(w->cbxCuentaBan, w->ui->cbxCtaBancoBen->currentIndex(), QStringLiteral("12345678901")); },
         QString()},
        {"rfc del banco de 13",
         [](auto *w) { reemplaza(w->cbxRFCCtaBen, w->ui->cbxCtaBancoBen->currentIndex(), QStringLiteral("BNM840515VB11")); },
         QStringLiteral("No es válido el rfc de la cuenta beneficiaria, debe tener 12 caracteres. ")},
        {"cuenta ordenante de 9", [](auto *w) { w->ui->edtCtaOrdenante->setText(QStringLiteral("123456789")); },
         QStringLiteral("No es válida la cuenta ordenante o de origen, debe tener al menos 10 caracteres. ")},
        {"rfc ordenante de 11", [](auto *w) { w->ui->edtRFCCtaOrd->setText(QStringLiteral("BNM840515VB")); },
         QStringLiteral("No es válido el rfc de la cuenta ordenante o de origen, debe tener 12 caracteres. ")},
        {"banco extranjero sin nombre",
         [](auto *w) {
             // This RFC is the one taken as a foreign bank, which makes its name compulsory. It
             // also has 13 characters and gets no complaint about the 12 asked of other banks.
             w->ui->edtRFCCtaOrd->setText(QStringLiteral("XEXX010101000"));
             w->ui->cbxNomBancoOrd->setCurrentIndex(-1);
             w->ui->cbxNomBancoOrd->setEditText(QString());
         },
         QStringLiteral("Debe capturar el nombre del banco ordentante o de origen cuando es extranjero. ")},
        {"banco extranjero con nombre",
         [](auto *w) {
             w->ui->edtRFCCtaOrd->setText(QStringLiteral("XEXX010101000"));
             w->ui->cbxNomBancoOrd->setCurrentIndex(-1);
             // The name is typed after the selection is cleared, since clearing it also empties
             // the edit text. A name outside the list is enough.
             w->ui->cbxNomBancoOrd->setEditText(QStringLiteral("BANK OF AMERICA"));
         },
         QString()},
        {"saldo nuevo con un centavo de más", celda(11, "0.01"),
         QStringLiteral("Las operaciones no concuerdan en la factura: R3, verifique. ")},
        {"sin régimen del cliente", celda(44, ""),
         QStringLiteral("El cliente debe tener el registrado el régimen fiscal: R3, verifique. ")},
        {"sin código postal del cliente", celda(45, ""),
         QStringLiteral("El cliente debe tener el registrado el código postal: R3, verifique. ")},
        {"sin moneda de la factura", celda(4, ""),
         QStringLiteral("Se debe indicar la moneda de la factura: R3, verifique. ")},
        {"factura en dólares sin equivalencia",
         [](auto *w) {
             // The payment is in pesos, so a dollar invoice needs an equivalence; both cells
             // change because either one alone would not give this problem.
             w->ui->grdPagoDR->setCell(4, 1, QStringLiteral("USD"));
             w->ui->grdPagoDR->setCell(5, 1, QString());
         },
         QStringLiteral("Se debe indicar el tipo de cambio de la factura, porque es diferente la moneda a la del "
                        "pago: R3, verifique. ")},
        {"factura no elegida", celda(14, ""),
         QStringLiteral("No está seleccionada correctamente la factura: R3, verifique. ")},
        {"dos clientes de rfc distinto",
         [](auto *w) {
             qv::ui::Grid *g = w->ui->grdPagoDR;
             const int r = g->addRow();
             // Copies the line from column 1 on, leaving out column 0, the tick box, and so
             // inherits everything that the other checks require.
             g->setRow(r, g->rowTexts(1).mid(1), 1);
             g->setCell(3, r, QStringLiteral("9"));
             g->setCell(29, r, QStringLiteral("COSC8001137NA"));
             // The figures are kept consistent so that the RFC is the sole problem: 2,000.00 twice
             // still makes the 4,000.00 paid, R3 goes from 4,000.00 to 2,000.00 and R9 from
             // 2,000.00 to 0.00. The first line sets the RFC, so the message names the second.
             for (int f : {1, r}) g->setCell(10, f, QStringLiteral("2,000.00"));
             g->setCell(11, 1, QStringLiteral("2,000.00"));
             g->setCell(9, r, QStringLiteral("2,000.00"));
             g->setCell(11, r, QStringLiteral("0.00"));
         },
         QStringLiteral("El cliente debe tener el mismo rfc: R9, verifique. ")},
        {"una línea sin monto no se revisa",
         [](auto *w) {
             qv::ui::Grid *g = w->ui->grdPagoDR;
             const int r = g->addRow();
             // The rest of the line is blank and would fail several checks, were it not skipped
             // for its zero amount.
             g->setCell(10, r, QStringLiteral("0.00"));
         },
         QString()},
        {"sustitución incompleta",
         [](auto *w) {
             w->EsSustitucion = true;
             // Both data of the replaced receipt are wrong at once, an id of 0 and a folio of four
             // characters, so both messages come together.
             w->IDFacturaSustituida = 0;
             w->UUIDSustituido = QStringLiteral("1234");
         },
         QStringLiteral("Debe estar seleccionado correctamente el Complemento a sustituir. Debe estar seleccionado "
                        "correctamente del Folios Fiscal del Complemento a sustituir. ")},
    };
    {
        // The starting payment must pass by itself; otherwise the message of a case could not be
        // put down to its change.
        TfrmAltaFacPagosV33 *w = base();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->ValidarPago()) << w->MensajeValidacion.toStdString();
        // The hour left empty is noon; a transfer to a 10-character account reports it.
        EXPECT_EQ(w->FechaPago, QDateTime(QDate(2026, 6, 15), QTime(12, 0)));
        EXPECT_EQ(w->CtaBeneficiario, QStringLiteral("0123456789"));
        EXPECT_EQ(w->CveFormaPago, QStringLiteral("03"));
        // R3 is paid whole: 4,000.00 - 4,000.00.
        EXPECT_EQ(w->SaldoNuevoDR, Currency());
    }
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        TfrmAltaFacPagosV33 *w = base();
        ASSERT_NE(w, nullptr);
        c.cambia(w);
        EXPECT_EQ(w->ValidarPago(), c.mensaje.isEmpty());
        // The whole text is compared, so an extra complaint caused by the change fails the case
        // too.
        EXPECT_EQ(w->MensajeValidacion, c.mensaje);
        EXPECT_EQ(w->HuboError, !c.mensaje.isEmpty());
    }
}

// Here the checks run through the save button and the result is the message the user reads. The
// first four cases spoil the customer's data and must end in the refusal; the last one changes the
// account and must save.
TEST_F(ReciboValidacion, CustomerChecksRunFirstWhenSaving) {
    factura(3, false, Currency(4640), Currency(4000));
    // The leading space is part of the text; together with the one that ends each message it
    // leaves two spaces in a row.
    const QString noGuardado = QStringLiteral(" No se guardó el complemento de pago");
    // The CFDI step stands in for a stamp that succeeds.
    TfrmAltaFacPagosV33::GenerarCFDI = [](TfrmAltaFacPagosV33 &) { return true; };
    // GenerarCFDI is static and outlives the test. The destructor resets it even when an ASSERT
    // leaves the function early, so later tests do not inherit the replacement.
    struct Fin {
        ~Fin() { TfrmAltaFacPagosV33::GenerarCFDI = nullptr; }
    } fin;
    // The case that saves stands last, so the refused ones before it find R3 with its balance
    // still whole.
    const QList<Caso> casos = {
        {"sin cliente", [](auto *w) { w->ui->edtNumCliente->clear(); },
         QStringLiteral("Debe capturar el número de cliente. ") + noGuardado},
        {"sin nombre", [](auto *w) { w->ui->edtNomCliente->clear(); }, QStringLiteral("Capture el nombre del cliente. ") + noGuardado},
        {"sin régimen", [](auto *w) { w->CveRegimenCliente.clear(); },
         QStringLiteral("Debe indicar el régimen del cliente. ") + noGuardado},
        {"sin código postal", [](auto *w) { w->CPCliente.clear(); },
         QStringLiteral("Debe indicar el código postal del cliente. ") + noGuardado},
        {"transferencia de 11 caracteres con CLABE",
         [](auto *w) { reemplaza(w->cbxCuentaBan, w->ui->cbxCtaBancoBen->currentIndex(), QStringLiteral("12345678901")); },
         QStringLiteral("El complemento de pago se guardó correctamente")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        TfrmAltaFacPagosV33 *w = base();
        ASSERT_NE(w, nullptr);
        c.cambia(w);
        QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
        // value(0) gives an empty string when no message came up, so that case fails by comparison
        // instead of reading past the end of the list.
        EXPECT_EQ(dlg->texts().value(0), c.mensaje) << dlg->texts().join(QLatin1Char('|')).toStdString();
    }
    // After the last case, with an account of 11 characters, the receipt reports the CLABE of 18
    // instead; with the 10-character account it reports the account itself.
    EXPECT_EQ(frmAltaFacPagosV33->CtaBeneficiario, QStringLiteral("012580001234567891"));
}

TEST_F(ReciboValidacion, ClearingProposesTheNextNumberAndEmptiesTheCapture) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    factura(3, false, Currency(4640), Currency(4000));
    TfrmAltaFacPagosV33 *w = base();
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->ui->btnLimpiar, Qt::LeftButton);
    // The expected number is asked of the same data, the last one of series A plus one, so the
    // test does not depend on how many receipts are stored.
    EXPECT_EQ(w->ui->edtNumFactura->text(),
              QString::number(func->UltimoNumFacturaSerie(true, QStringLiteral("A")) + 1));
    EXPECT_TRUE(w->ui->edtMonto->text().isEmpty());
    EXPECT_TRUE(w->ui->edtNumCliente->text().isEmpty());
    // An empty grid is the headings plus one blank line, never the headings alone.
    EXPECT_EQ(w->ui->grdPagoDR->rowCount(), 2);
    EXPECT_TRUE(w->ui->grdPagoDR->cell(1, 1).isEmpty());
    // Emptying the boxes is not enough: a customer id left behind would tie the next receipt to
    // the previous customer.
    EXPECT_EQ(w->IDCliente, 0);
    EXPECT_EQ(w->ui->edtNumPago->text(), QStringLiteral("1"));
}

}  // namespace
