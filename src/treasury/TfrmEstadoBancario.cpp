/*
 * Captures the statement of one bank account for a month as lines in a grid that also holds the
 * ids of what each line refers to in hidden columns. Once account, year and month are known,
 * abreMes gets the statement's header and CargarDetalles loads its lines; LlenarListas then offers
 * the payments and deposits not yet reconciled, leaving out those already in the grid, so it has
 * to run after the load. A line without a detail id is one not yet saved. On saving, Lineas turns
 * the grid into records, GuardadoEstadoCuenta checks and stores them, and the new ids go back to
 * the same rows. Balances and totals are recomputed from the grid whenever its lines or the
 * opening balance change.
 */
#include "treasury/TfrmEstadoBancario.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "platform/money/AmountText.h"
#include "platform/report/ReportError.h"
#include "platform/sheet/ExcelExport.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Grid.h"
#include "shell/VentanasRegistro.h"
#include "shell/menu/AyudaDocumento.h"
#include "treasury/CeldasEstadoBancario.h"
#include "treasury/SalidaDeCampo.h"
#include "treasury/TfrmSelCheque.h"
#include "ui_TfrmEstadoBancario.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QStandardItemModel>

TfrmEstadoBancario *frmEstadoBancario = nullptr;

QV_REGISTRA_VENTANA(TfrmEstadoBancario, frmEstadoBancario)

using qv::Currency;

namespace {

// Background of the lines already stored, set through marcaGuardada.
const QColor ColorGuardada(216, 228, 248);

}  // namespace

using qv::treasury::conFormatoEdo;
using qv::treasury::enteroCelda;
using qv::treasury::importeCelda;

