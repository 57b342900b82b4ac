// The pre-invoice's save: every check first, with its messages shown once;
// then the document written by guardaPrefactura (one unit of work).  Then
// the PDF, the clearing, and the closing with the pending-data question.
#include "cfdi/impresion/TPDFEngine.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/TfuncPrefacturas.h"
#include "documents/FormatosFactura.h"
#include "documents/GridDetalleVenta.h"
#include "documents/GuardadoPrefactura.h"
#include "documents/ModeloLineasVenta.h"
#include "platform/db/Connection.h"
#include "platform/db/Numbering.h"
#include "platform/db/Query.h"
#include "platform/report/DataConnection.h"
#include "platform/report/ReportError.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WriteGuard.h"
#include "sales/prefactura/GuardadoVentanaPrefactura.h"
#include "sales/prefactura/TfrmAltaPrefactura.h"
#include "ui_TfrmAltaPrefactura.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <vector>

using qv::Currency;
using C = qv::documents::ColumnaVenta;

// Validates, stores, prints, clears and closes the pre-invoice. btnGuardarClick leads:
// ValidarPrefactura copies the controls into the member fields and gathers its messages in
// MensajesError, GuardarPrefactura then stores those fields and the grid lines, and GenerarPDF
// prints before the capture is cleared. IDPrefactura ties the parts together: 0 marks a capture
// not yet stored, and a value above 0 lets the document be printed and makes the next save a
// modification. FallaGuardado is an optional callback consulted with the step and row as the save
// proceeds.
std::function<bool(TfrmAltaPrefactura::PasoGuardado, int)> TfrmAltaPrefactura::FallaGuardado;

// Runs the whole save in a fixed order and leaves at the first stage that fails, with the capture
// still on screen for the user to correct.
void TfrmAltaPrefactura::btnGuardarClick() {
    auto *u = ui.get();
    // The checks append to this text and take an empty text as success, so messages left from an
    // earlier attempt would make a correct document fail.
    MensajesError.clear();
    if (!func) return;
    // A document is dated at the moment it is saved.
    u->dtpFecha->setDateTime(Ahora());
    // Tested apart from the other checks: with no form selected the save stops at once and the
    // focus goes to that list, provided it can take it.
    if (u->cbxFormaPago->currentIndex() < 0) {
        qv::ui::message(QStringLiteral("Debe seleccionar la forma de pago de la factura"));
        if (u->cbxFormaPago->isEnabled() && u->cbxFormaPago->isVisible()) u->cbxFormaPago->setFocus();
        return;
    }
    // Year and month are read after the date is renewed above, so a capture begun on 31 December
    // and saved on 1 January belongs to the new year and to month 1.
    Ejercicio = u->dtpFecha->date().year();
    Mes = u->dtpFecha->date().month();
    if (!ValidarPrefactura()) {
        qv::ui::message(MensajesError.trimmed().isEmpty() ? QStringLiteral("No se guardó la prefactura")
                                                          : MensajesError);
        return;
    }
    // Noted before the save, because GuardarPrefactura fills IDPrefactura and afterwards a new
    // document looks the same as a modified one.
    const bool modificacion = IDPrefactura > 0;
    if (!GuardarPrefactura()) {
        // Messages gathered by the save come first and this fixed sentence closes them, so the
        // user gets a text even when no reason was returned.
        qv::ui::message((MensajesError.trimmed().isEmpty() ? QString() : MensajesError) +
                        QStringLiteral("No se guardó la prefactura"));
        return;
    }
    EsModificacion = modificacion;
    u->btnImprimir->setVisible(true);
    u->btnVistaPrevia->setVisible(false);
    QString aviso =
        QStringLiteral("La ") + NombreComprobante +
        (EsModificacion ? QStringLiteral(" se modificó correctamente") : QStringLiteral(" se guardó correctamente"));
    if (!EsModificacion) {
        // Asked for new documents alone: takenNotice receives the number shown during the capture
        // and the number actually stored, and an answer that is not empty joins the closing
        // message.
        const QString ocupado = qv::db::Numbering::takenNotice(NumeroMostrado, NumPrefactura,
                                                               QStringLiteral("la ") + NombreComprobante.toLower());
        if (!ocupado.isEmpty()) aviso += QStringLiteral(". ") + ocupado;
    }
    // Joins each notice without doubling the full stop: a text already ending in a point gets a
    // space, and any other gets a point and a space.
    for (const QString &redaccion : AvisosRedaccion)
        aviso += (aviso.endsWith(QLatin1Char('.')) ? QStringLiteral(" ") : QStringLiteral(". ")) + redaccion;
    qv::ui::message(aviso);
    // Must come before the clearing, because it prints from IDPrefactura and FolioGuardado. Its
    // result is not used: if the PDF fails, GenerarPDF shows its own message and the document
    // remains stored.
    GenerarPDF(false);
    btnLimpiarClick();
}

