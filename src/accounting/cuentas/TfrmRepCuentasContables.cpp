/*
 * Builds the chart of accounts as a three-column table in the Grid model and offers it as an Excel
 * workbook, a preview or a printout. LlenaReporte refills the model each time the program shows
 * the window and at each click on a report type, after encabezados has reset it to its heading
 * rows. The outputs read that same model instead of querying again, so they carry the rows and the
 * order on screen.
 */
#include "accounting/cuentas/TfrmRepCuentasContables.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/report/DataConnection.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/report/TemplatePath.h"
#include "platform/sheet/ExcelExport.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Modal.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmRepCuentasContables.h"

#include <QHeaderView>
#include <QPrintDialog>
#include <QPrinter>
#include <QShowEvent>
#include <QStandardItemModel>

TfrmRepCuentasContables *frmRepCuentasContables = nullptr;

QV_REGISTRA_VENTANA(TfrmRepCuentasContables, frmRepCuentasContables)

namespace {

// Takes the date from func's clock when one is set and from the system otherwise. The heading, the
// file name and the report parameter all use it, so they agree.
QDate hoy() {
    return func && func->Reloj ? func->Reloj() : QDate::currentDate();
}

// Makes a bold, read-only cell. The caller hands it to appendRow, which gives the model ownership,
// so it is never deleted here.
QStandardItem *celda(const QString &texto, Qt::Alignment alinea = Qt::AlignLeft | Qt::AlignVCenter,
                     bool amarilla = false) {
    auto *c = new QStandardItem(texto);
    c->setEditable(false);
    c->setTextAlignment(alinea);
    QFont f = c->font();
    f.setBold(true);
    c->setFont(f);
    if (amarilla) c->setBackground(QColor(Qt::yellow));
    return c;
}

}  // namespace

TfrmRepCuentasContables::TfrmRepCuentasContables(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmRepCuentasContables>()) {
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    // The window is the model's parent and deletes it; the view only refers to it.
    Grid = new QStandardItemModel(0, 3, this);
    ui->grdCuentas->setModel(Grid);
    ui->grdCuentas->horizontalHeader()->setVisible(false);
    // clicked fires for the user's clicks but not for setChecked, so FormShow's preselection does
    // not fill the report a second time.
    connect(ui->rbPorRubro, &QRadioButton::clicked, this, [this] { rgpTipoReporteClick(); });
    connect(ui->rbPorCuentaMayor, &QRadioButton::clicked, this, [this] { rgpTipoReporteClick(); });
    connect(ui->btnEnviarXLS, &QPushButton::clicked, this, [this] { btnEnviarXLSClick(); });
    connect(ui->btnVistaPrevia, &QPushButton::clicked, this, [this] { btnVistaPreviaClick(); });
    connect(ui->btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    connect(ui->btnSalir, &QPushButton::clicked, this, &QWidget::close);
    FormCreate();
}

TfrmRepCuentasContables::~TfrmRepCuentasContables() {
    if (frmRepCuentasContables == this) frmRepCuentasContables = nullptr;
}

void TfrmRepCuentasContables::encabezados() {
    // clear() removes the columns along with the rows, so the column count, spans and widths are
    // all set up again after it.
    Grid->clear();
    Grid->setColumnCount(3);
    const Qt::Alignment centro = Qt::AlignCenter;
    Grid->appendRow({celda(dbmAdministrativo->RazonSocial.toUpper() + QStringLiteral("      Fecha Imp. ") +
                               hoy().toString(QStringLiteral("dd/MM/yyyy")),
                           centro, true),
                     celda({}, centro, true), celda({}, centro, true)});
    Grid->appendRow(
        {celda(QStringLiteral("CATÁLOGO DE CUENTAS"), centro, true), celda({}, centro, true), celda({}, centro, true)});
    Grid->appendRow({celda(QStringLiteral("CTA"), centro, true), celda(QStringLiteral("SUB CTA"), centro, true),
                     celda(QStringLiteral("NOMBRE"), centro, true)});
    // Old spans are dropped before the company line and the report name are stretched over the
    // three columns; the third row keeps its separate column names.
    ui->grdCuentas->clearSpans();
    ui->grdCuentas->setSpan(0, 0, 1, 3);
    ui->grdCuentas->setSpan(1, 0, 1, 3);
    ui->grdCuentas->setColumnWidth(0, 50);
    ui->grdCuentas->setColumnWidth(1, 66);
    ui->grdCuentas->setColumnWidth(2, 600);
}

void TfrmRepCuentasContables::FormCreate() {
    encabezados();
}

void TfrmRepCuentasContables::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // A restore by the window system is spontaneous and keeps the report type the user chose; a
    // show by the program goes back to the first type.
    if (!event->spontaneous()) FormShow();
}

void TfrmRepCuentasContables::FormShow() {
    ui->rbPorRubro->setChecked(true);
    LlenaReporte();
}

void TfrmRepCuentasContables::rgpTipoReporteClick() {
    LlenaReporte();
}

