/*
 * Runs the window where sale prices are captured per subaccount in an editable grid. On show it
 * picks the plain or the fuel layout, builds the columns and loads the current prices; each cell
 * edit is then formatted and, for fuel, carried over to its partner price. Saving reads the grid
 * into plain rows, has revisaPrecios check them, writes the accepted ones one by one and reloads.
 * The flag llenando_ is shared by all of this: it must be true while code writes cells, or the
 * edit handler would take those writes for typing.
 */
#include "sales/productos/TfrmAltaPrecios.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "documents/FormatosFactura.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Grid.h"
#include "sales/productos/PreciosVenta.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaPrecios.h"

#include <algorithm>

#include <QHeaderView>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QShowEvent>

TfrmAltaPrecios *frmAltaPrecios = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaPrecios, frmAltaPrecios)

using namespace qv::sales;
using namespace qv::documents;

namespace {

// One grid column of a layout; its position in the array is its column number in the grid.
struct Columna {
    const char *titulo;
    int ancho;  // 0: hidden
};
// The last three entries must keep this order and stay adjacent: colIDCuenta() gives the first,
// and colIDProductoCuenta() and colNomFijo() add 1 and 2 to it. The edit code also uses the column
// numbers 1 to 5 directly.
const Columna Sencillo[] = {{"SUBCTAS", 200},    {"PRECIO ACTUAL", 95}, {"FECHA ACTUAL", 90},    {"PRECIO NUEVO", 90},
                            {"FECHA NUEVA", 90}, {"IDCUENTA", 0},       {"IDPRODUCTOCUENTA", 0}, {"NOMCUENTAFIJO", 0}};
const Columna Combustible[] = {{"SUBCTAS", 150},    {"PRECIO C/IEPS", 95}, {"FECHA ANT.", 90}, {"PRECIO", 90},
                               {"IEPS", 50},        {"PRECIO TOTAL", 90},  {"IDCUENTA", 0},    {"IDPRODUCTOCUENTA", 0},
                               {"NOMCUENTAFIJO", 0}};

// A cell's number, 0 when blank or not a number (the check reads it
// strictly before the save).
double numeroDe(const QString &texto) {
    try {
        return qv::importeDeTexto(texto).toDouble();
    } catch (const qv::TextConversionError &) {
        // The edit handler has already refused such text in the cell being typed, so this mainly
        // covers the partner cell, such as an IEPS not filled in yet.
        return 0;
    }
}

}  // namespace

namespace {

// The new date of a price is typed over the mask "00/00/0000" (plain
// layout, column 4); a mask left without a digit writes an empty cell.
class EditorFechaPrecio : public QStyledItemDelegate {
public:
    // The layout flag is held by reference: the delegate is made in the constructor, before
    // FormShow decides the layout, and must see the later value.
    EditorFechaPrecio(QObject *parent, const bool &combustible) : QStyledItemDelegate(parent), combustible_(combustible) {}
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override {
        QWidget *w = QStyledItemDelegate::createEditor(parent, option, index);
        if (esFecha(index))
            if (auto *e = qobject_cast<QLineEdit *>(w)) e->setInputMask(QStringLiteral("00/00/0000"));
        return w;
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override {
        auto *e = qobject_cast<QLineEdit *>(editor);
        if (esFecha(index) && e) {
            const QString t = e->text();
            // An untouched mask still returns its separators, so the text is "//" and not empty;
            // looking for a digit tells the two apart. Without this the edit handler would report
            // an invalid date for a cell the clerk only passed through.
            const bool vacia = std::none_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); });
            model->setData(index, vacia ? QString() : t, Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    // Row 0 holds the titles, and column 4 is the IEPS in the fuel layout, so neither gets the
    // mask.
    bool esFecha(const QModelIndex &i) const { return !combustible_ && i.column() == 4 && i.row() > 0; }
    const bool &combustible_;
};

}  // namespace

TfrmAltaPrecios::TfrmAltaPrecios(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmAltaPrecios>()) {
    ui->setupUi(this);
    // Closing deletes the object, so the window has to be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *u = ui.get();
    u->grdProdCtas->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                    QAbstractItemView::AnyKeyPressed);
    u->grdProdCtas->setItemDelegate(new EditorFechaPrecio(u->grdProdCtas, EsCombustible));
    // The signal gives row then column, while the handler takes column then row. Changes made by
    // code are filtered out here through llenando_.
    connect(u->grdProdCtas, &QTableWidget::cellChanged, this, [this](int fila, int col) {
        if (!llenando_) grdProdCtasEditCellDone(col, fila);
    });
    connect(u->dtpFecha, &QDateEdit::dateChanged, this, [this] { dtpFechaChange(); });
    connect(u->btnLimpiar, &QPushButton::clicked, this, [this] { LlenaPrecios(); });
    u->btnLimpiar->setShortcut(QKeySequence(Qt::Key_Escape));
    // The wrapper is where a non-numeric price thrown during the save is dealt with; calling
    // btnGuardarClick directly would let the exception out.
    connect(u->btnGuardar, &QPushButton::clicked, this,
            qv::ui::conCapturaNumerica(this, [this] { btnGuardarClick(); }));
    connect(u->btnSalir, &QPushButton::clicked, this, [this] { close(); });
    FormCreate();
}

