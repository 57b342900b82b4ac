/*
 * Fills two grids with one fiscal year's declarations, one column each: the saved authorised ones
 * first, then room for twelve computed ones, and sends open columns back to the database.
 * CargaDeclaraciones builds a grid from its stored concepts, writes the saved figures and then has
 * Calcula run on it. It also stores a Disposicion in disposiciones_, which tells the other methods
 * where the rows and hidden columns are; a grid without one counts as not laid out. The cell texts
 * are the working state: hidden rows at the bottom hold a column's declaration id, its modified
 * mark and its authorised mark. Those marks, with EsModificable, decide what may be edited and
 * what GuardaDeclaraciones sends.
 */
#include "taxes/MarcoDeterminacion.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/money/AmountText.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/WriteGuard.h"
#include "taxes/ProgresoCalculo.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include <algorithm>

namespace {

const QColor kSombra(216, 228, 248);
const QColor kAzul(166, 202, 240);
// Stands for no date throughout: blank cells and null payment dates become this day, and
// LeeColumna authorises only payments dated after it.
const QDate kFechaVacia(1900, 1, 1);

QString mayus(const QString &s) {
    return s.trimmed().toUpper();
}

// Blank text and the "---" filler count as no date and give the valid kFechaVacia, while
// unreadable text gives an invalid QDate, so callers test isValid to tell an error from a missing
// date. The second format takes days and months without a leading zero, such as 5/3/2024.
QDate fechaDeTexto(const QString &texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty() || t == QLatin1String("---")) return kFechaVacia;
    QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid()) d = QDate::fromString(t, QStringLiteral("d/M/yyyy"));
    return d;
}

}  // namespace

// The saved, authorised declarations a column was filled from and what a
// save sends for a column.
struct MarcoDeterminacion::Columna {
    int col = 0;
    Tfunc::Declaracion d;
    // One concept row to store. The name travels with the id because AltaDeclaracionesDet takes
    // both.
    struct Linea {
        int orden, idConcepto;
        QString nombre;
        qv::Currency importe;
    };
    QList<Linea> lineas;
};

MarcoDeterminacion::MarcoDeterminacion(QWidget *parent) : MarcoReporte(parent) {}

MarcoDeterminacion::~MarcoDeterminacion() = default;

// Buttons and the year field are looked up by object name and skipped when the form lacks them, so
// a form can leave some out. The grids are stored first and FormCreate runs last, because it
// prepares those same grids.
void MarcoDeterminacion::Conecta(QTableView *edoCta, QTableView *cheque) {
    grdEdoCta = edoCta;
    grdCheque = cheque;
    auto boton = [this](const char *nombre, void (MarcoDeterminacion::*accion)()) {
        if (auto *b = findChild<QPushButton *>(QString::fromLatin1(nombre)))
            QObject::connect(b, &QPushButton::clicked, this, [this, accion] { (this->*accion)(); });
    };
    boton("btnEjecutar", &MarcoDeterminacion::btnEjecutarClick);
    boton("btnGuardar", &MarcoDeterminacion::btnGuardarClick);
    boton("btnModificar", &MarcoDeterminacion::btnModificarClick);
    boton("btnCancelar", &MarcoDeterminacion::btnCancelarClick);
    boton("btnEnviarXLS", &MarcoDeterminacion::btnEnviarXLSClick);
    boton("btnVistaPrevia", &MarcoDeterminacion::btnVistaPreviaClick);
    boton("btnImprimir", &MarcoDeterminacion::btnImprimirClick);
    boton("btnSalir", &MarcoDeterminacion::btnSalirClick);
    if (auto *e = findChild<QLineEdit *>(QStringLiteral("edtEjercicio"))) {
        qv::ui::onEnter(e, [this] { edtEjercicioKeyPress(); });
        QObject::connect(e, &QLineEdit::editingFinished, this, [this] { edtEjercicioExit(); });
    }
    FormCreate();
}

// --- Cells ------------------------------------------------------------------------

const MarcoDeterminacion::Disposicion *MarcoDeterminacion::DisposicionDe(const QTableView *grid) const {
    // The pointer leads into disposiciones_ itself, so it must not be kept across a call that adds
    // or removes a layout. Null means that no year has been laid out in the grid.
    auto it = disposiciones_.constFind(grid);
    return it == disposiciones_.constEnd() ? nullptr : &*it;
}

// A position outside the model, or a grid without one, reads as blank text. Callers therefore
// can't tell a missing cell from an empty one, and PonCelda ignores the same positions without
// notice.
QString MarcoDeterminacion::Celda(const QTableView *grid, int col, int fila) const {
    const ModeloRejilla *m = Modelo(grid);
    if (!m || col < 0 || fila < 0 || col >= m->columnCount() || fila >= m->rowCount()) return {};
    return m->celda(col, fila);
}

void MarcoDeterminacion::PonCelda(QTableView *grid, int col, int fila, const QString &texto) {
    ModeloRejilla *m = Modelo(grid);
    if (!m || col < 0 || fila < 0 || col >= m->columnCount() || fila >= m->rowCount()) return;
    m->ponCelda(col, fila, texto);
}

// Zero shows as a blank cell, and the test comes after rounding: an amount of 0.40 rounds to 0 and
// is left blank too.
QString MarcoDeterminacion::Enteros(qv::Currency v) {
    const qv::Currency r = v.rounded(0);
    return r == qv::Currency() ? QString() : qv::conMascara(r, 0);
}

QString MarcoDeterminacion::Coeficiente(qv::Currency v) {
    return qv::conMascara(v, 4);
}

qv::Currency MarcoDeterminacion::Entero(qv::Currency v) {
    return v.rounded(0);
}

// Reads a formatted amount leniently and never reports an error. Everything before the first digit
// or point is skipped, a minus or an opening parenthesis there making the result negative; commas
// are dropped, and reading stops at a second point or any other character. So "($1,234.50)"
// collects 1234.50 and returns -1234.50, "12.50%" gives 12.50, and "---" has no digits and gives
// zero.
qv::Currency MarcoDeterminacion::Numero(const QString &texto) {
    int i = 0;
    bool negativo = false;
    const QString t = texto.trimmed();
    while (i < t.size() && !t[i].isDigit() && t[i] != u'.') {
        if (t[i] == u'-' || t[i] == u'(') negativo = true;
        ++i;
    }
    QString digitos;
    bool punto = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c.isDigit()) {
            digitos += c;
        } else if (c == u',') {
            continue;
        } else if (c == u'.' && !punto) {
            punto = true;
            digitos += c;
        } else {
            break;
        }
    }
    if (digitos.isEmpty() || digitos == QLatin1String(".")) return {};
    const qv::Currency v = qv::importeDeTexto(digitos);
    return negativo ? -v : v;
}

