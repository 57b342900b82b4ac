/*
 * Collects the supplier type, report kind, period and optional single supplier, and hands them to
 * the inherited LlenaEstado, which serves the customer statement too. The constructor lays out a
 * pesos grid and a dollars grid without titles; FormShow sets the defaults and PonTitulos writes
 * the titles into both. A single supplier is chosen in a search window that answers later through
 * RecibeProveedor. btnEjecutarClick checks the choices, sets EstadoFiltro and has Llena run once
 * per currency. Export and printing compose their own names and headings from the same choices.
 */
#include "reports/TfrmRepEdoCtaProv.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "documents/EstadoCuentaClientes.h"
#include "parties/TfrmBusquedaProveedores.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Dialogs.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmRepEdoCtaProv.h"

#include <QTableView>

using namespace qv::documents;

TfrmRepEdoCtaProv *frmRepEdoCtaProv = nullptr;

QV_REGISTRA_VENTANA(TfrmRepEdoCtaProv, frmRepEdoCtaProv, QV_MODO(NumReporte))

namespace {
// Marks the searches opened from this window; RecibeProveedor drops answers with another tag.
const QString kOrigenEdoCtaProv = QStringLiteral("EdoCtaProv");

}  // namespace

// The handlers are tied to activated and clicked, which Qt emits on user action but not on changes
// made from code; FormShow therefore calls the handlers it needs itself.
TfrmRepEdoCtaProv::TfrmRepEdoCtaProv(QWidget *parent)
    : MarcoEstados(parent), ui(std::make_unique<Ui::TfrmRepEdoCtaProv>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    Conecta(ControlesDe(u, u->lblProveedor, {u->grdFacProv, u->grdFacProvDlls}));
    connect(u->cbxTipoProveedor, &QComboBox::activated, this, [this] { cbxTipoProveedorChange(); });
    connect(u->cbxTipoReporte, &QComboBox::activated, this, [this] { cbxTipoReporteChange(); });
    for (QRadioButton *r : {u->rbPorPeriodo, u->rbALaFecha})
        connect(r, &QRadioButton::clicked, this, [this] { rgpTipoPeriodoClick(); });
    for (QRadioButton *r : {u->rbGeneral, u->rbIndividual})
        connect(r, &QRadioButton::clicked, this, [this] { rgpTipoReporteClick(); });
    ConectaBotones(this, u);

    const QDate hoy = Hoy();
    RangoInicial = 1, RangoFinal = hoy.month(), Ejercicio = hoy.year();
    u->edtInicial->setText(QString::number(RangoInicial));
    u->edtFinal->setText(QString::number(RangoFinal));
    u->edtEjercicio->setText(QString::number(Ejercicio));
    // These texts are data as well as labels: cbxTipoProveedorChange copies the chosen one to
    // TipoProveedor, which goes to the supplier search, the query parameters and the titles.
    // Rewording one changes the value sent.
    u->cbxTipoProveedor->addItems({QStringLiteral("Servicios"), QStringLiteral("Bienes")});
    // List position plus one is NumReporte, so the order has to stay 1 pending, 2 settled, 3 all.
    u->cbxTipoReporte->addItems(
        {QStringLiteral("Pendientes de Pago"), QStringLiteral("Saldadas"), QStringLiteral("Todas")});
    // With no data module the key is left empty and EsRezeve comes out false.
    const QString clave = dbmAdministrativo ? dbmAdministrativo->ClaveEmpresa.toUpper() : QString();
    EsRezeve = clave == QStringLiteral("VAZID") || clave == QStringLiteral("REZEVE");
    // The title stays blank here because it needs the supplier type, which is not known until
    // FormShow. The eight widths cover columns 0 to 7; the supplier name, column 8, gets none.
    PreparaEstado(
        u->grdFacProv, QString(),
        {QStringLiteral("FECHA"), QStringLiteral("FAC No."), QStringLiteral("CARGO M.NAC."),
         QStringLiteral("FECHA PAGO"), QStringLiteral("REFERENCIA"), QStringLiteral("ABONO M. NAC."),
         QStringLiteral("SALDO POR PAGAR"), QStringLiteral("DIAS POR VENCER"), QStringLiteral("NOMPROVEEDOR")},
        {80, 75, 75, 80, 250, 80, 80, 80});
    // Fifteen widths for columns 0 to 14, again without the supplier name at the end.
    // btnEnviarXLSClick picks its columns by these positions.
    PreparaEstado(
        u->grdFacProvDlls, QString(),
        {QStringLiteral("FECHA"), QStringLiteral("FAC No."), QStringLiteral("IMP A PAG DLLS"), QStringLiteral("T.C."),
         QStringLiteral("CARGO M. NAC."), QStringLiteral("FECHA PAGO"), QStringLiteral("REFERENCIA"),
         QStringLiteral("DLLS"), QStringLiteral("T.C."), QStringLiteral("ABONO M. NAC."),
         QStringLiteral("DIF.EN T.CAMBIO"), QStringLiteral("PERD./UT."), QStringLiteral("SALDO POR PAGAR DLLS"),
         QStringLiteral("SALDO POR PAGAR M. NAC."), QStringLiteral("DIAS VENCIDOS"), QStringLiteral("NOMPROVEEDOR")},
        {75, 80, 75, 50, 80, 75, 100, 80, 50, 80, 80, 80, 90, 90, 64});
    BordesEstado(u->grdFacProv, {2, 5, 6}, false);
    BordesEstado(u->grdFacProvDlls, {}, false);
}

