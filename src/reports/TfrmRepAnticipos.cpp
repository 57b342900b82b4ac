/*
 * Reports the advances of customers or suppliers, as TipoPersona says, with the invoices they were
 * applied to and the balance left after each application. Pesos and dollars have a grid each,
 * filled by the same routine. Choosing a single party opens a search window, whose answer comes
 * back later through RecibeCliente or RecibeProveedor and is kept as an id, 0 meaning no filter. A
 * run checks the period, sets the title text and fills both grids. Print titles and the export
 * follow the page in view.
 */
#include "reports/TfrmRepAnticipos.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "parties/TfrmBusquedaClientes.h"
#include "parties/TfrmBusquedaProveedores.h"
#include "platform/db/Query.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmRepAnticipos.h"

#include <QTableView>
#include <algorithm>
#include <cstdlib>

TfrmRepAnticipos *frmRepAnticipos = nullptr;

QV_REGISTRA_VENTANA(TfrmRepAnticipos, frmRepAnticipos, QV_MODO(TipoPersona))

namespace {
// Sent to the search windows as Origen and compared when an answer returns, so that answers meant
// for other windows are ignored.
const QString kOrigenAnticipos = QStringLiteral("RepAnticipos");
constexpr int kFijasAnticipos = 4;

// The first application column of each grid (pesos 5, dollars 7) and the
// columns from there on.
enum Aplicacion {
    // These are offsets to add to inicioAnticipos, in the same order as the aplicacion titles of
    // the constructor; moving one means moving the other. AFactura, 3, is column 8 in pesos and 10
    // in dollars.
    AFecha,
    AAplicado,
    AFechaFac,
    AFactura,
    AImporteFac,
    ASaldoFac,
    ASaldoAnticipo,
    AOtros,
    AActual,
    AParte
};
// Both grids begin with date, reference, number, SUC and amount; the dollar one adds the exchange
// rate and the amount in pesos, hence two more.
int inicioAnticipos(bool dolares) {
    return dolares ? 7 : 5;
}
// A null date gives an empty text, which the blank-cell test in Muestra then counts as not filled.
QString fechaAnticipos(const qv::db::Query &q, const char *campo) {
    const qv::db::Field c = q.field(QString::fromLatin1(campo));
    return c.isNull() ? QString() : c.asDate().toString(QStringLiteral("dd/MM/yyyy"));
}
}  // namespace

