// A report grid run again, as every report window refills its grids: the
// frame's QuitaRenglones, then the rows of the new run.  The grid shows the
// new rows only (no text, style, background or merged heading of the run
// before), keeps its title rows, its column widths (the user's too), the
// fixed rows' height, its selection rules and no sorting, and starts the
// new run with nothing selected.
#include "accounting/reportes/MarcoReporte.h"
#include "platform/sheet/ModeloRejilla.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QItemSelectionModel>
#include <QTableView>

namespace {

constexpr int kColumnas = 4, kFijas = 3;

// One run's data rows: a heading merged across the grid, then payments
// (date, payee, two amounts), a bold total with a background.
struct Corrida {
    const char *nombre;
    int pagos;
    QString beneficiario;
};

void llena(MarcoReporte &marco, QTableView *grid, const Corrida &c) {
    marco.QuitaRenglones(grid);
    ModeloRejilla *m = MarcoReporte::Modelo(grid);
    m->inicia();
    QList<int> encabezados;
    if (c.pagos > 0) {
        const int e = m->agregaFila();
        m->ponCelda(0, e, QStringLiteral("BANCOS: ") + QString::fromLatin1(c.nombre));
        m->ponNegrita(e);
        encabezados << e;
    }
    qint64 total = 0;
    for (int i = 1; i <= c.pagos; ++i) {
        const int f = m->agregaFila();
        m->ponCelda(0, f, QStringLiteral("%1/01/2025").arg(i % 28 + 1, 2, 10, QChar(u'0')));
        m->ponCelda(1, f, c.beneficiario + QString::number(i));
        m->ponImporte(2, f, qint64(i) * 10000);
        m->ponPositivo(3, f, i % 2 ? qint64(i) * 1600 : 0);
        total += qint64(i) * 10000;
    }
    if (c.pagos > 0) {
        const int t = m->agregaFila();
        m->ponCelda(1, t, QStringLiteral("TOTAL"));
        m->ponImporte(2, t, total);
        m->ponNegrita(t, true, true);
        m->ponFondo(t, 1, 3, MarcoReporte::Amarillo());
    }
    if (m->rowCount() <= kFijas) m->agregaFila();
    m->termina();
    for (int e : encabezados) marco.UneCeldas(grid, e, 0, kColumnas);
}

// What a person sees of every row: its cells, "b"/"u" for bold and
// underlined, and the background of column 2 when it has one.
QStringList vista(const QTableView *grid) {
    const ModeloRejilla *m = MarcoReporte::Modelo(grid);
    QStringList r;
    for (int f = 0; f < m->rowCount(); ++f) {
        QStringList c;
        for (int k = 0; k < kColumnas; ++k) c << m->data(m->index(f, k), Qt::DisplayRole).toString();
        const QVariant fuente = m->data(m->index(f, 0), Qt::FontRole);
        const QFont font = fuente.value<QFont>();
        c << (fuente.isValid() && font.bold() ? QStringLiteral("b") : QString())
          << (fuente.isValid() && font.underline() ? QStringLiteral("u") : QString());
        const QVariant fondo = m->data(m->index(f, 2), Qt::BackgroundRole);
        c << (fondo.isValid() ? fondo.value<QColor>().name() : QString());
        r << c.join(u'|');
    }
    return r;
}

// The rows of `c` as `vista` shows them, built apart from the grid.
QStringList esperada(const Corrida &c) {
    QStringList r{QStringLiteral("EMPRESA SA||||b||"), QStringLiteral("PAGOS DEL AÑO||||b||"),
                  QStringLiteral("FECHA|BENEFICIARIO|IMPORTE|IVA|b||")};
    if (c.pagos == 0) return r << QStringLiteral("||||||");
    r << QStringLiteral("BANCOS: %1||||b||").arg(QString::fromLatin1(c.nombre));
    qint64 total = 0;
    for (int i = 1; i <= c.pagos; ++i) {
        total += i;
        r << QStringLiteral("%1/01/2025|%2%3|%4|%5|||")
                 .arg(i % 28 + 1, 2, 10, QChar(u'0'))
                 .arg(c.beneficiario)
                 .arg(i)
                 .arg(MarcoReporte::Importe(qint64(i) * 10000),
                      i % 2 ? MarcoReporte::Importe(qint64(i) * 1600) : QString());
    }
    r << QStringLiteral("|TOTAL|%1||b|u|#ffff00").arg(MarcoReporte::Importe(total * 10000));
    return r;
}

TEST(MarcoReporteRelleno, UnaRejillaVueltaALlenarMuestraSoloLaCorridaNuevaConSuFormaDeAntes) {
    MarcoReporte marco;
    auto *grid = new QTableView(&marco);
    const QList<int> anchos{75, 160, 90, 80};
    marco.PreparaRejilla(grid, kColumnas, kFijas, QStringLiteral("EMPRESA SA"), QStringLiteral("PAGOS DEL AÑO"),
                         {{2, 0, QStringLiteral("FECHA")},
                          {2, 1, QStringLiteral("BENEFICIARIO")},
                          {2, 2, QStringLiteral("IMPORTE")},
                          {2, 3, QStringLiteral("IVA")}},
                         anchos);
    marco.resize(600, 400);
    marco.show();
    // The user widens the payee's column once; every run keeps it.
    grid->setColumnWidth(1, 210);
    const QList<int> vistos{75, 210, 90, 80};

    // Each run after the one before: more rows, fewer, longer and shorter
    // texts, none at all, and back.
    const Corrida corridas[] = {
        {"BANAMEX", 3000, QStringLiteral("PROVEEDOR CON UN NOMBRE LARGO DE VERDAD ")},
        {"HSBC", 40, QStringLiteral("P")},
        {"BBVA", 0, {}},
        {"SANTANDER", 41, QStringLiteral("Proveedor ñandú ")},
        {"BANORTE", 2500, QStringLiteral("")},
    };
    for (const Corrida &c : corridas) {
        SCOPED_TRACE(c.nombre);
        // Something selected in the run before.
        grid->selectionModel()->select(QItemSelection(grid->model()->index(kFijas, 0), grid->model()->index(kFijas, 2)),
                                       QItemSelectionModel::Select);
        llena(marco, grid, c);
        EXPECT_EQ(vista(grid), esperada(c));
        EXPECT_FALSE(grid->selectionModel()->hasSelection());
        // Merged: the title rows across the grid and this run's heading only.
        EXPECT_EQ(grid->columnSpan(0, 0), kColumnas);
        EXPECT_EQ(grid->columnSpan(1, 0), kColumnas);
        EXPECT_EQ(grid->columnSpan(2, 0), 1);
        EXPECT_EQ(grid->columnSpan(kFijas, 0), c.pagos > 0 ? kColumnas : 1);
        for (int f = kFijas + 1; f < grid->model()->rowCount(); f += 97) EXPECT_EQ(grid->columnSpan(f, 0), 1) << f;
        for (int k = 0; k < kColumnas; ++k) EXPECT_EQ(grid->columnWidth(k), vistos[k]) << k;
        for (int f = 0; f < kFijas; ++f) EXPECT_EQ(grid->rowHeight(f), 32) << f;
        EXPECT_FALSE(grid->isSortingEnabled());
        EXPECT_EQ(grid->selectionMode(), QAbstractItemView::ContiguousSelection);
        EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
        // A selection of the new rows is taken as before.
        const int ultima = grid->model()->rowCount() - 1;
        grid->selectionModel()->select(QItemSelection(grid->model()->index(kFijas, 0), grid->model()->index(ultima, 1)),
                                       QItemSelectionModel::Select);
        EXPECT_EQ(grid->selectionModel()->selectedIndexes().size(), 2 * (ultima - kFijas + 1));
    }
    // Emptied as "Limpiar pantalla" does: the fixed rows and one blank row.
    marco.DejaRenglonVacio(grid);
    EXPECT_EQ(vista(grid), esperada({"", 0, {}}));
}

}  // namespace
