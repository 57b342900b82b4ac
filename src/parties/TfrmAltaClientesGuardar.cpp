// Saving a customer: reading the address and catalogue choices off the
// window, the save command, creating a new customer, detecting and writing
// the changes to an existing one, and its payment data.
//
// A customer and its payment data are written as one unit of work: a refused
// customer or change leaves nothing behind.  The RFC checks and the write of
// a new customer are GuardadoCliente's, shared with the spreadsheet import.
#include "parties/TfrmAltaClientes.h"

#include "data/TdbmAdministrativo.h"
#include "parties/GuardadoCliente.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "ui_TfrmAltaClientes.h"

namespace {
// These two texts are compared with TipoPersona, which btnGuardarClick takes straight from
// cbxTipoPersona, so accent and case must match the combo's entries or Crea ends in its "select a
// person type" branch.
const QString kFisicaAltaClientesGuardar = QStringLiteral("Física");
const QString kMoralAltaClientesGuardar = QStringLiteral("Moral");

// isVisibleTo answers whether the widget would show once its window does, so a field inside a
// hidden panel counts as not visible, whatever the state of the window itself.
bool visible(QWidget *w) {
    return w->isVisibleTo(w->window()) && w->isEnabled();
}
// Returns whether the focus was given, so calls can be chained with || and the first field that
// can take it wins.
bool focoSiPuedeAltaClientesGuardar(QWidget *w) {
    if (!visible(w)) return false;
    w->setFocus();
    return true;
}
// Text that is not a number gives 0, which the fields filled from here also use for "nothing
// chosen".
int idEn(const qv::ui::Lista &l, int i) {
    return l.item(i).toInt();
}
}  // namespace

// Copies the address and catalogue choices from the window into the members that Datos and
// HayCambios read, so it has to run before either of them. The alta flag only affects PaisTexto.
// Position 0 of the country, state, regime and company type combos counts as no choice, the same
// as -1.
bool TfrmAltaClientes::TomaValoresDomicilio(bool alta) {
    const int ip = ui->cbxPais->currentIndex();
    if (ip > 0) {
        NomPais = lstNomPais.item(ip);
        IDCatPais = idEn(lstIDPais, ip);
    } else {
        NomPais = QStringLiteral("MÉXICO");
        for (int i = 0; i < lstNomPais.count(); ++i)
            if (lstNomPais.item(i).trimmed().toUpper() == NomPais) {
                // Selecting the entry found makes the window show the fallback country. The index
                // in ip is still the one read before the loop, which is what the PaisTexto choice
                // for a new customer tests further down.
                ui->cbxPais->setCurrentIndex(i);
                IDCatPais = idEn(lstIDPais, i);
                break;
            }
    }
    const int ie = ui->cbxEstado->currentIndex();
    if (ie > 0) {
        NomEstado = lstNomEstado.item(ie);
        IDCatEstado = idEn(lstIDEstado, ie);
    }
    // Reads one address combo into key, catalogue id and name, clearing all three first so that
    // nothing from an earlier customer survives. With no name list the visible text serves as the
    // name.
    auto toma = [](QComboBox *c, qv::ui::Lista &cve, qv::ui::Lista &id, qv::ui::Lista *nom, QString &clave, int &idCat,
                   QString &nombre) {
        idCat = 0;
        clave.clear();
        nombre.clear();
        const int i = c->currentIndex();
        // The text can differ from the item at the current index when it was typed over. Such text
        // is kept as a free name without key or id: with item 3 "Centro" edited to "Centro Sur",
        // the result is id 0, an empty key and the name "Centro Sur".
        if (i < 1 || c->currentText() != c->itemText(i)) {
            nombre = c->currentText().trimmed();
        } else {
            clave = cve.item(i).trimmed();
            idCat = id.item(i).toInt();
            nombre = nom ? nom->item(i).trimmed() : c->currentText().trimmed();
        }
    };
    toma(ui->cbxColonia, lstCveColonia, lstIDColonia, nullptr, ClaveColonia, IDCatCPColonia, NomColonia);
    toma(ui->cbxLocalidad, lstCveLocalidad, lstIDLocalidad, &lstNomLocalidad, CveLocalidad, IDCatCPLocalidad,
         NomLocalidad);
    toma(ui->cbxMunicipio, lstCveMunicipio, lstIDMunicipio, &lstNomMunicipio, CveMunicipio, IDCatCPMunicipio,
         NomMunicipio);
    // Key and id are emptied before the combo is read; otherwise going back to position 0 would
    // leave the previous regime in the record. The company type below follows the same rule.
    IDCatRegimen = 0;
    CveRegimen.clear();
    if (const int i = ui->cbxRegimenCte->currentIndex(); i > 0) {
        IDCatRegimen = idEn(lstIDRegimen, i);
        CveRegimen = lstCveRegimen.item(i);
    }
    IDCatSociedad = 0;
    CveSociedad.clear();
    if (const int i = ui->cbxCveSociedad->currentIndex(); i > 0) {
        IDCatSociedad = idEn(lstIDSociedad, i);
        CveSociedad = ui->cbxCveSociedad->currentText();
    }
    // Here position 0 is a real value; only a combo with no selection gives an empty text.
    TipoAddenda = ui->cbxTipoAddenda->currentIndex() >= 0 ? ui->cbxTipoAddenda->currentText().trimmed() : QString();
    CodigoPostal = qv::ui::enteroDe(ui->edtCodigoPostal);
    // The country text written: the visible entry; a new customer without
    // one is written as "México".
    if (!alta)
        PaisTexto = ui->cbxPais->currentIndex() > 0 ? ui->cbxPais->currentText() : QString();
    else if (ip <= 0)
        PaisTexto = QStringLiteral("México");
    else
        PaisTexto = ui->cbxPais->currentText();
    return true;
}

