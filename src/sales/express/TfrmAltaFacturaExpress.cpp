/*
 * Captures a month of invoices in an editable grid and stores them. A year and month load the
 * stored invoices as locked rows, followed by an empty row for new ones. Edits pass through
 * CeldaEditada and Enter through Avanza; both look up customers and accounts, recompute the row
 * with CalcularFila and refresh the month's sum. The grid cells, some in hidden columns, hold the
 * working state, and FilaDe turns a row into the record that is checked, saved or exported. A
 * filled IDFactura cell marks a row as stored, and ocupado_ keeps the code's own writes from being
 * handled as edits.
 */
#include "sales/express/TfrmAltaFacturaExpress.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "parties/TfrmAltaClientes.h"
#include "parties/TfrmBusquedaClientes.h"
#include "platform/money/AmountText.h"
#include "platform/sheet/ExcelExport.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Espera.h"
#include "platform/ui/WriteGuard.h"
#include "sales/express/CalculoVentaExpress.h"
#include "sales/express/ClientesExpress.h"
#include "sales/express/EditorCeldaExpress.h"
#include "sales/express/RejillaVentaExpress.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaFacturaExpress.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <cmath>

// Holds the current window; the destructor resets it only when it still points to the window being
// destroyed.
TfrmAltaFacturaExpress *frmAltaFacturaExpress = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaFacturaExpress, frmAltaFacturaExpress, QV_MODO(TipoDocumento))

using qv::Currency;
using qv::sales::FilaVentaExpress;

namespace {

// Typed in the customer column, this word makes the row a cancelled number. NombreFila trims and
// uppercases the cell before the comparison, so " cancelada " counts as well.
const QString kCancelada = QStringLiteral("CANCELADA");
// Handed to the customer search and the customer master when they are opened. RecibeCliente takes
// only customers that come back with this same origin, so the text must stay identical on both
// sides.
const QString kOrigen = QStringLiteral("Facturas-Clientes-Express");
// Background of stored rows, used both for the loaded ones and for those just saved. Rows without
// it are the "líneas blancas" that the save's error message speaks of.
const QColor kGuardada(216, 228, 248);

// Accepts the word with and without its accent, after trimming. Anything else, including an empty
// cell, counts as no.
bool esSi(const QString &t) {
    const QString s = t.trimmed();
    return s == QStringLiteral("Sí") || s == QLatin1String("Si");
}
// Reads the flags kept as text in hidden columns: "-1" is true, "0" is false, and an empty or
// non-numeric cell is false too.
bool verdadero(const QString &t) {
    bool ok = false;
    return t.trimmed().toInt(&ok) != 0 && ok;
}
QString mascara(Currency v) {
    return qv::conMascara(v);
}

}  // namespace

TfrmAltaFacturaExpress::TfrmAltaFacturaExpress(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::TfrmAltaFacturaExpress>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    // Digits for the number, day and customer number, the lists of customers,
    // income types, yes/no and IVA rates, free text for the amounts (the save
    // reads them strictly and names what is not a number).
    auto *delegado = new EditorCeldaExpress(
        this, {[this](int c, int f) { return PuedeEditar(c, f); }, [this](int c) { return ListaDe(c); },
               [this](int f, int c) { Avanza(f, c); }, [](int c) { return c <= ColNumCliente; }});
    // The columns and the model's callbacks are set before FormCreate runs at the end, because
    // ArmaRejilla already writes titles and a first row into this model.
    u->grdFacturas->ponColumnas(Columnas);
    ModeloVentaExpress *modelo = u->grdFacturas->modelo();
    modelo->colorGuardada = kGuardada;
    // Loaded invoices stay as records in the model; this function turns one into cell text when it
    // is asked for.
    modelo->texto = &TfrmAltaFacturaExpress::TextoLeida;
    // Runs after a cell has been edited. ocupado_ is raised while CeldaEditada fills other cells,
    // so those writes do not come back here as further edits. The sum is refreshed even when
    // Protegido has reported an unreadable amount. Ticking a row changes no data and is left out.
    modelo->editada = [this](int columna, int fila) {
        if (ocupado_ || columna == ColMarca) return;
        ocupado_ = true;
        Protegido([&] { CeldaEditada(columna, fila); });
        SumaTotal();
        ocupado_ = false;
    };
    u->grdFacturas->setItemDelegate(delegado);
    // The filters let eventFilter handle Enter in these fields and in the grid before the widgets
    // see it.
    u->grdFacturas->installEventFilter(this);
    u->edtEjercicio->installEventFilter(this);
    u->edtMes->installEventFilter(this);
    u->cbxTipoCtasIng->installEventFilter(this);
    // Leaving the year only reads it; the invoices are loaded when the month is left.
    connect(u->edtEjercicio, &QLineEdit::editingFinished, this, [this] { edtEjercicioExit(); });
    // Enter has loaded the month already when the focus leaves after it.
    connect(u->edtMes, &QLineEdit::editingFinished, this, [this] {
        if (ui->edtMes->text() != mesCargado_ || ui->edtEjercicio->text() != ejercicioCargado_) edtMesExit();
    });
    connect(u->cbxTipoCtasIng, &QComboBox::currentIndexChanged, this, [this] { cbxTipoCtasIngChange(); });
    connect(u->btnGuardar, &QPushButton::clicked, this, [this] { btnGuardarClick(); });
    connect(u->btnEliminarSel, &QPushButton::clicked, this, [this] { btnEliminarSelClick(); });
    connect(u->btnEnviarXLS, &QPushButton::clicked, this, [this] { btnEnviarXLSClick(); });
    connect(u->btnCatalogoClientes, &QPushButton::clicked, this, [this] { btnCatalogoClientesClick(); });
    connect(u->btnAltaCliente, &QPushButton::clicked, this, [this] { btnAltaClienteClick(); });
    connect(u->btnSalida, &QPushButton::clicked, this, [this] { btnSalidaClick(); });
    connect(u->btnHelp, &QPushButton::clicked, this, [] {
        const QString doc = func->BuscaDocAyuda(QStringLiteral("frmAltaFacturaExpress"), QString());
        if (!doc.isEmpty()) qv::ui::message(doc);
    });
    // Comes after the connections, so a lone income account selected in FormCreate already reaches
    // cbxTipoCtasIngChange.
    FormCreate();
}

TfrmAltaFacturaExpress::~TfrmAltaFacturaExpress() {
    // A newer window may already have taken the global pointer, so it is cleared only if it is
    // this one.
    if (frmAltaFacturaExpress == this) frmAltaFacturaExpress = nullptr;
}

