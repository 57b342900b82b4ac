// What the salesman register hands back on close, per caller key: the
// salesman last saved or shown, whatever the clearing after a save proposes
// next; nothing for the other keys or when none was saved or shown.
#include "data/Tqry.h"
#include "parties/ReceptorVendedor.h"
#include "parties/TfrmAltaVendedores.h"
#include "tests/data/TfuncFixture.h"
#include "tests/support/ScriptedDialogs.h"
#include "ui_TfrmAltaVendedores.h"

#include <QPointer>
#include <QTest>

namespace {

// The dialog gets this one object both as its parent widget and as the receiver of the result.
// Deliveries are appended, not overwritten, so a test can tell one delivery from two or from none.
class VentanaLlamadoraVendedores : public QWidget, public ReceptorVendedor {
public:
    void RecibeVendedor(const VendedorDevuelto &v) override { recibidos.append(v); }
    QList<VendedorDevuelto> recibidos;
};

class AltaVendedores : public qv::test::TfuncDb {
protected:
    void SetUp() override {
        TfuncDb::SetUp();
        // A skip raised in the base SetUp only leaves that function, so it must be asked for here
        // before anything is built on the database.
        if (IsSkipped()) return;
        qry_ = std::make_unique<Tqry>();
        // qry is a bare pointer to the object qry_ owns. TearDown sets it to null before freeing
        // that object, so it never points at freed memory.
        qry = qry_.get();
        dlg = std::make_unique<qv::ui::ScriptedDialogs>();
    }
    void TearDown() override {
        // A test may end with its window still open, as the taken number one does. The window goes
        // first, while the dialogs, qry and the database are still there. The QPointer is null if
        // the window has already gone, so nothing is deleted twice.
        if (w) delete w.data();
        dlg.reset();
        qry = nullptr;
        qry_.reset();
        TfuncDb::TearDown();
    }
    TfrmAltaVendedores *abre(const char *origen) {
        w = new TfrmAltaVendedores(&llamadora);
        // The caller key has to be in place before show(). w follows only the newest window, so an
        // earlier one should be gone before the next call.
        w->Origen = QString::fromLatin1(origen);
        w->show();
        return w;
    }
    // Gives 0 when no row matches, which the callers tell apart from a real id with a check for
    // more than 0. It searches by name alone, so the names the tests save have to be unique.
    qint64 idDe(const QString &nombre) {
        qv::db::Query q(business(), QStringLiteral("SELECT idvendedor FROM vendedores WHERE nomvendedor = :n"));
        q.bind(QStringLiteral("n"), nombre);
        q.open();
        return q.eof() ? 0 : q.field(QStringLiteral("idvendedor")).asInt64();
    }
    // A new salesman without commission or login, saved.
    void registra(const QString &nombre) {
        auto *u = w->ui.get();
        u->edtNomVendedor->setText(nombre);
        u->cbxTipoComision->setCurrentIndex(u->cbxTipoComision->findText(QStringLiteral("Ninguna")));
        // The click is delivered before mouseClick returns, so the callers can read the database
        // and the dialog texts straight away.
        QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    }

