// The receiver of the invoice: lookup by number, the customer dialogs and
// what they hand back, the public-in-general rules and the RFC text check.
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "documents/DomicilioDocumento.h"
#include "documents/FilaConsulta.h"
#include "parties/AbreClientes.h"
#include "parties/TfrmAltaClientes.h"
#include "platform/db/Query.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "sales/ClienteVentanaVentas.h"
#include "sales/factura/AuxiliaresVentanaFactura.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "sales/factura/ValidacionFactura.h"
#include "ui_TfrmAltaFacElecV33.h"

#include <QKeyEvent>
using qv::sales::ventana_factura::PublicoGeneral;
using qv::sales::ventana_factura::OrigenFacturaCliente;

namespace {

// Visibility is asked relative to the window, so the answer also holds while the window itself is
// not shown yet. A null widget counts as unavailable.
bool disponibleCliente(QWidget *w) {
    return w && w->isVisibleTo(w->window()) && w->isEnabled();
}

using namespace qv::documents;
// Short names for the row readers: t gives a column of the row as text, n as an integer.
const auto t = &qv::documents::textoDe;
const auto n = &qv::documents::enteroDe;
// The plain column unless blank, else the catalogue's name.
QString oCatalogo(const QVariantMap &m, const char *plano, const char *catalogo) {
    // With colonia "  " and nomcolonia "Centro" the result is "Centro". A plain value that is not
    // blank is returned untrimmed.
    const QString p = t(m, plano);
    return p.trimmed().isEmpty() ? t(m, catalogo) : p;
}
// The key list runs parallel to the combo, so the position of the key is the position to select. A
// blank key, or one the list does not hold, leaves the present selection alone.
void seleccionaClave(QComboBox *combo, const qv::ui::Lista &claves, const QString &clave) {
    if (clave.trimmed().isEmpty()) return;
    for (int i = 0; i < claves.count(); ++i)
        if (claves.item(i).trimmed() == clave.trimmed()) {
            combo->setCurrentIndex(i);
            return;
        }
}
}  // namespace

// Used when a lookup finds nobody. NumCliente is not touched, so the number just typed stays.
// IDMonedaCliente drops to 0, which makes the next lookup or dialog choose a currency again before
// it goes on.
void TfrmAltaFacElecV33::limpiaCliente() {
    IDCliente = 0;
    IDMonedaCliente = 0;
    IDCuentaCliente = IDCuentaClienteDlls = IDCuentaFluctuacionCliente = 0;
    IDRegimenCliente = 0;
    for (QString *s : {&NomCliente, &RFCCliente, &TipoPersonaCliente, &CveSociedadCliente, &CalleCliente,
                       &NumExteriorCliente, &NumInteriorCliente, &ColoniaCliente, &LocalidadCliente, &MunicipioCliente,
                       &EstadoCliente, &PaisCliente, &CPCliente, &EmailCliente, &TelefonosCliente, &CveRegimenCliente,
                       &NomRegimenCliente, &ClaveColoniaCliente, &TipoAddendaCliente})
        s->clear();
    ui->edtNomCliente->clear();
    ui->edtRFCCliente->clear();
    ui->edtPara->clear();
    ui->mmoDireccionCliente->clear();
    ui->mmoUbicacion->clear();
    ui->edtNumProveedor->clear();
}

