// The note's header: currency, customer (by number, through the customer
// dialogs, or through a waybill invoice), the account of the lines and the
// customer invoice each line refers to.
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "documents/DomicilioDocumento.h"
#include "documents/FilaConsulta.h"
#include "documents/FormatosFactura.h"
#include "parties/AbreClientes.h"
#include "platform/db/Query.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Modal.h"
#include "sales/MonedaVenta.h"
#include "sales/notas/TfrmAltaNotaElecV33.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaNotaElecV33.h"

using qv::Currency;
using namespace qv::documents;

namespace {
// Marks this window as the caller when it opens the customer search, the new customer window and
// the account search, so the three must share one text.
const QString OrigenNota = QStringLiteral("Nota CFD V33");
// Tests visibility relative to the window, so a control counts as available even before the window
// itself is shown, provided neither it nor a parent inside the window is hidden. A null pointer
// gives false.
bool disponibleNotaCliente(QWidget *w) {
    return w && w->isVisibleTo(w->window()) && w->isEnabled();
}
const auto tNotaCliente = &qv::documents::textoDe;
const auto n = &qv::documents::enteroDe;
}  // namespace

// Reloads what depends on the date: the day's exchange rate for IDMoneda, the IVA percentage of
// that year and the matching subaccount. It uses the currency already in IDMoneda, so that must be
// set beforehand.
void TfrmAltaNotaElecV33::dtpFechaChange() {
    const QDate fecha = ui->dtpFecha->date();
    ui->edtTipoCambio->setText(conMascara(func->TipoCambioDia(IDMoneda, fecha).toCurrency()));
    PorcIVAAnual = func->PorcentajeAnual(QStringLiteral("IVA"), fecha.year());
    // The subaccount is found by the whole percentage as text. The integer division drops
    // decimals, so 16.00 gives "16" and 16.50 would also give "16".
    IDSubCuentaIVA = func->IDSubCuentaPorNomFijo(IDCuentaIVA, QString::number(PorcIVAAnual.raw() / Currency::Scale));
}

// Brings the labels, the exchange rate box and IDMoneda into line with the combo box. For pesos
// the rate is hidden, and DocumentoDeNota then takes it as zero.
void TfrmAltaNotaElecV33::cbxTipoMonedaChange() {
    auto *u = ui.get();
    TipoMoneda = qv::sales::monedaElegida(u->cbxTipoMoneda->currentIndex());
    const QString simbolo = func->SimboloMoneda(TipoMoneda);
    u->lbledtTotal->setText(QStringLiteral("Total a Pagar(") + simbolo + QLatin1Char(')'));
    u->grdDetalleNota->setCell(colImporte, 0, QStringLiteral("Importe (") + simbolo + QLatin1Char(')'));
    const bool pesos = TipoMoneda == QLatin1String("Pesos");
    u->edtTipoCambio->setVisible(!pesos);
    u->lbledtTipoCambio->setVisible(!pesos);
    IDMoneda = func->IDMonedaPorTipo(TipoMoneda);
}

void TfrmAltaNotaElecV33::cbxTipoMonedaKeyPress() {
    // Runs before the focus is chosen because it shows or hides the rate box. For pesos that box
    // is hidden, so the focus goes on to the customer number.
    cbxTipoMonedaChange();
    auto *u = ui.get();
    if (disponibleNotaCliente(u->pnlTipoCambio) && disponibleNotaCliente(u->edtTipoCambio))
        u->edtTipoCambio->setFocus();
    else if (disponibleNotaCliente(u->gbxCliente) && disponibleNotaCliente(u->edtNumCliente))
        u->edtNumCliente->setFocus();
}

// Resolves the typed number to an id and loads that customer. A blank box goes to the search
// button and leaves the loaded customer's other data alone; text that is not a number is looked up
// as 0.
void TfrmAltaNotaElecV33::edtNumClienteKeyPress() {
    auto *u = ui.get();
    const QString numero = u->edtNumCliente->text().trimmed();
    if (numero.isEmpty()) {
        NumCliente = 0;
        u->btnBuscarClientes->setFocus();
        return;
    }
    bool ok = false;
    NumCliente = numero.toInt(&ok);
    if (!ok) NumCliente = 0;
    // Customers are looked up among the peso customers whatever the note's currency.
    IDCliente = func->IDClientePorNum(NumCliente, QStringLiteral("Cliente"), IDMonedaPesos, IDCuentaCliente);
    // Called even when the lookup found nothing, because CargarCliente is what clears the previous
    // customer from the window.
    CargarCliente();
}

