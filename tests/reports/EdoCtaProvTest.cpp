// The supplier statement on one supplier's invoices: one unpaid, one paid
// three times, one paid in full, and a dollar
// invoice paid by a slip at another rate and by a note at its own rate,
// written through the wrappers: each grid against its expected rows by
// layout and period, the checks of a run, the supplier search.
#include "parties/TfrmBusquedaProveedores.h"
#include "platform/sheet/ModeloRejilla.h"
#include "reports/TfrmRepEdoCtaProv.h"
#include "shell/VentanasRegistro.h"
#include "tests/data/facturas/FacturasFixture.h"
#include "tests/reports/EstadosSoporte.h"
#include "tests/support/ScriptedDialogs.h"
#include "ui_TfrmRepEdoCtaProv.h"

#include <QFile>
#include <QPointer>
#include <QTableView>
#include <QTest>

using qv::test::money;

namespace {

using qv::test::estados::comoEsperado;
using qv::test::estados::escribe;

// Each test starts from the same five invoices written in SetUp, opens the form with abre, sets
// its period or cut-off date, runs it and compares a grid. The form in w belongs to the fixture by
// hand: abre overwrites the pointer without deleting the form it held, so a test that opens
// several deletes each one before the next.
class EdoCtaProv : public qv::test::Facturas {
public:
    void SetUp() override {
        Facturas::SetUp();
        // A skip in the base SetUp only leaves that function, so without this return the inserts
        // below would still run on a fixture that was not prepared.
        if (IsSkipped()) return;
        dlg = std::make_unique<qv::ui::ScriptedDialogs>();
        dolares = f().IDMonedaPorTipo(QStringLiteral("Dólares"));
        tipo =
            texto(QStringLiteral("SELECT tipoproveedor FROM proveedores WHERE idproveedor = :p"), {{"p", proveedor}});
        numProveedor =
            int(uno(QStringLiteral("SELECT numproveedor FROM proveedores WHERE idproveedor = :p"), {{"p", proveedor}}));
        factura(7801, "580", QDate(2024, 1, 8));
        const int b = factura(7802, "300", QDate(2024, 1, 15));
        // The third argument is the balance before the payment, and it must follow on from the
        // previous call: 300, then 200, then 100, which ends at zero on 2 April. At 29 February
        // only the first two payments count, so 100 is still owed.
        paga(b, "100", "300", QDate(2024, 1, 20));
        paga(b, "100", "200", QDate(2024, 2, 5));
        paga(b, "100", "100", QDate(2024, 4, 2));
        const int c = factura(7803, "90", QDate(2024, 2, 1));
        // Paid in full one day after its date, so a cut at the end of February finds it settled.
        paga(c, "90", "90", QDate(2024, 2, 2));
        // 250 dollars at 17.3311: 100.00 by a slip at 17.0917, 40.40 by a note.
        Tfunc::FacturaMaestro e = maestroProv(7805, "250", QDate(2024, 2, 10));
        // Currency and rate have to be on the record before it is inserted, which is why this
        // invoice takes maestroProv and its own insert instead of factura.
        e.idMoneda = e.idMonedaPago = dolares;
        e.tipoCambio = qv::Rate::fromString(QStringLiteral("17.3311"));
        const int ide = f().AltaFacturaMaestro(e);
        ASSERT_GT(ide, 0) << f().MensajeError.toStdString();
        // No particular account is needed for the deposit; the lowest id with a name is taken so
        // that the choice is the same on each run over the same data.
        const int cuenta =
            int(uno(QStringLiteral("SELECT MIN(idcuentacontable) FROM \"catalogo cuentas contables\" "
                                   "WHERE nomcuentacontable <> ''")));
        const int deposito = f().AltaDepositos(51, 1, 1, cuenta, 2024, 2);
        ASSERT_GT(deposito, 0) << f().MensajeError.toStdString();
        // The slip carries its own rate, and the payment below reaches it only through
        // idFichaDeposito. 100.00 at 17.0917 is 1,709.17 pesos against 1,733.11 at the invoice's
        // 17.3311, a difference of 23.94.
        const int ficha =
            f().AltaFichas(deposito, 1, 1, 51, QDateTime(QDate(2024, 2, 20), QTime(10, 0)), money("100"),
                           qv::Rate::fromString(QStringLiteral("17.0917")), QStringLiteral("prueba"), {}, {}, {});
        ASSERT_GT(ficha, 0) << f().MensajeError.toStdString();
        Tfunc::FacturaRegistro r = pago(ide, "100", "250");
        r.idFichaDeposito = ficha;
        r.fechaRegistro = QDateTime(QDate(2024, 2, 20), QTime(12, 0));
        ASSERT_GT(f().AltaFacturaRegistro(r), 0) << f().MensajeError.toStdString();
        // The balance before the note is 250 less the slip's 100. After 40.40 more, 109.60 dollars
        // remain, which at 17.3311 is 1,899.49 pesos.
        Tfunc::FacturaRegistro n = pago(ide, "40.40", "150");
        n.formaPago = QStringLiteral("Nota");
        n.fechaRegistro = QDateTime(QDate(2024, 2, 25), QTime(12, 0));
        ASSERT_GT(f().AltaFacturaRegistro(n), 0) << f().MensajeError.toStdString();
    }
    // The form goes first, while the scripted dialogs and the base fixture's data still exist. The
    // QPointer is null when the test has already deleted its form, so this only acts when a test
    // kept it or left early on a failed assertion.
    void TearDown() override {
        if (w) delete w.data();
        dlg.reset();
        Facturas::TearDown();
    }
    // Turns the base fixture's invoice into a supplier's: the client is cleared and the supplier
    // set. It is returned unsaved so that the caller can still change fields. The prefix and
    // number together give the text the grid is searched for later, such as PR7806.
    Tfunc::FacturaMaestro maestroProv(qint64 numero, const char *total, const QDate &dia) {
        Tfunc::FacturaMaestro m = maestro(numero, "PR", total);
        m.tipoFactura = QStringLiteral("Proveedor");
        m.idCliente = 0;
        m.idProveedor = proveedor;
        m.fechaFactura = QDateTime(dia, QTime(9, 0));
        return m;
    }
    // A failed insert is reported but does not stop the test, since a fatal assertion cannot be
    // used in a function that returns a value. The caller then goes on with the id it got.
    int factura(qint64 numero, const char *total, const QDate &dia) {
        const int id = f().AltaFacturaMaestro(maestroProv(numero, total, dia));
        EXPECT_GT(id, 0) << f().MensajeError.toStdString();
        return id;
    }
    // The caller keeps the running balance: anterior is passed on as given and is not worked out
    // from earlier payments.
    void paga(int idFactura, const char *cantidad, const char *anterior, const QDate &dia) {
        Tfunc::FacturaRegistro r = pago(idFactura, cantidad, anterior);
        r.fechaRegistro = QDateTime(dia, QTime(12, 0));
        EXPECT_GT(f().AltaFacturaRegistro(r), 0) << f().MensajeError.toStdString();
    }
    // Leaves the form on the fixture's supplier with the layout chosen but nothing run yet; the
    // caller fills in the period or date and presses the button. The caller must also have let go
    // of any earlier form.
    TfrmRepEdoCtaProv *abre(int numReporte) {
        w = new TfrmRepEdoCtaProv;
        // A fixed today keeps whatever the form derives from the current date the same on any day
        // the tests run. It is set before show, together with the layout number.
        w->Hoy = [] { return QDate(2024, 6, 15); };
        w->NumReporte = numReporte;
        w->show();
        // The fixture supplier's type, chosen with the keys.
        w->ui->cbxTipoProveedor->setFocus();
        // Relies on the order of the list: Bienes is its last entry and the other type its first.
        // The check on the search's TipoProveedor below fails if that order changes.
        QTest::keyClick(w->ui->cbxTipoProveedor, tipo == QStringLiteral("Bienes") ? Qt::Key_End : Qt::Key_Home);
        // Only this supplier, as the search hands it back.
        QTest::mouseClick(w->ui->rbIndividual, Qt::LeftButton);
        // Choosing the individual option opens the supplier search, which is reached through its
        // global pointer. The search is only checked for what it was opened with and then deleted;
        // the answer is handed to the form directly, without picking a row.
        QPointer<TfrmBusquedaProveedores> b = frmBusquedaProveedores;
        EXPECT_TRUE(b);
        if (b) {
            EXPECT_EQ(b->Origen, QStringLiteral("EdoCtaProv"));
            EXPECT_EQ(b->TipoProveedor, tipo);
            delete b.data();
        }
        ProveedorDevuelto p;
        p.origen = QStringLiteral("EdoCtaProv");
        p.idProveedor = proveedor;
        p.numProveedor = numProveedor;
        p.nomProveedor = QStringLiteral("PROVEEDOR");
        w->RecibeProveedor(p);
        return w;
    }

