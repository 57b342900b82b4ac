// The concept picker on the demo firm: what it hands back per caller key,
// the invoice window's side of the hand-back, the deletions and the search.
#include "data/RedaccionCuenta.h"
#include "pickers/TfrmBusquedaProductos.h"
#include "platform/db/Numbering.h"
#include "platform/db/Transaction.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "shell/menu/TfrmMenuPublico.h"
#include "tests/pickers/ProductosFixture.h"
#include "tests/sales/LineasVentaPrueba.h"
#include "tests/support/ClaveCatalogo.h"
#include "ui_TfrmAltaFacElecV33.h"
#include "ui_TfrmBusquedaProductos.h"

#include <QPointer>
#include <functional>

using namespace qv;

namespace {

// Drives the concept picker with real clicks and key presses on the demo firm's database and
// checks what it hands to its receiver. SetUp gives customers 2 and 3 known concepts, abre() opens
// a picker wired to the shared receptor, and a double click or a close makes the picker report
// there. Expected numbers follow from that seed data, so changing a concept in SetUp shifts the
// numbers and row counts asserted further down. A picker that has delivered deletes itself, which
// is why the tests hold it in a QPointer. One test goes through the invoice window instead and
// follows the concept into the invoice line.
class BusquedaProductos : public test::ProductosTest {
protected:
    void SetUp() override {
        ProductosTest::SetUp();
        // A fatal assertion or a skip in the base SetUp returns only from that function, so it has
        // to be looked at here. Without this line the concepts would be created with no firm or
        // sales subaccount ready.
        if (IsSkipped() || HasFatalFailure()) return;
        c1 = idCliente(1);
        c2 = idCliente(2);
        c3 = idCliente(3);
        ASSERT_GT(c3, 0);
        // Customer 2 and 3 share concept 1 (same number and text); customer
        // 1 has none.
        mantenimiento2 = concepto(1, QStringLiteral("Mantenimiento preventivo"), c2, idCuenta, 100);
        // No subaccount and no price are passed, so this concept gets no price row. It is the
        // counterpart to number 1, which is tied to idCuenta at 100, and explains why its picks
        // are expected with conCuenta false.
        consultoria2 = concepto(2, QStringLiteral("Consultoría fiscal"), c2);
        mantenimiento3 = concepto(1, QStringLiteral("Mantenimiento preventivo"), c3, idCuenta, 100);
        // Number 7 leaves a gap after 1 on purpose of the checks below: the next number for
        // customer 3 is 8, one above the highest, and not 2, the first free one.
        auditoria3 = concepto(7, QStringLiteral("Auditoría"), c3);
        ASSERT_GT(auditoria3, 0);
    }

    // The picker as the invoice's callers open it, with the list chosen.
    TfrmBusquedaProductos *abre(const QString &origen, int cliente, bool todas) {
        // Created without a parent, so nothing else deletes it: it goes either by its own release
        // after a pick or close, or by an explicit delete. The key, customer and types are set
        // before show() because tests read the rows as soon as this method returns.
        auto *b = new TfrmBusquedaProductos(nullptr);
        b->Origen = origen;
        b->IDCliente = cliente;
        b->TipoProducto = QStringLiteral("Servicios");
        b->TipoFactura = QStringLiteral("Cliente");
        b->CatalogoConceptos = QStringLiteral("CLIENTES");
        b->Receptor = &receptor;
        b->show();
        // The click runs the radio button's own handler, which reloads the list. With todas false
        // nothing is clicked, and the picker stays on its initial choice, the customer's own
        // concepts.
        if (todas) QTest::mouseClick(b->ui->rbTodas, Qt::LeftButton);
        return b;
    }
    QStringList descripciones(TfrmBusquedaProductos *b) {
        QStringList out;
        // Column 2 holds the description. The loop is bounded by Filas() and not by the model's
        // rowCount(), because an empty list still has one placeholder row in the model.
        for (int r = 0; r < b->Filas(); ++r) out << b->ui->grdProd->model()->index(r, 2).data().toString();
        return out;
    }