// The type sits in the hidden column colTipo, which is filled for concept rows only, so title rows
// and the block at the bottom give blank text.
QString MarcoDeterminacion::TipoConcepto(const QTableView *grid, int fila) const {
    const Disposicion *d = DisposicionDe(grid);
    return d ? mayus(Celda(grid, d->colTipo, fila)) : QString();
}

// Any text in the authorised row closes a column, whatever its value, until EsModificable opens
// them all. A grid without a layout has no open columns.
bool MarcoDeterminacion::ColumnaAbierta(const QTableView *grid, int col) const {
    const Disposicion *d = DisposicionDe(grid);
    return d && (EsModificable || Celda(grid, col, d->filaAutorizado).trimmed().isEmpty());
}

// Falls back to grdEdoCta when there is no tab control or when the tab in view does not hold
// grdCheque.
QTableView *MarcoDeterminacion::GridActivo() const {
    auto *pc = findChild<QTabWidget *>(QStringLiteral("PageControl"));
    if (pc && grdCheque && pc->currentWidget() && pc->currentWidget()->isAncestorOf(grdCheque)) return grdCheque;
    return grdEdoCta;
}

// --- Creation and year ------------------------------------------------------------

void MarcoDeterminacion::FormCreate() {
    if (auto *e = findChild<QLineEdit *>(QStringLiteral("edtEjercicio"))) e->clear();
    // The company name has to be set before the grids are prepared, since PreparaVacia writes it
    // into their first line.
    NombreEmpresa = func->QuitaSufijoSociedad(dbmAdministrativo->RazonSocial);
    for (QTableView *g : {grdEdoCta, grdCheque})
        if (g) PreparaVacia(g);
    // The queries by catalogue id and LeeColumna use this id, so it is resolved once here from the
    // declaration's fixed name.
    IDDecCatalogo = func->IDDeclaracionCatalogoPorNomFijo(P.nomDeclaracionFijo);
    EsModificable = false;
    if (auto *l = findChild<QLabel *>(QStringLiteral("stxEsModificable"))) l->setVisible(false);
}

// Puts a grid back to its titles and row labels, with two columns and no figures.
void MarcoDeterminacion::PreparaVacia(QTableView *g) {
    const QString lineaEmpresa =
        mayus(NombreEmpresa) + QStringLiteral("      Fecha Imp. ") + Hoy().toString(QStringLiteral("dd/MM/yyyy"));
    QList<Encabezado> enc;
    // Only the seven-row title has room for the regime line; CargaDeclaraciones makes the same
    // test so that both states of the grid look alike.
    if (P.filasTitulo == 7) enc << Encabezado{2, 0, P.regimen, 1, 2};
    ModeloRejilla *m =
        PreparaRejilla(g, 2, 4, lineaEmpresa, g == grdEdoCta ? P.tituloEdoCta : P.tituloCheque, enc, {250, 75});
    while (m->rowCount() < P.filasTitulo) m->agregaFila();
    m->ponCelda(0, FilaMes(), QStringLiteral("TIPO DE PERIODICIDAD"));
    m->ponCelda(0, FilaTipo(), QStringLiteral("TIPO DE DECLARACION"));
    m->ponCelda(0, FilaFechaPago(), QStringLiteral("FECHA DE PAGO"));
    m->ponCelda(0, FilaOperacion(), QStringLiteral("No. DE OPERACION"));
    for (int f = 0; f < P.filasTitulo; ++f) m->ponNegrita(f);
    for (int f = 0; f < FilaMes(); ++f) m->ponFondo(f, 0, 1, Amarillo());
    // Without its layout the grid refuses edits, and GuardaDeclaraciones reports an error instead
    // of reading the blank cells.
    disposiciones_.remove(g);
}

// limpia wins over conEjercicio: a cleared grid gets its own title and no year. The year is added
// only to the title meant for it, and only once Ejercicio is above zero.
void MarcoDeterminacion::PonTitulos(bool conEjercicio, bool limpia) {
    for (QTableView *g : {grdEdoCta, grdCheque}) {
        if (!g) continue;
        const bool edo = g == grdEdoCta;
        QString t = limpia         ? (edo ? P.tituloLimpiaEdoCta : P.tituloLimpiaCheque)
                    : conEjercicio ? (edo ? P.tituloEjercicioEdoCta : P.tituloEjercicioCheque)
                                   : (edo ? P.tituloEdoCta : P.tituloCheque);
        if (conEjercicio && !limpia && Ejercicio > 0) t += QStringLiteral(" EJERCICIO ") + QString::number(Ejercicio);
        PonTitulo(g, t);
    }
}

void MarcoDeterminacion::edtEjercicioExit() {
    // The field leaves its focus when a run's progress bar takes the
    // window's input: the run already took the year.
    if (enEjecucion_) return;
    auto *e = findChild<QLineEdit *>(QStringLiteral("edtEjercicio"));
    int anio = 0;
    // Text that LeeEntero refuses leaves Ejercicio and the titles as they were.
    if (!e || !LeeEntero(e, anio)) return;
    Ejercicio = anio;
    PonTitulos(true, false);
    LeeEjercicio();
}

void MarcoDeterminacion::edtEjercicioKeyPress() {
    // The year is read first because ValidaEjercicio checks the stored Ejercicio, not the field.
    edtEjercicioExit();
    if (func->ValidaEjercicio(Ejercicio))
        btnEjecutarClick();
    else
        qv::ui::message(func->MensajeError);
}

// --- Run --------------------------------------------------------------------------

