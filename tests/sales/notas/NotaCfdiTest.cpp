// A credit note over two invoices issued end to end: saved from the window,
// built, sealed with the SAT's test CSD, stamped by the local provider
// server, stored; its unstamped document passes the SAT schema and its seal
// signs exactly the original string the SAT's XSLT gives; its related node
// names both invoices' UUIDs; a provider fault leaves it saved and Guardar
// stamps it again; cancelled at the provider it gives the balances back.
#include "sales/notas/TfrmAltaNotaElecV33.h"
#include "shell/menu/TfrmMenuPublico.h"
#include "ui_TfrmAltaNotaElecV33.h"
// (the form first: the fixture drives its controls)
#include "NotaFixture.h"

#include "cfdi/TCFD.h"
#include "documents/CFDIVenta.h"
#include "documents/CancelacionCFDI.h"
#include "sales/notas/DocumentoNota.h"
#include "platform/crypto/Certificate.h"
#include "platform/ui/Modal.h"
#include "tests/support/LocalSmtpServer.h"
#include "tests/support/ServidorPrueba.h"
#include "tests/support/RelojTimbrado.h"

#include <QDialog>
#include <atomic>
#include <iostream>
#include <pugixml.hpp>

using namespace qv::documents;

using namespace qv;
using namespace qv::test;
using prueba::PeticionHttp;
using prueba::RespuestaHttp;

namespace {

QByteArray soap12(const QByteArray &cuerpo) {
    return R"(<?xml version="1.0" encoding="UTF-8"?><env:Envelope xmlns:env="http://www.w3.org/2003/05/soap-envelope">)"
           R"(<env:Body>)" +
           cuerpo + "</env:Body></env:Envelope>";
}

// The provider's stamp: the document received with a TimbreFiscalDigital.
RespuestaHttp timbra(const PeticionHttp &p, const QString &uuid) {
    const QString b64 = prueba::valorDePeticion(p, QStringLiteral("text2CFDI"));
    QByteArray xml = QByteArray::fromBase64(b64.toLatin1());
    const QByteArray tfd =
        R"(<cfdi:Complemento><tfd:TimbreFiscalDigital xmlns:tfd="http://www.sat.gob.mx/TimbreFiscalDigital" )"
        R"(xsi:schemaLocation="http://www.sat.gob.mx/TimbreFiscalDigital http://www.sat.gob.mx/sitio_internet/cfd/TimbreFiscalDigital/TimbreFiscalDigitalv11.xsd" )"
        R"(Version="1.1" UUID=")" +
        uuid.toLatin1() +
        R"(" FechaTimbrado="2026-06-15T10:00:05" RfcProvCertif="SPR190613I52" SelloCFD="AAAA" )"
        R"(NoCertificadoSAT="30001000000500003456" SelloSAT="BBBB"/></cfdi:Complemento>)";
    xml.replace("</cfdi:Comprobante>", tfd + "</cfdi:Comprobante>");
    return {200,
            soap12("<ns1:requestTimbrarCFDIResponse><return><xml>" + xml.toBase64() +
                   "</xml><code>200</code></return></ns1:requestTimbrarCFDIResponse>"),
            false};
}

class NotaCfdi : public NotaTest {
protected:
    void SetUp() override {
        NotaTest::SetUp();
        if (IsSkipped()) return;
        timbraConProveedor(servidor.url());
        csd = satCsd();
    }
    // Answers the provider's requests: a fault while `falla` is set.
    prueba::ServidorPrueba servidor{[this](const PeticionHttp &p) {
        if (p.cuerpo.contains("cancel") || p.cuerpo.contains("Cancel"))
            return prueba::respuestaCancelacion(QStringLiteral("CFDI CANCELADO."));
        if (falla) return prueba::respuestaFalla(QStringLiteral("301"), QStringLiteral("XML mal formado"));
        return timbra(p, uuidTimbre);
    }};
    // The folio fiscal of the next stamp (set while no request is on its way).
    QString uuidTimbre = QStringLiteral("5FB2822E-396D-4725-8521-CDC4BDD20CCF");
    std::atomic<bool> falla{false};
    SatCsd csd;
    void TearDown() override {
        TimbradoCFDI::FallaRegistro = nullptr;
        CancelacionCFDI::FallaLibros = nullptr;
        TimbradoCFDI::FallaEscritura = nullptr;
        TfrmAltaNotaElecV33::CorreoCA.clear();
        NotaTest::TearDown();
    }
    QString uuidNota(int id) {
        db::Query q(firm(), QStringLiteral("SELECT COALESCE(uuid, '') AS u FROM notas WHERE idnota = :n"));
        q.bind(QStringLiteral("n"), id);
        q.open();
        const QString u = q.eof() ? QString() : q.field(QStringLiteral("u")).asString();
        q.close();
        return u;
    }
    // Stamp data rows of a note (with that UUID when given).
    qint64 timbresNota(int id, const QString &uuid = QString()) {
        return uno(QStringLiteral("SELECT COUNT(*) FROM \"notas timbrado\" WHERE idnota = %1%2")
                       .arg(id)
                       .arg(uuid.isEmpty() ? QString() : QStringLiteral(" AND uuid = '%1'").arg(uuid)));
    }
    QString xmlNota(int id) {
        db::Query q(firm(), QStringLiteral("SELECT xml FROM \"notas xml\" WHERE idnota = :n"));
        q.bind(QStringLiteral("n"), id);
        q.open();
        const QString x = q.eof() ? QString() : q.field(QStringLiteral("xml")).asString();
        q.close();
        return x;
    }
    // The note A1's stamped document, loaded; its sealed twin (the stamped
    // file less its stamp) passes the SAT schema.
    void timbradoValido(pugi::xml_document &doc) {
        const QString timbrado = carpeta.path() + QStringLiteral("/FAC/EKU9003173C9 - A1__Timbrado.xml");
        ASSERT_TRUE(QFileInfo::exists(timbrado)) << dlg->texts().join(QLatin1Char('|')).toStdString();
        const QByteArray stamped = readFile(timbrado);
        ASSERT_TRUE(doc.load_buffer(stamped.constData(), stamped.size()));
        const int ini = stamped.indexOf("<cfdi:Complemento>"), fin = stamped.indexOf("</cfdi:Complemento>");
        ASSERT_GT(ini, 0);
        const QByteArray sellado = stamped.left(ini) + stamped.mid(fin + int(qstrlen("</cfdi:Complemento>")));
        const ToolResult xsd = validateXml(sellado, QStringLiteral("cfdi40-with-complements.xsd"));
        if (xsd.found) {
            EXPECT_EQ(xsd.exitCode, 0) << xsd.output().toStdString();
        }
    }
    // A note of 1,000.00 over A1 and 500.00 over A2, saved and stamped; its
    // stamped document loaded and checked (timbradoValido).
    void emiteSobreA1yA2(pugi::xml_document &doc) {
        TfrmAltaNotaElecV33 *w = abre();
        ASSERT_NE(w, nullptr);
        capturaCabecera(w);
        linea(w, QStringLiteral("1"), "1000");
        linea(w, QStringLiteral("2"), "500");
        dlg->clear();
        guardaConClave(w);
        timbradoValido(doc);
    }
    // Guardar with the key's password at hand; the PDF preview is closed.
    void guardaConClave(TfrmAltaNotaElecV33 *w) {
        ui::ScopedModalDriver cierra([](QDialog &d) { d.reject(); });
        dlg->answerInput(csd.password);
        guarda(w);
    }
};

