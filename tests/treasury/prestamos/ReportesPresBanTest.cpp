// The loan supervision and the loans report over months saved through the
// loan month's save: the months of the year, the month's diary entry with
// equal sums, the payments with the balance left after each, and the
// workbooks both windows write, read back.
#include "platform/sheet/LectorLibro.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Modal.h"
#include "shell/VentanasRegistro.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/treasury/prestamos/PresBanFixture.h"
#include "treasury/prestamos/TfrmRepPrestamos.h"
#include "treasury/prestamos/TfrmSupervisionPresBan.h"
#include "ui_TfrmRepPrestamos.h"
#include "ui_TfrmSupervisionPresBan.h"

#include <QApplication>
#include <QFileDialog>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace qv::test {
namespace {

// The concept texts of the bank lines: the first goes with amounts the bank takes from the
// account, the second with amounts drawn on the loan and paid into it.
const QString CobroRep = QStringLiteral("Cobro Automatico Prestamo");
const QString DisposicionRep = QStringLiteral("Disposicion Tarjeta Negocios");

// SetUp saves May and June 2024 on one loan, and a test then opens its window with abre, works its
// controls, and compares grid rows through filas and the workbook through exporta. The loan's id
// and the ids of the two transfers are kept for the tests, so what a report shows can be matched
// with what was saved.
class ReportesPresBan : public PresBanDb {
protected:
    // May's breakdown is 5,000 + 1,000 + 0 + 160 = 6,160.00, the same as its bank charge. June's
    // is 9,000 + 2,000 + 100 + 336 = 11,436.00 against a charge of 11,600.00, so a test can tell
    // whether a figure comes from the breakdown or from the bank.
    void SetUp() override {
        PresBanDb::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone, so it has
        // to be asked for here before anything is saved.
        if (IsSkipped() || HasFatalFailure()) return;
        dbm().RazonSocial = QStringLiteral("Empresa Demo");
        dbm().NombreCorto = QStringLiteral("Demo");
        dlg = std::make_unique<qv::ui::ScriptedDialogs>();
        menu = std::make_unique<QWidget>();
        menu->show();
        // May: the bank's charge alone; June: a drawing, the charge and the
        // capital in three.
        MesPresBan mayo = mes(2024, 5, "5000", "1000", "0", "160", {{QDate(2024, 5, 26), C("6160"), {}, CobroRep}});
        GuardadoPresBan g;
        // An empty text means that the save went through; otherwise it holds the message, which
        // the failed comparison prints.
        ASSERT_EQ(guarda(mayo, g), QString());
        idPrestamo = g.IDPrestamo;
        // May's transfer goes in first and June's second; the report test finds their numbers by
        // that position.
        transferencias << g.IDCheque;
        MesPresBan junio =
            mes(2024, 6, "9000", "2000", "100", "336",
                {{QDate(2024, 6, 27), C("11600"), {}, CobroRep}, {QDate(2024, 6, 28), {}, C("5000"), DisposicionRep}},
                {"3000", "4000", "2000"});
        GuardadoPresBan g2;
        ASSERT_EQ(guarda(junio, g2), QString());
        // The second month has to land on the loan that May created, not on a new one, since both
        // windows are expected to show the two months together.
        ASSERT_EQ(g2.IDPrestamo, idPrestamo);
        transferencias << g2.IDCheque;
    }
    // The window goes first, while the menu, the dialogs and the database it was opened with still
    // exist. After an early return from SetUp the three pointers are empty and these steps do
    // nothing.
    void TearDown() override {
        if (ventana) delete ventana.data();
        menu.reset();
        dlg.reset();
        PresBanDb::TearDown();
    }
    // The window is created by its class name through the registry, and the result is null if none
    // was opened, so a caller asserts it before use. The title is read as UTF-8 because it carries
    // accents.
    QWidget *abre(const char *clase, const char *titulo) {
        ventana = qv::shell::VentanasRegistro::abre(QString::fromLatin1(clase), menu.get(), QString::fromUtf8(titulo));
        // A widget reports hasFocus only inside the active window, and the tests check where the
        // focus lands.
        if (ventana) QApplication::setActiveWindow(ventana);
        return ventana;
    }
    // The workbook of the window's "Enviar a Excel", read back.
    qv::sheet::HojaLeida exporta(QPushButton *boton, QString &propuesto) {
        QTemporaryDir dir;
        {
            qv::ui::ScopedModalDriver d([&](QDialog &dl) {
                // The proposed name has to be taken before selectFile puts the test's own path in
                // its place.
                propuesto = QFileInfo(static_cast<QFileDialog &>(dl).selectedFiles().value(0)).fileName();
                static_cast<QFileDialog &>(dl).selectFile(dir.filePath(QStringLiteral("libro.xlsx")));
                dl.accept();
            });
            QTest::mouseClick(boton, Qt::LeftButton);
        }
        qv::sheet::HojaLeida hoja;
        QString error;
        EXPECT_TRUE(qv::sheet::LectorLibro::leeHojaActiva(dir.filePath(QStringLiteral("libro.xlsx")), hoja, error))
            << error.toStdString();
        return hoja;
    }
    // Turns the rows from "desde" down into texts, with the visible cells joined by a bar. Empty
    // cells keep their place, so a blank row of three visible columns reads "||". The grid's model
    // takes the column first and the row second, while HojaLeida takes the row first.
    static QStringList filas(QTableView *g, int desde) {
        const ModeloRejilla *m = MarcoReporte::Modelo(g);
        QStringList r;
        for (int f = desde; f < m->rowCount(); ++f) {
            QStringList c;
            for (int k = 0; k < m->columnCount(); ++k)
                if (!g->isColumnHidden(k)) c << m->celda(k, f);
            r << c.join(QLatin1Char('|'));
        }
        return r;
    }
    // Gives position and name joined by a bar, as two neighbouring cells appear in a text from
    // filas, so that an amount can be appended and the whole searched for in a row.
    QString nombre(int cuenta) {
        db::Query q(business(), QStringLiteral("SELECT nomcuentacontable, posicion FROM \"catalogo cuentas contables\" "
                                               "WHERE idcuentacontable = :c"));
        q.bind(QStringLiteral("c"), cuenta);
        q.open();
        return q.field(QStringLiteral("posicion")).asString() + QLatin1Char('|') +
               q.field(QStringLiteral("nomcuentacontable")).asString();
    }