// Gathers the faults of header and lines in one pass instead of stopping at the first, and loads
// the fields that GuardarPrefactura stores afterwards. The result is true when MensajesError is
// still empty, so the caller has to clear it beforehand.
bool TfrmAltaPrefactura::ValidarPrefactura() {
    auto *u = ui.get();
    const auto agrega = [this](const QString &t) { MensajesError += t; };
    // Comes first because the IEPS and IVA checks further down read Totales, which has to match
    // the grid as it stands now.
    CalcularTotales();
    if (IDCliente <= 0) {
        agrega(QStringLiteral("No ha seleccionado correctamente al cliente. "));
    } else {
        // Only a customer of this company.
        qv::db::Query c(func->Conexion(),
                        QStringLiteral("SELECT COUNT(*) AS n FROM clientes WHERE idcliente = :c AND idempresa = :e"));
        c.bind(QStringLiteral("c"), IDCliente);
        c.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
        c.open();
        // The count is 0 when the ID does not exist or belongs to another company, and both cases
        // get the same message as no customer at all.
        const bool propio = !c.eof() && c.field(QStringLiteral("n")).asInteger() > 0;
        c.close();
        if (!propio) agrega(QStringLiteral("No ha seleccionado correctamente al cliente. "));
    }
    // The IEPS subaccount is required just for a document that carries IEPS. Once found, the ID is
    // kept in the field and not looked up again while it stays above 0.
    if (Totales.IEPSComprobante > Currency()) {
        if (IDSubCtaIEPS <= 0) IDSubCtaIEPS = func->IDSubCuentaPorNomFijo(IDCtaIEPSPorCobrar, QStringLiteral("IEPS"));
        if (IDSubCtaIEPS <= 0) agrega(QStringLiteral("No se encontró la subcuenta del IEPS. "));
    }
    TipoCambio = qv::ui::importeDe(u->edtTipoCambio);
    if (TipoCambio > Currency(100)) agrega(QStringLiteral("El tipo de cambio es muy alto, verifique. "));
    // A currency other than pesos needs a rate above 0, and the test before this one holds it to
    // 100 at most: 18.50 passes, while 0 asks for the day's rate.
    if (TipoMoneda.trimmed().toUpper() != QLatin1String("PESOS")) {
        if (TipoCambio <= Currency()) agrega(QStringLiteral("Debe indicar el tipo de cambio del día. "));
    } else {
        if (u->pnlMoneda->isEnabled() && u->cbxTipoMoneda->currentIndex() < 0) {
            agrega(QStringLiteral("No está seleccionado el tipo de moneda para la factura, verifique. "));
            u->cbxTipoMoneda->setFocus();
        }
        // The rate box is hidden for pesos and may still hold a rate typed for another currency;
        // setting 0 keeps that leftover out of the document.
        TipoCambio = Currency();
    }
    Folio = u->edtNumPrefactura->text().trimmed();
    if (Folio.isEmpty())
        agrega(QStringLiteral("Debe capturar un folio para la ") + TipoDocumento + QStringLiteral(". "));
    Fecha = u->dtpFecha->dateTime();
    FechaVencimiento = u->dtpFechaVenc->dateTime();
    const int f = u->cbxFormaPago->currentIndex(), m = u->cbxMetodoPago->currentIndex(),
              s = u->cbxUsoCFDI->currentIndex();
    // The ID, key and name lists run parallel to their combo, so one index reads them all. The
    // fields are loaded again here because they may still hold what the customer's usual data put
    // there, whatever is selected now.
    IDCatFormaPago = cbxIDFormaPago.item(f).toInt();
    CveFormaPago = cbxCveFormaPago.item(f).trimmed();
    NomFormaPago = u->cbxFormaPago->currentText();
    CondicionesPago = u->edtCondPago->text();
    IDCatMetodoPago = cbxIDMetodoPago.item(m).toInt();
    NomMetodoPago = cbxNomMetodoPago.item(m);
    CveMetodoPago = cbxCveMetodoPago.item(m).trimmed();
    IDCatUsoCFDI = cbxIDUsoCFDI.item(s).toInt();
    NomUsoCFDI = u->cbxUsoCFDI->currentText();
    CveUsoCFDI = cbxCveUsoCFDI.item(s).trimmed();
    IDCatMoneda = func->IDCatMonedaPorTipo(TipoMoneda);
    if (IDCatMoneda <= 0) agrega(QStringLiteral("Debe seleccionar el tipo de moneda correcto. "));
    // The key NA is accepted without a method name; any other method needs both its name and its
    // key.
    if (NomMetodoPago.trimmed().isEmpty() && CveMetodoPago != QLatin1String("NA"))
        agrega(QStringLiteral("Debe seleccionar un método de pago. "));
    if (CveMetodoPago.isEmpty()) agrega(QStringLiteral("Debe seleccionar la clave del método de pago. "));
    if (CveFormaPago.isEmpty()) agrega(QStringLiteral("Debe seleccionar una forma de pago. "));
    // This rule and the next complete each other: PUE may not go with form 99, and under 4.0 PPD
    // may go with nothing else. So PUE with 03 passes, PPD with 99 passes, and PPD with 03 is
    // refused.
    if (CveFormaPago == QLatin1String("99") && CveMetodoPago == QLatin1String("PUE"))
        agrega(QStringLiteral("Si es pago en una sola exhibición debe especificar la forma de pago. "));
    if (VersionCFDI == QLatin1String("4.0") && CveMetodoPago == QLatin1String("PPD") &&
        CveFormaPago != QLatin1String("99"))
        agrega(
            QStringLiteral("La forma de pago debe ser: 99-Por definir cuando el método de pago sea: PPD-Pago en "
                           "parcialidades o diferido. "));
    if (CveUsoCFDI.isEmpty()) agrega(QStringLiteral("Debe indicar el uso que se le dará el CFDI. "));
    // The export key and its ID are demanded for version 4.0 alone; for other versions they may
    // stay empty.
    if (VersionCFDI == QLatin1String("4.0")) {
        if (CveExportacion.trimmed().isEmpty()) agrega(QStringLiteral("Debe indicar la clave de exportación. "));
        if (IDCatExportacion < 1) agrega(QStringLiteral("Debe indicar si tiene exportación. "));
    }
    Observaciones = u->mmoObservaciones->toPlainText();
    // The first test matters: with RFCExtranjero empty, a customer without an RFC would compare
    // equal and be taken for a foreign one.
    if (!RFCExtranjero.trimmed().isEmpty() && RFCCliente.trimmed() == RFCExtranjero.trimmed() &&
        Totales.IVAComprobante > Currency())
        agrega(QStringLiteral("No debe tener IVA la factura cuando el Cliente es extranjero. "));
    // ValidarDetalle stands on the left of the condition so that it runs even when the header
    // already has messages. The general text is for a failure that left no message of its own.
    if (!ValidarDetalle() && MensajesError.trimmed().isEmpty())
        agrega(QStringLiteral("Hubo errores en el detalle de la factura. "));
    return MensajesError.trimmed().isEmpty();
}

