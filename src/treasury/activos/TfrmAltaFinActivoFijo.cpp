/*
 * Runs the window that captures, looks up, deletes and exports a bank payment made against the
 * financing of a fixed asset. Header data (bank account, date, type, number, creditor, invoice)
 * accumulates in Pago as handlers run, while charge lines and the breakdown live in the widgets
 * and are read back when needed. Nearly every change ends in btnCalcularClick, which turns lines
 * into breakdown and breakdown into the entry preview. Confirming a number with Enter either
 * leaves a blank capture or loads the stored payment locked, with deletion offered. Saving
 * recalculates, reads the amounts strictly, validates and writes, then clears for the next
 * payment.
 */
#include "treasury/activos/TfrmAltaFinActivoFijo.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "payments/CargosBanco.h"
#include "payments/RejillaPago.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/report/ReportError.h"
#include "platform/sheet/ExcelExport.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Lista.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaFinActivoFijo.h"

#include <QComboBox>
#include <QStandardItemModel>

TfrmAltaFinActivoFijo *frmAltaFinActivoFijo = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaFinActivoFijo, frmAltaFinActivoFijo)

using qv::Currency;

// The shared charge-line helpers address grdCargos by their own column numbers, so a shift in the
// date column or in the column count must stop the build here.
static_assert(int(TfrmAltaFinActivoFijo::cFecha) == qv::payments::cbFecha &&
              int(TfrmAltaFinActivoFijo::cColumnas) == qv::payments::cbColumnas);

namespace {

// btnAgregarClick refuses a line dated on or before this day, so it acts as the "no date" mark.
const QDate FechaVaciaPago(1900, 1, 1);
// Entry 0 of the invoice list, paired with the id "0" in IDsFacturaActivo so that both lists share
// their indexes.
const QString SeleccioneActivoPago = QStringLiteral("[Seleccione un activo]");
const QString FormatoFechaPago = QStringLiteral("dd/MM/yyyy");

}  // namespace

