// The same sales invoice and the same supplier invoice saved through their
// windows and through the import window.
//
// The same sales invoice saved through the printed invoice window (typed and
// clicked from the menu) and through the import window's "Facturas (Ventas)"
// workbook: both go through one invoicing save, so they leave the same
// header amounts, the same line and the same entry, account by account,
// each under a movement number of its own.
#include "import/ModeloArchivo.h"
#include "purchases/TfrmAltaFacProvCFDI.h"
#include "tests/import/VentanaContraImportacion.h"
#include "tests/import/AltaArchivosDocumentos.h"
#include "import/TfrmAltaArchivos.h"
#include "import/TiposArchivo.h"
#include "platform/sheet/ExcelExport.h"
#include "tests/sales/facturacion/FacturacionFixture.h"
#include "ui_TfrmAltaArchivos.h"
// The forms the printed invoice window's fixture reaches (named here, so
// they are generated for this binary too).
#include "ui_TfrmAltaFacProvCFDI.h"
#include "ui_TfrmAltaFacturacion.h"
#include "ui_TfrmBusquedaClientes.h"
#include "ui_TfrmBusquedaProductos.h"
#include "ui_TfrmBusquedaVendedores.h"

#include <QStandardItemModel>

namespace {

using qv::test::TablaDocumento;

class VentanaContraImportacion : public qv::test::Facturacion {
protected:
    void TearDown() override {
        importacion.reset();
        Facturacion::TearDown();
    }
    std::unique_ptr<qv::test::ImportacionPorVentana> importacion = std::make_unique<qv::test::ImportacionPorVentana>();
};

// What a sales invoice of one line writes, looked up by the invoice.
const std::vector<TablaDocumento> kVenta{
    {"facturas",
     "SELECT idcliente, idmoneda, subtotal, iva, retiva, totalpagar, porcentajeiva, estadoregistro, saldoapagar FROM "
     "facturas WHERE idfactura = :v",
     {}},
    {"facturas detalles",
     "SELECT cantidad, importe, subtotal, iva, porcentajeiva, totalpagar, idcuentacontable FROM \"facturas detalles\" "
     "WHERE idfactura = :v ORDER BY idfacturadetalle",
     {}},
    {"contabilidad",
     "SELECT tipomovimiento, idcuentacontable, importe FROM contabilidad WHERE documento = 'Fac' AND iddocumento = :v "
     "ORDER BY tipomovimiento, idcuentacontable, importe",
     {}},
    {"facturas registro", "SELECT COUNT(*) AS n FROM \"facturas registro\" WHERE idfactura = :v", {}},
    {"un número de movimiento",
     "SELECT COUNT(DISTINCT nummovimiento) AS n, SUM(CASE WHEN tipomovimiento = 'Cargo' THEN importe ELSE -importe "
     "END) AS cuadre FROM contabilidad WHERE documento = 'Fac' AND iddocumento = :v",
     {}},
};

TEST_F(VentanaContraImportacion, ASalesInvoiceGivesTheSameRowsAndEntry) {
    dbm->TipoPersona = QStringLiteral("Moral");
    cuentaFija(QStringLiteral("Servicios"), false);
    TfrmAltaFacturacion *w = abre();
    ASSERT_NE(w, nullptr);
    cliente(w, "2");
    ASSERT_EQ(w->IDCliente, c2);
    linea(w, "5", "1", "1000");
    guarda(w);
    ASSERT_TRUE(dlg->texts().contains(QStringLiteral("La factura se guardó correctamente")))
        << dlg->texts().join(QLatin1Char('|')).toStdString();
    const qint64 porVentana = uno(QStringLiteral("SELECT COALESCE(MAX(idfactura), 0) FROM facturas WHERE idempresa = 1 "
                                                 "AND serie = 'FC' AND eselectronica = 0 AND tipofactura = 'Cliente'"));
    ASSERT_GT(porVentana, 0);
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The same invoice as a workbook row of the general layout: customer 2,
    // 1,000.00 on the first "VENTAS" subaccount with 160.00 of IVA.
    const QString rfc = texto(QStringLiteral("SELECT rfc FROM clientes WHERE idcliente = :v"), c2).trimmed();
    QStringList fila{QStringLiteral("IMP"),   QStringLiteral("IMP 901"), QStringLiteral("2"),
                     QStringLiteral("CLIENTE"), rfc,                    QString(),
                     QStringLiteral("15/06/2026"), QString(),           QStringLiteral("1000"),
                     QStringLiteral("160"),   QStringLiteral("1160"),   QString(),
                     QString(),               QStringLiteral("PUE"),    QStringLiteral("Contado"),
                     QStringLiteral("03"),    QStringLiteral("1"),      QStringLiteral("Servicios"),
                     QStringLiteral("Servicio de consultoría"), QString(), QString(),
                     QString(),               QString(),               QString()};
    QStringList titulos = qv::importacion::Plantilla(QStringLiteral("Facturas (Ventas)"), false);
    titulos << QStringLiteral("REFERENCIA") << QStringLiteral("ORDEN COMPRA") << QStringLiteral("MONEDA")
            << QStringLiteral("TIPO CAMBIO");
    const QStringList e = importacion->importa(QStringLiteral("Facturas (Ventas)"), {fila}, titulos);
    EXPECT_TRUE(e.isEmpty()) << e.join(u'\n').toStdString();
    const qint64 porImportacion = uno(QStringLiteral("SELECT COALESCE(MAX(idfactura), 0) FROM facturas WHERE "
                                                     "tipofactura = 'Cliente' AND serie = 'IMP' AND numfactura = 901"));
    ASSERT_GT(porImportacion, 0) << dlg->texts().join(QLatin1Char('|')).toStdString();

    qv::test::mismasFilas(firm(), kVenta, porVentana, porImportacion);
    // One movement number, balanced.
    EXPECT_EQ(qv::test::filasDocumento(firm(), kVenta.back(), porVentana), QStringLiteral("n=1|cuadre=0"));
    // Customer charged, income and IVA credited; one line.
    EXPECT_EQ(qv::test::filasDocumento(firm(), kVenta[2], porVentana).count(u'\n'), 2);
    EXPECT_FALSE(qv::test::filasDocumento(firm(), kVenta[1], porVentana).contains(u'\n'));
    EXPECT_NE(uno(QStringLiteral("SELECT MIN(nummovimiento) FROM contabilidad WHERE documento = 'Fac' AND "
                                 "iddocumento = :v"),
                  porVentana),
              uno(QStringLiteral("SELECT MIN(nummovimiento) FROM contabilidad WHERE documento = 'Fac' AND "
                                 "iddocumento = :v"),
                  porImportacion));
}

}  // namespace

