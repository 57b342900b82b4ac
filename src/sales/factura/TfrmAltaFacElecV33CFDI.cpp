// The invoice's CFDI: the 4.0 and 3.3 builders fill the comprobante from the
// window, and the stamping road (TimbradoCFDI) seals it, adds the
// complements, writes the files, has the provider stamp it and keeps the
// result.  An invoice whose stamp did not come back stays saved: "Timbrar"
// builds, seals and stamps it again for the same invoice and folio.
#include "cfdi/TCFD.h"
#include "cfdi/bindings/CartaPorte20_Intf.h"
#include "cfdi/bindings/CartaPorte20_Obj.h"
#include "cfdi/bindings/CartaPorte31_Intf.h"
#include "cfdi/bindings/CartaPorte31_Obj.h"
#include "cfdi/bindings/ComercioExterior20_Intf.h"
#include "cfdi/bindings/ComercioExterior20_Obj.h"
#include "cfdi/bindings/ComplementoComExt_Obj.h"
#include "cfdi/bindings/ComplementoComExterior_Intf.h"
#include "cfdi/bindings/ImpuestoLocal_Intf.h"
#include "cfdi/bindings/ImpuestoLocal_Obj.h"
#include "cfdi/bindings/NotariosPublicos_Intf.h"
#include "cfdi/bindings/NotariosPublicos_Obj.h"
#include "cfdi/bindings/cfdv3340.h"
#include "cfdi/bindings/detallista_Intf.h"
#include "cfdi/bindings/detallista_Obj.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "data/Tstp.h"
#include "documents/AjustesTimbrado.h"
#include "documents/CFDIRelacionado.h"
#include "documents/CFDIVenta.h"
#include "documents/ComplementoCartaPorte.h"
#include "documents/FormatosFactura.h"
#include "documents/ModeloLineasVenta.h"
#include "documents/TimbradoSellado.h"
#include "documents/XmlGuardado.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "sales/factura/CFDIFactura.h"
#include "sales/factura/FolioVentanaFactura.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "ui_TfrmAltaFacElecV33.h"

#include <QGridLayout>
#include <QHash>
#include <QPushButton>
#include <algorithm>
#include <exception>
#include <memory>
#include <optional>

using namespace cfdv3340;
using qv::Currency;
using qv::sales::importeDe;

std::function<void(TimbradoCFDI::Opciones &)> TfrmAltaFacElecV33::AjustarTimbrado;

namespace {

bool tabVisible(QTabWidget *tabs, QWidget *tab) {
    const int i = tabs->indexOf(tab);
    return i >= 0 && tabs->isTabVisible(i);
}

}  // namespace

bool TfrmAltaFacElecV33::DocumentoCFDI(TfrmAltaFacElecV33 &w) {
    return CFDIFactura(w).GenerarCFDIFactura();
}

bool CFDIFactura::GenerarCFDIFactura() {
    w.FallaTimbrado = false;
    w.HuboError = false;
    FolioVentanaFactura(w).CargarLlave();
    if (w.HuboError) return false;
    const QString v = w.VersionCFDI.trimmed();
    if (v == QLatin1String("3.3")) return GenerarCFDI33(true);
    if (v == QLatin1String("4.0")) return GenerarCFDI40(true);
    return true;
}

bool CFDIFactura::GenerarCFDI40(bool timbrar) {
    return GenerarCFDI(true, timbrar);
}

bool CFDIFactura::GenerarCFDI33(bool timbrar) {
    return GenerarCFDI(false, timbrar);
}

std::optional<qv::sales::DocumentoVenta> CFDIFactura::DocumentoFactura(bool v40) {
    if (w.IDFactura <= 0) return DocumentoCapturado(v40);
    QString error;
    std::optional<qv::sales::DocumentoVenta> d = qv::sales::leeFacturaGuardada(
        func->Conexion(), w.IDFactura, {dbmAdministrativo->PrecioConImpuesto || (!v40 && w.EsRuzuvazivi)}, &error);
    if (!d) {
        w.MensajeValidacion += QLatin1Char(' ') + error + QLatin1Char(' ');
        w.HuboError = true;
        return std::nullopt;
    }
    return d;
}

