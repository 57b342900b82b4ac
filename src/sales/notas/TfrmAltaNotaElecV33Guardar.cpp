// Saving a note: the checks before anything is written, the capture
// described for the save (GuardadoNotaElectronica writes the month's returns
// entry, the master, and for each line its record, the invoice's register
// row of a credit note and the line's ledger movements), the CFDI after it.
//
// The records and movements of one note are written as one unit of work on
// the business connection: a failure at any step rolls all of them back, so
// the books never hold half a note and no invoice keeps a credit that no note
// backs.  Only what a rollback cannot undo (the CFDI files and the provider's
// stamp) happens after the commit; the note then stays saved, and a stamping
// that failed can be run again from the window.
#include "cfdi/TCFD.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "documents/AsientoVenta.h"
#include "sales/notas/DocumentoNota.h"
#include "documents/FormatosFactura.h"
#include "platform/db/Transaction.h"
#include "platform/money/Reparto.h"
#include "platform/ui/Dialogs.h"
#include "sales/notas/TfrmAltaNotaElecV33.h"
#include "ui_TfrmAltaNotaElecV33.h"

#include <exception>

using qv::Currency;
using namespace qv::documents;

// A hook that makes a chosen step of the save fail: it receives the step and the line and returns
// true to force the failure. It is static, so one setting serves all the windows of this class,
// and while empty nothing is forced. NotaAGuardar passes it on to the save; btnGuardarClick asks
// it about the document step.
std::function<bool(TfrmAltaNotaElecV33::PasoGuardado, int)> TfrmAltaNotaElecV33::FallaGuardado;

namespace {
bool disponible(QWidget *w) {
    return w && w->isVisibleTo(w->window()) && w->isEnabled();
}
// Reads an id or other whole number from a grid cell by way of the money parser, then divides away
// the scale. Decimals are cut, not rounded, so 125.90 gives 125.
int enteroNotaGuardar(const QString &celda) {
    return int(importeDe(celda).raw() / Currency::Scale);
}
// The lists run parallel to their combo: the same position holds the id, key or name of the shown
// entry. With nothing chosen the result is empty, which toInt turns into 0, so a catalogue id of 0
// means no choice.
QString elegidoNotaGuardar(QComboBox *combo, const qv::ui::Lista &lista) {
    const int i = combo->currentIndex();
    return i >= 0 ? lista.item(i) : QString();
}
}  // namespace

