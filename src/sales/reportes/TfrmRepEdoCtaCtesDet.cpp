#include "sales/reportes/TfrmRepEdoCtaCtesDet.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "parties/TfrmBusquedaClientes.h"
#include "platform/db/DbError.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/report/ReportError.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/sheet/ReporteRejilla.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "sales/reportes/FormatoReporte.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmRepEdoCtaCtesDet.h"

#include <QHeaderView>
#include <QSet>
#include <QShowEvent>
#include <QTableView>
#include <optional>

TfrmRepEdoCtaCtesDet *frmRepEdoCtaCtesDet = nullptr;

QV_REGISTRA_VENTANA(TfrmRepEdoCtaCtesDet, frmRepEdoCtaCtesDet, QV_MODO(NumReporte))

namespace {
using Mie = ParametrosEdoCta::Miembro;
using Doc = ParametrosEdoCta::Documento;
using Per = ParametrosEdoCta::Periodo;

const QDate kSinFechaRepEdoCtaCtesDet(1900, 1, 1);
const QColor kFondoTotales(0xFF, 0xCD, 0x9B);
const QColor kFondoCliente(Qt::yellow);
constexpr int kFilasFijas = 4;

// Where each layout writes what; -1: the layout has no such column.
struct Columnas {
    int total = 2, tc = -1, cargoMN = -1, moneda = -1, dias = -1, vendedor = -1, cliente = 9;
    int pFecha = -1, pRef = -1, pCant = -1, pTasa = -1, pAbonoMN = -1, pDif = -1, pPerdida = -1;
    int saldo = 6, saldoMN = -1;
    int totPagado = 5, totPagadoMN = -1;  // paid totals of the subtotal (and grand total) rows
    QList<int> pruebaBlancos;             // payment cells that must be blank to share a row
    int fondoDesde = 0, fondoHasta = 9;
    bool formatea = true;
};

Columnas columnasDe(Mie m) {
    Columnas c;
    switch (m) {
        case Mie::Pesos:
            c.dias = 7, c.vendedor = 8, c.cliente = 9, c.pFecha = 3, c.pRef = 4, c.pCant = 5, c.saldo = 6;
            c.totPagado = 5, c.pruebaBlancos = {4, 5}, c.fondoDesde = 0, c.fondoHasta = 9, c.formatea = false;
            break;
        case Mie::Dolares:
            c.tc = 3, c.cargoMN = 4, c.pFecha = 5, c.pRef = 6, c.pCant = 7, c.pTasa = 8, c.pAbonoMN = 9, c.pDif = 10;
            c.pPerdida = 11, c.saldo = 12, c.saldoMN = 13, c.dias = 14, c.vendedor = 15, c.cliente = 16;
            c.totPagado = 7, c.totPagadoMN = 9, c.pruebaBlancos = {5, 6, 7}, c.fondoDesde = 1, c.fondoHasta = 16;
            break;
        case Mie::ClientesMN:
        case Mie::ClientesDlls:
            c.moneda = 2, c.total = 3, c.tc = 4, c.cargoMN = 5, c.pFecha = 6, c.pRef = 7, c.pCant = 8, c.pAbonoMN = 9;
            c.saldo = 10, c.saldoMN = 11, c.dias = 12, c.vendedor = 13, c.cliente = 14;
            c.totPagado = 8, c.totPagadoMN = 9, c.pruebaBlancos = {6, 7, 8}, c.fondoDesde = 1, c.fondoHasta = 14;
            break;
        case Mie::PorFactura:
            c.tc = 3, c.cargoMN = 4, c.saldo = 7, c.saldoMN = 8, c.cliente = 9;
            c.totPagado = 5, c.totPagadoMN = 6, c.fondoDesde = 1, c.fondoHasta = 9;
            break;
    }
    return c;
}

// "dd/mm/yyyy" of a stored date.  The text a row brings starts "yyyy-mm-dd"
// on both engines: it is cut rather than read as a local date-time, which
// asks the system for its time zone (a file look-up) on every row of a long
// statement.
QString fecha(const qv::db::Field &f) {
    const QVariant &v = f.value();
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString();
        if (s.size() >= 10 && s[4] == u'-' && s[7] == u'-' && s[0].isDigit() && s[9].isDigit()) {
            // One text built in place (two dates on every row).
            const QChar *d = s.constData();
            const QChar t[10] = {d[8], d[9], u'/', d[5], d[6], u'/', d[0], d[1], d[2], d[3]};
            return QString(t, 10);
        }
    }
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    return f.asDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
}

// One currency amount at a rate, rounded to cents.
qv::Currency aPesos(qv::Currency monto, qv::Rate tasa) {
    return func->Redondea2Decimales(monto * tasa);
}
}  // namespace

TfrmRepEdoCtaCtesDet::TfrmRepEdoCtaCtesDet(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmRepEdoCtaCtesDet>()) {
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    auto *u = ui.get();
    connect(u->cbxTipoDocumento, &QComboBox::activated, this, [this] { cbxTipoDocumentoChange(); });
    connect(u->cbxTipoReporte, &QComboBox::activated, this, [this] { cbxTipoReporteChange(); });
    for (QRadioButton *r : {u->rbALaFecha, u->rbPorPeriodo, u->rbPorNoDocumento, u->rbPorConsecutivo})
        connect(r, &QRadioButton::clicked, this, [this] { rgpTipoPeriodoClick(); });
    for (QRadioButton *r : {u->rbGeneral, u->rbIndividual})
        connect(r, &QRadioButton::clicked, this, [this] { rgpTipoReporteClick(); });
    connect(u->edtFecha, &QLineEdit::editingFinished, this, [this] { edtFechaExit(); });
    connect(u->btnEjecutar, &QPushButton::clicked, this, &TfrmRepEdoCtaCtesDet::btnEjecutarClick);
    connect(u->btnEjecutarNuevo, &QPushButton::clicked, this, &TfrmRepEdoCtaCtesDet::btnEjecutarNuevoClick);
    connect(u->btnEjecutarPorFactura, &QPushButton::clicked, this, &TfrmRepEdoCtaCtesDet::btnEjecutarPorFacturaClick);
    connect(u->btnCancelar, &QPushButton::clicked, this, &TfrmRepEdoCtaCtesDet::btnCancelarClick);
    connect(u->btnEnviarXLS, &QPushButton::clicked, this, &TfrmRepEdoCtaCtesDet::btnEnviarXLSClick);
    connect(u->btnVistaPrevia, &QPushButton::clicked, this, &TfrmRepEdoCtaCtesDet::btnVistaPreviaClick);
    connect(u->btnImprimir, &QPushButton::clicked, this, &TfrmRepEdoCtaCtesDet::btnImprimirClick);
    connect(u->btnSalir, &QPushButton::clicked, this, &TfrmRepEdoCtaCtesDet::btnSalirClick);
    // Enter: month to month to year to the customer choice; first to last
    // number; the date runs its check and goes to "Ejecutar".
    qv::ui::onEnter(u->edtInicial, [u] { u->edtFinal->setFocus(); });
    qv::ui::onEnter(u->edtFinal, [u] { u->edtEjercicio->setFocus(); });
    qv::ui::onEnter(u->edtEjercicio, [u] { u->rbGeneral->setFocus(); });
    qv::ui::onEnter(u->edtDocIni, [u] { u->edtDocFin->setFocus(); });
    qv::ui::onEnter(u->edtDocFin, [u] { u->rbGeneral->setFocus(); });
    qv::ui::onEnter(u->edtFecha, [this] {
        edtFechaExit();
        ui->btnEjecutar->setFocus();
    });
    qv::ui::enterClicks(u->btnEjecutar);
    FormCreate();
}

