// The page "USUARIOS CONFIGURACIÓN" of the company master: the series and
// branches of the current company each user may work with.
#include "shell/empresa/TfrmAltaEmpresas.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "ui_TfrmAltaEmpresas.h"

#include <QTreeWidget>

// Choosing a user only records the id; the trees show that user's settings when
// btnSeleccionarCatalogo is pressed.
void TfrmAltaEmpresas::conectaUsuarios() {
    connect(ui->cbxNomUsuario, &QComboBox::currentIndexChanged, this, &TfrmAltaEmpresas::cbxNomUsuarioChange);
    connect(ui->btnSeleccionarCatalogo, &QPushButton::clicked, this, &TfrmAltaEmpresas::btnSeleccionarCatalogoClick);
    connect(ui->btnGuardarUsConfig, &QPushButton::clicked, this, &TfrmAltaEmpresas::btnGuardarUsConfigClick);
    for (QTreeWidget *t : {ui->trvSeries, ui->trvSucursales, ui->trvModulos}) t->setHeaderHidden(true);
}

// The users of this firm database (operative users only).
void TfrmAltaEmpresas::LlenaUsuarios() {
    // Clearing and filling the list moves its current index, which would call cbxNomUsuarioChange
    // while the two lists are still out of step. The block lasts until the method returns.
    const QSignalBlocker bloqueo(ui->cbxNomUsuario);
    ui->cbxNomUsuario->clear();
    ui->cbxIDUsuario->clear();
    // Both lists get a first entry for "no user", which keeps a name and its id at the same index;
    // cbxNomUsuarioChange depends on that.
    ui->cbxNomUsuario->addItem(QStringLiteral("[Seleccione]"));
    ui->cbxIDUsuario->addItem(QStringLiteral("0"));
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT idusuario, nomusuario FROM conta_general.vista_usuarios_contabilidad "
                                   "WHERE basedatos = :b AND esusuario = 1 ORDER BY nomusuario"));
    q.bind(QStringLiteral("b"), dbmAdministrativo->BaseDatos);
    for (q.open(); !q.eof(); q.next()) {
        ui->cbxNomUsuario->addItem(q.field(QStringLiteral("nomusuario")).asString());
        ui->cbxIDUsuario->addItem(QString::number(q.field(QStringLiteral("idusuario")).asInteger()));
    }
    // Reset by hand, because the blocked signal cannot do it.
    IDUsuario = 0;
}

// Nodes carry no check box until a user's settings are shown.
void TfrmAltaEmpresas::LlenaArbolesUsuario() {
    // Rebuilding the trees also drops any check marks they had.
    ui->trvSeries->clear();
    // A series used by several active folio records appears once: two records with series A give
    // one node.
    qv::db::Query s(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT DISTINCT serie FROM vista_empresas_folios WHERE activo = 1 "
                                   "AND idempresa = :e ORDER BY serie"));
    s.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    // Creating the node with the tree as parent appends it and makes the tree its owner, so
    // clear() deletes it.
    for (s.open(); !s.eof(); s.next())
        new QTreeWidgetItem(ui->trvSeries, {s.field(QStringLiteral("serie")).asString()});
    ui->trvSucursales->clear();
    qv::db::Query b(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT idsucursal, razonsocial FROM sucursales WHERE idempresa = :e "
                                   "ORDER BY razonsocial"));
    // The node keeps just the branch name. Its settings are therefore written and recognised by
    // that text, not by idsucursal.
    b.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    for (b.open(); !b.eof(); b.next())
        new QTreeWidgetItem(ui->trvSucursales, {b.field(QStringLiteral("razonsocial")).asString()});
}

void TfrmAltaEmpresas::cbxNomUsuarioChange() {
    const int i = ui->cbxNomUsuario->currentIndex();
    // Entry 0 and an empty list (-1) both mean no user, which btnGuardarUsConfigClick refuses. The
    // trees are not refreshed here.
    IDUsuario = i <= 0 ? 0 : ui->cbxIDUsuario->itemText(i).trimmed().toInt();
}

