/*
 * Takes stamped CFDI files of sales into a month's register: a file is read into a capture panel,
 * corrected there, added as a row and later booked. The sale under capture lives in actual_ with
 * hayActual_ set, and btnAgregarClick turns it into an entry of filas_. Grid row r shows filas_[r
 * - 1], so both must be changed together. Two flags, tecleados_ and comoArchivo_, tell
 * CalcularImportes whether the panel's amounts stand or are worked out again. CargarFacturas
 * starts the list with the month's stored invoices, and btnGuardarClick books the rows not yet
 * stored.
 */
#include "sales/express/TfrmAltaFacCteXML.h"

#include "accounting/polizas/CalculoGasto.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/sheet/ExcelExport.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Grid.h"
#include "platform/ui/WriteGuard.h"
#include "sales/express/CalculoVentaExpress.h"
#include "sales/express/ClientesExpress.h"
#include "sales/express/EditorCeldaExpress.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaFacCteXML.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

#include <array>

TfrmAltaFacCteXML *frmAltaFacCteXML = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaFacCteXML, frmAltaFacCteXML, QV_MODO(TipoDocumento))

using qv::Currency;
using qv::sales::FilaVentaExpress;

namespace {
// Background of a stored row. Rows still to be booked are white, which is what the save's error
// text means by "líneas blancas".
const QColor kRegistrada(216, 228, 248);
}

