// The deposit window on the demo firm, driven from the keyboard and the
// mouse offscreen, every box answered by a script.
#include "platform/ui/Grid.h"
#include "shell/VentanasRegistro.h"
#include "tests/support/RechazoPorPaso.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/Teclado.h"
#include "tests/treasury/depositos/VentanaDepositoFixture.h"
#include "treasury/depositos/PanelAnticipos.h"
#include "treasury/depositos/PanelFacturas.h"
#include "treasury/depositos/PanelNotasCargo.h"
#include "treasury/depositos/TfrmAltaDepositosCFDI.h"
#include "ui_PanelAnticipos.h"
#include "ui_PanelFacturas.h"
#include "ui_PanelNotasCargo.h"
#include "ui_TfrmAltaDepositosCFDI.h"

#include <QApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

namespace qv::test {
namespace {

// Plays the user at the deposit window: encabezado fills the header with Return from field to
// field, a panel takes the documents, and the save button is clicked. The results are read from
// the widgets, from the panel's rows in memory, from the recorded boxes and from the database, so
// a test can tell what was merely captured from what was stored. Tests that try several cases
// delete the window after each one and open a new one on the same database. Where a save must be
// refused, the count of what is written is taken after the header is filled, because entering the
// header already writes the deposit.
class VentanaDepositos : public VentanaDeposito {
protected:
    // Finds invoices by default; with another class as P it returns that panel, as the charge note
    // and advance tests do.
    template <class P = PanelFacturas>
    P *facturas(TfrmAltaDepositosCFDI *w) {
        return panel<P>(w);
    }
    void escribe(QLineEdit *e, const QString &t) { escribeComoUsuario(e, t); }
    void enter(QWidget *w) { QTest::keyClick(w, Qt::Key_Return); }
    // The header of June 2024 on the peso account, from the keyboard.
    TfrmAltaDepositosCFDI *encabezado(const char *valor, const char *tipo = "Facturas") {
        // Unlike ficha, it goes through the window's own Return handling instead of calling the
        // exit handlers, so it also tests the way from one field to the next. The payment form is
        // entered last, and the focus after that Return is what the first test checks.
        auto *w = abre();
        auto *u = w->ui.get();
        const int i = u->cbxNomBanco->findText(QStringLiteral("BANCO DEMOSTRACION - 0123456789"));
        // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value.
        EXPECT_GT(i, 0);
        u->cbxNomBanco->setCurrentIndex(i);
        enter(u->cbxNomBanco);
        escribe(u->edtEjercicio, QStringLiteral("2024"));
        enter(u->edtEjercicio);
        escribe(u->edtMes, QStringLiteral("6"));
        enter(u->edtMes);
        escribe(u->edtDia, QStringLiteral("10"));
        enter(u->edtDia);
        escribe(u->edtValorFicha, QString::fromLatin1(valor));
        enter(u->edtValorFicha);
        u->cbxTipoCobranza->setCurrentIndex(u->cbxTipoCobranza->findText(QString::fromUtf8(tipo)));
        enter(u->cbxTipoCobranza);
        u->cbxTipoCobro->setCurrentIndex(u->cbxTipoCobro->findText(QStringLiteral("Efectivo")));
        enter(u->cbxTipoCobro);
        return w;
    }
};

TEST_F(VentanaDepositos, ElMesCreaElDepositoYProponeLaFicha) {
    auto *w = encabezado("");
    auto *u = w->ui.get();
    // The month 6 is carried into the collection report number and also becomes the number of the
    // deposit just created.
    EXPECT_EQ(u->edtRepCob->text(), QStringLiteral("6"));
    EXPECT_GT(w->Estado.IDDeposito, 0);
    EXPECT_EQ(
        uno(QStringLiteral("SELECT numdeposito FROM depositos WHERE iddeposito = :d"), {{"d", w->Estado.IDDeposito}}),
        6);
    // The new deposit has no vouchers yet, so numbering starts at 1.
    EXPECT_EQ(u->edtNumFicha->text(), QStringLiteral("1"));
    EXPECT_EQ(w->PanelVisible(), facturas(w));
    EXPECT_TRUE(u->btnGuardarFicha->isVisible());
    // Enter went field by field; cash leads straight to the panel's first number.
    EXPECT_EQ(QApplication::focusWidget(), facturas(w)->ui->edtFactura1);
    for (QPushButton *b : {u->btnVerUltMovtos, u->btnRepCob, u->btnEliminarFicha}) EXPECT_TRUE(b->isEnabled());
}

// An account in another currency admits only invoices and other deposits; a
// non-fiscal account selects receipts and says so.
TEST_F(VentanaDepositos, LaCuentaDecideLosTiposDeCobranza) {
    // Done before the window opens, so that the later change to the peso account already finds it
    // non-fiscal.
    exec(QStringLiteral("UPDATE \"bancos cuentas\" SET esfiscal = 0 WHERE idcuentacontable = :c"), {{"c", bancoPesos}});
    auto *w = abre();
    auto *u = w->ui.get();
    // Looks an account up by the end of its text, where its number stands, so the bank's name need
    // not be repeated. Returns -1 if no entry matches.
    const auto cuenta = [&](const char *numero) {
        for (int i = 0; i < u->cbxNomBanco->count(); ++i)
            if (u->cbxNomBanco->itemText(i).endsWith(QString::fromLatin1(numero))) return i;
        return -1;
    };
    u->cbxNomBanco->setCurrentIndex(cuenta("555"));
    emit u->cbxNomBanco->activated(u->cbxNomBanco->currentIndex());
    EXPECT_FALSE(w->Estado.cuentaEnPesos());
    const struct {
        const char *tipo;
        const char *mensaje;
    } casos[] = {{"Remisiones", "Sólo se pueden pagar facturas capturadas en dólares con este tipo de banco"},
                 {"Notas de cargo", ""},
                 {"Facturas", ""},
                 {"Otros depósitos", ""}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo);
        // Keeps the boxes of one type out of the next type's comparison; the same window serves
        // all the cases.
        dlg->clear();
        u->cbxTipoCobranza->setCurrentIndex(u->cbxTipoCobranza->findText(QString::fromUtf8(c.tipo)));
        emit u->cbxTipoCobranza->activated(u->cbxTipoCobranza->currentIndex());
        EXPECT_EQ(dlg->texts().join(u'|'), QString::fromUtf8(c.mensaje));
    }
    dlg->clear();
    // The last case left "Otros depósitos" selected, so finding "Recibos" afterwards proves that
    // the change of account made the choice.
    u->cbxNomBanco->setCurrentIndex(cuenta("0123456789"));
    emit u->cbxNomBanco->activated(u->cbxNomBanco->currentIndex());
    EXPECT_EQ(u->cbxTipoCobranza->currentText(), QStringLiteral("Recibos"));
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Solo puede capturar Recibos con este banco")});
}

// "Transferencia" copies the voucher number and proposes the unidentified
// bank; "Efectivo" shuts number, bank and account.  A voucher number already
// held is refused with the next free one.
TEST_F(VentanaDepositos, FormaDePagoYNumeroDeFicha) {
    auto *w = encabezado("100.00");
    auto *u = w->ui.get();
    // encabezado ends with "Efectivo", so both fields are already closed here.
    EXPECT_FALSE(u->edtNumCobro->isEnabled());
    EXPECT_FALSE(u->cbxBancoCheque->isEnabled());
    u->cbxTipoCobro->setCurrentIndex(u->cbxTipoCobro->findText(QStringLiteral("Transferencia")));
    enter(u->cbxTipoCobro);
    EXPECT_TRUE(u->edtNumCobro->isEnabled());
    // The 1 is the proposed voucher number, copied as the number of the transfer.
    EXPECT_EQ(u->edtNumCobro->text(), QStringLiteral("1"));
    // Trimmed and upper-cased so that the spacing and case of the stored bank name do not matter.
    EXPECT_EQ(u->cbxBancoCheque->currentText().trimmed().toUpper(), QStringLiteral("BANCO NO IDENTIFICADO"));
    EXPECT_EQ(u->edtNumCobro, QApplication::focusWidget());
    // Stores voucher 1 directly, without the window knowing, so the number it proposed earlier is
    // now taken.
    f().AltaFichas(w->Estado.IDDeposito, 1, 1, 1, QDateTime(QDate(2024, 6, 3), QTime()), Currency(5), Rate(), "otro",
                   {}, {}, {});
    dlg->clear();
    escribe(u->edtNumFicha, QStringLiteral("1"));
    // The check on the number belongs to leaving the field, which typing alone does not do.
    w->edtNumFichaExit();
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Ya se encuentra ese número de ficha")});
    // With 1 taken, the field must be corrected to 2 rather than keep the refused number.
    EXPECT_EQ(u->edtNumFicha->text(), QStringLiteral("2"));
}

// Two invoices typed by number take the voucher's value; "Guardar Ficha"
// stores it, shows it in the movements grid and proposes the next voucher.
TEST_F(VentanaDepositos, CapturaYGuardaUnaFichaDeFacturas) {
    // The 1,000.00 pays R31 in full with 400.00 and leaves 600.00 for R32, whose balance drops
    // from 900.00 to 300.00.
    const int a = factura(31, false, Currency(400), Currency(400));
    const int b = factura(32, false, Currency(900), Currency(900));
    auto *w = encabezado("1,000.00");
    auto *p = facturas(w);
    ASSERT_NE(p, nullptr);
    escribe(p->ui->edtFactura1, QStringLiteral("R31"));
    enter(p->ui->edtFactura1);
    escribe(p->ui->edtFactura2, QStringLiteral("R32"));
    // The button sends what the number fields hold, so the second number needs no Return.
    QTest::mouseClick(p->ui->btnEnviar, Qt::LeftButton);
    // Fatal, because the cells read next depend on both rows; the recorded boxes are printed to
    // show why a row is missing.
    ASSERT_EQ(p->filas.size(), 2u) << dlg->texts().join(u'|').toStdString();
    EXPECT_EQ(p->ui->grdFacturas->cell(PanelFacturas::colCobrado, 2), QStringLiteral("600.00"));
    EXPECT_EQ(w->ui->edtSaldoFicha->text(), QStringLiteral("0.00"));
    dlg->clear();
    QTest::mouseClick(w->ui->btnGuardarFicha, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("La ficha se guardó correctamente")});
    EXPECT_EQ(saldo(a), Currency());
    EXPECT_EQ(saldo(b), Currency(300));
    EXPECT_EQ(w->ui->edtNumFicha->text(), QStringLiteral("2"));
    // cell takes the column first and then the row, so this reads the first column of the last
    // line, the voucher's total.
    EXPECT_EQ(w->ui->grdDepositos->cell(0, w->ui->grdDepositos->rowCount() - 1), QStringLiteral("Total Ficha  1"));
    // The panel must be empty after a save, or the next voucher would begin with rows already
    // collected.
    EXPECT_TRUE(p->filas.empty());
}

