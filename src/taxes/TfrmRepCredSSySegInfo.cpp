/*
 * Builds two twelve-month grids, one by cheque issued and one by bank statement, of salaries and
 * social security contributions paid, with the IETU credits they give. Reading the year sets the
 * last month to compute, the rate and the titles; a run then fills one grid after the other
 * through the same steps, with TipoCalculo telling the block reader which source to query. Each
 * block lists its accounts, adds a total row and hands that row's number to the credit step, which
 * reads the amounts back from the cells. Month numbers double as column numbers throughout, with
 * column 13 for the year's total.
 */
#include "taxes/TfrmRepCredSSySegInfo.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "database/procedures/CalculoIETU.h"
#include "database/procedures/Determinaciones.h"
#include "platform/db/Query.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmRepCredSSySegInfo.h"

#include <QTableView>

TfrmRepCredSSySegInfo *frmRepCredSSySegInfo = nullptr;

QV_REGISTRA_VENTANA(TfrmRepCredSSySegInfo, frmRepCredSSySegInfo,
                    qv::shell::campoModo("Origen", &TfrmRepCredSSySegInfo::Origen))

using VentanaCreditos = TfrmRepCredSSySegInfo;

namespace {

const char *const kTotalSueldos = "TOT.DE SUELDOS Y SAL. GRAV. DEL PERIODO";
const char *const kTotalSegSocial = "TOT.DE SEG.SOCIAL Y RCV DEL PERIODO";

// Each account's amount paid per month of the year, in one read: by the
// cheque's bank-statement date, or from the paid salaries or contributions.
QString sqlBloque(bool edoCta, bool sueldos) {
    // Here sueldos plays no part: the major account bound to :mayor is enough to separate salaries
    // from contributions. The month is that of the bank-statement date.
    if (edoCta)
        return QStringLiteral(
            "SELECT idcuentacontabledet AS idcuenta, posiciondet AS posicion, nomcuentacontabledet AS nomcuenta, "
            "idctamayor, posicionctamayor, nomctamayor, month(fechaedo) AS mes, CAST(SUM(subtotalch) AS BIGINT) AS "
            "importe FROM vista_cheques_detalle_pago_ctas_2p WHERE idctamayor = :mayor AND year(fechaedo) = "
            ":ejercicio GROUP BY idcuentacontabledet, posiciondet, nomcuentacontabledet, idctamayor, "
            "posicionctamayor, nomctamayor, month(fechaedo) ORDER BY posiciondet, idcuentacontabledet, mes");
    // Both queries give the same column aliases, so LlenaBloque reads either one with the same
    // code. The order keeps the months of an account together, which its change-of-account test
    // relies on.
    return QStringLiteral(
               "SELECT idcuentacontable AS idcuenta, posicion, nomcuentacontable AS nomcuenta, idctamayor, "
               "posicionctamayor, nomctamayor, nivelcuenta, mes, CAST(SUM(importereal) AS BIGINT) AS importe FROM %1 "
               "WHERE idctamayor = :mayor AND ejercicio = :ejercicio GROUP BY idcuentacontable, posicion, "
               "nomcuentacontable, idctamayor, posicionctamayor, nomctamayor, nivelcuenta, mes "
               "ORDER BY nivelcuenta, posicion, idcuentacontable, mes")
        .arg(sueldos ? QStringLiteral("vista_sueldos_pagados") : QStringLiteral("vista_ssinfo_pagados"));
}

}  // namespace

