/*
 * Fills a grid with purchase lines from a stored procedure and totals them by supplier or by
 * purchase, as TipoReporte says. FormShow lays out the grid and resets the filters, so TipoReporte
 * has to be set before the window is shown. Running the report goes through Revisa, which copies
 * the filters into members, and then Llena, which sends those members to the procedure and writes
 * the rows. The workbook title is built later from the same members. A supplier picked in the
 * search window arrives separately, through RecibeProveedor, and counts from the next run.
 */
#include "reports/TfrmRepComprasAgcias.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/TstpAgcia.h"
#include "documents/FormatoReporte.h"
#include "parties/TfrmBusquedaProveedores.h"
#include "platform/db/DbError.h"
#include "platform/db/StoredProc.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "reports/FilasAgencia.h"
#include "reports/MesesAgencia.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmRepComprasAgcias.h"

#include <QRadioButton>
#include <QTableView>

using namespace qv::documents;

using qv::Currency;

TfrmRepComprasAgcias *frmRepComprasAgcias = nullptr;

QV_REGISTRA_VENTANA(TfrmRepComprasAgcias, frmRepComprasAgcias, QV_MODO(TipoReporte))

namespace {

// Heading rows 0 to 2; the column headings sit on row 2, and the report's lines follow from row 3.
constexpr int kFijasRepAg = 3;
// Sent out with the supplier search and compared when the answer comes back, so both uses have to
// keep the same text.
const QString kOrigenRepAg = QStringLiteral("RepComprasAgcias");

int enteroRepAg(const QLineEdit *e) {
    return qv::reports::EnteroOCero(e);
}

}  // namespace

TfrmRepComprasAgcias::TfrmRepComprasAgcias(QWidget *parent)
    : MarcoEstados(parent), ui(std::make_unique<Ui::TfrmRepComprasAgcias>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    ConectaBotones(this, u);
    // Qt emits clicked for the user's action and not for setChecked, which is why FormShow calls
    // the handlers itself after setting the buttons.
    for (QRadioButton *r : {u->rbPorPeriodo, u->rbALaFecha, u->rbPorFolio})
        connect(r, &QRadioButton::clicked, this, [this] { rgpTipoPeriodoClick(); });
    connect(u->rbGeneral, &QRadioButton::clicked, this, [this] { rgpTipoBusquedaClick(); });
    // clicked also fires on a button that is already checked, so pressing Individual again reopens
    // the search and lets the user change supplier.
    connect(u->rbIndividual, &QRadioButton::clicked, this, [this] { rgpTipoBusquedaClick(); });
    qv::reports::EnterDeMeses(u->edtInicial, u->edtFinal, u->edtEjercicio, u->btnEjecutar);
    qv::reports::EnterSiNoVacio(u->edtFolioIni, u->edtFolioFin);
    qv::reports::EnterSiNoVacio(u->edtFolioFin, u->btnEjecutar);
    // Enter keeps the focus on the date while it is 1 January 1900 or earlier, the same limit
    // Revisa refuses. Past it, the focus goes to the supplier choice if that group is on screen,
    // or straight to the run button.
    qv::ui::onEnter(u->dtpFecha, [u] {
        if (u->dtpFecha->date() <= QDate(1900, 1, 1)) return;
        if (u->rgpTipoBusqueda->isVisible() && u->rgpTipoBusqueda->isEnabled())
            u->rbGeneral->setFocus();
        else
            u->btnEjecutar->setFocus();
    });
    u->dtpFecha->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
}

TfrmRepComprasAgcias::~TfrmRepComprasAgcias() {
    // Cleared only when the global still points here, so destroying this window does not drop the
    // pointer to another one.
    if (frmRepComprasAgcias == this) frmRepComprasAgcias = nullptr;
}

bool TfrmRepComprasAgcias::PorProveedor() const {
    // Case and outer spaces do not count: " Por Proveedor " gives true. Any other text, an empty
    // one included, selects the layout by purchase.
    return TipoReporte.trimmed().toUpper() == QStringLiteral("POR PROVEEDOR");
}

