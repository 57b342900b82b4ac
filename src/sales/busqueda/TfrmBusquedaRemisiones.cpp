/*
 * Turns the chosen kind and typed number into a PeticionBusqueda, passes it to buscaDocumento and
 * lets muestra write the answer into the three grids. TipoDocumento and Clasificacion decide the
 * column layout, so both must be set before ConfiguraColumnas runs. A supplier-invoice number held
 * by several suppliers takes a detour: the search stops, the picker opens, and RecibeProveedor
 * starts it again with the chosen supplier. Row 0 of the detail and payment grids carries the
 * titles, so clearing cuts them back to that row instead of emptying them.
 */
#include "sales/busqueda/TfrmBusquedaRemisiones.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Lista.h"
#include "sales/busqueda/TfrmSelProveedor.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmBusquedaRemisiones.h"

#include <QHeaderView>
#include <QShowEvent>

// The window deletes itself on close and its destructor sets this back to null, so test it before
// use.
TfrmBusquedaRemisiones *frmBusquedaRemisiones = nullptr;

QV_REGISTRA_VENTANA(TfrmBusquedaRemisiones, frmBusquedaRemisiones)

using namespace qv::sales;
using qv::Currency;

namespace {

// Travels to the picker in Origen and comes back in ProveedorDevuelto, where RecibeProveedor
// compares it.
const QString OrigenBusqueda = QStringLiteral("Busqueda Remisiones");

// Columns of the detail grid. Both lists must have the same length, because ConfiguraColumnas
// takes the column count from titulos and indexes anchos with it. Column 0 is a narrow, untitled
// margin.
struct Disposicion {
    QStringList titulos;
    QList<int> anchos;
};
const Disposicion Servicios{
    {QString(), QStringLiteral("DESCRIPCIÓN"), QStringLiteral("SUBTOTAL"), QStringLiteral("IVA"),
     QStringLiteral("IEPS"), QStringLiteral("RET IVA"), QStringLiteral("RET ISR"), QStringLiteral("TOTAL")},
    {12, 340, 90, 70, 70, 60, 60, 90}};
// Both invoice layouts are equally wide: here 12 + 200 + 70 + 70 = 352 stands before SUBTOTAL, as
// 12 + 340 does in Servicios. The totals grid relies on this to line up under either one.
const Disposicion Bienes{{QString(), QStringLiteral("DESCRIPCION"), QStringLiteral("CANT."), QStringLiteral("PRECIO"),
                          QStringLiteral("SUBTOTAL"), QStringLiteral("IVA"), QStringLiteral("IEPS"),
                          QStringLiteral("RET IVA"), QStringLiteral("RET ISR"), QStringLiteral("TOTAL")},
                         {12, 200, 70, 70, 90, 70, 70, 60, 60, 90}};
const Disposicion Bancos{{QString(), QStringLiteral("DESCRIPCION"), QStringLiteral("CANTIDAD")}, {12, 340, 90}};

// Right-aligns the cells from column desde to the last. A cell without an item is skipped, so call
// this after the row has been filled.
void filaDerecha(qv::ui::Grid *g, int fila, int desde) {
    for (int c = desde; c < g->colCount(); ++c)
        if (QTableWidgetItem *i = g->item(fila, c)) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// The grids' own headers are hidden because the titles are ordinary cells in row 0.
void soloLectura(qv::ui::Grid *g) {
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
}

}  // namespace

TfrmBusquedaRemisiones::TfrmBusquedaRemisiones(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmBusquedaRemisiones>()) {
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    auto *u = ui.get();
    for (qv::ui::Grid *g : {u->grdDetalles, u->grdTotales, u->grdDetallesPagos}) soloLectura(g);
    connect(u->cbxTipoDocumento, &QComboBox::activated, this, [this] { cbxTipoDocumentoChange(); });
    // Enter runs the change handler itself, so the month box is already shown or hidden when the
    // focus chooses where to go.
    qv::ui::onEnter(u->cbxTipoDocumento, [this] {
        cbxTipoDocumentoChange();
        (ui->edtMes->isVisible() ? ui->edtMes : ui->edtNumDoc)->setFocus();
    });
    qv::ui::onEnter(u->edtMes, [this] { ui->edtNumDoc->setFocus(); });
    // For bank kinds the number alone does not start the search: Enter moves on to the account,
    // and Enter there searches.
    qv::ui::onEnter(u->edtNumDoc, [this] {
        if (ui->pnlBanco->isVisible())
            ui->cbxNomBanco->setFocus();
        else
            BuscaDocumento();
    });
    connect(u->cbxNomBanco, &QComboBox::activated, this, [this] { cbxNomBancoChange(); });
    // The account is resolved again before searching, so the request carries the one the combo
    // shows now.
    qv::ui::onEnter(u->cbxNomBanco, [this] {
        cbxNomBancoChange();
        BuscaDocumento();
    });
    connect(u->btnLimpiar, &QPushButton::clicked, this, [this] { btnLimpiarClick(); });
    connect(u->btnSalida, &QPushButton::clicked, this, [this] { close(); });
    qv::ui::enterClicks(u->btnSalida);
    FormCreate();
}

TfrmBusquedaRemisiones::~TfrmBusquedaRemisiones() {
    // The child widgets outlive ui, since the QWidget base destroys them after this class's
    // members are gone. A signal they sent that late would run a lambda that reads ui, so their
    // connections to this window are cut first.
    for (QObject *o : findChildren<QObject *>()) QObject::disconnect(o, nullptr, this, nullptr);
    if (frmBusquedaRemisiones == this) frmBusquedaRemisiones = nullptr;
}

void TfrmBusquedaRemisiones::FormCreate() {
    auto *u = ui.get();
    const QSignalBlocker b1(u->cbxTipoDocumento), b2(u->cbxNomBanco);
    u->cbxTipoDocumento->clear();
    u->cbxTipoDocumento->addItems(nombresTipoBusqueda());
    qv::ui::Lista bancos(u->cbxNomBanco);
    func->LlenaCuentasBancarias(bancos, true);
    const QString clave = dbmAdministrativo->ClaveEmpresa.trimmed().toUpper();
    // Set once here, before the first show: it picks the starting kind in InicializaPantalla and
    // goes along with each request.
    MuestraRC = clave == QLatin1String("VAZID") || clave == QLatin1String("REZEVE");
    u->grdDetallesPagos->setColCount(5);
    u->grdDetallesPagos->setRowCount(2);
    u->grdDetallesPagos->setFixedRows(1);
    u->grdDetallesPagos->setRow(0, {QString(), QStringLiteral("Descripción"), QStringLiteral("Fecha"),
                                    QStringLiteral("Saldo"), QStringLiteral("Cantidad pagada")});
    const int anchos[] = {12, 340, 90, 110, 110};
    for (int c = 0; c < 5; ++c) u->grdDetallesPagos->setColWidth(c, anchos[c]);
}

void TfrmBusquedaRemisiones::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, for example on restoring a minimised
    // window, and must not wipe the document on screen.
    if (!event->spontaneous()) FormShow();
}

