// Saving an invoice: the save command, the main save (master, customer
// payment data, movements, lines, related CFDIs, purchase-order and lease
// data, complements, electronic document), the detail save, the clean-up of
// a failed save, clearing the window and leaving it.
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
#include "platform/db/Numbering.h"
#include "platform/db/Pipeline.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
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
int enteroGuardar(const QString &celda) {
    return int(importeDe(celda).raw() / Currency::Scale);
}
// The id at the chosen index of a combo's hidden id list (0 when none).
int idElegidoGuardar(QComboBox *combo, const qv::ui::Lista &ids) {
    const int i = combo ? combo->currentIndex() : -1;
    return i >= 0 ? ids.item(i).toInt() : 0;
}
// The amounts a line of the grid is written with.
void importesFila(const qv::ui::Grid *g, int r, Tfunc::FacturaDetalle &d) {
    d.subtotal = importeDe(g->cell(5, r));
    d.iva = importeDe(g->cell(7, r));
    d.ieps = importeDe(g->cell(24, r));
    d.retIVA = importeDe(g->cell(8, r));
    d.retISR = importeDe(g->cell(9, r));
    d.totalPagar = importeDe(g->cell(11, r));
    d.importeDescto = importeDe(g->cell(28, r));
    d.importe = importeDe(g->cell(29, r));
    d.importeRetLoc = importeDe(g->cell(41, r));
}
// The grid's lines as the entry reads them once they are written (a line of
// zeros is written only in an invoice in zeros).
std::vector<qv::sales::LineaDocumento> lineasAsientoFilas(const qv::ui::Grid *g, bool ceros) {
    std::vector<qv::sales::LineaDocumento> lineas;
    for (int r = 1; r < g->rowCount(); ++r) {
        Tfunc::FacturaDetalle d;
        importesFila(g, r, d);
        if (ceros || d.totalPagar != Currency()) lineas.push_back(qv::sales::lineaAsiento(d));
    }
    return lineas;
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
    qv::db::Connection &cnn = func->Conexion();
    try {
        qv::db::Transaction registros(cnn);
        const auto cancela = [&] {
            registros.rollback();
            IDFactura = 0;  // nothing of it was kept: no clean-up is due
            RedaccionesRegistradas.clear();
            AvisosRedaccion.clear();
            return false;
        };

        // The customer's RFC registered again when the document states
        // another name or address (a refusal stops the save with its text).
        const auto antesRFC = MensajeValidacion.size();
        ActualizarRFCCliente(FilaRFCLeida.get());
        if (MensajeValidacion.size() != antesRFC) return cancela();

        Tfunc::FacturaMaestro f;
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
        for (int r = 1; r < u->grdDetalleFactura->rowCount(); ++r) {
            const Currency ri = importeDe(u->grdDetalleFactura->cell(18, r)),
                           rs = importeDe(u->grdDetalleFactura->cell(19, r));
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
        // The exchange fluctuation that brings the customer's cargo to
        // pesos: what the entry of the lines about to be written charges.
        Fluctuacion = qv::sales::fluctuacionVenta(
            qv::sales::documentoAsiento(f, TipoMoneda, lineasAsientoFilas(u->grdDetalleFactura, TotalCeroAceptado)));
        f.fluctuacion = Fluctuacion;
        qint64 numeroGuardado = 0;
        IDFactura = func->AltaFacturaMaestroElec(f, &numeroGuardado);
        if (IDFactura <= 0) {
            MensajeValidacion += func->MensajeError;
            return cancela();
        }
        if (falla(PasoGuardado::Maestro)) return cancela();
        // The number the header was stored with, as its call gives it back.
        NumFactura = numeroGuardado > 0 ? int(numeroGuardado) : func->NumFacturaPorID(IDFactura);
        SerieFolio = Serie.trimmed() + QString::number(NumFactura);

        // The entry's movement number, taken inside the unit of work so two
        // saves never share one, goes in the wait of the customer's payment
        // data (taken after the invoice's number, as it always was).
        std::optional<qv::db::Numbering::Queued> numMovimiento;
        {
            qv::db::Pipeline envioPago(cnn);
            numMovimiento =
                qv::db::Numbering::queueNext(cnn, QStringLiteral("contabilidad"), QStringLiteral("nummovimiento"));
            IDClienteMetodoPago =
                func->AltaClientesMetodoPago(IDCliente, u->cbxFormaPago->currentText(), NumCtaPago, f.idCatUsoCFDI,
                                             f.idCatFormaPago, f.idCatMetodoPago, CondPago);
            // A number refused made the server skip the payment data: its
            // own text is the refusal (value() throws it).
            if (IDClienteMetodoPago <= 0 && !numMovimiento->answered() && qv::db::queuedStatements(cnn) == 0)
                numMovimiento->value();
            if (IDClienteMetodoPago <= 0) {
                MensajeValidacion += func->MensajeError;
                return cancela();
            }
            envioPago.finish();
        }
        if (falla(PasoGuardado::MetodoPagoCliente)) return cancela();

        NumMovimiento = int(numMovimiento->value());
        NumPoliza = NumFactura;
        TipoPoliza = QStringLiteral("CDO");
        DescripcionMovimiento = QStringLiteral("Factura: ") + QString::number(NumFactura);

        // The writes whose answers the save does not read (the concepts'
        // wordings, the save log's step) go with the next statements that
        // wait (the entry's, the purchase order's) instead of waiting alone.
        qv::db::Pipeline envio(cnn);
        // The entry from the header and the lines as they are written (an
        // invoice in zeros posts none), made once the lines have passed
        // their checks: the chart's read of its accounts goes in the lines'
        // wait, and the entry's lines, the chart checked, are left queued
        // for the next one (the purchase order's).
        std::optional<qv::sales::AsientoVenta> asiento;
        std::optional<qv::data::CatalogoAdelantado> catalogo;
        const auto leeCatalogo = [&] {
            if (TotalCeroAceptado) return;
            asiento = AsientoFactura(qv::sales::documentoAsiento(f, TipoMoneda, LineasGuardadas));
            if (!asiento->error.isEmpty() || asiento->movimientos.isEmpty()) return;
            std::vector<qint64> cuentas;
            cuentas.reserve(std::size_t(asiento->movimientos.size()));
            for (const qv::sales::MovimientoVenta &m : asiento->movimientos) cuentas.push_back(m.cuenta);
            catalogo.emplace(cnn, dbmAdministrativo->IDEmpresa, cuentas);
        };
        if (!GuardarDetalle(leeCatalogo)) {
            MensajeValidacion += QStringLiteral(" Errores en el detalle de la factura. ");
            return cancela();
        }
        if (!TotalCeroAceptado && !asiento) leeCatalogo();
        if (!TotalCeroAceptado && !ContabilizarFactura(f.fechaFactura, *asiento)) return cancela();

        if (TieneCFDIRel && (!GuardarCFDIRelacionados() || falla(PasoGuardado::CFDIRelacionados))) {
            MensajeValidacion += QStringLiteral(" Errores en el registro de los cfdis relacionados. ");
            return cancela();
        }

        OrdenCompra = u->edtOrdenCompra->text().trimmed();
        if (IDPedido > 0)
            IDFacturaCompra = func->AltaFacturaCompra(IDFactura, QString(), QString(), QString(), IDPedido, QString(),
                                                      QString(), QString());
        else
            IDFacturaCompra =
                func->AltaFacturaCompra(IDFactura, u->edtOrdenCompra->text(), u->edtNumRequisicion->text(),
                                        u->edtNumProveedor->text(), IDPedido, u->edtNumTienda->text().trimmed(),
                                        u->edtNumTicket->text().trimmed(), u->edtQuienSolicita->text().trimmed());
        if (IDFacturaCompra <= 0) {
            MensajeValidacion += func->MensajeError;
            return cancela();
        }
        envio.finish();
        if (falla(PasoGuardado::Compra)) return cancela();

        const auto arrendamiento = [](const QString &c) {
            return c.trimmed().toUpper() == QLatin1String("ARRENDAMIENTO");
        };
        if (arrendamiento(dbmAdministrativo->ClaveEmpresa) || arrendamiento(ClaveEmpresaFolio)) {
            IDFacturaArrendamiento =
                func->AltaFacturaArrendamiento(IDFactura, u->edtNumPredial->text(), u->mmoUbicacion->toPlainText());
            if (IDFacturaArrendamiento <= 0) {
                MensajeValidacion += func->MensajeError;
                return cancela();
            }
            if (falla(PasoGuardado::Arrendamiento)) return cancela();
        }
        // The notaries, foreign-trade and carta porte stores join here, inside
        // the same unit of work.
        if (!GuardarComplementos()) return cancela();
        if (falla(PasoGuardado::Complementos)) return cancela();

        registros.commit();
    } catch (const std::exception &e) {
        // The unit of work rolled back as it went out of scope.
        MensajeValidacion += QString::fromUtf8(e.what()) + QStringLiteral(" ");
        IDFactura = 0;
        RedaccionesRegistradas.clear();
        AvisosRedaccion.clear();
        return false;
    }
    // The lines name the concepts they registered, under their numbers.
    for (const RedaccionRegistrada &n : RedaccionesRegistradas) {
        u->grdDetalleFactura->setCell(12, n.fila, QString::number(n.idProducto));
        u->grdDetalleFactura->setCell(34, n.fila, QString::number(n.numero));
        u->grdDetalleFactura->setCell(ColRedaccionNueva, n.fila, qv::sales::booleano(false));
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

bool TfrmAltaFacElecV33::GuardarDetalle(const std::function<void()> &antesDeEscribir) {
    auto *u = ui.get();
    qv::ui::Grid *g = u->grdDetalleFactura;
    const auto falla = [this](PasoGuardado paso, int fila) {
        if (!FallaGuardado || !FallaGuardado(paso, fila)) return false;
        MensajeValidacion +=
            QStringLiteral("Falla provocada en el guardado. Fila: ") + QString::number(fila) + QStringLiteral(". ");
        return true;
    };
    const auto fila = [](int r) { return QStringLiteral(" Fila: ") + QString::number(r) + QStringLiteral(". "); };
    // A product's SAT keys are written once per save whatever the number of
    // its lines, and a keyless line writes none (the procedure refuses keys
    // of 0 without touching the product).  A catalogue product takes the
    // description of its last line, written once at the end.
    std::set<std::tuple<int, int, int>> clavesPuestas;
    QHash<int, QString> descripciones;
    QList<int> ordenDescripciones;
    // The lines are written together once every row has passed its checks:
    // one call instead of one per row.  A new concept of the customer is
    // registered with its row, as it numbers within the customer's catalogue.
    std::vector<Tfunc::LineaFacturaElec> lineas;
    std::vector<int> &filasLineas = FilasDetalle;
    filasLineas.clear();
    LineasGuardadas.clear();

    for (int r = 1; r < g->rowCount(); ++r) {
        const Currency total = importeDe(g->cell(11, r));
        if (!TotalCeroAceptado && total == Currency()) continue;
        Tfunc::FacturaDetalle d;
        d.idFactura = IDFactura;
        d.idProducto = enteroGuardar(g->cell(12, r));
        // The product's number, which the CFDI states as the concept's
        // NoIdentificacion.
        d.numProducto = enteroGuardar(g->cell(34, r));
        d.idCuentaContable = enteroGuardar(g->cell(13, r));
        // A wording typed on the line has no product yet: it is registered
        // with its line below.
        const bool redaccionNueva =
            bandera(g->cell(ColRedaccionNueva, r)) && !IVABloqueado && !EsQuental && !UsaCatalogoProductos;
        if (d.idProducto <= 0 && !redaccionNueva) {
            MensajeValidacion += QStringLiteral("No está seleccionado el producto.") + fila(r);
            return false;
        }
        if (d.idCuentaContable <= 0) {
            MensajeValidacion += QStringLiteral("No está seleccionada la subcuenta de ventas.") + fila(r);
            return false;
        }
        importesFila(g, r, d);
        d.idCuentaIVA = enteroGuardar(g->cell(14, r));
        d.cantidad = importeDe(g->cell(3, r));
        // The price whole: the line keeps it beyond the four decimals of its
        // amounts when it has more.
        d.precioUnitario = qv::sales::precioDe(g->cell(4, r)).toDouble();
        d.tieneRetenciones = bandera(g->cell(15, r));
        d.esExenta = bandera(g->cell(16, r));
        d.porcentajeIVA = importeDe(g->cell(17, r));
        d.porcentajeRetIVA = importeDe(g->cell(18, r));
        d.porcentajeRetISR = importeDe(g->cell(19, r));
        d.porcentajeIEPS = importeDe(g->cell(23, r));
        d.uniMedProducto = g->cell(30, r).trimmed();
        d.numRecepcion = g->cell(32, r).trimmed();
        d.idCatProdServ = enteroGuardar(g->cell(35, r));
        d.idCatClaveUnidad = enteroGuardar(g->cell(36, r));
        d.esTasaCero = bandera(g->cell(37, r));
        d.idCatObjImp = enteroGuardar(g->cell(38, r));
        d.porcRetLoc = importeDe(g->cell(40, r));
        // A new concept's line names the concept it came from (another
        // customer's, or none): the keys go to the concept registered below.
        if (!redaccionNueva && d.idProducto > 0 && d.idCatProdServ > 0 && d.idCatClaveUnidad > 0) {
            const std::tuple<int, int, int> clave{d.idProducto, d.idCatProdServ, d.idCatClaveUnidad};
            if (clavesPuestas.insert(clave).second &&
                func->AltaProductoClave(d.idProducto, d.idCatProdServ, d.idCatClaveUnidad) <= 0) {
                MensajeValidacion += func->MensajeError + fila(r);
                return false;
            }
        }
        if (d.esExenta || d.esTasaCero || (RFCCliente == RFCExtranjero && total > Currency())) {
            if (d.iva > Currency()) {
                MensajeValidacion += QStringLiteral("Este producto debe estar exento de IVA, verifique.") + fila(r);
                return false;
            }
        } else if (total > Currency()) {
            if (d.iva <= Currency()) {
                MensajeValidacion += QStringLiteral("Este producto debe tener IVA, verifique.") + fila(r);
                return false;
            }
            if (d.idCuentaIVA < 1) {
                MensajeValidacion += QStringLiteral("No está seleccionada la subcuenta de IVA, verifique.") + fila(r);
                return false;
            }
        }
        QString descripcion = g->cell(2, r);
        while (descripcion.endsWith(QLatin1Char(' '))) descripcion.chop(1);
        d.descripcion = descripcion;
        bool redaccion = false;
        if (redaccionNueva) {
            // The customer's new concept, registered here inside the save.
            // The code its line shows is only the number proposed: kept when
            // no concept of the customer holds it, else the next free one
            // (another line of this invoice, or another clerk's meanwhile).
            const QString codigo = g->cell(34, r).trimmed();
            bool numerico = true;
            const qint64 propuesto = codigo.isEmpty() ? 0 : codigo.toLongLong(&numerico);
            if (!numerico) {
                MensajeValidacion += QStringLiteral("El código de la redacción no es un número: ") + codigo + fila(r);
                return false;
            }
            qint64 numero = 0;
            // Made with the line's text as typed: the description the
            // product is left with once its line is saved.
            d.idProducto = AltaRedaccionDelCliente(propuesto, numero, g->cell(2, r), d.idCuentaContable, IDCliente,
                                                   TipoProducto, TipoPersona, FechaHoraFactura);
            if (d.idProducto <= 0) {
                MensajeValidacion += func->MensajeError + QStringLiteral(" la redacción") + fila(r);
                return false;
            }
            d.numProducto = int(numero);
            // The concept keeps the SAT key and unit of its line: the next
            // document that picks it offers them again.
            if (d.idCatProdServ > 0 && d.idCatClaveUnidad > 0 &&
                func->AltaProductoClave(d.idProducto, d.idCatProdServ, d.idCatClaveUnidad) <= 0) {
                MensajeValidacion += func->MensajeError + fila(r);
                return false;
            }
            if (const QString aviso = qv::db::Numbering::takenNotice(propuesto, numero, QStringLiteral("la redacción"));
                !aviso.isEmpty())
                AvisosRedaccion << aviso;
            RedaccionesRegistradas.push_back({r, d.idProducto, numero});
            redaccion = true;
        }
        d.subtotalAntRet = d.subtotal + d.iva;
        d.fechaRegistro = FechaHoraFactura;
        d.usuario = dbmAdministrativo->NomUsuario;
        lineas.push_back({d, false, {}});
        LineasGuardadas.push_back(qv::sales::lineaAsiento(d));
        filasLineas.push_back(r);
        if (!UsaCatalogoProductos && !redaccion) {
            if (!descripciones.contains(d.idProducto)) ordenDescripciones << d.idProducto;
            descripciones.insert(d.idProducto, g->cell(2, r));
        }
        if (falla(PasoGuardado::Detalle, r)) return false;
    }
    if (antesDeEscribir) antesDeEscribir();
    if (!lineas.empty()) {
        std::vector<Tfunc::IdsLineaFactura> ids;
        int rechazada = 0;
        // The invoice was written in this unit of work and has no line
        // yet: its lines take 1, 2, ... without reading it.
        const int guardadas = func->AltaFacturaDetallesElec(IDFactura, lineas, ids, &rechazada, false, true);
        if (guardadas < 1 || ids.size() != lineas.size()) {
            MensajeValidacion += func->MensajeError;
            return false;
        }
        for (std::size_t i = 0; i < ids.size(); ++i)
            g->setCell(31, filasLineas[i], QString::number(ids[i].idFacturaDetalle));
        IDFacturaDetalle = ids.back().idFacturaDetalle;
    }
    for (int idProducto : ordenDescripciones)
        func->ActualizaDescripcionProducto(idProducto, descripciones.value(idProducto));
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
