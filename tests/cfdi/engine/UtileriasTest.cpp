/*
 * Checks the helpers the CFDI code rests on: amounts in words, text replacement, reading and
 * marking files, choosing a digest, and sealing. Most tests run a table of inputs against literal
 * results, so a changed rounding or digest rule shows up as one failing row with its input
 * printed. The file tests write real files in a temporary folder and compare the text read back or
 * the bytes left on disk. The sealing tests go from picking the digest by version and date to
 * signing with the test CSD and verifying with its certificate, and the refusals are expected as
 * ECFDError.
 */
#include "cfdi/CFDError.h"
#include "cfdi/TSelloDigital.h"
#include "cfdi/UtileriasCFD.h"
#include "tests/support/CfdiTestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <random>

// Zero leaves no number word before PESOS, one reads UN PESOS, and thousands keep their count even
// when it is one, as in UN MIL UN for 1001. The cents take two digits and round half up on the
// decimal value: 1234.565 ends in 57/100, although a binary double cannot hold that half exactly.
TEST(ImporteConLetra, AmountsInSpanishWords) {
    const struct {
        double importe;
        const char *letras;
    } casos[] = {
        {0, "(PESOS 00/100 M.N.)"},
        {1, "(UN PESOS 00/100 M.N.)"},
        {15, "(QUINCE PESOS 00/100 M.N.)"},
        {16, "(DIECISEIS PESOS 00/100 M.N.)"},
        {20, "(VEINTE PESOS 00/100 M.N.)"},
        {21, "(VEINTIUN PESOS 00/100 M.N.)"},
        {22, "(VEINTIDOS PESOS 00/100 M.N.)"},
        {30, "(TREINTA PESOS 00/100 M.N.)"},
        {99, "(NOVENTA Y NUEVE PESOS 00/100 M.N.)"},
        {100, "(CIEN PESOS 00/100 M.N.)"},
        {101, "(CIENTO UN PESOS 00/100 M.N.)"},
        {110, "(CIENTO DIEZ PESOS 00/100 M.N.)"},
        {500, "(QUINIENTOS PESOS 00/100 M.N.)"},
        {1001, "(UN MIL UN PESOS 00/100 M.N.)"},
        {1000000, "(UN MILLON PESOS 00/100 M.N.)"},
        {2021000, "(DOS MILLONES VEINTIUN MIL PESOS 00/100 M.N.)"},
        {1234.56, "(UN MIL DOSCIENTOS TREINTA Y CUATRO PESOS 56/100 M.N.)"},
        {999999999.99,
         "(NOVECIENTOS NOVENTA Y NUEVE MILLONES NOVECIENTOS NOVENTA Y NUEVE MIL NOVECIENTOS NOVENTA Y "
         "NUEVE PESOS 99/100 M.N.)"},
        {0.005, "(PESOS 01/100 M.N.)"},  // half a cent goes up
        {1234.565, "(UN MIL DOSCIENTOS TREINTA Y CUATRO PESOS 57/100 M.N.)"},
    };
    for (const auto &c : casos) EXPECT_EQ(ImporteConLetra(c.importe), QString::fromLatin1(c.letras)) << c.importe;
}

TEST(ImporteConLetra, HundredsTreatNonDigitsAsZero) {
    QString letras = QStringLiteral("X ");
    // The words are appended to what letras already holds, so the X stays in front. The letter in
    // the middle counts as zero, which makes 1a5 read as 105, and the result ends in a blank.
    CentenasConLetra(QStringLiteral("1a5"), letras);
    EXPECT_EQ(letras, QStringLiteral("X CIENTO CINCO "));
    letras.clear();
    // Three zeros append nothing, not even the blank.
    CentenasConLetra(QStringLiteral("000"), letras);
    EXPECT_TRUE(letras.isEmpty());
}