// Builds the record that both Alta and ModClientes receive. It mixes members with fields read
// directly from the window, so names, RFC, person type and address members must already be worked
// out by Crea or HayCambios and by TomaValoresDomicilio.
Tfunc::Cliente TfrmAltaClientes::Datos() const {
    Tfunc::Cliente c;
    // For a new customer the id is 0, and the number on the next line is the one being tried at
    // that moment, because Crea's callback changes NumCliente before each call.
    c.idCliente = IDCliente;
    c.numCliente = NumCliente;
    c.idMoneda = IDMoneda;
    c.paterno = Paterno;
    c.materno = Materno;
    c.nombre = Nombre;
    c.nomCliente = NomCliente;
    c.tieneSucursales = TieneSucursales;
    c.rfc = RFCCliente;
    c.esMatriz = EsMatriz;
    c.domicilio = ui->edtCalle->text();
    c.numExterior = ui->edtNumExterior->text();
    c.numInterior = ui->edtNumInterior->text();
    c.colonia = NomColonia;
    c.codigoPostal = CodigoPostal;
    c.localidad = NomLocalidad;
    c.delegacion = NomMunicipio;
    c.estado = NomEstado;
    c.pais = PaisTexto;
    c.telefono1 = ui->edtTelefono1->text();
    c.telefono2 = ui->edtTelefono2->text();
    c.telefono3 = ui->edtTelefono3->text();
    c.email = ui->edtEmail->text();
    c.tipoPersona = TipoPersona;
    c.tipoCliente = TipoCliente;
    c.diasCondPago = DiasCondPago;
    c.diasProntoPago = DiasProntoPago;
    c.descProntoPago = DescProntoPago;
    c.limiteCredito = LimiteCredito;
    // The date comes from func's own clock when one is set, otherwise from the system; the time of
    // day is the system's in both cases.
    c.fechaRegistro = QDateTime(func->Reloj ? func->Reloj() : QDate::currentDate(), QTime::currentTime());
    c.idEmpresa = dbmAdministrativo->IDEmpresa;
    c.idSucursal = 0;
    c.numProvAsignado = ui->edtNumProvAsig->text().trimmed();
    c.tipoAddenda = TipoAddenda;
    c.idCatEstado = IDCatEstado;
    c.idCatPais = IDCatPais;
    c.numRegIdTrib = ui->edtNumRegIdTrib->text().trimmed();
    c.idCatCPColonia = IDCatCPColonia;
    c.idCatCPLocalidad = IDCatCPLocalidad;
    c.idCatCPMunicipio = IDCatCPMunicipio;
    c.idCatRegimen = IDCatRegimen;
    c.idCatSociedad = IDCatSociedad;
    return c;
}