TfrmRepEdoCtaProv::~TfrmRepEdoCtaProv() {
    // Clears the global only if it still refers to this window and not to one opened since.
    if (frmRepEdoCtaProv == this) frmRepEdoCtaProv = nullptr;
}

// Sets each default and runs its handler. PonTitulos is called once more near the end because the
// call inside cbxTipoProveedorChange comes before the period is set.
void TfrmRepEdoCtaProv::FormShow() {
    auto *u = ui.get();
    FechaCorte = Hoy();
    u->edtFecha->setText(FechaCorte.toString(QStringLiteral("dd/MM/yyyy")));
    IDMonedaPesos = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
    IDMonedaDolares = func->IDMonedaPorTipo(QStringLiteral("Dólares"));
    u->cbxTipoProveedor->setCurrentIndex(0);
    cbxTipoProveedorChange();
    // A mode outside 1 to 3 becomes 1, which also keeps the index set next within the list.
    if (NumReporte < 1 || NumReporte > 3) NumReporte = 1;
    u->cbxTipoReporte->setCurrentIndex(NumReporte - 1);
    u->rbPorPeriodo->setChecked(true);
    rgpTipoPeriodoClick();
    // General has to be checked before the handler is called; with Individual checked the handler
    // would open the supplier search.
    u->rbGeneral->setChecked(true);
    rgpTipoReporteClick();
    PonTitulos();
    u->PageControl->setCurrentWidget(u->tbsFacProv);
}

// Ninguno is returned when neither button is checked; ArmaTitulo then adds no period, and Llena
// goes by months.
MarcoEstados::Periodo TfrmRepEdoCtaProv::PeriodoElegido() const {
    if (ui->rbPorPeriodo->isChecked()) return Periodo::PorPeriodo;
    if (ui->rbALaFecha->isChecked()) return Periodo::ALaFecha;
    return Periodo::Ninguno;
}

// For Bienes up to 31 May 2024 it gives "Estado de Cuenta de Proveedores de Bienes Por Pagar al
// 31-05-2024". TipoProveedor must be set beforehand, as it goes into the text.
void TfrmRepEdoCtaProv::ArmaTitulo() {
    TituloReporte =
        QStringLiteral("Estado de Cuenta de Proveedores de ") + TipoProveedor + QStringLiteral(" Por Pagar");
    if (PeriodoElegido() == Periodo::PorPeriodo) {
        TituloReporte += PeriodoDeTitulo();
    } else if (PeriodoElegido() == Periodo::ALaFecha) {
        TituloReporte += QStringLiteral(" al ") + FechaCorte.toString(QStringLiteral("dd-MM-yyyy"));
    }
}

// Writes the supplier type in row 1 and the title in row 2, both in column 0, and reports those
// two rows as changed. The two grids get the same text, with no mention of the currency.
void TfrmRepEdoCtaProv::PonTitulos() {
    ArmaTitulo();
    for (QTableView *g : {ui->grdFacProv, ui->grdFacProvDlls}) {
        ModeloRejilla *m = Modelo(g);
        m->ponCelda(0, 1, QStringLiteral("PROVEEDORES DE ") + TipoProveedor.toUpper());
        m->ponCelda(0, 2, TituloReporte.toUpper());
        m->avisaFilas(1, 2);
    }
}

