// Receiver addenda of the invoice: the PEPSICO values the header keeps and the
// REVERSE tab ("ADDENDA"), whose delivery document is added to the stamped
// invoice and sent to the retailer's CFDI reception service.
#include "cfdi/bindings/AddendaReverse_Obj.h"
#include "cfdi/TCFD.h"
#include "cfdi/bindings/reversexsd.h"
#include "data/TdbmAdministrativo.h"
#include "platform/money/AmountText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Modal.h"
#include "sales/factura/TfrmAddendas.h"
#include "documents/FormatosFactura.h"
#include "documents/ModeloLineasVenta.h"
#include "sales/factura/RecepcionCFD.h"
#include "platform/ui/CapturaNumerica.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "ui_TfrmAltaFacElecV33.h"

#include <QDir>

using namespace qv::documents;

namespace {
// A whole number that must be one: the platform's conversion error otherwise.
int enteroEstricto(const QString &texto) {
    // toInt() rejects blank text as well as letters, so an empty box throws just as "abc" does,
    // while " 12 " is trimmed and gives 12. The exception carries the text as typed, before
    // trimming.
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    if (!ok) throw qv::TextConversionError(texto, QStringLiteral("'%1' no es un valor entero válido.").arg(texto));
    return n;
}
void preparaGrid(qv::ui::Grid *g, const QStringList &titulos) {
    g->clear();
    // One column more than there are titles, for the check box: five titles give six columns, and
    // the first title lands in column 1, where RevProveedor expects it. Row 0 takes the headings
    // and row 1 is left blank with an unticked box, ready for typing.
    g->setColCount(int(titulos.size()) + 1);
    g->setRowCount(2);
    g->setFixedRows(1);
    g->setFixedCols(1);
    g->setColWidth(0, 25);
    constexpr int marca = 0;  // the check box; the headings follow it
    g->setCell(marca, 0, QString());
    for (int c = 0; c < titulos.size(); ++c) g->setCell(marca + 1 + c, 0, titulos[c]);
    g->addCheckBox(0, 1, false);
}
void quitaMarcadas(qv::ui::Grid *g) {
    // Walks from the last row up, because removing a row shifts those below it. With rows 2 and 3
    // ticked, going down would remove row 2, move the old row 3 into its place and then skip it.
    for (int r = g->rowCount() - 1; r >= 1; --r)
        if (g->hasCheckBox(0, r) && g->isChecked(0, r)) g->removeRowAt(r);
    // Once the last data row is gone the grid gets back the blank row that preparaGrid gave it, so
    // there is still a line to type in.
    if (g->rowCount() < 2) {
        g->setRowCount(2);
        for (int c = 0; c < g->colCount(); ++c) g->setCell(c, 1, QString());
        g->addCheckBox(0, 1, false);
    }
    g->setFixedRows(1);
}
// The REVERSE grids' columns after the check box: the order columns both
// start with, then the orders' count of articles or the article's own.
enum ColumnaPedidoRev { RevProveedor = 1, RevRemision, RevFolioPedido, RevTienda, RevCantidadArticulos };
// These numbers continue the four order columns, so column 5 is the article count in one grid and
// the article code in the other. They must follow the order of the titles given to preparaGrid in
// ConectarAddendas; a title moved there without its enumerator would send values under the wrong
// field.
enum ColumnaArticuloRev {
    RevCodigo = RevCantidadArticulos,
    RevCantidadUnidadCompra,
    RevCostoNetoUnidadCompra,
    RevPorcentajeIEPS,
    RevPorcentajeIVA
};
// A row without the order columns is not sent.
bool filaValida(const qv::ui::Grid *g, int r) {
    // Tests only the four columns both grids share, which is why one function serves both. The
    // blank row that preparaGrid and quitaMarcadas leave fails here and so never reaches the
    // document.
    return qv::ui::enteroDe(g, RevProveedor, r) > 0 && !g->cell(RevRemision, r).trimmed().isEmpty() &&
           qv::ui::enteroDe(g, RevFolioPedido, r) > 0 && qv::ui::enteroDe(g, RevTienda, r) > 0;
}
}  // namespace