// Each procedure call of the voucher's save refused in turn: the window says
// the voucher was not saved, keeps its capture and number, and no table
// keeps anything of it; with no step refused the voucher is stored.
TEST_F(VentanaDepositos, UnRechazoEnCualquierLlamadaNoGuardaLaFicha) {
    const int a = factura(31, false, Currency(400), Currency(400));
    factura(32, false, Currency(900), Currency(900));
    auto *w = encabezado("1,000.00");
    auto *p = facturas(w);
    ASSERT_NE(p, nullptr);
    escribe(p->ui->edtFactura1, QStringLiteral("R31"));
    enter(p->ui->edtFactura1);
    escribe(p->ui->edtFactura2, QStringLiteral("R32"));
    QTest::mouseClick(p->ui->btnEnviar, Qt::LeftButton);
    ASSERT_EQ(p->filas.size(), 2u) << dlg->texts().join(u'|').toStdString();
    // The helper gets the connection, a step to run before each attempt, the action to attempt and
    // the check for a refused attempt. It returns how many steps were refused. Its last run
    // refuses nothing, which is why the texts compared after it are those of a successful save.
    const int pasos = qv::test::rechazaCadaPaso(
        func->Conexion(), [&] { dlg->clear(); }, [&] { QTest::mouseClick(w->ui->btnGuardarFicha, Qt::LeftButton); },
        [&](const qv::test::PasoRechazado &) {
            // Inside a lambda, ASSERT leaves only the lambda, so the remaining attempts still run.
            ASSERT_FALSE(dlg->texts().isEmpty());
            // The text is cut before its accented ending, so it matches any wording that continues
            // from there.
            EXPECT_TRUE(dlg->texts().join(u'|').contains(QStringLiteral("No se guard")))
                << dlg->texts().join(u'|').toStdString();
            EXPECT_FALSE(dlg->texts().contains(QStringLiteral("La ficha se guardó correctamente")));
            // Number, rows and balance must survive a refusal unchanged: the next attempt just
            // clicks the button again on the same capture, without typing anything anew.
            EXPECT_EQ(w->ui->edtNumFicha->text(), QStringLiteral("1"));
            EXPECT_EQ(p->filas.size(), 2u);
            EXPECT_EQ(saldo(a), Currency(400));
        });
    // Guards against a run that passes without having refused anything.
    EXPECT_GE(pasos, 5);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("La ficha se guardó correctamente")});
    // The one accepted attempt collects the 400.00 once; the refused attempts before it leave no
    // trace in the balance.
    EXPECT_EQ(saldo(a), Currency());
    EXPECT_EQ(w->ui->edtNumFicha->text(), QStringLiteral("2"));
}

