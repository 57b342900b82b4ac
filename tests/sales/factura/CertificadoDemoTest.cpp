/*
 * Runs the demo installation into a temporary data directory, reads the certificate name and
 * enciphered key password from the firm's database, then uses both to find, read and open the
 * installed pair, and finally checks which folder wins when two hold the certificate.
 */
#include "database/DatabaseBuilder.h"
#include "platform/db/Query.h"
#include "platform/os/StoredPassword.h"
#include "documents/CertificadoSello.h"
#include "shell/InstalacionDemo.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

using namespace qv;

// A fresh demo installation leaves the company's seal certificate and key
// where the CFDI windows look for them, and the key opens with the password
// the company keeps.
TEST(CertificadoDemo, TheFirstStartInstallsAPairTheWindowsFindAndOpen) {
    QTemporaryDir datos, programa;
    const QByteArray antes = qgetenv("QUORVANTA_DATA");
    // Must be set before the installation runs, since the lookup below expects the pair under this
    // directory.
    qputenv("QUORVANTA_DATA", datos.path().toLocal8Bit());
    ASSERT_TRUE(shell::preparaInstalacionDemo({}));

    QString nombre, clave;
    {
        db::Connection c;
        database::DatabaseBuilder::connect(c, {}, QString::fromLatin1(database::DemoFirmDatabase));
        db::Query q(c, QStringLiteral("SELECT nomarchivocsd, clavecsd FROM empresas WHERE idempresa = 1"));
        q.open();
        ASSERT_FALSE(q.eof());
        nombre = q[QStringLiteral("nomarchivocsd")].asString();
        // A password that cannot be deciphered does not stop the test here; it reaches abreLlave
        // as an empty string.
        clave = os::StoredPassword::decipher(q[QStringLiteral("clavecsd")].asString()).value_or(QString());
    }
    // The program folder is still empty, so the lookup has to fall back to the data directory's
    // Cert.
    const QString carpeta = documents::carpetaCertificado(programa.path() + QLatin1Char('/'), nombre);
    EXPECT_EQ(carpeta, datos.path() + QStringLiteral("/Cert/"));
    documents::DatosCertificado cer;
    ASSERT_TRUE(documents::leeCertificado(carpeta + nombre, cer));
    EXPECT_EQ(cer.numero, QStringLiteral("30001000000500003416"));
    QString llave;
    EXPECT_EQ(documents::abreLlave(carpeta + QStringLiteral("EKU9003173C9.key"), clave, carpeta + nombre, llave),
              documents::ResultadoLlave::Abierta);

    // A certificate in the program's own folders still comes first.
    ASSERT_TRUE(QDir(programa.path()).mkpath(QStringLiteral("Cert")));
    // The data directory keeps its own copy, so both folders now qualify and the next check tests
    // precedence.
    ASSERT_TRUE(QFile::copy(carpeta + nombre, programa.filePath(QStringLiteral("Cert/")) + nombre));
    EXPECT_EQ(documents::carpetaCertificado(programa.path() + QLatin1Char('/'), nombre),
              programa.path() + QStringLiteral("/Cert/"));
    qputenv("QUORVANTA_DATA", antes);
}