// Meant to run once per window, after the ui exists: a second call would connect the buttons
// again, so one click would act twice, and would clear both grids.
void TfrmAltaFacElecV33::ConectarAddendas() {
    auto *u = ui.get();
    connect(u->chkAddendaPEPSICO, &QCheckBox::clicked, this, [this] { chkAddendaPepsicoClick(); });
    connect(u->chkAddendaREVERSE, &QCheckBox::clicked, this, [this] { chkAddendaReverseClick(); });
    connect(u->btnActualizarRev, &QPushButton::clicked, this, [this] { btnActualizarRevClick(); });
    // A count typed that is not a number stops the insertion with its message.
    connect(u->btnInsertaAddendaRev, &QPushButton::clicked, this,
            qv::ui::conCapturaNumerica(this, [this] { btnInsertaAddendaRevClick(); }));
    // Not wrapped like the insertion above, since sending again parses no typed count.
    connect(u->btnEnviarWS, &QPushButton::clicked, this, [this] { btnEnvioWSClick(); });
    connect(u->btnQuitarPedidosRev, &QPushButton::clicked, this, [this] { btnQuitarPedidosRevClick(); });
    connect(u->btnQuitarArticulosRev, &QPushButton::clicked, this, [this] { btnQuitarArticulosRevClick(); });
    preparaGrid(u->grdPedidosRev, {QStringLiteral("Proveedor"), QStringLiteral("Remision"),
                                   QStringLiteral("Folio Pedido"), QStringLiteral("Tienda"),
                                   QStringLiteral("Cant. Artículos")});
    preparaGrid(u->grdArticulosRev,
                {QStringLiteral("Proveedor"), QStringLiteral("Remision"), QStringLiteral("Folio Pedido"),
                 QStringLiteral("Tienda"), QStringLiteral("Código"), QStringLiteral("Cantidad U.C."),
                 QStringLiteral("Costo Neto U.C."), QStringLiteral("% IEPS"), QStringLiteral("% IVA")});
}

// The PEPSICO values: the header's purchase order and supplier number are
// the ones the receiver asks for, confirmed in the addenda dialog; no addenda
// node is written.
void TfrmAltaFacElecV33::chkAddendaPepsicoClick() {
    auto *u = ui.get();
    qv::ui::Grid *g = u->grdDetalleFactura;
    // The wording narrower while the addenda is on.
    using C = qv::documents::ColumnaVenta;
    // The wide setting comes first so that unticking the box ends with it at the return below;
    // ticking then narrows the column to 140.
    g->setColWidth(int(C::Redaccion), 225);
    if (!u->chkAddendaPEPSICO->isChecked()) return;
    g->setColWidth(int(C::Redaccion), 140);
    // Only a filled header box replaces the stored value. A blank one leaves what an earlier
    // dialog or load put in the member, and the dialog opens with that.
    if (!u->edtOrdenCompra->text().trimmed().isEmpty()) OrdenCompra = u->edtOrdenCompra->text().trimmed();
    if (!u->edtNumProveedor->text().trimmed().isEmpty()) NumProveedorCliente = u->edtNumProveedor->text().trimmed();
    auto *d = new TfrmAddendas(this);
    d->Origen = QStringLiteral("FacturaElec3");
    d->TipoAddenda = QStringLiteral("PEPSICO");
    d->OrdenCompra = OrdenCompra;
    d->SolicitudPago = SolicitudPagoPepsico;
    d->NumProveedor = NumProveedorCliente;
    d->setWindowTitle(dbmAdministrativo->RazonSocial.toUpper() + QStringLiteral("  -  AGREGAR ADDENDA"));
    // Writes the dialog's values to the members and the header boxes together. If the boxes were
    // left behind, their old text would overwrite the members the next time the addenda is ticked.
    d->Receptor = [this](const TfrmAddendas &a) {
        OrdenCompra = a.OrdenCompra;
        SolicitudPagoPepsico = a.SolicitudPago;
        NumProveedorCliente = a.NumProveedor;
        ui->edtOrdenCompra->setText(a.OrdenCompra);
        ui->edtNumProveedor->setText(a.NumProveedor);
    };
    qv::ui::showModal(*d);
}

void TfrmAltaFacElecV33::chkAddendaReverseClick() {
    auto *u = ui.get();
    const int i = u->pgcFactura->indexOf(u->tbsAddenda);
    // Hidden before the check box is looked at, so unticking needs nothing more than the early
    // return.
    u->pgcFactura->setTabVisible(i, false);
    if (!u->chkAddendaREVERSE->isChecked()) return;
    u->pgcFactura->setTabVisible(i, true);
    u->pnlReverse->setVisible(true);
    // Both buttons work on the invoice's XML file on disk, so they are offered only when IDFactura
    // is above 0.
    const bool guardada = IDFactura > 0;
    u->btnInsertaAddendaRev->setVisible(guardada);
    u->btnEnviarWS->setVisible(guardada);
    // Runs on each ticking, so anything typed earlier in these boxes is replaced by the invoice's
    // present values.
    btnActualizarRevClick();
    u->pgcFactura->setCurrentWidget(u->tbsAddenda);
}

