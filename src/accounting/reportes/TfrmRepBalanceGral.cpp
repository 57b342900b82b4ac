/*
 * Builds a balance sheet and an income statement from the balances of a fixed set of major
 * accounts. LeeCuentas runs one stored procedure per statement and stores each balance in Cuentas
 * under the account's name; LlenaEdoRes and LlenaBalance then look the names up and write the
 * amounts into fixed rows. LlenaEdoRes must run first, because it sets the UtilidadNeta that
 * LlenaBalance shows as the year's result. Labels are written once in FormCreate, so the row
 * numbers in the label tables, the fill methods and the border rules have to agree.
 */
#include "accounting/reportes/TfrmRepBalanceGral.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/StoredProc.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmRepBalanceGral.h"

#include <QTableView>

TfrmRepBalanceGral *frmRepBalanceGral = nullptr;

QV_REGISTRA_VENTANA(TfrmRepBalanceGral, frmRepBalanceGral)

namespace {

// The fixed major accounts of each statement and the side their balance is
// read from: debit (debits less credits) or credit.
const char *const kDeudorasBalance[] = {"CAJA GENERAL",
                                        "BANCOS",
                                        "CLIENTES",
                                        "CLIENTES DOLARES",
                                        "SUBSIDIO AL EMPLEO",
                                        "CREDITOS INFONAVIT EMPLEADOS",
                                        "DEUDORES EMPLEADOS",
                                        "DEUDORES VARIOS",
                                        "ANTICIPOS DE IMPUESTOS",
                                        "ANTICIPOS A PROVEEDORES BIENES",
                                        "ANTICIPOS A PROVEEDORES SERVICIOS",
                                        "ANTICIPOS A PROVEEDORES BIENES DOLARES",
                                        "ANTICIPOS A PROVEEDORES SERVICIOS DOLARES",
                                        "IVA POR RECUPERAR",
                                        "IVA RECUPERADO",
                                        "EQUIPO DE TRANSPORTE",
                                        "DEP ACUM EQUIPO DE TRANSPORTE",
                                        "MAQUINARIA Y EQUIPO",
                                        "DEP ACUM MAQUINARIA Y EQUIPO",
                                        "MOBILIARIO Y EQUIPO DE OFICINA",
                                        "DEP ACUM MOBILIARIO Y EQUIPO DE OFICINA",
                                        "EQUIPO DE COMPUTO",
                                        "PERIFERICOS DE COMPUTO",
                                        "DEP ACUM EQUIPO DE COMPUTO",
                                        "DEP ACUM PERIFERICOS DE COMPUTO",
                                        "EDIFICIOS",
                                        "DEP ACUM EDIFICIOS",
                                        "TERRENOS",
                                        "AMORT ACUM TERRENOS",
                                        "RENTAS PAGADAS POR ANTICIPADO",
                                        "OTROS ACTIVOS DIFERIDOS"};
// Read as credits less debits, so a normal liability or capital balance is positive. Spelling must
// match the names used in LlenaBalance exactly, since the name is the key.
const char *const kAcreedorasBalance[] = {"PROVEEDORES DE BIENES",
                                          "PROVEEDORES DE SERVICIOS",
                                          "PROVEEDORES DE BIENES DOLARES",
                                          "PROVEEDORES DE SERVICIOS DOLARES",
                                          "PRESTAMOS BANCARIOS CORTO PLAZO",
                                          "ACREEDORES DIVERSOS",
                                          "INCENTIVOS POR PAGAR",
                                          "IVA POR COBRAR",
                                          "IMPUESTOS POR PAGAR",
                                          "ANTICIPO DE CLIENTES",
                                          "ANTICIPO DE CLIENTES DOLARES",
                                          "IVA COBRADO",
                                          "PRESTAMOS BANCARIOS LARGO PLAZO",
                                          "CAPITAL SOCIAL",
                                          "RESERVA LEGAL",
                                          "APORTACIONES AL CAPITAL"};
// Also on the credit side are the returns on sales: with a debit balance of 100 they are stored as
// -100, which is why LlenaEdoRes adds them instead of subtracting.
const char *const kAcreedorasResultados[] = {"VENTAS",
                                             "OTROS INGRESOS",
                                             "DESCTOS Y DEV SOBRE VENTAS",
                                             "GANANCIA CAMBIARIA",
                                             "PRODUCTOS FINANCIEROS",
                                             "DESCTOS Y DEV SOBRE COMPRAS"};
// Stored as debits less credits, so a normal expense is positive and LlenaEdoRes subtracts it.
const char *const kDeudorasResultados[] = {"GASTOS ADMINISTRATIVOS",
                                           "GASTOS NO DEDUCIBLES",
                                           "SUELDOS Y SALARIOS GRAVADOS",
                                           "PRESTACIONES LABORALES",
                                           "APORTACION DE IMSS E INFONAVIT",
                                           "DEPRECIACIONES ACTIVO FIJO",
                                           "COSTOS DE VENTA",
                                           "OTROS GASTOS",
                                           "GASTOS S/COMPRAS NACIONALES",
                                           "GASTOS FINANCIEROS",
                                           "PERDIDA CAMBIARIA"};

// Row counts, not last indexes. The last balance label is in row 38, leaving rows 39 to 43 blank;
// the income statement's last label, row 29, is its last row.
constexpr int kFilasBalance = 44;
constexpr int kFilasEdoRes = 30;

// Row comes before column here, the reverse of ponCelda, which takes the column first. The text is
// UTF-8 and goes through fromUtf8 because of its accents.
struct Etiqueta {
    int fila, columna;
    const char *texto;
    bool negrita;
};

// The balance sheet's labels.  The six fixed accounts that have no line of
// their own elsewhere get rows 27 (buildings and land, net) and 31-32
// (deferred assets), inside the totals of their sections.
const Etiqueta kBalance[] = {{5, 0, "ACTIVO", true},
                             {5, 4, "PASIVO", true},
                             {6, 0, "Activo Circulante", true},
                             {6, 4, "Pasivo Circulante", true},
                             {7, 0, "Caja", true},
                             {7, 4, "Proveedores", true},
                             {8, 0, "Bancos", true},
                             {8, 4, "Prestamos Bancarios Corto Plazo", true},
                             {9, 0, "Cuentas por cobrar", true},
                             {9, 4, "Acreedores Diversos", true},
                             {10, 0, "Subsidio al empleo", true},
                             {10, 4, "Incentivos Por Pagar", true},
                             {11, 0, "Deudores Diversos", true},
                             {11, 4, "IVA Por Cobrar", true},
                             {12, 0, "Anticipos de Impuestos", true},
                             {12, 4, "Impuestos por pagar", true},
                             {13, 0, "Anticipos a Proveedores", true},
                             {13, 4, "Anticipo de clientes", true},
                             {14, 0, "IVA por Recuperar", true},
                             {14, 4, "IVA Cobrado", true},
                             {15, 0, "IVA Recuperado", true},
                             {16, 0, "Total Activo Circulante", true},
                             {16, 4, "Total Pasivo Circulante", true},
                             {18, 0, "ACTIVO FIJO", true},
                             {18, 4, "PASIVO FIJO", true},
                             {19, 0, "Equipo de transporte", true},
                             {20, 0, "Depreciación acumulada", true},
                             {21, 0, "Maquinaria y Equipo", true},
                             {21, 4, "PASIVO DIFERIDO", true},
                             {22, 0, "Depreciación acumulada", true},
                             {22, 4, "Prestamos Bancarios Largo Plazo", true},
                             {23, 0, "Mobiliario y equipo.", true},
                             {24, 0, "Depreciación acumulada", true},
                             {24, 4, "Total Pasivo Diferido", true},
                             {25, 0, "Equipo de cómputo", true},
                             {26, 0, "Depreciación acumulada", true},
                             {27, 0, "Edificios y terrenos (neto)", true},
                             {28, 0, "Total Activo Fijo", true},
                             {28, 4, "SUMA DEL PASIVO", true},
                             {30, 0, "Activo diferido", true},
                             {30, 4, "CAPITAL CONTABLE", true},
                             {31, 0, "Rentas pagadas por anticipado", false},
                             {31, 4, "Capital social", true},
                             {32, 0, "Otros activos diferidos", false},
                             {32, 4, "Reservas", true},
                             {33, 0, "Total Activo diferido", true},
                             {33, 4, "Aportaciones al Capital", true},
                             {34, 4, "Resultados de ejerc. Anteriores", true},
                             {35, 4, "Resultados del ejercicio", true},
                             {36, 4, "SUMA CAPITAL CONTABLE", true},
                             {38, 0, "SUMA DEL ACTIVO", true},
                             {38, 4, "SUMA DEL PASIVO + CAPITAL CONTABLE", true}};

// The rows are those LlenaEdoRes writes to in column 2; moving a label means moving its amount
// and, for a total, its lines in the border rule.
const Etiqueta kEdoRes[] = {{4, 0, "Ingresos: ", true},
                            {5, 0, "Ventas brutas", true},
                            {6, 0, "( - ) Dev.y Desctos s/ Ventas ", true},
                            {7, 0, "Ventas netas", true},
                            {9, 0, "Inventario inicial", true},
                            {10, 0, "Mas : Compras", true},
                            {11, 0, "Mas : Gastos sobre Compras", true},
                            {12, 0, "Menos : Inventario final", true},
                            {13, 0, "Costo de las ventas", true},
                            {15, 0, "Ganancia (pérdida) bruta", true},
                            {17, 0, "Gastos administrativos", true},
                            {19, 0, "Gastos Financieros", true},
                            {21, 0, "Productos Financieros", true},
                            {23, 0, "Otros Gastos", true},
                            {25, 0, "Perdida Cambiaria", true},
                            {27, 0, "Ganancia Cambiaria ", true},
                            {29, 0, "Ganancia (pérdida) neta", true}};

// Heading for the time before a run, covering the whole year. LlenaEdoRes replaces it with one
// that ends on the last day of the chosen month.
QString tituloEdoRes(int ejercicio) {
    return QStringLiteral("ESTADO DE RESULTADOS DEL 1o DE ENERO AL 31 DE DICIEMBRE DE %1").arg(ejercicio);
}

// An amount, always or only when not zero.
void pon(ModeloRejilla *m, int col, int fila, qint64 v, bool siempre = false) {
    // A skipped zero leaves the cell as it was, it does not blank it. The sheet must therefore be
    // emptied before a fill, as btnEjecutarClick does.
    if (siempre || v != 0) m->ponCelda(col, fila, MarcoReporte::Importe(v));
}

// The amounts of a column as shown (to the cent), an empty cell as zero.
qint64 sumaMostrada(ModeloRejilla *m, int col, int desde, int hasta) {
    qint64 s = 0;
    // Adding what is shown makes the printed column add up: two amounts of 10.004 both show 10.00
    // and give 20.00, where the full values would give 20.01. Both ends are included, and the
    // cells must already be written.
    for (int f = desde; f <= hasta; ++f) s += MarcoReporte::ImporteDeCelda(m->celda(col, f));
    return s;
}

}  // namespace