TfrmRepEdoCtaCtesDet::~TfrmRepEdoCtaCtesDet() {
    if (frmRepEdoCtaCtesDet == this) frmRepEdoCtaCtesDet = nullptr;
}

void TfrmRepEdoCtaCtesDet::PreparaGrid(QTableView *grid, int columnas, const QString &titulo,
                                       const QStringList &encabezados, const QList<int> &anchos) {
    auto *m = new ModeloRejilla(columnas, grid);
    m->filasFijas = kFilasFijas;
    for (int r = 0; r < 5; ++r) m->agregaFila();
    m->ponCelda(0, 0, NombreEmpresa.toUpper());
    m->ponCelda(0, 1, titulo);
    for (int c = 0; c < encabezados.size(); ++c) m->ponCelda(c, 3, encabezados[c]);
    grid->setModel(m);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setWordWrap(true);
    grid->horizontalHeader()->setVisible(false);
    grid->verticalHeader()->setVisible(false);
    for (int r = 0; r < 3; ++r) grid->setSpan(r, 0, 1, columnas - 1);
    for (int c = 0; c < anchos.size(); ++c) grid->setColumnWidth(c, anchos[c]);
    grid->setColumnHidden(columnas - 1, true);
    grid->setRowHeight(3, 32);
}

void TfrmRepEdoCtaCtesDet::FormCreate() {
    const QDate hoy = Hoy();
    Ejercicio = hoy.year();
    ValorInicial = 1;
    ValorFinal = hoy.month();
    ui->edtEjercicio->setText(QString::number(Ejercicio));
    ui->edtInicial->setText(QString::number(ValorInicial));
    ui->edtFinal->setText(QString::number(ValorFinal));
    ui->cbxTipoDocumento->addItems(
        {QStringLiteral("Facturas"), QStringLiteral("Recibos"), QStringLiteral("Remisiones")});
    ui->cbxTipoReporte->addItems({QStringLiteral("Pendientes de Pago"), QStringLiteral("Saldadas"),
                                  QStringLiteral("Todas"), QStringLiteral("Pagadas en el periodo")});
    ui->cbxTipoDocumento->setCurrentIndex(0);
    IDClienteSel = 0;
    NombreEmpresa = func ? func->QuitaSufijoSociedad(QString()) : QString();
    const QString fechaFac = QStringLiteral("FECHA FACTURA");
    PreparaGrid(
        ui->grdFacCte, 10, QStringLiteral("CLIENTES MONEDA NACIONAL"),
        {fechaFac, QStringLiteral("REFERENCIA"), QStringLiteral("IMPORTE A COBRAR"), QStringLiteral("FECHA COBRO"),
         QStringLiteral("REFERENCIA"), QStringLiteral("IMPORTE COBRADO"), QStringLiteral("SALDO POR COBRAR"),
         QStringLiteral("DIAS VENCIDOS"), QStringLiteral("VENDEDOR"), QStringLiteral("NOMCLIENTE")},
        {100, 75, 90, 80, 210, 85, 90, 65, 65});
    PreparaGrid(ui->grdFacCteDlls, 17, QStringLiteral("CLIENTES DÓLARES"),
                {fechaFac, QStringLiteral("FACTURA NO."), QStringLiteral("DLLS"), QStringLiteral("T.C."),
                 QStringLiteral("CARGO M.NAC."), QStringLiteral("FECHA COBRO"), QStringLiteral("REFERENCIA"),
                 QStringLiteral("DLLS"), QStringLiteral("T.C."), QStringLiteral("ABONO M.NAC."),
                 QStringLiteral("DIF. EN T.CAMBIO"), QStringLiteral("PERD./UT."),
                 QStringLiteral("SALDO POR COBRAR DLLS"), QStringLiteral("SALDO POR COBRAR M.NAC."),
                 QStringLiteral("DIAS VENCIDOS"), QStringLiteral("VENDEDOR"), QStringLiteral("NOMCLIENTE")},
                {75, 80, 80, 50, 80, 75, 90, 80, 50, 80, 70, 70, 80, 100, 70, 100});
    PreparaGrid(ui->grdFacCteDllsPorFac, 10, QStringLiteral("CLIENTES TOTALES"),
                {QStringLiteral("FECHA"), QStringLiteral("FACTURA NO."), QStringLiteral("DLLS"), QStringLiteral("T.C."),
                 QStringLiteral("CARGO M.NAC."), QStringLiteral("DLLS"), QStringLiteral("ABONO M.NAC."),
                 QStringLiteral("SALDO POR COBRAR DLLS"), QStringLiteral("SALDO POR COBRAR M.NAC."),
                 QStringLiteral("NOMCLIENTE")},
                {75, 80, 80, 50, 80, 80, 80, 80, 80});
    const QStringList clientes = {fechaFac,
                                  QStringLiteral("REFERENCIA"),
                                  QStringLiteral("MONEDA"),
                                  QStringLiteral("IMPORTE A COBRAR"),
                                  QStringLiteral("T.C."),
                                  QStringLiteral("IMPORTE A COBRAR M.N."),
                                  QStringLiteral("FECHA COBRO"),
                                  QStringLiteral("REFERENCIA"),
                                  QStringLiteral("IMPORTE COBRADO"),
                                  QStringLiteral("IMPORTE COBRADO M.N."),
                                  QStringLiteral("SALDO POR COBRAR"),
                                  QStringLiteral("SALDO POR COBRAR M.N."),
                                  QStringLiteral("DIAS POR VENCER"),
                                  QStringLiteral("VENDEDOR"),
                                  QStringLiteral("NOMCLIENTE")};
    const QList<int> anchosClientes = {75, 80, 50, 80, 50, 90, 75, 80, 80, 90, 80, 90, 70, 100};
    PreparaGrid(ui->grdClientesCtaMN, 15, QStringLiteral("CLIENTES MONEDA NACIONAL"), clientes, anchosClientes);
    PreparaGrid(ui->grdClientesCtaDlls, 15, QStringLiteral("CLIENTES DÓLARES"), clientes, anchosClientes);
}

