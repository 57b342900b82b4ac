// The credit notes sequence, on notes of 2019 of a customer of its own: two
// notes in pesos, one in dollars with two lines on invoices of different
// rates (the note's own rate 0, so each line takes its invoice's); each grid
// against its expected rows, the dollar page shown only when there are
// dollar notes, the workbook read back and the PDF's text.
#include "platform/sheet/LectorLibro.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/sheet/ReporteRejilla.h"
#include "platform/ui/Modal.h"
#include "reports/TfrmRepNotasCredito.h"
#include "shell/VentanasRegistro.h"
#include "tests/data/facturas/FacturasFixture.h"
#include "tests/reports/EstadosSoporte.h"
#include "tests/support/ScriptedDialogs.h"
#include "ui_TfrmRepNotasCredito.h"

#include <QDir>
#include <QFileDialog>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using qv::test::money;

namespace {

using qv::test::estados::comoEsperado;
using qv::test::estados::escribe;

// Drives the credit notes window from typed period to grids, workbook and PDF over rows it writes
// itself. Each test enters invoices first, because a note's lines refer to them by id, then the
// notes, and only then opens the window and runs it for January to December 2019. The fixture
// shares one customer, the dollar currency id and the scripted dialogs between those steps. The
// grids are compared with stored expected rows, and the dollar page must be the current one before
// it is exported.
class NotasCredito : public qv::test::Facturas {
public:
    void SetUp() override {
        Facturas::SetUp();
        // A skip in the base SetUp returns from that function alone, so without this check the
        // lines below would go on without the fixture's data.
        if (IsSkipped()) return;
        dlg = std::make_unique<qv::ui::ScriptedDialogs>();
        dolares = f().IDMonedaPorTipo(QStringLiteral("Dólares"));
        cliente = qv::test::estados::altaCliente(f(), 9661, "SECUENCIA SA", moneda, " SEC010101AB1");
        // A fatal failure here keeps the test body from running, so no test works with an invalid
        // customer id.
        ASSERT_GT(cliente, 0);
    }
    void TearDown() override {
        // The window goes before the dialogs and the base fixture it was opened over. The QPointer
        // is null if the window was not opened or is already gone.
        if (w) delete w.data();
        dlg.reset();
        Facturas::TearDown();
    }
    // Returns the new invoice's id, which the note lines need, not its number. The total is 116
    // whatever the currency, and nota() repeats that figure in its details. The check is an EXPECT
    // because ASSERT cannot be used in a function that returns a value.
    int factura(qint64 numero, int idMoneda, const char *tasa) {
        Tfunc::FacturaMaestro m = maestro(numero, "S", "116");
        m.idCliente = cliente;
        m.idMoneda = m.idMonedaPago = idMoneda;
        m.tipoCambio = qv::Rate::fromString(QString::fromLatin1(tasa));
        m.fechaFactura = QDateTime(QDate(2019, 1, 5), QTime(9, 0));
        const int id = f().AltaFacturaMaestro(m);
        EXPECT_GT(id, 0) << f().MensajeError.toStdString();
        return id;
    }
    struct Linea {
        int idFactura;
        const char *subtotal, *iva;
    };
    void nota(int numero, const QDate &dia, int idMoneda, std::initializer_list<Linea> lineas) {
        Tfunc::Nota n;
        n.idEmpresa = n.idSucursal = 1;
        n.idCliente = cliente;
        n.numNota = numero;
        n.tipoNota = QStringLiteral("Crédito");
        n.tipoFactura = QStringLiteral("Cliente");
        n.fecha = QDateTime(dia, QTime(9, 0));
        n.idMoneda = idMoneda;
        n.tipoCambio = qv::Rate();
        n.serie = QStringLiteral("NC");
        for (const Linea &l : lineas) {
            n.subtotal = n.subtotal + money(l.subtotal);
            n.iva = n.iva + money(l.iva);
        }
        n.totalPagar = n.subtotal + n.iva;
        const int id = f().AltaNota(n);
        ASSERT_GT(id, 0) << f().MensajeError.toStdString();
        for (const Linea &l : lineas) {
            Tfunc::NotaDetalle d;
            d.idNota = id;
            d.idFactura = l.idFactura;
            // Must agree with the total that factura() gives every invoice.
            d.totalFactura = money("116");
            d.subtotal = money(l.subtotal);
            d.iva = money(l.iva);
            d.totalPagar = d.subtotal + d.iva;
            d.descripcion = QStringLiteral("Descuento");
            d.cantidad = money("1");
            ASSERT_GT(f().AltaNotaDetalle(d), 0) << f().MensajeError.toStdString();
        }
    }
    // The date and the kind of party are set before the window is shown, so nothing it does on
    // opening depends on the day the test runs.
    TfrmRepNotasCredito *abre() {
        w = new TfrmRepNotasCredito;
        w->Hoy = [] { return QDate(2024, 6, 15); };
        w->TipoPersona = QStringLiteral("Cliente");
        w->show();
        return w;
    }
    void corre() {
        escribe(w->ui->edtInicial, QStringLiteral("1"));
        escribe(w->ui->edtFinal, QStringLiteral("12"));
        escribe(w->ui->edtEjercicio, QStringLiteral("2019"));
        QTest::keyClick(w->ui->edtEjercicio, Qt::Key_Return);
        QTest::keyClick(w->ui->btnEjecutar, Qt::Key_Return);
    }
    // Looks the page up by its widget, not by a fixed index. It tells whether the tab is offered,
    // not whether it is the current one.
    bool paginaDolares() const {
        return w->ui->PageControl->isTabVisible(w->ui->PageControl->indexOf(w->ui->tbsNotasDlls));
    }

