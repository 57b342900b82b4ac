/*
 * Shows one account of the chart, saves the edits made to it and switches it between active and
 * inactive. The opener sets IDCuenta before showing the window; FormCreate fills the lists once,
 * and FormShow loads the account through lee. On saving, btnModificarClick reads the account
 * again, compares each field with what is stored, queues one action per difference and runs the
 * queue as a unit. A change of state is written at once, apart from that queue. On closing,
 * FormClose tells the parent chart window whether the position or the title changed, using flags
 * that a successful save sets.
 */
#include "accounting/cuentas/TfrmModCtaContables.h"

#include "accounting/cuentas/GuardadoCuenta.h"
#include "accounting/cuentas/TfrmAltaCuentasContables.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/ui/AnchoDeTexto.h"
#include "platform/ui/Dialogs.h"
#include "ui_TfrmModCtaContables.h"

#include <QCloseEvent>
#include <QShowEvent>
#include <QSignalBlocker>
#include <functional>
#include <vector>

TfrmModCtaContables *frmModCtaContables = nullptr;

namespace {

qv::db::Connection &cnnModCtaContables() {
    return dbmAdministrativo->cnnAdministrativo;
}

void msgModCtaContables(const QString &t) {
    qv::ui::message(t);
}

// Shown in the date fields when the account has no date, since QDateEdit ignores an invalid date
// and would keep the one it had.
const QDate kFechaVacia(1900, 1, 1);

void eligeExacto(QComboBox *c, const QString &texto) {
    // findText matches the whole text, case included, and gives -1 when there is no match. The
    // combo is then left blank instead of showing a wrong value.
    c->setCurrentIndex(c->findText(texto.trimmed()));
}

}  // namespace

TfrmModCtaContables::TfrmModCtaContables(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmModCtaContables>()) {
    ui->setupUi(this);
    // Closing destroys the window, so whatever the parent needs from it must be handed over in
    // closeEvent.
    setAttribute(Qt::WA_DeleteOnClose);
    frmModCtaContables = this;
    connect(ui->btnModificar, &QPushButton::clicked, this, [this] { btnModificarClick(); });
    connect(ui->btnDesactivar, &QPushButton::clicked, this, [this] { btnDesactivarClick(); });
    connect(ui->btnActivar, &QPushButton::clicked, this, [this] { btnActivarClick(); });
    connect(ui->btnCancelar, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->btnSalir, &QPushButton::clicked, this, &QWidget::close);
    ui->btnCancelar->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(ui->chkTieneIEPS, &QCheckBox::clicked, this, [this] { chkTieneIEPSClick(); });
    // This must stay connected while an account loads: FormShow relies on the signal to refill the
    // second SAT list.
    connect(ui->cbxCtaMayorSAT, &QComboBox::currentIndexChanged, this, [this] { cbxCtaMayorSATChange(); });
    FormCreate();
    // The chart window opens this one itself, not through the window
    // registry, so it takes here the widths the registry gives every window
    // it opens: each combo as wide as its longest item (the SAT grouping
    // codes), each sampled field as wide as its sample.  Without them the
    // layout gives a combo a few characters' minimum and the window keeps the
    // size of its form, cutting the longer codes.
    qv::ui::anchoDeTextos(this);
    qv::ui::anchoDeListas(this);
}

TfrmModCtaContables::~TfrmModCtaContables() {
    // If a newer window has already taken over the global, destroying this one must not clear it.
    if (frmModCtaContables == this) frmModCtaContables = nullptr;
}

