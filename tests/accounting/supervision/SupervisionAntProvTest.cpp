// The supplier-advance review of a month: the applications of the month's
// advances listed by supplier and document, and the entry of the
// applications to invoices, against expected grids in pesos and in dollars.
// The advances, their applications and the ledger lines go through the
// write routines.
#include "accounting/supervision/TfrmSupervisionAntProv.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/sheet/ReporteRejilla.h"
#include "shell/VentanasRegistro.h"
#include "tests/accounting/supervision/ComprasFixture.h"
#include "tests/accounting/supervision/RejillaTexto.h"
#include "ui_TfrmSupervisionAntProv.h"

#include <QPointer>
#include <QTableView>
#include <QTest>

namespace {

using qv::test::rejillaEsperada;
using qv::test::textoRejilla;

// Checks the supplier-advance review window against expected files and through direct clicks.
// SetUp writes suppliers, invoices, the cheques that pay the advances, the advances and their
// applications, in the order in which the ids are needed. corre() opens the window on first use
// and runs a month for one kind of supplier and currency. One test compares the list and the entry
// for three such choices; the other works on a filled list, looking at the selected supplier, the
// printed headers and the clearing after a change of kind.
class SupervisionAntProv : public qv::test::ComprasProveedor {
protected:
    void SetUp() override {
        ComprasProveedor::SetUp();
        if (IsSkipped()) return;
        const int pesos = moneda("Pesos");
        const int dolares = moneda("Dólares");
        // The id 9001 links the rows, while the number 9501 is what the window shows beside the
        // name.
        proveedor(9001, 9501, "ACEROS DEL NORTE", pesos, "Bienes");
        proveedor(9002, 9502, "GLOBAL PARTS INC", dolares, "Bienes");
        const int a = factura(11, 9001, pesos, QDate(2024, 5, 4), 1000, 160, 0, 1160, 10000);
        const int b = factura(12, 9001, pesos, QDate(2024, 5, 21), 200, 32, 0, 232, 10000);
        const int e = factura(13, 9001, pesos, QDate(2024, 6, 5), 300, 48, 0, 348, 10000);
        const int c = factura(14, 9002, dolares, QDate(2024, 5, 9), 100, 0, 0, 100, 175000);
        // The payments exist before the advances because their ids are passed on as idCheque.
        const int ch = cheque(QStringLiteral("Cheque"), 15, QDate(2024, 5, 2));
        const int tr = cheque(QStringLiteral("Transferencia"), 3, QDate(2024, 5, 8));
        // One advance applied to two invoices and a second one to the first
        // invoice; a May advance applied to a June invoice; a June advance
        // out of the month; a dollar advance at 17.00 on an invoice at 17.50.
        const int a1 = anticipo("Proveedor", 1, 9001, QDate(2024, 5, 2), "1000", "1", pesos, ch);
        const int a2 = anticipo("Proveedor", 2, 9001, QDate(2024, 5, 10), "500", "1", pesos, ch);
        const int a5 = anticipo("Proveedor", 5, 9001, QDate(2024, 5, 25), "348", "1", pesos, ch);
        const int a4 = anticipo("Proveedor", 4, 9001, QDate(2024, 6, 3), "100", "1", pesos, ch);
        const int a3 = anticipo("Proveedor", 3, 9002, QDate(2024, 5, 8), "100", "17", dolares, tr);
        aplica(a1, a, "800", QDate(2024, 5, 4), {{"201", "Cargo", "800"}, {"108", "Abono", "800"}});
        // Invoice 12 totals 232: 200 from this May advance and 32 from the June one below.
        aplica(a1, b, "200", QDate(2024, 5, 21), {{"201", "Cargo", "200"}, {"108", "Abono", "200"}});
        aplica(a2, a, "360", QDate(2024, 5, 12), {{"201", "Cargo", "360"}, {"108", "Abono", "360"}});
        // The application is dated in June but its advance is of May, and May's entry includes it:
        // the date of the advance decides the month.
        aplica(a5, e, "348", QDate(2024, 6, 5), {{"201", "Cargo", "348"}, {"108", "Abono", "348"}});
        // The reverse case: a May invoice paid from a June advance, so these 32 stay out of May.
        aplica(a4, b, "32", QDate(2024, 6, 3), {{"201", "Cargo", "32"}, {"108", "Abono", "32"}});
        // A receipt with both retentions: listed, its movements not in the entry.
        exec(QStringLiteral("INSERT INTO recibos (idempresa, idsucursal, idproveedor, tiporecibo, numrecibo, "
                            "fecharecibo, subtotal, iva, retiva, retisr, totalpagar, saldoapagar) VALUES (1, 1, 9001, "
                            "'Proveedor', 31, :f, 1000000, 160000, 100000, 100000, 960000, 960000)"),
             {{"f", QDateTime(QDate(2024, 5, 14), QTime(9, 0))}});
        const int r = int(uno(QStringLiteral("SELECT MAX(idrecibo) FROM recibos")));
        // The receipt is worth 100 + 16 - 10 - 10 = 96, applied here in full.
        aplica(a2, r, "96", QDate(2024, 5, 14), {{"201", "Cargo", "96"}, {"108", "Abono", "96"}}, true);
        // The invoice is cancelled at its own rate, 100 x 17.50 = 1,750, and the advance at 17.00
        // = 1,700; the 50 between them go to 407.1 so that the entry balances.
        aplica(a3, c, "100", QDate(2024, 5, 9),
               {{"204", "Cargo", "1750"}, {"110", "Abono", "1700"}, {"407.1", "Abono", "50"}});
    }
    void TearDown() override {
        // Deleted ahead of the base TearDown so that the window does not outlive what the fixture
        // provides.
        if (w) delete w.data();
        ComprasProveedor::TearDown();
    }
    // The payment of an advance from the demo bank account.
    int cheque(const QString &tipo, int numero, const QDate &fecha) {
        exec(QStringLiteral("INSERT INTO cheques (idempresa, idsucursal, idbancocuenta, tipocheque, numcheque, "
                            "ejercicio, mes, fecha) VALUES (1, 1, :b, :t, :n, :y, :m, :f)"),
             {{"b", cuenta(QStringLiteral("102.1"))},
              {"t", tipo},
              {"n", numero},
              {"y", fecha.year()},
              {"m", fecha.month()},
              {"f", QDateTime(fecha, QTime(9, 0))}});
        return int(uno(QStringLiteral("SELECT MAX(idcheque) FROM cheques"), {}));
    }
    void corre(QRadioButton *(Ui::TfrmSupervisionAntProv::*tipo), const char *mes) {
        // Later calls reuse the open window, so a case starts from the grids the previous one
        // left.
        if (!w) {
            w = static_cast<TfrmSupervisionAntProv *>(
                qv::shell::VentanasRegistro::abre(QStringLiteral("TfrmSupervisionAntProv"), &menu,
                                                  QStringLiteral("  -  SUPERVISIÓN DE ANTICIPOS DE PROVEEDORES"), {}));
            w->show();
        }
        (w->ui.get()->*tipo)->click();
        w->ui->edtEjercicio->setText(QStringLiteral("2024"));
        w->ui->edtMes->setText(QString::fromLatin1(mes));
        QTest::keyClick(w->ui->edtMes, Qt::Key_Return);
    }
    QWidget menu;
    QPointer<TfrmSupervisionAntProv> w;
};

using U = Ui::TfrmSupervisionAntProv;

// May in pesos comes to 800 + 200 + 360 + 348 = 1,708, without the 96 of the receipt and the 32 of
// the June advance. No supplier here is of services, so that case must end in an entry of 0.00.
TEST_F(SupervisionAntProv, ApplicationsAndEntryOfAMonthMatchTheirExpectedGrids) {
    struct Caso {
        const char *nombre;
        QRadioButton *U::*tipo;
        const char *mes;
        const char *total;  // both sides of the entry
    } casos[] = {{"antprov_pesos_mayo", &U::rbtBienesMN, "5", "1,708.00"},
                 {"antprov_dolares_mayo", &U::rbtBienesDlls, "5", "1,750.00"},
                 {"antprov_servicios_mayo", &U::rbtServiciosMN, "5", "0.00"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        dlg->clear();
        corre(c.tipo, c.mes);
        const QString p = QString::fromLatin1(c.nombre);
        // The case name is also the stem of its two files, so renaming a case means renaming them.
        EXPECT_EQ(textoRejilla(w->ui->grdAntProv, 0), rejillaEsperada(p + QStringLiteral("_lista.txt")));
        EXPECT_EQ(textoRejilla(w->ui->grdPolAntProv, 1), rejillaEsperada(p + QStringLiteral("_poliza.txt")));
        ModeloRejilla *m = MarcoReporte::Modelo(w->ui->grdPolAntProv);
        // The sums are expected in the last row, so a row added below them breaks the checks that
        // follow. celda takes the column first and then the row.
        const int u = m->rowCount() - 1;
        EXPECT_EQ(m->celda(2, u), QStringLiteral("SUMAS IGUALES"));
        EXPECT_EQ(m->celda(4, u), QString::fromLatin1(c.total));
        EXPECT_EQ(m->celda(5, u), QString::fromLatin1(c.total));
        EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Póliza generada exitosamente")});
    }
    EXPECT_EQ(w->windowTitle(),
              QStringLiteral("ESCUELA KEMPER URGATE SA DE CV  -  SUPERVISIÓN DE ANTICIPOS DE PROVEEDORES"));
}

TEST_F(SupervisionAntProv, ClickedRowShowsItsSupplierAndAChangeOfKindClears) {
    corre(&U::rbtBienesMN, "5");
    ModeloRejilla *m = MarcoReporte::Modelo(w->ui->grdAntProv);
    // Clicks the middle of column 2 in the given row and returns the label as it stands
    // afterwards. visualRect works in viewport coordinates, which is why the click goes to the
    // viewport and not to the table. Unlike celda, index takes the row first.
    const auto clic = [&](int fila) {
        const QRect r = w->ui->grdAntProv->visualRect(m->index(fila, 2));
        QTest::mouseClick(w->ui->grdAntProv->viewport(), Qt::LeftButton, {}, r.center());
        return w->ui->lblProveedor->text();
    };
    EXPECT_EQ(clic(3), QStringLiteral("9501   ACEROS DEL NORTE"));
    // The closing total belongs to no supplier, so the click must also empty the label left by the
    // one before.
    EXPECT_EQ(clic(m->rowCount() - 1), QString());  // "Total de Anticipos aplicados"
    EXPECT_GT(w->FilasTotales.size(), 1);
    // On paper each column is headed by its group and its own header.
    const auto reporte = w->Reporte(w->ui->grdAntProv, {QStringLiteral("ANTICIPOS")});
    // Columns 3 and 11 have the same header, IMPORTE, and the group line above it is what tells
    // them apart.
    EXPECT_EQ(reporte->encabezado(3), QStringLiteral("PROVEEDORES DE BIENES M.N.\nIMPORTE"));
    EXPECT_EQ(reporte->encabezado(11), QStringLiteral("APLICACIÓN DE ANT. PROV. DE BIENES M.N.\nIMPORTE"));
    // The click alone, without Return, must update both fields and clear the grids.
    w->ui->rbtServiciosDlls->click();
    EXPECT_EQ(w->TipoMoneda, QStringLiteral("Dólares"));
    EXPECT_EQ(w->TipoProveedor, QStringLiteral("Servicios"));
    // The model is fetched again after the click, so the checks do not depend on the earlier
    // pointer.
    ModeloRejilla *n = MarcoReporte::Modelo(w->ui->grdAntProv);
    EXPECT_EQ(n->rowCount(), 3);
    EXPECT_EQ(n->celda(1, 0), QStringLiteral("PROVEEDORES DE SERVICIOS DLLS."));
    // In the dollar layout the second group starts at column 6.
    EXPECT_EQ(n->celda(6, 0), QStringLiteral("APLICACIÓN DE ANT. PROV. DE SERVICIOS DLLS."));
    // From row 3 on, one blank row of six cells is left, which reads as five bars.
    EXPECT_EQ(textoRejilla(w->ui->grdPolAntProv, 3), QStringLiteral("|||||\n"));
}

}  // namespace
