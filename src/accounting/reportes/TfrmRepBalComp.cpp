/*
 * Fills two grids with one month's account balances, one counting the year-closing entries and one
 * leaving them out, and shows the grid the radio buttons pick. PreparaCorrida reads and checks the
 * period for both run buttons; the rows then come either from a stored procedure (LlenaBalanza) or
 * from queries held in conta (LlenaBalanzaAnterior). Both routes write each row with
 * EscribeRenglon, which also adds to the Tot members, and end with TerminaBalanza, which turns
 * those members into the totals row. The Tot members serve both grids, so one fill must finish
 * before the next one starts.
 */
#include "accounting/reportes/TfrmRepBalComp.h"

#include "data/Tconta.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/StoredProc.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmRepBalComp.h"

#include <QTableView>

TfrmRepBalComp *frmRepBalComp = nullptr;

QV_REGISTRA_VENTANA(TfrmRepBalComp, frmRepBalComp, qv::shell::campoModo("SoloMayores", &TfrmRepBalComp::SoloMayores))

namespace {
// Rows 0 to 3 hold the titles and headings, so the first account row is row 4. Borders, empty-row
// removal and the final trim all count from here.
constexpr int kFijas = 4;
const QString kTitulo = QStringLiteral("BALANZA DE COMPROBACIÓN");
const QString kSumas = QStringLiteral("     SUMAS IGUALES: ");
}  // namespace

TfrmRepBalComp::TfrmRepBalComp(QWidget *parent) : MarcoReporte(parent), ui(std::make_unique<Ui::TfrmRepBalComp>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    qv::ui::onEnter(u->edtEjercicio, [this] { edtEjercicioKeyPress(); });
    // editingFinished also covers leaving the field by Tab or mouse, where the Enter handler does
    // not run.
    connect(u->edtMes, &QLineEdit::editingFinished, this, [this] { edtMesExit(); });
    qv::ui::onEnter(u->edtMes, [this] { edtMesKeyPress(); });
    qv::ui::onEnter(u->edtNomMes, [this] { edtNomMesKeyPress(); });
    for (QRadioButton *r : {u->rbConCierre, u->rbSinCierre})
        connect(r, &QRadioButton::clicked, this, [this] { rgpTipoPolizaClick(); });
    connect(u->btnEjecutar, &QPushButton::clicked, this, &TfrmRepBalComp::btnEjecutarClick);
    connect(u->BitBtn1, &QPushButton::clicked, this, &TfrmRepBalComp::BitBtn1Click);
    connect(u->btnCancelar, &QPushButton::clicked, this, &TfrmRepBalComp::btnCancelarClick);
    connect(u->btnEnviarXLS, &QPushButton::clicked, this, &TfrmRepBalComp::btnEnviarXLSClick);
    connect(u->btnVistaPrevia, &QPushButton::clicked, this, &TfrmRepBalComp::btnVistaPreviaClick);
    connect(u->btnImprimir, &QPushButton::clicked, this, &TfrmRepBalComp::btnImprimirClick);
    connect(u->btnSalir, &QPushButton::clicked, this, &TfrmRepBalComp::btnSalirClick);
    // Comes last because it needs the grids that setupUi creates. SoloMayores still has its
    // default value here, so grid setup must not depend on it; the row methods read it at fill
    // time.
    FormCreate();
}

TfrmRepBalComp::~TfrmRepBalComp() = default;

void TfrmRepBalComp::FormCreate() {
    NombreEmpresa = dbmAdministrativo->NombreCorto;
    // Each entry is row, column, text, then the rows and columns covered: CUENTA covers rows 2 and
    // 3 of column 0, while SALDOS INICIALES covers columns 2 and 3 of row 2, with DEUDOR and
    // ACREEDOR below it.
    const QList<Encabezado> encabezados{{2, 0, QStringLiteral("CUENTA"), 2, 1},
                                        {2, 1, QStringLiteral("NOMBRE"), 2, 1},
                                        {2, 2, QStringLiteral("SALDOS INICIALES"), 1, 2},
                                        {3, 2, QStringLiteral("DEUDOR")},
                                        {3, 3, QStringLiteral("ACREEDOR")},
                                        {2, 4, QStringLiteral("CARGOS"), 2, 1},
                                        {2, 5, QStringLiteral("ABONOS"), 2, 1},
                                        {2, 6, QStringLiteral("SALDOS ACTUALES"), 1, 2},
                                        {3, 6, QStringLiteral("DEUDOR")},
                                        {3, 7, QStringLiteral("ACREEDOR")}};
    const QList<int> anchos{50, 260, 85, 85, 85, 85, 85, 85};
    for (QTableView *g : {ui->grdBalanza, ui->grdBalanzaSinC}) {
        ModeloRejilla *m = PreparaRejilla(g, 8, kFijas, NombreEmpresa.toUpper(), kTitulo, encabezados, anchos);
        m->alineacion.insert(0, Qt::AlignRight);
        for (int c = 2; c <= 7; ++c) m->alineacion.insert(c, Qt::AlignRight);
        // Headings all round; the first data row on top; in the amount
        // columns the totals row is set off above and below.
        PonBordes(g, [m](int col, int fila) {
            if (fila < kFijas) return int(Todos);
            // Read on each call because the account rows are added later. With 10 rows the totals
            // are row 9, which gets its line above, and row 8 gets one below; a lone row after the
            // headings gets no totals lines.
            const int ultima = m->rowCount() - 1;
            int lados = fila == kFijas ? int(Arriba) : 0;
            if (col >= 2 && ultima > kFijas) {
                if (fila == ultima)
                    lados = Arriba;
                else if (fila == ultima - 1)
                    lados = Abajo;
            }
            return lados;
        });
    }
}

