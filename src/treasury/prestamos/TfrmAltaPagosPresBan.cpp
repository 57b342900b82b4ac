/*
 * Captures one month of a bank loan: the payment's breakdown, the bank's lines in a grid and a
 * preview of the accounting entry. Choosing the account, loan, period or number leads to
 * buscaPoliza, which loads the saved entry or clears the capture, so IDPrestamo, Ejercicio and Mes
 * must be set before it runs. Captura gathers fields and grid into one MesPresBan, used alike by
 * the preview, the validation and the save. The split of the capital is not held by the window but
 * by GuardadoPresBan, and has to be emptied or refilled along with the fields.
 */
#include "treasury/prestamos/TfrmAltaPagosPresBan.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/TfuncPrestamos.h"
#include "payments/CargosBanco.h"
#include "payments/RejillaPago.h"
#include "platform/money/AmountText.h"
#include "platform/sheet/ReporteRejilla.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Lista.h"
#include "platform/ui/Modal.h"
#include "shell/VentanasRegistro.h"
#include "treasury/prestamos/PlazoPrestamo.h"
#include "treasury/prestamos/TfrmAltaConceptoPres.h"
#include "treasury/prestamos/TfrmCapitalPres.h"
#include "ui_TfrmAltaPagosPresBan.h"

#include <QComboBox>
#include <QRadioButton>

TfrmAltaPagosPresBan *frmAltaPagosPresBan = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaPagosPresBan, frmAltaPagosPresBan)

using qv::Currency;

// The qv::payments helpers read and write this grid with their own column numbers, so the date
// column and the column count are held equal at compile time. The columns in between are not
// compared here.
static_assert(int(TfrmAltaPagosPresBan::cFecha) == qv::payments::cbFecha &&
              int(TfrmAltaPagosPresBan::cColumnas) == qv::payments::cbColumnas);

namespace {

// Dates up to and including this one count as not given: btnAgregarClick refuses them, and Lineas
// and Captura turn them into a null QDate.
const QDate FechaVaciaPres(1900, 1, 1);
const QString FormatoFechaPres = QStringLiteral("dd/MM/yyyy");

// The descriptions the bank lines' grid offers.
const QStringList &conceptosRejillaPres() {
    static const QStringList c{QStringLiteral("Disposicion Tarjeta Negocios"),
                               QStringLiteral("Pago Tarjeta de Credito Automatico"),
                               QStringLiteral("Cobro Automatico Prestamo"),
                               QStringLiteral("Cred. docto cartera"),
                               QStringLiteral("Pago de capital"),
                               QStringLiteral("Cargo dcto cartera (Capital)"),
                               QStringLiteral("Cargo dcto cartera")};
    return c;
}

// A cell that has no item yet is skipped, so callers write the text first and make it bold
// afterwards.
void negritaPres(qv::ui::Grid *g, int fila, int col) {
    if (auto *i = g->item(fila, col)) {
        QFont f = i->font();
        f.setBold(true);
        i->setFont(f);
    }
}

}  // namespace

