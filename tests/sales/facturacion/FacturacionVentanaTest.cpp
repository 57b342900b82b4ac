// The printed invoice window on the demo firm, opened from the menu and driven
// by keys and clicks: each opener's mode and folio, an invoice captured and
// saved with its journal entry read back from the ledger, the refusals that
// write nothing, and a refusal at the second line that leaves no header.
#include "tests/sales/facturacion/FacturacionFixture.h"

using namespace qv;
using qv::Currency;
using qv::test::Facturacion;

namespace {

// Each menu item is opened in turn and the window is checked for its document type, CBB flag,
// proposed series and folio, and visible parts. Nothing is saved, so "mniFacCBB" and
// "mniFacCBBDls" both propose FC 501, and both receipt items propose RH 1. A case ends through
// Salir with the window gone, so the next item starts without one.
TEST_F(Facturacion, CadaOpcionDelMenuAbreSuModoConSuFolio) {
    const struct {
        const char *item, *documento, *serie, *numero, *etiqueta;
        // cbb also decides the expected NombreComprobante, while tipoCambio and comprobante say
        // whether those two fields are shown. The dollar item is the single case here that shows
        // the exchange rate, and both receipts hide the voucher type.
        bool cbb, tipoCambio, comprobante;
        int columnas;
    } casos[] = {
        {"mniFacCBB", "Factura", "FC", "501", "Factura No.", true, false, true, 10},
        {"mniFacCBBDls", "Factura", "FC", "501", "Factura No.", true, true, true, 10},
        {"mniRecHono", "Recibo", "RH", "1", "Recibo No.", true, false, false, 10},
        {"mniRecArrendamiento", "Recibo", "RH", "1", "Recibo No.", true, false, false, 10},
        {"mniFacServMN", "Factura", "", "1", "Factura No.", false, false, true, 10},
        {"mniFacBienesMN", "Factura", "", "1", "Factura No.", false, false, true, 11},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.item);
        TfrmAltaFacturacion *w = abre(k.item);
        ASSERT_NE(w, nullptr);
        auto *u = w->ui.get();
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->TipoDocumento, QString::fromLatin1(k.documento));
        EXPECT_EQ(w->EsCBB, k.cbb);
        // The expected name is the document plus " CBB" for the CBB modes, so "Factura CBB" for
        // mniFacCBB and plain "Factura" for mniFacServMN. The folio settings are looked up by this
        // same text in other tests of this file (nomcomprobante = 'Factura CBB').
        EXPECT_EQ(w->NombreComprobante,
                  QString::fromLatin1(k.documento) + (k.cbb ? QStringLiteral(" CBB") : QString()));
        EXPECT_EQ(u->edtSerie->text(), QString::fromLatin1(k.serie));
        EXPECT_EQ(u->edtNumFactura->text(), QString::fromLatin1(k.numero));
        EXPECT_EQ(u->lbledtNumFactura->text(), QString::fromLatin1(k.etiqueta));
        EXPECT_EQ(u->edtTipoCambio->isVisibleTo(w), k.tipoCambio);
        EXPECT_EQ(u->cbxTipoComprobante->isVisibleTo(w), k.comprobante);
        int visibles = 0;
        // The count starts at column 1, so column 0 never enters the figure, whether hidden or
        // not. The goods item shows 11 columns where the others show 10; showing or hiding a grid
        // column for one mode means changing columnas in its row.
        for (int c = 1; c < u->grdDetalleFactura->columnCount(); ++c)
            visibles += u->grdDetalleFactura->isColumnHidden(c) ? 0 : 1;
        EXPECT_EQ(visibles, k.columnas);
        QTest::mouseClick(u->btnSalir, Qt::LeftButton);
        // A widget released with deleteLater is destroyed when its DeferredDelete event is
        // delivered, and no event loop runs between these lines to do that. Sending the event by
        // hand destroys the window now, so the global pointer can be checked for null and the next
        // abre starts afresh.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(frmAltaFacturacion, nullptr);
    }
}

