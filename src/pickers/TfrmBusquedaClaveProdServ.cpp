/*
 * Searches a catalogue of product and service keys, maintains the company's own list of them and
 * returns one chosen key to the caller. One tree holds the company's keys and the other the search
 * results, which come either from the type, division, group and class combos or from a typed text.
 * Ticked items are added from the results tree and removed from the company tree, through the
 * functions named in catalogo_. Double click or Enter stores a key in ClaveProdServElegida and
 * closes the window, and FormClose passes it on. Combo refills run with signals blocked so that
 * one change does not set off the handlers below it.
 */
#include "pickers/TfrmBusquedaClaveProdServ.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "pickers/ReceptorClaveProdServ.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "shell/menu/TfrmMenuPublico.h"
#include "ui_TfrmBusquedaClaveProdServ.h"

#include <QCloseEvent>
#include <QPalette>
#include <QShowEvent>
#include <QTreeWidgetItemIterator>

#include <algorithm>

TfrmBusquedaClaveProdServ *frmBusquedaClaveProdServ = nullptr;

QV_REGISTRA_VENTANA(TfrmBusquedaClaveProdServ, frmBusquedaClaveProdServ, QV_MODO(Origen), QV_MODO(ClaveProdServElegida))

namespace {

// A found key ready to be ticked (mark 1), or an item that cannot be.
void marca(QTreeWidgetItem *item, bool marcable) {
    if (marcable) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // An explicit state is needed for the box to appear; the flag alone does not draw one.
        item->setCheckState(0, Qt::Unchecked);
    } else {
        // Tree items are checkable by default in Qt, so the flag has to be removed actively.
        // Otherwise a division or group heading would pass as a key.
        item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
        item->setData(0, Qt::CheckStateRole, QVariant());
    }
}

void pinta(QTreeWidgetItem *item, const QColor &color, bool negrita) {
    item->setForeground(0, color);
    QFont f = item->font(0);
    f.setBold(negrita);
    item->setFont(0, f);
}

// Both trees stay open: nothing collapses, and the selection shows on the
// window's own colour so the levels' colours stay readable.
void preparaArbol(QTreeWidget *arbol) {
    arbol->setItemsExpandable(false);
    arbol->setRootIsDecorated(false);
    // Reopens a node collapsed by some other way than the mouse, such as a call from code, which
    // setItemsExpandable does not prevent.
    QObject::connect(arbol, &QTreeWidget::itemCollapsed, arbol, [arbol](QTreeWidgetItem *i) { arbol->expandItem(i); });
    arbol->setStyleSheet(QStringLiteral("QTreeView::item:selected { background: palette(window); }"));
}

}  // namespace

// Describes the standard catalogue: the company view, the full view, the search procedure, the
// title suffix and the two Tfunc members that add and remove a key. Another catalogue reuses the
// window by supplying its own set. The static object lives until the program ends, so the
// reference stays valid.
const TfrmBusquedaClaveProdServ::CatalogoClaves &TfrmBusquedaClaveProdServ::ClavesCFDI() {
    static const CatalogoClaves c{QStringLiteral("vista_cat_claveprodserv_empresa"),
                                  QStringLiteral("vista_cat_claveprodserv"),
                                  QStringLiteral("stpBuscarClaveProdServ;1"),
                                  QStringLiteral("  -  BUSCAR LA CLAVE DE PRODUCTO O SERVICIO"),
                                  &Tfunc::AltaCatClaveProdServEmp,
                                  &Tfunc::EliminarCatClaveProdServEmp};
    return c;
}

TfrmBusquedaClaveProdServ::TfrmBusquedaClaveProdServ(QWidget *parent)
    : TfrmBusquedaClaveProdServ(parent, ClavesCFDI()) {}

