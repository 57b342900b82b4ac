/*
 * Runs the stored procedure for the month's exchange-rate adjustment of suppliers and lays out its
 * result as a worksheet: the two rates, a line per returned row, the totals and, if one is found,
 * the adjustment policy with its entries. btnEjecutarClick settles the year, the month and the
 * policy type before GeneraCedula, which needs all three to look up the policy once the procedure
 * has run. AgregaPoliza appends to the same grid model while its update is still open. Cells are
 * merged last, from the row numbers and texts already written.
 */
#include "accounting/reportes/TfrmRepCedulaAjuste.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmRepCedulaAjuste.h"

#include <QTableView>

TfrmRepCedulaAjuste *frmRepCedulaAjuste = nullptr;

QV_REGISTRA_VENTANA(TfrmRepCedulaAjuste, frmRepCedulaAjuste)

using qv::Currency;
using VentanaCedulaAjuste = TfrmRepCedulaAjuste;

namespace {
const QString kTituloCedula = QStringLiteral("CEDULA DE AJUSTE POR TIPO DE CAMBIO");
}  // namespace

// The grid comes from setupUi, so FormCreate has to follow it. Enter on the focused btnEjecutar
// acts as a click, which completes the keyboard path from the month box.
TfrmRepCedulaAjuste::TfrmRepCedulaAjuste(QWidget *parent)
    : MarcoReporte(parent), ui(std::make_unique<Ui::TfrmRepCedulaAjuste>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    connect(u->edtEjercicio, &QLineEdit::editingFinished, this, [this] { edtEjercicioExit(); });
    qv::ui::onEnter(u->edtEjercicio, [this] { edtEjercicioKeyPress(); });
    connect(u->edtMes, &QLineEdit::editingFinished, this, [this] { edtMesExit(); });
    qv::ui::onEnter(u->edtMes, [this] { edtMesKeyPress(); });
    qv::ui::enterClicks(u->btnEjecutar);
    connect(u->btnEjecutar, &QPushButton::clicked, this, &VentanaCedulaAjuste::btnEjecutarClick);
    connect(u->btnCancelar, &QPushButton::clicked, this, &VentanaCedulaAjuste::btnCancelarClick);
    connect(u->btnEnviarXLS, &QPushButton::clicked, this, &VentanaCedulaAjuste::btnEnviarXLSClick);
    connect(u->btnVistaPrevia, &QPushButton::clicked, this, &VentanaCedulaAjuste::btnVistaPreviaClick);
    connect(u->btnImprimir, &QPushButton::clicked, this, &VentanaCedulaAjuste::btnImprimirClick);
    connect(u->btnSalir, &QPushButton::clicked, this, &VentanaCedulaAjuste::btnSalirClick);
    FormCreate();
}

TfrmRepCedulaAjuste::~TfrmRepCedulaAjuste() = default;

void TfrmRepCedulaAjuste::FormCreate() {
    // Kept in upper case exactly as it is written to the grid, because GeneraCedula later finds
    // the policy's company row by comparing cell text with this member.
    NombreEmpresa = func->QuitaSufijoSociedad(dbmAdministrativo->RazonSocial).toUpper();
    QList<int> anchos{120};
    for (int c = 1; c < kColumnas; ++c) anchos << 90;
    ModeloRejilla *m =
        PreparaRejilla(ui->grdCedulaAjuste, kColumnas, kFijas, NombreEmpresa, kTituloCedula,
                       {{0, 0, NombreEmpresa, 1, kColumnas}, {1, 0, kTituloCedula, 1, kColumnas}}, anchos);
    for (int c = 1; c < kColumnas; ++c) m->alineacion.insert(c, Qt::AlignRight);
    for (int f = 0; f < kFijas; ++f) ui->grdCedulaAjuste->setRowHeight(f, 28);
    PonBordes(ui->grdCedulaAjuste, [](int, int fila) { return fila < kFijas ? int(Todos) : 0; });
}

