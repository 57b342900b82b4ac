// The general sales journal on documents of customers of its own in March
// 2030: two active invoices of two customers (with their lines), one
// cancelled invoice, a remission, an invoice of April; each run's rows and
// totals against its expected rows, the filters and groupings, the product
// lines and the workbook read back.
#include "platform/sheet/LectorLibro.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/sheet/ReporteRejilla.h"
#include "platform/ui/Modal.h"
#include "reports/TfrmRepDiarioVtasGral.h"
#include "shell/VentanasRegistro.h"
#include "tests/data/facturas/FacturasFixture.h"
#include "tests/reports/EstadosSoporte.h"
#include "tests/support/ScriptedDialogs.h"
#include "ui_TfrmRepDiarioVtasGral.h"

#include <QFileDialog>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using qv::test::money;

namespace {

class DiarioVtasGral : public qv::test::Facturas {
public:
    void SetUp() override {
        Facturas::SetUp();
        if (IsSkipped()) return;
        dlg = std::make_unique<qv::ui::ScriptedDialogs>();
        uno_ = qv::test::estados::altaCliente(f(), 9701, "DIARIO UNO SA", moneda, "DUN010101AB1");
        dos_ = qv::test::estados::altaCliente(f(), 9702, "DIARIO DOS SA", moneda, "DDO010101AB1");
        ASSERT_GT(uno_, 0);
        ASSERT_GT(dos_, 0);
        vendedor_ = int(uno("SELECT MIN(idvendedor) FROM vendedores WHERE idempresa = 1"));
        const int a = factura(uno_, 901, "100", QDate(2030, 3, 2), vendedor_);
        ASSERT_GT(f().AltaFacturaDetalle(linea(a, "60")), 0) << f().MensajeError.toStdString();
        ASSERT_GT(f().AltaFacturaDetalle(linea(a, "40")), 0) << f().MensajeError.toStdString();
        const int b = factura(dos_, 902, "1250.50", QDate(2030, 3, 5), 0);
        ASSERT_GT(f().AltaFacturaDetalle(linea(b, "1250.50")), 0) << f().MensajeError.toStdString();
        const int c = factura(uno_, 903, "10", QDate(2030, 3, 6), 0);
        ASSERT_GT(f().CancelarFactura(c), 0) << f().MensajeError.toStdString();
        factura(dos_, 904, "999", QDate(2030, 4, 1), 0);

        Tfunc::DocumentoVenta r;
        r.idEmpresa = r.idSucursal = 1;
        r.idCliente = dos_;
        r.prefijo = QStringLiteral("R");
        r.numero = 77;
        r.idMoneda = moneda;
        r.fecha = QDateTime(QDate(2030, 3, 3), QTime(11, 0));
        r.importe = r.subtotal = r.subtotalAntRet = money("50");
        r.iva = money("8");
        r.totalPagar = money("58");
        r.tipoPago = QStringLiteral("CONTADO");
        const int rem = f().AltaRemision(r);
        ASSERT_GT(rem, 0) << f().MensajeError.toStdString();
        Tfunc::LineaVenta l;
        l.idDocumento = rem;
        l.descripcion = QStringLiteral("Flete");
        l.precioUnitario = 25;
        l.cantidad = money("2");
        l.importe = l.subtotal = l.subtotalAntRet = money("50");
        l.iva = money("8");
        l.totalPagar = money("58");
        l.fechaRegistro = r.fecha;
        ASSERT_GT(f().AltaRemisionDetalle(l), 0) << f().MensajeError.toStdString();
    }
    void TearDown() override {
        if (w) delete w.data();
        dlg.reset();
        Facturas::TearDown();
    }
    // An invoice of `subtotal` plus 16 % IVA.
    int factura(int idCliente, qint64 numero, const char *subtotal, const QDate &dia, int idVendedor) {
        Tfunc::FacturaMaestro m = maestro(numero, "D");
        m.idCliente = idCliente;
        m.idVendedor = idVendedor;
        m.importe = m.subtotal = money(subtotal);
        m.iva = qv::Currency::fromRaw(m.subtotal.raw() * 16 / 100);
        m.totalPagar = m.subtotalAntRet = m.subtotal + m.iva;
        m.fechaFactura = QDateTime(dia, QTime(9, 0));
        const int id = f().AltaFacturaMaestro(m);
        EXPECT_GT(id, 0) << f().MensajeError.toStdString();
        return id;
    }
    TfrmRepDiarioVtasGral *abre() {
        w = new TfrmRepDiarioVtasGral;
        w->show();
        w->ui->dtpFechaInicial->setDate(QDate(2030, 3, 1));
        w->ui->dtpFechaFinal->setDate(QDate(2030, 3, 31));
        return w;
    }
    void corre() {
        dlg->clear();
        QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
        EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'\n').toStdString();
    }
    // A click on a grouping's round mark.
    static void marca(QRadioButton *r) { QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(6, r->height() / 2)); }
    // The data rows below the five fixed rows against their expected rows.
    void comoEsperado(const char *nombre) {
        qv::test::estados::comoEsperado(qv::test::estados::volcado(w->ui->grdDiarioGral, 5), nombre);
    }

    std::unique_ptr<qv::ui::ScriptedDialogs> dlg;
    QPointer<TfrmRepDiarioVtasGral> w;
    int uno_ = 0, dos_ = 0, vendedor_ = 0;
};

