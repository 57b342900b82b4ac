// Complement invoices issued end to end from the window on the demo firm: a
// CFDI 3.3 with the notaries complement, one with the foreign-trade
// complement and one that substitutes an earlier invoice, each saved,
// sealed with the SAT's test CSD and stamped by a local stand-in of the
// provider; the stamped XML passes the SAT schema, its original string is
// the SAT's own transformation of it, and the complement's records are
// stored.
#include "ComplementosFixture.h"
#include "ui_TfrmAltaFacElecV33.h"

#include "Oraculo.h"
#include "cfdi/TCFD.h"
#include "cfdi/bindings/ComercioExterior20_Intf.h"
#include "cfdi/bindings/ComercioExterior20_Obj.h"
#include "parties/ReceptorCliente.h"
#include "sales/factura/CFDIFactura.h"
#include "sales/factura/ColumnasFactura.h"
#include "sales/factura/GuardadoVentanaFactura.h"
#include "sales/factura/SelladoVentanaFactura.h"
#include "tests/support/ServidorPrueba.h"

#include <QDir>
#include <QRegularExpression>
#include <atomic>

using namespace complementos;
using prueba::PeticionHttp;
using prueba::RespuestaHttp;

namespace {

// The provider's stand-in: it takes the sealed document, adds a stamp with
// the given UUID and answers it as the provider does.
RespuestaHttp timbra(const PeticionHttp &p, const QString &uuid) {
    QString xml =
        QString::fromUtf8(QByteArray::fromBase64(prueba::valorDePeticion(p, QStringLiteral("text2CFDI")).toLatin1()));
    const QRegularExpression sello(QStringLiteral("\\sSello=\"([^\"]*)\""));
    const QString selloCFD = sello.match(xml).captured(1);
    const QString tfd =
        QStringLiteral(
            "<tfd:TimbreFiscalDigital xmlns:tfd=\"http://www.sat.gob.mx/TimbreFiscalDigital\" "
            "xsi:schemaLocation=\"http://www.sat.gob.mx/TimbreFiscalDigital "
            "http://www.sat.gob.mx/sitio_internet/cfd/TimbreFiscalDigital/TimbreFiscalDigitalv11.xsd\" "
            "Version=\"1.1\" UUID=\"%1\" FechaTimbrado=\"2026-06-15T10:00:05\" RfcProvCertif=\"SPR190613I52\" "
            "SelloCFD=\"%2\" NoCertificadoSAT=\"30001000000500003456\" SelloSAT=\"%2\"/>")
            .arg(uuid, selloCFD);
    if (xml.contains(QStringLiteral("</cfdi:Complemento>")))
        xml.replace(QStringLiteral("</cfdi:Complemento>"), tfd + QStringLiteral("</cfdi:Complemento>"));
    else
        xml.replace(
            QStringLiteral("</cfdi:Comprobante>"),
            QStringLiteral("<cfdi:Complemento>") + tfd + QStringLiteral("</cfdi:Complemento></cfdi:Comprobante>"));
    RespuestaHttp r;
    r.cuerpo = QStringLiteral(
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?><env:Envelope "
                   "xmlns:env=\"http://www.w3.org/2003/05/soap-envelope\"><env:Body>"
                   "<ns1:requestTimbrarCFDIResponse xmlns:ns1=\"urn:prueba\"><return><xml>%1</xml>"
                   "</return></ns1:requestTimbrarCFDIResponse></env:Body></env:Envelope>")
                   .arg(QString::fromLatin1(xml.toUtf8().toBase64()))
                   .toUtf8();
    return r;
}

class Emision : public ComplementosTest {
protected:
    void SetUp() override {
        ComplementosTest::SetUp();
        if (IsSkipped()) return;
        servidor = std::make_unique<prueba::ServidorPrueba>([this](const PeticionHttp &p) {
            return timbra(p, uuids.value(timbres++, QStringLiteral("00000000-0000-0000-0000-000000000000")));
        });
    }
    QByteArray xmlGuardado(int idFactura) {
        qv::db::Query q(firm(), QStringLiteral("SELECT xml FROM \"facturas xml\" WHERE idfactura = :f"));
        q.bind(QStringLiteral("f"), idFactura);
        q.open();
        return q.eof() ? QByteArray() : q.field(QStringLiteral("xml")).asString().toUtf8();
    }
    // The SAT schema and the SAT's own original string.
    void oraculo(const QByteArray &xml) {
        ASSERT_FALSE(xml.isEmpty());
        EXPECT_TRUE(xml.contains("tfd:TimbreFiscalDigital")) << "stamped by the provider";
        EXPECT_EQ(erroresEsquema33(xml), QString());
        const QByteArray cadena = cadenaSat33(xml);
        ASSERT_FALSE(cadena.isEmpty());
        EXPECT_EQ(QString::fromUtf8(cadena), cadenaSellada);
    }
    // The same for a 4.0 document, and its seal verifies over the SAT's
    // original string with the test certificate.
    void oraculo40(const QByteArray &xml) {
        ASSERT_FALSE(xml.isEmpty());
        EXPECT_TRUE(xml.contains("tfd:TimbreFiscalDigital")) << "stamped by the provider";
        EXPECT_EQ(erroresEsquema40(xml), QString());
        const QByteArray cadena = cadenaSat40(xml);
        ASSERT_FALSE(cadena.isEmpty());
        EXPECT_EQ(QString::fromUtf8(cadena), SelladoVentanaFactura(*w).CadenaOriginal());
        EXPECT_TRUE(selloVerifica(xml, cadena));
    }
    // `unidad`: the goods' customs unit (01 kilos under 3.3, 06 pieces under 4.0).
    void compruebaRegistrosComercioExterior(int id, const char *unidad);

