/*
 * Builds the yearly income statement by month, driven by the table kSecciones. A run has the
 * depreciation entries generated, reads the year's accounts once into cuentas_, and walks the
 * table in order: LlenaSeccion writes the lines and total of a major account, FilaCalculada a row
 * made from earlier totals. Those totals are read back from the grid by their label, so the grid
 * is also the working store, and the order and exact wording of the labels matter. LeeEjercicio
 * must have set Ejercicio and NumMeses first, since they limit each loop over the months.
 */
#include "accounting/reportes/TfrmRepEdoResultados.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/TfuncActivos.h"
#include "database/procedures/SaldosCuentas.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmRepEdoResultados.h"

#include <QTableView>

TfrmRepEdoResultados *frmRepEdoResultados = nullptr;

QV_REGISTRA_VENTANA(TfrmRepEdoResultados, frmRepEdoResultados)

// One account line's amounts by month, by its nature.
struct CuentaResultados {
    int idMayor = 0;
    // An esMayor line stands for the major account itself and is passed over when a section is
    // written; propia marks the movements booked directly on the major account.
    bool esMayor = false, propia = false;
    QString texto, nomMayor;
    int posicionMayor = 0;
    // Thirteen places so that the month number is the index; place 0 is not used.
    std::array<qint64, 13> mes{};
};

