/*
 * Captures the drivers of one company and branch, lists them, and can hand the chosen one back to
 * the window that opened it. The number field drives the screen: leaving it looks the number up
 * and either loads that driver or leaves the form for a new one. The flag cargado_ remembers
 * which, and the save uses it to choose between changing a record and registering one. Both paths
 * refresh the public id, number, name and account fields, which FormClose passes to the parent
 * when Origen is set. The lookups share the query objects of qry, so each is read and closed
 * before it is used again.
 */
#include "freight/TfrmAltaChofer.h"

#include "data/NumeroRegistro.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tqry.h"
#include "freight/AltaChoferCuenta.h"
#include "freight/ReceptorChofer.h"
#include "platform/db/Query.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Lista.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaChofer.h"

#include <QCloseEvent>

TfrmAltaChofer *frmAltaChofer = nullptr;

// Both modes steer the save. NomCtaMayor names the major account a new driver's subaccount goes
// under, and a non-blank Origen makes the window close after saving and deliver the driver to its
// parent.
QV_REGISTRA_VENTANA(TfrmAltaChofer, frmAltaChofer, QV_MODO(Origen), QV_MODO(NomCtaMayor))

namespace {
// Drivers are numbered within company and branch (choferes_numero).
const QString kTablaChoferes = QStringLiteral("choferes");
const QString kColumnaNumChofer = QStringLiteral("numchofer");
// Built afresh on each call, so the numbering follows the company and branch that
// dbmAdministrativo holds at that moment.
qv::db::Numbering::Scope ambitoChofer() {
    return {{QStringLiteral("idempresa"), dbmAdministrativo->IDEmpresa},
            {QStringLiteral("idsucursal"), dbmAdministrativo->IDSucursal}};
}
// The hidden id column of the list.
constexpr int kColIDChofer = 4;
// The columns of the list, read by one query.
const char *const kSqlLista =
    "SELECT idchofer, numchofer, nomchofer, domicilio, numexterior, numinterior, colonia, "
    "codigopostal, telefono1, telefono2, telefono3 FROM vista_choferes_datos_completos "
    "WHERE idempresa = :e AND idsucursal = :s";
// The cells must stay in the order of the columns mounted in the constructor, with the id at index
// kColIDChofer. modifica builds the same five cells by hand, so a new column has to be added in
// all three places.
QStringList filaChofer(qv::db::Query &q) {
    const auto t = [&q](const char *c) { return q.field(QString::fromLatin1(c)).asString(); };
    return {t("numchofer"), t("nomchofer"),
            domicilioChofer(t("domicilio"), t("numexterior"), t("numinterior"), t("colonia"),
                            int(q.field(QStringLiteral("codigopostal")).asInt64())),
            telefonosChofer(t("telefono1"), t("telefono2"), t("telefono3")), t("idchofer")};
}
// The match ignores case but needs the whole text. A text that is not in the list leaves the
// current selection as it was.
void eligeTexto(QComboBox *c, const QString &texto) {
    const int i = c->findText(texto, Qt::MatchFixedString);
    if (i >= 0) c->setCurrentIndex(i);
}
// Entry 0 counts as no choice, so it gives an empty string, as does a list with nothing selected.
QString elegido(const QComboBox *c) {
    return c->currentIndex() > 0 ? c->currentText() : QString();
}
}  // namespace

// Blank parts drop out together with their separators. "Juárez", "120", "B", "Centro" and 64000
// give "Juárez 120 B, Col. Centro C.P. 64000"; with no interior number and postal code 0 the
// result is "Juárez 120, Col. Centro".
QString domicilioChofer(const QString &calle, const QString &numExterior, const QString &numInterior,
                        const QString &colonia, int codigoPostal) {
    QString d = calle.trimmed();
    if (!numExterior.trimmed().isEmpty()) d += QLatin1Char(' ') + numExterior.trimmed();
    if (!numInterior.trimmed().isEmpty()) d += QLatin1Char(' ') + numInterior.trimmed();
    // When the street is blank, the number added above has left a leading space, which this trim
    // removes.
    if (!colonia.trimmed().isEmpty()) d = d.trimmed() + QStringLiteral(", Col. ") + colonia.trimmed();
    if (codigoPostal > 0) d += QStringLiteral(" C.P. ") + QString::number(codigoPostal);
    return d;
}