// Checks the whole capture and gathers the failures in MensajeValidacion instead of stopping at
// the first, so the user sees them together. It appends, so the caller must clear the text before.
// Totals, Fecha, Ejercicio and Mes must be up to date, and the members read from the combos are
// set along the way.
bool TfrmAltaNotaElecV33::ValidarNota() {
    auto *u = ui.get();
    bool ok = true;
    const auto falla = [&](const QString &texto) {
        MensajeValidacion += texto;
        ok = false;
    };
    if (NumNota <= 0) {
        falla(QStringLiteral("Debe indicarse el número de la nota. "));
        if (disponible(u->edtNumNota)) u->edtNumNota->setFocus();
    }
    if (TipoComprobante.trimmed().isEmpty()) falla(QStringLiteral("Debe estar indicado el tipo de comprobante. "));
    // The note is posted in the month of its date: a closed month or a year
    // outside the company's takes nothing more.
    if (!func->ValidaPeriodoAbierto(Ejercicio, Mes)) falla(func->MensajeError);
    if (NumAprobacion <= 0 || EjercicioAprobacion <= 0)
        falla(QStringLiteral("El número y ejercicio de aprobación deben ser válidos. "));
    if (!Fecha.isValid() || Fecha.date() <= QDate(1900, 1, 1)) falla(QStringLiteral("Indique la fecha de la nota. "));
    if (Total <= Currency())
        falla(QStringLiteral("Debe capturar una cantidad para la nota de ") + TipoNota + QStringLiteral(". "));
    // An amount of tax needs a ledger account to be posted to; the two withholdings below follow
    // the same rule. A zero amount needs no account.
    if (IVA > Currency() && IDSubCuentaIVA <= 0) falla(QStringLiteral("Indique el porcentaje de iva. "));
    if (RetIVA > Currency() && IDSubCuentaAnticiposIVA <= 0)
        falla(QStringLiteral("Falta la cuenta para la retención de iva. "));
    if (RetISR > Currency() && IDSubCuentaAnticiposISR <= 0)
        falla(QStringLiteral("Falta la cuenta para la retención de isr. "));
    if (TipoFactura.trimmed().toUpper() == QLatin1String("CLIENTE") && IDCliente <= 0) {
        falla(QStringLiteral("No está seleccionado el cliente. "));
        if (disponible(u->edtNumCliente)) u->edtNumCliente->setFocus();
    }
    // The header must add up to the cent or finer, with no tolerance: 1000.00 + 160.00 of IVA -
    // 106.67 - 100.00 withheld must give exactly 953.33.
    if (Total != Subtotal + IVA - RetIVA - RetISR) falla(QStringLiteral("Las operaciones no concuerdan. "));

    IDCatRegimen = elegidoNotaGuardar(u->cbxRegimen, cbxIDRegimen).toInt();
    CveRegimenEmpresa = elegidoNotaGuardar(u->cbxRegimen, cbxCveRegimen);
    NomRegimenEmpresa = elegidoNotaGuardar(u->cbxRegimen, cbxNomRegimen);
    IDCatFormaPago = elegidoNotaGuardar(u->cbxFormaPago, cbxIDFormaPago).toInt();
    CveFormaPago = elegidoNotaGuardar(u->cbxFormaPago, cbxCveFormaPago);
    IDCatUsoCFDI = elegidoNotaGuardar(u->cbxUsoCFDI, cbxIDUsoCFDI).toInt();
    UsoCFDI = u->cbxUsoCFDI->currentText();
    CveUsoCFDI = elegidoNotaGuardar(u->cbxUsoCFDI, cbxCveUsoCFDI);
    TipoDeComprobante = QStringLiteral("E");
    IDCatMetodoPago = func->IDCatMetodoPagoPorClave(CveMetodoPago, NomMetodoPago);
    LugarExpedicion = u->edtLugarExp->text().trimmed();
    if (CveRegimenEmpresa.trimmed().isEmpty())
        falla(QStringLiteral("Debe seleccionar un regimen fiscal para el emisor. "));
    // PUE is the one payment method accepted for a note. CveMetodoPago is not read from a combo
    // here, so it must already hold its value.
    if (CveMetodoPago.trimmed() != QLatin1String("PUE"))
        falla(QStringLiteral("El método de pago debe ser: PUE Pago en una sola exhibición. "));
    if (CveFormaPago.trimmed().isEmpty()) falla(QStringLiteral("Debe seleccionar una forma de pago. "));
    if (CveUsoCFDI.trimmed().isEmpty()) falla(QStringLiteral("Debe indicar el uso que se le dará el CFDI. "));
    if (LugarExpedicion.isEmpty())
        falla(QStringLiteral("Debe indicar el código postal del lugar de expedición del CFDI. "));

    qv::ui::Grid *g = u->grdDetalleNota;
    for (int r = 1; r < g->rowCount(); ++r) {
        // Rows that do not count as a line are skipped and so cannot fail. IDCuentaConcepto,
        // Unidad, TipoMonedaFactura, PorcIVA and FechaFactura are overwritten on each pass and end
        // with the last line's values; NotaAGuardar goes back to the grid for its lines.
        if (!EsLinea(r)) continue;
        const QString fila = QStringLiteral("Fila = ") + QString::number(r);
        const auto monto = [&](int c) { return importeDe(g->cell(c, r)); };
        IDCuentaConcepto = enteroNotaGuardar(g->cell(colIDCuenta, r));
        if (IDCuentaConcepto <= 0)
            falla(QStringLiteral("Debe indicarse el concepto del ") + TipoNota + QStringLiteral(". "));
        Unidad = g->cell(colUnidad, r).trimmed();
        if (Unidad.isEmpty()) falla(QStringLiteral("Debe indicarse la unidad de medida. "));
        TipoMonedaFactura = g->cell(colMonedaFac, r).trimmed();
        if (TipoMonedaFactura != TipoMoneda)
            falla(QStringLiteral("El tipo de moneda de la nota debe ser igual al de la factura: ") +
                  g->cell(colDescripcion, r) + QStringLiteral(" que está en ") + TipoMonedaFactura);
        PorcIVA = monto(colPorcIVA);
        if (monto(colIVA) > Currency() && PorcIVA <= Currency())
            falla(QStringLiteral("Debe indicarse el porcentaje de iva. "));
        if (monto(colTotalFactura) <= Currency()) falla(QStringLiteral("Debe indicarse el total de la factura. "));
        if (monto(colTotal) != monto(colImporte) + monto(colIVA) - monto(colRetIVA) - monto(colRetISR))
            falla(QStringLiteral("Las operaciones del detalle no concuerdan. "));
        // A credit lowers what the customer owes, so it cannot exceed the invoice's balance:
        // 500.00 against a balance of 450.00 is refused, 450.00 is accepted. Other types of note
        // have no such limit.
        if (TipoNota == QStringLiteral("Crédito") && monto(colTotal) > monto(colSaldoFac))
            falla(QStringLiteral("La cantidad de crédito supera el saldo de la factura: ") + fila +
                  QStringLiteral(". "));
        if (g->cell(colIDFactura, r).trimmed().isEmpty() || enteroNotaGuardar(g->cell(colIDFactura, r)) <= 0)
            falla(QStringLiteral("Capture el número de factura: ") + fila + QStringLiteral(". "));
        const QString texto = g->cell(colFechaFac, r).trimmed();
        // An empty date and one that is not dd/MM/yyyy both become the first day of 1900, which
        // the test below treats as missing.
        QDate fecha = texto.isEmpty() ? QDate(1900, 1, 1) : QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
        if (!fecha.isValid()) fecha = QDate(1900, 1, 1);
        FechaFactura = fecha.toString(QStringLiteral("dd/MM/yyyy"));
        if (fecha <= QDate(1900, 1, 1))
            falla(QStringLiteral("Debe indicarse la fecha de la factura. "));
        else if (QDateTime(fecha, QTime(0, 0)) > Fecha)
            falla(QStringLiteral("La fecha de las facturas debe ser menor a la de la nota: ") + fila +
                  QStringLiteral(". "));
    }
    return ok;
}

