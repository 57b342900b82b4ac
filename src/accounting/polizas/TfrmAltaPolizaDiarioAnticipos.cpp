// The "Anticipos" tab: a supplier's pending invoices sent to the entry and
// paid with the supplier's advances, with the movement lines of the
// application (cargo to the supplier, fluctuation of foreign-currency
// invoices, exchange gain or loss, abono to the advance).
#include "accounting/polizas/TfrmAltaPolizaDiario.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "platform/db/Query.h"
#include "platform/money/Reparto.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Grid.h"
#include "accounting/polizas/CamposPoliza.h"
#include "ui_TfrmAltaPolizaDiario.h"

#include <QListWidget>

#include <algorithm>

using qv::Currency;
using qv::Rate;
using qv::ui::Grid;

using qv::accounting::campos::entero;
using qv::accounting::campos::idEn;
using qv::accounting::campos::tasaDe;
namespace {

// The comparison ignores case and surrounding blanks, so " pesos " counts as pesos. Any other
// text, a blank one included, counts as foreign currency for the code below.
bool enPesos(const QString &moneda) { return moneda.trimmed().toUpper() == u"PESOS"; }

// Shown by the buttons that change the entry when it is open for modification but IDPoliza is
// still 0, so there is no entry to work on.
const QString kRefusaConsulta =
    QStringLiteral("No está seleccionada correctamente la póliza, limpie pantalla o seleccione una póliza");

// Column order of the advances grid. kColumnasAnticipo stays last because its value, 7 here, is
// used as the column count; a new column goes before it. Id, balance and rate are read back from
// the cells when the advances are applied.
enum ColAnticipo { caCheck, caFecha, caTotal, caSaldo, caIDAnticipo, caTipoMoneda, caTipoCambio, kColumnasAnticipo };

}  // namespace

// Returns the advances grid to its resting state: hidden, with the heading row and one blank row.
// Removing the check box matters as much as blanking the texts, because btnAplicarAnticiposClick
// recognises a row that can be applied by its check box.
void TfrmAltaPolizaDiario::OcultarAnticipos() {
    auto *u = ui.get();
    Grid *g = u->grdAnticipos;
    u->grdAnticipos->hide();
    u->btnAplicarAnticipos->hide();
    // The grid may not have been given its columns yet, and removeCheckBox and the cell writes
    // below address them by number.
    if (g->colCount() < kColumnasAnticipo) g->setColCount(kColumnasAnticipo);
    g->setRowCount(2);
    for (int c = 0; c < g->colCount(); ++c) g->setCell(c, 1, QString());
    g->removeCheckBox(caCheck, 1);
}

// Brings the tab back to "no supplier". It is also the last step of a successful application, so
// the selected supplier, its accounts and the invoice list do not outlive that application.
void TfrmAltaPolizaDiario::LimpiarAnticipos() {
    ConectaPaneles();
    auto *u = ui.get();
    if (u->cbxNomProveedor->count() > 0) {
        // Signals are blocked so that moving the index does not run the change handler; the
        // explicit call below then runs it once, also when the index was already 0 or the list is
        // empty.
        const QSignalBlocker b(u->cbxNomProveedor);
        u->cbxNomProveedor->setCurrentIndex(0);
    }
    cbxNomProveedorChange();
    u->lbxFacturas->clear();
    u->btnAplicarAnt->setEnabled(false);
    OcultarAnticipos();
    u->stxAnticipos->clear();
}

