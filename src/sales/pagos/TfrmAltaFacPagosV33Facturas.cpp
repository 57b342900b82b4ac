// Choosing the invoices a payment pays: by typed references or from the list
// of a customer's invoices with a balance; one line of the related-documents
// grid per invoice, with its balances, instalment, currencies and taxes.
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "documents/DomicilioDocumento.h"
#include "documents/FormatosFactura.h"
#include "platform/db/Query.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Grid.h"
#include "sales/pagos/TfrmAltaFacPagosV33.h"
#include "ui_TfrmAltaFacPagosV33.h"

#include <QRadioButton>

using qv::Currency;
using qv::Rate;
using namespace qv::documents;

namespace {

// Turns invoice references into lines of the related-documents grid and splits the payment among
// them. A batch starts with preparaBatch, takes the currency data and the rate, and sets
// MontoPorAplicar from the balance that CalcularTotales finds; AgregaFacturaAGrid then spends that
// amount invoice by invoice, so the order of the references decides who is paid first. Refusals
// gather in HuboError and MensajeValidacion and are told after the loop. Amounts are converted
// with integers and this rounding helper, so results are exact to the cent. The grid's column
// numbers are shared with the totals and with the later steps of the receipt.
__int128 redondeaCociente(__int128 n, __int128 d) {
    if (d < 0) {
        n = -n;
        d = -d;
    }
    // Division truncates toward zero and the remainder takes the sign of n, so the remainder is
    // compared by its absolute value. The divisor must not be zero; callers see to that.
    const __int128 q = n / d, r = n % d;
    // Halves go away from zero: 5/2 gives 3 and -5/2 gives -3. The sign is taken from n and not
    // from q, because for -1/2 the quotient is 0 and carries no sign.
    if (2 * (r < 0 ? -r : r) >= d) return n < 0 ? q - 1 : q + 1;
    return q;
}

// Maps 0 to 9 onto the ten invoice fields so that they can be walked in a loop. The index is not
// checked, so callers must stay within that range.
QLineEdit *edicionFactura(Ui::TfrmAltaFacPagosV33 *u, int i) {
    QLineEdit *const e[] = {u->edtFactura1, u->edtFactura2, u->edtFactura3, u->edtFactura4, u->edtFactura5,
                            u->edtFactura6, u->edtFactura7, u->edtFactura8, u->edtFactura9, u->edtFactura10};
    return e[i];
}

// A column that the query does not return gives an empty text, which lets the same reader serve
// queries with different columns.
QString textoPagosFacturas(const qv::db::Query &q, const char *campo) {
    const QString n = QString::fromLatin1(campo);
    return q.hasField(n) ? q.field(n).asString() : QString();
}

}  // namespace

// Converts an amount into pesos at a rate, rounded to whole cents. 100.00 at 17.50 is 1,000,000 ×
// 175,000,000,000, which divided by 10^12 gives 175,000 cents, that is 1,750.00. The product is
// kept in 128 bits because larger amounts would overflow 64.
Currency TfrmAltaFacPagosV33::PorTipoCambio(Currency importe, Rate tc) {
    // raw ten-thousandths × raw 10^-10 → cents: divide by 10^10 × 100.
    const __int128 n = static_cast<__int128>(importe.raw()) * tc.raw();
    return Currency::fromRaw(static_cast<std::int64_t>(redondeaCociente(n, __int128(Rate::Scale) * 100)) * 100);
}

// The inverse of PorTipoCambio, also to whole cents: 1,750.00 at 17.50 gives 100.00. A zero or
// negative rate returns zero instead of dividing, so with no rate there is nothing to apply.
Currency TfrmAltaFacPagosV33::EntreTipoCambio(Currency importe, Rate tc) {
    if (tc.raw() <= 0) return Currency();
    // raw × 10^10 / rate raw gives ten-thousandths; one more /100 gives cents.
    const __int128 n = static_cast<__int128>(importe.raw()) * Rate::Scale;
    return Currency::fromRaw(static_cast<std::int64_t>(redondeaCociente(n, __int128(tc.raw()) * 100)) * 100);
}

// Units of the invoice's currency per unit of the payment's, to ten decimals: 100.00 dollars paid
// with 1,750.00 pesos give 0.0571428571. A zero payment returns 1, which avoids the division.
Rate TfrmAltaFacPagosV33::Equivalencia(Currency importeDR, Currency importeP) {
    if (importeP.raw() == 0) return Rate(1);
    const __int128 n = static_cast<__int128>(importeDR.rounded(2).raw()) * Rate::Scale;
    return Rate::fromRaw(static_cast<std::int64_t>(redondeaCociente(n, importeP.raw())));
}

