/*
 * Keeps the invoices being paid in a grid whose hidden columns carry the ids, rates and flags the
 * posting needs. Applying a selection sends each invoice through agregaFactura, which takes its
 * proposed amount off the money still available before the next one is looked at. Selecting,
 * editing and deleting end in grdFacturasEditingDone, which adds up again the three sums that
 * total() reads and then has the payment window recompute its remaining balance. At save time
 * Filas reads the cells again for valida and for contabiliza, so a correction has to be in the
 * grid to reach the posting.
 */
#include "payments/TfrmPagoFacturas.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Grid.h"
#include "ui_TfrmPagoFacturas.h"

#include <QHeaderView>
#include <QStyledItemDelegate>

using qv::Currency;
using namespace qv::payments;

QV_REGISTRA_PANEL_PAGO(TfrmPagoFacturas, 1, QStringLiteral("Proveedores de Bienes"),
                       QStringLiteral("Proveedores de Servicios"))

namespace {

// Positions matter: cFecha to cIDProveedor are written as one run in agregaFactura, and
// MuestraColumnasCambio hides whatever lies beyond cPagado or cPerdida. A column inserted in the
// middle also needs its heading in kTitulosFacturas and its value in that run.
enum Col {
    cFecha = 1,
    cNumero,
    cTotal,
    cSaldo,
    cPagado,
    cFluct,
    cPerdida,
    cIDFactura,
    cSubCtaIVA,
    cIVA,
    cEnDolares,
    cEnPesos,
    cTipoCambio,
    cIDProveedor,
    cIDCta,
    cIDCtaDlls,
    cIDRFC,
    cSaldoDlls,
    cPagarDlls,
    cFluctFactura,
    cIVAPesos,
    NumColumnas
};

const QStringList kTitulosFacturas = {QString(),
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
                                      QStringLiteral("IDCtaProveedorDlls"),
                                      QStringLiteral("IDRFC"),
                                      QStringLiteral("Saldo Dlls"),
                                      QStringLiteral("Importe a Pagar Dlls"),
                                      QStringLiteral("Fluct. factura"),
                                      QStringLiteral("IVA factura M.N.")};

// A cell as an amount, blank and unreadable text as 0 (live totals; the save
// reads the same cells strictly first).
Currency montoCelda(const qv::ui::Grid *g, int c, int r) {
    qv::LecturaTolerante tolerante;
    return qv::ui::importeDe(g, c, r);
}
// Written to cEnDolares and cEnPesos; readers compare with "-1", while an empty cell means that no
// currency was recorded.
QString bandera(bool b) {
    return b ? QStringLiteral("-1") : QStringLiteral("0");
}

// Opens an editor only in the cells the panel allows, and revalues the row
// once the edited value is in the grid.
class EditorFacturas : public QStyledItemDelegate {
public:
    EditorFacturas(TfrmPagoFacturas *p, QObject *parent) : QStyledItemDelegate(parent), p_(p) {}
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override {
        if (!p_->grdFacturasCanEditCell(index.row(), index.column())) return nullptr;
        return QStyledItemDelegate::createEditor(parent, option, index);
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override {
        // The base class writes the cell first, since grdFacturasEditCellDone reads the new amount
        // back from the grid. The row number is copied out because a QModelIndex should not be
        // kept beyond the call.
        QStyledItemDelegate::setModelData(editor, model, index);
        const int fila = index.row();
        qv::ui::capturaNumerica(p_, [this, fila] { p_->grdFacturasEditCellDone(fila); });
    }

private:
    TfrmPagoFacturas *p_;
};

}  // namespace

TfrmPagoFacturas::TfrmPagoFacturas(QWidget *parent, MarcoPago &marco)
    : QGroupBox(parent), ui(std::make_unique<Ui::TfrmPagoFacturas>()), marco_(marco) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("gbxDetPagoFacturas"));
    qv::ui::anchoDeImportes(this);
    PreparaGrid();
    ui->grdFacturas->setItemDelegate(new EditorFacturas(this, ui->grdFacturas));
    connect(ui->btnSeleccionarFacturas, &QPushButton::clicked, this,
            qv::ui::conCapturaNumerica(this, [this] { btnSeleccionarFacturasClick(); }));
    connect(ui->btnEliminar, &QPushButton::clicked, this, [this] { btnEliminarClick(); });
    qv::ui::enterClicks(ui->btnSeleccionarFacturas);
    qv::ui::onEnter(ui->lbxFacturas, [this] { ui->btnSeleccionarFacturas->click(); });
}

