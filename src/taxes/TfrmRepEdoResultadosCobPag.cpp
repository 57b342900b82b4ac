/*
 * Shows a year's income statement by cash flow, month by month with an accumulated column, in one
 * grid by bank statement and another by cheque issued. Reading the year also sets UltimoMes, the
 * last month to show. btnEjecutarClick shows the columns again, generates the depreciation entries
 * and then calls LlenaEstadoResultados once per grid, which runs the same procedure with a
 * different basis flag. After the rows are in, that method paints the totals, hides the later
 * months and records which rows the border function must underline.
 */
#include "taxes/TfrmRepEdoResultadosCobPag.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/TfuncActivos.h"
#include "platform/db/StoredProc.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmRepEdoResultadosCobPag.h"

#include <QCheckBox>
#include <QTableView>

TfrmRepEdoResultadosCobPag *frmRepEdoResultadosCobPag = nullptr;

QV_REGISTRA_VENTANA(TfrmRepEdoResultadosCobPag, frmRepEdoResultadosCobPag)

using VentanaEdoResFlujo = TfrmRepEdoResultadosCobPag;

namespace {

// These are the procedure's field names, in month order: column c of the grid reads entry c - 1,
// so column 3 reads "marzo".
const char *const kMesesEdoResFlujo[] = {"enero", "febrero", "marzo",      "abril",   "mayo",      "junio",
                                         "julio", "agosto",  "septiembre", "octubre", "noviembre", "diciembre"};

// The total lines painted yellow and those painted sky blue (the second
// colour wins), by their trimmed, upper-cased caption.
const QSet<QString> &totalesAmarillos() {
    // Built once, on the first call. The whole caption has to match, so a total renamed in the
    // data loses its colour until it is renamed here too.
    static const QSet<QString> s = {
        QStringLiteral("TOTAL DE INGRESOS BRUTOS"),
        QStringLiteral("TOTAL DE GANANCIA CAMBIARIA"),
        QStringLiteral("TOTAL DE DESCTOS Y DEV. S/VENTAS"),
        QStringLiteral("TOTAL DE INGRESOS NETOS"),
        QStringLiteral("TOTAL DE COSTOS DE VENTAS PAGADOS"),
        QStringLiteral("TOTAL DE DESCTOS Y DEV S./COMPRAS"),
        QStringLiteral("TOTAL DE COMPRAS EXTRANJERAS PAGADAS"),
        QStringLiteral("TOTAL DE DESCTOS Y DEV. S/COMPRAS EXTRANJERAS"),
        QStringLiteral("TOTAL DE COSTOS NETOS"),
        QStringLiteral("TOTAL DE COSTOS OPERATIVOS SIMPL. PAG."),
        QStringLiteral("TOTAL DE ANTICIPOS A PROVEEDORES"),
        QStringLiteral("TOTAL DE SUELDOS Y SALARIOS GRAV PAGADOS"),
        QStringLiteral("TOTAL DE SEGURO SOCIAL Y RCV PAGADO"),
        QStringLiteral("TOTAL DE PERDIDA CAMBIARIA"),
        QStringLiteral("TOTAL DE GASTOS ADMINISTRATIVOS PAGADOS"),
        QStringLiteral("GRAN TOTAL DE GASTOS Y COSTOS PAGADOS"),
        QStringLiteral("TOTAL DE GASTOS FINANCIEROS PAGADOS"),
        QStringLiteral("TOTAL DE OTROS GASTOS PAGADOS"),
        QStringLiteral("TOTAL DE GASTOS NO DEDUCIBLES PAGADOS"),
    };
    return s;
}
// The net income, net cost and grand total captions are in both sets; they come out blue because
// PintaFilasTotales tests this set first. The two UTILIDAD captions are only here.
const QSet<QString> &totalesAzules() {
    static const QSet<QString> s = {QStringLiteral("TOTAL DE INGRESOS NETOS"), QStringLiteral("TOTAL DE COSTOS NETOS"),
                                    QStringLiteral("GRAN TOTAL DE GASTOS Y COSTOS PAGADOS"),
                                    QStringLiteral("UTILIDAD FISCAL PARA IETU POR MES"),
                                    QStringLiteral("UTILIDAD FISCAL POR FLUJO")};
    return s;
}

QColor azulCielo() {
    return QColor(166, 202, 240);
}

// The year is added only when it is above 0. Besides titling the cheque grid, this text goes to
// preview and printing for whichever grid is in front.
QString tituloContable(int ejercicio) {
    return QStringLiteral("ESTADO DE RESULTADOS POR FLUJO DE EFECTIVO CONTABLE") +
           (ejercicio > 0 ? QStringLiteral(" EJERCICIO ") + QString::number(ejercicio) : QString());
}

}  // namespace

