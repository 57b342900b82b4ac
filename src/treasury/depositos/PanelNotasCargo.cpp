/*
 * Loads typed note numbers into filas, spreads the voucher over them and redraws the grid from
 * those rows. The rows are the truth and the grid is a view of them: handlers change filas, call
 * muestraFilas, then refresh the totals and the voucher's balance through calculaSaldo. Grid row r
 * shows filas[r - 1], because row 0 holds the titles. Shared results such as TotalCobradoNotas and
 * HayErrores travel in e, which the saver returned by guardador reads later.
 */
#include "treasury/depositos/PanelNotasCargo.h"

#include "platform/money/AmountText.h"
#include "platform/money/Reparto.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Grid.h"
#include "ui_PanelNotasCargo.h"

#include <QLineEdit>

using qv::Currency;
using namespace qv::depositos;

namespace {

// The variable exists for its initializer: registering during static initialization makes the
// panel known without other code naming the class.
const bool panelNotasRegistrado = PanelesCobranza::registra(
    {20, {QStringLiteral("Notas de cargo")}, [](EstadoDeposito &e, QWidget *parent) -> PanelCobranza * {
         return new PanelNotasCargo(e, parent);
     }});

QList<QLineEdit *> edicionesNota(Ui::PanelNotasCargo *u) {
    return {u->edtNota1, u->edtNota2, u->edtNota3, u->edtNota4, u->edtNota5};
}

}  // namespace

PanelNotasCargo::PanelNotasCargo(EstadoDeposito &estado, QWidget *parent)
    : PanelCobranza(estado, parent), ui(std::make_unique<Ui::PanelNotasCargo>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    connect(u->btnEnivarNotas, &QPushButton::clicked, this, &PanelNotasCargo::btnEnivarNotasClick);
    connect(u->btnRepartirNotas, &QPushButton::clicked, this, &PanelNotasCargo::btnRepartirNotasClick);
    connect(u->btnQuitarNotas, &QPushButton::clicked, this, &PanelNotasCargo::btnQuitarNotasClick);
    // Enter on a number with text moves on; on an empty one (or the last) it loads.
    const auto numeros = edicionesNota(u);
    // With five fields, Enter on a filled first one goes to the second; the fifth has no
    // successor, so Enter there presses the load button even when it has text.
    for (int i = 0; i < numeros.size(); ++i) {
        QLineEdit *ed = numeros[i];
        QLineEdit *siguiente = i + 1 < numeros.size() ? numeros[i + 1] : nullptr;
        qv::ui::onEnter(ed, [this, ed, siguiente] {
            if (siguiente && !ed->text().trimmed().isEmpty())
                siguiente->setFocus();
            else
                ui->btnEnivarNotas->click();
        });
    }
    // cellChanged also fires when code writes cells, so without the pintando_ test each redraw
    // would re-enter the edit handler.
    connect(u->grdNotasCargo, &QTableWidget::cellChanged, this, [this](int fila, int col) {
        if (!pintando_ && col == colCobrado) grdNotasCargoEditCellDone(fila);
    });
    u->chkCFDNotas->setChecked(true);
    ConfiguraGrid();
}

PanelNotasCargo::~PanelNotasCargo() = default;

void PanelNotasCargo::ConfiguraGrid() {
    qv::ui::Grid *g = ui->grdNotasCargo;
    g->clearCells();
    g->setColCount(numCols);
    g->setRowCount(2);
    g->setFixedRows(1);
    g->setRow(0, {QString(),
                  QStringLiteral("Nota No."),
                  QStringLiteral("Cliente"),
                  QStringLiteral("Fecha"),
                  QStringLiteral("Importe"),
                  QStringLiteral("Saldo Actual"),
                  QStringLiteral("Importe Cobrado"),
                  QStringLiteral("Fluct.Camb."),
                  QStringLiteral("Perd./Ut.Camb."),
                  QStringLiteral("IDNOTA"),
                  QStringLiteral("NOMCTAIVA"),
                  QStringLiteral("IVA"),
                  QStringLiteral("¿Es En Dólares?"),
                  QStringLiteral("¿Se paga en pesos?"),
                  QStringLiteral("Tipo Cambio"),
                  QStringLiteral("IDCliente"),
                  QStringLiteral("IDCtaCliente"),
                  QStringLiteral("IDRFC"),
                  QStringLiteral("Saldo"),
                  QStringLiteral("Importe Pesos Día")});
    g->setColWidth(colMarca, 20);
    for (int c = colNumero; c <= colSaldo; ++c) g->setColWidth(c, 110);
    g->setColWidth(colCobrado, 90);
    // Columns 7 to 19 start hidden and carry ids, flags and rates; muestraFilas reveals the two
    // exchange columns when they are needed.
    for (int c = colCobrado + 1; c < numCols; ++c) g->setColHidden(c, true);
    g->addCheckBox(colMarca, 1);
    g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                       QAbstractItemView::AnyKeyPressed);
}