// Wires the panel and fills the lists that don't depend on the month. Several connections are made
// before their lists are filled or selected, so that the handlers also run for the choices made
// here.
TfrmAltaFacCteXML::TfrmAltaFacCteXML(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::TfrmAltaFacCteXML>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    u->edtEjercicio->installEventFilter(this);
    u->edtMes->installEventFilter(this);
    // A number is taken whole: "3" is not completed into "301".
    u->cbxNumCliente->setCompleter(nullptr);
    // Enter has to be caught both on the combo and on its inner editor, as either may receive the
    // key. Both lists must be editable in the form, because lineEdit() is null otherwise.
    for (QComboBox *c : {u->cbxNumCliente, u->cbxNomCliente}) {
        c->installEventFilter(this);
        c->lineEdit()->installEventFilter(this);
        connect(c, &QComboBox::activated, this, [this](int i) { ClienteElegido(i); });
    }
    connect(u->btnLeerXML, &QPushButton::clicked, this, [this] { btnLeerXMLClick(); });
    connect(u->btnAgregar, &QPushButton::clicked, this, [this] { btnAgregarClick(); });
    connect(u->btnLimpiar, &QPushButton::clicked, this, [this] { LimpiarCaptura(); });
    connect(u->btnGuardar, &QPushButton::clicked, this, [this] { btnGuardarClick(); });
    connect(u->btnEliminarSel, &QPushButton::clicked, this, [this] { btnEliminarSelClick(); });
    connect(u->btnEnviarXLS, &QPushButton::clicked, this, [this] { btnEnviarXLSClick(); });
    connect(u->btnSalida, &QPushButton::clicked, this, [this] { close(); });
    connect(u->btnCatalogoClientes, &QPushButton::clicked, this, [this] { btnCatalogoClientesClick(); });
    connect(u->btnAltaCliente, &QPushButton::clicked, this, [this] { btnAltaClienteClick(); });
    // Index 0 or below means no major account: the id becomes 0 and the income list is rebuilt for
    // it. The income chosen before is lost on each change, since it belonged to the previous
    // account.
    connect(u->cbxTipoCtasIng, &QComboBox::currentIndexChanged, this, [this] {
        IDCtaMayorIngresos =
            ui->cbxTipoCtasIng->currentIndex() <= 0 ? 0 : func->IDCuentaPorNombre(ui->cbxTipoCtasIng->currentText());
        ui->cbxIngreso->clear();
        ui->cbxIngreso->addItems(listaIngresosExpress(IDCtaMayorIngresos));
    });
    // A total typed alone is broken down; an amount typed after it stands.
    connect(u->edtTotal, &QLineEdit::textEdited, this, [this] {
        // textEdited fires for the clerk's typing but not for setText, so amounts written by the
        // program leave these flags alone. Here both go false: CalcularImportes will derive the
        // other amounts from the total.
        tecleados_ = false;
        comoArchivo_ = false;
    });
    for (QLineEdit *e : {u->edtSubtotal, u->edtDescuento, u->edtIVA, u->edtRetIVA, u->edtRetISR, u->edtIEPS})
        connect(e, &QLineEdit::textEdited, this, [this] {
            // Typing in one of the partial amounts ends the breakdown from the total: tecleados_
            // makes the panel's figures stand, and comoArchivo_ false still lets a missing IEPS be
            // split off.
            tecleados_ = true;
            comoArchivo_ = false;
        });
    // Shows the breakdown as soon as the total is left. The copy is thrown away; what counts is
    // the panel being rewritten, and btnAgregarClick reads the amounts from there.
    connect(u->edtTotal, &QLineEdit::editingFinished, this, [this] {
        if (tecleados_ || !hayActual_) return;
        qv::sales::VentaCFDI v = actual_;
        CalcularImportes(v);
    });
    // The IEPS split and the withholdings depend on the income type, so choosing another one
    // repeats the breakdown of a typed total.
    connect(u->cbxIngreso, &QComboBox::activated, this, [this] {
        if (tecleados_ || !hayActual_) return;
        qv::sales::VentaCFDI v = actual_;
        CalcularImportes(v);
    });
    // A sale in dollars is booked in dollars ("Dlls") or converted to pesos
    // at its rate ("Convertir a Pesos").
    u->cbxTipoMoneda->addItems({QStringLiteral("M.N."), QStringLiteral("Dlls"), QStringLiteral("Convertir a Pesos")});
    // The rate is needed for both dollar choices, index 1 and index 2. Later code tests these
    // positions and not the texts, so the order of the items must be kept.
    connect(u->cbxTipoMoneda, &QComboBox::currentIndexChanged, this, [this](int i) {
        ui->edtTipoCambio->setVisible(i > 0);
        ui->lblTipoCambio->setVisible(i > 0);
    });
    // The items were added before the connection existed, so the handler hasn't run yet and the
    // rate must be hidden by hand.
    u->edtTipoCambio->setVisible(false);
    u->lblTipoCambio->setVisible(false);
    qv::ui::Lista nombres(u->cbxTipoCtasIng);
    func->LlenaCuentasMayor(nombres, idsCtasIng_, QStringLiteral("filtrofacturacion"));
    // Two entries are the empty first one and a single account: there is nothing to choose, so it
    // is selected and locked. Selecting it runs the handler above, which sets IDCtaMayorIngresos
    // and fills the income list.
    if (u->cbxTipoCtasIng->count() == 2) {
        u->cbxTipoCtasIng->setCurrentIndex(1);
        u->cbxTipoCtasIng->setEnabled(false);
    }
    // Parent of the IVA subaccounts, which btnAgregarClick finds by the rate's whole number.
    IDCtaIVAPorCobrar = func->IDCuentaPorNomFijo(QStringLiteral("IVA POR COBRAR"));
    // The two withholding accounts hang from this one, so it has to be looked up first.
    const int anticipos = func->IDCuentaPorNomFijo(QStringLiteral("ANTICIPOS DE IMPUESTOS"));
    IDCtaAnticiposISR = func->IDSubCuentaPorNomFijo(anticipos, QStringLiteral("Anticipos ISR"));
    IDCtaAnticiposIVA = func->IDSubCuentaPorNomFijo(anticipos, QStringLiteral("Anticipos IVA"));
    auto *g = u->grdFacturas;
    g->setColCount(Columnas);
    g->setRowCount(1);
    g->setFixedRows(1);
    g->setRow(
        0, {QString(), QStringLiteral("Serie"), QStringLiteral("Factura No."), QStringLiteral("Folio UUID"),
            QStringLiteral("Fecha"), QStringLiteral("Cliente"), QStringLiteral("Tipo de Ingreso"),
            QStringLiteral("Subtotal"), QStringLiteral("Descto"), QStringLiteral("IVA"), QStringLiteral("Ret.IVA"),
            QStringLiteral("Ret.ISR"), QStringLiteral("IEPS"), QStringLiteral("Total"), QStringLiteral("Moneda"),
            QStringLiteral("IDFactura")});
    // One width for each column before ColIDFactura, fifteen in all. A column added ahead of it
    // needs a width here and a title above, or the loop reads past the array.
    const int anchos[] = {25, 45, 80, 150, 75, 130, 120, 80, 70, 60, 60, 60, 60, 80, 50};
    for (int c = 0; c < ColIDFactura; ++c) g->setColWidth(c, anchos[c]);
    g->setColHidden(ColIDFactura, true);
}

TfrmAltaFacCteXML::~TfrmAltaFacCteXML() {
    // The global may already point to another window, so it is cleared only when it still names
    // this one.
    if (frmAltaFacCteXML == this) frmAltaFacCteXML = nullptr;
}

void TfrmAltaFacCteXML::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Showing the window again after hiding it must not repeat FormShow, which would clear a sale
    // under capture.
    if (mostrada_) return;
    mostrada_ = true;
    FormShow();
}

// Resolves the currencies and fills the customers on the first show. A missing currency or IVA
// account is told but doesn't stop the window from opening.
void TfrmAltaFacCteXML::FormShow() {
    IDMoneda = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
    IDMonedaDolares = func->IDMonedaPorTipo(QStringLiteral("Dólares"));
    if (IDMoneda <= 0)
        qv::ui::message(QStringLiteral("No está seleccionado el tipo de moneda, consulte con su Administrador"));
    if (IDCtaIVAPorCobrar <= 0) qv::ui::message(QStringLiteral("No se encuentra la cuenta de IVA por cobrar"));
    LlenaClientes();
    LimpiarCaptura();
    ui->edtEjercicio->setFocus();
}

