/*
 * Lists the references registered for one window in a grid and registers the new names typed under
 * them. The opener sets IDForma before the dialog is shown; showing it loads the grid, Enter walks
 * down the name column and adds rows, and the save button passes the unregistered names to
 * func->AltaFormaReferencia. The hidden id column ties these steps together: a row with an id is
 * already registered, a row without one is still to be saved.
 */
#include "shell/menu/TfrmAltaReferenciasForma.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "ui_TfrmAltaReferenciasForma.h"

#include <QHeaderView>
#include <QShowEvent>

namespace {
// The order must match the header labels set in the constructor, since labels are placed by
// position and cells by these values.
enum { ColFijoReferencias = 0, ColReferencia = 1, ColIDReferencias = 2 };
}

TfrmAltaReferenciasForma::TfrmAltaReferenciasForma(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmAltaReferenciasForma>()) {
    ui->setupUi(this);
    QTableWidget *g = ui->grdReferencias;
    g->setColumnCount(3);
    g->setHorizontalHeaderLabels(
        {QString(), QStringLiteral("NOMBRE DE LA REFERENCIA"), QStringLiteral("IDFormaReferencia")});
    g->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    g->verticalHeader()->hide();
    g->setColumnWidth(ColFijoReferencias, 30);
    g->setColumnWidth(ColReferencia, 290);
    g->setColumnHidden(ColIDReferencias, true);
    connect(ui->btnGuardar, &QPushButton::clicked, this, &TfrmAltaReferenciasForma::btnGuardarClick);
    connect(ui->btnSalir, &QPushButton::clicked, this, &TfrmAltaReferenciasForma::btnSalirClick);
    qv::ui::onEnter(g, [this] { siguienteCelda(); });
    qv::ui::enterClicks(ui->btnGuardar);
    qv::ui::enterClicks(ui->btnSalir);
}

TfrmAltaReferenciasForma::~TfrmAltaReferenciasForma() = default;

void TfrmAltaReferenciasForma::ui_nomForma(const QString &nombre) {
    ui->edtNomForma->setText(nombre);
}

// Appends one row at the bottom. Called without arguments it gives a blank row whose name cell can
// be typed in; with an id the name is locked. The grid takes ownership of the three items.
void TfrmAltaReferenciasForma::agregaFila(const QString &referencia, const QString &id) {
    QTableWidget *g = ui->grdReferencias;
    const int f = g->rowCount();
    g->insertRow(f);
    auto *fijo = new QTableWidgetItem();
    // Enabled alone leaves out the selectable and editable flags, so this cell cannot be typed in.
    fijo->setFlags(Qt::ItemIsEnabled);
    g->setItem(f, ColFijoReferencias, fijo);
    auto *nombre = new QTableWidgetItem(referencia);
    // Registered references are read-only; only new rows are typed.
    if (!id.isEmpty()) nombre->setFlags(nombre->flags() & ~Qt::ItemIsEditable);
    g->setItem(f, ColReferencia, nombre);
    auto *idItem = new QTableWidgetItem(id);
    idItem->setFlags(Qt::ItemIsEnabled);
    g->setItem(f, ColIDReferencias, idItem);
}

void TfrmAltaReferenciasForma::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window. Reloading then would drop the names typed but not yet saved.
    if (!event->spontaneous()) FormShow();
}

void TfrmAltaReferenciasForma::FormShow() {
    if (IDForma <= 0) {
        qv::ui::message(QStringLiteral("No está seleccionada ninguna forma, no se pueden registrar referencias"));
        ui->edtNomForma->clear();
    }
    QTableWidget *g = ui->grdReferencias;
    g->setRowCount(0);
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT idformareferencia, referencia FROM conta_general.\"formas referencias\" "
                                   "WHERE idforma = :f ORDER BY referencia"));
    q.bind(QStringLiteral("f"), IDForma);
    for (q.open(); !q.eof(); q.next())
        agregaFila(q.field(QStringLiteral("referencia")).asString(),
                   q.field(QStringLiteral("idformareferencia")).asString());
    // A window without references still gets one blank row, so there is a cell to type in and the
    // current cell set below is never row -1.
    if (g->rowCount() == 0) agregaFila();
    g->setCurrentCell(g->rowCount() - 1, ColReferencia);
    g->setFocus();
}

void TfrmAltaReferenciasForma::siguienteCelda() {
    // Enter goes down the name column; on the last row it opens a new one.
    QTableWidget *g = ui->grdReferencias;
    // The row is read before the grid grows. With 3 rows and the cursor on row 2, 2 + 1 >= 3
    // appends row 3 and the cursor moves there; from row 0 it just moves to row 1.
    const int f = g->currentRow();
    if (f + 1 >= g->rowCount()) agregaFila();
    g->setCurrentCell(f + 1, ColReferencia);
}

void TfrmAltaReferenciasForma::btnGuardarClick() {
    if (IDForma <= 0) {
        qv::ui::message(QStringLiteral("No está seleccionada ninguna forma, no se pueden registrar referencias"));
        return;
    }
    QTableWidget *g = ui->grdReferencias;
    QString errores;
    bool fallo = false;
    for (int f = 0; f < g->rowCount(); ++f) {
        const QString id = g->item(f, ColIDReferencias) ? g->item(f, ColIDReferencias)->text().trimmed() : QString();
        const QString nombre = g->item(f, ColReferencia) ? g->item(f, ColReferencia)->text().trimmed() : QString();
        // Registered rows and rows left blank are passed over, so the trailing empty row that
        // Enter opens does no harm.
        if (!id.isEmpty() || nombre.isEmpty()) continue;
        // A result of zero or less counts as a failure. The loop goes on, so one rejected name
        // does not stop the rest, and the failures are reported together at the end.
        if (func->AltaFormaReferencia(IDForma, nombre) <= 0) {
            fallo = true;
            errores += QStringLiteral("Error en la ref: ") + nombre + QStringLiteral(". ");
        }
    }
    if (fallo)
        qv::ui::message(errores.trimmed().isEmpty() ? QStringLiteral("Hubo errores en el registro") : errores);
    else
        qv::ui::message(QStringLiteral("Registro completado correctamente"));
}

void TfrmAltaReferenciasForma::btnSalirClick() {
    reject();
}
