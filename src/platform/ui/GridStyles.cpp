/*
 * Turns a style name and a row kind into one of three colours, and sets or removes a colour over a
 * rectangle of grid cells. Removing is painting with an invalid colour, which Grid::setCellColor
 * takes as none.
 */
#include "platform/ui/GridStyles.h"

#include "platform/ui/Grid.h"

namespace qv::ui {
namespace {

// Both ends count: rows 2 to 4 with columns 0 to 1 touch six cells.
void paint(Grid &grid, int r0, int r1, int c0, int c1, const QColor &color) {
    if (r1 < r0) return;
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) grid.setCellColor(c, r, color);
}

}  // namespace

// For example, " classic " with "total final" gives orange, while "SUBTOTALES3" is not among the
// subtitles and falls through to yellow.
QColor colorEstiloFila(const QString &estilo, const QString &tipoFila) {
    static const QColor amarillo(255, 255, 0);
    static const QColor azul(204, 204, 255);
    static const QColor naranja(255, 205, 155);
    if (estilo.trimmed().toUpper() != QLatin1String("CLASSIC")) return amarillo;
    const QString tipo = tipoFila.trimmed().toUpper();
    if (tipo == QLatin1String("TITULOS")) return amarillo;
    static const QStringList subtitulos{QStringLiteral("SUBTITULO"),   QStringLiteral("SUBTITULO1"),
                                        QStringLiteral("SUBTITULO2"),  QStringLiteral("SUBTITULO3"),
                                        QStringLiteral("SUBTOTALES1"), QStringLiteral("SUBTOTALES2")};
    if (subtitulos.contains(tipo)) return azul;
    if (tipo == QLatin1String("TOTAL FINAL")) return naranja;
    return amarillo;
}

bool pintaEstiloGrid(Grid &grid, int filaInicial, int filaFinal, int columnaInicial, int columnaFinal,
                     const QString &estilo, const QString &tipoFila) {
    paint(grid, filaInicial, filaFinal, columnaInicial, columnaFinal, colorEstiloFila(estilo, tipoFila));
    return true;
}

bool limpiaColoresGrid(Grid &grid, int filaInicial, int filaFinal, int columnaInicial, int columnaFinal) {
    paint(grid, filaInicial, filaFinal, columnaInicial, columnaFinal, QColor());
    return true;
}

}  // namespace qv::ui
