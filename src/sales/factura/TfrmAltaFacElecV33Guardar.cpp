// Saving an invoice: the save command, the capture described for the save
// (GuardadoFactura writes the records), the electronic document
// after the commit, the clean-up of a failed save, clearing the window and
// leaving it.
//
// The records of an invoice and its ledger movements are written as one unit
// of work on the business connection: a failure at any step rolls all of them
// back, so the books never hold half an invoice.  Only what a rollback cannot
// undo (the CFDI files and the provider's stamp) happens after the commit; a
// failure there is cleaned up by deleting the committed invoice.
#include "data/CatalogoAdelantado.h"
#include "data/RedaccionCuenta.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/TfuncAgencia.h"
#include "documents/AsientoVenta.h"
#include "documents/FormatosFactura.h"
#include "documents/SalidaDocumento.h"
#include "documents/ModeloLineasVenta.h"
#include "documents/CFDIRelacionado.h"
#include "platform/db/Numbering.h"
#include "platform/db/Pipeline.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "sales/factura/ColumnasFactura.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "sales/factura/TfrmDetalleFacPemex.h"
#include "ui_TfrmAltaFacElecV33.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QHash>
#include <exception>
#include <set>
#include <tuple>

using qv::Currency;
using qv::sales::importeDe;

std::function<bool(TfrmAltaFacElecV33::PasoGuardado, int)> TfrmAltaFacElecV33::FallaGuardado;
std::function<bool(TfrmAltaFacElecV33 &)> TfrmAltaFacElecV33::GenerarDocumento = &TfrmAltaFacElecV33::DocumentoCFDI;

namespace {
bool disponibleGuardar(QWidget *w) {
    return w && w->isVisibleTo(w->window()) && w->isEnabled();
}
bool esPesos(const QString &moneda) {
    return moneda.trimmed().toUpper() == QLatin1String("PESOS");
}
bool bandera(const QString &celda) {
    const QString t = celda.trimmed();
    return !t.isEmpty() && t != QLatin1String("0") && t.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
}
// The id at the chosen index of a combo's hidden id list (0 when none).
int idElegidoGuardar(QComboBox *combo, const qv::ui::Lista &ids) {
    const int i = combo ? combo->currentIndex() : -1;
    return i >= 0 ? ids.item(i).toInt() : 0;
}
}  // namespace