void MarcoDeterminacion::btnEjecutarClick() {
    auto *e = findChild<QLineEdit *>(QStringLiteral("edtEjercicio"));
    int anio = 0;
    if (!e || !LeeEntero(e, anio)) return;
    Ejercicio = anio;
    // A year of 1900 or less is no fiscal year: nothing is laid out for it.
    if (Ejercicio <= 1900) {
        qv::ui::message(QStringLiteral("Capture un ejercicio válido"));
        e->setFocus();
        return;
    }
    PonTitulos(true, false);
    // "Cancelar" on the progress bar leaves every grid the run did not
    // complete empty, its title kept.
    struct Ejecucion {
        // Marks the run for as long as it lives. The destructor also runs when Ejecuta throws, and
        // before the catch block is entered, so the bar is gone by the time the message appears.
        // It leaves completadas_ alone because the catch block still reads it.
        MarcoDeterminacion &m;
        explicit Ejecucion(MarcoDeterminacion &marco) : m(marco) {
            m.enEjecucion_ = true;
            m.completadas_.clear();
        }
        ~Ejecucion() {
            m.enEjecucion_ = false;
            m.progreso_.reset();
        }
    };
    try {
        const Ejecucion ejecucion(*this);
        Ejecuta();
    } catch (const qv::ui::Cancelada &) {
        // A grid counts as complete only when CargaDeclaraciones reached its end. With one grid
        // finished and the other cancelled halfway, the first keeps its figures and the second is
        // emptied.
        for (QTableView *g : {grdEdoCta, grdCheque})
            if (g && !completadas_.contains(g)) PreparaVacia(g);
        // PreparaVacia writes the title without a year, so the one with the year has to be put
        // back after it.
        PonTitulos(true, false);
        qv::ui::message(qv::taxes::calculoCancelado());
        return;
    }
    // Runs after the computation because both steps read finished cells: the colours follow the
    // concept labels, and AjustaColumnas looks for columns that were given a month.
    for (QTableView *g : {grdCheque, grdEdoCta})
        if (g && DisposicionDe(g)) ColoreaConceptos(g);
    for (QTableView *g : {grdCheque, grdEdoCta})
        if (g && DisposicionDe(g)) AjustaColumnas(g);
}

