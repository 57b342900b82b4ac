// The payment-receipt window's folio settings, issuer, branches, seal
// certificate and key.
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "documents/CertificadoSello.h"
#include "sales/pagos/TfrmAltaFacPagosV33.h"
#include "ui_TfrmAltaFacPagosV33.h"

#include <QDir>
#include <QFileInfo>

namespace {
// A column the result set lacks reads as empty text instead of failing, so one helper serves
// queries with different column lists. The caller cannot tell a missing column from a blank one.
QString texto(const qv::db::Query &q, const char *campo) {
    const QString n = QString::fromLatin1(campo);
    return q.hasField(n) ? q.field(n).asString() : QString();
}
// Both an absent column and a NULL give 0, which the callers here take as "none" or "off": a NULL
// pagosmultiples turns PagosMultiples off, and an idsucursal of 0 counts as no branch.
int enteroPagosFolio(const qv::db::Query &q, const char *campo) {
    const QString n = QString::fromLatin1(campo);
    return q.hasField(n) && !q.field(n).isNull() ? q.field(n).asInteger() : 0;
}
}  // namespace

// The order matters. The company row comes first and supplies defaults, the regimen list then
// needs TipoPersonaEmpresa from it, the folio row overrides some of those defaults, and the
// branches load last because they need the folio's id and template name.
void TfrmAltaFacPagosV33::CargarDatosFolio() {
    auto *u = ui.get();
    TdbmAdministrativo &dbm = *dbmAdministrativo;
    {
        qv::db::Query &e = qry->EmpresasporID;
        // The query object belongs to qry and is reused, so it is closed before the new id is
        // bound and closed again once the row has been copied.
        e.close();
        e.bind(QStringLiteral("pIDEmpresa"), dbm.IDEmpresa);
        e.open();
        if (!e.eof()) {
            u->edtNomEmpresa->setText(texto(e, "razonsocial"));
            u->edtRFCEmpresa->setText(texto(e, "rfcempresa"));
            TipoPersonaEmpresa = texto(e, "tipopersona");
            CveRegimenEmpresa = texto(e, "cveregimen");
            NomRegimenEmpresa = texto(e, "nomregimen");
            RFCEmpresa = texto(e, "rfcempresa").trimmed();
            CalleEmpresa = texto(e, "calle");
            NumExteriorEmpresa = texto(e, "numexterior");
            NumInteriorEmpresa = texto(e, "numinterior");
            ColoniaEmpresa = texto(e, "colonia");
            LocalidadEmpresa = texto(e, "localidad");
            MunicipioEmpresa = texto(e, "delegacion");
            EstadoEmpresa = texto(e, "estado");
            PaisEmpresa = texto(e, "pais");
            CPEmpresa = texto(e, "codigopostal");
            PagosMultiples = enteroPagosFolio(e, "pagosmultiples") != 0;
            // Approval number, approval year, template and series are only starting values here; a
            // folio row found further down replaces them.
            NumAprobacion = enteroPagosFolio(e, "numaprobacion");
            EjercicioAprobacion = enteroPagosFolio(e, "ejercicioaprobacion");
            NomArchivoLogo = texto(e, "nomarchivologo");
            NomArchivoRave = texto(e, "nomrepfacelec");
            const QString cer = texto(e, "nomarchivocsd").trimmed();
            u->edtCertificado->setText(cer);
            // The key has no column of its own read here: its name is derived from the
            // certificate's. completeBaseName() drops only the last suffix, so "sello.2.cer" gives
            // "sello.2.key". A blank certificate name leaves the key blank as well, not ".key".
            u->edtLlave->setText(cer.isEmpty() ? QString()
                                               : QFileInfo(cer).completeBaseName() + QStringLiteral(".key"));
            Serie = texto(e, "serie");
            u->edtSerie->setText(Serie);
        }
        e.close();
    }
    qv::ui::Lista regimen(u->cbxRegimen);
    func->LlenaCatRegimenFiscal(TipoPersonaEmpresa, regimen, cbxCveRegimen, cbxNomRegimen, cbxIDRegimen);
    u->cbxRegimen->setEnabled(true);
    if (!CveRegimenEmpresa.trimmed().isEmpty()) {
        // The combo and the cbx lists are filled together by LlenaCatRegimenFiscal and share
        // positions, so an index found in the code list can select the combo's entry directly.
        const int i = cbxCveRegimen.indexOf(CveRegimenEmpresa.trimmed());
        if (i >= 0) u->cbxRegimen->setCurrentIndex(i);
        // A regimen stored for the company is shown but cannot be changed here; the user picks one
        // only when the company has none.
        u->cbxRegimen->setEnabled(false);
    }
    u->edtLugarExp->setText(qv::documents::lugarExpedicion(CPEmpresa));

    // The folio settings row of the kind and version (the chosen record when
    // the opener gave one).  Values are bound, never pasted.
    QString sql = QStringLiteral(
        "SELECT idempresafolio, tipocomprobante, numaprobacion, ejercicioaprobacion, folioinicial, foliofinal, serie, "
        "fecha, nomarchivorave, nomarchivocbb, fechainicio, fechafinal, version, addenda, usuariofel, passfel, "
        "nomcedula, idpac, nompac, numpac, numautpac, userid, userpass, aplicacion, urltimbrado, urltimbradoresp, "
        "ruta, idregimen, tiporegimenisr, claveempresa, idsucursal, formatoasunto, formatomensaje "
        "FROM vista_empresas_folios WHERE idempresa = :e AND nomcomprobante = :c AND version = :v AND activo = 1");
    // The :f placeholder exists only under this condition, so the bind further down repeats the
    // same test. Change both together. IDEmpresaFolio is also overwritten with the row found, so a
    // later call stays on that record.
    if (IDEmpresaFolio > 0) sql += QStringLiteral(" AND idempresafolio = :f");
    // The first row of a fixed order, so that two active records of the kind
    // always give the same one.
    sql += QStringLiteral(" ORDER BY idempresafolio");
    qv::db::Query f(dbm.cnnAdministrativo, sql);
    f.bind(QStringLiteral("e"), dbm.IDEmpresa);
    f.bind(QStringLiteral("c"), NomComprobante);
    f.bind(QStringLiteral("v"), VersionCFDI.trimmed());
    if (IDEmpresaFolio > 0) f.bind(QStringLiteral("f"), IDEmpresaFolio);
    f.open();
    FolioEncontrado = !f.eof();
    if (FolioEncontrado) {
        IDEmpresaFolio = enteroPagosFolio(f, "idempresafolio");
        // The folio's template replaces the company's only when it is not blank. Series and
        // approval data below are different: they are taken from the folio row even when blank or
        // 0.
        if (!texto(f, "nomarchivorave").trimmed().isEmpty()) NomArchivoRave = texto(f, "nomarchivorave");
        if (VersionCFDI.trimmed().isEmpty()) VersionCFDI = texto(f, "version");
        FormatoAsunto = texto(f, "formatoasunto").trimmed();
        FormatoMensaje = texto(f, "formatomensaje").trimmed();
        TipoComprobante = texto(f, "tipocomprobante");
        NomCedula = texto(f, "nomcedula");
        NumAprobacion = enteroPagosFolio(f, "numaprobacion");
        EjercicioAprobacion = enteroPagosFolio(f, "ejercicioaprobacion");
        Serie = texto(f, "serie");
        IDPAC = enteroPagosFolio(f, "idpac");
        IDSucursal = enteroPagosFolio(f, "idsucursal");
        // A folio row with no provider name falls back to "FEL", so NomPAC is not blank after a
        // folio has been found.
        NomPAC = texto(f, "nompac").trimmed().isEmpty() ? QStringLiteral("FEL") : texto(f, "nompac");
        NomPACDocumento = NomPAC;
        UserIDPAC = texto(f, "userid");
        UserPassPAC = Tfunc::ClaveGuardada(texto(f, "userpass"));
        URLTimbrado = texto(f, "urltimbrado");
        URLTimbradoResp = texto(f, "urltimbradoresp");
        // Three cases, with RutaPrograma as "/app/": blank gives "/app/FAC", a relative "salida"
        // gives "/app/salida", and an absolute path is kept. The parts are joined with no
        // separator, so RutaPrograma must already end in one.
        RutaSalida = texto(f, "ruta").trimmed();
        if (RutaSalida.isEmpty())
            RutaSalida = RutaPrograma + QStringLiteral("FAC");
        else if (QDir::isRelativePath(RutaSalida))
            RutaSalida = RutaPrograma + RutaSalida;
        // mkpath also creates missing parent folders, so a nested output path works on first use.
        if (!QDir(RutaSalida).exists()) QDir().mkpath(RutaSalida);
    } else {
        // Without a folio record no receipt can be numbered or issued.
        qv::ui::message(QStringLiteral("No hay una serie activa de complementos de pago (Ver. ") + VersionCFDI +
                            QStringLiteral(") para la empresa, consulte con su Administrador"),
                        qv::ui::Icon::Warning);
        u->btnGuardar->setEnabled(false);
    }
    f.close();
    // Runs with or without a folio row; without one, the company's template and series are what
    // the window shows.
    u->edtNomRave->setText(RutaPrograma + QStringLiteral("Rave/") + NomArchivoRave);
    u->edtSerie->setText(Serie);

    CargarSucursales();
    // Called explicitly because Qt emits no index change when the selected index stays the same,
    // and the branch fields and template must still be refreshed from the values just loaded.
    cbxSucursalChange();
}