qv::sales::DocumentoVenta CFDIFactura::DocumentoCapturado(bool v40) {
    auto *u = w.ui.get();
    using C = qv::sales::ColumnaVenta;
    const qv::sales::ModeloLineasVenta *lineas = qv::sales::ModeloLineasVenta::de(u->grdDetalleFactura);
    qv::sales::DocumentoVenta d;
    d.version = w.VersionCFDI.trimmed();
    d.serie = w.Serie;
    d.folio = w.NumFactura;
    d.fecha = u->dtpFecha->dateTime();
    d.formaPago = w.CveFormaPago;
    d.condicionesDePago = w.CondPago;
    d.metodoPago = w.CveMetodoPago;
    d.usoCFDI = w.CveUsoCFDI;
    d.lugarExpedicion = w.LugarExpedicion;
    d.exportacion = w.CveExportacion;
    d.tipoMoneda = w.TipoMoneda;
    d.tipoCambio = w.TipoCambio;
    d.emisor = {u->edtRFCEmpresa->text(), u->edtNomEmpresa->text(), w.CveRegimenEmpresa, {}};
    d.receptor = {w.RFCCliente, w.NomCliente, w.CveRegimenCliente, w.CPCliente};
    if (v40 && u->chkEsFacGlobal->isChecked())
        d.global = qv::sales::InformacionGlobal{w.CvePeriodicidad, w.CveMeses, w.AnioFacGlobal};
    d.cuentaPredial = u->edtNumPredial->text().trimmed();
    d.complementos.impuestosLocales = w.TieneImpLocal || w.ImpLocal > Currency();

    const bool ruzu = !v40 && w.EsRuzuvazivi;
    for (int r = 1; r <= lineas->ultima(); ++r) {
        if (lineas->vacia(r)) continue;
        qv::sales::LineaDocumento l = lineas->linea(r);
        // The sale under the Ruzuvazivi rule states the price and the base
        // before the IEPS; with prices taxes included (and under that rule)
        // the concept's number is the line's detail id.
        if (ruzu) {
            l.valorUnitario = qv::sales::precioDe(lineas->texto(r, C::PrecioSinIEPS));
            l.base = lineas->importe(r, C::SubtotalSinIEPS).rounded(4);
        }
        if (dbmAdministrativo->PrecioConImpuesto || ruzu)
            l.noIdentificacion = QString::number(qint64(lineas->importe(r, C::IDFacturaDetalle).toDouble()));
        if (l.impLocal > Currency()) d.complementos.impuestosLocales = true;
        d.lineas.push_back(l);
    }
    d.sumaTotales();
    d.sumaTasas();

    d.tieneRelacionados = w.TieneCFDIRel;
    d.tipoRelacion = w.CveTipoRelacion.trimmed();
    if (w.TieneCFDIRel) {
        qv::ui::Grid *gr = u->grdCFDIRel;
        for (int r = 1; r < gr->rowCount(); ++r) {
            const QString uuid = gr->cell(qv::sales::RelUUID, r).trimmed();
            if (!uuid.isEmpty())
                d.relacionados.push_back({gr->colCount() > qv::sales::RelCveTipoRelacion ? gr->cell(qv::sales::RelCveTipoRelacion, r).trimmed() : QString(), uuid});
        }
    }
    return d;
}