// Wires the signals first and lets FormCreate fill lists and grids at the end. Clearing and focus
// wait for the first show.
TfrmAltaFinActivoFijo::TfrmAltaFinActivoFijo(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmAltaFinActivoFijo>()) {
    ui->setupUi(this);
    // Closing destroys the window, so it has to be created with new and must not be used after
    // close().
    setAttribute(Qt::WA_DeleteOnClose);
    auto *u = ui.get();
    qv::ui::anchoDeImportes(this);
    // Kept as a replaceable function: btnEnviarXLSClick asks it for the file name and does not
    // open a dialog itself.
    ArchivoExcel = [](const QString &propuesto) {
        return qv::ui::saveFileName(QString(), propuesto, QStringLiteral("Libro de Excel (*.xlsx)"));
    };
    // Qt emits activated for a user's choice and not for setCurrentIndex, so LimpiaDatos and
    // ConsultaPago can move the combos without setting off these handlers.
    connect(u->cbxNomBanco, &QComboBox::activated, this, [this] { cbxNomBancoChange(); });
    connect(u->edtFechaCH, &QLineEdit::editingFinished, this, [this] { edtFechaCHExit(); });
    connect(u->cbxAplicarA, &QComboBox::activated, this, [this] { cbxAplicarAChange(); });
    // textChanged also fires when proponeNumero writes its number. That is what uses up the cheque
    // proposal, so later date exits do not overwrite the number.
    connect(u->edtNumCheque, &QLineEdit::textChanged, this, [this] { PropuestaCheque = false; });
    connect(u->cbxNomAcreedor, &QComboBox::activated, this, [this] { cbxNomAcreedorChange(); });
    connect(u->cbxNomFacActivo, &QComboBox::activated, this,
            qv::ui::conCapturaNumerica(this, [this] { cbxNomFacActivoChange(); }));
    connect(u->cbxConceptoActivo, &QComboBox::activated, this, [u] { u->edtImporte->setFocus(); });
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
    // The preview is rebuilt from the other handlers, which call btnCalcularClick directly, so the
    // button need not be seen.
    u->btnCalcular->hide();

    // Leaving an amount rewrites it with its mask; the charges rebuild the preview.
    for (QLineEdit *e : {u->edtValorActivo, u->edtCapitalFin, u->edtImporte})
        connect(e, &QLineEdit::editingFinished, this,
                qv::ui::conCapturaNumerica(this, [e] { e->setText(qv::conMascara(qv::ui::importeDe(e))); }));
    // The field gets its mask before the recalculation, because btnCalcularClick reads the amounts
    // back from the fields.
    for (QLineEdit *e :
         {u->edtAnticipos, u->edtCapital, u->edtIntereses, u->edtComisiones, u->edtMoras, u->edtIVA, u->edtOtros})
        connect(e, &QLineEdit::editingFinished, this, qv::ui::conCapturaNumerica(this, [this, e] {
                    e->setText(qv::conMascara(qv::ui::importeDe(e)));
                    btnCalcularClick();
                }));

    // Enter moves on in capture order.
    qv::ui::onEnter(u->cbxNomBanco, [this, u] {
        cbxNomBancoChange();
        u->edtFechaCH->setFocus();
    });
    qv::ui::onEnter(u->edtFechaCH, [this, u] {
        edtFechaCHExit();
        u->cbxAplicarA->setFocus();
    });
    qv::ui::onEnter(u->cbxAplicarA, [this, u] {
        cbxAplicarAChange();
        u->edtNumCheque->setFocus();
    });
    // Enter is the one place where a stored payment is looked up; the handler moves the focus
    // itself, since the next field depends on whether one was found.
    qv::ui::onEnter(u->edtNumCheque, [this] { edtNumChequeKeyPress(); });
    qv::ui::onEnter(u->cbxNomAcreedor, [this, u] {
        cbxNomAcreedorChange();
        u->cbxNomFacActivo->setFocus();
    });
    // The invoice fills in its own amounts, so Enter jumps past the breakdown to the line date.
    // The chain below serves whoever goes into the amounts by hand.
    qv::ui::onEnter(u->cbxNomFacActivo, [this, u] {
        qv::ui::capturaNumerica(this, [this] { cbxNomFacActivoChange(); });
        u->edtFecha->setFocus();
    });
    const QList<QWidget *> cadena{u->edtValorActivo, u->edtCapitalFin, u->edtAnticipos,     u->edtCapital,
                                  u->edtIntereses,   u->edtComisiones, u->edtMoras,         u->edtIVA,
                                  u->edtOtros,       u->edtFecha,      u->cbxConceptoActivo};
    // Links each widget to its successor: eleven widgets give ten links. The last one, the
    // concept, has none here and gets its own handler after the loop.
    for (int i = 0; i + 1 < cadena.size(); ++i) {
        // Captured by value, because cadena is local and is gone by the time Enter is pressed.
        QWidget *siguiente = cadena[i + 1];
        qv::ui::onEnter(cadena[i], [siguiente] { siguiente->setFocus(); });
    }
    qv::ui::onEnter(u->cbxConceptoActivo, [u] { u->edtImporte->setFocus(); });
    // The focus reaches the add button only when the amount was accepted; otherwise it is not
    // moved on.
    qv::ui::onEnter(u->edtImporte, [this, u] {
        if (qv::ui::capturaNumerica(this,
                                    [u] { u->edtImporte->setText(qv::conMascara(qv::ui::importeDe(u->edtImporte))); }))
            u->btnAgregar->setFocus();
    });
    qv::ui::enterClicks(u->btnAgregar);

    qv::ui::Grid *g = u->grdCargos;
    // The empty string ahead of the concepts lets a line be left without one. Each finished edit
    // calls back to refresh the total and the preview.
    g->setItemDelegate(
        new qv::payments::EditoresCargosBanco(g, this, QStringList{QString()} + ConceptosFinActivo::Todos(), [this] {
            Pendiente = true;
            grdCargosEditingDone();
        }));
    FormCreate();
}

// Defined here, where Ui::TfrmAltaFinActivoFijo is complete; unique_ptr could not delete it from a
// header that merely declares it.
TfrmAltaFinActivoFijo::~TfrmAltaFinActivoFijo() = default;

