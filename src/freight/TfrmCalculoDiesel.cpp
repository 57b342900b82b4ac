/*
 * Runs a small grid in which the user types seven values of a diesel calculation and sees the
 * results in the same column. preparaHoja lays out the sheet before any signal is connected; after
 * that, an edit in column 2 of a FilasCaptura row runs Recalcula, which passes the values to
 * calculaDiesel and keeps its answer in Resultado. kBloques drives both the merged cells of column
 * 0 and the frames that bordesPapel draws on paper. Preview and print change the padding of the
 * block labels for the report and then put the screen padding back.
 */
#include "freight/TfrmCalculoDiesel.h"

#include "data/TdbmAdministrativo.h"
#include "platform/money/AmountText.h"
#include "platform/sheet/ReporteRejilla.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmCalculoDiesel.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QShortcut>

TfrmCalculoDiesel *frmCalculoDiesel = nullptr;

QV_REGISTRA_VENTANA(TfrmCalculoDiesel, frmCalculoDiesel, QV_MODO(Origen))

const int TfrmCalculoDiesel::FilasCaptura[7] = {1, 2, 4, 5, 10, 11, 12};

namespace {

using qv::Currency;

constexpr int kFilas = 20, kColumnas = 4;
// The blocks of the sheet: first and last row, and the label of column 0.
struct Bloque {
    int desde, hasta;
    const char *etiqueta;
};
// The blocks cover rows 0 to 19 with no gap or overlap. finDeBloque and inicioDeBloque take the
// first match, so a change of kFilas or of a block's rows has to keep this true.
const Bloque kBloques[] = {{0, 3, "Datos"}, {4, 6, "Kilometraje   RECORRIDO"},
                           {7, 9, ""},      {10, 13, "Consumo de DIESEL"},
                           {14, 15, ""},    {16, 19, ""}};
const std::pair<int, const char *> kRenglones[] = {
    {1, "Costo por Litro de Diesel"},
    {2, "Rendimiento promedio por Kilómetro (Lts)"},
    {4, "Kms de Llegada"},
    {5, "Kms de Salida"},
    {6, "Total de Kms Recorridos"},
    {8, "Litros Promedio Utilizados"},
    {10, "Litros de Salida"},
    {11, "Litros Rellenados"},
    {12, "Litros de Llegada"},
    {13, "Litros Gastados"},
    {15, "Rendimiento REAL del Viaje"},
    {17, "Diferencia en Litros a Pagar o en Contra"},
    {19, "Pago o Descuento en la Nomina"},
};
// The rows Recalcula writes, shown in bold. They must stay apart from FilasCaptura and agree with
// the rows in the salidas table of Recalcula.
constexpr int kCalculadas[] = {6, 8, 13, 15, 17, 19};
const QColor kAzulCielo(166, 202, 240);

bool esCaptura(int fila) {
    for (int f : TfrmCalculoDiesel::FilasCaptura)
        if (f == fila) return true;
    return false;
}

// The last row of the block holding fila, so row 5 gives 6. A row outside the blocks gives itself
// and so counts as its own end.
int finDeBloque(int fila) {
    for (const Bloque &b : kBloques)
        if (fila >= b.desde && fila <= b.hasta) return b.hasta;
    return fila;
}
bool inicioDeBloque(int fila) {
    for (const Bloque &b : kBloques)
        if (fila == b.desde) return true;
    return false;
}

}  // namespace

TfrmCalculoDiesel::TfrmCalculoDiesel(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::TfrmCalculoDiesel>()) {
    ui->setupUi(this);
    setWindowFlag(Qt::Window);
    setAttribute(Qt::WA_DeleteOnClose);
    const QDateTime ahora = QDateTime::currentDateTime();
    ui->dtpFechaSalida->setDateTime(ahora);
    ui->dtpFechaLlegada->setDateTime(ahora);
    preparaHoja();
    connect(ui->grdDiesel, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *i) {
        // Letters in a value are refused at its cell with the reason, nothing recomputed.
        if (i->column() == 2 && esCaptura(i->row())) qv::ui::capturaNumerica(this, [this] { Recalcula(); });
    });
    qv::ui::onEnter(ui->grdDiesel, [this] { grdDieselEnter(); });
    connect(ui->btnVistaPrevia, &QPushButton::clicked, this, [this] { btnVistaPreviaClick(); });
    connect(ui->btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    connect(ui->btnEnviarXLS, &QPushButton::clicked, this, [this] { btnEnviarXLSClick(); });
    connect(ui->btnSalir, &QPushButton::clicked, this, &QWidget::close);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
}

TfrmCalculoDiesel::~TfrmCalculoDiesel() {
    // The global is cleared only while it still points here, so a newer window registered in it is
    // not lost.
    if (frmCalculoDiesel == this) frmCalculoDiesel = nullptr;
}