// ------------------------------------------------------------ a stamp is never lost

TEST_F(NotaCfdi, AStampWhoseRecordFailsIsRecordedByTheNextGuardarWithoutStampingAgain) {
    using Paso = TimbradoCFDI::PasoRegistro;
    for (const Paso paso : {Paso::XML, Paso::UUID, Paso::Timbre}) {
        SCOPED_TRACE(int(paso));
        // Each note its own folio fiscal: a UUID is recorded once.
        uuidTimbre = QStringLiteral("5FB2822E-396D-4725-8521-00000000000%1").arg(int(paso));
        delete frmAltaNotaElecV33;
        TfrmAltaNotaElecV33 *w = abre();
        ASSERT_NE(w, nullptr);
        capturaCabecera(w);
        linea(w, QStringLiteral("1"), "100");
        const qint64 notas = uno(QStringLiteral("SELECT COUNT(*) FROM notas"));
        const int antes = int(servidor.peticiones().size());
        TimbradoCFDI::FallaRegistro = [paso](Paso p) { return p == paso; };
        dlg->clear();
        guardaConClave(w);
        TimbradoCFDI::FallaRegistro = nullptr;
        EXPECT_TRUE(dlg->lastText().contains(QStringLiteral("pero no se pudo registrar en la base de datos")))
            << dlg->texts().join(QLatin1Char('|')).toStdString();
        const int id = ultimaNota();
        ASSERT_EQ(w->IDNota, id);
        EXPECT_EQ(int(servidor.peticiones().size()), antes + 1);
        EXPECT_TRUE(uuidNota(id).isEmpty());
        // Nothing of the stamp recorded; the sealed copy kept before the stamp stays.
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"notas xml\" WHERE idnota = %1 AND "
                                     "COALESCE(xml, '') <> ''")
                          .arg(id)),
                  0);
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"notas xml\" WHERE idnota = %1 AND xmlsellado LIKE "
                                     "'% Sello=%'")
                          .arg(id)),
                  1);
        EXPECT_EQ(timbresNota(id), 0);

        // The next Guardar records it: no new note, no new request, no key.
        dlg->clear();
        {
            ui::ScopedModalDriver cierra([](QDialog &d) { d.reject(); });
            guarda(w);
        }
        EXPECT_EQ(dlg->texts().value(0), QStringLiteral("Se guardó exitosamente la nota de Crédito"))
            << dlg->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(int(servidor.peticiones().size()), antes + 1);
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM notas")), notas + 1);
        EXPECT_EQ(uuidNota(id), uuidTimbre);
        EXPECT_TRUE(xmlNota(id).contains(uuidTimbre));
        // The stamp data row, as an invoice's.
        EXPECT_EQ(timbresNota(id, uuidTimbre), 1);
    }
}

// The stamp data row cannot be written: the note is told stamped and not
// recorded; closing the window records it, asking nothing of the provider.
TEST_F(NotaCfdi, AStampWhoseRecordFailsIsRecordedWhenTheWindowCloses) {
    TfrmAltaNotaElecV33 *w = abre();
    ASSERT_NE(w, nullptr);
    capturaCabecera(w);
    linea(w, QStringLiteral("1"), "100");
    TimbradoCFDI::FallaRegistro = [](TimbradoCFDI::PasoRegistro p) { return p == TimbradoCFDI::PasoRegistro::Timbre; };
    dlg->clear();
    guardaConClave(w);
    TimbradoCFDI::FallaRegistro = nullptr;
    const int id = ultimaNota();
    ASSERT_EQ(w->IDNota, id);
    EXPECT_FALSE(dlg->texts().contains(QStringLiteral("Se guardó exitosamente la nota de Crédito")))
        << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(dlg->lastText().contains(QStringLiteral("pero no se pudo registrar en la base de datos")))
        << dlg->texts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(timbresNota(id), 0);
    const int antes = int(servidor.peticiones().size());
    dlg->clear();
    w->close();
    EXPECT_EQ(dlg->texts(), QStringList());
    EXPECT_EQ(int(servidor.peticiones().size()), antes);
    EXPECT_EQ(timbresNota(id, uuidTimbre), 1);
    EXPECT_EQ(uuidNota(id), uuidTimbre);
}

