/*
 * Shows the catalogue of fixed concepts on a grid, lets the clerk give amounts to some and sends
 * those to the receiver as receipt lines. CargarConceptos fills the grid from the database, and a
 * row with a product id is a stored concept, locked except for its amount. Rows typed by hand have
 * no id until btnGuardarClick stores them, and btnAplicarClick accepts only rows that have one.
 * Row 0 holds the headings, so data rows start at 1. Methods that write cells block the grid's
 * signals, since cellChanged leads back to the amount handler.
 */
#include "purchases/TfrmBusquedaProductosCon.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/DbError.h"
#include "platform/db/Numbering.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "purchases/ReceptorConceptos.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmBusquedaProductosCon.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QShowEvent>

using qv::Currency;

TfrmBusquedaProductosCon *frmBusquedaProductosCon = nullptr;

QV_REGISTRA_VENTANA(TfrmBusquedaProductosCon, frmBusquedaProductosCon, QV_MODO(Origen), QV_MODO(TipoProducto),
                    QV_MODO(TipoFactura))

namespace {
// The order must match the headings in PreparaGrid and the values FilaNueva writes. Columns from
// kConNumProducto on are hidden and carry the data of the stored concept; a blank kConIDProducto
// means the row is not stored yet.
enum ColConcepto {
    kConMarca = 0,
    kConNumero,
    kConTexto,
    kConImporte,
    kConNumProducto,
    kConIDProducto,
    kConIDCuenta,
    kConColumnas
};
const QColor kConColorGuardado(216, 228, 248);

// Moving down past the last row asks the dialog for a new one.
class BajaDeUltimaFilaCon : public QObject {
public:
    // Parented to the grid, so the filter is destroyed with it and grid_ does not outlive its
    // target.
    BajaDeUltimaFilaCon(qv::ui::Grid *g, std::function<void()> alta) : QObject(g), grid_(g), alta_(std::move(alta)) {}
    // Returns false for every event, so the grid still handles the Down key itself after the new
    // row is requested.
    bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Down &&
            grid_->currentRow() == grid_->rowCount() - 1)
            alta_();
        return false;
    }

private:
    qv::ui::Grid *grid_;
    std::function<void()> alta_;
};

void editableCon(qv::ui::Grid *g, int col, int row, bool si) {
    if (QTableWidgetItem *it = g->item(row, col))
        it->setFlags(si ? it->flags() | Qt::ItemIsEditable : it->flags() & ~Qt::ItemIsEditable);
}
}  // namespace

TfrmBusquedaProductosCon::TfrmBusquedaProductosCon(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmBusquedaProductosCon>()) {
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    auto *u = ui.get();
    connect(u->btnGuardar, &QPushButton::clicked, this, [this] { btnGuardarClick(); });
    connect(u->btnEliminarConcepto, &QPushButton::clicked, this, [this] { btnEliminarConceptoClick(); });
    connect(u->btnAplicar, &QPushButton::clicked, this, [this] { btnAplicarClick(); });
    connect(u->btnSalida, &QPushButton::clicked, this, &QWidget::close);
    qv::ui::onEnter(u->edtBuscar, [this] { CargarConceptos(); });
    // The signal gives row then column, while the handler takes column then row, hence the swap.
    connect(u->grdProd, &QTableWidget::cellChanged, this, [this](int r, int c) { grdProdEditCellDone(c, r); });
    u->grdProd->installEventFilter(new BajaDeUltimaFilaCon(u->grdProd, [this] { grdProdAutoAddRow(); }));
    PreparaGrid();
    u->edtBuscar->clear();
}

TfrmBusquedaProductosCon::~TfrmBusquedaProductosCon() {
    if (frmBusquedaProductosCon == this) frmBusquedaProductosCon = nullptr;
}

void TfrmBusquedaProductosCon::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

