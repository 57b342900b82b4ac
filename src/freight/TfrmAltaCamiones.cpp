/*
 * Registers and changes units of one type within the current company and branch, one at a time.
 * Looking up a number fills the form and switches it to modification when a unit has it, and
 * otherwise leaves IDCamion at 0 for a new one. Saving searches the number again and compares the
 * id found with IDCamion to choose between modifica and registra. Both end, when they succeed, in
 * btnLimpiarClick, which proposes the next number and, if a caller key was given, closes the
 * window. FormClose then hands the result to the parent window.
 */
#include "freight/TfrmAltaCamiones.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/NumeroRegistro.h"
#include "freight/ReceptorUnidad.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaCamiones.h"

#include <QCloseEvent>
#include <QTimer>

TfrmAltaCamiones *frmAltaCamiones = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaCamiones, frmAltaCamiones, QV_MODO(Origen), QV_MODO(TipoUnidad))

namespace {
const QString kTablaUnidades = QStringLiteral("camiones");
const QString kColumnaNumUnidad = QStringLiteral("numcamion");
// The statement ends inside its WHERE so that further conditions can be appended to it.
const char *const kSqlUnidad =
    "SELECT idcamion, numcamion, clavecamion, descripcion, marca, modelo, motor, rfv, placas, capacidadmax, "
    "limitecarga, lecturainicial, idchofer, numchofer, nomchofer FROM vista_camiones_datos_completos "
    "WHERE idempresa = :e AND idsucursal = :s AND tipocamion = :t";
}  // namespace

TfrmAltaCamiones::TfrmAltaCamiones(QWidget *parent)
    : VentanaCatalogo(parent), ui(std::make_unique<Ui::TfrmAltaCamiones>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    // There is no grid and there are no columns, as this window shows a single unit.
    montaCatalogo(nullptr, {}, u->btnGuardar, u->btnCancelar, u->btnSalir);
    // The id is given through a lambda so that it is the one held when the deletion is asked for;
    // at this point it is still 0.
    ofreceEliminar(
        Tfunc::CatalogoFletes::Camion, [this] { return IDCamion; },
        QStringLiteral("Se eliminará la unidad seleccionada ¿Desea continuar?"),
        QStringLiteral("Se eliminó correctamente la unidad"));
    u->dtpFecha->setDate(QDate::currentDate());
    connect(u->chkCapturarDetalles, &QCheckBox::toggled, this, [this] { chkCapturarDetallesClick(); });
    // Qt emits editingFinished on Enter and also when the focus leaves, so the same number can
    // arrive twice. numeroPorBuscar gets the last number looked up to decide whether a search is
    // due.
    connect(u->edtNumCamion, &QLineEdit::editingFinished, this, [this] {
        if (qv::freight::numeroPorBuscar(ui->edtNumCamion, numeroBuscado_)) edtNumCamionExit();
    });
    // An amount left is shown again with its mask.
    for (QLineEdit *e : {u->edtCapacidadMax, u->edtLimiteCarga})
        connect(e, &QLineEdit::editingFinished, this, qv::ui::conCapturaNumerica(this, [e] {
                    // A blank field stays blank, so registra can still see that the amount is
                    // missing.
                    if (!e->text().trimmed().isEmpty()) e->setText(qv::conMascara(qv::ui::importeDe(e)));
                }));
    using qv::ui::onEnter;
    // The lookup runs before the focus moves on, so the key field is already filled when the
    // cursor reaches it.
    onEnter(u->edtNumCamion, [this, u] {
        if (qv::freight::numeroPorBuscar(u->edtNumCamion, numeroBuscado_)) edtNumCamionExit();
        u->edtClaveCamion->setFocus();
    });
    onEnter(u->edtClaveCamion, [u] { u->mmoDescripcion->setFocus(); });
    onEnter(u->mmoDescripcion, [u] { u->edtCapacidadMax->setFocus(); });
    onEnter(u->edtCapacidadMax, [u] { u->edtLimiteCarga->setFocus(); });
    onEnter(u->edtLimiteCarga, [u] { u->btnGuardar->setFocus(); });
    onEnter(u->chkCapturarDetalles, [u] { u->btnGuardar->setFocus(); });
    qv::ui::anchoDeImportes(this);
}

TfrmAltaCamiones::~TfrmAltaCamiones() {
    // The fields are children of the window and are deleted after its members, ui among them,
    // which their handlers use. This call therefore belongs here, while both still exist.
    callaCampos();
    // A newer window may already have taken the global, which is then left alone.
    if (frmAltaCamiones == this) frmAltaCamiones = nullptr;
}

