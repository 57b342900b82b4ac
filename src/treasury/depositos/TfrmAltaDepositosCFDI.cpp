/*
 * Enters bank deposit vouchers: a header, a stack with a panel for each collection type, and the
 * save. Header handlers write into Estado, which the panels share; CalculaSaldoFicha rereads value
 * and rate, has every panel put its total there and derives the balance. Account and month lead to
 * a deposit record, found or created, under which the vouchers are numbered. The save checks the
 * header, then the panels, settles a remaining difference and writes through GuardadoFicha. After
 * a successful save the lines join the grid and the fields are cleared for the next voucher on the
 * same account and period.
 */
#include "treasury/depositos/TfrmAltaDepositosCFDI.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Numbering.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/sheet/ExcelExport.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Grid.h"
#include "shell/VentanasRegistro.h"
#include "shell/menu/AyudaDocumento.h"
#include "treasury/depositos/CuentasDeposito.h"
#include "treasury/depositos/GuardadoFicha.h"
#include "ui_TfrmAltaDepositosCFDI.h"

#include <QStandardItemModel>

// The window deletes itself on closing, so its destructor resets this pointer; otherwise it would
// point to a destroyed window.
TfrmAltaDepositosCFDI *frmAltaDepositosCFDI = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaDepositosCFDI, frmAltaDepositosCFDI)

using qv::Currency;
using namespace qv::depositos;

namespace {

const QString SeleccioneDep = QStringLiteral("[Seleccione]");

QString montoDeposito(Currency v) {
    return qv::conMascara(v, 2);
}

int enteroDeposito(const QLineEdit *e) {
    return qv::ui::enteroDe(e);
}

}  // namespace

TfrmAltaDepositosCFDI::TfrmAltaDepositosCFDI(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmAltaDepositosCFDI>()) {
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    auto *u = ui.get();
    qv::ui::anchoDeImportes(this);
    // The panels write their totals straight into Estado, so it has to be there before them and
    // for as long as they can react to a signal.
    Paneles.construye(Estado, u->stkPaneles);
    // The stack's first page is the empty one shown while no panel is.
    Paneles.presenta = [u](PanelCobranza *p) {
        if (p)
            u->stkPaneles->setCurrentWidget(p);
        else
            u->stkPaneles->setCurrentIndex(0);
    };
    // The callbacks arrive after the panels are built, so a panel's constructor cannot count on
    // them. This is why the panels test calculaSaldo before calling it.
    for (PanelCobranza *panel : Paneles) {
        u->stkPaneles->addWidget(panel);
        // A panel recomputes the balance through the window, which reads
        // the header and every panel.
        panel->calculaSaldo = qv::ui::conCapturaNumerica(this, [this] { CalculaSaldoFicha(); });
        panel->enfocaTipoCambio = [this] { ui->edtTipoCambio->setFocus(); };
    }
    // activated reports a choice by the user, not a setCurrentIndex. Code that sets a list itself
    // must call the handler too, as FormShow does with the account.
    connect(u->cbxNomBanco, &QComboBox::activated, this, [this] {
        cbxNomBancoChange();
        cbxNomBancoExit();
    });
    connect(u->edtEjercicio, &QLineEdit::editingFinished, this, &TfrmAltaDepositosCFDI::edtEjercicioExit);
    connect(u->edtNumFicha, &QLineEdit::editingFinished, this, &TfrmAltaDepositosCFDI::edtNumFichaExit);
    connect(u->edtValorFicha, &QLineEdit::editingFinished, this,
            qv::ui::conCapturaNumerica(this, [this] { edtValorFichaExit(); }));
    connect(u->edtTipoCambio, &QLineEdit::editingFinished, this,
            qv::ui::conCapturaNumerica(this, [this] { CalculaSaldoFicha(); }));
    connect(u->cbxTipoCobranza, &QComboBox::activated, this, &TfrmAltaDepositosCFDI::cbxTipoCobranzaChange);
    connect(u->cbxTipoCobro, &QComboBox::activated, this, &TfrmAltaDepositosCFDI::cbxTipoCobroChange);
    connect(u->cbxBancoCheque, &QComboBox::activated, this, &TfrmAltaDepositosCFDI::cbxBancoChequeChange);
    // Reading an amount throws on text that is not a number, and the save reads several, its own
    // and the panels'; the wrapper covers the whole click.
    connect(u->btnGuardarFicha, &QPushButton::clicked, this,
            qv::ui::conCapturaNumerica(this, [this] { btnGuardarFichaClick(); }));
    connect(u->btnLimpiar, &QPushButton::clicked, this, &TfrmAltaDepositosCFDI::btnLimpiarClick);
    connect(u->btnHelp, &QPushButton::clicked, this, &TfrmAltaDepositosCFDI::btnHelpClick);
    connect(u->btnExcel, &QPushButton::clicked, this, &TfrmAltaDepositosCFDI::btnExcelClick);
    connect(u->btnSalir, &QPushButton::clicked, this, &QWidget::close);
    connect(u->btnVerUltMovtos, &QPushButton::clicked, this, &TfrmAltaDepositosCFDI::MuestraReporteCobranza);
    connect(u->btnRepCob, &QPushButton::clicked, this,
            [this] { abreDeDeposito(QStringLiteral("TfrmRepCobranza"), QStringLiteral("  -  REPORTE DE COBRANZA")); });
    connect(u->btnEliminarFicha, &QPushButton::clicked, this, [this] {
        abreDeDeposito(QStringLiteral("TfrmModDepositos"),
                       QStringLiteral("  -  ELIMINAR FICHAS DE DEPÓSITOS BANCARIOS"));
    });
    // A replaceable function: btnExcelClick just needs a path from it, and takes an empty one as a
    // cancelled dialog.
    ArchivoExcel = [this](const QString &propuesto) {
        return qv::ui::saveFileName(QString(), propuesto, QStringLiteral("Libro de Excel (*.xlsx)"));
    };

    // Enter, in the order of capture.
    qv::ui::onEnter(u->cbxNomBanco, [this, u] {
        cbxNomBancoChange();
        if (Estado.IDCuentaBanco > 0) u->edtEjercicio->setFocus();
    });
    // An empty year keeps the focus. Otherwise the year is stored before it is validated, because
    // ValidaEjercicio is given Estado.Ejercicio.
    qv::ui::onEnter(u->edtEjercicio, [this, u] {
        if (u->edtEjercicio->text().trimmed().isEmpty()) return;
        edtEjercicioExit();
        if (func->ValidaEjercicio(Estado.Ejercicio))
            u->edtMes->setFocus();
        else
            qv::ui::message(func->MensajeError);
    });
    qv::ui::onEnter(u->edtMes, [this, u] {
        if (u->edtMes->text().trimmed().isEmpty()) return;
        edtMesExit();
        u->edtDia->setFocus();
    });
    qv::ui::onEnter(u->edtNumFicha, [this, u] {
        edtNumFichaExit();
        u->edtDia->setFocus();
    });
    qv::ui::onEnter(u->edtDia, [this, u] {
        edtDiaExit();
        u->edtValorFicha->setFocus();
    });
    // With a value the capture goes on to the collection type. With a blank field and a zero
    // balance it goes to the save button; blank with a balance pending, the focus stays.
    qv::ui::onEnter(u->edtValorFicha, [this, u] {
        qv::ui::capturaNumerica(this, [this, u] {
            edtValorFichaExit();
            if (!u->edtValorFicha->text().trimmed().isEmpty())
                u->cbxTipoCobranza->setFocus();
            else if (Estado.SaldoFicha.isZero())
                u->btnGuardarFicha->setFocus();
        });
    });
    qv::ui::onEnter(u->cbxTipoCobranza, [this, u] {
        cbxTipoCobranzaChange();
        u->cbxTipoCobro->setFocus();
    });
    // Cash has no number, bank or origin account to fill in, so Enter goes straight to the first
    // field of the panel shown; other forms pass through those three fields first.
    qv::ui::onEnter(u->cbxTipoCobro, [this, u] {
        cbxTipoCobroChange();
        if (!esEfectivo(u->cbxTipoCobro->currentText()))
            u->edtNumCobro->setFocus();
        else if (PanelCobranza *p = PanelVisible())
            p->primerCampo()->setFocus();
    });
    qv::ui::enterMovesFocus({u->edtNumCobro, u->cbxBancoCheque});
    qv::ui::onEnter(u->edtNumCtaOrig, [this] {
        if (PanelCobranza *p = PanelVisible()) p->primerCampo()->setFocus();
    });
    // Last, because both steps use the panels, callbacks and fields prepared above.
    FormCreate();
    FormShow();
}

