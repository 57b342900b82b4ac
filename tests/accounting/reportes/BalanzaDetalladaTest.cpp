// The reconciliation sheet of a month: each document with its subtotals, an
// unbalanced cheque showing its difference, the totals equal to the month's
// lines counted once, the summary per major account.
#include "accounting/reportes/TfrmRepBalCompDet.h"
#include "platform/sheet/ModeloRejilla.h"
#include "shell/VentanasRegistro.h"
#include "tests/accounting/reportes/ReportesFixture.h"
#include "tests/support/LibrosCuadran.h"
#include "ui_TfrmRepBalCompDet.h"

#include <QPointer>

namespace {

// Runs the reconciliation window for a month and checks the detail grid and the summary grid
// against the same ledger lines. The test first posts a cheque that is 10.00 short, runs February,
// and then runs January in the same window. Both grids are read through filas, which drops the
// three heading rows, so its index n is grid row n + 3.
class BalanzaDetallada : public qv::test::LibroMayor {
protected:
    void TearDown() override {
        if (w) delete w.data();
        LibroMayor::TearDown();
    }
    // The window is created on the first call and reused afterwards, so a later month also shows
    // that nothing of the earlier one remains.
    void corre(int mes) {
        if (!w) {
            w = new TfrmRepBalCompDet;
            w->show();
        }
        w->ui->edtEjercicio->setText(QStringLiteral("2024"));
        w->ui->edtMes->setText(QString::number(mes));
        w->ui->btnEjecutar->click();
    }
    QList<QStringList> filas(QTableView *g) {
        ModeloRejilla *m = TfrmRepBalCompDet::Modelo(g);
        QList<QStringList> r;
        for (int f = 3; f < m->rowCount(); ++f) {
            QStringList c;
            for (int k = 0; k < m->columnCount(); ++k) c << m->celda(k, f);
            r << c;
        }
        return r;
    }
    QPointer<TfrmRepBalCompDet> w;
};

TEST_F(BalanzaDetallada, DocumentsWithSubtotalsDifferenceOfAnUnbalancedChequeAndTotals) {
    qv::test::librosRotosAProposito("escribe a mano líneas contables sin su contrapartida para lo que prueba");
    EXPECT_TRUE(qv::shell::VentanasRegistro::registrada(QStringLiteral("TfrmRepBalCompDet")));
    // A cheque whose entry does not balance: 1,000.00 against 990.00.
    const int mov = f().SiguienteNumMovimiento();
    // Both lines carry the same movement number and the same document id, 777, which makes them
    // one document with one subtotal.
    linea(mov, QDate(2024, 2, 12), "601.3", "Cargo", "1000", QStringLiteral("CH"), 0, QString(), 777,
          QStringLiteral("CH"));
    linea(mov, QDate(2024, 2, 12), "102.1", "Abono", "990", QStringLiteral("CH"), 0, QString(), 777,
          QStringLiteral("CH"));
    corre(2);
    // This model is read again after January's run, so a run has to refill it and not put another
    // in its place.
    ModeloRejilla *m = TfrmRepBalCompDet::Modelo(w->ui->grdBalanza);
    EXPECT_EQ(m->celda(0, 1), QStringLiteral("CUADRE BALANZA DE COMPROBACION FEBRERO 2024"));
    const QList<QStringList> d = filas(w->ui->grdBalanza);
    // The cheque first: header, its two major accounts, the subtotal with its difference.
    ASSERT_GE(d.size(), 6);
    EXPECT_EQ(d[0].value(1), QStringLiteral("12/02/2024"));
    EXPECT_EQ(d[0].value(3), QString());
    // 102 comes before 601 although the 601.3 line was posted first.
    EXPECT_EQ(d[0].mid(4, 2), (QStringList{QStringLiteral("102"), QStringLiteral("BANCOS")}));
    // In a subaccount row the side without movement reads 0.00; it is not left blank.
    EXPECT_EQ(d[1].mid(4, 4),
              (QStringList{QStringLiteral("        1"), QStringLiteral("      BANCO DEMOSTRACION 0123456789"),
                           QStringLiteral("0.00"), QStringLiteral("990.00")}));
    EXPECT_EQ(d[2].mid(4, 2), (QStringList{QStringLiteral("601"), QStringLiteral("GASTOS ADMINISTRATIVOS")}));
    // The debit, credit and difference columns: 1,000.00 - 990.00 = 10.00.
    EXPECT_EQ(d[4].mid(6),
              (QStringList{QStringLiteral("1,000.00"), QStringLiteral("990.00"), QStringLiteral("10.00")}));
    // The subtotal is d[4], which is grid row 7 once the three heading rows are added back.
    EXPECT_TRUE(m->fondo(6, 3 + 4).isValid());
    // Balanced documents show no difference; each line counted once in the totals.
    int subtotales = 0;
    // Skips the cheque's five rows and the final totals row. The size check above keeps the length
    // from going negative, which mid would take as "to the end".
    for (const QStringList &f : d.mid(5, d.size() - 6))
        if (f.value(1).isEmpty() && f.value(4).isEmpty() && !f.value(6).isEmpty()) {
            ++subtotales;
            EXPECT_TRUE(f.value(8).isEmpty()) << f.join(u'|').toStdString();
        }
    // February's two balanced documents are the sale, 11,600.00 a side, and the expense, 3,000.00.
    EXPECT_EQ(subtotales, 2);
    // Debits are 11,600 + 3,000 + 1,000 and credits 11,600 + 3,000 + 990. A line counted under
    // both its major account and its subaccount would double these.
    EXPECT_EQ(d.last().mid(1), (QStringList{QStringLiteral("SUMAS IGUALES"),
                                            {},
                                            {},
                                            {},
                                            {},
                                            QStringLiteral("15,600.00"),
                                            QStringLiteral("15,590.00"),
                                            {}}));
    const QList<QStringList> r = filas(w->ui->grdResumen);
    EXPECT_EQ(r.last().mid(1),
              (QStringList{QStringLiteral("SUMAS IGUALES"), QStringLiteral("15,600.00"), QStringLiteral("15,590.00")}));
    // The summary adds up the whole month per major account: 3,000.00 from the expense and 990.00
    // from the cheque.
    EXPECT_EQ(r.first(), (QStringList{QStringLiteral("102"), QStringLiteral("BANCOS"), QStringLiteral("0.00"),
                                      QStringLiteral("3,990.00")}));

    // A month without cheques: the first block's 0.00 row, yellow.
    corre(1);
    const QList<QStringList> enero = filas(w->ui->grdBalanza);
    EXPECT_EQ(enero.first().mid(6, 2), (QStringList{QStringLiteral("0.00"), QStringLiteral("0.00")}));
    EXPECT_TRUE(m->fondo(6, 3).isValid());
    // January's only debit is the 100,000.00 paid into the bank.
    EXPECT_EQ(enero.last().value(6), QStringLiteral("100,000.00"));
}

}  // namespace
