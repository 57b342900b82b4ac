/*
 * Provides text replacement and blank normalisation for original strings, amounts in Spanish
 * words, and reading and marking of text files. An amount is laid out as fixed-width digits and
 * cut into groups of three, which CentenasConLetra turns into words appended to one text. The file
 * routines report failures as ECFDError.
 */
#include "cfdi/UtileriasCFD.h"

#include "cfdi/CFDError.h"
#include "platform/money/Currency.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace {

// Each word carries its trailing blank, so the pieces are joined without separators.
const char *const kUnidades[] = {"", "UN ", "DOS ", "TRES ", "CUATRO ", "CINCO ", "SEIS ", "SIETE ", "OCHO ", "NUEVE "};
const char *const kDecenas[] = {"",           "DIEZ ",    "VEINTE ",  "TREINTA ", "CUARENTA ",
                                "CINCUENTA ", "SESENTA ", "SETENTA ", "OCHENTA ", "NOVENTA "};
const char *const kCentenas[] = {"",
                                 "CIEN ",
                                 "DOSCIENTOS ",
                                 "TRESCIENTOS ",
                                 "CUATROCIENTOS ",
                                 "QUINIENTOS ",
                                 "SEISCIENTOS ",
                                 "SETECIENTOS ",
                                 "OCHOCIENTOS ",
                                 "NOVECIENTOS "};
// Indexed by the units digit of 11 to 19; 10 itself comes from kDecenas.
const char *const kDiez[] = {"",        "ONCE ",      "DOCE ",       "TRECE ",     "CATORCE ",
                             "QUINCE ", "DIECISEIS ", "DIECISIETE ", "DIECIOCHO ", "DIECINUEVE "};

int digito(const QString &texto, int i) {
    if (i >= texto.size()) return 0;
    const QChar c = texto.at(i);
    return c.isDigit() ? c.digitValue() : 0;
}

}  // namespace

// After a replacement at p nothing before p matches, so a new occurrence (one
// made by the replacement itself) can begin no earlier than p - |sought| + 1:
// searching again from there finds what a search from the start would.
void ReemplazarTodo(const std::string &reemplazo, const std::string &buscado, std::string &texto) {
    // An empty text is found at every position, so the loop would never end.
    if (buscado.empty()) return;
    std::string::size_type desde = 0;
    for (;;) {
        const auto p = texto.find(buscado, desde);
        if (p == std::string::npos) return;
        texto.replace(p, buscado.size(), reemplazo);
        // The position is unsigned, so the comparison keeps the subtraction from wrapping below
        // zero.
        desde = p >= buscado.size() - 1 ? p - (buscado.size() - 1) : 0;
    }
}

QString ReemplazarTodo(const QString &reemplazo, const QString &buscado, const QString &fuente) {
    if (buscado.isEmpty()) return fuente;
    QString texto = fuente;
    qsizetype desde = 0;
    for (;;) {
        const qsizetype p = texto.indexOf(buscado, desde);
        if (p < 0) return texto;
        texto.replace(p, buscado.size(), reemplazo);
        desde = std::max<qsizetype>(0, p - (buscado.size() - 1));
    }
}

// Each run of blanks is judged as a whole: "a \n| b" becomes "a|b". A run at the start or end of
// the text is not trimmed but shrinks to one blank, unless a bar touches it.
void NormalizarEspaciosCadena(std::string &texto) {
    const auto esBlanco = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    std::string::size_type escrito = 0;
    const std::string::size_type n = texto.size();
    for (std::string::size_type i = 0; i < n;) {
        if (!esBlanco(texto[i])) {
            texto[escrito++] = texto[i++];
            continue;
        }
        std::string::size_type fin = i;
        while (fin < n && esBlanco(texto[fin])) ++fin;
        const bool junto = (escrito > 0 && texto[escrito - 1] == '|') || (fin < n && texto[fin] == '|');
        // escrito never passes i, so writing in place cannot overwrite characters still to be
        // read.
        if (!junto) texto[escrito++] = ' ';
        i = fin;
    }
    texto.resize(escrito);
}

