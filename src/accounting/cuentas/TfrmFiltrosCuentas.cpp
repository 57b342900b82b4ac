/*
 * Edits, one module filter at a time, which accounts carry that filter's flag, either in the
 * company chart or in the base catalogue. Two trees are filled from the database; choosing a
 * filter and pressing the select button gives the nodes of the tree in use their check boxes and
 * checks the accounts whose filter column is 1. Saving sets that column to 0 for the company and
 * then sets it again for the checked nodes, all in one transaction. The filter's position in the
 * combo ties the steps together: it picks the column name and is also the number passed to func.
 */
#include "accounting/cuentas/TfrmFiltrosCuentas.h"

#include "accounting/cuentas/ArbolCuentas.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmFiltrosCuentas.h"

#include <QShowEvent>
#include <QStandardItemModel>

TfrmFiltrosCuentas *frmFiltrosCuentas = nullptr;

QV_REGISTRA_VENTANA(TfrmFiltrosCuentas, frmFiltrosCuentas)

const QStringList TfrmFiltrosCuentas::Captions{"Proveedores de Bienes",
                                               "Proveedores de Servicios",
                                               "Proveedores Extranjeros",
                                               "Caja Chica",
                                               "Pólizas Cheque",
                                               "Programacion de Pagos",
                                               "Facturación",
                                               "Notas cargo (Clientes)",
                                               "Notas crédito (Clientes)",
                                               "Acreedores Diversos",
                                               "Activos",
                                               "Notas cargo (Proveedores)",
                                               "Notas crédito (Proveedores)",
                                               "Bancos",
                                               "Gastos de Fletes",
                                               "Pólizas de diario",
                                               "Créditos Infonavit Empleados"};

// Runs parallel to Captions, so both lists must keep the same order and length. Combo entry 7,
// "Facturación", is Captions[6] and reads Columnas[6], "filtrofacturacion".
const QStringList TfrmFiltrosCuentas::Columnas{
    "filtroprovbienes",    "filtroprovservicios", "filtroprovextranjeros", "filtrocajachica",   "filtropolizascheque",
    "filtroprogpagos",     "filtrofacturacion",   "filtronotacargocte",    "filtronotacredcte", "filtroacreeddiv",
    "filtroactivos",       "filtronotacargoprov", "filtronotacredprov",    "filtrobancos",      "filtrogastosflete",
    "filtropolizasdiario", "filtrocredinfoemp"};

namespace {

qv::db::Connection &cnnFiltrosCuentas() {
    return dbmAdministrativo->cnnAdministrativo;
}

// Every node below the root, depth first.
template <class F>
void recorre(QStandardItem *padre, F &&f) {
    // The row count is read again at each step and the children are visited after f has run, so f
    // may change a node but must not add or remove rows.
    for (int i = 0; i < padre->rowCount(); ++i) {
        QStandardItem *n = padre->child(i);
        f(n);
        recorre(n, f);
    }
}

void preparaArbol(QTreeView *arbol, QStandardItemModel *modelo) {
    arbol->setModel(modelo);
    arbol->setItemsExpandable(false);  // both trees stay fully open
    arbol->setRootIsDecorated(false);
    arbol->setStyleSheet(QStringLiteral("QTreeView::item:selected { background: red; color: white; }"));
}

}  // namespace

TfrmFiltrosCuentas::TfrmFiltrosCuentas(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmFiltrosCuentas>()) {
    ui->setupUi(this);
    // Closing destroys the window, and with it both models, which are its children. The destructor
    // therefore has to reset the global pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    ArbolBase = new QStandardItemModel(this);
    ArbolEmpresa = new QStandardItemModel(this);
    preparaArbol(ui->trvCuentasBase, ArbolBase);
    preparaArbol(ui->trvCuentas, ArbolEmpresa);
    connect(ui->rbCatalogoBase, &QRadioButton::clicked, this, [this] { rgpCatalogoClick(); });
    connect(ui->rbCatalogoEmpresa, &QRadioButton::clicked, this, [this] { rgpCatalogoClick(); });
    connect(ui->btnSeleccionarCatalogo, &QPushButton::clicked, this, [this] { btnSeleccionarCatalogoClick(); });
    connect(ui->btnCargarBD, &QPushButton::clicked, this, [this] { btnCargarBDClick(); });
    connect(ui->btnActualizar, &QPushButton::clicked, this, [this] { btnActualizarClick(); });
    connect(ui->btnSalir, &QPushButton::clicked, this, &QWidget::close);
    // Space on the selected node toggles its box, as a click on the box does.
    for (QTreeView *t : {ui->trvCuentasBase, ui->trvCuentas})
        connect(t, &QTreeView::activated, this, [this, t](const QModelIndex &i) {
            // The cast holds because preparaArbol gave both trees a QStandardItemModel. An invalid
            // index yields a null item, which CambiaEstadoNodo ignores.
            CambiaEstadoNodo(static_cast<QStandardItemModel *>(t->model())->itemFromIndex(i));
        });
    FormCreate();
}

