/*
 * Runs a supplier-advance panel inside a payment window, reading and updating the payment that
 * window shares through marco_. The typed amount is the working figure: it is converted for
 * display when the supplier's currency is not pesos, budgets the invoice worksheet and is what
 * gets posted. Choosing a supplier fills the pending-invoice list, applying the selection turns
 * invoices into worksheet rows, and editing or deleting rows recomputes the totals. Changes to the
 * amount or the rows end by asking the window to recalculate the balance left to apply.
 */
#include "payments/TfrmAnticipoProveedor.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "payments/AnticipoProveedor.h"
#include "payments/PagoFacturas.h"
#include "payments/RejillaPago.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/money/Reparto.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Grid.h"
#include "ui_TfrmAnticipoProveedor.h"

#include <QShowEvent>

using qv::Currency;
using namespace qv::payments;

QV_REGISTRA_PANEL_PAGO(TfrmAnticipoProveedor, 2, QStringLiteral("Anticipos de Proveedores de Bienes"),
                       QStringLiteral("Anticipos de Proveedores de Servicios"))

namespace {

// Columns of the worksheet.
enum ColAnticipo {
    // Column 0 holds the check box. The unnamed positions 9, 10 and 14 to 18 are filled too, by
    // order alone, so these numbers, the titles and the row list in btnAplicarFacAntiClick have to
    // change together.
    aFecha = 1,
    aNumero = 2,
    aImporte = 3,
    aSaldo = 4,
    aPagado = 5,
    aFluct = 6,
    aUtilidad = 7,
    aIDFactura = 8,
    aDolares = 11,
    aEnPesos = 12,
    aTipoCambio = 13,
    aColumnas = 19
};

// One title per column, 19 in all to match aColumnas; the empty first one sits over the check
// boxes.
const QStringList kTitulosAnticipo = {QString(),
                                      QStringLiteral("Fecha"),
                                      QStringLiteral("No. Documento"),
                                      QStringLiteral("Importe"),
                                      QStringLiteral("Saldo actual"),
                                      QStringLiteral("Importe pagado"),
                                      QStringLiteral("Fluct.Camb."),
                                      QStringLiteral("Perd./Ut.Camb."),
                                      QStringLiteral("idfactura"),
                                      QStringLiteral("Subcuenta de IVA"),
                                      QStringLiteral("IVA factura"),
                                      QStringLiteral("¿Es En Dólares?"),
                                      QStringLiteral("¿Se paga en pesos?"),
                                      QStringLiteral("Tipo Cambio"),
                                      QStringLiteral("IDProveedor"),
                                      QStringLiteral("IDCtaProveedor"),
                                      QStringLiteral("IDRFC"),
                                      QStringLiteral("Saldo Dlls"),
                                      QStringLiteral("Importe a Pagar Dlls")};

// Flags are kept in the grid as text, and grdFacAnticiposEditCellDone compares them with exactly
// "-1", so both places must use the same spelling.
QString banderaAnticipo(bool b) {
    return b ? QStringLiteral("-1") : QStringLiteral("0");
}

}  // namespace

TfrmAnticipoProveedor::TfrmAnticipoProveedor(QWidget *parent, MarcoPago &marco)
    : QGroupBox(parent), ui(std::make_unique<Ui::TfrmAnticipoProveedor>()), marco_(marco) {
    ui->setupUi(this);
    qv::ui::anchoDeImportes(this);
    PreparaGrid();
    // After a cell edit the row is revalued first and the totals are added up second, because the
    // totals read the exchange cells that the first step rewrites.
    ui->grdFacAnticipos->setItemDelegate(
        new EditorImportePago(ui->grdFacAnticipos, this, {aPagado, aUtilidad}, [this](int fila) {
            grdFacAnticiposEditCellDone(fila);
            grdFacAnticiposEditingDone();
        }));
    const auto cn = [this](auto f) { return qv::ui::conCapturaNumerica(this, f); };
    connect(ui->edtImporteAnticipo, &QLineEdit::editingFinished, this, cn([this] { edtImporteAnticipoExit(); }));
    connect(ui->btnAplicarFacAnti, &QPushButton::clicked, this, cn([this] { btnAplicarFacAntiClick(); }));
    connect(ui->btnEliminarFacAnti, &QPushButton::clicked, this, [this] { btnEliminarFacAntiClick(); });
    qv::ui::onEnter(ui->edtImporteAnticipo, cn([this] { edtImporteAnticipoExit(); }));
    // Enter in the list clicks the button instead of calling the handler, so it takes the same
    // wrapped path as the mouse.
    qv::ui::onEnter(ui->lbxFacAnticipos, [this] { ui->btnAplicarFacAnti->click(); });
    qv::ui::enterClicks(ui->btnAplicarFacAnti);
    // These start hidden: showEvent decides on the converted amount, and btnAplicarFacAntiClick
    // shows the two exchange totals once a dollar invoice is to be paid in pesos.
    ui->edtImporteAnticipo2->hide();
    ui->lblImporteAnticipo2->hide();
    ui->edtFlucCambAnti->hide();
    ui->edtUtilidadPerAnti->hide();
}