TfrmAltaPagosPresBan::TfrmAltaPagosPresBan(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmAltaPagosPresBan>()) {
    ui->setupUi(this);
    // Closing the window deletes it, so it has to be created with new, and no pointer to it may be
    // used after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *u = ui.get();
    ArchivoExcel = [this](const QString &propuesto) {
        return ReporteRejilla::archivoParaGuardar(this, propuesto, QStringLiteral("Libro de Excel (*.xlsx)"),
                                                  QStringLiteral("xlsx"));
    };
    // Qt emits `activated` and `clicked` for the clerk's action, not for setCurrentIndex or
    // setChecked. Code that changes a combo or a term therefore calls the handler itself.
    connect(u->cbxNomBanco, &QComboBox::activated, this, [this] { cbxNomBancoChange(); });
    connect(u->rbCortoPlazo, &QRadioButton::clicked, this, [this] { rgpTipoPlazoClick(); });
    connect(u->rbLargoPlazo, &QRadioButton::clicked, this, [this] { rgpTipoPlazoClick(); });
    connect(u->cbxNomCtaPrestamos, &QComboBox::activated, this, [this] { cbxNomCtaPrestamosChange(); });
    connect(u->cbxConceptoPres, &QComboBox::activated, this, [u] { u->edtImporte->setFocus(); });
    connect(u->btnAgregar, &QPushButton::clicked, this,
            qv::ui::conCapturaNumerica(this, [this] { btnAgregarClick(); }));
    connect(u->btnEliminarLineas, &QPushButton::clicked, this, [this] { btnEliminarLineasClick(); });
    connect(u->btnCalcular, &QPushButton::clicked, this, [this] { btnCalcularClick(); });
    connect(u->btnGuardar, &QPushButton::clicked, this,
            qv::ui::conCapturaNumerica(this, [this] { btnGuardarClick(); }));
    connect(u->btnEliminar, &QPushButton::clicked, this, [this] { btnEliminarClick(); });
    connect(u->btnLimpiar, &QPushButton::clicked, this, [this] { btnLimpiarClick(); });
    connect(u->btnEnviarXLS, &QPushButton::clicked, this, [this] { btnEnviarXLSClick(); });
    connect(u->btnSalir, &QPushButton::clicked, this, &QWidget::close);
    connect(u->btnMasCapital, &QPushButton::clicked, this,
            qv::ui::conCapturaNumerica(this, [this] { btnMasCapitalClick(); }));
    connect(u->btnAgregarConc, &QPushButton::clicked, this, [this] { btnAgregarConcClick(); });
    // The button is hidden but its handler stays in use: the field, grid and loan handlers call
    // btnCalcularClick directly to rebuild the preview.
    u->btnCalcular->hide();

    // Leaving an amount rewrites it with its mask; the breakdown's rebuild the preview.
    for (QLineEdit *e : {u->edtLimCredito, u->edtImporte})
        connect(e, &QLineEdit::editingFinished, this,
                qv::ui::conCapturaNumerica(this, [e] { e->setText(qv::conMascara(qv::ui::importeDe(e))); }));
    for (QLineEdit *e : {u->edtCapital, u->edtIntereses, u->edtComisiones, u->edtIVA, u->edtCredUtiliz, u->edtMasCom})
        connect(e, &QLineEdit::editingFinished, this, qv::ui::conCapturaNumerica(this, [this, e] {
                    e->setText(qv::conMascara(qv::ui::importeDe(e)));
                    btnCalcularClick();
                }));

    // Enter moves on in capture order; the period fields run their step first.
    qv::ui::onEnter(u->cbxNomBanco, [this, u] {
        cbxNomBancoChange();
        u->edtEjercicio->setFocus();
    });
    qv::ui::onEnter(u->edtEjercicio, [this, u] {
        qv::ui::capturaNumerica(this, [this, u] {
            int anio = 0;
            // An unreadable or refused year returns before edtEjercicioExit, so the period in
            // force stays as it was and the focus does not move on.
            if (!qv::ui::enteroDe(u->edtEjercicio, anio)) return;
            func->MensajeError.clear();
            if (!func->ValidaEjercicio(anio)) {
                qv::ui::message(func->MensajeError);
                return;
            }
            edtEjercicioExit();
            u->edtMes->setFocus();
        });
    });
    qv::ui::onEnter(u->edtMes, [this, u] {
        qv::ui::capturaNumerica(this, [this] { edtMesExit(); });
        u->edtNumPoliza->setFocus();
    });
    qv::ui::onEnter(u->cbxNomCtaPrestamos, [this, u] {
        cbxNomCtaPrestamosChange();
        u->edtNumPoliza->setFocus();
    });
    qv::ui::onEnter(u->edtNumPoliza, [this, u] {
        qv::ui::capturaNumerica(this, [this] { edtNumPolizaExit(); });
        u->edtLimCredito->setFocus();
    });
    const QList<QWidget *> cadena{u->edtLimCredito, u->edtFechaLim,    u->edtCapital,    u->edtIntereses,
                                  u->edtComisiones, u->edtIVA,         u->edtCredUtiliz, u->edtMasCom,
                                  u->edtFecha,      u->cbxConceptoPres};
    // Ten widgets give nine links, and the last one, the concept combo, goes on to the amount
    // separately below. `siguiente` is captured by value because the lambda outlives the loop.
    for (int i = 0; i + 1 < cadena.size(); ++i) {
        QWidget *siguiente = cadena[i + 1];
        qv::ui::onEnter(cadena[i], [siguiente] { siguiente->setFocus(); });
    }
    qv::ui::onEnter(u->cbxConceptoPres, [u] { u->edtImporte->setFocus(); });
    qv::ui::onEnter(u->edtImporte, [this, u] {
        // The focus moves to the button only when the amount could be read and rewritten,
        // otherwise it stays on the field.
        if (qv::ui::capturaNumerica(this,
                                    [u] { u->edtImporte->setText(qv::conMascara(qv::ui::importeDe(u->edtImporte))); }))
            u->btnAgregar->setFocus();
    });
    qv::ui::enterClicks(u->btnAgregar);

    // An edit in a cell marks the capture as pending before the totals are rebuilt. While that
    // mark is set, buscaPoliza does not clear the screen for lack of a loan.
    u->grdCargos->setItemDelegate(
        new qv::payments::EditoresCargosBanco(u->grdCargos, this, conceptosRejillaPres(), [this] {
            Pendiente = true;
            grdCargosEditingDone();
        }));
    FormCreate();
}