QWidget *PanelNotasCargo::primerCampo() {
    return ui->edtNota1;
}

QWidget *PanelNotasCargo::grid() {
    return ui->grdNotasCargo;
}

// Resets HayErrores before the loop, so its value afterwards speaks for this load alone. The typed
// numbers are cleared only when no error was flagged; otherwise they stay for correction. The
// spread at the end is skipped while the exchange rate is missing.
void PanelNotasCargo::btnEnivarNotasClick() {
    if (calculaSaldo) calculaSaldo();
    e.HayErrores = false;
    CargaFactura carga;
    for (QLineEdit *ed : edicionesNota(ui.get())) {
        agregaNota(e, filas, ed->text(), ui->chkCFDNotas->isChecked(), carga);
        // The settled note and the missing rate are told at once (the rate once per load).
        if (!carga.mensajeInmediato.isEmpty()) {
            qv::ui::message(carga.mensajeInmediato);
            carga.mensajeInmediato.clear();
        }
    }
    if (carga.faltaTipoCambio && enfocaTipoCambio) enfocaTipoCambio();
    if (e.HayErrores && !carga.mensajes.isEmpty())
        qv::ui::message(carga.mensajes);
    else if (!e.HayErrores)
        for (QLineEdit *ed : edicionesNota(ui.get())) ed->clear();
    muestraFilas();
    if (calculaSaldo) calculaSaldo();
    if (!carga.faltaTipoCambio) btnRepartirNotasClick();
    if (!e.HayErrores) ui->edtNota1->setFocus();
}

void PanelNotasCargo::btnRepartirNotasClick() {
    if (calculaSaldo) calculaSaldo();
    // An empty text means the spread succeeded. The rows are redrawn before the message, so the
    // grid already matches filas while the user reads it.
    const QString m = reparteNotas(e, filas);
    muestraFilas();
    if (!m.isEmpty()) {
        qv::ui::message(m);
        if (enfocaTipoCambio) enfocaTipoCambio();
        return;
    }
    if (calculaSaldo) calculaSaldo();
}

void PanelNotasCargo::btnQuitarNotasClick() {
    if (filas.empty()) return qv::ui::message(QStringLiteral("Ya no hay notas que quitar"));
    // Goes from the last row up, because erasing row 2 would move row 3 into its place and break
    // the match between ticks and rows still to be tested.
    for (int r = int(filas.size()); r >= 1; --r)
        if (ui->grdNotasCargo->isChecked(colMarca, r)) filas.erase(filas.begin() + (r - 1));
    muestraFilas();
    totales();
    if (calculaSaldo) calculaSaldo();
}