void TfrmAltaNotaElecV33::llenaDireccionCliente() {
    ui->mmoDireccionCte->setPlainText(
        qv::documents::textoDomicilio({CalleCliente, NumExteriorCliente, NumInteriorCliente, ColoniaCliente,
                                   LocalidadCliente, MunicipioCliente, EstadoCliente, CPCliente, PaisCliente},
                                  EmailCliente));
}

// Fills the customer members and boxes from one row, whether CargarCliente queried it or a
// customer window returned it. Both sources must therefore use the same lowercase column names.
void TfrmAltaNotaElecV33::tomaFilaCliente(const QVariantMap &m) {
    auto *u = ui.get();
    IDCliente = n(m, "idcliente");
    IDCuentaCliente = n(m, "idcuentacontable");
    IDCuentaFluctuacionCliente = n(m, "idcuentafluctuacion");
    NumCliente = n(m, "numcliente");
    RFCCliente = tNotaCliente(m, "rfc");
    NomCliente = tNotaCliente(m, "nomcliente");
    CveRegimenCliente = tNotaCliente(m, "cveregimen");
    CveSociedadCliente = tNotaCliente(m, "cvesociedad");
    // Needs the RFC taken from the row just above.
    IDRFCCliente = func->BuscaRFC(RFCCliente);
    // Version 4.0 shows the name alone. Other versions add the company type, so "NOMBRE" with type
    // "SA" shows as "NOMBRE SA". CargarCliente compares this box with "CANCELADA", a match that in
    // those versions needs an empty company type.
    u->edtNomCliente->setText(VersionCFDI.trimmed() == QLatin1String("4.0")
                                  ? NomCliente
                                  : NomCliente + QLatin1Char(' ') + CveSociedadCliente);
    u->edtRFCCliente->setText(RFCCliente);
    CalleCliente = tNotaCliente(m, "domicilio");
    NumExteriorCliente = tNotaCliente(m, "numexterior");
    NumInteriorCliente = tNotaCliente(m, "numinterior");
    ColoniaCliente = tNotaCliente(m, "colonia");
    LocalidadCliente = tNotaCliente(m, "localidad");
    MunicipioCliente = tNotaCliente(m, "delegacion");
    CPCliente = tNotaCliente(m, "codigopostal").trimmed();
    EstadoCliente = tNotaCliente(m, "estado");
    PaisCliente = tNotaCliente(m, "pais");
    EmailCliente = tNotaCliente(m, "email");
    // Loading a customer replaces whatever recipient was typed on the mail page.
    u->edtPara->setText(EmailCliente);
    TelefonosCliente = tNotaCliente(m, "telefono1") + QLatin1Char(' ') + tNotaCliente(m, "telefono2") +
                       QLatin1Char(' ') + tNotaCliente(m, "telefono3");
    llenaDireccionCliente();
}

// Takes IDCliente as its input. When no row exists, every id, text and box of the former customer
// is emptied, so no part of it can end up in the note.
void TfrmAltaNotaElecV33::CargarCliente() {
    auto *u = ui.get();
    ClienteCancelada = false;
    qv::db::Query &q = qry->ClientesporID;
    q.close();
    q.bind(QStringLiteral("pIDCliente"), IDCliente);
    q.open();
    if (q.eof()) {
        q.close();
        IDCliente = NumCliente = IDRFCCliente = IDCuentaCliente = IDCuentaFluctuacionCliente = 0;
        for (QString *s : {&RFCCliente, &NomCliente, &CalleCliente, &NumExteriorCliente, &NumInteriorCliente,
                           &ColoniaCliente, &LocalidadCliente, &MunicipioCliente, &EstadoCliente, &CPCliente,
                           &PaisCliente, &EmailCliente, &TelefonosCliente, &CveRegimenCliente, &CveSociedadCliente})
            s->clear();
        u->edtNomCliente->clear();
        u->edtRFCCliente->clear();
        u->mmoDireccionCte->clear();
    } else {
        // The row is copied so the shared query can be closed before tomaFilaCliente runs further
        // lookups.
        const QVariantMap m = filaDe(q);
        q.close();
        tomaFilaCliente(m);
        // This customer name stands for a cancelled note: nothing more has to be captured, so
        // totals are recalculated and the focus jumps to saving.
        if (u->edtNomCliente->text().trimmed() == QLatin1String("CANCELADA")) {
            ClienteCancelada = true;
            CalcularTotales();
            u->btnGuardar->setFocus();
        }
    }
    SeleccionarFormaPagoCliente();
}

