/*
 * Captures the branches of the current company, adding new ones and modifying existing ones from
 * the same set of fields. IDSucursal decides which: LimpiaPantalla sets it to 0 and proposes a
 * number, while CargaSucursal sets it to the branch it has read, and btnGuardarClick adds or
 * modifies accordingly. A successful save, or an update that is not confirmed, ends in
 * LimpiaPantalla, so the window is ready for another new branch. Messages for refused saves come
 * from func->MensajeError.
 */
#include "shell/empresa/TfrmAltaSucursales.h"

#include "data/NumeroRegistro.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "shell/empresa/TfrmBusquedaSucursales.h"
#include "ui_TfrmAltaSucursales.h"

#include <QShowEvent>

// The window now open, or null; the destructor resets it so that it does not point to a destroyed
// window.
TfrmAltaSucursales *frmAltaSucursales = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaSucursales, frmAltaSucursales)

TfrmAltaSucursales::TfrmAltaSucursales(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmAltaSucursales>()) {
    // Creates the widgets, so it has to run before the connections and the focus chain that use
    // them.
    ui->setupUi(this);
    // Closing destroys the window along with whatever was typed, so each opening needs a new
    // object.
    setAttribute(Qt::WA_DeleteOnClose);
    connect(ui->btnBuscarSucursales, &QPushButton::clicked, this, &TfrmAltaSucursales::btnBuscarSucursalesClick);
    connect(ui->btnGuardar, &QPushButton::clicked, this, &TfrmAltaSucursales::btnGuardarClick);
    connect(ui->btnLimpiar, &QPushButton::clicked, this, &TfrmAltaSucursales::btnLimpiarClick);
    connect(ui->btnSalir, &QPushButton::clicked, this, &TfrmAltaSucursales::btnSalirAltaClientesClick);
    // Enter moves through the fields in capture order, then saves.
    QWidget *orden[] = {
        ui->edtNumSucursal, ui->edtRazonSocial,  ui->edtClaveSuc,  ui->edtCalle,     ui->edtNumExt, ui->edtNumInt,
        ui->edtEntreCalles, ui->edtEntreCalles2, ui->edtColonia,   ui->edtCiudad,    ui->edtEstado, ui->edtCodigoPostal,
        ui->edtEmail,       ui->edtTelefono1,    ui->edtTelefono2, ui->edtTelefono3, ui->btnGuardar};
    // Links each of the first sixteen controls to the one after it; the save button, the
    // seventeenth, has no successor. The pointer is copied into the handler because the loop
    // variable does not outlive its turn.
    for (size_t i = 0; i + 1 < std::size(orden); ++i) {
        QWidget *siguiente = orden[i + 1];
        qv::ui::onEnter(orden[i], [siguiente] { siguiente->setFocus(); });
    }
    for (QPushButton *b : {ui->btnGuardar, ui->btnLimpiar, ui->btnSalir}) qv::ui::enterClicks(b);
}

TfrmAltaSucursales::~TfrmAltaSucursales() {
    // The comparison keeps the pointer intact when it already refers to another window of this
    // type.
    if (frmAltaSucursales == this) frmAltaSucursales = nullptr;
}

void TfrmAltaSucursales::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window. Passing them on would run LimpiaPantalla and wipe a new branch half typed.
    if (!event->spontaneous()) FormShow();
}

void TfrmAltaSucursales::FormShow() {
    // Shown again after the search: the chosen branch stays on screen.
    if (IDSucursal > 0) return;
    LimpiaPantalla();
    ui->edtNumSucursal->setFocus();
}

void TfrmAltaSucursales::LimpiaPantalla() {
    // From here on a save adds a branch instead of modifying the one that was loaded.
    IDSucursal = 0;
    // Empties every line edit of the window, the number included, which is why the proposed number
    // is written after this loop.
    for (QLineEdit *e : findChildren<QLineEdit *>()) e->clear();
    ui->btnGuardar->setText(QStringLiteral("Guardar"));
    // The filter on idempresa numbers each company's branches separately. NumeroPropuesto keeps
    // the proposal so that the save can tell whether the user typed a different number.
    NumeroPropuesto = NumSucursal = int(qv::db::Numbering::shown(
        dbmAdministrativo->cnnAdministrativo, QStringLiteral("sucursales"), QStringLiteral("numsucursal"),
        {{QStringLiteral("idempresa"), dbmAdministrativo->IDEmpresa}}));
    ui->edtNumSucursal->setText(QString::number(NumSucursal));
}