TfrmPagoFacturas::~TfrmPagoFacturas() = default;

void TfrmPagoFacturas::PreparaGrid() {
    qv::ui::Grid *g = ui->grdFacturas;
    g->clear();
    g->setColCount(NumColumnas);
    g->setRowCount(2);
    g->setFixedRows(1);
    g->setRow(0, kTitulosFacturas);
    g->horizontalHeader()->setVisible(false);
    g->verticalHeader()->setVisible(false);
    g->verticalHeader()->setDefaultSectionSize(20);
    g->setColWidth(0, 22);
    g->addCheckBox(0, 1, false);
    MuestraColumnasCambio(false);
}

void TfrmPagoFacturas::MuestraColumnasCambio(bool mostrar) {
    qv::ui::Grid *g = ui->grdFacturas;
    const QList<int> anchos =
        mostrar ? QList<int>{80, 100, 90, 90, 110, 100, 100} : QList<int>{110, 110, 110, 110, 110};
    for (int c = 1; c < NumColumnas; ++c) g->setColHidden(c, c > (mostrar ? cPerdida : cPagado));
    for (int i = 0; i < anchos.size(); ++i) g->setColWidth(i + 1, anchos[i]);
    ui->edtFlucCambFac->setVisible(mostrar);
    ui->edtUtilidadPerFac->setVisible(mostrar);
}

QWidget *TfrmPagoFacturas::primerControl() {
    return ui->lbxFacturas;
}

bool TfrmPagoFacturas::grdFacturasCanEditCell(int fila, int columna) const {
    return fila >= 1 && (columna == 0 || columna == cPagado || columna == cPerdida);
}

// Reads the stored sums, not the cells, so it is up to date once grdFacturasEditingDone has run
// after a change. With 1,000 in invoices, 50 of fluctuation and -20 of gain or loss, a peso
// account gives 1,030 and a dollar one 1,000.
Currency TfrmPagoFacturas::total() const {
    // Fluctuation and gain or loss count towards the payment only when the
    // account is in pesos (they are pesos; a dollar account pays W alone).
    return marco_.pago().enPesos() ? TotalFacturas + FluctuacionFacturas + UtilidadPerdidaFacturas : TotalFacturas;
}

void TfrmPagoFacturas::limpia() {
    PreparaGrid();
    TotalFacturas = FluctuacionFacturas = UtilidadPerdidaFacturas = Currency();
    for (QLineEdit *e : {ui->edtTotalFac, ui->edtFlucCambFac, ui->edtUtilidadPerFac}) e->clear();
}

void TfrmPagoFacturas::beneficiarioCambio() {
    const Pago &p = marco_.pago();
    QStringList numeros, ids;
    // Both lists are filled together and share their index; btnSeleccionarFacturasClick relies on
    // it to find the id of a selected line.
    FacturasPendientesProveedor(pendientes_, p.IDProveedor, numeros, ids);
    qv::ui::Lista(ui->lbxFacturas).assign(numeros);
    lbxFacturasID.assign(ids);
}

// --- Adding invoices --------------------------------------------------------

void TfrmPagoFacturas::btnSeleccionarFacturasClick() {
    Pago &p = marco_.pago();
    qv::ui::Grid *g = ui->grdFacturas;
    if (g->rowCount() == 2 && g->cell(cNumero, 1).trimmed().isEmpty()) MuestraColumnasCambio(false);
    // The rate is stored first because agregaFactura takes it from the payment, not from the
    // window.
    p.TipoCambio = marco_.TipoCambioCapturado();
    marco_.CalculaSaldoPorAplicar();
    Currency R = marco_.SaldoPorAplicar();
    // R is the money left to distribute and RD its value in dollars. An overspent payment counts
    // as nothing left. On a peso account with 1,800.00 left at a rate of 18, RD is 100.00; without
    // a rate it stays 0, which avoids dividing by zero.
    if (R < Currency()) R = Currency();
    Currency RD = p.enPesos() && p.TipoCambio > Currency() ? R / p.TipoCambio : Currency();
    for (int i = 0; i < ui->lbxFacturas->count(); ++i) {
        if (!ui->lbxFacturas->item(i)->isSelected()) continue;
        // A refusal ends the whole selection, while invoices added before it stay in the grid.
        if (!agregaFactura(lbxFacturasID.item(i).toInt(), R, RD)) break;
    }
    if (g->rowCount() < 2) g->setRowCount(2);
    grdFacturasEditingDone();
}

