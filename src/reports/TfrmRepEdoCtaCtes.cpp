/*
 * Turns the user's choice of document, report kind, period, customer and salesman into one
 * ParametrosEdoCta per currency, which the inherited LlenaEstado takes along with the grid to
 * fill. The constructor wires the controls and lays out both grids; FormShow then puts the choices
 * in a known state and reads the currency ids. Customer and salesman come from search windows that
 * answer later through RecibeCliente and RecibeVendedor, so the ids keep their old values until
 * then. A run goes from btnEjecutarClick through Valida, which also sets EstadoPago, to Llenar,
 * once for pesos and once for dollars. Export, preview and print rebuild the title but do not call
 * Llenar.
 */
#include "reports/TfrmRepEdoCtaCtes.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "documents/EstadoCuentaClientes.h"
#include "parties/TfrmBusquedaClientes.h"
#include "parties/TfrmBusquedaVendedores.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Dialogs.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmRepEdoCtaCtes.h"

#include <QTableView>

using namespace qv::documents;

TfrmRepEdoCtaCtes *frmRepEdoCtaCtes = nullptr;

// FormShow reads NumReporte to choose the report kind, so a mode has to be in place before the
// window is shown.
QV_REGISTRA_VENTANA(TfrmRepEdoCtaCtes, frmRepEdoCtaCtes, QV_MODO(NumReporte))

namespace {
using Mie = ParametrosEdoCta::Miembro;
using Doc = ParametrosEdoCta::Documento;
using Per = ParametrosEdoCta::Periodo;

// Tag put in Origen of both search windows and compared when they answer. Customer and salesman
// can share it because each answer arrives through its own Recibe method.
const QString kOrigenEdoCta = QStringLiteral("EdoCtaCtes");

}  // namespace

// The signals connected here, activated and clicked, are emitted by Qt on user action and not by
// setCurrentIndex or setChecked. Code that changes a control itself must therefore call the
// matching handler too, as FormShow does.
TfrmRepEdoCtaCtes::TfrmRepEdoCtaCtes(QWidget *parent)
    : MarcoEstados(parent), ui(std::make_unique<Ui::TfrmRepEdoCtaCtes>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    Conecta(ControlesDe(u, u->lblCliente, {u->grdFacCte, u->grdFacCteDlls}));
    connect(u->cbxTipoDocumento, &QComboBox::activated, this, [this] { cbxTipoDocumentoChange(); });
    connect(u->cbxTipoReporte, &QComboBox::activated, this, [this] { cbxTipoReporteChange(); });
    for (QRadioButton *r : {u->rbALaFecha, u->rbPorPeriodo, u->rbPorNoDocumento, u->rbPorConsecutivo})
        connect(r, &QRadioButton::clicked, this, [this] { rgpTipoPeriodoClick(); });
    for (QRadioButton *r : {u->rbGeneral, u->rbIndividual})
        connect(r, &QRadioButton::clicked, this, [this] { rgpTipoReporteClick(); });
    for (QRadioButton *r : {u->rbVendedorGeneral, u->rbVendedorIndividual})
        connect(r, &QRadioButton::clicked, this, [this] { rgpVendedorClick(); });
    ConectaBotones(this, u);

    const QDate hoy = Hoy();
    // The default range runs from January to the current month: opened in May, it is 1 to 5 of
    // this year.
    RangoInicial = 1, RangoFinal = hoy.month(), Ejercicio = hoy.year();
    u->edtInicial->setText(QString::number(RangoInicial));
    u->edtFinal->setText(QString::number(RangoFinal));
    u->edtEjercicio->setText(QString::number(Ejercicio));
    // The order matters: Llenar and cbxTipoDocumentoChange go by index (0 invoices, 1 receipts, 2
    // remissions), while GenerarTitulo compares the texts themselves.
    u->cbxTipoDocumento->addItems(
        {QStringLiteral("Facturas"), QStringLiteral("Recibos"), QStringLiteral("Remisiones")});
    // The position in this list plus one is NumReporte, so a new kind can only go at the end
    // without renumbering the others.
    u->cbxTipoReporte->addItems({QStringLiteral("Pendientes de Pago"), QStringLiteral("Saldadas"),
                                 QStringLiteral("Todas"), QStringLiteral("Pagadas en el periodo")});
    PreparaGrids();
}

TfrmRepEdoCtaCtes::~TfrmRepEdoCtaCtes() {
    // The global may already point to a newer window, so it is cleared only when it still refers
    // to this one.
    if (frmRepEdoCtaCtes == this) frmRepEdoCtaCtes = nullptr;
}