void TfrmAltaFacElecV33::btnActualizarRevClick() {
    auto *u = ui.get();
    u->edtProveedorRev->setText(u->edtNumProveedor->text());
    u->edtRemisionRev->setText(SerieFolio);
    const QString fecha = u->dtpFecha->date().toString(QStringLiteral("dd/MM/yyyy"));
    u->edtFechaRemisionRev->setText(fecha);
    u->edtFechaEntregaRev->setText(fecha);
    u->edtTiendaRev->setText(u->edtNumTienda->text());
    // The invoice has no source for these two counts, so they start blank. The order count has to
    // be typed before inserting, or enteroEstricto throws in LlenarAddendaReverse.
    u->edtCantBultosRev->clear();
    u->edtCantPedidosRev->clear();
    // These amounts are for display: LlenarAddendaReverse takes them again from the members, so
    // editing the boxes does not change what is sent. Other taxes are both withholdings added, for
    // example 10.67 + 10.00 = 20.67.
    u->edtSubtotalRev->setText(conMascara(SubtotalNetoComprobante));
    u->edtIEPSRev->setText(conMascara(IEPSComprobante));
    u->edtIVARev->setText(conMascara(IVAComprobante));
    u->edtOtrosImpRev->setText(conMascara(RetIVAComprobante + RetISRComprobante));
    u->edtTotalRev->setText(conMascara(TotalComprobante));
}

QString TfrmAltaFacElecV33::RutaXMLTimbrado() const {
    // Insertion and sending both take the path from here, so they work on the same file. A
    // NomArchivo of "A12" gives "A12.xml" inside RutaSalida.
    return QDir(RutaSalida).filePath(NomArchivo + QStringLiteral(".xml"));
}

void TfrmAltaFacElecV33::btnInsertaAddendaRevClick() {
    if (!ui->chkAddendaREVERSE->isChecked()) return;
    // Any version text other than "4.0", blank included, is handled as 3.3.
    TCFD cfd(VersionCFDI.trimmed() == QLatin1String("4.0") ? cfdi40 : cfdi33);
    const QString archivo = RutaXMLTimbrado();
    if (!cfd.CargarArchivo(archivo)) return;
    // Comes before the document is touched: if the order count is not a number, the exception
    // leaves the file on disk as it was.
    LlenarAddendaReverse();
    AddendaReverse_Obj::AddendaReverse().AgregarAComprobante(cfd);
    cfd.GuardarArchivo(archivo);
    // Taken after the addenda has been added, so the service receives it too. The file is saved
    // before sending, so after a failed delivery btnEnvioWSClick can send it again without
    // inserting anything.
    XMLRecepcion = cfd.Documento.XML();
    EnviarRecepcionCFD();
}

void TfrmAltaFacElecV33::btnEnvioWSClick() {
    if (!ui->chkAddendaREVERSE->isChecked()) return;
    TCFD cfd(VersionCFDI.trimmed() == QLatin1String("4.0") ? cfdi40 : cfdi33);
    // Sends what the file holds; changes made in the tab since the last insertion are not
    // included.
    if (!cfd.CargarArchivo(RutaXMLTimbrado())) return;
    XMLRecepcion = cfd.Documento.XML();
    EnviarRecepcionCFD();
}

void TfrmAltaFacElecV33::EnviarRecepcionCFD() {
    // Relies on the caller having just set XMLRecepcion. On failure only the error is shown and
    // the response memo stays as it was.
    const qv::sales::RespuestaRecepcion r = qv::sales::RecepcionCFD::RecibeCFD(XMLRecepcion);
    if (!r.ok) {
        qv::ui::message(r.error);
        return;
    }
    ui->mmoXML->appendPlainText(QStringLiteral(" "));
    ui->mmoXML->appendPlainText(r.respuesta);
    const QString &a = r.respuesta;
    // The status is taken up to and including its closing quote.
    QString estado;
    const int atributo = int(a.indexOf(QLatin1String("documentStatus")));
    if (atributo >= 0) {
        const int abre = int(a.indexOf(QLatin1Char('"'), atributo));
        const int cierra = abre >= 0 ? int(a.indexOf(QLatin1Char('"'), abre + 1)) : -1;
        // The length cierra - abre takes in the closing quote because the final message adds only
        // the opening one. For documentStatus="OK" the distance is 3, estado becomes OK" and the
        // message starts with "OK": before the description.
        if (cierra > abre) estado = a.mid(abre + 1, cierra - abre).trimmed();
    }
    QString descripcion;
    const QString marca = QStringLiteral("errorDescription><text>");
    const int desde = int(a.indexOf(marca));
    if (desde >= 0) {
        const int inicio = desde + int(marca.size());
        const int fin = int(a.indexOf(QLatin1String("</text>"), inicio));
        // Without a closing tag the rest of the response is shown.
        descripcion = fin >= 0 ? a.mid(inicio, fin - inicio) : a.mid(inicio);
    }
    qv::ui::message(QLatin1Char('"') + estado + QLatin1Char(':') + descripcion);
}

