// The printed invoice window for the trades that work it otherwise, on the
// demo firm, opened from the menu and driven by keys and clicks: a fuel
// station's IEPS per litre, a gas company's prices with IVA and its
// salesmen's remissions, PEMEX's detail and template, a company without a
// concept catalogue, a services row corrected in the grid; and the CBB
// picture, the salesman and customer dialogs, an unreadable point-of-sale
// file.
#include "tests/sales/facturacion/FacturacionFixture.h"

using namespace qv;
using qv::Currency;
using qv::test::Facturacion;

namespace {

// The folio range's CBB picture (its file named in the folio settings,
// beside the program) goes on the printout; a missing one is told and the
// document printed without it.
TEST_F(Facturacion, ElCBBDelFolioSaleEnLaImpresion) {
    const QString cbb = rutaPrograma() + QStringLiteral("CBB.png");
    const auto imagenes = [](const QString &pdf) {
        QProcess p;
        p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
        p.waitForFinished(30000);
        // Two heading lines, then one line per picture.
        return int(QString::fromUtf8(p.readAllStandardOutput()).trimmed().split(QLatin1Char('\n')).size()) - 2;
    };
    for (const bool conImagen : {true, false}) {
        SCOPED_TRACE(conImagen);
        QFile::remove(cbb);
        if (conImagen) {
            QImage codigo(120, 120, QImage::Format_RGB32);
            codigo.fill(Qt::black);
            ASSERT_TRUE(codigo.save(cbb));
        }
        pdfs.clear();
        dlg->clear();
        TfrmAltaFacturacion *w = abre();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->NomArchivoCBB, QStringLiteral("CBB.png"));
        cliente(w, "2");
        linea(w, "5", "1", "100");
        guarda(w);
        ASSERT_EQ(pdfs.size(), 1) << dlg->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(imagenes(pdfs[0]), conImagen ? 1 : 0);
        if (getenv("QV_CAPTURA") && conImagen)
            QFile::copy(pdfs[0], QString::fromLocal8Bit(getenv("QV_CAPTURA")) + QStringLiteral("_cbb.pdf"));
        EXPECT_EQ(dlg->texts().contains(QStringLiteral("No se encontró la imagen del CBB: ") + cbb), !conImagen)
            << dlg->texts().join(QLatin1Char('|')).toStdString();
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QFile::remove(cbb);
}

// An order whose point-of-sale Access file is missing, unreadable or holds
// no order tables: the window opens with its customer and no lines, says
// why, and nothing is written.
TEST_F(Facturacion, PedidoSinBaseDelPuntoDeVentaLegible) {
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString roto = carpeta.filePath(QStringLiteral("roto.mdb"));
    {
        QFile f(roto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("esto no es una base de datos de Access");
    }
    const QString fuente = dbm->DataSourceADO;
    TfrmSelPedidos::TablaPuntoVenta = nullptr;
    dbm->TieneFacturaCFD = false;
    const struct {
        const char *nombre;
        QString archivo;
    } casos[] = {{"no existe", carpeta.filePath(QStringLiteral("no-existe.mdb"))},
                 {"ilegible", roto},
                 {"sin la tabla de pedidos", QStringLiteral(QV_ACCESS_SAMPLES "/nwind.mdb")}};
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nombre);
        dbm->DataSourceADO = k.archivo;
        const Huella h = huella();
        dlg->clear();
        func->AbreFacturaPedido(7, 2);
        TfrmAltaFacturacion *w = frmAltaFacturacion;
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(dlg->texts()
                        .join(QLatin1Char('|'))
                        .contains(QStringLiteral("No se pudo leer el pedido de la base de datos del punto de venta: ")))
            << dlg->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(w->Lineas.empty());
        EXPECT_EQ(w->PedidoImportado, 0);
        EXPECT_EQ(w->IDCliente, c2);
        EXPECT_EQ(huella(), h);
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    dbm->DataSourceADO = fuente;
}

// A fuel station (key VARENA) sells Magna by the litre at a price with the
// month's IEPS in it: the line splits it out, the IVA is charged on the sale
// with it, and the save credits it to the IEPS subaccount of IMPUESTOS POR
// PAGAR; a month without the factor is told and the line goes without IEPS.
TEST_F(Facturacion, GasolineraSeparaElIEPSDelPrecioYLoAbonaASuSubcuenta) {
    dbm->ClaveEmpresa = QStringLiteral(" varena ");
    cuentaFija(QStringLiteral("GASOLINA MAGNA"), false);
    const int ieps = subcuenta("IMPUESTOS POR PAGAR", "IEPS");
    const int iva16 = subcuenta("IVA POR COBRAR", "16");
    ASSERT_GT(ieps, 0);
    TfrmAltaFacturacion::Ahora = [] { return QDateTime(QDate(2026, 7, 15), QTime(10, 0)); };
    TfrmAltaFacturacion *w = abre();
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    EXPECT_TRUE(w->EsRuzuvazivi);
    cliente(w, "2");
    // 40.5 l at 24.00 with the demo's 6.4555 per litre (hand figures in
    // CalculoFacturacion.CombustibleYGasConElImpuestoDentroDelPrecio).
    QTest::mouseClick(u->btnSiguiente, Qt::LeftButton);
    enter(u->edtNumRedaccion, QStringLiteral("5"));
    enter(u->edtCodCta, QStringLiteral("1"));
    enter(u->edtCantidadServ, QStringLiteral("40.5"));
    enter(u->edtPrecioServ, QStringLiteral("24"));
    EXPECT_EQ(u->edtPrecioServ->text(), QStringLiteral("24.0000"));
    EXPECT_EQ(u->edtValorRedac->text(), QStringLiteral("972.00"));
    QTest::mouseClick(u->btnAgregarRedaccion, Qt::LeftButton);
    ASSERT_EQ(w->Lineas.size(), 1u) << dlg->texts().join(QLatin1Char('|')).toStdString();
    auto *g = u->grdDetalleFactura;
    EXPECT_EQ(g->item(0, 5)->text(), QStringLiteral("24.00"));
    EXPECT_EQ(g->item(0, 6)->text(), QStringLiteral("972.00"));
    EXPECT_EQ(g->item(0, 10)->text(), QStringLiteral("1,127.52"));
    EXPECT_EQ(g->item(0, 25)->text(), QStringLiteral("6.4555"));
    EXPECT_EQ(g->item(0, 28)->text(), QStringLiteral("710.5500"));
    EXPECT_EQ(u->edtImporte->text(), QStringLiteral("972.00"));
    EXPECT_EQ(u->edtSubtotal->text(), QStringLiteral("710.55"));
    EXPECT_EQ(u->edtIVAFactura->text(), QStringLiteral("155.52"));
    EXPECT_EQ(u->edtTotal->text(), QStringLiteral("1,127.52"));
    guarda(w);
    const qint64 id = idFactura(501);
    ASSERT_GT(id, 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(movido(id, "Abono", idCuenta), Currency::fromString(QStringLiteral("710.55")));
    EXPECT_EQ(movido(id, "Abono", iva16), Currency::fromString(QStringLiteral("155.52")));
    EXPECT_EQ(movido(id, "Abono", ieps), Currency::fromString(QStringLiteral("261.45")));
    EXPECT_EQ(movido(id, "Cargo"), Currency::fromString(QStringLiteral("1127.52")));
    EXPECT_EQ(movido(id, "Cargo"), movido(id, "Abono"));
    EXPECT_EQ(uno(QStringLiteral("SELECT ieps FROM facturas WHERE idfactura = :v"), id), 2614500);
    EXPECT_EQ(uno(QStringLiteral("SELECT porcentajeieps FROM \"facturas detalles\" WHERE idfactura = :v"), id), 64555);
    EXPECT_EQ(uno(QStringLiteral("SELECT preciounitario FROM \"facturas detalles\" WHERE idfactura = :v"), id), 175445);

    // June has no Magna factor in the demo.
    dlg->clear();
    u->dtpFecha->setDate(QDate(2026, 6, 15));
    QTest::mouseClick(u->btnSiguiente, Qt::LeftButton);
    enter(u->edtNumRedaccion, QStringLiteral("5"));
    enter(u->edtCodCta, QStringLiteral("1"));
    enter(u->edtCantidadServ, QStringLiteral("10"));
    enter(u->edtPrecioServ, QStringLiteral("22.5"));
    EXPECT_TRUE(
        dlg->texts().contains(QStringLiteral("No está capturado el factor de IEPS de la gasolina Magna para este mes")))
        << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(u->edtValorRedac->text(), QStringLiteral("225.00"));
}

// A PEMEX customer's goods line takes the PEMEX detail first: the dialog's
// block goes into the line's description.  The refinery (its name matched
// upper-cased, here written without the accent) also gets the fixed-width
// grid, the detail button and its own template; "PETROLEOS MEXICANOS" the
// ordinary one.  Shown again once saved, the refinery's document keeps its
// font and button.
TEST_F(Facturacion, PemexLlevaSuDetalleYLaRefineriaSuPlantilla) {
    const int tornillo = productoComprado(40, "Tornillo de acero", "TOR-1");
    ASSERT_GT(tornillo, 0);
    dbm->NomReporteFac = QStringLiteral("FacturaCBB");
    const struct {
        const char *nombre, *contrato;
        bool refineria;
    } casos[] = {{"pemex refinacion", "CTO-4500123", true}, {"Petroleos Mexicanos", "CTO-77", false}};
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nombre);
        db::Query n(firm(), QStringLiteral("UPDATE clientes SET nomcliente = :n WHERE idcliente = :c"));
        n.bind(QStringLiteral("n"), QString::fromLatin1(k.nombre));
        n.bind(QStringLiteral("c"), c3);
        n.exec();
        pdfs.clear();
        TfrmAltaFacturacion *w = abre("mniFacBienesMN");
        ASSERT_NE(w, nullptr);
        auto *u = w->ui.get();
        cliente(w, "3");
        EXPECT_EQ(u->btnDetallePemex->isHidden(), !k.refineria);
        EXPECT_EQ(u->grdDetalleFactura->font().family(),
                  k.refineria ? QStringLiteral("Consolas") : QStringLiteral("Tahoma"));
        QTest::mouseClick(u->btnSiguiente, Qt::LeftButton);
        enter(u->edtClaveProducto, QStringLiteral("TOR-1"));
        enter(u->edtCantidad, QStringLiteral("2"));
        enter(u->edtPrecio, QStringLiteral("100"));
        QTest::mouseClick(u->btnAgregarPartida, Qt::LeftButton);
        EXPECT_TRUE(w->Lineas.empty());
        ASSERT_TRUE(frmDetalleFacPemex);
        EXPECT_TRUE(frmDetalleFacPemex->isVisible());
        auto *contrato = frmDetalleFacPemex->findChild<QLineEdit *>(QStringLiteral("edtContrato"));
        ASSERT_NE(contrato, nullptr);
        enter(contrato, QString::fromLatin1(k.contrato));
        enter(frmDetalleFacPemex->findChild<QLineEdit *>(QStringLiteral("edtCondPago")), QStringLiteral("30"));
        QTest::mouseClick(frmDetalleFacPemex->findChild<QPushButton *>(QStringLiteral("btnAplicar")), Qt::LeftButton);
        ASSERT_EQ(w->Lineas.size(), 1u) << dlg->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(frmDetalleFacPemex->isVisible());
        EXPECT_TRUE(w->Lineas[0].redaccion.startsWith(QStringLiteral("Tornillo de acero")));
        EXPECT_TRUE(w->Lineas[0].redaccion.contains(QStringLiteral("CONTRATO             : ") +
                                                    QString::fromLatin1(k.contrato)));
        EXPECT_TRUE(w->Lineas[0].redaccion.contains(QStringLiteral("CONDICIONES DE PAGO  : 30 DIAS")));
        const qint64 numero = w->NumFactura;
        guarda(w);
        ASSERT_EQ(pdfs.size(), 1) << dlg->texts().join(QLatin1Char('|')).toStdString();
        const QString t = textoPdf(pdfs[0]);
        EXPECT_TRUE(t.contains(QString::fromLatin1(k.contrato))) << t.toStdString();
        EXPECT_EQ(t.contains(QStringLiteral("Detalle para PEMEX Refinación")), k.refineria) << t.toStdString();
        // A new document starts without the block and without the dialog.
        EXPECT_TRUE(w->DetallePemex.isEmpty());
        EXPECT_FALSE(frmDetalleFacPemex);
        EXPECT_EQ(u->grdDetalleFactura->font().family(), QStringLiteral("Tahoma"));
        EXPECT_TRUE(u->btnDetallePemex->isHidden());
        // Shown again by its number, the document keeps its customer's font.
        u->pgcFactura->setCurrentWidget(u->tbsDatosFactura);
        enter(u->edtNumFactura, QString::number(numero));
        ASSERT_GT(w->IDFactura, 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(u->edtNomCliente->text(), QString::fromLatin1(k.nombre));
        EXPECT_EQ(u->grdDetalleFactura->font().family(),
                  k.refineria ? QStringLiteral("Consolas") : QStringLiteral("Tahoma"));
        EXPECT_EQ(u->btnDetallePemex->isHidden(), !k.refineria);
        EXPECT_TRUE(u->grdDetalleFactura->item(0, 3)->text().contains(QString::fromLatin1(k.contrato)));
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The salesman through the search dialog's hand-back; a new customer on a
// dollar invoice asks first whether the customer is foreign, and the
// registration opens for a Mexican RFC when not.
TEST_F(Facturacion, VendedorPorBusquedaYClienteNuevoEnDolares) {
    TfrmAltaFacturacion *w = abre("mniFacCBBDls");
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    u->pgcFactura->setCurrentWidget(u->tbsDatosFactura);
    QTest::mouseClick(u->btnBuscaVendedores, Qt::LeftButton);
    QPointer<TfrmBusquedaVendedores> b = frmBusquedaVendedores;
    ASSERT_FALSE(b.isNull());
    EXPECT_EQ(b->Origen, QStringLiteral("Facturas-Clientes"));
    EXPECT_TRUE(b->windowTitle().endsWith(QStringLiteral("  -  BÚSQUEDA DE VENDEDORES")));
    b->ui->cbxNomVendedor->setEditText(QStringLiteral("LAURA RAMIREZ SOTO"));
    b->cbxNomVendedorChange();
    QTest::mouseClick(b->ui->btnAplicar, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w->IDVendedor, int(uno(QStringLiteral("SELECT idvendedor FROM vendedores WHERE numvendedor = 1"))));
    EXPECT_EQ(u->edtNumVendedor->text(), QStringLiteral("1"));
    EXPECT_EQ(u->edtNomVendedor->text(), QStringLiteral("LAURA RAMIREZ SOTO"));

    dlg->clear();
    // Not foreign: the registration asks for a Mexican RFC.
    dlg->answer(ui::Answer::No);
    QTest::mouseClick(u->btnAltaClientes, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("¿El cliente es extranjero?")});
    TfrmAltaClientes *alta = nullptr;
    for (QWidget *v : QApplication::topLevelWidgets())
        if (auto *a = dynamic_cast<TfrmAltaClientes *>(v); a && a->isVisible()) alta = a;
    ASSERT_NE(alta, nullptr);
    EXPECT_EQ(alta->Origen, QStringLiteral("Facturas-Clientes"));
    EXPECT_TRUE(alta->RFCNacional);
    alta->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A company without a concept catalogue (key QUOSTE) writes its lines by
// sales subaccount: the account's name is the wording, its concept made the
// first time and found afterwards; the IVA is the year's.
TEST_F(Facturacion, SinCatalogoLaSubcuentaEsLaRedaccion) {
    // Such a company has no concepts of its own numbered like its accounts.
    sqlFirm(
        QStringLiteral("UPDATE productos SET eliminado = 1 WHERE idcliente = 0 AND numproducto = 1 AND "
                       "tipoproducto = 'Servicios' AND tipofactura = 'Cliente'"));
    dbm->ClaveEmpresa = QStringLiteral("quoste");
    TfrmAltaFacturacion *w = abre();
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    EXPECT_TRUE(w->SinCatalogoRedacciones);
    EXPECT_TRUE(u->edtNumRedaccion->isHidden());
    EXPECT_TRUE(u->btnBuscarRedaccion->isHidden());
    EXPECT_FALSE(u->cbxPorcIVAS->isEnabled());
    cliente(w, "2");
    const QString cuenta = func->NomCuentaPorID(idCuenta);
    const qint64 productos = uno(QStringLiteral("SELECT COUNT(*) FROM productos"));
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        QTest::mouseClick(u->btnSiguiente, Qt::LeftButton);
        enter(u->edtCodCta, QStringLiteral("1"));
        EXPECT_GT(w->IDProducto, 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
        enter(u->edtCantidadServ, QStringLiteral("1"));
        enter(u->edtPrecioServ, QStringLiteral("100"));
        QTest::mouseClick(u->btnAgregarRedaccion, Qt::LeftButton);
    }
    ASSERT_EQ(w->Lineas.size(), 2u) << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(w->Lineas[0].idProducto, w->Lineas[1].idProducto);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM productos")), productos + 1);
    EXPECT_EQ(u->grdDetalleFactura->item(0, 2)->text(), QStringLiteral("1"));
    EXPECT_EQ(u->grdDetalleFactura->item(0, 3)->text(), cuenta);
    EXPECT_EQ(u->edtTotal->text(), QStringLiteral("232.00"));
    guarda(w);
    const qint64 id = idFactura(501);
    ASSERT_GT(id, 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(texto(QStringLiteral("SELECT MIN(descripcion) FROM \"facturas detalles\" WHERE idfactura = :v"), id),
              cuenta);
}

// A services row corrected in the grid by the keyboard: its IVA typed over,
// the total follows and the save posts what the row states; letters are
// refused and the cell shows what it held.  The tax cells show their rate.
TEST_F(Facturacion, RenglonDeServiciosCorregidoEnLaRejilla) {
    TfrmAltaFacturacion *w = abre();
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    auto *g = u->grdDetalleFactura;
    cliente(w, "2");
    linea(w, "5", "2", "500");
    ASSERT_EQ(w->Lineas.size(), 1u) << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(g->item(0, 7)->toolTip(), QStringLiteral("16.00%"));
    EXPECT_TRUE(g->item(0, 8)->toolTip().isEmpty());
    EXPECT_FALSE(g->item(0, 10)->flags() & Qt::ItemIsEditable);
    const auto corrige = [&](int columna, const QString &texto) {
        g->setFocus();
        g->setCurrentCell(0, columna);
        QTest::keyClick(g, Qt::Key_F2);
        auto *editor = g->viewport()->findChild<QLineEdit *>();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, texto);
        QTest::keyClick(editor, Qt::Key_Return);
        // The grid commits the edit, then the window writes the row again.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    };
    dlg->clear();
    corrige(6, QStringLiteral("mil"));
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("'mil' no es un valor numérico válido.")});
    EXPECT_EQ(g->item(0, 6)->text(), QStringLiteral("1,000.00"));
    EXPECT_EQ(w->Lineas[0].subtotal, Currency(1000));
    corrige(7, QStringLiteral("150"));
    EXPECT_EQ(g->item(0, 7)->text(), QStringLiteral("150.00"));
    EXPECT_EQ(g->item(0, 10)->text(), QStringLiteral("1,150.00"));
    EXPECT_EQ(u->edtTotal->text(), QStringLiteral("1,150.00"));
    corrige(3, QStringLiteral("Asesoria de junio"));
    EXPECT_EQ(w->Lineas[0].redaccion, QStringLiteral("Asesoria de junio"));
    dlg->clear();
    guarda(w);
    const qint64 id = idFactura(501);
    ASSERT_GT(id, 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(movido(id, "Cargo"), Currency(1150));
    EXPECT_EQ(movido(id, "Abono", subcuenta("IVA POR COBRAR", "16")), Currency(150));
    EXPECT_EQ(texto(QStringLiteral("SELECT MIN(descripcion) FROM \"facturas detalles\" WHERE idfactura = :v"), id),
              QStringLiteral("Asesoria de junio"));
}

// A gas company (key REZEVE) captures goods from a services item, in litres
// or kilos of its product "1", at prices that include IVA.
TEST_F(Facturacion, GaseraCapturaBienesConElIVADentroDelPrecio) {
    const int gas = productoGas();
    ASSERT_GT(gas, 0);
    dbm->ClaveEmpresa = QStringLiteral("rezeve");
    TfrmAltaFacturacion *w = abre("mniFacServMN");
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    EXPECT_TRUE(w->EsRezeve);
    EXPECT_EQ(w->TipoProducto, QStringLiteral("Bienes"));
    EXPECT_FALSE(u->gbxInfoProductos->isHidden());
    EXPECT_TRUE(u->gbxInfoRedaccion->isHidden());
    EXPECT_EQ(u->cbxUniMed->count(), 2);
    EXPECT_EQ(u->cbxUniMed->currentText(), QStringLiteral("LTS."));
    EXPECT_EQ(u->edtClaveProducto->text(), QStringLiteral("1"));
    EXPECT_EQ(w->IDProducto, gas);
    EXPECT_EQ(u->mmoArticulo->toPlainText(), QStringLiteral("Gas LP"));
    cliente(w, "2");
    QTest::mouseClick(u->btnSiguiente, Qt::LeftButton);
    enter(u->edtCantidad, QStringLiteral("1"));
    enter(u->edtPrecio, QStringLiteral("116"));
    EXPECT_EQ(u->edtSubtotalB->text(), QStringLiteral("100.00"));
    EXPECT_EQ(u->edtIVAB->text(), QStringLiteral("16.00"));
    EXPECT_EQ(u->edtTotalB->text(), QStringLiteral("116.00"));
    QTest::mouseClick(u->btnAgregarPartida, Qt::LeftButton);
    ASSERT_EQ(w->Lineas.size(), 1u) << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(u->grdDetalleFactura->item(0, 5)->text(), QStringLiteral("100.0000"));
    // The next line starts with the gas again.
    EXPECT_EQ(u->edtClaveProducto->text(), QStringLiteral("1"));
    EXPECT_EQ(w->IDProducto, gas);
    // The office's invoice of a gas company posts nothing of its own.
    const qint64 numero = w->NumFactura;
    const qint64 movimientos = uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad"));
    guarda(w);
    const qint64 id = uno(QStringLiteral("SELECT idfactura FROM facturas WHERE idempresa = 1 AND serie = '' AND "
                                         "eselectronica = 0 AND tipofactura = 'Cliente' AND numfactura = :v"),
                          numero);
    ASSERT_GT(id, 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas detalles\" WHERE idfactura = :v"), id), 1);
    EXPECT_EQ(uno(QStringLiteral("SELECT subtotal FROM facturas WHERE idfactura = :v"), id), 1000000);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad")), movimientos);
}

// A gas company's salesman invoices his buyers under customer "1" with their
// RFC typed (checked, found in the RFC register or registered by the save),
// each goods line naming the remission it comes from: the save makes one
// remission per line with its own entry, tied to the invoice, and the
// invoice posts nothing of its own.  A remission number already used, or no
// salesman, writes nothing.
TEST_F(Facturacion, VendedorDeGasRemisionPorLineaYRFCDelComprador) {
    const int gas = productoGas();
    ASSERT_GT(gas, 0);
    const int vendedor = int(uno(QStringLiteral("SELECT MIN(idvendedor) FROM vendedores WHERE idempresa = 1")));
    ASSERT_GT(vendedor, 0);
    const int iva16 = subcuenta("IVA POR COBRAR", "16");
    dbm->ClaveEmpresa = QStringLiteral("REZEVE");
    dbm->TipoUsuario = QStringLiteral(" vendedor ");
    dbm->IDVendedor = vendedor;
    TfrmAltaFacturacion *w = abre();
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    EXPECT_TRUE(w->EsVendedorGas());
    EXPECT_EQ(u->edtNumCliente->text(), QStringLiteral("1"));
    EXPECT_GT(w->IDCliente, 0);
    EXPECT_FALSE(u->edtNumCliente->isEnabled());
    EXPECT_FALSE(u->cbxTipoPagoFac->isEnabled());
    EXPECT_TRUE(u->edtNomCliente->text().isEmpty());
    EXPECT_FALSE(u->edtRFCCliente->isReadOnly());
    EXPECT_FALSE(u->edtNomCliente->isReadOnly());
    EXPECT_FALSE(u->edtNumRemision->isHidden());
    EXPECT_TRUE(u->edtTotalB->isReadOnly());

    // The RFC's form is checked, every wrong part told together.
    dlg->clear();
    u->pgcFactura->setCurrentWidget(u->tbsDatosFactura);
    enter(u->edtRFCCliente, QStringLiteral("GOMJ8001"));
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Captura 13 caracteres para el RFC")});
    dlg->clear();
    u->edtRFCCliente->clear();
    enter(u->edtRFCCliente, QStringLiteral("G0MJ80A101 B1"));
    EXPECT_EQ(dlg->texts(),
              QStringList{QStringLiteral("La parte del nombre del RFC deben de ser solo letras para P. Física; Si es "
                                         "P. Moral debe agregar al inicio un espacio en blanco y 3 letras. La parte "
                                         "del fecha del RFC no está correctamente capturada. La homoclave del RFC no "
                                         "debe contener espacios vacíos. ")});
    dlg->clear();
    u->edtRFCCliente->clear();
    enter(u->edtRFCCliente, QStringLiteral("gomj800101ab1"));
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(w->TipoPersonaRFC, QStringLiteral("Física"));
    EXPECT_EQ(w->focusWidget(), u->edtNomCliente);
    enter(u->edtNomCliente, QStringLiteral("JUAN GOMEZ MORA"));
    enter(u->edtCalle, QStringLiteral("REFORMA"));

    // A line without its remission is refused; 23.20 a litre with IVA is
    // 20.00 plus 3.20.
    QTest::mouseClick(u->btnSiguiente, Qt::LeftButton);
    enter(u->edtCantidad, QStringLiteral("10"));
    enter(u->edtPrecio, QStringLiteral("23.20"));
    dlg->clear();
    QTest::mouseClick(u->btnAgregarPartida, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Capture el número de la remisión")});
    EXPECT_TRUE(w->Lineas.empty());
    enter(u->edtNumRemision, QStringLiteral("77"));
    QTest::mouseClick(u->btnAgregarPartida, Qt::LeftButton);
    enter(u->edtNumRemision, QStringLiteral("78"));
    enter(u->edtCantidad, QStringLiteral("5"));
    enter(u->edtPrecio, QStringLiteral("23.20"));
    QTest::mouseClick(u->btnAgregarPartida, Qt::LeftButton);
    ASSERT_EQ(w->Lineas.size(), 2u) << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(u->grdDetalleFactura->item(0, 3)->text(), QStringLiteral("GAS LP        77"));
    EXPECT_EQ(u->grdDetalleFactura->item(1, 22)->text(), QStringLiteral("78"));
    EXPECT_EQ(u->edtTotal->text(), QStringLiteral("348.00"));

    const qint64 antes = uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad"));
    dlg->clear();
    guarda(w);
    const qint64 id = idFactura(501);
    ASSERT_GT(id, 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
    // The buyer is in the RFC register now, and the invoice names him.
    const qint64 idRFC = uno(QStringLiteral("SELECT idrfc FROM rfc WHERE rfc = 'GOMJ800101AB1'"));
    ASSERT_GT(idRFC, 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT idrfc FROM facturas WHERE idfactura = :v"), id), idRFC);
    EXPECT_EQ(texto(QStringLiteral("SELECT nombre FROM rfc WHERE idrfc = :v"), idRFC),
              QStringLiteral("JUAN GOMEZ MORA"));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE documento = 'Fac' AND iddocumento = :v"), id),
              0);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas remision\" WHERE idfactura = :v"), id), 2);
    const struct {
        int numero;
        const char *total, *subtotal, *iva;
    } remisiones[] = {{77, "232", "200", "32"}, {78, "116", "100", "16"}};
    QSet<qint64> numeros;
    for (const auto &k : remisiones) {
        SCOPED_TRACE(k.numero);
        const qint64 rem = uno(QStringLiteral("SELECT idremision FROM remisiones WHERE idempresa = 1 AND "
                                              "tiporemision = 'Cliente' AND numremision = :v"),
                               k.numero);
        ASSERT_GT(rem, 0);
        EXPECT_EQ(uno(QStringLiteral("SELECT idvendedor FROM remisiones WHERE idremision = :v"), rem), vendedor);
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"remisiones detalles\" WHERE idremision = :v"), rem), 1);
        const auto suma = [&](const char *tipo, int cuenta) {
            db::Query q(firm(), QStringLiteral("SELECT COALESCE(SUM(importe), 0) AS s FROM contabilidad WHERE "
                                               "documento = 'Rem' AND iddocumento = :d AND tipomovimiento = :t") +
                                    (cuenta ? QStringLiteral(" AND idcuentacontable = :c") : QString()));
            q.bind(QStringLiteral("d"), rem);
            q.bind(QStringLiteral("t"), QString::fromLatin1(tipo));
            if (cuenta) q.bind(QStringLiteral("c"), cuenta);
            q.open();
            return Currency::fromRaw(q.field(QStringLiteral("s")).asInt64());
        };
        EXPECT_EQ(suma("Cargo", 0), Currency::fromString(QString::fromLatin1(k.total)));
        EXPECT_EQ(suma("Abono", 0), suma("Cargo", 0));
        EXPECT_EQ(suma("Abono", idCuenta), Currency::fromString(QString::fromLatin1(k.subtotal)));
        EXPECT_EQ(suma("Abono", iva16), Currency::fromString(QString::fromLatin1(k.iva)));
        EXPECT_EQ(texto(QStringLiteral("SELECT MIN(descripcion) FROM contabilidad WHERE documento = 'Rem' AND "
                                       "iddocumento = :v"),
                        rem),
                  QStringLiteral("Remision: ") + QString::number(k.numero));
        numeros << uno(QStringLiteral("SELECT MIN(nummovimiento) FROM contabilidad WHERE documento = 'Rem' AND "
                                      "iddocumento = :v"),
                       rem);
    }
    EXPECT_EQ(numeros.size(), 2);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad")), antes + 6);

    // Remission 77 again, no salesman, letters in the postal code: refused,
    // nothing written.
    const struct {
        const char *nombre;
        int vendedor;
        const char *remision, *cp, *mensaje;
    } rechazos[] = {{"remisión usada", vendedor, "77", "", nullptr},
                    {"sin vendedor", 0, "79", "", "No se está seleccionado el vendedor.  No se guardó la factura"},
                    {"código postal con letras", vendedor, "79", "86O00", "No se guardó la factura"}};
    for (const auto &k : rechazos) {
        SCOPED_TRACE(k.nombre);
        w->IDVendedor = k.vendedor;
        u->pgcFactura->setCurrentWidget(u->tbsDatosFactura);
        u->edtRFCCliente->clear();
        enter(u->edtRFCCliente, QStringLiteral("GOMJ800101AB1"));
        // Found in the register this time: its name comes back.
        EXPECT_EQ(u->edtNomCliente->text(), QStringLiteral("JUAN GOMEZ MORA"));
        if (*k.cp) test::escribeComoUsuario(u->edtCP, QString::fromLatin1(k.cp));
        QTest::mouseClick(u->btnSiguiente, Qt::LeftButton);
        enter(u->edtNumRemision, QString::fromLatin1(k.remision));
        enter(u->edtCantidad, QStringLiteral("1"));
        enter(u->edtPrecio, QStringLiteral("23.20"));
        QTest::mouseClick(u->btnAgregarPartida, Qt::LeftButton);
        ASSERT_EQ(w->Lineas.size(), 1u) << dlg->texts().join(QLatin1Char('|')).toStdString();
        const Huella h = huella();
        const qint64 rems = uno(QStringLiteral("SELECT COUNT(*) FROM remisiones"));
        dlg->clear();
        guarda(w);
        ASSERT_FALSE(dlg->texts().isEmpty());
        EXPECT_TRUE(dlg->texts().last().endsWith(QStringLiteral("No se guardó la factura")))
            << dlg->texts().join(QLatin1Char('|')).toStdString();
        if (k.mensaje) {
            EXPECT_EQ(dlg->texts().last(), QString::fromUtf8(k.mensaje));
        }
        if (*k.cp) {
            EXPECT_TRUE(dlg->texts().first().startsWith(QStringLiteral("'86O00' no es un valor entero")))
                << dlg->texts().join(QLatin1Char('|')).toStdString();
        }
        EXPECT_EQ(huella(), h);
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM remisiones")), rems);
        w->Lineas.clear();
        w->MostrarLineas();
    }
}

}  // namespace
