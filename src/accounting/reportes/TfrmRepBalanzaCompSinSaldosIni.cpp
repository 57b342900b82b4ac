/*
 * Builds the month-by-month trial balance of one year in a single grid, whose columns are laid out
 * once at construction and whose rows are refilled by each run. A run checks the year, writes it
 * into the month headings, and LlenaBalanzaPorMes then reads the accounts and adds their rows,
 * followed by the check rows. Ejercicio and TituloBalanza are shared between the handlers: export,
 * preview and printing use the title left by the last valid run. The headings, the filling and the
 * export repeat the same column numbers, so these must change together.
 */
#include "accounting/reportes/TfrmRepBalanzaCompSinSaldosIni.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "database/procedures/SaldosCuentas.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmRepBalanzaCompSinSaldosIni.h"

#include <QTableView>

TfrmRepBalanzaCompSinSaldosIni *frmRepBalanzaCompSinSaldosIni = nullptr;

QV_REGISTRA_VENTANA(TfrmRepBalanzaCompSinSaldosIni, frmRepBalanzaCompSinSaldosIni)

namespace {
// Rows 2 and 3 hold the two-level headings, so the data starts at row 4. The 31 columns are
// account, name, twelve month pairs (2 to 25), the year's sums (26, 27), the balances (28, 29) and
// the nature (30).
constexpr int kFijasPorMes = 4;
constexpr int kColumnasPorMes = 31;
const QString kTituloPorMes = QStringLiteral("BALANZA DE COMPROBACIÓN POR MES");
}  // namespace

// FormCreate comes last because it works on ui->grdBalanza, which exists only after setupUi.
TfrmRepBalanzaCompSinSaldosIni::TfrmRepBalanzaCompSinSaldosIni(QWidget *parent)
    : MarcoReporte(parent), ui(std::make_unique<Ui::TfrmRepBalanzaCompSinSaldosIni>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    connect(u->edtEjercicio, &QLineEdit::editingFinished, this, [this] { edtEjercicioExit(); });
    qv::ui::onEnter(u->edtEjercicio, [this] { edtEjercicioKeyPress(); });
    qv::ui::enterClicks(u->btnEjecutar);
    connect(u->btnEjecutar, &QPushButton::clicked, this, &TfrmRepBalanzaCompSinSaldosIni::btnEjecutarClick);
    connect(u->btnCancelar, &QPushButton::clicked, this, &TfrmRepBalanzaCompSinSaldosIni::btnCancelarClick);
    connect(u->btnEnviarXLS, &QPushButton::clicked, this, &TfrmRepBalanzaCompSinSaldosIni::btnEnviarXLSClick);
    connect(u->btnVistaPrevia, &QPushButton::clicked, this, &TfrmRepBalanzaCompSinSaldosIni::btnVistaPreviaClick);
    connect(u->btnImprimir, &QPushButton::clicked, this, &TfrmRepBalanzaCompSinSaldosIni::btnImprimirClick);
    connect(u->btnSalir, &QPushButton::clicked, this, &TfrmRepBalanzaCompSinSaldosIni::btnSalirClick);
    FormCreate();
}

TfrmRepBalanzaCompSinSaldosIni::~TfrmRepBalanzaCompSinSaldosIni() = default;