RejillaVentaExpress *TfrmAltaFacturaExpress::Rejilla() const {
    return ui->grdFacturas;
}

// --- Set-up ------------------------------------------------------------------------------

void TfrmAltaFacturaExpress::FormCreate() {
    auto *u = ui.get();
    u->edtEjercicio->clear();
    u->edtMes->clear();
    u->edtNomMes->clear();
    qv::ui::Lista nombres(u->cbxTipoCtasIng);
    {
        // The list is filled with its signals blocked, so the entries being added do not each
        // start an account lookup; the explicit cbxTipoCtasIngChange call further down does it
        // once.
        const QSignalBlocker b(u->cbxTipoCtasIng);
        func->LlenaCuentasMayor(nombres, cbxIDTipoCtasIng, QStringLiteral("filtrofacturacion"));
    }
    QFont f = u->cbxTipoCtasIng->font();
    f.setBold(false);
    u->cbxTipoCtasIng->setFont(f);
    // Index 0 stands for no account chosen, so a count of 2 means there is a single real account.
    // It is selected, locked and shown in bold, and Enter in the month then goes straight to the
    // grid.
    if (u->cbxTipoCtasIng->count() == 2) {
        u->cbxTipoCtasIng->setCurrentIndex(1);
        u->cbxTipoCtasIng->setEnabled(false);
        f.setBold(true);
        u->cbxTipoCtasIng->setFont(f);
    }
    cbxTipoCtasIngChange();
    ArmaRejilla();
    // Order matters here: the ISR and IVA advance accounts are looked up as subaccounts of
    // IDCtaAnticiposImpuestos, which must therefore be found first.
    IDCtaIVAPorCobrar = func->IDCuentaPorNomFijo(QStringLiteral("IVA POR COBRAR"));
    IDCtaAnticiposImpuestos = func->IDCuentaPorNomFijo(QStringLiteral("ANTICIPOS DE IMPUESTOS"));
    IDCtaAnticiposISR = func->IDSubCuentaPorNomFijo(IDCtaAnticiposImpuestos, QStringLiteral("Anticipos ISR"));
    IDCtaAnticiposIVA = func->IDSubCuentaPorNomFijo(IDCtaAnticiposImpuestos, QStringLiteral("Anticipos IVA"));
    TipoProducto = QStringLiteral("Servicios");
    EsFletera = qv::sales::esEmpresaFletera();
}

void TfrmAltaFacturaExpress::ArmaRejilla() {
    auto *g = ui->grdFacturas;
    g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                       QAbstractItemView::AnyKeyPressed);
    // One title per column, in column order. Row 0 of the grid holds these titles, so data rows
    // start at 1, and Protegido reads a heading back from row 0 to name a bad cell.
    const QStringList titulos = {
        QString(),
        TipoDocumento == QLatin1String("Factura") ? QStringLiteral("Factura No.") : QStringLiteral("No."),
        QStringLiteral("Día"),
        QStringLiteral("Cód."),
        QStringLiteral("Cliente"),
        QStringLiteral("Ingresos"),
        QStringLiteral("¿Tiene IVA?"),
        QStringLiteral("%"),
        QStringLiteral("Subtotal"),
        QStringLiteral("IVA"),
        QStringLiteral("%"),
        QStringLiteral("Ret IVA"),
        QStringLiteral("%"),
        QStringLiteral("Ret. ISR"),
        QStringLiteral("Total"),
        QStringLiteral("IDCliente"),
        QStringLiteral("IDRFC"),
        QStringLiteral("IDCuentaContable"),
        QStringLiteral("IDCtaIVA"),
        QStringLiteral("TieneRetencion"),
        QStringLiteral("IDFactura"),
        QStringLiteral("Modifica subtotal"),
        QStringLiteral("¿Es exenta?")};
    g->modelo()->reinicia(titulos);
    g->setTitleHeight(38);
    // Widths are given for the visible columns only; columns past the end of this array are hidden
    // and carry ids and flags. From the subtotal on each gets 20 more, so the subtotal's 70
    // becomes 90 and the total's 85 becomes 105.
    const int anchos[] = {35, 60, 31, 40, 200, 130, 55, 40, 70, 70, 50, 50, 20, 50, 85};
    for (int c = 0; c < Columnas; ++c) {
        if (c < int(std::size(anchos)))
            g->setColWidth(c, anchos[c] + (c >= ColSubtotal ? 20 : 0));
        else
            g->setColHidden(c, true);
    }
    AgregaFilaVacia();
}

// A new row starts with the flag at "0", which makes CalcularFila work backwards from the total
// until one of the partial amounts is typed.
void TfrmAltaFacturaExpress::AgregaFilaVacia() {
    auto *g = ui->grdFacturas;
    const int r = g->addRow();
    g->setCell(ColModificaSubtotal, r, QStringLiteral("0"));
}

void TfrmAltaFacturaExpress::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // A window can be shown many times, for example after being hidden, and RecibeCliente calls
    // show() too. Only the first showing runs FormShow, so later ones leave the currency and the
    // focus alone.
    if (mostrada_) return;
    mostrada_ = true;
    FormShow();
}

void TfrmAltaFacturaExpress::FormShow() {
    // The currency is set here and not in the constructor. The customer searches, the customer
    // list and DatosMes all use IDMoneda, so they depend on the window having been shown once.
    IDMoneda = IDMonedaPago = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
    TipoMoneda = QStringLiteral("Pesos");
    if (IDMoneda <= 0)
        qv::ui::message(QStringLiteral("No está seleccionado el tipo de moneda, consulte con su Administrador"));
    setWindowTitle(dbmAdministrativo->RazonSocial.toUpper() + QStringLiteral("  -  VENTAS EXPRESS EN PESOS"));
    if (IDCtaIVAPorCobrar <= 0) qv::ui::message(QStringLiteral("No se encuentra la cuenta de IVA por cobrar"));
    // The grid was built in the constructor; writing the heading again picks up a TipoDocumento
    // that was set between construction and the first showing.
    ui->grdFacturas->setCell(
        ColNumero, 0,
        TipoDocumento == QLatin1String("Factura") ? QStringLiteral("Factura No.") : QStringLiteral("No."));
    ui->edtEjercicio->setFocus();
}

void TfrmAltaFacturaExpress::cbxTipoCtasIngChange() {
    const int i = ui->cbxTipoCtasIng->currentIndex();
    // With nothing chosen the account is 0; the income list and the subaccount lookup in
    // TomaIngreso both work under this account.
    IDCtaMayorIngresos = i <= 0 ? 0 : func->IDCuentaPorNombre(ui->cbxTipoCtasIng->currentText());
}