// Fixes the column order that the column numbers elsewhere in the class rely on: the borders
// below, the widths in FormShow and the sets in btnEnviarXLSClick. Moving a heading means changing
// those numbers as well.
void TfrmRepEdoCtaCtes::PreparaGrids() {
    // Firms with pre-invoices see each invoice's purchase order and
    // reference before the hidden customer column.
    const bool pre = dbmAdministrativo && dbmAdministrativo->TienePrefacturas;
    const QStringList extra =
        pre ? QStringList{QStringLiteral("ORDEN COMPRA"), QStringLiteral("REFERENCIA")} : QStringList{};
    QStringList pesos{QStringLiteral("FECHA"),
                      QStringLiteral("REFERENCIA"),
                      QStringLiteral("IMPORTE A COBRAR"),
                      QStringLiteral("FECHA COBRO"),
                      QStringLiteral("REFERENCIA"),
                      QStringLiteral("IMPORTE COBRADO"),
                      QStringLiteral("SALDO POR COBRAR"),
                      QStringLiteral("DIAS VENCIDOS"),
                      QStringLiteral("VENDEDOR")};
    // The customer name goes last, so its index depends on the firm: 9 in pesos without the two
    // extra columns, 11 with them; in dollars 16 or 18.
    pesos << extra << QStringLiteral("NOMCLIENTE");
    QStringList dolares{QStringLiteral("FECHA"),
                        QStringLiteral("FACTURA NO."),
                        QStringLiteral("DLLS"),
                        QStringLiteral("T.C."),
                        QStringLiteral("CARGO M.NAC."),
                        QStringLiteral("FECHA COBRO"),
                        QStringLiteral("REFERENCIA"),
                        QStringLiteral("DLLS"),
                        QStringLiteral("T.C."),
                        QStringLiteral("ABONO M.NAC."),
                        QStringLiteral("DIF. EN T.CAMBIO"),
                        QStringLiteral("PERD./UT."),
                        QStringLiteral("SALDO POR COBRAR DLLS"),
                        QStringLiteral("SALDO POR COBRAR M.NAC."),
                        QStringLiteral("DIAS VENCIDOS"),
                        QStringLiteral("VENDEDOR")};
    dolares << extra << QStringLiteral("NOMCLIENTE");
    // The eleven widths match the longer layout, columns 0 to 10 with the two extra ones; the
    // customer name after them has no width of its own there. The eighteen for dollars follow the
    // same rule.
    PreparaEstado(ui->grdFacCte, QStringLiteral("CLIENTES MONEDA NACIONAL"), pesos,
                  {80, 100, 90, 80, 174, 90, 90, 60, 65, 90, 90});
    PreparaEstado(ui->grdFacCteDlls, QStringLiteral("CLIENTES DÓLARES"), dolares,
                  {75, 80, 80, 50, 80, 75, 90, 80, 50, 80, 70, 70, 80, 100, 70, 100, 90, 90});
    // In pesos these are the amount due, the amount collected and the balance; in dollars, the
    // amounts, the rates and the exchange differences.
    BordesEstado(ui->grdFacCte, {2, 5, 6}, false);
    BordesEstado(ui->grdFacCteDlls, {2, 3, 4, 7, 8, 9, 10, 11, 12, 13}, true);
}

