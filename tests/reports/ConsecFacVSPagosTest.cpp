// The invoices against their collections or payments, on invoices of a
// customer of its own (one with no collection, one with two, one collected
// beyond its total, one cancelled) and of a supplier (one paid in part):
// each grid against its expected rows, Enter in the date running the report,
// the checks of a run.
#include "platform/sheet/ModeloRejilla.h"
#include "reports/TfrmRepConsecFacVSPagos.h"
#include "shell/VentanasRegistro.h"
#include "tests/data/facturas/FacturasFixture.h"
#include "tests/reports/EstadosSoporte.h"
#include "tests/support/ScriptedDialogs.h"
#include "ui_TfrmRepConsecFacVSPagos.h"

#include <QFile>
#include <QPointer>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using qv::test::money;

namespace {

// SetUp books one set of documents, and the tests open the report window on them through abre,
// narrow it to a customer or supplier, run it and compare the grid with named expected rows.
// Members are public because the checks in RunChecksAsOneTable reach them through a plain
// reference to this class, which protected access would not allow from a test derived from it.
class ConsecFacVSPagos : public qv::test::Facturas {
public:
    void SetUp() override {
        Facturas::SetUp();
        // The base fixture may have skipped the test; going on would book documents without what
        // it prepares. The window and the dialogs then stay null, which TearDown accepts.
        if (IsSkipped()) return;
        dlg = std::make_unique<qv::ui::ScriptedDialogs>();
        // Replaces the fixture's customer, so that factura and soloCliente both work on this one
        // and the expected rows hold only the invoices booked below.
        cliente = qv::test::estados::altaCliente(f(), 9601, "CONSECUTIVO SA", moneda, " CON010101AB1");
        ASSERT_GT(cliente, 0);
        factura(801, "116", QDate(2024, 2, 3));
        const int b = factura(802, "232", QDate(2024, 2, 5));
        // The third argument is the balance before the collection and is passed by hand, so it has
        // to follow from the earlier calls: 232 less 100 leaves 132, which the next call passes.
        // The second collection falls on 1 March, outside February, and that is what separates the
        // two expected grids of the customer test.
        cobra(b, "100", "232", QDate(2024, 2, 20));
        cobra(b, "32", "132", QDate(2024, 3, 1));
        const int d = factura(803, "50", QDate(2024, 2, 7));
        // One collection of 50 against a balance of 50 brings the invoice to exactly zero.
        cobra(d, "50", "50", QDate(2024, 2, 8));
        const int e = factura(804, "116", QDate(2024, 2, 9));
        ASSERT_GT(f().CancelarFactura(e), 0) << f().MensajeError.toStdString();

        // Read from the supplier's own record, because abre hands it to the window as TipoProducto
        // for customers and suppliers alike.
        tipoProveedor =
            texto(QStringLiteral("SELECT tipoproveedor FROM proveedores WHERE idproveedor = :p"), {{"p", proveedor}});
        Tfunc::FacturaMaestro p = maestro(7701, "", "580");
        p.tipoFactura = QStringLiteral("Proveedor");
        // The supplier takes the place of the customer, whose id is cleared, so the invoice
        // belongs to one party.
        p.idCliente = 0;
        p.idProveedor = proveedor;
        p.fechaFactura = QDateTime(QDate(2024, 2, 10), QTime(9, 0));
        const int idp = f().AltaFacturaMaestro(p);
        ASSERT_GT(idp, 0) << f().MensajeError.toStdString();
        // A payment to a supplier goes through the same record as a collection: 80 of 580, leaving
        // 500 unpaid.
        cobra(idp, "80", "580", QDate(2024, 2, 25));
    }
    void TearDown() override {
        // Null when no window was opened or when the test has already deleted its own. The window
        // goes first, while the scripted dialogs and the fixture are still there.
        if (w) delete w.data();
        dlg.reset();
        Facturas::TearDown();
    }
    // Books an invoice of series C for the customer at nine in the morning of the day given and
    // returns its id. The check is an EXPECT because an ASSERT cannot be used in a function that
    // returns a value; a failed booking therefore still returns its id of zero or less.
    int factura(qint64 numero, const char *total, const QDate &dia) {
        Tfunc::FacturaMaestro m = maestro(numero, "C", total);
        m.idCliente = cliente;
        m.fechaFactura = QDateTime(dia, QTime(9, 0));
        const int id = f().AltaFacturaMaestro(m);
        EXPECT_GT(id, 0) << f().MensajeError.toStdString();
        return id;
    }
    // Books a payment at noon of the day given. It doesn't check that the previous balance agrees
    // with earlier payments; the caller must keep them in step.
    void cobra(int idFactura, const char *cantidad, const char *anterior, const QDate &dia) {
        Tfunc::FacturaRegistro r = pago(idFactura, cantidad, anterior);
        r.fechaRegistro = QDateTime(dia, QTime(12, 0));
        EXPECT_GT(f().AltaFacturaRegistro(r), 0) << f().MensajeError.toStdString();
    }
    // Opens a window for "Cliente" or "Proveedor", with both properties set before it is shown.
    // Only the last window is remembered in w, so a loop has to delete one before it opens the
    // next.
    TfrmRepConsecFacVSPagos *abre(const char *persona) {
        w = new TfrmRepConsecFacVSPagos;
        w->TipoPersona = QString::fromLatin1(persona);
        w->TipoProducto = tipoProveedor;
        w->show();
        return w;
    }
    // The data rows below the two heading rows against their expected rows.
    static void comoEsperado(QTableView *g, const char *nombre) {
        qv::test::estados::comoEsperado(qv::test::estados::volcado(g, 2), nombre);
    }
    void soloCliente() {
        // The id is assigned directly, in place of choosing the customer on screen.
        w->ui->rbIndividual->setChecked(true);
        w->IDCliente = cliente;
    }