// Loads the supplier's data into the members that the rest of the tab works from. The hidden combo
// boxes are parallel lists: position i must mean the same supplier in each of them, so they have
// to be filled and sorted together.
void TfrmAltaPolizaDiario::cbxNomProveedorChange() {
    auto *u = ui.get();
    const int i = u->cbxNomProveedor->currentIndex();
    // Position 0 is the "none" entry and -1 means an empty list; both give supplier 0 and lead to
    // the branch that clears the members.
    IDProveedorSel = i > 0 ? idEn(u->cbxIDProv, i) : 0;
    u->btnAplicarAnt->setEnabled(false);
    OcultarAnticipos();
    u->stxAnticipos->clear();
    if (IDProveedorSel <= 0) {
        DisplayProveedor.clear();
        RFCProveedor.clear();
        TipoProveedor.clear();
        TipoPersonaProveedor.clear();
        IDCtaProveedorSel = IDCtaAnticipoSel = IDCtaFlucProvSel = 0;
    } else {
        DisplayProveedor = u->cbxNomProveedor->itemText(i);
        RFCProveedor = u->cbxRFCProv->itemText(i);
        IDCtaProveedorSel = idEn(u->cbxIDCtaProv, i);
        IDCtaAnticipoSel = idEn(u->cbxIDCtaAntProv, i);
        IDCtaFlucProvSel = idEn(u->cbxIDCtaFlucProv, i);
        TipoProveedor = u->cbxTipoProv->itemText(i).trimmed();
        // The person type is derived from the length of the RFC: 12 characters is a company
        // ("Moral"), and any other length, a blank RFC included, gives "Física".
        TipoPersonaProveedor =
            RFCProveedor.trimmed().size() == 12 ? QStringLiteral("Moral") : QStringLiteral("Física");
        // The button that lists the advances was disabled above and comes back only for a supplier
        // with a balance to apply; otherwise the label says why it stays off.
        if (func->TieneSaldoAnticipos(QStringLiteral("Proveedor"), IDProveedorSel))
            u->btnAplicarAnt->setEnabled(true);
        else
            u->stxAnticipos->setText(QStringLiteral("* No hay anticipos por aplicar"));
    }
    // Runs for both branches: with no supplier the RFC was just cleared, so the id falls to 0
    // without a lookup.
    IDRFCSeleccionado = RFCProveedor.trimmed().isEmpty() ? 0 : func->BuscaRFC(RFCProveedor);
}

