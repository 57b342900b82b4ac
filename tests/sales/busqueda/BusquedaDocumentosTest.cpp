// The document search in the program as it really starts: the accountant
// opens it from "Buscar Documentos" and finds by kind and number a remission
// with its goods lines, totals and payment history, a customer invoice in
// the services layout, a supplier-invoice number two suppliers share through
// the supplier picker, and is told of a missing document or a wrong month.
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "database/DemoData.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/ui/Grid.h"
#include "sales/busqueda/BusquedaDocumento.h"
#include "sales/busqueda/TfrmBusquedaRemisiones.h"
#include "sales/busqueda/TfrmSelProveedor.h"
#include "tests/support/DesdeArranque.h"
#include "tests/support/LibrosCuadran.h"
#include "tests/support/Teclado.h"
#include "ui_TfrmBusquedaRemisiones.h"
#include "ui_TfrmSelProveedor.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QTest>

#include <tuple>
#include <vector>

namespace {

using qv::database::DemoData;
using qv::test::escribeComoUsuario;

// Fixture for the document search. Tests write their documents straight into the firm's tables
// with SQL, then search either through the window (abre, busca) or by calling
// qv::sales::buscaDocumento, which needs no window. Amounts in the SQL are raw integers with four
// implied decimals, so 11600000 is 1,160.00 and a quantity of 10000 is 1.
class BusquedaDocumentos : public qv::test::DesdeArranqueTest {
public:
    void SetUp() override {
        DesdeArranqueTest::SetUp();
        // A skip or a fatal assertion returns just from the function it stands in, so the base
        // SetUp may come back here having given up; this check keeps the rest from running on a
        // program that did not start.
        if (IsSkipped() || HasFatalFailure()) return;
        // The lambda captures nothing and reads the global when it is run, because no search
        // window exists yet at this point. If a test never opened one the pointer is null, and
        // deleting null does nothing.
        cierra = [] { delete frmBusquedaRemisiones; };
    }
    // Logs in as the accountant and opens the search from its menu entry. ASSERT macros cannot be
    // used in a function that returns a value, so each problem is recorded with EXPECT and
    // answered with null; callers check the result with ASSERT_NE before they touch the window.
    TfrmBusquedaRemisiones *abre() {
        entra(DemoData::Contador);
        EXPECT_NE(frmMenuPublico, nullptr) << dlg->texts().join(u'\n').toStdString();
        if (!frmMenuPublico) return nullptr;
        QAction *a = frmMenuPublico->Item(QStringLiteral("mniBuscaDoc"));
        EXPECT_TRUE(a && a->isEnabled());
        if (!a) return nullptr;
        // The global is read on the next line, so the action has to create the window before
        // trigger() returns.
        a->trigger();
        // QApplication::focusWidget() answers for the active window, and several tests check where
        // the focus lands, so the new window is made the active one here.
        if (frmBusquedaRemisiones) QApplication::setActiveWindow(frmBusquedaRemisiones);
        return frmBusquedaRemisiones;
    }
    // The kind chosen and the number typed, with Enter.
    void busca(TfrmBusquedaRemisiones &w, const char *tipo, const QString &numero) {
        // The kind goes first and is confirmed with Enter, since it decides which fields the
        // window shows and where the focus goes next. findText gives -1 for a text not in the
        // list, which leaves the box with nothing chosen instead of stopping here, so `tipo` must
        // match an entry letter for letter, accents included.
        auto *u = w.ui.get();
        u->cbxTipoDocumento->setFocus();
        u->cbxTipoDocumento->setCurrentIndex(u->cbxTipoDocumento->findText(QString::fromUtf8(tipo)));
        QTest::keyClick(u->cbxTipoDocumento, Qt::Key_Return);
        escribeComoUsuario(u->edtNumDoc, numero);
        QTest::keyClick(u->edtNumDoc, Qt::Key_Return);
    }
    // A remission of customer 2 of 1,160.00 in two lines, collected 300.00
    // by an advance and 200.00 by a form the history does not name.
    int remision(int numero) {
        // The customer is looked up by number because its id depends on the demo data; uno answers
        // with a number, hence the narrowing to int.
        const int cliente =
            int(uno(QStringLiteral("SELECT idcliente FROM clientes WHERE idempresa = 1 AND numcliente = 2")));
        // The stored balance agrees with the payments written below: 11600000 - 3000000 - 2000000
        // = 6600000, that is 660.00 left of 1,160.00.
        qv::db::Query q(firm(), QStringLiteral("INSERT INTO remisiones (idempresa, idsucursal, idcliente, numremision, "
                                               "fecharemision, subtotal, iva, totalpagar, saldoapagar) VALUES (1, 1, "
                                               ":c, :n, :f, 10000000, 1600000, 11600000, 6600000)"));
        q.bind(QStringLiteral("c"), cliente).bind(QStringLiteral("n"), numero);
        q.bind(QStringLiteral("f"), QDateTime(QDate(2026, 3, 5), QTime(0, 0)));
        q.exec();
        // The new id is read back as the highest in the table, which holds as long as nothing else
        // inserts a remission between the two statements.
        const int id = int(uno(QStringLiteral("SELECT MAX(idremision) FROM remisiones")));
        // Each text is the tail of a VALUES list in the column order of the INSERT. The first line
        // is 10 x 60.00 = 600.00 plus 96.00 of IVA, 696.00; the second 4 x 100.00 = 400.00 plus
        // 64.00, 464.00. Together they make the header's 1,160.00.
        for (const char *l : {"'Cemento gris', 100000, 600000, 6000000, 960000, 6960000",
                              "'Varilla', 40000, 1000000, 4000000, 640000, 4640000"})
            exec(QStringLiteral(
                     "INSERT INTO \"remisiones detalles\" (idremision, descripcion, cantidad, preciounitario, "
                     "subtotal, iva, totalpagar) VALUES (:v, %1)")
                     .arg(QString::fromLatin1(l)),
                 id);
        // The 'Alta' row opens the register with no form and no amount, and the history does not
        // list it as a payment. The advance carries no idanticipo, so it is told by the bare word,
        // and 'Otro' names no instrument, so its description comes out blank. Tests that build on
        // this remission therefore count two payments ahead of their own.
        for (const char *r : {"'2026-03-05', 'Alta', '', 0", "'2026-03-10', 'Abono', 'Anticipo', 3000000",
                              "'2026-03-12', 'Abono', 'Otro', 2000000"})
            exec(QStringLiteral(
                     "INSERT INTO \"remisiones registro\" (idremision, fecharegistro, tiporegistro, formapago, "
                     "cantidadpagada) VALUES (:v, %1)")
                     .arg(QString::fromLatin1(r)),
                 id);
        return id;
    }
};

TEST_F(BusquedaDocumentos, RemissionWithItsGoodsLinesTotalsAndPaymentHistory) {
    remision(7001);
    TfrmBusquedaRemisiones *w = abre();
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    EXPECT_TRUE(w->windowTitle().endsWith(QStringLiteral("  -  BÚSQUEDA DE DOCUMENTOS")));
    EXPECT_EQ(u->cbxTipoDocumento->currentText(), QStringLiteral("Facturas (Clientes)"));
    EXPECT_EQ(QApplication::focusWidget(), u->edtNumDoc);
    busca(*w, "Remisiones", QStringLiteral("7001"));
    // The dialog double gathers the messages the program shows, so an empty list means the search
    // ended without complaint; the gathered texts are printed when it did not.
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'|').toStdString();
    EXPECT_EQ(u->edtNumDoc1->text(), QStringLiteral("7001"));
    EXPECT_EQ(u->edtFecha->text(), QStringLiteral("05/03/2026"));
    EXPECT_TRUE(u->edtNombre->text().startsWith(QStringLiteral("No: 2,    "))) << u->edtNombre->text().toStdString();
    EXPECT_TRUE(u->edtNumFac->isVisible());
    EXPECT_TRUE(u->edtNumFac->text().isEmpty());
    EXPECT_TRUE(u->edtNumLiq->text().isEmpty());
    qv::ui::Grid *g = u->grdDetalles;
    ASSERT_EQ(g->colCount(), 10);
    // Grid rows count the heading as row 0, so two goods lines give three rows and the first line
    // is row 1.
    ASSERT_EQ(g->rowCount(), 3);
    EXPECT_EQ(g->rowTexts(1),
              (QStringList{QString(), QStringLiteral("Cemento gris"), QStringLiteral("10"), QStringLiteral("60"),
                           QStringLiteral("600.00"), QStringLiteral("96.00"), QString(), QStringLiteral("0.00"),
                           QStringLiteral("0.00"), QStringLiteral("696.00")}));
    // The totals add up the line grid column by column: 600.00 + 400.00, 96.00 + 64.00 and 696.00
    // + 464.00. They stand in a grid of their own without a heading, so the figures are in row 0.
    EXPECT_EQ(u->grdTotales->rowTexts(0),
              (QStringList{QStringLiteral("Totales"), QStringLiteral("1,000.00"), QStringLiteral("160.00"), QString(),
                           QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("1,160.00")}));
    qv::ui::Grid *p = u->grdDetallesPagos;
    // Heading, two payments and the closing row.
    ASSERT_EQ(p->rowCount(), 4);
    // The balance column shows what was owed before the payment of that row, not after it:
    // 1,160.00 with 300.00 paid, then 860.00 with 200.00 paid. The closing row holds what is left,
    // 660.00, and the sum of the payments, 500.00.
    EXPECT_EQ(p->rowTexts(1), (QStringList{QString(), QStringLiteral("Anticipo"), QStringLiteral("10/03/2026"),
                                           QStringLiteral("1,160.00"), QStringLiteral("300.00")}));
    EXPECT_EQ(p->rowTexts(2), (QStringList{QString(), QString(), QStringLiteral("12/03/2026"), QStringLiteral("860.00"),
                                           QStringLiteral("200.00")}));
    EXPECT_EQ(p->rowTexts(3), (QStringList{QString(), QStringLiteral(" Saldo actual: "), QString(),
                                           QStringLiteral("660.00"), QStringLiteral("500.00")}));