// Makes Enter walk the capture: year, month, read button, and customer to income type. Returning
// true consumes the key; other keys and other widgets keep their usual handling.
bool TfrmAltaFacCteXML::eventFilter(QObject *objeto, QEvent *evento) {
    if (evento->type() != QEvent::KeyPress) return QWidget::eventFilter(objeto, evento);
    const int tecla = static_cast<QKeyEvent *>(evento)->key();
    if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter) return QWidget::eventFilter(objeto, evento);
    if (objeto == ui->edtEjercicio) {
        // Text that can't be read as a number consumes the key and leaves the focus on the year.
        if (!leeEnteroExpress(ui->edtEjercicio, Ejercicio, leyendo_)) return true;
        if (func->ValidaEjercicio(Ejercicio))
            ui->edtMes->setFocus();
        else
            qv::ui::message(func->MensajeError);
        return true;
    }
    if (objeto == ui->edtMes) {
        // Enter on the month is what loads the list; if either period field can't be read, the
        // focus stays.
        if (CargarFacturas()) ui->btnLeerXML->setFocus();
        return true;
    }
    // A number not found sends the clerk to the name list; a name not found leaves the focus where
    // it is.
    for (QComboBox *c : {ui->cbxNumCliente, ui->cbxNomCliente})
        if (objeto == c || objeto == c->lineEdit()) {
            if (ClienteTecleado(c))
                ui->cbxIngreso->setFocus();
            else if (c == ui->cbxNumCliente)
                ui->cbxNomCliente->setFocus();
            return true;
        }
    return QWidget::eventFilter(objeto, evento);
}

// Built anew at each call from the current fields. Ejercicio and Mes are those last read from the
// panel, so callers that depend on fresh typing must read them first, as the load and the save do.
qv::sales::MesVentaExpress TfrmAltaFacCteXML::DatosMes() const {
    qv::sales::MesVentaExpress m;
    m.idEmpresa = dbmAdministrativo->IDEmpresa;
    m.idSucursal = dbmAdministrativo->IDSucursal;
    m.ejercicio = Ejercicio;
    m.mes = Mes;
    m.idMoneda = IDMoneda;
    // A sale booked in dollars is listed with the month's, in its currency.
    m.idMonedaDolares = IDMonedaDolares;
    m.idCtaAnticiposIVA = IDCtaAnticiposIVA;
    m.idCtaAnticiposISR = IDCtaAnticiposISR;
    m.usuario = dbmAdministrativo->NomUsuario;
    return m;
}

// The month's stored invoices, locked, before the rows the clerk adds.
bool TfrmAltaFacCteXML::CargarFacturas() {
    // Both fields are read before anything is cleared, so an unreadable period leaves the present
    // list untouched.
    if (!leeEnteroExpress(ui->edtEjercicio, Ejercicio, leyendo_) || !leeEnteroExpress(ui->edtMes, Mes, leyendo_))
        return false;
    ui->edtNomMes->setText(func->NombreMes(Mes));
    auto *g = ui->grdFacturas;
    const QSignalBlocker b(g);
    // Keeps the title row alone. Grid and filas_ are emptied together, and rows added but not
    // booked go with them.
    g->setRowCount(1);
    filas_.clear();
    for (const FilaVentaExpress &f :
         qv::sales::cargaMesVentaExpress(func->Conexion(), DatosMes(), qv::sales::SerieYUUID::Leidos)) {
        const int r = g->addRow();
        filas_ << f;
        // A stored row carries a day and not a full date, so the date is rebuilt from the period;
        // a day of 0 is shown as the 1st. The UUIDs loaded here also take part in the duplicate
        // check of btnAgregarClick.
        Muestra(r, f, f.serie, f.uuid, QDate(Ejercicio, Mes, std::max(1, f.dia)), true);
    }
    SumaTotal();
    return true;
}

// Writes one row's cells and colour, leaving filas_ to the caller. Serie, UUID and date come as
// arguments because a new row takes them from the file just read and a stored one from its record.
void TfrmAltaFacCteXML::Muestra(int fila, const FilaVentaExpress &f, const QString &serie, const QString &uuid,
                                const QDate &fecha, bool guardada) {
    auto *g = ui->grdFacturas;
    const auto importe = [](Currency v) { return qv::conMascara(v); };
    g->addCheckBox(ColMarca, fila, false);
    // The values start at ColSerie and must follow the order of the grid's titles. The invoice's
    // text is preferred to its number, Descto is written as zero, and a row without an id gets an
    // empty last cell.
    const QStringList t = {serie,
                           f.numFacturaTexto.isEmpty() ? QString::number(f.numFactura) : f.numFacturaTexto,
                           uuid,
                           fecha.toString(QStringLiteral("dd/MM/yyyy")),
                           f.nomCliente,
                           f.nomIngreso,
                           importe(f.subtotal),
                           importe(Currency()),
                           importe(f.iva),
                           importe(f.retIVA),
                           importe(f.retISR),
                           importe(f.ieps),
                           importe(f.total),
                           f.enDolares() ? QStringLiteral("Dlls") : QStringLiteral("M.N."),
                           f.idFactura > 0 ? QString::number(f.idFactura) : QString()};
    g->setRowLook(fila, t, ColSerie, Qt::AlignCenter, guardada ? kRegistrada : QColor(Qt::white));
}

