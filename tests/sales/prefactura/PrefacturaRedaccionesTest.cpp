// The pre-invoice window and the concepts of other customers' lists, by keys
// and clicks on the demo firm: such a concept becomes the customer's own at
// the save, under a number the save takes.
#include "tests/sales/prefactura/PrefacturaFixture.h"

using namespace qv;
using qv::test::Prefactura;

namespace {

class RedaccionesPrefactura : public Prefactura {
protected:
    // Customer 3's concept, with the key and unit of the company's list.
    int deC3(int numero, const char *texto) {
        const int id = concepto(numero, QString::fromUtf8(texto), idCliente(3), idCuenta, 500);
        if (id <= 0) return 0;
        sqlFirm(QStringLiteral("UPDATE productos SET idcatalogoprodserv = (SELECT idcatalogoprodserv FROM "
                               "\"cat claveprodserv\" WHERE claveprodserv = '86121502'), idcatclaveunidad = (SELECT "
                               "idcatclaveunidad FROM \"cat claveunidad\" WHERE claveunidad = 'E48') WHERE "
                               "idproducto = ") +
                QString::number(id));
        return id;
    }
    // That concept picked from every customer's list, one of it added.
    void deOtroCliente(TfrmAltaPrefactura *w, const char *texto, const QString &propuesto) {
        auto *u = w->ui.get();
        QTest::mouseClick(u->btnBuscarRedaccion, Qt::LeftButton);
        QPointer<TfrmBusquedaProductos> b = frmBusquedaProductos;
        ASSERT_FALSE(b.isNull());
        QTest::mouseClick(b->ui->rbTodas, Qt::LeftButton);
        ASSERT_TRUE(dobleClic(b->ui->grdProd, 2, QString::fromUtf8(texto)));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(u->edtNumRedaccion->text(), propuesto);  // the customer's next number
        enter(u->edtCantidadServ, QStringLiteral("1"));
        enter(u->edtPrecioServ, u->edtPrecioServ->text());
        QTest::keyClick(u->btnAgregarRedaccion, Qt::Key_Return);
    }
};

// A concept taken from another customer's list becomes the customer's own at
// the save; the customer's own concept on the same document is not
// registered again.
TEST_F(RedaccionesPrefactura, OnlyConceptsOfAnotherCustomerAreRegisteredAtTheSave) {
    const int c3 = idCliente(3);
    const int auditoria = concepto(7, QStringLiteral("Auditoría"), c3, idCuenta, 500);
    ASSERT_GT(auditoria, 0);
    sqlFirm(QStringLiteral("UPDATE productos SET idcatalogoprodserv = (SELECT idcatalogoprodserv FROM "
                           "\"cat claveprodserv\" WHERE claveprodserv = '86121502'), idcatclaveunidad = (SELECT "
                           "idcatclaveunidad FROM \"cat claveunidad\" WHERE claveunidad = 'E48') WHERE idproducto = ") +
            QString::number(auditoria));
    TfrmAltaPrefactura *w = abre();
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    ASSERT_NO_FATAL_FAILURE(cabecera(w));
    QTest::mouseClick(u->btnBuscarRedaccion, Qt::LeftButton);
    QPointer<TfrmBusquedaProductos> b = frmBusquedaProductos;
    ASSERT_FALSE(b.isNull());
    QTest::mouseClick(b->ui->rbTodas, Qt::LeftButton);
    ASSERT_TRUE(dobleClic(b->ui->grdProd, 2, QStringLiteral("Auditoría")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(u->edtNumRedaccion->text(), QStringLiteral("6"));  // the customer's next number
    enter(u->edtCantidadServ, QStringLiteral("1"));
    enter(u->edtPrecioServ, u->edtPrecioServ->text());
    QTest::keyClick(u->btnAgregarRedaccion, Qt::Key_Return);
    ASSERT_EQ(u->edtTotal->text(), QStringLiteral("580.00")) << dlg->texts().join(QLatin1Char('|')).toStdString();
    ASSERT_NO_FATAL_FAILURE(linea(w, QStringLiteral("1")));
    ASSERT_EQ(u->edtTotal->text(), QStringLiteral("1,740.00"));
    dlg->clear();
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    ASSERT_EQ(dlg->texts(), QStringList{QStringLiteral("La Prefactura se guardó correctamente")});
    const auto deC2 = [&](const char *d) {
        return uno(QStringLiteral("SELECT COUNT(*) FROM productos WHERE idcliente = %1 AND descripcion = :v").arg(c2),
                   QString::fromUtf8(d));
    };
    EXPECT_EQ(deC2("Auditoría"), 1);
    EXPECT_EQ(deC2("Servicio de consultoría"), 1);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"prefacturas detalles\" d JOIN productos p ON p.idproducto = "
                                 "d.idproducto WHERE p.idcliente = :v"),
                  c2),
              2);
}

