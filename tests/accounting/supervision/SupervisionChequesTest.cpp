// The cheque review window on the demo bank account: the payments of a kind
// and month with their month view against the expected grids, one payment's
// entry, the refusals of a run, the single selection of marked payments and
// the cheque-entry printout read back from its PDF.
#include "accounting/supervision/PolizaRejilla.h"
#include "accounting/supervision/TfrmSupervisionCheques.h"
#include "platform/report/DataConnection.h"
#include "platform/report/Report.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Modal.h"
#include "shell/VentanasRegistro.h"
#include "tests/accounting/reportes/ReportesFixture.h"
#include "tests/accounting/supervision/RejillaTexto.h"
#include "ui_TfrmSupervisionCheques.h"

#include <QFileDialog>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>

namespace {

// Written as the bank combo shows it, because corre() looks the item up by its full text. The
// suggested export name and the heading of the printout carry the same text, so a change to the
// demo account's name or number breaks those checks too.
const char *const kCuenta = "BANCO DEMOSTRACION - 0123456789";

// Fixture that seeds payments with balanced ledger entries and then drives the real window through
// its widgets. SetUp() stores the data, corre() fills in the filters and presses the run button,
// and the tests read the grids back through lista() and poliza(). The window is opened on first
// use and kept between runs of one test, so a later run also shows that the earlier rows were
// replaced.
class SupervisionCheques : public qv::test::LibroMayor {
protected:
    void SetUp() override {
        LibroMayor::SetUp();
        // A skip raised in the base SetUp() only returns from that function, so without this check
        // the seeding below would still run.
        if (IsSkipped()) return;
        banco = cuenta(QStringLiteral("102.1"));
        // April 2024: two cheques and a transfer; a May cheque stays out.
        ch15 = pago(QStringLiteral("Cheque"), 15, QDate(2024, 4, 10), "1000",
                    {{"601.3", "Cargo", "1000"}, {"102.1", "Abono", "1000"}});
        // Two charges against one credit, 300 + 200 = 500. Account 103 has no subaccount while
        // 601.3 has one, so this entry covers both ways a movement is laid out in the grid.
        ch16 = pago(QStringLiteral("Cheque"), 16, QDate(2024, 4, 12), "500",
                    {{"601.3", "Cargo", "300"}, {"103", "Cargo", "200"}, {"102.1", "Abono", "500"}});
        pago(QStringLiteral("Transferencia"), 1, QDate(2024, 4, 15), "50",
             {{"601.3", "Cargo", "50"}, {"102.1", "Abono", "50"}});
        // Same kind and account as the April cheques, so only the month can keep it out. The month
        // printout looks for its number, 17, to prove that.
        pago(QStringLiteral("Cheque"), 17, QDate(2024, 5, 2), "70",
             {{"601.3", "Cargo", "70"}, {"102.1", "Abono", "70"}});
    }
    void TearDown() override {
        // The window goes before the base fixture is torn down and before its `menu` member is
        // destroyed. The pointer is null if no test opened the window or it is already gone, so
        // nothing is deleted twice.
        if (w) delete w.data();
        LibroMayor::TearDown();
    }
    // A payment through its write wrapper and its movements, the payment as
    // reference.
    int pago(const QString &tipo, int numero, const QDate &dia, const char *total,
             std::initializer_list<Linea> lineas) {
        Tfunc::Cheque c;
        c.idEmpresa = 1;
        c.idSucursal = 1;
        c.idBancoCuenta = banco;
        c.tipoCheque = tipo;
        c.numCheque = numero;
        c.fecha = QDateTime(dia, QTime(10, 0));
        c.totalCheque = qv::Currency::fromString(QString::fromLatin1(total));
        c.beneficiario = QStringLiteral("PAPELERA DEL CENTRO");
        c.usuario = QStringLiteral("Prueba");
        const int id = f().AltaCheques(c);
        // EXPECT rather than ASSERT, since ASSERT returns without a value and can't be used in a
        // function that returns int. After a failed insert the lines below are still written, with
        // the bad id.
        EXPECT_GT(id, 0) << f().MensajeError.toStdString();
        // One movement number is taken for the whole payment and shared by its lines, which makes
        // them a single entry. Taking it inside the loop would give each line a number of its own.
        const int mov = f().SiguienteNumMovimiento();
        for (const auto &[cta, lado, importe] : lineas)
            linea(mov, dia, cta, lado, importe, QStringLiteral("Egresos"), id, QStringLiteral("CH"), id,
                  QStringLiteral("CH"));
        return id;
    }
    // A statement line of April 2024 for the payment `idCheque`.
    void lineaEdoCta(int idEstado, const char *tipo, const char *cargo, int idCheque) {
        // The date is fixed at 30 April 2024, so the line only fits a statement of that month.
        // Several lines may carry the same `idCheque`, as a commission and its IVA do.
        Tfunc::EstadoCuentaDetalle l;
        l.idEstadoCuenta = idEstado;
        l.fecha = QDateTime(QDate(2024, 4, 30), QTime(10, 0));
        l.idTipoMovimiento =
            int(uno(QStringLiteral("SELECT idtipomovimiento FROM \"tipos movimiento\" WHERE tipomovimientofijo = :t"),
                    {{"t", QString::fromLatin1(tipo)}}));
        l.numero = QString::fromLatin1(tipo);
        l.cargo = qv::Currency::fromString(QString::fromLatin1(cargo));
        l.idCheque = idCheque;
        // A failed ASSERT leaves this helper only. The calling test goes on and fails later, at
        // its row count.
        ASSERT_GT(f().AltaEstadoCuentaDetalles(l), 0) << f().MensajeError.toStdString();
    }
    TfrmSupervisionCheques *abre() {
        // `w` is a QPointer and turns null when the window is destroyed, so deleting the window is
        // enough to make the next call open a fresh one.
        if (!w)
            w = static_cast<TfrmSupervisionCheques *>(qv::shell::VentanasRegistro::abre(
                QStringLiteral("TfrmSupervisionCheques"), &menu, QStringLiteral("  -  SUPERVISIÓN DE CHEQUES"), {}));
        return w;
    }
    void corre(const char *cuenta, const char *tipo, const char *ejercicio, const char *mes) {
        abre();
        // findText() gives -1 for a text that isn't in the list, and setCurrentIndex(-1) then
        // leaves the combo with no selection instead of failing. A misspelt account or kind
        // therefore shows up only in the results of the run.
        w->ui->cbxNomBanco->setCurrentIndex(w->ui->cbxNomBanco->findText(QString::fromUtf8(cuenta)));
        w->ui->cbxAplicarA->setCurrentIndex(w->ui->cbxAplicarA->findText(QString::fromUtf8(tipo)));
        w->ui->edtEjercicio->setText(QString::fromLatin1(ejercicio));
        w->ui->edtMesInicial->setText(QString::fromLatin1(mes));
        w->ui->btnEjecutar->click();
    }
    ModeloRejilla *poliza() const { return MarcoReporte::Modelo(w->ui->grdDetCheque); }
    ModeloRejilla *lista() const { return MarcoReporte::Modelo(w->ui->grdCheques); }
    int filaDe(qint64 id) const {
        // Row 0 holds the headings, so the search starts at 1. celda() takes the column first and
        // the row second, the reverse of index(); column 6 is the hidden payment id.
        for (int f = 1; f < lista()->rowCount(); ++f)
            if (lista()->celda(6, f).toLongLong() == id) return f;
        return -1;
    }
    // The printout written to a PDF file, as text.
    QString pdf() {
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        // Returned before anything is clicked, so no answer is left queued in `dlg`. Callers
        // compare against this exact text to skip their PDF checks.
        if (pdftotext.isEmpty()) return QStringLiteral("(sin pdftotext)");
        QTemporaryDir dir;
        const QString archivo = dir.filePath(QStringLiteral("polizas.pdf"));
        // The answer has to be queued before the click, because the print button asks its question
        // while the click is still being handled.
        dlg->answerChoice(2);
        {
            // The file dialog is modal and blocks click(), so the driver must exist beforehand to
            // choose the file and accept. The block ends its life right after the click, before
            // other dialogs can appear.
            qv::ui::ScopedModalDriver d([&](QDialog &dl) {
                static_cast<QFileDialog &>(dl).selectFile(archivo);
                dl.accept();
            });
            w->ui->btnRepCheques->click();
        }
        QProcess p;
        // `-layout` keeps the columns of a row on one text line, which the searches for a total
        // followed by its two amounts rely on. The final `-` sends the text to standard output.
        p.start(pdftotext, {QStringLiteral("-layout"), archivo, QStringLiteral("-")});
        p.waitForFinished();
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    QWidget menu;
    QPointer<TfrmSupervisionCheques> w;
    int banco = 0, ch15 = 0, ch16 = 0;
};

TEST_F(SupervisionCheques, PaymentsOfAKindAndTheirMonthViewMatchTheExpectedGrids) {
    abre();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("ESCUELA KEMPER URGATE SA DE CV  -  SUPERVISIÓN DE CHEQUES"));
    EXPECT_EQ(w->ui->cbxNomBanco->itemText(0), QStringLiteral("[Seleccione]"));
    ASSERT_GE(w->ui->cbxNomBanco->findText(QString::fromLatin1(kCuenta)), 1);
    EXPECT_EQ(w->ui->cbxAplicarA->findText(QStringLiteral("CDO")), -1);
    EXPECT_EQ(w->ui->cbxAplicarA->itemText(w->ui->cbxAplicarA->count() - 1), QStringLiteral("EDO CTA"));
    struct Caso {
        const char *tipo, *encabezado, *titulo, *lista, *poliza;
    } casos[] = {
        {"Cheque", "CHEQUE No.", "POLIZA DE CHEQUE  DEL MES 4 DEL 2024",
         "|10/04/2024|15|1,000.00|PAPELERA DEL CENTRO|Cheque CH 15 del 10/04/2024 por 1000.00 a PAPELERA DEL CENTRO|\n"
         "|12/04/2024|16|500.00|PAPELERA DEL CENTRO|Cheque CH 16 del 12/04/2024 por 500.00 a PAPELERA DEL CENTRO|\n",
         "cheques_abril.txt"},
        {"Transferencia", "TRANSFERENCIA No.", "POLIZA DE CHEQUE TRANSFERENCIA DEL MES 4 DEL 2024",
         "|15/04/2024|Tran 4-1|50.00|PAPELERA DEL CENTRO|Transferencia TRAN 1 del 15/04/2024 por 50.00 a PAPELERA "
         "DEL CENTRO|\n",
         "cheques_transferencias_abril.txt"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tipo);
        corre(kCuenta, c.tipo, "2024", "4");
        // The window has turned the chosen combo text back into the account id that the payments
        // were stored with.
        EXPECT_EQ(w->IDBancoCuenta, banco);
        EXPECT_EQ(lista()->celda(2, 0), QString::fromLatin1(c.encabezado));
        // The list without its hidden ids.
        QString filas;
        for (int f = 1; f < lista()->rowCount(); ++f) {
            QStringList celdas;
            // Columns 0 to 5 are the visible ones. Column 0 is blank, which is why each expected
            // row begins with a bar.
            for (int k = 0; k < 6; ++k) celdas << lista()->celda(k, f);
            filas += celdas.join(u'|') + QStringLiteral("|\n");
        }
        EXPECT_EQ(filas, QString::fromUtf8(c.lista));
        // The listing reads the description with its rows; it is the one the procedure gives.
        for (int f = 1; f < lista()->rowCount(); ++f) {
            QString desc;
            // `this->` is needed because the loop variable `f` hides the fixture's f().
            this->f().DescCheque(lista()->celda(6, f).toInt(), desc);
            EXPECT_EQ(lista()->celda(5, f), desc);
        }
        EXPECT_EQ(poliza()->celda(0, 1), QString::fromUtf8(c.titulo));
        EXPECT_EQ(qv::test::textoRejilla(w->ui->grdDetCheque, 3),
                  qv::test::rejillaEsperada(QString::fromLatin1(c.poliza)));
    }
}

// The statement's bank charges of a month become one summed entry; its IVA
// line is listed but adds nothing of its own.
TEST_F(SupervisionCheques, StatementChargesOfAMonthAreOneSummedEntry) {
    const int comision = pago(QStringLiteral("EDO CTA"), 1, QDate(2024, 4, 30), "116",
                              {{"601.3", "Cargo", "100"}, {"209.1", "Cargo", "16"}, {"102.1", "Abono", "116"}});
    const int ide = pago(QStringLiteral("EDO CTA"), 2, QDate(2024, 4, 30), "50",
                         {{"601.3", "Cargo", "50"}, {"102.1", "Abono", "50"}});
    // The statement must exist first, as its id links the three lines below to the account and
    // month.
    const int estado = f().AltaEstadoCuenta(banco, 2024, 4, {}, {});
    ASSERT_GT(estado, 0) << f().MensajeError.toStdString();
    lineaEdoCta(estado, "COM.", "100", comision);
    lineaEdoCta(estado, "IVA", "16", comision);
    lineaEdoCta(estado, "IDE", "50", ide);
    corre(kCuenta, "EDO CTA", "2024", "4");
    EXPECT_TRUE(w->ui->grdCheques->isHidden());
    EXPECT_FALSE(w->ui->grdEdoCta->isHidden());
    ModeloRejilla *l = MarcoReporte::Modelo(w->ui->grdEdoCta);
    // The heading row plus the three statement lines, in the order they were added: commission,
    // IVA, IDE. Row 2 is thus the IVA line.
    ASSERT_EQ(l->rowCount(), 4);
    EXPECT_EQ(l->celda(2, 2), QStringLiteral("IVA de comisión o reembolso"));
    EXPECT_EQ(l->celda(5, 2), QStringLiteral("16.00"));
    EXPECT_EQ(poliza()->celda(0, 1), QStringLiteral("POLIZA DE CHEQUE EDO CTA DEL MES 4 DEL 2024"));
    // Movements on the same subaccount are added up across payments: 601.3 gets 100 + 50 = 150 and
    // the bank 116 + 50 = 166. The commission payment is referenced by two lines; counting it once
    // per line would bring the bank to 282.
    EXPECT_EQ(qv::test::textoRejilla(w->ui->grdDetCheque, 3),
              QStringLiteral("||||\n"
                             "||EDO CTA|ABRIL 2024|\n"
                             "209||IVA COBRADO||\n"
                             "|1|16|16.00|\n"
                             "601||GASTOS ADMINISTRATIVOS||\n"
                             "|3|Arrendamiento de local|150.00|\n"
                             "102||BANCOS||\n"
                             "|1|BANCO DEMOSTRACION 0123456789||166.00\n"
                             "||SUMAS IGUALES|166.00|166.00\n"));
    // Selecting the IVA line shows the entry of the charge it belongs to.
    w->ui->grdEdoCta->setCurrentIndex(l->index(2, 1));
    EXPECT_EQ(w->IDCheque, comision);
    EXPECT_EQ(poliza()->celda(2, poliza()->rowCount() - 1), QStringLiteral("SUMAS IGUALES"));
    // Only the commission's payment, 100 + 16 = 116. The IDE payment's 50, part of the 166 above,
    // is no longer included.
    EXPECT_EQ(poliza()->celda(3, poliza()->rowCount() - 1), QStringLiteral("116.00"));
}

TEST_F(SupervisionCheques, SelectingAPaymentShowsItsOwnEntryAndExportsIt) {
    corre(kCuenta, "Cheque", "2024", "4");
    w->ui->grdCheques->setCurrentIndex(lista()->index(filaDe(ch16), 1));
    EXPECT_EQ(w->IDCheque, ch16);
    EXPECT_EQ(w->NumCheque, QStringLiteral("16"));
    // 103 has no subaccount, so its 200.00 stands on the major account's own row. For 601 and 102
    // the major row has no amount and the subaccount row below carries it.
    EXPECT_EQ(qv::test::textoRejilla(w->ui->grdDetCheque, 3),
              QStringLiteral("103||CLIENTES|200.00|\n"
                             "601||GASTOS ADMINISTRATIVOS||\n"
                             "|3|Arrendamiento de local|300.00|\n"
                             "102||BANCOS||\n"
                             "|1|BANCO DEMOSTRACION 0123456789||500.00\n"
                             "||SUMAS IGUALES|500.00|500.00\n"));
    // The empty row of a list without payments leaves the titles alone.
    corre(kCuenta, "Cheque", "2024", "6");
    w->ui->grdCheques->setCurrentIndex(lista()->index(1, 2));
    // Rows 0 to 2 only: selecting a row without a payment adds no movements and no total.
    EXPECT_EQ(poliza()->rowCount(), 3);

    // The June list has no payments, so April is run again before filaDe() can find the cheque.
    corre(kCuenta, "Cheque", "2024", "4");
    w->ui->grdCheques->setCurrentIndex(lista()->index(filaDe(ch15), 1));
    QTemporaryDir dir;
    const QString xlsx = dir.filePath(QStringLiteral("cheque.xlsx"));
    QString propuesto;
    {
        qv::ui::ScopedModalDriver d([&](QDialog &dl) {
            // The proposed name is read before selectFile() replaces it with the temporary path.
            // Only its ending is checked below, since the dialog puts a folder in front.
            propuesto = static_cast<QFileDialog &>(dl).selectedFiles().value(0);
            static_cast<QFileDialog &>(dl).selectFile(xlsx);
            dl.accept();
        });
        w->ui->btnEnviarXLS->click();
    }
    EXPECT_TRUE(propuesto.endsWith(QStringLiteral("CH No. 15 de la Cta. BANCO DEMOSTRACION - 0123456789.xlsx")))
        << propuesto.toStdString();
    EXPECT_EQ(w->ArchivoExportado, xlsx);
}

TEST_F(SupervisionCheques, RefusedRunsAndAccountsWithoutLedgerFindNothing) {
    struct Caso {
        // A null `mensaje` marks the run that isn't refused: with no account chosen it goes
        // through silently and finds nothing.
        const char *cuenta, *ejercicio, *mes, *mensaje;
    } casos[] = {
        {kCuenta, "", "4", "No está seleccionado el ejercicio."},
        {kCuenta, "2024", "13", "Seleccione correctamente el mes"},
        {"[Seleccione]", "2024", "4", nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.cuenta) + " " + c.ejercicio + "/" + c.mes);
        // Each case needs a new window, because a refused run leaves the grids as they were and
        // the check for the blank row would otherwise see the previous case's result.
        if (w) delete w.data();
        dlg->clear();
        corre(c.cuenta, "Cheque", c.ejercicio, c.mes);
        if (c.mensaje) {
            ASSERT_EQ(dlg->texts().size(), 1);
            EXPECT_TRUE(dlg->lastText().startsWith(QString::fromUtf8(c.mensaje))) << dlg->lastText().toStdString();
            // The grids are untouched: the entry keeps its titles and blank row.
            EXPECT_EQ(qv::test::textoRejilla(w->ui->grdDetCheque, 3), QStringLiteral("||||\n"));
        } else {
            EXPECT_TRUE(dlg->texts().isEmpty());
            EXPECT_EQ(w->IDBancoCuenta, 0);
            EXPECT_EQ(qv::test::textoRejilla(w->ui->grdCheques, 1), QStringLiteral("||||||\n"));
            EXPECT_EQ(qv::test::textoRejilla(w->ui->grdDetCheque, 3), qv::test::rejillaEsperada("cheques_vacio.txt"));
        }
    }
}