    test::ReceptorDePrueba receptor;
    int c1 = 0, c2 = 0, c3 = 0;
    int mantenimiento2 = 0, consultoria2 = 0, mantenimiento3 = 0, auditoria3 = 0;
};

TEST_F(BusquedaProductos, DeliversPerCallerKey) {
    struct Caso {
        const char *origen;
        int cliente;  // 1, 2 or 3
        bool todas;
        const char *fila;
        bool entrega;
        const char *numero;  // the code handed back
        bool conCuenta;
    };
    // Customer 3 holds numbers 1 and 7, so a pick from every customer's list is offered as 8;
    // customer 1 holds none, so the same kind of pick gives 1. The Recibos-Clientes case uses
    // customer 3 and the full list too, yet expects 7, the number Auditoría already has.
    const Caso casos[] = {
        // The customer's own concept keeps its number.
        {"FacturaElec3", 2, false, "Consultoría fiscal", true, "2", false},
        {"Facturas-Clientes", 2, false, "Mantenimiento preventivo", true, "1", true},
        // From every customer's list: the customer's next number.
        {"FacturaElec3", 3, true, "Mantenimiento preventivo", true, "8", true},
        {"Prefactura", 1, true, "Auditoría", true, "1", false},
        // The receipts take the concept as it is.
        {"Recibos-Clientes", 3, true, "Auditoría", true, "7", false},
        {"Recibos-ClientesCon", 2, false, "Consultoría fiscal", true, "2", false},
        // The quotation takes the customer's concept as the invoice does.
        {"Cotizacion", 2, false, "Consultoría fiscal", true, "2", false},
    };
    // The 0 in front lets a case's customer number 1 to 3 serve directly as the index.
    const int clientes[] = {0, c1, c2, c3};
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.origen) + " " + c.fila);
        // The receptor belongs to the fixture and keeps adding to its list, so it is emptied for
        // each case; otherwise the size check of 1 would fail from the second case on.
        receptor.elegidos.clear();
        QPointer<TfrmBusquedaProductos> b = abre(QString::fromLatin1(c.origen), clientes[c.cliente], c.todas);
        ASSERT_TRUE(dobleClic(b->ui->grdProd, 2, QString::fromUtf8(c.fila)));
        // An object released with deleteLater() is destroyed only when its DeferredDelete event is
        // delivered. No event loop runs in the test, so the event is pushed through here, before
        // the QPointer is checked for null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!c.entrega) {
            EXPECT_TRUE(receptor.elegidos.isEmpty());
            ASSERT_FALSE(b.isNull());  // hidden, left to its owner
            EXPECT_FALSE(b->isVisible());
            delete b;
            continue;
        }
        EXPECT_TRUE(b.isNull());  // released
        ASSERT_EQ(receptor.elegidos.size(), 1);
        const ProductoElegido &p = receptor.elegidos.first();
        EXPECT_EQ(p.origen, QString::fromLatin1(c.origen));
        EXPECT_EQ(p.numRedaccion, QString::fromLatin1(c.numero));
        EXPECT_EQ(p.redaccion, QString::fromUtf8(c.fila));
        EXPECT_EQ(p.soloDelCliente, !c.todas);
        ASSERT_GT(p.idProducto, 0);
        // The id is verified through the text it leads to. Customers 2 and 3 each have a product
        // reading "Mantenimiento preventivo", so a pick from the full list has no single id to
        // compare with.
        EXPECT_EQ(texto(QStringLiteral("SELECT descripcion FROM productos WHERE idproducto = :v"), p.idProducto),
                  QString::fromUtf8(c.fila));
        EXPECT_EQ(p.conCuenta, c.conCuenta);
        // These values come from the fixture: the subaccount is the one at position 1 under
        // VENTAS, and concepto() stores the price 100 with 8 % on top, hence 108.
        if (c.conCuenta) {
            EXPECT_EQ(p.idCuentaPartida, idCuenta);
            EXPECT_EQ(p.posicionCuenta, 1);
            EXPECT_DOUBLE_EQ(p.precioBase, 100);
            EXPECT_DOUBLE_EQ(p.precioIEPS, 108);
        }
    }
}