// Resets the choices to their defaults by setting each control and then calling its handler, since
// setting it from code does not trigger the handler. The title comes after them because it is
// built from the document type, the period and the cut-off date.
void TfrmRepEdoCtaCtes::FormShow() {
    auto *u = ui.get();
    FechaCorte = Hoy();
    u->edtFecha->setText(FechaCorte.toString(QStringLiteral("dd/MM/yyyy")));
    u->cbxTipoDocumento->setCurrentIndex(0);
    cbxTipoDocumentoChange();
    if (NumReporte <= 0) NumReporte = dbmAdministrativo->NumRepEdoCtaCtes;
    // @choice A company setting above 4 names no report kind: the pending
    // statement, as with no setting.
    if (NumReporte <= 0 || NumReporte > 4) NumReporte = 1;
    u->cbxTipoReporte->setCurrentIndex(NumReporte - 1);
    if (NumReporte == 4) u->rbPorPeriodo->setChecked(true);
    cbxTipoReporteChange();
    // A period is already checked when the kind is 4, or when the form itself starts with one; the
    // cut-off date is the fallback, so that the later steps find a period chosen.
    if (PeriodoElegido() == Periodo::Ninguno) u->rbALaFecha->setChecked(true);
    rgpTipoPeriodoClick();
    // General is checked before the handler runs, so the handler takes its clearing branch; with
    // Individual checked it would open the customer search as the window appears. The salesman
    // pair below works the same way.
    u->rbGeneral->setChecked(true);
    rgpTipoReporteClick();
    u->rbVendedorGeneral->setChecked(true);
    rgpVendedorClick();
    IDMonedaPesos = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
    IDMonedaDolares = func->IDMonedaPorTipo(QStringLiteral("Dólares"));
    // The key as stored, upper-cased only: a key with blanks around it is
    // another company's.
    const QString clave = dbmAdministrativo->ClaveEmpresa.toUpper();
    IncluyeFacturasRemision = clave == QStringLiteral("VAZID") || clave == QStringLiteral("REZEVE");
    GenerarTitulo();
    for (QTableView *g : {u->grdFacCte, u->grdFacCteDlls}) PonTituloEstado(g, Titulo.toUpper());
    // The layout of the columns follows the report kind the window opened
    // with: "Todas" has no days overdue nor salesman.
    for (QTableView *g : {u->grdFacCte, u->grdFacCteDlls}) {
        const QList<int> anchos = NumReporte == 3 ? QList<int>{80, 100, 90, 80, 230, 90, 90}
                                                  : QList<int>{80, 100, 90, 80, 174, 90, 90, 60, 65};
        for (int c = 0; c < anchos.size(); ++c) g->setColumnWidth(c, anchos[c]);
        if (NumReporte == 3) g->setColumnHidden(7, true), g->setColumnHidden(8, true);
    }
    u->PageControl->setCurrentWidget(u->tbsFacCte);
    // isVisibleTo answers whether the box would show once the window does, so the test also works
    // before the window is on screen. Focus is skipped when the chosen period hides the date box.
    if (u->edtFecha->isVisibleTo(this)) u->edtFecha->setFocus();
}

// Translates the radio buttons into the base class's period. Ninguno means none is checked, which
// FormShow uses as its cue to set a default.
MarcoEstados::Periodo TfrmRepEdoCtaCtes::PeriodoElegido() const {
    if (ui->rbALaFecha->isChecked()) return Periodo::ALaFecha;
    if (ui->rbPorPeriodo->isChecked()) return Periodo::PorPeriodo;
    if (ui->rbPorNoDocumento->isChecked()) return Periodo::PorNoDocumento;
    if (ui->rbPorConsecutivo->isChecked()) return Periodo::PorConsecutivo;
    return Periodo::Ninguno;
}

// Switches the document prefix handed to LlenaEstado and the first heading of both grids. The
// statement itself is not refilled; that waits for the next run.
void TfrmRepEdoCtaCtes::cbxTipoDocumentoChange() {
    const int i = ui->cbxTipoDocumento->currentIndex();
    static const char *const fechas[] = {"FECHA FACTURA", "FECHA RECIBO", "FECHA REMISION"};
    static const char *const prefijos[] = {"F-", "REC", "REM"};
    // A combo box with nothing selected gives index -1, which would read outside the two arrays.
    if (i < 0 || i > 2) return;
    PrefijoDocumento = QString::fromLatin1(prefijos[i]);
    for (QTableView *g : {ui->grdFacCte, ui->grdFacCteDlls}) {
        // Cells are addressed as column, row: this is column 0 of row 3, the heading row, and
        // avisaFilas then reports that one row as changed.
        Modelo(g)->ponCelda(0, 3, QString::fromLatin1(fechas[i]));
        Modelo(g)->avisaFilas(3, 3);
    }
    ui->rbALaFecha->setFocus();
}

void TfrmRepEdoCtaCtes::cbxTipoReporteChange() {
    NumReporte = ui->cbxTipoReporte->currentIndex() + 1;
    // Paid within a period makes sense only with a range of months, so choosing it moves the
    // period along. The handler is called by hand because setChecked does not emit clicked.
    if (NumReporte == 4) {
        ui->rbPorPeriodo->setChecked(true);
        rgpTipoPeriodoClick();
    }
}

void TfrmRepEdoCtaCtes::rgpTipoPeriodoClick() {
    MuestraPanel();
}

