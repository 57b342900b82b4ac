#pragma once

#include "accounting/reportes/MarcoReporte.h"
#include "platform/money/Currency.h"
#include "platform/ui/Espera.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;

// What the provisional-payment determinations of ISR, IVA and IETU share:
// for one year, a grid per basis ("POR EDO CTA" and "POR CHEQUE GIRADO")
// with one row per concept of the tax's declaration format and one column
// per monthly declaration: the authorised declarations saved for the year,
// locked, then the months the tax's procedure reports as still to declare.
// The user completes the payment data, corrects figures (each correction
// recomputes the column) and saves the completed months as declarations.
//
// The grid is the working store: the values live in its cells as text, at
// the positions the tax's format gives its concepts.  A window derives from
// it, names its controls as the frame expects (edtEjercicio, btnEjecutar,
// PageControl, stxEsModificable, btnGuardar, btnModificar, btnCancelar,
// btnEnviarXLS, btnVistaPrevia, btnImprimir, btnSalir), gives its
// parameters and its computation, and calls Conecta after setupUi.
class MarcoDeterminacion : public MarcoReporte {
public:
    struct Parametros {
        QString nomDeclaracionFijo;
        // The rows above the concepts: 7 (ISR, IVA) or 6 (IETU, no regime row).
        int filasTitulo = 7;
        QString regimen;
        // Row 1 of each page at creation and after "Limpiar pantalla", and
        // after the year is typed (followed by " EJERCICIO " and the year).
        QString tituloEdoCta, tituloCheque, tituloEjercicioEdoCta, tituloEjercicioCheque;
        QString tituloLimpiaEdoCta, tituloLimpiaCheque;
        // Export names and the printed title (followed by the year).
        QString prefijoEdoCta, prefijoCheque, tituloImpreso;
        // Labels made yellow and sky blue by ColoreaConceptos.
        QStringList amarillos, azules;
        // Rows of the declaration: its amount to pay and its capture line.
        int filaImporte = 0, filaLineaCaptura = 0;
        // Rows exported with the amount format.
        QSet<int> filasImporteExcel;
        // A rate ("TASA", "PORCENTAJE") shown with "%".
        bool tasaConPorcentaje = false;
        // The first row whose line the save sends (the first concept row
        // unless given) and the position its line takes.
        int primeraFilaGuardada = 0;
        int ordenInicial = 7;
        // Labels made light orange.
        QStringList naranjas;
        // Rows with a blank label shown sky blue across.
        bool azulSiVacia = false;
        // The progress bar's text while a run computes its months.
        QString textoCalculo;
    };

    // Where the rows and key columns of a laid-out grid are.
    struct Disposicion {
        int columnas = 0;  // every column, the hidden ones included
        int colTipo = 0, colFijo = 0, colId = 0, colReserva = 0;
        int separador = 0;  // the blank row after the concepts
        int filaFechaAnt = 0, filaMontoAnt = 0, filaNeto = 0, filaLineaBloque = 0;
        int filaIdDeclaracion = 0, filaModifica = 0, filaAutorizado = 0;
        int filas = 0;
        int ultimaColumnaGuardada = 0;
    };

    explicit MarcoDeterminacion(QWidget *parent = nullptr);
    ~MarcoDeterminacion() override;

    // The month, type, payment-date and operation-number rows.
    int FilaMes() const { return P.filasTitulo - 4; }
    int FilaTipo() const { return P.filasTitulo - 3; }
    int FilaFechaPago() const { return P.filasTitulo - 2; }
    int FilaOperacion() const { return P.filasTitulo - 1; }

    int IDDecCatalogo = 0;
    bool EsModificable = false;
    QString NombreEmpresa;
    // After a save: what was collected, whether anything failed and whether a
    // column was saved authorised.
    QString MensajesError;
    bool HuboError = false, SeGuardo = false;

    QTableView *grdEdoCta = nullptr;
    QTableView *grdCheque = nullptr;

    void FormCreate();
    void edtEjercicioExit();
    void edtEjercicioKeyPress();
    void btnEjecutarClick();
    void btnGuardarClick();
    void btnModificarClick();
    void btnCancelarClick();
    void btnEnviarXLSClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();
    void btnSalirClick();

    void CargaDeclaraciones(QTableView *grid, bool edoCta);
    void ColoreaConceptos(QTableView *grid);
    void AjustaColumnas(QTableView *grid);
    void GuardaDeclaraciones(QTableView *grid);