// Settles the header's exchange rate and catalogue keys just before the save. Unlike ValidarNota
// it stops at the first failure, adding its text to MensajeValidacion and returning false. It
// writes nothing to the database, so a failure here needs no undoing.
bool TfrmAltaNotaElecV33::PrepararNotaMaestro() {
    auto *u = ui.get();
    LugarExpedicion = u->edtLugarExp->text();
    TipoCambio = importeDe(u->edtTipoCambio->text());
    // Adds the message, puts the focus on the rate box if it can take it, and returns false so
    // that callers can return its result directly.
    const auto pideTipoCambio = [&] {
        MensajeValidacion += QStringLiteral("Debe indicar el tipo de cambio del día. ");
        if (disponible(u->pnlTipoCambio) && disponible(u->edtTipoCambio)) u->edtTipoCambio->setFocus();
        return false;
    };
    if (TipoMoneda != QLatin1String("Pesos")) {
        TipoCambio = importeDe(u->edtTipoCambio->text());
        if (TipoCambio <= Currency()) return pideTipoCambio();
    } else {
        if (disponible(u->pnlTipoCambio) && disponible(u->cbxTipoMoneda) && u->cbxTipoMoneda->currentIndex() < 0) {
            MensajeValidacion += QStringLiteral("No está seleccionado el tipo de moneda para la factura, verifique. ");
            u->cbxTipoMoneda->setFocus();
            return false;
        }
        // With TipoMoneda "Pesos" the rate depends on the combo's position: 1 and 2 need a rate
        // above zero, while any other, no choice (-1) included, stores zero whatever was typed in
        // the box.
        const int i = u->cbxTipoMoneda->currentIndex();
        if (i != 1 && i != 2)
            TipoCambio = Currency();
        else if (TipoCambio <= Currency())
            return pideTipoCambio();
    }
    // The customer is required here whatever the TipoFactura, while ValidarNota asks for it only
    // when that is CLIENTE.
    if (IDCliente <= 0) {
        MensajeValidacion += QStringLiteral("No ha seleccionado correctamente al cliente. ");
        if (u->pgcNota->currentWidget() == u->tbsInfoNota && disponible(u->gbxCliente) && disponible(u->edtNumCliente))
            u->edtNumCliente->setFocus();
        return false;
    }
    if (TipoMoneda != QLatin1String("Pesos") && (RetIVA > Currency() || RetISR > Currency())) {
        MensajeValidacion += QStringLiteral("No debe haber retenciones cuando la nota no es de moneda nacional. ");
        return false;
    }
    if (Total != Subtotal + IVA - RetIVA - RetISR) {
        MensajeValidacion += QStringLiteral("Las operaciones no concuerdan. ");
        return false;
    }
    // The choices are read again together with the names and the relation type, which ValidarNota
    // does not take. NotaAGuardar copies these members as they stand, so this must run before it.
    IDCatRegimen = elegidoNotaGuardar(u->cbxRegimen, cbxIDRegimen).toInt();
    CveRegimenEmpresa = elegidoNotaGuardar(u->cbxRegimen, cbxCveRegimen);
    NomRegimenEmpresa = elegidoNotaGuardar(u->cbxRegimen, cbxNomRegimen);
    IDCatFormaPago = elegidoNotaGuardar(u->cbxFormaPago, cbxIDFormaPago).toInt();
    CveFormaPago = elegidoNotaGuardar(u->cbxFormaPago, cbxCveFormaPago);
    NomFormaPago = elegidoNotaGuardar(u->cbxFormaPago, cbxNomFormaPago);
    IDCatUsoCFDI = elegidoNotaGuardar(u->cbxUsoCFDI, cbxIDUsoCFDI).toInt();
    UsoCFDI = u->cbxUsoCFDI->currentText();
    CveUsoCFDI = elegidoNotaGuardar(u->cbxUsoCFDI, cbxCveUsoCFDI);
    IDCatTipoRelacion = elegidoNotaGuardar(u->cbxTipoRelacion, cbxIDCatTipoRelacion).toInt();
    CveTipoRelacion = elegidoNotaGuardar(u->cbxTipoRelacion, cbxCveTipoRelacion);
    NomTipoRelacion = elegidoNotaGuardar(u->cbxTipoRelacion, cbxNomTipoRelacion);
    TipoDeComprobante = QStringLiteral("E");
    // The note's own method (PUE with the refund's form), never the invoice's.
    IDCatMetodoPago = func->IDCatMetodoPagoPorClave(qv::sales::metodoPagoNota(CveFormaPago), NomMetodoPago);
    LugarExpedicion = u->edtLugarExp->text().trimmed();
    // These members are emptied so that nothing from an earlier document stays in them;
    // MostrarNota, for one, fills NumCtaPago from the note it shows.
    Confirmacion.clear();
    ResidenciaFiscal.clear();
    NumCtaPago.clear();
    NumRegIdTrib = 0;
    return true;
}

