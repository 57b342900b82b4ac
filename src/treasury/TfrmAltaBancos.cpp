/*
 * Registers a company's bank accounts and lets a stored account that has no RFC receive one. The
 * account number decides the mode: its lookup either finds nothing and resets the form for a new
 * account, or loads the stored one and locks most of its fields. IDBancoCuenta carries that mode
 * to the save button, where 0 means insert and above 0 means update the RFC. The RFC comes from a
 * separate window, which answers later through RecibeRFC; it stays in IDRFC until the user saves.
 */
#include "treasury/TfrmAltaBancos.h"

#include "accounting/polizas/TfrmAltaRFC.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "platform/db/Numbering.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "shell/menu/AyudaDocumento.h"
#include "treasury/AltaCuentaBanco.h"
#include "treasury/SalidaDeCampo.h"
#include "ui_TfrmAltaBancos.h"

#include <QPushButton>
#include <QShortcut>

// The destructor resets this pointer. The window deletes itself on close, so code that keeps its
// own copy would be left with a dangling one.
TfrmAltaBancos *frmAltaBancos = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaBancos, frmAltaBancos)

namespace {

// Text that is not a real dd/MM/yyyy date becomes 01/01/1900 instead of an error: 31/02/2024 gives
// 1 January 1900.
QDate fechaDeTexto(const QString &texto) {
    const QDate d = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
    return d.isValid() ? d : QDate(1900, 1, 1);
}

}  // namespace

TfrmAltaBancos::TfrmAltaBancos(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmAltaBancos>()) {
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    auto *u = ui.get();
    connect(u->btnRegistrar, &QPushButton::clicked, this, &TfrmAltaBancos::btnRegistrarClick);
    connect(u->btnCancelar, &QPushButton::clicked, this, &TfrmAltaBancos::btnCancelarClick);
    connect(u->btnAltaRFC, &QPushButton::clicked, this, &TfrmAltaBancos::btnAltaRFCClick);
    connect(u->btnHelp, &QPushButton::clicked, this, &TfrmAltaBancos::btnHelpClick);
    connect(u->btnSalir, &QPushButton::clicked, this, &QWidget::close);
    // Enter walks the capture from the date to the save button. A combo still at index 0, or an
    // empty account number, keeps the focus, because index 0 counts as nothing chosen throughout
    // this form.
    qv::ui::onEnter(u->edtFecha, [u] { u->edtNumBanco->setFocus(); });
    qv::treasury::consultaAlSalir(
        u->edtNumBanco, this, [this] { edtNumBancoExit(); },
        [u] {
            // The lookup has already run here. For a stored account it has disabled the bank
            // combo, so the focus stays put.
            if (u->cbxBancos->isEnabled()) u->cbxBancos->setFocus();
        });
    qv::ui::onEnter(u->cbxBancos, [u] {
        if (u->cbxBancos->currentIndex() > 0) u->edtNumCuenta->setFocus();
    });
    qv::ui::onEnter(u->edtNumCuenta, [u] {
        if (!u->edtNumCuenta->text().trimmed().isEmpty()) u->cbxTipoCtaBanco->setFocus();
    });
    qv::ui::onEnter(u->cbxTipoCtaBanco, [u] {
        if (u->cbxTipoCtaBanco->currentIndex() > 0) u->cbxMoneda->setFocus();
    });
    qv::ui::onEnter(u->cbxMoneda, [u] {
        if (u->cbxMoneda->currentIndex() > 0) u->edtClabe->setFocus();
    });
    qv::ui::onEnter(u->edtClabe, [u] { u->btnRegistrar->setFocus(); });
    qv::ui::enterClicks(u->btnRegistrar);
    qv::ui::enterClicks(u->btnSalir);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &TfrmAltaBancos::btnCancelarClick);
    FormCreate();
}

// The child widgets are deleted by the QWidget destructor, after the ui member is gone. A lookup
// started by the number field at that point would read freed memory.
TfrmAltaBancos::~TfrmAltaBancos() {
    // Leaving the number runs its lookup: not while the window is being torn down.
    QObject::disconnect(ui->edtNumBanco, nullptr, this, nullptr);
    if (frmAltaBancos == this) frmAltaBancos = nullptr;
}