// Defined here because the unique_ptr members need the complete Ui and Query types, which the
// header only declares.
TfrmAnticipoProveedor::~TfrmAnticipoProveedor() = default;

QWidget *TfrmAnticipoProveedor::primerControl() {
    return ui->edtImporteAnticipo;
}

// An id of 0 or less, meaning no currency is set, counts as pesos. Any currency whose trimmed name
// is not "Pesos" gives true, not dollars alone.
bool TfrmAnticipoProveedor::proveedorEnDolares() const {
    const int id = marco_.pago().IDMonedaProveedor;
    return id > 0 && func->TipoMonedaPorID(id).trimmed() != u"Pesos";
}

// The caption, the amount labels and the converted amount follow the kind,
// the bank account and the supplier chosen in the header.
void TfrmAnticipoProveedor::showEvent(QShowEvent *event) {
    QGroupBox::showEvent(event);
    // Spontaneous show events come from the window system, for instance on restoring a minimised
    // window; the labels are refreshed only when the program itself shows the panel.
    if (event->spontaneous()) return;
    const Pago &p = marco_.pago();
    setTitle(QStringLiteral("Anticipo a Proveedores ") + p.TipoProducto);
    ui->lblImporteAnticipo->setText(QStringLiteral("Total Anticipo (") + p.SimboloMoneda + QLatin1Char(')'));
    const bool dolares = proveedorEnDolares();
    ui->edtImporteAnticipo2->setVisible(dolares);
    ui->lblImporteAnticipo2->setVisible(dolares);
    if (dolares)
        ui->lblImporteAnticipo2->setText(QStringLiteral("Total Anticipo (") +
                                         func->SimboloMoneda(func->TipoMonedaPorID(p.IDMonedaProveedor)) +
                                         QLatin1Char(')'));
}

void TfrmAnticipoProveedor::PreparaGrid() {
    qv::ui::Grid *g = ui->grdFacAnticipos;
    g->clear();
    g->setColCount(aColumnas);
    // The grid keeps a title row and one blank row. btnAplicarFacAntiClick recognises that blank
    // row by its empty number and fills it before appending others.
    g->setRowCount(2);
    g->setFixedRows(1);
    g->setRow(0, kTitulosAnticipo);
    g->horizontalHeader()->setVisible(false);
    g->verticalHeader()->setVisible(false);
    g->setColWidth(0, 25);
    for (int c = aFecha; c <= aPagado; ++c) g->setColWidth(c, 110);
    for (int c = aFluct; c < aColumnas; ++c) g->setColHidden(c, true);
    g->addCheckBox(0, 1, false);
}

// Reads the box afresh instead of TotalAnticipo, so the result follows the text on screen even if
// the exit handler has not run. The tolerant-reading guard lasts until the function returns.
Currency TfrmAnticipoProveedor::total() const {
    qv::LecturaTolerante tolerante;
    return qv::ui::importeDe(ui->edtImporteAnticipo);
}

void TfrmAnticipoProveedor::limpia() {
    PreparaGrid();
    ui->lbxFacAnticipos->clear();
    // The ids are cleared with the visible list because the two are matched by position.
    lbxFacAnticiposID.clear();
    TotalAnticipo = Currency();
    for (QLineEdit *e : {ui->edtImporteAnticipo, ui->edtImporteAnticipo2, ui->edtTotalFacAnti, ui->edtFlucCambAnti,
                         ui->edtUtilidadPerAnti})
        e->clear();
}

// Numbers and ids arrive in the same order and go into two parallel lists; entry i of one belongs
// to entry i of the other, which is how an invoice is later looked up by id.
void TfrmAnticipoProveedor::beneficiarioCambio() {
    QStringList numeros, ids;
    FacturasPendientesProveedor(pendientes_, marco_.pago().IDProveedor, numeros, ids);
    qv::ui::Lista(ui->lbxFacAnticipos).assign(numeros);
    lbxFacAnticiposID.assign(ids);
}

