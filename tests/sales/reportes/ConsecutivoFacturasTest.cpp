// The invoice sequence report on invoices written through the wrappers: the
// documents in the order of their numbers, a cancelled one in its place with
// zero amounts and out of the totals, a missing number simply absent, the
// empty tax columns hidden, and the checks of a run.
#include "platform/ui/Grid.h"
#include "sales/reportes/TfrmRepConsecutivoFacturas.h"
#include "shell/VentanasRegistro.h"
#include "tests/data/facturas/FacturasFixture.h"
#include "tests/support/ScriptedDialogs.h"
#include "ui_TfrmRepConsecutivoFacturas.h"

#include <QPointer>

using qv::test::money;

namespace {

// Writes one customer and three invoices through the data wrappers, then drives the report form
// directly, without login or menu. SetUp leaves the numbers 70001, 70002 and 70004, the second
// cancelled, and the tests count rows from that.
class Consecutivo : public qv::test::Facturas {
protected:
    void SetUp() override {
        Facturas::SetUp();
        if (IsSkipped()) return;
        // Collects the messages the form raises, so the tests can compare their texts.
        dlg = std::make_unique<qv::ui::ScriptedDialogs>();
        Tfunc::Cliente c;
        c.numCliente = 9501;
        c.idMoneda = moneda;
        c.nomCliente = c.paterno = QStringLiteral("SECUENCIAS SA");
        c.rfc = QStringLiteral(" SEC010101AB1");
        c.tipoPersona = QStringLiteral("Moral");
        c.tipoCliente = QStringLiteral("Cliente");
        c.fechaRegistro = QDateTime(QDate(2024, 1, 2), QTime(9, 0));
        c.idEmpresa = 1;
        cliente = f().AltaClientes(c);
        ASSERT_GT(cliente, 0) << f().MensajeError.toStdString();
        // 70003 is skipped to leave a gap in the numbering.
        for (qint64 n : {70001, 70002, 70004}) {
            Tfunc::FacturaMaestro m = maestro(n, "Q", "116");
            m.nomCliente = QStringLiteral("SECUENCIAS SA");
            m.rfcCliente = QStringLiteral(" SEC010101AB1");
            // The day comes from the number: 70001 is 1 May, 70002 is 2 May and 70004 is 4 May, so
            // one month run covers the three.
            m.fechaFactura = QDateTime(QDate(2024, 5, int(n - 70000)), QTime(9, 0));
            ids << f().AltaFacturaMaestroElec(m);
            ASSERT_GT(ids.last(), 0) << f().MensajeError.toStdString();
        }
        // ids follows the order of the loop, so index 1 is invoice 70002.
        ASSERT_GT(f().CancelarFactura(ids[1]), 0) << f().MensajeError.toStdString();
    }
    void TearDown() override {
        // The QPointer turns null if the form has already been destroyed, which avoids a second
        // delete. The form goes before the scripted dialogs, and the base is torn down last.
        if (w) delete w.data();
        dlg.reset();
        Facturas::TearDown();
    }
    void abre() {
        w = new TfrmRepConsecutivoFacturas;
        w->show();
        w->ui->rbIndividual->setChecked(true);
        // The customer id is set directly in place of choosing it on screen; a run for an
        // individual customer refuses to start while it is 0.
        w->IDClienteSel = cliente;
    }
    void rango(bool porMes, int ini, int fin, int ejercicio = 2024) {
        (porMes ? w->ui->rbPorMes : w->ui->rbPorNoFac)->click();
        w->ui->edtInicial->setText(QString::number(ini));
        w->ui->edtFinal->setText(QString::number(fin));
        w->ui->edtEjercicio->setText(QString::number(ejercicio));
    }
    std::unique_ptr<qv::ui::ScriptedDialogs> dlg;
    QPointer<TfrmRepConsecutivoFacturas> w;
    QList<int> ids;
};

TEST_F(Consecutivo, CancelledInItsPlaceGapsAbsentTotalsWithoutTheCancelled) {
    abre();
    rango(false, 70001, 70004);
    w->ui->btnEjecutar->click();
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->lastText().toStdString();
    qv::ui::Grid *g = w->ui->grdFacturas;
    // Three heading rows, three invoices and the totals, so the invoices are rows 3 to 5 and the
    // totals row 6. Here cell takes the column first and the row second.
    ASSERT_EQ(g->rowCount(), 3 + 3 + 1);
    EXPECT_EQ(g->cell(1, 3), QStringLiteral("Q70001"));
    // The invoice keeps the RFC without the leading blank it was given.
    EXPECT_EQ(g->cell(2, 3), QStringLiteral("SECUENCIAS SA, SEC010101AB1"));
    EXPECT_EQ(g->cell(11, 3), QStringLiteral("116.00"));
    EXPECT_EQ(g->cell(0, 4), QStringLiteral("02/05/2024"));
    EXPECT_EQ(g->cell(1, 4), QStringLiteral("Q70002"));
    // The cancelled invoice keeps its number and date, but the name gets a prefix, the RFC is
    // dropped and the next column is blank.
    EXPECT_EQ(g->cell(2, 4), QStringLiteral("CANCELADO - SECUENCIAS SA"));
    EXPECT_TRUE(g->cell(3, 4).isEmpty());
    EXPECT_EQ(g->cell(11, 4), QStringLiteral("0.00"));
    EXPECT_EQ(g->cell(1, 5), QStringLiteral("Q70004"));  // 70003 was never issued: nothing marks it
    EXPECT_TRUE(g->cell(2, 6).startsWith(QStringLiteral("Totales (")));
    // Two invoices of 116.00 count, each 100.00 plus 16.00 of tax: 200.00, 32.00 and 232.00.
    // Including the cancelled one would give 348.00.
    EXPECT_EQ(g->cell(6, 6), QStringLiteral("200.00"));   // subtotal
    EXPECT_EQ(g->cell(7, 6), QStringLiteral("32.00"));    // IVA
    EXPECT_EQ(g->cell(11, 6), QStringLiteral("232.00"));  // total
    EXPECT_TRUE(g->cell(0, 1).startsWith(QStringLiteral("CONSECUTIVO DE FACTURAS (")));
    EXPECT_TRUE(g->cell(0, 1).endsWith(QStringLiteral(" DEL FOLIO No. 70001 AL 70004")));
    for (int c : {5, 8, 9, 10}) EXPECT_TRUE(g->isColHidden(c)) << c;
    // The customer column takes up the room of the four hidden ones, 50 for each: 80 + 200 = 280.
    EXPECT_EQ(g->columnWidth(2), 80 + 4 * 50);
    // No dollar invoice: its tab is not offered.
    EXPECT_FALSE(w->ui->PageControl->isTabVisible(w->ui->PageControl->indexOf(w->ui->tbsFacDlls)));

    // The same month at both ends is a valid range and lists the same three invoices; the title
    // then names that single month.
    rango(true, 5, 5);
    w->ui->btnEjecutar->click();
    EXPECT_EQ(g->rowCount(), 3 + 3 + 1);
    EXPECT_TRUE(g->cell(0, 1).endsWith(QStringLiteral(" DE MAYO DE 2024")));
}

TEST_F(Consecutivo, ChecksOfARun) {
    struct Caso {
        bool porMes;
        int ini, fin;
        const char *mensaje;
    };
    const Caso casos[] = {
        {true, 0, 5, "Capture un número de mes inicial válido"},
        {true, 1, 13, "Capture un número de mes final válido"},
        {true, 6, 5, "El mes final debe ser mayor o igual al mes inicial"},
        {false, 9, 8, "Seleccione correctamente el rango de números"},
    };
    abre();
    for (const Caso &c : casos) {
        rango(c.porMes, c.ini, c.fin);
        w->ui->btnEjecutar->click();
        EXPECT_EQ(dlg->texts(), QStringList{QString::fromUtf8(c.mensaje)});
        // The three heading rows and one more, against the seven of a run that lists the invoices.
        EXPECT_EQ(w->ui->grdFacturas->rowCount(), 4);
        dlg->clear();
    }
    // The range 1 to 2 is valid, so the missing customer is what stops this run.
    w->IDClienteSel = 0;
    rango(false, 1, 2);
    w->ui->btnEjecutar->click();
    EXPECT_EQ(dlg->lastText(), QStringLiteral("No está seleccionado el cliente, vuelva a seleccionarlo"));
    EXPECT_TRUE(qv::shell::VentanasRegistro::registrada(QStringLiteral("TfrmRepConsecutivoFacturas")));
}

}  // namespace