// Gathers everything the save needs into one value, from the members and the grid, without writing
// anything. It checks nothing itself and relies on ValidarNota and PrepararNotaMaestro having run
// before it.
qv::documents::NotaElectronica TfrmAltaNotaElecV33::NotaAGuardar() {
    auto *u = ui.get();
    qv::documents::NotaElectronica e;
    Tfunc::Nota &n = e.nota;
    n.idEmpresa = dbmAdministrativo->IDEmpresa;
    n.idSucursal = dbmAdministrativo->IDSucursal;
    n.idCliente = IDCliente;
    n.numNota = NumNota;
    n.tipoNota = TipoNota;
    n.tipoFactura = TipoFactura;
    n.fecha = Fecha;
    n.totalFacturas = TotalFactura;
    n.subtotal = Subtotal;
    n.iva = IVA;
    n.totalPagar = Total;
    n.idMoneda = IDMoneda;
    n.tipoCambio = qv::Rate::fromCurrency(TipoCambio);
    n.version = VersionCFDI;
    n.serie = Serie;
    n.ejAprobacion = EjercicioAprobacion;
    n.numAprobacion = NumAprobacion;
    n.tipoComprobante = TipoComprobante;
    n.esElectronica = true;
    n.totalPagarLetra = TotalLetra;
    n.porcRetIVA = PorcRetIVA;
    n.porcRetISR = PorcRetISR;
    n.retIVA = RetIVA;
    n.retISR = RetISR;
    // This text field takes the name of the payment form; the payment method travels by its id in
    // idCatMetodoPago.
    n.metodoPago = NomFormaPago;
    n.idCatRegimen = IDCatRegimen;
    n.idCatUsoCFDI = IDCatUsoCFDI;
    n.idCatFormaPago = IDCatFormaPago;
    n.idCatMetodoPago = IDCatMetodoPago;
    n.tieneCFDIRel = true;
    n.idCatTipoRelacion = IDCatTipoRelacion;
    n.estadoNota = QStringLiteral("Activo");
    n.idCatExportacion = IDCatExportacion;
    // The rate goes twice: as a Rate inside the note's record and here as the Currency amount that
    // was captured.
    e.tipoMoneda = TipoMoneda;
    e.tipoCambio = TipoCambio;
    e.ejercicio = Ejercicio;
    e.mes = Mes;
    e.idTipoPoliza = IDTipoPoliza;
    e.idCuentaCliente = IDCuentaCliente;
    e.idSubCuentaIVA = IDSubCuentaIVA;
    e.idSubCuentaRetIVA = IDSubCuentaAnticiposIVA;
    e.idSubCuentaRetISR = IDSubCuentaAnticiposISR;
    e.idRFC = IDRFCCliente;
    // Each line as its record is written: the stored line states quantity 1
    // at the line's amount, as its CFDI does.
    const qv::ui::Grid *g = u->grdDetalleNota;
    for (int r = 1; r < g->rowCount(); ++r) {
        if (!EsLinea(r)) continue;
        const auto monto = [&](int c) { return importeDe(g->cell(c, r)); };
        qv::documents::LineaNotaElectronica l;
        // Keeps the grid row, not the position in the list. Skipped rows leave gaps, so lines in
        // rows 1 and 3 carry 1 and 3.
        l.fila = r;
        Tfunc::NotaDetalle &d = l.detalle;
        d.idFactura = enteroNotaGuardar(g->cell(colIDFactura, r));
        d.idCuentaContable = enteroNotaGuardar(g->cell(colIDCuenta, r));
        d.totalFactura = monto(colTotalFactura);
        // Price and subtotal are the same amount because the quantity is 1: an amount of 250.00 is
        // stored as 1 x 250.00.
        d.subtotal = d.precio = monto(colImporte);
        d.iva = monto(colIVA);
        d.totalPagar = monto(colTotal);
        d.descripcion = g->cell(colDescripcion, r);
        d.porcentajeIVA = monto(colPorcIVA);
        d.claveProducto = g->cell(colNumFacComp, r);
        d.cantidad = Currency(1);
        d.porcRetIVA = monto(colPorcRetIVA);
        d.porcRetISR = monto(colPorcRetISR);
        d.retIVA = monto(colRetIVA);
        d.retISR = monto(colRetISR);
        d.unidadMedida = g->cell(colNomUnidad, r);
        d.idCatProdServ = IDCatProdServ;
        d.idCatClaveUnidad = IDCatClaveUnidad;
        e.lineas.push_back(l);
    }
    if (FallaGuardado) e.falla = FallaGuardado;
    return e;
}

