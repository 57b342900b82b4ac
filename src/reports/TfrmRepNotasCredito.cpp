/*
 * Lists the credit notes of customers or suppliers in two grids, one for notes in pesos and one
 * for notes in dollars. FormShow sets the starting options, and the individual option opens a
 * search whose pick comes back through RecibeCliente or RecibeProveedor as the party id to filter
 * by. btnEjecutarClick checks the choices, turns them into year, months and period text, and has
 * MostrarNotasCredito call Llena once per currency. Llena reads those fields directly, so they
 * must be set before it runs. Printing and export work afterwards on whichever page is in view.
 */
#include "reports/TfrmRepNotasCredito.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "parties/TfrmBusquedaClientes.h"
#include "parties/TfrmBusquedaProveedores.h"
#include "platform/db/Query.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmRepNotasCredito.h"

#include <QTableView>
#include <algorithm>

TfrmRepNotasCredito *frmRepNotasCredito = nullptr;

// TipoPersona and TipoProveedor are named here as the mode fields; EsProveedor and the filters in
// Llena depend on them.
QV_REGISTRA_VENTANA(TfrmRepNotasCredito, frmRepNotasCredito, QV_MODO(TipoPersona), QV_MODO(TipoProveedor))

namespace {
const QString kOrigenNotasCred = QStringLiteral("RepNotasCred");
// The border rules below draw a full box around rows 0 to 3, the heading rows, and treat the rest
// as data.
constexpr int kFijasNotasCred = 4;
}  // namespace

// Wires the controls, looks up the two currency ids and builds both grids. The mode fields still
// have their initial values at this point, so wording that depends on customer or supplier waits
// for FormShow. Without func both currency ids stay 0.
TfrmRepNotasCredito::TfrmRepNotasCredito(QWidget *parent)
    : MarcoEstados(parent), ui(std::make_unique<Ui::TfrmRepNotasCredito>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    Controles c = ControlesDe(u, u->lblProveedor, {u->grdNotasMN, u->grdNotasDlls});
    c.enterPropio = true;
    Conecta(c);
    PreparaMeses(this, u);
    if (func) {
        IDMonedaPesos = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
        IDMonedaDolares = func->IDMonedaPorTipo(QStringLiteral("Dólares"));
    }
    // Seven titles but six widths: the last column is not for reading. Despite its title, Llena
    // stores the party's number and name there, not the note's id.
    ModeloRejilla *mn = PreparaEstado(
        u->grdNotasMN, QStringLiteral("REPORTE DE NOTAS DE CREDITO M.N."),
        {QStringLiteral("FECHA"), QStringLiteral("NOTA CRÉDITO"), QStringLiteral("SUC"), QStringLiteral("SUBTOTAL"),
         QStringLiteral("IVA"), QStringLiteral("TOTAL"), QStringLiteral("idnota")},
        {100, 120, 100, 100, 100, 100});
    // Same first six columns as the pesos grid, so Llena can fill both with one loop; the rate
    // goes in column 6 and the peso amounts in 7 to 9.
    ModeloRejilla *dl =
        PreparaEstado(u->grdNotasDlls, QStringLiteral("REPORTE DE NOTAS DE CREDITO DLLS"),
                      {QStringLiteral("FECHA"), QStringLiteral("NOTA CRÉDITO"), QStringLiteral("SUC"),
                       QStringLiteral("SUBTOTAL DLLS"), QStringLiteral("IVA DLLS"), QStringLiteral("TOTAL DLLS"),
                       QStringLiteral("T.C."), QStringLiteral("SUBTOTAL M.N."), QStringLiteral("IVA M.N."),
                       QStringLiteral("TOTAL M.N."), QStringLiteral("IDNOTA")},
                      {90, 90, 50, 90, 80, 90, 50, 90, 80, 90});
    // The order matters: every column is centred first, then columns 3 to 5 are overwritten with
    // right alignment.
    for (ModeloRejilla *m : {mn, dl}) {
        for (int col = 0; col < m->columnCount(); ++col) m->alineacion.insert(col, Qt::AlignCenter);
        for (int col : {3, 4, 5}) m->alineacion.insert(col, Qt::AlignRight);
    }
    // The row count is read at each call, not captured, so the line above the totals follows the
    // last row as runs add or remove notes. With 20 rows, row 19 gets a top line over columns 3 to
    // 5.
    PonBordes(u->grdNotasMN, [mn](int col, int fila) {
        if (fila < kFijasNotasCred) return int(Todos);
        return fila == mn->rowCount() - 1 && col >= 3 && col <= 5 ? int(Arriba) : 0;
    });
    // Same rule for dollars, with the line also over the peso totals in columns 7 to 9 and a gap
    // at the rate column.
    PonBordes(u->grdNotasDlls, [dl](int col, int fila) {
        if (fila < kFijasNotasCred) return int(Todos);
        return fila == dl->rowCount() - 1 && ((col >= 3 && col <= 5) || (col >= 7 && col <= 9)) ? int(Arriba) : 0;
    });
}

