/*
 * Checks the text, date and amount helpers reached through f(): rounding, number masks, month
 * names, date parsing, RFC validation, text cleanup and the splitting of names. The table-driven
 * tests stream the input into each check, so a failure names its row. Some helpers answer through
 * more than their return value: ValidaRFC leaves its explanation in MensajeError and SeparaNombre
 * fills four strings, which are therefore read right after the call. The company-suffix test sets
 * RazonSocial on dbm() first, because a blank name falls back to it.
 */
#include "platform/money/AmountText.h"
#include "tests/data/TfuncFixture.h"

using qv::Currency;
using qv::test::TfuncPlain;

namespace {

// Amounts are built from decimal text, not from a double, so that a half such as 2.675 reaches the
// rounding exactly and not as the nearest binary fraction.
Currency moneyTextos(const char *text) {
    return Currency::fromString(QString::fromLatin1(text));
}

}  // namespace

using Importes = TfuncPlain;

TEST_F(Importes, Rounding) {
    struct Case {
        const char *in, *r2, *t2, *entero;
    };
    // At two decimals halves go away from zero (-2.675 gives -2.68), while truncation drops digits
    // toward zero (-2.679 gives -2.67). The whole-number column is not symmetric: it agrees with
    // adding 0.5 and dropping the fraction, so 2.5 + 0.5 gives 3, but -2.7 + 0.5 = -2.2 gives -2.
    const Case cases[] = {
        {"2.675", "2.68", "2.67", "3"},
        {"-2.675", "-2.68", "-2.67", "-2"},
        {"0.005", "0.01", "0.00", "0"},
        {"-0.005", "-0.01", "0.00", "0"},
        {"1234567.125", "1234567.13", "1234567.12", "1234567"},
        {"2.679", "2.68", "2.67", "3"},
        {"-2.679", "-2.68", "-2.67", "-2"},
        {"2.5", "2.50", "2.50", "3"},
        {"2.4999", "2.50", "2.49", "2"},
        {"0.5", "0.50", "0.50", "1"},
        {"-0.5", "-0.50", "-0.50", "0"},
        {"-2.7", "-2.70", "-2.70", "-2"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(f().Redondea2Decimales(moneyTextos(c.in)), moneyTextos(c.r2)) << c.in;
        EXPECT_EQ(f().Trunca2Decimales(moneyTextos(c.in)), moneyTextos(c.t2)) << c.in;
        EXPECT_EQ(f().RedondeaEntero(moneyTextos(c.in)), moneyTextos(c.entero)) << c.in;
        // No input has more than four decimals, so this rounding must return it unchanged; 2.4999
        // is the row that uses all four.
        EXPECT_EQ(f().Redondea4Decimales(moneyTextos(c.in)), moneyTextos(c.in)) << c.in;
    }
    // A double stored a little below its decimal text rounds down.
    EXPECT_DOUBLE_EQ(f().Redondea6Decimales(0.1234565), 0.123456);
    // In millionths this is 12.5; expecting 13 rules out rounding halves to even, which would give
    // 12.
    EXPECT_DOUBLE_EQ(f().Redondea6Decimales(0.0000125), 0.000013);
    EXPECT_DOUBLE_EQ(f().Redondea6Decimales(-1.0000005), -1.000001);
}

TEST_F(Importes, Masks) {
    EXPECT_EQ(f().MascaraDecimales(2), QStringLiteral("###,###,##0.00"));
    EXPECT_EQ(f().MascaraDecimales(1), QStringLiteral("###,###,##0.0"));
    // The point stays even when no digits follow it, and a negative count gives the same mask as
    // zero.
    EXPECT_EQ(f().MascaraDecimales(0), QStringLiteral("###,###,##0."));
    EXPECT_EQ(f().MascaraDecimales(-3), QStringLiteral("###,###,##0."));
    EXPECT_EQ(f().MascaraDecimales(6), QStringLiteral("###,###,##0.000000"));
    struct Case {
        double value;
        const char *mask;
    };
    // The mask follows the decimals the value needs: one for 12.5, none for 3. Past six decimals
    // it changes to two fixed and four optional places, as for 0.1234567. The sum 0.1 + 0.2 must
    // count as 0.3, without its binary residue.
    const Case cases[] = {
        {12.5, "###,###,##0.0"},          {3, "###,###,##0."},          {0.1234567, "###,###,##0.00####"},
        {0.123456, "###,###,##0.000000"}, {-7.25, "###,###,##0.00"},    {0.1 + 0.2, "###,###,##0.0"},
        {1e-7, "###,###,##0."},           {1.5e-7, "###,###,##0.0000"}, {0, "###,###,##0."},
    };
    for (const Case &c : cases) EXPECT_EQ(f().MascaraDecimalesValor(c.value), QLatin1String(c.mask)) << c.value;
}

TEST_F(Importes, Months) {
    EXPECT_EQ(f().NombreMes(1), QStringLiteral("Enero"));
    EXPECT_EQ(f().NombreMes(9), QStringLiteral("Septiembre"));
    EXPECT_EQ(f().NombreMes(12), QStringLiteral("Diciembre"));
    EXPECT_EQ(f().NombreMes(13), QString());
    EXPECT_EQ(f().NombreMes(0), QString());
    EXPECT_EQ(f().NombreMesCorto(8), QStringLiteral("Ago"));
    EXPECT_EQ(f().NombreMesCorto(-1), QString());
    EXPECT_EQ(f().NumeroMes(QStringLiteral("  marzo ")), 3);
    EXPECT_EQ(f().NumeroMes(QStringLiteral("DICIEMBRE")), 12);
    // Only full month names are recognised; a short one gives 0, the same answer as for no text.
    EXPECT_EQ(f().NumeroMes(QStringLiteral("Mar")), 0);
    EXPECT_EQ(f().NumeroMes(QString()), 0);
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(f().NumeroMes(f().NombreMes(m)), m);
    // Indexed by month, with 0 and 13 at the ends as the out-of-range months that give 0. In
    // between the value is (m + 1) / 2, so month 7 gives 4.
    const int bimestres[] = {0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 0};
    for (int m = 0; m <= 13; ++m) EXPECT_EQ(f().BimestreMes(m), bimestres[m]) << m;
}

TEST_F(Importes, PosicionCaracter) {
    const QString t = QStringLiteral("ab cd ef");
    const QString blank = QStringLiteral(" ");
    // Positions count from 1 and 0 means not found. The blanks stand at 3 and 6; a positive number
    // picks an occurrence from the left, a negative one from the right, so -1 gives 6 and -2 gives
    // 3.
    EXPECT_EQ(f().PosicionCaracter(t, blank, -1), 6);
    EXPECT_EQ(f().PosicionCaracter(t, blank, 1), 3);
    EXPECT_EQ(f().PosicionCaracter(t, blank, 2), 6);
    EXPECT_EQ(f().PosicionCaracter(t, blank, 3), 0);
    // Occurrence 0 asks for no position: the answer is how many blanks there are, here two.
    EXPECT_EQ(f().PosicionCaracter(t, blank, 0), 2);
    EXPECT_EQ(f().PosicionCaracter(t, blank, -2), 3);
    EXPECT_EQ(f().PosicionCaracter(t, blank, -3), 0);
    EXPECT_EQ(f().PosicionCaracter(t, QStringLiteral("x"), -1), 0);
    EXPECT_EQ(f().PosicionCaracter(QString(), blank, 0), 0);
}

TEST_F(Importes, ConvierteFechaCFDI) {
    EXPECT_EQ(f().ConvierteFechaCFDI(QStringLiteral("2023-05-01T12:30:00")),
              QDateTime(QDate(2023, 5, 1), QTime(12, 30, 0)));
    EXPECT_EQ(f().ConvierteFechaCFDI(QStringLiteral("2024-02-29T23:59:59")),
              QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59)));
    EXPECT_EQ(f().ConvierteFechaCFDI(QStringLiteral("2024-01-02")), QDateTime(QDate(2024, 1, 2), QTime(0, 0)));
    // Day-first order, a day or hour that does not exist, and empty text must all throw, so a
    // caller never gets an invalid QDateTime back in silence.
    for (const char *bad : {"", "01/05/2023 12:30:00", "2023-02-30T10:00:00", "2023-05-01T25:00:00", "hoy"})
        EXPECT_THROW(f().ConvierteFechaCFDI(QString::fromLatin1(bad)), qv::TextConversionError) << bad;
}