TfrmEstadoBancario::TfrmEstadoBancario(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmEstadoBancario>()) {
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    auto *u = ui.get();
    qv::ui::anchoDeImportes(this);
    // The activated signal comes only from a pick by the user, not from setCurrentIndex; code that
    // changes the account, such as LimpiarPantalla, calls the handler itself.
    connect(u->cbxNomBanco, &QComboBox::activated, this, &TfrmEstadoBancario::cbxNomBancoChange);
    connect(u->edtEjercicio, &QLineEdit::editingFinished, this, &TfrmEstadoBancario::edtEjercicioExit);
    // Changing the month drops the lines not saved: asked first.
    connect(u->edtMes, &QLineEdit::textEdited, this, [this] {
        if (!HayPendientes()) return;
        if (qv::ui::confirmYesNoCancel(
                QStringLiteral("Tiene detalles pendientes de guardar; si cambia de mes perderá lo "
                               "capturado en la pantalla ¿Desea salir?")) == qv::ui::Answer::Yes)
            return;
        // Mes still holds the month on screen, because edtMesExit is what updates it. setText does
        // not emit textEdited, so putting the old month back does not ask again.
        ui->edtMes->setText(QString::number(Mes));
        ui->btnGuardar->setFocus();
    });
    connect(u->edtSaldoAnterior, &QLineEdit::editingFinished, this,
            qv::ui::conCapturaNumerica(this, [this] { edtSaldoAnteriorExit(); }));
    connect(u->btnActualizar, &QPushButton::clicked, this, &TfrmEstadoBancario::btnActualizarClick);
    connect(u->btnGuardar, &QPushButton::clicked, this, &TfrmEstadoBancario::btnGuardarClick);
    connect(u->btnEliminarFac, &QPushButton::clicked, this, &TfrmEstadoBancario::btnEliminarFacClick);
    connect(u->btnCancelar, &QPushButton::clicked, this, &TfrmEstadoBancario::btnCancelarClick);
    connect(u->btnHelp, &QPushButton::clicked, this, &TfrmEstadoBancario::btnHelpClick);
    connect(u->btnSalir, &QPushButton::clicked, this, &QWidget::close);
    connect(u->cbxTipoMovto, &QComboBox::activated, this, &TfrmEstadoBancario::cbxTipoMovtoChange);
    connect(u->edtCargo, &QLineEdit::editingFinished, this,
            qv::ui::conCapturaNumerica(this, [this] { edtCargoExit(); }));
    connect(u->edtAbono, &QLineEdit::editingFinished, this,
            qv::ui::conCapturaNumerica(this, [this] { edtAbonoExit(); }));
    connect(u->btnAplicar, &QPushButton::clicked, this,
            qv::ui::conCapturaNumerica(this, [this] { btnAplicarClick(); }));
    // For "COM." and "IVA" the typed text stays as the number while the reference becomes the
    // month: typing 884 in March gives Numero "884" and Referencia "3". For other types both hold
    // the typed text.
    const auto salidaReferencia = [this] {
        Referencia = ui->edtReferencia->text().trimmed();
        Numero = Referencia;
        if (TipoMovimientoFijo == QLatin1String("COM.") || TipoMovimientoFijo == QLatin1String("IVA"))
            Referencia = QString::number(Mes);
    };
    connect(u->edtReferencia, &QLineEdit::editingFinished, this, salidaReferencia);
    // The exit step is run explicitly first, so enterEnReferencia finds Referencia and Numero up
    // to date.
    qv::ui::onEnter(u->edtReferencia, [this, salidaReferencia] {
        salidaReferencia();
        enterEnReferencia();
    });
    connect(u->edtNumCargo, &QLineEdit::editingFinished, this, [this] { Numero = ui->edtNumCargo->text(); });
    qv::ui::onEnter(u->edtNumCargo, [this, u] {
        Numero = u->edtNumCargo->text();
        u->mmoReferencia->setFocus();
    });
    // Enter in a pick list moves to the amount its code takes, when that edit is enabled.
    const auto alMonto = [this](QComboBox *c, const std::function<void()> &elige) {
        // The function is captured by value on purpose: callers pass a temporary, which is gone by
        // the time Enter is pressed. An empty one means that there is nothing to run before
        // moving.
        qv::ui::onEnter(c, [this, c, elige] {
            if (elige) elige();
            // These three lists lead to the credit edit, the others to the charge edit.
            QLineEdit *monto =
                c == ui->cbxFichasDep || c == ui->cbxCHDevProv || c == ui->cbxNomBancoEnt ? ui->edtAbono : ui->edtCargo;
            if (monto->isEnabled()) monto->setFocus();
        });
    };
    // The payment lists also take a number typed in place of a pick: the line
    // then carries that number and the payment is looked up by it and its amount.
    const auto pago = [this, alMonto](QComboBox *c, qv::ui::Lista *ids) {
        c->setEditable(true);
        // Enter on a typed number must not add it to the list: the entries are filled together
        // with a separate id list, and an added one would have no id there.
        c->setInsertPolicy(QComboBox::NoInsert);
        // Without this, the combo's completion could replace a partly typed number with the text
        // of an existing entry.
        c->setCompleter(nullptr);
        connect(c, &QComboBox::activated, this, [this, c, ids] { eligePago(c, *ids); });
        // Runs on each keystroke, so the payment choice follows the typed number without waiting
        // for the edit to be left. The id list is a member, so the captured pointer lasts as long
        // as the window.
        connect(c->lineEdit(), &QLineEdit::textEdited, this, [this, c, ids] { eligePago(c, *ids); });
        alMonto(c, {});
    };
    pago(u->cbxCHProv, &cbxCHProvID);
    pago(u->cbxTransf, &cbxTransfID);
    pago(u->cbxTarjetas, &cbxTarjetasID);
    pago(u->cbxCHDevProv, &cbxCHDevProvID);
    pago(u->cbxChequeImp, &cbxChequeImpID);
    connect(u->cbxFichasDep, &QComboBox::activated, this, &TfrmEstadoBancario::eligeFicha);
    connect(u->cbxCHCte, &QComboBox::activated, this, &TfrmEstadoBancario::eligeChequeCliente);
    connect(u->cbxNomBancoEnt, &QComboBox::activated, this, [this] { eligeCuenta(true); });
    connect(u->cbxNomBancoSal, &QComboBox::activated, this, [this] { eligeCuenta(false); });
    alMonto(u->cbxFichasDep, {});
    alMonto(u->cbxCHCte, {});
    alMonto(u->cbxNomBancoEnt, {});
    alMonto(u->cbxNomBancoSal, {});
    qv::ui::onEnter(u->cbxTipoMovto, [this] {
        cbxTipoMovtoChange();
        if (IDTipoMovimiento > 0) EnfocarCaptura(true);
    });
    qv::ui::onEnter(u->cbxNomBanco, [this, u] {
        cbxNomBancoChange();
        if (IDCuentaBanco > 0) u->edtEjercicio->setFocus();
    });
    qv::ui::onEnter(u->edtEjercicio, [this, u] {
        edtEjercicioExit();
        // The year is validated on Enter only; leaving the edit by other means just reads it
        // through edtEjercicioExit.
        if (func->ValidaEjercicio(Ejercicio))
            u->edtMes->setFocus();
        else
            qv::ui::message(func->MensajeError);
    });
    qv::treasury::consultaAlSalir(
        u->edtMes, this, [this] { edtMesExit(); },
        [this, u] {
            if (Mes >= 1 && Mes <= 12) u->edtSaldoAnterior->setFocus();
        });
    qv::treasury::consultaAlSalir(
        u->edtDia, this, [this] { edtDiaExit(); },
        [this, u] {
            if (Dia <= 0) return;
            // With a type already chosen, it is applied again and the focus goes on to its fields,
            // so several lines of one type can be entered by typing just the day first.
            if (u->cbxTipoMovto->currentIndex() <= 0) return u->cbxTipoMovto->setFocus();
            cbxTipoMovtoChange();
            EnfocarCaptura(false);
        });
    qv::ui::onEnter(u->edtCargo, [this, u] {
        qv::ui::capturaNumerica(this, [this, u] {
            edtCargoExit();
            // Without an amount above zero the focus stays here, so Enter does not reach
            // btnAplicar.
            if (Cargo > Currency()) {
                if (TipoMovimientoFijo != QLatin1String("ERROR BANCARIO")) u->edtAbono->clear();
                edtAbonoExit();
                u->btnAplicar->setFocus();
            }
        });
    });
    qv::ui::onEnter(u->edtAbono, [this, u] {
        qv::ui::capturaNumerica(this, [this, u] {
            edtAbonoExit();
            if (Abono > Currency()) {
                if (TipoMovimientoFijo == QLatin1String("ERROR BANCARIO")) u->edtCargo->clear();
                edtCargoExit();
                u->btnAplicar->setFocus();
            }
        });
    });
    qv::ui::enterClicks(u->btnAplicar);
    qv::ui::enterClicks(u->btnGuardar);
    connect(u->btnEnviarXLS, &QPushButton::clicked, this, [this] { btnEnviarXLSClick(); });
    // The file name comes from a replaceable function, so the export can run without the dialog
    // when another one is assigned. An empty result cancels the export.
    ArchivoExcel = [this](const QString &propuesto) {
        return qv::ui::saveFileName(QString(), propuesto, QStringLiteral("Libro de Excel (*.xlsx)"));
    };
    FormCreate();
}

