// The REVERSE receiver addenda of the invoice window and the retailer's CFDI
// reception service.  The service lives outside this machine: its client is
// checked against a local test server for the request it sends (SOAP 1.1,
// SOAPAction, the CFDI carried as escaped text in XMLCFD), the answer it
// reads (status and error description shown to the user, the answer kept in
// the memo), a SOAP fault and an unreachable server.
#include "ComplementosFixture.h"
#include "ui_TfrmAltaFacElecV33.h"

#include "cfdi/bindings/AddendaReverse_Obj.h"
#include "cfdi/bindings/reversexsd.h"
#include "platform/money/AmountText.h"
#include "platform/ui/Modal.h"
#include "sales/factura/RecepcionCFD.h"
#include "sales/factura/TfrmAddendas.h"
#include "ui_TfrmAddendas.h"
#include "Oraculo.h"
#include "tests/support/ServidorPrueba.h"

#include <QDir>
#include <functional>

using namespace complementos;
using prueba::PeticionHttp;
using prueba::RespuestaHttp;
using qv::Currency;
using qv::sales::RecepcionCFD;

namespace {

RespuestaHttp respuestaRecepcion(const QString &resultado) {
    RespuestaHttp r;
    QString escapado = resultado.toHtmlEscaped();
    r.cuerpo = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
                              "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><RecibeCFDResponse "
                              "xmlns=\"http://tempuri.org/\"><RecibeCFDResult>%1</RecibeCFDResult></RecibeCFDResponse>"
                              "</soap:Body></soap:Envelope>")
                   .arg(escapado)
                   .toUtf8();
    return r;
}