// The provider cancels the note but the books cannot follow: the request is
// recorded and the note is told cancelled at the SAT and pending in the
// books; the next attempt finishes it in the books with no second request.
TEST_F(NotaCfdi, ACancellationWhoseBookStepFailsIsFinishedWithoutAskingAgain) {
    const qint64 antesA1 = saldo(idA1);
    TfrmAltaNotaElecV33 *w = abre();
    ASSERT_NE(w, nullptr);
    capturaCabecera(w);
    linea(w, QStringLiteral("1"), "1000");
    dlg->clear();
    guardaConClave(w);
    const int id = ultimaNota();
    ASSERT_EQ(uuidNota(id), uuidTimbre) << dlg->texts().join(QLatin1Char('|')).toStdString();
    const auto muestra = [&] {
        delete frmAltaNotaElecV33;
        w = abre(true);
        ASSERT_NE(w, nullptr);
        buscaNotaA1(w);
        ASSERT_EQ(w->IDNota, id);
        w->ui->cbxMotivoCancel->setCurrentIndex(w->cbxCveMotivoCancel.indexOf(QStringLiteral("02")));
        w->cbxMotivoCancelChange();
    };
    const auto cancela = [&] {
        dlg->clear();
        dlg->answer(ui::Answer::Yes);
        w->ui->btnCancelar->click();
    };
    const auto estado = [&] {
        return uno(QStringLiteral("SELECT COUNT(*) FROM notas WHERE idnota = %1 AND estadonota = 'Cancelado'").arg(id));
    };
    const auto solicitudes = [&] {
        return uno(QStringLiteral("SELECT COUNT(*) FROM \"notas cancelacion\" WHERE idnota = %1 AND uuid = '%2'")
                       .arg(id)
                       .arg(uuidTimbre));
    };
    muestra();
    if (HasFatalFailure()) return;
    const int antes = int(servidor.peticiones().size());
    CancelacionCFDI::FallaLibros = [](const QString &) { return true; };
    cancela();
    CancelacionCFDI::FallaLibros = nullptr;
    EXPECT_EQ(dlg->lastText(), CancelacionCFDI::AvisoPendiente(QStringLiteral("Falla provocada en la cancelación.")))
        << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(int(servidor.peticiones().size()), antes + 1);
    EXPECT_EQ(solicitudes(), 1);
    EXPECT_EQ(estado(), 0);
    EXPECT_EQ(saldo(idA1), antesA1 - 1160 * K);

    muestra();
    if (HasFatalFailure()) return;
    cancela();
    EXPECT_EQ(dlg->texts().value(1), QStringLiteral("Se canceló la nota"))
        << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(int(servidor.peticiones().size()), antes + 1);
    EXPECT_EQ(solicitudes(), 1);
    EXPECT_EQ(estado(), 1);
    EXPECT_EQ(saldo(idA1), antesA1);
}

TEST_F(NotaCfdi, ANoteWhoseStoredXmlIsStampedIsNeverSentAgain) {
    const qv::test::RelojTimbradoFijo reloj(QDateTime(QDate(2026, 6, 15), QTime(11, 0)));
    TfrmAltaNotaElecV33 *w = abre();
    ASSERT_NE(w, nullptr);
    capturaCabecera(w);
    linea(w, QStringLiteral("1"), "100");
    falla = true;
    dlg->clear();
    guardaConClave(w);
    const int id = ultimaNota();
    ASSERT_EQ(w->IDNota, id) << dlg->texts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(uuidNota(id).isEmpty());
    // The stamp reached the stored XML meanwhile.
    const QString uuid = QStringLiteral("11111111-2222-4333-8444-555555555555");
    // The save keeps the row (its sealed copy): the record writes over it.
    exec(QStringLiteral(
             "UPDATE \"notas xml\" SET nomarchivoxml = 'EKU9003173C9 - A1__Timbrado', xml = "
             "'<cfdi:Comprobante xmlns:cfdi=\"http://www.sat.gob.mx/cfd/4\"><cfdi:Complemento>"
             "<tfd:TimbreFiscalDigital xmlns:tfd=\"http://www.sat.gob.mx/TimbreFiscalDigital\" UUID=\"%2\" "
             "FechaTimbrado=\"2026-06-15T10:00:05\"/></cfdi:Complemento></cfdi:Comprobante>' WHERE idnota = %1")
             .arg(id)
             .arg(uuid));
    const int antes = int(servidor.peticiones().size());
    falla = false;
    dlg->clear();
    guardaConClave(w);
    EXPECT_EQ(int(servidor.peticiones().size()), antes);
    EXPECT_EQ(uuidNota(id), uuid) << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(dlg->texts().contains(QStringLiteral("Se guardó exitosamente la nota de Crédito")));
}