TfrmEstadoBancario::~TfrmEstadoBancario() {
    // The child widgets are destroyed by the base class after this body, when ui and the other
    // members are already gone. An edit that loses the focus at that moment can still emit
    // editingFinished, and its handler would use those members; the connections are cut first.
    QObject::disconnect(ui->edtMes, nullptr, this, nullptr);
    QObject::disconnect(ui->edtEjercicio, nullptr, this, nullptr);
    QObject::disconnect(ui->edtSaldoAnterior, nullptr, this, nullptr);
    QObject::disconnect(ui->edtDia, nullptr, this, nullptr);
    QObject::disconnect(ui->edtCargo, nullptr, this, nullptr);
    QObject::disconnect(ui->edtAbono, nullptr, this, nullptr);
    QObject::disconnect(ui->edtReferencia, nullptr, this, nullptr);
    QObject::disconnect(ui->edtNumCargo, nullptr, this, nullptr);
    // For the payment lists the signal comes from the line edit inside the combo, so that is the
    // object to disconnect.
    for (QComboBox *c : {ui->cbxCHProv, ui->cbxTransf, ui->cbxTarjetas, ui->cbxCHDevProv, ui->cbxChequeImp})
        QObject::disconnect(c->lineEdit(), nullptr, this, nullptr);
    if (frmEstadoBancario == this) frmEstadoBancario = nullptr;
}

void TfrmEstadoBancario::FormCreate() {
    auto *u = ui.get();
    qv::ui::Grid *g = u->grdEstadoBancario;
    g->clearCells();
    g->setColCount(numCols);
    g->setRowCount(2);
    g->setRow(0, {QString(),
                  QStringLiteral("Día"),
                  QStringLiteral("Tipo Movimiento"),
                  QStringLiteral("No."),
                  QStringLiteral("Ref. Póliza"),
                  QStringLiteral("Cargos"),
                  QStringLiteral("Abonos"),
                  QStringLiteral("Saldo Actual"),
                  QStringLiteral("IDTipoMovimiento"),
                  QStringLiteral("IDCheque"),
                  QStringLiteral("IDFicha"),
                  QStringLiteral("IDCliente"),
                  QStringLiteral("IDProveedor"),
                  QStringLiteral("IDPrestamo"),
                  QStringLiteral("IDAcreedorDiv"),
                  QStringLiteral("IDImpuesto"),
                  QStringLiteral("IDBancoCuenta"),
                  QStringLiteral("IDEstadoCtaDetalle"),
                  QStringLiteral("TipoMovimientoFijo"),
                  QStringLiteral("aIDBanco"),
                  QStringLiteral("ComboStr"),
                  QStringLiteral("IDBancoCuentaEnt"),
                  QStringLiteral("IDBancoCuentaSal")});
    g->setFixedRows(1);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Eight widths, for the columns from colMarca to colSaldo; the loop below reads one for each
    // of them.
    const int anchos[] = {25, 40, 115, 80, 150, 90, 90, 90};
    for (int c = 0; c <= colSaldo; ++c) g->setColWidth(c, anchos[c]);
    // The hidden columns are part of the data: Lineas reads ids and the movement's fixed type back
    // from them when saving.
    for (int c = colIDTipo; c < numCols; ++c) g->setColHidden(c, true);
    qv::ui::Grid *t = u->grdTotales;
    t->setColCount(3);
    t->setRowCount(1);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setRow(0, {QStringLiteral("Totales:"), QStringLiteral("0.00"), QStringLiteral("0.00")});

    qv::ui::Lista cuentas(u->cbxNomBanco), tipos(u->cbxTipoMovto);
    // Accounts and movement types are loaded once, here. LimpiarPantalla only goes back to entry 0
    // of the account list, so it has to come after the lists are filled.
    func->LlenaCuentasBancarias(cuentas, true);
    func->LlenaTiposMovimiento(tipos);
    const QString clave = dbmAdministrativo->ClaveEmpresa.toUpper();
    // The flag depends on the company's key, compared in upper case, and btnGuardarClick passes it
    // on to the save.
    DepositoPorDia = clave == QLatin1String("VAZID") || clave == QLatin1String("REZEVE");
    LimpiarPantalla();
}

