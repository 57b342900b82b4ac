#include "platform/crypto/Base64.h"
#include "platform/crypto/TCertificadoSellos.h"
#include "platform/crypto/TOpenSSL.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstring>

namespace {

QString sourceDir() {
    return qEnvironmentVariable("QV_SOURCE_DIR", QStringLiteral(QV_SOURCE_DIR_DEFAULT));
}
QString satData() {
    return sourceDir() + QStringLiteral("/data/sat/");
}
QString fixture(const QString &name) {
    return sourceDir() + QStringLiteral("/tests/fixtures/crypto/") + name;
}

const QString kClave = QStringLiteral("12345678a");

struct CsdDePrueba {
    const char *carpeta;
    const char *archivo;
    const char *numero;
    const char *rfc;
    int anioFin;
};

// The SAT's published test seal certificates (README of data/sat/csd).
const CsdDePrueba kCsd[] = {
    {"EKU9003173C9", "EKU9003173C9", "30001000000500003416", "EKU9003173C9", 2027},
    {"EKU9003173C9_2019", "EKU9003173C9", "30001000000400002434", "EKU9003173C9", 2023},
    {"XIQB891116QE4", "XIQB891116QE4", "30001000000400002336", "XIQB891116QE4", 2023},
    {"IIA040805DZ4", "IIA040805DZ4", "30001000000400002447", "IIA040805DZ4", 2023},
    {"CSD01_AAA010101AAA", "CSD01_AAA010101AAA", "30001000000300023708", "AAA010101AAA", 2021},
};

QString cer(const CsdDePrueba &c) {
    return satData() + QStringLiteral("csd/%1/%2.cer").arg(QLatin1String(c.carpeta), QLatin1String(c.archivo));
}
QString key(const CsdDePrueba &c) {
    return satData() + QStringLiteral("csd/%1/%2.key").arg(QLatin1String(c.carpeta), QLatin1String(c.archivo));
}

// Runs the callable and returns the text of the exception of class E it raises.
template <class E, class F>
QString mensajeDe(F &&f) {
    try {
        f();
    } catch (const E &e) {
        return e.text();
    } catch (const std::exception &e) {
        ADD_FAILURE() << "otra excepción: " << e.what();
        return {};
    }
    ADD_FAILURE() << "no hubo excepción";
    return {};
}

}  // namespace

TEST(CertificadoSellos, EachTestCsdReadsWithItsNumberRfcValidityAndKey) {
    for (const CsdDePrueba &c : kCsd) {
        SCOPED_TRACE(c.carpeta);
        TCertificadoSellos certificado(cer(c));
        ASSERT_TRUE(certificado.Leido) << certificado.MensajeError.toStdString();
        EXPECT_FALSE(certificado.EsFIEL());
        EXPECT_EQ(certificado.Certificado.NumeroSerie, QLatin1String(c.numero));
        EXPECT_EQ(certificado.Certificado.RFC, QLatin1String(c.rfc));
        EXPECT_EQ(certificado.Certificado.VigenciaFin.date().year(), c.anioFin);
        EXPECT_LT(certificado.VigenciaInicio, certificado.VigenciaFin);
        EXPECT_TRUE(certificado.LlaveCorresponde({key(c), kClave}));
        EXPECT_EQ(TipoCertificado(certificado.CertificadoBase64()), 2);

        QString base64;
        const TFECertificado registro = ValidarCertificadoYLlave(cer(c), {key(c), kClave}, &base64);
        EXPECT_EQ(registro.NumeroSerie, QLatin1String(c.numero));
        EXPECT_EQ(registro.LlavePrivada.Ruta, key(c));
        EXPECT_EQ(base64, QString::fromLatin1(certificado.X509().base64Body()));
        EXPECT_FALSE(base64.contains(QLatin1Char('\n')));
    }
}

TEST(CertificadoSellos, PersonaFisicaRfcKeepsThirteenCharactersAndCompanyRfcLosesTheBlank) {
    // Subjects carry "RFC / representative RFC": the company's 12 characters come
    // before a blank, a person's 13 fill the field.
    TCertificadoSellos moral(cer(kCsd[0]));
    TCertificadoSellos fisica(cer(kCsd[2]));
    EXPECT_EQ(moral.Certificado.RFC.size(), 12);
    EXPECT_EQ(fisica.Certificado.RFC.size(), 13);
}