// A second voucher pays the rest of an invoice: the saved voucher's row
// shows what the first collected of it, and "Ver Últimos Movimientos" lists
// the whole deposit, each row with the other voucher's collection.
TEST_F(VentanaDepositos, MovimientosMuestranLaCobranzaAnterior) {
    factura(41, false, Currency(900), Currency(900));
    auto *w = encabezado("600.00");
    auto *u = w->ui.get();
    auto *p = facturas(w);
    // Captures and saves another voucher in the same window, so it relies on the previous save
    // having emptied the panel and proposed a new number. The value is typed again each time
    // because the voucher's amount changes.
    const auto guarda = [&](const char *valor) {
        escribe(u->edtValorFicha, QString::fromLatin1(valor));
        enter(u->edtValorFicha);
        escribe(p->ui->edtFactura1, QStringLiteral("R41"));
        QTest::mouseClick(p->ui->btnEnviar, Qt::LeftButton);
        dlg->clear();
        QTest::mouseClick(u->btnGuardarFicha, Qt::LeftButton);
        EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("La ficha se guardó correctamente")});
    };
    // The first voucher leaves 900.00 - 600.00 = 300.00, exactly what the second one collects.
    guarda("600.00");
    guarda("300.00");
    qv::ui::Grid *g = u->grdDepositos;
    // Takes five columns beginning with the second, leaving out the first, where the total lines
    // have their text.
    const auto fila = [g](int r) { return g->rowTexts(r).mid(1, 5).join(u'|'); };
    // One heading row plus an invoice row and a total row for each of the two vouchers makes five.
    ASSERT_EQ(g->rowCount(), 5);
    // The figures read as invoice total, collected by the other voucher and collected by this one:
    // 900.00, 600.00 and 300.00.
    EXPECT_EQ(fila(3), QStringLiteral("FAC: R41|900.00|600.00|300.00|"));
    QTest::mouseClick(u->btnVerUltMovtos, Qt::LeftButton);
    ASSERT_EQ(g->rowCount(), 5);
    // After the listing the first voucher's row counts the later one too: 300.00 elsewhere and
    // 600.00 of its own.
    EXPECT_EQ(fila(1), QStringLiteral("FAC: R41|900.00|300.00|600.00|"));
    EXPECT_EQ(g->cell(0, 2), QStringLiteral("Total Ficha  1"));
    EXPECT_EQ(fila(3), QStringLiteral("FAC: R41|900.00|600.00|300.00|"));
    EXPECT_EQ(g->cell(0, 4), QStringLiteral("Total Ficha  2"));
    // Without an account the listing is refused and the grid stays.
    u->cbxNomBanco->setCurrentIndex(0);
    dlg->clear();
    QTest::mouseClick(u->btnVerUltMovtos, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Seleccione la cuenta del banco")});
    // A refused listing must not empty the grid before it finds that the account is missing.
    EXPECT_EQ(g->rowCount(), 5);
}