    // A number no remission holds: told, the view empty.
    dlg->clear();
    // The kind stays as chosen from the search before, so typing a new number and Enter is enough
    // to search again.
    escribeComoUsuario(u->edtNumDoc, QStringLiteral("7999"));
    QTest::keyClick(u->edtNumDoc, Qt::Key_Return);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("No se localizó la remisión")});
    EXPECT_TRUE(u->edtNumDoc1->text().isEmpty());
    // An emptied line grid keeps one blank row under its heading, hence two rows and not one.
    EXPECT_EQ(g->rowCount(), 2);

    // "&Limpiar pantalla" goes back to the default kind.
    QTest::mouseClick(u->btnLimpiar, Qt::LeftButton);
    EXPECT_EQ(u->cbxTipoDocumento->currentText(), QStringLiteral("Facturas (Clientes)"));
    EXPECT_TRUE(u->edtNumDoc->text().isEmpty());
}

// On the server a search is one statement, found by its number: it is sent
// once and keeps its plan (its parts cost the server more to plan than to
// run), so a search again plans nothing again and waits once, found or not.
TEST_F(BusquedaDocumentos, ASearchAgainWaitsOnceAndPlansNothingAgain) {
    // The counters compared below tell of statements planned on the server, which has a meaning
    // just for PostgreSQL; with another engine the test is skipped, not passed.
    if (firm().engine() != qv::db::Engine::PostgreSQL) GTEST_SKIP() << "solo PostgreSQL planea en el servidor";
    remision(7001);
    if (HasFatalFailure()) return;
    qv::sales::PeticionBusqueda p;
    p.tipo = qv::sales::TipoBusqueda::Remision;
    // One number that is found and one that is not, since a search that stopped early or asked a
    // second question would show in one of them alone.
    for (const char *numero : {"7001", "7999"}) {
        SCOPED_TRACE(numero);
        p.numero = QString::fromLatin1(numero);
        // This first search of each round is not measured: it may have to send and plan the
        // statement. The counters are read after it, so the differences below belong to the
        // repeated search.
        qv::sales::buscaDocumento(firm(), 1, 1, p);
        const quint64 esperas = firm().waitCount(), planes = firm().plannedEachRunCount();
        const qv::sales::DocumentoBuscado d = qv::sales::buscaDocumento(firm(), 1, 1, p);
        EXPECT_EQ(d.id > 0, p.numero == QLatin1String("7001")) << d.mensaje.toStdString();
        // One wait means a single round trip to the server. Splitting the search into several
        // statements sent one after another would raise this number.
        EXPECT_EQ(firm().waitCount() - esperas, 1u);
        EXPECT_EQ(firm().plannedEachRunCount() - planes, 0u);
    }
}

TEST_F(BusquedaDocumentos, CustomerInvoiceInTheServicesLayoutTotalsItsLines) {
    // Takes whatever the demo data offers: the first customer invoice with a printed folio whose
    // class is not 'Bienes', because goods use the wider layout of ten columns. An invoice with a
    // null class is left out too, since null <> 'Bienes' is not true in SQL.
    qv::db::Query f(firm(), QStringLiteral("SELECT idfactura, numfaccomp FROM facturas WHERE idempresa = 1 AND "
                                           "idsucursal = 1 AND tipofactura = 'Cliente' AND numfaccomp <> '' AND "
                                           "clasificacionfac <> 'Bienes' ORDER BY idfactura"));
    f.open();
    ASSERT_FALSE(f.eof());
    const int id = f.field(QStringLiteral("idfactura")).asInteger();
    const QString folio = f.field(QStringLiteral("numfaccomp")).asString();
    f.close();
    TfrmBusquedaRemisiones *w = abre();
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    busca(*w, "Facturas (Clientes)", folio);
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'|').toStdString();
    EXPECT_EQ(w->IDFactura, id);
    // Eight columns is the services layout, against the ten a remission shows, and the field for
    // the billing invoice is hidden along with it.
    EXPECT_EQ(u->grdDetalles->colCount(), 8);
    EXPECT_FALSE(u->edtNumFac->isVisible());
    const qint64 lineas = uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas detalles\" WHERE idfactura = :v"), id);
    // An invoice with no lines still shows one blank row, so the expected count is the heading
    // plus at least one: 0 lines give 2 rows, 3 lines give 4.
    EXPECT_EQ(u->grdDetalles->rowCount(), 1 + std::max<qint64>(1, lineas));
    // The sum comes back in raw units and goes through fromRaw below; COALESCE turns the null that
    // SUM gives over no rows into 0.
    const qint64 total =
        uno(QStringLiteral("SELECT COALESCE(SUM(totalpagar), 0) FROM \"facturas detalles\" WHERE idfactura = :v"), id);
    // cell takes the column first and the row second, so this is column 6 of the single totals
    // row.
    EXPECT_EQ(u->grdTotales->cell(6, 0), qv::conMascara(qv::Currency::fromRaw(total)));
    // The closing row of the history: the invoice's total less what was paid.
    qv::ui::Grid *p = u->grdDetallesPagos;
    // The closing row is looked for from the end, because the number of payments of this invoice
    // depends on the demo data.
    EXPECT_EQ(p->cell(1, p->rowCount() - 1), QStringLiteral(" Saldo actual: "));
}