// Looks up the policy type on showing the window; if that yields no valid id, btnEjecutarClick
// tries again. The boxes start at the current month, but Ejercicio and Mes are filled only when
// the boxes are read.
void TfrmRepCedulaAjuste::FormShow() {
    TipoPolizaAjuste = QStringLiteral("Ajuste TC Prov");
    IDTipoPolizaAjuste = func->IDTipoPolizaPorTipo(TipoPolizaAjuste);
    const QDate hoy = Hoy();
    ui->edtEjercicio->setText(QString::number(hoy.year()));
    ui->edtMes->setText(QString::number(hoy.month()));
    ui->edtNomMes->setText(func->NombreMes(hoy.month()));
    ui->edtEjercicio->setFocus();
}

void TfrmRepCedulaAjuste::edtEjercicioExit() {
    LeeEntero(ui->edtEjercicio, Ejercicio);
}

void TfrmRepCedulaAjuste::edtEjercicioKeyPress() {
    EjercicioValidadoEnter(ui->edtEjercicio, ui->edtMes);
}

void TfrmRepCedulaAjuste::edtMesExit() {
    LeeMes(ui->edtMes, ui->edtNomMes);
}

// A valid month moves the focus to the button instead of running the report, so it takes a second
// Enter to start it.
void TfrmRepCedulaAjuste::edtMesKeyPress() {
    if (LeeMes(ui->edtMes, ui->edtNomMes)) ui->btnEjecutar->setFocus();
}

// Both boxes are read again here, so the run does not depend on the exit handlers having fired.
// The grid title changes only after the period is accepted.
void TfrmRepCedulaAjuste::btnEjecutarClick() {
    if (!LeeEntero(ui->edtEjercicio, Ejercicio) || !LeeEntero(ui->edtMes, Mes)) return;
    ui->edtNomMes->setText(func->NombreMes(Mes));
    NombreMes = func->NombreMes(Mes);
    if (!PeriodoValido(true)) return;
    // An id of zero or less means the type was not found earlier; without it the search for the
    // policy in GeneraCedula would have no type to go by.
    if (IDTipoPolizaAjuste <= 0) {
        TipoPolizaAjuste = QStringLiteral("Ajuste TC Prov");
        IDTipoPolizaAjuste = func->IDTipoPolizaPorTipo(TipoPolizaAjuste);
    }
    PonTitulo(ui->grdCedulaAjuste, QStringLiteral("CEDULA DE AJUSTE POR TIPO DE CAMBIO AL CIERRE DE %1 %2")
                                       .arg(NombreMesMayus(Mes))
                                       .arg(Ejercicio));
    GeneraCedula();
}

// Works on the absolute value and puts the sign back at the end, so halves round away from zero on
// both sides. A rate of 17.123456 gives "17.1235", 17.125 gives "17.125" and 17.5 gives "17.50".
QString TfrmRepCedulaAjuste::TextoTasa(qv::Rate tasa) {
    // To four decimals, showing the third and fourth only when not zero.
    const qint64 r = tasa.raw() < 0 ? -tasa.raw() : tasa.raw();
    // The raw rate counts units of 0.0000000001; dividing by 1000000 after adding half of it
    // leaves ten-thousandths, so 171234560000 becomes 171235.
    const qint64 v = (r + 500000) / 1000000;
    // Importe takes ten-thousandths, so it gets the whole part alone (170000 for 17) and returns
    // it with two zero decimals; the chop removes the point and those two digits.
    QString entero = Importe(v - v % 10000);
    entero.chop(3);
    // Padding to four digits keeps the leading zeros: 17.05 leaves 500, which must read "0500"
    // before it is trimmed to "05".
    QString decimales = QStringLiteral("%1").arg(v % 10000, 4, 10, QLatin1Char('0'));
    while (decimales.size() > 2 && decimales.endsWith(u'0')) decimales.chop(1);
    return (tasa.raw() < 0 ? QStringLiteral("-") : QString()) + entero + u'.' + decimales;
}