namespace {

constexpr int kFijasEdoRes = 3;
// Column 0 holds the text and columns 1 to 12 the months, so a month number is also its column;
// the accumulated amount follows in 13.
constexpr int kAcumulado = 13;
// The hidden key column. An account line holds the name of its major account there and a total its
// own label, which is how the border rule tells the two apart.
constexpr int kClave = 14;
const QString kTituloEdoRes = QStringLiteral("ESTADO DE RESULTADOS CONTABLE");

// How a row of the table is filled. A lists the account lines and writes a total even when there
// are none. B can put the major account's own movements on the head row, rounds each amount to
// what is shown, and writes nothing when there are no lines. Calculada combines totals written
// earlier.
enum class Via { A, B, Calculada };
struct Seccion {
    const char *fijo;  // major account, or nullptr for a computed row
    Via via;
    bool requerida;
    const char *etiqueta;
    const char *aviso;  // the sentence of a required account that is missing
};

// The statement in order; a computed row names the totals it adds (+) or
// subtracts (-) by their labels.
const Seccion kSecciones[] = {
    {"VENTAS", Via::A, true, "TOTAL DE INGRESOS BRUTOS", "Falta la cuenta de Ingresos. "},
    {"OTROS INGRESOS", Via::A, false, "TOTAL DE OTROS INGRESOS", nullptr},
    {nullptr, Via::Calculada, false, "TOTAL DE INGRESOS", nullptr},
    {"DESCTOS Y DEV SOBRE VENTAS", Via::B, true, "TOTAL DE DESCTOS Y DEV. S/VENTAS",
     "Falta la cuenta de Descuentos y Dev. Sobre ventas. "},
    {nullptr, Via::Calculada, false, "TOTAL DE INGRESOS NETOS", nullptr},
    {"COSTOS DE VENTA", Via::A, true, "TOTAL DE COSTOS DE VENTAS", "Falta la cuenta de Costos de Venta. "},
    {"GASTOS S/COMPRAS NACIONALES", Via::A, true, "TOTAL DE GASTOS S/COMPRAS NACIONALES",
     "Falta la cuenta de Gastos S/Compras. "},
    {"DESCTOS Y DEV SOBRE COMPRAS", Via::B, true, "TOTAL DE DESCTOS Y DEV S./COMPRAS",
     "Falta la cuenta de Descuentos y Dev. Sobre compras. "},
    {"COMPRAS EXTRANJERAS", Via::A, false, "TOTAL DE COMPRAS EXTRANJERAS", nullptr},
    {"DESCTOS Y DEV. S/VENTAS EXTRANJERAS", Via::B, false, "TOTAL DE DESCTOS Y DEV. S/COMPRAS EXTRANJERAS", nullptr},
    {nullptr, Via::Calculada, false, "TOTAL DE COSTOS NETOS", nullptr},
    {"COSTOS OPERATIVOS SIMPLIFICADOS", Via::A, false, "TOTAL DE COSTOS OPERATIVOS SIMPL.", nullptr},
    {"SUELDOS Y SALARIOS GRAVADOS", Via::A, true, "TOTAL DE SUELDOS Y SALARIOS GRAV",
     "Falta la cuenta de Sueldos y Salarios Gravados. "},
    {"APORTACION DE IMSS E INFONAVIT", Via::A, true, "TOTAL DE SEGURO SOCIAL Y RCV",
     "Falta la cuenta de Aportación de IMSS e Infonavit. "},
    {"PRESTACIONES LABORALES", Via::A, false, "TOTAL DE PRESTACIONES LABORALES", nullptr},
    {"GASTOS ADMINISTRATIVOS", Via::A, true, "TOTAL DE GASTOS ADMINISTRATIVOS",
     "Falta la cuenta de Gastos Administrativos. "},
    {"DEPRECIACIONES ACTIVO FIJO", Via::A, true, "TOTAL DE DEPRECIACIONES ACTIVO FIJO",
     "Falta la cuenta de Depreciaciones Activo Fijo. "},
    {"GASTOS FINANCIEROS", Via::A, true, "TOTAL DE GASTOS FINANCIEROS", "Falta la cuenta de Gastos Financieros. "},
    {nullptr, Via::Calculada, false, "GRAN TOTAL DE GASTOS Y COSTOS", nullptr},
    {"PRODUCTOS FINANCIEROS", Via::A, true, "TOTAL DE PRODUCTOS FINANCIEROS",
     "Falta la cuenta de Productos Financieros. "},
    {"GANANCIA CAMBIARIA", Via::A, false, "TOTAL GANANCIA CAMBIARIA", nullptr},
    {"PERDIDA CAMBIARIA", Via::A, false, "TOTAL DE PERDIDA CAMBIARIA", nullptr},
    {nullptr, Via::Calculada, false, "UTILIDAD POR MES FISCAL", nullptr},
    {"GASTOS NO DEDUCIBLES", Via::A, true, "TOTAL DE GASTOS NO DEDUCIBLES",
     "Falta la cuenta de Gastos no deducibles. "},
    {nullptr, Via::Calculada, false, "UTILIDAD POR MES CONTABLE", nullptr},
};

// Gives the signed terms of a computed row. Each label must match one in kSecciones to the letter,
// and its row must come earlier there, because an absent total counts as zero without any message.
QList<std::pair<int, QString>> terminos(const QString &etiqueta) {
    const auto t = [](int signo, const char *e) { return std::pair{signo, QString::fromLatin1(e)}; };
    if (etiqueta == QLatin1String("TOTAL DE INGRESOS"))
        return {t(1, "TOTAL DE INGRESOS BRUTOS"), t(1, "TOTAL DE OTROS INGRESOS")};
    // Starts again from the two income totals and not from TOTAL DE INGRESOS: 1000 gross, 50 other
    // and 100 of discounts give 950.
    if (etiqueta == QLatin1String("TOTAL DE INGRESOS NETOS"))
        return {t(1, "TOTAL DE INGRESOS BRUTOS"), t(1, "TOTAL DE OTROS INGRESOS"),
                t(-1, "TOTAL DE DESCTOS Y DEV. S/VENTAS")};
    if (etiqueta == QLatin1String("TOTAL DE COSTOS NETOS"))
        return {t(1, "TOTAL DE COSTOS DE VENTAS"), t(1, "TOTAL DE GASTOS S/COMPRAS NACIONALES"),
                t(-1, "TOTAL DE DESCTOS Y DEV S./COMPRAS"), t(1, "TOTAL DE COMPRAS EXTRANJERAS"),
                t(-1, "TOTAL DE DESCTOS Y DEV. S/COMPRAS EXTRANJERAS")};
    // Includes TOTAL DE COSTOS NETOS, itself a computed row, so that row has to be written before
    // this one.
    if (etiqueta == QLatin1String("GRAN TOTAL DE GASTOS Y COSTOS"))
        return {t(1, "TOTAL DE COSTOS NETOS"),
                t(1, "TOTAL DE COSTOS OPERATIVOS SIMPL."),
                t(1, "TOTAL DE SUELDOS Y SALARIOS GRAV"),
                t(1, "TOTAL DE SEGURO SOCIAL Y RCV"),
                t(1, "TOTAL DE PRESTACIONES LABORALES"),
                t(1, "TOTAL DE GASTOS ADMINISTRATIVOS"),
                t(1, "TOTAL DE DEPRECIACIONES ACTIVO FIJO"),
                t(1, "TOTAL DE GASTOS FINANCIEROS")};
    if (etiqueta == QLatin1String("UTILIDAD POR MES FISCAL"))
        return {t(1, "TOTAL DE INGRESOS NETOS"), t(-1, "GRAN TOTAL DE GASTOS Y COSTOS"),
                t(1, "TOTAL DE PRODUCTOS FINANCIEROS"), t(1, "TOTAL GANANCIA CAMBIARIA"),
                t(-1, "TOTAL DE PERDIDA CAMBIARIA")};
    // The last computed label, UTILIDAD POR MES CONTABLE, has no test of its own. A new computed
    // row without a branch above would silently get these terms.
    return {t(1, "UTILIDAD POR MES FISCAL"), t(-1, "TOTAL DE GASTOS NO DEDUCIBLES")};
}

}  // namespace

