// The customer receipts window on the demo firm: a receipt to a customer
// with a salesman, shown again by its number; the save's checks; cancel and
// delete of a stored receipt.
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/TfuncAgencia.h"
#include "data/Tqry.h"
#include "parties/TfrmBusquedaVendedores.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Modal.h"
#include "purchases/NucleoRecibo.h"
#include "purchases/RegistroDeudor.h"
#include "purchases/TfrmAltaRecibos.h"
#include "tests/data/TfuncFixture.h"
#include "tests/support/LibrosCuadran.h"
#include "tests/support/ScriptedDialogs.h"
#include "ui_TfrmAltaRecibos.h"
#include "ui_TfrmBusquedaVendedores.h"

#include <QComboBox>
#include <QPointer>
#include <QTest>

namespace qv::test {
namespace {

// The tests drive the real receipt window through its widgets and then judge three things: what
// the window shows, which messages the scripted dialogs recorded, and what the business database
// holds. The helpers act on whatever window `u` points to, so a test that replaces or switches
// windows must move `u` along with it. A derived fixture reuses the helpers by putting its own
// window in `w` and `u`.
class AltaRecibosTest : public TfuncDb {
protected:
    void SetUp() override {
        // The base comes first because it provides the database used below. If it skips the test,
        // that leaves only the base's own SetUp, so the skip is tested again here. TearDown still
        // runs after a skip and copes with the null window and the empty pointers.
        TfuncDb::SetUp();
        if (IsSkipped()) return;
        // `qry_` owns the object and `qry`, declared outside this class, merely points to it. It
        // is set before the window is created, and TearDown nulls it before the object goes.
        qry_ = std::make_unique<Tqry>();
        qry = qry_.get();
        // These two values stand in for the company data the program holds at run time.
        // NomReporteRec names the receipt template, and the printing test changes it to see a
        // failed lookup reported.
        dbm().RazonSocial = QStringLiteral("Empresa Demo");
        dbm().NomReporteRec = QStringLiteral("Recibo");
        // Messages and questions go to this object instead of stopping the test. It keeps their
        // texts in order and gives the answers queued with answer(), so an answer has to be queued
        // before the click that asks for it.
        dlg = std::make_unique<qv::ui::ScriptedDialogs>();
        // Every preview opened is closed at once, and counted.
        vistas = std::make_unique<qv::ui::ScopedModalDriver>([](QDialog &) {});
        // The kind of receipt is set before the window is created. modoDeudores follows the same
        // order: it changes this column and then opens a new window instead of continuing with the
        // open one.
        business().execute(QStringLiteral("UPDATE empresas SET tiporecibo = 'CLIENTES' WHERE idempresa = 1"));
        // The wording belongs to customer 2, as ordinary wordings belong to one customer.
        business().execute(QStringLiteral(
            "UPDATE productos SET idcliente = (SELECT idcliente FROM clientes WHERE idempresa = 1 AND numcliente = 2) "
            "WHERE claveproducto = 'ASESORIA'"));
        w = new TfrmAltaRecibos;
        w->show();
        u = w->ui.get();
    }
    // The window goes first, while the dialogs, the query object and the database it may still use
    // are alive. The database fixture goes last. Deleting through the QPointer also covers a
    // window that has already been destroyed, since the pointer is then null.
    void TearDown() override {
        if (w) delete w.data();
        vistas.reset();
        dlg.reset();
        qry = nullptr;
        qry_.reset();
        TfuncDb::TearDown();
    }
    // Real key presses are used because a line edit reports typed text as user editing, which
    // setText does not. An empty `t` just leaves a line edit cleared, which is how the missing
    // customer case is made. Other kinds of widget keep their earlier content, as nothing clears
    // them here.
    void escribe(QWidget *e, const QString &t) {
        e->setFocus();
        if (auto *l = qobject_cast<QLineEdit *>(e)) l->clear();
        QTest::keyClicks(e, t);
    }
    // Return in a number or key field is what starts its lookup, so typing a number without it
    // leaves the name fields as they were.
    void enter(QWidget *e) { QTest::keyClick(e, Qt::Key_Return); }
    // Customer 2, salesman 1 and one line of the wording at `precio`.
    void capturaRecibo(const QString &precio) {
        escribe(u->edtNumCliente, QStringLiteral("2"));
        enter(u->edtNumCliente);
        escribe(u->edtNumVendedor, QStringLiteral("1"));
        enter(u->edtNumVendedor);
        escribe(u->edtNumRedaccion, QStringLiteral("ASESORIA"));
        enter(u->edtNumRedaccion);
        // The text is replaced after the lookup by key, so the line carries a description that
        // differs from the catalogue's. The saving test uses that difference to see the new text
        // reach the catalogue.
        u->mmoRedaccion->setPlainText(QStringLiteral("Asesoría de junio"));
        // The quantity is fixed at 2, so the receipt total is twice `precio`: 625.035 gives
        // 1,250.07 and 100 gives 200.00. Tests that look for a stored total rely on this.
        escribe(u->edtCantidadServ, QStringLiteral("2"));
        escribe(u->edtPrecioServ, precio);
        u->btnAgregarRedaccion->click();
    }
    // The query must name its result column `n`. Amounts and quantities come back in
    // ten-thousandths, so 1,250.07 reads as 12500700. Zero is returned when there is no row as
    // well as for a stored zero, so tests that need a record check that its id is above zero.
    qint64 numero(const QString &sql) {
        qv::db::Query q(business(), sql);
        q.open();
        return q.eof() ? 0 : q.field(QStringLiteral("n")).asInt64();
    }

    // The company issues its receipts to sundry debtors: a receipt window
    // opened afresh, with the debtor `d` registered first when it has a number.
    int modoDeudores(const DatosDeudor &d = {}) {
        business().execute(QStringLiteral("UPDATE empresas SET tiporecibo = 'DEUDORES VARIOS' WHERE idempresa = 1"));
        // With no debtor number nothing is registered and 0 is returned. A failed registration is
        // reported here without ending the test, because a fatal assertion cannot be used in a
        // function that returns a value. Callers that need the account therefore assert on the
        // returned id themselves.
        int id = 0;
        if (d.numero > 0) {
            RegistroDeudor r;
            // The debtor becomes a subaccount of the account whose fixed name is DEUDORES VARIOS,
            // in pesos. The id returned is that of the accounting subaccount, not of a customer.
            id = r.Guarda(func->IDCuentaPorNomFijo(QStringLiteral("DEUDORES VARIOS")),
                          func->IDMonedaPorTipo(QStringLiteral("Pesos")), d);
            EXPECT_GT(id, 0) << r.Mensaje.toStdString();
        }
        // Deleting the window also frees its form, so `u` dangles until it is taken again from the
        // new window. Widget pointers a test kept from before this call are no longer usable.
        delete w.data();
        w = new TfrmAltaRecibos;
        w->show();
        u = w->ui.get();
        return id;
    }