TfrmAltaPagosPresBan::~TfrmAltaPagosPresBan() = default;

void TfrmAltaPagosPresBan::FormCreate() {
    auto *u = ui.get();
    {
        // The names go straight into the combo and the ids into a list filled in step with it, so
        // IDsBanco shares the combo's index. cbxNomBancoChange relies on that and takes index 0 as
        // no account.
        qv::ui::Lista display(u->cbxNomBanco), ids, monedas, simbolos, bancos, cuentas;
        func->LlenaCuentasBancariasMoneda(display, ids, monedas, simbolos, bancos, cuentas, true);
        IDsBanco = ids.items();
    }
    llenaConceptos();
    // The date comes from func->Reloj when one is set, and from the system otherwise.
    const QDate hoy = func->Reloj ? func->Reloj() : QDate::currentDate();
    u->edtEjercicio->setText(QString::number(hoy.year()));
    u->edtMes->setText(QString::number(hoy.month()));

    qv::ui::Grid *g = u->grdCargos;
    g->setColCount(cColumnas);
    g->setRowCount(2);
    g->setFixedRows(1);
    g->setRow(0, {QString(), QStringLiteral("FECHA"), QStringLiteral("CARGOS DEL MES "), QStringLiteral("CARGOS"),
                  QStringLiteral("ABONOS")});
    const int anchos[] = {20, 80, 230, 90, 90};
    for (int c = 0; c < cColumnas; ++c) {
        g->setColWidth(c, anchos[c]);
        negritaPres(g, 0, c);
    }
    g->addCheckBox(0, 1, false);

    qv::ui::Grid *v = u->grdConta;
    v->setColCount(7);
    // Rows 0 to 2 are the title, a blank and the headings, so entries start at row 3. Columns 0 to
    // 2 are the left half, column 3 is the gap and columns 4 to 6 are the right half;
    // btnCalcularClick writes by these positions.
    v->setRowCount(4);
    v->setFixedRows(3);
    v->setCell(0, 0, QStringLiteral("CONTABILIDAD"));
    v->setRow(2, {QStringLiteral("NOMBRE DE CUENTA"), QStringLiteral("CARGO"), QStringLiteral("ABONO"), QString(),
                  QStringLiteral("NOMBRE DE CUENTA"), QStringLiteral("CARGO"), QStringLiteral("ABONO")});
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const int anchosConta[] = {205, 90, 90, 50, 205, 90, 90};
    for (int c = 0; c < 7; ++c) {
        v->setColWidth(c, anchosConta[c]);
        negritaPres(v, 2, c);
    }
    negritaPres(v, 0, 0);
    for (qv::ui::Grid *x : {g, v}) {
        x->horizontalHeader()->setVisible(false);
        x->verticalHeader()->setVisible(false);
        x->verticalHeader()->setDefaultSectionSize(22);
    }
}

// Combo and types are refilled together because a concept's movement type is found in
// TiposMovConcepto at the combo's index.
void TfrmAltaPagosPresBan::llenaConceptos() {
    qv::ui::Lista conceptos(ui->cbxConceptoPres), tipos;
    func->LlenaConceptosPrestamo(conceptos, tipos);
    TiposMovConcepto = tipos.items();
}

void TfrmAltaPagosPresBan::btnMasCapitalClick() {
    TfrmCapitalPres d(this);
    d.Origen = QStringLiteral("Alta Pagos Prestamos");
    // The dialog starts from the capital now on the field. Its total comes back through
    // CapitalCapturado, not through a return value.
    d.CapitalCapturado = qv::ui::importeDe(ui->edtCapital);
    qv::ui::showModal(d);
}

void TfrmAltaPagosPresBan::CapitalCapturado(Currency total) {
    ui->edtCapital->setText(qv::conMascara(total));
    // setText does not emit editingFinished, so the preview has to be rebuilt here.
    btnCalcularClick();
}

