// The electronic document of an invoice: the sales document built from the
// capture, the CFDI sealed and stamped from it, the stamp recorded (also for
// an invoice left saved without it), and the notaries' and foreign-trade
// complements as they are saved beside the invoice (the 3.3 carta porte's
// are in CFDIFacturaCartaPorte.cpp; a saved invoice's complements are built
// from its stored rows, ComplementosCFDIVenta.h).
#include "cfdi/TCFD.h"
#include "cfdi/bindings/NotariosPublicos_Intf.h"
#include "cfdi/bindings/NotariosPublicos_Obj.h"
#include "cfdi/bindings/cfdv3340.h"
#include "data/RedaccionCuenta.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "data/Tstp.h"
#include "documents/AjustesTimbrado.h"
#include "documents/CFDIRelacionado.h"
#include "documents/CFDIVenta.h"
#include "documents/ComplementoCartaPorte.h"
#include "documents/ComplementosCFDIVenta.h"
#include "documents/DolaresComercioExterior.h"
#include "documents/FormatosFactura.h"
#include "documents/ModeloLineasVenta.h"
#include "documents/TimbradoSellado.h"
#include "documents/XmlGuardado.h"
#include "parties/TfrmAltaClientes.h"
#include "parties/TfrmBusquedaClientes.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"
#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Modal.h"
#include "sales/factura/AuxiliaresVentanaFactura.h"
#include "sales/factura/CFDIFactura.h"
#include "sales/factura/ColumnasFactura.h"
#include "sales/factura/FolioVentanaFactura.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "sales/factura/TfrmSelNotarios.h"
#include "sales/factura/ValidacionFactura.h"
#include "shell/menu/TfrmMenuPublico.h"
#include "ui_TfrmAltaFacElecV33.h"

#include <QGridLayout>
#include <QHash>
#include <QPushButton>
#include <QSet>
#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <memory>
#include <optional>

using namespace cfdv3340;
using qv::Currency;
using namespace qv::documents;

using qv::sales::ventana_factura::OrigenAduana;
using qv::sales::ventana_factura::montoOperacion;
using qv::sales::ventana_factura::filaConTexto;

namespace {
// indexOf gives -1 for a page that is not in the tab widget, so such a page counts as hidden.
// Callers pair this with the complement's own flag: a complement whose flag is on but whose tab is
// hidden is left out.
bool tabVisible(QTabWidget *tabs, QWidget *tab) {
    const int i = tabs->indexOf(tab);
    return i >= 0 && tabs->isTabVisible(i);
}

// Entering a firm tells the documents still waiting for their stamp (every
// kind whose sealed copy the database keeps), as a stamp waiting in a file is
// offered when its document is shown.
[[maybe_unused]] const bool avisoTimbresPendientes = [] {
    // The push runs while the program's statics are set up, before any firm is entered; only the
    // callback is registered then. The constant exists so that its initializer runs.
    TfrmMenuPublico::AvisosAlEntrar().push_back([] {
        // The callback looks up the globals each time it is called, and an empty text stands for
        // nothing to tell.
        if (!dbmAdministrativo || !func) return QString();
        return qv::documents::avisoPendientesDeTimbre(
            qv::documents::pendientesDeTimbre(func->Conexion(), dbmAdministrativo->IDEmpresa));
    });
    return true;
}();
}  // namespace

// Clears the failure flags, loads the key and sends the work to GenerarCFDI by version.
// CargarLlave reports a failure through HuboError and not through a result, so the flag has to be
// cleared before the call and read right after it. A version other than 3.3 or 4.0 builds nothing
// and returns true.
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

// With timbrar false the document goes through the same checks and steps, is written with the
// preview suffix, and Timbrar is not called.
bool CFDIFactura::GenerarCFDI40(bool timbrar) {
    return GenerarCFDI(true, timbrar);
}

bool CFDIFactura::GenerarCFDI33(bool timbrar) {
    return GenerarCFDI(false, timbrar);
}

// An invoice without an id is taken from the window; one with an id is read again from its stored
// rows, so what the window shows at that moment does not enter its document. When the read fails,
// the reason goes to MensajeValidacion, HuboError is set and the empty result makes GenerarCFDI
// stop before sealing.
std::optional<qv::documents::DocumentoVenta> CFDIFactura::DocumentoFactura(bool v40) {
    if (w.IDFactura <= 0) return DocumentoCapturado(v40);
    QString error;
    // The flag is the same condition under which DocumentoCapturado numbers the concepts by detail
    // id: prices with taxes included, or the Ruzuvazivi rule on a document that is not 4.0. The
    // two must change together, or a preview and the saved invoice would follow different rules.
    std::optional<qv::documents::DocumentoVenta> d = qv::documents::leeFacturaGuardada(
        func->Conexion(), w.IDFactura, {dbmAdministrativo->PrecioConImpuesto || (!v40 && w.EsRuzuvazivi)}, &error);
    if (!d) {
        w.MensajeValidacion += QLatin1Char(' ') + error + QLatin1Char(' ');
        w.HuboError = true;
        return std::nullopt;
    }
    return d;
}