TfrmAltaDepositosCFDI::~TfrmAltaDepositosCFDI() {
    // The field with the focus reports losing it as the window hides in the
    // QWidget destructor, after the voucher state is gone: neither the
    // window's handlers nor its panels' (which read that state) may run then.
    for (QObject *o : findChildren<QObject *>()) {
        // Cuts the connections that have the window as receiver, including the lambdas that use it
        // as context; the next line does the same for each panel. findChildren goes down through
        // all levels, so the fields inside the panels are covered.
        QObject::disconnect(o, nullptr, this, nullptr);
        for (PanelCobranza *p : Paneles) QObject::disconnect(o, nullptr, p, nullptr);
    }
    if (frmAltaDepositosCFDI == this) frmAltaDepositosCFDI = nullptr;
}

// Loads what does not change with the voucher: account, collection, payment and bank lists, the
// fixed ledger accounts and the receipt permission that PanelRecibos checks in valida(). FormShow
// depends on these lists.
void TfrmAltaDepositosCFDI::FormCreate() {
    auto *u = ui.get();
    configuraMovimientos();
    qv::ui::Lista cuentas(u->cbxNomBanco), ids;
    qv::ui::Lista monedas, simbolos, bancos, numeros;
    func->LlenaCuentasBancariasMoneda(cuentas, ids, monedas, simbolos, bancos, numeros, true);
    // Kept in the order of the account list, first entry included, so that the list's index finds
    // the id directly.
    idsCuentas_.clear();
    for (const QString &id : ids.items()) idsCuentas_ << id.toInt();
    qv::ui::Lista cobranzas(u->cbxTipoCobranza), cobros(u->cbxTipoCobro), bancosSAT(u->cbxBancoCheque);
    qv::ui::Lista claves, razones;
    func->LlenaCobranzas(cobranzas, false);
    func->LlenaCobros(cobros);
    // cbxIDBanco runs parallel to the bank names and is read by index in cbxBancoChequeChange.
    func->LlenaBancosSAT(cbxIDBanco, claves, bancosSAT, razones);
    cargaCuentasFijas(Estado);
    Estado.PermiteRecibosFiscal = permiteRecibosFiscal(dbmAdministrativo->ClaveEmpresa);
    u->lblSaldoMN->setVisible(false);
    u->edtSaldoMN->setVisible(false);
    OcultaPaneles();
}