TfrmAltaPrecios::~TfrmAltaPrecios() {
    // A field that loses the focus while the window goes must not run its
    // handler on a form already destroyed.
    for (QObject *o : findChildren<QObject *>()) QObject::disconnect(o, nullptr, this, nullptr);
    // The global may already point to another instance, so it is cleared only when it is this one.
    if (frmAltaPrecios == this) frmAltaPrecios = nullptr;
}

void TfrmAltaPrecios::FormCreate() {
    EsCombustible = false;
    // A first grid in the plain layout; FormShow builds it again once the company's layout is
    // known.
    disponeGrid();
    IDCtaVentas = func->IDCuentaPorNomFijo(QStringLiteral("VENTAS"));
    // Setting the empty date must not count as the clerk choosing one, so the picker's signals
    // stay blocked until the function ends.
    const QSignalBlocker b(ui->dtpFecha);
    ui->dtpFecha->setMinimumDate(fechaVacia());
    ui->dtpFecha->setDate(fechaVacia());
}

void TfrmAltaPrecios::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for instance on restoring a minimised
    // window; reloading then would throw away prices being typed.
    if (!event->spontaneous()) FormShow();
}

void TfrmAltaPrecios::FormShow() {
    // The layout comes first, since the column count and every col...() helper depend on it.
    EsCombustible = esLayoutCombustible(dbmAdministrativo->ClaveEmpresa);
    disponeGrid();
    ui->edtNomCtaMayor->setText(func->NomCuentaPorID(IDCtaVentas));
    LlenaPrecios();
    // Row 1 is there even without subaccounts, because LlenaPrecios adds an empty row; column 3 is
    // the typed price in both layouts.
    ui->grdProdCtas->setCurrentCell(1, 3);
    ui->grdProdCtas->setFocus();
}

void TfrmAltaPrecios::disponeGrid() {
    auto *g = ui->grdProdCtas;
    llenando_ = true;
    const Columna *cols = EsCombustible ? Combustible : Sencillo;
    // These counts must equal the lengths of the two arrays, which the loop below reads by index.
    const int n = EsCombustible ? 9 : 8;
    g->clear();
    g->setColCount(n);
    g->setRowCount(2);
    g->setFixedRows(1);
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->setRowHeight(0, 30);
    for (int c = 0; c < n; ++c) {
        // Mind the argument order across the grid calls: setCell and cell take column then row,
        // item and setCurrentCell take row then column.
        g->setCell(c, 0, QString::fromUtf8(cols[c].titulo));
        g->item(0, c)->setTextAlignment(Qt::AlignCenter);
        g->setColHidden(c, cols[c].ancho == 0);
        if (cols[c].ancho > 0) g->setColWidth(c, cols[c].ancho);
    }
    llenando_ = false;
}

// Only the cells the clerk types in are editable.
void TfrmAltaPrecios::editable(int fila) {
    // Missing cells are created first, as flags can only be set on an existing item. Changing
    // flags also fires cellChanged, so callers must hold llenando_ at true.
    auto *g = ui->grdProdCtas;
    for (int c = 0; c < g->colCount(); ++c) {
        if (!g->item(fila, c)) g->setCell(c, fila, QString());
        const bool si = EsCombustible ? (c == 3 || c == 5) : (c == 3 || c == 4);
        QTableWidgetItem *i = g->item(fila, c);
        i->setFlags(si ? (i->flags() | Qt::ItemIsEditable) : (i->flags() & ~Qt::ItemIsEditable));
    }
}

