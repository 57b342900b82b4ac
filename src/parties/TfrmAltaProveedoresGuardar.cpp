// The supplier master's save: the checks in the order the clerk meets them,
// then one registration or one modification through its procedure (nothing
// is written before that call, so a refused save leaves no trace).  The RFC
// checks and the write of a new supplier are GuardadoProveedor's, shared
// with the spreadsheet import.
#include "data/TdbmAdministrativo.h"
#include "parties/GuardadoProveedor.h"
#include "parties/TfrmAltaClientes.h"
#include "parties/TfrmAltaProveedores.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "ui_TfrmAltaProveedores.h"

namespace {

// isVisibleTo(window) asks whether the widget would show once its window does, so a field inside a
// hidden panel counts as unusable even though the field itself was not hidden. A disabled parent
// makes isEnabled() false as well.
bool usableGuardar(QWidget *w) {
    return w->isVisibleTo(w->window()) && w->isEnabled();
}
// Returns void so that a check can write "return rechaza(...)" and end its handler in one
// statement. The focus moves after the message is dismissed, to the first of the two candidates
// that can take it; when neither can, it stays where it was.
void rechaza(const QString &mensaje, QWidget *foco = nullptr, QWidget *otro = nullptr) {
    qv::ui::message(mensaje);
    if (foco && usableGuardar(foco))
        foco->setFocus();
    else if (otro && usableGuardar(otro))
        otro->setFocus();
}
// A payment term typed in a hidden edit: blank reads as 0.
qv::Currency termino(const QLineEdit *e) {
    return e->text().trimmed().isEmpty() ? qv::Currency() : qv::importeDeTexto(e->text());
}
}  // namespace

// Shares the customer window's splitting, then drops the third part unless the trimmed name is
// over 100 characters: at 100 characters resto ends up empty, at 101 it keeps what the split gave.
void TfrmAltaProveedores::DivideNombre(const QString &nombre, QString &paterno, QString &materno, QString &resto) {
    TfrmAltaClientes::DivideNombre(nombre, paterno, materno, resto);
    if (nombre.trimmed().size() <= 100) resto.clear();
}

// Index 0 of the state and country lists counts as no choice, like -1, and yields the default
// text. Run this before reading Estado, Pais, CodigoPostal or the three payment terms, because
// Datos() and HayCambios() take them from the members and not from the controls.
void TfrmAltaProveedores::TomaDomicilio() {
    const int e = ui->cbxEntidadFederativa->currentIndex(), p = ui->cbxPais->currentIndex();
    Estado = e > 0 ? ui->cbxEntidadFederativa->currentText() : QStringLiteral("NUEVO LEÓN");
    Pais = p > 0 ? ui->cbxPais->currentText() : QStringLiteral("MÉXICO");
    const QString cp = ui->edtCodigoPostal->text().trimmed();
    // A blank postal code becomes 0 here without reaching the numeric conversion.
    CodigoPostal = cp.isEmpty() ? 0 : qv::ui::enteroDe(ui->edtCodigoPostal);
    DiasCondPago = termino(ui->edtDiasCondPago);
    DiasProntoPago = termino(ui->edtDiasProntoPago);
    DescProntoPago = termino(ui->edtDescProntoPago);
}

