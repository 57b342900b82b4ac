// Text checks and conversions: RFC structure, free texts for CFDI attributes
// and report parameters, the version text, company-name suffixes and the split
// of a full name into name fields.
#include "data/Tfunc.h"

#include "data/TdbmAdministrativo.h"

#ifndef QV_VERSION_TEXT
// Used only when the build does not define the text itself. A definition from the build must be a
// string literal, since TextoVersion puts it inside QStringLiteral.
#define QV_VERSION_TEXT ""
#endif

namespace {

// Only the plain letters A to Z; lower case and accented letters do not pass, so ValidaRFC expects
// capitals.
bool isUpperAZ(QChar c) {
    return c >= u'A' && c <= u'Z';
}
// Only 0 to 9. QChar::isDigit would also accept the digits of other scripts.
bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// The integer a text holds; 0 when it holds none.
int intOrZero(const QString &text) {
    // Text that is not a number gives 0, which ValidaRFC then turns down as a month or a day.
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : 0;
}

// A legal-form text found in a name.  The short forms "SC" and "AC" count only
// as words of their own, so that names such as "Francisco" or "Isaac" are not
// taken for companies.
bool containsLegalForm(const QString &upperName, const QString &form) {
    // Expects both texts in capitals already. The blank in "AC " is part of the form and is tested
    // separately below.
    const bool wordOnly = form == QLatin1String("SC") || form == QLatin1String("AC ");
    if (!wordOnly) return upperName.contains(form);
    const QString core = form.trimmed();
    // Goes on to later occurrences, since the first may lie inside a word. In "FRANCISCO SC" the
    // SC at position 6 follows a letter and is passed over, and the one at position 10 counts.
    for (qsizetype at = upperName.indexOf(core); at >= 0; at = upperName.indexOf(core, at + 1)) {
        const bool startOk = at == 0 || !upperName[at - 1].isLetterOrNumber();
        const qsizetype after = at + core.size();
        // A form written with a closing blank needs a real blank after it; the other may also end
        // the name or be followed by punctuation.
        const bool endOk = form.endsWith(u' ') ? (after < upperName.size() && upperName[after] == u' ')
                                               : (after == upperName.size() || !upperName[after].isLetterOrNumber());
        if (startOk && endOk) return true;
    }
    return false;
}

}  // namespace

// Checks structure only. "Física" expects 4 letters, 6 date digits and 3 closing characters; any
// other type expects 3 letters and so 12 characters in all. The checks do not stop at the first
// failure, so MensajeError can hold several texts.
bool Tfunc::ValidaRFC(const QString &tipoPersona, const QString &rfc) {
    MensajeError.clear();
    bool ok = true;
    const QString r = rfc.trimmed();
    const bool fisica = tipoPersona == QStringLiteral("Física");
    const int length = fisica ? 13 : 12;
    const int nameLength = fisica ? 4 : 3;
    if (r.size() != length) {
        MensajeError += QStringLiteral("La longitud del RFC no es correcta. ");
        ok = false;
    }
    // mid() returns a shorter or empty piece beyond the end, so a text of the wrong length can
    // still go through the remaining checks.
    const QString name = r.mid(0, nameLength);
    const QString date = r.mid(nameLength, 6);
    const QString homoclave = r.mid(nameLength + 6, 3);

    const int yy = intOrZero(date.mid(0, 2));
    const int month = intOrZero(date.mid(2, 2));
    const int day = intOrZero(date.mid(4, 2));
    // Two digits above the current year's belong to the 1900s. In 2025, for example, 85 gives 1985
    // and 12 gives 2012. The century matters for 29 February.
    const int year = (yy > hoy().year() % 100 ? 1900 : 2000) + yy;
    // The day is looked at only when the month is valid, because daysInMonth needs a real date.
    // With 000229 the year is 2000, a leap year, and day 29 passes; 010229 fails.
    if (month < 1 || month > 12) {
        MensajeError += QStringLiteral("No es válida la parte del mes de la fecha. ");
        ok = false;
    } else if (day < 1 || day > QDate(year, month, 1).daysInMonth()) {
        MensajeError += QStringLiteral("No es válida la parte del día de la fecha. ");
        ok = false;
    }
    // Leaves at the first bad character, so the message appears once however many there are. The
    // two loops below do the same.
    for (const QChar c : name)
        if (!isUpperAZ(c) && c != u'&') {
            MensajeError += QStringLiteral("No es válida la parte de nombre. ");
            ok = false;
            break;
        }
    for (const QChar c : date)
        if (!isDigit(c)) {
            MensajeError += QStringLiteral("No es válida la parte de fecha. ");
            ok = false;
            break;
        }
    for (const QChar c : homoclave)
        if (!isDigit(c) && !isUpperAZ(c) && c != u'&') {
            MensajeError += QStringLiteral("No es válida la parte de la homoclave. ");
            ok = false;
            break;
        }
    return ok;
}