bool CFDIFactura::GenerarCFDI(bool v40, bool timbrar) {
    auto *u = w.ui.get();
    const std::optional<qv::sales::DocumentoVenta> documento = DocumentoFactura(v40);
    if (!documento) return false;
    qv::sales::CFDIVenta armado = qv::sales::cfdiVenta(*documento, v40);
    if (!armado) {
        w.MensajeValidacion = armado.error;
        w.HuboError = true;
        return false;
    }
    w.SerieFolioDocumento = armado.serieFolio;
    std::unique_ptr<TCFD> cfd = std::move(armado.cfd);
    const bool global = v40 && documento->global.has_value();

    // The carta porte of a 4.0 invoice is 3.1, read back from the rows the
    // save stored, as the waybill's is; an address the SAT's catalogues
    // refuse stops the document before it is sealed.
    std::optional<qv::sales::CartaPorteCFDI> cartaPorte31;
    if (v40 && w.ConCartaPorte && tabVisible(u->pgcFactura, u->tbsCartaPorte) && w.IDFactura > 0) {
        QString rechazo;
        cartaPorte31 = qv::sales::cartaPorteGuardada(func->Conexion(), w.IDFactura, &rechazo);
        if (!cartaPorte31) {
            w.MensajeValidacion += rechazo.isEmpty()
                                       ? QStringLiteral(" No se encontró la carta porte guardada con la factura. ")
                                       : QLatin1Char(' ') + rechazo + QStringLiteral(". ");
            w.HuboError = true;
            return false;
        }
    }

    // The SAT refuses a foreign-trade good that names no concept of the
    // document.  The save checks the goods before it writes anything; (&w)
    // is the last guard, on the document as built, before anything is
    // sealed (a number another clerk took meanwhile, a line that states its
    // detail's id, the "Timbrar" of a saved invoice).
    const bool comercioExterior = w.TieneComercioExterior && tabVisible(u->pgcFactura, u->tbsComplComExt);
    if (comercioExterior && !MercanciasConConcepto(*documento)) {
        w.HuboError = true;
        return false;
    }
    if (comercioExterior && !DolaresComercioExteriorCuadran(*documento)) {
        w.HuboError = true;
        return false;
    }
    // The 3.3 road's carta porte 2.0 from the tab, its addresses in the SAT's
    // keys as the 4.0 road's (a refused address stops it before the seal).
    if (!v40 && w.ConCartaPorte && tabVisible(u->pgcFactura, u->tbsCartaPorte) && !DomiciliosCartaPorte20()) {
        w.HuboError = true;
        return false;
    }

    // Seal, complements, files, stamp and storage.
    TimbradoCFDI::Opciones o = OpcionesTimbrado(w.VersionCFDI);
    o.sellar = !w.LlaveBase64.isEmpty();
    o.serieFolio = w.SerieFolioDocumento;
    o.anioGlobal = global ? documento->global->anio : 0;
    if (!timbrar) o.sufijoSinTimbrar = TimbradoCFDI::kSufijoVistaPrevia;
    if (w.AjustarTimbrado) w.AjustarTimbrado(o);
    TimbradoCFDI road(o);
    ConectarAlmacenes(road);

    const auto termina = [&](bool ok) {
        w.CadenaOriginal = road.CadenaOriginal();
        w.NomArchivo = road.NomArchivo;
        w.ArchivoXMLSinTimbrar = road.ArchivoXMLSinTimbrar;
        if (!ok) {
            w.MensajeValidacion += road.MensajeError;
            w.HuboError = true;
        }
        return ok;
    };
    if (!road.SellarPrimero(*cfd)) return termina(false);
    if (v40) {
        if (w.TieneImpLocal || w.ImpLocal > Currency() || documento->complementos.impuestosLocales)
            road.AgregarComplemento(*cfd, [this](TCFD &e) {
                LlenarImpuestosLocales();
                ImpuestoLocal_Obj::ImpuestoLocal().AgregarAComprobante(e);
            });
        // CFDI 4.0 takes foreign trade 2.0 only.
        if (comercioExterior)
            road.AgregarComplemento(*cfd, [this](TCFD &e) {
                LlenarComercioExterior20();
                ComercioExterior20_Obj::ComercioExterior20().AgregarAComprobante(e);
            });
        if (cartaPorte31)
            road.AgregarComplemento(*cfd, [&cartaPorte31](TCFD &e) {
                CartaPorte31_Obj::TCartaPorte31 holder;
                qv::sales::llenaCartaPorte31(*cartaPorte31, holder);
                holder.AgregarAComprobante(e);
            });
    } else {
        if (w.EsNotaria && tabVisible(u->pgcFactura, u->tbsNotarios))
            road.AgregarComplemento(*cfd, [this](TCFD &e) {
                LlenarNotarios();
                NotariosPublicos_Obj::NotariosPublicos().AgregarAComprobante(e);
            });
        if (comercioExterior)
            road.AgregarComplemento(*cfd, [this](TCFD &e) {
                LlenarComercioExterior();
                ComplementoComExt_Obj::ComplementoComExt().AgregarAComprobante(e);
            });
        if (w.ConCartaPorte && tabVisible(u->pgcFactura, u->tbsCartaPorte))
            road.AgregarComplemento(*cfd, [this](TCFD &e) {
                LlenarCartaPorte20();
                if (CartaPorte20) CartaPorte20->AgregarAComprobante(e);
            });
        if (w.TieneDetallista && u->chkDetallista->isChecked())
            road.AgregarComplemento(*cfd, [this](TCFD &e) {
                LlenarDetallista();
                detallista_Obj::Detallista().AgregarAComprobante(e);
            });
    }
    if (!road.EscribirSinTimbrar(*cfd)) return termina(false);
    if (timbrar) {
        u->mmoXML->clear();
        if (!road.Timbrar(*cfd)) {
            w.FallaTimbrado = true;
            if (!road.ResumenFalla.isEmpty()) {
                u->mmoXML->setPlainText(road.ResumenFalla);
                u->btnGuardarError->setVisible(true);
            }
            return termina(false);
        }
        TomarTimbre(road);
        // Stamped but not recorded: the window keeps the stamp and its next
        // action records it; the invoice is never deleted nor stamped again.
        if (road.SinRegistrar.hay()) {
            w.TimbrePendiente = road.SinRegistrar;
            return termina(false);
        }
        // Stamped and recorded, but a file of it is missing: the user is told.
        if (!road.MensajeError.isEmpty()) qv::ui::message(road.MensajeError, qv::ui::Icon::Warning);
    }
    road.LeerTimbre(*cfd);
    TomarTimbre(road);
    termina(true);
    return true;
}

