#pragma once

// A grid's rows as text (cells joined by "|", one line a row) and the
// expected-output files they are compared with.
#include "accounting/reportes/MarcoReporte.h"
#include "platform/sheet/ModeloRejilla.h"

#include <QFile>
#include <QStringList>
#include <QTableView>

namespace qv::test {

inline QString textoRejilla(QTableView *g, int desde) {
    ModeloRejilla *m = MarcoReporte::Modelo(g);
    QStringList r;
    for (int f = desde; f < m->rowCount(); ++f) {
        QStringList c;
        for (int k = 0; k < m->columnCount(); ++k) c << m->celda(k, f);
        r << c.join(QLatin1Char('|'));
    }
    return r.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

inline QString rejillaEsperada(const QString &nombre) {
    QFile f(QStringLiteral(QV_SOURCE_DIR_DEFAULT "/tests/fixtures/supervision/") + nombre);
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("(falta ") + nombre + QLatin1Char(')');
    return QString::fromUtf8(f.readAll());
}

}  // namespace qv::test
