/*
 * Lists customer receipts in number order in a four-column grid, then previews, prints or exports
 * what the grid holds. Both ways of running, by months and by receipt numbers, reread the edit
 * fields, reject a bad range with a message and only then touch the grid. From there they share
 * one path: QuitaRenglones empties the grid and Total, AgregaRecibo adds a row per record while
 * summing Total, and AgregaTotales closes the list. The output methods run no query; they combine
 * the grid with the range members left by the last reading of the fields.
 */
#include "sales/reportes/TfrmRepConsecutivoRecibos.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "data/Ttbl.h"
#include "documents/FormatoReporte.h"
#include "platform/db/Query.h"
#include "platform/report/ReportError.h"
#include "platform/sheet/ReporteRejilla.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Grid.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmRepConsecutivoRecibos.h"

#include <QShowEvent>

using namespace qv::documents;

TfrmRepConsecutivoRecibos *frmRepConsecutivoRecibos = nullptr;

QV_REGISTRA_VENTANA(TfrmRepConsecutivoRecibos, frmRepConsecutivoRecibos)

namespace {
// Rows 0 to 2 hold the company, the title and the column headings, so receipts start at row 3. The
// report is given the same count.
constexpr int kFilasTitulo = 3;
const QColor kRosa(0xFF, 0xCC, 0xCC);
const QString kTitulo = QStringLiteral("CONSECUTIVO DE RECIBOS");

// Takes the column first, as setCell does, while item wants the row first. A cell without an item
// is skipped.
void alineaDerecha(qv::ui::Grid *g, int col, int fila) {
    if (QTableWidgetItem *it = g->item(fila, col)) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
}
}  // namespace

TfrmRepConsecutivoRecibos::TfrmRepConsecutivoRecibos(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmRepConsecutivoRecibos>()) {
    ui->setupUi(this);
    // Closing the window also destroys it, so btnSalirClick needs no delete of its own.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *u = ui.get();
    for (QRadioButton *r : {u->rbPorMes, u->rbPorNoRecibo})
        connect(r, &QRadioButton::clicked, this, [this] { rgpTipoReporteClick(); });
    // Qt emits editingFinished on Enter as well as on loss of focus, so one Enter can reach both
    // the exit handler and the key handler. Both just store the number read, so the second reading
    // changes nothing.
    connect(u->edtInicial, &QLineEdit::editingFinished, this, [this] { edtInicialExit(); });
    connect(u->edtFinal, &QLineEdit::editingFinished, this, [this] { edtFinalExit(); });
    connect(u->edtEjercicio, &QLineEdit::editingFinished, this, [this] { edtEjercicioExit(); });
    qv::ui::onEnter(u->edtInicial, [this] { edtInicialKeyPress(); });
    qv::ui::onEnter(u->edtFinal, [this] { edtFinalKeyPress(); });
    qv::ui::onEnter(u->edtEjercicio, [this] { edtEjercicioKeyPress(); });
    qv::ui::enterClicks(u->btnEjecutar);
    connect(u->btnEjecutar, &QPushButton::clicked, this, &TfrmRepConsecutivoRecibos::btnEjecutarClick);
    connect(u->btnCancelar, &QPushButton::clicked, this, &TfrmRepConsecutivoRecibos::btnCancelarClick);
    connect(u->btnEnviarXLS, &QPushButton::clicked, this, &TfrmRepConsecutivoRecibos::btnEnviarXLSClick);
    connect(u->btnVistaPrevia, &QPushButton::clicked, this, &TfrmRepConsecutivoRecibos::btnVistaPreviaClick);
    connect(u->btnImprimir, &QPushButton::clicked, this, &TfrmRepConsecutivoRecibos::btnImprimirClick);
    connect(u->btnSalir, &QPushButton::clicked, this, &TfrmRepConsecutivoRecibos::btnSalirClick);
    FormCreate();
}