// Two concepts of another customer's list on one pre-invoice, both proposed
// under the customer's next number: the save takes the numbers, so each is
// stored under its own and each line names its concept and number.  A number
// another clerk took meanwhile moves on to the next free one, and the clerk
// is told after the save.
TEST_F(RedaccionesPrefactura, TwoConceptsOfOtherCustomersTakeDistinctNumbers) {
    ASSERT_GT(deC3(7, "Auditoría"), 0);
    ASSERT_GT(deC3(8, "Asesoría fiscal"), 0);
    ASSERT_GT(deC3(9, "Peritaje"), 0);
    ASSERT_GT(deC3(10, "Avalúo"), 0);
    const QString movido = QStringLiteral("El número %1 ya estaba ocupado: la redacción se guardó con el número %2.");
    const struct {
        const char *primero, *segundo;
        int propuesto;
        bool otroEmpleado;  // another clerk takes the proposed number before the save
        int numeros[2];
        QString dicho;
    } casos[] = {
        {"Auditoría",
         "Asesoría fiscal",
         6,
         false,
         {6, 7},
         QStringLiteral("La Prefactura se guardó correctamente. ") + movido.arg(6).arg(7)},
        {"Peritaje",
         "Avalúo",
         8,
         true,
         {9, 10},
         QStringLiteral("La Prefactura se guardó correctamente. ") + movido.arg(8).arg(9) + QLatin1Char(' ') +
             movido.arg(8).arg(10)},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.primero);
        TfrmAltaPrefactura *w = abre();
        ASSERT_NE(w, nullptr);
        auto *u = w->ui.get();
        ASSERT_NO_FATAL_FAILURE(cabecera(w));
        ASSERT_NO_FATAL_FAILURE(deOtroCliente(w, k.primero, QString::number(k.propuesto)));
        ASSERT_NO_FATAL_FAILURE(deOtroCliente(w, k.segundo, QString::number(k.propuesto)));
        ASSERT_EQ(u->edtTotal->text(), QStringLiteral("1,160.00")) << dlg->texts().join(QLatin1Char('|')).toStdString();
        if (k.otroEmpleado) {
            ASSERT_GT(concepto(k.propuesto, QStringLiteral("Traducción"), c2, idCuenta), 0);
        }
        dlg->clear();
        QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
        ASSERT_EQ(dlg->texts(), QStringList{k.dicho});
        const qint64 id = uno(QStringLiteral("SELECT MAX(idprefactura) FROM prefacturas"));
        db::Query q(firm(), QStringLiteral("SELECT d.claveproducto AS clave, p.numproducto, p.descripcion, p.idcliente "
                                           "FROM \"prefacturas detalles\" d JOIN productos p ON p.idproducto = "
                                           "d.idproducto WHERE d.idprefactura = :f ORDER BY d.idprefacturadetalle"));
        q.bind(QStringLiteral("f"), id);
        q.open();
        for (int i = 0; i < 2; ++i) {
            ASSERT_FALSE(q.eof()) << i;
            EXPECT_EQ(q.field(QStringLiteral("numproducto")).asInt64(), k.numeros[i]);
            EXPECT_EQ(q.field(QStringLiteral("clave")).asString(), QString::number(k.numeros[i]));
            EXPECT_EQ(q.field(QStringLiteral("descripcion")).asString(),
                      QString::fromUtf8(i == 0 ? k.primero : k.segundo));
            EXPECT_EQ(q.field(QStringLiteral("idcliente")).asInt64(), c2);
            q.next();
        }
        EXPECT_TRUE(q.eof());
        q.close();
        w->IDCliente = 0;
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