// Leaves the grid with its heading row alone, so a rowCount() of 1 means there are no concepts.
// Signals stay blocked because the headings are ordinary cells.
void TfrmBusquedaProductosCon::PreparaGrid() {
    auto *g = ui->grdProd;
    const QSignalBlocker b(g);
    g->setRowCount(0);
    g->setColCount(kConColumnas);
    g->setRowCount(1);
    g->setFixedRows(1);
    g->setFixedCols(1);
    g->setRow(0, {QStringLiteral("X"), QStringLiteral("No."), QStringLiteral("Concepto"), QStringLiteral("Importe"),
                  QStringLiteral("NumProducto"), QStringLiteral("IDProducto"), QStringLiteral("IDCuentaContable")});
    const int anchos[] = {30, 38, 150, 120};
    for (int c = 0; c < kConColumnas; ++c) {
        // Widths exist just for the four visible columns; the test keeps the index inside the
        // array.
        if (c < 4) g->setColWidth(c, anchos[c]);
        g->setColHidden(c, c >= kConNumProducto);
    }
    g->horizontalHeader()->setStretchLastSection(false);
}

void TfrmBusquedaProductosCon::FormShow() {
    setWindowTitle(TipoProducto == QLatin1String("Bienes") ? QStringLiteral("CATÁLOGO DE PRODUCTOS")
                                                           : QStringLiteral("CATÁLOGO DE REDACCIONES"));
    ui->btnGuardar->setVisible(TipoFactura == QLatin1String("Cliente"));
    CargarConceptos();
    auto *g = ui->grdProd;
    if (g->rowCount() > 1) {
        // A first row without wording puts the cursor on the concept to be typed; a listed concept
        // needs only its amount, so the cursor goes there.
        g->setCurrentCell(1, g->cell(kConTexto, 1).trimmed().isEmpty() ? kConTexto : kConImporte);
        g->setFocus();
    }
}

// Appends a row whose cells from kConNumero on all receive a value, even if blank. The alignment
// and edit flags set here and in MarcaGuardada need an item to act on.
void TfrmBusquedaProductosCon::FilaNueva(int numero) {
    auto *g = ui->grdProd;
    const QSignalBlocker b(g);
    const int r = g->addRow();
    g->addCheckBox(kConMarca, r);
    g->setRow(r, {QString::number(numero), QString(), QString(), QString(), QString(), QString()}, kConNumero);
    g->item(r, kConImporte)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    editableCon(g, kConNumero, r, false);
}

// Colours the row as stored and leaves only the amount editable, so the wording on screen cannot
// drift from the concept its hidden id refers to.
void TfrmBusquedaProductosCon::MarcaGuardada(int row) {
    auto *g = ui->grdProd;
    const QSignalBlocker b(g);
    g->setCellColor(kConNumero, row, kConColorGuardado);
    g->setCellColor(kConTexto, row, kConColorGuardado);
    for (int c = kConNumero; c < kConColumnas; ++c) editableCon(g, c, row, c == kConImporte);
}

void TfrmBusquedaProductosCon::CargarConceptos() {
    // Fixed concepts belong to the company and branch, never to a customer:
    // every receipt sees the same list.
    QString sql = QStringLiteral(
        "SELECT idproducto, descripcion, numproducto, idcuentacontable FROM vista_productos_datos_completos "
        "WHERE idempresa = :e AND idsucursal = :s AND tipoproducto = :tp AND tipofactura = :tf AND esfijo = 1");
    const QString buscar = ui->edtBuscar->text().trimmed();
    // The placeholder is added only when there is a text to search, and its bind below repeats the
    // same condition; the two must change together.
    if (!buscar.isEmpty()) sql += QStringLiteral(" AND descripcion LIKE :b");
    sql += QStringLiteral(" ORDER BY numproducto");
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo, sql);
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    q.bind(QStringLiteral("tp"), TipoProducto);
    q.bind(QStringLiteral("tf"), TipoFactura);
    if (!buscar.isEmpty()) q.bind(QStringLiteral("b"), QLatin1Char('%') + buscar + QLatin1Char('%'));
    q.open();
    auto *g = ui->grdProd;
    {
        const QSignalBlocker b(g);
        // Keeps the headings and drops the rest, so a new search also discards typed amounts and
        // concepts not stored yet.
        g->setRowCount(1);
    }
    int n = 0;
    for (; !q.eof(); q.next()) {
        // With only row 0 left, the nth concept lands on grid row n. The number shown is therefore
        // its place in this listing, while numproducto goes to a hidden column.
        FilaNueva(++n);
        const QSignalBlocker b(g);
        g->setCell(kConTexto, n, q.field(QStringLiteral("descripcion")).asString());
        g->setCell(kConNumProducto, n, q.field(QStringLiteral("numproducto")).asString());
        g->setCell(kConIDProducto, n, q.field(QStringLiteral("idproducto")).asString());
        g->setCell(kConIDCuenta, n, q.field(QStringLiteral("idcuentacontable")).asString());
        g->resizeRowToContents(n);
        MarcaGuardada(n);
    }
    // An empty result still leaves one blank row, ready for a new concept.
    if (n == 0) FilaNueva(1);
}

