#include "reports/TfrmRepGuiasSeguro.h"
#include "reports/PeriodoDiaMes.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "documents/FormatoReporte.h"
#include "platform/db/Query.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmRepGuiasSeguro.h"

#include <QAbstractItemView>

TfrmRepGuiasSeguro *frmRepGuiasSeguro = nullptr;

QV_REGISTRA_VENTANA(TfrmRepGuiasSeguro, frmRepGuiasSeguro)

namespace {
constexpr int kColumnasSeguro = 6;
constexpr int kColValorSeguro = 3;
constexpr int kColSeguroSeguro = 4;

// The waybill as the insurer reads it: "Factura 8801 del 05/08/2023 por
// 5600.50", the complementary number in place of the plain one when it has
// one (the description the freight invoices carry elsewhere), composed
// from the row already read.
QString descripcionGuia(const qv::db::Query &q) {
    const QString complementario = q.field(QStringLiteral("numfaccomp")).asString().trimmed();
    return QStringLiteral("Factura %1 del %2 por %3")
        .arg(complementario.isEmpty() ? QString::number(q.field(QStringLiteral("numfactura")).asInt64())
                                      : complementario,
             q.field(QStringLiteral("fechafactura")).asDate().toString(QStringLiteral("dd/MM/yyyy")),
             q.field(QStringLiteral("totalpagar")).asCurrency().toString(2));
}
}  // namespace