void TfrmAnticipoProveedor::edtImporteAnticipoExit() {
    Pago &p = marco_.pago();
    p.TipoCambio = marco_.TipoCambioCapturado();
    TotalAnticipo = qv::ui::importeDe(ui->edtImporteAnticipo);
    // Paying in pesos divides by the rate: 17,000.00 at 17 shows 1,000.00. Otherwise the amount is
    // converted to pesos. With no positive rate the division is skipped and the converted amount
    // stays at zero.
    if (proveedorEnDolares()) {
        Currency convertido;
        if (!p.enPesos())
            convertido = qv::enPesos(TotalAnticipo, p.TipoCambio);
        else if (p.TipoCambio > Currency())
            convertido = TotalAnticipo / p.TipoCambio;
        ui->edtImporteAnticipo2->setText(qv::conMascara(convertido));
    }
    // Setting the text from code does not emit editingFinished, so rewriting the amount with its
    // mask does not call this handler again.
    ui->edtImporteAnticipo->setText(qv::conMascara(TotalAnticipo));
    marco_.CalculaSaldoPorAplicar();
}

// Adds a worksheet row for each selected invoice not yet there, working out how much of it the
// advance covers, and refreshes the totals at the end.
void TfrmAnticipoProveedor::btnAplicarFacAntiClick() {
    Pago &p = marco_.pago();
    qv::ui::Grid *g = ui->grdFacAnticipos;
    // Goes back to the plain layout first; the loop widens it again when it meets a dollar invoice
    // paid in pesos.
    for (int c = aFecha; c <= aPagado; ++c) g->setColWidth(c, 110);
    for (int c = aFluct; c < aColumnas; ++c) g->setColHidden(c, true);
    ui->edtFlucCambAnti->hide();
    ui->edtUtilidadPerAnti->hide();
    p.TipoCambio = marco_.TipoCambioCapturado();
    const bool sePagaEnPesos = p.enPesos();
    marco_.CalculaSaldoPorAplicar();
    const Currency T = p.TipoCambio;
    Currency presupuesto = total();
    // The same budget in dollars, needed only when paying in pesos: 17,000 at 17 gives 1,000. The
    // test on the rate prevents a division by zero.
    Currency presupuestoDlls = sePagaEnPesos && T > Currency() ? presupuesto / T : Currency();
    for (int i = 0; i < ui->lbxFacAnticipos->count(); ++i) {
        if (!ui->lbxFacAnticipos->item(i)->isSelected()) continue;
        const QString numero = ui->lbxFacAnticipos->item(i)->text();
        bool yaEsta = false;
        // An invoice already in the worksheet is recognised by its number and skipped, so applying
        // the same selection twice adds no second row.
        for (int r = 1; r < g->rowCount(); ++r) yaEsta = yaEsta || g->cell(aNumero, r) == numero;
        if (yaEsta) continue;
        const int idFactura = lbxFacAnticiposID.item(i).toInt();
        qv::db::Query &q = qry->FacturasProvID;
        q.close();
        q.bind(QStringLiteral("pIDProveedor"), p.IDProveedor).bind(QStringLiteral("pIDFactura"), idFactura);
        q.open();
        if (q.isEmpty()) continue;
        const bool enDolares = q.field(QStringLiteral("tipomoneda")).asString() == QStringLiteral("Dólares");
        const Currency TF = q.field(QStringLiteral("tipocambio")).asCurrency();
        const bool dolaresDesdePesos = enDolares && sePagaEnPesos;
        if (dolaresDesdePesos) {
            const QList<int> anchos{80, 100, 90, 90, 110, 100, 100};
            // The seven widths cover columns 1 to 7, aFecha to aUtilidad, including the two
            // exchange columns shown just below.
            for (int c = 0; c < anchos.size(); ++c) g->setColWidth(aFecha + c, anchos[c]);
            g->setColHidden(aFluct, false);
            g->setColHidden(aUtilidad, false);
            ui->edtFlucCambAnti->show();
            ui->edtUtilidadPerAnti->show();
        }
        // A dollar invoice needs a positive rate even when the account is not in pesos. The rate
        // box belongs to the enclosing window, so it is searched for by object name and may not be
        // found.
        if (enDolares && T <= Currency()) {
            q.close();
            qv::ui::message(QStringLiteral("Debe capturar el tipo de cambio del día"));
            if (QWidget *t = window()->findChild<QWidget *>(QStringLiteral("edtTipoCambio"))) t->setFocus();
            return;
        }
        // The fields are copied to locals before the query is closed, since the row is built only
        // after another query has run.
        const QDate fecha = q.field(QStringLiteral("fechafactura")).asDate();
        const Currency importe = q.field(QStringLiteral("totalpagar")).asCurrency();
        const Currency saldo = q.field(QStringLiteral("saldoapagar")).asCurrency();
        const Currency iva = q.field(QStringLiteral("iva")).asCurrency();
        q.close();
        QString subCtaIVA;
        qv::db::Query &c = qry->CuentaIVADoc;
        c.close();
        c.bind(QStringLiteral("pIDDocumento"), idFactura)
            .bind(QStringLiteral("pNomDocumento"), QStringLiteral("Fac"))
            .bind(QStringLiteral("pNomCtaMayorFijo"), QStringLiteral("IVA POR RECUPERAR"));
        c.open();
        if (!c.isEmpty()) subCtaIVA = c.field(QStringLiteral("nomcuentafijo")).asString();
        c.close();
        const CoberturaAnticipo k = cubreFacturaAnticipo(dolaresDesdePesos, saldo, T, TF, presupuesto, presupuestoDlls);
        // With only the title row and a blank row, fila is 1 and that row is reused; otherwise a
        // new row is appended with its own check box.
        int fila = g->rowCount() - 1;
        if (!(g->rowCount() == 2 && g->cell(aNumero, 1).trimmed().isEmpty())) {
            fila = g->addRow();
            g->addCheckBox(0, fila, false);
        }
        // The 18 values go into columns 1 to 18 in this order. The invoice's own rate is stored
        // with four decimals because later edits revalue the row from that cell.
        g->setRow(fila,
                  {fecha.toString(QStringLiteral("dd/MM/yyyy")), numero, qv::conMascara(importe), qv::conMascara(saldo),
                   qv::conMascara(k.Importe), qv::conMascara(k.Fluctuacion), qv::conMascara(k.UtilidadPerdida),
                   QString::number(idFactura), subCtaIVA, qv::conMascara(iva), banderaAnticipo(enDolares),
                   banderaAnticipo(sePagaEnPesos), qv::conMascara(TF, 4), QString::number(p.IDProveedor),
                   QString::number(p.IDCtaProveedor), QString::number(p.IDRFC), saldo.toString(2),
                   qv::conMascara(dolaresDesdePesos ? k.Importe * T : k.Importe)},
                  aFecha);
    }
    grdFacAnticiposEditingDone();
}