// The sale type, document type, grouping and filter of each run against its
// expected rows: the period's own documents only, the general totals of the
// rows shown, the columns a grouping names hidden.
TEST_F(DiarioVtasGral, RunsAgainstTheirExpectedRows) {
    ASSERT_TRUE(qv::shell::VentanasRegistro::registrada(QStringLiteral("TfrmRepDiarioVtasGral")));
    struct Caso {
        const char *esperado;
        int venta, documento;
        QRadioButton *Ui::TfrmRepDiarioVtasGral::*grupo;
        const char *cliente;  // the customer chosen in the list
        QList<int> ocultas;
    };
    const Caso casos[] = {
        {"diario_facturas", 0, 0, nullptr, nullptr, {}},
        {"diario_cancelados", 0, 1, nullptr, nullptr, {}},
        {"diario_por_cliente", 2, 2, &Ui::TfrmRepDiarioVtasGral::rdbCliente, nullptr, {5, 6}},
        {"diario_por_vendedor", 2, 0, &Ui::TfrmRepDiarioVtasGral::rdbVendedor, nullptr, {7}},
        {"diario_remisiones_dos", 1, 0, nullptr, "DIARIO DOS SA", {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.esperado);
        abre();
        w->ui->cbxTipoVenta->setCurrentIndex(c.venta);
        w->ui->cbxTipoDocumento->setCurrentIndex(c.documento);
        if (c.grupo) marca(w->ui.get()->*c.grupo);
        if (c.cliente) w->ui->cbxCliente->setCurrentIndex(w->ui->cbxCliente->findText(QString::fromLatin1(c.cliente)));
        corre();
        comoEsperado(c.esperado);
        for (int col = 0; col < 13; ++col)
            EXPECT_EQ(w->ui->grdDiarioGral->isColumnHidden(col), c.ocultas.contains(col)) << col;
        delete w.data();
    }
}

// The period's title rows, the grouping taken back, the product lines below
// each document with no totals, and an empty period with zero totals.
TEST_F(DiarioVtasGral, ProductLinesAndAnEmptyPeriod) {
    abre();
    auto *m = static_cast<ModeloRejilla *>(w->ui->grdDiarioGral->model());
    marca(w->ui->rdbSucursal);
    EXPECT_EQ(w->GrupoElegido(), TfrmRepDiarioVtasGral::Grupo::Sucursal);
    marca(w->ui->rdbCliente);
    EXPECT_FALSE(w->ui->rdbSucursal->isChecked());
    EXPECT_EQ(w->GrupoElegido(), TfrmRepDiarioVtasGral::Grupo::Cliente);
    marca(w->ui->rdbCliente);
    EXPECT_EQ(w->GrupoElegido(), TfrmRepDiarioVtasGral::Grupo::Ninguno);
    w->ui->cbxTipoVenta->setCurrentIndex(2);
    w->ui->chkIncluirDet->setChecked(true);
    corre();
    EXPECT_EQ(m->celda(0, 2), QStringLiteral("  Del  01-03-2030  Al  31-03-2030"));
    EXPECT_TRUE(m->celda(0, 3).endsWith(QStringLiteral("Tipo de Moneda: Pesos Mexicanos")));
    comoEsperado("diario_detalle");
    // The rows in view have the heights a fit of every row gives them.
    QTableView *g = w->ui->grdDiarioGral;
    QList<int> vistas;
    for (int r = 0; r < m->rowCount() && g->rowViewportPosition(r) < g->viewport()->height(); ++r)
        vistas << g->rowHeight(r);
    ASSERT_GT(vistas.size(), 5);
    g->resizeRowsToContents();
    for (int r = 0; r < vistas.size(); ++r) EXPECT_EQ(vistas[r], g->rowHeight(r)) << r;

    w->ui->chkIncluirDet->setChecked(false);
    w->ui->dtpFechaInicial->setDate(QDate(2030, 5, 1));
    w->ui->dtpFechaFinal->setDate(QDate(2030, 5, 31));
    corre();
    comoEsperado("diario_vacio");
    EXPECT_TRUE(w->TotalPagar.isZero());
}

// The workbook holds the grid as shown, amounts as numbers; its proposed
// name carries the day.
TEST_F(DiarioVtasGral, ExcelExportReadsBack) {
    abre();
    w->Hoy = [] { return QDate(2030, 3, 31); };
    corre();
    QTemporaryDir dir;
    const QString libro = dir.filePath(QStringLiteral("diario.xlsx"));
    QString propuesto;
    {
        qv::ui::ScopedModalDriver d([&](QDialog &dl) {
            propuesto = static_cast<QFileDialog &>(dl).selectedFiles().value(0);
            static_cast<QFileDialog &>(dl).selectFile(libro);
            dl.accept();
        });
        QTest::mouseClick(w->ui->btnEnviarXLS, Qt::LeftButton);
    }
    EXPECT_TRUE(propuesto.contains(QStringLiteral("DIARIO DE VENTAS GRAL. 31-03-2030"))) << propuesto.toStdString();
    ASSERT_EQ(w->ArchivoExportado, libro);
    qv::sheet::HojaLeida hoja;
    QString error;
    ASSERT_TRUE(qv::sheet::LectorLibro::leeHojaActiva(libro, hoja, error)) << error.toStdString();
    QString filas;
    for (const QStringList &f : hoja.filas) filas += f.join(u'|') + u'\n';
    EXPECT_TRUE(filas.contains(QStringLiteral("DIARIO DE VENTAS (POR ORDEN SELECCIONADO)"))) << filas.toStdString();
    EXPECT_TRUE(filas.contains(QStringLiteral("|DIARIO DOS SA|"))) << filas.toStdString();
    EXPECT_TRUE(filas.contains(QStringLiteral("TOTAL GENERAL|1350.5|216.08|1566.58"))) << filas.toStdString();
}

// On paper: the print date line, the report's title line and the grid's
// figures.
TEST_F(DiarioVtasGral, PrintedReport) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "no pdftotext";
    abre();
    corre();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("diario.pdf"));
    w->Reporte(w->ui->grdDiarioGral, {QStringLiteral("Diario de Ventas General")}, true)->exportaPdf(pdf);
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(texto.contains(QStringLiteral("Fecha de impresión"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Diario de Ventas General"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("1,566.58"))) << texto.toStdString();
}

}  // namespace
