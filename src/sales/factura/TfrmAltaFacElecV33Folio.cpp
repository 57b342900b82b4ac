// The invoice window's folio settings, issuer data, seal certificate and key.
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "documents/CertificadoSello.h"
#include "documents/DomicilioDocumento.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "ui_TfrmAltaFacElecV33.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// A column the query does not return reads as empty text, so callers treat an absent column and a
// blank one alike.
QString textoFolio(const qv::db::Query &q, const char *campo) {
    const QString n = QString::fromLatin1(campo);
    return q.hasField(n) ? q.field(n).asString() : QString();
}
// NULL and an absent column both give 0. The hasField test has to come first, so that field() is
// not asked for a name the row lacks.
int enteroFolio(const qv::db::Query &q, const char *campo) {
    const QString n = QString::fromLatin1(campo);
    return q.hasField(n) && !q.field(n).isNull() ? q.field(n).asInteger() : 0;
}
}  // namespace

QString TfrmAltaFacElecV33::lugarExpedicion(const QString &cp) const {
    return qv::sales::lugarExpedicion(cp);
}

// Loads in layers, and the order matters: the company row gives the defaults, the folio row then
// overrides them, and the addenda rows come last. btnLimpiarClick runs it again for the next
// invoice, so whatever a former run hid, locked or chose has to be set anew here.
void TfrmAltaFacElecV33::CargarDatosFolio() {
    auto *u = ui.get();
    TdbmAdministrativo &dbm = *dbmAdministrativo;
    const bool v33 = VersionCFDI.trimmed() == QLatin1String("3.3");
    {
        // This query belongs to the shared qry object, not to this method. It is closed before the
        // new id is bound and closed again below, whether or not a row came.
        qv::db::Query &e = qry->EmpresasporID;
        e.close();
        e.bind(QStringLiteral("pIDEmpresa"), dbm.IDEmpresa);
        e.open();
        // Without a company row the fields keep the values they had, and the load goes on to the
        // regime and the folio settings.
        if (!e.eof()) {
            RFCEmpresa = textoFolio(e, "rfcempresa").trimmed();
            u->edtRFCEmpresa->setText(textoFolio(e, "rfcempresa"));
            CveSociedadEmpresa = textoFolio(e, "cvesociedad");
            // Only version 3.3 shows the company type after the name: razonsocial "X" with
            // cvesociedad "Y" gives "X Y" there, and plain "X" in other versions.
            u->edtNomEmpresa->setText(v33 ? textoFolio(e, "razonsocial") + QLatin1Char(' ') + CveSociedadEmpresa
                                          : textoFolio(e, "razonsocial"));
            TipoPersonaEmpresa = textoFolio(e, "tipopersona");
            CveRegimenEmpresa = textoFolio(e, "cveregimen");
            NomRegimenEmpresa = textoFolio(e, "nomregimen");
            CalleEmpresa = textoFolio(e, "calle");
            NumExteriorEmpresa = textoFolio(e, "numexterior");
            NumInteriorEmpresa = textoFolio(e, "numinterior");
            ColoniaEmpresa = textoFolio(e, "colonia");
            LocalidadEmpresa = textoFolio(e, "localidad");
            MunicipioEmpresa = textoFolio(e, "delegacion");
            EstadoEmpresa = textoFolio(e, "estado");
            CPEmpresa = textoFolio(e, "codigopostal");
            PaisEmpresa = textoFolio(e, "pais");
            u->mmoDireccionEmpresa->setPlainText(
                qv::sales::textoDomicilio({CalleEmpresa, NumExteriorEmpresa, NumInteriorEmpresa, ColoniaEmpresa,
                                           LocalidadEmpresa, MunicipioEmpresa, EstadoEmpresa, CPEmpresa, PaisEmpresa}));
            // The key's password is stored ciphered. When it is blank nothing is deciphered and
            // ClaveLlaveGuardada stays empty, which is what makes CargarLlave ask the user for it.
            const QString clave = textoFolio(e, "clavecsd").trimmed();
            ClaveLlaveGuardada = clave.isEmpty() ? QString() : func->DesencriptaTexto(clave);
            // The approval, the folio range, the print format and the series taken from here on
            // are only defaults; a folio row found below replaces them.
            NumAprobacion = enteroFolio(e, "numaprobacion");
            EjercicioAprobacion = enteroFolio(e, "ejercicioaprobacion");
            FolioInicial = enteroFolio(e, "folioinicial");
            FolioFinal = enteroFolio(e, "foliofinal");
            NomArchivoLogo = textoFolio(e, "nomarchivologo");
            NomArchivoRave = textoFolio(e, "nomrepfacelec");
            const QString cer = textoFolio(e, "nomarchivocsd").trimmed();
            u->edtCertificado->setText(cer);
            // The key is expected under the certificate's name: "sello.cer" gives "sello.key".
            // Only the last suffix is dropped, so "a.b.cer" gives "a.b.key".
            u->edtLlave->setText(cer.isEmpty() ? QString()
                                               : QFileInfo(cer).completeBaseName() + QStringLiteral(".key"));
            Serie = textoFolio(e, "serie");
            u->edtSerie->setText(Serie);
        }
        e.close();
    }
    // Issuer regime: the company's, unless the folio settings name one.
    qv::ui::Lista regimen(u->cbxRegimenEmpresa);
    // The combo and the three lists run in parallel: one index stands for the same regime in each,
    // and FacturaAGuardar reads the id at the combo's index. TipoPersonaEmpresa must already be
    // loaded, as it is passed to choose the list.
    func->LlenaCatRegimenFiscal(TipoPersonaEmpresa, regimen, cbxCveRegimenEmpresa, cbxNomRegimenEmpresa,
                                cbxIDRegimenEmpresa);
    // An earlier load may have left the combo locked through eligeRegimen.
    u->cbxRegimenEmpresa->setEnabled(true);
    // A blank key changes nothing and leaves the choice open; any other key locks the combo. It is
    // called for the company's regime and then for the folio's, so a folio key found in the list
    // wins and a blank one keeps the company's.
    auto eligeRegimen = [&](const QString &clave) {
        if (clave.trimmed().isEmpty()) return;
        const int i = cbxCveRegimenEmpresa.indexOf(clave.trimmed());
        if (i >= 0) u->cbxRegimenEmpresa->setCurrentIndex(i);
        u->cbxRegimenEmpresa->setEnabled(false);
    };
    eligeRegimen(CveRegimenEmpresa);
    u->edtLugarExpedicion->setText(lugarExpedicion(CPEmpresa));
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
    // With series A and B active and IDEmpresaFolio at 0, the order below brings A first; with B's
    // id, only B can come. The activo condition still holds for a chosen row. The :f parameter
    // exists only in this case, so its bind further down repeats the same test.
    if (IDEmpresaFolio > 0) sql += QStringLiteral(" AND idempresafolio = :f");
    sql += QStringLiteral(" ORDER BY serie");
    qv::db::Query f(dbm.cnnAdministrativo, sql);
    f.bind(QStringLiteral("e"), dbm.IDEmpresa);
    f.bind(QStringLiteral("c"), NomComprobante);
    f.bind(QStringLiteral("v"), VersionCFDI.trimmed());
    if (IDEmpresaFolio > 0) f.bind(QStringLiteral("f"), IDEmpresaFolio);
    f.open();
    // Only the first row is read; the order by series decides which one that is.
    FolioEncontrado = !f.eof();
    if (FolioEncontrado) {
        // Kept so that a later load, with the id still set, asks for this same row instead of
        // choosing again.
        IDEmpresaFolio = enteroFolio(f, "idempresafolio");
        TipoComprobante = textoFolio(f, "tipocomprobante");
        NumAprobacion = enteroFolio(f, "numaprobacion");
        EjercicioAprobacion = enteroFolio(f, "ejercicioaprobacion");
        FolioInicial = enteroFolio(f, "folioinicial");
        FolioFinal = enteroFolio(f, "foliofinal");
        Serie = textoFolio(f, "serie");
        // A folio row without a print format keeps the company's, read earlier.
        if (!textoFolio(f, "nomarchivorave").trimmed().isEmpty()) NomArchivoRave = textoFolio(f, "nomarchivorave");
        NomArchivoCBB = textoFolio(f, "nomarchivocbb");
        if (VersionCFDI.trimmed().isEmpty()) VersionCFDI = textoFolio(f, "version");
        // A NULL flag counts as not a test.
        EsPrueba = !f.field(QStringLiteral("esprueba")).isNull() && f.field(QStringLiteral("esprueba")).asBoolean();
        TipoAddendaFolio = textoFolio(f, "addenda");
        UsuarioFEL = textoFolio(f, "usuariofel");
        PassFEL = Tfunc::ClaveGuardada(textoFolio(f, "passfel"));
        NomCedula = textoFolio(f, "nomcedula");
        IDPAC = enteroFolio(f, "idpac");
        IDSucursalFolio = enteroFolio(f, "idsucursal");
        // The default is settled before NomPACDocumento copies it, so both hold the same name.
        NomPAC = textoFolio(f, "nompac").trimmed().isEmpty() ? QStringLiteral("FEL") : textoFolio(f, "nompac");
        NomPACDocumento = NomPAC;
        NumPAC = enteroFolio(f, "numpac");
        NumAutPAC = textoFolio(f, "numautpac");
        UserIDPAC = textoFolio(f, "userid");
        UserPassPAC = Tfunc::ClaveGuardada(textoFolio(f, "userpass"));
        AplicacionPAC = textoFolio(f, "aplicacion");
        URLTimbrado = textoFolio(f, "urltimbrado");
        URLTimbradoResp = textoFolio(f, "urltimbradoresp");
        // Blank becomes the FAC folder beside the program, "salida" becomes RutaPrograma followed
        // by "salida", and an absolute path stays as it is. The parts are joined without a
        // separator, so RutaPrograma must end in one.
        RutaSalida = textoFolio(f, "ruta").trimmed();
        // A relative folder is taken under the program's folder.
        if (RutaSalida.isEmpty())
            RutaSalida = RutaPrograma + QStringLiteral("FAC");
        else if (QDir::isRelativePath(RutaSalida))
            RutaSalida = RutaPrograma + RutaSalida;
        ClaveEmpresaFolio = textoFolio(f, "claveempresa");
        eligeRegimen(textoFolio(f, "cveregimen"));
        // mkdir creates the last level only and its result is not read here; btnGuardarClick
        // checks the folder again and refuses to save without it.
        if (!QDir(RutaSalida).exists()) QDir().mkdir(RutaSalida);
    } else {
        qv::ui::message(QStringLiteral("No hay una serie activa de facturas electrónicas (Ver. ") + VersionCFDI +
                            QStringLiteral(") para la empresa, consulte con su Administrador"),
                        qv::ui::Icon::Warning);
        // The rest of the window is still filled, with the company's own series and format.
        u->btnGuardar->setEnabled(false);
    }
    f.close();
    // Shown again because the folio row may have changed the series since the company's was
    // displayed.
    u->edtSerie->setText(Serie);
    u->edtPlantilla->setText(RutaPrograma + QStringLiteral("Rave/") + NomArchivoRave);
    setWindowTitle(dbm.RazonSocial.toUpper() +
                   (ModoConsulta ? QStringLiteral("  -  MODO CONSULTA CFDI (Ver. ")
                                 : QStringLiteral("  -  FACTURACIÓN ELECTRÓNICA (Ver. ")) +
                   VersionCFDI + QStringLiteral(") "));

    // Addenda and complements the company works with.
    u->edtNumRecepcion->setVisible(false);
    u->lbledtNumRecepcion->setVisible(false);
    // Hidden on each load and shown again only for an addenda found below. Visibility counts as
    // state: grdDetalleFacturaGridHint tests it, not just the check mark.
    u->chkAddendaPEPSICO->setVisible(false);
    u->chkAddendaREVERSE->setVisible(false);
    u->chkComplComExt->setVisible(false);
    qv::db::Query a(dbm.cnnAdministrativo,
                    QStringLiteral("SELECT tipoaddenda FROM vista_empresas_addendas WHERE idempresa = :e"));
    a.bind(QStringLiteral("e"), dbm.IDEmpresa);
    a.open();
    // Read whole before acting on them: preparing foreign trade runs its own
    // queries on this connection, which on PostgreSQL would drop the rows of
    // a listing still being read.
    QStringList tipos;
    // Trimmed and in capitals, so the exact comparisons below also match " Pepsico ".
    for (; !a.eof(); a.next()) tipos << a.field(QStringLiteral("tipoaddenda")).asString().trimmed().toUpper();
    a.close();
    for (const QString &t : tipos) {
        if (t == QLatin1String("PEPSICO"))
            u->chkAddendaPEPSICO->setVisible(true);
        else if (t == QLatin1String("REVERSE"))
            u->chkAddendaREVERSE->setVisible(true);
        else if (t == QLatin1String("COMERCIO EXTERIOR")) {
            TieneComercioExterior = true;
            u->chkComplComExt->setVisible(true);
            // The load repeats at each clearing of the window; the flag keeps a prepared
            // complement from being prepared again.
            if (!ComercioExteriorPreparado) PrepararComercioExterior();
        } else if (t == QLatin1String("DETALLISTA")) {
            TieneDetallista = true;
            u->chkDetallista->setVisible(true);
        }
    }
    // isVisibleTo answers for the layout even before the window itself is shown, when isVisible
    // would still be false.
    const bool pepsico = u->chkAddendaPEPSICO->isVisibleTo(this);
    u->edtNumRecepcion->setVisible(pepsico);
    u->lbledtNumRecepcion->setVisible(pepsico);
}