void TfrmAltaBancos::FormCreate() {
    auto *u = ui.get();
    qv::ui::Lista bancos(u->cbxBancos), tipos(u->cbxTipoCtaBanco), monedas(u->cbxMoneda);
    // The ID lists run parallel to the combos: guardaNueva reads an ID with the combo's current
    // index, so both must keep the same order.
    func->LlenaBancosSAT(cbxIDBanco, cbxCveBanco, bancos, cbxRazBanco);
    func->LlenaTiposCuentaBanco(tipos, cbxIDTipoCtaBanco);
    func->LlenaMonedas(monedas);
    u->edtCtaMayor->setText(QStringLiteral("BANCOS"));
    // Runs after the lists are filled, since index 0 cannot be selected in an empty combo.
    reinicia();
    u->edtNumBanco->setText(QString::number(qv::treasury::siguienteNumBanco()));
}

void TfrmAltaBancos::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    ui->edtFecha->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    ui->edtFecha->setFocus();
}

// The capture of a new account; the number typed stays.
void TfrmAltaBancos::reinicia() {
    auto *u = ui.get();
    for (QWidget *w : {static_cast<QWidget *>(u->edtFecha), static_cast<QWidget *>(u->cbxBancos),
                       static_cast<QWidget *>(u->edtNumCuenta), static_cast<QWidget *>(u->cbxTipoCtaBanco),
                       static_cast<QWidget *>(u->cbxMoneda), static_cast<QWidget *>(u->edtClabe),
                       static_cast<QWidget *>(u->btnRegistrar), static_cast<QWidget *>(u->btnAltaRFC)})
        w->setEnabled(true);
    // Back to insert mode: with 0 here the save button goes to guardaNueva.
    IDBancoCuenta = 0;
    IDCuentaContable = 0;
    u->edtFecha->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    u->cbxBancos->setCurrentIndex(0);
    u->edtNumCuenta->clear();
    u->cbxTipoCtaBanco->setCurrentIndex(0);
    u->cbxMoneda->setCurrentIndex(0);
    u->edtRFC->clear();
    // Without this, the RFC of the account shown before would be saved with the next new one.
    IDRFC = 0;
    RFC.clear();
    u->edtClabe->clear();
    u->btnRegistrar->setText(QStringLiteral("&Guardar"));
}

// Runs when the number is left after typing, or on Enter. Numbers set by code do not count as
// typed, because setText clears the field's modified flag, so merely passing over the proposed
// number triggers no lookup.
void TfrmAltaBancos::edtNumBancoExit() {
    auto *u = ui.get();
    int numero = 0;
    if (!qv::ui::enteroDe(u->edtNumBanco, numero)) return;
    qv::db::Query &q = qry->BancosCtasporNum;
    q.close();
    q.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa)
        .bind(QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal)
        .bind(QStringLiteral("pNumBanco"), numero);
    q.open();
    if (q.eof()) {
        q.close();
        // An unused number starts a new account. This also discards whatever was already typed in
        // the other fields.
        reinicia();
        u->cbxBancos->setFocus();
        return;
    }
    IDBancoCuenta = q.field(QStringLiteral("idbancocuenta")).asInteger();
    IDCuentaContable = q.field(QStringLiteral("idcuentacontable")).asInteger();
    u->edtFecha->setText(q.field(QStringLiteral("fecharegistro")).asDate().toString(QStringLiteral("dd/MM/yyyy")));
    const QString nombre = q.field(QStringLiteral("nomcuentacontable")).asString();
    const int i = u->cbxBancos->findText(nombre, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i > 0) {
        u->cbxBancos->setCurrentIndex(i);
    } else {
        // A name the SAT list does not hold is shown as the list's own text.
        u->cbxBancos->setEditable(true);
        // The index goes first: selecting an entry in an editable combo overwrites its text, so
        // the stored name has to be written last.
        u->cbxBancos->setCurrentIndex(0);
        u->cbxBancos->setEditText(nombre);
    }
    u->edtNumCuenta->setText(q.field(QStringLiteral("cuentabancaria")).asString());
    // findText gives -1 for a currency that is not in the list; max turns that into 0, the
    // unselected entry.
    u->cbxMoneda->setCurrentIndex(
        std::max(0, u->cbxMoneda->findText(q.field(QStringLiteral("tipomoneda")).asString())));
    IDRFC = q.field(QStringLiteral("idrfc")).asInteger();
    RFC = q.field(QStringLiteral("rfc")).asString();
    q.close();
    for (QWidget *w : {static_cast<QWidget *>(u->edtFecha), static_cast<QWidget *>(u->cbxBancos),
                       static_cast<QWidget *>(u->edtNumCuenta), static_cast<QWidget *>(u->cbxMoneda),
                       static_cast<QWidget *>(u->btnRegistrar), static_cast<QWidget *>(u->btnAltaRFC)})
        w->setEnabled(false);
    // An account without an RFC gets back just the two buttons needed to add one. With an RFC, for
    // example IDRFC 7, both stay disabled and the RFC is shown.
    if (IDRFC < 1) {
        u->edtRFC->clear();
        u->btnAltaRFC->setEnabled(true);
        u->btnRegistrar->setEnabled(true);
        u->btnRegistrar->setText(QStringLiteral("&Modificar"));
    } else {
        muestraRFC();
    }
}

