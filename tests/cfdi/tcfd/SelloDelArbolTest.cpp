// The seal as the engine and the stamping road make it: the original string
// is built from the engine's own tree, never from its text written out and
// read back, so the test holds it against that text.  Every seal must be the
// bare signature (OpenSSL alone, the key read apart) of the string of the
// text the document writes, and the road, which signs only its last seal,
// must leave the very bytes that sealing at each step left.

#include "cfdi/CadenaOriginal.h"
#include "cfdi/TCFD.h"
#include "cfdi/bindings/ComplementoPagos_Intf.h"
#include "cfdi/bindings/ComplementoPagos_Intf2.h"
#include "cfdi/bindings/ComplementoPagos_Obj.h"
#include "cfdi/bindings/ComplementoPagos_Obj2.h"
#include "cfdi/bindings/cfdv3340.h"
#include "documents/TimbradoCFDI.h"
#include "platform/crypto/PrivateKey.h"
#include "tests/support/CfdiTestSupport.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <pugixml.hpp>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <vector>

using namespace qv::documents;

using namespace qv::test;

namespace {

const QString kFecha = QStringLiteral("2025-02-19T08:32:29");  // inside the test certificate's validity

// The bare RSA/SHA-256 signature of a text in Base64, by OpenSSL alone.
QString firmaDesnuda(const QByteArray &texto) {
    const SatCsd c = satCsd();
    static const qv::crypto::PrivateKey llave =
        qv::crypto::PrivateKey::fromEncryptedPkcs8(readFile(c.key), c.password.toUtf8());
    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX *)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    unsigned char firma[512];
    size_t largo = sizeof firma;
    if (EVP_DigestSignInit(ctx.get(), nullptr, EVP_sha256(), nullptr, llave.handle()) != 1 ||
        EVP_DigestSign(ctx.get(), firma, &largo, reinterpret_cast<const unsigned char *>(texto.constData()),
                       static_cast<size_t>(texto.size())) != 1)
        return QStringLiteral("(OpenSSL no firmó)");
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char *>(firma), static_cast<qsizetype>(largo)).toBase64());
}

struct Documento {
    QString nombre;
    QByteArray xml;
};

// Every fixture and sample of 3.3 and 4.0 the engine loads, 200 concepts, and
// an invoice whose values carry what the written text changes: tabs, line
// breaks and runs of blanks (escaped), control characters (left out), markup
// characters (escaped).
std::vector<Documento> documentos() {
    std::vector<Documento> d;
    const QDir fixtures(fixturePath(QStringLiteral("cadena")));
    for (const QString &n :
         fixtures.entryList({QStringLiteral("3*.xml"), QStringLiteral("4*.xml")}, QDir::Files, QDir::Name))
        d.push_back({n, readFile(fixtures.filePath(n))});
    const QDir muestras(satPath(QStringLiteral("samples")));
    for (const QString &n : muestras.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name))
        d.push_back({n, readFile(muestras.filePath(n))});

    pugi::xml_document doc;
    const QByteArray base = readFile(satPath(QStringLiteral("samples/cfdiutils_cfdi40-valid.xml")));
    doc.load_buffer(base.constData(), static_cast<size_t>(base.size()));
    pugi::xml_node conceptos = doc.document_element().child("cfdi:Conceptos");
    pugi::xml_node concepto = conceptos.child("cfdi:Concepto");
    for (int i = 1; i < 200; ++i) conceptos.append_copy(concepto);
    struct Escritor : pugi::xml_writer {
        QByteArray texto;
        void write(const void *data, size_t size) override {
            texto.append(static_cast<const char *>(data), static_cast<qsizetype>(size));
        }
    } grande;
    doc.save(grande, "", pugi::format_raw);
    d.push_back({QStringLiteral("200 conceptos"), grande.texto});
    return d;
}

// The awkward values, written through the binding as a window writes them.
void conValoresIncomodos(TCFD &cfd) {
    cfdv3340::TXMLConcepto *c = cfd.Comprobante->Get_Conceptos()->Get_Concepto(0);
    c->Set_Descripcion(QStringLiteral("  Tornillo\tde\r\nacero \x01 para\x0B\x1F ni\xF1o & <3/8\"> 'x'  "));
    c->Set_NoIdentificacion(QStringLiteral("\x02P-1"));
    cfd.Comprobante->Get_Emisor()->Set_Nombre(QStringLiteral("ESCUELA\nKEMPER   URGATE\x7F"));
}