TfrmRepCredSSySegInfo::TfrmRepCredSSySegInfo(QWidget *parent)
    : MarcoReporte(parent), ui(std::make_unique<Ui::TfrmRepCredSSySegInfo>()) {
    ui->setupUi(this);
    // A widget with a parent would be drawn inside it; the flag makes it a window of its own.
    if (parent) setWindowFlag(Qt::Window, true);
    // Closing the window destroys the object, so nothing may use it after close() has taken
    // effect.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *u = ui.get();
    qv::ui::onEnter(u->edtEjercicio, [this] { edtEjercicioKeyPress(); });
    qv::ui::enterClicks(u->btnEjecutar);
    // Leaving the field also reads the year, so the rate and titles follow it without Enter or a
    // run.
    connect(u->edtEjercicio, &QLineEdit::editingFinished, this, &VentanaCreditos::edtEjercicioExit);
    connect(u->btnEjecutar, &QPushButton::clicked, this, &VentanaCreditos::btnEjecutarClick);
    connect(u->btnCancelar, &QPushButton::clicked, this, &VentanaCreditos::btnCancelarClick);
    connect(u->btnEnviarXLS, &QPushButton::clicked, this, &VentanaCreditos::btnEnviarXLSClick);
    connect(u->btnVistaPrevia, &QPushButton::clicked, this, &VentanaCreditos::btnVistaPreviaClick);
    connect(u->btnImprimir, &QPushButton::clicked, this, &VentanaCreditos::btnImprimirClick);
    connect(u->btnSalir, &QPushButton::clicked, this, &VentanaCreditos::btnSalirClick);
    connect(u->btnSoporte, &QPushButton::clicked, this, &VentanaCreditos::btnSoporteClick);
    // Must come after setupUi, since it writes to the year field and prepares both grids.
    FormCreate();
}

// Defined here, where the Ui class is complete; unique_ptr could not delete it from the header,
// which only declares it.
TfrmRepCredSSySegInfo::~TfrmRepCredSSySegInfo() = default;

QList<QTableView *> TfrmRepCredSSySegInfo::Grids() const {
    return {ui->grdCred, ui->grdCredEdoCta};
}

QString TfrmRepCredSSySegInfo::TituloDe(const QTableView *grid) const {
    return QStringLiteral("REPORTE DE CRÉDITOS POR SUELDOS Y SAL. GRAV. Y SEG. SOCIAL E INFONAVIT") +
           (grid == ui->grdCredEdoCta ? QStringLiteral(" (EDO CTA)") : QString());
}

// Sets what stays the same between runs: the company name, the two major accounts and the layout
// of the grids. The rate and the last month are left to edtEjercicioExit.
void TfrmRepCredSSySegInfo::FormCreate() {
    Ejercicio = Hoy().year();
    ui->edtEjercicio->setText(QString::number(Ejercicio));
    NombreEmpresa = func->QuitaSufijoSociedad(QString());
    // The accounts are found by these fixed names, so the texts must match the ones stored, letter
    // for letter.
    IDCuentaSueldos = func->IDCuentaPorNomFijo(QStringLiteral("SUELDOS Y SALARIOS GRAVADOS"));
    IDCuentaSeguridadSocial = func->IDCuentaPorNomFijo(QStringLiteral("APORTACION DE IMSS E INFONAVIT"));
    // The position in this list is the column: 0 for the concept, 1 to 12 for the months, 13 for
    // the year's total. LlenaBloque uses the month number as the column without converting it.
    static const char *const meses[] = {"CONCEPTOS", "ENERO",     "FEBRERO",   "MARZO",    "ABRIL",
                                        "MAYO",      "JUNIO",     "JULIO",     "AGOSTO",   "SEPTIEMBRE",
                                        "OCTUBRE",   "NOVIEMBRE", "DICIEMBRE", "ACUMULADO"};
    QList<Encabezado> encabezados;
    for (int c = 0; c <= kColAcumulado; ++c) encabezados << Encabezado{2, c, QString::fromLatin1(meses[c])};
    QList<int> anchos{250};
    for (int c = 1; c <= kColAcumulado; ++c) anchos << 90;
    for (QTableView *g : Grids()) {
        // Three heading rows, with the month names in row 2, so the accounts start at row 3.
        ModeloRejilla *m = PreparaRejilla(g, 14, 3, NombreEmpresa.toUpper(), TituloDe(g), encabezados, anchos);
        for (int f = 0; f < 3; ++f) m->ponNegrita(f);
        for (int c = 1; c <= kColAcumulado; ++c) m->alineacion.insert(c, Qt::AlignRight | Qt::AlignVCenter);
    }
}