TEST(CertificadoSellos, FielCertificateIsRefusedBeforeTheKeyIsTouched) {
    TCertificadoSellos fiel(fixture(QStringLiteral("FIEL_PRUEBA.cer")));
    ASSERT_TRUE(fiel.Leido);
    EXPECT_TRUE(fiel.EsFIEL());
    EXPECT_EQ(fiel.Certificado.RFC, QStringLiteral("PRUE900101AB1"));
    EXPECT_EQ(TipoCertificado(fiel.CertificadoBase64()), 1);
    // A key path that does not exist would raise its own error if it were read.
    EXPECT_EQ(mensajeDe<EFECertificadoNoEsDeSellosException>([&] {
                  ValidarCertificadoYLlave(fixture(QStringLiteral("FIEL_PRUEBA.cer")),
                                           {QStringLiteral("/no/hay.key"), kClave});
              }),
              QStringLiteral("El certificado leido no es de sellos"));
}

TEST(CertificadoSellos, KeyOfAnotherCertificateDoesNotMatch) {
    // The FIEL key opens with its password but is not the seal certificate's.
    const TFELlavePrivada fiel{fixture(QStringLiteral("FIEL_PRUEBA.key")), kClave};
    EXPECT_EQ(mensajeDe<EFELlavePrivadaNoCorrespondeACertificadoException>(
                  [&] { ValidarCertificadoYLlave(cer(kCsd[0]), fiel); }),
              QStringLiteral("La llave privada no corresponde al certificado"));
    // Two seal certificates of the same RFC, different keys.
    EXPECT_EQ(mensajeDe<EFELlavePrivadaNoCorrespondeACertificadoException>([&] {
                  ValidarCertificadoYLlave(cer(kCsd[0]), {key(kCsd[1]), kClave});
              }),
              QStringLiteral("La llave privada no corresponde al certificado"));
}

TEST(CertificadoSellos, MissingCertificateNamesTheFileTwiceAndTheLibraryError) {
    const QString ruta = QStringLiteral("/no/existe/CSD.cer");
    TCertificadoSellos certificado(ruta);
    EXPECT_FALSE(certificado.Leido);
    EXPECT_TRUE(certificado.MensajeError.startsWith(QStringLiteral("No existe el archivo del certificado: ") + ruta +
                                                    QStringLiteral(" (")));
    const QString mensaje = mensajeDe<EFECertificadoNoFueLeidoException>([&] {
        ValidarCertificadoYLlave(ruta, {key(kCsd[0]), kClave});
    });
    EXPECT_TRUE(mensaje.startsWith(
        QStringLiteral("No fue posible leer el certificado: No existe el archivo del certificado: ") + ruta));
    EXPECT_TRUE(mensaje.endsWith(QStringLiteral(") (") + ruta + QStringLiteral(")")));
}

TEST(CertificadoSellos, FileThatIsNoCertificateIsNotRead) {
    TCertificadoSellos certificado(key(kCsd[0]));
    EXPECT_FALSE(certificado.Leido);
    EXPECT_TRUE(certificado.MensajeError.startsWith(QStringLiteral("Unable to read certificate from file ")));
}

TEST(LlavePrivada, KeyErrorsInTheirDocumentedOrderAndWording) {
    QTemporaryDir dir;
    const QString pem = dir.filePath(QStringLiteral("EKU9003173C9.Pem.key"));
    QFile::copy(key(kCsd[0]), pem);

    struct Caso {
        const char *nombre;
        QString ruta;
        QString clave;
        QString mensaje;
    };
    const Caso casos[] = {
        {"no existe", QStringLiteral("/no/existe.key"), kClave,
         QStringLiteral("El archivo de llave privada no existe.")},
        {".pem en el nombre", pem, kClave,
         QStringLiteral("La llave privada debe de ser el archivo binario (.key, .cer) y no el formato base64 .pem")},
        {"clave en blanco", key(kCsd[0]), QStringLiteral("   "),
         QStringLiteral("La clave de la llave privada esta vacia")},
        {"clave incorrecta", key(kCsd[0]), QStringLiteral("12345678b"),
         QStringLiteral("La clave de la llave privada fue incorrecta")},
        {"PBE desconocido", fixture(QStringLiteral("PBE_DESCONOCIDO.key")), kClave,
         QStringLiteral("Al parecer la llave privada pertenece a la FIEL")},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        TOpenSSL openSSL;
        EXPECT_EQ(mensajeDe<qv::crypto::CryptoError>([&] { openSSL.LeerLlavePKCS8(caso.ruta, caso.clave); }),
                  caso.mensaje);
    }

    // Each failure raises its own class, so the engine can tell them apart.
    TOpenSSL openSSL;
    EXPECT_THROW(openSSL.LeerLlavePKCS8(key(kCsd[0]), QStringLiteral("x")), ELlavePrivadaClaveIncorrectaException);
    EXPECT_THROW(openSSL.LeerLlavePKCS8(fixture(QStringLiteral("PBE_DESCONOCIDO.key")), kClave), ELlavePareceSerFiel);
    EXPECT_THROW(openSSL.LeerLlavePKCS8(pem, kClave), ELlaveFormatoIncorrectoException);
}