TEST_F(BusquedaDocumentos, ASupplierInvoiceNumberTwoSuppliersShareGoesThroughThePicker) {
    TfrmBusquedaRemisiones *w = abre();
    ASSERT_NE(w, nullptr);
    // Two suppliers of the company and branch, as the program reads them.
    qv::db::Query s(func->Conexion(),
                    QStringLiteral("SELECT idproveedor, nomproveedor FROM vista_proveedores_datos_completos "
                                   "WHERE idempresa = :e AND idsucursal = :s ORDER BY idproveedor"));
    // The company and branch are the ones the program itself is working in, so that the suppliers
    // read here are among those the search will look at.
    s.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa).bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    std::vector<std::pair<int, QString>> proveedores;
    // Stops as soon as it has two suppliers. The id order makes proveedores[0] and proveedores[1]
    // the same pair on each run over the same data.
    for (s.open(); !s.eof() && proveedores.size() < 2; s.next())
        proveedores.emplace_back(s.field(QStringLiteral("idproveedor")).asInteger(),
                                 s.field(QStringLiteral("nomproveedor")).asString());
    s.close();
    ASSERT_EQ(proveedores.size(), 2u);
    for (const auto &[id, nombre] : proveedores) {
        // Both invoices get number 77 and folio SP-77, which is what forces the picker. The
        // supplier's own data is copied from its row by the SELECT, so a supplier id not in the
        // table would insert nothing without an error.
        qv::db::Query q(firm(),
                        QStringLiteral("INSERT INTO facturas (idempresa, idsucursal, idproveedor, numproveedor, "
                                       "nomproveedor, rfcproveedor, tipofactura, numfactura, numfaccomp, "
                                       "fechafactura, subtotal, iva, totalpagar, saldoapagar, clasificacionfac) "
                                       "SELECT CAST(:e AS INTEGER), CAST(:s AS INTEGER), idproveedor, numproveedor, "
                                       "nomproveedor, rfc, 'Proveedor', "
                                       "77, 'SP-77', '2026-02-01', 1000000, 160000, :t, :t, 'Servicios' FROM "
                                       "proveedores WHERE idproveedor = :p"));
        // The supplier's id is added to the total to make the two invoices tell themselves apart:
        // ids 3 and 8 would give raw totals 1160003 and 1160008. The same :t fills the total and
        // the balance, so nothing counts as paid.
        q.bind(QStringLiteral("p"), id).bind(QStringLiteral("t"), 1160000 + id);
        q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa)
            .bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
        q.exec();
    }
    auto *u = w->ui.get();
    busca(*w, "Facturas (Proveedores)", QStringLiteral("SP-77"));
    // The picker is still open when busca returns, so the search goes on later, when the picker
    // closes. The pointer is read once here and read again from the window each time its closing
    // matters.
    TfrmSelProveedor *sel = w->SelProveedor.data();
    ASSERT_NE(sel, nullptr);
    EXPECT_TRUE(sel->windowTitle().endsWith(QStringLiteral("  -  SELECCIONE A UN PROVEEDOR")))
        << sel->windowTitle().toStdString();
    qv::ui::Grid *g = sel->ui->grdProveedores;
    // One group row (their type, or one per type) and the two suppliers.
    int fila = -1, grupos = 0;
    // Starts at 1 to pass over the heading. Column 2 holds the supplier's id and is blank on a
    // group row, which is how the two sorts of row are told apart. The second supplier is the one
    // looked for, so a search that merely took the first match would not pass.
    for (int r = 1; r < g->rowCount(); ++r) {
        if (g->cell(2, r).isEmpty()) ++grupos;
        if (g->cell(2, r) == QString::number(proveedores[1].first)) fila = r;
    }
    EXPECT_GE(grupos, 1);
    QStringList filas;
    for (int r = 0; r < g->rowCount(); ++r) filas << g->rowTexts(r).join(u'/');
    // What remains after the heading and the group rows has to be the two suppliers and nobody
    // else. The whole grid goes into the failure message, since the grouping depends on the data.
    EXPECT_EQ(g->rowCount() - 1 - grupos, 2)
        << filas.join(u'|').toStdString() << " ids " << proveedores[0].first << ',' << proveedores[1].first;
    // The row found is used for the clicks below, and -1 would point at no row, so this one must
    // stop the test.
    ASSERT_GT(fila, 0);
    // A group row cannot be chosen.
    sel->grdProveedoresDblClick(1);
    // The double click went to row 1, the first under the heading, where a group row stands; the
    // picker has to be still there afterwards. ASSERT is used because `sel` and its grid would
    // otherwise be dangling in what follows.
    ASSERT_NE(w->SelProveedor.data(), nullptr);
    QApplication::setActiveWindow(sel);
    // visualRect gives a place outside the viewport for a row scrolled out of sight, and the
    // clicks would then miss it; scrolling has to come before the rectangle is read.
    g->scrollToItem(g->item(fila, 1));
    const QRect r = g->visualRect(g->model()->index(fila, 1));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r.center());
    QCoreApplication::processEvents();
    // processEvents does not carry out deletions put off with deleteLater, so they are delivered
    // by hand. Only then does the guarded pointer to the picker turn null for the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w->SelProveedor.data(), nullptr);
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'|').toStdString();
    EXPECT_EQ(u->lblNombre->text(), QStringLiteral("Proveedor"));
    EXPECT_TRUE(u->edtNombre->text().contains(proveedores[1].second)) << u->edtNombre->text().toStdString();
    // Neither invoice has a payment, so the closing balance is the whole total, and that total
    // carries the id of the second supplier: this shows that the invoice loaded is the one chosen
    // and not its twin.
    EXPECT_EQ(u->grdDetallesPagos->cell(3, u->grdDetallesPagos->rowCount() - 1),
              qv::conMascara(qv::Currency::fromRaw((1160000 + proveedores[1].first) * 1)));

    // Closed without a choice: the invoice is not found.
    dlg->clear();
    escribeComoUsuario(u->edtNumDoc, QStringLiteral("SP-77"));
    QTest::keyClick(u->edtNumDoc, Qt::Key_Return);
    sel = w->SelProveedor.data();
    ASSERT_NE(sel, nullptr);
    // Leaving through the exit button runs the rest of the search at once, with no supplier: the
    // message is checked on the next line without handling events in between.
    QTest::mouseClick(sel->ui->btnSalida, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("No se localizó la factura")});

    // A number one supplier holds is shown without the picker.
    exec(QStringLiteral("UPDATE facturas SET numfaccomp = 'SP-78' WHERE numfaccomp = 'SP-77' AND idproveedor = :v"),
         proveedores[0].first);
    // Only the first supplier's invoice was moved to SP-78, so each folio now belongs to a single
    // supplier and the number alone decides.
    dlg->clear();
    escribeComoUsuario(u->edtNumDoc, QStringLiteral("SP-78"));
    QTest::keyClick(u->edtNumDoc, Qt::Key_Return);
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'|').toStdString();
    EXPECT_TRUE(u->edtNombre->text().contains(proveedores[0].second)) << u->edtNombre->text().toStdString();
}

// Each way a remission is paid, as its payment history names it, with the
// truck settlement it went in and the first invoice that bills it.
TEST_F(BusquedaDocumentos, RemissionPaidByEachInstrumentShowsItsSettlementAndInvoice) {
    const int id = remision(7002);
    // A row of the firm's database and its new id.
    const auto alta = [this](const char *tabla, const char *columna, const QString &insert) {
        exec(insert);
        // The highest id is the row just inserted. Table names that contain blanks have to come
        // with their double quotes, as the callers below pass them, because the name is set into
        // the SQL as it is.
        return int(uno(QStringLiteral("SELECT MAX(%1) FROM %2").arg(QLatin1String(columna), QLatin1String(tabla))));
    };
    // Cards, transfers and cash sales are stored in the cheques table too and differ by
    // `tipocheque`; `tarjeta` is 0 for those that use no card. All are dated 13 March, in month 3,
    // which is the 3 seen in the transfers' descriptions.
    const auto cheque = [&](const char *tipo, int numero, int tarjeta) {
        return alta("cheques", "idcheque",
                    QStringLiteral("INSERT INTO cheques (idempresa, idsucursal, idbancocuenta, tipocheque, numcheque, "
                                   "ejercicio, mes, fecha, idtarjeta) VALUES (1, 1, 990001, '%1', %2, 2026, 3, "
                                   "'2026-03-13', %3)")
                        .arg(QString::fromUtf8(tipo))
                        .arg(numero)
                        .arg(tarjeta));
    };
    const int tarjeta = alta("tarjetas", "idtarjeta",
                             QStringLiteral("INSERT INTO tarjetas (idbancocuenta, numtarjeta) VALUES (990001, 4321)"));
    const int ficha = alta("\"fichas deposito\"", "idficha",
                           QStringLiteral("INSERT INTO \"fichas deposito\" (iddeposito, idempresa, idsucursal, "
                                          "numficha, fecha) VALUES (990001, 1, 1, 88, '2026-03-17')"));
    // The voucher's lines: another remission's first, then this one's two
    // (the history names the first of them).
    for (const QString &l : {QStringLiteral("%1, 'Cheque', 4").arg(id + 100000),
                             QStringLiteral("%1, 'Efectivo', 5").arg(id), QStringLiteral("%1, 'Cheque', 6").arg(id)})
        exec(QStringLiteral("INSERT INTO \"fichas deposito detalles\" (idficha, idremision, formapago, numcobro) "
                            "VALUES (%1, %2)")
                 .arg(ficha)
                 .arg(l));
    // The description is put together from the note's type and its number: 'Crédito' and 12 give
    // "Nota de Crédito No. 12".
    const int nota = alta("notas", "idnota",
                          QStringLiteral("INSERT INTO notas (idempresa, idsucursal, tiponota, numnota, fecha) VALUES "
                                         "(1, 1, 'Crédito', 12, '2026-03-18')"));
    // An advance is described through the cheque it was paid with, so it needs one to point at.
    // The cheque's id goes into the advance's number to keep the numbers different.
    const auto anticipo = [&](int idCheque) {
        return alta("anticipos", "idanticipo",
                    QStringLiteral("INSERT INTO anticipos (idempresa, idsucursal, tipoanticipo, numanticipo, "
                                   "fechaanticipo, idcheque) VALUES (1, 1, 'Cliente', %1, '2026-03-19', %2)")
                        .arg(900 + idCheque)
                        .arg(idCheque));
    };
    // `columna` is the key column of the payment register that `valor` goes into, and `forma` the
    // form of payment that makes the search look at that column.
    struct Pago {
        const char *forma, *columna;
        int valor;
        const char *descripcion;
    };
    // The initialisers run from top to bottom and several insert their own cheque or advance as
    // they go. The cash sale is told by the date of its payment, not of its cheque: it is the
    // fourth entry, so its payment falls on the 16th, while the cheque is dated the 13th. The
    // transfer of an advance is written "3-78", without the blanks of a direct one, "3 - 77".
    const Pago pagos[] = {
        {"Cheque", "idcheque", cheque("Cheque", 501, 0), "Cheque No. 501"},
        {"Cheque", "idcheque", cheque("Tarjeta de Débito", 601, tarjeta), "Tarjeta No. 4321"},
        {"Cheque", "idcheque", cheque("Transferencia", 77, 0), "Tran 3 - 77"},
        {"Cheque", "idcheque", cheque("CDO", 701, 0), "VTA CDO 16/03/2026"},
        {"Ficha", "idfichadeposito", ficha, "Efectivo   5"},
        {"Nota", "idnota", nota, "Nota de Crédito No. 12"},
        {"Anticipo", "idanticipo", anticipo(cheque("Cheque", 502, 0)), "Anticipo del Cheque No. 502"},
        {"Anticipo", "idanticipo", anticipo(cheque("Tarjeta de Débito", 602, tarjeta)),
         "Anticipo de la Tarjeta No. 4321"},
        {"Anticipo", "idanticipo", anticipo(cheque("Transferencia", 78, 0)), "Anticipo de la Tran 3-78"},
    };
    // Days run from 13 to 21 for the nine payments. They come after the 10th and 12th used by
    // remision(), which keeps its two payments at the head of the history, and have two digits
    // because the day is set straight into the date text.
    int dia = 13;
    for (const Pago &p : pagos)
        exec(QStringLiteral("INSERT INTO \"remisiones registro\" (idremision, fecharegistro, tiporegistro, formapago, "
                            "cantidadpagada, %1) VALUES (:v, '2026-03-%2', 'Abono', '%3', 100000, %4)")
                 .arg(QLatin1String(p.columna))
                 .arg(dia++)
                 .arg(QLatin1String(p.forma))
                 .arg(p.valor),
             id);
    // In settlement 12 of tank truck 7; billed by invoice 345, then 346.
    const int camion = alta("camiones", "idcamion",
                            QStringLiteral("INSERT INTO camiones (idempresa, idsucursal, numcamion, tipocamion) VALUES "
                                           "(1, 1, 7, 'Pipa')"));
    // The search shows number, date, truck type and truck number in one text: settlement 12,
    // 07/03/2026, Pipa, 7. Only the link row inserted next joins it to the remission.
    const int liquidacion =
        alta("\"liquidaciones de camiones\"", "idliquidacion",
             QStringLiteral("INSERT INTO \"liquidaciones de camiones\" (idempresa, idsucursal, idcamion, "
                            "numliquidacion, fecha) VALUES (1, 1, %1, 12, '2026-03-07')")
                 .arg(camion));
    exec(QStringLiteral("INSERT INTO \"liquidaciones de camiones registro\" (idliquidacion, idremision) VALUES (%1, "
                        ":v)")
             .arg(liquidacion),
         id);
    // Both invoices bill the same remission; the field shows 345, the one entered first, and not
    // the last or a list.
    for (int numero : {345, 346}) {
        const int factura = alta("facturas", "idfactura",
                                 QStringLiteral("INSERT INTO facturas (idempresa, idsucursal, tipofactura, numfactura, "
                                                "numfaccomp, fechafactura) VALUES (1, 1, 'Cliente', %1, 'R%1', "
                                                "'2026-03-08')")
                                     .arg(numero));
        exec(QStringLiteral("INSERT INTO \"facturas remision\" (idfactura, idremision) VALUES (%1, :v)").arg(factura),
             id);
    }

    TfrmBusquedaRemisiones *w = abre();
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    busca(*w, "Remisiones", QStringLiteral("7002"));
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'|').toStdString();
    EXPECT_EQ(u->edtNumLiq->text(), QStringLiteral("12  07/03/2026, Pipa: 7"));
    EXPECT_EQ(u->edtNumFac->text(), QStringLiteral("345"));
    EXPECT_EQ(u->grdDetalles->rowCount(), 3);
    qv::ui::Grid *g = u->grdDetallesPagos;
    // The two payments of every remission of these tests, then these.
    ASSERT_EQ(g->rowCount(), 1 + 2 + int(std::size(pagos)) + 1);
    // Starts after the two payments of remision(): 1,160.00 - 500.00 = 660.00. Each payment here
    // is 10.00 and the row shows the balance before it, so the rows read 660.00, 650.00 and so on
    // to 580.00, and 570.00 is left for the closing row.
    qv::Currency saldo = qv::Currency::fromRaw(11600000 - 5000000);
    for (int i = 0; i < int(std::size(pagos)); ++i) {
        // Row 0 is the heading and rows 1 and 2 are the payments of remision(), so the first of
        // `pagos` is row 3.
        const int fila = 3 + i;
        EXPECT_EQ(g->cell(1, fila), QString::fromUtf8(pagos[i].descripcion)) << "fila " << fila;
        EXPECT_EQ(g->cell(2, fila), QStringLiteral("%1/03/2026").arg(13 + i));
        EXPECT_EQ(g->cell(3, fila), qv::conMascara(saldo));
        saldo = saldo - qv::Currency::fromRaw(100000);
    }
    EXPECT_EQ(g->cell(3, g->rowCount() - 1), qv::conMascara(saldo));

    // The firm whose deposits show their voucher number.
    qv::sales::PeticionBusqueda p;
    p.tipo = qv::sales::TipoBusqueda::Remision;
    p.numero = QStringLiteral("7002");
    // With this flag a deposit's description gets the voucher's own number added, 88, next to the
    // collection number 5 of the line that paid this remission.
    p.muestraRC = true;
    const qv::sales::DocumentoBuscado d = qv::sales::buscaDocumento(firm(), 1, 1, p);
    ASSERT_TRUE(d.ok()) << d.mensaje.toStdString();
    ASSERT_EQ(d.pagos.size(), 2 + std::size(pagos));
    // Two payments from remision() come first and the voucher is entry 4 of `pagos`, counted from
    // 0. An entry put in before it in the array moves this index.
    EXPECT_EQ(d.pagos[2 + 4].descripcion, QStringLiteral("Efectivo   5  (RC: 88)"));
}