// Month and day are raised to at least 1, so with 2024 entered and both still 0 the result is 1
// January 2024. A day past the end of the month is not adjusted: 31 in February gives an invalid
// date.
QDate TfrmEstadoBancario::fechaLinea() const {
    return QDate(Ejercicio, std::clamp(Mes, 1, 12), std::max(1, Dia));
}

void TfrmEstadoBancario::LimpiarPantalla() {
    auto *u = ui.get();
    u->cbxNomBanco->setCurrentIndex(0);
    // Called while Ejercicio and Mes still hold the old period; entry 0 leaves IDCuentaBanco at 0,
    // so the handler does not open that month again.
    cbxNomBancoChange();
    for (QLineEdit *e : {u->edtEjercicio, u->edtMes, u->edtNomMes, u->edtSaldoAnterior}) e->clear();
    Ejercicio = Mes = IDEstadoCuenta = 0;
    SaldoAnterior = {};
    u->lblDocNo->setText(QStringLiteral("Referencia de Póliza"));
    LimpiarCaptura();
    qv::ui::Grid *g = u->grdEstadoBancario;
    g->setRowCount(2);
    // A row that survives setRowCount keeps its texts, so row 1 is blanked cell by cell, hidden
    // ids included.
    for (int c = 0; c < numCols; ++c) g->setCell(c, 1, QString());
    g->addCheckBox(colMarca, 1);
    ConfigurarCaptura();
}

void TfrmEstadoBancario::cbxNomBancoChange() {
    auto *u = ui.get();
    IDCuentaBanco = 0;
    // Reset before the lookup, so an account that is not found does not keep the bank data of the
    // previous one.
    estado_ = {};
    if (u->cbxNomBanco->currentIndex() > 0) {
        const QString texto = u->cbxNomBanco->currentText();
        // The entry reads as key, " - " and account. In "012 - 4455" the hyphen is at 4: left(3)
        // gives "012" and mid(6) gives "4455". The split is at the first hyphen, so the key must
        // not contain one.
        const int guion = texto.indexOf(u'-');
        qv::db::Query &q = qry->BancosNomCta;
        // The query object is shared through qry, so it is closed before binding new values and
        // again after reading.
        q.close();
        q.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa)
            .bind(QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal)
            .bind(QStringLiteral("pClave"), texto.left(std::max(0, guion - 1)))
            .bind(QStringLiteral("pCuentaBancaria"), texto.mid(guion + 2));
        q.open();
        if (!q.eof()) {
            IDCuentaBanco = q.field(QStringLiteral("idcuentacontable")).asInteger();
            estado_.idBanco = q.field(QStringLiteral("idbanco")).asInteger();
            estado_.idRFC = q.field(QStringLiteral("idrfc")).asInteger();
            estado_.nomBanco = q.field(QStringLiteral("nombanco")).asString();
            estado_.cuentaBancaria = q.field(QStringLiteral("cuentabancaria")).asString();
        }
        q.close();
        // Only a warning: the account stays selected and its month is still opened below.
        if (IDCuentaBanco > 0 && estado_.idRFC < 1)
            qv::ui::message(
                QStringLiteral("Debe capturar el RFC para el banco seleccionado, en el módulo correspondiente"));
    }
    estado_.idCuentaBanco = IDCuentaBanco;
    // With a period already entered, changing the account reloads that month for it. On the first
    // pick both are 0, and loading waits for edtMesExit.
    if (IDCuentaBanco > 0 && Ejercicio > 0 && Mes > 0) {
        abreMes();
        LlenarListas();
    }
}