bool TfrmAltaFacturaExpress::LeeEntero(QLineEdit *campo, int &valor) {
    return leeEnteroExpress(campo, valor, leyendoPeriodo_);
}

bool TfrmAltaFacturaExpress::LeePeriodo() {
    // The month is not read when the year fails, so the user deals with one field at a time.
    return LeeEntero(ui->edtEjercicio, Ejercicio) && LeeEntero(ui->edtMes, Mes);
}

bool TfrmAltaFacturaExpress::edtEjercicioExit() {
    return LeeEntero(ui->edtEjercicio, Ejercicio);
}

bool TfrmAltaFacturaExpress::edtMesExit() {
    return CargarMes();
}

bool TfrmAltaFacturaExpress::eventFilter(QObject *objeto, QEvent *evento) {
    // Only Enter, on the main keyboard or the keypad, is handled below; other keys and events go
    // on to the base class. Returning true consumes the key, so the widget does not act on it a
    // second time.
    if (evento->type() != QEvent::KeyPress) return QWidget::eventFilter(objeto, evento);
    const int tecla = static_cast<QKeyEvent *>(evento)->key();
    if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter) return QWidget::eventFilter(objeto, evento);
    auto *u = ui.get();
    const auto alGrid = [this, u] {
        // The last row is the one open for capture, so the cursor goes to its invoice number.
        u->grdFacturas->setCurrentCell(u->grdFacturas->rowCount() - 1, ColNumero);
        u->grdFacturas->setFocus();
    };
    if (objeto == u->edtEjercicio) {
        // An unreadable year keeps the focus where it is. A readable one must also pass
        // ValidaEjercicio before the cursor moves on to the month.
        if (!edtEjercicioExit()) return true;
        if (func->ValidaEjercicio(Ejercicio))
            u->edtMes->setFocus();
        else
            qv::ui::message(func->MensajeError);
        return true;
    }
    if (objeto == u->edtMes) {
        // Enter leaves the month, and leaving it loads it.
        if (!edtMesExit()) return true;
        if (u->cbxTipoCtasIng->isEnabled() && u->cbxTipoCtasIng->isVisible())
            u->cbxTipoCtasIng->setFocus();
        else
            alGrid();
        return true;
    }
    if (objeto == u->cbxTipoCtasIng) {
        cbxTipoCtasIngChange();
        alGrid();
        return true;
    }
    if (objeto == u->grdFacturas) {
        // In the grid Enter does not simply go down a row; Avanza decides the next cell from what
        // the row contains.
        Avanza(u->grdFacturas->currentRow(), u->grdFacturas->currentColumn());
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

// --- The month ---------------------------------------------------------------------------

qv::sales::MesVentaExpress TfrmAltaFacturaExpress::DatosMes() const {
    // Gathers what the load, the save and the deletion need to know about the month. The values
    // are taken at the moment of the call, so the period and the approval numbers must have been
    // read from their fields first; btnGuardarClick does this before it builds its
    // GuardadoVentaExpress.
    qv::sales::MesVentaExpress m;
    m.idEmpresa = dbmAdministrativo->IDEmpresa;
    m.idSucursal = dbmAdministrativo->IDSucursal;
    m.ejercicio = Ejercicio;
    m.mes = Mes;
    m.serie = ui->edtSerie->text();
    m.ejAprobacion = ejAprobacion_;
    m.numAprobacion = numAprobacion_;
    m.idMoneda = IDMoneda;
    m.idCtaAnticiposIVA = IDCtaAnticiposIVA;
    m.idCtaAnticiposISR = IDCtaAnticiposISR;
    m.usuario = dbmAdministrativo->NomUsuario;
    return m;
}

bool TfrmAltaFacturaExpress::CargarMes() {
    if (!LeePeriodo()) return false;
    ui->edtNomMes->setText(func->NombreMes(Mes));
    // Remembers the texts that were loaded. When the focus later leaves the month with both texts
    // unchanged, the editingFinished handler skips a second load, which would drop rows captured
    // in between.
    mesCargado_ = ui->edtMes->text();
    ejercicioCargado_ = ui->edtEjercicio->text();
    auto *g = ui->grdFacturas;
    // The earlier value is put back instead of plain false, so a load started while the grid is
    // already busy does not end that state early.
    const bool antes = ocupado_;
    ocupado_ = true;
    // The month's invoices go in as read; their cells are written out only
    // when shown.
    g->modelo()->cargaLeidas(qv::sales::cargaMesVentaExpress(func->Conexion(), DatosMes()));
    AgregaFilaVacia();
    ocupado_ = antes;
    SumaTotal();
    g->setCurrentCell(g->rowCount() - 1, ColNumero);
    g->scrollToBottom();
    return true;
}

// The first switch gives the columns a cancelled invoice still shows, among them its id, which is
// what locks the row; the others are blank for it. Flags are written as "-1" and "0", the form
// verdadero reads. Columns named in neither switch, such as the RFC id, come out empty. It must be
// static, since the model holds it as a plain function.
QString TfrmAltaFacturaExpress::TextoLeida(const FilaVentaExpress &f, int columna) {
    switch (columna) {
        case ColNumero:
            return f.numFacturaTexto;
        case ColIDCliente:
            return QString::number(f.idCliente);
        case ColTieneRetencion:
            return f.tieneRetencion ? QStringLiteral("-1") : QStringLiteral("0");
        case ColIDFactura:
            return QString::number(f.idFactura);
        case ColModificaSubtotal:
            return QStringLiteral("0");
        case ColCliente:
            return f.nomCliente;
        case ColTotal:
            return f.cancelada ? QStringLiteral("0.00") : mascara(f.total);
        default:
            break;
    }
    if (f.cancelada) return {};
    switch (columna) {
        case ColDia:
            // Two digits with a leading zero: day 5 is shown as "05".
            return QStringLiteral("%1").arg(f.dia, 2, 10, QLatin1Char('0'));
        case ColNumCliente:
            return QString::number(f.numCliente);
        case ColIngreso:
            return f.nomIngreso;
        case ColIDCuenta:
            return QString::number(f.idCuentaIngreso);
        case ColTieneIVA:
            return f.tieneIVA;
        case ColPorcIVA:
            return f.porcIVA.toString(0);
        case ColPorcRetIVA:
            return qv::sales::textoTasaVentaExpress(f.porcRetIVA);
        case ColPorcRetISR:
            return f.porcRetISR.toString(0);
        case ColSubtotal:
            return mascara(f.subtotal);
        case ColIVA:
            return mascara(f.iva);
        case ColRetIVA:
            return mascara(f.retIVA);
        case ColRetISR:
            return mascara(f.retISR);
        default:
            return {};
    }
}

void TfrmAltaFacturaExpress::PintaGuardada(int fila) {
    ui->grdFacturas->setCellColor(fila, kGuardada);
}

// Adds the stored and the captured rows alike, skipping row 0, which holds the titles. Loaded rows
// are summed from their records, without producing cell text, and cancelled ones add nothing. A
// captured total that cannot be read is left out silently, since the sum is refreshed while the
// user is still typing.
void TfrmAltaFacturaExpress::SumaTotal() {
    auto *g = ui->grdFacturas;
    Currency suma;
    for (int r = 1; r < g->rowCount(); ++r) {
        // A read invoice's total as read.
        if (const FilaVentaExpress *f = g->modelo()->leida(r)) {
            if (!f->cancelada) suma += f->total;
            continue;
        }
        try {
            suma += qv::importeDeTexto(g->cell(ColTotal, r));
        } catch (const qv::TextConversionError &) {
        }
    }
    ui->edtTotalVentas->setText(mascara(suma));
}

// Gives 29 for February 2024, and 0 when year and month make no valid date. With 0 the check in
// CeldaEditada refuses every day.
int TfrmAltaFacturaExpress::DiasDelMes() const {
    const QDate d(Ejercicio, Mes, 1);
    return d.isValid() ? d.daysInMonth() : 0;
}

QString TfrmAltaFacturaExpress::NombreFila(int fila) const {
    return ui->grdFacturas->cell(ColCliente, fila).trimmed().toUpper();
}

bool TfrmAltaFacturaExpress::EsCancelada(int fila) const {
    return NombreFila(fila) == kCancelada;
}

void TfrmAltaFacturaExpress::Escribe(int columna, int fila, const QString &texto) {
    ui->grdFacturas->setCell(columna, fila, texto);
}

// The column and row travel with the text so that a failed conversion carries them, which is how
// Protegido can name the cell and move to it. Callers therefore need to run inside Protegido or
// after ImportesLegibles.
qv::Currency TfrmAltaFacturaExpress::Importe(int columna, int fila) const {
    return qv::ui::importeDeCelda(ui->grdFacturas->cell(columna, fila), ui->grdFacturas, columna, fila);
}

// --- Capture -----------------------------------------------------------------------------

bool TfrmAltaFacturaExpress::PuedeEditar(int columna, int fila) const {
    auto *g = ui->grdFacturas;
    if (fila < 1 || columna <= ColMarca || columna > ColTotal) return false;
    if (!g->cell(ColIDFactura, fila).trimmed().isEmpty()) return false;
    return g->cell(ColTotal, fila).trimmed().isEmpty() || fila >= g->rowCount() - 2;
}

QStringList TfrmAltaFacturaExpress::ListaDe(int columna) {
    // Customers are read from the database each time the list is asked for, limited to the company
    // and the currency. The other columns' lists depend on the income account and on the IVA
    // account.
    if (columna != ColCliente)
        return listaColumnaExpress(columna, {ColIngreso, ColTieneIVA, ColPorcIVA}, IDCtaMayorIngresos,
                                   IDCtaIVAPorCobrar);
    QStringList items{QStringLiteral(" ")};
    qv::db::Query &q = qry->ClientesList;
    // The query object is shared through qry, so it is closed before new values are bound and
    // again once the names are read.
    q.close();
    q.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("pIDMoneda"), IDMoneda);
    for (q.open(); !q.eof(); q.next()) items << q.field(QStringLiteral("nomcliente")).asString();
    q.close();
    return items;
}

