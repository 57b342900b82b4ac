#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

class QAbstractItemModel;

namespace qv::report {
class DataConnection;
}

namespace qv::sheet {

// Writes an Excel workbook (.xlsx) with one sheet through libxlsxwriter.  The
// first row holds the column titles in bold; numbers that read as numbers go
// as numbers (amounts keep two decimals), everything else as text.  The file
// is written through QSaveFile: it appears whole or not at all.  Raises
// qv::report::ReportError with a Spanish message on failure.

// Every row of a grid's model, with its horizontal header as titles.
void exportarExcel(const QString &archivo, const QAbstractItemModel &modelo, const QString &hoja = QString());
// The look of one cell of a report's sheet.
struct EstiloCelda {
    QColor fondo;  // invalid: unfilled
    bool negrita = false;
    Qt::Alignment alineacion = {};  // horizontal; none: the sheet's own
};
// The look of a report's sheet: each cell's style (`estilo`, row 0 the
// heading, row r + 1 the row r of the rows written), and the first
// `filasUnidas` sheet rows each merged across every column with their first
// cell's text centred (a report's title lines).
struct FormaHoja {
    std::function<EstiloCelda(int fila, int columna)> estilo;
    int filasUnidas = 0;
};
// A report's rows under one heading: `titulo` in the first cell of the
// sheet's first row, then each row of `filas` (texts, or doubles for the
// amounts), `columnas` cells each, in the look `forma` gives them.
void exportarFilas(const QString &archivo, const QString &titulo, const QList<QVariantList> &filas, int columnas,
                   const FormaHoja &forma, const QString &hoja = QString());
// The same with only fills: `fondo`, when given, is the fill of a sheet cell
// (row 0 the heading, row r + 1 the row r of `filas`); an invalid colour
// leaves the cell unfilled.
void exportarFilas(const QString &archivo, const QString &titulo, const QList<QVariantList> &filas, int columnas,
                   const QString &hoja = QString(), const std::function<QColor(int fila, int columna)> &fondo = {});
// Where a window writes a workbook: `elegir` (the tests' stand-in) when set,
// else the save dialog with the proposed name; then `escribe` writes it, and
// a ReportError it raises is told through Dialogs.  Nothing happens when no
// name is chosen.
void guardaLibro(const QString &propuesto, const std::function<QString(const QString &)> &elegir,
                 const std::function<void(const QString &archivo)> &escribe);
// Every row of a data connection (open, columns, rows), with the column
// names as titles.  `fondo`, when given, is the fill of a sheet cell (row 0
// the titles, row r + 1 the connection's row r); an invalid colour leaves the
// cell unfilled.
void exportarExcel(const QString &archivo, qv::report::DataConnection &conexion, const QString &hoja = QString(),
                   const std::function<QColor(int fila, int columna)> &fondo = {});

}  // namespace qv::sheet
