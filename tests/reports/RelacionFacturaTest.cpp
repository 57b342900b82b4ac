// The invoice relation on invoices of customers of its own in March 2030:
// one with two lines collected in two deposits, one at 0 % IVA not
// collected, one cancelled, one of April; each run's rows and totals
// against its expected rows, the title a grouping writes and the clearing.
#include "platform/sheet/ModeloRejilla.h"
#include "reports/TfrmRepRelacionFactura.h"
#include "shell/VentanasRegistro.h"
#include "tests/data/facturas/FacturasFixture.h"
#include "tests/reports/EstadosSoporte.h"
#include "tests/support/ScriptedDialogs.h"
#include "ui_TfrmRepRelacionFactura.h"

#include <QPointer>
#include <QTableView>
#include <QTest>

using qv::test::money;

namespace {

// Invoices are stored in SetUp through the base fixture; a test then opens the form with abre,
// picks its options, runs it with corre and reads the grid. The form is held in w and the dialog
// texts in dlg, so both must stay alive until the checks are done.
class RelacionFactura : public qv::test::Facturas {
public:
    void SetUp() override {
        Facturas::SetUp();
        // A skip raised in the base SetUp only returns from that function, so without this check
        // the inserts below would still run.
        if (IsSkipped()) return;
        dlg = std::make_unique<qv::ui::ScriptedDialogs>();
        uno_ = qv::test::estados::altaCliente(f(), 9711, "RELACION UNO SA", moneda, "RUN010101AB1");
        dos_ = qv::test::estados::altaCliente(f(), 9712, "RELACION DOS SA", moneda, "RDO010101AB1");
        ASSERT_GT(uno_, 0);
        ASSERT_GT(dos_, 0);
        const int a = factura(uno_, 911, "100", "16", QDate(2030, 3, 2));
        ASSERT_GT(f().AltaFacturaDetalle(linea(a, "60")), 0) << f().MensajeError.toStdString();
        ASSERT_GT(f().AltaFacturaDetalle(linea(a, "40")), 0) << f().MensajeError.toStdString();
        // The last amount is the balance before the deposit: 100 plus 16 of IVA gives 116, the
        // first deposit of 50 leaves 66, and the second of 20 leaves 46.
        cobra(a, "50", "116", QDate(2030, 3, 10));
        cobra(a, "20", "66", QDate(2030, 3, 20));
        const int b = factura(dos_, 912, "300", "0", QDate(2030, 3, 5));
        Tfunc::FacturaDetalle l = linea(b, "300");
        // Rate and IVA are zeroed and the total equals the subtotal, so the line agrees with its
        // invoice: 300 at 0 % gives 300.
        l.porcentajeIVA = qv::Currency();
        l.iva = qv::Currency();
        l.totalPagar = l.subtotal;
        ASSERT_GT(f().AltaFacturaDetalle(l), 0) << f().MensajeError.toStdString();
        const int c = factura(uno_, 913, "10", "16", QDate(2030, 3, 6));
        ASSERT_GT(f().CancelarFactura(c), 0) << f().MensajeError.toStdString();
        // One day past the range that abre sets; its 999 would stand out in the totals if the date
        // filter let it in.
        factura(dos_, 914, "999", "16", QDate(2030, 4, 1));
    }
    // Runs after a skipped SetUp too, with w and dlg still null. The form goes before the scripted
    // dialogs, which it may need while it lives.
    void TearDown() override {
        if (w) delete w.data();
        dlg.reset();
        Facturas::TearDown();
    }
    int factura(int idCliente, qint64 numero, const char *subtotal, const char *tasa, const QDate &dia) {
        Tfunc::FacturaMaestro m = maestro(numero, "E");
        m.idCliente = idCliente;
        m.porcIVA = money(tasa);
        m.importe = m.subtotal = money(subtotal);
        // Multiplies before dividing, and the raw scale of the 100 cancels that of the rate: 999
        // at 16 gives 159.84.
        m.iva = qv::Currency::fromRaw(m.subtotal.raw() * money(tasa).raw() / money("100").raw());
        m.totalPagar = m.subtotalAntRet = m.subtotal + m.iva;
        m.fechaFactura = QDateTime(dia, QTime(9, 0));
        const int id = f().AltaFacturaMaestro(m);
        // EXPECT rather than ASSERT, which cannot be used in a function that returns a value;
        // after a failure the id still goes back to the caller.
        EXPECT_GT(id, 0) << f().MensajeError.toStdString();
        return id;
    }
    void cobra(int idFactura, const char *cantidad, const char *anterior, const QDate &dia) {
        Tfunc::FacturaRegistro r = pago(idFactura, cantidad, anterior);
        r.fechaRegistro = QDateTime(dia, QTime(12, 0));
        EXPECT_GT(f().AltaFacturaRegistro(r), 0) << f().MensajeError.toStdString();
    }
    // Replaces w without deleting the form it pointed to, so a caller that opens several must
    // delete each one first.
    TfrmRepRelacionFactura *abre() {
        w = new TfrmRepRelacionFactura;
        w->show();
        w->ui->dtpFechaInicial->setDate(QDate(2030, 3, 1));
        w->ui->dtpFechaFinal->setDate(QDate(2030, 3, 31));
        return w;
    }
    void corre() {
        // Drops the texts of earlier runs, so that any text found after the click belongs to this
        // one.
        dlg->clear();
        QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
        EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'\n').toStdString();
    }
    // Clicks near the left edge, on the indicator, because the centre of a wide radio button can
    // fall outside the area that reacts.
    static void marca(QRadioButton *r) { QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(6, r->height() / 2)); }

    std::unique_ptr<qv::ui::ScriptedDialogs> dlg;
    QPointer<TfrmRepRelacionFactura> w;
    int uno_ = 0, dos_ = 0;
};