// Called with ocupado_ raised and inside Protegido, so it may write cells freely and let a
// conversion error escape.
void TfrmAltaFacturaExpress::CeldaEditada(int columna, int fila) {
    auto *g = ui->grdFacturas;
    switch (columna) {
        case ColDia: {
            const int dia = g->cell(ColDia, fila).trimmed().toInt();
            // A wrong day is only reported here; the text stays in the cell, and the row checks
            // receive DiasDelMes again before a save.
            if (dia < 1 || dia > DiasDelMes())
                qv::ui::message(QStringLiteral("Capture un número válido del día: Fila ") + QString::number(fila));
            break;
        }
        case ColNumCliente:
            // Emptying the number drops the whole customer: name, id and RFC id go together, so no
            // id of the former customer stays behind in the hidden columns.
            if (g->cell(ColNumCliente, fila).trimmed().isEmpty()) {
                IDRFC = 0;
                for (int c : {ColCliente, ColIDCliente, ColIDRFC}) Escribe(c, fila, QString());
                g->setCurrentCell(fila, ColCliente);
            } else {
                BuscaClientePorNumero(fila);
                ReglaCancelada(fila);
            }
            break;
        case ColCliente:
            BuscaClientePorNombre(fila);
            ReglaCancelada(fila);
            break;
        case ColIngreso:
            TomaIngreso(fila);
            break;
        case ColTieneIVA:
            // The rate must be in its cell before CalcularFila runs, since that method reads it
            // from there. It is the rate of the captured year, or 0 when the row has no IVA.
            Escribe(ColPorcIVA, fila,
                    esSi(g->cell(ColTieneIVA, fila))
                        ? func->PorcentajeAnual(QStringLiteral("IVA"), Ejercicio).toString(0)
                        : QStringLiteral("0"));
            g->setCurrentCell(fila, ColTotal);
            CalcularFila(fila);
            break;
        case ColPorcIVA:
        case ColTotal:
            CalcularFila(fila);
            break;
        case ColSubtotal:
        case ColIVA:
        case ColRetIVA:
        case ColRetISR:
            // From here on the row is summed from its parts. Without the flag, CalcularFila would
            // split the total again and overwrite the amount just typed.
            Escribe(ColModificaSubtotal, fila, QStringLiteral("-1"));
            CalcularFila(fila);
            break;
        default:
            break;
    }
}