TfrmRepEdoResultados::TfrmRepEdoResultados(QWidget *parent)
    : MarcoReporte(parent), ui(std::make_unique<Ui::TfrmRepEdoResultados>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    connect(u->edtEjercicio, &QLineEdit::editingFinished, this, [this] { edtEjercicioExit(); });
    qv::ui::onEnter(u->edtEjercicio, [this] { edtEjercicioKeyPress(); });
    qv::ui::enterClicks(u->btnEjecutar);
    connect(u->btnEjecutar, &QPushButton::clicked, this, &TfrmRepEdoResultados::btnEjecutarClick);
    connect(u->btnCancelar, &QPushButton::clicked, this, &TfrmRepEdoResultados::btnCancelarClick);
    connect(u->btnEnviarXLS, &QPushButton::clicked, this, &TfrmRepEdoResultados::btnEnviarXLSClick);
    connect(u->btnVistaPrevia, &QPushButton::clicked, this, &TfrmRepEdoResultados::btnVistaPreviaClick);
    connect(u->btnImprimir, &QPushButton::clicked, this, &TfrmRepEdoResultados::btnImprimirClick);
    connect(u->btnSalir, &QPushButton::clicked, this, &TfrmRepEdoResultados::btnSalirClick);
    // Comes after setupUi because it formats the grid created there.
    FormCreate();
}

TfrmRepEdoResultados::~TfrmRepEdoResultados() = default;

