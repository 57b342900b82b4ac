/*
 * Shows the credit notes applied to invoices of customers or of suppliers, as TipoPersona says,
 * party by party with totals. The option handlers turn the radio buttons into IDMoneda, IDCliente
 * and IDProveedor, where 0 means no filter; for a single party a search window opens and its
 * answer comes back through RecibeCliente or RecibeProveedor. btnEjecutarClick checks the options,
 * fixes the period and its text and calls MostrarNotas, which reads the notes and fills the grid.
 * The printed titles and the file name take their currency symbol from IDMoneda.
 */
#include "reports/TfrmRepNotas.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "parties/TfrmBusquedaClientes.h"
#include "parties/TfrmBusquedaProveedores.h"
#include "platform/db/Query.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmRepNotas.h"

#include <QTableView>
#include <algorithm>

TfrmRepNotas *frmRepNotas = nullptr;

QV_REGISTRA_VENTANA(TfrmRepNotas, frmRepNotas, QV_MODO(TipoPersona))

namespace {
// Marks the searches opened from this window; both Recibe methods ignore an answer that carries
// another origin.
const QString kOrigenNotas = QStringLiteral("RepNotas");
// The statement's titles and headings take up rows 0 to 3, which the border rule boxes whole.
constexpr int kFijasNotas = 4;
// The order is that of the headings given to PreparaEstado, so a new column has to be added in
// both places. ColParte is the hidden ninth column: it has a heading but no width in the list.
enum { ColFechaNota, ColNota, ColSuc, ColImporteNota, ColFechaFac, ColFactura, ColImporteFac, ColSaldo, ColParte };
}  // namespace

TfrmRepNotas::TfrmRepNotas(QWidget *parent) : MarcoEstados(parent), ui(std::make_unique<Ui::TfrmRepNotas>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    Controles c = ControlesDe(u, u->lblProveedor, {u->grdNotaporCred});
    c.enterPropio = true;
    Conecta(c);
    PreparaMeses(this, u);
    for (QRadioButton *r : {u->rbNacionales, u->rbExtranjeras})
        connect(r, &QRadioButton::clicked, this, [this] { rgpTipoMonedaClick(); });
    // Both ids are looked up once, here, because rgpTipoMonedaClick only picks between them.
    if (func) {
        IDMonedaPesos = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
        IDMonedaDolares = func->IDMonedaPorTipo(QStringLiteral("Dólares"));
    }
    ModeloRejilla *m = PreparaEstado(
        u->grdNotaporCred, QStringLiteral("REPORTE DE NOTAS DE CREDITO APLICADAS A FACTURAS"),
        {QStringLiteral("FECHA N.C."), QStringLiteral("NOTA CRÉDITO"), QStringLiteral("SUC"),
         QStringLiteral("IMPORTE N.CREDITO"), QStringLiteral("FECHA FACTURA"), QStringLiteral("APLICADA A FAC."),
         QStringLiteral("IMPORTE FACTURA"), QStringLiteral("SALDO  X POR FACTURA"), QStringLiteral("NOMPROVEEDOR")},
        {80, 80, 80, 100, 80, 80, 80, 80});
    for (int col : {ColFechaNota, ColNota, ColSuc, ColFechaFac, ColFactura}) m->alineacion.insert(col, Qt::AlignCenter);
    for (int col : {ColImporteNota, ColImporteFac, ColSaldo}) m->alineacion.insert(col, Qt::AlignRight);
    // Rows 0-3 boxed; the grand total's amounts ruled above.
    PonBordes(u->grdNotaporCred, [m](int col, int fila) {
        if (fila < kFijasNotas) return int(Todos);
        const bool importe = col == ColImporteNota || col == ColImporteFac || col == ColSaldo;
        // The last row is asked of the model at each call, so the rule finds the grand total
        // however many rows a run leaves. With 20 rows in the grid, row 19 is ruled above in
        // columns 3, 6 and 7.
        return importe && fila == m->rowCount() - 1 ? int(Arriba) : 0;
    });
}