class Addenda : public ComplementosTest {
protected:
    void SetUp() override {
        ComplementosTest::SetUp();
        // The 4 % withheld from freight: the demo's municipality is not
        // waived here (the demo lists it among the RFCs without withholdings).
        if (IsSkipped()) return;
        sqlCentral(QStringLiteral("DELETE FROM \"rfc sin retenciones\" WHERE rfc = 'MCI7306249Y1'"));
        ASSERT_NE(abre("33"), nullptr);
        u->chkAddendaREVERSE->setVisible(true);
    }
    void TearDown() override {
        RecepcionCFD::Direccion = [] { return QString(); };
        ComplementosTest::TearDown();
    }
    // One freight line to the company: 2 × 500.00 = 1,000.00, its IVA at
    // 16 % 160.00 and the 4 % of IVA withheld on freight 1,000.00 × 0.04 =
    // 40.00; total 1,000.00 + 160.00 − 40.00 = 1,120.00.
    void lineaFlete() {
        linea();  // makes the subaccount taxed and finds the product
        u->btnLimpiar->click();
        cliente();
        sqlFirm(QStringLiteral("UPDATE \"catalogo cuentas contables\" SET nomcuentafijo = 'Fletes y acarreos' "
                               "WHERE idcuentacontable = (SELECT s.idcuentacontable FROM \"catalogo cuentas "
                               "contables\" s JOIN \"catalogo cuentas contables\" m ON m.idcuentacontable = "
                               "s.idctamayor WHERE s.idempresa = 1 AND m.nomcuentafijo = 'VENTAS' AND s.posicion = 1)"));
        linea("2", "500");
    }
    // The freight invoice saved and stamped through the provider set up in
    // the folio settings, then looked up in the consult window; the stamped
    // file the save left in the output folder.
    QString timbrada() {
        servidor = std::make_unique<prueba::ServidorPrueba>([](const PeticionHttp &p) {
            return prueba::respuestaTimbrado(p, QStringLiteral("7A1C2B3D-4E5F-4A6B-8C7D-0000000000B2"));
        });
        preparaTimbrado();
        lineaFlete();
        dlg->clear();
        const int id = guarda();
        EXPECT_GT(id, 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
        const QStringList xml = QDir(salida.path()).entryList({QStringLiteral("*.xml")}, QDir::Files);
        EXPECT_EQ(xml.size(), 1) << xml.join(QLatin1Char(' ')).toStdString();
        // The clerk finds it again to add the retailer's addenda.
        consultaGuardada("33", id);
        dlg->clear();
        return xml.isEmpty() ? QString() : QDir(salida.path()).filePath(xml.first());
    }
    void filaPedido(int r, QStringList celdas) {
        qv::ui::Grid *g = u->grdPedidosRev;
        while (g->rowCount() <= r) g->addRow();
        g->setRow(r, celdas, 1);
    }
    void filaArticulo(int r, QStringList celdas) {
        qv::ui::Grid *g = u->grdArticulosRev;
        while (g->rowCount() <= r) g->addRow();
        g->setRow(r, celdas, 1);
    }
};

TEST_F(Addenda, UnsavedInvoiceShowsTheTabWithoutSending) {
    lineaFlete();
    u->edtNumProveedor->setText(QStringLiteral("4411"));
    u->edtNumTienda->setText(QStringLiteral("27"));
    u->chkAddendaREVERSE->click();
    ASSERT_TRUE(u->chkAddendaREVERSE->isChecked());
    EXPECT_TRUE(u->pgcFactura->isTabVisible(u->pgcFactura->indexOf(u->tbsAddenda)));
    EXPECT_EQ(u->pgcFactura->currentWidget(), u->tbsAddenda);
    EXPECT_FALSE(u->btnInsertaAddendaRev->isVisibleTo(w));
    EXPECT_FALSE(u->btnEnviarWS->isVisibleTo(w));
    EXPECT_EQ(u->edtProveedorRev->text(), QStringLiteral("4411"));
    EXPECT_EQ(u->edtTiendaRev->text(), QStringLiteral("27"));
    EXPECT_EQ(u->edtFechaRemisionRev->text(), QStringLiteral("15/06/2026"));
    EXPECT_EQ(u->edtOtrosImpRev->text(), QStringLiteral("40.00"));
    EXPECT_EQ(u->edtTotalRev->text(), QStringLiteral("1,120.00"));
    u->chkAddendaREVERSE->click();
    EXPECT_FALSE(u->pgcFactura->isTabVisible(u->pgcFactura->indexOf(u->tbsAddenda)));
}

TEST_F(Addenda, ReverseContentTakesTheTabTheTotalsAndTheValidRows) {
    const QString timbrado = timbrada();
    ASSERT_FALSE(timbrado.isEmpty());
    // An invoice in pesos states the firm's currency id of pesos.
    const int pesos = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
    ASSERT_GT(pesos, 0);
    u->chkAddendaREVERSE->click();
    u->edtProveedorRev->setText(QStringLiteral("4411"));
    u->edtCantBultosRev->setText(QStringLiteral("3"));
    u->edtCantPedidosRev->setText(QStringLiteral(" 2 "));
    u->cbxTipoBultoRev->setCurrentIndex(1);
    filaPedido(1, {"4411", "A15", "900", "27", "10"});
    filaPedido(2, {"4411", "", "901", "27", "5"});   // without remission: left out
    filaPedido(3, {"4411", "A15", "0", "27", "5"});  // folio 0: left out
    filaPedido(4, {"4411", "A15", "902", "27", ""});
    filaArticulo(1, {"4411", "A15", "900", "27", " 750100 ", "10", "12.5", "0", "16"});
    filaArticulo(2, {"", "A15", "900", "27", "750101", "1", "1", "0", "16"});
    // No reception service is set up: "Insertar" adds the addenda to the
    // stamped file and then says so.
    u->btnInsertaAddendaRev->click();
    EXPECT_EQ(dlg->lastText(), QStringLiteral("No está configurada la dirección del servicio de recepción de CFD."));
    const QByteArray conAddenda = leeArchivo(timbrado);
    EXPECT_TRUE(conAddenda.contains("DSCargaRemisionProv"));
    auto *doc = AddendaReverse_Obj::AddendaReverse().Addenda;
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->Get_Remision()->Count(), 1);
    auto *r = doc->Get_Remision()->Get_Remision(0);
    EXPECT_EQ(r->Get_Proveedor(), 4411);
    EXPECT_EQ(r->Get_FechaRemision(), QStringLiteral("2026-06-15"));
    EXPECT_EQ(r->Get_TipoMoneda(), pesos);
    EXPECT_EQ(r->Get_TipoBulto(), 2);
    EXPECT_EQ(r->Get_CantidadBultos(), QStringLiteral("3"));
    EXPECT_EQ(r->Get_Subtotal(), QStringLiteral("1000"));
    EXPECT_EQ(r->Get_IVA(), QStringLiteral("160"));
    EXPECT_EQ(r->Get_OtrosImpuestos(), QStringLiteral("40"));
    EXPECT_EQ(r->Get_Total(), QStringLiteral("1120"));
    EXPECT_EQ(r->Get_CantidadPedidos(), 2);
    EXPECT_EQ(r->Get_Cita(), 0);
    ASSERT_EQ(doc->Get_Pedidos()->Count(), 2);
    EXPECT_EQ(doc->Get_Pedidos()->Get_Pedidos(0)->Get_FolioPedido(), 900);
    EXPECT_EQ(doc->Get_Pedidos()->Get_Pedidos(1)->Get_FolioPedido(), 902);
    EXPECT_EQ(doc->Get_Pedidos()->Get_Pedidos(1)->Get_CantidadArticulos(), 0);
    ASSERT_EQ(doc->Get_Articulos()->Count(), 1);
    EXPECT_EQ(doc->Get_Articulos()->Get_Articulos(0)->Get_Codigo(), QStringLiteral("750100"));
    EXPECT_EQ(doc->Get_Articulos()->Get_Articulos(0)->Get_CostoNetoUnidadCompra(), QStringLiteral("12.5"));

