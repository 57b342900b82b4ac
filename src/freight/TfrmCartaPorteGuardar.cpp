// The paper waybill window's checks and save (through GuardadoCartaPorte),
// and the printout of a stored waybill and the preview of the screen.
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "freight/GuardadoCartaPorte.h"
#include "freight/ImpresionCartaPorte.h"
#include "freight/TfrmCartaPorte.h"
#include "platform/db/Numbering.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/report/TemplatePath.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WriteGuard.h"
#include "ui_TfrmCartaPorte.h"

using qv::Currency;

// --- Checks and save ----------------------------------------------------------

bool TfrmCartaPorte::Validar(QWidget *&foco) {
    // Reports every failure at once instead of stopping at the first: each one appends to
    // MensajeErrores and the result is whether that text is still empty. The caller must therefore
    // clear MensajeErrores first and have run Calcular, since Totales is judged here as it stands.
    auto *u = ui.get();
    // Stays null when no failing field can take the focus, so the caller has to test it. With
    // several failures the last available field wins, because each one overwrites the pointer.
    foco = nullptr;
    const auto falla = [&](const QString &m, QWidget *w) {
        MensajeErrores += m;
        if (Disponible(w)) foco = w;
    };
    if (NumRemision <= 0) falla(QStringLiteral(" Debe capturar el número de la remisión. "), u->edtNumRemision);
    if (!FolioEnRango())
        falla(QStringLiteral(" El número de folio no se encuentra dentro de un rango autorizados. "),
              u->edtNumRemision);
    const Configuracion &c = ConfigTransportes;
    // A route city must be one of the company's.
    QList<int> ciudades;
    // Zero means no city chosen and -1 a typed name outside the list. Neither can be looked up, so
    // the list ends up with no, one or two ids.
    for (int id : {IDOrigen, IDDestino})
        if (id > 0) ciudades << id;
    if (!ciudades.isEmpty()) {
        qv::db::Query q(func->Conexion(), QStringLiteral("SELECT idciudad FROM ciudades WHERE idempresa = :e "
                                                         "AND idciudad IN (:a, :b)"));
        q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
        // The two markers are bound even when just one city is set. With the origin 12 alone,
        // first and last are both 12 and the query asks for IN (12, 12); with 12 and 30 each gets
        // its own.
        q.bind(QStringLiteral("a"), ciudades.first());
        q.bind(QStringLiteral("b"), ciudades.last());
        QList<int> encontradas;
        for (q.open(); !q.eof(); q.next()) encontradas << EnteroDe(q, "idciudad");
        // Ids of zero or less pass untouched, so "not chosen" stays distinct from "not
        // registered". If the ids are 12 and 30 and the query returns only 30, IDOrigen becomes -1
        // and the check below reports it. The member itself is changed, not a copy.
        const auto conocida = [&](int id) { return id <= 0 || encontradas.contains(id); };
        if (!conocida(IDOrigen)) IDOrigen = -1;
        if (!conocida(IDDestino)) IDDestino = -1;
    }
    // An unregistered city is refused whatever the company's switches say; a missing one only when
    // the switch asks for it. The destination follows the same rule.
    if (IDOrigen < 0)
        falla(QStringLiteral(" La ciudad de origen no es una ciudad registrada de la empresa. "), u->cbxOrigen);
    else if (IDOrigen == 0 && c.origen)
        falla(QStringLiteral(" Debe seleccionar la ciudad de origen. "), u->cbxOrigen);
    if (IDDestino < 0)
        falla(QStringLiteral(" La ciudad de destino no es una ciudad registrada de la empresa. "), u->cbxDestino);
    else if (IDDestino == 0 && c.destino)
        falla(QStringLiteral(" Debe seleccionar la ciudad de destino. "), u->cbxDestino);
    if (IDRemitente <= 0 && c.remitente) falla(QStringLiteral(" Debe seleccionar el remitente. "), u->cbxNomRem);
    if (IDDestinatario <= 0 && c.destinatario)
        falla(QStringLiteral(" Debe seleccionar el destinatario. "), u->cbxNomDest);
    if (IDRecoleccion <= 0 && c.recogeren)
        falla(QStringLiteral(" Debe seleccionar un tipo de recolección. "), u->cbxRecoleccion);
    if (IDEntrega <= 0 && c.entregaen) falla(QStringLiteral(" Debe seleccionar un tipo de entrega. "), u->cbxEntrega);
    // A negative percentage stands for a year without a registered rate. Zero is accepted as a
    // rate.
    if (PorcentajeIVAAnual < Currency())
        falla(QStringLiteral(" No está registrado el porcentaje de IVA del ejercicio. "), u->dtpFecha);
    if (Totales.TotalPagar <= Currency())
        falla(QStringLiteral(" No se generó cantidad en la factura, verifique. "), u->edtFlete);
    if (IDTipoCobro <= 0 && c.tipocobro) falla(QStringLiteral(" Debe seleccionar el tipo de cobro. "), u->cbxTipoCobro);
    return MensajeErrores.isEmpty();
}