TfrmRepBalanceGral::TfrmRepBalanceGral(QWidget *parent)
    : MarcoReporte(parent), ui(std::make_unique<Ui::TfrmRepBalanceGral>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    connect(u->edtEjercicio, &QLineEdit::editingFinished, this, [this] { edtEjercicioExit(); });
    qv::ui::onEnter(u->edtEjercicio, [this] { edtEjercicioKeyPress(); });
    connect(u->edtMes, &QLineEdit::editingFinished, this, [this] { edtMesExit(); });
    qv::ui::onEnter(u->edtMes, [this] { edtMesKeyPress(); });
    qv::ui::onEnter(u->edtNomMes, [this] { edtNomMesKeyPress(); });
    connect(u->btnEjecutar, &QPushButton::clicked, this, &TfrmRepBalanceGral::btnEjecutarClick);
    connect(u->btnCancelar, &QPushButton::clicked, this, &TfrmRepBalanceGral::btnCancelarClick);
    connect(u->btnEnviarXLS, &QPushButton::clicked, this, &TfrmRepBalanceGral::btnEnviarXLSClick);
    connect(u->btnVistaPrevia, &QPushButton::clicked, this, &TfrmRepBalanceGral::btnVistaPreviaClick);
    connect(u->btnImprimir, &QPushButton::clicked, this, &TfrmRepBalanceGral::btnImprimirClick);
    connect(u->btnSalir, &QPushButton::clicked, this, &TfrmRepBalanceGral::btnSalirClick);
    // Needs the grids from setupUi. It lays out both statements once; later runs change only
    // titles and amounts.
    FormCreate();
}