// A line of an exempt account is an object of tax (ObjetoImp 02) with an
// exempt IVA transfer of its base, summed apart at the document's level, and
// with no total of transferred taxes (art. 9 and 15 LIVA exempt acts carry no
// rate); the document passes the SAT schema.
TEST_F(NotaCfdi, AnExemptLineCarriesAnExemptTransfer) {
    exec(QStringLiteral("UPDATE \"catalogo cuentas contables\" SET esexenta = 1 WHERE idcuentacontable = %1")
             .arg(idCuenta));
    cuentaExenta = true;
    TfrmAltaNotaElecV33 *w = abre();
    ASSERT_NE(w, nullptr);
    capturaCabecera(w);
    linea(w, QStringLiteral("1"), "1000");
    linea(w, QStringLiteral("2"), "500");
    dlg->clear();
    guardaConClave(w);
    const QString timbrado = carpeta.path() + QStringLiteral("/FAC/EKU9003173C9 - A1__Timbrado.xml");
    ASSERT_TRUE(QFileInfo::exists(timbrado)) << dlg->texts().join(QLatin1Char('|')).toStdString();
    const QByteArray stamped = readFile(timbrado);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_buffer(stamped.constData(), stamped.size()));
    const pugi::xml_node c = doc.child("cfdi:Comprobante");
    EXPECT_STREQ(c.attribute("SubTotal").value(), "1500");
    EXPECT_STREQ(c.attribute("Total").value(), "1500");
    const char *const bases[] = {"1000", "500"};
    int i = 0;
    for (pugi::xml_node k : c.child("cfdi:Conceptos").children("cfdi:Concepto")) {
        ASSERT_LT(i, 2);
        SCOPED_TRACE(i);
        EXPECT_STREQ(k.attribute("ObjetoImp").value(), "02");
        const pugi::xml_node t = k.child("cfdi:Impuestos").child("cfdi:Traslados").child("cfdi:Traslado");
        EXPECT_STREQ(t.attribute("Base").value(), bases[i]);
        EXPECT_STREQ(t.attribute("Impuesto").value(), "002");
        EXPECT_STREQ(t.attribute("TipoFactor").value(), "Exento");
        EXPECT_TRUE(t.attribute("TasaOCuota").empty());
        EXPECT_TRUE(t.attribute("Importe").empty());
        ++i;
    }
    EXPECT_EQ(i, 2);
    const pugi::xml_node imp = c.child("cfdi:Impuestos");
    EXPECT_TRUE(imp.attribute("TotalImpuestosTrasladados").empty());
    const pugi::xml_node t = imp.child("cfdi:Traslados").child("cfdi:Traslado");
    EXPECT_STREQ(t.attribute("Base").value(), "1500.00");
    EXPECT_STREQ(t.attribute("TipoFactor").value(), "Exento");
    EXPECT_TRUE(t.next_sibling("cfdi:Traslado").empty());
    // The sealed document (the stamped file less its stamp) passes the schema.
    const int ini = stamped.indexOf("<cfdi:Complemento>"), fin = stamped.indexOf("</cfdi:Complemento>");
    ASSERT_GT(ini, 0);
    const QByteArray sellado = stamped.left(ini) + stamped.mid(fin + int(qstrlen("</cfdi:Complemento>")));
    const ToolResult xsd = validateXml(sellado, QStringLiteral("cfdi40-with-complements.xsd"));
    if (xsd.found) {
        EXPECT_EQ(xsd.exitCode, 0) << xsd.output().toStdString();
    }
}

// A line of a zero-rated account states its IVA at the rate of 0 (not the
// rate of the invoice it credits) and the document sums it with its base; a
// receiver whose postal code begins with 0 keeps its five digits.  The
// document passes the SAT schema.
TEST_F(NotaCfdi, AZeroRatedLineStatesTheRateOfZeroAndTheDocumentSumsIt) {
    exec(QStringLiteral("UPDATE \"catalogo cuentas contables\" SET estasacero = 1 WHERE idcuentacontable = %1")
             .arg(idCuenta));
    exec(QStringLiteral("UPDATE clientes SET codigopostal = 6370 WHERE idcliente = "
                        "(SELECT idcliente FROM facturas WHERE idfactura = %1)")
             .arg(idA1));
    cuentaTasaCero = true;
    pugi::xml_document doc;
    emiteSobreA1yA2(doc);
    if (HasFatalFailure()) return;
    const pugi::xml_node c = doc.child("cfdi:Comprobante");
    EXPECT_STREQ(c.attribute("Total").value(), "1500");
    EXPECT_STREQ(c.child("cfdi:Receptor").attribute("DomicilioFiscalReceptor").value(), "06370");
    int i = 0;
    for (pugi::xml_node k : c.child("cfdi:Conceptos").children("cfdi:Concepto")) {
        SCOPED_TRACE(i++);
        EXPECT_STREQ(k.attribute("ObjetoImp").value(), "02");
        const pugi::xml_node t = k.child("cfdi:Impuestos").child("cfdi:Traslados").child("cfdi:Traslado");
        EXPECT_STREQ(t.attribute("TipoFactor").value(), "Tasa");
        EXPECT_STREQ(t.attribute("TasaOCuota").value(), "0.000000");
        EXPECT_STREQ(t.attribute("Importe").value(), "0");
    }
    EXPECT_EQ(i, 2);
    const pugi::xml_node imp = c.child("cfdi:Impuestos");
    EXPECT_STREQ(imp.attribute("TotalImpuestosTrasladados").value(), "0");
    const pugi::xml_node t = imp.child("cfdi:Traslados").child("cfdi:Traslado");
    EXPECT_STREQ(t.attribute("Base").value(), "1500.00");
    EXPECT_STREQ(t.attribute("TasaOCuota").value(), "0.000000");
    EXPECT_STREQ(t.attribute("Importe").value(), "0");
    EXPECT_TRUE(t.next_sibling("cfdi:Traslado").empty());
}

