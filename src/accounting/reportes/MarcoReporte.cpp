/*
 * Lays out report grids, reads and checks the period that drives a run, and sends a filled grid to
 * a workbook, a preview or paper. A `Rejilla` record per grid, keyed by the view's pointer, holds
 * the heading merges, the data merges and the border functions, while the texts live in the grid's
 * model. PreparaRejilla must come first for a grid: it creates both, and the row, title and print
 * methods then work from them. A run clears the data rows, fills them and may merge cells; Reporte
 * later combines model and record for printing.
 */
#include "accounting/reportes/MarcoReporte.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/money/AmountText.h"
#include "platform/money/Currency.h"
#include "platform/report/ReportError.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/sheet/ReporteRejilla.h"
#include "platform/ui/BordesCelda.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QShowEvent>
#include <QTableView>

// The frame's sides are the ones the grids' one border painter draws.
static_assert(int(MarcoReporte::Arriba) == qv::ui::BordeArriba && int(MarcoReporte::Izquierda) == qv::ui::BordeIzquierda &&
              int(MarcoReporte::Derecha) == qv::ui::BordeDerecha && int(MarcoReporte::Abajo) == qv::ui::BordeAbajo);

// `Qt::Window` keeps it a separate window even with a parent. Closing deletes the object, so it
// must be created with `new`, and a pointer kept elsewhere dangles after the close.
MarcoReporte::MarcoReporte(QWidget *parent) : QWidget(parent, Qt::Window) {
    setAttribute(Qt::WA_DeleteOnClose);
}

// The search for children is recursive, so fields nested in panels are reached too. Only
// connections whose receiver or context is this window are cut.
MarcoReporte::~MarcoReporte() {
    // The window's own parts are gone by now, but its fields live on until
    // QWidget frees them, and the one with the focus reports losing it as the
    // window hides: no handler of this window may run then (a year field's
    // exit would read freed grids).
    for (QObject *hijo : findChildren<QObject *>()) disconnect(hijo, nullptr, this, nullptr);
}

// FormShow is called from here because a virtual call in the base constructor would not reach the
// derived window's override. Spontaneous events, such as restoring a minimized window, don't
// count, and the flag is set before the call so that a show caused by FormShow itself can't run it
// again.
void MarcoReporte::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (!event->spontaneous() && !mostrado_) {
        mostrado_ = true;
        FormShow();
    }
}

ModeloRejilla *MarcoReporte::PreparaRejilla(QTableView *grid, int columnas, int filasFijas, const QString &empresa,
                                            const QString &titulo, const QList<Encabezado> &encabezados,
                                            const QList<int> &anchos) {
    auto *m = new ModeloRejilla(columnas, grid);
    m->filasFijas = filasFijas;
    // One row more than the fixed ones: with 4 fixed rows, rows 0-3 are titles and headings and
    // row 4 is the blank data row.
    for (int r = 0; r <= filasFijas; ++r) m->agregaFila();
    m->ponCelda(0, 0, empresa);
    m->ponCelda(0, 1, titulo);
    Rejilla &r = rejillas_[grid];
    // Preparing a grid again drops its former merges and border functions, so PonBordes and
    // PonBordesImpresion must be called after this method.
    r = Rejilla{};
    r.filasFijas = filasFijas;
    if (ConTitulos(filasFijas)) r.spans << Encabezado{0, 0, {}, 1, columnas} << Encabezado{1, 0, {}, 1, columnas};
    // Headings are written after company and title, so in a list with one or two fixed rows a
    // heading at the same cell replaces them.
    for (const Encabezado &e : encabezados) {
        m->ponCelda(e.columna, e.fila, e.texto);
        if (e.filas > 1 || e.columnas > 1) r.spans << e;
    }
    QAbstractItemModel *anterior = grid->model();
    grid->setModel(m);
    // A view doesn't delete the model it replaces. Only one parented to this grid is ours to
    // remove.
    if (anterior && anterior->parent() == grid) anterior->deleteLater();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    grid->setWordWrap(true);
    grid->horizontalHeader()->setVisible(false);
    grid->verticalHeader()->setVisible(false);
    grid->verticalHeader()->setDefaultSectionSize(21);
    for (int c = 0; c < anchos.size(); ++c) grid->setColumnWidth(c, anchos[c]);
    for (int f = 0; f < filasFijas; ++f) grid->setRowHeight(f, 32);
    // The painter looks the border function up on each request, so one given later through
    // PonBordes works without installing the painter again.
    qv::ui::ponBordes(grid, [this, grid](int columna, int fila) { return Bordes(grid, columna, fila); });
    AplicaUniones(grid);
    return m;
}

