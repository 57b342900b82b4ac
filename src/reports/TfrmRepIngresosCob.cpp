/*
 * Runs the list of collected income: the user gives a year and a first and last month, and one
 * query fills the grid with a row per payment and a sum row after each month's payments.
 * btnEjecutarClick does the whole run: it checks the range, clears the grid, reads in month order
 * and records the sum rows in FilasTotales. The border rules read that map, so it is emptied
 * whenever the rows are and filled again once the new ones are in. Preview, print and Excel export
 * work from the grid as it stands and run no query themselves.
 */
#include "reports/TfrmRepIngresosCob.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "documents/FormatoReporte.h"
#include "platform/db/Query.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmRepIngresosCob.h"

#include <QTableView>

using namespace qv::documents;

TfrmRepIngresosCob *frmRepIngresosCob = nullptr;

QV_REGISTRA_VENTANA(TfrmRepIngresosCob, frmRepIngresosCob)

namespace {
// The headings, the widths and the cells built for each payment must all supply ten entries, in
// the same column order.
constexpr int kColumnasIngCob = 10;
// Row 0 holds the company, row 1 the title and row 2 the headings, so the payments start at row 3.
constexpr int kFilasTituloIngCob = 3;
const QColor kColorTitulosIngCob(204, 204, 255);
const QString kTituloInicialIngCob = QStringLiteral("CONSECUTIVO DE INGRESOS COBRADOS");
}  // namespace

TfrmRepIngresosCob::TfrmRepIngresosCob(QWidget *parent)
    : MarcoEstados(parent), ui(std::make_unique<Ui::TfrmRepIngresosCob>()) {
    ui->setupUi(this);
    connect(ui->btnEjecutar, &QPushButton::clicked, this, &TfrmRepIngresosCob::btnEjecutarClick);
    connect(ui->btnCancelar, &QPushButton::clicked, this, &TfrmRepIngresosCob::btnCancelarClick);
    connect(ui->btnEnviarXLS, &QPushButton::clicked, this, &TfrmRepIngresosCob::btnEnviarXLSClick);
    connect(ui->btnVistaPrevia, &QPushButton::clicked, this, &TfrmRepIngresosCob::btnVistaPreviaClick);
    connect(ui->btnImprimir, &QPushButton::clicked, this, &TfrmRepIngresosCob::btnImprimirClick);
    connect(ui->btnSalir, &QPushButton::clicked, this, &QWidget::close);
    // Enter: the year (checked) to the first month, to the last, to the run.
    connect(ui->edtEjercicio, &QLineEdit::returnPressed, this, [this] {
        int ejercicio = 0;
        // Text that is no whole number ends here, before ValidaEjercicio is asked about the year.
        if (!qv::ui::enteroDe(ui->edtEjercicio, ejercicio)) return;
        if (func->ValidaEjercicio(ejercicio))
            ui->edtInicial->setFocus();
        else
            qv::ui::message(func->MensajeError, qv::ui::Icon::Error);
    });
    connect(ui->edtInicial, &QLineEdit::returnPressed, this, [this] { ui->edtFinal->setFocus(); });
    connect(ui->edtFinal, &QLineEdit::returnPressed, this, &TfrmRepIngresosCob::btnEjecutarClick);

    // NombreEmpresa must be set before PreparaGrid, which writes it in capitals into the grid's
    // top row.
    NombreEmpresa = func->QuitaSufijoSociedad(QString());
    PreparaGrid();
}

TfrmRepIngresosCob::~TfrmRepIngresosCob() {
    // Another window may have taken the global pointer meanwhile, so it is cleared only if it
    // still points to this one.
    if (frmRepIngresosCob == this) frmRepIngresosCob = nullptr;
}

void TfrmRepIngresosCob::FormShow() {
    // Both months start as the current one, so pressing Enter through the fields lists this month.
    const QDate hoy = Hoy();
    ui->edtEjercicio->setText(QString::number(hoy.year()));
    ui->edtInicial->setText(QString::number(hoy.month()));
    ui->edtFinal->setText(QString::number(hoy.month()));
    ui->edtEjercicio->setFocus();
}