void TfrmRepEdoResultados::FormCreate() {
    NombreEmpresa = func->QuitaSufijoSociedad(QString());
    QList<Encabezado> encabezados{{2, 0, QStringLiteral("CONCEPTOS")}, {2, kAcumulado, QStringLiteral("ACUMULADO")}};
    // Month m goes to column m, the same match that the loops over NumMeses rely on.
    for (int m = 1; m <= 12; ++m) encabezados << Encabezado{2, m, NombreMesMayus(m)};
    // Fourteen widths, for columns 0 to 13; the key column needs none because it is hidden.
    QList<int> anchos{250};
    for (int c = 1; c <= 13; ++c) anchos << 90;
    ModeloRejilla *m = PreparaRejilla(ui->grdEdoResultados, 15, kFijasEdoRes, NombreEmpresa.toUpper(), kTituloEdoRes,
                                      encabezados, anchos);
    for (int c = 1; c <= kAcumulado; ++c) m->alineacion.insert(c, Qt::AlignRight);
    ui->grdEdoResultados->setColumnHidden(kClave, true);
    // The account ids are looked up once, when the window is built, and each run takes them from
    // Mayores. An id below 1 is treated as a missing account.
    for (const Seccion &s : kSecciones)
        if (s.fijo) Mayores.insert(QString::fromLatin1(s.fijo), func->IDCuentaPorNomFijo(QString::fromLatin1(s.fijo)));
    // Headings all round; each total set off above and below.
    PonBordes(ui->grdEdoResultados, [m](int col, int fila) {
        if (fila < kFijasEdoRes) return int(Todos);
        const QString clave = m->celda(kClave, fila);
        // Only a total has its label in both the text and the key column. A head row such as " 4
        // VENTAS" has the key "VENTAS", so the position number keeps it from matching.
        return col >= 1 && clave == m->celda(0, fila).trimmed() && !clave.isEmpty() ? Arriba | Abajo : 0;
    });
}

void TfrmRepEdoResultados::FormShow() {
    ui->chkVerNegativos->setChecked(true);
    ui->edtEjercicio->setFocus();
}

// Reads the year and derives from it the number of months and the title. It is called on leaving
// the field, on Enter and at the start of a run, so the three always use the same rule.
void TfrmRepEdoResultados::LeeEjercicio() {
    if (!LeeEntero(ui->edtEjercicio, Ejercicio)) return;
    // At most 12, because the months are used as columns and as indexes into mes. A year of zero
    // or less gives 0 months, and then no loop over the months runs.
    NumMeses = std::min(12, Ejercicio > 0 ? func->UltimoMesContable(Ejercicio) : 0);
    PonTitulo(ui->grdEdoResultados,
              Ejercicio > 0 ? kTituloEdoRes + QStringLiteral(" EJERCICIO %1").arg(Ejercicio) : kTituloEdoRes);
}

void TfrmRepEdoResultados::edtEjercicioExit() {
    LeeEjercicio();
}

// Enter reads the year and, if ValidaEjercicio accepts it, runs the report at once; otherwise it
// shows the text found in func->MensajeError.
void TfrmRepEdoResultados::edtEjercicioKeyPress() {
    LeeEjercicio();
    if (func->ValidaEjercicio(Ejercicio))
        btnEjecutarClick();
    else
        qv::ui::message(func->MensajeError);
}

