/*
 * Runs the capture window for express fuel invoices: a header, a grid of income lines and a list
 * of the month's invoices. Loading a month fills the fuel prices and IEPS rates that CalcularFila
 * needs, and the list below. Each edited cell passes through CeldaEditada, which fills hidden
 * cells, has the line worked out and refreshes the totals. The grid itself is the store of the
 * lines: LeeFactura rebuilds an invoice from its cells for the totals, the checks and the save.
 * ocupado_ and signal blockers keep the window's own writes from being taken as typing.
 */
#include "sales/express/TfrmAltaFacCteExpress.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Grid.h"
#include "sales/express/CalculoVentaExpress.h"
#include "sales/express/ClientesExpress.h"
#include "sales/express/EditorCeldaExpress.h"
#include "sales/express/GuardadoVentaExpress.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaFacCteExpress.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QSignalBlocker>

TfrmAltaFacCteExpress *frmAltaFacCteExpress = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaFacCteExpress, frmAltaFacCteExpress, QV_MODO(TipoDocumento))

using qv::Currency;
using qv::sales::FacturaCombustible;
using qv::sales::LineaCombustible;

namespace {

// Background of the invoices in the month's list, the same for those loaded by CargarMes and those
// just saved, so both look alike.
const QColor kListada(216, 228, 248);

// Takes the word with or without its accent, but the case must match: "SI" or "sí" counts as no
// IVA, as does an empty cell.
bool siTieneIVA(const QString &t) {
    const QString s = t.trimmed();
    return s == QStringLiteral("Sí") || s == QLatin1String("Si");
}
QString textoImporte(Currency v) {
    return qv::conMascara(v);
}
// Flags are kept in hidden cells as "-1" or "0". Readers pass them through celdaEntera and test
// for nonzero, so an empty cell also means false.
QString textoBandera(bool b) {
    return b ? QStringLiteral("-1") : QStringLiteral("0");
}
// A hidden cell the window wrote (an id or a flag): never typed.
int celdaEntera(const QString &t) {
    // Text that is no whole number, an empty cell included, gives 0, which the callers take as "no
    // id" or "flag off".
    bool ok = false;
    const int v = t.trimmed().toInt(&ok);
    return ok ? v : 0;
}

}  // namespace

TfrmAltaFacCteExpress::TfrmAltaFacCteExpress(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::TfrmAltaFacCteExpress>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    // The delegate asks the window what may be edited, which list a column offers and where Enter
    // leads. The first callback takes column then row, the Enter one row then column; both are
    // plain ints, so a swap would compile unnoticed.
    u->grdDetalle->setItemDelegate(new EditorCeldaExpress(
        this, {[this](int c, int f) { return PuedeEditar(c, f); }, [this](int c) { return ListaDe(c); },
               [this](int f, int c) {
                   auto *g = ui->grdDetalle;
                   // Row 0 holds the titles, so the lines start at 1.
                   if (f < 1 || f >= g->rowCount()) return;
                   // Where Enter leads from each cell of a line.
                   int siguiente = c + 1;
                   // Enter skips the cells that need no typing. Non-deductible expenses go from
                   // the income straight to the total, a line without IVA does so from its yes/no
                   // cell, and the quantity jumps over the subtotal, taxes and withholdings, which
                   // CalcularFila fills.
                   if (c == ColIngreso &&
                       g->cell(ColIngreso, f).trimmed().toUpper() == QLatin1String("GASTOS NO DEDUCIBLES"))
                       siguiente = ColTotal;
                   else if (c == ColTieneIVA)
                       siguiente = siTieneIVA(g->cell(ColTieneIVA, f)) ? ColPorcIVA : ColTotal;
                   else if (c == ColCantidad)
                       siguiente = ColTotal;
                   // Enter on the total closes the line: AgregaFila checks the lines and moves the
                   // cursor itself, so nothing is left to do here.
                   if (c == ColTotal) {
                       AgregaFila();
                       return;
                   }
                   // The clamp keeps the cursor off the hidden columns that follow the total.
                   g->setCurrentCell(f, std::min(siguiente, int(ColTotal)));
               },
               [](int) { return false; }}));
    u->grdDetalle->installEventFilter(this);
    // Changes made while ocupado_ is set come from CeldaEditada or CalcularFila themselves.
    // Without this test each cell they write would start another calculation. Ticks change no
    // amount and are left out too.
    connect(u->grdDetalle, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *i) {
        if (ocupado_ || !i || i->column() == ColMarca) return;
        CeldaEditada(i->column(), i->row());
    });
    // These are the fields that eventFilter compares against to walk the header with Enter. A
    // field added to that chain must be listed here as well, or its keys never reach the filter.
    for (QWidget *w : {static_cast<QWidget *>(u->edtEjercicio), static_cast<QWidget *>(u->edtMes),
                       static_cast<QWidget *>(u->cbxTipoCtasIng), static_cast<QWidget *>(u->edtNumFactura),
                       static_cast<QWidget *>(u->edtDia), static_cast<QWidget *>(u->cbxNumCliente),
                       static_cast<QWidget *>(u->cbxNomCliente)})
        w->installEventFilter(this);
    // Enter in the month loads it through eventFilter and then moves the focus, which makes this
    // signal fire again. Comparing with the texts last loaded avoids a second read of the same
    // month, while leaving the field by Tab still loads a new one.
    connect(u->edtMes, &QLineEdit::editingFinished, this, [this] {
        if (ui->edtMes->text() != mesCargado_ || ui->edtEjercicio->text() != ejercicioCargado_) CargarMes();
    });
    // activated fires only for a choice made by the user, so the setCurrentIndex calls elsewhere
    // in the window do not come through here and must set the customer themselves.
    connect(u->cbxNomCliente, &QComboBox::activated, this, [this] { ClienteDeNombre(); });
    // Entry 0 means no account chosen and gives id 0. The id limits the search for incomes in
    // CeldaEditada and is handed to the lists of the grid.
    connect(u->cbxTipoCtasIng, &QComboBox::currentIndexChanged, this, [this] {
        IDCtaMayorIngresos =
            ui->cbxTipoCtasIng->currentIndex() <= 0 ? 0 : func->IDCuentaPorNombre(ui->cbxTipoCtasIng->currentText());
    });
    connect(u->btnGuardar, &QPushButton::clicked, this, [this] { btnGuardarClick(); });
    connect(u->btnEliminarIng, &QPushButton::clicked, this, [this] { btnEliminarIngClick(); });
    connect(u->btnEliminarFac, &QPushButton::clicked, this, [this] { btnEliminarFacClick(); });
    connect(u->btnSalida, &QPushButton::clicked, this, [this] { close(); });
    connect(u->btnCatalogoCtes, &QPushButton::clicked, this, [this] { btnCatalogoCtesClick(); });
    connect(u->btnAltaCtes, &QPushButton::clicked, this, [this] { btnAltaCtesClick(); });
    // Runs last, once the delegate and the connections are in place.
    FormCreate();
}

