// Credit notes applied to invoices, on invoices of 2019 of a customer of its
// own: one note applied to two invoices and a second note on one of them,
// a dollar invoice's note left out of the report in pesos; each grid against
// its expected rows, the checks of a run as one table.
#include "platform/sheet/ModeloRejilla.h"
#include "reports/TfrmRepNotas.h"
#include "shell/VentanasRegistro.h"
#include "tests/data/facturas/FacturasFixture.h"
#include "tests/reports/EstadosSoporte.h"
#include "tests/support/ScriptedDialogs.h"
#include "ui_TfrmRepNotas.h"

#include <QPointer>
#include <QTableView>
#include <QTest>

using qv::test::money;

namespace {

using qv::test::estados::comoEsperado;
using qv::test::estados::escribe;

class Notas : public qv::test::Facturas {
public:
    void SetUp() override {
        Facturas::SetUp();
        if (IsSkipped()) return;
        dlg = std::make_unique<qv::ui::ScriptedDialogs>();
        dolares = f().IDMonedaPorTipo(QStringLiteral("Dólares"));
        cliente = qv::test::estados::altaCliente(f(), 9641, "NOTAS SA", moneda, " NOT010101AB1");
        ASSERT_GT(cliente, 0);
        const int x = factura(9641, "116", 2, moneda);
        const int y = factura(9642, "232", 2, moneda);
        const int z = factura(9643, "100", 3, dolares);
        // Note 71 applied to two invoices, note 72 to the second one.
        nota(71, QDate(2019, 3, 5), moneda, {{x, "11.60", "116"}, {y, "20", "232"}});
        nota(72, QDate(2019, 4, 1), moneda, {{y, "5", "212"}});
        nota(73, QDate(2019, 4, 2), dolares, {{z, "10", "100"}});
    }
    void TearDown() override {
        if (w) delete w.data();
        dlg.reset();
        Facturas::TearDown();
    }
    int factura(qint64 numero, const char *total, int mes, int idMoneda) {
        Tfunc::FacturaMaestro m = maestro(numero, "N", total);
        m.idCliente = cliente;
        m.idMoneda = m.idMonedaPago = idMoneda;
        m.fechaFactura = QDateTime(QDate(2019, mes, 1), QTime(9, 0));
        const int id = f().AltaFacturaMaestro(m);
        EXPECT_GT(id, 0) << f().MensajeError.toStdString();
        return id;
    }
    struct Aplicacion {
        int idFactura;
        const char *importe;
        const char *saldoAnterior;
    };
    void nota(int numero, const QDate &dia, int idMoneda, std::initializer_list<Aplicacion> aplicaciones) {
        Tfunc::Nota n;
        n.idEmpresa = n.idSucursal = 1;
        n.idCliente = cliente;
        n.numNota = numero;
        n.tipoNota = QStringLiteral("Crédito");
        n.tipoFactura = QStringLiteral("Cliente");
        n.fecha = QDateTime(dia, QTime(9, 0));
        n.idMoneda = idMoneda;
        n.serie = QStringLiteral("NC");
        for (const Aplicacion &a : aplicaciones) n.totalPagar = n.totalPagar + money(a.importe);
        n.subtotal = n.totalPagar;
        const int id = f().AltaNota(n);
        ASSERT_GT(id, 0) << f().MensajeError.toStdString();
        for (const Aplicacion &a : aplicaciones) {
            Tfunc::FacturaRegistro r = pago(a.idFactura, a.importe, a.saldoAnterior);
            r.formaPago = QStringLiteral("Nota");
            r.idNota = id;
            r.fechaRegistro = QDateTime(dia, QTime(12, 0));
            ASSERT_GT(f().AltaFacturaRegistro(r), 0) << f().MensajeError.toStdString();
        }
    }
    TfrmRepNotas *abre(const char *persona = "Cliente") {
        w = new TfrmRepNotas;
        w->Hoy = [] { return QDate(2024, 6, 15); };
        w->TipoPersona = QString::fromLatin1(persona);
        w->show();
        return w;
    }
    void periodo(const char *ini, const char *fin, const char *ej) {
        escribe(w->ui->edtInicial, QString::fromLatin1(ini));
        escribe(w->ui->edtFinal, QString::fromLatin1(fin));
        escribe(w->ui->edtEjercicio, QString::fromLatin1(ej));
    }

    std::unique_ptr<qv::ui::ScriptedDialogs> dlg;
    QPointer<TfrmRepNotas> w;
    int dolares = 0;
};

// A note applied to two invoices gives two rows, each with the invoice less
// that application; the party's total and the grand total; the title names
// the period; the dollar note is left out of the report in pesos and alone in
// the one in dollars.
TEST_F(Notas, ANoteAppliedToTwoInvoicesByCurrency) {
    ASSERT_TRUE(qv::shell::VentanasRegistro::registrada(QStringLiteral("TfrmRepNotas")));
    abre();
    EXPECT_EQ(w->focusWidget(), w->ui->edtInicial);
    periodo("1", "12", "2019");
    QTest::keyClick(w->ui->edtEjercicio, Qt::Key_Return);
    EXPECT_EQ(w->focusWidget(), w->ui->btnEjecutar);
    QTest::keyClick(w->ui->btnEjecutar, Qt::Key_Return);
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'\n').toStdString();
    EXPECT_EQ(static_cast<ModeloRejilla *>(w->ui->grdNotaporCred->model())->celda(0, 2),
              QStringLiteral("DE ENERO A DICIEMBRE DE 2019"));
    comoEsperado(qv::test::estados::volcado(w->ui->grdNotaporCred, 4), "notas_dos_facturas");

    QTest::mouseClick(w->ui->rbExtranjeras, Qt::LeftButton);
    QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    comoEsperado(qv::test::estados::volcado(w->ui->grdNotaporCred, 4), "notas_dolares");

    // Up to a date before any note: the grand total alone, at 0.00.
    QTest::mouseClick(w->ui->rbALaFecha, Qt::LeftButton);
    escribe(w->ui->edtFecha, QStringLiteral("01012019"));
    QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    EXPECT_EQ(static_cast<ModeloRejilla *>(w->ui->grdNotaporCred->model())->celda(0, 2),
              QStringLiteral("AL 1 DE ENERO DE 2019"));
    comoEsperado(qv::test::estados::volcado(w->ui->grdNotaporCred, 4), "notas_vacio");
}

TEST_F(Notas, RunChecksAsOneTable) {
    qv::test::estados::revisaMeses(
        {
            {"meses al revés", "3", "2", "2019", "El mes final debe ser mayor o igual al mes inicial", "edtFinal"},
            {"letras en el ejercicio", "1", "2", "2O19", "'2O19' no es un valor entero válido", "edtEjercicio"},
            {"mes fuera del año", "1", "13", "2019", "Capture un mes válido", "edtFinal"},
            {"sin ejercicio", "1", "2", "", "Capture el ejercicio", "edtEjercicio"},
        },
        [this] {
            abre();
            return w.data();
        },
        *dlg, [](auto *v) { return v->ui->grdNotaporCred; });
}

}  // namespace