void TfrmRepIngresosCob::PreparaGrid() {
    const QStringList titulos{QStringLiteral("FAC No."),    QStringLiteral("SUBTOTAL"),
                              QStringLiteral("% IVA"),      QStringLiteral("IVA"),
                              QStringLiteral("RET. IVA"),   QStringLiteral("RET. ISR"),
                              QStringLiteral("TOTAL"),      QStringLiteral("FECHA PAGO"),
                              QStringLiteral("CANTIDAD COBRADA"), QStringLiteral("SALDO POR COBRAR")};
    QList<Encabezado> enc;
    for (int c = 0; c < kColumnasIngCob; ++c) enc << Encabezado{kFilasTituloIngCob - 1, c, titulos[c]};
    ModeloRejilla *m = PreparaRejilla(ui->grdRepIngCob, kColumnasIngCob, kFilasTituloIngCob, NombreEmpresa.toUpper(),
                                      kTituloInicialIngCob, enc, {90, 90, 60, 70, 70, 70, 90, 90, 90, 90});
    // The amounts and the rate are set to the right; columns 0 (invoice) and 7 (payment date) are
    // left out. btnEnviarXLSClick passes the same list to the export, so moving a column means
    // changing both.
    for (int c : {1, 2, 3, 4, 5, 6, 8, 9}) m->alineacion.insert(c, Qt::AlignRight);
    for (int f = 0; f < kFilasTituloIngCob; ++f) m->ponFondo(f, 0, kColumnasIngCob - 1, kColorTitulosIngCob);
    m->ponNegrita(0);
    m->ponNegrita(1);
    // Screen and paper share BordesIngresos and differ in its last argument. Being functions, the
    // rules look at FilasTotales when they are called, so a new run needs no new borders.
    PonBordes(ui->grdRepIngCob, [this](int c, int f) { return BordesIngresos(c, f, false); });
    PonBordesImpresion(ui->grdRepIngCob, [this](int c, int f) { return BordesIngresos(c, f, true); });
    FilasTotales.remove(ui->grdRepIngCob);
}

QList<int> TfrmRepIngresosCob::FilasSubtotales() const {
    // Before the first run and after a cancel the map has no entry for this grid; value() then
    // gives an empty list and no row counts as a month's sum.
    return FilasTotales.value(ui->grdRepIngCob);
}

// The tests go from the top row down and the first that fits decides. On paper, row 1 gets top,
// left and bottom in column 0, top, right and bottom in column 9, and only top and bottom between
// them, so it reads as one long box.
int TfrmRepIngresosCob::BordesIngresos(int columna, int fila, bool papel) const {
    // On screen the title rows boxed; on paper the company and title rows
    // ruled above and below and closed at both ends, the headings boxed,
    // the first row and each month's sums ruled above.
    if (fila < kFilasTituloIngCob - 1) {
        if (!papel) return Todos;
        if (columna == 0) return Arriba | Izquierda | Abajo;
        return columna == kColumnasIngCob - 1 ? Arriba | Derecha | Abajo : Arriba | Abajo;
    }
    if (fila == kFilasTituloIngCob - 1) return Todos;
    if (!papel) return 0;
    return fila == kFilasTituloIngCob || FilasSubtotales().contains(fila) ? Arriba : 0;
}