// Fills the combos and keeps their ids in parallel lists: the id of entry i is item i of IDsBanco
// or IDsAcreedor. Reordering or sorting a combo alone would break that pairing.
void TfrmAltaFinActivoFijo::FormCreate() {
    auto *u = ui.get();
    idCtaAcreedores_ = func->IDCuentaPorNomFijo(QStringLiteral("ACREEDORES DIVERSOS"));
    {
        qv::ui::Lista display(u->cbxNomBanco), ids, monedas, simbolos, bancos, cuentas;
        func->LlenaCuentasBancariasMoneda(display, ids, monedas, simbolos, bancos, cuentas, true);
        IDsBanco = ids.items();
    }
    {
        qv::ui::Lista tipos(u->cbxAplicarA);
        func->LlenaTiposCheque(tipos, false);
    }
    {
        qv::ui::Lista nombres(u->cbxNomAcreedor), ids;
        // A negative account id is passed as 0.
        func->LlenaSubCuentas(std::max(0, idCtaAcreedores_), nombres, ids, QStringLiteral("filtroacreeddiv"));
        IDsAcreedor = ids.items();
    }
    {
        qv::ui::Lista conceptos(u->cbxConceptoActivo), tipos;
        func->LlenaConceptosFinActivo(conceptos, tipos);
        TiposMovConcepto = tipos.items();
    }
    const QDate hoy = QDate::currentDate();
    u->edtFechaCH->setText(hoy.toString(FormatoFechaPago));
    // Pago.fecha needs a real date before any field is left: FormShow runs LimpiaDatos, which
    // copies it into the line date.
    Pago.fecha = hoy;
    Pago.ejercicio = hoy.year();
    Pago.mes = hoy.month();
    u->edtEjercicio->setText(QString::number(hoy.year()));
    u->edtMes->setText(QString::number(hoy.month()));

    qv::ui::Grid *g = u->grdCargos;
    g->setColCount(cColumnas);
    g->setRowCount(2);
    // Row 0 is the heading, made of ordinary cells because the native headers are hidden. Lines
    // start at row 1, so an emptied grid still has one row.
    g->setFixedRows(1);
    g->setRow(0, {QString(), QStringLiteral("FECHA"), QStringLiteral("CARGOS DEL MES "), QStringLiteral("CARGOS"),
                  QStringLiteral("ABONOS")});
    g->horizontalHeader()->setVisible(false);
    g->verticalHeader()->setVisible(false);
    // One width per column; the loop runs to cColumnas, so a new column needs a width here as well
    // as a caption above.
    const int anchos[] = {20, 80, 230, 90, 90};
    for (int c = 0; c < cColumnas; ++c) g->setColWidth(c, anchos[c]);
    g->addCheckBox(0, 1, false);

    qv::ui::Grid *v = u->grdConta;
    v->setColCount(3);
    v->setRowCount(4);
    // Rows 0 to 2 are fixed: title, blank, column names. Entry rows begin at 3, a number that
    // btnCalcularClick, LimpiaDatos and btnEnviarXLSClick also rely on.
    v->setFixedRows(3);
    v->setCell(0, 0, QStringLiteral("CONTABILIDAD"));
    v->setRow(2, {QStringLiteral("NOMBRE DE CUENTA"), QStringLiteral("CARGO"), QStringLiteral("ABONO")});
    v->horizontalHeader()->setVisible(false);
    v->verticalHeader()->setVisible(false);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setColWidth(0, 180);
    v->setColWidth(1, 90);
    v->setColWidth(2, 90);
    for (qv::ui::Grid *x : {g, v}) x->verticalHeader()->setDefaultSectionSize(22);
    PropuestaCheque = true;
}

// Qt sends a show event each time the window reappears; without the flag, hiding and showing it
// again would erase a capture in progress.
void TfrmAltaFinActivoFijo::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (mostrado_) return;
    mostrado_ = true;
    FormShow();
}

void TfrmAltaFinActivoFijo::FormShow() {
    LimpiaDatos();
    ui->cbxNomBanco->setFocus();
}

// Entry 0 stands for no bank and gives id 0 and an empty text. The preview is rebuilt because it
// receives the bank's text.
void TfrmAltaFinActivoFijo::cbxNomBancoChange() {
    const int i = ui->cbxNomBanco->currentIndex();
    Pago.idBancoCuenta = i > 0 && i < IDsBanco.size() ? IDsBanco.at(i).toInt() : 0;
    Pago.bancoTexto = i > 0 ? ui->cbxNomBanco->currentText() : QString();
    btnCalcularClick();
}

// Accepts the payment date and then proposes a number. For 15/03/2024 in an open period it shows
// 2024 and 3. When the period is refused, Pago.fecha keeps its earlier value while ejercicio and
// mes stay 0, and neither type nor number is updated.
void TfrmAltaFinActivoFijo::edtFechaCHExit() {
    auto *u = ui.get();
    u->edtEjercicio->clear();
    u->edtMes->clear();
    const QDate fecha = qv::payments::fechaCargoDe(u->edtFechaCH->text());
    // The year and month shown are those of the last date accepted; none
    // while the date typed falls in a closed period.
    Pago.ejercicio = Pago.mes = 0;
    if (!func->ValidaPeriodoAbierto(fecha.year(), fecha.month())) {
        qv::ui::message(func->MensajeError);
        return;
    }
    Pago.fecha = fecha;
    Pago.ejercicio = fecha.year();
    Pago.mes = fecha.month();
    u->edtEjercicio->setText(QString::number(fecha.year()));
    u->edtMes->setText(QString::number(fecha.month()));
    Pago.tipoCheque = u->cbxAplicarA->currentIndex() > 0 ? u->cbxAplicarA->currentText() : QString();
    proponeNumero();
}