// Both flags are cleared first, so an early return leaves them false, the very pair
// btnGuardarClick refuses as an invalid certificate. It must run before AvisosVigenciaCertificado
// and CargarLlave, which use the dates and the folder it sets.
void TfrmAltaFacElecV33::CargarCertificado() {
    auto *u = ui.get();
    CertificadoDesconocido = false;
    EsCertificadoSello = false;
    const QString nombre = u->edtCertificado->text().trimmed();
    if (nombre.isEmpty()) return;
    RutaCertificado = qv::sales::carpetaCertificado(RutaPrograma, nombre);
    const QString ruta = RutaCertificado + nombre;
    if (!QFileInfo::exists(ruta)) {
        qv::ui::message(QStringLiteral("No se localizó el certificado(.cer), verifique"), qv::ui::Icon::Warning);
        return;
    }
    qv::sales::DatosCertificado cer;
    if (!qv::sales::leeCertificado(ruta, cer)) {
        qv::ui::message(QStringLiteral("No se pudo leer el certificado(.cer), verifique"), qv::ui::Icon::Warning);
        return;
    }
    u->edtRutaCertificado->setText(RutaCertificado);
    u->edtNumCertificado->setText(cer.numero);
    VigenciaInicio = cer.inicio;
    VigenciaFin = cer.fin;
    u->dtpVigenciaIni->setDateTime(VigenciaInicio);
    u->dtpVigenciaFin->setDateTime(VigenciaFin);
    u->edtVigenciaDel->setText(VigenciaInicio.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    u->edtVigenciaAl->setText(VigenciaFin.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    // Type 2 is accepted as a seal certificate. Type 1 is known but leaves both flags false, so
    // saving is refused. Any other value, 0 or 3 say, is marked unknown, and btnGuardarClick lets
    // it pass.
    EsCertificadoSello = cer.tipo == 2;
    CertificadoDesconocido = cer.tipo != 1 && cer.tipo != 2;
    u->lblTipoCertificado->setText(qv::sales::textoTipoCertificado(cer.tipo));
    CertificadoBase64 = cer.base64;
}

// Only warns: neither HuboError nor MensajeValidacion is touched. An invalid end date means no
// certificate was read, so there is nothing to measure.
void TfrmAltaFacElecV33::AvisosVigenciaCertificado() {
    if (CertificadoDesconocido || !VigenciaFin.isValid()) return;
    const QString aviso = qv::sales::avisoVigencia(Ahora(), VigenciaFin, &DiasVigenciaCertificado);
    if (!aviso.isEmpty()) qv::ui::message(aviso, qv::ui::Icon::Warning);
}

// Tells its outcome through HuboError and never clears it, so the caller must reset it, and
// MensajeValidacion too, beforehand.
void TfrmAltaFacElecV33::CargarLlave() {
    auto *u = ui.get();
    const QString ruta = RutaCertificado + u->edtLlave->text().trimmed();
    // The blank name is tested apart because the path would then be the folder itself, which does
    // exist.
    if (u->edtLlave->text().trimmed().isEmpty() || !QFileInfo::exists(ruta)) {
        qv::ui::message(QStringLiteral("No se localizó el archivo de la llave(.key), verifique"),
                        qv::ui::Icon::Warning);
        HuboError = true;
        return;
    }
    if (!ClaveLlaveGuardada.trimmed().isEmpty())
        ClaveLlave = ClaveLlaveGuardada;
    else {
        // The password is secret: the box masks it.
        const auto r = qv::ui::inputBox(QStringLiteral("SE REQUIERE LA CLAVE"),
                                        QStringLiteral("Introduzca su Clave Privada del Certificado"), QString(), true);
        // Closing the box without an answer counts as an empty password, which stops the load just
        // below without a further message.
        ClaveLlave = r.value_or(QString());
    }
    if (ClaveLlave.isEmpty()) {
        HuboError = true;
        return;
    }
    // The key is opened with the password and its certificate's path, and LlaveBase64 is handed
    // over to be filled. An empty text means success.
    const QString error = qv::sales::mensajeLlave(qv::sales::abreLlave(
        ruta, ClaveLlave, RutaCertificado + u->edtCertificado->text().trimmed(), LlaveBase64));
    if (!error.isEmpty()) {
        HuboError = true;
        // Added to the pending messages instead of shown, for the caller to present with the rest.
        MensajeValidacion += error;
    }
}