void TfrmRepBalComp::FormShow() {
    ui->rbConCierre->setChecked(true);
    // setChecked does not emit clicked, so the handler is called directly to bring the visible
    // grid in line with the button.
    rgpTipoPolizaClick();
    ui->edtEjercicio->setFocus();
}

QTableView *TfrmRepBalComp::GridActivo() const {
    return ui->rbSinCierre->isChecked() ? ui->grdBalanzaSinC : ui->grdBalanza;
}

void TfrmRepBalComp::rgpTipoPolizaClick() {
    // The two conditions are opposites, so exactly one grid is shown. Only visibility changes: a
    // run fills both grids, so switching needs no new run.
    ui->grdBalanza->setVisible(!ui->rbSinCierre->isChecked());
    ui->grdBalanzaSinC->setVisible(ui->rbSinCierre->isChecked());
}

void TfrmRepBalComp::edtEjercicioKeyPress() {
    // The focus moves on only for a readable year above 1900: 1900 stays in the field, 1901 goes
    // on to the month.
    if (LeeEntero(ui->edtEjercicio, Ejercicio) && Ejercicio > 1900) ui->edtMes->setFocus();
}

void TfrmRepBalComp::edtMesExit() {
    LeeMes(ui->edtMes, ui->edtNomMes);
}

void TfrmRepBalComp::edtMesKeyPress() {
    if (LeeMes(ui->edtMes, ui->edtNomMes)) ui->edtNomMes->setFocus();
}

void TfrmRepBalComp::edtNomMesKeyPress() {
    // Last step of the Enter chain from year to month to month name: a readable month starts the
    // run as the button would.
    if (LeeMes(ui->edtMes, ui->edtNomMes)) btnEjecutarClick();
}

bool TfrmRepBalComp::PreparaCorrida() {
    // Cleared before the input is checked, so a rejected period leaves no rows of an earlier run
    // under it.
    for (QTableView *g : {ui->grdBalanza, ui->grdBalanzaSinC}) QuitaRenglones(g);
    if (!LeeEntero(ui->edtEjercicio, Ejercicio) || !LeeEntero(ui->edtMes, Mes)) return false;
    if (!PeriodoValido(true)) return false;
    // Built only after the period passed, since the last day depends on a real month: for February
    // 2024 the first value is 29. TerminaBalanza puts this text on each grid.
    TituloBalanza = QStringLiteral("BALANZA DE COMPROBACIÓN AL %1 DE %2 DE %3")
                        .arg(DiasDelMes(Ejercicio, Mes))
                        .arg(NombreMesMayus(Mes))
                        .arg(Ejercicio);
    return true;
}

void TfrmRepBalComp::btnEjecutarClick() {
    if (!PreparaCorrida()) return;
    // The closings write the month's entries first so the balance holds them;
    // a closing that cannot run leaves the balance to what the books hold.
    func->CierreMensualIVA(Ejercicio, Mes);
    func->GenPolCierreRes(Ejercicio);
    // Both fills read the same books and differ only in the closing flag. They run one after the
    // other because each resets and then uses the shared totals.
    LlenaBalanza(ui->grdBalanza, true, ui->chkSaldoInicial->isChecked());
    LlenaBalanza(ui->grdBalanzaSinC, false, ui->chkSaldoInicial->isChecked());
}

