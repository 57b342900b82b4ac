/*
 * Fills one accounting window: a period is read from the year and month boxes, a stored procedure
 * supplies the invoice list, and a query over the accounting movements supplies the entry.
 * Everything starts in btnEjecutarClick, which needs a valid period first, because the loads, the
 * print headings and the workbook names share Ejercicio and Mes. The entry is held in two grids,
 * one to view and print and a hidden copy that goes to the workbook. Grid layout is set once at
 * construction, and later runs replace the rows.
 */
#include "accounting/supervision/TfrmSupervisionVentas.h"

#include "accounting/supervision/ListaFacturas.h"
#include "accounting/supervision/PolizaRejilla.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tstp.h"
#include "platform/db/Query.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmSupervisionVentas.h"

#include <QTableView>

TfrmSupervisionVentas *frmSupervisionVentas = nullptr;

QV_REGISTRA_VENTANA(TfrmSupervisionVentas, frmSupervisionVentas, QV_MODO(TipoDocumento))

namespace {
// Numbering starts at 1 because column 0 carries the row labels, so CLIENTE is 8 and the grid has
// nine columns. A new column also has to be added to the headings, the count and the widths in
// FormCreate, and to the amounts passed in CargarFacturas.
enum { FECHA = 1, FACTURA, IMPORTE, IVA, RETIVA, RETISR, TOTAL, CLIENTE };
}

TfrmSupervisionVentas::TfrmSupervisionVentas(QWidget *parent)
    : MarcoReporte(parent), ui(std::make_unique<Ui::TfrmSupervisionVentas>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    qv::ui::onEnter(u->edtEjercicio, [u] { u->edtMes->setFocus(); });
    connect(u->edtMes, &QLineEdit::editingFinished, this, [this] { edtMesExit(); });
    qv::ui::onEnter(u->edtMes, [this] { edtMesKeyPress(); });
    connect(u->btnEjecutar, &QPushButton::clicked, this, &TfrmSupervisionVentas::btnEjecutarClick);
    // The titles are built inside the lambda, at the click, so they carry the period held then and
    // not the one from construction.
    connect(u->btnVistaPrevia, &QPushButton::clicked, this, [this] { VistaPrevia(ui->grdVentas, titulos()); });
    connect(u->btnImprimir, &QPushButton::clicked, this, [this] { Imprime(ui->grdVentas, titulos()); });
    connect(u->btnVistaPrevia2, &QPushButton::clicked, this, [this] { VistaPrevia(ui->grdPolVentas, titulos()); });
    connect(u->btnImprimir2, &QPushButton::clicked, this, [this] { Imprime(ui->grdPolVentas, titulos()); });
    connect(u->btnEnviarXLSRep, &QPushButton::clicked, this, &TfrmSupervisionVentas::btnEnviarXLSRepClick);
    connect(u->btnEnviarXLS, &QPushButton::clicked, this, &TfrmSupervisionVentas::btnEnviarXLSClick);
    connect(u->btnSalir, &QPushButton::clicked, this, &QWidget::close);
    // "Limpiar pantalla" empties the list and the entry to their headings.
    connect(u->btnLimpiar, &QPushButton::clicked, this, [this] {
        for (QTableView *g : {ui->grdVentas, ui->grdPolVentas, ui->grdPolVentasImp}) DejaRenglonVacio(g);
        ui->edtEjercicio->setFocus();
    });
    // Has to come after setupUi, since it works on the grids created there.
    FormCreate();
}

TfrmSupervisionVentas::~TfrmSupervisionVentas() = default;

