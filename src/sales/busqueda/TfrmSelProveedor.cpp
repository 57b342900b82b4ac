/*
 * Lists suppliers under a heading row for each type and hands one back to whoever opened the
 * window. The opener sets the filters and Origen before showing it, because FormShow runs the
 * query at that moment. A double click copies the row into the public fields and closes the
 * window, and the close event delivers them through entrega. Closing by any other route takes the
 * same path with IDProveedor still 0.
 */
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

#include <set>
#include <vector>

namespace {

// Column numbers of the grid, with cColumnas as their count. FormShow fills its rows in this
// order, so the two must change together. Mind the argument order: cell and setCell take column
// then row, item takes row then column.
enum { cNum, cNombre, cID, cIDCta, cRFC, cColumnas };

// Group rows carry no supplier id.
bool esProveedor(const qv::ui::Grid *g, int fila) {
    // Row 0 needs its own test, since its ID cell holds a title and would pass as filled.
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
    // The hidden columns keep the ids and the RFC in the grid itself, where the double click reads
    // them back.
    for (int c = cID; c < cColumnas; ++c) g->setColHidden(c, true);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(g, &QTableWidget::cellDoubleClicked, this, [this](int fila, int) { grdProveedoresDblClick(fila); });
    connect(ui->btnSalida, &QPushButton::clicked, this, [this] { close(); });
}

// Defined here because unique_ptr needs the complete Ui type to delete it, and the header only
// declares that type.
TfrmSelProveedor::~TfrmSelProveedor() = default;

void TfrmSelProveedor::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

// Rebuilds the list from the database. IDMoneda and TipoProveedor narrow it when set, and
// NumFactura limits it to the suppliers found in a second query.
void TfrmSelProveedor::FormShow() {
    QString sql = QStringLiteral(
        "SELECT idproveedor, idcuentacontable, numproveedor, nomproveedor, rfc, tipoproveedor, idmoneda, tipomoneda "
        "FROM vista_proveedores_datos_completos WHERE idempresa = :e AND idsucursal = :s");
    // Each optional condition is tested here and again at its bind; the two tests must stay alike
    // so that the text and its parameters agree.
    if (IDMoneda > 0) sql += QStringLiteral(" AND idmoneda = :m");
    if (!TipoProveedor.trimmed().isEmpty()) sql += QStringLiteral(" AND tipoproveedor = :t");
    // Sorting by type first keeps each group together; otherwise its heading would be repeated at
    // every change of type.
    qv::db::Query q(func->Conexion(), sql + QStringLiteral(" ORDER BY tipoproveedor, tipomoneda, nomproveedor"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa).bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    if (IDMoneda > 0) q.bind(QStringLiteral("m"), IDMoneda);
    if (!TipoProveedor.trimmed().isEmpty()) q.bind(QStringLiteral("t"), TipoProveedor.trimmed());
    // Only the suppliers holding an invoice with that number.
    std::set<int> conFactura;
    // If no supplier holds the number, the set stays empty and so does the list.
    if (!NumFactura.isEmpty()) {
        qv::db::Query f(func->Conexion(), QStringLiteral("SELECT DISTINCT idproveedor FROM facturas WHERE idempresa = "
                                                         ":e AND tipofactura = 'Proveedor' AND numfaccomp = :f"));
        f.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa).bind(QStringLiteral("f"), NumFactura.trimmed());
        for (f.open(); !f.eof(); f.next()) conFactura.insert(f.field(QStringLiteral("idproveedor")).asInteger());
    }
    qv::ui::Grid *g = ui->grdProveedores;
    g->setRowCount(1);
    // The filter is already bound, so from here TipoProveedor holds the type of the group being
    // written. Cleared, it differs from the first non-empty type, which then gets its heading.
    TipoProveedor.clear();
    // The rows read whole first: the currency's symbol is another query.
    struct Fila {
        QString tipo, numero, nombre, id, cuenta, rfc, moneda;
    };
    std::vector<Fila> filas;
    for (q.open(); !q.eof(); q.next()) {
        if (!NumFactura.isEmpty() && !conFactura.count(q.field(QStringLiteral("idproveedor")).asInteger())) continue;
        // Suppliers' optional columns may be NULL.
        const auto texto = [&q](const char *c) {
            const qv::db::Field f = q.field(QString::fromLatin1(c));
            return f.isNull() ? QString() : f.asString();
        };
        // A NULL number becomes "0", so a row without a supplier id still has text in its ID cell;
        // the check for an id above 0 on double click turns it away.
        const auto numero = [&q](const char *c) {
            const qv::db::Field f = q.field(QString::fromLatin1(c));
            return f.isNull() ? QStringLiteral("0") : QString::number(f.asInteger());
        };
        filas.push_back({texto("tipoproveedor"), numero("numproveedor"), texto("nomproveedor"), numero("idproveedor"),
                         numero("idcuentacontable"), texto("rfc"), texto("tipomoneda")});
    }
    q.close();
    for (const Fila &f : filas) {
        // Types A, A, B give a heading for A in row 1, its suppliers in rows 2 and 3, a heading
        // for B in row 4 and its supplier in row 5.
        if (f.tipo != TipoProveedor) {
            const int r = g->addRow();
            g->setCell(cNum, r, f.tipo.toUpper());
            g->item(r, cNum)->setTextAlignment(Qt::AlignCenter);
            // Only the first cell of a heading row is filled, and it spans the full width. The
            // empty ID cell is what esProveedor recognises.
            g->setSpan(r, 0, 1, cColumnas);
            TipoProveedor = f.tipo;
        }
        const int r = g->addRow();
        g->setRow(r, {f.numero, f.nombre + QLatin1Char(' ') + func->SimboloMoneda(f.moneda), f.id, f.cuenta, f.rfc});
    }
    // Double click is the gesture that chooses, so it must not open a cell editor.
    for (int r = 1; r < g->rowCount(); ++r)
        for (int c = 0; c < cColumnas; ++c)
            if (QTableWidgetItem *i = g->item(r, c)) i->setFlags(i->flags() & ~Qt::ItemIsEditable);
}

// Ignores the title and group rows. The fields are filled before close(), because the delivery
// happens inside it. NomProveedor takes the cell as shown, currency symbol included.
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

// Delivers while the window still exists; WA_DeleteOnClose destroys it afterwards.
void TfrmSelProveedor::closeEvent(QCloseEvent *event) {
    entrega();
    QWidget::closeEvent(event);
}

// Hands over the choice at most once. The flag is set before the call, so a second close event,
// even one raised by the receiver, delivers nothing.
void TfrmSelProveedor::entrega() {
    if (entregado_) return;
    entregado_ = true;
    // An explicit Receptor wins; otherwise the parent is used if it implements the interface. With
    // neither, the choice is dropped.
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
