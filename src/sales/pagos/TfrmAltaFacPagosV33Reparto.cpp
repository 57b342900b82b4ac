// Spreading a payment over its paid documents, editing a line by hand, and
// collecting several payments in one receipt.
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/money/Proporcion.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Grid.h"
#include "documents/FormatosFactura.h"
#include "sales/pagos/TfrmAltaFacPagosV33.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaFacPagosV33.h"

using qv::Currency;
using qv::Rate;
using namespace qv::documents;

namespace {
// Grid flags read here count as true only when they hold "-1"; blank, "0" and "1" all read as
// false.
bool verdadero(const QString &t) {
    return t.trimmed() == QLatin1String("-1");
}
}  // namespace

// Gives the text for column 5, the line's equivalence. When the document's currency is the
// payment's own, or nothing is applied in the payment currency, it is 1, which also keeps a zero
// importeP out of the conversion. Both btnRepartirClick and grdPagoDREditCellDone call it after
// their amounts are final.
QString TfrmAltaFacPagosV33::equivalencia(const QString &claveDR, Currency importeDR, Currency importeP) const {
    const QString claveP = cbxCveMoneda.item(ui->cbxMoneda->currentIndex()).trimmed();
    const Rate e = claveDR.trimmed() != claveP && importeP > Currency() ? Equivalencia(importeDR, importeP) : Rate(1);
    return e.toString(10);
}

void TfrmAltaFacPagosV33::ConectarReparto() {
    auto *u = ui.get();
    connect(u->btnRepartir, &QPushButton::clicked, this,
            qv::ui::conCapturaNumerica(this, [this] { btnRepartirClick(); }));
    connect(u->btnAgregarPago, &QPushButton::clicked, this,
            qv::ui::conCapturaNumerica(this, [this] { btnAgregarPagoClick(); }));
    // The company's filter of the catalogue, a dialog over this window that
    // refills the catalogue's lists as it closes.
    auto catalogo = [this](const char *nombre) {
        // Origen is the reply address: RecibeFiltroCatalogo ignores a filter whose origin is not
        // "FacturaPagos3", so both texts must change together.
        qv::shell::VentanasRegistro::abreDialogo(this, QStringLiteral("TfrmFiltrosCatalogos"),
                                                 {{QStringLiteral("Origen"), QStringLiteral("FacturaPagos3")},
                                                  {QStringLiteral("CatalogoSAT"), QString::fromLatin1(nombre)}});
    };
    // These catalogue names must match the keys in RecibeFiltroCatalogo, or the returned filter
    // finds no list to refill.
    connect(u->btnCatMoneda, &QPushButton::clicked, this, [catalogo] { catalogo("Moneda"); });
    connect(u->btnCatFormaPago, &QPushButton::clicked, this, [catalogo] { catalogo("Forma Pago"); });
}

void TfrmAltaFacPagosV33::RecibeFiltroCatalogo(const FiltroCatalogoDevuelto &filtro) {
    if (filtro.origen != QLatin1String("FacturaPagos3") || !func) return;
    auto *u = ui.get();
    using qv::ui::Lista;
    rellena(filtro.catalogo, {{"Forma Pago", u->cbxFormaPago, false,
                               [this](Lista &l) {
                                   func->LlenaCatFormaPago(l, cbxCveFormaPago, cbxNomFormaPago, cbxIDFormaPago,
                                                           cbxBancarizado, true);
                               }},
                              {"Moneda", u->cbxMoneda, true, [this](Lista &l) {
                                   func->LlenaCatMoneda(l, cbxCveMoneda, cbxNomMoneda, cbxIDCatMoneda, cbxTipoMoneda);
                               }}});
}