// Splits at the first digit: "A123" gives series "A" and number 123, and "123" gives an empty
// series. If there are no digits, or something other than digits follows them as in "A12B", the
// number is 0.
void TfrmAltaFacPagosV33::SeparaReferencia(const QString &referencia, QString &serie, int &numero) {
    int i = 0;
    while (i < referencia.size() && !(referencia[i] >= QLatin1Char('0') && referencia[i] <= QLatin1Char('9'))) ++i;
    serie = referencia.left(i);
    bool ok = false;
    numero = i < referencia.size() ? referencia.mid(i).toInt(&ok) : 0;
    if (!ok) numero = 0;
}

void TfrmAltaFacPagosV33::ConectarFacturas() {
    auto *u = ui.get();
    // Enter on any invoice field brings the typed invoices into the grid
    // (Tab moves to the next field to type several at once).
    for (int i = 0; i < 10; ++i)
        qv::ui::onEnter(edicionFactura(u, i), qv::ui::conCapturaNumerica(this, [this] { btnEnviarAGridFacClick(); }));
    // The button is hidden yet stays connected; Enter in an invoice field runs the same handler.
    u->btnEnviarAGridFac->setVisible(false);
    connect(u->btnEnviarAGridFac, &QPushButton::clicked, this,
            qv::ui::conCapturaNumerica(this, [this] { btnEnviarAGridFacClick(); }));
    connect(u->cbxClienteFac, &QComboBox::activated, this, [this] { cbxClienteFacChange(); });
    qv::ui::onEnter(u->cbxClienteFac, [this] { cbxClienteFacChange(); });
    connect(u->btnSeleccionarFacturas, &QPushButton::clicked, this,
            qv::ui::conCapturaNumerica(this, [this] { btnSeleccionarFacturasClick(); }));
    qv::ui::onEnter(u->lbxFacturasCte, qv::ui::conCapturaNumerica(this, [this] { btnSeleccionarFacturasClick(); }));
    qv::ui::onEnter(u->edtRefFactura, qv::ui::conCapturaNumerica(
                                          this, [this, u] { BuscaFacturaPorReferencia(u->edtRefFactura->text()); }));
    connect(u->btnQuitarLineasFac, &QPushButton::clicked, this, [this] { btnQuitarLineasFacClick(); });
    connect(u->rbPorCliente, &QRadioButton::clicked, this, [this] { rgpBusquedaPorClick(); });
    connect(u->rbPorFactura, &QRadioButton::clicked, this, [this] { rgpBusquedaPorClick(); });
}

// Both panels are hidden before one is shown, so the two searches are not in view together.
// Anything but the customer option leads to the invoice fields.
void TfrmAltaFacPagosV33::rgpBusquedaPorClick() {
    auto *u = ui.get();
    u->pnlPorCliente->setVisible(false);
    u->pnlNumFactura->setVisible(false);
    if (u->rbPorCliente->isChecked())
        u->pnlPorCliente->setVisible(true);
    else
        u->pnlNumFactura->setVisible(true);
}

// Shows or hides the payment-currency column (26), which the line sums use
// while it is shown.
void TfrmAltaFacPagosV33::ajustaColumnaMonedaPago(bool mostrar) {
    qv::ui::Grid *g = ui->grdPagoDR;
    // Each call starts from the basic layout, with columns 0 to 11 visible and the working ones
    // from 12 on hidden. CalcularTotales tests whether 26 is hidden to choose what it sums, so
    // this changes the totals and not just the look.
    for (int c = 0; c < g->colCount(); ++c) g->setColHidden(c, c >= 12);
    if (mostrar) {
        // Column 7 is narrowed to make room for the extra amount and gets its width back in the
        // other branch. The heading uses CveMoneda, which must already be that of the payment.
        g->setColWidth(7, 10);
        g->setCell(26, 0, QStringLiteral("Monto Pag ") + CveMoneda);
        g->setColHidden(26, false);
    } else {
        g->setColWidth(7, 72);
    }
}

// The start of a batch of invoices ("Enviar", "Aplicar").
void TfrmAltaFacPagosV33::preparaBatch() {
    SinTipoCambio = false;
    HuboError = false;
    MensajeValidacion.clear();
    MonedasDistintas = false;
    qv::ui::Grid *g = ui->grdPagoDR;
    for (int r = 1; r < g->rowCount(); ++r) {
        const bool dolares = g->cell(17, r).trimmed() == QLatin1String("-1");
        const bool pesos = g->cell(18, r).trimmed() == QLatin1String("-1");
        // Column 17 says whether the invoice is in dollars and 18 whether the payment is in pesos,
        // with "-1" for yes. Equal flags on a filled line mean mixed currencies: both set is a
        // dollar invoice paid in pesos, both unset is a peso invoice paid in another currency.
        if (dolares == pesos) MonedasDistintas = true;
    }
    // With a mixed line in the grid the payment column is left as it is, because the sum still
    // depends on it.
    if (!MonedasDistintas) ajustaColumnaMonedaPago(false);
}