TEST_F(BusquedaProductos, ListsOwnConceptsOrEverySharedConceptOnce) {
    QPointer<TfrmBusquedaProductos> b = abre(QStringLiteral("FacturaElec3"), c3, false);
    // The comparison covers the order as well: Auditoría is listed first although Mantenimiento
    // preventivo was created before it.
    EXPECT_EQ(descripciones(b), (QStringList{QStringLiteral("Auditoría"), QStringLiteral("Mantenimiento preventivo")}));
    QTest::mouseClick(b->ui->rbTodas, Qt::LeftButton);
    const QStringList todas = descripciones(b);
    // Two products carry this text, one of customer 2 and one of customer 3, and they must fold
    // into one row. Such a row stands for several ids, so column 3 shows 0 until a pick settles on
    // one.
    EXPECT_EQ(todas.count(QStringLiteral("Mantenimiento preventivo")), 1);
    EXPECT_TRUE(todas.contains(QStringLiteral("Consultoría fiscal")));
    EXPECT_EQ(b->ui->grdProd->model()->index(0, 3).data().toInt(), 0);  // ids resolved on pick
    // Closed without a pick under every customer's list: no concept, the
    // customer's next number.
    b->close();
    // Closing calls the receiver too, so a receiver cannot take every call for a chosen concept:
    // idProducto 0 is what tells the two apart.
    ASSERT_EQ(receptor.elegidos.size(), 1);
    EXPECT_EQ(receptor.elegidos.first().idProducto, 0);
    EXPECT_EQ(receptor.elegidos.first().numRedaccion, QStringLiteral("8"));
    EXPECT_TRUE(receptor.elegidos.first().redaccion.isEmpty());
}

