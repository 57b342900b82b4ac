// The pre-invoice's header: document and customer currency, the customer by
// number or through its dialogs with its usual payment data, the rule that
// binds method PPD to form 99, and the salesman by number or dialogs.
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "parties/AbreClientes.h"
#include "parties/TfrmAltaVendedores.h"
#include "parties/TfrmBusquedaVendedores.h"
#include "platform/db/Query.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "sales/ClienteVentanaVentas.h"
#include "sales/MonedaVenta.h"
#include "sales/prefactura/TfrmAltaPrefactura.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaPrefactura.h"

namespace {
// Keeps the header fields of the pre-invoice in step with its controls. A customer arrives by
// typed number in edtNumClienteKeyPress or from a dialog in RecibeCliente; both routes fill the
// same fields, then call MostrarCliente and CargarMetodoPagoCliente. The salesman has the same two
// routes. The customer lookups take IDMonedaCliente, so AseguraMonedaCliente has to run before
// them. Dialogs are given this origin text and the receivers compare it on return, so an answer
// meant for another origin is dropped.
const QString OrigenCliente = QStringLiteral("Prefactura");

// A column the row lacks gives an invalid QVariant, which toString turns into an empty string. A
// missing column therefore clears its field instead of leaving the previous customer's value
// there.
QString campoPf(const QVariantMap &m, const char *nombre) {
    return m.value(QString::fromLatin1(nombre)).toString();
}
}  // namespace

void TfrmAltaPrefactura::cbxTipoMonedaChange() {
    auto *u = ui.get();
    const int i = u->cbxTipoMoneda->currentIndex();
    TipoMoneda = qv::sales::monedaElegida(i);
    IDMoneda = func->IDMonedaPorTipo(TipoMoneda);
    // Compared trimmed and in capitals, so " Pesos" counts as PESOS too. The rate and its label
    // are hidden for pesos.
    const bool pesos = TipoMoneda.trimmed().toUpper() == QLatin1String("PESOS");
    u->edtTipoCambio->setVisible(!pesos);
    u->lblTipoCambio->setVisible(!pesos);
    // Any other index, such as -1 when nothing is selected, goes back to the first entry. A
    // further call with index 0 leaves the list alone, so the handler cannot chase itself.
    if (i != 0 && i != 1) u->cbxTipoMoneda->setCurrentIndex(0);
}

// Returns false for a rate that is shown, filled in and out of range, after telling the user and
// returning the focus. An empty box passes here, because ValidarPrefactura demands the rate at
// save time.
bool TfrmAltaPrefactura::RevisarTipoCambio() {
    QLineEdit *e = ui->edtTipoCambio;
    // isVisibleTo asks whether the box is hidden within this window, so the answer holds even
    // while the window itself is not on screen.
    if (!e->isVisibleTo(this) || e->text().trimmed().isEmpty()) return true;
    const qv::Currency tipoCambio = qv::ui::importeDe(e);
    QString aviso;
    // The accepted range is above 0 and up to 100 inclusive: 18.50 and 100 pass, 150 is too high,
    // and 0 asks for the day's rate.
    if (tipoCambio > qv::Currency(100))
        aviso = QStringLiteral("El tipo de cambio es muy alto, verifique.");
    else if (tipoCambio <= qv::Currency())
        aviso = QStringLiteral("Debe indicar el tipo de cambio del día.");
    if (aviso.isEmpty()) return true;
    qv::ui::message(aviso);
    e->setFocus();
    e->selectAll();
    return false;
}

void TfrmAltaPrefactura::cbxTipoMonedaCteChange() {
    TipoMonedaCliente = qv::sales::monedaDelCliente(ui->cbxTipoMonedaCte->currentText());
    // An ID of 0 means that no currency is settled yet; AseguraMonedaCliente looks for that value
    // and replaces it.
    IDMonedaCliente = func ? func->IDMonedaPorTipo(TipoMonedaCliente) : 0;
}

// Leaves IDMonedaCliente above 0 in every case: a settled currency is kept, otherwise the first
// list entry is tried, and 1 is the last resort.
void TfrmAltaPrefactura::AseguraMonedaCliente() {
    if (IDMonedaCliente > 0) return;
    ui->cbxTipoMonedaCte->setCurrentIndex(0);
    // Called directly because setCurrentIndex gives no change signal when the index is already 0,
    // and the ID would then not be worked out again.
    cbxTipoMonedaCteChange();
    if (IDMonedaCliente <= 0) IDMonedaCliente = 1;
}

