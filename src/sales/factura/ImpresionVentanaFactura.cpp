// The printed representation of an invoice: the preview of an unstamped
// document, the PDF of a stamped one, the template and the data sets the
// template reads beside the CFDI.  The PDF engine writes its files through
// the report layer (whole or not at all) and shows the same report in the
// preview window.
#include "cfdi/TCFD.h"
#include "cfdi/impresion/TPDFEngine.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "documents/FormatosFactura.h"
#include "documents/ModeloLineasVenta.h"
#include "documents/TablaImpresion.h"
#include "platform/db/Query.h"
#include "platform/report/DataConnection.h"
#include "platform/report/ReportError.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "sales/factura/CFDIFactura.h"
#include "sales/factura/ColumnasFactura.h"
#include "sales/factura/FolioVentanaFactura.h"
#include "sales/factura/ImpresionVentanaFactura.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "ui_TfrmAltaFacElecV33.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using qv::report::Column;
using qv::report::TableConnection;
using namespace qv::documents;

// The data sets of one print: the window's own (lines and notaries of an
// unsaved invoice) or the stored rows of a saved one.  They live as long as
// the window, since the engine keeps pointing at them between prints.
// The builder of the window's version in preview mode: sealed with the key
// as the invoice would be, written unstamped, never sent to the provider.
std::function<bool(TfrmAltaFacElecV33 &)> TfrmAltaFacElecV33::ConstruirVistaPrevia = [](TfrmAltaFacElecV33 &w) {
    // The key has to be in place before either builder runs, because the document is sealed with
    // it. HuboError is read here and not cleared, so the caller must reset it first, as
    // btnVistaPreviaClick does. A version other than "4.0" after trimming is built as 3.3.
    FolioVentanaFactura(w).CargarLlave();
    if (w.HuboError) return false;
    return w.VersionCFDI.trimmed() == QLatin1String("4.0") ? CFDIFactura(w).GenerarCFDI40(false)
                                                           : CFDIFactura(w).GenerarCFDI33(false);
};

// Held through datosImpresion_ and created on first use by whichever comes first:
// PrepararDatosImpresion, PrepararNotariosImpresion or motorDe. The preview and the stamped print
// share the lines and notary tables, so each path has to fill them again before connecting them.
struct TfrmAltaFacElecV33::DatosImpresion {
    TableConnection vtbFacDet, vtbFacNotarios, vtbInmuebles, vtbEnajenantes, vtbAdquirientes;
    // Filled from the stored views in GenerarPDFFactura; the preview neither fills nor connects
    // these.
    TableConnection facCartaPorte, facCPAutotransporte, facCPUbi, facCPFigTrans, facCPMerc;
    // The engine of this window, when the window created it.
    std::shared_ptr<TPDFEngine> motor;
};

namespace {

// The order of the names is the order in which addRow later passes its values, so a column added
// or moved here must be added or moved in the matching addRow too.
QList<Column> columnas(std::initializer_list<const char *> nombres) {
    QList<Column> c;
    for (const char *n : nombres) c.append(Column{QString::fromLatin1(n)});
    return c;
}

// The rows of a view for one record, as printed.  The view's name is a
// fixed text of this file; the id is bound.
void llenaDeVista(TableConnection &t, const char *vista, const char *campo, int id) {
    // The view name goes in as an identifier, so names with spaces must bring their own double
    // quotes, as "facturas notarios enajenantes" does in GenerarPDFFactura.
    qv::documents::tablaDeVista(t, dbmAdministrativo->cnnAdministrativo, QString::fromLatin1(vista),
                                QString::fromLatin1(campo), id);
}

// Gives the engine to print with and, as a side effect, guarantees that datos exists on return.
// GenerarPDFFactura relies on that when it dereferences datosImpresion_ without testing it.
TPDFEngine &motorDe(TfrmAltaFacElecV33 &w, std::shared_ptr<TfrmAltaFacElecV33::DatosImpresion> &datos) {
    if (!datos) datos = std::make_shared<TfrmAltaFacElecV33::DatosImpresion>();
    // An engine that is already registered is used as it stands, including its VersionCFDI; the
    // version of this window is written only into an engine created here.
    if (!PDFEngine) {
        // Created by this window and freed with it; the global reference is
        // cleared on the way so no one reaches a freed engine.
        datos->motor = std::shared_ptr<TPDFEngine>(new TPDFEngine, [](TPDFEngine *e) {
            // The comparison matters when another engine has been registered in the meantime: that
            // one must stay reachable, so the global is cleared only if it still points at the
            // engine being freed.
            if (PDFEngine == e) PDFEngine = nullptr;
            delete e;
        });
        datos->motor->VersionCFDI = w.VersionCFDI;
        PDFEngine = datos->motor.get();
    }
    return *PDFEngine;
}

// A range test that depends on the order of the version enumerators, from cfdi30 to cfdi40 with
// both ends included. Callers apply it after CargarArchivo, so it judges the document just loaded.
bool versionImprimible(const TCFD &cfd) {
    return cfd.Version >= cfdi30 && cfd.Version <= cfdi40;
}

}  // namespace