void TfrmAltaBancos::muestraRFC() {
    if (IDRFC < 1)
        ui->edtRFC->clear();
    else
        ui->edtRFC->setText(qv::treasury::rfcConGuiones(RFC));
}

void TfrmAltaBancos::btnRegistrarClick() {
    if (IDBancoCuenta > 0)
        modificaRFC();
    else
        guardaNueva();
}

void TfrmAltaBancos::guardaNueva() {
    // The checks run in order and the first failure ends the method, so nothing is stored until
    // all of them pass.
    auto *u = ui.get();
    const auto falla = [](const QString &texto, QWidget *foco) {
        qv::ui::message(texto);
        if (foco) foco->setFocus();
    };
    const QDate fecha = fechaDeTexto(u->edtFecha->text());
    if (u->edtNumBanco->text().trimmed().isEmpty())
        return falla(QStringLiteral("Indique el consecutivo de la cuenta de banco a registrar"), u->edtNumBanco);
    int numero = 0;
    if (!qv::ui::enteroDe(u->edtNumBanco, numero)) return;
    if (u->cbxBancos->currentIndex() <= 0)
        return falla(QStringLiteral("Seleccione el banco a dar de alta en la base de datos"), u->cbxBancos);
    if (u->edtNumCuenta->text().trimmed().isEmpty())
        return falla(QStringLiteral("Indique la cuenta bancaria del banco a registrar"), u->edtNumCuenta);
    if (u->cbxTipoCtaBanco->currentIndex() <= 0)
        return falla(QStringLiteral("Seleccion el tipo de cuenta a registrar"), u->cbxTipoCtaBanco);
    if (u->edtClabe->text().trimmed().size() != 18)
        return falla(QStringLiteral("La CLABE debe tener 18 caracteres"), u->edtClabe);
    if (u->cbxMoneda->currentIndex() <= 0)
        return falla(QStringLiteral("Seleccion la moneda del banco a registrar"), u->cbxMoneda);
    // toInt gives 0 for an empty or non-numeric entry, so the check below catches a bank without a
    // usable ID as well.
    const int idBancoSAT = cbxIDBanco.item(u->cbxBancos->currentIndex()).toInt();
    if (idBancoSAT <= 0) return falla(QStringLiteral("No se pudo localizar el Banco, verifique"), nullptr);
    IDMoneda = func->IDMonedaPorTipo(u->cbxMoneda->currentText());
    if (IDMoneda <= 0)
        return falla(QStringLiteral("No se pudo localizar el identificador del tipo de moneda, verifique"), nullptr);
    if (IDRFC <= 0) return falla(QStringLiteral("Debe capturar el RFC del banco, verifique"), nullptr);

    qv::treasury::CuentaBancoNueva c;
    c.numBanco = numero;
    c.nomBanco = u->cbxBancos->currentText();
    c.idMoneda = IDMoneda;
    c.cuentaBancaria = u->edtNumCuenta->text();
    c.clabe = u->edtClabe->text();
    c.fechaRegistro = fecha.startOfDay();
    c.esFiscal = true;
    c.idRFC = IDRFC;
    c.idTipoCuentaBanco = cbxIDTipoCtaBanco.item(u->cbxTipoCtaBanco->currentIndex()).trimmed().toInt();
    c.idBancoSAT = idBancoSAT;
    const int r = qv::treasury::registraCuentaBanco(c);
    if (r > 0) {
        qv::ui::message(QStringLiteral("Registro de banco exitosamente en la base de datos"));
        // The call can change c.numBanco. If 12 was asked for and 13 comes back, a second message
        // tells the user which number the account received.
        if (c.numBanco != numero)
            qv::ui::message(qv::db::Numbering::takenNotice(numero, c.numBanco, QStringLiteral("la cuenta")));
        btnCancelarClick();
    } else {
        qv::ui::message(qv::treasury::mensajeAltaBancos(r));
    }
}