// The global is cleared only if it still points here, so closing an older window does not lose a
// newer one.
TfrmRepNotasCredito::~TfrmRepNotasCredito() {
    if (frmRepNotasCredito == this) frmRepNotasCredito = nullptr;
}

// Ignores case and outer spaces; any other text, the empty one included, counts as customer.
bool TfrmRepNotasCredito::EsProveedor() const {
    return TipoPersona.trimmed().toUpper() == QLatin1String("PROVEEDOR");
}

// Follows the page in view, not the last query; the print titles and the export use it to match
// the grid they send out.
bool TfrmRepNotasCredito::Dolares() const {
    return ui->PageControl->currentWidget() == ui->tbsNotasDlls;
}

// Puts the form in its starting state. setChecked does not emit clicked, so the two option
// handlers are called by hand; the general option is checked before its handler runs, which keeps
// the search from opening here.
void TfrmRepNotasCredito::FormShow() {
    auto *u = ui.get();
    FechaCorte = Hoy();
    u->edtFecha->setText(FechaCorte.toString(QStringLiteral("dd/MM/yyyy")));
    u->PageControl->setTabVisible(u->PageControl->indexOf(u->tbsNotasDlls), false);
    u->rbPorPeriodo->setChecked(true);
    rgpTipoPeriodoClick();
    u->rbGeneral->setChecked(true);
    rgpTipoReporteClick();
    u->PageControl->setCurrentWidget(u->tbsNotasMN);
    ModeloRejilla *mn = Modelo(u->grdNotasMN), *dl = Modelo(u->grdNotasDlls);
    mn->ponCelda(0, 1,
                 EsProveedor() ? QStringLiteral("REPORTE DE NOTAS DE CREDITO DE PROVEEDORES")
                               : QStringLiteral("REPORTE DE NOTAS DE CREDITO M.N."));
    dl->ponCelda(0, 1,
                 EsProveedor() ? QStringLiteral("REPORTE DE NOTAS DE CREDITO DLLS")
                               : QStringLiteral("REPORTE DE NOTAS DE CREDITO DE CLIENTES"));
    mn->avisaFilas(1, 1), dl->avisaFilas(1, 1);
    u->edtInicial->setFocus();
}

MarcoEstados::Periodo TfrmRepNotasCredito::PeriodoElegido() const {
    if (ui->rbPorPeriodo->isChecked()) return Periodo::PorPeriodo;
    if (ui->rbALaFecha->isChecked()) return Periodo::ALaFecha;
    return Periodo::Ninguno;
}

void TfrmRepNotasCredito::rgpTipoPeriodoClick() {
    MuestraPanel();
}

// The general option drops the supplier id at once; the customer id is dropped when the report
// runs. The individual option opens the search for the current mode, tagged with kOrigenNotasCred
// so that the answer can be recognised when it returns.
void TfrmRepNotasCredito::rgpTipoReporteClick() {
    if (!ui->rbIndividual->isChecked()) {
        IDProveedor = 0;
        return;
    }
    const QString empresa = dbmAdministrativo->RazonSocial.toUpper();
    if (EsProveedor()) {
        auto *b = new TfrmBusquedaProveedores(this);
        frmBusquedaProveedores = b;
        b->Origen = kOrigenNotasCred;
        b->TipoProveedor = TipoProveedor;
        b->IDMoneda = IDMonedaPesos;
        b->show();
        b->setWindowTitle(empresa + QStringLiteral("  -  BÚSQUEDA DE PROVEEDORES ") + TipoProveedor.toUpper());
        return;
    }
    auto *b = new TfrmBusquedaClientes(this);
    frmBusquedaClientes = b;
    b->Origen = kOrigenNotasCred;
    b->IDMoneda = IDMonedaPesos;
    b->setWindowTitle(empresa + QStringLiteral("  -  BÚSQUEDA DE CLIENTES ") + u' ' +
                      func->SimboloMoneda(QStringLiteral("Pesos")).toUpper());
    b->show();
}