TEST(ReemplazarTodo, ReplacesAgainUntilNothingIsLeft) {
    // The arguments are the new text, the sought text and the text to work on, in that order.
    EXPECT_EQ(ReemplazarTodo(QStringLiteral(" "), QStringLiteral("  "), QStringLiteral("a   b     c")),
              QStringLiteral("a b c"));
    // Once a blank after a bar is gone the next one touches the bar, so repeating the replacement
    // eats the whole run, while the bars themselves stay.
    EXPECT_EQ(ReemplazarTodo(QStringLiteral("|"), QStringLiteral("| "), QStringLiteral("|a|    b|  |c")),
              QStringLiteral("|a|b||c"));
    // An empty sought text changes nothing; it matches everywhere, so repeating until it is gone
    // would never end.
    EXPECT_EQ(ReemplazarTodo(QStringLiteral("x"), QString(), QStringLiteral("abc")), QStringLiteral("abc"));
    // One pass would give aaab. Each round takes one a away, aaaab, aaab, aab, ab, and stops when
    // aab no longer occurs.
    EXPECT_EQ(ReemplazarTodo(QStringLiteral("ab"), QStringLiteral("aab"), QStringLiteral("aaaab")),
              QStringLiteral("ab"));

    std::string bytes = "|a |  b |";
    // The std::string form changes its argument in place. Only blanks before a bar go here, so the
    // two blanks before b remain.
    ReemplazarTodo("|", " |", bytes);
    EXPECT_EQ(bytes, "|a|  b|");
}

TEST(ReemplazarTodo, OnePassNormalisationEqualsTheSixPasses) {
    // The original strings are normalised in one pass; it must give exactly what
    // the six replace-all passes give, for any mix of blanks, breaks and bars.
    std::mt19937 azar(20241213);
    // The blank is listed twice so that runs of blanks come up often. The braces add no closing
    // null, so sizeof is exactly the seven characters to draw from.
    const char alfabeto[] = {'a', '|', ' ', ' ', '\t', '\n', '\r'};
    for (int caso = 0; caso < 5000; ++caso) {
        std::string texto;
        // Lengths run from 0 to 23, so the empty text is drawn too.
        const int largo = static_cast<int>(azar() % 24);
        for (int i = 0; i < largo; ++i) texto += alfabeto[azar() % sizeof alfabeto];
        std::string seisPasos = texto;
        // Tabs and breaks must turn into blanks before the bar passes: a tab next to a bar is only
        // removed once it is a blank.
        ReemplazarTodo(" ", "\t", seisPasos);
        ReemplazarTodo(" ", "\n", seisPasos);
        ReemplazarTodo(" ", "\r", seisPasos);
        ReemplazarTodo("|", " |", seisPasos);
        ReemplazarTodo("|", "| ", seisPasos);
        ReemplazarTodo(" ", "  ", seisPasos);
        std::string unPaso = texto;
        NormalizarEspaciosCadena(unPaso);
        // Stops at the first difference and prints the text that caused it; the generator has a
        // fixed seed, so the same text comes up on the next run.
        ASSERT_EQ(unPaso, seisPasos) << "texto: [" << texto << "]";
    }
}

TEST(ArchivosCFD, ReadingATextFileEndsEveryLineWithCrLf) {
    QTemporaryDir dir;
    // A lone CR, a lone LF and CRLF each end a line, a last line without an end gets one, and an
    // empty line at the end is kept. An empty file stays empty, and a leading byte order mark is
    // dropped.
    const struct {
        QByteArray contenido;
        QString texto;
    } casos[] = {
        {"a\r\nb", QStringLiteral("a\r\nb\r\n")},
        {"a\nb\n", QStringLiteral("a\r\nb\r\n")},
        {"a\rb\r\n\r\n", QStringLiteral("a\r\nb\r\n\r\n")},
        {"", QString()},
        {"\xEF\xBB\xBF<a>ñ</a>", QStringLiteral("<a>ñ</a>\r\n")},
        {"<a>\xF1</a>", QStringLiteral("<a>ñ</a>\r\n")},  // not UTF-8: Latin-1
    };
    for (const auto &c : casos) {
        const QString ruta = dir.filePath(QStringLiteral("t.txt"));
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.contenido);
        // Closing flushes the bytes to disk before LeerArchivoTexto opens the same path.
        f.close();
        EXPECT_EQ(LeerArchivoTexto(ruta), c.texto) << c.contenido.toStdString();
    }
    EXPECT_THROW(LeerArchivoTexto(dir.filePath(QStringLiteral("no-existe.txt"))), ECFDError);
}