    std::unique_ptr<qv::ui::ScriptedDialogs> dlg;
    QPointer<TfrmRepNotasCredito> w;
    int dolares = 0;
};

// Without notes the pesos grid shows its zero total and the dollar page stays
// hidden.
TEST_F(NotasCredito, NoNotesLeavesTheDollarPageHidden) {
    // The tests build the window with new, so this is the check that it can also be reached by its
    // class name.
    ASSERT_TRUE(qv::shell::VentanasRegistro::registrada(QStringLiteral("TfrmRepNotasCredito")));
    abre();
    corre();
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'\n').toStdString();
    comoEsperado(qv::test::estados::volcado(w->ui->grdNotasMN, 4), "notas_credito_vacio");
    EXPECT_FALSE(paginaDolares());
}

// Notes by party in pesos, the dollar lines at their invoice's rate with the
// peso sums of the rounded rows; the workbook of the dollar page and the PDF.
TEST_F(NotasCredito, NotesInPesosAndDollarLinesAtTheirRates) {
    const int x = factura(9661, moneda, "1");
    // Two different rates with four decimals, so a line converted at the other invoice's rate, or
    // a sum taken before rounding, would change the expected rows.
    const int y = factura(9662, dolares, "17.3311");
    const int z = factura(9663, dolares, "18.0555");
    nota(91, QDate(2019, 2, 3), moneda, {{x, "10", "1.60"}});
    nota(92, QDate(2019, 3, 4), moneda, {{x, "5", "0.80"}});
    nota(93, QDate(2019, 4, 5), dolares, {{y, "3.33", "0.53"}, {z, "7.77", "1.24"}});
    abre();
    corre();
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'\n').toStdString();
    comoEsperado(qv::test::estados::volcado(w->ui->grdNotasMN, 4), "notas_credito_pesos");
    comoEsperado(qv::test::estados::volcado(w->ui->grdNotasDlls, 4), "notas_credito_dolares");
    ASSERT_TRUE(paginaDolares());

    // The export takes the page in view; the DLLS in the proposed file name below confirms it.
    w->ui->PageControl->setCurrentWidget(w->ui->tbsNotasDlls);
    QTemporaryDir dir;
    const QString libro = dir.filePath(QStringLiteral("notas.xlsx"));
    QString propuesto;
    {
        // The driver has to exist before the click, because the file dialog holds up the click
        // until it is closed. It keeps the name the window proposed before putting the temporary
        // path in its place.
        qv::ui::ScopedModalDriver d([&](QDialog &dl) {
            propuesto = static_cast<QFileDialog &>(dl).selectedFiles().value(0);
            static_cast<QFileDialog &>(dl).selectFile(libro);
            dl.accept();
        });
        QTest::mouseClick(w->ui->btnEnviarXLS, Qt::LeftButton);
    }
    EXPECT_TRUE(QFileInfo(propuesto).fileName().startsWith(QStringLiteral("NC Ctes de Enero-Diciembre del 2019 DLLS")))
        << propuesto.toStdString();
    ASSERT_EQ(w->ArchivoExportado, libro);
    qv::sheet::HojaLeida hoja;
    QString error;
    ASSERT_TRUE(qv::sheet::LectorLibro::leeHojaActiva(libro, hoja, error)) << error.toStdString();
    QString filas;
    for (const QStringList &f : hoja.filas) filas += f.join(u'|') + u'\n';
    EXPECT_TRUE(filas.contains(QStringLiteral("TOTALES"))) << filas.toStdString();
    // The first dollar line's subtotal in pesos: 3.33 x 17.3311 = 57.7126, rounded to 57.71.
    EXPECT_TRUE(filas.contains(QStringLiteral("57.71"))) << filas.toStdString();

    // Without pdftotext on the machine the PDF part is left out and the test still passes.
    if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        const QString pdf = dir.filePath(QStringLiteral("notas.pdf"));
        w->ReporteEstado({QStringLiteral("NOTAS DE CREDITO DE CLIENTES DLLS")})->exportaPdf(pdf);
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        ASSERT_TRUE(p.waitForFinished(20000));
        const QString texto = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_TRUE(texto.contains(QStringLiteral("NOTAS DE CREDITO DE CLIENTES DLLS"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("SECUENCIA SA"))) << texto.toStdString();
    }
}

TEST_F(NotasCredito, RunChecksAsOneTable) {
    // Each row gives a name, the two months, the year, the expected message and a field of the
    // window. The year 2O19 is written with a letter O, so it fails as a number and not as a
    // range.
    qv::test::estados::revisaMeses(
        {
            {"meses al revés", "3", "2", "2019", "El mes final debe ser mayor o igual al mes inicial", "edtFinal"},
            {"letras en el ejercicio", "1", "2", "2O19", "'2O19' no es un valor entero válido", "edtEjercicio"},
            {"sin mes inicial", "", "2", "2019", "Capture el mes inicial", "edtInicial"},
        },
        [this] {
            abre();
            return w.data();
        },
        *dlg, [](auto *v) { return v->ui->grdNotasMN; });
}

}  // namespace
