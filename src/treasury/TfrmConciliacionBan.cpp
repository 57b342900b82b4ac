/*
 * Rebuilds the bank reconciliation of one account month by month up to the chosen month, then
 * shows it as an analytic grid and as a summary grid. btnEjecutarClick validates the input,
 * generates the months and calls LlenarReporteAnalitico and LlenarResumen. The two fillers share
 * the Tot members: each one zeroes them, adds them up from its own queries and has
 * CalculaSaldoContable turn them into the book balance. The id of the month's statement must be
 * known before the analytic grid is filled, because it separates current bank amounts from carried
 * ones. Titles and output follow whichever tab is open.
 */
#include "treasury/TfrmConciliacionBan.h"

#include "accounting/polizas/TfrmRepAuxiliares.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "platform/db/Query.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Lista.h"
#include "shell/VentanasRegistro.h"
#include "treasury/AltaCuentaBanco.h"
#include "ui_TfrmConciliacionBan.h"

#include <QKeySequence>
#include <QShortcut>
#include <QTableView>

TfrmConciliacionBan *frmConciliacionBan = nullptr;

QV_REGISTRA_VENTANA(TfrmConciliacionBan, frmConciliacionBan)

namespace {

// The movement codes whose rows make the deposit section of the analytic report.
const char *const kCodigosDeposito = "'DEP.', 'CHDP', 'P.BANC.', 'P.EXT.', 'INT.GAN', 'TRAS.CTA.INV.A.CH'";

// Background of the column labels of each summary section and of the opening balance label.
const QColor Plata(192, 192, 192);
const QColor Cielo(166, 202, 240);

// The empty date of the detail rows.
QString fechaConc(const QDateTime &f) {
    // 1 January 1900 counts as no date, like an invalid value, and both give an empty cell. 5
    // March 2024 gives 05/03/2024.
    return !f.isValid() || f.date() == QDate(1900, 1, 1) ? QString() : f.date().toString(QStringLiteral("dd/MM/yyyy"));
}

// A section of the summary: its headings and the pending column it lists.
struct SeccionResumen {
    // The first three texts go on a section's first heading row, signo and nombre on the second,
    // and referencia names the reference column on the third. columna is spliced into the SQL text
    // and therefore has to be an exact column name of the detail view.
    const char *clase, *origen, *letra, *signo, *nombre, *referencia, *columna;
    bool delLibro;  // the book side's date and reference (else the statement's)
};

// The order is tied to LlenarResumen in two ways: its array of totals is matched by index, and the
// first two sections are the ones that also show beneficiary and concept. The printed sign must
// agree with CalculaSaldoContable, which subtracts the MENOS sections and adds the MAS ones. A
// section that is moved or added needs changes in all these places.
const SeccionResumen kSecciones[] = {
    {"ABONOS: ", "EN AUX. CONTABLE DE BANCOS", "A", "MENOS: ", "CHEQUES EN TRANSITO", "Ch. No.", "chtransitonocob",
     true},
    {"ABONOS: ", "EN AUX. CONTABLE DE BANCOS", "A", "MENOS: ", "OTROS ABONOS CONTABLES", "Ch. No.",
     "abonoscontanoretiradosporbanco", true},
    {"CARGOS: ", "EN AUX. CONTABLE DE BANCOS", "B", "MAS: ", "DEPOSITOS EN TRANSITO", "Ref. Depósito", "depentransito",
     true},
    {"RETIROS: ", "DEL EDO DE CTA BANCARIO", "A", "MAS: ", "POR CHEQUES NO CONTABILIZADOS", "Ch. No.",
     "retiroschequesnocontabilizados", false},
    {"RETIROS: ", "DEL EDO DE CTA BANCARIO", "A", "MAS: ", "POR OTROS NO CONTABILIZADOS", "Ref. No.",
     "retirosotrosnocontabilizados", false},
    {"RETIROS: ", "DEL EDO DE CTA BANCARIO", "A", "MAS: ", "POR DIF EN CHEQUES NO CONTABILIZADOS", "Ch. No.",
     "retirospordifchnocontabilizados", false},
    {"DEPOSITOS: ", "DEL EDO DE CTA BANCARIO", "B", "MENOS: ", "DEPOSITOS NO CONTABILIZADOS", "Ref. Depósito",
     "otrosdepnocontabilizados", false},
};

}  // namespace

