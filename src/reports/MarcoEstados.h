#pragma once

#include "accounting/reportes/MarcoReporte.h"
#include "documents/EstadoCuentaClientes.h"
#include "platform/money/Currency.h"
#include "platform/ui/EnterKey.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QRadioButton>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
#include <QPushButton>
class QTableView;
class QTabWidget;
class ReporteRejilla;

// What the statement and report windows of receivables and payables share,
// on top of the report frame: the period panels (up to a date, months of a
// year, a range of document numbers, the whole sequence) with their Enter
// order and checks, the General / Individual party choice with its label,
// statement grids of four fixed rows (company, subject, title, headings)
// with the party text in a hidden last column, the list of total rows and
// their borders on screen and on paper, clearing, the title lines of the
// printout, the proposed workbook names and the wait shown over a long run.
// A window hands its controls over in Conecta and states only its own
// queries, columns and titles.
class MarcoEstados : public MarcoReporte {
public:
    explicit MarcoEstados(QWidget *parent = nullptr);
    ~MarcoEstados() override;

    enum class Periodo { ALaFecha, PorPeriodo, PorNoDocumento, PorConsecutivo, Ninguno };

    // The controls of the parameter panel and the output row a window has;
    // a null one is a control the window does not have.
    struct Controles {
        QWidget *pnlFecha = nullptr;
        QWidget *pnlPeriodo = nullptr;
        QWidget *pnlNoDocumento = nullptr;
        QLineEdit *edtFecha = nullptr;
        QLineEdit *edtInicial = nullptr;
        QLineEdit *edtFinal = nullptr;
        QLineEdit *edtEjercicio = nullptr;
        QLineEdit *edtDocIni = nullptr;
        QLineEdit *edtDocFin = nullptr;
        QAbstractButton *rbGeneral = nullptr;
        QAbstractButton *rbIndividual = nullptr;
        QLabel *lblParte = nullptr;  // the chosen or selected party
        QPushButton *btnEjecutar = nullptr;
        QTabWidget *PageControl = nullptr;
        QList<QTableView *> grids;  // one per tab, in tab order
        // The window wires Enter in its fields itself.
        bool enterPropio = false;
    };

    // The controls a statement form names alike, from its form object `u`:
    // the period panels and fields (the document-number panel where the
    // form has one), the scope choice, "Ejecutar" and the tabs; the party
    // label and the grids, which each form names its own way, given.
    template <class Forma>
    static Controles ControlesDe(Forma *u, QLabel *parte, QList<QTableView *> grids) {
        Controles c;
        c.pnlFecha = u->pnlFecha, c.pnlPeriodo = u->pnlPeriodo, c.edtFecha = u->edtFecha;
        c.edtInicial = u->edtInicial, c.edtFinal = u->edtFinal, c.edtEjercicio = u->edtEjercicio;
        if constexpr (requires { u->pnlNoDocumento; })
            c.pnlNoDocumento = u->pnlNoDocumento, c.edtDocIni = u->edtDocIni, c.edtDocFin = u->edtDocFin;
        c.rbGeneral = u->rbGeneral, c.rbIndividual = u->rbIndividual, c.lblParte = parte;
        c.btnEjecutar = u->btnEjecutar, c.PageControl = u->PageControl, c.grids = std::move(grids);
        return c;
    }

    // The output row's buttons ("Ejecutar", "Limpiar pantalla", Excel,
    // preview, print, "Salir") on the window's handlers of the same names.
    template <class Ventana, class Forma>
    static void ConectaBotones(Ventana *v, Forma *u) {
        connect(u->btnEjecutar, &QPushButton::clicked, v, &Ventana::btnEjecutarClick);
        connect(u->btnCancelar, &QPushButton::clicked, v, &Ventana::btnCancelarClick);
        connect(u->btnEnviarXLS, &QPushButton::clicked, v, &Ventana::btnEnviarXLSClick);
        connect(u->btnVistaPrevia, &QPushButton::clicked, v, &Ventana::btnVistaPreviaClick);
        connect(u->btnImprimir, &QPushButton::clicked, v, &Ventana::btnImprimirClick);
        connect(u->btnSalir, &QPushButton::clicked, v, &Ventana::btnSalirClick);
    }