TEST(LlavePrivada, CertificateBytesGivenAsKeyReportTheLibraryError) {
    QTemporaryDir dir;
    const QString falsa = dir.filePath(QStringLiteral("falsa.key"));
    QFile::copy(cer(kCsd[0]), falsa);
    TOpenSSL openSSL;
    const QString mensaje = mensajeDe<ELlaveLecturaException>([&] { openSSL.LeerLlavePKCS8(falsa, kClave); });
    EXPECT_TRUE(mensaje.startsWith(QStringLiteral("Error al leer llave privada. Error reportado: error:")))
        << mensaje.toStdString();
}

TEST(LlavePrivada, WrongPasswordReachesTheMatchCheckAsAKeyError) {
    TCertificadoSellos certificado(cer(kCsd[0]));
    EXPECT_THROW(certificado.LlaveCorresponde({key(kCsd[0]), QStringLiteral("otra")}),
                 ELlavePrivadaClaveIncorrectaException);
    EXPECT_THROW(ValidarCertificadoYLlave(cer(kCsd[0]), {key(kCsd[0]), QString()}),
                 ELlavePrivadaClaveIncorrectaException);
}

TEST(LlavePrivada, ModuliOfAPairAreEqualAndUpperCaseHex) {
    TOpenSSL openSSL;
    const QString llave = openSSL.ModuloLlave(key(kCsd[0]), kClave);
    EXPECT_EQ(llave, openSSL.ModuloCertificado(cer(kCsd[0])));
    EXPECT_EQ(llave.size(), 512);
    EXPECT_EQ(llave, llave.toUpper());
    EXPECT_NE(llave, openSSL.ModuloCertificado(cer(kCsd[1])));
}

TEST(LlavePrivada, PemExportRoundTrips) {
    TOpenSSL openSSL;
    const qv::crypto::PrivateKey llave = openSSL.LeerLlavePrivada(key(kCsd[0]), kClave);
    const QByteArray pem = llave.pem();
    EXPECT_TRUE(pem.startsWith("-----BEGIN PRIVATE KEY-----\n"));
    const qv::crypto::PrivateKey releida = qv::crypto::PrivateKey::fromPem(pem);
    ASSERT_FALSE(releida.isNull());
    const qv::crypto::Certificate certificado = openSSL.LeerCertificado(cer(kCsd[0]));
    EXPECT_TRUE(releida.matches(certificado));
    EXPECT_FALSE(releida.matches(openSSL.LeerCertificado(cer(kCsd[1]))));

    const QByteArray certPem = certificado.pem();
    EXPECT_TRUE(certPem.startsWith("-----BEGIN CERTIFICATE-----\n"));
    EXPECT_EQ(qv::crypto::Certificate::fromPem(certPem).der(), certificado.der());
}

TEST(LlavePrivada, DerReaderOfTheSealGivesNothingForAMissingFileAndRaisesForPem) {
    TOpenSSL openSSL;
    EXPECT_TRUE(openSSL.LeerCertificado(QStringLiteral("/no/existe.cer")).isNull());
    QTemporaryDir dir;
    QFile pem(dir.filePath(QStringLiteral("c.cer")));
    ASSERT_TRUE(pem.open(QIODevice::WriteOnly));
    pem.write(openSSL.LeerCertificado(cer(kCsd[0])).pem());
    pem.close();
    EXPECT_THROW(openSSL.LeerCertificado(pem.fileName()), ECertificadoFallaLecturaException);
    // The seal certificate reader itself accepts PEM too.
    EXPECT_TRUE(TCertificadoSellos(pem.fileName()).Leido);
}

