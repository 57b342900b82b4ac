// The report of cancelled invoices: which invoices it lists and how, the
// checks of a run (message and focus), one customer, the export, and the
// way back to the SAT-status window.
#include "ServiciosFixture.h"
#include "sat/TfrmConsultaCFDISAT.h"
#include "sat/TfrmRepFacCanceladas.h"
#include "platform/ui/Modal.h"
#include "parties/TfrmBusquedaClientes.h"
#include "ui_TfrmConsultaCFDISAT.h"
#include "ui_TfrmRepFacCanceladas.h"

#include <QFileDialog>
#include <QTemporaryDir>
#include "tests/support/LibrosCuadran.h"

namespace qv::test {
namespace {

using R = TfrmRepFacCanceladas;

// Runs the cancelled-invoices report over six invoices that differ in state, SAT request,
// customer, currency or type of voucher. The date is fixed through the static hook Hoy, so the
// defaults of the window do not change from day to day. preparaFacturas() has to run before the
// report is executed; porDocumento() then limits a run to a range of numbers, and columna()
// collects one column of the grid for comparison with a whole list. The remaining tests cover the
// input checks, the choice of a customer, the export and the return to the window that opened the
// report.
class RepFacCanceladas : public ServiciosSat {
protected:
    void SetUp() override {
        ServiciosSat::SetUp();
        // Returning here matters because a skip in the base SetUp does not end this function.
        if (IsSkipped()) return;
        // With this date the window starts with cut-off 15/06/2024, months 1 to 6 and year 2024,
        // whatever day the tests are run.
        R::Hoy = [] { return QDate(2024, 6, 15); };
    }
    void TearDown() override {
        // The hook is static, so without this the fixed date would carry over to later tests in
        // the same process.
        R::Hoy = [] { return QDate::currentDate(); };
        ServiciosSat::TearDown();
    }
    // 901 cancelled in the books only; 902 with a request never queried;
    // 903 of another customer, cancelled at the SAT and replaced; 904 active
    // without request; 905 in dollars, cancelled; 906 an expense voucher,
    // cancelled.
    void preparaFacturas() {
        ids[901] = factura(901, uuidDePrueba(901));
        // Changes the state of the invoice and nothing else, leaving it cancelled in the books
        // with no request to the SAT.
        exec(QStringLiteral("UPDATE facturas SET estadofactura = 'Cancelado' WHERE idfactura = :f"), {{"f", ids[901]}});
        ids[902] = factura(902, uuidDePrueba(902));
        // A positive result means that the request was recorded. It gets no later answer, which is
        // what the report shows as "Sin consultar".
        EXPECT_GT(f().AltaFacturaCancelacion(ids[902], uuidDePrueba(902), QDateTime(QDate(2024, 6, 1), QTime(9, 0)),
                                             QStringLiteral("201"), QStringLiteral("Solicitud recibida")),
                  0);
        ids[903] = factura(903, uuidDePrueba(903));
        // The number returned identifies the request and is handed to ModFacturaCancelacionSAT
        // below, which records the SAT's answer on it.
        const int solicitud =
            f().AltaFacturaCancelacion(ids[903], uuidDePrueba(903), QDateTime(QDate(2024, 6, 2), QTime(9, 0)),
                                       QStringLiteral("201"), QStringLiteral("Solicitud recibida"));
        EXPECT_GT(solicitud, 0);
        EXPECT_GT(f().ModFacturaCancelacionSAT(ids[903], solicitud, QStringLiteral("200"), QStringLiteral("Cancelado"),
                                               QStringLiteral("x"), QStringLiteral("y")),
                  0)
            << f().MensajeError.toStdString();
        // The substitute number is stored with the cancellation request, not with the invoice, so
        // the request has to exist by now for this update to find a row.
        exec(QStringLiteral("UPDATE \"facturas cancelacion\" SET foliosustituto = 'T950' WHERE idfactura = :f"),
             {{"f", ids[903]}});
        otroCliente = int(uno("SELECT idcliente FROM clientes WHERE idempresa = 1 AND numcliente = 3"));
        // The id, number and name of the customer are changed together, because the report filters
        // by the id and shows the number and name. The RFC is left as factura() wrote it.
        exec(QStringLiteral("UPDATE facturas SET idcliente = :c, numcliente = 3, nomcliente = 'CARLOS' "
                            "WHERE idfactura = :f"),
             {{"c", otroCliente}, {"f", ids[903]}});
        ids[904] = factura(904, uuidDePrueba(904));
        ids[905] = factura(905, uuidDePrueba(905));
        exec(QStringLiteral("UPDATE facturas SET estadofactura = 'Cancelado', "
                            "idmoneda = (SELECT idmoneda FROM monedas WHERE tipomoneda = 'Dólares') WHERE idfactura = :f"),
             {{"f", ids[905]}});
        ids[906] = factura(906, uuidDePrueba(906));
        // Cancelled just like 901, so its type of voucher is the only reason for the report to
        // leave it out.
        exec(QStringLiteral("UPDATE facturas SET estadofactura = 'Cancelado', tipocomprobante = 'egreso' "
                            "WHERE idfactura = :f"),
             {{"f", ids[906]}});
    }
    R *abreVentana() {
        // The callback sets the title label on the new window. The same text is expected in the
        // second heading row of the grid.
        ventana = qv::shell::VentanasRegistro::abre(
            QStringLiteral("TfrmRepFacCanceladas"), menu, QStringLiteral("  -  REPORTE DE FACTURAS CANCELADAS"), {},
            [](QWidget *w) { w->findChild<QLabel *>(QStringLiteral("lblTitulo"))->setText(QStringLiteral("REPORTE DE FACTURAS CANCELADAS")); });
        auto *w = dynamic_cast<R *>(ventana.data());
        EXPECT_NE(w, nullptr);
        return w;
    }
    void porDocumento(R *w, const char *ini, const char *fin) {
        // click() also emits clicked(), as a user's press would, which setChecked() does not do.
        w->ui->rbPorDocumento->click();
        w->ui->edtDocIni->setText(QString::fromLatin1(ini));
        w->ui->edtDocFin->setText(QString::fromLatin1(fin));
        QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    }
    // Starts below the fixed heading rows. A report without results keeps one blank row, so the
    // list then holds one empty string and is not itself empty.
    QStringList columna(R *w, int col) {
        QStringList r;
        for (int fila = R::kFilasFijas; fila < w->ui->grdFacCte->rowCount(); ++fila) r << w->ui->grdFacCte->cell(col, fila);
        return r;
    }
    // Maps the invoice number used in the tests to the id the database gave it.
    std::map<int, int> ids;
    int otroCliente = 0;
};

TEST_F(RepFacCanceladas, ListsCancelledRequestedAndSettledInvoices) {
    // States, with the reason, that the invoices written by hand below do not have the balances or
    // records that would normally go with them.
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    preparaFacturas();
    R *w = abreVentana();
    ASSERT_NE(w, nullptr);
    // As shown: by period, general, cut-off today, the months of this year so far.
    EXPECT_TRUE(w->ui->rbPorPeriodo->isChecked());
    EXPECT_TRUE(w->ui->rbGeneral->isChecked());
    EXPECT_TRUE(w->ui->pnlPeriodo->isVisibleTo(w));
    EXPECT_FALSE(w->ui->pnlFecha->isVisibleTo(w));
    EXPECT_EQ(w->ui->edtFecha->text(), QStringLiteral("15/06/2024"));
    EXPECT_EQ(w->ui->edtInicial->text(), QStringLiteral("1"));
    EXPECT_EQ(w->ui->edtFinal->text(), QStringLiteral("6"));
    EXPECT_EQ(w->ui->edtEjercicio->text(), QStringLiteral("2024"));
    qv::ui::Grid *g = w->ui->grdFacCte;
    EXPECT_EQ(g->cell(0, 0), QStringLiteral("EMPRESA DEMO"));
    EXPECT_EQ(g->cell(0, 1), QStringLiteral("REPORTE DE FACTURAS CANCELADAS"));
    // The company name in the top row stretches over nine columns.
    EXPECT_EQ(g->columnSpan(0, 0), 9);
    EXPECT_EQ(g->cell(R::colEstatusSAT, 2), QStringLiteral("ESTATUS EN EL SAT"));
    EXPECT_TRUE(g->isColHidden(R::colIDFactura));
    EXPECT_TRUE(g->isColHidden(R::colClienteOculto));

    porDocumento(w, "901", "906");
    EXPECT_TRUE(dlg->shown().isEmpty()) << dlg->lastText().toStdString();
    // Of the six invoices four are listed: 904 is active and has no request, and 906 is an expense
    // voucher.
    EXPECT_EQ(columna(w, R::colFactura),
              (QStringList{QStringLiteral("T901"), QStringLiteral("T902"), QStringLiteral("T903"), QStringLiteral("T905")}));
    // This column follows the books alone. T903 is still active there even though the SAT has
    // cancelled it, so the two status columns can disagree.
    EXPECT_EQ(columna(w, R::colEstatusSistema),
              (QStringList{QStringLiteral("Cancelado"), QStringLiteral("Activo"), QStringLiteral("Activo"),
                           QStringLiteral("Cancelado")}));
    // Three outcomes appear: no request sent, a request whose result was not queried, and the
    // answer recorded from the SAT.
    EXPECT_EQ(columna(w, R::colEstatusSAT),
              (QStringList{QStringLiteral("No se envió solicitud"), QStringLiteral("Sin consultar"),
                           QStringLiteral("Cancelado"), QStringLiteral("No se envió solicitud")}));
    // The amount is the one of the invoice itself; a dollar invoice gets a suffix and is not
    // converted.
    EXPECT_EQ(columna(w, R::colTotal), (QStringList{QStringLiteral("116.00"), QStringLiteral("116.00"),
                                                    QStringLiteral("116.00"), QStringLiteral("116.00 US$")}));
    EXPECT_EQ(columna(w, R::colReemplazo),
              (QStringList{QString(), QString(), QStringLiteral("T950"), QString()}));
    // Rows 0 to 2 are headings, so T901 is in row 3 and T903, the third invoice, in row 5.
    EXPECT_EQ(g->cell(R::colFecha, 3), QStringLiteral("20/05/2024"));
    EXPECT_EQ(g->cell(R::colUUID, 3), uuidDePrueba(901));
    EXPECT_EQ(g->cell(R::colIDFactura, 3), QString::number(ids[901]));
    EXPECT_EQ(g->cell(R::colCliente, 5), QStringLiteral("3 CARLOS"));
    EXPECT_EQ(g->cell(R::colRFC, 3), QStringLiteral("XEXX010101000"));
    // The cursor goes to the first row; the customer of the row shows.
    EXPECT_EQ(g->currentRow(), 3);
    // setCurrentCell() takes the row first, the opposite of cell(), which takes the column first.
    // This selects row 5, the invoice of customer 3.
    g->setCurrentCell(5, 1);
    EXPECT_EQ(w->ui->lblCliente->text(), QStringLiteral("3 CARLOS"));

    // By months: May holds them; June nothing (one empty row stays).
    w->ui->rbPorPeriodo->click();
    // The invoices are dated 20/05/2024, so a range from month 5 to month 5 finds the same four.
    w->ui->edtInicial->setText(QStringLiteral("5"));
    w->ui->edtFinal->setText(QStringLiteral("5"));
    QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    EXPECT_EQ(columna(w, R::colFactura).size(), 4);
    w->ui->edtInicial->setText(QStringLiteral("6"));
    w->ui->edtFinal->setText(QStringLiteral("6"));
    QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    // Three heading rows and the blank one that stays when nothing is found.
    EXPECT_EQ(g->rowCount(), 4);
    EXPECT_EQ(columna(w, R::colFactura), QStringList{QString()});

    // Up to a day: every moment of the cut-off day counts.
    w->ui->rbAlaFecha->click();
    EXPECT_TRUE(w->ui->pnlFecha->isVisibleTo(w));
    // One day before the invoices' date, so T901 must be missing; moving the cut-off to the 20th
    // brings it in.
    w->ui->edtFecha->setText(QStringLiteral("19/05/2024"));
    QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    EXPECT_FALSE(columna(w, R::colFactura).contains(QStringLiteral("T901")));
    w->ui->edtFecha->setText(QStringLiteral("20/05/2024"));
    QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    EXPECT_TRUE(columna(w, R::colFactura).contains(QStringLiteral("T901")));
    // Up-to-a-day runs apply the same selection: an active invoice without a request stays out
    // even when its date fits.
    EXPECT_FALSE(columna(w, R::colFactura).contains(QStringLiteral("T904")));

    // "Limpiar pantalla": three heading rows and one empty row.
    QTest::mouseClick(w->ui->btnCancelar, Qt::LeftButton);
    EXPECT_EQ(g->rowCount(), 4);
    EXPECT_TRUE(g->cell(R::colFactura, 3).isEmpty());
    EXPECT_TRUE(dlg->shown().isEmpty()) << dlg->lastText().toStdString();
}

// Each row spoils one input and expects one message, with the focus on the field to correct. The
// rows share a window and build on each other, so their order is part of the test.
TEST_F(RepFacCanceladas, ChecksOfARun) {
    R *w = abreVentana();
    ASSERT_NE(w, nullptr);
    const struct Caso {
        const char *nombre;
        // Changes only what its own row needs and inherits the rest from the rows before, so
        // moving or removing a row can alter what later ones check.
        std::function<void()> prepara;
        const char *mensaje;
        // The widget that must hold the focus after the message.
        QWidget *foco;
    } casos[] = {
        {"fecha vacía", [&] { w->ui->rbAlaFecha->click(); w->ui->edtFecha->clear(); }, "Capture una fecha válida",
         w->ui->edtFecha},
        {"fecha 1900", [&] { w->ui->rbAlaFecha->click(); w->ui->edtFecha->setText(QStringLiteral("01/01/1900")); },
         "Capture una fecha válida", w->ui->edtFecha},
        {"fecha imposible", [&] { w->ui->rbAlaFecha->click(); w->ui->edtFecha->setText(QStringLiteral("31/02/2024")); },
         "'31/02/2024' no es una fecha válida", w->ui->edtFecha},
        {"sin mes inicial", [&] { w->ui->rbPorPeriodo->click(); w->ui->edtInicial->clear(); }, "Capture el mes inicial",
         w->ui->edtInicial},
        {"sin mes final",
         [&] {
             w->ui->rbPorPeriodo->click();
             // This 3 stays in the field and serves as the initial month in the reversed-months
             // row.
             w->ui->edtInicial->setText(QStringLiteral("3"));
             w->ui->edtFinal->clear();
         },
         "Capture el mes final", w->ui->edtFinal},
        {"sin ejercicio",
         [&] {
             w->ui->rbPorPeriodo->click();
             // Months 3 to 2 are already reversed here, yet the message expected is about the
             // empty year, so that check has to come before the one on the order of the months.
             w->ui->edtFinal->setText(QStringLiteral("2"));
             w->ui->edtEjercicio->clear();
         },
         "Capture el ejercicio", w->ui->edtEjercicio},
        {"meses al revés",
         [&] {
             w->ui->rbPorPeriodo->click();
             // With the year filled in again the run gets as far as comparing the months, and 2 is
             // less than 3.
             w->ui->edtEjercicio->setText(QStringLiteral("2024"));
         },
         "El mes final debe ser mayor o igual al mes inicial", w->ui->edtFinal},
        {"mes no numérico", [&] { w->ui->edtInicial->setText(QStringLiteral("marzo")); },
         "'marzo' no es un valor entero válido", w->ui->edtInicial},
        {"sin documento inicial", [&] { w->ui->rbPorDocumento->click(); w->ui->edtDocIni->clear(); },
         "Capture un No. de Doc. inicial", w->ui->edtDocIni},
        {"sin documento final",
         [&] {
             w->ui->rbPorDocumento->click();
             // Kept for the reversed-documents row, which sets the final number to 5 and so asks
             // for 10 to 5.
             w->ui->edtDocIni->setText(QStringLiteral("10"));
             w->ui->edtDocFin->clear();
         },
         "Capture un No. de Doc. final", w->ui->edtDocFin},
        {"documentos al revés", [&] { w->ui->edtDocFin->setText(QStringLiteral("5")); },
         "El No. de Doc. final debe ser mayor o igual al inicial", w->ui->edtDocFin},
        {"individual sin cliente",
         [&] {
             // Makes the range valid, 10 to 50, so that the run gets past the documents and
             // reaches the customer check.
             w->ui->edtDocFin->setText(QStringLiteral("50"));
             // setChecked() does not emit clicked(), so the button is marked without the customer
             // search that a click on it opens.
             w->ui->rbIndividual->setChecked(true);
         },
         "No ha seleccionado al Cliente", w->ui->rbIndividual},
        {"sin tipo de reporte",
         [&] {
             // An exclusive radio button cannot be unchecked without marking another. The property
             // has to be turned off on both before neither can be selected.
             w->ui->rbGeneral->setAutoExclusive(false);
             w->ui->rbIndividual->setAutoExclusive(false);
             w->ui->rbGeneral->setChecked(false);
             w->ui->rbIndividual->setChecked(false);
         },
         "Debe seleccionar un tipo de reporte", w->ui->rbGeneral},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        dlg->clear();
        c.prepara();
        // Moves the focus away from the field that is expected to get it, so the check below shows
        // that the failed run put it there.
        w->ui->btnEjecutar->setFocus();
        QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
        EXPECT_EQ(dlg->texts(), QStringList{QString::fromUtf8(c.mensaje)});
        EXPECT_EQ(w->focusWidget(), c.foco);
        // A rejected run lists nothing: the grid keeps its three headings and the blank row.
        EXPECT_EQ(w->ui->grdFacCte->rowCount(), 4);
    }
}

TEST_F(RepFacCanceladas, OneCustomerAndTheExport) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    preparaFacturas();
    R *w = abreVentana();
    ASSERT_NE(w, nullptr);
    // "Individual" opens the customer search; what it hands back restricts the report.
    w->ui->rbIndividual->click();
    ASSERT_NE(frmBusquedaClientes, nullptr);
    // The search window has served its purpose once it is known to have opened. The chosen
    // customer is handed straight to RecibeCliente() below.
    delete frmBusquedaClientes;
    ClienteDevuelto c;
    c.origen = QStringLiteral("RepFacCanceladas");
    c.idCliente = otroCliente;
    c.numCliente = 3;
    c.nomCliente = QStringLiteral("CARLOS");
    w->RecibeCliente(c);
    EXPECT_EQ(w->IDCliente, otroCliente);
    // The label of a chosen customer has two spaces after the number, whereas the grid's column
    // has one.
    EXPECT_EQ(w->ui->lblCliente->text(), QStringLiteral("3  CARLOS"));
    porDocumento(w, "901", "906");
    // The range is the same that lists four invoices for everybody; T903 is the one that belongs
    // to this customer.
    EXPECT_EQ(columna(w, R::colFactura), QStringList{QStringLiteral("T903")});

