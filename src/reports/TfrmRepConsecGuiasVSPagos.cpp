/*
 * Lists the waybills paid at origin or on return for one day or one month, adds up their totals
 * and leaves four columns to be filled in by hand. btnEjecutarClick reads the period, queries
 * once, skips repeated waybills and closes the list with a total row. The date field reaches the
 * run through edtFechaExit, which keeps FechaDiaria in step with the text. Printing and export
 * work from the grid and from the Dia, Mes and Ejercicio of the last run, while BordesFletes
 * decides the cell borders for screen and paper.
 */
#include "reports/TfrmRepConsecGuiasVSPagos.h"
#include "reports/PeriodoDiaMes.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "documents/FormatoReporte.h"
#include "platform/db/Query.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmRepConsecGuiasVSPagos.h"

#include <QTableView>

using namespace qv::documents;

TfrmRepConsecGuiasVSPagos *frmRepConsecGuiasVSPagos = nullptr;

QV_REGISTRA_VENTANA(TfrmRepConsecGuiasVSPagos, frmRepConsecGuiasVSPagos)

namespace {
constexpr int kColumnasFletes = 9;
constexpr int kColTotalFletes = 4;
// Stands for "no date" in FechaDiaria. Code that asks whether a day was entered compares against
// it instead of testing for an invalid QDate.
const QDate kSinFechaFletes(1900, 1, 1);
// Text written into the four hand-filled columns of each waybill; on paper, where BordesFletes
// gives those cells no lower border, it is the line to write on.
const QString kRayaFletes = QStringLiteral("________");
}  // namespace

TfrmRepConsecGuiasVSPagos::TfrmRepConsecGuiasVSPagos(QWidget *parent)
    : MarcoEstados(parent), ui(std::make_unique<Ui::TfrmRepConsecGuiasVSPagos>()) {
    ui->setupUi(this);
    connect(ui->rbDiario, &QRadioButton::toggled, this, [this] { rgpTipoDocumentoClick(); });
    connect(ui->btnEjecutar, &QPushButton::clicked, this, &TfrmRepConsecGuiasVSPagos::btnEjecutarClick);
    connect(ui->btnCancelar, &QPushButton::clicked, this, &TfrmRepConsecGuiasVSPagos::btnCancelarClick);
    connect(ui->btnEnviarXLS, &QPushButton::clicked, this, &TfrmRepConsecGuiasVSPagos::btnEnviarXLSClick);
    connect(ui->btnVistaPrevia, &QPushButton::clicked, this, &TfrmRepConsecGuiasVSPagos::btnVistaPreviaClick);
    connect(ui->btnImprimir, &QPushButton::clicked, this, &TfrmRepConsecGuiasVSPagos::btnImprimirClick);
    connect(ui->btnSalir, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->edtFecha, &QLineEdit::editingFinished, this, &TfrmRepConsecGuiasVSPagos::edtFechaExit);
    connect(ui->edtFecha, &QLineEdit::returnPressed, this, [this] {
        // Qt emits returnPressed before editingFinished, so the text has to be read here or the
        // test below would see the previous date.
        edtFechaExit();
        // A blank or impossible date has become 01/01/1900 by now, so Enter on it does not start a
        // run.
        if (FechaDiaria > kSinFechaFletes) btnEjecutarClick();
    });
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

    const QDate hoy = Hoy();
    Mes = hoy.month();
    Ejercicio = hoy.year();
    FechaDiaria = hoy;
    ui->edtMes->setText(QString::number(Mes));
    ui->edtEjercicio->setText(QString::number(Ejercicio));
    ui->edtFecha->setText(hoy.toString(QStringLiteral("dd/MM/yyyy")));
    PreparaGrid();
    // Matches the panels to the initial radio state, which setupUi set before toggled was
    // connected.
    rgpTipoDocumentoClick();
}

TfrmRepConsecGuiasVSPagos::~TfrmRepConsecGuiasVSPagos() {
    if (frmRepConsecGuiasVSPagos == this) frmRepConsecGuiasVSPagos = nullptr;
}

bool TfrmRepConsecGuiasVSPagos::EsDiario() const {
    return ui->rbDiario->isChecked();
}

void TfrmRepConsecGuiasVSPagos::rgpTipoDocumentoClick() {
    ui->pnlFecha->setVisible(EsDiario());
    ui->pnlPeriodo->setVisible(!EsDiario());
}