// Later numbers are added only if they are not blank: "5551", "" and "5553" give "5551, 5553",
// with no empty place for the second.
QString telefonosChofer(const QString &telefono1, const QString &telefono2, const QString &telefono3) {
    QString t = telefono1.trimmed();
    for (const QString &otro : {telefono2, telefono3})
        if (!otro.trimmed().isEmpty()) t += QStringLiteral(", ") + otro.trimmed();
    return t;
}

TfrmAltaChofer::TfrmAltaChofer(QWidget *parent) : VentanaCatalogo(parent), ui(std::make_unique<Ui::TfrmAltaChofer>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    // The last column has zero width and carries the driver's id, which lets modifica find the row
    // to rewrite.
    montaCatalogo(u->grdChoferes,
                  {{QStringLiteral("No."), 62},
                   {QStringLiteral("Nombre"), 200},
                   {QStringLiteral("Dirección"), 200},
                   {QStringLiteral("Teléfonos"), 92},
                   {QStringLiteral("IDChofer"), 0, true}},
                  u->btnGuardar, u->btnCancelarRegistro, u->btnSalir);
    // The lists have to be filled before LimpiarPantalla runs at the end of the constructor,
    // because it picks the default state and country by their text.
    qv::ui::Lista paises(u->cbxPais), estados(u->cbxEntidadFederativa);
    func->LlenaPaises(paises);
    func->LlenaEntidadesFederativas(estados);
    // Leaving the number looks it up (once per number typed, so coming back
    // to it does not wipe what was captured since).
    connect(u->edtNumChofer, &QLineEdit::editingFinished, this, [this] {
        if (qv::freight::numeroPorBuscar(ui->edtNumChofer, numeroBuscado_)) edtNumChoferExit();
    });
    // Enter searches every time, even for a number already looked up, so it also reloads a driver
    // and discards unsaved edits to him. Focus then goes to the surname, or to the street when the
    // personal fields are hidden or disabled.
    qv::ui::onEnter(u->edtNumChofer, [this, u] {
        edtNumChoferExit();
        (u->pnlPersonaFisica->isVisible() && u->edtAPaterno->isEnabled() ? u->edtAPaterno : u->edtCalle)->setFocus();
    });
    const std::pair<QWidget *, QWidget *> cadena[] = {
        {u->edtAPaterno, u->edtAMaterno},      {u->edtAMaterno, u->edtNombres},
        {u->edtNombres, u->edtRFCFisica},      {u->edtRFCFisica, u->edtCalle},
        {u->edtCalle, u->edtNumExterior},      {u->edtNumExterior, u->edtNumInterior},
        {u->edtNumInterior, u->edtColonia},    {u->edtColonia, u->edtCodigoPostal},
        {u->edtCodigoPostal, u->edtLocalidad}, {u->edtLocalidad, u->cbxEntidadFederativa},
        {u->cbxEntidadFederativa, u->cbxPais}, {u->cbxPais, u->edtTelefono1},
        {u->edtTelefono1, u->edtTelefono2},    {u->edtTelefono2, u->edtTelefono3},
        {u->edtTelefono3, u->edtEmail},        {u->edtEmail, u->btnGuardar}};
    // The init-capture copies the widget pointer into the lambda, which therefore does not depend
    // on the local array. Before C++20 a structured binding cannot be captured by its plain name.
    for (auto [de, a] : cadena) qv::ui::onEnter(de, [a = a] { a->setFocus(); });
    // The RFC is checked as it is left (a warning only).
    qv::ui::onEnter(u->edtRFCFisica, [this, u] {
        QString rfc;
        if (edtRFCFisicaExit(rfc)) u->edtCalle->setFocus();
    });
    LimpiarPantalla();
}

// The body runs while ui still exists, since members are destroyed after it. The global pointer is
// cleared only if it refers to this window, so another instance keeps its own.
TfrmAltaChofer::~TfrmAltaChofer() {
    callaCampos();
    if (frmAltaChofer == this) frmAltaChofer = nullptr;
}

void TfrmAltaChofer::FormShow() {
    ProponerNumero();
    LlenaLista();
    ui->edtNumChofer->setFocus();
}

// The number a new driver would take now; the save takes the real one.
void TfrmAltaChofer::ProponerNumero() {
    NumChofer = int(qv::db::Numbering::shown(func->Conexion(), kTablaChoferes, kColumnaNumChofer, ambitoChofer()));
    ui->edtNumChofer->setText(QString::number(NumChofer));
    // Marks the proposed number as already looked up, so leaving the field untouched starts no
    // search.
    numeroBuscado_ = ui->edtNumChofer->text();
}

