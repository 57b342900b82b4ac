// The review of a month's supplier credit notes: the notes applied to
// invoices listed by supplier and the ledger's entry of those notes, narrowed
// by entry, currency and supplier type.  Notes, their payment records and
// their ledger lines are plain rows and posted lines of the demo firm.
#include "accounting/supervision/TfrmSupervisionNotas.h"
#include "platform/sheet/ModeloRejilla.h"
#include "shell/VentanasRegistro.h"
#include "tests/accounting/supervision/ComprasFixture.h"
#include "tests/support/LibrosCuadran.h"
#include "ui_TfrmSupervisionNotas.h"

#include <QPointer>
#include <QTableView>
#include <QTest>

namespace {

// Seeds three suppliers, one invoice for each and four credit notes, then drives the window and
// reads its two grids back as text. The entries are inserted first because a note stores the id of
// its entry; nota then writes the note, its payment record and its ledger lines, all tied to the
// note's id. The window is opened once per test and kept in w, so filter choices outlast a call to
// abreMes. One test compares whole grids for a single entry, the other only totals, titles and
// file names over a table of filters.
class SupervisionNotas : public qv::test::ComprasProveedor {
protected:
    void SetUp() override {
        ComprasProveedor::SetUp();
        // A skip raised in the base SetUp only returns from that function, so this one has to stop
        // by itself before it writes rows.
        if (IsSkipped()) return;
        const int pesos = moneda("Pesos");
        const int dolares = moneda("Dólares");
        proveedor(9001, 9501, "ACEROS DEL NORTE", pesos, "Bienes");
        proveedor(9002, 9502, "GLOBAL PARTS INC", dolares, "Bienes");
        proveedor(9003, 9503, "LIMPIEZA DEL BAJIO", pesos, "Servicios");
        const int a = factura(11, 9001, pesos, QDate(2024, 5, 4), 1000, 160, 0, 1160, 10000);
        const int b = factura(12, 9003, pesos, QDate(2024, 5, 8), 500, 80, 0, 580, 10000);
        // The last argument is the exchange rate in ten-thousandths: 175000 is 17.5 pesos per
        // dollar, which is why note 3 for 10 dollars posts 175 to the ledger.
        const int c = factura(13, 9002, dolares, QDate(2024, 5, 9), 100, 0, 0, 100, 175000);
        // June's entry is number 1 as well, so the number alone does not tell p6 from p1; the
        // month has to.
        const int p1 = poliza(1, 5), p2 = poliza(2, 5), p6 = poliza(1, 6);
        // Entry 1 holds one note of goods in pesos; entry 2 one of services
        // in pesos and one of goods in dollars; June's note is out of the month.
        nota(1, 9001, pesos, a, QDate(2024, 5, 6), "116", p1,
             {{"201", "Cargo", "116"}, {"601.3", "Abono", "100"}, {"108", "Abono", "16"}});
        nota(2, 9003, pesos, b, QDate(2024, 5, 15), "58", p2,
             {{"201", "Cargo", "58"}, {"601.3", "Abono", "50"}, {"108", "Abono", "8"}});
        nota(3, 9002, dolares, c, QDate(2024, 5, 20), "10", p2, {{"204", "Cargo", "175"}, {"601.3", "Abono", "175"}});
        // Applied to the May invoice of note 1 but dated and entered in June, so it would show up
        // in May if the window went by the invoice's month instead of the note's.
        nota(4, 9001, pesos, a, QDate(2024, 6, 2), "20", p6, {{"201", "Cargo", "20"}, {"601.3", "Abono", "20"}});
    }
    void TearDown() override {
        // The window goes before the base fixture is torn down. The pointer is null if the test
        // never opened it or it is already destroyed.
        if (w) delete w.data();
        ComprasProveedor::TearDown();
    }
    int poliza(int numero, int mes) {
        exec(QStringLiteral("INSERT INTO polizas (idempresa, idsucursal, numpoliza, ejercicio, mes, idtipopoliza, "
                            "fecha) VALUES (1, 1, :n, 2024, :m, (SELECT idtipopoliza FROM \"tipos polizas\" "
                            "WHERE tipopoliza = 'Nota'), :f)"),
             {{"n", numero}, {"m", mes}, {"f", QDateTime(QDate(2024, mes, 28), QTime(9, 0))}});
        // The highest id is the row just inserted, as ids grow and nothing else inserts in
        // between.
        return int(uno(QStringLiteral("SELECT MAX(idpoliza) FROM polizas")));
    }
    // A supplier credit note applied to an invoice: the note, the invoice's
    // payment record and the note's ledger lines.
    void nota(int numero, int idProveedor, int moneda, int idFactura, const QDate &dia, const char *importe,
              int idPoliza, std::initializer_list<Linea> lineas) {
        // Amounts are stored in ten-thousandths, so "116" becomes 1160000. The text must be a
        // whole number: toLongLong gives 0 for one with decimals.
        const QVariant monto = QVariant::fromValue(qint64(QByteArray(importe).toLongLong() * 10000));
        exec(QStringLiteral("INSERT INTO notas (idempresa, idsucursal, idproveedor, numnota, tiponota, tipofactura, "
                            "fecha, totalpagar, idmoneda, idpoliza) VALUES (1, 1, :p, :n, 'Crédito', 'Proveedor', "
                            ":f, :t, :m, :pol)"),
             {{"p", idProveedor},
              {"n", numero},
              {"f", QDateTime(dia, QTime(9, 0))},
              {"t", monto},
              {"m", moneda},
              {"pol", idPoliza}});
        const int idNota = int(uno(QStringLiteral("SELECT MAX(idnota) FROM notas")));
        // The note's id is bound once and fills both idnota and iddocumento. The invoice row
        // itself is not updated here; only this record links the payment to it.
        exec(QStringLiteral("INSERT INTO \"facturas registro\" (idfactura, fecharegistro, formapago, cantidadpagada, "
                            "idnota, documento, iddocumento) VALUES (:fa, :f, 'Nota', :t, :nota, 'Nota', :nota)"),
             {{"fa", idFactura}, {"f", QDateTime(dia, QTime(9, 0))}, {"t", monto}, {"nota", idNota}});
        // One movement number is taken for the whole note, so its debits and credits stay
        // together; the lines passed in must balance, as 116 = 100 + 16 does for note 1.
        const int mov = f().SiguienteNumMovimiento();
        for (const auto &[cuenta, tipo, monto2] : lineas)
            linea(mov, dia, cuenta, tipo, monto2, QStringLiteral("Nota"), idNota, QStringLiteral("Nota"));
    }
    // Opens the window (once) and gives the month by Enter in the month field.
    void abreMes(const char *mes) {
        if (!w) {
            w = static_cast<TfrmSupervisionNotas *>(qv::shell::VentanasRegistro::abre(
                QStringLiteral("TfrmSupervisionNotas"), &menu, QStringLiteral("  -  SUPERVISIÓN DE DEVOLUCIONES"), {}));
            w->show();
        }
        w->ui->edtEjercicio->setText(QStringLiteral("2024"));
        w->ui->edtMes->setText(QString::fromLatin1(mes));
        // Enter in the month field fills the entry list, chooses its last entry and generates the
        // grids, so year and month must both be set before the key is sent.
        QTest::keyClick(w->ui->edtMes, Qt::Key_Return);
    }
    // Visible columns of a grid's rows from `desde`, "|"-joined.
    static QString texto(QTableView *g, int desde) {
        ModeloRejilla *m = MarcoReporte::Modelo(g);
        QStringList r;
        for (int f = desde; f < m->rowCount(); ++f) {
            QStringList c;
            // celda takes the column first and the row second. Hidden columns are left out, so the
            // expected texts hold just what the user sees, and the last row has no line break
            // after it.
            for (int k = 0; k < m->columnCount(); ++k)
                if (!g->isColumnHidden(k)) c << m->celda(k, f);
            r << c.join(QLatin1Char('|'));
        }
        return r.join(QLatin1Char('\n'));
    }
    QWidget menu;
    QPointer<TfrmSupervisionNotas> w;
};

TEST_F(SupervisionNotas, EnterInTheMonthChoosesItsLastEntryAndShowsOnlyItsNotes) {
    // The seeded invoices are knowingly left without a matching balance or record; the reason is
    // declared before the test does anything else.
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    abreMes("5");
    // "TODAS" plus May's entries 1 and 2; June's entry is not offered.
    EXPECT_EQ(w->ui->cbxNumPoliza->count(), 3);
    EXPECT_EQ(w->ui->cbxNumPoliza->currentText(), QStringLiteral("2"));
    // Entry 2 is selected, so note 1 is absent. Each balance is the invoice total less the note,
    // 580 - 58 = 522 and 100 - 10 = 90. TOTAL NOTAS adds amounts in their own currency, 58 + 10 =
    // 68, while the ledger entry below is in pesos, 58 + 175 = 233.
    EXPECT_EQ(texto(w->ui->grdNotas, 2),
              QStringLiteral("EJERCICIO: 2024    MES: MAYO|||||||\n"
                             "FECHA N.C.|NOTA CREDITO|SUC|IMPORTE FACTURA|FECHA FACTURA|APLICADA A FAC.|IMPORTE N.C.|"
                             "SALDO FAC.\n"
                             "LIMPIEZA DEL BAJIO|||||||\n"
                             "15/05/2024|2||580.00|08/05/2024|P12|58.00|522.00\n"
                             "GLOBAL PARTS INC|||||||\n"
                             "20/05/2024|3||100.00|09/05/2024|P13|10.00|90.00\n"
                             "|||||TOTAL NOTAS|68.00|"));
    // Each major account once with its sums, debits first.
    EXPECT_EQ(texto(w->ui->grdPoliza, 1), QStringLiteral("POLIZA DEV.Y DESCTOS S/ COMPRAS MAYO 2024|||||\n"
                                                         "CTA|SUB|NOMBRE DE CUENTA|PARCIAL|DEBE|HABER\n"
                                                         "201||PROVEEDORES DE BIENES||58.00|\n"
                                                         "|201|PROVEEDORES DE BIENES|58.00||\n"
                                                         "204||PROVEEDORES DE BIENES DOLARES||175.00|\n"
                                                         "|204|PROVEEDORES DE BIENES DOLARES|175.00||\n"
                                                         "108||ANTICIPOS A PROVEEDORES BIENES|||8.00\n"
                                                         "|108|ANTICIPOS A PROVEEDORES BIENES|8.00||\n"
                                                         "601||GASTOS ADMINISTRATIVOS|||225.00\n"
                                                         "|3|Arrendamiento de local|225.00||\n"
                                                         "||SUMAS IGUALES||233.00|233.00"));
    // Comparing the whole list also proves that opening the window and pressing Enter announce the
    // entry just once.
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Póliza generada exitosamente")});
    EXPECT_EQ(w->windowTitle(), QStringLiteral("ESCUELA KEMPER URGATE SA DE CV  -  SUPERVISIÓN DE DEVOLUCIONES"));
}

TEST_F(SupervisionNotas, FiltersNarrowNotesAndEntryAlike) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    // With no filter the notes add up to 116 + 58 + 10 = 184 and the entry to 116 + 58 + 175 =
    // 349. The two sums differ only where the dollar note takes part; dollars alone give 10
    // against 175.
    struct Caso {
        const char *mes;
        int poliza, moneda, tipo;  // list indexes: "TODAS"/1/2, Todas/Pesos/Dólares, Todos/Bienes/Servicios
        const char *notas, *sumas, *titulo, *archivo;
    } casos[] = {
        {"5", 0, 0, 0, "184.00", "349.00", "POLIZA DEV.Y DESCTOS S/ COMPRAS MAYO 2024",
         "POLIZA DEV. S. COMPRAS MAYO 2024"},
        {"5", 0, 1, 0, "174.00", "174.00", "POLIZA DEV.Y DESCTOS S/ COMPRAS NACIONALES MAYO 2024",
         "POLIZA DEV. S. COMPRAS NAC.MAYO 2024"},
        {"5", 0, 2, 0, "10.00", "175.00", "POLIZA DEV.Y DESCTOS S/ COMPRAS EXTRANJERAS MAYO 2024",
         "POLIZA DEV. S. COMPRAS EXT.MAYO 2024"},
        {"5", 0, 0, 2, "58.00", "58.00", "POLIZA DEV.Y DESCTOS S/ COMPRAS MAYO 2024",
         "POLIZA DEV. S. COMPRAS MAYO 2024"},
        {"5", 1, 0, 0, "116.00", "116.00", "POLIZA DEV.Y DESCTOS S/ COMPRAS MAYO 2024",
         "POLIZA DEV. S. COMPRAS MAYO 2024"},
        {"7", 0, 0, 0, "0.00", "0.00", "POLIZA DEV.Y DESCTOS S/ COMPRAS JULIO 2024",
         "POLIZA DEV. S. COMPRAS JULIO 2024"},
    };
    // The same window serves all the cases, so each one sets every filter again; otherwise a
    // choice from the case before would narrow the next.
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.mes) + " " + c.notas + " " + c.sumas);
        abreMes(c.mes);
        // Set after abreMes, because Enter rebuilds the list and leaves its last entry chosen.
        w->ui->cbxNumPoliza->setCurrentIndex(c.poliza);
        w->ui->cbxTipoMoneda->setCurrentIndex(c.moneda);
        w->ui->cbxTipoProveedor->setCurrentIndex(c.tipo);
        // Enter has already announced an entry, so the messages are dropped here for the check
        // below to count only the one from the button.
        dlg->clear();
        w->ui->btnEjecutar->click();
        ModeloRejilla *n = MarcoReporte::Modelo(w->ui->grdNotas);
        const int u = n->rowCount() - 1;
        EXPECT_EQ(n->celda(5, u), QStringLiteral("TOTAL NOTAS"));
        EXPECT_EQ(n->celda(6, u), QString::fromLatin1(c.notas));
        ModeloRejilla *p = MarcoReporte::Modelo(w->ui->grdPoliza);
        const int v = p->rowCount() - 1;
        EXPECT_EQ(p->celda(2, v), QStringLiteral("SUMAS IGUALES"));
        // DEBE and HABER are held to the same text, so a case passes only if its filtered entry
        // still balances. July has no notes, yet it closes with 0.00 on both sides and is
        // announced like the others.
        EXPECT_EQ(p->celda(4, v), QString::fromLatin1(c.sumas));
        EXPECT_EQ(p->celda(5, v), QString::fromLatin1(c.sumas));
        // Only the currency filter changes the wording of title and file name, to NACIONALES/NAC.
        // or EXTRANJERAS/EXT.; choosing an entry or a supplier type leaves both as they are.
        EXPECT_EQ(w->TituloPoliza, QString::fromLatin1(c.titulo));
        EXPECT_EQ(w->NombreArchivo, QString::fromLatin1(c.archivo));
        EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Póliza generada exitosamente")});
    }
    // Clearing leaves the heading rows and one blank row under each.
    w->ui->btnLimpiar->click();
    // Only the first line of the text is compared, the period row, now without its year and month.
    EXPECT_EQ(texto(w->ui->grdNotas, 2).section(QLatin1Char('\n'), 0, 0),
              QStringLiteral("EJERCICIO:             MES: |||||||"));
    // Two rows above the period row, the period row, the column headings and one blank row make
    // five.
    EXPECT_EQ(MarcoReporte::Modelo(w->ui->grdNotas)->rowCount(), 5);
    EXPECT_EQ(texto(w->ui->grdPoliza, 1), QStringLiteral("PÓLIZA DE DEVOLUCIONES|||||\n"
                                                         "CTA|SUB|NOMBRE DE CUENTA|PARCIAL|DEBE|HABER\n|||||"));
}

}  // namespace