    // The salesman search opened from the receipt: modeless, its choice
    // looked up among all salesmen in number order (a withdrawn namesake
    // of another company numbered 0 comes first and leaves the number
    // empty), and a search
    // type switched after a choice clears the receipt's salesman.
    void buscaVendedores(const char *origen) {
        business().execute(
            QStringLiteral("INSERT INTO vendedores (idempresa, idsucursal, numvendedor, nomvendedor, "
                           "estadoregistro) VALUES (2, 1, 0, 'LAURA RAMIREZ SOTO', 'Baja')"));
        // The highest id is taken to be the row just inserted, which holds while ids grow with
        // each insert. The second query is narrowed to active salesmen so that it cannot return
        // that row.
        const int idBaja = int(numero(QStringLiteral("SELECT MAX(idvendedor) AS n FROM vendedores")));
        const int idLaura = int(numero(QStringLiteral(
            "SELECT idvendedor AS n FROM vendedores WHERE numvendedor = 1 AND estadoregistro = 'Activo'")));
        // A fatal assertion leaves this helper but not the test that called it. That is enough
        // here, because both callers do nothing after the call.
        ASSERT_GT(idLaura, 0);
        // Each opening checks that the window is visible, does not block the receipt, and carries
        // the expected origin text. The form returned belongs to that search window, so it is
        // fetched again for every opening and not kept across rounds.
        const auto abre = [&] {
            u->btnBuscarVendedores->click();
            EXPECT_TRUE(frmBusquedaVendedores && frmBusquedaVendedores->isVisible());
            EXPECT_EQ(frmBusquedaVendedores->Origen, QLatin1String(origen));
            EXPECT_EQ(frmBusquedaVendedores->windowModality(), Qt::NonModal);
            return frmBusquedaVendedores->ui.get();
        };
        // One row picks by name and the other by number. Both have to end on the same salesman id
        // and number, so the way of searching makes no difference to the receipt.
        struct Caso {
            bool porNumero;
            const char *texto;
            int idVendedor;
            const char *numCaller;
        };
        // The withdrawn namesake of another company is neither offered nor
        // handed back, whichever way the clerk picks.
        for (const Caso &c : {Caso{false, "laura ramirez soto", idLaura, "1"}, Caso{true, "1", idLaura, "1"}}) {
            auto *b = abre();
            // Adding up the comparisons counts the entries with this name. Two salesmen share it
            // in the table, so exactly 1 shows that the active one is offered and the withdrawn
            // one is left out.
            int ofrecidas = 0;
            for (int i = 0; i < b->cbxNomVendedor->count(); ++i)
                ofrecidas += b->cbxNomVendedor->itemText(i) == QStringLiteral("LAURA RAMIREZ SOTO");
            EXPECT_EQ(ofrecidas, 1);
            if (c.porNumero) b->rbNumero->click();
            QComboBox *lista = c.porNumero ? b->cbxNumVendedor : b->cbxNomVendedor;
            lista->setEditText(QLatin1String(c.texto));
            // The change handler is called directly once the text is in place, so the salesman has
            // been looked up before Aplicar is pressed, whatever signal the combo would have sent.
            c.porNumero ? frmBusquedaVendedores->cbxNumVendedorChange() : frmBusquedaVendedores->cbxNomVendedorChange();
            b->btnAplicar->click();
            // The test does not return to an event loop between rounds, so objects waiting on
            // deleteLater would pile up. Running the deferred deletions here lets a closed search
            // window go before the next one is opened.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_EQ(w->IDVendedor, c.idVendedor) << c.texto;
            EXPECT_NE(w->IDVendedor, idBaja);
            EXPECT_EQ(u->edtNumVendedor->text(), QLatin1String(c.numCaller));
            EXPECT_EQ(u->edtNomVendedor->text(), QStringLiteral("LAURA RAMIREZ SOTO"));
        }
        // The receipt still holds the salesman chosen in the last round. The zero id and the empty
        // fields below therefore prove that he was cleared, not that nothing had been set. Here
        // the number is looked up first and the search type switched afterwards, the reverse of
        // the loop.
        auto *b = abre();
        b->cbxNumVendedor->setEditText(QStringLiteral("1"));
        frmBusquedaVendedores->cbxNumVendedorChange();
        b->rbNumero->click();
        b->btnAplicar->click();
        EXPECT_EQ(w->IDVendedor, 0);
        EXPECT_TRUE(u->edtNumVendedor->text().isEmpty() && u->edtNomVendedor->text().isEmpty());
        EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(QLatin1Char('|')).toStdString();
    }

    // Owns the query object that `qry` points to for the length of one test.
    std::unique_ptr<Tqry> qry_;
    std::unique_ptr<qv::ui::ScriptedDialogs> dlg;
    // Runs the given action on modal dialogs and counts the openings. Without it a save would wait
    // in its preview for someone to close it.
    std::unique_ptr<qv::ui::ScopedModalDriver> vistas;
    // A QPointer becomes null when the window is destroyed, whoever destroys it. It holds the base
    // window type, so the window with concepts fits in it too.
    QPointer<TfrmAltaRecibos> w;
    // Borrowed from the window in `w`, or for a while from a second window in the test with two
    // clerks. It does not become null by itself.
    Ui::TfrmAltaRecibos *u = nullptr;
};

TEST_F(AltaRecibosTest, ReciboAUnClienteConVendedorSeGuardaYSeMuestra) {
    // The plain receipt's form has no purchase or concept controls.
    for (const char *n : {"lblCompra", "edtCompra", "btnSelCompra", "btnAgregarConceptos"})
        EXPECT_FALSE(w->findChild<QWidget *>(QLatin1String(n))) << n;
    EXPECT_FALSE(w->Conceptos.btnSelCompra);
    // No receipts exist yet, so the first number is proposed. After the save below the window
    // moves on to 2 by itself.
    EXPECT_EQ(u->edtNumRecibo->text(), QStringLiteral("1"));
    capturaRecibo(QStringLiteral("625.035"));
    EXPECT_EQ(u->edtNomCliente->text(), QStringLiteral("MUNICIPIO DE CUAUTITLAN IZCALLI"));
    EXPECT_EQ(u->edtNomVendedor->text(), QStringLiteral("LAURA RAMIREZ SOTO"));
    // Row 0 of the grid is its heading, so 2 rows mean one line.
    EXPECT_EQ(u->grdDetalleRecibo->rowCount(), 2);  // the first line fills the empty row
    EXPECT_EQ(u->edtTotalPagar->text(), QStringLiteral("1,250.07"));
    // The cents are written as a fraction of a hundred without a leading zero: 1,250.07 ends in
    // 7/100.
    const QString letra = QStringLiteral("MIL DOSCIENTOS CINCUENTA PESOS 7/100 M.N.");
    EXPECT_EQ(u->edtTotalLetra->text(), letra);

    u->btnCargarBD->click();
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("El recibo se guardó correctamente")});
    EXPECT_EQ(vistas->opened(), 1);  // the saved receipt went to the preview
    EXPECT_EQ(u->edtNumRecibo->text(), QStringLiteral("2"));
    // The joins make this a check of three tables at once. If the header, its line or the line's
    // product were not stored, there would be no row and the assertion after open() would stop the
    // test.
    qv::db::Query q(
        business(),
        QStringLiteral(
            "SELECT r.idrecibo, r.totalpagar, r.totalpagarletra, r.idvendedor, r.estadoregistro, d.cantidad, "
            "d.preciounitario, d.descripcion, p.descripcion AS catalogo FROM recibos r "
            "JOIN \"recibos detalles\" d ON d.idrecibo = r.idrecibo JOIN productos p ON p.idproducto = d.idproducto "
            "WHERE r.numrecibo = 1 AND r.tiporecibo = 'Cliente'"));
    q.open();
    ASSERT_FALSE(q.eof());
    // Ten-thousandths: 1,250.07 is stored as 12500700. The line captured as 2 at 625.035 is kept
    // as quantity 10000, which is 1, at a price of 12500700.
    EXPECT_EQ(q.field(QStringLiteral("totalpagar")).asInt64(), 12500700);
    EXPECT_EQ(q.field(QStringLiteral("totalpagarletra")).asString(), letra);
    EXPECT_GT(q.field(QStringLiteral("idvendedor")).asInteger(), 0);
    EXPECT_EQ(q.field(QStringLiteral("estadoregistro")).asString(), QStringLiteral("Pendiente de pago"));
    EXPECT_EQ(q.field(QStringLiteral("cantidad")).asInt64(), 10000);  // stored as 1 at the line amount
    EXPECT_EQ(q.field(QStringLiteral("preciounitario")).asInt64(), 12500700);
    // The wording edited on the line has also replaced the description of the catalogue product,
    // so saving a receipt changes the catalogue.
    EXPECT_EQ(q.field(QStringLiteral("catalogo")).asString(), QStringLiteral("Asesoría de junio"));