// kSqlLista ends inside its WHERE clause, so a caller can append an ORDER BY, as here, or a
// further condition, as registra does. The added text needs its leading space.
void TfrmAltaChofer::LlenaLista() {
    qv::db::Query q(func->Conexion(), QString::fromLatin1(kSqlLista) + QStringLiteral(" ORDER BY numchofer"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    lista_->llena(q, filaChofer);
}

// Resets the captured data only. The number, cargado_ and the public id fields stay as they are,
// so callers that switch to a new driver must reset cargado_ themselves.
void TfrmAltaChofer::LimpiarPantalla() {
    auto *u = ui.get();
    u->pnlPersonaFisica->setEnabled(true);
    u->dtpFecha->setDate(QDate::currentDate());
    for (QLineEdit *e : {u->edtAPaterno, u->edtAMaterno, u->edtNombres, u->edtRFCFisica, u->edtCalle, u->edtNumExterior,
                         u->edtNumInterior, u->edtColonia, u->edtCodigoPostal, u->edtLocalidad, u->edtTelefono1,
                         u->edtTelefono2, u->edtTelefono3, u->edtEmail})
        e->clear();
    // Entry 0 comes first so that a catalogue lacking the default text ends with no choice, not
    // with that of the previous driver.
    u->cbxEntidadFederativa->setCurrentIndex(0);
    u->cbxPais->setCurrentIndex(0);
    eligeTexto(u->cbxEntidadFederativa, QStringLiteral("Nuevo León"));
    eligeTexto(u->cbxPais, QStringLiteral("México"));
}

// The driver of the branch with that number (Tqry.ChoferesporNum), opened.
qv::db::Query &TfrmAltaChofer::choferPorNumero(int numero) {
    // The query belongs to qry and is shared, so the reference returned is good only until the
    // next call. Callers read what they need and then close it.
    qv::db::Query &q = qry->ChoferesporNum;
    q.close();
    q.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal);
    q.bind(QStringLiteral("pNumChofer"), numero);
    q.open();
    return q;
}

void TfrmAltaChofer::edtNumChoferExit() {
    auto *u = ui.get();
    // Recorded before the number is checked, so a text that is not a valid number is also
    // remembered as seen.
    numeroBuscado_ = u->edtNumChofer->text().trimmed();
    int numero = 0;
    if (!qv::ui::enteroDe(u->edtNumChofer, numero)) return;
    qv::db::Query &q = choferPorNumero(numero);
    // A number nobody has keeps what was captured for the new driver, unless
    // the screen shows a driver looked up before.
    if (q.eof()) {
        q.close();
        if (cargado_) LimpiarPantalla();
        cargado_ = false;
        return;
    }
    // Clearing first matters because some fields below are filled conditionally. Without it an
    // invalid date or a driver who is not "Física" would leave the previous driver's data on
    // screen.
    LimpiarPantalla();
    // From here on, saving a number that exists changes that driver and does not register a new
    // one.
    cargado_ = true;
    const auto t = [&q](const char *c) { return q.field(QString::fromLatin1(c)).asString(); };
    IDChofer = int(q.field(QStringLiteral("idchofer")).asInt64());
    NumChofer = numero;
    NomChofer = t("nomchofer");
    IDCuentaChofer = int(q.field(QStringLiteral("idcuentadocporcob")).asInt64());
    const QDate fecha = q.field(QStringLiteral("fecharegistro")).asDate();
    if (fecha.isValid()) u->dtpFecha->setDate(fecha);
    // For any other kind of person the name and RFC stay blank, and btnGuardarClick refuses to
    // save until they are captured.
    if (t("tipopersona") == QStringLiteral("Física")) {
        u->pnlPersonaFisica->setVisible(true);
        u->edtAPaterno->setText(t("paterno"));
        u->edtAMaterno->setText(t("materno"));
        u->edtNombres->setText(t("nombre"));
        u->edtRFCFisica->setText(t("rfc"));
    }
    u->edtCalle->setText(t("domicilio"));
    u->edtNumExterior->setText(t("numexterior"));
    u->edtNumInterior->setText(t("numinterior"));
    u->edtColonia->setText(t("colonia"));
    // A stored code of 0 means none and is shown as a blank field.
    const qint64 cp = q.field(QStringLiteral("codigopostal")).asInt64();
    u->edtCodigoPostal->setText(cp > 0 ? QString::number(cp) : QString());
    u->edtLocalidad->setText(t("localidad"));
    eligeTexto(u->cbxEntidadFederativa, t("estado"));
    eligeTexto(u->cbxPais, t("pais"));
    u->edtTelefono1->setText(t("telefono1"));
    u->edtTelefono2->setText(t("telefono2"));
    u->edtTelefono3->setText(t("telefono3"));
    u->edtEmail->setText(t("email"));
    q.close();
}

// Hands back the RFC without hyphens or spaces and in capitals: "gope-800101-ab1" becomes
// "GOPE800101AB1", 13 characters. Only the length is checked. Any other length returns false with
// the focus back on the field, whose text is not rewritten.
bool TfrmAltaChofer::edtRFCFisicaExit(QString &rfc) {
    rfc = ui->edtRFCFisica->text().trimmed().remove(QLatin1Char('-')).remove(QLatin1Char(' ')).toUpper();
    if (rfc.size() != 13) {
        ui->edtRFCFisica->setFocus();
        return false;
    }
    // A duplicate only warns: the result is still true, so the save goes on. The second test runs
    // only when the first finds a holder.
    if (func->ExisteRFCPersona(QStringLiteral("Chofer"), QString(), rfc, 0) && otroConRFC(rfc))
        qv::ui::message(QStringLiteral("Ya se encuentra un chofer con este RFC"), qv::ui::Icon::Warning);
    return true;
}

// Whether a driver of the branch other than the one on screen holds the RFC:
// changing a driver does not warn about his own.
bool TfrmAltaChofer::otroConRFC(const QString &rfc) const {
    // With no driver loaded there is no own record to exclude, so the match already found belongs
    // to somebody else.
    if (!cargado_) return true;
    qv::db::Query &q = qry->ChoferesporRFC;
    q.close();
    q.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal);
    q.bind(QStringLiteral("pRFC"), rfc);
    bool otro = false;
    // Stops at the first holder with a different id. With driver 7 on screen, rows 7 and 12 give
    // true, while row 7 alone gives false.
    for (q.open(); !q.eof() && !otro; q.next()) otro = int(q.field(QStringLiteral("idchofer")).asInt64()) != IDChofer;
    q.close();
    return otro;
}