void TfrmCalculoDiesel::preparaHoja() {
    qv::ui::Grid *g = ui->grdDiesel;
    // Without the blocker, filling the cells would emit itemChanged for each of them.
    const QSignalBlocker bloqueo(g);
    g->setColCount(kColumnas);
    g->setRowCount(kFilas);
    g->setFixedCols(1);
    // Typing opens the editor of the cells that take values.
    g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                       QAbstractItemView::AnyKeyPressed);
    g->horizontalHeader()->setVisible(false);
    g->verticalHeader()->setVisible(false);
    g->verticalHeader()->setDefaultSectionSize(22);
    const int anchos[] = {130, 280, 80, 48};
    for (int c = 0; c < kColumnas; ++c) g->setColWidth(c, anchos[c]);
    g->clearCells();
    for (const auto &[fila, texto] : kRenglones) g->setCell(1, fila, QString::fromUtf8(texto));
    // Row 1 also gets Km/Lt here and is set to Pesos two lines below, so that line has to come
    // after this one.
    for (int f : {1, 15}) g->setCell(3, f, QStringLiteral("Km/Lt"));
    g->setCell(3, 2, QStringLiteral("Km/Lt"));
    g->setCell(3, 1, QStringLiteral("Pesos"));
    // setSpan takes row, column, row count and column count: the block from 10 to 13 merges 13 -
    // 10 + 1 = 4 rows of column 0.
    for (const Bloque &b : kBloques) g->setSpan(b.desde, 0, b.hasta - b.desde + 1, 1);
    etiquetas(73, 77);
    for (int f = 0; f < kFilas; ++f)
        for (int c = 0; c < kColumnas; ++c) {
            // The loop needs an item in every cell, since item() gives null for a cell never
            // filled. Note the two orders: setCell takes column then row, item takes row then
            // column.
            if (!g->item(f, c)) g->setCell(c, f, QString());
            // The colour first: giving it sets the cell's look again.
            if (f >= 4 && f <= 6) g->setCellColor(c, f, QColor(Qt::yellow));
            if (f >= 10 && f <= 13) g->setCellColor(c, f, kAzulCielo);
            QTableWidgetItem *i = g->item(f, c);
            // Only column 2 of the FilasCaptura rows stays editable; labels, units and computed
            // results lose the flag.
            if (!(c == 2 && esCaptura(f))) i->setFlags(i->flags() & ~Qt::ItemIsEditable);
            if (c == 2) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (c == 3) i->setTextAlignment(Qt::AlignCenter);
            if (c == 0) i->setTextAlignment(Qt::AlignCenter);
        }
    for (int f : kCalculadas)
        for (int c = 1; c < kColumnas; ++c) {
            QFont letra = g->item(f, c)->font();
            letra.setBold(true);
            g->item(f, c)->setFont(letra);
        }
    g->setWordWrap(true);
}

// The block labels, words low in their merged cell after the blanks given.
void TfrmCalculoDiesel::etiquetas(int blancosDatos, int blancosConsumo) {
    qv::ui::Grid *g = ui->grdDiesel;
    const QSignalBlocker bloqueo(g);
    g->setCell(0, 0, QString(blancosDatos, QLatin1Char(' ')) + QStringLiteral("Datos"));
    g->setCell(0, 4, QString(43, QLatin1Char(' ')) + QStringLiteral("Kilometraje   RECORRIDO"));
    g->setCell(0, 10, QString(blancosConsumo, QLatin1Char(' ')) + QStringLiteral("Consumo de DIESEL"));
}

void TfrmCalculoDiesel::Recalcula() {
    // All seven values are read before anything is written. A text that is no number throws on the
    // way, and Resultado and the result cells keep their last values.
    qv::ui::Grid *g = ui->grdDiesel;
    const auto v = [g](int fila) { return qv::ui::importeDe(g, 2, fila); };
    qv::freight::EntradasDiesel e;
    e.CostoLitro = v(1);
    e.Rendimiento = v(2);
    e.KmLlegada = v(4);
    e.KmSalida = v(5);
    e.LitrosSalida = v(10);
    e.LitrosRellenados = v(11);
    e.LitrosLlegada = v(12);
    Resultado = qv::freight::calculaDiesel(e);
    // The results are written with signals off, so they do not come back through itemChanged.
    const QSignalBlocker bloqueo(g);
    const std::pair<int, Currency> salidas[] = {{6, Resultado.KmRecorridos},    {8, Resultado.LitrosPromedio},
                                                {13, Resultado.LitrosGastados}, {15, Resultado.RendimientoReal},
                                                {17, Resultado.Diferencia},     {19, Resultado.Pago}};
    for (const auto &[fila, valor] : salidas) g->setCell(2, fila, qv::freight::textoDiesel(valor));
}