// Fills the list with the supplier's pending invoices for the current company and branch. The list
// keeps just the invoice text, which btnEnviarFacClick later uses to find the invoice again. The
// exchange rate box is hidden here and returns when a foreign-currency invoice is sent.
void TfrmAltaPolizaDiario::btnSelCteAntClick() {
    auto *u = ui.get();
    u->edtTipoCambio->hide();
    u->lblTipoCambio->hide();
    qry->FacturasProvPend.close();
    qry->FacturasProvPend.bind(QStringLiteral("pIDProveedor"), IDProveedorSel);
    qry->FacturasProvPend.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
    qry->FacturasProvPend.bind(QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal);
    qry->FacturasProvPend.open();
    std::vector<std::pair<qint64, QString>> facturas;
    for (; !qry->FacturasProvPend.eof(); qry->FacturasProvPend.next())
        facturas.emplace_back(qry->FacturasProvPend[QStringLiteral("numfactura")].asInt64(),
                              qry->FacturasProvPend[QStringLiteral("numfaccomp")].asString());
    qry->FacturasProvPend.close();
    // Sorting on the numeric key puts 9 before 10, which sorting the texts would not do. The sort
    // is stable, so invoices with an equal number keep the order of the query.
    std::stable_sort(facturas.begin(), facturas.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    u->lbxFacturas->clear();
    for (const auto &f : facturas) u->lbxFacturas->addItem(f.second);
}

// Turns each selected invoice into a document of the entry. An invoice that cannot be found does
// not stop the others: its number is collected and reported after the loop, so one message covers
// the whole selection.
void TfrmAltaPolizaDiario::btnEnviarFacClick() {
    auto *u = ui.get();
    if (ModoModificar && IDPoliza == 0) {
        qv::ui::message(kRefusaConsulta);
        return;
    }
    HayError = false;
    TextoError.clear();
    Tipo = TipoDocumento::FacturaProveedor;
    TipoMovimiento = QStringLiteral("Cargo");
    HintFacturaProveedor = true;
    const QDate fechaPoliza = u->dtpFecha->date();
    QString noEncontradas;
    bool dolares = false;
    for (int i = 0; i < u->lbxFacturas->count(); ++i) {
        if (!u->lbxFacturas->item(i)->isSelected()) continue;
        const QString n = u->lbxFacturas->item(i)->text().trimmed();
        auto &q = qry->FacturasProvNumComp;
        q.close();
        // The number is searched together with the supplier, since the text in the list does not
        // by itself say whose invoice it is.
        q.bind(QStringLiteral("pIDProveedor"), IDProveedorSel);
        q.bind(QStringLiteral("pNumFactura"), n);
        q.open();
        const int idFactura = q.eof() ? 0 : q[QStringLiteral("idfactura")].asInteger();
        if (idFactura <= 0) {
            q.close();
            HayError = true;
            noEncontradas += noEncontradas.isEmpty() ? QStringLiteral("No se localizaron las facturas: ") + n
                                                     : QStringLiteral(", ") + n;
            continue;
        }
        // A fresh record for each invoice, so a rate, a fluctuation or an IVA account found for
        // one cannot carry over to the next.
        Documento d;
        d.referencia = q[QStringLiteral("numfaccomp")].asString();
        d.tipoGasto = q[QStringLiteral("nomproveedorprov")].asString();
        d.nomRFC = d.tipoGasto;
        d.descripcion = DisplayProveedor;
        d.rfc = q[QStringLiteral("rfcproveedor")].asString().trimmed();
        d.subtotal = q[QStringLiteral("subtotal")].asCurrency();
        d.iva = q[QStringLiteral("iva")].asCurrency();
        d.retIVA = q[QStringLiteral("retiva")].asCurrency();
        d.retISR = q[QStringLiteral("retisr")].asCurrency();
        d.ieps = q[QStringLiteral("ieps")].asCurrency();
        // The amount to settle is the balance still owed, while totalFactura keeps the full
        // invoice amount that HintTotal displays. For an invoice of 1,000 with 400 already paid,
        // total is 600 and totalFactura 1,000.
        d.total = q[QStringLiteral("saldoapagar")].asCurrency();
        d.totalFactura = q[QStringLiteral("totalpagar")].asCurrency();
        d.aplicado = Currency();
        d.tipoMovimiento = QStringLiteral("Cargo");
        d.nomCuentaFijo = QStringLiteral("Proveedores");
        d.idCuentaContable = IDCtaProveedorSel;
        d.idCtaProveedor = IDCtaProveedorSel;
        d.idRFC = func->BuscaOAltaRFCProveedor(IDProveedorSel);
        d.tipoPersona = TipoPersonaProveedor;
        d.porcIVA = q[QStringLiteral("porcentajeiva")].asCurrency();
        d.porcRetIVA = q[QStringLiteral("porcentajeretiva")].asCurrency();
        d.porcRetISR = q[QStringLiteral("porcentajeretisr")].asCurrency();
        d.idFactura = idFactura;
        d.tipoMoneda = q[QStringLiteral("tipomoneda")].asString();
        const QDate fechaFactura = q[QStringLiteral("fechafactura")].asDate();
        if (!enPesos(d.tipoMoneda)) {
            dolares = true;
            // An invoice of the entry's own month keeps its own rate. With an entry of 15 March,
            // an invoice of 3 March uses the rate stored with it, and one of 20 January uses
            // February's monthly rate. Starting from day 1 keeps addMonths on the right month, and
            // an entry in January falls back to December of the year before.
            if (fechaFactura.year() == fechaPoliza.year() && fechaFactura.month() == fechaPoliza.month()) {
                d.tipoCambioFac = q[QStringLiteral("tipocambio")].asRate();
            } else {
                // The rate of the month before the entry's.
                const QDate antes = QDate(fechaPoliza.year(), fechaPoliza.month(), 1).addMonths(-1);
                d.tipoCambioFac = func->TipoCambioMes(q[QStringLiteral("idmoneda")].asInteger(), antes.year(),
                                                      antes.month());
            }
            d.fluctuacion = qv::fluctuacionCambiaria(qv::enPesos(d.total, d.tipoCambioFac), d.total);
        }
        q.close();
        // The name stays blank when the invoice has no "IVA POR RECUPERAR" account, which is not
        // treated as an error.
        d.nomSubCtaIVA.clear();
        {
            auto &c = qry->CuentaIVADoc;
            c.close();
            c.bind(QStringLiteral("pIDDocumento"), idFactura);
            c.bind(QStringLiteral("pNomDocumento"), QStringLiteral("Fac"));
            c.bind(QStringLiteral("pNomCtaMayorFijo"), QStringLiteral("IVA POR RECUPERAR"));
            c.open();
            if (!c.eof()) d.nomSubCtaIVA = c[QStringLiteral("nomcuentafijo")].asString();
            c.close();
        }
        d.idProveedor = IDProveedorSel;
        d.idCtaAnticipo = IDCtaAnticipoSel;
        d.idCtaFlucProv = IDCtaFlucProvSel;
        // AgregarDocumento takes no arguments, so the record has to be in the Doc member before
        // the call.
        Doc = d;
        AgregarDocumento();
    }
    // The missing invoices go in front of whatever text is already in TextoError, so neither
    // message is lost.
    if (!noEncontradas.isEmpty()) TextoError = noEncontradas + QStringLiteral(" ") + TextoError;
    if (dolares) {
        u->edtTipoCambio->show();
        u->lblTipoCambio->show();
    }
    if (HayError)
        qv::ui::message(TextoError.trimmed().isEmpty() ? QStringLiteral("Errores en la selección de datos")
                                                       : TextoError.trimmed());
    u->lbxFacturas->setFocus();
}

// Lists the supplier's advances that still have a balance, oldest first, each with an unchecked
// box. The amounts shown are in pesos, whatever the currency of the advance.
void TfrmAltaPolizaDiario::btnAplicarAntClick() {
    auto *u = ui.get();
    Grid *g = u->grdAnticipos;
    u->grdAnticipos->show();
    u->btnAplicarAnticipos->show();
    g->setColCount(kColumnasAnticipo);
    // One row is the heading alone; the advances are added below it, so a second click does not
    // repeat them.
    g->setRowCount(1);
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT idanticipo, numanticipo, fechaanticipo, totalanticipo, saldoporaplicar, "
                                   "tipocambio, tipomoneda FROM vista_anticipos WHERE idproveedor = :id "
                                   "AND saldoporaplicar > 0 ORDER BY fechaanticipo"));
    q.bind(QStringLiteral("id"), IDProveedorSel);
    q.open();
    for (; !q.eof(); q.next()) {
        const QString moneda = q[QStringLiteral("tipomoneda")].asString();
        const Rate tasa = q[QStringLiteral("tipocambio")].asRate();
        Currency total = q[QStringLiteral("totalanticipo")].asCurrency();
        Currency saldo = q[QStringLiteral("saldoporaplicar")].asCurrency();
        if (!enPesos(moneda)) {
            // Total and balance are converted at the advance's own rate: 100 at a rate of 20 is
            // listed as 2,000. The balance read back on applying is therefore already in pesos,
            // and the rate travels beside it in its own column.
            total = total * tasa;
            saldo = saldo * tasa;
        }
        const int r = g->addRow();
        g->addCheckBox(caCheck, r, false);
        g->setCell(caFecha, r, q[QStringLiteral("fechaanticipo")].asDate().toString(QStringLiteral("dd/MM/yyyy")));
        g->setCell(caTotal, r, Formato(total));
        g->setCell(caSaldo, r, Formato(saldo));
        g->setCell(caIDAnticipo, r, QString::number(q[QStringLiteral("idanticipo")].asInteger()));
        g->setCell(caTipoMoneda, r, moneda);
        g->setCell(caTipoCambio, r, tasa.toShortString(0));
    }
    q.close();
    // With no advances the grid still keeps one blank row under the heading. It gets no check box
    // here, so it cannot be applied.
    if (g->rowCount() < 2) g->setRowCount(2);
}