// Spreads the payment over the lines from top to bottom: each takes its balance or what is left,
// whichever is smaller. monto runs down in the payment's currency, and montoDlls is worked out
// from it again after each line.
void TfrmAltaFacPagosV33::btnRepartirClick() {
    auto *u = ui.get();
    if (SinTipoCambio) return;
    TipoCambio = tipoCambioCapturado();
    PagadoEnPesos = TipoMoneda == QLatin1String("Pesos");
    CalcularTotales();
    Currency monto = SaldoPorAplicar + TotalFacturas;
    // For a peso payment this is the same amount in dollars, so that it can be compared with
    // dollar balances. A missing rate gives zero instead of a division by zero.
    Currency montoDlls =
        PagadoEnPesos ? (TipoCambio > Rate() ? EntreTipoCambio(monto, TipoCambio) : Currency()) : monto;
    qv::ui::Grid *g = u->grdPagoDR;
    for (int r = 1; r < g->rowCount(); ++r) {
        if (g->cell(14, r).trimmed().isEmpty()) continue;  // the empty line of a fresh grid
        // Column 17 marks an invoice in dollars. Together with PagadoEnPesos it selects one of the
        // three ways of applying the payment below.
        const bool enDolares = verdadero(g->cell(17, r));
        const Currency saldo = importeDe(g->cell(9, r));
        Currency fluctuacion = importeDe(g->cell(12, r));
        const Rate tcFactura = qv::tasaDeTexto(g->cell(19, r));
        Currency utilidad, importeDR, importeP;
        // The rate is asked for line by line because pesos paid on a peso invoice need none. Any
        // other pairing stops here, before this line's cells are written.
        if ((enDolares || !PagadoEnPesos) && TipoCambio <= Rate()) {
            HuboError = true;
            qv::ui::message(QStringLiteral("Debe capturar el tipo de cambio del día"), qv::ui::Icon::Warning);
            foco(u->edtTipoCambio);
            return;
        }
        // Once the money has run out, the remaining lines still pass through here and are written
        // with zero applied, which replaces the amounts of an earlier spread.
        if (!monto.isZero()) {
            // A dollar invoice paid in pesos. With a balance of 100, an invoice rate of 18,
            // today's rate of 20 and 3000 pesos to spread, montoDlls is 150, importeDR 100 and
            // importeP 2000. The fluctuation is 100 × 17 = 1700 and the gain 2000 − (100 + 1700) =
            // 200.
            if (enDolares && PagadoEnPesos) {
                importeDR = saldo <= montoDlls ? saldo : montoDlls;
                importeP = PorTipoCambio(importeDR, TipoCambio);
                fluctuacion = PorTipoCambio(importeDR, MenosUno(tcFactura));
                utilidad = (importeP - (importeDR + fluctuacion)).rounded(2);
            } else if (enDolares || PagadoEnPesos) {
                // Both sides share one currency, so the same figure serves as invoice amount and
                // payment amount.
                importeDR = importeP = saldo <= monto ? saldo : monto;
                utilidad = Currency();
            } else {
                // A peso invoice paid in another currency is compared in the payment's currency. A
                // balance of 1000 at a rate of 20 is worth 50; with only 30 left, importeP is 30
                // and importeDR 600, leaving 400 on the invoice.
                const Currency enPago = EntreTipoCambio(saldo, TipoCambio);
                importeP = enPago <= monto ? enPago : monto;
                importeDR = PorTipoCambio(importeP, TipoCambio);
                // Cents lost converting back and forth are not a balance left.
                if (importeDR > saldo && importeDR - saldo <= Currency(1)) importeDR = saldo;
                utilidad = Currency();
            }
        }
        // Here importeDR is in pesos while monto is not, so what is taken off is importeP.
        if (!enDolares && !PagadoEnPesos) {
            monto -= importeP.rounded(2);
            if (monto < Currency()) monto = Currency();
            montoDlls = monto;
        } else {
            // For dollars paid in pesos the three parts add up to importeP: 100 + 1700 + 200 takes
            // 2000 off the 3000 pesos, and montoDlls drops from 150 to 50.
            monto -= (importeDR + fluctuacion + utilidad).rounded(2);
            if (monto < Currency()) monto = Currency();
            if (PagadoEnPesos)
                montoDlls = TipoCambio > Rate() ? EntreTipoCambio(monto, TipoCambio) : Currency();
            else
                montoDlls = monto;
        }
        // ValidarPago later requires column 11 to equal column 9 minus column 10 exactly, so the
        // new balance must come from the same importeDR that is written to column 10.
        Currency saldoNuevo = saldo - importeDR;
        if (saldoNuevo < Currency()) saldoNuevo = Currency();
        g->setCell(10, r, conMascara(importeDR));
        g->setCell(11, r, conMascara(saldoNuevo));
        // Column 26 is the amount in the payment's currency, the one ValidarPago adds up against
        // the payment while the column is visible.
        g->setCell(26, r, conMascara(importeP));
        if (auto *it = g->item(r, 26)) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->setCell(12, r, conMascara(fluctuacion));
        g->setCell(13, r, conMascara(utilidad));
        // Column 24 takes the peso figure for a dollar invoice paid in pesos; in the other cases
        // it repeats the amount of column 10.
        g->setCell(24, r, conMascara(enDolares && PagadoEnPesos ? importeP : importeDR));
        // The equivalence follows the amounts it relates, so that the
        // complement's amounts and equivalence always agree.
        g->setCell(5, r, equivalencia(g->cell(4, r), importeDR, importeP));
    }
    grdPagoDREditingDone();
}