TEST(TipoCertificado, VotesOfKeyUsageAndExtendedKeyUsage) {
    const auto base64De = [](const QString &ruta) {
        QFile f(ruta);
        f.open(QIODevice::ReadOnly);
        return QString::fromLatin1(qv::crypto::base64Encode(f.readAll(), 64));  // with line breaks: they are removed
    };
    EXPECT_EQ(TipoCertificado(base64De(cer(kCsd[0]))), 2);
    EXPECT_EQ(TipoCertificado(base64De(fixture(QStringLiteral("FIEL_PRUEBA.cer")))), 1);
    EXPECT_EQ(TipoCertificado(base64De(fixture(QStringLiteral("AMBIGUO.cer")))), 0);
    EXPECT_EQ(TipoCertificado(QStringLiteral("no es base64 de un certificado")), 0);
    EXPECT_EQ(TipoCertificado(QString()), 0);
}

TEST(Firma, SignaturesVerifyUnderEachDigestAndFailOnOtherData) {
    TOpenSSL openSSL;
    const qv::crypto::Certificate certificado = openSSL.LeerCertificado(cer(kCsd[0]));
    const QByteArray texto = QStringLiteral("||4.0|Año|Niño con acentos é||").toUtf8();
    for (const TTipoDigestion tipo : {tdMD5, tdSHA1, tdSHA256}) {
        SCOPED_TRACE(int(tipo));
        QString sello;
        openSSL.FirmarTexto(key(kCsd[0]), kClave, texto, tipo, sello);
        EXPECT_EQ(sello.size(), 344);  // 256 bytes of a 2048-bit key
        EXPECT_EQ(openSSL.RutaLlave, key(kCsd[0]));
        const QByteArray firma = qv::crypto::base64Decode(sello.toLatin1());
        EXPECT_TRUE(certificado.verify(texto, firma, DigestDe(tipo)));
        EXPECT_FALSE(certificado.verify(texto + "x", firma, DigestDe(tipo)));
        EXPECT_FALSE(certificado.verify(texto, firma, DigestDe(tipo == tdSHA256 ? tdSHA1 : tdSHA256)));
    }
}

TEST(Firma, OneSignerGivesTheKeysOwnSignatureTextAfterText) {
    TOpenSSL openSSL;
    const qv::crypto::PrivateKey llave = openSSL.LeerLlavePrivada(key(kCsd[0]), kClave);
    const QByteArray textos[] = {QByteArray(), QByteArray("a"), QStringLiteral("||4.0|Año|Niño é||").toUtf8(),
                                 QByteArray(100000, 'x')};
    for (const auto digestion : {qv::crypto::Digest::Md5, qv::crypto::Digest::Sha1, qv::crypto::Digest::Sha256}) {
        SCOPED_TRACE(int(digestion));
        qv::crypto::Signer firmador(llave, digestion);
        ASSERT_EQ(firmador.size(), 256);
        ASSERT_TRUE(firmador.inPieces());
        for (const QByteArray &texto : textos) {
            unsigned char firma[256];
            const size_t largo = firmador.sign(texto.constData(), static_cast<size_t>(texto.size()), firma);
            const QByteArray propia = llave.sign(texto, digestion);
            EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(firma), static_cast<qsizetype>(largo)), propia);
            // The same bytes fed in pieces of any size, after a text left half fed.
            for (const qsizetype pieza : {1, 7, 64, 4096}) {
                firmador.begin();
                firmador.update("resto de otro texto", 19);
                firmador.begin();
                for (qsizetype i = 0; i < texto.size(); i += pieza)
                    firmador.update(texto.constData() + i,
                                    static_cast<size_t>(std::min<qsizetype>(pieza, texto.size() - i)));
                const size_t n = firmador.finish(firma);
                EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(firma), static_cast<qsizetype>(n)), propia)
                    << "pieces of " << pieza;
            }
        }
    }
    EXPECT_THROW(qv::crypto::Signer(qv::crypto::PrivateKey(), qv::crypto::Digest::Sha256), qv::crypto::CryptoError);
}

