/*
 * Registers program windows through one set of fields used in two modes: a new entry, with the
 * name box and btnGuardar visible, and a choice from the list, with the combo visible and
 * btnGuardar hidden. IDForma links the methods: btnLimpiarClick sets it to 0, cbxNomFormaSelect
 * loads it, btnGuardarClick tests it and btnReferenciasClick passes it on. Opening the dialog
 * starts in the new-entry mode. Closing goes through done(), which lets the link window reload its
 * rows.
 */
#include "shell/menu/TfrmRegistrarForma.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Modal.h"
#include "shell/menu/TfrmAltaReferenciasForma.h"
#include "shell/menu/TfrmSelDocAyuda.h"
#include "ui_TfrmRegistrarForma.h"

#include <QShowEvent>

TfrmRegistrarForma::TfrmRegistrarForma(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmRegistrarForma>()) {
    ui->setupUi(this);
    connect(ui->btnLimpiar, &QPushButton::clicked, this, &TfrmRegistrarForma::btnLimpiarClick);
    connect(ui->btnSeleccionar, &QPushButton::clicked, this, &TfrmRegistrarForma::btnSeleccionarClick);
    connect(ui->btnNueva, &QPushButton::clicked, this, &TfrmRegistrarForma::btnNuevaClick);
    connect(ui->cbxNomForma, &QComboBox::activated, this, &TfrmRegistrarForma::cbxNomFormaSelect);
    connect(ui->btnGuardar, &QPushButton::clicked, this, &TfrmRegistrarForma::btnGuardarClick);
    connect(ui->btnReferencias, &QPushButton::clicked, this, &TfrmRegistrarForma::btnReferenciasClick);
    connect(ui->btnSalir, &QPushButton::clicked, this, &TfrmRegistrarForma::btnSalirClick);
    // Visibility is tested when Enter is pressed, so the focus follows the current mode. The cast
    // is needed because the two widget pointers have no common type for the conditional
    // expression.
    qv::ui::onEnter(ui->edtNumForma, [this] {
        (ui->cbxNomForma->isVisible() ? static_cast<QWidget *>(ui->cbxNomForma) : ui->edtNomForma)->setFocus();
    });
    qv::ui::onEnter(ui->edtNomForma, [this] { ui->edtCaption->setFocus(); });
    qv::ui::onEnter(ui->edtCaption, [this] { ui->edtDescripcion->setFocus(); });
    qv::ui::onEnter(ui->edtDescripcion, [this] { ui->btnGuardar->setFocus(); });
    for (QPushButton *b :
         {ui->btnGuardar, ui->btnLimpiar, ui->btnReferencias, ui->btnSalir, ui->btnSeleccionar, ui->btnNueva})
        qv::ui::enterClicks(b);
    // Fills the combo, so it has to come after setupUi has created the widgets.
    FormCreate();
}

TfrmRegistrarForma::~TfrmRegistrarForma() = default;

void TfrmRegistrarForma::FormCreate() {
    // The blank entry at index 0 stands for no choice; btnLimpiarClick goes back to it.
    ui->cbxNomForma->addItem(QString());
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT DISTINCT nomforma FROM conta_general.formas ORDER BY nomforma"));
    for (q.open(); !q.eof(); q.next()) ui->cbxNomForma->addItem(q.field(QStringLiteral("nomforma")).asString());
}

void TfrmRegistrarForma::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // Events sent by the window system, such as a restore, must not clear half-typed fields.
    if (!event->spontaneous()) FormShow();
}

void TfrmRegistrarForma::FormShow() {
    btnLimpiarClick();
}

void TfrmRegistrarForma::btnLimpiarClick() {
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT MAX(numforma) AS numforma FROM conta_general.formas"));
    q.open();
    // Proposes the number after the highest one: 7 in the table gives 8.
    ui->edtNumForma->setText(QString::number(q.field(QStringLiteral("numforma")).asInteger() + 1));
    // Marks the fields as a new window; without this btnGuardarClick would return at once after a
    // registered one had been loaded.
    IDForma = 0;
    ui->edtNomForma->clear();
    ui->edtCaption->clear();
    ui->edtDescripcion->clear();
    // A change of index from code does not emit activated, so cbxNomFormaSelect does not run and
    // the proposed number stays.
    ui->cbxNomForma->setCurrentIndex(0);
    btnNuevaClick();
}