void TfrmRepConsecGuiasVSPagos::edtFechaExit() {
    const QDate d = QDate::fromString(ui->edtFecha->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
    // An impossible day such as 31/02/2024 gives an invalid QDate and is stored as the no-date
    // value, so FechaDiaria holds a valid date after this call.
    FechaDiaria = d.isValid() ? d : kSinFechaFletes;
}

void TfrmRepConsecGuiasVSPagos::PreparaGrid() {
    const QStringList titulos{QStringLiteral("TIPO FLETE"), QStringLiteral("FECHA"),       QStringLiteral("GUIA"),
                              QStringLiteral("REMITENTE"),  QStringLiteral("VALOR TOTAL"), QStringLiteral("ENTREGADO"),
                              QStringLiteral("COBRADO"),    QStringLiteral("FECHA COBRO"), QStringLiteral("CHEQUE N°")};
    QList<Encabezado> enc;
    for (int c = 0; c < kColumnasFletes; ++c) enc << Encabezado{0, c, titulos[c]};
    // There is a single fixed row and no title text on the grid itself. The first waybill
    // therefore lies in row 1, which BordesFletes counts on.
    ModeloRejilla *m = PreparaRejilla(ui->grdGuias, kColumnasFletes, 1, QString(), QString(), enc,
                                      {65, 75, 65, 190, 82, 75, 75, 75, 70});
    for (int c : {1, 2, 5, 6, 7, 8}) m->alineacion.insert(c, Qt::AlignCenter);
    m->alineacion.insert(kColTotalFletes, Qt::AlignRight);
    // Screen and paper share one border function and differ just in its last argument, so a change
    // to the common rules reaches both.
    PonBordes(ui->grdGuias, [](int c, int f) { return BordesFletes(c, f, false); });
    PonBordesImpresion(ui->grdGuias, [](int c, int f) { return BordesFletes(c, f, true); });
}

int TfrmRepConsecGuiasVSPagos::BordesFletes(int columna, int fila, bool papel) {
    // The heading boxed (its first cell on all four sides); the first
    // waybill ruled above, its hand-filled columns boxed on screen; on
    // screen each later hand-filled cell ruled below, for the pen.
    const bool aMano = columna >= 5 && columna < kColumnasFletes;
    // The other heading cells leave out their left side because the right side of the neighbour
    // before them already draws it.
    if (fila == 0) return columna == 0 ? Todos : Arriba | Derecha | Abajo;
    if (fila == 1) return aMano && !papel ? Arriba | Abajo : Arriba;
    // For column 5, row 1 is ruled above and below on screen but above alone on paper; from row 2
    // on it is ruled below on screen and not at all on paper.
    return aMano && !papel ? Abajo : 0;
}

void TfrmRepConsecGuiasVSPagos::btnEjecutarClick() {
    // The button can be pressed with any text in the field, so the date is read again before the
    // period is worked out from it.
    if (EsDiario()) edtFechaExit();
    qv::reports::PeriodoDiaMes p;
    if (!qv::reports::leePeriodoDiaMes(EsDiario(), FechaDiaria, ui->edtMes, ui->edtEjercicio, p)) return;
    Dia = p.dia, Mes = p.mes, Ejercicio = p.ejercicio;
    const QDate desde = p.desde;
    const QDate hasta = p.hasta;
    QTableView *g = ui->grdGuias;
    QuitaRenglones(g);
    // The previous run may have been a daily one, which leaves the date column hidden.
    g->setColumnHidden(1, false);
    ModeloRejilla *m = Modelo(g);
    // Reset only after the period has been accepted, so a refused run leaves the total in
    // agreement with the rows still on the grid.
    Total = qv::Currency();

    // One read of the period's waybills paid at origin or on return; a
    // waybill comes once per collection record and is listed once.
    qv::db::Query q(
        dbmAdministrativo->cnnAdministrativo,
        QStringLiteral("SELECT idfactura, numfactura, fechafactura, nomremitente, nomtipocobro, totalpagar, "
                       "estadofactura FROM vista_facturas_transportes_cobros WHERE idempresa = :e "
                       "AND idsucursal = :s AND (UPPER(nomtipocobro) = 'PAGADO' "
                       "OR UPPER(nomtipocobro) = 'AL REGRESO') AND fechafactura >= :desde "
                       "AND fechafactura < :hasta ORDER BY numfactura, idfactura"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa).bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    q.bind(QStringLiteral("desde"), desde).bind(QStringLiteral("hasta"), hasta);
    m->inicia();
    // Starting at 0 relies on no waybill having the id 0, since a first row with that id would be
    // skipped as a repeat.
    qint64 anterior = 0;
    for (q.open(); !q.eof(); q.next()) {
        const qint64 id = q[QStringLiteral("idfactura")].asInt64();
        // The query orders by number and then id, which puts the repeats of a waybill next to each
        // other, so comparing with the previous id is enough. Ids 7, 7, 9 give two rows, and the
        // amount of 7 is added once.
        if (id == anterior) continue;
        anterior = id;
        const int r = m->agregaFila();
        const bool cancelada =
            q[QStringLiteral("estadofactura")].asString().trimmed().toUpper() == QStringLiteral("CANCELADO");
        const qv::Currency total = q[QStringLiteral("totalpagar")].asCurrency();
        // The order here must follow the headings in PreparaGrid, because the loop below writes
        // entry c into column c.
        const QStringList celdas{
            q[QStringLiteral("nomtipocobro")].asString(),
            q[QStringLiteral("fechafactura")].asDateTime().date().toString(QStringLiteral("dd/MM/yyyy")),
            q[QStringLiteral("numfactura")].asString(),
            cancelada ? QStringLiteral("CANCELADA") : q[QStringLiteral("nomremitente")].asString(),
            cancelada ? QString() : formato::miles(total),
            kRayaFletes,
            kRayaFletes,
            kRayaFletes,
            kRayaFletes};
        for (int c = 0; c < kColumnasFletes; ++c) m->ponCelda(c, r, celdas[c]);
        // A cancelled waybill keeps its row but shows no amount and stays out of the sum, so the
        // total agrees with the amounts that can be seen.
        if (!cancelada) Total += total;
    }
    q.close();
    // Added even when nothing was found, so an empty period still shows a total of zero under the
    // heading.
    const int r = m->agregaFila();
    m->ponCelda(kColTotalFletes, r, formato::miles(Total));
    m->termina();
    if (EsDiario()) g->setColumnHidden(1, true);
}

void TfrmRepConsecGuiasVSPagos::btnCancelarClick() {
    Mes = 0;
    Ejercicio = 0;
    ui->edtMes->clear();
    ui->edtEjercicio->clear();
    FechaDiaria = kSinFechaFletes;
    // The no-date value is also put in the field, so a later edtFechaExit reads back the same
    // 01/01/1900.
    ui->edtFecha->setText(kSinFechaFletes.toString(QStringLiteral("dd/MM/yyyy")));
    DejaRenglonVacio(ui->grdGuias);
}

QString TfrmRepConsecGuiasVSPagos::NombreArchivo() const {
    QString n = QStringLiteral("REP. DE FLETES PAG Y AL REG ");
    // Day 5 is written "05" and followed by the short month name, while a monthly list uses the
    // full name, as in "REP. DE FLETES PAG Y AL REG MARZO DE 2024".
    if (EsDiario())
        n += QStringLiteral("%1").arg(Dia, 2, 10, QLatin1Char('0')) + QStringLiteral(" DE ") +
             func->NombreMesCorto(Mes).toUpper();
    else
        n += func->NombreMes(Mes).toUpper();
    return n + QStringLiteral(" DE ") + QString::number(Ejercicio);
}

QStringList TfrmRepConsecGuiasVSPagos::TitulosImpresion() const {
    QString periodo;
    if (EsDiario())
        periodo = QStringLiteral("REPORTE DIARIO DE FLETES PAGADOS Y AL REGRESO ") +
                  QStringLiteral("%1").arg(Dia, 2, 10, QLatin1Char('0')) + QStringLiteral("  DE  ") +
                  func->NombreMesCorto(Mes).toUpper();
    else
        periodo = QStringLiteral("REPORTE DE FLETES PAGADOS Y AL REGRESO ") + func->NombreMes(Mes).toUpper();
    periodo += QStringLiteral(" DE ") + QString::number(Ejercicio);
    // ReporteFletes keeps just the third line, so the period has to stay last.
    return {ReporteRejilla::lineaFechaImpresion(Hoy()), dbmAdministrativo->RazonSocial.toUpper(), periodo};
}

std::unique_ptr<ReporteRejilla> TfrmRepConsecGuiasVSPagos::ReporteFletes() {
    // The frame writes the print date and the company; the period is ours.
    auto r = Reporte(ui->grdGuias, TitulosImpresion().mid(2), false);
    r->margenIzquierdo = 10;
    return r;
}

void TfrmRepConsecGuiasVSPagos::btnVistaPreviaClick() {
    // This refreshes FechaDiaria alone. The printed day comes from Dia, Mes and Ejercicio, so a
    // date typed after the run does not alter the heading of the rows already listed.
    edtFechaExit();
    ReporteRejilla::conAviso([&] { ReporteFletes()->vistaPrevia(this); });
}

void TfrmRepConsecGuiasVSPagos::btnImprimirClick() {
    edtFechaExit();
    ReporteRejilla::conAviso([&] { ReporteFletes()->imprime(this); });
}

void TfrmRepConsecGuiasVSPagos::btnEnviarXLSClick() {
    edtFechaExit();
    // The total column goes along as the amount column of the workbook.
    ExportaExcel(ui->grdGuias, NombreArchivo(), {kColTotalFletes});
}