// FormCreate comes last because it writes to the controls that setupUi creates.
TfrmRepEdoResultadosCobPag::TfrmRepEdoResultadosCobPag(QWidget *parent)
    : MarcoReporte(parent), ui(std::make_unique<Ui::TfrmRepEdoResultadosCobPag>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    qv::ui::onEnter(u->edtEjercicio, [this] { edtEjercicioKeyPress(); });
    qv::ui::enterClicks(u->btnEjecutar);
    connect(u->edtEjercicio, &QLineEdit::editingFinished, this, &VentanaEdoResFlujo::edtEjercicioExit);
    connect(u->chkPorBanco, &QCheckBox::clicked, this, &VentanaEdoResFlujo::chkPorBancoClick);
    connect(u->btnEjecutar, &QPushButton::clicked, this, &VentanaEdoResFlujo::btnEjecutarClick);
    connect(u->btnCancelar, &QPushButton::clicked, this, &VentanaEdoResFlujo::btnCancelarClick);
    connect(u->btnEnviarXLS, &QPushButton::clicked, this, &VentanaEdoResFlujo::btnEnviarXLSClick);
    connect(u->btnVistaPrevia, &QPushButton::clicked, this, &VentanaEdoResFlujo::btnVistaPreviaClick);
    connect(u->btnImprimir, &QPushButton::clicked, this, &VentanaEdoResFlujo::btnImprimirClick);
    connect(u->btnSalir, &QPushButton::clicked, this, &VentanaEdoResFlujo::btnSalirClick);
    FormCreate();
}

// The Ui class must be complete where unique_ptr deletes it, and that is so here and not under a
// mere forward declaration.
TfrmRepEdoResultadosCobPag::~TfrmRepEdoResultadosCobPag() = default;

// NombreEmpresa has to be set before PreparaGrids, which writes it into the grids' headers. The
// bank account is looked up just this once, and btnEjecutarClick refuses to fill the grids if it
// was not found.
void TfrmRepEdoResultadosCobPag::FormCreate() {
    Ejercicio = Hoy().year();
    ui->edtEjercicio->setText(QString::number(Ejercicio));
    NombreEmpresa = func->QuitaSufijoSociedad(QString());
    PreparaGrids();
    IDCtaBancos = func->IDCuentaPorNomFijo(QStringLiteral("BANCOS"));
}

