// The printed invoice window's complementary document on the demo firm, by
// keys and clicks: the IVA-rate difference charged on an earlier invoice
// issued at 15 %, its entry crediting only the IVA, and the originals it
// refuses.
#include "tests/sales/facturacion/FacturacionFixture.h"
// (named here too, for the form compiler to generate them for this binary)
#include "ui_TfrmAltaFacturacion.h"
#include "ui_TfrmBusquedaClientes.h"
#include "ui_TfrmBusquedaProductos.h"
#include "ui_TfrmBusquedaVendedores.h"

using namespace qv;
using qv::Currency;
using qv::test::Facturacion;

namespace {

class Complementaria : public Facturacion {
protected:
    void SetUp() override {
        Facturacion::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        subcuentaUno();
    }
    // The one-point IVA difference's subaccount of "IVA POR COBRAR" (fixed
    // name "1"), as the demo chart carries it.
    void subcuentaUno() {
        iva1 = subcuenta("IVA POR COBRAR", "1");
        ASSERT_GT(iva1, 0);
    }

    // An invoice of 2 x 500.00 of the customer's concept, saved by the window and then
    // restated at 15 % as an invoice of the earlier rate.
    qint64 original(const char *numCliente, int numero, const char *concepto = "5") {
        TfrmAltaFacturacion *w = abre();
        if (!w) return 0;
        enter(w->ui->edtNumFactura, QString::number(numero));
        cliente(w, numCliente);
        linea(w, concepto, "2", "500");
        guarda(w);
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const qint64 id = idFactura(numero);
        const QString quince = QString::number(Currency(15).raw());
        sqlFirm(QStringLiteral("UPDATE facturas SET porcentajeiva = ") + quince +
                QStringLiteral(" WHERE idfactura = ") + QString::number(id));
        sqlFirm(QStringLiteral("UPDATE \"facturas detalles\" SET porcentajeiva = ") + quince +
                QStringLiteral(" WHERE idfactura = ") + QString::number(id));
        return id;
    }

    // The window in its complementary type, chosen by keys.
    TfrmAltaFacturacion *complementaria() {
        TfrmAltaFacturacion *w = abre();
        if (!w) return nullptr;
        w->ui->cbxTipoComprobante->setFocus();
        QTest::keyClick(w->ui->cbxTipoComprobante, Qt::Key_Down);
        return w;
    }