// General forgets the customer at once. Individual just opens the search and returns, so IDCliente
// changes only when RecibeCliente is called; Valida checks it before a run.
void TfrmRepEdoCtaCtes::rgpTipoReporteClick() {
    if (!ui->rbIndividual->isChecked()) {
        LimpiaParte();
        IDCliente = 0;
        return;
    }
    // The search lists the customers of the active tab's currency and hands
    // the one chosen back through RecibeCliente.
    const int moneda = ui->PageControl->currentWidget() == ui->tbsFacCte ? IDMonedaPesos : IDMonedaDolares;
    auto *b = new TfrmBusquedaClientes(this);
    frmBusquedaClientes = b;
    // Origen and the currency are filled in before show(), so the search has them from the moment
    // it appears.
    b->Origen = kOrigenEdoCta;
    b->IDMoneda = moneda;
    b->setWindowTitle(dbmAdministrativo->RazonSocial.toUpper() + QStringLiteral("  -  BÚSQUEDA DE CLIENTES ") +
                      func->SimboloMoneda(func->TipoMonedaPorID(moneda)));
    b->show();
}

void TfrmRepEdoCtaCtes::RecibeCliente(const ClienteDevuelto &c) {
    // An answer to a search begun elsewhere carries another tag and must not replace the customer
    // chosen here.
    if (c.origen != kOrigenEdoCta) return;
    IDCliente = c.idCliente;
    // Number 15 and name Lopez read "15  Lopez"; an id of 0 or less empties the label.
    ui->lblCliente->setText(c.idCliente > 0 ? QString::number(c.numCliente) + QStringLiteral("  ") + c.nomCliente
                                            : QString());
    show();
}

// Same pattern as the customer choice, but the search gets no currency: one salesman applies to
// both grids.
void TfrmRepEdoCtaCtes::rgpVendedorClick() {
    if (!ui->rbVendedorIndividual->isChecked()) {
        ui->stxVendedor->clear();
        IDVendedor = 0;
        return;
    }
    auto *b = new TfrmBusquedaVendedores(this);
    frmBusquedaVendedores = b;
    b->Origen = kOrigenEdoCta;
    b->setWindowTitle(dbmAdministrativo->RazonSocial.toUpper() + QStringLiteral("  -  BÚSQUEDA DE VENDEDORES "));
    b->show();
}

void TfrmRepEdoCtaCtes::RecibeVendedor(const VendedorDevuelto &v) {
    if (v.origen != kOrigenEdoCta) return;
    IDVendedor = v.idVendedor;
    ui->stxVendedor->setText(v.nomVendedor);
}

// Invoices add no word to the title, and the modes by document number and by sequence add no
// period. Receipts up to 31 May 2024 give "Cuentas por cobrar Recibos al 31-05-2024".
void TfrmRepEdoCtaCtes::GenerarTitulo() {
    Titulo = QStringLiteral("Cuentas por cobrar");
    const QString doc = ui->cbxTipoDocumento->currentText();
    if (doc == QStringLiteral("Remisiones")) Titulo += QStringLiteral(" Remisiones");
    if (doc == QStringLiteral("Recibos")) Titulo += QStringLiteral(" Recibos");
    if (PeriodoElegido() == Periodo::ALaFecha) {
        Titulo += QStringLiteral(" al ") + FechaCorte.toString(QStringLiteral("dd-MM-yyyy"));
    } else if (PeriodoElegido() == Periodo::PorPeriodo) {
        Titulo += PeriodoDeTitulo();
    }
}

// Stops at the first failed check. It does not look at the salesman, which Llenar tests, and it
// sets EstadoPago as a side effect once the checks have passed.
bool TfrmRepEdoCtaCtes::Valida() {
    if (!ui->rbGeneral->isChecked() && !ui->rbIndividual->isChecked()) {
        qv::ui::message(QStringLiteral("Debe seleccionar un tipo de reporte"));
        ui->rbGeneral->setFocus();
        return false;
    }
    if (ui->cbxTipoDocumento->currentIndex() < 0) {
        qv::ui::message(QStringLiteral("Debe seleccionar un tipo de documento"));
        ui->cbxTipoDocumento->setFocus();
        return false;
    }
    if (!ValidaPeriodo()) return false;
    if (!ValidaParte(IDCliente, QStringLiteral("No ha seleccionado al Cliente"))) return false;
    // Kinds 3 and 4 both leave the state blank; Llenar also passes NumReporte, which still tells
    // them apart.
    EstadoPago = NumReporte == 1   ? QStringLiteral("Pendiente de pago")
                 : NumReporte == 2 ? QStringLiteral("Pagado")
                                   : QString();
    return true;
}

void TfrmRepEdoCtaCtes::btnEjecutarClick() {
    if (!Valida()) return;
    // Both currencies are filled whichever tab is active, so changing tabs needs no new run.
    LlenarEdoCtaPesos(ui->grdFacCte, IDMonedaPesos);
    LlenarEdoCtaDolares(ui->grdFacCteDlls, IDMonedaDolares);
    QTableView *g = GridActivo();
    // Row 4 is the first one under the heading row.
    g->setCurrentIndex(g->model()->index(4, 1));
}

