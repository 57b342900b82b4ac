/*
 * Runs the window where federal taxes already registered are paid by capture line. The year's
 * lines go into one grid, the marked ones are sent as taxes and balances to a second grid, and
 * saving hands the bank account, date, number and tax rows to a PagoSAT, which does the writing.
 * CalculaSaldo sits between them: it compares the typed amount with the sum of the tax rows, and a
 * payment is only saved when the two match. After a save the capture is cleared and the lines are
 * read again, so their balances are the current ones. Selecting a line fills a third grid with its
 * ledger movements, which the export, preview and print buttons use.
 */
#include "taxes/TfrmAltaPagoImpuestos.h"

#include "accounting/supervision/PolizaRejilla.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "platform/db/Numbering.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TextoPropio.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Lista.h"

#include <QHeaderView>
#include <QRegularExpression>
#include "shell/VentanasRegistro.h"
#include "taxes/AnchoColumnas.h"
#include "taxes/GuardaImpRef.h"
#include "ui_TfrmAltaPagoImpuestos.h"

TfrmAltaPagoImpuestos *frmAltaPagoImpuestos = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaPagoImpuestos, frmAltaPagoImpuestos)

using qv::Currency;
using VentanaPagoImp = TfrmAltaPagoImpuestos;

namespace {
// Background of the capture lines with nothing left to pay.
QColor colorLineaPagada() {
    return QColor(216, 228, 248);
}
}  // namespace

// The widgets must exist before they are connected, so setupUi goes first, and FormCreate fills
// them last. QComboBox::activated and editingFinished answer the user's actions, not
// setCurrentIndex or setText, so code that fills the fields doesn't set off these handlers.
TfrmAltaPagoImpuestos::TfrmAltaPagoImpuestos(QWidget *parent)
    : MarcoReporte(parent), ui(std::make_unique<Ui::TfrmAltaPagoImpuestos>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    connect(u->cbxNomBanco, &QComboBox::activated, this, &VentanaPagoImp::cbxNomBancoChange);
    qv::ui::onEnter(u->cbxNomBanco, [this] {
        cbxNomBancoChange();
        ui->edtFecha->setFocus();
    });
    connect(u->edtFecha, &QLineEdit::editingFinished, this, &VentanaPagoImp::edtFechaExit);
    // The proposed number depends on the date, so Enter here also runs cbxAplicarAChange before
    // the focus moves on.
    qv::ui::onEnter(u->edtFecha, [this] {
        edtFechaExit();
        CargaLineasCaptura();
        cbxAplicarAChange();
        ui->cbxAplicarA->setFocus();
    });
    connect(u->cbxAplicarA, &QComboBox::activated, this, &VentanaPagoImp::cbxAplicarAChange);
    qv::ui::enterMovesFocus({u->cbxAplicarA, u->edtNumCheque});
    // A slip in the amount or a tax is told at once, never read as 0.
    qv::ui::onEnter(u->edtImporte, [this] {
        // When the amount is refused the lambda stops here, so the focus doesn't move on from a
        // figure that couldn't be read.
        if (!qv::ui::capturaNumerica(this, [this] { CalculaSaldo(); })) return;
        // The user is sent to the tax grid while there is something to settle there: a difference
        // between the amount and the taxes, or no amount yet. With 1,500.00 typed and 1,500.00 in
        // taxes the focus stays.
        if (!Saldo.isZero() || Importe <= Currency()) ui->grdImpFed->setFocus();
    });
    connect(u->edtImporte, &QLineEdit::editingFinished, this,
            qv::ui::conCapturaNumerica(this, [this] { CalculaSaldo(); }));
    connect(u->edtEjercicio, &QLineEdit::editingFinished, this, &VentanaPagoImp::CargaLineasCaptura);
    qv::ui::onEnter(u->edtEjercicio, [this] {
        // The year is validated only after it was read as a number; otherwise Ejercicio wouldn't
        // hold what the user typed.
        if (!CargaLineasCaptura()) return;
        if (!func->ValidaEjercicio(Ejercicio)) qv::ui::message(func->MensajeError);
    });
    qv::ui::enterClicks(u->btnGuardar);
    qv::ui::enterClicks(u->btnEnviarSel);
    // Sending and saving both read amounts out of the fields and the grid, so they run inside the
    // same numeric capture wrapper as edtImporte.
    connect(u->btnEnviarSel, &QPushButton::clicked, this,
            qv::ui::conCapturaNumerica(this, [this] { btnEnviarSelClick(); }));
    connect(u->btnGuardar, &QPushButton::clicked, this,
            qv::ui::conCapturaNumerica(this, [this] { btnGuardarClick(); }));
    connect(u->btnLimpiar, &QPushButton::clicked, this, &VentanaPagoImp::btnLimpiarClick);
    connect(u->btnEnviarXLS, &QPushButton::clicked, this, &VentanaPagoImp::btnEnviarXLSClick);
    connect(u->btnVistaPrevia, &QPushButton::clicked, this, &VentanaPagoImp::btnVistaPreviaClick);
    connect(u->btnImprimir, &QPushButton::clicked, this, &VentanaPagoImp::btnImprimirClick);
    connect(u->btnSalir, &QPushButton::clicked, this, &QWidget::close);
    // The signal also carries the column and the previous cell; the lambda takes only the new
    // current row, which is -1 when no cell is current.
    connect(u->grdLineasCaptura, &QTableWidget::currentCellChanged, this,
            [this](int fila) { grdLineasCapturaSelectCell(fila); });
    FormCreate();
}