// A note with a taxed line and a line of an exempt account sums the taxed
// line's base alone at its rate and the exempt base apart (the exempt line,
// which keeps the rate of the invoice it credits, was added to that rate).
TEST_F(NotaCfdi, AnExemptLineIsSummedApartFromTheTaxedRate) {
    const int gravada =
        int(uno(QStringLiteral("SELECT MAX(idcuentacontable) FROM \"catalogo cuentas contables\" WHERE idempresa = 1 "
                               "AND esctamayor = 0 AND esctatitulo = 0 AND esexenta = 0 AND estasacero = 0 "
                               "AND idcuentacontable <> %1")
                    .arg(idCuenta)));
    ASSERT_GT(gravada, 0);
    exec(QStringLiteral("UPDATE \"catalogo cuentas contables\" SET esexenta = 1 WHERE idcuentacontable = %1")
             .arg(idCuenta));
    const int exenta = idCuenta;
    TfrmAltaNotaElecV33 *w = abre();
    ASSERT_NE(w, nullptr);
    capturaCabecera(w);
    idCuenta = gravada;
    linea(w, QStringLiteral("1"), "1000");
    idCuenta = exenta;
    cuentaExenta = true;
    linea(w, QStringLiteral("2"), "500");
    dlg->clear();
    guardaConClave(w);
    pugi::xml_document doc;
    timbradoValido(doc);
    if (HasFatalFailure()) return;
    const pugi::xml_node imp = doc.child("cfdi:Comprobante").child("cfdi:Impuestos");
    EXPECT_STREQ(imp.attribute("TotalImpuestosTrasladados").value(), "160");
    const pugi::xml_node tasa = imp.child("cfdi:Traslados").child("cfdi:Traslado");
    EXPECT_STREQ(tasa.attribute("Base").value(), "1000.00");
    EXPECT_STREQ(tasa.attribute("TasaOCuota").value(), "0.160000");
    EXPECT_STREQ(tasa.attribute("Importe").value(), "160");
    const pugi::xml_node exento = tasa.next_sibling("cfdi:Traslado");
    EXPECT_STREQ(exento.attribute("Base").value(), "500.00");
    EXPECT_STREQ(exento.attribute("TipoFactor").value(), "Exento");
    EXPECT_TRUE(exento.next_sibling("cfdi:Traslado").empty());
}

// A dollar note over invoices at two rates states each rate's IVA in
// dollars, as its lines do (the IVA of all but the last rate was divided by
// the exchange rate once more), and the rates add up to the note's IVA.
TEST_F(NotaCfdi, ADollarNoteStatesEachRatesIvaInDollars) {
    std::vector<sales::CapturaLineaNota> lineas(2);
    lineas[0].importe = Currency(1000);
    lineas[0].porcIVA = Currency(8);
    lineas[0].iva = Currency(80);
    lineas[1].importe = Currency(500);
    lineas[1].porcIVA = Currency(16);
    lineas[1].iva = Currency(80);
    documents::DocumentoVenta d;
    d.idDocumento = 7;
    d.version = QStringLiteral("4.0");
    d.serie = QStringLiteral("A");
    d.folio = 1;
    d.fecha = QDateTime(QDate(2026, 6, 15), QTime(10, 0));
    d.tipoMoneda = QStringLiteral("Dólares");
    d.tipoCambio = Currency::fromString(QStringLiteral("19.25"));
    completaNota(d, lineas);
    const documents::CFDIVenta doc = documents::cfdiVenta(d);
    ASSERT_TRUE(doc) << doc.error.toStdString();
    const QString xml = QString::fromUtf8(doc.cfd->Documento.SaveToXML());
    EXPECT_TRUE(xml.contains(
        QStringLiteral("Base=\"1000.00\" Impuesto=\"002\" TipoFactor=\"Tasa\" TasaOCuota=\"0.080000\" Importe=\"80\"")))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains(
        QStringLiteral("Base=\"500.00\" Impuesto=\"002\" TipoFactor=\"Tasa\" TasaOCuota=\"0.160000\" Importe=\"80\"")))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("TotalImpuestosTrasladados=\"160\""))) << xml.toStdString();
}

TEST_F(NotaCfdi, AYesToMailThePreviewSendsIt) {
    LocalSmtpServer smtp;
    if (!smtp.started()) GTEST_SKIP() << smtp.why().toStdString();
    exec(QStringLiteral("INSERT INTO \"empresas correo\" (idempresa, nombre, direccioncorreo, usuariocorreo, "
                        "hostsmtp, puertosmtp, ssloptions) VALUES (1, 'Facturación', '%1', '%1', '127.0.0.1', %2, 1)")
             .arg(LocalSmtpServer::user())
             .arg(smtp.startTlsPort()));
    TfrmAltaNotaElecV33::CorreoCA = smtp.caFile();
    TfrmAltaNotaElecV33 *w = abre();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->TieneCorreo);
    capturaCabecera(w);
    linea(w, QStringLiteral("1"), "100");
    w->ui->edtPara->setText(QStringLiteral("cliente@ejemplo.mx"));
    dlg->clear();
    dlg->answer(ui::Answer::Yes);
    dlg->answerInput(LocalSmtpServer::password());
    {
        ui::ScopedModalDriver cierra([](QDialog &d) { d.reject(); });
        w->ui->btnVistaPrevia->click();
    }
    EXPECT_EQ(dlg->unscripted(), 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
    const auto recibidos = smtp.received();
    ASSERT_EQ(recibidos.size(), 1) << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(recibidos[0].rcpt, QStringList({QStringLiteral("cliente@ejemplo.mx")}));
    EXPECT_TRUE(LocalSmtpServer::attachment(recibidos[0].raw, w->NomArchivo + QStringLiteral("_SinTimbrar.pdf"))
                    .startsWith("%PDF"));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM notas")), 0);  // a preview saves nothing
}

