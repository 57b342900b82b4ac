/*
 * Captures a new collection bank by number, name and key. The constructor wires the fields so that
 * leaving the number runs edtNumBancoExit, which either opens the name and key for a new bank or
 * shows the stored one locked. The enabled state set by habilita therefore carries the result of
 * the lookup into the rest of the form. Saving checks the fields, passes them to
 * registraBancoCobro and then proposes the following number.
 */
#include "treasury/TfrmAltaBancosCobros.h"

#include "data/TdbmAdministrativo.h"
#include "platform/db/Numbering.h"
#include "platform/db/Query.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "treasury/AltaCuentaBanco.h"
#include "treasury/SalidaDeCampo.h"
#include "ui_TfrmAltaBancosCobros.h"

TfrmAltaBancosCobros *frmAltaBancosCobros = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaBancosCobros, frmAltaBancosCobros)

TfrmAltaBancosCobros::TfrmAltaBancosCobros(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmAltaBancosCobros>()) {
    ui->setupUi(this);
    // Closing the window deletes it, which is why the destructor has to release the global
    // pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *u = ui.get();
    connect(u->btnGuardar, &QPushButton::clicked, this, &TfrmAltaBancosCobros::btnGuardarClick);
    connect(u->btnCancelar, &QPushButton::clicked, this, &TfrmAltaBancosCobros::btnCancelarClick);
    connect(u->btnSalir, &QPushButton::clicked, this, &QWidget::close);
    // The follow-up step tests isEnabled because a lookup that finds a stored bank has just
    // disabled the name; focus then is not sent to it.
    qv::treasury::consultaAlSalir(
        u->edtNumBanco, this, [this] { edtNumBancoExit(); },
        [u] {
            if (u->edtNomBanco->isEnabled()) u->edtNomBanco->setFocus();
        });
    qv::ui::onEnter(u->edtNomBanco, [u] { u->edtClave->setFocus(); });
    qv::ui::onEnter(u->edtClave, [u] { u->btnGuardar->setFocus(); });
    qv::ui::enterClicks(u->btnGuardar);
    FormCreate();
}

TfrmAltaBancosCobros::~TfrmAltaBancosCobros() {
    // Leaving the number runs its lookup: not while the window is being torn down.
    QObject::disconnect(ui->edtNumBanco, nullptr, this, nullptr);
    // The pointer is cleared only when it refers to this window, so destroying one instance does
    // not lose another.
    if (frmAltaBancosCobros == this) frmAltaBancosCobros = nullptr;
}

// Also serves as the reset behind btnCancelarClick. It leaves the enabled state alone, so a caller
// coming from a locked bank must call habilita(true) itself.
void TfrmAltaBancosCobros::FormCreate() {
    ui->edtNomBanco->clear();
    ui->edtClave->clear();
    ui->edtNumBanco->setText(QString::number(siguienteNumero()));
}

void TfrmAltaBancosCobros::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    ui->edtNumBanco->setFocus();
}

// The number the numbering helper gives next; a proposal, the save gives the real one.
int TfrmAltaBancosCobros::siguienteNumero() const {
    return int(qv::db::Numbering::shown(dbmAdministrativo->cnnAdministrativo, QStringLiteral("bancos"),
                                        QStringLiteral("banco")));
}

void TfrmAltaBancosCobros::habilita(bool si) {
    ui->edtNomBanco->setEnabled(si);
    ui->edtClave->setEnabled(si);
    ui->btnGuardar->setEnabled(si);
}

void TfrmAltaBancosCobros::edtNumBancoExit() {
    int numero = 0;
    // Text that is not accepted as an integer ends the lookup here, with name, key and enabled
    // state as they were.
    if (!qv::ui::enteroDe(ui->edtNumBanco, numero)) return;
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT nombanco, clave FROM vista_bancos WHERE banco = :b"));
    q.bind(QStringLiteral("b"), numero);
    q.open();
    if (q.eof()) {
        ui->edtNomBanco->clear();
        ui->edtClave->clear();
        habilita(true);
        ui->edtNomBanco->setFocus();
        return;
    }
    ui->edtNomBanco->setText(q.field(QStringLiteral("nombanco")).asString());
    ui->edtClave->setText(q.field(QStringLiteral("clave")).asString());
    // btnGuardar is disabled together with the fields, so a bank shown from the catalogue cannot
    // be sent to the save again.
    habilita(false);
}

void TfrmAltaBancosCobros::btnGuardarClick() {
    auto *u = ui.get();
    if (u->edtNumBanco->text().trimmed().isEmpty()) {
        qv::ui::message(QStringLiteral("Capture un número para el banco"));
        u->edtNumBanco->setFocus();
        return;
    }
    int numero = 0;
    if (!qv::ui::enteroDe(u->edtNumBanco, numero)) return;
    if (u->edtNomBanco->text().trimmed().isEmpty()) {
        qv::ui::message(QStringLiteral("Capture un nombre para el banco"));
        u->edtNomBanco->setFocus();
        return;
    }
    // A blank key takes the name as typed: "Banco Uno" with no key is saved with "Banco Uno" as
    // its key.
    const QString clave = u->edtClave->text().trimmed().isEmpty() ? u->edtNomBanco->text() : u->edtClave->text();
    // The number typed or shown is taken inside the save's unit of work; when
    // another user took it meanwhile the bank gets the next free one.
    int guardado = numero;
    // numero keeps what was on screen while guardado may come back changed: 12 going in and 13
    // coming out brings up the notice below.
    const int r = qv::treasury::registraBancoCobro(guardado, u->edtNomBanco->text(), clave);
    if (r > 0) {
        qv::ui::message(QStringLiteral("El banco se registró correctamente"));
        if (guardado != numero)
            qv::ui::message(qv::db::Numbering::takenNotice(numero, guardado, QStringLiteral("el banco")));
        u->edtNomBanco->clear();
        u->edtClave->clear();
        habilita(true);
        // Asked for again after the save, so that the proposal takes the bank just stored into
        // account.
        u->edtNumBanco->setText(QString::number(siguienteNumero()));
        u->edtNumBanco->setFocus();
        return;
    }
    // Results other than -86 and -85, zero included, get the general text. The fields keep what
    // was typed, so the user can correct it and save again.
    qv::ui::message(r == -86   ? QStringLiteral("Ya existe ese nombre de banco de cobro")
                    : r == -85 ? QStringLiteral("Ya existe ese número de banco de cobro")
                               : QStringLiteral("Error desconocido de alta de bancos de cobro"));
    qv::ui::message(QStringLiteral("El banco no se registró"));
    u->btnGuardar->setFocus();
}

void TfrmAltaBancosCobros::btnCancelarClick() {
    FormCreate();
    habilita(true);
}