    escribe(u->edtNumRecibo, QStringLiteral("1"));
    enter(u->edtNumRecibo);
    EXPECT_EQ(u->edtEstadoRec->text(), QStringLiteral("ACTIVO"));
    EXPECT_EQ(u->edtNomVendedor->text(), QStringLiteral("LAURA RAMIREZ SOTO"));
    // cell() takes the column first and the row second. In this window column 2 holds the
    // description and column 3 the amount; the window with concepts puts the quantity in column 3
    // and moves the amount to 5.
    EXPECT_EQ(u->grdDetalleRecibo->cell(2, 1), QStringLiteral("Asesoría de junio"));
    EXPECT_EQ(u->grdDetalleRecibo->cell(3, 1), QStringLiteral("1,250.07"));
    // A receipt loaded by its number can be cancelled but not saved again, which keeps it from
    // being stored twice.
    EXPECT_FALSE(u->btnCargarBD->isEnabled());
    EXPECT_TRUE(u->btnCancelarRec->isVisible());
    EXPECT_EQ(dlg->unscripted(), 0);
}

// Each refusal shows its message, puts the focus where the clerk mends it and
// stores nothing.
TEST_F(AltaRecibosTest, LaBusquedaDeVendedoresDevuelveSuEleccion) {
    // The same search is run from both receipt windows. The origin text is what tells them apart,
    // so each fixture passes its own.
    buscaVendedores("Recibos-Clientes");
}

// Every case starts from a complete receipt and then spoils one thing, so the single message
// expected can come only from the check under test. What a case does to the database stays for the
// cases after it, so the order of the table matters: the one that deletes the customer's RFC
// record is last.
TEST_F(AltaRecibosTest, LasRevisionesRechazanSinGuardarNada) {
    // A condition reading exactly "CRÉDITO" asks for the customer's available credit.
    u->cbxCondPago->addItem(QStringLiteral("CRÉDITO"));
    // `prepara` spoils the receipt, `mensaje` is the whole of what must be shown, and a null
    // `foco` means the focus is not examined. The widgets are taken from the window open now, so
    // the window must not be replaced while the table is in use.
    struct Caso {
        const char *nombre;
        std::function<void()> prepara;
        QString mensaje;
        QWidget *foco;
    };
    const std::vector<Caso> casos = {
        {"sin cliente",
         [&] {
             escribe(u->edtNumCliente, QString());
             enter(u->edtNumCliente);
         },
         QStringLiteral("No ha seleccionado al cliente"), u->edtNumCliente},
        {"sin número", [&] { u->edtNumRecibo->clear(); }, QStringLiteral("Debe capturar el número de recibo"),
         u->edtNumRecibo},
        {"crédito insuficiente",
         [&] {
             // The limit becomes 100.00 in ten-thousandths, while the receipt is 2 at 100, or
             // 200.00, so the credit falls short. The customer is entered again after the update
             // so that the window works with the new limit.
             business().execute(QStringLiteral("UPDATE clientes SET limitecredito = 1000000 WHERE numcliente = 2"));
             escribe(u->edtNumCliente, QStringLiteral("2"));
             enter(u->edtNumCliente);
             // Index 2 is the entry added at the top of the test. This holds as long as the form
             // itself brings two payment conditions.
             u->cbxCondPago->setCurrentIndex(2);
         },
         QStringLiteral("No hay suficiente crédito disponible para realizar el recibo a crédito"), nullptr},
        {"línea sin redacción", [&] { u->grdDetalleRecibo->setCell(1, 1, QString()); },
         QStringLiteral("Seleccione correctamente la redacción. Fila: 1. "), nullptr},
        {"número repetido",
         [&] {
             business().execute(QStringLiteral(
                 "INSERT INTO recibos (idempresa, idsucursal, tiporecibo, prefijo, numrecibo, fecharecibo) "
                 "VALUES (1, 1, 'Cliente', '', 7, '2024-06-01')"));
             // A number the clerk types over the proposed one is refused when it is taken. A
             // proposed number that has been taken meanwhile is moved to the next free one
             // instead, as the test with two clerks shows.
             escribe(u->edtNumRecibo, QStringLiteral("7"));
         },
         QStringLiteral("Ya existe ese número de recibo de clientes. "), nullptr},
        {"rfc fuera del registro",
         [&] { business().execute(QStringLiteral("DELETE FROM rfc WHERE TRIM(rfc) = 'MCI7306249Y1'")); },
         QStringLiteral("No se encuentra el rfc seleccionado"), u->edtNumCliente},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        u->btnLimpiar->click();
        capturaRecibo(QStringLiteral("100"));
        c.prepara();
        // Counted after `prepara`, because the repeated number case inserts a receipt of its own.
        // Counting earlier would make that row look like one stored by the refused save.
        const qint64 antes = numero(QStringLiteral("SELECT COUNT(*) AS n FROM recibos"));
        // Drops the messages shown while the receipt was being captured, so that the list compared
        // below comes from the save alone.
        dlg->clear();
        u->btnCargarBD->click();
        EXPECT_EQ(dlg->texts(), QStringList{c.mensaje});
        if (c.foco) {
            EXPECT_EQ(w->focusWidget(), c.foco);
        }
        EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) AS n FROM recibos")), antes);
        // Zero holds even after the repeated number case, since the receipt it inserts has no
        // lines.
        EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) AS n FROM \"recibos detalles\"")), 0);
    }
}

// Two clerks shown the same proposed number: both receipts land, the second
// under the next free number, and the second clerk is told.
TEST_F(AltaRecibosTest, ElNumeroYaOcupadoPasaAlSiguienteLibre) {
    auto otra = std::make_unique<TfrmAltaRecibos>();
    otra->show();
    EXPECT_EQ(otra->ui->edtNumRecibo->text(), QStringLiteral("1"));
    EXPECT_EQ(u->edtNumRecibo->text(), QStringLiteral("1"));  // showing a number takes none
    // The capture helper types into the window behind `u`, so `u` is lent to the second window and
    // then given back. It must be back before `otra` is destroyed at the end of the test.
    Ui::TfrmAltaRecibos *primera = u;
    u = otra->ui.get();
    capturaRecibo(QStringLiteral("10"));
    u->btnCargarBD->click();
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("El recibo se guardó correctamente")});
    u = primera;
    capturaRecibo(QStringLiteral("20"));
    dlg->clear();
    u->btnCargarBD->click();
    EXPECT_EQ(dlg->texts(),
              (QStringList{QStringLiteral("El recibo se guardó correctamente"),
                           QStringLiteral("El número 1 ya estaba ocupado: el recibo se guardó con el número 2.")}));
    // The totals identify the receipts: 2 at 10 is 20.00, stored as 200000, and 2 at 20 is 40.00,
    // stored as 400000. The first to be saved keeps number 1, and the window that still showed 1
    // stores its receipt as 2 and then proposes 3.
    EXPECT_EQ(numero(QStringLiteral("SELECT numrecibo AS n FROM recibos WHERE totalpagar = 200000")), 1);
    EXPECT_EQ(numero(QStringLiteral("SELECT numrecibo AS n FROM recibos WHERE totalpagar = 400000")), 2);
    EXPECT_EQ(u->edtNumRecibo->text(), QStringLiteral("3"));
}