void TfrmModCtaContables::FormCreate() {
    ui->cbxNaturaleza->addItems({QStringLiteral("Deudora"), QStringLiteral("Acreedora")});
    ui->cbxTipoCuenta->addItems({QStringLiteral("Orden"), QStringLiteral("Balance"), QStringLiteral("Capital Contable"),
                                 QStringLiteral("Resultados")});
    // The titles offered are the company's root accounts (no parent) that are flagged as titles.
    qv::db::Query q(cnnModCtaContables(),
                    QStringLiteral("SELECT idcuentacontable, nomcuentacontable FROM vista_cuentas_contables "
                                   "WHERE idempresa = :e AND idantecesor = 0 AND esctatitulo = 1 "
                                   "ORDER BY nomcuentacontable"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    // The id travels as item data; btnModificarClick reads it back with currentData to save the
    // title chosen.
    for (q.open(); !q.eof(); q.next())
        ui->cbxTitulo->addItem(q.field(QStringLiteral("nomcuentacontable")).asString(),
                               q.field(QStringLiteral("idcuentacontable")).asInteger());
    // A combo selects its first item when it is filled from empty. Without this reset the lists
    // would seem to hold a choice nobody made.
    for (QComboBox *c : {ui->cbxNaturaleza, ui->cbxTipoCuenta, ui->cbxTitulo}) c->setCurrentIndex(-1);
    // The SAT grouping list is the same for every account: filled once, here,
    // so the window knows its width before it first shows.
    LlenaCtasMayorSAT();
    PosicionCambiada = TituloCambiado = HuboCambios = false;
}

void TfrmModCtaContables::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Only a show asked for by the program loads the account. One from the window system, such as
    // a restore, would overwrite edits in progress.
    if (!event->spontaneous()) FormShow();
}

// Serves both to fill the window and as the baseline for finding changes on saving. Being a fresh
// read each time, it compares edits with what the database holds at that moment, not with what was
// first shown.
TfrmModCtaContables::Guardada TfrmModCtaContables::lee() const {
    Guardada g;
    qv::db::Query q(cnnModCtaContables(),
                    QStringLiteral("SELECT * FROM vista_cuentas_contables WHERE idcuentacontable = :id AND "
                                   "idempresa = :e"));
    q.bind(QStringLiteral("id"), IDCuenta);
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.open();
    // An id that does not exist, or belongs to another company, comes back with existe false,
    // which callers test before using the rest.
    if (q.eof()) return g;
    g.existe = true;
    g.numero = q.field(QStringLiteral("numcuentacontable")).asString();
    g.nombre = q.field(QStringLiteral("nomcuentacontable")).asString();
    g.naturaleza = q.field(QStringLiteral("naturaleza")).asString();
    g.tipoCuenta = q.field(QStringLiteral("tipocuenta")).asString();
    g.nomTitulo = q.field(QStringLiteral("nomtitulo")).asString();
    g.estado = q.field(QStringLiteral("estadoregistro")).asString();
    g.posicion = q.field(QStringLiteral("posicion")).asInteger();
    g.idCuentaSAT = q.field(QStringLiteral("idcuentasat")).asInteger();
    g.idCtaMayorSAT = q.field(QStringLiteral("idctamayorsat")).asInteger();
    g.esMayor = q.field(QStringLiteral("esctamayor")).asBoolean();
    g.esExenta = q.field(QStringLiteral("esexenta")).asBoolean();
    g.sinRFC = q.field(QStringLiteral("sinrfc")).asBoolean();
    g.porcIEPS = q.field(QStringLiteral("porcentajeieps")).asRate();
    return g;
}

void TfrmModCtaContables::LlenaCtasMayorSAT() {
    LlenaListaSAT(ui->cbxCtaMayorSAT, true, 0);
    LlenaCuentasSAT(0);
}

void TfrmModCtaContables::LlenaCuentasSAT(int idCtaMayorSAT) {
    LlenaListaSAT(ui->cbxCuentasSAT, false, idCtaMayorSAT);
}

void TfrmModCtaContables::cbxCtaMayorSATChange() {
    LlenaCuentasSAT(IdElegido(ui->cbxCtaMayorSAT));
}

void TfrmModCtaContables::FormShow() {
    {
        // Keeps the reset to index 0 from running the change handler, so the second list is filled
        // once, by the explicit call below, even when the index was already 0.
        const QSignalBlocker b(ui->cbxCtaMayorSAT);
        ui->cbxCtaMayorSAT->setCurrentIndex(0);
    }
    LlenaCuentasSAT(0);
    // Hidden before the account is read, so they stay hidden when there is none; further down they
    // are shown again for a subaccount.
    for (QWidget *w : {static_cast<QWidget *>(ui->chkEsExenta), static_cast<QWidget *>(ui->chkSinRFC),
                       static_cast<QWidget *>(ui->chkTieneIEPS), static_cast<QWidget *>(ui->edtPorcIEPS),
                       static_cast<QWidget *>(ui->lbledtPorcIEPS)})
        w->setVisible(false);
    // An id below 1 means no account and takes the same path as one that is not found, without a
    // query.
    const Guardada g = IDCuenta >= 1 ? lee() : Guardada{};
    ui->pgcDetallesCuenta->setCurrentWidget(ui->tbsDetalleCuenta);
    if (!g.existe) {
        setWindowTitle(QStringLiteral("No hay cuenta seleccionada"));
        for (QLineEdit *e : findChildren<QLineEdit *>()) e->clear();
        for (QCheckBox *c : findChildren<QCheckBox *>()) c->setChecked(false);
        for (QComboBox *c : {ui->cbxNaturaleza, ui->cbxTipoCuenta, ui->cbxTitulo}) c->setCurrentIndex(-1);
        for (QDateEdit *d : {ui->dtpFechaAlta, ui->dtpFechaActivo, ui->dtpFechaBaja}) d->setDate(kFechaVacia);
        ui->btnActivar->setEnabled(false);
        ui->btnDesactivar->setEnabled(false);
        return;
    }
    setWindowTitle(g.numero + QStringLiteral(" ") + g.nombre);
    ui->ckbSi->setChecked(g.esMayor);
    ui->ckbNo->setChecked(!g.esMayor);
    // Fetches the parent account and the dates, which Guardada does not carry. lee has already
    // confirmed that the account exists.
    qv::db::Query q(cnnModCtaContables(),
                    QStringLiteral("SELECT numctamayor, nomctamayor, fechacreado, fecharegistro, fechabaja "
                                   "FROM vista_cuentas_contables WHERE idcuentacontable = :id"));
    q.bind(QStringLiteral("id"), IDCuenta);
    q.open();
    ui->edtCtaMayor->setText(g.esMayor ? QString()
                                       : q.field(QStringLiteral("numctamayor")).asString() + QStringLiteral(" ") +
                                             q.field(QStringLiteral("nomctamayor")).asString());
    // The field holds the position, not the full account number; btnModificarClick compares its
    // text with the same value.
    ui->edtNumCuenta->setText(QString::number(g.posicion));
    ui->edtNomCuenta->setText(g.nombre);
    eligeExacto(ui->cbxNaturaleza, g.naturaleza);
    eligeExacto(ui->cbxTipoCuenta, g.tipoCuenta);
    eligeExacto(ui->cbxTitulo, g.nomTitulo);
    // Nature, type and title can be edited on a major account only; a subaccount just shows them.
    for (QComboBox *c : {ui->cbxNaturaleza, ui->cbxTipoCuenta, ui->cbxTitulo}) c->setEnabled(g.esMayor);
    ui->chkEsExenta->setChecked(!g.esMayor && g.esExenta);
    ui->chkSinRFC->setChecked(!g.esMayor && g.sinRFC);
    ui->chkEsExenta->setVisible(!g.esMayor);
    ui->chkSinRFC->setVisible(!g.esMayor);
    ui->chkTieneIEPS->setVisible(!g.esMayor);
    ui->chkTieneIEPS->setChecked(!g.esMayor && g.porcIEPS > qv::Rate());
    // There is no separate flag for IEPS: a rate above zero means the account has it. The field's
    // visibility is set by hand because setChecked does not emit clicked.
    const bool ieps = !g.esMayor && g.porcIEPS > qv::Rate();
    ui->edtPorcIEPS->setVisible(ieps);
    ui->lbledtPorcIEPS->setVisible(ieps);
    ui->edtPorcIEPS->setText(ieps ? TextoPorcentaje(g.porcIEPS) : QString());
    if (g.idCtaMayorSAT > 0) {
        // The order matters. Changing this index runs cbxCtaMayorSATChange, which refills the
        // second list with the accounts of that group; only then can the next line find
        // idCuentaSAT in it. An id that is not listed falls back to entry 0, since findData
        // returns -1.
        ui->cbxCtaMayorSAT->setCurrentIndex(std::max(0, ui->cbxCtaMayorSAT->findData(g.idCtaMayorSAT)));
        ui->cbxCuentasSAT->setCurrentIndex(std::max(0, ui->cbxCuentasSAT->findData(g.idCuentaSAT)));
    }
    ui->edtCuentaSel->setText(QString::number(g.posicion) + QStringLiteral(" - ") + g.nombre);
    auto fecha = [&](const char *c) {
        const QDate d = q.field(QString::fromLatin1(c)).asDate();
        return d.isValid() ? d : kFechaVacia;
    };
    ui->dtpFechaAlta->setDate(fecha("fechacreado"));
    ui->dtpFechaActivo->setDate(fecha("fecharegistro"));
    ui->dtpFechaBaja->setDate(fecha("fechabaja"));
    // Any state other than "Activo" is treated as inactive, so exactly one of the two buttons is
    // enabled.
    const bool activa = g.estado.trimmed() == QStringLiteral("Activo");
    ui->ckbActivada->setChecked(activa);
    ui->ckbDesactivada->setChecked(!activa);
    ui->btnDesactivar->setEnabled(activa);
    ui->btnActivar->setEnabled(!activa);
    ui->dtpFechaBaja->setVisible(!activa);
    ui->lbldtpFechaBaja->setVisible(!activa);
}

void TfrmModCtaContables::chkTieneIEPSClick() {
    const bool si = ui->chkTieneIEPS->isChecked();
    ui->edtPorcIEPS->setVisible(si);
    ui->lbledtPorcIEPS->setVisible(si);
    if (si)
        ui->edtPorcIEPS->setFocus();
    else
        ui->edtPorcIEPS->clear();
}

void TfrmModCtaContables::btnModificarClick() {
    const int idSAT = IdElegido(ui->cbxCuentasSAT);
    const Guardada g = lee();
    if (!g.existe) return;
    // Every change is checked first; then all of them are written in one
    // unit of work, so a refusal leaves the account as it was.
    std::vector<std::function<bool()>> cambios;
    const int id = IDCuenta;
    // Queues one ModCuentas call for the single change named; the arguments that change does not
    // use are passed empty or zero. The inner lambda copies its values because it runs after this
    // call has ended. A new name and a new position therefore make two calls.
    auto cambia = [&](const QString &cambio, const QString &nom, int pos, const QString &nat, const QString &tipo,
                      int titulo, bool exenta, bool sinRFC) {
        cambios.push_back(
            [=] { return func->ModCuentas(id, cambio, nom, pos, nat, tipo, titulo, exenta, sinRFC) > 0; });
    };
    const QString nombre = ui->edtNomCuenta->text().trimmed();
    if (nombre != g.nombre.trimmed()) {
        if (nombre.isEmpty()) {
            msgModCtaContables(QStringLiteral("Especifique el cambio en el nombre de la cuenta"));
            ui->edtNomCuenta->setFocus();
            return;
        }
        // Refuses a hyphen anywhere, so "Pre-pago" fails just like "Pre - pago".
        if (nombre.contains(QLatin1Char('-'))) {
            msgModCtaContables(
                QStringLiteral("El nombre de la cuenta no puede incluir el siguiente caracter \" - \" "));
            ui->edtNomCuenta->setFocus();
            return;
        }
        cambia(QStringLiteral("nombre"), nombre, 0, {}, {}, 0, false, false);
    }
    const QString num = ui->edtNumCuenta->text().trimmed();
    const bool posicion = num != QString::number(g.posicion);
    if (posicion) {
        if (num.isEmpty()) {
            msgModCtaContables(QStringLiteral("Especifique el cambio en el numero de la cuenta"));
            ui->edtNumCuenta->setFocus();
            return;
        }
        bool ok = false;
        // toInt rejects text such as "12a" and also numbers too large for an int, such as
        // 3000000000; both get the same message.
        const int pos = num.toInt(&ok);
        if (!ok) {
            msgModCtaContables(QStringLiteral("'%1' no es un valor entero válido").arg(num));
            ui->edtNumCuenta->setFocus();
            return;
        }
        cambia(QStringLiteral("número"), {}, pos, {}, {}, 0, false, false);
    }
    struct Lista {
        QComboBox *combo;
        QString guardado;
        const char *mensaje;
        const char *cambio;
    };
    for (const Lista &l :
         {Lista{ui->cbxNaturaleza, g.naturaleza, "Especifique el cambio de la naturaleza de la cuenta", "naturaleza"},
          Lista{ui->cbxTipoCuenta, g.tipoCuenta, "Especifique el cambio de tipo de cuenta de la cuenta seleccionada",
                "tipocuenta"}}) {
        // A blank combo reads as empty text. If the stored value matched no item when the account
        // was loaded, the two differ here and the user is asked to choose before anything is
        // saved.
        const QString elegido = l.combo->currentIndex() < 0 ? QString() : l.combo->currentText().trimmed();
        if (elegido == l.guardado.trimmed()) continue;
        if (elegido.isEmpty()) {
            msgModCtaContables(QString::fromUtf8(l.mensaje));
            l.combo->setFocus();
            return;
        }
        const bool nat = QLatin1String(l.cambio) == QLatin1String("naturaleza");
        cambia(QString::fromLatin1(l.cambio), {}, 0, nat ? elegido : QString(), nat ? QString() : elegido, 0, false,
               false);
    }
    const QString titulo = ui->cbxTitulo->currentIndex() < 0 ? QString() : ui->cbxTitulo->currentText().trimmed();
    // Titles are compared by name, while the id of the chosen item is what gets saved.
    const bool cambiaTitulo = titulo != g.nomTitulo.trimmed();
    if (cambiaTitulo) {
        if (titulo.isEmpty()) {
            msgModCtaContables(QStringLiteral("Especifique el cambio de título de la cuenta seleccionada"));
            ui->cbxTitulo->setFocus();
            return;
        }
        const int idTitulo = ui->cbxTitulo->currentData().toInt();
        if (idTitulo <= 0) {
            msgModCtaContables(QStringLiteral("No se localizó el título seleccionado"));
            return;
        }
        cambia(QStringLiteral("título"), {}, 0, {}, {}, idTitulo, false, false);
    }
    if (ui->chkEsExenta->isChecked() != g.esExenta)
        cambia(QStringLiteral("esexenta"), {}, 0, {}, {}, 0, ui->chkEsExenta->isChecked(), false);
    if (ui->chkSinRFC->isChecked() != g.sinRFC)
        cambia(QStringLiteral("sinrfc"), {}, 0, {}, {}, 0, false, ui->chkSinRFC->isChecked());
    // Stays at zero when the box is clear or the field is empty. An account stored with 8 whose
    // box is cleared therefore differs from its saved rate, and a rate of 0 is queued for it.
    qv::Rate ieps;
    if (ui->chkTieneIEPS->isVisible() && ui->chkTieneIEPS->isChecked() &&
        !ui->edtPorcIEPS->text().trimmed().isEmpty()) {
        try {
            // tasaDeTexto throws on text it cannot read; catching it here turns that into a
            // message and ends the save before any write.
            ieps = qv::tasaDeTexto(ui->edtPorcIEPS->text());
        } catch (const std::exception &) {
            msgModCtaContables(
                QStringLiteral("'%1' no es un valor numérico válido").arg(ui->edtPorcIEPS->text().trimmed()));
            ui->edtPorcIEPS->setFocus();
            return;
        }
    }
    if (ieps != g.porcIEPS) cambios.push_back([=] { return func->AltaCuentasIEPS(id, ieps) > 0; });
    // The account is required only when the choice differs from the stored one. An account stored
    // with 0 and still at 0 can have its name changed without choosing a SAT account.
    const bool cambiaSAT = idSAT != g.idCuentaSAT;
    if (cambiaSAT) {
        if (idSAT <= 0) {
            msgModCtaContables(QStringLiteral("Debe seleccionar la cuenta del SAT correspondiente"));
            return;
        }
        cambios.push_back([=] {
            if (func->AltaRelCuentasSAT(id, idSAT) > 0) return true;
            // Makes sure a failure leaves some text in MensajeError even when the call gave none.
            if (func->MensajeError.trimmed().isEmpty())
                func->MensajeError = QStringLiteral("hubo un error al actualizar la cuenta del SAT");
            return false;
        });
    }
    // With no differences nothing is written and the window stays open.
    if (cambios.empty()) return;
    // The first action that fails stops the rest. A null result means everything was saved; any
    // other text, even an empty one, counts as an error and leaves the window open with the user's
    // entries.
    const QString error = guardaCuentaEnUnidad([&] {
        for (const auto &c : cambios)
            if (!c()) return false;
        return true;
    });
    if (!error.isNull()) {
        msgModCtaContables(error);
        return;
    }
    HuboCambios = true;
    // The flags only accumulate until FormClose reports them, so a later save without a new
    // position does not erase an earlier one.
    PosicionCambiada = PosicionCambiada || posicion;
    TituloCambiado = TituloCambiado || cambiaTitulo;
    if (cambiaSAT) msgModCtaContables(QStringLiteral("Se actualizó correctamente la cuenta del SAT correspondiente"));
    // Runs closeEvent, and through it FormClose, which passes the flags just set to the chart
    // window.
    close();
}

// Writes the state directly, without the queue used for the other fields. A result of 0 or less is
// a failure, and the window is then left as it was.
void TfrmModCtaContables::cambiaEstado(const QString &estado) {
    if (func->EstadoCuentas(IDCuenta, estado) <= 0) {
        msgModCtaContables(func->MensajeError);
        return;
    }
    msgModCtaContables(estado == QStringLiteral("Activo") ? QStringLiteral("Se reactivó la cuenta seleccionada")
                                                          : QStringLiteral("Se desactivó la cuenta seleccionada"));
    // Loads the account again so that the buttons, the boxes and the end date match the new state.
    // This also replaces values typed but not saved, and moves to the detail page, hence the
    // return to the state page below.
    FormShow();
    ui->pgcDetallesCuenta->setCurrentWidget(ui->tbsEstadoCuenta);
}

void TfrmModCtaContables::btnDesactivarClick() {
    if (IDCuenta < 1) return;
    if (!qv::ui::confirm(QStringLiteral("¿Desea desactivar la cuenta seleccionada?"))) return;
    cambiaEstado(QStringLiteral("Inactivo"));
}

void TfrmModCtaContables::btnActivarClick() {
    if (IDCuenta < 1) return;
    if (!qv::ui::confirm(QStringLiteral("¿Desea reactivar la cuenta seleccionada?"))) return;
    cambiaEstado(QStringLiteral("Activo"));
}

void TfrmModCtaContables::closeEvent(QCloseEvent *event) {
    // Runs before the base handler, while the window and its fields are still whole.
    FormClose();
    QWidget::closeEvent(event);
}

void TfrmModCtaContables::FormClose() {
    // The report is made only when the parent is the chart window; with another parent, or none,
    // this block is skipped.
    if (auto *cat = dynamic_cast<TfrmAltaCuentasContables *>(parentWidget())) {
        // Called on every close, even with nothing saved; the two flags tell the chart whether the
        // position or the title changed.
        cat->CuentaModificada(Nodo, IDCuenta, PosicionCambiada, TituloCambiado);
        // The next double click opens a new window: this one is on its way out.
        if (cat->frmMod == this) cat->frmMod = nullptr;
        cat->show();
    }
    // Cleared once reported, so that a second close event would not announce the same changes
    // again.
    PosicionCambiada = TituloCambiado = false;
}