// Success is a count above zero from EliminarNota; otherwise its own message is shown and false is
// returned.
bool TfrmAltaNotaElecV33::EliminarNotaGuardada() {
    if (func->EliminarNota(IDNota) > 0) return true;
    qv::ui::message(func->MensajeError);
    return false;
}

// Makes only the CFDI of a note already in the books, so IDNota must be set. If an unstamped XML
// is stored, that sealed file is sent as it is; if not, GenerarCFDINota builds the document from
// the start. Returns true only when the stamp was obtained and recorded.
bool TfrmAltaNotaElecV33::TimbrarNotaGuardada() {
    TimbradoCFDI::Opciones o = OpcionesTimbrado();
    // Falls back on series and number when the options bring no folio: "A" and 12 give "A12".
    if (o.serieFolio.trimmed().isEmpty()) o.serieFolio = Serie.trimmed() + QString::number(NumNota);
    TimbradoCFDI road(o);
    ConectarAlmacenes(road);
    const TimbradoCFDI::Archivos a = road.ArchivosGuardados(RFCEmpresa);
    if (a.sinTimbrar.isEmpty()) return GenerarCFDINota();
    TCFD cfd(VersionCFDI.trimmed() == QLatin1String("3.3") ? cfdi33 : cfdi40);
    const bool ok = road.TimbrarSellado(cfd, a.sinTimbrar);
    // What the road produced is taken over before success is judged, because a stamp may have been
    // given even though its recording failed. NomArchivo is replaced only by a name that is not
    // empty, so a failed try does not erase the known one.
    CadenaOriginal = road.CadenaOriginal();
    if (!road.NomArchivo.isEmpty()) NomArchivo = road.NomArchivo;
    ArchivoXMLSinTimbrar = a.sinTimbrar;
    SerieNumero = o.serieFolio;
    TomarTimbre(road);
    // Stamped but not recorded: kept for the next press, never sent again.
    if (road.SinRegistrar.hay()) TimbrePendiente = road.SinRegistrar;
    if (!ok || TimbrePendiente.hay()) {
        MensajeValidacion += road.MensajeError;
        HuboError = true;
        return false;
    }
    return true;
}