// Spreads the balance of one advance over the supplier's "ANT" rows and returns what was really
// used, which also grows ValorAnticiposAplicados. The vectors run in parallel: position k is the
// same row in filas, antes and datos.
Currency TfrmAltaPolizaDiario::distribuyeEnFilas(Currency saldo, Rate tasa) {
    Grid *g = ui->grdPolizaDoc;
    std::vector<int> filas;
    std::vector<FilaAnticipo> datos;
    std::vector<Currency> antes;
    // Each advance of one application pays what the advances before it left
    // of every invoice: several checked advances add up instead of the last
    // one replacing what the others applied.
    for (int r = 1; r < g->rowCount(); ++r)
        if (g->cell(cdTipoPol, r).trimmed().toUpper() == u"ANT" && entero(g->cell(cdIDProveedor, r)) == IDProveedorSel) {
            filas.push_back(r);
            antes.push_back(Importe(g->cell(cdAplicado, r)));
            // Only the unpaid part of the row is offered. If an invoice of 1,000 already has 400
            // from an earlier advance, this one sees 600; should it apply 250, the cell is written
            // as 650. antes must be filled first, because its last element is subtracted here.
            datos.push_back({enPesos(g->cell(cdTipoMoneda, r)), Importe(g->cell(cdTotal, r)) - antes.back()});
        }
    const Currency aplicado = CalculoGasto::DistribuyeAnticipo(saldo, tasa.toCurrency(), datos);
    ValorAnticiposAplicados += aplicado;
    for (size_t k = 0; k < filas.size(); ++k) {
        // Rows the advance did not reach keep the amount and rate they had; writing them would put
        // this advance's rate on an invoice it did not pay.
        if (!datos[k].Alcanzada) continue;
        const int r = filas[k];
        g->setCell(cdAplicado, r, Formato(antes[k] + datos[k].Aplicado));
        g->setCell(cdEsAnticipo, r, QStringLiteral("-1"));
        g->setCell(cdTipoCambioAnticipo, r, tasa.toShortString(0));
    }
    return aplicado;
}

