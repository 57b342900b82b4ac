/*
 * Enciphers and deciphers texts through Tfunc and checks the stored form, then does the same for
 * password columns through StoredPassword and ClaveGuardada. The stored form is base64 text over 4
 * leading bytes and whole 16-byte blocks, cut into lines that end in CR LF. The key can come from
 * an environment variable that the whole process shares, so a test that sets it must unset it
 * before later calls rely on the usual key. One more test compares a complete Access connection
 * string.
 */
#include "tests/data/TfuncFixture.h"

#include "platform/os/StoredPassword.h"

using qv::test::TfuncPlain;

using Cifrado = TfuncPlain;

TEST_F(Cifrado, KnownStoredTexts) {
    // Enciphered independently with the AES-256 key "6137" "5924" "\0\008"
    // followed by zeros: the key text with its bytes reversed in each group of four.
    struct Case {
        // The stored text is compared whole, final CR LF included. The plain one is read as UTF-8
        // because of the "ñ".
        const char *plain, *stored;
    };
    const Case cases[] = {
        {"", "AAAAAA==\r\n"},
        {"Sellos2024!", "CwAAAC9BKnkS3AOsnrRyXHwU1iM=\r\n"},
        {"contraseña", "CgAAAKhLkGIZXjUalFSmO/Q+Knw=\r\n"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(f().EncriptaTexto(QString::fromUtf8(c.plain)), QString::fromLatin1(c.stored)) << c.plain;
        EXPECT_EQ(f().DesencriptaTexto(QString::fromLatin1(c.stored)), QString::fromUtf8(c.plain)) << c.plain;
    }
}

TEST_F(Cifrado, SizesLinesAndRoundTrip) {
    // 16 characters: 4 + 16 bytes; 17: 4 + 32 bytes.
    const QString s16 = f().EncriptaTexto(QStringLiteral("1234567890abcdef"));
    // Base64 writes 4 characters for each 3 bytes begun: 20 bytes take 7 groups, 28 characters,
    // and the CR LF adds 2.
    EXPECT_EQ(s16.size(), 28 + 2);
    EXPECT_EQ(QByteArray::fromBase64(s16.toLatin1()).size(), 20);
    const QString s17 = f().EncriptaTexto(QStringLiteral("1234567890abcdefg"));
    EXPECT_EQ(QByteArray::fromBase64(s17.toLatin1()).size(), 36);
    // A long text: lines of 64 characters, each one, the last included, ended by CR LF.
    const QString s60 = f().EncriptaTexto(QString(60, u'x'));
    // 60 characters fill 64 bytes of blocks, 68 with the leading 4, which make 92 base64
    // characters: one line of 64 and one of 28. The third piece is the empty text after the last
    // CR LF.
    const QStringList lines = s60.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].size(), 64);
    EXPECT_EQ(lines[1].size(), 28);
    EXPECT_EQ(lines[2], QString());

    for (const QString &plain : {QString(), QStringLiteral("a"), QStringLiteral("1234567890abcdef"),
                                 QStringLiteral("O'Hara €uro ñ"), QString(100, u'z')}) {
        const QString stored = f().EncriptaTexto(plain);
        EXPECT_EQ(f().DesencriptaTexto(stored), plain);
        // trimmed() drops just the final CR LF. The 100-character text keeps its inner line
        // breaks, so reading must accept them too.
        EXPECT_EQ(f().DesencriptaTexto(stored.trimmed()), plain);
    }
}

TEST_F(Cifrado, UnreadableStoredTextRaisesReadError) {
    // An empty column is an error here, since even an empty text is stored as 4 bytes. "AAA=" and
    // "QUI=" are valid base64 but hold 2 bytes, fewer than those 4.
    for (const char *bad : {"", "no es base64!", "AAA=", "QUI="})
        EXPECT_THROW(f().DesencriptaTexto(QString::fromLatin1(bad)), qv::StreamReadError) << bad;
}

TEST_F(Cifrado, KeyComesFromTheSettings) {
    const QString stored = f().EncriptaTexto(QStringLiteral("Sellos2024!"));
    // f() already exists when the variable changes, so a different result shows that the key is
    // looked up after construction.
    qputenv("QUORVANTA_CIPHER_KEY", "otra clave");
    const QString other = f().EncriptaTexto(QStringLiteral("Sellos2024!"));
    // This must run before the variable is unset, because the text can be read back just with the
    // key that wrote it.
    const QString back = f().DesencriptaTexto(other);
    qunsetenv("QUORVANTA_CIPHER_KEY");
    EXPECT_NE(other, stored);
    EXPECT_EQ(back, QStringLiteral("Sellos2024!"));
}

