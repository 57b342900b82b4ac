/*
 * Modal dialog that adds one subaccount under IDCuentaMayor and can store which of that account's
 * subaccounts belong to a filter. The opener must set the fields before showing it, since the
 * first show loads the tree from them and then ticks the nodes. A successful save keeps the new id
 * and name and closes the dialog, and closing hands them to the receiver. The filter button works
 * apart from that: it writes the ticks in one transaction and leaves the dialog open.
 */
#include "accounting/cuentas/TfrmAltaSubCtas.h"

#include "accounting/cuentas/ArbolCuentas.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaSubCtas.h"

#include <QCloseEvent>
#include <QSet>
#include <QStandardItemModel>

TfrmAltaSubCtas *frmAltaSubCtas = nullptr;

// Opened by other modules through the registry; the label of the name field
// tells what the caller adds ("Capture el nombre del empleado que desea
// agregar").
QV_REGISTRA_VENTANA(TfrmAltaSubCtas, frmAltaSubCtas, QV_MODO(Origen), QV_MODO(IDCuentaMayor), QV_MODO(Filtro),
                    (qv::shell::CampoModo{
                        QStringLiteral("EtiquetaNombre"),
                        [](QWidget *w, const QVariant &v) {
                            static_cast<TfrmAltaSubCtas *>(w)->ui->lblNomSubcuenta->setText(v.toString());
                        },
                        [](const QWidget *w) {
                            return QVariant(static_cast<const TfrmAltaSubCtas *>(w)->ui->lblNomSubcuenta->text());
                        }}))

namespace {

// Every node of the tree, depth first.
void recorreNodos(QStandardItem *padre, const std::function<void(QStandardItem *)> &f) {
    // A node is passed to f before its children, and the invisible root itself is not passed. f
    // may change a node's state but must not add or remove rows, because the loop goes by row
    // index.
    for (int r = 0; r < padre->rowCount(); ++r) {
        QStandardItem *n = padre->child(r);
        f(n);
        recorreNodos(n, f);
    }
}

}  // namespace

// When no receiver is given, the parent is tried through a dynamic_cast. If it is null or not a
// ReceptorSubCuenta the result is null, and FormClose then delivers nothing.
TfrmAltaSubCtas::TfrmAltaSubCtas(QWidget *parent, ReceptorSubCuenta *receptor)
    : QDialog(parent),
      ui(std::make_unique<Ui::TfrmAltaSubCtas>()),
      receptor_(receptor ? receptor : dynamic_cast<ReceptorSubCuenta *>(parent)) {
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    frmAltaSubCtas = this;
    modelo_ = new QStandardItemModel(this);
    ui->trvCuentas->setModel(modelo_);
    ui->trvCuentas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Default wording only. The registry's EtiquetaNombre field can replace it once the dialog has
    // been built.
    ui->lblNomSubcuenta->setText(QStringLiteral("Capture el nombre de la cuenta que desea agregar"));
    connect(ui->btnGuardar, &QPushButton::clicked, this, &TfrmAltaSubCtas::btnGuardarClick);
    connect(ui->btnLimpiar, &QPushButton::clicked, this, &TfrmAltaSubCtas::btnLimpiarClick);
    connect(ui->btnFiltro, &QPushButton::clicked, this, &TfrmAltaSubCtas::btnFiltroClick);
    connect(ui->btnSalir, &QPushButton::clicked, this, &QWidget::close);
    // Goes through the button's click, so Enter does nothing while the button is disabled.
    qv::ui::onEnter(ui->edtNomSubcuenta, [this] { ui->btnGuardar->click(); });
}

TfrmAltaSubCtas::~TfrmAltaSubCtas() {
    if (frmAltaSubCtas == this) frmAltaSubCtas = nullptr;
}

// Loads on the first show only. Hiding and showing the dialog again keeps the ticks the user has
// changed.
void TfrmAltaSubCtas::showEvent(QShowEvent *ev) {
    QDialog::showEvent(ev);
    if (mostrado_) return;
    mostrado_ = true;
    FormShow();
}

