// The sales review of a month: the invoice list by customer with its totals
// and the month's sales entry, each checked against its expected grid; the
// entry balances, a major account with debits and credits counts its sums
// once, collections and other months stay out, an empty month shows the
// titles and zero totals.
#include "accounting/supervision/TfrmSupervisionVentas.h"
#include "platform/sheet/LectorLibro.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Modal.h"
#include "shell/VentanasRegistro.h"
#include "tests/accounting/reportes/ReportesFixture.h"
#include "tests/accounting/supervision/RejillaTexto.h"
#include "ui_TfrmSupervisionVentas.h"

#include <QFile>
#include <QFileDialog>
#include <QPointer>
#include <QTableView>
#include <QTemporaryDir>

namespace {

class SupervisionVentas : public qv::test::LibroMayor {
protected:
    void SetUp() override {
        LibroMayor::SetUp();
        if (IsSkipped()) return;
        // May 2024: three invoices of two customers; one carries a discount
        // debited to the sales account, so the sales major account is both
        // debited and credited.  Its collection and a June invoice stay out.
        const int a = factura(1, 7001, "ALFA COMERCIAL", QDate(2024, 5, 3), 1000, 160, 0, 1160);
        const int b = factura(2, 7002, "BETA SERVICIOS", QDate(2024, 5, 9), 500, 80, 5333, 526.67);
        const int c = factura(3, 7001, "ALFA COMERCIAL", QDate(2024, 5, 20), 150, 0, 0, 150);
        const int d = factura(4, 7002, "BETA SERVICIOS", QDate(2024, 6, 2), 700, 112, 0, 812);
        venta(a, QDate(2024, 5, 3), {{"103", "Cargo", "1160"}, {"401.1", "Abono", "1000"}, {"209.1", "Abono", "160"}});
        venta(b, QDate(2024, 5, 9),
              {{"103", "Cargo", "526.67"},
               {"601.3", "Cargo", "53.33"},
               {"401.1", "Abono", "500"},
               {"209.1", "Abono", "80"}});
        venta(c, QDate(2024, 5, 20), {{"103", "Cargo", "100"}, {"401.1", "Cargo", "50"}, {"401.1", "Abono", "150"}});
        venta(d, QDate(2024, 6, 2), {{"103", "Cargo", "812"}, {"401.1", "Abono", "700"}, {"209.1", "Abono", "112"}});
        // The collection of the first invoice: the invoice as source, the
        // voucher as reference; not part of the sales entry.
        const int mov = f().SiguienteNumMovimiento();
        linea(mov, QDate(2024, 5, 25), "102.1", "Cargo", "1160", QStringLiteral("Ingresos"), a, QStringLiteral("Fac"),
              1, QStringLiteral("Ficha"));
        linea(mov, QDate(2024, 5, 25), "103", "Abono", "1160", QStringLiteral("Ingresos"), a, QStringLiteral("Fac"), 1,
              QStringLiteral("Ficha"));
    }
    void TearDown() override {
        if (w) delete w.data();
        LibroMayor::TearDown();
    }
    // A customer invoice header (amounts in pesos, the retained IVA in
    // ten-thousandths of a peso per hundred).
    int factura(int numero, int numCliente, const char *cliente, const QDate &fecha, double subtotal, double iva,
                qint64 retIvaCentesimos, double total) {
        exec(QStringLiteral("INSERT INTO facturas (idempresa, idsucursal, idcliente, numcliente, nomcliente, "
                            "tipofactura, numfactura, numfaccomp, fechafactura, importe, subtotal, iva, retiva, "
                            "totalpagar, saldoapagar, tipocomprobante, usuario) VALUES (1, 1, :id, :num, :nom, "
                            "'Cliente', :n, :nc, :f, :s, :s, :i, :ri, :t, :t, 'ingreso', 'Prueba')"),
             {{"id", numCliente - 7000},
              {"num", numCliente},
              {"nom", QString::fromUtf8(cliente)},
              {"n", numero},
              {"nc", QStringLiteral("A%1").arg(numero)},
              {"f", QDateTime(fecha, QTime(10, 0))},
              {"s", QVariant::fromValue(qint64(subtotal * 10000))},
              {"i", QVariant::fromValue(qint64(iva * 10000))},
              {"ri", QVariant::fromValue(retIvaCentesimos * 100)},
              {"t", QVariant::fromValue(qint64(total * 10000 + 0.5))}});
        return int(uno(QStringLiteral("SELECT MAX(idfactura) FROM facturas"), {}));
    }
    void venta(int idFactura, const QDate &dia, std::initializer_list<Linea> lineas) {
        const int mov = f().SiguienteNumMovimiento();
        for (const auto &[numero, tipo, importe] : lineas)
            linea(mov, dia, numero, tipo, importe, QStringLiteral("Ventas"), idFactura, QStringLiteral("Fac"));
    }
    void corre(const QString &ejercicio, const QString &mes) {
        if (!w) {
            w = new TfrmSupervisionVentas;
            w->show();
        }
        w->ui->edtEjercicio->setText(ejercicio);
        w->ui->edtMes->setText(mes);
        w->ui->btnEjecutar->click();
    }
    static QString texto(QTableView *g, int desde) { return qv::test::textoRejilla(g, desde); }
    static QString esperado(const QString &nombre) { return qv::test::rejillaEsperada(nombre); }
    QPointer<TfrmSupervisionVentas> w;
};

TEST_F(SupervisionVentas, ListAndEntryOfAMonthMatchTheirExpectedGrids) {
    struct Caso {
        const char *ejercicio, *mes, *lista, *poliza, *titulo;
    } casos[] = {
        {"2024", "5", "ventas_lista_mayo.txt", "ventas_poliza_mayo.txt", "PÓLIZA DE VENTAS MAYO 2024"},
        {"2024", "7", "ventas_lista_vacia.txt", "ventas_poliza_vacia.txt", "PÓLIZA DE VENTAS JULIO 2024"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.ejercicio) + "/" + c.mes);
        corre(QString::fromLatin1(c.ejercicio), QString::fromLatin1(c.mes));
        EXPECT_EQ(texto(w->ui->grdVentas, 1), esperado(QString::fromLatin1(c.lista)));
        EXPECT_EQ(texto(w->ui->grdPolVentas, 3), esperado(QString::fromLatin1(c.poliza)));
        // The hidden twin the workbook is written from holds the same entry.
        EXPECT_EQ(texto(w->ui->grdPolVentasImp, 1), texto(w->ui->grdPolVentas, 1));
        EXPECT_EQ(TfrmSupervisionVentas::Modelo(w->ui->grdPolVentas)->celda(0, 1), QString::fromUtf8(c.titulo));
        EXPECT_EQ(dlg->texts().last(), QStringLiteral("Póliza generada exitosamente"));
    }
}

