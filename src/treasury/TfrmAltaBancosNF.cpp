/*
 * Registers a non-fiscal bank account and shows the ones already stored. Leaving the number runs
 * edtNumBancoExit, which resets the form for an unknown number, or fills and locks it for a stored
 * one. btnRegistrarClick checks the capture, fills a CuentaBancoNueva and hands it to
 * registraCuentaBanco; on success it goes through btnCancelarClick to start the next capture.
 * reinicia and habilita keep the contents and the enabled state in step between these paths.
 */
#include "treasury/TfrmAltaBancosNF.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "platform/db/Numbering.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Lista.h"
#include "shell/VentanasRegistro.h"
#include "treasury/AltaCuentaBanco.h"
#include "treasury/SalidaDeCampo.h"
#include "ui_TfrmAltaBancosNF.h"

#include <QShortcut>

TfrmAltaBancosNF *frmAltaBancosNF = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaBancosNF, frmAltaBancosNF)

namespace {
// Starting text of the name field. reinicia puts it back, while the registration reads the field
// and not this constant.
const QString BancoNF = QStringLiteral("Banco NF");
}

TfrmAltaBancosNF::TfrmAltaBancosNF(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmAltaBancosNF>()) {
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    auto *u = ui.get();
    connect(u->btnRegistrar, &QPushButton::clicked, this, &TfrmAltaBancosNF::btnRegistrarClick);
    connect(u->btnCancelar, &QPushButton::clicked, this, &TfrmAltaBancosNF::btnCancelarClick);
    connect(u->btnSalir, &QPushButton::clicked, this, &QWidget::close);
    qv::ui::onEnter(u->dtpFecha, [u] { u->edtNumBanco->setFocus(); });
    qv::treasury::consultaAlSalir(
        u->edtNumBanco, this, [this] { edtNumBancoExit(); },
        [u] {
            if (u->edtNomBanco->isEnabled()) u->edtNomBanco->setFocus();
        });
    qv::ui::onEnter(u->edtNomBanco, [u] { u->edtNumCuenta->setFocus(); });
    // Enter on a blank account number keeps the focus where it is. The currency below does the
    // same while entry 0 is selected, since btnRegistrarClick does not accept that entry.
    qv::ui::onEnter(u->edtNumCuenta, [u] {
        if (!u->edtNumCuenta->text().trimmed().isEmpty()) u->cbxMoneda->setFocus();
    });
    qv::ui::onEnter(u->cbxMoneda, [u] {
        if (u->cbxMoneda->currentIndex() > 0) u->btnRegistrar->setFocus();
    });
    qv::ui::enterClicks(u->btnRegistrar);
    // Escape does the same as the cancel button. The window is the parent of the shortcut, so both
    // are destroyed together.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &TfrmAltaBancosNF::btnCancelarClick);
    FormCreate();
}

TfrmAltaBancosNF::~TfrmAltaBancosNF() {
    // Leaving the number runs its lookup: not while the window is being torn down.
    QObject::disconnect(ui->edtNumBanco, nullptr, this, nullptr);
    if (frmAltaBancosNF == this) frmAltaBancosNF = nullptr;
}

void TfrmAltaBancosNF::FormCreate() {
    qv::ui::Lista monedas(ui->cbxMoneda);
    // The currencies are loaded before reinicia, which selects entry 0 of that list.
    func->LlenaMonedas(monedas);
    reinicia();
    ui->edtNumBanco->setText(QString::number(qv::treasury::siguienteNumBanco()));
}

// Runs on each show and not just the first, so the registration date goes back to today whenever
// the window is shown again.
void TfrmAltaBancosNF::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    ui->dtpFecha->setDate(QDate::currentDate());
    ui->dtpFecha->setFocus();
}

// The number is left out of the list: it stays enabled so that another account can be looked up
// after a stored one has locked the rest.
void TfrmAltaBancosNF::habilita(bool si) {
    auto *u = ui.get();
    for (QWidget *w : {static_cast<QWidget *>(u->dtpFecha), static_cast<QWidget *>(u->edtNomBanco),
                       static_cast<QWidget *>(u->edtNumCuenta), static_cast<QWidget *>(u->cbxMoneda),
                       static_cast<QWidget *>(u->btnRegistrar)})
        w->setEnabled(si);
}

// Leaves the number untouched, because its callers differ: the lookup keeps the number typed,
// while FormCreate and btnCancelarClick put the next one afterwards.
void TfrmAltaBancosNF::reinicia() {
    habilita(true);
    ui->dtpFecha->setDate(QDate::currentDate());
    ui->edtNomBanco->setText(BancoNF);
    ui->edtNumCuenta->clear();
    ui->cbxMoneda->setCurrentIndex(0);
}