    // Back to "General": every customer again.
    w->ui->rbGeneral->click();
    EXPECT_EQ(w->IDCliente, 0);
    EXPECT_TRUE(w->ui->lblCliente->text().isEmpty());
    // The document range is still in its fields, so this run differs from the last one only in the
    // customer.
    QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    EXPECT_EQ(columna(w, R::colFactura).size(), 4);

    QTemporaryDir dir;
    const QString xlsx = dir.filePath(QStringLiteral("canceladas.xlsx"));
    QString propuesto;
    {
        // Has to exist before the click, because the file dialog is modal and the click does not
        // return until it has been closed. The braces end the driver before the next one is
        // created.
        qv::ui::ScopedModalDriver driver([&](QDialog &d) {
            auto *fd = qobject_cast<QFileDialog *>(&d);
            // A failure here returns from the lambda alone, without accepting the dialog; the test
            // goes on to the checks below.
            ASSERT_NE(fd, nullptr);
            // The proposed name is read first, because selectFile() replaces it with the temporary
            // path.
            propuesto = QFileInfo(fd->selectedFiles().value(0)).fileName();
            fd->selectFile(xlsx);
            d.accept();
        });
        QTest::mouseClick(w->ui->btnEnviarXLS, Qt::LeftButton);
        EXPECT_EQ(driver.opened(), 1);
    }
    EXPECT_EQ(propuesto, QStringLiteral("REP FAC CANCELADAS.xlsx"));
    EXPECT_GT(QFileInfo(xlsx).size(), 0);
    // The screen widths and the heading colours are back.
    EXPECT_EQ(w->ui->grdFacCte->columnWidth(R::colCliente), 180);
    EXPECT_EQ(w->ui->grdFacCte->cellColor(0, 2), QColor());
    // A dismissed dialog writes nothing.
    QFile::remove(xlsx);
    {
        qv::ui::ScopedModalDriver driver([&](QDialog &d) { d.reject(); });
        QTest::mouseClick(w->ui->btnEnviarXLS, Qt::LeftButton);
    }
    // The file from the first export was removed before this click, so finding one here would mean
    // that the rejected dialog had still written it.
    EXPECT_FALSE(QFileInfo::exists(xlsx));
    EXPECT_TRUE(dlg->shown().isEmpty()) << dlg->lastText().toStdString();
}

TEST_F(RepFacCanceladas, FromTheStatusWindowClosingGoesBackToIt) {
    // Opened first so that the report is reached through its button, as a user would, and not
    // through the registry directly.
    auto *estatus = abre<TfrmConsultaCFDISAT>("TfrmConsultaCFDISAT", "  -  CONSULTA EL ESTATUS DE LOS CFDI'S EN EL SAT ");
    ASSERT_NE(estatus, nullptr);
    ASSERT_TRUE(estatus->ui->btnRepFacCanceladas->isEnabled());
    QTest::mouseClick(estatus->ui->btnRepFacCanceladas, Qt::LeftButton);
    ASSERT_NE(frmRepFacCanceladas, nullptr);
    // The report records which window called it, and that window is hidden, not destroyed, while
    // the report is open.
    EXPECT_EQ(frmRepFacCanceladas->Origen, QStringLiteral("ConsultaCFDISAT"));
    EXPECT_TRUE(estatus->isHidden());
    frmRepFacCanceladas->close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(estatus->isHidden());
    // Closing goes back one step to the status window. The menu stays hidden because that window
    // is still open in front of it.
    EXPECT_TRUE(menu->isHidden());
}

}  // namespace
}  // namespace qv::test
