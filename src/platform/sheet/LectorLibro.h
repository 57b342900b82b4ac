#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <map>
#include <utility>

namespace qv::sheet {

// The cells of one worksheet as texts, row by row, over its used range: the
// first row is the first row that holds anything, the first column the first
// column that holds anything, and every row has as many cells as the widest.
struct HojaLeida {
    QString nombre;
    QList<QStringList> filas;

    int rowCount() const { return int(filas.size()); }
    int colCount() const { return filas.isEmpty() ? 0 : int(filas.front().size()); }
    // Empty text outside the range.
    QString celda(int fila, int columna) const;
};

// Reads spreadsheet workbooks without a spreadsheet application (liborcus):
// Excel 2007+ (.xlsx, shared or inline strings), OpenDocument (.ods) and CSV
// (a .csv or .txt name), told apart by their content.  The old binary .xls
// is not read.  Only the active worksheet is read (the first one when the
// workbook names none).
//
// Cells become the text a user reads: numbers in their shortest decimal form
// ("2", "1.5", "1234.56", never an exponent; an .xlsx date is its serial
// number), dates the format marks as dates "dd/mm/yyyy" (with the time when
// it has one), booleans "VERDADERO"/"FALSO", formulas their stored result.
class LectorLibro {
public:
    // False, with a Spanish message in `error`, when the file cannot be read
    // or is not a workbook; `hoja` is then empty.
    static bool leeHojaActiva(const QString &archivo, HojaLeida &hoja, QString &error);
    // The solid fills of the cells of the first worksheet of an .xlsx, by
    // (row, column) counted from 0; cells without a fill are left out.  False
    // when the file is no .xlsx that can be read.
    static bool leeRellenos(const QString &archivo, std::map<std::pair<int, int>, QColor> &rellenos);
};

}  // namespace qv::sheet