TfrmBusquedaClaveProdServ::TfrmBusquedaClaveProdServ(QWidget *parent, const CatalogoClaves &catalogo,
                                                     const MontaFormulario &monta)
    : QWidget(parent, Qt::Window), catalogo_(catalogo) {
    // A custom builder may supply the form, but it must provide the same widgets, because the rest
    // of the constructor and all handlers reach them through ui.
    if (monta) {
        ui = monta(this);
    } else {
        ui = std::make_unique<Ui::TfrmBusquedaClaveProdServ>();
        ui->setupUi(this);
    }
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    // Null when the parent is missing or does not take keys; Entrega checks for that.
    Receptor = dynamic_cast<ReceptorClaveProdServ *>(parent);
    auto *u = ui.get();
    preparaArbol(u->trvCatalogo);
    preparaArbol(u->trvCatalogoFiltro);
    // A key double-clicked, or Enter on it, in either tree is the caller's
    // choice: the caller is handed that key as the search closes.
    for (QTreeWidget *t : {u->trvCatalogo, u->trvCatalogoFiltro}) {
        connect(t, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *i) { EligeClave(i); });
        qv::ui::onEnter(t, [this, t] { EligeClave(t->currentItem()); });
    }
    // The first three combos reload the level below them. The class combo has no change handler:
    // its value is read when btnEjecutar is clicked.
    connect(u->cbxTipo, &QComboBox::currentIndexChanged, this, [this] { cbxTipoChange(); });
    connect(u->cbxDivision, &QComboBox::currentIndexChanged, this, [this] { cbxDivisionChange(); });
    connect(u->cbxGrupo, &QComboBox::currentIndexChanged, this, [this] { cbxGrupoChange(); });
    qv::ui::onEnter(u->cbxTipo, [u] { u->cbxDivision->setFocus(); });
    qv::ui::onEnter(u->cbxDivision, [u] { u->cbxGrupo->setFocus(); });
    qv::ui::onEnter(u->cbxGrupo, [u] { u->cbxClase->setFocus(); });
    qv::ui::onEnter(u->cbxClase, [u] { u->btnEjecutar->click(); });
    qv::ui::onEnter(u->edtClaveProdServ, [u] { u->btnBuscaClave->click(); });
    connect(u->btnEjecutar, &QPushButton::clicked, this, [this] { btnEjecutarClick(); });
    connect(u->btnBuscaClave, &QPushButton::clicked, this, [this] { btnBuscaClaveClick(); });
    connect(u->btnAgregar, &QPushButton::clicked, this, [this] { btnAgregarClick(); });
    connect(u->btnEliminarSel, &QPushButton::clicked, this, [this] { btnEliminarSelClick(); });
    connect(u->btnFiltrar, &QPushButton::clicked, this, [this] { btnFiltrarClick(); });
    connect(u->btnActualizar, &QPushButton::clicked, this, [this] { btnActualizarClick(); });
    connect(u->btnLimpiar, &QPushButton::clicked, this, [this] { btnLimpiarClick(); });
    connect(u->btnSalir, &QPushButton::clicked, this, [this] { close(); });
    u->btnSalir->setShortcut(QKeySequence(Qt::Key_Escape));
    for (QPushButton *b : {u->btnEjecutar, u->btnBuscaClave, u->btnAgregar, u->btnEliminarSel, u->btnFiltrar,
                           u->btnLimpiar, u->btnSalir})
        qv::ui::enterClicks(b);
    FormCreate();
}

TfrmBusquedaClaveProdServ::~TfrmBusquedaClaveProdServ() {
    // Another instance may have taken over the global pointer, so it is cleared only when it is
    // this one.
    if (frmBusquedaClaveProdServ == this) frmBusquedaClaveProdServ = nullptr;
}

void TfrmBusquedaClaveProdServ::FormCreate() {
    setWindowTitle((dbmAdministrativo ? dbmAdministrativo->RazonSocial.toUpper() : QString()) + catalogo_.titulo);
}

void TfrmBusquedaClaveProdServ::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Shows caused by the window system, such as a restore, are skipped; otherwise the searches
    // and ticks in progress would be lost.
    if (!event->spontaneous()) FormShow();
}