// Builds the branch combo and its parallel lists, in which position i describes the same branch
// everywhere. Any column added here must also be added in AgregarSucursal() and read in
// cbxSucursalChange(), or the positions drift apart.
void TfrmAltaFacPagosV33::CargarSucursales() {
    auto *u = ui.get();
    // Every list starts with an entry for "no branch", blank or with id 0, so position 0 is valid
    // even when the folio has no branches.
    QStringList claves{QString()}, ids{QStringLiteral("0")}, calles{QString()}, exts{QString()}, ints{QString()},
        colonias{QString()}, localidades{QString()}, estados{QString()}, paises{QString()}, cps{QString()},
        raves{QString()};
    u->mmoSucursal->clear();
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT idsucursal, nomarchivorave, ruta, numsucursal, clavesucursal, razonsocial, "
                                   "calle, numexterior, numinterior, colonia, codigopostal, localidad, estado, pais "
                                   "FROM vista_empresas_folios_sucursales WHERE idempresafolio = :f "
                                   "ORDER BY numsucursal"));
    q.bind(QStringLiteral("f"), IDEmpresaFolio);
    q.open();
    for (; !q.eof(); q.next()) {
        claves << texto(q, "clavesucursal");
        ids << QString::number(enteroPagosFolio(q, "idsucursal"));
        calles << texto(q, "calle");
        exts << texto(q, "numexterior");
        ints << texto(q, "numinterior");
        colonias << texto(q, "colonia");
        localidades << texto(q, "localidad");
        estados << texto(q, "estado");
        paises << texto(q, "pais");
        cps << QString::number(enteroPagosFolio(q, "codigopostal"));
        raves << texto(q, "nomarchivorave");
    }
    qv::ui::Lista(u->cbxSucursal).assign(claves);
    cbxIDSucursal.assign(ids);
    cbxCalleSucursal.assign(calles);
    cbxNumExtSucursal.assign(exts);
    cbxNumIntSucursal.assign(ints);
    cbxColoniaSucursal.assign(colonias);
    cbxLocalidadSucursal.assign(localidades);
    cbxEstadoSucursal.assign(estados);
    cbxPaisSucursal.assign(paises);
    cbxCPSucursal.assign(cps);
    cbxRaveSucursal.assign(raves);
    // Selects the last entry. With no branches the count is 1 and index 0, the blank one, is
    // chosen; with three branches the count is 4 and index 3, the highest numsucursal, is chosen.
    u->cbxSucursal->setCurrentIndex(u->cbxSucursal->count() - 1);
    CveTipoRelacion = QStringLiteral("04");
}