    std::unique_ptr<qv::ui::ScriptedDialogs> dlg;
    // Becomes null by itself when the form is deleted, so TearDown can test it after a test's own
    // delete.
    QPointer<TfrmRepEdoCtaProv> w;
    QString tipo;
    int dolares = 0, numProveedor = 0;
};

TEST_F(EdoCtaProv, GridsAgainstTheirExpectedRowsByLayoutAndPeriod) {
    ASSERT_TRUE(qv::shell::VentanasRegistro::registrada(QStringLiteral("TfrmRepEdoCtaProv")));
    struct Caso {
        const char *archivo;
        int layout;
        bool aLaFecha;
        const char *valor;
    };
    // Pending at the end of February: 7801 whole, 7802 after two payments;
    // settled by then: 7803; all of January to March: every live invoice.
    const Caso casos[] = {{"prov_pendientes_al_29_02", 1, true, "29/02/2024"},
                          {"prov_saldadas_al_29_02", 2, true, "29/02/2024"},
                          {"prov_todas_enero_marzo", 3, false, nullptr}};
    // A new form for each case, so no date, option or grid row carries over from the layout
    // before. The valor field is read only by the cases that run to a date; the other one types
    // months 1 to 3 of 2024.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.archivo);
        abre(c.layout);
        if (c.aLaFecha) {
            QTest::mouseClick(w->ui->rbALaFecha, Qt::LeftButton);
            escribe(w->ui->edtFecha, QString::fromLatin1(c.valor));
        } else {
            escribe(w->ui->edtInicial, QStringLiteral("1"));
            escribe(w->ui->edtFinal, QStringLiteral("3"));
            escribe(w->ui->edtEjercicio, QStringLiteral("2024"));
        }
        QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
        // A run with valid input must raise no message; joining the texts shows what was said if
        // one appears.
        EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'\n').toStdString();
        comoEsperado(w->ui->grdFacProv, 7, c.archivo);
        delete w.data();
    }
}