void TfrmEstadoBancario::edtEjercicioExit() {
    int ejercicio = 0;
    // Text that is not a whole number sends the focus back and leaves Ejercicio at its last value.
    if (!qv::ui::enteroDe(ui->edtEjercicio, ejercicio)) return ui->edtEjercicio->setFocus();
    Ejercicio = ejercicio;
    // The IVA percentage depends on the year, so it is read again with it; saving passes it on in
    // estado_.
    PorcIVA = func->PorcentajeAnual(QStringLiteral("IVA"), Ejercicio);
}

void TfrmEstadoBancario::edtMesExit() {
    int mes = 0;
    if (!qv::ui::enteroDe(ui->edtMes, mes)) return ui->edtMes->setFocus();
    Mes = mes;
    ui->edtNomMes->setText(func->NombreMes(Mes));
    // The month is loaded before the lists, since LlenarListas leaves out the ids it finds in the
    // grid.
    abreMes();
    LlenarListas();
}

void TfrmEstadoBancario::abreMes() {
    if (!func->ValidaPeriodoAbierto(Ejercicio, Mes)) {
        qv::ui::message(func->MensajeError);
        return;
    }
    if (IDCuentaBanco <= 0) return;
    // Emptied so that, if the call fails, the text shown is from this call or the general message,
    // not one left by an earlier operation.
    func->MensajeError.clear();
    const int id = func->AltaEstadoCuenta(IDCuentaBanco, Ejercicio, Mes, {}, {});
    if (id <= 0) {
        // No header, no month: its lines could not be stored under it.
        IDEstadoCuenta = 0;
        qv::ui::Grid *g = ui->grdEstadoBancario;
        g->setRowCount(2);
        for (int c = 0; c < numCols; ++c) g->setCell(c, 1, QString());
        g->addCheckBox(colMarca, 1);
        qv::ui::message(func->MensajeError.trimmed().isEmpty()
                            ? QStringLiteral("No se guardó el estado de cuenta del mes.")
                            : func->MensajeError,
                        qv::ui::Icon::Error);
        return;
    }
    // Set before loading, because CargarDetalles selects the lines by it.
    IDEstadoCuenta = id;
    CargarDetalles();
}

void TfrmEstadoBancario::btnActualizarClick() {
    // Refreshes the pick lists only; the lines in the grid, saved or not, stay as they are.
    LlenarListas();
}

// Joins the ids above zero found in one column, for example "12, 15", or gives an empty string
// when there are none. Unsaved lines count too, so a payment just placed in the grid is not
// offered again.
QString TfrmEstadoBancario::excluidos(int columna) const {
    QStringList ids;
    const qv::ui::Grid *g = ui->grdEstadoBancario;
    for (int r = 1; r < g->rowCount(); ++r)
        if (enteroCelda(g, columna, r) > 0) ids << g->cell(columna, r).trimmed();
    return ids.join(QStringLiteral(", "));
}

void TfrmEstadoBancario::LlenarListas() {
    auto *u = ui.get();
    if (IDCuentaBanco == 0) {
        qv::ui::message(QStringLiteral("Debe seleccionar la cuenta de banco"));
        u->cbxNomBanco->setFocus();
    }
    if (Ejercicio <= 0) qv::ui::message(QStringLiteral("Debe capturar correctamente el ejercicio"));
    if (Mes < 1 || Mes > 12) qv::ui::message(QStringLiteral("Debe capturar correctamente el mes"));
    const QString cheques = excluidos(colIDCheque), fichas = excluidos(colIDFicha);
    qv::ui::Lista dep(u->cbxFichasDep), ch(u->cbxCHProv), tr(u->cbxTransf), td(u->cbxTarjetas), dev(u->cbxCHDevProv),
        imp(u->cbxChequeImp);
    // Each call fills a combo and its own id list together; one must not be refilled without the
    // other.
    func->LlenaFichasSinConciliar(dep, cbxFichasDepID, Ejercicio, Mes, IDCuentaBanco, QStringLiteral("Todos"), fichas);
    func->LlenaChequesSinConciliar(ch, cbxCHProvID, Ejercicio, Mes, IDCuentaBanco, 0, QStringLiteral("Cheque"), {},
                                   cheques);
    func->LlenaChequesSinConciliar(tr, cbxTransfID, Ejercicio, Mes, IDCuentaBanco, 0, QStringLiteral("Transferencia"),
                                   {}, cheques);
    func->LlenaChequesSinConciliar(td, cbxTarjetasID, Ejercicio, Mes, IDCuentaBanco, 0,
                                   QStringLiteral("Tarjeta de Débito"), {}, cheques);
    // Asks for the same type as cbxCHProv, but keeps its own id list because the two combos are
    // picked from separately.
    func->LlenaChequesSinConciliar(dev, cbxCHDevProvID, Ejercicio, Mes, IDCuentaBanco, 0, QStringLiteral("Cheque"), {},
                                   cheques);
    func->LlenaChequesLineaCaptura(imp, cbxChequeImpID, Ejercicio, Mes, IDCuentaBanco, 0, QString(), cheques);
}