// Fills the same structure that leeFacturaGuardada returns, so GenerarCFDI handles a preview and a
// saved invoice alike. Header codes come from the values the window keeps, a few texts straight
// from the edits, and the lines from the grid's model.
qv::documents::DocumentoVenta CFDIFactura::DocumentoCapturado(bool v40) {
    auto *u = w.ui.get();
    using C = qv::documents::ColumnaVenta;
    const qv::documents::ModeloLineasVenta *lineas = qv::documents::ModeloLineasVenta::de(u->grdDetalleFactura);
    qv::documents::DocumentoVenta d;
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
    // Only a 4.0 document gets the global block. Its presence is what GenerarCFDI later tests to
    // pass the year on to the stamping options.
    if (v40 && u->chkEsFacGlobal->isChecked())
        d.global = qv::documents::InformacionGlobal{w.CvePeriodicidad, w.CveMeses, w.AnioFacGlobal};
    d.cuentaPredial = u->edtNumPredial->text().trimmed();
    d.ordenCompra = u->edtOrdenCompra->text().trimmed();
    // This is the header's answer only; the loop below also turns the flag on when a single line
    // carries a local tax, and never turns it off.
    d.complementos.impuestosLocales = w.TieneImpLocal || w.ImpLocal > Currency();
    d.complementos.detallista = !v40 && w.TieneDetallista && u->chkDetallista->isChecked();

    const bool ruzu = !v40 && w.EsRuzuvazivi;
    // Lines start at 1 and ultima() is included. Empty rows are skipped, so the concepts may be
    // fewer than the grid's rows and their positions need not match.
    for (int r = 1; r <= lineas->ultima(); ++r) {
        if (lineas->vacia(r)) continue;
        qv::documents::LineaDocumento l = lineas->linea(r);
        // The sale under the Ruzuvazivi rule states the price and the base
        // before the IEPS; with prices taxes included (and under that rule)
        // the concept's number is the line's detail id.
        if (ruzu) {
            l.valorUnitario = qv::documents::precioDe(lineas->texto(r, C::PrecioSinIEPS));
            l.base = lineas->importe(r, C::SubtotalSinIEPS).rounded(4);
        }
        // The id is read as an amount and cut to a whole number before it becomes text, so detail
        // 1523 is stated as "1523" with no decimals. The foreign-trade goods are matched against
        // this text exactly.
        if (dbmAdministrativo->PrecioConImpuesto || ruzu)
            l.noIdentificacion = QString::number(qint64(lineas->importe(r, C::IDFacturaDetalle).toDouble()));
        if (l.impLocal > Currency()) d.complementos.impuestosLocales = true;
        d.lineas.push_back(l);
    }
    // The sums are made once all the lines are in the document; a line added after this point
    // would not be counted in them.
    d.sumaTotales();
    d.sumaTasas();

    d.tieneRelacionados = w.TieneCFDIRel;
    d.tipoRelacion = w.CveTipoRelacion.trimmed();
    // A row without a UUID is ignored. The relation type of a row is read only when the grid has
    // that column; otherwise it stays empty and the document's own tipoRelacion is the one that is
    // filled.
    if (w.TieneCFDIRel) {
        qv::ui::Grid *gr = u->grdCFDIRel;
        for (int r = 1; r < gr->rowCount(); ++r) {
            const QString uuid = gr->cell(qv::documents::RelUUID, r).trimmed();
            if (!uuid.isEmpty())
                d.relacionados.push_back({gr->colCount() > qv::documents::RelCveTipoRelacion ? gr->cell(qv::documents::RelCveTipoRelacion, r).trimmed() : QString(), uuid});
        }
    }
    return d;
}