// Checks each grid line and appends messages that carry the row number. It compares MensajesError
// with its text on entry, so faults already found in the header do not count against the lines.
bool TfrmAltaPrefactura::ValidarDetalle() {
    const qv::ui::Grid *g = ui->grdDetalleFactura;
    const QString antes = MensajesError;
    const bool extranjero = !RFCExtranjero.trimmed().isEmpty() && RFCCliente.trimmed() == RFCExtranjero.trimmed();
    int lineas = 0;
    const qv::documents::ModeloLineasVenta *ml = qv::documents::ModeloLineasVenta::de(g);
    for (int r = 1; r <= ml->ultima(); ++r) {
        // Rows that EsLinea rejects are neither checked nor counted, so a grid holding nothing but
        // such rows ends with the message about missing detail.
        if (!EsLinea(r)) continue;
        ++lineas;
        const QString fila = QString::number(r) + QStringLiteral(". ");
        const auto m = [&](C c) { return ml->importeCampo(r, c); };
        MensajesError += qv::documents::validaClaveYRedaccionVenta(g, r);
        // Exempt and zero-rate lines, and all lines of a foreign customer, must have no IVA. Any
        // other line with a total above 0 needs both an IVA amount and an IVA account; a line
        // whose total is 0 is asked for neither.
        if (GuardadoVentanaPrefactura::BanderaDeCelda(ml->texto(r, C::EsExenta)) || GuardadoVentanaPrefactura::BanderaDeCelda(ml->texto(r, C::EsTasaCero)) || extranjero) {
            if (m(C::IVA) > Currency()) MensajesError += QStringLiteral("El iva debe estar en cero. Fila: ") + fila;
        } else if (m(C::Total) > Currency()) {
            if (m(C::IVA) <= Currency()) MensajesError += QStringLiteral("El iva debe ser mayor a cero. Fila: ") + fila;
            if (GuardadoVentanaPrefactura::EnteroDeCelda(ml->texto(r, C::IDCtaIVA)) <= 0)
                MensajesError += QStringLiteral("No está seleccionada correctamente la cuenta de iva. Fila: ") + fila;
        }
        // Allows a difference of up to 1 between the amount and price times quantity, to leave
        // room for rounding. With price 33.33 and quantity 3 the product is 99.99: an amount of
        // 100.00 passes, and 101.50 is off by 1.51 and fails.
        const Currency producto = qv::documents::TotalesFactura::multiplica(m(C::Precio), m(C::Cantidad), 2);
        if ((m(C::Importe) - producto).abs() > Currency(1))
            MensajesError += QStringLiteral("El importe no corresponde a esa cantidad y precio. Fila: ") + fila;
        // No tolerance here: the parts must add up exactly. A subtotal of 100 with IVA 16 and an
        // ISR retention of 10, the rest being 0, requires a total of 106.
        if (m(C::Total) != m(C::Subtotal) + m(C::IVA) + m(C::IEPS) - m(C::RetISR) - m(C::RetIVA) - m(C::ImpLocal))
            MensajesError += QStringLiteral("Las operaciones no concuerdan. Fila: ") + fila;
    }
    if (lineas == 0) MensajesError += QStringLiteral("Debe agregar el detalle de la factura, verifique. ");
    return MensajesError == antes;
}