// In pesos: a dollar row at what its entry books it in pesos.
void TfrmAltaFacCteXML::SumaTotal() {
    // Summed from filas_ and not from the cells, so it must be called again after rows are added
    // or removed.
    Currency suma;
    for (const FilaVentaExpress &f : filas_) suma += f.totalEnPesos();
    ui->edtTotalVentas->setText(qv::conMascara(suma));
}

// Empties the panel and forgets the current sale. The income type is left as chosen, so a run of
// invoices of the same type needs it only once.
void TfrmAltaFacCteXML::LimpiarCaptura() {
    for (QLineEdit *e : {ui->edtSerie, ui->edtNumFactura, ui->edtUUID, ui->edtFechaFac, ui->edtRFC, ui->edtSubtotal,
                         ui->edtDescuento, ui->edtIVA, ui->edtRetIVA, ui->edtRetISR, ui->edtIEPS, ui->edtTotal})
        e->clear();
    MuestraCliente(0);
    ui->cbxTipoMoneda->setCurrentIndex(0);
    ui->edtTipoCambio->clear();
    // With no current sale, the recalculations, the customer choice and the add button do nothing
    // with the panel.
    hayActual_ = false;
    // Both flags true is the state of a file just read: btnLeerXMLClick calls this first and fills
    // the fields with setText, so its amounts stand until the clerk types over one.
    tecleados_ = comoArchivo_ = true;
    actual_ = {};
}

// One stamped file into the panel; a file that is no stamped CFDI clears it
// silently, a refused one says why.
void TfrmAltaFacCteXML::btnLeerXMLClick() {
    const QString archivo =
        qv::ui::openFileName(QStringLiteral("Abrir CFDI"), QString(), QStringLiteral("Archivos XML (*.xml)"));
    // Cancelling the dialog keeps the sale already in the panel; from here on it is dropped, even
    // if the new file turns out to be refused.
    if (archivo.isEmpty()) return;
    LimpiarCaptura();
    qv::sales::VentaCFDI v;
    const auto r = lector_.Lee(archivo, dbmAdministrativo->RFCEmpresa, dbmAdministrativo->IDEmpresa, v);
    if (r == qv::sales::LectorVentaCFDI::Rechazada) qv::ui::message(lector_.Mensaje);
    if (r != qv::sales::LectorVentaCFDI::Leida) return;
    actual_ = v;
    hayActual_ = true;
    auto *u = ui.get();
    u->edtSerie->setText(v.serie);
    u->edtNumFactura->setText(v.numFacturaTexto);
    u->edtUUID->setText(v.uuid);
    u->edtFechaFac->setText(v.fecha.toString(QStringLiteral("dd/MM/yyyy")));
    u->edtRFC->setText(v.rfcReceptor);
    MuestraCliente(v.idCliente);
    // k walks the array in step with the fields, so both lists must keep the same order.
    int k = 0;
    for (QLineEdit *e :
         {u->edtSubtotal, u->edtDescuento, u->edtIVA, u->edtRetIVA, u->edtRetISR, u->edtIEPS, u->edtTotal})
        e->setText(
            qv::conMascara(std::array{v.subtotal, v.descuento, v.iva, v.retIVA, v.retISR, v.ieps, v.total}[k++]));
    // Choosing index 1 also shows the rate field through the list's handler.
    if (v.tipoMoneda == QStringLiteral("Dólares")) {
        u->cbxTipoMoneda->setCurrentIndex(1);
        u->edtTipoCambio->setText(v.tipoCambio.toString(4));
    }
    u->cbxIngreso->setFocus();
}

// The name is searched under the chosen major account, so the same name under another account
// isn't taken. 0 means no income is chosen.
int TfrmAltaFacCteXML::IDIngreso() const {
    const QString ingreso = ui->cbxIngreso->currentText().trimmed();
    return ingreso.isEmpty() ? 0 : func->IDSubCuentaPorNombre(IDCtaMayorIngresos, ingreso);
}