// Takes the rows from the conta queries instead of the stored procedure. Of the two closings it
// runs only the one for the year, and the opening-balance check box plays no part.
void TfrmRepBalComp::BitBtn1Click() {
    if (!PreparaCorrida()) return;
    func->GenPolCierreRes(Ejercicio);
    LlenaBalanzaAnteriorConCierre();
    LlenaBalanzaAnteriorSinCierre();
}

// Appends one row and splits its two signed balances into debit and credit sides. For a DEUDORA
// account with saldoAnt 500, cargos 100, abonos 700 and saldoAct -100, column 2 shows 500, columns
// 4 and 5 show 100 and 700, and column 7 shows 100; columns 3 and 6 stay blank.
void TfrmRepBalComp::EscribeRenglon(QTableView *grid, bool esMayor, const QString &cuenta, const QString &nombre,
                                    const QString &naturaleza, qint64 saldoAnt, qint64 cargos, qint64 abonos,
                                    qint64 saldoAct) {
    ModeloRejilla *m = Modelo(grid);
    const int r = m->agregaFila();
    // These are members and only one of each pair is set below, so without the reset the other
    // side would keep the previous row's amount.
    SaldoIniDeudor = SaldoIniAcreedor = SaldoActDeudor = SaldoActAcreedor = 0;
    // A balance on its nature's side when positive, on the other side as
    // its absolute value otherwise.
    const bool deudora = naturaleza.trimmed().toUpper() == QLatin1String("DEUDORA");
    qint64 &iniNat = deudora ? SaldoIniDeudor : SaldoIniAcreedor;
    qint64 &iniOtro = deudora ? SaldoIniAcreedor : SaldoIniDeudor;
    qint64 &actNat = deudora ? SaldoActDeudor : SaldoActAcreedor;
    qint64 &actOtro = deudora ? SaldoActAcreedor : SaldoActDeudor;
    (saldoAnt > 0 ? iniNat : iniOtro) = std::abs(saldoAnt);
    (saldoAct > 0 ? actNat : actOtro) = std::abs(saldoAct);
    m->ponCelda(0, r, cuenta);
    m->ponCelda(1, r, esMayor ? nombre : QStringLiteral("   ") + nombre);
    // Only major rows feed the totals, because a major account's sums already hold its
    // subaccounts: a major of 300 over subaccounts of 100 and 200 adds 300, not 600.
    if (esMayor) {
        m->ponNegrita(r);
        // The colour tells majors from the subaccounts listed between them; with majors alone
        // there is nothing to tell apart.
        if (!SoloMayores) m->ponFondo(r, 0, 1, MarcoReporte::Amarillo());
        TotSaldoIniDeudor += SaldoIniDeudor;
        TotSaldoIniAcreedor += SaldoIniAcreedor;
        TotCargos += cargos;
        TotAbonos += abonos;
        TotSaldoActDeudor += SaldoActDeudor;
        TotSaldoActAcreedor += SaldoActAcreedor;
    }
    // Zero leaves the cell blank rather than showing 0. TerminaBalanza relies on that to recognise
    // accounts without amounts.
    const auto positivo = [&](int col, qint64 v) {
        if (v > 0) m->ponCelda(col, r, Importe(v));
    };
    positivo(2, SaldoIniDeudor);
    positivo(3, SaldoIniAcreedor);
    positivo(4, cargos);
    positivo(5, abonos);
    if (SaldoActDeudor != 0) m->ponCelda(6, r, Importe(SaldoActDeudor));
    if (SaldoActAcreedor != 0) m->ponCelda(7, r, Importe(SaldoActAcreedor));
}

// Fills one grid from the stored procedure, whose rows already carry signed balances and arrive in
// the order shown. Ejercicio and Mes must have been set by PreparaCorrida.
void TfrmRepBalComp::LlenaBalanza(QTableView *grid, bool ConCierreAnual, bool ConSaldoInicial) {
    qv::db::StoredProc sp(dbmAdministrativo->cnnAdministrativo, QStringLiteral("stpGenerarBalanzaComp;1"));
    sp.setParam(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa)
        .setParam(QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal)
        .setParam(QStringLiteral("pEjercicio"), Ejercicio)
        .setParam(QStringLiteral("pMes"), Mes)
        .setParam(QStringLiteral("pConSaldoInicial"), ConSaldoInicial)
        .setParam(QStringLiteral("pConCierreAnual"), ConCierreAnual)
        .setParam(QStringLiteral("pSoloMayores"), SoloMayores);
    sp.execute();
    // Clears what the previous fill, often of the other grid, left in the shared totals.
    TotSaldoIniDeudor = TotSaldoIniAcreedor = TotCargos = TotAbonos = TotSaldoActDeudor = TotSaldoActAcreedor = 0;
    QuitaRenglones(grid);
    ModeloRejilla *m = Modelo(grid);
    m->inicia();
    for (sp.rows().first(); !sp.eof(); sp.next()) {
        // This flag picks which pair of columns names the row: the major account's position and
        // name, or the account's own.
        const bool mayor = sp.field(QStringLiteral("esctamayor")).asBoolean();
        EscribeRenglon(grid, mayor,
                       sp.field(mayor ? QStringLiteral("posicionctamayor") : QStringLiteral("posicion")).asString(),
                       sp.field(mayor ? QStringLiteral("nomctamayor") : QStringLiteral("nomcuentacontable")).asString(),
                       sp.field(QStringLiteral("naturaleza")).asString(),
                       sp.field(QStringLiteral("saldoant")).asInt64(), sp.field(QStringLiteral("cargoact")).asInt64(),
                       sp.field(QStringLiteral("abonoact")).asInt64(), sp.field(QStringLiteral("saldoact")).asInt64());
    }
    sp.close();
    m->termina();
    TerminaBalanza(grid);
}