// With a voucher saved, the window opens on its account, month and day and
// asks nothing before it is shown.
TEST_F(VentanaDepositos, ReabrirTrasUnaFichaNoPreguntaNada) {
    factura(41, false, Currency(900), Currency(900));
    auto *w = encabezado("600.00");
    auto *p = facturas(w);
    escribe(p->ui->edtFactura1, QStringLiteral("R41"));
    QTest::mouseClick(p->ui->btnEnviar, Qt::LeftButton);
    dlg->clear();
    QTest::mouseClick(w->ui->btnGuardarFicha, Qt::LeftButton);
    ASSERT_EQ(dlg->texts(), QStringList{QStringLiteral("La ficha se guardó correctamente")});
    // Closes the first window, so w and p must not be used after this; the stored voucher is what
    // remains for the second window to find.
    delete ventana.data();
    dlg->clear();
    // Opened with abre and no header typed, so the account, day and number checked below were
    // filled in by the window itself.
    auto *otra = abre();
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'|').toStdString();
    EXPECT_EQ(otra->ui->cbxNomBanco->currentText(), QStringLiteral("BANCO DEMOSTRACION - 0123456789"));
    EXPECT_EQ(otra->ui->edtDia->text(), QStringLiteral("10"));
    // Voucher 1 was saved, so the reopened window proposes the next number.
    EXPECT_EQ(otra->ui->edtNumFicha->text(), QStringLiteral("2"));
}

