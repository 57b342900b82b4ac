// The customer RFC check: one row per invoice of the quarter whose
// customer's RFC does not fit the person type, with the reasons and the
// customer's most recent invoice; the order chosen; the export.
#include "ServiciosFixture.h"
#include "sat/TfrmVerificaRFCClientes.h"
#include "platform/ui/Modal.h"
#include "ui_TfrmVerificaRFCClientes.h"

#include <QFileDialog>
#include <QTemporaryDir>

namespace qv::test {
namespace {

using V = TfrmVerificaRFCClientes;

// Drives the RFC check window over invoices whose customer name, RFC and date each test picks,
// then reads the result back from its grid column by column.
class VerificaRFCClientes : public ServiciosSat {
protected:
    // Name and RFC are set on the invoice itself, so one customer id can carry a right RFC on one
    // invoice and a wrong one on another. The name is decoded as UTF-8 because it may hold
    // accents.
    int facturaDe(qint64 numero, int idCliente, int numCliente, const char *nombre, const char *rfc, QDate fecha) {
        Tfunc::FacturaMaestro m = maestro(numero, "R");
        m.idCliente = idCliente;
        m.numCliente = numCliente;
        m.nomCliente = QString::fromUtf8(nombre);
        m.rfcCliente = QString::fromLatin1(rfc);
        m.fechaFactura = QDateTime(fecha, QTime(10, 0));
        const int id = f().AltaFacturaMaestroElec(m);
        EXPECT_GT(id, 0) << f().MensajeError.toStdString();
        // Makes sure the row holds the number passed, whatever the insert stored in that column.
        exec(QStringLiteral("UPDATE facturas SET numcliente = :n WHERE idfactura = :f"), {{"n", numCliente}, {"f", id}});
        return id;
    }
    V *abreVentana() {
        auto *w = abre<V>("TfrmVerificaRFCClientes", "  -  VERIFICACIÓN DEL RFC DE CLIENTES");
        EXPECT_NE(w, nullptr);
        return w;
    }
    // Starts at row 1 because row 0 holds the headings; cell() takes the column before the row.
    QStringList columna(V *w, int col) {
        QStringList r;
        for (int fila = 1; fila < w->ui->grdClientes->rowCount(); ++fila) r << w->ui->grdClientes->cell(col, fila);
        return r;
    }
};

TEST_F(VerificaRFCClientes, ListsEachInvoiceOfAWrongRfcOnce) {
    const int fisica = int(uno("SELECT idcliente FROM clientes WHERE idempresa = 1 AND numcliente = 3"));
    const char *municipio = "MUNICIPIO DE CUAUTITLAN IZCALLI";
    facturaDe(11, cliente, 2, municipio, "XEXX010101000", QDate(2011, 1, 20));  // 13 characters, a company
    facturaDe(12, cliente, 2, municipio, "MCI7306249Y1", QDate(2011, 2, 3));    // right
    // Twelve characters is the right length for a company, so only the date part 731324 fails:
    // year 73, month 13, day 24. The invoice also falls on the quarter's last day.
    facturaDe(13, cliente, 2, municipio, "MCI7313249Y1", QDate(2011, 3, 31));   // month 13
    facturaDe(14, fisica, 3, "CARLOS CORTÉS SOTO", "COSC800113NA", QDate(2011, 2, 14));  // 12, a person
    facturaDe(15, cliente, 2, municipio, "XEXX010101000", QDate(2011, 4, 1));   // out of the quarter
    // Outside the quarter, so it adds no row of its own, yet its number must appear on both rows
    // of customer 2.
    facturaDe(40, cliente, 2, municipio, "MCI7306249Y1", QDate(2025, 1, 2));    // the most recent

    V *w = abreVentana();
    ASSERT_NE(w, nullptr);
    qv::ui::Grid *g = w->ui->grdClientes;
    EXPECT_EQ(g->cell(V::colError, 0), QStringLiteral("Error"));
    EXPECT_EQ(g->rowHeight(0), 38);
    EXPECT_FALSE(w->ui->rbRFC->isChecked() || w->ui->rbNombre->isChecked() || w->ui->rbNumero->isChecked());

    // No order chosen: by name alone.
    QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    EXPECT_EQ(columna(w, V::colNombre),
              (QStringList{QStringLiteral("CARLOS CORTÉS SOTO"), QString::fromUtf8(municipio), QString::fromUtf8(municipio)}));
    // The two municipality rows tie on name; their RFCs tell them apart, invoice 11 first and 13
    // after it.
    EXPECT_EQ(columna(w, V::colRFC),
              (QStringList{QStringLiteral("COSC800113NA"), QStringLiteral("XEXX010101000"), QStringLiteral("MCI7313249Y1")}));
    EXPECT_EQ(columna(w, V::colTipoPersona),
              (QStringList{QStringLiteral("Física"), QStringLiteral("Moral"), QStringLiteral("Moral")}));
    // The person has no later invoice, so 14 is its own most recent one.
    EXPECT_EQ(columna(w, V::colFactura), (QStringList{QStringLiteral("14"), QStringLiteral("40"), QStringLiteral("40")}));
    EXPECT_EQ(columna(w, V::colNumero), (QStringList{QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("2")}));
    EXPECT_TRUE(g->cell(V::colError, 1).startsWith(QStringLiteral("La longitud del RFC no es correcta. ")));
    EXPECT_TRUE(g->cell(V::colError, 2).contains(QStringLiteral("La longitud del RFC no es correcta. ")));
    // Compared whole, trailing space included, so a second reason on this row would fail; the
    // length checks above leave room for further reasons.
    EXPECT_EQ(g->cell(V::colError, 3), QStringLiteral("No es válida la parte del mes de la fecha. "));
    // Compared with the firm's own count of customer types, so the check holds with one type or
    // several.
    EXPECT_EQ(g->isColHidden(V::colTipoCliente), f().CuentaTiposCliente() <= 1);

    // By number: the customer kind first, then the number.
    w->ui->rbNumero->setChecked(true);
    QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    EXPECT_EQ(columna(w, V::colNumero), (QStringList{QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("3")}));
    w->ui->rbRFC->setChecked(true);
    QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    EXPECT_EQ(columna(w, V::colRFC),
              (QStringList{QStringLiteral("COSC800113NA"), QStringLiteral("MCI7313249Y1"), QStringLiteral("XEXX010101000")}));

    QTemporaryDir dir;
    const QString xlsx = dir.filePath(QStringLiteral("rfc.xlsx"));
    {
        // The driver must exist before the click, since the file dialog opens and is answered
        // while the click is still being handled.
        qv::ui::ScopedModalDriver driver([&](QDialog &d) {
            qobject_cast<QFileDialog *>(&d)->selectFile(xlsx);
            d.accept();
        });
        QTest::mouseClick(w->ui->btnEnviarXLS, Qt::LeftButton);
        EXPECT_EQ(driver.opened(), 1);
    }
    // QFileInfo gives size 0 for a missing file, so this also proves that the file was created.
    EXPECT_GT(QFileInfo(xlsx).size(), 0);

    // Another quarter without wrong RFCs: one empty row.
    w->Ejercicio = 2010;
    QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    // Heading plus one blank row: the grid does not shrink to the heading alone when nothing is
    // found.
    EXPECT_EQ(g->rowCount(), 2);
    EXPECT_TRUE(g->cell(V::colRFC, 1).isEmpty());
    // The dialogs are never cleared in this test, so this covers every run above, the export and
    // the empty result.
    EXPECT_TRUE(dlg->shown().isEmpty()) << dlg->lastText().toStdString();
}

}  // namespace
}  // namespace qv::test
