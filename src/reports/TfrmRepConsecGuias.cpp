/*
 * Lists the freight waybills of one day or one month on a grid, then previews, prints or exports
 * that grid. btnEjecutarClick is the centre: it reads the period, copies it into Dia, Mes and
 * Ejercicio, queries once and refills the rows. The preview, print and workbook methods run no
 * query; they take their rows from the grid and their period text from those three values, so a
 * run comes first. Hiding the date column and laying the titles depend on each other, because
 * TitulosGrid starts at the first visible column.
 */
#include "reports/TfrmRepConsecGuias.h"
#include "reports/PeriodoDiaMes.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "documents/FormatoReporte.h"
#include "platform/db/Query.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmRepConsecGuias.h"

#include <QTableView>

using namespace qv::documents;

TfrmRepConsecGuias *frmRepConsecGuias = nullptr;

QV_REGISTRA_VENTANA(TfrmRepConsecGuias, frmRepConsecGuias, QV_MODO(TipoMoneda))

namespace {
// These indexes tie together the heading list, the widths and alignments in PreparaGrid and the
// cells written by btnEjecutarClick; moving a column means changing all of those places.
constexpr int kColumnasGuias = 7;
constexpr int kFilasTituloGuias = 3;
constexpr int kColFechaGuias = 0;
constexpr int kColImporteGuias = 5;
constexpr int kColIdFacturaGuias = 6;
const QString kTituloGuias = QStringLiteral("INFORME DE GUIAS");
}  // namespace

TfrmRepConsecGuias::TfrmRepConsecGuias(QWidget *parent)
    : MarcoEstados(parent), ui(std::make_unique<Ui::TfrmRepConsecGuias>()) {
    ui->setupUi(this);
    // toggled fires both when the button is checked and when it is unchecked, so this one
    // connection covers a change in either direction.
    connect(ui->rbDiario, &QRadioButton::toggled, this, [this] { rgpTipoDocumentoClick(); });
    connect(ui->btnEjecutar, &QPushButton::clicked, this, &TfrmRepConsecGuias::btnEjecutarClick);
    connect(ui->btnCancelar, &QPushButton::clicked, this, &TfrmRepConsecGuias::btnCancelarClick);
    connect(ui->btnEnviarXLS, &QPushButton::clicked, this, &TfrmRepConsecGuias::btnEnviarXLSClick);
    connect(ui->btnVistaPrevia, &QPushButton::clicked, this, &TfrmRepConsecGuias::btnVistaPreviaClick);
    connect(ui->btnImprimir, &QPushButton::clicked, this, &TfrmRepConsecGuias::btnImprimirClick);
    connect(ui->btnSalir, &QPushButton::clicked, this, &QWidget::close);
    // Enter in the month moves on to the year when the month is one; Enter in
    // the year runs the report when the year is one the system accepts.
    connect(ui->edtMes, &QLineEdit::returnPressed, this, [this] {
        int mes = 0;
        if (qv::ui::enteroDe(ui->edtMes, mes) && mes >= 1 && mes <= 12) ui->edtEjercicio->setFocus();
    });
    connect(ui->edtEjercicio, &QLineEdit::returnPressed, this, [this] {
        int ejercicio = 0;
        if (!qv::ui::enteroDe(ui->edtEjercicio, ejercicio)) return;
        if (func->ValidaEjercicio(ejercicio))
            btnEjecutarClick();
        else
            qv::ui::message(func->MensajeError, qv::ui::Icon::Error);
    });

    // Has to be set before PreparaGrid, which writes the company name into the first title row.
    NombreEmpresa = func->QuitaSufijoSociedad(QString());
    const QDate hoy = Hoy();
    Mes = hoy.month();
    Ejercicio = hoy.year();
    ui->edtMes->setText(QString::number(Mes));
    ui->edtEjercicio->setText(QString::number(Ejercicio));
    ui->dtpFecha->setDate(hoy);
    PreparaGrid();
    // Called by hand because setupUi set the initial radio state before the toggled connection
    // existed, so no signal has yet matched the panels to it.
    rgpTipoDocumentoClick();
}

TfrmRepConsecGuias::~TfrmRepConsecGuias() {
    // The global is cleared just when it still points here; if it has been set to another window,
    // that pointer is left alone.
    if (frmRepConsecGuias == this) frmRepConsecGuias = nullptr;
}

void TfrmRepConsecGuias::FormShow() {
    if (TipoMoneda.trimmed().isEmpty()) TipoMoneda = QStringLiteral("Pesos");
}

bool TfrmRepConsecGuias::EsDiario() const {
    return ui->rbDiario->isChecked();
}

void TfrmRepConsecGuias::rgpTipoDocumentoClick() {
    ui->pnlFecha->setVisible(EsDiario());
    ui->pnlPeriodo->setVisible(!EsDiario());
}

