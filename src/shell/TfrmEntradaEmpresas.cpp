/*
 * Shows the client firms in a searchable grid and opens the main menu as the accountant of the
 * firm chosen. Rows live in modelo_, and the grid shows them through filtro_, so row numbers from
 * the grid refer to the filtered model, not to the source. Each show by the program points the
 * connection at the central database, reloads the keys and the firms and applies the search again.
 * A choice stores the row's accountant in IDContador before the identity is taken over. Closing
 * drops the listener, disconnects and quits.
 */
#include "shell/TfrmEntradaEmpresas.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/ui/EnterKey.h"
#include "shell/Conexiones.h"
#include "shell/EntradaEmpresa.h"
#include "ui_TfrmEntradaEmpresas.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

TfrmEntradaEmpresas *frmEntradaEmpresas = nullptr;

TfrmEntradaEmpresas::TfrmEntradaEmpresas(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmEntradaEmpresas>()) {
    ui->setupUi(this);
    modelo_ = new QStandardItemModel(this);
    filtro_ = new QSortFilterProxyModel(this);
    filtro_->setSourceModel(modelo_);
    filtro_->setFilterKeyColumn(0);
    // Case counts because btnBuscarClick puts the search text in capitals; a name stored in lower
    // case matches only an empty search.
    filtro_->setFilterCaseSensitivity(Qt::CaseSensitive);
    ui->grdEmpresas->setModel(filtro_);

    connect(ui->btnBuscar, &QPushButton::clicked, this, &TfrmEntradaEmpresas::btnBuscarClick);
    connect(ui->edtBuscar, &QLineEdit::textChanged, this, &TfrmEntradaEmpresas::edtBuscarChange);
    connect(ui->grdEmpresas, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &i) { grdEmpresasDblClickCell(i.row()); });
    // Enter on the grid chooses the current row, as a double click does.
    qv::ui::onEnter(ui->grdEmpresas, [this] {
        if (ui->grdEmpresas->currentIndex().isValid()) grdEmpresasDblClickCell(ui->grdEmpresas->currentIndex().row());
    });
    qv::ui::onEnter(ui->edtBuscar, [this] { ui->grdEmpresas->setFocus(); });
    qv::ui::enterClicks(ui->btnBuscar);
    qv::ui::enterClicks(ui->btnSalir);
    connect(ui->btnSalir, &QPushButton::clicked, this, &TfrmEntradaEmpresas::btnSalirClick);

    // A second start of the program finds this window and hands over to it.
    instancia_ = std::make_unique<qv::shell::ServidorInstancia>(&qv::shell::activaPrograma);
    FormCreate();
}

TfrmEntradaEmpresas::~TfrmEntradaEmpresas() {
    if (frmEntradaEmpresas == this) frmEntradaEmpresas = nullptr;
}

void TfrmEntradaEmpresas::FormCreate() {
    setWindowTitle(windowTitle() + QStringLiteral("  ") + (func ? func->TextoVersion() : QString()));
    // clear() also drops columns and headers, so both are set again after it.
    modelo_->clear();
    modelo_->setColumnCount(2);
    modelo_->setHorizontalHeaderLabels({QStringLiteral("Nombre de la empresa"), QStringLiteral("IDContador")});
    ui->grdEmpresas->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    ui->grdEmpresas->horizontalHeader()->setFixedHeight(23);
    ui->grdEmpresas->setColumnWidth(0, 395);
    ui->grdEmpresas->setColumnHidden(1, true);
    ui->grdEmpresas->horizontalHeader()->setStretchLastSection(false);
}

void TfrmEntradaEmpresas::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Only shows made by the program reload the list; a restore by the window system does not.
    if (!event->spontaneous()) FormShow();
}

void TfrmEntradaEmpresas::FormShow() {
    TdbmAdministrativo &dbm = *dbmAdministrativo;
    qv::shell::apuntaACentral(dbm.cnnAdministrativo, dbm.EndpointCentral);
    func->ClaveModuloContador(IDContador, dbm.ClaveModulo);
    func->ClaveModificarContador(IDContador, dbm.ClaveModificar);
    LlenaEmpresas();
    ui->edtBuscar->setFocus();
}

void TfrmEntradaEmpresas::LlenaEmpresas() {
    modelo_->removeRows(0, modelo_->rowCount());
    qv::db::Query q(
        dbmAdministrativo->cnnAdministrativo,
        QStringLiteral("SELECT DISTINCT nomcliente, idcontador FROM conta_general.vista_usuarios_contabilidad "
                       "WHERE idempresa > 0 ORDER BY nomcliente"));
    q.open();
    for (; !q.eof(); q.next()) {
        auto *nombre = new QStandardItem(q.field(QStringLiteral("nomcliente")).asString());
        // Kept in the hidden column: the same firm name can be listed once for each accountant,
        // and only this id tells the rows apart.
        auto *contador = new QStandardItem(q.field(QStringLiteral("idcontador")).asString());
        modelo_->appendRow({nombre, contador});
    }
    q.close();
    // With no firms the grid still gets one blank row; choosing it passes an empty name and
    // accountant 0.
    if (modelo_->rowCount() == 0) modelo_->appendRow({new QStandardItem(), new QStandardItem()});
    ui->grdEmpresas->setColumnHidden(1, true);
    btnBuscarClick();
}

void TfrmEntradaEmpresas::edtBuscarChange() {
    btnBuscarClick();
}

void TfrmEntradaEmpresas::btnBuscarClick() {
    // Names that begin with the text in capitals ("*" alone keeps every row).
    const QString patron = ui->edtBuscar->text().trimmed().toUpper() + QStringLiteral("*");
    // "abc" becomes "ABC*"; an empty search becomes "*".
    filtro_->setFilterRegularExpression(qv::shell::patronFiltro(patron));
}

int TfrmEntradaEmpresas::FilasVisibles() const {
    return filtro_->rowCount();
}

QString TfrmEntradaEmpresas::NombreEnFila(int fila) const {
    return filtro_->index(fila, 0).data().toString();
}

void TfrmEntradaEmpresas::grdEmpresasDblClickCell(int fila) {
    // fila counts filtered rows, so both cells are read through filtro_.
    if (fila < 0 || fila >= filtro_->rowCount()) return;
    const QString nombre = filtro_->index(fila, 0).data().toString().trimmed();
    const QString contador = filtro_->index(fila, 1).data().toString().trimmed();
    IDContador = contador.isEmpty() ? 0 : contador.toInt();
    if (!qv::shell::tomaUsuarioContador(nombre, IDContador)) return;
    // Done only after a successful choice. The search text stays in its box, and LlenaEmpresas
    // applies it again at the next show.
    filtro_->setFilterRegularExpression(QRegularExpression());
    qv::shell::abreMenuAdministrador(this, QStringLiteral("EntradaEmpresas"));
}

void TfrmEntradaEmpresas::btnSalirClick() {
    close();
}

void TfrmEntradaEmpresas::closeEvent(QCloseEvent *event) {
    FormClose();
    event->accept();
}

void TfrmEntradaEmpresas::FormClose() {
    // Released before quitting, so a new start does not find a copy that is closing.
    instancia_.reset();
    if (dbmAdministrativo) dbmAdministrativo->cnnAdministrativo.disconnect();
    QCoreApplication::quit();
}