void TfrmAltaPrecios::LlenaPrecios() {
    auto *g = ui->grdProdCtas;
    llenando_ = true;
    // Only the title row is kept, so every price typed and not saved is dropped; that is also how
    // btnLimpiar clears the capture.
    g->setRowCount(1);
    qv::db::Query &q = qry->ProductosCtas;
    q.close();
    q.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal);
    q.bind(QStringLiteral("pIDCtaMayor"), IDCtaVentas);
    for (q.open(); !q.eof(); q.next()) {
        const int fila = g->addRow();
        g->setCell(0, fila,
                   QString::number(q.field(QStringLiteral("posicion")).asInteger()) + QStringLiteral("  ") +
                       q.field(QStringLiteral("nomcuentacontable")).asString());
        const qv::db::Field precio = q.field(QStringLiteral("precio"));
        const qv::db::Field fecha = q.field(QStringLiteral("fecha"));
        g->setCell(1, fila,
                   precio.isNull() ? QStringLiteral("Nulo") : precioSeisDecimales(precio.asCurrency().toDouble()));
        g->setCell(
            2, fila,
            fecha.isNull() ? QStringLiteral("Nulo") : fecha.asDateTime().date().toString(QStringLiteral("dd/MM/yyyy")));
        g->setCell(colIDCuenta(), fila, QString::number(q.field(QStringLiteral("idcuentacontable")).asInteger()));
        const qv::db::Field pc = q.field(QStringLiteral("idproductocuenta"));
        g->setCell(colIDProductoCuenta(), fila, pc.isNull() ? QString() : QString::number(pc.asInteger()));
        g->setCell(colNomFijo(), fila, q.field(QStringLiteral("nomcuentafijo")).asString());
        editable(fila);
    }
    q.close();
    // Without subaccounts one blank row remains, so the grid has a data row to put the cursor on.
    if (g->rowCount() == 1) editable(g->addRow());
    llenando_ = false;
}

void TfrmAltaPrecios::dtpFechaChange() {
    // Only the fuel layout depends on the picker; in the plain one column 4 holds the new date and
    // must not be overwritten.
    if (!EsCombustible) return;
    auto *g = ui->grdProdCtas;
    const QDate dia = ui->dtpFecha->date();
    llenando_ = true;
    for (int fila = 1; fila < g->rowCount(); ++fila) {
        const QString fijo = g->cell(colNomFijo(), fila);
        // The IEPS is the one in force on the exact day, whereas the previous price below is
        // looked up by month and therefore dated the 1st: choosing 17/05/2024 shows 01/05/2024.
        const qv::Currency ieps = func->PorcentajePorFecha(tipoIEPSCombustible(fijo), QDateTime(dia, QTime(0, 0)));
        g->setCell(4, fila, plano(ieps));
        g->setCell(1, fila, plano(func->PrecioCuentaFijaMes(fijo.trimmed(), dia.year(), dia.month())));
        g->setCell(2, fila, QDate(dia.year(), dia.month(), 1).toString(QStringLiteral("dd/MM/yyyy")));
        editable(fila);
    }
    llenando_ = false;
}