// Everything up to SellarPrimero can refuse with nothing sealed: reading the document, building
// it, loading the stored complements and checking foreign trade. Then come the first seal, the
// complements, the unstamped file and, if asked, the stamp. A false result always comes with
// HuboError set, and FallaTimbrado is added only when the stamping itself failed, so the caller
// can tell the two apart.
bool CFDIFactura::GenerarCFDI(bool v40, bool timbrar) {
    auto *u = w.ui.get();
    const std::optional<qv::documents::DocumentoVenta> documento = DocumentoFactura(v40);
    if (!documento) return false;
    qv::documents::CFDIVenta armado = qv::documents::cfdiVenta(*documento, v40);
    if (!armado) {
        w.MensajeValidacion = armado.error;
        w.HuboError = true;
        return false;
    }
    w.SerieFolioDocumento = armado.serieFolio;
    // The document leaves armado here, so armado.cfd must not be used from this point on; cfd owns
    // it until the function ends.
    std::unique_ptr<TCFD> cfd = std::move(armado.cfd);
    const bool global = v40 && documento->global.has_value();

    // The complements the stored rows give in full (the lines' local taxes,
    // the carta porte, 3.1 of a 4.0 invoice as the waybill's, 2.0 of a 3.3
    // one) are read from what the save wrote (each retention under the
    // payroll tax's name, the only local tax a line withholds); an address
    // the SAT's catalogues refuse stops the document before it is sealed.
    std::optional<qv::documents::ComplementosCFDIVenta> guardados;
    {
        QString rechazo;
        guardados = qv::documents::complementosCFDIVenta(func->Conexion(), *documento, {}, &rechazo);
        // A saved invoice that shows a carta porte must find it among the stored complements, in
        // the form its version takes: 3.1 for 4.0, 2.0 for 3.3. Otherwise the result is dropped
        // and the block below refuses the document. An invoice without an id has no stored rows
        // yet, so its preview goes on without the waybill.
        if (guardados && !(v40 ? guardados->cartaPorte31 : guardados->cartaPorte20) && w.ConCartaPorte &&
            tabVisible(u->pgcFactura, u->tbsCartaPorte) && w.IDFactura > 0)
            guardados.reset();
        // Two cases arrive here. A filled rechazo is the reason given by the reader; an empty one
        // means the carta porte was captured but was not found in storage, and gets its own text.
        if (!guardados) {
            w.MensajeValidacion += rechazo.isEmpty()
                                       ? QStringLiteral(" No se encontró la carta porte guardada con la factura. ")
                                       : QLatin1Char(' ') + rechazo + QStringLiteral(". ");
            w.HuboError = true;
            return false;
        }
    }

    // The SAT refuses a foreign-trade good that names no concept of the
    // document, or dollars other than its concepts'.  The save checks the
    // goods before it writes anything; this is the last guard, on the
    // document as built, before anything is sealed (a number another clerk
    // took meanwhile, a line that states its detail's id, the "Timbrar" of a
    // saved invoice).  A saved invoice's complement is checked as its rows
    // stored it; a preview's (or one stored before its addresses were
    // kept), as the tab holds it.
    const bool comercioExterior = w.TieneComercioExterior && tabVisible(u->pgcFactura, u->tbsComplComExt);
    // The order of the two checks in the other branch matters. DolaresComercioExteriorCuadran runs
    // only when the goods all name a concept, and on success it fills ValoresDolaresCCE, which
    // ComercioExteriorCapturado reads further down. Without that call the captured complement
    // would take missing or earlier dollar values.
    if (guardados->comercioExterior) {
        const QString faltas = qv::documents::revisaComercioExterior(*guardados->comercioExterior, *documento);
        if (!faltas.isEmpty()) {
            w.MensajeValidacion += faltas;
            w.HuboError = true;
            return false;
        }
    } else if (comercioExterior && (!MercanciasConConcepto(*documento) || !DolaresComercioExteriorCuadran(*documento))) {
        w.HuboError = true;
        return false;
    }
    // Seal, complements, files, stamp and storage.
    TimbradoCFDI::Opciones o = OpcionesTimbrado(w.VersionCFDI);
    // Sealing is asked for only when the key was loaded; an empty LlaveBase64 turns it off.
    o.sellar = !w.LlaveBase64.isEmpty();
    o.serieFolio = w.SerieFolioDocumento;
    o.anioGlobal = global ? documento->global->anio : 0;
    // The suffix gives a preview a file name of its own, so that it is not taken for a document
    // waiting for its stamp.
    if (!timbrar) o.sufijoSinTimbrar = TimbradoCFDI::kSufijoVistaPrevia;
    // The window's hook runs after every other setting, so its changes win, and before the road is
    // built from the options.
    if (w.AjustarTimbrado) w.AjustarTimbrado(o);
    TimbradoCFDI road(o);
    // The stores have to be connected before the first step of the road, since sealing, writing
    // and stamping may call them.
    ConectarAlmacenes(road);

    // Each exit after the road exists passes through here, so the window learns the original chain
    // and the file names on failure as well as on success. The road's message is added to the
    // validation text only on failure; warnings of a successful stamp are shown on their own.
    const auto termina = [&](bool ok) {
        TomarArchivos(road);
        if (!ok) {
            w.MensajeValidacion += road.MensajeError;
            w.HuboError = true;
        }
        return ok;
    };
    if (!road.SellarPrimero(*cfd)) return termina(false);
    // A saved invoice's foreign trade is its stored rows; a preview's (or
    // one stored before its addresses were kept), the tab.
    std::optional<qv::documents::ComercioExteriorCFDI> capturado;
    // comExt points either into guardados or into capturado. Both are declared outside the
    // branches so that the pointer stays valid until the complement is added below.
    const qv::documents::ComercioExteriorCFDI *comExt =
        guardados->comercioExterior ? &*guardados->comercioExterior : nullptr;
    if (!comExt && comercioExterior) comExt = &capturado.emplace(ComercioExteriorCapturado());
    // The version decides which complements can enter. Local taxes and carta porte 3.1 go through
    // the 4.0 branch; notaries, carta porte 2.0 and the retail complement through the 3.3 one.
    // Foreign trade is in both, and the last argument picks its version.
    if (v40) {
        qv::documents::agregaImpuestosLocales(road, *cfd, *guardados);
        // CFDI 4.0 takes foreign trade 2.0 only.
        if (comExt) qv::documents::agregaComercioExterior(road, *cfd, *comExt, true);
        qv::documents::agregaCartaPorte31(road, *cfd, *guardados);
    } else {
        // A saved invoice's notaries are its stored rows; a preview's, the tab.
        if (guardados->notarios)
            qv::documents::agregaNotarios(road, *cfd, *guardados->notarios);
        else if (w.EsNotaria && tabVisible(u->pgcFactura, u->tbsNotarios))
            qv::documents::agregaNotarios(road, *cfd, NotariosCapturados());
        if (comExt) qv::documents::agregaComercioExterior(road, *cfd, *comExt, false);
        qv::documents::agregaCartaPorte20(road, *cfd, *guardados);
        // The retail complement the saved invoice says it carries (a
        // preview's, as chosen), with its stored purchase order.
        qv::documents::agregaDetallista(road, *cfd, *guardados);
    }
    // The document is written before the provider is called, so a stamping that fails leaves a
    // file that OfrecerTimbrado can find later and send without building the invoice again.
    if (!road.EscribirSinTimbrar(*cfd)) return termina(false);
    if (timbrar) {
        u->mmoXML->clear();
        // ResumenFalla is shown in the XML box, which was cleared just before so that an older
        // text is not mistaken for this answer. The button to save the error appears only when
        // there is something to save.
        if (!road.Timbrar(*cfd)) {
            w.FallaTimbrado = true;
            if (!road.ResumenFalla.isEmpty()) {
                u->mmoXML->setPlainText(road.ResumenFalla);
                u->btnGuardarError->setVisible(true);
            }
            return termina(false);
        }
        // The stamp is taken before asking whether it was recorded, so that the window holds the
        // UUID even when the database refused it.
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
    // Runs for a preview too. Taking the stamp a second time changes nothing when the road has
    // none, because TomarTimbre keeps the window's values where the road's are empty.
    road.LeerTimbre(*cfd);
    TomarTimbre(road);
    termina(true);
    return true;
}

// The UUID and the rest are guarded apart: a road that brings a UUID but no stamping date updates
// the UUID alone and leaves the seals, the certificate number and the dates as they were.
void CFDIFactura::TomarTimbre(const TimbradoCFDI &road) {
    if (!road.UUID.isEmpty()) w.UUID = road.UUID;
    if (road.FechaTimbrado.isEmpty()) return;
    w.FechaTimbradoCFDI = road.FechaTimbrado;
    w.Sello = road.SelloCFD;
    w.NoCertificadoSAT = road.NoCertificadoSAT;
    w.SelloSAT = road.SelloSAT;
    w.FechaHoraTimbrado = func->ConvierteFechaCFDI(w.FechaTimbradoCFDI);
}

// Copies what the road holds at that moment, which may be partly empty when an early step failed.
void CFDIFactura::TomarArchivos(const TimbradoCFDI &road) {
    w.CadenaOriginal = road.CadenaOriginal();
    w.NomArchivo = road.NomArchivo;
    w.ArchivoXMLSinTimbrar = road.ArchivoXMLSinTimbrar;
}

// Records a stamp that was obtained but not stored, without contacting the provider. The options
// are built with the version kept in the stamp itself, not the one the window shows. On failure
// TimbrePendiente stays as it is, so the user's next action can try again; it is emptied only
// after Registrar succeeds.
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
    // Registrar can succeed and still leave a message, which is shown as a warning and does not
    // change the result.
    if (!road.MensajeError.isEmpty()) qv::ui::message(road.MensajeError, qv::ui::Icon::Warning);
    return true;
}

// Stores the stamp's data for the current invoice. It does nothing and returns true when the data
// are already recorded or there is no UUID, so calling it again does not add a second record. On
// failure the pending flag stays on and the version is kept in VersionDatosTimbre beside it.
bool CFDIFactura::RegistrarDatosTimbre(const QString &version) {
    if (w.TimbreRegistrado || w.UUID.trimmed().isEmpty()) {
        w.DatosTimbrePendientes = false;
        return true;
    }
    // FallaRegistro is an optional hook that forces this step to fail. When it says so, the
    // database is not called and the id is set to 0, which takes the same path as a real refusal.
    const bool falla = TimbradoCFDI::FallaRegistro && TimbradoCFDI::FallaRegistro(TimbradoCFDI::PasoRegistro::Timbre);
    w.IDFacturaTimbrado = falla
                              ? 0
                              : func->AltaFacturaTimbrado(w.IDFactura, w.IDPAC, w.IDEmpresaFolio, version, w.UUID,
                                                          w.FechaTimbradoCFDI, w.Sello, w.NoCertificadoSAT, w.SelloSAT);
    // An id above zero is the only sign of success; the pending flag is always its opposite from
    // here on.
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
    // Starts from the invoice defaults of the given version and lays the window's settings over
    // them. The caller still has to set serieFolio, which names the files and is not filled here.
    TimbradoCFDI::Opciones o = TimbradoCFDI::ParaFactura(version, dbmAdministrativo->NomArchivoRFC);
    // The values go by position: certificate path, key path, key password, output folder and so
    // on. Exchanging two texts would still compile, so keep the order in step with the structure.
    // The folder is joined to the file name as it is, with no separator added.
    qv::documents::aplicaAjustesTimbrado(
        o, {w.RutaCertificado + w.ui->edtCertificado->text().trimmed(),
            w.RutaCertificado + w.ui->edtLlave->text().trimmed(), w.ClaveLlave, w.RutaSalida, w.RutaPrograma, w.NomPAC,
            w.RFCEmpresa, w.UserIDPAC, w.UserPassPAC, w.URLTimbrado, w.URLTimbradoResp});
    return o;
}