// Two charge notes typed from the keyboard take the voucher: the first is
// paid, the second keeps the rest of its balance; a settled note is told at
// once.
TEST_F(VentanaDepositos, CapturaYGuardaUnaFichaDeNotasDeCargo) {
    // NC33 takes 400.00 of the 1,000.00 and NC34 the other 600.00, keeping 300.00 of its 900.00.
    // NC35 was issued for 100.00 but has no balance left.
    const int a = nota(33, false, Currency(400), Currency(400));
    const int b = nota(34, false, Currency(900), Currency(900));
    nota(35, false, Currency(100), Currency());
    auto *w = encabezado("1,000.00", "Notas de cargo");
    auto *p = facturas<PanelNotasCargo>(w);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(w->PanelVisible(), p);
    EXPECT_EQ(QApplication::focusWidget(), p->ui->edtNota1);
    escribe(p->ui->edtNota1, QStringLiteral("NC33"));
    enter(p->ui->edtNota1);
    escribe(p->ui->edtNota2, QStringLiteral("NC34"));
    enter(p->ui->edtNota2);
    escribe(p->ui->edtNota3, QStringLiteral("NC35"));
    enter(p->ui->edtNota3);
    // Return in the empty fourth field ends the capture, once the settled note has been reported
    // from the third.
    enter(p->ui->edtNota4);
    // The texts were not cleared since the window opened, so this also proves that the header and
    // the two good notes raised no box.
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Ya está saldada la nota: NC35")});
    // The settled note must not leave a row behind.
    ASSERT_EQ(p->filas.size(), 2u);
    EXPECT_EQ(p->ui->grdNotasCargo->cell(PanelNotasCargo::colCobrado, 2), QStringLiteral("600.00"));
    EXPECT_EQ(w->ui->edtSaldoFicha->text(), QStringLiteral("0.00"));
    dlg->clear();
    QTest::mouseClick(w->ui->btnGuardarFicha, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("La ficha se guardó correctamente")});
    EXPECT_EQ(saldoNota(a), Currency());
    EXPECT_EQ(saldoNota(b), Currency(300));
    EXPECT_TRUE(p->filas.empty());
}