// Adds one invoice as a row. True also covers an invoice that was skipped, as a duplicate or
// because the query found nothing; false follows a message to the user and stops the caller's
// loop. R and RD are the caller's own running amounts, updated through restaPropuesta.
bool TfrmPagoFacturas::agregaFactura(int idFactura, Currency &R, Currency &RD) {
    Pago &p = marco_.pago();
    qv::ui::Grid *g = ui->grdFacturas;
    for (int r = 1; r < g->rowCount(); ++r)
        if (g->cell(cIDFactura, r).toInt() == idFactura && idFactura > 0) return true;
    qv::db::Query &q = qry->FacturasProvID;
    q.close();
    q.bind(QStringLiteral("pIDProveedor"), p.IDProveedor).bind(QStringLiteral("pIDFactura"), idFactura);
    q.open();
    if (q.isEmpty()) return true;
    const QString numero = q.field(QStringLiteral("numfaccomp")).asString();
    const bool enDolares = q.field(QStringLiteral("tipomoneda")).asString() == QStringLiteral("Dólares");
    const QDate fecha = q.field(QStringLiteral("fechafactura")).asDate();
    const QDate pago = p.FechaCaptura.date();
    if (fechaPosterior(fecha, pago)) {
        qv::ui::message(QStringLiteral("La fecha de la factura es mayor a la del cheque. Factura: ") + numero);
        return false;
    }
    const Currency F = q.field(QStringLiteral("tipocambio")).asCurrency();
    // A dollar invoice from another month needs its own rate. One dated in March with rate 0 is
    // refused in an April payment but passes this check in a March one.
    if ((fecha.year() != pago.year() || fecha.month() != pago.month()) && enDolares && F <= Currency()) {
        qv::ui::message(QStringLiteral("Falta el tipo de cambio del mes anterior, verifique"));
        return false;
    }
    const CasoMoneda caso = casoMoneda(enDolares, p.enPesos());
    if (caso == CasoMoneda::DP || caso == CasoMoneda::PD) MuestraColumnasCambio(true);
    if (caso != CasoMoneda::PP && p.TipoCambio <= Currency()) {
        qv::ui::message(QStringLiteral("Debe capturar el tipo de cambio del día de pago"));
        if (QWidget *t = window()->findChild<QWidget *>(QStringLiteral("edtTipoCambio"))) t->setFocus();
        return false;
    }
    const Currency total = q.field(QStringLiteral("totalpagar")).asCurrency();
    const Currency saldo = q.field(QStringLiteral("saldoapagar")).asCurrency();
    const Currency iva = q.field(QStringLiteral("iva")).asCurrency();
    const Currency fluctFactura = enDolares ? q.field(QStringLiteral("fluctuacion")).asCurrency() : Currency();
    // The supplier comes from the invoice record, and it is this id, not the payment's, that
    // selects the accounts and RFC below.
    const int idProveedor = q.field(QStringLiteral("idproveedor")).asInteger();
    q.close();

    QString subCtaIVA;
    qv::db::Query &c = qry->CuentaIVADoc;
    c.close();
    c.bind(QStringLiteral("pIDDocumento"), idFactura)
        .bind(QStringLiteral("pNomDocumento"), QStringLiteral("Fac"))
        .bind(QStringLiteral("pNomCtaMayorFijo"), QStringLiteral("IVA POR RECUPERAR"));
    c.open();
    if (!c.isEmpty()) subCtaIVA = c.field(QStringLiteral("nomcuentafijo")).asString();
    // A dollar invoice's IVA in pesos is what its entry charged to IVA por
    // recuperar (its lines' IVA, each converted on its own).
    Currency ivaPesos;
    // Starts at the line just read, so the first one is counted too. Charges of 160.00 and 80.00
    // beside a 20.00 line of another type give 240.00; a peso invoice keeps 0.
    if (enDolares)
        for (; !c.eof(); c.next())
            if (c.field(QStringLiteral("tipomovimiento")).asString().trimmed() == QLatin1String("Cargo"))
                ivaPesos += c.field(QStringLiteral("importe")).asCurrency();
    c.close();

    // The proposal is worked out from what earlier invoices left over and then deducted, so the
    // order of the list decides which invoices draw on the money first.
    const PropuestaFila pr = proponeFila(caso, R, RD, saldo, p.TipoCambio, F, fluctFactura, total);
    restaPropuesta(caso, pr, p.TipoCambio, R, RD);

    int fila = g->rowCount() - 1;
    if (!(g->rowCount() == 2 && g->cell(cNumero, 1).trimmed().isEmpty())) fila = g->addRow();
    g->removeCheckBox(0, fila);
    g->addCheckBox(0, fila, false);
    const auto m = [](Currency v) { return qv::conMascara(v); };
    // Fourteen values in Col order, from column 1 up to cIDProveedor; the remaining hidden cells
    // are set one by one further down.
    g->setRow(fila,
              {fecha.toString(QStringLiteral("dd/MM/yyyy")), numero, m(total), m(saldo), m(pr.W), m(pr.fluctuacion),
               m(pr.perdidaUtilidad), QString::number(idFactura), subCtaIVA, m(iva), bandera(enDolares),
               bandera(p.enPesos()), qv::conMascara(F, 4), QString::number(idProveedor)},
              1);
    for (int col = cTotal; col <= cPerdida; ++col)
        if (QTableWidgetItem *it = g->item(fila, col)) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);

    qv::db::Query &s = qry->ProveedoresporID;
    s.close();
    s.bind(QStringLiteral("pIDProveedor"), idProveedor);
    s.open();
    int idRFC = func->BuscaRFC(s.field(QStringLiteral("rfc")).asString());
    // An id below 1 counts as not found, and the supplier id is then used instead of the RFC text.
    // The query stays open until both account ids are read.
    if (idRFC < 1) idRFC = func->BuscaOAltaRFCProveedor(idProveedor);
    g->setCell(cIDCta, fila, QString::number(s.field(QStringLiteral("idcuentacontable")).asInteger()));
    g->setCell(cIDCtaDlls, fila, QString::number(s.field(QStringLiteral("idcuentacontabledlls")).asInteger()));
    s.close();
    // The payment keeps the RFC of the last invoice added; each row has its own in cIDRFC.
    p.IDRFC = idRFC;
    g->setCell(cIDRFC, fila, QString::number(idRFC));
    g->setCell(cSaldoDlls, fila, saldo.toString(2));
    g->setCell(cPagarDlls, fila, (caso == CasoMoneda::DP ? pr.importePesosDia : pr.W).toString(2));
    g->setCell(cFluctFactura, fila, fluctFactura.toString(2));
    g->setCell(cIVAPesos, fila, ivaPesos.toString(2));
    return true;
}

