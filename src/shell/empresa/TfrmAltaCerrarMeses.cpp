/*
 * Shows the months of one fiscal year in a grid, lets the user mark them closed with a closing
 * date, and saves them all in one transaction. btnEjecutarClick fills the grid from the database
 * and btnGuardarClick reads the cells back, so between the two the grid is the only copy of the
 * user's changes. What may be edited depends on each row's tick and on EsModificable, the
 * permission granted by the modify key; ajustaFila turns both into cell flags and must run again
 * whenever either changes.
 */
#include "shell/empresa/TfrmAltaCerrarMeses.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/os/PasswordHash.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaCerrarMeses.h"

#include <QHeaderView>
#include <QShowEvent>
#include <QTableWidget>

// Set by the creator that QV_REGISTRA_VENTANA registers, and reset to null when the window is
// destroyed.
TfrmAltaCerrarMeses *frmAltaCerrarMeses = nullptr;

// No mode fields are declared, so VentanasRegistro::abre throws std::logic_error if a caller
// passes one for this class.
QV_REGISTRA_VENTANA(TfrmAltaCerrarMeses, frmAltaCerrarMeses)

namespace {

// Positions in grdMeses; column 0 is a narrow one that holds no data. ColNumMes is hidden and
// carries the month number, since ColMes shows only the name and saving needs the number.
enum Columna { ColEjercicio = 1, ColMes = 2, ColCerrado = 3, ColFecha = 4, ColNumMes = 5 };
// Used both to write dates into the grid and to parse them back, so a loaded date has to survive
// the round trip.
const QString FormatoFecha = QStringLiteral("dd/MM/yyyy");

}  // namespace

TfrmAltaCerrarMeses::TfrmAltaCerrarMeses(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmAltaCerrarMeses>()) {
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    // Reloj, when set, supplies the current date in place of the system clock; btnGuardarClick
    // follows the same rule.
    Ejercicio = func->Reloj ? func->Reloj().year() : QDate::currentDate().year();
    ui->edtEjercicio->setText(QString::number(Ejercicio));
    QTableWidget *g = ui->grdMeses;
    g->setRowCount(1);
    g->setColumnWidth(0, 30);
    g->setColumnWidth(ColEjercicio, 80);
    g->setColumnWidth(ColMes, 90);
    g->setColumnWidth(ColCerrado, 80);
    g->setColumnWidth(ColFecha, 95);
    g->setColumnHidden(ColNumMes, true);
    g->verticalHeader()->setVisible(false);
    ui->stxEsModificable->setVisible(false);

    connect(ui->btnEjecutar, &QPushButton::clicked, this, &TfrmAltaCerrarMeses::btnEjecutarClick);
    connect(ui->btnModificar, &QPushButton::clicked, this, &TfrmAltaCerrarMeses::btnModificarClick);
    connect(ui->btnGuardar, &QPushButton::clicked, this, &TfrmAltaCerrarMeses::btnGuardarClick);
    connect(ui->btnSalir, &QPushButton::clicked, this, &TfrmAltaCerrarMeses::btnSalirClick);
    connect(ui->edtEjercicio, &QLineEdit::editingFinished, this, &TfrmAltaCerrarMeses::edtEjercicioExit);
    // A change the rule does not allow is put back as it was.
    connect(g, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        // Only the tick decides what a row allows, so edits to the date need no adjustment.
        if (item->column() == ColCerrado) ajustaFila(item->row());
    });
    qv::ui::onEnter(ui->edtEjercicio, [this] { ui->btnEjecutar->click(); });
    for (QPushButton *b : {ui->btnEjecutar, ui->btnModificar, ui->btnGuardar, ui->btnSalir}) qv::ui::enterClicks(b);
}

// The comparison matters when a second instance has been created: the pointer then refers to the
// newer window and must survive the end of the older one.
TfrmAltaCerrarMeses::~TfrmAltaCerrarMeses() {
    if (frmAltaCerrarMeses == this) frmAltaCerrarMeses = nullptr;
}

void TfrmAltaCerrarMeses::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TfrmAltaCerrarMeses::FormShow() {
    ui->edtEjercicio->setFocus();
}

// An empty field counts as year 0. Text that is not a whole number is reported and leaves
// Ejercicio at its last value.
void TfrmAltaCerrarMeses::edtEjercicioExit() {
    const QString t = ui->edtEjercicio->text().trimmed();
    bool ok = true;
    const int e = t.isEmpty() ? 0 : t.toInt(&ok);
    if (!ok) {
        qv::ui::message(QStringLiteral("'%1' no es un número entero válido").arg(t));
        return;
    }
    Ejercicio = e;
}