// Defined here because the header only forward-declares the Ui class, and unique_ptr needs the
// complete type to delete it.
TfrmAltaPagoImpuestos::~TfrmAltaPagoImpuestos() = default;

// NombreEmpresa has to be set before PreparaGrids, which prints it in the heading of the ledger
// grid.
void TfrmAltaPagoImpuestos::FormCreate() {
    auto *u = ui.get();
    NombreEmpresa = func->QuitaSufijoSociedad(QString());
    qv::ui::Lista cuentas(u->cbxNomBanco), ids, monedas, simbolos, bancos, numeros;
    func->LlenaCuentasBancariasMoneda(cuentas, ids, monedas, simbolos, bancos, numeros, true);
    idsBanco_.clear();
    // idsBanco_ runs parallel to the combo: the id at position i belongs to the account shown at
    // index i. Sorting or inserting items in one without the other would pay from the wrong
    // account.
    for (const QString &id : ids.items()) idsBanco_ << id.toInt();
    u->cbxAplicarA->addItems({QStringLiteral("Transferencia"), QStringLiteral("Cheque")});
    FechaPago = Hoy();
    u->edtFecha->setText(FechaPago.toString(QStringLiteral("dd/MM/yyyy")));
    Ejercicio = Hoy().year();
    u->edtEjercicio->setText(QString::number(Ejercicio));
    PreparaGrids();
}

