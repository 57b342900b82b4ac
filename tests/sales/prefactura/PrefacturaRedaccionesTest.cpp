// The pre-invoice window and the concepts of other customers' lists, by keys
// and clicks on the demo firm: such a concept becomes the customer's own at
// the save, under a number the save takes.
#include "tests/sales/prefactura/PrefacturaFixture.h"

using namespace qv;
using qv::test::Prefactura;

namespace {

class RedaccionesPrefactura : public Prefactura {
protected:
    // Customer 3's concepts, with the key and unit of the company's list.
    void deC3() {
        for (const int id : conceptosDeOtroCliente(idCliente(3), 500)) {
            ASSERT_GT(id, 0);
            sqlFirm(QStringLiteral("UPDATE productos SET idcatalogoprodserv = (SELECT idcatalogoprodserv FROM "
                                   "\"cat claveprodserv\" WHERE claveprodserv = '86121502'), idcatclaveunidad = "
                                   "(SELECT idcatclaveunidad FROM \"cat claveunidad\" WHERE claveunidad = 'E48') "
                                   "WHERE idproducto = ") +
                    QString::number(id));
        }
    }
    // One of them picked from every customer's list, one of it added at its price.
    void deOtroCliente(TfrmAltaPrefactura *w, const char *texto, const QString &propuesto) {
        auto *u = w->ui.get();
        ASSERT_NO_FATAL_FAILURE(eligeDeTodos(u->btnBuscarRedaccion, u->edtNumRedaccion, texto, propuesto));
        enter(u->edtCantidadServ, QStringLiteral("1"));
        enter(u->edtPrecioServ, u->edtPrecioServ->text());
        QTest::keyClick(u->btnAgregarRedaccion, Qt::Key_Return);
    }
};

// A concept taken from another customer's list becomes the customer's own at
// the save; the customer's own concept on the same document is not
// registered again.
TEST_F(RedaccionesPrefactura, OnlyConceptsOfAnotherCustomerAreRegisteredAtTheSave) {
    ASSERT_NO_FATAL_FAILURE(deC3());
    TfrmAltaPrefactura *w = abre();
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    ASSERT_NO_FATAL_FAILURE(cabecera(w));
    ASSERT_NO_FATAL_FAILURE(deOtroCliente(w, "Auditoría", QStringLiteral("6")));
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
    ASSERT_NO_FATAL_FAILURE(deC3());
    for (const auto &k : casosConceptosDeOtroCliente()) {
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
        // The notices follow the save's own sentence in one message.
        ASSERT_EQ(dlg->texts(), QStringList{QStringLiteral("La Prefactura se guardó correctamente. ") +
                                            k.avisos.join(QLatin1Char(' '))});
        const qint64 id = uno(QStringLiteral("SELECT MAX(idprefactura) FROM prefacturas"));
        db::Query q(firm(), QStringLiteral("SELECT d.claveproducto AS clave, p.numproducto, p.descripcion, p.idcliente "
                                           "FROM \"prefacturas detalles\" d JOIN productos p ON p.idproducto = "
                                           "d.idproducto WHERE d.idprefactura = :f ORDER BY d.idprefacturadetalle"));
        q.bind(QStringLiteral("f"), id);
        ASSERT_NO_FATAL_FAILURE(esperaConceptosGuardados(q, k, c2));
        cierra(w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