// What every way of choosing the customer takes from his row: currency,
// accounts, person type, RFC and name (3.3 shows the company type after the
// name) and the street of his address.
void TfrmAltaFacElecV33::tomaCliente(const QVariantMap &m, const QString &rfc, const QString &nombre) {
    // The RFC and the name come as arguments because the callers have them from different places:
    // the number lookups read them from the row, RecibeCliente from the fields of the dialog's
    // answer.
    IDMonedaCliente = n(m, "idmoneda");
    TipoMonedaCliente = t(m, "tipomoneda");
    IDCuentaCliente = n(m, "idcuentacontable");
    IDCuentaClienteDlls = n(m, "idcuentacontabledlls");
    IDCuentaFluctuacionCliente = n(m, "idcuentafluctuacion");
    // Has to be set before the RFC below, whose leading blank depends on the person type.
    TipoPersonaCliente = t(m, "tipopersona");
    // A company's twelve-character RFC is written with one leading blank so
    // every RFC has thirteen positions; rows stored without it get it here,
    // or the RFC check would refuse every invoice to that customer.
    RFCCliente = TipoPersonaCliente == QStringLiteral("Moral") && rfc.size() == 12 ? QLatin1Char(' ') + rfc : rfc;
    ui->edtRFCCliente->setText(RFCCliente);
    // The member keeps the bare name. Only the edit may carry the company type behind it, so code
    // that needs the name alone must read NomCliente and not the edit.
    NomCliente = nombre;
    CveSociedadCliente = t(m, "cvesociedad");
    ui->edtNomCliente->setText(VersionCFDI.trimmed() == QLatin1String("3.3")
                                   ? NomCliente + QLatin1Char(' ') + CveSociedadCliente
                                   : NomCliente);
    CalleCliente = t(m, "domicilio");
    NumExteriorCliente = t(m, "numexterior");
    NumInteriorCliente = t(m, "numinterior");
}

// Builds the text from the members, so it has to run after the caller has filled street, colonia,
// municipality, state, postcode and country. The struct is filled by position: the order of the
// list below matters. With conEmail the e-mail goes into the text as well.
void TfrmAltaFacElecV33::llenaDireccionCliente(bool conEmail) {
    const qv::documents::DomicilioDocumento d{CalleCliente,   NumExteriorCliente, NumInteriorCliente,
                                          ColoniaCliente, LocalidadCliente,   MunicipioCliente,
                                          EstadoCliente,  CPCliente,          PaisCliente};
    ui->mmoDireccionCliente->setPlainText(conEmail ? qv::documents::textoDomicilio(d, EmailCliente)
                                                   : qv::documents::textoDomicilio(d));
}

// Needs RFCCliente and CPCliente already set. For the general public the name can be typed and the
// place of issue is worked out from the customer's postcode; for another RFC the name is locked
// and the company's postcode counts.
void TfrmAltaFacElecV33::aplicaReglasNombreYLugar() {
    const bool publico = RFCCliente == PublicoGeneral;
    ui->edtNomCliente->setReadOnly(!publico);
    ui->edtLugarExpedicion->setText(lugarExpedicion(publico ? CPCliente : CPEmpresa));
}

// One customer gets a fixed-width font in the detail grid and the others the usual one. The name
// is read from the edit, so this must run after the edit is filled, and it must run on each change
// of customer or the previous font would stay.
void TfrmAltaFacElecV33::aplicaFuenteGrid() {
    const QString nombre = ui->edtNomCliente->text().trimmed();
    const QString m = nombre.toUpper();
    const bool pemex = nombre == QStringLiteral("Pemex Refinación") || m == QStringLiteral("PEMEX REFINACIÓN") ||
                       m == QStringLiteral("PEMEX REFINACIóN") || m == QStringLiteral("PEMEX REFINACION");
    ui->grdDetalleFactura->setFont(QFont(pemex ? QStringLiteral("Consolas") : QStringLiteral("Tahoma"), 8));
}