void TfrmRepEdoCtaProv::cbxTipoProveedorChange() {
    TipoProveedor = ui->cbxTipoProveedor->currentText();
    PonTitulos();
}

void TfrmRepEdoCtaProv::cbxTipoReporteChange() {
    const int i = ui->cbxTipoReporte->currentIndex();
    // Index -1, nothing selected, counts as pending.
    NumReporte = i >= 0 && i <= 2 ? i + 1 : 1;
}

void TfrmRepEdoCtaProv::rgpTipoPeriodoClick() {
    MuestraPanel();
}

// General clears the supplier at once. Individual opens the search and returns without waiting, so
// IDProveedorSel keeps its value until an answer arrives.
void TfrmRepEdoCtaProv::rgpTipoReporteClick() {
    if (!ui->rbIndividual->isChecked()) {
        LimpiaParte();
        IDProveedorSel = 0;
        return;
    }
    // The search lists the suppliers of the type in the active tab's
    // currency and hands the one chosen back through RecibeProveedor.
    auto *b = new TfrmBusquedaProveedores(this);
    frmBusquedaProveedores = b;
    b->Origen = kOrigenEdoCtaProv;
    b->TipoProveedor = TipoProveedor;
    // The tab in front when Individual is clicked decides the currency of the search; later tab
    // changes do not reach the open search window.
    b->IDMoneda = ui->PageControl->currentWidget() == ui->tbsFacProv ? IDMonedaPesos : IDMonedaDolares;
    b->show();
}

// Takes an answer only if it carries this window's tag. An id of 0 or less is stored too, but
// empties the label; otherwise 7 and Lopez read "7  Lopez".
void TfrmRepEdoCtaProv::RecibeProveedor(const ProveedorDevuelto &p) {
    if (p.origen != kOrigenEdoCtaProv) return;
    IDProveedorSel = p.idProveedor;
    ui->lblProveedor->setText(
        p.idProveedor > 0 ? QString::number(p.numProveedor) + QStringLiteral("  ") + p.nomProveedor : QString());
    show();
}

// The checks run from the report type to the period and then the supplier, and the first failure
// ends the run with both grids untouched.
void TfrmRepEdoCtaProv::btnEjecutarClick() {
    if (!ui->rbGeneral->isChecked() && !ui->rbIndividual->isChecked()) {
        qv::ui::message(QStringLiteral("Debe seleccionar un tipo de reporte"));
        ui->rbGeneral->setFocus();
        return;
    }
    if (!ValidaPeriodo()) return;
    if (!ValidaParte(IDProveedorSel, QStringLiteral("No ha seleccionado al Proveedor"))) return;
    // Kind 3 sets no state filter, and kinds other than 2 and 3 ask for the pending invoices.
    EstadoFiltro = NumReporte == 2   ? QStringLiteral("Pagado")
                   : NumReporte == 3 ? QString()
                                     : QStringLiteral("Pendiente de pago");
    // Both grids are filled whichever tab is active, and the cursor then goes to the fifth row,
    // index 4, of the active one.
    LlenaGridPesos(IDMonedaPesos);
    LlenaGridDolares(IDMonedaDolares);
    QTableView *g = GridActivo();
    g->setCurrentIndex(g->model()->index(4, 1));
}

void TfrmRepEdoCtaProv::LlenaGridPesos(int idMoneda) {
    Llena(true, ui->grdFacProv, idMoneda);
}

void TfrmRepEdoCtaProv::LlenaGridDolares(int idMoneda) {
    Llena(false, ui->grdFacProvDlls, idMoneda);
}

