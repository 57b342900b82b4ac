/*
 * Lists the invoices of a span of months whose customer RFC fails the check for its person type,
 * and prints or exports that list. The query brings the span's invoices whatever their RFC; the
 * check runs here, row by row, and only the failures reach the grid. Preview, printing and export
 * work from the grid and do not query again, so they show what the last run left there. The period
 * is held in public fields, not typed in the window.
 */
#include "sat/TfrmVerificaRFCClientes.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/report/ReportError.h"
#include "platform/ui/Dialogs.h"
#include "platform/sheet/ReporteRejilla.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmVerificaRFCClientes.h"

TfrmVerificaRFCClientes *frmVerificaRFCClientes = nullptr;

QV_REGISTRA_VENTANA(TfrmVerificaRFCClientes, frmVerificaRFCClientes, QV_MODO(Ejercicio), QV_MODO(MesInicial),
                    QV_MODO(MesFinal))

std::function<QDate()> TfrmVerificaRFCClientes::Hoy = [] { return QDate::currentDate(); };

TfrmVerificaRFCClientes::TfrmVerificaRFCClientes(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmVerificaRFCClientes>()) {
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    connect(ui->btnEjecutar, &QPushButton::clicked, this, &TfrmVerificaRFCClientes::btnEjecutarClick);
    connect(ui->btnLimpiar, &QPushButton::clicked, this, &TfrmVerificaRFCClientes::btnLimpiarClick);
    connect(ui->btnVistaPrevia, &QPushButton::clicked, this, &TfrmVerificaRFCClientes::btnVistaPreviaClick);
    connect(ui->btnImprimir, &QPushButton::clicked, this, &TfrmVerificaRFCClientes::btnImprimirClick);
    connect(ui->btnEnviarXLS, &QPushButton::clicked, this, &TfrmVerificaRFCClientes::btnEnviarXLSClick);
    connect(ui->btnSalir, &QPushButton::clicked, this, &TfrmVerificaRFCClientes::btnSalirClick);
    FormCreate();
}

TfrmVerificaRFCClientes::~TfrmVerificaRFCClientes() {
    // The global may already point to another window of this class, which must keep its pointer.
    if (frmVerificaRFCClientes == this) frmVerificaRFCClientes = nullptr;
}

void TfrmVerificaRFCClientes::FormCreate() {
    qv::ui::Grid *g = ui->grdClientes;
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->clearCells();
    g->setColCount(numColumnas);
    // Row 0 holds the headings and row 1 is the blank row an empty list shows.
    g->setRowCount(2);
    g->setRow(0, {QStringLiteral("Tipo Cliente"), QStringLiteral("No."), QStringLiteral("Nombre"),
                  QStringLiteral("Tipo persona"), QStringLiteral("RFC"), QStringLiteral("Error"),
                  QStringLiteral("FACTURA")});
    g->setFixedRows(1);
    g->setRowHeight(0, 38);
    for (int c = 0; c < numColumnas; ++c)
        if (QTableWidgetItem *it = g->item(0, c)) it->setTextAlignment(Qt::AlignCenter);
    // Widths follow the order of Columna, as do the headings above and the values btnEjecutarClick
    // puts in each row; a new column has to be added in the same place in all of them.
    const int anchos[numColumnas] = {90, 50, 220, 78, 100, 230, 82};
    for (int c = 0; c < numColumnas; ++c) g->setColWidth(c, anchos[c]);
    g->setWordWrap(true);
}

// Shrinking to two rows drops the listed customers except the first, whose cells are then blanked,
// so the grid keeps its heading and one empty row.
void TfrmVerificaRFCClientes::DejaFilaVacia() {
    qv::ui::Grid *g = ui->grdClientes;
    g->setRowCount(2);
    for (int c = 0; c < numColumnas; ++c) g->setCell(c, 1, QString());
}