// Remissions side by side, each with its own lines, payments (through one
// deposit voucher they share, a cheque, a note), truck settlement and
// invoices, and one with none of them; the same number in another branch
// and in another company.  Each search shows its remission's parts only:
// none lost, none taken from another remission.
TEST_F(BusquedaDocumentos, EachRemissionShowsOnlyItsOwnLinesPaymentsSettlementAndInvoice) {
    const auto ultimo = [this](const char *tabla, const char *columna) {
        return int(uno(QStringLiteral("SELECT MAX(%1) FROM %2").arg(QLatin1String(columna), QLatin1String(tabla))));
    };
    // Writes a remission with no customer, a total but no subtotal, and the opening row of its
    // register. Lines, payments, settlement and invoices are added one by one below, so that one
    // remission can be left with none.
    const auto nueva = [&](int empresa, int sucursal, const char *prefijo, int numero, qint64 total) {
        exec(QStringLiteral("INSERT INTO remisiones (idempresa, idsucursal, idcliente, prefijo, numremision, "
                            "fecharemision, subtotal, iva, totalpagar, saldoapagar) VALUES (%1, %2, 0, '%3', %4, "
                            "'2026-03-05', 0, 0, %5, %5)")
                 .arg(empresa)
                 .arg(sucursal)
                 .arg(QLatin1String(prefijo))
                 .arg(numero)
                 .arg(total));
        const int id = ultimo("remisiones", "idremision");
        exec(QStringLiteral("INSERT INTO \"remisiones registro\" (idremision, fecharegistro, tiporegistro, "
                            "formapago, cantidadpagada) VALUES (:v, '2026-03-05', 'Alta', '', 0)"),
             id);
        return id;
    };
    // One unit (10000) whose price, subtotal and total are the same figure, without IVA, so that
    // the sum of the lines can be read off the calls.
    const auto linea = [this](int id, const char *descripcion, qint64 total) {
        exec(QStringLiteral("INSERT INTO \"remisiones detalles\" (idremision, descripcion, cantidad, preciounitario, "
                            "subtotal, iva, totalpagar) VALUES (:v, '%1', 10000, %2, %2, 0, %2)")
                 .arg(QString::fromUtf8(descripcion))
                 .arg(total),
             id);
    };
    // `columna` and `clave` say which instrument paid. The day is set into the date text as it is,
    // so it needs two digits.
    const auto pago = [this](int id, int dia, const char *forma, const char *columna, int clave, qint64 cantidad) {
        exec(QStringLiteral("INSERT INTO \"remisiones registro\" (idremision, fecharegistro, tiporegistro, formapago, "
                            "cantidadpagada, %1) VALUES (:v, '2026-03-%2', 'Abono', '%3', %4, %5)")
                 .arg(QLatin1String(columna))
                 .arg(dia)
                 .arg(QLatin1String(forma))
                 .arg(cantidad)
                 .arg(clave),
             id);
    };
    const auto cheque = [&](int empresa, int numero) {
        exec(QStringLiteral("INSERT INTO cheques (idempresa, idsucursal, idbancocuenta, tipocheque, numcheque, "
                            "ejercicio, mes, fecha) VALUES (%1, 1, 990003, 'Cheque', %2, 2026, 3, '2026-03-13')")
                 .arg(empresa)
                 .arg(numero));
        return ultimo("cheques", "idcheque");
    };
    const auto nota = [&](int numero) {
        exec(QStringLiteral("INSERT INTO notas (idempresa, idsucursal, tiponota, numnota, fecha) VALUES (1, 1, "
                            "'Crédito', %1, '2026-03-18')")
                 .arg(numero));
        return ultimo("notas", "idnota");
    };
    // Settlement `numero` of truck `camion`, and the invoices that bill it.
    const auto liquida = [&](int id, int empresa, int sucursal, int numero, int camion) {
        // The truck, its settlement and the link to the remission are inserted in this order
        // because each step finds the one before it as the highest id of its table.
        exec(QStringLiteral("INSERT INTO camiones (idempresa, idsucursal, numcamion, tipocamion) VALUES (%1, %2, %3, "
                            "'Torton')")
                 .arg(empresa)
                 .arg(sucursal)
                 .arg(camion));
        exec(QStringLiteral("INSERT INTO \"liquidaciones de camiones\" (idempresa, idsucursal, idcamion, "
                            "numliquidacion, fecha) VALUES (%1, %2, %3, %4, '2026-03-07')")
                 .arg(empresa)
                 .arg(sucursal)
                 .arg(ultimo("camiones", "idcamion"))
                 .arg(numero));
        exec(QStringLiteral("INSERT INTO \"liquidaciones de camiones registro\" (idliquidacion, idremision) VALUES "
                            "(%1, :v)")
                 .arg(ultimo("\"liquidaciones de camiones\"", "idliquidacion")),
             id);
    };
    const auto factura = [&](int id, int empresa, int numero) {
        exec(QStringLiteral("INSERT INTO facturas (idempresa, idsucursal, tipofactura, numfactura, numfaccomp, "
                            "fechafactura) VALUES (%1, 1, 'Cliente', %2, 'R%2', '2026-03-08')")
                 .arg(empresa)
                 .arg(numero));
        exec(QStringLiteral("INSERT INTO \"facturas remision\" (idfactura, idremision) VALUES (%1, :v)")
                 .arg(ultimo("facturas", "idfactura")),
             id);
    };

    // Number 7101 exists three times: in company 1 branch 1, in branch 2 and in company 2. A
    // search that left out the company or the branch would find more than one. 7103 gets nothing
    // further and stands for a remission with no parts at all.
    const int primera = nueva(1, 1, "", 7101, 5000000), segunda = nueva(1, 1, "", 7102, 4000000),
              sola = nueva(1, 1, "", 7103, 3000000), sucursal2 = nueva(1, 2, "B", 7101, 2000000),
              empresa2 = nueva(2, 1, "", 7101, 1000000);
    linea(primera, "Arena", 3000000);
    linea(primera, "Grava", 2000000);
    linea(segunda, "Cal", 4000000);
    linea(sucursal2, "Otra sucursal", 2000000);
    linea(empresa2, "Otra empresa", 1000000);
    // One voucher pays the first two: the second's line comes first in it.
    exec(
        QStringLiteral("INSERT INTO \"fichas deposito\" (iddeposito, idempresa, idsucursal, numficha, fecha) VALUES "
                       "(990003, 1, 1, 91, '2026-03-15')"));
    // The voucher's id is used by both remissions' payments, so its lines are what says who paid
    // what.
    const int ficha = ultimo("\"fichas deposito\"", "idficha");
    // The second remission's line is written first. Taking the voucher's first line without
    // looking at whose it is would show "Cheque   7" on the first remission, where "Efectivo   8"
    // belongs.
    for (const auto &[id, forma, cobro] : {std::tuple{segunda, "Cheque", 7}, std::tuple{primera, "Efectivo", 8}})
        exec(QStringLiteral("INSERT INTO \"fichas deposito detalles\" (idficha, idremision, formapago, numcobro, "
                            "cantidadpagada) VALUES (%1, %2, '%3', %4, 100000)")
                 .arg(ficha)
                 .arg(id)
                 .arg(QLatin1String(forma))
                 .arg(cobro));
    // The amounts paid are those of the register, not the voucher's: the first remission pays
    // 100.00 + 50.00 = 150.00 and the second 30.00 + 20.00 = 50.00, though each voucher line says
    // 10.00.
    pago(primera, 14, "Cheque", "idcheque", cheque(1, 5101), 1000000);
    pago(primera, 15, "Ficha", "idfichadeposito", ficha, 500000);
    pago(segunda, 16, "Ficha", "idfichadeposito", ficha, 300000);
    pago(segunda, 17, "Nota", "idnota", nota(61), 200000);
    pago(sucursal2, 14, "Cheque", "idcheque", cheque(1, 5102), 400000);
    pago(empresa2, 14, "Cheque", "idcheque", cheque(2, 5103), 300000);
    liquida(primera, 1, 1, 21, 31);
    liquida(segunda, 1, 1, 22, 32);
    liquida(sucursal2, 1, 2, 23, 33);
    liquida(empresa2, 2, 1, 24, 34);
    factura(primera, 1, 9401);
    factura(segunda, 1, 9402);
    factura(segunda, 1, 9403);  // the first that bills it is shown
    factura(sucursal2, 1, 9404);
    factura(empresa2, 2, 9405);

    // Lines and payments as they are shown, joined by "|".
    struct Caso {
        int empresa, sucursal, numero, id;
        const char *lineas, *pagos, *liquidacion, *factura;
        qint64 lineasTotal, total, pagado;  // the lines' sum, the remission's total, what was paid
    };
    // The last three figures are raw: the first remission has lines for 500.00, a total of 500.00
    // and 150.00 paid, which leaves 350.00. For 7103 the lines add up to 0 while the total is
    // 300.00, and so the two sources can be told apart.
    const Caso casos[] = {
        {1, 1, 7101, primera, "Arena|Grava", "Cheque No. 5101|Efectivo   8", "21  07/03/2026, Torton: 31", "9401",
         5000000, 5000000, 1500000},
        {1, 1, 7102, segunda, "Cal", "Cheque   7|Nota de Crédito No. 61", "22  07/03/2026, Torton: 32", "9402", 4000000,
         4000000, 500000},
        {1, 1, 7103, sola, "", "", "", "", 0, 3000000, 0},
        {1, 2, 7101, sucursal2, "Otra sucursal", "Cheque No. 5102", "23  07/03/2026, Torton: 33", "9404", 2000000,
         2000000, 400000},
        {2, 1, 7101, empresa2, "Otra empresa", "Cheque No. 5103", "24  07/03/2026, Torton: 34", "9405", 1000000,
         1000000, 300000},
    };
    qv::sales::PeticionBusqueda p;
    p.tipo = qv::sales::TipoBusqueda::Remision;
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << "empresa " << c.empresa << ", sucursal " << c.sucursal << ", remisión "
                                        << c.numero);
        p.numero = QString::number(c.numero);
        // The company and the branch are arguments here, so all the cases can be searched without
        // changing the firm the program has open.
        const qv::sales::DocumentoBuscado d = qv::sales::buscaDocumento(firm(), c.empresa, c.sucursal, p);
        ASSERT_TRUE(d.ok()) << d.mensaje.toStdString();
        EXPECT_EQ(d.id, c.id);
        QStringList lineas, pagos;
        for (const auto &l : d.lineas) lineas << l.descripcion;
        for (const auto &x : d.pagos) pagos << x.descripcion;
        // Joining keeps the order, so lines or payments that came back complete but in another
        // order fail as well, and a line repeated by a join would appear twice.
        EXPECT_EQ(lineas.join(u'|').toStdString(), c.lineas);
        EXPECT_EQ(pagos.join(u'|').toStdString(), c.pagos);
        EXPECT_EQ(d.liquidacion.toStdString(), c.liquidacion);
        EXPECT_EQ(d.factura.toStdString(), c.factura);
        // `total` is the sum of the lines and not the document's total, which shows on the
        // remission without lines: total 0, yet a balance of 300.00 from its header. The balance
        // is worked from the header's total less the payments.
        EXPECT_EQ(d.total, qv::Currency::fromRaw(c.lineasTotal));
        EXPECT_EQ(d.pagado, qv::Currency::fromRaw(c.pagado));
        EXPECT_EQ(d.saldoActual, qv::Currency::fromRaw(c.total - c.pagado));
    }
}

