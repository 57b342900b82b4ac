/*
 * Lets the user pick a bank account and a deposit by year, month and number, and type the bank
 * vouchers that make it up. CargarDeposito finds the deposit and fills the grid, each edit runs
 * Totales, and the save and conversion buttons both pass through RevisaDeposito before calling the
 * functions that work on the database. IDDeposito is the key to it all: while it is 0 neither
 * button goes further. The flag llenando_ is raised while code writes into the voucher grid, so
 * those writes are not handled as typing.
 */
#include "treasury/vtagral/TfrmAltaAsignaDepositos.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Lista.h"
#include "shell/VentanasRegistro.h"
#include "treasury/depositos/CuentasDeposito.h"
#include "treasury/depositos/EstadoDeposito.h"
#include "treasury/vtagral/CapturaVtaGral.h"
#include "treasury/vtagral/ConversionDepositos.h"
#include "ui_TfrmAltaAsignaDepositos.h"

#include <QShowEvent>

TfrmAltaAsignaDepositos *frmAltaAsignaDepositos = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaAsignaDepositos, frmAltaAsignaDepositos)

using qv::Currency;

TfrmAltaAsignaDepositos::TfrmAltaAsignaDepositos(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmAltaAsignaDepositos>()) {
    ui->setupUi(this);
    // Closing destroys the window, so the exit button needs nothing but close().
    setAttribute(Qt::WA_DeleteOnClose);
    auto *u = ui.get();
    qv::ui::anchoDeImportes(this);
    // The activated signal comes from a choice by the user, not from setCurrentIndex, so clearing
    // the screen does not run this handler.
    connect(u->cbxNomBanco, &QComboBox::activated, this, [this] { cbxNomBancoChange(); });
    qv::ui::onEnter(u->cbxNomBanco, [this, u] {
        cbxNomBancoChange();
        // The focus moves on only when an account was loaded; otherwise it stays on the list.
        if (IDCuentaBanco > 0 && u->edtEjercicio->isEnabled()) u->edtEjercicio->setFocus();
    });
    // Each number read strictly: on Enter a text that is not a whole number
    // shows its message and leaves the focus on the field; leaving the field
    // keeps the value before it.
    connect(u->edtEjercicio, &QLineEdit::editingFinished, this,
            [this, u] { qv::vtagral::enteroAlSalir(u->edtEjercicio, Ejercicio); });
    qv::vtagral::EnterEjercicio(u->edtEjercicio, u->edtMes, [this, u] {
        Ejercicio = qv::ui::enteroDe(u->edtEjercicio);
        return Ejercicio;
    });
    connect(u->edtMes, &QLineEdit::editingFinished, this, [this, u] {
        if (qv::vtagral::enteroAlSalir(u->edtMes, Mes)) u->edtNomMes->setText(func->NombreMes(Mes));
    });
    qv::ui::onEnter(u->edtMes, [this, u] {
        if (u->edtMes->text().trimmed().isEmpty()) return;
        if (!qv::ui::capturaNumerica(this, [&] { Mes = qv::ui::enteroDe(u->edtMes); })) return;
        u->edtNomMes->setText(func->NombreMes(Mes));
        u->edtRepCob->setFocus();
    });
    connect(u->edtRepCob, &QLineEdit::editingFinished, this,
            [this, u] { qv::vtagral::enteroAlSalir(u->edtRepCob, NumDeposito); });
    qv::ui::onEnter(u->edtRepCob, [this, u] {
        if (!qv::ui::capturaNumerica(this, [&] {
                // An empty field keeps the earlier number here, but the click that follows runs
                // CargarDeposito, which reads the three fields again for itself.
                if (!u->edtRepCob->text().trimmed().isEmpty()) NumDeposito = qv::ui::enteroDe(u->edtRepCob);
            }))
            return;
        u->btnSeleccionar->click();
    });
    connect(u->btnSeleccionar, &QPushButton::clicked, this, [this] { CargarDeposito(); });
    connect(u->grdDepositos, &QTableWidget::cellChanged, this, [this](int fila, int col) {
        // Writing a cell from code raises this signal too. Without the flag, putting the mask on
        // the amount below would call the handler again from within itself.
        if (llenando_) return;
        if (col == colImporte && fila >= 1 && !ui->grdDepositos->cell(colImporte, fila).trimmed().isEmpty()) {
            llenando_ = true;
            // The grid's own cell and setCell take the column first and then the row, while Qt's
            // item and setCurrentCell take the row first. Both orders appear in this file.
            ui->grdDepositos->setCell(
                colImporte, fila, qv::conMascara(qv::vtagral::importeVivo(ui->grdDepositos->cell(colImporte, fila))));
            llenando_ = false;
        }
        Totales();
    });
    // Enter past the last cell of the last line adds a line.
    qv::ui::onEnter(u->grdDepositos, [this, u] {
        // Enter moves to the right as far as the amount, then to the month of the next line,
        // passing over the mark and the voucher number, which is not typed.
        qv::ui::Grid *g = u->grdDepositos;
        if (g->currentRow() == g->rowCount() - 1 && g->currentColumn() >= colImporte)
            AgregaFila();
        else if (g->currentColumn() >= colImporte)
            g->setCurrentCell(g->currentRow() + 1, colMes);
        else
            g->setCurrentCell(g->currentRow(), g->currentColumn() + 1);
    });
    connect(u->btnQuitarLineasFac, &QPushButton::clicked, this, [this] { btnQuitarLineasFacClick(); });
    connect(u->btnGuardar, &QPushButton::clicked, this, [this] { btnGuardarClick(); });
    connect(u->btnRealizarTraspaso, &QPushButton::clicked, this, [this] { btnRealizarTraspasoClick(); });
    connect(u->btnLimpiar, &QPushButton::clicked, this, [this] {
        LimpiarPantalla();
        ui->cbxNomBanco->setFocus();
    });
    connect(u->btnSalir, &QPushButton::clicked, this, &QWidget::close);

    qv::ui::Grid *f = u->grdFichas;
    f->setColCount(5);
    f->setRowCount(2);
    f->setFixedRows(1);
    f->setEditTriggers(QAbstractItemView::NoEditTriggers);
    f->setRow(0, {QString(), QStringLiteral("DEPOSITO No."), QStringLiteral("FECHA"), QStringLiteral("IMPORTE"),
                  QStringLiteral("IDDEPOSITO")});
    f->setColWidth(0, 20);
    for (int c = 1; c <= 3; ++c) f->setColWidth(c, 100);
    f->setColHidden(4, true);
    qv::ui::Grid *g = u->grdDepositos;
    g->setColCount(numCols);
    g->setRowCount(2);
    g->setFixedRows(1);
    g->setRow(0, {QString(), QStringLiteral("FICHA N°"), QStringLiteral("MES"), QStringLiteral("DIA"),
                  QStringLiteral("IMPORTE"), QStringLiteral("IDFICHA")});
    g->setColWidth(colMarca, 20);
    for (int c = colNumFicha; c <= colImporte; ++c) g->setColWidth(c, 100);
    g->setColHidden(colIDFicha, true);
    // The list of ids runs parallel to the entries of the combo box: the id of entry i is
    // idsCuentas_.value(i). Position 0 is treated everywhere as no account.
    idsCuentas_ = qv::vtagral::LlenaCuentasBanco(u->cbxNomBanco);
    u->btnRealizarTraspaso->setEnabled(dbmAdministrativo->BotonTraspaso);
}