void TfrmAltaFacPagosV33::btnEnviarAGridFacClick() {
    auto *u = ui.get();
    preparaBatch();
    tomaMonedaPago();
    TipoCambio = tipoCambioCapturado();
    PagadoEnPesos = TipoMoneda == QLatin1String("Pesos");
    // Needed before the next line: SaldoPorAplicar is what the payment has left after the lines
    // already in the grid.
    CalcularTotales();
    MontoPorAplicar = SaldoPorAplicar;
    // The dollar counterpart of the remainder, used for dollar invoices paid in pesos: 1,750.00 at
    // 17.50 leaves 100.00 to apply. It is zero without a rate or when the payment is not in pesos.
    MontoPorAplicarDlls =
        PagadoEnPesos && TipoCambio > Rate() ? EntreTipoCambio(MontoPorAplicar, TipoCambio) : Currency();
    for (int i = 0; i < 10; ++i) {
        const QString ref = edicionFactura(u, i)->text().trimmed();
        if (!ref.isEmpty()) AgregaFacturaAGrid(ref);
    }
    // After an error the typed references stay for correction. Those that did get in are found
    // again by their folio in the grid and skipped on the next try. The message can be empty
    // because some refusals show their own at once.
    if (HuboError) {
        if (!MensajeValidacion.isEmpty()) qv::ui::message(MensajeValidacion, qv::ui::Icon::Warning);
    } else {
        for (int i = 0; i < 10; ++i) edicionFactura(u, i)->clear();
    }
    CalcularTotales();
    btnRepartirClick();
    // Done once after the batch, with the customer that the last invoice read left in IDCliente,
    // so that the address and bank accounts are loaded one time.
    if (IDCliente > 0) CargaCliente();
    if (!HuboError) u->edtFactura1->setFocus();
}

void TfrmAltaFacPagosV33::cbxClienteFacChange() {
    auto *u = ui.get();
    const int i = u->cbxClienteFac->currentIndex();
    // The first entry of the combo counts as no customer, hence the test for 1 and up.
    IDCliente = i >= 1 ? cbxIDCteFac.item(i).toInt() : 0;
    if (IDCliente <= 0) return;
    // One query for the whole list; the index on the customer's invoices
    // with a balance keeps it fast among many invoices.
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT numfaccomp FROM facturas WHERE tipofactura = :t AND idcliente = :c "
                                   "AND saldoapagar > 0 ORDER BY serie, numfactura"));
    q.bind(QStringLiteral("t"), QStringLiteral("Cliente"));
    q.bind(QStringLiteral("c"), IDCliente);
    q.open();
    QStringList folios;
    for (; !q.eof(); q.next()) folios << q.field(QStringLiteral("numfaccomp")).asString();
    // The folios are collected and the query closed before the list is filled and CargaCliente
    // runs its own query.
    q.close();
    u->lbxFacturasCte->clear();
    u->lbxFacturasCte->addItems(folios);
    CargaCliente();
}

void TfrmAltaFacPagosV33::btnSeleccionarFacturasClick() {
    auto *u = ui.get();
    preparaBatch();
    TipoCambio = tipoCambioCapturado();
    PagadoEnPesos = TipoMoneda == QLatin1String("Pesos");
    CalcularTotales();
    MontoPorAplicar = SaldoPorAplicar;
    MontoPorAplicarDlls =
        PagadoEnPesos && TipoCambio > Rate() ? EntreTipoCambio(MontoPorAplicar, TipoCambio) : Currency();
    // Selected folios go through the same path as typed ones, from top to bottom, each taking its
    // share of what the earlier ones left.
    for (int i = 0; i < u->lbxFacturasCte->count(); ++i)
        if (u->lbxFacturasCte->item(i)->isSelected()) AgregaFacturaAGrid(u->lbxFacturasCte->item(i)->text().trimmed());
    if (HuboError && !MensajeValidacion.isEmpty()) qv::ui::message(MensajeValidacion, qv::ui::Icon::Warning);
    CalcularTotales();
    btnRepartirClick();
}

// Uses one invoice to find its customer and then lists the invoices that customer still owes. It
// adds nothing to the grid; the user chooses from the list afterwards.
void TfrmAltaFacPagosV33::BuscaFacturaPorReferencia(const QString &referencia) {
    auto *u = ui.get();
    const QString ref = referencia.trimmed();
    if (ref.isEmpty()) {
        qv::ui::message(QStringLiteral("Capture un número de factura"));
        return;
    }
    QString serie, mensaje;
    int numero = 0;
    SeparaReferencia(ref, serie, numero);
    const int id = func->IDFacturaClientePorNum(numero, serie, true, mensaje);
    if (id <= 0) {
        qv::ui::message(QStringLiteral("No se localizo la factura"));
        return;
    }
    qv::db::Query &q = qry->FacturasporID;
    q.close();
    q.bind(QStringLiteral("pIDFactura"), id);
    q.open();
    if (q.eof()) {
        q.close();
        qv::ui::message(QStringLiteral("No se encontró la factura"));
        return;
    }
    IDCliente = q.field(QStringLiteral("idcliente")).asInteger();
    q.close();
    if (IDCliente > 0) {
        const int i = cbxIDCteFac.indexOf(QString::number(IDCliente));
        if (i >= 0) {
            cbxIDCteFac.setItemIndex(i);
            u->cbxClienteFac->setCurrentIndex(i);
        }
        // Called by hand because selecting from code does not emit activated. The method takes the
        // customer from the combo, so the selection above has to come first.
        cbxClienteFacChange();
    }
}