// The slip's 100.00 dollars at 17.0917 against the invoice's 17.3311; the
// note at the invoice's own rate, with no difference; the balance in pesos
// at the invoice's rate, each to the cent.
TEST_F(EdoCtaProv, DollarInvoicePaidBySlipAndNote) {
    abre(3);
    QTest::mouseClick(w->ui->rbALaFecha, Qt::LeftButton);
    escribe(w->ui->edtFecha, QStringLiteral("30/06/2024"));
    // This run goes through the keyboard, Return in the date field and then on the button, where
    // the other tests click.
    QTest::keyClick(w->ui->edtFecha, Qt::Key_Return);
    QTest::keyClick(w->ui->btnEjecutar, Qt::Key_Return);
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'\n').toStdString();
    // Dollar invoices have their own grid, apart from the pesos one that the other tests read.
    comoEsperado(w->ui->grdFacProvDlls, 14, "prov_dolares");
}

// Companies that invoice remissions ("VAZID", "REZEVE") see, in pesos, an
// invoice that bills a supplier's remission with the remission's payments
// beside its own; any other company sees the invoice's own rows only.
TEST_F(EdoCtaProv, RemissionInvoicesCarryTheRemissionsPaymentsByCompanyKey) {
    // A remission of 58 with 20 paid by slip is billed by invoice 7806 for the same 58. The
    // invoice has no payments of its own, so any payment shown beside it comes from the remission.
    Tfunc::DocumentoVenta r;
    r.idEmpresa = r.idSucursal = 1;
    r.tipo = QStringLiteral("Proveedor");
    r.idProveedor = proveedor;
    r.prefijo = QStringLiteral("RP");
    r.idMoneda = moneda;
    r.fecha = QDateTime(QDate(2024, 3, 5), QTime(9, 0));
    r.importe = r.subtotal = r.totalPagar = money("58");
    const int rem = f().AltaRemision(r);
    ASSERT_GT(rem, 0) << f().MensajeError.toStdString();
    const int cuenta =
        int(uno(QStringLiteral("SELECT MIN(idcuentacontable) FROM \"catalogo cuentas contables\" "
                               "WHERE nomcuentacontable <> ''")));
    const int deposito = f().AltaDepositos(52, 1, 1, cuenta, 2024, 3);
    ASSERT_GT(deposito, 0) << f().MensajeError.toStdString();
    const int ficha = f().AltaFichas(deposito, 1, 1, 52, QDateTime(QDate(2024, 3, 10), QTime(10, 0)), money("20"),
                                     qv::Rate::fromString(QStringLiteral("1")), QStringLiteral("prueba"), {}, {}, {});
    ASSERT_GT(ficha, 0) << f().MensajeError.toStdString();
    // The balances are filled in by hand and must agree: 58 before, 20 paid, 38 after.
    Tfunc::ReciboRegistro abono;
    abono.idRecibo = rem;
    abono.fechaRegistro = QDateTime(QDate(2024, 3, 10), QTime(12, 0));
    abono.estadoRegistro = QStringLiteral("Pendiente de pago");
    abono.formaPago = QStringLiteral("Ficha");
    abono.cantidadPagada = money("20");
    abono.saldoAnterior = abono.saldoaPagar = money("58");
    abono.saldoNuevo = money("38");
    abono.idFichaDeposito = ficha;
    ASSERT_GT(f().AltaRemisionRegistro(abono), 0) << f().MensajeError.toStdString();
    const int fac = factura(7806, "58", QDate(2024, 3, 6));
    // This link is what ties the remission's payments to the invoice; both ids must exist by now.
    ASSERT_GT(f().AltaFacturaRemision(fac, rem, false, QStringLiteral("prueba")), 0) << f().MensajeError.toStdString();

    const struct {
        const char *clave, *archivo;
    } casos[] = {{"", "prov_remisiones_sin_clave"}, {"rezeve", "prov_remisiones_rezeve"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.clave);
        // The key is shared state outside the fixture, so it is set before the form opens and
        // cleared at the end of the test, or later tests would run as this company. It is given in
        // lower case here and in upper case further down.
        dbmAdministrativo->ClaveEmpresa = QString::fromLatin1(c.clave);
        abre(3);
        escribe(w->ui->edtInicial, QStringLiteral("3"));
        escribe(w->ui->edtFinal, QStringLiteral("3"));
        escribe(w->ui->edtEjercicio, QStringLiteral("2024"));
        QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
        EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'\n').toStdString();
        comoEsperado(w->ui->grdFacProv, 7, c.archivo);
        delete w.data();
    }
    // The remissions' payments follow their invoice: an invoice of another
    // currency, or of a supplier of another type, leaves the pesos statement
    // of this type with its remissions' payments.
    const struct {
        // Each change comes with the statement that undoes it. For the supplier, the type swaps
        // from Bienes to Servicios and back, and the number goes up by 90000 and down by the same.
        const char *caso, *cambio, *vuelta;
    } fuera[] = {
        {"factura en dólares", "UPDATE facturas SET idmoneda = :d WHERE idfactura = :f",
         "UPDATE facturas SET idmoneda = :m WHERE idfactura = :f"},
        {"proveedor de otro tipo",
         "UPDATE proveedores SET tipoproveedor = CASE WHEN tipoproveedor = 'Bienes' THEN 'Servicios' ELSE "
         "'Bienes' END, numproveedor = numproveedor + 90000 WHERE idproveedor = :p",
         "UPDATE proveedores SET tipoproveedor = CASE WHEN tipoproveedor = 'Bienes' THEN 'Servicios' ELSE "
         "'Bienes' END, numproveedor = numproveedor - 90000 WHERE idproveedor = :p"},
    };
    dbmAdministrativo->ClaveEmpresa = QStringLiteral("REZEVE");
    // The statements use different parameters, so each is bound only if its name appears in the
    // text.
    const auto ejecuta = [&](const char *sql) {
        qv::db::Query q(business(), QString::fromLatin1(sql));
        const QString t = QString::fromLatin1(sql);
        if (t.contains(u":d")) q.bind(QStringLiteral("d"), dolares);
        if (t.contains(u":m")) q.bind(QStringLiteral("m"), moneda);
        if (t.contains(u":f")) q.bind(QStringLiteral("f"), fac);
        if (t.contains(u":p")) q.bind(QStringLiteral("p"), proveedor);
        q.exec();
    };
    for (const auto &c : fuera) {
        SCOPED_TRACE(c.caso);
        ejecuta(c.cambio);
        // The form is still opened with the type read in SetUp, so in the second case the
        // statement asks for the old type while the supplier already has the other.
        abre(3);
        escribe(w->ui->edtInicial, QStringLiteral("3"));
        escribe(w->ui->edtFinal, QStringLiteral("3"));
        escribe(w->ui->edtEjercicio, QStringLiteral("2024"));
        QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
        const QString filas = qv::test::estados::volcado(w->ui->grdFacProv, 4);
        // The invoice's own row and its remission's payment are looked for separately, because the
        // payment could stay behind without its invoice. The 52 is the number given to the deposit
        // and slip above.
        EXPECT_FALSE(filas.contains(QStringLiteral("PR7806"))) << filas.toStdString();
        EXPECT_FALSE(filas.contains(QStringLiteral("(RC: 52)"))) << filas.toStdString();
        delete w.data();
        // Undone before the next case, which needs the invoice and supplier as they were. The
        // checks above are non-fatal so that a failure still reaches this line.
        ejecuta(c.vuelta);
    }
    dbmAdministrativo->ClaveEmpresa.clear();
}

