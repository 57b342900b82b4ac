#pragma once

#include "platform/report/DataConnection.h"
#include "platform/report/Report.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

class QTableView;
class QWidget;

// A report grid on paper and in Excel: the printed page of the listing and
// statement windows.  The page (size, margins, fonts, the title lines and the
// page number at the top right) is the template "ListadoRejilla"; the columns
// come from the grid as it is on screen: its visible columns, in proportion
// to their widths, under the last fixed row as column header (repeated on
// every sheet), one printed line per data row.  Rows that `negrita` marks
// print in bold (totals and subtotals).
class ReporteRejilla {
public:
    // `filasFijas`: the grid's title rows, the last of them the column header.
    ReporteRejilla(const QTableView &grid, int filasFijas, const QStringList &titulos, bool horizontal = false);

    // Rows of the grid printed in bold.
    std::function<bool(int fila)> negrita;
    // The printed heading of a column when the grid's last fixed row alone
    // does not say it (a title over two heading rows).
    std::function<QString(int col)> encabezado;
    // The sides drawn around a cell on paper (1 top, 2 left, 4 right,
    // 8 bottom), asked for the heading row and every data row; unset, the
    // column header is ruled above and below and the rows are not.
    std::function<int(int col, int fila)> bordes;
    // Left margin in millimetres (the template's when negative).
    double margenIzquierdo = -1;

    // The report ready to run (built on each call from the grid's current
    // content).
    const qv::report::Report &reporte();
    void vistaPrevia(QWidget *parent);
    // Asks for the printer (print set-up dialog) and prints when confirmed.
    void imprime(QWidget *parent);
    void exportaPdf(const QString &archivo);

    // The whole grid, from row 0 and column 0 (hidden columns too), as an
    // Excel workbook; the cells of `columnasImporte` go as numbers with the
    // amount format.  Raises qv::report::ReportError (Spanish) on failure.
    static void exportaExcel(const QTableView &grid, const QString &archivo, const QSet<int> &columnasImporte);
    // The save dialog of the exports: the file name proposed, empty when
    // the user cancels.  Opened through showModal, so tests drive it.
    static QString archivoParaGuardar(QWidget *parent, const QString &propuesto, const QString &filtro,
                                      const QString &extension);
    // "Fecha de impresión         dd/mm/yyyy": the first title line of
    // every report grid.
    static QString lineaFechaImpresion(const QDate &hoy);
    // Runs a print, preview or export step; a report that cannot be produced
    // is told to the user as an error box instead of leaving the window.
    static void conAviso(const std::function<void()> &paso);

private:
    QString celda(int col, int fila) const;

    const QTableView &grid_;
    int filasFijas_;
    QStringList titulos_;
    bool horizontal_;
    qv::report::TableConnection datos_;
    qv::report::Report reporte_;
};