TfrmRepConsecutivoRecibos::~TfrmRepConsecutivoRecibos() {
    // The global is cleared only if it still points here; another instance may have taken it over.
    if (frmRepConsecutivoRecibos == this) frmRepConsecutivoRecibos = nullptr;
}

// Runs inside the constructor, so it uses the default Hoy. A replacement assigned later reaches
// Reporte, but not these initial values unless FormCreate is called again. Opened in May 2024, the
// form starts with months 5 to 5 of year 2024.
void TfrmRepConsecutivoRecibos::FormCreate() {
    const QDate hoy = Hoy();
    ValorInicial = ValorFinal = hoy.month();
    Ejercicio = hoy.year();
    ui->edtInicial->setText(QString::number(ValorInicial));
    ui->edtFinal->setText(QString::number(ValorFinal));
    ui->edtEjercicio->setText(QString::number(Ejercicio));
    // With no func the name is empty and the company row stays blank.
    NombreEmpresa = func ? func->QuitaSufijoSociedad(QString()) : QString();
    qv::ui::Grid *g = ui->grdRecibos;
    g->clearCells();
    g->setColCount(4);
    // Three title rows plus one blank row, so that something lies below the fixed block.
    g->setRowCount(4);
    g->setCell(0, 0, NombreEmpresa.toUpper());
    g->setCell(0, 1, kTitulo);
    g->setRow(2, {QStringLiteral("Fecha"), QStringLiteral("Recibo No."), QStringLiteral("Nombre del Cliente"),
                  QStringLiteral("Total Recibo")});
    g->setFixedRows(kFilasTitulo);
    // The company and title rows each become one cell across the four columns.
    g->setSpan(0, 0, 1, 4);
    g->setSpan(1, 0, 1, 4);
    g->setCellColor(0, 1, kRosa);
    for (int fila = 0; fila < kFilasTitulo; ++fila) {
        for (int c = 0; c < 4; ++c) {
            QTableWidgetItem *it = g->item(fila, c);
            if (!it) continue;
            it->setTextAlignment(Qt::AlignCenter);
            if (fila < 2) {
                QFont f = it->font();
                f.setBold(true);
                it->setFont(f);
            }
        }
    }
    const int anchos[] = {90, 90, 290, 100};
    for (int c = 0; c < 4; ++c) g->setColWidth(c, anchos[c]);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void TfrmRepConsecutivoRecibos::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for instance on restoring a minimized
    // window. With mostrado_ this limits FormShow to the first show made by the program, so the
    // focus does not jump later.
    if (!event->spontaneous() && !mostrado_) {
        mostrado_ = true;
        FormShow();
    }
}

void TfrmRepConsecutivoRecibos::FormShow() {
    ui->edtInicial->setFocus();
}

bool TfrmRepConsecutivoRecibos::PorMes() const {
    return ui->rbPorMes->isChecked();
}

// Connected to clicked, which Qt does not emit for setChecked, so code that switches the radio
// buttons must call this itself. Only labels and the visibility of the year change; the numbers
// typed stay and are then read as months or as receipt numbers.
void TfrmRepConsecutivoRecibos::rgpTipoReporteClick() {
    const bool mes = PorMes();
    ui->lblInicial->setText(mes ? QStringLiteral("Mes Ini.") : QStringLiteral("No. Ini."));
    ui->lblFinal->setText(mes ? QStringLiteral("Mes Fin.") : QStringLiteral("No. Fin."));
    ui->edtEjercicio->setVisible(mes);
    ui->lblEjercicio->setVisible(mes);
    ui->edtInicial->setFocus();
}

void TfrmRepConsecutivoRecibos::edtInicialExit() {
    qv::ui::enteroDe(ui->edtInicial, ValorInicial);
}
void TfrmRepConsecutivoRecibos::edtFinalExit() {
    qv::ui::enteroDe(ui->edtFinal, ValorFinal);
}
void TfrmRepConsecutivoRecibos::edtEjercicioExit() {
    qv::ui::enteroDe(ui->edtEjercicio, Ejercicio);
}