// A payment is told by the instrument of the class its form of payment
// names, through that class's key, whatever else its register row holds:
// a row that names a cheque, a voucher, a note and an advance at once; a
// form written with blanks around it or in other letters; a key that names
// nothing; a cheque cancelled or of another company or branch; a voucher
// without a line for the document or of another company.  On an invoice an
// advance is named without its cheque.
TEST_F(BusquedaDocumentos, EachPaymentIsToldByTheInstrumentItsFormOfPaymentNames) {
    // The invoice written below says it still owes its whole 500.00 and afterwards gets four
    // payments in its register, so balance and register disagree on purpose; the reason is
    // declared before any row is written.
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    const auto ultimo = [this](const char *tabla, const char *columna) {
        return int(uno(QStringLiteral("SELECT MAX(%1) FROM %2").arg(QLatin1String(columna), QLatin1String(tabla))));
    };
    const auto cheque = [&](int empresa, int sucursal, int numero, const char *estado) {
        exec(QStringLiteral("INSERT INTO cheques (idempresa, idsucursal, idbancocuenta, tipocheque, numcheque, "
                            "ejercicio, mes, fecha, estadoregistro) VALUES (%1, %2, 990004, 'Cheque', %3, 2026, 3, "
                            "'2026-03-13', '%4')")
                 .arg(empresa)
                 .arg(sucursal)
                 .arg(numero)
                 .arg(QLatin1String(estado)));
        return ultimo("cheques", "idcheque");
    };
    // Four cheques that differ in state, company or branch. The cases below show that none of this
    // matters: a payment that names a cheque by its key shows that cheque's number, even cancelled
    // or of another company.
    const int elCheque = cheque(1, 1, 5201, "Activo"), cancelado = cheque(1, 1, 5202, "Cancelado"),
              deOtraEmpresa = cheque(2, 1, 5203, "Activo"), deOtraSucursal = cheque(1, 2, 5204, "Activo");
    exec(
        QStringLiteral("INSERT INTO notas (idempresa, idsucursal, tiponota, numnota, fecha) VALUES (1, 1, 'Crédito', "
                       "71, '2026-03-18')"));
    const int nota = ultimo("notas", "idnota");
    const auto anticipo = [&](int numero, int idCheque) {
        exec(QStringLiteral("INSERT INTO anticipos (idempresa, idsucursal, tipoanticipo, numanticipo, fechaanticipo, "
                            "idcheque) VALUES (1, 1, 'Cliente', %1, '2026-03-19', %2)")
                 .arg(numero)
                 .arg(idCheque));
        return ultimo("anticipos", "idanticipo");
    };
    // The advance has a cheque of its own, 5205, different from the 5201 put into the register
    // rows. The description has to say 5205, which shows that it comes through the advance and not
    // from the row's own idcheque. The other advance has key 0, no cheque.
    const int conCheque = anticipo(9701, cheque(1, 1, 5205, "Activo")), sinCheque = anticipo(9702, 0);
    const int id = remision(7201);
    exec(
        QStringLiteral("INSERT INTO facturas (idempresa, idsucursal, tipofactura, numfactura, numfaccomp, "
                       "fechafactura, totalpagar, saldoapagar) VALUES (1, 1, 'Cliente', 9601, 'BI-9601', "
                       "'2026-03-08', 5000000, 5000000)"));
    const int idFactura = ultimo("facturas", "idfactura");
    // A voucher with lines: (remission, invoice, form, collection number).
    const auto ficha = [&](int empresa, int numero, std::initializer_list<std::tuple<int, int, const char *, int>> ls) {
        exec(QStringLiteral("INSERT INTO \"fichas deposito\" (iddeposito, idempresa, idsucursal, numficha, fecha) "
                            "VALUES (990004, %1, 1, %2, '2026-03-15')")
                 .arg(empresa)
                 .arg(numero));
        // The id is kept before the lines go in, and returned at the end as the key to write into
        // a payment.
        const int f = ultimo("\"fichas deposito\"", "idficha");
        for (const auto &[remision, factura, forma, cobro] : ls)
            exec(QStringLiteral("INSERT INTO \"fichas deposito detalles\" (idficha, idremision, idfactura, "
                                "formapago, numcobro) VALUES (%1, %2, %3, '%4', %5)")
                     .arg(f)
                     .arg(remision)
                     .arg(factura)
                     .arg(QLatin1String(forma))
                     .arg(cobro));
        return f;
    };
    // One voucher with a line for the remission and another for the invoice: the same key must
    // read "Efectivo   9" on the first document and "Transferencia   12" on the second.
    const int laFicha = ficha(1, 93, {{id, 0, "Efectivo", 9}, {0, idFactura, "Transferencia", 12}});
    // Its one line belongs to another remission, so for this one the voucher has nothing to tell
    // and the description comes out as an empty form and a 0.
    const int sinLinea = ficha(1, 94, {{id + 100000, 0, "Cheque", 10}});
    // This voucher belongs to company 2 but has a line for the remission, and that line is enough
    // for it to be shown.
    const int deOtra = ficha(2, 95, {{id, 0, "Cheque", 11}});
    constexpr int Ninguno = 999999;  // a key no row holds

    struct Caso {
        // The row's form of payment, the four instrument keys it holds at once, and the
        // description that must come out of them.
        const char *forma;
        int idcheque, idficha, idnota, idanticipo;
        const char *descripcion;
    };
    // Each written as one payment of the document, an hour after the last.
    const auto paga = [&](const char *registro, const char *doc, int idDoc, const std::vector<Caso> &casos) {
        // The hour keeps the payments in the order of the list, since the history goes by date and
        // time. It starts at 1 and grows by one, so a list may hold at most 23 cases before the
        // time stops being valid; the longest here has 20.
        int hora = 1;
        for (const Caso &c : casos) {
            // The same INSERT serves both registers: `registro` is the table with its quotes and
            // `doc` completes the name of its key column, idremision or idfactura.
            qv::db::Query q(firm(), QStringLiteral("INSERT INTO %1 (id%2, fecharegistro, tiporegistro, formapago, "
                                                   "cantidadpagada, idcheque, idfichadeposito, idnota, idanticipo) "
                                                   "VALUES (:d, :f, 'Abono', :forma, 10000, :c, :fi, :n, :a)")
                                        .arg(QLatin1String(registro), QLatin1String(doc)));
            q.bind(QStringLiteral("d"), idDoc).bind(QStringLiteral("forma"), QString::fromUtf8(c.forma));
            q.bind(QStringLiteral("f"), QDateTime(QDate(2026, 3, 20), QTime(hora++, 0)));
            q.bind(QStringLiteral("c"), c.idcheque).bind(QStringLiteral("fi"), c.idficha);
            q.bind(QStringLiteral("n"), c.idnota).bind(QStringLiteral("a"), c.idanticipo);
            q.exec();
        }
    };
    // `antes` is how many payments the document had before those of `casos`, which are compared
    // from that place on.
    const auto muestra = [&](qv::sales::TipoBusqueda tipo, const QString &numero, int idDoc, size_t antes,
                             const std::vector<Caso> &casos) {
        qv::sales::PeticionBusqueda p;
        p.tipo = tipo;
        p.numero = numero;
        const qv::sales::DocumentoBuscado d = qv::sales::buscaDocumento(firm(), 1, 1, p);
        // ASSERT leaves the lambda and not the test, so a failed search for one document does not
        // keep the other from being looked at.
        ASSERT_TRUE(d.ok()) << d.mensaje.toStdString();
        EXPECT_EQ(d.id, idDoc);
        // Must be fatal, because the loop indexes d.pagos by the length of `casos`.
        ASSERT_EQ(d.pagos.size(), antes + casos.size());
        for (size_t i = 0; i < casos.size(); ++i)
            EXPECT_EQ(d.pagos[antes + i].descripcion.toStdString(), casos[i].descripcion)
                << "forma «" << casos[i].forma << "», pago " << i;
    };
    // The form decides, with the blanks or tab around it ignored but its letters compared exactly:
    // "  Cheque " is a cheque, "cheque" and "NOTA" give nothing. When the key names no row each
    // class has its own blank form: nothing for a cheque, "Nota de  No. 0" for a note, "   0" for
    // a voucher and the bare "Anticipo" for an advance.
    const std::vector<Caso> deRemision = {
        {"Nota", elCheque, laFicha, nota, conCheque, "Nota de Crédito No. 71"},
        {"Cheque", elCheque, laFicha, nota, conCheque, "Cheque No. 5201"},
        {"Ficha", elCheque, laFicha, nota, conCheque, "Efectivo   9"},
        {"Anticipo", elCheque, laFicha, nota, conCheque, "Anticipo del Cheque No. 5205"},
        {"  Cheque ", elCheque, 0, nota, 0, "Cheque No. 5201"},
        {"Nota\t", elCheque, 0, nota, 0, "Nota de Crédito No. 71"},
        {"cheque", elCheque, 0, 0, 0, ""},
        {"NOTA", 0, 0, nota, 0, ""},
        {"Efectivo", elCheque, laFicha, nota, conCheque, ""},
        {"Cheque", cancelado, 0, 0, 0, "Cheque No. 5202"},
        {"Cheque", deOtraEmpresa, 0, 0, 0, "Cheque No. 5203"},
        {"Cheque", deOtraSucursal, 0, 0, 0, "Cheque No. 5204"},
        {"Cheque", Ninguno, 0, nota, 0, ""},
        {"Cheque", 0, laFicha, nota, conCheque, ""},
        {"Nota", elCheque, 0, 0, 0, "Nota de  No. 0"},
        {"Ficha", 0, sinLinea, 0, 0, "   0"},
        {"Ficha", 0, deOtra, 0, 0, "Cheque   11"},
        {"Ficha", 0, Ninguno, 0, 0, "   0"},
        {"Anticipo", 0, 0, 0, sinCheque, "Anticipo"},
        {"Anticipo", elCheque, 0, 0, Ninguno, "Anticipo"},
    };
    paga("\"remisiones registro\"", "remision", id, deRemision);
    {
        // The block ends the trace before the invoice sets its own, so that a failure names one
        // document and not both.
        SCOPED_TRACE("remisión");
        // After the two payments every remission of these tests has.
        muestra(qv::sales::TipoBusqueda::Remision, QStringLiteral("7201"), id, 2, deRemision);
    }
    // The same four keys as at the head of the remission's list, now on an invoice. Two answers
    // change: the advance no longer tells its cheque, and the voucher is read through the
    // invoice's line.
    const std::vector<Caso> deFactura = {
        {"Anticipo", elCheque, laFicha, nota, conCheque, "Anticipo"},
        {"Cheque", elCheque, laFicha, nota, conCheque, "Cheque No. 5201"},
        {"Ficha", elCheque, laFicha, nota, conCheque, "Transferencia   12"},
        {"Nota", elCheque, laFicha, nota, conCheque, "Nota de Crédito No. 71"},
    };
    paga("\"facturas registro\"", "factura", idFactura, deFactura);
    SCOPED_TRACE("factura");
    // An invoice written here has no payments before these, hence 0, where the remission had 2.
    muestra(qv::sales::TipoBusqueda::FacturaCliente, QStringLiteral("BI-9601"), idFactura, 0, deFactura);
}

