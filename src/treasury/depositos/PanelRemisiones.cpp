/*
 * Collects a deposit voucher from customer remissions, listed by day or added one at a time by
 * number. Both ways fill filas, after which the voucher is spread over the rows and the grid
 * repainted from them. An edited cell goes back into its row, and the repaint then shows what was
 * really stored. Totals and save work from filas, so the grid, hidden columns included, is just a
 * view of it.
 */
#include "treasury/depositos/PanelRemisiones.h"

#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Grid.h"
#include "ui_PanelRemisiones.h"

using qv::Currency;
using namespace qv::depositos;

namespace {

const bool panelRemisionesRegistrado = PanelesCobranza::registra(
    {60, {QStringLiteral("Remisiones")}, [](EstadoDeposito &e, QWidget *parent) -> PanelCobranza * {
         return new PanelRemisiones(e, parent);
     }});

}  // namespace

PanelRemisiones::PanelRemisiones(EstadoDeposito &estado, QWidget *parent)
    : PanelCobranza(estado, parent), ui(std::make_unique<Ui::PanelRemisiones>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    // Connected before the window first calls muestra(), whose setDate relies on this signal to
    // load the day's remissions.
    connect(u->dtpFechaRem, &QDateEdit::dateChanged, this, &PanelRemisiones::dtpFechaRemChange);
    connect(u->btnRepartirRem, &QPushButton::clicked, this, &PanelRemisiones::btnRepartirRemClick);
    connect(u->btnQuitarLineasRem, &QPushButton::clicked, this, &PanelRemisiones::btnQuitarLineasRemClick);
    for (QRadioButton *r : {u->rbPorFecha, u->rbPorNumero})
        connect(r, &QRadioButton::clicked, this, &PanelRemisiones::rgpTipoBusqRemClick);
    connect(u->btnEnviaraGridRem, &QPushButton::clicked, this, &PanelRemisiones::btnEnviaraGridRemClick);
    // click() does nothing on a disabled button, so Enter adds a remission only in the search by
    // number.
    qv::ui::onEnter(u->edtRem1, [this] { ui->btnEnviaraGridRem->click(); });
    // Run once by hand so that the enabled fields agree with the button checked at the start.
    rgpTipoBusqRemClick();
    // Enter on the date goes to the payment form of the first row.
    qv::ui::onEnter(u->dtpFechaRem, [this] {
        ui->grdRemisiones->setCurrentCell(1, colFormaPago);
        ui->grdRemisiones->setFocus();
    });
    connect(u->grdRemisiones, &QTableWidget::cellChanged, this, [this](int fila, int col) {
        if (!pintando_) grdRemisionesEditCellDone(fila, col);
    });
    // Writing the headings fires cellChanged, already connected, but filas is still empty and the
    // handler returns at its range test.
    ConfiguraGrid();
}

PanelRemisiones::~PanelRemisiones() = default;

void PanelRemisiones::ConfiguraGrid() {
    qv::ui::Grid *g = ui->grdRemisiones;
    g->clearCells();
    g->setColCount(numCols);
    g->setRowCount(2);
    g->setFixedRows(1);
    g->setRow(0, {QString(), QStringLiteral("Cliente"), QStringLiteral("No. Rem."), QStringLiteral("Importe"),
                  QStringLiteral("Saldo Actual"), QStringLiteral("Importe a Cob."), QStringLiteral("Tipo cobro"),
                  QStringLiteral("Núm"), QStringLiteral("Banco"), QStringLiteral("IDREMISION"),
                  QStringLiteral("IDCLIENTE"), QStringLiteral("NOMCTAIVA"), QStringLiteral("IVA"),
                  QStringLiteral("FECHA REMISION"), QStringLiteral("TIPO PAGO")});
    // Nine widths, for the columns up to colBanco; the ones from colIDRemision on are hidden and
    // need none. A visible column added before colBanco needs a width here.
    const int anchos[] = {20, 250, 70, 90, 90, 90, 110, 70, 150};
    for (int c = 0; c <= colBanco; ++c) g->setColWidth(c, anchos[c]);
    for (int c = colIDRemision; c < numCols; ++c) g->setColHidden(c, true);
    g->addCheckBox(colMarca, 1);
    g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                       QAbstractItemView::AnyKeyPressed);
}

// Called when the window shows the panel. A new voucher date changes the field, and that signal
// reloads the list; on the same date the rows and the amounts typed in them stay.
void PanelRemisiones::muestra() {
    if (e.FechaFicha.isValid() && ui->dtpFechaRem->date() != e.FechaFicha) ui->dtpFechaRem->setDate(e.FechaFicha);
}

QWidget *PanelRemisiones::primerCampo() {
    return ui->dtpFechaRem;
}

QWidget *PanelRemisiones::grid() {
    return ui->grdRemisiones;
}

void PanelRemisiones::dtpFechaRemChange() {
    // Replaces the whole list, including remissions added by number and amounts already typed.
    filas = remisionesDelDia(ui->dtpFechaRem->date());
    btnRepartirRemClick();
}

