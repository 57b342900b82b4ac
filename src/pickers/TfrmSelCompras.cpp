/*
 * Finds a purchase by its folio, lists its invoices in a grid and hands the result to the window
 * that asked for it. Showing the dialog clears it and proposes the company's highest folio; the
 * search button or Enter then runs the shared query and fills IDCompra, NumCompra, TotalCompra and
 * the grid. The choose button copies those fields to the receiver and closes. Every search starts
 * by resetting the id and total, so a failed one leaves id 0 and not the purchase found before.
 */
#include "pickers/TfrmSelCompras.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tqry.h"
#include "pickers/ReceptorCompra.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmSelCompras.h"

#include <QShowEvent>

TfrmSelCompras *frmSelCompras = nullptr;

QV_REGISTRA_VENTANA(TfrmSelCompras, frmSelCompras, QV_MODO(Origen))

namespace {
// Starts at 1 because column 0 is the narrow fixed one at the left. Columnas thus comes out as 7,
// the full column count including column 0, and the heading and width lists in the constructor
// need that many elements.
enum Columna { Fecha = 1, Proveedor, Concepto, Subtotal, IVA, Total, Columnas };

// The company's highest purchase folio (0 without purchases).  Purchase
// numbers run over the whole database; proposing another company's folio
// would only lead to "not found".
int ultimaCompraEmpresa() {
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT MAX(numcompra) AS numcompra FROM compras WHERE idempresa = :e"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.open();
    // MAX over no rows still returns one row holding NULL, so the null test, not eof, is what
    // catches a company without purchases.
    return q.eof() || q.field(QStringLiteral("numcompra")).isNull() ? 0
                                                                    : q.field(QStringLiteral("numcompra")).asInteger();
}
}  // namespace

TfrmSelCompras::TfrmSelCompras(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TfrmSelCompras>()) {
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    if (dbmAdministrativo)
        setWindowTitle(qv::shell::VentanasRegistro::titulo(dbmAdministrativo->RazonSocial,
                                                           QStringLiteral("  -  SELECCIONAR LA COMPRA")));
    // Null when the parent is missing or does not implement the interface; the opener can still
    // assign a receiver before the dialog is used.
    Receptor = dynamic_cast<ReceptorCompra *>(parent);
    qv::ui::Grid *g = ui->grdRepFacturas;
    g->setColCount(Columnas);
    // One heading row and one blank row, the resting state that LimpiarSeleccion restores.
    g->setRowCount(2);
    g->setFixedRows(1);
    g->setFixedCols(1);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->clearCells();
    const QStringList titulos = {QString(),
                                 QStringLiteral("Fecha"),
                                 QStringLiteral("Proveedor"),
                                 QStringLiteral("Concepto"),
                                 QStringLiteral("Subtotal"),
                                 QStringLiteral("IVA"),
                                 QStringLiteral("Total")};
    const int anchos[] = {5, 70, 120, 110, 80, 80, 88};
    for (int c = 0; c < Columnas; ++c) {
        g->setCell(c, 0, titulos[c]);
        g->setColWidth(c, anchos[c]);
    }
    connect(ui->btnSeleccionarFolio, &QPushButton::clicked, this, [this] { btnSeleccionarFolioClick(); });
    connect(ui->btnSelCompra, &QPushButton::clicked, this, [this] { btnSelCompraClick(); });
    qv::ui::onEnter(ui->edtNumFolio, [this] { btnSeleccionarFolioClick(); });
    qv::ui::enterClicks(ui->btnSelCompra);
}

TfrmSelCompras::~TfrmSelCompras() {
    // Leaves the global alone when it already points to another instance.
    if (frmSelCompras == this) frmSelCompras = nullptr;
}

void TfrmSelCompras::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance on restoring a minimized
    // window; skipping them keeps the purchase on screen from being cleared.
    if (!event->spontaneous()) FormShow();
}

void TfrmSelCompras::FormShow() {
    LimpiarSeleccion();
    // The folio is just proposed; nothing is looked up until the user presses Enter or the button.
    ui->edtNumFolio->setText(QString::number(ultimaCompraEmpresa()));
    ui->edtNumFolio->setFocus();
}

void TfrmSelCompras::LimpiarSeleccion() {
    // Id 0 stands for no purchase, and btnSelCompraClick passes it on as it is. NumCompra is not
    // reset here.
    IDCompra = 0;
    TotalCompra = qv::Currency();
    ui->edtCompra->clear();
    ui->edtCliente->clear();
    qv::ui::Grid *g = ui->grdRepFacturas;
    // Cuts off the invoice and total rows of the previous search; the row that remains is then
    // blanked cell by cell.
    g->setRowCount(2);
    for (int c = 0; c < Columnas; ++c) g->setCell(c, 1, QString());
    g->setFixedRows(1);
}