    std::unique_ptr<qv::ui::ScriptedDialogs> dlg;
    // Turns null by itself when the window is deleted, so a delete inside a test is not repeated
    // in TearDown.
    QPointer<TfrmRepConsecFacVSPagos> w;
    QString tipoProveedor;
};

// Every collection of the document on the rows below it, the balance on its
// last row and never below zero; the cancelled invoice marked and counted;
// the collections after the period left out with "Pagos a la fecha" and
// shown with "Todos los pagos".
TEST_F(ConsecFacVSPagos, CustomerInvoicesAgainstTheirCollections) {
    // abre constructs the window directly, so without this check a missing registration would go
    // unnoticed here.
    ASSERT_TRUE(qv::shell::VentanasRegistro::registrada(QStringLiteral("TfrmRepConsecFacVSPagos")));
    abre("Cliente");
    soloCliente();
    EXPECT_TRUE(w->ui->pnlPeriodo->isVisible());
    QTest::keyClicks(w->ui->edtInicial, QStringLiteral("2"));
    QTest::keyClick(w->ui->edtInicial, Qt::Key_Return);
    QTest::keyClicks(w->ui->edtFinal, QStringLiteral("2"));
    QTest::keyClick(w->ui->edtFinal, Qt::Key_Return);
    QTest::keyClicks(w->ui->edtEjercicio, QStringLiteral("2024"));
    QTest::keyClick(w->ui->edtEjercicio, Qt::Key_Return);
    // keyClick sends the key to the widget it is given, focused or not, so the focus needs its own
    // check before Enter is pressed.
    EXPECT_EQ(w->focusWidget(), w->ui->btnEjecutar);
    QTest::keyClick(w->ui->btnEjecutar, Qt::Key_Return);
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'\n').toStdString();
    comoEsperado(w->ui->grdFacCobMN, "consecutivo_febrero");

    // Same window and same months: the second run must replace the rows of the first, since the
    // whole grid is compared. Invoice 802 now brings in its March collection too.
    QTest::mouseClick(w->ui->rbTodosLosPagos, Qt::LeftButton);
    QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    comoEsperado(w->ui->grdFacCobMN, "consecutivo_febrero_todos");
}

