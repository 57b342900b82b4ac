// Opening balance, first cheque and cards of a bank account, and the
// collection-bank catalogue.
#include "tests/treasury/VentanaTesoreriaFixture.h"
#include "treasury/TfrmAltaBancosCobros.h"
#include "treasury/TfrmInicializaBancos.h"
#include "ui_TfrmAltaBancosCobros.h"
#include "ui_TfrmInicializaBancos.h"

namespace {

using qv::test::VentanaTesoreria;

// Drives two bank set-up windows through their widgets, then checks both the messages shown and
// the rows left in the database. The tests open a window with abre, feed it through helpers such
// as escribe and clic, and read the tables back with cuenta. Messages pile up in dlg, so it is
// cleared before a later step compares its exact list. Stored amounts are integers at ten thousand
// per unit, so 2,750.25 is kept as 27502500.
class InicializaBancos : public VentanaTesoreria {
protected:
    // Takes the demo's counter subaccount of opening balances ("Saldo Inicial
    // Bancos" under "ACREEDORES DIVERSOS") out of the window's reach.
    void sinCuentaSaldoInicial() {
        // Renaming keeps the row and its id, so whatever refers to the subaccount still resolves;
        // only a search by this fixed name finds nothing.
        business().execute(QStringLiteral("UPDATE \"catalogo cuentas contables\" SET nomcuentafijo = 'Otra' "
                                          "WHERE idempresa = 1 AND nomcuentafijo = 'Saldo Inicial Bancos'"));
    }
    // Gives the ledger subaccount id of bank number 1, not the bank number itself; the queries
    // below bind it as :c.
    qint64 banco() {
        return cuenta(QStringLiteral("SELECT idcuentacontable FROM \"bancos cuentas\" WHERE numbanco = 1"));
    }
};

TEST_F(InicializaBancos, SavingTwiceLeavesOneBalancedMovementWithTheLastBalance) {
    auto *w = abre<TfrmInicializaBancos>("TfrmInicializaBancos");
    auto *u = w->ui.get();
    elige(u->cbxNomBanco, QStringLiteral("BANCO DEMOSTRACION - 0123456789"));
    EXPECT_EQ(w->IDBancoCuenta, banco());
    EXPECT_EQ(u->edtSaldoInicial->text(), QStringLiteral("50,000.00"));
    // The second pass saves over the first in the same window, once without and once with a
    // thousands separator. Only 2,750.25 may survive.
    for (const char *saldo : {"1500.50", "2,750.25"}) {
        dlg->clear();
        escribe(u->edtSaldoInicial, QString::fromLatin1(saldo));
        escribe(u->edtInicioCheques, QStringLiteral("101"));
        clic(u->btnGuardar);
        EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Se realizaron los cambios exitosamente")});
    }
    // The inner select finds the movements that touch the bank's subaccount, and the outer one
    // takes all their opening-balance lines. Filtering directly on the subaccount would miss the
    // counter line, and the balance could not be checked.
    const QString movs = QStringLiteral(
        "FROM contabilidad WHERE tipopoliza = 'Saldo inicial' AND nummovimiento IN "
        "(SELECT nummovimiento FROM contabilidad WHERE idcuentacontable = :c)");
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(DISTINCT nummovimiento) ") + movs, {{"c", banco()}}), 1);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) ") + movs, {{"c", banco()}}), 2);
    EXPECT_EQ(
        cuenta(QStringLiteral("SELECT SUM(CASE WHEN tipomovimiento = 'Cargo' THEN importe ELSE -importe END) ") + movs,
               {{"c", banco()}}),
        0);
    // With two lines that cancel out, a smallest amount of 27502500 means both sides carry the
    // last balance and nothing of 1500.50 remains.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT MIN(importe) ") + movs, {{"c", banco()}}), 27502500);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT saldo FROM \"bancos cuentas\" WHERE numbanco = 1")), 27502500);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT iniciocheques FROM \"bancos cuentas\" WHERE numbanco = 1")), 101);
}