void TfrmAltaPagosPresBan::btnAgregarConcClick() {
    TfrmAltaConceptoPres d(this);
    d.Origen = QStringLiteral("Alta Pagos Prestamos");
    qv::ui::showModal(d);
}

// The list is read again so that the new concept brings its type with it. It is then selected by
// its trimmed name; when no entry matches, the combo stays as the refill left it.
void TfrmAltaPagosPresBan::ConceptoAgregado(const QString &nombre) {
    llenaConceptos();
    for (int i = 0; i < ui->cbxConceptoPres->count(); ++i)
        if (ui->cbxConceptoPres->itemText(i).trimmed() == nombre.trimmed()) {
            ui->cbxConceptoPres->setCurrentIndex(i);
            break;
        }
}

void TfrmAltaPagosPresBan::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // A window gets this event each time it is shown again, and FormShow would then wipe the
    // capture, so it runs the first time only.
    if (mostrado_) return;
    mostrado_ = true;
    FormShow();
}

// The order matters: the fields are cleared and the term's list filled first, then edtMesExit
// takes the period, proposes a number and runs the search.
void TfrmAltaPagosPresBan::FormShow() {
    IDPoliza = 0;
    GuardadoPresBan::VaciaDesgloseCapital();
    LimpiaDatos();
    ui->rbCortoPlazo->setChecked(true);
    rgpTipoPlazoClick();
    qv::ui::capturaNumerica(this, [this] { edtMesExit(); });
    ui->cbxNomBanco->setFocus();
}

void TfrmAltaPagosPresBan::cbxNomBancoChange() {
    auto *u = ui.get();
    // Both ids are dropped first, so that no path below goes on with the loan of the account
    // chosen before.
    IDPrestamo = IDCuentaPrestamo = 0;
    const int i = u->cbxNomBanco->currentIndex();
    IDCuentaBanco = i > 0 && i < IDsBanco.size() ? IDsBanco.at(i).toInt() : 0;
    Banco = i > 0 ? u->cbxNomBanco->currentText() : QString();
    int cuentaPrestamo = 0;
    if (IDCuentaBanco > 0) {
        const QVector<PrestamoBanco> v = GuardadoPresBan::Prestamos(IDCuentaBanco);
        // An account with two loans leaves the choice to the clerk.
        if (v.size() == 1) {
            IDPrestamo = v.first().idPrestamo;
            cuentaPrestamo = v.first().idCuentaPrestamo;
        }
    }
    if (cuentaPrestamo <= 0) {
        // Without exactly one loan the combo returns to its placeholder. The search then runs with
        // no loan, which clears the capture unless something is pending.
        u->cbxNomCtaPrestamos->setCurrentIndex(0);
        NomCuentaPrestamo.clear();
        qv::ui::capturaNumerica(this, [this] { buscaPoliza(); });
        btnCalcularClick();
        return;
    }
    // The wanted subaccount travels in a local because rgpTipoPlazoClick, run for each term tried,
    // sets IDCuentaPrestamo to 0. IDsSubCtaPres is passed by reference and refilled by that same
    // call.
    const int j = PlazoPrestamo::EligePlazoDeCuenta(
        u->rbCortoPlazo, u->rbLargoPlazo, [this] { rgpTipoPlazoClick(); }, IDsSubCtaPres, cuentaPrestamo);
    if (j <= 0) return;
    u->cbxNomCtaPrestamos->setCurrentIndex(j);
    cbxNomCtaPrestamosChange();
}

void TfrmAltaPagosPresBan::rgpTipoPlazoClick() {
    IDsSubCtaPres = PlazoPrestamo::LlenaSubCuentas(ui->cbxNomCtaPrestamos, ui->rbLargoPlazo->isChecked());
    // The refill puts the combo back on the placeholder, so the subaccount chosen under the other
    // term no longer holds.
    IDCuentaPrestamo = 0;
}

// The loan of the two accounts; a new one is recorded by the month's save.
void TfrmAltaPagosPresBan::cbxNomCtaPrestamosChange() {
    auto *u = ui.get();
    const int i = u->cbxNomCtaPrestamos->currentIndex();
    IDCuentaPrestamo = i > 0 && i < IDsSubCtaPres.size() ? IDsSubCtaPres.at(i).toInt() : 0;
    NomCuentaPrestamo = IDCuentaPrestamo > 0 ? u->cbxNomCtaPrestamos->currentText() : QString();
    const QVector<PrestamoBanco> v = GuardadoPresBan::Prestamos(IDCuentaBanco, IDCuentaPrestamo);
    // The query above also runs with no subaccount chosen, and its rows are ignored then. A pair
    // of accounts without a loan leaves 0.
    IDPrestamo = IDCuentaPrestamo > 0 && !v.isEmpty() ? v.first().idPrestamo : 0;
    qv::ui::capturaNumerica(this, [this] { buscaPoliza(); });
    btnCalcularClick();
}