// Enter moves down; over the values typed it goes from one to the next.
void TfrmCalculoDiesel::grdDieselEnter() {
    qv::ui::Grid *g = ui->grdDiesel;
    const int fila = g->currentRow(), col = g->currentColumn();
    int siguiente = fila + 1;
    // In column 2, Enter on row 2 goes to 4 and on row 5 to 10, past the computed rows. The loop
    // stops at the sixth entry, as the seventh has no successor: from row 12 the plain step to 13
    // holds. On row 19 the cell stays.
    if (col == 2)
        for (int i = 0; i < 6; ++i)
            if (FilasCaptura[i] == fila) siguiente = FilasCaptura[i + 1];
    if (siguiente < kFilas) g->setCurrentCell(siguiente, col);
}

QStringList TfrmCalculoDiesel::titulos(const QString &primera) const {
    return {primera + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")),
            dbmAdministrativo ? dbmAdministrativo->RazonSocial.toUpper() : QString()};
}

namespace {
// The paper's borders: the blocks' frames and the right edge of the units.
enum Lado { Arriba = 1, Izquierda = 2, Derecha = 4, Abajo = 8 };
// Returns Lado bits added together. Cell (0, 0) gives Izquierda, Arriba and Derecha, 2 + 1 + 4 =
// 7; column 3 of row 19 gives Derecha and Abajo, 4 + 8 = 12.
int bordesPapel(int col, int fila) {
    const bool inicio = inicioDeBloque(fila), fin = finDeBloque(fila) == fila;
    int b = 0;
    switch (col) {
        case 0:
        case 1:
            b = Izquierda;
            if (inicio) b |= Arriba;
            if (fin) b |= Abajo;
            if (col == 0 && (fila == 0 || fila == kFilas - 1)) b |= Derecha;
            break;
        case 2:
            if (inicio) b |= Arriba;
            if (fin) b |= Abajo;
            break;
        default:
            // The units column draws a bottom edge on the last row alone; between blocks, the top
            // edge of the next block closes it.
            b = Derecha;
            if (inicio) b |= Arriba;
            if (fila == kFilas - 1) b |= Abajo;
    }
    return b;
}
}  // namespace

void TfrmCalculoDiesel::btnVistaPreviaClick() {
    // The labels are padded for the preview's wider page before the report is built on the grid,
    // and line up for the screen again after vistaPrevia returns.
    etiquetas(100, 102);
    ReporteRejilla rep(*ui->grdDiesel, 0, titulos(QStringLiteral("Calculo de Diesel         ")));
    rep.bordes = bordesPapel;
    rep.margenIzquierdo = 10;
    ReporteRejilla::conAviso([&] { rep.vistaPrevia(this); });
    etiquetas(73, 77);
}

void TfrmCalculoDiesel::btnImprimirClick() {
    etiquetas(91, 77);
    ReporteRejilla rep(*ui->grdDiesel, 0, titulos(QStringLiteral("Fecha de impresión         ")));
    rep.bordes = bordesPapel;
    rep.margenIzquierdo = 10;
    ReporteRejilla::conAviso([&] { rep.imprime(this); });
    etiquetas(73, 77);
}

QString TfrmCalculoDiesel::NombreArchivo() const {
    // The date is joined with hyphens because a slash would be read as a folder separator in a
    // file name.
    return QStringLiteral("Calculo de Diesel ") + QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy"));
}

// The sheet to a workbook; a cancelled dialog writes nothing.
void TfrmCalculoDiesel::btnEnviarXLSClick() {
    ui->grdDiesel->resizeRowsToContents();
    // ArchivoExcel, when set, replaces the dialog and receives the name without its extension; the
    // dialog is offered the name with .xlsx.
    const QString archivo = ArchivoExcel ? ArchivoExcel(NombreArchivo())
                                         : ReporteRejilla::archivoParaGuardar(
                                               this, NombreArchivo() + QStringLiteral(".xlsx"),
                                               QStringLiteral("Libro de Excel (*.xlsx)"), QStringLiteral("xlsx"));
    if (archivo.isEmpty()) return;
    ReporteRejilla::conAviso([&] { ReporteRejilla::exportaExcel(*ui->grdDiesel, archivo, {2}); });
}

void TfrmCalculoDiesel::closeEvent(QCloseEvent *event) {
    // The parent is shown before the base class handles the close, since WA_DeleteOnClose destroys
    // this window afterwards.
    if (Origen.trimmed() == QLatin1String("Alta Liq") && parentWidget()) parentWidget()->show();
    QWidget::closeEvent(event);
}
