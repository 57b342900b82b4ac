#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QList>
#include <QStringList>
#include <functional>
#include <vector>

// The cells of a report grid shown in a QTableView: rows of texts with the
// first `filasFijas` rows as title rows, and per row and column the look a
// report grid gives them (bold, underlined, background, alignment).  One
// model holds a statement of 100,000 rows without one widget item per cell.
class ModeloRejilla : public QAbstractTableModel {
public:
    explicit ModeloRejilla(int columnas, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    // A report grid that also takes typing (opening balances): the cells
    // `editable` allows open an editor, and `editado` takes the typed text
    // (true) or refuses it (false, the cell unchanged).  Unset: read-only.
    std::function<bool(int col, int fila)> editable;
    std::function<bool(int col, int fila, const QString &texto)> editado;
    // Tells the views that cells of rows [desde, hasta] changed outside a batch.
    void avisaFilas(int desde, int hasta);

    int filasFijas = 0;
    // Alignment of a column's data rows (left when not given).
    QHash<int, Qt::Alignment> alineacion;

    QString celda(int col, int fila) const;
    void ponCelda(int col, int fila, const QString &texto);
    // What ponCelda(col, fila, QString::fromUtf8(texto, largo)) writes, an
    // ASCII text widened straight into the cell store (a listing's texts
    // read from the database's answer make no string of their own).
    void ponUtf8(int col, int fila, const char *texto, int largo);
    // An amount in ten-thousandths as the report grids show it,
    // "###,###,##0.00" (MarcoReporte::Importe's text), written straight into
    // the cell store: a year of amounts makes no string of its own per cell.
    void ponImporte(int col, int fila, qint64 diezmilesimos);
    // The same for an amount above zero; any other leaves the cell blank
    // (the listings that show no zeros).
    void ponPositivo(int col, int fila, qint64 diezmilesimos);
    // Appends an empty row and gives its number.
    int agregaFila();
    // Makes room for `filas` more rows at once, so that a fill of a hundred
    // thousand rows does not move the whole store each time it grows.
    void reservaFilas(int filas);
    // Leaves the first `filas` rows.  The cells of the rows that go are
    // dropped with the store's characters at once (a refill's first step
    // frees no string per cell); the room stays for the next fill.
    void recorta(int filas);
    // Removes one row, the rows below moving up.
    void quitaFila(int fila);
    void ponNegrita(int fila, bool negrita = true, bool subrayada = false);
    // A data row shown centred across its columns (a heading inside the data).
    void ponCentrada(int fila, bool centrada = true);
    bool esNegrita(int fila) const;
    bool esSubrayada(int fila) const;
    // Background of columns [desde, hasta] of a row.
    void ponFondo(int fila, int desde, int hasta, const QColor &color);
    QColor fondo(int col, int fila) const;

    // A batch of changes shown at once (a run rebuilds the whole grid).
    void inicia() { beginResetModel(); }
    void termina() { endResetModel(); }

private:
    // Every cell's characters in one buffer, in the order they were written,
    // and per cell, row after row, where its text starts there and how long
    // it is; one style byte per row.  A year's listing is hundreds of
    // thousands of short texts: copied in without a string of their own,
    // and dropped whole when the grid is refilled, the room kept.
    enum : quint8 { Negrita = 1, Subrayada = 2, Centrada = 4 };
    using Fondo = std::pair<std::pair<int, int>, QColor>;
    static constexpr quint32 kNula = 0xFFFFFFFFu;  // a cell never written
    struct Celda {
        quint32 inicio = kNula;
        quint32 largo = 0;
    };
    // Writes a cell's text: over its old text when it fits, else at the end.
    void escribe(Celda &c, const char16_t *texto, size_t largo);
    // Keeps only the characters of the cells there are.
    void compacta();
    int columnas_;
    std::vector<char16_t> textos_;
    std::vector<Celda> celdas_;
    std::vector<quint8> estilos_;
    // Backgrounds are few: kept by row.
    QHash<int, QList<Fondo>> fondos_;
    bool enLote_ = false;
};