// The newest voucher of the company gives the account and month to go on
// with; with none, today's month and no account.
void TfrmAltaDepositosCFDI::FormShow() {
    auto *u = ui.get();
    const QDate hoy = func->Reloj ? func->Reloj() : QDate::currentDate();
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT idbancocuenta, fecha, numdeposito FROM vista_fichas_deposito "
                                   "WHERE idempresa = :e ORDER BY idficha DESC LIMIT 1"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.open();
    QDate fecha = hoy;
    if (!q.eof()) {
        const int cuenta = q.field(QStringLiteral("idbancocuenta")).asInteger();
        fecha = q.field(QStringLiteral("fecha")).asDate();
        // -1 means that the account is no longer listed and 0 is the entry for no account; in both
        // cases the selection is left alone.
        const int indice = idsCuentas_.indexOf(cuenta);
        if (indice > 0) u->cbxNomBanco->setCurrentIndex(indice);
        q.close();
        // Setting the index does not emit activated, so the account data is loaded by hand.
        cbxNomBancoChange();
    }
    u->edtEjercicio->setText(QString::number(fecha.year()));
    u->edtMes->setText(QString::number(fecha.month()));
    u->edtRepCob->setText(QString::number(fecha.month()));
    Estado.Ejercicio = fecha.year();
    // Month and report number start equal, the rule that BuscaOAltaDepositoVentana enforces.
    Estado.Mes = Estado.NumDeposito = fecha.month();
    // Last day of the month, found by stepping back one day from the first of the next: for
    // February 2024, 01/03/2024 less a day is 29/02/2024.
    Estado.FinMes = QDate(fecha.year(), fecha.month(), 1).addMonths(1).addDays(-1);
    // The day goes in before the voucher is looked up, which asks for it.
    Estado.Dia = fecha.day();
    u->edtDia->setText(QString::number(fecha.day()));
    if (Estado.IDCuentaBanco > 0) PreparaFicha();
    // Set after PreparaFicha, which leaves the date on the first of the month.
    Estado.FechaFicha = fecha;
    u->edtFecha->setText(fecha.toString(QStringLiteral("dd/MM/yyyy")));
    u->cbxNomBanco->setFocus();
    if (u->cbxTipoCobranza->count() > 1) {
        u->cbxTipoCobranza->setCurrentIndex(1);
        // Without an account the panel would be refused with a message as soon as the window
        // opens, so none is shown.
        if (Estado.IDCuentaBanco > 0) MuestraPanelCobranza();
    }
}