// The subquery looks through all of the customer's invoices, not just those of the period, so the
// number shown can belong to a later month. On equal dates the higher idfactura wins, and 0 stands
// for no invoice found. Both ends of the month range count: 1 to 3 takes January, February and
// March.
void TfrmVerificaRFCClientes::btnEjecutarClick() {
    // One query: the most recent invoice of each customer comes with its rows.
    QString sql = QStringLiteral(
        "SELECT f.idcliente, f.numcliente, f.nomcliente, f.rfccliente AS rfc, f.tipopersonacte AS tipopersona, "
        "f.tipocliente, COALESCE((SELECT x.numfactura FROM facturas x WHERE x.idcliente = f.idcliente "
        "ORDER BY x.fechafactura DESC, x.idfactura DESC LIMIT 1), 0) AS ultimafactura "
        "FROM vista_facturas_datos_principales f "
        "WHERE f.numcliente > 0 AND year(f.fechafactura) = :e AND month(f.fechafactura) BETWEEN :m1 AND :m2 ");
    // The three choices group by customer type first; with none of them checked the list runs by
    // name across types. The closing idfactura gives invoices of the same customer a fixed order.
    if (ui->rbRFC->isChecked())
        sql += QStringLiteral("ORDER BY f.tipocliente, f.rfccliente, f.idfactura");
    else if (ui->rbNombre->isChecked())
        sql += QStringLiteral("ORDER BY f.tipocliente, f.nomcliente, f.idfactura");
    else if (ui->rbNumero->isChecked())
        sql += QStringLiteral("ORDER BY f.tipocliente, f.numcliente, f.idfactura");
    else
        sql += QStringLiteral("ORDER BY f.nomcliente, f.idfactura");
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo, sql);
    q.bind(QStringLiteral("e"), Ejercicio);
    q.bind(QStringLiteral("m1"), MesInicial);
    q.bind(QStringLiteral("m2"), MesFinal);
    q.open();

    qv::ui::Grid *g = ui->grdClientes;
    // Only the heading stays, so the first failure added becomes row 1.
    g->setRowCount(1);
    // An earlier run may have hidden the customer type column; it is shown again before this run
    // decides.
    for (int c = 0; c < numColumnas; ++c) g->setColHidden(c, false);
    for (; !q.eof(); q.next()) {
        const QString tipoPersona = q.field(QStringLiteral("tipopersona")).asString();
        const QString rfc = q.field(QStringLiteral("rfc")).asString();
        // A valid RFC adds no row. For the others MensajeError is read just below, before the
        // check of the next invoice can change it.
        if (func->ValidaRFC(tipoPersona, rfc)) continue;
        const int r = g->addRow();
        g->setRow(r, {q.field(QStringLiteral("tipocliente")).asString(), q.field(QStringLiteral("numcliente")).asString(),
                      q.field(QStringLiteral("nomcliente")).asString(), tipoPersona, rfc, func->MensajeError,
                      QString::number(q.field(QStringLiteral("ultimafactura")).asInt64())});
        g->resizeRowToContents(r);
    }
    // A count of 1 means that only the heading is left: nothing failed.
    if (g->rowCount() == 1) DejaFilaVacia();
    // With a single customer type, or none, the column would tell the rows apart in nothing.
    if (func->CuentaTiposCliente() <= 1) g->setColHidden(colTipoCliente, true);
}

// Clears the rows only: a column hidden by the last run stays hidden until the next one.
void TfrmVerificaRFCClientes::btnLimpiarClick() {
    DejaFilaVacia();
}

// Built anew for each preview or printing, so the print date and the company name are those of
// that moment.
std::unique_ptr<ReporteRejilla> TfrmVerificaRFCClientes::Reporte() {
    auto r = std::make_unique<ReporteRejilla>(
        *ui->grdClientes, 1,
        QStringList{ReporteRejilla::lineaFechaImpresion(Hoy()), dbmAdministrativo->RazonSocial.toUpper(),
                    QStringLiteral("LISTADO DE CLIENTES")});
    return r;
}

void TfrmVerificaRFCClientes::btnVistaPreviaClick() {
    // The report is a temporary that lives until vistaPrevia returns, so the preview must not need
    // it afterwards.
    ReporteRejilla::conAviso([&] { Reporte()->vistaPrevia(this); });
}

void TfrmVerificaRFCClientes::btnImprimirClick() {
    ReporteRejilla::conAviso([&] { Reporte()->imprime(this); });
}

void TfrmVerificaRFCClientes::btnEnviarXLSClick() {
    const QString archivo = ReporteRejilla::archivoParaGuardar(this, QStringLiteral("VERIFICACION RFC CLIENTES.xlsx"),
                                                               QStringLiteral("Libro de Excel (*.xlsx)"),
                                                               QStringLiteral("xlsx"));
    // An empty name means there is no file to write, and the export ends without a message.
    if (archivo.isEmpty()) return;
    // Exports the grid directly, without Reporte(), so the date, company and title lines set there
    // are not passed along.
    ReporteRejilla::conAviso([&] { ReporteRejilla::exportaExcel(*ui->grdClientes, archivo, {}); });
}

void TfrmVerificaRFCClientes::btnSalirClick() {
    close();
}
