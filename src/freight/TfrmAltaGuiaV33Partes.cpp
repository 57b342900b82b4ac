// The waybill's sender and receiver, and the paying customer they decide.
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "freight/TfrmAltaClienteUbicacion.h"
#include "freight/LineasGuia.h"
#include "freight/TfrmAltaGuiaV33.h"
#include "parties/TfrmAltaClientes.h"
#include "parties/TfrmBusquedaClientes.h"
#include "platform/db/Query.h"
#include "platform/ui/CapturaNumerica.h"
#include "ui_TfrmAltaClienteUbicacion.h"
#include "ui_TfrmAltaGuiaV33.h"

namespace {
// Loads the sender and the receiver, copies their addresses into the route and works out who is
// charged. A party comes in by number (CargarRemitente, CargarDestinatario) or from another window
// (RecibeCliente); both paths go through TomaParte, then MismoDomicilio when the route follows the
// party, then DecidePagador. That order matters: MismoDomicilio copies the address TomaParte has
// just filled, and DecidePagador reads the ids it set. The windows opened here are shown without
// waiting for them, and their results come back later through RecibeCliente and RecibeUbicacion.
const QString kOrigen = QStringLiteral("Alta Guia V33");

// A column missing from the row reads as empty text, and toInt() on that gives 0, so callers need
// no check for absent columns.
QString texto(const QVariantMap &m, const char *c) {
    return m.value(QString::fromLatin1(c)).toString();
}

// The stored customer row of a sender or receiver by number in the
// waybill's currency; empty when there is none.
QVariantMap clientePorNumero(const QString &tipo, int numero, int idMoneda) {
    // Company, type and currency are all part of the filter, so a number finds a party only among
    // those of the waybill's own currency.
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT * FROM vista_clientes_datos_completos WHERE idempresa = :e "
                                   "AND idmoneda = :m AND tipocliente = :t AND numcliente = :n"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("m"), idMoneda);
    q.bind(QStringLiteral("t"), tipo);
    q.bind(QStringLiteral("n"), numero);
    q.open();
    QVariantMap r;
    if (q.isEmpty()) return r;
    // Only the first row is read, and its values are kept as text; TomaParte turns the ids and
    // numbers back into integers.
    for (const QString &c : q.fieldNames()) r.insert(c, q.field(c).asString());
    return r;
}

// The party's postcode as the waybill keeps it: empty for none, one leading
// zero below 10000.
QString cpParte(const QString &texto) {
    // Text that is not a number gives 0 and so no postcode. "06600" becomes 6600 here and gets its
    // zero back below, while "64000" passes unchanged.
    const int cp = texto.trimmed().toInt();
    if (cp <= 0) return QString();
    return cp > 9999 ? QString::number(cp) : QStringLiteral("0") + QString::number(cp);
}

// The party's fiscal address as one text, each part only when present.
QString domicilioParte(const QVariantMap &m, const QString &colonia) {
    // With street JUAREZ, number 10, no inner number, colonia CENTRO, delegacion MONTERREY, state
    // NUEVO LEON and postcode 64000 the result is "JUAREZ # 10, COL. CENTRO MONTERREY, NUEVO LEON
    // C.P. 64000".
    QString d = texto(m, "domicilio");
    if (!texto(m, "numexterior").trimmed().isEmpty()) d += QStringLiteral(" # ") + texto(m, "numexterior");
    if (!texto(m, "numinterior").trimmed().isEmpty()) d += QLatin1Char(' ') + texto(m, "numinterior");
    if (!colonia.trimmed().isEmpty()) d += QStringLiteral(", COL. ") + colonia;
    // The localidad is only a stand-by: it is written when there is no delegacion, so the two
    // never appear together.
    if (!texto(m, "delegacion").trimmed().isEmpty())
        d += QLatin1Char(' ') + texto(m, "delegacion");
    else if (!texto(m, "localidad").trimmed().isEmpty())
        d += QLatin1Char(' ') + texto(m, "localidad");
    if (!texto(m, "estado").trimmed().isEmpty()) d += QStringLiteral(", ") + texto(m, "estado");
    if (texto(m, "codigopostal").toInt() > 0)
        d += QStringLiteral(" C.P. ") + QString::number(texto(m, "codigopostal").toInt());
    return d;
}

// The address a same-as box writes into the route: every separator present.
}  // namespace