    // What the month-period windows wire alike: Enter from the first month to
    // the last, the year and "Ejecutar"; Enter in the date reads it and goes
    // to the scope choice; the period-type and scope choices on the window's
    // handlers; the output buttons; months 1 to this one of this year shown.
    template <class Ventana, class Forma>
    static void PreparaMeses(Ventana *v, Forma *u) {
        qv::ui::onEnter(u->edtInicial, [u] { u->edtFinal->setFocus(); });
        qv::ui::onEnter(u->edtFinal, [u] { u->edtEjercicio->setFocus(); });
        qv::ui::onEnter(u->edtEjercicio, [u] { u->btnEjecutar->setFocus(); });
        qv::ui::onEnter(u->edtFecha, [v, u] {
            v->edtFechaExit();
            u->rbGeneral->setFocus();
        });
        for (QRadioButton *r : {u->rbPorPeriodo, u->rbALaFecha})
            connect(r, &QRadioButton::clicked, v, [v] { v->rgpTipoPeriodoClick(); });
        for (QRadioButton *r : {u->rbGeneral, u->rbIndividual})
            connect(r, &QRadioButton::clicked, v, [v] { v->rgpTipoReporteClick(); });
        ConectaBotones(v, u);
        const QDate hoy = v->Hoy();
        v->MesFinal = hoy.month(), v->Ejercicio = hoy.year();
        u->edtInicial->setText(QStringLiteral("1"));
        u->edtFinal->setText(QString::number(v->MesFinal));
        u->edtEjercicio->setText(QString::number(v->Ejercicio));
    }

    // The period values of the last check (RangoInicial / RangoFinal are
    // months or document numbers).
    int RangoInicial = 1;
    int RangoFinal = 12;
    QDate FechaCorte = QDate(1900, 1, 1);
    // Per grid, the rows whose first cell says "Total" (any case).
    QHash<const QTableView *, QList<int>> FilasTotales;

    // The company name without its legal-form suffix, upper-cased (row 0).
    static QString NombreEmpresa();
    static const QDate &SinFecha();

    // The chosen period type (the window's Part decides which exist).
    virtual Periodo PeriodoElegido() const = 0;
    // Shows the panel of the chosen period type and moves the focus to its
    // first field.
    void MuestraPanel();
    // The date field read into FechaCorte (01/01/1900 when blank or not a
    // date).
    void edtFechaExit();
    // The party label emptied and its colour back to the window's.
    void LimpiaParte();
    void MarcaParte(const QString &texto);
    bool EsIndividual() const;

    // The checks of the period in the frame's order, each alone with its
    // message and the focus on its field; RangoInicial, RangoFinal,
    // Ejercicio and FechaCorte read on the way.  Letters in a number, a
    // month outside 1-12 and a range whose first value is above the last are
    // refused as well.  False stops the run before anything is read.
    bool ValidaPeriodo();
    // "Individual" with no party chosen: `mensaje`, focus on the choice.
    bool ValidaParte(int idParte, const QString &mensaje);

    // The lines that name the period on paper: " DE  Enero - Marzo  DEL
    // 2024" or `prefijoFecha` and the date.
    QString LineaPeriodo(const QString &prefijoFecha = QStringLiteral("PERIODO AL ")) const;
    // The period a title names, from the month and year fields as they
    // stand: " de Enero-Marzo del 2024" (" de Marzo del 2024" for one month,
    // a blank final month taking the initial); empty when they name none.
    QString PeriodoDeTitulo() const;
    // A workbook's proposed name: the report's words, the currency symbol
    // and " de Enero-Marzo del 2024" or " al 2024-03-31".
    QString NombreArchivo(const QString &palabras, const QString &simbolo) const;