void TfrmSelCompras::btnSeleccionarFolioClick() {
    auto *u = ui.get();
    LimpiarSeleccion();
    const QString folio = u->edtNumFolio->text().trimmed();
    if (folio.isEmpty()) {
        qv::ui::message(QStringLiteral("Captute el folio de la compra"));
        u->edtNumFolio->setFocus();
        return;
    }
    bool ok = false;
    // toInt refuses letters and also numbers beyond the int range: "12a" and "99999999999" both
    // end in the error message, with NumCompra set to 0.
    NumCompra = folio.toInt(&ok);
    if (!ok) {
        qv::ui::message(QStringLiteral("'%1' no es un valor entero válido.").arg(folio), qv::ui::Icon::Error);
        u->edtNumFolio->setFocus();
        return;
    }
    // The shared query is closed before use, so one left open by a failed
    // read does not stand in the way.
    qv::db::Query &q = qry->ComprasporNum;
    q.close();
    q.bind(QStringLiteral("pNumCompra"), NumCompra);
    q.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
    q.open();
    if (!q.eof()) {
        // Read from the first row without advancing, so the loop below still starts with the first
        // invoice.
        IDCompra = q.field(QStringLiteral("idcompra")).asInteger();
        TotalCompra = q.field(QStringLiteral("totalpagar")).asCurrency();
    }
    // Covers both no rows and a row without a positive id. The query is closed on this way out as
    // well.
    if (IDCompra <= 0) {
        q.close();
        qv::ui::message(QStringLiteral("No se encontró la compra seleccionada"));
        u->edtNumFolio->clear();
        return;
    }
    u->edtCompra->setText(QString::number(q.field(QStringLiteral("numcompra")).asInteger()));
    u->edtCliente->setText(q.field(QStringLiteral("nomcliente")).asString());
    qv::ui::Grid *g = u->grdRepFacturas;
    bool primera = true;
    // Cells that have no item are passed over, so a cell must have been written before it can be
    // aligned.
    const auto derecha = [g](int fila, int desde) {
        for (int c = desde; c < Columnas; ++c)
            if (auto *it = g->item(fila, c)) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    };
    for (; !q.eof(); q.next()) {
        // The first invoice takes the empty row the grid keeps.
        const int r = primera ? 1 : g->addRow();
        // With three invoices the rows used are 1, 2 and 3, and the total goes to row 4.
        primera = false;
        g->setCell(Fecha, r,
                   q.field(QStringLiteral("fechafactura")).asDateTime().toString(QStringLiteral("dd/MM/yyyy")));
        g->setCell(Proveedor, r, q.field(QStringLiteral("nomproveedorprov")).asString());
        g->setCell(Concepto, r, q.field(QStringLiteral("nomcuentacontable")).asString());
        g->setCell(Subtotal, r, qv::conMascara(q.field(QStringLiteral("subtotaldet")).asCurrency()));
        g->setCell(IVA, r, qv::conMascara(q.field(QStringLiteral("ivadet")).asCurrency()));
        g->setCell(Total, r, qv::conMascara(q.field(QStringLiteral("totalpagardet")).asCurrency()));
        derecha(r, Subtotal);
    }
    // The purchase's own total under its invoices, in bold.
    const int total = g->addRow();
    g->setCell(Concepto, total, QStringLiteral("TOTAL:"));
    // This is the totalpagar value kept from the first row, not a sum of the lines shown above it.
    g->setCell(Total, total, qv::conMascara(TotalCompra));
    q.close();
    // Writes back each cell's own text so that the blank ones are set too; the alignment and bold
    // steps that follow skip a cell with no item.
    for (int c = 1; c < Columnas; ++c) g->setCell(c, total, g->cell(c, total));
    derecha(total, 1);
    // After the fixed rows are settled: laying them out again resets the
    // bold of the other rows.
    g->setFixedRows(1);
    for (int c = 1; c < Columnas; ++c)
        if (auto *it = g->item(total, c)) {
            QFont f = it->font();
            f.setBold(true);
            it->setFont(f);
        }
}

// The purchase found (id 0 after a failed search, which clears the caller's
// purchase) goes to the caller; each caller takes only its own key.
void TfrmSelCompras::btnSelCompraClick() {
    // Without a receiver or a caller key the button merely closes the dialog.
    if (Receptor && !Origen.trimmed().isEmpty()) {
        CompraDevuelta d;
        d.origen = Origen.trimmed();
        d.idCompra = IDCompra;
        d.numCompra = NumCompra;
        d.totalCompra = TotalCompra;
        Receptor->RecibeCompra(d);
    }
    // Comes after the delivery because closing also deletes the dialog, and with it the fields
    // copied above.
    close();
}
