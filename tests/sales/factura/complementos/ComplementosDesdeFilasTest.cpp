// A saved invoice's CFDI built again from the rows its save stored alone (no
// window: the header and lines as leeFacturaGuardada reads them, the
// complements those rows give) is, byte for byte, the document the window
// sealed and sent to the provider when it saved the invoice.
#include "ComplementosFixture.h"
#include "ui_TfrmAltaFacElecV33.h"

#include "Oraculo.h"

#include "cfdi/TCFD.h"
#include "documents/CFDIVenta.h"
#include "documents/ComplementosCFDIVenta.h"
#include "documents/DocumentoVenta.h"
#include "documents/TimbradoCFDI.h"
#include "parties/ReceptorCliente.h"
#include "platform/db/Query.h"
#include "tests/support/CorpusCfdi.h"
#include "tests/support/RelojTimbrado.h"

#include <QDir>
#include <QTemporaryDir>
#include <atomic>

using namespace qv::documents;

using namespace complementos;

namespace {

class ComplementosDesdeFilas : public ComplementosTest {
protected:
    void SetUp() override {
        ComplementosTest::SetUp();
        if (IsSkipped()) return;
        servidor = std::make_unique<prueba::ServidorPrueba>([this](const prueba::PeticionHttp &p) {
            if (rehusa) return prueba::respuestaFallaTimbrado(QStringLiteral("301"), QStringLiteral("XML mal formado"));
            return prueba::respuestaTimbrado(p, QStringLiteral("7A1C2B3D-4E5F-4A6B-8C7D-00000000F147"));
        });
    }
    // The provider refuses the documents sent while it is set.
    std::atomic<bool> rehusa{false};
    // Saves the capture while the provider refuses it: the invoice stays
    // saved without its stamp.  Then its sealed copy is lost (the database
    // refused it and the disk was full: neither it nor the file is there),
    // so the consult window of the version must seal it again from what the
    // save stored.  The id saved and the document first sent.
    std::pair<int, QByteArray> guardadaSinSellado(const char *version) {
        rehusa = true;
        const int id = guarda();
        rehusa = false;
        EXPECT_GT(id, 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
        if (id <= 0) return {0, {}};
        EXPECT_TRUE(dlg->lastText().startsWith(
            QStringLiteral("La factura A%1 quedó guardada sin timbrar: 301 XML mal formado")
                .arg(serieYNumero(id).second)))
            << dlg->texts().join(QLatin1Char('|')).toStdString();
        const QByteArray enviado = qv::test::documentoEnviado(*servidor);
        sqlFirm(QStringLiteral("UPDATE \"facturas xml\" SET xmlsellado = NULL WHERE idfactura = %1").arg(id));
        for (const QString &f : QDir(salida.path()).entryList({QStringLiteral("*.xml")}, QDir::Files))
            EXPECT_TRUE(QFile::remove(salida.path() + QLatin1Char('/') + f)) << f.toStdString();
        consultaGuardada(version, id);
        return {id, enviado};
    }
    // "Timbrar" pressed in the consult window, the key's password answered.
    void timbraEnConsulta() {
        if (!w->btnTimbrar) {
            ADD_FAILURE() << "the consult window offers no Timbrar";
            return;
        }
        EXPECT_FALSE(w->btnTimbrar->isHidden());
        dlg->clear();
        dlg->answerInput(claveCsd());
        QTest::mouseClick(w->btnTimbrar, Qt::LeftButton);
    }
    // The sales subaccount of the line made the payroll tax's: its lines
    // withhold the local tax at 3 %.
    void cuentaImpuestoLocal() {
        linea();  // makes the subaccount taxed and finds the product
        u->btnLimpiar->click();
        cliente();
        sqlFirm(QStringLiteral(
            "UPDATE \"catalogo cuentas contables\" SET nomcuentafijo = 'IMPUESTO SOBRE NOMINA' WHERE "
            "idcuentacontable = (SELECT s.idcuentacontable FROM \"catalogo cuentas contables\" s JOIN \"catalogo "
            "cuentas contables\" m ON m.idcuentacontable = s.idctamayor WHERE s.idempresa = 1 AND "
            "m.nomcuentafijo = 'VENTAS' AND s.posicion = 1)"));
    }
    // A 4.0 invoice in dollars at 17.2345 pesos a dollar for the demo's
    // customer, its one line 2.125 of the advice service at 100.00 dollars,
    // with the foreign-trade tab filled through the form: a definitive export
    // (key 02) of one good, roasted Chiapas coffee (tariff item 0901210300 of
    // the SAT's catalogue, counted in kilos), 2.125 kilos at 100.00
    // each, the issuer's and receiver's addresses typed, the addressee
    // handed back by the customer search.
    void capturaDolaresComercioExterior() {
        sqlFirm(QStringLiteral(
            "INSERT INTO \"empresas addendas\" (idempresa, tipoaddenda) VALUES (1, 'COMERCIO EXTERIOR')"));
        if (uno(QStringLiteral("SELECT COUNT(*) FROM \"cat unidadaduana\" WHERE cveunidadad = '01'")) == 0)
            sqlFirm(QStringLiteral(
                "INSERT INTO \"cat unidadaduana\" (numunidadad, cveunidadad, descripcion) VALUES (1, '01', 'KILO')"));
        if (uno(QStringLiteral("SELECT COUNT(*) FROM \"cat fraccionarancelaria\" WHERE cvefraccion = '0901210300'")) == 0)
            sqlFirm(QStringLiteral("INSERT INTO \"cat fraccionarancelaria\" (cvefraccion, descripcion, cveunidadad) "
                                   "VALUES ('0901210300', 'Café Chiapas', '01')"));
        sqlFirm(QStringLiteral("INSERT INTO \"cat unidadaduana empresa\" (idempresa, cveunidadad) VALUES (1, '01')"));
        sqlFirm(QStringLiteral(
            "INSERT INTO \"cat fraccionarancelaria empresa\" (idempresa, cvefraccion) VALUES (1, '0901210300')"));
        ASSERT_NE(abre("40"), nullptr);
        cliente();
        u->cbxTipoMoneda->setCurrentIndex(1);
        emit u->cbxTipoMoneda->activated(u->cbxTipoMoneda->currentIndex());
        u->edtTipoCambio->setText(QStringLiteral("17.2345"));
        linea("2.125", "100");
        preparaTimbrado();
        elige(u->cbxNomExportacion, "02");
        u->chkComplComExt->click();
        // 2.0 has no operation type.
        u->cbxTipoOperacion->setCurrentIndex(0);
        elige(u->cbxClavePedimento, "A1");
        elige(u->cbxIncoterm, "FOB");
        // The line's 2.125 × 100.00 = 212.50 dollars; in dollars again at the
        // same rate, 212.50 × 17.2345 ÷ 17.2345 = 212.50, the good's value
        // and the total.
        u->edtTipoCambioUSD->setText(QStringLiteral("17.2345"));
        u->edtTotalUSD->setText(QStringLiteral("212.50"));
        u->edtCalleEmisor->setText(QStringLiteral("Av. Constitución 1"));
        u->edtCPEmisor->setText(QStringLiteral("64000"));
        elige(u->cbxEstadoEmisor, "NLE");
        u->edtCalleRecep->setText(QStringLiteral("Calle Morelos 215"));
        u->edtCPRecep->setText(QStringLiteral("66450"));
        elige(u->cbxEstadoRecep, "NLE");
        ClienteDevuelto c;
        c.origen = QStringLiteral("FacturaElec3 Aduana");
        // The demo's customer 2, chosen again as the addressee.
        c.idCliente = int(uno(QStringLiteral("SELECT MIN(idcliente) FROM clientes WHERE idempresa = 1 AND numcliente = 2")));
        c.nomCliente = QStringLiteral("Importadora del Norte Inc");
        c.fila = {{QStringLiteral("domicilio"), QStringLiteral("Main St 100")},
                  {QStringLiteral("cveestado"), QStringLiteral("TX")},
                  {QStringLiteral("cvepais"), QStringLiteral("USA")},
                  {QStringLiteral("codigopostal"), QStringLiteral("78040")}};
        w->RecibeCliente(c);
        u->edtNumRegIdTrib->setText(QStringLiteral("121585958"));
        u->edtNoIdentificacion->setText(QStringLiteral("1"));
        elige(u->cbxFracArancelaria, "0901210300");
        elige(u->cbxUnidadAduana, "01");
        u->edtCantidadAd->setText(QStringLiteral("2.125"));
        u->edtValorAduana->setText(QStringLiteral("100"));
        u->edtValorDolares->setText(QStringLiteral("212.50"));
        u->edtMarca->setText(QStringLiteral("Finca Irlanda"));
        u->edtModelo->setText(QStringLiteral("Tostado medio"));
        u->edtNumeroSerie->setText(QStringLiteral("LOTE-001"));
        QTest::keyClick(u->edtNumeroSerie, Qt::Key_Return);
        u->btnAgregarMercAd->click();
        dlg->clear();
    }
    // The sealed document of invoice `id` built from its stored rows alone,
    // with the test CSD the window sealed with.
    QByteArray desdeFilas(int id, const char *version = "4.0") {
        QString error;
        const std::optional<qv::documents::DocumentoVenta> d = qv::documents::leeFacturaGuardada(firm(), id, {false}, &error);
        EXPECT_TRUE(d) << error.toStdString();
        if (!d) return {};
        const bool v40 = QByteArray(version) == "4.0";
        qv::documents::CFDIVenta armado = qv::documents::cfdiVenta(*d, v40);
        EXPECT_TRUE(armado.cfd) << armado.error.toStdString();
        if (!armado.cfd) return {};
        const std::optional<qv::documents::ComplementosCFDIVenta> c =
            qv::documents::complementosCFDIVenta(firm(), *d, {}, &error);
        EXPECT_TRUE(c) << error.toStdString();
        if (!c) return {};
        QTemporaryDir dir;
        TimbradoCFDI::Opciones o = TimbradoCFDI::ParaFactura(QString::fromLatin1(version), true);
        o.rutaCertificado = carpeta.path() + QStringLiteral("/EKU9003173C9.cer");
        o.rutaLlave = carpeta.path() + QStringLiteral("/EKU9003173C9.key");
        o.claveLlave = claveCsd();
        o.rutaSalida = dir.path();
        o.serieFolio = armado.serieFolio;
        TimbradoCFDI road(o);
        TCFD &cfd = *armado.cfd;
        EXPECT_TRUE(road.SellarPrimero(cfd)) << road.MensajeError.toStdString();
        EXPECT_TRUE(c->comercioExteriorIncompleto.isEmpty()) << c->comercioExteriorIncompleto.toStdString();
        // In the order the SAT's invoices carry them.
        if (v40) {
            qv::documents::agregaImpuestosLocales(road, cfd, *c);
            if (c->comercioExterior) qv::documents::agregaComercioExterior(road, cfd, *c->comercioExterior, true);
            qv::documents::agregaCartaPorte31(road, cfd, *c);
        } else {
            if (c->notarios) qv::documents::agregaNotarios(road, cfd, *c->notarios);
            if (c->comercioExterior) qv::documents::agregaComercioExterior(road, cfd, *c->comercioExterior, false);
            qv::documents::agregaDetallista(road, cfd, *c);
        }
        // Written as the road writes the document it sends.
        EXPECT_TRUE(road.EscribirSinTimbrar(cfd)) << road.MensajeError.toStdString();
        QFile f(road.ArchivoXMLSinTimbrar);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << road.ArchivoXMLSinTimbrar.toStdString();
        return f.readAll();
    }
};

// Two of the advice service at 500.00 on the payroll tax's subaccount: the
// line's 1,000.00 withholds 3 % of local tax, 1,000.00 × 3 / 100 = 30.00, the
// complement's one retention and its total, named as the payroll tax (the
// only local tax a line withholds).
TEST_F(ComplementosDesdeFilas, TheLocalTaxesOfASavedInvoiceAreItsStoredLines) {
    ASSERT_NE(abre("40"), nullptr);
    cliente();
    cuentaImpuestoLocal();
    linea();
    preparaTimbrado();
    dlg->clear();
    const int antes = int(servidor->peticiones().size());
    const int id = guarda();
    ASSERT_GT(id, 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(int(servidor->peticiones().size()), antes + 1);
    const QByteArray ventana = qv::test::documentoEnviado(*servidor);
    ASSERT_TRUE(ventana.contains("implocal:ImpuestosLocales")) << ventana.toStdString();
    EXPECT_TRUE(ventana.contains("TotaldeRetenciones=\"30.00\"")) << ventana.toStdString();
    EXPECT_TRUE(ventana.contains("TasadeRetencion=\"3.00\"")) << ventana.toStdString();
    EXPECT_TRUE(ventana.contains("Importe=\"30.00\"")) << ventana.toStdString();
    EXPECT_TRUE(ventana.contains("ImpLocRetenido=\"IMPUESTO SOBRE NOMINA\"")) << ventana.toStdString();

    // The window closed: nothing of its capture is left to read.
    delete frmAltaFacElecV33;
    frmAltaFacElecV33 = nullptr;
    w = nullptr;
    u = nullptr;
    EXPECT_EQ(desdeFilas(id).toStdString(), ventana.toStdString());
}

// A saved invoice whose lines carry no local tax states no local-taxes
// complement, through the window or from its rows.
TEST_F(ComplementosDesdeFilas, AnInvoiceWithoutLocalTaxesStatesNone) {
    ASSERT_NE(abre("40"), nullptr);
    cliente();
    linea();
    preparaTimbrado();
    dlg->clear();
    const int id = guarda();
    ASSERT_GT(id, 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
    const QByteArray ventana = qv::test::documentoEnviado(*servidor);
    EXPECT_FALSE(ventana.contains("implocal")) << ventana.toStdString();
    delete frmAltaFacElecV33;
    frmAltaFacElecV33 = nullptr;
    w = nullptr;
    u = nullptr;
    EXPECT_EQ(desdeFilas(id).toStdString(), ventana.toStdString());
}

// The foreign trade 2.0 of a dollar invoice is stated from the rows its save
// stored: the addresses typed on its tab, the addressee's name, address and
// tax registration abroad, the goods with their fraction and description,
// and the dollars worked again from its concept (212.50 dollars at 17.2345 ÷
// 17.2345 = 212.50).  The customs quantity keeps its three decimals (2.125)
// and the unit value its two (100.00).
TEST_F(ComplementosDesdeFilas, TheForeignTradeOfASavedDollarInvoiceIsItsStoredRows) {
    capturaDolaresComercioExterior();
    if (HasFatalFailure()) return;
    const int id = guarda();
    ASSERT_GT(id, 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
    const QByteArray ventana = qv::test::documentoEnviado(*servidor);
    ASSERT_TRUE(ventana.contains("<cce20:ComercioExterior")) << ventana.toStdString();
    for (const char *parte :
         // The document's rate with the six decimals its attribute takes; the
         // complement's as typed.
         {"Moneda=\"USD\"", "TipoCambio=\"17.234500\"", "TipoCambioUSD=\"17.2345\"", "TotalUSD=\"212.50\"",
          "ClaveDePedimento=\"A1\"", "Incoterm=\"FOB\"",
          "<cce20:Domicilio Calle=\"Av. Constitución 1\" Estado=\"NLE\" Pais=\"MEX\" CodigoPostal=\"64000\"/>",
          "<cce20:Domicilio Calle=\"Calle Morelos 215\" Estado=\"NLE\" Pais=\"MEX\" CodigoPostal=\"66450\"/>",
          "NumRegIdTrib=\"121585958\" Nombre=\"Importadora del Norte Inc\"",
          "<cce20:Domicilio Calle=\"Main St 100\" Estado=\"TX\" Pais=\"USA\" CodigoPostal=\"78040\"/>",
          "NoIdentificacion=\"1\" FraccionArancelaria=\"0901210300\" CantidadAduana=\"2.125\" "
          "UnidadAduana=\"01\" ValorUnitarioAduana=\"100.00\" ValorDolares=\"212.50\"",
          "Marca=\"Finca Irlanda\" Modelo=\"Tostado medio\" NumeroSerie=\"LOTE-001\""})
        EXPECT_TRUE(ventana.contains(parte)) << parte << "\n" << ventana.toStdString();
    // What the save stored of the tab.
    qv::db::Query q(firm(), QStringLiteral("SELECT * FROM \"facturas comext\" WHERE idfactura = :f"));
    q.bind(QStringLiteral("f"), id);
    q.open();
    ASSERT_FALSE(q.eof());
    const auto t = [&q](const char *c) { return q.field(QString::fromLatin1(c)).asString(); };
    EXPECT_EQ((QStringList{t("calleemisor"), t("estadoemisor"), t("paisemisor"), t("cpemisor")}),
              (QStringList{"Av. Constitución 1", "NLE", "MEX", "64000"}));
    EXPECT_EQ((QStringList{t("callereceptor"), t("estadoreceptor"), t("paisreceptor"), t("cpreceptor")}),
              (QStringList{"Calle Morelos 215", "NLE", "MEX", "66450"}));
    EXPECT_EQ((QStringList{t("nomdestinatario"), t("numregidtrib"), t("calledestinatario"), t("estadodestinatario"),
                           t("paisdestinatario"), t("cpdestinatario")}),
              (QStringList{"Importadora del Norte Inc", "121585958", "Main St 100", "TX", "USA", "78040"}));
    // The receiver has a Mexican RFC: no tax id abroad, here or in the document.
    EXPECT_EQ(t("numregidtribreceptor"), QString());
    EXPECT_TRUE(ventana.contains("<cce20:Receptor><cce20:Domicilio")) << ventana.toStdString();
    q.close();

    delete frmAltaFacElecV33;
    frmAltaFacElecV33 = nullptr;
    w = nullptr;
    u = nullptr;
    EXPECT_EQ(desdeFilas(id).toStdString(), ventana.toStdString());

    // The same complement as one stored before its addresses were kept (the
    // columns an older database gains read empty): built without its window
    // it is refused, never stated without its parties' addresses.
    sqlFirm(QStringLiteral("UPDATE \"facturas comext\" SET calleemisor = '', estadoemisor = '', paisemisor = '', "
                           "cpemisor = '', callereceptor = '', estadoreceptor = '', paisreceptor = '', cpreceptor = '' "
                           "WHERE idfactura = %1")
                .arg(id));
    QString error;
    const std::optional<qv::documents::DocumentoVenta> d = qv::documents::leeFacturaGuardada(firm(), id, {false}, &error);
    ASSERT_TRUE(d) << error.toStdString();
    const std::optional<qv::documents::ComplementosCFDIVenta> c = qv::documents::complementosCFDIVenta(firm(), *d, {});
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->comercioExterior);
    EXPECT_EQ(c->comercioExteriorIncompleto,
              QStringLiteral("El comercio exterior de la factura se guardó sin los domicilios de sus partes: genere "
                             "su CFDI desde la ventana de la factura"));
}

// The demo's customer 2 made a foreign one (the generic foreign RFC) with
// its tax id abroad in its record, and the receiver's address in Texas: the
// complement states that tax id in its receiver, the comprobante's receiver
// its country and the same id, the save keeps it with the complement's rows,
// and the document built again from them is the one the window sent.  The
// same customer without a tax id in its record is refused before anything is
// sealed or sent, under the SAT's keys of both receivers.
TEST_F(ComplementosDesdeFilas, AForeignReceiverStatesTheTaxIdItsRecordKeeps) {
    sqlFirm(QStringLiteral("UPDATE rfc SET rfc = 'XEXX010101000' WHERE idrfc IN (SELECT idrfc FROM clientes "
                           "WHERE idempresa = 1 AND numcliente = 2)"));
    sqlFirm(QStringLiteral("UPDATE clientes SET rfc = 'XEXX010101000', nomcliente = 'NORTHWIND TRADERS LLC', "
                           "tipopersona = 'Física', numregidtrib = '' WHERE idempresa = 1 AND numcliente = 2"));
    capturaDolaresComercioExterior();
    if (HasFatalFailure()) return;
    elige(u->cbxRegimenCliente, "616");
    elige(u->cbxUsoCFDI, "S01");
    elige(u->cbxPaisRecep, "USA");
    ASSERT_TRUE(u->cbxPaisRecep->currentText().startsWith(QStringLiteral("USA")))
        << u->cbxPaisRecep->currentText().toStdString();
    emit u->cbxPaisRecep->activated(u->cbxPaisRecep->currentIndex());
    elige(u->cbxEstadoRecep, "TX");
    u->edtCalleRecep->setText(QStringLiteral("Main St 100"));
    u->edtCPRecep->setText(QStringLiteral("78040"));
    dlg->clear();

    // Without the tax id in its record.
    const qint64 facturas = uno(QStringLiteral("SELECT COUNT(*) FROM facturas"));
    EXPECT_EQ(guarda(), 0);
    EXPECT_TRUE(servidor->peticiones().empty()) << "nothing sent";
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM facturas")), facturas);
    const QString textos = dlg->texts().join(QLatin1Char('|'));
    EXPECT_TRUE(textos.contains(QStringLiteral("CCE133 (ComercioExterior/Receptor/NumRegIdTrib)"))) << textos.toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("CFDI40155 (Receptor/NumRegIdTrib)"))) << textos.toStdString();

    // With it (nine digits, the United States' pattern).
    sqlFirm(QStringLiteral("UPDATE clientes SET numregidtrib = '123456789' WHERE idempresa = 1 AND numcliente = 2"));
    dlg->clear();
    const int id = guarda();
    ASSERT_GT(id, 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
    const QByteArray ventana = qv::test::documentoEnviado(*servidor);
    for (const char *parte :
         {"<cfdi:Receptor Rfc=\"XEXX010101000\" Nombre=\"NORTHWIND TRADERS LLC\" DomicilioFiscalReceptor=\"42501\" "
          "ResidenciaFiscal=\"USA\" NumRegIdTrib=\"123456789\" RegimenFiscalReceptor=\"616\" UsoCFDI=\"S01\"/>",
          "<cce20:Receptor NumRegIdTrib=\"123456789\"><cce20:Domicilio Calle=\"Main St 100\" Estado=\"TX\" "
          "Pais=\"USA\" CodigoPostal=\"78040\"/></cce20:Receptor>"})
        EXPECT_TRUE(ventana.contains(parte)) << parte << "\n" << ventana.toStdString();
    EXPECT_EQ(qv::test::faltasDeReglas(ventana), "");
    // The SAT's original string (its XSLT) takes both tax ids, and the seal
    // is over it.
    const QByteArray cadena = cadenaSat40(ventana);
    EXPECT_TRUE(cadena.contains("|XEXX010101000|NORTHWIND TRADERS LLC|42501|USA|123456789|616|S01|"))
        << cadena.toStdString();
    EXPECT_TRUE(cadena.contains("|123456789|Main St 100|TX|USA|78040|")) << cadena.toStdString();
    EXPECT_TRUE(selloVerifica(ventana, cadena));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas comext\" WHERE idfactura = %1 AND "
                                 "numregidtribreceptor = '123456789'")
                      .arg(id)),
              1);
    delete frmAltaFacElecV33;
    frmAltaFacElecV33 = nullptr;
    w = nullptr;
    u = nullptr;
    EXPECT_EQ(desdeFilas(id).toStdString(), ventana.toStdString());
}

