// The totals panel, the salesman, the payment method and form pair and the
// global-invoice data of the invoice window.
#include "cfdi/CFDError.h"
#include "cfdi/ClientePAC.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "platform/db/Query.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "documents/FormatosFactura.h"
#include "documents/ModeloLineasVenta.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "ui_TfrmAltaFacElecV33.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QUrl>

using namespace qv::documents;

namespace {
bool disponiblePago(QWidget *w) {
    // isVisibleTo the window answers whether the widget would show once its window does, so a
    // window still hidden does not count against it. The null test comes first and guards the
    // other two.
    return w && w->isVisibleTo(w->window()) && w->isEnabled();
}
}  // namespace

// Every total is rebuilt from the grid's cells, with nothing carried over from the previous call,
// so it must run after any change to a line. A caller that has already read the currency symbol
// can pass it; null means it is looked up here.
void TfrmAltaFacElecV33::MostrarTotalEnLetra(const QString *simboloLeido) {
    auto *u = ui.get();
    using C = qv::documents::ColumnaVenta;
    const qv::documents::ModeloLineasVenta *lineas = qv::documents::ModeloLineasVenta::de(u->grdDetalleFactura);
    qv::documents::TotalesFactura totales(DecimalesMoneda);
    // Lines start at row 1 and ultima() is included; row 0 is not added.
    for (int r = 1; r <= lineas->ultima(); ++r) {
        qv::documents::ImportesLinea l;
        l.subtotal = lineas->importe(r, C::Subtotal);
        l.ieps = lineas->importe(r, C::IEPS);
        l.iva = lineas->importe(r, C::IVA);
        l.retIVA = lineas->importe(r, C::RetIVA);
        l.retISR = lineas->importe(r, C::RetISR);
        l.impLocal = lineas->importe(r, C::ImpLocal);
        l.total = lineas->importe(r, C::Total);
        l.descuento = lineas->importe(r, C::Descuento);
        l.importe = lineas->importe(r, C::Importe);
        totales.agrega(l);
    }
    const qv::documents::TotalesComprobante t = totales.calcula();
    // The names cross here: Importe takes SubTotalComprobante, whereas Subtotal takes the net one,
    // SubtotalNetoComprobante.
    Importe = t.SubTotalComprobante;
    Descuento = t.DescuentoComprobante;
    Subtotal = t.SubtotalNetoComprobante;
    IVA = t.IVAComprobante;
    IEPS = t.IEPSComprobante;
    RetIVA = t.RetIVAComprobante;
    RetISR = t.RetISRComprobante;
    ImpLocal = t.ImpLocalComprobante;
    Total = t.TotalComprobante;
    // Only the IVA is added: neither IEPS nor retentions enter, so 1000 with 160 of IVA gives
    // 1160.
    SubtotalMasIVA = Subtotal + IVA;
    SubTotalComprobante = t.SubTotalComprobante;
    SubtotalNetoComprobante = t.SubtotalNetoComprobante;
    DescuentoComprobante = t.DescuentoComprobante;
    IVAComprobante = t.IVAComprobante;
    IEPSComprobante = t.IEPSComprobante;
    RetIVAComprobante = t.RetIVAComprobante;
    RetISRComprobante = t.RetISRComprobante;
    TotalComprobante = t.TotalComprobante;
    TotalImpuestosRetenidos = t.TotalImpuestosRetenidos;
    TotalImpuestosTrasladados = t.TotalImpuestosTrasladados;
    CentavosTotal = t.CentavosTotal;
    CentavosTexto = t.CentavosTexto;
    u->edtSubtotal->setText(conMascara(Subtotal));
    u->edtIVA->setText(conMascara(IVA));
    u->edtIEPS->setText(conMascara(IEPS));
    u->edtRetIVA->setText(conMascara(RetIVA));
    u->edtRetISR->setText(conMascara(RetISR));
    u->edtImpLocal->setText(conMascara(ImpLocal));
    u->edtTotal->setText(conMascara(Total));
    // The caller's symbol wins; without one it is asked of func, and if func is null the symbol
    // stays empty and the text is still built.
    const QString simbolo = simboloLeido ? *simboloLeido : func ? func->SimboloMoneda(TipoMoneda) : QString();
    TotalPagarLetra = qv::documents::TotalesFactura::TotalEnLetra(Total, TipoMoneda, simbolo);
    u->lblTotalLetra->setText(TotalPagarLetra);
    // The box is the source for the days, so text set in it by code or by the user is what counts
    // after each recalculation.
    DiasCondPago = qv::ui::importeDe(u->edtDiasPago);
}

void TfrmAltaFacElecV33::moverDesdeVendedor() {
    // The predial box gets the focus only when the lease panel is showing and the box itself can
    // take it.
    if (ui->pnlArrendamiento->isVisibleTo(this) && disponiblePago(ui->edtNumPredial))
        ui->edtNumPredial->setFocus();
    else
        ui->btnSiguiente->setFocus();
}