TfrmConciliacionBan::TfrmConciliacionBan(QWidget *parent)
    : MarcoReporte(parent), ui(std::make_unique<Ui::TfrmConciliacionBan>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    connect(u->cbxNomBanco, &QComboBox::activated, this, [this] { cbxNomBancoChange(); });
    // Enter re-reads the account and moves on only when one was recognised; otherwise the focus
    // stays on the list.
    qv::ui::onEnter(u->cbxNomBanco, [this, u] {
        cbxNomBancoChange();
        if (IDCuentaBanco > 0) u->edtEjercicio->setFocus();
    });
    connect(u->edtEjercicio, &QLineEdit::editingFinished, this, [this] { LeeEntero(ui->edtEjercicio, Ejercicio); });
    qv::ui::onEnter(u->edtEjercicio, [this, u] { EjercicioValidadoEnter(u->edtEjercicio, u->edtMes); });
    connect(u->edtMes, &QLineEdit::editingFinished, this, [this] { LeeMes(ui->edtMes, ui->edtNomMes); });
    // Enter on a month that reads well runs the report at once, without going through the button.
    qv::ui::onEnter(u->edtMes, [this, u] {
        if (LeeMes(u->edtMes, u->edtNomMes)) btnEjecutarClick();
    });
    connect(u->btnEjecutar, &QPushButton::clicked, this, &TfrmConciliacionBan::btnEjecutarClick);
    qv::ui::enterClicks(u->btnEjecutar);
    connect(u->btnEnviarXLS, &QPushButton::clicked, this, &TfrmConciliacionBan::btnEnviarXLSClick);
    connect(u->btnVistaPrevia, &QPushButton::clicked, this, &TfrmConciliacionBan::btnVistaPreviaClick);
    connect(u->btnImprimir, &QPushButton::clicked, this, &TfrmConciliacionBan::btnImprimirClick);
    connect(u->btnVerAuxiliar, &QPushButton::clicked, this, &TfrmConciliacionBan::btnVerAuxiliarClick);
    connect(u->btnCancelar, &QPushButton::clicked, this, &TfrmConciliacionBan::btnCancelarClick);
    // Escape works as the cancel button does: it clears the screen and does not close the window.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &TfrmConciliacionBan::btnCancelarClick);
    connect(u->btnSalir, &QPushButton::clicked, this, &QWidget::close);
    // Comes after setupUi, since it lays out the grids and fills the bank list that setupUi
    // created.
    FormCreate();
}

// The same precaution with the line edits applies here: they are deleted by the base class after
// ui is gone, and a late editingFinished would run a lambda that uses it.
TfrmConciliacionBan::~TfrmConciliacionBan() {
    QObject::disconnect(ui->edtEjercicio, nullptr, this, nullptr);
    QObject::disconnect(ui->edtMes, nullptr, this, nullptr);
    if (frmConciliacionBan == this) frmConciliacionBan = nullptr;
}

// Sets up both grids once and leaves the screen blank. In the analytic grid, columns 3 and 8 have
// zero width and only separate the book, bank and pending blocks. Heading entries give row,
// column, text and then the rows and columns spanned, so CONTABILIDAD covers columns 0 to 2 and
// BANCOS columns 4 to 7.
void TfrmConciliacionBan::FormCreate() {
    auto *u = ui.get();
    NombreEmpresa = func->QuitaSufijoSociedad(dbmAdministrativo->RazonSocial);
    const QString empresa = NombreEmpresa.toUpper();
    ModeloRejilla *a =
        PreparaRejilla(u->grdConciliacion, 17, 5, empresa, QStringLiteral("CONCILIACION BANCARIA ANALITICA"),
                       {{2, 0, QStringLiteral("CTA. BANCARIA:"), 1, 8},
                        {3, 0, QStringLiteral("CONTABILIDAD"), 1, 3},
                        {3, 4, QStringLiteral("BANCOS"), 1, 4},
                        {3, 9, QStringLiteral("MENOS")},
                        {3, 10, QStringLiteral("MAS")},
                        {3, 11, QStringLiteral("MAS")},
                        {3, 12, QStringLiteral("MAS")},
                        {3, 13, QStringLiteral("MENOS")},
                        {4, 0, QStringLiteral("FECHA")},
                        {4, 1, QStringLiteral("CH No.")},
                        {4, 2, QStringLiteral("ABONO")},
                        {4, 4, QStringLiteral("FECHA")},
                        {4, 5, QStringLiteral("CH No.")},
                        {4, 6, QStringLiteral("(CARGO) RETIRO")},
                        {4, 7, QStringLiteral("DIFERENCIA")},
                        {4, 9, QStringLiteral("CH. EN TRANSITO NO COBRADOS")},
                        {4, 10, QStringLiteral("RETIROS DEL BANCO X CHEQUES NO CONTABILIZ.")},
                        {4, 11, QStringLiteral("RETIROS X OTROS NO CONTABILIZ.")},
                        {4, 12, QStringLiteral("RETIROS X DIF. EN CH. NO CONTABILIZ.")},
                        {4, 13, QStringLiteral("ABONOS CONTABLES NO RETIRADOS X EL BANCO")},
                        {4, 14, QStringLiteral("CONCEPTO")},
                        {4, 15, QStringLiteral("BENEFICIARIO")},
                        {4, 16, QStringLiteral("DESCRIPCION DE FILA")}},
                       {78, 80, 80, 0, 78, 160, 80, 80, 0, 70, 87, 75, 77, 80, 290, 290, 0});
    // The amount columns. btnEnviarXLSClick names the same set, so the two lists have to change
    // together.
    for (int c : {2, 6, 7, 9, 10, 11, 12, 13}) a->alineacion.insert(c, Qt::AlignRight);
    // Column 16 holds a row marker rather than data; the border function below reads it to find
    // the totals rows.
    u->grdConciliacion->setColumnHidden(16, true);
    ModeloRejilla *r = PreparaRejilla(
        u->grdResumen, 10, 3, empresa, QStringLiteral("RESUMEN DE LA CONCILIACION BANCARIA"),
        {{2, 0, QStringLiteral("CTA. BANCARIA:"), 1, 10}}, {100, 100, 100, 100, 100, 100, 100, 200, 200, 200});
    for (int c : {5, 6}) r->alineacion.insert(c, Qt::AlignRight);
    // Heading rows are boxed in full. Among the others, a marker that starts with TOTALES, such as
    // TOTALES DEP, gets a line above and below from column 1 to 13, while ENCABEZADO DEP gets
    // none.
    PonBordes(u->grdConciliacion, [this](int col, int fila) {
        if (fila == 3 || fila == 4) return int(Todos);
        const ModeloRejilla *m = Modelo(ui->grdConciliacion);
        const QString marca = m->celda(16, fila);
        if (marca.startsWith(QStringLiteral("TOTALES")) && col >= 1 && col <= 13) return Arriba | Abajo;
        return 0;
    });
    // The summary has no marker column, so LlenarResumen records in FilasSubtotal the row numbers
    // whose amount in column 6 is to be boxed.
    PonBordes(u->grdResumen, [this](int col, int fila) {
        if (fila <= 2 && col == 0) return int(Todos);
        return col == 6 && FilasSubtotal.contains(fila) ? int(Todos) : 0;
    });
    // The list has to be loaded before LimpiarPantalla, which selects its first item.
    qv::ui::Lista cuentas(u->cbxNomBanco);
    func->LlenaCuentasBancarias(cuentas, true);
    LimpiarPantalla();
}