// Stores the fields as ValidarPrefactura left them, then copies ID, number and folio back to the
// window. After a failure those three keep their values; the reason is added to MensajesError and
// AvisosRedaccion is left empty.
bool TfrmAltaPrefactura::GuardarPrefactura() {
    // The header and the lines as the save stores them.
    const GuardadoVentanaPrefactura guardado(*this);
    const qv::documents::CabeceraPrefactura c = guardado.CabeceraAGuardar();
    const std::vector<qv::documents::LineaPrefactura> lineas = guardado.LineasAGuardar();
    // Emptied before the attempt, so a failed save does not leave the notices of an earlier one
    // behind.
    AvisosRedaccion.clear();
    const qv::documents::PrefacturaGuardada r =
        qv::documents::guardaPrefactura(c, lineas, [](qv::documents::PasoPrefactura paso, int fila) {
            // Translates the step from the documents module into this window's own enumeration.
            // With no callback set, the left side is false and the answer is false without a call.
            return FallaGuardado &&
                   FallaGuardado(paso == qv::documents::PasoPrefactura::Encabezado ? PasoGuardado::Encabezado
                                                                                : PasoGuardado::Detalle,
                                 fila);
        });
    // guardaPrefactura reports failure through an ID that is not positive, with the reason in
    // mensaje.
    if (r.idPrefactura <= 0) {
        MensajesError += r.mensaje;
        return false;
    }
    // From here on the document counts as stored: saving again is a modification, and leaving no
    // longer asks about pending data.
    IDPrefactura = r.idPrefactura;
    NumPrefactura = r.numero;
    // FolioGuardado keeps the folio as stored, apart from the box the user can edit, and
    // GenerarPDF names the file after it.
    Folio = FolioGuardado = r.folio;
    // The lines name the concepts they registered, under their numbers.
    qv::documents::ModeloLineasVenta *modelo = qv::documents::ModeloLineasVenta::de(ui->grdDetalleFactura);
    for (const qv::documents::PrefacturaGuardada::Redaccion &n : r.nuevas) {
        // fila is the grid row of a concept registered during this save; its new product ID and
        // code are written back so the grid matches what was stored.
        modelo->pon(n.fila, qv::documents::ColumnaVenta::IDProducto, QString::number(n.idProducto));
        modelo->pon(n.fila, qv::documents::ColumnaVenta::Codigo, n.codigo);
        // The row now has a product of its own, so its mark as a new wording is taken off.
        modelo->ponPropia(n.fila, PropiaRedaccionNueva, qv::documents::booleano(false));
    }
    AvisosRedaccion = r.avisos;
    return true;
}