void TfrmCartaPorte::btnGuardarClick() {
    // The order matters: read the screen, settle who pays, calculate, check, fill the record,
    // save, then print. Each refusal returns before guardaCartaPorte is reached, so nothing is
    // stored and the capture stays on screen.
    auto *u = ui.get();
    // Everything typed is read strictly first: a letter in a number stops
    // here with the focus on its field.
    int numero = 0;
    if (!qv::ui::enteroDe(u->edtNumRemision, numero)) {
        u->edtNumRemision->setFocus();
        return;
    }
    NumRemision = numero;
    CuotaConvenida = qv::ui::importeDe(u->edtCuota);
    ValorDeclarado = qv::ui::importeDe(u->edtValorDec);
    // The ids are settled again from the combo boxes at this point, so that text typed into them
    // counts too; Validar then sees either an id, 0 or -1.
    CiudadElegida(u->cbxOrigen, cbxIDOrigen, cbxCveOrigen, IDOrigen);
    CiudadElegida(u->cbxDestino, cbxIDDestino, cbxCveDestino, IDDestino);
    LeerImportes();
    std::vector<qv::freight::BultoRemision> bultos;
    auto *g = u->grdBultos;
    // Cells are addressed column first, then row: cell(3, 2) is the weight of the first package,
    // rows 0 and 1 being headings. Blank rows are collected here as well.
    for (int f = FilasFijasBultos; f < g->rowCount(); ++f) {
        qv::freight::BultoRemision b;
        b.numBulto = g->cell(0, f).trimmed();
        b.clase = g->cell(1, f).trimmed();
        b.descripcion = g->cell(2, f).trimmed();
        b.peso = qv::ui::importeDe(g, 3, f);
        b.volumen = qv::ui::importeDe(g, 4, f);
        b.pesoEst = qv::ui::importeDe(g, 5, f);
        bultos.push_back(b);
    }
    // The result is not tested here; the payer is judged further down through IDClientePaga and
    // RFCClientePaga. Calcular has to come after LeerImportes, or the totals saved would belong to
    // earlier charges.
    DeterminarCliente();
    Calcular();
    // Validar repeats this check, but stopping here gives the folio range a message of its own,
    // ahead of the payer and the remaining fields.
    if (!FolioEnRango()) {
        qv::ui::message(
            QStringLiteral("El número de folio no se encuentra dentro de un rango autorizado. "
                           "No se puede guardar la carta porte."));
        u->edtNumRemision->setFocus();
        return;
    }
    // The tax id is checked against the payer's type of person. When func leaves no message, the
    // text falls back to asking for the paying customer.
    if (!func->ValidaRFC(func->TipoPersonaClienteProveedor(QStringLiteral("Cliente"), IDClientePaga), RFCClientePaga)) {
        qv::ui::message(func->MensajeError.trimmed().isEmpty()
                            ? QStringLiteral("Seleccione el cliente que paga la carta porte.")
                            : func->MensajeError);
        u->cbxTipoCobro->setFocus();
        return;
    }
    // Validar only appends, and succeeds on an empty text. A message left from an earlier attempt
    // would refuse a waybill that has since been corrected.
    MensajeErrores.clear();
    QWidget *foco = nullptr;
    if (!Validar(foco)) {
        qv::ui::message(MensajeErrores + QStringLiteral(" No se guardó el documento"));
        if (foco) foco->setFocus();
        return;
    }
    // Who pays, as the charge type says.
    const QString f = NomTipoCobroFijo.trimmed().toUpper();
    // This holds even when the company's tipocobro switch is off, so a waybill without a charge
    // type passes Validar but stops here. Case and outer blanks are ignored: " rem " counts as
    // REM.
    if (f != QStringLiteral("DES") && f != QStringLiteral("DESTINATARIO") && f != QStringLiteral("REM") &&
        f != QStringLiteral("REMITENTE")) {
        qv::ui::message(QStringLiteral("Seleccione un tipo de cobro válido"));
        u->cbxTipoCobro->setFocus();
        return;
    }

    qv::freight::CartaPorteNoFiscal cp;
    Tfunc::DocumentoVenta &d = cp.remision;
    d.idEmpresa = dbmAdministrativo->IDEmpresa;
    d.idSucursal = dbmAdministrativo->IDSucursal;
    d.idCliente = IDClientePaga;
    d.tipoPago = TipoPago;
    d.prefijo = u->edtSerie->text().trimmed();
    // The narrowing loses nothing, because NumRemision was set above from the int read off the
    // field.
    d.numero = int(NumRemision);
    d.idMoneda = IDMonedaPesos;
    d.fecha = u->dtpFecha->dateTime();
    d.condPago = u->edtCondPago->text();
    d.lugarExp = u->edtLugarExp->text();
    d.observaciones = u->mmoObservaciones->toPlainText();
    // The range travels with the document because the number may still move on during the save,
    // after the checks made here.
    cp.folioInicial = FolioInicial;
    cp.folioFinal = FolioFinal;
    // A number other than the one proposed, or a document shown again, is
    // refused when it is taken; the proposed one moves on.
    cp.numeroTecleado = IDRemision > 0 || NumRemision != NumPropuesto || d.prefijo != Serie.trimmed();
    Tfunc::Flete &fl = cp.flete;
    fl.idRemitente = IDRemitente;
    fl.idDestinatario = IDDestinatario;
    // The record knows no -1: a negative id would go in as 0, no city. Validar has already turned
    // such ids away, so this only guards the boundary.
    fl.idOrigen = std::max(IDOrigen, 0);
    fl.idDestino = std::max(IDDestino, 0);
    fl.idRecoleccion = IDRecoleccion;
    fl.idEntrega = IDEntrega;
    fl.idTipoCobro = IDTipoCobro;
    fl.tarifaFrac = CuotaConvenida;
    fl.valorDeclarado = ValorDeclarado;
    // The freight goes in as captured, before the discount; the calculated amounts travel
    // separately in cp.totales.
    fl.flete = Cargos.Flete;
    fl.seguro = Cargos.CargoSeguro;
    fl.recoleccion = Cargos.CargoRecoleccion;
    fl.entrega = Cargos.CargoEntrega;
    fl.maniobrasC = Cargos.ManiobrasCarga;
    fl.maniobrasD = Cargos.ManiobrasDescarga;
    fl.autopistas = Cargos.CargoAutopistas;
    fl.libramientos = Cargos.CargoLibramientos;
    fl.transbordadores = Cargos.CargoTransbordadores;
    fl.otros = Cargos.CargoOtros;
    fl.observaciones = u->mmoObservaciones->toPlainText();
    fl.condujoDe = u->edtCondujoDe->text();
    fl.condujoA = u->edtCondujoA->text();
    fl.conduciraDe = u->edtConduciraDe->text();
    fl.conduciraA = u->edtConduciraA->text();
    cp.bultos = bultos;
    cp.totales = Totales;
    cp.idCuentaIVA = IDCuentaIVA;
    // Disabled while the save runs, so that it cannot be started twice. It is enabled again before
    // the result is examined, which leaves it usable after a failure.
    u->btnGuardar->setEnabled(false);
    // Declared outside the block so that it outlives the deferral of messages. The block must
    // close before the result is reported below.
    qv::freight::CartaPorteGuardada r;
    {
        // Nothing may ask the user while the unit of work is open.
        qv::ui::DeferredMessages diferidos;
        r = qv::freight::guardaCartaPorte(cp);
    }
    u->btnGuardar->setEnabled(true);
    // No member has taken anything from the result yet, so after a failure the window still holds
    // the same capture and can be saved again.
    if (r.idRemision <= 0) {
        qv::ui::message(r.error.trimmed().isEmpty() ? QStringLiteral("No se guardó el documento")
                                                    : r.error + QStringLiteral(" No se guardó el documento"),
                        qv::ui::Icon::Error);
        // Most often the number: taken, or moved past the folio's range.
        u->edtNumRemision->setFocus();
        return;
    }
    // These must be set before btnImprimirClick runs: a positive IDRemision makes it skip the
    // lookup by number, and NumRemision goes into the printout's file name.
    IDRemision = r.idRemision;
    IDTransporte = r.idTransporte;
    NumRemision = r.numRemision;
    u->edtNumRemision->setText(QString::number(r.numRemision));
    // Compares the number typed with the one stored. If 120 was on screen and the save took 121,
    // the user has to learn of it. The local numero is used because NumRemision already holds the
    // new number.
    if (const QString aviso = qv::db::Numbering::takenNotice(numero, r.numRemision, QStringLiteral("la carta porte"));
        !aviso.isEmpty())
        qv::ui::message(aviso);
    u->btnEliminar->show();
    u->btnImprimir->show();
    u->btnVistaPrevia->hide();
    qv::ui::message(QStringLiteral("La carta porte se guardó correctamente."));
    // Printing also clears the window at its end, so this call is what readies the screen for the
    // next waybill, even when the folio has no template.
    btnImprimirClick();
}