void TfrmSupervisionVentas::FormCreate() {
    const QString empresa = dbmAdministrativo->RazonSocial.toUpper();
    const char *const encabezados[] = {"",         "FECHA",    "FACTURA No.", "IMPORTE", "IVA",
                                       "RET. IVA", "RET. ISR", "TOTAL",       "CLIENTE"};
    QList<Encabezado> lista;
    for (int c = 0; c < 9; ++c) lista << Encabezado{0, c, QString::fromUtf8(encabezados[c])};
    ModeloRejilla *v =
        PreparaRejilla(ui->grdVentas, 9, 1, QString(), QString(), lista, {25, 90, 90, 90, 85, 85, 85, 90, 0});
    // Hidden but still filled: grdVentasSelectCell reads the customer's text from this column to
    // show it in lblCliente.
    ui->grdVentas->setColumnHidden(CLIENTE, true);
    v->alineacion.insert(FACTURA, Qt::AlignHCenter);
    for (int c = IMPORTE; c <= CLIENTE; ++c) v->alineacion.insert(c, Qt::AlignRight);
    ListaFacturas::PonBordes(*this, ui->grdVentas, FilasTotales);
    for (QTableView *g : {ui->grdPolVentas, ui->grdPolVentasImp}) {
        PolizaRejilla::PreparaResumen(*this, g, empresa, QStringLiteral("PÓLIZA DE VENTAS"));
    }
    // A Qt view gets a new selection model when its model is replaced, so this connection belongs
    // after the grid has been prepared. Replacing the model later would leave lblCliente without
    // updates.
    connect(ui->grdVentas->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &i) { grdVentasSelectCell(i.row()); });
}

void TfrmSupervisionVentas::FormShow() {
    // A document type set before the window is shown is kept; the default fills in only an empty
    // one.
    if (TipoDocumento.isEmpty()) TipoDocumento = QStringLiteral("Factura");
    ui->edtEjercicio->setFocus();
}

void TfrmSupervisionVentas::edtMesExit() {
    LeeMes(ui->edtMes, ui->edtNomMes);
}

// Reads the month itself before running, so the result does not depend on the box losing focus.
// The click goes through the button, so a disabled button runs nothing.
void TfrmSupervisionVentas::edtMesKeyPress() {
    LeeMes(ui->edtMes, ui->edtNomMes);
    ui->btnEjecutar->click();
}

void TfrmSupervisionVentas::btnEjecutarClick() {
    // An empty or impossible period is refused before anything is shown.
    if (!LeePeriodo(ui->edtEjercicio, ui->edtMes)) return;
    CargarFacturas();
    const QString titulo = QStringLiteral("PÓLIZA DE VENTAS %1 %2").arg(NombreMesMayus(Mes)).arg(Ejercicio);
    PonTitulo(ui->grdPolVentas, titulo);
    PonTitulo(ui->grdPolVentasImp, titulo);
    CargarPolizaVentas();
    qv::ui::message(QStringLiteral("Póliza generada exitosamente"));
}

