/*
 * Finds a transport figure by name or RFC, shows its details and returns its id to the parent
 * window. FormShow fills the lists on the first show, limited to TipoFigura when the opener has
 * set one. Choosing an entry in either list runs EligeFigura, which aligns the lists and records
 * the id. Closing the window is what delivers it, through closeEvent and FormClose, so the apply
 * button and Escape have the same effect.
 */
#include "freight/TfrmBusquedaFigura.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/ui/EnterKey.h"
#include "pickers/ReceptorCartaPorte.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmBusquedaFigura.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QShortcut>

TfrmBusquedaFigura *frmBusquedaFigura = nullptr;

QV_REGISTRA_VENTANA(TfrmBusquedaFigura, frmBusquedaFigura, QV_MODO(Origen), QV_MODO(TipoFigura))

namespace {
// The entry of a list whose text, trimmed and upper-cased, is `texto`; the
// last one when several are.
int ultimaEntradaFigura(const QComboBox *c, const QString &texto) {
    // Stays -1 without a match, which setCurrentIndex takes as no selection. The text sought must
    // already be trimmed and upper-cased: "OPERADOR" against "Operador", "Propietario", "operador
    // " gives 2.
    int r = -1;
    for (int i = 0; i < c->count(); ++i)
        if (c->itemText(i).trimmed().toUpper() == texto) r = i;
    return r;
}
}  // namespace

TfrmBusquedaFigura::TfrmBusquedaFigura(QWidget *parent)
    : QWidget(parent, Qt::Dialog), ui(std::make_unique<Ui::TfrmBusquedaFigura>()) {
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    auto *u = ui.get();
    // Both lists pass on the id stored in the entry, not its position: after sorting, row 2 of the
    // names and row 2 of the RFCs can be different figures.
    for (QComboBox *c : {u->cbxNomFigura, u->cbxRFCFigura})
        connect(c, &QComboBox::activated, this, [this, c](int i) { EligeFigura(c->itemData(i).toInt()); });
    connect(u->btnAplicar, &QPushButton::clicked, this, &QWidget::close);
    qv::ui::enterClicks(u->btnAplicar);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
}

TfrmBusquedaFigura::~TfrmBusquedaFigura() {
    if (frmBusquedaFigura == this) frmBusquedaFigura = nullptr;
}

void TfrmBusquedaFigura::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Loading again on a later show event would clear the figure selected in the lists.
    if (mostrado_) return;
    mostrado_ = true;
    FormShow();
}

void TfrmBusquedaFigura::FormShow() {
    auto *u = ui.get();
    qv::ui::Lista tipo(u->cbxTipoFigura), nomTipo;
    func->LlenaCatFiguraTransporte(tipo, cbxCveFigura, nomTipo, cbxIDCatCPFigura);
    // The type list shows the descriptions, as the figures name their type.
    u->cbxTipoFigura->clear();
    u->cbxTipoFigura->addItems(nomTipo.items());
    const int elegido =
        TipoFigura.trimmed().isEmpty() ? -1 : ultimaEntradaFigura(u->cbxTipoFigura, TipoFigura.trimmed().toUpper());
    u->cbxTipoFigura->setCurrentIndex(elegido);
    // A type that was preset and found is locked; with none, or one not in the list, the box stays
    // open.
    u->cbxTipoFigura->setEnabled(elegido < 0);

    QString sql = QStringLiteral(
        "SELECT idfiguratransporte, nombrefigura, rfcfigura, cvepais "
        "FROM vista_figuras_transporte");
    // The filter and its bind depend on the same condition, since :t exists just when the clause
    // is added. Without a type, figures of all types are listed.
    if (!TipoFigura.trimmed().isEmpty()) sql += QStringLiteral(" WHERE tipofigura = :t");
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo, sql + QStringLiteral(" ORDER BY tipofigura, numfigura"));
    if (!TipoFigura.trimmed().isEmpty()) q.bind(QStringLiteral("t"), TipoFigura);
    q.open();
    // Emptied first because addItem appends; a second FormShow would otherwise list each figure
    // twice.
    for (QComboBox *c : {u->cbxNomFigura, u->cbxRFCFigura, u->cbxPais}) c->clear();
    for (; !q.eof(); q.next()) {
        const int id = int(q.field(QStringLiteral("idfiguratransporte")).asInt64());
        u->cbxNomFigura->addItem(q.field(QStringLiteral("nombrefigura")).asString(), id);
        u->cbxRFCFigura->addItem(q.field(QStringLiteral("rfcfigura")).asString(), id);
        u->cbxPais->addItem(q.field(QStringLiteral("cvepais")).asString(), id);
    }
    // Each entry keeps its figure's id, so the two lists can be sorted apart.
    u->cbxNomFigura->model()->sort(0);
    // The country list stays in query order, which does no harm because EligeFigura finds its
    // entry by id.
    u->cbxRFCFigura->model()->sort(0);
    // A combo box selects its first entry when filled from empty. Without this reset a figure
    // would appear chosen while IDFiguraTransporte is still 0.
    for (QComboBox *c : {u->cbxNomFigura, u->cbxRFCFigura, u->cbxPais}) c->setCurrentIndex(-1);
    u->cbxNomFigura->setFocus();
}