void TfrmAltaFacPagosV33::cbxSucursalChange() {
    auto *u = ui.get();
    const int i = u->cbxSucursal->currentIndex();
    // With nothing selected the index is -1, which must not reach the lists; it is treated like
    // the blank entry, with id 0.
    IDSucursal = i >= 0 ? cbxIDSucursal.item(i).toInt() : 0;
    u->mmoSucursal->clear();
    // Reset to the general template first, so a branch without its own does not keep the one of
    // the branch selected before it.
    NomArchivoRaveSucursal = NomArchivoRave;
    // With no branch the address is emptied, so none of the previous branch's data remains, and
    // the place of issue goes back to the company's postal code.
    if (IDSucursal <= 0) {
        CalleSucursal.clear();
        NumExteriorSucursal.clear();
        NumInteriorSucursal.clear();
        ColoniaSucursal.clear();
        LocalidadSucursal.clear();
        EstadoSucursal.clear();
        PaisSucursal.clear();
        CPSucursal = 0;
        u->edtLugarExp->setText(qv::documents::lugarExpedicion(CPEmpresa));
        return;
    }
    CalleSucursal = cbxCalleSucursal.item(i);
    NumExteriorSucursal = cbxNumExtSucursal.item(i);
    NumInteriorSucursal = cbxNumIntSucursal.item(i);
    ColoniaSucursal = cbxColoniaSucursal.item(i);
    LocalidadSucursal = cbxLocalidadSucursal.item(i);
    EstadoSucursal = cbxEstadoSucursal.item(i);
    PaisSucursal = cbxPaisSucursal.item(i);
    CPSucursal = cbxCPSucursal.item(i).toInt();
    if (!cbxRaveSucursal.item(i).trimmed().isEmpty()) NomArchivoRaveSucursal = cbxRaveSucursal.item(i);
    const QChar b(QLatin1Char(' '));
    u->mmoSucursal->setPlainText(CalleSucursal + b + NumExteriorSucursal + b + NumInteriorSucursal + QLatin1Char('\n') +
                                 ColoniaSucursal + b + LocalidadSucursal + b + EstadoSucursal + QLatin1Char('\n') +
                                 PaisSucursal + b + QString::number(CPSucursal));
    u->edtLugarExp->setText(qv::documents::lugarExpedicion(QString::number(CPSucursal)));
}