void TfrmBusquedaClaveProdServ::FormShow() {
    auto *u = ui.get();
    {
        // Adding items to an empty combo selects the first one and emits a change, which would
        // load divisions before the user picks a type. The blocker lasts until the index is back
        // at -1.
        const QSignalBlocker b(u->cbxTipo);
        u->cbxTipo->clear();
        LimpiarDivisiones();
        LimpiarGrupos();
        LimpiarClases();
        CargarClavesEmpresa();
        u->cbxTipo->addItems({QStringLiteral("Productos"), QStringLiteral("Servicios")});
        u->cbxTipo->setCurrentIndex(-1);
    }
    u->cbxTipo->setFocus();
    // The results tab stays hidden until a search or btnFiltrar brings it up through
    // btnFiltrarClick.
    u->PageControl->setTabVisible(u->PageControl->indexOf(u->tbsCatalogoFiltro), false);
    u->PageControl->setCurrentWidget(u->tbsCatalogo);
}

void TfrmBusquedaClaveProdServ::closeEvent(QCloseEvent *event) {
    FormClose();
    QWidget::closeEvent(event);
}

// The caller's key lists are refilled on every close (the company's list may
// have changed), once.
void TfrmBusquedaClaveProdServ::FormClose() {
    // Guards against a second close event, which would hand the key over again.
    if (entregado_) return;
    entregado_ = true;
    const QString origen = Origen.trimmed();
    // Without an origin no window is waiting for a key, so the main menu is shown again instead.
    if (origen.isEmpty()) {
        if (frmMenuPublico) frmMenuPublico->show();
        return;
    }
    Entrega(origen);
}

// Only a key (an item that can be ticked) is a choice, and only for a caller.
void TfrmBusquedaClaveProdServ::EligeClave(const QTreeWidgetItem *item) {
    // Headings fail the flag test, and a null item covers Enter pressed with no current item.
    // Without an origin a double click leaves the window open.
    if (!item || !(item->flags() & Qt::ItemIsUserCheckable) || Origen.trimmed().isEmpty()) return;
    // Stored before close(), because closing runs FormClose, which reads it.
    ClaveProdServElegida = ClaveDeNodo(item);
    close();
}

void TfrmBusquedaClaveProdServ::Entrega(const QString &origen) {
    // Called on a close without a choice too; the receiver then gets whatever ClaveProdServElegida
    // held, so it must not take the call itself as proof of a new choice.
    if (Receptor) Receptor->RecibeClavesProdServ(origen, ClaveProdServElegida.trimmed());
}

// --- The cascade ---------------------------------------------------------------

void TfrmBusquedaClaveProdServ::cbxTipoChange() {
    const QString t = ui->cbxTipo->currentText().trimmed().toUpper();
    // The combo shows plurals while the division query filters on the singular: "Productos"
    // becomes "Producto", the value bound to tipo.
    if (t == QLatin1String("PRODUCTOS") || t == QLatin1String("PRODUCTO")) tipo_ = QStringLiteral("Producto");
    if (t == QLatin1String("SERVICIOS") || t == QLatin1String("SERVICIO")) tipo_ = QStringLiteral("Servicio");
    LlenarDivisiones(tipo_);
    // Groups and classes belong to the previous division, so they are emptied until a new one is
    // picked.
    LimpiarGrupos();
    LimpiarClases();
}

void TfrmBusquedaClaveProdServ::cbxDivisionChange() {
    // The level is coded in the leading digits. A division key 10000000 gives "10", a group key
    // 10100000 gives "1010" and a class key 10101500 gives "101015"; each prefix selects the rows
    // of the next level.
    prefijoDivision_ = cbxCveDivision.item(ui->cbxDivision->currentIndex()).left(2);
    LlenarGrupos(prefijoDivision_);
    LimpiarClases();
}

void TfrmBusquedaClaveProdServ::cbxGrupoChange() {
    prefijoGrupo_ = cbxCveGrupo.item(ui->cbxGrupo->currentIndex()).left(4);
    LlenarClases(prefijoGrupo_);
}