TEST(LlavePrivada, ASessionDecryptsAKeyFileOnceForItsPassword) {
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("sello.key"));
    QByteArray alterada = [] {
        QFile f(key(kCsd[0]));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    alterada[alterada.size() - 5] = static_cast<char>(alterada[alterada.size() - 5] ^ 0x20);
    // Steps over one file name, in order: what the file holds, the password,
    // and whether the key is the first one read, another one, or refused.
    enum Espera { Primera, Otra, ClaveMala, Ilegible, NoExiste };
    const struct Paso {
        const char *nombre;
        int csd;  // the pair whose key the file holds; -1 the first key altered, -2 no file
        QString clave;
        Espera espera;
    } pasos[] = {
        {"primera lectura", 0, kClave, Primera},
        {"la misma", 0, kClave, Primera},
        {"otra contraseña", 0, QStringLiteral("12345678b"), ClaveMala},
        {"la contraseña con un blanco de más", 0, kClave + QLatin1Char(' '), ClaveMala},
        {"la buena tras una mala", 0, kClave, Primera},
        {"la mala otra vez", 0, QStringLiteral("12345678b"), ClaveMala},
        {"otra llave con el mismo nombre", 2, kClave, Otra},
        {"la primera de vuelta", 0, kClave, Primera},
        {"la primera con un byte cambiado", -1, kClave, Ilegible},
        {"la primera tras el cambio", 0, kClave, Primera},
        {"sin archivo", -2, kClave, NoExiste},
    };
    qv::crypto::PrivateKey primera;
    for (const Paso &paso : pasos) {
        SCOPED_TRACE(paso.nombre);
        QFile::remove(ruta);
        if (paso.csd >= 0) {
            ASSERT_TRUE(QFile::copy(key(kCsd[paso.csd]), ruta));
        } else if (paso.csd == -1) {
            QFile f(ruta);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(alterada);
        }
        TOpenSSL openSSL;
        switch (paso.espera) {
            case Primera: {
                const qv::crypto::PrivateKey llave = openSSL.LeerLlavePrivada(ruta, paso.clave);
                ASSERT_FALSE(llave.isNull());
                if (primera.isNull()) primera = llave;
                EXPECT_EQ(llave.handle(), primera.handle());
                break;
            }
            case Otra: {
                const qv::crypto::PrivateKey otra = openSSL.LeerLlavePrivada(ruta, paso.clave);
                EXPECT_NE(otra.handle(), primera.handle());
                EXPECT_EQ(otra.rsaModulusHex(), openSSL.ModuloCertificado(cer(kCsd[paso.csd])));
                break;
            }
            case ClaveMala:
                EXPECT_THROW(openSSL.LeerLlavePrivada(ruta, paso.clave), ELlavePrivadaClaveIncorrectaException);
                break;
            case Ilegible:
                EXPECT_THROW(openSSL.LeerLlavePrivada(ruta, paso.clave), qv::crypto::CryptoError);
                break;
            case NoExiste:
                EXPECT_THROW(openSSL.LeerLlavePrivada(ruta, paso.clave), ENoExisteArchivoException);
                break;
        }
    }
}

