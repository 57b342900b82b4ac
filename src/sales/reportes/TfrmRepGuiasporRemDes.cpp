/*
 * Looks up the waybills of one customer, as sender or as recipient, and shows the chosen one with
 * its package lines. The customer comes from a typed number or from the search window, and both
 * ways end in CargarGuias, which lists the waybills and selects the first. cbxNumGuiaChange then
 * turns the selection into an id, and MostrarGuia reads header and packages with it. TipoCliente
 * decides which side is searched and must be set before the first showing, because FormShow labels
 * the window from it.
 */
#include "sales/reportes/TfrmRepGuiasporRemDes.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "documents/FormatoReporte.h"
#include "parties/TfrmBusquedaClientes.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Grid.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmRepGuiasporRemDes.h"

#include <QShowEvent>

using namespace qv::documents;

TfrmRepGuiasporRemDes *frmRepGuiasporRemDes = nullptr;

QV_REGISTRA_VENTANA(TfrmRepGuiasporRemDes, frmRepGuiasporRemDes, QV_MODO(TipoCliente))

namespace {
// Package lines that fit in the grid; its row count is one more, for the headings.
constexpr int kRenglonesBultos = 6;
// Marks the searches opened here. RecibeCliente compares against it, so both ends must use this
// constant.
const QString kOrigen = QStringLiteral("Guias por RemDes");

// Street, then " # " and the exterior number, ", Col. " and the colony and
// " C.P. " and the postal code, each piece only when it is there.
QString direccion(const qv::db::Query &q, const QString &parte) {
    // The suffix picks one side of the waybill: "remitente" reads domremitente, numextremitente,
    // colremitente and cpremitente. Street "Av. Norte", number "12", no colony and code 64000 give
    // "Av. Norte # 12 C.P. 64000".
    QString d = q[QStringLiteral("dom") + parte].asString();
    const QString numExt = q[QStringLiteral("numext") + parte].asString();
    const QString col = q[QStringLiteral("col") + parte].asString();
    const int cp = q[QStringLiteral("cp") + parte].asInteger();
    if (!numExt.trimmed().isEmpty()) d += QStringLiteral(" # ") + numExt;
    if (!col.trimmed().isEmpty()) d += QStringLiteral(", Col. ") + col;
    if (cp > 0) d += QStringLiteral(" C.P. ") + QString::number(cp);
    return d;
}
}  // namespace

TfrmRepGuiasporRemDes::TfrmRepGuiasporRemDes(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmRepGuiasporRemDes>()) {
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    auto *u = ui.get();
    qv::ui::onEnter(u->edtNumRemDes, [this] { edtNumRemDesKeyPress(); });
    qv::ui::onEnter(u->cbxNumGuia, [this] { cbxNumGuiaChange(); });
    // Fires only on a user's choice, so filling the list from code does not load a waybill for
    // each entry; CargarGuias calls the handler once itself.
    connect(u->cbxNumGuia, &QComboBox::activated, this, [this] { cbxNumGuiaChange(); });
    connect(u->btnBuscaCteRem, &QPushButton::clicked, this, &TfrmRepGuiasporRemDes::btnBuscaCteRemClick);
    connect(u->btnLimpiar, &QPushButton::clicked, this, &TfrmRepGuiasporRemDes::btnLimpiarClick);
    connect(u->btnSalida, &QPushButton::clicked, this, &TfrmRepGuiasporRemDes::btnSalidaClick);
    FormCreate();
}

TfrmRepGuiasporRemDes::~TfrmRepGuiasporRemDes() {
    // Leaves the global alone if another window has taken it over.
    if (frmRepGuiasporRemDes == this) frmRepGuiasporRemDes = nullptr;
}

void TfrmRepGuiasporRemDes::FormCreate() {
    qv::ui::Grid *g = ui->grdBultos;
    g->clearCells();
    g->setColCount(4);
    g->setRowCount(kRenglonesBultos + 1);
    g->setFixedRows(1);
    g->setFixedCols(1);
    // Starts at column 1, so the headings take columns 1 to 3 and the fixed column 0 stays blank.
    g->setRow(0, {QStringLiteral("No."), QStringLiteral("Clase"), QStringLiteral("Descripción")}, 1);
    for (int c = 1; c < 4; ++c)
        if (QTableWidgetItem *it = g->item(0, c)) it->setTextAlignment(Qt::AlignCenter);
    const int anchos[] = {25, 62, 144, 287};
    for (int c = 0; c < 4; ++c) g->setColWidth(c, anchos[c]);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Holds the internal id of each waybill at the same index as its number in cbxNumGuia. It is
    // storage, not a control for the user.
    ui->cbxIDGuia->setVisible(false);
    ui->dtpFecha->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // Both ways of finding a customer are limited to this currency.
    idMonedaPesos_ = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
}

void TfrmRepGuiasporRemDes::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // FormShow clears the customer and the waybill, so it must run on the first showing only;
    // otherwise the show() in RecibeCliente could wipe the customer just received.
    if (!event->spontaneous() && !mostrado_) {
        mostrado_ = true;
        FormShow();
    }
}