void TfrmRepEdoCtaCtesDet::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (!event->spontaneous() && !mostrado_) {
        mostrado_ = true;
        FormShow();
    }
}

void TfrmRepEdoCtaCtesDet::FormShow() {
    FechaCorte = Hoy();
    ui->edtFecha->setText(FechaCorte.toString(QStringLiteral("dd/MM/yyyy")));
    ui->cbxTipoDocumento->setCurrentIndex(0);
    cbxTipoDocumentoChange();
    if (NumReporte <= 0) NumReporte = dbmAdministrativo->NumRepEdoCtaCtes;
    if (NumReporte <= 0) NumReporte = 1;
    if (NumReporte <= 4) ui->cbxTipoReporte->setCurrentIndex(NumReporte - 1);
    if (NumReporte == 4) ui->rbPorPeriodo->setChecked(true);
    cbxTipoReporteChange();
    if (!ui->rbALaFecha->isChecked() && !ui->rbPorPeriodo->isChecked() && !ui->rbPorNoDocumento->isChecked() &&
        !ui->rbPorConsecutivo->isChecked())
        ui->rbALaFecha->setChecked(true);
    rgpTipoPeriodoClick();
    ui->rbGeneral->setChecked(true);
    rgpTipoReporteClick();
    IDMonedaPesos = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
    IDMonedaDolares = func->IDMonedaPorTipo(QStringLiteral("Dólares"));
    const QString clave = dbmAdministrativo->ClaveEmpresa.trimmed().toUpper();
    EsEmpresaRezeve = clave == QStringLiteral("VAZID") || clave == QStringLiteral("REZEVE");
    ArmaTituloPeriodo();
    for (QTableView *g : {ui->grdFacCte, ui->grdFacCteDlls}) Modelo(g)->ponCelda(0, 2, TituloPeriodo.toUpper());
    QTableView *g = ui->grdFacCte;
    if (NumReporte == 3) {
        const QList<int> anchos = {80, 100, 90, 80, 230, 90, 90};
        for (int c = 0; c < anchos.size(); ++c) g->setColumnWidth(c, anchos[c]);
        g->setColumnHidden(7, true);
        g->setColumnHidden(8, true);
    } else {
        const QList<int> anchos = {80, 100, 90, 80, 174, 90, 90, 60, 65};
        for (int c = 0; c < anchos.size(); ++c) g->setColumnWidth(c, anchos[c]);
    }
    ui->PageControl->setCurrentWidget(ui->tbsFacCte);
    if (ui->edtFecha->isVisibleTo(this)) ui->edtFecha->setFocus();
}

ModeloRejilla *TfrmRepEdoCtaCtesDet::Modelo(QTableView *grid) const {
    return static_cast<ModeloRejilla *>(grid->model());
}

QTableView *TfrmRepEdoCtaCtesDet::GridActivo() const {
    QWidget *t = ui->PageControl->currentWidget();
    if (t == ui->tbsFacCteDlls) return ui->grdFacCteDlls;
    if (t == ui->tbsFacDllsPorFac) return ui->grdFacCteDllsPorFac;
    if (t == ui->tbsClientesMN) return ui->grdClientesCtaMN;
    if (t == ui->tbsClientesCtaDlls) return ui->grdClientesCtaDlls;
    return ui->grdFacCte;
}

Doc TfrmRepEdoCtaCtesDet::Documento() const {
    const QString t = ui->cbxTipoDocumento->currentText();
    if (t == QStringLiteral("Recibos")) return Doc::Recibos;
    if (t == QStringLiteral("Remisiones")) return Doc::Remisiones;
    return Doc::Facturas;
}

Per TfrmRepEdoCtaCtesDet::Periodo() const {
    if (ui->rbPorPeriodo->isChecked()) return Per::PorPeriodo;
    if (ui->rbPorNoDocumento->isChecked()) return Per::PorNoDocumento;
    if (ui->rbPorConsecutivo->isChecked()) return Per::PorConsecutivo;
    return Per::ALaFecha;
}

void TfrmRepEdoCtaCtesDet::cbxTipoDocumentoChange() {
    PrefijoDocumento.clear();
    QString encabezado = QStringLiteral("FECHA");
    switch (Documento()) {
        case Doc::Facturas:
            encabezado = QStringLiteral("FECHA FACTURA"), PrefijoDocumento = QStringLiteral("F-");
            break;
        case Doc::Recibos:
            encabezado = QStringLiteral("FECHA RECIBO"), PrefijoDocumento = QStringLiteral("REC");
            break;
        case Doc::Remisiones:
            encabezado = QStringLiteral("FECHA REMISION"), PrefijoDocumento = QStringLiteral("REM");
            break;
    }
    for (QTableView *g : {ui->grdFacCte, ui->grdFacCteDlls}) {
        Modelo(g)->ponCelda(0, 3, encabezado);
        g->viewport()->update();
    }
    ui->rbALaFecha->setFocus();
}

void TfrmRepEdoCtaCtesDet::cbxTipoReporteChange() {
    NumReporte = ui->cbxTipoReporte->currentIndex() + 1;
    if (NumReporte < 1) NumReporte = 1;
    if (NumReporte == 4) {
        ui->rbPorPeriodo->setChecked(true);
        rgpTipoPeriodoClick();
    }
}