void TfrmAltaCerrarMeses::btnEjecutarClick() {
    const QString t = ui->edtEjercicio->text().trimmed();
    bool ok = true;
    // The field is parsed again here instead of relying on edtEjercicioExit, so a bad number stops
    // the method before the grid is emptied.
    const int e = t.isEmpty() ? 0 : t.toInt(&ok);
    if (!ok) {
        qv::ui::message(QStringLiteral("'%1' no es un número entero válido").arg(t));
        return;
    }
    Ejercicio = e;
    func->PasarMeses(Ejercicio);
    QTableWidget *g = ui->grdMeses;
    // Keeps itemChanged from running ajustaFila on rows that are only half filled; the loop at the
    // end adjusts them once they are complete.
    const QSignalBlocker bloqueo(g);
    g->setRowCount(0);
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT ejercicio, mes, cerrado, fechacierre, fechamodificado FROM \"mes cierres\" "
                                   "WHERE idempresa = :e AND ejercicio = :y ORDER BY ejercicio, mes"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa).bind(QStringLiteral("y"), Ejercicio);
    for (q.open(); !q.eof(); q.next()) {
        const int fila = g->rowCount();
        g->insertRow(fila);
        const int mes = q.field(QStringLiteral("mes")).asInteger();
        // Even the empty cell gets an item, because a cell without one takes the table's default
        // flags, which allow editing, and ajustaFila can set flags only on items.
        g->setItem(fila, 0, new QTableWidgetItem);
        g->setItem(fila, ColEjercicio,
                   new QTableWidgetItem(QString::number(q.field(QStringLiteral("ejercicio")).asInteger())));
        g->setItem(fila, ColMes, new QTableWidgetItem(func->NombreMes(mes)));
        auto *cerrado = new QTableWidgetItem;
        cerrado->setCheckState(q.field(QStringLiteral("cerrado")).asBoolean() ? Qt::Checked : Qt::Unchecked);
        g->setItem(fila, ColCerrado, cerrado);
        const QDate fecha = q.field(QStringLiteral("fechacierre")).asDate();
        // A null date and anything up to and including 01/01/1900 appear as blank; 02/01/1900
        // would be the first date shown.
        g->setItem(fila, ColFecha,
                   new QTableWidgetItem(fecha.isValid() && fecha > QDate(1900, 1, 1) ? fecha.toString(FormatoFecha)
                                                                                     : QString()));
        g->setItem(fila, ColNumMes, new QTableWidgetItem(QString::number(mes)));
    }
    // Leaves one blank row without items when the year has no months; ajustaFila returns at once
    // on such a row.
    if (g->rowCount() == 0) g->setRowCount(1);
    for (int f = 0; f < g->rowCount(); ++f) ajustaFila(f);
}

// The tick and the date share one rule: an open month can be edited, a closed one only while
// EsModificable is true. A row without a tick item counts as open.
bool TfrmAltaCerrarMeses::grdMesesCanEditCell(int fila, int columna) const {
    if (columna != ColCerrado && columna != ColFecha) return false;
    const QTableWidgetItem *c = ui->grdMeses->item(fila, ColCerrado);
    const bool cerrado = c && c->checkState() == Qt::Checked;
    return !cerrado || EsModificable;
}

// The flags of a row follow the rule above; the month as last seen stays in
// the item's data so that a change the rule forbids can be put back.
void TfrmAltaCerrarMeses::ajustaFila(int fila) {
    QTableWidget *g = ui->grdMeses;
    QTableWidgetItem *c = g->item(fila, ColCerrado);
    if (!c) return;
    // The calls below change items and would emit itemChanged, which leads back into this method.
    // The blocker restores the earlier state on leaving, so it also nests inside the one of
    // btnEjecutarClick.
    const QSignalBlocker bloqueo(g);
    const QVariant antes = c->data(Qt::UserRole);
    // A freshly loaded row has no stored state, so its tick is taken as it is. Later, a stored
    // Checked that turns Unchecked without permission is set back, while a stored Unchecked that
    // turns Checked is accepted and locks the row, date included, until permission is given.
    if (antes.isValid() && antes.toInt() == Qt::Checked && c->checkState() != Qt::Checked && !EsModificable)
        c->setCheckState(Qt::Checked);
    // Stored after the possible restore, so that the next change is compared with the accepted
    // state and not with the refused one.
    c->setData(Qt::UserRole, int(c->checkState()));
    const bool editable = grdMesesCanEditCell(fila, ColCerrado);
    c->setFlags(editable ? (Qt::ItemIsEnabled | Qt::ItemIsUserCheckable) : Qt::ItemIsEnabled);
    for (int col : {0, int(ColEjercicio), int(ColMes), int(ColNumMes)})
        if (QTableWidgetItem *i = g->item(fila, col)) i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (QTableWidgetItem *f = g->item(fila, ColFecha))
        f->setFlags(editable ? (Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable)
                             : (Qt::ItemIsEnabled | Qt::ItemIsSelectable));
}

