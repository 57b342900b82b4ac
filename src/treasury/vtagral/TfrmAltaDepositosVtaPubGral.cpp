/*
 * Captures the bank vouchers that collect a period's general-public invoices and hands them to
 * GuardadoDirecto in one save. The bank, year, month and report number fill Estado, which
 * PreparaFicha needs complete before it can propose a voucher number. Vouchers gather in one grid
 * and the invoice balance sits in a cell of the other, and CalculaTotales derives the totals from
 * both. Fields are read leniently while being left and strictly on Enter, on adding and on saving,
 * so Estado and Rango can lag behind the text until a strict read succeeds.
 */
#include "treasury/vtagral/TfrmAltaDepositosVtaPubGral.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "parties/TfrmBusquedaClientes.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Lista.h"
#include "shell/VentanasRegistro.h"
#include "treasury/depositos/CuentasDeposito.h"
#include "treasury/vtagral/CapturaVtaGral.h"
#include "ui_TfrmAltaDepositosVtaPubGral.h"

#include <QCloseEvent>
#include <QShowEvent>

TfrmAltaDepositosVtaPubGral *frmAltaDepositosVtaPubGral = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaDepositosVtaPubGral, frmAltaDepositosVtaPubGral)

using qv::Currency;

namespace {

// Sent with the client search and compared in RecibeCliente, so an answer to some other search is
// ignored.
const QString origenBusqueda = QStringLiteral("Depositos Vta Gral");

// Text that does not match the pattern, or an impossible day such as 31/02/2024, gives an invalid
// QDate. Its year() and month() are 0, so it fails a comparison with 2024 in btnAgregarClick, and
// btnGuardarClick tests isValid().
QDate fechaVtaGral(const QString &t) {
    return QDate::fromString(t.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

// "Rep. Cob" is typed only by the companies that number their collection
// reports themselves; every other follows the month.
bool repCobEditable() {
    // Trimmed and upper-cased so that padding or letter case in the stored key does not change the
    // answer.
    const QString clave = dbmAdministrativo->ClaveEmpresa.trimmed().toUpper();
    return clave == QLatin1String("VAZID") || clave == QLatin1String("REZEVE");
}

}  // namespace

// Connects the signals first and fills the lists afterwards. The window deletes itself on close,
// so nothing may keep using its pointer after that.
TfrmAltaDepositosVtaPubGral::TfrmAltaDepositosVtaPubGral(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmAltaDepositosVtaPubGral>()) {
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    auto *u = ui.get();
    qv::ui::anchoDeImportes(this);
    // activated fires when the user picks an item, not on setCurrentIndex, which is why
    // LimpiaPantalla resets the account fields by hand.
    connect(u->cbxNomBanco, &QComboBox::activated, this, [this] { cbxNomBancoChange(); });
    qv::ui::onEnter(u->cbxNomBanco, [this, u] {
        cbxNomBancoChange();
        if (Estado.IDCuentaBanco > 0) u->edtEjercicio->setFocus();
    });
    connect(u->edtEjercicio, &QLineEdit::editingFinished, this, [this] { edtEjercicioExit(); });
    qv::vtagral::EnterEjercicio(u->edtEjercicio, u->edtMes, [this, u] {
        // A year that is not a whole number stops Enter here, before the exit work.
        qv::ui::enteroDe(u->edtEjercicio);
        edtEjercicioExit();
        return Estado.Ejercicio;
    });
    connect(u->edtMes, &QLineEdit::editingFinished, this, [this] { edtMesExit(false); });
    qv::ui::onEnter(u->edtMes, [this, u] {
        if (u->edtMes->text().trimmed().isEmpty()) return;
        if (!edtMesExit(true)) return;
        (u->edtRepCob->isEnabled() ? static_cast<QWidget *>(u->edtRepCob) : u->edtFecha)->setFocus();
    });
    // With the field disabled the report number comes from the month, and edtMesExit calls
    // PreparaFicha itself; handling it here too would repeat the lookup.
    connect(u->edtRepCob, &QLineEdit::editingFinished, this, [this, u] {
        if (u->edtRepCob->isEnabled()) PreparaFicha();
    });
    qv::ui::onEnter(u->edtFecha, [u] { u->edtValorFicha->setFocus(); });
    // An amount such as 1500 is rewritten with the money mask, while an empty field stays empty
    // instead of turning into a zero. setText does not emit editingFinished, so this does not call
    // itself again.
    connect(u->edtValorFicha, &QLineEdit::editingFinished, this, [u] {
        const Currency v = qv::vtagral::importeVivo(u->edtValorFicha->text());
        if (!u->edtValorFicha->text().trimmed().isEmpty()) u->edtValorFicha->setText(qv::conMascara(v));
    });
    qv::ui::onEnter(u->edtValorFicha, [u] { u->btnAgregar->setFocus(); });
    connect(u->btnAgregar, &QPushButton::clicked, this, [this] { btnAgregarClick(); });
    qv::ui::enterClicks(u->btnAgregar);
    connect(u->btnEliminarDep, &QPushButton::clicked, this, [this] { btnEliminarDepClick(); });
    // Retotals after an edit made directly in the grid, without the excess warning, which would
    // otherwise interrupt the typing.
    connect(u->grdDepositos, &QTableWidget::cellChanged, this, [this] { CalculaTotales(false); });
    for (QLineEdit *e : {u->edtEjercicioFac, u->edtMesIni, u->edtMesFin})
        connect(e, &QLineEdit::editingFinished, this, [this] { edtMesIniFinExit(false); });
    qv::ui::onEnter(u->edtEjercicioFac, [this, u] {
        if (!edtMesIniFinExit(true)) return;
        if (!func->ValidaEjercicio(Rango.ejercicio)) return qv::ui::message(func->MensajeError);
        u->edtMesIni->setFocus();
    });
    qv::ui::onEnter(u->edtMesIni, [u] { u->edtMesFin->setFocus(); });
    qv::ui::onEnter(u->edtMesFin, [u] { u->btnSelFacturas->setFocus(); });
    connect(u->cbxTipoVenta, &QComboBox::currentTextChanged, this, [this](const QString &t) { TipoVenta = t; });
    connect(u->btnSelFacturas, &QPushButton::clicked, this, [this] { btnSelFacturasClick(); });
    qv::ui::enterClicks(u->btnSelFacturas);
    connect(u->btnBuscarClientes, &QPushButton::clicked, this, [this] { btnBuscarClientesClick(); });
    connect(u->btnAgregarCte, &QPushButton::clicked, this, [this] { btnAgregarCteClick(); });
    connect(u->btnGuardar, &QPushButton::clicked, this, [this] { btnGuardarClick(); });
    connect(u->btnLimpiar, &QPushButton::clicked, this, [this] {
        LimpiaPantalla();
        ui->cbxNomBanco->setFocus();
    });
    connect(u->btnSalir, &QPushButton::clicked, this, &QWidget::close);

    PreparaGrids();
    // The ids run parallel to the combo's items: cbxNomBancoChange uses the current index to look
    // up the account, so the two must keep the same order.
    idsCuentas_ = qv::vtagral::LlenaCuentasBanco(u->cbxNomBanco);
    qv::depositos::cargaCuentasFijas(Estado);
    u->cbxTipoVenta->addItems({QStringLiteral("CONTADO"), QStringLiteral("CRÉDITO"), QStringLiteral("TODOS")});
}

// The child fields outlive ui: the unique_ptr is released before the QWidget base deletes its
// children. A field losing focus in that interval could emit editingFinished into a handler that
// dereferences ui, so those connections are cut first.
TfrmAltaDepositosVtaPubGral::~TfrmAltaDepositosVtaPubGral() {
    for (QLineEdit *e : findChildren<QLineEdit *>()) QObject::disconnect(e, nullptr, this, nullptr);
    // The global may already point to a newer window, so it is cleared just when it still refers
    // to this one.
    if (frmAltaDepositosVtaPubGral == this) frmAltaDepositosVtaPubGral = nullptr;
}

// Sets the starting values on the first show. A widget can receive further show events, for
// instance when restored after being minimized, and those must not wipe what was typed.
void TfrmAltaDepositosVtaPubGral::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (mostrado_) return;
    mostrado_ = true;
    ui->edtRepCob->setEnabled(repCobEditable());
    ui->cbxTipoVenta->setCurrentIndex(0);
    // Copied by hand because setCurrentIndex(0) emits no currentTextChanged when item 0 is already
    // current.
    TipoVenta = ui->cbxTipoVenta->currentText();
    // A placeholder that btnGuardarClick refuses, since it requires a date later than 01/01/1900.
    ui->edtFecha->setText(QStringLiteral("01/01/1900"));
    ui->cbxNomBanco->setFocus();
}

void TfrmAltaDepositosVtaPubGral::closeEvent(QCloseEvent *event) {
    QWidget::closeEvent(event);
}

// Both grids start with a header in row 0 and one data row. Cells are addressed column first, then
// row.
void TfrmAltaDepositosVtaPubGral::PreparaGrids() {
    qv::ui::Grid *g = ui->grdDepositos;
    g->clearCells();
    g->setColCount(numColsDepositos);
    g->setRowCount(2);
    g->setFixedRows(1);
    g->setRow(0, {QString(), QStringLiteral("DEPOSITO No."), QStringLiteral("FECHA DEPOSITO"),
                  QStringLiteral("IMPORTE"), QStringLiteral("IDFicha")});
    g->setColWidth(colMarca, 25);
    for (int c : {colNumFicha, colFecha, colImporte}) g->setColWidth(c, 120);
    // Holds the id a voucher receives when saved, so that a later save can send it back with its
    // row.
    g->setColHidden(colIDFicha, true);
    g->addCheckBox(colMarca, 1);
    qv::ui::Grid *f = ui->grdFacturas;
    f->clearCells();
    f->setColCount(3);
    f->setRowCount(2);
    f->setFixedRows(1);
    f->setEditTriggers(QAbstractItemView::NoEditTriggers);
    f->setCell(0, 0, QStringLiteral("DATOS INFORMATIVOS"));
    // Column 0, row 1: the label edtMesIniFinExit rewrites with the chosen months. The balance
    // goes beside it in column 1, row 1, where CalculaTotales reads it.
    f->setCell(0, 1, QStringLiteral("FACTURACION VENTAS PUBLICO EN GRAL MES ()"));
    f->setColWidth(0, 480);
    f->setColWidth(1, 140);
    f->setColHidden(2, true);
}

// Loads the chosen account into Estado. If that fails, the account ids go to 0, which both
// btnAgregarClick and btnGuardarClick refuse.
void TfrmAltaDepositosVtaPubGral::cbxNomBancoChange() {
    auto *u = ui.get();
    u->lblSimbolo->clear();
    const int indice = u->cbxNomBanco->currentIndex();
    // value() gives 0 for an index outside the list, such as the -1 of a combo with no selection.
    if (!qv::depositos::cargaCuentaBanco(Estado, idsCuentas_.value(indice))) {
        Estado.IDCuentaBanco = Estado.IDCuentaFluctuacionBanco = Estado.IDMonedaBanco = 0;
        // Back to true so that, with no account chosen, the save asks for one instead of
        // complaining about the kind of bank.
        Estado.EsBancoFiscal = true;
        return;
    }
    u->lblSimbolo->setText(func->SimboloMoneda(func->TipoMonedaPorID(Estado.IDMonedaBanco)));
    if (!Estado.EsBancoFiscal)
        qv::ui::message(QStringLiteral("Sólo se pueden aplicar los depósitos a Recibos No Fiscales, en este banco"));
}

// Takes the year and month together, since the proposed date and the voucher number depend on
// both.
void TfrmAltaDepositosVtaPubGral::edtEjercicioExit() {
    auto *u = ui.get();
    // Left silently on a text that is not a whole number: Enter and the save
    // read the fields strictly.
    int ejercicio = 0, mes = 0;
    // Both are parsed into locals first, so a bad month cannot leave a new year paired with the
    // old month in Estado.
    if (!qv::vtagral::enteroAlSalir(u->edtEjercicio, ejercicio) || !qv::vtagral::enteroAlSalir(u->edtMes, mes))
        return;
    Estado.Ejercicio = ejercicio;
    Estado.Mes = mes;
    u->edtNomMes->setText(func->NombreMes(Estado.Mes));
    // Year 2024 and month 3 propose 01/03/2024. With an incomplete period the date field keeps its
    // text, because QDate would be invalid and print as an empty string.
    if (Estado.Ejercicio > 1900 && Estado.Mes >= 1 && Estado.Mes <= 12) {
        u->edtFecha->setText(QDate(Estado.Ejercicio, Estado.Mes, 1).toString(QStringLiteral("dd/MM/yyyy")));
        if (!u->edtRepCob->isEnabled()) PreparaFicha();
    }
}

// Stores the month and proposes a report number. `avisa` selects the strict read used by Enter;
// leaving the field uses the silent one. False means Estado.Mes was not touched.
bool TfrmAltaDepositosVtaPubGral::edtMesExit(bool avisa) {
    auto *u = ui.get();
    int mes = 0;
    if (!avisa ? !qv::vtagral::enteroAlSalir(u->edtMes, mes)
               : !qv::ui::capturaNumerica(this, [&] { mes = qv::ui::enteroDe(u->edtMes); }))
        return false;
    Estado.Mes = mes;
    u->edtNomMes->setText(func->NombreMes(Estado.Mes));
    if (u->edtRepCob->isEnabled()) {
        // MAX without GROUP BY returns one row even when nothing matches, with a NULL value, so
        // eof() alone does not reveal a month without reports.
        qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                        QStringLiteral("SELECT MAX(numdeposito) AS n FROM depositos WHERE idempresa = :e AND "
                                       "idsucursal = :s AND idbancocuenta = :b AND ejercicio = :a AND mes = :m"));
        q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa)
            .bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal)
            .bind(QStringLiteral("b"), Estado.IDCuentaBanco)
            .bind(QStringLiteral("a"), Estado.Ejercicio)
            .bind(QStringLiteral("m"), Estado.Mes);
        q.open();
        const int n = q.eof() ? 0 : q.field(QStringLiteral("n")).asInteger();
        // Proposes the highest existing report, not the one after it: 7 stays 7, and anything not
        // positive becomes 1. setText emits no editingFinished, so the voucher number is looked up
        // when the user leaves this field.
        u->edtRepCob->setText(QString::number(n > 0 ? n : 1));
    } else {
        // Must be written before PreparaFicha, which reads the number back from this field. March
        // gives report 3.
        u->edtRepCob->setText(QString::number(Estado.Mes));
        PreparaFicha();
    }
    if (Estado.Ejercicio > 1900 && Estado.Mes >= 1 && Estado.Mes <= 12)
        u->edtFecha->setText(QDate(Estado.Ejercicio, Estado.Mes, 1).toString(QStringLiteral("dd/MM/yyyy")));
    return true;
}