// False means only that the year or the month is not a number. Month 13 returns true: Ejercicio
// and Mes are stored but the dates stay as they were, so callers check the range themselves.
bool TfrmAltaPagosPresBan::periodo() {
    auto *u = ui.get();
    int anio = 0, mes = 0;
    if (!qv::ui::enteroDe(u->edtEjercicio, anio) || !qv::ui::enteroDe(u->edtMes, mes)) return false;
    // Both fields are read before either is stored, so an unreadable month does not leave a new
    // year beside the old month.
    Ejercicio = anio;
    Mes = mes;
    if (Mes < 1 || Mes > 12 || Ejercicio < 1900) return true;
    // The entry is dated on the month's last day: for February 2024, 1 February plus a month is 1
    // March, less a day is 29 February.
    FechaPoliza = QDate(Ejercicio, Mes, 1).addMonths(1).addDays(-1);
    u->edtFechaPol->setText(FechaPoliza.toString(FormatoFechaPres));
    u->edtFecha->setText(QDate(Ejercicio, Mes, 1).toString(FormatoFechaPres));
    return true;
}

void TfrmAltaPagosPresBan::edtEjercicioExit() {
    if (!periodo()) return;
    // The proposed number is kept in NumMostrado as well as shown, and Captura hands it to the
    // save beside the number finally typed. It has to be on the field before buscaPoliza, which
    // reads it from there.
    NumMostrado = Mes >= 1 && Mes <= 12 ? GuardadoPresBan::NumeroPropuesto(Ejercicio, Mes) : 1;
    ui->edtNumPoliza->setText(QString::number(NumMostrado));
    buscaPoliza();
}

void TfrmAltaPagosPresBan::edtMesExit() {
    edtEjercicioExit();
}

// Unlike a change of period, this keeps the number the clerk typed and searches for it without
// proposing another.
void TfrmAltaPagosPresBan::edtNumPolizaExit() {
    if (periodo()) buscaPoliza();
}

// The month's saved entry of the loan with the number shown is loaded;
// with no loan and nothing pending the capture is cleared.
void TfrmAltaPagosPresBan::buscaPoliza() {
    int numero = 0;
    if (!qv::ui::enteroDe(ui->edtNumPoliza, numero)) return;
    NumPoliza = numero;
    if (IDPrestamo > 0) {
        IDPoliza = GuardadoPresBan::BuscaPoliza(Ejercicio, Mes, NumPoliza, IDPrestamo);
        // This also runs when no entry was found: it empties the screen and, through LimpiaDatos,
        // shows the loan's credit limit.
        ConsultaPoliza();
    } else if (!Pendiente) {
        IDPoliza = 0;
        LimpiaDatos();
    }
}

void TfrmAltaPagosPresBan::ConsultaPoliza() {
    auto *u = ui.get();
    LimpiaDatos();
    GuardadoPresBan::VaciaDesgloseCapital();
    if (IDPoliza <= 0) return;
    MesPresBan m;
    if (!GuardadoPresBan::Consulta(IDPoliza, IDPrestamo, m)) return;
    Cargado = m;
    const CapturaPresBan &c = m.captura;
    const auto pon = [](QLineEdit *e, Currency v) {
        // A zero amount leaves its field blank. For the credit limit that keeps the loan's own
        // figure, which LimpiaDatos has already written.
        if (v > Currency()) e->setText(qv::conMascara(v));
    };
    pon(u->edtLimCredito, m.limiteCredito);
    pon(u->edtCapital, c.capital);
    pon(u->edtIntereses, c.intereses);
    pon(u->edtComisiones, c.comisiones);
    pon(u->edtIVA, c.iva);
    pon(u->edtCredUtiliz, c.utilizado);
    pon(u->edtMasCom, c.masComisiones);
    // A loan with no payment deadline shows none.
    u->edtFechaLim->setText(qv::payments::textoFechaCargo(c.vencimiento));
    // Captura takes the split from GuardadoPresBan, so a loaded month has to put its own there or
    // it would be saved without it.
    GuardadoPresBan::GuardaDesgloseCapital(c.desglose);
    qv::ui::Grid *g = u->grdCargos;
    // One row is the heading alone. The loaded lines go below it, and a month without lines gets
    // the blank row back.
    g->setRowCount(1);
    for (const LineaBancoPres &l : c.lineas)
        qv::payments::agregaLineaCargo(g, l.fecha, l.descripcion, l.cargos, l.abonos);
    if (g->rowCount() < 2) qv::payments::filaVaciaCargos(g);
    grdCargosEditingDone();
    // The flags come last because LimpiaDatos resets them on the way in. From here Captura starts
    // from Cargado, and nothing is pending since the screen matches what was read.
    EnModificacion = true;
    Pendiente = false;
    u->btnEliminar->show();
    u->btnGuardar->setText(QStringLiteral("Modificar"));
    bloquea(true);
}

