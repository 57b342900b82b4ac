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
#include "documents/CFDIRelacionado.h"
#include "documents/FormatosFactura.h"
#include "documents/ModeloLineasVenta.h"
#include "documents/SalidaDocumento.h"
#include "platform/db/Numbering.h"
#include "platform/db/Pipeline.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "sales/factura/CFDIFactura.h"
#include "sales/factura/ColumnasFactura.h"
#include "sales/factura/FolioVentanaFactura.h"
#include "sales/factura/GuardadoVentanaFactura.h"
#include "sales/factura/ImpresionVentanaFactura.h"
#include "sales/factura/PolizaFactura.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "sales/factura/TfrmDetalleFacPemex.h"
#include "sales/factura/ValidacionFactura.h"
#include "ui_TfrmAltaFacElecV33.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QHash>
#include <exception>
#include <set>
#include <tuple>

using qv::Currency;
using namespace qv::documents;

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
    if (ConCartaPorte && !ValidacionFactura(*this).ValidarCartaPorteAlGuardar()) return alto(MensajeValidacion);
    const auto visible = [u](QWidget *tab) { return u->pgcFactura->isTabVisible(u->pgcFactura->indexOf(tab)); };
    if (EsNotaria && visible(u->tbsNotarios)) {
        if (ValidacionFactura(*this).ValidarNotarios())
            return muestra(MensajeValidacion, QStringLiteral("Hay errores en el registro del complemento Notarios"));
    } else if (TieneComercioExterior && visible(u->tbsComplComExt)) {
        const bool errores = ValidacionFactura(*this).ValidarComercioExterior();
        // A good naming no concept the lines will state is refused here,
        // before anything is written, as the SAT would refuse the document.
        const bool ajenas = !CFDIFactura(*this).MercanciasConConceptoAlGuardar();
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
    const bool guardada = GuardadoVentanaFactura(*this).GuardarFactura();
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
        if (GenerarDocumento) ImpresionVentanaFactura(*this).GenerarPDFFactura();
        if (TieneCorreo) {
            u->btnEnviarCorreo->setVisible(true);
            if (qv::documents::preguntaEnvioCorreo(u->edtPara)) EnviarCorreoFactura();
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
    } else if (GuardadoVentanaFactura(*this).EliminarFacturaIncompleta()) {
        qv::ui::message(MensajeValidacion.trimmed().isEmpty()
                            ? QStringLiteral("No se guardó la factura")
                            : MensajeValidacion + QStringLiteral(" No se guardó la factura"));
    }
    u->btnGuardar->setEnabled(true);
}

bool GuardadoVentanaFactura::EliminarFacturaIncompleta() {
    // An invoice that is not kept takes its sealed file along: its number is
    // given again, and the file would stand for another invoice.
    const auto quitaSellado = [&w = w] {
        if (!w.ArchivoXMLSinTimbrar.trimmed().isEmpty() &&
            !w.ArchivoXMLSinTimbrar.endsWith(TimbradoCFDI::kSufijoVistaPrevia))
            QFile::remove(w.ArchivoXMLSinTimbrar);
    };
    if (w.IDFactura <= 0) {
        w.IDFactura = 0;
        quitaSellado();
        return true;
    }
    if (func->EliminarFactura(w.IDFactura) > 0) {
        w.IDFactura = 0;
        quitaSellado();
        return true;
    }
    // Kept (the database refused the deletion): its sealed file, when there
    // is one, lets "Timbrar" stamp it later; the clerk is told which it is.
    // It is saved now: the next "Guardar" stamps (&w) invoice (sealed again
    // from its stored rows when no sealed copy is left), never saves the
    // capture a second time as another invoice.
    w.FallaTimbrado = true;
    qv::ui::message(func->MensajeError + QLatin1Char(' ') +
                        TimbradoCFDI::AvisoSinTimbrar(QStringLiteral("La factura ") + w.SerieFolio.trimmed(), true,
                                                      w.MensajeValidacion),
                    qv::ui::Icon::Warning);
    if (w.btnTimbrar) w.btnTimbrar->setVisible(true);
    return false;
}