// Loads a branch into the fields and turns the window to modifying. It returns false when the
// query gives no row, and in that case the fields and IDSucursal keep their earlier values.
bool TfrmAltaSucursales::CargaSucursal(int idSucursal) {
    qv::db::Query &q = qry->SucursalesporID;
    q.close();
    // The company is bound together with the id, and the query is closed first because it is
    // shared through qry.
    q.bind(QStringLiteral("pIDSucursal"), idSucursal).bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
    q.open();
    if (q.eof()) {
        q.close();
        return false;
    }
    auto t = [&](const char *c) { return q.field(QString::fromLatin1(c)).asString(); };
    IDSucursal = idSucursal;
    NumSucursal = q.field(QStringLiteral("numsucursal")).asInteger();
    ui->edtNumSucursal->setText(QString::number(NumSucursal));
    ui->edtClaveSuc->setText(t("clavesucursal"));
    ui->edtRazonSocial->setText(t("razonsocial"));
    ui->edtCalle->setText(t("calle"));
    ui->edtNumExt->setText(t("numexterior"));
    ui->edtNumInt->setText(t("numinterior"));
    ui->edtEntreCalles->setText(t("entrecalle1"));
    ui->edtEntreCalles2->setText(t("entrecalle2"));
    ui->edtColonia->setText(t("colonia"));
    ui->edtCiudad->setText(t("localidad"));
    ui->edtEstado->setText(t("estado"));
    ui->edtCodigoPostal->setText(QString::number(q.field(QStringLiteral("codigopostal")).asInteger()));
    ui->edtEmail->setText(t("email"));
    ui->edtTelefono1->setText(t("telefono1"));
    ui->edtTelefono2->setText(t("telefono2"));
    ui->edtTelefono3->setText(t("telefono3"));
    // Closed only after the last field, since the helper t reads from the open record.
    q.close();
    ui->btnGuardar->setText(QStringLiteral("Modificar"));
    return true;
}

// The search window is a child of this one and is destroyed with it at the latest. Its title and
// Origen are set before show(), so they are in place when its show event runs.
void TfrmAltaSucursales::btnBuscarSucursalesClick() {
    auto *b = new TfrmBusquedaSucursales(this);
    frmBusquedaSucursales = b;
    b->setWindowTitle(
        qv::shell::VentanasRegistro::titulo(dbmAdministrativo->RazonSocial, QStringLiteral(" - ALTA SUCURSALES")));
    b->Origen = QStringLiteral("Alta Sucursales");
    b->show();
}

namespace {

// An integer field: empty is 0; other text that is not a number is refused
// with the platform's conversion message.
bool enteroAltaSucursales(const QString &texto, int &valor) {
    const QString t = texto.trimmed();
    bool ok = true;
    // toInt also reports failure beyond the int range, so 3000000000 is refused just like "12a",
    // and " 15 " gives 15.
    valor = t.isEmpty() ? 0 : t.toInt(&ok);
    if (!ok) qv::ui::message(QStringLiteral("'%1' no es un número entero válido").arg(t));
    return ok;
}

}  // namespace