// Lays out the three grids once. The column and row positions set here are used as plain numbers
// by the other methods, so moving a column means changing its readers too.
void TfrmAltaPagoImpuestos::PreparaGrids() {
    qv::ui::Grid *l = ui->grdLineasCaptura;
    l->setColCount(7);
    l->setRowCount(2);
    l->setFixedRows(1);
    l->setFixedCols(1);
    l->setRow(0, {QString(), QStringLiteral("MES"), QStringLiteral("LINEA DE CAPTURA"), QStringLiteral("IMPORTE"),
                  QStringLiteral("SALDO"), QStringLiteral("MES"), QStringLiteral("NOM MES")});
    const int anchos[] = {21, 80, 230, 90, 90};
    for (int c = 0; c < 5; ++c) l->setColWidth(c, anchos[c]);
    // Columns 5 and 6 carry the month's number and name unseen; btnEnviarSelClick and
    // grdLineasCapturaSelectCell read them back, since column 1 shows only the name in capitals.
    l->setColHidden(5, true);
    l->setColHidden(6, true);
    l->addCheckBox(0, 1);
    l->setEditTriggers(QAbstractItemView::NoEditTriggers);

    qv::ui::Grid *g = ui->grdImpFed;
    // Column 0 is the label, 1 the value or the amount to pay, and the hidden 2 and 3 hold the
    // tax's balance and its idimpuesto. Rows 0 to 4 describe the payment and rows 5 to 11 are the
    // taxes.
    g->setColCount(4);
    g->setRowCount(13);
    g->setFixedCols(1);
    g->setColWidth(0, 145);
    g->setColWidth(1, 95);
    g->setColHidden(2, true);
    g->setColHidden(3, true);
    g->setRowHidden(12, true);
    g->horizontalHeader()->setVisible(false);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const char *const cabeza[] = {"LINEA DE CAPTURA", "FECHA DE PAGO", "TIPO DE DECLARACIÓN", "EJERCICIO", "MES"};
    for (int f = 0; f < 5; ++f) g->setCell(0, f, QString::fromUtf8(cabeza[f]));
    g->setCell(0, 12, QStringLiteral("IDLINEACAPTURA"));
    qv::db::Query q(func->Conexion(),
                    QStringLiteral("SELECT nomimpuesto FROM vista_tipos_impuesto WHERE esfederalsat = 1 AND "
                                   "tipoimpuesto <> 'IDE' ORDER BY numtipoimpuesto, idtipoimpuesto"));
    // The tax names in column 0 are also the key by which btnEnviarSelClick finds each tax's row.
    // The loop stops at row 11, so at most seven taxes are listed and the hidden row 12 is never
    // overwritten.
    int f = kPrimerImpuesto;
    for (q.open(); !q.eof() && f <= kUltimoImpuesto; q.next(), ++f)
        g->setCell(0, f, q.field(QStringLiteral("nomimpuesto")).asString());

    qv::taxes::AnchoSuficiente(l);
    qv::taxes::AnchoSuficiente(g);
    PolizaRejilla::PreparaMovimientos(*this, ui->grdPolizaPagoImp, NombreEmpresa.toUpper(),
                                      QStringLiteral("PAGO DE IMPUESTOS FEDERALES"));
}

void TfrmAltaPagoImpuestos::FormShow() {
    LimpiaCaptura();
    ui->cbxNomBanco->setFocus();
}

// Used on showing the window, by the clear button and after a payment. It leaves the year and the
// date field as they are.
void TfrmAltaPagoImpuestos::LimpiaCaptura() {
    auto *u = ui.get();
    u->cbxNomBanco->setCurrentIndex(0);
    IDBancoCuenta = 0;
    u->cbxAplicarA->setCurrentIndex(0);
    u->edtNumCheque->clear();
    u->edtImporte->clear();
    u->edtSaldo->clear();
    // Zero means that no number is being proposed, matching the emptied number field.
    numeroMostrado_ = 0;
    CargaLineasCaptura();
    for (int f = 0; f <= kUltimoImpuesto; ++f)
        for (int c = 1; c <= 3; ++c) u->grdImpFed->setCell(c, f, QString());
    // Must follow the clearing of the grid, as it adds up those cells; the total and the balance
    // then show zero.
    CalculaSaldo();
}

void TfrmAltaPagoImpuestos::btnLimpiarClick() {
    LimpiaCaptura();
    ui->cbxNomBanco->setFocus();
}