qv::documents::FacturaElectronica GuardadoVentanaFactura::FacturaAGuardar() {
    auto *u = w.ui.get();
    qv::documents::FacturaElectronica e;
    Tfunc::FacturaMaestro &f = e.maestro;
    f.idEmpresa = dbmAdministrativo->IDEmpresa;
    f.idSucursal = w.IDSucursalFolio;
    f.idCliente = w.IDCliente;
    f.idVendedor = w.IDVendedor;
    f.tipoPago = w.CveMetodoPago;
    f.tipoFactura = w.TipoPersona;
    // The folio on screen is a proposal: the save takes the next of the
    // series inside (&w) unit of work, so two users never share one.
    f.numFactura = 0;
    f.folioInicial = w.FolioInicialSerie;
    f.idMoneda = w.IDMonedaFactura;
    f.fechaFactura = w.FechaHoraFactura;
    f.diasCondPago = w.DiasCondPago;
    f.diasCondEntrega = w.DiasCondEntrega;
    f.diasProntoPago = w.DiasProntoPago;
    f.descProntoPago = w.DescProntoPago;
    f.porcIVA = w.PorcIVA;
    f.tieneRetenciones = w.RetIVA > Currency() || w.RetISR > Currency();
    const qv::documents::ModeloLineasVenta *lineas = qv::documents::ModeloLineasVenta::de(u->grdDetalleFactura);
    for (int r = 1; r <= lineas->ultima(); ++r) {
        const Currency ri = lineas->importe(r, qv::documents::ColumnaVenta::PorcRetIVA),
                       rs = lineas->importe(r, qv::documents::ColumnaVenta::PorcRetISR);
        if (ri > f.porcRetIVA) f.porcRetIVA = ri;
        if (rs > f.porcRetISR) f.porcRetISR = rs;
    }
    f.importe = w.Importe;
    f.importeDescto = w.Descuento;
    f.subtotal = w.Subtotal;
    f.iva = w.IVA;
    f.subtotalAntRet = w.Subtotal + w.IVA;
    f.retIVA = w.RetIVA;
    f.retISR = w.RetISR;
    f.totalPagar = w.Total;
    f.formaPago = u->cbxFormaPago->currentText();
    f.estadoRegistro = w.EstadoRegistro;
    f.totalPagarLetra = w.TotalPagarLetra;
    f.idMonedaPago = w.IDMonedaFactura;
    f.tipoCambio = qv::Rate::fromCurrency(w.TipoCambio);
    f.clasificacionFac = w.TipoProducto;
    f.ieps = w.IEPS;
    f.idTipoFac = w.IDTipoFactura;
    f.idRFC = w.IDRFC;
    f.version = w.VersionCFDI;
    f.serie = w.Serie;
    f.ejAprobacion = w.EjercicioAprobacion;
    f.numAprobacion = w.NumAprobacion;
    f.tipoComprobante = w.TipoComprobante;
    f.sello = w.Sello;
    f.certificado = w.CertificadoBase64;
    f.esElectronica = true;
    f.formaPagoFac = u->cbxMetodoPago->currentText();
    f.condPago = w.CondPago;
    f.metodoPago = u->cbxFormaPago->currentText();
    f.lugarExp = w.LugarExpedicion;
    f.observaciones = u->mmoObservaciones->toPlainText();
    f.numCliente = w.NumCliente;
    f.nomCliente = w.NomCliente;
    f.rfcCliente = w.RFCCliente;
    f.domicilioCliente = w.CalleCliente;
    f.coloniaCliente = w.ColoniaCliente;
    f.delCliente = w.MunicipioCliente;
    f.cpCliente = w.CPCliente.trimmed().toInt();
    f.localidadCliente = w.LocalidadCliente;
    f.estadoCliente = w.EstadoCliente;
    f.tipoAddenda = w.TipoAddenda;
    f.idCatRegimen = idElegidoGuardar(u->cbxRegimenEmpresa, w.cbxIDRegimenEmpresa);
    f.idCatUsoCFDI = idElegidoGuardar(u->cbxUsoCFDI, w.cbxIDUsoCFDI);
    f.idCatFormaPago = idElegidoGuardar(u->cbxFormaPago, w.cbxIDFormaPago);
    f.idCatMetodoPago = idElegidoGuardar(u->cbxMetodoPago, w.cbxIDMetodoPago);
    f.tieneCFDIRel = w.TieneCFDIRel;
    f.idCatTipoRelacion = w.IDCatTipoRelacion;
    f.folio = w.SerieFolio;
    f.idCatExportacion = w.IDCatExportacion;
    f.totImpLocal = w.ImpLocal;
    f.idPrefactura = w.IDPrefactura;
    f.fechaVenc = u->dtpFechaVenc->dateTime();
    f.referencia = u->edtReferencia->text();
    // What the CFDI states beyond the customer's stored data is kept
    // with the invoice, so its document is built from what was saved.
    f.cveRegimenReceptor = w.CveRegimenCliente.trimmed();
    // The retail complement the clerk chose, which only a 3.3 document states.
    f.detallista = w.TieneDetallista && u->chkDetallista->isChecked() && w.VersionCFDI.trimmed() == QLatin1String("3.3");
    if (u->chkEsFacGlobal->isChecked()) {
        f.cvePeriodicidadGlobal = w.CvePeriodicidad.trimmed();
        f.cveMesesGlobal = w.CveMeses.trimmed();
        f.anioFacGlobal = w.AnioFacGlobal;
    }
    e.tipoMoneda = w.TipoMoneda;
    e.ceros = w.TotalCeroAceptado;
    e.receptorExtranjero = w.RFCCliente == w.RFCExtranjero;
    e.catalogoProductos = w.UsaCatalogoProductos;
    for (int r = 1; r <= lineas->ultima(); ++r) {
        qv::documents::LineaFacturaElectronica l;
        l.fila = r;
        // A wording typed on the line has no product yet: the save
        // registers it with its line, under the code the line shows.
        l.redaccionNueva = bandera(lineas->propia(r, w.PropiaRedaccionNueva)) && !w.IVABloqueado && !w.EsQuental &&
                           !w.UsaCatalogoProductos;
        l.codigo = lineas->texto(r, qv::documents::ColumnaVenta::Codigo);
        l.detalle = lineas->detalle(r);
        e.lineas.push_back(l);
    }
    e.datosRFC = {u->edtNomCliente->text(), w.TipoPersonaCliente, w.CalleCliente, w.NumExteriorCliente,
                  w.NumInteriorCliente,     w.ColoniaCliente,     w.CPCliente,    w.LocalidadCliente,
                  w.EstadoCliente,          w.PaisCliente};
    e.filaRFC = w.FilaRFCLeida;
    e.numCtaPago = w.NumCtaPago;
    e.cuentas = PolizaFactura(w).CuentasFactura();
    e.conRelacionados = w.TieneCFDIRel;
    if (w.TieneCFDIRel) {
        const qv::ui::Grid *rel = u->grdCFDIRel;
        for (int r = 1; r < rel->rowCount(); ++r) {
            // An empty row is the grid's placeholder, not a related CFDI.
            if (rel->rowTexts(r).join(QString()).trimmed().isEmpty()) continue;
            e.relacionados.push_back({r, rel->cell(qv::documents::RelIDFactura, r).trimmed().toInt(),
                                      rel->cell(qv::documents::RelUUID, r), ValidacionFactura(w).IDTipoRelacionFila(r)});
        }
    }
    e.compra = {w.IDPedido,
                u->edtOrdenCompra->text(),
                u->edtNumRequisicion->text(),
                u->edtNumProveedor->text(),
                u->edtNumTienda->text(),
                u->edtNumTicket->text(),
                u->edtQuienSolicita->text()};
    const auto arrendamiento = [](const QString &c) { return c.trimmed().toUpper() == QLatin1String("ARRENDAMIENTO"); };
    e.arrendamiento = arrendamiento(dbmAdministrativo->ClaveEmpresa) || arrendamiento(w.ClaveEmpresaFolio);
    e.numPredial = u->edtNumPredial->text();
    e.ubicacion = u->mmoUbicacion->toPlainText();
    e.complementos = CFDIFactura(w).ComplementosAGuardar();
    return e;
}