// Mixes two sources: identity, address defaults and terms come from members that the save must
// already have filled, while street, phones, e-mail and the doctor mark are read straight from the
// controls. Calling it before the checks and TomaDomicilio() would send the values of an earlier
// capture. It sets none of the retention and IVA fields; the modification branch adds those.
Tfunc::Proveedor TfrmAltaProveedores::Datos() const {
    const TdbmAdministrativo &dbm = *dbmAdministrativo;
    Tfunc::Proveedor p;
    p.idProveedor = IDProveedor;
    p.numProveedor = NumProveedor;
    p.idMoneda = IDMoneda;
    p.paterno = Paterno;
    p.materno = Materno;
    p.nombre = Nombre;
    p.nomProveedor = NomProveedor;
    p.tieneSucursales = TieneSucursales;
    p.rfc = RFC;
    p.esMatriz = EsMatriz;
    // Address, phones and e-mail go as typed.
    p.domicilio = ui->edtCalle->text();
    p.numExterior = ui->edtNumExterior->text();
    p.numInterior = ui->edtNumInterior->text();
    p.colonia = ui->edtColonia->text();
    p.codigoPostal = CodigoPostal;
    p.localidad = ui->edtLocalidad->text();
    p.estado = Estado;
    p.pais = Pais;
    p.telefono1 = ui->edtTelefono1->text();
    p.telefono2 = ui->edtTelefono2->text();
    p.telefono3 = ui->edtTelefono3->text();
    p.email = ui->edtEmail->text();
    p.tipoPersona = TipoPersona;
    p.tipoProveedor = TipoProveedor;
    p.fechaRegistro = QDateTime::currentDateTime();
    p.idEmpresa = dbm.IDEmpresa;
    p.idSucursal = dbm.IDSucursal;
    p.diasCondPago = DiasCondPago;
    p.diasProntoPago = DiasProntoPago;
    p.descProntoPago = DescProntoPago;
    p.esMedico = ui->chkEsMedico->isChecked();
    p.usuario = dbm.NomUsuario;
    p.idCatRegimenFiscal = IDCatRegimenFiscal;
    return p;
}