// The panel's amounts worked out into `v` and shown: a total typed alone
// broken into subtotal, IVA and the customer's withholdings (none in
// dollars), with IEPS split by the database for an income that carries it
// (also amounts typed without IEPS); the file's amounts as stamped stand.
// False, told, when the split fails or a field holds no amount.
bool TfrmAltaFacCteXML::CalcularImportes(qv::sales::VentaCFDI &v) {
    using namespace qv::sales;
    auto *u = ui.get();
    PanelVentaXML p;
    // Text that is no amount ends the calculation here, before `v` or the panel is changed.
    if (!qv::ui::capturaNumerica(this, [&] {
            p.subtotal = qv::ui::importeDe(u->edtSubtotal);
            p.iva = qv::ui::importeDe(u->edtIVA);
            p.retIVA = qv::ui::importeDe(u->edtRetIVA);
            p.retISR = qv::ui::importeDe(u->edtRetISR);
            p.ieps = qv::ui::importeDe(u->edtIEPS);
            p.total = qv::ui::importeDe(u->edtTotal);
        }))
        return false;
    const int idIngreso = IDIngreso();
    p.totalVacio = u->edtTotal->text().trimmed().isEmpty();
    p.tecleados = tecleados_;
    p.conIEPS = idIngreso > 0 && func->TieneIEPS(idIngreso);
    const QString nomFijo = idIngreso > 0 ? func->NomCuentaFijoPorID(idIngreso) : QString();
    p.gasolina = esGasolinaVentaExpress(nomFijo);
    // The rate comes from the file, as the panel has no field for it.
    p.porcIVA = actual_.porcIVA;
    // Amounts typed stand, but for the IEPS split of an income that carries
    // it when no IEPS is typed; the file's, as stamped, stand whole (a CFDI
    // without IEPS carries none).
    if (tecleados_ && (comoArchivo_ || !(p.conIEPS && !p.gasolina && p.ieps.isZero()))) return true;
    // Withholdings are looked up only for a typed total in M.N. with a known customer, as they
    // depend on the kind of person on each side. Otherwise p.retencion keeps its initial value.
    if (!tecleados_ && u->cbxTipoMoneda->currentIndex() == 0 && actual_.idCliente > 0)
        p.retencion = retencionVentaExpress(
            {QStringLiteral("Pesos"), func->TipoPersonaClienteProveedor(QStringLiteral("Cliente"), actual_.idCliente),
             dbmAdministrativo->TipoPersona, nomFijo});
    // The split is handed in as a function so that the arithmetic itself needs no database. It
    // returns false with the reason in `error`, which comes out below as r.error.
    const ImportesVentaXML r = importesVentaXML(
        p, [idIngreso](Currency porcIVA, Currency iva, Currency total, DesgloseIEPSVenta &d, QString &error) {
            ImportesGasto s;
            if (!CalculoGasto::DesglosaIEPS(idIngreso, porcIVA, iva, total, s, d.porcIEPS, error)) return false;
            d.subtotal = s.Subtotal;
            d.ieps = s.IEPS;
            return true;
        });
    if (!r.error.isEmpty()) {
        qv::ui::message(r.error);
        return false;
    }
    // Nothing was worked out: `v` keeps the caller's amounts and the panel isn't rewritten.
    if (!r.calculado) return true;
    v.subtotal = r.subtotal;
    // The result has no discount of its own, so the file's is dropped and can't remain beside a
    // subtotal it no longer belongs to.
    v.descuento = Currency();
    v.iva = r.iva;
    v.retIVA = r.retIVA;
    v.retISR = r.retISR;
    v.ieps = r.ieps;
    v.porcIEPS = r.porcIEPS;
    v.total = r.total;
    // Discount, withholdings and IEPS are left blank unless above zero, while subtotal, IVA and
    // total show even a zero.
    const auto muestra = [](QLineEdit *e, Currency c, bool vacioSiCero) {
        e->setText(vacioSiCero && !(c > Currency()) ? QString() : qv::conMascara(c));
    };
    muestra(u->edtSubtotal, v.subtotal, false);
    muestra(u->edtDescuento, v.descuento, true);
    muestra(u->edtIVA, v.iva, false);
    muestra(u->edtRetIVA, v.retIVA, true);
    muestra(u->edtRetISR, v.retISR, true);
    muestra(u->edtIEPS, v.ieps, true);
    muestra(u->edtTotal, v.total, false);
    return true;
}