void TfrmAltaFacElecV33::btnGuardarClick() {
    auto *u = ui.get();
    PrepararTimbrado();
    // The invoice on screen is saved already and only lacks its stamp:
    // saving again would issue a second invoice, so it is stamped instead.
    // So is one stamped whose stamp was not recorded: the stamp is recorded.
    if ((FallaTimbrado || TimbrePendiente.hay() || DatosTimbrePendientes) && IDFactura > 0 && !ModoConsulta)
        return btnTimbrarClick();
    // A save on its way (its waits process events) ignores a second press.
    if (TimbradoEnCurso) return;
    TimbradoEnCurso = true;
    struct Fin {
        TfrmAltaFacElecV33 *w;
        ~Fin() { w->TimbradoEnCurso = false; }
    } fin{this};
    FallaTimbrado = false;
    TimbreRegistrado = false;
    HuboError = false;
    MensajeValidacion.clear();
    const auto muestra = [](const QString &texto, const QString &porOmision) {
        qv::ui::message(texto.trimmed().isEmpty() ? porOmision : texto);
    };
    const auto alto = [&](const QString &texto) {
        qv::ui::message(texto);
        u->btnGuardar->setEnabled(true);
    };
    if (!dbmAdministrativo->cnnAdministrativo.connected()) dbmAdministrativo->cnnAdministrativo.connect();
    if (!QDir(RutaSalida).exists() || RutaSalida.trimmed().isEmpty()) {
        MensajeValidacion += QStringLiteral("No existe el directorio: ") + RutaSalida + QStringLiteral(". ");
        HuboError = true;
    }
    if (CveRegimenEmpresa.trimmed().isEmpty()) {
        MensajeValidacion += QStringLiteral("No está indicado el tipo de regimen. ");
        HuboError = true;
    }
    if (HuboError) {
        muestra(MensajeValidacion, QStringLiteral("Hay errores en la captura de datos, verifique"));
        return;
    }
    if (!func->ValidaRFC(TipoPersonaCliente, RFCCliente)) return alto(func->MensajeError);
    if (EsAgenciaViajes && IDCompra <= 0 &&
        qv::ui::confirm(QStringLiteral("¿Desea seleccionar el folio de la compra?")))
        u->btnSelCompra->click();
    if (!EsCertificadoSello && !CertificadoDesconocido)
        return alto(QStringLiteral("El certificado seleccionado no es válido, verifique"));
    u->dtpFecha->setDateTime(Ahora());
    if (u->cbxFormaPago->currentIndex() < 0) {
        qv::ui::message(QStringLiteral("Debe seleccionar la forma de pago de la factura"));
        if (disponibleGuardar(u->cbxFormaPago)) u->cbxFormaPago->setFocus();
        u->btnGuardar->setEnabled(true);
        return;
    }
    Ejercicio = u->dtpFecha->date().year();
    Mes = u->dtpFecha->date().month();
    HuboError = false;
    MensajeValidacion.clear();
    // The complements' checks (they also take the complements' values).
    if (ConCartaPorte && !ValidarCartaPorteAlGuardar()) return alto(MensajeValidacion);
    const auto visible = [u](QWidget *tab) { return u->pgcFactura->isTabVisible(u->pgcFactura->indexOf(tab)); };
    if (EsNotaria && visible(u->tbsNotarios)) {
        if (ValidarNotarios())
            return muestra(MensajeValidacion, QStringLiteral("Hay errores en el registro del complemento Notarios"));
    } else if (TieneComercioExterior && visible(u->tbsComplComExt)) {
        const bool errores = ValidarComercioExterior();
        // A good naming no concept the lines will state is refused here,
        // before anything is written, as the SAT would refuse the document.
        const bool ajenas = !MercanciasConConceptoAlGuardar();
        if (ajenas) {
            HuboError = true;
            u->pgcFactura->setCurrentWidget(u->tbsComplComExt);
            if (disponibleGuardar(u->grdAduanas)) u->grdAduanas->setFocus();
        }
        if (errores || ajenas)
            return muestra(MensajeValidacion,
                           QStringLiteral("Hay errores en el registro del complemento Comercio Exterior"));
    }

    const QString folioPropuesto = u->edtNumFactura->text().trimmed();
    const bool guardada = GuardarFactura();
    // The folio the save gave, shown once the unit of work has ended.
    if ((guardada || FallaTimbrado) && IDFactura > 0 && QString::number(NumFactura) != folioPropuesto) {
        u->edtNumFactura->setText(QString::number(NumFactura));
        qv::ui::message(QStringLiteral("La factura se guardó con el folio %1").arg(SerieFolio));
    }
    // The new concepts whose number was taken meanwhile (kept only once
    // the unit of work committed).
    for (const QString &aviso : AvisosRedaccion) qv::ui::message(aviso);
    if (guardada) {
        u->btnCancelarFactura->setVisible(true);
        u->btnVerPDF->setVisible(true);
        u->btnVistaPrevia->setVisible(false);
        func->ActualizaNumLogFactura(IDFactura, 4);
        qv::ui::message(QStringLiteral("La factura se guardó correctamente"));
        // Without its electronic document there is nothing to print or mail.
        if (GenerarDocumento) GenerarPDFFactura();
        if (TieneCorreo) {
            u->btnEnviarCorreo->setVisible(true);
            if (qv::sales::preguntaEnvioCorreo(u->edtPara)) EnviarCorreoFactura();
        }
        btnLimpiarClick();
    } else if (ModoConsulta) {
        MensajeValidacion += QStringLiteral("No se generó el sello del SAT");
        qv::ui::message(MensajeValidacion);
    } else if ((TimbrePendiente.hay() || !UUID.trimmed().isEmpty()) && IDFactura > 0) {
        // Stamped by the provider: the invoice is valid at the SAT, so it is
        // never deleted; a stamp not recorded is recorded by Guardar or
        // "Timbrar".
        btnTimbrar->setVisible(TimbrePendiente.hay() || DatosTimbrePendientes);
        qv::ui::message(MensajeValidacion, qv::ui::Icon::Warning);
    } else if (FallaTimbrado && IDFactura > 0) {
        // Saved and sealed, but the provider did not stamp it: the invoice
        // and its movements stay, and "Timbrar" sends the same invoice again.
        // The clerk is told which invoice waits, and where to stamp it later.
        btnTimbrar->setVisible(true);
        qv::ui::message(TimbradoCFDI::AvisoSinTimbrar(QStringLiteral("La factura ") + SerieFolio.trimmed(), true,
                                                      MensajeValidacion),
                        qv::ui::Icon::Warning);
    } else if (EliminarFacturaIncompleta()) {
        qv::ui::message(MensajeValidacion.trimmed().isEmpty()
                            ? QStringLiteral("No se guardó la factura")
                            : MensajeValidacion + QStringLiteral(" No se guardó la factura"));
    }
    u->btnGuardar->setEnabled(true);
}