void TfrmRepBalanzaCompSinSaldosIni::FormCreate() {
    NombreEmpresa = func->QuitaSufijoSociedad(QString());
    QList<Encabezado> encabezados{{2, 0, QStringLiteral("CUENTA"), 2, 1}, {2, 1, QStringLiteral("NOMBRE"), 2, 1}};
    // Month m owns columns 2m for debits and 2m + 1 for credits, so March takes 6 and 7. Treating
    // the year's sums as a thirteenth month puts them in 26 and 27 by the same rule.
    for (int m = 1; m <= 13; ++m) {
        const QString titulo = m <= 12 ? NombreMesMayus(m) : QStringLiteral("SUMAS");
        encabezados << Encabezado{2, 2 * m, titulo, 1, 2} << Encabezado{3, 2 * m, QStringLiteral("CARGOS")}
                    << Encabezado{3, 2 * m + 1, QStringLiteral("ABONOS")};
    }
    encabezados << Encabezado{2, 28, QStringLiteral("SALDOS ACTUALES"), 1, 2}
                << Encabezado{3, 28, QStringLiteral("DEUDOR")} << Encabezado{3, 29, QStringLiteral("ACREEDOR")};
    QList<int> anchos{50, 200};
    // One width per column: the two above plus 29 here make 31.
    for (int c = 2; c <= 30; ++c) anchos << 79;
    ModeloRejilla *m = PreparaRejilla(ui->grdBalanza, kColumnasPorMes, kFijasPorMes, NombreEmpresa.toUpper(),
                                      kTituloPorMes, encabezados, anchos);
    for (int c = 2; c <= 29; ++c) m->alineacion.insert(c, Qt::AlignRight);
    ui->grdBalanza->setColumnHidden(30, true);
    for (int f = 0; f < kFijasPorMes; ++f) ui->grdBalanza->setRowHeight(f, 21);
    PonBordes(ui->grdBalanza, [](int, int fila) { return fila < kFijasPorMes ? int(Todos) : 0; });
}

// Qt's setText does not emit editingFinished, so Ejercicio takes this year only when the box is
// left, Enter is pressed or the report is run.
void TfrmRepBalanzaCompSinSaldosIni::FormShow() {
    ui->edtEjercicio->setText(QString::number(Hoy().year()));
    ui->edtEjercicio->setFocus();
}

void TfrmRepBalanzaCompSinSaldosIni::edtEjercicioExit() {
    LeeEntero(ui->edtEjercicio, Ejercicio);
}

// Enter runs the report at once when the year passes ValidaEjercicio; text that is not a number
// stops here before that check.
void TfrmRepBalanzaCompSinSaldosIni::edtEjercicioKeyPress() {
    if (!LeeEntero(ui->edtEjercicio, Ejercicio)) return;
    if (func->ValidaEjercicio(Ejercicio))
        btnEjecutarClick();
    else
        qv::ui::message(func->MensajeError);
}

// The old rows go before the checks, so a rejected year does not leave another year's figures
// under the headings.
void TfrmRepBalanzaCompSinSaldosIni::btnEjecutarClick() {
    QuitaRenglones(ui->grdBalanza);
    if (!LeeEntero(ui->edtEjercicio, Ejercicio) || !PeriodoValido(false)) return;
    ModeloRejilla *m = Modelo(ui->grdBalanza);
    for (int mes = 1; mes <= 12; ++mes)
        m->ponCelda(2 * mes, 2, QStringLiteral("%1 %2").arg(NombreMesMayus(mes)).arg(Ejercicio));
    TituloBalanza = QStringLiteral("BALANZA DE COMPROBACIÓN POR MES DEL EJERCICIO %1").arg(Ejercicio);
    LlenaBalanzaPorMes();
}

