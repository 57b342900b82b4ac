/*
 * Finds one subaccount of a major account, by full name or by RFC, and hands its id to the
 * receiver. The opener sets the origin, the fixed name of the major account and the receiver
 * before showing the dialog. The first show resolves the major account and fills both lists;
 * picking an item runs Elige, which reads the account and fills the read-only fields of the
 * visible panel. Closing is what delivers the choice, whether by button, by Enter or by the window
 * frame.
 */
#include "purchases/TfrmBusquedaCuentasDet.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/ui/EnterKey.h"
#include "purchases/ReceptorCuentaDet.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmBusquedaCuentasDet.h"

#include <QCloseEvent>
#include <QCompleter>
#include <QShowEvent>

TfrmBusquedaCuentasDet *frmBusquedaCuentasDet = nullptr;

QV_REGISTRA_VENTANA(TfrmBusquedaCuentasDet, frmBusquedaCuentasDet, QV_MODO(Origen), QV_MODO(NomCtaMayor))

TfrmBusquedaCuentasDet::TfrmBusquedaCuentasDet(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmBusquedaCuentasDet>()) {
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    auto *u = ui.get();
    connect(u->rbtNombre, &QRadioButton::toggled, this, [this] { rgpBusquedaRFCClick(); });
    connect(u->cbxNomProveedor, &QComboBox::activated, this, [this] { Elige(ui->cbxNomProveedor, false); });
    connect(u->cbxRFCProveedor, &QComboBox::activated, this, [this] { Elige(ui->cbxRFCProveedor, true); });
    connect(u->btnSalida, &QPushButton::clicked, this, &QWidget::close);
    qv::ui::enterClicks(u->btnSalida);
    for (QComboBox *c : {u->cbxNomProveedor, u->cbxRFCProveedor}) {
        c->setInsertPolicy(QComboBox::NoInsert);
        c->completer()->setCompletionMode(QCompleter::PopupCompletion);
        qv::ui::onEnter(c, [this] { close(); });
    }
}

// The global may already point to a newer instance, so it is cleared only when it still points to
// this one.
TfrmBusquedaCuentasDet::~TfrmBusquedaCuentasDet() {
    if (frmBusquedaCuentasDet == this) frmBusquedaCuentasDet = nullptr;
}

void TfrmBusquedaCuentasDet::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TfrmBusquedaCuentasDet::FormShow() {
    // Resolved before anything else: the title, the lists and the later search in Elige all depend
    // on this id.
    IDCtaMayor = func->IDCuentaPorNomFijo(NomCtaMayor);
    setWindowTitle(dbmAdministrativo->RazonSocial.toUpper() + QStringLiteral("  -  BÚSQUEDA DE ") +
                   func->NomCuentaPorID(IDCtaMayor));
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT nomcompleto, rfc FROM vista_cuentas_contables WHERE idctamayor = :m AND "
                                   "esctamayor = 0 ORDER BY posicion"));
    q.bind(QStringLiteral("m"), IDCtaMayor);
    q.open();
    QStringList nombres, rfcs;
    for (; !q.eof(); q.next()) {
        nombres << q.field(QStringLiteral("nomcompleto")).asString();
        rfcs << q.field(QStringLiteral("rfc")).asString();
    }
    // Each list is sorted on its own, so the same index in both does not mean the same account.
    // That is why Elige searches by text and not by position.
    nombres.sort(Qt::CaseInsensitive);
    rfcs.sort(Qt::CaseInsensitive);
    ui->cbxNomProveedor->addItems(nombres);
    ui->cbxRFCProveedor->addItems(rfcs);
    ui->rbtNombre->setChecked(true);
    // Called directly because setChecked emits no toggled signal when the button was already
    // checked.
    rgpBusquedaRFCClick();
}

// Drops the current choice together with what is shown of it. Only read-only edits are emptied, so
// the text the clerk types in an editable one survives.
void TfrmBusquedaCuentasDet::VaciaCampos() {
    IDCuentaContable = 0;
    for (QLineEdit *e : findChildren<QLineEdit *>())
        if (e->isReadOnly()) e->clear();
}

void TfrmBusquedaCuentasDet::rgpBusquedaRFCClick() {
    const bool porNombre = ui->rbtNombre->isChecked();
    ui->gbxNomProveedor->setVisible(porNombre);
    ui->gbxRFCProveedor->setVisible(!porNombre);
    for (QComboBox *c : {ui->cbxNomProveedor, ui->cbxRFCProveedor}) {
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    }
    VaciaCampos();
}

// The old choice is dropped first, so a text with no subaccount in the current company and branch
// leaves the id at 0. When several accounts share the text, the first by posicion wins.
void TfrmBusquedaCuentasDet::Elige(QComboBox *lista, bool porRFC) {
    VaciaCampos();
    if (lista->currentIndex() < 0) return;
    // Only the column name, one of two literals, is spliced into the statement; the text searched
    // for is bound as a value.
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT * FROM vista_cuentas_contables WHERE idctamayor = :m AND esctamayor = 0 "
                                   "AND %1 = :t AND idempresa = :e AND idsucursal = :s ORDER BY posicion LIMIT 1")
                        .arg(porRFC ? QStringLiteral("rfc") : QStringLiteral("nomcompleto")));
    q.bind(QStringLiteral("m"), IDCtaMayor);
    q.bind(QStringLiteral("t"), lista->currentText());
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    q.open();
    if (q.eof()) return;
    const auto t = [&q](const char *c) { return q.field(QLatin1String(c)).asString(); };
    IDCuentaContable = q.field(QStringLiteral("idcuentacontable")).asInteger();
    auto *u = ui.get();
    // The two panels have twin fields told apart by a suffix: the address goes to edtDomicilio2 in
    // a search by name and to edtDomicilio3 in one by RFC. A field name the form lacks is skipped.
    const QString s = porRFC ? QStringLiteral("3") : QStringLiteral("2");
    (porRFC ? u->edtNumProveedor2 : u->edtNumProveedor1)->setText(t("posicion"));
    (porRFC ? u->edtNomProveedor2 : u->edtRFC2)->setText(porRFC ? t("nomcompleto") : t("rfc"));
    const auto pon = [this, &s](const char *campo, const QString &v) {
        if (auto *e = findChild<QLineEdit *>(QLatin1String(campo) + s)) e->setText(v);
    };
    pon("edtDomicilio", t("domicilio"));
    pon("edtNumExterior", t("numexterior"));
    pon("edtNumInterior", t("numinterior"));
    pon("edtColonia", t("colonia"));
    pon("edtCodigoPostal", t("codigopostal"));
    pon("edtLocalidad", t("localidad"));
    pon("edtEstado", t("estado"));
}

void TfrmBusquedaCuentasDet::closeEvent(QCloseEvent *event) {
    FormClose();
    QDialog::closeEvent(event);
}

void TfrmBusquedaCuentasDet::FormClose() {
    // A dialog can receive more than one close event; the flag makes the receiver hear from it
    // once.
    if (entregado_) return;
    entregado_ = true;
    if (Receptor) Receptor->RecibeCuentaDet({Origen.trimmed(), IDCuentaContable, true});
}
