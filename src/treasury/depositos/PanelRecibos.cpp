/*
 * Collects a deposit voucher from receipts entered by number. The rows live in filas, and the grid
 * is repainted from them after a change, so the sums and the save read filas and not the cells.
 * Adding a receipt spreads the voucher again; typing an amount or removing rows only redoes the
 * totals. Either way the panel ends by calling calculaSaldo, through which the window adds up its
 * panels and works out what is left of the voucher.
 */
#include "treasury/depositos/PanelRecibos.h"

#include "data/TdbmAdministrativo.h"
#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Grid.h"
#include "ui_PanelRecibos.h"

using qv::Currency;
using namespace qv::depositos;

namespace {

// The constant exists for its initializer, which enters the panel in the registry during static
// initialization, before a window builds its panels.
const bool panelRecibosRegistrado = PanelesCobranza::registra(
    {50, {QStringLiteral("Recibos")}, [](EstadoDeposito &e, QWidget *parent) -> PanelCobranza * {
         return new PanelRecibos(e, parent);
     }});

}  // namespace

PanelRecibos::PanelRecibos(EstadoDeposito &estado, QWidget *parent)
    : PanelCobranza(estado, parent), ui(std::make_unique<Ui::PanelRecibos>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    connect(u->btnEnviarAGridRec, &QPushButton::clicked, this, &PanelRecibos::btnEnviarAGridRecClick);
    connect(u->btnRepartirRec, &QPushButton::clicked, this, &PanelRecibos::btnRepartirRecClick);
    connect(u->btnQuitarLineasRec, &QPushButton::clicked, this, &PanelRecibos::btnQuitarLineasRecClick);
    qv::ui::onEnter(u->edtNumRecibo, [this] { ui->btnEnviarAGridRec->click(); });
    // cellChanged also fires while muestraFilas writes the cells; pintando_ keeps those writes
    // from being taken as typed amounts.
    connect(u->grdRecibos, &QTableWidget::cellChanged, this, [this](int fila, int col) {
        if (!pintando_ && col == colCobrado) grdRecibosEditingDone(fila);
    });
    qv::ui::Grid *g = u->grdRecibos;
    g->setColCount(numCols);
    g->setRowCount(2);
    g->setFixedRows(1);
    g->setRow(0, {QString(), QStringLiteral("Código"), QStringLiteral("Cliente"), QStringLiteral("Fecha"),
                  QStringLiteral("No. Doc."), QStringLiteral("Importe"), QStringLiteral("Saldo Actual"),
                  QStringLiteral("Importe Cobrado")});
    // One width per column of Col: the loop runs to numCols, so a new column needs its width here
    // and its heading above.
    const int anchos[] = {20, 70, 250, 80, 70, 90, 90, 100};
    for (int c = 0; c < numCols; ++c) g->setColWidth(c, anchos[c]);
    g->addCheckBox(colMarca, 1);
    g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                       QAbstractItemView::AnyKeyPressed);
}

PanelRecibos::~PanelRecibos() = default;

QWidget *PanelRecibos::primerCampo() {
    return ui->edtNumRecibo;
}

QWidget *PanelRecibos::grid() {
    return ui->grdRecibos;
}

// A refused number stays in the field for correction; an accepted one is cleared and the voucher
// is spread over the longer list.
void PanelRecibos::btnEnviarAGridRecClick() {
    const QString m = agregaRecibo(filas, ui->edtNumRecibo->text());
    if (!m.isEmpty()) return qv::ui::message(m);
    ui->edtNumRecibo->clear();
    btnRepartirRecClick();
}

// The first balance brings the voucher value and the other panels' totals up to date in the shared
// state before the spread; the second counts the amounts just given to the rows. calculaSaldo is
// empty until the window sets it, hence the tests.
void PanelRecibos::btnRepartirRecClick() {
    if (calculaSaldo) calculaSaldo();
    reparteRecibos(e, filas, tolerancias, dbmAdministrativo->CantidadTolerancia);
    muestraFilas();
    if (calculaSaldo) calculaSaldo();
}