void CFDIFactura::TomarTimbre(const TimbradoCFDI &road) {
    if (!road.UUID.isEmpty()) w.UUID = road.UUID;
    if (road.FechaTimbrado.isEmpty()) return;
    w.FechaTimbradoCFDI = road.FechaTimbrado;
    w.Sello = road.SelloCFD;
    w.NoCertificadoSAT = road.NoCertificadoSAT;
    w.SelloSAT = road.SelloSAT;
    w.FechaHoraTimbrado = func->ConvierteFechaCFDI(w.FechaTimbradoCFDI);
}

bool CFDIFactura::RegistrarTimbrePendiente() {
    TimbradoCFDI road(OpcionesTimbrado(w.TimbrePendiente.version));
    ConectarAlmacenes(road);
    if (!road.Registrar(w.TimbrePendiente)) {
        w.MensajeValidacion += road.MensajeError;
        w.HuboError = true;
        return false;
    }
    w.TimbrePendiente = {};
    w.NomArchivo = road.NomArchivo;
    TomarTimbre(road);
    if (!road.MensajeError.isEmpty()) qv::ui::message(road.MensajeError, qv::ui::Icon::Warning);
    return true;
}

bool CFDIFactura::RegistrarDatosTimbre(const QString &version) {
    if (w.TimbreRegistrado || w.UUID.trimmed().isEmpty()) {
        w.DatosTimbrePendientes = false;
        return true;
    }
    const bool falla = TimbradoCFDI::FallaRegistro && TimbradoCFDI::FallaRegistro(TimbradoCFDI::PasoRegistro::Timbre);
    w.IDFacturaTimbrado = falla
                              ? 0
                              : func->AltaFacturaTimbrado(w.IDFactura, w.IDPAC, w.IDEmpresaFolio, version, w.UUID,
                                                          w.FechaTimbradoCFDI, w.Sello, w.NoCertificadoSAT, w.SelloSAT);
    w.TimbreRegistrado = w.IDFacturaTimbrado > 0;
    w.DatosTimbrePendientes = !w.TimbreRegistrado;
    w.VersionDatosTimbre = version;
    if (w.DatosTimbrePendientes)
        w.MensajeValidacion +=
            TimbradoCFDI::AvisoDatosTimbre(QStringLiteral("La factura quedó timbrada"), w.UUID,
                                           falla ? QStringLiteral("falla provocada.") : func->MensajeError);
    return w.TimbreRegistrado;
}

