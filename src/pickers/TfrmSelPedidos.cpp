// The orders of the point-of-sale program, which keeps them in its own
// Access database (read only here): those of one day whose customer has a
// price list of 0 or more, in order-number order, less the ones an invoice of
// the company already carries.
#include "pickers/TfrmSelPedidos.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/access/AccessDatabase.h"
#include "platform/money/AmountText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmSelPedidos.h"

#include <QApplication>
#include <QHeaderView>
#include <QPointer>
#include <QShowEvent>
#include <algorithm>
#include <map>
#include <set>

TfrmSelPedidos *frmSelPedidos = nullptr;
std::function<qv::access::AccessTable(const QString &)> TfrmSelPedidos::TablaPuntoVenta;

QV_REGISTRA_VENTANA(TfrmSelPedidos, frmSelPedidos)

namespace {
enum ColumnaPedidos { ColPedido = 1, ColFecha, ColCliente, ColImporte, ColNumCliente, ColNomCliente, ColColumnas };

struct PedidoDelDia {
    qint64 pedido = 0, cliente = 0;
    QString nombre;
    QDateTime fecha;
    qv::Currency importe;
};

// The order tables through the same source as the invoice's order import (a
// test puts its own tables there).  Raises AccessError when the file or a
// table cannot be read.
qv::access::AccessTable tablaPuntoVenta(const QString &tabla) {
    if (TfrmSelPedidos::TablaPuntoVenta) return TfrmSelPedidos::TablaPuntoVenta(tabla);
    qv::access::AccessDatabase db(dbmAdministrativo->DataSourceADO);
    return db.table(tabla);
}

// The day's orders with a price list of 0 or more, in order-number order.
std::vector<PedidoDelDia> pedidosDelDia(const QDate &dia) {
    const qv::access::AccessTable pedidos = tablaPuntoVenta(QStringLiteral("Pedidos"));
    const qv::access::AccessTable clientes = tablaPuntoVenta(QStringLiteral("Clientes"));
    std::map<qint64, QString> conLista;
    for (int c = 0; c < clientes.rows.size(); ++c) {
        const QVariant lista = clientes.value(c, QStringLiteral("ListaPrecio"));
        if (!lista.isNull() && lista.toDouble() >= 0)
            conLista.emplace(clientes.integer(c, QStringLiteral("Cliente")),
                             clientes.text(c, QStringLiteral("Nombre")));
    }
    std::vector<PedidoDelDia> r;
    for (int p = 0; p < pedidos.rows.size(); ++p) {
        PedidoDelDia d;
        d.fecha = pedidos.dateTime(p, QStringLiteral("Fecha"));
        if (d.fecha.date() != dia) continue;
        d.cliente = pedidos.integer(p, QStringLiteral("Cliente"));
        const auto it = conLista.find(d.cliente);
        if (it == conLista.end()) continue;
        d.nombre = it->second;
        d.pedido = pedidos.integer(p, QStringLiteral("Pedido"));
        d.importe = pedidos.currency(p, QStringLiteral("Importe"));
        r.push_back(std::move(d));
    }
    std::stable_sort(r.begin(), r.end(), [](const auto &a, const auto &b) { return a.pedido < b.pedido; });
    return r;
}

// The whole number of a cell, 0 when blank.
int entero(const QString &texto) {
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : 0;
}

QSet<QWidget *> ventanasVisibles() {
    QSet<QWidget *> r;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible()) r.insert(w);
    return r;
}
}  // namespace

TfrmSelPedidos::TfrmSelPedidos(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmSelPedidos>()) {
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    auto *u = ui.get();
    connect(u->btnActualizar, &QPushButton::clicked, this, [this] { btnActualizarClick(); });
    connect(u->btnSalir, &QPushButton::clicked, this, [this] { close(); });
    u->btnSalir->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(u->grdPedidos, &QTableWidget::cellDoubleClicked, this,
            [this](int fila, int) { grdPedidosDblClickCell(fila); });
    qv::ui::onEnter(u->dtpFecha, [u] { u->btnActualizar->click(); });
    qv::ui::enterClicks(u->btnActualizar);
    qv::ui::enterClicks(u->btnSalir);
    FormCreate();
}

