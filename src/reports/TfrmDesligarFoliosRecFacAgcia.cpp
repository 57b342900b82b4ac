/*
 * Finds the purchase links of a purchase, receipt or invoice number and removes the ones the user
 * ticks. The radio buttons set the search type and the label of the number box; the search runs a
 * stored procedure and copies its rows into the grid. The removal then works from the grid alone,
 * reading the ticks and the ids kept in two hidden columns. Row 0 holds the headings, and a blank
 * row stands below it when there is nothing to list.
 */
#include "reports/TfrmDesligarFoliosRecFacAgcia.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/TfuncAgencia.h"
#include "data/TstpAgcia.h"
#include "documents/FormatoReporte.h"
#include "platform/db/DbError.h"
#include "platform/db/StoredProc.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Grid.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmDesligarFoliosRecFacAgcia.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QRadioButton>

using namespace qv::documents;

TfrmDesligarFoliosRecFacAgcia *frmDesligarFoliosRecFacAgcia = nullptr;

QV_REGISTRA_VENTANA(TfrmDesligarFoliosRecFacAgcia, frmDesligarFoliosRecFacAgcia)

namespace {

// Grid columns in order. The search writes its values in this same order starting at dFolio, so a
// column added here also needs its place in the headings and in that list of values.
enum ColDesligaAg { dMarca, dFolio, dTipo, dDocumento, dFecha, dTotal, dIDCompra, dIDCompraDet, dColumnas };
const QColor kListadoDesligaAg(216, 228, 248);

// Blank or non-numeric text gives 0, which the removal reads as a row without an id.
int enteroDesligaAg(const QString &texto) {
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    return ok ? v : 0;
}

}  // namespace

TfrmDesligarFoliosRecFacAgcia::TfrmDesligarFoliosRecFacAgcia(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmDesligarFoliosRecFacAgcia>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    PreparaRejilla();
    // clicked answers the user's click but not setChecked, so showEvent calls the handler itself
    // after choosing the first button.
    for (QRadioButton *r : {u->rbPorCompra, u->rbPorRecibo, u->rbPorFactura})
        connect(r, &QRadioButton::clicked, this, [this] { rgpTipoBusquedaClick(); });
    // Enter in the number box only moves to the button; a second Enter searches, unless the number
    // is blank.
    qv::ui::onEnter(u->edtFolio, [u] { u->btnEjecutar->setFocus(); });
    qv::ui::onEnter(u->btnEjecutar, [this, u] {
        if (!u->edtFolio->text().trimmed().isEmpty()) btnEjecutarClick();
    });
    connect(u->btnEjecutar, &QPushButton::clicked, this, [this] { btnEjecutarClick(); });
    connect(u->btnEliminar, &QPushButton::clicked, this, [this] { btnEliminarClick(); });
    connect(u->btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
    connect(u->btnSalir, &QPushButton::clicked, this, [this] { close(); });
}

TfrmDesligarFoliosRecFacAgcia::~TfrmDesligarFoliosRecFacAgcia() {
    // The global pointer is cleared only while it still points at this window, so another instance
    // that has taken it is left alone.
    if (frmDesligarFoliosRecFacAgcia == this) frmDesligarFoliosRecFacAgcia = nullptr;
}

// The headings are ordinary cells in fixed row 0, with Qt's own headers hidden. That is why the
// loops over the results start at row 1.
void TfrmDesligarFoliosRecFacAgcia::PreparaRejilla() {
    qv::ui::Grid *g = ui->grdRelCompras;
    g->setColCount(dColumnas);
    g->setRowCount(1);
    g->setFixedRows(1);
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->setRowHeight(0, 28);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setColWidth(dMarca, 25);
    for (int c = dFolio; c <= dTotal; ++c) g->setColWidth(c, 110);
    g->setColHidden(dIDCompra, true);
    g->setColHidden(dIDCompraDet, true);
    g->setRow(0, {QString(), QStringLiteral("FOLIO COMPRA"), QStringLiteral("TIPO DOCUMENTO"),
                  QStringLiteral("DOCUMENTO No."), QStringLiteral("FECHA"), QStringLiteral("TOTAL"),
                  QStringLiteral("IDCOMPRA"), QStringLiteral("IDCOMPRADET")});
    for (int c = 0; c < dColumnas; ++c)
        if (QTableWidgetItem *i = g->item(0, c)) i->setTextAlignment(Qt::AlignCenter);
    FilaVacia();
}

// Adds a row with an unticked box and no texts. If the user ticks it, its missing ids make the
// removal refuse it.
void TfrmDesligarFoliosRecFacAgcia::FilaVacia() {
    qv::ui::Grid *g = ui->grdRelCompras;
    const int r = g->addRow();
    g->addCheckBox(dMarca, r, false);
}

void TfrmDesligarFoliosRecFacAgcia::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Qt sends this event again when a hidden window is shown. Only the first showing sets the
    // starting choice, so later ones keep the user's search.
    if (mostrado_) return;
    mostrado_ = true;
    ui->rbPorCompra->setChecked(true);
    rgpTipoBusquedaClick();
    ui->edtFolio->setFocus();
}