// The order is fixed: run the procedure, read the rates from its first row, write the rows and
// totals, look up the policy, close the model update, then merge cells. Year, month and policy
// type must already be set.
void TfrmRepCedulaAjuste::GeneraCedula() {
    QuitaRenglones(ui->grdCedulaAjuste);
    auto &cnn = dbmAdministrativo->cnnAdministrativo;
    qv::db::StoredProc sp(cnn, QStringLiteral("stpGenerarAjusteTC;1"));
    sp.setParam(QStringLiteral("pEjercicio"), Ejercicio).setParam(QStringLiteral("pMes"), Mes);
    sp.setParam(QStringLiteral("pTipoFactura"), QStringLiteral("Proveedor"));
    sp.setParam(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
    sp.setParam(QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal);
    // Asks the procedure to register the accounting as well, so running the report is more than a
    // read. The policy is therefore looked up only after execute.
    sp.setParam(QStringLiteral("pRegContabilidad"), true);
    sp.execute();
    auto &filas = sp.rows();
    filas.first();
    // Reads the current row, which is the first one here. Testing eof before the field matters: an
    // empty result or a null column gives a default Rate instead of reading a row that is not
    // there.
    const auto tasa = [&](const char *n) {
        return filas.eof() || sp.field(QString::fromLatin1(n)).isNull() ? qv::Rate()
                                                                        : sp.field(QString::fromLatin1(n)).asRate();
    };
    TipoCambioAnt = tasa("tipocambioant");
    TipoCambioAct = tasa("tipocambioact");

    ModeloRejilla *m = Modelo(ui->grdCedulaAjuste);
    m->inicia();
    // The first three rows added are a blank, the rates and another blank. btnCancelarClick counts
    // on these three when it trims the grid.
    m->agregaFila();
    const int rTasas = m->agregaFila();
    // The two long labels start in columns 0 and 4 and are later merged over three columns each,
    // which is why the rates themselves go in 3 and 7.
    m->ponCelda(0, rTasas,
                QStringLiteral("T. CAMBIO ULTIMO DIA MES ACTUAL DE %1 %2").arg(NombreMesMayus(Mes)).arg(Ejercicio));
    m->ponCelda(3, rTasas, TextoTasa(TipoCambioAct));
    m->ponCelda(4, rTasas, QStringLiteral("T. CAMBIO ULTIMO DIA MES ANTERIOR "));
    m->ponCelda(7, rTasas, TextoTasa(TipoCambioAnt));
    m->ponNegrita(rTasas);
    m->agregaFila();
    const int rTitulos = m->agregaFila();
    // One text per column, eight in all, read by index below; kColumnas must not exceed the list.
    // The empty ones head columns 3 and 5, which stay blank in the supplier rows.
    const QStringList titulos{QStringLiteral("Nombre"),
                              QStringLiteral("Saldo Dlls al cierre"),
                              QStringLiteral("Fluctuación T.C. Mes Ant."),
                              QString(),
                              QStringLiteral("Fluctuación T.C. Mes actual"),
                              QString(),
                              QStringLiteral("Ganancia Cambiaria"),
                              QStringLiteral("Pérdida Cambiaria")};
    for (int c = 0; c < kColumnas; ++c) m->ponCelda(c, rTitulos, titulos[c]);
    m->ponNegrita(rTitulos);
    qint64 saldo = 0, ant = 0, act = 0, ganancia = 0, perdida = 0;
    // Rewinds to the first row, already visited for the rates, so that supplier is listed too.
    // With no rows the loop is skipped and the totals print as zero.
    for (filas.first(); !filas.eof(); filas.next()) {
        const auto v = [&](const char *n) { return sp.field(QString::fromLatin1(n)).asCurrency().raw(); };
        const int r = m->agregaFila();
        m->ponCelda(0, r, sp.field(QStringLiteral("nomproveedor")).asString());
        m->ponCelda(1, r, Importe(v("saldo")));
        m->ponCelda(2, r, Importe(v("fluctuacionant")));
        m->ponCelda(4, r, Importe(v("fluctuacionact")));
        // A zero gain or loss leaves its cell blank, so a supplier normally shows a figure on one
        // side only.
        if (v("ganancia") > 0) m->ponCelda(6, r, Importe(v("ganancia")));
        if (v("perdida") > 0) m->ponCelda(7, r, Importe(v("perdida")));
        // The totals add the raw amounts, not the cents shown in the cells.
        saldo += v("saldo");
        ant += v("fluctuacionant");
        act += v("fluctuacionact");
        ganancia += v("ganancia");
        perdida += v("perdida");
    }
    // Keeps the totals of the last run in the members; the grid is written from the local sums.
    SumaSaldo = Currency::fromRaw(saldo);
    SumaFluctAnt = Currency::fromRaw(ant);
    SumaFluctAct = Currency::fromRaw(act);
    SumaGanancia = Currency::fromRaw(ganancia);
    SumaPerdida = Currency::fromRaw(perdida);
    const int rTotal = m->agregaFila();
    m->ponCelda(0, rTotal, QStringLiteral("TOTALES :"));
    m->ponCelda(1, rTotal, Importe(saldo));
    m->ponCelda(2, rTotal, Importe(ant));
    m->ponCelda(4, rTotal, Importe(act));
    m->ponCelda(6, rTotal, Importe(ganancia));
    m->ponCelda(7, rTotal, Importe(perdida));
    m->ponNegrita(rTotal);
    // An id of 1 or more means a policy exists for this year, month and type; its entries are then
    // added before termina closes the update.
    IDPolizaAjuste = func->IDPoliza(Ejercicio, Mes, IDTipoPolizaAjuste, 0);
    if (IDPolizaAjuste >= 1) AgregaPoliza(m);
    m->termina();
    UneCeldas(ui->grdCedulaAjuste, rTasas, 0, 3);
    UneCeldas(ui->grdCedulaAjuste, rTasas, 4, 3);
    // Finds the rows to merge by their text, starting below the totals because supplier rows also
    // fill column 4, with amounts. The company and policy title rows span the full width; in the
    // heading, entry and sum rows the account name takes columns 4 and 5. Rewording the title in
    // AgregaPoliza would break the match.
    for (int r = rTotal + 1; r < m->rowCount(); ++r) {
        const QString a = m->celda(0, r);
        if (a == NombreEmpresa || a.startsWith(QLatin1String("POLIZA DE AJUSTE")))
            UneCeldas(ui->grdCedulaAjuste, r, 0, kColumnas);
        else if (!m->celda(4, r).isEmpty())
            UneCeldas(ui->grdCedulaAjuste, r, 4, 2);
    }
    // Shown last, so the finished sheet is already in the grid behind the message.
    if (IDPolizaAjuste < 1) qv::ui::message(QStringLiteral("No se registró contabilidad"));
}

// Call it between inicia and termina of the same model, with IDPolizaAjuste already found. It only
// appends rows; GeneraCedula merges their cells afterwards.
void TfrmRepCedulaAjuste::AgregaPoliza(ModeloRejilla *m) {
    m->agregaFila();
    // The new row is the last one, so the next line reaches it through rowCount() - 1.
    m->ponNegrita(m->agregaFila());
    m->ponCelda(0, m->rowCount() - 1, NombreEmpresa);
    const int rTitulo = m->agregaFila();
    m->ponCelda(0, rTitulo,
                QStringLiteral("POLIZA DE AJUSTE MENSUAL DEL MES DE %1 DE %2").arg(NombreMesMayus(Mes)).arg(Ejercicio));
    m->ponNegrita(rTitulo);
    const int rCols = m->agregaFila();
    const QStringList titulos{QStringLiteral("Fecha"),         QStringLiteral("Ref."),
                              QStringLiteral("Cuenta"),        QStringLiteral("No. Diario Poliza"),
                              QStringLiteral("Nombre Cuenta"), QString(),
                              QStringLiteral("Cargos"),        QStringLiteral("Abonos")};
    for (int c = 0; c < kColumnas; ++c) m->ponCelda(c, rCols, titulos[c]);
    m->ponNegrita(rCols);
    // Reads one policy only, in the order of idcontabilidad, which fixes the order of the printed
    // entries.
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT idcuentacontable, nummovimiento, numcuentacontable, nomcuentacontable, "
                                   "tipomovimiento, importe, referencia, fecha, numpoliza, cargo, abono "
                                   "FROM vista_contabilidad WHERE idpoliza = :p ORDER BY idcontabilidad"));
    q.bind(QStringLiteral("p"), IDPolizaAjuste);
    qint64 cargos = 0, abonos = 0;
    bool primera = true;
    for (q.open(); !q.eof(); q.next()) {
        const int r = m->agregaFila();
        // Date, reference and policy number are printed on the first entry only, since all the
        // rows belong to the same policy.
        if (primera) {
            m->ponCelda(0, r, q.field(QStringLiteral("fecha")).asDate().toString(QStringLiteral("dd/MM/yyyy")));
            m->ponCelda(1, r, q.field(QStringLiteral("referencia")).asString());
            m->ponCelda(3, r, q.field(QStringLiteral("numpoliza")).asString());
            primera = false;
        }
        m->ponCelda(2, r, q.field(QStringLiteral("numcuentacontable")).asString());
        m->ponCelda(4, r, q.field(QStringLiteral("nomcuentacontable")).asString());
        // These amounts are read as integers and passed to Importe unchanged, while those of the
        // procedure go through asCurrency().raw().
        const qint64 cargo = q.field(QStringLiteral("cargo")).asInt64();
        const qint64 abono = q.field(QStringLiteral("abono")).asInt64();
        if (cargo > 0) m->ponCelda(6, r, Importe(cargo));
        if (abono > 0) m->ponCelda(7, r, Importe(abono));
        cargos += cargo;
        abonos += abono;
    }
    // Written even when the query returns no entries, with both sums at zero. The label is fixed
    // text; the sums are set side by side, not compared.
    const int rSumas = m->agregaFila();
    m->ponCelda(4, rSumas, QStringLiteral("Sumas iguales"));
    m->ponCelda(6, rSumas, Importe(cargos));
    m->ponCelda(7, rSumas, Importe(abonos));
    m->ponNegrita(rSumas);
}

void TfrmRepCedulaAjuste::btnCancelarClick() {
    // The titles, the blank row and the rates stay.
    ModeloRejilla *m = Modelo(ui->grdCedulaAjuste);
    // kFijas + 3 counts the fixed rows plus the blank, rates and blank rows that open the sheet; a
    // grid no longer than that has nothing to trim. Changing the opening rows in GeneraCedula
    // means changing this number in both places below.
    if (m->rowCount() <= kFijas + 3) return;
    m->inicia();
    m->recorta(kFijas + 3);
    m->termina();
}

// No separate title is passed; the company name and the title already stand in the grid's fixed
// rows.
void TfrmRepCedulaAjuste::btnEnviarXLSClick() {
    ExportaExcel(ui->grdCedulaAjuste, QString(), {});
}

void TfrmRepCedulaAjuste::btnVistaPreviaClick() {
    VistaPrevia(ui->grdCedulaAjuste, {});
}

void TfrmRepCedulaAjuste::btnImprimirClick() {
    Imprime(ui->grdCedulaAjuste, {});
}

void TfrmRepCedulaAjuste::btnSalirClick() {
    close();
}