// Turns the panel into a row of filas_. The checks run before anything is added, so a refusal
// leaves list and panel for the clerk to correct.
void TfrmAltaFacCteXML::btnAgregarClick() {
    if (!hayActual_) {
        qv::ui::message(QStringLiteral("Lea primero el archivo XML de la factura."));
        return;
    }
    const QString ingreso = ui->cbxIngreso->currentText().trimmed();
    const int idIngreso = IDIngreso();
    // The subaccount's fixed name is the rate without decimals: a rate of 16.00 looks for "16".
    const int idCtaIVA =
        func->IDSubCuentaPorNomFijo(IDCtaIVAPorCobrar, QString::number(int(actual_.porcIVA.toDouble())));
    // The amounts as the panel holds them: the file's, or what the clerk
    // typed over them (a text that is no amount stops at its field).
    qv::sales::VentaCFDI v = actual_;
    if (!qv::ui::capturaNumerica(this, [&] {
            v.subtotal = qv::ui::importeDe(ui->edtSubtotal);
            v.descuento = qv::ui::importeDe(ui->edtDescuento);
            v.iva = qv::ui::importeDe(ui->edtIVA);
            v.retIVA = qv::ui::importeDe(ui->edtRetIVA);
            v.retISR = qv::ui::importeDe(ui->edtRetISR);
            v.ieps = qv::ui::importeDe(ui->edtIEPS);
            v.total = qv::ui::importeDe(ui->edtTotal);
        }))
        return;
    // Repeated here because the customer or the income may have changed since the total was typed.
    // It must come before the row is built, which takes its amounts from `v`.
    if (!CalcularImportes(v)) return;
    if (!(v.total > Currency())) {
        qv::ui::message(QStringLiteral("Capture correctamente el total de la factura. "));
        ui->edtTotal->setFocus();
        return;
    }
    FilaVentaExpress f;
    QString motivo;
    if (!qv::sales::filaDeVentaCFDI(v, DatosMes(), idIngreso, ingreso, idCtaIVA, f, motivo)) {
        qv::ui::message(motivo);
        return;
    }
    // The file's own currency: its amounts are never taken for another's.
    const int moneda = ui->cbxTipoMoneda->currentIndex();
    // Index 0 is "M.N.". A file in dollars needs index 1 or 2 and one in pesos needs index 0; a
    // file with some other currency text passes both tests.
    if (actual_.tipoMoneda == QStringLiteral("Dólares") && moneda == 0) {
        qv::ui::message(QStringLiteral("La factura está en dólares: elija \"Dlls\" o \"Convertir a Pesos\". "));
        ui->cbxTipoMoneda->setFocus();
        return;
    }
    if (actual_.tipoMoneda == QStringLiteral("Pesos") && moneda > 0) {
        qv::ui::message(QStringLiteral("La factura está en pesos: elija \"M.N.\". "));
        ui->cbxTipoMoneda->setFocus();
        return;
    }
    if (moneda > 0) {
        Currency tipoCambio;
        if (!qv::ui::capturaNumerica(this, [&] { tipoCambio = qv::ui::importeDe(ui->edtTipoCambio); })) return;
        if (moneda == 1) {
            // Booked in dollars: the save charges the customer's dollar
            // account and brings the entry to pesos on its fluctuation.
            if (!(tipoCambio > Currency())) {
                qv::ui::message(QStringLiteral("Debe capturar el tipo de cambio. "));
                ui->edtTipoCambio->setFocus();
                return;
            }
            // The amounts stay in dollars and the rate travels with the row. "Convertir a Pesos",
            // in the other branch, changes the row's amounts instead.
            f.tipoMoneda = QStringLiteral("Dólares");
            f.tipoCambio = tipoCambio;
        } else if (!qv::sales::convierteFilaAPesos(f, tipoCambio, motivo)) {
            qv::ui::message(motivo);
            ui->edtTipoCambio->setFocus();
            return;
        }
    }
    // Gives the last valid day: 2024 and month 2 allow 29. A period that makes no date passes 0
    // days.
    const QDate dia(Ejercicio, Mes, 1);
    // The row number is the one it will have in the grid: with three rows listed, the new one is
    // checked as row 4.
    const QString m =
        qv::sales::revisaCapturaVentaExpress(f, int(filas_.size()) + 1, dia.isValid() ? dia.daysInMonth() : 0, false);
    if (!m.isEmpty()) {
        qv::ui::message(m);
        return;
    }
    // Compares with stored and new rows alike, ignoring case. A row without UUID isn't compared.
    for (const FilaVentaExpress &o : filas_)
        if (!f.uuid.isEmpty() && o.uuid.compare(f.uuid, Qt::CaseInsensitive) == 0) {
            qv::ui::message(QStringLiteral("Ya se encuenta capturado un documento con ese UUID. "));
            return;
        }
    auto *g = ui->grdFacturas;
    const QSignalBlocker b(g);
    const int r = g->addRow();
    filas_ << f;
    // Serie, UUID and date are taken from actual_, so this must come before LimpiarCaptura resets
    // it.
    Muestra(r, f, actual_.serie, actual_.uuid, actual_.fecha, false);
    SumaTotal();
    LimpiarCaptura();
    ui->btnLeerXML->setFocus();
}

