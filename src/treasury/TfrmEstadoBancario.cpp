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
#include "treasury/SalidaDeCampo.h"
#include "treasury/TfrmSelCheque.h"
#include "ui_TfrmEstadoBancario.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QStandardItemModel>

TfrmEstadoBancario *frmEstadoBancario = nullptr;

QV_REGISTRA_VENTANA(TfrmEstadoBancario, frmEstadoBancario)

using qv::Currency;

namespace {

const QColor ColorGuardada(216, 228, 248);
const QString Seleccione = QStringLiteral("[Seleccione]");

QString conFormatoEdo(Currency v) {
    return qv::conMascara(v, 2);
}

// Cells hold formatted amounts; blank reads as 0.
Currency importeCelda(const qv::ui::Grid *g, int col, int fila) {
    const QString t = g->cell(col, fila).trimmed();
    return t.isEmpty() ? Currency() : qv::importeDeTexto(QString(t).remove(u','));
}

int enteroCelda(const qv::ui::Grid *g, int col, int fila) {
    return g->cell(col, fila).trimmed().toInt();
}

}  // namespace

TfrmEstadoBancario::TfrmEstadoBancario(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmEstadoBancario>()) {
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    auto *u = ui.get();
    qv::ui::anchoDeImportes(this);
    connect(u->cbxNomBanco, &QComboBox::activated, this, &TfrmEstadoBancario::cbxNomBancoChange);
    connect(u->edtEjercicio, &QLineEdit::editingFinished, this, &TfrmEstadoBancario::edtEjercicioExit);
    // Changing the month drops the lines not saved: asked first.
    connect(u->edtMes, &QLineEdit::textEdited, this, [this] {
        if (!HayPendientes()) return;
        if (qv::ui::confirmYesNoCancel(
                QStringLiteral("Tiene detalles pendientes de guardar; si cambia de mes perderá lo "
                               "capturado en la pantalla ¿Desea salir?")) == qv::ui::Answer::Yes)
            return;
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
    const auto salidaReferencia = [this] {
        Referencia = ui->edtReferencia->text().trimmed();
        Numero = Referencia;
        if (TipoMovimientoFijo == QLatin1String("COM.") || TipoMovimientoFijo == QLatin1String("IVA"))
            Referencia = QString::number(Mes);
    };
    connect(u->edtReferencia, &QLineEdit::editingFinished, this, salidaReferencia);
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
        qv::ui::onEnter(c, [this, c, elige] {
            if (elige) elige();
            QLineEdit *monto =
                c == ui->cbxFichasDep || c == ui->cbxCHDevProv || c == ui->cbxNomBancoEnt ? ui->edtAbono : ui->edtCargo;
            if (monto->isEnabled()) monto->setFocus();
        });
    };
    // The payment lists also take a number typed in place of a pick: the line
    // then carries that number and the payment is looked up by it and its amount.
    const auto pago = [this, alMonto](QComboBox *c, qv::ui::Lista *ids) {
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setCompleter(nullptr);
        connect(c, &QComboBox::activated, this, [this, c, ids] { eligePago(c, *ids); });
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
            if (u->cbxTipoMovto->currentIndex() <= 0) return u->cbxTipoMovto->setFocus();
            cbxTipoMovtoChange();
            EnfocarCaptura(false);
        });
    qv::ui::onEnter(u->edtCargo, [this, u] {
        qv::ui::capturaNumerica(this, [this, u] {
            edtCargoExit();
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
    ArchivoExcel = [this](const QString &propuesto) {
        return QFileDialog::getSaveFileName(this, QString(), propuesto, QStringLiteral("Libro de Excel (*.xlsx)"));
    };
    FormCreate();
}

TfrmEstadoBancario::~TfrmEstadoBancario() {
    QObject::disconnect(ui->edtMes, nullptr, this, nullptr);
    QObject::disconnect(ui->edtEjercicio, nullptr, this, nullptr);
    QObject::disconnect(ui->edtSaldoAnterior, nullptr, this, nullptr);
    QObject::disconnect(ui->edtDia, nullptr, this, nullptr);
    QObject::disconnect(ui->edtCargo, nullptr, this, nullptr);
    QObject::disconnect(ui->edtAbono, nullptr, this, nullptr);
    QObject::disconnect(ui->edtReferencia, nullptr, this, nullptr);
    QObject::disconnect(ui->edtNumCargo, nullptr, this, nullptr);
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
    const int anchos[] = {25, 40, 115, 80, 150, 90, 90, 90};
    for (int c = 0; c <= colSaldo; ++c) g->setColWidth(c, anchos[c]);
    for (int c = colIDTipo; c < numCols; ++c) g->setColHidden(c, true);
    qv::ui::Grid *t = u->grdTotales;
    t->setColCount(3);
    t->setRowCount(1);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setRow(0, {QStringLiteral("Totales:"), QStringLiteral("0.00"), QStringLiteral("0.00")});

    qv::ui::Lista cuentas(u->cbxNomBanco), tipos(u->cbxTipoMovto);
    func->LlenaCuentasBancarias(cuentas, true);
    func->LlenaTiposMovimiento(tipos);
    const QString clave = dbmAdministrativo->ClaveEmpresa.toUpper();
    DepositoPorDia = clave == QLatin1String("VAZID") || clave == QLatin1String("REZEVE");
    LimpiarPantalla();
}

QDate TfrmEstadoBancario::fechaLinea() const {
    return QDate(Ejercicio, std::clamp(Mes, 1, 12), std::max(1, Dia));
}

void TfrmEstadoBancario::LimpiarPantalla() {
    auto *u = ui.get();
    u->cbxNomBanco->setCurrentIndex(0);
    cbxNomBancoChange();
    for (QLineEdit *e : {u->edtEjercicio, u->edtMes, u->edtNomMes, u->edtSaldoAnterior}) e->clear();
    Ejercicio = Mes = IDEstadoCuenta = 0;
    SaldoAnterior = {};
    u->lblDocNo->setText(QStringLiteral("Referencia de Póliza"));
    LimpiarCaptura();
    qv::ui::Grid *g = u->grdEstadoBancario;
    g->setRowCount(2);
    for (int c = 0; c < numCols; ++c) g->setCell(c, 1, QString());
    g->addCheckBox(colMarca, 1);
    ConfigurarCaptura();
}

void TfrmEstadoBancario::cbxNomBancoChange() {
    auto *u = ui.get();
    IDCuentaBanco = 0;
    estado_ = {};
    if (u->cbxNomBanco->currentIndex() > 0) {
        const QString texto = u->cbxNomBanco->currentText();
        const int guion = texto.indexOf(u'-');
        qv::db::Query &q = qry->BancosNomCta;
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
        if (IDCuentaBanco > 0 && estado_.idRFC < 1)
            qv::ui::message(
                QStringLiteral("Debe capturar el RFC para el banco seleccionado, en el módulo correspondiente"));
    }
    estado_.idCuentaBanco = IDCuentaBanco;
    if (IDCuentaBanco > 0 && Ejercicio > 0 && Mes > 0) {
        abreMes();
        LlenarListas();
    }
}

void TfrmEstadoBancario::edtEjercicioExit() {
    Ejercicio = ui->edtEjercicio->text().trimmed().toInt();
    PorcIVA = func->PorcentajeAnual(QStringLiteral("IVA"), Ejercicio);
}

void TfrmEstadoBancario::edtMesExit() {
    Mes = ui->edtMes->text().trimmed().toInt();
    ui->edtNomMes->setText(func->NombreMes(Mes));
    abreMes();
    LlenarListas();
}

void TfrmEstadoBancario::abreMes() {
    if (!func->ValidaPeriodoAbierto(Ejercicio, Mes)) {
        qv::ui::message(func->MensajeError);
        return;
    }
    if (IDCuentaBanco <= 0) return;
    IDEstadoCuenta = func->AltaEstadoCuenta(IDCuentaBanco, Ejercicio, Mes, {}, {});
    CargarDetalles();
}

void TfrmEstadoBancario::btnActualizarClick() {
    LlenarListas();
}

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
    func->LlenaFichasSinConciliar(dep, cbxFichasDepID, Ejercicio, Mes, IDCuentaBanco, QStringLiteral("Todos"), fichas);
    func->LlenaChequesSinConciliar(ch, cbxCHProvID, Ejercicio, Mes, IDCuentaBanco, 0, QStringLiteral("Cheque"), {},
                                   cheques);
    func->LlenaChequesSinConciliar(tr, cbxTransfID, Ejercicio, Mes, IDCuentaBanco, 0, QStringLiteral("Transferencia"),
                                   {}, cheques);
    func->LlenaChequesSinConciliar(td, cbxTarjetasID, Ejercicio, Mes, IDCuentaBanco, 0,
                                   QStringLiteral("Tarjeta de Débito"), {}, cheques);
    func->LlenaChequesSinConciliar(dev, cbxCHDevProvID, Ejercicio, Mes, IDCuentaBanco, 0, QStringLiteral("Cheque"), {},
                                   cheques);
    func->LlenaChequesLineaCaptura(imp, cbxChequeImpID, Ejercicio, Mes, IDCuentaBanco, 0, QString(), cheques);
}

void TfrmEstadoBancario::CargarDetalles() {
    auto *u = ui.get();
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
    SaldoAnterior = q.eof() ? Currency() : q.field(QStringLiteral("saldoanterior")).asCurrency();
    u->edtSaldoAnterior->setText(SaldoAnterior > Currency() ? conFormatoEdo(SaldoAnterior) : QString());
    qv::ui::Grid *g = u->grdEstadoBancario;
    g->setUpdatesEnabled(false);
    g->setRowCount(1);
    const auto monto = [](Currency v) { return v > Currency() ? conFormatoEdo(v) : QString(); };
    for (; !q.eof(); q.next()) {
        const auto t = [&](const char *c) { return q.field(QString::fromLatin1(c)).asString(); };
        const int r = g->addRow();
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
    const QString propuesto = QStringLiteral("ESTADO DE CUENTA %1 %2 %3.xlsx")
                                  .arg(ui->cbxNomBanco->currentText(), ui->edtNomMes->text().toUpper())
                                  .arg(Ejercicio)
                                  .replace(u'/', u'-');
    const QString archivo = ArchivoExcel ? ArchivoExcel(propuesto) : QString();
    if (archivo.isEmpty()) return;
    QStandardItemModel m(0, colSaldo);
    for (int c = colDia; c <= colSaldo; ++c) m.setHeaderData(c - colDia, Qt::Horizontal, g->cell(c, 0));
    for (int r = 1; r < g->rowCount(); ++r) {
        if (g->cell(colTipo, r).isEmpty()) continue;  // the blank capture row
        QList<QStandardItem *> fila;
        for (int c = colDia; c <= colSaldo; ++c) {
            auto *item = new QStandardItem;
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

void TfrmEstadoBancario::grdEstadoBancarioEditingDone() {
    qv::ui::Grid *g = ui->grdEstadoBancario;
    Currency saldo = SaldoAnterior, cargos, abonos;
    for (int r = 1; r < g->rowCount(); ++r) {
        const Currency c = importeCelda(g, colCargo, r), a = importeCelda(g, colAbono, r);
        cargos += c;
        abonos += a;
        if (c.isZero() && a.isZero() && g->cell(colTipo, r).isEmpty()) continue;
        saldo = saldo - c + a;
        g->setCell(colSaldo, r, conFormatoEdo(saldo));
    }
    ui->grdTotales->setRow(0, {QStringLiteral("Totales:"), conFormatoEdo(cargos), conFormatoEdo(abonos)});
    if (IDEstadoCuenta > 0) func->ActualizaSaldoActualEdoCta(IDEstadoCuenta, saldo);
}

void TfrmEstadoBancario::edtSaldoAnteriorExit() {
    SaldoAnterior = qv::ui::importeDe(ui->edtSaldoAnterior);
    ui->edtSaldoAnterior->setText(conFormatoEdo(SaldoAnterior));
    if (IDEstadoCuenta > 0) func->ActualizaSaldoAnteriorEdoCta(IDEstadoCuenta, SaldoAnterior);
    grdEstadoBancarioEditingDone();
}

bool TfrmEstadoBancario::HayPendientes() const {
    const qv::ui::Grid *g = ui->grdEstadoBancario;
    for (int r = 1; r < g->rowCount(); ++r)
        if (g->cell(colIDDetalle, r).trimmed().isEmpty() &&
            (importeCelda(g, colCargo, r) > Currency() || importeCelda(g, colAbono, r) > Currency()))
            return true;
    return false;
}

// --- The capture area ---------------------------------------------------

void TfrmEstadoBancario::LimpiarCaptura() {
    auto *u = ui.get();
    u->edtDia->clear();
    Dia = 0;
    Referencia.clear();
    Cargo = Abono = {};
    IDCheque = IDFicha = IDBancoCheque = 0;
    totalPago_ = totalFicha_ = {};
    numChequePago_ = numTarjetaPago_ = 0;
    for (QComboBox *c :
         {u->cbxFichasDep, u->cbxCHProv, u->cbxTransf, u->cbxTarjetas, u->cbxCHDevProv, u->cbxChequeImp, u->cbxCHCte})
        c->setCurrentIndex(c->count() > 0 ? 0 : -1);
    u->edtReferencia->clear();
    u->mmoReferencia->clear();
    u->edtCargo->clear();
    u->edtAbono->clear();
}

void TfrmEstadoBancario::edtDiaExit() {
    Dia = ui->edtDia->text().trimmed().toInt();
    if (Mes >= 1 && Mes <= 12 && Ejercicio > 0 && Dia > QDate(Ejercicio, Mes, 1).daysInMonth())
        qv::ui::message(QStringLiteral("Capture un número válido de día"));
}

void TfrmEstadoBancario::cbxTipoMovtoChange() {
    auto *u = ui.get();
    u->edtCargo->clear();
    u->edtAbono->clear();
    Numero.clear();
    Referencia.clear();
    ComboStr.clear();
    IDCheque = IDFicha = 0;
    salidasCargoError_ = 0;
    IDTipoMovimiento = 0;
    TipoMovimiento.clear();
    TipoMovimientoFijo.clear();
    u->cbxTipoMovto->setToolTip(QString());
    if (u->cbxTipoMovto->currentIndex() > 0) {
        qv::db::Query q(func->Conexion(), QStringLiteral("SELECT idtipomovimiento, tipomovimiento, nomtipomovimiento, "
                                                         "tipomovimientofijo FROM vista_tipos_movimiento "
                                                         "WHERE tipomovimiento = :t"));
        q.bind(QStringLiteral("t"), u->cbxTipoMovto->currentText());
        q.open();
        if (!q.eof()) {
            IDTipoMovimiento = q.field(QStringLiteral("idtipomovimiento")).asInteger();
            TipoMovimiento = q.field(QStringLiteral("tipomovimiento")).asString();
            TipoMovimientoFijo = q.field(QStringLiteral("tipomovimientofijo")).asString();
            u->cbxTipoMovto->setToolTip(q.field(QStringLiteral("nomtipomovimiento")).asString());
        }
    }
    ConfigurarCaptura();
}

// What the capture shows for the chosen movement code.
void TfrmEstadoBancario::ConfigurarCaptura() {
    auto *u = ui.get();
    u->lblDocNo->setText(QStringLiteral("Referencia"));
    QComboBox *pickers[] = {u->cbxFichasDep, u->cbxCHProv, u->cbxTransf,      u->cbxTarjetas,   u->cbxCHDevProv,
                            u->cbxChequeImp, u->cbxCHCte,  u->cbxNomBancoEnt, u->cbxNomBancoSal};
    for (QComboBox *c : pickers) {
        c->hide();
        c->setEnabled(true);
        c->setCurrentIndex(c->count() > 0 ? 0 : -1);
    }
    for (QWidget *w : {static_cast<QWidget *>(u->edtNumCargo), static_cast<QWidget *>(u->lblNumCargo),
                       static_cast<QWidget *>(u->mmoReferencia), static_cast<QWidget *>(u->lblMmoReferencia),
                       static_cast<QWidget *>(u->edtReferencia)})
        w->hide();
    u->edtCargo->setEnabled(true);
    u->edtAbono->setEnabled(true);
    u->edtReferencia->clear();
    const QString &f = TipoMovimientoFijo;
    const auto muestra = [&](QWidget *w, const char *etiqueta, QLineEdit *sinMonto) {
        if (w) w->show();
        if (etiqueta) u->lblDocNo->setText(QString::fromUtf8(etiqueta));
        if (sinMonto) sinMonto->setEnabled(false);
    };
    const auto cuentas = [&](QComboBox *c, qv::ui::Lista &ids, qv::ui::Lista &monedas, qv::ui::Lista &simbolos,
                             qv::ui::Lista &bancos, qv::ui::Lista &numeros) {
        qv::ui::Lista l(c);
        func->LlenaCuentasBancariasMoneda(l, ids, monedas, simbolos, bancos, numeros, true);
    };
    if (f.isEmpty())
        muestra(u->edtReferencia, nullptr, nullptr);
    else if (f == QLatin1String("DEP."))
        muestra(u->cbxFichasDep, nullptr, u->edtCargo);
    else if (f == QLatin1String("TRAS INTERB ENT")) {
        cuentas(u->cbxNomBancoEnt, cbxNomBancoEntID, monedasEnt, simbolosEnt, bancosEnt, cuentasEnt);
        muestra(u->cbxNomBancoEnt, " Seleccione la cta. de entrada", u->edtCargo);
    } else if (f == QLatin1String("CH"))
        muestra(u->cbxCHProv, " Cheque No.", u->edtAbono);
    else if (f == QLatin1String("TD"))
        muestra(u->cbxTarjetas, " Tarjeta No.", u->edtAbono);
    else if (f == QLatin1String("TRANSF."))
        muestra(u->cbxTransf, "Transferencia No.", u->edtAbono);
    else if (f == QLatin1String("CHDC")) {
        qv::ui::Lista l(u->cbxCHCte);
        func->LlenaFichasPorFormaPago(l, cbxCHCteID, cbxCHCteIDBanco, Ejercicio, Mes, IDCuentaBanco,
                                      QStringLiteral("Cheque"), f);
        muestra(u->cbxCHCte, " Cheque No.", u->edtAbono);
    } else if (f == QLatin1String("CHDP"))
        muestra(u->cbxCHDevProv, " Cheque No.", u->edtCargo);
    else if (f == QLatin1String("IDE") || f == QLatin1String("ISR BANCARIO") || f == QLatin1String("COM.") ||
             f == QLatin1String("IVA") || f == QLatin1String("CANCELACION COM"))
        muestra(u->edtReferencia, nullptr, u->edtAbono);
    else if (f == QLatin1String("PAGO IMPUESTOS"))
        muestra(u->cbxChequeImp, "Línea Cap. No.", u->edtAbono);
    else if (f == QLatin1String("INT.GAN") || f == QLatin1String("REEMB. COM."))
        muestra(u->edtReferencia, nullptr, u->edtCargo);
    else if (f == QLatin1String("CARGO DIVERSO")) {
        u->lblDocNo->setText(QString());
        u->edtNumCargo->show();
        u->lblNumCargo->show();
        u->mmoReferencia->show();
        u->lblMmoReferencia->show();
        u->edtAbono->setEnabled(false);
    } else if (f == QLatin1String("TRAS INTERB SAL")) {
        cuentas(u->cbxNomBancoSal, cbxNomBancoSalID, monedasSal, simbolosSal, bancosSal, cuentasSal);
        muestra(u->cbxNomBancoSal, "Seleccione la cta. de salida", u->edtAbono);
    } else if (f == QLatin1String("ERROR BANCARIO"))
        muestra(u->edtReferencia, nullptr, nullptr);
}

void TfrmEstadoBancario::eligePago(QComboBox *lista, const qv::ui::Lista &ids) {
    auto *u = ui.get();
    const QString &f = TipoMovimientoFijo;
    if (f != QLatin1String("PAGO IMPUESTOS")) {
        u->edtCargo->clear();
        u->edtAbono->clear();
    }
    // A number typed over the list is no pick, whatever item was current.
    const int actual = lista->currentIndex();
    const int i = actual > 0 && lista->currentText() == lista->itemText(actual) ? actual : 0;
    if (i <= 0) {
        IDCheque = 0;
        ComboStr.clear();
        totalPago_ = {};
        numChequePago_ = numTarjetaPago_ = 0;
        const QString t = lista->currentText();
        const bool escrito = !t.isEmpty() && t != Seleccione;
        Numero = escrito ? t : QString();
        Referencia = escrito ? (f == QLatin1String("CHDP") ? QStringLiteral("Dev. ") + t : t) : QString();
        return;
    }
    IDCheque = ids.item(i).toInt();
    int numCheque = 0, numTarjeta = 0;
    QDate fecha;
    QString comp, tipo, clave, linea, refGasto;
    bool gasto = false;
    func->BuscaDatosCheque(IDCheque, numCheque, numTarjeta, fecha, totalPago_, comp, tipo, clave, linea, gasto,
                           refGasto);
    tipoPago_ = tipo;
    numChequePago_ = numCheque;
    numTarjetaPago_ = numTarjeta;
    fechaPago_ = fecha;
    const bool chOTransf = tipo == QLatin1String("Cheque") || tipo == QLatin1String("Transferencia");
    if (f == QLatin1String("PAGO IMPUESTOS")) {
        if (chOTransf) {
            Numero = QString::number(numCheque);
            Referencia = linea;
        }
    } else {
        Numero = chOTransf ? QString::number(numCheque) : QString::number(numTarjeta);
        Referencia =
            (f == QLatin1String("CHDP") && tipo == QLatin1String("Cheque") ? QStringLiteral("Dev, ") : QString()) +
            clave + u' ' + comp;
    }
    if (gasto) Referencia = refGasto;
    ComboStr = lista->currentText();
    if (f == QLatin1String("CH") || f == QLatin1String("TRANSF.")) {
        // What is left of the payment after the grid's lines that already point at it.
        const qv::ui::Grid *g = u->grdEstadoBancario;
        for (int r = 1; r < g->rowCount(); ++r)
            if (enteroCelda(g, colIDCheque, r) == IDCheque) totalPago_ -= importeCelda(g, colCargo, r);
    }
    if (totalPago_ > Currency() && f != QLatin1String("PAGO IMPUESTOS"))
        (f == QLatin1String("CHDP") ? u->edtAbono : u->edtCargo)->setText(conFormatoEdo(totalPago_));
}

// Number and reference of the picked voucher: its first cheque's number (or
// its own), "Ficha" and its complementary number, or its transfer's text.
void TfrmEstadoBancario::datosFicha(const QString &antesDelCheque) {
    int numFicha = 0, numCobro = 0;
    QString comp, traspaso;
    QDate fecha;
    bool tieneTraspaso = false;
    func->BuscaDatosFicha(IDFicha, numFicha, numCobro, comp, totalFicha_, fecha, tieneTraspaso, traspaso);
    Numero = QString::number(numCobro > 0 ? numCobro : numFicha);
    Referencia =
        QStringLiteral("Ficha ") + comp + (numCobro > 0 ? antesDelCheque + QString::number(numCobro) : QString());
    if (tieneTraspaso) Referencia = traspaso;
}

void TfrmEstadoBancario::eligeFicha() {
    auto *u = ui.get();
    const int i = u->cbxFichasDep->currentIndex();
    IDFicha = 0;
    Numero.clear();
    Referencia.clear();
    totalFicha_ = {};
    ComboStr.clear();
    if (i <= 0) return;
    IDFicha = cbxFichasDepID.item(i).toInt();
    datosFicha(QStringLiteral(", CH. "));
    ComboStr = u->cbxFichasDep->currentText();
    if (totalFicha_ > Currency()) u->edtAbono->setText(conFormatoEdo(totalFicha_));
}

void TfrmEstadoBancario::eligeChequeCliente() {
    auto *u = ui.get();
    const int i = u->cbxCHCte->currentIndex();
    Referencia.clear();
    IDFicha = IDBancoCheque = 0;
    if (i <= 0) return;
    IDFicha = cbxCHCteID.item(i).toInt();
    IDBancoCheque = cbxCHCteIDBanco.item(i).toInt();
    datosFicha(QStringLiteral(", Dev CH. "));
    u->edtCargo->setText(conFormatoEdo(func->CantidadPagadaFicha(IDFicha)));
}

void TfrmEstadoBancario::eligeCuenta(bool entrada) {
    auto *u = ui.get();
    QComboBox *c = entrada ? u->cbxNomBancoEnt : u->cbxNomBancoSal;
    const qv::ui::Lista &ids = entrada ? cbxNomBancoEntID : cbxNomBancoSalID;
    const qv::ui::Lista &bancos = entrada ? bancosEnt : bancosSal;
    const qv::ui::Lista &numeros = entrada ? cuentasEnt : cuentasSal;
    const int i = c->currentIndex();
    const int id = ids.item(i).trimmed().toInt();
    (entrada ? IDBancoCuentaEnt : IDBancoCuentaSal) = id;
    Numero.clear();
    Referencia = id > 0 ? (entrada ? QStringLiteral("De ") : QStringLiteral("A ")) + bancos.item(i) +
                              QStringLiteral(" - ") + numeros.item(i).right(4)
                        : QString();
}

void TfrmEstadoBancario::edtCargoExit() {
    Cargo = qv::ui::importeDe(ui->edtCargo);
    if (Cargo > Currency()) ui->edtCargo->setText(conFormatoEdo(Cargo));
    // A bank error is usually charged and credited back alike: the first cargo is proposed as the abono.
    if (TipoMovimientoFijo == QLatin1String("ERROR BANCARIO") && Cargo > Currency() && salidasCargoError_++ == 0)
        ui->edtAbono->setText(conFormatoEdo(Cargo));
    buscaPagoPorImporte(Cargo);
    // A returned customer cheque typed by its amount: the user says which deposited cheque it was.
    if (TipoMovimientoFijo == QLatin1String("CHDC") && IDFicha <= 0 && Cargo > Currency() && !frmSelCheque) {
        frmSelCheque = new TfrmSelCheque(this);
        frmSelCheque->Origen = QStringLiteral("EdoCtaBancario");
        frmSelCheque->IDCuentaBanco = IDCuentaBanco;
        frmSelCheque->Importe = Cargo;
        frmSelCheque->setWindowTitle(dbmAdministrativo->RazonSocial.toUpper() +
                                     QStringLiteral("  -  SELECCIONE EL CHEQUE "));
        frmSelCheque->setWindowModality(Qt::ApplicationModal);
        frmSelCheque->show();
    }
}

void TfrmEstadoBancario::RecibeCheque(const ChequeElegido &c) {
    IDFicha = c.idFicha;
    IDBancoCheque = c.idBanco;
    Numero = QString::number(c.numCobro);
    Referencia = c.nomBanco;
    show();
    ui->btnAplicar->setFocus();
}

void TfrmEstadoBancario::edtAbonoExit() {
    Abono = qv::ui::importeDe(ui->edtAbono);
    if (Abono > Currency()) ui->edtAbono->setText(conFormatoEdo(Abono));
    buscaPagoPorImporte(Abono);
}

void TfrmEstadoBancario::buscaPagoPorImporte(Currency importe) {
    auto *u = ui.get();
    const QString &f = TipoMovimientoFijo;
    QComboBox *lista = f == QLatin1String("CH")     ? u->cbxCHProv
                       : f == QLatin1String("CHDP") ? u->cbxCHDevProv
                       : f == QLatin1String("TD")   ? u->cbxTarjetas
                                                    : nullptr;
    if (!lista || IDCheque > 0 || importe <= Currency()) return;
    // Typed without a pick, the number is the cheque's (the card's, for a card
    // payment) and the kind is the code's.
    const bool tarjeta = f == QLatin1String("TD");
    const int numero = Numero.trimmed().toInt();
    IDCheque = func->IDChequePorImporte(Ejercicio, Mes, IDCuentaBanco, tarjeta ? 0 : numero, tarjeta ? numero : 0,
                                        tarjeta ? QStringLiteral("Tarjeta de Débito") : QStringLiteral("Cheque"),
                                        Referencia, importe);
    // A payment another line of the grid already points at is not this one.
    const qv::ui::Grid *g = u->grdEstadoBancario;
    for (int r = 1; IDCheque > 0 && r < g->rowCount(); ++r)
        if (enteroCelda(g, colIDCheque, r) == IDCheque) IDCheque = 0;
    if (IDCheque <= 0) return;
    int numCheque = 0, numTarjeta = 0;
    QDate fecha;
    QString comp, tipo, clave, linea, refGasto;
    bool gasto = false;
    func->BuscaDatosCheque(IDCheque, numCheque, numTarjeta, fecha, totalPago_, comp, tipo, clave, linea, gasto,
                           refGasto);
    tipoPago_ = tipo;
    numChequePago_ = numCheque;
    numTarjetaPago_ = numTarjeta;
    fechaPago_ = fecha;
    // The payment found is the list's item from now on, so that the apply takes it out.
    const qv::ui::Lista &ids = lista == u->cbxCHProv      ? cbxCHProvID
                               : lista == u->cbxCHDevProv ? cbxCHDevProvID
                                                          : cbxTarjetasID;
    const int i = ids.indexOf(QString::number(IDCheque));
    if (i > 0) {
        lista->setCurrentIndex(i);
        ComboStr = lista->itemText(i);
    }
}

void TfrmEstadoBancario::EnfocarCaptura(bool desdeTipo) {
    auto *u = ui.get();
    const QString &f = TipoMovimientoFijo;
    const auto es = [&f](std::initializer_list<const char *> codigos) {
        for (const char *c : codigos)
            if (f == QLatin1String(c)) return true;
        return false;
    };
    QWidget *destino = nullptr;
    if (f == QLatin1String("DEP."))
        destino = u->cbxFichasDep;
    else if (f == QLatin1String("TRAS INTERB ENT"))
        destino = u->cbxNomBancoEnt;
    else if (f == QLatin1String("CH"))
        destino = u->cbxCHProv;
    else if (f == QLatin1String("TD"))
        destino = u->cbxTarjetas;
    else if (f == QLatin1String("TRANSF."))
        destino = u->cbxTransf;
    else if (f == QLatin1String("CHDC"))
        destino = u->cbxCHCte;
    else if (f == QLatin1String("CHDP"))
        destino = u->cbxCHDevProv;
    else if (es({"IDE", "ISR BANCARIO", "PAGO PB", "INT.PB"}))
        destino = u->edtCargo;
    else if (f == QLatin1String("PAGO IMPUESTOS"))
        destino = u->cbxChequeImp;
    else if (f == QLatin1String("INT.GAN"))
        destino = u->edtAbono;
    else if (es({"COM.", "IVA", "REEMB. COM."}) || (desdeTipo && es({"ERROR BANCARIO", "CANCELACION COM"})))
        destino = u->edtReferencia;
    else if (f == QLatin1String("CARGO DIVERSO"))
        destino = u->edtNumCargo;
    else if (f == QLatin1String("TRAS INTERB SAL"))
        destino = u->cbxNomBancoSal;
    if (destino && destino->isVisibleTo(this) && destino->isEnabled()) destino->setFocus();
}

void TfrmEstadoBancario::enterEnReferencia() {
    auto *u = ui.get();
    const QString &f = TipoMovimientoFijo;
    if (f.isEmpty()) return;
    QWidget *destino = u->edtCargo;
    if (f == QLatin1String("DEP.") || f == QLatin1String("REEMB. COM."))
        destino = u->edtAbono;
    else if (f == QLatin1String("TRAS INTERB ENT"))
        destino = u->cbxNomBancoEnt;
    else if (f == QLatin1String("TRAS INTERB SAL"))
        destino = u->cbxNomBancoSal;
    else if (f == QLatin1String("CH") || f == QLatin1String("TD") || f == QLatin1String("TRANSF.") ||
             f == QLatin1String("CHDP"))
        destino = u->cbxCHProv;
    else if (f == QLatin1String("CHDC"))
        destino = u->cbxCHCte;
    if (destino->isVisibleTo(this) && destino->isEnabled()) destino->setFocus();
}

bool TfrmEstadoBancario::ValidarLinea(QString &m, bool &hayDiferencia) {
    const QString &f = TipoMovimientoFijo;
    if (IDTipoMovimiento <= 0 || f.isEmpty()) m += QStringLiteral("Debe seleccionar el tipo de movimiento. ");
    if (Dia <= 0 || Mes < 1 || Mes > 12 || Dia > QDate(Ejercicio, Mes, 1).daysInMonth())
        m += QStringLiteral("Debe capturar un número válido de día. ");
    Cargo = qv::ui::importeDe(ui->edtCargo);
    Abono = qv::ui::importeDe(ui->edtAbono);
    const bool c = Cargo > Currency(), a = Abono > Currency();
    if (f != QLatin1String("ERROR BANCARIO")) {
        if (!c && !a) m += QStringLiteral("Debe capturar una cantidad para el cargo o el abono. ");
        if (c && a) m += QStringLiteral("Solo debe capturar una cantidad, ya sea de cargo o abono, pero no ambas. ");
    } else if (c && a && Cargo != Abono) {
        m += QStringLiteral("la cantidad debe ser igual en cargo y el abono. ");
    }
    const auto difiere = [&](bool si, const char *texto) {
        if (!si) return;
        m += QString::fromUtf8(texto);
        hayDiferencia = true;
    };
    if (f == QLatin1String("CH")) {
        if (IDCheque <= 0)
            m += QStringLiteral("No se localizó el cheque. ");
        else
            difiere(totalPago_ != Cargo, "Hay diferencia en la cantidad el cheque y el cargo. ");
    } else if (f == QLatin1String("TRANSF.")) {
        if (IDCheque <= 0)
            m += QStringLiteral("No se localizó la transferencia. ");
        else
            difiere(totalPago_ < Cargo, "No se le puede aplicar mas cargos que el saldo que tiene. ");
    } else if (f == QLatin1String("TD")) {
        if (IDCheque <= 0)
            m += QStringLiteral("No se localizó la tarj. de débito. ");
        else
            difiere(totalPago_ != Cargo, "Hay diferencia en la cantidad de la Tarjeta y el cargo. ");
    } else if (f == QLatin1String("DEP.")) {
        if (IDFicha <= 0)
            m += QStringLiteral("No se localizó el depósito. ");
        else
            difiere(totalFicha_ != Abono, "Hay diferencia en la cantidad de la ficha y el abono. ");
    } else if (f == QLatin1String("TRAS INTERB ENT") && IDBancoCuentaEnt <= 0) {
        m += QStringLiteral("Debe seleccionar la cuenta de entrada para la transferencia. ");
    } else if (f == QLatin1String("CHDC")) {
        if (IDFicha <= 0) m += QStringLiteral("No se localizó el cheque de la devolución. ");
        if (IDBancoCheque <= 0) m += QStringLiteral("No se localizó el banco del cheque. ");
    } else if (f == QLatin1String("CHDP") && IDCheque <= 0) {
        m += QStringLiteral("No se localizó el cheque de la devolución. ");
    } else if (f == QLatin1String("PAGO IMPUESTOS")) {
        if (IDCheque <= 0)
            m += QStringLiteral("No se localizó la transferencia. ");
        else
            difiere(totalPago_ != Cargo, "Hay diferencia en la cantidad de la Tranferencia y el cargo. ");
    } else if (f == QLatin1String("TRAS INTERB SAL") && IDBancoCuentaSal <= 0) {
        m += QStringLiteral("Debe seleccionar la cuenta de salida para la transferencia. ");
    }
    if (IDCheque < 0) IDCheque = 0;
    return m.isEmpty();
}

int TfrmEstadoBancario::filaNueva() {
    qv::ui::Grid *g = ui->grdEstadoBancario;
    const int ultima = g->rowCount() - 1;
    bool vacia = ultima >= 1;
    for (int c = colDia; vacia && c <= colSaldo; ++c) vacia = g->cell(c, ultima).isEmpty();
    if (vacia) return ultima;
    const int r = g->addRow();
    g->addCheckBox(colMarca, r);
    return r;
}

void TfrmEstadoBancario::escribeFila(int r, const QString &tipo, const QString &fijo, int idTipo, Currency cargo,
                                     Currency abono) {
    qv::ui::Grid *g = ui->grdEstadoBancario;
    g->setRow(r,
              {QString::number(Dia),
               tipo,
               Numero,
               Referencia,
               conFormatoEdo(cargo),
               conFormatoEdo(abono),
               QStringLiteral("0.00"),
               QString::number(idTipo),
               QString::number(IDCheque),
               QString::number(IDFicha),
               QStringLiteral("0"),
               QStringLiteral("0"),
               QStringLiteral("0"),
               QStringLiteral("0"),
               QStringLiteral("0"),
               QStringLiteral("0"),
               QString(),
               fijo,
               QString::number(IDBancoCheque),
               ComboStr,
               QString::number(IDBancoCuentaEnt),
               QString::number(IDBancoCuentaSal)},
              colDia);
}

void TfrmEstadoBancario::btnAplicarClick() {
    auto *u = ui.get();
    if (IDCuentaBanco < 1) cbxNomBancoChange();
    if (IDCuentaBanco < 1) return qv::ui::message(QStringLiteral("Debe seleccionar una cuenta de banco"));
    if (IDEstadoCuenta <= 0)
        return qv::ui::message(QStringLiteral("No está seleccionado el estado de cuenta, verifique. "));
    Dia = ui->edtDia->text().trimmed().toInt();
    QString m;
    bool diferencia = false;
    if (!ValidarLinea(m, diferencia)) {
        if (!diferencia) return qv::ui::message(m);
        if (qv::ui::confirmYesNoCancel(QStringLiteral("Hay diferencia en las cantidades ¿Desea continuar?")) !=
            qv::ui::Answer::Yes)
            return;
    }
    const QString &f = TipoMovimientoFijo;
    const bool comision = f == QLatin1String("COM.") || f == QLatin1String("CANCELACION COM");
    const Currency base = comision ? Cargo : f == QLatin1String("REEMB. COM.") ? Abono : Currency();
    const Currency iva = func->Redondea2Decimales(Currency::fromDouble(PorcIVA.toDouble() * base.toDouble() / 100.0));
    const int idIVA = func->IDTipoMovimientoPorFijo(QStringLiteral("IVA"));
    const QString IVA = QStringLiteral("IVA");
    if (f == QLatin1String("CANCELACION COM")) {
        // The reversal restates the commission and its IVA before undoing them.
        escribeFila(filaNueva(), QStringLiteral("COM."), QStringLiteral("COM."), IDTipoMovimiento, Cargo, Abono);
        if (iva > Currency()) escribeFila(filaNueva(), IVA, IVA, idIVA, iva, {});
        const int r = u->grdEstadoBancario->addRow();
        u->grdEstadoBancario->addCheckBox(colMarca, r);
        escribeFila(r, TipoMovimiento, f, IDTipoMovimiento, {}, Cargo);
        if (iva > Currency()) escribeFila(filaNueva(), QStringLiteral("CANCELACIÓN IVA"), IVA, idIVA, {}, iva);
    } else {
        escribeFila(filaNueva(), TipoMovimiento, f, IDTipoMovimiento, Cargo, Abono);
        if (f == QLatin1String("COM.") && iva > Currency()) escribeFila(filaNueva(), IVA, IVA, idIVA, iva, {});
        if (f == QLatin1String("REEMB. COM.") && iva > Currency()) escribeFila(filaNueva(), IVA, IVA, idIVA, {}, iva);
    }
    // The picked payment or voucher leaves its list (a transfer only once used up).
    const auto quita = [this](QComboBox *c, qv::ui::Lista &ids) {
        const int i = c->currentIndex();
        const int id = c == ui->cbxFichasDep ? IDFicha : IDCheque;
        if (i <= 0 || ids.item(i).toInt() != id) return;
        c->removeItem(i);
        QStringList resto = ids.items();
        resto.removeAt(i);
        ids.assign(resto);
    };
    if (f == QLatin1String("DEP."))
        quita(u->cbxFichasDep, cbxFichasDepID);
    else if (f == QLatin1String("CH"))
        quita(u->cbxCHProv, cbxCHProvID);
    else if (f == QLatin1String("TD"))
        quita(u->cbxTarjetas, cbxTarjetasID);
    else if (f == QLatin1String("CHDP"))
        quita(u->cbxCHDevProv, cbxCHDevProvID);
    else if (f == QLatin1String("PAGO IMPUESTOS"))
        quita(u->cbxChequeImp, cbxChequeImpID);
    else if (f == QLatin1String("TRANSF.")) {
        // A transfer spread over several lines stays listed with what is left of it.
        const Currency resto = totalPago_ - Cargo;
        const int i = u->cbxTransf->currentIndex();
        if (resto <= Currency())
            quita(u->cbxTransf, cbxTransfID);
        else if (i > 0 && tipoPago_ == QLatin1String("Transferencia"))
            u->cbxTransf->setItemText(i, fechaPago_.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - ") +
                                             conFormatoEdo(resto) + QStringLiteral(" - ") +
                                             QString::number(numChequePago_));
    }
    LimpiarCaptura();
    grdEstadoBancarioEditingDone();
    u->edtDia->setFocus();
}

// --- Removal and save --------------------------------------------------------

void TfrmEstadoBancario::btnEliminarFacClick() {
    qv::ui::Grid *g = ui->grdEstadoBancario;
    for (int r = 1; r < g->rowCount(); ++r) {
        if (!g->isChecked(colMarca, r)) continue;
        const int detalle = enteroCelda(g, colIDDetalle, r);
        if (detalle > 0 && func->EliminarEstadoCtaDetalle(IDEstadoCuenta, detalle) <= 0) {
            qv::ui::message(func->MensajeError + u' ' + g->cell(colTipo, r) + QStringLiteral(". "));
            g->setChecked(colMarca, r, false);
        }
    }
    for (int r = g->rowCount() - 1; r >= 1; --r)
        if (g->isChecked(colMarca, r)) g->removeRowAt(r);
    if (g->rowCount() == 1) {
        g->setRowCount(2);
        g->addCheckBox(colMarca, 1);
    }
    grdEstadoBancarioEditingDone();
    LlenarListas();
}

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
    estado_.idCuentaBanco = IDCuentaBanco;
    estado_.ejercicio = Ejercicio;
    estado_.mes = Mes;
    estado_.idEstadoCuenta = IDEstadoCuenta;
    estado_.porcIVA = PorcIVA;
    estado_.depositoPorDia = DepositoPorDia;
    std::vector<qv::treasury::LineaEstadoCuenta> lineas = Lineas();
    // The empty row kept at the end is no line.
    if (!lineas.empty() && lineas.back().tipoMovimiento.isEmpty() && lineas.back().cargo.isZero() &&
        lineas.back().abono.isZero())
        lineas.pop_back();
    QString m;
    if (!func->ValidaPeriodoAbierto(Ejercicio, Mes)) m += func->MensajeError;
    qv::treasury::GuardadoEstadoCuenta guardado(estado_);
    m += guardado.valida(lineas);
    if (!m.isEmpty()) return qv::ui::message(m);
    const QString error = guardado.guarda(lineas);
    qv::ui::Grid *g = ui->grdEstadoBancario;
    for (std::size_t i = 0; i < lineas.size(); ++i) {
        const int r = int(i) + 1;
        if (lineas[i].idEstadoCtaDetalle > 0 && g->cell(colIDDetalle, r).trimmed().isEmpty()) {
            g->setCell(colIDDetalle, r, QString::number(lineas[i].idEstadoCtaDetalle));
            g->setCell(colIDCheque, r, QString::number(lineas[i].idCheque));
            g->setCell(colIDFicha, r, QString::number(lineas[i].idFicha));
            marcaGuardada(r);
        }
    }
    for (const QString &aviso : guardado.avisos()) qv::ui::message(aviso);
    if (!error.isEmpty()) return qv::ui::message(error);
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
        event->ignore();
        ui->btnGuardar->setFocus();
        return;
    }
    QWidget::closeEvent(event);
}