// The global pointer is cleared only when it points to this very window, so destroying another
// instance does not lose the current one.
TfrmAltaFacCteExpress::~TfrmAltaFacCteExpress() {
    if (frmAltaFacCteExpress == this) frmAltaFacCteExpress = nullptr;
}

// --- Set-up ------------------------------------------------------------------------------

void TfrmAltaFacCteExpress::FormCreate() {
    auto *u = ui.get();
    qv::ui::Lista nombres(u->cbxTipoCtasIng);
    {
        const QSignalBlocker b(u->cbxTipoCtasIng);
        func->LlenaCuentasMayor(nombres, idsCtasIng_, QStringLiteral("filtrofacturacion"));
    }
    // Two entries are the empty one and a single account, so there is nothing to choose: it is
    // selected and locked. eventFilter then sees the disabled box and goes from the month straight
    // to the invoice number.
    if (u->cbxTipoCtasIng->count() == 2) {
        u->cbxTipoCtasIng->setCurrentIndex(1);
        u->cbxTipoCtasIng->setEnabled(false);
        QFont f = u->cbxTipoCtasIng->font();
        f.setBold(true);
        u->cbxTipoCtasIng->setFont(f);
    }
    // Set here as well because the fill above ran with the box's signals blocked, so the handler
    // of currentIndexChanged may not have run.
    IDCtaMayorIngresos =
        u->cbxTipoCtasIng->currentIndex() <= 0 ? 0 : func->IDCuentaPorNombre(u->cbxTipoCtasIng->currentText());
    ArmaRejillas();
    // Accounts are found by their fixed names. The IVA one is the parent under which CalcularFila
    // looks for each rate's sub-account; the two advance accounts are only passed on with the
    // save.
    IDCtaIVAPorCobrar = func->IDCuentaPorNomFijo(QStringLiteral("IVA POR COBRAR"));
    const int anticipos = func->IDCuentaPorNomFijo(QStringLiteral("ANTICIPOS DE IMPUESTOS"));
    IDCtaAnticiposISR = func->IDSubCuentaPorNomFijo(anticipos, QStringLiteral("Anticipos ISR"));
    IDCtaAnticiposIVA = func->IDSubCuentaPorNomFijo(anticipos, QStringLiteral("Anticipos IVA"));
}

void TfrmAltaFacCteExpress::ArmaRejillas() {
    // The position of a title in the list is its column number, so the titles must stay in the
    // order of the Col and Lst constants. `visibles` is the first hidden column: with 12 in the
    // month's list, columns 0 to 11 show and 12 to 17 carry ids and flags. A column without a
    // width of its own gets 80.
    const auto arma = [](qv::ui::Grid *g, const QStringList &titulos, const QList<int> &anchos, int visibles) {
        const QSignalBlocker b(g);
        g->clear();
        g->setColCount(int(titulos.size()));
        g->setRowCount(1);
        g->setFixedRows(1);
        g->setFixedCols(0);
        g->verticalHeader()->hide();
        g->horizontalHeader()->hide();
        g->setRow(0, titulos);
        for (int c = 0; c < titulos.size(); ++c) {
            g->setColWidth(c, anchos.value(c, 80));
            g->setColHidden(c, c >= visibles);
        }
    };
    arma(ui->grdDetalle,
         {QString(),
          QStringLiteral("Tipo Ingreso"),
          QStringLiteral("¿IVA?"),
          QStringLiteral("%"),
          QStringLiteral("Precio c/IEPS"),
          QStringLiteral("Cantidad"),
          QStringLiteral("Subtotal"),
          QStringLiteral("IEPS"),
          QStringLiteral("IVA"),
          QStringLiteral("Ret IVA"),
          QStringLiteral("Ret ISR"),
          QStringLiteral("Total"),
          QStringLiteral("IDCuentaContable"),
          QStringLiteral("IDCtaIVA"),
          QStringLiteral("TieneRetencion"),
          QStringLiteral("IDFactura"),
          QStringLiteral("Modifica subtotal"),
          QStringLiteral("¿Es exenta?"),
          QStringLiteral("Porcentaje Ret IVA"),
          QStringLiteral("Porcentaje Ret ISR"),
          QStringLiteral("Porcentaje IEPS"),
          QStringLiteral("Nom SubcuentaFijo")},
         {23, 150, 45, 45, 103, 80, 80, 80, 70, 60, 60, 80}, ColIDCuenta);
    arma(ui->grdLista,
         {QString(), QStringLiteral("Factura No."), QStringLiteral("Día"), QStringLiteral("Cód"),
          QStringLiteral("Cliente"), QStringLiteral("Tipo de Ingreso"), QStringLiteral("Subtotal"),
          QStringLiteral("IEPS"), QStringLiteral("IVA"), QStringLiteral("Ret.IVA"), QStringLiteral("Ret.ISR"),
          QStringLiteral("Total"), QStringLiteral("IDCliente"), QStringLiteral("IDRFC"),
          QStringLiteral("IDCuentaContable"), QStringLiteral("IDCtaIVA"), QStringLiteral("TieneRetencion"),
          QStringLiteral("IDFactura")},
         {25, 60, 38, 38, 190, 150, 80, 80, 65, 60, 60, 80}, 12);
    for (qv::ui::Grid *t : {ui->grdTotalesDet, ui->grdTotales}) {
        const QSignalBlocker b(t);
        t->setColCount(7);
        t->setRowCount(1);
        t->verticalHeader()->hide();
        t->horizontalHeader()->hide();
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        t->setCell(0, 0, QStringLiteral("Totales"));
    }
    ui->grdDetalle->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                    QAbstractItemView::AnyKeyPressed);
    // The capture starts with one empty line under the titles, so the cursor has somewhere to go.
    AgregaFilaVacia();
    const QSignalBlocker b(ui->grdLista);
    // An empty list keeps one blank row. btnGuardarClick recognises it by its empty invoice id and
    // fills it before adding rows.
    ui->grdLista->setRowCount(2);
    ui->grdLista->addCheckBox(LstMarca, 1, false);
}