// An advance of 1,000.00 chosen from the keyboard over a later invoice of
// 600.00: the invoice is paid by it and the voucher stores the advance.
TEST_F(VentanaDepositos, CapturaYGuardaUnAnticipoDeCliente) {
    const int fac = factura(36, false, Currency(600), Currency(600));
    // Dates the invoice on June 20th, after the voucher's June 10th, so the money comes before the
    // invoice it will pay.
    exec(QStringLiteral("UPDATE facturas SET fechafactura = '2024-06-20 09:00:00' WHERE idfactura = :f"), {{"f", fac}});
    // The customer is put in pesos, the currency of the account and the invoice, before the window
    // is opened.
    exec(QStringLiteral("UPDATE clientes SET idmoneda = :m WHERE idcliente = :c"), {{"m", pesos}, {"c", idCliente}});
    auto *w = encabezado("1,000.00", "Anticipo de clientes");
    auto *p = facturas<PanelAnticipos>(w);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(w->PanelVisible(), p);
    auto *u = p->ui.get();
    const int i = u->cbxClientes->findText(QStringLiteral("MUNICIPIO DE CUAUTITLAN IZCALLI"));
    ASSERT_GT(i, 0);
    u->cbxClientes->setCurrentIndex(i);
    enter(u->cbxClientes);
    EXPECT_EQ(QApplication::focusWidget(), u->edtImporteAnticipo);
    // The customer's open invoice must already be listed before an amount is entered.
    ASSERT_EQ(u->lbxFacturas->count(), 1);
    escribe(u->edtImporteAnticipo, QStringLiteral("1,000.00"));
    enter(u->edtImporteAnticipo);
    EXPECT_EQ(QApplication::focusWidget(), u->lbxFacturas);
    // The selection is made in code; the Return that follows is what applies the chosen invoice to
    // the advance.
    u->lbxFacturas->item(0)->setSelected(true);
    enter(u->lbxFacturas);
    // One chosen invoice gives two rows, and the second holds the 600.00 applied to it.
    ASSERT_EQ(p->filas.size(), 2u) << dlg->texts().join(u'|').toStdString();
    EXPECT_EQ(u->grdAntClientes->cell(PanelAnticipos::colAplicar, 2), QStringLiteral("600.00"));
    EXPECT_EQ(u->edtTotalAnticipo->text(), QStringLiteral("1,000.00"));
    // The balance is zero because the voucher is measured against the whole advance of 1,000.00,
    // not against the 600.00 applied.
    EXPECT_EQ(w->ui->edtSaldoFicha->text(), QStringLiteral("0.00"));
    dlg->clear();
    QTest::mouseClick(w->ui->btnGuardarFicha, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("La ficha se guardó correctamente")});
    EXPECT_EQ(saldo(fac), Currency());
    // The stored advance keeps its full 1,000.00 although 600.00 of it is already used. uno
    // returns the raw integer, hence raw() on the expected side.
    EXPECT_EQ(uno(QStringLiteral("SELECT totalanticipo FROM anticipos WHERE idficha > 0")), Currency(1000).raw());
}

// The header's checks collected in one message, in order; nothing saved.
TEST_F(VentanaDepositos, LasRevisionesDelEncabezadoVanEnUnMensaje) {
    // Each case spoils one part of a finished header and names the text its check must add to the
    // message.
    const struct {
        std::function<void(Ui::TfrmAltaDepositosCFDI *)> cambia;
        const char *mensaje;
    } casos[] = {
        {[](Ui::TfrmAltaDepositosCFDI *u) { u->edtValorFicha->clear(); },
         "Capture la cantidad que se pagó en la ficha. "},
        {[](Ui::TfrmAltaDepositosCFDI *u) { u->edtDia->setText(QStringLiteral("31")); },
         "Deeb capturar una fecha válida para la ficha. "},
        {[](Ui::TfrmAltaDepositosCFDI *u) { u->edtRepCob->setText(QStringLiteral("5")); },
         "El mes y el No. de Rep. de cobranza deben ser iguales. "},
        {[](Ui::TfrmAltaDepositosCFDI *u) {
             // Changing the index emits no activated signal, so this sets the payment form without
             // going through the user's choice. Bank and number are then emptied, and both
             // complaints must appear one after the other in the same message.
             u->cbxTipoCobro->setCurrentIndex(u->cbxTipoCobro->findText(QStringLiteral("Transferencia")));
             u->cbxBancoCheque->setCurrentIndex(0);
             u->edtNumCobro->clear();
         },
         "Seleccione el banco origen en el que se realizó el pago de la ficha. Seleccione el número del movimiento "
         "del pago. "},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mensaje);
        auto *w = encabezado("100.00");
        c.cambia(w->ui.get());
        dlg->clear();
        // Taken after encabezado, because entering the month already creates the deposit; from
        // here on just the save could add something.
        const qint64 antes = escrito();
        QTest::mouseClick(w->ui->btnGuardarFicha, Qt::LeftButton);
        // Looks for the text inside the message instead of comparing it whole, so other text
        // around it does not fail the case.
        EXPECT_TRUE(dlg->texts().join(u'|').contains(QString::fromUtf8(c.mensaje)))
            << dlg->texts().join(u'|').toStdString();
        EXPECT_EQ(escrito(), antes);
        delete ventana.data();
    }
}