void TfrmBusquedaRemisiones::FormShow() {
    InicializaPantalla();
    TipoFactura = QStringLiteral("Cliente");
    ui->edtNumDoc->setFocus();
}

// The position of the name in nombresTipoBusqueda is cast straight to the enum, so the list and
// the enum must keep the same order. An unknown or empty name gives -1, which becomes 0,
// FacturaCliente.
TipoBusqueda TfrmBusquedaRemisiones::tipo() const {
    const int i = nombresTipoBusqueda().indexOf(TipoDocumento.trimmed());
    return TipoBusqueda(std::max(0, i));
}

void TfrmBusquedaRemisiones::InicializaPantalla() {
    auto *u = ui.get();
    u->cbxTipoDocumento->setCurrentIndex(u->cbxTipoDocumento->findText(
        MuestraRC ? QStringLiteral("Remisiones") : QStringLiteral("Facturas (Clientes)")));
    // Setting the index from code does not emit activated, so the handler is called by hand to
    // bring TipoDocumento and the columns up to date.
    cbxTipoDocumentoChange();
    u->edtMes->clear();
    u->edtNumDoc->clear();
    u->cbxNomBanco->setCurrentIndex(0);
    IDCuentaBanco = 0;
    u->pnlBanco->setVisible(esBancario(tipo()));
    LimpiaDocumento();
}