// The preparation runs on the first showing only. The mark is set before FormShow because that may
// open messages, and a further show event meanwhile must not start it again.
void TfrmAltaFacCteExpress::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (mostrada_) return;
    mostrada_ = true;
    FormShow();
}

void TfrmAltaFacCteExpress::FormShow() {
    // The currency comes first: the customer query below, the month's load and the save all use
    // it. A missing currency or account gives a message but does not close the window.
    IDMoneda = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
    if (IDMoneda <= 0)
        qv::ui::message(QStringLiteral("No está seleccionado el tipo de moneda, consulte con su Administrador"));
    setWindowTitle(dbmAdministrativo->RazonSocial.toUpper() + QStringLiteral("  -  VENTAS EXPRESS EN PESOS"));
    if (IDCtaIVAPorCobrar <= 0) qv::ui::message(QStringLiteral("No se encuentra la cuenta de IVA por Cobrar"));
    IDCtaIEPS = func->IDSubCuentaPorNomFijo(func->IDCuentaPorNomFijo(QStringLiteral("IMPUESTOS POR PAGAR")),
                                            QStringLiteral("IEPS"));
    if (IDCtaIEPS <= 0)
        qv::ui::message(QStringLiteral("No se encontró la subcuenta de IEPS, favor de hacer el traspaso del catálogo"));
    // The customers in pesos, by name, at the same index in both lists.
    auto *u = ui.get();
    const QSignalBlocker b1(u->cbxNumCliente), b2(u->cbxNomCliente);
    u->cbxNumCliente->clear();
    u->cbxNomCliente->clear();
    // The blank entry at 0 shifts both boxes by one against clientes_: the customer at index 0 of
    // the vector is entry 1 in each box. ClienteDeNumero, ClienteDeNombre and RecibeCliente all
    // count on that shift.
    u->cbxNumCliente->addItem(QStringLiteral(" "));
    u->cbxNomCliente->addItem(QStringLiteral(" "));
    clientes_.clear();
    // This query belongs to the shared qry module, so it is closed before its parameters are bound
    // and again once read.
    qv::db::Query &q = qry->ClientesList;
    q.close();
    q.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("pIDMoneda"), IDMoneda);
    for (q.open(); !q.eof(); q.next()) {
        ClienteLista c;
        c.id = q.field(QStringLiteral("idcliente")).asInteger();
        c.numero = q.field(QStringLiteral("numcliente")).asInteger();
        c.nombre = q.field(QStringLiteral("nomcliente")).asString();
        c.rfc = q.field(QStringLiteral("rfc")).asString();
        clientes_ << c;
        u->cbxNumCliente->addItem(QString::number(c.numero));
        u->cbxNomCliente->addItem(c.nombre);
    }
    q.close();
    LimpiarCaptura();
    u->edtEjercicio->setFocus();
}

// --- Year, month and the fuels --------------------------------------------------------------

bool TfrmAltaFacCteExpress::LeeEntero(QLineEdit *campo, int &valor) {
    return leeEnteroExpress(campo, valor, leyendo_);
}

// The month is not read when the year fails, so a caller gets one failure at a time and must stop
// on false.
bool TfrmAltaFacCteExpress::LeePeriodo() {
    return LeeEntero(ui->edtEjercicio, Ejercicio) && LeeEntero(ui->edtMes, Mes);
}

// Combustibles stays in memory as the source for CalcularFila and the checks in AgregaFila, so a
// month must be loaded before lines are worked out. The three prices and rates follow the array's
// order, and one that is not above zero shows as an empty field.
void TfrmAltaFacCteExpress::CargarIEPSMes() {
    Combustibles = qv::sales::cargaMesCombustible(*func, Ejercicio, Mes);
    QLineEdit *precios[] = {ui->edtPrecioM, ui->edtPrecioP, ui->edtPrecioD};
    QLineEdit *tasas[] = {ui->edtIEPSM, ui->edtIEPSP, ui->edtIEPSD};
    for (int i = 0; i < 3; ++i) {
        tasas[i]->setText(Combustibles.tasaIEPS[i] > Currency() ? Combustibles.tasaIEPS[i].toString(4) : QString());
        precios[i]->setText(Combustibles.precio[i] > Currency() ? Combustibles.precio[i].toString(4) : QString());
    }
}