bool TfrmAltaFacElecV33::EliminarFacturaIncompleta() {
    // An invoice that is not kept takes its sealed file along: its number is
    // given again, and the file would stand for another invoice.
    const auto quitaSellado = [this] {
        if (!ArchivoXMLSinTimbrar.trimmed().isEmpty() &&
            !ArchivoXMLSinTimbrar.endsWith(TimbradoCFDI::kSufijoVistaPrevia))
            QFile::remove(ArchivoXMLSinTimbrar);
    };
    if (IDFactura <= 0) {
        IDFactura = 0;
        quitaSellado();
        return true;
    }
    if (func->EliminarFactura(IDFactura) > 0) {
        IDFactura = 0;
        quitaSellado();
        return true;
    }
    // Kept (the database refused the deletion): its sealed file, when there
    // is one, lets "Timbrar" stamp it later; the clerk is told which it is.
    // It is saved now: the next "Guardar" stamps this invoice (sealed again
    // from its stored rows when no sealed copy is left), never saves the
    // capture a second time as another invoice.
    FallaTimbrado = true;
    qv::ui::message(func->MensajeError + QLatin1Char(' ') +
                        TimbradoCFDI::AvisoSinTimbrar(QStringLiteral("La factura ") + SerieFolio.trimmed(), true,
                                                      MensajeValidacion),
                    qv::ui::Icon::Warning);
    if (btnTimbrar) btnTimbrar->setVisible(true);
    return false;
}