// The cast is unchecked: the grid must already carry the model PreparaRejilla gave it.
ModeloRejilla *MarcoReporte::Modelo(const QTableView *grid) {
    return static_cast<ModeloRejilla *>(grid->model());
}

void MarcoReporte::AplicaUniones(QTableView *grid) {
    const Rejilla &r = rejillas_[grid];
    grid->clearSpans();
    for (const Encabezado &e : r.spans) grid->setSpan(e.fila, e.columna, e.filas, e.columnas);
    for (const Encabezado &e : r.unionesDatos) grid->setSpan(e.fila, e.columna, e.filas, e.columnas);
    for (int f = 0; f < r.filasFijas; ++f) grid->setRowHeight(f, 32);
}

void MarcoReporte::QuitaRenglones(QTableView *grid) {
    ModeloRejilla *m = Modelo(grid);
    m->inicia();
    m->recorta(m->filasFijas);
    m->termina();
    // Data merges are kept by row number; left in place, they would fall on unrelated rows of the
    // next run.
    rejillas_[grid].unionesDatos.clear();
    AplicaUniones(grid);
}

void MarcoReporte::DejaRenglonVacio(QTableView *grid) {
    QuitaRenglones(grid);
    ModeloRejilla *m = Modelo(grid);
    m->inicia();
    m->agregaFila();
    m->termina();
}

void MarcoReporte::UneCeldas(QTableView *grid, int fila, int columna, int columnas) {
    rejillas_[grid].unionesDatos << Encabezado{fila, columna, {}, 1, columnas};
    grid->setSpan(fila, columna, 1, columnas);
}

void MarcoReporte::PonTitulo(QTableView *grid, const QString &titulo) {
    ModeloRejilla *m = Modelo(grid);
    m->ponCelda(0, 1, titulo);
    // `ponCelda` takes column then row, but `index` takes row then column: both name row 1, column
    // 0.
    const QModelIndex i = m->index(1, 0);
    emit m->dataChanged(i, i);
}

void MarcoReporte::PonBordes(QTableView *grid, std::function<int(int, int)> bordes) {
    rejillas_[grid].bordes = std::move(bordes);
}

void MarcoReporte::PonBordesImpresion(QTableView *grid, std::function<int(int, int)> bordes) {
    rejillas_[grid].bordesImpresion = std::move(bordes);
}

int MarcoReporte::Bordes(const QTableView *grid, int columna, int fila) const {
    const auto it = rejillas_.constFind(grid);
    return it != rejillas_.cend() && it->bordes ? it->bordes(columna, fila) : 0;
}

bool MarcoReporte::LeeEntero(QLineEdit *campo, int &valor) {
    return qv::ui::enteroDe(campo, valor);
}

bool MarcoReporte::LeeMes(QLineEdit *edtMes, QLineEdit *edtNomMes) {
    if (!LeeEntero(edtMes, Mes)) return false;
    if (edtNomMes) edtNomMes->setText(func->NombreMes(Mes));
    return Mes >= 1 && Mes <= 12;
}

void MarcoReporte::EjercicioValidadoEnter(QLineEdit *edtEjercicio, QWidget *siguiente) {
    if (!LeeEntero(edtEjercicio, Ejercicio)) return;
    if (!func->ValidaEjercicio(Ejercicio))
        qv::ui::message(func->MensajeError);
    else if (Ejercicio > 0)
        siguiente->setFocus();
}

void MarcoReporte::NombreMesEnter(QLineEdit *edtMes, QWidget *siguiente) {
    if (LeeMes(edtMes, nullptr))
        siguiente->setFocus();
    else
        qv::ui::message(QStringLiteral("Capture un número de mes válido"));
}

// The year is checked first, so one message at most appears. The first year accepted is 1901;
// without `conMes`, Mes may hold anything.
bool MarcoReporte::PeriodoValido(bool conMes) const {
    if (Ejercicio <= 1900) {
        qv::ui::message(QStringLiteral("Capture un ejercicio válido"));
        return false;
    }
    if (conMes && (Mes < 1 || Mes > 12)) {
        qv::ui::message(QStringLiteral("Capture un mes válido"));
        return false;
    }
    return true;
}

bool MarcoReporte::LeePeriodo(QLineEdit *edtEjercicio, QLineEdit *edtMes) {
    if (!LeeEntero(edtEjercicio, Ejercicio) || (edtMes && !LeeEntero(edtMes, Mes))) return false;
    // The focus follows the same order as the messages: year 0 with month 13 goes to the year
    // field, 2024 with month 13 to the month field.
    if (PeriodoValido(edtMes != nullptr)) return true;
    (Ejercicio <= 1900 || !edtMes ? edtEjercicio : edtMes)->setFocus();
    return false;
}

