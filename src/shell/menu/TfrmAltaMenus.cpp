/*
 * Shows the entries of conta_general.vista_menus as a tree and adds new ones under the selected
 * node. The tree has a root, PRINCIPAL, that is not a row of the view, so a menu of nivel 0 sits
 * at depth 1. btnGuardarClick builds on that shift: the depth of the selected node is the nivel of
 * the entry to be added under it. A saved entry is appended to the tree directly, and
 * btnActualizarClick reads everything again.
 */
#include "shell/menu/TfrmAltaMenus.h"
#include "shell/VentanasRegistro.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/menu/TfrmMenuPublico.h"
#include "ui_TfrmAltaMenus.h"

#include <QCloseEvent>
#include <QHash>
#include <QTreeWidget>

TfrmAltaMenus *frmAltaMenus = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaMenus, frmAltaMenus)

TfrmAltaMenus::TfrmAltaMenus(QWidget *parent) : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmAltaMenus>()) {
    ui->setupUi(this);
    // Closing the window also destroys it, so the destructor has to reset the global pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    // The selection stays visible (white on red) when the tree loses the focus.
    ui->trvMenus->setStyleSheet(QStringLiteral(
        "QTreeWidget::item:selected, QTreeWidget::item:selected:!active { background: red; color: white; }"));
    connect(ui->trvMenus, &QTreeWidget::currentItemChanged, this, &TfrmAltaMenus::trvMenusChange);
    // Clicking the item that is already current does not emit currentItemChanged; this second
    // signal covers that case.
    connect(ui->trvMenus, &QTreeWidget::itemClicked, this, &TfrmAltaMenus::trvMenusChange);
    connect(ui->btnGuardar, &QPushButton::clicked, this, &TfrmAltaMenus::btnGuardarClick);
    connect(ui->btnActualizar, &QPushButton::clicked, this, &TfrmAltaMenus::btnActualizarClick);
    connect(ui->btnSalir, &QPushButton::clicked, this, &TfrmAltaMenus::btnSalirClick);
    qv::ui::onEnter(ui->edtNomMenu, [this] { ui->edtForma->setFocus(); });
    qv::ui::onEnter(ui->edtForma, [this] { ui->btnGuardar->setFocus(); });
    for (QPushButton *b : {ui->btnGuardar, ui->btnActualizar, ui->btnSalir}) qv::ui::enterClicks(b);
}

TfrmAltaMenus::~TfrmAltaMenus() {
    // Resets the pointer only if it still refers to this window, leaving another instance's
    // pointer intact.
    if (frmAltaMenus == this) frmAltaMenus = nullptr;
}

// Counts the ancestors: 0 for PRINCIPAL, 1 for a top menu, 2 for an entry below it. A null item
// also gives 0.
int TfrmAltaMenus::NivelDe(const QTreeWidgetItem *item) {
    int nivel = 0;
    for (const QTreeWidgetItem *p = item ? item->parent() : nullptr; p; p = p->parent()) ++nivel;
    return nivel;
}

void TfrmAltaMenus::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TfrmAltaMenus::FormShow() {
    LlenaArbol();
    ui->edtNomMenu->clear();
    ui->edtForma->clear();
    ui->edtNomMenu->setFocus();
}

