#include "reports/TfrmRepIngresosCob.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "documents/FormatoReporte.h"
#include "platform/db/Query.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmRepIngresosCob.h"

#include <QAbstractItemView>

TfrmRepIngresosCob *frmRepIngresosCob = nullptr;

QV_REGISTRA_VENTANA(TfrmRepIngresosCob, frmRepIngresosCob)

namespace {
constexpr int kColumnasIngCob = 10;
constexpr int kFilasTituloIngCob = 3;
const QColor kColorTitulosIngCob(204, 204, 255);
const QString kTituloInicialIngCob = QStringLiteral("CONSECUTIVO DE INGRESOS COBRADOS");
}  // namespace

TfrmRepIngresosCob::TfrmRepIngresosCob(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmRepIngresosCob>()) {
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    connect(ui->btnEjecutar, &QPushButton::clicked, this, &TfrmRepIngresosCob::btnEjecutarClick);
    connect(ui->btnCancelar, &QPushButton::clicked, this, &TfrmRepIngresosCob::btnCancelarClick);
    connect(ui->btnEnviarXLS, &QPushButton::clicked, this, &TfrmRepIngresosCob::btnEnviarXLSClick);
    connect(ui->btnVistaPrevia, &QPushButton::clicked, this, &TfrmRepIngresosCob::btnVistaPreviaClick);
    connect(ui->btnImprimir, &QPushButton::clicked, this, &TfrmRepIngresosCob::btnImprimirClick);
    connect(ui->btnSalir, &QPushButton::clicked, this, &QWidget::close);
    // Enter: the year (checked) to the first month, to the last, to the run.
    connect(ui->edtEjercicio, &QLineEdit::returnPressed, this, [this] {
        int ejercicio = 0;
        if (!qv::ui::enteroDe(ui->edtEjercicio, ejercicio)) return;
        if (func->ValidaEjercicio(ejercicio))
            ui->edtInicial->setFocus();
        else
            qv::ui::message(func->MensajeError, qv::ui::Icon::Error);
    });
    connect(ui->edtInicial, &QLineEdit::returnPressed, this, [this] { ui->edtFinal->setFocus(); });
    connect(ui->edtFinal, &QLineEdit::returnPressed, this, &TfrmRepIngresosCob::btnEjecutarClick);

    NombreEmpresa = func->QuitaSufijoSociedad(QString());
    ui->grdRepIngCob->setEditTriggers(QAbstractItemView::NoEditTriggers);
    PreparaGrid();
    ui->grdRepIngCob->setCell(0, 1, kTituloInicialIngCob);
}

TfrmRepIngresosCob::~TfrmRepIngresosCob() {
    if (frmRepIngresosCob == this) frmRepIngresosCob = nullptr;
}

void TfrmRepIngresosCob::showEvent(QShowEvent *event) {
    const QDate hoy = Hoy();
    ui->edtEjercicio->setText(QString::number(hoy.year()));
    ui->edtInicial->setText(QString::number(hoy.month()));
    ui->edtFinal->setText(QString::number(hoy.month()));
    ui->edtEjercicio->setFocus();
    QWidget::showEvent(event);
}

void TfrmRepIngresosCob::PreparaGrid() {
    qv::ui::Grid *g = ui->grdRepIngCob;
    const QString titulo = g->rowCount() > 1 ? g->cell(0, 1) : QString();
    g->clearSpans();
    g->setRowCount(0);
    g->setColCount(kColumnasIngCob);
    g->setRowCount(kFilasTituloIngCob + 1);
    g->setCell(0, 0, NombreEmpresa.toUpper());
    g->setCell(0, 1, titulo);
    g->setRow(2,
              {QStringLiteral("FAC No."), QStringLiteral("SUBTOTAL"), QStringLiteral("% IVA"), QStringLiteral("IVA"),
               QStringLiteral("RET. IVA"), QStringLiteral("RET. ISR"), QStringLiteral("TOTAL"),
               QStringLiteral("FECHA PAGO"), QStringLiteral("CANTIDAD COBRADA"), QStringLiteral("SALDO POR COBRAR")});
    const int anchos[kColumnasIngCob] = {90, 90, 60, 70, 70, 70, 90, 90, 90, 90};
    for (int c = 0; c < kColumnasIngCob; ++c) g->setColWidth(c, anchos[c]);
    for (int r = 0; r < kFilasTituloIngCob; ++r) {
        if (r < 2) g->setSpan(r, 0, 1, kColumnasIngCob);
        g->setRowHeight(r, 32);
        for (int c = 0; c < kColumnasIngCob; ++c) {
            if (QTableWidgetItem *i = g->item(r, c)) {
                i->setTextAlignment(Qt::AlignCenter);
                if (r < 2) {
                    QFont f = i->font();
                    f.setBold(true);
                    i->setFont(f);
                }
            }
            g->setCellColor(c, r, kColorTitulosIngCob);
        }
    }
    g->setFixedRows(kFilasTituloIngCob);
    FilasTotales.clear();
}