TEST_F(AltaRecibosTest, CancelarYEliminarUnReciboGuardado) {
    capturaRecibo(QStringLiteral("50"));
    u->btnCargarBD->click();
    // After saving, the window is already on a new receipt, so the stored one has to be loaded by
    // its number before it can be cancelled.
    escribe(u->edtNumRecibo, QStringLiteral("1"));
    enter(u->edtNumRecibo);
    dlg->clear();
    dlg->answer(qv::ui::Answer::Yes);
    u->btnCancelarRec->click();
    EXPECT_EQ(dlg->texts(), (QStringList{QStringLiteral("Se cancelará el recibo seleccionado ¿Desea continuar?"),
                                         QStringLiteral("Se canceló el recibo")}));
    // Cancelling keeps the record and its number: loaded again, it shows CANCELADO in place of the
    // customer and a total of 0.00. Only deleting, further down, removes the row.
    escribe(u->edtNumRecibo, QStringLiteral("1"));
    enter(u->edtNumRecibo);
    EXPECT_EQ(u->edtNomCliente->text(), QStringLiteral("CANCELADO"));
    EXPECT_EQ(u->edtTotalPagar->text(), QStringLiteral("0.00"));

    dlg->clear();
    // The refusal is tried first, while the receipt still exists, so the count of 1 shows that No
    // leaves it alone. The same button is then pressed again with Yes.
    dlg->answer(qv::ui::Answer::No);
    u->btnEliminarRec->click();
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) AS n FROM recibos WHERE numrecibo = 1")), 1);
    dlg->answer(qv::ui::Answer::Yes);
    u->btnEliminarRec->click();
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Se eliminó el recibo"));
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) AS n FROM recibos WHERE numrecibo = 1")), 0);
    // With the receipt gone the window is ready for a new one, so saving is possible again.
    EXPECT_TRUE(u->btnCargarBD->isEnabled());
}

}  // namespace
}  // namespace qv::test

namespace qv::test {
namespace {

// A line the database refuses, after the header was written, takes the
// header with it: no receipt is left behind, and the clerk is told.
TEST_F(AltaRecibosTest, UnaLineaRechazadaNoDejaRecibo) {
    // The two engines need different trigger syntax for the same refusal. In SQLite, ABORT undoes
    // just the failing statement and leaves the transaction open, so the header disappears only if
    // the save itself rolls back.
    if (business().engine() == qv::db::Engine::SQLite) {
        business().execute(QStringLiteral(
            "CREATE TRIGGER rechaza_linea BEFORE INSERT ON \"recibos detalles\" WHEN NEW.descripcion = 'RECHAZADA' "
            "BEGIN SELECT RAISE(ABORT, 'línea rechazada'); END"));
    } else {
        // PostgreSQL needs a function for its trigger. RETURN NEW lets the other lines through
        // unchanged; a null returned from a row trigger that runs before the insert would silently
        // skip the row.
        business().execute(QStringLiteral(
            "CREATE FUNCTION rechaza_linea() RETURNS trigger AS $$ BEGIN IF NEW.descripcion = 'RECHAZADA' THEN "
            "RAISE EXCEPTION 'línea rechazada'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"));
        business().execute(
            QStringLiteral("CREATE TRIGGER rechaza_linea BEFORE INSERT ON \"recibos detalles\" "
                           "FOR EACH ROW EXECUTE FUNCTION rechaza_linea()"));
    }
    // The good line comes first and the refused one second. By the time of the failure a header, a
    // line and a catalogue change may have been written, and all of them must be undone.
    capturaRecibo(QStringLiteral("10"));
    escribe(u->edtNumRedaccion, QStringLiteral("ASESORIA"));
    enter(u->edtNumRedaccion);
    u->mmoRedaccion->setPlainText(QStringLiteral("RECHAZADA"));
    u->btnAgregarRedaccion->click();
    u->btnCargarBD->click();
    EXPECT_EQ(dlg->lastText(), QStringLiteral("No se guardó el recibo"));
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) AS n FROM recibos")), 0);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) AS n FROM \"recibos detalles\"")), 0);
    // The first line's text did not reach the catalogue either.
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) AS n FROM productos WHERE descripcion = 'Asesoría de junio'")), 0);
    // Three rows are the heading and both captured lines.
    EXPECT_EQ(u->grdDetalleRecibo->rowCount(), 3);  // the capture stays for the clerk to mend
}

}  // namespace
}  // namespace qv::test

#include "purchases/TfrmAltaCuentasDetalles.h"
#include "ui_TfrmAltaCuentasDetalles.h"

namespace qv::test {
namespace {

// A company that issues its receipts to sundry debtors: the debtor is
// registered from the receipt window (subaccount, details and RFC record in
// one go), handed back, and receives a receipt with a salesman.
TEST_F(AltaRecibosTest, ReciboAUnDeudorRegistradoDesdeLaVentana) {
    // SetUp ties this wording to customer 2, and the receipt here goes to a debtor who is not a
    // customer. An idcliente of 0 leaves the wording free of a particular customer.
    business().execute(QStringLiteral("UPDATE productos SET idcliente = 0 WHERE claveproducto = 'ASESORIA'"));
    modoDeudores();

    u->btnAltaClientes->click();
    ASSERT_TRUE(frmAltaCuentasDetalles);
    auto *a = frmAltaCuentasDetalles->ui.get();
    EXPECT_EQ(frmAltaCuentasDetalles->windowTitle(), QStringLiteral("ALTA DE DEUDORES VARIOS"));
    // The proposed account number is read before saving, because the window closes on a successful
    // registration and its form can no longer be relied on. It should come back as the receipt's
    // counterpart number.
    const QString posicion = a->edtNumCuenta->text();
    a->cbxTipoPersona->setCurrentIndex(2);  // Moral
    escribe(a->edtRazonSocial, QStringLiteral("VIAJES DEL NORTE SA DE CV"));
    escribe(a->edtRFCMoral, QStringLiteral("VNO-010101-AB1"));
    escribe(a->edtCalle, QStringLiteral("MORELOS"));
    a->btnGuardar->click();
    EXPECT_FALSE(frmAltaCuentasDetalles &&
                 frmAltaCuentasDetalles->isVisible());  // a registration with a caller key ends the window
    EXPECT_EQ(u->edtNumCliente->text(), posicion);
    EXPECT_EQ(u->edtNomCliente->text(), QStringLiteral("VIAJES DEL NORTE SA DE CV"));
    EXPECT_EQ(u->edtCalle->text(), QStringLiteral("MORELOS"));
    // The RFC typed as VNO-010101-AB1 is stored without hyphens and with a space in front. The
    // comparison is exact, so the space is part of what is tested.
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) AS n FROM rfc WHERE rfc = ' VNO010101AB1'")), 1);