void TfrmRepBalComp::LlenaBalanzaAnteriorConCierre() {
    LlenaBalanzaAnterior(ui->grdBalanza, true);
}
void TfrmRepBalComp::LlenaBalanzaAnteriorSinCierre() {
    LlenaBalanzaAnterior(ui->grdBalanzaSinC, false);
}

// Fills one grid from two queries: one lists the accounts, the other gives the sums of one major
// account. Each time the major changes its row is written first, then the subaccounts follow.
void TfrmRepBalComp::LlenaBalanzaAnterior(QTableView *grid, bool conCierre) {
    FechaIni = QDate(Ejercicio, Mes, 1);
    // First day of the next month less one day: for February 2024, 1 March less one day gives 29
    // February.
    FechaFin = FechaIni.addMonths(1).addDays(-1);
    // References to queries that live in conta, not copies, so each is closed before new values
    // are bound and closed again after reading.
    qv::db::Query &cuentas = conCierre ? conta->BalanzaComp : conta->BalanzaCompSinC;
    qv::db::Query &mayor = conCierre ? conta->BalanzaCompMay : conta->BalanzaCompMaySinC;
    const auto parametros = [this](qv::db::Query &q) {
        q.bind(QStringLiteral("pFecha"), FechaIni)
            .bind(QStringLiteral("pEjercicio"), Ejercicio)
            .bind(QStringLiteral("pMes"), Mes)
            .bind(QStringLiteral("pFechaFin"), FechaFin);
    };
    cuentas.close();
    parametros(cuentas);
    cuentas.open();
    TotSaldoIniDeudor = TotSaldoIniAcreedor = TotCargos = TotAbonos = TotSaldoActDeudor = TotSaldoActAcreedor = 0;
    QuitaRenglones(grid);
    ModeloRejilla *m = Modelo(grid);
    m->inicia();
    // The account rows are read whole before the major account's query
    // runs: a second query on the connection would drop an open result on
    // PostgreSQL.
    struct Sumas {
        int idMayor = 0, idCuenta = 0;
        QString posMayor, nomMayor, posicion, nombre, naturaleza;
        qint64 cargoAnt = 0, abonoAnt = 0, cargos = 0, abonos = 0;
    };
    // Both queries name their four sums alike, so one reader serves account and major rows.
    const auto sumas = [](qv::db::Query &q, Sumas &s) {
        s.cargoAnt = q.field(QStringLiteral("cargoant")).asInt64();
        s.abonoAnt = q.field(QStringLiteral("abonoant")).asInt64();
        s.cargos = q.field(QStringLiteral("cargoact")).asInt64();
        s.abonos = q.field(QStringLiteral("abonoact")).asInt64();
    };
    std::vector<Sumas> filas;
    for (; !cuentas.eof(); cuentas.next()) {
        Sumas s;
        s.idMayor = cuentas.field(QStringLiteral("idctamayor")).asInteger();
        s.idCuenta = cuentas.field(QStringLiteral("idcuentacontable")).asInteger();
        s.posMayor = cuentas.field(QStringLiteral("posicionctamayor")).asString();
        s.nomMayor = cuentas.field(QStringLiteral("nomctamayor")).asString();
        s.posicion = cuentas.field(QStringLiteral("posicion")).asString();
        s.nombre = cuentas.field(QStringLiteral("nomcuentacontable")).asString();
        s.naturaleza = cuentas.field(QStringLiteral("naturaleza")).asString();
        sumas(cuentas, s);
        filas.push_back(s);
    }
    cuentas.close();
    // The balances by nature from the sums before and within the month.
    const auto escribe = [&](const Sumas &s, bool esMayor, const QString &cuenta, const QString &nombre) {
        const bool deudora = s.naturaleza.trimmed().toUpper() == QLatin1String("DEUDORA");
        // For a credit account with 200 debits and 900 credits before the month, ant is 700; with
        // 100 debits and 50 credits in the month, act is 700 + 50 - 100 = 650. A negative result
        // is moved to the other side by EscribeRenglon.
        const qint64 ant = deudora ? s.cargoAnt - s.abonoAnt : s.abonoAnt - s.cargoAnt;
        const qint64 act = deudora ? ant + s.cargos - s.abonos : ant + s.abonos - s.cargos;
        EscribeRenglon(grid, esMayor, cuenta, nombre, s.naturaleza, ant, s.cargos, s.abonos, act);
    };
    // Must differ from the first account's posMayor, or that major's row would not be written.
    QString mayorAnterior = QStringLiteral("0");
    for (const Sumas &s : filas) {
        // Compares with the previous row only, so the accounts of one major must arrive together:
        // positions 100, 100, 200 give a major row before the first and the third.
        if (s.posMayor != mayorAnterior) {
            mayor.close();
            parametros(mayor);
            mayor.bind(QStringLiteral("pIDCtaMayor"), s.idMayor);
            mayor.open();
            if (!mayor.eof()) {
                // The copy keeps the nature of the first account listed under the major; only the
                // four sums are replaced.
                Sumas total = s;
                sumas(mayor, total);
                escribe(total, true, s.posMayor, s.nomMayor);
            }
            mayor.close();
        }
        // Equal ids mean the row is the major account itself, which must not appear again as its
        // own subaccount.
        if (s.idMayor != s.idCuenta && !SoloMayores) escribe(s, false, s.posicion, s.nombre);
        mayorAnterior = s.posMayor;
    }
    m->termina();
    TerminaBalanza(grid);
}