void TfrmAltaMenus::LlenaArbol() {
    QTreeWidget *t = ui->trvMenus;
    t->clear();
    auto *raiz = new QTreeWidgetItem(t, {QStringLiteral("PRINCIPAL")});
    QFont negrita = raiz->font(0);
    negrita.setBold(true);
    raiz->setFont(0, negrita);
    // Each entry goes under its own parent.  (Hanging each level under the
    // node added last on the level above would put every entry under the
    // last top menu, whatever its parent.)  Parents come first: by level.
    QHash<int, QTreeWidgetItem *> nodos;
    // The node added last on each level, 0 to 5, used as a fallback parent.
    QTreeWidgetItem *ultimo[6] = {};
    qv::db::Query q(
        dbmAdministrativo->cnnAdministrativo,
        QStringLiteral("SELECT idmenu, idantecesor, nivel, posicion, nommenu, forma "
                       "FROM conta_general.vista_menus ORDER BY nivel, posicionantecesor, posicion, idmenu"));
    for (q.open(); !q.eof(); q.next()) {
        const int nivel = q.field(QStringLiteral("nivel")).asInteger();
        const QString nombre = q.field(QStringLiteral("nommenu")).asString();
        // Keeps nivel within the bounds of ultimo; rows outside 0 to 5 are left out of the tree.
        if (nivel < 0 || nivel > 5) continue;
        QTreeWidgetItem *padre = nivel == 0 ? raiz : nodos.value(q.field(QStringLiteral("idantecesor")).asInteger());
        // Used when the parent id has no node. A row of nivel 2 whose idantecesor was not loaded
        // goes under the latest node of nivel 1; if there is none either, it is placed beside
        // PRINCIPAL.
        if (!padre && nivel > 0) padre = ultimo[nivel - 1];
        auto *nodo = padre ? new QTreeWidgetItem(padre, {nombre}) : new QTreeWidgetItem(t, {nombre});
        if (nivel == 0) nodo->setFont(0, negrita);
        nodos.insert(q.field(QStringLiteral("idmenu")).asInteger(), nodo);
        ultimo[nivel] = nodo;
    }
    t->expandAll();
    // Leaves just the top menus visible, while everything below them stays expanded, so opening
    // one shows its whole branch.
    for (int i = 0; i < raiz->childCount(); ++i) raiz->child(i)->setExpanded(false);
}

void TfrmAltaMenus::trvMenusChange() {
    const QTreeWidgetItem *item = ui->trvMenus->currentItem();
    // Clearing the tree can leave it without a current item; the last selection is then kept.
    if (!item) return;
    NivelSeleccionado = NivelDe(item);
    MenuSeleccionado = item->text(0).trimmed();
    ui->lblMenuSeleccionado->setText(MenuSeleccionado);
}

void TfrmAltaMenus::btnGuardarClick() {
    const QString nombre = ui->edtNomMenu->text().trimmed();
    if (nombre.isEmpty()) {
        qv::ui::message(QStringLiteral("Capture el título para el menú"));
        ui->edtNomMenu->setFocus();
        return;
    }
    const QList<QTreeWidgetItem *> seleccion = ui->trvMenus->selectedItems();
    if (seleccion.isEmpty()) return;
    QTreeWidgetItem *nodo = seleccion.first();
    // With PRINCIPAL selected this is 0 and the entry becomes a top menu. With a top menu selected
    // it is 1, and the parent is looked up at nivel 0.
    NivelMenu = NivelDe(nodo);
    if (NivelMenu > 0) {
        // The nodes carry no idmenu, so the parent is found by its level and caption; if several
        // rows match, the lowest id is taken.
        qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                        QStringLiteral("SELECT idmenu FROM conta_general.vista_menus WHERE nivel = :n AND nommenu = :m "
                                       "ORDER BY idmenu LIMIT 1"));
        q.bind(QStringLiteral("n"), NivelMenu - 1).bind(QStringLiteral("m"), nodo->text(0).trimmed());
        q.open();
        IDMenuAntecesor = q.field(QStringLiteral("idmenu")).asInteger();
        if (IDMenuAntecesor < 1) {
            qv::ui::message(QStringLiteral("No se localizó el Menu seleccionado: ") + nombre);
            return;
        }
    }
    Resultado = func->AltaMenus(nombre, NivelMenu, IDMenuAntecesor, ui->edtForma->text().trimmed(),
                                ui->chkConMayus->isChecked());
    if (Resultado > 0) {
        // Appended last under its parent without a reload; btnActualizarClick brings it into the
        // order of the query. The parent stays selected and the focus returns to the title, so
        // several entries can be added in a row.
        new QTreeWidgetItem(nodo, {nombre});
        nodo->setExpanded(true);
        ui->edtNomMenu->clear();
        ui->edtForma->clear();
        ui->chkConMayus->setChecked(false);
        ui->edtNomMenu->setFocus();
    } else {
        qv::ui::message(func->MensajeError);
    }
}

void TfrmAltaMenus::btnActualizarClick() {
    // Unlike FormShow, keeps what has been typed in the title and form fields.
    LlenaArbol();
}

void TfrmAltaMenus::btnSalirClick() {
    close();
}

void TfrmAltaMenus::closeEvent(QCloseEvent *event) {
    FormClose();
    event->accept();
}

void TfrmAltaMenus::FormClose() {
    // The opener shows the main menu again once the window has closed.
}