    escribe(u->edtNumVendedor, QStringLiteral("1"));
    enter(u->edtNumVendedor);
    escribe(u->edtNumRedaccion, QStringLiteral("ASESORIA"));
    enter(u->edtNumRedaccion);
    escribe(u->edtCantidadServ, QStringLiteral("1"));
    escribe(u->edtPrecioServ, QStringLiteral("300"));
    u->btnAgregarRedaccion->click();
    u->btnCargarBD->click();
    EXPECT_EQ(dlg->lastText(), QStringLiteral("El recibo se guardó correctamente"));
    // A debtor's receipt stores 0 as its customer and points to the accounting subaccount instead,
    // which the join follows to check the name. The total is 1 at 300.00, stored as 3000000.
    EXPECT_EQ(numero(QStringLiteral(
                  "SELECT COUNT(*) AS n FROM recibos r JOIN \"catalogo cuentas contables\" c ON c.idcuentacontable = "
                  "r.idcuentacontable WHERE r.idcliente = 0 AND r.idvendedor > 0 AND r.totalpagar = 3000000 AND "
                  "r.tipocliente = 'DEUDORES VARIOS' AND c.nomcuentacontable = 'VIAJES DEL NORTE SA DE CV'")),
              1);
}

}  // namespace
}  // namespace qv::test

namespace qv::test {
namespace {

// A number that has its subaccount loads it; saving it unchanged does
// nothing, a changed phone is stored after asking with the stored person
// type, RFC record and place, and closing hands the subaccount back.
// Leaving a name field that names an account already warns, and only warns.
TEST_F(AltaRecibosTest, ElDeudorExistenteSeCorrigeYLosNombresRepetidosSeAvisan) {
    // No maternal surname is given, so the account name is put together as "LOPEZ  ANA", with two
    // spaces where it would have stood. The name checks further down depend on that.
    DatosDeudor d;
    d.numero = 41;
    d.tipoPersona = QStringLiteral("Física");
    d.paterno = QStringLiteral("LOPEZ");
    d.nombres = QStringLiteral("ANA");
    d.rfc = QStringLiteral("LOAN-800101-AB1");
    d.estado = QStringLiteral("Nuevo León");
    d.pais = QStringLiteral("México");
    d.telefono1 = QStringLiteral("111");
    const int idCuenta = modoDeudores(d);
    ASSERT_GT(idCuenta, 0);
    // %1 takes the account and %2 an optional extra condition, which has to start with AND. An
    // empty string counts all the detail rows of the account.
    const QString detalles =
        QStringLiteral("SELECT COUNT(*) AS n FROM \"cuentas contables detalles\" WHERE idcuentacontable = %1 %2");
    // Taken before the correction, so the final check can tell that the detail row still points to
    // the same RFC record.
    const qint64 idRFC =
        numero(QStringLiteral("SELECT idrfc AS n FROM \"cuentas contables detalles\" WHERE idcuentacontable = %1")
                   .arg(idCuenta));
    ASSERT_GT(idRFC, 0);
    u->btnAltaClientes->click();
    ASSERT_TRUE(frmAltaCuentasDetalles);
    auto *a = frmAltaCuentasDetalles->ui.get();
    // Loading again discards what was typed and not saved, so each change is measured against the
    // stored data. The RFC given with hyphens comes back without them.
    const auto carga = [&] {
        escribe(a->edtNumCuenta, QStringLiteral("41"));
        enter(a->edtNumCuenta);
        EXPECT_EQ(a->edtAPaterno->text(), QStringLiteral("LOPEZ"));
        EXPECT_EQ(a->edtRFCFisica->text(), QStringLiteral("LOAN800101AB1"));
    };
    carga();
    a->btnGuardar->click();
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(QLatin1Char('|')).toStdString();

    // No has to come first. It leaves the stored phone at 111, so in the second round 222 is still
    // a change and the question is asked again. After a Yes, typing 222 would change nothing and
    // there would be no question.
    for (const auto respuesta : {qv::ui::Answer::No, qv::ui::Answer::Yes}) {
        carga();
        escribe(a->edtTelefono1, QStringLiteral("222"));
        dlg->clear();
        dlg->answer(respuesta);
        a->btnGuardar->click();
        EXPECT_EQ(dlg->texts().value(0), QStringLiteral("Se actualizará la información ¿Desea continuar?"));
        // A refusal shows the question alone; an acceptance shows the question and then the
        // confirmation.
        EXPECT_EQ(dlg->texts().size(), respuesta == qv::ui::Answer::Yes ? 2 : 1);
    }
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Se actualizó correctamente la información del proveedor"));
    // One row means that the details were updated in place and not added a second time.
    EXPECT_EQ(numero(detalles.arg(idCuenta).arg(QString())), 1);
    EXPECT_EQ(numero(detalles.arg(idCuenta).arg(
                  QStringLiteral("AND telefono1 = '222' AND tipopersona = 'Física' AND estado = 'Nuevo León' "
                                 "AND pais = 'México' AND idrfc = %1")
                      .arg(idRFC))),
              1);

    struct Caso {
        int tipo;  // 1 Física, 2 Moral
        const char *nombre;
        const char *aviso;
    };
    // A natural person is compared by surname and given name, so ANA warns and LUISA does not. A
    // company name is compared with the whole account name, spaces included: "LOPEZ  ANA" with two
    // spaces matches the stored name and "LOPEZ ANA" with one does not. An empty `aviso` means no
    // message.
    for (const Caso &c :
         {Caso{1, "ANA", "Ya se encuentra un proveedor con este nombre, verifique que no se trate del mismo proveedor"},
          Caso{1, "LUISA", ""},
          Caso{2, "LOPEZ  ANA", "Ya se encuentra una cuenta con este nombre, verifique que no se trate de la misma"},
          Caso{2, "LOPEZ ANA", ""}}) {
        dlg->clear();
        a->cbxTipoPersona->setCurrentIndex(c.tipo);
        escribe(a->edtAPaterno, QStringLiteral("LOPEZ"));
        QLineEdit *nombre = c.tipo == 1 ? a->edtNombres : a->edtRazonSocial;
        escribe(nombre, QLatin1String(c.nombre));
        // The name is the last field typed in the round and nothing else takes the focus from it,
        // so the event that starts the check is sent to it directly.
        QFocusEvent sale(QEvent::FocusOut);
        QCoreApplication::sendEvent(nombre, &sale);
        EXPECT_EQ(dlg->texts().join(QLatin1Char('|')), QLatin1String(c.aviso)) << c.nombre;
    }

    // The names typed in the loop were not saved, so the receipt must receive the stored name with
    // its two spaces, and not the last text typed.
    a->btnSalirAltaProveedores->click();
    EXPECT_EQ(w->Contraparte.idCuentaContable, idCuenta);
    EXPECT_EQ(u->edtNomCliente->text(), QStringLiteral("LOPEZ  ANA"));
}

}  // namespace
}  // namespace qv::test

#include "purchases/TfrmBusquedaCuentasDet.h"
#include "ui_TfrmBusquedaCuentasDet.h"

