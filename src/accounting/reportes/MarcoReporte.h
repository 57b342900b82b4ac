#pragma once

#include <QColor>
#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class ModeloRejilla;
class QLineEdit;
class QTableView;
class ReporteRejilla;

// What every report window of the ledger, bank and tax areas shares: the
// period fields and their checks, grids of titles, headings and data rows
// over a ModeloRejilla (read-only, with merged titles and cell borders),
// clearing, the Excel export through the sheet layer and the preview and
// printing of a grid with the title lines.  A report window derives from it,
// lays out its grids with PreparaRejilla and fills them in its own Ejecutar.
class MarcoReporte : public QWidget {
public:
    explicit MarcoReporte(QWidget *parent = nullptr);
    ~MarcoReporte() override;

    // The period last read (0 for a blank field).
    int Ejercicio = 0;
    int Mes = 0;
    // Today, replaceable by tests (print date, current year).
    std::function<QDate()> Hoy = [] { return QDate::currentDate(); };
    // The workbook the last export wrote.
    QString ArchivoExportado;

    // A heading cell of a grid, merged over `filas` × `columnas`.
    struct Encabezado {
        int fila;
        int columna;
        QString texto;
        int filas = 1;
        int columnas = 1;
    };
    // Cell sides for the borders.
    enum Lado { Arriba = 1, Izquierda = 2, Derecha = 4, Abajo = 8, Todos = 15 };

    // Lays out a report grid: `filasFijas` title and heading rows (row 0 the
    // company, row 1 the title, both merged across the columns) and one
    // blank data row; read-only, no view headers.  With one or two fixed
    // rows the grid is a list whose fixed rows hold its headers, merged only
    // as `encabezados` say.
    ModeloRejilla *PreparaRejilla(QTableView *grid, int columnas, int filasFijas, const QString &empresa,
                                  const QString &titulo, const QList<Encabezado> &encabezados,
                                  const QList<int> &anchos);
    static ModeloRejilla *Modelo(const QTableView *grid);
    // Removes the data rows (first step of a run).
    void QuitaRenglones(QTableView *grid);
    // The empty state: the fixed rows and one blank data row.
    void DejaRenglonVacio(QTableView *grid);
    // Merges `columnas` cells of a data row from `columna` (kept across runs
    // until QuitaRenglones).
    void UneCeldas(QTableView *grid, int fila, int columna, int columnas);
    // Writes the title of row 1 (the run's title with its period).
    void PonTitulo(QTableView *grid, const QString &titulo);
    // The borders of each cell, asked by the screen and by the print.
    void PonBordes(QTableView *grid, std::function<int(int columna, int fila)> bordes);
    int Bordes(const QTableView *grid, int columna, int fila) const;
    // A print layout of its own, for a report whose paper is ruled apart
    // from its screen: asked for the printed heading row and every printed
    // data row instead of the screen's.  Unset, the paper keeps the frame's
    // plain look (the column header ruled above and below).
    void PonBordesImpresion(QTableView *grid, std::function<int(int columna, int fila)> bordes);

    // Reads a whole number from a field (blank is 0); a text that is not one
    // is told ("'x' no es un valor entero válido") and gives false.
    bool LeeEntero(QLineEdit *campo, int &valor);
    // Reads Mes from the month field and shows its name (empty outside 1-12)
    // in the month-name field; true for a month 1-12.
    bool LeeMes(QLineEdit *edtMes, QLineEdit *edtNomMes);
    // Enter in a year field validated against the fiscal years: the
    // refusal's text, or the focus on to `siguiente` for a year above 0.
    void EjercicioValidadoEnter(QLineEdit *edtEjercicio, QWidget *siguiente);
    // Enter in the month-name field: a month 1-12 moves the focus on to
    // `siguiente`, any other says "Capture un número de mes válido".
    void NombreMesEnter(QLineEdit *edtMes, QWidget *siguiente);
    // "Capture un ejercicio válido" / "Capture un mes válido": false after
    // the message.
    bool PeriodoValido(bool conMes) const;
    // Reads Ejercicio (and Mes, given its field) strictly and checks them as
    // PeriodoValido does, the cursor left on the field to mend: false when
    // the run must not go on, before anything is read or written.
    bool LeePeriodo(QLineEdit *edtEjercicio, QLineEdit *edtMes);
    QString NombreMesMayus(int mes) const;
    // A "dd/mm/yyyy" date field: 01/01/1900 when blank (the mask leaves its
    // slashes), an invalid date for a text that is no date.
    static QDate FechaDeCampo(const QLineEdit *campo);
    static int DiasDelMes(int ejercicio, int mes);
    // The background of totals and of major accounts.
    static QColor Amarillo() { return QColor(Qt::yellow); }
    // "###,###,##0.00" of an amount in ten-thousandths.
    static QString Importe(qint64 diezmilesimos);
    // The number a grid cell shows ("" and "-" as zero), in ten-thousandths.
    static qint64 ImporteDeCelda(const QString &texto);

    // Asks for the workbook's name (the proposed one, ".xlsx"; an empty
    // proposal leaves the name to the user) and writes the whole grid;
    // `columnasImporte` go as numbers with the amount format.  A cancelled
    // dialog writes nothing.
    void ExportaExcel(QTableView *grid, const QString &propuesto, const QSet<int> &columnasImporte);
    // The grid on paper: "Fecha de impresión" with today's date, the legal
    // name upper-cased, then the window's own lines; the heading rows below
    // the title rows make the printed column header.
    std::unique_ptr<ReporteRejilla> Reporte(QTableView *grid, const QStringList &titulos, bool horizontal = false);
    void VistaPrevia(QTableView *grid, const QStringList &titulos, bool horizontal = false);
    void Imprime(QTableView *grid, const QStringList &titulos, bool horizontal = false);

protected:
    // Runs once, when the window is first shown.
    virtual void FormShow() {}
    void showEvent(QShowEvent *event) override;

private:
    // A list whose one or two fixed rows are its headers has no title rows
    // (company and title) above them.
    static bool ConTitulos(int filasFijas) { return filasFijas != 1 && filasFijas != 2; }
    struct Rejilla {
        int filasFijas = 0;
        QList<Encabezado> spans;
        QList<Encabezado> unionesDatos;
        std::function<int(int, int)> bordes;
        std::function<int(int, int)> bordesImpresion;
    };
    void AplicaUniones(QTableView *grid);
    QHash<const QTableView *, Rejilla> rejillas_;
    bool mostrado_ = false;
};
