/*
 * Shows a window that registers an RFC or changes a registered one, and reports the result on
 * closing. TipoPersona and RFCPropuesto are read when it is shown, so they must be set after
 * construction and before that; a proposed RFC is then looked up and, if found, loaded into the
 * panel for its type. idRFC_ carries the mode: zero makes btnGuardarClick insert, a positive value
 * makes it update. Closing looks RFCPropuesto up once more and, if Origen is set, hands the
 * outcome to the nearest parent that implements ReceptorRFC.
 */
#include "accounting/polizas/TfrmAltaRFC.h"

#include "accounting/polizas/ReceptorRFC.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/menu/AyudaDocumento.h"
#include "ui_TfrmAltaRFC.h"

#include <QCloseEvent>
#include <QShowEvent>

TfrmAltaRFC *frmAltaRFC = nullptr;

namespace {
// These texts are combo entries, panel selectors and the type passed to AltaRFC, and they are
// compared with the stored tipopersona. Changing a letter or an accent would stop existing records
// from matching.
const QString kFisica = QStringLiteral("Física");
const QString kMoral = QStringLiteral("Moral");

// The RFC typed in an edit: trimmed, without the mask's dashes.
QString rfcDe(const QLineEdit *e) {
    QString t = e->text().trimmed();
    t.remove(QLatin1Char('-'));
    // "ABC-010203-XY9" gives the 12 characters ABC010203XY9. A field with only blanks and dashes
    // comes out empty, because this second trim drops the blanks that stood between the dashes.
    return t.trimmed();
}
}  // namespace

TfrmAltaRFC::TfrmAltaRFC(QWidget *parent) : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmAltaRFC>()) {
    ui->setupUi(this);
    // The window deletes itself once closed, so it must be created with new, and FormClose has to
    // do its work inside closeEvent.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *u = ui.get();
    connect(u->cbxTipoPersona, &QComboBox::currentIndexChanged, this, &TfrmAltaRFC::cbxTipoPersonaChange);
    connect(u->btnGuardar, &QPushButton::clicked, this, &TfrmAltaRFC::btnGuardarClick);
    connect(u->btnLimpiarCaja, &QPushButton::clicked, this, &TfrmAltaRFC::btnLimpiarCajaClick);
    connect(u->btnHelp, &QPushButton::clicked, this, &TfrmAltaRFC::btnHelpClick);
    qv::ui::onEnter(u->cbxTipoPersona, [this, u] {
        cbxTipoPersonaChange();
        if (u->pnlPersonaFisica->isVisible()) u->edtRFCFisica->setFocus();
        else if (u->pnlPersonaMoral->isVisible()) u->edtRFCMoral->setFocus();
    });
    qv::ui::onEnter(u->edtRFCFisica, [this] { edtRFCFisicaKeyPress(); });
    qv::ui::onEnter(u->edtRFCMoral, [this] { edtRFCMoralKeyPress(); });
    qv::ui::onEnter(u->edtAPaterno, [u] {
        if (!u->edtAPaterno->text().trimmed().isEmpty()) u->edtAMaterno->setFocus();
    });
    qv::ui::onEnter(u->edtAMaterno, [u] {
        if (!u->edtAMaterno->text().trimmed().isEmpty()) u->edtNombres->setFocus();
    });
    qv::ui::onEnter(u->edtNombres, [u] {
        if (!u->edtNombres->text().trimmed().isEmpty()) u->btnGuardar->setFocus();
    });
    qv::ui::onEnter(u->edtRazonSocial, [u] {
        if (!u->edtRazonSocial->text().trimmed().isEmpty()) u->btnGuardar->setFocus();
    });
    qv::ui::enterClicks(u->btnGuardar);
    // RFCs are typed in capitals; the dashes between the groups are optional.
    for (QLineEdit *e : {u->edtRFCFisica, u->edtRFCMoral})
        connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
            // Typing raises textEdited but setText does not, so the replacement does not call
            // itself again. setText moves the cursor to the end, hence the saved position.
            if (t != t.toUpper()) {
                const int pos = e->cursorPosition();
                e->setText(t.toUpper());
                e->setCursorPosition(pos);
            }
        });
    FormCreate();
}

TfrmAltaRFC::~TfrmAltaRFC() {
    // The global may already point to another window, which must not be cleared from here.
    if (frmAltaRFC == this) frmAltaRFC = nullptr;
}

void TfrmAltaRFC::FormCreate() {
    // currentIndexChanged is already connected when the constructor gets here; blocking it keeps
    // cbxTipoPersonaChange from running while the list is refilled.
    ui->cbxTipoPersona->blockSignals(true);
    ui->cbxTipoPersona->clear();
    ui->cbxTipoPersona->addItems({QStringLiteral("[Seleccione]"), kFisica, kMoral});
    ui->cbxTipoPersona->setCurrentIndex(0);
    ui->cbxTipoPersona->blockSignals(false);
    ui->edtRFCFisica->clear();
    ui->edtRFCMoral->clear();
    modoLimpio();
    ui->pnlPersonaFisica->hide();
    ui->pnlPersonaMoral->hide();
}