void TfrmDesligarFoliosRecFacAgcia::closeEvent(QCloseEvent *event) {
    if (parentWidget()) parentWidget()->show();
    QWidget::closeEvent(event);
}

// The caption of the ticked button is also the value sent as pTipoBusqueda, so rewording a button
// in the form changes what the procedure receives.
QString TfrmDesligarFoliosRecFacAgcia::TipoBusqueda() const {
    for (const QRadioButton *r : {ui->rbPorCompra, ui->rbPorRecibo, ui->rbPorFactura})
        if (r->isChecked()) return r->text();
    return QString();
}

// Only an invoice search may leave "CFD" unticked.
void TfrmDesligarFoliosRecFacAgcia::rgpTipoBusquedaClick() {
    auto *u = ui.get();
    u->chkEsElectronica->setVisible(false);
    // Ticked again before the type is looked at, so a box cleared during an invoice search does
    // not stay cleared once it is hidden.
    u->chkEsElectronica->setChecked(true);
    if (u->rbPorRecibo->isChecked())
        u->lblFolio->setText(QStringLiteral("No. Recibo"));
    else if (u->rbPorFactura->isChecked()) {
        u->lblFolio->setText(QStringLiteral("No. Factura"));
        u->chkEsElectronica->setVisible(true);
    } else
        u->lblFolio->setText(QStringLiteral("No. Compra"));
}