// Rebuilds one grid for Ejercicio in a fixed order: read the saved columns and the concepts, work
// out the layout, write labels and hidden data, fill in the saved figures, read the earlier
// payments, then compute. Calcula comes last because it needs the layout, the saved columns and
// anteriores_. The edit callbacks are attached only after that.
void MarcoDeterminacion::CargaDeclaraciones(QTableView *grid, bool edoCta) {
    auto &cnn = func->Conexion();
    // The saved, authorised declarations of the year: one column each.
    QList<QPair<int, QString>> guardadas;
    {
        qv::db::Query q(cnn, QStringLiteral("SELECT mes, tipodeclaracion FROM vista_declaraciones "
                                            "WHERE iddeclaracioncatalogo = :c AND ejercicio = :e AND autorizado = 1 "
                                            "AND rownumber = 1 AND idempresa = :emp AND idsucursal = :suc "
                                            "ORDER BY mes, fechapago"));
        q.bind(QStringLiteral("c"), IDDecCatalogo)
            .bind(QStringLiteral("e"), Ejercicio)
            .bind(QStringLiteral("emp"), dbmAdministrativo->IDEmpresa)
            .bind(QStringLiteral("suc"), dbmAdministrativo->IDSucursal);
        for (q.open(); !q.eof(); q.next()) {
            const QString tipo = mayus(q.field(QStringLiteral("tipodeclaracion")).asString());
            // These labels are also a key: the loop over the details finds its column by month
            // name and label, so it must shorten the types in exactly the same way. A blank type
            // counts as NORMAL.
            guardadas << qMakePair(q.field(QStringLiteral("mes")).asInteger(), tipo.isEmpty() ? QStringLiteral("NORMAL")
                                                                               : tipo == QLatin1String("COMPLEMENTARIA")
                                                                                   ? QStringLiteral("COMPL.")
                                                                                   : tipo);
        }
    }
    struct Concepto {
        QString nombre, fijo, tipo, id;
    };
    QList<Concepto> conceptos;
    {
        // The order of this query becomes the order of the rows, and through it the orden that
        // LeeColumna sends.
        qv::db::Query q(cnn, QStringLiteral("SELECT idconcepto, nomconcepto, nomconceptofijo, tipoconcepto "
                                            "FROM vista_declaraciones_formato WHERE nomdeclaracionfijo = :n "
                                            "ORDER BY orden"));
        q.bind(QStringLiteral("n"), P.nomDeclaracionFijo);
        for (q.open(); !q.eof(); q.next())
            conceptos << Concepto{q.field(QStringLiteral("nomconcepto")).asString(),
                                  q.field(QStringLiteral("nomconceptofijo")).asString(),
                                  mayus(q.field(QStringLiteral("tipoconcepto")).asString()),
                                  q.field(QStringLiteral("idconcepto")).asString()};
    }

    Disposicion d;
    // Column 0 holds the labels, then come the saved columns and twelve places for computed ones.
    // With 3 saved declarations colReserva is 1 + 3 + 12 = 16, data columns run from 1 to 15, the
    // hidden type, fixed name and id go to 17, 18 and 19, and the grid has 20 columns. Loops over
    // data columns use colReserva as their exclusive end.
    d.colReserva = 1 + int(guardadas.size()) + 12;
    d.colTipo = d.colReserva + 1;
    d.colFijo = d.colReserva + 2;
    d.colId = d.colReserva + 3;
    d.columnas = d.colId + 1;
    // The separator is the blank row after the last concept, and the previous-payment block starts
    // right below it. With 7 title rows and 20 concepts, separador is 27, the block starts at 28,
    // the net amount is in row 33, and the hidden id, modified and authorised rows are 35, 36 and
    // 37, which makes 38 rows.
    d.separador = P.filasTitulo + int(conceptos.size());
    const int bloque = d.separador + 1;
    d.filaFechaAnt = bloque + 3;
    d.filaMontoAnt = bloque + 4;
    d.filaNeto = bloque + 5;
    d.filaLineaBloque = bloque + 6;
    d.filaIdDeclaracion = bloque + 7;
    d.filaModifica = bloque + 8;
    d.filaAutorizado = bloque + 9;
    d.filas = bloque + 10;

    // The company line and title are taken from the grid before PreparaRejilla lays it out again,
    // so a title set by PonTitulos is carried over.
    const QString empresa = Celda(grid, 0, 0), titulo = Celda(grid, 0, 1);
    QList<Encabezado> enc;
    if (P.filasTitulo == 7) enc << Encabezado{2, 0, P.regimen, 1, d.columnas};
    ModeloRejilla *m = PreparaRejilla(grid, d.columnas, 4, empresa, titulo, enc, {250});
    m->inicia();
    m->reservaFilas(d.filas);
    while (m->rowCount() < d.filas) m->agregaFila();
    m->ponCelda(0, FilaMes(), QStringLiteral("TIPO DE PERIODICIDAD"));
    m->ponCelda(0, FilaTipo(), QStringLiteral("TIPO DE DECLARACION"));
    m->ponCelda(0, FilaFechaPago(), QStringLiteral("FECHA DE PAGO"));
    m->ponCelda(0, FilaOperacion(), QStringLiteral("No. DE OPERACION"));
    for (int i = 0; i < guardadas.size(); ++i) {
        m->ponCelda(1 + i, FilaMes(), mayus(func->NombreMes(guardadas[i].first)));
        m->ponCelda(1 + i, FilaTipo(), guardadas[i].second);
    }
    for (int i = 0; i < conceptos.size(); ++i) {
        const int f = P.filasTitulo + i;
        const Concepto &k = conceptos[i];
        m->ponCelda(0, f, k.nombre);
        m->ponCelda(d.colTipo, f, k.tipo);
        m->ponCelda(d.colFijo, f, k.fijo);
        m->ponCelda(d.colId, f, k.id);
    }
    // The position of each text in this list is its row offset from bloque, so it must match the
    // offsets given to the layout above: the date is at 3, the earlier amount at 4, the net at 5
    // and the capture line at 6. The three rows after them are hidden and have no label.
    const QStringList bloqueTextos = {QStringLiteral("DECLARACION ANTERIOR"),
                                      QStringLiteral("No de Op."),
                                      QStringLiteral("F.de Pago"),
                                      P.nomDeclaracionFijo == QLatin1String("PAGO REFERENCIADO IVA")
                                          ? QStringLiteral("FECHA DEL PAGO REALIZ. CON ANT.")
                                          : QStringLiteral("FECHA DEL PAGO REALIZ.CON ANT."),
                                      QStringLiteral("MONTO PAG. CON ANTERIORIDAD"),
                                      QStringLiteral("CANTIDAD A PAGAR"),
                                      QStringLiteral("LINEA DE CAPTURA")};
    for (int i = 0; i < bloqueTextos.size(); ++i) m->ponCelda(0, bloque + i, bloqueTextos[i]);
    for (int c = 1; c < d.colReserva; ++c) m->alineacion[c] = Qt::AlignRight | Qt::AlignVCenter;
    m->termina();
    m->ponCentrada(bloque);
    for (int c = 1; c < d.columnas; ++c) grid->setColumnWidth(c, 75);
    for (int c = d.colReserva; c < d.columnas; ++c) grid->setColumnHidden(c, true);
    // Each row is set explicitly, shown or hidden, because the same grid is used again for other
    // years and the hidden rows move with the number of concepts.
    for (int f = 0; f < d.filas; ++f) grid->setRowHidden(f, f >= d.filaIdDeclaracion);
    for (int i = 0; i < conceptos.size(); ++i) {
        const int f = P.filasTitulo + i;
        const Concepto &k = conceptos[i];
        // Titles are merged across the label and all data columns, so a title row can't show a
        // value per column. PERIODO stays unmerged for that reason, and so does LINEA CAPTURA,
        // which holds one capture line per column and gets a taller row.
        if (k.tipo != QLatin1String("TITULO") || mayus(k.nombre) == QLatin1String("PERIODO")) continue;
        if (mayus(k.fijo) == QLatin1String("LINEA CAPTURA")) {
            grid->setRowHeight(f, 50);
        } else {
            UneCeldas(grid, f, 0, d.colReserva);
            m->ponFondo(f, 0, d.colReserva - 1, kSombra);
        }
    }
    // The layout is stored before any figure is written because Sombrea and Calcula's helpers look
    // it up by grid. From here on d is a separate copy: ultimaColumnaGuardada is set only on the
    // stored one, through dd.
    disposiciones_[grid] = d;
    Disposicion &dd = disposiciones_[grid];

    // The saved declarations' figures, into their columns.
    qv::db::Query q(cnn, QStringLiteral("SELECT iddeclaracion, mes, tipodeclaracion, idconcepto, importe, "
                                        "tipoconcepto, nomconceptofijo, numoperacion, fechapago, autorizado, "
                                        "lineacaptura FROM vista_declaraciones_detalles "
                                        "WHERE nomdeclaracionfijo = :n AND ejercicio = :e AND autorizado = 1 "
                                        "AND rownumber = 1 AND idempresa = :emp AND idsucursal = :suc "
                                        "ORDER BY mes, fechapago, orden"));
    q.bind(QStringLiteral("n"), P.nomDeclaracionFijo)
        .bind(QStringLiteral("e"), Ejercicio)
        .bind(QStringLiteral("emp"), dbmAdministrativo->IDEmpresa)
        .bind(QStringLiteral("suc"), dbmAdministrativo->IDSucursal);
    // Maps a concept id to its row. If an id appears twice, insert keeps the lower row. The title
    // rows have no id and enter under blank text, which is why the result is checked against
    // filasTitulo before an amount is written.
    QHash<QString, int> filaDeConcepto;
    for (int f = FilaFechaPago(); f < d.separador; ++f) filaDeConcepto.insert(Celda(grid, d.colId, f), f);
    int colAnterior = 0, mesAnterior = -1;
    QString tipoAnterior;
    // The computed months follow every saved column, those saved without
    // lines included.
    dd.ultimaColumnaGuardada = int(guardadas.size());
    for (q.open(); !q.eof(); q.next()) {
        const int mes = q.field(QStringLiteral("mes")).asInteger();
        const QString tipoDec = mayus(q.field(QStringLiteral("tipodeclaracion")).asString());
        int col = 0;
        // The lines come sorted by month, so consecutive lines of one declaration reuse the column
        // found for the first. The search through the header cells runs only when month or type
        // changes.
        if (mes == mesAnterior && tipoDec == tipoAnterior) {
            col = colAnterior;
        } else {
            const QString etiqueta = tipoDec == QLatin1String("COMPLEMENTARIA") ? QStringLiteral("COMPL.")
                                     : tipoDec.isEmpty()                        ? QStringLiteral("NORMAL")
                                                                                : tipoDec;
            const QString nomMes = mayus(func->NombreMes(mes));
            for (int c = 1; c < d.colReserva && !col; ++c)
                if (Celda(grid, c, FilaMes()) == nomMes && Celda(grid, c, FilaTipo()) == etiqueta) col = c;
        }
        mesAnterior = mes;
        tipoAnterior = tipoDec;
        colAnterior = col;
        // A line whose month and type have no column is left out. The remembered key is updated
        // before this test, so the lines that follow it are skipped without a new search.
        if (!col) continue;
        m->ponCelda(col, FilaFechaPago(),
                    q.field(QStringLiteral("fechapago")).asDateTime().date().toString(QStringLiteral("dd/MM/yyyy")));
        m->ponCelda(col, FilaOperacion(), q.field(QStringLiteral("numoperacion")).asString());
        // A concept no longer in the format gives -1: its amount is not shown, but the column
        // still gets its date, operation, id and authorised mark.
        const int f = filaDeConcepto.value(q.field(QStringLiteral("idconcepto")).asString(), -1);
        if (f >= P.filasTitulo) {
            const QString tipo = mayus(q.field(QStringLiteral("tipoconcepto")).asString());
            const qv::Currency importe = q.field(QStringLiteral("importe")).asCurrency();
            // The type decides the format: coefficients keep four decimals, rates two, and other
            // amounts are rounded to whole units with zero left blank. Titles carry no amount, and
            // the capture line is the only one that shows text. Editado formats typed values the
            // same way.
            if (tipo == QLatin1String("TITULO")) {
                if (mayus(q.field(QStringLiteral("nomconceptofijo")).asString()) == QLatin1String("LINEA CAPTURA"))
                    m->ponCelda(col, f, q.field(QStringLiteral("lineacaptura")).asString());
            } else if (tipo == QLatin1String("COEFICIENTE")) {
                m->ponCelda(col, f, Coeficiente(importe));
            } else if (tipo == QLatin1String("TASA") || tipo == QLatin1String("PORCENTAJE")) {
                m->ponCelda(col, f,
                            qv::conMascara(importe, 2) + (P.tasaConPorcentaje ? QStringLiteral("%") : QString()));
            } else {
                m->ponCelda(col, f, Enteros(importe));
            }
        }
        // Called once for each January line and not once per column, so EneroCargado has to bear
        // repeated calls on a column that is still being filled.
        if (mes == 1) EneroCargado(grid, col);
        m->ponCelda(col, d.filaIdDeclaracion, q.field(QStringLiteral("iddeclaracion")).asString());
        // This value makes the column closed for ColumnaAbierta and keeps it out of a save unless
        // it is unlocked and changed.
        m->ponCelda(col, d.filaAutorizado, q.field(QStringLiteral("autorizado")).asString());
        Sombrea(grid, col);
    }
    q.close();
    // The latest authorised payment of every month of the year, read once
    // for the previous-payment block of the complementary months.
    anteriores_.clear();
    {
        qv::db::Query a(cnn, QStringLiteral("SELECT mes, numoperacion, fechapago, cantidadapagar FROM declaraciones "
                                            "WHERE iddeclaracioncatalogo = :c AND ejercicio = :e AND autorizado = 1 "
                                            "AND idempresa = :emp AND idsucursal = :suc "
                                            "ORDER BY mes, fechapago DESC, iddeclaracion DESC"));
        a.bind(QStringLiteral("c"), IDDecCatalogo)
            .bind(QStringLiteral("e"), Ejercicio)
            .bind(QStringLiteral("emp"), dbmAdministrativo->IDEmpresa)
            .bind(QStringLiteral("suc"), dbmAdministrativo->IDSucursal);
        for (a.open(); !a.eof(); a.next()) {
            const int mes = a.field(QStringLiteral("mes")).asInteger();
            // Within a month the newest payment date comes first, and the higher id on equal
            // dates, so keeping the first row met keeps the latest payment.
            if (anteriores_.contains(mes)) continue;
            const qv::db::Field fp = a.field(QStringLiteral("fechapago"));
            anteriores_.insert(mes, Anterior{fp.isNull() ? kFechaVacia : fp.asDateTime().date(),
                                             a.field(QStringLiteral("cantidadapagar")).asCurrency()});
        }
    }
    if (enEjecucion_) {
        // A thousand steps of the bar a grid, moved by the computation's own
        // groups of reads.
        const qint64 total = 1000 * std::max(1, RejillasPorCalcular());
        // The first grid of a run creates the bar and the next one goes on with it; the destructor
        // of Ejecucion removes it.
        if (!progreso_) {
            progreso_.emplace(P.textoCalculo, total, this);
            progreso_->avanza(0);
        }
        // Each grid owns a thousand steps. With two grids the total is 2000: the first moves the
        // bar from 0 to 1000 and the second, with one entry in completadas_, from 1000 to 2000.
        // The minimum keeps the range inside the bar if more grids finish than RejillasPorCalcular
        // announced.
        const qint64 desde = std::min<qint64>(1000 * completadas_.size(), total - 1000);
        qv::taxes::conAvance(*progreso_, desde, desde + 1000, total, [&] { Calcula(grid, edoCta); });
    } else {
        Calcula(grid, edoCta);
    }
    m->avisaFilas(0, d.filas - 1);
    // The callbacks capture the grid pointer and look up the layout at each call, so they follow a
    // later rebuild of the same grid.
    m->editable = [this, grid](int col, int fila) { return Editable(grid, col, fila); };
    m->editado = [this, grid](int col, int fila, const QString &t) { return Editado(grid, col, fila, t); };
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
    if (enEjecucion_ && progreso_) {
        // Reached only when Calcula has returned. A cancelled computation leaves by exception, so
        // its grid stays out of the list and btnEjecutarClick empties it.
        completadas_ << grid;
        progreso_->avanza(std::min<qint64>(1000 * completadas_.size(), 1000 * std::max(1, RejillasPorCalcular())));
    }
}

