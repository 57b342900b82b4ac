#include "taxes/LineasDIOT.h"

#include <QSaveFile>

LineasDIOT::LineasDIOT(int ejercicio, Consultas consultas) : ejercicio_(ejercicio), consultas_(std::move(consultas)) {}

bool LineasDIOT::esExtranjero(const QString &tipo) {
    return tipo.trimmed().toUpper() == QLatin1String("EXTRANJERO");
}

void LineasDIOT::agrega(const Renglon &r) {
    if (hayTercero_ && ultimo_.idRfc > 0 && r.idRfc != ultimo_.idRfc) cierra();
    if (esExtranjero(r.tipoTercero)) {
        bx_ += r.importe;
    } else if (r.tasa == 16) {
        b16_ += r.importe;
    } else if (r.tasa == 8) {
        b8_ += r.importe;
    } else if (r.tasa == 0) {
        b0_ += r.importe;
    }
    ret_ += r.retIva;
    ultimo_ = r;
    hayTercero_ = true;
}

void LineasDIOT::termina() {
    if (hayTercero_) cierra();
    hayTercero_ = false;
}

QString LineasDIOT::Pesos(qv::Currency importe) {
    const qint64 raw = importe.raw();
    if (raw <= 0) return QStringLiteral("0");
    qint64 pesos = raw / 10000;
    const qint64 resto = raw % 10000;
    if (resto > 5000 || (resto == 5000 && pesos % 2 == 1)) ++pesos;
    return QString::number(pesos);
}

void LineasDIOT::cierra() {
    const Renglon &r = ultimo_;
    const bool nacional = r.tipoTercero.trimmed().toUpper() == QLatin1String("NACIONAL");
    const QString tipo = nacional ? QStringLiteral("04") : QStringLiteral("05");
    QString operacion = consultas_.tipoOperacion ? consultas_.tipoOperacion(r.idRfc) : QStringLiteral("85");
    if (!nacional && operacion == QLatin1String("06")) operacion = QStringLiteral("85");
    const QString rfc = nacional ? r.rfc.trimmed() : QString();
    const QString nombre = nacional ? QString() : r.nombre;
    const QString pais = nacional || !consultas_.sufijoPais ? QString() : consultas_.sufijoPais(r.pais);
    const QString nacionalidad = nacional || !consultas_.nacionalidad ? QString() : consultas_.nacionalidad(r.pais);
    const QString cero = QStringLiteral("0");
    const QString b16 = nacional ? Pesos(b16_) : cero, b8 = nacional ? Pesos(b8_) : cero;
    const QString b0 = nacional ? Pesos(b0_) : cero, ret = nacional ? Pesos(ret_) : cero;
    const QString bx = nacional ? cero : Pesos(bx_);

    QStringList campos{tipo, operacion, rfc, QString(), nombre, pais, nacionalidad};
    if (ejercicio_ <= 2024) {
        campos << b16 << QString() << QString() << QString() << b8 << QString() << cero << QString() << QString()
               << QString() << QString() << bx << b0 << QString() << ret;
    } else {
        campos << b8 << cero << cero << cero << b16;
        for (int i = 13; i <= 47; ++i) campos << cero;
        campos << ret << cero << bx << b0 << cero << cero;
    }
    lineas_ << campos.join(u'|') + u'|';
    b16_ = b8_ = b0_ = bx_ = ret_ = qv::Currency();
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

QByteArray LineasDIOT::Contenido(const QStringList &lineas) {
    QByteArray bytes;
    for (const QString &l : lineas) {
        for (const QChar ch : l) bytes.append(ansiDe(ch.unicode()));
        bytes.append("\r\n");
    }
    return bytes;
}

bool LineasDIOT::Escribe(const QString &ruta, const QStringList &lineas, QString *error) {
    QSaveFile archivo(ruta);
    if (!archivo.open(QIODevice::WriteOnly) || archivo.write(Contenido(lineas)) < 0 || !archivo.commit()) {
        if (error) *error = archivo.errorString();
        return false;
    }
    return true;
}