// Two invoices with the same lines go through the window, one for services and one for fees with
// withholdings, and their ledger entries are read back account by account. Lines: 2 x 500.00 =
// 1,000.00 and 250.00 - 50.00 = 200.00, so sales are 1,200.00 and IVA at 16 % is 192.00. Without
// withholding the customer owes 1,392.00; with it, 1,392.00 - 128.00 - 120.00 = 1,144.00.
TEST_F(Facturacion, GuardaSuAsientoEnUnMovimientoQueCuadra) {
    // The customer's ledger account is read from its own row, while the IVA and withholding
    // accounts are found by the name of their main account and subaccount. These ids are what lets
    // each amount be checked against one account further down.
    const int clientes = int(uno(QStringLiteral("SELECT idcuentacontable FROM clientes WHERE idcliente = :v"), c2));
    const int iva16 = subcuenta("IVA POR COBRAR", "16");
    const int retIVA = subcuenta("ANTICIPOS DE IMPUESTOS", "Anticipos IVA");
    const int retISR = subcuenta("ANTICIPOS DE IMPUESTOS", "Anticipos ISR");
    ASSERT_GT(clientes, 0);
    ASSERT_GT(iva16, 0);
    const struct {
        const char *nombre, *empresa, *cuenta;
        // Both cases save into the same database, so the second one must find the folio after the
        // first: 501, then 502. Reordering or adding cases means renumbering this column.
        int numero;
        // hand figures: two lines of 2 x 500.00 and 1 x 250.00 less 50.00.
        const char *cliente, *ventas, *iva, *retIVA, *retISR;
    } casos[] = {
        {"servicios", "Moral", "Servicios", 501, "1392", "1200", "192", "0", "0"},
        // Fees of an individual to a legal entity: 10.6667 % of IVA and 10 %
        // of ISR withheld on each line (106.67 + 21.33, 100.00 + 20.00).
        {"honorarios", "Física", "Honorarios externos personas físicas", 502, "1144", "1200", "192", "128", "120"},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nombre);
        // The issuer's kind and the fixed account are set before the window is opened. Together
        // they choose the case: "Moral" with "Servicios" gives no withholding, "Física" with the
        // fees account withholds from customer 2.
        dbm->TipoPersona = QString::fromUtf8(k.empresa);
        cuentaFija(QString::fromUtf8(k.cuenta), false);
        dlg->clear();
        TfrmAltaFacturacion *w = abre();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->ui->edtNumFactura->text(), QString::number(k.numero));
        cliente(w, "2");
        // The "2" typed above is the customer number, while IDCliente is the row id. This stops
        // the case early when the number did not resolve, as the lines and the entry depend on the
        // customer.
        ASSERT_EQ(w->IDCliente, c2);
        // The arguments are the concept number, the quantity, the unit price and, when given, a
        // discount as an amount: "250" less "50" leaves 200.00 before IVA.
        linea(w, "5", "2", "500");
        linea(w, "5", "1", "250", "50");
        ASSERT_EQ(w->Lineas.size(), 2u) << dlg->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(w->ui->grdDetalleFactura->item(1, 3)->text(), QStringLiteral("Servicio de consultoría"));
        guarda(w);
        EXPECT_TRUE(dlg->texts().contains(QStringLiteral("La factura se guardó correctamente")))
            << dlg->texts().join(QLatin1Char('|')).toStdString();
        const qint64 id = idFactura(k.numero);
        ASSERT_GT(id, 0);
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas detalles\" WHERE idfactura = :v"), id), 2);
        // The ledger rows of the invoice must share one movement number. The rows are picked by
        // iddocumento together with documento = 'Fac', since the id alone does not say which kind
        // of document it belongs to.
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(DISTINCT nummovimiento) FROM contabilidad WHERE iddocumento = "
                                     ":v AND documento = 'Fac'"),
                      id),
                  1);
        EXPECT_EQ(texto(QStringLiteral("SELECT MIN(tipopoliza) FROM contabilidad WHERE iddocumento = :v AND "
                                       "documento = 'Fac'"),
                        id),
                  QStringLiteral("CDO"));
        // Without an account the sums cover the whole entry. In the fees case the charges are
        // 1,144.00 + 128.00 + 120.00 = 1,392.00 and the credits 1,200.00 + 192.00 = 1,392.00, so
        // the withholdings have to be charged for the entry to balance.
        EXPECT_EQ(movido(id, "Cargo"), movido(id, "Abono"));
        EXPECT_EQ(movido(id, "Cargo", clientes), Currency::fromString(QString::fromLatin1(k.cliente)));
        EXPECT_EQ(movido(id, "Abono", idCuenta), Currency::fromString(QString::fromLatin1(k.ventas)));
        EXPECT_EQ(movido(id, "Abono", iva16), Currency::fromString(QString::fromLatin1(k.iva)));
        EXPECT_EQ(movido(id, "Cargo", retIVA), Currency::fromString(QString::fromLatin1(k.retIVA)));
        EXPECT_EQ(movido(id, "Cargo", retISR), Currency::fromString(QString::fromLatin1(k.retISR)));
        // The amount comes back from the column as a raw scaled integer, hence fromRaw; the
        // expected figure is parsed from text in pesos. The amount to pay is net of withholdings
        // and so equals the charge to the customer's account.
        EXPECT_EQ(Currency::fromRaw(uno(QStringLiteral("SELECT totalpagar FROM facturas WHERE idfactura = :v"), id)),
                  Currency::fromString(QString::fromLatin1(k.cliente)));
        // The window goes on with the next folio.
        EXPECT_EQ(w->ui->edtNumFactura->text(), QString::number(k.numero + 1));
        // A successful save empties the captured lines, which also means the close below finds
        // nothing pending.
        EXPECT_TRUE(w->Lineas.empty());
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A saved invoice typed by its number shows read-only with its lines; it is
// cancelled (its entry reversed) and shows as "CANCELADA"; then deleted with
// its ledger lines.  A "No" leaves it as it was.
TEST_F(Facturacion, GuardadaSeMuestraSeCancelaYSeElimina) {
    TfrmAltaFacturacion *w = abre();
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    cliente(w, "2");
    linea(w, "5", "2", "500");
    linea(w, "5", "1", "250", "50");
    guarda(w);
    const qint64 id = idFactura(501);
    ASSERT_GT(id, 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
    // Typing a saved folio and pressing Enter loads that invoice into the window. It is a lambda
    // because it is needed twice: cancelling resets the window, so the invoice has to be called up
    // again before its cancelled look can be checked or it can be deleted.
    const auto muestra = [&] {
        enter(u->edtNumFactura, QStringLiteral("501"));
        EXPECT_EQ(w->IDFactura, id);
    };
    muestra();
    EXPECT_EQ(u->edtNomCliente->text(), QStringLiteral("MUNICIPIO DE CUAUTITLAN IZCALLI"));
    EXPECT_EQ(u->edtTotal->text(), QStringLiteral("1,392.00"));
    ASSERT_EQ(w->Lineas.size(), 2u);
    // Column 10 of the second row is the line total with IVA: 250.00 - 50.00 = 200.00, plus 32.00
    // at 16 % gives 232.00. With the first line's 1,160.00 that makes the 1,392.00 shown as the
    // total.
    EXPECT_EQ(u->grdDetalleFactura->item(1, 10)->text(), QStringLiteral("232.00"));
    // A loaded invoice cannot be saved over: the save button and the customer group are disabled,
    // and the cancel button appears instead.
    EXPECT_FALSE(u->btnGuardar->isEnabled());
    EXPECT_FALSE(u->grpCliente->isEnabled());
    EXPECT_TRUE(u->btnCancelarFactura->isVisibleTo(w));
    EXPECT_EQ(u->btnCancelarFactura->text(), QStringLiteral("Cancelar Factura"));

    dlg->clear();
    dlg->answer(ui::Answer::No);
    QTest::mouseClick(u->btnCancelarFactura, Qt::LeftButton);
    // The state is read from the table, not from the window, so this shows that declining the
    // question left the stored invoice untouched. The same button is then pressed again with the
    // answer changed to Yes.
    EXPECT_EQ(texto(QStringLiteral("SELECT estadofactura FROM facturas WHERE idfactura = :v"), id),
              QStringLiteral("Activo"));
    dlg->answer(ui::Answer::Yes);
    QTest::mouseClick(u->btnCancelarFactura, Qt::LeftButton);
    EXPECT_TRUE(dlg->texts().contains(QStringLiteral("Se canceló la factura")))
        << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(texto(QStringLiteral("SELECT estadofactura FROM facturas WHERE idfactura = :v"), id),
              QStringLiteral("Cancelado"));
    // Cancelling leaves the window with no invoice loaded, though the row is still stored with its
    // new state. That is why it can still be called up by folio below.
    EXPECT_EQ(w->IDFactura, 0);
    muestra();
    // A cancelled invoice is shown with placeholders for the customer and RFC, a zero total and no
    // lines. What is checked here is the display; the row itself is deleted further down.
    EXPECT_EQ(u->edtNomCliente->text(), QStringLiteral("CANCELADA"));
    EXPECT_EQ(u->edtRFCCliente->text(), QStringLiteral("--"));
    EXPECT_EQ(u->edtTotal->text(), QStringLiteral("0.00"));
    EXPECT_TRUE(w->Lineas.empty());

    dlg->clear();
    dlg->answer(ui::Answer::Yes);
    // Delete works on the invoice now loaded, so it relies on the second muestra() above. It must
    // take the header and the ledger rows with it, including those made by the cancellation, which
    // is why the ledger count has to reach zero.
    QTest::mouseClick(u->btnEliminarFac, Qt::LeftButton);
    EXPECT_TRUE(dlg->texts().contains(QStringLiteral("Se eliminó correctamente la factura")))
        << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM facturas WHERE idfactura = :v"), id), 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE iddocumento = :v AND documento = 'Fac'"), id),
              0);
    // Back to a new document; a folio once handed out is not proposed again.
    EXPECT_TRUE(u->btnGuardar->isEnabled());
    EXPECT_EQ(u->edtNumFactura->text(), QStringLiteral("502"));
}