// A year or month left empty (or impossible) is refused with its message, the
// focus on the field; no entry is made and no success is announced.
TEST_F(SupervisionVentas, AnEmptyOrWrongPeriodIsRefusedBeforeAnyEntry) {
    struct Caso {
        const char *ejercicio, *mes, *mensaje;
        bool enEjercicio;
    } casos[] = {
        {"", "", "Capture un ejercicio válido", true},
        {"", "5", "Capture un ejercicio válido", true},
        {"2024", "", "Capture un mes válido", false},
        {"2024", "13", "Capture un mes válido", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.ejercicio) + "/" + c.mes);
        dlg->clear();
        corre(QString::fromLatin1(c.ejercicio), QString::fromLatin1(c.mes));
        EXPECT_EQ(dlg->texts(), QStringList{QString::fromUtf8(c.mensaje)});
        EXPECT_EQ(w->focusWidget(), c.enEjercicio ? w->ui->edtEjercicio : w->ui->edtMes);
        EXPECT_EQ(TfrmSupervisionVentas::Modelo(w->ui->grdPolVentas)->celda(0, 1), QStringLiteral("PÓLIZA DE VENTAS"));
    }
}

TEST_F(SupervisionVentas, EntryBalancesToTheCentAndTotalRowsAreKnown) {
    corre(QStringLiteral("2024"), QStringLiteral("5"));
    ModeloRejilla *m = TfrmSupervisionVentas::Modelo(w->ui->grdPolVentas);
    const int ultima = m->rowCount() - 1;
    EXPECT_EQ(m->celda(2, ultima), QStringLiteral("SUMAS IGUALES"));
    // The DEBE and HABER of the major-account rows add up to the closing
    // row, and both sides equal the month's issuing movements (the
    // collection and June left out): 1,890.00.
    qint64 debe = 0, haber = 0;
    for (int f = 3; f < ultima; ++f) {
        debe += MarcoReporte::ImporteDeCelda(m->celda(4, f));
        haber += MarcoReporte::ImporteDeCelda(m->celda(5, f));
    }
    EXPECT_EQ(debe, 18900000);
    EXPECT_EQ(haber, 18900000);
    EXPECT_EQ(m->celda(4, ultima), QStringLiteral("1,890.00"));
    EXPECT_EQ(m->celda(5, ultima), QStringLiteral("1,890.00"));
    // Selecting an invoice row names its customer.
    w->ui->grdVentas->setCurrentIndex(TfrmSupervisionVentas::Modelo(w->ui->grdVentas)->index(2, 1));
    EXPECT_EQ(w->ui->lblCliente->text(), QStringLiteral("7001   ALFA COMERCIAL"));
}