// Gives the road its ways to read and write the database, to warn and to show the exchange. The
// invoice id is copied now, so call this once IDFactura has its final value; a road connected
// earlier would go on writing to the old id. The callbacks keep the window and its controls by
// reference or pointer, so the road must not outlive the window.
void CFDIFactura::ConectarAlmacenes(TimbradoCFDI &road) {
    auto *u = w.ui.get();
    const int idFactura = w.IDFactura;
    road.AlmacenarXML = TimbradoCFDI::AlmacenPorProcedimiento(stp->AltaFacXML, QStringLiteral("pIDFactura"), idFactura);
    road.AlmacenarSellado = qv::documents::almacenSellado(func->Conexion(), qv::documents::DocumentoXml::Factura, idFactura);
    road.SelladoGuardado = qv::documents::lectorSellado(func->Conexion(), qv::documents::DocumentoXml::Factura, idFactura);
    road.AlmacenarUUID = [idFactura](const QString &uuid) { return func->ActualizarFac(idFactura, uuid) > 0; };
    const QString version = road.opciones().version;
    // The invoice id and the version are fixed when the road is connected, while the provider's
    // and the folio's ids are read from the window when the stamp is stored. The window's
    // TimbreRegistrado changes here, inside the road's own recording step, which is why
    // RegistrarDatosTimbre later finds nothing to do.
    road.AlmacenarTimbre = [&w = w, idFactura, version](const TimbradoCFDI::Timbre &t) {
        w.IDFacturaTimbrado = func->AltaFacturaTimbrado(idFactura, w.IDPAC, w.IDEmpresaFolio, version, t.uuid, t.fecha,
                                                        t.selloCFD, t.noCertificadoSAT, t.selloSAT);
        w.TimbreRegistrado = w.IDFacturaTimbrado > 0;
        return w.TimbreRegistrado;
    };
    // The stored XML is read when the road asks for it, not when it is connected, so it includes
    // what was saved in between.
    road.XMLGuardado = [idFactura] {
        const qv::documents::XmlGuardado x =
            qv::documents::xmlGuardado(func->Conexion(), qv::documents::DocumentoXml::Factura, idFactura);
        return std::pair{x.xml, x.nombre};
    };
    road.UnidadDeTrabajo = TimbradoCFDI::UnaTransaccion(func->Conexion());
    road.Aviso = [](const QString &texto) { qv::ui::message(texto, qv::ui::Icon::Error); };
    road.Intercambio = [u](const QString &peticion, const QString &respuesta) {
        u->mmoPeticion->setPlainText(peticion);
        u->mmoRespuesta->setPlainText(respuesta);
    };
}

// ------------------------------------------------------------ the complements the save stores

qv::documents::ComplementosFactura CFDIFactura::ComplementosAGuardar() {
    // Collects what the save writes beside the invoice. A complement is taken only when its flag
    // is on and its tab is visible; the others stay empty.
    auto *u = w.ui.get();
    qv::documents::ComplementosFactura c;
    if (w.EsNotaria && tabVisible(u->pgcFactura, u->tbsNotarios)) c.notarios = NotariosAGuardar();
    if (w.TieneComercioExterior && tabVisible(u->pgcFactura, u->tbsComplComExt))
        c.comercioExterior = ComercioExteriorAGuardar();
    if (w.ConCartaPorte && tabVisible(u->pgcFactura, u->tbsCartaPorte)) {
        // The reason a location cannot be described is the save's refusal.
        const qsizetype antes = w.MensajeValidacion.size();
        qv::documents::CartaPorteFactura cp;
        if (CartaPorteAGuardar(cp))
            c.cartaPorte = std::move(cp);
        else
            c.error = w.MensajeValidacion.mid(antes);
        w.MensajeValidacion.truncate(antes);
    }
    return c;
}

// ---------------------------------------------------------------------------
// The complement (1.1 on 3.3, 2.0 on 4.0) and its records, from the values the
// check took and the goods grid.

// The complement as the tab states it: the keys the check took, the
// addresses as typed (the addressee's from its record) and the goods grid.
qv::documents::ComercioExteriorCFDI CFDIFactura::ComercioExteriorCapturado() const {
    // Takes the addresses and tax ids from ComercioExteriorAGuardar, so that the preview and the
    // stored records state them alike, and adds the SAT keys in place of the ids. The dollars are
    // not the typed ones but those DolaresComercioExteriorCuadran worked out, so that check has to
    // have succeeded first.
    auto *u = w.ui.get();
    const qv::documents::ComercioExteriorFactura g = ComercioExteriorAGuardar();
    qv::documents::ComercioExteriorCFDI x;
    x.motivoTraslado = w.CveMotivoTraslado;
    x.tipoOperacion = w.CveTipoOperacion;
    x.clavePedimento = w.CveClavePedimento;
    x.incoterm = w.CveIncoterm;
    x.numCertificadoOrigen = u->edtNumCertOrigen->text().trimmed();
    x.numExportador = u->edtNumExportador->text().trimmed();
    x.tipoCambioUSD = w.TipoCambioUSD;
    x.emisor = g.domicilioEmisor;
    x.receptor = g.domicilioReceptor;
    x.destinatario = g.domicilioDestinatario;
    x.nomDestinatario = g.nomDestinatario;
    x.numRegIdTrib = g.numRegIdTrib;
    x.numRegIdTribReceptor = g.numRegIdTribReceptor;
    const qv::ui::Grid *grid = u->grdAduanas;
    // Counts only the rows that name a good, because ValoresDolaresCCE was built by skipping the
    // same rows. With goods in rows 1 and 3 and row 2 blank, row 3 takes the value at index 1.
    // Both loops must keep the same test or the dollars would move to another good.
    std::size_t mercancia = 0;
    for (int r = 1; r < grid->rowCount(); ++r) {
        if (grid->cell(CENoIdentificacion, r).trimmed().isEmpty()) continue;
        const Currency dolares = mercancia < w.ValoresDolaresCCE.size() ? w.ValoresDolaresCCE[mercancia] : Currency();
        ++mercancia;
        // The total is added up from the goods' own values and not read from the edit, so goods of
        // 100.00 and 50.50 always state 150.50.
        x.totalUSD += dolares;
        qv::documents::ComercioExteriorCFDI::Mercancia m;
        m.noIdentificacion = grid->cell(CENoIdentificacion, r).trimmed();
        m.fraccionArancelaria = grid->cell(CEFraccion, r).trimmed();
        m.cantidadAduana = importeDe(grid->cell(CECantidad, r));
        m.unidadAduana = grid->cell(CECveUnidad, r).trimmed();
        m.valorUnitarioAduana = importeDe(grid->cell(CEValorAduana, r));
        m.valorDolares = dolares;
        // The descriptions are looked up by the good's trimmed number; a number without any gives
        // an empty list, and two rows with the same number get the same descriptions.
        for (const TfrmAltaFacElecV33::DescripcionComExt &d : w.DescripcionesComExt.value(m.noIdentificacion))
            m.descripciones.push_back({d.marca, d.modelo, d.subModelo, d.numeroSerie});
        x.mercancias.push_back(std::move(m));
    }
    return x;
}