// The next voucher number of the collection report, read without taking it:
// the deposit header and the number are the save's.
// @choice The deposit header is found or created by each voucher's unit of
// work, not when the month is left, so a window closed without saving leaves
// no empty collection report behind.
void TfrmAltaDepositosVtaPubGral::PreparaFicha() {
    auto *u = ui.get();
    // Read as the field is left: the save reads it strictly.
    int numero = 0;
    if (!qv::vtagral::enteroAlSalir(u->edtRepCob, numero)) return;
    Estado.NumDeposito = numero;
    // Account, year, month and report number together identify the deposit. If one is missing, the
    // lookup is skipped and the voucher number shown stays as it was.
    if (Estado.IDCuentaBanco <= 0 || Estado.Ejercicio <= 1900 || Estado.Mes < 1 || Estado.Mes > 12 ||
        Estado.NumDeposito <= 0)
        return;
    Estado.IDDeposito =
        qv::vtagral::IDDepositoDe(Estado.IDCuentaBanco, Estado.Ejercicio, Estado.Mes, Estado.NumDeposito);
    Estado.NumFicha = qv::vtagral::SiguienteFicha(Estado.IDDeposito);
    u->edtNumFicha->setText(QString::number(Estado.NumFicha));
}

// Leaves the header and one blank row, which btnAgregarClick recognizes and reuses. The hidden id
// is blanked too, or the next voucher typed there would inherit the id of a saved one.
void TfrmAltaDepositosVtaPubGral::FilaVacia() {
    qv::ui::Grid *g = ui->grdDepositos;
    g->setRowCount(2);
    for (int c = colNumFicha; c < numColsDepositos; ++c) g->setCell(c, 1, QString());
    g->addCheckBox(colMarca, 1);
}