// The procedure takes a month range; giving Mes at both ends limits it to one month. It also
// receives the branch, while the entry query covers the whole company, so the two grids can show
// different sums.
void TfrmSupervisionVentas::CargarFacturas() {
    ListaFacturas lista(*this, ui->grdVentas, QStringLiteral("Total por Cliente"));
    lista.Inicia();
    qv::db::StoredProc &sp = stp->RepFacturasVta;
    sp.close();
    sp.setParam(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
    sp.setParam(QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal);
    sp.setParam(QStringLiteral("pEjercicio"), Ejercicio);
    sp.setParam(QStringLiteral("pMesIni"), Mes);
    sp.setParam(QStringLiteral("pMesFin"), Mes);
    sp.execute();
    qv::db::MemTable &r = sp.rows();
    for (r.first(); !sp.eof(); sp.next()) {
        // Reads the customer id and the amounts as 64-bit integers, so no floating-point value
        // enters the totals here.
        const auto num = [&sp](const char *c) { return sp.field(QString::fromLatin1(c)).asInt64(); };
        // The five amounts go in the order of the columns IMPORTE to TOTAL; swapping two would put
        // them under the wrong heading.
        lista.Factura(num("idcliente"),
                      sp.field(QStringLiteral("numcliente")).asString() + QStringLiteral("   ") +
                          sp.field(QStringLiteral("nomcliente")).asString(),
                      sp.field(QStringLiteral("fechafactura")).asDate().toString(QStringLiteral("dd/MM/yyyy")),
                      sp.field(QStringLiteral("numfactura")).asString(),
                      {num("subtotal"), num("iva"), num("retiva"), num("retisr"), num("totalpagar")});
    }
    sp.close();
    // The last customer's totals are written even for an empty month.
    FilasTotales = lista.Termina(QStringLiteral("Total de Ventas"), QString());
}

// Static and fed by its arguments, so it can fill an entry grid without an open window. The join
// is an inner one: a movement whose iddocumento matches no invoice is left out.
void TfrmSupervisionVentas::LlenaPolizaVentas(qv::db::Connection &cnn, int idEmpresa, int ejercicio, int mes,
                                              ModeloRejilla &m) {
    // The movements of issuing the month's customer invoices (no reference
    // document: collecting posts with the payment as reference), of every
    // branch of the company.
    const QString consulta = PolizaRejilla::ConsultaResumen(
        QStringLiteral("FROM contabilidad conta JOIN facturas fac ON fac.idfactura = conta.iddocumento "
                       "WHERE conta.idempresa = :e AND conta.ejercicio = :y AND conta.mes = :m "
                       "AND conta.documento = 'Fac' AND conta.documentoref = '' AND fac.tipofactura = 'Cliente'"));
    qv::db::Query q(cnn, consulta);
    q.bind(QStringLiteral("e"), idEmpresa);
    q.bind(QStringLiteral("y"), ejercicio);
    q.bind(QStringLiteral("m"), mes);
    q.open();
    PolizaRejilla::LlenaResumen(m, q);
}

void TfrmSupervisionVentas::CargarPolizaVentas() {
    LlenaPolizaVentas(dbmAdministrativo->cnnAdministrativo, dbmAdministrativo->IDEmpresa, Ejercicio, Mes,
                      *Modelo(ui->grdPolVentas));
    // The hidden twin used for the workbook holds the same rows.
    ModeloRejilla *origen = Modelo(ui->grdPolVentas);
    ModeloRejilla *gemelo = Modelo(ui->grdPolVentasImp);
    // The copy's rows are changed between inicia and termina. Trimming to three keeps its title
    // rows and drops those of the previous run, which would otherwise pile up.
    gemelo->inicia();
    gemelo->recorta(3);
    // Starts at 3 to skip the titles the copy already has. With ten rows in the source, rows 3 to
    // 9 are copied; with three, none are.
    for (int f = 3; f < origen->rowCount(); ++f) {
        const int n = gemelo->agregaFila();
        // Cells are addressed column first, then row, the reverse of Qt's own index order.
        for (int c = 0; c < origen->columnCount(); ++c) gemelo->ponCelda(c, n, origen->celda(c, f));
        gemelo->ponNegrita(n, origen->esNegrita(f), origen->esSubrayada(f));
    }
    gemelo->termina();
}

void TfrmSupervisionVentas::grdVentasSelectCell(int fila) {
    ModeloRejilla *m = Modelo(ui->grdVentas);
    // Qt reports row -1 when no cell is current, for example after the grid is emptied; the label
    // then keeps its last text.
    if (fila >= 0 && fila < m->rowCount()) ui->lblCliente->setText(m->celda(CLIENTE, fila));
}

QStringList TfrmSupervisionVentas::titulos() const {
    return {QStringLiteral("SUPERVISIÓN DE VENTAS"),
            QStringLiteral("EJERCICIO: %1    MES: %2").arg(Ejercicio).arg(Mes)};
}

void TfrmSupervisionVentas::btnEnviarXLSRepClick() {
    ExportaExcel(ui->grdVentas, QStringLiteral("REPORTE DE VENTAS %1 %2").arg(NombreMesMayus(Mes)).arg(Ejercicio),
                 {IMPORTE, IVA, RETIVA, RETISR, TOTAL});
}

void TfrmSupervisionVentas::btnEnviarXLSClick() {
    // Exports the hidden copy, so a change made to the visible entry alone does not reach the
    // workbook.
    ExportaExcel(ui->grdPolVentasImp, QStringLiteral("PÓLIZA DE VENTAS %1 %2").arg(NombreMesMayus(Mes)).arg(Ejercicio),
                 {PolizaRejilla::PARCIAL, PolizaRejilla::DEBE, PolizaRejilla::HABER});
}