// Works out from the document's concepts the dollars each good must state and compares them, and
// the typed total, with what the user entered. It is a check with an effect: on success it leaves
// the due values in ValoresDolaresCCE, in the order of the grid's goods.
bool CFDIFactura::DolaresComercioExteriorCuadran(const qv::documents::DocumentoVenta &documento) {
    auto *u = w.ui.get();
    const qv::ui::Grid *g = u->grdAduanas;
    std::vector<qv::documents::MercanciaDolares> mercancias;
    for (int r = 1; r < g->rowCount(); ++r)
        if (!g->cell(CENoIdentificacion, r).trimmed().isEmpty())
            mercancias.push_back({g->cell(CENoIdentificacion, r).trimmed(), importeDe(g->cell(CEValorDolares, r))});
    const Currency tipoCambioUSD = importeDe(u->edtTipoCambioUSD->text());
    // The rate is read from the edit and must be above zero before the conversion uses it; an
    // empty, zero or negative one stops here with its own message.
    if (tipoCambioUSD <= Currency()) {
        w.MensajeValidacion += QStringLiteral(" Debe capturar el tipo de cambio USD en comercio exterior. ");
        return false;
    }
    const qv::documents::DolaresComercioExterior debidos =
        qv::documents::dolaresComercioExterior(documento, mercancias, tipoCambioUSD);
    const QString diferencias =
        qv::documents::revisaDolaresTecleados(mercancias, importeDe(u->edtTotalUSD->text()), debidos);
    if (!diferencias.isEmpty()) {
        w.MensajeValidacion += diferencias;
        return false;
    }
    // Reached only when nothing differs, so a failed check leaves the earlier list as it was.
    w.ValoresDolaresCCE = debidos.valores;
    return true;
}

// The check on a document already built, whose concepts have their final numbers;
// MercanciasConConceptoAlGuardar makes the same check earlier, with the numbers the save is
// expected to give.
bool CFDIFactura::MercanciasConConcepto(const qv::documents::DocumentoVenta &documento) {
    QSet<QString> conceptos;
    for (const qv::documents::LineaDocumento &l : documento.lineas) conceptos.insert(l.noIdentificacion.trimmed());
    return MercanciasEnConceptos(conceptos);
}

// Foretells the numbers the concepts will have once saved and checks the goods against them,
// before anything is written. Where they cannot be foretold it returns true and leaves the
// decision to the check GenerarCFDI makes on the finished document.
bool CFDIFactura::MercanciasConConceptoAlGuardar() {
    // The lines state the id of their stored detail: known once saved only.
    if (dbmAdministrativo->PrecioConImpuesto || (w.VersionCFDI.trimmed() != QLatin1String("4.0") && w.EsRuzuvazivi))
        return true;
    const qv::documents::ModeloLineasVenta *lineas = qv::documents::ModeloLineasVenta::de(w.ui->grdDetalleFactura);
    // The rows the save writes: those with a total, or every one of an
    // invoice in zeros.
    std::vector<int> filas;
    // With totals 0, 250 and 0 only row 2 is kept. With 0 and 0 both rows are, as nothing cleared
    // the flag.
    bool enCeros = true;
    for (int r = 1; r <= lineas->ultima(); ++r) {
        if (!lineas->importeCampo(r, qv::documents::ColumnaVenta::Total).isZero()) {
            enCeros = false;
            filas.push_back(r);
        }
    }
    // When zero totals were accepted the list is rebuilt with every row, so the ones already
    // gathered are dropped first to avoid repeating them.
    if (enCeros || w.TotalCeroAceptado) {
        filas.clear();
        for (int r = 1; r <= lineas->ultima(); ++r) filas.push_back(r);
    }
    QSet<QString> conceptos;
    std::vector<qint64> propuestos;
    for (int r : filas) {
        const QString codigo = lineas->texto(r, qv::documents::ColumnaVenta::Codigo).trimmed();
        // An empty code counts as numeric with value 0, while a code such as "A12" makes the
        // conversion fail and clears the flag. The three branches below depend on that difference.
        bool numerico = true;
        const qint64 numero = codigo.isEmpty() ? 0 : codigo.toLongLong(&numerico);
        // A row with a new wording of its own gets its number during the save, so its present code
        // is only a proposal. The proposals are gathered and resolved together after the loop.
        const bool nueva = lineas->propia(r, w.PropiaRedaccionNueva) == qv::documents::booleano(true) && !w.IVABloqueado &&
                           !w.EsQuental && !w.UsaCatalogoProductos;
        if (nueva) {
            // A proposal that is not a number gives nothing to foretell from, so the whole check
            // is left for the finished document.
            if (!numerico) return true;
            propuestos.push_back(numero);
        } else if (numerico && numero > 0) {
            // The code is stated as a plain number, so "0015" becomes "15" and a good must say 15
            // to match. An empty or zero code adds no concept at all.
            conceptos.insert(QString::number(numero));
        } else if (!numerico) {
            conceptos.insert(codigo);
        }
    }
    // The proposals are passed in row order together with the product type and the customer, and
    // the numbers returned are the ones the goods may name.
    for (qint64 n : NumerosRedaccionAlGuardar(propuestos, w.TipoProducto, w.TipoPersona, w.IDCliente))
        conceptos.insert(QString::number(n));
    return MercanciasEnConceptos(conceptos);
}