void TfrmConciliacionBan::FormShow() {
    ui->PageControl1->setCurrentWidget(ui->tbsResumen);
    ui->cbxNomBanco->setFocus();
}

// Any tab other than the analytic one counts as the summary.
QTableView *TfrmConciliacionBan::GridActivo() const {
    return ui->PageControl1->currentWidget() == ui->tbsRepAnalitico ? ui->grdConciliacion : ui->grdResumen;
}

// Returns the window to its starting state: no account, no period and both grids without results.
void TfrmConciliacionBan::LimpiarPantalla() {
    auto *u = ui.get();
    TituloReporte.clear();
    // An empty list has no item 0, so the index becomes -1.
    u->cbxNomBanco->setCurrentIndex(u->cbxNomBanco->count() > 0 ? 0 : -1);
    // Called directly because setting the index from code does not emit activated.
    cbxNomBancoChange();
    for (QLineEdit *e : {u->edtEjercicio, u->edtMes, u->edtNomMes}) e->clear();
    Ejercicio = Mes = 0;
    SaldoEstadoCuenta = 0;
    DejaRenglonVacio(u->grdConciliacion);
    DejaRenglonVacio(u->grdResumen);
}

void TfrmConciliacionBan::btnCancelarClick() {
    LimpiarPantalla();
    ui->cbxNomBanco->setFocus();
}

// The members are reset and then filled from the item's text. An account without an RFC id brings
// up a notice but stays selected, and btnEjecutarClick does not refuse it.
void TfrmConciliacionBan::cbxNomBancoChange() {
    auto *u = ui.get();
    IDCuentaBanco = 0;
    NomCuentaContable.clear();
    const auto c = qv::treasury::cuentaDeLista(u->cbxNomBanco->currentText(), u->cbxNomBanco->currentIndex() > 0);
    IDCuentaBanco = c.idCuentaContable;
    NomCuentaContable = c.nomCuentaContable;
    const int idRFC = c.idRFC;
    if (IDCuentaBanco > 0 && idRFC < 1)
        qv::ui::message(
            QStringLiteral("Debe capturar el RFC para el banco seleccionado, en el módulo correspondiente"));
}

// Built again before each output, as the wording depends on the open tab. For February 2024 the
// period reads AL 29 DE FEBRERO DE 2024. A month outside 1 to 12 leaves the title empty.
void TfrmConciliacionBan::ArmarTituloReporte() {
    TituloReporte.clear();
    if (Mes < 1 || Mes > 12) return;
    const QString periodo =
        QStringLiteral("AL %1 DE %2 DE %3").arg(DiasDelMes(Ejercicio, Mes)).arg(NombreMesMayus(Mes)).arg(Ejercicio);
    TituloReporte = (GridActivo() == ui->grdConciliacion ? QStringLiteral("ANÁLISIS DE LA CONCILIACIÓN BANCARIA ")
                                                         : QStringLiteral("RESUMEN DE LA CONCILIACIÓN BANCARIA ")) +
                    periodo;
}

