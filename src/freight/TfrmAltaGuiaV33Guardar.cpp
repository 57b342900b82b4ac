// Saving a waybill from its window: every check first, the private key
// opened (its password asked) before anything is written, then the whole
// waybill as one unit of work (qv::freight::guardaGuia), and only after the
// commit the folio notice and the electronic document.  No dialog opens
// while the unit of work is open.
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "freight/AsientoGuia.h"
#include "freight/GuardadoGuia.h"
#include "freight/LineasGuia.h"
#include "freight/TimbradoGuia.h"
#include "documents/TimbradoCFDI.h"
#include "freight/TfrmAltaGuiaV33.h"
#include "platform/db/Numbering.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "documents/CertificadoSello.h"
#include "documents/FormatosFactura.h"
#include "ui_TfrmAltaGuiaV33.h"

#include <QFileInfo>

using namespace qv::documents;

using qv::Currency;
using qv::freight::CartaPorteAGuardar;
using qv::freight::GuiaAGuardar;

namespace {
// QTableWidget::item gives null for a cell that was never filled. Such a cell reads as empty text,
// so callers treat it the same as a blank one.
QString celdaGuardaGuia(const QTableWidget *g, int r, int c) {
    const QTableWidgetItem *i = g->item(r, c);
    return i ? i->text().trimmed() : QString();
}
// The combo and the list run in parallel: the entry at the combo's current index is the key of the
// option shown, so both must be filled in the same order. With nothing selected the index is -1
// and the result is empty.
QString claveEnIndiceGuarda(const QComboBox *c, const qv::ui::Lista &l) {
    return c->currentIndex() >= 0 ? l.item(c->currentIndex()).trimmed() : QString();
}
// An empty or non-numeric key turns into 0, so an id of 0 in the records built below stands for
// "nothing chosen".
int idEnIndiceGuarda(const QComboBox *c, const qv::ui::Lista &l) {
    return claveEnIndiceGuarda(c, l).toInt();
}
// A location of the carta porte from the route address and its party.
Tfunc::CartaPorteUbicacion ubicacionGuarda(const UbicacionDevuelta &d, const QString &tipo, int idParte,
                                           const QString &rfc, const QString &nombre, const QDateTime &momento,
                                           Currency distancia) {
    // The address part comes from the route location, while the party's id, RFC and name come from
    // the caller. The same function therefore serves both the origin and the destination.
    Tfunc::CartaPorteUbicacion u;
    u.tipoUbicacion = tipo;
    u.idRFCRemDest = idParte;
    u.rfcRemDest = rfc.trimmed();
    u.nomRemDest = nombre.trimmed();
    u.idCatPaisRemDest = d.idCatPais;
    u.fechaHoraSalLlega = momento;
    u.distRecKm = distancia;
    u.calle = d.calle, u.numExterior = d.numExterior, u.numInterior = d.numInterior;
    u.colonia = d.colonia, u.localidad = d.localidad, u.referencia = d.referencia;
    u.municipio = d.municipio, u.estado = d.estado;
    u.idPais = d.idPais;
    u.codigoPostal = d.codigoPostal;
    u.idCatEstado = d.idCatEstado, u.idCatCPColonia = d.idCatCPColonia;
    u.idCatCPLocalidad = d.idCatCPLocalidad, u.idCatCPMunicipio = d.idCatCPMunicipio;
    return u;
}
}  // namespace