TfrmRepAnticipos::TfrmRepAnticipos(QWidget *parent)
    : MarcoEstados(parent), ui(std::make_unique<Ui::TfrmRepAnticipos>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    Controles c = ControlesDe(u, u->lblProveedor, {u->grdAnticipos, u->grdAnticiposDlls});
    c.enterPropio = true;
    Conecta(c);
    PreparaMeses(this, u);
    if (func) {
        IDMonedaPesos = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
        IDMonedaDolares = func->IDMonedaPorTipo(QStringLiteral("Dólares"));
    }
    const QStringList aplicacion{
        QStringLiteral("FECHA"),          QStringLiteral("ANTICIPO APLICADO"), QStringLiteral("FECHA FACTURA"),
        QStringLiteral("APLICADA A FAC"), QStringLiteral("IMPORTE FAC"),       QStringLiteral("SALDO FACTURA"),
        QStringLiteral("SALDO ANTICIPO"), QStringLiteral("OTROS PAGOS FAC"),   QStringLiteral("SALDO ACTUAL FAC"),
        QStringLiteral("NOMCLIENTE")};
    const QStringList anticipo{QStringLiteral("FECHA"), QStringLiteral("REFERENCIA"), QStringLiteral("ANTICIPO No."),
                               QStringLiteral("SUC")};
    // Nine widths for ten titles: the last column, which takes the party's name, has none here.
    const QList<int> anchosAplicacion{75, 90, 75, 90, 90, 90, 90, 90, 90};
    QStringList dlls = aplicacion;
    dlls[AFactura] = QStringLiteral("APLICADA A FAC.");
    QList<int> anchosDlls = anchosAplicacion;
    anchosDlls[AFactura] = 80;
    PreparaEstado(u->grdAnticipos, QString(), anticipo + QStringList{QStringLiteral("IMPORTE M.N.")} + aplicacion,
                  QList<int>{75, 75, 60, 45, 90} + anchosAplicacion);
    PreparaEstado(
        u->grdAnticiposDlls, QString(),
        anticipo + QStringList{QStringLiteral("IMPORTE DLLS"), QStringLiteral("T.C."), QStringLiteral("IMPORTE M.N.")} +
            dlls,
        QList<int>{75, 75, 60, 45, 90, 45, 90} + anchosDlls);
    for (const bool d : {false, true}) {
        QTableView *g = d ? u->grdAnticiposDlls : u->grdAnticipos;
        ModeloRejilla *m = Modelo(g);
        const int a = inicioAnticipos(d);
        for (int col = 0; col < m->columnCount(); ++col) m->alineacion.insert(col, Qt::AlignCenter);
        // Column 4 is the advance's amount. Column 6 is the applied amount in the peso grid, but
        // the advance in pesos in the dollar grid, where the applied amount is column 8. The loop
        // adds columns 9 to 13 in pesos and 11 to 15 in dollars.
        QList<int> derecha{4, 6};
        if (d) derecha << 8;
        for (int k = AImporteFac; k <= AActual; ++k) derecha << a + k;
        for (int col : derecha) m->alineacion.insert(col, Qt::AlignRight);
        PonBordes(g, [](int, int fila) {
            return fila < kFijasAnticipos ? int(Todos) : fila == kFijasAnticipos ? int(Arriba) : 0;
        });
    }
}

TfrmRepAnticipos::~TfrmRepAnticipos() {
    if (frmRepAnticipos == this) frmRepAnticipos = nullptr;
}

// Any other text, an empty one included, counts as supplier; case and outer spaces do not matter.
bool TfrmRepAnticipos::EsCliente() const {
    return TipoPersona.trimmed().toUpper() == QLatin1String("CLIENTE");
}

// Tells which page is in view, for titles and export. Muestra does not use it, since a run fills
// both grids whatever page is open.
bool TfrmRepAnticipos::Dolares() const {
    return ui->PageControl->currentWidget() == ui->tbsAnticiposDlls;
}

// Each show returns the window to its starting state: cut-off today, by period, general report,
// pesos page. TipoPersona must hold its value by now, as the grid titles are taken from it.
void TfrmRepAnticipos::FormShow() {
    auto *u = ui.get();
    FechaCorte = Hoy();
    u->edtFecha->setText(FechaCorte.toString(QStringLiteral("dd/MM/yyyy")));
    u->rbPorPeriodo->setChecked(true);
    rgpTipoPeriodoClick();
    u->rbGeneral->setChecked(true);
    // With rbGeneral checked this takes the early return, which clears both party ids and opens no
    // search window.
    rgpTipoReporteClick();
    u->PageControl->setCurrentWidget(u->tbsAnticipos);
    const QString sujeto =
        EsCliente() ? QStringLiteral("ANTICIPOS DE CLIENTES") : QStringLiteral("ANTICIPOS DE PROVEEDORES");
    for (const bool d : {false, true}) {
        ModeloRejilla *m = Modelo(d ? u->grdAnticiposDlls : u->grdAnticipos);
        m->ponCelda(0, 1, d ? sujeto + QStringLiteral(" DÓLARES") : sujeto);
        m->ponCelda(0, 2, d ? QString() : QStringLiteral("APLICADOS A FACTURAS"));
        m->avisaFilas(1, 2);
    }
    u->edtInicial->setFocus();
}

MarcoEstados::Periodo TfrmRepAnticipos::PeriodoElegido() const {
    if (ui->rbPorPeriodo->isChecked()) return Periodo::PorPeriodo;
    if (ui->rbALaFecha->isChecked()) return Periodo::ALaFecha;
    return Periodo::Ninguno;
}