void TfrmConciliacionBan::btnEjecutarClick() {
    auto *u = ui.get();
    // The results of these two reads are not used; the range checks below decide whether the
    // values are acceptable.
    LeeEntero(u->edtEjercicio, Ejercicio);
    LeeMes(u->edtMes, u->edtNomMes);
    const auto falla = [](const QString &texto, QWidget *foco) {
        qv::ui::message(texto);
        foco->setFocus();
    };
    if (IDCuentaBanco <= 0)
        return falla(QStringLiteral("Debe seleccionar correctamente una cuenta de banco"), u->cbxNomBanco);
    // Both limits are exclusive, so years 1901 to 2999 pass.
    if (Ejercicio <= 1900 || Ejercicio >= 3000)
        return falla(QStringLiteral("Debe capturar un ejercicio válido"), u->edtEjercicio);
    if (Mes < 1 || Mes > 12) return falla(QStringLiteral("Debe capturar un mes válido"), u->edtMes);
    DiasMes = DiasDelMes(Ejercicio, Mes);
    // Emptied before the new work starts, so a failed generation cannot leave old figures under
    // the new titles.
    DejaRenglonVacio(u->grdConciliacion);
    DejaRenglonVacio(u->grdResumen);
    SaldoEstadoCuenta = func->SaldoActualEstadoCuenta(IDCuentaBanco, Ejercicio, Mes).raw();
    const QString periodo = QStringLiteral(" AL %1 DE %2 DE %3").arg(DiasMes).arg(NombreMesMayus(Mes)).arg(Ejercicio);
    PonTitulo(u->grdConciliacion, QStringLiteral("CONCILIACION BANCARIA ANALITICA") + periodo);
    PonTitulo(u->grdResumen, QStringLiteral("RESUMEN DE LA CONCILIACION BANCARIA") + periodo);
    // Column 0 of row 2 is the account caption; the account name takes the place of the text set
    // in FormCreate.
    Modelo(u->grdConciliacion)->ponCelda(0, 2, NomCuentaContable.toUpper());
    Modelo(u->grdResumen)->ponCelda(0, 2, NomCuentaContable.toUpper());
    SaldoContable = 0;
    // Each month carries what stays pending from the one before: January first.
    int r = 0;
    // For month 3 this runs months 1, 2 and 3 in order, and r ends with the result of month 3,
    // which becomes IDConciliacion.
    for (int m = 1; m <= Mes; ++m) r = func->GenerarConciliacion(IDCuentaBanco, Ejercicio, m);
    IDConciliacion = r;
    // Needed before LlenarReporteAnalitico, since SeccionAnalitica compares the statement id of
    // each row with it.
    IDEstadoCuenta = func->IDEstadoCuentaPorMes(IDCuentaBanco, Ejercicio, Mes);
    ArmarTituloReporte();
    // A positive result fills both grids. The value -354 shows its message and fills them as well,
    // while any other result of zero or less shows only the message.
    if (r > 0 || r == -354) {
        if (r == -354) qv::ui::message(func->MensajeError);
        LlenarReporteAnalitico();
        LlenarResumen();
    } else {
        qv::ui::message(func->MensajeError);
    }
    // Runs after success and failure alike: a grid left with headings alone gets its empty row
    // back, and then every row is set in bold.
    for (QTableView *g : {u->grdConciliacion, u->grdResumen}) {
        ModeloRejilla *m = Modelo(g);
        if (m->rowCount() <= m->filasFijas) DejaRenglonVacio(g);
        m = Modelo(g);
        m->inicia();
        for (int f = 0; f < m->rowCount(); ++f) m->ponNegrita(f);
        m->termina();
    }
}

// Goes from the statement balance to the book balance. With 100,000 at the bank, 5,000 of cheques
// in transit, 2,000 of deposits in transit and 1,000 of unbooked deposits, the result is 100,000 -
// 5,000 + 2,000 - 1,000 = 96,000. The totals must be complete before the call.
void TfrmConciliacionBan::CalculaSaldoContable() {
    SaldoContable = SaldoEstadoCuenta - TotChTransito - TotAbonosNoRetirados + TotDepTransito + TotRetirosCheques +
                    TotRetirosOtros + TotRetirosDifCh - TotOtrosDep;
}