// Runs the save in a fixed order: validate the capture, check the VAT detail, open the key, copy
// the window into a GuiaAGuardar, write it, then stamp. A failure before the write leaves
// IDFactura unchanged; after the commit nothing is undone, and a failed stamp just leaves the
// waybill waiting.
void TfrmAltaGuiaV33::btnGuardarClick() {
    auto *u = ui.get();
    // A save on its way (its dialogs process events) ignores a second press.
    if (GuardadoEnCurso || IDFactura > 0 || ModoConsulta) return;
    // Set before the first dialog can appear. The local Fin object clears it in its destructor, so
    // each return below, early or late, leaves the button usable again without resetting the flag
    // by hand.
    GuardadoEnCurso = true;
    struct Fin {
        TfrmAltaGuiaV33 *w;
        ~Fin() { w->GuardadoEnCurso = false; }
    } fin{this};
    // Shows the reason left in MensajeErrorGuia, or the given default when that is blank. It
    // returns void, which is why the checks below can write "return muestra(...)".
    const auto muestra = [this](const QString &porOmision) {
        qv::ui::message(MensajeErrorGuia.trimmed().isEmpty() ? porOmision : MensajeErrorGuia);
    };
    // The waybill carries the moment it is saved.
    u->dtpFecha->setDateTime(func->Reloj ? QDateTime(func->Reloj(), QTime::currentTime())
                                         : QDateTime::currentDateTime());
    // CapturaValida has already told the clerk what is wrong, so nothing more is shown here. It
    // also recalculates Totales, which the VAT check on the next lines reads, so it has to run
    // first.
    if (!CapturaValida()) return;
    MensajeErrorGuia = qv::freight::validaIVADetalle(Totales);
    if (!MensajeErrorGuia.isEmpty()) return muestra(QString());
    // The key is opened (its password asked) before the first write.
    if (!AbreLlaveGuia()) return muestra(QStringLiteral("No se pudo abrir la llave privada del certificado"));

    // From here the save works on this copy and not on the widgets. It is taken after the date was
    // set and the totals recalculated, so it carries both.
    const GuiaAGuardar g = GuiaDesdeVentana();
    // The folio on screen before saving. The one actually given can differ, and the two are
    // compared after the commit.
    const qint64 mostrado = g.maestro.numFactura;
    // The document the save would stamp, built from the rows written, before
    // they are committed: one that breaks the SAT's rules, which no provider
    // stamps, is not saved (the rules' text is shown as the seal gives it).
    const bool cartaPorte = ConCartaPorte && u->pgcGuia->isTabVisible(u->pgcGuia->indexOf(u->tbsCartaPorte));
    // Declared outside the callback and filled by reference, so that after guardaGuia returns a
    // broken rule can be told apart from other failures.
    QString reglas;
    const qv::freight::GuiaGuardada r =
        qv::freight::guardaGuia(g, {}, [&](const qv::freight::GuiaGuardada &h) {
            // Uncommitted rows are normally visible only to the connection that wrote them, so the
            // document is read through func->Conexion() using the id handed to the callback.
            qv::freight::CFDIGuia doc = qv::freight::documentoGuia(func->Conexion(), h.idFactura);
            // When the window is not showing the complement's tab, the complement is taken off the
            // document so that the rules judge the waybill without it. The test on doc comes first
            // because there may be no document to touch.
            if (doc && !cartaPorte) doc.cartaPorte.reset();
            reglas = qv::freight::reglasIncumplidasGuia(doc);
            return reglas;
        });
    // An id of zero or less means no waybill was saved. IDFactura goes back to 0 so that the check
    // at the top of this method lets the clerk correct the data and press the button again.
    if (r.idFactura <= 0) {
        IDFactura = 0;
        MensajeErrorGuia = r.error;
        // The rules' text is passed as the default, so it appears when r.error is blank; a
        // non-blank r.error is shown in its place.
        if (!reglas.isEmpty()) return muestra(reglas);
        return muestra(QStringLiteral("Hubo un error al registrar la Guía, verifique"));
    }
    // The waybill now exists. A positive IDFactura makes later presses of the button return at
    // once, so the same waybill is not written twice.
    IDFactura = r.idFactura;
    NumFactura = int(r.numFactura);
    IDFacturaCartaPorte = r.idFacturaCP;
    IdCCP = r.idCCP;
    u->edtNumGuia->setText(QString::number(NumFactura));
    // Series and folio joined without a separator: series "A" with folio 125 gives "A125". It is
    // rebuilt here because the folio may have changed during the save.
    NumFacComp = Serie.trimmed() + QString::number(NumFactura);
    if (const QString aviso = qv::db::Numbering::takenNotice(mostrado, r.numFactura, QStringLiteral("la guía"));
        !aviso.isEmpty())
        qv::ui::message(aviso);
    // Stamping starts only once the waybill is committed and its ids are in the window, so a
    // failure here cannot lose the saved record.
    if (!timbraGuardada(IDFactura)) {
        // Saved but not stamped: the waybill and its entry stay, shown as
        // saved, and "Timbrar" sends the same document again.
        u->btnGuardar->setEnabled(false);
        u->btnVistaPrevia->hide();
        // Called before the notice below, so the window is already in its "saved, not stamped"
        // state when the message opens.
        OfrecerTimbradoGuia();
        // The clerk is told which waybill waits, and where to stamp it.
        qv::ui::message(TimbrePorRegistrar ? MensajeErrorGuia
                                           : TimbradoCFDI::AvisoSinTimbrar(QStringLiteral("La guía ") + NumFacComp.trimmed(),
                                                                           true, PorqueSinTimbre),
                        qv::ui::Icon::Warning);
        return;
    }
    // AbreLlaveGuia left MensajeErrorGuia empty on success, so text found here was set after the
    // key was opened and does not come from an earlier check.
    TerminaGuardado(MensajeErrorGuia);
}