    std::unique_ptr<qv::ui::ScriptedDialogs> dlg;
    std::unique_ptr<QWidget> menu;
    QPointer<QWidget> ventana;
    int idPrestamo = 0;
    QList<int> transferencias;
};

// Follows the window from choosing the bank to clearing the screen. The later steps use what the
// earlier ones left, so their order matters: the workbook, for example, is June's because June was
// the last month chosen.
TEST_F(ReportesPresBan, SupervisionMuestraLosMesesYLaPolizaDelMes) {
    auto *w = static_cast<TfrmSupervisionPresBan *>(
        abre("TfrmSupervisionPresBan", "  -  SUPERVISIÓN DE PRÉSTAMOS BANCARIOS"));
    ASSERT_TRUE(w);
    auto *u = w->ui.get();
    ASSERT_TRUE(u->cbxNomBanco->hasFocus());
    // IDsBanco runs parallel to the entries of the combo box, so the position of the id is also
    // the number of times Down is pressed from the first entry. A missing bank gives -1, which the
    // next line rejects along with 0.
    const int indice = int(w->IDsBanco.indexOf(QString::number(banco)));
    ASSERT_GT(indice, 0);
    for (int i = 0; i < indice; ++i) QTest::keyClick(u->cbxNomBanco, Qt::Key_Down);
    QTest::keyClick(u->cbxNomBanco, Qt::Key_Return);
    // The account's one loan chooses its term and subaccount by itself.
    EXPECT_EQ(w->IDCuentaBanco, banco);
    EXPECT_EQ(w->IDPrestamo, idPrestamo);
    EXPECT_EQ(w->IDCuentaPrestamo, prestamo);
    EXPECT_TRUE(u->rbCortoPlazo->isChecked());
    EXPECT_EQ(u->cbxNomCtaPrestamos->currentText(), QStringLiteral("Banco Demo Crédito"));
    ASSERT_TRUE(u->edtEjercicio->hasFocus());
    // Selecting the text lets the typed year replace what the field already holds instead of being
    // added to it.
    u->edtEjercicio->selectAll();
    QTest::keyClicks(u->edtEjercicio, QStringLiteral("2024"));
    QTest::keyClick(u->edtEjercicio, Qt::Key_Return);

    // Each month's used credit: capital, interest, commissions and IVA.
    EXPECT_EQ(filas(u->grdPrestamos, 1),
              (QStringList{QStringLiteral("|MAYO|6,160.00"), QStringLiteral("|JUNIO|11,436.00")}));
    // May, the first month, is shown as if clicked.
    const ModeloRejilla *p = MarcoReporte::Modelo(u->grdPolPrestamos);
    EXPECT_EQ(p->celda(0, 0), QStringLiteral("DEMO"));
    EXPECT_EQ(p->celda(0, 1), QStringLiteral("POLIZA DE DIARIO PRÉSTAMOS BANC. DE MAYO 2024"));
    EXPECT_EQ(filas(u->grdPolPrestamos, 3).last(), QStringLiteral("||SUMAS IGUALES|6,160.00|6,160.00"));

    // June chosen in the month list.
    const ModeloRejilla *l = MarcoReporte::Modelo(u->grdPrestamos);
    // The call takes row and column: row 0 holds the headings and row 1 May, so row 2 is June.
    // Making the cell current is enough to change the entry; no click is sent.
    u->grdPrestamos->setCurrentIndex(l->index(2, 1));
    EXPECT_EQ(p->celda(0, 1), QStringLiteral("POLIZA DE DIARIO PRÉSTAMOS BANC. DE JUNIO 2024"));
    const QStringList junio = filas(u->grdPolPrestamos, 3);
    ASSERT_FALSE(junio.isEmpty());
    // The sums follow the bank lines, 11,600.00 charged plus 5,000.00 drawn, and not the 11,436.00
    // of the month list.
    EXPECT_EQ(junio.last(), QStringLiteral("||SUMAS IGUALES|16,600.00|16,600.00"));
    // The three capital portions on the loan subaccount, one row each, and
    // the drawing credited to it.
    for (const char *fila : {"|3,000.00|", "|4,000.00|", "|2,000.00|", "||5,000.00"})
        EXPECT_EQ(junio.filter(nombre(prestamo) + QString::fromLatin1(fila)).size(), 1)
            << fila << junio.join(u'\n').toStdString();

    QString propuesto;
    const qv::sheet::HojaLeida hoja = exporta(u->btnEnviarXLS, propuesto);
    EXPECT_EQ(propuesto, QStringLiteral("SUP. PRES BAN. DE LA CTA. ") + w->NomBanco + QStringLiteral(".xlsx"));
    EXPECT_EQ(hoja.celda(1, 0), QStringLiteral("POLIZA DE DIARIO PRÉSTAMOS BANC. DE JUNIO 2024"));
    EXPECT_EQ(hoja.celda(2, 3), QStringLiteral("CARGOS"));
    // The checks in the loop run only on a row that is found, so without this flag a workbook
    // lacking the sums would pass.
    bool sumas = false;
    // The row of the sums depends on how many accounts the entry has, so it is searched for below
    // the three heading rows.
    for (int f = 3; f < 40; ++f)
        if (hoja.celda(f, 2) == QStringLiteral("SUMAS IGUALES")) {
            sumas = true;
            EXPECT_EQ(hoja.celda(f, 3), hoja.celda(f, 4));
            EXPECT_DOUBLE_EQ(hoja.celda(f, 3).toDouble(), 16600.0)
                << hoja.celda(f, 3).toStdString() << "/" << hoja.celda(f, 4).toStdString();
        }
    EXPECT_TRUE(sumas);

    // Another year has no months: one empty row, an empty entry.
    u->edtEjercicio->selectAll();
    QTest::keyClicks(u->edtEjercicio, QStringLiteral("2023"));
    QTest::keyClick(u->edtEjercicio, Qt::Key_Return);
    EXPECT_EQ(filas(u->grdPrestamos, 1), QStringList{QStringLiteral("||")});
    // The three heading rows stay and one blank row follows them.
    EXPECT_EQ(MarcoReporte::Modelo(u->grdPolPrestamos)->rowCount(), 4);

    // "Limpiar pantalla" after a run leaves both grids empty.
    u->edtEjercicio->selectAll();
    // The search for 2023 left both grids empty, so 2024 is run again to give the button something
    // to clear.
    QTest::keyClicks(u->edtEjercicio, QStringLiteral("2024"));
    QTest::keyClick(u->edtEjercicio, Qt::Key_Return);
    QTest::mouseClick(u->btnLimpiar, Qt::LeftButton);
    EXPECT_EQ(filas(u->grdPrestamos, 1), QStringList{QStringLiteral("||")});
    EXPECT_EQ(filas(u->grdPolPrestamos, 3), QStringList{QStringLiteral("||||")});
    EXPECT_EQ(dlg->unscripted(), 0);
}

// The credit line's balance: what was drawn on it (April 30,000.00 and the
// June 5,000.00 drawing) less the capital paid back each month (May 5,000.00,
// June 9,000.00); interest, commissions and IVA are paid, not owed.
TEST_F(ReportesPresBan, ReporteDaLosPagosConSuSaldo) {
    // April is saved after May and June and has a drawing but no payment. It therefore raises the
    // loan's total without adding a line to the report.
    MesPresBan abril = mes(2024, 4, "0", "0", "0", "0", {{QDate(2024, 4, 10), {}, C("30000"), DisposicionRep}});
    GuardadoPresBan g;
    ASSERT_EQ(guarda(abril, g), QString());
    ASSERT_EQ(g.IDPrestamo, idPrestamo);
    auto *w = static_cast<TfrmRepPrestamos *>(abre("TfrmRepPrestamos", "  -  REPORTE DE PRÉSTAMOS BANCARIOS"));
    ASSERT_TRUE(w);
    auto *u = w->ui.get();
    ASSERT_TRUE(u->edtEjercicio->hasFocus());
    EXPECT_EQ(u->edtEjercicio->text().toInt(), w->Hoy().year());
    const int indice = u->cbxCtaPrestamo->findText(QStringLiteral("Banco Demo Crédito"));
    ASSERT_GT(indice, 0);
    // Choosing an entry from code does not emit activated, which Qt keeps for a choice made by the
    // user, so the signal is sent by hand.
    u->cbxCtaPrestamo->setFocus();
    u->cbxCtaPrestamo->setCurrentIndex(indice);
    emit u->cbxCtaPrestamo->activated(indice);
    EXPECT_EQ(w->IDCuentaPrestamo, prestamo);
    // The loan's total follows its latest month with charges.
    ASSERT_EQ(u->lbxPrestamos->count(), 1);
    // The date is the end of May, the first month saved, and stays so although April was saved
    // later. The amount is June's bank charge.
    EXPECT_EQ(u->lbxPrestamos->item(0)->text(), QStringLiteral("31/05/2024 - $11,600.00"));
    // A list entry is not a widget of its own: the click goes to the viewport, at the centre of
    // the entry's rectangle.
    QTest::mouseClick(u->lbxPrestamos->viewport(), Qt::LeftButton, {},
                      u->lbxPrestamos->visualItemRect(u->lbxPrestamos->item(0)).center());
    QTest::mouseClick(u->btnEjecutar, Qt::LeftButton);
    EXPECT_EQ(w->IDPrestamo, idPrestamo);

    // Reads a transfer's number from the database by its place in the saved list, 0 for May and 1
    // for June, so the expected lines do not depend on how numbers are assigned.
    const auto numero = [&](int i) {
        db::Query q(business(), QStringLiteral("SELECT numchequecomp FROM cheques WHERE idcheque = :c"));
        q.bind(QStringLiteral("c"), transferencias[i]);
        q.open();
        return q.field(QStringLiteral("numchequecomp")).asString();
    };
    const ModeloRejilla *m = MarcoReporte::Modelo(u->grdPrestamos);
    EXPECT_TRUE(m->celda(0, 0).startsWith(QStringLiteral("CUENTA BANCO: ")));
    EXPECT_EQ(m->celda(0, 1), QStringLiteral("CUENTA PRÉSTAMO: Banco Demo Crédito"));
    EXPECT_EQ(m->celda(0, 2), QStringLiteral("FECHA PRÉSTAMO: 31/05/2024"));
    // The heading adds up what was drawn, 30,000.00 + 5,000.00, and differs on purpose from the
    // 11,600.00 shown in the list.
    EXPECT_EQ(m->celda(0, 3), QStringLiteral("TOTAL PRÉSTAMO: 35,000.00"));
    const QStringList esperadas{QString(), QStringLiteral("2024|Tran %1|6,160.00|").arg(numero(0)),
                                QStringLiteral("2024|Tran %1|11,600.00|").arg(numero(1))};
    const QStringList lineas = filas(u->grdPrestamos, TfrmRepPrestamos::FilasFijas);
    ASSERT_EQ(lineas.size(), 3);
    EXPECT_EQ(lineas[0], QStringLiteral("|INICIO|||||35,000.00"));
    EXPECT_TRUE(lineas[1].startsWith(esperadas[1])) << lineas[1].toStdString();
    // The payment was 6,160.00 but the balance falls by its capital: 35,000.00 - 5,000.00 =
    // 30,000.00. The fourth column lies between the two checked ends and is not compared.
    EXPECT_TRUE(lineas[1].endsWith(QStringLiteral("|Transferencia|26/05/2024|30,000.00"))) << lineas[1].toStdString();
    EXPECT_TRUE(lineas[2].startsWith(esperadas[2])) << lineas[2].toStdString();
    // 30,000.00 - 9,000.00 = 21,000.00. The line carries the date of June's second bank line, the
    // 28th, and not that of the charge on the 27th.
    EXPECT_TRUE(lineas[2].endsWith(QStringLiteral("|Transferencia|28/06/2024|21,000.00"))) << lineas[2].toStdString();

    // Run again: the same lines once.
    QTest::mouseClick(u->btnEjecutar, Qt::LeftButton);
    EXPECT_EQ(filas(u->grdPrestamos, TfrmRepPrestamos::FilasFijas), lineas);

    QString propuesto;
    const qv::sheet::HojaLeida hoja = exporta(u->btnEnviarXLS, propuesto);
    EXPECT_EQ(propuesto, QStringLiteral("REP PRESTAMOS .xlsx"));
    EXPECT_EQ(hoja.celda(3, 0), QStringLiteral("TOTAL PRÉSTAMO: 35,000.00"));
    EXPECT_EQ(hoja.celda(5, 6), QStringLiteral("SALDO PRESTAMO"));
    EXPECT_EQ(hoja.celda(6, 1), QStringLiteral("INICIO"));
    // In the workbook the opening balance is in row 6 and May in row 7, so row 8 is June and
    // column 6 its balance.
    EXPECT_DOUBLE_EQ(hoja.celda(8, 6).toDouble(), 21000.0) << hoja.celda(8, 6).toStdString();

    // "Limpiar pantalla" takes the lines and the loan's values away.
    QTest::mouseClick(u->btnLimpiar, Qt::LeftButton);
    EXPECT_EQ(filas(u->grdPrestamos, TfrmRepPrestamos::FilasFijas), QStringList{QStringLiteral("||||||")});
    // The label stays in the heading and loses its amount.
    EXPECT_EQ(m->celda(0, 3), QStringLiteral("TOTAL PRÉSTAMO: "));
    EXPECT_EQ(dlg->unscripted(), 0);
}

// A loan of a fixed amount drawn by a deposit (100,000.00, 115,000.00 to pay
// with its interest), paid by transfer 12 and then by cheque 5: the balance
// starts at the amount lent and each payment lowers it by its capital
// (100,000.00 - 26,000.00 = 74,000.00; - 20,000.00 = 54,000.00).  Cheque 6
// of 7,512.37 was cancelled: it paid nothing and is not listed.
TEST_F(ReportesPresBan, ReportePrestamoDeImporteFijo) {
    const auto dia = [](int m, int d) { return QDateTime(QDate(2024, m, d), QTime(0, 0)); };
    // This loan is written straight into the tables instead of through the month's save. Number 7
    // is what finds its id afterwards, and amounts are bound as the raw integer of the currency
    // type.
    ejecuta(QStringLiteral("INSERT INTO prestamos (idempresa, idsucursal, tipoprestamo, tipodocumento, "
                           "idcuentacontable, idcuentaprestamo, numprestamo, fecha, importeprestamo, totalpagar, "
                           "idficha) VALUES (1, 1, 'Bancario', 'Inicial', :b, :c, 7, :f, :i, :t, 0)"),
            {{"b", banco},
             {"c", prestamo},
             {"f", dia(1, 15)},
             {"i", qlonglong(C("100000").raw())},
             {"t", qlonglong(C("115000").raw())}});
    const int fijo = int(uno(QStringLiteral("SELECT idprestamo FROM prestamos WHERE numprestamo = 7")));
    ASSERT_GT(fijo, 0);
    // The deposit detail that records the money received, tied to the loan by its id. It carries
    // the 100,000.00 lent, not the 115,000.00 to be paid.
    ejecuta(QStringLiteral("INSERT INTO \"fichas deposito detalles\" (idficha, idprestamo, idcuentacontable, "
                           "cantidadpagada) VALUES (0, :p, :c, :v)"),
            {{"p", fijo}, {"c", prestamo}, {"v", qlonglong(C("100000").raw())}});
    // One payment, made on the 10th of its month in 2024. Interest is not stored here but derived
    // as paid less capital: 30,000 - 26,000 = 4,000 for the transfer, and zero for both cheques.
    struct Pago {
        const char *tipo, *numero;
        int mes;
        const char *pagado, *capital;
        bool cancelado = false;
    };
    const Pago pagos[] = {{"Transferencia", "12", 2, "30000", "26000"},
                          {"Cheque", "5", 3, "20000", "20000"},
                          {"Cheque", "6", 4, "7512.37", "7512.37", true}};
    int numPago = 0;
    for (const Pago &p : pagos) {
        ejecuta(QStringLiteral("INSERT INTO cheques (idempresa, idsucursal, idbancocuenta, tipocheque, numcheque, "
                               "numchequecomp, ejercicio, mes, fecha, totalcheque) "
                               "VALUES (1, 1, :b, :t, :n, :nc, 2024, :m, :f, :v)"),
                {{"b", banco},
                 {"t", QString::fromLatin1(p.tipo)},
                 {"n", QString::fromLatin1(p.numero).toInt()},
                 {"nc", QString::fromLatin1(p.numero)},
                 {"m", p.mes},
                 {"f", dia(p.mes, 10)},
                 {"v", qlonglong(C(p.pagado).raw())}});
        // Bank account, type, number, year and month together pick out the cheque just inserted,
        // whose id the payment row needs.
        const int cheque = int(uno(
            QStringLiteral("SELECT idcheque FROM cheques WHERE idbancocuenta = :b AND tipocheque = :t AND "
                           "numchequecomp = :nc AND ejercicio = 2024 AND mes = :m"),
            {{"b", banco}, {"t", QString::fromLatin1(p.tipo)}, {"nc", QString::fromLatin1(p.numero)}, {"m", p.mes}}));
        ASSERT_GT(cheque, 0);
        ejecuta(QStringLiteral("INSERT INTO \"prestamos registro\" (idprestamo, numpago, fecharegistro, amortcapital, "
                               "interes, cantidadpagada, idcheque) VALUES (:p, :n, :f, :c, :i, :v, :ch)"),
                {{"p", fijo},
                 {"n", ++numPago},
                 {"f", dia(p.mes, 10)},
                 {"c", qlonglong(C(p.capital).raw())},
                 {"i", qlonglong((C(p.pagado) - C(p.capital)).raw())},
                 {"v", qlonglong(C(p.pagado).raw())},
                 {"ch", cheque}});
        if (p.cancelado) {
            // The cheque is cancelled after its payment row has been written, so the cancellation
            // meets a payment that is already registered. A result above zero means that it
            // succeeded.
            ASSERT_GT(f().CancelarCheques(cheque), 0) << f().MensajeError.toStdString();
        }
    }

    auto *w = static_cast<TfrmRepPrestamos *>(abre("TfrmRepPrestamos", "  -  REPORTE DE PRÉSTAMOS BANCARIOS"));
    ASSERT_TRUE(w);
    auto *u = w->ui.get();
    const int indice = u->cbxCtaPrestamo->findText(QStringLiteral("Banco Demo Crédito"));
    ASSERT_GT(indice, 0);
    u->cbxCtaPrestamo->setCurrentIndex(indice);
    emit u->cbxCtaPrestamo->activated(indice);
    // The fixed loan of January and the credit line that SetUp created share the subaccount, so
    // both are offered, with January's first.
    ASSERT_EQ(u->lbxPrestamos->count(), 2);
    EXPECT_EQ(u->lbxPrestamos->item(0)->text(), QStringLiteral("15/01/2024 - $115,000.00"));
    QTest::mouseClick(u->lbxPrestamos->viewport(), Qt::LeftButton, {},
                      u->lbxPrestamos->visualItemRect(u->lbxPrestamos->item(0)).center());
    QTest::mouseClick(u->btnEjecutar, Qt::LeftButton);
    ASSERT_EQ(w->IDPrestamo, fijo);

    const ModeloRejilla *m = MarcoReporte::Modelo(u->grdPrestamos);
    // The list shows the 115,000.00 to be paid, while the report starts from the amount lent.
    EXPECT_EQ(m->celda(0, 3), QStringLiteral("TOTAL PRÉSTAMO: 100,000.00"));
    const QStringList lineas = filas(u->grdPrestamos, TfrmRepPrestamos::FilasFijas);
    // The opening balance and two payments; the cancelled cheque would have made a fourth line.
    ASSERT_EQ(lineas.size(), 3);
    EXPECT_EQ(lineas[0], QStringLiteral("|INICIO|||||100,000.00"));
    EXPECT_TRUE(lineas[1].startsWith(QStringLiteral("2024|Tran 12|30,000.00|"))) << lineas[1].toStdString();
    EXPECT_TRUE(lineas[1].endsWith(QStringLiteral("|Transferencia|10/02/2024|74,000.00"))) << lineas[1].toStdString();
    EXPECT_TRUE(lineas[2].startsWith(QStringLiteral("2024|CH 5|20,000.00|"))) << lineas[2].toStdString();
    EXPECT_TRUE(lineas[2].endsWith(QStringLiteral("|Cheque|10/03/2024|54,000.00"))) << lineas[2].toStdString();

    // The credit line beside it keeps its own figures: here only June's
    // 5,000.00 was drawn on it, against 14,000.00 of capital paid back.
    QTest::mouseClick(u->lbxPrestamos->viewport(), Qt::LeftButton, {},
                      u->lbxPrestamos->visualItemRect(u->lbxPrestamos->item(1)).center());
    QTest::mouseClick(u->btnEjecutar, Qt::LeftButton);
    EXPECT_EQ(w->IDPrestamo, idPrestamo);
    EXPECT_EQ(m->celda(0, 3), QStringLiteral("TOTAL PRÉSTAMO: 5,000.00"));
    // 5,000.00 - 5,000.00 - 9,000.00 = -9,000.00: a balance below zero is shown with its sign and
    // is not cut off at zero.
    EXPECT_TRUE(filas(u->grdPrestamos, TfrmRepPrestamos::FilasFijas).last().endsWith(QStringLiteral("|-9,000.00")));
    EXPECT_EQ(dlg->unscripted(), 0);
}

}  // namespace
}  // namespace qv::test
