// The supplier-invoice review of a month: the invoice list by supplier and
// the supplier entry, general and per invoice, against expected grids; the
// entry balances, payments and other months stay out, the supplier-type
// filter narrows list and entry alike, a dollar supplier's account shows
// the supplier's name.
#include "accounting/supervision/TfrmSupervisionProv.h"
#include "platform/sheet/ModeloRejilla.h"
#include "shell/VentanasRegistro.h"
#include "tests/accounting/supervision/ComprasFixture.h"
#include "tests/accounting/supervision/RejillaTexto.h"
#include "ui_TfrmSupervisionProv.h"

#include <QFile>
#include <QPointer>
#include <QTableView>
#include <QTest>

namespace {

// Posts five supplier invoices and one payment to the ledger, runs the window for a month and
// compares its grids with text files or known totals. compra posts an invoice's lines under the
// origin "Prov", while the payment goes in as "Egresos" against the same invoice, so the tests can
// tell whether the entry picks up foreign lines. corre opens the window at first use and sets
// year, month and both filters on every call before it presses the button. The last test uses the
// Enter key instead, with invoices assigned to numbered entries.
class SupervisionProv : public qv::test::ComprasProveedor {
protected:
    void SetUp() override {
        ComprasProveedor::SetUp();
        if (IsSkipped()) return;
        proveedor(9001, 9501, "ACEROS DEL NORTE", 1, "Bienes");
        proveedor(9002, 9502, "GLOBAL PARTS INC", 2, "Bienes");
        proveedor(9003, 9503, "LIMPIEZA TOTAL", 1, "Servicios");
        // May 2024: two invoices of a peso supplier, one of a dollar
        // supplier (rate 17.25), one of a services supplier; the payment of
        // the first and a June invoice stay out.
        const int a = factura(1, 9001, 1, QDate(2024, 5, 4), 1000, 160, 0, 1160, 10000);
        // 172500 is the rate of 17.25 in ten-thousandths, so the 100 dollars are posted below as
        // 1725 pesos.
        const int b = factura(2, 9002, 2, QDate(2024, 5, 10), 100, 0, 0, 100, 172500);
        const int c = factura(3, 9003, 1, QDate(2024, 5, 15), 500, 80, 10, 530, 10000);
        const int d = factura(4, 9001, 1, QDate(2024, 5, 21), 200, 32, 0, 232, 10000);
        const int e = factura(5, 9001, 1, QDate(2024, 6, 2), 300, 48, 0, 348, 10000);
        compra(a, QDate(2024, 5, 4), {{"601.3", "Cargo", "1000"}, {"209.1", "Cargo", "160"}, {"201", "Abono", "1160"}});
        compra(b, QDate(2024, 5, 10), {{"601.3", "Cargo", "1725"}, {"204", "Abono", "1725"}});
        // The expense account is debited twice, 300 + 200, and 209.1 stands on both sides, 80
        // debited and 50 credited, so summing per account is put to the test. Each side comes to
        // 580, though the supplier is owed 530.
        compra(c, QDate(2024, 5, 15),
               {{"601.3", "Cargo", "300"},
                {"601.3", "Cargo", "200"},
                {"209.1", "Cargo", "80"},
                {"202", "Abono", "530"},
                {"209.1", "Abono", "50"}});
        compra(d, QDate(2024, 5, 21), {{"601.3", "Cargo", "200"}, {"209.1", "Cargo", "32"}, {"201", "Abono", "232"}});
        compra(e, QDate(2024, 6, 2), {{"601.3", "Cargo", "300"}, {"209.1", "Cargo", "48"}, {"201", "Abono", "348"}});
        const int mov = f().SiguienteNumMovimiento();
        // It debits the supplier account and names invoice a as its source, so only its origin and
        // its cheque reference set it apart from a purchase. Counted by mistake, it would raise
        // both sums by 1,160.
        linea(mov, QDate(2024, 5, 28), "201", "Cargo", "1160", QStringLiteral("Egresos"), a, QStringLiteral("Fac"), 1,
              QStringLiteral("Cheque"));
        linea(mov, QDate(2024, 5, 28), "102.1", "Abono", "1160", QStringLiteral("Egresos"), a, QStringLiteral("Fac"), 1,
              QStringLiteral("Cheque"));
    }
    void TearDown() override {
        if (w) delete w.data();
        ComprasProveedor::TearDown();
    }
    void compra(int idFactura, const QDate &dia, std::initializer_list<Linea> lineas) {
        // All the lines of an invoice share one movement number, taken once before the loop.
        const int mov = f().SiguienteNumMovimiento();
        for (const auto &[numero, tipo, importe] : lineas)
            linea(mov, dia, numero, tipo, importe, QStringLiteral("Prov"), idFactura, QStringLiteral("Fac"));
    }
    void corre(const QString &ejercicio, const QString &mes, int tipo = 0, int moneda = 0) {
        if (!w) {
            w = static_cast<TfrmSupervisionProv *>(qv::shell::VentanasRegistro::abre(
                QStringLiteral("TfrmSupervisionProv"), &menu, QStringLiteral("  -  SUPERVISIÓN DE PROVEEDORES"), {}));
        }
        // Both filters are set on every call, index 0 meaning no filter, so nothing carries over
        // from an earlier run in the same window.
        w->ui->cbxTipoProveedor->setCurrentIndex(tipo);
        w->ui->cbxTipoMoneda->setCurrentIndex(moneda);
        w->ui->edtEjercicio->setText(ejercicio);
        w->ui->edtMes->setText(mes);
        w->ui->btnEjecutar->click();
    }
    static QString texto(QTableView *g, int desde) { return qv::test::textoRejilla(g, desde); }
    static QString esperado(const QString &nombre) { return qv::test::rejillaEsperada(nombre); }
    QWidget menu;
    QPointer<TfrmSupervisionProv> w;
};

TEST_F(SupervisionProv, ListAndEntriesOfAMonthMatchTheirExpectedGrids) {
    // Each prefix names three expected files, for the list, the general entry and the entry per
    // invoice. Type 2 is services, currency 2 is dollars, and July has no invoices.
    struct Caso {
        const char *mes;
        int tipo, moneda;
        const char *prefijo;
    } casos[] = {{"5", 0, 0, "prov_mayo"},
                 {"5", 2, 0, "prov_mayo_servicios"},
                 {"5", 0, 2, "prov_mayo_dolares"},
                 {"7", 0, 0, "prov_vacio"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.prefijo);
        corre(QStringLiteral("2024"), QString::fromLatin1(c.mes), c.tipo, c.moneda);
        const QString p = QString::fromLatin1(c.prefijo);
        EXPECT_EQ(texto(w->ui->grdFacProv, 1), esperado(p + QStringLiteral("_lista.txt")));
        EXPECT_EQ(texto(w->ui->grdPoliza, 3), esperado(p + QStringLiteral("_poliza.txt")));
        EXPECT_EQ(texto(w->ui->grdPolizaDet, 1), esperado(p + QStringLiteral("_detalle.txt")));
        // The hidden copies the workbook is written from hold the same rows.
        EXPECT_EQ(texto(w->ui->grdPolProvImp, 3), texto(w->ui->grdPoliza, 3));
        // The copy has two more rows above the entry than the visible grid, hence row 3 against
        // row 1.
        EXPECT_EQ(texto(w->ui->grdPolizaDetImp, 3), texto(w->ui->grdPolizaDet, 1));
        // Messages pile up over the cases because they are not cleared, so only the last one is
        // looked at.
        EXPECT_EQ(dlg->texts().last(), QStringLiteral("Póliza generada exitosamente"));
    }
}

TEST_F(SupervisionProv, EntryBalancesAndOpensFromTheMenu) {
    corre(QStringLiteral("2024"), QStringLiteral("5"));
    // The title is the firm's name followed by the suffix handed to the registry.
    EXPECT_EQ(w->windowTitle(), QStringLiteral("ESCUELA KEMPER URGATE SA DE CV  -  SUPERVISIÓN DE PROVEEDORES"));
    ModeloRejilla *m = TfrmSupervisionProv::Modelo(w->ui->grdPoliza);
    const int ultima = m->rowCount() - 1;
    EXPECT_EQ(m->celda(2, ultima), QStringLiteral("SUMAS IGUALES"));
    // May's four invoices: 1,160 + 1,725 + 580 + 232 each side.
    EXPECT_EQ(m->celda(4, ultima), QStringLiteral("3,697.00"));
    EXPECT_EQ(m->celda(5, ultima), QStringLiteral("3,697.00"));
    ModeloRejilla *d = TfrmSupervisionProv::Modelo(w->ui->grdPolizaDet);
    // The entry per invoice has its sums one column further right than the general entry, in 5 and
    // 6 instead of 4 and 5.
    const int total = d->rowCount() - 1;
    EXPECT_EQ(d->celda(3, total), QStringLiteral("Total póliza: "));
    EXPECT_EQ(d->celda(5, total), QStringLiteral("3,697.00"));
    EXPECT_EQ(d->celda(6, total), QStringLiteral("3,697.00"));
    EXPECT_EQ(m->celda(0, 1), QStringLiteral("PÓLIZA DE PROVEEDORES MAYO 2024"));
}

// Enter in the month fills the month's supplier entries and shows the last
// one alone; "TODAS" shows every invoice again.
TEST_F(SupervisionProv, EnterInTheMonthShowsTheLastSupplierEntry) {
    const auto poliza = [this](int numero) {
        exec(QStringLiteral("INSERT INTO polizas (idempresa, idsucursal, numpoliza, ejercicio, mes, idtipopoliza, "
                            "fecha) VALUES (1, 1, :n, 2024, 5, (SELECT idtipopoliza FROM \"tipos polizas\" "
                            "WHERE tipopoliza = 'Prov'), :f)"),
             {{"n", numero}, {"f", QDateTime(QDate(2024, 5, 31), QTime(12, 0))}});
        return int(uno(QStringLiteral("SELECT MAX(idpoliza) FROM polizas"), {}));
    };
    const int primera = poliza(1), segunda = poliza(2);
    // Every invoice of the seeded suppliers goes to the first entry, then the next update moves
    // invoice 3 to the second; in the opposite order the second entry would end up empty.
    exec(QStringLiteral("UPDATE facturas SET idpoliza = :p WHERE tipofactura = 'Proveedor' AND idproveedor > 9000"),
         {{"p", primera}});
    exec(QStringLiteral("UPDATE facturas SET idpoliza = :p WHERE tipofactura = 'Proveedor' AND numfactura = 3"),
         {{"p", segunda}});
    // July is run first so that May's grids can only come from the Enter key below, not from the
    // button.
    corre(QStringLiteral("2024"), QStringLiteral("7"));
    w->ui->edtMes->setText(QStringLiteral("5"));
    QTest::keyClick(w->ui->edtMes, Qt::Key_Return);
    EXPECT_EQ(w->ui->cbxNumPoliza->count(), 3);
    EXPECT_EQ(w->ui->cbxNumPoliza->itemText(0), QStringLiteral("TODAS"));
    EXPECT_EQ(w->ui->cbxNumPoliza->currentText(), QStringLiteral("2"));
    // The list shows the entry's number, 2, while IDPoliza holds the id of its row.
    EXPECT_EQ(w->IDPoliza, segunda);
    // Invoice 3 is the only one in the second entry and the only one of a services supplier, so
    // the files of the services filter fit here without any filter set.
    EXPECT_EQ(texto(w->ui->grdFacProv, 1), esperado(QStringLiteral("prov_mayo_servicios_lista.txt")));
    EXPECT_EQ(texto(w->ui->grdPoliza, 3), esperado(QStringLiteral("prov_mayo_servicios_poliza.txt")));
    // Index 0 is "TODAS"; the button is then pressed to list the month again without the entry.
    w->ui->cbxNumPoliza->setCurrentIndex(0);
    w->ui->btnEjecutar->click();
    EXPECT_EQ(texto(w->ui->grdFacProv, 1), esperado(QStringLiteral("prov_mayo_lista.txt")));
}

}  // namespace