TfrmRepBalanceGral::~TfrmRepBalanceGral() = default;

void TfrmRepBalanceGral::FormCreate() {
    NombreEmpresa = dbmAdministrativo->RazonSocial;
    ModeloRejilla *b = PreparaRejilla(ui->grdBalanza, 6, 0, QString(), QString(), {}, {220, 120, 120, 70, 290, 120});
    // Starts from the rows PreparaRejilla left, so the grid ends with 44 whatever that number was.
    // The rows must exist before the labels are placed.
    for (int f = b->rowCount(); f < kFilasBalance; ++f) b->agregaFila();
    b->ponCelda(0, 1, NombreEmpresa);
    b->ponCelda(0, 3, QStringLiteral("BALANCE GENERAL"));
    for (const Etiqueta &e : kBalance) b->ponCelda(e.columna, e.fila, QString::fromUtf8(e.texto));
    // Column 1 holds gross fixed assets and depreciation, column 2 the asset amounts and column 5
    // those of liabilities and capital.
    for (int c : {1, 2, 5}) b->alineacion.insert(c, Qt::AlignRight);
    ModeloRejilla *r = PreparaRejilla(ui->grdEdoRes, 4, 0, QString(), QString(), {}, {200, 200, 120, 120});
    for (int f = r->rowCount(); f < kFilasEdoRes; ++f) r->agregaFila();
    r->ponCelda(0, 0, NombreEmpresa);
    // Year 0 is only a filler; FormShow puts the current year in.
    r->ponCelda(0, 2, tituloEdoRes(0));
    for (const Etiqueta &e : kEdoRes) r->ponCelda(e.columna, e.fila, QString::fromUtf8(e.texto));
    r->alineacion.insert(2, Qt::AlignRight);
    for (ModeloRejilla *m : {b, r})
        for (int f = 0; f < m->rowCount(); ++f) m->ponNegrita(f);
    // Totals set off by lines above and below their amount.
    PonBordes(ui->grdBalanza, [](int col, int fila) {
        // Columns 0 and 4 carry the labels of the left and right halves; section headings are
        // underlined there, not in the amount columns.
        const bool etiqueta = col == 0 || col == 4;
        if ((fila == 6 || fila == 18) && etiqueta) return int(Abajo);
        if (fila == 21 && col == 4) return int(Abajo);
        // Row 26 is the depreciation of the last asset group, so this line closes the groups above
        // the net line for buildings and land.
        if (fila == 26 && (col == 1 || col == 2)) return int(Abajo);
        if (fila == 36 && col == 5) return int(Arriba);
        // The totals: rows 16, 28 and 38 have one on each side, row 24 only on the right, and rows
        // 30 and 33 are framed only on the left.
        if (((fila == 16 || fila == 28 || fila == 38) && (col == 2 || col == 5)) || (fila == 24 && col == 5) ||
            ((fila == 30 || fila == 33) && col == 2))
            return Arriba | Abajo;
        return 0;
    });
    PonBordes(ui->grdEdoRes, [](int col, int fila) {
        // Net sales, cost of sales, gross result and net result, in the order of the rows.
        return col == 2 && (fila == 7 || fila == 13 || fila == 15 || fila == 29) ? Arriba | Abajo : 0;
    });
    // Statements on a blank page: only the totals' lines are drawn, and a
    // label runs into the empty cell beside it rather than being cut.
    for (QTableView *g : {ui->grdBalanza, ui->grdEdoRes}) {
        // Has to come before the setSpan calls below, as it would remove the title spans as well.
        g->clearSpans();
        g->setShowGrid(false);
        g->setWordWrap(false);
        g->setTextElideMode(Qt::ElideNone);
    }
    // The arguments are row, column, rows and columns covered: the company name in row 1 and the
    // title in row 3 each run over all six columns.
    ui->grdBalanza->setSpan(1, 0, 1, 6);
    ui->grdBalanza->setSpan(3, 0, 1, 6);
    ui->grdEdoRes->setSpan(0, 0, 1, 4);
    ui->grdEdoRes->setSpan(2, 0, 1, 4);
}