namespace qv::test {
namespace {

// The debtor search hands back the chosen subaccount; closing it with no
// choice empties the receipt's counterpart.
TEST_F(AltaRecibosTest, LaBusquedaDeDeudoresDevuelveLaCuentaElegida) {
    // This debtor has both surnames, so the list offers the name in the order paternal, maternal,
    // given: LOPEZ DIAZ ANA.
    DatosDeudor d;
    d.numero = 40;
    d.tipoPersona = QStringLiteral("Física");
    d.paterno = QStringLiteral("LOPEZ");
    d.materno = QStringLiteral("DIAZ");
    d.nombres = QStringLiteral("ANA");
    d.rfc = QStringLiteral("LODA-800101-AB1");
    d.domicilio = QStringLiteral("REFORMA");
    const int idCuenta = modoDeudores(d);
    ASSERT_GT(idCuenta, 0);

    u->btnBuscarClientes->click();
    ASSERT_TRUE(frmBusquedaCuentasDet);
    auto *b = frmBusquedaCuentasDet->ui.get();
    const int i = b->cbxNomProveedor->findText(QStringLiteral("LOPEZ DIAZ ANA"));
    ASSERT_GE(i, 0);
    b->cbxNomProveedor->setCurrentIndex(i);
    // setCurrentIndex does not emit activated(), which Qt keeps for a choice made by the user. It
    // is emitted by hand so that the window treats the entry as chosen and fills in its data.
    emit b->cbxNomProveedor->activated(i);
    EXPECT_EQ(b->edtRFC2->text(), QStringLiteral("LODA800101AB1"));
    b->btnSalida->click();
    EXPECT_EQ(w->Contraparte.idCuentaContable, idCuenta);
    EXPECT_EQ(u->edtNumCliente->text(), QStringLiteral("40"));
    EXPECT_EQ(u->edtNomCliente->text(), QStringLiteral("LOPEZ DIAZ ANA"));
    EXPECT_EQ(u->edtCalle->text(), QStringLiteral("REFORMA"));

    // The receipt still holds the debtor from the first search, so the second closing has
    // something to empty. The number then shows 0 while the name is blank.
    u->btnBuscarClientes->click();
    frmBusquedaCuentasDet->ui->btnSalida->click();
    EXPECT_EQ(w->Contraparte.idCuentaContable, 0);
    EXPECT_EQ(u->edtNumCliente->text(), QStringLiteral("0"));
    EXPECT_TRUE(u->edtNomCliente->text().isEmpty());
}

}  // namespace
}  // namespace qv::test

#include <QProcess>
#include <QTemporaryDir>

namespace qv::test {
namespace {

// The saved receipt through the company's receipt template to a PDF: number,
// counterpart, lines, total and amount in words; a missing template is told.
TEST_F(AltaRecibosTest, ElReciboImpresoMuestraSusDatos) {
    capturaRecibo(QStringLiteral("625.035"));
    u->btnCargarBD->click();
    const int id = int(numero(QStringLiteral("SELECT idrecibo AS n FROM recibos WHERE numrecibo = 1")));
    ASSERT_GT(id, 0);
    // Holds both PDFs and is deleted with its contents when the test ends, whether it passes or
    // not.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("recibo.pdf"));
    // Imprime reports by its return value: an empty text means that the PDF was made, and anything
    // else is the message. The real template name is put back at once for the printing that
    // follows.
    dbm().NomReporteRec = QStringLiteral("NoExiste");
    EXPECT_FALSE(NucleoRecibo::Imprime(id, 2, pdf).isEmpty());
    dbm().NomReporteRec = QStringLiteral("Recibo");
    ASSERT_EQ(NucleoRecibo::Imprime(id, 2, pdf), QString());
    QProcess p;
    // The PDF is checked through the external pdftotext program, with "-" sending the text to
    // standard output. If the program is not installed, the wait returns false and the test fails
    // there rather than on the texts.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    for (const QString &s : {QStringLiteral("RECIBO No. 1"), QStringLiteral("MUNICIPIO DE CUAUTITLAN IZCALLI"),
                             QStringLiteral("Asesoría de junio"), QStringLiteral("1,250.07"),
                             QStringLiteral("MIL DOSCIENTOS CINCUENTA PESOS 7/100")})
        EXPECT_TRUE(texto.contains(s)) << s.toStdString() << "\n" << texto.toStdString();

    // The fixed preview: its PDF under REM, the series and the receipt held.
    const int antes = vistas->opened();
    // The folder passed is where the REM directory with the preview's PDF appears. The preview
    // window is closed by the driver from SetUp, which is why its count goes up by exactly one.
    ASSERT_EQ(NucleoRecibo::VistaPrevia(id, dir.path()), QString());
    EXPECT_EQ(vistas->opened(), antes + 1);
    // The same process object can be started again because the first run has finished.
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-layout"), dir.filePath(QStringLiteral("REM/ZAZ_Ududored.pdf")), QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString vista = QString::fromUtf8(p.readAllStandardOutput());
    for (const QString &s : {QStringLiteral("Serie: A"), QStringLiteral("No. 1"), QStringLiteral("Asesoría de junio"),
                             QStringLiteral("1,250.07")})
        EXPECT_TRUE(vista.contains(s)) << s.toStdString() << "\n" << vista.toStdString();
}

}  // namespace
}  // namespace qv::test

#include "data/TstpAgcia.h"
#include "pickers/TfrmSelCompras.h"
#include "purchases/TfrmAltaRecibosCon.h"
#include "purchases/TfrmBusquedaProductosCon.h"
#include "ui_TfrmBusquedaProductosCon.h"
#include "ui_TfrmSelCompras.h"

#include <QMap>