TEST_F(EdoCtaProv, RunChecksAsOneTable) {
    struct Caso {
        const char *nombre;
        // Receives the fixture, so that each case can spoil one thing on the form abre has just
        // opened.
        std::function<void(EdoCtaProv &)> prepara;
        const char *mensaje;
        const char *foco;
    };
    const Caso casos[] = {
        {"sin mes final", [](EdoCtaProv &t) { t.w->ui->edtFinal->clear(); }, "Capture el mes final", "edtFinal"},
        {"letras en el ejercicio", [](EdoCtaProv &t) { t.w->ui->edtEjercicio->setText(QStringLiteral("20z4")); },
         "'20z4' no es un valor entero válido", "edtEjercicio"},
        {"fecha vacía",
         [](EdoCtaProv &t) {
             // The date is emptied only after switching to a run by date, as the cases before it
             // exercise the period fields instead.
             QTest::mouseClick(t.w->ui->rbALaFecha, Qt::LeftButton);
             t.w->ui->edtFecha->clear();
         },
         "Capture una fecha válida", "edtFecha"},
        {"individual sin proveedor", [](EdoCtaProv &t) { t.w->IDProveedorSel = 0; }, "No ha seleccionado al Proveedor",
         "rbIndividual"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        abre(1);
        c.prepara(*this);
        // Drops anything said while the form was opening, so that the comparison below sees the
        // run's messages alone. It compares the whole list, so a second message would fail too.
        dlg->clear();
        QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
        EXPECT_EQ(dlg->texts(), QStringList{QString::fromUtf8(c.mensaje)});
        // Fatal because the next line dereferences the focused widget; the form left open is then
        // deleted by TearDown.
        ASSERT_TRUE(w->focusWidget());
        EXPECT_EQ(w->focusWidget()->objectName(), QString::fromLatin1(c.foco));
        // A refused run must leave the grid at the same 5 rows whichever check stopped it.
        EXPECT_EQ(w->ui->grdFacProv->model()->rowCount(), 5);
        delete w.data();
    }
}

}  // namespace
