// The printed invoice window for a liquefied-gas company whose user is one of
// its salesmen: the general customer "1" with the buyer's RFC, name and
// address typed (or found in the RFC register), a remission number on each
// goods line, and the prices the salesman cannot change.
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "documents/FilaConsulta.h"
#include "platform/db/Query.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "sales/ClienteVentanaVentas.h"
#include "sales/FormatoRFC.h"
#include "sales/facturacion/TfrmAltaFacturacion.h"
#include "ui_TfrmAltaFacturacion.h"

namespace {
bool disponibleGas(QWidget *w) {
    return w && w->isVisibleTo(w->window()) && w->isEnabled();
}
}  // namespace

bool TfrmAltaFacturacion::EsVendedorGas() const {
    return EsRezeve && dbmAdministrativo->TipoUsuario.trimmed().toUpper() == QStringLiteral("VENDEDOR");
}

void TfrmAltaFacturacion::ConectarGas() {
    auto *u = ui.get();
    qv::ui::onEnter(u->edtRFCCliente, [this] { edtRFCClienteKeyPress(); });
    qv::ui::onEnter(u->edtNumRemision, [this] {
        int n = 0;
        if (ui->edtNumRemision->text().trimmed().isEmpty() || qv::ui::enteroDe(ui->edtNumRemision, n))
            ui->edtCantidad->setFocus();
    });
}

// The set-up of a salesman's window: the customer, payment type and IVA are
// the company's; the buyer's RFC and address are typed; each line names its
// remission; the amounts are worked out, never typed.
void TfrmAltaFacturacion::PreparaVendedorGas() {
    auto *u = ui.get();
    const bool vendedor = EsVendedorGas();
    u->edtNumRemision->setVisible(vendedor);
    u->lbledtNumRemision->setVisible(vendedor);
    if (!vendedor) return;
    for (QWidget *w : std::initializer_list<QWidget *>{u->edtNumCliente, u->btnAltaClientes, u->cbxTipoPagoFac,
                                                       u->cbxTieneIVAB, u->cbxPorcIVAB})
        w->setEnabled(false);
    for (QLineEdit *e : {u->edtImporteB, u->edtSubtotalB, u->edtIVAB, u->edtRetIVAB, u->edtRetISRB, u->edtTotalB})
        e->setReadOnly(true);
    u->edtRFCCliente->setReadOnly(false);
    u->cbxPais->setEnabled(true);
}

// Customer "1" stands for the salesman's buyers: its name and address are
// not shown, the buyer's are typed.
void TfrmAltaFacturacion::LimpiaClienteVendedorGas() {
    auto *u = ui.get();
    qv::sales::muestraClienteEnGrupo(u, u->cbxPais, nullptr);
    RFCCliente.clear();
    CreditoDisponible = DiasCondEntrega = DiasProntoPago = DescProntoPago = qv::Currency();
    u->edtCreditoDisponible->setText(QStringLiteral("0.00"));
    u->cbxTipoPagoFac->setCurrentIndex(0);
    HabilitarDatosCliente(true);
    u->edtRFCCliente->setReadOnly(false);
}

void TfrmAltaFacturacion::CargarClienteVendedorGas() {
    auto *u = ui.get();
    u->edtNumCliente->setText(QStringLiteral("1"));
    qv::ui::capturaNumerica(this, [this] { CargarCliente(); });
}

bool TfrmAltaFacturacion::ValidarRFC() {
    const QString m = qv::sales::revisaFormatoRFC(ui->edtRFCCliente->text(), TipoPersonaRFC);
    if (!m.trimmed().isEmpty()) qv::ui::message(m);
    return m.trimmed().isEmpty();
}

// The buyer's RFC: found in the RFC register it brings its name and address;
// a new one is checked and its name typed next (the save registers it).
void TfrmAltaFacturacion::edtRFCClienteKeyPress() {
    auto *u = ui.get();
    if (u->edtRFCCliente->isReadOnly()) {
        u->edtCalle->setFocus();
        return;
    }
    const QString texto = u->edtRFCCliente->text().toUpper();
    u->edtRFCCliente->setText(texto);
    if (texto.size() != 13) {
        qv::ui::message(QStringLiteral("Captura 13 caracteres para el RFC"));
        return;
    }
    if (texto.trimmed().isEmpty()) return;
    RFCCliente = texto;
    qv::db::Query &q = qry->RFC;
    q.close();
    q.bind(QStringLiteral("pRFC"), texto);
    q.open();
    if (q.eof()) {
        q.close();
        for (QLineEdit *e : {u->edtNomCliente, u->edtCalle, u->edtNumExt, u->edtNumInt, u->edtColonia, u->edtCiudad,
                             u->edtCP, u->edtEstado})
            e->clear();
        u->cbxPais->setCurrentIndex(u->cbxPais->findText(QStringLiteral("México")));
        if (ValidarRFC()) u->edtNomCliente->setFocus();
        return;
    }
    using qv::documents::textoCampo;
    RFCCliente = textoCampo(q, "rfc");
    u->edtNomCliente->setText(textoCampo(q, "nombre"));
    u->edtCalle->setText(textoCampo(q, "domicilio"));
    u->edtNumExt->setText(textoCampo(q, "numexterior"));
    u->edtNumInt->setText(textoCampo(q, "numinterior"));
    u->edtColonia->setText(textoCampo(q, "colonia"));
    u->edtCiudad->setText(textoCampo(q, "localidad"));
    u->edtCP->setText(textoCampo(q, "codigopostal"));
    u->edtEstado->setText(textoCampo(q, "estado"));
    u->cbxPais->setCurrentIndex(u->cbxPais->findText(textoCampo(q, "pais"), Qt::MatchFixedString));
    TipoPersonaRFC = RFCCliente.startsWith(QLatin1Char(' ')) ? QStringLiteral("Moral") : QStringLiteral("Física");
    q.close();
    u->pgcFactura->setCurrentWidget(u->tbsDetalleFactura);
    if (disponibleGas(u->edtNumRemision))
        u->edtNumRemision->setFocus();
    else
        u->edtCantidad->setFocus();
}