    // A filter list of the current company: "Todos" (id 0, no filter) and
    // then the names of `sql` (id, name; `:empresa` bound to the company),
    // each with its id; left on "Todos".
    static void LlenaFiltro(QComboBox *lista, const QString &sql);
    // The id of the chosen entry, 0 for "Todos" or none chosen.
    static int IDFiltro(const QComboBox *lista);
    // A list entry as its window compares it: trimmed, in capitals, "Ó"
    // read as "O" ("Sólo Facturas" and "SOLO FACTURAS" alike).
    static QString ClaveEntrada(const QString &texto);
    // The ledger balance before `fecha` of the account of each supplier of
    // `proveedores` (of the current company), read with one query; a
    // supplier without account or movements is left out.
    static QHash<int, qv::Currency> SaldosInicialesProveedores(const QList<int> &proveedores, const QDate &fecha);
    // "  Del  01-03-2024  Al  31-03-2024".
    static QString LineaDelAl(const QDate &inicial, const QDate &final);
    // "Fecha del Reporte: " today, `blancos` blanks and "Tipo de Moneda: "
    // with the currency.
    QString LineaFechaReporte(int blancos, const QString &moneda) const;

    // A statement grid: four fixed rows (row 0 the company, row 1
    // `sujeto`, row 2 the title, merged over the visible columns; row 3 the
    // headings) and one blank data row; the last column hidden; read-only.
    ModeloRejilla *PreparaEstado(QTableView *grid, const QString &sujeto, const QStringList &encabezados,
                                 const QList<int> &anchos);
    // Row 2, the run's title.
    void PonTituloEstado(QTableView *grid, const QString &titulo);
    // FilasTotales of the grid from its first column, row 0 on.
    void ReconstruyeTotales(QTableView *grid);
    // The borders of a statement grid: on screen rows 0-3 boxed (and row 4
    // ruled above when `filaCuatro`), the total columns of each total row
    // ruled above and below; on paper the same, row 4 ruled above and the
    // row below each total row ruled as well.
    void BordesEstado(QTableView *grid, const QSet<int> &columnasTotales, bool filaCuatro);
    // Every data row of the grids removed, one blank row left; the focus
    // back to the first period field.
    void LimpiaPantalla();
    // The active tab's grid.
    QTableView *GridActivo() const;
    // Merges a data row's cells from column 0 over `columnas`.
    void UneFila(QTableView *grid, int fila, int columnas);

    // The active grid on paper under `titulos` (the print date comes first).
    std::unique_ptr<ReporteRejilla> ReporteEstado(const QStringList &titulos, double margenIzquierdo = 8,
                                                  bool horizontal = true);
    void VistaPreviaEstado(const QStringList &titulos, bool horizontal = true);
    void ImprimeEstado(const QStringList &titulos, bool horizontal = true);

    // A statement grid filled by the statement builder under the wait, its
    // party headers and total labels merged and its total rows listed; a
    // run stopped or failed leaves the grid empty and gives false.
    bool LlenaEstado(QTableView *grid, const qv::documents::ParametrosEdoCta &p, QDate &fechaSaldo, qv::documents::EstadoCuentaClientes::Opciones o);
    // Runs a fill that may be long: after two seconds a wait with
    // "Cancelar" shows; `llena` is handed the step to call now and then,
    // which answers false once the user cancelled.
    bool CorreConEspera(const std::function<bool(const std::function<bool()> &paso)> &llena);

protected:
    // The controls, handed over once by the window's constructor: the
    // period panels switch, Enter moves through the fields, the row picked
    // shows its party.
    void Conecta(const Controles &c);
    const Controles &controles() const { return c_; }
    // Selecting a row: the party text of its hidden column into the label
    // (while the scope is not "Individual"; grids without a hidden party
    // column name nobody).
    virtual void FilaElegida(QTableView *grid, int fila);

private:
    Controles c_;
};