void TfrmRepBalanceGral::FormShow() {
    ui->chkCierreAnual->setChecked(false);
    ui->edtEjercicio->setText(QString::number(Hoy().year()));
    // Setting the text from code does not emit editingFinished, so Ejercicio is set here directly;
    // the title below uses it.
    Ejercicio = Hoy().year();
    Modelo(ui->grdEdoRes)->ponCelda(0, 2, tituloEdoRes(Ejercicio));
    ui->PageControl->setCurrentWidget(ui->tbsBalanza);
    ui->edtEjercicio->setFocus();
}

QTableView *TfrmRepBalanceGral::GridActivo() const {
    return ui->PageControl->currentWidget() == ui->tbsEdoRes ? ui->grdEdoRes : ui->grdBalanza;
}

void TfrmRepBalanceGral::edtEjercicioExit() {
    // An unreadable year is not reported here; btnEjecutarClick reads the field again and stops
    // there.
    LeeEntero(ui->edtEjercicio, Ejercicio);
}

void TfrmRepBalanceGral::edtEjercicioKeyPress() {
    EjercicioValidadoEnter(ui->edtEjercicio, ui->edtMes);
}

void TfrmRepBalanceGral::edtMesExit() {
    LeeMes(ui->edtMes, ui->edtNomMes);
}