// Makes one figure the current choice in the three lists and the detail fields. Setting the
// indexes here does not emit activated, so it does not call itself again; an id not in a list
// leaves that list unselected.
void TfrmBusquedaFigura::EligeFigura(int idFigura) {
    auto *u = ui.get();
    for (QComboBox *c : {u->cbxNomFigura, u->cbxRFCFigura, u->cbxPais}) c->setCurrentIndex(c->findData(idFigura));
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT * FROM vista_figuras_transporte WHERE idfiguratransporte = :i"));
    q.bind(QStringLiteral("i"), idFigura);
    q.open();
    // Needs a positive id and a stored row. Otherwise t returns empty text for every column, so
    // the details of the previous figure are blanked and the id goes back to 0.
    const bool hay = idFigura > 0 && !q.eof();
    const auto t = [&q, hay](const char *c) { return hay ? q.field(QString::fromLatin1(c)).asString() : QString(); };
    IDFiguraTransporte = hay ? idFigura : 0;
    // Replaced just when a figure is found, so a failed lookup keeps the earlier type.
    if (hay) TipoFigura = t("tipofigura");
    u->edtNumFigura->setText(t("numfigura"));
    u->edtNumLicencia->setText(t("numlicencia"));
    u->edtNumRegIDTrib->setText(t("numregidtribfigura"));
    u->edtCalle->setText(t("calle"));
    u->edtNumExterior->setText(t("numeroexterior"));
    u->edtNumInterior->setText(t("numerointerior"));
    u->edtColonia->setText(t("nomcolonia"));
    u->edtLocalidad->setText(t("nomlocalidad"));
    u->edtReferencia->setText(t("referencia"));
    u->edtMunicipio->setText(t("nommunicipio"));
    u->edtEstado->setText(t("estado"));
    u->edtCodigoPostal->setText(t("codigopostal"));
}

void TfrmBusquedaFigura::closeEvent(QCloseEvent *event) {
    // Delivery happens while the window and its choice still exist; WA_DeleteOnClose removes it
    // after the close is accepted.
    FormClose();
    QWidget::closeEvent(event);
}

// What is chosen when the search closes is handed back, also nothing: the
// caller then empties its operator.
void TfrmBusquedaFigura::FormClose() {
    // An empty Origen means there is no caller to answer: nothing is sent and the parent is not
    // shown. The flag keeps a repeated close from delivering twice.
    if (entregado_ || Origen.trimmed().isEmpty()) return;
    entregado_ = true;
    if (auto *r = dynamic_cast<ReceptorFigura *>(parentWidget()))
        r->RecibeFigura({Origen.trimmed(), IDFiguraTransporte, true});
    // Done after the delivery, so the parent has already received the figure when it is shown, and
    // also done for a parent that is not a receiver.
    if (parentWidget()) parentWidget()->show();
}