void TfrmRepConsecGuias::TitulosGrid(int columnas, bool mayusculas) {
    QTableView *g = ui->grdGuias;
    ModeloRejilla *m = Modelo(g);
    // The text of a merged cell comes from its first column, so the titles must start at a visible
    // one: column 0 in the monthly layout, column 1 when the date is hidden.
    int primera = 0;
    while (primera < kColumnasGuias && g->isColumnHidden(primera)) ++primera;
    // Both title rows are blanked across every column first, since the previous layout may have
    // started at another column and its text would remain there.
    for (int c = 0; c < kColumnasGuias; ++c) m->ponCelda(c, 0, QString()), m->ponCelda(c, 1, QString());
    m->ponCelda(primera, 0, mayusculas ? NombreEmpresa.toUpper() : NombreEmpresa);
    m->ponCelda(primera, 1, kTituloGuias);
    // Old spans go before the new ones are set; otherwise a span from column 0 would overlap one
    // that now starts at column 1.
    g->clearSpans();
    for (int r = 0; r < 2; ++r) g->setSpan(r, primera, 1, columnas);
}

void TfrmRepConsecGuias::PreparaGrid() {
    const QStringList titulos{QStringLiteral("FECHA"),        QStringLiteral("GUIA"),    QStringLiteral("REMITENTE"),
                              QStringLiteral("DESTINATARIO"), QStringLiteral("DESTINO"), QStringLiteral("IMPORTE"),
                              QStringLiteral("IDFACTURA")};
    QList<Encabezado> enc;
    // The column headings sit in the last fixed row, row 2, under the company and the report title
    // in rows 0 and 1.
    for (int c = 0; c < kColumnasGuias; ++c) enc << Encabezado{kFilasTituloGuias - 1, c, titulos[c]};
    ModeloRejilla *m = PreparaRejilla(ui->grdGuias, kColumnasGuias, kFilasTituloGuias, NombreEmpresa.toUpper(),
                                      kTituloGuias, enc, {70, 80, 230, 230, 56, 90, 0});
    for (int c : {kColFechaGuias, 1, 4}) m->alineacion.insert(c, Qt::AlignCenter);
    m->alineacion.insert(kColImporteGuias, Qt::AlignRight);
    for (int c = 0; c < kColumnasGuias; ++c) ui->grdGuias->setColumnHidden(c, c == kColIdFacturaGuias);
    // The titles over the six columns of the list.
    TitulosGrid(6, true);
}

void TfrmRepConsecGuias::btnEjecutarClick() {
    qv::reports::PeriodoDiaMes p;
    // A refused period returns before anything is touched, so the grid and Dia, Mes and Ejercicio
    // still describe the last run.
    if (!qv::reports::leePeriodoDiaMes(EsDiario(), ui->dtpFecha->date(), ui->edtMes, ui->edtEjercicio, p)) return;
    Dia = p.dia, Mes = p.mes, Ejercicio = p.ejercicio;
    const QDate desde = p.desde;
    const QDate hasta = p.hasta;
    QTableView *g = ui->grdGuias;
    QuitaRenglones(g);
    // A daily run leaves the date column hidden. It is shown again before TitulosGrid looks for
    // the first visible column, or a six-column title would start at column 1 and reach into the
    // hidden id column.
    for (int c = 0; c < kColumnasGuias; ++c) g->setColumnHidden(c, c == kColIdFacturaGuias);
    TitulosGrid(6, true);
    ModeloRejilla *m = Modelo(g);

    // One read of the period's waybills of this company and branch.
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT idfactura, numfactura, fechafactura, nomremitente, nomdestinatario, "
                                   "clavedestino, totalpagar, estadofactura FROM vista_facturas_transportes "
                                   "WHERE idempresa = :e AND idsucursal = :s AND fechafactura >= :desde "
                                   "AND fechafactura < :hasta ORDER BY numfactura, idfactura"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa).bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    // The upper bound is exclusive: hasta is the first day outside the period, so waybills stamped
    // at any hour of the last day are still read.
    q.bind(QStringLiteral("desde"), desde).bind(QStringLiteral("hasta"), hasta);
    m->inicia();
    for (q.open(); !q.eof(); q.next()) {
        const int r = m->agregaFila();
        // The state is trimmed and upper-cased before comparing, so padding or letter case in the
        // stored text does not matter.
        const bool cancelada =
            q[QStringLiteral("estadofactura")].asString().trimmed().toUpper() == QStringLiteral("CANCELADO");
        m->ponCelda(kColFechaGuias, r,
                    q[QStringLiteral("fechafactura")].asDateTime().date().toString(QStringLiteral("dd/MM/yyyy")));
        m->ponCelda(1, r, q[QStringLiteral("numfactura")].asString());
        m->ponCelda(2, r, cancelada ? QStringLiteral("CANCELADA") : q[QStringLiteral("nomremitente")].asString());
        m->ponCelda(3, r, cancelada ? QStringLiteral("CANCELADA") : q[QStringLiteral("nomdestinatario")].asString());
        m->ponCelda(4, r, cancelada ? QStringLiteral("--") : q[QStringLiteral("clavedestino")].asString());
        // A cancelled waybill gets an empty amount rather than a zero, which sets it apart from a
        // real waybill of zero.
        m->ponCelda(kColImporteGuias, r,
                    cancelada ? QString() : formato::miles(q[QStringLiteral("totalpagar")].asCurrency()));
        m->ponCelda(kColIdFacturaGuias, r, q[QStringLiteral("idfactura")].asString());
    }
    q.close();
    // With no waybill found the grid has just its three heading rows, so one blank row is added
    // beneath them.
    if (m->rowCount() < kFilasTituloGuias + 1) m->agregaFila();
    m->termina();
    // Every row of a daily list has the same date, so that column is hidden. TitulosGrid must
    // follow the hiding: it then finds column 1 and merges columns 1 to 4, from the number to the
    // destination key.
    if (EsDiario()) {
        g->setColumnHidden(kColFechaGuias, true);
        TitulosGrid(4, false);
    } else {
        TitulosGrid(6, true);
    }
}