// Turns the save button into "Timbrar" for a consulted note that is saved, active and has no UUID.
// In consult mode the button is disabled otherwise; in capture mode its enabled state is left
// alone.
void TfrmAltaNotaElecV33::OfrecerTimbradoConsulta() {
    auto *u = ui.get();
    const bool ofrece = ModoConsulta && IDNota > 0 && UUID.trimmed().isEmpty() &&
                        u->edtEstadoNota->text().trimmed() == QLatin1String("ACTIVO");
    u->btnGuardar->setText(ofrece ? QStringLiteral("&Timbrar") : QStringLiteral("&Guardar"));
    u->btnGuardar->setToolTip(ofrece ? QStringLiteral("Timbra la nota guardada que no se timbró") : QString());
    if (ModoConsulta) u->btnGuardar->setEnabled(ofrece);
}

// Builds the warning for a note that is in the books without its stamp. The reason comes from
// MensajeValidacion, and the advice on where to try again depends on the mode.
QString TfrmAltaNotaElecV33::AvisoSinTimbrar() const {
    return TimbradoCFDI::AvisoSinTimbrar(QStringLiteral("La nota de ") + TipoNota + QLatin1Char(' ') + Serie.trimmed() +
                                             QString::number(NumNota),
                                         true, MensajeValidacion,
                                         ModoConsulta ? QStringLiteral("use \"Timbrar\"")
                                                      : QStringLiteral("use \"Guardar\" aquí o \"Timbrar\" en la "
                                                                       "consulta"));
}