// The columns, their alignment and the hidden ones are fixed here from PorProveedor, and Llena
// asks it again to choose the columns it writes. Changing TipoReporte between the two would put
// values under the wrong headings.
void TfrmRepComprasAgcias::FormShow() {
    auto *u = ui.get();
    if (func) IDMonedaPesos = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
    u->rbPorPeriodo->setChecked(true);
    rgpTipoPeriodoClick();
    // General is checked before the handler runs, so the handler clears the supplier instead of
    // opening the search window.
    u->rbGeneral->setChecked(true);
    rgpTipoBusquedaClick();
    u->dtpFecha->setDate(Hoy());
    u->rgpTipoBusqueda->setVisible(PorProveedor());
    QList<Encabezado> e;
    QStringList cabeza;
    QList<int> anchos;
    int columnas = 0;
    QString titulo;
    if (PorProveedor()) {
        // One more than the nine headings: they start at column 1, and column 0 has none.
        columnas = 10;
        titulo = QStringLiteral("REPORTE DE COMPRAS POR PROVEEDOR");
        cabeza = {QStringLiteral("FOLIO No."), QStringLiteral("FECHA"),       QStringLiteral("CLIENTE"),
                  QStringLiteral("CONCEPTOS"), QStringLiteral("SUBTOTAL"),    QStringLiteral("IVA"),
                  QStringLiteral("TOTAL"),     QStringLiteral("IDPROVEEDOR"), QStringLiteral("NOMPROVEEDOR")};
        // Eight widths for ten columns; the supplier id and name in columns 8 and 9 are hidden
        // further down.
        anchos = {25, 90, 90, 260, 200, 90, 90, 90};
    } else {
        columnas = 9;
        titulo = QStringLiteral("RELACIÓN DE COMPRAS");
        cabeza = {QStringLiteral("Folio"),     QStringLiteral("Cliente"),  QStringLiteral("Fecha"),
                  QStringLiteral("Proveedor"), QStringLiteral("Concepto"), QStringLiteral("Subtotal"),
                  QStringLiteral("IVA"),       QStringLiteral("Total")};
        anchos = {25, 75, 200, 75, 200, 134, 80, 70, 80};
    }
    // Encabezado takes the row first and then the column. Heading c lands in column c + 1, so
    // "TOTAL", at index 6 of the supplier list, heads column 7, where Llena writes the amounts.
    for (int c = 0; c < cabeza.size(); ++c) e << Encabezado{2, c + 1, cabeza[c]};
    QTableView *g = u->grdRepCompras;
    ModeloRejilla *m = PreparaRejilla(g, columnas, kFijasRepAg, NombreEmpresa(), titulo, e, anchos);
    for (int f = 0; f < kFijasRepAg; ++f) m->ponNegrita(f);
    // Subtotal, tax and total take columns 5 to 7 by supplier and 6 to 8 by purchase.
    // btnEnviarXLSClick names the same sets, so a moved column has to be changed in both places
    // and in Llena.
    const int primeraImporte = PorProveedor() ? 5 : 6;
    for (int c = primeraImporte; c < primeraImporte + 3; ++c)
        m->alineacion.insert(c, Qt::AlignRight | Qt::AlignVCenter);
    if (PorProveedor()) {
        // Columns 8 and 9 hold the supplier's id and name beside the heading, detail and total
        // rows of each supplier block.
        g->setColumnHidden(8, true);
        g->setColumnHidden(9, true);
    }
    u->edtInicial->setFocus();
}

void TfrmRepComprasAgcias::rgpTipoPeriodoClick() {
    auto *u = ui.get();
    u->pnlPeriodo->setVisible(u->rbPorPeriodo->isChecked());
    u->pnlFecha->setVisible(u->rbALaFecha->isChecked());
    u->pnlFolio->setVisible(u->rbPorFolio->isChecked());
}

void TfrmRepComprasAgcias::rgpTipoBusquedaClick() {
    // Leaving the individual search forgets the supplier; 0 is what Llena then sends as
    // pIDProveedor.
    if (!ui->rbIndividual->isChecked()) {
        ui->lblProveedor->clear();
        IDProveedor = 0;
        return;
    }
    // show() returns at once, so nothing is chosen yet when this method ends. The answer comes
    // through Receptor to RecibeProveedor, and until then IDProveedor keeps its earlier value. The
    // application-modal setting has to be made before show().
    auto *b = new TfrmBusquedaProveedores(this);
    b->Origen = kOrigenRepAg;
    b->TipoProveedor = QStringLiteral("Servicios");
    b->IDMoneda = IDMonedaPesos;
    b->Receptor = this;
    b->setWindowModality(Qt::ApplicationModal);
    b->show();
}

void TfrmRepComprasAgcias::RecibeProveedor(const ProveedorDevuelto &p) {
    // An answer to a search opened under another origin is ignored.
    if (p.origen != kOrigenRepAg) return;
    IDProveedor = p.idProveedor;
    // An id of 0 or less blanks the label; otherwise it shows number and name, such as "12  Norte"
    // for supplier number 12.
    ui->lblProveedor->setText(
        p.idProveedor > 0 ? QString::number(p.numProveedor) + QStringLiteral("  ") + p.nomProveedor : QString());
    show();
}

