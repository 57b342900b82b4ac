/*
 * Drives the window where a bank account's opening balance, first cheque number and debit cards
 * are set. Choosing an account resolves its text to a ledger id in IDBancoCuenta, which the loads,
 * the save and the card entry all read; 0 means no account. Saving passes the entered values to
 * guardaSaldo, which writes account and ledger in one transaction, and then the current figures
 * are read again. Cards are added one at a time, outside that save.
 */
#include "treasury/TfrmInicializaBancos.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "platform/db/Transaction.h"
#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Lista.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmInicializaBancos.h"

TfrmInicializaBancos *frmInicializaBancos = nullptr;

QV_REGISTRA_VENTANA(TfrmInicializaBancos, frmInicializaBancos)

namespace {

// Used both to look up an account's opening movement by tipopoliza and to post a new one. If the
// text changed, movements posted under the old one would no longer be found, and the next save
// with a positive balance would post another.
const QString SaldoInicial = QStringLiteral("Saldo inicial");

QString conFormatoSaldo(qv::Currency v) {
    return qv::conMascara(v, 2);
}

}  // namespace

TfrmInicializaBancos::TfrmInicializaBancos(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmInicializaBancos>()) {
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    auto *u = ui.get();
    qv::ui::anchoDeImportes(this);
    connect(u->btnGuardar, &QPushButton::clicked, this,
            qv::ui::conCapturaNumerica(this, [this] { btnGuardarClick(); }));
    connect(u->btnAgregarTarjeta, &QPushButton::clicked, this, &TfrmInicializaBancos::btnAgregarTarjetaClick);
    connect(u->btnLimpiar, &QPushButton::clicked, this, &TfrmInicializaBancos::btnLimpiarClick);
    connect(u->btnSalir, &QPushButton::clicked, this, &QWidget::close);
    connect(u->cbxNomBanco, &QComboBox::activated, this, &TfrmInicializaBancos::cbxNomBancoChange);
    // An empty box stays empty here instead of turning into a formatted zero.
    connect(u->edtSaldoInicial, &QLineEdit::editingFinished, this, [this] {
        qv::ui::capturaNumerica(this, [this] {
            if (!ui->edtSaldoInicial->text().trimmed().isEmpty())
                ui->edtSaldoInicial->setText(conFormatoSaldo(qv::ui::importeDe(ui->edtSaldoInicial)));
        });
    });
    // Enter reloads the account even when the selection did not change, so unsaved text in the
    // balance and cheque boxes is replaced by the stored values.
    qv::ui::onEnter(u->cbxNomBanco, [this, u] {
        cbxNomBancoChange();
        u->edtSaldoInicial->setFocus();
    });
    qv::ui::onEnter(u->edtSaldoInicial, [u] { u->edtInicioCheques->setFocus(); });
    qv::ui::onEnter(u->edtInicioCheques, [u] { u->btnGuardar->setFocus(); });
    // Enter on the save button moves on to the cards without saving.
    qv::ui::onEnter(u->btnGuardar, [u] { u->lbxTarjetas->setFocus(); });
    qv::ui::onEnter(u->lbxTarjetas, [u] { u->edtNumTarjeta->setFocus(); });
    qv::ui::onEnter(u->edtNumTarjeta, [u] { u->btnAgregarTarjeta->setFocus(); });
    qv::ui::enterClicks(u->btnAgregarTarjeta);
    // Comes last because it fills and clears widgets that setupUi must already have created.
    FormCreate();
}

TfrmInicializaBancos::~TfrmInicializaBancos() {
    // The window deletes itself on close, so the global must not keep pointing at it. The
    // comparison leaves the global alone when it already refers to another instance.
    if (frmInicializaBancos == this) frmInicializaBancos = nullptr;
}

void TfrmInicializaBancos::FormCreate() {
    qv::ui::Lista cuentas(ui->cbxNomBanco);
    func->LlenaCuentasBancarias(cuentas, true);
    // Runs after the combo is filled, so that index 0 exists and can be selected.
    btnLimpiarClick();
    // Two lookups by fixed name: the parent account first, then the subaccount under it. The
    // result is kept for the window's lifetime, and btnGuardarClick refuses to save while it is 0
    // or less.
    IDCuentaSaldoInicial = func->IDSubCuentaPorNomFijo(func->IDCuentaPorNomFijo(QStringLiteral("ACREEDORES DIVERSOS")),
                                                       QStringLiteral("Saldo Inicial Bancos"));
}