// Checks the entries that creating and modifying have in common and then hands over to Modifica or
// Crea. The checks run in a fixed order and the first that fails shows its message and returns
// before anything is written.
void TfrmAltaClientes::btnGuardarClick() {
    // GuardaMetodoPago only raises the flag and appends to the text, so both must start empty or
    // an error from an earlier save would be reported again.
    MensajeMetodoPago.clear();
    ErrorMetodoPago = false;
    if (ui->edtNumCliente->text().trimmed().isEmpty()) {
        NumCliente = 0;
        qv::ui::message(QStringLiteral("Debe capturar el número del cliente"));
        ui->edtNumCliente->setFocus();
        return;
    }
    bool ok = false;
    ok = qv::ui::esEnteroEn(ui->edtNumCliente, NumCliente);
    if (!ok) {
        qv::ui::message(QStringLiteral("'%1' no es un número entero válido").arg(ui->edtNumCliente->text().trimmed()));
        ui->edtNumCliente->setFocus();
        return;
    }
    // Only a company with EsFletera set has to choose between sender and recipient; for the others
    // an empty type becomes "Cliente".
    if (TipoCliente.trimmed().isEmpty()) {
        if (EsFletera) {
            qv::ui::message(QStringLiteral("Debe indicar si es Remitente o Destinatario"));
            focoSiPuedeAltaClientesGuardar(ui->cbxTipoCliente);
            return;
        }
        TipoCliente = QStringLiteral("Cliente");
    }
    if (IDMoneda <= 0) {
        qv::ui::message(QStringLiteral("Debe indicar si el cliente es Nacional o Extranjero"));
        ui->cbxTipoMoneda->setFocus();
        return;
    }
    if (ui->cbxTipoPersona->currentIndex() < 0) {
        qv::ui::message(QStringLiteral("Debe seleccionar un tipo de contribuyente para el cliente"));
        ui->cbxTipoPersona->setFocus();
        return;
    }
    TipoPersona = ui->cbxTipoPersona->currentText();
    // The address is read before the foreign check because that check needs NomPais. With no
    // country chosen NomPais falls back to "MÉXICO", so a foreign customer without a country is
    // refused below just like one placed in Mexico.
    TomaValoresDomicilio(true);
    if (ui->cbxTipoMoneda->currentText().trimmed().toUpper() == QStringLiteral("EXTRANJERO")) {
        TipoPersona = kFisicaAltaClientesGuardar;
        RFCCliente = RFCExtranjero;
        if (NomPais.trimmed().toUpper() == QStringLiteral("MÉXICO")) {
            qv::ui::message(QStringLiteral("Indicó que el cliente es EXTRANJERO, su país no debe ser México"));
            focoSiPuedeAltaClientesGuardar(ui->cbxPais);
            return;
        }
    }
    // Only the customer the lookup loaded is modified, and only while the
    // number shown is still his: any other number is a new customer.
    if (const qint64 cargado = Cargado.idCon(NumCliente); cargado > 0) {
        IDCliente = int(cargado);
        // The address is read a second time as a change, so that PaisTexto becomes the combo's
        // text, or empty, instead of following the rule for a new customer.
        TomaValoresDomicilio(false);
        Modifica();
    } else {
        // Clears the id of a customer loaded earlier; Datos would otherwise carry it into the
        // record of the new one.
        IDCliente = 0;
        Crea();
    }
}