// The number another customer's concept is offered under is the one the
// save keeps: the customer's catalogue numbered as the save numbers it, a
// number handed out without a concept of it included.
TEST_F(BusquedaProductos, TheNumberOfferedIsTheOneTheSaveKeeps) {
    // Numbers are counted per product type, invoice type and customer. The scope must describe the
    // same catalogue the picker and the save use, or the number handed out below would not affect
    // them.
    const auto scope = CatalogoDelCliente(QStringLiteral("Servicios"), QStringLiteral("Cliente"), c3);
    struct Caso {
        const char *nombre;
        std::function<void()> antes;
        const char *ofrecido;
    };
    // The cases build on each other and cannot be reordered. The highest number is 7, so 8 is
    // offered and saved; then 9 is offered and saved; then 12 is handed out without a product, so
    // 13 is offered although the highest stored concept is 9.
    const Caso casos[] = {
        {"above the customer's highest concept", [] {}, "8"},
        {"after the one saved", [] {}, "9"},
        {"after a number handed out without a concept",
         [&] {
             db::Transaction tr(func->Conexion());
             EXPECT_EQ(db::Numbering::proposed(func->Conexion(), QStringLiteral("productos"),
                                               QStringLiteral("numproducto"), scope, 12),
                       12);
             // The commit makes the handed-out 12 last beyond this block, so the picker opened
             // next has to count it.
             tr.commit();
         },
         "13"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        c.antes();
        receptor.elegidos.clear();
        QPointer<TfrmBusquedaProductos> b = abre(QStringLiteral("FacturaElec3"), c3, true);
        ASSERT_TRUE(dobleClic(b->ui->grdProd, 2, QStringLiteral("Consultoría fiscal")));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(receptor.elegidos.size(), 1);
        const QString ofrecido = receptor.elegidos.first().numRedaccion;
        EXPECT_EQ(ofrecido, QString::fromLatin1(c.ofrecido));
        // Receives the number the save really used, which may differ from the one requested if
        // that was taken. Here both must be equal, so the notice about a moved number has to be
        // empty.
        qint64 guardado = 0;
        db::Transaction tr(func->Conexion());
        EXPECT_GT(AltaRedaccionDelCliente(ofrecido.toLongLong(), guardado, QStringLiteral("Consultoría fiscal"),
                                          idCuenta, c3, QStringLiteral("Servicios"), QStringLiteral("Cliente"),
                                          QDateTime(QDate(2026, 6, 2), QTime(9, 0))),
                  0)
            << func->MensajeError.toStdString();
        tr.commit();
        EXPECT_EQ(QString::number(guardado), ofrecido);
        EXPECT_TRUE(
            db::Numbering::takenNotice(ofrecido.toLongLong(), guardado, QStringLiteral("la redacción")).isEmpty());
    }
}

TEST_F(BusquedaProductos, CustomerWithoutConceptsShowsThePlaceholderThatPicksNothing) {
    QPointer<TfrmBusquedaProductos> b = abre(QStringLiteral("FacturaElec3"), c1, false);
    EXPECT_EQ(b->Filas(), 0);
    // The model has one row while Filas() is 0: the placeholder counts for the grid but not as a
    // concept.
    EXPECT_EQ(b->ui->grdProd->model()->rowCount(), 1);
    // The handler is called directly on row 0, the placeholder. It has to leave the window open
    // and the receiver untouched, since a real pick would do both the opposite.
    b->grdProdDblClickCell(0);
    EXPECT_TRUE(b->isVisible());
    EXPECT_TRUE(receptor.elegidos.isEmpty());
    b->close();
}

// The search text is a plain piece of the description: quotes and LIKE
// wildcards are matched as typed.
TEST_F(BusquedaProductos, SearchTextIsBound) {
    concepto(3, QStringLiteral("Revisión 100% de l'inventario"), c2);
    QPointer<TfrmBusquedaProductos> b = abre(QStringLiteral("FacturaElec3"), c2, false);
    // Each search would go wrong if its text were pasted into the SQL or read as a pattern. The
    // quote in "l'inv" would end the string literal, and "_" as a wildcard would match every
    // description that is not empty, whereas no description contains an underscore, so nothing is
    // expected.
    const struct {
        const char *buscado;
        QStringList esperado;
    } casos[] = {{"l'inv", {QStringLiteral("Revisión 100% de l'inventario")}},
                 {"0%", {QStringLiteral("Revisión 100% de l'inventario")}},
                 {"_", {}}};
    for (const auto &c : casos) {
        b->ui->edtBuscar->setText(QString::fromUtf8(c.buscado));
        QTest::keyClick(b->ui->edtBuscar, Qt::Key_Return);
        EXPECT_EQ(descripciones(b), c.esperado) << c.buscado;
    }
    EXPECT_TRUE(dlg->shown().isEmpty());
    b->close();
}

// Under every customer's list a deleted concept is marked deleted in each
// product of this company that carries its text, never in another company.
TEST_F(BusquedaProductos, DeleteUnderAllStaysInTheCompany) {
    // Inserted with plain SQL because concepto() always writes into the current company, and this
    // row must belong to company 2 with the same text.
    sqlFirm(
        QStringLiteral("INSERT INTO productos (idempresa, idsucursal, numproducto, claveproducto, nomproducto, "
                       "descripcion, tipoproducto, tipofactura, fecharegistro, idcuentacontable, idcliente, usuario) "
                       "VALUES (2, 1, 1, '1', 'Redacción', 'Mantenimiento preventivo', 'Servicios', 'Cliente', "
                       "'2026-06-01', 0, 0, 'admin')"));
    QPointer<TfrmBusquedaProductos> b = abre(QStringLiteral("FacturaElec3"), c2, true);
    auto *m = b->ui->grdProd->model();
    int fila = -1;
    for (int r = 0; r < b->Filas(); ++r)
        if (m->index(r, 2).data().toString() == QStringLiteral("Mantenimiento preventivo")) fila = r;
    ASSERT_GE(fila, 0);
    const int antes = b->Filas();
    // Column 0 carries the check box; the delete button works on ticked rows, not on the selected
    // one.
    ASSERT_TRUE(m->setData(m->index(fila, 0), Qt::Checked, Qt::CheckStateRole));
    QTest::mouseClick(b->ui->btnEliminarSel, Qt::LeftButton);
    EXPECT_TRUE(dlg->shown().isEmpty()) << dlg->texts().join(QLatin1Char('|')).toStdString();
    // One row leaves the list but two products are marked, those of customers 2 and 3, because the
    // row stood for both. They stay in the table with eliminado = 1.
    EXPECT_EQ(b->Filas(), antes - 1);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM productos WHERE descripcion = 'Mantenimiento preventivo' "
                                 "AND idempresa = 1 AND eliminado = 1")),
              2);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM productos WHERE descripcion = 'Mantenimiento preventivo' "
                                 "AND idempresa = 2 AND eliminado = 0")),
              1);
    EXPECT_EQ(uno(QStringLiteral("SELECT eliminado FROM productos WHERE idproducto = :v"), consultoria2), 0);
    b->close();
}