TfrmAltaAsignaDepositos::~TfrmAltaAsignaDepositos() {
    // The child widgets are destroyed after this body and after the members, and a field that
    // loses the focus then can still emit editingFinished. Cutting the connections here keeps
    // those lambdas from using members that are gone.
    for (QLineEdit *e : findChildren<QLineEdit *>()) QObject::disconnect(e, nullptr, this, nullptr);
    if (frmAltaAsignaDepositos == this) frmAltaAsignaDepositos = nullptr;
}

void TfrmAltaAsignaDepositos::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // A window gets this event each time it is shown again, and clearing on every one would wipe
    // what the user had typed.
    if (mostrado_) return;
    mostrado_ = true;
    LimpiarPantalla();
    ui->cbxNomBanco->setFocus();
}

// Clears a line, gives it a check box and locks its voucher number, which the window assigns.
// Every caller raises llenando_ first, as the cells written here would otherwise run Totales for
// each one.
void TfrmAltaAsignaDepositos::FilaVacia(int fila) {
    qv::ui::Grid *g = ui->grdDepositos;
    for (int c = colNumFicha; c < numCols; ++c) g->setCell(c, fila, QString());
    g->addCheckBox(colMarca, fila);
    if (auto *it = g->item(fila, colNumFicha)) it->setFlags(it->flags() & ~Qt::ItemIsEditable);
}