// Gathers the form without validating it. The caller still has to set the number, the registration
// date and, for a change, the driver's id.
Tfunc::Chofer TfrmAltaChofer::captura(const QString &rfc, int codigoPostal) const {
    const auto *u = ui.get();
    Tfunc::Chofer c;
    c.paterno = u->edtAPaterno->text().trimmed();
    c.materno = u->edtAMaterno->text().trimmed();
    c.nombre = u->edtNombres->text().trimmed();
    // simplified() closes the gap a missing surname leaves: "López", "" and "Ana" give "López
    // Ana".
    c.nomChofer = (c.paterno + QLatin1Char(' ') + c.materno + QLatin1Char(' ') + c.nombre).simplified();
    c.tipoChofer = QStringLiteral("");
    c.tipoPersona = QStringLiteral("Física");
    c.rfc = rfc;
    c.domicilio = u->edtCalle->text().trimmed();
    c.numExterior = u->edtNumExterior->text().trimmed();
    c.numInterior = u->edtNumInterior->text().trimmed();
    c.colonia = u->edtColonia->text().trimmed();
    c.codigoPostal = codigoPostal;
    c.localidad = u->edtLocalidad->text().trimmed();
    c.estado = elegido(u->cbxEntidadFederativa);
    // Unlike the state, which may be left empty, a country not chosen is saved as México.
    c.pais = u->cbxPais->currentIndex() > 0 ? u->cbxPais->currentText() : QStringLiteral("México");
    c.telefono1 = u->edtTelefono1->text().trimmed();
    c.telefono2 = u->edtTelefono2->text().trimmed();
    c.telefono3 = u->edtTelefono3->text().trimmed();
    c.email = u->edtEmail->text().trimmed();
    c.usuario = dbmAdministrativo->NomUsuario;
    return c;
}