// Hands out the next free computed column and writes its month and type. siguiente belongs to the
// caller and moves on by one at each success. The result 0 means no layout or no place left; it
// can't be mistaken for a data column because column 0 holds the labels.
int MarcoDeterminacion::ColumnaComputada(QTableView *grid, int &siguiente, int mes, const QString &tipoDeclaracion) {
    const Disposicion *d = DisposicionDe(grid);
    if (!d || siguiente >= d->colReserva) return 0;
    const int col = siguiente++;
    PonCelda(grid, col, FilaMes(), mayus(func->NombreMes(mes)));
    PonCelda(grid, col, FilaTipo(),
             tipoDeclaracion == QLatin1String("Complementaria") ? QStringLiteral("COMPL.") : mayus(tipoDeclaracion));
    return col;
}

// Fills the previous-payment rows of a computed column. A normal declaration has no earlier
// payment and gets "---", which fechaDeTexto reads as no date and Numero as zero. For any other
// type the net is what remains of aPagar, never below zero: 5,000 due with 3,200 paid earlier
// leaves 1,800, while 3,000 due leaves 0 and a blank cell.
void MarcoDeterminacion::BloqueAnterior(QTableView *grid, int col, int mes, const QString &tipoDeclaracion,
                                        qv::Currency aPagar) {
    const Disposicion *d = DisposicionDe(grid);
    if (!d) return;
    if (mayus(tipoDeclaracion) == QLatin1String("NORMAL")) {
        for (int f = d->filaFechaAnt; f <= d->filaLineaBloque; ++f) PonCelda(grid, col, f, QStringLiteral("---"));
        return;
    }
    // A month without an authorised payment falls back to 01/01/1900 and a zero amount, so the
    // full aPagar becomes the net.
    const Anterior a = anteriores_.value(mes, Anterior{kFechaVacia, {}});
    PonCelda(grid, col, d->filaFechaAnt, a.fecha.toString(QStringLiteral("dd/MM/yyyy")));
    PonCelda(grid, col, d->filaMontoAnt, Enteros(a.importe));
    PonCelda(grid, col, d->filaNeto, Enteros(std::max(qv::Currency(), aPagar - a.importe)));
}

