/*
 * Runs the common part of account statement reports: it checks the chosen period, fills a grid
 * under four fixed rows, marks its total rows, and previews or prints it. Conecta stores the
 * form's controls and comes before the rest, since the other methods reach the screen through that
 * copy. ValidaPeriodo turns the typed fields into FechaCorte, RangoInicial, RangoFinal and
 * Ejercicio, from which the period line and the file name are then built. PreparaEstado lays out a
 * grid, LlenaEstado fills it and records its total rows in FilasTotales, and the borders on screen
 * and on paper are drawn from that record.
 */
#include "reports/MarcoEstados.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/sheet/ReporteRejilla.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Espera.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTableView>

using namespace qv::documents;

namespace {
// Rows 0 to 2 are the centred title rows and row 3 holds the column headings, so data starts at
// row 4.
constexpr int kFilasFijas = 4;
}  // namespace

MarcoEstados::MarcoEstados(QWidget *parent) : MarcoReporte(parent) {}

MarcoEstados::~MarcoEstados() = default;

// Gives an empty name while func is not set, so a grid can still be prepared.
QString MarcoEstados::NombreEmpresa() {
    return func ? func->QuitaSufijoSociedad(QString()).toUpper() : QString();
}

// Stands for "no usable date": edtFechaExit stores it for a bad entry, and ValidaPeriodo refuses
// any cutoff at or before it.
const QDate &MarcoEstados::SinFecha() {
    static const QDate d(1900, 1, 1);
    return d;
}

// Controls a form lacks may be null; each use here tests for that first. The connections add up,
// so a second call on the same controls would make one click run FilaElegida twice.
void MarcoEstados::Conecta(const Controles &c) {
    c_ = c;
    auto enter = [](QWidget *de, QWidget *a) {
        if (de && a) qv::ui::onEnter(de, [a] { a->setFocus(); });
    };
    // A form with enterPropio set handles Enter itself, so neither this chain nor the one for the
    // date is installed.
    if (!c.enterPropio) {
        enter(c.edtInicial, c.edtFinal);
        enter(c.edtFinal, c.edtEjercicio);
        enter(c.edtEjercicio, c.rbGeneral);
        enter(c.edtDocIni, c.edtDocFin);
        enter(c.edtDocFin, c.rbGeneral);
    }
    if (c.edtFecha && !c.enterPropio) {
        // Enter in the date only checks it and moves on: a second Enter, on
        // "Ejecutar", runs the report.
        qv::ui::onEnter(c.edtFecha, [this] {
            // The date is read before the focus moves, so FechaCorte is already current when the
            // run button gets the next Enter. Reading it again through editingFinished gives the
            // same result.
            edtFechaExit();
            if (c_.btnEjecutar) c_.btnEjecutar->setFocus();
        });
    }
    if (c.edtFecha) connect(c.edtFecha, &QLineEdit::editingFinished, this, [this] { edtFechaExit(); });
    if (c.btnEjecutar) qv::ui::enterClicks(c.btnEjecutar);
    for (QTableView *g : c.grids)
        connect(g, &QTableView::clicked, this, [this, g](const QModelIndex &i) { FilaElegida(g, i.row()); });
}

void MarcoEstados::MuestraPanel() {
    const Periodo p = PeriodoElegido();
    if (c_.pnlFecha) c_.pnlFecha->setVisible(p == Periodo::ALaFecha);
    if (c_.pnlPeriodo) c_.pnlPeriodo->setVisible(p == Periodo::PorPeriodo);
    if (c_.pnlNoDocumento) c_.pnlNoDocumento->setVisible(p == Periodo::PorNoDocumento);
    QWidget *foco = p == Periodo::ALaFecha         ? static_cast<QWidget *>(c_.edtFecha)
                    : p == Periodo::PorPeriodo     ? c_.edtInicial
                    : p == Periodo::PorNoDocumento ? c_.edtDocIni
                                                   : nullptr;
    // The field of the chosen period gets the cursor only if it is enabled; with no period chosen
    // the focus stays where it is.
    if (foco && foco->isEnabled()) foco->setFocus();
}

void MarcoEstados::edtFechaExit() {
    if (!c_.edtFecha) return;
    const QDate d = FechaDeCampo(c_.edtFecha);
    // An unreadable entry replaces the former cutoff instead of leaving it in force, so a run
    // cannot silently use the date typed before.
    FechaCorte = d.isValid() ? d : SinFecha();
}