// Setting EsModificable through here keeps the label and the cell flags in step with it. Ticks
// removed while it was true are already stored as the accepted state, so going back to false does
// not undo them.
void TfrmAltaCerrarMeses::ponModificable(bool modificable) {
    EsModificable = modificable;
    ui->stxEsModificable->setVisible(modificable);
    for (int f = 0; f < ui->grdMeses->rowCount(); ++f) ajustaFila(f);
}

// The accountant's modify key is stored as a salted hash: the typed key is
// checked against it in constant time and never shown.
bool TfrmAltaCerrarMeses::PideClaveModificar(const QString &pregunta) {
    const QString guardada = dbmAdministrativo->ClaveModificar;
    if (guardada.isEmpty()) return true;
    // Cancelling the box gives an empty text, which is then refused like a wrong key.
    const QString tecleada =
        qv::ui::inputBox(QStringLiteral("SE REQUIERE CONTRASEÑA"), pregunta, QString(), true).value_or(QString());
    if (!tecleada.isEmpty() && qv::os::PasswordHash::verify(tecleada, guardada)) return true;
    qv::ui::message(QStringLiteral("La clave no es correcta"));
    return false;
}

void TfrmAltaCerrarMeses::btnModificarClick() {
    // Permission is withdrawn before asking, so a wrong or cancelled key leaves the closed months
    // locked even if they were open to changes before.
    ponModificable(false);
    if (PideClaveModificar(QStringLiteral("Introduzca la contraseña para modificar:"))) ponModificable(true);
}

// A missing cell and a text that is not a number both give 0.
int TfrmAltaCerrarMeses::enteroCelda(int fila, int columna) const {
    const QTableWidgetItem *i = ui->grdMeses->item(fila, columna);
    return i ? i->text().trimmed().toInt() : 0;
}

void TfrmAltaCerrarMeses::btnGuardarClick() {
    QTableWidget *g = ui->grdMeses;
    // A closed month needs the day it was closed: the months without one (or
    // with a date that is not one) are named in one message, nothing saved.
    QStringList sinFecha;
    for (int f = 0; f < g->rowCount(); ++f) {
        const QTableWidgetItem *c = g->item(f, ColCerrado);
        const QTableWidgetItem *d = g->item(f, ColFecha);
        if (!c || c->checkState() != Qt::Checked) continue;
        // Besides a blank cell this catches impossible days: "31/02/2024" has the right form but
        // yields an invalid date.
        if (!QDate::fromString(d ? d->text().trimmed() : QString(), FormatoFecha).isValid())
            sinFecha << func->NombreMes(enteroCelda(f, ColNumMes)) + QLatin1Char(' ') +
                            QString::number(enteroCelda(f, ColEjercicio));
    }
    if (!sinFecha.isEmpty()) {
        qv::ui::message(
            QStringLiteral("Capture la fecha de cierre (dd/mm/aaaa) de: %1.").arg(sinFecha.join(QStringLiteral(", "))));
        return;
    }
    // Closing a month changes what every window may save, so the key is
    // asked before any save, not only before a month is opened again.
    if (!EsModificable) btnModificarClick();
    // Returns without a message of its own, since PideClaveModificar has already told the user
    // that the key was refused.
    if (!EsModificable) return;
    // Every month in one unit of work: a refusal keeps the closings as they
    // were and shows the procedure's message once it has rolled back.
    const QDate hoy = func->Reloj ? func->Reloj() : QDate::currentDate();
    // An error text stops the loop, holds back the commit and is shown at the end. It is declared
    // outside the try block so that it outlives the transaction.
    QString error;
    try {
        qv::db::Transaction operacion(func->Conexion());
        for (int f = 0; f < g->rowCount() && error.isEmpty(); ++f) {
            const QTableWidgetItem *c = g->item(f, ColCerrado);
            const QTableWidgetItem *d = g->item(f, ColFecha);
            const QString textoFecha = d ? d->text().trimmed() : QString();
            // A closed month carries the day it was closed (checked above); an
            // open one is dated today, the day of the change.
            const bool cerrado = c && c->checkState() == Qt::Checked;
            const QDate fecha = cerrado ? QDate::fromString(textoFecha, FormatoFecha) : hoy;
            if (func->AltaCierresMes(enteroCelda(f, ColEjercicio), enteroCelda(f, ColNumMes), cerrado,
                                     QDateTime(fecha, QTime(0, 0))) <= 0)
                error = func->MensajeError;
        }
        if (error.isEmpty()) operacion.commit();
    } catch (const qv::db::DbError &e) {
        error = e.text();
    }
    if (!error.isEmpty()) {
        qv::ui::message(error);
        return;
    }
    // The key covers one successful save. After a failure the method has already returned, so the
    // user can correct the grid and save again without typing it anew.
    ponModificable(false);
}

// Because of WA_DeleteOnClose, an accepted close also frees the window.
void TfrmAltaCerrarMeses::btnSalirClick() {
    close();
}