namespace qv::test {
namespace {

// The receipt with concepts of a travel agency: the fixed concepts are
// stored from the catalogue, applied with their amounts, and the receipt
// bills an agency purchase, linked and posted with the save.
class AltaRecibosConTest : public AltaRecibosTest {
protected:
    // The base opens the plain receipt window, which is then replaced by the one with concepts.
    // The agency's procedures and the company key are set before that second window is created,
    // and `u` is taken again because the first form is gone.
    void SetUp() override {
        AltaRecibosTest::SetUp();
        if (IsSkipped()) return;
        agcia_ = std::make_unique<TstpAgcia>();
        stpAgcia = agcia_.get();
        dbm().ClaveEmpresa = QStringLiteral(" agencia viajes ");
        business().execute(QStringLiteral(
            "INSERT INTO \"catalogo cuentas contables\" (idempresa, idsucursal, nivelcuenta, numnivel, posicion, "
            "numcuentacontable, nomcuentacontable, nomcuentafijo, naturaleza, tipocuenta, idantecesor, idctamayor, "
            "idctatitulo, esctamayor, esctatitulo, usuario) VALUES (1, 1, 1, 90, 590, '590', 'COMPRAS BOLETOS', "
            "'COMPRAS BOLETOS', 'Deudora', 'Resultados', 0, 0, 0, 1, 0, 'ADMIN')"));
        delete w.data();
        w = new TfrmAltaRecibosCon;
        w->show();
        u = w->ui.get();
    }
    void TearDown() override {
        // Its statements are on the test's connection: freed before it.
        stpAgcia = nullptr;
        agcia_.reset();
        AltaRecibosTest::TearDown();
    }
    // Owns the procedures object that `stpAgcia` points to during the test.
    std::unique_ptr<TstpAgcia> agcia_;
    // A purchase of the agency for customer 2, made through the wrappers.
    int compraAgencia() {
        TfuncAgencia::Compra c;
        c.idEmpresa = 1;
        c.idSucursal = 1;
        c.serie = QStringLiteral("AG");
        c.idProveedor =
            int(numero(QStringLiteral("SELECT MIN(idproveedor) AS n FROM proveedores WHERE idempresa = 1")));
        c.idCliente =
            int(numero(QStringLiteral("SELECT idcliente AS n FROM clientes WHERE idempresa = 1 AND "
                                      "numcliente = 2")));
        // Currency(1000) is 1,000.00, the same sum as the 10000000 ten-thousandths written in the
        // invoice below.
        c.subtotal = Currency(1000);
        c.totalPagar = Currency(1000);
        c.idMoneda = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
        const int id = TfuncAgencia().AltaCompras(0, c);
        // The supplier's invoice the purchase is made of.
        business().execute(
            QStringLiteral("INSERT INTO facturas (idempresa, idsucursal, idproveedor, tipofactura, "
                           "numfactura, numfaccomp, fechafactura, subtotal, totalpagar) VALUES (1, 1, %1, "
                           "'Proveedor', 900, 'P900', '2024-06-01', 10000000, 10000000)")
                .arg(c.idProveedor));
        // The newest invoice is the one just inserted, as long as ids grow.
        const int factura = int(numero(QStringLiteral("SELECT MAX(idfactura) AS n FROM facturas")));
        // The purchase counts as made only when both its header and its invoice line were stored.
        // Otherwise 0 is returned, and the caller stops on it.
        return id > 0 && TfuncAgencia().AltaComprasDet(id, factura, QStringLiteral("Factura")) > 0 ? id : 0;
    }
    // The catalogue opened from the receipt.
    Ui::TfrmBusquedaProductosCon *catalogo() {
        // The form returned lives with the catalogue window, so it has to be fetched again after
        // the window is closed and reopened. Null is returned if no window appeared, and callers
        // assert on that.
        w->Conceptos.btnAgregarConceptos->click();
        EXPECT_TRUE(frmBusquedaProductosCon);
        return frmBusquedaProductosCon ? frmBusquedaProductosCon->ui.get() : nullptr;
    }
};

TEST_F(AltaRecibosConTest, ConceptosFijosConCompraLigadaYContabilizada) {
    // compraAgencia writes an invoice straight into its table, without the balance or the entry
    // that would go with it. This call declares that on purpose and gives the reason.
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    EXPECT_TRUE(w->Conceptos.btnSelCompra->isVisibleTo(w) && w->Conceptos.btnAgregarConceptos->isVisibleTo(w));
    EXPECT_FALSE(w->findChild<QWidget *>(QStringLiteral("btnVistaPrevia")));
    EXPECT_FALSE(u->btnVistaPrevia);
    const int idCompra = compraAgencia();
    ASSERT_GT(idCompra, 0) << func->MensajeError.toStdString();

    // Two new concepts stored from the catalogue take consecutive numbers.
    auto *k = catalogo();
    ASSERT_TRUE(k);
    EXPECT_EQ(frmBusquedaProductosCon->windowTitle(), QStringLiteral("CATÁLOGO DE REDACCIONES"));
    k->grdProd->setCell(2, 1, QStringLiteral("Boleto de avión"));
    // The row for the next concept is added by calling the grid's handler directly. It adds one
    // here because the last row already has its concept; the catalogue test covers the refusal.
    frmBusquedaProductosCon->grdProdAutoAddRow();
    k->grdProd->setCell(2, 2, QStringLiteral("Cargo por servicio"));
    k->btnGuardar->click();
    EXPECT_EQ(
        numero(QStringLiteral("SELECT COUNT(*) AS n FROM productos WHERE esfijo = 1 AND idcliente = 0 AND "
                              "numproducto IN (1, 2) AND descripcion IN ('Boleto de avión', 'Cargo por servicio')")),
        2);
    k->btnSalida->click();

    // Applied with their amounts: one unit each at the amount typed.
    escribe(u->edtNumCliente, QStringLiteral("2"));
    enter(u->edtNumCliente);
    escribe(u->edtNumVendedor, QStringLiteral("1"));
    enter(u->edtNumVendedor);
    k = catalogo();
    ASSERT_TRUE(k);
    // The heading and the two stored concepts: the reopened catalogue lists what was saved and
    // adds no empty row.
    ASSERT_EQ(k->grdProd->rowCount(), 3);
    k->grdProd->setCell(3, 1, QStringLiteral("1500"));
    k->grdProd->setCell(3, 2, QStringLiteral("250.5"));
    EXPECT_EQ(k->grdProd->cell(3, 2), QStringLiteral("250.50"));
    k->btnAplicar->click();
    EXPECT_FALSE(frmBusquedaProductosCon && frmBusquedaProductosCon->isVisible());
    EXPECT_EQ(u->grdDetalleRecibo->rowCount(), 3);
    EXPECT_EQ(u->grdDetalleRecibo->cell(2, 2), QStringLiteral("Cargo por servicio"));
    EXPECT_EQ(u->edtTotalPagar->text(), QStringLiteral("1,750.50"));

    // The purchase is asked for at the save and chosen in the picker.
    const QString folio =
        QString::number(numero(QStringLiteral("SELECT numcompra AS n FROM compras WHERE idcompra = %1").arg(idCompra)));
    // The picker is modal, so the click on save does not return until it closes; what to do in it
    // has to be set up beforehand. The cast leaves other dialogs, such as the preview, untouched
    // by these steps. `folio` is captured by reference and is declared first so that it outlives
    // the driver.
    qv::ui::ScopedModalDriver picker([&folio](QDialog &d) {
        if (auto *s = dynamic_cast<TfrmSelCompras *>(&d)) {
            s->ui->edtNumFolio->setText(folio);
            s->ui->btnSeleccionarFolio->click();
            s->ui->btnSelCompra->click();
        }
    });
    dlg->clear();
    dlg->answer(qv::ui::Answer::Yes);
    u->btnCargarBD->click();
    EXPECT_EQ(dlg->texts(), (QStringList{QStringLiteral("¿Desea seleccionar el folio de la compra?"),
                                         QStringLiteral("El recibo se guardó correctamente")}));
    const qint64 id = numero(QStringLiteral("SELECT idrecibo AS n FROM recibos WHERE numrecibo = 1"));
    ASSERT_GT(id, 0);
    // Two lines of one unit each: 2 in ten-thousandths is 20000.
    EXPECT_EQ(numero(QStringLiteral("SELECT SUM(cantidad) AS n FROM \"recibos detalles\" WHERE idrecibo = %1").arg(id)),
              20000);
    EXPECT_EQ(numero(QStringLiteral("SELECT preciounitario AS n FROM \"recibos detalles\" WHERE idrecibo = %1 AND "
                                    "descripcion = 'Cargo por servicio'")
                         .arg(id)),
              2505000);
    // The link to the purchase is a detail row of the purchase itself that names the receipt as
    // its document.
    EXPECT_EQ(numero(QStringLiteral("SELECT idcompra AS n FROM \"compras detalles\" WHERE tipodocumento = 'Recibo' "
                                    "AND iddocumento = %1")
                         .arg(id)),
              idCompra);
    const qint64 cargos = numero(QStringLiteral("SELECT SUM(importe) AS n FROM contabilidad WHERE documentoref = "
                                                "'Recibo' AND iddocumentoref = %1 AND tipomovimiento = 'Cargo'")
                                     .arg(id));
    // The debits add up to the receipt's total, 1,750.50 or 17505000. The credits are then
    // compared with the same figure, so the entry has to balance as well as have the right amount.
    EXPECT_EQ(cargos, 17505000);
    EXPECT_EQ(numero(QStringLiteral("SELECT SUM(importe) AS n FROM contabilidad WHERE documentoref = 'Recibo' AND "
                                    "iddocumentoref = %1 AND tipomovimiento = 'Abono'")
                         .arg(id)),
              cargos);

    // Shown again by its number, with quantity and price.
    escribe(u->edtNumRecibo, QStringLiteral("1"));
    enter(u->edtNumRecibo);
    EXPECT_EQ(u->grdDetalleRecibo->rowCount(), 3);
    // mid(1, 5) skips the first column. The rest are the concept number, description, quantity,
    // price and amount.
    EXPECT_EQ(u->grdDetalleRecibo->rowTexts(2).mid(1, 5),
              (QStringList{QStringLiteral("2"), QStringLiteral("Cargo por servicio"), QStringLiteral("1"),
                           QStringLiteral("250.50"), QStringLiteral("250.50")}));

    // The folio's margin counts the receipt: 1,750.50 sold less 1,000.00 bought.
    qv::db::StoredProc &p = stpAgcia->RepComprasUtilidad;
    // The procedure object is shared, so parameters left from an earlier run are cleared before
    // the new ones are set.
    p.clearParams();
    p.setParam(QStringLiteral("pTipoBusqueda"), QStringLiteral("Compra Individual"));
    p.setParam(QStringLiteral("pNumCompra"), folio.toLongLong());
    p.setParam(QStringLiteral("pIDEmpresa"), 1);
    p.setParam(QStringLiteral("pIDSucursal"), 1);
    p.execute();
    QMap<QString, Currency> sumas;
    // The report has a row per document line, so the amounts are added up by document type. A type
    // not seen before starts at zero. The result is 1,750.50 for RECIBO and 1,000.00 for COMPRA, a
    // margin of 750.50.
    for (; !p.eof(); p.next())
        sumas[p.field(QStringLiteral("tipodocumento")).asString()] +=
            p.field(QStringLiteral("totalpagardet")).asCurrency();
    EXPECT_EQ(sumas.value(QStringLiteral("RECIBO")), qv::importeDeTexto(QStringLiteral("1750.50")));
    EXPECT_EQ(sumas.value(QStringLiteral("COMPRA")), Currency(1000));
    EXPECT_EQ(sumas.value(QStringLiteral("RECIBO")) - sumas.value(QStringLiteral("COMPRA")),
              qv::importeDeTexto(QStringLiteral("750.50")));
}

// Quantity and price on the line: an amount typed on the grid sets the price
// (or one unit); a concept not yet stored is not applied.
TEST_F(AltaRecibosConTest, LaBusquedaDeVendedoresDevuelveSuEleccion) {
    buscaVendedores("Recibos-ClientesCon");
}

TEST_F(AltaRecibosConTest, LineasConCantidadYPrecio) {
    escribe(u->edtNumCliente, QStringLiteral("2"));
    enter(u->edtNumCliente);
    capturaRecibo(QStringLiteral("100"));
    auto *g = u->grdDetalleRecibo;
    // This window keeps the quantity and the price as captured, 2 at 100.00, where the plain
    // receipt stores 1 at the line amount.
    EXPECT_EQ(g->cell(3, 1), QStringLiteral("2"));
    EXPECT_EQ(g->cell(4, 1), QStringLiteral("100.00"));
    EXPECT_EQ(g->cell(5, 1), QStringLiteral("200.00"));
    struct Caso {
        int col;
        QString texto;
        QString cantidad, precio, importe;
    };
    // Each row starts from what the one before left. Amount 300 over 2 gives a price of 150.00;
    // quantity 1.5 gives 225.00; price 10.125 gives 15.1875, rounded to 15.19; quantity 0 gives
    // 0.00. Amount 80 cannot be divided by 0, so the line becomes 1 at 80.00.
    const Caso casos[] = {
        {5, QStringLiteral("300"), QStringLiteral("2"), QStringLiteral("150.00"), QStringLiteral("300.00")},
        {3, QStringLiteral("1.5"), QStringLiteral("1.5"), QStringLiteral("150.00"), QStringLiteral("225.00")},
        {4, QStringLiteral("10.125"), QStringLiteral("1.5"), QStringLiteral("10.125"), QStringLiteral("15.19")},
        {3, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("10.125"), QStringLiteral("0.00")},
        {5, QStringLiteral("80"), QStringLiteral("1"), QStringLiteral("80.00"), QStringLiteral("80.00")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        g->setCell(c.col, 1, c.texto);
        EXPECT_EQ(g->cell(3, 1), c.cantidad);
        EXPECT_EQ(g->cell(4, 1), c.precio);
        EXPECT_EQ(g->cell(5, 1), c.importe);
        // The receipt has a single line, so its total must follow that line's amount after every
        // edit.
        EXPECT_EQ(u->edtTotalPagar->text(), c.importe);
    }

    auto *k = catalogo();
    ASSERT_TRUE(k);
    // The concept has a text and an amount but was not saved, so it has no product for a receipt
    // line to refer to. The receipt keeps its heading and its one earlier line.
    k->grdProd->setCell(2, 1, QStringLiteral("Sin guardar"));
    k->grdProd->setCell(3, 1, QStringLiteral("10"));
    dlg->clear();
    k->btnAplicar->click();
    EXPECT_EQ(dlg->texts(),
              QStringList{QStringLiteral(" No está correctamente seleccionado el concepto, verifique. ")});
    EXPECT_EQ(g->rowCount(), 2);
}

}  // namespace
}  // namespace qv::test

namespace qv::test {
namespace {

// The fixed-concept catalogue on its own: new rows only below a concept,
// stored rows fixed but for their amount, a search with a quote, rows
// dropped from the grid only, and goods refused.
TEST_F(AltaRecibosConTest, ElCatalogoDeConceptos) {
    auto *k = catalogo();
    ASSERT_TRUE(k);
    auto *d = frmBusquedaProductosCon;
    auto *g = k->grdProd;
    dlg->clear();
    // Row 1 is still empty, so the handler complains about it and the grid keeps its two rows.
    // Once the concept is filled in, the same call adds a row.
    d->grdProdAutoAddRow();
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Capture el concepto, línea 1. ")});
    EXPECT_EQ(g->rowCount(), 2);
    g->setCell(2, 1, QStringLiteral("Cargo d'agencia"));
    d->grdProdAutoAddRow();
    g->setCell(2, 2, QStringLiteral("Seguro de viaje"));
    k->btnGuardar->click();
    // item() takes the row first, the other way round from cell(). Row 1 is now a stored concept:
    // its text in column 2 is locked and its amount in column 3 stays open.
    EXPECT_FALSE(g->item(1, 2)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(g->item(1, 3)->flags() & Qt::ItemIsEditable);

    // The apostrophe would end a text literal if the search were pasted into SQL as it stands.
    // Finding exactly this concept shows that it is treated as plain text, both when saving and
    // when searching.
    k->edtBuscar->setText(QStringLiteral("d'ag"));
    enter(k->edtBuscar);
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->cell(2, 1), QStringLiteral("Cargo d'agencia"));

    // An empty search lists everything again: the heading and both concepts.
    k->edtBuscar->clear();
    enter(k->edtBuscar);
    ASSERT_EQ(g->rowCount(), 3);
    g->setChecked(0, 1, true);
    g->setChecked(0, 2, true);
    // With both concepts ticked, the grid is left with its heading and one blank row ready for
    // typing. The two products remain in the table, so removing rows here does not delete from the
    // catalogue.
    k->btnEliminarConcepto->click();
    EXPECT_EQ(g->rowCount(), 2);
    EXPECT_TRUE(g->cell(2, 1).isEmpty());
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) AS n FROM productos WHERE esfijo = 1")), 2);

    // The product type is changed on the open window, and the new concept goes into the blank row
    // left by the removal. The refusal leaves the count of fixed concepts at 2.
    d->TipoProducto = QStringLiteral("Bienes");
    g->setCell(2, 1, QStringLiteral("Maleta"));
    dlg->clear();
    k->btnGuardar->click();
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("No puede dar de alta conceptos de bienes por este medio")});
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) AS n FROM productos WHERE esfijo = 1")), 2);
}

}  // namespace
}  // namespace qv::test