// ------------------------------------------------------------ the stamping road's settings

TimbradoCFDI::Opciones CFDIFactura::OpcionesTimbrado(const QString &version) const {
    TimbradoCFDI::Opciones o = TimbradoCFDI::ParaFactura(version, dbmAdministrativo->NomArchivoRFC);
    qv::sales::aplicaAjustesTimbrado(
        o, {w.RutaCertificado + w.ui->edtCertificado->text().trimmed(),
            w.RutaCertificado + w.ui->edtLlave->text().trimmed(), w.ClaveLlave, w.RutaSalida, w.RutaPrograma, w.NomPAC,
            w.RFCEmpresa, w.UserIDPAC, w.UserPassPAC, w.URLTimbrado, w.URLTimbradoResp});
    return o;
}

void CFDIFactura::ConectarAlmacenes(TimbradoCFDI &road) {
    auto *u = w.ui.get();
    const int idFactura = w.IDFactura;
    road.AlmacenarXML = TimbradoCFDI::AlmacenPorProcedimiento(stp->AltaFacXML, QStringLiteral("pIDFactura"), idFactura);
    road.AlmacenarSellado = qv::sales::almacenSellado(func->Conexion(), qv::sales::DocumentoXml::Factura, idFactura);
    road.SelladoGuardado = qv::sales::lectorSellado(func->Conexion(), qv::sales::DocumentoXml::Factura, idFactura);
    road.AlmacenarUUID = [idFactura](const QString &uuid) { return func->ActualizarFac(idFactura, uuid) > 0; };
    const QString version = road.opciones().version;
    road.AlmacenarTimbre = [&w = w, idFactura, version](const TimbradoCFDI::Timbre &t) {
        w.IDFacturaTimbrado = func->AltaFacturaTimbrado(idFactura, w.IDPAC, w.IDEmpresaFolio, version, t.uuid, t.fecha,
                                                        t.selloCFD, t.noCertificadoSAT, t.selloSAT);
        w.TimbreRegistrado = w.IDFacturaTimbrado > 0;
        return w.TimbreRegistrado;
    };
    road.XMLGuardado = [idFactura] {
        const qv::sales::XmlGuardado x =
            qv::sales::xmlGuardado(func->Conexion(), qv::sales::DocumentoXml::Factura, idFactura);
        return std::pair{x.xml, x.nombre};
    };
    road.UnidadDeTrabajo = TimbradoCFDI::UnaTransaccion(func->Conexion());
    road.Aviso = [](const QString &texto) { qv::ui::message(texto, qv::ui::Icon::Error); };
    road.Intercambio = [u](const QString &peticion, const QString &respuesta) {
        u->mmoPeticion->setPlainText(peticion);
        u->mmoRespuesta->setPlainText(respuesta);
    };
}

// ------------------------------------------------------------ stamping again

void TfrmAltaFacElecV33::PrepararTimbrado() {
    auto *u = ui.get();
    if (btnTimbrar) return;
    btnTimbrar = new QPushButton(QStringLiteral("&Timbrar"), u->pnlBotonesDoc);
    btnTimbrar->setObjectName(QStringLiteral("btnTimbrar"));
    btnTimbrar->setToolTip(QStringLiteral("Timbra de nuevo la factura guardada que no se timbró"));
    if (auto *l = qobject_cast<QGridLayout *>(u->pnlBotonesDoc->layout())) l->addWidget(btnTimbrar, 0, 6, 1, 2);
    btnTimbrar->setVisible(false);
    QObject::connect(btnTimbrar, &QPushButton::clicked, this,
                     qv::ui::conCapturaNumerica(this, [this] { btnTimbrarClick(); }));
}