// --- Editing ----------------------------------------------------------------

void TfrmPagoFacturas::grdFacturasEditCellDone(int fila) {
    qv::ui::Grid *g = ui->grdFacturas;
    if (fila >= 1 && fila < g->rowCount()) {
        const bool dolares = g->cell(cEnDolares, fila).trimmed() == QStringLiteral("-1");
        const bool pesos = g->cell(cEnPesos, fila).trimmed() == QStringLiteral("-1");
        // DP rows alone are revalued: their fluctuation and gain or loss are worked out again from
        // the amount paid, the rate typed in the window and the invoice's own rate. Other rows
        // keep their cells and just enter the new totals.
        if (casoMoneda(dolares, pesos) == CasoMoneda::DP) {
            const PropuestaFila pr =
                revaluaDP(qv::ui::importeDe(g, cPagado, fila), marco_.TipoCambioCapturado(),
                          qv::ui::importeDe(g, cTipoCambio, fila), montoCelda(g, cFluctFactura, fila),
                          qv::ui::importeDe(g, cSaldo, fila), qv::ui::importeDe(g, cTotal, fila));
            g->setCell(cFluct, fila, qv::conMascara(pr.fluctuacion));
            g->setCell(cPerdida, fila, qv::conMascara(pr.perdidaUtilidad));
        }
    }
    grdFacturasEditingDone();
}

void TfrmPagoFacturas::grdFacturasEditingDone() {
    qv::ui::Grid *g = ui->grdFacturas;
    // Summed from zero on each call, so rows added, edited or removed need no bookkeeping of their
    // own.
    TotalFacturas = FluctuacionFacturas = UtilidadPerdidaFacturas = Currency();
    for (int r = 1; r < g->rowCount(); ++r) {
        TotalFacturas += montoCelda(g, cPagado, r);
        FluctuacionFacturas += montoCelda(g, cFluct, r);
        UtilidadPerdidaFacturas += montoCelda(g, cPerdida, r);
    }
    ui->edtTotalFac->setText(qv::conMascara(TotalFacturas));
    ui->edtFlucCambFac->setText(qv::conMascara(FluctuacionFacturas));
    ui->edtUtilidadPerFac->setText(qv::conMascara(UtilidadPerdidaFacturas));
    // Comes last because total() returns the sums stored above.
    marco_.CalculaSaldoPorAplicar();
}