// Needs a grid with a layout, as the pointer is used unchecked. It stops before the hidden rows.
void MarcoDeterminacion::Sombrea(QTableView *grid, int col) {
    const Disposicion *d = DisposicionDe(grid);
    ModeloRejilla *m = Modelo(grid);
    for (int f = FilaTipo(); f < d->filaIdDeclaracion; ++f) m->ponFondo(f, col, col, kSombra);
}

// Also needs a laid out grid. Labels are compared trimmed and in upper case, so the entries of the
// three colour lists have to be written that way to match.
void MarcoDeterminacion::ColoreaConceptos(QTableView *grid) {
    const Disposicion *d = DisposicionDe(grid);
    ModeloRejilla *m = Modelo(grid);
    const int ultima = d->columnas - 1;
    for (int f = 1; f < d->filaIdDeclaracion; ++f) m->ponNegrita(f);
    for (int f = FilaMes(); f <= FilaOperacion(); ++f) m->ponFondo(f, 0, ultima, Amarillo());
    for (int f = P.filasTitulo; f < d->separador; ++f) {
        const QString etiqueta = mayus(Celda(grid, 0, f));
        if (P.amarillos.contains(etiqueta)) m->ponFondo(f, 0, ultima, Amarillo());
        if (P.azules.contains(etiqueta)) m->ponFondo(f, 0, ultima, kAzul);
        if (P.naranjas.contains(etiqueta)) m->ponFondo(f, 0, ultima, QColor(255, 205, 155));
    }
    // This loop includes the separator row, unlike the one above, since that row has a blank label
    // and gets the blue band too.
    if (P.azulSiVacia)
        for (int f = P.filasTitulo; f <= d->separador; ++f)
            if (Celda(grid, 0, f).trimmed().isEmpty()) m->ponFondo(f, 0, ultima, kAzul);
    m->avisaFilas(0, d->filas - 1);
}

// Hides the data columns that were given no month and shows the rest again. Saving and clearing
// skip hidden columns, so without this step the unused places would be taken for declarations
// lacking a date and operation number.
void MarcoDeterminacion::AjustaColumnas(QTableView *grid) {
    const Disposicion *d = DisposicionDe(grid);
    for (int c = 1; c < d->colReserva; ++c) grid->setColumnHidden(c, Celda(grid, c, FilaMes()).trimmed().isEmpty());
}

// --- Editing ----------------------------------------------------------------------

bool MarcoDeterminacion::FilaNormalizada(int fila) const {
    // Tells Editado which concept rows have a typed number rewritten in the row's format; for a
    // row refused here the number is still checked but kept as typed.
    return fila >= P.filasTitulo;
}

// Only data columns, from the payment date row down to the last visible row, can be edited, and
// then only while the column is open. Labels and hidden data stay out of reach.
bool MarcoDeterminacion::Editable(QTableView *grid, int col, int fila) const {
    const Disposicion *d = DisposicionDe(grid);
    if (!d || col < 1 || col >= d->colReserva || fila < FilaFechaPago() || fila >= d->filaIdDeclaracion) return false;
    return ColumnaAbierta(grid, col);
}

void MarcoDeterminacion::Enfoca(QTableView *grid, int col, int fila) {
    auto *pc = findChild<QTabWidget *>(QStringLiteral("PageControl"));
    // The tab that holds the grid is brought forward first, so that the focus lands on a cell the
    // user can see.
    if (pc)
        for (int i = 0; i < pc->count(); ++i)
            if (pc->widget(i)->isAncestorOf(grid)) pc->setCurrentIndex(i);
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(fila, col));
}

// Takes a typed value: checks it, puts it in the format of its row, stores it, marks the column as
// modified and recalculates it. A return of false means the text was refused and no cell was
// changed.
bool MarcoDeterminacion::Editado(QTableView *grid, int col, int fila, const QString &texto) {
    const Disposicion *d = DisposicionDe(grid);
    if (!d) return false;
    QString celda = texto;
    if (fila == FilaFechaPago() || fila == d->filaFechaAnt) {
        // Blank text passes, because fechaDeTexto turns it into a valid date.
        if (!fechaDeTexto(texto).isValid()) {
            qv::ui::message(QStringLiteral("'%1' no es una fecha válida.").arg(texto));
            return false;
        }
        // Blank input stays blank instead of becoming 01/01/1900, since GuardaDeclaraciones reads
        // a blank payment date as not captured. Other dates are rewritten with two digits:
        // 5/3/2024 is stored as 05/03/2024.
        celda = texto.trimmed().isEmpty() ? QString() : fechaDeTexto(texto).toString(QStringLiteral("dd/MM/yyyy"));
    } else {
        const bool concepto = fila >= P.filasTitulo && fila < d->separador;
        const QString tipo = TipoConcepto(grid, fila);
        const bool numerico = (concepto && tipo != QLatin1String("TITULO") && tipo != QLatin1String("PERIODO")) ||
                              fila == d->filaMontoAnt || fila == d->filaNeto;
        if (numerico) {
            QString t = texto;
            // Rates may be shown with a percent sign, which is taken off before conversion.
            // Without one the count is 0 and nothing is removed.
            t.remove(t.indexOf(u'%'), t.contains(u'%') ? 1 : 0);
            qv::Currency v;
            try {
                // Unlike Numero, this conversion throws on bad text, so a typing mistake is told
                // to the user instead of being read as zero.
                v = qv::importeDeTexto(t);
            } catch (const qv::TextConversionError &e) {
                qv::ui::message(e.message());
                return false;
            }
            if (!concepto || FilaNormalizada(fila)) {
                if (tipo == QLatin1String("COEFICIENTE"))
                    celda = Coeficiente(v);
                else if (concepto && (tipo == QLatin1String("TASA") || tipo == QLatin1String("PORCENTAJE")))
                    celda = qv::conMascara(v, 2) + (P.tasaConPorcentaje ? QStringLiteral("%") : QString());
                else
                    celda = Enteros(v);
            }
        }
    }
    ModeloRejilla *m = Modelo(grid);
    m->ponCelda(col, fila, celda);
    // GuardaDeclaraciones needs this mark to send an authorised column again; without it a
    // corrected column would be skipped.
    m->ponCelda(col, d->filaModifica, QStringLiteral("Modifica"));
    if (ColumnaAbierta(grid, col)) RecalculaColumna(grid, col);
    m->avisaFilas(0, d->filas - 1);
    return true;
}