void TfrmRepEdoResultados::btnEjecutarClick() {
    LeeEjercicio();
    QTableView *g = ui->grdEdoResultados;
    // An earlier run may have hidden later months or the accumulated column, so all are shown
    // again. The loop stops before kClave, which stays hidden.
    for (int c = 0; c < kClave; ++c) g->setColumnHidden(c, false);
    QuitaRenglones(g);
    // Done before the accounts are read, so that what it registers for months 1 to NumMeses is
    // already in the ledger. A failure is reported but does not stop the statement, and
    // NadaQueDepreciar is not a failure.
    if (const int r = TfuncActivos().GenerarPolDepActivos(dbmAdministrativo->IDEmpresa, Ejercicio, 1, NumMeses);
        r <= 0 && r != TfuncActivos::NadaQueDepreciar)
        qv::ui::message(func->MensajeError + QStringLiteral(" Error al ejecutar la Dep'n de activos. "));

    // One read of the year's results accounts, month by month.
    qv::procedures::saldos::Periodo p;
    p.idEmpresa = dbmAdministrativo->IDEmpresa;
    p.ejercicio = Ejercicio;
    p.conCierreAnual = false;
    p.soloResultados = true;
    p.mayorComoCuenta = true;
    cuentas_.clear();
    for (const auto &c : qv::procedures::saldos::lee(dbmAdministrativo->cnnAdministrativo, p)) {
        CuentaResultados r;
        r.idMayor = c.idMayor;
        r.esMayor = c.esMayor;
        r.propia = c.propiaDeMayor;
        r.posicionMayor = c.posicionMayor;
        r.nomMayor = c.nomMayor;
        r.texto = QStringLiteral("    %1 %2").arg(c.posicion).arg(c.nombre);
        // The month's cargos less its abonos, with the sign settled by the nature of the account.
        // The sections add these amounts as they are, and terminos decides which totals are
        // subtracted.
        for (size_t m = 1; m <= 12; ++m) r.mes[m] = c.porNaturaleza(c.cargosMes[m] - c.abonosMes[m]);
        cuentas_.push_back(r);
    }

    AvisoCuentas.clear();
    ModeloRejilla *m = Modelo(g);
    m->inicia();
    // Becomes true once the foreign purchases section is written. Their discounts are shown only
    // in that case, so the purchases must stay ahead of them in kSecciones.
    bool compras = false;
    for (const Seccion &s : kSecciones) {
        const QString etiqueta = QString::fromLatin1(s.etiqueta);
        if (s.via == Via::Calculada) {
            // The two profit rows show their amounts whatever their sign, so a loss appears even
            // when negatives are switched off.
            const bool siempre = etiqueta.startsWith(QLatin1String("UTILIDAD"));
            FilaCalculada(etiqueta, terminos(etiqueta), siempre);
            continue;
        }
        const int id = Mayores.value(QString::fromLatin1(s.fijo));
        // A missing required account adds its sentence but the section is still attempted; an
        // optional one is skipped without a word.
        if (s.requerida && id < 1) AvisoCuentas += QString::fromUtf8(s.aviso);
        if (!s.requerida && id < 1) continue;
        if (etiqueta == QLatin1String("TOTAL DE DESCTOS Y DEV. S/COMPRAS EXTRANJERAS") && !compras) continue;
        if (etiqueta == QLatin1String("TOTAL DE COMPRAS EXTRANJERAS")) compras = true;
        LlenaSeccion(id, s.via == Via::B, etiqueta);
    }
    // With nothing beyond the three fixed rows, one empty row is added so that the grid has a
    // body.
    if (m->rowCount() < 4) m->agregaFila();
    m->termina();
    ColoreaTotales();
    // Months after the last one with movements are hidden; with one month
    // its accumulated column says nothing more.
    for (int mes = NumMeses + 1; mes <= 12; ++mes) g->setColumnHidden(mes, true);
    if (NumMeses == 1) g->setColumnHidden(kAcumulado, true);
    // Told once at the end, with the sentences of all missing accounts together, when the
    // statement is already complete.
    if (!AvisoCuentas.isEmpty()) qv::ui::message(AvisoCuentas);
}