// Common body for both currencies. It uses EstadoFiltro as btnEjecutarClick left it, so a direct
// call to either public filler works with the filter of the last run.
void TfrmRepEdoCtaProv::Llena(bool pesos, QTableView *grid, int idMoneda) {
    PonTitulos();
    ParametrosEdoCta p;
    // This flag turns the shared parameters from customers to suppliers; the supplier's id then
    // travels in idCliente below.
    p.proveedores = true;
    p.tipoProveedor = TipoProveedor;
    // Only the cut-off date is singled out; PorPeriodo and Ninguno both go by months.
    p.periodo = PeriodoElegido() == Periodo::ALaFecha ? ParametrosEdoCta::Periodo::ALaFecha
                                                      : ParametrosEdoCta::Periodo::PorPeriodo;
    p.miembro = pesos ? ParametrosEdoCta::Miembro::Pesos : ParametrosEdoCta::Miembro::Dolares;
    p.idEmpresa = dbmAdministrativo->IDEmpresa;
    p.idSucursal = dbmAdministrativo->IDSucursal;
    p.idMoneda = idMoneda;
    p.fechaCorte = FechaCorte;
    p.valorInicial = RangoInicial;
    p.valorFinal = RangoFinal;
    p.ejercicio = Ejercicio;
    p.numReporte = NumReporte;
    p.estadoPago = EstadoFiltro;
    // With General checked 0 is sent, even if a supplier's id is still stored.
    p.idCliente = EsIndividual() ? IDProveedorSel : 0;
    p.esEmpresaRezeve = EsRezeve;
    LlenaEstado(grid, p, FechaSaldo, {});
}

void TfrmRepEdoCtaProv::btnCancelarClick() {
    LimpiaPantalla();
}

// Builds the three heading lines: company, report and period. The date box's exit handler runs
// first, ahead of the period line.
QStringList TfrmRepEdoCtaProv::TitulosImpresion(const QString &prefijoFecha) {
    edtFechaExit();
    const bool dolares = ui->PageControl->currentWidget() == ui->tbsFacProvDlls;
    const QString simbolo =
        func->SimboloMoneda(dolares ? QStringLiteral("Dólares") : QStringLiteral("Pesos")).toUpper();
    const QString tipo = TipoProveedor.toUpper();
    // The report kind picks the wording: for Bienes, kind 2 gives "FACTURAS PROV. BIENES", the
    // currency symbol and "PAGADAS", while kind 3 starts with "CONSECUTIVO DE FACTURAS PROV." and
    // ends in "VS PAGOS".
    QString linea =
        NumReporte == 3
            ? QStringLiteral("CONSECUTIVO DE FACTURAS PROV. ") + tipo + u' ' + simbolo + QStringLiteral(" VS PAGOS")
            : QStringLiteral("FACTURAS PROV. ") + tipo + u' ' + simbolo +
                  (NumReporte == 2 ? QStringLiteral(" PAGADAS") : QStringLiteral(" PENDIENTES POR PAGAR"));
    return {dbmAdministrativo->RazonSocial.toUpper(), linea, LineaPeriodo(prefijoFecha)};
}

void TfrmRepEdoCtaProv::btnEnviarXLSClick() {
    edtFechaExit();
    const bool dolares = ui->PageControl->currentWidget() == ui->tbsFacProvDlls;
    const QString palabras = NumReporte == 3   ? QStringLiteral("Consec. Facturas Prov vs Pagos ")
                             : NumReporte == 2 ? QStringLiteral("Análisis de Fac. de Prov. Saldadas ")
                                               : QStringLiteral("Facturas Proveedores Pend. por pagar ");
    // The column sets follow the heading order in the constructor: charge, payment and balance in
    // pesos; in dollars the same amounts in both currencies, without the rates or the exchange
    // results. Taking the set of the other grid would pick the wrong columns.
    ExportaExcel(
        GridActivo(),
        NombreArchivo(palabras, func->SimboloMoneda(dolares ? QStringLiteral("Dólares") : QStringLiteral("Pesos"))),
        dolares ? QSet<int>{2, 4, 7, 9, 12, 13} : QSet<int>{2, 5, 6});
}

void TfrmRepEdoCtaProv::btnVistaPreviaClick() {
    // Preview and printout share TitulosImpresion; they differ just in the blanks of the prefix
    // passed on to the period line.
    VistaPreviaEstado(TitulosImpresion(QStringLiteral("PERIODO AL ")));
}

void TfrmRepEdoCtaProv::btnImprimirClick() {
    ImprimeEstado(TitulosImpresion(QStringLiteral("PERIODO  AL  ")));
}

void TfrmRepEdoCtaProv::btnSalirClick() {
    close();
}