namespace {

// Every node allowed when the user has a setting of that name for its text
// (compared trimmed and without regard to case), not allowed otherwise.
void marcaArbol(QTreeWidget *arbol, int idUsuario, const QString &nomConfig) {
    // Held trimmed and in upper case, and the node text is put in the same form below, so a stored
    // " a " matches a node "A".
    QStringList permitidos;
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT iddocumento, documento FROM \"usuarios configuracion\" "
                                   "WHERE idusuario = :u AND nomconfig = :n ORDER BY documento"));
    q.bind(QStringLiteral("u"), idUsuario).bind(QStringLiteral("n"), nomConfig);
    for (q.open(); !q.eof(); q.next())
        permitidos << q.field(QStringLiteral("documento")).asString().trimmed().toUpper();
    for (int i = 0; i < arbol->topLevelItemCount(); ++i) {
        QTreeWidgetItem *n = arbol->topLevelItem(i);
        n->setFlags(n->flags() | Qt::ItemIsUserCheckable);
        // The check box appears only once a state has been set, so nodes that are not allowed get
        // an explicit Unchecked instead of being passed over.
        n->setCheckState(0, permitidos.contains(n->text(0).trimmed().toUpper()) ? Qt::Checked : Qt::Unchecked);
    }
}

}  // namespace

// The setting names must be the same ones btnGuardarUsConfigClick writes, or saved settings would
// not be found again.
void TfrmAltaEmpresas::btnSeleccionarCatalogoClick() {
    marcaArbol(ui->trvSeries, IDUsuario, QStringLiteral("Serie"));
    marcaArbol(ui->trvSucursales, IDUsuario, QStringLiteral("Sucursal"));
}

// Registers the ticked nodes one by one from the top and stops at the first refusal, so the nodes
// before it have already been sent by then.
bool TfrmAltaEmpresas::guardaArbol(QTreeWidget *arbol, const QString &nomConfig, const QString &textoError) {
    for (int i = 0; i < arbol->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *n = arbol->topLevelItem(i);
        // A node that was never given a state reads as unchecked, so a tree whose marks have not
        // been shown saves nothing.
        if (!(n->flags() & Qt::ItemIsUserCheckable) || n->checkState(0) != Qt::Checked) continue;
        // The node's text identifies the setting, matching the comparison by text in marcaArbol;
        // the number passed is 0 for every node.
        if (func->AltaUsuariosConfig(IDUsuario, nomConfig, 0, n->text(0)) <= 0) {
            qv::ui::message(func->MensajeError + textoError);
            return false;
        }
    }
    return true;
}

void TfrmAltaEmpresas::btnGuardarUsConfigClick() {
    // The rows are stored under IDUsuario, so nothing is sent while no user is chosen.
    if (IDUsuario <= 0) {
        qv::ui::message(QStringLiteral("Seleccione un usuario válido"));
        // The focus is moved only when the list can take it.
        if (ui->cbxNomUsuario->isVisible() && ui->cbxNomUsuario->isEnabled()) ui->cbxNomUsuario->setFocus();
        return;
    }
    // Series, branches and modules are saved in that order. A failure in one tree skips the rest
    // and the closing message, since guardaArbol has already told the user.
    if (!guardaArbol(ui->trvSeries, QStringLiteral("Serie"), QStringLiteral(" Error al registrar la(s) serie(s)")))
        return;
    if (!guardaArbol(ui->trvSucursales, QStringLiteral("Sucursal"),
                     QStringLiteral(" Error al registrar la(s) sucursal(es)")))
        return;
    if (!guardaArbol(ui->trvModulos, QStringLiteral("Modulo"), QStringLiteral(" Error al registrar los módulos")))
        return;
    qv::ui::message(QStringLiteral("Se registró correctamente la configuración del usuario"));
}