void TfrmRepEdoResultadosCobPag::PreparaGrids() {
    static const char *const columnas[] = {"CONCEPTOS", "ENERO",     "FEBRERO",   "MARZO",     "ABRIL",
                                           "MAYO",      "JUNIO",     "JULIO",     "AGOSTO",    "SEPTIEMBRE",
                                           "OCTUBRE",   "NOVIEMBRE", "DICIEMBRE", "ACUMULADO", "TITULO"};
    QList<Encabezado> encabezados;
    // The loop takes one caption per column up to kColTitulo, so the array must have an entry for
    // each of them; a new column needs its caption in the same place.
    for (int c = 0; c <= kColTitulo; ++c) encabezados << Encabezado{2, c, QString::fromLatin1(columnas[c])};
    QList<int> anchos{250};
    for (int c = 1; c <= kColTitulo; ++c) anchos << 75;
    const struct {
        QTableView *grid;
        const char *titulo;
    } grids[] = {{ui->grdEdoResEdoCta, "ESTADO DE RESULTADOS POR FLUJO DE EFECTIVO (EDO CTA)"},
                 {ui->grdEdoRes, "ESTADO DE RESULTADOS POR FLUJO DE EFECTIVO (CH GIRADO)"}};
    for (const auto &[g, titulo] : grids) {
        ModeloRejilla *m = PreparaRejilla(g, kColTitulo + 1, kFijas, NombreEmpresa.toUpper(),
                                          QString::fromLatin1(titulo), encabezados, anchos);
        for (int c = 1; c <= kColAcumulado; ++c) m->alineacion.insert(c, Qt::AlignRight | Qt::AlignVCenter);
        for (int f = 0; f < kFijas; ++f) g->setRowHeight(f, 32);
        g->setWordWrap(true);
        // This column keeps the bare account name of each row, without the indent and number shown
        // in column 0.
        g->setColumnHidden(kColTitulo, true);
        // Fourteen columns are the concept, the twelve months and the accumulated amount.
        g->setSpan(0, 0, 1, 14);
        g->setSpan(1, 0, 1, 14);
        const bool pantallaCompleta = g == ui->grdEdoResEdoCta;
        // The capture g = g is needed because C++17 does not let a lambda capture a structured
        // binding directly. The total rows are looked up at each call in the list that belongs to
        // the grid, so a new run needs no new border function. The last row is ruled above and
        // below even when it is no total, and in the cheque grid only column 0 of the fixed rows
        // is boxed.
        PonBordes(g, [this, g = g, pantallaCompleta](int c, int f) {
            if (f < kFijas) return c == 0 || pantallaCompleta ? int(Todos) : 0;
            const QList<int> &totales = g == ui->grdEdoResEdoCta ? FilasTotalesEdoCta : FilasTotalesCHGirado;
            if (c >= 1 && (totales.contains(f) || f == Modelo(g)->rowCount() - 1)) return int(Arriba | Abajo);
            return 0;
        });
    }
}

void TfrmRepEdoResultadosCobPag::FormShow() {
    ui->PageControl->setCurrentWidget(ui->tbsIVAEdoCta);
    ui->edtEjercicio->setFocus();
}

// When the year cannot be read, the year, last month and title stay as they were. The last month
// is capped at 12 because the column after December is the accumulated one: a 13 would be taken as
// 12.
void TfrmRepEdoResultadosCobPag::edtEjercicioExit() {
    if (!LeeEntero(ui->edtEjercicio, Ejercicio)) return;
    UltimoMes = std::min(12, func->UltimoMesContable(Ejercicio));
    PonTitulo(ui->grdEdoRes, tituloContable(Ejercicio));
}

// Enter runs the report at once when the year is valid; otherwise it tells why and nothing is
// filled.
void TfrmRepEdoResultadosCobPag::edtEjercicioKeyPress() {
    edtEjercicioExit();
    if (func->ValidaEjercicio(Ejercicio))
        btnEjecutarClick();
    else
        qv::ui::message(func->MensajeError);
}

void TfrmRepEdoResultadosCobPag::chkPorBancoClick() {
    PonTitulo(ui->grdEdoRes, tituloContable(Ejercicio));
}