void TfrmAltaAsignaDepositos::LimpiarPantalla() {
    auto *u = ui.get();
    {
        const QSignalBlocker b(u->cbxNomBanco);
        u->cbxNomBanco->setCurrentIndex(0);
    }
    for (QLineEdit *e :
         {u->edtEjercicio, u->edtMes, u->edtNomMes, u->edtRepCob, u->edtTotal, u->edtSaldo, u->edtTotalFichas})
        e->clear();
    for (int c = 0; c < 5; ++c) u->grdFichas->setCell(c, 1, QString());
    llenando_ = true;
    // Leaves the heading and one line, the smallest grid the window shows after clearing.
    u->grdDepositos->setRowCount(2);
    FilaVacia(1);
    u->grdDepositos->setCell(colNumFicha, 1, QStringLiteral("1"));
    llenando_ = false;
    // With the id at 0, RevisaDeposito turns down both saving and converting until another deposit
    // is loaded.
    IDDeposito = 0;
    TotalDeposito = TotalFichas = Saldo = Currency();
}

void TfrmAltaAsignaDepositos::cbxNomBancoChange() {
    qv::depositos::EstadoDeposito e;
    ui->lblSimbolo->clear();
    // Set to 0 before the lookup, so that no choice or a failed load leaves no account selected.
    IDCuentaBanco = 0;
    const int i = ui->cbxNomBanco->currentIndex();
    if (i <= 0 || !qv::depositos::cargaCuentaBanco(e, idsCuentas_.value(i))) return;
    IDCuentaBanco = e.IDCuentaBanco;
    EsBancoFiscal = e.EsBancoFiscal;
    ui->lblSimbolo->setText(func->SimboloMoneda(func->TipoMonedaPorID(e.IDMonedaBanco)));
    if (!EsBancoFiscal)
        qv::ui::message(QStringLiteral("Sólo se pueden aplicar los depósitos a Recibos No Fiscales, en este banco"));
}