// Takes a customer row as the sender or the receiver. The references below pick one party's set of
// members, so a single body serves both; a new field of a party needs its pair here, or one side
// would write over the other. An empty row means no such customer and clears the party.
void TfrmAltaGuiaV33::TomaParte(bool remitente, const QVariantMap &m) {
    auto *u = ui.get();
    QLineEdit *nombre = remitente ? u->edtRemitente : u->edtDestinatario;
    QPlainTextEdit *dom = remitente ? u->mmoDomRemitente : u->mmoDomDestinatario;
    int &id = remitente ? IDRemitente : IDDestinatario;
    int &num = remitente ? NumRemitente : NumDestinatario;
    int &cuenta = remitente ? IDCuentaRemitente : IDCuentaDestinatario;
    QString &nom = remitente ? NomRemitente : NomDestinatario;
    QString &rfc = remitente ? RFCRemitente : RFCDestinatario;
    UbicacionDevuelta &d = remitente ? DomicilioRemitente : DomicilioDestinatario;
    // The municipality, the reference and the country's name are not the
    // party's to change here: the location dialog fills them.
    const QString municipio = d.municipio, referencia = d.referencia, nomPais = d.nomPais;
    const QString coloniaAnterior = d.colonia;
    // Emptied first so that no key or id of the former party stays behind beside the new one's
    // street.
    d = {};
    d.municipio = municipio, d.referencia = referencia, d.nomPais = nomPais;
    // The id becomes 0, which stands for no party when DecidePagador runs. The number is left
    // alone, so what the clerk typed stays in its box.
    if (m.isEmpty()) {
        id = cuenta = 0;
        nom.clear();
        rfc.clear();
        nombre->clear();
        dom->clear();
        return;
    }
    id = texto(m, "idcliente").toInt();
    num = texto(m, "numcliente").toInt();
    cuenta = texto(m, "idcuentacontable").toInt();
    nom = texto(m, "nomcliente");
    rfc = texto(m, "rfc");
    GuiaCancelada = nom == QLatin1String("CANCELADA");
    d.calle = texto(m, "domicilio");
    d.numExterior = texto(m, "numexterior");
    d.numInterior = texto(m, "numinterior");
    d.colonia = !texto(m, "nomcolonia").trimmed().isEmpty() ? texto(m, "nomcolonia")
                : !texto(m, "colonia").trimmed().isEmpty()  ? texto(m, "colonia")
                                                            : coloniaAnterior;
    d.cveColonia = texto(m, "clavecolonia");
    d.localidad = texto(m, "localidad");
    d.cveLocalidad = texto(m, "cvelocalidad");
    d.cveMunicipio = texto(m, "cvemunicipio");
    d.estado = texto(m, "estado");
    d.cveEstado = texto(m, "cveestado");
    d.cvePais = texto(m, "cvepais");
    d.nomPais = texto(m, "nompais");
    d.codigoPostal = cpParte(texto(m, "codigopostal"));
    d.idCatPais = texto(m, "idcatpais").toInt();
    // Both country ids take the same catalogue id, so they must be changed together.
    d.idPais = d.idCatPais;
    d.idCatEstado = texto(m, "idcatestado").toInt();
    d.idCatCPColonia = texto(m, "idcatcpcolonia").toInt();
    d.idCatCPLocalidad = texto(m, "idcatcplocalidad").toInt();
    d.idCatCPMunicipio = texto(m, "idcatcpmunicipio").toInt();
    (remitente ? u->edtNumRemitente : u->edtNumDestinatario)->setText(QString::number(num));
    nombre->setText(nom + QStringLiteral(", R.F.C. ") + rfc);
    // The colonia chosen above is passed in, not the row's own column, so the text shown agrees
    // with the address kept in the member.
    dom->setPlainText(domicilioParte(m, d.colonia));
}

// Ticked: the route address is the party's own; unticked: it is emptied and
// the location dialog opens to capture another.
void TfrmAltaGuiaV33::MismoDomicilio(bool origen) {
    // The municipality and the location id belong to the route, not to the party. They are read
    // before either branch because both replace the whole structure, and they are put back
    // afterwards.
    QCheckBox *caja = origen ? ui->chkMismoOrig : ui->chkMismoDestino;
    UbicacionDevuelta &ruta = origen ? UbicacionOrigen : UbicacionDestino;
    const QString municipio = ruta.municipio;
    const int idUbicacion = ruta.idUbicacion;
    QPlainTextEdit *memo = origen ? ui->mmoDomOrigen : ui->mmoDomDestino;
    if (caja->isChecked()) {
        ruta = origen ? DomicilioRemitente : DomicilioDestinatario;
        // The reference is dropped before domicilioRuta builds the text, since the copy brings
        // along the one held with the party's address.
        ruta.referencia.clear();
        ruta.domicilio = domicilioRuta(ruta);
        memo->setPlainText(ruta.domicilio);
    } else {
        ruta = {};
        memo->clear();
    }
    ruta.municipio = municipio;
    ruta.idUbicacion = idUbicacion;
    ruta.tipoUbicacion = origen ? QStringLiteral("Origen") : QStringLiteral("Destino");
    // Done last, so the dialog opens on a route already emptied and labelled. click() does nothing
    // on a disabled button; the address is then just left empty.
    if (!caja->isChecked()) (origen ? ui->btnModDomOrigen : ui->btnModDomDestino)->click();
}