void TfrmBusquedaClaveProdServ::LimpiarDivisiones() {
    // Clearing a filled combo changes its index, and without the blocker cbxDivisionChange would
    // run and query the groups. The names and their key list are emptied together to keep the
    // positions matched.
    const QSignalBlocker b(ui->cbxDivision);
    ui->cbxDivision->clear();
    cbxCveDivision.clear();
}

void TfrmBusquedaClaveProdServ::LimpiarGrupos() {
    const QSignalBlocker b(ui->cbxGrupo);
    ui->cbxGrupo->clear();
    cbxCveGrupo.clear();
}

void TfrmBusquedaClaveProdServ::LimpiarClases() {
    const QSignalBlocker b(ui->cbxClase);
    ui->cbxClase->clear();
    cbxCveClase.clear();
}

// One level's names into the shown list and its keys into the parallel one,
// nothing chosen.
void TfrmBusquedaClaveProdServ::llenaNivel(QComboBox *shown, qv::ui::Lista &claves, const QString &sql,
                                           const QString &valor) {
    const QSignalBlocker b(shown);
    shown->clear();
    claves.clear();
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo, sql);
    q.bind(QStringLiteral("v"), valor);
    for (q.open(); !q.eof(); q.next()) {
        shown->addItem(q.field(QStringLiteral("nombre")).asString().trimmed());
        claves.add(q.field(QStringLiteral("clave")).asString().trimmed());
    }
    // Starts with no selection, so that picking even the first entry counts as a change and runs
    // its handler.
    shown->setCurrentIndex(-1);
}

void TfrmBusquedaClaveProdServ::LlenarDivisiones(const QString &tipo) {
    llenaNivel(ui->cbxDivision, cbxCveDivision,
               QStringLiteral("SELECT clavedivision AS clave, nomdivision AS nombre FROM vista_cat_division "
                              "WHERE tipo = :v ORDER BY nomdivision"),
               tipo);
}

// The prefixes are digits of the catalogue's own keys; the pattern is bound.
void TfrmBusquedaClaveProdServ::LlenarGrupos(const QString &prefijo) {
    // For division prefix "10" the bound pattern is "10%", which matches the groups whose key
    // starts with those digits.
    llenaNivel(ui->cbxGrupo, cbxCveGrupo,
               QStringLiteral("SELECT clavegrupo AS clave, nomgrupo AS nombre FROM vista_cat_grupo "
                              "WHERE clavegrupo LIKE :v ORDER BY nomgrupo"),
               prefijo + QLatin1Char('%'));
}

void TfrmBusquedaClaveProdServ::LlenarClases(const QString &prefijo) {
    llenaNivel(ui->cbxClase, cbxCveClase,
               QStringLiteral("SELECT claveclase AS clave, nomclase AS nombre FROM vista_cat_clase "
                              "WHERE claveclase LIKE :v ORDER BY nomclase"),
               prefijo + QLatin1Char('%'));
}

// --- The trees -------------------------------------------------------------------

QString TfrmBusquedaClaveProdServ::ClaveDeNodo(const QTreeWidgetItem *item) {
    return item ? item->text(0).section(QLatin1Char('-'), 0, 0).trimmed() : QString();
}

bool TfrmBusquedaClaveProdServ::Marcado(const QTreeWidgetItem *item) {
    return item && (item->flags() & Qt::ItemIsUserCheckable) && item->checkState(0) == Qt::Checked;
}

void TfrmBusquedaClaveProdServ::CargarClavesEmpresa() {
    QTreeWidget *arbol = ui->trvCatalogo;
    // Cleared before the check, so without the data module the tree ends up empty rather than
    // stale. Reloading also drops the ticks the user had set.
    arbol->clear();
    if (!dbmAdministrativo) return;
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT claveprodserv, descripcion FROM %1 WHERE idempresa = :e "
                                   "ORDER BY claveprodserv")
                        .arg(catalogo_.vistaEmpresa));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    for (q.open(); !q.eof(); q.next()) {
        auto *item = new QTreeWidgetItem(
            arbol, {q.field(QStringLiteral("claveprodserv")).asString().trimmed() + QStringLiteral(" - ") +
                    q.field(QStringLiteral("descripcion")).asString().trimmed()});
        marca(item, true);
        pinta(item, palette().color(QPalette::WindowText), true);
    }
    arbol->expandAll();
}