void TfrmRepBalanzaCompSinSaldosIni::LlenaBalanzaPorMes() {
    ModeloRejilla *m = Modelo(ui->grdBalanza);
    PonTitulo(ui->grdBalanza, TituloBalanza.toUpper().trimmed());
    qv::procedures::saldos::Periodo p;
    p.idEmpresa = dbmAdministrativo->IDEmpresa;
    p.ejercicio = Ejercicio;
    p.conCierreAnual = false;
    p.soloEjercicio = true;
    p.mayorComoCuenta = true;
    // Indexed by grid column, which leaves slots 0 and 1 unused and lets the check rows copy slot
    // c into column c.
    std::array<qint64, 28> sumas{};
    m->inicia();
    for (const auto &c : qv::procedures::saldos::lee(dbmAdministrativo->cnnAdministrativo, p)) {
        const int r = m->agregaFila();
        m->ponCelda(0, r, QString::number(c.esMayor ? c.posicionMayor : c.posicion));
        m->ponCelda(1, r, c.esMayor ? c.nomMayor : QStringLiteral("   ") + c.nombre);
        m->ponCelda(30, r, c.naturaleza);
        if (c.esMayor) m->ponFondo(r, 0, 1, Amarillo());
        qint64 cargos = 0, abonos = 0;
        // Formatting with Importe and reading the text back reduces each amount to the cents on
        // screen, so a row adds up as printed: two months of 0.004 add 0.00, not 0.008. Negative
        // amounts count as zero in the cells and in the sums.
        for (size_t mes = 1; mes <= 12; ++mes) {
            // Each amount to the cent as shown, the year's sums of what is shown.
            const qint64 cargo = ImporteDeCelda(Importe(c.cargosMes[mes])),
                         abono = ImporteDeCelda(Importe(c.abonosMes[mes]));
            if (cargo > 0) m->ponCelda(int(2 * mes), r, Importe(cargo));
            if (abono > 0) m->ponCelda(int(2 * mes + 1), r, Importe(abono));
            cargos += std::max<qint64>(cargo, 0);
            abonos += std::max<qint64>(abono, 0);
            // Only major accounts feed the check totals; adding the rows of their accounts too
            // would count the same movements twice.
            if (c.esMayor) {
                sumas[2 * mes] += std::max<qint64>(cargo, 0);
                sumas[2 * mes + 1] += std::max<qint64>(abono, 0);
            }
        }
        if (c.esMayor) {
            sumas[26] += cargos;
            sumas[27] += abonos;
        }
        if (cargos) m->ponCelda(26, r, Importe(cargos));
        if (abonos) m->ponCelda(27, r, Importe(abonos));
        // With debits of 100 and credits of 150, a debit account gets -50 and a credit account
        // +50; both end as 50 in column 29, ACREEDOR. With the amounts swapped, both end in column
        // 28, DEUDOR.
        const qint64 saldo = c.deudora() ? cargos - abonos : abonos - cargos;
        // On the nature's side when positive, on the other otherwise.
        if (saldo != 0) m->ponCelda(c.deudora() == (saldo > 0) ? 28 : 29, r, Importe(std::abs(saldo)));
    }
    // The check rows: the month totals (each amount once) and their differences.
    const int s = m->agregaFila();
    m->ponCelda(1, s, QStringLiteral("SUMAS IGUALES:"));
    // Stops at 27, so the balance columns get no total.
    for (int c = 2; c <= 27; ++c)
        if (sumas[size_t(c)] != 0) m->ponCelda(c, s, Importe(sumas[size_t(c)]));
    m->agregaFila();
    const int d = m->agregaFila();
    m->ponCelda(1, d, QStringLiteral("DIFERENCIA:"));
    // Unlike the totals, a zero difference is written, so a month that balances shows it. Pair 13
    // compares the year's sums, columns 26 and 27.
    for (int par = 1; par <= 13; ++par)
        m->ponCelda(2 * par, d, Importe(sumas[size_t(2 * par)] - sumas[size_t(2 * par + 1)]));
    for (int f = kFijasPorMes; f < m->rowCount(); ++f) m->ponNegrita(f);
    m->termina();
    // The difference was written in the debit column and now spreads over its pair; d still points
    // to that row because nothing was added after it.
    for (int par = 1; par <= 13; ++par) UneCeldas(ui->grdBalanza, d, 2 * par, 2);
}

void TfrmRepBalanzaCompSinSaldosIni::btnCancelarClick() {
    DejaRenglonVacio(ui->grdBalanza);
}

void TfrmRepBalanzaCompSinSaldosIni::btnEnviarXLSClick() {
    QSet<int> importes;
    // Columns 2 to 29 hold amounts; the account, the name and the hidden nature are left out of
    // the set.
    for (int c = 2; c <= 29; ++c) importes << c;
    ExportaExcel(ui->grdBalanza, TituloBalanza + u' ' + NombreEmpresa.toUpper(), importes);
}

void TfrmRepBalanzaCompSinSaldosIni::btnVistaPreviaClick() {
    VistaPrevia(ui->grdBalanza, {TituloBalanza}, true);
}

void TfrmRepBalanzaCompSinSaldosIni::btnImprimirClick() {
    Imprime(ui->grdBalanza, {TituloBalanza}, true);
}

void TfrmRepBalanzaCompSinSaldosIni::btnSalirClick() {
    close();
}