// The tree is loaded before it is ticked, because loading rebuilds every node unticked. A missing
// major account is only announced here; the dialog stays open and btnGuardarClick refuses to save.
void TfrmAltaSubCtas::FormShow() {
    if (IDCuentaMayor <= 0) qv::ui::message(QStringLiteral("No hay cuenta de mayor seleccionada"));
    CargaArbolCuentas();
    MarcaCuentasFiltro();
    ui->edtNomSubcuenta->setFocus();
}

// The major account's accounts of the current company, each node keeping
// its account's id and level.
void TfrmAltaSubCtas::CargaArbolCuentas() {
    // Deletes the previous nodes, so no QStandardItem pointer may be kept across a reload.
    modelo_->clear();
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT idcuentacontable, nivelcuenta, numcuentacontable, nomcuentacontable "
                                   "FROM vista_cuentas_contables WHERE esfiscal = 1 AND idempresa = :e "
                                   "AND idctamayor = :m ORDER BY posicionctatitulo, posicionctamayor, "
                                   "esctamayor DESC, posicion"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa).bind(QStringLiteral("m"), IDCuentaMayor);
    // The last level 0 and level 1 nodes seen. Rows hang from these, so the query's order must
    // bring each parent before its children.
    QStandardItem *raiz = nullptr, *nivel1 = nullptr;
    for (q.open(); !q.eof(); q.next()) {
        const ArbolCuentas::Fila f{q.field(QStringLiteral("idcuentacontable")).asInteger(),
                                   q.field(QStringLiteral("nivelcuenta")).asInteger(),
                                   q.field(QStringLiteral("numcuentacontable")).asString(),
                                   q.field(QStringLiteral("nomcuentacontable")).asString()};
        QStandardItem *n = ArbolCuentas::Nodo(f);
        // Level 0 nodes become roots without a check box, which keeps them out of the filter.
        // Resetting nivel1 stops a deeper row of this root from hanging under the previous root's
        // branch.
        if (f.nivel == 0) {
            modelo_->appendRow(n);
            raiz = n;
            nivel1 = nullptr;
            continue;
        }
        n->setCheckable(true);
        n->setCheckState(Qt::Unchecked);
        // Level 1 hangs from the root and any deeper level from the latest level 1 node, or from
        // the root if there is none. Levels 0, 1, 2, 2, 1 give a root with two children, the first
        // of them holding both level 2 nodes. A level 3 row would also go directly under the level
        // 1 node.
        QStandardItem *padre = f.nivel == 1 ? raiz : (nivel1 ? nivel1 : raiz);
        if (padre)
            padre->appendRow(n);
        else
            modelo_->appendRow(n);
        if (f.nivel == 1) nivel1 = n;
    }
    ui->trvCuentas->expandAll();
}

// The accounts that belong to the filter are ticked; without a filter every
// account below the major account is.
void TfrmAltaSubCtas::MarcaCuentasFiltro() {
    const QString filtro = Filtro.trimmed().toLower();
    QSet<int> marcadas;
    // A name that is not in the known list counts as no filter. Case and outer spaces do not
    // matter, because the text was normalised above.
    const bool conFiltro = !filtro.isEmpty() && Tqry::ColumnasFiltro().contains(filtro);
    if (conFiltro) {
        // The column comes from the known list, never from the caller's text.
        const QString columna = Tqry::ColumnasFiltro().at(Tqry::ColumnasFiltro().indexOf(filtro));
        qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                        QStringLiteral("SELECT f.idcuentacontable FROM \"cuentas contables filtro\" f JOIN "
                                       "\"catalogo cuentas contables\" c ON c.idcuentacontable = f.idcuentacontable "
                                       "WHERE c.idempresa = :e AND c.idctamayor = :m AND f.%1 = 1")
                            .arg(columna));
        q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa).bind(QStringLiteral("m"), IDCuentaMayor);
        for (q.open(); !q.eof(); q.next()) marcadas.insert(q.field(QStringLiteral("idcuentacontable")).asInteger());
    }
    // Only sets ticks and does not remove them, so it relies on the unticked state left by
    // CargaArbolCuentas.
    recorreNodos(modelo_->invisibleRootItem(), [&](QStandardItem *n) {
        if (n->isCheckable() && (!conFiltro || marcadas.contains(ArbolCuentas::IdDe(n)))) n->setCheckState(Qt::Checked);
    });
}