// A receipt by its number: its lines without IEPS, and its payment by
// cheque from its own total down.
TEST_F(BusquedaDocumentos, ReceiptWithItsLinesAndItsChequePayment) {
    // Written with INSERT ... SELECT to take the id of customer 2. If that customer were not there
    // nothing would be inserted and no error given. The balance, 132.00, is the total of 232.00
    // less the cheque of 100.00 registered below.
    exec(
        QStringLiteral("INSERT INTO recibos (idempresa, idsucursal, idcliente, numrecibo, fecharecibo, subtotal, "
                       "iva, totalpagar, saldoapagar) SELECT 1, 1, idcliente, 6001, '2026-02-03', 2000000, 320000, "
                       "2320000, 1320000 FROM clientes WHERE idempresa = 1 AND numcliente = 2"));
    const int id = int(uno(QStringLiteral("SELECT MAX(idrecibo) FROM recibos")));
    exec(QStringLiteral("INSERT INTO \"recibos detalles\" (idrecibo, descripcion, cantidad, preciounitario, subtotal, "
                        "iva, totalpagar) VALUES (:v, 'Honorarios', 10000, 2000000, 2000000, 320000, 2320000)"),
         id);
    exec(
        QStringLiteral("INSERT INTO cheques (idempresa, idsucursal, idbancocuenta, tipocheque, numcheque, ejercicio, "
                       "mes, fecha) VALUES (1, 1, 990002, 'Cheque', 3301, 2026, 2, '2026-02-10')"));
    const int cheque = int(uno(QStringLiteral("SELECT MAX(idcheque) FROM cheques")));
    // The opening row has cheque key 0; the payment carries the key of the cheque just written.
    // The dates put the opening first, and it is not counted among the payments.
    for (const QString &r : {QStringLiteral("'2026-02-03', 'Alta', '', 0, 0"),
                             QStringLiteral("'2026-02-10', 'Abono', 'Cheque', 1000000, %1").arg(cheque)})
        exec(QStringLiteral("INSERT INTO \"recibos registro\" (idrecibo, fecharegistro, tiporegistro, formapago, "
                            "cantidadpagada, idcheque) VALUES (:v, %1)")
                 .arg(r),
             id);
    qv::sales::PeticionBusqueda p;
    p.tipo = qv::sales::TipoBusqueda::Recibo;
    // The blanks around the number are part of the check: the search has to trim them and answer
    // with "6001".
    p.numero = QStringLiteral(" 6001 ");
    const qv::sales::DocumentoBuscado d = qv::sales::buscaDocumento(firm(), 1, 1, p);
    ASSERT_TRUE(d.ok()) << d.mensaje.toStdString();
    EXPECT_EQ(d.id, id);
    EXPECT_EQ(d.numero, QStringLiteral("6001"));
    EXPECT_EQ(d.fecha, QDate(2026, 2, 3));
    EXPECT_TRUE(d.persona.startsWith(QStringLiteral("No: 2,    "))) << d.persona.toStdString();
    // A receipt has no IEPS, and this flag tells whoever shows the document that the column is not
    // wanted.
    EXPECT_FALSE(d.conIEPS);
    ASSERT_EQ(d.lineas.size(), 1u);
    EXPECT_EQ(d.lineas[0].descripcion, QStringLiteral("Honorarios"));
    EXPECT_EQ(d.lineas[0].cantidad, QStringLiteral("1"));
    EXPECT_EQ(d.total, qv::Currency::fromRaw(2320000));
    ASSERT_EQ(d.pagos.size(), 1u);
    EXPECT_EQ(d.pagos[0].descripcion, QStringLiteral("Cheque No. 3301"));
    // Balance before the payment, here the whole 232.00; after the 100.00 of the cheque 132.00 is
    // left.
    EXPECT_EQ(d.pagos[0].saldo, qv::Currency::fromRaw(2320000));
    EXPECT_EQ(d.saldoActual, qv::Currency::fromRaw(1320000));
    // Letters, or a number no receipt holds.
    for (const char *n : {"60O1", "6002"}) {
        // The first has a letter O among its digits. Text that is not a number has to end in the
        // same message as a number without a receipt, and not in a database error.
        p.numero = QString::fromLatin1(n);
        EXPECT_EQ(qv::sales::buscaDocumento(firm(), 1, 1, p).mensaje, QStringLiteral("No se localizó el recibo")) << n;
    }
}