// Selects the combo entry whose code equals CveFormaPago, ignoring surrounding blanks. With no
// code or no match the current selection stays.
void TfrmAltaNotaElecV33::SeleccionarFormaPagoCliente() {
    if (CveFormaPago.trimmed().isEmpty()) return;
    for (int i = 0; i < cbxCveFormaPago.count(); ++i)
        if (cbxCveFormaPago.item(i).trimmed() == CveFormaPago.trimmed()) {
            ui->cbxFormaPago->setCurrentIndex(i);
            return;
        }
}

void TfrmAltaNotaElecV33::btnBuscarClientesClick() {
    qv::parties::abreBusquedaClientes(this, this, OrigenNota, IDMoneda, TipoMoneda, true);
}

void TfrmAltaNotaElecV33::btnAltaClientesClick() {
    qv::parties::abreAltaClientes(this, OrigenNota, IDMoneda, this);
}

// Takes the customer chosen in the search or created in the new customer window. A returned row is
// used directly; without one, the id is loaded from the database. An id of zero or less changes
// nothing.
void TfrmAltaNotaElecV33::RecibeCliente(const ClienteDevuelto &c) {
    if (c.idCliente <= 0) return;
    if (!c.fila.isEmpty()) {
        tomaFilaCliente(c.fila);
    } else {
        IDCliente = c.idCliente;
        CargarCliente();
    }
    // Set after loading, since CargarCliente resets the flag and judges by name, while here
    // customer number 0 is what marks a cancelled note.
    ClienteCancelada = c.numCliente == 0;
    ui->edtNumCliente->setText(QString::number(c.numCliente));
    SeleccionarFormaPagoCliente();
}

// Finds customer and invoice at once from a waybill number within the current company. The old
// customer and line are cleared first, so an unknown number leaves nothing of them behind.
void TfrmAltaNotaElecV33::BuscarGuia() {
    auto *u = ui.get();
    LimpiarCliente();
    LimpiarCapturaLinea();
    qv::db::Query &q = qry->FacCteNumCElec;
    q.close();
    q.bind(QStringLiteral("pNumFactura"), u->edtNumGuia->text().trimmed());
    q.bind(QStringLiteral("pEsElectronica"), u->chkEsCFDTrans->isChecked());
    q.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
    q.open();
    if (q.eof()) {
        q.close();
        IDCliente = 0;
        return;
    }
    // An invoice without a customer gives 0, and the load below then clears the customer data.
    IDCliente = q.field(QStringLiteral("idcliente")).isNull() ? 0 : q.field(QStringLiteral("idcliente")).asInteger();
    IDFactura = q.field(QStringLiteral("idfactura")).asInteger();
    q.close();
    // The customer has to come first, because CargarFactura rejects an invoice whose customer
    // differs from IDCliente.
    CargarCliente();
    CargarFactura();
    if (NumCliente > 0) u->edtNumCliente->setText(QString::number(NumCliente));
    if (NumFactura > 0) u->edtNumFactura->setText(QString::number(NumFactura));
    u->edtSerieFac->setText(SerieFactura);
    u->chkEsElectronica->setChecked(u->chkEsCFDTrans->isChecked());
}

