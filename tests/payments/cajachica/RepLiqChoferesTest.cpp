// The driver settlements and payments report over the demo firm: two
// settlements still pending (one owed to the driver, one owed by him), the
// paid section closed by its "Total" row of zeros, the title of one month
// and of a range, and the period's checks in one message.
#include "data/Tconta.h"
#include "payments/cajachica/TfrmRepLiqChoferesPagos.h"
#include "platform/sheet/ModeloRejilla.h"
#include "shell/VentanasRegistro.h"
#include "tests/data/TfuncFixture.h"
#include "tests/support/ScriptedDialogs.h"
#include "ui_TfrmRepLiqChoferesPagos.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {

using qv::Currency;

// Each test writes settlements straight into the database through liquidacion(), and pagada()
// where they are to be paid, then drives the report window by its widgets and compares whole rows
// of its grid as text. Settlements must exist before the report runs, and pagada() needs the id of
// a settlement already stored. Message boxes go to the scripted dialogs, so a test can also prove
// that nothing was said. The global conta, the driver and the expense account are set up once per
// test and shared by the helpers.
class RepLiqChoferes : public qv::test::TfuncDb {
protected:
    void SetUp() override {
        TfuncDb::SetUp();
        // The base fixture may have skipped the test; returning here keeps the queries below from
        // running without its database.
        if (IsSkipped()) return;
        dbm().RazonSocial = QStringLiteral("Empresa Demo S.A. de C.V.");
        conta_ = std::make_unique<Tconta>();
        conta = conta_.get();
        dlg = std::make_unique<qv::ui::ScriptedDialogs>();
        chofer = int(uno(QStringLiteral("SELECT idchofer FROM choferes WHERE numchofer = 1")));
        // MIN reduces the match to one account, so the lookup gives a single value even if several
        // accounts carry this name.
        cuenta =
            int(uno(QStringLiteral("SELECT MIN(idcuentacontable) FROM \"catalogo cuentas contables\" WHERE "
                                   "idempresa = 1 AND esctamayor = 0 AND nomcuentafijo = 'Papelería y artículos de "
                                   "oficina'")));
    }
    void TearDown() override {
        dlg.reset();
        // The global is cleared before its owner conta_ destroys the object, so it never points at
        // a dead Tconta. GoogleTest also calls TearDown after a skipped SetUp; the pointers are
        // then empty and the resets do nothing.
        conta = nullptr;
        conta_.reset();
        TfuncDb::TearDown();
    }
    // A settlement of the driver in March 2024 with one expense line and its
    // registration row carrying what was advanced.
    void liquidacion(int numero, int subtotal, int iva, int anticipo) {
        qv::db::Query c(business(), QStringLiteral("INSERT INTO \"caja chica\" (idempresa, idsucursal, tipocaja, "
                                                   "numcajachica, numcajacomp, idchofer, fecha, ejercicio, mes, total) "
                                                   "VALUES (1, 1, 'Liq', :n, :nc, :ch, '2024-03-10', 2024, 3, :t)"));
        c.bind(QStringLiteral("n"), numero)
            .bind(QStringLiteral("nc"), QStringLiteral("1-%1").arg(numero))
            .bind(QStringLiteral("ch"), chofer)
            .bind(QStringLiteral("t"), Currency(subtotal + iva));
        c.exec();
        // The id is read back as the highest one, so this must come after the insert above and
        // before any other settlement is added.
        const int id = int(uno(QStringLiteral("SELECT MAX(idcajachica) FROM \"caja chica\"")));
        qv::db::Query d(business(), QStringLiteral("INSERT INTO \"caja chica detalles\" (idcajachica, subtotal, iva, "
                                                   "total, idcuentacontable) VALUES (:c, :s, :i, :t, :cta)"));
        d.bind(QStringLiteral("c"), id)
            .bind(QStringLiteral("s"), Currency(subtotal))
            .bind(QStringLiteral("i"), Currency(iva))
            .bind(QStringLiteral("t"), Currency(subtotal + iva))
            .bind(QStringLiteral("cta"), cuenta);
        d.exec();
        qv::db::Query r(business(), QStringLiteral("INSERT INTO \"caja chica registro\" (idcajachica, fecharegistro, "
                                                   "estadoregistro, tiporegistro, formapago, cantidadpagada) VALUES "
                                                   "(:c, '2024-03-10', 'Pendiente de pago', 'Alta', 'Efectivo', :a)"));
        // The advance goes in the registration row, not in the settlement itself. Set against the
        // total it decides who owes: 3,480 spent with 4,000 advanced leaves 520 owed by the
        // driver, while 1,160 spent with nothing advanced leaves 1,160 owed to him.
        r.bind(QStringLiteral("c"), id).bind(QStringLiteral("a"), Currency(anticipo));
        r.exec();
    }
    // The settlement's balance paid by cheque `numero` on 20/03/2024 through
    // its sundry-creditor document.
    void pagada(int idCaja, int numero, int importe) {
        qv::db::Query ch(business(),
                         QStringLiteral("INSERT INTO cheques (idempresa, idbancocuenta, tipocheque, numcheque, "
                                        "numchequecomp, ejercicio, mes, fecha) VALUES (1, 0, 'Cheque', :n, "
                                        ":nc, 2024, 3, '2024-03-20')"));
        ch.bind(QStringLiteral("n"), numero).bind(QStringLiteral("nc"), QString::number(numero));
        // The cheque is inserted only the first time its number is used, so a second call with the
        // same number hangs another settlement on the same cheque.
        if (uno(QStringLiteral("SELECT COUNT(*) FROM cheques WHERE numcheque = :n"), {{"n", numero}}) == 0) ch.exec();
        const int cheque =
            int(uno(QStringLiteral("SELECT idcheque FROM cheques WHERE numcheque = :n"), {{"n", numero}}));
        // Built from cheque and settlement, so two settlements paid by one cheque get separate
        // documents: cheque 501 with settlements 1 and 2 gives 12011 and 12012. The same value
        // goes in iddocumento below, which is what ties the payment row to the cheque.
        const int acreedor = 7000 + numero * 10 + idCaja;
        qv::db::Query ar(business(), QStringLiteral("INSERT INTO \"acreedores diversos registro\" (idacreedordiverso, "
                                                    "fecharegistro, idcheque, cantidadpagada) VALUES (:a, "
                                                    "'2024-03-20', :ch, :i)"));
        ar.bind(QStringLiteral("a"), acreedor)
            .bind(QStringLiteral("ch"), cheque)
            .bind(QStringLiteral("i"), Currency(importe));
        ar.exec();
        qv::db::Query r(business(),
                        QStringLiteral("INSERT INTO \"caja chica registro\" (idcajachica, fecharegistro, "
                                       "estadoregistro, tiporegistro, formapago, cantidadpagada, iddocumento) "
                                       "VALUES (:c, '2024-03-20', 'Pagado', 'Abono', 'ACREED DIV', :i, :a)"));
        r.bind(QStringLiteral("c"), idCaja)
            .bind(QStringLiteral("i"), Currency(importe))
            .bind(QStringLiteral("a"), acreedor);
        r.exec();
    }
    // Returns the grid from row 3 down, one string per row with its 12 cells joined by bars. Index
    // 0 of the list is therefore grid row 3, and a row with text only in its first cell ends in
    // eleven bars.
    QStringList filas(TfrmRepLiqChoferesPagos *w) {
        ModeloRejilla *m = MarcoReporte::Modelo(w->ui->grdLiqChofer);
        QStringList r;
        for (int f = 3; f < m->rowCount(); ++f) {
            QStringList celdas;
            for (int c = 0; c < 12; ++c) celdas << m->celda(c, f);
            r << celdas.join(u'|');
        }
        return r;
    }
    // Types as a user would: real key events and a closing Return, which makes the line edit emit
    // its returnPressed and editingFinished signals. A plain setText emits neither.
    static void teclea(QLineEdit *e, const QString &t) {
        e->setFocus();
        e->clear();
        QTest::keyClicks(e, t);
        QTest::keyClick(e, Qt::Key_Return);
    }
    std::unique_ptr<Tconta> conta_;
    std::unique_ptr<qv::ui::ScriptedDialogs> dlg;
    int chofer = 0, cuenta = 0;
};