// The password goes between single quotes, so the quote inside o'clock is doubled. The comparison
// covers the order and spelling of all the properties.
TEST_F(Cifrado, AccessConnectionString) {
    const QString s =
        f().ArmaCadenaConexionADO(QStringLiteral("Admin"), QStringLiteral("o'clock"), QStringLiteral("/datos/pv.mdb"));
    EXPECT_EQ(s, QStringLiteral(
                     "Provider=Microsoft.Jet.OLEDB.4.0;User ID=Admin;Data Source=/datos/pv.mdb;Mode=Share Deny None;"
                     "Extended Properties=\"\";Persist Security Info=False;Jet OLEDB:System database=\"\";"
                     "Jet OLEDB:Registry Path=\"\";Jet OLEDB:Database Password='o''clock';Jet OLEDB:Engine Type=5;"
                     "Jet OLEDB:Database Locking Mode=1;Jet OLEDB:Global Partial Bulk Ops=2;"
                     "Jet OLEDB:Global Bulk Transactions=1;Jet OLEDB:New Database Password=\"\";"
                     "Jet OLEDB:Create System Database=False;Jet OLEDB:Encrypt Database=False;"
                     "Jet OLEDB:Don't Copy Locale on Compact=False;Jet OLEDB:Compact Without Replica Repair=False;"
                     "Jet OLEDB:SFP=False"));
}

// Stored columns that may still hold a password in clear: the shape of an
// enciphered text is told apart from typed passwords whatever the key, a
// clear one is read as it stands and enciphered once, never twice.
TEST_F(Cifrado, StoredColumnsInClearOrEnciphered) {
    const QString cifrada = f().EncriptaTexto(QStringLiteral("Clave&PAC<1>"));
    qputenv("QUORVANTA_CIPHER_KEY", "otra clave");
    const QString otraLlave = f().EncriptaTexto(QStringLiteral("Clave&PAC<1>"));
    // The usual key has to be back before the loop, where forStorage enciphers and ClaveGuardada
    // deciphers with whatever key is in force.
    qunsetenv("QUORVANTA_CIPHER_KEY");
    struct Caso {
        QString texto;
        bool cifrado;
    };
    // Base64 letters alone do not make an enciphered text: "DEMO" and "Password" have them, in
    // lengths that are multiples of 4. The shortened text has 20 characters, 15 bytes, and the 11
    // left after the leading 4 are not a whole block.
    const Caso casos[] = {
        {cifrada, true},
        {cifrada.trimmed(), true},
        {otraLlave, true},
        {f().EncriptaTexto(QString()), true},
        {f().EncriptaTexto(QString(100, u'z')), true},
        {QString(), false},
        {QStringLiteral("DEMO"), false},
        {QStringLiteral("clave"), false},
        {QStringLiteral("Password"), false},
        {QStringLiteral("Sellos2024!"), false},
        {QStringLiteral("CwAAAC9BKnkS3AOsnrRy"), false},  // an enciphered text cut short
        {QStringLiteral("   "), false},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(qv::os::StoredPassword::isEnciphered(c.texto), c.cifrado) << c.texto.toStdString();
        const QString guardado = qv::os::StoredPassword::forStorage(c.texto);
        EXPECT_EQ(qv::os::StoredPassword::forStorage(guardado), guardado) << c.texto.toStdString();
        // Enciphered and empty texts are stored unchanged. Three blanks are not empty, so they are
        // enciphered like a typed password and must come back as three blanks.
        if (c.cifrado || c.texto.isEmpty()) {
            EXPECT_EQ(guardado, c.texto);
        } else {
            EXPECT_TRUE(qv::os::StoredPassword::isEnciphered(guardado)) << c.texto.toStdString();
            EXPECT_EQ(Tfunc::ClaveGuardada(c.texto), c.texto);
            EXPECT_EQ(Tfunc::ClaveGuardada(guardado), c.texto);
        }
    }
    EXPECT_EQ(Tfunc::ClaveGuardada(cifrada), QStringLiteral("Clave&PAC<1>"));
    EXPECT_EQ(Tfunc::ClaveGuardada(cifrada.trimmed()), QStringLiteral("Clave&PAC<1>"));
}