// Rereads the captured charges, recalculates and validates. It shows its own message before
// returning false, unlike AbreLlaveGuia, which leaves the text for the caller.
bool TfrmAltaGuiaV33::CapturaValida() {
    auto *u = ui.get();
    // The order matters: charges are read before the totals are worked out, and the payer is
    // decided before IDCliente is tested below.
    LeerCargosCapturados();
    CalcularTotales();
    DecidePagador();
    if (IDCliente <= 0) {
        qv::ui::message(QStringLiteral("Seleccione un tipo de cobro válido"));
        // The page is switched before the visibility test. A widget on a tab that is not current
        // reports isVisible() as false, so in the other order the focus would be skipped.
        u->pgcGuia->setCurrentWidget(u->tbsGuia);
        if (u->cbxTipoCobro->isEnabled() && u->cbxTipoCobro->isVisible()) u->cbxTipoCobro->setFocus();
        return false;
    }
    // ValidaGuia may leave its reason in MensajeErrorGuia; the general text below covers the case
    // where it leaves none.
    if (ValidaGuia()) return true;
    qv::ui::message(MensajeErrorGuia.trimmed().isEmpty()
                        ? QStringLiteral("Hay errores en la captura de datos, verifique")
                        : MensajeErrorGuia);
    return false;
}

// Returns true only when the key opens with its password. On failure the reason stays in
// MensajeErrorGuia for the caller to show, and ClaveLlave keeps the password that was used.
bool TfrmAltaGuiaV33::AbreLlaveGuia() {
    auto *u = ui.get();
    const QString llave = u->edtLlave->text().trimmed();
    // Plain concatenation, so RutaCertificado must already end in a path separator.
    const QString ruta = RutaCertificado + llave;
    // The empty name is tested on its own because the path would then be just the certificate
    // folder, which can exist and would pass the file check.
    if (llave.isEmpty() || !QFileInfo::exists(ruta)) {
        MensajeErrorGuia = QStringLiteral("No se localizó el archivo de la llave(.key), verifique");
        return false;
    }
    // This query object is shared through qry, so it is closed before binding, in case an earlier
    // use left it open, and closed again once the value has been copied out.
    qv::db::Query &e = qry->EmpresasporID;
    e.close();
    e.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
    e.open();
    const QString guardada = e.isEmpty() ? QString() : e.field(QStringLiteral("clavecsd")).asString().trimmed();
    e.close();
    // The stored password is encrypted. When there is none, or decrypting gives nothing,
    // ClaveLlave stays empty and the clerk is asked for it.
    ClaveLlave = guardada.isEmpty() ? QString() : func->DesencriptaTexto(guardada);
    if (ClaveLlave.isEmpty()) {
        // The password is secret: the box masks it.
        ClaveLlave = qv::ui::inputBox(QStringLiteral("SE REQUIERE LA CLAVE"),
                                      QStringLiteral("Introduzca su Clave Privada del Certificado"), QString(), true)
                         .value_or(QString());
    }
    // Cancelling the box and accepting it blank both end here, since a cancelled input is turned
    // into an empty string.
    if (ClaveLlave.isEmpty()) {
        MensajeErrorGuia = QStringLiteral("Necesita capturar la clave privada del certificado. No se guardó la guía");
        return false;
    }
    // The outcome of opening the key is turned into a message, and an empty message means success.
    // This also clears text left by an earlier attempt.
    MensajeErrorGuia = qv::documents::mensajeLlave(
        qv::documents::abreLlave(ruta, ClaveLlave, RutaCertificado + u->edtCertificado->text().trimmed(), LlaveBase64));
    return MensajeErrorGuia.isEmpty();
}

