#include "shell/enlaces/TfrmAltaEmpresaLigada.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/enlaces/ProbarConexion.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaEmpresaLigada.h"

#include <QHeaderView>
#include <QShowEvent>

TfrmAltaEmpresaLigada *frmAltaEmpresaLigada = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaEmpresaLigada, frmAltaEmpresaLigada)

namespace {
enum { ColFijo, ColNum, ColEmpresa, ColBaseDatos, ColUsuario, ColPassword, ColServidor, ColID, NumCols };
}

TfrmAltaEmpresaLigada::TfrmAltaEmpresaLigada(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmAltaEmpresaLigada>()) {
    ui->setupUi(this);
    QTableWidget *g = ui->grdEmpresasLigadas;
    g->setColumnCount(NumCols);
    g->setHorizontalHeaderLabels({QString(), QStringLiteral("No."), QStringLiteral("Empresa"),
                                  QStringLiteral("Base Datos?"), QStringLiteral("Usuario"), QStringLiteral("Password"),
                                  QStringLiteral("Servidor"), QStringLiteral("IDEmpresLiga")});
    g->verticalHeader()->hide();
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    const int anchos[] = {21, 56, 264, 112, 102};
    for (int c = 0; c < 5; ++c) g->setColumnWidth(c, anchos[c]);
    for (int c : {ColPassword, ColServidor, ColID}) g->setColumnHidden(c, true);
    connect(g, &QTableWidget::cellClicked, this, &TfrmAltaEmpresaLigada::grdEmpresasLigadasClickCell);
    connect(ui->btnProbarCnn, &QPushButton::clicked, this, &TfrmAltaEmpresaLigada::btnProbarCnnClick);
    connect(ui->btnGuardar, &QPushButton::clicked, this, &TfrmAltaEmpresaLigada::btnGuardarClick);
    connect(ui->btnLimpiar, &QPushButton::clicked, this, &TfrmAltaEmpresaLigada::btnLimpiarClick);
    connect(ui->btnSalirAltaClientes, &QPushButton::clicked, this, &TfrmAltaEmpresaLigada::btnSalirAltaClientesClick);
    qv::ui::enterMovesFocus({ui->edtUsuario, ui->edtPassword, ui->edtServidor, ui->edtBaseDatos});
    for (QPushButton *b : {ui->btnProbarCnn, ui->btnGuardar, ui->btnLimpiar, ui->btnSalirAltaClientes})
        qv::ui::enterClicks(b);
}

TfrmAltaEmpresaLigada::~TfrmAltaEmpresaLigada() = default;

void TfrmAltaEmpresaLigada::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TfrmAltaEmpresaLigada::FormShow() {
    ui->edtEmpresa->setText(dbmAdministrativo->RazonSocial.toUpper());
    ui->edtSucursal->setText(dbmAdministrativo->NomSucursal.toUpper());
    ui->lblEstado->hide();
    LlenaGridLigadas();
}

void TfrmAltaEmpresaLigada::LlenaGridLigadas() {
    QTableWidget *g = ui->grdEmpresasLigadas;
    g->setRowCount(0);
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT idempresaligada, numempresa, nomempresa, servidor, basedatos, usuariobd "
                                   "FROM \"empresas ligadas\" ORDER BY numempresa"));
    for (q.open(); !q.eof(); q.next()) {
        const int f = g->rowCount();
        g->insertRow(f);
        // The password column stays empty: a password is never put on screen.
        const QString valores[NumCols] = {QString(),
                                          q.field(QStringLiteral("numempresa")).asString(),
                                          q.field(QStringLiteral("nomempresa")).asString(),
                                          q.field(QStringLiteral("basedatos")).asString(),
                                          q.field(QStringLiteral("usuariobd")).asString(),
                                          QString(),
                                          q.field(QStringLiteral("servidor")).asString(),
                                          q.field(QStringLiteral("idempresaligada")).asString()};
        for (int c = 0; c < NumCols; ++c) g->setItem(f, c, new QTableWidgetItem(valores[c]));
    }
    if (g->rowCount() == 0) g->setRowCount(1);
}