// Prepares the window for the next document. The folio data is read again before ProponerNumero,
// so that the proposal comes after any change made by the save just finished.
void TfrmAltaPrefactura::btnLimpiarClick() {
    auto *u = ui.get();
    LimpiarCaptura();
    LeerFoliosEmpresa();
    // The handler is called directly because selecting index 0 gives no signal if it is already
    // selected. With another currency in TipoMoneda this block leaves the list alone.
    if (TipoMoneda.trimmed().toUpper() == QLatin1String("PESOS")) {
        u->cbxTipoMoneda->setCurrentIndex(0);
        cbxTipoMonedaChange();
    }
    ProponerNumero();
    if (u->edtNumCliente->isEnabled() && u->edtNumCliente->isVisible()) u->edtNumCliente->setFocus();
}

void TfrmAltaPrefactura::btnSalirClick() {
    // Work is pending when there is a customer, a total above 0 and no stored ID; with one of them
    // lacking the window closes without asking. Both No and Cancel keep it open, with the focus on
    // the save button.
    if (IDCliente > 0 && Totales.TotalComprobante > Currency() && IDPrefactura == 0 &&
        qv::ui::confirmYesNoCancel(QStringLiteral("Tiene información pendiente de guardar ¿Desea salir?")) !=
            qv::ui::Answer::Yes) {
        ui->btnGuardar->setFocus();
        return;
    }
    // Set before close, which leads to closeEvent; without the mark the user would be asked the
    // same question twice.
    cerrando_ = true;
    close();
}

// Also covers closing the window without the exit button, where cerrando_ is not set and the
// question has yet to be asked. Ignoring the event keeps the window open.
void TfrmAltaPrefactura::closeEvent(QCloseEvent *event) {
    if (!cerrando_ && IDCliente > 0 && Totales.TotalComprobante > Currency() && IDPrefactura == 0 &&
        qv::ui::confirmYesNoCancel(QStringLiteral("Tiene información pendiente de guardar ¿Desea salir?")) !=
            qv::ui::Answer::Yes) {
        event->ignore();
        ui->btnGuardar->setFocus();
        return;
    }
    PDFEngine.reset();
    // The shared pointer is cleared only when it points to this window, so closing one window does
    // not drop the reference to another.
    if (frmAltaPrefactura == this) frmAltaPrefactura = nullptr;
    QWidget::closeEvent(event);
}

void TfrmAltaPrefactura::btnImprimirClick() {
    GenerarPDF(false);
}

void TfrmAltaPrefactura::btnVistaPreviaClick() {
    GenerarPDF(true);
}