void TfrmAltaFacElecV33::btnTimbrarClick() {
    // A stamp already on its way: the waits process events, so a second
    // press lands here while the first one waits.
    if (TimbradoEnCurso || IDFactura <= 0) return;
    TimbradoEnCurso = true;
    struct Fin {
        TfrmAltaFacElecV33 *w;
        ~Fin() { w->TimbradoEnCurso = false; }
    } fin{this};
    auto *u = ui.get();
    HuboError = false;
    MensajeValidacion.clear();
    if (btnTimbrar) btnTimbrar->setEnabled(false);
    TimbreRegistrado = false;
    // A stamp given but not recorded is recorded, never sent again; so is a
    // stamp whose data row could not be written.
    const bool ok = DatosTimbrePendientes             ? CFDIFactura(*this).RegistrarDatosTimbre(VersionDatosTimbre)
                    : TimbrePendiente.hay()           ? CFDIFactura(*this).RegistrarTimbrePendiente()
                    : TimbradoPosterior || SinSellado ? CFDIFactura(*this).TimbrarGuardada()
                    : GenerarDocumento                ? GenerarDocumento(*this)
                                                      : true;
    if (btnTimbrar) btnTimbrar->setEnabled(true);
    if (!ok && (TimbrePendiente.hay() || DatosTimbrePendientes)) {
        qv::ui::message(MensajeValidacion, qv::ui::Icon::Warning);
        return;
    }
    if (!ok) {
        const QString sigue = QStringLiteral("La factura sigue guardada sin timbrar; intente timbrarla de nuevo.");
        qv::ui::message(MensajeValidacion.trimmed().isEmpty() ? sigue : MensajeValidacion + QLatin1Char(' ') + sigue);
        return;
    }
    if (!CFDIFactura(*this).RegistrarDatosTimbre(TimbradoPosterior ? VersionTimbradoPosterior : VersionCFDI)) {
        if (btnTimbrar) btnTimbrar->setVisible(true);
        qv::ui::message(MensajeValidacion, qv::ui::Icon::Warning);
        return;
    }
    func->ActualizaNumLogFactura(IDFactura, 4);
    TimbradoPosterior = false;
    if (btnTimbrar) btnTimbrar->setVisible(false);
    u->btnGuardarError->setVisible(false);
    u->btnCancelarFactura->setVisible(true);
    u->btnVerPDF->setVisible(true);
    u->btnVistaPrevia->setVisible(false);
    qv::ui::message(QStringLiteral("La factura se timbró correctamente"));
    btnLimpiarClick();
}

// ------------------------------------------------------------ the complements the save stores

qv::sales::ComplementosFactura CFDIFactura::ComplementosAGuardar() {
    auto *u = w.ui.get();
    qv::sales::ComplementosFactura c;
    if (w.EsNotaria && tabVisible(u->pgcFactura, u->tbsNotarios)) c.notarios = NotariosAGuardar();
    if (w.TieneComercioExterior && tabVisible(u->pgcFactura, u->tbsComplComExt))
        c.comercioExterior = ComercioExteriorAGuardar();
    if (w.ConCartaPorte && tabVisible(u->pgcFactura, u->tbsCartaPorte)) {
        // The reason a location cannot be described is the save's refusal.
        const qsizetype antes = w.MensajeValidacion.size();
        qv::sales::CartaPorteFactura cp;
        if (CartaPorteAGuardar(cp))
            c.cartaPorte = std::move(cp);
        else
            c.error = w.MensajeValidacion.mid(antes);
        w.MensajeValidacion.truncate(antes);
    }
    return c;
}