// Copies the chosen mode's filters into the members and returns false at the first one refused.
// The fields of the other two modes keep their earlier values; Llena sends them all, and
// TipoPeriodo tells the procedure which mode was chosen.
bool TfrmRepComprasAgcias::Revisa() {
    auto *u = ui.get();
    // Always returns false, so a check can show its message, move the focus and leave in one
    // statement.
    const auto rechaza = [](const QString &m, QWidget *foco) {
        qv::ui::message(m);
        foco->setFocus();
        return false;
    };
    if (u->rbPorPeriodo->isChecked()) {
        TipoPeriodo = QStringLiteral("Por Periodo");
        if (!qv::reports::LeeMeses(u->edtInicial, u->edtFinal, u->edtEjercicio, MesInicial, MesFin, EjercicioRep))
            return false;
    } else if (u->rbALaFecha->isChecked()) {
        TipoPeriodo = QStringLiteral("A la Fecha");
        FechaRep = u->dtpFecha->date();
        if (FechaRep <= QDate(1900, 1, 1)) return rechaza(QStringLiteral("Seleccione una fecha válida"), u->dtpFecha);
    } else if (u->rbPorFolio->isChecked()) {
        TipoPeriodo = QStringLiteral("Por Folio");
        FolioIni = enteroRepAg(u->edtFolioIni);
        FolioFin = enteroRepAg(u->edtFolioFin);
        // Equal folios pass and ask for a single purchase: 120 to 120 is accepted, 200 to 150 is
        // refused.
        if (FolioFin < FolioIni)
            return rechaza(QStringLiteral("El folio inicial debe ser menor o igual al folio final, verifique"),
                           u->edtFolioIni);
    } else {
        // Reached only when none of the three radio buttons is checked.
        return rechaza(QStringLiteral("Seleccione un tipo de búsqueda"), u->rbPorPeriodo);
    }
    return true;
}

void TfrmRepComprasAgcias::btnEjecutarClick() {
    if (!Revisa()) return;
    Llena();
}