// Answers to searches opened under another origin are ignored. A negative id, such as -1, is
// stored as 0 and blanks the label; 0 means no party filter in Llena.
void TfrmRepNotasCredito::RecibeCliente(const ClienteDevuelto &c) {
    if (c.origen != kOrigenNotasCred) return;
    IDCliente = std::max(0, c.idCliente);
    ui->lblProveedor->setText(c.idCliente > 0 ? QString::number(c.numCliente) + QStringLiteral("  ") + c.nomCliente
                                              : QString());
    show();
}

// Supplier counterpart of RecibeCliente, with the same origin check and the same meaning of 0.
void TfrmRepNotasCredito::RecibeProveedor(const ProveedorDevuelto &p) {
    if (p.origen != kOrigenNotasCred) return;
    IDProveedor = std::max(0, p.idProveedor);
    ui->lblProveedor->setText(
        p.idProveedor > 0 ? QString::number(p.numProveedor) + QStringLiteral("  ") + p.nomProveedor : QString());
    show();
}

// Checks the report type and the period before changing any field, so a refused run leaves the
// previous text and grids as they were.
void TfrmRepNotasCredito::btnEjecutarClick() {
    auto *u = ui.get();
    if (!u->rbGeneral->isChecked() && !u->rbIndividual->isChecked()) {
        qv::ui::message(QStringLiteral("Debe seleccionar un tipo de reporte"));
        u->rbGeneral->setFocus();
        return;
    }
    if (!ValidaPeriodo()) return;
    const auto mes = [](int m) { return func->NombreMes(m).toUpper(); };
    // For a cut-off date the year and both months come from FechaCorte: 15/03/2024 gives 2024, 3
    // and 3. They serve the period text only, as Llena then filters by FechaCorte itself.
    if (PeriodoElegido() == Periodo::ALaFecha) {
        Ejercicio = FechaCorte.year(), MesInicial = MesFinal = FechaCorte.month();
        TextoPeriodo = QStringLiteral("AL %1 DE %2 DE %3").arg(FechaCorte.day()).arg(mes(MesInicial)).arg(Ejercicio);
    } else {
        MesInicial = RangoInicial, MesFinal = RangoFinal;
        TextoPeriodo = QStringLiteral("DE %1 A %2 DE %3").arg(mes(MesInicial), mes(MesFinal)).arg(Ejercicio);
    }
    // A party picked earlier would otherwise still narrow a general report.
    if (u->rbGeneral->isChecked()) IDProveedor = IDCliente = 0;
    PonTituloEstado(u->grdNotasMN, TextoPeriodo);
    PonTituloEstado(u->grdNotasDlls, TextoPeriodo);
    MostrarNotasCredito();
}

// The dollars page is hidden before its query and shown again only if notes were read, so a page
// left from an earlier run cannot stay visible with nothing in it.
void TfrmRepNotasCredito::MostrarNotasCredito() {
    Llena(false);
    const int idx = ui->PageControl->indexOf(ui->tbsNotasDlls);
    ui->PageControl->setTabVisible(idx, false);
    if (Llena(true) > 0) ui->PageControl->setTabVisible(idx, true);
}

