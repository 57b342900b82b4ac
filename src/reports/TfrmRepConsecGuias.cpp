#include "reports/TfrmRepConsecGuias.h"
#include "reports/PeriodoDiaMes.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "documents/FormatoReporte.h"
#include "platform/db/Query.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmRepConsecGuias.h"

#include <QAbstractItemView>

TfrmRepConsecGuias *frmRepConsecGuias = nullptr;

QV_REGISTRA_VENTANA(TfrmRepConsecGuias, frmRepConsecGuias, QV_MODO(TipoMoneda))

namespace {
constexpr int kColumnasGuias = 7;
constexpr int kFilasTituloGuias = 3;
constexpr int kColFechaGuias = 0;
constexpr int kColImporteGuias = 5;
constexpr int kColIdFacturaGuias = 6;
const QString kTituloGuias = QStringLiteral("INFORME DE GUIAS");
}  // namespace

TfrmRepConsecGuias::TfrmRepConsecGuias(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmRepConsecGuias>()) {
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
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

    NombreEmpresa = func->QuitaSufijoSociedad(QString());
    const QDate hoy = Hoy();
    Mes = hoy.month();
    Ejercicio = hoy.year();
    ui->edtMes->setText(QString::number(Mes));
    ui->edtEjercicio->setText(QString::number(Ejercicio));
    ui->dtpFecha->setDate(hoy);
    ui->grdGuias->setEditTriggers(QAbstractItemView::NoEditTriggers);
    PreparaGrid();
    rgpTipoDocumentoClick();
}

TfrmRepConsecGuias::~TfrmRepConsecGuias() {
    if (frmRepConsecGuias == this) frmRepConsecGuias = nullptr;
}

void TfrmRepConsecGuias::showEvent(QShowEvent *event) {
    if (TipoMoneda.trimmed().isEmpty()) TipoMoneda = QStringLiteral("Pesos");
    QWidget::showEvent(event);
}

bool TfrmRepConsecGuias::EsDiario() const {
    return ui->rbDiario->isChecked();
}

void TfrmRepConsecGuias::rgpTipoDocumentoClick() {
    ui->pnlFecha->setVisible(EsDiario());
    ui->pnlPeriodo->setVisible(!EsDiario());
}

void TfrmRepConsecGuias::TitulosGrid(int columnas, bool mayusculas) {
    qv::ui::Grid *g = ui->grdGuias;
    g->clearSpans();
    g->setCell(0, 0, mayusculas ? NombreEmpresa.toUpper() : NombreEmpresa);
    g->setCell(0, 1, kTituloGuias);
    // The title rows start at the first visible column.
    int primera = 0;
    while (primera < kColumnasGuias && g->isColHidden(primera)) ++primera;
    if (primera != 0) {
        g->setCell(primera, 0, g->cell(0, 0));
        g->setCell(primera, 1, kTituloGuias);
        g->setCell(0, 0, QString());
        g->setCell(0, 1, QString());
    }
    for (int r = 0; r < 2; ++r) {
        g->setSpan(r, primera, 1, columnas);
        for (int c = 0; c < kColumnasGuias; ++c)
            if (QTableWidgetItem *i = g->item(r, c)) i->setTextAlignment(Qt::AlignCenter);
    }
}

void TfrmRepConsecGuias::PreparaGrid() {
    qv::ui::Grid *g = ui->grdGuias;
    for (int c = 0; c < kColumnasGuias; ++c) g->setColHidden(c, false);
    g->clearSpans();
    g->setRowCount(0);
    g->setColCount(kColumnasGuias);
    g->setRowCount(kFilasTituloGuias + 1);
    g->setRow(2, {QStringLiteral("FECHA"), QStringLiteral("GUIA"), QStringLiteral("REMITENTE"),
                  QStringLiteral("DESTINATARIO"), QStringLiteral("DESTINO"), QStringLiteral("IMPORTE"),
                  QStringLiteral("IDFACTURA")});
    const int anchos[kColumnasGuias] = {70, 80, 230, 230, 56, 90, 0};
    for (int c = 0; c < kColumnasGuias; ++c) {
        g->setColWidth(c, anchos[c]);
        if (QTableWidgetItem *i = g->item(2, c)) i->setTextAlignment(Qt::AlignCenter);
    }
    TitulosGrid(6, true);
    g->setColHidden(kColIdFacturaGuias, true);
    g->setFixedRows(kFilasTituloGuias);
    func->LimpiaColoresGrid(*g, 0, kFilasTituloGuias - 1, 0, kColumnasGuias - 1);
}