// Validates the voucher fields before touching the grid, so a refusal leaves the rows as they
// were. Nothing reaches the database here.
void TfrmAltaDepositosVtaPubGral::btnAgregarClick() {
    auto *u = ui.get();
    const QDate fecha = fechaVtaGral(u->edtFecha->text());
    Currency valor;
    if (!qv::ui::capturaNumerica(this, [&] { valor = qv::ui::importeDe(u->edtValorFicha); })) return;
    const auto falla = [](QWidget *w, const char *texto) {
        qv::ui::message(QString::fromUtf8(texto));
        w->setFocus();
    };
    if (Estado.IDCuentaBanco <= 0) return falla(u->cbxNomBanco, "Debe seleccionar una cuenta de banco");
    if (valor <= Currency()) return falla(u->edtValorFicha, "Debe capturar el importe");
    // Compared with the period last stored in Estado: for report year 2024 and month 3, 15/04/2024
    // passes this test and is refused by the next.
    if (fecha.year() != Estado.Ejercicio)
        return falla(u->edtFecha, "La fecha del pago debe de entrar en el mismo año del Reporte de cobranza");
    if (fecha.month() != Estado.Mes)
        return falla(u->edtFecha, "La fecha del pago debe de entrar en el mismo mes del Reporte de cobranza");
    int numFicha = 0;
    if (!qv::ui::capturaNumerica(this, [&] { numFicha = qv::ui::enteroDe(u->edtNumFicha); })) return;
    if (numFicha <= 0) return falla(u->edtNumFicha, "Debe capturarse el número consecutivo de la ficha");
    qv::ui::Grid *g = u->grdDepositos;
    int fila = g->rowCount() - 1;
    bool vacia = true;
    // A row counts as blank when number, date and amount are all empty. Just the last row is
    // tested, so the first voucher fills the blank row and later ones are appended.
    for (int c = colNumFicha; c <= colImporte; ++c) vacia = vacia && g->cell(c, fila).trimmed().isEmpty();
    if (!vacia) fila = g->addRow();
    // Without the blocker each setCell would emit cellChanged and retotal a half-filled row;
    // CalculaTotales runs once after the row is complete.
    const QSignalBlocker b(g);
    g->addCheckBox(colMarca, fila);
    g->setCell(colNumFicha, fila, QString::number(numFicha));
    g->setCell(colFecha, fila, fecha.toString(QStringLiteral("dd/MM/yyyy")));
    g->setCell(colImporte, fila, qv::conMascara(valor));
    CalculaTotales();
    u->edtFecha->setFocus();
    // Counts on from the number used, so several vouchers can be added before saving: after 12 the
    // field offers 13 without another query.
    u->edtNumFicha->setText(QString::number(numFicha + 1));
}