TfrmRepNotas::~TfrmRepNotas() {
    if (frmRepNotas == this) frmRepNotas = nullptr;
}

bool TfrmRepNotas::EsProveedor() const {
    // Blanks at the ends and case are ignored; whatever is not PROVEEDOR is treated as a customer.
    return TipoPersona.trimmed().toUpper() == QLatin1String("PROVEEDOR");
}

// Puts the options at their defaults. setChecked does not emit clicked, so each handler is called
// by hand after its button; otherwise IDMoneda and the party ids would keep their earlier values.
void TfrmRepNotas::FormShow() {
    auto *u = ui.get();
    FechaCorte = Hoy();
    u->edtFecha->setText(FechaCorte.toString(QStringLiteral("dd/MM/yyyy")));
    u->rbPorPeriodo->setChecked(true);
    rgpTipoPeriodoClick();
    u->rbGeneral->setChecked(true);
    // With rbGeneral checked this only clears the party ids and opens no search window.
    rgpTipoReporteClick();
    u->rbNacionales->setChecked(true);
    rgpTipoMonedaClick();
    u->PageControl->setCurrentWidget(u->tbsporNota);
    // The title set by the constructor does not say whose notes they are; for suppliers it is
    // rewritten here in row 1, and avisaFilas announces that row as changed.
    if (EsProveedor()) {
        ModeloRejilla *m = Modelo(u->grdNotaporCred);
        m->ponCelda(0, 1, QStringLiteral("REPORTE DE NOTAS DE CREDITO APLICADAS A FACTURAS DE PROVEEDORES"));
        m->avisaFilas(1, 1);
    }
    u->edtInicial->setFocus();
}

MarcoEstados::Periodo TfrmRepNotas::PeriodoElegido() const {
    if (ui->rbPorPeriodo->isChecked()) return Periodo::PorPeriodo;
    if (ui->rbALaFecha->isChecked()) return Periodo::ALaFecha;
    return Periodo::Ninguno;
}

void TfrmRepNotas::rgpTipoMonedaClick() {
    // With neither button checked the id is 0, which MostrarNotas takes as no filter;
    // btnEjecutarClick asks for one of the two before it gets that far.
    IDMoneda = ui->rbNacionales->isChecked() ? IDMonedaPesos : ui->rbExtranjeras->isChecked() ? IDMonedaDolares : 0;
}

void TfrmRepNotas::rgpTipoPeriodoClick() {
    MuestraPanel();
}

void TfrmRepNotas::rgpTipoReporteClick() {
    if (!ui->rbIndividual->isChecked()) {
        // The label keeps its text; the run covers every party again.
        IDProveedor = IDCliente = 0;
        return;
    }
    const QString empresa = dbmAdministrativo->RazonSocial.toUpper();
    const QString simbolo = func->SimboloMoneda(func->TipoMonedaPorID(IDMoneda)).toUpper();
    if (EsProveedor()) {
        auto *b = new TfrmBusquedaProveedores(this);
        frmBusquedaProveedores = b;
        // Origen comes back with the answer, where RecibeProveedor tests it; this method does not
        // wait for the choice.
        b->Origen = kOrigenNotas;
        b->TipoProveedor = TipoProveedor;
        b->IDMoneda = IDMoneda;
        b->show();
        b->setWindowTitle(empresa + QStringLiteral("  -  BÚSQUEDA DE PROVEEDORES ") + TipoProveedor.toUpper() + u' ' +
                          simbolo);
        return;
    }
    auto *b = new TfrmBusquedaClientes(this);
    frmBusquedaClientes = b;
    b->Origen = kOrigenNotas;
    b->IDMoneda = IDMoneda;
    b->setWindowTitle(empresa + QStringLiteral("  -  BÚSQUEDA DE CLIENTES ") + u' ' + simbolo);
    b->show();
}

