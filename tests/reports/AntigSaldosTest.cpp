// The ageing of balances on invoices issued 30, 31, 180, 181, 240 and 241
// days ago (each balance under its 30-day column, the edges on both sides),
// a partly collected invoice, a settled one, a cancelled one, a dollar one
// and a supplier's, written through the wrappers: each grid against its
// expected rows, the balances up to a date, the checks of a run, the party
// hand-back and the window driven by keys and mouse.
#include "parties/TfrmBusquedaClientes.h"
#include "parties/TfrmBusquedaProveedores.h"
#include "platform/sheet/ModeloRejilla.h"
#include "reports/ConsultaAntiguedad.h"
#include "reports/TfrmRepAntigSaldos.h"
#include "shell/VentanasRegistro.h"
#include "tests/data/facturas/FacturasFixture.h"
#include "tests/reports/EstadosSoporte.h"
#include "tests/support/ScriptedDialogs.h"
#include "ui_TfrmRepAntigSaldos.h"

#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>

using qv::test::money;

namespace {

class AntigSaldos : public qv::test::Facturas {
public:
    void SetUp() override {
        Facturas::SetUp();
        if (IsSkipped()) return;
        dlg = std::make_unique<qv::ui::ScriptedDialogs>();
        dolares = f().IDMonedaPorTipo(QStringLiteral("Dólares"));
        cliente = qv::test::estados::altaCliente(f(), 9501, "SALDOS VIEJOS SA", moneda, " SVI010101AB1");
        ASSERT_GT(cliente, 0);
        // The age of an invoice counts from today, as the database sees it.
        hoy = QDate::currentDate();
        int numero = 9100;
        for (int dias : {30, 31, 180, 181, 240, 241}) factura(++numero, "116", dias);
        const int parcial = factura(9111, "200", 45);
        cobra(parcial, "80", "200");
        const int saldada = factura(9112, "116", 50);
        cobra(saldada, "116", "116");
        const int cancelada = factura(9113, "116", 70);
        ASSERT_GT(f().CancelarFactura(cancelada), 0) << f().MensajeError.toStdString();
        // Issued today: a balance, no age column yet.
        factura(9114, "10", 0);
        Tfunc::FacturaMaestro d = maestro(9120, "D", "100");
        d.idCliente = cliente;
        d.idMoneda = d.idMonedaPago = dolares;
        d.tipoCambio = qv::Rate::fromString(QStringLiteral("17.50"));
        d.fechaFactura = QDateTime(hoy.addDays(-95), QTime(9, 0));
        ASSERT_GT(f().AltaFacturaMaestro(d), 0) << f().MensajeError.toStdString();
    }
    void TearDown() override {
        if (w) delete w.data();
        dlg.reset();
        Facturas::TearDown();
    }

    int factura(qint64 numero, const char *total, int dias) {
        Tfunc::FacturaMaestro m = maestro(numero, "A", total);
        m.idCliente = cliente;
        m.fechaFactura = QDateTime(hoy.addDays(-dias), QTime(9, 0));
        const int id = f().AltaFacturaMaestro(m);
        EXPECT_GT(id, 0) << f().MensajeError.toStdString();
        return id;
    }
    void cobra(int idFactura, const char *cantidad, const char *anterior) {
        Tfunc::FacturaRegistro r = pago(idFactura, cantidad, anterior);
        r.fechaRegistro = QDateTime(hoy.addDays(-10), QTime(12, 0));
        EXPECT_GT(f().AltaFacturaRegistro(r), 0) << f().MensajeError.toStdString();
    }