void GuardadoVentanaFactura::SigueGuardado(const qv::documents::FacturaElectronicaGuardada &g) {
    w.IDFactura = g.idFactura;
    if (g.numero > 0) {
        w.NumFactura = int(g.numero);
        w.SerieFolio = w.Serie.trimmed() + QString::number(w.NumFactura);
    }
    w.Fluctuacion = g.fluctuacion;
    w.NumMovimiento = g.numMovimiento;
    w.NumPoliza = w.NumFactura;
    w.TipoPoliza = QStringLiteral("CDO");
    w.DescripcionMovimiento = QStringLiteral("Factura: ") + QString::number(w.NumFactura);
    w.IDClienteMetodoPago = g.idClienteMetodoPago;
    w.IDFacturaDetalle = g.idFacturaDetalle;
    w.IDFacturaCompra = g.idFacturaCompra;
    w.IDFacturaArrendamiento = g.idFacturaArrendamiento;
    w.FilasDetalle = g.filas;
    w.LineasGuardadas = g.lineas;
    w.IDFacturaNotario = g.complementos.idFacturaNotario;
    w.IDFacturaComExt = g.complementos.idFacturaComExt;
    w.IDFacturaCartaPorte = g.complementos.idFacturaCartaPorte;
    // The carta porte's grid shows the location ids stored.
    for (qsizetype i = 0; i < g.complementos.idsUbicacion.size(); ++i)
        w.ui->grdUbicacionesCP->setCell(UbiClave, int(i) + 1, g.complementos.idsUbicacion[i]);
    // Each line written names its detail row.
    qv::documents::ModeloLineasVenta *lineas = qv::documents::ModeloLineasVenta::de(w.ui->grdDetalleFactura);
    for (std::size_t i = 0; i < g.idsDetalle.size() && i < g.filas.size(); ++i)
        lineas->pon(g.filas[i], qv::documents::ColumnaVenta::IDFacturaDetalle, QString::number(g.idsDetalle[i]));
}