    std::unique_ptr<Tqry> qry_;
    std::unique_ptr<qv::ui::ScriptedDialogs> dlg;
    VentanaLlamadoraVendedores llamadora;
    QPointer<TfrmAltaVendedores> w;
};

TEST_F(AltaVendedores, HandsTheSavedSalesmanBackPerCallerKey) {
    // recibe says whether the key gets the salesman back, cierraAlGuardar whether the save itself
    // closes the window. The two are independent: Prefactura receives but stays open until it is
    // closed.
    const struct {
        const char *origen;
        bool recibe, cierraAlGuardar;
    } casos[] = {
        {"Prefactura", true, false},
        {"Facturas-Clientes", true, true},
        {"FacturaElec3", false, false},
        {"", false, false},
    };
    // Every case saves one salesman into the same database, so the proposal moves on by one each
    // time: 2 for Prefactura, 3 for Facturas-Clientes, up to 5 for the empty key.
    int numero = 2;  // the demo company has salesman 1
    for (const auto &c : casos) {
        SCOPED_TRACE(c.origen);
        llamadora.recibidos.clear();
        dlg->clear();
        abre(c.origen);
        ASSERT_EQ(w->ui->edtNumVendedor->text().toInt(), numero);
        const QString nombre = QStringLiteral("VENDEDOR %1").arg(numero);
        registra(nombre);
        const qint64 id = idDe(nombre);
        // When the save was refused, the messages shown to the user are printed as the reason.
        ASSERT_GT(id, 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
        // Where the save closes the window, its fields are not read any more, as w may be on its
        // way out.
        if (!c.cierraAlGuardar) {
            EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Se registró exitosamente el vendedor")});
            // The window clears itself and proposes the next number.
            EXPECT_EQ(w->ui->edtNumVendedor->text().toInt(), numero + 1);
            EXPECT_TRUE(w->ui->edtNomVendedor->text().isEmpty());
            w->close();
        }
        // The closed window is deleted through a posted event, and no event loop runs here to
        // deliver it. Without this call w would not be null yet.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull());
        if (c.recibe) {
            // ASSERT, because the entry is indexed next.
            ASSERT_EQ(llamadora.recibidos.size(), 1);
            EXPECT_EQ(llamadora.recibidos[0].origen, QString::fromLatin1(c.origen));
            EXPECT_EQ(llamadora.recibidos[0].idVendedor, id);
            // The number saved, not the one proposed afterwards: for Prefactura the cleared form
            // already shows 3 while the caller must get 2.
            EXPECT_EQ(llamadora.recibidos[0].numVendedor, numero);
            EXPECT_EQ(llamadora.recibidos[0].nomVendedor, nombre);
        } else {
            EXPECT_TRUE(llamadora.recibidos.isEmpty());
        }
        ++numero;
    }
}

// Another clerk takes the proposed number meanwhile: the save takes the next
// one and says so; the other clerk's salesman is not touched.
TEST_F(AltaVendedores, ANumberTakenMeanwhileNeverOverwritesTheOtherClerksSalesman) {
    abre("");
    const int propuesto = w->ui->edtNumVendedor->text().toInt();
    // Written past the window, which goes on showing the number it proposed before. Company and
    // branch are those of the session, otherwise the two numbers would not collide.
    qv::db::Query otro(business(), QStringLiteral("INSERT INTO vendedores (idempresa, idsucursal, numvendedor, "
                                                  "nomvendedor, tipocomision) VALUES (:e, :s, :n, 'VENDEDOR DEL OTRO "
                                                  "USUARIO', 'Ninguna')"));
    otro.bind(QStringLiteral("e"), dbm().IDEmpresa).bind(QStringLiteral("s"), dbm().IDSucursal);
    otro.bind(QStringLiteral("n"), propuesto);
    otro.exec();
    registra(QStringLiteral("JUAN PEREZ"));
    ASSERT_FALSE(dlg->texts().isEmpty());
    // With 2 proposed, the message names 2 as taken and 3 as the number used.
    EXPECT_EQ(dlg->texts().first(), QStringLiteral("El número %1 ya estaba ocupado: el vendedor se guardó con el "
                                                   "número %2.")
                                        .arg(propuesto)
                                        .arg(propuesto + 1));
    // A missing row gives an empty name, so a lost salesman fails the comparisons below just as an
    // overwritten one does.
    auto nombre = [&](int n) {
        qv::db::Query q(business(), QStringLiteral("SELECT nomvendedor FROM vendedores WHERE numvendedor = :n AND "
                                                   "idempresa = :e AND idsucursal = :s"));
        q.bind(QStringLiteral("n"), n).bind(QStringLiteral("e"), dbm().IDEmpresa);
        q.bind(QStringLiteral("s"), dbm().IDSucursal);
        q.open();
        return q.eof() ? QString() : q.field(QStringLiteral("nomvendedor")).asString();
    };
    EXPECT_EQ(nombre(propuesto), QStringLiteral("VENDEDOR DEL OTRO USUARIO"));
    EXPECT_EQ(nombre(propuesto + 1), QStringLiteral("JUAN PEREZ"));
}

TEST_F(AltaVendedores, PreInvoiceGetsTheSalesmanShownOrNothing) {
    // Closed without saving or looking one up: the caller's salesman stays.
    abre("Prefactura");
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(llamadora.recibidos.isEmpty());

    // Salesman 1 looked up by number, then a number nobody has typed: the
    // one shown goes back.
    abre("Prefactura");
    auto *u = w->ui.get();
    u->edtNumVendedor->setText(QStringLiteral("1"));
    u->edtNumVendedor->setFocus();
    QTest::keyClick(u->edtNumVendedor, Qt::Key_Return);
    // The button's new caption shows that Enter loaded an existing salesman, not a blank form for
    // a new one.
    ASSERT_EQ(u->btnGuardar->text(), QStringLiteral("Modificar"));
    const QString nombre = u->edtNomVendedor->text();
    ASSERT_FALSE(nombre.isEmpty());
    u->edtNumVendedor->setText(QStringLiteral("99"));
    u->edtNumVendedor->setFocus();
    QTest::keyClick(u->edtNumVendedor, Qt::Key_Return);
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The list was not emptied between the two windows, so a single entry also proves that the
    // first one sent nothing.
    ASSERT_EQ(llamadora.recibidos.size(), 1);
    EXPECT_EQ(llamadora.recibidos[0].numVendedor, 1);
    EXPECT_EQ(llamadora.recibidos[0].nomVendedor, nombre);
    EXPECT_EQ(llamadora.recibidos[0].idVendedor, idDe(nombre));
}

}  // namespace