// Appends one half of the analytic grid, payments or deposits, and stores the totals of that half
// only. The caller has already opened the model with inicia and closes it with termina after both
// halves.
void TfrmConciliacionBan::SeccionAnalitica(bool depositos) {
    QTableView *g = ui->grdConciliacion;
    ModeloRejilla *m = Modelo(g);
    // The descriptions come with the rows: the payment's from its view, the
    // voucher's composed from its own columns.
    qv::db::Query q(
        func->Conexion(),
        QStringLiteral(
            "SELECT d.fechaconta, d.referenciaconta, d.cantidadconta, d.fechaedo, d.referenciaedo, d.cantidadedo, "
            "d.diferencia, d.idcheque, d.idficha, d.idestadocuenta, d.conciliacionanterior, d.chtransitonocob, "
            "d.retiroschequesnocontabilizados, d.retirosotrosnocontabilizados, d.retirospordifchnocontabilizados, "
            "d.abonoscontanoretiradosporbanco, d.depentransito, d.otrosdepnocontabilizados, d.beneficiario, "
            "ch.desccheque, f.numficha, f.numfichacomp, f.fecha AS fechaficha, f.totalficha "
            "FROM vista_conciliacion_bancaria_detalles d "
            "LEFT JOIN vista_cheques_datos_principales ch ON d.idcheque > 0 AND ch.idcheque = d.idcheque "
            "LEFT JOIN \"fichas deposito\" f ON d.idficha > 0 AND f.idficha = d.idficha "
            "WHERE d.idbancocuenta = :c AND d.idempresa = :e AND d.idsucursal = :s AND d.ejercicio = :y "
            "AND d.mes = :m AND d.tipomovimiento %1 IN (%2) "
            "ORDER BY d.conciliacionanterior, d.ejercicioconcant, d.mesconcant, d.fechacreado, "
            "d.idconciliaciondetalle")
            .arg(depositos ? QString() : QStringLiteral("NOT"), QLatin1String(kCodigosDeposito)));
    // The same list of movement codes serves both halves, as IN for deposits and NOT IN for
    // payments, so a coded row falls in exactly one. The left joins keep rows that have no cheque
    // or voucher. Rows of the current reconciliation and those carried from earlier ones are kept
    // apart by the first sort key.
    q.bind(QStringLiteral("c"), IDCuentaBanco)
        .bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa)
        .bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal)
        .bind(QStringLiteral("y"), Ejercicio)
        .bind(QStringLiteral("m"), Mes);
    // Position i decides three things: the grid column 9 + i, the slot in totales and the member
    // that receives it below. The order therefore has to follow the headings of columns 9 to 13
    // for payments, and of 9 and 10 for deposits.
    const QStringList pendientes =
        depositos ? QStringList{QStringLiteral("depentransito"), QStringLiteral("otrosdepnocontabilizados")}
                  : QStringList{QStringLiteral("chtransitonocob"), QStringLiteral("retiroschequesnocontabilizados"),
                                QStringLiteral("retirosotrosnocontabilizados"),
                                QStringLiteral("retirospordifchnocontabilizados"),
                                QStringLiteral("abonoscontanoretiradosporbanco")};
    std::vector<qint64> totales(pendientes.size(), 0);
    qint64 librosAct = 0, librosAnt = 0, bancoAct = 0, bancoAnt = 0;
    // Zero and negative amounts appear as blanks. The difference column does not go through this
    // and shows its value whatever the sign.
    const auto monto = [](qint64 v) { return v > 0 ? Importe(v) : QString(); };
    for (q.open(); !q.eof(); q.next()) {
        const int f = m->agregaFila();
        const auto importe = [&](const char *c) { return q.field(QString::fromLatin1(c)).asCurrency().raw(); };
        const qint64 conta = importe("cantidadconta"), edo = importe("cantidadedo");
        m->ponCelda(0, f, fechaConc(q.field(QStringLiteral("fechaconta")).asDateTime()));
        m->ponCelda(1, f, q.field(QStringLiteral("referenciaconta")).asString().trimmed());
        m->ponCelda(2, f, monto(conta));
        m->ponCelda(4, f, fechaConc(q.field(QStringLiteral("fechaedo")).asDateTime()));
        m->ponCelda(5, f, q.field(QStringLiteral("referenciaedo")).asString().trimmed());
        m->ponCelda(6, f, monto(edo));
        m->ponCelda(7, f, Importe(importe("diferencia")));
        for (int i = 0; i < pendientes.size(); ++i) {
            const qint64 v = q.field(pendientes[i]).asCurrency().raw();
            m->ponCelda(9 + i, f, monto(v));
            // Adds exactly the amounts that monto shows, so each total equals the sum of the
            // visible cells above it.
            if (v > 0) totales[i] += v;
        }
        if (!depositos) {
            if (q.field(QStringLiteral("idcheque")).asInt64() > 0)
                m->ponCelda(14, f, q.field(QStringLiteral("desccheque")).asString());
            m->ponCelda(15, f, q.field(QStringLiteral("beneficiario")).asString());
        } else if (q.field(QStringLiteral("idficha")).asInt64() > 0 && !q.field(QStringLiteral("numficha")).isNull()) {
            // The voucher's numfichacomp is preferred, and numficha is used when that is blank.
            // The null test on numficha skips ids for which the join found no voucher.
            const QString comp = q.field(QStringLiteral("numfichacomp")).asString().trimmed();
            m->ponCelda(14, f,
                        QStringLiteral("Ficha %1 del %2 por %3")
                            .arg(comp.isEmpty() ? QString::number(q.field(QStringLiteral("numficha")).asInt64()) : comp,
                                 q.field(QStringLiteral("fechaficha")).asDate().toString(QStringLiteral("dd/MM/yyyy")),
                                 q.field(QStringLiteral("totalficha")).asCurrency().toString(2)));
        }
        // Book amounts are split by the carried flag, but bank amounts by whether the row belongs
        // to this month's statement. A carried payment of 500 that appears on this month's
        // statement thus adds 500 to librosAnt and 500 to bancoAct.
        if (conta > 0) (q.field(QStringLiteral("conciliacionanterior")).asInteger() ? librosAnt : librosAct) += conta;
        if (edo > 0)
            (q.field(QStringLiteral("idestadocuenta")).asInt64() == IDEstadoCuenta ? bancoAct : bancoAnt) += edo;
    }
    if (depositos) {
        TotDepTransito = totales[0];
        TotOtrosDep = totales[1];
    } else {
        // These indexes follow the payment list in pendientes above.
        TotChTransito = totales[0];
        TotRetirosCheques = totales[1];
        TotRetirosOtros = totales[2];
        TotRetirosDifCh = totales[3];
        TotAbonosNoRetirados = totales[4];
    }
    // Carried amounts get a row of their own, which is left out when neither side has any.
    if (librosAnt > 0 || bancoAnt > 0) {
        const int f = m->agregaFila();
        m->ponCelda(1, f, QStringLiteral("Concil. Ant."));
        m->ponCelda(2, f, Importe(librosAnt));
        m->ponCelda(6, f, Importe(bancoAnt));
        m->ponNegrita(f);
    }
    // The book and bank totals here cover the current month only, whereas the pending totals
    // include carried rows too, since those are still open.
    const int t = m->agregaFila();
    m->ponCelda(2, t, Importe(librosAct));
    m->ponCelda(6, t, Importe(bancoAct));
    for (int i = 0; i < pendientes.size(); ++i) m->ponCelda(9 + i, t, Importe(totales[i]));
    // This text is what the border function looks for.
    m->ponCelda(16, t, depositos ? QStringLiteral("TOTALES DEP") : QStringLiteral("TOTALES CHEQUE"));
    m->ponNegrita(t);
}

