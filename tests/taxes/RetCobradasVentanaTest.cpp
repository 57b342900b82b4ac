// The report of IVA retained at 4 % by customers: two invoices of one
// customer collected on deposit slips (one in the month after), an invoice
// without the 4 % retention left out, the totals by customer, month and
// report (an invoice collected in a later month listed again there), and
// the range refusals.
#include "platform/sheet/LectorLibro.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Modal.h"
#include "shell/VentanasRegistro.h"
#include "taxes/TfrmRepRetCobradasEnt.h"
#include "tests/taxes/IVAFixture.h"
#include "ui_TfrmRepRetCobradasEnt.h"

#include <QFileDialog>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

using qv::Currency;

namespace {

// The report window is opened through the registry on the books of the base fixture. `flete`
// writes invoices straight to the database, `ejecuta` runs the report over a range of months, and
// `m` and `fila` read the resulting grid.
class RetCobradasVentana : public qv::test::IVAFlujoDb {
protected:
    void SetUp() override {
        IVAFlujoDb::SetUp();
        if (IsSkipped()) return;
        // All the invoices go to this one customer, which is what lets the test check the grouping
        // and the repeated rows.
        idCliente = int(uno(QStringLiteral("SELECT MIN(idcliente) FROM clientes WHERE idempresa = 1")));
        ASSERT_GT(idCliente, 0);
        w = static_cast<TfrmRepRetCobradasEnt *>(qv::shell::VentanasRegistro::abre(
            QStringLiteral("TfrmRepRetCobradasEnt"), nullptr,
            QStringLiteral("  -  REPORTE DE RETENCIONES COBRADAS Y ENTERADAS POR CLIENTES"), {}));
        ASSERT_NE(w.data(), nullptr);
    }
    void TearDown() override {
        // The window goes before the base fixture is taken down.
        delete w.data();
        IVAFlujoDb::TearDown();
    }
    // A customer invoice of freight: subtotal, 16 % IVA and the retention
    // at `porcentaje` % of the subtotal.
    int flete(int numero, const QDate &fecha, double subtotal, int porcentaje) {
        // For 1,000.00 at 4 %: IVA 160.00, retention 40.00, and a total of 1,000.00 + 160.00 -
        // 40.00 = 1,120.00.
        const Currency s = pesos(subtotal), iva = pesos(subtotal * 0.16), ret = pesos(subtotal * porcentaje / 100.0);
        Tfunc::FacturaMaestro m;
        m.idEmpresa = m.idSucursal = 1;
        m.idCliente = idCliente;
        m.tipoFactura = QStringLiteral("Cliente");
        m.tipoPago = QStringLiteral("Crédito");
        m.serie = QStringLiteral("F");
        m.numFactura = numero;
        m.idMoneda = 1;
        m.fechaFactura = QDateTime(fecha, QTime(10, 0));
        m.importe = m.subtotal = m.subtotalAntRet = s;
        m.iva = iva;
        m.retIVA = ret;
        m.tieneRetenciones = true;
        m.totalPagar = s + iva - ret;
        const int id = f().AltaFacturaMaestro(m);
        // An expectation rather than an assertion, since a fatal assertion cannot be used in a
        // function that returns a value.
        EXPECT_GT(id, 0) << f().MensajeError.toStdString();
        Tfunc::FacturaDetalle d;
        // The master goes first because its id ties the line to it. The single line repeats the
        // master's amounts, so both add up alike.
        d.idFactura = id;
        d.descripcion = QStringLiteral("Flete");
        d.cantidad = Currency(1);
        d.importe = d.subtotal = d.subtotalAntRet = s;
        d.porcentajeIVA = Currency(16);
        d.iva = iva;
        // The rate is written only on the line; the master carries just the amount retained.
        d.porcentajeRetIVA = Currency(porcentaje);
        d.retIVA = ret;
        d.tieneRetenciones = true;
        d.totalPagar = s + iva - ret;
        d.fechaRegistro = m.fechaFactura;
        d.idCuentaContable = cuenta(QStringLiteral("401.1"));
        EXPECT_GT(f().AltaFacturaDetalle(d), 0) << f().MensajeError.toStdString();
        return id;
    }
    ModeloRejilla *m() const { return TfrmRepRetCobradasEnt::Modelo(w->ui->grdGuias); }
    // Both ends are included, and `celda` takes the column before the row.
    QStringList fila(int f, int desde, int hasta) const {
        QStringList l;
        for (int c = desde; c <= hasta; ++c) l << m()->celda(c, f);
        return l;
    }
    void ejecuta(const char *ini, const char *fin, const char *anio) {
        w->ui->edtMesIni->setText(QString::fromLatin1(ini));
        w->ui->edtMesFin->setText(QString::fromLatin1(fin));
        w->ui->edtEjercicio->setText(QString::fromLatin1(anio));
        QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    }
    int idCliente = 0;
    QPointer<TfrmRepRetCobradasEnt> w;
};

TEST_F(RetCobradasVentana, FacturasConRetencionDelCuatroPorCientoYSusCobros) {
    const int a = flete(101, QDate(2025, 1, 10), 1000, 4);
    // Its id is not kept because it is never collected: it appears in January only.
    flete(102, QDate(2025, 1, 20), 500, 4);
    flete(103, QDate(2025, 1, 22), 800, 10);  // not a 4 % retention
    // The report shows the first of the two dates, 05/02/2025, as that of the collection.
    cobro(a, 1120, QDate(2025, 2, 5), QDate(2025, 2, 6));
    ejecuta("1", "2", "2025");
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'|').toStdString();
    QStringList filas;
    // Row 0 is the heading and column 0 is empty, so both are left out.
    for (int f = 1; f < m()->rowCount(); ++f) filas << fila(f, 1, 12).join(u'|');
    // The name depends on the books, so it is taken from the grid and only its indent is checked.
    const QString cliente = m()->celda(1, 1);
    EXPECT_TRUE(cliente.startsWith(QStringLiteral("  "))) << cliente.toStdString();
    // F101 appears in January, when issued, without its collection, and again in February with it.
    // The grand total therefore counts it twice: 1,500.00 + 1,000.00 = 2,500.00, and retentions
    // 60.00 + 40.00 = 100.00, but 1,120.00 collected once. F103 is in no sum.
    const QStringList esperado{
        cliente + QStringLiteral("|||||||||||"),
        QStringLiteral("10/01/2025|  F101|||1,000.00|160.00|40.00|1,120.00||||"),
        QStringLiteral("20/01/2025|  F102|||500.00|80.00|20.00|560.00||||"),
        QStringLiteral("TOTAL CTE||0.00|0.00|1,500.00|240.00|60.00|1,680.00|||0.00|0.00"),
        QStringLiteral("TOTAL ENERO||0.00|0.00|1,500.00|240.00|60.00|1,680.00|||0.00|0.00"),
        // The same customer after the month's break: no header again.
        QStringLiteral("10/01/2025|  F101|||1,000.00|160.00|40.00|1,120.00|05/02/2025||1,120.00|"),
        QStringLiteral("TOTAL CTE||0.00|0.00|1,000.00|160.00|40.00|1,120.00|||1,120.00|0.00"),
        QStringLiteral("TOTAL FEBRERO||0.00|0.00|1,000.00|160.00|40.00|1,120.00|||1,120.00|0.00"),
        QStringLiteral("      GRAN TOTAL ||0.00|0.00|2,500.00|400.00|100.00|2,800.00|||1,120.00|0.00"),
    };
    EXPECT_EQ(filas, esperado);

