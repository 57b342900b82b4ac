/*
 * Runs both factoring panels, pesos and dollars, from one class: comisiones.dolares, set in the
 * constructor, decides the account check, the load and which total the saver tests. Invoices live
 * in filas and their commissions in comisiones.porFila, matched by index, and the grid is
 * repainted from the two. The commission fields enter through CalculaComisionesFactoraje, which
 * stores them, calls totales and then the voucher balance. Each instance has its own rows, but
 * both hand out the same e.CobroFactoraje payment record.
 */
#include "treasury/depositos/PanelFactoraje.h"

#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Grid.h"
#include "ui_PanelFactoraje.h"

#include <QLineEdit>

using qv::Currency;
using namespace qv::depositos;

namespace {

// Two registrations build the same class with a different flag, and each lists two spellings of
// its type name, so either one shows the panel. Pesos have place 30 in the saver order and dollars
// 40.
const bool panelFactorajeMNRegistrado = PanelesCobranza::registra(
    {30,
     {QStringLiteral("Facturas por Factoraje M.N."), QStringLiteral("Facturas por Factoraje MN")},
     [](EstadoDeposito &e, QWidget *parent) -> PanelCobranza * { return new PanelFactoraje(e, parent, false); }});
const bool panelFactorajeDllsRegistrado = PanelesCobranza::registra(
    {40,
     {QStringLiteral("Facturas por Factoraje Dlls"), QStringLiteral("Facturas por Factoraje DLLS")},
     [](EstadoDeposito &e, QWidget *parent) -> PanelCobranza * { return new PanelFactoraje(e, parent, true); }});

QList<QLineEdit *> edicionesFactoraje(Ui::PanelFactoraje *u) {
    return {u->edtFacFact1, u->edtFacFact2, u->edtFacFact3, u->edtFacFact4, u->edtFacFact5,
            u->edtFacFact6, u->edtFacFact7, u->edtFacFact8, u->edtFacFact9, u->edtFacFact10};
}

}  // namespace

PanelFactoraje::PanelFactoraje(EstadoDeposito &estado, QWidget *parent, bool dolares)
    : PanelCobranza(estado, parent), ui(std::make_unique<Ui::PanelFactoraje>()) {
    ui->setupUi(this);
    comisiones.dolares = dolares;
    auto *u = ui.get();
    if (dolares) {
        u->gbxFacFactoraje->setObjectName(QStringLiteral("gbxFacFactorajeDlls"));
        u->gbxFacFactoraje->setTitle(QStringLiteral("FACTURAS POR FACTORAJE DLLS"));
    }
    // Set before toggled is connected below, so the initial state does not start a calculation
    // while the grid has no columns yet.
    u->chkComisionGlobal->setChecked(!dolares);
    const auto numerico = [this](auto f) { return qv::ui::conCapturaNumerica(this, std::move(f)); };
    connect(u->btnSelFacFact, &QPushButton::clicked, this, numerico([this] { btnSelFacFactClick(); }));
    connect(u->btnQuitarLineasFacFact, &QPushButton::clicked, this, &PanelFactoraje::btnQuitarLineasFacFactClick);
    connect(u->btnLimpiarFacFact, &QPushButton::clicked, this, &PanelFactoraje::btnLimpiarFacFactClick);
    connect(u->chkComisionGlobal, &QCheckBox::toggled, this, numerico([this] { CalculaComisionesFactoraje(); }));
    const auto numeros = edicionesFactoraje(u);
    for (int i = 0; i < numeros.size(); ++i) {
        QLineEdit *ed = numeros[i];
        QLineEdit *siguiente = i + 1 < numeros.size() ? numeros[i + 1] : nullptr;
        // Enter on a filled field goes to the next one; on an empty field, or on the tenth, it
        // loads. With three numbers typed, Enter on the empty fourth starts the load.
        qv::ui::onEnter(ed, [this, ed, siguiente] {
            if (siguiente && !ed->text().trimmed().isEmpty())
                siguiente->setFocus();
            else if (ed->text().trimmed().isEmpty() || !siguiente)
                ui->btnSelFacFact->click();
        });
    }
    // Enter walks the commissions, recomputing the totals.
    const QList<QPair<QLineEdit *, QWidget *>> camino = {{u->edtComisionFact, u->edtComisionNorm},
                                                         {u->edtComisionNorm, u->edtTotalFacFact}};
    for (const auto &[campo, siguiente] : camino)
        qv::ui::onEnter(campo, numerico([this, siguiente = siguiente] {
                            CalculaComisionesFactoraje();
                            siguiente->setFocus();
                        }));
    connect(u->grdFacFact, &QTableWidget::cellChanged, this, [this](int fila, int col) {
        if (!pintando_ && (col == colCobrado || col == colComision)) grdFacFactEditingDone(fila, col);
    });
    qv::ui::Grid *g = u->grdFacFact;
    g->setColCount(numCols);
    g->setRowCount(2);
    g->setFixedRows(1);
    g->setRow(0, {QString(), QStringLiteral("Factura No."), QStringLiteral("Cliente"), QStringLiteral("Fecha"),
                  QStringLiteral("Importe"), QStringLiteral("Saldo Actual"),
                  dolares ? QStringLiteral("Importe Cobrado Dlls") : QStringLiteral("Importe Cobrado"),
                  QStringLiteral("Comisiones S/IVA")});
    const int anchos[] = {20, 90, 250, 80, 90, 90, 110, 100};
    for (int c = 0; c < numCols; ++c) g->setColWidth(c, anchos[c]);
    g->addCheckBox(colMarca, 1);
    g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                       QAbstractItemView::AnyKeyPressed);
}