// Cheques only while their proposal is due (once per type chosen);
// transfers and card payments at every exit of the date, since they number
// per month.  Other kinds are given no number.
void TfrmAltaFinActivoFijo::proponeNumero() {
    const QString tipo = Pago.tipoCheque.trimmed().toUpper();
    const bool cheque = tipo == QStringLiteral("CHEQUE");
    const bool mensual = tipo == QStringLiteral("TRANSFERENCIA") || tipo == QStringLiteral("TARJETA DE DÉBITO");
    // With CHEQUE, both flags must allow it: PropuestaCheque set and PropuestaBloqueada clear.
    // With TRANSFERENCIA the flags are not consulted, so each accepted date asks for a number
    // again.
    if (!(cheque && PropuestaCheque && !PropuestaBloqueada) && !mensual) return;
    const int n = GuardadoFinActivo::NumeroPropuesto(Pago.idBancoCuenta, Pago.tipoCheque, Pago.fecha);
    // Zero or less means there is no proposal, and whatever number is in the field stays.
    if (n <= 0) return;
    ui->edtNumCheque->setText(QString::number(n));
    Pago.numMostrado = n;
}

// Choosing a type, even the same one again, re-arms the cheque proposal. The date handler then
// does the rest: it stores the type and asks for the number.
void TfrmAltaFinActivoFijo::cbxAplicarAChange() {
    PropuestaCheque = true;
    PropuestaBloqueada = false;
    edtFechaCHExit();
}

// Looks for a stored payment with the number typed. The capture is cleared in both cases;
// LimpiaDatos leaves bank, date, type and number alone, so they carry over to the new or loaded
// payment.
void TfrmAltaFinActivoFijo::edtNumChequeKeyPress() {
    auto *u = ui.get();
    int numero = 0;
    if (!qv::ui::enteroDe(u->edtNumCheque, numero)) return;
    // Kept apart from Pago.numCheque for the name of the exported workbook.
    NumConfirmado = numero;
    Pago.numCheque = numero;
    Pago.tipoCheque = u->cbxAplicarA->currentIndex() > 0 ? u->cbxAplicarA->currentText() : QString();
    const int id = GuardadoFinActivo::Busca(Pago);
    IDCheque = 0;
    LimpiaDatos();
    // The number typed stays as the new payment's; a proposal is not made
    // over it until the type is chosen again.
    PropuestaCheque = false;
    // Both flags must be set after LimpiaDatos, which resets them to the opposite values.
    PropuestaBloqueada = true;
    if (id <= 0) {
        u->cbxNomAcreedor->setFocus();
        return;
    }
    IDCheque = id;
    ConsultaPago();
}

// Offers the creditor's invoices that still have a balance in the current company. Names and ids
// grow together, and without a creditor just the placeholder remains, with no query run.
void TfrmAltaFinActivoFijo::llenaActivos() {
    auto *u = ui.get();
    QStringList nombres{SeleccioneActivoPago};
    IDsFacturaActivo = QStringList{QStringLiteral("0")};
    if (Pago.idAcreedor > 0) {
        qv::db::Query q(func->Conexion(),
                        QStringLiteral("SELECT DISTINCT idfactura, numfactura FROM vista_activos WHERE idacreedor = :a "
                                       "AND idempresa = :e AND saldoapagar > 0 ORDER BY numfactura"));
        q.bind(QStringLiteral("a"), Pago.idAcreedor).bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
        for (q.open(); !q.eof(); q.next()) {
            nombres << QStringLiteral("Fac No. ") + QString::number(q.field(QStringLiteral("numfactura")).asInt64());
            IDsFacturaActivo << QString::number(q.field(QStringLiteral("idfactura")).asInt64());
        }
    }
    u->cbxNomFacActivo->clear();
    u->cbxNomFacActivo->addItems(nombres);
    u->cbxNomFacActivo->setCurrentIndex(0);
}

// The id has to be in Pago before llenaActivos, which filters by it. LimpiaActivo then drops the
// invoice chosen before, as it belonged to the previous creditor.
void TfrmAltaFinActivoFijo::cbxNomAcreedorChange() {
    const int i = ui->cbxNomAcreedor->currentIndex();
    Pago.idAcreedor = i > 0 && i < IDsAcreedor.size() ? IDsAcreedor.at(i).toInt() : 0;
    Pago.nomAcreedor = Pago.idAcreedor > 0 ? ui->cbxNomAcreedor->currentText().trimmed() : QString();
    llenaActivos();
    LimpiaActivo();
    btnCalcularClick();
}