void TfrmRepIngresosCob::btnEjecutarClick() {
    int ejercicio = 0, inicial = 0, final = 0;
    if (!qv::ui::enteroDe(ui->edtEjercicio, ejercicio) || !qv::ui::enteroDe(ui->edtInicial, inicial) ||
        !qv::ui::enteroDe(ui->edtFinal, final))
        return;
    QString error;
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
    QString titulo = kTituloInicialIngCob + QStringLiteral(" DEL MES DE ") + func->NombreMes(inicial).toUpper();
    if (final != inicial) titulo += QStringLiteral(" A ") + func->NombreMes(final).toUpper();
    titulo += QStringLiteral(" DE ") + QString::number(ejercicio);

    PreparaGrid();
    qv::ui::Grid *g = ui->grdRepIngCob;
    g->setRowCount(kFilasTituloIngCob);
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
    q.bind(QStringLiteral("desde"), QDate(ejercicio, inicial, 1))
        .bind(QStringLiteral("hasta"), QDate(ejercicio, final, 1).addMonths(1));

    const auto derecha = [g](int r, int c, bool negrita) {
        if (QTableWidgetItem *i = g->item(r, c)) {
            i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (negrita) {
                QFont f = i->font();
                f.setBold(true);
                i->setFont(f);
            }
        }
    };
    qv::Currency cobrado, saldo;
    int mesActual = inicial;
    const auto subtotal = [&] {
        const int r = g->addRow();
        g->setCell(0, r,
                   QStringLiteral(" Total Cobrado de ") + func->NombreMes(mesActual).toUpper() + QStringLiteral(": "));
        g->setSpan(r, 0, 1, 8);
        g->setCell(8, r, formato::miles(cobrado));
        g->setCell(9, r, formato::miles(saldo));
        for (int c : {0, 8, 9}) derecha(r, c, true);
        cobrado = saldo = qv::Currency();
    };
    for (q.open(); !q.eof(); q.next()) {
        const int mes = q[QStringLiteral("mes")].asInteger();
        if (mes != mesActual) subtotal();
        const int r = g->addRow();
        g->setRow(
            r, {q[QStringLiteral("numfactura")].asString(), formato::miles(q[QStringLiteral("subtotal")].asCurrency()),
                formato::miles(q[QStringLiteral("porcentajeiva")].asCurrency()),
                formato::miles(q[QStringLiteral("iva")].asCurrency()),
                formato::miles(q[QStringLiteral("retiva")].asCurrency()),
                formato::miles(q[QStringLiteral("retisr")].asCurrency()),
                formato::miles(q[QStringLiteral("totalpagar")].asCurrency()),
                q[QStringLiteral("fecharegistro")].asDateTime().date().toString(QStringLiteral("dd/MM/yyyy")),
                formato::miles(q[QStringLiteral("cantidadpagada")].asCurrency()),
                formato::miles(q[QStringLiteral("saldoapagarfac")].asCurrency())});
        for (int c : {1, 2, 3, 4, 5, 6, 8, 9}) derecha(r, c, false);
        cobrado += q[QStringLiteral("cantidadpagada")].asCurrency();
        saldo += q[QStringLiteral("saldoapagar")].asCurrency();
        mesActual = mes;
    }
    q.close();
    subtotal();
    g->setCell(0, 1, titulo);
    g->setFixedRows(kFilasTituloIngCob);
    for (int r = kFilasTituloIngCob; r < g->rowCount(); ++r)
        if (g->cell(0, r).contains(QStringLiteral("Total"), Qt::CaseInsensitive)) FilasTotales << r;
}

void TfrmRepIngresosCob::btnCancelarClick() {
    PreparaGrid();
    ui->edtEjercicio->setFocus();
}

QString TfrmRepIngresosCob::NombreArchivo() const {
    return QStringLiteral("Det. Ing. Cob. ") + QString::number(Ejercicio ? Ejercicio : Hoy().year());
}

std::unique_ptr<ReporteRejilla> TfrmRepIngresosCob::Reporte() const {
    auto r = std::make_unique<ReporteRejilla>(
        *ui->grdRepIngCob, kFilasTituloIngCob,
        QStringList{ReporteRejilla::lineaFechaImpresion(Hoy()), dbmAdministrativo->RazonSocial.toUpper(),
                    QStringLiteral("DETALLE DE INGRESOS COBRADOS")},
        true);
    r->margenIzquierdo = 10;
    // The heading boxed; the first data row and each month's sums ruled
    // above (1 top, 2 left, 4 right, 8 bottom).
    const QList<int> totales = FilasTotales;
    r->bordes = [totales](int, int fila) {
        if (fila == kFilasTituloIngCob - 1) return 1 | 2 | 4 | 8;
        return fila == kFilasTituloIngCob || totales.contains(fila) ? 1 : 0;
    };
    return r;
}

void TfrmRepIngresosCob::btnVistaPreviaClick() {
    ReporteRejilla::conAviso([&] { Reporte()->vistaPrevia(this); });
}

void TfrmRepIngresosCob::btnImprimirClick() {
    ReporteRejilla::conAviso([&] { Reporte()->imprime(this); });
}

void TfrmRepIngresosCob::btnEnviarXLSClick() {
    const QString archivo =
        ReporteRejilla::archivoParaGuardar(this, NombreArchivo() + QStringLiteral(".xlsx"),
                                           QStringLiteral("Libro de Excel (*.xlsx)"), QStringLiteral("xlsx"));
    if (archivo.isEmpty()) return;
    ReporteRejilla::conAviso([&] {
        ReporteRejilla::exportaExcel(*ui->grdRepIngCob, archivo, {1, 2, 3, 4, 5, 6, 8, 9});
    });
}