void TfrmAltaDepositosCFDI::configuraMovimientos() {
    qv::ui::Grid *g = ui->grdDepositos;
    g->clearCells();
    g->setColCount(10);
    g->setRowCount(2);
    g->setFixedRows(1);
    g->setRow(0, {QStringLiteral("NOMBRE DEL CLIENTE"), QStringLiteral("FACTURA N°"), QStringLiteral("IMPORTE FACTURA"),
                  QStringLiteral("COBRANZA ANTERIOR"), QStringLiteral("IMPORTE COBRADO"),
                  QStringLiteral("SALDO POR COBRAR"), QStringLiteral("TIPO DE COBRO"), QStringLiteral("N°"),
                  QStringLiteral("BANCO"), QStringLiteral("IDDEPOSITO")});
    // Nine widths for ten columns; the last, the deposit id, is hidden.
    const int anchos[] = {180, 70, 70, 70, 70, 70, 70, 40, 85};
    for (int c = 0; c < 9; ++c) g->setColWidth(c, anchos[c]);
    g->setColHidden(9, true);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

// Labels and the peso balance go back to their plain state first, so that changing from a foreign
// currency account to one in pesos, or to none, leaves no symbol behind. The type list is adjusted
// here, but the panel on display is not changed.
void TfrmAltaDepositosCFDI::cbxNomBancoChange() {
    auto *u = ui.get();
    u->lblSimbolo->clear();
    u->lblValorFicha->setText(QStringLiteral("Valor"));
    u->lblSaldoFicha->setText(QStringLiteral("Saldo por aplicar"));
    u->lblSaldoMN->setVisible(false);
    u->edtSaldoMN->setVisible(false);
    // value() gives 0 for an index out of range, such as the -1 of a list with nothing selected,
    // and 0 is treated below as no account.
    cargaCuentaBanco(Estado, idsCuentas_.value(u->cbxNomBanco->currentIndex()));
    u->cbxTipoCobranza->setEnabled(true);
    if (Estado.IDCuentaBanco <= 0) return;
    const QString simbolo = func->TipoMonedaPorID(Estado.IDMonedaBanco) == QLatin1String("Pesos")
                                ? QStringLiteral("$")
                                : QStringLiteral("USD");
    if (!Estado.cuentaEnPesos()) {
        u->lblSimbolo->setText(simbolo);
        u->lblValorFicha->setText(QStringLiteral("Valor ") + simbolo);
        u->lblSaldoFicha->setText(QStringLiteral("Saldo por aplicar ") + simbolo);
        u->lblSaldoMN->setVisible(true);
        u->edtSaldoMN->setVisible(true);
    }
    // An account that is not fiscal takes receipts, so that type is selected; cbxNomBancoExit
    // tells the user when the choice was made by hand.
    if (!Estado.EsBancoFiscal)
        u->cbxTipoCobranza->setCurrentIndex(u->cbxTipoCobranza->findText(QStringLiteral("Recibos")));
}

void TfrmAltaDepositosCFDI::cbxNomBancoExit() {
    if (Estado.IDCuentaBanco > 0 && !Estado.EsBancoFiscal)
        qv::ui::message(QStringLiteral("Solo puede capturar Recibos con este banco"));
}

// FinMes moves only when year and month make a usable date; with a month of 0 or 13 it keeps its
// last value. The IVA percentage is looked up again for the year typed.
void TfrmAltaDepositosCFDI::edtEjercicioExit() {
    Estado.Ejercicio = enteroDeposito(ui->edtEjercicio);
    if (Estado.Ejercicio > 1900 && Estado.Mes >= 1 && Estado.Mes <= 12)
        Estado.FinMes = QDate(Estado.Ejercicio, Estado.Mes, 1).addMonths(1).addDays(-1);
    Estado.PorcIVA = func->PorcentajeAnual(QStringLiteral("IVA"), Estado.Ejercicio);
}

void TfrmAltaDepositosCFDI::edtMesExit() {
    Estado.Mes = enteroDeposito(ui->edtMes);
    // The report number follows the month, since the two must match for the deposit to be found or
    // created.
    ui->edtRepCob->setText(ui->edtMes->text().trimmed());
    if (Estado.Ejercicio > 1900 && Estado.Mes >= 1 && Estado.Mes <= 12)
        Estado.FinMes = QDate(Estado.Ejercicio, Estado.Mes, 1).addMonths(1).addDays(-1);
    PreparaFicha();
}

// The number is counted within Estado.IDDeposito, so the deposit has to be found first.
int TfrmAltaDepositosCFDI::siguienteNumFicha() const {
    // What the save would take now; the save takes the real one in its write.
    return int(qv::db::Numbering::shown(dbmAdministrativo->cnnAdministrativo, QStringLiteral("fichas deposito"),
                                        QStringLiteral("numficha"),
                                        {{QStringLiteral("iddeposito"), Estado.IDDeposito}}));
}

// Warns early about a number already used in this deposit and offers the next one.
void TfrmAltaDepositosCFDI::edtNumFichaExit() {
    Estado.NumFicha = enteroDeposito(ui->edtNumFicha);
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT COUNT(*) AS resultado FROM \"fichas deposito\" WHERE iddeposito = :d "
                                   "AND numficha = :n"));
    q.bind(QStringLiteral("d"), Estado.IDDeposito).bind(QStringLiteral("n"), Estado.NumFicha);
    q.open();
    // COUNT(*) returns a row even when nothing matches, so the field can be read without testing
    // eof().
    if (q.field(QStringLiteral("resultado")).asInteger() == 0) return;
    q.close();
    qv::ui::message(QStringLiteral("Ya se encuentra ese número de ficha"));
    Estado.NumFicha = siguienteNumFicha();
    ui->edtNumFicha->setText(QString::number(Estado.NumFicha));
    ui->edtNumFicha->setFocus();
}

void TfrmAltaDepositosCFDI::edtDiaExit() {
    auto *u = ui.get();
    Estado.Dia = enteroDeposito(u->edtDia);
    Estado.Mes = enteroDeposito(u->edtMes);
    Estado.Ejercicio = enteroDeposito(u->edtEjercicio);
    // The three parts are read again together, since the day depends on the others: day 30 with
    // month 2 gives an invalid date, and the voucher then keeps the date it had.
    const QDate fecha(Estado.Ejercicio, Estado.Mes, Estado.Dia);
    if (Estado.Dia <= 0 || !fecha.isValid()) {
        qv::ui::message(QStringLiteral("Debe seleccionar una fecha válida"));
        return;
    }
    Estado.FechaFicha = fecha;
    u->edtFecha->setText(fecha.toString(QStringLiteral("dd/MM/yyyy")));
    // The rate is shown to cents, and what is shown is what the voucher uses.
    const qv::Rate tc = func->TipoCambioDia(Estado.IDMonedaBanco, fecha);
    // A zero rate leaves the field blank. CalculaSaldoFicha then reads the rate back from this
    // field into Estado.
    u->edtTipoCambio->setText(tc.isZero() ? QString() : qv::conMascara(tc.toCurrency(), 2));
    CalculaSaldoFicha();
}

void TfrmAltaDepositosCFDI::edtValorFichaExit() {
    Estado.ValorFicha = qv::ui::importeDe(ui->edtValorFicha);
    // A blank value is not formatted, because the Enter handler tells a blank field from a typed
    // amount.
    if (!ui->edtValorFicha->text().trimmed().isEmpty()) ui->edtValorFicha->setText(montoDeposito(Estado.ValorFicha));
    CalculaSaldoFicha();
}