// Every check comes before the first write, so a refusal leaves the database and the captured data
// untouched. The major account is resolved first, even for a change, though only registra uses it.
void TfrmAltaChofer::btnGuardarClick() {
    auto *u = ui.get();
    int idMayor = 0;
    // A blank name skips the lookup and passes 0 on as the major account; a name that is not found
    // stops the save.
    if (!NomCtaMayor.trimmed().isEmpty()) {
        idMayor = func->IDCuentaPorNomFijo(NomCtaMayor);
        if (idMayor < 1) {
            qv::ui::message(QStringLiteral("No se localízó la cuenta de mayor: ") + NomCtaMayor +
                                QStringLiteral(". Debe Actualizar el catálogo de cuentas"),
                            qv::ui::Icon::Warning);
            return;
        }
    }
    if (u->edtNumChofer->text().trimmed().isEmpty()) {
        qv::ui::message(QStringLiteral("Debe capturar el número del chofer"), qv::ui::Icon::Warning);
        u->edtNumChofer->setFocus();
        return;
    }
    int numero = 0, codigoPostal = 0;
    if (!qv::ui::enteroDe(u->edtNumChofer, numero) || !qv::ui::enteroDe(u->edtCodigoPostal, codigoPostal)) return;
    // A driver goes on the waybill's carta porte by name and RFC (a person's,
    // 13 characters): a record without them could never be used there.
    const auto rehusa = [](const char *texto, QWidget *foco) {
        qv::ui::message(QString::fromUtf8(texto), qv::ui::Icon::Warning);
        foco->setFocus();
    };
    if (u->edtNombres->text().trimmed().isEmpty()) return rehusa("Debe capturar el nombre del chofer", u->edtNombres);
    if (u->edtAPaterno->text().trimmed().isEmpty() && u->edtAMaterno->text().trimmed().isEmpty())
        return rehusa("Debe capturar los apellidos del chofer", u->edtAPaterno);
    QString rfc;
    if (!edtRFCFisicaExit(rfc))
        return rehusa("Debe capturar el RFC del chofer: 13 caracteres, los de una persona física", u->edtRFCFisica);
    // The number is looked up again at save time, since another user may have taken it after the
    // form was filled.
    qv::db::Query &q = choferPorNumero(numero);
    const int existente = q.eof() ? 0 : int(q.field(QStringLiteral("idchofer")).asInt64());
    q.close();
    Tfunc::Chofer c = captura(rfc, codigoPostal);
    c.numChofer = numero;
    // A number taken while a new driver was being captured is no change of
    // that other driver: the new one takes the next free number.
    if (existente > 0 && cargado_) {
        c.idChofer = existente;
        return modifica(c);
    }
    registra(c, idMayor);
}