void TfrmAltaGuiaV33::chkMismoOrigClick() {
    MismoDomicilio(true);
}

void TfrmAltaGuiaV33::chkMismoDestinoClick() {
    MismoDomicilio(false);
}

void TfrmAltaGuiaV33::CargarRemitente() {
    // The number is read before the search because clientePorNumero takes it from the member, not
    // from the box.
    NumRemitente = qv::ui::enteroDe(ui->edtNumRemitente);
    TomaParte(true, clientePorNumero(QStringLiteral("Remitente"), NumRemitente, IDMoneda));
    // setChecked() does not emit clicked, so the handler is called by hand. It comes after
    // TomaParte, as it copies the address that call has just filled.
    ui->chkMismoOrig->setChecked(true);
    chkMismoOrigClick();
    DecidePagador();
}

// Mirrors CargarRemitente for the receiver, with the same order of steps: party, route, payer.
void TfrmAltaGuiaV33::CargarDestinatario() {
    NumDestinatario = qv::ui::enteroDe(ui->edtNumDestinatario);
    TomaParte(false, clientePorNumero(QStringLiteral("Destinatario"), NumDestinatario, IDMoneda));
    ui->chkMismoDestino->setChecked(true);
    chkMismoDestinoClick();
    DecidePagador();
}

// The search is told what it looks for through Origen, TipoCliente and IDMoneda. Nothing is read
// back here, because show() returns at once; the choice arrives in RecibeCliente through Receptor.
void TfrmAltaGuiaV33::btnBuscaCteClick(bool remitente) {
    auto *b = new TfrmBusquedaClientes(this);
    frmBusquedaClientes = b;
    b->Origen = kOrigen;
    b->IDMoneda = IDMoneda;
    b->TipoCliente = remitente ? QStringLiteral("Remitente") : QStringLiteral("Destinatario");
    b->Receptor = this;
    b->setWindowTitle(dbmAdministrativo->RazonSocial.toUpper() +
                      (remitente ? QStringLiteral("  -  BÚSQUEDA DE REMITENTES ")
                                 : QStringLiteral("  -  BÚSQUEDA DE DESTINATARIOS ")));
    b->setWindowModality(Qt::ApplicationModal);
    b->show();
}

void TfrmAltaGuiaV33::RecibeCliente(const ClienteDevuelto &c) {
    // An answer for another window, without an id or without a row is ignored. The last test
    // matters most: TomaParte takes an empty row as the order to clear the party.
    if (c.origen != kOrigen || c.idCliente <= 0 || c.fila.isEmpty()) return;
    const bool remitente = c.tipoCliente == QLatin1String("Remitente");
    if (!remitente && c.tipoCliente != QLatin1String("Destinatario")) return;
    TomaParte(remitente, c.fila);
    // The search's choice is also the route's address; a customer created or
    // changed in the master leaves the same-as box as it is.
    if (!altaClienteAbierta_) {
        (remitente ? ui->chkMismoOrig : ui->chkMismoDestino)->setChecked(true);
        MismoDomicilio(remitente);
    }
    DecidePagador();
}

void TfrmAltaGuiaV33::btnAltaCteClick(bool remitente, bool modifica) {
    auto *a = new TfrmAltaClientes(this);
    a->setAttribute(Qt::WA_DeleteOnClose);
    if (auto *titulo = a->findChild<QLabel *>(QStringLiteral("lblTitulo")))
        titulo->setText(remitente ? QStringLiteral("ALTA DE REMITENTES") : QStringLiteral("ALTA DE DESTINATARIO"));
    a->TipoCliente = remitente ? QStringLiteral("Remitente") : QStringLiteral("Destinatario");
    a->IDMoneda = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
    a->Origen = kOrigen;
    // Without an id the master keeps its own initial value, so only a change passes the party now
    // on the waybill.
    if (modifica) a->IDCliente = remitente ? IDRemitente : IDDestinatario;
    a->Receptor = this;
    a->setWindowTitle(dbmAdministrativo->RazonSocial.toUpper() + QStringLiteral("  -  ALTA DE CLIENTES"));
    // Stays true until the master window is destroyed, which WA_DeleteOnClose ties to its closing.
    // While it is set, RecibeCliente leaves the route's address untouched.
    altaClienteAbierta_ = true;
    connect(a, &QObject::destroyed, this, [this] { altaClienteAbierta_ = false; });
    a->setWindowModality(Qt::ApplicationModal);
    a->show();
}