void TfrmEstadoBancario::CargarDetalles() {
    auto *u = ui.get();
    // Comes before the query, so any lines it adds to this statement are among the rows read.
    func->AgregaComplPagoaEdoCta(IDEstadoCuenta);
    qv::db::Query q(
        func->Conexion(),
        QStringLiteral("SELECT saldoanterior, idestadocuentadetalle, fecha, idtipomovimiento, tipomovimiento, "
                       "numero, referencia, cargo, abono, saldoactualdet, idcheque, idficha, idcliente, "
                       "idproveedor, idprestamo, idacreedordiverso, idimpuesto, idbancoctadet, "
                       "tipomovimientofijo FROM vista_estados_cuenta_detalles WHERE idestadocuenta = :e "
                       "ORDER BY fecha, idestadocuentadetalle"));
    q.bind(QStringLiteral("e"), IDEstadoCuenta);
    q.open();
    // The opening balance comes with the detail rows and is read from the first one; without rows
    // it is zero.
    SaldoAnterior = q.eof() ? Currency() : q.field(QStringLiteral("saldoanterior")).asCurrency();
    u->edtSaldoAnterior->setText(SaldoAnterior > Currency() ? conFormatoEdo(SaldoAnterior) : QString());
    qv::ui::Grid *g = u->grdEstadoBancario;
    // Repainting is held back while the rows are added and turned on again once the grid is
    // complete.
    g->setUpdatesEnabled(false);
    g->setRowCount(1);
    const auto monto = [](Currency v) { return v > Currency() ? conFormatoEdo(v) : QString(); };
    for (; !q.eof(); q.next()) {
        const auto t = [&](const char *c) { return q.field(QString::fromLatin1(c)).asString(); };
        const int r = g->addRow();
        // The values follow the order of the column constants. The balance is passed blank, since
        // grdEstadoBancarioEditingDone computes it once all rows are in; the columns after colFijo
        // are not filled for stored lines.
        g->setRow(
            r, {QString(), q.field(QStringLiteral("fecha")).asDate().toString(QStringLiteral("dd")),
                t("tipomovimiento"), t("numero"), t("referencia"), monto(q.field(QStringLiteral("cargo")).asCurrency()),
                monto(q.field(QStringLiteral("abono")).asCurrency()), QString(), t("idtipomovimiento"), t("idcheque"),
                t("idficha"), t("idcliente"), t("idproveedor"), t("idprestamo"), t("idacreedordiverso"),
                t("idimpuesto"), t("idbancoctadet"), t("idestadocuentadetalle"), t("tipomovimientofijo")});
        g->addCheckBox(colMarca, r);
        marcaGuardada(r);
    }
    if (g->rowCount() == 1) {
        g->setRowCount(2);
        g->addCheckBox(colMarca, 1);
    }
    g->setUpdatesEnabled(true);
    grdEstadoBancarioEditingDone();
    LimpiarCaptura();
    u->cbxTipoMovto->setCurrentIndex(0);
    cbxTipoMovtoChange();
}

void TfrmEstadoBancario::btnEnviarXLSClick() {
    const qv::ui::Grid *g = ui->grdEstadoBancario;
    // Slashes become hyphens because the account's text goes into a file name, where a slash would
    // be taken as a folder separator.
    const QString propuesto = QStringLiteral("ESTADO DE CUENTA %1 %2 %3.xlsx")
                                  .arg(ui->cbxNomBanco->currentText(), ui->edtNomMes->text().toUpper())
                                  .arg(Ejercicio)
                                  .replace(u'/', u'-');
    const QString archivo = ArchivoExcel ? ArchivoExcel(propuesto) : QString();
    if (archivo.isEmpty()) return;
    // The tick column is not exported, so the sheet has colSaldo columns and grid column c goes to
    // c - colDia: the day, column 1, lands in 0.
    QStandardItemModel m(0, colSaldo);
    for (int c = colDia; c <= colSaldo; ++c) m.setHeaderData(c - colDia, Qt::Horizontal, g->cell(c, 0));
    for (int r = 1; r < g->rowCount(); ++r) {
        if (g->cell(colTipo, r).isEmpty()) continue;  // the blank capture row
        QList<QStandardItem *> fila;
        for (int c = colDia; c <= colSaldo; ++c) {
            auto *item = new QStandardItem;
            // Amounts are written as numbers, so the sheet can add them up, and an empty cell
            // stays empty instead of becoming 0. The other columns go as text, which keeps a day
            // such as "05" as shown.
            if (c >= colCargo) {
                if (!g->cell(c, r).isEmpty()) item->setData(importeCelda(g, c, r).toDouble(), Qt::DisplayRole);
            } else {
                item->setData(g->cell(c, r), Qt::DisplayRole);
            }
            fila << item;
        }
        m.appendRow(fila);
    }
    try {
        qv::sheet::exportarExcel(archivo, m, QStringLiteral("Estado de cuenta"));
    } catch (const qv::report::ReportError &e) {
        qv::ui::message(e.message());
    }
}