void TfrmAltaDepositosVtaPubGral::btnEliminarDepClick() {
    qv::ui::Grid *g = ui->grdDepositos;
    // Goes from the bottom up because removing a row shifts those below it; going down, the second
    // of two adjacent checked rows would be skipped.
    for (int r = g->rowCount() - 1; r >= 1; --r)
        if (g->isChecked(colMarca, r)) g->removeRowAt(r);
    if (g->rowCount() < 2) FilaVacia();
    CalculaTotales();
}

// Recomputes everything from the two grids, so it can be called at any time and in any order. A
// balance of 1,000.00 with vouchers of 600.00 and 500.00 gives a total of 1,100.00 and a Saldo of
// -100.00.
void TfrmAltaDepositosVtaPubGral::CalculaTotales(bool avisa) {
    auto *u = ui.get();
    TotalDepositos = Currency();
    for (int r = 1; r < u->grdDepositos->rowCount(); ++r)
        TotalDepositos += qv::vtagral::importeVivo(u->grdDepositos->cell(colImporte, r));
    SaldoFacturas = qv::vtagral::importeVivo(u->grdFacturas->cell(1, 1));
    Saldo = SaldoFacturas - TotalDepositos;
    u->edtTotalDepositos->setText(qv::conMascara(TotalDepositos));
    u->edtSaldo->setText(qv::conMascara(Saldo));
    // No warning while the invoice balance is zero, since vouchers may be entered before the
    // invoices are selected. The save still refuses a negative Saldo.
    if (avisa && Saldo < Currency() && SaldoFacturas > Currency())
        qv::ui::message(QStringLiteral("La cantidad de depósito ya superó el saldo de las facturas, verifique"));
}

