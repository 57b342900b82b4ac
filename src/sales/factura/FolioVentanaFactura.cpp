// The invoice window's folio settings, issuer data, seal certificate and key.
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "documents/CertificadoSello.h"
#include "documents/DomicilioDocumento.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "sales/factura/FolioVentanaFactura.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "ui_TfrmAltaFacElecV33.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// Gives an empty string when the result set has no such column, so a missing column reads the same
// as an empty one and the caller sees no error.
QString textoFolio(const qv::db::Query &q, const char *campo) {
    const QString n = QString::fromLatin1(campo);
    return q.hasField(n) ? q.field(n).asString() : QString();
}
// Both a missing column and a NULL give 0, so a 0 from here can mean "not set" as well as a stored
// zero.
int enteroFolio(const qv::db::Query &q, const char *campo) {
    const QString n = QString::fromLatin1(campo);
    return q.hasField(n) && !q.field(n).isNull() ? q.field(n).asInteger() : 0;
}
}  // namespace

QString TfrmAltaFacElecV33::lugarExpedicion(const QString &cp) const {
    return qv::documents::lugarExpedicion(cp);
}

// Loads in layers: the company row first, then the folio settings row over it, then the addendas
// that decide which controls show. The order matters, since the folio row replaces approval
// numbers, folio range and series already taken from the company. It runs again each time the
// window is cleared (btnLimpiarClick), so it must cope with values and control states left by an
// earlier load.
void FolioVentanaFactura::CargarDatosFolio() {
    auto *u = w.ui.get();
    TdbmAdministrativo &dbm = *dbmAdministrativo;
    const bool v33 = w.VersionCFDI.trimmed() == QLatin1String("3.3");
    {
        // This query object is shared through qry and may still be open from another use, so it is
        // closed before the new company is bound, and closed again once the row is read.
        qv::db::Query &e = qry->EmpresasporID;
        e.close();
        e.bind(QStringLiteral("pIDEmpresa"), dbm.IDEmpresa);
        e.open();
        // With no company row the window keeps whatever these fields held before.
        if (!e.eof()) {
            w.RFCEmpresa = textoFolio(e, "rfcempresa").trimmed();
            u->edtRFCEmpresa->setText(textoFolio(e, "rfcempresa"));
            w.CveSociedadEmpresa = textoFolio(e, "cvesociedad");
            // Only 3.3 shows the company type after the name: "ACME" with type "SA DE CV" gives
            // "ACME SA DE CV" there, and plain "ACME" in the other versions.
            u->edtNomEmpresa->setText(v33 ? textoFolio(e, "razonsocial") + QLatin1Char(' ') + w.CveSociedadEmpresa
                                          : textoFolio(e, "razonsocial"));
            w.TipoPersonaEmpresa = textoFolio(e, "tipopersona");
            w.CveRegimenEmpresa = textoFolio(e, "cveregimen");
            w.NomRegimenEmpresa = textoFolio(e, "nomregimen");
            w.CalleEmpresa = textoFolio(e, "calle");
            w.NumExteriorEmpresa = textoFolio(e, "numexterior");
            w.NumInteriorEmpresa = textoFolio(e, "numinterior");
            w.ColoniaEmpresa = textoFolio(e, "colonia");
            w.LocalidadEmpresa = textoFolio(e, "localidad");
            w.MunicipioEmpresa = textoFolio(e, "delegacion");
            w.EstadoEmpresa = textoFolio(e, "estado");
            w.CPEmpresa = textoFolio(e, "codigopostal");
            w.PaisEmpresa = textoFolio(e, "pais");
            u->mmoDireccionEmpresa->setPlainText(qv::documents::textoDomicilio(
                {w.CalleEmpresa, w.NumExteriorEmpresa, w.NumInteriorEmpresa, w.ColoniaEmpresa, w.LocalidadEmpresa,
                 w.MunicipioEmpresa, w.EstadoEmpresa, w.CPEmpresa, w.PaisEmpresa}));
            const QString clave = textoFolio(e, "clavecsd").trimmed();
            // The stored key password is decrypted only when there is one; left empty, it makes
            // AbrirLlave ask the user for it.
            w.ClaveLlaveGuardada = clave.isEmpty() ? QString() : func->DesencriptaTexto(clave);
            // These four, the series and the template name are the company's defaults; they stand
            // only where no folio row is found below or, for the template, where that row names
            // none.
            w.NumAprobacion = enteroFolio(e, "numaprobacion");
            w.EjercicioAprobacion = enteroFolio(e, "ejercicioaprobacion");
            w.FolioInicial = enteroFolio(e, "folioinicial");
            w.FolioFinal = enteroFolio(e, "foliofinal");
            w.NomArchivoLogo = textoFolio(e, "nomarchivologo");
            w.NomArchivoRave = textoFolio(e, "nomrepfacelec");
            const QString cer = textoFolio(e, "nomarchivocsd").trimmed();
            u->edtCertificado->setText(cer);
            // The key has no column of its own here: its name comes from the certificate's, with
            // only the last extension replaced, so "sello.2.cer" gives "sello.2.key". The two
            // files must therefore share a base name and, as AbrirLlave looks for them, a folder.
            u->edtLlave->setText(cer.isEmpty() ? QString()
                                               : QFileInfo(cer).completeBaseName() + QStringLiteral(".key"));
            w.Serie = textoFolio(e, "serie");
            u->edtSerie->setText(w.Serie);
        }
        e.close();
    }
    // Issuer regime: the company's, unless the folio settings name one.
    qv::ui::Lista regimen(u->cbxRegimenEmpresa);
    // Needs TipoPersonaEmpresa, read just above, to choose the regimes. The combo and the lists of
    // keys, names and ids are filled together and must keep the same order, because an index found
    // in one is used in the others.
    func->LlenaCatRegimenFiscal(w.TipoPersonaEmpresa, regimen, w.cbxCveRegimenEmpresa, w.cbxNomRegimenEmpresa,
                                w.cbxIDRegimenEmpresa);
    // An earlier load may have locked the combo; it is opened again so that a company with no
    // regime key leaves the choice to the user.
    u->cbxRegimenEmpresa->setEnabled(true);
    // Called for the company and later for the folio row, so the folio's regime wins when both are
    // given. A blank key changes nothing; any other key locks the combo.
    auto eligeRegimen = [&](const QString &clave) {
        if (clave.trimmed().isEmpty()) return;
        const int i = w.cbxCveRegimenEmpresa.indexOf(clave.trimmed());
        if (i >= 0) u->cbxRegimenEmpresa->setCurrentIndex(i);
        u->cbxRegimenEmpresa->setEnabled(false);
    };
    eligeRegimen(w.CveRegimenEmpresa);
    u->edtLugarExpedicion->setText(w.lugarExpedicion(w.CPEmpresa));
    u->edtDiasPago->setText(dbm.DiasPago.toString(0));

    // The folio settings row: the chosen one, else the active row of the
    // lowest series of the kind and version.  Values are bound, never pasted.
    QString sql = QStringLiteral(
        "SELECT idempresafolio, tipocomprobante, numaprobacion, ejercicioaprobacion, folioinicial, foliofinal, serie, "
        "fecha, nomarchivorave, nomarchivocbb, fechainicio, fechafinal, version, addenda, usuariofel, passfel, "
        "nomcedula, idpac, nompac, numpac, numautpac, userid, userpass, aplicacion, urltimbrado, urltimbradoresp, "
        "ruta, idregimen, tiporegimenisr, claveempresa, idsucursal, esprueba, idcatregimenfiscal, cveregimen, "
        "descripcion FROM vista_empresas_folios WHERE idempresa = :e AND nomcomprobante = :c AND version = :v "
        "AND activo = 1");
    // The condition and its bind further down depend on the same test and must change together, or
    // the statement and its parameters stop matching.
    if (w.IDEmpresaFolio > 0) sql += QStringLiteral(" AND idempresafolio = :f");
    sql += QStringLiteral(" ORDER BY serie");
    qv::db::Query f(dbm.cnnAdministrativo, sql);
    f.bind(QStringLiteral("e"), dbm.IDEmpresa);
    f.bind(QStringLiteral("c"), w.NomComprobante);
    f.bind(QStringLiteral("v"), w.VersionCFDI.trimmed());
    if (w.IDEmpresaFolio > 0) f.bind(QStringLiteral("f"), w.IDEmpresaFolio);
    f.open();
    w.FolioEncontrado = !f.eof();
    if (w.FolioEncontrado) {
        // The row's id is kept, so a later load that still finds it set reads this same row
        // instead of picking the lowest series again.
        w.IDEmpresaFolio = enteroFolio(f, "idempresafolio");
        w.TipoComprobante = textoFolio(f, "tipocomprobante");
        w.NumAprobacion = enteroFolio(f, "numaprobacion");
        w.EjercicioAprobacion = enteroFolio(f, "ejercicioaprobacion");
        w.FolioInicial = enteroFolio(f, "folioinicial");
        w.FolioFinal = enteroFolio(f, "foliofinal");
        w.Serie = textoFolio(f, "serie");
        // A blank template in the folio row does not erase the company's.
        if (!textoFolio(f, "nomarchivorave").trimmed().isEmpty()) w.NomArchivoRave = textoFolio(f, "nomarchivorave");
        w.NomArchivoCBB = textoFolio(f, "nomarchivocbb");
        if (w.VersionCFDI.trimmed().isEmpty()) w.VersionCFDI = textoFolio(f, "version");
        // A NULL flag counts as not a test.
        w.EsPrueba = !f.field(QStringLiteral("esprueba")).isNull() && f.field(QStringLiteral("esprueba")).asBoolean();
        w.TipoAddendaFolio = textoFolio(f, "addenda");
        w.UsuarioFEL = textoFolio(f, "usuariofel");
        w.PassFEL = Tfunc::ClaveGuardada(textoFolio(f, "passfel"));
        w.NomCedula = textoFolio(f, "nomcedula");
        w.IDPAC = enteroFolio(f, "idpac");
        w.IDSucursalFolio = enteroFolio(f, "idsucursal");
        w.NomPAC = textoFolio(f, "nompac").trimmed().isEmpty() ? QStringLiteral("FEL") : textoFolio(f, "nompac");
        w.NomPACDocumento = w.NomPAC;
        w.NumPAC = enteroFolio(f, "numpac");
        w.NumAutPAC = textoFolio(f, "numautpac");
        w.UserIDPAC = textoFolio(f, "userid");
        w.UserPassPAC = Tfunc::ClaveGuardada(textoFolio(f, "userpass"));
        w.AplicacionPAC = textoFolio(f, "aplicacion");
        w.URLTimbrado = textoFolio(f, "urltimbrado");
        w.URLTimbradoResp = textoFolio(f, "urltimbradoresp");
        // RutaPrograma is joined without a separator, here and for the template below, so it must
        // already end in one: "C:/app/" and "salida" give "C:/app/salida", while a blank folder
        // gives "C:/app/FAC".
        w.RutaSalida = textoFolio(f, "ruta").trimmed();
        // A relative folder is taken under the program's folder.
        if (w.RutaSalida.isEmpty())
            w.RutaSalida = w.RutaPrograma + QStringLiteral("FAC");
        else if (QDir::isRelativePath(w.RutaSalida))
            w.RutaSalida = w.RutaPrograma + w.RutaSalida;
        w.ClaveEmpresaFolio = textoFolio(f, "claveempresa");
        eligeRegimen(textoFolio(f, "cveregimen"));
        // mkdir makes just the last level of the path and its result is not looked at here;
        // btnGuardarClick checks the folder again and refuses to save when it does not exist.
        if (!QDir(w.RutaSalida).exists()) QDir().mkdir(w.RutaSalida);
    } else {
        qv::ui::message(QStringLiteral("No hay una serie activa de facturas electrónicas (Ver. ") + w.VersionCFDI +
                            QStringLiteral(") para la empresa, consulte con su Administrador"),
                        qv::ui::Icon::Warning);
        // Without a folio row there is no provider, output folder or series setting to issue with,
        // so saving is turned off.
        u->btnGuardar->setEnabled(false);
    }
    f.close();
    // Set a second time because the folio row may have replaced the company's series shown
    // earlier.
    u->edtSerie->setText(w.Serie);
    u->edtPlantilla->setText(w.RutaPrograma + QStringLiteral("Rave/") + w.NomArchivoRave);
    w.setWindowTitle(dbm.RazonSocial.toUpper() +
                     (w.ModoConsulta ? QStringLiteral("  -  MODO CONSULTA CFDI (Ver. ")
                                     : QStringLiteral("  -  FACTURACIÓN ELECTRÓNICA (Ver. ")) +
                     w.VersionCFDI + QStringLiteral(") "));

    // Addenda and complements the company works with.
    u->edtNumRecepcion->setVisible(false);
    // The optional controls start hidden, so a reload does not keep showing what a previous one
    // turned on.
    u->lbledtNumRecepcion->setVisible(false);
    u->chkAddendaPEPSICO->setVisible(false);
    u->chkAddendaREVERSE->setVisible(false);
    u->chkComplComExt->setVisible(false);
    qv::db::Query a(dbm.cnnAdministrativo,
                    QStringLiteral("SELECT tipoaddenda FROM vista_empresas_addendas WHERE idempresa = :e"));
    a.bind(QStringLiteral("e"), dbm.IDEmpresa);
    a.open();
    // Read whole before acting on them: preparing foreign trade runs its own
    // queries on (&w) connection, which on PostgreSQL would drop the rows of
    // a listing still being read.
    QStringList tipos;
    // Trimmed and put in upper case, so " Pepsico " in the table matches "PEPSICO" below.
    for (; !a.eof(); a.next()) tipos << a.field(QStringLiteral("tipoaddenda")).asString().trimmed().toUpper();
    a.close();
    for (const QString &t : tipos) {
        if (t == QLatin1String("PEPSICO"))
            u->chkAddendaPEPSICO->setVisible(true);
        else if (t == QLatin1String("REVERSE"))
            u->chkAddendaREVERSE->setVisible(true);
        else if (t == QLatin1String("COMERCIO EXTERIOR")) {
            w.TieneComercioExterior = true;
            u->chkComplComExt->setVisible(true);
            // Prepared once per window: the flag keeps a reload from doing it again.
            if (!w.ComercioExteriorPreparado) w.PrepararComercioExterior();
        } else if (t == QLatin1String("DETALLISTA")) {
            w.TieneDetallista = true;
            u->chkDetallista->setVisible(true);
        }
    }
    // isVisibleTo tells whether the box would show once the window does; isVisible would be false
    // while the window itself is not yet on screen. The reception number follows the PEPSICO box.
    const bool pepsico = u->chkAddendaPEPSICO->isVisibleTo((&w));
    u->edtNumRecepcion->setVisible(pepsico);
    u->lbledtNumRecepcion->setVisible(pepsico);
}