void TfrmRepCredSSySegInfo::FormShow() {
    ui->PageControl->setCurrentWidget(ui->tbsCred);
    ui->edtEjercicio->setFocus();
}

// Everything that depends on the year is refreshed here. It can run several times for one entry,
// as Enter, leaving the field and the run button all lead to it, and repeating it with the same
// year only sets the same values again.
void TfrmRepCredSSySegInfo::edtEjercicioExit() {
    // A field that can't be read leaves the previous year, rate and titles in place.
    if (!LeeEntero(ui->edtEjercicio, Ejercicio)) return;
    // Capped at 12 because the month is used as a column; a 13 would fall on the year's total.
    MesesCalculo = std::min(12, func->UltimoMesContable(Ejercicio));
    // A year with no rate gets 0, which yields no credits.
    TasaIETU = qv::Currency::fromRaw(qv::procedures::tasaIETU(Ejercicio).value_or(0));
    for (QTableView *g : Grids()) {
        // Undoes the hiding left by the last run, which was made for another number of months.
        for (int c = 0; c <= kColAcumulado; ++c) g->setColumnHidden(c, false);
        PonTitulo(
            g, TituloDe(g) + (Ejercicio > 0 ? QStringLiteral(" EJERCICIO ") + QString::number(Ejercicio) : QString()));
    }
}

void TfrmRepCredSSySegInfo::edtEjercicioKeyPress() {
    edtEjercicioExit();
    if (func->ValidaEjercicio(Ejercicio))
        btnEjecutarClick();
    else
        qv::ui::message(func->MensajeError);
}

void TfrmRepCredSSySegInfo::btnEjecutarClick() {
    edtEjercicioExit();
    // A year outside the IETU law (2008 to 2013) has no IETU credits.
    const QString sinIETU = qv::procedures::sinIETU(Ejercicio);
    // Both grids are emptied before the message, so the rows of an earlier year don't stay under
    // the new title.
    if (!sinIETU.isEmpty()) {
        for (QTableView *g : Grids()) QuitaRenglones(g);
        qv::ui::message(sinIETU);
        ui->edtEjercicio->setFocus();
        return;
    }
    // TipoCalculo has to be set before each call: LlenaBloque picks its query from it, not from
    // the grid it receives.
    TipoCalculo = QStringLiteral("CREDITO");
    CalculaCreditos(ui->grdCred);
    TipoCalculo = QStringLiteral("EDO CTA");
    CalculaCreditos(ui->grdCredEdoCta);
}

// Rebuilds one grid from its headings down: the salaries with their credits, then the
// contributions with theirs. Rows are appended, so the order of the calls is the order on screen.
void TfrmRepCredSSySegInfo::CalculaCreditos(QTableView *grid) {
    QuitaRenglones(grid);
    ModeloRejilla *m = Modelo(grid);
    m->inicia();
    const int totalSueldos = LlenaSueldos(grid);
    Creditos(grid, totalSueldos, "Cred. Fiscal por Salarios Grav. X Mes", "Cred. Fiscal por Salarios Grav. Acum.");
    const int totalSegSocial = LlenaSeguridadSocial(grid);
    Creditos(grid, totalSegSocial, "Cred. Fiscal Imss , Inf. y RCV   X Mes", "Cred. Fiscal Imss , Inf. y RCV Acum.");
    m->termina();
    // Hides the months not computed. With 5 months, columns 6 to 12 go and the total stays; with
    // 12, the range 13 to 12 is empty and nothing is hidden; with 1, columns 2 to 13 go, as the
    // total would only repeat January.
    const int desde = MesesCalculo == 1 ? 2 : MesesCalculo + 1;
    const int hasta = MesesCalculo == 1 ? kColAcumulado : 12;
    for (int c = 1; c <= kColAcumulado; ++c) grid->setColumnHidden(c, c >= desde && c <= hasta);
}

int TfrmRepCredSSySegInfo::LlenaSueldos(QTableView *grid) {
    return LlenaBloque(grid, IDCuentaSueldos, true);
}

int TfrmRepCredSSySegInfo::LlenaSeguridadSocial(QTableView *grid) {
    return LlenaBloque(grid, IDCuentaSeguridadSocial, false);
}