// --- Modify key, clearing, export, printing ---------------------------------------------

void MarcoDeterminacion::btnModificarClick() {
    auto *l = findChild<QLabel *>(QStringLiteral("stxEsModificable"));
    // Editing is locked again before the key is asked for, so a cancelled dialog or a wrong key
    // leaves authorised columns closed even if they were open before.
    EsModificable = false;
    if (l) l->setVisible(false);
    const std::optional<QString> clave = qv::ui::inputBox(
        QStringLiteral("SE REQUIERE CONTRASEÑA"), QStringLiteral("Introduzca la contraseña para modificar:"), {}, true);
    if (!clave) return;
    // A firm without a modify key unlocks nothing: an empty answer is no key.
    if (dbmAdministrativo->ClaveModificar.isEmpty() || *clave != dbmAdministrativo->ClaveModificar) {
        qv::ui::message(QStringLiteral("La clave no es correcta"));
        return;
    }
    // The flag applies to both grids, and LeeColumna passes it on with each declaration as
    // autorizaCP.
    EsModificable = true;
    if (l) l->setVisible(true);
}

// Blanks the visible data cells of both grids but keeps the layout. The columns from colReserva on
// are left alone because they hold the concept types and ids that later edits and saves read.
void MarcoDeterminacion::btnCancelarClick() {
    PonTitulos(false, true);
    for (QTableView *g : {grdEdoCta, grdCheque}) {
        if (!g) continue;
        ModeloRejilla *m = Modelo(g);
        const Disposicion *d = DisposicionDe(g);
        const int hasta = d ? d->filaIdDeclaracion : m->rowCount();
        const int colHasta = d ? d->colReserva : m->columnCount();
        for (int f = FilaMes(); f < hasta; ++f)
            for (int c = 1; c < colHasta; ++c)
                if (!g->isColumnHidden(c)) m->ponCelda(c, f, QString());
        m->avisaFilas(0, m->rowCount() - 1);
    }
}

void MarcoDeterminacion::btnEnviarXLSClick() {
    QTableView *g = GridActivo();
    const QString prefijo = g == grdCheque ? P.prefijoCheque : P.prefijoEdoCta;
    g->resizeRowsToContents();
    ExportaExcel(g, prefijo + QString::number(Ejercicio) + QStringLiteral(" ") + mayus(NombreEmpresa), {});
}

void MarcoDeterminacion::btnVistaPreviaClick() {
    VistaPrevia(GridActivo(), {P.tituloImpreso + QString::number(Ejercicio)}, true);
}

void MarcoDeterminacion::btnImprimirClick() {
    Imprime(GridActivo(), {P.tituloImpreso + QString::number(Ejercicio)}, true);
}

void MarcoDeterminacion::btnSalirClick() {
    close();
}

// --- Saving -----------------------------------------------------------------------

void MarcoDeterminacion::btnGuardarClick() {
    // GuardaDeclaraciones reports through SeGuardo, HuboError and MensajesError. When neither flag
    // is set nothing is said here, which keeps a column refused by LeeColumna from being reported
    // twice.
    GuardaDeclaraciones(GridActivo());
    if (SeGuardo)
        qv::ui::message(QStringLiteral("Se registró correctamente la declaración"));
    else if (HuboError)
        qv::ui::message(MensajesError.trimmed().isEmpty()
                            ? QStringLiteral("Hubo errores en el registro de la declaración")
                            : MensajesError);
}