void TfrmRepAnticipos::rgpTipoPeriodoClick() {
    MuestraPanel();
}

// Leaving the individual report clears both ids, so the next run has no party filter. Choosing it
// opens the search window and returns at once; the party is not known until RecibeCliente or
// RecibeProveedor is called.
void TfrmRepAnticipos::rgpTipoReporteClick() {
    if (!ui->rbIndividual->isChecked()) {
        IDProveedor = IDCliente = 0;
        return;
    }
    // Only parties kept in pesos can be chosen.
    const QString empresa = dbmAdministrativo->RazonSocial.toUpper();
    const QString simbolo = func->SimboloMoneda(QStringLiteral("Pesos")).toUpper();
    if (!EsCliente()) {
        auto *b = new TfrmBusquedaProveedores(this);
        frmBusquedaProveedores = b;
        b->Origen = kOrigenAnticipos;
        b->TipoProveedor = TipoProveedor;
        b->IDMoneda = IDMonedaPesos;
        b->show();
        b->setWindowTitle(empresa + QStringLiteral("  -  BÚSQUEDA DE PROVEEDORES ") + TipoProveedor.toUpper() + u' ' +
                          simbolo);
        return;
    }
    auto *b = new TfrmBusquedaClientes(this);
    frmBusquedaClientes = b;
    b->Origen = kOrigenAnticipos;
    b->IDMoneda = IDMonedaPesos;
    b->setWindowTitle(empresa + QStringLiteral("  -  BÚSQUEDA DE CLIENTES ") + u' ' + simbolo);
    b->show();
}

// The id filters both grids of the next run. An answer without a party, with id 0 or less, is
// stored as 0 and blanks the label, and Muestra then adds no filter.
void TfrmRepAnticipos::RecibeCliente(const ClienteDevuelto &c) {
    if (c.origen != kOrigenAnticipos) return;
    IDCliente = std::max(0, c.idCliente);
    ui->lblProveedor->setText(c.idCliente > 0 ? QString::number(c.numCliente) + QStringLiteral("  ") + c.nomCliente
                                              : QString());
    show();
}

void TfrmRepAnticipos::RecibeProveedor(const ProveedorDevuelto &p) {
    if (p.origen != kOrigenAnticipos) return;
    IDProveedor = std::max(0, p.idProveedor);
    ui->lblProveedor->setText(
        p.idProveedor > 0 ? QString::number(p.numProveedor) + QStringLiteral("  ") + p.nomProveedor : QString());
    show();
}

// Neither grid is touched here until the report type and the period have been accepted.
void TfrmRepAnticipos::btnEjecutarClick() {
    auto *u = ui.get();
    if (!u->rbGeneral->isChecked() && !u->rbIndividual->isChecked()) {
        qv::ui::message(QStringLiteral("Debe seleccionar un tipo de reporte"));
        u->rbGeneral->setFocus();
        return;
    }
    if (!ValidaPeriodo()) return;
    const auto mes = [](int m) { return func->NombreMes(m).toUpper(); };
    if (PeriodoElegido() == Periodo::ALaFecha) {
        // In this mode Muestra filters by FechaCorte itself and does not read these months; here
        // they serve the title. 15 March 2024 gives "APLICADAS AL 15 DE MARZO DE 2024".
        Ejercicio = FechaCorte.year(), MesInicial = MesFinal = FechaCorte.month();
        TextoPeriodo =
            QStringLiteral("APLICADAS AL %1 DE %2 DE %3").arg(FechaCorte.day()).arg(mes(MesInicial)).arg(Ejercicio);
    } else {
        MesInicial = RangoInicial, MesFinal = RangoFinal;
        TextoPeriodo =
            QStringLiteral("APLICADAS DEL %1 AL %2 DE %3").arg(mes(MesInicial), mes(MesFinal)).arg(Ejercicio);
    }
    PonTituloEstado(u->grdAnticipos, TextoPeriodo);
    PonTituloEstado(u->grdAnticiposDlls, TextoPeriodo);
    MostrarAnticiposMN();
    MostrarAnticiposDlls();
}