// Finds the deposit of this company, branch, account, year and month, or creates it, and leaves
// its id in Estado.IDDeposito. The header is checked from top to bottom; the first fault is
// recorded in Estado, gets the focus and ends the search with false. The message is shown by
// PreparaFicha.
bool TfrmAltaDepositosCFDI::BuscaOAltaDepositoVentana() {
    auto *u = ui.get();
    const auto falla = [this](QWidget *campo, const char *texto) {
        Estado.falla(QString::fromUtf8(texto));
        campo->setFocus();
        return false;
    };
    const int ejercicio = enteroDeposito(u->edtEjercicio), mes = enteroDeposito(u->edtMes),
              numero = enteroDeposito(u->edtRepCob);
    if (Estado.IDCuentaBanco <= 0) return falla(u->cbxNomBanco, "Seleccione la cuenta del banco. ");
    if (ejercicio <= 1900) return falla(u->edtEjercicio, "Capture un ejercicio válido. ");
    if (mes < 1 || mes > 12) return falla(u->edtMes, "Capture un mes válido. ");
    if (u->edtDia->text().trimmed().isEmpty()) return falla(u->edtDia, "Capture el día. ");
    if (numero <= 0) return falla(u->edtRepCob, "Capture un número de reporte válido. ");
    // Month 5 goes with report 5: a different number stops here, before a deposit could be created
    // under it.
    if (numero != mes) return falla(u->edtRepCob, "Debe ser igual el mes y el No. de Rep. de cobranza. ");
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT iddeposito FROM depositos WHERE idempresa = :e AND idsucursal = :s AND "
                                   "ejercicio = :a AND numdeposito = :n AND idbancocuenta = :b AND mes = :m"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa).bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    q.bind(QStringLiteral("a"), ejercicio).bind(QStringLiteral("n"), numero);
    q.bind(QStringLiteral("b"), Estado.IDCuentaBanco).bind(QStringLiteral("m"), mes);
    q.open();
    if (!q.eof()) {
        Estado.IDDeposito = q.field(QStringLiteral("iddeposito")).asInteger();
        return true;
    }
    q.close();
    Estado.IDDeposito = func->AltaDepositos(numero, dbmAdministrativo->IDEmpresa, dbmAdministrativo->IDSucursal,
                                            Estado.IDCuentaBanco, ejercicio, mes);
    // An id of zero or less means that the record was not created.
    if (Estado.IDDeposito > 0) return true;
    Estado.falla(QStringLiteral("Hubo errores en el registro del depósito. "));
    return false;
}

// Ties the header to its deposit record and proposes the voucher number. Old errors are cleared
// first, so that the message shown belongs to this attempt.
void TfrmAltaDepositosCFDI::PreparaFicha() {
    Estado.HayErrores = false;
    Estado.MensajeErrores.clear();
    const bool ok = BuscaOAltaDepositoVentana();
    if (!ok)
        qv::ui::message(Estado.MensajeErrores.trimmed().isEmpty()
                            ? QStringLiteral("No se registró correctamente el depósito")
                            : Estado.MensajeErrores);
    Estado.NumFicha = siguienteNumFicha();
    ui->edtNumFicha->setText(QString::number(Estado.NumFicha));
    const int ejercicio = enteroDeposito(ui->edtEjercicio), mes = enteroDeposito(ui->edtMes);
    if (ejercicio > 1900 && mes >= 1 && mes <= 12) {
        // The first of the month holds the place until a day is entered; edtDiaExit then sets the
        // full date.
        Estado.FechaFicha = QDate(ejercicio, mes, 1);
        ui->edtFecha->setText(Estado.FechaFicha.toString(QStringLiteral("dd/MM/yyyy")));
    }
    // After a failure the focus stays on the field that BuscaOAltaDepositoVentana pointed out.
    if (ok) ui->edtDia->setFocus();
}

PanelCobranza *TfrmAltaDepositosCFDI::PanelVisible() const {
    return Paneles.actual();
}

// Balance and save button go with the panel: with none shown there is nothing to save, and
// CalculaSaldoFicha does not move the focus to a hidden button.
void TfrmAltaDepositosCFDI::OcultaPaneles() {
    Paneles.oculta();
    ui->lblSaldoFicha->setVisible(false);
    ui->edtSaldoFicha->setVisible(false);
    ui->btnGuardarFicha->setVisible(false);
}

// Opens the panel of the selected type once the header can support it. Each failed check returns
// with a message before the panels are touched, so a direct call leaves the display as it was;
// coming from cbxTipoCobranzaChange the panels are already hidden and the empty page stays.
void TfrmAltaDepositosCFDI::MuestraPanelCobranza() {
    auto *u = ui.get();
    if (u->cbxTipoCobranza->currentIndex() <= 0)
        return qv::ui::message(QStringLiteral("Seleccione un tipo de cobranza válido"));
    Estado.TipoCobranza = u->cbxTipoCobranza->currentText().trimmed();
    // Whether a type is admitted depends on the account's currency, so it is asked once that is
    // known; without an account the check further down gives its own message.
    if (Estado.IDMonedaBanco > 0) {
        const QString m = admisionTipo(Estado.TipoCobranza, Estado.cuentaEnPesos());
        if (!m.isEmpty()) return qv::ui::message(m);
    }
    const auto falla = [](QWidget *campo, const char *texto) {
        qv::ui::message(QString::fromUtf8(texto));
        campo->setFocus();
    };
    if (Estado.IDCuentaBanco <= 0) return falla(u->cbxNomBanco, "Seleccione una cuenta de banco válida");
    if (u->edtEjercicio->text().trimmed().isEmpty()) return falla(u->edtEjercicio, "Capture un ejercicio válido. ");
    // Refreshes year, month end and IVA percentage from the field, in case it was changed without
    // leaving it.
    edtEjercicioExit();
    const int mes = enteroDeposito(u->edtMes);
    if (mes < 1 || mes > 12) return falla(u->edtMes, "Capture un mes válido. ");
    Estado.Mes = mes;
    if (u->edtRepCob->text().trimmed().isEmpty())
        return falla(u->edtRepCob, "Capture un número de reporte de cobranza válido. ");
    if (enteroDeposito(u->edtRepCob) <= 0) return falla(u->edtRepCob, "Capture un número de reporte de cob. válido. ");
    Estado.NumDeposito = enteroDeposito(u->edtRepCob);
    OcultaPaneles();
    // muestra() lets the panel catch up with the header; the remission panel, for one, takes the
    // voucher date and reloads its list.
    if (PanelCobranza *p = Paneles.muestra(Estado.TipoCobranza)) p->muestra();
    u->lblSaldoFicha->setVisible(true);
    u->edtSaldoFicha->setVisible(true);
    u->btnGuardarFicha->setVisible(true);
}