void TfrmRepConsecGuias::btnEjecutarClick() {
    qv::reports::PeriodoDiaMes p;
    if (!qv::reports::leePeriodoDiaMes(EsDiario(), ui->dtpFecha->date(), ui->edtMes, ui->edtEjercicio, p)) return;
    Dia = p.dia, Mes = p.mes, Ejercicio = p.ejercicio;
    const QDate desde = p.desde;
    const QDate hasta = p.hasta;
    PreparaGrid();
    qv::ui::Grid *g = ui->grdGuias;
    g->setRowCount(kFilasTituloGuias);

    // One read of the period's waybills of this company and branch.
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT idfactura, numfactura, fechafactura, nomremitente, nomdestinatario, "
                                   "clavedestino, totalpagar, estadofactura FROM vista_facturas_transportes "
                                   "WHERE idempresa = :e AND idsucursal = :s AND fechafactura >= :desde "
                                   "AND fechafactura < :hasta ORDER BY numfactura, idfactura"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa).bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    q.bind(QStringLiteral("desde"), desde).bind(QStringLiteral("hasta"), hasta);
    const auto alinea = [g](int c, int r, Qt::Alignment a) {
        if (QTableWidgetItem *i = g->item(r, c)) i->setTextAlignment(a);
    };
    for (q.open(); !q.eof(); q.next()) {
        const int r = g->addRow();
        const bool cancelada =
            q[QStringLiteral("estadofactura")].asString().trimmed().toUpper() == QStringLiteral("CANCELADO");
        g->setCell(kColFechaGuias, r,
                   q[QStringLiteral("fechafactura")].asDateTime().date().toString(QStringLiteral("dd/MM/yyyy")));
        g->setCell(1, r, q[QStringLiteral("numfactura")].asString());
        g->setCell(2, r, cancelada ? QStringLiteral("CANCELADA") : q[QStringLiteral("nomremitente")].asString());
        g->setCell(3, r, cancelada ? QStringLiteral("CANCELADA") : q[QStringLiteral("nomdestinatario")].asString());
        g->setCell(4, r, cancelada ? QStringLiteral("--") : q[QStringLiteral("clavedestino")].asString());
        g->setCell(kColImporteGuias, r,
                   cancelada ? QString() : formato::miles(q[QStringLiteral("totalpagar")].asCurrency()));
        g->setCell(kColIdFacturaGuias, r, q[QStringLiteral("idfactura")].asString());
        alinea(kColFechaGuias, r, Qt::AlignCenter);
        alinea(1, r, Qt::AlignCenter);
        alinea(4, r, Qt::AlignCenter);
        alinea(kColImporteGuias, r, Qt::AlignRight | Qt::AlignVCenter);
    }
    q.close();
    if (EsDiario()) {
        g->setColHidden(kColFechaGuias, true);
        TitulosGrid(4, false);
    }
    g->setColHidden(kColIdFacturaGuias, true);
    if (g->rowCount() < kFilasTituloGuias + 1) g->setRowCount(kFilasTituloGuias + 1);
    g->setFixedRows(kFilasTituloGuias);
}

void TfrmRepConsecGuias::btnCancelarClick() {
    Mes = 0;
    Ejercicio = 0;
    ui->edtMes->clear();
    ui->edtEjercicio->clear();
    PreparaGrid();
    ui->dtpFecha->setDate(Hoy());
}

QString TfrmRepConsecGuias::NombreArchivo() const {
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
    return {ReporteRejilla::lineaFechaImpresion(Hoy()), dbmAdministrativo->RazonSocial.toUpper(), periodo};
}

std::unique_ptr<ReporteRejilla> TfrmRepConsecGuias::Reporte() const {
    auto r = std::make_unique<ReporteRejilla>(*ui->grdGuias, kFilasTituloGuias, TitulosImpresion(), false);
    r->margenIzquierdo = 10;
    return r;
}

void TfrmRepConsecGuias::btnVistaPreviaClick() {
    ReporteRejilla::conAviso([&] { Reporte()->vistaPrevia(this); });
}

void TfrmRepConsecGuias::btnImprimirClick() {
    ReporteRejilla::conAviso([&] { Reporte()->imprime(this); });
}

void TfrmRepConsecGuias::btnEnviarXLSClick() {
    const QString archivo =
        ReporteRejilla::archivoParaGuardar(this, NombreArchivo() + QStringLiteral(".xlsx"),
                                           QStringLiteral("Libro de Excel (*.xlsx)"), QStringLiteral("xlsx"));
    if (archivo.isEmpty()) return;
    qv::ui::Grid *g = ui->grdGuias;
    func->PintaEstiloGrid(*g, 0, kFilasTituloGuias - 1, 0, kColumnasGuias - 1, QStringLiteral("CLASSIC"),
                          QStringLiteral("TITULOS"));
    ReporteRejilla::conAviso([&] { ReporteRejilla::exportaExcel(*g, archivo, {kColImporteGuias}); });
    func->LimpiaColoresGrid(*g, 0, kFilasTituloGuias - 1, 0, kColumnasGuias - 1);
}