void TfrmPagoFacturas::btnEliminarClick() {
    qv::ui::Grid *g = ui->grdFacturas;
    // Bottom up, since removing a row moves the later ones up. With rows 2 and 3 ticked, going
    // down would put row 3 in place 2 and pass over it.
    for (int r = g->rowCount() - 1; r >= 1; --r)
        if (g->isChecked(0, r)) g->removeRowAt(r);
    if (g->rowCount() < 2) {
        g->setRowCount(2);
        g->addCheckBox(0, 1, false);
    }
    grdFacturasEditingDone();
}

// Puts a leftover into the gain or loss of one row: the first with a positive amount paid and a
// gain or loss other than zero. With 12.50 there and a resto of 0.01 it becomes 12.51. False tells
// the caller that nothing was changed.
bool TfrmPagoFacturas::ajustaCentavo(Currency resto) {
    if (UtilidadPerdidaFacturas.isZero()) return false;
    qv::ui::Grid *g = ui->grdFacturas;
    for (int r = 1; r < g->rowCount(); ++r) {
        if (montoCelda(g, cPagado, r) <= Currency() || montoCelda(g, cPerdida, r).isZero()) continue;
        g->setCell(cPerdida, r, qv::conMascara(montoCelda(g, cPerdida, r) + resto));
        grdFacturasEditingDone();
        return true;
    }
    return false;
}

// --- Save ---------------------------------------------------------------------

QVector<FilaFactura> TfrmPagoFacturas::Filas() const {
    const qv::ui::Grid *g = ui->grdFacturas;
    QVector<FilaFactura> v;
    const auto entero = [g](int c, int r) { return g->cell(c, r).trimmed().toInt(); };
    // No row is skipped here: the blank one comes back too, with ids of 0 and the substitute date
    // below.
    for (int r = 1; r < g->rowCount(); ++r) {
        FilaFactura f;
        const QString fecha = g->cell(cFecha, r).trimmed();
        f.fecha = fecha.isEmpty() ? QDate(1900, 1, 1) : QDate::fromString(fecha, QStringLiteral("dd/MM/yyyy"));
        f.numero = g->cell(cNumero, r);
        f.total = qv::ui::importeDe(g, cTotal, r);
        f.saldo = qv::ui::importeDe(g, cSaldo, r);
        f.pagado = qv::ui::importeDe(g, cPagado, r);
        f.fluctuacion = qv::ui::importeDe(g, cFluct, r);
        f.perdidaUtilidad = qv::ui::importeDe(g, cPerdida, r);
        f.idFactura = entero(cIDFactura, r);
        f.subCtaIVA = g->cell(cSubCtaIVA, r);
        f.ivaFactura = qv::ui::importeDe(g, cIVA, r);
        f.ivaPesosFactura = montoCelda(g, cIVAPesos, r);
        // Whether a currency is recorded is kept apart from which one: "0" gives monedaFactura
        // true and enDolares false, a blank cell gives false for both.
        f.monedaFactura = !g->cell(cEnDolares, r).trimmed().isEmpty();
        f.monedaPago = !g->cell(cEnPesos, r).trimmed().isEmpty();
        f.enDolares = g->cell(cEnDolares, r).trimmed() == QStringLiteral("-1");
        f.pagaEnPesos = g->cell(cEnPesos, r).trimmed() == QStringLiteral("-1");
        f.tipoCambioFactura = qv::ui::importeDe(g, cTipoCambio, r);
        f.idProveedor = entero(cIDProveedor, r);
        f.idCtaProveedor = entero(cIDCta, r);
        f.idCtaProveedorDlls = entero(cIDCtaDlls, r);
        f.idRFC = entero(cIDRFC, r);
        v << f;
    }
    return v;
}

bool TfrmPagoFacturas::valida(Pago &p) {
    const QVector<FilaFactura> filas = Filas();
    // The callback lets ValidaFacturas look up a supplier's name by invoice id. A failed check
    // without text in p.Errores still gets a general message, so the save is not refused in
    // silence.
    if (ValidaFacturas(p, filas, [](int id) { return func->NomProveedorFactura(id); })) return true;
    qv::ui::message(p.Errores.isEmpty() ? QStringLiteral("Hay errores en la captura de facturas") : p.Errores);
    return false;
}

void TfrmPagoFacturas::contabiliza(Pago &p) {
    ContabilizarFacturas(p, Filas());
}