    int iva1 = 0;
};

// A chart without the 1 % subaccount (its fixed name taken away).
class ComplementariaSinSubcuenta : public Complementaria {
protected:
    void SetUp() override {
        Facturacion::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        sqlFirm(
            QStringLiteral("UPDATE \"catalogo cuentas contables\" SET nomcuentafijo = 'DIFERENCIA' WHERE "
                           "idempresa = 1 AND numcuentacontable = '208.5'"));
        ASSERT_LE(subcuenta("IVA POR COBRAR", "1"), 0);
    }
};

// On the demo firm as installed (its chart carries the 1 % subaccount): the
// original (invoice 501 at 15 %, 1,000.00) looked up by its number; the
// difference of one point (10.00) becomes the only line, and the save
// charges the customer and credits the 1 % IVA subaccount alone, under one
// movement, with the document tied to its original.
TEST_F(Complementaria, CobraSoloLaDiferenciaDelIVA) {
    const qint64 id501 = original("2", 501);
    ASSERT_GT(id501, 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
    const int clientes = int(uno(QStringLiteral("SELECT idcuentacontable FROM clientes WHERE idcliente = :v"), c2));
    const QString rfcCliente = QStringLiteral(
        "SELECT r.nombre || '|' || r.domicilio || '|' || CAST(r.codigopostal AS TEXT) "
        "FROM rfc r JOIN clientes c ON c.rfc = r.rfc WHERE c.idcliente = :v "
        "ORDER BY r.idrfc");
    const QString registroRFC = texto(rfcCliente, c2);
    const QString filasRFC =
        QStringLiteral("SELECT COUNT(*) FROM rfc r JOIN clientes c ON c.rfc = r.rfc WHERE c.idcliente = :v");
    const qint64 registrosRFC = uno(filasRFC, c2);
    ASSERT_FALSE(registroRFC.isEmpty() || registroRFC.startsWith(QLatin1Char('|')));
    dlg->clear();
    TfrmAltaFacturacion *w = complementaria();
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    EXPECT_EQ(u->cbxTipoComprobante->currentText(), QStringLiteral("Complementario"));
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(u->gbxFacComplementaria->isVisibleTo(w));
    EXPECT_FALSE(u->grpCliente->isVisibleTo(w));
    EXPECT_FALSE(u->gbxInfoRedaccion->isVisibleTo(w));
    EXPECT_EQ(w->IDTipoFactura, func->IDTipoFactura(QStringLiteral("Complementaria")));
    EXPECT_EQ(u->edtNumFactura->text(), QStringLiteral("502"));
    enter(u->edtNumFacturaO, QStringLiteral("501"));
    EXPECT_EQ(w->IDFacturaOriginal, id501);
    EXPECT_EQ(w->IDCliente, c2);
    EXPECT_EQ(u->edtSubtotalO->text(), QStringLiteral("1,000.00"));
    EXPECT_EQ(u->edtSubtotal15O->text(), QStringLiteral("1,000.00 (15%)"));
    EXPECT_TRUE(u->edtSubtotal10O->text().isEmpty());
    EXPECT_EQ(u->edtSubtotalC->text(), QStringLiteral("1,000.00"));
    EXPECT_EQ(u->cbxPorcIVAC->currentText(), QStringLiteral("1"));
    EXPECT_EQ(u->edtIVAC->text(), QStringLiteral("10.00"));
    ASSERT_NE(w->focusWidget(), nullptr);
    EXPECT_EQ(w->focusWidget()->objectName(), QStringLiteral("edtSubtotalC"));
    QTest::keyClick(u->edtSubtotalC, Qt::Key_Return);
    EXPECT_EQ(w->focusWidget()->objectName(), QStringLiteral("btnAgregarC"));
    QTest::mouseClick(u->btnAgregarC, Qt::LeftButton);
    ASSERT_EQ(w->Lineas.size(), 1u) << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(u->grdDetalleFactura->item(0, 3)->text(), QStringLiteral("Dif. del 1% del IVA a la Fac. No. 501"));
    EXPECT_EQ(u->edtTotal->text(), QStringLiteral("10.00"));
    EXPECT_EQ(w->focusWidget()->objectName(), QStringLiteral("btnGuardar"));
    guarda(w);
    EXPECT_TRUE(dlg->texts().contains(QStringLiteral("La factura se guardó correctamente")))
        << dlg->texts().join(QLatin1Char('|')).toStdString();
    const qint64 id = idFactura(502);
    ASSERT_GT(id, 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT idcliente FROM facturas WHERE idfactura = :v"), id), c2);
    EXPECT_EQ(uno(QStringLiteral("SELECT idtipofac FROM facturas WHERE idfactura = :v"), id),
              func->IDTipoFactura(QStringLiteral("Complementaria")));
    EXPECT_EQ(uno(QStringLiteral("SELECT idfacturaorig FROM \"facturas detalles\" WHERE idfactura = :v"), id), id501);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(DISTINCT nummovimiento) FROM contabilidad WHERE iddocumento = :v "
                                 "AND documento = 'Fac'"),
                  id),
              1);
    // Two movements: the customer's cargo and the IVA's abono; no sale.
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE iddocumento = :v AND documento = 'Fac'"), id),
              2);
    EXPECT_EQ(movido(id, "Cargo"), movido(id, "Abono"));
    EXPECT_EQ(movido(id, "Cargo", clientes), Currency(10));
    EXPECT_EQ(movido(id, "Abono", iva1), Currency(10));
    EXPECT_EQ(movido(id, "Abono", idCuenta), Currency());
    // The customer's RFC register stays as it was: the document states no
    // address of its own.
    EXPECT_EQ(texto(rfcCliente, c2), registroRFC);
    EXPECT_EQ(uno(filasRFC, c2), registrosRFC);
}