// Goes through all the goods without stopping at the first wrong one, so that the user gets every
// unmatched number in one message. Rows without a number are not goods and are skipped.
bool CFDIFactura::MercanciasEnConceptos(const QSet<QString> &conceptos) {
    const qv::ui::Grid *g = w.ui->grdAduanas;
    bool ok = true;
    for (int r = 1; r < g->rowCount(); ++r) {
        const QString identificacion = g->cell(CENoIdentificacion, r).trimmed();
        if (identificacion.isEmpty() || conceptos.contains(identificacion)) continue;
        w.MensajeValidacion += qv::documents::mercanciaSinConcepto(identificacion);
        ok = false;
    }
    return ok;
}

// Builds the foreign-trade record from the ids and values the window keeps, the addresses on the
// tab and the goods grid. Each good's dollars and the total are the user's own here, unlike in
// ComercioExteriorCapturado, which uses the values worked out.
qv::documents::ComercioExteriorFactura CFDIFactura::ComercioExteriorAGuardar() const {
    auto *u = w.ui.get();
    qv::documents::ComercioExteriorFactura x;
    x.version = w.VersionCFDI;
    x.idMotivoTraslado = w.IDMotivoTraslado;
    x.idTipoOperacion = w.IDTipoOperacion;
    x.idClavePedimento = w.IDClavePedimento;
    x.numCertificado = w.NumCertOrigen;
    x.numExportador = w.NumExportador;
    x.idIncoterm = w.IDIncoterm;
    x.observaciones = u->mmoObservaciones->toPlainText();
    x.tipoCambioUSD = qv::Rate::fromCurrency(w.TipoCambioUSD);
    x.totalUSD = w.TotalUSD;
    x.idEmisor = w.IDEmisorComExt;
    x.idReceptor = w.IDReceptorComExt;
    x.idDestinatario = w.IDDestinatario;
    // Each combo has a parallel list of keys read by the same index, so both must be filled and
    // sorted alike. With nothing selected the index is -1 and the key stays empty.
    const auto clave = [](QComboBox *c, const qv::ui::Lista &claves) {
        const int i = c->currentIndex();
        return i >= 0 ? claves.item(i).trimmed() : QString();
    };
    x.domicilioEmisor = {u->edtCalleEmisor->text().trimmed(), clave(u->cbxEstadoEmisor, w.cbxCveEstadoEmisor),
                         clave(u->cbxPaisEmisor, w.cbxCvePaisEmisor), u->edtCPEmisor->text().trimmed()};
    x.domicilioReceptor = {u->edtCalleRecep->text().trimmed(), clave(u->cbxEstadoRecep, w.cbxCveEstadoRecep),
                           clave(u->cbxPaisRecep, w.cbxCvePaisRecep), u->edtCPRecep->text().trimmed()};
    x.domicilioDestinatario = {w.CalleDestinatario, w.EstadoDestinatario, w.CvePaisDestinatario, w.CPDestinatario};
    x.nomDestinatario = w.NomDestinatario;
    x.numRegIdTrib = u->edtNumRegIdTrib->text().trimmed();
    // 2.0 states the foreign receiver's tax id, as its record keeps it.
    if (x.version.trimmed() != QLatin1String("3.3"))
        x.numRegIdTribReceptor = qv::documents::numRegIdTribReceptor(func->Conexion(), w.IDCliente);
    const qv::ui::Grid *g = u->grdAduanas;
    for (int r = 1; r < g->rowCount(); ++r) {
        if (g->cell(CENoIdentificacion, r).trimmed().isEmpty()) continue;
        const auto c = [&](int col) { return g->cell(col, r).trimmed(); };
        qv::documents::ComercioExteriorFactura::Mercancia m;
        m.noIdentificacion = c(CENoIdentificacion);
        m.fraccionArancelaria = c(CEFraccion);
        m.descripcion = c(CEDescripcion);
        m.cantidadAduana = importeDe(c(CECantidad));
        // A blank or non-numeric unit id becomes 0.
        m.idUnidadAduana = c(CEIDUnidad).toInt();
        m.valorUnitarioAduana = importeDe(c(CEValorAduana));
        m.valorDolares = importeDe(c(CEValorDolares));
        for (const TfrmAltaFacElecV33::DescripcionComExt &d : w.DescripcionesComExt.value(c(CENoIdentificacion)))
            m.descripciones.push_back({d.marca, d.modelo, d.subModelo, d.numeroSerie});
        x.mercancias.push_back(std::move(m));
    }
    return x;
}

// ---------------------------------------------------------------------------
// The notaries' complement of the 3.3 document as the tab holds it, and its
// records (the builder, ComplementosCFDIVenta, takes a saved invoice's from
// its stored rows).