void TfrmRegistrarForma::btnNuevaClick() {
    ui->cbxNomForma->hide();
    ui->edtNomForma->show();
    ui->btnGuardar->show();
    ui->btnSeleccionar->show();
    ui->btnNueva->hide();
    ui->edtNomForma->setFocus();
}

void TfrmRegistrarForma::btnSeleccionarClick() {
    ui->cbxNomForma->show();
    // What is picked from the list is already registered, so there is nothing to save in this
    // mode.
    ui->btnGuardar->hide();
    ui->btnSeleccionar->hide();
    ui->btnNueva->show();
    ui->cbxNomForma->setFocus();
}

// Connected to activated, which is also sent when the user picks the same entry again, so the
// stored values can be reloaded that way.
void TfrmRegistrarForma::cbxNomFormaSelect() {
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT idforma, numforma, nomforma, caption, descripcion FROM conta_general.formas "
                                   "WHERE nomforma = :n"));
    q.bind(QStringLiteral("n"), ui->cbxNomForma->currentText().trimmed());
    q.open();
    // From here on the fields belong to a registered window: the id blocks btnGuardarClick and
    // tells the references dialog which window to work on.
    IDForma = q.field(QStringLiteral("idforma")).asInteger();
    ui->edtNumForma->setText(q.field(QStringLiteral("numforma")).asString());
    ui->edtNomForma->setText(q.field(QStringLiteral("nomforma")).asString());
    ui->edtCaption->setText(q.field(QStringLiteral("caption")).asString());
    ui->edtDescripcion->setText(q.field(QStringLiteral("descripcion")).asString());
}

void TfrmRegistrarForma::btnGuardarClick() {
    // Rows already registered are not added a second time.
    if (IDForma > 0) return;
    const QString nombre = ui->edtNomForma->text().trimmed();
    if (nombre.isEmpty()) {
        qv::ui::message(QStringLiteral("Capture el nombre de la forma"));
        ui->edtNomForma->setFocus();
        return;
    }
    const QString texto = ui->edtNumForma->text().trimmed();
    bool ok = true;
    // An empty number is passed on as 0, while text that is not an int stops the save with a
    // message.
    const int numero = texto.isEmpty() ? 0 : texto.toInt(&ok);
    if (!ok) {
        qv::ui::message(QStringLiteral("'%1' no es un número válido").arg(ui->edtNumForma->text()));
        ui->edtNumForma->setFocus();
        return;
    }
    // On success the name is appended after the sorted entries, and it takes its sorted place when
    // the dialog is next created. On failure the fields stay as they are.
    if (func->AltaForma(numero, nombre, ui->edtCaption->text().trimmed(), ui->edtDescripcion->text().trimmed()) > 0) {
        qv::ui::message(QStringLiteral("Se registró correctamente"));
        // The new window can be chosen right away.
        ui->cbxNomForma->addItem(nombre);
        btnLimpiarClick();
    } else {
        qv::ui::message(func->MensajeError);
    }
}

void TfrmRegistrarForma::btnReferenciasClick() {
    TfrmAltaReferenciasForma dlg(this);
    // The id is 0 when no registered window has been loaded. The values are set before showModal
    // so that the dialog has them when it appears.
    dlg.IDForma = IDForma;
    dlg.Origen = QStringLiteral("RegistrarForma");
    dlg.ui_nomForma(ui->edtNomForma->text());
    qv::ui::showModal(dlg);
}

void TfrmRegistrarForma::btnSalirClick() {
    reject();
}

// accept(), reject(), Escape and the title bar's close button all end here, so FormClose runs
// whichever way the user leaves.
void TfrmRegistrarForma::done(int r) {
    FormClose();
    QDialog::done(r);
}

// Reloads the link window even if nothing was registered. The pointer is tested because that
// window sets it to null when it is destroyed.
void TfrmRegistrarForma::FormClose() {
    // The link window lists the windows again, the new ones included.
    if (Origen == QLatin1String("SelDocAyuda") && frmSelDocAyuda) frmSelDocAyuda->btnActualizarClick();
}
