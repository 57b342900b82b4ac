/*
 * Runs the dialog that registers a help document. Opening it and pressing btnLimpiar go through
 * the same reset, which proposes the next number and the base address. Saving checks the name and
 * number, hands the fields to func->AltaDocumento and, on success, resets again so that another
 * document can be entered without reopening the dialog.
 */
#include "shell/menu/TfrmRegistrarDocumento.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/os/Settings.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "ui_TfrmRegistrarDocumento.h"

#include <QShowEvent>

TfrmRegistrarDocumento::TfrmRegistrarDocumento(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmRegistrarDocumento>()) {
    ui->setupUi(this);
    connect(ui->btnLimpiar, &QPushButton::clicked, this, &TfrmRegistrarDocumento::btnLimpiarClick);
    connect(ui->btnGuardar, &QPushButton::clicked, this, &TfrmRegistrarDocumento::btnGuardarClick);
    connect(ui->btnSalir, &QPushButton::clicked, this, &TfrmRegistrarDocumento::btnSalirClick);
    qv::ui::enterMovesFocus({ui->edtNumDocAyuda, ui->edtURLDocAyuda, ui->edtNomDocAyuda, ui->edtDescripcion});
    for (QPushButton *b : {ui->btnGuardar, ui->btnLimpiar, ui->btnSalir}) qv::ui::enterClicks(b);
}

TfrmRegistrarDocumento::~TfrmRegistrarDocumento() = default;

QString TfrmRegistrarDocumento::URLBase() {
    return qv::os::Settings::value(QStringLiteral("AYUDA_URL_BASE"),
                                   QStringLiteral("https://ayuda.quorvanta.example/"));
}

void TfrmRegistrarDocumento::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // A spontaneous event comes from the window system, for example on restoring a minimized
    // window; a reset then would wipe what the user has typed.
    if (!event->spontaneous()) FormShow();
}

void TfrmRegistrarDocumento::FormShow() {
    btnLimpiarClick();
}

void TfrmRegistrarDocumento::btnLimpiarClick() {
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT MAX(numdocayuda) AS numdocayuda FROM conta_general.\"documentos ayuda\""));
    q.open();
    // MAX gives one row even for an empty table, so no eof check is needed. With 41 as the highest
    // number the field shows 42.
    ui->edtNumDocAyuda->setText(QString::number(q.field(QStringLiteral("numdocayuda")).asInteger() + 1));
    ui->edtNomDocAyuda->clear();
    ui->edtDescripcion->clear();
    ui->edtURLDocAyuda->setText(URLBase());
    ui->edtNomDocAyuda->setFocus();
}

void TfrmRegistrarDocumento::btnGuardarClick() {
    if (ui->edtNomDocAyuda->text().trimmed().isEmpty()) {
        qv::ui::message(QStringLiteral("Capture el nombre del documento"));
        ui->edtNomDocAyuda->setFocus();
        return;
    }
    const QString texto = ui->edtNumDocAyuda->text().trimmed();
    bool ok = true;
    // Empty text counts as 0 and leaves ok true; text such as "12a", or a number too large for
    // int, sets ok to false.
    const int numero = texto.isEmpty() ? 0 : texto.toInt(&ok);
    if (!ok) {
        qv::ui::message(QStringLiteral("'%1' no es un número válido").arg(ui->edtNumDocAyuda->text()));
        ui->edtNumDocAyuda->setFocus();
        return;
    }
    // A result above 0 means success. Otherwise the fields keep their contents, so the user can
    // correct them and save again.
    if (func->AltaDocumento(numero, ui->edtURLDocAyuda->text(), ui->edtNomDocAyuda->text(), ui->edtDescripcion->text(),
                            dbmAdministrativo->NomUsuario) > 0) {
        qv::ui::message(QStringLiteral("Se registró correctamente"));
        btnLimpiarClick();
    } else {
        qv::ui::message(func->MensajeError);
    }
}

void TfrmRegistrarDocumento::btnSalirClick() {
    reject();
}