// Gathers the whole waybill from the widgets and the window's members without writing anything.
// Totals and payer are taken as they stand, so CapturaValida must have run just before.
GuiaAGuardar TfrmAltaGuiaV33::GuiaDesdeVentana() {
    auto *u = ui.get();
    GuiaAGuardar g;
    // Read once and used for both the master record and the lines, so they carry the same moment.
    const QDateTime fecha = u->dtpFecha->dateTime();
    Tfunc::FacturaMaestro &m = g.maestro;
    m.idEmpresa = dbmAdministrativo->IDEmpresa;
    m.idSucursal = dbmAdministrativo->IDSucursal;
    m.idCliente = IDCliente;
    m.tipoPago = TipoVenta;
    m.numFactura = NumFactura;
    m.idMoneda = m.idMonedaPago = IDMoneda;
    m.fechaFactura = fecha;
    // The result of enteroDe is not used here; starting at 0 gives dias a defined value whatever
    // the box holds.
    int dias = 0;
    qv::ui::enteroDe(u->edtDiasCondPago, dias);
    m.diasCondPago = Currency(dias);
    m.porcIVA = Totales.PorcentajeIVA;
    // Decided by the amount withheld and not by the rate: a withholding rate with an amount of 0
    // counts as no withholding.
    m.tieneRetenciones = Totales.RetIVA > Currency();
    m.porcRetIVA = Totales.PorcentajeRetIVA;
    m.importe = Totales.Importe;
    m.importeDescto = Totales.ImporteDescuento;
    m.subtotal = Totales.Subtotal;
    m.iva = Totales.IVA;
    m.subtotalAntRet = Totales.SubtotalAntesRet;
    m.retIVA = Totales.RetIVA;
    m.totalPagar = Totales.TotalPagar;
    m.estadoRegistro = GuiaCancelada ? QStringLiteral("Cancelado") : QStringLiteral("Pendiente de pago");
    m.totalPagarLetra = Totales.TotalLetra;
    m.clasificacionFac = TipoProducto;
    m.idCuentaContable = IDCuentaCliente;
    m.version = VersionCFDI;
    m.serie = Serie.trimmed();
    m.folioInicial = FolioInicial;
    m.numCertificado = Certificado.numero;
    m.tipoComprobante = TipoComprobante;
    m.certificado = Certificado.base64;
    // The same combo is read twice with different parallel lists: here for the text key, and
    // further down for the catalogue id of the same option.
    m.formaPagoFac = claveEnIndiceGuarda(u->cbxFormaPago, cbxCveFormaPago);
    m.condPago = u->cbxCondPago->currentText().trimmed();
    m.metodoPago = claveEnIndiceGuarda(u->cbxMetodoPago, cbxCveMetodoPago);
    m.lugarExp = u->edtLugarExp->text().trimmed();
    m.observaciones = u->mmoObservaciones->toPlainText();
    m.numCliente = qv::ui::enteroDe(u->edtNumCliente);
    m.nomCliente = NomCliente;
    m.rfcCliente = RFCCliente;
    m.cpCliente = CPCliente.toInt();
    m.idCatRegimen = idEnIndiceGuarda(u->cbxRegimen, cbxIDRegimen);
    m.idCatUsoCFDI = idEnIndiceGuarda(u->cbxUsoCFDI, cbxIDUsoCFDI);
    m.idCatFormaPago = idEnIndiceGuarda(u->cbxFormaPago, cbxIDFormaPago);
    m.idCatMetodoPago = idEnIndiceGuarda(u->cbxMetodoPago, cbxIDMetodoPago);
    m.tieneCFDIRel = u->rbtRelSi->isChecked();
    if (m.tieneCFDIRel) {
        // Read before the loop, because rows without a usable type of their own fall back on it.
        m.idCatTipoRelacion = idEnIndiceGuarda(u->cbxTipoRelacion, cbxIDCatTipoRelacion);
        // Each row with the relation type it was added with (the one chosen
        // now when it has none).
        for (const qv::freight::RelacionadoGuia &f : FilasCFDIRel()) {
            // The position of the row's key in the key list is also the position of its id in the
            // id list: a key found at 2 takes item 2. A key that is not in the list gives -1 and
            // falls back on the type chosen now.
            const int tipo = cbxCveTipoRelacion.indexOf(f.CveTipoRelacion);
            g.relacionados.push_back({f.IDFacturaRel, f.CveTipoRelacion.isEmpty() || tipo < 0
                                                          ? m.idCatTipoRelacion
                                                          : cbxIDCatTipoRelacion.item(tipo).toInt()});
        }
    }
    m.idCatExportacion = idEnIndiceGuarda(u->cbxExportacion, cbxIDCatExportacion);

    // Freight record.
    Tfunc::Flete &f = g.flete;
    f.idRemitente = IDRemitente, f.idDestinatario = IDDestinatario;
    f.idOrigen = IDOrigen, f.idDestino = IDDestino, f.idRecoleccion = IDRecoleccion, f.idEntrega = IDEntrega;
    f.idFraccion = IDFraccion, f.idManiobra = IDManiobra, f.idTipoCobro = IDTipoCobro;
    f.idPermisionario = IDPermisionario, f.idCamion = IDCamion;
    // The driver chosen in the list (none on its first, blank entry).
    f.idChofer = u->cbxNomChofer->currentIndex() < 1 ? 0 : cbxIDChofer.item(u->cbxNomChofer->currentIndex()).toInt();
    f.tarifaRec = Tarifas.TarifaRecoleccion, f.tarifaEnt = Tarifas.TarifaEntrega;
    f.tarifaFrac = Tarifas.TarifaFraccion;
    f.peso = Cantidades.Peso, f.pesoEst = Cantidades.PesoEstimado, f.volumen = Cantidades.Volumen;
    f.valorDeclarado = Cantidades.ValorDeclarado;
    using qv::freight::Cargo;
    // Cargo values serve as indexes into Totales.Cargos, so the enum and that array must keep the
    // same order.
    const auto cargo = [this](Cargo c) { return Totales.Cargos[int(c)]; };
    f.flete = cargo(Cargo::Flete), f.seguro = cargo(Cargo::Seguro), f.recoleccion = cargo(Cargo::Recoleccion);
    // Loading and unloading are taken from Cargos, where they are two separate amounts; the other
    // charges come from the calculated Totales.
    f.entrega = cargo(Cargo::Entrega), f.maniobrasC = Cargos.ManiobrasCarga, f.maniobrasD = Cargos.ManiobrasDescarga;
    f.autopistas = cargo(Cargo::Autopistas), f.libramientos = cargo(Cargo::Libramientos);
    f.transbordadores = cargo(Cargo::Transbordadores), f.otros = cargo(Cargo::Otros);
    f.observaciones = u->mmoObservaciones->toPlainText();
    QStringList remisiones;
    for (int r = 0; r < u->grdRemisiones->rowCount(); ++r)
        if (const QString t = celdaGuardaGuia(u->grdRemisiones, r, 1); !t.isEmpty()) remisiones << t;
    // Blank rows were skipped above, so no stray commas appear: rows "R1", "" and "R2" give "R1,
    // R2".
    f.descRemisiones = remisiones.join(QStringLiteral(", "));
    f.condujoDe = u->edtCondujoDe->text().trimmed(), f.condujoA = u->edtCondujoA->text().trimmed();
    f.conduciraDe = u->edtConduciraDe->text().trimmed(), f.conduciraA = u->edtConduciraA->text().trimmed();

    for (int r = 0; r < u->grdBultos->rowCount(); ++r) {
        const QString num = celdaGuardaGuia(u->grdBultos, r, 1), clase = celdaGuardaGuia(u->grdBultos, r, 2),
                      desc = celdaGuardaGuia(u->grdBultos, r, 3);
        // One filled cell out of the three is enough to keep the row; only fully blank rows are
        // dropped.
        if (!num.isEmpty() || !clase.isEmpty() || !desc.isEmpty()) g.bultos.push_back({num, clase, desc});
    }

    // One line per charge with an amount: the freight with the concept
    // grid's description, the others with the charge's name.
    const QString conceptoFlete = celdaGuardaGuia(u->grdDetalleFactura, 0, 2);
    const int idProdServ = idEnIndiceGuarda(u->cbxClaveProdServ, cbxIDCatProdServ);
    const int idUnidad = idEnIndiceGuarda(u->cbxUniMedS, cbxIDCatUnidadMed);
    g.lineas = qv::freight::lineasGuia(Totales, *this, fecha, dbmAdministrativo->NomUsuario, conceptoFlete, idProdServ,
                                       idUnidad, IDObjetoImpGuia);
    // The customer's payment preferences: the payment method's name, the
    // CFDI use, payment form and method and the conditions of this waybill.
    g.preferencias = GuiaAGuardar::PreferenciasPago{};
    // preferencias had to be given a value on the line above before it can be dereferenced here.
    GuiaAGuardar::PreferenciasPago &p = *g.preferencias;
    // The name comes from a third list parallel to the payment method combo, and is empty when
    // nothing is selected.
    p.metodoPago =
        u->cbxMetodoPago->currentIndex() >= 0 ? cbxNomMetodoPago.item(u->cbxMetodoPago->currentIndex()) : QString();
    p.condiciones = m.condPago;
    p.idCatUsoCFDI = m.idCatUsoCFDI, p.idCatFormaPago = m.idCatFormaPago, p.idCatMetodoPago = m.idCatMetodoPago;
    // The accounting entry is built from the same Totales as the master record and the lines, so
    // the three agree. It also receives the cancelled flag that set estadoRegistro.
    g.asiento = qv::freight::asientoGuia(Totales, *this, IDCuentaCliente, GuiaCancelada);
    // Without a carta porte the member keeps its default, and the complement's widgets are not
    // read at all.
    if (ConCartaPorte) g.cartaPorte = CartaPorteDesdeVentana();
    return g;
}