QDate MarcoReporte::FechaDeCampo(const QLineEdit *campo) {
    QString texto = campo->text();
    // The slashes are removed from a copy; the parse below needs them and reads the field again.
    // "31/02/2024" gives an invalid date.
    if (texto.remove(u'/').trimmed().isEmpty()) return QDate(1900, 1, 1);
    return QDate::fromString(campo->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
}

QString MarcoReporte::NombreMesMayus(int mes) const {
    return func->NombreMes(mes).toUpper();
}

// February gives 29 for 2024 and 28 for 2023; month 13 gives 0.
int MarcoReporte::DiasDelMes(int ejercicio, int mes) {
    const QDate d(ejercicio, mes, 1);
    return d.isValid() ? d.daysInMonth() : 0;
}

QString MarcoReporte::Importe(qint64 diezmilesimos) {
    return qv::conMascara(qv::Currency::fromRaw(diezmilesimos));
}

// "1,234.50" loses its comma and gives 12345000.
qint64 MarcoReporte::ImporteDeCelda(const QString &texto) {
    QString t = texto.trimmed();
    t.remove(u',');
    if (t.isEmpty() || t == QLatin1String("-")) return 0;
    return qv::Currency::fromString(t).raw();
}

void MarcoReporte::ExportaExcel(QTableView *grid, const QString &propuesto, const QSet<int> &columnasImporte) {
    const QString archivo =
        ReporteRejilla::archivoParaGuardar(this, propuesto.isEmpty() ? QString() : propuesto + QStringLiteral(".xlsx"),
                                           QStringLiteral("Libro de Excel (*.xlsx)"), QStringLiteral("xlsx"));
    // A cancelled save dialog writes nothing: a workbook under a name the
    // user turned down would surprise more than it helps.
    if (archivo.isEmpty()) return;
    ReporteRejilla::conAviso([&] {
        ReporteRejilla::exportaExcel(*grid, archivo, columnasImporte);
        // Set after the write, so an export that throws leaves the previous name.
        ArchivoExportado = archivo;
    });
}

std::unique_ptr<ReporteRejilla> MarcoReporte::Reporte(QTableView *grid, const QStringList &titulos, bool horizontal) {
    // The record is copied, so borders or merges changed later don't reach this report. The model
    // is held by plain pointer, so the report must not be used once the grid's model is gone.
    const Rejilla r = rejillas_.value(grid);
    QStringList lineas{ReporteRejilla::lineaFechaImpresion(Hoy()), dbmAdministrativo->RazonSocial.toUpper()};
    lineas << titulos;
    auto rep = std::make_unique<ReporteRejilla>(*grid, r.filasFijas, lineas, horizontal);
    ModeloRejilla *m = Modelo(grid);
    rep->negrita = [m](int fila) { return m->esNegrita(fila); };
    if (r.bordesImpresion) rep->bordes = r.bordesImpresion;
    // A column's printed heading: every heading row's text over it, the
    // merged upper title ("SALDOS INICIALES") above its own ("DEUDOR").
    rep->encabezado = [m, r](int col) {
        QStringList partes;
        // With 4 fixed rows, rows 2 and 3 are read: a title merged over two columns in row 2 and
        // "DEUDOR" in row 3 print as two lines. A heading merged down both rows yields the same
        // text twice and is kept once.
        for (int f = ConTitulos(r.filasFijas) ? 2 : 0; f < r.filasFijas; ++f) {
            QString t;
            for (const Encabezado &e : r.spans)
                if (f >= e.fila && f < e.fila + e.filas && col >= e.columna && col < e.columna + e.columnas)
                    t = m->celda(e.columna, e.fila);
            if (t.isNull()) t = m->celda(col, f);
            if (!t.isEmpty() && (partes.isEmpty() || partes.last() != t)) partes << t;
        }
        return partes.join(u'\n');
    };
    return rep;
}

void MarcoReporte::VistaPrevia(QTableView *grid, const QStringList &titulos, bool horizontal) {
    // Building the report inside the lambda puts its errors under `conAviso` too; the temporary
    // lives until `vistaPrevia` returns.
    ReporteRejilla::conAviso([&] { Reporte(grid, titulos, horizontal)->vistaPrevia(this); });
}

void MarcoReporte::Imprime(QTableView *grid, const QStringList &titulos, bool horizontal) {
    ReporteRejilla::conAviso([&] { Reporte(grid, titulos, horizontal)->imprime(this); });
}