// Works out name, RFC and person type for a new customer, checks them, and stores customer and
// payment data through altaNumerada. False means nothing was stored and the screen keeps its
// entries. True means the customer exists, even when its payment data failed.
bool TfrmAltaClientes::Crea() {
    const bool extranjero = ui->cbxTipoMoneda->currentText().trimmed().toUpper() == QStringLiteral("EXTRANJERO");
    const QString tipoCte = TipoCliente.trimmed().toUpper();
    // The RFC length is only enforced for customers in pesos that are neither sender nor
    // recipient, and only while SinValidarRFC is off. RevisaRFC further down runs regardless of
    // this flag.
    const bool validaLargo = tipoCte != QStringLiteral("REMITENTE") && tipoCte != QStringLiteral("DESTINATARIO") &&
                             !SinValidarRFC && TipoMoneda.toUpper() == QStringLiteral("PESOS");
    if (extranjero) {
        TipoPersona = kFisicaAltaClientesGuardar;
        RFCCliente = RFCExtranjero;
        NomCliente = ui->edtRazonSocial->text().trimmed();
        DivideNombre(NomCliente, Paterno, Materno, Nombre);
    } else if (TipoPersona == kMoralAltaClientesGuardar) {
        // Hyphens are dropped before the length is tested: "ABC-010203-XY1" becomes
        // "ABC010203XY1", which has the 12 characters required of a company. A natural person
        // needs 13.
        RFCMoral = ui->edtRFCMoral->text().trimmed().remove(QLatin1Char('-'));
        if (validaLargo && RFCMoral.size() != 12) {
            qv::ui::message(QStringLiteral("Captura correctamente el RFC del cliente"));
            ui->edtRFCMoral->setFocus();
            return false;
        }
        NomCliente = ui->edtRazonSocial->text().trimmed();
        // HayCambios splits the legal name with the same call. If the two stopped agreeing, an
        // untouched customer would count as changed the next time it is saved.
        DivideNombre(NomCliente, Paterno, Materno, Nombre);
        // A company's RFC is kept with a leading blank, so its 12 characters take up 13.
        // HayCambios builds the same form for its comparison, so the blank must not be dropped in
        // one place only.
        RFCCliente = QLatin1Char(' ') + RFCMoral;
    } else if (TipoPersona == kFisicaAltaClientesGuardar) {
        RFCFisica = ui->edtRFCFisica->text().trimmed().remove(QLatin1Char('-'));
        if (validaLargo && RFCFisica.size() != 13) {
            qv::ui::message(QStringLiteral("Captura correctamente el RFC del cliente"));
            ui->edtRFCFisica->setFocus();
            return false;
        }
        Paterno = ui->edtAPaterno->text().trimmed();
        Materno = ui->edtAMaterno->text().trimmed();
        Nombre = ui->edtNombres->text().trimmed();
        NomCliente =
            NombreCompleto(dbmAdministrativo->OrientacionCtes, EsFletera || EsEmpresaRezeve, Nombre, Paterno, Materno);
        RFCCliente = RFCFisica;
    } else {
        qv::ui::message(QStringLiteral("Debe seleccionar un tipo de persona aplicable al cliente"));
        ui->cbxTipoPersona->setFocus();
        ui->pnlPersonaFisica->setVisible(false);
        ui->pnlPersonaMoral->setVisible(false);
        return false;
    }
    if (NomCliente.trimmed().isEmpty()) {
        qv::ui::message(QStringLiteral("Registre el nombre del cliente"));
        // Which of the two fields is on view depends on the person type, so the second is tried
        // when the first cannot take the focus.
        focoSiPuedeAltaClientesGuardar(ui->edtRazonSocial) || focoSiPuedeAltaClientesGuardar(ui->edtAPaterno);
        return false;
    }
    // Outside pesos, and unless RFCNacional is set, the RFC typed above is replaced by the generic
    // foreign one and the person type by "Física"; the name already worked out stays. This has to
    // come before RevisaRFC, which must see the RFC that will be stored.
    if (TipoMoneda != QStringLiteral("Pesos") && !RFCNacional) {
        TipoPersona = kFisicaAltaClientesGuardar;
        RFCCliente = RFCExtranjero;
        if (RFCCliente.trimmed().isEmpty()) {
            qv::ui::message(QStringLiteral("No se encuentra el RFC para extranjeros, verifique con su Administrador"));
            return false;
        }
    }
    // The object lives until the end of the method because its Mensaje explains a refusal, both
    // from the checks and from Alta inside the callback.
    GuardadoCliente guardado(*func, dbmAdministrativo->cnnAdministrativo);
    if (!guardado.RevisaRFC(TipoPersona, RFCCliente)) {
        qv::ui::message(guardado.Mensaje);
        return false;
    }
    TieneSucursales = ui->chkTieneSucursales->isChecked();
    if (TieneSucursales) {
        EsMatriz = ui->chkEsMatriz->isChecked();
    } else {
        // A repeated RFC is only looked for when the customer has no branches. A company left
        // without RFC has just the leading blank, which trims to empty, so two peso customers
        // without RFC do not collide unless RFCNacional is set.
        if (((!RFCCliente.trimmed().isEmpty() && TipoMoneda.toUpper() == QStringLiteral("PESOS")) || RFCNacional) &&
            guardado.RFCRepetido(RFCCliente, dbmAdministrativo->IDEmpresa, IDMoneda, TipoCliente)) {
            qv::ui::message(guardado.Mensaje);
            return false;
        }
        EsMatriz = true;
    }
    TomaValoresDomicilio(true);
    // The customer and its payment data land together, with the number the
    // save takes (the proposal, or the next one when another clerk took it
    // meanwhile); a refused customer leaves nothing behind.
    const qint64 tecleado = NumCliente;
    qint64 numero = tecleado;
    const int resultado = qv::data::altaNumerada(
        dbmAdministrativo->cnnAdministrativo, QStringLiteral("clientes"), QStringLiteral("numcliente"), AmbitoNumero(),
        2, NumeroPropuesto, numero, [&](qint64 n) {
            NumCliente = int(n);
            const int r = guardado.Alta(Datos());
            if (r > 0) {
                // The id must be in IDCliente before GuardaMetodoPago, which writes the payment
                // data under it. A payment error does not change r, so the customer is still kept
                // and only ErrorMetodoPago records it.
                IDCliente = r;
                GuardaMetodoPago();
            }
            return r;
        });
    if (resultado <= 0) {
        // The callback may already have set an id, but nothing was stored, so it goes back to 0.
        IDCliente = 0;
        NumCliente = int(numero);
        qv::ui::message(guardado.Mensaje.isEmpty() ? func->MensajeError : guardado.Mensaje);
        return false;
    }
    NumCliente = int(numero);
    // The notice is for a user who accepted the proposal: with 41 proposed, 41 typed and 42
    // stored, he has to be told. If he typed 60 of his own accord while 41 was proposed, no notice
    // is built.
    const QString aviso = tecleado == NumeroPropuesto
                              ? qv::db::Numbering::takenNotice(tecleado, numero, QStringLiteral("el cliente"))
                              : QString();
    if (!aviso.isEmpty()) qv::ui::message(aviso);
    // With Origen set the window closes right after the save, so the result messages and the
    // clearing below only apply when it is empty.
    if (!Origen.trimmed().isEmpty()) {
        close();
        return true;
    }
    if (ErrorMetodoPago)
        qv::ui::message(QStringLiteral("Se registró el cliente, con errores en los métodos de pago"));
    else if (aviso.isEmpty())
        qv::ui::message(QStringLiteral("Se guardó exitosamente el cliente"));
    LimpiarPantalla();
    return true;
}