void TfrmRepConsecGuias::btnCancelarClick() {
    Mes = 0;
    Ejercicio = 0;
    ui->edtMes->clear();
    ui->edtEjercicio->clear();
    DejaRenglonVacio(ui->grdGuias);
    for (int c = 0; c < kColumnasGuias; ++c) ui->grdGuias->setColumnHidden(c, c == kColIdFacturaGuias);
    TitulosGrid(6, true);
    ui->dtpFecha->setDate(Hoy());
}

QString TfrmRepConsecGuias::NombreArchivo() const {
    // The day is padded to two digits, so 5 becomes "05". The numbers come from the last run and
    // not from the fields, so a date picked afterwards does not rename the rows already listed.
    if (EsDiario())
        return QStringLiteral("Guías del día ") + QStringLiteral("%1").arg(Dia, 2, 10, QLatin1Char('0')) +
               QStringLiteral("  DE  ") + func->NombreMes(Mes) + QStringLiteral(" DE ") + QString::number(Ejercicio);
    return QStringLiteral("Guías de ") + func->NombreMes(Mes) + QStringLiteral(" del ") + QString::number(Ejercicio);
}

QStringList TfrmRepConsecGuias::TitulosImpresion() const {
    QString periodo;
    if (EsDiario())
        periodo = QStringLiteral("GUÍAS DEL DÍA ") + QStringLiteral("%1").arg(Dia, 2, 10, QLatin1Char('0')) +
                  QStringLiteral("  DE  ") + func->NombreMes(Mes).toUpper() + QStringLiteral(" DE ") +
                  QString::number(Ejercicio);
    else
        periodo = QStringLiteral("GUÍAS DE ") + func->NombreMes(Mes).toUpper() + QStringLiteral(" DE ") +
                  QString::number(Ejercicio);
    // The order matters to ReporteGuias, which drops the first two lines with mid(2) and keeps the
    // period.
    return {ReporteRejilla::lineaFechaImpresion(Hoy()), dbmAdministrativo->RazonSocial.toUpper(), periodo};
}

std::unique_ptr<ReporteRejilla> TfrmRepConsecGuias::ReporteGuias() {
    // The frame writes the print date and the company; the period is ours.
    auto r = Reporte(ui->grdGuias, TitulosImpresion().mid(2), false);
    r->margenIzquierdo = 10;
    return r;
}

void TfrmRepConsecGuias::btnVistaPreviaClick() {
    // The report is built inside the lambda, so conAviso covers its construction as well as the
    // preview. It is a temporary, built from the current grid on each click and destroyed when the
    // statement ends.
    ReporteRejilla::conAviso([&] { ReporteGuias()->vistaPrevia(this); });
}

void TfrmRepConsecGuias::btnImprimirClick() {
    ReporteRejilla::conAviso([&] { ReporteGuias()->imprime(this); });
}

void TfrmRepConsecGuias::btnEnviarXLSClick() {
    // The title rows painted for the workbook only.
    ModeloRejilla *m = Modelo(ui->grdGuias);
    const QColor titulos = func->ColorEstiloFila(QStringLiteral("CLASSIC"), QStringLiteral("TITULOS"));
    for (int f = 0; f < kFilasTituloGuias; ++f) m->ponFondo(f, 0, kColumnasGuias - 1, titulos);
    ExportaExcel(ui->grdGuias, NombreArchivo(), {kColImporteGuias});
    // The invalid QColor takes the fill off again once the export has returned, so the three
    // heading rows look on screen as they did before.
    for (int f = 0; f < kFilasTituloGuias; ++f) m->ponFondo(f, 0, kColumnasGuias - 1, QColor());
}