void PanelRemisiones::rgpTipoBusqRemClick() {
    const bool porNumero = ui->rbPorNumero->isChecked();
    ui->dtpFechaRem->setEnabled(!porNumero);
    for (QWidget *w : {static_cast<QWidget *>(ui->edtRem1), static_cast<QWidget *>(ui->btnEnviaraGridRem)})
        w->setEnabled(porNumero);
    if (porNumero) ui->edtRem1->setFocus();
}

void PanelRemisiones::btnEnviaraGridRemClick() {
    // On a refusal the number stays in the field and the rows are not spread again.
    const QString m = agregaRemision(filas, ui->edtRem1->text());
    if (!m.isEmpty()) return qv::ui::message(m);
    ui->edtRem1->clear();
    btnRepartirRemClick();
}

void PanelRemisiones::btnRepartirRemClick() {
    // The spread needs the state as it stands now, with the value in the header and the totals of
    // the other panels; the second call takes in the new amounts.
    if (calculaSaldo) calculaSaldo();
    reparteRemisiones(e, filas);
    muestraFilas();
    if (calculaSaldo) calculaSaldo();
}

void PanelRemisiones::btnQuitarLineasRemClick() {
    // Backwards, because erasing a row moves the later ones up: with rows 2 and 3 marked, removing
    // 2 first would turn 3 into 2 and it would be missed.
    for (int r = int(filas.size()); r >= 1; --r)
        if (ui->grdRemisiones->isChecked(colMarca, r)) filas.erase(filas.begin() + (r - 1));
    muestraFilas();
    totales();
    if (calculaSaldo) calculaSaldo();
}

// The amount, and a credit remission's payment form, number and bank.
void PanelRemisiones::grdRemisionesEditCellDone(int fila, int col) {
    if (fila < 1 || fila > int(filas.size())) return;
    FilaRemision &f = filas[std::size_t(fila - 1)];
    // cell() takes the column first, the reverse of the order in which cellChanged reports them.
    const QString texto = ui->grdRemisiones->cell(col, fila).trimmed();
    // An edit that fits no branch, such as the bank of a cash remission, is not stored, and the
    // repaint restores the former text. The same happens with an amount that is not a number.
    if (col == colCobrado) {
        try {
            f.cobrado = qv::ui::importeDe(ui->grdRemisiones, colCobrado, fila);
        } catch (const qv::TextConversionError &ex) {
            qv::ui::avisaNoNumerico(ex, this);
        }
    } else if (!f.esContado() && col == colFormaPago) {
        f.formaPago = texto;
    } else if (!f.esContado() && col == colNumCobro) {
        f.numCobro = texto;
    } else if (!f.esContado() && col == colBanco) {
        f.banco = texto;
    }
    muestraFilas();
    totales();
    if (calculaSaldo) calculaSaldo();
}

void PanelRemisiones::muestraFilas() {
    // Without this flag the cells written here would come back through cellChanged as edits and
    // start another repaint.
    pintando_ = true;
    qv::ui::Grid *g = ui->grdRemisiones;
    dimensionaRejilla(g, filas.size());
    const auto monto = [](Currency v) { return qv::conMascara(v, 2); };
    for (std::size_t i = 0; i < filas.size(); ++i) {
        const FilaRemision &f = filas[i];
        const int r = int(i) + 1;
        g->setRow(r, {QString(), f.cliente, QString::number(f.numRemision), monto(f.importe), monto(f.saldo),
                      monto(f.cobrado), f.formaPago, f.numCobro, f.banco, QString::number(f.idRemision),
                      QString::number(f.idCliente), f.nomCtaIVA, f.iva.toString(2),
                      f.fecha.toString(QStringLiteral("dd/MM/yyyy")), f.tipoPago});
        // The amount is typed; a cash remission's payment cells are not.
        for (int c = colCliente; c < numCols; ++c) {
            const bool editable =
                c == colCobrado || (!f.esContado() && (c == colFormaPago || c == colNumCobro || c == colBanco));
            if (auto *it = g->item(r, c); it && !editable) it->setFlags(it->flags() & ~Qt::ItemIsEditable);
        }
    }
    marcasRejilla(g);
    pintando_ = false;
}

// Leaves the balance to the caller: the window clears its panels one after another and then
// recalculates once.
void PanelRemisiones::limpia() {
    filas.clear();
    muestraFilas();
    totales();
}

void PanelRemisiones::totales() {
    totalesRemisiones(e, filas);
}

// The rows are read when the saver runs, not when it is handed over, so filas must not be cleared
// before the save ends.
GuardadorCobranza PanelRemisiones::guardador() {
    return {[](const EstadoDeposito &est) { return est.TotalRemisiones > Currency(); }, false,
            [this](EstadoDeposito &est, ContabilidadCobro &c) { GuardaCobranzaRemisiones(est, filas, c); }};
}