void TfrmAltaFacElecV33::LlenarAddendaReverse() {
    auto *u = ui.get();
    // Read before anything is built: a count that is not a number stops here.
    const int cantidadPedidos = enteroEstricto(u->edtCantPedidosRev->text());
    const int proveedor = qv::ui::enteroDe(u->edtProveedorRev);
    const int tienda = qv::ui::enteroDe(u->edtTiendaRev);
    auto &holder = AddendaReverse_Obj::AddendaReverse();
    // The holder is shared: btnInsertaAddendaRevClick reaches the same one to attach what is
    // filled here. The code below only adds nodes, so it counts on Nuevo() for an empty document,
    // and Addenda is read after that call.
    holder.Nuevo();
    reversexsd::TXMLDSCargaRemisionProv *doc = holder.Addenda;
    reversexsd::TXMLRemision *r = doc->Get_Remision()->Add();
    r->Set_Proveedor(proveedor);
    r->Set_Remision(u->edtRemisionRev->text());
    r->SetChildTextAlways(QStringLiteral("Consecutivo"), QString());
    r->Set_FechaRemision(u->dtpFecha->date().toString(QStringLiteral("yyyy-MM-dd")));
    r->Set_Tienda(qint16(tienda));
    r->Set_TipoMoneda(qint16(IDMoneda));
    // The first entry sends 1; any other index, including -1 for no selection, sends 2.
    r->Set_TipoBulto(u->cbxTipoBultoRev->currentIndex() == 0 ? 1 : 2);
    r->Set_EntregaMercancia(1);
    r->Set_CumpleReqFiscales(true);
    r->Set_CantidadBultos(u->edtCantBultosRev->text());
    r->Set_Subtotal(plano(SubtotalNetoComprobante));
    r->Set_IEPS(plano(IEPSComprobante));
    r->Set_IVA(plano(IVAComprobante));
    r->Set_OtrosImpuestos(plano(RetIVAComprobante + RetISRComprobante));
    r->Set_Total(plano(TotalComprobante));
    // The figure typed by the user, not a count of the rows added below.
    r->Set_CantidadPedidos(cantidadPedidos);
    r->Set_FechaEntregaMercancia(u->edtFechaEntregaRev->text());
    r->Set_Cita(0);
    const qv::ui::Grid *p = u->grdPedidosRev;
    // Starts at 1 because row 0 holds the headings.
    for (int f = 1; f < p->rowCount(); ++f) {
        if (!filaValida(p, f)) continue;
        reversexsd::TXMLPedidos *x = doc->Get_Pedidos()->Add();
        x->Set_Proveedor(qv::ui::enteroDe(p, RevProveedor, f));
        x->Set_Remision(p->cell(RevRemision, f).trimmed());
        x->Set_FolioPedido(qv::ui::enteroDe(p, RevFolioPedido, f));
        x->Set_Tienda(qint16(qv::ui::enteroDe(p, RevTienda, f)));
        x->Set_CantidadArticulos(qv::ui::enteroDe(p, RevCantidadArticulos, f));
    }
    const qv::ui::Grid *a = u->grdArticulosRev;
    for (int f = 1; f < a->rowCount(); ++f) {
        if (!filaValida(a, f)) continue;
        reversexsd::TXMLArticulos *x = doc->Get_Articulos()->Add();
        x->Set_Proveedor(qv::ui::enteroDe(a, RevProveedor, f));
        x->Set_Remision(a->cell(RevRemision, f).trimmed());
        x->Set_FolioPedido(qv::ui::enteroDe(a, RevFolioPedido, f));
        x->Set_Tienda(qint16(qv::ui::enteroDe(a, RevTienda, f)));
        // From here on the article's own values travel as trimmed cell text, with no conversion to
        // numbers.
        x->Set_Codigo(a->cell(RevCodigo, f).trimmed());
        x->Set_CantidadUnidadCompra(a->cell(RevCantidadUnidadCompra, f).trimmed());
        x->Set_CostoNetoUnidadCompra(a->cell(RevCostoNetoUnidadCompra, f).trimmed());
        x->Set_PorcentajeIEPS(a->cell(RevPorcentajeIEPS, f).trimmed());
        x->Set_PorcentajeIVA(a->cell(RevPorcentajeIVA, f).trimmed());
    }
}

void TfrmAltaFacElecV33::btnQuitarPedidosRevClick() {
    // Changes only the grid. An addenda already inserted in the file keeps its orders; the next
    // insertion takes the rows that remain.
    quitaMarcadas(ui->grdPedidosRev);
}

void TfrmAltaFacElecV33::btnQuitarArticulosRevClick() {
    quitaMarcadas(ui->grdArticulosRev);
}
