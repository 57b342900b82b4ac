#pragma once

// The payment receipt window with the stamping provider played by the local
// server (a fault at the first address, at both, or none), the SAT's test CSD
// and the steps the save runs before the CFDI: the receipt's master written
// and the captured payment checked.
#include "tests/sales/pagos/ReciboFixture.h"
#include "ui_TfrmAltaFacPagosV33.h"

#include "platform/crypto/Certificate.h"
#include "tests/support/CfdiTestSupport.h"
#include "tests/support/ServidorPrueba.h"

#include <QFileInfo>
#include <atomic>
#include <pugixml.hpp>

namespace qv::test {

inline constexpr const char *kUUID = "8C3E4B2A-6F10-4D7E-9A21-35C0B7E4D901";

class ReciboCfdiTest : public ReciboTest {
protected:
    void SetUp() override {
        ReciboTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        TfrmAltaFacPagosV33::GenerarDocumento = nullptr;
        sqlFirm(QStringLiteral("UPDATE \"empresas folios\" SET nompac = 'Facturación Moderna', urltimbrado = '%1', "
                               "urltimbradoresp = '%2', userid = 'UsuarioPruebasWS', userpass = 'clave' "
                               "WHERE nomcomprobante = 'Complemento Pago'")
                    .arg(servidor.url(), servidor.url(QStringLiteral("/respaldo/soap"))));
        sqlFirm(QStringLiteral("UPDATE empresas SET pagosmultiples = 0 WHERE idempresa = 1"));
        csd = satCsd();
        tipoUsuario = dbm->TipoUsuario;
    }
    void TearDown() override {
        TfrmAltaFacPagosV33::AjustarTimbrado = nullptr;
        dbm->TipoUsuario = tipoUsuario;
        ReciboTest::TearDown();
    }
    // A concept line of an invoice with its IVA (and retentions when given).
    void detalle(int idFactura, Currency subtotal, Currency porcIVA, Currency iva, Currency porcRetIVA = {},
                 Currency retIVA = {}) {
        db::Query d(firm(), QStringLiteral("INSERT INTO \"facturas detalles\" (idfactura, numpartida, subtotal, "
                                           "porcentajeiva, iva, porcentajeretiva, retiva, totalpagar) "
                                           "VALUES (:f, 1, :s, :p, :i, :pr, :r, :t)"));
        d.bind(QStringLiteral("f"), idFactura).bind(QStringLiteral("s"), subtotal);
        d.bind(QStringLiteral("p"), porcIVA).bind(QStringLiteral("i"), iva);
        d.bind(QStringLiteral("pr"), porcRetIVA).bind(QStringLiteral("r"), retIVA);
        d.bind(QStringLiteral("t"), subtotal + iva - retIVA).exec();
    }
    // The receipt's records written by the window's save (its checks, the
    // master, the payment and the documents it pays, in one unit of work), as
    // "Guardar" writes them before the CFDI.
    bool guarda(TfrmAltaFacPagosV33 *w) {
        w->MensajeValidacion.clear();
        w->HuboError = false;
        const bool guardado = w->GuardaComplementoPago();
        EXPECT_TRUE(guardado) << w->MensajeValidacion.toStdString();
        EXPECT_GT(w->IDFactura, 0);
        return guardado && w->IDFactura > 0;
    }
    // The receipt saved, then its CFDI built from what the save stored,
    // sealed with the key opened by its password and stamped.
    bool emite(TfrmAltaFacPagosV33 *w) {
        if (!guarda(w)) return false;
        dlg->clear();
        dlg->answerInput(csd.password);
        return w->GeneraComprobante();
    }
    QString base(TfrmAltaFacPagosV33 *w) const {
        return QStringLiteral("EKU9003173C9 - A") + QString::number(w->NumFactura);
    }
    QString salida() const { return carpeta.path() + QStringLiteral("/FAC/"); }

    // The stamped file: loaded, and its stamp-less twin checked against the
    // SAT schema and signed over the SAT's original string.
    void verificaSat(const QString &timbrado, bool v40, pugi::xml_document &doc) {
        const QByteArray stamped = readFile(timbrado);
        ASSERT_FALSE(stamped.isEmpty()) << timbrado.toStdString();
        ASSERT_TRUE(doc.load_buffer(stamped.constData(), stamped.size()));
        const qsizetype ini = stamped.indexOf("<tfd:TimbreFiscalDigital"), fin = stamped.indexOf("/>", ini);
        ASSERT_GT(ini, 0);
        const QByteArray sellado = stamped.left(ini) + stamped.mid(fin + 2);
        const ToolResult xsd = validateXml(sellado, v40 ? QStringLiteral("cfdi40-with-complements.xsd")
                                                        : QStringLiteral("cfdi33-with-complements.xsd"));
        if (xsd.found) {
            EXPECT_EQ(xsd.exitCode, 0) << xsd.output().toStdString() << sellado.toStdString();
        }
        QTemporaryDir tmp;
        const QString archivo = tmp.filePath(QStringLiteral("recibo.xml"));
        ASSERT_TRUE(writeFile(archivo, sellado));
        const QString xslt = v40 ? QStringLiteral("xslt/sitio_internet/cfd/4/cadenaoriginal_4_0/cadenaoriginal_4_0.xslt")
                                 : QStringLiteral("xslt/sitio_internet/cfd/3/cadenaoriginal_3_3/cadenaoriginal_3_3.xslt");
        const ToolResult cadena = runTool(QStringLiteral("xsltproc"), {QStringLiteral("--nonet"), satPath(xslt), archivo});
        if (cadena.found) {
            ASSERT_EQ(cadena.exitCode, 0) << cadena.output().toStdString();
            const pugi::xml_node c = doc.first_child();
            const crypto::Certificate cer = crypto::Certificate::fromDer(readFile(csd.cer));
            EXPECT_TRUE(cer.verify(cadena.out, QByteArray::fromBase64(c.attribute("Sello").value()),
                                   crypto::Digest::Sha256))
                << cadena.out.toStdString();
        }
    }

    prueba::ServidorPrueba servidor{[this](const prueba::PeticionHttp &p) {
        if (p.cuerpo.contains("cancel") || p.cuerpo.contains("Cancel")) {
            ++cancelaciones;
            return prueba::respuestaCancelacion(QStringLiteral("CFDI CANCELADO."));
        }
        ++peticiones;
        if (p.ruta.contains("respaldo")) ++respaldo;
        if (falla > 0 && (falla == 2 || !p.ruta.contains("respaldo")))
            return prueba::respuestaFallaTimbrado(QStringLiteral("301"), QStringLiteral("XML mal formado"));
        return prueba::respuestaTimbrado(p, QString::fromLatin1(kUUID));
    }};
    // 1: the first address fails; 2: both fail.
    std::atomic<int> falla{0}, peticiones{0}, respaldo{0}, cancelaciones{0};
    SatCsd csd;
    QString tipoUsuario;
};

}  // namespace qv::test