// --- Print and preview --------------------------------------------------------

void TfrmCartaPorte::btnImprimirClick() {
    // A waybill just saved or shown already has its id. Otherwise the series and number on screen
    // are looked up, and an id of zero or less means there is none.
    if (IDRemision <= 0) {
        // The number typed, read strictly: a typo is refused at its field,
        // never looked up as number 0.
        int numero = 0;
        if (!qv::ui::enteroDe(ui->edtNumRemision, numero)) {
            ui->edtNumRemision->setFocus();
            return;
        }
        IDRemision = qv::freight::remisionCliente(dbmAdministrativo->IDEmpresa, ui->edtSerie->text().trimmed(), numero);
        // The printout's file is named after the waybill printed, not the
        // number the screen proposed for the next one.
        if (IDRemision > 0) NumRemision = numero;
    }
    if (IDRemision <= 0) {
        qv::ui::message(QStringLiteral("No está seleccionada ninguna carta porte"));
        ui->edtNumRemision->setFocus();
        return;
    }
    // Without a template of its own nothing is printed.
    if (!NomArchivoRave.trimmed().isEmpty()) Imprime(IDRemision);
    // Runs whether or not a file was written: the waybill is stored and can be printed again. The
    // preview differs, since there the screen is the only copy.
    btnLimpiarClick();
}