void TfrmEstadoBancario::marcaGuardada(int fila) {
    for (int c = colDia; c < numCols; ++c) ui->grdEstadoBancario->setCellColor(c, fila, ColorGuardada);
}

// Recomputes the running balance from SaldoAnterior down the rows: with 1,000.00 to start, a
// charge of 200.00 gives 800.00 and a credit of 50.00 then gives 850.00. Each balance depends on
// the rows above, so the whole grid is gone through after any change.
void TfrmEstadoBancario::grdEstadoBancarioEditingDone() {
    qv::ui::Grid *g = ui->grdEstadoBancario;
    Currency saldo = SaldoAnterior, cargos, abonos;
    for (int r = 1; r < g->rowCount(); ++r) {
        const Currency c = importeCelda(g, colCargo, r), a = importeCelda(g, colAbono, r);
        cargos += c;
        abonos += a;
        // A row with neither amounts nor type is the blank one and gets no balance; a typed line
        // with zero amounts still shows the balance carried to it.
        if (c.isZero() && a.isZero() && g->cell(colTipo, r).isEmpty()) continue;
        saldo = saldo - c + a;
        g->setCell(colSaldo, r, conFormatoEdo(saldo));
    }
    ui->grdTotales->setRow(0, {QStringLiteral("Totales:"), conFormatoEdo(cargos), conFormatoEdo(abonos)});
}

void TfrmEstadoBancario::edtSaldoAnteriorExit() {
    SaldoAnterior = qv::ui::importeDe(ui->edtSaldoAnterior);
    ui->edtSaldoAnterior->setText(conFormatoEdo(SaldoAnterior));
    // The opening balance is the starting point of every row's balance, so all of them are redone.
    grdEstadoBancarioEditingDone();
}

// A line is pending when it has no detail id and an amount above zero; the amount test keeps the
// blank row from counting. The month edit and closeEvent rely on this to ask before lines are
// lost.
bool TfrmEstadoBancario::HayPendientes() const {
    const qv::ui::Grid *g = ui->grdEstadoBancario;
    for (int r = 1; r < g->rowCount(); ++r)
        if (g->cell(colIDDetalle, r).trimmed().isEmpty() &&
            (importeCelda(g, colCargo, r) > Currency() || importeCelda(g, colAbono, r) > Currency()))
            return true;
    return false;
}

// --- Removal and save --------------------------------------------------------

void TfrmEstadoBancario::btnEliminarFacClick() {
    qv::ui::Grid *g = ui->grdEstadoBancario;
    for (int r = 1; r < g->rowCount(); ++r) {
        if (!g->isChecked(colMarca, r)) continue;
        const int detalle = enteroCelda(g, colIDDetalle, r);
        // A line without a detail id was never stored and is just taken off the grid. For a stored
        // one, a refused deletion clears the tick, which keeps its row in the loop below.
        if (detalle > 0 && func->EliminarEstadoCtaDetalle(IDEstadoCuenta, detalle) <= 0) {
            qv::ui::message(func->MensajeError + u' ' + g->cell(colTipo, r) + QStringLiteral(". "));
            g->setChecked(colMarca, r, false);
        }
    }
    // Upwards, so that removing a row does not shift one still to be looked at.
    for (int r = g->rowCount() - 1; r >= 1; --r)
        if (g->isChecked(colMarca, r)) g->removeRowAt(r);
    if (g->rowCount() == 1) {
        g->setRowCount(2);
        g->addCheckBox(colMarca, 1);
    }
    grdEstadoBancarioEditingDone();
    // Payments and deposits of the removed lines are no longer excluded, so the lists are rebuilt
    // to offer them again.
    LlenarListas();
}