qv::sales::FacturaElectronica TfrmAltaFacElecV33::FacturaAGuardar() {
    auto *u = ui.get();
    qv::sales::FacturaElectronica e;
    Tfunc::FacturaMaestro &f = e.maestro;
    f.idEmpresa = dbmAdministrativo->IDEmpresa;
    f.idSucursal = IDSucursalFolio;
    f.idCliente = IDCliente;
    f.idVendedor = IDVendedor;
    f.tipoPago = CveMetodoPago;
    f.tipoFactura = TipoPersona;
    // The folio on screen is a proposal: the save takes the next of the
    // series inside this unit of work, so two users never share one.
    f.numFactura = 0;
    f.folioInicial = FolioInicialSerie;
    f.idMoneda = IDMonedaFactura;
    f.fechaFactura = FechaHoraFactura;
    f.diasCondPago = DiasCondPago;
    f.diasCondEntrega = DiasCondEntrega;
    f.diasProntoPago = DiasProntoPago;
    f.descProntoPago = DescProntoPago;
    f.porcIVA = PorcIVA;
    f.tieneRetenciones = RetIVA > Currency() || RetISR > Currency();
    const qv::sales::ModeloLineasVenta *lineas = qv::sales::ModeloLineasVenta::de(u->grdDetalleFactura);
    for (int r = 1; r <= lineas->ultima(); ++r) {
        const Currency ri = lineas->importe(r, qv::sales::ColumnaVenta::PorcRetIVA),
                       rs = lineas->importe(r, qv::sales::ColumnaVenta::PorcRetISR);
        if (ri > f.porcRetIVA) f.porcRetIVA = ri;
        if (rs > f.porcRetISR) f.porcRetISR = rs;
    }
    f.importe = Importe;
    f.importeDescto = Descuento;
    f.subtotal = Subtotal;
    f.iva = IVA;
    f.subtotalAntRet = Subtotal + IVA;
    f.retIVA = RetIVA;
    f.retISR = RetISR;
    f.totalPagar = Total;
    f.formaPago = u->cbxFormaPago->currentText();
    f.estadoRegistro = EstadoRegistro;
    f.totalPagarLetra = TotalPagarLetra;
    f.idMonedaPago = IDMonedaFactura;
    f.tipoCambio = qv::Rate::fromCurrency(TipoCambio);
    f.clasificacionFac = TipoProducto;
    f.ieps = IEPS;
    f.idTipoFac = IDTipoFactura;
    f.idRFC = IDRFC;
    f.version = VersionCFDI;
    f.serie = Serie;
    f.ejAprobacion = EjercicioAprobacion;
    f.numAprobacion = NumAprobacion;
    f.tipoComprobante = TipoComprobante;
    f.sello = Sello;
    f.certificado = CertificadoBase64;
    f.esElectronica = true;
    f.formaPagoFac = u->cbxMetodoPago->currentText();
    f.condPago = CondPago;
    f.metodoPago = u->cbxFormaPago->currentText();
    f.lugarExp = LugarExpedicion;
    f.observaciones = u->mmoObservaciones->toPlainText();
    f.numCliente = NumCliente;
    f.nomCliente = NomCliente;
    f.rfcCliente = RFCCliente;
    f.domicilioCliente = CalleCliente;
    f.coloniaCliente = ColoniaCliente;
    f.delCliente = MunicipioCliente;
    f.cpCliente = CPCliente.trimmed().toInt();
    f.localidadCliente = LocalidadCliente;
    f.estadoCliente = EstadoCliente;
    f.tipoAddenda = TipoAddenda;
    f.idCatRegimen = idElegidoGuardar(u->cbxRegimenEmpresa, cbxIDRegimenEmpresa);
    f.idCatUsoCFDI = idElegidoGuardar(u->cbxUsoCFDI, cbxIDUsoCFDI);
    f.idCatFormaPago = idElegidoGuardar(u->cbxFormaPago, cbxIDFormaPago);
    f.idCatMetodoPago = idElegidoGuardar(u->cbxMetodoPago, cbxIDMetodoPago);
    f.tieneCFDIRel = TieneCFDIRel;
    f.idCatTipoRelacion = IDCatTipoRelacion;
    f.folio = SerieFolio;
    f.idCatExportacion = IDCatExportacion;
    f.totImpLocal = ImpLocal;
    f.idPrefactura = IDPrefactura;
    f.fechaVenc = u->dtpFechaVenc->dateTime();
    f.referencia = u->edtReferencia->text();
    // What the CFDI states beyond the customer's stored data is kept
    // with the invoice, so its document is built from what was saved.
    f.cveRegimenReceptor = CveRegimenCliente.trimmed();
    if (u->chkEsFacGlobal->isChecked()) {
        f.cvePeriodicidadGlobal = CvePeriodicidad.trimmed();
        f.cveMesesGlobal = CveMeses.trimmed();
        f.anioFacGlobal = AnioFacGlobal;
    }
    e.tipoMoneda = TipoMoneda;
    e.ceros = TotalCeroAceptado;
    e.receptorExtranjero = RFCCliente == RFCExtranjero;
    e.catalogoProductos = UsaCatalogoProductos;
    static_assert(ColRedaccionNueva == int(qv::sales::ColumnaVenta::Propias) + PropiaRedaccionNueva);
    for (int r = 1; r <= lineas->ultima(); ++r) {
        qv::sales::LineaFacturaElectronica l;
        l.fila = r;
        // A wording typed on the line has no product yet: the save
        // registers it with its line, under the code the line shows.
        l.redaccionNueva =
            bandera(lineas->propia(r, PropiaRedaccionNueva)) && !IVABloqueado && !EsQuental && !UsaCatalogoProductos;
        l.codigo = lineas->texto(r, qv::sales::ColumnaVenta::Codigo);
        l.detalle = lineas->detalle(r);
        e.lineas.push_back(l);
    }
    e.datosRFC = {u->edtNomCliente->text(), TipoPersonaCliente, CalleCliente,   NumExteriorCliente,
                  NumInteriorCliente,        ColoniaCliente,     CPCliente,      LocalidadCliente,
                  EstadoCliente,             PaisCliente};
    e.filaRFC = FilaRFCLeida;
    e.numCtaPago = NumCtaPago;
    e.cuentas = CuentasFactura();
    e.conRelacionados = TieneCFDIRel;
    if (TieneCFDIRel) {
        const qv::ui::Grid *rel = u->grdCFDIRel;
        for (int r = 1; r < rel->rowCount(); ++r) {
            // An empty row is the grid's placeholder, not a related CFDI.
            if (rel->rowTexts(r).join(QString()).trimmed().isEmpty()) continue;
            e.relacionados.push_back({r, rel->cell(qv::sales::RelIDFactura, r).trimmed().toInt(), rel->cell(qv::sales::RelUUID, r), IDTipoRelacionFila(r)});
        }
    }
    e.compra = {IDPedido,
                u->edtOrdenCompra->text(),
                u->edtNumRequisicion->text(),
                u->edtNumProveedor->text(),
                u->edtNumTienda->text(),
                u->edtNumTicket->text(),
                u->edtQuienSolicita->text()};
    const auto arrendamiento = [](const QString &c) { return c.trimmed().toUpper() == QLatin1String("ARRENDAMIENTO"); };
    e.arrendamiento = arrendamiento(dbmAdministrativo->ClaveEmpresa) || arrendamiento(ClaveEmpresaFolio);
    e.numPredial = u->edtNumPredial->text();
    e.ubicacion = u->mmoUbicacion->toPlainText();
    e.complementos = ComplementosAGuardar();
    return e;
}