void TfrmRepBalanceGral::edtMesKeyPress() {
    if (LeeMes(ui->edtMes, ui->edtNomMes)) ui->edtNomMes->setFocus();
}

void TfrmRepBalanceGral::edtNomMesKeyPress() {
    NombreMesEnter(ui->edtMes, ui->btnEjecutar);
}

// Adds up the stored balances of several accounts for one line of a statement. A name that is not
// in Cuentas counts as 0, so an account without a row in the result needs no special case, but a
// name spelled differently from the tables also gives 0 without any message.
qint64 TfrmRepBalanceGral::Cuenta(std::initializer_list<const char *> nombres) const {
    qint64 s = 0;
    for (const char *n : nombres) s += Cuentas.value(QString::fromUtf8(n));
    return s;
}

// Runs one procedure and keeps the balances of the accounts in the fixed tables. The flag picks
// the pair of tables and whether the two check boxes are sent. No name stands in both statements'
// tables, so the second call cannot overwrite what the first one stored.
void TfrmRepBalanceGral::LeeCuentas(const QString &procedimiento, bool balanza) {
    QSet<QString> deudoras, acreedoras;
    if (balanza) {
        for (const char *n : kDeudorasBalance) deudoras << QString::fromUtf8(n);
        for (const char *n : kAcreedorasBalance) acreedoras << QString::fromUtf8(n);
    } else {
        for (const char *n : kDeudorasResultados) deudoras << QString::fromUtf8(n);
        for (const char *n : kAcreedorasResultados) acreedoras << QString::fromUtf8(n);
    }
    qv::db::StoredProc sp(dbmAdministrativo->cnnAdministrativo, procedimiento);
    sp.setParam(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa)
        .setParam(QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal)
        .setParam(QStringLiteral("pEjercicio"), Ejercicio)
        .setParam(QStringLiteral("pMes"), Mes)
        .setParam(QStringLiteral("pSoloMayores"), true);
    // Only the balance procedure is given these two options; the results procedure gets the five
    // common parameters.
    if (balanza) {
        sp.setParam(QStringLiteral("pConSaldoInicial"), ui->chkSaldoInicial->isChecked());
        sp.setParam(QStringLiteral("pConCierreAnual"), ui->chkCierreAnual->isChecked());
    }
    sp.execute();
    for (sp.rows().first(); !sp.eof(); sp.next()) {
        // Trimmed and in capitals, to match the way the tables are written.
        const QString nombre = sp.field(QStringLiteral("nomctamayorfijo")).asString().trimmed().toUpper();
        const qint64 d = sp.field(QStringLiteral("saldodeudoract")).asInt64();
        const qint64 a = sp.field(QStringLiteral("saldoacredact")).asInt64();
        // BANCOS with 1000 debit and 200 credit is stored as 800, PROVEEDORES DE BIENES with 100
        // debit and 600 credit as 500. Names in neither set are skipped. The value is assigned,
        // not added, so if a name came twice the later row would count.
        if (deudoras.contains(nombre))
            Cuentas[nombre] = d - a;
        else if (acreedoras.contains(nombre))
            Cuentas[nombre] = a - d;
    }
}

void TfrmRepBalanceGral::btnEjecutarClick() {
    if (!LeeEntero(ui->edtEjercicio, Ejercicio) || !LeeEntero(ui->edtMes, Mes)) return;
    // A month outside 1-12 has no last day to title the statements with.
    if (!PeriodoValido(true)) return;
    // Placed after the checks, so a rejected period leaves the previous statements on screen. It
    // is needed before a fill: zero amounts are not written, and an old amount left in such a cell
    // would be shown and also added by sumaMostrada.
    btnCancelarClick();
    // Accounts missing from the new period's results would otherwise keep the balance of the last
    // run. It must precede both reads, as the second adds to the first.
    Cuentas.clear();
    LeeCuentas(QStringLiteral("stpGenerarBalanzaComp;1"), true);
    LeeCuentas(QStringLiteral("stpGenerarEdoRes;1"), false);
    // Goes before LlenaBalance, which takes UtilidadNeta from it.
    LlenaEdoRes();
    LlenaBalance();
}