    std::atomic<int> timbres{0};
    QStringList uuids{QStringLiteral("6F0C1B2A-1111-4A2B-9C3D-0123456789AB"),
                      QStringLiteral("6F0C1B2A-2222-4A2B-9C3D-0123456789AB")};
    QString cadenaSellada;
};

TEST_F(Emision, NotariesInvoiceIsStampedValidAndStored) {
    ASSERT_NE(abre("33", "NOTARIOS"), nullptr);
    cliente();
    linea();
    preparaTimbrado();
    const int nl = capturaNotarios();
    dlg->clear();
    const int id = guarda();
    ASSERT_GT(id, 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
    cadenaSellada = SelladoVentanaFactura(*w).CadenaOriginal();

    const QByteArray xml = xmlGuardado(id);
    EXPECT_TRUE(xml.contains("notariospublicos:NotariosPublicos")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("CoproSocConyugalE=\"No\""));
    EXPECT_TRUE(xml.contains("DatosAdquirienteCopSC"));
    EXPECT_TRUE(xml.contains("Adscripcion=\"Primer Distrito\"") || xml.contains("Adscripcion=\"PrimerDistrito\""));
    oraculo(xml);

    const qint64 idNot = uno(QStringLiteral("SELECT idfacturanotario FROM \"facturas notarios\" WHERE idfactura = ") +
                             QString::number(id));
    ASSERT_GT(idNot, 0);
    EXPECT_EQ(
        uno(QStringLiteral("SELECT numinstrumento FROM \"facturas notarios\" WHERE idfacturanotario = %1").arg(idNot)),
        4512);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas notarios inmuebles\" WHERE idfacturanotario = %1")
                      .arg(idNot)),
              1);
    // The seller from the edits with a share of 100; the two buyers of the grid.
    EXPECT_EQ(uno(QStringLiteral("SELECT porcentaje FROM \"facturas notarios enajenantes\" WHERE idfacturanotario = %1")
                      .arg(idNot)),
              100 * 10000);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas notarios adquirientes\" WHERE idfacturanotario = %1")
                      .arg(idNot)),
              2);

    // The saved complement shown again when the invoice is looked up.
    consultaGuardada("33", id);
    EXPECT_EQ(u->edtCURPNotario->text(), QStringLiteral("RUAA750505MNLZNN01"));
    EXPECT_EQ(u->edtNumInstrumento->text(), QStringLiteral("4512"));
    EXPECT_EQ(u->edtSubtotalOp->text(), QStringLiteral("1,000,000.00"));
    EXPECT_EQ(u->cbxEstadoNotaria->currentIndex(), nl);
    EXPECT_EQ(u->grdInmuebles->cell(3, 1), QStringLiteral("Hidalgo 100"));
    EXPECT_EQ(u->grdInmuebles->cell(16, 1), QStringLiteral("MEX"));
    EXPECT_EQ(u->edtNomEnajenante->text(), QStringLiteral("Pedro"));
    EXPECT_FALSE(u->chkCoproSocConyugalE->isChecked());
    EXPECT_TRUE(u->chkCoproSocConyugalA->isChecked());
    EXPECT_EQ(u->grdAdquirientes->rowCount(), 3);
    EXPECT_EQ(u->grdAdquirientes->cell(7, 2), QStringLiteral("50.00"));
}