// A loaded month keeps its account, loan and period: its save replaces it
// where it is, and "Limpiar pantalla" frees them.
void TfrmAltaPagosPresBan::bloquea(bool bloqueado) {
    auto *u = ui.get();
    for (QWidget *w : std::initializer_list<QWidget *>{u->cbxNomBanco, u->rgpTipoPlazo, u->cbxNomCtaPrestamos,
                                                       u->edtEjercicio, u->edtMes, u->edtNumPoliza})
        w->setEnabled(!bloqueado);
}

void TfrmAltaPagosPresBan::btnAgregarClick() {
    auto *u = ui.get();
    // Date and amount are read before the checks because the combo handlers run below can reach
    // LimpiaDatos, which empties the amount and resets the date.
    const QDate fecha = qv::payments::fechaCargoDe(u->edtFecha->text());
    const Currency importe = qv::ui::importeDe(u->edtImporte);
    const auto rechaza = [](const QString &m, QWidget *foco) {
        qv::ui::message(m);
        foco->setFocus();
    };
    // A missing id is first looked for again in what the combo shows, and the clerk is asked only
    // if that gives none.
    if (IDCuentaBanco <= 0) cbxNomBancoChange();
    if (IDCuentaBanco <= 0) return rechaza(QStringLiteral("Debe seleccionar una cuenta de banco"), u->cbxNomBanco);
    if (IDCuentaPrestamo <= 0) cbxNomCtaPrestamosChange();
    if (IDCuentaPrestamo <= 0)
        return rechaza(QStringLiteral("Debe seleccionar una cuenta de préstamos"), u->cbxNomCtaPrestamos);
    if (fecha <= FechaVaciaPres) return rechaza(QStringLiteral("Captura una fecha válida"), u->edtFecha);
    // A line has to fall within the period captured: with 2024 and month 2, 01/03/2024 passes this
    // check and is refused by the one on the month.
    if (fecha.year() != Ejercicio)
        return rechaza(QStringLiteral("La fecha no corresponde al ejercicio capturado"), u->edtFecha);
    func->MensajeError.clear();
    if (!func->ValidaEjercicio(fecha.year())) return rechaza(func->MensajeError, u->edtFecha);
    if (fecha.month() != Mes) return rechaza(QStringLiteral("La fecha no corresponde al mes capturado"), u->edtFecha);
    bool cargo = false;
    if (!qv::payments::revisaLineaCargo(importe, u->edtImporte, u->cbxConceptoPres, TiposMovConcepto, cargo)) return;
    qv::payments::ponLineaDeConcepto(u->grdCargos, fecha, u->cbxConceptoPres->currentText(), cargo, importe);
    Pendiente = true;
    grdCargosEditingDone();
    u->edtImporte->clear();
    u->edtImporte->setFocus();
}

void TfrmAltaPagosPresBan::btnEliminarLineasClick() {
    qv::payments::quitaFilasMarcadas(ui->grdCargos, cColumnas);
    grdCargosEditingDone();
}

void TfrmAltaPagosPresBan::grdCargosEditingDone() {
    // Only the charges are added up, not the credits. The tolerant reading ends with this block,
    // and btnCalcularClick opens its own.
    Currency total;
    {
        qv::LecturaTolerante tolerante;
        for (const LineaBancoPres &l : Lineas()) total += l.cargos;
    }
    ui->edtTotCargos->setText(qv::conMascara(total));
    btnCalcularClick();
}

QVector<LineaBancoPres> TfrmAltaPagosPresBan::Lineas() const {
    QVector<LineaBancoPres> v;
    for (const qv::payments::CeldasCargo &celdas : qv::payments::leeLineasCargo(ui->grdCargos)) {
        LineaBancoPres l;
        // A line without a usable date is kept with a null one as long as it has a description or
        // an amount.
        l.fecha = celdas.fecha > FechaVaciaPres ? celdas.fecha : QDate();
        l.descripcion = celdas.descripcion;
        l.cargos = celdas.cargos;
        l.abonos = celdas.abonos;
        // The empty row the grid keeps is no line.
        if (!l.fecha.isValid() && l.descripcion.isEmpty() && l.cargos.isZero() && l.abonos.isZero()) continue;
        v.append(l);
    }
    return v;
}