namespace {

// The columns of the printed pre-invoice that a capture not yet stored
// gives, named as the stored view names them so one template serves both.
const char *const ColumnasVistaPreviaPf[] = {"folio",
                                             "razonsocial",
                                             "calleemp",
                                             "numextemp",
                                             "numintemp",
                                             "coloniaemp",
                                             "localidademp",
                                             "estadoemp",
                                             "paisemp",
                                             "rfcempresa",
                                             "lugarexp",
                                             "cvetipocomprobante",
                                             "tipocomprobante",
                                             "cveregimenemp",
                                             "nomregimenemp",
                                             "nomcliente",
                                             "rfccte",
                                             "callecte",
                                             "numexteriorcte",
                                             "numinteriorcte",
                                             "coloniacte",
                                             "localidadcte",
                                             "estadocte",
                                             "paiscte",
                                             "cveregimencte",
                                             "nomregimencte",
                                             "ordencompra",
                                             "referencia",
                                             "nommetodopago",
                                             "nomformapago",
                                             "condicionesdepago",
                                             "nommoneda",
                                             "nomusocfdi",
                                             "nomvendedor",
                                             "observaciones",
                                             "totalpagarletra",
                                             "claveunidad",
                                             "claveprodserv",
                                             "descripcion",
                                             "idprefactura",
                                             "codigopostalemp",
                                             "codigopostalcte",
                                             "subtotal",
                                             "iva",
                                             "cantidad",
                                             "preciounitario",
                                             "importe",
                                             "fecha",
                                             "fechavenc",
                                             "totalpagar",
                                             "serie",
                                             "numprefactura",
                                             "numcliente",
                                             "cveformapago",
                                             "cvemoneda",
                                             "tipocambio",
                                             "ivafac",
                                             "retivafac",
                                             "retisrfac",
                                             "iepsfac",
                                             "descuento",
                                             "claveproducto",
                                             "delegacioncte"};

}  // namespace