// The charge type decides who pays: the receiver for "DES", the sender for
// "REM"; the payer is the CFDI receiver and the customer charged.
void TfrmAltaGuiaV33::DecidePagador() {
    auto *u = ui.get();
    // The present payer and sale type go in with the two parties, and both members are then
    // replaced by the answer. Run it again after a change of party, or the charge would still rest
    // on the former one.
    const qv::freight::PagadorGuia p = qv::freight::pagadorGuia(TipoCobroFijo, NomTipoCobro, NumTipoCobro, IDRemitente,
                                                                IDDestinatario, {IDCliente, TipoVenta});
    IDCliente = p.idCliente;
    TipoVenta = p.tipoVenta;
    if (IDCliente > 0) {
        qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                        QStringLiteral("SELECT * FROM vista_clientes_datos_completos WHERE idcliente = :i"));
        q.bind(QStringLiteral("i"), IDCliente);
        q.open();
        if (!q.isEmpty()) {
            TipoPersonaCliente = q.field(QStringLiteral("tipopersona")).asString();
            IDCuentaCliente = q.field(QStringLiteral("idcuentacontable")).asInteger();
            NomCliente = q.field(QStringLiteral("nomcliente")).asString();
            RFCCliente = q.field(QStringLiteral("rfc")).asString();
            u->edtNumCliente->setText(q.field(QStringLiteral("numcliente")).asString());
            u->edtNomCliente->setText(NomCliente);
            u->edtRFCCliente->setText(RFCCliente);
            u->edtPara->setText(q.field(QStringLiteral("email")).asString());
            const int cp = q.field(QStringLiteral("codigopostal")).asInteger();
            // Filled up to five digits: 6600 becomes "06600". Zero or less counts as no postcode.
            CPCliente = cp > 0 ? QString::number(cp).rightJustified(5, QLatin1Char('0')) : QString();
            IDRegimenCliente = q.field(QStringLiteral("idregimen")).asInteger();
            // The customer's regimes for its person type, its own chosen.
            qv::ui::Lista regimen(u->cbxRegimenCte);
            // The list depends on the person type read above and has to be filled before the
            // customer's own regime is looked for in it.
            func->LlenaCatRegimenFiscal(TipoPersonaCliente, regimen, cbxCveRegimenCte, cbxNomRegimenCte,
                                        cbxIDRegimenCte);
            // The id's position in cbxIDRegimenCte serves as the combo's index, so the two lists
            // must stay in step. A regime not in the list gives -1, which leaves nothing selected.
            u->cbxRegimenCte->setCurrentIndex(cbxIDRegimenCte.indexOf(QString::number(IDRegimenCliente)));
        }
    }
    // Outside both conditions, so it is reached even when no payer or no customer row was found.
    qv::ui::capturaNumerica(this, [this] { CalcularTotales(); });
}

void TfrmAltaGuiaV33::btnModDomClick(bool origen) {
    auto *d = new TfrmAltaClienteUbicacion(this);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->ui->lblTitulo->setText(origen ? QStringLiteral("CAPTURE LA DIRECCIÓN DE ORIGEN")
                                     : QStringLiteral("CAPTURE LA DIRECCIÓN DE DESTINO"));
    d->TipoUbicacion = origen ? QStringLiteral("Origen") : QStringLiteral("Destino");
    d->Origen = kOrigen;
    d->IDCliente = origen ? IDRemitente : IDDestinatario;
    // The id kept from the last answer is handed over again, so the dialog knows which location
    // the route already uses.
    d->IDUbicacion = origen ? IDUbicacionOrigen : IDUbicacionDestino;
    d->Receptor = this;
    d->setWindowTitle(dbmAdministrativo->RazonSocial.toUpper() + QStringLiteral("  -  ALTA DE UBICACIONES"));
    d->setWindowModality(Qt::ApplicationModal);
    d->show();
}

void TfrmAltaGuiaV33::RecibeUbicacion(const UbicacionDevuelta &u) {
    // Whatever is not "Origen" is taken as the destination, so the dialog has to return the type
    // it was given. The whole address is replaced, and the id is also kept in its own member for
    // the next opening.
    const bool origen = u.tipoUbicacion == QLatin1String("Origen");
    (origen ? UbicacionOrigen : UbicacionDestino) = u;
    (origen ? IDUbicacionOrigen : IDUbicacionDestino) = u.idUbicacion;
    (origen ? ui->mmoDomOrigen : ui->mmoDomDestino)->setPlainText(u.domicilio);
    show();
}