// Reads the invoice year and both months as a set, leaving Rango unchanged unless all three are
// whole numbers. Whether they are valid periods is checked by btnSelFacturasClick.
bool TfrmAltaDepositosVtaPubGral::edtMesIniFinExit(bool avisa) {
    auto *u = ui.get();
    int ejercicio = 0, mesIni = 0, mesFin = 0;
    if (!avisa) {
        if (!qv::vtagral::enteroAlSalir(u->edtEjercicioFac, ejercicio) ||
            !qv::vtagral::enteroAlSalir(u->edtMesIni, mesIni) || !qv::vtagral::enteroAlSalir(u->edtMesFin, mesFin))
            return false;
    } else if (!qv::ui::capturaNumerica(this, [&] {
                   ejercicio = qv::ui::enteroDe(u->edtEjercicioFac);
                   mesIni = qv::ui::enteroDe(u->edtMesIni);
                   mesFin = qv::ui::enteroDe(u->edtMesFin);
               })) {
        return false;
    }
    Rango.ejercicio = ejercicio;
    Rango.mesIni = mesIni;
    Rango.mesFin = mesFin;
    const QString ini = func->NombreMes(Rango.mesIni).toUpper(), fin = func->NombreMes(Rango.mesFin).toUpper();
    // Months 3 and 3 show a single name; 1 and 3 show both, joined by a dash.
    u->grdFacturas->setCell(0, 1,
                            QStringLiteral("FACTURACION VENTAS PUBLICO EN GRAL MES (") +
                                (Rango.mesIni == Rango.mesFin ? ini : ini + QStringLiteral(" - ") + fin) + u')');
    return true;
}