// A gas company's complementary document is no sale of gas: it charges the
// customer and credits the 1 % IVA subaccount in one balanced movement like
// any company's, where its ordinary invoices post nothing.
TEST_F(Complementaria, DeUnaGaseraLlevaSuAsientoCompleto) {
    const qint64 id501 = original("2", 501);
    ASSERT_GT(id501, 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
    ASSERT_GT(productoGas(), 0);
    const int clientes = int(uno(QStringLiteral("SELECT idcuentacontable FROM clientes WHERE idcliente = :v"), c2));
    dbm->ClaveEmpresa = QStringLiteral("REZEVE");
    TfrmAltaFacturacion *w = complementaria();
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    ASSERT_TRUE(w->EsRezeve);
    EXPECT_EQ(w->TipoProducto, QStringLiteral("Bienes"));
    enter(u->edtNumFacturaO, QStringLiteral("501"));
    ASSERT_EQ(w->IDFacturaOriginal, id501);
    EXPECT_EQ(u->edtIVAC->text(), QStringLiteral("10.00"));
    QTest::mouseClick(u->btnAgregarC, Qt::LeftButton);
    ASSERT_EQ(w->Lineas.size(), 1u) << dlg->texts().join(QLatin1Char('|')).toStdString();
    const qint64 numero = w->NumFactura;
    const qint64 remisiones = uno(QStringLiteral("SELECT COUNT(*) FROM remisiones"));
    dlg->clear();
    guarda(w);
    EXPECT_TRUE(dlg->texts().contains(QStringLiteral("La factura se guardó correctamente")))
        << dlg->texts().join(QLatin1Char('|')).toStdString();
    const qint64 id = idFactura(int(numero));
    ASSERT_GT(id, 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(DISTINCT nummovimiento) FROM contabilidad WHERE iddocumento = :v "
                                 "AND documento = 'Fac'"),
                  id),
              1);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE iddocumento = :v AND documento = 'Fac'"), id),
              2);
    EXPECT_EQ(movido(id, "Cargo", clientes), Currency(10));
    EXPECT_EQ(movido(id, "Abono", iva1), Currency(10));
    EXPECT_EQ(movido(id, "Cargo"), movido(id, "Abono"));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM remisiones")), remisiones);
}