qv::documents::NotariosCFDI CFDIFactura::NotariosCapturados() const {
    // Reads the notaries' tab into the form the 3.3 document takes. The state of a property goes
    // as its key here, while NotariosAGuardar stores its id; a new column usually has to be added
    // to both.
    auto *u = w.ui.get();
    qv::documents::NotariosCFDI n;
    const auto celda = [](const qv::ui::Grid *g, int c, int r) { return g->cell(c, r).trimmed(); };
    const qv::ui::Grid *gi = u->grdInmuebles;
    for (int r = 1; r < gi->rowCount(); ++r) {
        if (!filaConTexto(gi, r, 1)) continue;
        // The cells fill the structure by position, so their order must follow its members: all
        // are texts and a swap would not be noticed by the compiler.
        n.inmuebles.push_back({celda(gi, InmCveTipo, r), celda(gi, InmCalle, r), celda(gi, InmNoExterior, r),
                               celda(gi, InmNoInterior, r), celda(gi, InmColonia, r), celda(gi, InmLocalidad, r),
                               celda(gi, InmReferencia, r), celda(gi, InmMunicipio, r), celda(gi, InmClaveEntidad, r),
                               celda(gi, InmClavePais, r), celda(gi, InmCodigoPostal, r)});
    }
    n.numInstrumento = w.NumInstrumento;
    n.fechaInstrumento = u->dtpFechaOp->date();
    n.montoOperacion = w.MontoOperacion;
    n.subtotal = w.SubtotalOperacion;
    n.iva = w.IVAOperacion;
    n.curpNotario = u->edtCURPNotario->text().trimmed();
    n.numNotaria = w.NumNotaria;
    const int ie = u->cbxEstadoNotaria->currentIndex();
    // The state's key is read from the list parallel to the combo, and stays empty when no state
    // is chosen.
    n.entidadNotaria = ie >= 0 ? w.cbxCveEntidadSAT.item(ie).trimmed() : QString();
    // The text box accepts several lines; the breaks are taken out so that the document states the
    // text in one.
    n.adscripcion = func->QuitaSaltosLinea(u->mmoAdscripcion->toPlainText().trimmed());
    // Sellers and buyers are captured alike: either the co-owners listed in
    // their grid (with each one's share) or the single person of the edits.
    const auto capturaLado = [&celda](const QCheckBox *copro, const qv::ui::Grid *g,
                                      std::array<const QLineEdit *, 5> campos, bool &enCopropiedad,
                                      std::vector<qv::documents::NotariosCFDI::Persona> &personas) {
        // The flag is handed back through the reference as well as used here, because the document
        // states whether the side is in co-ownership.
        enCopropiedad = copro->isChecked();
        if (enCopropiedad) {
            for (int r = 1; r < g->rowCount(); ++r) {
                if (!filaConTexto(g, r, 2)) continue;
                personas.push_back({celda(g, PerNombre, r), celda(g, PerApellidoPaterno, r),
                                    celda(g, PerApellidoMaterno, r), celda(g, PerRFC, r), celda(g, PerCURP, r),
                                    importeDe(g->cell(PerPorcentaje, r))});
            }
            return;
        }
        const auto t = [&campos](int i) { return campos[i]->text().trimmed(); };
        // A single person always gives one entry, even with empty edits, and its share is left at
        // zero; NotariosAGuardar stores 100 for the same case.
        personas.push_back({t(0), t(1), t(2), t(3), t(4), Currency()});
    };
    // The five edits go in the order the lambda reads them, from t(0) to t(4): name, both
    // surnames, RFC and CURP.
    capturaLado(u->chkCoproSocConyugalE, u->grdEnajenantes,
                {u->edtNomEnajenante, u->edtApPaternoEnaj, u->edtApMaternoEnaj, u->edtRFCEnaj, u->edtCURPEnaj},
                n.coproSocConyugalE, n.enajenantes);
    capturaLado(u->chkCoproSocConyugalA, u->grdAdquirientes,
                {u->edtNomAdquiriente, u->edtApPaternoAdq, u->edtApMaternoAdq, u->edtRFCAdquiriente,
                 u->edtCURPAdquiriente},
                n.coproSocConyugalA, n.adquirientes);
    return n;
}

// The counterpart of NotariosCapturados for the save: same tab and same rows, but with the
// notary's id, the date with its time and the state's id.
qv::documents::NotariosFactura CFDIFactura::NotariosAGuardar() const {
    auto *u = w.ui.get();
    qv::documents::NotariosFactura n;
    n.idNotario = w.IDNotario;
    n.numInstrumento = w.NumInstrumento;
    n.fechaFirma = u->dtpFechaOp->dateTime();
    n.montoOperacion = w.MontoOperacion;
    n.subtotal = w.SubtotalOperacion;
    n.iva = w.IVAOperacion;
    n.coproSocConyugalE = u->chkCoproSocConyugalE->isChecked();
    n.coproSocConyugalA = u->chkCoproSocConyugalA->isChecked();
    const qv::ui::Grid *gi = u->grdInmuebles;
    for (int r = 1; r < gi->rowCount(); ++r) {
        if (!filaConTexto(gi, r, 1)) continue;
        const auto c = [&](int col) { return gi->cell(col, r).trimmed(); };
        n.inmuebles.push_back({c(InmCveTipo), c(InmCalle), c(InmNoExterior), c(InmNoInterior), c(InmColonia),
                                c(InmLocalidad), c(InmReferencia), c(InmMunicipio), c(InmIDEntidadSAT).toInt(),
                                c(InmClavePais), c(InmCodigoPostal)});
    }
    // One side of the operation as a row of a table: its controls and the list it fills. personas
    // points into n, so n has to be declared before the table and must not be moved while the loop
    // runs.
    struct Lado {
        QCheckBox *copro;
        const qv::ui::Grid *grid;
        QLineEdit *nombre, *paterno, *materno, *rfc, *curp;
        std::vector<qv::documents::NotariosFactura::Persona> *personas;
    };
    const Lado lados[] = {
        {u->chkCoproSocConyugalE, u->grdEnajenantes, u->edtNomEnajenante, u->edtApPaternoEnaj, u->edtApMaternoEnaj,
         u->edtRFCEnaj, u->edtCURPEnaj, &n.enajenantes},
        {u->chkCoproSocConyugalA, u->grdAdquirientes, u->edtNomAdquiriente, u->edtApPaternoAdq, u->edtApMaternoAdq,
         u->edtRFCAdquiriente, u->edtCURPAdquiriente, &n.adquirientes},
    };
    for (const Lado &l : lados) {
        if (l.copro->isChecked()) {
            for (int r = 1; r < l.grid->rowCount(); ++r) {
                if (!filaConTexto(l.grid, r, 2)) continue;
                const auto c = [&](int col) { return l.grid->cell(col, r).trimmed(); };
                l.personas->push_back({c(PerNombre), c(PerApellidoPaterno), c(PerApellidoMaterno), c(PerRFC), c(PerCURP),
                                       importeDe(c(PerPorcentaje))});
            }
        } else {
            const auto t = [](QLineEdit *e) { return e->text().trimmed(); };
            // A sole owner is stored with the full share of 100, so the records always carry a
            // percentage, also without co-ownership.
            l.personas->push_back({t(l.nombre), t(l.paterno), t(l.materno), t(l.rfc), t(l.curp),
                                   Currency::fromString(QStringLiteral("100"))});
        }
    }
    return n;
}