// The string of the text the document writes, read back as a text.
QByteArray cadenaDelTexto(TCFD &cfd) {
    return CadenaOriginalDeXml(cfd.Documento.SaveToXML(), cfd.Version);
}

}  // namespace

TEST(SelloDelArbol, EverySealIsTheBareSignatureOfTheStringOfTheTextTheDocumentWrites) {
    const SatCsd c = satCsd();
    const std::vector<Documento> casos = documentos();
    int sellados = 0;
    for (const Documento &doc : casos) {
        for (const bool incomodo : {false, true}) {
            SCOPED_TRACE(doc.nombre.toStdString() + (incomodo ? " (valores incómodos)" : ""));
            // Sealed at once with the string handed over, in two steps, and
            // through the engine's own signing class: one text, one seal.
            QByteArray textos[3];
            for (int forma = 0; forma < 3; ++forma) {
                TCFD cfd(cfdi40);
                if (!cfd.CargarBytes(doc.xml)) break;  // not a comprobante of a known version
                if (cfd.Version != cfdi33 && cfd.Version != cfdi40) break;
                if (incomodo && !cfd.Comprobante->Get_Conceptos()->Count()) break;
                cfd.Comprobante->Set_Fecha(kFecha);
                if (incomodo) conValoresIncomodos(cfd);
                QString resultado;
                QByteArray cadena;
                if (forma == 0) {
                    cfd.SellarOpenSSL(c.cer, c.key, c.password, resultado, &cadena);
                } else if (forma == 1) {
                    cfd.PrepararSelloOpenSSL(c.cer, c.key, c.password, resultado, &cadena);
                    ASSERT_EQ(resultado, QStringLiteral("OK"));
                    EXPECT_TRUE(cfd.FirmaPendiente());
                    cfd.FirmarPendiente(resultado);
                    EXPECT_FALSE(cfd.FirmaPendiente());
                } else {
                    cfd.Sellar(c.cer, c.key, c.password, resultado, &cadena);
                }
                ASSERT_EQ(resultado, QStringLiteral("OK")) << forma;
                const QByteArray delTexto = cadenaDelTexto(cfd);
                EXPECT_EQ(cadena.toStdString(), delTexto.toStdString()) << forma;
                EXPECT_EQ(cfd.CadenaOriginalUtf8().toStdString(), delTexto.toStdString()) << forma;
                EXPECT_EQ(cfd.Comprobante->Get_Sello(), firmaDesnuda(delTexto)) << forma;
                textos[forma] = cfd.Documento.SaveToXML();
                if (forma == 0) ++sellados;
            }
            EXPECT_EQ(textos[1], textos[0]);
            EXPECT_EQ(textos[2], textos[0]);
        }
    }
    EXPECT_GT(sellados, 30);
}