// Computes the results from top to bottom in local values, then writes them. With gross sales
// 1000, returns -100, cost 400, purchase discounts 20 and purchase expenses 30: net sales are 900,
// purchases 380, cost of sales 410 and the gross result 490.
void TfrmRepBalanceGral::LlenaEdoRes() {
    ModeloRejilla *m = Modelo(ui->grdEdoRes);
    m->inicia();
    m->ponCelda(0, 2,
                QStringLiteral("ESTADO DE RESULTADOS DEL 1o DE ENERO AL %1 DE %2 %3")
                    .arg(DiasDelMes(Ejercicio, Mes))
                    .arg(NombreMesMayus(Mes))
                    .arg(Ejercicio));
    const qint64 brutas = Cuenta({"VENTAS", "OTROS INGRESOS"});
    const qint64 devoluciones = Cuenta({"DESCTOS Y DEV SOBRE VENTAS"});
    // An addition, because returns are read from the credit side and are negative when they reduce
    // sales.
    const qint64 netas = brutas + devoluciones;
    // Purchase discounts are read from the credit side, so a normal balance is positive and lowers
    // the cost: 400 less 20 gives 380.
    const qint64 compras = Cuenta({"COSTOS DE VENTA"}) - Cuenta({"DESCTOS Y DEV SOBRE COMPRAS"});
    const qint64 gastosCompras = Cuenta({"GASTOS S/COMPRAS NACIONALES"});
    const qint64 costo = compras + gastosCompras;
    const qint64 bruta = netas - costo;
    // Six accounts share the one administrative line in row 17; they are not shown apart.
    const qint64 administrativos =
        Cuenta({"GASTOS ADMINISTRATIVOS", "GASTOS NO DEDUCIBLES", "SUELDOS Y SALARIOS GRAVADOS",
                "PRESTACIONES LABORALES", "APORTACION DE IMSS E INFONAVIT", "DEPRECIACIONES ACTIVO FIJO"});
    const qint64 financieros = Cuenta({"GASTOS FINANCIEROS"});
    const qint64 productos = Cuenta({"PRODUCTOS FINANCIEROS"});
    const qint64 otros = Cuenta({"OTROS GASTOS"});
    const qint64 perdida = Cuenta({"PERDIDA CAMBIARIA"});
    const qint64 ganancia = Cuenta({"GANANCIA CAMBIARIA"});
    // Continuing from a gross result of 490 with administrative 200, financial expenses 10,
    // financial income 5, other expenses 0, exchange loss 8 and exchange gain 3, the result is
    // 280. It is kept in a member because the balance sheet needs it.
    UtilidadNeta = bruta - administrativos - financieros + productos - otros - perdida + ganancia;
    pon(m, 2, 5, brutas);
    pon(m, 2, 6, devoluciones);
    pon(m, 2, 7, netas);
    // The two inventory lines, this one and row 12, show a fixed 0 and take no part in costo,
    // which is purchases plus expenses on purchases.
    m->ponCelda(2, 9, QStringLiteral("0"));
    pon(m, 2, 10, compras);
    pon(m, 2, 11, gastosCompras);
    m->ponCelda(2, 12, QStringLiteral("0"));
    // Cost and gross result show 0 when they are zero, where pon would leave the cell blank.
    m->ponCelda(2, 13, costo ? Importe(costo) : QStringLiteral("0"));
    m->ponCelda(2, 15, bruta ? Importe(bruta) : QStringLiteral("0"));
    pon(m, 2, 17, administrativos);
    pon(m, 2, 19, financieros);
    pon(m, 2, 21, productos);
    pon(m, 2, 23, otros);
    // The sign is turned for display only: a loss of 8 shows as -8. The formula above already
    // subtracts it, so UtilidadNeta must not be derived from this cell.
    pon(m, 2, 25, -perdida);
    pon(m, 2, 27, ganancia);
    pon(m, 2, 29, UtilidadNeta);
    m->termina();
}