// Appends one branch to the end of the combo and of each parallel list, after CargarSucursales()
// has filled them. An id the query does not find adds nothing. Duplicates are not checked, so
// adding a listed branch again gives a second entry.
void TfrmAltaFacPagosV33::AgregarSucursal(int idSucursal) {
    qv::db::Query &q = qry->SucursalesporID;
    q.close();
    q.bind(QStringLiteral("pIDSucursal"), idSucursal);
    q.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
    q.open();
    if (!q.eof()) {
        ui->cbxSucursal->addItem(texto(q, "clavesucursal"));
        cbxIDSucursal.add(QString::number(idSucursal));
        cbxCalleSucursal.add(texto(q, "calle"));
        cbxNumExtSucursal.add(texto(q, "numexterior"));
        cbxNumIntSucursal.add(texto(q, "numinterior"));
        cbxColoniaSucursal.add(texto(q, "colonia"));
        cbxLocalidadSucursal.add(texto(q, "localidad"));
        cbxEstadoSucursal.add(texto(q, "estado"));
        cbxPaisSucursal.add(texto(q, "pais"));
        cbxCPSucursal.add(QString::number(enteroPagosFolio(q, "codigopostal")));
        cbxRaveSucursal.add(texto(q, "nomarchivorave"));
    }
    q.close();
}