// Runs the checks common to both kinds of save, then lets Cargado decide between modifying and
// registering. Both branches end in TrasGuardar(). A refused check has already changed some
// members, which is harmless to the database but means that each attempt must derive them again
// from the controls.
void TfrmAltaProveedores::btnRegistrarProveedorClick() {
    const QString numero = ui->edtNumProveedor->text().trimmed();
    if (numero.isEmpty()) {
        NumProveedor = 0;
        return rechaza(QStringLiteral("Debe capturar el número del proveedor"), ui->edtNumProveedor);
    }
    bool esNumero = false;
    // toInt() also fails on decimals and on values beyond the int range, so "12.5" and
    // "2147483648" both get the not-a-number message.
    NumProveedor = numero.toInt(&esNumero);
    if (!esNumero) return rechaza(qv::mensajeNoNumerico(ui->edtNumProveedor->text()), ui->edtNumProveedor);
    // This tests the member as it stood before the save; once the list is known to have a
    // selection, the member is replaced by the text shown there, so what is saved matches the
    // screen.
    if (TipoProveedor.trimmed().isEmpty())
        return rechaza(QStringLiteral("Debe indicar el tipo de proveedor"), ui->cbxTipoProveedor);
    if (IDMoneda <= 0)
        return rechaza(QStringLiteral("Debe indicar si el proveedor es Nacional o Extranjero"), ui->cbxTipoMoneda);
    if (ui->cbxTipoProveedor->currentIndex() < 0)
        return rechaza(QStringLiteral("Debe seleccionar un tipo de proveedor válido"), ui->cbxTipoProveedor);
    TipoProveedor = ui->cbxTipoProveedor->currentText();
    if (TipoProveedor.isEmpty())
        return rechaza(QStringLiteral("Debe seleccionar un tipo de proveedor de la lista disponible"),
                       ui->cbxTipoProveedor);
    if (ui->cbxTipoPersona->currentIndex() < 0)
        return rechaza(QStringLiteral("Debe seleccionar un tipo de contribuyente para el proveedor"),
                       ui->cbxTipoPersona);
    TipoPersona = ui->cbxTipoPersona->currentText();
    // Has to come before the foreign-supplier check below, which reads Pais.
    TomaDomicilio();
    // The regime lists run parallel to the combo, so one index serves them all: position 3 takes
    // item 3 of each. Position 0 stands for no regime and gives id 0 and an empty key.
    const int reg = ui->cbxRegimenCte->currentIndex();
    IDCatRegimenFiscal = reg > 0 ? cbxIDRegimenCte.item(reg).toInt() : 0;
    CveRegimen = reg > 0 ? cbxCveRegimenCte.item(reg) : QString();
    const bool extranjero = esExtranjero();
    // A foreign supplier is handled as Física whatever the person combo says, and his RFC is
    // RFCExtranjero instead of a captured one.
    if (extranjero) {
        TipoPersona = kFisica;
        RFC = RFCExtranjero;
        // Leaving the country unselected is refused too, since TomaDomicilio() then supplies
        // MÉXICO.
        if (Pais.trimmed().toUpper() == QStringLiteral("MÉXICO"))
            return rechaza(QStringLiteral("Indicó que el proveedor es EXTRANJERO, su país no debe ser México"),
                           ui->cbxPais);
    }

    // Only the supplier the lookup loaded is modified, and only while the
    // number shown is still his: any other number is a new supplier.
    if (const qint64 cargado = Cargado.idCon(NumProveedor); cargado > 0) {
        // HayCambios() looks the stored row up by IDProveedor, so the id must be set first.
        IDProveedor = int(cargado);
        // Besides comparing, this call fills the names, RFC, person type and address that
        // RevisaRFC() and Datos() use next, so it cannot be skipped or moved below them. False
        // means either that nothing differs, which ends the save silently, or that a problem was
        // already reported.
        if (!HayCambios()) return;
        if (GuardadoProveedor guardado(*func, dbmAdministrativo->cnnAdministrativo);
            !guardado.RevisaRFC(TipoPersona, RFC))
            return rechaza(guardado.Mensaje);
        if (!qv::ui::confirm(QStringLiteral("Se actualizará la información del proveedor ¿Desea continuar?"))) return;
        // Datos() copies TieneSucursales and EsMatriz from members that this branch does not
        // refresh, so both are taken from the check boxes afterwards.
        Tfunc::Proveedor p = Datos();
        p.tieneSucursales = ui->chkTieneSucursales->isChecked();
        p.esMatriz = ui->chkEsMatriz->isChecked();
        // The stored IVA and retention rates are kept: this window has no
        // control for them, and the spreadsheet import stores them.
        qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                        QStringLiteral("SELECT tieneretenciones, porcentajeiva, porcentajeretiva, porcentajeretisr "
                                       "FROM proveedores WHERE idproveedor = :i"));
        q.bind(QStringLiteral("i"), IDProveedor);
        q.open();
        p.tieneRetenciones = q.field(QStringLiteral("tieneretenciones")).asInteger() != 0;
        p.porcentajeIVA = q.field(QStringLiteral("porcentajeiva")).asCurrency();
        p.porcentajeRetIVA = q.field(QStringLiteral("porcentajeretiva")).asCurrency();
        p.porcentajeRetISR = q.field(QStringLiteral("porcentajeretisr")).asCurrency();
        q.close();
        const int r = func->ModProveedores(p);
        // Set before TrasGuardar(), which may close the window.
        if (r > 0) Modificado = true;
        return TrasGuardar(r);
    }

    // Registration.
    if (!extranjero) {
        if (TipoPersona != kFisica && TipoPersona != kMoral) {
            ui->pnlPersonaFisica->setVisible(false);
            ui->pnlPersonaMoral->setVisible(false);
            return rechaza(QStringLiteral("Debe escoger un tipo de persona aplicable al proveedor"),
                           ui->cbxTipoPersona);
        }
        // The exit handler is called directly so that RFCMoral is up to date before its length is
        // tested, even if the focus never left the edit. A legal entity's RFC has 12 characters; a
        // leading blank brings it to 13, the length of a natural person's.
        if (TipoPersona == kMoral) {
            edtRFCMoralExit();
            if (RFCMoral.size() != 12)
                return rechaza(QStringLiteral("Captura correctamente el RFC del proveedor"), ui->edtRFCMoral);
            NomProveedor = ui->edtRazonSocial->text().trimmed();
            DivideNombre(NomProveedor, Paterno, Materno, Nombre);
            RFC = QLatin1Char(' ') + RFCMoral;
        } else {
            edtRFCFisicaExit();
            if (RFCFisica.size() != 13)
                return rechaza(QStringLiteral("Captura correctamente el RFC del proveedor"), ui->edtRFCFisica);
            Paterno = ui->edtAPaterno->text().trimmed();
            Materno = ui->edtAMaterno->text().trimmed();
            Nombre = ui->edtNombres->text().trimmed();
            // HayCambios() joins the name in this same order. The two must stay alike, or an
            // untouched supplier would compare as changed.
            NomProveedor = Nombre + QLatin1Char(' ') + Paterno + QLatin1Char(' ') + Materno;
            RFC = RFCFisica;
        }
    } else {
        NomProveedor = ui->edtRazonSocial->text().trimmed();
        DivideNombre(NomProveedor, Paterno, Materno, Nombre);
    }
    // The trim matters for a natural person: three empty name parts still join into two blanks,
    // which isEmpty() alone would accept. The second focus candidate serves the case where the
    // legal-name edit is hidden.
    if (NomProveedor.trimmed().isEmpty())
        return rechaza(QStringLiteral("Registre el nombre del proveedor"), ui->edtRazonSocial, ui->edtAPaterno);
    // One object serves the checks and the write, because RevisaRFCNuevo() leaves its finding in
    // OtroConSucursales, read just below.
    GuardadoProveedor guardado(*func, dbmAdministrativo->cnnAdministrativo);
    if (!extranjero) {
        if (!guardado.RevisaRFC(TipoPersona, RFC)) return rechaza(guardado.Mensaje);
        TieneSucursales = ui->chkTieneSucursales->isChecked();
        // A new supplier is the head office by default; the check box decides only when the RFC
        // check found another one with branches.
        EsMatriz = true;
        if (!guardado.RevisaRFCNuevo(RFC, dbmAdministrativo->IDEmpresa, IDMoneda, TipoProveedor, TieneSucursales))
            return rechaza(guardado.Mensaje);
        if (guardado.OtroConSucursales) EsMatriz = ui->chkEsMatriz->isChecked();
    } else {
        // Foreign suppliers skip both RFC checks and are stored as having branches, whatever the
        // check box shows.
        TieneSucursales = true;
    }
    TomaDomicilio();
    // The number the save takes: the proposal, or the next one when another
    // clerk took it meanwhile; a number typed instead is saved as typed.
    const qint64 tecleado = NumProveedor;
    // Keeps the typed number apart from the one finally stored, so the two can be compared after
    // the save.
    qint64 numeroGuardado = tecleado;
    IDProveedor = qv::data::altaNumerada(dbmAdministrativo->cnnAdministrativo, QStringLiteral("proveedores"),
                                         QStringLiteral("numproveedor"), AmbitoNumero(), 2, NumeroPropuesto, numeroGuardado,
                                         [&](qint64 n) {
                                             // Datos() reads NumProveedor, so the number being
                                             // tried must be in place first. If 57 was proposed
                                             // but is taken and 58 is tried, the record goes out
                                             // with 58.
                                             NumProveedor = int(n);
                                             return guardado.Alta(Datos());
                                         });
    NumProveedor = int(numeroGuardado);
    // The notice is limited to a successful save that started from the proposal, and is shown
    // before TrasGuardar() clears or closes the window.
    if (IDProveedor > 0 && tecleado == NumeroPropuesto)
        if (const QString aviso =
                qv::db::Numbering::takenNotice(tecleado, numeroGuardado, QStringLiteral("el proveedor"));
            !aviso.isEmpty())
            qv::ui::message(aviso);
    TrasGuardar(IDProveedor);
}