void TfrmRepConsecutivoRecibos::edtInicialKeyPress() {
    // The focus moves on only for a number above zero; the upper limit of 12 for months is left to
    // GenerarPorMes.
    if (qv::ui::enteroDe(ui->edtInicial, ValorInicial) && ValorInicial > 0) ui->edtFinal->setFocus();
}

void TfrmRepConsecutivoRecibos::edtFinalKeyPress() {
    if (!qv::ui::enteroDe(ui->edtFinal, ValorFinal) || ValorFinal <= 0) return;
    // isHidden tells whether the field itself was hidden, by rgpTipoReporteClick in number mode.
    // isVisible would also be false while the window is not shown.
    if (!ui->edtEjercicio->isHidden())
        ui->edtEjercicio->setFocus();
    else
        ui->btnEjecutar->setFocus();
}

// Enter in the year field starts the run directly, but only after func accepts the year; otherwise
// its message is shown and the grid is left alone.
void TfrmRepConsecutivoRecibos::edtEjercicioKeyPress() {
    if (!qv::ui::enteroDe(ui->edtEjercicio, Ejercicio)) return;
    if (func->ValidaEjercicio(Ejercicio))
        btnEjecutarClick();
    else
        qv::ui::message(func->MensajeError);
}

void TfrmRepConsecutivoRecibos::btnEjecutarClick() {
    if (ui->rbPorMes->isChecked())
        GenerarPorMes();
    else if (ui->rbPorNoRecibo->isChecked())
        GenerarPorNumero();
}

void TfrmRepConsecutivoRecibos::QuitaRenglones() {
    // Cutting down to the title rows also drops the previous totals row. Total must restart here,
    // since AgregaRecibo only adds to it.
    ui->grdRecibos->setRowCount(kFilasTitulo);
    Total = qv::Currency();
}

void TfrmRepConsecutivoRecibos::AgregaRecibo(const QDateTime &fecha, int numero, const QString &nombre,
                                             const QString &estado, qv::Currency total) {
    qv::ui::Grid *g = ui->grdRecibos;
    // Case and surrounding spaces in the stored state do not matter: " Cancelado " counts as
    // cancelled.
    const bool cancelado = estado.trimmed().toUpper() == QStringLiteral("CANCELADO");
    const int r = g->addRow();
    g->setRow(r, {fecha.date().toString(QStringLiteral("dd/MM/yyyy")), QString::number(numero),
                  cancelado ? QStringLiteral("CANCELADO - ") + nombre : nombre,
                  cancelado ? QStringLiteral("0.00") : formato::miles(total)});
    alineaDerecha(g, 3, r);
    g->setCellColor(3, r, palette().color(QPalette::Window));
    // The stored total of a cancelled receipt still counts in "Totales":
    // the listing has always summed what was issued.
    Total += total;
}

void TfrmRepConsecutivoRecibos::AgregaTotales() {
    qv::ui::Grid *g = ui->grdRecibos;
    const int r = g->addRow();
    // Reporte recognises the totals row by this exact text in column 2, so both places must change
    // together.
    g->setCell(2, r, QStringLiteral("Totales"));
    g->setCell(3, r, formato::miles(Total));
    alineaDerecha(g, 3, r);
    // The grid has a row below the title block again, so the three title rows are fixed anew.
    if (g->rowCount() > kFilasTitulo) g->setFixedRows(kFilasTitulo);
}