// A gas company's salesman charging the difference on an invoice of his
// buyer: the complementary panel hides the goods and the customer, so the
// document names no remission and takes no buyer's RFC typed; it states the
// RFC its original states, leaves the RFC register as it was, and posts its
// ordinary entry.  It names its salesman, captured on the header once the
// original is taken (taking the original takes the salesman away, on screen
// too); without him nothing is written.
TEST_F(Complementaria, DeUnVendedorDeGasSinRemisionNiRFCDelComprador) {
    const qint64 id501 = original("2", 501);
    ASSERT_GT(id501, 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
    ASSERT_GT(productoGas(), 0);
    // The original names its buyer's RFC register row.
    const int comprador =
        func->AltaRFC(QStringLiteral("GOMJ800101AB1"), QStringLiteral("JUAN GOMEZ MORA"), QStringLiteral("Física"),
                      QStringLiteral("REFORMA"), QStringLiteral("10"), QString(), QStringLiteral("CENTRO"), 64000,
                      QStringLiteral("MONTERREY"), QStringLiteral("NUEVO LEÓN"), QStringLiteral("México"), false, true);
    ASSERT_GT(comprador, 0);
    sqlFirm(QStringLiteral("UPDATE facturas SET idrfc = %1 WHERE idfactura = %2").arg(comprador).arg(id501));
    const int clientes = int(uno(QStringLiteral("SELECT idcuentacontable FROM clientes WHERE idcliente = :v"), c2));
    const int vendedor = int(uno(QStringLiteral("SELECT MIN(idvendedor) FROM vendedores WHERE idempresa = 1")));
    ASSERT_GT(vendedor, 0);
    const qint64 numVendedor =
        uno(QStringLiteral("SELECT numvendedor FROM vendedores WHERE idvendedor = :v"), vendedor);
    dbm->ClaveEmpresa = QStringLiteral("REZEVE");
    dbm->TipoUsuario = QStringLiteral("VENDEDOR");
    dbm->IDVendedor = vendedor;
    TfrmAltaFacturacion *w = complementaria();
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    ASSERT_TRUE(w->EsVendedorGas());
    ASSERT_EQ(w->TipoProducto, QStringLiteral("Bienes"));
    enter(u->edtNumFacturaO, QStringLiteral("501"));
    ASSERT_EQ(w->IDFacturaOriginal, id501);
    EXPECT_EQ(w->IDCliente, c2);
    EXPECT_EQ(w->IDVendedor, 0);
    EXPECT_TRUE(u->edtNumVendedor->text().isEmpty());
    EXPECT_FALSE(u->pnlVendedor->isHidden());
    QTest::mouseClick(u->btnAgregarC, Qt::LeftButton);
    ASSERT_EQ(w->Lineas.size(), 1u) << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(w->Lineas.front().numRemision, 0);
    const qint64 numero = w->NumFactura;
    const qint64 remisiones = uno(QStringLiteral("SELECT COUNT(*) FROM remisiones"));
    const qint64 registrosRFC = uno(QStringLiteral("SELECT COUNT(*) FROM rfc"));
    const QString rfcComprador = QStringLiteral("SELECT nombre || '|' || domicilio FROM rfc WHERE idrfc = :v");
    // No salesman: refused at his number, nothing written.
    const Huella antes = huella();
    dlg->clear();
    guarda(w);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("No se está seleccionado el vendedor.  No se guardó la factura"));
    EXPECT_EQ(huella(), antes);
    ASSERT_NE(w->focusWidget(), nullptr);
    EXPECT_EQ(w->focusWidget(), u->edtNumVendedor);
    w->GuardadoRechazado = false;
    enter(u->edtNumVendedor, QString::number(numVendedor));
    ASSERT_EQ(w->IDVendedor, vendedor);
    dlg->clear();
    guarda(w);
    EXPECT_TRUE(dlg->texts().contains(QStringLiteral("La factura se guardó correctamente")))
        << dlg->texts().join(QLatin1Char('|')).toStdString();
    const qint64 id = idFactura(int(numero));
    ASSERT_GT(id, 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT idvendedor FROM facturas WHERE idfactura = :v"), id), vendedor);
    EXPECT_EQ(uno(QStringLiteral("SELECT idrfc FROM facturas WHERE idfactura = :v"), id), comprador);
    EXPECT_EQ(uno(QStringLiteral("SELECT idfacturaorig FROM \"facturas detalles\" WHERE idfactura = :v"), id), id501);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM remisiones")), remisiones);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas remision\" WHERE idfactura = :v"), id), 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM rfc")), registrosRFC);
    EXPECT_EQ(texto(rfcComprador, comprador), QStringLiteral("JUAN GOMEZ MORA|REFORMA"));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(DISTINCT nummovimiento) FROM contabilidad WHERE iddocumento = :v "
                                 "AND documento = 'Fac'"),
                  id),
              1);
    EXPECT_EQ(movido(id, "Cargo", clientes), Currency(10));
    EXPECT_EQ(movido(id, "Abono", iva1), Currency(10));
    EXPECT_EQ(movido(id, "Cargo"), movido(id, "Abono"));
}