    // A blank order count stops before anything is built: the clerk is
    // told, the file stays as it was.
    u->edtCantPedidosRev->clear();
    dlg->clear();
    u->btnInsertaAddendaRev->click();
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("'' no es un valor entero válido.")});
    EXPECT_EQ(leeArchivo(timbrado), conAddenda);

    // A mistyped number of the tab or of an order row is told, never sent
    // as 0; the file stays as it was.
    u->edtCantPedidosRev->setText(QStringLiteral("2"));
    struct Caso {
        const char *nombre;
        std::function<void()> estropea, repara;
        const char *mensaje;
    } casos[] = {
        {"proveedor", [this] { u->edtProveedorRev->setText(QStringLiteral("44l1")); },
         [this] { u->edtProveedorRev->setText(QStringLiteral("4411")); }, "'44l1' no es un valor entero válido"},
        {"tienda del pedido", [this] { filaPedido(1, {"4411", "A15", "900", "2y", "10"}); },
         [this] { filaPedido(1, {"4411", "A15", "900", "27", "10"}); }, "'2y' no es un valor entero válido"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        k.estropea();
        dlg->clear();
        u->btnInsertaAddendaRev->click();
        EXPECT_EQ(dlg->texts(), QStringList{QString::fromUtf8(k.mensaje)});
        EXPECT_EQ(leeArchivo(timbrado), conAddenda);
        k.repara();
    }
}