// Builds the complement with two locations, origin first and destination second, one entry per
// filled goods row, one vehicle and one transport figure.
CartaPorteAGuardar TfrmAltaGuiaV33::CartaPorteDesdeVentana() {
    auto *u = ui.get();
    auto &l = ListasCP;
    CartaPorteAGuardar cp;
    // The complement the SAT takes with each CFDI version.
    cp.version = VersionCFDI == QLatin1String("4.0") ? QStringLiteral("3.1") : QStringLiteral("2.0");
    cp.transpInternac = EsTranspInternac;
    cp.entSalMerc = EntSalMerc;
    cp.idCatPaisOrigDest = IDCatPaisOrigDest;
    cp.idCveTransporte = IDCveTransporte;
    // Read before the goods because each row below copies this one weight unit.
    cp.idCatCPClaveUnidadPeso = idEnIndiceGuarda(u->cbxUnidadPeso, l.cbxIDUnidadPeso);
    cp.numTotalMerc = qv::ui::enteroDe(u->edtNumTotalMerc);
    // Has to be read before the locations are added: the destination carries the whole distance
    // and the origin carries zero. With 450 km captured, the origin gets 0 and the destination
    // 450.
    cp.totalDistRecKm = qv::ui::importeDe(u->edtTotalDistRec);
    cp.pesoBrutoTotal = qv::ui::importeDe(u->edtPesoBrutoTotal);
    cp.ubicaciones.push_back(ubicacionGuarda(UbicacionOrigen, QStringLiteral("Origen"), IDRemitente, RFCRemitente,
                                             NomRemitente, FechaHoraSalida, Currency()));
    cp.ubicaciones.push_back(ubicacionGuarda(UbicacionDestino, QStringLiteral("Destino"), IDDestinatario,
                                             RFCDestinatario, NomDestinatario, FechaHoraLlegada, cp.totalDistRecKm));
    QTableWidget *gm = u->grdMercancias;
    for (int r = 0; r < gm->rowCount(); ++r) {
        const auto c = [gm, r](int col) { return celdaGuardaGuia(gm, r, col); };
        // Column 2 holds the goods key, and a row without it is not counted as goods, even if
        // other cells have text.
        if (c(2).isEmpty()) continue;
        Tfunc::CartaPorteMercancia m;
        // Catalogue ids are read from columns 19 to 25 and two names from 26 and 27, while the
        // captured values sit in columns 2 to 14. Moving a grid column means changing these
        // numbers too. A blank id cell gives 0.
        m.idCatCPCatProdServ = c(19).toInt();
        m.cveBienesTransp = c(2);
        m.nomBienesTransp = c(26);
        m.cantidad = qv::Rate::fromDouble(qv::documents::importeDe(c(3)).toDouble());
        m.idCatClaveUnidad = c(20).toInt();
        m.cveUnidad = c(4);
        m.unidad = c(27);
        m.dimensiones = c(7);
        // Blank and "No", in upper or lower case, mean not hazardous; other text, such as "Sí",
        // marks the goods as hazardous.
        m.materialPeligroso = c(13).toUpper() != QLatin1String("NO") && !c(13).isEmpty();
        m.idCatCPMatPeligroso = c(22).toInt();
        m.cveMatPelig = c(14);
        m.idCatCPTipoEmbalaje = c(23).toInt();
        m.pesoEnKg = qv::documents::importeDe(c(8));
        m.valorMerc = qv::Rate::fromDouble(qv::documents::importeDe(c(5)).toDouble());
        m.idCatMoneda = c(21).toInt();
        m.idCatComExtFracAran = c(24).toInt();
        m.idCatCPClaveUnidadPeso = cp.idCatCPClaveUnidadPeso;
        m.idCatCPTipoMateria = c(25).toInt();
        cp.mercancias.push_back(m);
    }
    Tfunc::CartaPorteAutotransporte a;
    a.idCatCPTipoPermiso = idEnIndiceGuarda(u->cbxTipoPermSCT, l.cbxIDPermiso);
    a.numPermisoSCT = u->edtNumPermSCT->text().trimmed();
    a.idCatCPConfigAuto = idEnIndiceGuarda(u->cbxConfigAuto, l.cbxIDConfigAuto);
    a.placaVM = u->edtPlacaVM->text().trimmed();
    a.anioModeloVM = qv::ui::enteroDe(u->edtAnioVM);
    a.nomSegRespCivil = u->edtNomAsegRespCiv->text().trimmed();
    a.polSegRespCivil = u->edtNumPolizaRespCiv->text().trimmed();
    a.nomSegMedAmbiente = u->edtAsegMedAmbiente->text().trimmed();
    a.polSegMedAmbiente = u->edtPolMedAmbiente->text().trimmed();
    a.nomSegCarga = u->edtAsegCarga->text().trimmed();
    a.polSegCarga = u->edtPolCarga->text().trimmed();
    // With no trailer type selected the id is 0; the plate is read from its own box regardless.
    a.idCatCPSubTipoRem = idEnIndiceGuarda(u->cbxRemolque, l.cbxIDRemolque);
    a.placaRem = u->edtPlacaRemolque->text().trimmed();
    a.pesoBrutoVehicular = qv::ui::importeDe(u->edtPesoBrutoVe);
    cp.autotransportes.push_back(a);
    Tfunc::CartaPorteFigura fg;
    // The id, RFC and name come from the operator held by the window, while the licence number is
    // taken from its box, so an edit made there is what gets saved.
    fg.idFiguraTransporte = IDOperador;
    fg.idCatCPFiguraTransporte = idEnIndiceGuarda(u->cbxFiguraTrans, l.cbxIDFiguraTrans);
    fg.rfcFigura = Operador.rfc;
    fg.numLicencia = u->edtNumLicenciaOp->text().trimmed();
    fg.nombreFigura = Operador.nombre;
    // The operator's address only when the clerk asked it on the complement.
    if (u->chkDomChofer->isChecked()) {
        fg.numRegIDTribFigura = Operador.numRegIdTrib;
        // The same country id fills both country fields of the figure.
        fg.idCatPais = fg.idPais = Operador.idCatPais;
        fg.calle = Operador.calle, fg.numExterior = Operador.numExterior, fg.numInterior = Operador.numInterior;
        // Neighbourhood, locality, municipality and state take the operator's catalogue keys, not
        // their names. When the box is unchecked, the whole address keeps the record's defaults.
        fg.colonia = Operador.cveColonia, fg.localidad = Operador.cveLocalidad, fg.referencia = Operador.referencia;
        fg.municipio = Operador.cveMunicipio, fg.estado = Operador.cveEstado;
        fg.codigoPostal = Operador.codigoPostal;
    }
    cp.figuras.push_back(fg);
    return cp;
}