void TfrmAltaFacElecV33::SigueGuardado(const qv::sales::FacturaElectronicaGuardada &g) {
    IDFactura = g.idFactura;
    if (g.numero > 0) {
        NumFactura = int(g.numero);
        SerieFolio = Serie.trimmed() + QString::number(NumFactura);
    }
    Fluctuacion = g.fluctuacion;
    NumMovimiento = g.numMovimiento;
    NumPoliza = NumFactura;
    TipoPoliza = QStringLiteral("CDO");
    DescripcionMovimiento = QStringLiteral("Factura: ") + QString::number(NumFactura);
    IDClienteMetodoPago = g.idClienteMetodoPago;
    IDFacturaDetalle = g.idFacturaDetalle;
    IDFacturaCompra = g.idFacturaCompra;
    IDFacturaArrendamiento = g.idFacturaArrendamiento;
    FilasDetalle = g.filas;
    LineasGuardadas = g.lineas;
    IDFacturaNotario = g.complementos.idFacturaNotario;
    IDFacturaComExt = g.complementos.idFacturaComExt;
    IDFacturaCartaPorte = g.complementos.idFacturaCartaPorte;
    // The carta porte's grid shows the location ids stored.
    for (qsizetype i = 0; i < g.complementos.idsUbicacion.size(); ++i)
        ui->grdUbicacionesCP->setCell(UbiClave, int(i) + 1, g.complementos.idsUbicacion[i]);
    // Each line written names its detail row.
    qv::sales::ModeloLineasVenta *lineas = qv::sales::ModeloLineasVenta::de(ui->grdDetalleFactura);
    for (std::size_t i = 0; i < g.idsDetalle.size() && i < g.filas.size(); ++i)
        lineas->pon(g.filas[i], qv::sales::ColumnaVenta::IDFacturaDetalle, QString::number(g.idsDetalle[i]));
}