// Answers whether the window differs from the stored customer, but also refills names, RFC and the
// branch flags from the window. Modifica relies on that, because Datos sends those members
// afterwards. False covers both "nothing changed" and a failed check; only the failed check shows
// a message.
bool TfrmAltaClientes::HayCambios() {
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT * FROM vista_clientes_datos_completos WHERE idcliente = :c"));
    q.bind(QStringLiteral("c"), IDCliente);
    q.open();
    if (q.eof()) {
        qv::ui::message(QStringLiteral("No se localizó al cliente seleccionado"));
        return false;
    }
    if (ui->cbxTipoPersona->currentIndex() < 0) {
        qv::ui::message(QStringLiteral("Seleccione un tipo de contribuyente válido para el cliente"));
        ui->cbxTipoPersona->setFocus();
        return false;
    }
    if (ui->cbxTipoMoneda->currentText().trimmed().toUpper() != QStringLiteral("EXTRANJERO")) {
        // The panel on view decides which fields are read, not TipoPersona.
        if (ui->pnlPersonaFisica->isVisibleTo(this)) {
            Paterno = ui->edtAPaterno->text().trimmed();
            Materno = ui->edtAMaterno->text().trimmed();
            Nombre = ui->edtNombres->text().trimmed();
            NomCliente = NombreCompleto(dbmAdministrativo->OrientacionCtes, EsFletera || EsEmpresaRezeve, Nombre,
                                        Paterno, Materno);
            RFCFisica = ui->edtRFCFisica->text().trimmed().remove(QLatin1Char('-'));
            RFCCliente = RFCFisica;
        } else if (ui->pnlPersonaMoral->isVisibleTo(this)) {
            NomCliente = ui->edtRazonSocial->text().trimmed();
            DivideNombre(NomCliente, Paterno, Materno, Nombre);
            RFCCliente = QLatin1Char(' ') + ui->edtRFCMoral->text().trimmed().remove(QLatin1Char('-'));
        }
    } else {
        RFCCliente = RFCExtranjero;
        NomCliente = ui->edtRazonSocial->text().trimmed();
        DivideNombre(NomCliente, Paterno, Materno, Nombre);
    }
    TieneSucursales = ui->chkTieneSucursales->isChecked();
    EsMatriz = ui->chkEsMatriz->isChecked();
    // These helpers read the current row of q, so the query must stay open until the comparison is
    // done.
    auto s = [&q](const char *c) { return q.field(QString::fromLatin1(c)).asString(); };
    auto n = [&q](const char *c) { return q.field(QString::fromLatin1(c)).asInteger(); };
    auto d = [&q](const char *c) { return q.field(QString::fromLatin1(c)).asCurrency(); };
    // The texts are compared exactly: "Jose" against "José" is a change. A field added to Datos
    // needs its own term here, or a save that altered only that field would end in Modifica
    // without writing it.
    const bool cambia =
        s("tipopersona") != TipoPersona || q.field(QStringLiteral("tienesucursales")).asBoolean() != TieneSucursales ||
        q.field(QStringLiteral("esmatriz")).asBoolean() != EsMatriz || s("paterno") != Paterno ||
        s("materno") != Materno || s("nombre") != Nombre || s("nomcliente") != NomCliente || s("rfc") != RFCCliente ||
        d("diascondpago") != DiasCondPago || d("diasprontopago") != DiasProntoPago ||
        d("descprontopago") != DescProntoPago || d("limitecredito") != LimiteCredito ||
        n("idregimen") != IDCatRegimen || n("idcatsociedad") != IDCatSociedad || s("cveregimen") != CveRegimen ||
        s("domicilio") != ui->edtCalle->text() || s("numexterior") != ui->edtNumExterior->text() ||
        s("numinterior") != ui->edtNumInterior->text() || s("colonia") != ui->cbxColonia->currentText() ||
        s("localidad") != ui->cbxLocalidad->currentText() || s("delegacion") != ui->cbxMunicipio->currentText() ||
        n("codigopostal") != CodigoPostal || s("numregidtrib") != ui->edtNumRegIdTrib->text().trimmed() ||
        s("estado") != NomEstado || n("idcatestado") != IDCatEstado || s("pais") != PaisTexto ||
        n("idcatpais") != IDCatPais || n("idcatcpcolonia") != IDCatCPColonia ||
        n("idcatcplocalidad") != IDCatCPLocalidad || n("idcatcpmunicipio") != IDCatCPMunicipio ||
        s("numprovasignado") != ui->edtNumProvAsig->text().trimmed() || s("telefono1") != ui->edtTelefono1->text() ||
        s("telefono2") != ui->edtTelefono2->text() || s("telefono3") != ui->edtTelefono3->text() ||
        s("tipoaddenda") != TipoAddenda || s("email") != ui->edtEmail->text();
    if (cambia) return true;
    // Payment data lives in its own view and is only read when the customer row is equal. A
    // customer without a payment row gives two empty keys, which match combos with nothing
    // selected.
    qv::db::Query mp(
        dbmAdministrativo->cnnAdministrativo,
        QStringLiteral("SELECT cveusocfdi, cveformapago FROM vista_clientes_metodo_pago WHERE idcliente = :c"));
    mp.bind(QStringLiteral("c"), IDCliente);
    mp.open();
    const QString uso = mp.eof() ? QString() : mp.field(QStringLiteral("cveusocfdi")).asString().trimmed();
    const QString forma = mp.eof() ? QString() : mp.field(QStringLiteral("cveformapago")).asString().trimmed();
    const int iu = ui->cbxUsoCFDI->currentIndex(), iff = ui->cbxFormaPago->currentIndex();
    return uso != (iu >= 0 ? lstCveUsoCFDI.item(iu).trimmed() : QString()) ||
           forma != (iff >= 0 ? lstCveFormaPago.item(iff).trimmed() : QString());
}