void TfrmAltaDepositosVtaPubGral::btnSelFacturasClick() {
    auto *u = ui.get();
    // Reset before the checks so that a refused range does not leave the previous range's balance
    // on display.
    u->grdFacturas->setCell(1, 1, QStringLiteral("0.00"));
    if (!edtMesIniFinExit(true)) return;
    if (!func->ValidaEjercicio(Rango.ejercicio)) {
        qv::ui::message(func->MensajeError);
        u->edtEjercicioFac->setFocus();
        return;
    }
    if (!func->ValidaMes(Rango.mesIni))
        return qv::ui::message(func->MensajeError + QStringLiteral(" Seleccione un mes inicial válido. "));
    if (!func->ValidaMes(Rango.mesFin))
        return qv::ui::message(func->MensajeError + QStringLiteral(" Seleccione un mes final válido. "));
    u->grdFacturas->setCell(1, 1, qv::conMascara(qv::vtagral::SaldoFacturasPeriodo(Rango, TipoVenta)));
    CalculaTotales();
}

// show() returns at once, so the chosen client arrives later through RecibeCliente. Origen and
// Receptor therefore have to be set before the window is shown.
void TfrmAltaDepositosVtaPubGral::btnBuscarClientesClick() {
    auto *b = new TfrmBusquedaClientes(this);
    frmBusquedaClientes = b;
    b->Origen = origenBusqueda;
    b->IDMoneda = 1;
    b->Receptor = this;
    b->setWindowTitle(dbmAdministrativo->RazonSocial.toUpper() + QStringLiteral("  -  BÚSQUEDA DE CLIENTES ") +
                      func->SimboloMoneda(QStringLiteral("Pesos")));
    b->setWindowModality(Qt::ApplicationModal);
    b->show();
}