void TfrmAltaDepositosCFDI::cbxTipoCobranzaChange() {
    // A voucher of 1,000 with 1,000 already collected has nothing left for another type, so the
    // change is refused and the panel shown stays. While the value is zero the types can be
    // changed freely.
    if (Estado.ValorFicha > Currency() && Estado.SaldoFicha <= Currency())
        return qv::ui::message(QStringLiteral("El saldo de la ficha ya llegó a cero (0)"));
    // Must come before the panels are hidden, because the payment data is stored in the record of
    // the visible one.
    GuardaDatosCobro();
    OcultaPaneles();
    if (ui->cbxTipoCobranza->currentIndex() > 0) MuestraPanelCobranza();
}

// Copies form, number, bank and origin account from the header into the record of the panel shown,
// so that each type keeps its own payment data although the header has one set of fields. With no
// panel, or one without a record, nothing is stored.
void TfrmAltaDepositosCFDI::GuardaDatosCobro() {
    cbxBancoChequeChange();
    PanelCobranza *p = PanelVisible();
    if (!p || !p->datosCobro()) return;
    DatosCobro &d = *p->datosCobro();
    d.formaPago = ui->cbxTipoCobro->currentIndex() > 0 ? ui->cbxTipoCobro->currentText() : QString();
    d.numCobro = enteroDeposito(ui->edtNumCobro);
    d.idBancoSAT = Estado.IDBancoCheque;
    d.numCtaOrig = ui->edtNumCtaOrig->text().trimmed();
}

void TfrmAltaDepositosCFDI::cbxTipoCobroChange() {
    auto *u = ui.get();
    const QString forma = u->cbxTipoCobro->currentText();
    const bool efectivo = esEfectivo(forma);
    for (QWidget *w : {static_cast<QWidget *>(u->edtNumCobro), static_cast<QWidget *>(u->edtNumCtaOrig),
                       static_cast<QWidget *>(u->cbxBancoCheque)})
        w->setEnabled(!efectivo);
    // Cash stops here: its fields are disabled, and neither a bank nor a number is proposed.
    if (efectivo) return;
    for (int i = 0; i < u->cbxBancoCheque->count(); ++i)
        if (u->cbxBancoCheque->itemText(i).trimmed().toUpper() == QLatin1String("BANCO NO IDENTIFICADO")) {
            u->cbxBancoCheque->setCurrentIndex(i);
            break;
        }
    // The index was set by code, which does not emit activated, so the bank id is refreshed
    // explicitly.
    cbxBancoChequeChange();
    // For a transfer the voucher number is proposed as the payment number; the field remains open
    // to typing.
    if (esTransferencia(forma)) u->edtNumCobro->setText(u->edtNumFicha->text());
}

void TfrmAltaDepositosCFDI::cbxBancoChequeChange() {
    const int i = ui->cbxBancoCheque->currentIndex();
    Estado.IDBancoCheque = i > 0 ? cbxIDBanco.item(i).toInt() : 0;
}

// Recalculates from the widgets, so it can be called at any moment. Panels reach it through
// calculaSaldo, and it calls their totales() in turn: a totales() that called calculaSaldo would
// never end.
void TfrmAltaDepositosCFDI::CalculaSaldoFicha() {
    auto *u = ui.get();
    Estado.ValorFicha = qv::ui::importeDe(u->edtValorFicha);
    Estado.TipoCambio = qv::ui::tasaDe(u->edtTipoCambio);
    // Hidden panels count too, because a voucher may be shared among several types.
    for (PanelCobranza *p : Paneles) p->totales();
    // Qualified, since the method of the same name hides the free function that does the
    // arithmetic.
    qv::depositos::CalculaSaldoFicha(Estado);
    u->edtSaldoFicha->setText(montoDeposito(Estado.SaldoFicha));
    u->edtSaldoMN->setText(montoDeposito(Estado.SaldoFichaMN));
    // A zero balance means that the voucher is fully applied, so the focus goes to the save
    // button, provided a panel is open and the button can be used.
    if (Estado.SaldoFicha.isZero() && u->btnGuardarFicha->isVisible() && u->btnGuardarFicha->isEnabled())
        u->btnGuardarFicha->setFocus();
}

void TfrmAltaDepositosCFDI::LimpiaCobranza() {
    for (PanelCobranza *p : Paneles) p->limpia();
    CalculaSaldoFicha();
}