// Writes the lines of one major account and their total below. Returns the row of the total, or -1
// when a section by major account has no lines and writes nothing.
int TfrmRepEdoResultados::LlenaSeccion(int idMayor, bool porMayor, const QString &etiqueta) {
    ModeloRejilla *m = Modelo(ui->grdEdoResultados);
    const bool negativos = ui->chkVerNegativos->isChecked();
    // The first row this section will use; the total adds only from here, so earlier sections stay
    // out of it.
    const int inicio = m->rowCount();
    // An account line: each month written (all of them, or only positive
    // ones), its accumulated only when positive.
    const auto linea = [&](int r, const CuentaResultados &c, bool redondea) {
        qint64 acumulado = 0;
        for (int mes = 1; mes <= NumMeses; ++mes) {
            qint64 v = c.mes[size_t(mes)];
            // Written as text and read back, so the accumulated amount adds the figures as the
            // cells show them and not their hidden decimals.
            if (redondea) v = ImporteDeCelda(Importe(v));
            acumulado += v;
            if (negativos || v > 0) m->ponCelda(mes, r, Importe(v));
        }
        if (acumulado > 0) m->ponCelda(kAcumulado, r, Importe(acumulado));
    };
    bool cabeza = false;
    for (const CuentaResultados &c : cuentas_) {
        // The line of the major account itself is left out; its name reaches the grid through the
        // head row.
        if (c.idMayor != idMayor || c.esMayor) continue;
        // The head row is written with the first line found, so a section without lines has no
        // heading.
        if (!cabeza) {
            cabeza = true;
            const int r = m->agregaFila();
            m->ponCelda(0, r, QStringLiteral(" %1 %2").arg(c.posicionMayor).arg(c.nomMayor));
            m->ponCelda(kClave, r, c.nomMayor);
            m->ponNegrita(r);
            // By major account: its own movements stand on the head row.
            if (porMayor && c.propia) {
                m->ponCelda(0, r, c.texto);
                linea(r, c, true);
                continue;
            }
        }
        const int r = m->agregaFila();
        m->ponCelda(0, r, c.texto);
        m->ponCelda(kClave, r, c.nomMayor);
        linea(r, c, porMayor);
    }
    int total = -1;
    // No row is needed here: TotalMostrado gives 0 for a label it cannot find, so the computed
    // rows still work.
    if (!cabeza && porMayor) return total;
    total = m->agregaFila();
    qint64 acumulado = 0;
    for (int mes = 1; mes <= NumMeses; ++mes) {
        // The total adds the texts in the column, so it agrees with the lines shown above it. The
        // row of the total itself is outside the loop's range.
        const qint64 suma = cabeza ? [&] {
            qint64 s = 0;
            for (int f = inicio; f < total; ++f) s += ImporteDeCelda(m->celda(mes, f));
            return s;
        }()
                                   : 0;
        acumulado += suma;
        m->ponCelda(mes, total, Importe(suma));
    }
    // A section without lines shows an explicit zero; one with lines shows its accumulated amount
    // only when positive, like the account lines.
    if (!cabeza)
        m->ponCelda(kAcumulado, total, Importe(0));
    else if (acumulado > 0)
        m->ponCelda(kAcumulado, total, Importe(acumulado));
    // The same label in both columns marks the row as a total for the border rule, and column 0 is
    // where TotalMostrado looks for it.
    m->ponCelda(0, total, etiqueta);
    m->ponCelda(kClave, total, etiqueta);
    return total;
}

// Searches from the first data row and takes the first exact match. Head and account rows begin
// with spaces, so they cannot be mistaken for a label.
qint64 TfrmRepEdoResultados::TotalMostrado(const QString &etiqueta, int mes) const {
    const ModeloRejilla *m = Modelo(ui->grdEdoResultados);
    for (int f = kFijasEdoRes; f < m->rowCount(); ++f)
        if (m->celda(0, f) == etiqueta) return ImporteDeCelda(m->celda(mes, f));
    // An optional section that was not written counts as zero in the computed rows.
    return 0;
}

// Adds the signed totals month by month. For the fiscal profit, 950 net income, 700 of costs, 20
// of financial products, 5 of exchange gain and 15 of exchange loss give 950 - 700 + 20 + 5 - 15 =
// 260.
void TfrmRepEdoResultados::FilaCalculada(const QString &etiqueta, const QList<std::pair<int, QString>> &terminos,
                                         bool siempre) {
    ModeloRejilla *m = Modelo(ui->grdEdoResultados);
    const bool negativos = ui->chkVerNegativos->isChecked();
    const int r = m->agregaFila();
    qint64 acumulado = 0;
    for (int mes = 1; mes <= NumMeses; ++mes) {
        qint64 v = 0;
        for (const auto &[signo, total] : terminos) v += signo * TotalMostrado(total, mes);
        // Adds up the months and does not read the accumulated cells of the terms, which are left
        // blank when they are not positive.
        acumulado += v;
        if (siempre || negativos || v > 0) m->ponCelda(mes, r, Importe(v));
    }
    if (siempre || acumulado > 0) m->ponCelda(kAcumulado, r, Importe(acumulado));
    m->ponCelda(0, r, etiqueta);
    m->ponCelda(kClave, r, etiqueta);
}