// A save prints through the folio settings' template to "Factura - FC501.pdf"
// (and a receipt to "Recibo - RH1.pdf"); a blank template name prints nothing.
TEST_F(Facturacion, ImprimeConLaPlantillaDeSuFolio) {
    // The order of these cases matters. The first uses up FC 501, so the third, opened from the
    // same item, prints or skips FC 502. The third also blanks the template name in the folio
    // settings and the loop does not put it back, so a case that expects a printed invoice has to
    // come before it.
    const struct {
        const char *item, *archivo, *titulo;
        bool plantilla;
    } casos[] = {{"mniFacCBB", "FAC/Factura - FC501.pdf", "FACTURA", true},
                 {"mniRecHono", "FAC/Recibo - RH1.pdf", "RECIBO", true},
                 {"mniFacCBB", "FAC/Factura - FC502.pdf", "FACTURA", false}};
    for (const auto &k : casos) {
        SCOPED_TRACE(k.archivo);
        if (!k.plantilla)
            sqlFirm(QStringLiteral(
                "UPDATE \"empresas folios\" SET nomarchivorave = '' WHERE nomcomprobante = 'Factura CBB'"));
        // Both lists collect what was printed and previewed. They are emptied for each case so
        // that the checks below see the output of this save and not that of the case before.
        pdfs.clear();
        paginasVistas.clear();
        TfrmAltaFacturacion *w = abre(k.item);
        ASSERT_NE(w, nullptr);
        cliente(w, "2");
        linea(w, "5", "2", "500");
        guarda(w);
        // The file name is built from the document, the series and the folio under the FAC folder,
        // so the expected path also proves that the right folio was printed.
        const QString pdf = rutaPrograma() + QString::fromLatin1(k.archivo);
        if (!k.plantilla) {
            // With no template there must be no PDF recorded, no preview page and no file on disk;
            // the save itself still goes through, as the window is checked for being cleared
            // below.
            EXPECT_TRUE(pdfs.isEmpty());
            EXPECT_TRUE(paginasVistas.isEmpty());
            EXPECT_FALSE(QFile::exists(pdf));
        } else {
            // An ASSERT, because the checks below open this file and read its text. Comparing with
            // a list of one path also fails when the document was printed twice.
            ASSERT_EQ(pdfs, QStringList{pdf}) << dlg->texts().join(QLatin1Char('|')).toStdString();
            // The preview window shows the document's page.
            EXPECT_EQ(paginasVistas, QList<int>{1});
            const QString t = textoPdf(pdf);
            EXPECT_TRUE(t.contains(QString::fromLatin1(k.titulo))) << t.toStdString();
            EXPECT_TRUE(t.contains(QStringLiteral("MUNICIPIO DE CUAUTITLAN IZCALLI"))) << t.toStdString();
            EXPECT_TRUE(t.contains(QStringLiteral("Servicio de consultoría"))) << t.toStdString();
            // One line of 2 x 500.00 = 1,000.00 plus 160.00 of IVA gives 1,160.00, which must be
            // printed both in figures and in words.
            EXPECT_TRUE(t.contains(QStringLiteral("1,160.00"))) << t.toStdString();
            EXPECT_TRUE(t.contains(QStringLiteral("MIL CIENTO SESENTA PESOS 00/100"))) << t.toStdString();
        }
        // Printing clears the window for the next document.
        EXPECT_TRUE(w->Lineas.empty());
        EXPECT_EQ(w->IDFactura, 0);
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A dollar invoice of 100.00 plus 16.00 of IVA at 20.00: the customer's own
// dollar subaccount (made by the save) is charged the 116.00 and the
// fluctuation subaccount the peso value beyond it, 2,204.00; the sales and
// IVA abonos are in pesos, 2,000.00 and 320.00.
TEST_F(Facturacion, DolaresCarganLaFluctuacion) {
    const int dolares = int(uno(QStringLiteral("SELECT idmoneda FROM monedas WHERE tipomoneda = 'Dólares'")));
    ASSERT_GT(dolares, 0);
    // The fluctuation account is prepared before the window is opened; its subaccount is looked up
    // by name a few lines below and must exist by then.
    cuentaFluctuacion();
    // Customer 2 as a dollar customer of its own, number 50.
    sqlFirm(QStringLiteral("INSERT INTO clientes (idempresa, idsucursal, numcliente, idmoneda, nomcliente, rfc, "
                           "domicilio, colonia, codigopostal, localidad, estado, pais, tipopersona, tipocliente, "
                           "fecharegistro, idcatregimen, idcatpais, usuario) SELECT idempresa, idsucursal, 50, ") +
            QString::number(dolares) +
            QStringLiteral(", nomcliente, rfc, domicilio, colonia, codigopostal, localidad, estado, pais, "
                           "tipopersona, tipocliente, fecharegistro, idcatregimen, idcatpais, usuario FROM clientes "
                           "WHERE idcliente = ") +
            QString::number(c2));
    // The new customer's row id is read back by its number, because the concept has to belong to
    // this customer and IDCliente is compared with it later.
    const int c50 = int(uno(QStringLiteral("SELECT idcliente FROM clientes WHERE numcliente = 50")));
    ASSERT_GT(concepto(7, QStringLiteral("Asesoría en dólares"), c50, idCuenta), 0);
    const int fluctuacion = subcuenta("CLIENTES DOLARES", "Fluctuacion Cambiaria");
    ASSERT_GT(fluctuacion, 0);

    TfrmAltaFacturacion *w = abre("mniFacCBBDls");
    ASSERT_NE(w, nullptr);
    // The rate is typed before the customer and the line. The window goes on working in dollars,
    // so its total is 116.00 and not the 2,320.00 it is worth in pesos; the conversion shows in
    // the ledger.
    enter(w->ui->edtTipoCambio, QStringLiteral("20"));
    cliente(w, "50");
    ASSERT_EQ(w->IDCliente, c50);
    linea(w, "7", "1", "100");
    ASSERT_EQ(w->Lineas.size(), 1u) << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(w->ui->edtTotal->text(), QStringLiteral("116.00"));
    guarda(w);
    const qint64 id = idFactura(501);
    ASSERT_GT(id, 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
    // The customer's dollar subaccount has no id known in advance, so it is taken from the entry
    // itself as the first charge written. This relies on the customer's charge being stored ahead
    // of the one for the fluctuation; if that order changed, propia would hold the wrong account.
    const int propia = int(uno(QStringLiteral("SELECT idcuentacontable FROM contabilidad WHERE iddocumento = :v AND "
                                              "documento = 'Fac' AND tipomovimiento = 'Cargo' ORDER BY "
                                              "idcontabilidad LIMIT 1"),
                               id));
    // This confirms that the account just found hangs from the fixed main account for dollar
    // customers, so the 116.00 below is not being checked against some other account.
    EXPECT_EQ(texto(QStringLiteral("SELECT idctamayor FROM \"catalogo cuentas contables\" WHERE "
                                   "idcuentacontable = :v"),
                    propia),
              QString::number(func->IDCuentaPorNomFijo(QStringLiteral("CLIENTES DOLARES"))));
    // Worked through: 116.00 dollars x 20 = 2,320.00 pesos. The customer's account takes 116.00
    // and the fluctuation 2,320.00 - 116.00 = 2,204.00, so the charges add up to the 2,000.00 +
    // 320.00 credited. Currency(116) takes whole units, unlike fromRaw below.
    EXPECT_EQ(movido(id, "Cargo", propia), Currency(116));
    EXPECT_EQ(movido(id, "Cargo", fluctuacion), Currency(2204));
    EXPECT_EQ(movido(id, "Abono", idCuenta), Currency(2000));
    EXPECT_EQ(movido(id, "Abono", subcuenta("IVA POR COBRAR", "16")), Currency(320));
    EXPECT_EQ(movido(id, "Cargo"), movido(id, "Abono"));
    EXPECT_EQ(Currency::fromRaw(uno(QStringLiteral("SELECT fluctuacion FROM facturas WHERE idfactura = :v"), id)),
              Currency(2204));
}

// An order of the point-of-sale file opened by the order list when the
// company has no CFDI series: the printed invoice opens with the order's three
// lines in their line order and its customer; the subaccount linked to
// product 1 is exempt, so every line goes without IVA.  Saved, the order is
// recorded with the invoice and is not taken a second time.
TEST_F(Facturacion, PedidoDelPuntoDeVentaConTresLineasExentas) {
    using access::AccessType;
    const auto I = AccessType::Integer;
    QMap<QString, access::AccessTable> tablas;
    // The point-of-sale tables are built in memory: order 7 belongs to customer 2, and its lines
    // point to products by code. Column names and types have to match what the order code reads.
    tablas[QStringLiteral("Pedidos")] = test::tablaAccess(
        "Pedidos", {{QStringLiteral("Pedido"), I}, {QStringLiteral("Cliente"), I}}, {{qlonglong(7), qlonglong(2)}});
    tablas[QStringLiteral("Clientes")] =
        test::tablaAccess("Clientes", {{QStringLiteral("Cliente"), I}, {QStringLiteral("ListaPrecio"), I}},
                          {{qlonglong(2), qlonglong(0)}});
    tablas[QStringLiteral("Productos")] =
        test::tablaAccess("Productos",
                          {{QStringLiteral("Codigo"), I},
                           {QStringLiteral("Nombre"), AccessType::Text},
                           {QStringLiteral("Unidad"), AccessType::Text}},
                          {{qlonglong(100), QStringLiteral("Tornillo"), QStringLiteral("Pieza")},
                           {qlonglong(200), QStringLiteral("Cable"), QStringLiteral("Metro")},
                           {qlonglong(300), QStringLiteral("Taquete"), QStringLiteral("Pieza")}});
    // The rows are given in the order 3, 2, 1 so that the test fails if the window takes them as
    // stored instead of sorting by Partida. Money values are integers scaled by 10,000: 199900 is
    // 19.99, 100000 is 10.00 and 15000 is 1.50.
    tablas[QStringLiteral("Partidas")] =
        test::tablaAccess("Partidas",
                          {{QStringLiteral("Pedido"), I},
                           {QStringLiteral("Partida"), I},
                           {QStringLiteral("Codigo"), I},
                           {QStringLiteral("Cantidad"), AccessType::Float},
                           {QStringLiteral("Unitario"), AccessType::Money}},
                          {{qlonglong(7), qlonglong(3), qlonglong(300), 10.0, qlonglong(15000)},
                           {qlonglong(7), qlonglong(2), qlonglong(200), 2.5, qlonglong(100000)},
                           {qlonglong(7), qlonglong(1), qlonglong(100), 3.0, qlonglong(199900)}});
    // Requests for point-of-sale tables are answered from the map above. A name that is not in it
    // yields an empty default table, so a misspelt name here shows up as missing data rather than
    // as an error.
    TfrmSelPedidos::TablaPuntoVenta = [&tablas](const QString &t) { return tablas.value(t); };
    // Product 1 linked to the sales subaccount at position 1.
    sqlFirm(QStringLiteral("INSERT INTO \"productos cuentas\" (idproducto, idcuentacontable, usuario) VALUES (1, ") +
            QString::number(idCuenta) + QStringLiteral(", 'admin')"));
    const int ligada = func->IDCuentaLigadaProducto(1);
    ASSERT_EQ(ligada, idCuenta);
    // The exemption is set on the ledger account and not on the product, so it reaches the order's
    // lines through the link made above. It has to be in place before the order is opened, as the
    // lines are worked out then.
    sqlFirm(QStringLiteral("UPDATE \"catalogo cuentas contables\" SET esexenta = 1 WHERE idcuentacontable = ") +
            QString::number(ligada));
    dbm->TieneFacturaCFD = false;

    func->AbreFacturaPedido(7, 2);
    TfrmAltaFacturacion *w = frmAltaFacturacion;
    ASSERT_NE(w, nullptr) << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(w->EsCBB);
    // NumPedido stays 0 even though the lines came from order 7. The tie between order and invoice
    // is checked after the save, through IDFacturaCompraPorPedido.
    EXPECT_EQ(w->NumPedido, 0);
    EXPECT_EQ(w->IDCliente, c2);
    ASSERT_EQ(w->Lineas.size(), 3u);
    const char *nombres[] = {"Tornillo", "Cable", "Taquete"};
    // 3 x 19.99 = 59.97; 2.5 x 10.00 = 25.00; 10 x 1.50 = 15.00.
    const char *totales[] = {"59.97", "25.00", "15.00"};
    auto *g = w->ui->grdDetalleFactura;
    // Row f must hold line f + 1, whatever the stored order. Column 10 is the line total and here
    // equals quantity x price with nothing added, which is how the exemption shows.
    for (int f = 0; f < 3; ++f) {
        SCOPED_TRACE(f);
        EXPECT_EQ(g->item(f, 1)->text(), QString::number(f + 1));
        EXPECT_EQ(g->item(f, 3)->text(), QString::fromLatin1(nombres[f]));
        EXPECT_EQ(g->item(f, 7)->text(), QStringLiteral("0.00"));
        EXPECT_EQ(g->item(f, 10)->text(), QString::fromLatin1(totales[f]));
        EXPECT_EQ(g->item(f, 15)->text(), QStringLiteral("-1"));
    }
    // 59.97 + 25.00 + 15.00 = 99.97. The same figure must be credited in full to the linked
    // account below, since no part of it goes to IVA.
    EXPECT_EQ(w->ui->edtTotal->text(), QStringLiteral("99.97"));
    guarda(w);
    const qint64 id = idFactura(501);
    ASSERT_GT(id, 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(func->IDFacturaCompraPorPedido(7), int(id));
    EXPECT_EQ(movido(id, "Abono", ligada), Currency::fromString(QStringLiteral("99.97")));
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    dlg->clear();
    // The second attempt still opens a window, but an empty one, with a message naming the order.
    // The first window was closed and destroyed above, so the pointer checked next belongs to the
    // new one.
    func->AbreFacturaPedido(7, 2);
    ASSERT_NE(frmAltaFacturacion, nullptr);
    EXPECT_TRUE(frmAltaFacturacion->Lineas.empty());
    EXPECT_TRUE(dlg->texts().contains(QStringLiteral("El pedido 7 ya está facturado.")))
        << dlg->texts().join(QLatin1Char('|')).toStdString();
    TfrmSelPedidos::TablaPuntoVenta = nullptr;
}

// A goods invoice of the earlier scheme: the product by its code (a bought
// product, with its linked sales subaccount, its price at the date and its
// unit), the quantity, no discount; saved with its entry and its unit.
TEST_F(Facturacion, BienesPorClaveDeProducto) {
    const int tornillo = productoComprado(40, "Tornillo de acero", "TOR-1");
    ASSERT_GT(tornillo, 0);
    // The unit is stored before the window opens and is expected to travel from the product to the
    // unit box and on to the saved detail row, which is checked at the end.
    sqlFirm(QStringLiteral("UPDATE productos SET unimedproducto = 'PZA' WHERE idproducto = ") +
            QString::number(tornillo));
    TfrmAltaFacturacion *w = abre("mniFacBienesMN");
    ASSERT_NE(w, nullptr);
    // When this environment variable is set, pictures of the window are saved using its value as
    // the start of the file name. They are for looking at; the checks run the same without them.
    if (getenv("QV_CAPTURA"))
        w->grab().save(QString::fromLocal8Bit(getenv("QV_CAPTURA")) + QStringLiteral("_datos.png"));
    auto *u = w->ui.get();
    cliente(w, "2");
    // Moves on from the invoice data to the capture of lines, where the product code, quantity and
    // price are typed.
    QTest::mouseClick(u->btnSiguiente, Qt::LeftButton);
    enter(u->edtClaveProducto, QStringLiteral("TOR-1"));
    EXPECT_EQ(w->IDProducto, tornillo);
    EXPECT_EQ(u->mmoArticulo->toPlainText(), QStringLiteral("Tornillo de acero"));
    EXPECT_EQ(u->cbxUniMed->currentText(), QStringLiteral("PZA"));  // the product's unit
    enter(u->edtCantidad, QStringLiteral("10"));
    // The price keeps six decimals and the amount is rounded afterwards: 10 x 12.345678 =
    // 123.45678, shown as 123.46. IVA at 16 % is 19.75, and the total 143.21. Rounding the price
    // first to 12.35 would give 123.50 instead.
    enter(u->edtPrecio, QStringLiteral("12.345678"));
    EXPECT_EQ(u->edtSubtotalB->text(), QStringLiteral("123.46"));
    EXPECT_EQ(u->edtIVAB->text(), QStringLiteral("19.75"));
    EXPECT_EQ(u->edtTotalB->text(), QStringLiteral("143.21"));
    QTest::mouseClick(u->btnAgregarPartida, Qt::LeftButton);
    ASSERT_EQ(w->Lineas.size(), 1u) << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(u->grdDetalleFactura->item(0, 3)->text(), QStringLiteral("Tornillo de acero"));
    // The line total sits in column 11 for goods, where the CBB tests of this file read it from
    // column 10.
    EXPECT_EQ(u->grdDetalleFactura->item(0, 11)->text(), QStringLiteral("143.21"));
    EXPECT_TRUE(u->cbxUniMed->currentText().isEmpty());  // no product in capture, no unit
    if (getenv("QV_CAPTURA"))
        w->grab().save(QString::fromLocal8Bit(getenv("QV_CAPTURA")) + QStringLiteral("_detalle.png"));
    // The folio has to be read before saving, because a successful save moves the window on to the
    // next one. The query below also asks for the empty series, a non-electronic invoice and a
    // customer invoice, as the folio number by itself does not identify the row.
    const qint64 numero = w->ui->edtNumFactura->text().toLongLong();
    guarda(w);
    const qint64 id = uno(QStringLiteral("SELECT idfactura FROM facturas WHERE idempresa = 1 AND serie = '' AND "
                                         "eselectronica = 0 AND tipofactura = 'Cliente' AND numfactura = :v"),
                          numero);
    ASSERT_GT(id, 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(texto(QStringLiteral("SELECT clasificacionfac FROM facturas WHERE idfactura = :v"), id),
              QStringLiteral("Bienes"));
    EXPECT_EQ(texto(QStringLiteral("SELECT unimedproducto FROM \"facturas detalles\" WHERE idfactura = :v"), id),
              QStringLiteral("PZA"));
    EXPECT_EQ(movido(id, "Abono", idCuenta), Currency::fromString(QStringLiteral("123.46")));
    EXPECT_EQ(movido(id, "Cargo"), Currency::fromString(QStringLiteral("143.21")));
    EXPECT_EQ(movido(id, "Cargo"), movido(id, "Abono"));
}

// The customer through the search dialog's hand-back, the salesman by his
// number; a refused save makes leaving ask first, and "No" keeps the window.
TEST_F(Facturacion, ClientePorBusquedaVendedorPorNumeroYSalirConPendientes) {
    TfrmAltaFacturacion *w = abre();
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    QTest::mouseClick(u->btnBuscarClientes, Qt::LeftButton);
    // A QPointer turns null by itself when the dialog is destroyed, so it does not dangle after
    // the dialog hands back its customer and closes.
    QPointer<TfrmBusquedaClientes> bc = frmBusquedaClientes;
    ASSERT_FALSE(bc.isNull());
    const QString nombre = texto(QStringLiteral("SELECT nomcliente FROM clientes WHERE idcliente = :v"), c2);
    // The entries of the box read "name - number", so the text searched for is the customer's name
    // followed by " - 2". findText gives -1 when there is no such entry, hence the check that
    // follows.
    const int i = bc->ui->cbxNomCliente->findText(nombre + QStringLiteral(" - 2"));
    ASSERT_GE(i, 0) << nombre.toStdString();
    bc->ui->cbxNomCliente->setCurrentIndex(i);
    QTest::mouseClick(bc->ui->btnSalida, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w->IDCliente, c2);
    EXPECT_EQ(u->edtNumCliente->text(), QStringLiteral("2"));
    EXPECT_EQ(u->edtNomCliente->text(), nombre);
    // Its credit limit makes it a sale on credit.
    EXPECT_EQ(u->cbxTipoPagoFac->currentText(), QStringLiteral("CRÉDITO"));

    enter(u->edtNumVendedor, QStringLiteral("1"));
    EXPECT_EQ(u->edtNomVendedor->text(), QStringLiteral("LAURA RAMIREZ SOTO"));
    EXPECT_GT(w->IDVendedor, 0);
    // A number that names no salesman must clear the one found before, both the id and the name,
    // so that the invoice is not saved with salesman 1 while the field says 99.
    enter(u->edtNumVendedor, QStringLiteral("99"));
    EXPECT_EQ(w->IDVendedor, 0);
    EXPECT_TRUE(u->edtNomVendedor->text().isEmpty());

    // The concept through the concept picker's hand-back: the customer's own
    // concept with its sales subaccount.
    QTest::mouseClick(u->btnSiguiente, Qt::LeftButton);
    QTest::mouseClick(u->btnBuscarRedaccion, Qt::LeftButton);
    QPointer<TfrmBusquedaProductos> bp = frmBusquedaProductos;
    ASSERT_FALSE(bp.isNull());
    // The concept is picked by a double click on the cell of column 2 with this text, and the
    // dialog then hands back the product, its wording and its sales account at once.
    ASSERT_TRUE(dobleClic(bp->ui->grdProd, 2, QStringLiteral("Servicio de consultoría")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_GT(w->IDProducto, 0);
    EXPECT_EQ(u->mmoRedaccion->toPlainText(), QStringLiteral("Servicio de consultoría"));
    EXPECT_EQ(w->IDCuentaPartida, idCuenta);
    // Above the customer's credit of 50,000.00.
    enter(u->edtCantidadServ, QStringLiteral("1"));
    // 1 x 60,000.00 is already above the limit before IVA. The line itself is accepted, since the
    // credit is checked when the invoice is saved.
    enter(u->edtPrecioServ, QStringLiteral("60000"));
    QTest::mouseClick(u->btnAgregarRedaccion, Qt::LeftButton);
    ASSERT_EQ(w->Lineas.size(), 1u) << dlg->texts().join(QLatin1Char('|')).toStdString();
    // The fingerprint is taken after the capture and just before the save, so a difference
    // afterwards can come only from the save. It covers the counts of invoices, detail lines,
    // ledger movements and purchases.
    const Huella antes = huella();
    dlg->clear();
    guarda(w);
    EXPECT_EQ(huella(), antes);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("No hay suficiente crédito disponible para realizar la factura de "
                                              "crédito.  No se guardó la factura"));
    dlg->clear();
    dlg->answer(ui::Answer::No);
    // The refused save left its line in the window, so leaving asks first. The deferred deletions
    // are sent even after "No", to prove that the window had not been marked for destruction.
    QTest::mouseClick(u->btnSalir, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Tiene información pendiente de guardar ¿Desea salir?"));
    ASSERT_NE(frmAltaFacturacion, nullptr);
    EXPECT_TRUE(w->isVisible());
    // With "Yes" the same button closes the window, the global pointer goes back to null and the
    // menu is shown again.
    dlg->answer(ui::Answer::Yes);
    QTest::mouseClick(u->btnSalir, Qt::LeftButton);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmAltaFacturacion, nullptr);
    EXPECT_TRUE(frmMenuPublico->isVisible());
}

// A lease company's rent receipt keeps the cadastral number and location of
// the property, shown again with the receipt; a cancelled folio (customer 0,
// "CANCELADA") stores its header alone, with no lines and no entry.
TEST_F(Facturacion, ArrendamientoYFolioCancelado) {
    const QString clave = dbm->ClaveEmpresa;
    // The company key is changed just around the opening and put back at once, so the lease panel
    // has to be decided while the window opens. The rest of the test runs under the usual key.
    dbm->ClaveEmpresa = QStringLiteral("ARRENDAMIENTO");
    TfrmAltaFacturacion *w = abre("mniRecArrendamiento");
    dbm->ClaveEmpresa = clave;
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    EXPECT_TRUE(u->pnlArrendamiento->isVisibleTo(w));
    cliente(w, "2");
    u->edtNumPredial->setText(QStringLiteral("PRED-0042"));
    u->mmoUbicacion->setPlainText(QStringLiteral("ubicada en PRIMERO DE MAYO No. 100"));
    linea(w, "5", "1", "8000");
    guarda(w);
    const qint64 recibo = uno(QStringLiteral("SELECT idfactura FROM facturas WHERE serie = 'RH' AND numfactura = 1"));
    ASSERT_GT(recibo, 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(dlg->texts().contains(QStringLiteral("El recibo se guardó correctamente")));
    EXPECT_EQ(texto(QStringLiteral("SELECT numpredial FROM \"facturas arrendamiento\" WHERE idfactura = :v"), recibo),
              QStringLiteral("PRED-0042"));
    // The save cleared the window for the next receipt, so typing folio 1 reads the receipt back
    // from the database. The property data seen now is what was stored and not what was left in
    // the fields.
    enter(u->edtNumFactura, QStringLiteral("1"));
    EXPECT_EQ(u->edtNumPredial->text(), QStringLiteral("PRED-0042"));
    EXPECT_EQ(u->mmoUbicacion->toPlainText(), QStringLiteral("ubicada en PRIMERO DE MAYO No. 100"));
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The folio spoilt on paper: registered against customer 0.
    sqlFirm(QStringLiteral("INSERT INTO clientes (idempresa, idsucursal, numcliente, idmoneda, nomcliente, rfc, "
                           "tipopersona, tipocliente, fecharegistro, usuario) SELECT idempresa, idsucursal, 0, "
                           "idmoneda, 'CANCELADA', rfc, tipopersona, tipocliente, fecharegistro, usuario FROM "
                           "clientes WHERE idcliente = ") +
            QString::number(c2));
    w = abre();
    ASSERT_NE(w, nullptr);
    // Customer 0 turns the document into a cancelled folio. No line is captured after it, and the
    // save must accept that, unlike an ordinary invoice.
    cliente(w, "0");
    EXPECT_TRUE(w->EsCancelada);
    const Huella antes = huella();
    guarda(w);
    const qint64 id = idFactura(501);
    ASSERT_GT(id, 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(texto(QStringLiteral("SELECT estadoregistro FROM facturas WHERE idfactura = :v"), id),
              QStringLiteral("Cancelado"));
    const Huella despues = huella();
    // Exactly one header is added, with detail lines and ledger movements unchanged. The purchases
    // count also goes up by one for the cancelled folio, so it is not expected to stay equal.
    EXPECT_EQ(despues.facturas, antes.facturas + 1);
    EXPECT_EQ(despues.detalles, antes.detalles);
    EXPECT_EQ(despues.movimientos, antes.movimientos);
    EXPECT_EQ(despues.compras, antes.compras + 1);
}

// Each case prepares one obstacle, captures a document with at least one line, tries to save it
// and checks the message, the field left in focus and that the table counts did not move. The
// cases share one database, so what a case changes is undone at the end of its turn.
TEST_F(Facturacion, RechazosDicenPorQueYNoEscribenNada) {
    const struct Caso {
        const char *nombre;
        // What changes before the window opens (SinRFC: the customer names
        // an RFC no register row holds; Cerrado: June is closed).
        enum { Nada, Vigencia, SinTasa, Honorarios, SinRFC, Cerrado, CerradoSinRFC } antes;
        // The lambdas have no capture, so they can call helpers that need no fixture object;
        // anything that does need one has to go through the first parameter, which receives *this.
        std::function<void(Facturacion &, TfrmAltaFacturacion *)> captura;  // the document
        QString mensaje;
        const char *foco;
        // When false, the expected text is mensaje followed by " No se guardó la factura". Several
        // messages end in a space of their own, which makes two spaces at the joint; the
        // comparison is exact, so those spaces must be kept.
        bool soloMensaje = false;  // the period check says its text alone
    } casos[] = {
        {"folio fuera del rango", Caso::Nada,
         [](Facturacion &, TfrmAltaFacturacion *w) {
             cliente(w, "2");
             linea(w, "5", "1", "100");
             // The folio is changed last, with the document otherwise complete, so the range is
             // the one thing wrong with it. The authorised range must end below 1501 for this case
             // to work.
             enter(w->ui->edtNumFactura, QStringLiteral("1501"));
         },
         QStringLiteral(" El número de folio no está dentro del rango autorizado. "), "edtNumFactura"},
        {"fecha pasada la vigencia", Caso::Vigencia,
         [](Facturacion &, TfrmAltaFacturacion *w) {
             cliente(w, "2");
             linea(w, "5", "1", "100");
         },
         QStringLiteral(" La fecha de la factura no está dentro del rango autorizado. "), "edtNumFactura"},
        {"año sin tasa de IVA", Caso::SinTasa,
         [](Facturacion &, TfrmAltaFacturacion *w) {
             cliente(w, "2");
             linea(w, "5", "1", "100");
         },
         QStringLiteral("No está capturado el porcentaje de IVA del ejercicio 2026. "), "dtpFecha"},
        {"sin cliente", Caso::Nada,
         [](Facturacion &, TfrmAltaFacturacion *w) {
             cliente(w, "2");
             linea(w, "5", "1", "100");
             // A number that names no customer of the company.
             cliente(w, "999");
         },
         QStringLiteral("No ha seleccionado correctamente al cliente. "), "edtNumCliente"},
        {"retenciones de la fila", Caso::Honorarios,
         [](Facturacion &, TfrmAltaFacturacion *w) {
             // Captured for an individual (no withholding), then billed to a
             // legal entity, who must withhold.
             cliente(w, "3");
             // Two lines are captured without withholdings, and the message names row 1 alone: the
             // check stops at the first row that fails. The focus is not checked for this case,
             // hence the nullptr.
             linea(w, "6", "1", "100");
             linea(w, "6", "1", "200");
             cliente(w, "2");
         },
         QStringLiteral("Este tipo de gasto debe tener retenciones de iva e isr, verifique. Fila: 1. "), nullptr},
        {"rfc sin registro", Caso::SinRFC,
         [](Facturacion &, TfrmAltaFacturacion *w) {
             cliente(w, "2");
             linea(w, "5", "1", "100");
         },
         QStringLiteral("No se encuentra el rfc seleccionado. "), "edtNumCliente"},
        {"mes cerrado", Caso::Cerrado,
         [](Facturacion &, TfrmAltaFacturacion *w) {
             cliente(w, "2");
             linea(w, "5", "1", "100");
         },
         QStringLiteral("Ya está cerrado el mes, no puede agregar más información. "), "dtpFecha", true},
        // The period is checked first: its text alone.
        {"mes cerrado y rfc sin registro", Caso::CerradoSinRFC,
         [](Facturacion &, TfrmAltaFacturacion *w) {
             cliente(w, "2");
             linea(w, "5", "1", "100");
         },
         QStringLiteral("Ya está cerrado el mes, no puede agregar más información. "), "dtpFecha", true},
    };
    const qint64 idCliente2 =
        uno(QStringLiteral("SELECT idcliente FROM clientes WHERE idempresa = 1 AND numcliente = 2"));
    // The RFC is read once, before a case overwrites it, since this is the sole copy from which it
    // can be restored. The assertion makes sure that there is something to put back.
    const QString rfcCliente2 = texto(QStringLiteral("SELECT rfc FROM clientes WHERE idcliente = :v"), idCliente2);
    ASSERT_FALSE(rfcCliente2.trimmed().isEmpty());
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        if (k.antes == Caso::Vigencia)
            sqlFirm(
                QStringLiteral("UPDATE \"empresas folios\" SET fechafinal = '2026-05-31 23:59:59' WHERE "
                               "nomcomprobante = 'Factura CBB'"));
        // No IVA rate up to the document's year.
        if (k.antes == Caso::SinTasa)
            sqlFirm(
                QStringLiteral("UPDATE \"porcentajes anuales\" SET ejercicio = ejercicio + 100 WHERE "
                               "tipoporcentaje = 'IVA'"));
        // Two flags instead of comparing the enum each time, because the combined case needs both
        // obstacles and both clean-ups. Setup and undo use the same flags and so stay paired.
        const bool sinRFC = k.antes == Caso::SinRFC || k.antes == Caso::CerradoSinRFC;
        const bool cerrado = k.antes == Caso::Cerrado || k.antes == Caso::CerradoSinRFC;
        if (sinRFC) {
            const QString sql = QStringLiteral("UPDATE clientes SET rfc = 'ZAZZ010101ZZ9' WHERE idcliente = ") +
                                QString::number(idCliente2);
            sqlFirm(sql);
        }
        if (cerrado)
            sqlFirm(QStringLiteral(
                "INSERT INTO \"mes cierres\" (idempresa, ejercicio, mes, cerrado) VALUES (1, 2026, 6, 1)"));
        // As with the other obstacles, this comes before abre, so the window opens with the issuer
        // already an individual and the fees account in force.
        if (k.antes == Caso::Honorarios) {
            dbm->TipoPersona = QStringLiteral("Física");
            cuentaFija(QStringLiteral("Honorarios externos personas físicas"), false);
        }
        TfrmAltaFacturacion *w = abre();
        ASSERT_NE(w, nullptr);
        k.captura(*this, w);
        // Without this check, a case whose capture failed could be refused for having no lines and
        // seem to be a different refusal.
        ASSERT_FALSE(w->Lineas.empty()) << dlg->texts().join(QLatin1Char('|')).toStdString();
        const Huella antes = huella();
        dlg->clear();
        guarda(w);
        EXPECT_EQ(huella(), antes);
        EXPECT_EQ(dlg->lastText(), k.soloMensaje ? k.mensaje : k.mensaje + QStringLiteral(" No se guardó la factura"));
        if (k.foco) {
            // (offscreen the window is never active: the field it keeps in focus)
            ASSERT_NE(w->focusWidget(), nullptr);
            EXPECT_EQ(w->focusWidget()->objectName(), QString::fromLatin1(k.foco));
        }
        // After a refused save the window asks before it closes. Clearing the flag lets close() go
        // through without a question, so the next case can open a new window.
        w->GuardadoRechazado = false;
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The issuer, the fixed account and the folio's end date are put back after every case,
        // whether changed or not; for the untouched ones this writes the usual values again.
        dbm->TipoPersona = tipoPersona;
        cuentaFija(QStringLiteral("Servicios"), false);
        sqlFirm(
            QStringLiteral("UPDATE \"empresas folios\" SET fechafinal = '2027-12-31 23:59:59' WHERE "
                           "nomcomprobante = 'Factura CBB'"));
        // Moving the rates 100 years on and then back is exact for each IVA row, so the original
        // years need not be remembered. It must run just for the case that moved them, or the
        // rates would end up 100 years early.
        if (k.antes == Caso::SinTasa)
            sqlFirm(
                QStringLiteral("UPDATE \"porcentajes anuales\" SET ejercicio = ejercicio - 100 WHERE "
                               "tipoporcentaje = 'IVA'"));
        if (sinRFC) {
            // The value is bound as a parameter, since it is read from the data and may hold
            // characters such as a quote or an ampersand that should not be pasted into the
            // statement.
            db::Query q(firm(), QStringLiteral("UPDATE clientes SET rfc = :rfc WHERE idcliente = :id"));
            q.bind(QStringLiteral("rfc"), rfcCliente2).bind(QStringLiteral("id"), idCliente2);
            q.exec();
        }
        if (cerrado)
            sqlFirm(QStringLiteral("DELETE FROM \"mes cierres\" WHERE idempresa = 1 AND ejercicio = 2026 AND mes = 6"));
    }
}

// Text that is not a number is refused at its field as the line is typed,
// which keeps the focus; the line is not added.
TEST_F(Facturacion, LetrasEnCantidadPrecioDescuentoOTipoDeCambio) {
    // The bad texts hold a capital letter O where a zero belongs: "2O", "1OO", "17.5O". Each row
    // has exactly one, in the field named by campo, and the other values are valid, so the refusal
    // can come from that field alone.
    const struct {
        const char *item, *campo, *cantidad, *precio, *descuento, *tipoCambio;
    } casos[] = {{"mniFacCBB", "edtCantidadServ", "2O", "100", "", ""},
                 {"mniFacCBB", "edtPrecioServ", "2", "1OO", "", ""},
                 {"mniFacCBB", "edtDesctoServ", "2", "100", "1O", ""},
                 {"mniFacCBBDls", "edtTipoCambio", "2", "100", "", "17.5O"}};
    for (const auto &k : casos) {
        SCOPED_TRACE(k.campo);
        TfrmAltaFacturacion *w = abre(k.item);
        ASSERT_NE(w, nullptr);
        dlg->clear();
        QString malo;
        // A bad exchange rate is refused as soon as it is entered, so this case needs neither a
        // customer nor a line. The other cases go through the line capture, where their fields
        // are.
        if (*k.tipoCambio) {
            enter(w->ui->edtTipoCambio, QString::fromLatin1(k.tipoCambio));
            malo = QString::fromLatin1(k.tipoCambio);
        } else {
            cliente(w, "2");
            linea(w, "5", k.cantidad, k.precio, k.descuento);
            // Finds which of the three texts is the bad one by its letter O, as the message must
            // quote it just as typed. An empty discount contains no O and is passed over.
            for (const char *t : {k.cantidad, k.precio, k.descuento})
                if (QString::fromLatin1(t).contains(QLatin1Char('O'))) malo = QString::fromLatin1(t);
        }
        EXPECT_TRUE(
            dlg->texts().contains(QStringLiteral("'") + malo + QStringLiteral("' no es un valor numérico válido.")))
            << dlg->texts().join(QLatin1Char('|')).toStdString();
        // The field is looked up by its object name as a QLineEdit, so campo must match the name
        // in the form. Keeping the focus there lets the user correct the text straight away.
        EXPECT_EQ(w->focusWidget(), w->findChild<QLineEdit *>(QString::fromLatin1(k.campo)));
        EXPECT_TRUE(w->Lineas.empty());
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The save is made to fail at its second detail line, after the header and the first line have
// been sent. Neither may remain, and a second try with the same window must then succeed under the
// same folio.
TEST_F(Facturacion, UnRechazoEnLaSegundaLineaNoDejaEncabezado) {
    TfrmAltaFacturacion *w = abre();
    ASSERT_NE(w, nullptr);
    cliente(w, "2");
    linea(w, "5", "2", "500");
    linea(w, "5", "1", "250");
    ASSERT_EQ(w->Lineas.size(), 2u);
    const Huella antes = huella();
    int detalles = 0;
    {
        // The hook is consulted for stored procedure calls while the save runs. Returning nullopt
        // lets a call go on as usual; returning a value stands in for its result. The first detail
        // call passes and the second gives -1, which the window takes as a refusal. The inner
        // braces end the hook, so the retry below runs without it.
        db::ScopedProcedureHook gancho([&](const db::ProcedureInfo &info, db::Connection &) -> std::optional<int> {
            // The name is normalised before comparing, so the text here has to be in the
            // normalised form, in lower case; other procedures, such as the one for the header,
            // are let through.
            if (db::normaliseProcedureName(info.name) != QStringLiteral("stpaltafacturadetalle")) return std::nullopt;
            return ++detalles == 2 ? std::optional<int>(-1) : std::nullopt;
        });
        dlg->clear();
        guarda(w);
    }
    // Exactly two calls show that the refusal came at the second line and that the save did not
    // carry on or start again after it.
    EXPECT_EQ(detalles, 2);
    EXPECT_EQ(huella(), antes);
    EXPECT_EQ(idFactura(501), 0);
    // No transaction may be left open after the refusal. If one were, the unchanged counts above
    // could hold while the retry was working inside unfinished work.
    EXPECT_EQ(firm().transactionDepth(), 0);
    EXPECT_TRUE(dlg->lastText().endsWith(QStringLiteral(" No se guardó la factura"))) << dlg->lastText().toStdString();
    // The lines stay for another try, which keeps the folio given back.
    ASSERT_EQ(w->Lineas.size(), 2u);
    // The hook is gone, so the same two lines are now saved, and under folio 501 again: the
    // refused attempt did not use the number up.
    guarda(w);
    EXPECT_GT(idFactura(501), 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
}

}  // namespace