PanelFactoraje::~PanelFactoraje() = default;

QWidget *PanelFactoraje::primerCampo() {
    return ui->edtFacFact1;
}

QWidget *PanelFactoraje::grid() {
    return ui->grdFacFact;
}

void PanelFactoraje::btnSelFacFactClick() {
    e.HayErrores = false;
    // The peso panel refuses an account that is not in pesos; the dollar panel takes either, and
    // the assignment after this check records which it is before the invoices are loaded.
    if (!comisiones.dolares && !e.cuentaEnPesos())
        return qv::ui::message(QStringLiteral("Se debe pagar en pesos la factura"));
    e.SePagaEnPesos = e.cuentaEnPesos();
    // The balance is brought up to date first because libre starts from e.SaldoFicha; one libre
    // and one carga serve all ten fields.
    if (calculaSaldo) calculaSaldo();
    Currency libre = e.SaldoFicha;
    CargaFactura carga;
    for (QLineEdit *ed : edicionesFactoraje(ui.get())) {
        agregaFacturaFactoraje(e, filas, ed->text(), true, libre, carga, comisiones.dolares);
        if (!carga.mensajeInmediato.isEmpty()) {
            qv::ui::message(carga.mensajeInmediato);
            carga.mensajeInmediato.clear();
        }
    }
    if (carga.faltaTipoCambio && enfocaTipoCambio) enfocaTipoCambio();
    // The typed numbers are cleared only when the load ended without errors; otherwise they stay
    // for correction.
    if (e.HayErrores && !carga.mensajes.isEmpty())
        qv::ui::message(carga.mensajes);
    else if (!e.HayErrores)
        for (QLineEdit *ed : edicionesFactoraje(ui.get())) ed->clear();
    muestraFilas();
    CalculaComisionesFactoraje();
    if (!e.HayErrores) ui->edtFacFact1->setFocus();
}

void PanelFactoraje::btnQuitarLineasFacFactClick() {
    if (filas.empty())
        return qv::ui::message(QStringLiteral("Ya no existen más partidas por eliminar de las facturas por factoraje"));
    // Upwards, so an erased row does not shift the ones still to be looked at. porFila can be
    // shorter than filas, hence the size test: with 3 invoices and 2 entries, removing row 3
    // erases just the invoice.
    for (int r = int(filas.size()); r >= 1; --r)
        if (ui->grdFacFact->isChecked(colMarca, r)) {
            filas.erase(filas.begin() + (r - 1));
            if (std::size_t(r - 1) < comisiones.porFila.size())
                comisiones.porFila.erase(comisiones.porFila.begin() + (r - 1));
        }
    muestraFilas();
    CalculaComisionesFactoraje();
}

void PanelFactoraje::btnLimpiarFacFactClick() {
    for (QLineEdit *ed : edicionesFactoraje(ui.get())) ed->clear();
    for (QLineEdit *ed : {ui->edtImporteFacFact, ui->edtComisionFact, ui->edtComisionNorm, ui->edtIVAComNorm,
                          ui->edtTotalComFact, ui->edtTotalFacFact})
        ed->clear();
    comisiones.porFila.clear();
    comisiones.comisionFactoraje = comisiones.comisionNormal = Currency();
    muestraFilas();
}