void TfrmAltaFinActivoFijo::LimpiaActivo() {
    Pago.idFactura = 0;
    Pago.numFactura = 0;
    ui->edtValorActivo->clear();
    ui->edtCapitalFin->clear();
}

// Clearing first means that an invoice the query does not find leaves number 0 and both amounts
// blank, not those of the previous choice.
void TfrmAltaFinActivoFijo::cbxNomFacActivoChange() {
    auto *u = ui.get();
    LimpiaActivo();
    const int i = u->cbxNomFacActivo->currentIndex();
    Pago.idFactura = i > 0 && i < IDsFacturaActivo.size() ? IDsFacturaActivo.at(i).toInt() : 0;
    if (Pago.idFactura > 0) {
        qv::db::Query q(func->Conexion(),
                        QStringLiteral("SELECT numfactura, totalpagar, saldoapagar FROM vista_activos WHERE "
                                       "idfactura = :f AND idempresa = :e LIMIT 1"));
        q.bind(QStringLiteral("f"), Pago.idFactura).bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
        q.open();
        if (!q.eof()) {
            Pago.numFactura = q.field(QStringLiteral("numfactura")).asInt64();
            u->edtValorActivo->setText(qv::conMascara(q.field(QStringLiteral("totalpagar")).asCurrency()));
            u->edtCapitalFin->setText(qv::conMascara(q.field(QStringLiteral("saldoapagar")).asCurrency()));
        }
    }
    btnCalcularClick();
}

// Checks bank, date and amount in turn, stopping at the first refusal with the focus on the field
// at fault. A line must fall in the payment's own month: for a payment of 15/03/2024, 28/03/2024
// passes and 01/04/2024 is refused by the month check.
void TfrmAltaFinActivoFijo::btnAgregarClick() {
    auto *u = ui.get();
    const QDate fecha = qv::payments::fechaCargoDe(u->edtFecha->text());
    const Currency importe = qv::ui::importeDe(u->edtImporte);
    const auto rechaza = [](const QString &m, QWidget *foco) {
        qv::ui::message(m);
        foco->setFocus();
    };
    // Reads the combo once more before refusing, in case it shows a bank that Pago does not hold
    // yet.
    if (Pago.idBancoCuenta <= 0) cbxNomBancoChange();
    if (Pago.idBancoCuenta <= 0) return rechaza(QStringLiteral("Debe seleccionar una cuenta de banco"), u->cbxNomBanco);
    if (fecha <= FechaVaciaPago) return rechaza(QStringLiteral("Captura una fecha válida"), u->edtFecha);
    if (fecha.year() != Pago.fecha.year())
        return rechaza(QStringLiteral("La fecha no corresponde al ejercicio capturado"), u->edtFecha);
    if (fecha.month() != Pago.fecha.month())
        return rechaza(QStringLiteral("La fecha no corresponde al mes capturado"), u->edtFecha);
    bool cargo = false;
    // Also fills cargo, which tells the next call whether the amount goes in as a charge or a
    // credit.
    if (!qv::payments::revisaLineaCargo(importe, u->edtImporte, u->cbxConceptoActivo, TiposMovConcepto, cargo)) return;
    qv::payments::ponLineaDeConcepto(u->grdCargos, fecha, u->cbxConceptoActivo->currentText(), cargo, importe);
    Pendiente = true;
    grdCargosEditingDone();
    u->edtImporte->clear();
    u->edtImporte->setFocus();
}

void TfrmAltaFinActivoFijo::btnEliminarLineasClick() {
    qv::payments::quitaFilasMarcadas(ui->grdCargos, cColumnas);
    grdCargosEditingDone();
}

// Totals the charge column alone: charges of 1,000 and 250 with a credit of 100 show 1,250. The
// preview follows, so changes to the lines should end here.
void TfrmAltaFinActivoFijo::grdCargosEditingDone() {
    Currency total;
    {
        qv::LecturaTolerante tolerante;
        for (const LineaFinActivo &l : Lineas()) total += l.cargo;
    }
    ui->edtTotCargos->setText(qv::conMascara(total));
    btnCalcularClick();
}

// The grid is the sole store of the lines; they are read afresh on each call, so no second list
// has to be kept in step.
QVector<LineaFinActivo> TfrmAltaFinActivoFijo::Lineas() const {
    QVector<LineaFinActivo> v;
    for (const qv::payments::CeldasCargo &celdas : qv::payments::leeLineasCargo(ui->grdCargos)) {
        LineaFinActivo l;
        l.fecha = celdas.fecha;
        l.descripcion = celdas.descripcion;
        l.cargo = celdas.cargos;
        l.abono = celdas.abonos;
        v.append(l);
    }
    return v;
}