void TfrmRepEdoCtaCtesDet::rgpTipoPeriodoClick() {
    const Per p = Periodo();
    const bool alguno = ui->rbALaFecha->isChecked() || ui->rbPorPeriodo->isChecked() ||
                        ui->rbPorNoDocumento->isChecked() || ui->rbPorConsecutivo->isChecked();
    ui->pnlFecha->setVisible(alguno && p == Per::ALaFecha);
    ui->pnlPeriodo->setVisible(p == Per::PorPeriodo);
    ui->pnlNoDocumento->setVisible(p == Per::PorNoDocumento);
    if (!alguno) return;
    if (p == Per::ALaFecha)
        ui->edtFecha->setFocus();
    else if (p == Per::PorPeriodo)
        ui->edtInicial->setFocus();
    else if (p == Per::PorNoDocumento)
        ui->edtDocIni->setFocus();
}

void TfrmRepEdoCtaCtesDet::rgpTipoReporteClick() {
    if (!ui->rbIndividual->isChecked()) {
        ui->lblCliente->clear();
        IDClienteSel = 0;
        return;
    }
    // The customer search hands the chosen customer back through
    // RecibeCliente when it closes.
    auto *b = new TfrmBusquedaClientes(this);
    frmBusquedaClientes = b;
    b->Origen = QStringLiteral("EdoCtaCtesDet");
    IDMonedaSel = ui->PageControl->currentWidget() == ui->tbsFacCte ? IDMonedaPesos : IDMonedaDolares;
    b->IDMoneda = IDMonedaSel;
    b->setWindowTitle(dbmAdministrativo->RazonSocial.toUpper() + QStringLiteral("  -  BÚSQUEDA DE CLIENTES ") +
                      func->SimboloMoneda(func->TipoMonedaPorID(IDMonedaSel)));
    b->show();
}

void TfrmRepEdoCtaCtesDet::RecibeCliente(const ClienteDevuelto &c) {
    if (c.origen != QStringLiteral("EdoCtaCtesDet")) return;
    IDClienteSel = c.idCliente;
    if (frmBusquedaClientes) IDMonedaSel = frmBusquedaClientes->IDMoneda;
    ui->lblCliente->setText(c.idCliente > 0 ? QString::number(c.numCliente) + QStringLiteral("  ") + c.nomCliente
                                            : QString());
    show();
}

void TfrmRepEdoCtaCtesDet::edtFechaExit() {
    const QString t = ui->edtFecha->text();
    const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    FechaCorte = d.isValid() ? d : kSinFechaRepEdoCtaCtesDet;
}

void TfrmRepEdoCtaCtesDet::ArmaTituloPeriodo() {
    TituloPeriodo = QStringLiteral("Cuentas por cobrar");
    if (Documento() == Doc::Remisiones) TituloPeriodo += QStringLiteral(" Remisiones");
    if (Documento() == Doc::Recibos) TituloPeriodo += QStringLiteral(" Recibos");
    switch (Periodo()) {
        case Per::ALaFecha:
            TituloPeriodo += QStringLiteral(" al ") + FechaCorte.toString(QStringLiteral("dd-MM-yyyy"));
            break;
        case Per::PorPeriodo: {
            // A month or year that is not a whole number is named, and the
            // title then goes without the period.
            int ini = 0, fin = 0, ej = 0;
            if (!qv::ui::enteroDe(ui->edtInicial, ini) || !qv::ui::enteroDe(ui->edtFinal, fin) ||
                !qv::ui::enteroDe(ui->edtEjercicio, ej))
                break;
            if (fin == 0) fin = ini;
            if (ini > 0 && fin <= 12 && ej > 1900) {
                TituloPeriodo += QStringLiteral(" de ") + func->NombreMes(ini);
                if (ini != fin) TituloPeriodo += u'-' + func->NombreMes(fin);
                TituloPeriodo += QStringLiteral(" del ") + QString::number(ej);
            }
            break;
        }
        default:
            break;
    }
}

bool TfrmRepEdoCtaCtesDet::ValidaEjecucion() {
    auto alto = [](const QString &texto, QWidget *foco) {
        qv::ui::message(texto);
        if (foco) foco->setFocus();
        return false;
    };
    if (!ui->rbGeneral->isChecked() && !ui->rbIndividual->isChecked())
        return alto(QStringLiteral("Debe seleccionar un tipo de reporte"), ui->rbGeneral);
    if (ui->cbxTipoDocumento->currentIndex() < 0)
        return alto(QStringLiteral("Debe seleccionar un tipo de documento"), ui->cbxTipoDocumento);
    // A whole number, or the strict reader's message with the focus on the field.
    auto entero = [](QLineEdit *e, int &valor) {
        if (qv::ui::enteroDe(e, valor)) return true;
        e->setFocus();
        return false;
    };
    switch (Periodo()) {
        case Per::ALaFecha:
            edtFechaExit();
            if (FechaCorte <= kSinFechaRepEdoCtaCtesDet)
                return alto(QStringLiteral("Capture una fecha válida"), ui->edtFecha);
            break;
        case Per::PorPeriodo:
            if (ui->edtInicial->text().trimmed().isEmpty()) {
                ValorInicial = 0;
                return alto(QStringLiteral("Capture el mes inicial"), ui->edtInicial);
            }
            if (ui->edtFinal->text().trimmed().isEmpty()) {
                ValorFinal = 0;
                return alto(QStringLiteral("Capture el mes final"), ui->edtFinal);
            }
            if (ui->edtEjercicio->text().trimmed().isEmpty()) {
                Ejercicio = 0;
                return alto(QStringLiteral("Capture el ejercicio"), ui->edtEjercicio);
            }
            if (!entero(ui->edtInicial, ValorInicial) || !entero(ui->edtFinal, ValorFinal) ||
                !entero(ui->edtEjercicio, Ejercicio))
                return false;
            if (ValorFinal < ValorInicial)
                return alto(QStringLiteral("El mes final debe ser mayor o igual al mes inicial"), ui->edtFinal);
            if (ValorInicial < 1 || ValorFinal > 12 || !QDate(Ejercicio, ValorInicial, 1).isValid()) {
                qv::ui::message(QStringLiteral("Fecha no válida"), qv::ui::Icon::Error);
                return false;
            }
            break;
        case Per::PorNoDocumento:
            if (ui->edtDocIni->text().trimmed().isEmpty()) {
                ValorInicial = 0;
                return alto(QStringLiteral("Capture un No. de Doc. inicial"), ui->edtDocIni);
            }
            if (ui->edtDocFin->text().trimmed().isEmpty()) {
                ValorFinal = 0;
                return alto(QStringLiteral("Capture un No. de Doc. final"), ui->edtDocFin);
            }
            if (!entero(ui->edtDocIni, ValorInicial) || !entero(ui->edtDocFin, ValorFinal)) return false;
            if (ValorFinal < ValorInicial)
                return alto(QStringLiteral("El No. de Doc. final debe ser mayor o igual al inicial"), ui->edtDocFin);
            break;
        case Per::PorConsecutivo:
            break;
    }
    EstadoPago = NumReporte == 1   ? QStringLiteral("Pendiente de pago")
                 : NumReporte == 2 ? QStringLiteral("Pagado")
                                   : QString();
    if (ui->rbIndividual->isChecked() && IDClienteSel <= 0)
        return alto(QStringLiteral("No ha seleccionado al Cliente"), ui->rbIndividual);
    return true;
}