TfrmFiltrosCuentas::~TfrmFiltrosCuentas() {
    // Only the window the global points to may clear it; destroying another instance leaves the
    // pointer alone.
    if (frmFiltrosCuentas == this) frmFiltrosCuentas = nullptr;
}

void TfrmFiltrosCuentas::FormCreate() {
    // Only a system administrator filters the base catalogue.
    ui->rbCatalogoBase->setVisible(dbmAdministrativo->EsAdmonSis);
    // The placeholder takes index 0, so the combo index of each caption equals its filter number,
    // 1 to 17, and an index of 0 or less means that no filter is chosen.
    ui->cbxFiltro->addItem(QStringLiteral("[Seleccione]"));
    ui->cbxFiltro->addItems(Captions);
    ui->cbxFiltro->setCurrentIndex(0);
}

void TfrmFiltrosCuentas::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, for example on restoring a minimized
    // window. Running FormShow then would reload the trees and reset the filter in the middle of
    // the user's work.
    if (!event->spontaneous()) FormShow();
}

void TfrmFiltrosCuentas::FormShow() {
    LlenaArbolCuentasBase();
    LlenaArbolCuentas();
    (dbmAdministrativo->EsAdmonSis ? ui->rbCatalogoBase : ui->rbCatalogoEmpresa)->setChecked(true);
    ui->trvCuentasBase->setVisible(false);
    ui->trvCuentas->setVisible(true);
    ui->cbxFiltro->setCurrentIndex(0);
    // setChecked does not emit clicked, so the handler is called by hand to show the tree that
    // matches the radio button.
    rgpCatalogoClick();
}

void TfrmFiltrosCuentas::LlenaArbolCuentasBase() {
    ArbolCuentas::Llena(*ArbolBase, ArbolCuentas::LeeCatalogoBase(cnnFiltrosCuentas(), dbmAdministrativo->IDEmpresa));
    // Rows just added start collapsed and the user cannot open them, so each fill must end by
    // expanding the whole tree.
    ui->trvCuentasBase->expandAll();
}

void TfrmFiltrosCuentas::LlenaArbolCuentas() {
    ArbolCuentas::Llena(*ArbolEmpresa, ArbolCuentas::LeeEmpresa(cnnFiltrosCuentas(), dbmAdministrativo->IDEmpresa));
    ui->trvCuentas->expandAll();
}

bool TfrmFiltrosCuentas::catalogoBase() const {
    // The administrator test is repeated here because hiding the radio button does not change its
    // checked state. For other users the company chart is the answer whatever the button says.
    return dbmAdministrativo->EsAdmonSis && ui->rbCatalogoBase->isChecked();
}

void TfrmFiltrosCuentas::rgpCatalogoClick() {
    const bool base = catalogoBase();
    ui->trvCuentasBase->setVisible(base);
    ui->trvCuentas->setVisible(!base);
}