// Recalculates one line from the applied amount typed in column 10. Unlike btnRepartirClick it
// does not limit that amount to the balance or to the money left; ValidarPago compares the figures
// afterwards. When both sides share a currency, importeP stays equal to the typed amount and
// fluctuation and gain are zero.
void TfrmAltaFacPagosV33::grdPagoDREditCellDone(int fila) {
    qv::ui::Grid *g = ui->grdPagoDR;
    if (fila < 1 || fila >= g->rowCount()) return;
    const Currency saldo = importeDe(g->cell(9, fila));
    const Currency aplicado = importeDe(g->cell(10, fila));
    const Rate tcFactura = qv::tasaDeTexto(g->cell(19, fila));
    const bool enDolares = verdadero(g->cell(17, fila));
    // The payment side comes from the line's own flag in column 18 and not from PagadoEnPesos.
    const bool enPesos = verdadero(g->cell(18, fila));
    const Rate tc = tipoCambioCapturado();
    Currency fluctuacion, utilidad, importeP = aplicado;
    if (enDolares && enPesos) {
        importeP = PorTipoCambio(aplicado, tc);
        fluctuacion = PorTipoCambio(aplicado, MenosUno(tcFactura));
        utilidad = (importeP - (aplicado + fluctuacion)).rounded(2);
    } else if (!enDolares && !enPesos) {
        // A peso invoice paid in another currency: the payment-currency
        // amount follows the edited amount at the payment's rate.
        importeP = EntreTipoCambio(aplicado, tc);
        // Typing 600 at a rate of 20 gives importeP 30 and a fluctuation of 30 × 19 = 570, so the
        // two add up to the 600 pesos applied.
        fluctuacion = PorTipoCambio(importeP, MenosUno(tc));
    }
    Currency saldoNuevo = saldo - aplicado;
    if (saldoNuevo < Currency()) saldoNuevo = Currency();
    g->setCell(10, fila, conMascara(aplicado));
    g->setCell(11, fila, conMascara(saldoNuevo));
    g->setCell(12, fila, conMascara(fluctuacion));
    g->setCell(13, fila, conMascara(utilidad));
    g->setCell(26, fila, conMascara(importeP));
    g->setCell(5, fila, equivalencia(g->cell(4, fila), aplicado, importeP));
}

void TfrmAltaFacPagosV33::grdPagoDREditingDone() {
    CalcularTotales();
}

// Gives the payment its share of each invoice's taxes, in proportion to what is applied: 580 paid
// on an invoice of 1160 with 160 of IVA adds 80. The result goes to the last row of grdPagos, so
// that row must exist before the call.
bool TfrmAltaFacPagosV33::AcumulaImpuestosPago() {
    qv::ui::Grid *dr = ui->grdPagoDR;
    qv::ui::Grid *p = ui->grdPagos;
    // retained IVA, retained ISR, IEPS, base 16, IVA 16, base 8, IVA 8, base 0, IVA 0, exempt base
    const int origen[] = {33, 35, 31, 38, 39, 36, 37, 40, 41, 42};
    Currency totales[10];
    for (int r = 1; r < dr->rowCount(); ++r) {
        const Currency aplicado = importeDe(dr->cell(10, r));
        // Lines with nothing applied add no tax.
        if (aplicado <= Currency()) continue;
        const Currency total = importeDe(dr->cell(8, r));
        for (int i = 0; i < 10; ++i)
            totales[i] += qv::parteProporcional(importeDe(dr->cell(origen[i], r)), aplicado, total);
    }
    const int fila = p->rowCount() - 1;
    // The order of origen decides the target: its first entry lands in column 23 and its tenth in
    // column 32, right after the 22 columns that btnAgregarPagoClick fills.
    for (int i = 0; i < 10; ++i) p->setCell(23 + i, fila, conMascara(totales[i]));
    return false;
}