bool TfrmAltaFacElecV33::GuardarFactura() {
    auto *u = ui.get();
    const auto falla = [this](PasoGuardado paso, int fila = 0) {
        if (!FallaGuardado || !FallaGuardado(paso, fila)) return false;
        MensajeValidacion += QStringLiteral("Falla provocada en el guardado. ");
        return true;
    };
    if (!ValidarFacturaAlGuardar()) return false;

    NumCtaPago.clear();
    UUID.clear();
    TipoAddenda = TipoAddendaCliente;
    FechaHoraFactura = u->dtpFecha->dateTime();
    SerieFolio = Serie.trimmed() + QString::number(NumFactura);
    if (TotalCeroAceptado) EstadoRegistro = QStringLiteral("Factura en ceros");

    RedaccionesRegistradas.clear();
    AvisosRedaccion.clear();
    // The capture as the save reads it; while the save runs the window
    // follows it (what the tests' failures and the complements' stores read).
    qv::sales::FacturaElectronica e = FacturaAGuardar();
    if (FallaGuardado)
        e.falla = [this](PasoGuardado paso, int fila, const qv::sales::FacturaElectronicaGuardada &g) {
            SigueGuardado(g);
            return FallaGuardado && FallaGuardado(paso, fila);
        };
    const qv::sales::FacturaElectronicaGuardada g = qv::sales::guardaFactura(e);
    MensajeValidacion += g.mensaje;
    if (g.idFactura <= 0) {
        IDFactura = 0;  // nothing of it was kept: no clean-up is due
        if (g.errorAsiento || g.complementos.errorRegistro) HuboError = true;
        return false;
    }
    SigueGuardado(g);
    OrdenCompra = u->edtOrdenCompra->text().trimmed();
    AvisosRedaccion = g.avisos;
    RedaccionesRegistradas = g.redacciones;
    // The lines name the concepts they registered, under their numbers.
    qv::sales::ModeloLineasVenta *registradas = qv::sales::ModeloLineasVenta::de(u->grdDetalleFactura);
    for (const RedaccionRegistrada &n : RedaccionesRegistradas) {
        registradas->pon(n.fila, qv::sales::ColumnaVenta::IDProducto, QString::number(n.idProducto));
        registradas->pon(n.fila, qv::sales::ColumnaVenta::Codigo, QString::number(n.numero));
        registradas->ponPropia(n.fila, PropiaRedaccionNueva, qv::sales::booleano(false));
    }

    // From here on the invoice is committed; a failure leaves it for the
    // caller to delete (the save command does).
    try {
        if (GenerarDocumento && !GenerarDocumento(*this)) return false;
        if (falla(PasoGuardado::Documento)) return false;
        if (IDCompra > 0) {
            IDComprasDet = TfuncAgencia().AltaComprasDet(IDCompra, IDFactura, QStringLiteral("Factura"));
            if (IDComprasDet <= 0) qv::ui::message(func->MensajeError);
        }
        // A stamp whose data row is not written is never told as saved.
        if (GenerarDocumento && !RegistrarDatosTimbre(VersionCFDI)) return false;
    } catch (const std::exception &e) {
        // The database went away after the commit (a server restarted, a
        // connection cut): the invoice is saved and stays, never deleted
        // over a dead connection, and the clerk is told which one waits for
        // its stamp.  A stamp the provider gave is held by the road
        // (TimbrePendiente) or by its data row (DatosTimbrePendientes).
        MensajeValidacion += QString::fromUtf8(e.what()) + QStringLiteral(". ");
        if (!UUID.trimmed().isEmpty() && !TimbrePendiente.hay() && !TimbreRegistrado) {
            DatosTimbrePendientes = true;
            VersionDatosTimbre = VersionCFDI;
        }
        if (UUID.trimmed().isEmpty() && !TimbrePendiente.hay()) FallaTimbrado = true;
        HuboError = true;
        return false;
    }
    return true;
}


