// The report grid model's rows: cells, bold and underline, backgrounds,
// trimming and removing rows, and a refill after a trim, each checked as
// the grid reads them (text, font and background roles).
#include "platform/sheet/ModeloRejilla.h"

#include "platform/money/AmountText.h"

#include <gtest/gtest.h>

#include <QFont>

#include <functional>
#include <limits>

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

// A cell written again takes its new text whether it is longer, shorter or
// empty; an empty text stays empty and a blank one null; amounts show as
// the report grids write them; and a trim back to the fixed rows keeps
// their texts however much was written below them.
TEST(ModeloRejilla, CadaCeldaMuestraLoUltimoEscritoEnElla) {
    ModeloRejilla m(3);
    m.filasFijas = 1;
    m.ponCelda(0, 0, QStringLiteral("EMPRESA"));
    m.ponCelda(1, 0, QStringLiteral("TÍTULO ñ"));
    struct Paso {
        int col, fila;
        QString texto;
    } pasos[] = {
        {0, 1, QStringLiteral("largo de una celda")},
        {0, 1, QStringLiteral("corto")},                // over the old text
        {0, 1, QStringLiteral("más largo que antes")},  // moves on
        {1, 1, QString()},
        {2, 1, QStringLiteral("")},
        {2, 2, QStringLiteral("ñandú")},
        {2, 2, QString()},  // blank again
        {1, 2, QStringLiteral("x")},
    };
    for (const Paso &p : pasos) m.ponCelda(p.col, p.fila, p.texto);
    EXPECT_EQ(m.celda(0, 1), QStringLiteral("más largo que antes"));
    EXPECT_TRUE(m.celda(1, 1).isNull());
    EXPECT_FALSE(m.celda(2, 1).isNull());
    EXPECT_TRUE(m.celda(2, 1).isEmpty());
    EXPECT_TRUE(m.celda(2, 2).isNull());
    EXPECT_EQ(m.celda(1, 2), QStringLiteral("x"));
    EXPECT_EQ(m.data(m.index(0, 1), Qt::DisplayRole).toString(), QStringLiteral("TÍTULO ñ"));

    // (ten-thousandths, as shown, as shown above zero only)
    const struct {
        qint64 valor;
        const char *texto, *positivo;
    } importes[] = {
        {0, "0.00", ""},
        {-50, "-0.01", ""},
        {49, "0.00", "0.00"},
        {12345678, "1,234.57", "1,234.57"},
        {-12345678900, "-1,234,567.89", ""},
        {10000000000000, "1,000,000,000.00", "1,000,000,000.00"},
        {std::numeric_limits<qint64>::max() / 2, "461,168,601,842,738.79", "461,168,601,842,738.79"},
        {std::numeric_limits<qint64>::max(), "922,337,203,685,477.58", "922,337,203,685,477.58"},
        {std::numeric_limits<qint64>::min(), "-922,337,203,685,477.58", ""},
        {-49, "0.00", ""},
    };
    for (const auto &c : importes) {
        SCOPED_TRACE(c.valor);
        const int f = m.agregaFila();
        m.ponCelda(0, f, QStringLiteral("texto que el importe reemplaza"));
        m.ponImporte(0, f, c.valor);
        m.ponPositivo(1, f, c.valor);
        EXPECT_EQ(m.celda(0, f), QString::fromLatin1(c.texto));
        EXPECT_EQ(m.celda(0, f), qv::conMascara(qv::Currency::fromRaw(c.valor)));
        EXPECT_EQ(m.celda(1, f), QString::fromLatin1(c.positivo));
        EXPECT_EQ(m.celda(1, f).isNull(), c.valor <= 0);
    }

    // A text given as UTF-8 is the cell ponCelda writes of the same text:
    // ASCII, accented, empty, longer than a short text, written over a
    // longer and a shorter one.
    const QByteArray largo(300, 'x');
    for (const QByteArray &utf8 : {QByteArray("CLIENTE 9001"), QByteArray("Ñandú S.A."), QByteArray(""),
                                   QByteArray("a"), largo, QByteArray("FACTURA 12")}) {
        SCOPED_TRACE(utf8.toStdString());
        const int f = m.agregaFila();
        m.ponCelda(0, f, QStringLiteral("un texto anterior más largo"));
        m.ponCelda(1, f, QStringLiteral("z"));
        m.ponUtf8(0, f, utf8.constData(), int(utf8.size()));
        m.ponUtf8(1, f, utf8.constData(), int(utf8.size()));
        m.ponCelda(2, f, QString::fromUtf8(utf8));
        EXPECT_EQ(m.celda(0, f), QString::fromUtf8(utf8));
        EXPECT_EQ(m.celda(0, f), m.celda(2, f));
        EXPECT_EQ(m.celda(1, f), m.celda(2, f));
        EXPECT_EQ(m.celda(0, f).isNull(), m.celda(2, f).isNull());
    }

    // A refill: many rows written, written over, removed, then trimmed.
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        m.recorta(1);
        for (int f = 1; f <= 2000; ++f) {
            m.agregaFila();
            m.ponCelda(0, f, QStringLiteral("fila %1 vuelta %2").arg(f).arg(vuelta));
            m.ponImporte(1, f, qint64(f) * 10000);
            if (f % 3 == 0) m.ponCelda(0, f, QStringLiteral("otra %1").arg(f));
        }
        m.quitaFila(5);
        ASSERT_EQ(m.rowCount(), 2000);
        EXPECT_EQ(m.celda(0, 4), QStringLiteral("fila 4 vuelta %1").arg(vuelta));
        EXPECT_EQ(m.celda(0, 5), QStringLiteral("otra 6"));
        EXPECT_EQ(m.celda(1, 1999), QStringLiteral("2,000.00"));
        EXPECT_EQ(m.celda(0, 1999), QStringLiteral("fila 2000 vuelta %1").arg(vuelta));
    }
    m.recorta(1);
    EXPECT_EQ(m.rowCount(), 1);
    EXPECT_EQ(m.celda(0, 0), QStringLiteral("EMPRESA"));
    EXPECT_EQ(m.celda(1, 0), QStringLiteral("TÍTULO ñ"));
    EXPECT_TRUE(m.celda(2, 0).isNull());
    m.agregaFila();
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(m.celda(k, 1).isNull()) << k;
}

}  // namespace