// Empties the result but leaves the typed number, month and account alone, so BuscaDocumento can
// call it before reading them.
void TfrmBusquedaRemisiones::LimpiaDocumento() {
    auto *u = ui.get();
    for (QLineEdit *e : {u->edtNumDoc1, u->edtFecha, u->edtNumLiq, u->edtNumFac, u->edtNombre}) e->clear();
    IDProveedorSel = 0;
    Documento = DocumentoBuscado();
    // Drops the old lines and keeps the title row if there is one; the addRow that follows leaves
    // one blank line under it.
    u->grdDetalles->setRowCount(std::min(u->grdDetalles->rowCount(), 1));
    u->grdDetalles->addRow();
    u->grdDetallesPagos->setRowCount(1);
    u->grdDetallesPagos->addRow();
    u->grdTotales->clearCells();
}

void TfrmBusquedaRemisiones::cbxTipoDocumentoChange() {
    auto *u = ui.get();
    TipoDocumento = u->cbxTipoDocumento->currentText();
    IDProveedorSel = 0;
    LimpiaDocumento();
    u->cbxNomBanco->setCurrentIndex(0);
    IDCuentaBanco = 0;
    ConfiguraColumnas();
}

// Rebuilds the detail and totals grids for the current kind and class, which discards their lines.
// That is why muestra calls it before filling them.
void TfrmBusquedaRemisiones::ConfiguraColumnas() {
    auto *u = ui.get();
    const TipoBusqueda t = tipo();
    const bool factura = t == TipoBusqueda::FacturaCliente || t == TipoBusqueda::FacturaProveedor;
    const bool bienes = Clasificacion.trimmed().toUpper() == QLatin1String("BIENES");
    const bool bancario = esBancario(t);
    u->lblNombre->setText(QStringLiteral("Cliente"));
    u->edtMes->setVisible(t == TipoBusqueda::Transferencia || t == TipoBusqueda::Ficha);
    // isVisibleTo tells whether the month box would show once the window does. Plain isVisible
    // would be false while the window itself is still hidden, and the label would vanish.
    u->lblMes->setVisible(u->edtMes->isVisibleTo(this));
    u->pnlBanco->setVisible(bancario);
    const bool conRemision = t == TipoBusqueda::Remision || (factura && bienes);
    for (QWidget *w : {static_cast<QWidget *>(u->edtNumLiq), static_cast<QWidget *>(u->edtNumFac),
                       static_cast<QWidget *>(u->lblNumLiq), static_cast<QWidget *>(u->lblNumFac)})
        w->setVisible(conRemision);
    u->grdDetallesPagos->setVisible(!bancario);
    u->grdDetPagos->setVisible(!bancario);
    // Gives 3 columns for bank kinds, 10 for remissions and goods invoices, and 8 for other
    // invoices and receipts.
    const Disposicion &d = bancario ? Bancos : (conRemision ? Bienes : Servicios);
    if (factura || t == TipoBusqueda::Recibo) TipoFactura = QStringLiteral("Cliente");
    if (factura) {
        TipoFactura = t == TipoBusqueda::FacturaProveedor ? QStringLiteral("Proveedor") : QStringLiteral("Cliente");
        u->lblNombre->setText(TipoFactura);
    }
    if (t == TipoBusqueda::Cheque || t == TipoBusqueda::Transferencia)
        u->lblNombre->setText(QStringLiteral("Beneficiario"));
    qv::ui::Grid *g = u->grdDetalles;
    g->setRowCount(1);
    g->setColCount(int(d.titulos.size()));
    g->setFixedRows(1);
    g->setRow(0, d.titulos);
    for (int c = 0; c < g->colCount(); ++c) {
        g->setColWidth(c, d.anchos[c]);
        g->item(0, c)->setTextAlignment(Qt::AlignCenter);
    }
    g->addRow();
    qv::ui::Grid *tt = u->grdTotales;
    tt->setRowCount(1);
    tt->setColCount(bancario ? 2 : 7);
    // The first total column spans everything before SUBTOTAL (12 + 340 = 352), and the other six
    // repeat the detail widths from there on.
    const int anchos[] = {12 + 340, 90, 70, 70, 60, 60, 90};
    tt->setColWidth(0, bancario ? 145 : anchos[0]);
    for (int c = 1; c < tt->colCount(); ++c) tt->setColWidth(c, bancario ? 90 : anchos[c]);
}

