// The payment complement report on receipts of company 1 numbered from
// 880001: one of March 2030 paying three invoices, one of March paying one,
// one of April; each run's rows against its expected rows, the period
// titles, the checks of a run as one table and the workbook read back.
#include "platform/sheet/LectorLibro.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Modal.h"
#include "reports/TfrmRepComplPago.h"
#include "shell/VentanasRegistro.h"
#include "tests/data/facturas/FacturasFixture.h"
#include "tests/reports/EstadosSoporte.h"
#include "tests/support/ScriptedDialogs.h"
#include "ui_TfrmRepComplPago.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using qv::test::money;
using qv::test::estados::escribe;

namespace {

// Drives the payment complement window against documents each test writes through the wrappers.
// SetUp builds a small chain: invoices, receipts, a payment per receipt, and the relations that
// tie a payment to the invoices it settles. A test then opens the window, fills its fields by key,
// mouse or setText, runs it and reads the grid's model, the scripted dialogs or the exported
// workbook. The chain has to be written in that order, since each step needs the id returned by
// the one before. The amounts follow on from each other, so changing one changes the expected
// rows.
class ComplPago : public qv::test::Facturas {
public:
    void SetUp() override {
        Facturas::SetUp();
        // A skip raised in the base SetUp ends that function alone; without this return the
        // inserts below would still run.
        if (IsSkipped()) return;
        dlg = std::make_unique<qv::ui::ScriptedDialogs>();
        // The catalogue row is looked up by its key, so the test does not depend on the id it has
        // in this database.
        mxn_ = int(uno(QStringLiteral("SELECT idcatmoneda FROM \"cat moneda\" WHERE cvemoneda = 'MXN'")));
        ASSERT_GT(mxn_, 0);
        const int a = documento(870001, "F", "ingreso", QDate(2030, 2, 1));
        const int b = documento(870002, "F", "ingreso", QDate(2030, 2, 2));
        const int c = documento(870003, "F", "ingreso", QDate(2030, 2, 3));
        const int r1 = documento(880001, "CP", "pago", QDate(2030, 3, 4));
        // The 300 is the sum of the three relations below: 100 + 116 + 84. The first invoice is
        // left owing 116 - 100 = 16 and the third 116 - 84 = 32, which are the amounts the next
        // two receipts pay off.
        const int p1 = pagoDe(r1, "300", QDate(2030, 3, 3), "17.5");
        relaciona(p1, r1, a, "116", "100");
        relaciona(p1, r1, b, "116", "116");
        relaciona(p1, r1, c, "116", "84");
        const int r2 = documento(880002, "CP", "pago", QDate(2030, 3, 10));
        relaciona(pagoDe(r2, "16", QDate(2030, 3, 9), "0"), r2, a, "16", "16");
        const int r3 = documento(880003, "CP", "pago", QDate(2030, 4, 2));
        relaciona(pagoDe(r3, "32", QDate(2030, 4, 1), "1"), r3, c, "32", "32");
    }
    void TearDown() override {
        // The pointer is null when the test opened no window or has already deleted it. The window
        // goes before the scripted dialogs, so they are still in place while it closes.
        if (w) delete w.data();
        dlg.reset();
        Facturas::TearDown();
    }
    int documento(qint64 numero, const char *serie, const char *tipo, const QDate &dia) {
        Tfunc::FacturaMaestro m = maestro(numero, serie);
        m.tipoComprobante = QString::fromLatin1(tipo);
        m.fechaFactura = QDateTime(dia, QTime(9, 0));
        const int id = f().AltaFacturaMaestro(m);
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        // A failed insert is reported with the wrapper's message and its id is still handed on.
        EXPECT_GT(id, 0) << f().MensajeError.toStdString();
        return id;
    }
    int pagoDe(int recibo, const char *monto, const QDate &dia, const char *tipoCambio) {
        Tfunc::ComplPago p;
        p.idFactura = recibo;
        p.version = QStringLiteral("4.0");
        p.fechaPago = QDateTime(dia, QTime(12, 0));
        p.idCatFormaPago = 3;
        // A payment carries two currency ids: the catalogue row found by 'MXN' and the fixture's
        // own currency. They come from different places and are not interchangeable.
        p.idCatMoneda = mxn_;
        p.idMoneda = moneda;
        p.tipoCambio = qv::Rate::fromString(QString::fromLatin1(tipoCambio));
        p.monto = money(monto);
        p.ctaBeneficiario = QStringLiteral("002180009876543210");
        p.nomBancoBen = QStringLiteral("BANAMEX");
        p.ctaOrdenante = QStringLiteral("012180001234567890");
        p.nomBancoOrd = QStringLiteral("BBVA");
        const int id = f().AltaFacComplPago(p);
        EXPECT_GT(id, 0) << f().MensajeError.toStdString();
        return id;
    }
    // Takes three ids of the same type, so their order matters: the payment from pagoDe, the
    // receipt that carries it, then the invoice being paid.
    void relaciona(int pago, int recibo, int factura, const char *anterior, const char *pagado) {
        Tfunc::ComplPagoDoctoRel d;
        d.idFacturaComplPago = pago;
        d.idFactura = recibo;
        d.idFacturaDR = factura;
        d.numParcialidad = 1;
        d.impSaldoAnt = money(anterior);
        d.impPagado = money(pagado);
        // The balance left is worked out here, so a relation cannot contradict itself: 116 before
        // and 84 paid leave 32.
        d.impSaldoInsoluto = d.impSaldoAnt - d.impPagado;
        d.idCatMonedaDR = mxn_;
        EXPECT_GT(f().AltaFacComplPagoDoctoRel(d), 0) << f().MensajeError.toStdString();
    }
    TfrmRepComplPago *abre() {
        // The window has no parent and w does not own it. Opening a second one without deleting
        // the first would leak it, as TearDown deletes just the one w points to.
        w = new TfrmRepComplPago;
        w->show();
        return w;
    }
    void corre() {
        // Messages from earlier steps are dropped first, so the check below speaks of this run
        // alone.
        dlg->clear();
        QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
        EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'\n').toStdString();
    }
    // Column first, then row: celda(0, 2) is the period title. The cast holds as long as the
    // grid's model is a ModeloRejilla.
    QString celda(int col, int fila) const {
        return static_cast<ModeloRejilla *>(w->ui->grdFacComplPago->model())->celda(col, fila);
    }