// How strictly a bad amount is treated depends on the caller: btnCalcularClick holds a
// LecturaTolerante while it reads, btnGuardarClick does not.
DesgloseFinActivo TfrmAltaFinActivoFijo::LeeDesglose() const {
    auto *u = ui.get();
    DesgloseFinActivo d;
    d.valorActivo = qv::ui::importeDe(u->edtValorActivo);
    d.capitalFin = qv::ui::importeDe(u->edtCapitalFin);
    d.anticipos = qv::ui::importeDe(u->edtAnticipos);
    d.capital = qv::ui::importeDe(u->edtCapital);
    d.intereses = qv::ui::importeDe(u->edtIntereses);
    d.comisiones = qv::ui::importeDe(u->edtComisiones);
    d.moras = qv::ui::importeDe(u->edtMoras);
    d.iva = qv::ui::importeDe(u->edtIVA);
    d.otros = qv::ui::importeDe(u->edtOtros);
    return d;
}

// Without conCeros, a zero is written only over a field that already has text. An empty intereses
// stays empty, while one showing 500.00 turns to zero and does not keep a stale amount. Asset
// value and financed capital are not touched.
void TfrmAltaFinActivoFijo::muestraDesglose(const DesgloseFinActivo &d, bool conCeros) {
    auto *u = ui.get();
    const auto pon = [conCeros](QLineEdit *e, Currency v) {
        if (conCeros || !v.isZero() || !e->text().trimmed().isEmpty()) e->setText(qv::conMascara(v));
    };
    pon(u->edtAnticipos, d.anticipos);
    pon(u->edtCapital, d.capital);
    pon(u->edtIntereses, d.intereses);
    pon(u->edtComisiones, d.comisiones);
    pon(u->edtMoras, d.moras);
    pon(u->edtIVA, d.iva);
    pon(u->edtOtros, d.otros);
}