// Writes one major account: a heading row, a row for each account and the total row. It goes
// through the query once and starts a new row when the account changes.
int TfrmRepCredSSySegInfo::LlenaBloque(QTableView *grid, int idCtaMayor, bool sueldos) {
    const bool edoCta = TipoCalculo == QLatin1String("EDO CTA");
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo, sqlBloque(edoCta, sueldos));
    q.bind(QStringLiteral("mayor"), idCtaMayor).bind(QStringLiteral("ejercicio"), Ejercicio);
    q.open();
    ModeloRejilla *m = Modelo(grid);
    // First row of this block, and later the place of its heading; the second block starts below
    // the rows of the first.
    const int r1 = m->rowCount();
    int fila = -1, cuentaAnt = 0;
    qint64 acumulado = 0;
    // Puts the running sum in the total column of the row being left and restarts it. It must also
    // run after the loop, or the last account would have no total.
    auto cierraCuenta = [&] {
        if (fila >= 0) m->ponCelda(kColAcumulado, fila, acumulado > 0 ? Importe(acumulado) : QString());
        acumulado = 0;
    };
    for (bool primero = true; !q.eof(); q.next()) {
        auto s = [&](const char *c) { return q.field(QString::fromLatin1(c)).asString().trimmed(); };
        const int cuenta = q.field(QStringLiteral("idcuenta")).asInteger();
        const int mayor = q.field(QStringLiteral("idctamayor")).asInteger();
        // The heading is added only once a record has come, so an empty result adds no rows and
        // the test after the loop can tell.
        if (primero) {
            const int r = m->agregaFila();
            m->ponCelda(0, r, u' ' + s("posicionctamayor") + u' ' + s("nomctamayor"));
            m->ponNegrita(r);
            fila = r;
            primero = false;
        }
        if (cuenta != cuentaAnt) {
            cierraCuenta();
            // The major account's own lines go on its heading row.
            if (cuenta == mayor) {
                fila = r1;
            } else {
                fila = m->agregaFila();
                m->ponCelda(0, fila, QStringLiteral("    ") + s("posicion") + u' ' + s("nomcuenta"));
            }
            cuentaAnt = cuenta;
        }
        const int mes = q.field(QStringLiteral("mes")).asInteger();
        // Later months are left out of both the cells and the account's sum, but their account
        // still gets its row.
        if (mes < 1 || mes > MesesCalculo) continue;
        // Rounded before it is shown and added, so the totals agree with the cents on screen.
        const qint64 importe = func->Redondea2Decimales(q.field(QStringLiteral("importe")).asCurrency()).raw();
        m->ponCelda(mes, fila, importe > 0 ? Importe(importe) : QString());
        acumulado += importe;
    }
    cierraCuenta();
    q.close();
    if (m->rowCount() == r1) return -1;
    const int total = m->agregaFila();
    m->ponCelda(0, total, QString::fromLatin1(sueldos ? kTotalSueldos : kTotalSegSocial));
    qint64 suma = 0;
    for (int c = 1; c <= MesesCalculo; ++c) {
        qint64 mes = 0;
        // Starts at the heading row because the major account's own amounts may be there. Accounts
        // with 1,000.00 and 250.00 in January give 1,250.00 in column 1.
        for (int r = r1; r < total; ++r) mes += ImporteDeCelda(m->celda(c, r));
        m->ponCelda(c, total, Importe(mes));
        suma += mes;
    }
    // The salaries listed by cheque issued show their year total even at zero.
    if (suma > 0 || (sueldos && !edoCta)) m->ponCelda(kColAcumulado, total, Importe(suma));
    return total;
}