// Only the RFC of a stored account changes, and only from none to one.
void TfrmAltaBancos::modificaRFC() {
    // The stored RFC is read again at saving time, because it may have been filled in since this
    // form loaded the account.
    qv::db::Query &q = qry->BancosID;
    q.close();
    q.bind(QStringLiteral("pIDBancoCuenta"), IDCuentaContable);
    q.open();
    const int guardado = q.eof() ? 0 : q.field(QStringLiteral("idrfc")).asInteger();
    q.close();
    if (guardado != 0) {
        qv::ui::message(QStringLiteral("No se puede modificar el RFC, consulte a su Administrador"));
        return;
    }
    // No RFC has been captured yet, so there is nothing to write.
    if (IDRFC <= 0 || IDRFC == guardado) return;
    if (func->ModBancos(IDCuentaContable, 0, QString(), IDMoneda, 0, IDRFC, QStringLiteral("idrfc")) > 0) {
        qv::ui::message(QStringLiteral("Se actualizó correctamente la información del banco"));
        btnCancelarClick();
    } else {
        qv::ui::message(func->MensajeError);
    }
}

// Also runs after each successful save, leaving the form ready for the next account.
void TfrmAltaBancos::btnCancelarClick() {
    reinicia();
    // Undoes the editable state the lookup sets for a bank name outside the list.
    ui->cbxBancos->setEditable(false);
    // reinicia leaves the number alone, so the next one is proposed here.
    ui->edtNumBanco->setText(QString::number(qv::treasury::siguienteNumBanco()));
    ui->edtNumBanco->setFocus();
}

// show() returns at once and the result arrives later in RecibeRFC. Being application modal, the
// window keeps the user from switching to another account meanwhile.
void TfrmAltaBancos::btnAltaRFCClick() {
    auto *f = new TfrmAltaRFC(this);
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->setWindowFlag(Qt::Window);
    f->setWindowModality(Qt::ApplicationModal);
    f->setWindowTitle(dbmAdministrativo->RazonSocial.toUpper() + QStringLiteral("  -  ALTA RFC "));
    // RecibeRFC compares the origin it receives with this same text; change both together.
    f->Origen = QStringLiteral("Alta Bancos");
    f->TipoPersona = QStringLiteral("Moral");
    if (auto *b = f->findChild<QPushButton *>(QStringLiteral("btnGuardar"))) b->setText(QStringLiteral("&Aplicar"));
    f->show();
}

// Answers meant for other origins are ignored. An ID below 1 clears the RFC field, and nothing
// reaches the database until the save button is pressed.
void TfrmAltaBancos::RecibeRFC(const RFCDevuelto &r) {
    if (r.origen != QLatin1String("Alta Bancos")) return;
    IDRFC = r.idRFC;
    RFC = r.rfc;
    muestraRFC();
    show();
    activateWindow();
}

void TfrmAltaBancos::btnHelpClick() {
    qv::shell::abreDocumentoAyuda(QStringLiteral("TfrmAltaBancos"));
}