// Undoes the supplier's application: its ledger lines, the accumulated value and the three cells
// that distribuyeEnFilas writes. All of them have to go together, or the next distribution would
// add to amounts whose movements no longer exist. Other suppliers' rows are untouched.
void TfrmAltaPolizaDiario::QuitarMovimientosAnticipo() {
    const Grid *c = ui->grdConta;
    const int proveedor = IDProveedorSel;
    ValorAnticiposAplicados = Currency();
    QuitarMovimientos([c, proveedor](int r) {
        return c->cell(ccDocumento, r).trimmed().toUpper() == u"ANT" && entero(c->cell(ccIDDocumento, r)) == proveedor;
    });
    Grid *g = ui->grdPolizaDoc;
    for (int r = 1; r < g->rowCount(); ++r)
        if (g->cell(cdTipoPol, r).trimmed().toUpper() == u"ANT" && entero(g->cell(cdIDProveedor, r)) == proveedor)
            for (int col : {int(cdAplicado), int(cdEsAnticipo), int(cdTipoCambioAnticipo)}) g->setCell(col, r, QString());
}

// Applies the checked advances in grid order and then generates the movements once for all of
// them. Distribution comes first because the movements are built from the applied amounts in the
// document rows. On an error the application is removed again, so rows and ledger lines do not
// disagree.
void TfrmAltaPolizaDiario::btnAplicarAnticiposClick() {
    auto *u = ui.get();
    if (ModoModificar && IDPoliza == 0) {
        qv::ui::message(kRefusaConsulta);
        return;
    }
    Tipo = TipoDocumento::AplicacionAnticipo;
    TipoMovimiento = QStringLiteral("Cargo");
    CodigoDocumento = QStringLiteral("ANT");
    IDDocumentoActual = IDProveedorSel;
    Doc.descripcion = DisplayProveedor;
    HayError = false;
    TextoError.clear();
    Currency suma;
    // The earlier application is taken out before the new one, so applying again replaces it
    // instead of adding to it. The removal also resets ValorAnticiposAplicados, which the loop
    // below builds up.
    QuitarMovimientosAnticipo();
    const Grid *a = u->grdAnticipos;
    for (int r = 1; r < a->rowCount(); ++r) {
        if (!a->hasCheckBox(caCheck, r) || !a->isChecked(caCheck, r)) continue;
        const Currency saldo = Importe(a->cell(caSaldo, r));
        IDAnticipoSel = entero(a->cell(caIDAnticipo, r));
        TipoCambioAnticipoSel = tasaDe(a->cell(caTipoCambio, r));
        if (saldo > Currency()) suma += distribuyeEnFilas(saldo, TipoCambioAnticipoSel);
    }
    if (suma > Currency()) {
        GenerarMovimientos();
        if (HayError) {
            QuitarMovimientosAnticipo();
            qv::ui::message(TextoError.trimmed().isEmpty() ? QStringLiteral("Error en los datos") : TextoError);
            return;
        }
        // Records the last row of the movement grid as the end of this group of lines, after the
        // movements have been added.
        Separadores.append(u->grdConta->rowCount() - 1);
    }
    if (HayError) {
        QuitarMovimientosAnticipo();
        qv::ui::message(TextoError.trimmed().isEmpty() ? QStringLiteral("Error en los datos") : TextoError);
        return;
    }
    LimpiarAnticipos();
}