bool GuardadoVentanaFactura::GuardarFactura() {
    auto *u = w.ui.get();
    const auto falla = [&w = w](TfrmAltaFacElecV33::PasoGuardado paso, int fila = 0) {
        if (!w.FallaGuardado || !w.FallaGuardado(paso, fila)) return false;
        w.MensajeValidacion += QStringLiteral("Falla provocada en el guardado. ");
        return true;
    };
    // The header's company and branch are read with the checks' reads.
    std::optional<qv::data::EmisorAdelantado> emisor;
    if (!ValidacionFactura(w).ValidarFacturaAlGuardar(&emisor)) return false;

    w.NumCtaPago.clear();
    w.UUID.clear();
    w.TipoAddenda = w.TipoAddendaCliente;
    w.FechaHoraFactura = u->dtpFecha->dateTime();
    w.SerieFolio = w.Serie.trimmed() + QString::number(w.NumFactura);
    if (w.TotalCeroAceptado) w.EstadoRegistro = QStringLiteral("Factura en ceros");

    w.RedaccionesRegistradas.clear();
    w.AvisosRedaccion.clear();
    // The capture as the save reads it; while the save runs the window
    // follows it (what the tests' failures and the complements' stores read).
    qv::documents::FacturaElectronica e = FacturaAGuardar();
    if (w.FallaGuardado)
        e.falla = [this](TfrmAltaFacElecV33::PasoGuardado paso, int fila,
                         const qv::documents::FacturaElectronicaGuardada &g) {
            SigueGuardado(g);
            return w.FallaGuardado && w.FallaGuardado(paso, fila);
        };
    const qv::documents::FacturaElectronicaGuardada g = qv::documents::guardaFactura(e);
    w.MensajeValidacion += g.mensaje;
    if (g.idFactura <= 0) {
        w.IDFactura = 0;  // nothing of it was kept: no clean-up is due
        if (g.errorAsiento || g.complementos.errorRegistro) w.HuboError = true;
        return false;
    }
    SigueGuardado(g);
    w.OrdenCompra = u->edtOrdenCompra->text().trimmed();
    w.AvisosRedaccion = g.avisos;
    w.RedaccionesRegistradas = g.redacciones;
    // The lines name the concepts they registered, under their numbers.
    qv::documents::ModeloLineasVenta *registradas = qv::documents::ModeloLineasVenta::de(u->grdDetalleFactura);
    for (const TfrmAltaFacElecV33::RedaccionRegistrada &n : w.RedaccionesRegistradas) {
        registradas->pon(n.fila, qv::documents::ColumnaVenta::IDProducto, QString::number(n.idProducto));
        registradas->pon(n.fila, qv::documents::ColumnaVenta::Codigo, QString::number(n.numero));
        registradas->ponPropia(n.fila, w.PropiaRedaccionNueva, qv::documents::booleano(false));
    }

    // From here on the invoice is committed; a failure leaves it for the
    // caller to delete (the save command does).
    try {
        if (w.GenerarDocumento && !w.GenerarDocumento(*(&w))) return false;
        if (falla(TfrmAltaFacElecV33::PasoGuardado::Documento)) return false;
        if (w.IDCompra > 0) {
            w.IDComprasDet = TfuncAgencia().AltaComprasDet(w.IDCompra, w.IDFactura, QStringLiteral("Factura"));
            if (w.IDComprasDet <= 0) qv::ui::message(func->MensajeError);
        }
        // A stamp whose data row is not written is never told as saved.
        if (w.GenerarDocumento && !CFDIFactura(w).RegistrarDatosTimbre(w.VersionCFDI)) return false;
    } catch (const std::exception &e) {
        // The database went away after the commit (a server restarted, a
        // connection cut): the invoice is saved and stays, never deleted
        // over a dead connection, and the clerk is told which one waits for
        // its stamp.  A stamp the provider gave is held by the road
        // (TimbrePendiente) or by its data row (DatosTimbrePendientes).
        w.MensajeValidacion += QString::fromUtf8(e.what()) + QStringLiteral(". ");
        if (!w.UUID.trimmed().isEmpty() && !w.TimbrePendiente.hay() && !w.TimbreRegistrado) {
            w.DatosTimbrePendientes = true;
            w.VersionDatosTimbre = w.VersionCFDI;
        }
        if (w.UUID.trimmed().isEmpty() && !w.TimbrePendiente.hay()) w.FallaTimbrado = true;
        w.HuboError = true;
        return false;
    }
    return true;
}