// Reads the certificate named in the window and fills its number, validity, kind and Base64 text.
// It must run before CargarLlave(), which looks for the key in the RutaCertificado set here.
void TfrmAltaFacPagosV33::CargarCertificado() {
    auto *u = ui.get();
    // Both flags are cleared before the early returns, so a blank, missing or unreadable
    // certificate is not taken for a seal certificate left from an earlier load.
    EsCertificadoSello = false;
    CertificadoDesconocido = false;
    const QString nombre = u->edtCertificado->text().trimmed();
    if (nombre.isEmpty()) return;
    RutaCertificado = qv::documents::carpetaCertificado(RutaPrograma, nombre);
    u->edtRutaCertificado->setText(RutaPrograma);
    // Folder and name are joined directly, so carpetaCertificado() has to return a path ending in
    // a separator.
    const QString ruta = RutaCertificado + nombre;
    qv::documents::DatosCertificado cer;
    if (!QFileInfo::exists(ruta) || !qv::documents::leeCertificado(ruta, cer)) {
        qv::ui::message(QStringLiteral("No se localizó el certificado(.cer), verifique"), qv::ui::Icon::Warning);
        return;
    }
    u->edtNumCertificado->setText(cer.numero);
    VigenciaInicio = cer.inicio;
    VigenciaFin = cer.fin;
    u->dtpVigenciaIni->setDateTime(VigenciaInicio);
    u->dtpVigenciaFin->setDateTime(VigenciaFin);
    u->edtVigenciaDel->setText(VigenciaInicio.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    u->edtVigenciaAl->setText(VigenciaFin.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    // Kind 2 is the seal certificate and 0 an unknown one. Any other kind leaves both flags false,
    // so a false EsCertificadoSello does not by itself mean unknown.
    EsCertificadoSello = cer.tipo == 2;
    CertificadoDesconocido = cer.tipo == 0;
    u->lblTipoCertificado->setText(qv::documents::textoTipoCertificado(cer.tipo));
    CertificadoBase64 = cer.base64;
}

// The receipt's date against the certificate's end, whatever its kind.
void TfrmAltaFacPagosV33::AvisosVigenciaCertificado() {
    // Uses the VigenciaFin that CargarCertificado() stored, so it belongs after that call. It only
    // warns: HuboError is not touched.
    const QString aviso = qv::documents::avisoVigencia(ui->dtpFecha->dateTime(), VigenciaFin);
    if (!aviso.isEmpty()) qv::ui::message(aviso, qv::ui::Icon::Warning);
}

// Failure is reported through HuboError, which is set here but not cleared, so the caller must
// reset it before a new attempt.
void TfrmAltaFacPagosV33::CargarLlave() {
    auto *u = ui.get();
    const QString ruta = RutaCertificado + u->edtLlave->text().trimmed();
    // The blank name needs its own test: ruta would then be just the folder, and
    // QFileInfo::exists() is true for folders too.
    if (u->edtLlave->text().trimmed().isEmpty() || !QFileInfo::exists(ruta)) {
        qv::ui::message(QStringLiteral("No se localizó el archivo de la llave(.key), verifique"),
                        qv::ui::Icon::Warning);
        // Without the key nothing can be sealed: the build must stop.
        HuboError = true;
        return;
    }
    // No password is kept: it is asked every time, in a masked box.
    ClaveLlave = qv::ui::inputBox(QStringLiteral("SE REQUIERE LA CLAVE"),
                                  QStringLiteral("Introduzca su Clave Privada del Certificado"), QString(), true)
                     .value_or(QString());
    // Cancelling the box and accepting it empty both end here. The build stops without adding any
    // text to MensajeValidacion.
    if (ClaveLlave.isEmpty()) {
        HuboError = true;
        return;
    }
    const QString error = qv::documents::mensajeLlave(qv::documents::abreLlave(
        ruta, ClaveLlave, RutaCertificado + u->edtCertificado->text().trimmed(), LlaveBase64));
    // Empty text from mensajeLlave() means the key opened. Otherwise the text is appended, keeping
    // earlier validation messages, and no dialog is shown here, unlike for a missing key file.
    if (!error.isEmpty()) {
        HuboError = true;
        MensajeValidacion += error;
    }
}