// A new driver, his subaccount under the major account given and its
// binding: one unit of work, so a refusal at any step leaves nothing.
void TfrmAltaChofer::registra(Tfunc::Chofer c, int idMayor) {
    // A null time with a valid date becomes midnight. A new driver keeps the date on screen,
    // unlike a changed one.
    c.fechaRegistro = QDateTime(ui->dtpFecha->date(), QTime());
    qint64 numero = c.numChofer;
    int idCuenta = 0;
    const int id = qv::data::registraNumerado(
        kTablaChoferes, kColumnaNumChofer, ambitoChofer(), numero, QStringLiteral("el chofer"), [&](qint64 n) {
            // The record takes the number handed to this callback, which may differ from the one
            // typed.
            c.numChofer = int(n);
            return qv::freight::altaChoferConCuenta(*func, dbmAdministrativo->IDEmpresa, dbmAdministrativo->IDSucursal,
                                                    c, idMayor, idCuenta);
        });
    // On failure the public fields and the form keep their values, so the user can try again.
    if (id <= 0) return;
    IDChofer = id;
    NumChofer = int(numero);
    NomChofer = c.nomChofer;
    IDCuentaChofer = idCuenta;
    // Opened on behalf of another window, the form closes at once; closeEvent then delivers the
    // fields just set, and the list is not refreshed.
    if (!Origen.trimmed().isEmpty()) {
        close();
        return;
    }
    // The new row is read back through the list's own query, so it has the same form as the rows
    // loaded by LlenaLista.
    qv::db::Query q(func->Conexion(), QString::fromLatin1(kSqlLista) + QStringLiteral(" AND idchofer = :i"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    q.bind(QStringLiteral("i"), id);
    q.open();
    if (!q.eof()) lista_->agrega(filaChofer(q));
    q.close();
    btnCancelarRegistroClick();
}

void TfrmAltaChofer::modifica(Tfunc::Chofer c) {
    IDChofer = c.idChofer;
    qv::db::Query &q = qry->ChoferesporID;
    q.close();
    q.bind(QStringLiteral("pIDChofer"), c.idChofer);
    q.open();
    // The driver may have been deleted since btnGuardarClick found his number.
    if (q.eof()) {
        q.close();
        qv::ui::message(QStringLiteral("No se localizó al chofer seleccionado"), qv::ui::Icon::Warning);
        return;
    }
    const auto t = [&q](const char *col) { return q.field(QString::fromLatin1(col)).asString().trimmed(); };
    // The registration date is not compared, so altering only the date counts as no change and
    // nothing is saved.
    const bool igual =
        t("paterno") == c.paterno && t("materno") == c.materno && t("nombre") == c.nombre &&
        t("nomchofer") == c.nomChofer && t("rfc") == c.rfc && t("domicilio") == c.domicilio &&
        t("numexterior") == c.numExterior && t("numinterior") == c.numInterior && t("colonia") == c.colonia &&
        int(q.field(QStringLiteral("codigopostal")).asInt64()) == c.codigoPostal && t("localidad") == c.localidad &&
        t("estado") == c.estado && t("pais") == c.pais && t("telefono1") == c.telefono1 &&
        t("telefono2") == c.telefono2 && t("telefono3") == c.telefono3 && t("email") == c.email;
    // Stored values are taken before the early returns below, so an unchanged or declined save
    // still leaves a consistent driver for FormClose to hand back. They must be read before the
    // query is closed.
    NumChofer = c.numChofer;
    NomChofer = t("nomchofer");
    IDCuentaChofer = int(q.field(QStringLiteral("idcuentadocporcob")).asInt64());
    q.close();
    if (igual) return;
    // No and Cancel both abandon the change and leave the captured data on screen.
    if (qv::ui::confirmYesNoCancel(QStringLiteral("Se actualizará la información del chofer ¿Desea continuar?")) !=
        qv::ui::Answer::Yes)
        return;
    // The change is dated today, whatever date the screen shows.
    c.fechaRegistro = QDateTime(QDate::currentDate(), QTime());
    c.idCamion = 0;
    if (qv::data::guardaCambios([&] { return func->ModChoferes(c); }) <= 0) return;
    NomChofer = c.nomChofer;
    // Finds the row by its hidden id, so it works even though the name or number shown may have
    // changed. The cells repeat the order used in filaChofer.
    lista_->reescribe(kColIDChofer, QString::number(c.idChofer),
                      {QString::number(c.numChofer), c.nomChofer,
                       domicilioChofer(c.domicilio, c.numExterior, c.numInterior, c.colonia, c.codigoPostal),
                       telefonosChofer(c.telefono1, c.telefono2, c.telefono3), QString::number(c.idChofer)});
    qv::ui::message(QStringLiteral("Se actualizó correctamente la información del chofer"));
    if (!Origen.trimmed().isEmpty()) {
        close();
        return;
    }
    btnCancelarRegistroClick();
}

// Also the last step of a successful save. Dropping cargado_ makes the next save register a
// driver, and the window stays open with a fresh number proposed.
void TfrmAltaChofer::btnCancelarRegistroClick() {
    LimpiarPantalla();
    cargado_ = false;
    ProponerNumero();
    ui->edtNumChofer->setFocus();
}

// Delivery happens here, so it takes place however the window is closed, by the user or by close()
// after a save.
void TfrmAltaChofer::closeEvent(QCloseEvent *event) {
    FormClose();
    QWidget::closeEvent(event);
}

// The driver saved or looked up goes back to the opener; a menu window
// shows the menu again.
void TfrmAltaChofer::FormClose() {
    // Guards against a second close event delivering the same driver twice.
    if (entregado_) return;
    entregado_ = true;
    if (Origen.trimmed().isEmpty()) return;
    // The cast gives null when there is no parent or when it does not implement ReceptorChofer. An
    // IDChofer of 0 means no driver was saved or looked up, so nothing is sent. The parent gets
    // the record before it is shown again.
    if (auto *r = dynamic_cast<ReceptorChofer *>(parentWidget()); r && IDChofer > 0)
        r->RecibeChofer({Origen.trimmed(), IDChofer, NumChofer, NomChofer, IDCuentaChofer});
    if (parentWidget()) parentWidget()->show();
}