void TfrmRepAnticipos::MostrarAnticiposMN() {
    Muestra(false);
}

void TfrmRepAnticipos::MostrarAnticiposDlls() {
    Muestra(true);
}

// Each row read is an advance joined to one application, or to none. The loop compares party and
// advance with those of the row before: a new party writes a bold heading row, a new advance its
// own row, and the applications go beside and below the advance.
void TfrmRepAnticipos::Muestra(bool dolares) {
    const bool cliente = EsCliente();
    // One read of the advances of the company, branch, kind and currency in
    // the period (by the advance's date), each with its applications.
    QString sql = QStringLiteral(
        "SELECT idanticipo, CASE WHEN upper(trim(tipoanticipo)) = 'CLIENTE' THEN idcliente ELSE idproveedor END "
        "AS idparte, CASE WHEN upper(trim(tipoanticipo)) = 'CLIENTE' THEN numcliente ELSE numproveedor END "
        "AS numparte, CASE WHEN upper(trim(tipoanticipo)) = 'CLIENTE' THEN nomcliente ELSE nomproveedor END "
        "AS nomparte, numanticipo, fechaanticipo, totalanticipo, tipocambio, numchequecomp, clavecheque, "
        "numfichacomp, idfactura, numfaccomp, numfactura, cantidadpagada, fechafactura, totalpagarfac, "
        "saldoapagarfac, fecharegistroantidet FROM vista_anticipos_detalles "
        "WHERE idempresa = :e AND idsucursal = :s AND upper(trim(tipoanticipo)) = :tipo AND idmoneda = :moneda");
    // This condition and the one that binds :parte further down must stay the same, or the query
    // would have a placeholder without a value or a value without a placeholder.
    if (cliente && IDCliente > 0) sql += QStringLiteral(" AND idcliente = :parte");
    if (!cliente && IDProveedor > 0) sql += QStringLiteral(" AND idproveedor = :parte");
    const bool aLaFecha = PeriodoElegido() == Periodo::ALaFecha;
    sql += aLaFecha ? QStringLiteral(" AND fechaanticipo < :hasta")
                    : QStringLiteral(" AND fechaanticipo >= :desde AND fechaanticipo < :hasta");
    // The loop spots a change only against the previous row, so the rows of a party, and within it
    // those of an advance, must come together; the ids after the names keep apart parties with
    // equal name and number.
    sql += cliente ? QStringLiteral(
                         " ORDER BY nomcliente, numcliente, idcliente, fechaanticipo, numanticipo, "
                         "idanticipo, fechafactura, idfactura, idanticipodetalle")
                   : QStringLiteral(
                         " ORDER BY nomproveedor, numproveedor, idproveedor, fechaanticipo, numanticipo, "
                         "idanticipo, fechafactura, idfactura, idanticipodetalle");
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo, sql);
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    q.bind(QStringLiteral("tipo"), cliente ? QStringLiteral("CLIENTE") : QStringLiteral("PROVEEDOR"));
    q.bind(QStringLiteral("moneda"), dolares ? IDMonedaDolares : IDMonedaPesos);
    if (cliente && IDCliente > 0) q.bind(QStringLiteral("parte"), IDCliente);
    if (!cliente && IDProveedor > 0) q.bind(QStringLiteral("parte"), IDProveedor);
    if (aLaFecha) {
        q.bind(QStringLiteral("hasta"), FechaCorte.addDays(1));
    } else {
        // February to March 2024 reads from 1 February up to, but not including, 1 April;
        // addMonths also carries December into January of the next year.
        q.bind(QStringLiteral("desde"), QDate(Ejercicio, MesInicial, 1));
        q.bind(QStringLiteral("hasta"), QDate(Ejercicio, MesFinal, 1).addMonths(1));
    }
    q.setFetchWhole(true);
    q.open();

    QTableView *g = dolares ? ui->grdAnticiposDlls : ui->grdAnticipos;
    QuitaRenglones(g);
    ModeloRejilla *m = Modelo(g);
    const int a = inicioAnticipos(dolares);
    QList<int> filasParte;
    qint64 parteAnterior = 0, anticipoAnterior = 0;
    // The advance's balance, in pesos (a dollar advance and its
    // applications at the advance's rate, to the cent).
    qv::Currency saldo;
    qv::Rate tasa;
    // tasa is captured by reference, so this converts at the rate of the advance last begun, and
    // tasa must be set before the call. 100.00 dollars at 17.50 become 1,750.00; in the peso grid
    // the amount passes unchanged.
    const auto pesos = [&](qv::Currency c) { return dolares ? func->Redondea2Decimales(c * tasa) : c; };
    m->inicia();
    for (; !q.eof(); q.next()) {
        const qint64 parte = q.field(QStringLiteral("idparte")).asInt64();
        const qint64 anticipo = q.field(QStringLiteral("idanticipo")).asInt64();
        const QString referencia = cliente ? QStringLiteral("F ") + q.field(QStringLiteral("numfichacomp")).asString()
                                           : q.field(QStringLiteral("clavecheque")).asString() + u' ' +
                                                 q.field(QStringLiteral("numchequecomp")).asString();
        const QString nombreParte =
            q.field(QStringLiteral("numparte")).asString() + u' ' + q.field(QStringLiteral("nomparte")).asString();
        const bool nuevaParte = parte != parteAnterior;
        if (nuevaParte) {
            const int f = m->agregaFila();
            m->ponCelda(0, f, nombreParte);
            m->ponNegrita(f);
            filasParte << f;
        }
        if (nuevaParte || anticipo != anticipoAnterior) {
            const int f = m->agregaFila();
            const qv::Currency total = q.field(QStringLiteral("totalanticipo")).asCurrency();
            tasa = q.field(QStringLiteral("tipocambio")).asRate();
            m->ponCelda(0, f, fechaAnticipos(q, "fechaanticipo"));
            m->ponCelda(1, f, referencia);
            m->ponCelda(2, f, q.field(QStringLiteral("numanticipo")).asString());
            m->ponCelda(4, f, Importe(total.raw()));
            if (dolares) {
                m->ponCelda(5, f, tasa.toShortString());
                m->ponCelda(6, f, Importe(pesos(total).raw()));
            }
            saldo = pesos(total);
        }
        const int f = m->rowCount() - 1;
        if (q.field(QStringLiteral("idfactura")).asInt64() > 0) {
            // The first application shares the advance's row, whose invoice cells are still blank.
            // The next ones find the date or number filled and get a row of their own, with the
            // advance's columns empty.
            int fila = f;
            if (!m->celda(a + AFechaFac, f).trimmed().isEmpty() || !m->celda(a + AFactura, f).trimmed().isEmpty())
                fila = m->agregaFila();
            const qv::Currency aplicado = q.field(QStringLiteral("cantidadpagada")).asCurrency();
            const qv::Currency totalFac = q.field(QStringLiteral("totalpagarfac")).asCurrency();
            const qv::Currency actual = q.field(QStringLiteral("saldoapagarfac")).asCurrency();
            // The balance runs on from row to row: an advance of 1,000.00 applied as 300.00 and
            // 200.00 shows 700.00 and then 500.00. In the dollar grid it is kept in pesos, while
            // the applied and invoice amounts are written as read.
            saldo = saldo - pesos(aplicado);
            QString factura = q.field(QStringLiteral("numfaccomp")).asString();
            if (factura.trimmed().isEmpty()) factura = q.field(QStringLiteral("numfactura")).asString();
            m->ponCelda(a + AFecha, fila, fechaAnticipos(q, "fecharegistroantidet"));
            m->ponCelda(a + AAplicado, fila, Importe(aplicado.raw()));
            m->ponCelda(a + AFechaFac, fila, fechaAnticipos(q, "fechafactura"));
            m->ponCelda(a + AFactura, fila, factura);
            m->ponCelda(a + AImporteFac, fila, Importe(totalFac.raw()));
            m->ponCelda(a + ASaldoFac, fila, Importe((totalFac - aplicado).raw()));
            m->ponCelda(a + ASaldoAnticipo, fila, Importe(saldo.raw()));
            // What the invoice received beyond this application, as a positive amount: total
            // 1,000.00, applied 300.00 and current balance 500.00 give 500 + 300 - 1,000 = -200,
            // shown as 200.00.
            m->ponCelda(a + AOtros, fila, Importe(std::llabs((actual + aplicado - totalFac).raw())));
            m->ponCelda(a + AActual, fila, Importe(actual.raw()));
            m->ponCelda(a + AParte, fila, nombreParte);
        } else {
            // An advance with no invoice keeps this row to itself and shows its balance as it
            // stands.
            m->ponCelda(a + ASaldoAnticipo, f, Importe(saldo.raw()));
            m->ponCelda(a + AParte, f, nombreParte);
        }
        parteAnterior = parte, anticipoAnterior = anticipo;
    }
    if (m->rowCount() == kFijasAnticipos) m->agregaFila();
    m->termina();
    // Rows are only appended during the fill, so the row numbers noted for the party headings
    // still hold here.
    for (int fila : filasParte) UneCeldas(g, fila, 0, 4);
}