// The year's capture lines with their amount and what is left to pay.
bool TfrmAltaPagoImpuestos::CargaLineasCaptura() {
    // A year that can't be read leaves the list as it was, and the false result lets the caller
    // skip its own check of the year.
    if (!LeeEntero(ui->edtEjercicio, Ejercicio)) return false;
    // Taxes sharing a capture line and month are added into one row: two of 1,000.00 and 500.00 in
    // March give a single row of 1,500.00. A line used in two months gives two rows. Blank, 'N A'
    // and 'NA' lines are left out, as there is nothing to pay them by.
    qv::db::Query q(func->Conexion(),
                    QStringLiteral("SELECT ejercicio, mes, lineacaptura, SUM(saldoapagar) AS saldo, "
                                   "SUM(totalcontribuciones) AS total FROM vista_impuestos_datos_principales "
                                   "WHERE idempresa = :e AND idsucursal = :s AND ejercicio = :a "
                                   "AND LTRIM(RTRIM(lineacaptura)) NOT IN ('', 'N A', 'NA') "
                                   "GROUP BY ejercicio, mes, lineacaptura ORDER BY ejercicio, mes, lineacaptura"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa)
        .bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal)
        .bind(QStringLiteral("a"), Ejercicio);
    qv::ui::Grid *l = ui->grdLineasCaptura;
    // Keeps just the heading row, so the list is rebuilt from the query and not added to.
    l->setRowCount(1);
    for (q.open(); !q.eof(); q.next()) {
        const int r = l->addRow();
        const int mes = q.field(QStringLiteral("mes")).asInteger();
        const Currency saldo = q.field(QStringLiteral("saldo")).asCurrency();
        l->addCheckBox(0, r);
        // The values start at column 1 because column 0 holds the check box; the last two fill the
        // hidden month columns.
        l->setRow(r,
                  {func->NombreMes(mes).toUpper(), q.field(QStringLiteral("lineacaptura")).asString().trimmed(),
                   qv::conMascara(q.field(QStringLiteral("total")).asCurrency()), qv::conMascara(saldo),
                   QString::number(mes), func->NombreMes(mes)},
                  1);
        // A line with a balance of zero or less counts as paid. It stays listed so its entry can
        // be looked up, but btnEnviarSelClick skips it even when marked.
        if (saldo <= Currency())
            for (int c = 1; c <= 6; ++c) l->setCellColor(c, r, colorLineaPagada());
    }
    // With no lines found, a blank row with its box is kept below the heading; its empty capture
    // line makes the other methods pass over it.
    if (l->rowCount() == 1) l->addCheckBox(0, l->addRow());
    qv::taxes::AnchoSuficiente(l);
    return true;
}

void TfrmAltaPagoImpuestos::cbxNomBancoChange() {
    const int i = ui->cbxNomBanco->currentIndex();
    // An index outside the list, such as -1 when nothing is selected, becomes account 0, which the
    // save refuses.
    IDBancoCuenta = i >= 0 && i < idsBanco_.size() ? idsBanco_[i] : 0;
    CargaLineasCaptura();
    cbxAplicarAChange();
}