// Enter in the date runs the report at once; a supplier's invoices under its
// heading with a total per supplier and the grand total.
TEST_F(ConsecFacVSPagos, SupplierInvoicesAgainstTheirPaymentsUpToADate) {
    abre("Proveedor");
    w->ui->rbIndividual->setChecked(true);
    w->IDProveedor = proveedor;
    QTest::mouseClick(w->ui->rbALaFecha, Qt::LeftButton);
    w->ui->edtFecha->setFocus();
    // The typed digits must replace the date already in the field, not join it.
    w->ui->edtFecha->selectAll();
    // Day, month and year without separators: 31 March 2024, after both the invoice of 10 February
    // and its payment of the 25th.
    QTest::keyClicks(w->ui->edtFecha, QStringLiteral("31032024"));
    QTest::keyClick(w->ui->edtFecha, Qt::Key_Return);
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'\n').toStdString();
    comoEsperado(w->ui->grdFacCobMN, "consecutivo_proveedor");
    EXPECT_TRUE(w->ui->grdFacCobMN->isColumnHidden(2));
    EXPECT_EQ(w->FilasTotales.value(w->ui->grdFacCobMN).size(), 2);
}

// A receipt collected by cheque and a remission collected by transfer show
// the kind, number and bank of their payment as an invoice's do.
TEST_F(ConsecFacVSPagos, ReceiptsAndRemissionsShowTheirChequesAndTransfers) {
    // Takes whichever bank account has the lowest id; the table name contains a space and so needs
    // the quotes.
    const int banco = int(uno(QStringLiteral("SELECT MIN(idcuentacontable) FROM \"bancos cuentas\"")));
    ASSERT_GT(banco, 0);
    // Books a payment document and returns its id. Cheques and transfers share one record and
    // differ in tipoCheque.
    auto cheque = [&](const char *tipo, int numero, const QDate &dia, const char *total) {
        Tfunc::Cheque c;
        c.idEmpresa = c.idSucursal = 1;
        c.idBancoCuenta = banco;
        c.tipoCheque = QString::fromUtf8(tipo);
        c.numCheque = numero;
        c.fecha = QDateTime(dia, QTime(10, 0));
        c.totalCheque = money(total);
        c.beneficiario = QStringLiteral("CONSECUTIVO SA");
        c.usuario = QStringLiteral("prueba");
        const int id = f().AltaCheques(c);
        EXPECT_GT(id, 0) << f().MensajeError.toStdString();
        return id;
    };
    // Serves receipts and remissions, with idRecibo carrying the id of either. It fits a first
    // payment only, as the previous balance is the whole total: 120 of 300 leaves 180, and 75 of
    // 75 leaves zero. The form of payment reads "Cheque" even for the transfer, so the linked
    // document is what tells them apart.
    auto abono = [](int idDocumento, int idCheque, const QDate &dia, const char *cantidad, const char *total) {
        Tfunc::ReciboRegistro r;
        r.idRecibo = idDocumento;
        r.fechaRegistro = QDateTime(dia, QTime(12, 0));
        r.estadoRegistro = QStringLiteral("Pendiente de pago");
        r.formaPago = QStringLiteral("Cheque");
        r.cantidadPagada = money(cantidad);
        r.saldoAnterior = r.saldoaPagar = money(total);
        r.saldoNuevo = money(total) - money(cantidad);
        r.idCheque = idCheque;
        return r;
    };
    Tfunc::Recibo rc;
    rc.idEmpresa = rc.idSucursal = 1;
    rc.idCliente = cliente;
    rc.tipoRecibo = QStringLiteral("Cliente");
    rc.prefijo = QStringLiteral("RC");
    rc.fechaRecibo = QDateTime(QDate(2024, 2, 12), QTime(9, 0));
    rc.importe = rc.subtotal = rc.totalPagar = money("300");
    rc.usuario = QStringLiteral("prueba");
    const int recibo = f().AltaRecibos(rc);
    ASSERT_GT(recibo, 0) << f().MensajeError.toStdString();
    // The cheque is booked while the arguments are evaluated, because its id has to exist before
    // the payment can refer to it.
    ASSERT_GT(f().AltaReciboRegistro(
                  abono(recibo, cheque("Cheque", 4711, QDate(2024, 2, 14), "120"), QDate(2024, 2, 14), "120", "300")),
              0)
        << f().MensajeError.toStdString();
    Tfunc::DocumentoVenta rm;
    rm.idEmpresa = rm.idSucursal = 1;
    rm.idCliente = cliente;
    rm.prefijo = QStringLiteral("RM");
    rm.idMoneda = moneda;
    rm.fecha = QDateTime(QDate(2024, 2, 13), QTime(9, 0));
    rm.importe = rm.subtotal = rm.totalPagar = money("75");
    const int remision = f().AltaRemision(rm);
    ASSERT_GT(remision, 0) << f().MensajeError.toStdString();
    ASSERT_GT(f().AltaRemisionRegistro(abono(remision, cheque("Transferencia", 88, QDate(2024, 2, 16), "75"),
                                             QDate(2024, 2, 16), "75", "75")),
              0)
        << f().MensajeError.toStdString();

    const struct {
        const char *documento, *archivo;
    } casos[] = {{"rbRecibos", "consecutivo_recibos_cheque"}, {"rbRemisiones", "consecutivo_remisiones_transferencia"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.documento);
        abre("Cliente");
        soloCliente();
        QTest::mouseClick(w->findChild<QRadioButton *>(QString::fromLatin1(c.documento)), Qt::LeftButton);
        for (auto [campo, valor] :
             {std::pair{w->ui->edtInicial, "2"}, {w->ui->edtFinal, "2"}, {w->ui->edtEjercicio, "2024"}})
            qv::test::estados::escribe(campo, QString::fromLatin1(valor));
        QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
        EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'\n').toStdString();
        comoEsperado(w->ui->grdFacCobMN, c.archivo);
        delete w.data();
    }
}