TEST_F(InicializaBancos, RefusalsAndCards) {
    sinCuentaSaldoInicial();
    auto *w = abre<TfrmInicializaBancos>("TfrmInicializaBancos");
    auto *u = w->ui.get();
    // The counter subaccount is already out of reach here, yet only the missing bank is reported,
    // so the bank check has to come first.
    clic(u->btnGuardar);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Seleccione el banco")});
    dlg->clear();
    elige(u->cbxNomBanco, QStringLiteral("BANCO DEMOSTRACION - 0123456789"));
    clic(u->btnGuardar);  // no counter subaccount
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("No está la cuenta de saldo inicial, verifique")});
    EXPECT_EQ(u->lbxTarjetas->count(), 1);  // the demo's debit card
    dlg->clear();
    clic(u->btnAgregarTarjeta);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Debe capturar un número de tarjeta")});
    dlg->clear();
    escribe(u->edtNumTarjeta, QStringLiteral("9876"));
    clic(u->btnAgregarTarjeta);
    EXPECT_EQ(dlg->texts(), QStringList());
    // One card before plus one added makes two, which also shows that the refused blank number
    // left no entry in the list.
    EXPECT_EQ(u->lbxTarjetas->count(), 2);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM tarjetas WHERE numtarjeta = 9876 AND idbancocuenta = :c "
                                    "AND tipotarjeta = 'Débito'"),
                     {{"c", banco()}}),
              1);
}

TEST_F(InicializaBancos, CollectionBanksAreAddedOnceByNumberAndByName) {
    auto *w = abre<TfrmAltaBancosCobros>("TfrmAltaBancosCobros");
    auto *u = w->ui.get();
    EXPECT_EQ(u->edtNumBanco->text(), QStringLiteral("3"));  // the demo has two
    escribe(u->edtNomBanco, QStringLiteral("HSBC"));
    clic(u->btnGuardar);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("El banco se registró correctamente")});
    EXPECT_EQ(
        cuenta(QStringLiteral("SELECT COUNT(*) FROM bancos WHERE banco = 3 AND nombanco = 'HSBC' AND clave = 'HSBC'")),
        1);
    // A successful save moves the window on to the next free number, ready for another bank.
    EXPECT_EQ(u->edtNumBanco->text(), QStringLiteral("4"));
    // Leaving the number shows the bank just saved, read-only.
    escribe(u->edtNumBanco, QStringLiteral("3"));
    enter(u->edtNumBanco);
    EXPECT_EQ(u->edtNomBanco->text(), QStringLiteral("HSBC"));
    EXPECT_FALSE(u->btnGuardar->isEnabled());

    // One attempt to save: the number and name typed, and the message that identifies the outcome.
    struct Caso {
        const char *numero, *nombre, *mensaje;
    };
    for (const Caso &c :
         {Caso{"", "X", "Capture un número para el banco"}, Caso{"9", "  ", "Capture un nombre para el banco"},
          Caso{"9", "BANAMEX", "Ya existe ese nombre de banco de cobro"},
          // A number taken meanwhile: the bank gets the next free one and the window says so.
          Caso{"1", "SANTANDER", "El número 1 ya estaba ocupado: el banco se guardó con el número 4."}}) {
        SCOPED_TRACE(c.mensaje);
        dlg->clear();
        // setText does not emit editingFinished, so number 1 can be put in the box without going
        // through the step of leaving it, as if it had been taken after the window proposed it.
        u->edtNumBanco->setText(QString::fromLatin1(c.numero));
        // Showing the saved bank left the window read-only, so the name and the button are enabled
        // again by hand before each case.
        u->edtNomBanco->setEnabled(true);
        u->btnGuardar->setEnabled(true);
        u->edtNomBanco->setText(QString::fromLatin1(c.nombre));
        w->btnGuardarClick();
        // The messages hold accented letters and need UTF-8 decoding; the numbers and names are
        // plain ASCII, where Latin-1 is enough.
        QStringList esperado{QString::fromUtf8(c.mensaje)};
        // Two outcomes give a pair of messages, and their order matters: a duplicate name is
        // explained first and then reported as not saved, while a changed number is announced
        // after the success message.
        if (QByteArray(c.mensaje).startsWith("Ya existe")) esperado << QStringLiteral("El banco no se registró");
        if (QByteArray(c.mensaje).startsWith("El número"))
            esperado.prepend(QStringLiteral("El banco se registró correctamente"));
        EXPECT_EQ(dlg->texts(), esperado);
    }
    // Numbers 1 to 3 are in use and the refused cases stored nothing, so SANTANDER lands on 4.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT banco FROM bancos WHERE nombanco = 'SANTANDER'")), 4);
}

}  // namespace