void TfrmRepEdoCtaCtes::LlenarEdoCtaPesos(QTableView *grid, int idMoneda) {
    Llenar(true, grid, idMoneda);
}

void TfrmRepEdoCtaCtes::LlenarEdoCtaDolares(QTableView *grid, int idMoneda) {
    Llenar(false, grid, idMoneda);
}

// Common body of the two public builders, which can be called without Valida; hence the customer
// is checked again here. EstadoPago is not worked out here, so such a call uses the value the last
// Valida left.
void TfrmRepEdoCtaCtes::Llenar(bool pesos, QTableView *grid, int idMoneda) {
    GenerarTitulo();
    PonTituloEstado(grid, Titulo.toUpper());
    if (EsIndividual() && IDCliente <= 0) {
        qv::ui::message(QStringLiteral("No ha seleccionado al Cliente"));
        ui->rbIndividual->setFocus();
        return;
    }
    if (ui->rbVendedorIndividual->isChecked() && IDVendedor <= 0) {
        qv::ui::message(QStringLiteral("No ha seleccionado al Vendedor"));
        ui->rbVendedorIndividual->setFocus();
        return;
    }
    ParametrosEdoCta p;
    const int doc = ui->cbxTipoDocumento->currentIndex();
    // An index other than 1 or 2, even -1, counts as invoices.
    p.documento = doc == 1 ? Doc::Recibos : doc == 2 ? Doc::Remisiones : Doc::Facturas;
    switch (PeriodoElegido()) {
        case Periodo::PorPeriodo:
            p.periodo = Per::PorPeriodo;
            break;
        case Periodo::PorNoDocumento:
            p.periodo = Per::PorNoDocumento;
            break;
        case Periodo::PorConsecutivo:
            p.periodo = Per::PorConsecutivo;
            break;
        // Ninguno falls in here with ALaFecha, so the parameters carry a definite period in every
        // case.
        default:
            p.periodo = Per::ALaFecha;
            break;
    }
    p.miembro = pesos ? Mie::Pesos : Mie::Dolares;
    p.idEmpresa = dbmAdministrativo->IDEmpresa;
    p.idSucursal = dbmAdministrativo->IDSucursal;
    p.idMoneda = idMoneda;
    p.fechaCorte = FechaCorte;
    // The same two numbers serve several period modes: months with PorPeriodo, document numbers
    // with PorNoDocumento.
    p.valorInicial = RangoInicial;
    p.valorFinal = RangoFinal;
    p.ejercicio = Ejercicio;
    p.numReporte = NumReporte;
    p.estadoPago = EstadoPago;
    // The id goes in only while its radio button says individual; otherwise 0 is sent, whatever
    // the field still holds.
    p.idCliente = EsIndividual() ? IDCliente : 0;
    p.idVendedor = ui->rbVendedorIndividual->isChecked() ? IDVendedor : 0;
    p.esEmpresaRezeve = IncluyeFacturasRemision;
    p.conPrefacturas = dbmAdministrativo->TienePrefacturas;
    EstadoCuentaClientes::Opciones o;
    o.prefijoDocumento = PrefijoDocumento;
    o.conPrefacturas = p.conPrefacturas;
    LlenaEstado(grid, p, FechaSaldo, o);
}

void TfrmRepEdoCtaCtes::btnCancelarClick() {
    LimpiaPantalla();
}

void TfrmRepEdoCtaCtes::btnEnviarXLSClick() {
    // The date box's exit handler runs ahead of the title, which quotes FechaCorte.
    edtFechaExit();
    GenerarTitulo();
    QTableView *g = GridActivo();
    // Column numbers of the amounts, counted in the order of PreparaGrids. The dollars set leaves
    // out the two rates, 3 and 8, and the exchange results, 10 and 11.
    ExportaExcel(g, Titulo, g == ui->grdFacCte ? QSet<int>{2, 5, 6} : QSet<int>{2, 4, 7, 9, 12, 13});
}

void TfrmRepEdoCtaCtes::btnVistaPreviaClick() {
    // Changing the period or the document type does not touch Titulo, so it is rebuilt from the
    // controls before use; printing does the same.
    GenerarTitulo();
    VistaPreviaEstado({Titulo, dbmAdministrativo->RazonSocial.toUpper()});
}

void TfrmRepEdoCtaCtes::btnImprimirClick() {
    GenerarTitulo();
    ImprimeEstado({Titulo, dbmAdministrativo->RazonSocial.toUpper()});
}

void TfrmRepEdoCtaCtes::btnSalirClick() {
    close();
}