// Adds the credit of each month and its running sum below a block. Credits of 100.00 in January,
// 50.00 in February and none in March show 100.00, 150.00 and 150.00 in the second row.
void TfrmRepCredSSySegInfo::Creditos(QTableView *grid, int filaTotal, const char *mes, const char *acumulado) {
    ModeloRejilla *m = Modelo(grid);
    const int rMes = m->agregaFila();
    const int rAcum = m->agregaFila();
    m->ponCelda(0, rMes, QString::fromLatin1(mes));
    m->ponCelda(0, rAcum, QString::fromLatin1(acumulado));
    qint64 suma = 0;
    for (int c = 1; c <= MesesCalculo; ++c) {
        // A block that found nothing passes -1; its two credit rows are still added, with no
        // amounts in them.
        const qint64 total = filaTotal < 0 ? 0 : ImporteDeCelda(m->celda(c, filaTotal));
        const qint64 credito = qv::ietu::PorTasa(total, TasaIETU.raw());
        suma += credito;
        if (credito > 0) m->ponCelda(c, rMes, Importe(credito));
        if (suma > 0) m->ponCelda(c, rAcum, Importe(suma));
    }
}

// Clears the amounts but keeps the account names, and puts back titles without a year. The next
// run drops these rows and builds them anew.
void TfrmRepCredSSySegInfo::btnCancelarClick() {
    PonTitulo(ui->grdCred, QStringLiteral("REPORTE DE CREDITOS POR SUELDOS Y SAL. GRAV. Y SEG.SOCIAL E INFONAVIT"));
    PonTitulo(ui->grdCredEdoCta,
              QStringLiteral("REPORTE DE CREDITOS POR SUELDOS Y SAL. GRAV. Y SEG.SOCIAL E INFONAVIT POR EDO CTA"));
    for (QTableView *g : Grids()) {
        ModeloRejilla *m = Modelo(g);
        for (int f = 3; f < m->rowCount(); ++f)
            for (int c = 1; c <= kColAcumulado; ++c) m->ponCelda(c, f, QString());
        m->avisaFilas(3, m->rowCount() - 1);
    }
}

// The cheque grid is the answer for any tab other than the statement one. Export, preview and
// printing all act on this choice.
QTableView *TfrmRepCredSSySegInfo::GridActivo() const {
    return ui->PageControl->currentWidget() == ui->tbsCredEdoCta ? ui->grdCredEdoCta : ui->grdCred;
}

void TfrmRepCredSSySegInfo::btnEnviarXLSClick() {
    const QString base = GridActivo() == ui->grdCred
                             ? QStringLiteral("REP. CREDITOS POR SUELDOS Y SAL. GRAV. Y SEG.SOCIAL E INFO ")
                             : QStringLiteral("REP. CREDITOS POR SUELDOS Y SAL. GRAV. Y SEG.SOCIAL E INFO (EDO CTA) ");
    // Columns 1 to 13 are passed as amounts; column 0 holds text.
    QSet<int> importes;
    for (int c = 1; c <= kColAcumulado; ++c) importes << c;
    ExportaExcel(GridActivo(), base + QString::number(Ejercicio) + u' ' + NombreEmpresa.toUpper(), importes);
}

void TfrmRepCredSSySegInfo::btnVistaPreviaClick() {
    VistaPrevia(
        GridActivo(),
        {QStringLiteral("REP. CREDITOS POR SUELDOS Y SAL. GRAV. Y SEG.SOCIAL E INFO ") + QString::number(Ejercicio)},
        true);
}

void TfrmRepCredSSySegInfo::btnImprimirClick() {
    Imprime(
        GridActivo(),
        {QStringLiteral("REP. CREDITOS POR SUELDOS Y SAL. GRAV. Y SEG.SOCIAL E INFO ") + QString::number(Ejercicio)},
        true);
}

void TfrmRepCredSSySegInfo::btnSalirClick() {
    close();
}

// Each tab opens a different support window. The key and this object go along so that the support
// can report back through regresaDeSoporte.
void TfrmRepCredSSySegInfo::btnSoporteClick() {
    const QString origen = QStringLiteral("REPORTE CREDITO SSINFO");
    if (ui->PageControl->currentWidget() == ui->tbsCred)
        qv::taxes::abreSoporteEdoResultados(this, origen, this);
    else
        qv::taxes::abreSoporteIVA(this, origen, this);
}

// This window stays on screen behind the support: nothing to bring back.
void TfrmRepCredSSySegInfo::regresaDeSoporte(const QString &) {}