// Returns to insert mode with the type unlocked. The RFC edits are left alone, so an RFC that was
// not found stays on screen to be registered.
void TfrmAltaRFC::modoLimpio() {
    ui->cbxTipoPersona->setEnabled(true);
    ui->pnlPersonaFisica->setEnabled(true);
    ui->pnlPersonaMoral->setEnabled(true);
    idRFC_ = 0;
    RFCPropuesto.clear();
    for (QLineEdit *e : {ui->edtRazonSocial, ui->edtAPaterno, ui->edtAMaterno, ui->edtNombres}) e->clear();
    ui->btnGuardar->setText(QStringLiteral("Guardar"));
}

void TfrmAltaRFC::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, for example when a minimised window is
    // restored; skipping them keeps FormShow from repeating the lookup over typed data.
    if (!event->spontaneous()) FormShow();
}

void TfrmAltaRFC::FormShow() {
    const QString tipo = TipoPersona.trimmed();
    if (tipo != kFisica && tipo != kMoral) {
        ui->cbxTipoPersona->setFocus();
        return;
    }
    ui->cbxTipoPersona->setCurrentIndex(ui->cbxTipoPersona->findText(tipo));
    // Setting an index that is already current raises no signal, so the panels are updated
    // explicitly.
    cbxTipoPersonaChange();
    const QString propuesto = RFCPropuesto.trimmed();
    if (tipo == kFisica) {
        if (!propuesto.isEmpty()) {
            ui->edtRFCFisica->setText(propuesto);
            buscaFisica();
        }
        // Coming after the search, this overrides any focus the search has set.
        ui->edtRFCFisica->setFocus();
    } else {
        if (!propuesto.isEmpty()) {
            ui->edtRFCMoral->setText(propuesto);
            buscaMoral();
        }
        ui->edtRFCMoral->setFocus();
    }
}

void TfrmAltaRFC::cbxTipoPersonaChange() {
    const QString t = ui->cbxTipoPersona->currentText();
    ui->pnlPersonaFisica->setVisible(t == kFisica);
    ui->pnlPersonaMoral->setVisible(t == kMoral);
}

bool TfrmAltaRFC::cargaRFC(const QString &rfc) {
    qv::db::Query &q = qry->RFC;
    q.close();
    q.bind(QStringLiteral("pRFC"), rfc);
    q.open();
    if (q.eof()) {
        q.close();
        return false;
    }
    const QString tipo = q[QStringLiteral("tipopersona")].asString().trimmed();
    const QString guardado = q[QStringLiteral("rfc")].asString().trimmed();
    idRFC_ = q[QStringLiteral("idrfc")].asInteger();
    nombre_ = q[QStringLiteral("nombre")].asString();
    q.close();
    // findText gives -1 for an unknown type; max turns it into 0, the "[Seleccione]" entry, and
    // both panels are hidden.
    ui->cbxTipoPersona->setCurrentIndex(std::max(0, int(ui->cbxTipoPersona->findText(tipo))));
    cbxTipoPersonaChange();
    if (tipo == kFisica) {
        ui->edtRFCFisica->setText(guardado);
        // The record keeps one name: the first word is taken for the paternal
        // surname, the second for the maternal one, the rest for the given names.
        const QStringList p = nombre_.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // value() gives an empty string for a missing word: "A B C D" fills A, B and "C D", while
        // "A" leaves the other two fields empty.
        ui->edtAPaterno->setText(p.value(0));
        ui->edtAMaterno->setText(p.value(1));
        ui->edtNombres->setText(p.mid(2).join(QLatin1Char(' ')));
    } else if (tipo == kMoral) {
        ui->edtRFCMoral->setText(guardado);
        ui->edtRazonSocial->setText(nombre_);
    }
    // ModAltaRFC takes no person type, so the type of a loaded record stays locked until
    // modoLimpio.
    ui->cbxTipoPersona->setEnabled(false);
    ui->btnGuardar->setText(QStringLiteral("Modificar"));
    return true;
}

void TfrmAltaRFC::buscaFisica() {
    const QString rfc = rfcDe(ui->edtRFCFisica);
    // A wrong length only moves the focus; text that is not empty is still looked up.
    if (rfc.size() != 13) ui->edtRFCFisica->setFocus();
    RFCPropuesto = rfc;
    if (rfc.isEmpty()) return;
    if (!cargaRFC(rfc)) {
        modoLimpio();
        RFCPropuesto.clear();
        ui->edtAPaterno->setFocus();
    }
}

void TfrmAltaRFC::buscaMoral() {
    const QString rfc = rfcDe(ui->edtRFCMoral);
    if (rfc.size() != 12) ui->edtRFCMoral->setFocus();
    // The leading blank brings a 12-character RFC to 13, and it is searched and saved in that
    // form. cargaRFC trims it again for display.
    RFCPropuesto = QLatin1Char(' ') + rfc;
    listado_ = false;
    if (rfc.isEmpty()) return;
    if (cargaRFC(QLatin1Char(' ') + rfc)) {
        listado_ = true;
    } else {
        modoLimpio();
        ui->edtRazonSocial->setFocus();
    }
}