void TfrmRepNotas::RecibeCliente(const ClienteDevuelto &c) {
    if (c.origen != kOrigenNotas) return;
    // An id of 0 or less means that nobody was chosen: it is stored as 0, which lifts the customer
    // filter, and the label is emptied.
    IDCliente = std::max(0, c.idCliente);
    // The customer's own currency, if the row brings it, replaces the one taken from the radio
    // buttons, so the query, the titles and the file name follow the customer.
    if (c.fila.contains(QStringLiteral("idmoneda"))) IDMoneda = c.fila.value(QStringLiteral("idmoneda")).toInt();
    ui->lblProveedor->setText(c.idCliente > 0 ? QString::number(c.numCliente) + QStringLiteral("  ") + c.nomCliente
                                              : QString());
    show();
}

void TfrmRepNotas::RecibeProveedor(const ProveedorDevuelto &p) {
    if (p.origen != kOrigenNotas) return;
    IDProveedor = std::max(0, p.idProveedor);
    // Here the currency comes in a field of its own; 0 leaves IDMoneda as it was.
    if (p.idMoneda > 0) IDMoneda = p.idMoneda;
    ui->lblProveedor->setText(
        p.idProveedor > 0 ? QString::number(p.numProveedor) + QStringLiteral("  ") + p.nomProveedor : QString());
    show();
}

void TfrmRepNotas::btnEjecutarClick() {
    auto *u = ui.get();
    // Each check puts the focus on the group that lacks a choice and returns before the grid is
    // touched, so the previous list stays in view.
    if (!u->rbGeneral->isChecked() && !u->rbIndividual->isChecked()) {
        qv::ui::message(QStringLiteral("Debe seleccionar un tipo de reporte"));
        u->rbGeneral->setFocus();
        return;
    }
    if (!u->rbNacionales->isChecked() && !u->rbExtranjeras->isChecked()) {
        qv::ui::message(QStringLiteral("Debe seleccionar un tipo de moneda"));
        u->rbNacionales->setFocus();
        return;
    }
    // The cut-off date and the range are used only once this has passed.
    if (!ValidaPeriodo()) return;
    const auto mes = [](int m) { return func->NombreMes(m).toUpper(); };
    if (PeriodoElegido() == Periodo::ALaFecha) {
        // A cut-off of 15/03/2024 gives the year 2024, month 3 at both ends and "AL 15 DE MARZO DE
        // 2024"; a range from January to March gives "DE ENERO A MARZO DE 2024".
        Ejercicio = FechaCorte.year(), MesInicial = FechaCorte.month(), MesFinal = FechaCorte.month();
        TextoPeriodo = QStringLiteral("AL %1 DE %2 DE %3").arg(FechaCorte.day()).arg(mes(MesInicial)).arg(Ejercicio);
    } else {
        MesInicial = RangoInicial, MesFinal = RangoFinal;
        TextoPeriodo = QStringLiteral("DE %1 A %2 DE %3").arg(mes(MesInicial), mes(MesFinal)).arg(Ejercicio);
    }
    PonTituloEstado(u->grdNotaporCred, TextoPeriodo);
    MostrarNotas();
}