// Below the title row, only the check box, the paid amount and the exchange gain or loss accept
// input.
bool TfrmAnticipoProveedor::grdFacAnticiposCanEditCell(int fila, int columna) const {
    return fila >= 1 && (columna == 0 || columna == aPagado || columna == aUtilidad);
}

void TfrmAnticipoProveedor::grdFacAnticiposEditCellDone(int fila) {
    qv::ui::Grid *g = ui->grdFacAnticipos;
    // Only a dollar invoice paid in pesos has an exchange difference, so both flags must be "-1";
    // other rows keep their cells as they are.
    if (g->cell(aDolares, fila) != u"-1" || g->cell(aEnPesos, fila) != u"-1") return;
    // Compares the payment's current rate with the invoice's rate stored in the row, applied to
    // the paid amount now in the cell.
    const CoberturaAnticipo k = revaluaAnticipo(qv::ui::importeDe(g, aPagado, fila), marco_.pago().TipoCambio,
                                                celdaTolerante(g, aTipoCambio, fila));
    g->setCell(aFluct, fila, qv::conMascara(k.Fluctuacion));
    g->setCell(aUtilidad, fila, qv::conMascara(k.UtilidadPerdida));
}

void TfrmAnticipoProveedor::grdFacAnticiposEditingDone() {
    qv::ui::Grid *g = ui->grdFacAnticipos;
    Currency pagado, fluct, utilidad;
    // Starts at 1 to leave out the title row. The exchange totals are filled even while their
    // boxes are hidden.
    for (int r = 1; r < g->rowCount(); ++r) {
        pagado += celdaTolerante(g, aPagado, r);
        fluct += celdaTolerante(g, aFluct, r);
        utilidad += celdaTolerante(g, aUtilidad, r);
    }
    ui->edtTotalFacAnti->setText(qv::conMascara(pagado));
    ui->edtFlucCambAnti->setText(qv::conMascara(fluct));
    ui->edtUtilidadPerAnti->setText(qv::conMascara(utilidad));
    marco_.CalculaSaldoPorAplicar();
}

void TfrmAnticipoProveedor::btnEliminarFacAntiClick() {
    quitaFilasMarcadas(ui->grdFacAnticipos, aColumnas);
    // The removed rows still count in the total boxes until they are added up again.
    grdFacAnticiposEditingDone();
}

bool TfrmAnticipoProveedor::valida(Pago &p) {
    (void)qv::ui::importeDe(ui->edtImporteAnticipo);
    if (p.IDProveedor >= 1) return true;
    qv::ui::message(QStringLiteral("No ha seleccionado al proveedor, verifique"));
    // The beneficiary box is outside this panel, so it is looked up by name from the window and
    // focused only if found.
    if (QWidget *b = window()->findChild<QWidget *>(QStringLiteral("cbxBeneficiario"))) b->setFocus();
    return false;
}

// Posts the amount read from the box at this moment, with a flag telling whether the supplier's
// currency differs from pesos.
void TfrmAnticipoProveedor::contabiliza(Pago &p) {
    ContabilizarAnticipos(p, total(), proveedorEnDolares(), p.Beneficiario);
}