void TfrmAltaNotaElecV33::btnCodCtaClick() {
    // The account search is a window of the accounting module, reached
    // through the window registry (this module does not link it).
    const qv::shell::ClaseVentana *clase = qv::shell::VentanasRegistro::busca(QStringLiteral("TfrmBusquedaCuentas"));
    // If the accounting module has not registered its window, the button does nothing.
    if (!clase) return;
    QWidget *w = clase->crea(this);
    const QVariantMap modos{{QStringLiteral("Origen"), OrigenNota},
                            {QStringLiteral("IDCtaMayor"), 0},
                            {QStringLiteral("NivelCuenta"), QStringLiteral("Todas")},
                            {QStringLiteral("TipoProducto"), TipoNota},
                            {QStringLiteral("TipoNota"), TipoNota},
                            {QStringLiteral("TipoFactura"), TipoFactura},
                            {QStringLiteral("FechaDocumento"), ui->dtpFecha->date()}};
    // Writes only the fields the window declares, so entries it does not know are skipped. This
    // happens before it is shown, so it opens with its filters in place.
    for (const auto &campo : clase->campos)
        if (modos.contains(campo.nombre)) campo.escribe(w, modos.value(campo.nombre));
    ui->edtSerieFac->setFocus();
    w->setWindowModality(Qt::ApplicationModal);
    // Returns at once although the window blocks the others, so the chosen account cannot be read
    // here; RecibeCuenta takes it.
    w->show();
}

// Takes the account for the line. An id of zero or less keeps the former account and returns to
// its box. The account's name replaces the line description, and its exempt and zero-rate flags
// are kept with it.
void TfrmAltaNotaElecV33::RecibeCuenta(const CuentaDevuelta &c) {
    auto *u = ui.get();
    if (c.idCuenta <= 0) {
        u->edtCodCta->setFocus();
        return;
    }
    IDCuentaConcepto = c.idCuenta;
    u->edtCodCta->setText(c.numCuenta);
    u->lblSubCtaVentas->setText(c.nomCuenta);
    u->mmoDescripcion->setPlainText(c.nomCuenta);
    CuentaExenta = c.esExenta;
    CuentaTasaCero = c.esTasaCero;
    u->edtSerieFac->setFocus();
}

void TfrmAltaNotaElecV33::edtCodCtaKeyPress() {
    if (IDCuentaConcepto <= 0)
        ui->btnCodCta->setFocus();
    else
        ui->edtSerieFac->setFocus();
}

// With an invoice loaded the next step is the price, and a blank quantity becomes 1; without one,
// the invoice number has to be typed first.
void TfrmAltaNotaElecV33::edtSerieFacKeyPress() {
    auto *u = ui.get();
    if (IDFactura < 1) {
        u->edtNumFactura->setFocus();
        return;
    }
    if (u->edtCantidad->text().isEmpty()) u->edtCantidad->setText(QStringLiteral("1"));
    u->edtPrecio->setFocus();
}

void TfrmAltaNotaElecV33::edtNumFacturaKeyPress() {
    auto *u = ui.get();
    // Reset first, so text that is not a whole number is looked up as 0 and not as the previous
    // invoice.
    NumFactura = 0;
    qv::ui::esEnteroEn(u->edtNumFactura, NumFactura);
    // An ambiguous number without series gives 0: the lookup then reports
    // the invoice as missing.
    QString mensaje;
    IDFactura = func->IDFacturaClientePorNum(NumFactura, u->edtSerieFac->text().trimmed(),
                                             u->chkEsElectronica->isChecked(), mensaje);
    CargarFactura();
    if (IDFactura > 0) {
        if (u->edtCantidad->text().isEmpty()) u->edtCantidad->setText(QStringLiteral("1"));
        u->edtPrecio->setFocus();
    }
}