void TfrmRepConsecutivoRecibos::GenerarPorMes() {
    // Reading stops at the first field that fails, and the grid keeps the previous list.
    if (!qv::ui::enteroDe(ui->edtInicial, ValorInicial) || !qv::ui::enteroDe(ui->edtFinal, ValorFinal) ||
        !qv::ui::enteroDe(ui->edtEjercicio, Ejercicio))
        return;
    if (ValorInicial < 1 || ValorInicial > 12) {
        qv::ui::message(QStringLiteral("Capture un número de mes inicial válido"));
        return;
    }
    if (ValorFinal < 1 || ValorFinal > 12) {
        qv::ui::message(QStringLiteral("Capture un número de mes final válido"));
        return;
    }
    if (Ejercicio <= 1900) {
        qv::ui::message(QStringLiteral("El ejercicio debe ser mayor a 1900"));
        return;
    }
    // Both months belong to the same year, so a range such as November to February cannot be
    // listed in one run.
    if (ValorFinal < ValorInicial) {
        qv::ui::message(QStringLiteral("El mes final debe ser mayor o igual al mes inicial"));
        return;
    }
    FechaInicial = QDate(Ejercicio, ValorInicial, 1);
    // The first day of the following month less one day gives the month's real end: February 2024
    // goes to 01/03/2024 and back to 29/02/2024, and December passes through January of the next
    // year. These dates serve the report heading and the file name; the query is bound by month
    // and year.
    FechaFinal = QDate(Ejercicio, ValorFinal, 1).addMonths(1).addDays(-1);
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    qry->RecibosCte.sql() + QStringLiteral(" ORDER BY numrecibo"));
    q.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal);
    q.bind(QStringLiteral("pEjercicioIni"), Ejercicio).bind(QStringLiteral("pEjercicioFin"), Ejercicio);
    q.bind(QStringLiteral("pMesIni"), ValorInicial).bind(QStringLiteral("pMesFin"), ValorFinal);
    q.open();
    // Done after open, so an exception there would leave the previous list and Total in place.
    QuitaRenglones();
    for (; !q.eof(); q.next())
        AgregaRecibo(q[QStringLiteral("fecharecibo")].asDateTime(), q[QStringLiteral("numrecibo")].asInteger(),
                     q[QStringLiteral("nomcliente")].asString(), q[QStringLiteral("estadorecibo")].asString(),
                     q[QStringLiteral("totalpagar")].asCurrency());
    q.close();
    // Added even when no receipt was found, so an empty run shows just the totals row.
    AgregaTotales();
}

void TfrmRepConsecutivoRecibos::GenerarPorNumero() {
    if (!qv::ui::enteroDe(ui->edtInicial, ValorInicial) || !qv::ui::enteroDe(ui->edtFinal, ValorFinal)) return;
    // One receipt cannot be listed by number: the range must grow.
    if (!(ValorFinal > ValorInicial)) {
        qv::ui::message(QStringLiteral("Seleccione correctamente el rango de números"));
        ui->edtFinal->setFocus();
        return;
    }
    // This table object is reached through tbl rather than owned by the form, so it is closed
    // before its filter and order are replaced and closed again after the loop. The filter and
    // order set here remain on it.
    qv::db::Table &t = tbl->Recibos;
    t.close();
    t.setFiltered(false);
    // Both ends are included: 10 to 12 lists 10, 11 and 12 where they exist.
    t.setFilter(QStringLiteral(" idempresa = %1 AND idsucursal = %2 AND tiporecibo = 'Cliente' AND numrecibo >= %3 "
                               "AND numrecibo <= %4")
                    .arg(dbmAdministrativo->IDEmpresa)
                    .arg(dbmAdministrativo->IDSucursal)
                    .arg(ValorInicial)
                    .arg(ValorFinal));
    t.setFiltered(true);
    t.setOrderFields(QStringLiteral("numrecibo"));
    t.open();
    QuitaRenglones();
    for (t.first(); !t.eof(); t.next())
        AgregaRecibo(t.field(QStringLiteral("fecharecibo")).asDateTime(),
                     t.field(QStringLiteral("numrecibo")).asInteger(), t.field(QStringLiteral("nomcliente")).asString(),
                     t.field(QStringLiteral("estadorecibo")).asString(),
                     t.field(QStringLiteral("totalpagar")).asCurrency());
    t.close();
    AgregaTotales();
}