bool TfrmRepGuiasporRemDes::EsRemitente() const {
    // Spaces and letter case are ignored, and any other value, an empty one included, counts as
    // recipient.
    return TipoCliente.trimmed().toUpper() == QStringLiteral("REMITENTE");
}

void TfrmRepGuiasporRemDes::FormShow() {
    ui->edtNumRemDes->clear();
    IDClienteSel = 0;
    idGuiaSel_ = 0;
    LimpiarDatos();
    ui->lblRemDes->setText(EsRemitente() ? QStringLiteral("Remitente") : QStringLiteral("Destinatario"));
    ui->edtNumRemDes->setFocus();
}

// Clears what is displayed but not IDClienteSel or idGuiaSel_; the callers set those to 0
// themselves.
void TfrmRepGuiasporRemDes::LimpiarDatos() {
    ui->edtNombre->clear();
    // A date editor always shows some date, so this one stands for "none".
    ui->dtpFecha->setDate(QDate(1900, 1, 1));
    // Both lists are emptied together, since an entry in one is meaningless without its partner in
    // the other.
    ui->cbxNumGuia->clear();
    ui->cbxIDGuia->clear();
    for (QLineEdit *e : {ui->edtIVA, ui->edtTotal, ui->edtNomRemitente, ui->edtDirRemitente, ui->edtCiudadRem,
                         ui->edtNomDestinatario, ui->edtDirDestinatario, ui->edtCiudadDest, ui->edtObservaciones,
                         ui->edtTipoCobro})
        e->clear();
    qv::ui::Grid *g = ui->grdBultos;
    g->setRowCount(kRenglonesBultos + 1);
    for (int r = 1; r <= kRenglonesBultos; ++r)
        for (int c = 0; c < g->colCount(); ++c) g->setCell(c, r, QString());
    g->setFixedRows(1);
}

void TfrmRepGuiasporRemDes::edtNumRemDesKeyPress() {
    BuscarClientePorNumero();
    // With no customer the focus goes to the search button, otherwise to the waybill list.
    if (IDClienteSel <= 0) ui->btnBuscaCteRem->setFocus();
    else ui->cbxNumGuia->setFocus();
}

void TfrmRepGuiasporRemDes::BuscarClientePorNumero() {
    const QString texto = ui->edtNumRemDes->text().trimmed();
    if (texto.isEmpty()) {
        NumClienteSel = 0;
        return;
    }
    bool ok = false;
    const int numero = texto.toInt(&ok);
    // Text that is not a whole number ends here with a message, before any query.
    if (!ok) {
        qv::ui::message(QStringLiteral("'%1' no es un valor entero válido").arg(texto), qv::ui::Icon::Error);
        return;
    }
    NumClienteSel = numero;
    // The number is looked up within the company, branch, peso currency and customer type, so a
    // customer of the other type is not found by it.
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT idcliente, numcliente, nomcliente, rfc FROM vista_clientes_datos_completos "
                                   "WHERE idempresa = :e AND idsucursal = :s AND idmoneda = :m AND tipocliente = :t "
                                   "AND numcliente = :n"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa).bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    q.bind(QStringLiteral("m"), idMonedaPesos_).bind(QStringLiteral("t"), TipoCliente);
    q.bind(QStringLiteral("n"), numero);
    q.open();
    // An unknown number sets the id to 0, yet CargarGuias below still runs, so the previous
    // customer's waybills do not remain in the list.
    if (q.eof()) {
        IDClienteSel = 0;
        ui->edtNombre->clear();
    } else {
        IDClienteSel = q[QStringLiteral("idcliente")].asInteger();
        ui->edtNombre->setText(q[QStringLiteral("nomcliente")].asString() + QStringLiteral(", R.F.C. ") +
                               q[QStringLiteral("rfc")].asString());
    }
    q.close();
    CargarGuias();
}

// Fills both lists in one pass so that equal indexes mean the same waybill; adding to or sorting
// only one would pair numbers with the wrong ids. The column name comes from two fixed texts, and
// the customer id is bound.
void TfrmRepGuiasporRemDes::CargarGuias() {
    ui->cbxNumGuia->clear();
    ui->cbxIDGuia->clear();
    // Electronic waybills first, the highest number first.
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT idfactura, numfactura FROM vista_facturas_transportes WHERE ") +
                        (EsRemitente() ? QStringLiteral("idremitente") : QStringLiteral("iddestinatario")) +
                        QStringLiteral(" = :c ORDER BY eselectronica DESC, numfactura DESC"));
    q.bind(QStringLiteral("c"), IDClienteSel);
    for (q.open(); !q.eof(); q.next()) {
        ui->cbxNumGuia->addItem(q[QStringLiteral("numfactura")].asString());
        ui->cbxIDGuia->addItem(q[QStringLiteral("idfactura")].asString());
    }
    q.close();
    // Selecting from code does not emit activated, hence the direct call that shows the first
    // waybill. With an empty list nothing is loaded.
    if (ui->cbxNumGuia->count() > 0) {
        ui->cbxNumGuia->setCurrentIndex(0);
        cbxNumGuiaChange();
    }
}