MesPresBan TfrmAltaPagosPresBan::Captura() const {
    auto *u = ui.get();
    // A loaded month starts from the copy read, so whatever is not overwritten below goes to the
    // save as it came.
    MesPresBan m = EnModificacion ? Cargado : MesPresBan{};
    CapturaPresBan &c = m.captura;
    c.idCuentaBanco = IDCuentaBanco;
    c.idCuentaPrestamo = IDCuentaPrestamo;
    c.ejercicio = Ejercicio;
    c.mes = Mes;
    c.fechaPoliza = FechaPoliza;
    c.numPoliza = NumPoliza;
    const QDate limite = qv::payments::fechaCargoDe(u->edtFechaLim->text());
    c.vencimiento = limite > FechaVaciaPres ? limite : QDate();
    c.capital = qv::ui::importeDe(u->edtCapital);
    c.desglose = GuardadoPresBan::DesgloseCapital();
    c.intereses = qv::ui::importeDe(u->edtIntereses);
    c.comisiones = qv::ui::importeDe(u->edtComisiones);
    c.iva = qv::ui::importeDe(u->edtIVA);
    c.lineas = Lineas();
    // This goes after the breakdown and the lines because the calculation works on them. It writes
    // its results into the capture, and btnCalcularClick takes the used credit and the extra
    // commissions from there.
    CalculoPresBan::Vista(c, Banco, NomCuentaPrestamo).aplicaA(c);
    m.bancoTexto = Banco;
    m.limiteCredito = qv::ui::importeDe(u->edtLimCredito);
    m.idPrestamo = IDPrestamo;
    m.numMostrado = NumMostrado;
    return m;
}