// Finds the ledger account behind the chosen bank account. IDCuentaBanco stays 0 when the first
// entry is chosen, the text has no dash, or the query gives no row or a NULL account.
void TfrmBusquedaRemisiones::cbxNomBancoChange() {
    const int i = ui->cbxNomBanco->currentIndex();
    IDCuentaBanco = 0;
    if (i < 1) return;
    const QString t = ui->cbxNomBanco->currentText();
    // The text is split at its first dash, so "ABC - 123-4" gives the key "ABC" and the account
    // "123-4". A key containing a dash would be cut short.
    const qsizetype p = t.indexOf(QLatin1Char('-'));
    if (p < 0) return;
    qv::db::Query &q = qry->BancosNomCta;
    // The query object is shared through qry, so it is closed before binding and again after
    // reading.
    q.close();
    q.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal);
    q.bind(QStringLiteral("pClave"), t.left(p).trimmed());
    q.bind(QStringLiteral("pCuentaBancaria"), t.mid(p + 1).trimmed());
    q.open();
    if (!q.eof() && !q.field(QStringLiteral("idcuentacontable")).isNull())
        IDCuentaBanco = q.field(QStringLiteral("idcuentacontable")).asInteger();
    q.close();
}

// Clears first, so a search that is refused or interrupted leaves no earlier document on screen.
void TfrmBusquedaRemisiones::BuscaDocumento() {
    LimpiaDocumento();
    PeticionBusqueda p;
    p.tipo = tipo();
    p.numero = ui->edtNumDoc->text();
    p.idCuentaBanco = IDCuentaBanco;
    p.muestraRC = MuestraRC;
    if (p.tipo == TipoBusqueda::Ficha || p.tipo == TipoBusqueda::Transferencia) {
        int mes = 0;
        // Transfers and vouchers need the month besides the number; without a readable one no
        // search is made.
        if (!qv::ui::enteroDe(ui->edtMes, mes)) {
            ui->edtMes->setFocus();
            return;
        }
        Mes = p.mes = mes;
    }
    const DocumentoBuscado d =
        buscaDocumento(func->Conexion(), dbmAdministrativo->IDEmpresa, dbmAdministrativo->IDSucursal, p);
    // Tested before ok(), because this answer calls for a choice and not for the refusal message.
    // The search ends here and RecibeProveedor continues it.
    if (d.variosProveedores) {
        abreSelProveedor(p.numero.trimmed());
        return;
    }
    if (!d.ok()) {
        qv::ui::message(d.mensaje);
        // The focus depends on how the message text begins. Rewording it in buscaDocumento without
        // changing this test would send the user to the number instead of the month.
        if (d.mensaje.startsWith(QStringLiteral("Capture un mes")))
            ui->edtMes->setFocus();
        else
            ui->edtNumDoc->setFocus();
        return;
    }
    muestra(d);
}

// Returns at once, before any supplier is picked. Passing this as the parent matters twice: it
// owns the picker, and the picker falls back to its parent as the receiver of the choice.
void TfrmBusquedaRemisiones::abreSelProveedor(const QString &numero) {
    auto *s = new TfrmSelProveedor(this);
    // Filled in before show(), because the picker reads NumFactura while it is being shown.
    s->NumFactura = numero;
    s->Origen = OrigenBusqueda;
    s->setWindowTitle(qv::shell::VentanasRegistro::titulo(dbmAdministrativo->RazonSocial,
                                                          QStringLiteral("  -  SELECCIONE A UN PROVEEDOR")));
    s->setWindowModality(Qt::ApplicationModal);
    SelProveedor = s;
    s->show();
}

// Called from the picker's close event, also when nothing was picked; the id is then 0, no search
// is made, and the not-found message appears.
void TfrmBusquedaRemisiones::RecibeProveedor(const ProveedorDevuelto &proveedor) {
    if (proveedor.origen != OrigenBusqueda) return;
    IDProveedorSel = proveedor.idProveedor;
    PeticionBusqueda p;
    p.tipo = TipoBusqueda::FacturaProveedor;
    p.numero = ui->edtNumDoc->text();
    p.idProveedor = IDProveedorSel;
    p.muestraRC = MuestraRC;
    DocumentoBuscado d;
    if (IDProveedorSel > 0)
        d = buscaDocumento(func->Conexion(), dbmAdministrativo->IDEmpresa, dbmAdministrativo->IDSucursal, p);
    if (!d.ok()) {
        qv::ui::message(QStringLiteral("No se localizó la factura"));
        IDProveedorSel = 0;
        return;
    }
    muestra(d);
}