// Moves the payment on screen into the receipt: it is validated, its deposit is created, its data
// go to grdPagos and its lines to grdPagoDet, and NuevoPago then prepares the next one.
void TfrmAltaFacPagosV33::btnAgregarPagoClick() {
    auto *u = ui.get();
    if (!ValidarPago()) {
        if (MensajeValidacion.isEmpty())
            MensajeValidacion += QStringLiteral("Hubo errores en la información del complemento. ");
        qv::ui::message(MensajeValidacion, qv::ui::Icon::Warning);
        return;
    }
    TdbmAdministrativo &dbm = *dbmAdministrativo;
    const int anio = FechaPago.date().year(), mes = FechaPago.date().month();
    // The deposit comes before any grid change, so a failure leaves both grids as they were. Its
    // ID is kept in column 22 of the payment's row.
    IDDeposito = func->AltaDepositos(mes, dbm.IDEmpresa, dbm.IDSucursal, IDBancoCtaBen, anio, mes);
    if (IDDeposito <= 0) {
        HuboError = true;
        MensajeValidacion += QStringLiteral("Error al guardar el depósito. ");
        qv::ui::message(MensajeValidacion, qv::ui::Icon::Error);
        return;
    }
    const int numPago = u->edtNumPago->text().trimmed().isEmpty() ? 1 : qv::ui::enteroDe(u->edtNumPago);

    qv::ui::Grid *p = u->grdPagos;
    // Tells the blank line of an unused grid from a real one by looking at the last row only.
    auto vacia = [](qv::ui::Grid *g, int ultima) {
        for (int c = 1; c <= ultima; ++c)
            if (!g->cell(c, g->rowCount() - 1).trimmed().isEmpty()) return false;
        return true;
    };
    int fila = p->rowCount() - 1;
    // Payment 1 reuses the blank first line; later payments, or a grid holding just its header,
    // get a new row.
    if ((numPago == 1 && !vacia(p, 14)) || numPago > 1 || fila < 1) fila = p->addRow();
    p->removeCheckBox(0, fila);
    p->addCheckBox(0, fila, false);
    // ValidarComplementoMultiple reads these values back by position, from column 1 to column 22,
    // so an entry added or moved here must be moved there too. Bank data stay blank when the form
    // of payment is not marked as banked.
    const QStringList datos{QString::number(numPago),
                            u->edtFechaPago->text(),
                            u->edtHora->text(),
                            u->edtMonto->text(),
                            CveMoneda,
                            u->edtTipoCambio->text(),
                            u->cbxFormaPago->currentText(),
                            u->edtNumOperacion->text(),
                            Bancarizado ? NomBancoBen : QString(),
                            Bancarizado ? CtaBeneficiario : QString(),
                            Bancarizado ? RFCCtaBen : QString(),
                            Bancarizado ? NomBancoOrd : QString(),
                            Bancarizado ? CtaOrdenante : QString(),
                            Bancarizado ? RFCCtaOrd : QString(),
                            QString::number(IDCatFormaPago),
                            QString::number(IDCatMoneda),
                            QString::number(IDBancoCtaBen),
                            QString::number(IDBancoCtaOrigen),
                            QString::number(IDMoneda),
                            CveFormaPago,
                            qv::documents::booleano(Bancarizado),
                            QString::number(IDDeposito)};
    p->setRow(fila, datos, 1);
    AcumulaImpuestosPago();

    qv::ui::Grid *dr = u->grdPagoDR;
    qv::ui::Grid *det = u->grdPagoDet;
    Currency aplicadoPago;
    // Copies the paid documents line by line. Column numbers mostly match those of grdPagoDR,
    // except where the detail grid needs room for its own data.
    for (int r = 1; r < dr->rowCount(); ++r) {
        int d = det->rowCount() - 1;
        if (r > 1 || (numPago == 1 && !vacia(det, 44)) || numPago > 1 || d < 1) d = det->addRow();
        det->removeCheckBox(0, d);
        det->addCheckBox(0, d, false);
        auto c = [dr, r](int col) { return dr->cell(col, r).trimmed(); };
        det->setCell(1, d, QString::number(numPago));
        det->setCell(2, d, c(1));
        // Series and folio are shown joined here and kept apart in columns 30 and 31, which is why
        // the source's column 31 has to travel to column 44.
        det->setCell(3, d, c(2) + c(3));
        for (int col = 4; col <= 28; ++col) det->setCell(col, d, c(col));
        det->setCell(29, d, QString::number(numPago));
        det->setCell(30, d, c(2));
        det->setCell(31, d, c(3));
        for (int col = 32; col <= 43; ++col) det->setCell(col, d, c(col));
        det->setCell(44, d, c(31));
        aplicadoPago += importeDe(c(10));
    }
    // The closing line carries no amount, only a caption across 11 columns. Column 29 holds the
    // payment number, as it does on the detail lines above it.
    if (aplicadoPago > Currency()) {
        const int t = det->addRow();
        det->addCheckBox(0, t, false);
        det->setCell(1, t, QStringLiteral("TOTAL DEL PAGO ") + QString::number(numPago));
        det->setSpan(t, 1, 1, 11);
        if (auto *it = det->item(t, 1)) it->setTextAlignment(Qt::AlignCenter);
        det->setCell(29, t, QString::number(numPago));
    }
    VariosPagos = true;
    NuevoPago();
}