void TfrmRepEdoCtaCtesDet::btnEjecutarClick() {
    if (!ValidaEjecucion()) return;
    GenerarEdoCtaPesos(ui->grdFacCte, IDMonedaPesos);
    GenerarEdoCtaDolares(ui->grdFacCteDlls, IDMonedaDolares);
    QTableView *g = ui->PageControl->currentWidget() == ui->tbsFacCte ? ui->grdFacCte : ui->grdFacCteDlls;
    g->setCurrentIndex(g->model()->index(4, 1));
}

void TfrmRepEdoCtaCtesDet::btnEjecutarNuevoClick() {
    if (!ValidaEjecucion()) return;
    GenerarEdoCtaClientesMN(ui->grdClientesCtaMN, IDMonedaPesos);
    GenerarEdoCtaClientesDlls(ui->grdClientesCtaDlls, IDMonedaDolares);
    QTableView *g = ui->PageControl->currentWidget() == ui->tbsFacCte ? ui->grdClientesCtaMN : ui->grdClientesCtaDlls;
    g->setCurrentIndex(g->model()->index(4, 1));
}

void TfrmRepEdoCtaCtesDet::btnEjecutarPorFacturaClick() {
    if (!ValidaEjecucion()) return;
    GenerarEdoCtaDolaresPorFactura(ui->grdFacCteDllsPorFac, IDMonedaDolares);
    QTableView *g = ui->PageControl->currentWidget() == ui->tbsFacCte ? ui->grdFacCte : ui->grdFacCteDlls;
    g->setCurrentIndex(g->model()->index(4, 1));
}

void TfrmRepEdoCtaCtesDet::GenerarEdoCtaPesos(QTableView *g, int m) {
    Generar(Mie::Pesos, g, m);
}
void TfrmRepEdoCtaCtesDet::GenerarEdoCtaDolares(QTableView *g, int m) {
    Generar(Mie::Dolares, g, m);
}
void TfrmRepEdoCtaCtesDet::GenerarEdoCtaClientesMN(QTableView *g, int m) {
    Generar(Mie::ClientesMN, g, m);
}
void TfrmRepEdoCtaCtesDet::GenerarEdoCtaClientesDlls(QTableView *g, int m) {
    Generar(Mie::ClientesDlls, g, m);
}
void TfrmRepEdoCtaCtesDet::GenerarEdoCtaDolaresPorFactura(QTableView *g, int m) {
    Generar(Mie::PorFactura, g, m);
}

namespace {
// Keeps PostgreSQL from planning a whole sort for the statements read while
// it lives (SQLite reads them in index order by itself).  The setting is
// local to a read transaction of its own: it ends with that transaction
// however the read ends, and never outlives it on the connection.
class PlanSinOrdenamiento {
public:
    explicit PlanSinOrdenamiento(qv::db::Connection &c) {
        if (c.engine() != qv::db::Engine::PostgreSQL) return;
        lectura_.emplace(c);
        c.execute(QStringLiteral("SET LOCAL enable_sort = off"));
    }
    PlanSinOrdenamiento(const PlanSinOrdenamiento &) = delete;
    PlanSinOrdenamiento &operator=(const PlanSinOrdenamiento &) = delete;

private:
    // Rolled back when it goes: it wrote nothing.
    std::optional<qv::db::Transaction> lectura_;
};

// The reference of a payment and its exchange rate, from the columns of its
// voucher: `s` gives a column as text, `t` a rate column.
template <typename S, typename T>
QString textoReferencia(const QString &forma, const QString &documento, bool pesos, bool conTasas, bool rezeve, S s,
                        T t, qv::Rate &tasa) {
    QString ref;
    tasa = qv::Rate();
    if (forma == QStringLiteral("Depuración") || forma == QStringLiteral("Depura")) {
        ref = QStringLiteral("Depuración de saldos");
    } else if (forma == QStringLiteral("Ficha")) {
        if (pesos && documento == QStringLiteral("ComplPago")) {
            ref = QStringLiteral("Compl. ") + s("seriecomplpago").trimmed() + s("numfacturacomplpago").trimmed();
        } else {
            ref = s("clavepagoficha") + u' ' + s("numcobroficha") + u' ' + s("nomcuentabancoficha");
            if (rezeve) ref += QStringLiteral("  (RC: ") + s("numficha") + u')';
        }
        if (conTasas) tasa = t("tipocambioficha");
    } else if (forma == QStringLiteral("Cheque")) {
        const QString tipo = s("tipocheque");
        if (tipo == QStringLiteral("Cheque"))
            ref = QStringLiteral("CH No. ") + s("numcheque") + u' ' + s("nomcuentabancoch");
        else if (tipo == QStringLiteral("Tarjeta de Débito"))
            ref = QStringLiteral("Tarj. No. ") + s("numtarjeta") + u' ' + s("nomcuentabancoch");
        else if (tipo == QStringLiteral("Transferencia"))
            ref = QStringLiteral("Tran ") + s("mescheque") + QStringLiteral(" - ") + s("numcheque") + u' ' +
                  s("nomcuentabancoch");
        if (conTasas) tasa = t("tipocambioch");
    } else if (forma == QStringLiteral("Nota")) {
        ref = QStringLiteral("Nota de ") + s("tiponota") + QStringLiteral(" No. ") + s("numnota");
        if (conTasas) tasa = t("tipocambionota");
    } else if (forma == QStringLiteral("Anticipo")) {
        ref = QStringLiteral("Anticipo");
        const QString tipo = s("tipochequeanticipo").trimmed();
        if (tipo == QStringLiteral("Cheque"))
            ref = QStringLiteral(" CH No. ") + s("numchequeanticipo") + u' ' + s("nomcuentabancoantich");
        else if (tipo == QStringLiteral("Tarjeta de Débito"))
            ref = QStringLiteral(" Tarj. No. ") + s("numtarjetaanticipo") + u' ' + s("nomcuentabancoantich");
        else if (tipo == QStringLiteral("Transferencia"))
            ref = QStringLiteral(" Tran ") + s("meschequeanticipo") + u'-' + s("numchequeanticipo") + u' ' +
                  s("nomcuentabancoantich");
        if (conTasas) tasa = t("tipocambioantficha");
    }
    return ref;
}

}  // namespace