// edtFechaExit is called before FechaCorte is read for the third line, as the export does too. The
// currency symbol in the second line is that of the page in view.
QStringList TfrmRepAnticipos::TitulosImpresion() {
    edtFechaExit();
    const QString simbolo =
        func->SimboloMoneda(Dolares() ? QStringLiteral("Dólares") : QStringLiteral("Pesos")).toUpper();
    return {NombreEmpresa(),
            (EsCliente() ? QStringLiteral("REPORTE DE ANTICIPOS A CLIENTES ")
                         : QStringLiteral("REPORTE DE ANTICIPOS A PROVEEDORES ")) +
                simbolo,
            PeriodoElegido() == Periodo::ALaFecha
                ? QStringLiteral("APLICADAS A FACTURAS AL ") + FechaCorte.toString(QStringLiteral("dd/MM/yyyy"))
                : QStringLiteral("APLICADAS A FACTURAS DE  ") + func->NombreMes(RangoInicial) + QStringLiteral(" - ") +
                      func->NombreMes(RangoFinal) + QStringLiteral("  DEL  ") + QString::number(Ejercicio)};
}

void TfrmRepAnticipos::btnCancelarClick() {
    LimpiaPantalla();
}

void TfrmRepAnticipos::btnEnviarXLSClick() {
    edtFechaExit();
    const bool d = Dolares();
    const int a = inicioAnticipos(d);
    // The same columns the constructor aligns to the right; a change to one list belongs in the
    // other.
    QSet<int> importes{4, 6};
    if (d) importes << 8;
    for (int k = AImporteFac; k <= AActual; ++k) importes << a + k;
    QString nombre = (EsCliente() ? QStringLiteral("Rep. Anti. Ctes ") : QStringLiteral("Rep Anti. Prov. ")) +
                     func->SimboloMoneda(d ? QStringLiteral("Dólares") : QStringLiteral("Pesos"));
    nombre += PeriodoElegido() == Periodo::ALaFecha
                  ? QStringLiteral(" al ") + FechaCorte.toString(QStringLiteral("yyyy-MM-dd"))
                  : QStringLiteral(" %1-%2 %3")
                        .arg(func->NombreMes(RangoInicial), func->NombreMes(RangoFinal))
                        .arg(Ejercicio);
    ExportaExcel(GridActivo(), nombre, importes);
}

// The titles are built anew for each preview or print, so they match the page open at that moment.
void TfrmRepAnticipos::btnVistaPreviaClick() {
    VistaPreviaEstado(TitulosImpresion());
}

void TfrmRepAnticipos::btnImprimirClick() {
    ImprimeEstado(TitulosImpresion());
}

void TfrmRepAnticipos::btnSalirClick() {
    close();
}
