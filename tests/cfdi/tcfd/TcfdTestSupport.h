#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os) {
    *os << '"' << text.toStdString() << '"';
}

namespace tcfd_test {

// The SAT material shared by the project: QV_SOURCE_DIR/../shared/sat.
inline QString dirSat() {
    const QString fuentes = qEnvironmentVariable("QV_SOURCE_DIR", QStringLiteral(QV_SOURCE_DIR_DEFAULT));
    return QDir(fuentes + QStringLiteral("/../shared/sat")).absolutePath() + QLatin1Char('/');
}

// The test seal certificate (CSD) of the SAT used to seal: folder under csd/.
struct Csd {
    QString cer;
    QString key;
    QString clave;
};
inline Csd csd(const QString &carpeta = QStringLiteral("EKU9003173C9")) {
    const QString dir = dirSat() + QStringLiteral("csd/") + carpeta + QLatin1Char('/');
    const QString nombre = QDir(dir).entryList({QStringLiteral("*.cer")}).value(0).chopped(4);
    QFile f(dir + QStringLiteral("password.txt"));
    const QString clave = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
    return {dir + nombre + QStringLiteral(".cer"), dir + nombre + QStringLiteral(".key"), clave};
}

inline QByteArray leer(const QString &ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool escribir(const QString &ruta, const QByteArray &bytes) {
    QFile f(ruta);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

struct Salida {
    int codigo = -1;
    QByteArray salida;   // standard output
    QByteArray errores;  // standard error
};

inline Salida ejecutar(const QString &programa, const QStringList &argumentos) {
    Salida r;
    const QString ruta = QStandardPaths::findExecutable(programa);
    if (ruta.isEmpty()) {
        r.errores = programa.toUtf8() + " no está instalado";
        return r;
    }
    QProcess p;
    p.start(ruta, argumentos);
    if (!p.waitForFinished(120000)) return r;
    r.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.salida = p.readAllStandardOutput();
    r.errores = p.readAllStandardError();
    return r;
}

// The SAT's transformation of the comprobante run by xsltproc over a file.
inline QByteArray cadenaXslt(const QString &archivo, bool cfdi33) {
    const QString xslt = cfdi33
                             ? QStringLiteral("xslt/sitio_internet/cfd/3/cadenaoriginal_3_3/cadenaoriginal_3_3.xslt")
                             : QStringLiteral("xslt/sitio_internet/cfd/4/cadenaoriginal_4_0/cadenaoriginal_4_0.xslt");
    return ejecutar(QStringLiteral("xsltproc"), {QStringLiteral("--nonet"), dirSat() + xslt, archivo}).salida;
}

// xmllint against one of the wrapper schemas of xsd/ (comprobante plus complements).
inline Salida validar(const QString &archivo, const QString &esquema) {
    return ejecutar(QStringLiteral("xmllint"),
                    {QStringLiteral("--noout"), QStringLiteral("--nonet"), QStringLiteral("--schema"),
                     dirSat() + QStringLiteral("xsd/") + esquema, archivo});
}

// The text of the exception an action raises, "(sin error)" when none.
inline QString errorDe(const std::function<void()> &accion) {
    try {
        accion();
    } catch (const std::exception &e) {
        return QString::fromStdString(e.what());
    }
    return QStringLiteral("(sin error)");
}

}  // namespace tcfd_test