// The disk was full as the note was sealed (its unstamped file never
// written) and the provider failed: the clerk is told which note waits; the
// start tells it again; its consult offers "Timbrar", which sends the sealed
// copy the database kept (no key asked) and records the stamp.
TEST_F(NotaCfdi, AnUnstampedNoteIsStampedFromItsConsultWithTheSealedCopy) {
    const qv::test::RelojTimbradoFijo reloj(QDateTime(QDate(2026, 6, 15), QTime(11, 0)));
    TfrmAltaNotaElecV33 *w = abre();
    ASSERT_NE(w, nullptr);
    capturaCabecera(w);
    linea(w, QStringLiteral("1"), "1000");
    falla = true;
    TimbradoCFDI::FallaEscritura = [](const QString &a) { return a.endsWith(QLatin1String("_.xml")); };
    dlg->clear();
    guardaConClave(w);
    TimbradoCFDI::FallaEscritura = nullptr;
    const int id = ultimaNota();
    ASSERT_EQ(w->IDNota, id) << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(dlg->lastText().startsWith(QStringLiteral("La nota de Crédito A1 quedó guardada sin timbrar: ")))
        << dlg->texts().join(QLatin1Char('|')).toStdString();
    const QString sellado = carpeta.path() + QStringLiteral("/FAC/EKU9003173C9 - A1_.xml");
    EXPECT_FALSE(QFileInfo::exists(sellado));
    db::Query x(firm(), QStringLiteral("SELECT xmlsellado FROM \"notas xml\" WHERE idnota = :n"));
    x.bind(QStringLiteral("n"), id);
    x.open();
    ASSERT_FALSE(x.eof());
    const QString copia = x.field(QStringLiteral("xmlsellado")).asString();
    x.close();
    ASSERT_TRUE(copia.contains(QStringLiteral(" Sello=\""))) << copia.left(300).toStdString();
    delete frmAltaNotaElecV33;

    dlg->clear();
    TfrmMenuPublico::Avisa();
    EXPECT_EQ(dlg->lastText(), QStringLiteral("La nota de Crédito A1 quedó guardada sin timbrar; búsquela en su "
                                              "consulta y use \"Timbrar\" para timbrarla."));

    falla = false;
    w = abre(true);
    ASSERT_NE(w, nullptr);
    buscaNotaA1(w);
    ASSERT_EQ(w->IDNota, id);
    EXPECT_EQ(w->ui->btnGuardar->text(), QStringLiteral("&Timbrar"));
    ASSERT_TRUE(w->ui->btnGuardar->isEnabled());
    const int antes = int(servidor.peticiones().size());
    dlg->clear();
    {
        ui::ScopedModalDriver cierra([](QDialog &d) { d.reject(); });
        guarda(w);
    }
    EXPECT_EQ(dlg->texts().value(0), QStringLiteral("Se guardó exitosamente la nota de Crédito"))
        << dlg->texts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(int(servidor.peticiones().size()), antes + 1);
    EXPECT_EQ(QString::fromUtf8(QByteArray::fromBase64(
                  prueba::valorDePeticion(servidor.peticiones().last(), QStringLiteral("text2CFDI")).toLatin1())),
              copia);
    EXPECT_EQ(uuidNota(id), uuidTimbre);
    EXPECT_EQ(timbresNota(id, uuidTimbre), 1);
    EXPECT_TRUE(xmlNota(id).contains(uuidTimbre));
    EXPECT_FALSE(w->ui->btnGuardar->isEnabled());
    EXPECT_EQ(w->ui->btnGuardar->text(), QStringLiteral("&Guardar"));
    dlg->clear();
    TfrmMenuPublico::Avisa();
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(NotaCfdi, CreditNoteIssuedEndToEnd) {
    const qv::test::RelojTimbradoFijo reloj(QDateTime(QDate(2026, 6, 15), QTime(11, 0)));
    const qint64 antesA1 = saldo(idA1), antesA2 = saldo(idA2);
    TfrmAltaNotaElecV33 *w = abre();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->EsCertificadoSello || w->CertificadoDesconocido) << w->ui->stxTipoCertificado->text().toStdString();
    capturaCabecera(w);
    linea(w, QStringLiteral("1"), "1000");
    linea(w, QStringLiteral("2"), "500");

    // First the provider fails: the note stays saved, unstamped.
    falla = true;
    dlg->clear();
    dlg->answerInput(csd.password);
    guarda(w);
    ASSERT_EQ(dlg->texts().size(), 2) << dlg->texts().join(QLatin1Char('|')).toStdString();
    // The clerk is told which note waits and where to stamp it.
    EXPECT_TRUE(
        dlg->texts()[1].startsWith(QStringLiteral("La nota de Crédito A1 quedó guardada sin timbrar: ")) &&
        dlg->texts()[1].endsWith(QStringLiteral("; use \"Guardar\" aquí o \"Timbrar\" en la consulta para timbrarla.")))
        << dlg->texts()[1].toStdString();
    const int id = ultimaNota();
    ASSERT_EQ(w->IDNota, id);
    EXPECT_EQ(saldo(idA1), antesA1 - 1160 * K);
    EXPECT_EQ(saldo(idA2), antesA2 - 580 * K);

    // Guardar again stamps the same note: the sealed document the database
    // kept is sent as it was sealed, no key password asked.
    const QString sellada = [&] {
        db::Query x(firm(), QStringLiteral("SELECT xmlsellado FROM \"notas xml\" WHERE idnota = :n"));
        x.bind(QStringLiteral("n"), id);
        x.open();
        const QString t = x.eof() ? QString() : x.field(QStringLiteral("xmlsellado")).asString();
        x.close();
        return t;
    }();
    ASSERT_TRUE(sellada.contains(QStringLiteral(" Sello=\""))) << sellada.toStdString();
    falla = false;
    dlg->clear();
    int vistas = 0;
    {
        // The PDF is drawn to its file and then shown; the preview is closed.
        ui::ScopedModalDriver cierra([&vistas](QDialog &d) {
            ++vistas;
            d.reject();
        });
        guarda(w);
    }
    EXPECT_EQ(vistas, 1);
    ASSERT_EQ(dlg->texts().value(0), QStringLiteral("Se guardó exitosamente la nota de Crédito"))
        << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM notas")), 1);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM notas WHERE idnota = %1 AND uuid = "
                                 "'5FB2822E-396D-4725-8521-CDC4BDD20CCF'")
                      .arg(id)),
              1);
    EXPECT_EQ(saldo(idA1), antesA1 - 1160 * K);
    EXPECT_EQ(timbresNota(id, QStringLiteral("5FB2822E-396D-4725-8521-CDC4BDD20CCF")), 1);

    // The files: the stamped document stored and written; its unstamped
    // twin sealed, valid against the SAT schema and signed over the SAT's
    // original string.
    const QString salida = carpeta.path() + QStringLiteral("/FAC/");
    const QString base = QStringLiteral("EKU9003173C9 - A1");
    const QString timbrado = salida + base + QStringLiteral("__Timbrado.xml");
    ASSERT_TRUE(QFileInfo::exists(timbrado)) << QDir(salida).entryList().join(QLatin1Char('|')).toStdString();
    db::Query x(firm(), QStringLiteral("SELECT nomarchivoxml, xml FROM \"notas xml\" WHERE idnota = :n"));
    x.bind(QStringLiteral("n"), id);
    x.open();
    ASSERT_FALSE(x.eof());
    EXPECT_EQ(x.field(QStringLiteral("nomarchivoxml")).asString(), base + QStringLiteral("__Timbrado"));
    EXPECT_TRUE(x.field(QStringLiteral("xml")).asString().contains(QStringLiteral("TimbreFiscalDigital")));
    x.close();  // an open read would keep this connection on its snapshot

    const QByteArray stamped = readFile(timbrado);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_buffer(stamped.constData(), stamped.size()));
    const pugi::xml_node c = doc.child("cfdi:Comprobante");
    EXPECT_STREQ(c.attribute("TipoDeComprobante").value(), "E");
    EXPECT_STREQ(c.attribute("Total").value(), "1740");
    EXPECT_STREQ(c.attribute("SubTotal").value(), "1500");
    EXPECT_STREQ(c.attribute("MetodoPago").value(), "PUE");
    const pugi::xml_node rel = c.child("cfdi:CfdiRelacionados");
    EXPECT_STREQ(rel.attribute("TipoRelacion").value(), "01");
    QStringList uuids;
    for (pugi::xml_node r : rel.children("cfdi:CfdiRelacionado"))
        uuids << QString::fromUtf8(r.attribute("UUID").value());
    EXPECT_EQ(uuids, QStringList({QStringLiteral("AAAAAAAA-1111-4111-8111-000000000001"),
                                  QStringLiteral("AAAAAAAA-1111-4111-8111-000000000002")}));
    int conceptos = 0;
    for (pugi::xml_node k : c.child("cfdi:Conceptos").children("cfdi:Concepto")) {
        ++conceptos;
        EXPECT_STREQ(k.attribute("ObjetoImp").value(), "02");
        EXPECT_STREQ(k.attribute("Cantidad").value(), "1");
    }
    EXPECT_EQ(conceptos, 2);
    EXPECT_STREQ(c.child("cfdi:Impuestos").attribute("TotalImpuestosTrasladados").value(), "240");
    // What was stamped is what the first try sealed: the same seal.
    EXPECT_TRUE(sellada.contains(QStringLiteral("Sello=\"") + QString::fromUtf8(c.attribute("Sello").value()) +
                                 QLatin1Char('"')));

    // The stamped file less its stamp is the sealed document.
    const int ini = stamped.indexOf("<cfdi:Complemento>"), fin = stamped.indexOf("</cfdi:Complemento>");
    ASSERT_GT(ini, 0);
    const QByteArray sellado = stamped.left(ini) + stamped.mid(fin + int(qstrlen("</cfdi:Complemento>")));
    const ToolResult xsd = validateXml(sellado, QStringLiteral("cfdi40-with-complements.xsd"));
    if (xsd.found) {
        EXPECT_EQ(xsd.exitCode, 0) << xsd.output().toStdString();
    }
    QTemporaryDir tmp;
    const QString archivo = tmp.filePath(QStringLiteral("nota.xml"));
    ASSERT_TRUE(writeFile(archivo, sellado));
    const ToolResult cadena = runTool(
        QStringLiteral("xsltproc"),
        {QStringLiteral("--nonet"),
         satPath(QStringLiteral("xslt/sitio_internet/cfd/4/cadenaoriginal_4_0/cadenaoriginal_4_0.xslt")), archivo});
    if (cadena.found) {
        ASSERT_EQ(cadena.exitCode, 0) << cadena.output().toStdString();
        const crypto::Certificate cer = crypto::Certificate::fromDer(readFile(csd.cer));
        EXPECT_TRUE(
            cer.verify(cadena.out, QByteArray::fromBase64(c.attribute("Sello").value()), crypto::Digest::Sha256));
    }

    // The PDF beside the XML names the note, its total and its stamp.
    const QString pdf = salida + base + QStringLiteral("__Timbrado.pdf");
    ASSERT_TRUE(QFileInfo::exists(pdf));
    const ToolResult texto =
        runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (texto.found) {
        const QString t = QString::fromUtf8(texto.out);
        EXPECT_TRUE(t.contains(QStringLiteral("5FB2822E-396D-4725-8521-CDC4BDD20CCF"))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("1,740.00"))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("EKU9003173C9"))) << t.toStdString();
    }
    // The unstamped file went once the stamped one was there.
    EXPECT_FALSE(QFileInfo::exists(salida + base + QStringLiteral("_.xml")));

    // Shown again and mailed with its XML and PDF (the company's mail
    // settings name the local server; the password is asked).
    delete w;
    LocalSmtpServer smtp;
    if (smtp.started()) {
        exec(QStringLiteral(
                 "INSERT INTO \"empresas correo\" (idempresa, nombre, direccioncorreo, usuariocorreo, "
                 "hostsmtp, puertosmtp, ssloptions) VALUES (1, 'Facturación', '%1', '%1', '127.0.0.1', %2, 1)")
                 .arg(LocalSmtpServer::user())
                 .arg(smtp.startTlsPort()));
        TfrmAltaNotaElecV33::CorreoCA = smtp.caFile();
    }
    w = abre(true);
    ASSERT_NE(w, nullptr);
    buscaNotaA1(w);
    ASSERT_EQ(w->IDNota, id);
    if (smtp.started()) {
        EXPECT_TRUE(w->ui->btnEnviarCorreo->isVisibleTo(w));
        w->ui->edtPara->setText(QStringLiteral("cliente@ejemplo.mx"));
        dlg->clear();
        dlg->answerInput(LocalSmtpServer::password());
        w->ui->btnEnviarCorreo->click();
        EXPECT_EQ(dlg->texts(), QStringList({QStringLiteral("Introduzca su Clave de Correo")}));
        const auto recibidos = smtp.received();
        ASSERT_EQ(recibidos.size(), 1);
        EXPECT_EQ(recibidos[0].rcpt, QStringList({QStringLiteral("cliente@ejemplo.mx")}));
        EXPECT_FALSE(LocalSmtpServer::attachment(recibidos[0].raw, base + QStringLiteral("__Timbrado.xml")).isEmpty());
        EXPECT_TRUE(
            LocalSmtpServer::attachment(recibidos[0].raw, base + QStringLiteral("__Timbrado.pdf")).startsWith("%PDF"));
        TfrmAltaNotaElecV33::CorreoCA.clear();
        // The mail cleared the window: the note is looked up again.
        buscaNotaA1(w);
    } else {
        std::cerr << "Sin servidor de correo local: " << smtp.why().toStdString() << std::endl;
    }

    // Cancelled at the provider with reason 02: both balances come back.
    w->ui->cbxMotivoCancel->setCurrentIndex(w->cbxCveMotivoCancel.indexOf(QStringLiteral("02")));
    w->cbxMotivoCancelChange();
    const int antes = int(servidor.peticiones().size());
    dlg->clear();
    dlg->answer(ui::Answer::Yes);
    w->ui->btnCancelar->click();
    EXPECT_EQ(dlg->texts().value(1), QStringLiteral("Se canceló la nota"))
        << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(int(servidor.peticiones().size()), antes + 1);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"notas cancelacion\" WHERE idnota = %1").arg(id)), 1);
    EXPECT_EQ(saldo(idA1), antesA1);
    EXPECT_EQ(saldo(idA2), antesA2);
}

}  // namespace