// A result of 0 or less is a failure: the message is shown and the capture stays on screen for
// another try. After a success, a window opened with a caller key closes, and any other is cleared
// for the next supplier.
void TfrmAltaProveedores::TrasGuardar(int resultado) {
    if (resultado <= 0) {
        // A failed registration leaves its result in IDProveedor, so a negative one is reset to 0
        // and cannot pass for an id. A failed modification keeps its positive id.
        if (IDProveedor < 0) IDProveedor = 0;
        qv::ui::message(func->MensajeError);
        return;
    }
    if (!Origen.trimmed().isEmpty())
        close();
    else
        btnCancelarClick();
}

// Loads the stored supplier, refreshes the members from the controls, and reports whether any
// compared value differs. The caller relies on both the answer and the refreshed members.
bool TfrmAltaProveedores::HayCambios() {
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT * FROM vista_proveedores_datos_completos WHERE idproveedor = :i"));
    q.bind(QStringLiteral("i"), IDProveedor);
    q.open();
    if (q.eof()) {
        qv::ui::message(QStringLiteral("No se localizó al proveedor seleccionado"));
        return false;
    }
    if (ui->cbxTipoProveedor->currentIndex() < 0) {
        rechaza(QStringLiteral("Seleccione un tipo de proveedor válido"), ui->cbxTipoProveedor);
        return false;
    }
    if (ui->cbxTipoPersona->currentIndex() < 0) {
        rechaza(QStringLiteral("Seleccione un tipo de contribuyente válido para el proveedor"), ui->cbxTipoPersona);
        return false;
    }
    // The visible panel, not the person combo, tells which name and RFC edits hold the data.
    if (!esExtranjero() && ui->pnlPersonaFisica->isVisibleTo(this)) {
        Paterno = ui->edtAPaterno->text().trimmed();
        Materno = ui->edtAMaterno->text().trimmed();
        Nombre = ui->edtNombres->text().trimmed();
        NomProveedor = Nombre + QLatin1Char(' ') + Paterno + QLatin1Char(' ') + Materno;
        edtRFCFisicaExit();
        RFC = RFCFisica;
    } else if (!esExtranjero()) {
        NomProveedor = ui->edtRazonSocial->text().trimmed();
        DivideNombre(NomProveedor, Paterno, Materno, Nombre);
        edtRFCMoralExit();
        // The same leading blank as in registration; without it an unchanged legal entity's RFC
        // would differ from the stored one.
        RFC = QLatin1Char(' ') + RFCMoral;
    } else {
        RFC = RFCExtranjero;
        NomProveedor = ui->edtRazonSocial->text().trimmed();
        DivideNombre(NomProveedor, Paterno, Materno, Nombre);
    }
    // The person type stored is what a modification keeps.
    TipoPersona = q.field(QStringLiteral("tipopersona")).asString();
    // Refreshes the address and terms before the comparison, which reads them from the members.
    TomaDomicilio();
    auto t = [&q](const char *c) { return q.field(QString::fromLatin1(c)).asString(); };
    auto b = [&q](const char *c) { return q.field(QString::fromLatin1(c)).asInteger() != 0; };
    auto m = [&q](const char *c) { return q.field(QString::fromLatin1(c)).asCurrency(); };
    // With no state or country selected the members hold defaults the clerk did not choose, so
    // those two comparisons are skipped: a stored "JALISCO" against an unselected list does not
    // count as a change.
    const int e = ui->cbxEntidadFederativa->currentIndex(), p = ui->cbxPais->currentIndex();
    // A field left out of this expression cannot be saved on its own, because the caller stops
    // when the result is false. Any new editable control therefore needs a term here as well as a
    // line in Datos(). Address and contact texts are compared untrimmed, matching how they are
    // sent, so an added trailing blank counts as a change.
    return t("tipoproveedor") != ui->cbxTipoProveedor->currentText() ||
           q.field(QStringLiteral("idcatregimenfiscal")).asInteger() != IDCatRegimenFiscal || t("paterno") != Paterno ||
           t("materno") != Materno || t("nombre") != Nombre || t("nomproveedor") != NomProveedor || t("rfc") != RFC ||
           b("tienesucursales") != ui->chkTieneSucursales->isChecked() ||
           b("esmatriz") != ui->chkEsMatriz->isChecked() || b("esmedico") != ui->chkEsMedico->isChecked() ||
           m("diascondpago") != DiasCondPago || m("diasprontopago") != DiasProntoPago ||
           m("descprontopago") != DescProntoPago || t("domicilio") != ui->edtCalle->text() ||
           t("numexterior") != ui->edtNumExterior->text() || t("numinterior") != ui->edtNumInterior->text() ||
           t("colonia") != ui->edtColonia->text() ||
           q.field(QStringLiteral("codigopostal")).asInteger() != CodigoPostal ||
           t("localidad") != ui->edtLocalidad->text() || (e > 0 && t("estado") != Estado) ||
           (p > 0 && t("pais") != Pais) || t("telefono1") != ui->edtTelefono1->text() ||
           t("telefono2") != ui->edtTelefono2->text() || t("telefono3") != ui->edtTelefono3->text() ||
           t("email") != ui->edtEmail->text();
}