namespace {

using qv::test::TablaDocumento;

// The same supplier invoice typed into the supplier invoice window and read
// from a "Compras" workbook: one purchase save (GuardaFacturaProveedor), so
// the same header amounts, line and entry, in the month's same "Prov"
// entry, each under a movement number of its own.
class CompraVentanaContraImportacion : public qv::test::AltaArchivosDocumentos {
protected:
    void TearDown() override {
        if (compras) delete compras.data();
        AltaArchivosDocumentos::TearDown();
    }
    void elige(QComboBox *c, int i) {
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    static int busca(QComboBox *c, const QString &t) {
        for (int i = 0; i < c->count(); ++i)
            if (c->itemText(i).startsWith(t)) return i;
        return -1;
    }
    void escribe(QLineEdit *e, const QString &t) {
        e->setFocus();
        e->clear();
        QTest::keyClicks(e, t);
    }
    QPointer<TfrmAltaFacProvCFDI> compras;
};

// What a supplier invoice of one line writes, looked up by the invoice.
const std::vector<TablaDocumento> kCompra{
    {"facturas",
     "SELECT idproveedor, idmoneda, subtotal, iva, totalpagar, estadoregistro, idpoliza, eselectronica FROM facturas "
     "WHERE idfactura = :v",
     {}},
    {"facturas detalles",
     "SELECT cantidad, importe, subtotal, iva, totalpagar, idcuentacontable FROM \"facturas detalles\" WHERE idfactura "
     "= :v ORDER BY idfacturadetalle",
     {}},
    {"contabilidad",
     "SELECT tipomovimiento, idcuentacontable, importe, tipopoliza FROM contabilidad WHERE documento = 'Fac' AND "
     "iddocumento = :v ORDER BY tipomovimiento, idcuentacontable, importe",
     {}},
};

TEST_F(CompraVentanaContraImportacion, ASupplierInvoiceGivesTheSameRowsAndEntry) {
    dbm().RFCEmpresa = QStringLiteral("EKU9003173C9");
    dbm().TipoPersona = QStringLiteral("Moral");
    // "COSTOS DE VENTA" offered to suppliers of goods in the window too.
    business().execute(QStringLiteral(
        "UPDATE \"cuentas contables filtro\" SET filtroprovbienes = 1 WHERE idcuentacontable IN (SELECT "
        "c.idcuentacontable FROM \"catalogo cuentas contables\" c JOIN \"catalogo cuentas contables\" m ON "
        "m.idcuentacontable = c.idctamayor OR m.idcuentacontable = c.idcuentacontable WHERE m.idempresa = 1 AND "
        "m.nomcuentafijo = 'COSTOS DE VENTA' AND m.esctamayor = 1)"));
    compras = new TfrmAltaFacProvCFDI;
    compras->show();
    auto *u = compras->ui.get();
    const int prov = busca(u->cbxNomProveedor, QStringLiteral("INDISTRIA ILUMINADORA"));
    ASSERT_GT(prov, 0);
    elige(u->cbxNomProveedor, prov);
    // The line on the first subaccount of "COSTOS DE VENTA", where the
    // workbook's purchases go.
    const QString costo = texto(QStringLiteral("SELECT nomcuentacontable FROM \"catalogo cuentas contables\" WHERE "
                                               "idempresa = 1 AND nomcuentafijo = 'COSTOS DE VENTA' AND esctamayor = 1"));
    const int mayor = busca(u->cbxNomCtaMayor, costo);
    {
        QStringList l;
        for (int k = 0; k < u->cbxNomCtaMayor->count(); ++k) l << u->cbxNomCtaMayor->itemText(k);
        ASSERT_GT(mayor, 0) << l.join(u'|').toStdString();
    }
    elige(u->cbxNomCtaMayor, mayor);
    ASSERT_GT(u->cbxTipoGasto->count(), 1);
    elige(u->cbxTipoGasto, 1);
    escribe(u->edtTotal, QStringLiteral("1160"));
    QTest::mouseClick(u->btnAgregar, Qt::LeftButton);
    ASSERT_EQ(compras->Lineas.size(), 1) << dialogos().toStdString();
    escribe(u->edtFechaFac, QStringLiteral("10062024"));
    escribe(u->edtSerie, QStringLiteral("VC"));
    escribe(u->edtNumFactura, QStringLiteral("501"));
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    ASSERT_EQ(dlg->texts(), QStringList());
    const int porVentana = factura("VC", 501);
    ASSERT_GT(porVentana, 0);
    delete compras.data();

    const QString numero =
        texto(QStringLiteral("SELECT numproveedor FROM proveedores WHERE idempresa = 1 AND nomproveedor LIKE "
                             "'INDISTRIA ILUMINADORA%'"));
    ASSERT_FALSE(numero.isEmpty());
    importa({qv::test::compra("VI 502", numero.toUtf8().constData(), "10/06/2024", "1000", "160", "1160")});
    EXPECT_TRUE(errores().isEmpty()) << errores().join(u'\n').toStdString();
    const int porImportacion = factura("VI", 502);
    ASSERT_GT(porImportacion, 0);

    qv::test::mismasFilas(business(), kCompra, porVentana, porImportacion);
    EXPECT_EQ(movimientos(porVentana).count(u','), 2) << movimientos(porVentana).toStdString();
    EXPECT_EQ(numerosDeMovimiento(porVentana), 1);
    EXPECT_EQ(numerosDeMovimiento(porImportacion), 1);
    EXPECT_NE(uno(QStringLiteral("SELECT MIN(nummovimiento) FROM contabilidad WHERE documento = 'Fac' AND "
                                 "iddocumento = :f"),
                  {{"f", porVentana}}),
              uno(QStringLiteral("SELECT MIN(nummovimiento) FROM contabilidad WHERE documento = 'Fac' AND "
                                 "iddocumento = :f"),
                  {{"f", porImportacion}}));
}

}  // namespace