// One button, two jobs: it finishes the CFDI of a note already saved, or saves a new one. The
// second path goes date, totals, ValidarNota, PrepararNotaMaestro, NotaAGuardar, the save in the
// database and then the CFDI. IDNota, UUID and TimbrePendiente decide which path is taken.
void TfrmAltaNotaElecV33::btnGuardarClick() {
    // A second press while the note is being saved or stamped is ignored.
    if (Guardando) return;
    Guardando = true;
    // The destructor lowers the flag on whichever return is taken, and also when an exception
    // passes through. Without it, a forgotten reset on one of the exits would leave the button
    // dead for as long as the window lives.
    struct Fin {
        bool &b;
        ~Fin() { b = false; }
    } fin{Guardando};
    auto *u = ui.get();

    // A note already saved whose stamping failed: only its CFDI is made again
    // (the road never sends one whose stored XML is stamped); a stamp given
    // but not recorded is recorded.
    // The consult's "Timbrar" is the same press on a note shown unstamped.
    if (IDNota > 0 && (UUID.trimmed().isEmpty() || TimbrePendiente.hay()) &&
        (!ModoConsulta || u->btnGuardar->isEnabled())) {
        HuboError = false;
        MensajeValidacion.clear();
        // A pending stamp is only recorded; asking for another would stamp the same note twice.
        if (TimbrePendiente.hay() ? RegistrarTimbrePendiente() : TimbrarNotaGuardada()) {
            if (ModoConsulta) OfrecerTimbradoConsulta();
            u->btnCancelar->setVisible(true);
            qv::ui::message(QStringLiteral("Se guardó exitosamente la nota de ") + TipoNota);
            btnImprimirClick();
        } else if (TimbrePendiente.hay()) {
            qv::ui::message(MensajeValidacion, qv::ui::Icon::Warning);
        } else {
            qv::ui::message(AvisoSinTimbrar(), qv::ui::Icon::Warning);
        }
        return;
    }

    // The note takes the moment of saving, not the time the window was opened. This comes before
    // the checks because the open period is tested with the Ejercicio and Mes derived here.
    u->dtpFecha->setDateTime(Ahora());
    Fecha = u->dtpFecha->dateTime();
    Ejercicio = Fecha.date().year();
    Mes = Fecha.date().month();
    HuboError = false;
    MensajeValidacion.clear();
    // The totals are worked out again before the checks, so that what is validated is the grid as
    // it stands now.
    CalcularTotales();
    if (!ValidarNota()) {
        qv::ui::message(MensajeValidacion.trimmed().isEmpty()
                            ? QStringLiteral("No se puede guardar la nota, hay errores de captura")
                            : MensajeValidacion);
        return;
    }
    CalcularTotales();

    // Asks the hook about a step and reports whether a failure was forced, leaving its message and
    // HuboError set. With no hook it is false.
    const auto falla = [this](PasoGuardado paso, int fila = 0) {
        if (!FallaGuardado || !FallaGuardado(paso, fila)) return false;
        MensajeValidacion += QStringLiteral("Falla provocada en el guardado. ");
        HuboError = true;
        return true;
    };
    // What the user is told when the records could not be written: the
    // unit of work is rolled back, nothing of the note remains.
    const auto noRegistrada = [this] {
        // IDNota must go back to 0: a leftover id would send the next press down the stamping
        // branch for a note that does not exist, instead of saving again.
        IDNota = 0;
        if (MensajeValidacion.trimmed().isEmpty())
            MensajeValidacion = QStringLiteral("Hubo un error al registrar la nota de ") + TipoNota +
                                QStringLiteral(": ") + QString::number(NumNota);
        MensajeValidacion += QStringLiteral("No se registró la nota de ") + TipoNota;
        qv::ui::message(MensajeValidacion);
    };

    // The header's own checks and catalogue keys, before anything is written.
    if (!PrepararNotaMaestro()) return noRegistrada();
    // When this returns, the records are either committed or rolled back as a whole. From here on
    // the outcome is read from the returned value.
    const qv::documents::NotaElectronicaGuardada guardada = qv::documents::guardaNotaElectronica(NotaAGuardar());
    IDPoliza = guardada.idPoliza;
    // A rejected ledger entry brings its own explanation, which is shown alone, without the
    // general text of noRegistrada. IDNota is cleared here for the same reason as there.
    if (guardada.polizaRechazada) {
        IDNota = 0;
        qv::ui::message(guardada.mensaje);
        return;
    }
    // Added before the id is tested, so that a failed save shows its cause ahead of the closing
    // sentence of noRegistrada.
    MensajeValidacion += guardada.mensaje;
    if (guardada.idNota <= 0) {
        HuboError = true;
        return noRegistrada();
    }
    IDNota = guardada.idNota;
    NumMovimiento = guardada.numMovimiento;
    Fluctuacion = guardada.fluctuacion;
    // The account is replaced only when the save gives one; with 0 the account already held is
    // kept.
    if (guardada.idCuentaFluctuacion > 0) IDCuentaFluctuacionCliente = guardada.idCuentaFluctuacion;
    IDNotaDetalle = guardada.idNotaDetalle;
    IDFacturaRegistro = guardada.idFacturaRegistro;

    // The note is committed; its CFDI is made now.  A failure here keeps the
    // note (a stamp the provider may already have given cannot be taken back
    // by deleting it): the window keeps it and Guardar stamps it again.
    if (GenerarCFDINota() && !falla(PasoGuardado::Documento)) {
        u->btnCancelar->setVisible(true);
        qv::ui::message(QStringLiteral("Se guardó exitosamente la nota de ") + TipoNota);
        btnImprimirClick();
        return;
    }
    HuboError = true;
    if (TimbrePendiente.hay()) {
        // Stamped, not recorded: the road's message says so; Guardar records it.
        qv::ui::message(MensajeValidacion, qv::ui::Icon::Warning);
        return;
    }
    // IDNota keeps its value here, and that is what makes the next press take the stamping branch
    // instead of saving the note a second time.
    qv::ui::message(AvisoSinTimbrar(), qv::ui::Icon::Warning);
}