// Writes a found document to the screen. The kind is read from TipoDocumento, not from the
// document, so it must still be the one searched for.
void TfrmBusquedaRemisiones::muestra(const DocumentoBuscado &d) {
    auto *u = ui.get();
    const TipoBusqueda t = tipo();
    Documento = d;
    switch (t) {
        case TipoBusqueda::FacturaCliente:
        case TipoBusqueda::FacturaProveedor:
            IDFactura = d.id;
            // Must precede ConfiguraColumnas, which gives an invoice the goods columns when this
            // says BIENES.
            Clasificacion = d.clasificacion;
            break;
        case TipoBusqueda::Remision:
            IDRemision = d.id;
            break;
        case TipoBusqueda::Recibo:
            IDRecibo = d.id;
            break;
        case TipoBusqueda::Ficha:
            IDFicha = d.id;
            break;
        // Cheques and transfers share IDCheque.
        default:
            IDCheque = d.id;
            break;
    }
    ConfiguraColumnas();
    u->edtNumDoc1->setText(d.numero);
    u->edtFecha->setText(d.fecha.toString(QStringLiteral("dd/MM/yyyy")));
    u->edtNombre->setText(d.persona);
    u->edtNumLiq->setText(d.liquidacion);
    u->edtNumFac->setText(d.factura);
    const bool bancario = esBancario(t);
    // Ten columns identify the goods layout, so adding or removing a column in Bienes means
    // changing this number too. The cells built below must match: 2 + 2 + 6 = 10 for goods, 2 + 6
    // = 8 for services, 2 + 1 = 3 for banks.
    const bool bienes = u->grdDetalles->colCount() == 10;
    qv::ui::Grid *g = u->grdDetalles;
    g->setRowCount(1);
    // An empty cell, not a zero amount, marks documents that carry no IEPS.
    const auto ieps = [&d](Currency c) { return d.conIEPS ? qv::conMascara(c) : QString(); };
    for (const LineaBuscada &l : d.lineas) {
        const int r = g->addRow();
        QStringList celdas{QString(), l.descripcion};
        if (bancario)
            celdas << qv::conMascara(l.total);
        else {
            if (bienes) celdas << l.cantidad << l.precio;
            celdas << qv::conMascara(l.subtotal) << qv::conMascara(l.iva) << ieps(l.ieps) << qv::conMascara(l.retIVA)
                   << qv::conMascara(l.retISR) << qv::conMascara(l.total);
        }
        g->setRow(r, celdas);
        filaDerecha(g, r, 2);
    }
    // A document without lines still shows one blank row under the titles.
    if (g->rowCount() < 2) g->addRow();
    qv::ui::Grid *tt = u->grdTotales;
    if (bancario)
        tt->setRow(0, {QStringLiteral("Total de ") + TipoDocumento, qv::conMascara(d.total)});
    else
        tt->setRow(0, {QStringLiteral("Totales"), qv::conMascara(d.subtotal), qv::conMascara(d.iva), ieps(d.ieps),
                       qv::conMascara(d.retIVA), qv::conMascara(d.retISR), qv::conMascara(d.total)});
    if (tt->item(0, 0)) tt->item(0, 0)->setTextAlignment(Qt::AlignCenter);
    filaDerecha(tt, 0, 1);
    qv::ui::Grid *pg = u->grdDetallesPagos;
    pg->setRowCount(1);
    if (!bancario) {
        for (const PagoBuscado &p : d.pagos) {
            const int r = pg->addRow();
            pg->setRow(r, {QString(), p.descripcion, p.fecha.toString(QStringLiteral("dd/MM/yyyy")),
                           qv::conMascara(p.saldo), qv::conMascara(p.cantidad)});
            filaDerecha(pg, r, 2);
        }
        // The closing row puts the current balance under Saldo and the sum paid under Cantidad
        // pagada; its label spans the description and date columns.
        const int r = pg->addRow();
        pg->setRow(r, {QString(), QStringLiteral(" Saldo actual: "), QString(), qv::conMascara(d.saldoActual),
                       qv::conMascara(d.pagado)});
        pg->setSpan(r, 1, 1, 2);
        filaDerecha(pg, r, 1);
    }
    if (pg->rowCount() < 2) pg->addRow();
    // A picked supplier serves one search; the next number is looked up afresh among all
    // suppliers.
    IDProveedorSel = 0;
}

void TfrmBusquedaRemisiones::btnLimpiarClick() {
    // Cleared before InicializaPantalla, which lays out the columns again and would otherwise
    // still see the last invoice's class.
    Clasificacion.clear();
    ui->cbxNomBanco->setCurrentIndex(0);
    IDCuentaBanco = 0;
    InicializaPantalla();
}