// Everything is checked before anything is touched: a bad entry leaves the listed rows and the
// year and months of the last run as they were.
void TfrmRepIngresosCob::btnEjecutarClick() {
    int ejercicio = 0, inicial = 0, final = 0;
    if (!qv::ui::enteroDe(ui->edtEjercicio, ejercicio) || !qv::ui::enteroDe(ui->edtInicial, inicial) ||
        !qv::ui::enteroDe(ui->edtFinal, final))
        return;
    QString error;
    // The chain stops at the first error, so one message at most is shown. The last test compares
    // two months already known to lie between 1 and 12; equal months pass and give a list of one
    // month.
    if (ejercicio <= 1900 || ejercicio > 9999)
        error = QStringLiteral("Capture un ejercicio válido");
    else if (inicial < 1 || inicial > 12)
        error = QStringLiteral("Capture un mes incial válido");
    else if (final < 1 || final > 12)
        error = QStringLiteral("Capture un mes final válido");
    else if (final < inicial)
        error = QStringLiteral("El mes inicial debe ser menor al mes final");
    if (!error.isEmpty()) {
        qv::ui::message(error);
        return;
    }
    Ejercicio = ejercicio;
    MesInicial = inicial;
    MesFinal = final;
    // Months 3 to 5 of 2024 end the title in "DEL MES DE MARZO A MAYO DE 2024"; a single month
    // leaves out the " A " part.
    QString titulo = kTituloInicialIngCob + QStringLiteral(" DEL MES DE ") + func->NombreMes(inicial).toUpper();
    if (final != inicial) titulo += QStringLiteral(" A ") + func->NombreMes(final).toUpper();
    titulo += QStringLiteral(" DE ") + QString::number(ejercicio);

    QTableView *g = ui->grdRepIngCob;
    QuitaRenglones(g);
    // The old sum rows must go with the old rows, or their positions would rule lines across
    // payments of the new run.
    FilasTotales.remove(g);
    ModeloRejilla *m = Modelo(g);
    // One read of the range's collections on this company's and branch's
    // customer invoices.
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT numfactura, subtotal, porcentajeiva, iva, retiva, retisr, totalpagar, "
                                   "cantidadpagada, saldoapagar, saldoapagarfac, fecharegistro, ejercicio, mes "
                                   "FROM vista_facturas_registro WHERE tipofactura = 'Cliente' "
                                   "AND tiporegistro = 'Abono' AND formapago <> 'Nota' AND idempresa = :e "
                                   "AND idsucursal = :s AND fecharegistro >= :desde AND fecharegistro < :hasta "
                                   "ORDER BY ejercicio, mes, numfactura, fecharegistro"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa).bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    // The upper bound is the first day after the range and is itself excluded: October to December
    // 2024 binds 01/10/2024 and 01/01/2025, so a payment at any hour of 31 December is kept.
    q.bind(QStringLiteral("desde"), QDate(ejercicio, inicial, 1))
        .bind(QStringLiteral("hasta"), QDate(ejercicio, final, 1).addMonths(1));

    qv::Currency cobrado, saldo;
    // The month whose sums are being gathered. It starts at the first month asked for, so if the
    // first payment falls in a later one, the list opens with a sum row of zeros.
    int mesActual = inicial;
    QList<int> subtotales;
    // Closes the month in mesActual: writes its sum row, notes the row's position and sets both
    // sums back to zero. It works on the outer variables by reference, so it has to run before
    // they take up the next month's payment.
    const auto subtotal = [&] {
        const int r = m->agregaFila();
        m->ponCelda(0, r,
                    QStringLiteral(" Total Cobrado de ") + func->NombreMes(mesActual).toUpper() + QStringLiteral(": "));
        m->ponCelda(8, r, formato::miles(cobrado));
        m->ponCelda(9, r, formato::miles(saldo));
        m->ponNegrita(r);
        subtotales << r;
        cobrado = saldo = qv::Currency();
    };
    m->inicia();
    for (q.open(); !q.eof(); q.next()) {
        const int mes = q[QStringLiteral("mes")].asInteger();
        // The change of month is seen on the first payment of the next one, so the old month is
        // closed before this row is added. This relies on the ORDER BY. A month without payments
        // between two others gets no sum row.
        if (mes != mesActual) subtotal();
        const int r = m->agregaFila();
        const QStringList celdas{
            q[QStringLiteral("numfactura")].asString(), formato::miles(q[QStringLiteral("subtotal")].asCurrency()),
                formato::miles(q[QStringLiteral("porcentajeiva")].asCurrency()),
                formato::miles(q[QStringLiteral("iva")].asCurrency()),
                formato::miles(q[QStringLiteral("retiva")].asCurrency()),
                formato::miles(q[QStringLiteral("retisr")].asCurrency()),
                formato::miles(q[QStringLiteral("totalpagar")].asCurrency()),
                q[QStringLiteral("fecharegistro")].asDateTime().date().toString(QStringLiteral("dd/MM/yyyy")),
                formato::miles(q[QStringLiteral("cantidadpagada")].asCurrency()),
                formato::miles(q[QStringLiteral("saldoapagarfac")].asCurrency())};
        for (int c = 0; c < kColumnasIngCob; ++c) m->ponCelda(c, r, celdas[c]);
        cobrado += q[QStringLiteral("cantidadpagada")].asCurrency();
        saldo += q[QStringLiteral("saldoapagar")].asCurrency();
        mesActual = mes;
    }
    q.close();
    // The loop closes a month only when another follows, so the last one is closed here. With no
    // payments at all this still adds one row of zeros, for the first month.
    subtotal();
    m->termina();
    // The cells are joined after termina, when all the rows have been added.
    for (const int r : subtotales) UneCeldas(g, r, 0, 8);
    PonTitulo(g, titulo);
    // The sum rows, found by their label from the first data row on.
    QList<int> totales;
    for (int r = kFilasTituloIngCob; r < m->rowCount(); ++r)
        if (m->celda(0, r).contains(QStringLiteral("Total"), Qt::CaseInsensitive)) totales << r;
    FilasTotales.insert(g, totales);
}

void TfrmRepIngresosCob::btnCancelarClick() {
    // The year of the last run is kept, so NombreArchivo goes on using it after a cancel.
    DejaRenglonVacio(ui->grdRepIngCob);
    FilasTotales.remove(ui->grdRepIngCob);
    ui->edtEjercicio->setFocus();
}

QString TfrmRepIngresosCob::NombreArchivo() const {
    // While Ejercicio is 0 the current year stands in for it.
    return QStringLiteral("Det. Ing. Cob. ") + QString::number(Ejercicio ? Ejercicio : Hoy().year());
}

std::unique_ptr<ReporteRejilla> TfrmRepIngresosCob::ReporteIngresos() {
    auto r = Reporte(ui->grdRepIngCob, {QStringLiteral("DETALLE DE INGRESOS COBRADOS")}, true);
    r->margenIzquierdo = 10;
    return r;
}

void TfrmRepIngresosCob::btnVistaPreviaClick() {
    ReporteRejilla::conAviso([&] { ReporteIngresos()->vistaPrevia(this); });
}

void TfrmRepIngresosCob::btnImprimirClick() {
    ReporteRejilla::conAviso([&] { ReporteIngresos()->imprime(this); });
}

void TfrmRepIngresosCob::btnEnviarXLSClick() {
    ExportaExcel(ui->grdRepIngCob, NombreArchivo(), {1, 2, 3, 4, 5, 6, 8, 9});
}