// Only Enter looks the customer up. Another key, or a null one, skips the lookup but still goes
// through the steps at the end: name and place rules, emptying of the capture fields, grid font
// and addenda.
void TfrmAltaFacElecV33::edtNumClienteKeyPress(QKeyEvent *key) {
    auto *u = ui.get();
    // Undoes the lock that a general-public customer puts on this box further down.
    if (EsNotaria) u->chkActivarNotarios->setEnabled(true);
    const bool enter = key && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter);
    if (enter) {
        const QString numero = u->edtNumCliente->text().trimmed();
        if (numero.isEmpty()) {
            // An empty number is no error: the number becomes 0, the focus moves to the search
            // button and the customer data already held stay as they are.
            NumCliente = 0;
            u->btnBuscarClientes->setFocus();
            return;
        }
        bool ok = false;
        NumCliente = numero.toInt(&ok);
        // Text such as "12a", and a number too large for an int, both end here; toInt has then
        // left 0 in NumCliente.
        if (!ok) {
            qv::ui::message(QStringLiteral("El número de cliente debe ser un número entero"), qv::ui::Icon::Warning);
            return;
        }
        // The query filters by currency, so it needs a valid one. The first currency of the list
        // is tried through its change handler, called by hand, and id 1 is the last resort.
        if (IDMonedaCliente < 1) {
            u->cbxTipoMonedaCte->setCurrentIndex(0);
            cbxTipoMonedaCteChange();
            if (IDMonedaCliente < 1) IDMonedaCliente = 1;
        }
        // The query object is shared with BuscarClientePorNumero, so it is closed before new
        // parameters are bound.
        qv::db::Query &q = qry->ClientesporNum;
        q.close();
        q.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
        q.bind(QStringLiteral("pIDMoneda"), IDMonedaCliente);
        q.bind(QStringLiteral("pNumCliente"), NumCliente);
        q.open();
        if (q.eof()) {
            limpiaCliente();
        } else {
            // The row is held in a map, so the query can be closed before the calls below run
            // queries of their own or move the focus.
            const QVariantMap m = filaDe(q);
            q.close();
            u->btnModificarCte->setVisible(true);
            IDCliente = n(m, "idcliente");
            tomaCliente(m, t(m, "rfc"), t(m, "nomcliente"));
            ClaveColoniaCliente = t(m, "clavecolonia");
            ColoniaCliente = oCatalogo(m, "colonia", "nomcolonia");
            LocalidadCliente = oCatalogo(m, "localidad", "nomlocalidad");
            MunicipioCliente = oCatalogo(m, "delegacion", "nommunicipio");
            EstadoCliente = oCatalogo(m, "estado", "nomestado");
            CPCliente = t(m, "codigopostal").trimmed();
            // A stored "0" means no postcode. The others are filled up to five digits, since a
            // numeric source loses leading zeros: "6000" becomes "06000".
            if (CPCliente == QLatin1String("0")) CPCliente.clear();
            if (!CPCliente.isEmpty()) CPCliente = CPCliente.rightJustified(5, QLatin1Char('0'));
            PaisCliente = t(m, "pais");
            EmailCliente = t(m, "email");
            u->edtPara->setText(EmailCliente);
            TelefonosCliente =
                t(m, "telefono1") + QLatin1Char(' ') + t(m, "telefono2") + QLatin1Char(' ') + t(m, "telefono3");
            IDRegimenCliente = n(m, "idregimen");
            CveRegimenCliente = t(m, "cveregimen");
            NomRegimenCliente = t(m, "nomregimen");
            u->edtNumProveedor->setText(t(m, "numprovasignado"));
            TipoAddendaCliente = t(m, "tipoaddenda");
            // The three terms travel in the row as raw integers of Currency, hence fromRaw and no
            // decimal conversion. A column the row lacks gives 0.
            DiasCondEntrega = qv::Currency::fromRaw(m.value(QStringLiteral("diascondentrega")).toLongLong());
            DiasProntoPago = qv::Currency::fromRaw(m.value(QStringLiteral("diasprontopago")).toLongLong());
            DescProntoPago = qv::Currency::fromRaw(m.value(QStringLiteral("descprontopago")).toLongLong());
            // The list of regimes depends on the person type, so it is filled after tomaCliente
            // has set that, and only then is the customer's own regime searched by id. When it is
            // not in the list, the selection the filler made stays.
            qv::ui::Lista regimen(u->cbxRegimenCliente);
            func->LlenaCatRegimenFiscal(TipoPersonaCliente, regimen, cbxCveRegimenCliente, cbxNomRegimenCliente,
                                        cbxIDRegimenCliente);
            const int r = cbxIDRegimenCliente.indexOf(QString::number(IDRegimenCliente));
            if (r >= 0) u->cbxRegimenCliente->setCurrentIndex(r);
            llenaDireccionCliente(true);
            u->mmoUbicacion->setPlainText(QStringLiteral("ubicada en ") + CalleCliente + QStringLiteral(" No. ") +
                                          NumExteriorCliente + QLatin1Char(' ') + NumInteriorCliente +
                                          QStringLiteral(", de esta ciudad"));
            // In a notary company the general public takes no notaries: the box is unticked and
            // locked until the next key enables it again.
            if (EsNotaria && RFCCliente == RFCPublicoGeneral) {
                u->chkActivarNotarios->setChecked(false);
                u->chkActivarNotarios->setEnabled(false);
            }
            CargarMetodoPagoCliente(IDCliente);
        }
        // Closes the query for the branch that found no row; the other branch has closed it
        // already.
        q.close();
        u->cbxUsoCFDI->setFocus();
        AplicarReglasPublicoGeneral();
    }
    if (enter && u->edtNumCliente->text().trimmed().isEmpty()) return;
    aplicaReglasNombreYLugar();
    // What was captured for a concept is dropped when the customer field is worked on, but only
    // while the capture box can be used.
    if (disponibleCliente(u->gbxCaptura)) {
        u->edtCodigo->clear();
        u->mmoConcepto->clear();
    }
    aplicaFuenteGrid();
    // After a failed lookup the type is empty, so this hides both addenda boxes.
    AplicarAddendaCliente(TipoAddendaCliente);
}