void TfrmRepNotas::MostrarNotas() {
    const bool proveedor = EsProveedor();
    // One read of the note applications of the company and branch, values
    // bound; the party's number and name go into the hidden column.
    QString sql = QStringLiteral(
        "SELECT idcliente, idproveedor, numcliente, numproveedor, nomproveedor, nomcliente, numfaccomp, numfactura, "
        "serie, fechafactura, totalpagar, fecharegistro, cantidadpagada, numnota, clavesucursalcomp "
        "FROM vista_facturas_cobros_pagos WHERE idempresa = :e AND idsucursal = :s AND formapago = :nota "
        "AND tipofactura = :tipo AND estadoregistropago <> :cancelado");
    // Each optional condition is added here and bound further down under the same test. The two
    // lists must stay in step, or a parameter would lack its value or a value its parameter.
    if (IDProveedor > 0) sql += QStringLiteral(" AND idproveedor = :prov");
    if (IDCliente > 0) sql += QStringLiteral(" AND idcliente = :cte");
    if (IDMoneda > 0) sql += QStringLiteral(" AND idmoneda = :moneda");
    const bool aLaFecha = PeriodoElegido() == Periodo::ALaFecha;
    sql += aLaFecha ? QStringLiteral(" AND fecharegistro < :hasta")
                    : QStringLiteral(" AND fecharegistro >= :desde AND fecharegistro < :hasta");
    // The party leads the order because the loop below closes a party as soon as the id changes,
    // so its notes must lie together. The number after the name keeps apart two parties with the
    // same name.
    sql += proveedor ? QStringLiteral(
                           " ORDER BY nomproveedor, numproveedor, clavesucursalcomp, fecharegistro, "
                           "idfacturaregistro")
                     : QStringLiteral(
                           " ORDER BY nomcliente, numcliente, clavesucursalcomp, fecharegistro, "
                           "idfacturaregistro");
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo, sql);
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    q.bind(QStringLiteral("nota"), QStringLiteral("Nota"));
    // TipoPersona is itself the value sought in tipofactura, besides choosing the party columns
    // through EsProveedor.
    q.bind(QStringLiteral("tipo"), TipoPersona);
    q.bind(QStringLiteral("cancelado"), QStringLiteral("Cancelado"));
    if (IDProveedor > 0) q.bind(QStringLiteral("prov"), IDProveedor);
    if (IDCliente > 0) q.bind(QStringLiteral("cte"), IDCliente);
    if (IDMoneda > 0) q.bind(QStringLiteral("moneda"), IDMoneda);
    if (aLaFecha) {
        // The bound is excluded, so the day after the cut-off lets the whole cut-off day in:
        // 15/03/2024 binds 16/03/2024. There is no lower bound in this case.
        q.bind(QStringLiteral("hasta"), FechaCorte.addDays(1));
    } else {
        q.bind(QStringLiteral("desde"), QDate(Ejercicio, MesInicial, 1));
        // January to March 2024 binds 01/01/2024 and 01/04/2024; with December as the last month,
        // addMonths goes on to 1 January of the next year.
        q.bind(QStringLiteral("hasta"), QDate(Ejercicio, MesFinal, 1).addMonths(1));
    }
    q.setFetchWhole(true);
    q.open();

    QTableView *g = ui->grdNotaporCred;
    QuitaRenglones(g);
    ModeloRejilla *m = Modelo(g);
    const QString parteId = proveedor ? QStringLiteral("idproveedor") : QStringLiteral("idcliente");
    QList<int> filasParte;
    // The sums are kept as the whole numbers that raw() gives, so adding them rounds nothing, and
    // Importe turns them into text. While anterior is 0 no party is open.
    qint64 anterior = 0, notasParte = 0, facturasParte = 0, notas = 0, facturas = 0, saldos = 0;
    // Closes the current party: writes its two sums and sets them to zero for the next one. The
    // grand totals are gathered separately and are not touched.
    const auto totalParte = [&] {
        const int f = m->agregaFila();
        m->ponCelda(ColSuc, f, QStringLiteral("TOTALES"));
        m->ponCelda(ColImporteNota, f, Importe(notasParte));
        m->ponCelda(ColImporteFac, f, Importe(facturasParte));
        m->ponNegrita(f, true, true);
        notasParte = facturasParte = 0;
    };
    m->inicia();
    for (; !q.eof(); q.next()) {
        const qint64 parte = q.field(parteId).asInt64();
        const QString nombre =
            q.field(proveedor ? QStringLiteral("nomproveedor") : QStringLiteral("nomcliente")).asString();
        const QString numero =
            q.field(proveedor ? QStringLiteral("numproveedor") : QStringLiteral("numcliente")).asString();
        // A new id closes the party before it, if there was one, and opens a row with the new
        // name. Notes of parties 7, 7 and 9 give: name, two notes, totals, name, one note, totals.
        if (parte != anterior) {
            if (anterior > 0) totalParte();
            const int f = m->agregaFila();
            m->ponCelda(0, f, nombre);
            m->ponNegrita(f);
            filasParte << f;
            anterior = parte;
        }
        const qint64 aplicado = q.field(QStringLiteral("cantidadpagada")).asCurrency().raw();
        const qint64 total = q.field(QStringLiteral("totalpagar")).asCurrency().raw();
        const int f = m->agregaFila();
        m->ponCelda(ColFechaNota, f,
                    q.field(QStringLiteral("fecharegistro")).asDate().toString(QStringLiteral("dd/MM/yyyy")));
        m->ponCelda(ColNota, f, q.field(QStringLiteral("numnota")).asString());
        m->ponCelda(ColSuc, f, q.field(QStringLiteral("clavesucursalcomp")).asString());
        m->ponCelda(ColImporteNota, f, Importe(aplicado));
        m->ponCelda(ColFechaFac, f,
                    q.field(QStringLiteral("fechafactura")).asDate().toString(QStringLiteral("dd/MM/yyyy")));
        QString factura = q.field(QStringLiteral("numfaccomp")).asString();
        // numfaccomp is preferred; when it is blank the number is put together, so that series A
        // and number 120 show as A120.
        if (factura.trimmed().isEmpty())
            factura = q.field(QStringLiteral("serie")).asString() + q.field(QStringLiteral("numfactura")).asString();
        m->ponCelda(ColFactura, f, factura);
        m->ponCelda(ColImporteFac, f, Importe(total));
        // The balance is worked out from this row alone: an invoice of 1,000.00 with 200.00
        // applied shows 800.00.
        m->ponCelda(ColSaldo, f, Importe(total - aplicado));
        // Only the rows of notes carry the party here; name rows and total rows leave this cell
        // unwritten.
        m->ponCelda(ColParte, f, numero + QStringLiteral("  ") + nombre);
        notasParte += aplicado, facturasParte += total;
        notas += aplicado, facturas += total, saldos += total - aplicado;
    }
    // No later party follows to close the last one, so it is closed here. If nothing was read,
    // anterior is still 0 and the grid gets just the grand total row.
    if (anterior > 0) totalParte();
    const int f = m->agregaFila();
    m->ponCelda(ColNota, f, QStringLiteral("TOTALES"));
    m->ponCelda(ColImporteNota, f, Importe(notas));
    m->ponCelda(ColImporteFac, f, Importe(facturas));
    m->ponCelda(ColSaldo, f, Importe(saldos));
    m->ponNegrita(f, true, true);
    m->termina();
    // The name rows were noted during the loop and are joined only now, after termina, when all
    // the rows have been added.
    for (int fila : filasParte) UneFila(g, fila, ColParte);
}