TEST_F(SupervisionCheques, SingleSelectionShowsAndPrintsTheMarkedPaymentsOnly) {
    corre(kCuenta, "Cheque", "2024", "4");
    w->ui->rbIndividual->setChecked(true);
    // Nothing marked: the month view finds nothing and nothing is printed.
    w->ui->btnEjecutar->click();
    EXPECT_EQ(qv::test::textoRejilla(w->ui->grdDetCheque, 3), qv::test::rejillaEsperada("cheques_vacio.txt"));
    // Drops earlier messages, so the exact comparison below sees only what the print button says.
    dlg->clear();
    w->ui->btnRepCheques->click();
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("No hay pagos marcados: no se imprime nada.")});

    // The marked payment survives the next run and is the only entry.
    w->ui->grdCheques->selectionModel()->select(lista()->index(filaDe(ch16), 1),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Marks are the rows selected in the list, reported as payment ids. The next run fills the
    // list again, so the mark has to be restored by id, which the repeated check after it
    // confirms.
    EXPECT_EQ(w->Marcados(), QList<qint64>{ch16});
    w->ui->btnEjecutar->click();
    EXPECT_EQ(w->Marcados(), QList<qint64>{ch16});
    EXPECT_EQ(qv::test::textoRejilla(w->ui->grdDetCheque, 3), qv::test::rejillaEsperada("cheques_marcado.txt"));

    // The printout's rows: one block, its movements placed as on screen,
    // the payment's sums on each.
    qv::report::Report r;
    qv::report::TableConnection filas;
    w->PreparaImpresion(r, filas);
    // Five rows for the entry seen on screen: 103, 601, 601.3, 102 and the bank subaccount. The
    // total isn't a row of its own; its two sums are repeated in columns 12 and 13 of each row.
    ASSERT_EQ(filas.open(), 5);
    for (int i = 0; i < filas.open(); ++i) {
        EXPECT_EQ(filas.row(i).value(2), QStringLiteral("CH 16"));
        EXPECT_EQ(filas.row(i).value(12), QStringLiteral("500.00"));
        EXPECT_EQ(filas.row(i).value(13), QStringLiteral("500.00"));
    }
    // Columns 6 to 11 of the first row. The subaccount and the credit are empty because 103 is
    // charged directly.
    EXPECT_EQ(filas.row(0).mid(6, 6), (QStringList{QStringLiteral("103"), QString(), QStringLiteral("CLIENTES"),
                                                   QStringLiteral("200.00"), QString(), QStringLiteral("1")}));

    const QString texto = pdf();
    // The checks on the grid and the printout rows have already run by now; only those on the PDF
    // text are skipped.
    if (texto == QLatin1String("(sin pdftotext)")) GTEST_SKIP() << "Sin pdftotext.";
    EXPECT_TRUE(texto.contains(QStringLiteral("CH 16"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("CH 15"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Beneficiario: PAPELERA DEL CENTRO")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Arrendamiento de local")));
    // One total line means one block, so this also shows that the unmarked cheque added no entry.
    EXPECT_EQ(texto.count(QStringLiteral("SUMAS IGUALES")), 1);
}

TEST_F(SupervisionCheques, MonthPrintoutHasOneBlockPerPayment) {
    corre(kCuenta, "Cheque", "2024", "4");
    // Nothing is marked and single selection is off, so the printout covers the month that was
    // just run.
    const QString texto = pdf();
    if (texto == QLatin1String("(sin pdftotext)")) GTEST_SKIP() << "Sin pdftotext.";
    EXPECT_TRUE(texto.contains(QStringLiteral("PÓLIZAS DE CHEQUE DEL MES ABRIL DEL 2024"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("CTA. BANCO DEMOSTRACION - 0123456789")));
    EXPECT_TRUE(texto.contains(QStringLiteral("CH 15")));
    EXPECT_TRUE(texto.contains(QStringLiteral("CH 16")));
    EXPECT_FALSE(texto.contains(QStringLiteral("CH 17")));
    EXPECT_EQ(texto.count(QStringLiteral("SUMAS IGUALES")), 2);
    // `\s+` accepts whatever spacing the text layout puts between columns. Each block must close
    // with its own payment's sums, 1,000.00 and 500.00, not with a running 1,500.00.
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("SUMAS IGUALES\\s+1,000.00\\s+1,000.00"))));
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("SUMAS IGUALES\\s+500.00\\s+500.00"))));
}

}  // namespace