// Builds the ledger lines from the applied amounts in the document rows: a cargo to the supplier
// per invoice, the fluctuation, the exchange gain or loss, and one abono to the advance account.
// Needs distribuyeEnFilas to have run; a refusal is reported through HayError and TextoError.
void TfrmAltaPolizaDiario::MovimientosAnticipo() {
    if (IDCtaProveedorSel <= 0 || IDCtaAnticipoSel <= 0) {
        HayError = true;
        TextoError += QStringLiteral("No están seleccionadas las cuentas del proveedor o del anticipo. ");
        return;
    }
    // The exchange accounts are demanded only when the advance carries a rate. The three checks
    // accumulate their texts, so the user sees all the missing accounts at once.
    if (TipoCambioAnticipoSel > Rate()) {
        if (IDCtaFlucProvSel <= 0) {
            HayError = true;
            TextoError += QStringLiteral("No se encontró la subcuenta de Fluctuación del Proveedor. ");
        }
        if (IDSubCtaPerdidaCambiaria <= 0) {
            HayError = true;
            TextoError += QStringLiteral("No se encontró la subcuenta de Fluctuación de Pérdida Cambiaria. ");
        }
        if (IDSubCtaGananciaCambiaria <= 0) {
            HayError = true;
            TextoError += QStringLiteral("No se encontró la subcuenta de Fluctuación de Ganancia Cambiaria. ");
        }
        if (HayError) return;
    }
    // Set here too because AplicarAnticipo does not set IDDocumentoActual, and
    // QuitarMovimientosAnticipo finds the lines again by this code and supplier id.
    CodigoDocumento = QStringLiteral("ANT");
    IDDocumentoActual = IDProveedorSel;
    const QString descripcion = DisplayProveedor;
    const Grid *g = ui->grdPolizaDoc;
    Currency f, p;
    QString referencia;
    const QString numProveedor = func->NumCuentaPorID(IDCtaProveedorSel);
    for (int r = 1; r < g->rowCount(); ++r) {
        if (g->cell(cdTipoPol, r).trimmed().toUpper() != u"ANT" || entero(g->cell(cdIDProveedor, r)) != IDProveedorSel)
            continue;
        referencia = g->cell(cdReferencia, r);
        const Currency aplicado = Importe(g->cell(cdAplicado, r));
        const Rate tasaFactura = tasaDe(g->cell(cdTipoCambioFac, r));
        if (aplicado <= Currency() || entero(g->cell(cdIDFactura, r)) <= 0) continue;
        // f gathers what the invoices are worth in pesos above their applied amount: 100 applied
        // at a rate of 20 adds 100 × 20 − 100 = 1,900.
        if (!enPesos(g->cell(cdTipoMoneda, r))) f += aplicado * tasaFactura - aplicado;
        p += aplicado;
        // The reference to the source document is not among the arguments of AgregarMovimiento, so
        // it is set before each call.
        RefDocumentoActual = entero(g->cell(cdIDDocumentoRef, r));
        AgregarMovimiento(numProveedor, referencia, IDCtaProveedorSel, aplicado, Currency(), tasaFactura, descripcion);
    }
    if (p <= Currency()) {
        HayError = true;
        TextoError += QStringLiteral(" No tiene importe aplicado para el anticipo, verifique. ");
        return;
    }
    // The advances at the rates they were paid at, as they were spread.
    const Currency v = ValorAnticiposAplicados;
    if (f > Currency()) {
        AgregarMovimiento(func->NumCuentaPorID(IDCtaFlucProvSel), QString(), IDCtaFlucProvSel, f, Currency(), Rate(),
                          QStringLiteral("Fluct.") + descripcion);
        // The difference that makes the lines balance. With p = 100, f = 1,900 and advances worth
        // v = 1,900, d is 100: a gain, and cargos of 2,000 meet abonos of 100 + 1,900. With v =
        // 2,100, d is −100 and the loss goes in as a cargo of 100, giving 2,100 on both sides.
        const Currency d = p + f - v;
        if (d > Currency())
            AgregarMovimiento(func->NumCuentaPorID(IDSubCtaGananciaCambiaria), QString(), IDSubCtaGananciaCambiaria,
                              Currency(), d, Rate(), QStringLiteral("Ganancia en Moneda Extranjera"));
        else if (d < Currency())
            AgregarMovimiento(func->NumCuentaPorID(IDSubCtaPerdidaCambiaria), QString(), IDSubCtaPerdidaCambiaria, -d,
                              Currency(), Rate(), QStringLiteral("Pérdida en Moneda Extranjera"));
    }
    // The advance is credited for the value that was spread, and for the applied sum if no value
    // was accumulated. The line carries the reference of the last supplier row read.
    AgregarMovimiento(func->NumCuentaPorID(IDCtaAnticipoSel), referencia, IDCtaAnticipoSel, Currency(),
                      v > Currency() ? v : p, TipoCambioAnticipoSel, descripcion);
}