// Writes payments, then deposits, then the book balance, all in one grid. The fixed headings
// describe payments, so the deposit half brings its own heading rows.
void TfrmConciliacionBan::LlenarReporteAnalitico() {
    QTableView *g = ui->grdConciliacion;
    SaldoEstadoCuenta = func->SaldoActualEstadoCuenta(IDCuentaBanco, Ejercicio, Mes).raw();
    // Every total starts at zero because each section sets only its own members and the balance
    // uses all seven.
    TotChTransito = TotRetirosCheques = TotRetirosOtros = TotRetirosDifCh = TotAbonosNoRetirados = TotDepTransito =
        TotOtrosDep = SaldoContable = 0;
    QuitaRenglones(g);
    ModeloRejilla *m = Modelo(g);
    m->inicia();
    SeccionAnalitica(false);
    // The deposit section's own headings.
    const int h1 = m->agregaFila(), h2 = m->agregaFila();
    m->ponCelda(0, h1, QStringLiteral("CONTABILIDAD"));
    m->ponCelda(4, h1, QStringLiteral("BANCOS"));
    m->ponCelda(9, h1, QStringLiteral("MAS"));
    m->ponCelda(10, h1, QStringLiteral("MENOS"));
    m->ponCelda(16, h1, QStringLiteral("ENCABEZADO DEP"));
    // Index equals column. The empty entries fall on separator columns 3 and 8.
    const char *const titulos[] = {"FECHA",
                                   "REF. DEP.",
                                   "CARGO",
                                   "",
                                   "FECHA",
                                   "REF. DEP.",
                                   "DEPOSITO",
                                   "DIFERENCIA",
                                   "",
                                   "DEP. EN TRANSITO",
                                   "OTROS DEPOSITOS NO CONTABILIZ."};
    for (int c = 0; c < 11; ++c) m->ponCelda(c, h2, QString::fromUtf8(titulos[c]));
    for (int f : {h1, h2}) {
        m->ponNegrita(f);
        m->ponFondo(f, 0, 15, Amarillo());
    }
    SeccionAnalitica(true);
    // Only valid after both sections, as each supplies part of the terms.
    CalculaSaldoContable();
    const int s = m->agregaFila();
    m->ponCelda(6, s, QStringLiteral("SALDO CONTABLE SEGUN AUXILIAR: "));
    // Column 10, because the label is merged over columns 6 to 9 further down.
    m->ponCelda(10, s, Importe(SaldoContable));
    m->ponNegrita(s);
    m->termina();
    // Merging is done on the view by row number, once the rows are in place: columns 0 to 2 and 4
    // to 6 of the heading, then the balance label.
    UneCeldas(g, h1, 0, 3);
    UneCeldas(g, h1, 4, 3);
    UneCeldas(g, s, 6, 4);
}