// A receipt paid through two kinds of instrument, its register written out
// of order: the history goes by date and hour, each payment named by its own
// cheque or note, the balance from the receipt's total down.
TEST_F(BusquedaDocumentos, AReceiptPaidByChequesAndANoteListsThemByDateAndHour) {
    exec(
        QStringLiteral("INSERT INTO recibos (idempresa, idsucursal, idcliente, numrecibo, fecharecibo, subtotal, "
                       "iva, totalpagar, saldoapagar) SELECT 1, 1, idcliente, 6101, '2026-02-03', 2000000, 320000, "
                       "2320000, 1320000 FROM clientes WHERE idempresa = 1 AND numcliente = 2"));
    const int id = int(uno(QStringLiteral("SELECT MAX(idrecibo) FROM recibos")));
    // The two lines make the receipt's total: 174.00 + 58.00 = 232.00.
    for (const char *l :
         {"'Asesoría', 10000, 1500000, 1500000, 240000, 1740000", "'Viáticos', 10000, 500000, 500000, 80000, 580000"})
        exec(QStringLiteral("INSERT INTO \"recibos detalles\" (idrecibo, descripcion, cantidad, preciounitario, "
                            "subtotal, iva, totalpagar) VALUES (:v, %1)")
                 .arg(QString::fromUtf8(l)),
             id);
    const auto cheque = [this](int numero) {
        exec(QStringLiteral("INSERT INTO cheques (idempresa, idsucursal, idbancocuenta, tipocheque, numcheque, "
                            "ejercicio, mes, fecha) VALUES (1, 1, 990002, 'Cheque', %1, 2026, 2, '2026-02-10')")
                 .arg(numero));
        return int(uno(QStringLiteral("SELECT MAX(idcheque) FROM cheques")));
    };
    // The cheques are written in this order, so c1 is 3401 and c2 is 3402; the register below
    // names the second before the first.
    const int c1 = cheque(3401), c2 = cheque(3402);
    exec(
        QStringLiteral("INSERT INTO notas (idempresa, idsucursal, tiponota, numnota, fecha) VALUES (1, 1, "
                       "'Crédito', 15, '2026-02-20')"));
    const int nota = int(uno(QStringLiteral("SELECT MAX(idnota) FROM notas")));
    // Written: the note, the opening row, the later cheque, the earlier one.
    for (const QString &r : {QStringLiteral("'2026-02-20 09:30:00', 'Abono', 'Nota', 300000, 0, %1").arg(nota),
                             QStringLiteral("'2026-02-03 00:00:00', 'Alta', '', 0, 0, 0"),
                             QStringLiteral("'2026-02-20 08:15:00', 'Abono', 'Cheque', 200000, %1, 0").arg(c2),
                             QStringLiteral("'2026-02-10 00:00:00', 'Abono', 'Cheque', 500000, %1, 0").arg(c1)})
        exec(QStringLiteral("INSERT INTO \"recibos registro\" (idrecibo, fecharegistro, tiporegistro, formapago, "
                            "cantidadpagada, idcheque, idnota) VALUES (:v, %1)")
                 .arg(r),
             id);
    qv::sales::PeticionBusqueda p;
    p.tipo = qv::sales::TipoBusqueda::Recibo;
    p.numero = QStringLiteral("6101");
    const qv::sales::DocumentoBuscado d = qv::sales::buscaDocumento(firm(), 1, 1, p);
    ASSERT_TRUE(d.ok()) << d.mensaje.toStdString();
    ASSERT_EQ(d.lineas.size(), 2u);
    EXPECT_EQ(d.lineas[0].descripcion, QStringLiteral("Asesoría"));
    EXPECT_EQ(d.lineas[1].descripcion, QStringLiteral("Viáticos"));
    EXPECT_EQ(d.total, qv::Currency::fromRaw(2320000));
    struct Esperado {
        const char *descripcion;
        QDate fecha;
        qint64 saldo, cantidad;
    };
    // The balances go down from 232.00: less 50.00 is 182.00, less 20.00 is 162.00. The last two
    // payments are of the same day, so the hour alone, 08:15 before 09:30, puts the cheque ahead
    // of the note, although the note was written first.
    const Esperado esperados[] = {{"Cheque No. 3401", QDate(2026, 2, 10), 2320000, 500000},
                                  {"Cheque No. 3402", QDate(2026, 2, 20), 1820000, 200000},
                                  {"Nota de Crédito No. 15", QDate(2026, 2, 20), 1620000, 300000}};
    ASSERT_EQ(d.pagos.size(), std::size(esperados));
    for (size_t i = 0; i < std::size(esperados); ++i) {
        EXPECT_EQ(d.pagos[i].descripcion, QString::fromUtf8(esperados[i].descripcion)) << i;
        EXPECT_EQ(d.pagos[i].fecha, esperados[i].fecha) << i;
        EXPECT_EQ(d.pagos[i].saldo, qv::Currency::fromRaw(esperados[i].saldo)) << i;
        EXPECT_EQ(d.pagos[i].cantidad, qv::Currency::fromRaw(esperados[i].cantidad)) << i;
    }
    // 50.00 + 20.00 + 30.00 = 100.00 paid, and 232.00 - 100.00 = 132.00 left, the same figure the
    // receipt's own row stores.
    EXPECT_EQ(d.pagado, qv::Currency::fromRaw(1000000));
    EXPECT_EQ(d.saldoActual, qv::Currency::fromRaw(1320000));
}