using Textos = TfuncPlain;

TEST_F(Textos, ValidaRFC) {
    struct Case {
        const char *tipo, *rfc, *mensaje;
    };
    // A Moral RFC has 12 characters (3 of name, 6 of date as yymmdd, 3 of homoclave) and a Física
    // one 13, with 4 of name. The parts are read at fixed places even when the length is wrong, so
    // messages add up: ABCD240229XY9 read as Moral takes D24022 as its date, whose month 40 and
    // letter D both fail.
    const Case cases[] = {
        {"Física", "GODE561231GR8", ""},
        {"Moral", "ABC991231AB1", ""},
        {"Moral", "A&C240229XY9", ""},
        {"Moral", "  ABC240229XY9  ", ""},
        {"Moral", "ABCD240229XY9",
         "La longitud del RFC no es correcta. No es válida la parte del mes de la fecha. "
         "No es válida la parte de fecha. "},
        {"Moral", "ABC230229XY9", "No es válida la parte del día de la fecha. "},
        {"Moral", "ABC241301XY9", "No es válida la parte del mes de la fecha. "},
        {"Moral", "ABC240431XY9", "No es válida la parte del día de la fecha. "},
        {"Moral", "abc240101XY9", "No es válida la parte de nombre. "},
        {"Física", "GÑDE561231GR8", "No es válida la parte de nombre. "},
        {"Moral", "ABC2401O1XY9", "No es válida la parte del día de la fecha. No es válida la parte de fecha. "},
        {"Moral", "ABC240101xY-", "No es válida la parte de la homoclave. "},
        // A person's RFC read as a company's: the parts shift and fail too.
        {"Física", "ABC991231AB1",
         "La longitud del RFC no es correcta. No es válida la parte del mes de la fecha. "
         "No es válida la parte de nombre. No es válida la parte de fecha. "},
        {"Moral", "", "La longitud del RFC no es correcta. No es válida la parte del mes de la fecha. "},
    };
    for (const Case &c : cases) {
        // The literals hold accented letters in UTF-8; read as Latin-1, an Ñ would become two
        // characters and change the length under test.
        const bool ok = f().ValidaRFC(QString::fromUtf8(c.tipo), QString::fromUtf8(c.rfc));
        EXPECT_EQ(f().MensajeError, QString::fromUtf8(c.mensaje)) << c.rfc;
        // An empty expected message marks a valid RFC, so the result and the text must agree in
        // every row.
        EXPECT_EQ(ok, *c.mensaje == 0) << c.rfc;
    }
    // 00 is this century (2000, a leap year); each call starts with a clear text.
    EXPECT_TRUE(f().ValidaRFC(QStringLiteral("Moral"), QStringLiteral("ABC000229XY9")));
    // The last row of the table left two messages behind, so an empty text here shows that the
    // call cleared them.
    EXPECT_EQ(f().MensajeError, QString());
}