// Writes the sheet section by section, reading each subtotal back from the cells just written. The
// order of the steps therefore matters: an amount written after its section's subtotal would be
// missing from it and from the sums at the foot.
void TfrmRepBalanceGral::LlenaBalance() {
    ModeloRejilla *m = Modelo(ui->grdBalanza);
    m->inicia();
    m->ponCelda(0, 3,
                QStringLiteral("BALANCE GENERAL AL %1 DE %2 %3")
                    .arg(DiasDelMes(Ejercicio, Mes))
                    .arg(NombreMesMayus(Mes))
                    .arg(Ejercicio));
    // Current assets and liabilities.
    const std::initializer_list<const char *> activo[] = {
        {"CAJA GENERAL"},
        {"BANCOS"},
        {"CLIENTES", "CLIENTES DOLARES"},
        {"SUBSIDIO AL EMPLEO"},
        {"CREDITOS INFONAVIT EMPLEADOS", "DEUDORES EMPLEADOS", "DEUDORES VARIOS"},
        {"ANTICIPOS DE IMPUESTOS"},
        {"ANTICIPOS A PROVEEDORES BIENES", "ANTICIPOS A PROVEEDORES SERVICIOS",
         "ANTICIPOS A PROVEEDORES BIENES DOLARES", "ANTICIPOS A PROVEEDORES SERVICIOS DOLARES"},
        {"IVA POR RECUPERAR"},
        {"IVA RECUPERADO"}};
    // The position in the list sets the row: entry 0 goes to row 7 (Caja) and entry 8 to row 15
    // (IVA Recuperado). A new entry needs its label, the loop bound and the subtotal range changed
    // together.
    for (int i = 0; i < 9; ++i) pon(m, 2, 7 + i, Cuenta(activo[i]));
    const std::initializer_list<const char *> pasivo[] = {
        {"PROVEEDORES DE BIENES", "PROVEEDORES DE SERVICIOS", "PROVEEDORES DE BIENES DOLARES",
         "PROVEEDORES DE SERVICIOS DOLARES"},
        {"PRESTAMOS BANCARIOS CORTO PLAZO"},
        {"ACREEDORES DIVERSOS"},
        {"INCENTIVOS POR PAGAR"},
        {"IVA POR COBRAR"},
        {"IMPUESTOS POR PAGAR"},
        {"ANTICIPO DE CLIENTES", "ANTICIPO DE CLIENTES DOLARES"},
        {"IVA COBRADO"}};
    // Eight entries for rows 7 to 14, in the order of the labels in column 4.
    for (int i = 0; i < 8; ++i) pon(m, 5, 7 + i, Cuenta(pasivo[i]));
    const qint64 circulante = sumaMostrada(m, 2, 7, 15);
    // Row 15 has no liability and its empty cell counts as 0, so the same range serves both sides.
    const qint64 pasivoCirculante = sumaMostrada(m, 5, 7, 15);
    // Subtotals are written even when zero, so a section without balances shows a total and not a
    // gap.
    pon(m, 2, 16, circulante, true);
    pon(m, 5, 16, pasivoCirculante, true);

    // Fixed assets: each group's gross amount and depreciation, then its net.
    struct Grupo {
        // Row of the gross amount; the depreciation and the net go one row below.
        int fila;
        std::initializer_list<const char *> bruto, depreciacion;
    };
    const Grupo grupos[] = {{19, {"EQUIPO DE TRANSPORTE"}, {"DEP ACUM EQUIPO DE TRANSPORTE"}},
                            {21, {"MAQUINARIA Y EQUIPO"}, {"DEP ACUM MAQUINARIA Y EQUIPO"}},
                            {23, {"MOBILIARIO Y EQUIPO DE OFICINA"}, {"DEP ACUM MOBILIARIO Y EQUIPO DE OFICINA"}},
                            {25,
                             {"EQUIPO DE COMPUTO", "PERIFERICOS DE COMPUTO"},
                             {"DEP ACUM EQUIPO DE COMPUTO", "DEP ACUM PERIFERICOS DE COMPUTO"}}};
    for (const Grupo &g : grupos) {
        pon(m, 1, g.fila, Cuenta(g.bruto));
        pon(m, 1, g.fila + 1, Cuenta(g.depreciacion));
        // Added, not subtracted, since depreciation is read from the debit side and is negative
        // when it has a credit balance: 1000 gross and -300 give 700 net. Only this net goes to
        // column 2, the column the total adds up.
        pon(m, 2, g.fila + 1, Cuenta(g.bruto) + Cuenta(g.depreciacion));
    }
    // Four accounts in one net line; their depreciation and amortisation also come in negative and
    // lower the amount.
    pon(m, 2, 27, Cuenta({"EDIFICIOS", "DEP ACUM EDIFICIOS", "TERRENOS", "AMORT ACUM TERRENOS"}));
    // Column 2 holds the nets in rows 20, 22, 24 and 26 and the line in row 27. The gross amounts
    // stand in column 1 and so are not counted twice.
    const qint64 fijo = sumaMostrada(m, 2, 18, 27);
    pon(m, 2, 28, fijo, true);
    pon(m, 5, 22, Cuenta({"PRESTAMOS BANCARIOS LARGO PLAZO"}));
    // Of these rows only 22 gets an amount in column 5, so the subtotal equals the long-term loans
    // as shown.
    const qint64 diferido = sumaMostrada(m, 5, 18, 22);
    pon(m, 5, 24, diferido, true);
    // Built from the two subtotals rather than the cells, as a range reaching over rows 16 and 24
    // would count them again.
    pon(m, 5, 28, pasivoCirculante + diferido, true);

    pon(m, 2, 31, Cuenta({"RENTAS PAGADAS POR ANTICIPADO"}));
    pon(m, 2, 32, Cuenta({"OTROS ACTIVOS DIFERIDOS"}));
    // Must follow the two writes above, since it reads their cells.
    const qint64 activoDiferido = sumaMostrada(m, 2, 31, 32);
    pon(m, 2, 33, activoDiferido, true);

    // Capital with the results of earlier years and of this one.
    pon(m, 5, 31, Cuenta({"CAPITAL SOCIAL"}));
    pon(m, 5, 32, Cuenta({"RESERVA LEGAL"}));
    pon(m, 5, 33, Cuenta({"APORTACIONES AL CAPITAL"}));
    // The function sums the years before the one it is given: the sheet's own
    // year, so the year just before is among them (given the year before, that
    // year's result was missing and the sheet did not balance).
    pon(m, 5, 34, func->ResultadosEjAnt(Ejercicio).raw());
    // The value left by LlenaEdoRes in this same run; called alone, this method would show the
    // result of an earlier one.
    pon(m, 5, 35, UtilidadNeta);
    // Covers the five lines from Capital social to Resultados del ejercicio, negative results
    // included.
    const qint64 capital = sumaMostrada(m, 5, 31, 35);
    pon(m, 5, 36, capital, true);
    // The two sides are worked out separately and nothing here compares them, so a difference in
    // the books shows up as two unequal sums in row 38.
    pon(m, 2, 38, circulante + fijo + activoDiferido, true);
    pon(m, 5, 38, pasivoCirculante + diferido + capital, true);
    m->termina();
}