void TfrmInicializaBancos::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    ui->cbxNomBanco->setFocus();
}

void TfrmInicializaBancos::cbxNomBancoChange() {
    auto *u = ui.get();
    // Reset before the lookup, so that index 0 or an account that is not found leaves no id from
    // the previous choice behind.
    IDBancoCuenta = 0;
    u->edtSaldoInicial->clear();
    u->edtInicioCheques->clear();
    if (u->cbxNomBanco->currentIndex() > 0) {
        // "BANCO - CUENTA": the bank is what stands before the first "-".
        const QString texto = u->cbxNomBanco->currentText();
        // Only the first dash splits, so an account number may contain dashes: "NORTE - 012-345"
        // gives "NORTE " and " 012-345". The next two lines drop the one space on each side,
        // leaving "NORTE" and "012-345" for the query.
        const int guion = texto.indexOf(u'-');
        QString banco = texto.left(guion), cuenta = texto.mid(guion + 1);
        if (banco.endsWith(u' ')) banco.chop(1);
        if (cuenta.startsWith(u' ')) cuenta.remove(0, 1);
        qv::db::Query &q = qry->BancosNomCta;
        // The query object belongs to qry and outlives this call, so it is closed before new
        // values are bound and again after reading.
        q.close();
        q.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa)
            .bind(QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal)
            .bind(QStringLiteral("pClave"), banco)
            .bind(QStringLiteral("pCuentaBancaria"), cuenta);
        q.open();
        if (!q.eof()) {
            IDBancoCuenta = q.field(QStringLiteral("idcuentacontable")).asInteger();
            u->edtSaldoInicial->setText(conFormatoSaldo(q.field(QStringLiteral("saldo")).asCurrency()));
            u->edtInicioCheques->setText(QString::number(q.field(QStringLiteral("iniciocheques")).asInteger()));
        }
        q.close();
    }
    // Both calls also run with id 0, so the current figures and the card list never stay on those
    // of the previous account.
    muestraActuales();
    cargaTarjetas();
}

void TfrmInicializaBancos::muestraActuales() {
    ui->edtSaldoActual->setText(conFormatoSaldo(func->SaldoCuentaTotal(IDBancoCuenta)));
    qv::db::Query &q = qry->ChequesNumMax;
    q.close();
    q.bind(QStringLiteral("pIDBancoCuenta"), IDBancoCuenta);
    q.open();
    // No row and a null number both show as "0". The eof test stands first so that the field is
    // read only when there is a row.
    const bool sin = q.eof() || q.field(QStringLiteral("numcheque")).isNull();
    ui->edtActualCheques->setText(sin ? QStringLiteral("0")
                                      : QString::number(q.field(QStringLiteral("numcheque")).asInt64()));
    q.close();
}

void TfrmInicializaBancos::cargaTarjetas() {
    ui->lbxTarjetas->clear();
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT numtarjeta FROM tarjetas WHERE idbancocuenta = :c ORDER BY numtarjeta"));
    q.bind(QStringLiteral("c"), IDBancoCuenta);
    q.open();
    QStringList numeros;
    for (; !q.eof(); q.next()) numeros << QString::number(q.field(QStringLiteral("numtarjeta")).asInt64());
    ui->lbxTarjetas->addItems(numeros);
}

void TfrmInicializaBancos::btnGuardarClick() {
    auto *u = ui.get();
    const qv::Currency saldo = qv::ui::importeDe(u->edtSaldoInicial).rounded(4);
    int inicio = 0;
    // When the cheque number cannot be read the save ends here, before any check or write.
    if (!qv::ui::enteroDe(u->edtInicioCheques, inicio)) return;
    u->edtSaldoInicial->setText(conFormatoSaldo(saldo));
    if (IDBancoCuenta <= 0) {
        qv::ui::message(QStringLiteral("Seleccione el banco"));
        u->cbxNomBanco->setFocus();
        return;
    }
    if (IDCuentaSaldoInicial <= 0) {
        qv::ui::message(QStringLiteral("No está la cuenta de saldo inicial, verifique"));
        return;
    }
    if (!guardaSaldo(saldo, inicio)) {
        qv::ui::message(func->MensajeError);
        return;
    }
    // Reads the balance and last cheque again, since the save may have changed the ledger figures
    // shown beside the entry boxes.
    muestraActuales();
    qv::ui::message(QStringLiteral("Se realizaron los cambios exitosamente"));
}