// Builds the query, reads it in party order and writes a bold row per party, its notes below, and
// one totals row at the end. Both views yield the same column names, numero included, so one loop
// serves both; only dollars brings the two rates.
int TfrmRepNotasCredito::Llena(bool dolares) {
    const bool proveedor = EsProveedor();
    // One read per grid: the notes in pesos (the note lines in dollars) of
    // the company and branch, values bound.
    QString sql = dolares ? QStringLiteral(
                                "SELECT idnota, numnota AS numero, fecha, subtotal, iva, totalpagar, idproveedor, "
                                "numproveedor, nomproveedor, idcliente, numcliente, nomcliente, tipocambio, "
                                "tipocambiofac FROM vista_notas_detalles")
                          : QStringLiteral(
                                "SELECT idnota, numnotacomp AS numero, fecha, subtotal, iva, totalpagar, idproveedor, "
                                "numproveedor, nomproveedor, idcliente, numcliente, nomcliente FROM vista_notas");
    sql += QStringLiteral(
        " WHERE idempresa = :e AND idsucursal = :s AND tiponota = :nota AND tipofactura = :tipo "
        "AND estadonota <> :cancelado AND idmoneda = :moneda");
    // Each optional condition added here has its bind further down under the same test; change
    // both together, or a parameter is left without a value or without a place.
    if (proveedor) sql += QStringLiteral(" AND tipoproveedor = :tipoprov");
    if (IDProveedor > 0) sql += QStringLiteral(" AND idproveedor = :prov");
    if (IDCliente > 0) sql += QStringLiteral(" AND idcliente = :cte");
    const bool aLaFecha = PeriodoElegido() == Periodo::ALaFecha;
    // The upper limit is exclusive, so notes carrying a time of day on the last date still count.
    sql += aLaFecha ? QStringLiteral(" AND fecha < :hasta") : QStringLiteral(" AND fecha >= :desde AND fecha < :hasta");
    // The party comes first in the order because the loop opens a new group whenever the party id
    // changes; the note id settles equal dates.
    sql += proveedor ? QStringLiteral(" ORDER BY nomproveedor, numproveedor, fecha, idnota")
                     : QStringLiteral(" ORDER BY nomcliente, numcliente, fecha, idnota");
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo, sql);
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    q.bind(QStringLiteral("nota"), TipoNota);
    q.bind(QStringLiteral("tipo"), TipoPersona);
    q.bind(QStringLiteral("cancelado"), QStringLiteral("Cancelado"));
    q.bind(QStringLiteral("moneda"), dolares ? IDMonedaDolares : IDMonedaPesos);
    if (proveedor) q.bind(QStringLiteral("tipoprov"), TipoProveedor);
    if (IDProveedor > 0) q.bind(QStringLiteral("prov"), IDProveedor);
    if (IDCliente > 0) q.bind(QStringLiteral("cte"), IDCliente);
    if (aLaFecha) {
        // A cut-off of 15/03/2024 becomes fecha < 16/03/2024, with no lower limit.
        q.bind(QStringLiteral("hasta"), FechaCorte.addDays(1));
    } else {
        q.bind(QStringLiteral("desde"), QDate(Ejercicio, MesInicial, 1));
        // First day of the month after the last one. Months 11 to 12 of 2024 give from 01/11/2024
        // to before 01/01/2025, as addMonths carries the year.
        q.bind(QStringLiteral("hasta"), QDate(Ejercicio, MesFinal, 1).addMonths(1));
    }
    q.setFetchWhole(true);
    q.open();

    QTableView *g = dolares ? ui->grdNotasDlls : ui->grdNotasMN;
    QuitaRenglones(g);
    ModeloRejilla *m = Modelo(g);
    const int oculta = m->columnCount() - 1;
    QList<int> filasParte;
    qint64 anterior = 0;
    int leidas = 0;
    // Places 0 to 2 add up subtotal, IVA and total in the note's currency; 3 to 5 hold the same
    // three in pesos and are used only for dollars.
    qv::Currency sumas[6];
    const QString pref = proveedor ? QStringLiteral("proveedor") : QStringLiteral("cliente");
    m->inicia();
    for (; !q.eof(); q.next()) {
        ++leidas;
        const qint64 parte = q.field(QStringLiteral("id") + pref).asInt64();
        const QString nombre = q.field(QStringLiteral("nom") + pref).asString();
        const QString parteTexto = q.field(QStringLiteral("num") + pref).asString() + u' ' + nombre;
        // anterior starts at 0, so the first nonzero id opens a group. The row number is kept
        // because the party rows are joined after the loop.
        if (parte != anterior) {
            const int f = m->agregaFila();
            m->ponCelda(0, f, nombre);
            m->ponCelda(oculta, f, parteTexto);
            m->ponNegrita(f);
            filasParte << f;
            anterior = parte;
        }
        const int f = m->agregaFila();
        const qv::Currency importes[3] = {q.field(QStringLiteral("subtotal")).asCurrency(),
                                          q.field(QStringLiteral("iva")).asCurrency(),
                                          q.field(QStringLiteral("totalpagar")).asCurrency()};
        m->ponCelda(0, f, q.field(QStringLiteral("fecha")).asDate().toString(QStringLiteral("dd/MM/yyyy")));
        m->ponCelda(1, f, q.field(QStringLiteral("numero")).asString());
        for (int k = 0; k < 3; ++k) {
            m->ponCelda(3 + k, f, Importe(importes[k].raw()));
            sumas[k] = sumas[k] + importes[k];
        }
        if (dolares) {
            const qv::Rate tasaFac = q.field(QStringLiteral("tipocambiofac")).asRate();
            const qv::Rate propia = q.field(QStringLiteral("tipocambio")).asRate();
            // The line's own rate is used for the conversion; tipocambiofac steps in only when
            // that is 0.
            const qv::Rate tasa = propia.raw() != 0 ? propia : tasaFac;
            m->ponCelda(6, f, tasaFac.toShortString());
            for (int k = 0; k < 3; ++k) {
                // Each amount is rounded before it is added, so the total matches the figures
                // shown. Two lines of 10.01 at 17.52 give 175.38 each and 350.76 together;
                // rounding only the sum would give 350.75.
                const qv::Currency pesos = func->Redondea2Decimales(importes[k] * tasa);
                m->ponCelda(7 + k, f, Importe(pesos.raw()));
                sumas[3 + k] = sumas[3 + k] + pesos;
            }
        }
        m->ponCelda(oculta, f, parteTexto);
    }
    // Written even when no note was read; the border rules count on the totals being the last row.
    const int f = m->agregaFila();
    m->ponCelda(1, f, QStringLiteral("TOTALES"));
    for (int k = 0; k < 3; ++k) m->ponCelda(3 + k, f, Importe(sumas[k].raw()));
    if (dolares)
        for (int k = 0; k < 3; ++k) m->ponCelda(7 + k, f, Importe(sumas[3 + k].raw()));
    m->ponNegrita(f, true, true);
    m->termina();
    for (int fila : filasParte) UneFila(g, fila, oculta);
    // Counts notes, not grid rows, so an empty result gives 0 despite the totals row.
    // MostrarNotasCredito relies on that.
    return leidas;
}