void TfrmCartaPorte::btnVistaPreviaClick() {
    // The screen as it is, read strictly; nothing is saved.
    LeerImportes();
    // The preview does not go through Validar, so incomplete captures can be printed too; the
    // totals still have to be renewed from the charges just read.
    Calcular();
    if (NomArchivoRave.trimmed().isEmpty()) {
        qv::ui::message(QStringLiteral("No está indicada la plantilla de la carta porte en el folio \"Remision\"."));
        return;
    }
    // A preview that wrote nothing keeps the capture on screen.
    if (Imprime(0)) btnLimpiarClick();
}

bool TfrmCartaPorte::Imprime(int idRemision) {
    // Both sources, the stored record and the screen, fill the same DatosCartaPorte, so a single
    // print call serves them. A column added for the template must be supplied on both paths to
    // show in both.
    auto *u = ui.get();
    qv::freight::DatosCartaPorte datos;
    qint64 numero = NumRemision;
    QString serie = u->edtSerie->text().trimmed();
    if (idRemision > 0) {
        if (!qv::freight::leeCartaPorte(idRemision, datos)) {
            qv::ui::message(QStringLiteral("No está seleccionada ninguna carta porte"));
            return false;
        }
    } else {
        int n = 0;
        // Returning false matters to btnVistaPreviaClick, which clears the window only after true.
        if (!qv::ui::enteroDe(u->edtNumRemision, n)) return false;
        numero = n;
        qv::freight::FilaCartaPorte h;
        h.agrega(QStringLiteral("idtransporte"), qint64(0));
        h.agrega(QStringLiteral("idremision"), qint64(0));
        h.agrega(QStringLiteral("prefijo"), serie);
        h.agrega(QStringLiteral("numremision"), numero);
        h.agrega(QStringLiteral("fecharemision"), u->dtpFecha->date().toString(QStringLiteral("dd/MM/yyyy")));
        h.agrega(QStringLiteral("idcliente"), qint64(IDClientePaga));
        // The sender's and the recipient's blocks from the customer master.
        for (const bool rem : {true, false}) {
            const int id = rem ? IDRemitente : IDDestinatario;
            const QString s = rem ? QStringLiteral("rem") : QStringLiteral("dest");
            qv::db::Query q(func->Conexion(),
                            QStringLiteral("SELECT * FROM vista_clientes_datos_completos WHERE idcliente = :c"));
            q.bind(QStringLiteral("c"), id);
            if (id > 0) q.open();
            // The query is opened only for a real id, and the short circuit keeps eof() from being
            // asked of one that never ran.
            const bool hay = id > 0 && !q.eof();
            // Without a customer the columns are still added, as empty text or 0, so the heading
            // keeps the same set of names whoever is chosen.
            const auto t = [&](const char *c) { return hay ? TextoDe(q, c) : QString(); };
            // The id column spells the party out while the others take the short suffix:
            // idremitente beside nomrem, iddestinatario beside nomdest.
            h.agrega(QStringLiteral("id") + (rem ? QStringLiteral("remitente") : QStringLiteral("destinatario")),
                     qint64(hay ? id : 0));
            h.agrega(QStringLiteral("num") + s, qint64(hay ? EnteroDe(q, "numcliente") : 0));
            h.agrega(QStringLiteral("nom") + s, t("nomcliente"));
            h.agrega(QStringLiteral("rfc") + s, t("rfc"));
            h.agrega(QStringLiteral("calle") + s, t("domicilio"));
            h.agrega(QStringLiteral("numext") + s, t("numexterior"));
            h.agrega(QStringLiteral("numint") + s, t("numinterior"));
            h.agrega(rem ? QStringLiteral("colrem") : QStringLiteral("coldest"), t("colonia"));
            h.agrega(QStringLiteral("localidad") + s, t("localidad"));
            h.agrega(QStringLiteral("delegacion") + s, t("delegacion"));
            h.agrega(QStringLiteral("estado") + s, t("estado"));
            h.agrega(QStringLiteral("pais") + s, t("pais"));
            h.agrega(QStringLiteral("cp") + s, qint64(hay ? EnteroDe(q, "codigopostal") : 0));
            h.agrega(QStringLiteral("tel1") + s, t("telefono1"));
            h.agrega(QStringLiteral("tel2") + s, t("telefono2"));
            h.agrega(QStringLiteral("tel3") + s, t("telefono3"));
            h.agrega(QStringLiteral("email") + s, t("email"));
            h.agrega(QStringLiteral("tipopersona") + s, t("tipopersona"));
            // The postal code goes in twice. As an integer it cannot keep a leading zero, 01000
            // becoming 1000, so the text form is added as cpremstr or cpdeststr.
            h.agrega(QStringLiteral("cp") + s + QStringLiteral("str"), t("codigopostalstr"));
        }
        // The hidden list of keys runs parallel to the combo box, so one index serves both. The
        // name beside it is the text shown, which may be typed.
        h.agrega(QStringLiteral("cveorigen"), cbxCveOrigen.item(u->cbxOrigen->currentIndex()));
        h.agrega(QStringLiteral("nomorigen"), u->cbxOrigen->currentText());
        h.agrega(QStringLiteral("cvedestino"), cbxCveDestino.item(u->cbxDestino->currentIndex()));
        h.agrega(QStringLiteral("nomdestino"), u->cbxDestino->currentText());
        // Index 0 counts as no choice, so its text is not printed; the same goes for the delivery.
        h.agrega(QStringLiteral("nomrecoleccion"),
                 u->cbxRecoleccion->currentIndex() > 0 ? u->cbxRecoleccion->currentText() : QString());
        h.agrega(QStringLiteral("nomentrega"),
                 u->cbxEntrega->currentIndex() > 0 ? u->cbxEntrega->currentText() : QString());
        h.agrega(QStringLiteral("nomtipocobro"), IDTipoCobro > 0 ? u->cbxTipoCobro->currentText() : QString());
        h.agrega(QStringLiteral("nomtipocobrofijo"), NomTipoCobroFijo);
        h.agrega(QStringLiteral("cuotaconv"), CuotaConvenida);
        h.agrega(QStringLiteral("valordec"), ValorDeclarado);
        h.agrega(QStringLiteral("flete"), Cargos.Flete);
        h.agrega(QStringLiteral("seguro"), Cargos.CargoSeguro);
        h.agrega(QStringLiteral("recoleccion"), Cargos.CargoRecoleccion);
        h.agrega(QStringLiteral("entrega"), Cargos.CargoEntrega);
        h.agrega(QStringLiteral("maniobrasc"), Cargos.ManiobrasCarga);
        h.agrega(QStringLiteral("maniobrasd"), Cargos.ManiobrasDescarga);
        h.agrega(QStringLiteral("autopistas"), Cargos.CargoAutopistas);
        h.agrega(QStringLiteral("libramientos"), Cargos.CargoLibramientos);
        h.agrega(QStringLiteral("transbordadores"), Cargos.CargoTransbordadores);
        h.agrega(QStringLiteral("otros"), Cargos.CargoOtros);
        h.agrega(QStringLiteral("subtotal"), Totales.Subtotal);
        h.agrega(QStringLiteral("iva"), Totales.IVA);
        h.agrega(QStringLiteral("retiva"), Totales.RetIVA);
        h.agrega(QStringLiteral("retisr"), Currency());
        h.agrega(QStringLiteral("totalpagar"), Totales.TotalPagar);
        h.agrega(QStringLiteral("subtotalantret"), Totales.SubtotalAntesRet);
        h.agrega(QStringLiteral("totalpagarletra"), Totales.TotalLetra);
        h.agrega(QStringLiteral("observaciones"), u->mmoObservaciones->toPlainText());
        h.agrega(QStringLiteral("condujode"), u->edtCondujoDe->text());
        h.agrega(QStringLiteral("condujoa"), u->edtCondujoA->text());
        h.agrega(QStringLiteral("conducirade"), u->edtConduciraDe->text());
        h.agrega(QStringLiteral("conduciraa"), u->edtConduciraA->text());
        h.agrega(QStringLiteral("condpago"), u->edtCondPago->text());
        h.agrega(QStringLiteral("lugarexp"), u->edtLugarExp->text());
        datos.agregaEncabezado(h);
        auto *g = u->grdBultos;
        for (int f = FilasFijasBultos; f < g->rowCount(); ++f) {
            // As the save, a row without number, packaging or description
            // is no package.
            if (g->cell(0, f).trimmed().isEmpty() && g->cell(1, f).trimmed().isEmpty() &&
                g->cell(2, f).trimmed().isEmpty())
                continue;
            qv::freight::FilaCartaPorte b;
            // The grid row stands in for the record id, which keeps packages distinct and in
            // order. Numbers start at 2 and may skip: with rows 2 and 4 filled and 3 blank, the
            // ids are 2 and 4.
            b.agrega(QStringLiteral("idtransportedetalle"), qint64(f));
            b.agrega(QStringLiteral("numbulto"), g->cell(0, f).trimmed());
            b.agrega(QStringLiteral("clase"), g->cell(1, f).trimmed());
            b.agrega(QStringLiteral("descripcion"), g->cell(2, f).trimmed());
            b.agrega(QStringLiteral("peso"), qv::ui::importeDe(g, 3, f));
            b.agrega(QStringLiteral("volumen"), qv::ui::importeDe(g, 4, f));
            b.agrega(QStringLiteral("pesoest"), qv::ui::importeDe(g, 5, f));
            datos.agregaBulto(b);
        }
    }
    QString archivo, error;
    if (!qv::freight::imprimeCartaPorte(datos, qv::report::templatePath(NomArchivoRave.trimmed()), RutaDocumentos,
                                        serie, numero, u->edtNomEmpresa->text(), archivo, error)) {
        qv::ui::message(error, qv::ui::Icon::Error);
        return false;
    }
    // Reached only once the file has been written. MuestraPdf must hold a function, as calling an
    // empty std::function throws.
    MuestraPdf(archivo);
    return true;
}