void TfrmAltaFacElecV33::btnLimpiarClick() {
    auto *u = ui.get();
    // A stamp not recorded is recorded before the window forgets it.
    if ((TimbrePendiente.hay() || DatosTimbrePendientes) && IDFactura > 0) {
        MensajeValidacion.clear();
        if (!(DatosTimbrePendientes ? CFDIFactura(*this).RegistrarDatosTimbre(VersionDatosTimbre)
                                    : CFDIFactura(*this).RegistrarTimbrePendiente())) {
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
    FolioVentanaFactura(*this).CargarDatosFolio();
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
        const bool registrado = DatosTimbrePendientes ? CFDIFactura(*this).RegistrarDatosTimbre(VersionDatosTimbre)
                                                      : CFDIFactura(*this).RegistrarTimbrePendiente();
        if (!registrado)
            qv::ui::message(MensajeValidacion + QStringLiteral("La ventana se cerró sin registrar el timbre."),
                            qv::ui::Icon::Warning);
    }
    QWidget::closeEvent(event);
}

int GuardadoVentanaFactura::FacturaGuardada() const {
    return w.IDFactura;
}

int GuardadoVentanaFactura::CompraLigada() const {
    return w.IDCompra;
}

bool TfrmAltaFacElecV33::GuardarFactura() {
    return GuardadoVentanaFactura(*this).GuardarFactura();
}

bool TfrmAltaFacElecV33::EliminarFacturaIncompleta() {
    return GuardadoVentanaFactura(*this).EliminarFacturaIncompleta();
}