// Saves an existing customer in a fixed order: HayCambios first, since it prepares the RFC that
// RevisaRFC checks, then the question to the user, and only then the transaction, so none is held
// open while waiting for the answer.
void TfrmAltaClientes::Modifica() {
    if (!HayCambios()) return;
    if (GuardadoCliente guardado(*func, dbmAdministrativo->cnnAdministrativo);
        !guardado.RevisaRFC(TipoPersona, RFCCliente)) {
        qv::ui::message(guardado.Mensaje);
        return;
    }
    if (qv::ui::confirmYesNoCancel(QStringLiteral("Se actualizará la información del cliente ¿Desea continuar?")) !=
        qv::ui::Answer::Yes)
        return;
    // Result and error text are declared outside the block so that the messages appear after the
    // transaction has ended. The text is copied at once because GuardaMetodoPago uses the same
    // func and may replace it.
    int resultado = 0;
    QString error;
    {
        // A refused change keeps the payment data as it was too.
        qv::db::Transaction t(dbmAdministrativo->cnnAdministrativo);
        resultado = func->ModClientes(Datos());
        error = func->MensajeError;
        if (resultado > 0) {
            GuardaMetodoPago();
            t.commit();
        }
    }
    if (resultado > 0) {
        qv::ui::message(QStringLiteral("Se actualizó correctamente la información del cliente"));
        if (!Origen.trimmed().isEmpty())
            close();
        else
            LimpiarPantalla();
    } else {
        qv::ui::message(error);
    }
}

// Writes CFDI use and payment form for IDCliente, with 0 for a combo without selection. It returns
// nothing: a result below 1 raises ErrorMetodoPago and adds to the message. Both callers run it as
// part of the unit of work that writes the customer.
void TfrmAltaClientes::GuardaMetodoPago() {
    const int iu = ui->cbxUsoCFDI->currentIndex(), iff = ui->cbxFormaPago->currentIndex();
    const int idUso = iu >= 0 ? idEn(lstIDUsoCFDI, iu) : 0;
    const int idForma = iff >= 0 ? idEn(lstIDFormaPago, iff) : 0;
    if (func->AltaClientesMetodoPago(IDCliente, QString(), QString(), idUso, idForma, 0, QString()) < 1) {
        ErrorMetodoPago = true;
        MensajeMetodoPago += func->MensajeError;
    }
}