// A typed amount: a dollar note paid into a peso account splits it again at
// the note's rate and the day's.
void PanelNotasCargo::grdNotasCargoEditCellDone(int fila) {
    if (fila < 1 || fila > int(filas.size())) return;
    FilaNota &f = filas[std::size_t(fila - 1)];
    const QString texto = ui->grdNotasCargo->cell(colCobrado, fila).trimmed();
    // An empty cell counts as zero, and thousands commas are dropped, so "1,250.50" is converted
    // as "1250.50". On a conversion error cobrado keeps its former value, and the redraw below
    // puts that value back in the cell.
    try {
        f.cobrado = texto.isEmpty() ? Currency() : qv::importeDeTexto(QString(texto).remove(u','));
    } catch (const qv::TextConversionError &ex) {
        qv::ui::message(QString::fromUtf8(ex.what()));
    }
    // The loss or gain is what remains after the other two parts, so cobrado + fluctuacion +
    // perdidaUtilidad gives importePesosDia. With 1,800.00 pesos of the day, 100.00 collected and
    // 1,650.00 of fluctuation, it is 50.00.
    if (f.enDolares.value_or(false) && f.sePagaEnPesos.value_or(false)) {
        f.importePesosDia = enPesos(f.cobrado, e.TipoCambio);
        f.fluctuacion = fluctuacionCambiaria(enPesos(f.cobrado, f.tipoCambio), f.cobrado);
        f.perdidaUtilidad = f.importePesosDia - (f.cobrado + f.fluctuacion);
    } else {
        f.importePesosDia = f.cobrado;
    }
    muestraFilas();
    totales();
    if (calculaSaldo) calculaSaldo();
}

void PanelNotasCargo::muestraFilas() {
    pintando_ = true;
    qv::ui::Grid *g = ui->grdNotasCargo;
    dimensionaRejilla(g, filas.size());
    const auto monto = [](Currency v) { return qv::conMascara(v, 2); };
    for (std::size_t i = 0; i < filas.size(); ++i) {
        const FilaNota &f = filas[i];
        const int r = int(i) + 1;
        // The values must follow the order of Col, since the other code finds cells by those
        // numbers.
        g->setRow(r, {QString(),
                      f.numNotaComp,
                      f.cliente,
                      f.fecha.toString(QStringLiteral("dd/MM/yyyy")),
                      monto(f.importe),
                      monto(f.saldo),
                      monto(f.cobrado),
                      monto(f.fluctuacion),
                      monto(f.perdidaUtilidad),
                      QString::number(f.idNota),
                      f.nomCtaIVA,
                      f.iva.toString(2),
                      textoBandera(f.enDolares),
                      textoBandera(f.sePagaEnPesos),
                      f.tipoCambio.toShortString(),
                      QString::number(f.idCliente),
                      QString::number(f.idCtaCliente),
                      QString::number(f.idRFC),
                      f.saldo.toString(2),
                      f.importePesosDia.toString(2)});
        for (int c = colFecha; c <= colFluct; ++c)
            if (auto *it = g->item(r, c)) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        for (int c = colNumero; c < numCols; ++c)
            if (auto *it = g->item(r, c); it && c != colCobrado) it->setFlags(it->flags() & ~Qt::ItemIsEditable);
    }
    marcasRejilla(g);
    // A dollar note paid into a peso account shows its exchange columns.
    bool cambio = false;
    // One such note is enough to show both columns for the whole grid. A flag without a value
    // counts as no.
    for (const FilaNota &f : filas) cambio |= f.enDolares.value_or(false) && f.sePagaEnPesos.value_or(false);
    g->setColHidden(colFluct, !cambio);
    g->setColHidden(colPerdUt, !cambio);
    pintando_ = false;
}

void PanelNotasCargo::limpia() {
    filas.clear();
    for (QLineEdit *ed : edicionesNota(ui.get())) ed->clear();
    muestraFilas();
    totales();
}

void PanelNotasCargo::totales() {
    totalesNotas(e, filas);
}

bool PanelNotasCargo::valida() {
    // Rows with nothing collected are not tested, so a number that was not found blocks the save
    // only when money is put on it.
    for (const FilaNota &f : filas)
        if (f.cobrado > Currency() && f.idNota < 1) {
            qv::ui::message(QStringLiteral("No se encontró la nota de cargo: ") + f.numNotaComp);
            return false;
        }
    return true;
}

GuardadorCobranza PanelNotasCargo::guardador() {
    // The lambda holds this and reads filas when the save runs, so later edits are included and
    // the panel must outlive the returned saver.
    return {[](const EstadoDeposito &est) { return est.TotalCobradoNotas > Currency(); }, false,
            [this](EstadoDeposito &est, ContabilidadCobro &c) { GuardaCobranzaNotasCargo(est, filas, c); }};
}