void TfrmFiltrosCuentas::CambiaEstadoNodo(QStandardItem *nodo) {
    // Nodes without a box stay untouched: setting a check state on them would make a box appear.
    if (!nodo || !nodo->isCheckable()) return;
    nodo->setCheckState(nodo->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

// Adds checks for the accounts whose column is 1 and removes none, so the caller clears old marks
// first. A column name cannot be a bound parameter, hence the text substitution.
void TfrmFiltrosCuentas::marca(QStandardItemModel &arbol, bool base, const QString &columna) {
    // The column comes from the fixed list of filters, never from a text typed.
    qv::db::Query q(cnnFiltrosCuentas(),
                    base ? QStringLiteral("SELECT idcuentacontable FROM conta_general.vista_catalogo_muestra "
                                          "WHERE %1 = 1")
                               .arg(columna)
                         : QStringLiteral("SELECT idcuentacontable FROM vista_cuentas_contables "
                                          "WHERE idempresa = :e AND %1 = 1")
                               .arg(columna));
    // Only the company statement has the :e placeholder; the base view is read without a company
    // condition.
    if (!base) q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    QSet<int> ids;
    for (q.open(); !q.eof(); q.next()) ids.insert(q.field(QStringLiteral("idcuentacontable")).asInteger());
    recorre(arbol.invisibleRootItem(), [&](QStandardItem *n) {
        if (ids.contains(ArbolCuentas::IdDe(n))) {
            // The box is made here too, because the caller gives boxes only to the tree in use
            // while this method runs on both.
            n->setCheckable(true);
            n->setCheckState(Qt::Checked);
        }
    });
}

void TfrmFiltrosCuentas::btnSeleccionarCatalogoClick() {
    const int filtro = ui->cbxFiltro->currentIndex();
    if (filtro <= 0) return;  // no filter: nothing to mark
    QStandardItemModel &elegido = catalogoBase() ? *ArbolBase : *ArbolEmpresa;
    // Starts every boxed node unchecked, so marks of the filter viewed before do not remain. Going
    // from filter 4 to filter 7 would otherwise show the accounts of both. Nodes of level 0 get no
    // box in this pass.
    recorre(elegido.invisibleRootItem(), [](QStandardItem *n) {
        if (ArbolCuentas::NivelDe(n) > 0) {
            n->setCheckable(true);
            n->setCheckState(Qt::Unchecked);
        }
    });
    (catalogoBase() ? ui->trvCuentasBase : ui->trvCuentas)->expandAll();
    // Entry 0 is the placeholder, so filter n is element n - 1; the return above keeps the index
    // from reaching -1.
    const QString columna = Columnas.at(filtro - 1);
    marca(*ArbolBase, true, columna);
    marca(*ArbolEmpresa, false, columna);
}

void TfrmFiltrosCuentas::btnCargarBDClick() {
    const int filtro = ui->cbxFiltro->currentIndex();
    if (filtro <= 0) {
        qv::ui::message(QStringLiteral("Seleccione el filtro que desea modificar"));
        ui->cbxFiltro->setFocus();
        return;
    }
    const QString columna = Columnas.at(filtro - 1);
    const bool base = catalogoBase();
    // The filter is cleared and set again in one unit of work: an error half
    // way keeps the filter as it was.
    try {
        qv::db::Transaction operacion(cnnFiltrosCuentas());
        // The clearing comes first because the loop below sends only the checked accounts: one
        // that was just unchecked loses its flag through this statement alone. If nothing is
        // checked, the filter ends up empty for the company.
        const QString limpia =
            base ? QStringLiteral("UPDATE conta_general.\"cuentas muestra filtro\" SET %1 = 0 WHERE "
                                  "idcuentacontable IN (SELECT idcuentacontable FROM conta_general.\"catalogo "
                                  "muestra\" WHERE idempresa = :e)")
                 : QStringLiteral("UPDATE \"cuentas contables filtro\" SET %1 = 0 WHERE idcuentacontable IN "
                                  "(SELECT idcuentacontable FROM \"catalogo cuentas contables\" "
                                  "WHERE idempresa = :e)");
        qv::db::Query u(cnnFiltrosCuentas(), limpia.arg(columna));
        u.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
        u.exec();
        recorre((base ? ArbolBase : ArbolEmpresa)->invisibleRootItem(), [&](QStandardItem *n) {
            // A node that never got a box counts as unchecked.
            if (!n->isCheckable() || n->checkState() != Qt::Checked) return;
            const int id = ArbolCuentas::IdDe(n);
            if (base)
                func->ModFiltroCuentasMuestra(id, filtro, true);
            else
                func->ModFiltroCuentas(id, filtro, QString(), true);
        });
        // Without this call the transaction ends uncommitted and the filter keeps its old
        // accounts. The success message waits until after it.
        operacion.commit();
    } catch (const qv::db::DbError &e) {
        qv::ui::message(e.text());
        return;
    }
    qv::ui::message(QStringLiteral("Se aplicaron los cambios correctamente"));
}

// Reads both trees again and returns to the default catalogue, but unlike FormShow it leaves the
// chosen filter in the combo.
void TfrmFiltrosCuentas::btnActualizarClick() {
    LlenaArbolCuentasBase();
    LlenaArbolCuentas();
    (dbmAdministrativo->EsAdmonSis ? ui->rbCatalogoBase : ui->rbCatalogoEmpresa)->setChecked(true);
    rgpCatalogoClick();
}