TEST_F(RepLiqChoferes, PendingSettlementsTheirBalancesAndTheChecks) {
    liquidacion(1, 3000, 480, 4000);
    liquidacion(2, 1000, 160, 0);
    QWidget liq;
    liq.show();
    QWidget *v = qv::shell::VentanasRegistro::abreDialogo(
        &liq, QStringLiteral("TfrmRepLiqChoferesPagos"), {{QStringLiteral("Origen"), QStringLiteral("Alta Liq")}},
        qv::shell::VentanasRegistro::titulo(dbm().RazonSocial,
                                            QStringLiteral("  -  REPORTE DE LIQUIDACIÓN DE CHOFERES")));
    ASSERT_TRUE(v);
    // The cast is unchecked, so the class name passed to abreDialogo must match it. QPointer turns
    // null by itself if the window is destroyed.
    QPointer<TfrmRepLiqChoferesPagos> w = static_cast<TfrmRepLiqChoferesPagos *>(v);
    QApplication::setActiveWindow(w);
    auto *u = w->ui.get();
    // The heading is there before any report has run, in capitals and without the "S.A. de C.V."
    // of the firm's name.
    EXPECT_EQ(MarcoReporte::Modelo(u->grdLiqChofer)->celda(0, 0), QStringLiteral("EMPRESA DEMO"));

    struct Caso {
        const char *ejercicio, *mesIni, *mesFin, *mensaje;
    };
    // In the third case both months are out of range and both complaints arrive joined in a single
    // message. The last year holds a letter O in place of the zero, and is quoted back as typed.
    const Caso casos[] = {
        {"1900", "1", "3", " Seleccione un ejercicio válido. "},
        {"2024", "3", "1", " El mes final debe ser mayor o igual al mes inicial. "},
        {"2024", "0", "13", " Seleccione un mes inicial válido.  Seleccione un mes final válido. "},
        {"2O24", "1", "3", "'2O24' no es un valor entero válido"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.mensaje);
        dlg->clear();
        u->edtEjercicio->setText(QString::fromLatin1(k.ejercicio));
        u->edtMesIni->setText(QString::fromLatin1(k.mesIni));
        u->edtMesFin->setText(QString::fromLatin1(k.mesFin));
        QTest::mouseClick(u->btnEjecutar, Qt::LeftButton);
        EXPECT_EQ(dlg->texts(), QStringList{QString::fromUtf8(k.mensaje)});
        // The title is still empty only because no report has succeeded yet, so these refusals
        // have to run before the first valid period.
        EXPECT_TRUE(w->Titulo.isEmpty());
    }

    dlg->clear();
    // The year goes first because the last case left "2O24" in its field. From there each step is
    // a valid period (2024 from 1 to 3, then 3 to 3), so no message is expected. The button is not
    // clicked before the title is checked: typing alone must run the report.
    teclea(u->edtEjercicio, QStringLiteral("2024"));
    teclea(u->edtMesIni, QStringLiteral("3"));
    teclea(u->edtMesFin, QStringLiteral("3"));
    EXPECT_EQ(dlg->texts(), QStringList());
    EXPECT_EQ(w->Titulo, QStringLiteral("LIQUIDACION DE CHOFERES 2024 Marzo"));
    // The size check keeps the sort inside the list; with another row count the comparison below
    // fails and prints the rows.
    QStringList hechas = filas(w);
    // The two settlements of one month come in either order.
    if (hechas.size() == 5) std::sort(hechas.begin() + 2, hechas.begin() + 4);
    EXPECT_EQ(hechas,
              (QStringList{
                  QStringLiteral("|Total||0.00|0.00|0.00|0.00|0.00|0.00|0.00|01/01/1900|"),
                  QStringLiteral("LIQUIDACIONES PENDIENTES POR PAGAR|||||||||||"),
                  QStringLiteral("1|Martínez López Juan|L  1-1|3,000.00|480.00|3,480.00|0.00|4,000.00|0.00|520.00||"),
                  QStringLiteral("1|Martínez López Juan|L  1-2|1,000.00|160.00|1,160.00|0.00|0.00|1,160.00|0.00||"),
                  QStringLiteral("|||4,000.00|640.00|4,640.00|0.00|4,000.00|1,160.00|520.00||"),
              }));
    // FilasTotal holds grid rows, so 3 is the first string of the list above. The closing sums of
    // the pending section are not among them.
    EXPECT_EQ(w->FilasTotal, QList<int>{3});
    teclea(u->edtMesIni, QStringLiteral("1"));
    QTest::mouseClick(u->btnEjecutar, Qt::LeftButton);
    EXPECT_EQ(w->Titulo, QStringLiteral("LIQUIDACION DE CHOFERES 2024 ENE A MAR"));

    QTemporaryDir dir;
    QString propuesto;
    // Stands in for choosing a file: it receives the proposed name and returns the path to write.
    // It captures locals by reference, so it must not be called once this test has ended.
    w->ArchivoExcel = [&](const QString &p) {
        propuesto = p;
        return dir.filePath(QStringLiteral("liq.xlsx"));
    };
    QTest::mouseClick(u->btnEnviarXLS, Qt::LeftButton);
    EXPECT_EQ(propuesto, QStringLiteral("LIQUIDACION DE CHOFERES 2024 ENE A MAR EMPRESA DEMO"));
    // QFileInfo gives size 0 for a file that does not exist, so this also fails when nothing was
    // written.
    EXPECT_GT(QFileInfo(dir.filePath(QStringLiteral("liq.xlsx"))).size(), 0);
    EXPECT_EQ(dlg->texts(), QStringList());
    // The opener is hidden first so that its being visible after the close proves that closing the
    // report brought it back.
    liq.hide();
    w->close();
    EXPECT_TRUE(liq.isVisible());
}