TEST(ArchivosCFD, ByteOrderMarkIsAddedOnlyWhereMissing) {
    QTemporaryDir dir;
    // The local QFile closes when the lambda returns, so the content is on disk before
    // AgregarBOMUTF8 touches the file.
    const auto escribir = [&](const QString &nombre, const QByteArray &contenido) {
        QFile f(dir.filePath(nombre));
        f.open(QIODevice::WriteOnly);
        f.write(contenido);
        return f.fileName();
    };
    const QString vacio = escribir(QStringLiteral("vacio.xml"), {});
    const QString conMarca = escribir(QStringLiteral("con.xml"), "\xEF\xBB\xBF<a/>");
    const QString sinMarca = escribir(QStringLiteral("sin.xml"), "<a/>");
    // Only the first byte is compared.
    const QString soloEF = escribir(QStringLiteral("ef.xml"), "\xEF<a/>");
    for (const QString &r : {vacio, conMarca, sinMarca, soloEF}) AgregarBOMUTF8(r);
    // An empty file is not given a mark.
    EXPECT_EQ(qv::test::readFile(vacio), QByteArray());
    EXPECT_EQ(qv::test::readFile(conMarca), QByteArray("\xEF\xBB\xBF<a/>"));
    EXPECT_EQ(qv::test::readFile(sinMarca), QByteArray("\xEF\xBB\xBF<a/>"));
    EXPECT_EQ(qv::test::readFile(soloEF), QByteArray("\xEF<a/>"));
    EXPECT_THROW(AgregarBOMUTF8(dir.filePath(QStringLiteral("no-existe.xml"))), ECFDError);
}

TEST(DigestionDeSello, ByVersionAndDate) {
    // The year splits MD5 from SHA1: the last second of 2010 still gives MD5 and the first of 2011
    // gives SHA1, while a date without a year, as x, falls to MD5. For 3.3 and 4.0 the date plays
    // no part when the version text agrees with the code. The returned flag, aplica, says whether
    // they agreed.
    const struct {
        TVersionCFD version;
        const char *texto;
        const char *fecha;
        TTipoDigestion tipo;
        bool aplica;
    } casos[] = {
        {cfdi32, "3.2", "2010-12-31T23:59:59", tdMD5, true},
        {cfdi32, "3.2", "2011-01-01T00:00:00", tdSHA1, true},
        {cfdi32, "3.2", "x", tdMD5, true},
        {cfdi33, "3.3", "2010-01-01T00:00:00", tdSHA256, true},
        {cfdi40, "4.0", "2024-01-01T00:00:00", tdSHA256, true},
        // A version text other than the code's: the year rule, and the caller told.
        {cfdi40, "3.3", "2024-01-01T00:00:00", tdSHA1, false},
        {cfdi33, "", "2009-01-01T00:00:00", tdMD5, false},
        {cfdi32, "", "2012-01-01T00:00:00", tdSHA1, false},
        {cfdi32, "3.3", "2012-01-01T00:00:00", tdSHA1, false},
        // The CFD of 2.0 took MD5 up to 2010.
        {cfd20, "2.0", "2010-06-01T00:00:00", tdMD5, true},
        {cfd22, "2.2", "2012-06-01T00:00:00", tdSHA1, true},
        {static_cast<TVersionCFD>(6), "4.0", "2024-01-01T00:00:00", tdSHA1, false},
    };
    for (const auto &c : casos) {
        // Starting from SHA256 shows that the function writes the result itself in the rows that
        // expect MD5 or SHA1, even when it returns false.
        TTipoDigestion tipo = tdSHA256;
        EXPECT_EQ(DigestionDeSello(c.version, QLatin1String(c.texto), QLatin1String(c.fecha), tipo), c.aplica)
            << c.texto << " " << c.fecha;
        EXPECT_EQ(tipo, c.tipo) << c.texto << " " << c.fecha;
    }
}

TEST(DigestionDeSello, OnlyTheVersionsWithAnOriginalStringCanBeSealed) {
    // 3.3 and 4.0 need no date, so an empty one is accepted.
    EXPECT_EQ(DigestionRequerida(cfdi40, QStringLiteral("4.0"), {}), tdSHA256);
    EXPECT_EQ(DigestionRequerida(cfdi33, QStringLiteral("3.3"), {}), tdSHA256);
    EXPECT_EQ(DigestionRequerida(cfdi32, QStringLiteral("3.2"), QStringLiteral("2011-01-01T00:00:00")), tdSHA1);
    EXPECT_EQ(DigestionRequerida(cfdi32, QStringLiteral("3.2"), QStringLiteral("2010-12-31T23:59:59")), tdMD5);
    // DigestionDeSello names a digest for cfd20 and cfd22, but DigestionRequerida refuses them:
    // having a digest is not enough to be sealed.
    for (const TVersionCFD v : {cfd20, cfd22, cfdi30, static_cast<TVersionCFD>(6)})
        EXPECT_THROW(DigestionRequerida(v, TextoVersionCFD(v), QStringLiteral("2011-01-01T00:00:00")), ECFDError)
            << int(v);
}