// Reads what a column sends; a month outside the year, a date that is none
// or a previous payment above the amount to pay is told with the focus on
// its cell, and nothing is sent.
bool MarcoDeterminacion::LeeColumna(QTableView *grid, int col, Columna &c) {
    const Disposicion *d = DisposicionDe(grid);
    c.col = col;
    Tfunc::Declaracion &x = c.d;
    // A column without a stored declaration has a blank id cell, and toInt turns that into 0.
    x.idDeclaracion = Celda(grid, col, d->filaIdDeclaracion).trimmed().toInt();
    x.idDecCatalogo = IDDecCatalogo;
    x.idEmpresa = dbmAdministrativo->IDEmpresa;
    x.idSucursal = dbmAdministrativo->IDSucursal;
    x.ejercicio = Ejercicio;
    // The column keeps its month only as a name, so it is turned back into a number here and has
    // to match what NombreMes wrote.
    x.mes = func->NumeroMes(Celda(grid, col, FilaMes()));
    if (x.mes < 1 || x.mes > 12) {
        qv::ui::message(QStringLiteral("Debe seleccionar un mes válido. "));
        Enfoca(grid, col, FilaMes());
        return false;
    }
    // Anything but NORMAL goes out as Complementaria, the shortened label COMPL. included.
    x.tipoDeclaracion = mayus(Celda(grid, col, FilaTipo())) == QLatin1String("NORMAL")
                            ? QStringLiteral("Normal")
                            : QStringLiteral("Complementaria");
    // The "---" of a normal declaration passes this check and is sent as 01/01/1900.
    for (const int f : {FilaFechaPago(), d->filaFechaAnt}) {
        if (!fechaDeTexto(Celda(grid, col, f)).isValid()) {
            qv::ui::message(QStringLiteral("'%1' no es una fecha válida.").arg(Celda(grid, col, f)));
            Enfoca(grid, col, f);
            return false;
        }
    }
    x.fechaPago = QDateTime(fechaDeTexto(Celda(grid, col, FilaFechaPago())), QTime(0, 0));
    x.fechaPagoAnt = QDateTime(fechaDeTexto(Celda(grid, col, d->filaFechaAnt)), QTime(0, 0));
    x.numOperacion = Celda(grid, col, FilaOperacion()).trimmed();
    x.cantidadPagarAnt = N(grid, col, d->filaMontoAnt);
    const qv::Currency aPagar = N(grid, col, P.filaImporte);
    // The second condition lets through a column with no earlier payment and a negative amount to
    // pay: 0 is greater than -50, but not greater than 0, so it is accepted and cantidadPagar
    // becomes 0.
    if (x.cantidadPagarAnt > aPagar && x.cantidadPagarAnt > qv::Currency()) {
        qv::ui::message(
            QStringLiteral("El monto pagado con anterioridad es mayor que la cantidad a pagar del mes de %1.")
                .arg(Celda(grid, col, FilaMes()).trimmed()));
        Enfoca(grid, col, d->filaMontoAnt);
        return false;
    }
    x.cantidadPagar = std::max(qv::Currency(), aPagar - x.cantidadPagarAnt);
    // A declaration counts as authorised only with a real payment date and an operation number;
    // 01/01/1900 is not enough.
    x.autorizado = x.fechaPago.date() > QDate(1900, 1, 1) && !x.numOperacion.isEmpty();
    x.autorizaCP = EsModificable;
    x.lineaCaptura = Celda(grid, col, P.filaLineaCaptura).trimmed();
    const int primera = P.primeraFilaGuardada > 0 ? P.primeraFilaGuardada : P.filasTitulo;
    // orden advances for skipped rows too, so it follows the position in the grid and not the
    // number of lines sent. Starting at 1, if the first row has no id, the second is sent with
    // orden 2.
    for (int f = primera, orden = P.ordenInicial; f < d->separador; ++f, ++orden) {
        const int id = Celda(grid, d->colId, f).toInt();
        if (id <= 0) continue;
        const QString tipo = TipoConcepto(grid, f);
        // Titles and periods are sent as lines as well, with a zero amount, because their cells
        // hold text or nothing.
        const bool sinImporte = tipo == QLatin1String("TITULO") || tipo == QLatin1String("PERIODO");
        c.lineas << Columna::Linea{orden, id, Celda(grid, 0, f).trimmed(),
                                   sinImporte ? qv::Currency() : N(grid, col, f)};
    }
    return true;
}

// Stores the header first, since its new id is what ties the lines to it. It neither opens nor
// commits a transaction: the caller does, and a false return tells it not to commit what was
// written so far. An id of zero or less counts as failure for header and lines alike.
bool MarcoDeterminacion::GuardaColumna(QTableView *, const Columna &c) {
    const int id = func->AltaDeclaraciones(c.d);
    if (id <= 0) {
        MensajesError = func->MensajeError + QStringLiteral(". ");
        return false;
    }
    for (const Columna::Linea &l : c.lineas) {
        if (func->AltaDeclaracionesDet(id, l.orden, l.nombre, l.idConcepto, l.importe) <= 0) {
            MensajesError = func->MensajeError + QStringLiteral(". ");
            return false;
        }
    }
    return true;
}

// Works in two passes, first reading and checking all columns and then writing them, so that a
// wrong cell in the last column stops the save before the first one is stored.
void MarcoDeterminacion::GuardaDeclaraciones(QTableView *grid) {
    HuboError = false;
    SeGuardo = false;
    MensajesError.clear();
    const Disposicion *d = DisposicionDe(grid);
    if (!d) {
        HuboError = true;
        MensajesError = QStringLiteral("Debe capturar el número de operación y la fecha de pago. ");
        return;
    }
    // Every column to send is read and checked before anything is written.
    QList<Columna> columnas;
    for (int col = 1; col < d->colReserva; ++col) {
        if (grid->isColumnHidden(col)) continue;
        // An authorised column is sent again only if editing is unlocked and Editado marked it as
        // changed; a column not yet authorised goes on to the next checks.
        if (!Celda(grid, col, d->filaAutorizado).trimmed().isEmpty() &&
            !(EsModificable && !Celda(grid, col, d->filaModifica).trimmed().isEmpty()))
            continue;
        // A column lacking its date or operation number is left out without stopping the others.
        // The error flag stays set, but btnGuardarClick looks at SeGuardo first, so the message
        // appears only when no column was saved as authorised.
        if (Celda(grid, col, FilaFechaPago()).trimmed().isEmpty() ||
            Celda(grid, col, FilaOperacion()).trimmed().isEmpty()) {
            MensajesError = QStringLiteral("Debe capturar el número de operación y la fecha de pago. ");
            HuboError = true;
            continue;
        }
        Columna c;
        if (!LeeColumna(grid, col, c)) {
            // Told already, with the focus on its cell.
            HuboError = false;
            MensajesError.clear();
            return;
        }
        columnas << c;
    }
    // Each column is its declaration with its lines, all or nothing; a
    // refusal stops the save, the columns before it staying saved.
    auto &cnn = func->Conexion();
    for (const Columna &c : columnas) {
        bool ok = false;
        {
            // Declared outside the try block so that it outlives the transaction: unidad is
            // finished, committed or not, before avisos goes out of scope, and both are gone
            // before the focus moves.
            qv::ui::DeferredMessages avisos;
            try {
                qv::db::Transaction unidad(cnn);
                ok = GuardaColumna(grid, c);
                if (ok) unidad.commit();
            } catch (const qv::db::DbError &e) {
                MensajesError = e.text() + QStringLiteral(". ");
                ok = false;
            }
        }
        if (!ok) {
            HuboError = true;
            Enfoca(grid, c.col, FilaFechaPago());
            return;
        }
        // The operation number was required above, so this leaves out columns whose date is
        // 01/01/1900 or earlier. They have been stored but stay open and unmarked in the grid.
        if (!c.d.autorizado) continue;
        ModeloRejilla *m = Modelo(grid);
        m->ponCelda(c.col, FilaFechaPago(), c.d.fechaPago.date().toString(QStringLiteral("dd/MM/yyyy")));
        m->ponCelda(c.col, FilaOperacion(), c.d.numOperacion);
        // Any non-blank text would do here, since only its presence is tested. It closes the
        // column without reading the year again.
        m->ponCelda(c.col, d->filaAutorizado, QStringLiteral("-1"));
        // With the mark gone, a second save skips this column until it is edited again, even while
        // editing is unlocked.
        m->ponCelda(c.col, d->filaModifica, QString());
        Sombrea(grid, c.col);
        m->avisaFilas(0, d->filas - 1);
        SeGuardo = true;
    }
}