void TfrmRepConsecutivoRecibos::LimpiarLista() {
    qv::ui::Grid *g = ui->grdRecibos;
    g->setRowCount(4);
    // The row kept below the titles may still hold the first receipt or the totals, so its text is
    // blanked.
    for (int c = 0; c < g->colCount(); ++c) g->setCell(c, 3, QString());
    g->setFixedRows(kFilasTitulo);
}

void TfrmRepConsecutivoRecibos::btnCancelarClick() {
    ValorInicial = ValorFinal = Ejercicio = 0;
    ui->edtInicial->clear();
    ui->edtFinal->clear();
    ui->edtEjercicio->clear();
    LimpiarLista();
}

// Builds a new report on each call from the grid as it stands. The month heading uses the dates
// set by GenerarPorMes, the number heading the two range values. The report refers to the grid
// through a raw pointer, so it must not outlive the window.
std::unique_ptr<ReporteRejilla> TfrmRepConsecutivoRecibos::Reporte() {
    const QString dmy = QStringLiteral("dd/MM/yyyy");
    const QString periodo = !PorMes() ? QStringLiteral("DEL  No. %1  AL  No. %2").arg(ValorInicial).arg(ValorFinal)
                                      : QStringLiteral("DEL  ") + FechaInicial.toString(dmy) +
                                            QStringLiteral("  AL  ") + FechaFinal.toString(dmy);
    auto r = std::make_unique<ReporteRejilla>(
        *ui->grdRecibos, kFilasTitulo,
        QStringList{ReporteRejilla::lineaFechaImpresion(Hoy()), dbmAdministrativo->RazonSocial.toUpper(),
                    kTitulo + u' ', periodo});
    r->negrita = [g = ui->grdRecibos](int fila) { return g->cell(2, fila) == QStringLiteral("Totales"); };
    return r;
}

void TfrmRepConsecutivoRecibos::btnVistaPreviaClick() {
    // The temporary report lives until vistaPrevia returns.
    ReporteRejilla::conAviso([&] { Reporte()->vistaPrevia(this); });
}

void TfrmRepConsecutivoRecibos::btnImprimirClick() {
    ReporteRejilla::conAviso([&] { Reporte()->imprime(this); });
}

void TfrmRepConsecutivoRecibos::btnEnviarXLSClick() {
    // The dates use dashes because a slash would be taken as a folder separator: March 2024 gives
    // "Consecutivo de Recibos de 01-03-2024 a 31-03-2024.xlsx".
    const QString nombre =
        !PorMes() ? QStringLiteral("Consecutivo de Recibos de: No. %1   A   No. %2").arg(ValorInicial).arg(ValorFinal)
                  : QStringLiteral("Consecutivo de Recibos de ") + FechaInicial.toString(QStringLiteral("dd-MM-yyyy")) +
                        QStringLiteral(" a ") + FechaFinal.toString(QStringLiteral("dd-MM-yyyy"));
    const QString archivo = ReporteRejilla::archivoParaGuardar(
        this, nombre + QStringLiteral(".xlsx"), QStringLiteral("Libro de Excel (*.xlsx)"), QStringLiteral("xlsx"));
    // A cancelled save dialog writes nothing and keeps the last file name.
    if (archivo.isEmpty()) return;
    try {
        ReporteRejilla::exportaExcel(*ui->grdRecibos, archivo, {3});
        // Reached only when the export did not throw, so after a failure the name of the last
        // successful file remains.
        ArchivoExportado = archivo;
    } catch (const qv::report::ReportError &e) {
        qv::ui::message(e.message(), qv::ui::Icon::Error);
    }
}

void TfrmRepConsecutivoRecibos::btnSalirClick() {
    close();
}