TfrmSelPedidos::~TfrmSelPedidos() {
    if (frmSelPedidos == this) frmSelPedidos = nullptr;
}

void TfrmSelPedidos::FormCreate() {
    qv::ui::Grid *g = ui->grdPedidos;
    g->setColCount(ColColumnas);
    g->setRowCount(2);
    g->setFixedRows(1);
    g->setFixedCols(1);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setWordWrap(true);
    g->clearCells();
    const QStringList titulos = {QString(), QStringLiteral("Pedido"), QStringLiteral("Fecha"),
                                 QStringLiteral("Cliente"), QStringLiteral("Importe")};
    const int anchos[] = {25, 100, 100, 280, 100};
    for (int c = 0; c < titulos.size(); ++c) {
        g->setCell(c, 0, titulos[c]);
        g->setColWidth(c, anchos[c]);
    }
    g->setColHidden(ColNumCliente, true);
    g->setColHidden(ColNomCliente, true);
    g->setRowHeight(0, 28);
    ui->dtpFecha->setDate(QDate::currentDate());
}

void TfrmSelPedidos::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) ui->btnActualizar->click();
}

void TfrmSelPedidos::btnActualizarClick() {
    std::vector<PedidoDelDia> pedidos;
    try {
        pedidos = pedidosDelDia(ui->dtpFecha->date());
    } catch (const qv::access::AccessError &e) {
        // The list stays as it was.
        qv::ui::message(
            QStringLiteral("No se pudieron leer los pedidos de la base de datos del punto de venta: ") + e.text(),
            qv::ui::Icon::Error);
        return;
    }
    qv::ui::Grid *g = ui->grdPedidos;
    g->setRowCount(2);
    for (int c = 0; c < ColColumnas; ++c) g->setCell(c, 1, QString());
    bool primera = true;
    for (const PedidoDelDia &p : pedidos) {
        if (func->IDFacturaCompraPorPedido(int(p.pedido)) > 0) continue;
        const int r = primera ? 1 : g->addRow();
        primera = false;
        g->setCell(ColPedido, r, QString::number(p.pedido));
        g->setCell(ColFecha, r, p.fecha.toString(QStringLiteral("dd/MM/yyyy")));
        g->setCell(ColCliente, r, QString::number(p.cliente) + QLatin1Char(' ') + p.nombre);
        g->setCell(ColImporte, r, qv::conMascara(p.importe));
        g->setCell(ColNumCliente, r, QString::number(p.cliente));
        g->setCell(ColNomCliente, r, p.nombre);
    }
    for (int c = 1; c < ColColumnas; ++c)
        if (auto *it = g->item(1, c)) it->setTextAlignment(Qt::AlignCenter);
    g->setFixedRows(1);
}

// The order goes to the invoice window; this window ends without bringing
// the menu back, which stays hidden while the invoice is open.  When no
// window opened (the user was told why), the list stays.
void TfrmSelPedidos::grdPedidosDblClickCell(int fila) {
    qv::ui::Grid *g = ui->grdPedidos;
    if (fila < 1 || fila >= g->rowCount()) return;
    const int pedido = entero(g->cell(ColPedido, fila));
    const int cliente = entero(g->cell(ColNumCliente, fila));
    if (pedido <= 0) return;
    const QSet<QWidget *> antes = ventanasVisibles();
    func->AbreFacturaPedido(pedido, cliente);
    if (!func->MensajeError.isEmpty()) {
        qv::ui::message(func->MensajeError, qv::ui::Icon::Error);
        return;
    }
    if ((ventanasVisibles() - antes).isEmpty()) return;
    hide();
    deleteLater();
}