void TfrmAltaAsignaDepositos::CargarDeposito() {
    auto *u = ui.get();
    {
        const QSignalBlocker b(u->cbxNomBanco);
        const int i = u->cbxNomBanco->currentIndex();
        qv::depositos::EstadoDeposito e;
        // Worked out again from the combo box, because LimpiarPantalla puts the box back to its
        // first entry without touching IDCuentaBanco.
        IDCuentaBanco = i > 0 && qv::depositos::cargaCuentaBanco(e, idsCuentas_.value(i)) ? e.IDCuentaBanco : 0;
    }
    // Read into local variables first: if one of the three texts is not a number, the members keep
    // their values and the deposit on the screen stays as it was.
    int ejercicio = 0, mes = 0, numero = 0;
    if (!qv::ui::capturaNumerica(this, [&] {
            ejercicio = qv::ui::enteroDe(u->edtEjercicio);
            mes = qv::ui::enteroDe(u->edtMes);
            numero = qv::ui::enteroDe(u->edtRepCob);
        }))
        return;
    Ejercicio = ejercicio;
    Mes = mes;
    NumDeposito = numero;
    IDDeposito = qv::vtagral::IDDepositoDe(IDCuentaBanco, Ejercicio, Mes, NumDeposito);
    qv::ui::Grid *g = u->grdDepositos;
    llenando_ = true;
    g->setRowCount(1);
    if (IDDeposito <= 0) {
        llenando_ = false;
        TotalDeposito = Saldo = Currency();
        u->edtTotal->clear();
        u->edtSaldo->clear();
        for (int c = 0; c < 5; ++c) u->grdFichas->setCell(c, 1, QString());
        return;
    }
    // The table name has a space in it and needs the quotes.
    qv::db::Query l(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT idfichacambio, numficha, fecha, importe FROM \"fichas cambios\" "
                                   "WHERE iddeposito = :d ORDER BY idfichacambio"));
    l.bind(QStringLiteral("d"), IDDeposito);
    for (l.open(); !l.eof(); l.next()) {
        const int r = g->addRow();
        FilaVacia(r);
        const QDate f = l.field(QStringLiteral("fecha")).asDate();
        // The last argument is the starting column, so the five values fill the number, month,
        // day, amount and id and leave the check box alone.
        g->setRow(r,
                  {QString::number(l.field(QStringLiteral("numficha")).asInteger()), QString::number(f.month()),
                   QString::number(f.day()), qv::conMascara(l.field(QStringLiteral("importe")).asCurrency()),
                   QString::number(l.field(QStringLiteral("idfichacambio")).asInteger())},
                  colNumFicha);
    }
    if (g->rowCount() < 2) FilaVacia(g->addRow());
    g->setCell(colNumFicha, 1, QStringLiteral("1"));
    llenando_ = false;
    TotalDeposito = func->TotalDeposito(IDDeposito);
    // The deposit's number serves as the day of the month: number 15 of March 2024 shows as
    // 15/03/2024. A number past the end of the month makes an invalid date, which Qt turns into
    // empty text.
    const QDate fecha(Ejercicio, Mes, NumDeposito);
    u->grdFichas->setRow(1,
                         {QString::number(NumDeposito), fecha.toString(QStringLiteral("dd/MM/yyyy")),
                          qv::conMascara(TotalDeposito), QString::number(IDDeposito)},
                         1);
    // Has to be filled before Totales runs, because Totales reads the deposit's total back from
    // this field and not from the member.
    u->edtTotal->setText(qv::conMascara(TotalDeposito));
    Totales();
}

void TfrmAltaAsignaDepositos::AgregaFila() {
    qv::ui::Grid *g = ui->grdDepositos;
    int numero = 0;
    if (!qv::ui::capturaNumerica(this, [&] {
            // Looks from the bottom up for the last line with a number. Lines numbered 1, 2 and
            // blank give 2, so the new line gets 3; with no number at all it gets 1.
            for (int r = g->rowCount() - 1; r >= 1 && numero == 0; --r) numero = qv::ui::enteroDe(g, colNumFicha, r);
        }))
        return;
    llenando_ = true;
    const int r = g->addRow();
    FilaVacia(r);
    g->setCell(colNumFicha, r, QString::number(numero + 1));
    // Proposes the deposit's month, which leaves the day as the next thing to type.
    g->setCell(colMes, r, QString::number(Mes));
    llenando_ = false;
    g->setCurrentCell(r, colDia);
}

void TfrmAltaAsignaDepositos::btnQuitarLineasFacClick() {
    qv::ui::Grid *g = ui->grdDepositos;
    llenando_ = true;
    // Goes from the bottom up, since removing a line shifts those below it and a loop going down
    // would skip the one that moves into its place.
    for (int r = g->rowCount() - 1; r >= 1; --r)
        if (g->isChecked(colMarca, r)) g->removeRowAt(r);
    if (g->rowCount() < 2) FilaVacia(g->addRow());
    g->setCell(colNumFicha, 1, QStringLiteral("1"));
    llenando_ = false;
    Totales();
}