// The keys of the chosen class: the class's own key ("00" after its six
// digits) is the root and the others hang from it; without it, all are roots.
void TfrmBusquedaClaveProdServ::btnEjecutarClick() {
    const int i = ui->cbxClase->currentIndex();
    // The search needs a class; with none chosen the previous results remain.
    if (i < 0) return;
    prefijoClase_ = cbxCveClase.item(i).left(6);
    QTreeWidget *arbol = ui->trvCatalogoFiltro;
    arbol->clear();
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT claveprodserv, descripcion FROM %1 WHERE claveprodserv LIKE :v "
                                   "ORDER BY claveprodserv")
                        .arg(catalogo_.vistaCatalogo));
    q.bind(QStringLiteral("v"), prefijoClase_ + QLatin1Char('%'));
    QTreeWidgetItem *padre = nullptr;
    // For prefix "101015" the root is 10101500. Sorting by key brings it before 10101501 and the
    // rest, so padre is already set when its children arrive; changing the order would leave
    // earlier rows as roots.
    const QString raiz = prefijoClase_.trimmed() + QStringLiteral("00");
    for (q.open(); !q.eof(); q.next()) {
        const QString clave = q.field(QStringLiteral("claveprodserv")).asString().trimmed();
        const QString texto =
            clave + QStringLiteral(" - ") + q.field(QStringLiteral("descripcion")).asString().trimmed();
        QTreeWidgetItem *item = nullptr;
        if (clave == raiz) {
            item = padre = new QTreeWidgetItem(arbol, {texto});
            pinta(item, palette().color(QPalette::WindowText), true);
        } else {
            item = padre ? new QTreeWidgetItem(padre, {texto}) : new QTreeWidgetItem(arbol, {texto});
        }
        // Root and children alike are real keys here, so both can be ticked and chosen.
        marca(item, true);
    }
    arbol->expandAll();
    btnFiltrarClick();
}