// The road signs its last seal once the document is complete; what it leaves
// is what sealing at once before and after each complement left: the same
// text, the same seal, the same string, also when the seal after a step fails
// (the key's file gone: the document keeps the seal before it) and for a 3.3
// document (sealed again through the engine's signing class).
TEST(SelloDelArbol, TheRoadSigningOnlyItsLastSealLeavesWhatSealingAtEachStepLeft) {
    const SatCsd c = satCsd();
    QTemporaryDir dir;
    const QString llave = dir.filePath(QStringLiteral("llave.key"));
    ASSERT_TRUE(QFile::copy(c.key, llave));
    auto &pagos = ComplementoPagos_Obj2::ComplementoPagos2();
    pagos.Nuevo();
    pagos.Complemento->Get_Totales()->Set_MontoTotalPagos(QStringLiteral("116.00"));
    ComplementoPagos_Intf2::IXMLPago *pago = pagos.Complemento->Get_Pago()->Add();
    pago->Set_FechaPago(QStringLiteral("2024-05-10T10:00:00"));
    pago->Set_Monto(QStringLiteral("116.00"));
    // A 3.3 document carries payments 1.0: the SAT's 3.3 transformation has no
    // template for 2.0, and such a document is refused.
    auto &pagos10 = ComplementoPagos_Obj::ComplementoPagos();
    pagos10.Nuevo();
    ComplementoPagos_Intf::IXMLPago *pago10 = pagos10.Complemento->Add();
    pago10->Set_FechaPago(QStringLiteral("2024-05-10T10:00:00"));
    pago10->Set_Monto(QStringLiteral("116.00"));

    const struct Caso {
        const char *nombre;
        const char *muestra;
        TVersionCFD version;
        int pasos;  // 0 none; 1 the payments complement; 2 then a step after which the key's file is gone
    } casos[] = {
        {"factura", "cfdiutils_cfdi40-valid.xml", cfdi40, 0},
        {"con pagos", "cfdiutils_cfdi40-valid.xml", cfdi40, 1},
        {"sello fallido tras un complemento", "cfdiutils_cfdi40-valid.xml", cfdi40, 2},
        {"3.3 con pagos", "cfdiutils_cfdi33-valid.xml", cfdi33, 1},
        {"3.3, sello fallido", "cfdiutils_cfdi33-valid.xml", cfdi33, 2},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const QByteArray xml = readFile(satPath(QStringLiteral("samples/")) + QLatin1String(caso.muestra));
        const auto paso = [&](int cual) {
            return [&, cual](TCFD &e) {
                if (cual == 1 && caso.version == cfdi33)
                    pagos10.AgregarAComprobante(e);
                else if (cual == 1)
                    pagos.AgregarAComprobante(e);
                else
                    QFile::rename(llave, llave + QStringLiteral(".fuera"));
            };
        };
        // Sealed at once at every step, as the road did.
        TCFD antes(caso.version);
        ASSERT_TRUE(antes.CargarBytes(xml));
        antes.Comprobante->Set_Fecha(kFecha);
        QString resultado;
        antes.SellarOpenSSL(c.cer, llave, c.password, resultado);
        ASSERT_EQ(resultado, QStringLiteral("OK"));
        for (int k = 1; k <= caso.pasos; ++k) {
            paso(k)(antes);
            if (caso.version == cfdi33) {
                try {
                    antes.Sellar(c.cer, llave, c.password, resultado);
                } catch (const std::exception &) {
                    resultado.clear();
                }
            } else {
                antes.SellarOpenSSL(c.cer, llave, c.password, resultado);
            }
            EXPECT_EQ(resultado == QStringLiteral("OK"), k == 1);
        }
        QFile::rename(llave + QStringLiteral(".fuera"), llave);

        // Through the road.
        TimbradoCFDI::Opciones o = TimbradoCFDI::ParaFactura(TextoVersionCFD(caso.version), true);
        o.rutaCertificado = c.cer;
        o.rutaLlave = llave;
        o.claveLlave = c.password;
        TimbradoCFDI road(o);
        QStringList avisos;
        road.Aviso = [&avisos](const QString &texto) { avisos << texto; };
        TCFD cfd(caso.version);
        ASSERT_TRUE(cfd.CargarBytes(xml));
        cfd.Comprobante->Set_Fecha(kFecha);
        ASSERT_TRUE(road.SellarPrimero(cfd)) << road.MensajeError.toStdString();
        for (int k = 1; k <= caso.pasos; ++k) road.AgregarComplemento(cfd, paso(k));
        QFile::rename(llave + QStringLiteral(".fuera"), llave);
        // A 4.0 seal waits for its signature; the 3.3 one made after a complement is signed at once.
        EXPECT_EQ(cfd.FirmaPendiente(), caso.version == cfdi40 || caso.pasos == 0);
        ASSERT_TRUE(road.FirmarSello(cfd)) << road.MensajeError.toStdString();
        EXPECT_FALSE(cfd.FirmaPendiente());

        EXPECT_EQ(avisos.size(), caso.pasos == 2 ? 1 : 0);
        for (const QString &a : avisos) EXPECT_TRUE(a.startsWith(QStringLiteral("Hubo un error en el sellado")));
        EXPECT_EQ(cfd.Documento.SaveToXML().toStdString(), antes.Documento.SaveToXML().toStdString());
        EXPECT_EQ(cfd.Comprobante->Get_Sello(), antes.Comprobante->Get_Sello());
        EXPECT_EQ(road.CadenaOriginalUtf8().toStdString(), cadenaDelTexto(cfd).toStdString());
        EXPECT_EQ(cfd.Comprobante->Get_Sello(), firmaDesnuda(cadenaDelTexto(cfd)));
    }
}