    std::unique_ptr<qv::ui::ScriptedDialogs> dlg;
    // Turns null by itself when the window is destroyed, which lets a test delete its window
    // without TearDown deleting it again.
    QPointer<TfrmRepComplPago> w;
    int mxn_ = 0;
};

// A receipt's own columns on its first row only, every paid document on a
// row; months and numbers keep to their range, Enter moving from field to
// field up to "Ejecutar".
TEST_F(ComplPago, ReceiptsWithTheDocumentsTheyPaid) {
    ASSERT_TRUE(qv::shell::VentanasRegistro::registrada(QStringLiteral("TfrmRepComplPago")));
    abre();
    EXPECT_TRUE(w->ui->rbALaFecha->isChecked());
    EXPECT_EQ(w->focusWidget(), w->ui->edtFecha);
    QTest::mouseClick(w->ui->rbPorPeriodo, Qt::LeftButton);
    EXPECT_FALSE(w->ui->pnlFecha->isVisible());
    escribe(w->ui->edtInicial, QStringLiteral("3"));
    QTest::keyClick(w->ui->edtInicial, Qt::Key_Return);
    escribe(w->ui->edtFinal, QStringLiteral("3"));
    QTest::keyClick(w->ui->edtFinal, Qt::Key_Return);
    escribe(w->ui->edtEjercicio, QStringLiteral("2030"));
    QTest::keyClick(w->ui->edtEjercicio, Qt::Key_Return);
    EXPECT_EQ(w->focusWidget(), w->ui->btnEjecutar);
    dlg->clear();
    QTest::keyClick(w->ui->btnEjecutar, Qt::Key_Return);
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'\n').toStdString();
    // The same month at both ends gives one month name, not a range.
    EXPECT_EQ(celda(0, 2), QStringLiteral("COMPL. Marzo del 2030"));
    qv::test::estados::comoEsperado(qv::test::estados::volcado(w->ui->grdFacComplPago, 4), "compl_marzo");

    // The numbers asked for span a March and an April receipt, so no single period would cover
    // them. The title then stays at its bare prefix, trailing space included.
    QTest::mouseClick(w->ui->rbPorNoDocumento, Qt::LeftButton);
    escribe(w->ui->edtDocIni, QStringLiteral("880002"));
    QTest::keyClick(w->ui->edtDocIni, Qt::Key_Return);
    escribe(w->ui->edtDocFin, QStringLiteral("880003"));
    QTest::keyClick(w->ui->edtDocFin, Qt::Key_Return);
    EXPECT_EQ(w->focusWidget(), w->ui->btnEjecutar);
    corre();
    EXPECT_EQ(celda(0, 2), QStringLiteral("COMPL. "));
    qv::test::estados::comoEsperado(qv::test::estados::volcado(w->ui->grdFacComplPago, 4), "compl_numeros");

    // Up to a date: the April receipt is left out.
    QTest::mouseClick(w->ui->rbALaFecha, Qt::LeftButton);
    // The date is typed as day, month and year without separators; the title shows it as
    // 31-03-2030.
    escribe(w->ui->edtFecha, QStringLiteral("31032030"));
    corre();
    EXPECT_EQ(celda(0, 2), QStringLiteral("COMPL. A LA FECHA 31-03-2030"));
    // A date alone sets no lower limit, so two numbers are looked for instead of a full set of
    // rows. The bars around the first match a whole cell; the second goes without them, so it
    // would be found anywhere in a row.
    const QString filas = qv::test::estados::volcado(w->ui->grdFacComplPago, 4);
    EXPECT_TRUE(filas.contains(QStringLiteral("|CP880002|"))) << filas.toStdString();
    EXPECT_FALSE(filas.contains(QStringLiteral("CP880003"))) << filas.toStdString();

    // The year still holds the 2030 typed for the period run, so finding it empty shows that
    // Cancel clears fields of a kind no longer chosen. Five rows is the size of a grid with
    // nothing listed.
    QTest::mouseClick(w->ui->btnCancelar, Qt::LeftButton);
    EXPECT_EQ(w->ui->grdFacComplPago->model()->rowCount(), 5);
    EXPECT_TRUE(w->ui->edtEjercicio->text().isEmpty());
}