// Resolves the typed number in one of three ways: an empty box sends the user to the search
// button, a number without a match clears the customer, and a match fills it and moves on to the
// payment method.
void TfrmAltaPrefactura::edtNumClienteKeyPress() {
    auto *u = ui.get();
    if (u->edtNumCliente->text().trimmed().isEmpty()) {
        NumCliente = 0;
        u->btnBuscarClientes->setFocus();
        return;
    }
    int numero = 0;
    if (!qv::ui::enteroDe(u->edtNumCliente, numero)) {
        u->edtNumCliente->setFocus();
        return;
    }
    NumCliente = numero;
    // Must come before the pIDMoneda bind, or the lookup could run with currency 0.
    AseguraMonedaCliente();
    qv::db::Query &q = qry->ClientesporNum;
    // The query object lives in qry and serves each lookup, so the last result is closed before
    // new values are bound.
    q.close();
    q.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("pIDMoneda"), IDMonedaCliente);
    q.bind(QStringLiteral("pNumCliente"), NumCliente);
    q.open();
    // A column that is absent and one that is null both give an empty string; hasField is asked
    // first so that field is not called for an absent column.
    const auto t = [&q](const char *c) {
        const QString n = QString::fromLatin1(c);
        return q.hasField(n) && !q.field(n).isNull() ? q.field(n).asString() : QString();
    };
    if (q.eof()) {
        q.close();
        // ValidarPrefactura reads 0 as no customer, so an unknown number cannot be saved with the
        // details of the one shown before. NumCliente keeps the number typed.
        IDCliente = 0;
        for (QString *s : {&NomCliente, &RFCCliente, &DomicilioCliente, &NumInteriorCliente, &NumExteriorCliente,
                           &ColoniaCliente, &LocalidadCliente, &EstadoCliente, &PaisCliente, &CveRegimenCliente,
                           &NomRegimenCliente, &CodigoPostalCliente})
            s->clear();
        u->mmoCliente->clear();
        u->btnModificarCte->setVisible(false);
        return;
    }
    u->btnModificarCte->setVisible(true);
    IDCliente = q.field(QStringLiteral("idcliente")).asInteger();
    NomCliente = t("nomcliente");
    RFCCliente = t("rfc");
    DomicilioCliente = t("domicilio");
    NumInteriorCliente = t("numinterior");
    NumExteriorCliente = t("numexterior");
    ColoniaCliente = t("colonia");
    LocalidadCliente = t("localidad");
    EstadoCliente = t("estado");
    PaisCliente = t("pais");
    CodigoPostalCliente = t("codigopostal");
    CveRegimenCliente = t("cveregimen");
    NomRegimenCliente = t("nomregimen");
    // Closed after the last copy, because t reads from the open row.
    q.close();
    MostrarCliente();
    // Runs before the focus moves, so the customer's usual payment method is already selected when
    // the user reaches the list.
    CargarMetodoPagoCliente(IDCliente);
    u->cbxMetodoPago->setFocus();
}

void TfrmAltaPrefactura::btnBuscarClientesClick() {
    AseguraMonedaCliente();
    qv::parties::abreBusquedaClientes(this, this, OrigenCliente, IDMonedaCliente, TipoMoneda, true);
}

void TfrmAltaPrefactura::btnAltaClientesClick() {
    AseguraMonedaCliente();
    qv::parties::abreAltaClientes(this, OrigenCliente, IDMonedaCliente);
}

void TfrmAltaPrefactura::btnModificarCteClick() {
    // With no customer loaded there is nothing to edit. The values travel as named entries, so
    // their keys must stay as the dialog expects them.
    if (IDCliente <= 0) return;
    AseguraMonedaCliente();
    qv::shell::VentanasRegistro::abreDialogo(this, QStringLiteral("TfrmAltaClientes"),
                                             {{QStringLiteral("Origen"), OrigenCliente},
                                              {QStringLiteral("IDMoneda"), IDMonedaCliente},
                                              {QStringLiteral("IDCliente"), IDCliente}},
                                             QString());
}