// Seal after seal in one session, with one pair of files or another: what a
// seal takes from its key and certificate is kept from one seal to the next,
// so each step must give what a first seal with its files and date gives.
TEST(SelloDelArbol, SealAfterSealTakesEachTimeTheFilesAndTheDateItIsGiven) {
    const SatCsd bueno = satCsd();                                   // valid 2023-2027
    const SatCsd viejo = satCsd(QStringLiteral("EKU9003173C9_2019"));  // valid 2019-2023
    const QString vigente = QStringLiteral("2025-02-19T08:32:29"), antigua = QStringLiteral("2021-06-01T10:00:00");
    const QString noCorresponde = QStringLiteral("La llave privada no corresponde al certificado");
    const QString claveMala = QStringLiteral("La clave de la llave privada fue incorrecta");
    const QString fueraDeVigencia = QStringLiteral("El certificado de sello digital %1 no está vigente");
    const QString nuevo = QStringLiteral("30001000000500003416"), anterior = QStringLiteral("30001000000400002434");
    const struct Paso {
        const char *nombre;
        QString cer, key, clave, fecha;
        QString numero;     // the certificate number a seal writes
        QString resultado;  // "OK" or the start of the failure's text
    } pasos[] = {
        {"par vigente", bueno.cer, bueno.key, bueno.password, vigente, nuevo, QStringLiteral("OK")},
        {"otro par, fuera de su vigencia", viejo.cer, viejo.key, viejo.password, vigente, anterior,
         fueraDeVigencia.arg(anterior)},
        {"otro par en su vigencia", viejo.cer, viejo.key, viejo.password, antigua, anterior, QStringLiteral("OK")},
        {"llave de otro certificado", bueno.cer, viejo.key, viejo.password, vigente, nuevo, noCorresponde},
        {"par vigente en otra fecha", bueno.cer, bueno.key, bueno.password, antigua, nuevo,
         fueraDeVigencia.arg(nuevo)},
        {"contraseña incorrecta", bueno.cer, bueno.key, QStringLiteral("12345678b"), vigente, nuevo, claveMala},
        {"contraseña con un blanco de más", bueno.cer, bueno.key, bueno.password + QLatin1Char(' '), vigente, nuevo,
         claveMala},
        {"par vigente de nuevo", bueno.cer, bueno.key, bueno.password, vigente, nuevo, QStringLiteral("OK")},
        {"contraseña incorrecta otra vez", bueno.cer, bueno.key, QStringLiteral("12345678b"), vigente, nuevo,
         claveMala},
        {"certificado de otra llave", viejo.cer, bueno.key, bueno.password, antigua, anterior, noCorresponde},
        {"par vigente al final", bueno.cer, bueno.key, bueno.password, vigente, nuevo, QStringLiteral("OK")},
    };
    const QByteArray xml = readFile(satPath(QStringLiteral("samples/cfdiutils_cfdi40-valid.xml")));
    for (const Paso &paso : pasos) {
        SCOPED_TRACE(paso.nombre);
        TCFD cfd(cfdi40);
        ASSERT_TRUE(cfd.CargarBytes(xml));
        cfd.Comprobante->Set_Fecha(paso.fecha);
        cfd.Comprobante->Set_Sello(QStringLiteral("SELLO-ANTERIOR"));
        QString resultado;
        cfd.SellarOpenSSL(paso.cer, paso.key, paso.clave, resultado);
        ASSERT_TRUE(resultado.startsWith(paso.resultado)) << resultado.toStdString();
        if (paso.resultado != QStringLiteral("OK")) {
            EXPECT_EQ(cfd.Comprobante->Get_Sello(), QStringLiteral("SELLO-ANTERIOR"));
            continue;
        }
        const QByteArray der = readFile(paso.cer);
        EXPECT_EQ(cfd.Comprobante->Get_NoCertificado(), paso.numero);
        EXPECT_EQ(cfd.Comprobante->Get_Certificado(), QString::fromLatin1(der.toBase64()));
        EXPECT_TRUE(qv::crypto::Certificate::fromDer(der).verify(
            cadenaDelTexto(cfd), QByteArray::fromBase64(cfd.Comprobante->Get_Sello().toLatin1()),
            qv::crypto::Digest::Sha256));
    }
}