// The menu item opens the window through the registry with its mode field,
// and the entry exported to a workbook reads back as shown.
TEST_F(SupervisionVentas, OpensFromTheMenuAndExportsTheEntry) {
    QWidget menu;
    auto *v = static_cast<TfrmSupervisionVentas *>(qv::shell::VentanasRegistro::abre(
        QStringLiteral("TfrmSupervisionVentas"), &menu, QStringLiteral("  -  SUPERVISIÓN DE VENTAS"),
        {{QStringLiteral("TipoDocumento"), QStringLiteral("Factura")}}));
    ASSERT_NE(v, nullptr);
    w = v;
    EXPECT_EQ(v->windowTitle(), QStringLiteral("ESCUELA KEMPER URGATE SA DE CV  -  SUPERVISIÓN DE VENTAS"));
    EXPECT_EQ(v->TipoDocumento, QStringLiteral("Factura"));
    corre(QStringLiteral("2024"), QStringLiteral("5"));
    QTemporaryDir dir;
    const QString xlsx = dir.filePath(QStringLiteral("poliza.xlsx"));
    QString propuesto;
    {
        qv::ui::ScopedModalDriver d([&](QDialog &dl) {
            propuesto = static_cast<QFileDialog &>(dl).selectedFiles().value(0);
            static_cast<QFileDialog &>(dl).selectFile(xlsx);
            dl.accept();
        });
        v->ui->btnEnviarXLS->click();
    }
    EXPECT_TRUE(propuesto.endsWith(QStringLiteral("PÓLIZA DE VENTAS MAYO 2024.xlsx"))) << propuesto.toStdString();
    qv::sheet::HojaLeida hoja;
    QString error;
    ASSERT_TRUE(qv::sheet::LectorLibro::leeHojaActiva(xlsx, hoja, error)) << error.toStdString();
    const ModeloRejilla *m = TfrmSupervisionVentas::Modelo(v->ui->grdPolVentas);
    ASSERT_EQ(hoja.rowCount(), m->rowCount());
    EXPECT_EQ(hoja.celda(1, 0), QStringLiteral("PÓLIZA DE VENTAS MAYO 2024"));
    EXPECT_EQ(hoja.celda(m->rowCount() - 1, 2), QStringLiteral("SUMAS IGUALES"));
    EXPECT_EQ(hoja.celda(m->rowCount() - 1, 4), QStringLiteral("1890"));
    EXPECT_EQ(hoja.celda(m->rowCount() - 1, 5), QStringLiteral("1890"));
}

}  // namespace