// Every new row booked, from the top, each its own unit of work; the first
// refusal stops the run with the rows saved before it kept.
void TfrmAltaFacCteXML::btnGuardarClick() {
    if (!leeEnteroExpress(ui->edtEjercicio, Ejercicio, leyendo_) || !leeEnteroExpress(ui->edtMes, Mes, leyendo_))
        return;
    // The period is checked once for the whole run, before the first row is booked.
    if (!func->ValidaPeriodoAbierto(Ejercicio, Mes)) {
        qv::ui::message(func->MensajeError);
        return;
    }
    qv::sales::GuardadoVentaExpress guardado(DatosMes());
    bool error = false;
    qv::ui::DeferredMessages avisos;
    for (int i = 0; i < filas_.size(); ++i) {
        // A reference and not a copy: the row in filas_ itself must end up as stored, or pressing
        // save again would book it twice.
        FilaVentaExpress &f = filas_[i];
        if (f.guardada()) continue;
        const int fila = i + 1;
        // The withholdings are checked again at the save, since amounts typed by the clerk skip
        // the calculation that derives them. Grid row numbers are one above the list's index
        // because of the title row.
        const QStringList reglas = qv::sales::revisaRetencionVentaExpress(
            {QStringLiteral("Pesos"), func->TipoPersonaClienteProveedor(QStringLiteral("Cliente"), f.idCliente),
             dbmAdministrativo->TipoPersona, func->NomCuentaFijoPorID(f.idCuentaIngreso)},
            f.retIVA, f.retISR, fila);
        QString m = reglas.join(QString());
        // Each step runs only while no message has been set, so Guarda is reached by a row that
        // passed both checks.
        if (m.isEmpty()) m = guardado.Revisa(f, fila);
        if (m.isEmpty() && !guardado.Guarda(f))
            m = guardado.Mensaje + QStringLiteral("Hubo un error al registrar la factura: ") + f.numFacturaTexto +
                QStringLiteral(". No se registró la factura");
        if (!m.isEmpty()) {
            qv::ui::message(m);
            error = true;
            break;
        }
        // Brings the row to the look of a stored one at once, so if a later row fails the grid
        // already tells which were booked.
        ui->grdFacturas->setCell(ColIDFactura, fila, QString::number(f.idFactura));
        for (int c = ColSerie; c < Columnas; ++c) ui->grdFacturas->setCellColor(c, fila, kRegistrada);
    }
    // Gives out the run's messages before the closing one, so the reason for a stop comes ahead of
    // the general result.
    avisos.flush();
    qv::ui::message(error ? QStringLiteral("Hubo un error al guardar las facturas que están en las líneas blancas")
                          : QStringLiteral("Se registraron correctamente las facturas"));
}

void TfrmAltaFacCteXML::btnEliminarSelClick() {
    auto *g = ui->grdFacturas;
    const QSignalBlocker b(g);
    // Goes from the bottom up because removing a row moves those below it; the rows still to visit
    // keep their numbers. Row 0 holds the titles and is left out.
    for (int r = g->rowCount() - 1; r >= 1; --r) {
        // Only rows not saved leave the grid: a stored invoice stays.
        if (!g->isChecked(ColMarca, r) || filas_.value(r - 1).guardada()) continue;
        // Removed from grid and list in the same step, so row r keeps matching filas_[r - 1].
        g->removeRowAt(r);
        filas_.removeAt(r - 1);
    }
    SumaTotal();
}

// Exports the list as it stands, including rows not yet booked.
void TfrmAltaFacCteXML::btnEnviarXLSClick() {
    qv::sales::LibroVentaExpress libro;
    libro.empresa = dbmAdministrativo->NombreCorto;
    // A clock set in func takes the place of the system date, which lets the print date be fixed
    // from outside.
    libro.impresion = func->Reloj ? func->Reloj() : QDate::currentDate();
    libro.ejercicio = Ejercicio;
    libro.mes = Mes;
    libro.filas = filas_;
    QList<QStringList> textos;
    // These four columns are taken as shown, because the grid holds the file's own serie, UUID and
    // full date. Entry r - 1 of textos goes with the same entry of filas_.
    for (int r = 1; r <= int(filas_.size()) && r < ui->grdFacturas->rowCount(); ++r) {
        QStringList t;
        for (int c : {ColSerie, ColNumero, ColUUID, ColFecha}) t << ui->grdFacturas->cell(c, r);
        textos << t;
    }
    qv::sheet::guardaLibro(libro.NombreArchivo(), ElegirLibro,
                           [&libro, &textos](const QString &a) { libro.EscribeReporteXML(a, textos); });
}

namespace {
// Key handed to the customer windows and compared in RecibeCliente, so a customer returned for
// another register is ignored.
const QString kOrigenXML = QStringLiteral("Facturas Clientes Express XML");
}

void TfrmAltaFacCteXML::btnCatalogoClientesClick() {
    qv::sales::abreBusquedaClientesExpress(
        {this, this, kOrigenXML, IDMoneda, QStringLiteral("Pesos"), qv::sales::esEmpresaFletera()});
}

void TfrmAltaFacCteXML::btnAltaClienteClick() {
    qv::sales::abreAltaClienteExpress(
        {this, this, kOrigenXML, IDMoneda, QStringLiteral("Pesos"), qv::sales::esEmpresaFletera()});
}

// Refills the customer lists and leaves both at the first entry, so a caller with a customer
// selected has to show it again.
void TfrmAltaFacCteXML::LlenaClientes() {
    auto *u = ui.get();
    const QSignalBlocker b1(u->cbxNumCliente), b2(u->cbxNomCliente);
    qv::ui::Lista nombres(u->cbxNomCliente), numeros(u->cbxNumCliente);
    // The names, numbers and ids are read by a shared index, so none of them may be sorted or
    // filtered alone.
    func->LlenaClientes(QString(), nombres, numeros, rfcClientes_, idClientes_, ctaClientes_, monClientes_,
                        antClientes_, flucClientes_, dllsClientes_);
    u->cbxNumCliente->setCurrentIndex(0);
    u->cbxNomCliente->setCurrentIndex(0);
}