// A text with a digit anywhere is a key; any other text is a word.  The rows
// come as division, group, class and key, each under the last one above it.
void TfrmBusquedaClaveProdServ::btnBuscaClaveClick() {
    btnFiltrarClick();
    QTreeWidget *arbol = ui->trvCatalogoFiltro;
    arbol->clear();
    const QString texto = ui->edtClaveProdServ->text();
    // Mixed text counts as a key: "tornillo" is searched as a word, but "tornillo M8" goes to the
    // key parameter because of its 8.
    const bool esClave =
        std::any_of(texto.begin(), texto.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
    qv::db::StoredProc sp(dbmAdministrativo->cnnAdministrativo, catalogo_.procedimiento);
    sp.setParam(QStringLiteral("pPalabra"), esClave ? QStringLiteral("") : texto);
    sp.setParam(QStringLiteral("pClaveProdServ"), esClave ? texto : QStringLiteral(""));
    sp.execute();
    // Slot n holds the open item of level n, and slot 0 stays null so that divisions become roots.
    // For levels 1, 2, 3, 4, 2 the last row hangs from the division and closes the old group and
    // class.
    QTreeWidgetItem *padres[4] = {nullptr, nullptr, nullptr, nullptr};
    const QColor naranja(255, 128, 0), marino(Qt::darkBlue), negro(Qt::black);
    arbol->setUpdatesEnabled(false);
    for (; !sp.eof(); sp.next()) {
        const int nivel = sp.field(QStringLiteral("nivel")).asInteger();
        // Levels index the four slots, so a value outside 1 to 4 has to be skipped before the
        // array is touched.
        if (nivel < 1 || nivel > 4) continue;
        const QString nombre = sp.field(QStringLiteral("nombre")).asString().trimmed();
        // Classes and keys carry their code in the text because ClaveDeNodo reads it from there;
        // divisions and groups show just the name and cannot be ticked.
        const QString t = nivel >= 3
                              ? sp.field(QStringLiteral("clave")).asString().trimmed() + QStringLiteral(" - ") + nombre
                              : nombre;
        QTreeWidgetItem *padre = padres[nivel - 1];
        auto *item = padre ? new QTreeWidgetItem(padre, {t}) : new QTreeWidgetItem(arbol, {t});
        // Forgets the deeper levels of the previous branch. Without this, a key arriving after a
        // new group with no class row would hang from a class of the old group; as it is, it
        // becomes a root.
        for (int n = nivel; n < 4; ++n) padres[n] = nullptr;
        if (nivel < 4) padres[nivel] = item;
        marca(item, nivel >= 3);
        if (nivel == 3)
            pinta(item, naranja, true);
        else if (nivel == 4)
            pinta(item, marino, true);
        else
            pinta(item, negro, false);
    }
    arbol->expandAll();
    arbol->setUpdatesEnabled(true);
}

// --- Add and remove ------------------------------------------------------------

void TfrmBusquedaClaveProdServ::btnAgregarClick() {
    QStringList fallidas;
    for (QTreeWidgetItemIterator it(ui->trvCatalogoFiltro); *it; ++it)
        if (Marcado(*it) && (func->*catalogo_.alta)(ClaveDeNodo(*it)) <= 0) fallidas << ClaveDeNodo(*it);
    if (!fallidas.isEmpty())
        qv::ui::errorBox(QStringLiteral("No se pudieron agregar las claves: ") + fallidas.join(QStringLiteral(", ")));
    qv::ui::message(QStringLiteral("Se aplicaron los cambios correctamente"));
    // Reloads the company tree so that the keys just added appear in it.
    ui->btnActualizar->click();
}

// Works on the company tree, not on the results, so ticks in the other tab have no effect here.
// Failures are collected as in btnAgregarClick.
void TfrmBusquedaClaveProdServ::btnEliminarSelClick() {
    QStringList fallidas;
    for (QTreeWidgetItemIterator it(ui->trvCatalogo); *it; ++it)
        if (Marcado(*it) && (func->*catalogo_.baja)(ClaveDeNodo(*it)) <= 0) fallidas << ClaveDeNodo(*it);
    if (!fallidas.isEmpty())
        qv::ui::errorBox(QStringLiteral("No se pudieron quitar las claves: ") + fallidas.join(QStringLiteral(", ")));
    qv::ui::message(QStringLiteral("Se eliminaron las claves correctamente"));
    // Must stay after the loop: reloading deletes the tree items the iterator walks over.
    CargarClavesEmpresa();
}

void TfrmBusquedaClaveProdServ::btnFiltrarClick() {
    auto *u = ui.get();
    // The tab is made visible before it is made current, since it starts out hidden.
    u->PageControl->setTabVisible(u->PageControl->indexOf(u->tbsCatalogoFiltro), true);
    u->PageControl->setCurrentWidget(u->tbsCatalogoFiltro);
}

void TfrmBusquedaClaveProdServ::btnActualizarClick() {
    CargarClavesEmpresa();
}

// Empties what is on screen and leaves the company's stored list alone; btnActualizar brings it
// back.
void TfrmBusquedaClaveProdServ::btnLimpiarClick() {
    auto *u = ui.get();
    u->trvCatalogo->clear();
    u->trvCatalogoFiltro->clear();
    u->edtClaveProdServ->clear();
    for (QComboBox *c : {u->cbxTipo, u->cbxDivision, u->cbxGrupo, u->cbxClase}) {
        // Resetting the index would otherwise run the cascade handlers and query the database for
        // levels nobody chose.
        const QSignalBlocker b(c);
        c->setCurrentIndex(-1);
    }
}