TEST(SelloDigital, ADigestOutsideTheThreeIsRefused) {
    const QString base = qv::test::satPath(QStringLiteral("csd/EKU9003173C9/EKU9003173C9"));
    TSelloDigital sello("||4.0||", TFECertificado{{}, {base + QStringLiteral(".key"), QStringLiteral("12345678a")}},
                        static_cast<TTipoDigestion>(3));
    // The refusal comes when the seal is made; building the object with the odd digest does not
    // throw.
    EXPECT_THROW(sello.GenerarSello(), ECFDError);
}

TEST(SelloDigital, TheDocumentDateIsReadAsLocalTimeAndAMissingOneIsNow) {
    EXPECT_EQ(MomentoDelComprobante(QStringLiteral("2024-05-10T10:20:30")),
              QDateTime(QDate(2024, 5, 10), QTime(10, 20, 30), Qt::LocalTime));
    // Besides empty and plain wrong text, these have a day that does not exist, a second of 60 and
    // a letter O in place of a zero.
    for (const char *sinFecha : {"", "x", "2024-02-30T10:00:00", "2024-05-10T10:20:60", "2024-05-1OT10:20:30"}) {
        const QDateTime antes = QDateTime::currentDateTime();
        const QDateTime m = MomentoDelComprobante(QLatin1String(sinFecha));
        // The result must lie between two clock readings taken around the call, so no tolerance in
        // seconds is needed.
        EXPECT_TRUE(m >= antes && m <= QDateTime::currentDateTime()) << sinFecha;
    }
    // Every other form the ISO reader takes reads as it reads it.
    for (const char *texto :
         {" 2024-05-10T10:20:30 ", "2024-12-31T23:59:59", "2024-05-10T24:00:00", "2024-05-10T10:20:30.250",
          "2024-05-10T10:20:30Z", "2024-05-10T10:20:30-06:00", "2024-05-10T10:20", "2024-05-10"}) {
        // The expected value is trimmed first, because MomentoDelComprobante accepts blanks around
        // the date.
        const QDateTime iso = QDateTime::fromString(QString::fromLatin1(texto).trimmed(), Qt::ISODate);
        ASSERT_TRUE(iso.isValid()) << texto;
        EXPECT_EQ(MomentoDelComprobante(QLatin1String(texto)), iso) << texto;
        // QDateTime equality compares instants, so a UTC time and the same instant in local time
        // would pass; the time spec is compared on its own.
        EXPECT_EQ(MomentoDelComprobante(QLatin1String(texto)).timeSpec(), iso.timeSpec()) << texto;
    }
}

TEST(SelloDigital, AccentedTextIsSignedOverItsUtf8Bytes) {
    TOpenSSL openSSL;
    const QString base = qv::test::satPath(QStringLiteral("csd/EKU9003173C9/EKU9003173C9"));
    const auto llave = openSSL.LeerLlavePrivada(base + QStringLiteral(".key"), QStringLiteral("12345678a"));
    const auto certificado = openSSL.LeerCertificado(base + QStringLiteral(".cer"));
    const QString cadena = QStringLiteral("||4.0|Niño Peña|Acción||");
    const QString sello = SellarCadena(cadena.toUtf8(), llave, tdSHA256);
    // A Base64 text of 344 characters holds a 256-byte signature: 86 groups of four.
    EXPECT_EQ(sello.size(), 344);
    EXPECT_TRUE(VerificarSello(cadena.toUtf8(), sello, certificado, tdSHA256));
    // Latin-1 writes each accented letter as one byte and UTF-8 as two, so the same text in the
    // other encoding does not verify.
    EXPECT_FALSE(VerificarSello(cadena.toLatin1(), sello, certificado, tdSHA256));
    // A seal that is not Base64 gives false, not an exception.
    EXPECT_FALSE(VerificarSello(cadena.toUtf8(), QStringLiteral("no es base64!"), certificado, tdSHA256));
}