void TfrmRepGuiasporRemDes::cbxNumGuiaChange() {
    const int i = ui->cbxNumGuia->currentIndex();
    if (i < 0) return;
    numGuiaSel_ = ui->cbxNumGuia->itemText(i).trimmed().toInt();
    // The id, not the visible number, is what MostrarGuia queries by. Without a partner entry, or
    // with text that is not a number, it becomes 0.
    idGuiaSel_ = i < ui->cbxIDGuia->count() ? ui->cbxIDGuia->itemText(i).trimmed().toInt() : 0;
    MostrarGuia();
}

void TfrmRepGuiasporRemDes::MostrarGuia() {
    qv::db::Query &q = qry->FacturasTrans;
    // The query objects belong to qry and are reused between calls, so each is closed before it is
    // bound to the new id and opened again.
    q.close();
    q.bind(QStringLiteral("pIDFactura"), idGuiaSel_);
    q.open();
    // If the id finds no header row, the header fields are left untouched, while the package rows
    // below are still refreshed.
    if (!q.eof()) {
        ui->dtpFecha->setDate(q[QStringLiteral("fechafactura")].asDateTime().date());
        ui->edtIVA->setText(formato::miles(q[QStringLiteral("iva")].asCurrency()));
        ui->edtTotal->setText(formato::miles(q[QStringLiteral("totalpagar")].asCurrency()));
        ui->edtNomRemitente->setText(q[QStringLiteral("numremitente")].asString() + QStringLiteral("  ") +
                                     q[QStringLiteral("nomremitente")].asString());
        ui->edtDirRemitente->setText(direccion(q, QStringLiteral("remitente")));
        ui->edtCiudadRem->setText(q[QStringLiteral("nomorigen")].asString());
        ui->edtNomDestinatario->setText(q[QStringLiteral("numdestinatario")].asString() + u' ' +
                                        q[QStringLiteral("nomdestinatario")].asString());
        ui->edtDirDestinatario->setText(direccion(q, QStringLiteral("destinatario")));
        ui->edtCiudadDest->setText(q[QStringLiteral("nomdestino")].asString());
        ui->edtObservaciones->setText(q[QStringLiteral("descremisiones")].asString());
        ui->edtTipoCobro->setText(q[QStringLiteral("numtipocobro")].asString() + QStringLiteral("  ") +
                                  q[QStringLiteral("nomtipocobro")].asString());
    }
    q.close();

    qv::db::Query &d = qry->FacDetTrans;
    d.close();
    d.bind(QStringLiteral("pIDFactura"), idGuiaSel_);
    d.open();
    qv::ui::Grid *g = ui->grdBultos;
    // Clears the old lines first: after a waybill with five packages, one with two would otherwise
    // still show rows 3 to 5 of the former.
    for (int r = 1; r <= kRenglonesBultos; ++r)
        for (int c = 1; c < g->colCount(); ++c) g->setCell(c, r, QString());
    // The grid has room for six package lines; the rest are not shown.
    for (int r = 1; !d.eof() && r <= kRenglonesBultos; d.next(), ++r)
        g->setRow(r, {d[QStringLiteral("numbulto")].asString(), d[QStringLiteral("clase")].asString(),
                      d[QStringLiteral("descripcion")].asString()},
                  1);
    d.close();
}

// Opens the search with the same customer type and currency as the typed lookup. show() returns at
// once even though the window is modal; the choice arrives later through RecibeCliente.
void TfrmRepGuiasporRemDes::btnBuscaCteRemClick() {
    auto *b = new TfrmBusquedaClientes(this);
    frmBusquedaClientes = b;
    b->Origen = kOrigen;
    b->IDMoneda = idMonedaPesos_;
    b->TipoCliente = TipoCliente;
    b->setWindowTitle(dbmAdministrativo->RazonSocial.toUpper() + QStringLiteral("  -  BÚSQUEDA DE ") +
                      TipoCliente.trimmed().toUpper());
    b->setWindowModality(Qt::ApplicationModal);
    b->show();
}

void TfrmRepGuiasporRemDes::RecibeCliente(const ClienteDevuelto &c) {
    // A result from a search opened elsewhere is ignored.
    if (c.origen != kOrigen) return;
    // Closing the search without choosing hands back customer 0: no
    // waybill is listed, and what was shown stays until "Limpiar pantalla".
    IDClienteSel = c.idCliente;
    NumClienteSel = c.numCliente;
    ui->edtNumRemDes->setText(QString::number(c.numCliente));
    ui->edtNombre->setText(c.nomCliente + QStringLiteral(", R.F.C. ") + c.rfcCliente);
    // Comes after IDClienteSel is set, because the list is read by that id.
    CargarGuias();
    show();
}

// Drops the customer and the waybill but leaves the typed number in its field, where the focus
// goes, so Enter can look it up again.
void TfrmRepGuiasporRemDes::btnLimpiarClick() {
    IDClienteSel = 0;
    idGuiaSel_ = 0;
    LimpiarDatos();
    ui->edtNumRemDes->setFocus();
}

void TfrmRepGuiasporRemDes::btnSalidaClick() { close(); }