// Lookup without a key event, over the same query. It binds IDMoneda where the Enter lookup binds
// IDMonedaCliente, and it fills neither the list of regimes nor the payment data. A number that is
// not found clears the customer without a message.
void TfrmAltaFacElecV33::BuscarClientePorNumero() {
    auto *u = ui.get();
    const QString numero = u->edtNumCliente->text().trimmed();
    if (numero.isEmpty()) {
        NumCliente = 0;
        if (disponibleCliente(u->btnBuscarClientes)) u->btnBuscarClientes->setFocus();
        return;
    }
    NumCliente = qv::ui::enteroDe(u->edtNumCliente);
    qv::db::Query &q = qry->ClientesporNum;
    q.close();
    q.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("pIDMoneda"), IDMoneda);
    q.bind(QStringLiteral("pNumCliente"), NumCliente);
    q.open();
    if (q.eof()) {
        q.close();
        limpiaCliente();
        return;
    }
    const QVariantMap m = filaDe(q);
    q.close();
    u->btnModificarCte->setVisible(true);
    IDCliente = n(m, "idcliente");
    tomaCliente(m, t(m, "rfc"), t(m, "nomcliente"));
    // With carta porte the address takes the catalogue names and without it the plain columns;
    // there is no fallback from one to the other as oCatalogo gives.
    ColoniaCliente = ConCartaPorte ? t(m, "nomcolonia") : t(m, "colonia");
    LocalidadCliente = ConCartaPorte ? t(m, "nomlocalidad") : t(m, "localidad");
    MunicipioCliente = ConCartaPorte ? t(m, "nommunicipio") : t(m, "delegacion");
    EstadoCliente = ConCartaPorte ? t(m, "nomestado") : t(m, "estado");
    CPCliente = t(m, "codigopostal");
    PaisCliente = t(m, "pais");
    EmailCliente = t(m, "email");
    u->edtPara->setText(EmailCliente);
    NumProveedorCliente = t(m, "numprovasignado");
    TipoAddendaCliente = t(m, "tipoaddenda");
    IDRegimenCliente = n(m, "idregimen");
    CveRegimenCliente = t(m, "cveregimen");
    NomRegimenCliente = t(m, "nomregimen");
    llenaDireccionCliente(true);
    u->edtNomCliente->setReadOnly(RFCCliente != PublicoGeneral);
    if (disponibleCliente(u->edtCodigo)) u->edtCodigo->setFocus();
}