void TfrmAltaPrecios::grdProdCtasEditCellDone(int col, int fila) {
    auto *g = ui->grdProdCtas;
    if (fila < 1) return;
    const QString texto = g->cell(col, fila).trimmed();
    // A cleared cell is left blank and its partner price is not touched.
    if (texto.isEmpty()) return;
    // A price that is no number is told at once and kept as typed: the save
    // refuses it again.
    if (col == 3 || (EsCombustible && col == 5)) {
        try {
            qv::importeDeTexto(texto);
        } catch (const qv::TextConversionError &e) {
            qv::ui::message(e.message());
            g->setCurrentCell(fila, col);
            g->setFocus();
            return;
        }
    }
    // Raised before the cells are rewritten: in the fuel layout each price sets the other, and the
    // two would otherwise keep triggering this handler.
    llenando_ = true;
    // With an IEPS of 5, typing 20.5 here gives a total of 25.500000.
    if (EsCombustible && col == 3) {
        const double precio = numeroDe(texto);
        const double ieps = numeroDe(g->cell(4, fila));
        g->setCell(3, fila, precioSeisDecimales(precio));
        g->setCell(5, fila, precioSeisDecimales(precio + ieps));
    } else if (EsCombustible && col == 5) {
        // The reverse path: with an IEPS of 5, a total of 25.5 gives a price of 20.500000, and a
        // total of 3 gives 0.000000.
        const double total = numeroDe(texto);
        g->setCell(5, fila, precioSeisDecimales(total));
        g->setCell(3, fila, precioSeisDecimales(precioSinIEPS(total, numeroDe(g->cell(4, fila)))));
    } else if (!EsCombustible && col == 3) {
        g->setCell(3, fila, conDecimales(numeroDe(texto), 2, 2));
    } else if (!EsCombustible && col == 4 && !fechaDeTexto(texto).isValid()) {
        // Lowered before leaving early; left at true, later edits would no longer reach this
        // handler.
        llenando_ = false;
        qv::ui::message(mensajeFechaInvalida(texto));
        g->setCurrentCell(fila, 4);
        g->setFocus();
        return;
    }
    editable(fila);
    llenando_ = false;
}

std::vector<FilaPrecioVenta> TfrmAltaPrecios::filasGrid() const {
    const auto *g = ui->grdProdCtas;
    std::vector<FilaPrecioVenta> filas;
    // Grid row 1 becomes element 0, so each element carries its own grid row for messages. Column
    // 4 is passed as a date only in the plain layout, since for fuel it holds the IEPS.
    for (int fila = 1; fila < g->rowCount(); ++fila)
        filas.push_back({fila, g->cell(colPrecioGuardado(), fila), g->cell(2, fila),
                         EsCombustible ? QString() : g->cell(4, fila), g->cell(colIDProductoCuenta(), fila)});
    return filas;
}

bool TfrmAltaPrecios::ValidaPrecios() {
    auto *g = ui->grdProdCtas;
    // Letters in a price stop here with the focus on their cell.
    qv::ui::compruebaNumeros(g, {colPrecioGuardado()});
    const std::vector<FilaPrecioVenta> filas = filasGrid();
    const RevisionPrecios r = revisaPrecios(filas, EsCombustible, ui->dtpFecha->date());
    // The text is kept in the member because the caller shows it; the return value only tells
    // whether it is empty.
    mensaje_ = r.mensaje;
    return r.ok();
}

// Each price is its own write, as the clerk reads the outcome row by row: a
// refused one is named and the rows after it are still saved.
void TfrmAltaPrecios::btnGuardarClick() {
    if (!ValidaPrecios()) {
        qv::ui::message(mensaje_);
        return;
    }
    auto *g = ui->grdProdCtas;
    // The check runs a second time because ValidaPrecios keeps only its message, and the accepted
    // rows, prices and dates are needed here.
    const std::vector<FilaPrecioVenta> filas = filasGrid();
    const RevisionPrecios r = revisaPrecios(filas, EsCombustible, ui->dtpFecha->date());
    QString fallas;
    for (size_t k = 0; k < r.filas.size(); ++k) {
        // Two steps of indexing: with prices 0 and 18.50 in grid rows 1 and 2, r.filas[0] is 1,
        // and filas[1].fila is 2, the row named if the write fails.
        const FilaPrecioVenta &f = filas[r.filas[k]];
        // For fuel the price written is the total with IEPS, as colPrecioGuardado() selects that
        // column. A result of 0 or less counts as a refusal.
        if (func->AltaProdCtasPrecios(f.idProductoCuenta.toInt(), r.precios[k], QDateTime(r.fechas[k], QTime(0, 0)),
                                      dbmAdministrativo->NomUsuario) <= 0)
            fallas +=
                QStringLiteral("No se registró el precio de la subcta: ") + g->cell(0, f.fila) + QStringLiteral(". ");
    }
    if (!fallas.isEmpty()) {
        qv::ui::message(fallas);
        qv::ui::message(QStringLiteral("Hubo errores en el alta de los nuevos precios"));
    } else {
        qv::ui::message(QStringLiteral("Se registraron correctamente los nuevos precios"));
    }
    // The reload replaces whatever is in the grid with the stored prices, so the messages naming
    // refused rows are shown before it.
    LlenaPrecios();
}