// Call once per fill, after the last account row: it appends the totals row and the border rule
// takes the last row as the totals.
void TfrmRepBalComp::TerminaBalanza(QTableView *grid) {
    ModeloRejilla *m = Modelo(grid);
    m->inicia();
    const int r = m->agregaFila();
    m->ponCelda(1, r, kSumas);
    // The order is that of columns 2 to 7. Zeros are written too, unlike in the account rows.
    const qint64 totales[] = {TotSaldoIniDeudor, TotSaldoIniAcreedor, TotCargos,
                              TotAbonos,         TotSaldoActDeudor,   TotSaldoActAcreedor};
    for (int c = 0; c < 6; ++c) m->ponCelda(c + 2, r, Importe(totales[c]));
    m->ponNegrita(r);
    m->ponFondo(r, 1, 7, MarcoReporte::Amarillo());
    // Accounts without any amount drop out, the totals row never does.
    for (int f = m->rowCount() - 1; f >= kFijas; --f) {
        bool vacia = true;
        for (int c = 2; c <= 7 && vacia; ++c) vacia = m->celda(c, f).trimmed().isEmpty();
        if (vacia) m->quitaFila(f);
    }
    // Nothing but the totals: one blank row.
    if (m->rowCount() <= kFijas + 1) {
        m->recorta(kFijas);
        m->agregaFila();
    }
    m->termina();
    PonTitulo(grid, TituloBalanza);
}

void TfrmRepBalComp::btnCancelarClick() {
    // Both grids are emptied, not just the visible one, so switching the radio button cannot bring
    // old rows back.
    for (QTableView *g : {ui->grdBalanza, ui->grdBalanzaSinC}) DejaRenglonVacio(g);
}

void TfrmRepBalComp::btnEnviarXLSClick() {
    ExportaExcel(
        GridActivo(),
        QStringLiteral("BALANZA COMP. %1 %2 %3").arg(NombreMesMayus(Mes)).arg(Ejercicio).arg(NombreEmpresa.toUpper()),
        {2, 3, 4, 5, 6, 7});
}

void TfrmRepBalComp::btnVistaPreviaClick() {
    VistaPrevia(GridActivo(),
                {QStringLiteral("BALANZA DE COMPROBACIÓN DE %1 %2").arg(NombreMesMayus(Mes)).arg(Ejercicio)});
}

void TfrmRepBalComp::btnImprimirClick() {
    Imprime(GridActivo(), {QStringLiteral("BALANZA DE COMPROBACIÓN DE %1 %2").arg(NombreMesMayus(Mes)).arg(Ejercicio)});
}

void TfrmRepBalComp::btnSalirClick() {
    close();
}