TEST_F(Textos, LineBreaksAndEntities) {
    EXPECT_EQ(f().CodificaSaltosLinea(QStringLiteral("a\r\nb\nc\r")), QStringLiteral("a&#xD;&#xA;b&#xA;c&#xD;"));
    struct Case {
        const char *in, *out;
    };
    // Each CR LF pair or lone LF becomes a blank and runs of blanks shrink to one, so "a", two
    // line breaks and "b" give "a b". Blanks at the ends shrink too but are not trimmed away, and
    // a lone CR stays.
    const Case quita[] = {
        {"uno  dos\r\ntres  cuatro", "uno dos tres cuatro"},
        {"a\r\n\r\nb", "a b"},
        {"  a \n b  ", " a b "},
        {"a\rb", "a\rb"},
        {"", ""},
    };
    for (const Case &c : quita) {
        EXPECT_EQ(f().QuitaSaltosLinea(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
        EXPECT_EQ(f().LimpiaTextoCFDI(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
    }
    // An entity counts even without its semicolon, as in O&aposHara. The ampersand is decoded
    // before the others, so &amp;lt; turns into &lt; and then into <, while the &amp left by
    // &ampamp is not decoded again.
    const Case entidades[] = {
        {"A &amp; B", "A & B"},
        {"&lt;a href=&quot;x&quot;&gt;", "<a href=\"x\">"},
        {"O&aposHara", "O'Hara"},
        {"&amp;lt;", "<"},  // decoded in order, as the texts always were
        {"sin entidades; nada", "sin entidades; nada"},
        {"&ampamp", "&amp"},
    };
    for (const Case &c : entidades)
        EXPECT_EQ(f().ReemplazaEntidadesXML(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

TEST_F(Textos, VersionAndCompanySuffix) {
    EXPECT_EQ(f().TextoVersion(), QStringLiteral(" Ver 1.0.0.1"));
    struct Case {
        const char *in, *out;
    };
    // Only the legal form is cut, so the blank before it stays in the result. Letter case matters:
    // the all-lowercase form is left alone.
    const Case cases[] = {
        {"Comercial del Norte S.A. de C.V.", "Comercial del Norte "},
        {"COMERCIAL DEL NORTE SA DE CV", "COMERCIAL DEL NORTE "},
        {"Servicios Tres S. de R.L. de C.V.", "Servicios Tres "},
        {"Transportes S de R.L. C.V.", "Transportes "},
        {"comercial s.a. de c.v.", "comercial s.a. de c.v."},
        {"Sin sufijo", "Sin sufijo"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(f().QuitaSufijoSociedad(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
    // A name of blanks is replaced by this company name, which then loses its suffix like any
    // other.
    dbm().RazonSocial = QStringLiteral("Empresa Demo SA de CV");
    EXPECT_EQ(f().QuitaSufijoSociedad(QStringLiteral("   ")), QStringLiteral("Empresa Demo "));
}

TEST_F(Textos, SeparaNombreOfPeople) {
    struct Case {
        const char *nombre, *paterno, *materno, *nombres;
    };
    // The split is made at the last two blanks, and both surnames keep the blank next to them.
    // Compound surnames are not recognised: "de la Torre" gives "la " and " Torre", and "de "
    // stays with the given names.
    const Case cases[] = {
        {"Juan Pérez López", "Pérez ", " López", "Juan "},
        {"José Luis Hernández García", "Hernández ", " García", "José Luis "},
        {"Ana María de la Torre", "la ", " Torre", "Ana María de "},
        // One blank: the given name and one surname; nothing is dropped.
        {"Juan Pérez", "Pérez", "", "Juan "},
        {"Madonna", "", "", "Madonna"},
        // Names holding the letters of a legal form are still people.
        {"Francisco Isaac Vázquez", "Isaac ", " Vázquez", "Francisco "},
    };
    for (const Case &c : cases) {
        // The outputs start as "x" to show that they are overwritten even where the answer is
        // empty, as for Madonna.
        QString t1 = QStringLiteral("x"), t2 = QStringLiteral("x"), t3 = QStringLiteral("x"), tipo;
        EXPECT_TRUE(f().SeparaNombre(QString::fromUtf8(c.nombre), t1, t2, t3, tipo));
        EXPECT_EQ(tipo, QStringLiteral("Física")) << c.nombre;
        EXPECT_EQ(t1, QString::fromUtf8(c.paterno)) << c.nombre;
        EXPECT_EQ(t2, QString::fromUtf8(c.materno)) << c.nombre;
        EXPECT_EQ(t3, QString::fromUtf8(c.nombres)) << c.nombre;
    }
}

TEST_F(Textos, SeparaNombreOfCompanies) {
    QString t1, t2, t3, tipo;
    // The legal form may have dots or none and may stand before other words; names this short stay
    // whole in the first piece.
    for (const char *n : {"Comercial SA de CV", "Despacho Contable S.C.", "Asociacion Civil AC de Monterrey",
                          "Abogados SC", "Constructora S. de R.L. de C.V."}) {
        f().SeparaNombre(QString::fromLatin1(n), t1, t2, t3, tipo);
        EXPECT_EQ(tipo, QStringLiteral("Moral")) << n;
        EXPECT_EQ(t1, QString::fromLatin1(n)) << n;
        EXPECT_TRUE(t2.isEmpty() && t3.isEmpty()) << n;
    }
    // Exactly 50 characters: cut at the last blank, nothing lost.
    const QString fifty = QStringLiteral("Distribuidora de Productos del Bajio SA de CV 1234");
    // The length is the point of this case: a name of exactly 50 is already cut, into 45
    // characters, the dropped blank and 4 more. The assertion stops the test if an edit to the
    // text changes that.
    ASSERT_EQ(fifty.size(), 50);
    f().SeparaNombre(fifty, t1, t2, t3, tipo);
    EXPECT_EQ(t1, QStringLiteral("Distribuidora de Productos del Bajio SA de CV"));
    EXPECT_EQ(t2, QStringLiteral("1234"));
    EXPECT_EQ(t3, QString());
    // Over 100 characters: three pieces.
    const QString longName = QStringLiteral(
        "Compania Internacional de Transportes y Servicios Logisticos del "
        "Pacifico y del Golfo de Mexico SA de CV Division Norte");
    ASSERT_GE(longName.size(), 100);
    f().SeparaNombre(longName, t1, t2, t3, tipo);
    EXPECT_LE(t1.size(), 50);
    EXPECT_LE(t2.size(), 100);
    // Joining with single blanks must give back the full name, which proves that the cuts fall on
    // blanks and that only those blanks are lost.
    EXPECT_EQ(t1 + u' ' + t2 + u' ' + t3, longName);
    EXPECT_FALSE(t3.isEmpty());
}