TEST_F(Addenda, InsertingAddsTheAddendaToTheStampedFileAndSendsIt) {
    const QString timbrado = timbrada();
    ASSERT_FALSE(timbrado.isEmpty());
    prueba::ServidorPrueba servidor([](const PeticionHttp &) {
        return respuestaRecepcion(QStringLiteral(
            "<ack documentStatus=\"ACCEPTED\"><errorDescription><text>Recibido sin errores</text></errorDescription></ack>"));
    });
    RecepcionCFD::Direccion = [&servidor] { return servidor.url(QStringLiteral("/wseDocRecibo.asmx")) + "?WSDL"; };
    u->chkAddendaREVERSE->click();
    EXPECT_TRUE(u->btnInsertaAddendaRev->isVisibleTo(w));
    EXPECT_TRUE(u->btnEnviarWS->isVisibleTo(w));
    u->edtCantPedidosRev->setText(QStringLiteral("1"));
    u->mmoXML->setPlainText(QStringLiteral("antes"));
    u->btnInsertaAddendaRev->click();

    const QByteArray archivo = leeArchivo(timbrado);
    EXPECT_TRUE(archivo.contains("DSCargaRemisionProv")) << archivo.left(300).toStdString();
    EXPECT_TRUE(archivo.contains("TimbreFiscalDigital"));
    ASSERT_EQ(servidor.peticiones().size(), 1);
    const PeticionHttp p = servidor.peticiones().first();
    EXPECT_EQ(p.ruta, QByteArray("/wseDocRecibo.asmx"));
    EXPECT_EQ(p.encabezado("SOAPAction"), QByteArray("\"http://tempuri.org/RecibeCFD\""));
    EXPECT_TRUE(p.encabezado("Content-Type").startsWith("text/xml"));
    QString enviado = prueba::valorDePeticion(p, QStringLiteral("XMLCFD"));
    for (const auto &[entidad, texto] : {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}})
        enviado.replace(QLatin1String(entidad), QLatin1String(texto));
    // What was sent is the stamped file as the addenda left it.
    EXPECT_EQ(enviado, QString::fromUtf8(archivo));
    EXPECT_TRUE(enviado.contains(QStringLiteral("DSCargaRemisionProv")));
    EXPECT_EQ(dlg->lastText(), QStringLiteral("\"ACCEPTED\":Recibido sin errores"));
    EXPECT_TRUE(u->mmoXML->toPlainText().startsWith(QStringLiteral("antes\n \n<ack documentStatus")));
}

TEST_F(Addenda, SendingReportsTheServiceFaultAndAnUnreachableServer) {
    ASSERT_FALSE(timbrada().isEmpty());
    prueba::ServidorPrueba servidor(
        [](const PeticionHttp &) { return prueba::respuestaFalla(QStringLiteral("soap:Server"), QStringLiteral("XML no válido")); });
    RecepcionCFD::Direccion = [&servidor] { return servidor.url(QStringLiteral("/wseDocRecibo.asmx")); };
    u->chkAddendaREVERSE->click();
    u->mmoXML->setPlainText(QStringLiteral("antes"));
    u->btnEnviarWS->click();
    ASSERT_EQ(servidor.peticiones().size(), 1);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("XML no válido"));
    EXPECT_EQ(u->mmoXML->toPlainText(), QStringLiteral("antes"));

    // Cleared box: "Enviar WS" does nothing.
    u->chkAddendaREVERSE->setChecked(false);
    u->btnEnviarWS->click();
    EXPECT_EQ(servidor.peticiones().size(), 1);

    // No service set up, then nobody listening.
    u->chkAddendaREVERSE->setChecked(true);
    RecepcionCFD::Direccion = [] { return QString(); };
    dlg->clear();
    u->btnEnviarWS->click();
    EXPECT_EQ(dlg->lastText(), QStringLiteral("No está configurada la dirección del servicio de recepción de CFD."));
    RecepcionCFD::Direccion = [] { return QStringLiteral("http://127.0.0.1:1/wseDocRecibo.asmx"); };
    dlg->clear();
    u->btnEnviarWS->click();
    EXPECT_TRUE(dlg->lastText().startsWith(QStringLiteral("No se pudo comunicar con el servicio de recepción: ")))
        << dlg->lastText().toStdString();
}

TEST_F(Addenda, AMissingStampedFileEndsSilently) {
    // A stamped invoice whose file was taken out of the output folder.
    const QString timbrado = timbrada();
    ASSERT_FALSE(timbrado.isEmpty());
    ASSERT_TRUE(QFile::remove(timbrado));
    int llamadas = 0;
    prueba::ServidorPrueba servidor([&](const PeticionHttp &) {
        ++llamadas;
        return respuestaRecepcion(QString());
    });
    RecepcionCFD::Direccion = [&servidor] { return servidor.url(); };
    u->chkAddendaREVERSE->click();
    dlg->clear();
    u->edtCantPedidosRev->setText(QStringLiteral("1"));
    u->btnInsertaAddendaRev->click();
    u->btnEnviarWS->click();
    EXPECT_TRUE(dlg->texts().isEmpty());
    EXPECT_EQ(llamadas, 0);
}