// The preview: the lines' charges by concept become the breakdown (unless a
// global charge came without one), then the entry they post.
void TfrmAltaFinActivoFijo::btnCalcularClick() {
    auto *u = ui.get();
    // Lives until the method returns, so a half-typed amount does not interrupt the preview; the
    // strict reading in btnGuardarClick comes after it has ended.
    qv::LecturaTolerante tolerante;
    const QVector<LineaFinActivo> lineas = Lineas();
    DesgloseFinActivo d = LeeDesglose();
    // Aplica works on d itself. When it returns false the fields are not rewritten and the typed
    // breakdown stands; the totals and the entry below use d either way.
    if (CalculoFinActivo::Aplica(CalculoFinActivo::SumaConceptos(lineas), d)) muestraDesglose(d, false);
    u->edtSaldoAFin->setText(qv::conMascara(d.saldo()));
    u->edtTotalCargos->setText(qv::conMascara(d.total()));
    qv::ui::Grid *v = u->grdConta;
    // Cutting back to the three fixed rows discards the previous entry before the new one is
    // added.
    v->setRowCount(3);
    const QVector<FilaVistaFinActivo> filas = CalculoFinActivo::Vista(d, Pago.nomAcreedor, Pago.bancoTexto);
    for (const FilaVistaFinActivo &f : filas) {
        const int r = v->addRow();
        v->setCell(0, r, f.nombre);
        if (f.titulo) {
            // Qt's item() takes row then column, whereas the grid's own setCell() and cell() take
            // column then row.
            if (auto *i = v->item(r, 0)) {
                QFont negrita = i->font();
                negrita.setBold(true);
                i->setFont(negrita);
            }
            continue;
        }
        // A totals row shows both sides even at zero; other rows show just the side that has an
        // amount. A charge of 1,500 with no credit leaves the third column unwritten, hence the
        // null test on the item below.
        const bool conCargo = f.totales || !f.cargo.isZero();
        const bool conAbono = f.totales || !f.abono.isZero();
        if (conCargo) v->setCell(1, r, qv::conMascara(f.cargo));
        if (conAbono) v->setCell(2, r, qv::conMascara(f.abono));
        for (int c = 1; c <= 2; ++c)
            if (auto *i = v->item(r, c)) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // Keeps one blank row under the headings when there is nothing to post.
    if (filas.isEmpty()) v->addRow();
    Pendiente = true;
}

// In Qt, disabling a panel also disables what it contains, so the two panels cover their inner
// fields without naming them.
void TfrmAltaFinActivoFijo::HabilitaCaptura(bool habilita) {
    auto *u = ui.get();
    for (QWidget *w :
         std::initializer_list<QWidget *>{u->pnlFinActivo, u->pnlDetGasto, u->cbxNomAcreedor, u->cbxNomFacActivo,
                                          u->btnEliminarLineas, u->btnGuardar, u->grdCargos})
        w->setEnabled(habilita);
}

// Empties creditor, lines, breakdown and preview and lifts the lock set by ConsultaPago. It does
// not touch IDCheque, which the callers reset themselves.
void TfrmAltaFinActivoFijo::LimpiaDatos() {
    auto *u = ui.get();
    HabilitaCaptura(true);
    u->cbxNomAcreedor->setCurrentIndex(0);
    // Moving the combo does not run its handler, so Pago is reset by hand, and before
    // llenaActivos, which reads the id.
    Pago.idAcreedor = 0;
    Pago.nomAcreedor.clear();
    llenaActivos();
    for (QLineEdit *e : {u->edtAnticipos, u->edtCapital, u->edtIntereses, u->edtComisiones, u->edtMoras, u->edtIVA,
                         u->edtOtros, u->edtSaldoAFin, u->edtTotalCargos, u->edtTotCargos, u->edtImporte})
        e->clear();
    qv::payments::filaVaciaCargos(u->grdCargos);
    u->grdConta->setRowCount(3);
    u->grdConta->addRow();
    u->edtFecha->setText(qv::payments::textoFechaCargo(Pago.fecha));
    u->cbxConceptoActivo->setCurrentIndex(0);
    u->btnGuardar->setText(QStringLiteral("Guardar"));
    u->btnEliminar->hide();
    PropuestaCheque = true;
    PropuestaBloqueada = false;
    Pendiente = false;
}

// Shows the stored payment IDCheque, locked: it can be deleted but not edited or saved again.
void TfrmAltaFinActivoFijo::ConsultaPago() {
    auto *u = ui.get();
    // The query fills a copy, so a failed read leaves Pago as it was.
    PagoFinActivo c = Pago;
    if (!GuardadoFinActivo::Consulta(IDCheque, c)) return;
    Pago.idAcreedor = c.idAcreedor;
    Pago.nomAcreedor = c.nomAcreedor;
    // A creditor no longer in the list gives -1, raised to 0: the combo shows its first entry
    // while Pago keeps the stored id and name.
    u->cbxNomAcreedor->setCurrentIndex(std::max(0, int(IDsAcreedor.indexOf(QString::number(c.idAcreedor)))));
    llenaActivos();
    int i = int(IDsFacturaActivo.indexOf(QString::number(c.idFactura)));
    if (i < 0) {
        // A paid invoice is no longer offered; the payment still names it.
        u->cbxNomFacActivo->addItem(QStringLiteral("Fac No. ") + QString::number(c.numFactura));
        // Added to the ids as well as to the combo to keep the indexes equal: with the placeholder
        // and two invoices, the added one becomes index 3 in both.
        IDsFacturaActivo << QString::number(c.idFactura);
        i = int(IDsFacturaActivo.size()) - 1;
    }
    u->cbxNomFacActivo->setCurrentIndex(i);
    Pago.idFactura = c.idFactura;
    Pago.numFactura = c.numFactura;
    u->edtValorActivo->setText(qv::conMascara(c.desglose.valorActivo));
    u->edtCapitalFin->setText(qv::conMascara(c.desglose.capitalFin));
    muestraDesglose(c.desglose, true);
    qv::ui::Grid *g = u->grdCargos;
    g->setRowCount(1);
    for (const LineaFinActivo &l : c.lineas)
        qv::payments::agregaLineaCargo(g, l.fecha, l.descripcion, l.cargo, l.abono);
    if (g->rowCount() < 2) qv::payments::filaVaciaCargos(g);
    grdCargosEditingDone();
    HabilitaCaptura(false);
    u->btnEliminar->show();
    // Has to come last, since the recalculation in grdCargosEditingDone sets the flag.
    Pendiente = false;
}

// Bank and type stay selected for the next payment. The bank is read back first, because the
// number proposed through cbxAplicarAChange depends on its account.
void TfrmAltaFinActivoFijo::btnLimpiarClick() {
    IDCheque = 0;
    LimpiaDatos();
    LimpiaActivo();
    cbxNomBancoChange();
    cbxAplicarAChange();
}

void TfrmAltaFinActivoFijo::btnGuardarClick() {
    auto *u = ui.get();
    MensajeError.clear();
    // Brings the breakdown fields up to date with the lines, so that the amounts read next agree
    // with them.
    btnCalcularClick();
    // Every typed amount is read strictly before anything else runs.
    Pago.desglose = LeeDesglose();
    Pago.lineas = Lineas();
    int numero = 0;
    if (!qv::ui::enteroDe(u->edtNumCheque, numero)) return;
    Pago.numCheque = numero;
    Pago.tipoCheque = u->cbxAplicarA->currentIndex() > 0 ? u->cbxAplicarA->currentText() : QString();
    Pago.fecha = qv::payments::fechaCargoDe(u->edtFechaCH->text());
    GuardadoFinActivo g;
    MensajeError = g.Valida(Pago);
    if (!MensajeError.isEmpty()) {
        qv::ui::message(MensajeError);
        // Valida names the widget at fault; with an empty or unknown name the focus may simply not
        // land on a useful field, and a null result is skipped.
        if (auto *w = findChild<QWidget *>(g.Foco)) w->setFocus();
        return;
    }
    if (!g.Guarda(Pago)) {
        for (const QString &aviso : g.Avisos) qv::ui::message(aviso);
        MensajeError = g.Mensaje;
        // The notices come first. The generic text appears only when there is neither a message
        // nor a notice; with one notice and no message, the notice stands alone.
        if (!MensajeError.isEmpty() || g.Avisos.isEmpty())
            qv::ui::message(MensajeError.isEmpty() ? QStringLiteral("Error al guardar los datos") : MensajeError);
        return;
    }
    if (!g.AvisoNumero.isEmpty()) qv::ui::message(g.AvisoNumero);
    qv::ui::message(QStringLiteral("Los datos se registraron correctamente"));
    // Must precede btnLimpiarClick, which may propose the next number and store it here;
    // afterwards it would erase that proposal.
    Pago.numMostrado = 0;
    btnLimpiarClick();
}

// The payment shown goes with everything it wrote; the window keeps showing
// it.  A refusal of the database (a payment already reconciled) is told.
void TfrmAltaFinActivoFijo::btnEliminarClick() {
    if (IDCheque <= 0) return;
    // Removes any earlier message, so that the text shown on failure comes from this deletion.
    func->MensajeError.clear();
    if (!GuardadoFinActivo::Elimina(IDCheque)) {
        qv::ui::message(func->MensajeError.isEmpty() ? QStringLiteral("No se pudo eliminar el pago. ")
                                                     : func->MensajeError);
        return;
    }
    // With the id at 0 a second click does nothing. The fields remain locked until LimpiaDatos
    // runs.
    IDCheque = 0;
    ui->btnEliminar->hide();
}

// Exports the preview as it stands. Cheque 125 is proposed as "Pol. Fin. Activo CHEQUE 125.xlsx";
// transfer 7 of March 2024 as "Pol. Fin. Activo TRANSFERENCIA 3-7 2024.xlsx", with month and year
// because transfers number per month.
void TfrmAltaFinActivoFijo::btnEnviarXLSClick() {
    const QString tipo = ui->cbxAplicarA->currentIndex() > 0 ? ui->cbxAplicarA->currentText() : QString();
    QString propuesto = QStringLiteral("Pol. Fin. Activo ") + tipo + QLatin1Char(' ');
    if (tipo.trimmed().toUpper() == QStringLiteral("CHEQUE"))
        propuesto += QString::number(NumConfirmado);
    else
        propuesto += QStringLiteral("%1-%2 %3").arg(Pago.mes).arg(NumConfirmado).arg(Pago.ejercicio);
    propuesto += QStringLiteral(".xlsx");
    QString archivo = ArchivoExcel ? ArchivoExcel(propuesto) : QString();
    if (archivo.isEmpty()) archivo = propuesto;
    const qv::ui::Grid *v = ui->grdConta;
    QStandardItemModel m(0, 3);
    // Row 2 of the grid holds the column names; the title and blank rows above it are not
    // exported.
    for (int c = 0; c < 3; ++c) m.setHeaderData(c, Qt::Horizontal, v->cell(c, 2));
    for (int r = 3; r < v->rowCount(); ++r) {
        QList<QStandardItem *> fila;
        fila << new QStandardItem(v->cell(0, r));
        for (int c = 1; c <= 2; ++c) {
            auto *item = new QStandardItem;
            const QString t = v->cell(c, r);
            // Amounts go in as numbers, not masked text, so the sheet can add them up. An empty
            // cell stays empty and does not become 0.
            if (!t.isEmpty()) {
                qv::LecturaTolerante tolerante;
                item->setData(qv::importeDeTexto(t).toDouble(), Qt::DisplayRole);
            }
            fila << item;
        }
        m.appendRow(fila);
    }
    try {
        qv::sheet::exportarExcel(archivo, m, QStringLiteral("Contabilidad"));
    } catch (const qv::report::ReportError &e) {
        qv::ui::message(e.message());
    }
}