// Each run against its expected rows: a cancelled invoice without amounts
// and outside the totals, the collections below their invoice and outside
// the totals, the retention columns shown only when asked.
TEST_F(RelacionFactura, RunsAgainstTheirExpectedRows) {
    ASSERT_TRUE(qv::shell::VentanasRegistro::registrada(QStringLiteral("TfrmRepRelacionFactura")));
    struct Caso {
        const char *esperado;
        int documento, moneda;
        bool detalle, retenciones, porCliente;
    };
    const Caso casos[] = {
        {"relacion_activas", 0, 0, false, false, false},    {"relacion_todas_por_cliente", 2, 2, false, false, true},
        {"relacion_retenciones", 0, 0, false, true, false}, {"relacion_cobros", 2, 0, true, false, false},
        {"relacion_dolares", 0, 1, false, false, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.esperado);
        abre();
        w->ui->cbxTipoDocumento->setCurrentIndex(c.documento);
        w->ui->cbxTipoMoneda->setCurrentIndex(c.moneda);
        w->ui->chkIncluirDet->setChecked(c.detalle);
        w->ui->chkIncluirRet->setChecked(c.retenciones);
        if (c.porCliente) marca(w->ui->rdbCliente);
        corre();
        qv::test::estados::comoEsperado(qv::test::estados::volcado(w->ui->grdRelacionFac, 5), c.esperado);
        // Columns 12 to 17 hold the retentions and must be hidden exactly when the case leaves
        // them out.
        for (int col = 12; col < 18; ++col) EXPECT_EQ(w->ui->grdRelacionFac->isColumnHidden(col), !c.retenciones);
        qv::test::estados::filasEnVistaAjustadas(w->ui->grdRelacionFac);
        // The next case starts from a new form, without this one's choices. Deleting also nulls
        // the QPointer, so TearDown does not delete the last form again.
        delete w.data();
    }
}

// A grouping names the title; clearing puts the frame back with the
// sequence title, today's dates and the switches off, the grouping kept.
TEST_F(RelacionFactura, GroupingTitleAndClearing) {
    abre();
    auto *m = static_cast<ModeloRejilla *>(w->ui->grdRelacionFac->model());
    EXPECT_EQ(m->celda(0, 1), QStringLiteral("DIARIO DE VENTAS (POR CONSECUTIVO)"));
    marca(w->ui->rdbVendedor);
    EXPECT_EQ(m->celda(0, 1), QStringLiteral("DIARIO DE VENTAS (POR VENDEDOR)"));
    marca(w->ui->rdbSucursal);
    EXPECT_FALSE(w->ui->rdbVendedor->isChecked());
    EXPECT_EQ(m->celda(0, 1), QStringLiteral("DIARIO DE VENTAS (POR SUCURSAL)"));
    w->ui->chkIncluirRet->setChecked(true);
    corre();
    // The cleared frame has 6 rows, so more than 7 shows that the run added rows for the clearing
    // to remove.
    EXPECT_GT(m->rowCount(), 7);
    QTest::mouseClick(w->ui->btnLimpiar, Qt::LeftButton);
    // Asks the grid for its model again, so the checks below hold even if the clearing put another
    // one in place.
    m = static_cast<ModeloRejilla *>(w->ui->grdRelacionFac->model());
    EXPECT_EQ(m->rowCount(), 6);
    EXPECT_EQ(m->celda(0, 1), QStringLiteral("DIARIO DE VENTAS (POR CONSECUTIVO)"));
    EXPECT_TRUE(w->ui->rdbSucursal->isChecked());
    EXPECT_FALSE(w->ui->chkIncluirRet->isChecked());
    // abre had set 1 March 2030, so a date left untouched by the clearing would fail here.
    EXPECT_EQ(w->ui->dtpFechaInicial->date(), w->Hoy());
}

}  // namespace