TEST_F(Addenda, PepsicoDialogTakesTheHeaderValuesAndHandsThemBack) {
    u->chkAddendaPEPSICO->setVisible(true);
    QStringList vistos;
    {
        qv::ui::ScopedModalDriver driver([&](QDialog &d) {
            auto *a = dynamic_cast<TfrmAddendas *>(&d);
            ASSERT_NE(a, nullptr);
            EXPECT_TRUE(a->windowTitle().endsWith(QStringLiteral("  -  AGREGAR ADDENDA")));
            vistos << a->ui->edtOrdenCompra->text() << a->ui->edtNumProveedor->text();
            a->ui->edtOrdenCompra->setText(QStringLiteral(" OC-77 "));
            a->ui->edtSolicitudPago->setText(QStringLiteral("SP1"));
            a->ui->edtNumProveedor->setText(QStringLiteral("P-9"));
            a->ui->btnOK->click();
        });
        u->chkAddendaPEPSICO->click();
        EXPECT_EQ(driver.opened(), 1);
    }
    // A new window keeps no purchase order: the dialog opens empty.
    EXPECT_EQ(vistos, (QStringList{QString(), QString()}));
    EXPECT_EQ(u->edtOrdenCompra->text(), QStringLiteral("OC-77"));
    EXPECT_EQ(u->edtNumProveedor->text(), QStringLiteral("P-9"));
    EXPECT_EQ(u->grdDetalleFactura->columnWidth(2), 140);
    // Opened again it shows what the window kept, the payment request too;
    // closed without "OK", the values it was opened with stay.
    const auto reabre = [&](const QString &ordenTecleada) {
        QStringList mostrados;
        u->chkAddendaPEPSICO->setChecked(false);
        qv::ui::ScopedModalDriver driver([&](QDialog &d) {
            auto *a = dynamic_cast<TfrmAddendas *>(&d);
            ASSERT_NE(a, nullptr);
            mostrados << a->ui->edtOrdenCompra->text() << a->ui->edtSolicitudPago->text()
                      << a->ui->edtNumProveedor->text();
            if (!ordenTecleada.isEmpty()) a->ui->edtOrdenCompra->setText(ordenTecleada);
            a->reject();
        });
        u->chkAddendaPEPSICO->click();
        EXPECT_EQ(driver.opened(), 1);
        return mostrados;
    };
    EXPECT_EQ(reabre(QStringLiteral("otra")), (QStringList{"OC-77", "SP1", "P-9"}));
    EXPECT_EQ(u->edtOrdenCompra->text(), QStringLiteral("OC-77"));
    EXPECT_EQ(reabre(QString()), (QStringList{"OC-77", "SP1", "P-9"}));
}

TEST(RecepcionCFDCliente, AnswerWithoutTheResultIsAFailure) {
    const auto r = RecepcionCFD::LeeRespuesta(200, QByteArray("<a><b/></a>"));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, QStringLiteral("El servicio de recepción no devolvió respuesta (HTTP 200)."));
    const auto basura = RecepcionCFD::LeeRespuesta(502, QByteArray("no es xml"));
    EXPECT_FALSE(basura.ok);
    EXPECT_EQ(basura.error, QStringLiteral("La respuesta del servicio de recepción no es válida (HTTP 502)."));
    const QByteArray pedido = RecepcionCFD::Peticion(QStringLiteral("<cfdi a=\"1\">&</cfdi>"), QStringLiteral("urn:x"));
    EXPECT_TRUE(pedido.contains("<XMLCFD>&lt;cfdi a=&quot;1&quot;&gt;&amp;&lt;/cfdi&gt;</XMLCFD>")) << pedido.toStdString();
    EXPECT_TRUE(pedido.contains("<RecibeCFD xmlns=\"urn:x\">")) << pedido.toStdString();
}

}  // namespace