void TfrmAltaFacElecV33::btnLimpiarClick() {
    auto *u = ui.get();
    // A stamp not recorded is recorded before the window forgets it.
    if ((TimbrePendiente.hay() || DatosTimbrePendientes) && IDFactura > 0) {
        MensajeValidacion.clear();
        if (!(DatosTimbrePendientes ? RegistrarDatosTimbre(VersionDatosTimbre) : RegistrarTimbrePendiente())) {
            qv::ui::message(MensajeValidacion, qv::ui::Icon::Warning);
            return;
        }
    }
    TimbrePendiente = {};
    DatosTimbrePendientes = false;
    FallaTimbrado = false;
    if (btnTimbrar) btnTimbrar->setVisible(false);
    InicializarFactura();
    if (ConCartaPorte) LimpiarCartaPorte();
    LimpiarNotarios();
    if (ComercioExteriorPreparado) LimpiarComercioExterior();
    LiberarDetalleFacPemex();
    IDFactura = 0;
    IDPrefactura = 0;
    TotalCeroAceptado = false;
    HayNegativos = false;
    u->edtSerie->clear();
    CargarDatosFolio();
    if (esPesos(TipoMoneda) && u->cbxTipoMoneda->count() > 0) u->cbxTipoMoneda->setCurrentIndex(0);
    cbxTipoMonedaChange();
    if (ModoConsulta) {
        u->edtSerie->clear();
        u->edtNumFactura->clear();
        u->edtSerie->setFocus();
    } else {
        NumFactura = func->UltimoNumFacturaSerie(true, Serie) + 1;
        FolioInicialSerie = func->FolioInicialSerie(NomComprobante, Serie);
        if (NumFactura == 1 && NumFactura < FolioInicialSerie) NumFactura = FolioInicialSerie;
        u->edtNumFactura->setText(QString::number(NumFactura));
        if (disponibleGuardar(u->edtNumCliente)) u->edtNumCliente->setFocus();
    }
    SerieFolio = u->edtSerie->text().trimmed() + u->edtNumFactura->text().trimmed();
    if (!SerieFolio.isEmpty()) ReemplazarFormatosCorreo();
}

void TfrmAltaFacElecV33::btnSalirClick() {
    auto *u = ui.get();
    if (IDCliente > 0 && Total > Currency() && IDFactura <= 0 &&
        qv::ui::confirmYesNoCancel(QStringLiteral("Tiene información pendiente de guardar ¿Desea salir?")) !=
            qv::ui::Answer::Yes) {
        u->btnGuardar->setFocus();
        return;
    }
    close();
}

void TfrmAltaFacElecV33::closeEvent(QCloseEvent *event) {
    if (IDFactura > 0 && (TimbrePendiente.hay() || DatosTimbrePendientes)) {
        MensajeValidacion.clear();
        const bool registrado =
            DatosTimbrePendientes ? RegistrarDatosTimbre(VersionDatosTimbre) : RegistrarTimbrePendiente();
        if (!registrado)
            qv::ui::message(MensajeValidacion + QStringLiteral("La ventana se cerró sin registrar el timbre."),
                            qv::ui::Icon::Warning);
    }
    QWidget::closeEvent(event);
}