// Works in two passes: run the procedure and convert its rows, then empty the grid and write it.
// Both layouts detect a new group by comparing each row's id with the previous one, so they need
// the rows of a supplier or purchase to arrive together; ids coming as 7, 9, 7 would make three
// groups.
void TfrmRepComprasAgcias::Llena() {
    QTableView *g = ui->grdRepCompras;
    ModeloRejilla *m = Modelo(g);
    using F = qv::reports::FilasAgencia;
    // Each line's figures, converted before the grid is touched (a value
    // that is not one stops the run there); its texts are read from the
    // procedure's row while the grid fills.
    struct Fila {
        int idCompra, idProveedor;
        qint64 numCompra;
        QDate fecha;
        Currency subtotal, iva, total, totalCompra;
        const F::Fila *r;
    };
    QList<Fila> filas;
    qv::db::StoredProc &p = stpAgcia->RepComprasFecha;
    int cCliente = 0, cNumProveedor = 0, cNombre = 0, cConcepto = 0;
    try {
        p.clearParams();
        p.setParam(QStringLiteral("pTipoReporte"), TipoReporte);
        p.setParam(QStringLiteral("pTipoBusqueda"), TipoPeriodo);
        // The supplier filter belongs to the supplier layout; by purchase, 0 goes out whatever
        // IDProveedor holds.
        p.setParam(QStringLiteral("pIDProveedor"), PorProveedor() ? IDProveedor : 0);
        p.setParam(QStringLiteral("pEjercicio"), EjercicioRep);
        p.setParam(QStringLiteral("pMesInicial"), MesInicial);
        p.setParam(QStringLiteral("pMesFinal"), MesFin);
        p.setParam(QStringLiteral("pFolioIni"), FolioIni);
        p.setParam(QStringLiteral("pFolioFin"), FolioFin);
        // FechaRep stays invalid until a run by date sets it, and 1 January 1900 is sent in its
        // place.
        p.setParam(QStringLiteral("pFecha"), (FechaRep.isValid() ? FechaRep : QDate(1900, 1, 1)).startOfDay());
        p.setParam(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
        p.setParam(QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal);
        p.execute();
        // Each column found once; the rows read by position.
        const F t(p.rows());
        const int cCompra = t.columna("idcompra"), cProveedor = t.columna("idproveedor"),
                  cNumCompra = t.columna("numcompra"), cFecha = t.columna("fechafactura"),
                  cSubtotal = t.columna("subtotaldet"), cIva = t.columna("ivadet"), cTotal = t.columna("totalpagardet"),
                  cTotalCompra = t.columna("totalpagar");
        cCliente = t.columna("nomcliente"), cNumProveedor = t.columna("numproveedor");
        cNombre = t.columna("nomproveedor"), cConcepto = t.columna("nomcuentacontable");
        filas.reserve(qsizetype(t.filas().size()));
        // The loop variable has to stay a reference, because its address is kept in the Fila; a
        // copy would be gone after each turn.
        for (const F::Fila &r : t.filas())
            filas << Fila{int(F::entero(r, cCompra)), int(F::entero(r, cProveedor)), F::entero(r, cNumCompra),
                          F::dia(r, cFecha),          F::importe(r, cSubtotal),      F::importe(r, cIva),
                          F::importe(r, cTotal),      F::importe(r, cTotalCompra),   &r};
    } catch (const qv::db::DbError &e) {
        // Returning here leaves the previous run's rows on the grid, since nothing has been
        // removed from it yet.
        qv::ui::message(e.text(), qv::ui::Icon::Error);
        return;
    }
    QuitaRenglones(g);
    m->inicia();
    m->reservaFilas(int(filas.size()) + 8);
    // A member that outlives the run, so without this reset a second run would add to the first
    // one's total.
    GranTotal = Currency();
    const auto miles = [](Currency c) { return formato::miles(c); };
    QList<int> unidas;
    if (PorProveedor()) {
        // 0 means that no supplier block is open yet; it keeps a total row from being written
        // above the first supplier.
        int actual = 0;
        QString texto;
        Currency totalProveedor;
        // Writes the total of the block that has just ended. It reads actual and texto, so it has
        // to run before they take the next supplier's values. Lines of 100.00 and 250.00 give a
        // total of 350.00, and the sum then restarts at zero.
        const auto cierra = [&] {
            const int r = m->agregaFila();
            m->ponCelda(4, r, QStringLiteral("TOTAL"));
            m->ponCelda(7, r, miles(totalProveedor));
            m->ponCelda(8, r, QString::number(actual));
            m->ponCelda(9, r, texto);
            totalProveedor = Currency();
        };
        for (const Fila &f : filas) {
            const QString proveedor = F::texto(*f.r, cNumProveedor) + u' ' + F::texto(*f.r, cNombre);
            // A new supplier closes the previous block and then gets two bold rows of its own, the
            // name and the column headings, before its first line.
            if (f.idProveedor != actual) {
                if (actual > 0) cierra();
                int r = m->agregaFila();
                m->ponCelda(1, r, proveedor);
                m->ponNegrita(r);
                unidas << r;
                r = m->agregaFila();
                const QStringList cabeza{QStringLiteral("FOLIO NO."), QStringLiteral("FECHA"),
                                         QStringLiteral("CLIENTE"),   QStringLiteral("CONCEPTOS"),
                                         QStringLiteral("SUBTOTAL"),  QStringLiteral("IVA"),
                                         QStringLiteral("TOTAL")};
                for (int c = 0; c < cabeza.size(); ++c) m->ponCelda(c + 1, r, cabeza[c]);
                m->ponCelda(8, r, QString::number(f.idProveedor));
                m->ponCelda(9, r, proveedor);
                m->ponNegrita(r);
            }
            const int r = m->agregaFila();
            m->ponCelda(1, r, QString::number(f.numCompra));
            m->ponCelda(2, r, formato::fecha(f.fecha));
            m->ponCelda(3, r, F::texto(*f.r, cCliente));
            m->ponCelda(4, r, F::texto(*f.r, cConcepto));
            m->ponCelda(5, r, miles(f.subtotal));
            m->ponCelda(6, r, miles(f.iva));
            m->ponCelda(7, r, miles(f.total));
            m->ponCelda(8, r, QString::number(f.idProveedor));
            m->ponCelda(9, r, proveedor);
            totalProveedor += f.total;
            GranTotal += f.total;
            // Updated after the row is written, so that the next turn can compare against it.
            actual = f.idProveedor;
            texto = proveedor;
        }
        if (filas.isEmpty()) texto.clear();
        // The loop closes a block only when another supplier follows, so the last one is closed
        // here. With no rows at all, this still adds a total row for a zero sum.
        cierra();
        const int r = m->agregaFila();
        m->ponCelda(4, r, QStringLiteral("TOTAL"));
        m->ponCelda(7, r, miles(GranTotal));
    } else {
        int actual = 0;
        Currency totalCompra;
        // Needs no reset, unlike the supplier version: totalCompra is assigned from each line and
        // not added up.
        const auto cierra = [&] {
            const int r = m->agregaFila();
            m->ponCelda(5, r, QStringLiteral("TOTAL:"));
            m->ponCelda(8, r, miles(totalCompra));
        };
        for (const Fila &f : filas) {
            // The total row has to be added before the new purchase's first line, or it would land
            // beneath that line.
            if (f.idCompra != actual && actual > 0) cierra();
            const int r = m->agregaFila();
            if (f.idCompra != actual) {
                // Folio and customer on the purchase's first line only.
                m->ponCelda(1, r, QString::number(f.numCompra));
                m->ponCelda(2, r, F::texto(*f.r, cCliente));
            }
            m->ponCelda(3, r, formato::fecha(f.fecha));
            m->ponCelda(4, r, F::texto(*f.r, cNombre));
            m->ponCelda(5, r, F::texto(*f.r, cConcepto));
            m->ponCelda(6, r, miles(f.subtotal));
            m->ponCelda(7, r, miles(f.iva));
            m->ponCelda(8, r, miles(f.total));
            // The grand total sums the lines, while each purchase's total row shows totalpagar.
            // Lines of 100.00 and 200.00 add 300.00 here even if the purchase row reads 350.00.
            GranTotal += f.total;
            actual = f.idCompra;
            // The purchase's own total, whatever its lines add up to.
            totalCompra = f.totalCompra;
        }
        cierra();
        const int r = m->agregaFila();
        m->ponCelda(5, r, QStringLiteral("GRAN TOTAL"));
        m->ponCelda(8, r, miles(GranTotal));
    }
    m->termina();
    // Closed after the fill, because the texts are still read through the row pointers kept in
    // filas.
    p.close();
    for (int r : unidas) UneCeldas(g, r, 1, 6);
}

// The grid and the members of the last run are left alone, so an export after this still carries
// that run's title.
void TfrmRepComprasAgcias::btnCancelarClick() {
    auto *u = ui.get();
    u->edtInicial->clear();
    u->edtFinal->clear();
    u->edtEjercicio->clear();
    u->dtpFecha->setDate(Hoy());
    if (u->pnlPeriodo->isVisible())
        u->edtInicial->setFocus();
    else if (u->pnlFecha->isVisible())
        u->dtpFecha->setFocus();
}

// Days are written with hyphens: 5 March 2024 gives "REP. COMPRAS AL 05-03-2024". Folios 120 to
// 135 give "REP. COMPRAS FOLIO 120 AL 135", and 120 to 120 gives "REP. COMPRA FOLIO 120". A range
// within one month names that month once. Any TipoPeriodo other than the two tested falls through
// to the folio titles, so these texts must match the ones Revisa sets.
QString TfrmRepComprasAgcias::TituloExcel() const {
    if (TipoPeriodo == QStringLiteral("Por Periodo")) {
        if (MesInicial == MesFin)
            return QStringLiteral("REP. COMPRAS ") + func->NombreMes(MesInicial) + u' ' + QString::number(EjercicioRep);
        return QStringLiteral("REP. COMPRAS ") + func->NombreMes(MesInicial) + u'-' + func->NombreMes(MesFin) + u' ' +
               QString::number(EjercicioRep);
    }
    if (TipoPeriodo == QStringLiteral("A la Fecha"))
        return QStringLiteral("REP. COMPRAS AL ") + FechaRep.toString(QStringLiteral("dd-MM-yyyy"));
    if (FolioIni == FolioFin) return QStringLiteral("REP. COMPRA FOLIO ") + QString::number(FolioIni);
    return QStringLiteral("REP. COMPRAS FOLIO ") + QString::number(FolioIni) + QStringLiteral(" AL ") +
           QString::number(FolioFin);
}

QStringList TfrmRepComprasAgcias::Titulos() const {
    // The frame puts the print date and the company above.
    return {QStringLiteral("REPORTE DE COMPRAS")};
}

void TfrmRepComprasAgcias::btnEnviarXLSClick() {
    // The sets are the amount columns of each layout, as aligned in FormShow.
    ExportaExcel(ui->grdRepCompras, TituloExcel(), PorProveedor() ? QSet<int>{5, 6, 7} : QSet<int>{6, 7, 8});
}

void TfrmRepComprasAgcias::btnVistaPreviaClick() {
    VistaPrevia(ui->grdRepCompras, Titulos(), true);
}

void TfrmRepComprasAgcias::btnImprimirClick() {
    Imprime(ui->grdRepCompras, Titulos(), true);
}

void TfrmRepComprasAgcias::btnSalirClick() {
    close();
}