void TfrmBusquedaProductosCon::grdProdAutoAddRow() {
    auto *g = ui->grdProd;
    const int ultima = g->rowCount() - 1;
    if (ultima >= 1 && g->cell(kConTexto, ultima).trimmed().isEmpty()) {
        qv::ui::message(QStringLiteral("Capture el concepto, línea ") + g->cell(kConNumero, ultima) +
                        QStringLiteral(". "));
        return;
    }
    int mayor = 0;
    // Walks up from the bottom to the nearest row with a number. After removals that leave rows
    // numbered 1, 2 and 5, the new row gets 6, so a number still on the grid is not repeated.
    for (int r = ultima; r >= 1 && mayor == 0; --r) mayor = g->cell(kConNumero, r).trimmed().toInt();
    FilaNueva(mayor + 1);
    g->setCurrentCell(g->rowCount() - 1, kConTexto);
}

// Normalizes a typed amount to four decimals and shows it with the mask. Text that is not a number
// is cleared and reported; zero or less stays as typed, and btnAplicarClick skips it.
void TfrmBusquedaProductosCon::grdProdEditCellDone(int col, int row) {
    auto *g = ui->grdProd;
    if (col != kConImporte || row < 1) return;
    const QString texto = g->cell(kConImporte, row).trimmed();
    if (texto.isEmpty()) return;
    Currency importe;
    try {
        importe = qv::importeDeTexto(texto).rounded(4);
    } catch (const qv::TextConversionError &e) {
        const QSignalBlocker b(g);
        g->setCell(kConImporte, row, QString());
        qv::ui::avisaNoNumerico(e, this);
        return;
    }
    if (importe > Currency()) {
        // Writing the formatted text would fire cellChanged and enter this handler again.
        const QSignalBlocker b(g);
        g->setCell(kConImporte, row, qv::conMascara(importe));
    }
}