// Builds a flat table with one row per line and the header repeated in each, taken from the stored
// view or, for a preview, from the controls. The engine then prints that table twice, to a file
// and to the screen. Returns false, after a message, when there is no stored document to print,
// the folder is missing or printing throws.
bool TfrmAltaPrefactura::GenerarPDF(bool vistaPrevia) {
    auto *u = ui.get();
    // A final print needs a document that has been stored; a preview has no such condition, since
    // it reads the capture itself.
    if (!vistaPrevia && (IDPrefactura <= 0 || FolioGuardado.trimmed().isEmpty())) {
        qv::ui::message(QStringLiteral("No está seleccionada la ") + TipoDocumento);
        return false;
    }
    // The folder is checked but not created here. An empty path is tested by itself, because QDir
    // takes an empty path as the current directory, which exists.
    if (RutaDocumentos.trimmed().isEmpty() || !QDir(RutaDocumentos).exists()) {
        qv::ui::message(QStringLiteral("No existe la carpeta de documentos: ") + RutaDocumentos);
        return false;
    }
    // With folio A12 the stored document becomes "Prefactura - A12_SinTimbrar.pdf" and the preview
    // "Prefactura - A12(VP).pdf", so a preview does not overwrite the printed document.
    NomArchivoPDF = QStringLiteral("Prefactura - ") + (vistaPrevia ? u->edtNumPrefactura->text() : FolioGuardado);
    const QString archivo =
        QDir(RutaDocumentos)
            .filePath(NomArchivoPDF + (vistaPrevia ? QStringLiteral("(VP).pdf") : QStringLiteral("_SinTimbrar.pdf")));
    // With no template name configured, the one called Prefactura is used.
    const QString plantilla =
        NomArchivoRave.trimmed().isEmpty() ? QStringLiteral("Prefactura") : NomArchivoRave.trimmed();
    qv::report::TableConnection datos;
    if (!vistaPrevia) {
        // The stored document, one row per line with the header repeated.
        qv::db::Query q(func->Conexion(),
                        QStringLiteral("SELECT * FROM vista_prefacturas_completo WHERE idprefactura = :p "
                                       "AND idempresa = :e ORDER BY idprefacturadetalle"));
        q.bind(QStringLiteral("p"), IDPrefactura);
        // The company is bound beside the ID, so a document of another company gives no rows.
        q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
        q.open();
        // The columns come from the view itself, so one added there reaches the template without a
        // change here. If it holds an amount, its name must also join the list below.
        const QStringList nombres = q.fieldNames();
        QList<qv::report::Column> columnas;
        for (const QString &n : nombres) columnas.append({n});
        datos.setColumns(columnas);
        // The stored amounts and the rate are scaled whole numbers: each is
        // printed as the amount it is.
        static const QStringList importes = {QStringLiteral("subtotal"),       QStringLiteral("iva"),
                                             QStringLiteral("totalpagar"),     QStringLiteral("importe"),
                                             QStringLiteral("subtotaldet"),    QStringLiteral("totaldet"),
                                             QStringLiteral("preciounitario"), QStringLiteral("cantidad"),
                                             QStringLiteral("descuento"),      QStringLiteral("ieps"),
                                             QStringLiteral("importedescto"),  QStringLiteral("retiva"),
                                             QStringLiteral("retisr"),         QStringLiteral("ivafac"),
                                             QStringLiteral("retivafac"),      QStringLiteral("retisrfac"),
                                             QStringLiteral("iepsfac"),        QStringLiteral("totimplocal"),
                                             QStringLiteral("importeretloc"),  QStringLiteral("subtotalantret"),
                                             QStringLiteral("porcentajeiva")};
        for (; !q.eof(); q.next()) {
            QStringList fila;
            for (const QString &n : nombres) {
                const auto f = q.field(n);
                // The order of the tests decides the format: a null gives an empty cell,
                // tipocambio is read as a rate, and names in importes are read as currency. An
                // amount missing from that list would be printed as its raw scaled number.
                if (f.isNull())
                    fila << QString();
                else if (n == QLatin1String("tipocambio"))
                    fila << qv::documents::conDecimales(f.asRate().toDouble(), 2, 4);
                else
                    fila << (importes.contains(n) ? qv::documents::conMascara(f.asCurrency()) : f.asString());
            }
            datos.addRow(fila);
        }
        q.close();
    } else {
        // A preview may come before any save, so the totals are worked out now from the grid as it
        // stands.
        CalcularTotales();
        QList<qv::report::Column> columnas;
        // Each value of the preview rows finds its column by position alone. The list passed to
        // addRow below must keep the same order and length as this array, and an insertion in one
        // needs the same insertion in the other.
        for (const char *c : ColumnasVistaPreviaPf) columnas.append({QString::fromLatin1(c)});
        datos.setColumns(columnas);
        const qv::ui::Grid *g = u->grdDetalleFactura;
        const qv::documents::ModeloLineasVenta *ml = qv::documents::ModeloLineasVenta::de(g);
        const int m = u->cbxMetodoPago->currentIndex(), s = u->cbxUsoCFDI->currentIndex();
        using qv::documents::conMascara;
        // The folio as series and number, as the stored document gives them.
        const QString folio = u->edtNumPrefactura->text().trimmed();
        // With Serie "PF", the folio "PF123" is split into "PF" and "123". A folio that does not
        // begin with the series is given whole as the number, with the series empty.
        const bool conSerie = !Serie.isEmpty() && folio.startsWith(Serie);
        const QString serie = conSerie ? Serie : QString(), numero = conSerie ? folio.mid(Serie.size()) : folio;
        const bool pesos = TipoMoneda.trimmed().toUpper() == QLatin1String("PESOS");
        // Pesos print a rate of 1, whatever the hidden rate box may still hold.
        const QString tipoCambio =
            qv::documents::conDecimales(pesos ? 1.0 : qv::ui::importeDe(u->edtTipoCambio).toDouble(), 2, 4);
        QString cveMoneda;
        {
            // This m is the query and hides the outer m, the index of the payment method, until
            // the block ends; the rows below use the index again. If no currency matches,
            // cveMoneda stays empty.
            qv::db::Query m(func->Conexion(), QStringLiteral("SELECT cvemoneda FROM vista_cat_moneda WHERE "
                                                             "tipomoneda = :t ORDER BY idcatmoneda LIMIT 1"));
            m.bind(QStringLiteral("t"), TipoMoneda);
            m.open();
            if (!m.eof()) cveMoneda = m.field(QStringLiteral("cvemoneda")).asString();
        }
        for (int r = 1; r < g->rowCount(); ++r) {
            if (!EsLinea(r)) continue;
            // Header values are the same in each row and the texts read by r belong to the line.
            // idprefactura gets a fixed 1, as the capture may have no ID yet, and delegacioncte is
            // left empty.
            datos.addRow({u->edtNumPrefactura->text(),
                          RazonSocialEmisor,
                          CalleEmisor,
                          NumExtEmisor,
                          NumIntEmisor,
                          ColoniaEmisor,
                          LocalidadEmisor,
                          EstadoEmisor,
                          PaisEmisor,
                          RFCEmisor,
                          LugarExpedicion,
                          CveTipoComprobante,
                          TipoComprobante,
                          CveRegimenEmisor,
                          NomRegimenEmisor,
                          NomCliente,
                          RFCCliente,
                          DomicilioCliente,
                          NumExteriorCliente,
                          NumInteriorCliente,
                          ColoniaCliente,
                          LocalidadCliente,
                          EstadoCliente,
                          PaisCliente,
                          CveRegimenCliente,
                          NomRegimenCliente,
                          u->edtOrdenCompra->text(),
                          u->edtReferencia->text(),
                          cbxNomMetodoPago.item(m),
                          u->cbxFormaPago->currentText(),
                          u->edtCondPago->text(),
                          TipoMoneda,
                          u->cbxUsoCFDI->currentIndex() >= 0 ? u->cbxUsoCFDI->itemText(s) : QString(),
                          u->edtNomVendedor->text(),
                          u->mmoObservaciones->toPlainText(),
                          TotalLetra,
                          ml->texto(r, C::ClaveUnidad).trimmed(),
                          ml->texto(r, C::ClaveProdServ).trimmed(),
                          ml->texto(r, C::Redaccion),
                          QStringLiteral("1"),
                          CodigoPostalEmisor,
                          CodigoPostalCliente,
                          conMascara(Totales.SubtotalNetoComprobante),
                          conMascara(Totales.IVAComprobante),
                          ml->texto(r, C::Cantidad),
                          ml->texto(r, C::Precio),
                          ml->texto(r, C::Subtotal),
                          u->dtpFecha->date().toString(QStringLiteral("dd/MM/yyyy")),
                          u->dtpFechaVenc->date().toString(QStringLiteral("dd/MM/yyyy")),
                          conMascara(Totales.TotalComprobante),
                          serie,
                          numero,
                          NumCliente > 0 ? QString::number(NumCliente) : QString(),
                          cbxCveFormaPago.item(u->cbxFormaPago->currentIndex()).trimmed(),
                          cveMoneda,
                          tipoCambio,
                          conMascara(Totales.IVAComprobante),
                          conMascara(Totales.RetIVAComprobante),
                          conMascara(Totales.RetISRComprobante),
                          conMascara(Totales.IEPSComprobante),
                          conMascara(Totales.DescuentoComprobante),
                          ml->texto(r, C::Codigo).trimmed(),
                          QString()});
        }
    }
    // Created at the first print and kept for later ones until closeEvent releases it; VersionCFDI
    // is handed over at creation.
    if (!PDFEngine) {
        PDFEngine = std::make_unique<TPDFEngine>();
        PDFEngine->VersionCFDI = VersionCFDI;
    }
    // The engine is this window's own: its pre-invoice mode does not reach
    // the windows that print invoices.
    PDFEngine->EsPrefactura = true;
    // The engine receives the address of a local table, so the connection is good for this call
    // alone and has to be undone before returning.
    PDFEngine->ConectarDatos(QStringLiteral("cxnPrefacturaDet"), &datos);
    bool ok = true;
    try {
        // The file is written before the preview opens; if the first call throws, the second is
        // not attempted.
        PDFEngine->ImprimirPrefactura(archivo, plantilla, qv::report::Destination::File, 1);
        PDFEngine->ImprimirPrefactura(archivo, plantilla, qv::report::Destination::Preview, 1);
    } catch (const std::exception &e) {
        qv::ui::message(QString::fromUtf8(e.what()));
        // The failure is noted instead of returning here, so that the disconnection below still
        // takes place.
        ok = false;
    }
    // Without this the engine, which outlives the call, would keep a pointer to a table that no
    // longer exists.
    PDFEngine->ConectarDatos(QStringLiteral("cxnPrefacturaDet"), nullptr);
    return ok;
}
