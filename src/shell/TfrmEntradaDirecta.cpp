/*
 * Lets an administrator pick a tax regime, then one of its client firms, and opens the main menu
 * as that firm's accountant. The constructor wires both lists, starts the single-instance listener
 * and loads the regimes while the connection still points at the login's database; showing the
 * window then re-points it at the central one. A regime fills the firm list through the shared
 * query qry->UsuariosporReg, and a firm passes the version check before its identity is taken
 * over. IDContador must be set before the window is shown.
 */
#include "shell/TfrmEntradaDirecta.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/Conexiones.h"
#include "shell/EntradaEmpresa.h"
#include "ui_TfrmEntradaDirecta.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>

TfrmEntradaDirecta *frmEntradaDirecta = nullptr;

TfrmEntradaDirecta::TfrmEntradaDirecta(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmEntradaDirecta>()) {
    ui->setupUi(this);
    connect(ui->lbxRegimen, &QListWidget::itemClicked, this, &TfrmEntradaDirecta::lbxRegimenClick);
    connect(ui->lbxEmpresas, &QListWidget::itemClicked, this, &TfrmEntradaDirecta::lbxEmpresasClick);
    qv::ui::onEnter(ui->lbxRegimen, [this] { lbxRegimenClick(); });
    qv::ui::onEnter(ui->lbxEmpresas, [this] {
        // An empty list has nothing to choose.
        if (ui->lbxEmpresas->currentRow() >= 0) lbxEmpresasClick();
    });
    ui->lbxEmpresas->installEventFilter(this);
    connect(ui->btnSalir, &QPushButton::clicked, this, &TfrmEntradaDirecta::btnSalirClick);
    qv::ui::enterClicks(ui->btnSalir);

    instancia_ = std::make_unique<qv::shell::ServidorInstancia>(&qv::shell::activaPrograma);
    FormCreate();
}

TfrmEntradaDirecta::~TfrmEntradaDirecta() {
    if (frmEntradaDirecta == this) frmEntradaDirecta = nullptr;
}

void TfrmEntradaDirecta::FormCreate() {
    // The regimes of the administrator's own firm database (the connection
    // still points there right after the login).
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT tiporegimen FROM \"tipos regimen\" ORDER BY numregimen"));
    q.open();
    for (; !q.eof(); q.next()) ui->lbxRegimen->addItem(q.field(QStringLiteral("tiporegimen")).asString());
    q.close();
    // Selecting the row from code emits no itemClicked, so the firm list stays empty until the
    // user clicks or presses Enter.
    if (ui->lbxRegimen->count() > 0) ui->lbxRegimen->setCurrentRow(0);
    // Checked by lbxEmpresasClick through ValidaVersion before a firm may open.
    dbmAdministrativo->VersionDatos = QStringLiteral("2");
    setWindowTitle(windowTitle() + QStringLiteral("  ") + (func ? func->TextoVersion() : QString()));
}

void TfrmEntradaDirecta::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, such as a restore after minimising, and
    // must not re-point the connection.
    if (!event->spontaneous()) FormShow();
}

void TfrmEntradaDirecta::FormShow() {
    TdbmAdministrativo &dbm = *dbmAdministrativo;
    // Needed at each show by the program: choosing a firm moved this same connection to the firm's
    // database.
    qv::shell::apuntaACentral(dbm.cnnAdministrativo, dbm.EndpointCentral);
    func->ClaveModuloContador(IDContador, dbm.ClaveModulo);
    func->ClaveModificarContador(IDContador, dbm.ClaveModificar);
}

void TfrmEntradaDirecta::lbxRegimenClick() {
    ui->lbxEmpresas->clear();
    const QListWidgetItem *regimen = ui->lbxRegimen->currentItem();
    IDRegimen = regimen ? func->IDRegimenPorTipo(regimen->text()) : 0;
    // No regime chosen, or a type without a positive id: the list stays empty.
    if (IDRegimen <= 0) return;
    qv::db::Query &q = qry->UsuariosporReg;
    // The query is shared, so an earlier result is closed before new values are bound.
    q.close();
    q.bind(QStringLiteral("pIDRegimen"), IDRegimen);
    q.bind(QStringLiteral("pIDContador"), IDContador);
    q.open();
    for (; !q.eof(); q.next()) ui->lbxEmpresas->addItem(q.field(QStringLiteral("nomcliente")).asString());
    q.close();
    if (ui->lbxEmpresas->count() > 0) ui->lbxEmpresas->setCurrentRow(0);
    ui->lbxEmpresas->setFocus();
}

bool TfrmEntradaDirecta::eventFilter(QObject *watched, QEvent *event) {
    // "%" in the firm list goes back to the regime list.
    if (watched == ui->lbxEmpresas && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->text() == QStringLiteral("%")) {
        ui->lbxRegimen->setFocus();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmEntradaDirecta::lbxEmpresasClick() {
    const QListWidgetItem *empresa = ui->lbxEmpresas->currentItem();
    if (!empresa) return;
    TdbmAdministrativo &dbm = *dbmAdministrativo;
    if (!func->ValidaVersion(dbm.VersionDatos)) {
        qv::ui::message(!func->MensajeError.trimmed().isEmpty()
                            ? func->MensajeError
                            : QStringLiteral("Hay un error con la versión del sistema, verifique con su proveedor"));
        return;
    }
    // False means the firm has no accountant user and nothing changed, so the window stays for
    // another choice.
    if (!qv::shell::tomaUsuarioContador(empresa->text(), IDContador)) return;
    qv::shell::abreMenuAdministrador(this, QStringLiteral("EntradaDirecta"));
}

void TfrmEntradaDirecta::btnSalirClick() {
    close();
}

void TfrmEntradaDirecta::closeEvent(QCloseEvent *event) {
    FormClose();
    event->accept();
}

void TfrmEntradaDirecta::FormClose() {
    // The listener goes first, so a program started during the shutdown does not hand over to a
    // copy that is ending.
    instancia_.reset();
    if (dbmAdministrativo) dbmAdministrativo->cnnAdministrativo.disconnect();
    QCoreApplication::quit();
}
