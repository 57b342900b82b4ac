#pragma once

#include <QColor>
#include <QString>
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
// Every row of a data connection (open, columns, rows), with the column
// names as titles.  `fondo`, when given, is the fill of a sheet cell (row 0
// the titles, row r + 1 the connection's row r); an invalid colour leaves the
// cell unfilled.
void exportarExcel(const QString &archivo, qv::report::DataConnection &conexion, const QString &hoja = QString(),
                   const std::function<QColor(int fila, int columna)> &fondo = {});

}  // namespace qv::sheet