    // The workbook holds the grid (its empty first column left out), the
    // grand total as numbers.
    QTemporaryDir dir;
    {
        // Set up before the click, because the modal dialog holds the click until it is closed.
        qv::ui::ScopedModalDriver d([&](QDialog &x) {
            auto &archivo = static_cast<QFileDialog &>(x);
            archivo.selectFile(dir.filePath(QStringLiteral("retenciones.xlsx")));
            // QFileDialog makes `accept` protected; through QDialog it is public, and the virtual
            // call still runs the file dialog's own.
            static_cast<QDialog &>(archivo).accept();
        });
        w->ui->btnEnviarXLS->click();
    }
    EXPECT_EQ(w->TituloReporte, QStringLiteral("RET. COBRADAS Y ENTERADAS DE Ene-Feb 2025"));
    qv::sheet::HojaLeida hoja;
    QString error;
    // Read while `dir` is alive, since the directory is removed with it.
    ASSERT_TRUE(qv::sheet::LectorLibro::leeHojaActiva(w->ArchivoExportado, hoja, error)) << error.toStdString();
    bool hayGranTotal = false;
    for (int f = 0; f < hoja.rowCount(); ++f)
        if (hoja.celda(f, 0).trimmed() == QStringLiteral("GRAN TOTAL")) {
            hayGranTotal = true;
            // Without the first column everything moves one to the left: the subtotal from 5 to 4,
            // the retention from 7 to 6, the collected amount from 11 to 10. Text would have read
            // "2,500.00".
            EXPECT_EQ(hoja.celda(f, 4), QStringLiteral("2500"));
            EXPECT_EQ(hoja.celda(f, 6), QStringLiteral("100"));
            EXPECT_EQ(hoja.celda(f, 10), QStringLiteral("1120"));
        }
    // Without this flag a sheet lacking the row would pass with nothing compared.
    EXPECT_TRUE(hayGranTotal);

    ejecuta("3", "2", "2025");
    EXPECT_EQ(dlg->lastText(), QStringLiteral("El mes inicial no puede ser mayor al final, verifique"));
    ejecuta("1", "2", "1900");
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Debe capturar un ejercicio válido, verifique"));
    // The heading and the nine rows of the first run: neither refused range touched the grid.
    EXPECT_EQ(m()->rowCount(), 10);
}

}  // namespace