// Enter: the next cell the row asks for; past the total of the last row a new
// row, when the row is complete.
void TfrmAltaFacturaExpress::Avanza(int fila, int columna) {
    auto *g = ui->grdFacturas;
    // Enter on the title row, or with no current cell, does nothing.
    if (fila < 1 || fila >= g->rowCount()) return;
    ocupado_ = true;
    // The next column is the default; the cases below replace it where the row's content makes
    // cells irrelevant. After the total this gives a column beyond ColTotal, which is the signal
    // to change rows.
    int siguiente = columna + 1;
    Protegido([&] {
        switch (columna) {
            case ColNumCliente:
                if (g->cell(ColNumCliente, fila).trimmed().isEmpty()) {
                    IDRFC = 0;
                    for (int c : {ColCliente, ColIDCliente, ColIDRFC}) Escribe(c, fila, QString());
                    siguiente = ColCliente;
                } else {
                    BuscaClientePorNumero(fila);
                    ReglaCancelada(fila);
                    // A cancelled number has no income type or amounts to ask for, so the cursor
                    // jumps to the total.
                    siguiente = EsCancelada(fila) ? ColTotal : ColIngreso;
                }
                CalcularFila(fila);
                break;
            case ColIngreso:
                // A non-deductible income carries no IVA, so its IVA question and rate are passed
                // over.
                siguiente = qv::sales::esNoDeducibleVentaExpress(g->cell(ColIngreso, fila)) ? ColTotal : ColTieneIVA;
                break;
            case ColTieneIVA:
                if (esSi(g->cell(ColTieneIVA, fila))) {
                    Escribe(ColPorcIVA, fila, func->PorcentajeAnual(QStringLiteral("IVA"), Ejercicio).toString(0));
                    siguiente = ColPorcIVA;
                } else {
                    Escribe(ColPorcIVA, fila, QStringLiteral("0"));
                    siguiente = ColTotal;
                }
                break;
            case ColPorcIVA:
                siguiente = ColTotal;
                break;
            default:
                break;
        }
    });
    ocupado_ = false;
    if (siguiente > ColTotal) {
        // Only the last row is checked and followed by a new one; from an earlier row Enter just
        // goes down to the next.
        if (fila == g->rowCount() - 1) {
            ocupado_ = true;
            bool bien = false;
            Protegido([&] {
                // The amounts are brought up to date first, because ValidarFila reads them back
                // from the cells.
                CalcularFila(fila);
                const QString m = ValidarFila(fila);
                if (!m.isEmpty())
                    qv::ui::message(m);
                else
                    bien = true;
            });
            ocupado_ = false;
            SumaTotal();
            // An incomplete or unreadable row keeps the cursor, and no empty row is added below
            // it.
            if (!bien) return;
            AgregaFilaVacia();
        }
        g->setCurrentCell(fila + 1, ColNumero);
        return;
    }
    SumaTotal();
    g->setCurrentCell(fila, siguiente);
}

void TfrmAltaFacturaExpress::BuscaClientePorNumero(int fila) {
    qv::db::Query &q = qry->ClientesporNum;
    q.close();
    q.bind(QStringLiteral("pNumCliente"), ui->grdFacturas->cell(ColNumCliente, fila).trimmed().toInt());
    BuscaCliente(q, fila, ColCliente);
}

// Here the number is the cell that gets filled or emptied, and the typed name is left as it is.
// This is why the word CANCELADA survives a search that finds no customer and can still be
// recognised by ReglaCancelada.
void TfrmAltaFacturaExpress::BuscaClientePorNombre(int fila) {
    qv::db::Query &q = qry->ClientesporNom;
    q.close();
    q.bind(QStringLiteral("pNomCliente"), ui->grdFacturas->cell(ColCliente, fila));
    BuscaCliente(q, fila, ColNumCliente);
}

// The company's customer in pesos the query finds: its number or name (the
// cell `llena`), its id and the id of its RFC in the register; nothing found
// empties them.
void TfrmAltaFacturaExpress::BuscaCliente(qv::db::Query &q, int fila, int llena) {
    q.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("pIDMoneda"), IDMoneda);
    q.open();
    if (q.eof()) {
        q.close();
        for (int c : {llena, int(ColIDCliente), int(ColIDRFC)}) Escribe(c, fila, QString());
        return;
    }
    const QString dato = llena == ColCliente ? q.field(QStringLiteral("nomcliente")).asString()
                                             : QString::number(q.field(QStringLiteral("numcliente")).asInteger());
    const int id = q.field(QStringLiteral("idcliente")).asInteger();
    const QString rfc = q.field(QStringLiteral("rfc")).asString();
    q.close();
    Escribe(llena, fila, dato);
    Escribe(ColIDCliente, fila, QString::number(id));
    // IDRFC keeps the id of the last customer looked up, while the row keeps its own copy in
    // ColIDRFC; saving uses the row's copy.
    IDRFC = IDRFCde(rfc);
    Escribe(ColIDRFC, fila, QString::number(IDRFC));
}

// Returns 0 when the RFC is not in the register.
int TfrmAltaFacturaExpress::IDRFCde(const QString &rfc) {
    qv::db::Query &r = qry->RFC;
    r.close();
    r.bind(QStringLiteral("pRFC"), rfc);
    r.open();
    const int id = r.eof() ? 0 : r.field(QStringLiteral("idrfc")).asInteger();
    r.close();
    return id;
}

// A cancelled number carries no income type and no amounts.
void TfrmAltaFacturaExpress::ReglaCancelada(int fila) {
    // Has to run after the customer search, which may change the name that EsCancelada looks at.
    // The total lies outside the range cleared below and keeps whatever it held.
    if (!EsCancelada(fila)) return;
    Escribe(ColIngreso, fila, QString());
    Escribe(ColTieneIVA, fila, QStringLiteral("No"));
    for (int c = ColPorcIVA; c <= ColRetISR; ++c) Escribe(c, fila, QString());
    Escribe(ColIDCuenta, fila, QString());
    Escribe(ColExenta, fila, QString());
}

// Translates the chosen income name into its account id and exempt flag. A name that is not a
// subaccount of the chosen income account empties both, and the recalculation then finds no
// account and applies no withholding lookup.
void TfrmAltaFacturaExpress::TomaIngreso(int fila) {
    auto *g = ui->grdFacturas;
    const int id = func->IDSubCuentaPorNombre(IDCtaMayorIngresos, g->cell(ColIngreso, fila));
    if (id <= 0) {
        Escribe(ColIDCuenta, fila, QString());
        Escribe(ColExenta, fila, QString());
        CalcularFila(fila);
        return;
    }
    const bool exenta = func->CuentaEsExenta(id);
    Escribe(ColIDCuenta, fila, QString::number(id));
    Escribe(ColExenta, fila, exenta ? QStringLiteral("-1") : QStringLiteral("0"));
    // Exempt and non-deductible incomes have no IVA breakdown: the cells from the IVA rate to the
    // ISR withheld are emptied and the cursor goes to the total. The row is not recalculated here;
    // that happens when the total is entered.
    if (exenta || qv::sales::esNoDeducibleVentaExpress(func->NomCuentaFijoPorID(id))) {
        Escribe(ColTieneIVA, fila, QStringLiteral("No"));
        for (int c = ColPorcIVA; c <= ColRetISR; ++c) Escribe(c, fila, QString());
        g->setCurrentCell(fila, ColTotal);
        return;
    }
    Escribe(ColTieneIVA, fila, QStringLiteral("Sí"));
    CalcularFila(fila);
}

