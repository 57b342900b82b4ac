#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <ostream>

namespace prueba {

inline QString dirFuentes() {
    return qEnvironmentVariable("QV_SOURCE_DIR", QStringLiteral(QV_SOURCE_DIR_DEFAULT));
}
// The SAT's public material shared by the project (schemas, XSLT, test CSD, samples).
inline QString dirSat() {
    return dirFuentes() + QStringLiteral("/../shared/sat/");
}
inline QString fixture(const QString &ruta) {
    return dirFuentes() + QStringLiteral("/tests/fixtures/") + ruta;
}

inline QByteArray leer(const QString &ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace prueba

// Test names and failure messages show texts as text.
inline void PrintTo(const QString &s, std::ostream *os) {
    *os << s.toStdString();
}