// Takes the customer handed back by a dialog. A different origin, an ID that is not positive or an
// empty row leaves the present customer untouched.
void TfrmAltaPrefactura::RecibeCliente(const ClienteDevuelto &c) {
    if (c.origen != OrigenCliente || c.idCliente <= 0 || c.fila.isEmpty()) return;
    // A row without idempresa, or with 0 in it, passes the company test below; ValidarPrefactura
    // asks the database again before saving.
    const QVariantMap &m = c.fila;
    // Only a customer of this company is taken.
    if (m.contains(QStringLiteral("idempresa")) && m.value(QStringLiteral("idempresa")).toInt() > 0 &&
        m.value(QStringLiteral("idempresa")).toInt() != dbmAdministrativo->IDEmpresa)
        return;
    IDCliente = c.idCliente;
    NumCliente = c.numCliente;
    ui->edtNumCliente->setText(NumCliente > 0 ? QString::number(NumCliente) : QString());
    // Name and RFC prefer the value handed over by itself and fall back on the row; the address
    // and regime come from the row alone.
    NomCliente = c.nomCliente.isEmpty() ? campoPf(m, "nomcliente") : c.nomCliente;
    RFCCliente = c.rfcCliente.isEmpty() ? campoPf(m, "rfc") : c.rfcCliente;
    DomicilioCliente = campoPf(m, "domicilio");
    NumInteriorCliente = campoPf(m, "numinterior");
    NumExteriorCliente = campoPf(m, "numexterior");
    ColoniaCliente = campoPf(m, "colonia");
    LocalidadCliente = campoPf(m, "localidad");
    EstadoCliente = campoPf(m, "estado");
    PaisCliente = campoPf(m, "pais");
    CodigoPostalCliente = campoPf(m, "codigopostal");
    CveRegimenCliente = campoPf(m, "cveregimen");
    NomRegimenCliente = campoPf(m, "nomregimen");
    ui->btnModificarCte->setVisible(true);
    MostrarCliente();
    CargarMetodoPagoCliente(IDCliente);
}

// Applies the customer's usual payment data; if none is found, fields and lists stay as they are.
// ValidarPrefactura later reads the keys from the selected entries, so the selection is what
// counts at the save.
void TfrmAltaPrefactura::CargarMetodoPagoCliente(int idCliente) {
    auto *u = ui.get();
    const qv::sales::PagoDeCliente p = qv::sales::pagoDeCliente(qry->ClientesMetPago, idCliente);
    if (!p.hallado) return;
    MetodoPagoCliente = p.metodoPago;
    NumCtaPagoCliente = p.numCtaPago;
    CveUsoCFDI = p.cveUsoCFDI;
    CveFormaPago = p.cveFormaPago;
    CveMetodoPago = p.cveMetodoPago;
    CondicionesPago = p.condPago;
    // The key list and the combo run in parallel, entry i of one describing entry i of the other,
    // so both must move together. The first trimmed match wins; an empty or unknown key changes
    // nothing.
    const auto elige = [](QComboBox *combo, qv::ui::Lista &claves, const QString &clave) {
        if (clave.trimmed().isEmpty()) return;
        for (int i = 0; i < claves.count(); ++i)
            if (claves.item(i).trimmed() == clave.trimmed()) {
                claves.setItemIndex(i);
                combo->setCurrentIndex(i);
                return;
            }
    };
    elige(u->cbxUsoCFDI, cbxCveUsoCFDI, CveUsoCFDI);
    elige(u->cbxFormaPago, cbxCveFormaPago, CveFormaPago);
    elige(u->cbxMetodoPago, cbxCveMetodoPago, CveMetodoPago);
    if (!CondicionesPago.trimmed().isEmpty()) u->edtCondPago->setText(CondicionesPago);
}

namespace {
// The first entry whose key is "99" (Por definir), selected in both lists.
void eligeFormaPorDefinirPf(QComboBox *combo, qv::ui::Lista &claves) {
    // With keys 01, 03 and 99 this selects index 2 in both lists. If the catalogue has no 99, the
    // selection stays as it was.
    for (int i = 0; i < claves.count(); ++i)
        if (claves.item(i).trimmed() == QLatin1String("99")) {
            claves.setItemIndex(i);
            combo->setCurrentIndex(i);
            return;
        }
}
}  // namespace

// Rereads method and form from the lists, then applies the PPD rule without a message: under 4.0,
// PPD with form 03 moves the form to 99, while PUE with 03 is left alone.
void TfrmAltaPrefactura::cbxMetodoPagoChange() {
    auto *u = ui.get();
    const int m = u->cbxMetodoPago->currentIndex(), f = u->cbxFormaPago->currentIndex();
    NomMetodoPago = cbxNomMetodoPago.item(m);
    CveMetodoPago = cbxCveMetodoPago.item(m);
    CveFormaPago = cbxCveFormaPago.item(f);
    NomFormaPago = u->cbxFormaPago->currentText();
    if (VersionCFDI == QLatin1String("4.0") && CveMetodoPago.trimmed() == QLatin1String("PPD") &&
        CveFormaPago.trimmed() != QLatin1String("99"))
        eligeFormaPorDefinirPf(u->cbxFormaPago, cbxCveFormaPago);
}