void PanelFactoraje::grdFacFactEditingDone(int fila, int col) {
    if (fila < 1 || fila > int(filas.size())) return;
    const std::size_t i = std::size_t(fila - 1);
    try {
        const Currency v = qv::ui::importeDe(ui->grdFacFact, col, fila);
        if (col == colCobrado) {
            filas[i].cobrado = v;
        } else {
            // Grown before indexing, with the new entries at zero: the first commission typed on
            // row 3 of 4 makes four entries and sets porFila[2].
            if (comisiones.porFila.size() < filas.size()) comisiones.porFila.resize(filas.size());
            comisiones.porFila[i] = v;
        }
        // Inside the try because it converts the typed commission fields too. The new cell value
        // is already stored by then, while a bad cell text leaves the old one, which the repaint
        // below restores.
        CalculaComisionesFactoraje();
    } catch (const qv::TextConversionError &ex) {
        qv::ui::avisaNoNumerico(ex, this);
    }
    muestraFilas();
}

void PanelFactoraje::CalculaComisionesFactoraje() {
    comisiones.global = ui->chkComisionGlobal->isChecked();
    comisiones.comisionFactoraje = qv::ui::importeDe(ui->edtComisionFact);
    comisiones.comisionNormal = qv::ui::importeDe(ui->edtComisionNorm);
    // Must run between reading the fields and writing the results: it turns the stored commissions
    // into aplicado, iva, total and neto. The balance comes last, since it counts the net.
    totales();
    const auto monto = [](Currency v) { return qv::conMascara(v, 2); };
    ui->edtImporteFacFact->setText(monto(comisiones.aplicado));
    ui->edtIVAComNorm->setText(monto(comisiones.iva));
    ui->edtTotalComFact->setText(monto(comisiones.total));
    ui->edtTotalFacFact->setText(monto(comisiones.neto));
    if (calculaSaldo) calculaSaldo();
}

void PanelFactoraje::muestraFilas() {
    pintando_ = true;
    qv::ui::Grid *g = ui->grdFacFact;
    dimensionaRejilla(g, filas.size());
    const auto monto = [](Currency v) { return qv::conMascara(v, 2); };
    for (std::size_t i = 0; i < filas.size(); ++i) {
        const FilaFactura &f = filas[i];
        const int r = int(i) + 1;
        // A row past the end of porFila has no commission yet, and a zero commission is shown as
        // an empty cell.
        const Currency comision = i < comisiones.porFila.size() ? comisiones.porFila[i] : Currency();
        g->setRow(r,
                  {QString(), f.numFacComp, f.cliente, f.fecha.toString(QStringLiteral("dd/MM/yyyy")), monto(f.importe),
                   monto(f.saldo), monto(f.cobrado), comision.isZero() ? QString() : monto(comision)});
        for (int c = colNumero; c < colCobrado; ++c)
            if (auto *it = g->item(r, c)) it->setFlags(it->flags() & ~Qt::ItemIsEditable);
    }
    marcasRejilla(g);
    pintando_ = false;
}

void PanelFactoraje::limpia() {
    // filas goes first because btnLimpiarFacFactClick repaints from it; totales then brings the
    // voucher's amounts in line with the empty panel.
    filas.clear();
    btnLimpiarFacFactClick();
    totales();
}

// The totals without reading the edits (the window's balance calls this).
void PanelFactoraje::totales() {
    // The balance can call this while a calculation is under way, so it must not call
    // calculaSaldo, which would loop.
    totalesFactoraje(e, filas, comisiones);
}

GuardadorCobranza PanelFactoraje::guardador() {
    // Each instance tests its own currency's total, since both share one voucher state; with a
    // common test, invoices in one panel would start the other's saver too. The lambdas capture
    // this, so the panel must outlive the saver.
    if (comisiones.dolares)
        return {
            [](const EstadoDeposito &est) { return est.TotalFactorajeDlls > Currency(); }, false,
            [this](EstadoDeposito &est, ContabilidadCobro &c) { GuardaCobranzaFactoraje(est, filas, comisiones, c); }};
    return {[](const EstadoDeposito &est) { return est.TotalFactorajeMN > Currency(); }, false,
            [this](EstadoDeposito &est, ContabilidadCobro &c) { GuardaCobranzaFactoraje(est, filas, comisiones, c); }};
}