// Reading the year comes first because it also refreshes UltimoMes, used for the depreciation and
// for hiding months. A failure in the depreciation is told but does not stop the report, and
// having nothing to depreciate is not a failure.
void TfrmRepEdoResultadosCobPag::btnEjecutarClick() {
    edtEjercicioExit();
    for (QTableView *g : {ui->grdEdoResEdoCta, ui->grdEdoRes}) {
        // OcultaMeses hides columns and never shows them, so they are all brought back before the
        // new year is laid out. Without this, going from a year ending in March to a full one
        // would leave April to December hidden. The name column is then hidden again.
        for (int c = 0; c <= kColTitulo; ++c) g->setColumnHidden(c, false);
        g->setColumnHidden(kColTitulo, true);
    }
    // The year's depreciation entries first, so the statement reads them.
    if (const int r = TfuncActivos().GenerarPolDepActivos(dbmAdministrativo->IDEmpresa, Ejercicio, 1, UltimoMes);
        r <= 0 && r != TfuncActivos::NadaQueDepreciar)
        qv::ui::message(func->MensajeError + QStringLiteral(" Error al ejecutar la Dep'n de activos. "));
    if (IDCtaBancos <= 0) {
        qv::ui::message(QStringLiteral("Necesita la cuenta de mayor de Bancos, verifique"));
        return;
    }
    const QString y = QString::number(Ejercicio);
    PonTitulo(ui->grdEdoResEdoCta,
              QStringLiteral("ESTADO DE RESULTADOS POR FLUJO DE EFECTIVO (EDO CTA) EJERCICIO ") + y);
    LlenaEstadoResultados(ui->grdEdoResEdoCta, true);
    PonTitulo(ui->grdEdoRes, QStringLiteral("ESTADO DE RESULTADOS POR FLUJO DE EFECTIVO (CH GIRADO) EJERCICIO ") + y);
    LlenaEstadoResultados(ui->grdEdoRes, false);
}

// Fills one grid from the procedure for the chosen basis. The work after termina depends on the
// rows being there: painting and the search for totals both read the captions back from column 0.
void TfrmRepEdoResultadosCobPag::LlenaEstadoResultados(QTableView *grid, bool esEdoCta) {
    QuitaRenglones(grid);
    qv::db::StoredProc sp(dbmAdministrativo->cnnAdministrativo, QStringLiteral("stpGenerarEdoCta;1"));
    sp.setParam(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa)
        .setParam(QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal)
        .setParam(QStringLiteral("pEjercicio"), Ejercicio)
        .setParam(QStringLiteral("pMes"), 1)
        .setParam(QStringLiteral("pEsEdoCta"), esEdoCta)
        .setParam(QStringLiteral("pDecimales"), 2);
    sp.execute();
    ModeloRejilla *m = Modelo(grid);
    m->inicia();
    for (sp.rows().first(); !sp.eof(); sp.next()) {
        const int f = m->agregaFila();
        const QString nombre = sp.field(QStringLiteral("nomcuentacontable")).asString();
        const int posicion = sp.field(QStringLiteral("posicion")).asInteger();
        // Title rows are indented by one space and accounts by four, so the accounts stand under
        // their title.
        const QString sangria =
            sp.field(QStringLiteral("estitulo")).asBoolean() ? QStringLiteral(" ") : QStringLiteral("    ");
        // The number goes in front only when it is above 0: an account "Ventas" at position 3
        // reads "    3 Ventas", and with position 0 just "    Ventas".
        m->ponCelda(0, f, sangria + (posicion > 0 ? QString::number(posicion) + u' ' : QString()) + nombre);
        for (int c = 1; c <= 12; ++c) {
            const qint64 v = sp.field(QString::fromLatin1(kMesesEdoResFlujo[c - 1])).asCurrency().raw();
            // Months without movement are left blank instead of showing a zero; the accumulated
            // column follows the same rule.
            m->ponCelda(c, f, v != 0 ? Importe(v) : QString());
        }
        const qint64 acumulado = sp.field(QStringLiteral("acumulado")).asCurrency().raw();
        m->ponCelda(kColAcumulado, f, acumulado != 0 ? Importe(acumulado) : QString());
        m->ponCelda(kColTitulo, f, nombre);
    }
    m->termina();
    // rowCount includes the fixed rows, so a count equal to kFijas means the procedure returned
    // nothing.
    if (m->rowCount() == kFijas) DejaRenglonVacio(grid);
    PintaFilasTotales(grid);
    OcultaMeses(grid);
    for (int f : {0, 1}) grid->setSpan(f, 0, 1, UltimoMes + 2);
    // Replaces the rows of this basis only, so the other grid keeps its lines. The test is looser
    // than the one for colours: a caption that merely contains TOTAL or UTILIDAD is ruled, even if
    // it is in neither colour set.
    QList<int> &totales = esEdoCta ? FilasTotalesEdoCta : FilasTotalesCHGirado;
    totales.clear();
    for (int f = kFijas; f < m->rowCount(); ++f) {
        const QString t = m->celda(0, f).toUpper();
        if (t.contains(QLatin1String("TOTAL")) || t.contains(QLatin1String("UTILIDAD"))) totales << f;
    }
}