// Withholding depends on the currency, the person types of the customer and of the company, and
// the income's fixed name. Until both customer and income are known the lookup is skipped and the
// values of a fresh RetencionVentaExpress are written, which replaces rates left by an earlier
// choice.
void TfrmAltaFacturaExpress::DeterminarRetencionesFila(int fila) {
    auto *g = ui->grdFacturas;
    const int idCliente = g->cell(ColIDCliente, fila).trimmed().toInt();
    const int idCuenta = g->cell(ColIDCuenta, fila).trimmed().toInt();
    qv::sales::RetencionVentaExpress r;
    if (idCliente > 0 && idCuenta > 0)
        r = qv::sales::retencionVentaExpress({TipoMoneda,
                                              func->TipoPersonaClienteProveedor(QStringLiteral("Cliente"), idCliente),
                                              dbmAdministrativo->TipoPersona, func->NomCuentaFijoPorID(idCuenta)});
    Escribe(ColPorcRetIVA, fila, qv::sales::textoTasaVentaExpress(r.porcIVA));
    Escribe(ColPorcRetISR, fila, r.porcISR.toString(0));
    Escribe(ColTieneRetencion, fila, r.tiene ? QStringLiteral("-1") : QStringLiteral("0"));
}

// Recomputes a row in one of two ways. If a partial amount was typed, the total is built from
// subtotal, IVA and withholdings; otherwise the total is split using the rates. Both ways end by
// writing all five amounts back with the display mask, so the caller must have ocupado_ raised. An
// unreadable amount throws before any of these five cells is changed.
void TfrmAltaFacturaExpress::CalcularFila(int fila) {
    auto *g = ui->grdFacturas;
    if (fila < 1 || fila >= g->rowCount()) return;
    // Comes first because the split below reads the withholding rates back from the cells written
    // here.
    DeterminarRetencionesFila(fila);
    qv::sales::ImportesVentaExpress x;
    // The IVA subaccount is the one named after the row's rate, whichever way
    // its amounts come.
    const auto cuentaIVA = [&](Currency porcIVA) {
        // The subaccount's name is the whole part of the rate: 16.00 looks for "16", and a row
        // without IVA looks for "0".
        const int id =
            func->IDSubCuentaPorNomFijo(IDCtaIVAPorCobrar, QString::number(int(std::floor(porcIVA.toDouble()))));
        Escribe(ColIDCtaIVA, fila, QString::number(id));
    };
    if (verdadero(g->cell(ColModificaSubtotal, fila))) {
        cuentaIVA(esSi(g->cell(ColTieneIVA, fila)) ? Importe(ColPorcIVA, fila) : Currency());
        x = qv::sales::importesSumados(Importe(ColSubtotal, fila), Importe(ColIVA, fila),
                                       Importe(ColRetIVA, fila), Importe(ColRetISR, fila));
    } else {
        // Without a total there is nothing to split yet. The withholding rates are already updated
        // at this point, but the amounts and the IVA subaccount stay as they were.
        if (g->cell(ColTotal, fila).trimmed().isEmpty()) return;
        const Currency total = Importe(ColTotal, fila);
        Currency porcIVA;
        if (esSi(g->cell(ColTieneIVA, fila))) {
            if (g->cell(ColPorcIVA, fila).trimmed().isEmpty())
                qv::ui::message(QStringLiteral("Debe capturar el porcentaje de IVA. Fila: ") + QString::number(fila));
            else
                porcIVA = Importe(ColPorcIVA, fila);
        }
        const qv::Rate porcRetIVA = qv::ui::tasaDeCelda(g->cell(ColPorcRetIVA, fila), g, ColPorcRetIVA, fila);
        const Currency porcRetISR = Importe(ColPorcRetISR, fila);
        x = qv::sales::importesDesdeTotal(total, porcIVA, porcRetIVA, porcRetISR);
        cuentaIVA(porcIVA);
    }
    Escribe(ColSubtotal, fila, mascara(x.subtotal));
    Escribe(ColIVA, fila, mascara(x.iva));
    Escribe(ColRetIVA, fila, mascara(x.retIVA));
    Escribe(ColRetISR, fila, mascara(x.retISR));
    Escribe(ColTotal, fila, mascara(x.total));
}

QString TfrmAltaFacturaExpress::ValidarFila(int fila) {
    // Whether the rate cell is blank is passed separately, since the record alone cannot tell an
    // empty rate from a rate of 0.
    return qv::sales::revisaFilaNuevaVentaExpress(FilaDe(fila), DiasDelMes(),
                                                  ui->grdFacturas->cell(ColPorcIVA, fila).trimmed().isEmpty());
}

// --- Saving ------------------------------------------------------------------------------

FilaVentaExpress TfrmAltaFacturaExpress::FilaDe(int fila) const {
    auto *g = ui->grdFacturas;
    const auto entero = [&](int c) { return g->cell(c, fila).trimmed().toInt(); };
    FilaVentaExpress f;
    f.idFactura = entero(ColIDFactura);
    f.numFacturaTexto = g->cell(ColNumero, fila).trimmed();
    f.numFactura = f.numFacturaTexto.toLongLong();
    f.dia = entero(ColDia);
    f.idCliente = entero(ColIDCliente);
    f.numCliente = entero(ColNumCliente);
    f.nomCliente = g->cell(ColCliente, fila);
    f.cancelada = EsCancelada(fila);
    f.idRFC = entero(ColIDRFC);
    f.idCuentaIngreso = entero(ColIDCuenta);
    f.idCtaIVA = entero(ColIDCtaIVA);
    f.nomIngreso = g->cell(ColIngreso, fila);
    f.tieneIVA = g->cell(ColTieneIVA, fila);
    f.exenta = verdadero(g->cell(ColExenta, fila));
    f.porcIVA = Importe(ColPorcIVA, fila);
    f.porcRetIVA = qv::ui::tasaDeCelda(g->cell(ColPorcRetIVA, fila), g, ColPorcRetIVA, fila);
    f.porcRetISR = Importe(ColPorcRetISR, fila);
    f.subtotal = Importe(ColSubtotal, fila);
    f.iva = Importe(ColIVA, fila);
    f.retIVA = Importe(ColRetIVA, fila);
    f.retISR = Importe(ColRetISR, fila);
    f.total = Importe(ColTotal, fila);
    f.tieneRetencion = verdadero(g->cell(ColTieneRetencion, fila));
    return f;
}

