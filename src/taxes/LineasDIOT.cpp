#include "taxes/LineasDIOT.h"

#include "platform/money/Proporcion.h"
#include "taxes/PaisesDIOT.h"

#include <QSaveFile>

#include <initializer_list>
#include <utility>

namespace {

const QString kRfcExtranjeroGenerico = QStringLiteral("XEXX010101000");

bool esExtranjero(const QString &tipo) {
    return tipo.trimmed().toUpper() != QLatin1String("NACIONAL");
}

// A name as the SAT's importers all read it: upper case, no accents, only
// letters, digits, blanks and & . , - (never the separator).
QString textoLimpio(const QString &texto) {
    const QString d = texto.normalized(QString::NormalizationForm_D);
    QString t;
    for (const QChar c : d) {
        if (c.category() == QChar::Mark_NonSpacing) continue;
        const char16_t u = c.toUpper().unicode();
        const bool valido =
            (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'&' || u == u'.' || u == u',' || u == u'-';
        t += valido ? QChar(u) : QChar(u' ');
    }
    return t.simplified();
}

}  // namespace

LineasDIOT::LineasDIOT(int ejercicio, Consultas consultas) : ejercicio_(ejercicio), consultas_(std::move(consultas)) {}

QString LineasDIOT::mensajeSinPais(const QString &nombre) {
    return QStringLiteral("Falta el país de residencia del proveedor extranjero %1").arg(nombre.trimmed());
}

QString LineasDIOT::mensajeSinIdentificacion(const QString &nombre) {
    return QStringLiteral("Falta el número de identificación fiscal del proveedor extranjero %1").arg(nombre.trimmed());
}

void LineasDIOT::ponProporcion(qv::Currency gravados, qv::Currency exentos) {
    gravados_ = gravados;
    exentos_ = exentos;
}

void LineasDIOT::agrega(const Renglon &r) {
    if (hayTercero_ && ultimo_.idRfc > 0 && r.idRfc != ultimo_.idRfc) cierra();
    if (esExtranjero(r.tipoTercero)) {
        // A foreign party's acts are imports (LIVA art. 24): taxed ones with
        // the IVA paid on them, the rest exempt.
        if (r.tasa > 0 && !r.exento) {
            s_.importado += r.importe;
            s_.ivaImportado += r.iva;
        } else {
            s_.importadoExento += r.importe;
        }
    } else if (r.exento) {
        s_.exento += r.importe;
    } else if (r.tasa == 16 || r.tasa == 15) {
        s_.b16 += r.importe;
        s_.iva16 += r.iva;
    } else if (r.tasa == 8) {
        s_.b8 += r.importe;
        s_.iva8 += r.iva;
    } else if (r.tasa == 10 || r.tasa == 11) {
        s_.b10 += r.importe;
    } else if (r.tasa == 0) {
        s_.b0 += r.importe;
    }
    s_.retencion += r.retIva;
    ultimo_ = r;
    hayTercero_ = true;
}

void LineasDIOT::termina() {
    if (hayTercero_) cierra();
    hayTercero_ = false;
}

QString LineasDIOT::Pesos(qv::Currency importe) {
    // To the cent first (half away from zero), then CFF art. 20.
    const qint64 centavos = (importe.raw() + 50) / 100;
    if (centavos <= 0) return QString();
    const qint64 pesos = centavos / 100 + (centavos % 100 > 50 ? 1 : 0);
    return pesos > 0 ? QString::number(pesos) : QString();
}

void LineasDIOT::cierra() {
    const Renglon &r = ultimo_;
    const Sumas s = s_;
    s_ = Sumas();
    const bool extranjero = esExtranjero(r.tipoTercero);
    const QString rfc = r.rfc.trimmed().toUpper();
    const bool global = !extranjero && rfc == QLatin1String(kRfcGenerico);
    const bool hasta2024 = ejercicio_ <= 2024;

    QString operacion = consultas_.tipoOperacion ? consultas_.tipoOperacion(r.idRfc) : QStringLiteral("85");
    if (extranjero && operacion == QLatin1String("06")) operacion = QStringLiteral("85");
    // @choice Global operations: "85" (the only other code the DIOT 2019
    // import takes) up to 2024 with the RFC left empty; "87" with the
    // generic RFC from 2025.
    if (global) operacion = hasta2024 ? QStringLiteral("85") : QStringLiteral("87");

    QString identificacion, nombre, pais, nacionalidad;
    if (extranjero) {
        const auto p = qv::taxes::paisDIOT(r.pais);
        if (!p) {
            sinPais_ << mensajeSinPais(r.nombre);
            return;
        }
        // The foreign tax id where the supplier's record holds one instead
        // of the generic foreign RFC.
        if (rfc != kRfcExtranjeroGenerico) identificacion = textoLimpio(rfc).remove(u' ');
        // From 2025 the layout requires it of every foreign party (field 4,
        // "Número de identificación fiscal", required for type 05): a line
        // without it would be refused, so none is written and the supplier
        // is named.  Up to 2024 it was optional.
        if (!hasta2024 && identificacion.isEmpty()) {
            sinPais_ << mensajeSinIdentificacion(r.nombre);
            return;
        }
        nombre = textoLimpio(r.nombre);
        if (hasta2024) {
            pais = p->clave2;
            nacionalidad = consultas_.nacionalidad ? consultas_.nacionalidad(r.pais) : QString();
            if (nacionalidad.isEmpty()) nacionalidad = p->nacionalidad;
            if (nacionalidad.isEmpty()) nacionalidad = p->nombre;
            nacionalidad = textoLimpio(nacionalidad);
        } else {
            pais = p->clave3;
            // The jurisdiction is spelt out only for one outside the list.
            if (pais == QLatin1String("ZZZ")) nacionalidad = textoLimpio(r.pais);
        }
    }
    const QString tipo = extranjero ? QStringLiteral("05") : global ? QStringLiteral("15") : QStringLiteral("04");
    const QString rfcCampo = extranjero || (global && hasta2024) ? QString() : rfc;

    QStringList c{tipo, operacion, rfcCampo, identificacion, nombre, pais, nacionalidad};
    // Each amount at its field's position (1-based, as the layouts number them).
    const auto ponImportes = [&c](int campos, std::initializer_list<std::pair<int, qv::Currency>> importes) {
        c.resize(campos);
        for (const auto &[pos, importe] : importes) c[pos - 1] = Pesos(importe);
    };
    if (hasta2024) {
        // 8: 15 or 16 %; 9, 10: 15 % and IVA not creditable at 16 %; 11: 10 or
        // 11 %; 12: 10 %; 13: the northern border's 8 %; 14, 15: IVA not
        // creditable at 10/11 % and 8 %; 16: imports at 16 %; 17-19: their
        // IVA not creditable and imports at 10/11 %; 20: exempt imports;
        // 21: 0 %; 22: exempt; 23: IVA withheld; 24: IVA of returns.
        ponImportes(24, {{8, s.b16},
                         {11, s.b10},
                         {13, s.b8},
                         {16, s.importado},
                         {20, s.importadoExento},
                         {21, s.b0},
                         {22, s.exento},
                         {23, s.retencion}});
        lineas_ << c.join(u'|') + u'|';
        return;
    }
    // 8-17: value of the acts paid, each kind beside its returns (northern
    // border 8 %, southern border 8 %, 16 %, customs imports at 16 %, imports
    // of intangibles and services at 16 %); 18-27: creditable IVA of the
    // same kinds, each as exclusively of taxed acts and as prorated; 28-47:
    // IVA not creditable; 48: IVA withheld; 49: exempt imports; 50: exempt;
    // 51: 0 %; 52, 53: acts not subject to IVA; 54: tax effects given.
    ponImportes(54, {{8, s.b8},
                     {12, s.b16},
                     {16, s.importado},
                     {48, s.retencion},
                     {49, s.importadoExento},
                     {50, s.exento},
                     {51, s.b0}});
    // The IVA paid of each kind (northern border, 16 %, imported services):
    // all of it creditable as exclusively of taxed acts (18, 22, 26) in a
    // month without exempt acts; otherwise the IVA is tied to neither kind of
    // act, so its creditable share by the month's proportion goes in the
    // prorated field (19, 23, 27) and the rest in the IVA not creditable for
    // the proportion (28, 36, 44), the share rounded to the cent as the
    // monthly IVA rounds it.
    const struct {
        qv::Currency iva;
        int exclusivo, prorrateado, noAcreditable;
    } ivas[] = {{s.iva8, 18, 19, 28}, {s.iva16, 22, 23, 36}, {s.ivaImportado, 26, 27, 44}};
    for (const auto &i : ivas) {
        if (exentos_.raw() <= 0) {
            c[i.exclusivo - 1] = Pesos(i.iva);
            continue;
        }
        const qv::Currency acreditable =
            gravados_.raw() > 0 ? qv::parteProporcional(i.iva, gravados_, gravados_ + exentos_) : qv::Currency();
        c[i.prorrateado - 1] = Pesos(acreditable);
        c[i.noAcreditable - 1] = Pesos(i.iva - acreditable);
    }
    // @choice "01" (yes) for a supplier's receipts, "02" for the global line,
    // whose operations no receipt of the supplier's covers one by one.
    c[53] = global ? QStringLiteral("02") : QStringLiteral("01");
    lineas_ << c.join(u'|');
}

namespace {

// Windows-1252 of a character: Latin-1 apart from the printable characters
// the code page keeps in 0x80-0x9F; anything else becomes "?".
char ansiDe(char16_t c) {
    static const char16_t altos[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                       0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return char(c);
    for (int i = 0; i < 32; ++i)
        if (altos[i] == c) return char(0x80 + i);
    return '?';
}

}  // namespace

QByteArray LineasDIOT::Contenido(const QStringList &lineas, int ejercicio) {
    QByteArray bytes;
    for (const QString &l : lineas) {
        if (ejercicio > 2024) {
            bytes.append(l.toUtf8());
        } else {
            for (const QChar ch : l) bytes.append(ansiDe(ch.unicode()));
        }
        bytes.append("\r\n");
    }
    return bytes;
}

bool LineasDIOT::Escribe(const QString &ruta, const QStringList &lineas, int ejercicio, QString *error) {
    QSaveFile archivo(ruta);
    if (!archivo.open(QIODevice::WriteOnly) || archivo.write(Contenido(lineas, ejercicio)) < 0 || !archivo.commit()) {
        if (error) *error = archivo.errorString();
        return false;
    }
    return true;
}