void TfrmAltaBancosNF::edtNumBancoExit() {
    auto *u = ui.get();
    int numero = 0;
    if (!qv::ui::enteroDe(u->edtNumBanco, numero)) return;
    // Answered before the query, so number 1 is refused whether or not an account is stored under
    // it. Date, account number and currency keep their contents; the name changes and the form is
    // locked.
    if (numero == 1) {
        qv::ui::message(QStringLiteral("Número reservado para la Fluctuación de Bancos"));
        u->edtNomBanco->setText(QStringLiteral("Fluctuación"));
        habilita(false);
        return;
    }
    // This query object belongs to qry and is shared, so it is closed before binding new values
    // and again on both ways out once it has been opened.
    qv::db::Query &q = qry->BancosCtasporNum;
    q.close();
    q.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa)
        .bind(QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal)
        .bind(QStringLiteral("pNumBanco"), numero);
    q.open();
    if (q.eof()) {
        q.close();
        // An unknown number means a new account: the reset clears and unlocks whatever an earlier
        // lookup left on screen.
        reinicia();
        u->edtNomBanco->setFocus();
        return;
    }
    u->dtpFecha->setDate(q.field(QStringLiteral("fecharegistro")).asDate());
    u->edtNomBanco->setText(q.field(QStringLiteral("nomcuentacontable")).asString());
    u->edtNumCuenta->setText(q.field(QStringLiteral("cuentabancaria")).asString());
    // findText gives -1 for a currency missing from the list; the maximum turns that into entry 0,
    // the one that counts as no currency chosen.
    u->cbxMoneda->setCurrentIndex(
        std::max(0, u->cbxMoneda->findText(q.field(QStringLiteral("tipomoneda")).asString())));
    q.close();
    habilita(false);
}

void TfrmAltaBancosNF::btnRegistrarClick() {
    auto *u = ui.get();
    // Shows the text and moves the focus to the field at fault; with a null field it shows the
    // message alone.
    const auto falla = [](const QString &texto, QWidget *foco) {
        qv::ui::message(texto);
        if (foco) foco->setFocus();
    };
    if (u->edtNomBanco->text().trimmed().isEmpty())
        return falla(QStringLiteral("Capture el nombre del banco"), u->edtNomBanco);
    if (u->cbxMoneda->currentIndex() <= 0)
        return falla(QStringLiteral("Seleccion la moneda del banco a registrar"), u->cbxMoneda);
    if (u->edtNumCuenta->text().trimmed().isEmpty())
        return falla(QStringLiteral("Indique la cuenta bancaria del banco a registrar"), u->edtNumCuenta);
    if (u->edtNumBanco->text().trimmed().isEmpty())
        return falla(QStringLiteral("Indique el consecutivo de la cuenta de banco a registrar"), u->edtNumBanco);
    int numero = 0;
    if (!qv::ui::enteroDe(u->edtNumBanco, numero)) return;
    const int idMoneda = func->IDMonedaPorTipo(u->cbxMoneda->currentText());
    if (idMoneda <= 0)
        return falla(QStringLiteral("No se pudo localizar el identificador del tipo de moneda, verifique"), nullptr);

    qv::treasury::CuentaBancoNueva c;
    // Goes in as the number requested and may come back as another one, which is why it is
    // compared with numero after the registration.
    c.numBanco = numero;
    c.nomBanco = u->edtNomBanco->text();
    c.idMoneda = idMoneda;
    c.cuentaBancaria = u->edtNumCuenta->text();
    c.fechaRegistro = u->dtpFecha->date().startOfDay();
    c.esFiscal = false;
    const int r = qv::treasury::registraCuentaBanco(c);
    // A result of 0 counts as done here, as the registration's callers always had it.
    if (r >= 0) {
        qv::ui::message(QStringLiteral("Registro de banco exitosamente en la base de datos"));
        if (c.numBanco != numero)
            qv::ui::message(qv::db::Numbering::takenNotice(numero, c.numBanco, QStringLiteral("la cuenta")));
        // The form is cleared only after success; a negative result leaves the capture in place to
        // be corrected.
        btnCancelarClick();
    } else {
        qv::ui::message(qv::treasury::mensajeAltaBancos(r));
    }
}

void TfrmAltaBancosNF::btnCancelarClick() {
    reinicia();
    ui->edtNumBanco->setText(QString::number(qv::treasury::siguienteNumBanco()));
    ui->edtNumBanco->setFocus();
}