// Two settlements paid by one cheque, a third by another: each cheque's
// group closed by its "Total" row with the cheque's date and number.
TEST_F(RepLiqChoferes, PaidSettlementsGroupedByTheirCheque) {
    for (int n = 1; n <= 3; ++n) {
        liquidacion(n, 1000 * n, 160 * n, 0);
        const int caja = int(uno(QStringLiteral("SELECT MAX(idcajachica) FROM \"caja chica\"")));
        // Cheque 501 pays 1,160 and 2,320, and cheque 502 pays 3,480. Both groups add up to the
        // same 3,480, so only the cheque number tells their "Total" rows apart.
        pagada(caja, n == 3 ? 502 : 501, 1160 * n);
    }
    auto *w = static_cast<TfrmRepLiqChoferesPagos *>(
        qv::shell::VentanasRegistro::abre(QStringLiteral("TfrmRepLiqChoferesPagos"), nullptr, QString()));
    ASSERT_TRUE(w);
    auto *u = w->ui.get();
    u->edtEjercicio->setText(QStringLiteral("2024"));
    u->edtMesIni->setText(QStringLiteral("3"));
    u->edtMesFin->setText(QStringLiteral("3"));
    QTest::mouseClick(u->btnEjecutar, Qt::LeftButton);
    QStringList hechas = filas(w);
    // Only the two settlements of cheque 501 are put in order; the sequence of the groups
    // themselves is part of what is checked.
    if (hechas.size() == 7) std::sort(hechas.begin(), hechas.begin() + 2);
    EXPECT_EQ(hechas,
              (QStringList{
                  QStringLiteral("1|Martínez López Juan|L  1-1|1,000.00|160.00|1,160.00|0.00|0.00|1,160.00|0.00||"),
                  QStringLiteral("1|Martínez López Juan|L  1-2|2,000.00|320.00|2,320.00|0.00|0.00|2,320.00|0.00||"),
                  QStringLiteral("|Total||3,000.00|480.00|3,480.00|0.00|0.00|3,480.00|0.00|20/03/2024|CH 501"),
                  QStringLiteral("1|Martínez López Juan|L  1-3|3,000.00|480.00|3,480.00|0.00|0.00|3,480.00|0.00||"),
                  QStringLiteral("|Total||3,000.00|480.00|3,480.00|0.00|0.00|3,480.00|0.00|20/03/2024|CH 502"),
                  QStringLiteral("LIQUIDACIONES PENDIENTES POR PAGAR|||||||||||"),
                  QStringLiteral("|||0.00|0.00|0.00|0.00|0.00|0.00|0.00||"),
              }));
    // Grid rows again: 5 and 7 are the third and fifth strings above, the "Total" rows of the two
    // cheques.
    EXPECT_EQ(w->FilasTotal, (QList<int>{5, 7}));
    EXPECT_EQ(dlg->texts(), QStringList());
    // Destroyed here, while conta and the database still exist, since TearDown takes them away
    // afterwards.
    delete w;
}

}  // namespace