// Gives false only when the year or month cannot be read, and then the list and the remembered
// period stay as they were.
bool TfrmAltaFacCteExpress::CargarMes() {
    if (!LeePeriodo()) return false;
    ui->edtNomMes->setText(func->NombreMes(Mes));
    // Remembered before the reading, so that the month's editingFinished finds nothing new to
    // load.
    mesCargado_ = ui->edtMes->text();
    ejercicioCargado_ = ui->edtEjercicio->text();
    CargarIEPSMes();
    qv::sales::MesVentaExpress m;
    m.idEmpresa = dbmAdministrativo->IDEmpresa;
    m.idSucursal = dbmAdministrativo->IDSucursal;
    m.ejercicio = Ejercicio;
    m.mes = Mes;
    m.idMoneda = IDMoneda;
    m.clasificacion = QStringLiteral("Bienes");
    const QVector<qv::sales::FilaVentaExpress> filas = qv::sales::cargaMesVentaExpress(func->Conexion(), m);
    auto *g = ui->grdLista;
    const QSignalBlocker b(g);
    // Cutting down to the titles first drops the old rows with their texts and ticks. The second
    // call makes the new rows, at least one, so an empty month still shows its blank row.
    g->setRowCount(1);
    g->setRowCount(1 + std::max<int>(1, int(filas.size())));
    g->addCheckBox(LstMarca, 1, false);
    for (int k = 0; k < filas.size(); ++k) {
        const qv::sales::FilaVentaExpress &f = filas[k];
        const int r = k + 1;
        g->addCheckBox(LstMarca, r, false);
        // The texts are written from column 1 on, so each index is its column less one: the total,
        // in column 11, goes to t[10].
        QStringList t(g->colCount() - 1);
        t[LstNumero - 1] = QString::number(f.numFactura);
        t[LstCliente - 1] = f.nomCliente;
        t[LstIDFactura - 1] = QString::number(f.idFactura);
        t[11 - 1] = textoImporte(f.total);
        // A cancelled invoice shows only its number, customer, id and total; its other cells stay
        // empty and add 0 in SumaLista.
        if (!f.cancelada) {
            // The day is padded to two digits: 5 gives "05".
            t[LstDia - 1] = QStringLiteral("%1").arg(f.dia, 2, 10, QLatin1Char('0'));
            t[LstNumCliente - 1] = QString::number(f.numCliente);
            t[LstIngreso - 1] = f.nomIngreso;
            t[6 - 1] = textoImporte(f.subtotal);
            t[7 - 1] = textoImporte(f.ieps);
            t[8 - 1] = textoImporte(f.iva);
            // A withholding of zero is left blank rather than shown as an amount.
            t[9 - 1] = f.retIVA > Currency() ? textoImporte(f.retIVA) : QString();
            t[10 - 1] = f.retISR > Currency() ? textoImporte(f.retISR) : QString();
        }
        g->setRowLook(r, t, LstNumero, Qt::AlignCenter, kListada);
    }
    SumaLista();
    return true;
}

// --- The customer ---------------------------------------------------------------------------

void TfrmAltaFacCteExpress::ClienteDeNumero() {
    auto *u = ui.get();
    const QString texto = u->cbxNumCliente->currentText().trimmed();
    // The old customer is dropped before the search, so a number that is not found cannot leave
    // the previous one in force.
    IDCliente = IDRFC = 0;
    EsCancelada = false;
    int indice = 0;
    bool ok = false;
    const int numero = texto.toInt(&ok);
    // Gives the box entry, not the vector index: a match at clientes_[2] gives 3. A text that is
    // no number, or an unknown one, leaves 0, the blank entry, and ClienteDeNombre then stops with
    // no customer. If a number is repeated the last match wins.
    for (int i = 0; ok && i < clientes_.size(); ++i)
        if (clientes_[i].numero == numero) indice = i + 1;
    const QSignalBlocker b(u->cbxNomCliente);
    u->cbxNomCliente->setCurrentIndex(indice);
    ClienteDeNombre();
}

// The one place that turns the chosen entry into IDCliente, IDRFC and EsCancelada. The other paths
// set the name box and then call it, so the three values always go together.
void TfrmAltaFacCteExpress::ClienteDeNombre() {
    auto *u = ui.get();
    const int i = u->cbxNomCliente->currentIndex() - 1;
    IDCliente = IDRFC = 0;
    EsCancelada = false;
    if (i < 0 || i >= clientes_.size()) return;
    const ClienteLista &c = clientes_[i];
    IDCliente = c.id;
    IDRFC = c.rfc.trimmed().isEmpty() ? 0 : func->BuscaRFC(c.rfc);
    // There is no separate box for cancelling: choosing the customer named CANCELADA is what makes
    // the invoice a cancelled one.
    EsCancelada = c.nombre.trimmed().toUpper() == QLatin1String("CANCELADA");
    const QSignalBlocker b(u->cbxNumCliente);
    // The number follows the name. Its signals are blocked so that this does not count as a new
    // choice.
    u->cbxNumCliente->setCurrentIndex(i + 1);
    u->cbxNomCliente->setToolTip(c.nombre);
}