// Stores the typed concepts that have no id yet, from top to bottom, and stops at the first
// failure. Since each one has its own transaction, those stored before the failure stay stored,
// and another click carries on with the rest.
void TfrmBusquedaProductosCon::btnGuardarClick() {
    if (TipoProducto.trimmed() != QLatin1String("Servicios")) {
        qv::ui::message(QStringLiteral("No puede dar de alta conceptos de bienes por este medio"));
        return;
    }
    auto *g = ui->grdProd;
    QString error;
    bool detenido = false;
    for (int r = 1; r < g->rowCount() && !detenido; ++r) {
        const QString concepto = g->cell(kConTexto, r).trimmed();
        // A row with an id is already in the catalogue, and a row without wording has nothing to
        // store.
        if (!g->cell(kConIDProducto, r).trimmed().isEmpty() || concepto.isEmpty()) continue;
        Tfunc::Producto p;
        p.marcaProducto = p.nomProducto = QStringLiteral("Redacción");
        p.descripcion = concepto;
        p.uniMedProducto = QStringLiteral("No aplica");
        p.presentacion = QStringLiteral("No Aplica");
        p.tipoProducto = TipoProducto;
        p.tipoFactura = TipoFactura;
        p.fechaRegistro = (func->Reloj ? func->Reloj() : QDate::currentDate()).startOfDay();
        p.idEmpresa = dbmAdministrativo->IDEmpresa;
        p.idSucursal = dbmAdministrativo->IDSucursal;
        p.esFijo = true;
        p.usuario = dbmAdministrativo->NomUsuario;
        int id = 0;
        // Each concept is one unit of work: the number (its key too) is
        // taken inside the write that stores it.
        try {
            qv::db::Transaction unidad(func->Conexion());
            p.numProducto = int(qv::db::Numbering::next(func->Conexion(), QStringLiteral("productos"),
                                                        QStringLiteral("numproducto"),
                                                        {{QStringLiteral("idempresa"), p.idEmpresa},
                                                         {QStringLiteral("idsucursal"), p.idSucursal},
                                                         {QStringLiteral("tipoproducto"), p.tipoProducto},
                                                         {QStringLiteral("tipofactura"), p.tipoFactura},
                                                         {QStringLiteral("idcliente"), 0},
                                                         {QStringLiteral("esfijo"), 1},
                                                         {QStringLiteral("idcuentacontable"), 0}}));
            p.claveProducto = QString::number(p.numProducto);
            id = func->AltaProductos(p);
            // The number was taken inside this unit, so it is committed only together with a
            // stored concept.
            if (id > 0) unidad.commit();
        } catch (const qv::db::DbError &e) {
            // Puts a database exception where AltaProductos leaves its own error, so the check on
            // id below reports both kinds of failure the same way.
            func->MensajeError = e.text();
        }
        if (id <= 0) {
            error = func->MensajeError + QStringLiteral(". Línea = ") + g->cell(kConNumero, r) + QStringLiteral(". ");
            detenido = true;
            continue;
        }
        {
            const QSignalBlocker b(g);
            g->setCell(kConNumProducto, r, QString::number(p.numProducto));
            g->setCell(kConIDProducto, r, QString::number(id));
        }
        // Locks the row once it has its id; the next save then passes over it.
        MarcaGuardada(r);
    }
    if (detenido)
        qv::ui::message(error.trimmed().isEmpty() ? QStringLiteral("Error desconocido al guardar el concepto. ")
                                                  : error);
}

void TfrmBusquedaProductosCon::btnEliminarConceptoClick() {
    // Only off the grid: the concepts stay in the catalogue.
    auto *g = ui->grdProd;
    {
        const QSignalBlocker b(g);
        // Goes from the bottom up because removing a row shifts the ones below it, and a downward
        // loop would skip rows.
        for (int r = g->rowCount() - 1; r >= 1; --r)
            if (g->isChecked(kConMarca, r)) g->removeRowAt(r);
    }
    if (g->rowCount() < 2) FilaNueva(1);
}

// Collects the rows with a positive amount and closes the dialog. A row with an amount but no
// stored id ends the loop: the rows gathered before it are still handed over, and the message
// follows.
void TfrmBusquedaProductosCon::btnAplicarClick() {
    auto *g = ui->grdProd;
    QVector<ConceptoAplicado> conceptos;
    QString error;
    bool detenido = false;
    for (int r = 1; r < g->rowCount() && !detenido; ++r) {
        Currency importe;
        {
            // Blank or unreadable amounts read as 0 here and are skipped by the next test instead
            // of stopping the loop.
            const qv::LecturaTolerante tolerante;
            importe = qv::importeDeTexto(g->cell(kConImporte, r)).rounded(4);
        }
        if (importe <= Currency()) continue;
        ConceptoAplicado c;
        c.idProducto = g->cell(kConIDProducto, r).trimmed().toInt();
        if (c.idProducto < 1) {
            error = QStringLiteral(" No está correctamente seleccionado el concepto, verifique. ");
            detenido = true;
            continue;
        }
        c.numProducto = g->cell(kConNumProducto, r);
        c.descripcion = g->cell(kConTexto, r);
        c.importe = importe;
        conceptos.append(c);
    }
    if (Receptor && !conceptos.isEmpty()) Receptor->RecibeConceptos(Origen.trimmed(), conceptos);
    if (detenido)
        qv::ui::message(error.trimmed().isEmpty() ? QStringLiteral(" Hubo un error al pasar los conceptos. ") : error);
    close();
}