// @choice a refused posting undoes the balance as well and is reported: the
// account never keeps a balance its ledger does not show.  A balance not
// above 0 is kept on the account and posts no new movement.
bool TfrmInicializaBancos::guardaSaldo(qv::Currency saldo, int inicio) {
    // Each early return below leaves before commit(), so the writes already made are not kept. The
    // lookup query uses this same connection.
    qv::db::Transaction operacion(func->Conexion());
    if (func->ActualizaSaldoBancoCuenta(IDBancoCuenta, inicio, saldo) <= 0) {
        func->MensajeError = QStringLiteral("No se encontró la cuenta de banco para guardar su saldo.");
        return false;
    }
    qv::db::Query q(func->Conexion(), QStringLiteral("SELECT idcontabilidad, nummovimiento FROM vista_contabilidad "
                                                     "WHERE idcuentacontable = :c AND tipopoliza = :t "
                                                     "ORDER BY idcontabilidad LIMIT 1"));
    q.bind(QStringLiteral("c"), IDBancoCuenta).bind(QStringLiteral("t"), SaldoInicial);
    q.open();
    // An opening movement already exists, so its amount is replaced, even by 0. Saving 1500 and
    // later 2000 leaves one movement of 2000, not two.
    if (!q.eof() && q.field(QStringLiteral("idcontabilidad")).asInt64() > 0) {
        // Read before close(), while the row is still available. The update goes by movement
        // number, which the debit and credit lines posted below share.
        const int movimiento = q.field(QStringLiteral("nummovimiento")).asInteger();
        q.close();
        if (func->ActualizaImporteContabilidad(movimiento, saldo) <= 0) {
            func->MensajeError = QStringLiteral("No se actualizó el movimiento del saldo inicial del banco.");
            return false;
        }
    } else if (saldo > qv::Currency()) {
        q.close();
        const int movimiento = func->SiguienteNumMovimiento();
        const QDate hoy = QDate::currentDate();
        // Posts a balanced pair under one number: for 1500, a "Cargo" of 1500 to the bank account
        // and an "Abono" of 1500 to the opening balance subaccount. If either is refused, the
        // whole save is dropped.
        for (const auto &[tipo, cuenta] : {std::pair{QStringLiteral("Cargo"), IDBancoCuenta},
                                           std::pair{QStringLiteral("Abono"), IDCuentaSaldoInicial}})
            if (func->AltaContabilidad(dbmAdministrativo->IDEmpresa, movimiento, tipo, cuenta, saldo, 0, QString(), 0,
                                       QString(), SaldoInicial, 1, hoy.startOfDay(), hoy.year(), hoy.month(), 0,
                                       QStringLiteral("Saldo inicial del banco"), qv::Currency(), false, QString(),
                                       QString(), 0, 0, 0, QString(), qv::Rate(), QString(), 0, QString(), 0) <= 0)
                return false;
    }
    operacion.commit();
    return true;
}

void TfrmInicializaBancos::btnAgregarTarjetaClick() {
    auto *u = ui.get();
    int numero = 0;
    if (!qv::ui::enteroDe(u->edtNumTarjeta, numero)) return;
    if (IDBancoCuenta <= 0) {
        qv::ui::message(QStringLiteral("Debe seleccionar una cuenta de banco"));
        u->cbxNomBanco->setFocus();
        return;
    }
    if (numero <= 0) {
        qv::ui::message(QStringLiteral("Debe capturar un número de tarjeta"));
        u->edtNumTarjeta->setFocus();
        return;
    }
    // The new number goes to the end of the list without a reload: adding 200 to 100 and 300 shows
    // 100, 300, 200 until the account is chosen again and the query sorts them.
    if (func->AltaTarjetas(IDBancoCuenta, QStringLiteral("Débito"), numero, true, dbmAdministrativo->NomUsuario) > 0)
        u->lbxTarjetas->addItem(QString::number(numero));
    else
        qv::ui::message(func->MensajeError);
}

void TfrmInicializaBancos::btnLimpiarClick() {
    auto *u = ui.get();
    // Selecting from code does not emit activated, so cbxNomBancoChange does not run and the id,
    // boxes and list are cleared by hand. IDCuentaSaldoInicial is kept, because it does not depend
    // on the chosen bank.
    u->cbxNomBanco->setCurrentIndex(0);
    IDBancoCuenta = 0;
    for (QLineEdit *e :
         {u->edtSaldoInicial, u->edtSaldoActual, u->edtInicioCheques, u->edtActualCheques, u->edtNumTarjeta})
        e->clear();
    u->lbxTarjetas->clear();
}