    TfrmRepAntigSaldos *abre(const char *persona = "Cliente") {
        w = new TfrmRepAntigSaldos;
        w->TipoPersona = QString::fromLatin1(persona);
        w->TipoProducto = QStringLiteral("Bienes");
        w->show();
        return w;
    }
    // Only this customer, as the search hands it back.
    void soloCliente() {
        QTest::mouseClick(w->ui->rbIndividual, Qt::LeftButton);
        ASSERT_TRUE(frmBusquedaClientes);
        EXPECT_EQ(frmBusquedaClientes->Origen, QStringLiteral("Rep-Antig-Saldos"));
        ClienteDevuelto c;
        c.origen = frmBusquedaClientes->Origen;
        c.idCliente = cliente;
        c.numCliente = 9501;
        c.nomCliente = QStringLiteral("SALDOS VIEJOS SA");
        delete frmBusquedaClientes;
        w->RecibeCliente(c);
    }
    static ModeloRejilla *modelo(QTableView *g) { return static_cast<ModeloRejilla *>(g->model()); }
    // The data rows against their expected rows, the invoice dates (which
    // move with today) as their age in days.
    void comoEsperado(QTableView *g, const char *nombre) const {
        const QDate dia = hoy;
        qv::test::estados::comoEsperado(
            qv::test::estados::volcado(g, 4,
                                       [dia](int c, const QString &t) {
                                           const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
                                           return c == 0 && d.isValid()
                                                      ? QStringLiteral("hace ") + QString::number(d.daysTo(dia))
                                                      : t;
                                       }),
            nombre);
    }

    std::unique_ptr<qv::ui::ScriptedDialogs> dlg;
    QPointer<TfrmRepAntigSaldos> w;
    QDate hoy;
    int dolares = 0;
};

TEST(ColumnaEdad, ThirtyDayColumnsWithBothEdges) {
    const std::pair<int, int> casos[] = {{-3, -1}, {0, -1},  {1, 0},   {30, 0},  {31, 1},  {60, 1},  {61, 2},
                                         {180, 5}, {181, 6}, {210, 6}, {211, 7}, {240, 7}, {241, 8}, {5000, 8}};
    for (const auto &[dias, columna] : casos) EXPECT_EQ(ConsultaAntiguedad::columnaEdad(dias), columna) << dias;
}

// In the ageing mode each balance stands under the column of its age; the
// dollar invoice in its own grid; settled and cancelled invoices nowhere;
// up to a date only the balance column.
TEST_F(AntigSaldos, GridsAgainstTheirExpectedRowsByMode) {
    abre();
    soloCliente();
    QTest::mouseClick(w->ui->rbAntiguedad, Qt::LeftButton);
    EXPECT_FALSE(w->ui->pnlFecha->isVisible());
    EXPECT_FALSE(w->ui->pnlPeriodo->isVisible());
    QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'\n').toStdString();
    comoEsperado(w->ui->grdRepSaldos, "antiguedad_pesos");
    comoEsperado(w->ui->grdSaldosDlls, "antiguedad_dolares");
    EXPECT_EQ(w->FilasTotales.value(w->ui->grdRepSaldos).size(), 1);

    QTest::mouseClick(w->ui->rbALaFecha, Qt::LeftButton);
    // Before the collections of ten days ago both invoices owe their total.
    w->ui->edtFecha->setText(hoy.addDays(-20).toString(QStringLiteral("dd/MM/yyyy")));
    QTest::keyClick(w->ui->edtFecha, Qt::Key_Return);
    EXPECT_EQ(w->focusWidget(), w->ui->btnEjecutar);
    QTest::keyClick(w->ui->btnEjecutar, Qt::Key_Return);
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'\n').toStdString();
    comoEsperado(w->ui->grdRepSaldos, "a_la_fecha_pesos");
}