// Runs the date field's exit handler before the period line is built. Mode and visible page choose
// the wording, such as PROVEEDORES with DLLS.
QStringList TfrmRepNotasCredito::TitulosImpresion(const QString &prefijoFecha) {
    edtFechaExit();
    return {NombreEmpresa(),
            QStringLiteral("NOTAS DE CREDITO DE ") +
                (EsProveedor() ? QStringLiteral("PROVEEDORES") : QStringLiteral("CLIENTES")) +
                (Dolares() ? QStringLiteral(" DLLS") : QStringLiteral(" M.N.")),
            LineaPeriodo(prefijoFecha)};
}

void TfrmRepNotasCredito::btnCancelarClick() {
    LimpiaPantalla();
}

// The file name and the set of amount columns both depend on the page in view; the set leaves out
// the rate in column 6. Moving a grid column means changing these numbers too.
void TfrmRepNotasCredito::btnEnviarXLSClick() {
    edtFechaExit();
    const bool d = Dolares();
    ExportaExcel(GridActivo(),
                 NombreArchivo(EsProveedor() ? QStringLiteral("NC Prov") : QStringLiteral("NC Ctes"), QString()) +
                     (d ? QStringLiteral(" DLLS") : QStringLiteral(" MN")),
                 d ? QSet<int>{3, 4, 5, 7, 8, 9} : QSet<int>{3, 4, 5});
}

void TfrmRepNotasCredito::btnVistaPreviaClick() {
    VistaPreviaEstado(TitulosImpresion(QStringLiteral("PERIODO AL ")));
}

void TfrmRepNotasCredito::btnImprimirClick() {
    ImprimeEstado(TitulosImpresion(QStringLiteral("PERIODO  AL  ")));
}

void TfrmRepNotasCredito::btnSalirClick() {
    close();
}