void TfrmRepBalanceGral::btnCancelarClick() {
    ModeloRejilla *b = Modelo(ui->grdBalanza);
    b->inicia();
    // Blanks the three amount columns only, so labels stay in columns 0 and 4 and the titles above
    // row 6 remain. Cuentas and UtilidadNeta are not touched; the next run sets them anew.
    for (int f = 6; f < kFilasBalance; ++f)
        for (int c : {1, 2, 5}) b->ponCelda(c, f, QString());
    b->termina();
    ModeloRejilla *r = Modelo(ui->grdEdoRes);
    r->inicia();
    // Begins at row 5, the first with an amount, which keeps the company name and the title with
    // the last period.
    for (int f = 5; f < kFilasEdoRes; ++f) r->ponCelda(2, f, QString());
    r->termina();
}

void TfrmRepBalanceGral::btnEnviarXLSClick() {
    // The page in front decides the name and the numeric columns. Only the income statement's name
    // carries the year; the columns are those right-aligned or filled with amounts in each grid.
    const bool balance = GridActivo() == ui->grdBalanza;
    ExportaExcel(GridActivo(),
                 balance ? QStringLiteral("BALANCE GENERAL ") + NombreEmpresa.toUpper()
                         : QStringLiteral("EDO. DE RESULTADOS %1 %2").arg(Ejercicio).arg(NombreEmpresa.toUpper()),
                 balance ? QSet<int>{1, 2, 5} : QSet<int>{2});
}

void TfrmRepBalanceGral::btnVistaPreviaClick() {
    // The heading has no period of its own because the sheet's title cell already states it.
    // btnImprimirClick uses the same two texts.
    VistaPrevia(GridActivo(), {GridActivo() == ui->grdBalanza ? QStringLiteral("BALANCE GENERAL")
                                                              : QStringLiteral("ESTADO DE RESULTADOS")});
}

void TfrmRepBalanceGral::btnImprimirClick() {
    Imprime(GridActivo(), {GridActivo() == ui->grdBalanza ? QStringLiteral("BALANCE GENERAL")
                                                          : QStringLiteral("ESTADO DE RESULTADOS")});
}

void TfrmRepBalanceGral::btnSalirClick() {
    close();
}