// Makes all data rows bold and colours the totals by their label. The lists repeat the wording of
// kSecciones, so a label changed there must be changed here too; a row in neither list gets no
// background here.
void TfrmRepEdoResultados::ColoreaTotales() {
    static const QStringList amarillas = {QStringLiteral("TOTAL DE INGRESOS BRUTOS"),
                                          QStringLiteral("TOTAL DE OTROS INGRESOS"),
                                          QStringLiteral("TOTAL DE INGRESOS"),
                                          QStringLiteral("TOTAL GANANCIA CAMBIARIA"),
                                          QStringLiteral("TOTAL DE INGRESOS NETOS"),
                                          QStringLiteral("TOTAL DE COSTOS NETOS"),
                                          QStringLiteral("TOTAL DE SUELDOS Y SALARIOS GRAV"),
                                          QStringLiteral("TOTAL DE SEGURO SOCIAL Y RCV"),
                                          QStringLiteral("TOTAL DE PRESTACIONES LABORALES"),
                                          QStringLiteral("TOTAL DE DEPRECIACIONES ACTIVO FIJO"),
                                          QStringLiteral("TOTAL DE GASTOS FINANCIEROS"),
                                          QStringLiteral("TOTAL DE PRODUCTOS FINANCIEROS"),
                                          QStringLiteral("TOTAL DE PERDIDA CAMBIARIA"),
                                          QStringLiteral("UTILIDAD POR MES FISCAL"),
                                          QStringLiteral("UTILIDAD POR MES CONTABLE")};
    static const QStringList celestes = {
        QStringLiteral("TOTAL DE DESCTOS Y DEV. S/VENTAS"),     QStringLiteral("TOTAL DE COSTOS DE VENTAS"),
        QStringLiteral("TOTAL DE GASTOS S/COMPRAS NACIONALES"), QStringLiteral("TOTAL DE DESCTOS Y DEV S./COMPRAS"),
        QStringLiteral("TOTAL DE GASTOS ADMINISTRATIVOS"),      QStringLiteral("GRAN TOTAL DE GASTOS Y COSTOS"),
        QStringLiteral("TOTAL DE GASTOS NO DEDUCIBLES")};
    ModeloRejilla *m = Modelo(ui->grdEdoResultados);
    for (int f = kFijasEdoRes; f < m->rowCount(); ++f) {
        m->ponNegrita(f);
        // Compared without outer spaces and in capitals, the form in which both lists are written.
        const QString t = m->celda(0, f).trimmed().toUpper();
        if (amarillas.contains(t))
            m->ponFondo(f, 0, kAcumulado, Amarillo());
        else if (celestes.contains(t))
            m->ponFondo(f, 0, kAcumulado, QColor(0xA6, 0xCA, 0xF0));
    }
}

void TfrmRepEdoResultados::btnCancelarClick() {
    PonTitulo(ui->grdEdoResultados, kTituloEdoRes);
    // Leaves one empty row in place of the statement, under the title without a year set just
    // before.
    DejaRenglonVacio(ui->grdEdoResultados);
}

void TfrmRepEdoResultados::btnEnviarXLSClick() {
    QSet<int> importes;
    // The months and the accumulated column are handed over as amounts; the text and the hidden
    // key are not among them.
    for (int c = 1; c <= kAcumulado; ++c) importes << c;
    ExportaExcel(ui->grdEdoResultados,
                 QStringLiteral("EDO. DE RESULTADOS CONTABLE %1 %2").arg(Ejercicio).arg(NombreEmpresa.toUpper()),
                 importes);
}

void TfrmRepEdoResultados::btnVistaPreviaClick() {
    // The title takes Ejercicio as last read, the same value that the export and the printed page
    // use.
    VistaPrevia(ui->grdEdoResultados, {kTituloEdoRes + QStringLiteral(" EJERCICIO %1").arg(Ejercicio)}, true);
}

void TfrmRepEdoResultados::btnImprimirClick() {
    Imprime(ui->grdEdoResultados, {kTituloEdoRes + QStringLiteral(" EJERCICIO %1").arg(Ejercicio)}, true);
}

void TfrmRepEdoResultados::btnSalirClick() {
    close();
}