// The checks of a run in their order, each alone with its message and the
// focus on its field; nothing is listed.
TEST_F(ComplPago, RunChecksAsOneTable) {
    struct Caso {
        const char *nombre;
        // A pointer to member lets the table name a radio button before any window exists; it is
        // resolved against each new window in the loop.
        QRadioButton *Ui::TfrmRepComplPago::*tipo;
        const char *fecha, *ini, *fin, *ej, *docIni, *docFin;
        const char *mensaje, *foco;
    };
    using U = Ui::TfrmRepComplPago;
    // Each case breaks one rule and fills in whatever else its kind needs, so one message is
    // expected. In "2O30" the third kind of mistake is a letter O in place of the zero.
    const Caso casos[] = {
        {"fecha vacía", &U::rbALaFecha, "", "", "", "", "", "", "Capture una fecha válida", "edtFecha"},
        {"sin mes inicial", &U::rbPorPeriodo, "", "", "3", "2030", "", "", "Capture el mes inicial", "edtInicial"},
        {"sin mes final", &U::rbPorPeriodo, "", "1", "", "2030", "", "", "Capture el mes final", "edtFinal"},
        {"sin ejercicio", &U::rbPorPeriodo, "", "1", "3", "", "", "", "Capture el ejercicio", "edtEjercicio"},
        {"meses al revés", &U::rbPorPeriodo, "", "4", "3", "2030", "", "",
         "El mes final debe ser mayor o igual al mes inicial", "edtFinal"},
        {"letra en el año", &U::rbPorPeriodo, "", "1", "3", "2O30", "", "", "'2O30' no es un valor entero válido",
         "edtEjercicio"},
        {"sin documento inicial", &U::rbPorNoDocumento, "", "", "", "", "", "9", "Capture un No. de Doc. inicial",
         "edtDocIni"},
        {"sin documento final", &U::rbPorNoDocumento, "", "", "", "", "1", "", "Capture un No. de Doc. final",
         "edtDocFin"},
        {"documentos al revés", &U::rbPorNoDocumento, "", "", "", "", "9", "1",
         "El No. de Doc. final debe ser mayor o igual al inicial", "edtDocFin"},
        {"letra en el folio", &U::rbPorNoDocumento, "", "", "", "", "1", "9a", "'9a' no es un valor entero válido",
         "edtDocFin"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        abre();
        QTest::mouseClick(w->ui.get()->*c.tipo, Qt::LeftButton);
        // All six fields are set, so nothing the window opened with can affect a case. setText
        // sends no key events, so text such as "9a" reaches the checks of the run whatever the
        // fields do with typed keys.
        w->ui->edtFecha->setText(QString::fromLatin1(c.fecha));
        w->ui->edtInicial->setText(QString::fromLatin1(c.ini));
        w->ui->edtFinal->setText(QString::fromLatin1(c.fin));
        w->ui->edtEjercicio->setText(QString::fromUtf8(c.ej));
        w->ui->edtDocIni->setText(QString::fromLatin1(c.docIni));
        w->ui->edtDocFin->setText(QString::fromLatin1(c.docFin));
        dlg->clear();
        QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
        EXPECT_EQ(dlg->texts(), QStringList{QString::fromUtf8(c.mensaje)});
        // ASSERT here, because the next line dereferences the focused widget.
        ASSERT_TRUE(w->focusWidget());
        EXPECT_EQ(w->focusWidget()->objectName(), QString::fromLatin1(c.foco));
        EXPECT_EQ(w->ui->grdFacComplPago->model()->rowCount(), 5);
        // Each case starts from a fresh window; if the ASSERT above leaves the loop early,
        // TearDown deletes the one still open.
        delete w.data();
    }
}

// The period title of each period kind, which is also the proposed
// workbook name; the workbook holds the grid with its amounts.
TEST_F(ComplPago, PeriodTitlesAndTheWorkbook) {
    abre();
    QTest::mouseClick(w->ui->rbPorPeriodo, Qt::LeftButton);
    // First month, last month, year and title. An empty last month counts as a single month, and a
    // month 13 leaves just the prefix.
    const std::tuple<const char *, const char *, const char *, const char *> titulos[] = {
        {"3", "3", "2024", "COMPL. Marzo del 2024"},
        {"1", "3", "2024", "COMPL. Enero-Marzo del 2024"},
        {"5", "", "2024", "COMPL. Mayo del 2024"},
        {"1", "13", "2024", "COMPL. "},
    };
    for (const auto &[ini, fin, ej, titulo] : titulos) {
        w->ui->edtInicial->setText(QString::fromLatin1(ini));
        w->ui->edtFinal->setText(QString::fromLatin1(fin));
        w->ui->edtEjercicio->setText(QString::fromLatin1(ej));
        // Called directly, without a run, so the checks that would refuse an empty last month do
        // not get in the way.
        w->ArmaTituloPeriodo();
        EXPECT_EQ(w->TituloPeriodo, QString::fromLatin1(titulo));
    }
    QTest::mouseClick(w->ui->rbPorConsecutivo, Qt::LeftButton);
    w->ArmaTituloPeriodo();
    EXPECT_EQ(w->TituloPeriodo, QStringLiteral("COMPL. "));

    QTest::mouseClick(w->ui->rbALaFecha, Qt::LeftButton);
    escribe(w->ui->edtFecha, QStringLiteral("31032030"));
    corre();
    qv::test::estados::filasEnVistaAjustadas(w->ui->grdFacComplPago);
    QTemporaryDir dir;
    const QString libro = dir.filePath(QStringLiteral("complementos.xlsx"));
    QString propuesto;
    {
        // The driver must be in place before the click, which does not return until the modal file
        // dialog closes. The proposed name is read before selectFile replaces it, and the block
        // ends the driver once the export is done.
        qv::ui::ScopedModalDriver d([&](QDialog &dl) {
            propuesto = static_cast<QFileDialog &>(dl).selectedFiles().value(0);
            static_cast<QFileDialog &>(dl).selectFile(libro);
            dl.accept();
        });
        QTest::mouseClick(w->ui->btnEnviarXLS, Qt::LeftButton);
    }
    // completeBaseName cuts at the last dot; baseName would stop at the one after "COMPL".
    EXPECT_EQ(QFileInfo(propuesto).completeBaseName(), QStringLiteral("COMPL. A LA FECHA 31-03-2030"));
    ASSERT_EQ(w->ArchivoExportado, libro);
    qv::sheet::HojaLeida hoja;
    QString error;
    ASSERT_TRUE(qv::sheet::LectorLibro::leeHojaActiva(libro, hoja, error)) << error.toStdString();
    QString filas;
    for (const QStringList &f : hoja.filas) filas += f.join(u'|') + u'\n';
    EXPECT_TRUE(filas.contains(QStringLiteral("COMPL. A LA FECHA 31-03-2030"))) << filas.toStdString();
    // The third invoice as SetUp related it: 116 owed, 84 paid, 32 left, in adjacent cells.
    EXPECT_TRUE(filas.contains(QStringLiteral("|F870003|116|84|32"))) << filas.toStdString();
    qv::test::estados::libroComoRejilla(hoja, w->ui->grdFacComplPago, {3, 10, 11, 12});
}

}  // namespace