QString TfrmRepNotas::Simbolo() const {
    return func->SimboloMoneda(func->TipoMonedaPorID(IDMoneda));
}

// Preview and print share these three lines and differ only in the wording before the date, which
// each passes in.
QStringList TfrmRepNotas::TitulosImpresion(const QString &prefijoFecha) {
    edtFechaExit();
    return {NombreEmpresa(),
            (EsProveedor() ? QStringLiteral("NOTAS DE CREDITO DE PROVEEDORES ")
                           : QStringLiteral("NOTAS DE CREDITO DE CLIENTES ")) +
                Simbolo(),
            LineaPeriodo(prefijoFecha)};
}

void TfrmRepNotas::btnCancelarClick() {
    LimpiaPantalla();
}

void TfrmRepNotas::btnEnviarXLSClick() {
    edtFechaExit();
    // The file name tells suppliers from customers and ends in the currency symbol, so lists in
    // pesos and in dollars do not share a name.
    ExportaExcel(ui->grdNotaporCred,
                 NombreArchivo(EsProveedor() ? QStringLiteral("NC Prov") : QStringLiteral("NC Ctes"), QString()) +
                     u' ' + Simbolo(),
                 {ColImporteNota, ColImporteFac, ColSaldo});
}

void TfrmRepNotas::btnVistaPreviaClick() {
    VistaPreviaEstado(TitulosImpresion(QStringLiteral("PERIODO AL ")));
}

void TfrmRepNotas::btnImprimirClick() {
    ImprimeEstado(TitulosImpresion(QStringLiteral("PERIODO  AL  ")));
}

void TfrmRepNotas::btnSalirClick() {
    close();
}