// The complement's records of the invoice, and its goods shown again in the
// cleared window with both descriptions.
void Emision::compruebaRegistrosComercioExterior(int id, const char *unidad) {
    const qint64 idCe =
        uno(QStringLiteral("SELECT idfacturacomext FROM \"facturas comext\" WHERE idfactura = ") + QString::number(id));
    ASSERT_GT(idCe, 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT totalusd FROM \"facturas comext\" WHERE idfacturacomext = %1").arg(idCe)),
              5714 * 100);  // 57.14 dollars: 1,000.00 pesos ÷ 17.5
    EXPECT_EQ(
        uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas comext detalles\" WHERE idfacturacomext = %1").arg(idCe)),
        1);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas comext descripciones\" WHERE idfacturacomext = %1")
                      .arg(idCe)),
              2);
    // The saved window keeps no description for the next invoice.
    EXPECT_TRUE(CFDIFactura(*w).ComercioExteriorAGuardar().mercancias.empty());
    consultaGuardada(SelladoVentanaFactura(*w).Version() == QLatin1String("4.0") ? "40" : "33", id);
    EXPECT_EQ(u->grdAduanas->cell(1, 1), QStringLiteral("1"));
    EXPECT_EQ(u->grdAduanas->cell(8, 1), QLatin1String(unidad));
    // Both descriptions of the line come back with it, as a save would store them again.
    QList<TfrmAltaFacElecV33::DescripcionComExt> mostradas;
    for (const auto &m : CFDIFactura(*w).ComercioExteriorAGuardar().mercancias)
        if (m.noIdentificacion == QLatin1String("1"))
            for (const auto &d : m.descripciones) mostradas.append({d.marca, d.modelo, d.subModelo, d.numeroSerie});
    EXPECT_EQ(mostradas, descripciones);
}