void TfrmAltaAsignaDepositos::Totales() {
    auto *u = ui.get();
    TotalDeposito = qv::vtagral::importeVivo(u->edtTotal->text());
    TotalFichas = Currency();
    for (int r = 1; r < u->grdDepositos->rowCount(); ++r)
        TotalFichas += qv::vtagral::importeVivo(u->grdDepositos->cell(colImporte, r));
    // A deposit of 1,000 with lines of 600 and 300 leaves 100; with lines of 600 and 500 it leaves
    // -100. The sign decides which notice RevisaDeposito shows.
    Saldo = TotalDeposito - TotalFichas;
    u->edtSaldo->setText(qv::conMascara(Saldo));
    u->edtTotalFichas->setText(qv::conMascara(TotalFichas));
}

// Steps shared by the save and the conversion: a deposit with money and
// lines; the notice of where a difference goes.
bool TfrmAltaAsignaDepositos::RevisaDeposito() {
    if (IDDeposito <= 0) {
        qv::ui::message(QStringLiteral("No está seleccionado el depósito anterior"));
        ui->cbxNomBanco->setFocus();
        return false;
    }
    // Both callers run this method inside capturaNumerica, and the strict check of the amounts has
    // to stay within that call. The totals are worked out again after it, so the tests below use
    // the grid as it stands.
    qv::ui::compruebaNumeros(ui->grdDepositos, {colImporte});
    Totales();
    if (TotalDeposito <= Currency()) {
        qv::ui::message(QStringLiteral("El depósito está en ceros, verifique"));
        return false;
    }
    if (TotalFichas <= Currency()) {
        qv::ui::message(QStringLiteral("No ha capturado ninguna ficha para la conversión"));
        return false;
    }
    // A difference is announced but does not stop the work: the method still returns true.
    if (Saldo > Currency()) qv::ui::message(QStringLiteral("La diferencia de más se enviará a Deudores Diversos"));
    if (Saldo < Currency()) qv::ui::message(QStringLiteral("La diferencia se enviará a Acreedores Diversos"));
    return true;
}

void TfrmAltaAsignaDepositos::btnGuardarClick() {
    qv::ui::capturaNumerica(this, [this] {
        if (!RevisaDeposito()) return;
        qv::ui::Grid *g = ui->grdDepositos;
        std::vector<qv::vtagral::LineaCambio> lineas;
        // All the lines are passed, also those without an amount; GuardaFichasCambios keeps those
        // above 0.
        for (int r = 1; r < g->rowCount(); ++r)
            lineas.push_back({qv::ui::enteroDe(g, colNumFicha, r), qv::ui::enteroDe(g, colMes, r),
                              qv::ui::enteroDe(g, colDia, r), qv::ui::importeDe(g, colImporte, r)});
        const QString error = qv::vtagral::GuardaFichasCambios(IDDeposito, Ejercicio, TotalDeposito, lineas);
        // This leaves the lambda before the screen is cleared, so after a refusal the typed lines
        // are still there to correct.
        if (!error.isEmpty()) return qv::ui::message(error);
        qv::ui::message(QStringLiteral("Se guardaron correctamente las fichas"));
        LimpiarPantalla();
    });
}

void TfrmAltaAsignaDepositos::btnRealizarTraspasoClick() {
    qv::ui::capturaNumerica(this, [this] {
        if (!RevisaDeposito()) return;
        // Just the deposit's id is passed, so the conversion works from the stored lines and not
        // from those in the grid.
        const int r = qv::vtagral::RealizaTraspaso(IDDeposito);
        if (r <= 0)
            qv::ui::message(QStringLiteral("Error al convertir las fichas. Error (") + QString::number(r) + u')');
    });
}