// Applies a given amount without going through the advances grid, looking up or creating the
// advance account first. It uses the rate already in TipoCambioAnticipoSel, so that must be set
// beforehand. An amount of zero or less just removes the earlier application.
void TfrmAltaPolizaDiario::AplicarAnticipo(Currency importe) {
    Tipo = TipoDocumento::AplicacionAnticipo;
    TipoMovimiento = QStringLiteral("Cargo");
    CodigoDocumento = QStringLiteral("ANT");
    Doc.descripcion = DisplayProveedor;
    IDCtaAnticipoSel = func->BuscaOAltaCuentaAnticipo(QStringLiteral("Proveedor"), IDProveedorSel);
    HayError = false;
    TextoError.clear();
    QuitarMovimientosAnticipo();
    if (importe <= Currency()) return;
    if (distribuyeEnFilas(importe, TipoCambioAnticipoSel) <= Currency()) return;
    GenerarMovimientos();
    if (HayError) {
        QuitarMovimientosAnticipo();
        qv::ui::message(TextoError.trimmed().isEmpty() ? QStringLiteral("Error en los datos") : TextoError);
    }
}

// Gives the full invoice total for a document row, once supplier invoices have been sent. The
// heading row and rows outside the grid get an empty hint.
QString TfrmAltaPolizaDiario::HintTotal(int fila) {
    const Grid *g = ui->grdPolizaDoc;
    if (!HintFacturaProveedor || fila < 1 || fila >= g->rowCount()) return QString();
    return QStringLiteral("Total Fac: ") + Formato(Importe(g->cell(cdTotalFactura, fila)));
}