void PanelRecibos::btnQuitarLineasRecClick() {
    if (filas.empty()) return qv::ui::message(QStringLiteral("Ya no existen más líneas por eliminar de los recibos"));
    // From the last row up, so that erasing one does not shift those still to be checked. Grid row
    // r is filas[r - 1], row 0 being the headings.
    for (int r = int(filas.size()); r >= 1; --r)
        if (ui->grdRecibos->isChecked(colMarca, r)) filas.erase(filas.begin() + (r - 1));
    muestraFilas();
    totales();
    if (calculaSaldo) calculaSaldo();
}

void PanelRecibos::grdRecibosEditingDone(int fila) {
    if (fila < 1 || fila > int(filas.size())) return;
    // Text that is not a number leaves the stored amount as it was, and the repaint below puts it
    // back in the cell.
    try {
        filas[std::size_t(fila - 1)].cobrado = qv::ui::importeDe(ui->grdRecibos, colCobrado, fila);
    } catch (const qv::TextConversionError &ex) {
        qv::ui::avisaNoNumerico(ex, this);
    }
    muestraFilas();
    totales();
    if (calculaSaldo) calculaSaldo();
}

void PanelRecibos::muestraFilas() {
    pintando_ = true;
    qv::ui::Grid *g = ui->grdRecibos;
    dimensionaRejilla(g, filas.size());
    const auto monto = [](Currency v) { return qv::conMascara(v, 2); };
    for (std::size_t i = 0; i < filas.size(); ++i) {
        const FilaRecibo &f = filas[i];
        const int r = int(i) + 1;
        g->setRow(r,
                  {QString(), QString::number(f.numRecibo), f.cliente, f.fecha.toString(QStringLiteral("dd/MM/yyyy")),
                   QString::number(f.numRecibo), monto(f.importe), monto(f.saldo), monto(f.cobrado)});
        // Stops short of colCobrado, which stays the one data column open to typing.
        for (int c = colCodigo; c < colCobrado; ++c)
            if (auto *it = g->item(r, c)) it->setFlags(it->flags() & ~Qt::ItemIsEditable);
    }
    marcasRejilla(g);
    pintando_ = false;
}

void PanelRecibos::limpia() {
    filas.clear();
    tolerancias.clear();
    ui->edtNumRecibo->clear();
    muestraFilas();
    totales();
}

void PanelRecibos::totales() {
    totalesRecibos(e, filas);
}

// The saver holds this panel and reads filas when it runs, so the panel must still exist and keep
// its rows until the save ends.
GuardadorCobranza PanelRecibos::guardador() {
    return {[](const EstadoDeposito &est) { return est.TotalRecibos > Currency(); }, false,
            [this](EstadoDeposito &est, ContabilidadCobro &c) { GuardaCobranzaRecibos(est, filas, c); }};
}

bool PanelRecibos::toleranciaValida() {
    return validaToleranciaClientes(e, filas, tolerancias, dbmAdministrativo->CantidadTolerancia);
}

// Receipts go to a fiscal account only where the company may (travel
// agencies); every row collected must name its receipt, customer and date.
bool PanelRecibos::valida() {
    // With nothing collected here the panel does not hold up a voucher made of other types.
    if (e.TotalRecibos <= Currency()) return true;
    if (e.EsBancoFiscal && !e.PermiteRecibosFiscal) {
        qv::ui::message(QStringLiteral("No puede capturar recibos con ese banco"));
        return false;
    }
    for (const FilaRecibo &f : filas) {
        if (f.cobrado <= Currency()) continue;
        const QString n = QString::number(f.numRecibo);
        // The first test that fails picks the message: receipt, then customer, then date. A date
        // of 01/01/1900 counts as missing, 02/01/1900 passes.
        const QString m = f.idRecibo < 1    ? QStringLiteral("No se encontró el recibo: ")
                          : f.idCliente < 1 ? QStringLiteral("No se encontró al cliente del Recibo: ")
                          : !f.fecha.isValid() || f.fecha <= QDate(1900, 1, 1)
                              ? QStringLiteral("No se encontró la fecha del Recibo: ")
                              : QString();
        if (!m.isEmpty()) {
            qv::ui::message(m + n);
            return false;
        }
    }
    return true;
}
