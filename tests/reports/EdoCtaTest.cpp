// The customer account statement on invoices of two customers of its own
// in March 2030 (one collected in two deposits, one not collected) and one
// of April: the rows and the closing summary against the expected rows for
// each customer and currency choice, and the workbook read back.
#include "platform/sheet/LectorLibro.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Modal.h"
#include "reports/TfrmEdoCta.h"
#include "shell/VentanasRegistro.h"
#include "tests/data/facturas/FacturasFixture.h"
#include "tests/reports/EstadosSoporte.h"
#include "tests/support/ScriptedDialogs.h"
#include "ui_TfrmEdoCta.h"

#include <QFileDialog>
#include <QPointer>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using qv::test::money;

namespace {

// Runs the customer statement window over data that each test creates for itself, once on the grid
// and once through the exported workbook. SetUp stores the customers, invoices and deposits
// through the data layer; abre then opens a window limited to March, and the tests work its
// controls and buttons. The window and the scripted dialogs belong to the fixture, so TearDown has
// to release them before the base class finishes.
class EdoCta : public qv::test::Facturas {
public:
    void SetUp() override {
        Facturas::SetUp();
        // A skip in the base SetUp returns only from that function, so without this check the
        // inserts below would still run.
        if (IsSkipped()) return;
        dlg = std::make_unique<qv::ui::ScriptedDialogs>();
        const int uno = qv::test::estados::altaCliente(f(), 9721, "ESTADO UNO SA", moneda, "EUN010101AB1");
        const int dos = qv::test::estados::altaCliente(f(), 9722, "ESTADO DOS SA", moneda, "EDO010101AB1");
        const int a = factura(uno, 921, "116", QDate(2030, 3, 2));
        cobra(a, "50", "116", QDate(2030, 3, 10));
        cobra(a, "20", "66", QDate(2030, 3, 20));
        factura(dos, 922, "232", QDate(2030, 3, 5));
        factura(dos, 923, "999", QDate(2030, 4, 1));
    }
    void TearDown() override {
        // The pointer is already null when a test has deleted its window or never opened one.
        if (w) delete w.data();
        dlg.reset();
        Facturas::TearDown();
    }
    int factura(int idCliente, qint64 numero, const char *total, const QDate &dia) {
        Tfunc::FacturaMaestro m = maestro(numero, "G", total);
        m.idCliente = idCliente;
        m.fechaFactura = QDateTime(dia, QTime(9, 0));
        const int id = f().AltaFacturaMaestro(m);
        EXPECT_GT(id, 0) << f().MensajeError.toStdString();
        return id;
    }
    // `anterior` is the balance before the deposit: 116 for the first, then 116 - 50 = 66 for the
    // second, which leaves 46 owed.
    void cobra(int idFactura, const char *cantidad, const char *anterior, const QDate &dia) {
        Tfunc::FacturaRegistro r = pago(idFactura, cantidad, anterior);
        r.fechaRegistro = QDateTime(dia, QTime(12, 0));
        EXPECT_GT(f().AltaFacturaRegistro(r), 0) << f().MensajeError.toStdString();
    }
    TfrmEdoCta *abre() {
        w = new TfrmEdoCta;
        w->show();
        w->ui->dtpFechaIni->setDate(QDate(2030, 3, 1));
        // The range ends on March 31, so invoice 923 of April 1 must stay out of the rows and the
        // balance.
        w->ui->dtpFechaFin->setDate(QDate(2030, 3, 31));
        return w;
    }

    std::unique_ptr<qv::ui::ScriptedDialogs> dlg;
    QPointer<TfrmEdoCta> w;
};

// Each choice against its expected rows: every customer with its invoices
// and their collections, the invoice's amount and due date on its credits,
// the closing balance the charges less the credits; one customer alone;
// the empty entry and dollars list nobody.
TEST_F(EdoCta, StatementAgainstItsExpectedRows) {
    ASSERT_TRUE(qv::shell::VentanasRegistro::registrada(QStringLiteral("TfrmEdoCta")));
    const std::tuple<const char *, const char *, const char *> casos[] = {
        {"edocta_todos", "Todos", "Todas"},
        {"edocta_uno_pesos", "ESTADO UNO SA", "Pesos"},
        {"edocta_vacio", "", "Todas"},
        {"edocta_dolares", "Todos", "Dólares"},
    };
    // Inside the loop `moneda` is the text of the currency choice and hides the fixture's currency
    // id of the same name.
    for (const auto &[esperado, cliente, moneda] : casos) {
        SCOPED_TRACE(esperado);
        abre();
        EXPECT_EQ(w->ui->cbxNomCte->currentText(), QStringLiteral("Todos"));
        w->ui->cbxNomCte->setCurrentIndex(w->ui->cbxNomCte->findText(QString::fromLatin1(cliente)));
        w->cbxNomCteChange();
        EXPECT_EQ(w->ui->edtBuscarCliente->text(), QString::fromLatin1(cliente));
        // "Dólares" has an accent that takes two bytes in UTF-8; read as Latin-1 it would match no
        // entry and findText would give -1.
        w->ui->cbxTipoMoneda->setCurrentIndex(w->ui->cbxTipoMoneda->findText(QString::fromUtf8(moneda)));
        dlg->clear();
        QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
        EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'\n').toStdString();
        // The dump starts at row 4, below the title rows.
        qv::test::estados::comoEsperado(qv::test::estados::volcado(w->ui->grdFacCte, 4), esperado);
        // Deleting here nulls `w`; otherwise the next abre would overwrite the pointer and leave
        // this window open.
        delete w.data();
    }
}

TEST_F(EdoCta, WorkbookReadsBack) {
    abre();
    QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    QTemporaryDir dir;
    const QString libro = dir.filePath(QStringLiteral("clientes.xlsx"));
    QString propuesto;
    {
        // The driver must exist before the click, because the modal save dialog holds the click
        // until it is answered.
        qv::ui::ScopedModalDriver d([&](QDialog &dl) {
            // The proposed name is read first, since selectFile replaces the selection.
            propuesto = static_cast<QFileDialog &>(dl).selectedFiles().value(0);
            static_cast<QFileDialog &>(dl).selectFile(libro);
            dl.accept();
        });
        QTest::mouseClick(w->ui->btnEnviarXLS, Qt::LeftButton);
    }
    EXPECT_TRUE(propuesto.contains(QStringLiteral("ESTADO DE CUENTA CLIENTES MONEDA NACIONAL ") + w->NombreCorto))
        << propuesto.toStdString();
    ASSERT_EQ(w->ArchivoExportado, libro);
    qv::sheet::HojaLeida hoja;
    QString error;
    ASSERT_TRUE(qv::sheet::LectorLibro::leeHojaActiva(libro, hoja, error)) << error.toStdString();
    QString filas;
    for (const QStringList &f : hoja.filas) filas += f.join(u'|') + u'\n';
    EXPECT_TRUE(filas.contains(QStringLiteral("ESTADO UNO SA"))) << filas.toStdString();
    // Charges of 116 + 232 = 348 less deposits of 50 + 20 = 70 give 278; counting the April
    // invoice would make it 1277.
    EXPECT_TRUE(filas.contains(QStringLiteral("Saldo Final|278"))) << filas.toStdString();
}

}  // namespace