    const Disposicion *DisposicionDe(const QTableView *grid) const;
    QString Celda(const QTableView *grid, int col, int fila) const;
    void PonCelda(QTableView *grid, int col, int fila, const QString &texto);

    // "###,###,###": whole units with separators, empty for zero.
    static QString Enteros(qv::Currency v);
    // "###,###,##0.0000".
    static QString Coeficiente(qv::Currency v);
    // A cell read as a number: leading non-digits skipped (a "-" among them
    // or parentheses make it negative), separators ignored, reading stopping
    // at the first other character; blank, "N A" and "---" read 0.
    static qv::Currency Numero(const QString &texto);
    // Whole units, half away from zero (Tfunc.RedondeaEntero).
    static qv::Currency Entero(qv::Currency v);

protected:
    Parametros P;
    // Finds the frame's controls by name and connects them; `grdEdoCta` and
    // `grdCheque` the two grids.  Call after setupUi.
    void Conecta(QTableView *edoCta, QTableView *cheque);

    // The tax's own steps of a run and which pages it computes (each with
    // CargaDeclaraciones); the frame colours and adjusts both grids after it.
    virtual void Ejecuta() = 0;
    // Appends the computed months after the saved ones (the contract of a
    // tax computation; Calcula writes the concept rows of one month).
    virtual void Calcula(QTableView *grid, bool edoCta) = 0;
    // Recomputes a column after an edit.
    virtual void RecalculaColumna(QTableView *grid, int col) = 0;
    // How many grids a run computes (CargaDeclaraciones calls), a thousand
    // steps of the progress bar each.
    virtual int RejillasPorCalcular() const { return 2; }
    // The year's own reads (rates, coefficients) after the year is typed.
    virtual void LeeEjercicio() {}
    // A saved January's own values.
    virtual void EneroCargado(QTableView *, int) {}
    // Whether an edited concept row is normalised, and the rate pattern.
    virtual bool FilaNormalizada(int fila) const;

    // The next column of a computed month: its month and type rows written,
    // the previous-payment block filled with `aPagar` (frame contract).
    int ColumnaComputada(QTableView *grid, int &siguiente, int mes, const QString &tipoDeclaracion);
    void BloqueAnterior(QTableView *grid, int col, int mes, const QString &tipoDeclaracion, qv::Currency aPagar);
    // The number of a row of a column, as the frame reads cells.
    qv::Currency N(const QTableView *grid, int col, int fila) const { return Numero(Celda(grid, col, fila)); }
    // What the authorised declarations of each month of the year paid (the
    // latest of each).
    QHash<int, qv::Currency> Anteriores() const {
        QHash<int, qv::Currency> r;
        for (auto it = anteriores_.cbegin(); it != anteriores_.cend(); ++it) r.insert(it.key(), it.value().importe);
        return r;
    }
    // Whether the column's authorised row is blank or modify mode is on.
    bool ColumnaAbierta(const QTableView *grid, int col) const;
    QTableView *GridActivo() const;
    bool EsEdoCta(const QTableView *grid) const { return grid == grdEdoCta; }
    // The concept type of a row (capitals).
    QString TipoConcepto(const QTableView *grid, int fila) const;

private:
    // A grid as the window opens with it: the company line, the title rows
    // and no month.
    void PreparaVacia(QTableView *g);
    bool Editable(QTableView *grid, int col, int fila) const;
    bool Editado(QTableView *grid, int col, int fila, const QString &texto);
    void PonTitulos(bool conEjercicio, bool limpia);
    void Sombrea(QTableView *grid, int col);
    void Enfoca(QTableView *grid, int col, int fila);
    struct Columna;
    bool LeeColumna(QTableView *grid, int col, Columna &c);
    bool GuardaColumna(QTableView *grid, const Columna &c);
    QHash<const QTableView *, Disposicion> disposiciones_;
    // While a run computes: its progress bar (made with the first grid, so
    // what the run tells before it shows without the bar), and the grids
    // it has completed.
    bool enEjecucion_ = false;
    std::optional<qv::ui::Progreso> progreso_;
    QList<const QTableView *> completadas_;
    // The latest authorised payment of each month of the year.
    struct Anterior {
        QDate fecha;
        qv::Currency importe;
    };
    QHash<int, Anterior> anteriores_;
};
