// Advances applied to invoices, on advances of 2019 of a customer of its
// own: one applied to two invoices (one of them paid besides), one never
// applied, one in dollars; each grid against its expected rows (the
// application's own date, written when it is recorded, left out), the
// checks of a run.
#include "platform/sheet/ModeloRejilla.h"
#include "reports/TfrmRepAnticipos.h"
#include "shell/VentanasRegistro.h"
#include "tests/data/facturas/FacturasFixture.h"
#include "tests/reports/EstadosSoporte.h"
#include "tests/support/ScriptedDialogs.h"
#include "ui_TfrmRepAnticipos.h"

#include <QPointer>
#include <QTableView>
#include <QTest>

using qv::test::money;

namespace {

using qv::test::estados::comoEsperado;
using qv::test::estados::escribe;

class Anticipos : public qv::test::Facturas {
public:
    void SetUp() override {
        Facturas::SetUp();
        if (IsSkipped()) return;
        dlg = std::make_unique<qv::ui::ScriptedDialogs>();
        dolares = f().IDMonedaPorTipo(QStringLiteral("Dólares"));
        cliente = qv::test::estados::altaCliente(f(), 9651, "ANTICIPOS SA", moneda, " ANT010101AB1");
        ASSERT_GT(cliente, 0);
        const int x = factura(9651, "1000", 2, moneda);
        const int y = factura(9652, "232", 2, moneda);
        const int z = factura(9653, "100", 3, dolares);
        // 500.00 of the first invoice paid besides the advance.
        registro(x, "500", "1000", "Ficha", 0);
        const int a = anticipo(81, QDate(2019, 1, 20), "1000", "1", moneda);
        aplica(a, x, "300", "500");
        aplica(a, y, "200", "232");
        anticipo(82, QDate(2019, 2, 14), "150", "1", moneda);
        const int d = anticipo(83, QDate(2019, 3, 2), "100", "17.5", dolares);
        aplica(d, z, "40", "100");
    }
    void TearDown() override {
        if (w) delete w.data();
        dlg.reset();
        Facturas::TearDown();
    }
    int factura(qint64 numero, const char *total, int mes, int idMoneda) {
        Tfunc::FacturaMaestro m = maestro(numero, "A", total);
        m.idCliente = cliente;
        m.idMoneda = m.idMonedaPago = idMoneda;
        m.fechaFactura = QDateTime(QDate(2019, mes, 1), QTime(9, 0));
        const int id = f().AltaFacturaMaestro(m);
        EXPECT_GT(id, 0) << f().MensajeError.toStdString();
        return id;
    }
    int registro(int idFactura, const char *importe, const char *anterior, const char *forma, int idAnticipo) {
        Tfunc::FacturaRegistro r = pago(idFactura, importe, anterior);
        r.formaPago = QString::fromLatin1(forma);
        r.idAnticipo = idAnticipo;
        r.fechaRegistro = QDateTime(QDate(2019, 4, 1), QTime(12, 0));
        const int id = f().AltaFacturaRegistro(r);
        EXPECT_GT(id, 0) << f().MensajeError.toStdString();
        return id;
    }
    int anticipo(int numero, const QDate &dia, const char *total, const char *tasa, int idMoneda) {
        const int id = f().AltaAnticipo(QStringLiteral("Cliente"), cliente, 0, numero, QDateTime(dia, QTime(9, 0)),
                                        money(total), qv::Rate::fromString(QString::fromLatin1(tasa)), qv::Currency(),
                                        idMoneda, 0, 0, QStringLiteral("Anticipo"), 0);
        EXPECT_GT(id, 0) << f().MensajeError.toStdString();
        return id;
    }
    void aplica(int idAnticipo, int idFactura, const char *importe, const char *anterior) {
        const int reg = registro(idFactura, importe, anterior, "Anticipo", idAnticipo);
        ASSERT_GT(f().AltaAnticipoDetalle(idAnticipo, idFactura, reg, 0, 0, 0, 0, QStringLiteral("Factura"), idFactura,
                                          money(importe), QStringLiteral("prueba")),
                  0)
            << f().MensajeError.toStdString();
    }
    TfrmRepAnticipos *abre() {
        w = new TfrmRepAnticipos;
        w->Hoy = [] { return QDate(2024, 6, 15); };
        w->TipoPersona = QStringLiteral("Cliente");
        w->show();
        return w;
    }
    // The data rows without the application's own date.
    static QString filas(QTableView *g, int columnaFecha) {
        return qv::test::estados::volcado(
            g, 4, [columnaFecha](int c, const QString &t) { return c == columnaFecha ? QString() : t; });
    }

    std::unique_ptr<qv::ui::ScriptedDialogs> dlg;
    QPointer<TfrmRepAnticipos> w;
    int dolares = 0;
};

// The advance applied to two invoices carries the first application on its
// own row and the second below it, its balance going down; the advance never
// applied shows its whole amount; the dollar advance in pesos at its rate.
TEST_F(Anticipos, AnAdvanceAppliedToTwoInvoicesInPesosAndDollars) {
    ASSERT_TRUE(qv::shell::VentanasRegistro::registrada(QStringLiteral("TfrmRepAnticipos")));
    abre();
    EXPECT_EQ(w->focusWidget(), w->ui->edtInicial);
    escribe(w->ui->edtInicial, QStringLiteral("1"));
    QTest::keyClick(w->ui->edtInicial, Qt::Key_Return);
    escribe(w->ui->edtFinal, QStringLiteral("12"));
    QTest::keyClick(w->ui->edtFinal, Qt::Key_Return);
    escribe(w->ui->edtEjercicio, QStringLiteral("2019"));
    QTest::keyClick(w->ui->edtEjercicio, Qt::Key_Return);
    QTest::keyClick(w->ui->btnEjecutar, Qt::Key_Return);
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'\n').toStdString();
    const auto *m = static_cast<ModeloRejilla *>(w->ui->grdAnticipos->model());
    EXPECT_EQ(m->celda(0, 1), QStringLiteral("ANTICIPOS DE CLIENTES"));
    EXPECT_EQ(m->celda(0, 2), QStringLiteral("APLICADAS DEL ENERO AL DICIEMBRE DE 2019"));
    comoEsperado(filas(w->ui->grdAnticipos, 5), "anticipos_pesos");
    comoEsperado(filas(w->ui->grdAnticiposDlls, 7), "anticipos_dolares");

    // Up to a date: only the advances dated up to it.
    QTest::mouseClick(w->ui->rbALaFecha, Qt::LeftButton);
    escribe(w->ui->edtFecha, QStringLiteral("31012019"));
    QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    EXPECT_EQ(m->celda(0, 2), QStringLiteral("APLICADAS AL 31 DE ENERO DE 2019"));
    comoEsperado(filas(w->ui->grdAnticipos, 5), "anticipos_a_enero");
    EXPECT_EQ(w->ui->grdAnticiposDlls->model()->rowCount(), 5);
}

TEST_F(Anticipos, RunChecksAsOneTable) {
    qv::test::estados::revisaMeses(
        {
            {"meses al revés", "3", "2", "2019", "El mes final debe ser mayor o igual al mes inicial", "edtFinal"},
            {"letras en el mes", "1x", "2", "2019", "'1x' no es un valor entero válido", "edtInicial"},
            {"ejercicio fuera del calendario", "1", "2", "0", "Capture un ejercicio válido", "edtEjercicio"},
        },
        [this] {
            abre();
            return w.data();
        },
        *dlg, [](auto *v) { return v->ui->grdAnticipos; });
}

}  // namespace