// Makes Enter walk the header: year, month, income type, number, day, customer and then the lines.
// Returning true swallows the key so the field does not handle it again; other keys and events
// pass on untouched.
bool TfrmAltaFacCteExpress::eventFilter(QObject *objeto, QEvent *evento) {
    if (evento->type() != QEvent::KeyPress) return QWidget::eventFilter(objeto, evento);
    const int tecla = static_cast<QKeyEvent *>(evento)->key();
    if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter) return QWidget::eventFilter(objeto, evento);
    auto *u = ui.get();
    // Goes to the income of the last row, which is the line still to be typed.
    const auto alGrid = [u] {
        u->grdDetalle->setCurrentCell(u->grdDetalle->rowCount() - 1, ColIngreso);
        u->grdDetalle->setFocus();
    };
    if (objeto == u->edtEjercicio) {
        if (!LeeEntero(u->edtEjercicio, Ejercicio)) return true;
        if (func->ValidaEjercicio(Ejercicio))
            u->edtMes->setFocus();
        else
            qv::ui::message(func->MensajeError);
        return true;
    }
    if (objeto == u->edtMes) {
        // The cursor stays in the month when the period cannot be read.
        if (!CargarMes()) return true;
        if (u->cbxTipoCtasIng->isEnabled() && u->cbxTipoCtasIng->isVisible())
            u->cbxTipoCtasIng->setFocus();
        else
            u->edtNumFactura->setFocus();
        return true;
    }
    if (objeto == u->cbxTipoCtasIng) {
        u->edtNumFactura->setFocus();
        return true;
    }
    if (objeto == u->edtNumFactura) {
        u->edtDia->setFocus();
        return true;
    }
    if (objeto == u->edtDia) {
        u->cbxNumCliente->setFocus();
        return true;
    }
    if (objeto == u->cbxNumCliente || objeto == u->cbxNomCliente) {
        if (objeto == u->cbxNumCliente)
            ClienteDeNumero();
        else
            ClienteDeNombre();
        // A cancelled invoice skips the lines and goes to the save button. With a customer found
        // the cursor enters the grid; an unknown number sends it to the name, and an unknown name
        // leaves it there.
        if (EsCancelada)
            u->btnGuardar->setFocus();
        else if (IDCliente > 0)
            alGrid();
        else if (objeto == u->cbxNumCliente)
            u->cbxNomCliente->setFocus();
        return true;
    }
    if (objeto == u->grdDetalle) {
        // Enter on a cell without its editor: the editor opens.
        u->grdDetalle->editItem(u->grdDetalle->currentItem());
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

// --- The capture grid -----------------------------------------------------------------------

QStringList TfrmAltaFacCteExpress::ListaDe(int columna) {
    // The account ids are read at each call, so after a change of income type the next list asked
    // for goes by the new account.
    return listaColumnaExpress(columna, {ColIngreso, ColTieneIVA, ColPorcIVA}, IDCtaMayorIngresos, IDCtaIVAPorCobrar);
}

// Ticks can be changed on every line, the other visible cells only on a line with no invoice id
// and either no total yet or a place among the last two rows. With 5 rows, titles included, rows 3
// and 4 stay open while 1 and 2 lock once they have a total. The line just closed can thus still
// be corrected after AgregaFila adds the next.
bool TfrmAltaFacCteExpress::PuedeEditar(int columna, int fila) const {
    const auto *g = ui->grdDetalle;
    if (fila < 1 || columna >= ColIDCuenta) return false;
    if (columna == ColMarca) return true;
    return g->cell(ColIDFactura, fila).trimmed().isEmpty() &&
           (g->cell(ColTotal, fila).trimmed().isEmpty() || fila >= g->rowCount() - 2);
}

void TfrmAltaFacCteExpress::AgregaFilaVacia() {
    auto *g = ui->grdDetalle;
    // Signals are blocked because filling a new row would otherwise reach CeldaEditada as typing.
    const QSignalBlocker b(g);
    const int r = g->addRow();
    g->addCheckBox(ColMarca, r, false);
    // The line starts as calculated. CeldaEditada changes this flag once an amount is typed by
    // hand.
    g->setCell(ColModificaSubtotal, r, QStringLiteral("0"));
}

// The day typed, for the income's price that day while the line is typed
// (-1 when it is no number: the save reads it strictly).
int TfrmAltaFacCteExpress::Dia() const {
    int d = 0;
    return qv::ui::esEnteroEn(ui->edtDia, d) ? d : -1;
}

void TfrmAltaFacCteExpress::CeldaEditada(int columna, int fila) {
    auto *g = ui->grdDetalle;
    // Restored on every way out, including the early returns. CalcularFila sets it again inside
    // this one and gives it back still true, so the outer protection holds.
    const QScopedValueRollback<bool> guarda(ocupado_, true);
    if (columna == ColIngreso) {
        const QString nombre = g->cell(ColIngreso, fila).trimmed();
        // The name is searched only under the chosen major account. An empty or unknown one gives
        // 0, and the hidden cells below are then emptied so the id of the previous income does not
        // remain on the line.
        const int id = nombre.isEmpty() ? 0 : func->IDSubCuentaPorNombre(IDCtaMayorIngresos, nombre);
        const QString fijo = id > 0 ? func->NomCuentaFijoPorID(id) : QString();
        const bool exenta = id > 0 && func->CuentaEsExenta(id);
        g->setCell(ColIDCuenta, fila, id > 0 ? QString::number(id) : QString());
        g->setCell(ColExenta, fila, id > 0 ? textoBandera(exenta) : QString());
        g->setCell(ColNomFijo, fila, fijo);
        // The income's price that day (the fuel's with its IEPS).
        const QDate fecha(Ejercicio, Mes, std::max(1, Dia()));
        if (id > 0 && fecha.isValid()) g->setCell(ColPrecio, fila, func->PrecioCuentaAFecha(id, fecha).toString(4));
        // These incomes carry no IVA. Everything from the percentage to the ISR withholding is
        // emptied, the price written just above included, and the cursor goes to the total.
        if (exenta || fijo.trimmed().toUpper() == QLatin1String("GASTOS NO DEDUCIBLES")) {
            g->setCell(ColTieneIVA, fila, QStringLiteral("No"));
            for (int c = ColPorcIVA; c <= ColRetISR; ++c) g->setCell(c, fila, QString());
            g->setCurrentCell(fila, ColTotal);
            return;
        }
        if (id > 0) {
            g->setCell(ColTieneIVA, fila, QStringLiteral("Sí"));
            // A percentage already on the line is respected; only an empty one takes the year's
            // rate.
            if (g->cell(ColPorcIVA, fila).trimmed().isEmpty())
                g->setCell(ColPorcIVA, fila, func->PorcentajeAnual(QStringLiteral("IVA"), Ejercicio).toString(0));
        }
    } else if (columna == ColTieneIVA) {
        // Changing the yes/no cell always rewrites the percentage, unlike choosing an income, so a
        // rate typed before is replaced.
        g->setCell(ColPorcIVA, fila,
                   siTieneIVA(g->cell(ColTieneIVA, fila))
                       ? func->PorcentajeAnual(QStringLiteral("IVA"), Ejercicio).toString(0)
                       : QStringLiteral("0"));
    } else if (columna >= ColSubtotal && columna <= ColRetISR) {
        // Typing any amount from the subtotal to the ISR withholding makes the line manual. The
        // flag is not put back while the line exists, so later changes of price or quantity no
        // longer alter those amounts.
        g->setCell(ColModificaSubtotal, fila, QStringLiteral("-1"));
    } else if (columna == ColPrecio) {
        // The price alone works nothing out; the amounts follow when the quantity is entered or
        // when AgregaFila closes the line.
        return;
    }
    qv::ui::capturaNumerica(this, [&] { CalcularFila(fila); });
    SumaTotales();
}

// The line worked out by the fuel-line calculator, with the month's IEPS
// per litre of its income's fuel and the withholdings of the customer.
void TfrmAltaFacCteExpress::CalcularFila(int fila) {
    auto *g = ui->grdDetalle;
    const QScopedValueRollback<bool> guarda(ocupado_, true);
    LineaCombustible l;
    l.nomFijo = g->cell(ColNomFijo, fila);
    l.manual = celdaEntera(g->cell(ColModificaSubtotal, fila)) != 0;
    const auto importe = [&](int c) { return qv::ui::importeDe(g, c, fila); };
    const int idCuenta = celdaEntera(g->cell(ColIDCuenta, fila));
    // The withholding depends on the customer's kind of person, so IDCliente must be set before
    // the line is worked out. Enter's path through the header ends with the customer for that
    // order.
    const qv::sales::RetencionVentaExpress r = qv::sales::retencionVentaExpress(
        {QStringLiteral("Pesos"), func->TipoPersonaClienteProveedor(QStringLiteral("Cliente"), IDCliente),
         dbmAdministrativo->TipoPersona, idCuenta > 0 ? func->NomCuentaFijoPorID(idCuenta) : QString()});
    l.tieneRetencion = r.tiene;
    l.porcRetIVA = r.porcIVA;
    l.porcRetISR = r.porcISR;
    // A manual line hands its five typed amounts to the calculator; any other hands over rate,
    // price and quantity and has the amounts derived.
    if (l.manual) {
        l.importes.subtotal = importe(ColSubtotal);
        l.importes.ieps = importe(ColIEPS);
        l.importes.iva = importe(ColIVA);
        l.importes.retIVA = importe(ColRetIVA);
        l.importes.retISR = importe(ColRetISR);
    } else {
        l.conIVA = siTieneIVA(g->cell(ColTieneIVA, fila));
        l.porcIVA = l.conIVA ? importe(ColPorcIVA) : Currency();
        l.precioConIEPS = importe(ColPrecio);
        l.cantidad = importe(ColCantidad);
    }
    l.calcula(Combustibles);
    const qv::documents::ImportesLinea &x = l.importes;
    // All the amounts are written back, typed ones too, so they end up in the same format.
    g->setCell(ColSubtotal, fila, textoImporte(x.subtotal));
    g->setCell(ColIEPS, fila, textoImporte(x.ieps));
    g->setCell(ColIVA, fila, textoImporte(x.iva));
    g->setCell(ColRetIVA, fila, textoImporte(x.retIVA));
    g->setCell(ColRetISR, fila, textoImporte(x.retISR));
    g->setCell(ColTotal, fila, textoImporte(x.total));
    // The IVA account is the sub-account whose fixed name is the rate as a whole number: a rate of
    // 16 looks for "16" under the IVA parent account.
    const int porcIVA = int(l.porcIVA.toDouble());
    g->setCell(ColIDCtaIVA, fila,
               QString::number(func->IDSubCuentaPorNomFijo(IDCtaIVAPorCobrar, QString::number(porcIVA))));
    g->setCell(ColTieneRetencion, fila, textoBandera(l.tieneRetencion));
    // The rates go to hidden cells so that LeeFactura can rebuild the line without working it out
    // again. Each is written with the precision its reader needs: whole for ISR, four decimals for
    // IEPS.
    g->setCell(ColPorcRetIVA, fila, qv::sales::textoTasaVentaExpress(l.porcRetIVA));
    g->setCell(ColPorcRetISR, fila, l.porcRetISR.toString(0));
    g->setCell(ColPorcIEPS, fila, l.factorIEPS.toString(4));
}

void TfrmAltaFacCteExpress::SumaTotales() {
    FacturaCombustible f;
    // Must be alive before LeeFactura runs: the totals are refreshed while lines are half typed,
    // and an unfinished cell must not stop them.
    qv::LecturaTolerante tolerante;
    LeeFactura(f);
    const qv::documents::ImportesLinea t = f.totales();
    auto *g = ui->grdTotalesDet;
    const QSignalBlocker b(g);
    int c = 1;
    for (Currency v : {t.subtotal, t.ieps, t.iva, t.retIVA, t.retISR, t.total}) g->setCell(c++, 0, textoImporte(v));
}

void TfrmAltaFacCteExpress::SumaLista() {
    auto *g = ui->grdLista;
    Currency sumas[6];
    // The list holds what the window wrote; a cell with no amount adds 0.
    const qv::LecturaTolerante tolerante;
    // Columns 6 to 11, subtotal to total, go to sumas[0] to sumas[5], and below to columns 1 to 6
    // of the totals grid, whose column 0 is the label.
    for (int r = 1; r < g->rowCount(); ++r)
        for (int c = 6; c <= 11; ++c) sumas[c - 6] += qv::importeDeTexto(g->cell(c, r));
    auto *t = ui->grdTotales;
    const QSignalBlocker b(t);
    for (int c = 0; c < 6; ++c) t->setCell(c + 1, 0, textoImporte(sumas[c]));
}

bool TfrmAltaFacCteExpress::AgregaFila() {
    auto *g = ui->grdDetalle;
    // The last row is the one worked out, whichever row Enter was pressed on. The checks that
    // follow cover all the lines, and on any failure no row is added.
    const int r = g->rowCount() - 1;
    if (!qv::ui::capturaNumerica(this, [&] { CalcularFila(r); })) return false;
    FacturaCombustible f;
    if (!LeeFactura(f)) return false;
    f.numFactura = 1;
    f.dia = 1;
    f.idCliente = std::max(1, IDCliente);
    f.idRFC = IDRFC;
    f.cancelada = EsCancelada;
    // The checks of the lines alone: number, day and customer are the save's.
    const QString m = qv::sales::revisaFacturaCombustible(f, Combustibles, 31);
    if (!m.isEmpty()) {
        qv::ui::message(m);
        return false;
    }
    AgregaFilaVacia();
    g->setCurrentCell(g->rowCount() - 1, ColIngreso);
    return true;
}

void TfrmAltaFacCteExpress::btnEliminarIngClick() {
    auto *g = ui->grdDetalle;
    const QSignalBlocker b(g);
    // From the bottom up, because a removal shifts the rows below it: going down, with 2 and 3
    // ticked, removing 2 would move 3 into its place and skip it.
    for (int r = g->rowCount() - 1; r >= 1; --r)
        if (g->isChecked(ColMarca, r)) g->removeRowAt(r);
    // The grid keeps at least one line to type in.
    if (g->rowCount() < 2) AgregaFilaVacia();
    SumaTotales();
}

// Empties the lines, number, day and customer, but keeps the period, income type and series for
// the next invoice.
void TfrmAltaFacCteExpress::LimpiarCaptura() {
    auto *g = ui->grdDetalle;
    {
        const QSignalBlocker b(g);
        g->setRowCount(1);
    }
    AgregaFilaVacia();
    ui->edtNumFactura->clear();
    ui->edtDia->clear();
    ui->cbxNumCliente->setCurrentIndex(0);
    ui->cbxNomCliente->setCurrentIndex(0);
    // Reset by hand, since setCurrentIndex does not fire activated and ClienteDeNombre is
    // therefore not called.
    IDCliente = IDRFC = 0;
    EsCancelada = false;
    SumaTotales();
}

// --- Save and delete ------------------------------------------------------------------------

bool TfrmAltaFacCteExpress::LeeFactura(FacturaCombustible &f) {
    auto *g = ui->grdDetalle;
    return qv::ui::capturaNumerica(this, [&] {
        for (int r = 1; r < g->rowCount(); ++r) {
            LineaCombustible l;
            l.idCuentaIngreso = celdaEntera(g->cell(ColIDCuenta, r));
            l.idCtaIVA = celdaEntera(g->cell(ColIDCtaIVA, r));
            l.nomIngreso = g->cell(ColIngreso, r);
            l.nomFijo = g->cell(ColNomFijo, r);
            l.conIVA = siTieneIVA(g->cell(ColTieneIVA, r));
            l.exenta = celdaEntera(g->cell(ColExenta, r)) != 0;
            l.tieneRetencion = celdaEntera(g->cell(ColTieneRetencion, r)) != 0;
            l.porcIVA = qv::ui::importeDe(g, ColPorcIVA, r);
            // The IVA withholding is read as a rate, matching the text CalcularFila wrote with
            // textoTasaVentaExpress; the other figures are read as amounts.
            l.porcRetIVA = qv::ui::tasaDe(g, ColPorcRetIVA, r);
            l.porcRetISR = qv::ui::importeDe(g, ColPorcRetISR, r);
            l.precioConIEPS = qv::ui::importeDe(g, ColPrecio, r);
            l.cantidad = qv::ui::importeDe(g, ColCantidad, r);
            l.factorIEPS = qv::ui::importeDe(g, ColPorcIEPS, r);
            qv::documents::ImportesLinea &x = l.importes;
            x.importe = x.subtotal = qv::ui::importeDe(g, ColSubtotal, r);
            x.ieps = qv::ui::importeDe(g, ColIEPS, r);
            x.iva = qv::ui::importeDe(g, ColIVA, r);
            x.retIVA = qv::ui::importeDe(g, ColRetIVA, r);
            x.retISR = qv::ui::importeDe(g, ColRetISR, r);
            x.total = qv::ui::importeDe(g, ColTotal, r);
            f.lineas << l;
        }
    });
}

void TfrmAltaFacCteExpress::btnGuardarClick() {
    auto *u = ui.get();
    int ejAprobacion = 0, numAprobacion = 0, numero = 0, dia = 0;
    // Everything typed is read before anything is saved, and the first field that fails ends the
    // attempt with the capture intact.
    if (!LeePeriodo() || !LeeEntero(u->edtEjAprobacion, ejAprobacion) ||
        !LeeEntero(u->edtNumAprobacion, numAprobacion) || !LeeEntero(u->edtNumFactura, numero) ||
        !LeeEntero(u->edtDia, dia))
        return;
    FacturaCombustible f;
    if (!LeeFactura(f)) return;
    // Asked before the save is built, so a closed period stops here with the reason left in
    // MensajeError.
    if (!func->ValidaPeriodoAbierto(Ejercicio, Mes)) {
        qv::ui::message(func->MensajeError);
        return;
    }
    f.numFactura = numero;
    f.dia = dia;
    f.idCliente = IDCliente;
    f.idRFC = IDRFC;
    f.cancelada = EsCancelada;
    qv::sales::MesVentaExpress m;
    m.idEmpresa = dbmAdministrativo->IDEmpresa;
    m.idSucursal = dbmAdministrativo->IDSucursal;
    m.ejercicio = Ejercicio;
    m.mes = Mes;
    m.serie = u->edtSerie->text();
    m.ejAprobacion = ejAprobacion;
    m.numAprobacion = numAprobacion;
    m.idMoneda = IDMoneda;
    m.idCtaAnticiposIVA = IDCtaAnticiposIVA;
    m.idCtaAnticiposISR = IDCtaAnticiposISR;
    m.idCtaIEPS = IDCtaIEPS;
    m.clasificacion = QStringLiteral("Bienes");
    m.usuario = dbmAdministrativo->NomUsuario;
    qv::sales::GuardadoVentaExpress guardado(m);
    // On failure the lines and header stay as typed, so the user can correct them and save again.
    if (!guardado.GuardaCombustible(f)) {
        qv::ui::message(guardado.Mensaje + QStringLiteral("No se registró la factura. "));
        return;
    }
    // The saved invoice joins the month's list, and the capture empties.
    auto *g = u->grdLista;
    int fila = g->rowCount() - 1;
    // Two rows with no id in the second is the blank row of an empty month, so it is filled;
    // otherwise a row is added at the end.
    if (!(g->rowCount() == 2 && g->cell(LstIDFactura, 1).trimmed().isEmpty())) fila = g->addRow();
    // Must come before LimpiarCaptura: ListaFactura takes the customer's number and name from the
    // boxes, which that call sets back to blank.
    ListaFactura(f, fila);
    SumaLista();
    g->scrollToBottom();
    LimpiarCaptura();
    u->edtNumFactura->setFocus();
}

void TfrmAltaFacCteExpress::ListaFactura(const FacturaCombustible &f, int fila) {
    auto *g = ui->grdLista;
    const QSignalBlocker b(g);
    const qv::documents::ImportesLinea t = f.totales();
    g->addCheckBox(LstMarca, fila, false);
    QStringList x(g->colCount() - 1);
    x[LstNumero - 1] = QString::number(f.numFactura);
    x[LstDia - 1] = QString::number(f.dia);
    x[LstNumCliente - 1] = ui->cbxNumCliente->currentText();
    x[LstCliente - 1] = ui->cbxNomCliente->currentText();
    // An invoice takes one row in the list, so the income shown is that of its first line, while
    // the amounts are the sums of all.
    x[LstIngreso - 1] = f.lineas.isEmpty() ? QString() : f.lineas.front().nomIngreso;
    int c = 6;
    // c counts grid columns and the index is one less: the subtotal, column 6, goes to x[5] and
    // the total, column 11, to x[10].
    for (Currency v : {t.subtotal, t.ieps, t.iva, t.retIVA, t.retISR, t.total}) x[c++ - 1] = textoImporte(v);
    x[12 - 1] = QString::number(f.idCliente);
    x[13 - 1] = QString::number(f.idRFC);
    x[LstIDFactura - 1] = QString::number(f.idFactura);
    g->setRowLook(fila, x, LstNumero, Qt::AlignCenter, kListada);
}

void TfrmAltaFacCteExpress::btnEliminarFacClick() {
    auto *g = ui->grdLista;
    qv::sales::GuardadoVentaExpress guardado({});
    QString errores;
    const QSignalBlocker b(g);
    for (int r = g->rowCount() - 1; r >= 1; --r) {
        if (!g->isChecked(LstMarca, r)) continue;
        // The blank row of an empty list has no id, so it gives 0 and no deletion is asked for.
        const int id = celdaEntera(g->cell(LstIDFactura, r));
        if (id > 0 && !guardado.Elimina(id))
            errores += guardado.Mensaje + QLatin1Char(' ') + g->cell(LstNumero, r) + QStringLiteral(". ");
        g->removeRowAt(r);
    }
    // Puts back the blank row that btnGuardarClick looks for when it lists a saved invoice.
    if (g->rowCount() < 2) {
        g->setRowCount(2);
        g->addCheckBox(LstMarca, 1, false);
    }
    SumaLista();
    // The messages are gathered and shown once, after the loop, each with its invoice number.
    if (!errores.isEmpty()) qv::ui::message(errores);
}

namespace {
// Sent with each request to the customer windows and compared in RecibeCliente, so a customer
// asked for under another origin is ignored.
const QString kOrigenCombustible = QStringLiteral("Facturas-Clientes-Express2");
}

void TfrmAltaFacCteExpress::btnCatalogoCtesClick() {
    qv::sales::abreBusquedaClientesExpress({this, this, kOrigenCombustible, IDMoneda});
}

void TfrmAltaFacCteExpress::btnAltaCtesClick() {
    qv::sales::abreAltaClienteExpress({this, this, kOrigenCombustible, IDMoneda});
}

void TfrmAltaFacCteExpress::RecibeCliente(const ClienteDevuelto &c) {
    if (c.origen != kOrigenCombustible || c.idCliente <= 0) return;
    auto *u = ui.get();
    // Here indice is a place in clientes_, with -1 for not found; one is added only when it is
    // used on the box.
    int indice = -1;
    for (int i = 0; i < clientes_.size() && indice < 0; ++i)
        if (clientes_[i].id == c.idCliente) indice = i;
    if (indice < 0) {
        // A customer not yet listed goes to the end of the vector and of both boxes together,
        // which keeps the places matched. With 3 customers listed, the new one is clientes_[3] and
        // entry 4 in each box.
        clientes_ << ClienteLista{c.idCliente, c.numCliente, c.nomCliente, c.rfcCliente};
        const QSignalBlocker b1(u->cbxNumCliente), b2(u->cbxNomCliente);
        u->cbxNumCliente->addItem(QString::number(c.numCliente));
        u->cbxNomCliente->addItem(c.nomCliente);
        indice = int(clientes_.size()) - 1;
    }
    {
        const QSignalBlocker b(u->cbxNomCliente);
        u->cbxNomCliente->setCurrentIndex(indice + 1);
    }
    // Called directly because the selection above was made with signals blocked; it sets the ids
    // and brings the number box into line.
    ClienteDeNombre();
    u->cbxNomCliente->setFocus();
}