// Undoes both things MarcaParte sets, the text and the background, so no coloured empty label
// stays behind.
void MarcoEstados::LimpiaParte() {
    if (!c_.lblParte) return;
    c_.lblParte->clear();
    c_.lblParte->setStyleSheet(QString());
}

void MarcoEstados::MarcaParte(const QString &texto) {
    if (!c_.lblParte) return;
    c_.lblParte->setText(texto);
    c_.lblParte->setStyleSheet(QStringLiteral("background-color: #87CEEB;"));
}

bool MarcoEstados::EsIndividual() const {
    return c_.rbIndividual && c_.rbIndividual->isChecked();
}

// Shows one message for the first fault, puts the cursor on its field and returns false. The
// ranges and the year are stored only once their whole case has passed, so a refused period leaves
// the former ones as they were; FechaCorte is the exception, as it is renewed before its check.
bool MarcoEstados::ValidaPeriodo() {
    auto alto = [](const QString &texto, QWidget *foco) {
        qv::ui::message(texto);
        if (foco) foco->setFocus();
        return false;
    };
    // A whole number, or the strict reader's message with the cursor left
    // on the field.
    auto entero = [](QLineEdit *e, int &valor) {
        if (qv::ui::enteroDe(e, valor)) return true;
        e->setFocus();
        return false;
    };
    auto vacio = [](const QLineEdit *e) { return e->text().trimmed().isEmpty(); };
    switch (PeriodoElegido()) {
        case Periodo::ALaFecha:
            // The field is read again here because a run can start without the date field having
            // been left.
            edtFechaExit();
            if (FechaCorte <= SinFecha()) return alto(QStringLiteral("Capture una fecha válida"), c_.edtFecha);
            // A cutoff report covers months 1 to 12. The same two members hold document numbers in
            // the PorNoDocumento case, so their meaning depends on the chosen period.
            RangoInicial = 1, RangoFinal = 12;
            return true;
        case Periodo::PorPeriodo: {
            if (vacio(c_.edtInicial)) return alto(QStringLiteral("Capture el mes inicial"), c_.edtInicial);
            if (vacio(c_.edtFinal)) return alto(QStringLiteral("Capture el mes final"), c_.edtFinal);
            if (vacio(c_.edtEjercicio)) return alto(QStringLiteral("Capture el ejercicio"), c_.edtEjercicio);
            int ini = 0, fin = 0, ej = 0;
            // The || stops at the first field that is no whole number, so the user gets one
            // message and the cursor stays on that field.
            if (!entero(c_.edtInicial, ini) || !entero(c_.edtFinal, fin) || !entero(c_.edtEjercicio, ej)) return false;
            if (fin < ini)
                return alto(QStringLiteral("El mes final debe ser mayor o igual al mes inicial"), c_.edtFinal);
            // A month outside the year would make no date: refused at its field.
            if (ini < 1 || ini > 12) return alto(QStringLiteral("Capture un mes válido"), c_.edtInicial);
            // No lower bound is needed: fin is at least ini, and ini is at least 1 by now. Months
            // 3 to 13 stop here, while 13 to 14 already stopped on the initial month.
            if (fin > 12) return alto(QStringLiteral("Capture un mes válido"), c_.edtFinal);
            if (ej <= 1900 || ej > 9999) return alto(QStringLiteral("Capture un ejercicio válido"), c_.edtEjercicio);
            RangoInicial = ini, RangoFinal = fin, Ejercicio = ej;
            return true;
        }
        case Periodo::PorNoDocumento: {
            if (vacio(c_.edtDocIni)) return alto(QStringLiteral("Capture un No. de Doc. inicial"), c_.edtDocIni);
            if (vacio(c_.edtDocFin)) return alto(QStringLiteral("Capture un No. de Doc. final"), c_.edtDocFin);
            int ini = 0, fin = 0;
            if (!entero(c_.edtDocIni, ini) || !entero(c_.edtDocFin, fin)) return false;
            if (fin < ini)
                return alto(QStringLiteral("El No. de Doc. final debe ser mayor o igual al inicial"), c_.edtDocFin);
            RangoInicial = ini, RangoFinal = fin;
            return true;
        }
        case Periodo::PorConsecutivo:
            return true;
        case Periodo::Ninguno:
            break;
    }
    return alto(QStringLiteral("Debe seleccionar un tipo de reporte"), nullptr);
}

// Only an individual report needs a party, so a general one passes with any id; ids start above 0.
bool MarcoEstados::ValidaParte(int idParte, const QString &mensaje) {
    if (!EsIndividual() || idParte > 0) return true;
    qv::ui::message(mensaje);
    if (c_.rbIndividual) c_.rbIndividual->setFocus();
    return false;
}