TEST_F(Emision, ForeignTradeInvoiceIsStampedValidAndStored) {
    capturaComercioExterior("33");
    if (HasFatalFailure()) return;
    const int id = guarda();
    ASSERT_GT(id, 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
    cadenaSellada = SelladoVentanaFactura(*w).CadenaOriginal();

    const QByteArray xml = xmlGuardado(id);
    EXPECT_TRUE(xml.contains("cce11:ComercioExterior")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("CertificadoOrigen=\"0\""));
    EXPECT_FALSE(xml.contains("NumCertificadoOrigen"));
    // 1,000.00 pesos ÷ 17.5 = 57.14 dollars.
    EXPECT_TRUE(xml.contains("ValorDolares=\"57.14\""));
    EXPECT_TRUE(xml.contains("TotalUSD=\"57.14\""));
    EXPECT_EQ(xml.count("<cce11:DescripcionesEspecificas "), 2) << xml.toStdString();
    EXPECT_TRUE(xml.contains("Marca=\"Dell\" Modelo=\"Latitude 5440\" NumeroSerie=\"SN-001\""));
    EXPECT_TRUE(xml.contains("Marca=\"Dell\" Modelo=\"Latitude 5440\" SubModelo=\"i7\" NumeroSerie=\"SN-002\""));
    oraculo(xml);
    compruebaRegistrosComercioExterior(id, "01");
}

// CFDI 4.0 takes foreign trade 2.0: the tab filled on a 4.0 invoice is
// stamped with it (no operation type, no subdivision), the stamped file
// passes the SAT schema, its original string is the SAT XSLT's and its seal
// verifies over it; the records are those of 1.1, and the stored document
// read back gives the complement to its 2.0 holder.
TEST_F(Emision, ForeignTradeOnCfdi40IsVersion20StampedValidAndStored) {
    capturaComercioExterior("40");
    if (HasFatalFailure()) return;
    elige(u->cbxNomExportacion, "02");
    ASSERT_GE(u->cbxNomExportacion->currentIndex(), 0);
    // 2.0 has no operation type: the tab no longer asks for it.
    u->cbxTipoOperacion->setCurrentIndex(0);
    const int id = guarda();
    ASSERT_GT(id, 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(timbres.load(), 1);

    const QByteArray xml = xmlGuardado(id);
    EXPECT_TRUE(xml.contains("<cce20:ComercioExterior")) << xml.toStdString();
    EXPECT_FALSE(xml.contains("cce11"));
    EXPECT_TRUE(xml.contains("Version=\"2.0\""));
    EXPECT_FALSE(xml.contains("TipoOperacion"));
    EXPECT_FALSE(xml.contains("Subdivision"));
    EXPECT_TRUE(xml.contains("ClaveDePedimento=\"A1\""));
    EXPECT_TRUE(xml.contains("CertificadoOrigen=\"0\""));
    EXPECT_EQ(xml.count("<cce20:DescripcionesEspecificas "), 2) << xml.toStdString();
    oraculo40(xml);
    compruebaRegistrosComercioExterior(id, "06");

    ComercioExterior20_Obj::ComercioExterior20().Nuevo();
    TCFD leido(cfdi40);
    ASSERT_TRUE(leido.CargarXML(QString::fromUtf8(xml)));
    leido.CadenaOriginalUtf8();
    const auto *ce = ComercioExterior20_Obj::ComercioExterior20().Complemento;
    ASSERT_NE(ce, nullptr);
    EXPECT_EQ(ce->Get_TotalUSD(), QStringLiteral("57.14"));  // 1,000.00 ÷ 17.5
    EXPECT_EQ(ce->Get_ClaveDePedimento(), QStringLiteral("A1"));
}

// Foreign trade 2.0 goes with a definitive export only: a 4.0 invoice whose
// tab is filled and whose export key is not "02" is refused before its save,
// naming the key; nothing is saved, sealed or sent.
TEST_F(Emision, ForeignTradeOnCfdi40WithAnotherExportKeyIsRefused) {
    capturaComercioExterior("40");
    if (HasFatalFailure()) return;
    u->cbxTipoOperacion->setCurrentIndex(0);
    for (const char *clave : {"01", "03"}) {
        SCOPED_TRACE(clave);
        elige(u->cbxNomExportacion, clave);
        ASSERT_GE(u->cbxNomExportacion->currentIndex(), 0);
        dlg->clear();
        EXPECT_EQ(guarda(), 0);
        EXPECT_EQ(timbres.load(), 0);
        EXPECT_TRUE(dlg->texts()
                        .join(QLatin1Char('|'))
                        .contains(QStringLiteral("La clave de exportación debe ser 02 (Definitiva con clave A1) cuando "
                                                 "la factura lleva el complemento de "
                                                 "comercio exterior.")))
            << dlg->texts().join(QLatin1Char('|')).toStdString();
    }
}

// Without the foreign-trade setting nothing of it reaches a 4.0 document.
TEST_F(Emision, ForeignTradeTabNotShownLeavesTheCfdi40Plain) {
    ASSERT_NE(abre("40"), nullptr);
    cliente();
    linea();
    preparaTimbrado();
    const int id = guarda();
    ASSERT_GT(id, 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
    const QByteArray xml = xmlGuardado(id);
    EXPECT_FALSE(xml.contains("ComercioExterior")) << xml.toStdString();
    oraculo40(xml);
}

TEST_F(Emision, SubstitutedInvoiceCarriesItsRelation) {
    ASSERT_NE(abre("33"), nullptr);
    cliente();
    linea();
    preparaTimbrado();
    const int primera = guarda();
    ASSERT_GT(primera, 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
    const auto [serie, numero] = serieYNumero(primera);

    cliente();
    linea();
    preparaTimbrado();
    u->rbCFDIRelSi->click();
    elige(u->cbxTipoRelacion, "04");
    u->edtSerieCFDIRel->setText(serie);
    u->edtNumFacCFDIRel->setText(QString::number(numero));
    w->ui->btnSelFac->click();
    ASSERT_TRUE(u->mmoDatosFac->toPlainText().contains(QStringLiteral("UUID: ") + uuids[0]))
        << u->mmoDatosFac->toPlainText().toStdString();
    u->btnAgregarRel->click();
    dlg->clear();
    const int segunda = guarda();
    ASSERT_GT(segunda, primera) << dlg->texts().join(QLatin1Char('|')).toStdString();
    cadenaSellada = SelladoVentanaFactura(*w).CadenaOriginal();

    const QByteArray xml = xmlGuardado(segunda);
    EXPECT_TRUE(xml.contains("<cfdi:CfdiRelacionados TipoRelacion=\"04\"")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<cfdi:CfdiRelacionado UUID=\"" + uuids[0].toLatin1() + "\""));
    oraculo(xml);
    EXPECT_EQ(uno(QStringLiteral("SELECT idfacturarel FROM \"facturas cfdi relacionados\" WHERE idfactura = ") +
                  QString::number(segunda)),
              primera);
}

// A 4.0 invoice related to two earlier invoices with two relation types
// (the first invoice under both): the stamped XML holds one CfdiRelacionados
// per type with its own UUIDs and passes the SAT schema, each stored
// relation keeps its type, and the invoice looked up again shows each row's
// type.
TEST_F(Emision, EachRelatedCfdiKeepsItsOwnRelationType) {
    ASSERT_NE(abre("40"), nullptr);
    QList<std::pair<QString, int>> previas;  // series and number
    for (int i = 0; i < 2; ++i) {
        cliente();
        linea();
        preparaTimbrado();
        const int id = guarda();
        ASSERT_GT(id, 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
        previas.append(serieYNumero(id));
    }
    cliente();
    linea();
    preparaTimbrado();
    u->rbCFDIRelSi->click();
    const struct {
        int previa;
        const char *tipo;
    } filas[] = {{0, "04"}, {1, "01"}, {0, "01"}};
    for (const auto &f : filas) {
        elige(u->cbxTipoRelacion, f.tipo);
        u->edtSerieCFDIRel->setText(previas[f.previa].first);
        u->edtNumFacCFDIRel->setText(QString::number(previas[f.previa].second));
        w->ui->btnSelFac->click();
        ASSERT_TRUE(u->mmoDatosFac->toPlainText().contains(QStringLiteral("UUID: ") + uuids[f.previa]))
            << u->mmoDatosFac->toPlainText().toStdString();
        u->btnAgregarRel->click();
    }
    dlg->clear();
    const int id = guarda();
    ASSERT_GT(id, 0) << dlg->texts().join(QLatin1Char('|')).toStdString();

    const QByteArray xml = xmlGuardado(id);
    const QString u0 = uuids[0], u1 = uuids[1];
    const QString esperado =
        QStringLiteral(
            "<cfdi:CfdiRelacionados TipoRelacion=\"04\"><cfdi:CfdiRelacionado UUID=\"%1\"/>"
            "</cfdi:CfdiRelacionados><cfdi:CfdiRelacionados TipoRelacion=\"01\"><cfdi:CfdiRelacionado "
            "UUID=\"%2\"/><cfdi:CfdiRelacionado UUID=\"%1\"/></cfdi:CfdiRelacionados>")
            .arg(u0, u1);
    EXPECT_TRUE(QString::fromUtf8(xml).remove(QRegularExpression(QStringLiteral("(?<=>)\\s+(?=<)"))).contains(esperado))
        << xml.toStdString();
    EXPECT_EQ(erroresEsquema40(xml), QString());
    EXPECT_EQ(QString::fromUtf8(cadenaSat40(xml)), SelladoVentanaFactura(*w).CadenaOriginal());

    // Stored with each row's own type.
    qv::db::Query q(firm(), QStringLiteral("SELECT cvetiporelacion FROM vista_facturas_cfdi_relacionados "
                                           "WHERE idfactura = :f ORDER BY idfacturacfdirel"));
    q.bind(QStringLiteral("f"), id);
    QStringList guardados;
    for (q.open(); !q.eof(); q.next()) guardados << q.field(QStringLiteral("cvetiporelacion")).asString().trimmed();
    EXPECT_EQ(guardados, (QStringList{QStringLiteral("04"), QStringLiteral("01"), QStringLiteral("01")}));

    // Looked up again, each row shows its type.
    const auto [serie, numero] = serieYNumero(id);
    delete frmAltaFacElecV33;
    frmMenuPublico->ItemClick(QStringLiteral("mniConsultaCFDV40"));
    w = frmAltaFacElecV33;
    ASSERT_NE(w, nullptr);
    u = w->ui.get();
    u->edtSerie->setText(serie);
    u->edtNumFactura->setText(QString::number(numero));
    QTest::keyClick(u->edtNumFactura, Qt::Key_Return);
    ASSERT_EQ(GuardadoVentanaFactura(*w).FacturaGuardada(), id);
    qv::ui::Grid *g = u->grdCFDIRel;
    ASSERT_EQ(g->rowCount(), 4);
    EXPECT_EQ(g->cell(2, 1), u0);
    EXPECT_EQ(g->cell(8, 1), QStringLiteral("04"));
    EXPECT_EQ(g->cell(2, 2), u1);
    EXPECT_EQ(g->cell(8, 2), QStringLiteral("01"));
    EXPECT_EQ(g->cell(8, 3), QStringLiteral("01"));
}

}  // namespace

// The pesos typed as dollars (1,000.00 where 1,000.00 ÷ 17.5 = 57.14 is due)
// are refused before anything is sealed or sent, naming the row and the due
// figure; nothing is stamped.
TEST_F(Emision, PesosTypedAsDollarsAreRefusedBeforeSealing) {
    capturaComercioExterior("40");
    if (HasFatalFailure()) return;
    elige(u->cbxNomExportacion, "02");
    u->cbxTipoOperacion->setCurrentIndex(0);
    u->grdAduanas->setCell(7, 1, QStringLiteral("1,000.00"));
    u->edtTotalUSD->setText(QStringLiteral("1000"));
    guarda();
    EXPECT_EQ(timbres.load(), 0);
    const QString textos = dlg->texts().join(QLatin1Char('|'));
    EXPECT_TRUE(
        textos.contains(QStringLiteral("El valor en dólares de la fila 1 (1,000.00) no corresponde al importe "
                                       "de sus conceptos convertido a dólares (importe × tipo de cambio ÷ tipo "
                                       "de cambio USD): 57.14.")))
        << textos.toStdString();
    EXPECT_TRUE(textos.contains(
        QStringLiteral("El total USD (1,000.00) no es la suma del valor en dólares de las mercancías: 57.14.")))
        << textos.toStdString();
}

// A 4.0 export names the SAT's tariff item in force with its unit: an older
// database's catalogue still offers the eight digits of foreign trade 1.1
// (84713001) and the kilo, but the goods line refuses them, and the save
// refuses a row that holds them, naming the row; nothing is stamped.  The
// portable computers' item 8471300199 counts in pieces (06).
TEST_F(Emision, ATariffItemOutsideTheSatCatalogueIsRefusedOnA40Export) {
    if (uno(QStringLiteral("SELECT COUNT(*) FROM \"cat fraccionarancelaria\" WHERE cvefraccion = '84713001'")) == 0)
        sqlFirm(QStringLiteral("INSERT INTO \"cat fraccionarancelaria\" (cvefraccion, descripcion, cveunidadad) "
                               "VALUES ('84713001', 'Máquinas portátiles', '06')"));
    sqlFirm(QStringLiteral("INSERT INTO \"cat fraccionarancelaria empresa\" (idempresa, cvefraccion) "
                           "VALUES (1, '84713001')"));
    if (uno(QStringLiteral("SELECT COUNT(*) FROM \"cat unidadaduana\" WHERE cveunidadad = '01'")) == 0)
        sqlFirm(QStringLiteral(
            "INSERT INTO \"cat unidadaduana\" (numunidadad, cveunidadad, descripcion) VALUES (1, '01', 'KILO')"));
    sqlFirm(QStringLiteral("INSERT INTO \"cat unidadaduana empresa\" (idempresa, cveunidadad) VALUES (1, '01')"));
    capturaComercioExterior("40");
    if (HasFatalFailure()) return;
    elige(u->cbxNomExportacion, "02");
    u->cbxTipoOperacion->setCurrentIndex(0);
    const QString fecha = u->dtpFecha->date().toString(QStringLiteral("dd/MM/yyyy"));
    const QString fueraDelCatalogo =
        QStringLiteral("La fracción arancelaria 84713001 no está vigente al %1 en el catálogo de fracciones "
                       "arancelarias del SAT para el comercio exterior de la factura 4.0 (diez dígitos, como "
                       "8471300199); elija una fracción del catálogo vigente")
            .arg(fecha);
    const QString otraUnidad = QStringLiteral(
        "La unidad aduana 01 no corresponde a la fracción arancelaria 8471300199: el catálogo del SAT le da la "
        "unidad 06");
    ASSERT_EQ(u->grdAduanas->rowCount(), 2);  // the line the capture added

    // The goods line.
    const struct {
        const char *fraccion, *unidad;
        QString error;
    } lineas[] = {{"84713001", "06", fueraDelCatalogo}, {"8471300199", "01", otraUnidad}};
    for (const auto &l : lineas) {
        SCOPED_TRACE(std::string(l.fraccion) + " " + l.unidad);
        dlg->clear();
        u->edtNoIdentificacion->setText(QStringLiteral("2"));
        elige(u->cbxFracArancelaria, l.fraccion);
        elige(u->cbxUnidadAduana, l.unidad);
        ASSERT_TRUE(u->cbxFracArancelaria->currentText().startsWith(QLatin1String(l.fraccion)));
        u->edtCantidadAd->setText(QStringLiteral("1"));
        u->edtValorAduana->setText(QStringLiteral("500"));
        u->edtValorDolares->setText(QStringLiteral("28.57"));
        u->btnAgregarMercAd->click();
        EXPECT_TRUE(dlg->lastText().contains(l.error)) << dlg->lastText().toStdString();
        EXPECT_EQ(u->grdAduanas->rowCount(), 2) << "the line is not added";
    }

    // The save, of a row that holds them.
    const struct {
        int columna;
        const char *valor;
        QString error;
    } filas[] = {{CEFraccion, "84713001", fueraDelCatalogo + QStringLiteral(" (Fila 1). ")},
                 {CECveUnidad, "01", otraUnidad + QStringLiteral(" (Fila 1). ")}};
    for (const auto &f : filas) {
        SCOPED_TRACE(f.valor);
        const QString antes = u->grdAduanas->cell(f.columna, 1);
        u->grdAduanas->setCell(f.columna, 1, QLatin1String(f.valor));
        dlg->clear();
        EXPECT_EQ(guarda(), 0);
        EXPECT_EQ(timbres.load(), 0);
        const QString textos = dlg->texts().join(QLatin1Char('|'));
        EXPECT_TRUE(textos.contains(f.error)) << textos.toStdString();
        u->grdAduanas->setCell(f.columna, 1, antes);
    }
}