void TfrmAltaRFC::edtRFCFisicaKeyPress() {
    buscaFisica();
    if (ui->pnlPersonaFisica->isEnabled() && ui->pnlPersonaFisica->isVisible() && rfcDe(ui->edtRFCFisica).size() == 13)
        ui->edtAPaterno->setFocus();
}

void TfrmAltaRFC::edtRFCMoralKeyPress() {
    buscaMoral();
    if (ui->pnlPersonaMoral->isEnabled() && ui->pnlPersonaMoral->isVisible() && rfcDe(ui->edtRFCMoral).size() == 12)
        ui->edtRazonSocial->setFocus();
}

void TfrmAltaRFC::btnGuardarClick() {
    if (ui->cbxTipoPersona->currentIndex() <= 0) {
        qv::ui::message(QStringLiteral("Seleccione el tipo de persona"));
        ui->cbxTipoPersona->setFocus();
        return;
    }
    const QString tipo = ui->cbxTipoPersona->currentText();
    QString rfc, nombre, guardar;
    if (tipo == kFisica) {
        rfc = rfcDe(ui->edtRFCFisica);
        if (rfc.size() != 13) {
            qv::ui::message(QStringLiteral("Capture correctamente el rfc"));
            ui->edtRFCFisica->setFocus();
            return;
        }
        nombre = ui->edtAPaterno->text().trimmed() + QLatin1Char(' ') + ui->edtAMaterno->text().trimmed() +
                 QLatin1Char(' ') + ui->edtNombres->text().trimmed();
        // FormClose finds the record through RFCPropuesto, so it must hold the same key that is
        // saved.
        RFCPropuesto = rfc;
        guardar = rfc;
    } else if (tipo == kMoral) {
        rfc = rfcDe(ui->edtRFCMoral);
        if (rfc.size() != 12) {
            qv::ui::message(QStringLiteral("Capture correctamente el rfc"));
            ui->edtRFCMoral->setFocus();
            return;
        }
        RFCPropuesto = QLatin1Char(' ') + rfc;
        nombre = ui->edtRazonSocial->text().trimmed();
        guardar = QLatin1Char(' ') + rfc;
    } else {
        qv::ui::message(QStringLiteral("El tipo de persona seleccionado no es válido"));
        ui->cbxTipoPersona->setFocus();
        return;
    }
    // With its three name fields empty, a natural person's nombre is two blanks, so the test needs
    // the trim.
    if (nombre.trimmed().isEmpty()) {
        qv::ui::message(QStringLiteral("Capture el nombre o razón social del proveedor"));
        return;
    }
    nombre_ = nombre;
    TipoPersona = tipo;
    if (idRFC_ <= 0) {
        // A positive id means success and stays in idRFC_, so another click updates the same
        // record instead of inserting it again.
        idRFC_ = func->AltaRFC(guardar, nombre, tipo, QString(), QString(), QString(), QString(), 0, QString(),
                               QString(), QString(), false, false);
        if (idRFC_ > 0) qv::ui::message(QStringLiteral("Se registró exitosamente el RFC"));
        else qv::ui::message(func->MensajeError);
    } else {
        idRFC_ = func->ModAltaRFC(idRFC_, guardar, nombre);
        if (idRFC_ > 0) {
            RFCPropuesto = guardar;
            qv::ui::message(QStringLiteral("Se modificó exitosmente el RFC"));
        } else {
            qv::ui::message(func->MensajeError);
        }
    }
}

void TfrmAltaRFC::btnLimpiarCajaClick() {
    modoLimpio();
    ui->cbxTipoPersona->setCurrentIndex(0);
    cbxTipoPersonaChange();
    // modoLimpio keeps the RFC edits, so a full clearing has to empty them here.
    ui->edtRFCFisica->clear();
    ui->edtRFCMoral->clear();
    ui->cbxTipoPersona->setFocus();
}

void TfrmAltaRFC::btnHelpClick() {
    qv::shell::abreDocumentoAyuda(QStringLiteral("TfrmAltaRFC"));
}

void TfrmAltaRFC::closeEvent(QCloseEvent *event) {
    FormClose();
    QWidget::closeEvent(event);
}

void TfrmAltaRFC::FormClose() {
    {
        // Reading the table again makes idRFC_ reflect what is stored and not what was typed: it
        // becomes 0 when RFCPropuesto has no record.
        qv::db::Query &q = qry->RFC;
        q.close();
        q.bind(QStringLiteral("pRFC"), RFCPropuesto);
        q.open();
        idRFC_ = q.eof() ? 0 : q[QStringLiteral("idrfc")].asInteger();
        q.close();
    }
    // Without an Origen no result is delivered, even if a parent could receive it.
    if (Origen.trimmed().isEmpty()) return;
    RFCDevuelto r{Origen, idRFC_, RFCPropuesto, TipoPersona, nombre_, listado_};
    // The opener writes the RFC into its own controls.
    for (QObject *o = parent(); o; o = o->parent())
        if (auto *receptor = dynamic_cast<ReceptorRFC *>(o)) {
            receptor->RecibeRFC(r);
            break;
        }
}