void TfrmRepEdoCtaCtesDet::Generar(Mie miembro, QTableView *grid, int idMoneda) {
    ArmaTituloPeriodo();
    ModeloRejilla *m = Modelo(grid);
    m->ponCelda(0, 2, TituloPeriodo.toUpper());
    if (ui->rbIndividual->isChecked() && IDClienteSel <= 0) {
        qv::ui::message(QStringLiteral("No ha seleccionado al Cliente"));
        ui->rbIndividual->setFocus();
        return;
    }
    ParametrosEdoCta p;
    p.documento = Documento();
    p.periodo = Periodo();
    p.miembro = miembro;
    p.idEmpresa = dbmAdministrativo->IDEmpresa;
    p.idSucursal = dbmAdministrativo->IDSucursal;
    p.idMoneda = idMoneda;
    p.fechaCorte = FechaCorte;
    p.valorInicial = ValorInicial;
    p.valorFinal = ValorFinal;
    p.ejercicio = Ejercicio;
    p.numReporte = NumReporte;
    p.estadoPago = EstadoPago;
    p.idCliente = ui->rbIndividual->isChecked() ? IDClienteSel : 0;
    p.esEmpresaRezeve = EsEmpresaRezeve;
    QVariantMap valores;
    const QString sql = ConsultaEdoCtaCtes::compone(p, FechaCorteSaldo, valores);
    // One customer's invoices come in the order of their index, each
    // invoice's register rows sorted apart; PostgreSQL would rather sort the
    // whole statement at once (on disk, past its sort memory, and with no
    // row before the last is sorted), so for this one statement it is told
    // not to.  The setting holds while the statement is planned and goes
    // back when the rows are read.
    std::optional<PlanSinOrdenamiento> plan;
    if (p.documento == ParametrosEdoCta::Documento::Facturas && p.idCliente > 0 &&
        !(miembro == Mie::Pesos && EsEmpresaRezeve))
        plan.emplace(dbmAdministrativo->cnnAdministrativo);
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo, sql);
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) q.bind(it.key(), it.value());
    // The references of the payments that name a voucher, by part and
    // register row.
    const bool pesos = miembro == Mie::Pesos;
    const bool conTasas = !pesos;
    QHash<qint64, std::pair<QString, qv::Rate>> referencias;
    auto claveReferencia = [](qint64 parte, qint64 registro) { return (parte << 40) | registro; };
    auto leeReferencias = [&] {
        QVariantMap valoresRef;
        qv::db::Query r(dbmAdministrativo->cnnAdministrativo,
                        ConsultaEdoCtaCtes::referencias(p, FechaCorteSaldo, valoresRef));
        for (auto it = valoresRef.cbegin(); it != valoresRef.cend(); ++it) r.bind(it.key(), it.value());
        r.open();
        QHash<const char *, int> columnas;
        auto s = [&](const char *nombre) {
            auto c = columnas.constFind(nombre);
            if (c == columnas.cend()) c = columnas.insert(nombre, r.fieldIndex(QString::fromLatin1(nombre)));
            return qv::db::Field({}, r.value(*c));
        };
        const int cParte = r.fieldIndex(QStringLiteral("parte")),
                  cRegistro = r.fieldIndex(QStringLiteral("idregistro"));
        const int cForma = r.fieldIndex(QStringLiteral("formapago")), cDoc = r.fieldIndex(QStringLiteral("documento"));
        for (; !r.eof(); r.next()) {
            qv::Rate tasa;
            QString texto = textoReferencia(
                r.value(cForma).toString(), r.value(cDoc).toString(), pesos, conTasas, EsEmpresaRezeve,
                [&](const char *nombre) { return s(nombre).asString(); },
                [&](const char *nombre) { return s(nombre).asRate(); }, tasa);
            referencias.insert(claveReferencia(r.value(cParte).toLongLong(), r.value(cRegistro).toLongLong()),
                               {std::move(texto), tasa});
        }
        r.close();
    };
    try {
        if (pesos) {
            leeReferencias();
            q.open();
        } else {
            // The layouts in other currencies are often empty: their
            // references are read only when there are rows.  On PostgreSQL
            // those rows come whole, which leaves the connection free for the
            // references (SQLite reads both at once anyway).
            q.setFetchWhole(true);
            q.open();
            if (!q.eof()) leeReferencias();
        }
    } catch (const qv::db::DbError &e) {
        plan.reset();
        qv::ui::message(e.text(), qv::ui::Icon::Error);
        return;
    }

    // The columns of the rows, by position: a statement reads them a
    // hundred thousand times.
    struct {
        int fechadocumento, numdocumento, serie, totalpagar, tipocambio, tipomoneda, fluctuacion, diasvencidos,
            numvendedor, nomvendedor, numcliente, nomcliente, iddocumento, cantidadpagada, tiporegistro, fecharegistro,
            formapago, documento, idregistro, parte;
    } const k{q.fieldIndex(QStringLiteral("fechadocumento")), q.fieldIndex(QStringLiteral("numdocumento")),
              q.fieldIndex(QStringLiteral("serie")),          q.fieldIndex(QStringLiteral("totalpagar")),
              q.fieldIndex(QStringLiteral("tipocambio")),     q.fieldIndex(QStringLiteral("tipomoneda")),
              q.fieldIndex(QStringLiteral("fluctuacion")),    q.fieldIndex(QStringLiteral("diasvencidos")),
              q.fieldIndex(QStringLiteral("numvendedor")),    q.fieldIndex(QStringLiteral("nomvendedor")),
              q.fieldIndex(QStringLiteral("numcliente")),     q.fieldIndex(QStringLiteral("nomcliente")),
              q.fieldIndex(QStringLiteral("iddocumento")),    q.fieldIndex(QStringLiteral("cantidadpagada")),
              q.fieldIndex(QStringLiteral("tiporegistro")),   q.fieldIndex(QStringLiteral("fecharegistro")),
              q.fieldIndex(QStringLiteral("formapago")),      q.fieldIndex(QStringLiteral("documento")),
              q.fieldIndex(QStringLiteral("idregistro")),     q.fieldIndex(QStringLiteral("parte"))};
    auto v = [&q](int columna) { return qv::db::Field({}, columna >= 0 ? q.value(columna) : QVariant()); };
    const Columnas c = columnasDe(miembro);
    using qv::Currency;
    using qv::Rate;
    struct Totales {
        Currency documentos, pagado, pagadoMN, saldo, saldoMN;
    } cliente, gran;
    int numCliente = 0;
    QString nomCliente, textoCliente;
    qint64 idDoc = 0;
    QString serieDoc, monedaDoc;
    Rate tasaDoc;
    Currency totalDoc, pagadoDoc;
    bool hayFilas = false;
    QList<int> filasCliente, filasTotales;

    m->inicia();
    m->recorta(kFilasFijas);
    auto ultima = [m] { return m->rowCount() - 1; };
    auto cierraDocumento = [&] {
        const Currency saldo = std::max(Currency(), totalDoc - pagadoDoc);
        const int r = ultima();
        m->ponCelda(c.saldo, r, formato::miles(saldo));
        Currency saldoMN;
        if (c.saldoMN >= 0) {
            const bool enPesos = miembro == Mie::ClientesMN && monedaDoc.trimmed().toUpper() == QStringLiteral("PESOS");
            saldoMN = enPesos ? saldo : aPesos(saldo, tasaDoc);
            m->ponCelda(c.saldoMN, r, formato::miles(saldoMN));
        }
        m->ponCelda(c.cliente, r, textoCliente);
        cliente.saldo += saldo, gran.saldo += saldo;
        cliente.saldoMN += saldoMN, gran.saldoMN += saldoMN;
        pagadoDoc = Currency();
    };
    auto filaTotal = [&](const QString &etiqueta, const Totales &t, bool subtotal) {
        const int r = m->agregaFila();
        m->ponCelda(0, r, etiqueta);
        m->ponCelda(c.total, r, formato::miles(t.documentos));
        m->ponCelda(c.totPagado, r, formato::miles(t.pagado));
        if (subtotal && c.totPagadoMN >= 0) m->ponCelda(c.totPagadoMN, r, formato::miles(t.pagadoMN));
        m->ponCelda(c.saldo, r, formato::miles(t.saldo));
        if (c.saldoMN >= 0) m->ponCelda(c.saldoMN, r, formato::miles(t.saldoMN));
        if (subtotal) m->ponCelda(c.cliente, r, textoCliente);
        m->ponFondo(r, c.fondoDesde, pesos && !subtotal ? 6 : c.fondoHasta, kFondoTotales);
        m->ponNegrita(r, true, true);
        filasTotales << r;
    };
    auto filaDocumento = [&] {
        const int r = m->agregaFila();
        m->ponCelda(0, r, fecha(v(k.fechadocumento)));
        QString referencia;
        const QString serie = v(k.serie).asString();
        const QString numero = v(k.numdocumento).asString();
        referencia.reserve(PrefijoDocumento.size() + 2 + serie.size() + numero.size());
        referencia.append(PrefijoDocumento).append(QLatin1String("  ")).append(serie).append(numero);
        m->ponCelda(1, r, referencia);
        totalDoc = v(k.totalpagar).asCurrency();
        tasaDoc = conTasas ? v(k.tipocambio).asRate() : Rate();
        monedaDoc = v(k.tipomoneda).asString();
        m->ponCelda(c.total, r, formato::miles(totalDoc));
        if (c.moneda >= 0) m->ponCelda(c.moneda, r, monedaDoc);
        if (c.tc >= 0) m->ponCelda(c.tc, r, formato::milesTasa(tasaDoc));
        if (c.cargoMN >= 0) m->ponCelda(c.cargoMN, r, formato::miles(totalDoc + v(k.fluctuacion).asCurrency()));
        if (c.dias >= 0) m->ponCelda(c.dias, r, v(k.diasvencidos).asString());
        if (c.vendedor >= 0)
            m->ponCelda(c.vendedor, r, v(k.numvendedor).asString() + u' ' + v(k.nomvendedor).asString());
        m->ponCelda(c.cliente, r, textoCliente);
        m->ponNegrita(r);
        cliente.documentos += totalDoc, gran.documentos += totalDoc;
    };
    // The payment's reference text and its exchange rate.  A row without a
    // voucher reads what the view gives for none: empty texts, zero numbers.
    // A payment's reference text and rate: those read with the references,
    // or, for a payment that names no voucher, what the view gives for none
    // (empty texts, zero numbers and months).
    auto sinVale = [](const char *nombre) {
        const QLatin1String n(nombre);
        return n.startsWith(QLatin1String("num")) || n.startsWith(QLatin1String("mes")) ? QStringLiteral("0")
                                                                                        : QString();
    };
    auto referencia = [&](Rate &tasa) {
        const qint64 parte = k.parte >= 0 ? v(k.parte).asInt64() : 1;
        const auto it = referencias.constFind(claveReferencia(parte, v(k.idregistro).asInt64()));
        if (it != referencias.cend()) {
            tasa = it->second;
            return it->first;
        }
        return textoReferencia(
            v(k.formapago).asString(), v(k.documento).asString(), pesos, conTasas, EsEmpresaRezeve, sinVale,
            [](const char *) { return Rate(); }, tasa);
    };

    for (; !q.eof(); q.next()) {
        const int num = v(k.numcliente).asInteger();
        const QString nom = v(k.nomcliente).asString();
        const qint64 id = v(k.iddocumento).asInt64();
        const QString serie = v(k.serie).asString();
        if (num != numCliente || nom != nomCliente) {
            if (hayFilas) {
                cierraDocumento();
                filaTotal(QStringLiteral("    TOTAL POR PAGAR"), cliente, true);
            }
            textoCliente = QString::number(num) + QStringLiteral("  ") + nom;
            const int r = m->agregaFila();
            m->ponCelda(0, r, QStringLiteral("  ") + QString::number(num) + QStringLiteral("     ") + nom);
            m->ponCelda(c.cliente, r, textoCliente);
            m->ponFondo(r, 0, 2, kFondoCliente);
            filasCliente << r;
            cliente = Totales();
            filaDocumento();
        } else if (id != idDoc || serie != serieDoc) {
            if (hayFilas) cierraDocumento();
            filaDocumento();
        }
        const Currency cantidad = v(k.cantidadpagada).asCurrency();
        if (v(k.tiporegistro).asString() != QStringLiteral("Alta")) {
            Rate tasa;
            const QString ref = referencia(tasa);
            const Currency abonoMN = conTasas ? aPesos(cantidad, tasa) : Currency();
            if (c.pCant >= 0) {
                int r = ultima();
                for (int col : c.pruebaBlancos)
                    if (!m->celda(col, r).isEmpty()) {
                        r = m->agregaFila();
                        m->ponNegrita(r);
                        break;
                    }
                m->ponCelda(c.pFecha, r, fecha(v(k.fecharegistro)));
                m->ponCelda(c.pRef, r, ref);
                m->ponCelda(c.pCant, r, formato::miles(cantidad));
                if (c.pTasa >= 0) m->ponCelda(c.pTasa, r, formato::milesTasa(tasa));
                if (c.pAbonoMN >= 0) m->ponCelda(c.pAbonoMN, r, formato::miles(abonoMN));
                if (c.pDif >= 0) m->ponCelda(c.pDif, r, formato::milesTasa(Rate::fromRaw(tasaDoc.raw() - tasa.raw())));
                if (c.pPerdida >= 0)
                    m->ponCelda(c.pPerdida, r,
                                formato::milesTasa(Rate::fromCurrency(aPesos(cantidad, tasaDoc) - abonoMN)));
            }
            pagadoDoc += cantidad;
            cliente.pagadoMN += abonoMN, gran.pagadoMN += abonoMN;
        }
        numCliente = num, nomCliente = nom, idDoc = id, serieDoc = serie;
        cliente.pagado += cantidad, gran.pagado += cantidad;
        hayFilas = true;
    }
    q.close();
    if (hayFilas)
        cierraDocumento();
    else
        textoCliente = QStringLiteral("0  ");
    filaTotal(QStringLiteral("    TOTAL POR PAGAR"), cliente, true);
    filaTotal(QStringLiteral("       GRAN TOTAL"), gran, false);
    if (!pesos) {
        for (int r = kFilasFijas; r < m->rowCount(); ++r)
            m->ponNegrita(r, true, m->celda(0, r).contains(QStringLiteral("TOTAL"), Qt::CaseInsensitive));
        m->alineacion = {{1, Qt::AlignHCenter}};
        for (int col : {c.total, c.tc, c.cargoMN, c.pCant, c.pTasa, c.pAbonoMN, c.pDif, c.pPerdida, c.saldo, c.saldoMN,
                        c.totPagado, c.totPagadoMN})
            if (col >= 0) m->alineacion.insert(col, Qt::AlignRight);
        if (c.dias >= 0) m->alineacion.insert(c.dias, Qt::AlignHCenter);
    } else {
        m->alineacion = {{0, Qt::AlignHCenter}, {1, Qt::AlignHCenter}, {2, Qt::AlignRight}, {3, Qt::AlignHCenter},
                         {4, Qt::AlignHCenter}, {5, Qt::AlignRight},   {6, Qt::AlignRight}, {7, Qt::AlignHCenter}};
    }
    QList<int> totales;
    for (int r = kFilasFijas; r < m->rowCount(); ++r)
        if (m->celda(0, r).contains(QStringLiteral("Total"), Qt::CaseInsensitive)) totales << r;
    FilasTotales.insert(grid, totales);
    m->termina();
    // Merged cells: the title rows, each customer's header, the labels.
    grid->clearSpans();
    const int columnas = m->columnCount();
    for (int r = 0; r < 3; ++r) grid->setSpan(r, 0, 1, columnas - 1);
    for (int r : filasCliente) grid->setSpan(r, 0, 1, 3);
    for (int r : filasTotales) grid->setSpan(r, 0, 1, 2);
}