// Loads the register data of IDCliente into the members and the recipient's fields. If the
// customer does not exist, IDCliente becomes 0 and the texts are cleared. The result is true in
// both cases, so IDCliente is what tells whether one was found.
bool TfrmAltaFacPagosV33::CargaCliente() {
    auto *u = ui.get();
    qv::db::Query &q = qry->ClientesporID;
    q.close();
    q.bind(QStringLiteral("pIDCliente"), IDCliente);
    q.open();
    if (q.eof()) {
        IDCliente = 0;
        RFCCliente.clear();
        TipoPersonaCliente.clear();
        CveRegimenCliente.clear();
        NomCliente.clear();
        CalleCliente.clear();
        NumExteriorCliente.clear();
        NumInteriorCliente.clear();
        ColoniaCliente.clear();
        LocalidadCliente.clear();
        MunicipioCliente.clear();
        CPCliente.clear();
        EstadoCliente.clear();
        PaisCliente.clear();
        EmailCliente.clear();
        TelefonosCliente.clear();
        for (QLineEdit *e : {u->edtNumCliente, u->edtNomCliente, u->edtRFCCliente, u->edtPara}) e->clear();
        u->mmoDireccionRec->clear();
    } else {
        IDCtaCliente = q.field(QStringLiteral("idcuentacontable")).asInteger();
        RFCCliente = textoPagosFacturas(q, "rfc");
        TipoPersonaCliente = textoPagosFacturas(q, "tipopersona");
        CveRegimenCliente = textoPagosFacturas(q, "cveregimen");
        NomCliente = textoPagosFacturas(q, "nomcliente");
        CalleCliente = textoPagosFacturas(q, "domicilio");
        NumExteriorCliente = textoPagosFacturas(q, "numexterior");
        NumInteriorCliente = textoPagosFacturas(q, "numinterior");
        ColoniaCliente = textoPagosFacturas(q, "colonia");
        LocalidadCliente = textoPagosFacturas(q, "localidad");
        MunicipioCliente = textoPagosFacturas(q, "delegacion");
        CPCliente = textoPagosFacturas(q, "codigopostal");
        EstadoCliente = textoPagosFacturas(q, "estado");
        PaisCliente = textoPagosFacturas(q, "pais");
        EmailCliente = textoPagosFacturas(q, "email");
        TelefonosCliente = textoPagosFacturas(q, "telefono1") + QStringLiteral(", ") +
                           textoPagosFacturas(q, "telefono2") + QStringLiteral(", ") +
                           textoPagosFacturas(q, "telefono3");
        u->edtNumCliente->setText(textoPagosFacturas(q, "numcliente"));
        u->edtNomCliente->setText(NomCliente);
        u->edtRFCCliente->setText(RFCCliente);
        u->edtPara->setText(EmailCliente);
        // The address is composed from the members, so it has to follow their assignment.
        u->mmoDireccionRec->setPlainText(
            qv::documents::textoDomicilio({CalleCliente, NumExteriorCliente, NumInteriorCliente, ColoniaCliente,
                                       LocalidadCliente, MunicipioCliente, EstadoCliente, CPCliente, PaisCliente},
                                      EmailCliente));
    }
    q.close();
    qv::ui::Lista ctas(u->cbxCtaBancoOrd);
    // Fills the visible combo and its hidden lists in one call. cbxCtaBancoOrdExit reads them with
    // a single index, so they must not be reloaded separately.
    func->LlenaCuentasBancoCliente(IDCliente, ctas, cbxIDCteCtaBancoOrd, cbxNumCtaOrd, cbxRFCCtaOrd, cbxNomCtaOrd,
                                   cbxNomCtaOrdExt, cbxClabeOrd, cbxIDBancoSATOrd);
    return true;
}