// Call it once per window: Qt keeps repeated connections, so a second call would run each handler
// twice per click. Passing this as the context drops the connections when the window is destroyed.
void TfrmAltaFacElecV33::ConectarImpresionYCorreo() {
    auto *u = ui.get();
    connect(u->btnVistaPrevia, &QPushButton::clicked, this, [this] { btnVistaPreviaClick(); });
    connect(u->btnVerPDF, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    connect(u->btnPlantilla, &QPushButton::clicked, this, [this] { btnExamRaveClick(); });
    connect(u->btnCancelarFactura, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
    connect(u->btnEnviarCorreo, &QPushButton::clicked, this, [this] { btnEnviarCorreoClick(); });
}

// Returns an empty string when the name is not acceptable, so callers can test for that instead of
// writing somewhere unexpected. With RutaSalida "/out" and name "A123", "_SinTimbrar.pdf" gives
// "/out/A123_SinTimbrar.pdf", while a name such as "../A123" gives nothing.
QString ImpresionVentanaFactura::ArchivoSalida(const QString &terminacion) const {
    const QString nombre = w.NomArchivo.trimmed();
    // The name comes from stored data (series, RFC): it names a file of the
    // output folder and nothing else.
    if (nombre.isEmpty() || nombre.contains(QLatin1Char('/')) || nombre.contains(QLatin1Char('\\')) ||
        nombre == QLatin1String(".") || nombre == QLatin1String("..") || nombre.contains(QChar(0)))
        return {};
    return QDir(w.RutaSalida).filePath(nombre + terminacion);
}

// Picks the template in order: the one typed or chosen in the window, then the one of the folio
// settings under Rave/, then the standard file of the version. The result is only a path; whether
// the file exists is found out when the report is made.
QString ImpresionVentanaFactura::PlantillaFactura(bool notarios) const {
    QString plantilla = w.ui->edtPlantilla->text().trimmed();
    if (plantilla.isEmpty()) plantilla = w.RutaPrograma + QStringLiteral("Rave/") + w.NomArchivoRave.trimmed();
    // Folio settings without a template of their own print with the
    // standard invoice of their version.
    if (QFileInfo(plantilla).fileName().isEmpty())
        plantilla += w.VersionCFDI.trimmed() == QLatin1String("4.0") ? QStringLiteral("Factura40.rav")
                                                                     : QStringLiteral("Factura33.rav");
    // Templates named for 3.2 are moved to their 3.3 counterparts: "Factura32.rav" becomes
    // "Factura33.rav" and "V32_A.rav" becomes "V33_A.rav". Both replacements run over the whole
    // path and are case sensitive; "Factura40.rav" passes through unchanged.
    plantilla.replace(QStringLiteral("2.rav"), QStringLiteral("3.rav"));
    plantilla.replace(QStringLiteral("V32"), QStringLiteral("V33"));
    if (notarios) {
        // The suffix goes before the extension, so the extension is taken off and put back:
        // "Factura33.rav" becomes "Factura33_ComplNotarios.rav". This comes after the version
        // replacements, which look for the extension right after the digit.
        plantilla.remove(QStringLiteral(".rav"));
        plantilla = plantilla.trimmed() + QStringLiteral("_ComplNotarios.rav");
    }
    return plantilla;
}

// Never gives less than one copy: "3" gives 3, while "0", a negative number or text that is not
// read as an integer gives 1.
int ImpresionVentanaFactura::Copias() const {
    int copias = 0;
    return qv::ui::esEnteroEn(w.ui->edtNumCopias, copias) && copias >= 1 ? copias : 1;
}

namespace {
// Copies, logo and second image of the folio settings.
void valoresComunes(TfrmAltaFacElecV33 &w, TArgumentosPDF &a) {
    // The count is kept in the window as well as in the arguments. GenerarPDFFactura may lower the
    // argument to 1 afterwards, which leaves NumCopias as typed.
    w.NumCopias = ImpresionVentanaFactura(w).Copias();
    a.Copias = w.NumCopias;
    // An empty name must give an empty path: joined to RutaPrograma it would name the program
    // folder as if it were an image.
    a.ArchivoImagen1 = w.NomArchivoLogo.trimmed().isEmpty() ? QString() : w.RutaPrograma + w.NomArchivoLogo.trimmed();
    a.ArchivoImagen2 = w.NomCedula.trimmed().isEmpty() ? QString() : w.RutaPrograma + w.NomCedula.trimmed();
    // A leftover batch file in the program folder is deleted before each print. The result of the
    // removal is not looked at, so a file that cannot be deleted does not stop the print.
    const QString bat = w.RutaPrograma + QStringLiteral("CFD2PDF.bat");
    if (QFileInfo::exists(bat)) QFile::remove(bat);
}

// Writes the file, then shows the same report.  A report that cannot be made
// (template missing, file not writable) is said, never passed over.
bool imprime(TPDFEngine &motor, TCFD &cfd, TArgumentosPDF a, const QString &archivo, bool mostrar = true) {
    // The arguments come by value because they are changed between the two passes, first to the
    // file and then to the preview. An exception in either pass gives false, so false does not
    // prove that no file was written.
    try {
        a.ArchivoPDF = archivo;
        a.Destino = qv::report::Destination::File;
        motor.GenerarPDF(cfd, a);
        if (!mostrar) return true;
        // The second pass goes to the window, so it carries no file name.
        a.ArchivoPDF.clear();
        a.Destino = qv::report::Destination::Preview;
        motor.GenerarPDF(cfd, a);
    } catch (const qv::report::ReportError &e) {
        // A ReportError carries its own text for the user and is shown as it is; other exceptions
        // get a sentence saying what was being attempted.
        qv::ui::message(e.message(), qv::ui::Icon::Error);
        return false;
    } catch (const std::exception &e) {
        qv::ui::message(QStringLiteral("No se pudo generar el PDF de la factura: ") + QString::fromUtf8(e.what()),
                        qv::ui::Icon::Error);
        return false;
    }
    return true;
}
}  // namespace

// Copies the priced lines of the grid into vtbFacDet and validates them on the way. Errors add up
// in MensajeValidacion and HuboError, which are not reset here: the caller clears them first, and
// an error left from before also makes the result false.
bool ImpresionVentanaFactura::PrepararDatosImpresion() {
    auto *u = w.ui.get();
    if (!w.datosImpresion_) w.datosImpresion_ = std::make_shared<TfrmAltaFacElecV33::DatosImpresion>();
    TableConnection &det = w.datosImpresion_->vtbFacDet;
    // Without this a second preview would add its lines after those of the first.
    det.clear();
    det.setColumns(columnas({"cantidad", "claveunidad", "descripcion", "preciounitario", "importe", "claveprodserv",
                             "nomclaveprodserv", "ordencompra", "referencia", "fechavenc"}));
    using C = qv::documents::ColumnaVenta;
    const qv::documents::ModeloLineasVenta *lineas = qv::documents::ModeloLineasVenta::de(u->grdDetalleFactura);
    const auto fila = [](int n) { return QStringLiteral(" Fila: ") + QString::number(n) + QStringLiteral(". "); };
    int n = 0;
    // Lines are numbered from 1, and ultima() is itself a line, hence the inclusive comparison.
    for (int r = 1; r <= lineas->ultima(); ++r) {
        const qv::Currency total = lineas->importe(r, C::Total);
        // Lines without a positive total are not part of the invoice and are neither validated nor
        // printed. n counts the lines kept, not the grid rows: with row 1 blank, a message about
        // row 2 says "Fila: 1".
        if (lineas->texto(r, C::Total).trimmed().isEmpty() || total <= qv::Currency()) continue;
        ++n;
        const QString descripcion = lineas->texto(r, C::Redaccion);
        const QString claveUnidad = lineas->texto(r, C::ClaveUnidad).trimmed();
        const QString claveProdServ = lineas->texto(r, C::ClaveProdServ).trimmed();
        const QString nomProdServ = lineas->propia(r, w.PropiaNomProdServ).trimmed();
        const qv::Currency cantidad = lineas->importe(r, C::Cantidad), precio = lineas->importe(r, C::Precio),
                           subtotal = lineas->importe(r, C::Subtotal), iva = lineas->importe(r, C::IVA);
        // A failed check does not leave the loop, so the user gets the problems of all lines in a
        // single message.
        if (lineas->entero(r, C::IDProducto) <= 0) {
            w.MensajeValidacion += QStringLiteral("No está seleccionado el producto.") + fila(n);
            w.HuboError = true;
        }
        if (lineas->entero(r, C::IDCuentaContable) <= 0) {
            w.MensajeValidacion += QStringLiteral("No está seleccionada la subcuenta de ventas.") + fila(n);
            w.HuboError = true;
        }
        const bool exenta = lineas->bandera(r, C::EsExenta), tasaCero = lineas->bandera(r, C::EsTasaCero);
        // A line carries no IVA when it is exempt, at zero rate, or sold to the customer with the
        // foreign RFC. An exempt line with an IVA of 16.00 is therefore an error, and so is an
        // ordinary line of 100.00 with an IVA of 0.
        if (exenta || tasaCero || (w.RFCCliente == w.RFCExtranjero && total > qv::Currency())) {
            if (iva > qv::Currency()) {
                w.MensajeValidacion += QStringLiteral("Este producto debe estar exento de IVA, verifique.") + fila(n);
                w.HuboError = true;
            }
        } else if (total > qv::Currency()) {
            if (iva <= qv::Currency()) {
                w.MensajeValidacion += QStringLiteral("Este producto debe tener IVA, verifique.") + fila(n);
                w.HuboError = true;
            }
            // The IVA account is required only on taxed lines; exempt, zero-rate and foreign ones
            // may leave it empty.
            if (lineas->entero(r, C::IDCtaIVA) <= 0) {
                w.MensajeValidacion += QStringLiteral("No está seleccionada la subcuenta de IVA, verifique.") + fila(n);
                w.HuboError = true;
            }
        }
        // Overwritten on each pass, so after the loop these hold the keys of the last line kept.
        // btnVistaPreviaClick hands them to the engine as the single product and unit key of the
        // document.
        w.ClaveProdServLinea = claveProdServ;
        w.ClaveUnidadLinea = claveUnidad;
        // Values follow the column order set above. Purchase order, reference and due date belong
        // to the invoice, so each line repeats them; amounts go as text with four decimals.
        det.addRow({cantidad.toString(4), claveUnidad, descripcion, precio.toString(4), subtotal.toString(4),
                    claveProdServ, nomProdServ, u->edtOrdenCompra->text(), u->edtReferencia->text(),
                    u->dtpFechaVenc->date().toString(QStringLiteral("dd/MM/yyyy"))});
    }
    // Runs even when a line failed, so the notary tables match the current capture whatever the
    // result.
    PrepararNotariosImpresion();
    return !w.HuboError;
}

// Fills the four notary tables from what is on screen, for an invoice that may have no stored
// rows. GenerarPDFFactura fills the same tables from the database instead.
void ImpresionVentanaFactura::PrepararNotariosImpresion() {
    auto *u = w.ui.get();
    if (!w.datosImpresion_) w.datosImpresion_ = std::make_shared<TfrmAltaFacElecV33::DatosImpresion>();
    TfrmAltaFacElecV33::DatosImpresion &d = *w.datosImpresion_;
    // Cleared before the early return below, so that a capture without notary data does not keep
    // the rows of an earlier preview.
    for (TableConnection *t : {&d.vtbFacNotarios, &d.vtbInmuebles, &d.vtbEnajenantes, &d.vtbAdquirientes}) t->clear();
    if (!w.EsNotaria || !u->pgcFactura->isTabVisible(u->pgcFactura->indexOf(u->tbsNotarios))) return;
    const auto siNo = [](bool b) { return b ? QStringLiteral("Si") : QStringLiteral("No"); };
    d.vtbFacNotarios.setColumns(
        columnas({"clave", "idfactura", "version", "idnotario", "numnotario", "nomnotario", "curp", "numnotaria",
                  "adscripcion", "numinstrumento", "fechafirma", "montooperacion", "subtotal", "iva",
                  "CoproSocConyugalE", "CoproSocConyugalA", "escopropiedadenaj", "escopropiedadadq"}));
    // The position in the visible combo is also the position in cbxCveEntidadSAT, so the two lists
    // must be kept in the same order. With no state chosen the index is -1 and the key is printed
    // empty.
    const int e = u->cbxEstadoNotaria->currentIndex();
    const bool coproE = u->chkCoproSocConyugalE->isChecked(), coproA = u->chkCoproSocConyugalA->isChecked();
    // The invoice id is "0" and the notary ids are blank because the values come from the screen,
    // not from a stored record. Each co-ownership flag is given twice, since two columns with
    // different names carry it.
    d.vtbFacNotarios.addRow({e >= 0 ? w.cbxCveEntidadSAT.item(e) : QString(), QStringLiteral("0"),
                             QStringLiteral("1.0"), QString(), QString(), u->edtNomNotario->text(),
                             u->edtCURPNotario->text(), u->edtNumNotaria->text(), u->mmoAdscripcion->toPlainText(),
                             u->edtNumInstrumento->text(), u->dtpFechaOp->date().toString(QStringLiteral("yyyy-MM-dd")),
                             u->edtMontoOp->text(), u->edtSubtotalOp->text(), u->edtIVAOp->text(), siNo(coproE),
                             siNo(coproA), siNo(coproE), siNo(coproA)});
    d.vtbInmuebles.setColumns(columnas({"idfacturanotarioinmueble", "idfacturanotario", "tipoinmueble",
                                        "desctipoinmueble", "calle", "numexterior", "numinterior", "colonia",
                                        "localidad", "referencia", "municipio", "identidadsat", "clave",
                                        "descripcion", "pais", "codigopostal"}));
    qv::ui::Grid *gi = u->grdInmuebles;
    for (int r = 1; r < gi->rowCount(); ++r) {
        // A row is dropped only when both type and street are blank; either one is enough to print
        // the property.
        if (gi->cell(InmTipo, r).trimmed().isEmpty() && gi->cell(InmCalle, r).trimmed().isEmpty()) continue;
        d.vtbInmuebles.addRow({gi->cell(InmIDFacturaInmueble, r), QStringLiteral("0"), gi->cell(InmCveTipo, r), gi->cell(InmTipo, r), gi->cell(InmCalle, r),
                               gi->cell(InmNoExterior, r), gi->cell(InmNoInterior, r), gi->cell(InmColonia, r), gi->cell(InmLocalidad, r), gi->cell(InmReferencia, r),
                               gi->cell(InmMunicipio, r), gi->cell(InmIDEntidadSAT, r), gi->cell(InmClaveEntidad, r), gi->cell(InmEstado, r), gi->cell(InmPais, r),
                               gi->cell(InmCodigoPostal, r)});
    }
    // Without co-ownership the first named person holds 100 and the rest of the grid is ignored.
    // With it, each named person keeps the percentage typed, and a blank one counts as 0: rows
    // with 60 and blank print 60 and 0. The percentages are not added up here.
    const auto personas = [&](TableConnection &t, qv::ui::Grid *g, bool copropiedad) {
        t.setColumns(columnas({"nombre", "appaterno", "apmaterno", "rfc", "curp", "porcentaje"}));
        for (int r = 1; r < g->rowCount(); ++r) {
            if (g->cell(PerNombre, r).trimmed().isEmpty()) continue;
            const QString porcentaje = !copropiedad ? QStringLiteral("100")
                                       : g->cell(PerPorcentaje, r).trimmed().isEmpty() ? QStringLiteral("0")
                                                                           : g->cell(PerPorcentaje, r).trimmed();
            t.addRow({g->cell(PerNombre, r), g->cell(PerApellidoPaterno, r), g->cell(PerApellidoMaterno, r), g->cell(PerRFC, r), g->cell(PerCURP, r), porcentaje});
            if (!copropiedad) break;
        }
    };
    personas(d.vtbEnajenantes, u->grdEnajenantes, coproE);
    personas(d.vtbAdquirientes, u->grdAdquirientes, coproA);
}

// Works in a fixed order: choices on screen into members, data sets and validation, building the
// unstamped XML, then printing that file. The builders read the members, so a new header field has
// to be copied before ConstruirVistaPrevia is called.
void TfrmAltaFacElecV33::btnVistaPreviaClick() {
    auto *u = ui.get();
    HuboError = false;
    MensajeValidacion.clear();
    const auto indice = [](QComboBox *c) { return c ? c->currentIndex() : -1; };
    // Each visible combo has parallel lists of keys and names at the same positions; an index of
    // -1 gives an empty text instead of a lookup.
    const auto de = [](const qv::ui::Lista &l, int i) { return i >= 0 ? l.item(i) : QString(); };
    // The header choices the document builders read.
    const int reg = indice(u->cbxRegimenEmpresa), regCte = indice(u->cbxRegimenCliente),
              forma = indice(u->cbxFormaPago), metodo = indice(u->cbxMetodoPago), uso = indice(u->cbxUsoCFDI),
              exp = indice(u->cbxNomExportacion);
    // If the chosen entry has no key, the key the window already had is kept. The customer's
    // regime below is replaced as soon as something is selected, even by a blank.
    CveRegimenEmpresa = de(cbxCveRegimenEmpresa, reg).isEmpty() ? CveRegimenEmpresa : de(cbxCveRegimenEmpresa, reg);
    if (reg >= 0) NomRegimenEmpresa = de(cbxNomRegimenEmpresa, reg);
    if (regCte >= 0) {
        CveRegimenCliente = de(cbxCveRegimenCliente, regCte);
        NomRegimenCliente = de(cbxNomRegimenCliente, regCte);
    }
    FormaPago = u->cbxFormaPago->currentText();
    // Unlike the regimes, payment form, method, use and export are emptied when nothing is
    // selected, so a value from an earlier capture cannot reach the document.
    CveFormaPago = de(cbxCveFormaPago, forma);
    const QString nomFormaPago = de(cbxNomFormaPago, forma);
    CondPago = u->cbxCondPago->currentText();
    CveMetodoPago = de(cbxCveMetodoPago, metodo);
    NomMetodoPago = de(cbxNomMetodoPago, metodo);
    CveUsoCFDI = de(cbxCveUsoCFDI, uso);
    NomUsoCFDI = de(cbxNomUsoCFDI, uso);
    LugarExpedicion = u->edtLugarExpedicion->text().trimmed();
    IDCatExportacion = de(cbxIDExportacion, exp).toInt();
    NomExportacion = u->cbxNomExportacion->currentText();
    CveExportacion = de(cbxCveExportacion, exp);
    FechaHoraFactura = u->dtpFecha->dateTime();
    // The preview is of an unstamped document, so an identifier left from a stamped invoice must
    // not go with it.
    UUID.clear();
    EstadoRegistro = QStringLiteral("Pendiente de pago");

    if (!ImpresionVentanaFactura(*this).PrepararDatosImpresion()) {
        qv::ui::message(MensajeValidacion);
        return;
    }
    // ConstruirVistaPrevia is a replaceable std::function, and calling an empty one would throw,
    // so it is tested first. HuboError is checked even after a true result, because a builder may
    // report through the flag.
    if (!ConstruirVistaPrevia || !ConstruirVistaPrevia(*this) || HuboError) {
        qv::ui::message(MensajeValidacion.trimmed().isEmpty() ? QStringLiteral("No se pudo crear la vista previa")
                                                              : MensajeValidacion);
        return;
    }
    // The engine prints from the file, so success of the builder is not enough: the XML must be
    // named and present on disk.
    if (ArchivoXMLSinTimbrar.trimmed().isEmpty() || !QFileInfo::exists(ArchivoXMLSinTimbrar)) {
        qv::ui::message(QStringLiteral("No se pudo crear la vista previa"));
        return;
    }
    TPDFEngine &motor = motorDe(*this, datosImpresion_);
    TArgumentosPDF a;
    valoresComunes(*this, a);
    // The same condition that PrepararNotariosImpresion uses to fill its tables. The two must
    // change together, or the notary template would be printed with empty data.
    const bool notarios = EsNotaria && u->pgcFactura->isTabVisible(u->pgcFactura->indexOf(u->tbsNotarios));
    a.ArchivoRave = ImpresionVentanaFactura(*this).PlantillaFactura(notarios);
    a.IDDocumento = IDFactura;
    const auto t = [](const QString &s) { return s.trimmed(); };
    a.OrdenCompra = t(u->edtOrdenCompra->text());
    a.NumRequisicion = t(u->edtNumRequisicion->text());
    a.NumProveedor = t(u->edtNumProveedor->text());
    a.NumPredial = t(u->edtNumPredial->text());
    a.Ubicacion = t(u->mmoUbicacion->toPlainText());
    a.Observaciones = t(u->mmoObservaciones->toPlainText());
    a.TelCliente = t(TelefonosCliente);
    a.EmailCliente = t(EmailCliente);
    a.Fecha = FechaHoraFactura;
    // The preview shows the customer whatever the check box says; GenerarPDFFactura follows the
    // check box.
    a.OcultarCliente = false;
    a.NomUsoCFDI = NomUsoCFDI;
    a.NomFormaPago = nomFormaPago;
    a.NomMetodoPago = NomMetodoPago;
    a.ReceptorCalle = CalleCliente;
    a.ReceptorNoExterior = NumExteriorCliente;
    a.ReceptorNoInterior = NumInteriorCliente;
    a.ReceptorColonia = ColoniaCliente;
    a.ReceptorLocalidad = LocalidadCliente;
    a.ReceptorMunicipio = MunicipioCliente;
    a.ReceptorEstado = EstadoCliente;
    a.ReceptorCodigoPostal = CPCliente;
    a.ReceptorPais = PaisCliente;
    a.NomRegimen = NomRegimenEmpresa;
    a.EmisorCalle = CalleEmpresa;
    a.EmisorNoExterior = NumExteriorEmpresa;
    a.EmisorNoInterior = NumInteriorEmpresa;
    a.EmisorColonia = ColoniaEmpresa;
    a.EmisorLocalidad = LocalidadEmpresa;
    a.EmisorMunicipio = MunicipioEmpresa;
    a.EmisorEstado = EstadoEmpresa;
    a.EmisorCodigoPostal = CPEmpresa;
    a.EmisorPais = PaisEmpresa;
    a.ClaveProdServ = ClaveProdServLinea;
    a.ClaveUnidad = ClaveUnidadLinea;
    a.NomUnidad = u->cbxUniMedS->currentText();
    a.NomRegimenCte = NomRegimenCliente;
    a.NomExportacion = NomExportacion;
    a.NomTipoComprobante = TipoComprobante;

    TCFD cfd(VersionCFDI.trimmed() == QLatin1String("4.0") ? cfdi40 : cfdi33);
    if (cfd.CargarArchivo(ArchivoXMLSinTimbrar) && versionImprimible(cfd)) {
        DatosImpresion &d = *datosImpresion_;
        if (notarios) {
            motor.ConectarDatos(QStringLiteral("cxnFacNotarios"), &d.vtbFacNotarios);
            motor.ConectarDatos(QStringLiteral("cxnInmuebles"), &d.vtbInmuebles);
            motor.ConectarDatos(QStringLiteral("cxnEnajenantes"), &d.vtbEnajenantes);
            motor.ConectarDatos(QStringLiteral("cxnAdquirientes"), &d.vtbAdquirientes);
        }
        // The lines table is connected only for installations with TienePrefacturas, though it has
        // been filled in any case because the validation happens while filling it.
        if (dbmAdministrativo->TienePrefacturas) motor.ConectarDatos(QStringLiteral("cxnFacDet"), &d.vtbFacDet);
        imprime(motor, cfd, a, ImpresionVentanaFactura(*this).ArchivoSalida(QStringLiteral("_SinTimbrar.pdf")));
        // The engine is global and may serve other prints, so it must not keep pointers to this
        // window's tables. All five names are released, including those that were not connected
        // this time.
        for (const char *c : {"cxnFacNotarios", "cxnInmuebles", "cxnEnajenantes", "cxnAdquirientes", "cxnFacDet"})
            motor.ConectarDatos(QString::fromLatin1(c), nullptr);
    }
    if (TieneCorreo && qv::ui::confirm(QStringLiteral("¿Desea enviar por correo la vista previa?"))) {
        HuboError = false;
        EnviarCorreoVistaPrevia();
    }
}

// Prints the stored, stamped invoice from its XML. With mostrar false it only writes the PDF: one
// copy, no preview, and no additional data sets connected.
bool ImpresionVentanaFactura::GenerarPDFFactura(bool mostrar) {
    auto *u = w.ui.get();
    if (w.NomArchivo.trimmed().isEmpty() && w.IDFactura > 0) {
        func->NomArchivoXMLFactura(w.IDFactura, w.NomArchivo);
        // NomArchivoXMLFactura returns the name through its second argument. If it is still blank,
        // NomFacXML is called for the invoice and the name is asked for once more.
        if (w.NomArchivo.trimmed().isEmpty()) {
            func->NomFacXML(w.IDFactura);
            func->NomArchivoXMLFactura(w.IDFactura, w.NomArchivo);
        }
    }
    if (w.NomArchivo.trimmed().isEmpty()) {
        qv::ui::message(QStringLiteral("No está seleccionado ningún Archivo XML"));
        return false;
    }
    w.ArchivoXMLTimbrado = ArchivoSalida(QStringLiteral(".xml"));
    w.ArchivoPDFTimbrado = ArchivoSalida(QStringLiteral(".pdf"));
    // Testing the XML path covers the PDF path too: ArchivoSalida rejects by name alone, and both
    // use the same one.
    if (w.ArchivoXMLTimbrado.isEmpty()) {
        qv::ui::message(QStringLiteral("El nombre del archivo XML no es válido: ") + w.NomArchivo, qv::ui::Icon::Error);
        return false;
    }
    TPDFEngine &motor = motorDe(*(&w), w.datosImpresion_);
    TArgumentosPDF a;
    valoresComunes(*(&w), a);
    // The stamped document replaces its unstamped draft.
    if (QFileInfo::exists(w.ArchivoXMLTimbrado) && !w.ArchivoXMLSinTimbrar.trimmed().isEmpty() &&
        QFileInfo::exists(w.ArchivoXMLSinTimbrar))
        QFile::remove(w.ArchivoXMLSinTimbrar);
    // Here the stored notary record decides, not the visible tab as in the preview, because the
    // rows are read by that id.
    const bool notarios = w.EsNotaria && w.IDFacturaNotario > 0;
    a.ArchivoRave = PlantillaFactura(notarios);
    a.IDDocumento = w.IDFactura;
    a.Fecha = u->dtpFecha->dateTime();
    a.OcultarCliente = u->chkOcultarCte->isChecked();
    // Has to come after valoresComunes, which sets the copies from the window.
    if (!mostrar) a.Copias = 1;

    TCFD cfd(w.VersionCFDI.trimmed() == QLatin1String("4.0") ? cfdi40 : cfdi33);
    // Leaving here needs no release of data sets, since none has been connected yet.
    if (!cfd.CargarArchivo(w.ArchivoXMLTimbrado) || !versionImprimible(cfd)) return false;
    TfrmAltaFacElecV33::DatosImpresion &d = *w.datosImpresion_;
    QStringList conectadas;
    // Keeps the names of what was really connected, so the release after printing follows the
    // conditions below without repeating them.
    const auto conecta = [&](const char *nombre, TableConnection &t) {
        motor.ConectarDatos(QString::fromLatin1(nombre), &t);
        conectadas << QString::fromLatin1(nombre);
    };
    if (notarios && mostrar) {
        llenaDeVista(d.vtbFacNotarios, "vista_facturas_notarios", "idfacturanotario", w.IDFacturaNotario);
        llenaDeVista(d.vtbInmuebles, "vista_facturas_notarios_inmuebles", "idfacturanotario", w.IDFacturaNotario);
        llenaDeVista(d.vtbEnajenantes, "\"facturas notarios enajenantes\"", "idfacturanotario", w.IDFacturaNotario);
        llenaDeVista(d.vtbAdquirientes, "\"facturas notarios adquirientes\"", "idfacturanotario", w.IDFacturaNotario);
        conecta("cxnFacNotarios", d.vtbFacNotarios);
        conecta("cxnInmuebles", d.vtbInmuebles);
        conecta("cxnEnajenantes", d.vtbEnajenantes);
        conecta("cxnAdquirientes", d.vtbAdquirientes);
    }
    // Requires both the flag and a stored carta porte id, since the five views are filtered by
    // that id.
    if (w.ConCartaPorte && w.IDFacturaCartaPorte > 0 && mostrar) {
        llenaDeVista(d.facCartaPorte, "vista_facturas_carta_porte", "idfacturacartaporte", w.IDFacturaCartaPorte);
        llenaDeVista(d.facCPAutotransporte, "vista_facturas_carta_porte_autotransporte", "idfacturacartaporte",
                     w.IDFacturaCartaPorte);
        llenaDeVista(d.facCPUbi, "vista_facturas_carta_porte_ubicaciones", "idfacturacartaporte",
                     w.IDFacturaCartaPorte);
        llenaDeVista(d.facCPFigTrans, "vista_facturas_carta_porte_figura", "idfacturacartaporte",
                     w.IDFacturaCartaPorte);
        llenaDeVista(d.facCPMerc, "vista_facturas_carta_porte_mercancias", "idfacturacartaporte",
                     w.IDFacturaCartaPorte);
        conecta("cxnFacCartaPorte", d.facCartaPorte);
        conecta("cxnFacCPAutotransporte", d.facCPAutotransporte);
        conecta("cxnFacCPUbi", d.facCPUbi);
        conecta("cxnFacCPFigTrans", d.facCPFigTrans);
        conecta("cxnFacCPMerc", d.facCPMerc);
    }
    if (dbmAdministrativo->TienePrefacturas && mostrar) {
        llenaDeVista(d.vtbFacDet, "vista_facturas_detalles", "idfactura", w.IDFactura);
        conecta("cxnFacDet", d.vtbFacDet);
    }
    // imprime turns standard exceptions into a false result, so the release on the next line is
    // reached after a failed report as well.
    const bool hecho = imprime(motor, cfd, a, w.ArchivoPDFTimbrado, mostrar);
    for (const QString &c : conectadas) motor.ConectarDatos(c, nullptr);
    // The file is looked for besides trusting the result, so true means that there is a PDF on
    // disk at ArchivoPDFTimbrado.
    return hecho && QFileInfo::exists(w.ArchivoPDFTimbrado);
}

void TfrmAltaFacElecV33::btnImprimirClick() {
    // The preview window keeps events running: a second press while it is
    // open must not start another print.
    if (ImpresionEnCurso++ > 0) return;
    ImpresionVentanaFactura(*this).GenerarPDFFactura();
    // Set to zero, not decremented, because refused presses also raise the counter: one print with
    // two extra presses leaves it at 3, and a decrement would block the button from then on.
    ImpresionEnCurso = 0;
    // Runs whether or not the PDF was made, as the result of the print is not looked at.
    btnLimpiarClick();
}

void TfrmAltaFacElecV33::btnExamRaveClick() {
    const QString archivo = qv::ui::openFileName(QStringLiteral("SELECCIONE LA PLANTILLA PARA LA FACTURA (.rav)"),
                                                 RutaPrograma + QStringLiteral("Rave"), QStringLiteral("*.rav"));
    // PlantillaFactura reads this field before the folio settings, so the choice applies from the
    // next print. Cancelling the dialog gives an empty name and leaves the current template in
    // place.
    if (!archivo.isEmpty()) ui->edtPlantilla->setText(archivo);
}
