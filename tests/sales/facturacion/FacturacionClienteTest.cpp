// The printed invoice window and its customer, on the demo firm, by keys and
// clicks: a concept taken from another customer's list becomes this
// customer's own at the save, and the customer master opened on the
// window's customer hands its changes back.
#include "tests/sales/facturacion/FacturacionFixture.h"
#include "ui_TfrmAltaClientes.h"

#include <QTabBar>

using namespace qv;
using qv::Currency;
using qv::test::Facturacion;

namespace {

// Customer 3's concept picked from every customer's list comes under
// customer 2's next number (6) and is registered as customer 2's with the
// save, which the line then names; customer 2's own concept on the same
// invoice is not registered again.  A code corrected to no number is
// refused with nothing written.
TEST_F(Facturacion, ConceptoDeOtroClienteQuedaComoDelClienteAlGuardar) {
    const int auditoria = concepto(7, QStringLiteral("Auditoría"), c3, idCuenta, 500);
    ASSERT_GT(auditoria, 0);
    TfrmAltaFacturacion *w = abre();
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    enter(u->edtNumFactura, QStringLiteral("520"));
    cliente(w, "2");
    ASSERT_EQ(w->IDCliente, c2);
    QTest::mouseClick(u->btnSiguiente, Qt::LeftButton);
    ASSERT_NO_FATAL_FAILURE(eligeDeTodos(u->btnBuscarRedaccion, u->edtNumRedaccion, "Auditoría", QStringLiteral("6")));
    EXPECT_EQ(u->mmoRedaccion->toPlainText(), QStringLiteral("Auditoría"));
    EXPECT_EQ(w->IDCuentaPartida, idCuenta);
    enter(u->edtCantidadServ, QStringLiteral("1"));
    enter(u->edtPrecioServ, QStringLiteral("500"));
    QTest::mouseClick(u->btnAgregarRedaccion, Qt::LeftButton);
    ASSERT_EQ(w->Lineas.size(), 1u) << dlg->texts().join(QLatin1Char('|')).toStdString();
    linea(w, "5", "1", "1000");
    ASSERT_EQ(w->Lineas.size(), 2u) << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(u->edtTotal->text(), QStringLiteral("1,740.00"));
    const qint64 productos = uno(QStringLiteral("SELECT COUNT(*) FROM productos"));
    // The new concept's code corrected in the grid by the keyboard: one
    // that is no number is refused by the save, which writes nothing.
    auto *g = u->grdDetalleFactura;
    const auto codigo = [&](const QString &texto) {
        g->setFocus();
        g->setCurrentCell(0, 2);
        QTest::keyClick(g, Qt::Key_F2);
        auto *editor = g->viewport()->findChild<QLineEdit *>();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, texto);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    };
    ASSERT_NO_FATAL_FAILURE(codigo(QStringLiteral("6a")));
    ASSERT_EQ(w->Lineas[0].codigo, QStringLiteral("6a"));
    const Huella antes = huella();
    dlg->clear();
    guarda(w);
    EXPECT_EQ(dlg->lastText(),
              QStringLiteral("El código de la redacción no es un número: 6a.  No se guardó la factura"));
    EXPECT_EQ(huella(), antes);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM productos")), productos);
    w->GuardadoRechazado = false;
    ASSERT_NO_FATAL_FAILURE(codigo(QStringLiteral("6")));
    dlg->clear();
    guarda(w);
    EXPECT_TRUE(dlg->texts().contains(QStringLiteral("La factura se guardó correctamente")))
        << dlg->texts().join(QLatin1Char('|')).toStdString();
    const qint64 id = idFactura(520);
    ASSERT_GT(id, 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM productos")), productos + 1);
    const qint64 nuevo = uno(QStringLiteral("SELECT idproducto FROM productos WHERE idcliente = %1 AND descripcion = "
                                            "'Auditoría' AND tipofactura = 'Cliente'")
                                 .arg(c2));
    ASSERT_GT(nuevo, 0);
    EXPECT_NE(nuevo, auditoria);
    EXPECT_EQ(uno(QStringLiteral("SELECT numproducto FROM productos WHERE idproducto = :v"), nuevo), 6);
    EXPECT_EQ(uno(QStringLiteral("SELECT idcuentacontable FROM productos WHERE idproducto = :v"), nuevo), idCuenta);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM productos WHERE idcliente = %1 AND descripcion = "
                                 "'Servicio de consultoría'")
                      .arg(c2)),
              1);
    // The lines name the customer's concepts: the new one and the own one.
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas detalles\" d JOIN productos p ON p.idproducto = "
                                 "d.idproducto WHERE d.idfactura = %1 AND p.idcliente = :v")
                      .arg(id),
                  c2),
              2);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas detalles\" WHERE idfactura = %1 AND idproducto = :v")
                      .arg(id),
                  auditoria),
              0);
    // Customer 3's concept stays his.
    EXPECT_EQ(uno(QStringLiteral("SELECT idcliente FROM productos WHERE idproducto = :v"), auditoria), c3);
}