// Adds what the payments already in this receipt apply to an invoice and returns the last
// instalment number found. If two of them took 300.00 and 200.00 as instalments 3 and 4, the sum
// is 500.00 and parcialidad is 4. Zero in both means no earlier payment counts.
Currency TfrmAltaFacPagosV33::SumaPagadoOtrosPagos(int idFactura, int &parcialidad) {
    parcialidad = 0;
    Currency suma;
    qv::ui::Grid *p = ui->grdPagos;
    // The payments grid can hold an empty row under its header, so a row counts when its first
    // data cell has text.
    const bool hayPagos = p->rowCount() > 1 && !p->cell(1, 1).trimmed().isEmpty();
    if (!PagosMultiples || !hayPagos || idFactura <= 0) return suma;
    qv::ui::Grid *d = ui->grdPagoDet;
    for (int r = 1; r < d->rowCount(); ++r)
        if (d->cell(14, r).trimmed().toInt() == idFactura) {
            suma += importeDe(d->cell(10, r));
            parcialidad = d->cell(7, r).trimmed().toInt();
        }
    return suma;
}

void TfrmAltaFacPagosV33::AgregaFacturaAGrid(const QString &referencia) {
    auto *u = ui.get();
    // Once an invoice has failed for lack of a rate, the rest of the batch is skipped and the user
    // sees one warning instead of one per invoice.
    if (SinTipoCambio) return;
    const QString ref = referencia.trimmed();
    if (ref.isEmpty()) return;
    qv::ui::Grid *g = u->grdPagoDR;
    bool duplicada = false;
    QString nomClienteGrid, rfcClienteGrid;
    for (int r = 1; r < g->rowCount(); ++r) {
        if (g->cell(25, r).trimmed() == ref) duplicada = true;
        // An empty row has no customer id in column 20 and is passed over. The name and RFC kept
        // are those of the last filled line, against which the new invoice is compared.
        if (!g->cell(20, r).trimmed().isEmpty()) {
            nomClienteGrid = g->cell(27, r).trimmed();
            rfcClienteGrid = g->cell(29, r).trimmed();
        }
    }
    QString serie, mensaje;
    int numero = 0;
    SeparaReferencia(ref, serie, numero);
    // A repeated reference is ignored without raising an error, so sending the same fields again
    // does no harm.
    if (duplicada) return;

    int id = func->IDFacturaClientePorNum(numero, serie, true, mensaje);
    // The search is repeated with the flag off when the first finds nothing. A mensaje left by it
    // is preferred to the generic text below.
    if (id <= 0) id = func->IDFacturaClientePorNum(numero, serie, false, mensaje);
    if (id <= 0) {
        HuboError = true;
        MensajeValidacion += mensaje.isEmpty()
                                 ? QStringLiteral(" No se encontró la factura: ") + ref + QStringLiteral(". ")
                                 : mensaje + QStringLiteral(". ");
        return;
    }
    qv::db::Query &f = qry->FacturasporID;
    f.close();
    f.bind(QStringLiteral("pIDFactura"), id);
    f.open();
    if (f.eof()) {
        f.close();
        HuboError = true;
        MensajeValidacion += QStringLiteral("No se encontró la factura: ") + ref + QStringLiteral(". ");
        u->edtFactura1->setFocus();
        return;
    }
    IDCliente = f.field(QStringLiteral("idcliente")).asInteger();
    RFCCliente = textoPagosFacturas(f, "rfccliente");
    NomCliente = textoPagosFacturas(f, "nomcliente");
    CveRegimenCliente = textoPagosFacturas(f, "cveregimencte");
    EsClienteExtranjero = RFCCliente.trimmed() == QLatin1String("XEXX010101000");
    // A receipt has one recipient, so an invoice with a different RFC is refused. The first line
    // of an empty grid has nothing to be compared with and passes.
    if (!rfcClienteGrid.isEmpty() && rfcClienteGrid != RFCCliente.trimmed()) {
        f.close();
        HuboError = true;
        MensajeValidacion += QStringLiteral("El cliente de todas las facturas debe tener el mismo rfc: ") +
                             nomClienteGrid + QStringLiteral(". ");
        return;
    }
    if (CveRegimenCliente.trimmed().isEmpty()) {
        f.close();
        HuboError = true;
        MensajeValidacion +=
            QStringLiteral("El cliente debe tener registrado el régimen fiscal: ") + NomCliente + QStringLiteral(". ");
        return;
    }
    // Everything the line needs of the invoice row, read before other queries.
    const Currency saldoFactura = f.field(QStringLiteral("saldoapagar")).asCurrency();
    const Currency total = f.field(QStringLiteral("totalpagar")).asCurrency();
    const Currency iva = f.field(QStringLiteral("iva")).asCurrency();
    const Currency retIVA = f.field(QStringLiteral("retiva")).asCurrency();
    const Currency retISR = f.field(QStringLiteral("retisr")).asCurrency();
    const Currency ieps = f.field(QStringLiteral("ieps")).asCurrency();
    const Currency fluctuacionFactura = f.field(QStringLiteral("fluctuacion")).asCurrency();
    const QString tipoMonedaDR = textoPagosFacturas(f, "tipomoneda");
    const Rate tcFactura = f.field(QStringLiteral("tipocambio")).asRate();
    const QString uuid = textoPagosFacturas(f, "uuid"), serieDR = textoPagosFacturas(f, "serie"),
                  folioDR = textoPagosFacturas(f, "numfactura"), metodo = textoPagosFacturas(f, "cvemetodopago"),
                  numFacComp = textoPagosFacturas(f, "numfaccomp"),
                  nomClienteCte = textoPagosFacturas(f, "nomclientecte"), rfcDR = textoPagosFacturas(f, "rfccliente"),
                  regimenDR = textoPagosFacturas(f, "cveregimencte");
    const int idClienteDR = IDCliente;
    // The shared query is released here; from now on the method works with the copies taken above.
    f.close();

    // This tests the invoice's stored balance, before taking off what other payments of the same
    // receipt apply. The warning is shown at once and not added to MensajeValidacion.
    if (saldoFactura <= Currency()) {
        HuboError = true;
        qv::ui::message(QStringLiteral("Ya está saldada la factura: ") + ref, qv::ui::Icon::Warning);
        return;
    }
    // The complement names each paid CFDI by its folio fiscal: an invoice
    // still waiting for its stamp cannot be paid by one (every seal of the
    // receipt would be refused for its empty IdDocumento).
    if (uuid.trimmed().isEmpty()) {
        HuboError = true;
        qv::ui::message(QStringLiteral("La factura ") + ref +
                            QStringLiteral(" no está timbrada: tímbrela primero (\"Timbrar\" en su consulta) para "
                                           "pagarla con un complemento de pago."),
                        qv::ui::Icon::Warning);
        return;
    }

    // Returns the fixed account linked to this invoice under the given ledger heading, or an empty
    // text if there is none. It is called twice, so the shared query is closed on each run.
    auto cuentaFija = [id](const char *mayor) {
        qv::db::Query &c = qry->CuentaIVADoc;
        c.close();
        c.bind(QStringLiteral("pIDDocumento"), id);
        c.bind(QStringLiteral("pNomDocumento"), QStringLiteral("Fac"));
        c.bind(QStringLiteral("pNomCtaMayorFijo"), QString::fromLatin1(mayor));
        c.open();
        const QString r = c.eof() ? QString() : textoPagosFacturas(c, "nomcuentafijo");
        c.close();
        return r;
    };
    const QString cuentaIVA = cuentaFija("IVA POR COBRAR");
    // The withholding account is kept when it is exactly "Ret 6"; any other name counts as none.
    const QString cuentaRet =
        cuentaFija("ANTICIPOS DE IMPUESTOS") == QLatin1String("Ret 6") ? QStringLiteral("Ret 6") : QString();

    const bool enDolares = tipoMonedaDR == QStringLiteral("Dólares");
    // The rate field is opened even for a payment in pesos, where cbxMonedaChange hides it,
    // because a dollar invoice cannot be converted without a rate.
    if (enDolares) {
        u->edtTipoCambio->setVisible(true);
        u->lbledtTipoCambio->setVisible(true);
        u->edtTipoCambio->setEnabled(true);
        u->edtTipoCambio->setReadOnly(false);
    }
    // Just a peso invoice paid in pesos gets by without a rate. The message is added the first
    // time, and SinTipoCambio stops the following invoices.
    if ((enDolares || !PagadoEnPesos) && TipoCambio <= Rate()) {
        HuboError = true;
        if (!SinTipoCambio) MensajeValidacion += QStringLiteral("Debe capturar el tipo de cambio del día. ");
        SinTipoCambio = true;
        return;
    }

    int r = 0;
    // An empty grid keeps one blank row; it is reused so that no blank line stays above the first
    // invoice.
    if (g->rowCount() == 2 && g->cell(1, 1).trimmed().isEmpty()) {
        r = 1;
    } else {
        r = g->addRow();
    }
    // The old check box is removed first because the reused row may already have one.
    g->removeCheckBox(0, r);
    g->addCheckBox(0, r, false);
    const bool distintas = (enDolares && PagadoEnPesos) || (!enDolares && !PagadoEnPesos);
    if (distintas) {
        MonedasDistintas = true;
        ajustaColumnaMonedaPago(true);
    }

    // The invoice's balance before this payment: what earlier payments of
    // this receipt already applied comes off.
    int parcialidadOtros = 0;
    const Currency otros = SumaPagadoOtrosPagos(id, parcialidadOtros);
    // With a stored balance of 1,000.00 and 300.00 applied by an earlier payment of this receipt,
    // 700.00 is what this one can still pay.
    const Currency saldo = saldoFactura - otros;
    Currency importeDR, importeP, fluctuacion = enDolares && PagadoEnPesos ? fluctuacionFactura : Currency(), utilidad;
    // When nothing is left to apply the invoice is still added, with zero amounts.
    if (!MontoPorAplicar.isZero()) {
        if (enDolares && PagadoEnPesos) {
            // Dollar invoice paid in pesos: the limit is set in dollars. With a balance of 100.00
            // and 60.00 available at 17.50, importeDR is 60.00 and importeP 1,050.00.
            importeDR = saldo <= MontoPorAplicarDlls ? saldo : MontoPorAplicarDlls;
            importeP = PorTipoCambio(importeDR, TipoCambio);
            fluctuacion = PorTipoCambio(importeDR, MenosUno(tcFactura));
            // The gain is what remains of importeP after the dollar figure and the fluctuation, so
            // the three parts add up to the pesos paid.
            utilidad = (importeP - (importeDR + fluctuacion)).rounded(2);
            const Currency residuo = importeDe(u->edtMonto->text()) - importeDR - fluctuacion - utilidad;
            if (residuo.abs() < Currency(1)) utilidad += residuo.abs();
        } else if (!distintas) {
            // Same currency: the smaller of balance and remainder. With 800.00 owed and 500.00
            // left, 500.00 is paid and 300.00 stays owing.
            importeDR = importeP = saldo <= MontoPorAplicar ? saldo : MontoPorAplicar;
        } else {
            // Peso invoice paid in the other currency: the balance is first converted to compare
            // like with like. 1,750.00 pesos at 17.50 are 100.00; if 60.00 is left, importeP is
            // 60.00 and importeDR 1,050.00, and the invoice still owes 700.00.
            const Currency enPago = EntreTipoCambio(saldo, TipoCambio);
            importeP = enPago <= MontoPorAplicar ? enPago : MontoPorAplicar;
            fluctuacion = PorTipoCambio(importeP, MenosUno(TipoCambio));
            importeDR = PorTipoCambio(importeP, TipoCambio);
        }
    }
    if (enDolares || PagadoEnPesos)
        MontoPorAplicar -= (importeDR + fluctuacion + utilidad).rounded(2);
    else
        MontoPorAplicar -= importeP;
    // Rounding can take slightly more than was left; a negative remainder would turn into a
    // negative payment on the next invoice.
    if (MontoPorAplicar < Currency()) MontoPorAplicar = Currency();
    // Worked out again from the new remainder so that the next dollar invoice is limited by what
    // is really left.
    MontoPorAplicarDlls = TipoCambio > Rate() ? EntreTipoCambio(MontoPorAplicar, TipoCambio) : Currency();
    Currency saldoNuevo = saldo - importeDR;
    if (saldoNuevo < Currency()) saldoNuevo = Currency();

    const QString tipoDR = tipoMonedaDR.trimmed().toUpper();
    // Other currencies give an empty key.
    const QString claveDR = tipoDR == QLatin1String("PESOS") ? QStringLiteral("MXN")
                            : tipoDR == QStringLiteral("DÓLARES") || tipoDR == QLatin1String("DOLARES")
                                ? QStringLiteral("USD")
                                : QString();
    const Rate equivalencia =
        claveDR != CveMoneda.trimmed() && importeP > Currency() ? Equivalencia(importeDR, importeP) : Rate(1);
    // Earlier payments of this receipt decide the number when there are any: after instalment 4 in
    // the grid comes 5. Otherwise func gives the invoice's next one.
    const int parcialidad = parcialidadOtros >= 1 ? parcialidadOtros + 1 : func->SiguienteNumParcialidad(id);

    // The customer's register data, and the invoice's taxes by rate.
    int idRFC = 0, idCuentaCliente = 0;
    QString cpCliente;
    {
        qv::db::Query &c = qry->ClientesporID;
        c.close();
        c.bind(QStringLiteral("pIDCliente"), idClienteDR);
        c.open();
        if (!c.eof()) {
            idCuentaCliente = c.field(QStringLiteral("idcuentacontable")).asInteger();
            cpCliente = textoPagosFacturas(c, "codigopostalstr");
            const QString rfc = textoPagosFacturas(c, "rfc");
            // The RFC is copied out and the query closed before BuscaRFC, which goes elsewhere for
            // its data.
            c.close();
            idRFC = func->BuscaRFC(rfc);
        }
        c.close();
    }
    Currency baseIEPS, base8, iva8, base16, iva16, baseExe, ivaExe;
    {
        qv::db::Query &t = qry->TasasIEPSFac;
        t.close();
        t.bind(QStringLiteral("pIDFactura"), id);
        t.open();
        for (; !t.eof(); t.next()) baseIEPS = t.field(QStringLiteral("subtotal")).asCurrency();
        t.close();
    }
    {
        qv::db::Query &t = qry->TasasIVAFac;
        t.close();
        t.bind(QStringLiteral("pIDFactura"), id);
        t.open();
        for (; !t.eof(); t.next()) {
            const Currency tasa = t.field(QStringLiteral("porcentajeiva")).asCurrency();
            const Currency base = t.field(QStringLiteral("subtotal")).asCurrency();
            const Currency imp = t.field(QStringLiteral("iva")).asCurrency();
            // Bases and taxes are sorted into the rates 8, 16 and 0, the last going to the exempt
            // pair. Other rates are not carried to the grid.
            if (tasa == Currency(8)) {
                base8 = base;
                iva8 = imp;
            } else if (tasa == Currency(16)) {
                base16 = base;
                iva16 = imp;
            } else if (tasa.isZero()) {
                baseExe = base;
                ivaExe = imp;
            }
        }
        t.close();
    }

    const auto b = qv::documents::booleano;
    // These positions are a contract: CalcularTotales sums 10 or 26, preparaBatch reads 17 and 18,
    // this method looks for duplicates in 25 and for the customer in 20, 27 and 29. Moving a
    // column means changing its readers as well.
    g->setCell(1, r, uuid);
    g->setCell(2, r, serieDR);
    g->setCell(3, r, folioDR);
    g->setCell(4, r, claveDR);
    // Ten decimals, the full precision of the equivalence; fewer would no longer match the two
    // amounts when one is divided by the other.
    g->setCell(5, r, equivalencia.toString(10));
    g->setCell(6, r, metodo);
    g->setCell(7, r, QString::number(parcialidad));
    g->setCell(8, r, conMascara(total));
    g->setCell(9, r, conMascara(saldo));
    g->setCell(10, r, conMascara(importeDR));
    g->setCell(11, r, conMascara(saldoNuevo));
    g->setCell(12, r, conMascara(fluctuacion));
    g->setCell(13, r, conMascara(utilidad));
    g->setCell(14, r, QString::number(id));
    g->setCell(15, r, cuentaIVA);
    g->setCell(16, r, conMascara(iva));
    g->setCell(17, r, b(enDolares));
    g->setCell(18, r, b(PagadoEnPesos));
    g->setCell(19, r, tcFactura.toShortString(0));
    g->setCell(20, r, QString::number(idClienteDR));
    g->setCell(21, r, QString::number(idCuentaCliente));
    g->setCell(22, r, QString::number(idRFC));
    // The stored balance goes here as plain text, without discounting other payments of the
    // receipt; column 9 shows the one already discounted.
    g->setCell(23, r, qv::documents::plano(saldoFactura));
    // Holds the pesos paid for a dollar invoice paid in pesos, and the amount in the invoice's own
    // currency in the other cases.
    g->setCell(24, r, conMascara(enDolares && PagadoEnPesos ? importeP : importeDR));
    g->setCell(25, r, numFacComp);
    g->setCell(26, r, conMascara(importeP));
    g->setCell(27, r, nomClienteCte);
    g->setCell(28, r, QString::number(func->IDCatMonedaPorClave(claveDR)));
    g->setCell(29, r, rfcDR);
    g->setCell(30, r, QString());
    g->setCell(31, r, conMascara(ieps));
    g->setCell(32, r, cuentaRet);
    g->setCell(33, r, conMascara(retIVA));
    g->setCell(34, r, QString());
    g->setCell(35, r, conMascara(retISR));
    g->setCell(36, r, conMascara(base8));
    g->setCell(37, r, conMascara(iva8));
    g->setCell(38, r, conMascara(base16));
    g->setCell(39, r, conMascara(iva16));
    g->setCell(40, r, conMascara(Currency()));
    g->setCell(41, r, conMascara(Currency()));
    g->setCell(42, r, conMascara(baseExe));
    g->setCell(43, r, conMascara(ivaExe));
    g->setCell(44, r, regimenDR);
    g->setCell(45, r, cpCliente);
    g->setCell(46, r, conMascara(baseIEPS));
    for (int c : {8, 9, 10, 11, 12, 13, 26})
        if (auto *it = g->item(r, c)) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void TfrmAltaFacPagosV33::btnQuitarLineasFacClick() {
    qv::ui::Grid *g = ui->grdPagoDR;
    // One row with neither UUID nor invoice id is the blank row of an empty grid, not a line to
    // remove.
    const bool vacia = g->rowCount() < 2 ||
                       (g->rowCount() == 2 && g->cell(1, 1).trimmed().isEmpty() && g->cell(14, 1).trimmed().isEmpty());
    if (vacia) {
        qv::ui::message(QStringLiteral("Ya no existen más partidas por eliminar de la factura"));
        return;
    }
    // Goes from the bottom up because removing a row shifts those below it; going down, the row
    // after each removed one would be skipped.
    for (int r = g->rowCount() - 1; r >= 1; --r)
        if (g->isChecked(0, r)) g->removeRowAt(r);
    // Removing the last line leaves just the header, so the grid is reset before the totals are
    // taken.
    if (g->rowCount() < 2) reseteaGrid(g);
    CalcularTotales();
}