// Must run before the key is opened, since AbrirLlave looks in the RutaCertificado set here. Both
// flags are cleared first, so any early return leaves the certificate neither a seal nor unknown,
// and btnGuardarClick then refuses to save.
void FolioVentanaFactura::CargarCertificado() {
    auto *u = w.ui.get();
    w.CertificadoDesconocido = false;
    w.EsCertificadoSello = false;
    const QString nombre = u->edtCertificado->text().trimmed();
    if (nombre.isEmpty()) return;
    // Set before the file is looked for, so the folder is known even when the certificate is
    // missing.
    w.RutaCertificado = qv::documents::carpetaCertificado(w.RutaPrograma, nombre);
    const QString ruta = w.RutaCertificado + nombre;
    if (!QFileInfo::exists(ruta)) {
        qv::ui::message(QStringLiteral("No se localizó el certificado(.cer), verifique"), qv::ui::Icon::Warning);
        return;
    }
    qv::documents::DatosCertificado cer;
    if (!qv::documents::leeCertificado(ruta, cer)) {
        qv::ui::message(QStringLiteral("No se pudo leer el certificado(.cer), verifique"), qv::ui::Icon::Warning);
        return;
    }
    u->edtRutaCertificado->setText(w.RutaCertificado);
    u->edtNumCertificado->setText(cer.numero);
    w.VigenciaInicio = cer.inicio;
    w.VigenciaFin = cer.fin;
    u->dtpVigenciaIni->setDateTime(w.VigenciaInicio);
    u->dtpVigenciaFin->setDateTime(w.VigenciaFin);
    u->edtVigenciaDel->setText(w.VigenciaInicio.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    u->edtVigenciaAl->setText(w.VigenciaFin.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    // Type 2 is accepted as a seal. Type 1 leaves both flags false and the save is refused; any
    // other type, 0 for instance, is marked unknown, and the save lets it through.
    w.EsCertificadoSello = cer.tipo == 2;
    w.CertificadoDesconocido = cer.tipo != 1 && cer.tipo != 2;
    u->lblTipoCertificado->setText(qv::documents::textoTipoCertificado(cer.tipo));
    w.CertificadoBase64 = cer.base64;
}

// Relies on the dates CargarCertificado read. An unknown certificate or one without a valid end
// date gives no warning; otherwise the days count is stored in the window even when there is
// nothing to tell.
void FolioVentanaFactura::AvisosVigenciaCertificado() {
    if (w.CertificadoDesconocido || !w.VigenciaFin.isValid()) return;
    const QString aviso = qv::documents::avisoVigencia(w.Ahora(), w.VigenciaFin, &w.DiasVigenciaCertificado);
    if (!aviso.isEmpty()) qv::ui::message(aviso, qv::ui::Icon::Warning);
}

// The error flag is raised for every failure, also those whose message is empty because AbrirLlave
// already told the user or no password was given. The text is appended, so earlier validation
// messages stay.
void FolioVentanaFactura::CargarLlave() {
    const ResultadoPaso llave = AbrirLlave();
    if (llave.hecho) return;
    w.HuboError = true;
    w.MensajeValidacion += llave.mensaje;
}

ResultadoPaso FolioVentanaFactura::AbrirLlave() {
    auto *u = w.ui.get();
    const QString ruta = w.RutaCertificado + u->edtLlave->text().trimmed();
    if (u->edtLlave->text().trimmed().isEmpty() || !QFileInfo::exists(ruta)) {
        qv::ui::message(QStringLiteral("No se localizó el archivo de la llave(.key), verifique"),
                        qv::ui::Icon::Warning);
        // The user has just been told, so the result carries no text that would be shown twice.
        return {};
    }
    if (!w.ClaveLlaveGuardada.trimmed().isEmpty())
        w.ClaveLlave = w.ClaveLlaveGuardada;
    else {
        // The password is secret: the box masks it.
        const auto r = qv::ui::inputBox(QStringLiteral("SE REQUIERE LA CLAVE"),
                                        QStringLiteral("Introduzca su Clave Privada del Certificado"), QString(), true);
        // Cancelling the box gives no value, which becomes an empty password and ends the step
        // just below, before the key file is touched.
        w.ClaveLlave = r.value_or(QString());
    }
    if (w.ClaveLlave.isEmpty()) return {};
    // The certificate's path goes along so the key can be checked against it, and the opened key
    // is left in LlaveBase64. The outcome is turned into text, where an empty text means the key
    // opened.
    const QString error = qv::documents::mensajeLlave(qv::documents::abreLlave(
        ruta, w.ClaveLlave, w.RutaCertificado + u->edtCertificado->text().trimmed(), w.LlaveBase64));
    return {error.isEmpty(), error};
}