// Concepts of another customer's list on one invoice: the picker proposes the
// customer's same next number for each, and the save takes the numbers, so
// they are stored under numbers of their own, each line naming its concept.
// A number another clerk took meanwhile moves on to the next free one; the
// clerk is told after the save of every concept whose number moved.
TEST_F(Facturacion, ConceptosDeOtrosClientesTomanSuNumeroAlGuardar) {
    for (const int id : conceptosDeOtroCliente(c3, 100)) ASSERT_GT(id, 0);
    int factura = 521;
    for (const auto &k : casosConceptosDeOtroCliente()) {
        SCOPED_TRACE(factura);
        TfrmAltaFacturacion *w = abre();
        ASSERT_NE(w, nullptr);
        auto *u = w->ui.get();
        enter(u->edtNumFactura, QString::number(factura));
        cliente(w, "2");
        ASSERT_EQ(w->IDCliente, c2);
        QTest::mouseClick(u->btnSiguiente, Qt::LeftButton);
        for (const char *texto : {k.primero, k.segundo}) {
            ASSERT_NO_FATAL_FAILURE(
                eligeDeTodos(u->btnBuscarRedaccion, u->edtNumRedaccion, texto, QString::number(k.propuesto)));
            enter(u->edtCantidadServ, QStringLiteral("1"));
            enter(u->edtPrecioServ, QStringLiteral("100"));
            QTest::mouseClick(u->btnAgregarRedaccion, Qt::LeftButton);
        }
        ASSERT_EQ(w->Lineas.size(), 2u) << dlg->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(w->Lineas[1].codigo, QString::number(k.propuesto));
        if (k.otroEmpleado) {
            ASSERT_GT(concepto(k.propuesto, QStringLiteral("Traducción"), c2, idCuenta), 0);
        }
        dlg->clear();
        guarda(w);
        const QStringList dichos = dlg->texts();
        ASSERT_TRUE(dichos.contains(QStringLiteral("La factura se guardó correctamente")))
            << dichos.join(QLatin1Char('|')).toStdString();
        for (const QString &aviso : k.avisos) EXPECT_TRUE(dichos.contains(aviso)) << aviso.toStdString();
        EXPECT_EQ(dichos.filter(QStringLiteral("ya estaba ocupado: la redacción")).size(), k.avisos.size());
        const qint64 id = idFactura(factura++);
        ASSERT_GT(id, 0);
        db::Query q(firm(), QStringLiteral("SELECT p.numproducto, p.claveproducto AS clave, p.descripcion, p.idcliente "
                                           "FROM \"facturas detalles\" d JOIN productos p ON p.idproducto = "
                                           "d.idproducto WHERE d.idfactura = :f ORDER BY d.idfacturadetalle"));
        q.bind(QStringLiteral("f"), id);
        ASSERT_NO_FATAL_FAILURE(esperaConceptosGuardados(q, k, c2));
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// "Modificar" opens the customer master on the window's customer; what is
// saved there comes back into the window through the hand-back, and a
// number without customer leaves nothing to modify.
TEST_F(Facturacion, ModificarAbreElClienteYDevuelveElCambio) {
    TfrmAltaFacturacion *w = abre();
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    EXPECT_FALSE(u->btnModificarCte->isVisibleTo(w));
    cliente(w, "2");
    ASSERT_EQ(w->IDCliente, c2);
    // Back on the header tab, which the customer's Enter left for the lines.
    QTest::mouseClick(u->pgcFactura->tabBar(), Qt::LeftButton, {},
                      u->pgcFactura->tabBar()->tabRect(u->pgcFactura->indexOf(u->tbsDatosFactura)).center());
    ASSERT_EQ(u->pgcFactura->currentWidget(), u->tbsDatosFactura);
    ASSERT_TRUE(u->btnModificarCte->isVisibleTo(w));
    QTest::mouseClick(u->btnModificarCte, Qt::LeftButton);
    QPointer<TfrmAltaClientes> a = frmAltaClientes;
    ASSERT_FALSE(a.isNull());
    EXPECT_EQ(a->Origen, QStringLiteral("Facturas-Clientes"));
    EXPECT_EQ(a->IDCliente, c2);
    EXPECT_EQ(a->ui->edtNumCliente->text(), QStringLiteral("2"));
    EXPECT_EQ(a->ui->btnGuardar->text(), QStringLiteral("Modificar"));
    test::escribeComoUsuario(a->ui->edtCalle, QStringLiteral("AV. JUAREZ"));
    dlg->clear();
    dlg->answer(ui::Answer::Yes);
    QTest::mouseClick(a->ui->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Se actualizó correctamente la información del cliente"));
    if (!a.isNull()) a->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w->IDCliente, c2);
    EXPECT_EQ(u->edtNumCliente->text(), QStringLiteral("2"));
    EXPECT_EQ(u->edtCalle->text(), QStringLiteral("AV. JUAREZ"));
    EXPECT_EQ(texto(QStringLiteral("SELECT domicilio FROM clientes WHERE idcliente = :v"), c2),
              QStringLiteral("AV. JUAREZ"));
    cliente(w, "999");
    EXPECT_EQ(w->IDCliente, 0);
    EXPECT_TRUE(u->btnModificarCte->isHidden());
}

// The customer's RFC register row, read with the save's checks, is what
// the document is compared with inside the save: when its address differs
// from the document's the RFC is registered again with the document's (the
// row and the document's pointer left as they were); when they agree the
// register is left alone.
TEST_F(Facturacion, ElRFCSeRegistraDeNuevoSoloSiElDocumentoDiceOtroDomicilio) {
    const qint64 idRFC = uno(QStringLiteral("SELECT idrfc FROM rfc WHERE TRIM(rfc) = (SELECT TRIM(rfc) FROM clientes "
                                            "WHERE idcliente = :v) ORDER BY idrfc LIMIT 1"),
                             c2);
    ASSERT_GT(idRFC, 0);
    const struct {
        const char *nombre;
        const char *domicilioRegistro;  // null: the register says the document's
        qint64 filasNuevas;
    } casos[] = {
        {"el registro concuerda", nullptr, 0},
        {"el registro dice otro domicilio", "CALLE ANTERIOR 1", 1},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nombre);
        dlg->clear();
        TfrmAltaFacturacion *w = abre();
        ASSERT_NE(w, nullptr);
        auto *u = w->ui.get();
        cliente(w, "2");
        ASSERT_EQ(w->IDCliente, c2);
        const int numero = u->edtNumFactura->text().toInt();
        linea(w, "5", "1", "100");
        // The register's row as the case has it, the window's customer data
        // but for the address.
        db::Query q(firm(), QStringLiteral("UPDATE rfc SET nombre = :n, domicilio = :d, numexterior = :e, numinterior "
                                           "= :i, colonia = :c, codigopostal = :p, localidad = :l, estado = :s, pais "
                                           "= :a WHERE idrfc = :id"));
        q.bind(QStringLiteral("n"), u->edtNomCliente->text())
            .bind(QStringLiteral("d"),
                  k.domicilioRegistro ? QString::fromLatin1(k.domicilioRegistro) : u->edtCalle->text())
            .bind(QStringLiteral("e"), u->edtNumExt->text())
            .bind(QStringLiteral("i"), u->edtNumInt->text())
            .bind(QStringLiteral("c"), u->edtColonia->text())
            .bind(QStringLiteral("p"), u->edtCP->text().trimmed().toInt())
            .bind(QStringLiteral("l"), u->edtCiudad->text())
            .bind(QStringLiteral("s"), u->edtEstado->text())
            .bind(QStringLiteral("a"), u->cbxPais->currentText())
            .bind(QStringLiteral("id"), idRFC);
        q.exec();
        const qint64 filas = uno(QStringLiteral("SELECT COUNT(*) FROM rfc"));
        const qint64 maxId = uno(QStringLiteral("SELECT MAX(idrfc) FROM rfc"));
        const QString calle = u->edtCalle->text();
        guarda(w);
        EXPECT_TRUE(dlg->texts().contains(QStringLiteral("La factura se guardó correctamente")))
            << dlg->texts().join(QLatin1Char('|')).toStdString();
        const qint64 id = idFactura(numero);
        ASSERT_GT(id, 0);
        EXPECT_EQ(uno(QStringLiteral("SELECT idrfc FROM facturas WHERE idfactura = :v"), id), idRFC);
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM rfc")), filas + k.filasNuevas);
        EXPECT_EQ(texto(QStringLiteral("SELECT domicilio FROM rfc WHERE idrfc = :v"), idRFC),
                  k.domicilioRegistro ? QString::fromLatin1(k.domicilioRegistro) : calle);
        if (k.filasNuevas > 0) {
            EXPECT_EQ(texto(QStringLiteral("SELECT domicilio FROM rfc WHERE idrfc > :v ORDER BY idrfc LIMIT 1"), maxId),
                      calle);
        }
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