TEST_F(BusquedaProductos, DeleteOwnConceptsDeletesTheTickedRows) {
    QPointer<TfrmBusquedaProductos> b = abre(QStringLiteral("FacturaElec3"), c2, false);
    auto *m = b->ui->grdProd->model();
    ASSERT_EQ(b->Filas(), 2);
    // Nothing ticked: nothing happens.
    QTest::mouseClick(b->ui->btnEliminarSel, Qt::LeftButton);
    EXPECT_EQ(b->Filas(), 2);
    ASSERT_EQ(m->index(0, 2).data().toString(), QStringLiteral("Consultoría fiscal"));
    m->setData(m->index(0, 0), Qt::Checked, Qt::CheckStateRole);
    QTest::mouseClick(b->ui->btnEliminarSel, Qt::LeftButton);
    EXPECT_TRUE(dlg->shown().isEmpty()) << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(descripciones(b), QStringList{QStringLiteral("Mantenimiento preventivo")});
    // Counting the rows still live in the view gives 0 for the ticked concept.
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM vista_productos_datos_completos WHERE idproducto = :v "
                                 "AND eliminado = 0"),
                  consultoria2),
              0);
    b->close();
}

// The invoice window's "Buscar producto" opens the picker over the window,
// which takes the concept into the line: object of tax by the customer's
// RFC, IVA "No" for an exempt or zero-rate subaccount or a foreign customer.
TEST_F(BusquedaProductos, InvoiceTakesTheConcept) {
    const QString ruta = rutaPrograma();
    // Both hooks are static members shared by every invoice window, so they are put back at the
    // end of the test. The fixed clock keeps the outcome independent of the day it runs.
    TfrmAltaFacElecV33::CarpetaPrograma = [ruta] { return ruta; };
    TfrmAltaFacElecV33::Ahora = [] { return QDateTime(QDate(2026, 6, 15), QTime(10, 0)); };
    struct Caso {
        const char *rfc;
        bool exenta, tasaCero;
        const char *objeto;
        int iva;  // index of "Sí" / "No"
    };
    // A foreign customer's line carries no IVA.
    const Caso casos[] = {{"XEXX010101000", false, false, "01", 1},
                          {"MCI7306249Y1", false, false, "02", 0},
                          {"MCI7306249Y1", true, false, "02", 1},
                          {"XEXX010101000", false, true, "01", 1}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.rfc);
        cuentaConIVA(c.exenta, c.tasaCero);
        frmMenuPublico->ItemClick(QStringLiteral("mniFacElecCFDIVer40"));
        TfrmAltaFacElecV33 *w = frmAltaFacElecV33;
        ASSERT_NE(w, nullptr);
        auto *u = w->ui.get();
        // Customer 2 with the case's RFC, taken by its number.
        sqlFirm(QStringLiteral("UPDATE clientes SET rfc = '%1' WHERE idcliente = %2").arg(QString::fromLatin1(c.rfc)).arg(c2));
        // The RFC is held in two tables, so both are changed to agree. This happens before the
        // customer number is entered, since the Return key below is what loads the customer into
        // the window.
        sqlFirm(QStringLiteral("UPDATE rfc SET rfc = '%1' WHERE idrfc IN (SELECT idrfc FROM clientes WHERE idcliente = %2)")
                    .arg(QString::fromLatin1(c.rfc))
                    .arg(c2));
        u->edtNumCliente->setText(QStringLiteral("2"));
        QTest::keyClick(u->edtNumCliente, Qt::Key_Return);
        ASSERT_EQ(u->edtRFCCliente->text().trimmed(), QString::fromLatin1(c.rfc));
        dlg->clear();
        u->btnBuscaProducto->setVisible(true);
        QTest::mouseClick(u->btnBuscaProducto, Qt::LeftButton);
        QPointer<TfrmBusquedaProductos> b = frmBusquedaProductos;
        ASSERT_FALSE(b.isNull());
        EXPECT_EQ(b->Origen, QStringLiteral("FacturaElec3"));
        EXPECT_EQ(b->IDCliente, c2);
        ASSERT_TRUE(dobleClic(b->ui->grdProd, 2, QStringLiteral("Mantenimiento preventivo")));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(b.isNull());
        EXPECT_EQ(u->edtCodigo->text(), QStringLiteral("1"));
        EXPECT_EQ(u->mmoConcepto->toPlainText(), QStringLiteral("Mantenimiento preventivo"));
        EXPECT_EQ(u->edtPrecio->text(), QStringLiteral("100.00"));
        EXPECT_TRUE(u->edtPrecioBase->text().isEmpty());
        // The field shows the subaccount's position, 1, not its database id; the id is checked
        // further down on the line that was added.
        EXPECT_EQ(u->edtCuentaVenta->text(), QStringLiteral("1"));
        EXPECT_EQ(u->cbxTieneIVAS->currentIndex(), c.iva);
        EXPECT_EQ(qv::test::claveElegida(u->cbxObjImp), QString::fromLatin1(c.objeto));
        // The line added with it names the concept and the sales subaccount taken.
        u->edtCantidad->setText(QStringLiteral("1"));
        // An index below 1 means no key has been chosen yet. Any real entry will do, as the test
        // is about the concept and not about these keys.
        if (u->cbxClaveProdServ->currentIndex() < 1) u->cbxClaveProdServ->setCurrentIndex(1);
        if (u->cbxUniMedS->currentIndex() < 1) u->cbxUniMedS->setCurrentIndex(1);
        dlg->clear();
        QTest::mouseClick(u->btnAgregar, Qt::LeftButton);
        ASSERT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(qv::test::campoLinea(u->grdDetalleFactura, 1, qv::test::CV::IDProducto),
                  QString::number(mantenimiento2));
        EXPECT_EQ(qv::test::campoLinea(u->grdDetalleFactura, 1, qv::test::CV::IDCuentaContable),
                  QString::number(idCuenta));
        // Every case needs a new window, without the customer and line left by the previous one.
        delete frmAltaFacElecV33;
    }
    TfrmAltaFacElecV33::CarpetaPrograma = [] { return QCoreApplication::applicationDirPath() + QLatin1Char('/'); };
    TfrmAltaFacElecV33::Ahora = [] { return QDateTime::currentDateTime(); };
}

}  // namespace

// The demo school offers its own concepts to every customer: tuition and
// enrolment among the services, the uniform among the goods, each with its
// SAT key.
TEST_F(BusquedaProductos, TheDemoSchoolOffersItsOwnConcepts) {
    QPointer<TfrmBusquedaProductos> b = abre(QStringLiteral("FacturaElec3"), c1, true);
    const QStringList servicios = descripciones(b);
    for (const char *d : {"Colegiatura mensual de educación primaria", "Colegiatura mensual de educación secundaria",
                          "Inscripción al ciclo escolar"})
        EXPECT_TRUE(servicios.contains(QString::fromUtf8(d))) << d;
    // abre() asks for the type "Servicios", so the uniform, which is stored as goods, must be left
    // out even with every customer's list chosen.
    EXPECT_FALSE(servicios.contains(QStringLiteral("Uniforme escolar de diario")));
    b->close();
    // The 4 are the two tuition concepts, the enrolment and the uniform; this query does not
    // filter by product type, so the uniform counts here.
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM vista_productos_datos_completos WHERE idempresa = 1 AND "
                                 "familia = 'Escolar' AND claveprodserv IN ('86121500', '86121501', '86121502', "
                                 "'53102705') AND claveunidad IN ('E48', 'H87')")),
              4);
}