// A cheque, a transfer and a deposit voucher of the chosen bank account,
// each found by its number (and month) with its lines and total.
TEST_F(BusquedaDocumentos, ChequeTransferAndDepositVoucherFoundWithTheirLines) {
    TfrmBusquedaRemisiones *w = abre();
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    // The first account of the list, chosen as the clerk does.
    ASSERT_GT(u->cbxNomBanco->count(), 1);
    // Moved with the arrow keys and not by setting the index, so that the window handles the
    // change as it would the clerk's. Entry 0 stands for no account, as the return to 0 after
    // Key_Up shows.
    u->cbxNomBanco->setFocus();
    QTest::keyClick(u->cbxNomBanco, Qt::Key_Down);
    // The id has to be kept now: going back up clears it in the window, and the rows below must
    // belong to this very account.
    const int cuenta = w->IDCuentaBanco;
    ASSERT_GT(cuenta, 0) << u->cbxNomBanco->currentText().toStdString();
    QTest::keyClick(u->cbxNomBanco, Qt::Key_Up);
    EXPECT_EQ(w->IDCuentaBanco, 0);
    // The month goes in twice: as a plain number for its column and padded to two digits for the
    // date, so 3 gives '2026-03-14'.
    const auto cheque = [&](const char *tipo, int numero, int mes, const char *beneficiario) {
        exec(QStringLiteral("INSERT INTO cheques (idempresa, idsucursal, idbancocuenta, tipocheque, numcheque, "
                            "ejercicio, mes, fecha, beneficiario) VALUES (1, 1, :v, '%1', %2, 2026, %3, "
                            "'2026-%4-14', '%5')")
                 .arg(QLatin1String(tipo))
                 .arg(numero)
                 .arg(mes)
                 .arg(mes, 2, 10, QLatin1Char('0'))
                 .arg(QString::fromUtf8(beneficiario)),
             cuenta);
        return int(uno(QStringLiteral("SELECT MAX(idcheque) FROM cheques")));
    };
    const int elCheque = cheque("Cheque", 8801, 3, "Juan Pérez");
    const int laTransferencia = cheque("Transferencia", 912, 5, "Proveedora");
    // The cheque's lines add up to 10000000 + 2345000 = 12345000, shown as 1,234.50.
    for (const auto &[id, referencia, importe] :
         {std::tuple{elCheque, "Pago factura 1", 10000000}, std::tuple{elCheque, "Pago factura 2", 2345000},
          std::tuple{laTransferencia, "Renta de mayo", 5000000}})
        exec(QStringLiteral("INSERT INTO \"cheques detalles\" (idcheque, referencia, cantidadpagada) VALUES (%1, "
                            "'%2', %3)")
                 .arg(id)
                 .arg(QString::fromUtf8(referencia))
                 .arg(importe));
    // The month and the bank account of a voucher are those of its deposit, so the deposit is
    // written first and the voucher then takes it as the highest id.
    exec(QStringLiteral("INSERT INTO depositos (idempresa, idsucursal, idbancocuenta, numdeposito, ejercicio, mes) "
                        "VALUES (1, 1, :v, 9901, 2026, 4)"),
         cuenta);
    exec(
        QStringLiteral("INSERT INTO \"fichas deposito\" (iddeposito, idempresa, idsucursal, numficha, fecha) SELECT "
                       "MAX(iddeposito), 1, 1, 31, '2026-04-02' FROM depositos"));
    for (const char *l : {"'Cobro remisión 7001', 5000000", "'Cobro factura 15', 1500000"})
        exec(QStringLiteral("INSERT INTO \"fichas deposito detalles\" (idficha, descripcion, cantidadpagada) SELECT "
                            "MAX(idficha), %1 FROM \"fichas deposito\"")
                 .arg(QString::fromUtf8(l)));

    // `mes` is null for a kind that is not asked for a month. `mostrado` is how the window writes
    // the number back: with the month before it for transfers and vouchers, 5-912, and alone for a
    // cheque.
    struct Caso {
        const char *tipo, *mes, *numero, *mostrado, *fecha, *persona;
        QStringList lineas;
        const char *total;
    };
    const Caso casos[] = {
        {"Cheque",
         nullptr,
         "8801",
         "8801",
         "14/03/2026",
         "  Juan Pérez",
         {QStringLiteral("Pago factura 1"), QStringLiteral("Pago factura 2")},
         "1,234.50"},
        {"Transferencia",
         "5",
         "912",
         "5-912",
         "14/05/2026",
         "  Proveedora",
         {QStringLiteral("Renta de mayo")},
         "500.00"},
        {"Ficha",
         "4",
         "31",
         "4-31",
         "02/04/2026",
         "",
         {QStringLiteral("Cobro remisión 7001"), QStringLiteral("Cobro factura 15")},
         "650.00"},
    };
    // All three are searched in the same window one after another, so each round has to leave the
    // window as the next one expects it.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tipo);
        dlg->clear();
        u->cbxTipoDocumento->setFocus();
        u->cbxTipoDocumento->setCurrentIndex(u->cbxTipoDocumento->findText(QString::fromUtf8(c.tipo)));
        QTest::keyClick(u->cbxTipoDocumento, Qt::Key_Return);
        // The month is filled in before the number because Enter in the number moves on to the
        // bank account, the last field before the search.
        if (c.mes) {
            escribeComoUsuario(u->edtMes, QString::fromLatin1(c.mes));
            QTest::keyClick(u->edtMes, Qt::Key_Return);
        }
        escribeComoUsuario(u->edtNumDoc, QString::fromLatin1(c.numero));
        QTest::keyClick(u->edtNumDoc, Qt::Key_Return);
        // Enter in the number does not search yet for these kinds. It is fatal because the keys
        // that follow are meant for the account box.
        ASSERT_EQ(QApplication::focusWidget(), u->cbxNomBanco);
        // Down goes from no account to the first one, the account the rows were written for, and
        // Enter then starts the search.
        QTest::keyClick(u->cbxNomBanco, Qt::Key_Down);
        QTest::keyClick(u->cbxNomBanco, Qt::Key_Return);
        EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'|').toStdString();
        EXPECT_EQ(u->edtNumDoc1->text(), QString::fromLatin1(c.mostrado));
        EXPECT_EQ(u->edtFecha->text(), QString::fromLatin1(c.fecha));
        EXPECT_EQ(u->edtNombre->text(), QString::fromUtf8(c.persona));
        qv::ui::Grid *g = u->grdDetalles;
        // With lines found there is no blank row: the heading and one row for each.
        ASSERT_EQ(g->rowCount(), 1 + c.lineas.size());
        for (int i = 0; i < c.lineas.size(); ++i) EXPECT_EQ(g->cell(1, 1 + i), c.lineas[i]);
        EXPECT_EQ(u->grdTotales->cell(1, 0), QString::fromLatin1(c.total));
        // Back to the entry for no account, since the next round counts on Down reaching the first
        // account from there.
        u->cbxNomBanco->setFocus();
        QTest::keyClick(u->cbxNomBanco, Qt::Key_Up);
    }
}

// The bank kinds: month checked first, the bank account asked for.
TEST_F(BusquedaDocumentos, BankKindsAskForTheMonthAndTheAccount) {
    TfrmBusquedaRemisiones *w = abre();
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    u->cbxTipoDocumento->setFocus();
    // The deposit voucher is chosen for this test because it needs both the month and the bank
    // account.
    u->cbxTipoDocumento->setCurrentIndex(u->cbxTipoDocumento->findText(QStringLiteral("Ficha")));
    QTest::keyClick(u->cbxTipoDocumento, Qt::Key_Return);
    // For this kind Enter leads to the month and not to the number, the bank panel appears, and
    // the payment history, which a voucher does not have, is hidden.
    EXPECT_EQ(QApplication::focusWidget(), u->edtMes);
    EXPECT_TRUE(u->pnlBanco->isVisible());
    EXPECT_FALSE(u->grdDetallesPagos->isVisible());
    // A month of 13 is accepted while typing: no message comes up on leaving the field or after
    // the number. The check is made when Enter in the account box starts the search.
    escribeComoUsuario(u->edtMes, QStringLiteral("13"));
    QTest::keyClick(u->edtMes, Qt::Key_Return);
    escribeComoUsuario(u->edtNumDoc, QStringLiteral("1"));
    QTest::keyClick(u->edtNumDoc, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), u->cbxNomBanco);
    EXPECT_TRUE(dlg->texts().isEmpty());
    // No account has been chosen either, so the message that follows shows that the month is
    // looked at before anything else, and the focus goes back to the field to correct.
    QTest::keyClick(u->cbxNomBanco, Qt::Key_Return);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Capture un mes válido para la Ficha")});
    EXPECT_EQ(QApplication::focusWidget(), u->edtMes);
    dlg->clear();
    // Just the month is corrected; the number 1 typed before is still there. With a valid month
    // the search goes through and ends in the message for a voucher that is not found.
    escribeComoUsuario(u->edtMes, QStringLiteral("3"));
    u->cbxNomBanco->setFocus();
    QTest::keyClick(u->cbxNomBanco, Qt::Key_Return);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("No se localizó la ficha")});
    // The totals of a bank document have two columns, a title and one amount, without the IVA and
    // IEPS columns of sales documents, and keep that shape even when nothing is found.
    EXPECT_EQ(u->grdTotales->colCount(), 2);
}

}  // namespace
