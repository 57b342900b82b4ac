// The report grid model's rows: cells, bold and underline, backgrounds,
// trimming and removing rows, and a refill after a trim, each checked as
// the grid reads them (text, font and background roles).
#include "platform/sheet/ModeloRejilla.h"

#include <gtest/gtest.h>

#include <QFont>

#include <functional>

namespace {

// A row as "cells|b|u|background of column 1", the way the view sees it.
QString fila(const ModeloRejilla &m, int f) {
    QStringList c;
    for (int k = 0; k < m.columnCount(); ++k) c << m.data(m.index(f, k), Qt::DisplayRole).toString();
    const QVariant fuente = m.data(m.index(f, 0), Qt::FontRole);
    const QFont font = fuente.value<QFont>();
    c << (fuente.isValid() && font.bold() ? QStringLiteral("b") : QString())
      << (fuente.isValid() && font.underline() ? QStringLiteral("u") : QString());
    const QVariant fondo = m.data(m.index(f, 1), Qt::BackgroundRole);
    c << (fondo.isValid() ? fondo.value<QColor>().name() : QString());
    return c.join(u'|');
}

QStringList filas(const ModeloRejilla &m) {
    QStringList r;
    for (int f = 0; f < m.rowCount(); ++f) r << fila(m, f);
    return r;
}

TEST(ModeloRejilla, RowsKeepTheirCellsStylesAndBackgroundsThroughTrimsAndRemovals) {
    ModeloRejilla m(3);
    for (int f = 0; f < 4; ++f) {
        m.agregaFila();
        m.ponCelda(0, f, QStringLiteral("A%1").arg(f));
        m.ponCelda(2, f, QStringLiteral("C%1").arg(f));
    }
    m.ponCelda(1, 5, QStringLiteral("B5"));     // writing past the end adds the rows between
    m.ponCelda(3, 0, QStringLiteral("fuera"));  // a column the grid does not have is ignored
    m.ponNegrita(1);
    m.ponNegrita(2, false, true);
    m.ponFondo(2, 1, 2, QColor(Qt::yellow));
    m.ponFondo(3, 0, 0, QColor(Qt::red));  // column 0 only
    EXPECT_EQ(filas(m), (QStringList{"A0||C0|||", "A1||C1|b||", "A2||C2||u|#ffff00", "A3||C3|||", "|||||", "|B5||||"}));
    EXPECT_EQ(m.celda(7, 0), QString());
    EXPECT_EQ(m.celda(0, 9), QString());

    struct Caso {
        const char *nombre;
        std::function<void(ModeloRejilla &)> paso;
        QStringList esperado;
    } casos[] = {
        {"quitar una fila sube las de abajo con su estilo y su fondo",
         [](ModeloRejilla &x) { x.quitaFila(1); },
         {"A0||C0|||", "A2||C2||u|#ffff00", "A3||C3|||", "|||||", "|B5||||"}},
        {"recortar deja las primeras sin fondos de las quitadas",
         [](ModeloRejilla &x) {
             x.recorta(2);
             x.agregaFila();
             x.agregaFila();
             x.ponCelda(1, 3, QStringLiteral("nueva"));
         },
         {"A0||C0|||", "A1||C1|b||", "|||||", "|nueva||||"}},
        {"recortar a cero y volver a llenar",
         [](ModeloRejilla &x) {
             x.recorta(0);
             x.ponCelda(2, 0, QStringLiteral("otra"));
         },
         {"||otra|||"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        ModeloRejilla x(3);
        for (int f = 0; f < m.rowCount(); ++f) {
            x.agregaFila();
            for (int k = 0; k < 3; ++k) x.ponCelda(k, f, m.celda(k, f));
            x.ponNegrita(f, m.esNegrita(f), m.esSubrayada(f));
        }
        x.ponFondo(2, 1, 2, QColor(Qt::yellow));
        x.ponFondo(3, 0, 0, QColor(Qt::red));
        c.paso(x);
        EXPECT_EQ(filas(x), c.esperado);
    }
}

// A heading inside the data shows centred; making it bold keeps it so, it
// moves up with its row, and a row added after a trim starts plain.
TEST(ModeloRejilla, UnRenglonCentradoLoSigueSiendoConSuFila) {
    ModeloRejilla x(3);
    x.filasFijas = 1;
    x.alineacion.insert(1, Qt::AlignRight);
    for (int f = 0; f < 4; ++f) x.agregaFila();
    x.ponCentrada(2);
    x.ponNegrita(2);
    const auto alineacion = [&x](int f, int c) { return x.data(x.index(f, c), Qt::TextAlignmentRole).toInt(); };
    EXPECT_EQ(alineacion(2, 1), int(Qt::AlignCenter));
    EXPECT_TRUE(x.esNegrita(2));
    EXPECT_EQ(alineacion(3, 1), int(Qt::AlignRight | Qt::AlignVCenter));
    x.quitaFila(1);
    EXPECT_EQ(alineacion(1, 0), int(Qt::AlignCenter));
    EXPECT_EQ(alineacion(2, 0), int(Qt::AlignLeft | Qt::AlignVCenter));
    x.recorta(1);
    x.agregaFila();
    EXPECT_EQ(alineacion(1, 0), int(Qt::AlignLeft | Qt::AlignVCenter));
    x.agregaFila();
    x.ponCentrada(2);
    x.ponCentrada(2, false);
    EXPECT_EQ(alineacion(2, 1), int(Qt::AlignRight | Qt::AlignVCenter));
}

}  // namespace