// Uses the values ValidaPeriodo stored, not the fields, so it must follow a successful check.
// Periods by document number or consecutive give an empty line.
QString MarcoEstados::LineaPeriodo(const QString &prefijoFecha) const {
    if (PeriodoElegido() == Periodo::PorPeriodo)
        return QStringLiteral(" DE  ") + func->NombreMes(RangoInicial) + QStringLiteral(" - ") +
               func->NombreMes(RangoFinal) + QStringLiteral("  DEL  ") + QString::number(Ejercicio);
    if (PeriodoElegido() == Periodo::ALaFecha) return prefijoFecha + FechaCorte.toString(QStringLiteral("dd/MM/yyyy"));
    return {};
}

// Unlike LineaPeriodo this reads the fields as they stand, so it works before any validation and
// shows no message.
QString MarcoEstados::PeriodoDeTitulo() const {
    // A title only names the period: a field that is no number names none
    // (the run tells the fault).
    // No whole number is 0, which the checks below refuse with their message.
    auto entero = [](const QLineEdit *e) {
        int v = 0;
        if (e) qv::ui::esEnteroEn(e, v);
        return v;
    };
    const int ini = entero(c_.edtInicial), ej = entero(c_.edtEjercicio);
    int fin = entero(c_.edtFinal);
    // A blank or unreadable final month counts as the initial one: 3 with no final month names
    // month 3 alone, while 3 and 5 name both joined by a hyphen.
    if (fin == 0) fin = ini;
    if (ini < 1 || ini > 12 || fin > 12 || ej <= 1900) return {};
    QString t = QStringLiteral(" de ") + func->NombreMes(ini);
    if (ini != fin) t += u'-' + func->NombreMes(fin);
    return t + QStringLiteral(" del ") + QString::number(ej);
}

// Needs a grid already laid out by PreparaEstado. The options come by value, so the step callback
// set below never reaches the caller's copy.
bool MarcoEstados::LlenaEstado(QTableView *grid, const ParametrosEdoCta &p, QDate &fechaSaldo,
                               EstadoCuentaClientes::Opciones o) {
    QuitaRenglones(grid);
    EstadoCuentaClientes::Resultado r;
    CorreConEspera([&](const std::function<bool()> &paso) {
        // The callback refers to the wait window that CorreConEspera owns, so it is valid only
        // during this call to llena.
        o.paso = paso;
        r = EstadoCuentaClientes::llena(Modelo(grid), p, fechaSaldo, o);
        return r.hecho;
    });
    if (!r.hecho) {
        // Stopped or failed: no part of a statement is left to be read as
        // the whole.
        DejaRenglonVacio(grid);
        // The recorded total rows must go with the data, or BordesEstado would rule rows that no
        // longer hold totals.
        FilasTotales.remove(grid);
        return false;
    }
    // Client rows are joined over their first three columns and total rows over two, once the fill
    // has settled the row numbers.
    for (int f : r.filasCliente) UneFila(grid, f, 3);
    for (int f : r.filasTotales) UneFila(grid, f, 2);
    ReconstruyeTotales(grid);
    return true;
}

// The date is written year first with hyphens because slashes cannot stand in a file name: 5 March
// 2024 adds " al 2024-03-05".
QString MarcoEstados::NombreArchivo(const QString &palabras, const QString &simbolo) const {
    QString n = palabras + simbolo;
    if (PeriodoElegido() == Periodo::PorPeriodo)
        n += QStringLiteral(" de ") + func->NombreMes(RangoInicial) + u'-' + func->NombreMes(RangoFinal) +
             QStringLiteral(" del ") + QString::number(Ejercicio);
    else if (PeriodoElegido() == Periodo::ALaFecha)
        n += QStringLiteral(" al ") + FechaCorte.toString(QStringLiteral("yyyy-MM-dd"));
    return n;
}

ModeloRejilla *MarcoEstados::PreparaEstado(QTableView *grid, const QString &sujeto, const QStringList &encabezados,
                                           const QList<int> &anchos) {
    const int columnas = int(encabezados.size());
    // Row 2 is one cell across all columns but the last, which is hidden below; with 8 columns it
    // spans 7. PonTituloEstado later writes the title into it.
    QList<Encabezado> fijas{{2, 0, QString(), 1, columnas - 1}};
    for (int c = 0; c < columnas; ++c) fijas << Encabezado{3, c, encabezados[c]};
    ModeloRejilla *m = PreparaRejilla(grid, columnas, kFilasFijas, NombreEmpresa(), sujeto, fijas, anchos);
    m->ponNegrita(0), m->ponNegrita(1), m->ponNegrita(2), m->ponNegrita(3);
    for (int f = 0; f < 3; ++f) m->ponCentrada(f);
    for (int f = 0; f < 3; ++f) grid->setRowHeight(f, 23);
    // The last column carries the party's text for FilaElegida, which reads it only while the
    // column is hidden.
    grid->setColumnHidden(columnas - 1, true);
    FilasTotales.remove(grid);
    return m;
}