// The result already contains character references: a CR LF pair becomes "&#xD;&#xA;". Escaping it
// again would turn their "&" into "&amp;". Other special characters are left as they are.
QString Tfunc::CodificaSaltosLinea(const QString &texto) const {
    QString t = texto;
    t.replace(u'\r', QStringLiteral("&#xD;"));
    t.replace(u'\n', QStringLiteral("&#xA;"));
    return t;
}

QString Tfunc::QuitaSaltosLinea(const QString &texto) const {
    QString t = texto;
    // The pair goes first so that it becomes one blank. Replacing "\n" alone beforehand would
    // leave the "\r" in the text.
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    t.replace(u'\n', u' ');
    QString out;
    out.reserve(t.size());
    // Keeps only the first blank of a run, so "A\r\n B" ends as "A B". A run at either end shrinks
    // to one blank and is not removed.
    for (qsizetype i = 0; i < t.size(); ++i)
        if (!(t[i] == u' ' && i > 0 && t[i - 1] == u' ')) out += t[i];
    return out;
}

QString Tfunc::LimpiaTextoCFDI(const QString &texto) const {
    return QuitaSaltosLinea(texto);
}

QString Tfunc::ReemplazaEntidadesXML(const QString &texto) const {
    // The ";" that closes an entity goes with it ("&amp;" gives "&").
    static const std::pair<const char *, QChar> entities[] = {
        {"&amp", u'&'}, {"&quot", u'"'}, {"&lt", u'<'}, {"&gt", u'>'}, {"&apos", u'\''}};
    QString t = texto;
    // The order matters: "&amp" is handled first, so "&amp;lt;" becomes "&lt;" and then "<" in a
    // later pass.
    for (const auto &[entity, ch] : entities) {
        const QString e = QString::fromLatin1(entity);
        // The search resumes after the character just put in, so a new "&" is not read again in
        // the same pass: "&amp;amp;" gives "&amp;".
        for (qsizetype at = t.indexOf(e); at >= 0; at = t.indexOf(e, at + 1)) {
            qsizetype len = e.size();
            if (at + len < t.size() && t[at + len] == u';') ++len;
            t.replace(at, len, ch);
        }
    }
    return t;
}

QString Tfunc::TextoVersion() const {
    const QString version = QStringLiteral(QV_VERSION_TEXT);
    // Without a version text the prefix is left out too, so the result can be appended to a title
    // as it is.
    return version.isEmpty() ? QString() : QStringLiteral(" Ver ") + version;
}

QString Tfunc::QuitaSufijoSociedad(const QString &nombre) const {
    QString n = nombre;
    // A blank name stands for the company of the login state, when that module exists.
    if (n.trimmed().isEmpty() && dbmAdministrativo) n = dbmAdministrativo->RazonSocial;
    static const char *const suffixes[] = {"S.A. de C.V.",   "S.A. DE C.V.",      "SA de CV",
                                           "SA DE CV",       "S de R.L. de C.V.", "S. de R.L. de C.V.",
                                           "S de R.L. C.V.", "S. de R.L. C.V."};
    // Removes the listed spellings wherever they occur, with exact case. The blank before them
    // stays: "Empresa SA de CV" gives "Empresa ".
    for (const char *s : suffixes) n.remove(QString::fromLatin1(s), Qt::CaseSensitive);
    return n;
}

