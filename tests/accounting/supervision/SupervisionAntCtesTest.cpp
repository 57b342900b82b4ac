// The customer-advance review of a month: two advances applied to one
// invoice and one of them to a receipt as well, a dollar advance applied to
// an invoice at another rate, and the entry of the applications to invoices.
// Advances and their applications go through the write routines.
#include "accounting/supervision/TfrmSupervisionAntCtes.h"
#include "platform/sheet/ModeloRejilla.h"
#include "shell/VentanasRegistro.h"
#include "tests/accounting/supervision/ComprasFixture.h"
#include "tests/accounting/supervision/RejillaTexto.h"
#include "ui_TfrmSupervisionAntCtes.h"

#include <QPointer>
#include <QTableView>
#include <QTest>

namespace {

using qv::test::textoRejilla;

// Drives the customer-advance review window as a user would and compares its two grids with texts
// written in the test. SetUp builds customers, invoices, a receipt and advances in that order,
// because each step needs the ids of the ones before it, and then applies the advances with their
// ledger lines. corre() opens the window once, picks the currency and sends the month; the test
// then reads the list, the entry and the message shown. The window stays open from one case to the
// next, so a run must also replace the results of the one before.
class SupervisionAntCtes : public qv::test::ComprasProveedor {
protected:
    void SetUp() override {
        ComprasProveedor::SetUp();
        if (IsSkipped()) return;
        const int pesos = moneda("Pesos");
        const int dolares = moneda("Dólares");
        const int c1 = cliente(8001, "COMERCIAL DEL SUR", pesos);
        const int c2 = cliente(8002, "PACIFIC TRADE LLC", dolares);
        // Invoice rates are given in ten-thousandths: 10000 is 1.0000 here and 180000 on the next
        // invoice is 18.0000. The advances below take theirs as plain text, "1" or "17".
        const int fa = facturaCliente(21, c1, pesos, QDate(2024, 5, 4), 1000, 160, 1160, 10000);
        const int fd = facturaCliente(22, c2, dolares, QDate(2024, 5, 9), 100, 0, 100, 180000);
        exec(QStringLiteral("INSERT INTO recibos (idempresa, idsucursal, idcliente, tiporecibo, numrecibo, "
                            "fecharecibo, subtotal, iva, totalpagar, saldoapagar) VALUES (1, 1, :c, 'Cliente', 41, "
                            ":f, 1000000, 0, 1000000, 1000000)"),
             {{"c", c1}, {"f", QDateTime(QDate(2024, 5, 14), QTime(9, 0))}});
        // The highest id is that of the receipt just inserted, so this has to run before any other
        // receipt is added.
        const int r = int(uno(QStringLiteral("SELECT MAX(idrecibo) FROM recibos")));
        const int a1 = anticipo("Cliente", 1, c1, QDate(2024, 5, 3), "800", "1", pesos);
        const int a2 = anticipo("Cliente", 2, c1, QDate(2024, 5, 10), "500", "1", pesos);
        const int a3 = anticipo("Cliente", 3, c2, QDate(2024, 5, 8), "100", "17", dolares);
        anticipo("Cliente", 4, c1, QDate(2024, 5, 20), "50", "1", pesos);  // never applied: not listed
        // With the 360 of the second advance this covers the invoice total of 1,160.
        aplica(a1, fa, "800", QDate(2024, 5, 4), {{"201", "Cargo", "800"}, {"103", "Abono", "800"}}, false,
               QStringLiteral("Ingresos"));
        aplica(a2, fa, "360", QDate(2024, 5, 12), {{"201", "Cargo", "360"}, {"103", "Abono", "360"}}, false,
               QStringLiteral("Ingresos"));
        // The flag marks a receipt, so the ledger lines carry "Rec" instead of "Fac". The second
        // advance has now used 360 + 100 of its 500, and the other 40 appear nowhere in the
        // expected list.
        aplica(a2, r, "100", QDate(2024, 5, 14), {{"201", "Cargo", "100"}, {"103", "Abono", "100"}}, true,
               QStringLiteral("Ingresos"));
        // The application is in dollars but its ledger lines are in pesos at the invoice rate: 100
        // x 18.00 = 1,800.
        aplica(a3, fd, "100", QDate(2024, 5, 9), {{"204", "Cargo", "1800"}, {"103", "Abono", "1800"}}, false,
               QStringLiteral("Ingresos"));
    }
    void TearDown() override {
        // The window goes before the base fixture takes down what it set up. The QPointer turns
        // null if the window was already destroyed, which prevents a second delete, and it is null
        // too when the test was skipped.
        if (w) delete w.data();
        ComprasProveedor::TearDown();
    }
    int cliente(int numero, const char *nombre, int moneda) {
        exec(QStringLiteral("INSERT INTO clientes (idempresa, numcliente, idmoneda, nomcliente) "
                            "VALUES (1, :n, :m, :nom)"),
             {{"n", numero}, {"m", moneda}, {"nom", QString::fromUtf8(nombre)}});
        return int(uno(QStringLiteral("SELECT MAX(idcliente) FROM clientes")));
    }
    // A customer invoice header, amounts in its currency, the rate in
    // ten-thousandths; gives its id.
    int facturaCliente(int numero, int idCliente, int moneda, const QDate &fecha, double subtotal, double iva,
                       double total, qint64 tipoCambio) {
        // One bound value serves two columns: :s fills importe and subtotal, :t fills totalpagar
        // and saldoapagar, so the invoice starts wholly unpaid. The rate is stored with ten
        // decimals: 180000 x 1000000 = 18 x 10^10. Amounts are cut, not rounded, to
        // ten-thousandths, which is exact for the whole numbers used here.
        exec(QStringLiteral("INSERT INTO facturas (idempresa, idsucursal, idcliente, tipofactura, numfactura, "
                            "fechafactura, importe, subtotal, iva, totalpagar, saldoapagar, tipocomprobante, usuario, "
                            "idmoneda, tipocambio) VALUES (1, 1, :c, 'Cliente', :n, :f, :s, :s, :i, :t, :t, "
                            "'ingreso', 'Prueba', :m, :tc)"),
             {{"c", idCliente},
              {"n", numero},
              {"f", QDateTime(fecha, QTime(10, 0))},
              {"s", QVariant::fromValue(qint64(subtotal * 10000))},
              {"i", QVariant::fromValue(qint64(iva * 10000))},
              {"t", QVariant::fromValue(qint64(total * 10000))},
              {"m", moneda},
              {"tc", QVariant::fromValue(tipoCambio * 1000000)}});
        return int(uno(QStringLiteral("SELECT MAX(idfactura) FROM facturas")));
    }
    // The button is given as a pointer to a member of the Ui class, because the case table is
    // built before the window exists. Year and month are typed before Return is sent, as that key
    // press is what the test relies on to run the review.
    void corre(QRadioButton *(Ui::TfrmSupervisionAntCtes::*moneda), const char *mes) {
        if (!w) {
            w = static_cast<TfrmSupervisionAntCtes *>(
                qv::shell::VentanasRegistro::abre(QStringLiteral("TfrmSupervisionAntCtes"), &menu,
                                                  QStringLiteral("  -  SUPERVISIÓN DE ANTICIPOS DE CLIENTES"), {}));
            w->show();
        }
        (w->ui.get()->*moneda)->click();
        w->ui->edtEjercicio->setText(QStringLiteral("2024"));
        w->ui->edtMes->setText(QString::fromLatin1(mes));
        QTest::keyClick(w->ui->edtMes, Qt::Key_Return);
    }
    QWidget menu;
    QPointer<TfrmSupervisionAntCtes> w;
};

using UC = Ui::TfrmSupervisionAntCtes;

// The peso list adds up to 800 + 360 + 100 = 1,260 while the entry stops at 1,160, since the 100
// went to the receipt. In dollars the fluctuation is 100 x (18.00 - 17.00) = 100.00. June has no
// applications and must still give its total rows, an entry of 0.00 and the success message.
TEST_F(SupervisionAntCtes, ApplicationsOfTheMonthByCustomerAndTheirEntry) {
    struct Caso {
        QRadioButton *UC::*moneda;
        const char *mes, *lista, *poliza;
    } casos[] = {
        // Two advances on one invoice (the second on a line of its own), the
        // second also on a receipt; the receipt's movements stay out of the entry.
        {&UC::rbtClientesMN, "5",
         "|CLIENTES M.N.|||||||APLICACIÓN DE ANT. DE CLIENTES M.N.||||\n"
         "|FECHA|FAC No.|IMPORTE|IVA|RET. IVA|RET. ISR|TOTAL|FECHA|DOC PAGO|BANCO|IMPORTE|\n"
         "|8001   COMERCIAL DEL SUR|||||||||||8001   COMERCIAL DEL SUR\n"
         "|04/05/2024|21|1,000.00|160.00|||1,160.00|03/05/2024|||800.00|8001   COMERCIAL DEL SUR\n"
         "||||||||10/05/2024|||360.00|8001   COMERCIAL DEL SUR\n"
         "|14/05/2024|41|100.00|0.00|||100.00|10/05/2024|||100.00|8001   COMERCIAL DEL SUR\n"
         "||||||||Total por Cliente|||1,260.00|8001   COMERCIAL DEL SUR\n"
         "||||||||Total de Anticipos aplicados|||1,260.00|\n",
         "PÓLIZA ANTICIPOS DE CLIENTES PESOS DE MAYO 2024|||||\n"
         "CTA|SUB|NOMBRE DE CUENTA|PARCIAL|DEBE|HABER\n"
         "201||PROVEEDORES DE BIENES||1,160.00|\n"
         "|201|PROVEEDORES DE BIENES|1,160.00||\n"
         "103||CLIENTES|||1,160.00\n"
         "|103|CLIENTES|1,160.00||\n"
         "||SUMAS IGUALES||1,160.00|1,160.00\n"},
        // 100 dollars of an advance at 17.00 paying an invoice at 18.00.
        {&UC::rbtClientesDlls, "5",
         "|CLIENTES DLLS.|||||APLICACIÓN DE ANT. DE CLIENTES DLLS.||||||\n"
         "|FECHA|FAC No.|DLLS|T.CAMBIO|FLUCT. CAMB.|FECHA|DOC PAGO|BANCO|DLLS|T.CAMBIO|FLUCT. CAMB.|\n"
         "|8002   PACIFIC TRADE LLC|||||||||||8002   PACIFIC TRADE LLC\n"
         "|09/05/2024|22|100.00|18.0000|0.00|08/05/2024|||100.00|17.0000|100.00|8002   PACIFIC TRADE LLC\n"
         "||||||Total por Cliente|||100.00||100.00|8002   PACIFIC TRADE LLC\n"
         "||||||Total de Anticipos aplicados|||100.00||100.00|\n",
         "PÓLIZA ANTICIPOS DE CLIENTES DÓLARES DE MAYO 2024|||||\n"
         "CTA|SUB|NOMBRE DE CUENTA|PARCIAL|DEBE|HABER\n"
         "204||PROVEEDORES DE BIENES DOLARES||1,800.00|\n"
         "|204|PROVEEDORES DE BIENES DOLARES|1,800.00||\n"
         "103||CLIENTES|||1,800.00\n"
         "|103|CLIENTES|1,800.00||\n"
         "||SUMAS IGUALES||1,800.00|1,800.00\n"},
        {&UC::rbtClientesMN, "6",
         "|CLIENTES M.N.|||||||APLICACIÓN DE ANT. DE CLIENTES M.N.||||\n"
         "|FECHA|FAC No.|IMPORTE|IVA|RET. IVA|RET. ISR|TOTAL|FECHA|DOC PAGO|BANCO|IMPORTE|\n"
         "||||||||Total por Cliente|||0.00|0   \n"
         "||||||||Total de Anticipos aplicados|||0.00|\n",
         "PÓLIZA ANTICIPOS DE CLIENTES PESOS DE JUNIO 2024|||||\n"
         "CTA|SUB|NOMBRE DE CUENTA|PARCIAL|DEBE|HABER\n"
         "||SUMAS IGUALES||0.00|0.00\n"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mes);
        // Drops the messages of the previous case; the check below expects exactly one message per
        // run.
        dlg->clear();
        corre(c.moneda, c.mes);
        EXPECT_EQ(textoRejilla(w->ui->grdAntCte, 0), QString::fromUtf8(c.lista));
        // Row 0 of the entry grid is left out of the comparison, which starts at the title of the
        // entry.
        EXPECT_EQ(textoRejilla(w->ui->grdPolAntCte, 1), QString::fromUtf8(c.poliza));
        EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Póliza generada exitosamente")});
    }
    EXPECT_EQ(w->windowTitle(),
              QStringLiteral("ESCUELA KEMPER URGATE SA DE CV  -  SUPERVISIÓN DE ANTICIPOS DE CLIENTES"));
}

}  // namespace