TEST(Certificado, TheSameFileIsParsedOnceAndAnotherUnderItsNameAnew) {
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("sello.cer"));
    ASSERT_TRUE(QFile::copy(cer(kCsd[0]), ruta));
    TOpenSSL openSSL;
    const qv::crypto::Certificate primero = openSSL.LeerCertificado(ruta);
    ASSERT_FALSE(primero.isNull());
    EXPECT_EQ(TOpenSSL().LeerCertificado(ruta).handle(), primero.handle());
    // Another certificate under the same name, then the first again, then a file that is none.
    ASSERT_TRUE(QFile::remove(ruta));
    ASSERT_TRUE(QFile::copy(cer(kCsd[2]), ruta));
    const qv::crypto::Certificate otro = openSSL.LeerCertificado(ruta);
    EXPECT_NE(otro.handle(), primero.handle());
    EXPECT_NE(otro.serialText(), primero.serialText());
    EXPECT_EQ(otro.rsaModulusHex(), openSSL.ModuloCertificado(cer(kCsd[2])));
    EXPECT_EQ(openSSL.LeerCertificado(cer(kCsd[0])).serialText(), primero.serialText());
    ASSERT_TRUE(QFile::remove(ruta));
    QFile roto(ruta);
    ASSERT_TRUE(roto.open(QIODevice::WriteOnly));
    roto.write("no es un certificado");
    roto.close();
    EXPECT_THROW(openSSL.LeerCertificado(ruta), ECertificadoFallaLecturaException);
    EXPECT_TRUE(openSSL.LeerCertificado(dir.filePath(QStringLiteral("no-existe.cer"))).isNull());
    // A folder cannot be read; an empty file and one far larger than a certificate are read and refused;
    // the first certificate after them is still the one parsed before.
    EXPECT_TRUE(openSSL.LeerCertificado(dir.path()).isNull());
    for (const QByteArray &contenido : {QByteArray(), QByteArray(70000, '\x30')}) {
        ASSERT_TRUE(roto.open(QIODevice::WriteOnly | QIODevice::Truncate));
        roto.write(contenido);
        roto.close();
        EXPECT_THROW(openSSL.LeerCertificado(ruta), ECertificadoFallaLecturaException) << contenido.size();
    }
    EXPECT_EQ(openSSL.LeerCertificado(cer(kCsd[0])).serialText(), primero.serialText());
}

TEST(Firma, TextsBeyondTheSigningBufferAreRefused) {
    TOpenSSL openSSL;
    QString sello;
    EXPECT_NO_THROW(
        openSSL.FirmarTexto(key(kCsd[0]), kClave, QByteArray(TOpenSSL::TamanoBufferFirma - 1, 'a'), tdSHA256, sello));
    EXPECT_THROW(
        openSSL.FirmarTexto(key(kCsd[0]), kClave, QByteArray(TOpenSSL::TamanoBufferFirma, 'a'), tdSHA256, sello),
        ELongitudBufferPequenoException);
    // The key is read first: a wrong password wins over the length.
    EXPECT_THROW(openSSL.FirmarTexto(key(kCsd[0]), QStringLiteral("mala"), QByteArray(TOpenSSL::TamanoBufferFirma, 'a'),
                                     tdSHA256, sello),
                 ELlavePrivadaClaveIncorrectaException);
}

TEST(Base64, MatchesRfc4648ForEveryPaddingAndBreaksLinesWithCrLf) {
    const struct {
        const char *plano;
        const char *base64;
    } casos[] = {{"", ""},
                 {"f", "Zg=="},
                 {"fo", "Zm8="},
                 {"foo", "Zm9v"},
                 {"foob", "Zm9vYg=="},
                 {"fooba", "Zm9vYmE="},
                 {"foobar", "Zm9vYmFy"}};
    for (const auto &c : casos) {
        EXPECT_EQ(Base64DeBytes(QByteArray(c.plano)), QLatin1String(c.base64));
        EXPECT_EQ(qv::crypto::base64Text(reinterpret_cast<const unsigned char *>(c.plano),
                                         static_cast<qsizetype>(std::strlen(c.plano))),
                  QLatin1String(c.base64));
        bool ok = false;
        EXPECT_EQ(qv::crypto::base64Decode(c.base64, &ok), QByteArray(c.plano));
        EXPECT_TRUE(ok);
    }
    QByteArray binario;
    for (int i = 0; i < 256; ++i) binario.append(char(i));
    EXPECT_EQ(qv::crypto::base64Encode(binario), binario.toBase64());
    EXPECT_EQ(qv::crypto::base64Text(reinterpret_cast<const unsigned char *>(binario.constData()), binario.size()),
              QString::fromLatin1(binario.toBase64()));

    const QByteArray lineas = qv::crypto::base64Encode(binario, 64);
    const QList<QByteArray> partes = lineas.split('\n');
    ASSERT_EQ(partes.size(), 6);  // 344 characters: five full lines and one of 24
    for (int i = 0; i < 5; ++i) EXPECT_EQ(partes[i], binario.toBase64().mid(i * 64, 64) + "\r");
    EXPECT_EQ(partes[5].size(), 24);
    EXPECT_EQ(qv::crypto::base64Decode(lineas), binario);

    bool ok = true;
    EXPECT_TRUE(qv::crypto::base64Decode("Zm9v!", &ok).isEmpty());
    EXPECT_FALSE(ok);
}