// Lists each kind of pending item in its own section, from the statement balance down to the book
// balance. It does not reuse the analytic totals but adds them up again by reconciliation id.
void TfrmConciliacionBan::LlenarResumen() {
    QTableView *g = ui->grdResumen;
    // Holds row numbers of the previous filling, which would box the wrong cells if kept.
    FilasSubtotal.clear();
    TotChTransito = TotRetirosCheques = TotRetirosOtros = TotRetirosDifCh = TotAbonosNoRetirados = TotDepTransito =
        TotOtrosDep = SaldoContable = 0;
    SaldoEstadoCuenta = func->SaldoActualEstadoCuenta(IDCuentaBanco, Ejercicio, Mes).raw();
    QuitaRenglones(g);
    ModeloRejilla *m = Modelo(g);
    m->inicia();
    const int s = m->agregaFila();
    m->ponCelda(3, s, QStringLiteral("SALDO BANCARIO DEL MES: "));
    m->ponFondo(s, 3, 4, Plata);
    m->ponCelda(6, s, Importe(SaldoEstadoCuenta));
    m->ponFondo(s, 6, 6, Amarillo());
    m->ponNegrita(s);
    FilasSubtotal << s;
    // Rows to merge are gathered while filling and applied after termina. The second value is a
    // code for the columns, explained at the loop that reads it.
    QList<std::pair<int, int>> uniones{{s, 3}};
    // Same order as kSecciones: the sum of section i is stored through pointer i. A mismatch would
    // put an amount into the balance with the wrong sign.
    qint64 *totales[] = {&TotChTransito,   &TotAbonosNoRetirados, &TotDepTransito, &TotRetirosCheques,
                         &TotRetirosOtros, &TotRetirosDifCh,      &TotOtrosDep};
    for (int i = 0; i < 7; ++i) {
        const SeccionResumen &sec = kSecciones[i];
        // A blank row separates a section from the one before; the first needs none.
        if (i > 0) m->agregaFila();
        const int h1 = m->agregaFila(), h2 = m->agregaFila(), h3 = m->agregaFila();
        m->ponCelda(1, h1, QString::fromUtf8(sec.clase));
        m->ponCelda(2, h1, QString::fromUtf8(sec.origen));
        m->ponCelda(4, h1, QString::fromUtf8(sec.letra));
        m->ponFondo(h1, 1, 1, Amarillo());
        m->ponFondo(h1, 2, 2, Cielo);
        m->ponCelda(0, h2, QString::fromUtf8(sec.signo));
        m->ponCelda(1, h2, QString::fromUtf8(sec.nombre));
        m->ponFondo(h2, 0, 1, Amarillo());
        // Only the first two sections, cheques in transit and other book credits, fill columns 7
        // to 9 with extra headings.
        const bool conBeneficiario = i < 2;
        const char *const t3[] = {"Fecha", "Concepto", "", "", sec.referencia, "Importe"};
        for (int c = 0; c < 6; ++c) m->ponCelda(c, h3, QString::fromUtf8(t3[c]));
        m->ponFondo(h3, 0, 1, Plata);
        m->ponFondo(h3, 4, 5, Plata);
        if (conBeneficiario) {
            m->ponCelda(7, h3, QStringLiteral("BENEFICIARIO"));
            m->ponCelda(8, h3, QStringLiteral("CONCEPTO"));
            m->ponCelda(9, h3, QStringLiteral("OBSERVACIONES"));
            m->ponFondo(h3, 7, 9, Plata);
        }
        uniones << std::pair{h1, -2} << std::pair{h2, -1} << std::pair{h3, -1};
        // A section takes date and reference from the side where the item is recorded: the books
        // for the first three, the statement for the rest.
        const QString fecha = sec.delLibro ? QStringLiteral("fechaconta") : QStringLiteral("fechaedo");
        const QString ref = sec.delLibro ? QStringLiteral("referenciaconta") : QStringLiteral("referenciaedo");
        // Only rows with a non-zero amount in this section's column are read, so a negative one is
        // listed and lowers the total. The names put into the SQL come from the constants above,
        // while the id is bound.
        qv::db::Query q(func->Conexion(),
                        QStringLiteral("SELECT %1 AS fecha, %2 AS referencia, %3 AS importe, nomtipomovimiento, "
                                       "beneficiario, concepto FROM vista_conciliacion_bancaria_detalles "
                                       "WHERE idconciliacion = :i AND %3 <> 0 ORDER BY %1, idconciliaciondetalle")
                            .arg(fecha, ref, QLatin1String(sec.columna)));
        q.bind(QStringLiteral("i"), IDConciliacion);
        qint64 total = 0;
        int ultima = -1, anio = 0;
        for (q.open(); !q.eof(); q.next()) {
            const QDate dia = q.field(QStringLiteral("fecha")).asDate();
            // A blank row marks a change of year. Dates from 2023, 2023 and 2024 get one before
            // the third; the test on ultima prevents one before the first item.
            if (ultima >= 0 && dia.year() != anio) m->agregaFila();
            anio = dia.year();
            const int f = m->agregaFila();
            const qint64 v = q.field(QStringLiteral("importe")).asCurrency().raw();
            m->ponCelda(0, f, dia.toString(QStringLiteral("dd/MM/yyyy")));
            m->ponCelda(1, f, q.field(QStringLiteral("nomtipomovimiento")).asString());
            m->ponCelda(4, f, q.field(QStringLiteral("referencia")).asString());
            m->ponCelda(5, f, Importe(v));
            if (conBeneficiario) {
                m->ponCelda(7, f, q.field(QStringLiteral("beneficiario")).asString());
                m->ponCelda(8, f, q.field(QStringLiteral("concepto")).asString());
            }
            uniones << std::pair{f, 1};
            total += v;
            ultima = f;
        }
        *totales[i] = total;
        // The section total has no row of its own: it goes in column 6 beside the last item, whose
        // row is then boxed. A section without items, or with a total of zero or less, shows none.
        if (total > 0 && ultima >= 0) {
            m->ponCelda(6, ultima, Importe(total));
            FilasSubtotal << ultima;
        }
    }
    // All seven totals have been stored by now, so the closing row can be worked out.
    CalculaSaldoContable();
    const int f = m->agregaFila();
    m->ponCelda(3, f, QStringLiteral("SALDO CONTABLE SEGUN AUXILIAR: "));
    m->ponCelda(6, f, Importe(SaldoContable));
    m->ponNegrita(f);
    FilasSubtotal << f;
    m->termina();
    // Merged cells: the labels over their columns (-2: columns 2-3, -1: 1-3).
    for (const auto &[fila, col] : uniones) {
        // Code 3 is used by the opening balance label alone, merged over columns 3 and 4. Heading
        // and detail rows that carry -1 or 1 both end in the last branch.
        if (col == 3)
            UneCeldas(g, fila, 3, 2);
        else if (col == -2)
            UneCeldas(g, fila, 2, 2);
        else
            UneCeldas(g, fila, 1, 3);
    }
    // The closing label covers columns 3 to 5, up to the amount in column 6.
    UneCeldas(g, f, 3, 3);
}