// By customer: the list holds the current company's customers only, and a
// customer's open invoices are applied from it.
TEST_F(VentanaDepositos, PorClienteSoloLaEmpresaActual) {
    // A customer of company 2, stored before the window opens so that its list has a foreign
    // customer to leave out.
    exec(QStringLiteral("INSERT INTO clientes (idempresa, idsucursal, numcliente, nomcliente, rfc, tipocliente, "
                        "idmoneda, idcuentacontable) VALUES (2, 1, 9001, 'CLIENTE DE OTRA EMPRESA', 'XAXX010101000', "
                        "'Cliente', :m, 0)"),
         {{"m", pesos}});
    const int abierta = factura(35, false, Currency(250), Currency(250));
    auto *w = encabezado("250.00");
    auto *p = facturas(w);
    auto *pu = p->ui.get();
    QTest::mouseClick(pu->rbtPorCliente, Qt::LeftButton);
    EXPECT_TRUE(pu->pnlPorCliente->isVisible());
    // Entries are written as name and customer number, so the search uses that full form; -1 means
    // that it is absent.
    EXPECT_EQ(pu->cbxClienteFac->findText(QStringLiteral("CLIENTE DE OTRA EMPRESA - 9001")), -1);
    pu->cbxClienteFac->setCurrentIndex(
        pu->cbxClienteFac->findText(QStringLiteral("MUNICIPIO DE CUAUTITLAN IZCALLI - 2")));
    enter(pu->cbxClienteFac);
    // The exact match keeps the count at one even if other listed numbers contain R35.
    const auto encontradas = pu->lbxFacturasCte->findItems(QStringLiteral("R35"), Qt::MatchExactly);
    ASSERT_EQ(encontradas.size(), 1);
    encontradas.first()->setSelected(true);
    QTest::mouseClick(pu->btnSeleccionarFacturas, Qt::LeftButton);
    ASSERT_EQ(p->filas.size(), 1u);
    // The row must point to the invoice created above, not just show its number, because the id is
    // what ties the collection to the right document.
    EXPECT_EQ(p->filas[0].idFactura, abierta);
    EXPECT_EQ(p->filas[0].cobrado, Currency(250));
    EXPECT_EQ(w->ui->edtSaldoFicha->text(), QStringLiteral("0.00"));
}