void TfrmAltaDepositosCFDI::btnGuardarFichaClick() {
    auto *u = ui.get();
    Estado.IDAcreedorDiverso = 0;
    Estado.FormaPago = QStringLiteral("Ficha");
    Estado.TipoCambio = qv::ui::tasaDe(u->edtTipoCambio);
    // The header goes to validation largely as typed, so that an empty field can be told from a
    // zero. The first entry of a list is passed as empty text, or its caption would pass for a
    // real account or type.
    EncabezadoFicha h;
    h.banco = u->cbxNomBanco->currentIndex() > 0 ? u->cbxNomBanco->currentText() : QString();
    h.ejercicio = u->edtEjercicio->text();
    h.mes = u->edtMes->text();
    h.repCob = u->edtRepCob->text();
    h.numFicha = u->edtNumFicha->text();
    h.dia = u->edtDia->text();
    h.valor = u->edtValorFicha->text();
    h.valorFicha = qv::ui::importeDe(u->edtValorFicha);
    h.tipoCobranza = u->cbxTipoCobranza->currentIndex() > 0 ? u->cbxTipoCobranza->currentText() : QString();
    h.tipoCobro = u->cbxTipoCobro->currentIndex() > 0 ? u->cbxTipoCobro->currentText() : QString();
    h.numCobro = u->edtNumCobro->text();
    h.indiceBancoOrigen = u->cbxBancoCheque->currentIndex();
    h.bancoOrigen = u->cbxBancoCheque->currentText();
    cbxBancoChequeChange();
    h.idBancoSAT = Estado.IDBancoCheque;
    h.numCtaOrig = u->edtNumCtaOrig->text();
    // The state is brought up to date from the panels before tolerance and header are judged on
    // it.
    for (PanelCobranza *p : Paneles) p->totales();
    // The panel's call stands on the left of the && so that it runs even after an earlier panel
    // has failed; in the other order the remaining panels would not be asked. One refusal is
    // enough to leave the result false.
    for (PanelCobranza *p : Paneles) h.toleranciaValida = p->toleranciaValida() && h.toleranciaValida;
    if (!ValidaEncabezadoFicha(Estado, h)) return qv::ui::message(Estado.MensajeErrores);
    u->edtSaldoFicha->setText(montoDeposito(Estado.SaldoFicha));
    CopiaCobroActual(Estado);
    // The header's payment data also goes to the record of the panel shown
    // (a transfer, or the sub-type of other deposits).
    GuardaDatosCobro();
    if (!Paneles.aceptan([](PanelCobranza &p) { return p.valida(); })) return;

    GuardadoFicha guardado(Estado);
    guardado.guardadores = Paneles.recoge([](PanelCobranza &p) { return p.guardador(); });
    // Appended after the panels' savers, to cover the part of the voucher that they do not.
    guardado.guardadores.push_back(guardadorDiferencia());
    // The remaining balance is asked before the unit of work opens.
    const GuardadoFicha::Saldo saldo = guardado.revisaSaldo();
    if (!saldo.mensaje.isEmpty()) {
        // A message without a question is a refusal. With a question, just Yes goes on to accept
        // the difference; No and Cancel return with nothing written and the capture intact.
        if (!saldo.pregunta) return qv::ui::message(saldo.mensaje);
        if (qv::ui::confirmYesNoCancel(saldo.mensaje) != qv::ui::Answer::Yes) return;
        if (const QString m = guardado.aceptaDiferencia(); !m.isEmpty()) return qv::ui::message(m);
        Estado.CobroDiferencia = Estado.CobroActual;
    }
    const bool ok = guardado.guarda();
    // Messages are shown whether or not the save succeeded. After a failure the fields and rows
    // stay as they were, so the user can correct them and try again.
    for (const QString &m : guardado.mensajes)
        if (!m.trimmed().isEmpty()) qv::ui::message(m);
    if (!ok) return;
    // Before the reset, which sets Estado.IDFicha to zero, the id by which the saved lines are
    // looked up.
    MuestraFichaGuardada();
    PreparaSiguienteFicha();
}

// Clears amounts and payment data but keeps account, period, day, collection type and form of
// payment, ready for the next voucher. The clear button does the same without saving.
void TfrmAltaDepositosCFDI::PreparaSiguienteFicha() {
    auto *u = ui.get();
    for (PanelCobranza *p : Paneles) p->limpia();
    u->cbxTipoCobranza->setEnabled(true);
    u->edtNumCobro->clear();
    u->cbxBancoCheque->setCurrentIndex(0);
    u->edtNumCtaOrig->clear();
    u->edtValorFicha->clear();
    u->edtSaldoFicha->clear();
    Estado.ValorFicha = Estado.DiferenciaGastosND = Estado.SaldoFicha = Currency();
    Estado.IDFicha = 0;
    // One recalculation after everything is empty; the panels do not ask for it themselves when
    // they are cleared.
    CalculaSaldoFicha();
    Estado.NumFicha = siguienteNumFicha();
    u->edtNumFicha->setText(QString::number(Estado.NumFicha));
    // The number was cleared above, so a transfer takes it again, now from the new voucher number.
    if (esTransferencia(u->cbxTipoCobro->currentText())) u->edtNumCobro->setText(u->edtNumFicha->text());
    u->edtDia->setFocus();
}

void TfrmAltaDepositosCFDI::btnLimpiarClick() {
    PreparaSiguienteFicha();
}