TEST_F(ConsecFacVSPagos, RunChecksAsOneTable) {
    struct Caso {
        const char *nombre;
        // Receives the fixture when the case runs, since the window it fills in does not exist yet
        // when the table is built.
        std::function<void(ConsecFacVSPagos &)> prepara;
        const char *mensaje;
        const char *foco;
    };
    // Returns a function that fills in the three fields later, so the texts are captured by value.
    // setText bypasses typing, which lets the letter "b" reach the checks of the run.
    auto periodo = [](const char *ini, const char *fin, const char *ej) {
        return [=](ConsecFacVSPagos &t) {
            t.w->ui->edtInicial->setText(QString::fromLatin1(ini));
            t.w->ui->edtFinal->setText(QString::fromLatin1(fin));
            t.w->ui->edtEjercicio->setText(QString::fromLatin1(ej));
        };
    };
    const Caso casos[] = {
        {"sin mes inicial", periodo("", "2", "2024"), "Capture el mes inicial", "edtInicial"},
        {"sin mes final", periodo("1", "", "2024"), "Capture el mes final", "edtFinal"},
        {"sin ejercicio", periodo("1", "2", ""), "Capture el ejercicio", "edtEjercicio"},
        {"meses al revés", periodo("3", "2", "2024"), "El mes final debe ser mayor o igual al mes inicial", "edtFinal"},
        {"letras en el mes", periodo("1", "b", "2024"), "'b' no es un valor entero válido", "edtFinal"},
        {"individual sin cliente",
         [](ConsecFacVSPagos &t) {
             // A valid period, January to February 2024, so that the missing customer is the one
             // thing left to refuse.
             t.w->ui->edtInicial->setText(QStringLiteral("1"));
             t.w->ui->edtFinal->setText(QStringLiteral("2"));
             t.w->ui->edtEjercicio->setText(QStringLiteral("2024"));
             t.w->ui->rbIndividual->setChecked(true);
         },
         "No ha seleccionado al Cliente", "rbIndividual"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        abre("Cliente");
        c.prepara(*this);
        // Drops whatever was recorded while opening and preparing, because the list is compared
        // whole: exactly one message, with its full text.
        dlg->clear();
        QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
        EXPECT_EQ(dlg->texts(), QStringList{QString::fromUtf8(c.mensaje)});
        ASSERT_TRUE(w->focusWidget());
        EXPECT_EQ(w->focusWidget()->objectName(), QString::fromLatin1(c.foco));
        // Two heading rows and one row below them: the refused run has added nothing.
        EXPECT_EQ(w->ui->grdFacCobMN->model()->rowCount(), 3);
        delete w.data();
    }
}

}  // namespace