void TfrmAltaDepositosVtaPubGral::RecibeCliente(const ClienteDevuelto &c) {
    if (c.origen != origenBusqueda || c.idCliente <= 0) return;
    // Choosing a client does not exclude it yet; btnAgregarCteClick works from these two members,
    // and the text in edtCliente is for display.
    IDClienteSeleccionado = c.idCliente;
    NomClienteSeleccionado = c.nomCliente;
    ui->edtCliente->setText(QStringLiteral("No. ") + QString::number(c.numCliente) + QStringLiteral(" RFC: ") +
                            c.rfcCliente + u' ' + c.nomCliente);
    ui->btnAgregarCte->setFocus();
}

void TfrmAltaDepositosVtaPubGral::btnAgregarCteClick() {
    if (IDClienteSeleccionado <= 0 || NomClienteSeleccionado.trimmed().isEmpty()) return;
    if (ClientesExcluidos().contains(IDClienteSeleccionado))
        return qv::ui::message(QStringLiteral("El cliente ya está agregado"));
    // Names and ids go to two memos line by line and must be appended together. The save takes its
    // exclusions from the id memo.
    ui->mmoCtes->appendPlainText(NomClienteSeleccionado);
    ui->mmoIDCtes->appendPlainText(QString::number(IDClienteSeleccionado));
}

QList<int> TfrmAltaDepositosVtaPubGral::ClientesExcluidos() const {
    QList<int> ids;
    for (const QString &l : ui->mmoIDCtes->toPlainText().split(u'\n')) {
        // toInt gives 0 for blank or non-numeric text, so the single empty line that an empty memo
        // splits into is dropped and the list comes back empty.
        const int id = l.trimmed().toInt();
        if (id > 0) ids << id;
    }
    return ids;
}