// For a company the three texts are consecutive pieces of the name; for a person they are paternal
// surname, maternal surname and given names. The result is true on every path, so tipoPersona is
// what tells the cases apart.
bool Tfunc::SeparaNombre(const QString &nombre, QString &texto1, QString &texto2, QString &texto3,
                         QString &tipoPersona) const {
    texto1.clear();
    texto2.clear();
    texto3.clear();
    static const char *const forms[] = {
        "SA DE CV",      "S.A. DE C.V.", "S.A. DE C.V", "S,A, DE CV", "SA de CV",           "SA CV",
        "S.A. de C.V.",  "S.C.",         "S. C.",       "SC",         "S. DE R.L. DE C.V.", "S. DE R.L. DE C.V",
        "S DE RL DE CV", "A.C.",         "AC ",         "S.A. DE CV"};
    // Name and forms are both compared in capitals, so the spelling in the list does not matter
    // for case.
    const QString upper = nombre.toUpper();
    bool moral = false;
    for (const char *f : forms)
        if (containsLegalForm(upper, QString::fromLatin1(f).toUpper())) {
            moral = true;
            break;
        }
    tipoPersona = moral ? QStringLiteral("Moral") : QStringLiteral("Física");

    if (moral) {
        // A company name in pieces of about 50 characters, cut at blanks.
        if (nombre.size() < 50) {
            texto1 = nombre;
            return true;
        }
        // The cut falls on the last blank among the first 50 characters, and that blank is
        // dropped. With no blank, cut1 is -1: texto1 stays empty and the next piece starts at
        // position 0.
        const qsizetype cut1 = nombre.left(50).lastIndexOf(u' ');  // -1: no blank
        texto1 = nombre.left(std::max<qsizetype>(cut1, 0));
        if (nombre.size() < 100) {
            texto2 = nombre.mid(cut1 + 1);
            return true;
        }
        const qsizetype cut2 = nombre.left(100).lastIndexOf(u' ');
        // With cuts at 45 and 97, texto2 takes the 51 characters from 46 to 96 and texto3 starts
        // at 98. When no further blank is found, both cuts are equal, the length is held at 0 and
        // the rest goes to texto3.
        texto2 = nombre.mid(cut1 + 1, std::max<qsizetype>(cut2 - cut1 - 1, 0));
        texto3 = nombre.mid(std::max(cut1, cut2) + 1);
        return true;
    }

    // A person: given names, paternal and maternal surname, each piece keeping
    // the blanks next to it.
    QList<qsizetype> blanks;
    for (qsizetype i = 0; i < nombre.size(); ++i)
        if (nombre[i] == u' ') blanks << i;
    if (blanks.isEmpty()) {
        // A single word is the given name; nothing of it is dropped.
        texto3 = nombre;
    } else if (blanks.size() == 1) {
        // Given name and one surname: the surname goes to the paternal one.
        texto3 = nombre.left(blanks[0] + 1);
        texto1 = nombre.mid(blanks[0] + 1);
    } else {
        // The last two blanks separate the surnames; everything before them is given names. "UNO
        // DOS TRES CUATRO" has a = 7 and b = 12 and gives "UNO DOS ", "TRES " and " CUATRO". The
        // blank at b ends up in both surnames, so a caller that needs bare words has to trim them.
        const qsizetype a = blanks[blanks.size() - 2], b = blanks.last();
        texto3 = nombre.left(a + 1);
        texto1 = nombre.mid(a + 1, b - a);
        texto2 = nombre.mid(b);
    }
    return true;
}
