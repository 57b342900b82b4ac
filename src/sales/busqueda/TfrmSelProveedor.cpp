#include "sales/busqueda/TfrmSelProveedor.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "parties/ReceptorProveedor.h"
#include "platform/db/Query.h"
#include "platform/ui/Grid.h"
#include "ui_TfrmSelProveedor.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QShowEvent>

namespace {

enum { cNum, cNombre, cID, cIDCta, cRFC, cColumnas };

// Group rows carry no supplier id.
bool esProveedor(const qv::ui::Grid *g, int fila) {
    return fila >= 1 && !g->cell(cID, fila).trimmed().isEmpty();
}

}  // namespace

TfrmSelProveedor::TfrmSelProveedor(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmSelProveedor>()) {
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    qv::ui::Grid *g = ui->grdProveedores;
    g->setColCount(cColumnas);
    g->setRowCount(1);
    g->setFixedRows(1);
    g->setRow(0, {QStringLiteral("No."), QStringLiteral("Nombre"), QStringLiteral("IDProveedor"),
                  QStringLiteral("IDCtaProveedor"), QStringLiteral("RFC")});
    for (int c = 0; c < cColumnas; ++c) g->item(0, c)->setTextAlignment(Qt::AlignCenter);
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->setColWidth(cNum, 68);
    g->setColWidth(cNombre, 413);
    for (int c = cID; c < cColumnas; ++c) g->setColHidden(c, true);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(g, &QTableWidget::cellDoubleClicked, this, [this](int fila, int) { grdProveedoresDblClick(fila); });
    connect(ui->btnSalida, &QPushButton::clicked, this, [this] { close(); });
}

TfrmSelProveedor::~TfrmSelProveedor() = default;

void TfrmSelProveedor::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TfrmSelProveedor::FormShow() {
    QString sql = QStringLiteral(
        "SELECT idproveedor, idcuentacontable, numproveedor, nomproveedor, rfc, tipoproveedor, idmoneda, tipomoneda "
        "FROM vista_proveedores_datos_completos WHERE idempresa = :e AND idsucursal = :s");
    if (IDMoneda > 0) sql += QStringLiteral(" AND idmoneda = :m");
    if (!TipoProveedor.trimmed().isEmpty()) sql += QStringLiteral(" AND tipoproveedor = :t");
    if (!NumFactura.isEmpty())
        sql += QStringLiteral(" AND idproveedor IN (SELECT idproveedor FROM facturas WHERE idempresa = :e AND "
                              "tipofactura = 'Proveedor' AND numfaccomp = :f)");
    qv::db::Query q(func->Conexion(), sql + QStringLiteral(" ORDER BY tipoproveedor, tipomoneda, nomproveedor"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa).bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    if (IDMoneda > 0) q.bind(QStringLiteral("m"), IDMoneda);
    if (!TipoProveedor.trimmed().isEmpty()) q.bind(QStringLiteral("t"), TipoProveedor.trimmed());
    if (!NumFactura.isEmpty()) q.bind(QStringLiteral("f"), NumFactura.trimmed());
    qv::ui::Grid *g = ui->grdProveedores;
    g->setRowCount(1);
    TipoProveedor.clear();
    for (q.open(); !q.eof(); q.next()) {
        const QString tipo = q.field(QStringLiteral("tipoproveedor")).asString();
        if (tipo != TipoProveedor) {
            const int r = g->addRow();
            g->setCell(cNum, r, tipo.toUpper());
            g->item(r, cNum)->setTextAlignment(Qt::AlignCenter);
            g->setSpan(r, 0, 1, cColumnas);
            TipoProveedor = tipo;
        }
        const int r = g->addRow();
        g->setRow(r, {q.field(QStringLiteral("numproveedor")).asString(),
                      q.field(QStringLiteral("nomproveedor")).asString() + QLatin1Char(' ') +
                          func->SimboloMoneda(q.field(QStringLiteral("tipomoneda")).asString()),
                      q.field(QStringLiteral("idproveedor")).asString(),
                      q.field(QStringLiteral("idcuentacontable")).asString(), q.field(QStringLiteral("rfc")).asString()});
    }
    for (int r = 1; r < g->rowCount(); ++r)
        for (int c = 0; c < cColumnas; ++c)
            if (QTableWidgetItem *i = g->item(r, c)) i->setFlags(i->flags() & ~Qt::ItemIsEditable);
}

void TfrmSelProveedor::grdProveedoresDblClick(int fila) {
    const qv::ui::Grid *g = ui->grdProveedores;
    if (!esProveedor(g, fila)) return;
    NumProveedor = g->cell(cNum, fila).toInt();
    NomProveedor = g->cell(cNombre, fila);
    IDProveedor = g->cell(cID, fila).toInt();
    IDCtaProveedor = g->cell(cIDCta, fila).toInt();
    RFC = g->cell(cRFC, fila);
    if (IDProveedor > 0) close();
}

void TfrmSelProveedor::closeEvent(QCloseEvent *event) {
    entrega();
    QWidget::closeEvent(event);
}

void TfrmSelProveedor::entrega() {
    if (entregado_) return;
    entregado_ = true;
    ReceptorProveedor *receptor = Receptor ? Receptor : dynamic_cast<ReceptorProveedor *>(parentWidget());
    if (!receptor) return;
    ProveedorDevuelto p;
    p.origen = Origen;
    p.idProveedor = IDProveedor;
    p.numProveedor = NumProveedor;
    p.nomProveedor = NomProveedor;
    p.rfc = RFC;
    receptor->RecibeProveedor(p);
}