// A notary office's 3.3 invoice: its notaries' complement (one property, a
// seller typed alone, two buyers of 50 % each in conjugal partnership) is
// stated from the rows the save stored, the buyers' shares as stored
// (100 / 2 = 50 each, written as the shortest decimal).
TEST_F(ComplementosDesdeFilas, TheNotariesOfASavedInvoiceAreItsStoredRows) {
    ASSERT_NE(abre("33", "NOTARIOS"), nullptr);
    cliente();
    linea();
    preparaTimbrado();
    capturaNotarios();
    dlg->clear();
    const int id = guarda();
    ASSERT_GT(id, 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
    const QByteArray ventana = qv::test::documentoEnviado(*servidor);
    ASSERT_TRUE(ventana.contains("notariospublicos:NotariosPublicos")) << ventana.toStdString();
    EXPECT_EQ(ventana.count("Porcentaje=\"50\""), 2) << ventana.toStdString();
    EXPECT_TRUE(ventana.contains("CoproSocConyugalE=\"No\"")) << ventana.toStdString();
    delete frmAltaFacElecV33;
    frmAltaFacElecV33 = nullptr;
    w = nullptr;
    u = nullptr;
    EXPECT_EQ(desdeFilas(id, "3.3").toStdString(), ventana.toStdString());
}

// A 3.3 invoice of a firm that issues the retailers' complement, the clerk
// ticking it and typing the customer's purchase order OC-4471 on a line of
// 12.375 of the advice service at 86.40: 12.375 × 86.40 = 1,069.20, its IVA
// 1,069.20 × 16 % = 171.072, 171.07, the total 1,240.27.  The complement
// states the order as #OC-4471#; built again from the stored rows alone (the
// window closed) the document is, byte for byte, the one the window sent.
// Its stamp refused and its sealed copy lost, the consult window (whose box
// nobody ticks there) seals it again from those rows: the document it sends
// is the one sent first, the complement with it.
TEST_F(ComplementosDesdeFilas, TheRetailComplementOfASavedInvoiceIsItsStoredRows) {
    sqlFirm(QStringLiteral("INSERT INTO \"empresas addendas\" (idempresa, tipoaddenda) VALUES (1, 'DETALLISTA')"));
    ASSERT_NE(abre("33"), nullptr);
    cliente();
    linea("12.375", "86.40");
    preparaTimbrado();
    ASSERT_TRUE(u->chkDetallista->isVisibleTo(w));
    u->chkDetallista->click();
    ASSERT_TRUE(u->chkDetallista->isChecked());
    u->edtOrdenCompra->setText(QStringLiteral("OC-4471"));
    dlg->clear();
    const auto [id, enviado] = guardadaSinSellado("33");
    ASSERT_GT(id, 0);
    for (const char *parte : {"Cantidad=\"12.375\"", "ValorUnitario=\"86.4\"", "Importe=\"1069.20\"",
                              "SubTotal=\"1069.2\"", "Total=\"1240.27\"", "<detallista:detallista",
                              ">#OC-4471#<"})
        EXPECT_TRUE(enviado.contains(parte)) << parte << "\n" << enviado.toStdString();
    EXPECT_EQ(desdeFilas(id, "3.3").toStdString(), enviado.toStdString());

    // The consult window, its retail box as it opens.
    EXPECT_FALSE(u->chkDetallista->isChecked());
    const int antes = int(servidor->peticiones().size());
    timbraEnConsulta();
    EXPECT_EQ(dlg->lastText(), QStringLiteral("La factura se timbró correctamente"))
        << dlg->texts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(int(servidor->peticiones().size()), antes + 1);
    EXPECT_EQ(qv::test::documentoEnviado(*servidor).toStdString(), enviado.toStdString());
}

// A 4.0 dollar invoice with foreign trade (2.125 of the advice service at
// 100.00 dollars, 17.2345 pesos a dollar: 212.50 dollars, its good's value
// and the total) whose stamp was refused and whose sealed copy is lost: the
// consult window, whose foreign-trade tab shows the goods but not the USD
// rate nor the total (they are not on its screen), checks the complement as
// the save stored it before sealing it again.  A good's dollars stored as
// 212.49 are refused, naming the row and the 212.50 due, and nothing is sent;
// as saved, the document sent is, byte for byte, the one sent first.
TEST_F(ComplementosDesdeFilas, AForeignTradeInvoiceSealedAgainIsCheckedAsItsRowsStoredIt) {
    capturaDolaresComercioExterior();
    if (HasFatalFailure()) return;
    const auto [id, enviado] = guardadaSinSellado("40");
    ASSERT_GT(id, 0);
    ASSERT_TRUE(enviado.contains("TipoCambioUSD=\"17.2345\" TotalUSD=\"212.50\"")) << enviado.toStdString();
    const qv::test::RelojTimbradoFijo reloj(QDateTime(QDate(2026, 6, 15), QTime(11, 0)));

    // 212.49 dollars in ten-thousandths.
    const auto dolares = [this, id = id](const char *valor) {
        sqlFirm(QStringLiteral("UPDATE \"facturas comext detalles\" SET valordolaresad = %1 WHERE idfacturacomext IN "
                               "(SELECT idfacturacomext FROM \"facturas comext\" WHERE idfactura = %2)")
                    .arg(QString::fromLatin1(valor))
                    .arg(id));
    };
    dolares("2124900");
    const int antes = int(servidor->peticiones().size());
    timbraEnConsulta();
    EXPECT_TRUE(dlg->lastText().contains(
        QStringLiteral("El valor en dólares de la fila 1 (212.49) no corresponde al importe de sus conceptos "
                       "convertido a dólares (importe × tipo de cambio ÷ tipo de cambio USD): 212.50.")))
        << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(dlg->lastText().endsWith(QStringLiteral("La factura sigue guardada sin timbrar; intente timbrarla de nuevo.")))
        << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(int(servidor->peticiones().size()), antes);

    dolares("2125000");
    timbraEnConsulta();
    EXPECT_EQ(dlg->lastText(), QStringLiteral("La factura se timbró correctamente"))
        << dlg->texts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(int(servidor->peticiones().size()), antes + 1);
    EXPECT_EQ(qv::test::documentoEnviado(*servidor).toStdString(), enviado.toStdString());
}

}  // namespace