void TfrmAltaCamiones::FormShow() {
    if (TipoUnidad.trimmed().isEmpty()) {
        qv::ui::message(QStringLiteral("No se especifica el tipo de camión, consulte a su Administrador"),
                        qv::ui::Icon::Warning);
        // The close is put off to the event loop so that FormShow can return first.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    // The toggled signal comes only with a change, so the checkbox's initial state is applied by
    // hand.
    chkCapturarDetallesClick();
    ProponerNumero();
    ui->edtNumCamion->setFocus();
}

void TfrmAltaCamiones::ProponerNumero() {
    // These three values must be the same as those in registra, or the number shown and the number
    // saved would come from different counters.
    NumCamion = int(qv::db::Numbering::shown(func->Conexion(), kTablaUnidades, kColumnaNumUnidad,
                                             {{QStringLiteral("idempresa"), dbmAdministrativo->IDEmpresa},
                                              {QStringLiteral("idsucursal"), dbmAdministrativo->IDSucursal},
                                              {QStringLiteral("tipocamion"), TipoUnidad}}));
    ui->edtNumCamion->setText(QString::number(NumCamion));
    // The proposal is recorded as the number last looked up, for numeroPorBuscar to compare the
    // field with.
    numeroBuscado_ = ui->edtNumCamion->text();
}

// Brand and model only: engine, RFV and plates stay with the unit unseen.
void TfrmAltaCamiones::chkCapturarDetallesClick() {
    auto *u = ui.get();
    u->pnlDetalles->setVisible(u->chkCapturarDetalles->isChecked());
    // These fields are hidden in both states of the checkbox, yet edtNumCamionExit fills them and
    // modifica passes them back, so changing the brand does not wipe the stored engine, RFV or
    // plates.
    for (QWidget *w : std::initializer_list<QWidget *>{u->lbledtMotor, u->edtMotor, u->lbledtRFV, u->edtRFV,
                                                       u->lbledtPlacas, u->edtPlacas})
        w->setVisible(false);
    adjustSize();
}

std::unique_ptr<qv::db::Query> TfrmAltaCamiones::unidadPorNumero(int numero) const {
    // Only the type and the number are passed here; :e and :s of the statement are left to
    // consultaEmpresa. The caller gets an open query and owns it.
    return qv::freight::consultaEmpresa(QString::fromLatin1(kSqlUnidad) + QStringLiteral(" AND numcamion = :n"),
                                        {{"t", TipoUnidad}, {"n", numero}});
}

void TfrmAltaCamiones::edtNumCamionExit() {
    auto *u = ui.get();
    int numero = 0;
    // A text that is not a whole number leaves the form and the unit held as they were.
    if (!qv::ui::enteroDe(u->edtNumCamion, numero)) return;
    const auto c = unidadPorNumero(numero);
    qv::db::Query &q = *c;
    // NumCamion follows the number looked up even when no unit has it. btnGuardarClick then treats
    // that number like a proposed one, which may give way to the next.
    NumCamion = numero;
    // With no row each text comes back empty, so a failed search wipes what the previous unit left
    // in these fields.
    const auto t = [&q](const char *c) { return q.eof() ? QString() : q.field(QString::fromLatin1(c)).asString(); };
    IDCamion = q.eof() ? 0 : int(q.field(QStringLiteral("idcamion")).asInt64());
    u->edtClaveCamion->setText(t("clavecamion"));
    u->mmoDescripcion->setPlainText(t("descripcion"));
    u->edtMarca->setText(t("marca"));
    u->edtModelo->setText(t("modelo"));
    u->edtMotor->setText(t("motor"));
    u->edtRFV->setText(t("rfv"));
    u->edtPlacas->setText(t("placas"));
    // No unit has the number, so what follows is the capture of a new one, dated today.
    if (IDCamion <= 0) {
        u->dtpFecha->setDate(QDate::currentDate());
        return;
    }
    u->edtCapacidadMax->setText(qv::conMascara(q.field(QStringLiteral("capacidadmax")).asCurrency()));
    LimiteCarga = q.field(QStringLiteral("limitecarga")).asCurrency();
    u->edtLimiteCarga->setText(qv::conMascara(LimiteCarga));
    // Reached only when a unit was found; btnLimpiarClick takes the window out of this mode again.
    modoModificar(true);
}

void TfrmAltaCamiones::btnGuardarClick() {
    auto *u = ui.get();
    if (u->edtNumCamion->text().trimmed().isEmpty()) {
        qv::ui::message(QStringLiteral("Capture el número válido"), qv::ui::Icon::Warning);
        u->edtNumCamion->setFocus();
        return;
    }
    int numero = 0;
    if (!qv::ui::enteroDe(u->edtNumCamion, numero)) return;
    // The number is searched again at the moment of saving, because another clerk may have stored
    // it since it was shown.
    const auto c = unidadPorNumero(numero);
    const int existente = c->eof() ? 0 : int(c->field(QStringLiteral("idcamion")).asInt64());
    c->close();
    // A unit looked up is changed; the number shown, taken meanwhile by
    // another clerk, gives way to the next one.
    if (existente > 0 && existente == IDCamion) return modifica();
    // Say 40 was the last number proposed or looked up. If 40 has been taken since, the save goes
    // on to registra and may end as 41. If 25 was typed without being looked up and another unit
    // holds it, it is refused here. A number nobody holds is registered.
    if (existente > 0 && numero != NumCamion) {
        qv::ui::message(QStringLiteral("Ya se encuentra un camión con ese número. "), qv::ui::Icon::Error);
        u->edtNumCamion->setFocus();
        return;
    }
    registra(numero);
}

void TfrmAltaCamiones::registra(int numero) {
    auto *u = ui.get();
    // The lambda returns nothing, so each check below can warn, move the focus and leave the
    // method in one return. The texts carry accents, hence fromUtf8.
    const auto rehusa = [](const char *texto, QWidget *foco) {
        qv::ui::message(QString::fromUtf8(texto), qv::ui::Icon::Warning);
        foco->setFocus();
    };
    if (u->edtClaveCamion->text().trimmed().isEmpty()) return rehusa("Capture la clave", u->edtClaveCamion);
    if (u->mmoDescripcion->toPlainText().trimmed().isEmpty())
        return rehusa("Capture una descripción", u->mmoDescripcion);
    if (u->edtCapacidadMax->text().trimmed().isEmpty())
        return rehusa("Capture la capacidad máxima", u->edtCapacidadMax);
    if (u->edtLimiteCarga->text().trimmed().isEmpty()) return rehusa("Capture el límite de carga", u->edtLimiteCarga);
    // Both amounts are read before the unit of work starts, and the lambda below uses the results.
    const qv::Currency capacidad = qv::ui::importeDe(u->edtCapacidadMax);
    LimiteCarga = qv::ui::importeDe(u->edtLimiteCarga);
    qint64 n = numero;
    const int id = qv::data::registraNumerado(
        kTablaUnidades, kColumnaNumUnidad,
        {{QStringLiteral("idempresa"), dbmAdministrativo->IDEmpresa},
         {QStringLiteral("idsucursal"), dbmAdministrativo->IDSucursal},
         {QStringLiteral("tipocamion"), TipoUnidad}},
        n, QStringLiteral("la unidad"), [&](qint64 num) {
            // The unit is stored under num, the number taken inside the write, which can be later
            // than the one in the field.
            return func->AltaCamiones(dbmAdministrativo->IDEmpresa, dbmAdministrativo->IDSucursal, TipoUnidad, int(num),
                                      u->edtClaveCamion->text(), u->mmoDescripcion->toPlainText(),
                                      u->edtMarca->text(), u->edtModelo->text(), u->edtMotor->text(),
                                      u->edtRFV->text(), u->edtPlacas->text(), capacidad, LimiteCarga,
                                      QDateTime(u->dtpFecha->date(), QTime()));
        });
    // registraNumerado tells a refusal itself, so nothing is said here and the captured data stays
    // on screen.
    if (id <= 0) return;
    qv::ui::message(QStringLiteral("Se ha guardó correctamente el registro"));
    btnLimpiarClick();
}

// Only what differs from the stored unit is a change; the dispatcher, which
// this window does not capture, is not compared.
void TfrmAltaCamiones::modifica() {
    auto *u = ui.get();
    const qv::Currency capacidad = qv::ui::importeDe(u->edtCapacidadMax), limite = qv::ui::importeDe(u->edtLimiteCarga);
    // The unit is read afresh by id, so the comparison is with what is stored now and not with
    // what the lookup loaded.
    qv::db::Query q(func->Conexion(), QStringLiteral("SELECT clavecamion, descripcion, marca, modelo, motor, rfv, placas, "
                                                     "capacidadmax, limitecarga FROM camiones WHERE idcamion = :i"));
    q.bind(QStringLiteral("i"), IDCamion);
    q.open();
    if (q.eof()) {
        qv::ui::message(QStringLiteral("No se localizó al camión seleccionado"), qv::ui::Icon::Warning);
        return;
    }
    const auto t = [&q](const char *c) { return q.field(QString::fromLatin1(c)).asString(); };
    // Texts are compared exactly, so a trailing blank or a change of case counts as a change.
    // Amounts are compared as Currency values, so the mask they are shown with does not count.
    const bool igual = t("clavecamion") == u->edtClaveCamion->text() &&
                       t("descripcion") == u->mmoDescripcion->toPlainText() && t("marca") == u->edtMarca->text() &&
                       t("modelo") == u->edtModelo->text() && t("motor") == u->edtMotor->text() &&
                       t("rfv") == u->edtRFV->text() && t("placas") == u->edtPlacas->text() &&
                       q.field(QStringLiteral("capacidadmax")).asCurrency() == capacidad &&
                       q.field(QStringLiteral("limitecarga")).asCurrency() == limite;
    // The query is closed before the question, so it does not stay open while the user decides.
    q.close();
    // Without a difference nothing is written or told, and the unit stays on screen.
    if (igual) return;
    // No and Cancel have the same effect here: the edits stay in the form, unsaved.
    if (qv::ui::confirmYesNoCancel(QStringLiteral("Se actualizará la información modificada ¿Desea continuar?")) !=
        qv::ui::Answer::Yes)
        return;
    LimiteCarga = limite;
    // A result of 0 or less leaves the form and IDCamion untouched, so the change can be corrected
    // and saved again.
    if (qv::data::guardaCambios([&] {
            return func->ModCamiones(IDCamion, u->edtClaveCamion->text(), u->mmoDescripcion->toPlainText(),
                                     u->edtMarca->text(), u->edtModelo->text(), u->edtMotor->text(),
                                     u->edtRFV->text(), u->edtPlacas->text(), capacidad, limite);
        }) <= 0)
        return;
    qv::ui::message(QStringLiteral("Se actualizó correctamente la información"));
    btnLimpiarClick();
}

void TfrmAltaCamiones::btnLimpiarClick() {
    auto *u = ui.get();
    // With the id at 0 the form stands for a new unit, and a save no longer leads to modifica.
    IDCamion = 0;
    for (QLineEdit *e : {u->edtClaveCamion, u->edtMarca, u->edtModelo, u->edtMotor, u->edtRFV, u->edtPlacas})
        e->clear();
    u->mmoDescripcion->clear();
    u->dtpFecha->setDate(QDate::currentDate());
    modoModificar(false);
    // The number is asked for again because a save has used up the previous one: after storing 40
    // the field would show 41 if nobody else took it.
    ProponerNumero();
    u->edtNumCamion->setFocus();
    // Opened by the settlement, clearing ends the dialog.
    if (!Origen.trimmed().isEmpty()) close();
}

void TfrmAltaCamiones::closeEvent(QCloseEvent *event) {
    FormClose();
    QWidget::closeEvent(event);
}

// The unit held goes back to the settlement (none after a clearing), with
// the dispatcher and initial reading stored with it.
void TfrmAltaCamiones::FormClose() {
    // Without a caller key there is nobody to answer, and the flag keeps a second close event from
    // delivering twice.
    if (entregado_ || Origen.trimmed().isEmpty()) return;
    entregado_ = true;
    // The opener is found as the Qt parent; one that is not a ReceptorUnidad ends the delivery
    // here.
    auto *r = dynamic_cast<ReceptorUnidad *>(parentWidget());
    if (!r) return;
    UnidadDevuelta d;
    d.origen = Origen.trimmed();
    d.idCamion = IDCamion;
    // Without a stored unit NumCamion is just a proposal, so 0 goes back in its place.
    d.numCamion = IDCamion > 0 ? NumCamion : 0;
    d.limiteCarga = LimiteCarga;
    // The form has no fields for the dispatcher or the initial reading, so they are read by id. If
    // no row comes back they keep their initial values.
    if (IDCamion > 0) {
        qv::db::Query q(func->Conexion(), QStringLiteral("SELECT lecturainicial, idchofer, numchofer, nomchofer FROM "
                                                         "vista_camiones_datos_completos WHERE idcamion = :i"));
        q.bind(QStringLiteral("i"), IDCamion);
        q.open();
        if (!q.eof()) {
            d.lecturaInicial = q.field(QStringLiteral("lecturainicial")).asCurrency();
            d.idChofer = int(q.field(QStringLiteral("idchofer")).asInt64());
            d.numChofer = int(q.field(QStringLiteral("numchofer")).asInt64());
            d.nomChofer = q.field(QStringLiteral("nomchofer")).asString();
        }
    }
    // The unit is delivered before the parent is shown, so the parent reappears with it already
    // received.
    r->RecibeUnidad(d);
    if (parentWidget()) parentWidget()->show();
}