// The saved voucher's lines below what the grid already shows, then its total.
void TfrmAltaDepositosCFDI::MuestraFichaGuardada() {
    qv::ui::Grid *g = ui->grdDepositos;
    // The blank row of an empty grid is taken by the first line.
    if (g->rowCount() == 2 && g->cell(0, 1).isEmpty()) g->setRowCount(1);
    func->LlenaRepCobranzaFicha(Estado.IDCuentaBanco, Estado.Ejercicio, Estado.Mes, Estado.NumDeposito, Estado.IDFicha,
                                *g);
    g->scrollToBottom();
}

// "Ver Últimos Movimientos": the whole collection report of the deposit.
void TfrmAltaDepositosCFDI::MuestraReporteCobranza() {
    auto *u = ui.get();
    Estado.HayErrores = false;
    const auto falla = [this](QWidget *campo, const QString &mensaje) {
        Estado.HayErrores = true;
        qv::ui::message(mensaje);
        campo->setFocus();
    };
    // The account is loaded again from the list before it is checked, so the report follows what
    // the header shows.
    cbxNomBancoChange();
    const int ejercicio = enteroDeposito(u->edtEjercicio), mes = enteroDeposito(u->edtMes),
              numero = enteroDeposito(u->edtRepCob);
    if (Estado.IDCuentaBanco <= 0) return falla(u->cbxNomBanco, QStringLiteral("Seleccione la cuenta del banco"));
    if (ejercicio <= 1900) return falla(u->edtEjercicio, QStringLiteral("Capture un ejercicio válido"));
    if (mes < 1 || mes > 12) return falla(u->edtMes, QStringLiteral("Capture un mes válido"));
    if (numero <= 0) return falla(u->edtRepCob, QStringLiteral("Capture un número de reporte válido"));
    qv::ui::Grid *g = u->grdDepositos;
    // Drops the lines on display and keeps the headings, because this report replaces the list
    // where MuestraFichaGuardada adds to it.
    g->setRowCount(1);
    func->LlenaRepCobranza(Estado.IDCuentaBanco, ejercicio, mes, numero, *g);
    g->scrollToBottom();
}

// The voucher list and the collection report open over this window on its
// account and month, with the caller key "Alta Depósitos".
void TfrmAltaDepositosCFDI::abreDeDeposito(const QString &clase, const QString &titulo) {
    auto *u = ui.get();
    // The values travel by field name, and the window to open is named by its class as text. With
    // no account selected the name goes empty instead of the list's caption.
    const QVariantMap campos{
        {QStringLiteral("Origen"), QStringLiteral("Alta Depósitos")},
        {QStringLiteral("CuentaBanco"), u->cbxNomBanco->currentIndex() > 0 ? u->cbxNomBanco->currentText() : QString()},
        {QStringLiteral("Ejercicio"), enteroDeposito(u->edtEjercicio)},
        {QStringLiteral("Mes"), enteroDeposito(u->edtMes)}};
    qv::shell::VentanasRegistro::abreDialogo(
        this, clase, campos, qv::shell::VentanasRegistro::titulo(dbmAdministrativo->RazonSocial, titulo));
}

void TfrmAltaDepositosCFDI::btnHelpClick() {
    // The topic follows the last type accepted for display, which may differ from the one now
    // selected in the list.
    qv::shell::abreDocumentoAyuda(QStringLiteral("TfrmAltaDepositosCFDI"), Estado.TipoCobranza);
}

// The invoice grid, whatever panel is shown; a cancelled dialog writes
// nothing.
void TfrmAltaDepositosCFDI::btnExcelClick() {
    // Year 2024, month 5 and voucher 12 propose "DET. FAC 2024 5-12.xlsx".
    const QString propuesto =
        QStringLiteral("DET. FAC %1 %2-%3.xlsx")
            .arg(ui->edtEjercicio->text().trimmed(), ui->edtMes->text().trimmed(), ui->edtNumFicha->text().trimmed());
    const QString archivo = ArchivoExcel ? ArchivoExcel(propuesto) : QString();
    if (archivo.isEmpty()) return;
    PanelCobranza *facturas = Paneles.deTipo(QStringLiteral("Facturas"));
    // grid() returns a plain widget; without an invoice panel, or if its widget is not a Grid, the
    // pointer is null and nothing is exported.
    const auto *g = facturas ? dynamic_cast<const qv::ui::Grid *>(facturas->grid()) : nullptr;
    if (!g) return;
    // Grid columns 1 to 8 become model columns 0 to 7, with the headings taken from row 0; grid
    // column 0 is left out.
    QStandardItemModel m(0, 8);
    for (int c = 1; c <= 8; ++c) m.setHeaderData(c - 1, Qt::Horizontal, g->cell(c, 0));
    for (int r = 1; r < g->rowCount(); ++r) {
        // A row with nothing in column 1 is treated as blank, such as the empty row of a grid
        // without invoices.
        if (g->cell(1, r).isEmpty()) continue;
        QList<QStandardItem *> fila;
        for (int c = 1; c <= 8; ++c) fila << new QStandardItem(g->cell(c, r));
        // The model takes ownership of the items, so they are freed along with it.
        m.appendRow(fila);
    }
    // A failed export is reported in a box and the window carries on, with the capture untouched.
    try {
        qv::sheet::exportarExcel(archivo, m);
    } catch (const std::exception &ex) {
        qv::ui::errorBox(QString::fromUtf8(ex.what()));
    }
}
