#pragma once

#include <QByteArray>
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

// The format of a cell of an .xlsx as written: its solid fill (invalid when
// none), bold type and horizontal alignment ("center", "right"...; empty:
// the sheet's own).
struct FormatoLeido {
    QColor relleno;
    bool negrita = false;
    QString alineacion;
};
struct FormatosLeidos {
    // The cells written with a format, by (row, column) counted from 0.
    std::map<std::pair<int, int>, FormatoLeido> celdas;
    // The merged ranges as the sheet names them ("A1:N1").
    QStringList uniones;
};

// Reads spreadsheet workbooks without a spreadsheet application (liborcus):
// Excel 2007+ (.xlsx, shared or inline strings), OpenDocument (.ods) and CSV
// (a .csv or .txt name), the packages told apart by their content.  The old binary .xls
// is not read.  Only the active worksheet is read (the first one when the
// workbook names none).
//
// Cells become the text a user reads: numbers in their shortest decimal form
// ("2", "1.5", "1234.56", never an exponent; an .xlsx date is its serial
// number), dates the format marks as dates "dd/mm/yyyy" (with the time when
// it has one), booleans "VERDADERO"/"FALSO", formulas their stored result.
//
// A file is refused with a message, never half read, when it is larger than
// kMaxBytes, when its parts would unpack to more than kMaxBytesDescomprimidos,
// when it or one of its parts is not well-formed XML where XML belongs, when
// a cell address names a row or column past the last of a sheet or when the
// used range of the active sheet spans more than kMaxCeldas cells, or when the
// workbook holds more than kMaxCeldas cells (counted as they are read).
class LectorLibro {
public:
    static constexpr qint64 kMaxBytes = 64ll * 1024 * 1024;
    static constexpr qint64 kMaxBytesDescomprimidos = 256ll * 1024 * 1024;
    static constexpr qint64 kMaxCeldas = 4'000'000;

    // False, with a Spanish message in `error`, when the file cannot be read
    // or is not a workbook; `hoja` is then empty.
    static bool leeHojaActiva(const QString &archivo, HojaLeida &hoja, QString &error);
    // The same over the bytes of a file already read: `archivo` names it in
    // the messages and, for plain text, tells CSV by its extension.
    static bool leeHojaActivaDe(const QByteArray &datos, const QString &archivo, HojaLeida &hoja, QString &error);
    // The solid fills of the cells of the first worksheet of an .xlsx, by
    // (row, column) counted from 0; cells without a fill are left out.  False
    // when the file is no .xlsx that can be read.
    static bool leeRellenos(const QString &archivo, std::map<std::pair<int, int>, QColor> &rellenos);
    static bool leeRellenosDe(const QByteArray &datos, std::map<std::pair<int, int>, QColor> &rellenos);
    // The formats and merged ranges of the first worksheet of an .xlsx; false
    // when the file is no .xlsx that can be read.
    static bool leeFormatos(const QString &archivo, FormatosLeidos &formatos);
    static bool leeFormatosDe(const QByteArray &datos, FormatosLeidos &formatos);
};

}  // namespace qv::sheet