void TfrmDesligarFoliosRecFacAgcia::btnEjecutarClick() {
    auto *u = ui.get();
    const QString tipo = TipoBusqueda();
    if (tipo.isEmpty()) {
        qv::ui::message(QStringLiteral("Debe seleccionar un tipo de búsqueda"));
        u->rbPorCompra->setFocus();
        return;
    }
    int folio = 0;
    if (!qv::ui::enteroEn(u->edtFolio, folio)) return;
    if (folio <= 0) {
        qv::ui::message(u->rbPorRecibo->isChecked()    ? QStringLiteral("Debe seleccionar el número de recibo")
                        : u->rbPorFactura->isChecked() ? QStringLiteral("Debe seleccionar el número de factura")
                                                       : QStringLiteral("Debe seleccionar el número de compra"));
        u->edtFolio->setFocus();
        return;
    }
    Folio = folio;
    // The rows are gathered apart from the grid. If the procedure fails halfway, the method
    // returns with the previous listing still on screen.
    QList<QStringList> filas;
    try {
        qv::db::StoredProc &p = stpAgcia->RepRelComprasporFolio;
        p.clearParams();
        p.setParam(QStringLiteral("pTipoBusqueda"), tipo);
        p.setParam(QStringLiteral("pSerie"), QString());
        p.setParam(QStringLiteral("pFolio"), Folio);
        p.setParam(QStringLiteral("pEsElectronica"), u->chkEsElectronica->isChecked());
        p.setParam(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
        p.setParam(QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal);
        p.execute();
        for (; !p.eof(); p.next()) {
            const auto f = [&p](const char *n) { return p.field(QString::fromLatin1(n)); };
            // Seven values, for dFolio to dIDCompraDet. Series and number are joined without a
            // separator: "A" and "15" show as "A15".
            filas << QStringList{f("numcompra").asString(),
                                 f("tipodocumento").asString(),
                                 f("seriedoc").asString() + f("numdoc").asString(),
                                 f("fecha").asDate().toString(QStringLiteral("dd/MM/yyyy")),
                                 formato::miles(f("totalpagar").asCurrency()),
                                 f("idcompra").asString(),
                                 f("idcompradetalle").asString()};
        }
        p.close();
    } catch (const qv::db::DbError &e) {
        qv::ui::message(e.text(), qv::ui::Icon::Error);
        return;
    }
    qv::ui::Grid *g = ui->grdRelCompras;
    // Cutting back to the heading row drops the former results, or the blank row, before the new
    // ones are added.
    g->setRowCount(1);
    for (const QStringList &fila : filas) {
        const int r = g->addRow();
        g->setRow(r, fila, dFolio);
        g->addCheckBox(dMarca, r, false);
        for (int c = dMarca; c <= dIDCompra; ++c) g->setCellColor(c, r, kListadoDesligaAg);
        if (QTableWidgetItem *i = g->item(r, dDocumento)) i->setTextAlignment(Qt::AlignCenter);
        if (QTableWidgetItem *i = g->item(r, dTotal)) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    if (filas.isEmpty()) FilaVacia();
}

void TfrmDesligarFoliosRecFacAgcia::btnEliminarClick() {
    qv::ui::Grid *g = ui->grdRelCompras;
    // This first pass only checks. One ticked row lacking either id stops the whole removal before
    // anything is deleted, and the message names the folios concerned.
    QString rechazados;
    for (int r = 1; r < g->rowCount(); ++r)
        if (g->isChecked(dMarca, r) &&
            (enteroDesligaAg(g->cell(dIDCompra, r)) <= 0 || enteroDesligaAg(g->cell(dIDCompraDet, r)) <= 0))
            rechazados += g->cell(dFolio, r) + QStringLiteral("; ");
    if (!rechazados.isEmpty()) {
        qv::ui::message(QStringLiteral("No se pueden eliminar los folios: ") + rechazados);
        return;
    }
    if (qv::ui::confirmYesNoCancel(QStringLiteral(
            "Se eliminará la relación de los folios seleccionados, ¿Desea continuar?")) != qv::ui::Answer::Yes)
        return;
    TfuncAgencia agencia;
    for (int r = 1; r < g->rowCount(); ++r) {
        if (!g->isChecked(dMarca, r)) continue;
        IDCompra = enteroDesligaAg(g->cell(dIDCompra, r));
        IDCompraDet = enteroDesligaAg(g->cell(dIDCompraDet, r));
        // Each link is removed by its own call, so a failure does not undo or stop the others. A
        // result of 0 or less counts as a failure and takes the tick off, which leaves ticked only
        // the rows really removed.
        if (agencia.EliminarCompraDet(IDCompra, IDCompraDet) <= 0) {
            qv::ui::message(func->MensajeError + QStringLiteral(" ") + g->cell(dFolio, r) + QStringLiteral(". "));
            g->setChecked(dMarca, r, false);
        }
    }
    // Goes from the bottom up because removing a row shifts those below it. With rows 2 and 3
    // ticked, going down would remove 2, move 3 into its place and then look at the old row 4.
    for (int r = g->rowCount() - 1; r >= 1; --r)
        if (g->isChecked(dMarca, r)) g->removeRowAt(r);
    if (g->rowCount() <= 1) FilaVacia();
}

void TfrmDesligarFoliosRecFacAgcia::btnCancelarClick() {
    ui->edtFolio->clear();
    ui->edtFolio->setFocus();
    ui->grdRelCompras->setRowCount(1);
    FilaVacia();
}