// Decides what "Timbrar" can do for the invoice on display. It forgets the previous invoice's
// state first, then looks for a stamp that was not recorded, next for a sealed document without a
// stamp, and last marks an invoice that has neither. The first three resets matter because
// TimbrarGuardada and the button rely on those fields.
void CFDIFactura::OfrecerTimbrado() {
    w.TimbradoPosterior = false;
    w.VersionTimbradoPosterior.clear();
    w.TimbrePendiente = {};
    w.DatosTimbrePendientes = false;
    const bool activa = w.ui->edtEstadoFac->text().trimmed() == QLatin1String("ACTIVO");
    // Either sign is enough: a UUID in the window or a stamp inside the stored XML.
    const bool timbrada = !w.UUID.trimmed().isEmpty() || TimbradoCFDI::TieneTimbre(w.XMLDoc);
    // The stored stamped XML is offered back to the output folder under the invoice's own name;
    // with NomArchivo A125 the path ends in /A125.xml.
    if (w.IDFactura > 0 && TimbradoCFDI::TieneTimbre(w.XMLDoc) && !w.NomArchivo.trimmed().isEmpty())
        TimbradoCFDI::RestituirArchivo(
            w.RutaSalida + QLatin1Char('/') + w.NomArchivo.trimmed() + QStringLiteral(".xml"), w.XMLDoc);
    if (w.IDFactura > 0 && activa && !timbrada && !w.SerieFolio.trimmed().isEmpty()) {
        // The files the save left, named as the road names them for each version.
        for (const QString &version : {QStringLiteral("4.0"), QStringLiteral("3.3")}) {
            // Version 4.0 is tried first and the first version with something kept ends the loop.
            // The version found is remembered, since the document must be stamped with the one it
            // was sealed in.
            TimbradoCFDI::Opciones o = OpcionesTimbrado(version);
            o.serieFolio = w.SerieFolio.trimmed();
            TimbradoCFDI road(o);
            ConectarAlmacenes(road);
            const TimbradoCFDI::Archivos a = road.ArchivosGuardados(w.RFCEmpresa);
            if (a.timbrado.hay()) {
                // Stamped already, but its stamp never reached the database:
                // it is recorded (now, when the user agrees, or by
                // "Timbrar"), never sent to the provider again.
                w.TimbrePendiente = a.timbrado;
                w.TimbreRegistrado = false;
                // When the stamp gets recorded here there is nothing left to stamp: the pending
                // stamp is cleared, the button is hidden and the function returns without reaching
                // the marks below.
                if (road.OfrecerRegistro(a.timbrado.archivo, QStringLiteral("La factura ") + w.SerieFolio.trimmed())) {
                    w.TimbrePendiente = {};
                    TomarTimbre(road);
                    func->ActualizaNumLogFactura(w.IDFactura, 4);
                    if (w.btnTimbrar) w.btnTimbrar->setVisible(false);
                    return;
                }
                // Reached when the user declined or the recording failed. TimbrePendiente keeps
                // the stamp, and the button is still offered so that it can be recorded later.
                if (!road.MensajeError.isEmpty()) qv::ui::message(road.MensajeError, qv::ui::Icon::Warning);
            } else if (a.sinTimbrar.isEmpty()) {
                continue;
            }
            w.TimbradoPosterior = true;
            w.VersionTimbradoPosterior = version;
            w.ArchivoXMLSinTimbrar = a.sinTimbrar;
            break;
        }
    }
    // An active invoice without a stamp and without its sealed document
    // still shows "Timbrar": pressing it says why it cannot be stamped.
    w.SinSellado = w.IDFactura > 0 && activa && !timbrada && !w.TimbradoPosterior && !w.TimbrePendiente.hay() &&
                   !w.SerieFolio.trimmed().isEmpty() && w.ModoConsulta;
    // The preparation runs before the button is touched, and the button's pointer is tested only
    // afterwards. The last line also hides the button when neither case holds, so one shown for an
    // earlier invoice does not remain.
    if (w.TimbradoPosterior || w.SinSellado) w.PrepararTimbrado();
    if (w.btnTimbrar) w.btnTimbrar->setVisible(w.TimbradoPosterior || w.SinSellado);
}

// Stamps an invoice that was saved without it. With a sealed copy at hand that same copy is sent;
// without one the document is generated again through the GenerarDocumento hook. Either way false
// means there is still something pending or refused.
bool CFDIFactura::TimbrarGuardada() {
    auto *u = w.ui.get();
    if (!w.TimbradoPosterior) {
        // No sealed document anywhere: the database refused its copy and the
        // file could not be written either (a full disk holds both), so the
        // provider was never sent it.  The invoice is sealed again from what
        // the save stored (its key password asked), and the new copy is kept
        // before anything is sent.
        if (!w.GenerarDocumento) {
            // Without the hook there is no means of sealing again, so the request ends here with a
            // message naming the invoice.
            w.MensajeValidacion += QStringLiteral("No se encontró el comprobante sellado de la factura ") +
                                   w.SerieFolio.trimmed() + QStringLiteral(" y no se puede sellar de nuevo aquí.");
            w.HuboError = true;
            return false;
        }
        const bool ok = w.GenerarDocumento(*(&w));
        // A failure that brought no text gets a general one, so the user is never left without a
        // reason.
        if (!ok && w.MensajeValidacion.trimmed().isEmpty())
            w.MensajeValidacion += QStringLiteral("No se pudo sellar de nuevo la factura ") + w.SerieFolio.trimmed() +
                                   QStringLiteral(" (sin la clave privada del certificado no se sella).");
        if (!ok && !w.TimbrePendiente.hay() &&
            !qv::documents::lectorSellado(func->Conexion(), qv::documents::DocumentoXml::Factura, w.IDFactura)().isEmpty()) {
            // Sealed and kept (&w) time, not stamped: the next "Timbrar"
            // sends that very copy, never a third seal.
            w.SinSellado = false;
            w.TimbradoPosterior = true;
            w.VersionTimbradoPosterior = w.VersionCFDI.trimmed();
        }
        // Generating can succeed while a stamp still waits to be recorded, and that does not count
        // as done.
        return ok && !w.TimbrePendiente.hay();
    }
    // The document object is created in the version of the sealed copy; anything other than 3.3 is
    // treated as 4.0.
    TCFD cfd(w.VersionTimbradoPosterior == QLatin1String("3.3") ? cfdi33 : cfdi40);
    TimbradoCFDI::Opciones o = OpcionesTimbrado(w.VersionTimbradoPosterior);
    o.serieFolio = w.SerieFolio.trimmed();
    if (w.AjustarTimbrado) w.AjustarTimbrado(o);
    TimbradoCFDI road(o);
    ConectarAlmacenes(road);
    u->mmoXML->clear();
    // Sends the sealed copy as it was kept. None of the checks or complements of GenerarCFDI run
    // again, because changing the content would break the seal.
    const bool ok = road.TimbrarSellado(cfd, w.ArchivoXMLSinTimbrar);
    // The file name and the stamp are taken before the result is examined, so a stamp that was
    // obtained but not recorded still shows in the window.
    w.NomArchivo = road.NomArchivo;
    TomarTimbre(road);
    // Both a refusal and an unrecorded stamp end here. Assigning SinRegistrar keeps the stamp in
    // the second case and leaves TimbrePendiente empty in the first, when there is none.
    if (!ok || road.SinRegistrar.hay()) {
        if (!road.ResumenFalla.isEmpty()) u->mmoXML->setPlainText(road.ResumenFalla);
        w.TimbrePendiente = road.SinRegistrar;
        w.MensajeValidacion += road.MensajeError;
        w.HuboError = true;
        return false;
    }
    if (!road.MensajeError.isEmpty()) qv::ui::message(road.MensajeError, qv::ui::Icon::Warning);
    return true;
}