TfrmRepGuiasSeguro::TfrmRepGuiasSeguro(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmRepGuiasSeguro>()) {
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    connect(ui->rbDiario, &QRadioButton::toggled, this, [this] { rgpTipoDocumentoClick(); });
    connect(ui->btnEjecutar, &QPushButton::clicked, this, &TfrmRepGuiasSeguro::btnEjecutarClick);
    connect(ui->btnCancelar, &QPushButton::clicked, this, &TfrmRepGuiasSeguro::btnCancelarClick);
    connect(ui->btnEnviarXLS, &QPushButton::clicked, this, &TfrmRepGuiasSeguro::btnEnviarXLSClick);
    connect(ui->btnVistaPrevia, &QPushButton::clicked, this, &TfrmRepGuiasSeguro::btnVistaPreviaClick);
    connect(ui->btnImprimir, &QPushButton::clicked, this, &TfrmRepGuiasSeguro::btnImprimirClick);
    connect(ui->btnSalir, &QPushButton::clicked, this, &QWidget::close);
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

    // The carrier's address heads the printed list.
    Domicilio = {QString(), QString(), QString(), QString()};
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT idempresa, calle, numexterior, numinterior, colonia, localidad, estado, "
                                   "codigopostal FROM empresas WHERE idempresa = :e"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.open();
    if (!q.eof()) {
        const auto t = [&q](const char *c) { return q.field(QString::fromLatin1(c)).asString(); };
        Domicilio = {t("calle") + QStringLiteral(" No. ") + t("numexterior") + u' ' + t("numinterior"),
                     QStringLiteral("Col. ") + t("colonia"), t("localidad") + QStringLiteral(", ") + t("estado"),
                     QStringLiteral("C.P. ") + t("codigopostal")};
    }
    q.close();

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

TfrmRepGuiasSeguro::~TfrmRepGuiasSeguro() {
    if (frmRepGuiasSeguro == this) frmRepGuiasSeguro = nullptr;
}

bool TfrmRepGuiasSeguro::EsDiario() const {
    return ui->rbDiario->isChecked();
}

void TfrmRepGuiasSeguro::rgpTipoDocumentoClick() {
    ui->pnlFecha->setVisible(EsDiario());
    ui->pnlPeriodo->setVisible(!EsDiario());
}

void TfrmRepGuiasSeguro::PreparaGrid() {
    qv::ui::Grid *g = ui->grdGuias;
    g->clearSpans();
    g->setRowCount(0);
    g->setColCount(kColumnasSeguro);
    g->setRowCount(2);
    g->setRow(0, {QString(), QStringLiteral("FECHA"), QStringLiteral("No. GUIA"), QStringLiteral("VALOR DECLARADO"),
                  QStringLiteral("SEGURO"), QStringLiteral("CONTENIDO")});
    const int anchos[kColumnasSeguro] = {5, 90, 90, 90, 90, 300};
    for (int c = 0; c < kColumnasSeguro; ++c) {
        g->setColWidth(c, anchos[c]);
        if (QTableWidgetItem *i = g->item(0, c)) i->setTextAlignment(Qt::AlignCenter);
    }
    g->setRowHeight(0, 32);
    g->setFixedRows(1);
    g->setFixedCols(1);
}

void TfrmRepGuiasSeguro::btnEjecutarClick() {
    qv::reports::PeriodoDiaMes p;
    if (!qv::reports::leePeriodoDiaMes(EsDiario(), ui->dtpFecha->date(), ui->edtMes, ui->edtEjercicio, p)) return;
    Dia = p.dia, Mes = p.mes, Ejercicio = p.ejercicio;
    const QDate desde = p.desde;
    const QDate hasta = p.hasta;
    PreparaGrid();
    qv::ui::Grid *g = ui->grdGuias;
    g->setRowCount(1);
    TotalValorDeclarado = TotalSeguro = qv::Currency();

    // One read of the period's insured waybills of this company and branch.
    qv::db::Query q(
        dbmAdministrativo->cnnAdministrativo,
        QStringLiteral("SELECT idfactura, numfactura, numfaccomp, fechafactura, totalpagar, valordeclarado, "
                       "seguro FROM vista_facturas_transportes WHERE valordeclarado > 0 "
                       "AND idempresa = :e AND idsucursal = :s AND fechafactura >= :desde "
                       "AND fechafactura < :hasta ORDER BY numfactura, idfactura"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa).bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    q.bind(QStringLiteral("desde"), desde).bind(QStringLiteral("hasta"), hasta);
    const auto alinea = [g](int c, int r, Qt::Alignment a) {
        if (QTableWidgetItem *i = g->item(r, c)) i->setTextAlignment(a);
    };
    for (q.open(); !q.eof(); q.next()) {
        const int r = g->addRow();
        const qv::Currency valor = q[QStringLiteral("valordeclarado")].asCurrency();
        const qv::Currency seguro = q[QStringLiteral("seguro")].asCurrency();
        g->setCell(1, r, q[QStringLiteral("fechafactura")].asDateTime().date().toString(QStringLiteral("dd/MM/yyyy")));
        g->setCell(2, r, q[QStringLiteral("numfactura")].asString());
        g->setCell(kColValorSeguro, r, formato::miles(valor));
        g->setCell(kColSeguroSeguro, r, formato::miles(seguro));
        g->setCell(5, r, descripcionGuia(q));
        alinea(1, r, Qt::AlignCenter);
        alinea(2, r, Qt::AlignCenter);
        alinea(kColValorSeguro, r, Qt::AlignRight | Qt::AlignVCenter);
        alinea(kColSeguroSeguro, r, Qt::AlignRight | Qt::AlignVCenter);
        TotalValorDeclarado += valor;
        TotalSeguro += seguro;
    }
    q.close();
    const int r = g->addRow();
    g->setCell(1, r, QStringLiteral("TOTALES"));
    g->setSpan(r, 1, 1, 2);
    g->setCell(kColValorSeguro, r, formato::miles(TotalValorDeclarado));
    g->setCell(kColSeguroSeguro, r, formato::miles(TotalSeguro));
    for (int c = 1; c <= kColSeguroSeguro; ++c)
        if (QTableWidgetItem *i = g->item(r, c)) {
            i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            QFont f = i->font();
            f.setBold(true);
            i->setFont(f);
        }
    g->setFixedRows(1);
}

void TfrmRepGuiasSeguro::btnCancelarClick() {
    const QDate hoy = Hoy();
    Mes = hoy.month();
    Ejercicio = hoy.year();
    ui->edtMes->setText(QString::number(Mes));
    ui->edtEjercicio->setText(QString::number(Ejercicio));
    PreparaGrid();
    ui->dtpFecha->setDate(hoy);
    ui->rbMensual->setChecked(true);
    rgpTipoDocumentoClick();
    ui->edtMes->setFocus();
}

QString TfrmRepGuiasSeguro::NombreArchivo() const {
    if (EsDiario())
        return QStringLiteral("RELACION SEGURO DEL DIA: ") + QStringLiteral("%1").arg(Dia, 2, 10, QLatin1Char('0')) +
               QStringLiteral("  DE  ") + func->NombreMes(Mes) + u' ' + QString::number(Ejercicio);
    return QStringLiteral("RELACION SEGURO ") + func->NombreMes(Mes) + u' ' + QString::number(Ejercicio);
}

QStringList TfrmRepGuiasSeguro::TitulosImpresion() const {
    QStringList t{ReporteRejilla::lineaFechaImpresion(Hoy()), dbmAdministrativo->RazonSocial.toUpper(),
                  QStringLiteral("SERVICIO PUBLICO FEDERAL DE CARGA"), QString()};
    t += Domicilio;
    if (EsDiario())
        t << QStringLiteral("RELACION SEGURO DEL DIA: ") + QStringLiteral("%1").arg(Dia, 2, 10, QLatin1Char('0')) +
                 QStringLiteral("  DE  ") + func->NombreMes(Mes).toUpper() + u' ' + QString::number(Ejercicio);
    else
        t << QStringLiteral("RELACION DEL MES DE: ") + func->NombreMes(Mes).toUpper() + QStringLiteral(" DE ") +
                 QString::number(Ejercicio);
    t << QStringLiteral("PARA LA COMPAÑIA DE SEGUROS");
    return t;
}

std::unique_ptr<ReporteRejilla> TfrmRepGuiasSeguro::Reporte() const {
    auto r = std::make_unique<ReporteRejilla>(*ui->grdGuias, 1, TitulosImpresion(), false);
    r->margenIzquierdo = 10;
    // The heading boxed (the first cell open on the right), the first data
    // row ruled above; the rest without lines (1 top, 2 left, 4 right, 8
    // bottom).
    r->bordes = [](int col, int fila) {
        if (fila == 0) return col == 0 ? 1 | 2 | 8 : col == kColumnasSeguro - 1 ? 1 | 2 | 4 | 8 : 1 | 4 | 8;
        return fila == 1 ? 1 : 0;
    };
    return r;
}

void TfrmRepGuiasSeguro::btnVistaPreviaClick() {
    ReporteRejilla::conAviso([&] { Reporte()->vistaPrevia(this); });
}

void TfrmRepGuiasSeguro::btnImprimirClick() {
    ReporteRejilla::conAviso([&] { Reporte()->imprime(this); });
}

void TfrmRepGuiasSeguro::btnEnviarXLSClick() {
    const QString archivo =
        ReporteRejilla::archivoParaGuardar(this, NombreArchivo() + QStringLiteral(".xlsx"),
                                           QStringLiteral("Libro de Excel (*.xlsx)"), QStringLiteral("xlsx"));
    if (archivo.isEmpty()) return;
    ReporteRejilla::conAviso([&] {
        ReporteRejilla::exportaExcel(*ui->grdGuias, archivo, {kColValorSeguro, kColSeguroSeguro});
    });
}
