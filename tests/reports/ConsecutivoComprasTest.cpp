// The purchases sequence on supplier invoices of 2019 of the demo supplier:
// three in pesos (one cancelled, shown with zeros and counted for the total
// row) and one in dollars at its own rate; each grid against its expected
// rows, Enter through the months running the report, the checks of a run.
#include "platform/sheet/ModeloRejilla.h"
#include "reports/TfrmRepConsecutivoCompras.h"
#include "shell/VentanasRegistro.h"
#include "tests/data/facturas/FacturasFixture.h"
#include "tests/reports/EstadosSoporte.h"
#include "tests/support/LibrosCuadran.h"
#include "tests/support/ScriptedDialogs.h"
#include "ui_TfrmRepConsecutivoCompras.h"

#include <QPointer>
#include <QTableView>
#include <QTest>

using qv::test::money;

namespace {

using qv::test::estados::comoEsperado;
using qv::test::estados::escribe;

class ConsecutivoCompras : public qv::test::Facturas {
public:
    void SetUp() override {
        Facturas::SetUp();
        if (IsSkipped()) return;
        dlg = std::make_unique<qv::ui::ScriptedDialogs>();
        dolares = f().IDMonedaPorTipo(QStringLiteral("Dólares"));
        tipo =
            texto(QStringLiteral("SELECT tipoproveedor FROM proveedores WHERE idproveedor = :p"), {{"p", proveedor}});
        compra(9671, "116", 2, moneda, "1");
        compra(9672, "232", 3, moneda, "1");
        const int c = compra(9673, "58", 3, moneda, "1");
        {
            // Supplier invoices are cancelled in the purchases window, which
            // has no wrapper of its own: the state it leaves is written here.
            qv::db::Query q(business(), QStringLiteral("UPDATE facturas SET estadofactura = 'Cancelado' "
                                                       "WHERE idfactura = :f"));
            q.bind(QStringLiteral("f"), c);
            q.exec();
        }
        compra(9674, "100", 4, dolares, "17.3311");
        compra(9675, "50", 7, moneda, "1");  // after the months asked
    }
    void TearDown() override {
        if (w) delete w.data();
        dlg.reset();
        Facturas::TearDown();
    }
    int compra(qint64 numero, const char *total, int mes, int idMoneda, const char *tasa) {
        Tfunc::FacturaMaestro m = maestro(numero, "C", total);
        m.tipoFactura = QStringLiteral("Proveedor");
        m.idCliente = 0;
        m.idProveedor = proveedor;
        m.idMoneda = m.idMonedaPago = idMoneda;
        m.tipoCambio = qv::Rate::fromString(QString::fromLatin1(tasa));
        m.fechaFactura = QDateTime(QDate(2019, mes, 8), QTime(9, 0));
        const int id = f().AltaFacturaMaestro(m);
        EXPECT_GT(id, 0) << f().MensajeError.toStdString();
        return id;
    }
    TfrmRepConsecutivoCompras *abre() {
        w = new TfrmRepConsecutivoCompras;
        w->Hoy = [] { return QDate(2024, 6, 15); };
        w->TipoProducto = tipo;
        w->show();
        return w;
    }

    std::unique_ptr<qv::ui::ScriptedDialogs> dlg;
    QPointer<TfrmRepConsecutivoCompras> w;
    int dolares = 0;
    QString tipo;
};

// Enter through the months and the year runs the report: the supplier's
// heading, its invoices, its total and the grand total in pesos; the dollar
// invoice alone (no supplier total) with its pesos at its rate.
TEST_F(ConsecutivoCompras, PurchasesInPesosAndDollarsByMonths) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    ASSERT_TRUE(qv::shell::VentanasRegistro::registrada(QStringLiteral("TfrmRepConsecutivoCompras")));
    abre();
    EXPECT_EQ(w->focusWidget(), w->ui->edtMesInicial);
    escribe(w->ui->edtMesInicial, QStringLiteral("1"));
    QTest::keyClick(w->ui->edtMesInicial, Qt::Key_Return);
    escribe(w->ui->edtMesFinal, QStringLiteral("4"));
    QTest::keyClick(w->ui->edtMesFinal, Qt::Key_Return);
    escribe(w->ui->edtEjercicio, QStringLiteral("2019"));
    QTest::keyClick(w->ui->edtEjercicio, Qt::Key_Return);
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'\n').toStdString();
    const auto *m = static_cast<ModeloRejilla *>(w->ui->grdCompras->model());
    EXPECT_EQ(m->celda(0, 2), QStringLiteral("DEL  1o DE ENERO AL 30 DE ABRIL DE 2019"));
    comoEsperado(qv::test::estados::volcado(w->ui->grdCompras, 4), "compras_pesos");
    comoEsperado(qv::test::estados::volcado(w->ui->grdComprasDlls, 4), "compras_dolares");
    // A supplier's last invoice row is ruled below on its amounts.
    ASSERT_FALSE(w->FilasFinProveedor.isEmpty());
    EXPECT_EQ(w->FilasFinProveedor.first(), 7);
    EXPECT_TRUE(w->Bordes(w->ui->grdCompras, 2, 7) & MarcoReporte::Abajo);

    // Selecting an invoice row names its supplier.
    QTableView *g = w->ui->grdCompras;
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(5, 1)).center());
    EXPECT_TRUE(w->ui->lblProveedor->text().endsWith(m->celda(7, 5))) << w->ui->lblProveedor->text().toStdString();

    QTest::mouseClick(w->ui->btnCancelar, Qt::LeftButton);
    EXPECT_TRUE(w->ui->edtEjercicio->text().isEmpty());
    EXPECT_EQ(g->model()->rowCount(), 5);
}

TEST_F(ConsecutivoCompras, RunChecksInOneMessage) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    struct Caso {
        const char *nombre;
        const char *ini, *fin, *ej;
        const char *mensaje;
    };
    const Caso casos[] = {
        {"meses fuera", "0", "13", "2019",
         "Capture un número de mes inicial válido. Capture un número de mes final válido. "},
        {"sin ejercicio y meses al revés", "3", "2", "",
         "El ejercicio debe ser mayor a 1900. El mes final debe ser "
         "mayor o igual al mes inicial. "},
        {"letras en el ejercicio", "1", "2", "2O19", "'2O19' no es un valor entero válido"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        abre();
        w->ui->edtMesInicial->setText(QString::fromLatin1(c.ini));
        w->ui->edtMesFinal->setText(QString::fromLatin1(c.fin));
        w->ui->edtEjercicio->setText(QString::fromLatin1(c.ej));
        dlg->clear();
        QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
        ASSERT_FALSE(dlg->texts().isEmpty());
        EXPECT_EQ(dlg->texts().last(), QString::fromUtf8(c.mensaje));
        EXPECT_EQ(w->ui->grdCompras->model()->rowCount(), 5);
        delete w.data();
    }
}

}  // namespace