// Loads the invoice in IDFactura for the current line. The line's old amounts are cleared first,
// then it must exist, belong to the customer, not be cancelled and, except for a charge note,
// still have a balance. A refusal shows its message and returns with those amounts still empty.
void TfrmAltaNotaElecV33::CargarFactura() {
    auto *u = ui.get();
    NumFacComp.clear();
    TipoMonedaFactura.clear();
    TotalFactura = SaldoFactura = IVA = PorcRetIVA = PorcRetISR = Currency();
    for (QLineEdit *e : {u->edtDatosFac, u->edtCantidad, u->edtPrecio, u->edtCredito}) e->clear();
    qv::db::Query &q = qry->FacturasporID;
    q.close();
    q.bind(QStringLiteral("pIDFactura"), IDFactura);
    q.open();
    if (q.eof()) {
        q.close();
        qv::ui::message(QStringLiteral("La factura no se encuentra en el sistema"));
        return;
    }
    const QVariantMap m = filaDe(q);
    // Read from the open query because the date is taken from the field itself and not from the
    // copied row, so it must come before the close.
    const QDate fecha = q.field(QStringLiteral("fechafactura")).asDate();
    q.close();
    if (n(m, "idcliente") != IDCliente) {
        qv::ui::message(IDCliente > 0
                            ? QStringLiteral("La factura no corresponde a ese Cliente")
                            : QStringLiteral("La factura debe pertenecer al cliente, seleccione primero al cliente. "));
        return;
    }
    if (tNotaCliente(m, "estadofactura").trimmed().toUpper() == QLatin1String("CANCELADO")) {
        qv::ui::message(QStringLiteral("La factura está cancelada, no se puede aplicar la nota de ") + TipoNota +
                        QStringLiteral(". "));
        return;
    }
    // Money columns hold the scaled integer behind Currency, so they are taken raw. A missing or
    // null column gives zero.
    const auto dinero = [&m](const char *c) { return Currency::fromRaw(m.value(QString::fromLatin1(c)).toLongLong()); };
    // A charge note adds to what is owed, so it may refer to a paid invoice; any other type needs
    // a balance above zero.
    if (dinero("saldoapagar") <= Currency() && TipoNota.trimmed().toUpper() != QLatin1String("CARGO")) {
        qv::ui::message(QStringLiteral("La factura ya está saldada."));
        return;
    }
    NumFacComp = tNotaCliente(m, "numfaccomp");
    SerieFactura = tNotaCliente(m, "serie");
    NumFactura = n(m, "numfactura");
    TipoMonedaFactura = tNotaCliente(m, "tipomoneda");
    TotalFactura = dinero("totalpagar");
    SaldoFactura = dinero("saldoapagar");
    FechaFactura = fecha.toString(QStringLiteral("dd/MM/yyyy"));
    PorcIVA = dinero("porcentajeiva");
    PorcRetIVA = dinero("porcentajeretiva");
    PorcRetISR = dinero("porcentajeretisr");
    CveMetodoPagoFactura = tNotaCliente(m, "cvemetodopago");
    UUIDFactura = tNotaCliente(m, "uuid");
    IDFactura = n(m, "idfactura");
    // The invoice's own IVA rate replaces the subaccount that dtpFechaChange chose from the year's
    // rate. An invoice at 8.00 looks for "8" even if the year's rate is 16.
    IDSubCuentaIVA = func->IDSubCuentaPorNomFijo(IDCuentaIVA, QString::number(PorcIVA.raw() / Currency::Scale));
    u->edtPorcRetIVA->setText(conMascara(PorcRetIVA));
    u->edtPorcRetISR->setText(conMascara(PorcRetISR));
    u->edtDatosFac->setText(QStringLiteral("UUID: ") + UUIDFactura + QStringLiteral("  Fecha: ") + FechaFactura +
                            QStringLiteral("  Total: ") + conMascara(TotalFactura) + QStringLiteral("  Saldo: ") +
                            conMascara(SaldoFactura));
    u->edtCredito->clear();
    // The note follows the invoice's currency, not the reverse. Index 0 is pesos and any other
    // currency selects index 1; the direct call then updates TipoMoneda, IDMoneda and the labels.
    if (TipoMoneda != TipoMonedaFactura) {
        qv::ui::message(QStringLiteral("La factura está en ") + TipoMonedaFactura +
                        QStringLiteral(", se cambiará la nota a ese tipo de moneda"));
        u->cbxTipoMoneda->setCurrentIndex(TipoMonedaFactura == QLatin1String("Pesos") ? 0 : 1);
        cbxTipoMonedaChange();
    }
}