// Originals refused at their number, with the reason and the focus kept
// there: nothing is taken, and a save without a line writes nothing.
TEST_F(Complementaria, OriginalesRechazados) {
    const qint64 id501 = original("2", 501);
    const qint64 id502 = original("3", 502, "6");
    const qint64 id503 = original("2", 503);
    const qint64 id504 = original("2", 504);
    ASSERT_GT(id502, 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
    ASSERT_GT(id504, 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
    // 502 is of another customer, 503 at 16 %, 504 cancelled; 505 of
    // another company (customer 2's number and series).
    sqlFirm(QStringLiteral("UPDATE facturas SET porcentajeiva = ") + QString::number(Currency(16).raw()) +
            QStringLiteral(" WHERE idfactura = ") + QString::number(id503));
    sqlFirm(QStringLiteral("UPDATE facturas SET estadoregistro = 'Cancelado' WHERE idfactura = ") +
            QString::number(id504));
    const qint64 id505 = original("2", 505);
    sqlFirm(QStringLiteral("UPDATE facturas SET idempresa = 2 WHERE idfactura = ") + QString::number(id505));
    const struct {
        const char *numero;
        QString mensaje;
    } casos[] = {
        {"999", QStringLiteral("No se encontró la factura original 999 de la serie \"FC\".")},
        {"503", QStringLiteral("La factura debe tener el 15% de iva")},
        {"504", QStringLiteral("La factura original está cancelada.")},
        {"505", QStringLiteral("La factura original es de otra empresa.")},
    };
    TfrmAltaFacturacion *w = complementaria();
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    for (const auto &k : casos) {
        SCOPED_TRACE(k.numero);
        dlg->clear();
        enter(u->edtNumFacturaO, QString::fromLatin1(k.numero));
        EXPECT_EQ(dlg->lastText(), k.mensaje);
        EXPECT_EQ(w->IDFacturaOriginal, 0);
        ASSERT_NE(w->focusWidget(), nullptr);
        EXPECT_EQ(w->focusWidget()->objectName(), QStringLiteral("edtNumFacturaO"));
    }
    // Nothing to add, nothing to save.
    dlg->clear();
    QTest::mouseClick(u->btnAgregarC, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("No está seleccionada la factura original para esta complementaria. "));
    EXPECT_TRUE(w->Lineas.empty());
    const Huella antes = huella();
    dlg->clear();
    guarda(w);
    EXPECT_EQ(huella(), antes);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("No está seleccionada la factura original para esta complementaria. "
                                              " No se guardó la factura"));
    EXPECT_EQ(w->focusWidget()->objectName(), QStringLiteral("edtNumFacturaO"));
    // With customer 2's difference taken, customer 3's original is refused.
    enter(u->edtNumFacturaO, QStringLiteral("501"));
    ASSERT_EQ(w->IDFacturaOriginal, id501);
    QTest::mouseClick(u->btnAgregarC, Qt::LeftButton);
    ASSERT_EQ(w->Lineas.size(), 1u);
    dlg->clear();
    enter(u->edtNumFacturaO, QStringLiteral("502"));
    EXPECT_EQ(dlg->lastText(), QStringLiteral("La factura original es de otro cliente que la ya capturada."));
    EXPECT_EQ(w->IDFacturaOriginal, 0);
    EXPECT_EQ(w->IDCliente, c2);
    w->GuardadoRechazado = false;
}

// Without the subaccount the difference is refused at the panel, saying
// which subaccount is missing; nothing is added.
TEST_F(ComplementariaSinSubcuenta, SinLaSubcuentaDelUnoPorCientoNoSeAgrega) {
    ASSERT_GT(original("2", 501), 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
    TfrmAltaFacturacion *w = complementaria();
    ASSERT_NE(w, nullptr);
    enter(w->ui->edtNumFacturaO, QStringLiteral("501"));
    ASSERT_GT(w->IDFacturaOriginal, 0);
    dlg->clear();
    QTest::mouseClick(w->ui->btnAgregarC, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(),
              QStringLiteral("No existe la subcuenta \"1\" de IVA POR COBRAR para la diferencia del IVA."));
    EXPECT_TRUE(w->Lineas.empty());
    EXPECT_EQ(w->focusWidget()->objectName(), QStringLiteral("edtSubtotalC"));
}

}  // namespace