// Runs work that reads cells and turns a failed conversion into a message. It returns false then,
// and work stops where it threw, so anything after that point has not been done.
bool TfrmAltaFacturaExpress::Protegido(const std::function<void()> &trabajo) {
    try {
        trabajo();
        return true;
    } catch (const qv::ui::CampoNoNumerico &e) {
        auto *g = ui->grdFacturas;
        // A negative row or column means the text did not come from a grid cell, so there is no
        // cell to name or go to.
        if (e.fila() < 0 || e.columna() < 0) {
            qv::ui::avisaNoNumerico(e, this);
            return false;
        }
        // The cell is told by its row and its column's heading.
        qv::ui::message(QStringLiteral("'%1' no es un valor numérico válido. Fila: %2, columna: %3.")
                            .arg(e.text().trimmed())
                            .arg(e.fila())
                            .arg(g->cell(e.columna(), 0)));
        g->setCurrentCell(e.fila(), e.columna());
        g->setFocus();
    } catch (const qv::TextConversionError &e) {
        qv::ui::avisaNoNumerico(e, this);
    }
    return false;
}

// Reads every amount and rate of the unsaved rows before anything is stored, so a bad figure in
// one row cannot interrupt the save halfway. It stops at the first one, where Protegido has
// already placed the cursor.
bool TfrmAltaFacturaExpress::ImportesLegibles() {
    auto *g = ui->grdFacturas;
    for (int r = 1; r < g->rowCount(); ++r) {
        if (!g->cell(ColIDFactura, r).trimmed().isEmpty()) continue;
        for (int c : {ColPorcIVA, ColSubtotal, ColIVA, ColPorcRetIVA, ColRetIVA, ColPorcRetISR, ColRetISR, ColTotal}) {
            if (!Protegido([&] { (void)Importe(c, r); })) return false;
        }
    }
    return true;
}

// Requires an open period, then collects the complaints of all unsaved rows and shows them in a
// single message. Rows whose total is not above zero are passed over, which covers the empty last
// row.
bool TfrmAltaFacturaExpress::ValidarCaptura() {
    if (!LeePeriodo()) return false;
    if (!func->ValidaPeriodoAbierto(Ejercicio, Mes)) {
        qv::ui::message(func->MensajeError);
        return false;
    }
    auto *g = ui->grdFacturas;
    QString m;
    for (int r = 1; r < g->rowCount(); ++r) {
        if (!g->cell(ColIDFactura, r).trimmed().isEmpty()) continue;
        const FilaVentaExpress f = FilaDe(r);
        if (f.total <= Currency()) continue;
        m += qv::sales::revisaCapturaVentaExpress(f, r, DiasDelMes(), g->cell(ColPorcIVA, r).trimmed().isEmpty());
    }
    if (m.isEmpty()) return true;
    qv::ui::message(m);
    return false;
}

void TfrmAltaFacturaExpress::btnGuardarClick() {
    HuboError = false;
    // The approval year and number are stored with every invoice: a text
    // that is no whole number stops the save at its field, never reads as 0.
    if (!LeeEntero(ui->edtEjAprobacion, ejAprobacion_) || !LeeEntero(ui->edtNumAprobacion, numAprobacion_)) return;
    // The amounts must be proven readable first: ValidarCaptura and the saving loop call FilaDe
    // without Protegido.
    if (!ImportesLegibles()) return;
    if (!ValidarCaptura()) return;
    auto *g = ui->grdFacturas;
    qv::sales::GuardadoVentaExpress guardado(DatosMes());
    // A customer's person type and an income's fixed name asked once for the
    // whole month.
    QHash<int, QString> personas, nombres;
    const auto persona = [&personas](int id) {
        if (id <= 0) return QString();
        auto i = personas.constFind(id);
        if (i == personas.constEnd())
            i = personas.insert(id, func->TipoPersonaClienteProveedor(QStringLiteral("Cliente"), id));
        return *i;
    };
    const auto nomFijo = [&nombres](int id) {
        if (id <= 0) return QString();
        auto i = nombres.constFind(id);
        if (i == nombres.constEnd()) i = nombres.insert(id, func->NomCuentaFijoPorID(id));
        return *i;
    };
    // Each row its own unit of work inside the save: the messages of a
    // refused one wait until its write has ended.
    qv::ui::DeferredMessages avisos;
    qv::ui::Espera espera(QStringLiteral("Guardando las facturas del mes..."), this);
    // The window repainted and its "Cancelar" looked at every 25 ms, not at
    // every row: a row saves in a millisecond or two, and the grid's repaint
    // after each one added a few hundredths to every row's save.
    QElapsedTimer pintado;
    pintado.start();
    // Rows are saved from the bottom up. When the loop stops at a row, those below it are already
    // stored and stay stored, and those above are still unsaved.
    for (int r = g->rowCount() - 1; r >= 1; --r) {
        if (pintado.hasExpired(25)) {
            pintado.restart();
            if (!espera.paso()) {
                // Cancelling counts as an error for the closing message, because rows may be left
                // unsaved.
                HuboError = true;
                break;
            }
        }
        // Rows that already have an id are skipped, so pressing save again after an error only
        // tries the remaining ones.
        if (!g->cell(ColIDFactura, r).trimmed().isEmpty()) continue;
        FilaVentaExpress f = FilaDe(r);
        // Checked before rows without a total are skipped, so even the empty last row passes
        // through here, with blank person type and income name.
        const QStringList reglas = qv::sales::revisaRetencionVentaExpress(
            {TipoMoneda, persona(f.idCliente), dbmAdministrativo->TipoPersona, nomFijo(f.idCuentaIngreso)}, f.retIVA,
            f.retISR, r);
        if (!reglas.isEmpty()) {
            qv::ui::message(reglas.join(QString()));
            HuboError = true;
            break;
        }
        // A cancelled number is stored although its total is zero; any other row needs a total
        // above zero.
        if (f.total <= Currency() && !f.cancelada) continue;
        if (const QString m = guardado.Revisa(f, r); !m.isEmpty()) {
            qv::ui::message(m);
            HuboError = true;
            break;
        }
        if (!guardado.Guarda(f)) {
            qv::ui::message(guardado.Mensaje);
            qv::ui::message(QStringLiteral("Hubo un error al registrar la factura: ") + f.numFacturaTexto);
            qv::ui::message(QStringLiteral("No se registró la factura"));
            return;
        }
        ocupado_ = true;
        // Writing the id is what locks the row: PuedeEditar refuses it, later saves skip it and
        // HayPendientes no longer counts it.
        g->setCell(ColIDFactura, r, QString::number(f.idFactura));
        PintaGuardada(r);
        ocupado_ = false;
    }
    avisos.flush();
    qv::ui::message(HuboError ? QStringLiteral("Hubo un error al guardar las facturas que están en las líneas blancas")
                              : QStringLiteral("Se registraron correctamente las facturas"));
}