// The preview: the breakdown against the bank's charges on the left, the
// drawings on the right, with the used credit and the commissions charged
// above the breakdown written back.
void TfrmAltaPagosPresBan::btnCalcularClick() {
    auto *u = ui.get();
    qv::LecturaTolerante tolerante;
    const MesPresBan m = Captura();
    // Captura does not read these two fields, so the calculated figures replace whatever was typed
    // in them.
    u->edtCredUtiliz->setText(qv::conMascara(m.captura.utilizado));
    u->edtMasCom->setText(qv::conMascara(m.captura.masComisiones));
    const VistaPresBan vista = CalculoPresBan::Vista(m.captura, Banco, NomCuentaPrestamo);
    qv::ui::Grid *v = u->grdConta;
    // Dropping to the three heading rows removes the previous preview before the new one is
    // written.
    v->setRowCount(3);
    // Rows are added on demand because the two halves can differ in length. Mind the argument
    // order: setCell takes column then row, negritaPres row then column.
    const auto escribe = [v](int fila, int col, const RenglonVista &r) {
        while (v->rowCount() <= fila) v->addRow();
        v->setCell(col, fila, r.nombre);
        if (r.titulo) return negritaPres(v, fila, col);
        // The charge goes one column right of the name and the credit two: columns 1 and 2 for the
        // left half, 5 and 6 for the right. A zero is left blank except in a total.
        for (int k = 1; k <= 2; ++k) {
            const Currency importe = k == 1 ? r.cargo : r.abono;
            if (r.total || !importe.isZero()) v->setCell(col + k, fila, qv::conMascara(importe));
            if (auto *i = v->item(fila, col + k)) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
    };
    for (int i = 0; i < vista.izquierda.size(); ++i) escribe(3 + i, 0, vista.izquierda[i]);
    // With no drawings the right totals sit in row 4.
    const int derecha = vista.derecha.size() == 1 ? 4 : 3;
    for (int i = 0; i < vista.derecha.size(); ++i) escribe(derecha + i, 4, vista.derecha[i]);
    if (v->rowCount() < 4) v->addRow();
}

// Clears what is on screen and the editing state, but neither the ids, the period nor the split of
// the capital; callers reset those as they need.
void TfrmAltaPagosPresBan::LimpiaDatos() {
    auto *u = ui.get();
    for (QLineEdit *e : {u->edtLimCredito, u->edtCapital, u->edtIntereses, u->edtComisiones, u->edtIVA,
                         u->edtCredUtiliz, u->edtMasCom, u->edtImporte, u->edtTotCargos})
        e->clear();
    u->edtFechaLim->clear();
    if (Mes >= 1 && Mes <= 12 && Ejercicio > 1900)
        u->edtFecha->setText(QDate(Ejercicio, Mes, 1).toString(FormatoFechaPres));
    qv::payments::filaVaciaCargos(u->grdCargos);
    u->grdConta->setRowCount(3);
    u->grdConta->addRow();
    u->cbxConceptoPres->setCurrentIndex(0);
    u->btnGuardar->setText(QStringLiteral("Guardar"));
    u->btnEliminar->hide();
    EnModificacion = false;
    Pendiente = false;
    Cargado = MesPresBan{};
    bloquea(false);
    // The loan stays chosen through a clearing, so its limit is offered again; a limit of zero
    // leaves the field blank.
    if (IDPrestamo > 0) {
        const Currency limite = TfuncPrestamos().LimiteCreditoPrestamo(IDPrestamo);
        if (limite > Currency()) u->edtLimCredito->setText(qv::conMascara(limite));
    }
}

void TfrmAltaPagosPresBan::btnLimpiarClick() {
    IDPoliza = 0;
    LimpiaDatos();
    GuardadoPresBan::VaciaDesgloseCapital();
    // With the screen unlocked, the period is taken again from its fields, a number is proposed
    // and the search runs for the loan still chosen.
    qv::ui::capturaNumerica(this, [this] { edtMesExit(); });
}

void TfrmAltaPagosPresBan::btnGuardarClick() {
    MensajeError.clear();
    if (EnModificacion &&
        qv::ui::confirmYesNoCancel(QStringLiteral("Se actualizará la información de la póliza ¿Desea continuar? "
                                                  "podría perder los datos")) != qv::ui::Answer::Yes)
        return;
    int numero = 0;
    // Period and number are read again because their fields are otherwise taken in on Enter, and
    // the clerk may have left them by other means.
    if (!periodo() || !qv::ui::enteroDe(ui->edtNumPoliza, numero)) return;
    NumPoliza = numero;
    MesPresBan m = Captura();
    GuardadoPresBan g;
    // Guarda runs only on a capture that Valida has answered with no message. A failure in either
    // leaves the capture on screen.
    MensajeError = g.Valida(m);
    if (!MensajeError.isEmpty()) {
        qv::ui::message(MensajeError);
        return;
    }
    if (!g.Guarda(m)) {
        MensajeError = g.Mensaje;
        qv::ui::message(MensajeError);
        return;
    }
    if (!g.AvisoNumero.isEmpty()) qv::ui::message(g.AvisoNumero);
    qv::ui::message(QStringLiteral("Los datos se registraron correctamente"));
    // The save may have recorded a new loan, so its id is taken before the clearing, whose search
    // and credit limit depend on it.
    IDPrestamo = g.IDPrestamo;
    btnLimpiarClick();
}

void TfrmAltaPagosPresBan::btnEliminarClick() {
    if (qv::ui::confirmYesNoCancel(QStringLiteral("Se eliminará la póliza ¿Desea continuar?")) != qv::ui::Answer::Yes)
        return;
    if (IDPoliza <= 0 || !EnModificacion) {
        qv::ui::message(QStringLiteral("No hay ninguna póliza seleccionada"));
        return;
    }
    GuardadoPresBan g;
    // The deletion works on the month as it was loaded, not on fields edited since.
    if (!g.Elimina(Cargado)) {
        qv::ui::message(g.Mensaje);
        return;
    }
    btnLimpiarClick();
}

void TfrmAltaPagosPresBan::btnEnviarXLSClick() {
    // Month 3, number 12 and year 2024 propose "Conta. Préstamos Pol. 3 12 2024.xlsx".
    const QString propuesto = QStringLiteral("Conta. Préstamos Pol. %1 %2 %3.xlsx")
                                  .arg(Mes)
                                  .arg(ui->edtNumPoliza->text().trimmed())
                                  .arg(Ejercicio);
    QString archivo = ArchivoExcel ? ArchivoExcel(propuesto) : QString();
    if (archivo.isEmpty()) archivo = propuesto;
    // The preview grid is what gets exported. The columns listed are the charge and credit ones of
    // both halves, so they must follow any change to the layout set in FormCreate.
    ReporteRejilla::conAviso([&] { ReporteRejilla::exportaExcel(*ui->grdConta, archivo, {1, 2, 5, 6}); });
}
