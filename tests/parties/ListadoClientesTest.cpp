// The customer catalogue analysis: the idle-time text and the listing of the
// active customers of a currency opened from the master in catalogue-update
// mode.
#include "parties/TfrmAltaClientes.h"
#include "parties/TfrmRepListadoClientesCP.h"
#include "tests/data/TfuncFixture.h"
#include "tests/data/facturas/FacturasFixture.h"
#include "platform/ui/Modal.h"
#include "tests/support/ScriptedDialogs.h"
#include "ui_TfrmAltaClientes.h"
#include "ui_TfrmRepListadoClientesCP.h"

#include <QFileDialog>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// TextoAntiguedad gives the time between a customer's last movement and today as text. The years
// are the difference of the calendar years: from 15/11/2023 to 10/02/2025 it is 2025 − 2023 = 2,
// though less than fifteen months have passed. Days show only when years and months give nothing:
// 03/01 to 20/03 reads "2 meses " and drops its 17 days. The same day gives an empty text.
TEST(AntiguedadSinMovimientos, EachPartCountedOnItsOwn) {
    struct Caso {
        QDate hoy, fecha;
        const char *texto;
    };
    // The blank after "años", "mes" or "meses" and the one before the comma belong to the expected
    // text, so trimming them breaks the comparison.
    const Caso casos[] = {
        {QDate(2025, 2, 10), QDate(2023, 11, 15), "2 años "},
        {QDate(2025, 3, 20), QDate(2025, 1, 3), "2 meses "},
        {QDate(2025, 3, 3), QDate(2025, 3, 3), ""},
        {QDate(2025, 3, 20), QDate(2025, 3, 3), "17 días"},
        {QDate(2025, 4, 4), QDate(2024, 3, 3), "1 año , 1 mes "},
        {QDate(2025, 3, 4), QDate(2025, 3, 3), "1 día"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TfrmRepListadoClientesCP::TextoAntiguedad(c.hoy, c.fecha), QString::fromUtf8(c.texto))
            << c.fecha.toString(Qt::ISODate).toStdString();
}

class ListadoClientes : public qv::test::TfuncDb {
protected:
    void SetUp() override {
        TfuncDb::SetUp();
        // A skip raised in the base SetUp leaves only that function, so this one has to ask for
        // itself before it prepares more.
        if (IsSkipped()) return;
        dlg = std::make_unique<qv::ui::ScriptedDialogs>();
    }
    void TearDown() override {
        // The window goes before the scripted dialogs and before the base fixture closes. The
        // QPointer turns null if the window was already destroyed, so it is not deleted twice.
        if (w) delete w.data();
        dlg.reset();
        TfuncDb::TearDown();
    }
    // Registers a customer and returns its id. The check is an EXPECT because ASSERT needs a
    // function that returns void; after a failed registration the caller still receives the id
    // that was refused.
    int alta(int numero, const QString &nombre, const QString &tipo) {
        Tfunc::Cliente c;
        c.numCliente = numero;
        c.idMoneda = f().IDMonedaPorTipo(QStringLiteral("Pesos"));
        c.paterno = c.nomCliente = nombre;
        // The leading blank is part of the stored value, and the listing is expected to show it
        // unchanged.
        c.rfc = QStringLiteral(" XYZ010101AB1");
        c.tipoPersona = QStringLiteral("Moral");
        c.tipoCliente = tipo;
        c.pais = QStringLiteral("MÉXICO");
        c.fechaRegistro = QDateTime(QDate(2024, 6, 15), QTime(10, 0));
        c.idEmpresa = 1;
        const int id = f().AltaClientes(c);
        EXPECT_GT(id, 0) << f().MensajeError.toStdString();
        return id;
    }
    std::unique_ptr<qv::ui::ScriptedDialogs> dlg;
    QPointer<TfrmAltaClientes> w;
};

TEST_F(ListadoClientes, OpenedFromTheMasterListsActiveCustomersOnly) {
    const int id = alta(9301, QStringLiteral("CLIENTE SIN COMPRAS"), QStringLiteral("Cliente"));
    // Apart from number and name only the customer type differs from the first one, so the type
    // alone must keep this one out.
    alta(9302, QStringLiteral("REMITENTE NO LISTADO"), QStringLiteral("Remitente"));
    w = new TfrmAltaClientes;
    w->EsActualizacionCatalogo = true;
    w->show();
    // A click on a disabled button does nothing, so the state is asserted first to tell a disabled
    // button from a listing that did not open.
    ASSERT_TRUE(w->ui->btnImprimir->isEnabled());
    w->ui->btnImprimir->click();
    ASSERT_NE(frmRepListadoClientesCP, nullptr);
    TfrmRepListadoClientesCP *l = frmRepListadoClientesCP;
    EXPECT_EQ(l->Origen, QStringLiteral("Alta Clientes"));
    l->ui->cbxOrden->setCurrentIndex(1);  // "Número"
    l->ui->btnEjecutar->click();
    qv::ui::Grid *g = l->ui->grdClientes;
    int fila = -1;
    // Row 0 holds the titles. cell() takes the column first and then the row, and column 8 carries
    // the customer's id.
    for (int r = 1; r < g->rowCount(); ++r) {
        EXPECT_NE(g->cell(2, r), QStringLiteral("REMITENTE NO LISTADO"));
        if (g->cell(8, r) == QString::number(id)) fila = r;
    }
    ASSERT_GT(fila, 0);
    // Columns 1 to 7: number, name, RFC, registration date without its time, then the date, total
    // and idle time of the last purchase, blank because this customer has none.
    EXPECT_EQ(g->rowTexts(fila).mid(1, 7),
              (QStringList{QStringLiteral("9301"), QStringLiteral("CLIENTE SIN COMPRAS"), QStringLiteral(" XYZ010101AB1"),
                           QStringLiteral("15/06/2024"), QString(), QString(), QString()}));
    // Had the 9302 been listed it would stand here, so this line also checks that it was left out.
    EXPECT_EQ(g->cell(1, g->rowCount() - 1), QStringLiteral("9301"));  // the highest number last
}

// The latest sale document of every customer comes from the one listing
// query; the list prints through the report layer and goes to Excel.
class ListadoConCompras : public qv::test::Facturas {
protected:
    void TearDown() override {
        if (l) delete l.data();
        dlg.reset();
        Facturas::TearDown();
    }
    std::unique_ptr<qv::ui::ScriptedDialogs> dlg = std::make_unique<qv::ui::ScriptedDialogs>();
    QPointer<TfrmRepListadoClientesCP> l;
};

TEST_F(ListadoConCompras, LatestPurchasePrintedAndExported) {
    Tfunc::Cliente c;
    c.numCliente = 9401;
    c.idMoneda = moneda;
    c.paterno = c.nomCliente = QStringLiteral("COMPRADOR FRECUENTE");
    c.rfc = QStringLiteral(" CFR010101AB1");
    c.tipoPersona = QStringLiteral("Moral");
    c.tipoCliente = QStringLiteral("Cliente");
    c.fechaRegistro = QDateTime(QDate(2023, 1, 5), QTime(10, 0));
    c.idEmpresa = 1;
    // The invoices below are built without naming a customer, so the new id goes into the
    // fixture's member before them.
    cliente = f().AltaClientes(c);
    ASSERT_GT(cliente, 0) << f().MensajeError.toStdString();
    // The later sale is saved first and has the lower number, so a listing that took the last row
    // or the highest number would show 116.00 of 01/03/2024.
    for (const auto &[numero, dia, total] : {std::tuple{9411, QDate(2024, 5, 2), "232"}, {9412, QDate(2024, 3, 1), "116"}}) {
        Tfunc::FacturaMaestro m = maestro(numero, "L", total);
        m.fechaFactura = QDateTime(dia, QTime(9, 0));
        ASSERT_GT(f().AltaFacturaMaestro(m), 0) << f().MensajeError.toStdString();
    }
    l = new TfrmRepListadoClientesCP;
    l->IDMoneda = moneda;
    // Today is fixed so that the idle time and the printed date do not depend on the day of the
    // run: from 02/05 to 15/06 is 6 − 5 = 1 month, and the 13 days are not shown.
    l->Hoy = [] { return QDate(2024, 6, 15); };
    l->show();
    l->ui->btnEjecutar->click();
    qv::ui::Grid *g = l->ui->grdClientes;
    int fila = -1;
    for (int r = 1; r < g->rowCount(); ++r)
        if (g->cell(8, r) == QString::number(cliente)) fila = r;
    ASSERT_GT(fila, 0);
    EXPECT_EQ(g->rowTexts(fila).mid(4, 4), (QStringList{QStringLiteral("05/01/2023"), QStringLiteral("02/05/2024"),
                                                        QStringLiteral("232.00"), QStringLiteral("1 mes ")}));

    QTemporaryDir dir;
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // Without pdftotext on the machine the printed text is not checked, and the test goes on to
    // the workbook.
    if (!pdftotext.isEmpty()) {
        const QString pdf = dir.filePath(QStringLiteral("catalogo.pdf"));
        l->Reporte()->exportaPdf(pdf);
        QProcess p;
        p.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        ASSERT_TRUE(p.waitForFinished(30000));
        const QString texto = QString::fromUtf8(p.readAllStandardOutput());
        for (const char *t : {"CATÁLOGO DE CLIENTES", "Fecha de impresión", "15/06/2024", "COMPRADOR FRECUENTE",
                              "02/05/2024", "232.00"})
            EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    }
    // "Enviar a XLS": the save dialog answered with a file, the workbook written.
    const QString xlsx = dir.filePath(QStringLiteral("catalogo.xlsx"));
    // The driver is in place before the click, because the save dialog is modal and holds the
    // click until it is closed.
    qv::ui::ScopedModalDriver driver([&](QDialog &d) {
        auto *fd = qobject_cast<QFileDialog *>(&d);
        ASSERT_NE(fd, nullptr);
        fd->selectFile(xlsx);
        d.accept();
    });
    l->ui->btnXLS->click();
    EXPECT_EQ(driver.opened(), 1);
    EXPECT_GT(QFileInfo(xlsx).size(), 0);
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->lastText().toStdString();
}

}  // namespace