void TfrmAltaPagoImpuestos::edtFechaExit() {
    const QString t = ui->edtFecha->text();
    // 01/01/1900 stands for "no date" throughout the window. Text without a digit gives it
    // directly; text that isn't a real date, such as 31/02/2024, gives an invalid QDate and is
    // turned into it below.
    FechaPago = t.contains(QRegularExpression(QStringLiteral("\\d")))
                    ? QDate::fromString(t, QStringLiteral("dd/MM/yyyy"))
                    : QDate(1900, 1, 1);
    if (!FechaPago.isValid()) FechaPago = QDate(1900, 1, 1);
    // Emptied first so that a message left by an earlier check isn't shown as this one's.
    func->MensajeError.clear();
    if (FechaPago > QDate(1900, 1, 1) && !func->ValidaEjercicio(FechaPago.year())) qv::ui::message(func->MensajeError);
    // The tax grid's payment date follows the field, and is blank when there is no date.
    ui->grdImpFed->setCell(
        1, 1, FechaPago > QDate(1900, 1, 1) ? FechaPago.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

// The next number of the account and kind, shown as a proposal.
void TfrmAltaPagoImpuestos::cbxAplicarAChange() {
    // Reads the date field first, because the number is proposed for the account, the kind and
    // FechaPago together.
    edtFechaExit();
    TipoPago = ui->cbxAplicarA->currentText();
    // Remembered apart from the field so the save can pass on both the number proposed and the one
    // the user finally left there.
    numeroMostrado_ = qv::taxes::PagoSAT::NumeroPropuesto(IDBancoCuenta, TipoPago, FechaPago);
    ui->edtNumCheque->setText(numeroMostrado_ > 0 ? QString::number(numeroMostrado_) : QString());
}

// The marked lines' taxes, each with its whole balance.
void TfrmAltaPagoImpuestos::btnEnviarSelClick() {
    qv::ui::Grid *l = ui->grdLineasCaptura;
    QStringList lineas;
    QList<int> meses;
    for (int r = 1; r < l->rowCount(); ++r) {
        if (!l->isChecked(0, r)) continue;
        const QString linea = l->cell(2, r).trimmed();
        // Leaves out the blank row and the lines already paid, judged by the balance shown in
        // column 4.
        if (linea.isEmpty() || qv::ui::importeDe(l, 4, r) <= Currency()) continue;
        lineas << linea;
        const int mes = l->cell(5, r).toInt();
        if (mes > 0) meses << mes;
    }
    if (lineas.isEmpty()) return;
    qv::db::Query q(func->Conexion(),
                    QStringLiteral("SELECT idimpuesto, nomimpuesto, ejercicio, mes, tipodeclaracion, saldoapagar, "
                                   "lineacaptura, numtipoimpuesto FROM vista_impuestos_datos_principales "
                                   "WHERE idempresa = :e AND idsucursal = :s AND ejercicio = :a "
                                   "ORDER BY ejercicio, mes, numtipoimpuesto"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa)
        .bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal)
        .bind(QStringLiteral("a"), Ejercicio);
    qv::ui::Grid *g = ui->grdImpFed;
    bool primero = true;
    for (q.open(); !q.eof(); q.next()) {
        const QString linea = q.field(QStringLiteral("lineacaptura")).asString().trimmed();
        const int mes = q.field(QStringLiteral("mes")).asInteger();
        if (!lineas.contains(linea) || !meses.contains(mes)) continue;
        // The payment's heading cells are taken from the first matching tax, in order of year,
        // month and tax type.
        if (primero) {
            primero = false;
            g->setCell(1, 0, linea);
            g->setCell(1, 2, q.field(QStringLiteral("tipodeclaracion")).asString());
            g->setCell(1, 3, QString::number(q.field(QStringLiteral("ejercicio")).asInteger()));
            g->setCell(1, 4, func->NombreMes(mes).toUpper());
        }
        Mes = mes;
        const QString nombre = q.field(QStringLiteral("nomimpuesto")).asString();
        // The row is found by the exact tax name that PreparaGrids wrote, and the search ends at
        // the first match.
        for (int f = kPrimerImpuesto; f <= kUltimoImpuesto; ++f) {
            if (g->cell(0, f) != nombre) continue;
            const QString saldo = qv::conMascara(q.field(QStringLiteral("saldoapagar")).asCurrency());
            // The same balance goes in twice: column 1 is what will be paid and enters the total,
            // column 2 keeps the balance for the payment record.
            g->setCell(1, f, saldo);
            g->setCell(2, f, saldo);
            g->setCell(3, f, QString::number(q.field(QStringLiteral("idimpuesto")).asInteger()));
            break;
        }
    }
    CalculaSaldo();
    qv::taxes::AnchoSuficiente(g);
    // Goes from the bottom up because removing a row shifts the ones below it; going down would
    // skip the row after each one removed.
    for (int r = l->rowCount() - 1; r >= 1; --r)
        if (l->isChecked(0, r)) l->removeRowAt(r);
    if (l->rowCount() == 1) l->addCheckBox(0, l->addRow());
}

void TfrmAltaPagoImpuestos::CalculaSaldo() {
    Importe = qv::ui::importeDe(ui->edtImporte);
    TotalImpuestos = Currency();
    for (int f = kPrimerImpuesto; f <= kUltimoImpuesto; ++f) TotalImpuestos += qv::ui::importeDe(ui->grdImpFed, 1, f);
    ui->edtTotalImp->setText(qv::conMascara(TotalImpuestos));
    Saldo = Importe - TotalImpuestos;
    ui->edtSaldo->setText(qv::conMascara(Saldo));
}

// Reads the screen again instead of relying on earlier events, and checks everything before
// PagoSAT is given anything to write. The balance checks come first and each ends the save alone;
// the later field checks are mostly gathered into one message.
void TfrmAltaPagoImpuestos::btnGuardarClick() {
    auto *u = ui.get();
    qv::ui::importeDe(u->edtImporte);  // letters: told by the handler, the cursor on the field
    CalculaSaldo();
    if (Saldo > Currency()) {
        qv::ui::message(QStringLiteral("Faltan cantidades por aplicar"));
        return;
    }
    if (Saldo < Currency()) {
        qv::ui::message(QStringLiteral("Las cantidades del pago superan el importe de la trasferencia. "));
        return;
    }
    // Every check, one message; the cursor on the first field to mend.
    QString mensajes;
    QWidget *foco = nullptr;
    // Adds the message to the rest and keeps only the first widget, so the focus lands on the
    // earliest failed check.
    const auto falla = [&](const QString &m, QWidget *w) {
        mensajes += m;
        if (!foco) foco = w;
    };
    const int i = u->cbxNomBanco->currentIndex();
    IDBancoCuenta = i >= 0 && i < idsBanco_.size() ? idsBanco_[i] : 0;
    if (IDBancoCuenta < 1) falla(QStringLiteral("Debe seleccionar una cuenta de banco. "), u->cbxNomBanco);
    edtFechaExit();
    if (FechaPago <= QDate(1900, 1, 1)) falla(QStringLiteral("Debe capturar la fecha del pago. "), u->edtFecha);
    func->MensajeError.clear();
    // The period is checked only for a real date; a missing one has already been reported just
    // above.
    if (FechaPago > QDate(1900, 1, 1) && !func->ValidaPeriodoAbierto(FechaPago.year(), FechaPago.month()))
        falla(func->MensajeError, u->edtFecha);
    TipoPago = u->cbxAplicarA->currentText();
    int numero = 0;
    if (!qv::ui::enteroDe(u->edtNumCheque, numero)) {  // told, the cursor on the field
        u->edtNumCheque->setFocus();
        return;
    }
    if (numero < 1)
        falla(TipoPago == QLatin1String("Cheque") ? QStringLiteral("Debe capturar el número de cheque. ")
                                                  : QStringLiteral("Debe capturar el número de la transferencia. "),
              u->edtNumCheque);
    if (u->edtImporte->text().trimmed().isEmpty())
        falla(QStringLiteral("Debe capturar el importe del cheque. "), u->edtImporte);
    LineaCaptura = u->grdImpFed->cell(1, 0).trimmed();
    if (LineaCaptura.isEmpty()) falla(QStringLiteral("Debe indicar la línea de captura del pago. "), u->grdImpFed);
    // The year in the grid may be typed over: a slip ("2O24") is told as
    // such, never read as 0 and answered as a year left blank.
    const QString ejercicioTexto = u->grdImpFed->cell(1, 3).trimmed();
    // The flag tells a typed 0 from text that isn't a number, since toInt returns 0 for both. "0"
    // asks for the year, while "2O24" is reported as an invalid integer.
    bool ejercicioEntero = false;
    const int ejercicioImpuesto = ejercicioTexto.toInt(&ejercicioEntero);
    if (ejercicioTexto.isEmpty() || (ejercicioEntero && ejercicioImpuesto < 1))
        falla(QStringLiteral("Capture el ejercicio del impuesto que está pagando. "), u->grdImpFed);
    else if (!ejercicioEntero)
        falla(QStringLiteral("'%1' no es un valor entero válido. ").arg(ejercicioTexto), u->grdImpFed);
    // The cell holds the month's name, so it is turned back into a number; a result outside 1 to
    // 12 is refused.
    const int mesImpuesto = func->NumeroMes(u->grdImpFed->cell(1, 4).trimmed());
    if (mesImpuesto < 1 || mesImpuesto > 12)
        falla(QStringLiteral("Seleccione correctamente el mes del impuesto que está pagando. "), u->grdImpFed);
    if (!mensajes.isEmpty()) {
        qv::ui::message(mensajes);
        if (foco) foco->setFocus();
        return;
    }
    qv::taxes::PagoSAT p;
    p.idBancoCuenta = IDBancoCuenta;
    p.fecha = FechaPago;
    p.tipoPago = TipoPago;
    p.numero = numero;
    p.numeroMostrado = numeroMostrado_;
    p.lineaCaptura = LineaCaptura;
    p.importe = Importe;
    p.fallaEnEscritura = FallaEnEscritura;
    // Only taxes with an amount above zero become part of the payment. The description is the tax
    // name with the year and month of the payment date, the month without a leading zero: a date
    // of 05/03/2024 adds " 2024 3".
    for (int f = kPrimerImpuesto; f <= kUltimoImpuesto; ++f) {
        const Currency monto = qv::ui::importeDe(u->grdImpFed, 1, f);
        if (monto <= Currency()) continue;
        const QString nombre = u->grdImpFed->cell(0, f).trimmed();
        p.impuestos << qv::taxes::PagoSAT::Impuesto{u->grdImpFed->cell(3, f).toInt(),
                                                    nombre,
                                                    nombre + QLatin1Char(' ') + QString::number(FechaPago.year()) +
                                                        QLatin1Char(' ') + QString::number(FechaPago.month()),
                                                    qv::ui::importeDe(u->grdImpFed, 2, f),
                                                    monto,
                                                    QDate()};
    }
    // On failure the method leaves before LimpiaCaptura, so what was captured stays on screen for
    // another try.
    if (!p.Paga()) {
        // The payment save's words for a refused header as this window gives them.
        qv::ui::message(qv::ui::textoPropio(p.errores, {{"Hubo errores en el registro del cheque",
                                                          "%1. Hubo errores en el registro de la trasferencia "}}) +
                        QStringLiteral("No se guardó el cheque"));
        return;
    }
    const QString aviso = p.AvisoNumero();
    if (!aviso.isEmpty()) qv::ui::message(aviso);
    // Also reads the lines again, so those just paid appear with their new balance.
    LimpiaCaptura();
}

// The entry already posted for the capture line selected.
void TfrmAltaPagoImpuestos::grdLineasCapturaSelectCell(int fila) {
    // The model is filled between inicia and termina, and there is no early return between them,
    // so termina is reached also when no line is selected.
    qv::ui::Grid *l = ui->grdLineasCaptura;
    ModeloRejilla *m = Modelo(ui->grdPolizaPagoImp);
    PolizaRejilla p(*m, PolizaRejilla::Movimientos);
    m->inicia();
    p.Limpia();
    // Rebuilding the list can leave no current row; any row below 1 gives empty values, and the
    // ledger grid is then left without movements.
    LineaCaptura = fila >= 1 ? l->cell(2, fila).trimmed() : QString();
    MesLinea = fila >= 1 ? l->cell(5, fila).toInt() : 0;
    NomMesLinea = fila >= 1 ? l->cell(6, fila) : QString();
    if (!LineaCaptura.isEmpty() && MesLinea > 0) {
        m->ponCelda(0, 1,
                    QStringLiteral("PAGO DE IMPUESTOS FEDERALES ") + NomMesLinea.toUpper() + QLatin1Char(' ') +
                        QString::number(Ejercicio));
        qv::db::Query &q = qry->LineaCapConta;
        // The query object belongs to the shared qry module, so it is closed before new values are
        // bound and again after reading.
        q.close();
        q.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa)
            .bind(QStringLiteral("pLineaCaptura"), LineaCaptura);
        for (q.open(); !q.eof(); q.next()) p.Movimiento(q);
        q.close();
        // Comes after the loop because the totals need every movement already added.
        p.SumasIguales();
    }
    m->termina();
}

void TfrmAltaPagoImpuestos::btnEnviarXLSClick() {
    // The two columns named are the charges and credits of the ledger grid.
    ExportaExcel(ui->grdPolizaPagoImp, QStringLiteral("PÓLIZA DE PAGO DE IMP. "),
                 {PolizaRejilla::CARGOS, PolizaRejilla::ABONOS});
}

// The headings use the year loaded and the month of the line last selected, for example
// "EJERCICIO: 2024    MES: 3".
void TfrmAltaPagoImpuestos::btnVistaPreviaClick() {
    VistaPrevia(ui->grdPolizaPagoImp,
                {QStringLiteral("PÓLIZA DE IMPUESTOS"), QStringLiteral("EJERCICIO: ") + QString::number(Ejercicio) +
                                                            QStringLiteral("    MES: ") + QString::number(MesLinea)});
}

// Uses the same headings as the preview, so a change in one has to be made in the other for both
// to agree.
void TfrmAltaPagoImpuestos::btnImprimirClick() {
    Imprime(ui->grdPolizaPagoImp,
            {QStringLiteral("PÓLIZA DE IMPUESTOS"), QStringLiteral("EJERCICIO: ") + QString::number(Ejercicio) +
                                                        QStringLiteral("    MES: ") + QString::number(MesLinea)});
}
