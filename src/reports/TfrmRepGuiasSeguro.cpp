/*
 * Lists the waybills with a declared value for one day or one month, with totals, as a statement
 * for the insurance company. btnEjecutarClick reads the period, stores it in Dia, Mes and
 * Ejercicio and fills the grid; preview, print and export then work from that grid and do not
 * query the waybills again. The titles and the file name use the stored period, not the text in
 * the boxes. The radio button decides between day and month in the period, the panels and the
 * titles alike.
 */
#include "reports/TfrmRepGuiasSeguro.h"
#include "reports/PeriodoDiaMes.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "documents/FormatoReporte.h"
#include "platform/db/Query.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmRepGuiasSeguro.h"

#include <QHeaderView>
#include <QTableView>

using namespace qv::documents;

TfrmRepGuiasSeguro *frmRepGuiasSeguro = nullptr;

QV_REGISTRA_VENTANA(TfrmRepGuiasSeguro, frmRepGuiasSeguro)

namespace {
constexpr int kColumnasSeguro = 6;
// Named because the same two amount columns are aligned, filled and handed to the export; moving
// them means changing the titles and widths in PreparaGrid too.
constexpr int kColValorSeguro = 3;
constexpr int kColSeguroSeguro = 4;
}  // namespace

TfrmRepGuiasSeguro::TfrmRepGuiasSeguro(QWidget *parent)
    : MarcoEstados(parent), ui(std::make_unique<Ui::TfrmRepGuiasSeguro>()) {
    ui->setupUi(this);
    // Connecting one of the two buttons is enough, since toggled is emitted both when rbDiario is
    // checked and when it is unchecked.
    connect(ui->rbDiario, &QRadioButton::toggled, this, [this] { rgpTipoDocumentoClick(); });
    connect(ui->btnEjecutar, &QPushButton::clicked, this, &TfrmRepGuiasSeguro::btnEjecutarClick);
    connect(ui->btnCancelar, &QPushButton::clicked, this, &TfrmRepGuiasSeguro::btnCancelarClick);
    connect(ui->btnEnviarXLS, &QPushButton::clicked, this, &TfrmRepGuiasSeguro::btnEnviarXLSClick);
    connect(ui->btnVistaPrevia, &QPushButton::clicked, this, &TfrmRepGuiasSeguro::btnVistaPreviaClick);
    connect(ui->btnImprimir, &QPushButton::clicked, this, &TfrmRepGuiasSeguro::btnImprimirClick);
    connect(ui->btnSalir, &QPushButton::clicked, this, &QWidget::close);
    // Enter moves on to the year only for a month from 1 to 12; with 13 the focus stays where it
    // is.
    connect(ui->edtMes, &QLineEdit::returnPressed, this, [this] {
        int mes = 0;
        if (qv::ui::enteroDe(ui->edtMes, mes) && mes >= 1 && mes <= 12) ui->edtEjercicio->setFocus();
    });
    // Enter on the year runs the list at once if ValidaEjercicio accepts it; otherwise the reason
    // is taken from func->MensajeError.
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
    // If the company has no row, the four blank address lines set above remain, so the printed
    // heading keeps the same number of lines.
    if (!q.eof()) {
        const auto t = [&q](const char *c) { return q.field(QString::fromLatin1(c)).asString(); };
        // Street "Centro", outer number "10" and inner number "A" give "Centro No. 10 A".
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
    PreparaGrid();
    // Called directly because toggled reports only changes, so the panels would not match the
    // button's starting state.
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
    const QStringList titulos{QString(),           QStringLiteral("FECHA"),  QStringLiteral("No. GUIA"),
                              QStringLiteral("VALOR DECLARADO"), QStringLiteral("SEGURO"), QStringLiteral("CONTENIDO")};
    QList<Encabezado> enc;
    // The titles all go in row 0, the single heading row, and data begins at row 1; BordesSeguro
    // counts on both.
    for (int c = 0; c < kColumnasSeguro; ++c) enc << Encabezado{0, c, titulos[c]};
    ModeloRejilla *m = PreparaRejilla(ui->grdGuias, kColumnasSeguro, 1, QString(), QString(), enc,
                                      {5, 90, 90, 90, 90, 300});
    m->alineacion.insert(1, Qt::AlignCenter);
    m->alineacion.insert(2, Qt::AlignCenter);
    m->alineacion.insert(kColValorSeguro, Qt::AlignRight);
    m->alineacion.insert(kColSeguroSeguro, Qt::AlignRight);
    ui->grdGuias->verticalHeader()->setDefaultSectionSize(14);
    // Screen and paper have separate border rules, served by one function whose last argument
    // tells them apart.
    PonBordes(ui->grdGuias, [](int c, int f) { return BordesSeguro(c, f, false); });
    PonBordesImpresion(ui->grdGuias, [](int c, int f) { return BordesSeguro(c, f, true); });
}

int TfrmRepGuiasSeguro::BordesSeguro(int columna, int fila, bool papel) {
    // The heading boxed, its first cell open on the right and its last one
    // on the left (closed on paper); the first data row ruled above.
    if (fila == 0) {
        // The sides are flags joined with |. In the heading only column 5 differs between screen
        // and paper: it draws top, right and bottom on screen and all four sides on paper.
        if (columna == 0) return Arriba | Izquierda | Abajo;
        if (columna == kColumnasSeguro - 1 && papel) return Todos;
        return Arriba | Derecha | Abajo;
    }
    return fila == 1 ? Arriba : 0;
}

// Fills the grid in two passes, first the waybills and their amounts, then their contents, and
// closes it with the totals row. An invalid period returns before the grid or the totals are
// touched, so the earlier list stays.
void TfrmRepGuiasSeguro::btnEjecutarClick() {
    qv::reports::PeriodoDiaMes p;
    if (!qv::reports::leePeriodoDiaMes(EsDiario(), ui->dtpFecha->date(), ui->edtMes, ui->edtEjercicio, p)) return;
    Dia = p.dia, Mes = p.mes, Ejercicio = p.ejercicio;
    // The query includes desde and leaves hasta out. With 1 March and 1 April, a waybill of 31
    // March at 18:00 is listed and one of 1 April is not.
    const QDate desde = p.desde;
    const QDate hasta = p.hasta;
    QuitaRenglones(ui->grdGuias);
    ModeloRejilla *m = Modelo(ui->grdGuias);
    // The totals are members and would keep adding to the previous run's amounts if they were not
    // reset here.
    TotalValorDeclarado = TotalSeguro = qv::Currency();

    // One read of the period's insured waybills of this company and branch.
    qv::db::Query q(
        dbmAdministrativo->cnnAdministrativo,
        QStringLiteral("SELECT idfactura, numfactura, fechafactura, valordeclarado, seguro FROM "
                       "vista_facturas_transportes WHERE valordeclarado > 0 AND idempresa = :e AND idsucursal = :s "
                       "AND fechafactura >= :desde AND fechafactura < :hasta ORDER BY numfactura, idfactura"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa).bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    q.bind(QStringLiteral("desde"), desde).bind(QStringLiteral("hasta"), hasta);
    // All the rows and cells are put in between this call and termina(); the cells of the totals
    // row are joined after it.
    m->inicia();
    // Pairs each grid row with its invoice id, so the second pass can put the contents in the
    // right row after the query is closed.
    QList<std::pair<int, int>> ids;
    for (q.open(); !q.eof(); q.next()) {
        const int r = m->agregaFila();
        const qv::Currency valor = q[QStringLiteral("valordeclarado")].asCurrency();
        const qv::Currency seguro = q[QStringLiteral("seguro")].asCurrency();
        m->ponCelda(1, r,
                    q[QStringLiteral("fechafactura")].asDateTime().date().toString(QStringLiteral("dd/MM/yyyy")));
        m->ponCelda(2, r, q[QStringLiteral("numfactura")].asString());
        m->ponCelda(kColValorSeguro, r, formato::miles(valor));
        m->ponCelda(kColSeguroSeguro, r, formato::miles(seguro));
        ids << std::pair{r, q[QStringLiteral("idfactura")].asInteger()};
        // Summed from the Currency values and not from the formatted cell texts.
        TotalValorDeclarado += valor;
        TotalSeguro += seguro;
    }
    q.close();
    // The contents as the freight invoices describe them everywhere, once
    // the list is read (the description is a query of its own).
    for (const auto &[r, id] : ids) {
        QString contenido;
        func->DescFacTrans(id, contenido);
        m->ponCelda(5, r, contenido);
    }
    // Added whatever the query returned, so a period without waybills shows this row alone, with
    // both totals at zero.
    const int r = m->agregaFila();
    m->ponCelda(1, r, QStringLiteral("TOTALES"));
    m->ponCelda(kColValorSeguro, r, formato::miles(TotalValorDeclarado));
    m->ponCelda(kColSeguroSeguro, r, formato::miles(TotalSeguro));
    m->ponNegrita(r);
    m->termina();
    // TOTALES is written in column 1 and spreads over the waybill number column, which has no
    // value in this row.
    UneCeldas(ui->grdGuias, r, 1, 2);
}

// Goes back to the current month in monthly mode and empties the grid.
void TfrmRepGuiasSeguro::btnCancelarClick() {
    const QDate hoy = Hoy();
    Mes = hoy.month();
    Ejercicio = hoy.year();
    ui->edtMes->setText(QString::number(Mes));
    ui->edtEjercicio->setText(QString::number(Ejercicio));
    DejaRenglonVacio(ui->grdGuias);
    ui->dtpFecha->setDate(hoy);
    ui->rbMensual->setChecked(true);
    // Needed because rbMensual may have been checked already, and then setChecked emits no signal.
    rgpTipoDocumentoClick();
    ui->edtMes->setFocus();
}

// The day is padded to two digits, so day 5 is written "05"; the monthly name leaves the day out.
QString TfrmRepGuiasSeguro::NombreArchivo() const {
    if (EsDiario())
        return QStringLiteral("RELACION SEGURO DEL DIA: ") + QStringLiteral("%1").arg(Dia, 2, 10, QLatin1Char('0')) +
               QStringLiteral("  DE  ") + func->NombreMes(Mes) + u' ' + QString::number(Ejercicio);
    return QStringLiteral("RELACION SEGURO ") + func->NombreMes(Mes) + u' ' + QString::number(Ejercicio);
}

QStringList TfrmRepGuiasSeguro::TitulosImpresion() const {
    // Builds ten lines: print date, company, service, a blank, four of address, the period and the
    // addressee. ReporteSeguro skips the first two by position, so a line inserted before them
    // would shift what is printed.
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

// Builds a new report from the current grid on each call, so preview and print share the same
// titles and left margin. mid(2) passes on eight of the ten title lines, from the service line
// down.
std::unique_ptr<ReporteRejilla> TfrmRepGuiasSeguro::ReporteSeguro() {
    // The frame writes the print date and the company; the rest are ours.
    auto r = Reporte(ui->grdGuias, TitulosImpresion().mid(2), false);
    r->margenIzquierdo = 10;
    return r;
}

void TfrmRepGuiasSeguro::btnVistaPreviaClick() {
    ReporteRejilla::conAviso([&] { ReporteSeguro()->vistaPrevia(this); });
}

void TfrmRepGuiasSeguro::btnImprimirClick() {
    ReporteRejilla::conAviso([&] { ReporteSeguro()->imprime(this); });
}

void TfrmRepGuiasSeguro::btnEnviarXLSClick() {
    // The two columns named are the amounts, declared value and insurance.
    ExportaExcel(ui->grdGuias, NombreArchivo(), {kColValorSeguro, kColSeguroSeguro});
}