void TfrmAltaEmpresaLigada::grdEmpresasLigadasClickCell(int row, int) {
    idEmpresaLigada_ = 0;
    if (row < 0) return;
    QTableWidgetItem *item = ui->grdEmpresasLigadas->item(row, ColID);
    idEmpresaLigada_ = item ? item->text().toInt() : 0;
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT idempresaligada, numempresa, cveempresa, nomempresa, servidor, basedatos, "
                                   "usuariobd, passwordbd FROM \"empresas ligadas\" WHERE idempresaligada = :i"));
    q.bind(QStringLiteral("i"), idEmpresaLigada_);
    q.open();
    const bool hay = !q.eof();
    auto campo = [&](const char *c) { return hay ? q.field(QString::fromLatin1(c)).asString() : QString(); };
    ui->edtUsuario->setText(campo("usuariobd"));
    ui->edtPassword->setText(hay ? func->PasswordConexion(campo("passwordbd")) : QString());
    ui->edtServidor->setText(campo("servidor"));
    ui->edtBaseDatos->setText(campo("basedatos"));
    ui->edtEmpresaLiga->setText(campo("nomempresa"));
    ui->edtCveEmpresa->setText(campo("cveempresa"));
}

bool TfrmAltaEmpresaLigada::conecta(bool mostrarError) {
    return qv::shell::conectaServidor(dbmAdministrativo->cnnEmpresaLigada, ui->edtServidor->text(),
                                      ui->edtBaseDatos->text(), ui->edtUsuario->text(), ui->edtPassword->text(),
                                      mostrarError);
}

void TfrmAltaEmpresaLigada::habilita(bool on) {
    for (QWidget *w : std::initializer_list<QWidget *>{ui->btnProbarCnn, ui->edtUsuario, ui->edtPassword,
                                                       ui->edtServidor, ui->edtBaseDatos})
        w->setEnabled(on);
}

void TfrmAltaEmpresaLigada::btnProbarCnnClick() {
    const bool on = conecta(true);
    qv::shell::muestraEstadoConexion(ui->lblEstado, on);
    if (!on) {
        ui->edtEmpresaLiga->clear();
        return;
    }
    habilita(false);
    qv::db::Query q(dbmAdministrativo->cnnEmpresaLigada,
                    QStringLiteral("SELECT idempresa, razonsocial FROM empresas ORDER BY numempresa"));
    q.open();
    ui->edtEmpresaLiga->setText(q.eof() ? QString() : q.field(QStringLiteral("razonsocial")).asString());
}

void TfrmAltaEmpresaLigada::btnGuardarClick() {
    if (idEmpresaLigada_ > 0 &&
        !qv::ui::confirm(QStringLiteral("¿Desea modificar la información de la empressa ligada?")))
        return;
    qv::db::Connection &c = dbmAdministrativo->cnnEmpresaLigada;
    if (!conecta(false)) {
        qv::ui::message(
            QStringLiteral("No se pudo realizar la conexión con el servidor de la empresa, verifique la información"));
        habilita(true);
        ui->edtUsuario->setFocus();
        c.disconnect();
        return;
    }
    struct Requisito {
        QLineEdit *edit;
        const char *mensaje;
    };
    const Requisito requisitos[] = {
        {ui->edtEmpresaLiga, "Falta la información de nombre de la empresa"},
        {ui->edtUsuario, "Falta la información de usuario de la empresa"},
        {ui->edtPassword, "Falta la información de password de la empresa"},
        {ui->edtServidor, "Falta la información del servidor de la empresa"},
        {ui->edtBaseDatos, "Falta la información de la base de datos de la empresa"},
    };
    for (const Requisito &r : requisitos)
        if (r.edit->text().trimmed().isEmpty()) {
            qv::ui::message(QString::fromUtf8(r.mensaje));
            return;
        }
    const int r = func->AltaEmpresaLigada(ui->edtEmpresaLiga->text(), ui->edtCveEmpresa->text(),
                                          ui->edtServidor->text(), ui->edtBaseDatos->text(), ui->edtUsuario->text(),
                                          ui->edtPassword->text(), idEmpresaLigada_);
    idEmpresaLigada_ = r;
    if (r > 0) {
        c.disconnect();
        qv::ui::message(QStringLiteral("Se registró exitosamente la configuración de la nueva empresa"));
        btnLimpiarClick();
        LlenaGridLigadas();
    } else {
        qv::ui::message(func->MensajeError);
        c.disconnect();
    }
}

void TfrmAltaEmpresaLigada::btnLimpiarClick() {
    for (QLineEdit *e : {ui->edtUsuario, ui->edtPassword, ui->edtServidor, ui->edtBaseDatos, ui->edtEmpresaLiga,
                         ui->edtCveEmpresa})
        e->clear();
    idEmpresaLigada_ = 0;
    habilita(true);
    qv::shell::muestraEstadoConexion(ui->lblEstado, false);
    ui->lblEstado->hide();
    dbmAdministrativo->cnnEmpresaLigada.disconnect();
}

void TfrmAltaEmpresaLigada::btnSalirAltaClientesClick() { close(); }