// A customer that was cleared leaves the currency at 0, so one is chosen before the search opens.
// The choice made there is taken by RecibeCliente, which accepts it as the invoice's customer only
// with the origin passed here.
void TfrmAltaFacElecV33::btnBuscarClientesClick() {
    if (IDMonedaCliente <= 0) {
        ui->cbxTipoMonedaCte->setCurrentIndex(0);
        cbxTipoMonedaCteChange();
        if (IDMonedaCliente <= 0) IDMonedaCliente = 1;
    }
    qv::parties::abreBusquedaClientes(this, this, OrigenFacturaCliente, IDMonedaCliente, TipoMoneda, false);
}

// Makes sure of a currency in the same way as the search, because the new customer's window is
// opened with it.
void TfrmAltaFacElecV33::btnAltaClientesClick() {
    if (IDMonedaCliente <= 0) {
        ui->cbxTipoMonedaCte->setCurrentIndex(0);
        cbxTipoMonedaCteChange();
        if (IDMonedaCliente <= 0) IDMonedaCliente = 1;
    }
    qv::parties::abreAltaClientes(this, OrigenFacturaCliente, IDMonedaCliente);
}

// The window belongs to this one as its parent and show() returns at once, so nothing may be read
// from it here. Being application modal, it keeps the invoice from being edited meanwhile.
void TfrmAltaFacElecV33::btnModificarCteClick() {
    auto *a = new TfrmAltaClientes(this);
    a->Origen = OrigenFacturaCliente;
    a->IDCliente = IDCliente;
    a->setWindowModality(Qt::ApplicationModal);
    a->show();
}

// Sorts the answers of several dialogs. A carta porte location is told by its flag, whatever its
// origin, so that test comes first; the addressee of the foreign-trade tab is told by its origin.
// Only then is the answer taken as the invoice's customer.
void TfrmAltaFacElecV33::RecibeCliente(const ClienteDevuelto &c) {
    if (c.esUbicacionCP) return RecibeUbicacionCP(c);
    if (c.origen == QLatin1String("FacturaElec3 Aduana")) return RecibeDestinatario(c);
    // An answer of another origin, without an id or without a row is ignored, and the present
    // customer stays whole.
    if (c.origen != OrigenFacturaCliente || c.idCliente <= 0 || c.fila.isEmpty()) return;
    auto *u = ui.get();
    const QVariantMap &m = c.fila;
    IDCliente = c.idCliente;
    NumCliente = c.numCliente;
    u->edtNumCliente->setText(NumCliente > 0 ? QString::number(NumCliente) : QString());
    tomaCliente(m, c.rfcCliente, c.nomCliente);
    ClaveColoniaCliente = c.claveColonia;
    ColoniaCliente = oCatalogo(m, "colonia", "nomcolonia");
    LocalidadCliente = oCatalogo(m, "localidad", "nomlocalidad");
    MunicipioCliente = oCatalogo(m, "delegacion", "nommunicipio");
    EstadoCliente = oCatalogo(m, "estado", "nomestado");
    CPCliente = t(m, "codigopostal").trimmed();
    if (CPCliente == QLatin1String("0")) CPCliente.clear();
    if (!CPCliente.isEmpty()) CPCliente = CPCliente.rightJustified(5, QLatin1Char('0'));
    PaisCliente = t(m, "pais");
    EmailCliente = t(m, "email");
    u->edtPara->setText(EmailCliente);
    IDRegimenCliente = n(m, "idregimen");
    CveRegimenCliente = t(m, "cveregimen");
    NomRegimenCliente = t(m, "nomregimen");
    TipoAddendaCliente = t(m, "tipoaddenda");
    qv::ui::Lista regimen(u->cbxRegimenCliente);
    func->LlenaCatRegimenFiscal(TipoPersonaCliente, regimen, cbxCveRegimenCliente, cbxNomRegimenCliente,
                                cbxIDRegimenCliente);
    const int r = cbxIDRegimenCliente.indexOf(QString::number(IDRegimenCliente));
    if (r >= 0) u->cbxRegimenCliente->setCurrentIndex(r);
    u->btnModificarCte->setVisible(true);
    llenaDireccionCliente(true);
    // Comes before AplicarReglasPublicoGeneral, so the customer's own payment keys are selected
    // first and the automatic choice only touches lists still on their first entry.
    CargarMetodoPagoCliente(IDCliente);
    HabilitarNombreCliente(RFCCliente == PublicoGeneral);
    aplicaReglasNombreYLugar();
    AplicarReglasPublicoGeneral();
    AplicarAddendaCliente(TipoAddendaCliente);
    aplicaFuenteGrid();
}