std::unique_ptr<ReporteRejilla> TfrmRepEdoCtaCtesDet::Reporte() {
    ArmaTituloPeriodo();
    QTableView *g = GridActivo();
    auto r =
        std::make_unique<ReporteRejilla>(*g, kFilasFijas,
                                         QStringList{ReporteRejilla::lineaFechaImpresion(Hoy()), TituloPeriodo,
                                                     dbmAdministrativo->RazonSocial.toUpper(), Modelo(g)->celda(0, 1)},
                                         true);
    r->margenIzquierdo = 8;
    ModeloRejilla *m = Modelo(g);
    r->negrita = [m](int fila) { return m->esSubrayada(fila) || m->celda(0, fila).startsWith(QStringLiteral("  ")); };
    return r;
}

void TfrmRepEdoCtaCtesDet::btnVistaPreviaClick() {
    ReporteRejilla::conAviso([&] { Reporte()->vistaPrevia(this); });
}

void TfrmRepEdoCtaCtesDet::btnImprimirClick() {
    ReporteRejilla::conAviso([&] { Reporte()->imprime(this); });
}

void TfrmRepEdoCtaCtesDet::btnEnviarXLSClick() {
    ArmaTituloPeriodo();
    const QString archivo =
        ReporteRejilla::archivoParaGuardar(this, TituloPeriodo + QStringLiteral(".xlsx"),
                                           QStringLiteral("Libro de Excel (*.xlsx)"), QStringLiteral("xlsx"));
    // @choice A cancelled save dialog writes nothing and says nothing.
    if (archivo.isEmpty()) return;
    QTableView *g = GridActivo();
    QSet<int> importes;
    if (g == ui->grdFacCte)
        importes = {2, 5, 6};
    else if (g == ui->grdFacCteDlls)
        importes = {2, 4, 7, 9, 12, 13};
    else if (g == ui->grdFacCteDllsPorFac)
        importes = {2, 4, 5, 6, 7, 8};
    else
        importes = {3, 5, 8, 9, 10, 11};
    ReporteRejilla::conAviso([&] { ReporteRejilla::exportaExcel(*g, archivo, importes); });
}

void TfrmRepEdoCtaCtesDet::btnCancelarClick() {
    for (QTableView *g : {ui->grdFacCte, ui->grdFacCteDlls}) {
        ModeloRejilla *m = Modelo(g);
        m->inicia();
        m->recorta(kFilasFijas);
        m->agregaFila();
        m->termina();
        g->clearSpans();
        for (int r = 0; r < 3; ++r) g->setSpan(r, 0, 1, m->columnCount() - 1);
        FilasTotales.remove(g);
    }
    if (ui->edtFecha->isVisible()) ui->edtFecha->setFocus();
}

void TfrmRepEdoCtaCtesDet::btnSalirClick() {
    close();
}