// Grid row f becomes element f - 1, with no row skipped, not even the blank one. btnGuardarClick
// depends on this to bring the ids back to their rows, so filtering here would shift them.
std::vector<qv::treasury::LineaEstadoCuenta> TfrmEstadoBancario::Lineas() const {
    const qv::ui::Grid *g = ui->grdEstadoBancario;
    std::vector<qv::treasury::LineaEstadoCuenta> r;
    for (int f = 1; f < g->rowCount(); ++f) {
        qv::treasury::LineaEstadoCuenta l;
        l.dia = enteroCelda(g, colDia, f);
        l.tipoMovimiento = g->cell(colTipo, f);
        l.numero = g->cell(colNumero, f);
        l.referencia = g->cell(colReferencia, f);
        l.cargo = importeCelda(g, colCargo, f);
        l.abono = importeCelda(g, colAbono, f);
        l.saldo = importeCelda(g, colSaldo, f);
        l.idTipoMovimiento = enteroCelda(g, colIDTipo, f);
        l.idCheque = enteroCelda(g, colIDCheque, f);
        l.idFicha = enteroCelda(g, colIDFicha, f);
        l.idCliente = enteroCelda(g, colIDCliente, f);
        l.idProveedor = enteroCelda(g, colIDProveedor, f);
        l.idPrestamo = enteroCelda(g, colIDPrestamo, f);
        l.idAcreedorDiverso = enteroCelda(g, colIDAcreedor, f);
        l.idImpuesto = enteroCelda(g, colIDImpuesto, f);
        l.idBancoCuenta = enteroCelda(g, colIDBancoCuenta, f);
        l.idEstadoCtaDetalle = enteroCelda(g, colIDDetalle, f);
        l.tipoMovimientoFijo = g->cell(colFijo, f);
        l.idBancoCheque = enteroCelda(g, colIDBanco, f);
        l.idBancoCuentaEnt = enteroCelda(g, colIDBancoCuentaEnt, f);
        l.idBancoCuentaSal = enteroCelda(g, colIDBancoCuentaSal, f);
        r.push_back(l);
    }
    return r;
}

void TfrmEstadoBancario::btnGuardarClick() {
    // The header is completed from the current members just before saving; the bank's own data is
    // in estado_ since cbxNomBancoChange.
    estado_.idCuentaBanco = IDCuentaBanco;
    estado_.ejercicio = Ejercicio;
    estado_.mes = Mes;
    estado_.idEstadoCuenta = IDEstadoCuenta;
    estado_.saldoAnterior = SaldoAnterior;
    estado_.porcIVA = PorcIVA;
    estado_.depositoPorDia = DepositoPorDia;
    std::vector<qv::treasury::LineaEstadoCuenta> lineas = Lineas();
    // The empty row kept at the end is no line.
    if (!lineas.empty() && lineas.back().tipoMovimiento.isEmpty() && lineas.back().cargo.isZero() &&
        lineas.back().abono.isZero())
        lineas.pop_back();
    // The period's error and those of the lines are gathered and shown together, and anything in
    // the text stops the save before guarda is called.
    QString m;
    if (!func->ValidaPeriodoAbierto(Ejercicio, Mes)) m += func->MensajeError;
    qv::treasury::GuardadoEstadoCuenta guardado(estado_);
    m += guardado.valida(lineas);
    if (!m.isEmpty()) return qv::ui::message(m);
    const QString error = guardado.guarda(lineas);
    qv::ui::Grid *g = ui->grdEstadoBancario;
    for (std::size_t i = 0; i < lineas.size(); ++i) {
        const int r = int(i) + 1;
        // Only rows that had no detail id and now have one are updated. Element i is row i + 1,
        // because the one line dropped above was the last.
        if (lineas[i].idEstadoCtaDetalle > 0 && g->cell(colIDDetalle, r).trimmed().isEmpty()) {
            g->setCell(colIDDetalle, r, QString::number(lineas[i].idEstadoCtaDetalle));
            // The cheque and deposit ids are copied as well, so the grid agrees with the saved
            // line and excluidos can leave them out of the lists.
            g->setCell(colIDCheque, r, QString::number(lineas[i].idCheque));
            g->setCell(colIDFicha, r, QString::number(lineas[i].idFicha));
            marcaGuardada(r);
        }
    }
    // Notices are shown whether or not the save succeeded, ahead of the error.
    for (const QString &aviso : guardado.avisos()) qv::ui::message(aviso);
    // The save is one unit of work: a refused line leaves every line unsaved.
    if (!error.isEmpty())
        return qv::ui::message(error + QStringLiteral("\nNo se guardaron los detalles del estado de cuenta."));
    LimpiarCaptura();
    ui->edtDia->setFocus();
}

void TfrmEstadoBancario::btnCancelarClick() {
    LimpiarPantalla();
    ui->cbxNomBanco->setFocus();
}

void TfrmEstadoBancario::btnHelpClick() {
    qv::shell::abreDocumentoAyuda(QStringLiteral("TfrmEstadoBancario"));
}

void TfrmEstadoBancario::closeEvent(QCloseEvent *event) {
    if (HayPendientes() && qv::ui::confirmYesNoCancel(QStringLiteral(
                               "Tiene detalles pendientes de guardar ¿Desea salir?")) != qv::ui::Answer::Yes) {
        // No and Cancel both keep the window. The event has to be refused, since an accepted close
        // would destroy the window and the pending lines with it; btnSalir also ends up here
        // through close().
        event->ignore();
        ui->btnGuardar->setFocus();
        return;
    }
    QWidget::closeEvent(event);
}