// Words are appended to letras, which is not cleared. "100" gives "CIEN ", "115" gives "CIENTO
// QUINCE ", "121" gives "CIENTO VEINTIUN " and "045" gives "CUARENTA Y CINCO ".
void CentenasConLetra(const QString &digitos, QString &letras) {
    const int c = digito(digitos, 0);
    const int d = digito(digitos, 1);
    const int u = digito(digitos, 2);

    if (c == 1 && (d != 0 || u != 0))
        letras += QStringLiteral("CIENTO ");
    else if (c != 0)
        letras += QLatin1String(kCentenas[c]);

    if (d == 2 && u != 0) {
        letras += QStringLiteral("VEINTI");
    } else if (d == 1 && u != 0) {
        letras += QLatin1String(kDiez[u]);
    } else if (d != 0) {
        letras += QLatin1String(kDecenas[d]);
        if (d >= 3 && u != 0) letras += QStringLiteral("Y ");
    }

    // Skipped for 11 to 19, whose word from kDiez already includes the units.
    if (d != 1 && u != 0) letras += QLatin1String(kUnidades[u]);
}

QString ImporteConLetra(double importe) {
    // Rounded half away from zero on the decimal value, as amounts are
    // everywhere else ("1234.565" is written with 57 cents).
    return ImporteConLetra(qv::Currency::fromDouble(importe));
}

QString ImporteConLetra(qv::Currency importe) {
    // Twelve places are nine whole digits, the point and two decimals: 1234.56 becomes
    // "000001234.56", cut into "000", "001", "234" and, from place 10, "56".
    const QString texto = importe.toString(2).rightJustified(12, QLatin1Char('0'));
    QString letras;
    const QString millones = texto.mid(0, 3);
    if (millones != u"000") {
        CentenasConLetra(millones, letras);
        // letras was empty before this group, so comparing all of it with "UN " singles out
        // exactly one million.
        letras += letras == u"UN " ? QStringLiteral("MILLON ") : QStringLiteral("MILLONES ");
    }
    const QString miles = texto.mid(3, 3);
    if (miles != u"000") {
        CentenasConLetra(miles, letras);
        letras += QStringLiteral("MIL ");
    }
    CentenasConLetra(texto.mid(6, 3), letras);
    return QStringLiteral("(") + letras + QStringLiteral("PESOS ") + texto.mid(10, 2) + QStringLiteral("/100 M.N.)");
}

QString LeerArchivoTexto(const QString &archivo) {
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly))
        throw ECFDError(QStringLiteral("No fue posible leer el archivo ") + archivo + QStringLiteral(": ") +
                        f.errorString());
    QByteArray bytes = f.readAll();
    // readAll() returns whatever it got before a failure, so the error state has to be asked for
    // separately.
    if (f.error() != QFileDevice::NoError)
        throw ECFDError(QStringLiteral("No fue posible leer el archivo ") + archivo + QStringLiteral(": ") +
                        f.errorString());
    // Removed from the bytes before decoding, so the mark stays out of the text under either
    // encoding.
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);

    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texto = utf8(bytes);
    if (utf8.hasError()) texto = QString::fromLatin1(bytes);

    // The pairs must go first: turning CR into LF beforehand would make two line ends of each CR
    // LF. "a\rb" ends up as "a\r\nb\r\n", and an empty file stays empty.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (texto.isEmpty()) return texto;
    if (!texto.endsWith(QLatin1Char('\n'))) texto += QLatin1Char('\n');
    texto.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return texto;
}

void AgregarBOMUTF8(const QString &archivo) {
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly))
        throw ECFDError(QStringLiteral("No fue posible leer el archivo ") + archivo + QStringLiteral(": ") +
                        f.errorString());
    const QByteArray contenido = f.readAll();
    f.close();
    if (contenido.isEmpty() || static_cast<unsigned char>(contenido.at(0)) == 0xEF) return;

    // QSaveFile writes to a temporary file that replaces the target only on commit(), and the
    // chained tests reach commit() only after both writes are complete.
    QSaveFile salida(archivo);
    if (!salida.open(QIODevice::WriteOnly) || salida.write("\xEF\xBB\xBF", 3) != 3 ||
        salida.write(contenido) != contenido.size() || !salida.commit())
        throw ECFDError(QStringLiteral("No fue posible escribir el archivo ") + archivo + QStringLiteral(": ") +
                        salida.errorString());
}