// Walks the sorted accounts once and adds a heading row whenever the title or the major account
// changes. By title, a major account 1 with subaccounts at positions 1 and 2 gives four rows: the
// title, the major account and the two subaccounts. By major account the title row is left out.
void TfrmRepCuentasContables::LlenaReporte() {
    encabezados();
    const bool porRubro = ui->rbPorRubro->isChecked();
    // The breaks below compare each row with the one before, so they depend on this order: an
    // ordering that split a title or a major account would repeat its heading.
    qv::db::Query q(
        dbmAdministrativo->cnnAdministrativo,
        QStringLiteral("SELECT nomtitulo, numctamayor, nomctamayor, esctamayor, posicion, nomcuentacontable "
                       "FROM vista_cuentas_contables WHERE idempresa = :e AND idsucursal = :s AND esfiscal = 1 AND "
                       "esctatitulo = 0 ORDER BY ") +
            (porRubro ? QStringLiteral("nomtitulo, numctamayor, nivelcuenta, posicion")
                      : QStringLiteral("numctamayor, nivelcuenta, posicion")));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    QString tituloAnt, mayorAnt;
    // Needed because the remembered values start empty: a first row with an empty title or number
    // would otherwise look like a continuation and get no heading.
    bool primera = true;
    const Qt::Alignment derecha = Qt::AlignRight | Qt::AlignVCenter;
    for (q.open(); !q.eof(); q.next()) {
        const QString titulo = q.field(QStringLiteral("nomtitulo")).asString();
        const QString mayor = q.field(QStringLiteral("numctamayor")).asString();
        if (porRubro && (primera || titulo != tituloAnt)) Grid->appendRow({celda({}), celda({}), celda(titulo)});
        // A new title also repeats the major heading, even if the major number is the same as in
        // the row before.
        if (primera || mayor != mayorAnt || (porRubro && titulo != tituloAnt))
            Grid->appendRow(
                {celda(mayor, derecha), celda({}), celda(q.field(QStringLiteral("nomctamayor")).asString())});
        // A major account's own row adds nothing more, as the heading above already shows it.
        if (!q.field(QStringLiteral("esctamayor")).asBoolean())
            Grid->appendRow({celda({}), celda(q.field(QStringLiteral("posicion")).asString(), derecha),
                             celda(q.field(QStringLiteral("nomcuentacontable")).asString())});
        tituloAnt = titulo;
        mayorAnt = mayor;
        primera = false;
    }
}

// Uses dashes in the date, because a slash cannot be part of a file name.
QString TfrmRepCuentasContables::NombreXLS() const {
    return QStringLiteral("Catálogo de cuentas ") + hoy().toString(QStringLiteral("dd-MM-yyyy")) +
           QStringLiteral(".xlsx");
}

// Writes the whole model, heading rows included. Failures end in a message here, since an
// exception must not travel on through Qt's event loop.
void TfrmRepCuentasContables::EnviaXLS(const QString &archivo) {
    try {
        qv::sheet::exportarExcel(archivo, *Grid, QStringLiteral("Catálogo de cuentas"));
    } catch (const std::exception &e) {
        qv::ui::message(QString::fromUtf8(e.what()), qv::ui::Icon::Error);
    }
}

void TfrmRepCuentasContables::btnEnviarXLSClick() {
    const QString archivo =
        qv::ui::saveFileName(QStringLiteral("Guardar como"), NombreXLS(), QStringLiteral("Libro de Excel (*.xlsx)"));
    // Cancelling the save dialog writes nothing.
    if (archivo.isEmpty()) return;
    EnviaXLS(archivo);
}

// Loads the template, its parameters and the rows. The caller owns both objects, and the report is
// given the address of filas, so filas has to live until the preview or the printing is over.
void TfrmRepCuentasContables::PreparaReporte(qv::report::Report &reporte, qv::report::TableConnection &filas) const {
    reporte.open(qv::report::templatePath(QStringLiteral("CatalogoCuentas.rav")));
    reporte.setParameter(QStringLiteral("FechaImpresion"), hoy().toString(QStringLiteral("dd/MM/yyyy")));
    reporte.setParameter(QStringLiteral("Empresa"), dbmAdministrativo->RazonSocial.toUpper());
    reporte.setParameter(QStringLiteral("Titulo"), QStringLiteral("Catálogo de cuentas"));
    QList<QStringList> renglones;
    // Starts at FilasFijas to leave out the headings, so that value must match the rows
    // encabezados adds. item() returns null for a cell never set; LlenaReporte puts an item in all
    // three columns, also where the text is blank, so text() can be called on each.
    for (int r = FilasFijas; r < Grid->rowCount(); ++r)
        renglones.append({Grid->item(r, 0)->text(), Grid->item(r, 1)->text(), Grid->item(r, 2)->text()});
    filas = qv::report::TableConnection(
        {{QStringLiteral("CTA")}, {QStringLiteral("SUB CTA")}, {QStringLiteral("NOMBRE")}}, renglones);
    reporte.setConnection(QStringLiteral("Cuentas"), &filas);
}

void TfrmRepCuentasContables::btnVistaPreviaClick() {
    qv::report::Report reporte;
    qv::report::TableConnection filas;
    try {
        PreparaReporte(reporte, filas);
        reporte.preview(this);
    } catch (const std::exception &e) {
        qv::ui::message(QString::fromUtf8(e.what()), qv::ui::Icon::Error);
    }
}

void TfrmRepCuentasContables::btnImprimirClick() {
    qv::report::Report reporte;
    qv::report::TableConnection filas;
    try {
        // Prepared before the printer is asked for, so a template that fails to open is reported
        // without showing the dialog first.
        PreparaReporte(reporte, filas);
        QPrinter impresora;
        QPrintDialog dlg(&impresora, this);
        if (qv::ui::showModal(dlg) != QDialog::Accepted) return;
        reporte.print(impresora);
    } catch (const std::exception &e) {
        qv::ui::message(QString::fromUtf8(e.what()), qv::ui::Icon::Error);
    }
}