void TfrmAltaFacElecV33::edtNumVendedorKeyPress(QKeyEvent *) {
    auto *u = ui.get();
    const QString numero = u->edtNumVendedor->text().trimmed();
    // A blank number is accepted: the focus moves on without a query or a message.
    if (numero.isEmpty()) {
        NumVendedor = 0;
        moverDesdeVendedor();
        return;
    }
    bool ok = false;
    // toInt leaves zero when it fails, so "12a" sets NumVendedor to 0, warns, and keeps the focus
    // where it was.
    NumVendedor = numero.toInt(&ok);
    if (!ok) {
        qv::ui::message(QStringLiteral("El número de vendedor debe ser un número entero"), qv::ui::Icon::Warning);
        return;
    }
    qv::db::Query &q = qry->VendedoresporNum;
    // The query is shared and may still be open from an earlier search, so it is closed before new
    // values are bound.
    q.close();
    q.bind(QStringLiteral("pNumVendedor"), NumVendedor);
    q.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal);
    q.open();
    // An unknown number clears the id and name of the previous seller and does not move the focus,
    // so another can be typed.
    if (q.eof()) {
        q.close();
        IDVendedor = 0;
        NomVendedor.clear();
        u->edtNomVendedor->clear();
        return;
    }
    // Both fields are read before the close, since they belong to the open row.
    IDVendedor = q.field(QStringLiteral("idvendedor")).asInteger();
    NomVendedor = q.field(QStringLiteral("nomvendedor")).asString();
    q.close();
    u->edtNomVendedor->setText(NomVendedor);
    moverDesdeVendedor();
}

void TfrmAltaFacElecV33::cbxMetodoPagoChange() {
    auto *u = ui.get();
    const int m = u->cbxMetodoPago->currentIndex();
    NomMetodoPago = cbxNomMetodoPago.item(m);
    CveMetodoPago = cbxCveMetodoPago.item(m);
    const int f = u->cbxFormaPago->currentIndex();
    CveFormaPago = cbxCveFormaPago.item(f);
    FormaPago = u->cbxFormaPago->itemText(f);
    // The pairing of method and form is enforced only for CFDI 4.0; other versions keep whatever
    // was chosen.
    if (VersionCFDI.trimmed() != QLatin1String("4.0")) return;
    // PPD with form 03, for example, warns and then selects 99. With 99 already chosen the test
    // fails, so a further pass gives no second message.
    if (CveMetodoPago.trimmed() == QLatin1String("PPD") && CveFormaPago.trimmed() != QLatin1String("99")) {
        qv::ui::message(
            QStringLiteral("La forma de pago debe ser: 99-Por definir cuando el método de pago sea: "
                           "PPD-Pago en parcialidades o diferido"));
        // The index in the key list is also the combo's index. If the list has no 99, the
        // selection stays as it is.
        for (int i = 0; i < cbxCveFormaPago.count(); ++i)
            if (cbxCveFormaPago.item(i).trimmed() == QLatin1String("99")) {
                u->cbxFormaPago->setCurrentIndex(i);
                break;
            }
    }
}

void TfrmAltaFacElecV33::chkEsFacGlobalClick() {
    ui->pnlEsFacGlobal->setVisible(ui->chkEsFacGlobal->isChecked());
}

void TfrmAltaFacElecV33::cbxPeriodicidadChange() {
    // The key is read first because the months offered depend on it; the call refills the combo
    // and its three parallel lists together.
    CvePeriodicidad = cbxCvePeriodicidad.item(ui->cbxPeriodicidad->currentIndex());
    qv::ui::Lista meses(ui->cbxMeses);
    func->LlenaCatMesesPeriodicidad(CvePeriodicidad, meses, cbxCveMeses, cbxNomMeses, cbxIDMeses);
}

void TfrmAltaFacElecV33::btnSelArchivoClick() {
    const QString archivo = qv::ui::openFileName(QString());
    // A cancelled dialog returns empty text and the path already in the box is kept.
    if (!archivo.isEmpty()) ui->edtArchivo->setText(archivo);
}

// The stamping provider's request and answer, kept as text files for support.
void TfrmAltaFacElecV33::btnGuardarErrorClick() {
    const QString carpeta = qv::ui::existingDirectory(QString(), RutaSalida);
    if (carpeta.isEmpty()) return;
    try {
        // Series "A" and number 125 give the name "A125". The texts are taken from the two memos,
        // so what is saved is what they hold at that moment.
        GuardarPeticionRespuesta(carpeta, Serie + QString::number(NumFactura), ui->mmoPeticion->toPlainText(),
                                 ui->mmoRespuesta->toPlainText());
    } catch (const ECFDError &e) {
        qv::ui::message(e.text(), qv::ui::Icon::Error);
    }
}

void TfrmAltaFacElecV33::btnHelpClick() {
    const QString doc = func->BuscaDocAyuda(QStringLiteral("TfrmAltaFacElecV33"), QString());
    // With no document found nothing opens. fromLocalFile is needed because a plain path, with a
    // drive letter for example, is not a valid URL by itself.
    if (!doc.trimmed().isEmpty()) QDesktopServices::openUrl(QUrl::fromLocalFile(doc));
}