void MarcoEstados::PonTituloEstado(QTableView *grid, const QString &titulo) {
    ModeloRejilla *m = Modelo(grid);
    m->ponCelda(0, 2, titulo);
    m->avisaFilas(2, 2);
}

// Finds totals by the text of the first column, in any case, so "Subtotal" counts too. It must run
// after each fill, because row numbers change with the data.
void MarcoEstados::ReconstruyeTotales(QTableView *grid) {
    const ModeloRejilla *m = Modelo(grid);
    QList<int> filas;
    for (int f = 0; f < m->rowCount(); ++f)
        if (m->celda(0, f).contains(QStringLiteral("Total"), Qt::CaseInsensitive)) filas << f;
    FilasTotales.insert(grid, filas);
}

void MarcoEstados::BordesEstado(QTableView *grid, const QSet<int> &columnasTotales, bool filaCuatro) {
    // FilasTotales is looked up each time a cell is drawn, so a refill needs no new call here.
    // With total columns 4 and 5 and a total in row 9, only cells 4 and 5 of that row are ruled
    // above and below.
    PonBordes(grid, [this, grid, columnasTotales, filaCuatro](int col, int fila) {
        if (fila < kFilasFijas) return int(Todos);
        int lados = 0;
        if (fila == kFilasFijas && filaCuatro) lados |= Arriba;
        if (columnasTotales.contains(col) && FilasTotales.value(grid).contains(fila)) lados |= Arriba | Abajo;
        return lados;
    });
}

QTableView *MarcoEstados::GridActivo() const {
    if (c_.grids.isEmpty()) return nullptr;
    const int i = c_.PageControl ? c_.PageControl->currentIndex() : 0;
    // Grids are matched to tabs by position; an index with no grid, such as -1 for no tab, falls
    // back to the first grid.
    return c_.grids.value(i, c_.grids.first());
}

void MarcoEstados::UneFila(QTableView *grid, int fila, int columnas) {
    UneCeldas(grid, fila, 0, columnas);
}

void MarcoEstados::LimpiaPantalla() {
    for (QTableView *g : c_.grids) {
        DejaRenglonVacio(g);
        FilasTotales.remove(g);
    }
    MuestraPanel();
}

// Shows the party of a clicked row in general reports. Fixed rows are ignored, and so is a grid
// whose last column is visible, since that column is then ordinary data.
void MarcoEstados::FilaElegida(QTableView *grid, int fila) {
    const ModeloRejilla *m = Modelo(grid);
    if (EsIndividual() || fila < m->filasFijas || !grid->isColumnHidden(m->columnCount() - 1)) return;
    MarcaParte(m->celda(m->columnCount() - 1, fila));
}

// Needs at least one grid. The report keeps a reference to the grid and its callbacks use this
// object and the model, so it must not outlive them.
std::unique_ptr<ReporteRejilla> MarcoEstados::ReporteEstado(const QStringList &titulos, double margenIzquierdo,
                                                            bool horizontal) {
    QTableView *g = GridActivo();
    QStringList lineas{ReporteRejilla::lineaFechaImpresion(Hoy())};
    lineas << titulos;
    const int fijas = Modelo(g)->filasFijas;
    auto r = std::make_unique<ReporteRejilla>(*g, fijas, lineas, horizontal);
    r->margenIzquierdo = margenIzquierdo;
    ModeloRejilla *m = Modelo(g);
    r->negrita = [m](int fila) { return m->esSubrayada(fila) || m->celda(0, fila).startsWith(QStringLiteral("  ")); };
    // On paper the row below a total row is ruled on the total columns too
    // (it closes the box of the total).
    r->bordes = [this, g, fijas](int col, int fila) {
        const QList<int> totales = FilasTotales.value(g);
        int lados = Bordes(g, col, fila);
        if (fila == fijas) lados |= Arriba;
        // With a total in row 9 of 12, row 10 is ruled in the columns where row 9 has a lower
        // border. The last row is left out: a total in row 10 adds nothing to row 11.
        if (fila > fijas && totales.contains(fila - 1) && fila < Modelo(g)->rowCount() - 1 &&
            Bordes(g, col, fila - 1) & Abajo)
            lados |= Arriba | Abajo;
        return lados;
    };
    return r;
}