void TfrmAltaFacturaExpress::btnEliminarSelClick() {
    if (!qv::ui::confirm(QStringLiteral("Se eliminarán las facturas seleccionadas, ¿Desea continuar?"))) return;
    auto *g = ui->grdFacturas;
    qv::sales::GuardadoVentaExpress guardado(DatosMes());
    QString errores;
    QList<int> marcadas;
    for (int r = 1; r < g->rowCount(); ++r) {
        if (!g->isChecked(ColMarca, r)) continue;
        marcadas << r;
        const int id = g->cell(ColIDFactura, r).trimmed().toInt();
        // A ticked row that was never saved has no id and needs no deletion in the database; it
        // just leaves the grid. A failed deletion does not stop the others: its message is
        // collected with the invoice number.
        if (id > 0 && !guardado.Elimina(id))
            errores += guardado.Mensaje + QLatin1Char(' ') + g->cell(ColNumero, r) + QStringLiteral(". ");
    }
    ocupado_ = true;
    // The ticked rows leave the grid whether their deletion worked or not: a
    // refused one is listed again when the month is loaded.
    for (int k = int(marcadas.size()) - 1; k >= 0; --k) g->removeRowAt(marcadas[k]);
    // A count of 1 means only the titles are left, so an empty row is added to keep a place for
    // capture.
    if (g->rowCount() < 2) AgregaFilaVacia();
    ocupado_ = false;
    SumaTotal();
    if (!errores.isEmpty()) qv::ui::message(errores);
}

void TfrmAltaFacturaExpress::btnEnviarXLSClick() {
    qv::sales::LibroVentaExpress libro;
    libro.empresa = dbmAdministrativo->NombreCorto;
    // func->Reloj, when set, supplies the print date in place of today's.
    libro.impresion = func->Reloj ? func->Reloj() : QDate::currentDate();
    libro.ejercicio = Ejercicio;
    libro.mes = Mes;
    auto *g = ui->grdFacturas;
    // Reading the rows can meet an unreadable amount; in that case the user is taken to the cell
    // and no workbook is written.
    const bool legibles = Protegido([&] {
        for (int r = 1; r < g->rowCount(); ++r) {
            FilaVentaExpress f = FilaDe(r);
            // The total is judged by its cell text, so a typed 0.00 keeps the row in the workbook
            // while a blank one does not.
            const bool vacia = f.numFacturaTexto.isEmpty() && f.nomCliente.trimmed().isEmpty() &&
                               g->cell(ColTotal, r).trimmed().isEmpty();
            if (vacia) continue;
            // A loaded cancelled number keeps its caption.
            f.cancelada = f.cancelada || (f.idFactura > 0 && f.nomCliente.startsWith(QLatin1String("CANCELADO")));
            libro.filas << f;
        }
    });
    if (!legibles) return;
    qv::sheet::guardaLibro(libro.NombreArchivo(), ElegirLibro, [&libro](const QString &a) { libro.Escribe(a); });
}

// --- Customers ---------------------------------------------------------------------------

void TfrmAltaFacturaExpress::btnCatalogoClientesClick() {
    // The choice comes back through RecibeCliente, marked with kOrigen.
    qv::sales::abreBusquedaClientesExpress({this, this, kOrigen, IDMoneda, TipoMoneda, EsFletera});
}

void TfrmAltaFacturaExpress::btnAltaClienteClick() {
    qv::sales::abreAltaClienteExpress({this, this, kOrigen, IDMoneda, TipoMoneda, EsFletera});
}

void TfrmAltaFacturaExpress::RecibeCliente(const ClienteDevuelto &c) {
    // Customers asked for by another window carry a different origin and are ignored.
    if (c.origen != kOrigen) return;
    auto *g = ui->grdFacturas;
    int fila = g->currentRow();
    // With the cursor on the titles or nowhere, the customer goes to the last row. The same
    // happens when the current row is locked, so a stored invoice never has its customer replaced.
    if (fila < 1) fila = g->rowCount() - 1;
    if (!PuedeEditar(ColNumCliente, fila)) fila = g->rowCount() - 1;
    IDRFC = IDRFCde(c.rfcCliente);
    // The four cells are written together as one change; as edits, the number and the name would
    // each start a new search.
    ocupado_ = true;
    Escribe(ColNumCliente, fila, QString::number(c.numCliente));
    Escribe(ColCliente, fila, c.nomCliente);
    Escribe(ColIDCliente, fila, QString::number(c.idCliente));
    Escribe(ColIDRFC, fila, QString::number(IDRFC));
    ocupado_ = false;
    g->setCurrentCell(fila, ColIngreso);
    g->setFocus();
    show();
}

// --- Closing -----------------------------------------------------------------------------

bool TfrmAltaFacturaExpress::HayPendientes() const {
    auto *g = ui->grdFacturas;
    for (int r = 1; r < g->rowCount(); ++r) {
        if (!g->cell(ColIDFactura, r).trimmed().isEmpty()) continue;
        if (!g->cell(ColTotal, r).trimmed().isEmpty()) return true;
        if (!g->cell(ColNumero, r).trimmed().isEmpty() && !g->cell(ColCliente, r).trimmed().isEmpty()) return true;
    }
    return false;
}

void TfrmAltaFacturaExpress::btnSalidaClick() {
    close();
}

void TfrmAltaFacturaExpress::closeEvent(QCloseEvent *event) {
    // Only a clear yes closes the window; both no and cancel keep it open and put the focus on the
    // save button.
    if (HayPendientes() && qv::ui::confirmYesNoCancel(QStringLiteral(
                               "Tiene información pendiente de guardar ¿Desea salir?")) != qv::ui::Answer::Yes) {
        event->ignore();
        ui->btnGuardar->setFocus();
        return;
    }
    QWidget::closeEvent(event);
}