// Makes all rows but the first bold and colours those whose caption is in a set. The full text of
// column 0 is compared once trimmed, so a caption with a position number in front does not match.
void TfrmRepEdoResultadosCobPag::PintaFilasTotales(QTableView *grid) {
    ModeloRejilla *m = Modelo(grid);
    for (int f = 1; f < m->rowCount(); ++f) {
        m->ponNegrita(f);
        const QString t = m->celda(0, f).trimmed().toUpper();
        if (totalesAzules().contains(t))
            m->ponFondo(f, 0, kColTitulo, azulCielo());
        else if (totalesAmarillos().contains(t))
            m->ponFondo(f, 0, kColTitulo, Amarillo());
    }
    // The changes are announced for the whole range in one call, after the loop.
    m->avisaFilas(1, m->rowCount() - 1);
}

// With January alone the accumulated column is hidden too, as it would repeat the month. Otherwise
// it stays and the months after the last go: with UltimoMes 6, columns 7 to 12 are hidden, and
// with 12 none.
void TfrmRepEdoResultadosCobPag::OcultaMeses(QTableView *grid) {
    if (UltimoMes == 1) {
        for (int c = 2; c <= kColAcumulado; ++c) grid->setColumnHidden(c, true);
        return;
    }
    for (int c = UltimoMes + 1; c <= 12; ++c) grid->setColumnHidden(c, true);
}

// Empties both grids and puts back titles without a year. The year box and the hidden columns stay
// as they are until the next run. The lists of totals go too, since their row numbers no longer
// point to anything.
void TfrmRepEdoResultadosCobPag::btnCancelarClick() {
    PonTitulo(ui->grdEdoRes, QStringLiteral("ESTADO DE RESULTADOS POR FLUJO (CH GIRADO) "));
    PonTitulo(ui->grdEdoResEdoCta, QStringLiteral("ESTADO DE RESULTADOS POR FLUJO (EDO CTA)"));
    for (QTableView *g : {ui->grdEdoResEdoCta, ui->grdEdoRes}) DejaRenglonVacio(g);
    FilasTotalesEdoCta.clear();
    FilasTotalesCHGirado.clear();
}

// The statement grid is the answer for any tab but the cheque one; export, preview and printing
// all choose through here.
QTableView *TfrmRepEdoResultadosCobPag::GridActivo() const {
    return ui->PageControl->currentWidget() == ui->tbsIVA ? ui->grdEdoRes : ui->grdEdoResEdoCta;
}

void TfrmRepEdoResultadosCobPag::btnEnviarXLSClick() {
    const QString base = GridActivo() == ui->grdEdoRes ? QStringLiteral("EDO. DE RESULTADOS POR FLUJO ")
                                                       : QStringLiteral("EDO. DE RESULTADOS POR FLUJO (EDO CTA) ");
    // Columns 1 to the accumulated one are passed as amounts, leaving out the concept and the
    // hidden name.
    QSet<int> importes;
    for (int c = 1; c <= kColAcumulado; ++c) importes << c;
    ExportaExcel(GridActivo(), base + QString::number(Ejercicio) + u' ' + NombreEmpresa.toUpper(), importes);
}

void TfrmRepEdoResultadosCobPag::btnVistaPreviaClick() {
    VistaPrevia(GridActivo(), {tituloContable(Ejercicio)}, true);
}

void TfrmRepEdoResultadosCobPag::btnImprimirClick() {
    Imprime(GridActivo(), {tituloContable(Ejercicio)}, true);
}

void TfrmRepEdoResultadosCobPag::btnSalirClick() {
    close();
}