void MarcoEstados::VistaPreviaEstado(const QStringList &titulos, bool horizontal) {
    // The report is a temporary that ends with this statement, so it exists only while the preview
    // call runs.
    ReporteRejilla::conAviso([&] { ReporteEstado(titulos, 8, horizontal)->vistaPrevia(this); });
}

void MarcoEstados::ImprimeEstado(const QStringList &titulos, bool horizontal) {
    ReporteRejilla::conAviso([&] { ReporteEstado(titulos, 8, horizontal)->imprime(this); });
}

// Keeps the wait window up exactly as long as llena runs and returns its result. The callback
// refers to that local window, so llena must not store it for later.
bool MarcoEstados::CorreConEspera(const std::function<bool(const std::function<bool()> &paso)> &llena) {
    qv::ui::Espera espera(QStringLiteral("Generando el reporte..."), this);
    return llena([&espera] { return espera.paso(); });
}

void MarcoEstados::LlenaFiltro(QComboBox *lista, const QString &sql) {
    lista->clear();
    lista->addItem(QStringLiteral("Todos"), 0);
    if (dbmAdministrativo) {
        qv::db::Query q(dbmAdministrativo->cnnAdministrativo, sql);
        q.bind(QStringLiteral("empresa"), dbmAdministrativo->IDEmpresa);
        q.open();
        const QStringList campos = q.fieldNames();
        for (; !q.eof(); q.next())
            lista->addItem(q.field(campos.value(1)).asString(), q.field(campos.value(0)).asInteger());
    }
    lista->setCurrentIndex(0);
}

int MarcoEstados::IDFiltro(const QComboBox *lista) {
    return lista->currentIndex() > 0 ? lista->currentData().toInt() : 0;
}

QString MarcoEstados::LineaDelAl(const QDate &inicial, const QDate &final) {
    return QStringLiteral("  Del  ") + inicial.toString(QStringLiteral("dd-MM-yyyy")) + QStringLiteral("  Al  ") +
           final.toString(QStringLiteral("dd-MM-yyyy"));
}

QString MarcoEstados::LineaFechaReporte(int blancos, const QString &moneda) const {
    return QStringLiteral("Fecha del Reporte: ") + Hoy().toString(QStringLiteral("dd/MM/yyyy")) +
           QString(blancos, u' ') + QStringLiteral("Tipo de Moneda: ") + moneda;
}

QString MarcoEstados::ClaveEntrada(const QString &texto) {
    QString t = texto.trimmed().toUpper();
    // Upper case comes first, so this one replacement covers ó as well as Ó: " camión " becomes
    // "CAMION". Other accented letters keep their accent.
    t.replace(QChar(0x00D3), u'O');
    return t;
}

// A supplier with no account or no movement before the date is absent from the result rather than
// present with zero. The date itself is excluded, so that day's movements belong to the period.
// Suppliers sharing one ledger account each get its whole balance.
QHash<int, qv::Currency> MarcoEstados::SaldosInicialesProveedores(const QList<int> &proveedores, const QDate &fecha) {
    QHash<int, qv::Currency> saldos;
    if (proveedores.isEmpty() || !dbmAdministrativo) return saldos;
    // The balance of each supplier's ledger account before the date, for
    // the suppliers of the company that have an account.
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT p.idproveedor, CAST(SUM(s.saldo) AS BIGINT) AS saldo FROM proveedores p "
                                   "JOIN vista_cuentas_saldos s ON s.idcuentacontable = p.idcuentacontable "
                                   "WHERE p.idempresa = :empresa AND p.idcuentacontable > 0 AND s.fecha < :fecha "
                                   "GROUP BY p.idproveedor"));
    q.bind(QStringLiteral("empresa"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("fecha"), fecha);
    q.open();
    // The query brings every supplier of the company with a balance and the requested ones are
    // picked here, so repeated ids in the list do no harm.
    const QSet<int> buscados(proveedores.cbegin(), proveedores.cend());
    for (; !q.eof(); q.next()) {
        const int id = q.field(QStringLiteral("idproveedor")).asInteger();
        if (buscados.contains(id)) saldos.insert(id, q.field(QStringLiteral("saldo")).asCurrency());
    }
    return saldos;
}