// Runs wholly inside capturaNumerica, so a field that fails a strict read ends the save at that
// point. All the checks come before GuardaFichas; the screen is cleared after a success and kept
// after a failure so the user can retry.
void TfrmAltaDepositosVtaPubGral::btnGuardarClick() {
    auto *u = ui.get();
    qv::ui::capturaNumerica(this, [&] {
        Estado.TipoCambio = qv::ui::tasaDe(u->edtTipoCambio);
        // The amounts are checked strictly before being totalled, and the totals are refreshed
        // before the balance tests that rely on them.
        qv::ui::compruebaNumeros(u->grdDepositos, {colImporte});
        CalculaTotales(false);
        if (!Estado.EsBancoFiscal) {
            qv::ui::message(QStringLiteral("No puede capturar facturas con ese banco"));
            u->cbxNomBanco->setFocus();
            return;
        }
        if (SaldoFacturas < Currency())
            return qv::ui::message(
                QStringLiteral("Debe capturar la información correspondiente, para traer el saldo de las facturas"));
        // Vouchers that exactly match the balance give a Saldo of 0 and pass.
        if (Saldo < Currency())
            return qv::ui::message(
                QStringLiteral("La cantidad de depósito supera el saldo de las facturas, verifique"));
        Estado.FormaPago = QStringLiteral("Ficha");
        Estado.TipoPoliza = QStringLiteral("RC");
        // The deposit and its policy share the number of the collection report.
        Estado.NumDeposito = Estado.NumPoliza = qv::ui::enteroDe(u->edtRepCob);
        if (Estado.NumPoliza <= 0) {
            qv::ui::message(QStringLiteral("El número del reporte de cobranza debe ser mayor a 0"));
            u->edtRepCob->setFocus();
            return;
        }
        // Read again because leaving a field with unreadable text keeps the earlier value in
        // Estado. This must precede ValidaPeriodoAbierto, which has to judge the period on screen.
        Estado.Ejercicio = qv::ui::enteroDe(u->edtEjercicio);
        Estado.Mes = qv::ui::enteroDe(u->edtMes);
        const QDate fecha = fechaVtaGral(u->edtFecha->text());
        if (!fecha.isValid() || fecha <= QDate(1900, 1, 1)) {
            qv::ui::message(QStringLiteral("Debe capturar una fecha válida"));
            u->edtFecha->setFocus();
            return;
        }
        if (!func->ValidaPeriodoAbierto(Estado.Ejercicio, Estado.Mes)) {
            qv::ui::message(func->MensajeError);
            u->edtEjercicio->setFocus();
            return;
        }
        if (Estado.IDCuentaBanco <= 0) return qv::ui::message(QStringLiteral("Debe seleccionar una cuenta de banco"));
        if (!edtMesIniFinExit(true)) return;
        std::vector<qv::vtagral::FichaDirecta> fichas;
        // Grid row of each voucher, parallel to fichas, used to return the ids to the right rows.
        std::vector<int> filas;
        qv::ui::Grid *g = u->grdDepositos;
        for (int r = 1; r < g->rowCount(); ++r) {
            qv::vtagral::FichaDirecta f;
            f.numFicha = qv::ui::enteroDe(g, colNumFicha, r);
            const QString t = g->cell(colFecha, r).trimmed();
            f.fecha = t.isEmpty() ? QDate(1900, 1, 1) : fechaVtaGral(t);
            f.importe = qv::vtagral::importeVivo(g->cell(colImporte, r));
            // 0 for a row without an id; positive for one that received its id in an earlier
            // attempt.
            f.idFicha = g->cell(colIDFicha, r).trimmed().toInt();
            fichas.push_back(f);
            filas.push_back(r);
        }
        qv::vtagral::GuardadoDirecto guardado(Estado, Rango, ClientesExcluidos());
        guardado.fallaEn = fallaEn;
        const bool ok = guardado.GuardaFichas(fichas);
        {
            const QSignalBlocker b(g);
            // Done before looking at ok: after a partly failed save, the vouchers that did get an
            // id keep it in the grid, and the next attempt sends it along.
            for (size_t i = 0; i < fichas.size(); ++i)
                if (fichas[i].idFicha > 0) g->setCell(colIDFicha, filas[i], QString::number(fichas[i].idFicha));
        }
        if (guardado.FichaAjustada)
            qv::ui::message(QStringLiteral("Se modificó el saldo de la última ficha, por el saldo de las facturas"));
        if (!ok) {
            qv::ui::message(guardado.MensajeErrores.trimmed().isEmpty()
                                ? QStringLiteral("Error desconocido. No se guardaron correctamente los depósitos")
                                : guardado.MensajeErrores);
            return;
        }
        qv::ui::message(QStringLiteral("Los depósitos se guardaron correctamente"));
        LimpiaPantalla();
    });
}

// Returns the capture to its starting state but keeps the invoice year, months and sale type, so
// another batch for the same period can follow.
void TfrmAltaDepositosVtaPubGral::LimpiaPantalla() {
    auto *u = ui.get();
    u->cbxNomBanco->setCurrentIndex(0);
    Estado.IDCuentaBanco = Estado.IDCuentaFluctuacionBanco = Estado.IDMonedaBanco = 0;
    Estado.EsBancoFiscal = true;
    u->lblSimbolo->clear();
    for (QLineEdit *e : {u->edtEjercicio, u->edtMes, u->edtNomMes, u->edtRepCob, u->edtNumFicha, u->edtValorFicha,
                         u->edtCliente, u->edtTotalDepositos, u->edtSaldo})
        e->clear();
    u->edtFecha->setText(QStringLiteral("01/01/1900"));
    {
        // Otherwise blanking the cells would trigger CalculaTotales, which would write amounts
        // into the total fields just cleared.
        const QSignalBlocker b(u->grdDepositos);
        FilaVacia();
    }
    u->grdFacturas->setCell(1, 1, QString());
    TotalDepositos = Saldo = SaldoFacturas = Currency();
    IDClienteSeleccionado = 0;
    NomClienteSeleccionado.clear();
    u->mmoCtes->clear();
    u->mmoIDCtes->clear();
}