// The amount collected typed in the grid (the only cell that takes typing):
// the voucher balance follows and nothing is written yet.
TEST_F(VentanaDepositos, ElImporteCobradoSeCapturaEnLaRejilla) {
    // R36 is spread at its full 300.00. Lowering it to 120.00 must free 180.00 of the voucher.
    const int id = factura(36, false, Currency(300), Currency(300));
    auto *w = encabezado("300.00");
    auto *p = facturas(w);
    escribe(p->ui->edtFactura1, QStringLiteral("R36"));
    QTest::mouseClick(p->ui->btnEnviar, Qt::LeftButton);
    qv::ui::Grid *g = p->ui->grdFacturas;
    g->setFocus();
    // Here the row comes first and then the column, the opposite of cell; F2 then opens the editor
    // on this cell.
    g->setCurrentCell(1, PanelFacturas::colCobrado);
    QTest::keyClick(g, Qt::Key_F2);
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    // An item view places its editor in the viewport, which is a child of the grid, so the grid is
    // two levels up. The check makes sure that the focus is not on some other text field of the
    // window.
    ASSERT_EQ(editor->parentWidget()->parentWidget(), g) << editor->objectName().toStdString();
    // Without selecting the old text, the typed digits would be added to 300.00 instead of
    // replacing it.
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("120"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();  // the view commits the edit queued
    EXPECT_EQ(p->filas[0].cobrado, Currency(120));
    EXPECT_EQ(w->ui->edtSaldoFicha->text(), QStringLiteral("180.00"));
    // The invoice still owes its 300.00, since a capture does not touch the database until the
    // save.
    EXPECT_EQ(saldo(id), Currency(300));
}

// The invoice panel's checks before the save: a non-fiscal account takes no
// invoices, and a row must keep its customer and date.
TEST_F(VentanaDepositos, LasRevisionesDelPanelDeFacturas) {
    // One invoice serves the three cases because no save goes through, so its balance is still
    // whole each time.
    factura(37, false, Currency(100), Currency(100));
    // These changes are made straight on the window's state and on the captured row, after the
    // capture, so that the panel's own check before saving is what finds them.
    const struct {
        std::function<void(TfrmAltaDepositosCFDI *, PanelFacturas *)> cambia;
        const char *mensaje;
    } casos[] = {
        {[](TfrmAltaDepositosCFDI *w, PanelFacturas *) { w->Estado.EsBancoFiscal = false; },
         "No puede capturar facturas con ese banco"},
        {[](TfrmAltaDepositosCFDI *, PanelFacturas *p) { p->filas[0].idCliente = 0; },
         "No se encontró al cliente de la Fac: R37"},
        {[](TfrmAltaDepositosCFDI *, PanelFacturas *p) { p->filas[0].fecha = QDate(1900, 1, 1); },
         "No se encontró la fecha de la Fac: R37"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mensaje);
        auto *w = encabezado("100.00");
        auto *p = facturas(w);
        escribe(p->ui->edtFactura1, QStringLiteral("R37"));
        QTest::mouseClick(p->ui->btnEnviar, Qt::LeftButton);
        ASSERT_EQ(p->filas.size(), 1u);
        c.cambia(w, p);
        dlg->clear();
        const qint64 antes = escrito();
        QTest::mouseClick(w->ui->btnGuardarFicha, Qt::LeftButton);
        // An exact comparison: the refusal must be the only box, with no question or success text
        // beside it.
        EXPECT_EQ(dlg->texts(), QStringList{QString::fromUtf8(c.mensaje)});
        EXPECT_EQ(escrito(), antes);
        delete ventana.data();
    }
}

// A voucher worth more than it applies asks; No leaves everything as it was.
TEST_F(VentanaDepositos, LaDiferenciaSePreguntaYNoLaDeja) {
    // The 500.00 exceeds the 400.00 applied by 100.00, which is the difference the save asks
    // about.
    factura(33, false, Currency(400), Currency(400));
    auto *w = encabezado("500.00");
    auto *p = facturas(w);
    escribe(p->ui->edtFactura1, QStringLiteral("R33"));
    QTest::mouseClick(p->ui->btnEnviar, Qt::LeftButton);
    dlg->clear();
    const qint64 antes = escrito();
    // Queued after the clear and before the click, so it is ready when the question comes up.
    dlg->answer(qv::ui::Answer::No);
    QTest::mouseClick(w->ui->btnGuardarFicha, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Se enviará la diferencia a la Cta. Gastos No Deducibles")});
    // Equal counts prove that the question is asked before anything is written.
    EXPECT_EQ(escrito(), antes);
    dlg->clear();
    dlg->answer(qv::ui::Answer::Yes);
    // Saves the same capture again without typing, which works only if answering No left the rows
    // and the header alone.
    QTest::mouseClick(w->ui->btnGuardarFicha, Qt::LeftButton);
    // The question is the first text and the success the second. value returns an empty string if
    // there is no second one, so the test fails instead of reading past the end.
    EXPECT_EQ(dlg->texts().value(1), QStringLiteral("La ficha se guardó correctamente"));
}

// The export to Excel asks a replaceable callback for the file, which lets the test play the
// user's choice without a file dialog. The first callback returns no path, standing for a
// cancelled choice, and the second returns a real one, after which the file must exist. Both use
// an invoice that is captured but not saved.
TEST_F(VentanaDepositos, ExcelCanceladoNoEscribeNada) {
    QTemporaryDir dir;
    factura(34, false, Currency(400), Currency(400));
    auto *w = encabezado("400.00");
    auto *p = facturas(w);
    escribe(p->ui->edtFactura1, QStringLiteral("R34"));
    QTest::mouseClick(p->ui->btnEnviar, Qt::LeftButton);
    QString propuesto;
    // Keeps the proposed name for checking. The callback captures by reference, so it is good only
    // while the test's local variables live.
    w->ArchivoExcel = [&](const QString &nombre) {
        propuesto = nombre;
        return QString();
    };
    QTest::mouseClick(w->ui->btnExcel, Qt::LeftButton);
    // The proposed name is built from the year 2024, the month 6 and the voucher number 1.
    EXPECT_EQ(propuesto, QStringLiteral("DET. FAC 2024 6-1.xlsx"));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    const QString archivo = dir.filePath(QStringLiteral("fac.xlsx"));
    // Ignores the proposed name and answers with a full path inside the temporary folder, which is
    // removed with its contents when the test ends.
    w->ArchivoExcel = [&](const QString &) { return archivo; };
    QTest::mouseClick(w->ui->btnExcel, Qt::LeftButton);
    EXPECT_TRUE(QFile::exists(archivo));
}

}  // namespace
}  // namespace qv::test