// Exports the grid of the open tab. The title is rebuilt first because the tab may have changed
// since the run, and a fixed text replaces it when no valid month is set.
void TfrmConciliacionBan::btnEnviarXLSClick() {
    ArmarTituloReporte();
    const bool analitico = GridActivo() == ui->grdConciliacion;
    ExportaExcel(GridActivo(), TituloReporte.isEmpty() ? QStringLiteral("CONCILIACION BANCARIA") : TituloReporte,
                 analitico ? QSet<int>{2, 6, 7, 9, 10, 11, 12, 13} : QSet<int>{5, 6});
}

// Preview and print pass the same title and the same flag, true for the analytic grid, so a change
// to one should be repeated in the other.
void TfrmConciliacionBan::btnVistaPreviaClick() {
    ArmarTituloReporte();
    VistaPrevia(GridActivo(), {TituloReporte}, GridActivo() == ui->grdConciliacion);
}

void TfrmConciliacionBan::btnImprimirClick() {
    ArmarTituloReporte();
    Imprime(GridActivo(), {TituloReporte}, GridActivo() == ui->grdConciliacion);
}

// Opens the account ledger for the month on screen. It is a child of this window but shown as a
// separate one, and being application modal it blocks this window until closed.
void TfrmConciliacionBan::btnVerAuxiliarClick() {
    auto *a = new TfrmRepAuxiliares(this);
    // Closing deletes the window, and that deletion emits the destroyed signal that brings this
    // one back to the front.
    a->setAttribute(Qt::WA_DeleteOnClose);
    a->setWindowFlag(Qt::Window);
    a->setWindowModality(Qt::ApplicationModal);
    a->setWindowTitle(dbmAdministrativo->RazonSocial.toUpper() + QStringLiteral("  -  AUXILIARES DE CUENTAS"));
    a->Origen = QStringLiteral("Conciliación Bancaria");
    a->Ejercicio = Ejercicio;
    // The ledger takes a range of months, so both ends are set to the single month reconciled.
    a->MesInicial = a->MesFinal = Mes;
    connect(a, &QObject::destroyed, this, [this] {
        show();
        activateWindow();
    });
    a->show();
}