// Both lists at the customer's entry (the first when it is not listed),
// the sale's customer as it stands.
void TfrmAltaFacCteXML::MuestraCliente(int idCliente) {
    // Entry 0 stands for no customer, so the search starts at 1 and an id of 0 skips it. Only the
    // display changes: actual_ keeps its customer even when the lists fall back to the first
    // entry.
    int indice = 0;
    for (int i = 1; idCliente > 0 && i < idClientes_.count(); ++i)
        if (idClientes_.item(i).toInt() == idCliente) indice = i;
    const QSignalBlocker b1(ui->cbxNumCliente), b2(ui->cbxNomCliente);
    ui->cbxNumCliente->setCurrentIndex(indice);
    ui->cbxNomCliente->setCurrentIndex(indice);
    ui->cbxNomCliente->setToolTip(indice > 0 ? ui->cbxNomCliente->currentText() : QString());
}

// Finds the typed customer and selects it as if picked from the list. When nothing matches, the
// sale's customer is cleared and false is returned.
bool TfrmAltaFacCteXML::ClienteTecleado(QComboBox *lista) {
    const QString t = lista->currentText().trimmed();
    int indice = -1;
    if (lista == ui->cbxNumCliente) {
        // A number must match whole: "3" doesn't find "301".
        for (int i = 1; i < lista->count() && indice < 0; ++i)
            if (lista->itemText(i).trimmed() == t) indice = i;
    } else if (!t.isEmpty()) {
        // A name is tried in full first, ignoring case, and then as a beginning, so a complete
        // short name wins over a longer one that starts with it.
        indice = lista->findText(t, Qt::MatchFixedString);
        if (indice < 0) indice = lista->findText(t, Qt::MatchStartsWith);
    }
    ClienteElegido(std::max(indice, 0));
    return indice > 0;
}

void TfrmAltaFacCteXML::ClienteElegido(int indice) {
    const int id = indice > 0 ? idClientes_.item(indice).toInt() : 0;
    // The order of the tests matters: TomaCliente writes into actual_, so it runs only with a sale
    // read and a real id. In the other cases the customer is wiped, and no earlier one remains
    // behind an empty list.
    if (!hayActual_ || id <= 0 || !TomaCliente(id)) {
        actual_.idCliente = actual_.numCliente = actual_.idCuenta = actual_.idRFC = 0;
        actual_.nomCliente.clear();
        MuestraCliente(0);
        return;
    }
    MuestraCliente(id);
    // A customer billed in dollars switches the sale to "Dlls"; a sale
    // stamped in dollars is not switched to pesos.
    if (monClientes_.item(indice).trimmed() == QStringLiteral("Dólares"))
        ui->cbxTipoMoneda->setCurrentIndex(1);
    else if (actual_.tipoMoneda != QStringLiteral("Dólares"))
        ui->cbxTipoMoneda->setCurrentIndex(0);
}

// The customer's number, name, account and RFC as this company stores them.
bool TfrmAltaFacCteXML::TomaCliente(int idCliente) {
    qv::db::Query q(func->Conexion(), QStringLiteral("SELECT numcliente, nomcliente, idcuentacontable, idrfc FROM "
                                                     "clientes WHERE idcliente = :c AND idempresa = :e"));
    // The company is part of the condition, so an id belonging to another company finds nothing.
    q.bind(QStringLiteral("c"), idCliente).bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.open();
    // Leaves before touching actual_, so a failed search keeps the previous customer whole.
    if (q.eof()) return false;
    actual_.idCliente = idCliente;
    actual_.numCliente = q.field(QStringLiteral("numcliente")).asInteger();
    actual_.nomCliente = q.field(QStringLiteral("nomcliente")).asString();
    // A null account or RFC becomes 0, the same value used for no customer.
    actual_.idCuenta = q.field(QStringLiteral("idcuentacontable")).isNull()
                           ? 0
                           : q.field(QStringLiteral("idcuentacontable")).asInteger();
    actual_.idRFC = q.field(QStringLiteral("idrfc")).isNull() ? 0 : q.field(QStringLiteral("idrfc")).asInteger();
    return true;
}

void TfrmAltaFacCteXML::RecibeCliente(const ClienteDevuelto &c) {
    // Ignores answers meant for another register, answers without a customer, and those arriving
    // when no sale is in the panel.
    if (c.origen != kOrigenXML || c.idCliente <= 0 || !hayActual_) return;
    if (!TomaCliente(c.idCliente)) return;
    // A customer registered just now joins the lists.
    if (idClientes_.indexOf(QString::number(c.idCliente)) < 0) LlenaClientes();
    // Comes after the possible refill, which puts both lists back at their first entry.
    MuestraCliente(c.idCliente);
    ui->cbxIngreso->setFocus();
}