// Without a stored record nothing changes, neither members nor lists. With one, the keys are
// looked up in the lists filled earlier; a key missing there stays in its member although the
// combo does not show it.
void TfrmAltaFacElecV33::CargarMetodoPagoCliente(int idCliente) {
    auto *u = ui.get();
    const qv::sales::PagoDeCliente p = qv::sales::pagoDeCliente(qry->ClientesMetPago, idCliente);
    if (!p.hallado) return;
    MetodoPagoCliente = p.metodoPago;
    NumCtaPago = p.numCtaPago;
    CveUsoCFDI = p.cveUsoCFDI;
    CveFormaPago = p.cveFormaPago;
    CveMetodoPago = p.cveMetodoPago;
    CondPago = p.condPago;
    seleccionaClave(u->cbxUsoCFDI, cbxCveUsoCFDI, CveUsoCFDI);
    seleccionaClave(u->cbxFormaPago, cbxCveFormaPago, CveFormaPago);
    seleccionaClave(u->cbxMetodoPago, cbxCveMetodoPago, CveMetodoPago);
    // Written as free text, so the terms need not be an entry of the list. Empty terms leave the
    // text that is there.
    if (!CondPago.isEmpty()) u->cbxCondPago->setEditText(CondPago);
}

void TfrmAltaFacElecV33::HabilitarNombreCliente(bool habilitar) {
    ui->edtNomCliente->setReadOnly(!habilitar);
}

void TfrmAltaFacElecV33::AplicarReglasPublicoGeneral() {
    auto *u = ui.get();
    // setChecked emits no clicked signal, so the handler is called by hand. For another RFC the
    // box is left as it stands.
    if (RFCCliente == PublicoGeneral) {
        u->chkEsFacGlobal->setChecked(true);
        chkEsFacGlobalClick();
    }
    // Two entries with the first selected mean an empty one and a single real choice, so the
    // second is taken. With three entries, or with something already chosen, the list stays
    // untouched.
    for (QComboBox *c : {u->cbxUsoCFDI, u->cbxFormaPago, u->cbxMetodoPago})
        if (c->currentIndex() == 0 && c->count() == 2) c->setCurrentIndex(1);
}

void TfrmAltaFacElecV33::AplicarAddendaCliente(const QString &tipoAddenda) {
    auto *u = ui.get();
    // Everything is hidden and unticked first, so nothing of the previous customer's addenda
    // remains when the new one has another type or none. The type is then compared without regard
    // to blanks and case.
    u->btnEnviarWS->setVisible(false);
    u->chkAddendaPEPSICO->setVisible(false);
    u->chkAddendaPEPSICO->setChecked(false);
    u->chkAddendaREVERSE->setVisible(false);
    u->chkAddendaREVERSE->setChecked(false);
    const QString tipo = tipoAddenda.trimmed().toUpper();
    if (tipo == QLatin1String("PEPSICO")) {
        u->chkAddendaPEPSICO->setVisible(true);
        u->chkAddendaPEPSICO->setChecked(true);
    } else if (tipo == QLatin1String("REVERSE")) {
        u->chkAddendaREVERSE->setVisible(true);
        u->chkAddendaREVERSE->setChecked(true);
    }
}
