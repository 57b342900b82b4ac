// The deposited-cheque picker: cheques of exactly the amount, not yet on a
// statement, handed back to the statement window by a double click.
#include "platform/money/AmountText.h"
#include "platform/ui/Grid.h"
#include "tests/treasury/VentanaTesoreriaFixture.h"
#include "treasury/TfrmEstadoBancario.h"
#include "treasury/TfrmSelCheque.h"
#include "ui_TfrmEstadoBancario.h"
#include "ui_TfrmSelCheque.h"

namespace {

using qv::test::VentanaTesoreria;

// Checks which deposited cheques the picker offers, how it describes them and what a double click
// passes back to the statement window. chequeDepositado builds the data through f(), and the
// picker is then either opened by the statement window or created directly with its account and
// amount set before FormShow. Rows are read from the grid as cell(column, row), with row 0 as the
// heading.
class SelCheque : public VentanaTesoreria {
protected:
    // A voucher of the demo account collecting one customer cheque.
    int chequeDepositado(int numero, const char *importe, int banco_ = 1) {
        const int banco =
            int(uno(QStringLiteral("SELECT idcuentacontable FROM \"bancos cuentas\" WHERE numbanco = 1")));
        // The order is fixed by the ids: the voucher comes first, the ficha needs the voucher's
        // id, and the detail needs the ficha's.
        const int deposito = f().AltaDepositos(3, 1, 1, banco, 2024, 3);
        const qv::Currency total = qv::importeDeTexto(QString::fromLatin1(importe));
        const int ficha = f().AltaFichas(deposito, 1, 1, numero, QDateTime(QDate(2024, 3, 2), QTime()), total,
                                         qv::Rate(), QStringLiteral("prueba"), {}, {}, {});
        Tfunc::FichaDetalle d;
        d.idFicha = ficha;
        d.cantidadPagada = total;
        d.formaPago = QStringLiteral("Cheque");
        d.numCobro = numero;
        // A banco_ of 0 skips the catalogue and leaves the cheque without a known bank; other
        // values are bank numbers that must be translated to idbanco.
        d.idBanco =
            banco_ ? int(uno(QStringLiteral("SELECT idbanco FROM bancos WHERE banco = :b"), {{"b", banco_}})) : 0;
        d.idCuentaContable = banco;
        d.descripcion = QStringLiteral("cobro");
        // EXPECT is used because ASSERT macros return without a value and cannot stand in a
        // function that returns int.
        EXPECT_GT(f().AltaFichasDetalles(d), 0) << f().MensajeError.toStdString();
        return ficha;
    }
    // Looks only among the direct children of w and gives nullptr when no picker was opened, so
    // callers must check the result.
    TfrmSelCheque *picker(QWidget *w) {
        for (QObject *o : w->children())
            if (auto *p = dynamic_cast<TfrmSelCheque *>(o)) return p;
        return nullptr;
    }
};

TEST_F(SelCheque, ListsChequesOfTheAmountAndHandsTheChoiceBack) {
    const int ficha = chequeDepositado(45, "500");
    // A cheque of another amount, there to prove that the picker filters.
    chequeDepositado(46, "300");
    auto *w = abreMarzo();
    auto *u = w->ui.get();
    escribe(u->edtDia, QStringLiteral("9"));
    elige(u->cbxTipoMovto, QStringLiteral("Cheque Devuelto Cliente"));
    escribe(u->edtCargo, QStringLiteral("500"));
    enter(u->edtCargo);
    TfrmSelCheque *p = picker(w);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Origen, QStringLiteral("EdoCtaBancario"));
    qv::ui::Grid *g = p->ui->grdCheques;
    // Heading plus one row. An empty list also has two rows, so the cells checked next are what
    // prove the cheque is there.
    ASSERT_EQ(g->rowCount(), 2);  // only the cheque of 500.00
    EXPECT_EQ(g->cell(1, 1), QStringLiteral("45"));
    EXPECT_EQ(g->cell(3, 1), QStringLiteral("500.00"));
    EXPECT_TRUE(g->cell(5, 1).endsWith(QStringLiteral("por 500.00 Cheque No. 45 BANAMEX")))
        << g->cell(5, 1).toStdString();
    p->grdChequesDblClickCell(1);
    // Deferred deletions wait for the event loop, which a test does not run, so they are carried
    // out here. From this point p and g may be dangling and must not be used.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w->IDFicha, ficha);
    EXPECT_GT(w->IDBancoCheque, 0);
    EXPECT_EQ(w->Numero, QStringLiteral("45"));
    EXPECT_EQ(w->Referencia, QStringLiteral("BANAMEX"));
    EXPECT_EQ(dlg->texts(), QStringList());

    // On a statement line it is no longer offered.
    qv::db::Query q(business(),
                    QStringLiteral("INSERT INTO \"estados cuenta detalles\" (idestadocuenta, fecha, idficha, "
                                   "idbanco, numero, cargo) VALUES (:e, '2024-03-09', :f, :b, '45', 5000000)"));
    // The line refers to the same ficha and bank that the picker handed back; its charge of
    // 5000000 is 500.00 at ten thousand per unit.
    q.bind(QStringLiteral("e"), w->IDEstadoCuenta)
        .bind(QStringLiteral("f"), ficha)
        .bind(QStringLiteral("b"), w->IDBancoCheque);
    q.exec();
    // Built by hand with the same account and amount as before, so the new statement line is the
    // only thing that can change the list.
    auto *otro = new TfrmSelCheque(w);
    otro->IDCuentaBanco = w->IDCuentaBanco;
    otro->Importe = qv::importeDeTexto(QStringLiteral("500"));
    otro->FormShow();
    // The count is the same as with one cheque; the blank cell below is what shows that nothing is
    // offered.
    EXPECT_EQ(otro->ui->grdCheques->rowCount(), 2);
    EXPECT_EQ(otro->ui->grdCheques->cell(1, 1), QString());
    delete otro;
}

// The picker reads each cheque's description with its row; it is word for
// word the one the procedure composes, cents and unknown banks included.
TEST_F(SelCheque, DescriptionIsTheProceduresOne) {
    // The amounts cover a whole number, a zero inside the cents and a single decimal; the last
    // case has no bank.
    struct Caso {
        int numero;
        const char *importe;
        int banco;
    } casos[] = {{45, "500", 1}, {8, "1234.05", 1}, {7, "0.5", 0}};
    // Cheques from earlier passes stay in the database, so the amounts must differ for each picker
    // to list exactly one.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.importe);
        const int ficha = chequeDepositado(c.numero, c.importe, c.banco);
        TfrmSelCheque p(nullptr);
        p.IDCuentaBanco =
            int(uno(QStringLiteral("SELECT idcuentacontable FROM \"bancos cuentas\" WHERE numbanco = 1")));
        p.Importe = qv::importeDeTexto(QString::fromLatin1(c.importe));
        p.FormShow();
        qv::ui::Grid *g = p.ui->grdCheques;
        ASSERT_EQ(g->rowCount(), 2);
        QString esperada;
        f().DescFicha(ficha, QStringLiteral("Cheque"), g->cell(1, 1).toInt(), g->cell(7, 1).toInt(), esperada);
        // Without this check, two empty descriptions would match and the test would pass without
        // proving anything.
        EXPECT_FALSE(esperada.isEmpty());
        EXPECT_EQ(g->cell(5, 1), esperada);
    }
}

}  // namespace