// Validates the number, the name and the postal code before anything is saved, then copies the
// fields into one structure used for both adding and modifying. When a save is refused the fields
// stay filled, so the user can correct them and try again.
void TfrmAltaSucursales::btnGuardarClick() {
    if (ui->edtNumSucursal->text().trimmed().isEmpty()) {
        qv::ui::message(QStringLiteral("La sucursal a registrar debe tener un número asignado"));
        ui->edtNumSucursal->setFocus();
        return;
    }
    Tfunc::DatosSucursal s;
    if (!enteroAltaSucursales(ui->edtNumSucursal->text(), s.numSucursal)) return;
    if (ui->edtRazonSocial->text().trimmed().isEmpty()) {
        qv::ui::message(QStringLiteral("Debe capturar el nombre o razon social de la nueva sucursal"));
        ui->edtRazonSocial->setFocus();
        return;
    }
    // The postal code may be left empty and is then saved as 0.
    if (!enteroAltaSucursales(ui->edtCodigoPostal->text(), s.codigoPostal)) return;
    s.claveSucursal = ui->edtClaveSuc->text();
    s.razonSocial = ui->edtRazonSocial->text();
    s.calle = ui->edtCalle->text();
    s.numExterior = ui->edtNumExt->text();
    s.numInterior = ui->edtNumInt->text();
    s.entreCalle1 = ui->edtEntreCalles->text();
    s.entreCalle2 = ui->edtEntreCalles2->text();
    s.colonia = ui->edtColonia->text();
    s.localidad = ui->edtCiudad->text();
    s.estado = ui->edtEstado->text();
    // The country is fixed and is not read from a field.
    s.pais = QStringLiteral("México");
    s.telefono1 = ui->edtTelefono1->text();
    s.telefono2 = ui->edtTelefono2->text();
    s.telefono3 = ui->edtTelefono3->text();
    s.email = ui->edtEmail->text();
    if (IDSucursal <= 0) {
        // The number through the numbering helper inside the save: the
        // proposal when nobody took it meanwhile, else the next free one of
        // the company; a number typed instead is saved as typed, and the
        // registration refuses it when another branch holds it.
        const QDateTime alta(func->Reloj ? func->Reloj() : QDate::currentDate(), QTime(0, 0));
        // The typed number is kept apart because the callback below overwrites s.numSucursal,
        // while numero comes back with the number really used. If 8 was proposed and left as it is
        // but has been taken meanwhile, tecleado stays 8 and numero may return as 9.
        const qint64 tecleado = s.numSucursal;
        qint64 numero = tecleado;
        const int r = qv::data::altaNumerada(
            dbmAdministrativo->cnnAdministrativo, QStringLiteral("sucursales"), QStringLiteral("numsucursal"),
            {{QStringLiteral("idempresa"), dbmAdministrativo->IDEmpresa}}, 1, NumeroPropuesto, numero, [&](qint64 n) {
                // The number to register arrives as n and can differ from the field, so it must go
                // into the structure before AltaSucursales runs.
                s.numSucursal = int(n);
                return func->AltaSucursales(dbmAdministrativo->IDEmpresa, s, alta);
            });
        // IDSucursal is still 0 at this point, so another try adds the branch again.
        if (r <= 0) {
            qv::ui::message(func->MensajeError);
            return;
        }
        IDSucursal = r;
        NumSucursal = int(numero);
        // Only an accepted proposal can be replaced by another number, so a number typed by the
        // user needs no notice. An empty notice means there is nothing to tell.
        if (tecleado == NumeroPropuesto)
            if (const QString aviso = qv::db::Numbering::takenNotice(tecleado, numero, QStringLiteral("la sucursal"));
                !aviso.isEmpty())
                qv::ui::message(aviso);
        qv::ui::message(QStringLiteral("La sucursal se registró correctamente"));
        // Sets IDSucursal back to 0 and asks for the next number, so branches can be registered
        // one after another.
        LimpiaPantalla();
        return;
    }
    const qv::ui::Answer a =
        qv::ui::confirmYesNoCancel(QStringLiteral("Se actualizará la información de la sucursal ¿Desea continuar?"));
    // No and Cancel do the same: the changes are dropped and the window returns to a new branch.
    if (a != qv::ui::Answer::Yes) {
        LimpiaPantalla();
        return;
    }
    // A modified branch takes its number straight from the field, without the numbering helper.
    const int r = func->ModSucursales(IDSucursal, s);
    if (r > 0) {
        IDSucursal = r;
        qv::ui::message(QStringLiteral("La sucursal se modificó correctamente"));
        LimpiaPantalla();
    } else {
        // IDSucursal and the fields are kept, so pressing the button again repeats the
        // modification.
        qv::ui::message(func->MensajeError);
    }
}

void TfrmAltaSucursales::btnLimpiarClick() {
    LimpiaPantalla();
}

void TfrmAltaSucursales::btnSalirAltaClientesClick() {
    // Through WA_DeleteOnClose this also destroys the window, and unsaved data goes without a
    // question.
    close();
}