// ------------------------------------------------------------ the note's own payment method

// An egreso that refunds is paid in one exhibition with the refund's form
// (PUE with 03, a transfer); PPD only with the form 99 (CFDI40105: PPD takes
// 99).  The invoice A1 it credits is PPD: its method is never copied.  The
// method stored with the note is its own, and a note stored before with the
// invoice's method is stated by its form all the same.
TEST_F(NotaCfdi, ANoteIsPueWithTheRefundsFormAndPpdOnlyWithFormNinetyNine) {
    struct Caso {
        const char *forma, *metodo, *uuid;
    };
    const Caso casos[] = {{"03", "PUE", "5FB2822E-396D-4725-8521-CDC4BDD20C01"},
                          {"99", "PPD", "5FB2822E-396D-4725-8521-CDC4BDD20C02"}};
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.forma);
        uuidTimbre = QString::fromLatin1(k.uuid);
        TfrmAltaNotaElecV33 *w = abre();
        ASSERT_NE(w, nullptr);
        capturaCabecera(w);
        w->ui->cbxFormaPago->setCurrentIndex(w->cbxCveFormaPago.indexOf(QString::fromLatin1(k.forma)));
        linea(w, QStringLiteral("1"), "100.37");
        dlg->clear();
        guardaConClave(w);
        const int id = ultimaNota();
        const QString xml = xmlNota(id);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(xml.toStdString().c_str())) << dlg->texts().join(QLatin1Char('|')).toStdString();
        const pugi::xml_node c = doc.child("cfdi:Comprobante");
        EXPECT_STREQ(c.attribute("FormaPago").value(), k.forma);
        EXPECT_STREQ(c.attribute("MetodoPago").value(), k.metodo);
        db::Query q(firm(), QStringLiteral("SELECT cvemetodopago FROM vista_notas_datos_completos WHERE idnota = :n"));
        q.bind(QStringLiteral("n"), id);
        q.open();
        ASSERT_FALSE(q.eof());
        EXPECT_EQ(q.field(QStringLiteral("cvemetodopago")).asString().trimmed(), QString::fromLatin1(k.metodo));
        q.close();
        w->close();
    }
    // A note stored with the invoice's PPD beside the form 03 is read as PUE.
    const int primera = int(uno(QStringLiteral("SELECT MIN(idnota) FROM notas")));
    exec(QStringLiteral("UPDATE notas SET idcatmetodopago = (SELECT idcatmetodopago FROM \"cat metodopago\" "
                        "WHERE cvemetodopago = 'PPD') WHERE idnota = %1")
             .arg(primera));
    const std::optional<documents::DocumentoVenta> d = sales::leeNotaGuardada(firm(), primera);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->formaPago, QStringLiteral("03"));
    EXPECT_EQ(d->metodoPago, QStringLiteral("PUE"));
}

TEST(MetodoPagoNota, FollowsTheFormOfTheRefund) {
    const std::pair<const char *, const char *> casos[] = {{"01", "PUE"}, {"03", "PUE"}, {"04", "PUE"},
                                                           {"15", "PUE"}, {"99", "PPD"}, {" 99 ", "PPD"}};
    for (const auto &[forma, metodo] : casos)
        EXPECT_EQ(sales::metodoPagoNota(QString::fromLatin1(forma)), QString::fromLatin1(metodo)) << forma;
}