// Repeats the PPD rule on leaving the form list, since the user can pick another form after the
// method is set. Here a message explains the rule before the choice is replaced.
void TfrmAltaPrefactura::cbxFormaPagoExit() {
    auto *u = ui.get();
    const int m = u->cbxMetodoPago->currentIndex(), f = u->cbxFormaPago->currentIndex();
    NomMetodoPago = cbxNomMetodoPago.item(m);
    CveMetodoPago = cbxCveMetodoPago.item(m);
    CveFormaPago = cbxCveFormaPago.item(f);
    NomFormaPago = u->cbxFormaPago->currentText();
    if (VersionCFDI == QLatin1String("4.0") && CveMetodoPago.trimmed() == QLatin1String("PPD") &&
        CveFormaPago.trimmed() != QLatin1String("99")) {
        qv::ui::message(
            QStringLiteral("La forma de pago debe ser: 99-Por definir cuando el método de pago sea: "
                           "PPD-Pago en parcialidades o diferido"));
        eligeFormaPorDefinirPf(u->cbxFormaPago, cbxCveFormaPago);
    }
}

// Follows the path of the customer number, but binds the branch as well as the company.
void TfrmAltaPrefactura::edtNumVendedorKeyPress() {
    auto *u = ui.get();
    if (u->edtNumVendedor->text().trimmed().isEmpty()) {
        NumVendedor = 0;
        return;
    }
    int numero = 0;
    if (!qv::ui::enteroDe(u->edtNumVendedor, numero)) {
        u->edtNumVendedor->setFocus();
        return;
    }
    NumVendedor = numero;
    qv::db::Query &q = qry->VendedoresporNum;
    q.close();
    q.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal);
    q.bind(QStringLiteral("pNumVendedor"), NumVendedor);
    q.open();
    if (q.eof()) {
        q.close();
        // Clearing ID and name together keeps the previous salesman from standing beside a number
        // that is not his.
        IDVendedor = 0;
        u->edtNomVendedor->clear();
        return;
    }
    IDVendedor = q.field(QStringLiteral("idvendedor")).asInteger();
    u->edtNomVendedor->setText(q.field(QStringLiteral("nomvendedor")).asString());
    q.close();
    u->edtNumRedaccion->setFocus();
}

void TfrmAltaPrefactura::btnBuscaVendedoresClick() {
    auto *b = new TfrmBusquedaVendedores(this);
    frmBusquedaVendedores = b;
    b->Origen = OrigenCliente;
    b->Receptor = this;
    b->setWindowTitle(dbmAdministrativo->RazonSocial.toUpper() + QStringLiteral("  -  BÚSQUEDA DE VENDEDORES"));
    // show returns at once, so there is no result to read here; it comes later through
    // RecibeVendedor. Being application-modal, the dialog keeps the pre-invoice from being edited
    // meanwhile.
    b->setWindowModality(Qt::ApplicationModal);
    b->show();
}

// Gives the same origin and receiver as the search, so RecibeVendedor serves both dialogs.
void TfrmAltaPrefactura::btnAltaVendedoresClick() {
    auto *a = new TfrmAltaVendedores(this);
    frmAltaVendedores = a;
    a->Origen = OrigenCliente;
    a->Receptor = this;
    a->setWindowModality(Qt::ApplicationModal);
    a->show();
}

void TfrmAltaPrefactura::RecibeVendedor(const VendedorDevuelto &v) {
    if (v.origen != OrigenCliente) return;
    IDVendedor = v.idVendedor;
    NumVendedor = v.numVendedor;
    // A salesman number of 0 is shown as an empty box.
    ui->edtNumVendedor->setText(v.numVendedor > 0 ? QString::number(v.numVendedor) : QString());
    ui->edtNomVendedor->setText(v.nomVendedor);
}

// Refills the lists when a catalogue filter comes back for this origin; without func nothing is
// reloaded.
void TfrmAltaPrefactura::RecibeFiltroCatalogo(const FiltroCatalogoDevuelto &filtro) {
    if (filtro.origen != OrigenCliente || !func) return;
    llenaListas();
}