TEST_F(AntigSaldos, RunChecksAsOneTable) {
    struct Caso {
        const char *nombre;
        std::function<void(AntigSaldos &)> prepara;
        QStringList mensajes;
        const char *foco;
    };
    auto periodo = [](const char *ini, const char *fin, const char *ej) {
        return [=](AntigSaldos &t) {
            QTest::mouseClick(t.w->ui->rbPorPeriodo, Qt::LeftButton);
            t.w->ui->edtInicial->setText(QString::fromLatin1(ini));
            t.w->ui->edtFinal->setText(QString::fromLatin1(fin));
            t.w->ui->edtEjercicio->setText(QString::fromLatin1(ej));
        };
    };
    const Caso casos[] = {
        {"sin fecha",
         [](AntigSaldos &t) { t.w->ui->edtFecha->setText(QStringLiteral("  /  /    ")); },
         {"Capture una fecha válida"},
         "edtFecha"},
        {"sin mes inicial", periodo("", "3", "2024"), {"Capture el mes inicial"}, "edtInicial"},
        {"sin ejercicio", periodo("1", "3", ""), {"Capture el ejercicio"}, "edtEjercicio"},
        {"letras en el ejercicio", periodo("1", "3", "x"), {"'x' no es un valor entero válido"}, "edtEjercicio"},
        {"meses al revés",
         periodo("4", "2", "2024"),
         {"El mes final debe ser mayor o igual al mes inicial"},
         "edtFinal"},
        {"mes 13", periodo("1", "13", "2024"), {"Capture un mes válido"}, "edtFinal"},
        // Each of the two grids says it.
        {"individual sin cliente",
         [](AntigSaldos &t) { t.w->ui->rbIndividual->setChecked(true); },
         {"No ha seleccionado al cliente, para el reporte individual",
          "No ha seleccionado al cliente, para el reporte individual"},
         "btnEjecutar"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        abre();
        c.prepara(*this);
        dlg->clear();
        QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
        EXPECT_EQ(dlg->texts(), c.mensajes);
        ASSERT_TRUE(w->focusWidget());
        EXPECT_EQ(w->focusWidget()->objectName(), QString::fromLatin1(c.foco));
        for (QTableView *g : {w->ui->grdRepSaldos, w->ui->grdSaldosDlls}) EXPECT_EQ(g->model()->rowCount(), 5);
        delete w.data();
    }
}

// Opened for suppliers of goods: the payable titles, the supplier search of
// that type; turned to customers the titles follow and the type goes.
TEST_F(AntigSaldos, SupplierModeTitlesAndSearch) {
    ASSERT_TRUE(qv::shell::VentanasRegistro::registrada(QStringLiteral("TfrmRepAntigSaldos")));
    abre("Proveedor");
    EXPECT_EQ(w->ui->lblTitulo->text(), QStringLiteral("REPORTE DE ANTIGÜEDAD DE SALDOS POR PAGAR"));
    EXPECT_EQ(modelo(w->ui->grdRepSaldos)->celda(0, 2), QStringLiteral("PROVEEDORES DE BIENES"));
    EXPECT_TRUE(w->ui->cbxTipoDocumento->isVisible());
    QTest::mouseClick(w->ui->rbIndividual, Qt::LeftButton);
    QPointer<TfrmBusquedaProveedores> b = frmBusquedaProveedores;
    ASSERT_TRUE(b);
    EXPECT_EQ(b->TipoProveedor, QStringLiteral("Bienes"));
    EXPECT_EQ(b->Origen, QStringLiteral("Rep-Antig-Saldos"));
    delete b.data();
    QTest::mouseClick(w->ui->rbGeneral, Qt::LeftButton);
    QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'\n').toStdString();

    w->ui->cbxTipoFactura->setFocus();
    QTest::keyClick(w->ui->cbxTipoFactura, Qt::Key_Home);
    EXPECT_EQ(w->TipoPersona, QStringLiteral("Cliente"));
    EXPECT_EQ(w->ui->lblTitulo->text(), QStringLiteral("REPORTE DE ANTIGÜEDAD DE SALDOS POR COBRAR"));
    EXPECT_EQ(modelo(w->ui->grdSaldosDlls)->celda(0, 2), QStringLiteral("CLIENTES"));
    EXPECT_FALSE(w->ui->cbxTipoDocumento->isVisible());
    QTest::mouseClick(w->ui->btnCancelar, Qt::LeftButton);
    EXPECT_EQ(modelo(w->ui->grdRepSaldos)->rowCount(), 5);
}

}  // namespace