// Null and nodes without a check box, such as the level 0 ones, are ignored.
void TfrmAltaSubCtas::CambiaEstadoNodo(QStandardItem *nodo) {
    if (nodo && nodo->isCheckable())
        nodo->setCheckState(nodo->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

void TfrmAltaSubCtas::btnGuardarClick() {
    if (IDCuentaMayor <= 0) return qv::ui::message(QStringLiteral("No hay cuenta de mayor seleccionada"));
    NomSubCuenta = ui->edtNomSubcuenta->text().trimmed();
    if (NomSubCuenta.isEmpty()) {
        qv::ui::message(QStringLiteral("Capture el nombre de la cuenta"));
        ui->edtNomSubcuenta->setFocus();
        return;
    }
    // A result of 0 or less is a failure: the dialog stays open with the name still in the field,
    // and IDSubCuenta goes to 0 so that closing afterwards delivers nothing.
    const int id = func->AltaSubCtas(IDCuentaMayor, 0, NomSubCuenta, false, false, false, false);
    if (id <= 0) {
        IDSubCuenta = 0;
        qv::ui::message(QStringLiteral("Hubo un error. ") + func->MensajeError);
        return;
    }
    IDSubCuenta = id;
    close();
}

void TfrmAltaSubCtas::btnLimpiarClick() {
    ui->edtNomSubcuenta->clear();
}

// The ticked accounts become the members of the filter among this major
// account's accounts of the current company; every other account, of this
// company or another, keeps its flag.  All of it lands or none does.
void TfrmAltaSubCtas::btnFiltroClick() {
    if (Filtro.trimmed().isEmpty()) return qv::ui::message(QStringLiteral("No está seleccionado ningún filtro"));
    if (!ui->trvCuentas->isVisible()) return;
    // The ticks are collected before the transaction opens, so it covers only the database work.
    QList<int> marcadas;
    recorreNodos(modelo_->invisibleRootItem(), [&](QStandardItem *n) {
        if (n->isCheckable() && n->checkState() == Qt::Checked) marcadas << ArbolCuentas::IdDe(n);
    });
    QString error;
    try {
        qv::db::Transaction unidad(func->Conexion());
        // The call over the whole major account comes first and the ticked accounts are flagged
        // after it. With nothing ticked, it is the only change committed.
        qry->EjecutaUpdateFiltro(Filtro, dbmAdministrativo->IDEmpresa, IDCuentaMayor);
        for (int id : marcadas)
            if (func->ModFiltroCuentas(id, 0, Filtro.trimmed().toLower(), true) <= 0) {
                error = func->MensajeError;
                break;
            }
        // The commit is reached only while error is empty. If the second of three accounts fails
        // with a message, the third is not tried and the unit ends uncommitted.
        if (error.isEmpty()) unidad.commit();
    } catch (const std::exception &ex) {
        error = QString::fromUtf8(ex.what());
    }
    qv::ui::message(error.isEmpty() ? QStringLiteral("Se aplicaron los cambios correctamente")
                                    : QStringLiteral("Hubo un error. ") + error);
}

// The base class decides first, and the result is delivered only if the close was accepted.
void TfrmAltaSubCtas::closeEvent(QCloseEvent *ev) {
    QDialog::closeEvent(ev);
    if (ev->isAccepted()) FormClose();
}

// The new subaccount goes back to the opener, once.
void TfrmAltaSubCtas::FormClose() {
    if (cerrado_) return;
    cerrado_ = true;
    // Cleared now rather than at destruction, so code run by the receiver no longer finds this
    // dialog through the global.
    if (frmAltaSubCtas == this) frmAltaSubCtas = nullptr;
    // IDSubCuenta is positive only after a successful save, so leaving without saving does not
    // call the receiver.
    if (IDSubCuenta > 0 && receptor_)
        receptor_->RecibeSubCuenta({Origen.trimmed(), IDSubCuenta, NomSubCuenta, TipoCobranzaOrigen});
}
