/*
 * Registers freight trucks together with their permit holder and driver, and lists the active ones
 * in a grid. Looking up a number shows the truck that has it, but saving always adds a new one.
 * The choices that count are IDPermisionario and IDChofer. The combos come in pairs over the same
 * catalogue, by key or number and by name, and each has its own id list. The permit-holder and
 * driver windows answer through the Recibe methods, which reload the lists and select the one
 * received.
 */
#include "freight/TfrmAltaCamionesTrans.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/NumeroRegistro.h"
#include "platform/db/Query.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaCamionesTrans.h"

TfrmAltaCamionesTrans *frmAltaCamionesTrans = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaCamionesTrans, frmAltaCamionesTrans)

namespace {
// Freight trucks (empty truck type) are numbered apart from the gas units
// that share their table (camiones_numero).
const QString kTablaCamionesTrans = QStringLiteral("camiones");
const QString kColumnaNumCamionTrans = QStringLiteral("numcamion");
// A function and not a constant, so that company and branch are read at each call and not when the
// program starts.
qv::db::Numbering::Scope ambitoCamion() {
    return {{QStringLiteral("idempresa"), dbmAdministrativo->IDEmpresa},
            {QStringLiteral("idsucursal"), dbmAdministrativo->IDSucursal},
            {QStringLiteral("tipocamion"), QStringLiteral("")}};
}
// Both dialogs are opened with this key and the Recibe methods compare the answer with it, so an
// answer counts only if it carries the same text.
const QString kCallerKey = QStringLiteral("Camiones Trans");
// The text of row 0 in each combo filled by llenaLista, standing for no choice.
const QString kSeleccione = QStringLiteral("[Seleccione]");
// The empty truck type keeps the gas units out. Each use binds :e and :s and appends its own
// conditions and order.
const char *const kSqlCamiones =
    "SELECT idcamion, numcamion, placas, motor, marca, rfv, modelo, idchofer, numchofer, nomchofer, idpermisionario, "
    "cvepermisionario, nompermisionario FROM vista_camiones_permisionarios_choferes "
    "WHERE idempresa = :e AND idsucursal = :s AND tipocamion = ''";
// The values follow the order of the columns given to montaCatalogo, with the three ids last. A
// change in one has to be made in the other.
QStringList filaCamion(qv::db::Query &q) {
    const auto t = [&q](const char *c) { return q.field(QString::fromLatin1(c)).asString(); };
    return {t("numcamion"), t("nompermisionario"), t("nomchofer"), t("placas"),          t("motor"),   t("marca"),
            t("rfv"),       t("modelo"),           t("idchofer"),  t("idpermisionario"), t("idcamion")};
}
// One list and its ids from one query of the company and branch.
void llenaLista(QComboBox *combo, qv::ui::Lista &ids, const QString &sql, const char *texto, const char *id) {
    qv::db::Query q(func->Conexion(), sql);
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    // Both lists begin with an entry for row 0, which keeps texts and ids in step. If the query
    // gives the ids 4 and 9, the list is 0, 4, 9 and row 2 of the combo stands for 9.
    QStringList textos{kSeleccione}, claves{QStringLiteral("0")};
    for (q.open(); !q.eof(); q.next()) {
        textos << q.field(QString::fromLatin1(texto)).asString();
        claves << q.field(QString::fromLatin1(id)).asString();
    }
    q.close();
    qv::ui::Lista(combo).assign(textos);
    ids.assign(claves);
    combo->setCurrentIndex(0);
}
// Row 0, the prompt, and -1, no row at all, both give 0, which btnGuardarClick takes as nothing
// chosen.
int idElegido(const QComboBox *c, const qv::ui::Lista &ids) {
    return c->currentIndex() > 0 ? ids.item(c->currentIndex()).toInt() : 0;
}
// The combo goes to the prompt first, so a text that is not in the list does not leave the
// previous choice standing. MatchFixedString compares the whole text without regard to case, and
// the first match wins. Just the combo moves; the matching id member is the caller's to set.
void eligeEn(QComboBox *c, const QString &texto) {
    c->setCurrentIndex(0);
    const int i = c->findText(texto, Qt::MatchFixedString);
    if (i >= 0) c->setCurrentIndex(i);
}
}  // namespace

TfrmAltaCamionesTrans::TfrmAltaCamionesTrans(QWidget *parent)
    : VentanaCatalogo(parent), ui(std::make_unique<Ui::TfrmAltaCamionesTrans>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    montaCatalogo(u->grdCamiones,
                  {{QStringLiteral("No."), 62},
                   {QStringLiteral("Permisionario"), 160},
                   {QStringLiteral("Chofer"), 160},
                   {QStringLiteral("Placas"), 80},
                   {QStringLiteral("Motor"), 80},
                   {QStringLiteral("Marca"), 80},
                   {QStringLiteral("R.F.V."), 80},
                   {QStringLiteral("Modelo"), 80},
                   {QStringLiteral("IDChofer"), 0, true},
                   {QStringLiteral("IDPermisionario"), 0, true},
                   {QStringLiteral("IDCamion"), 0, true}},
                  u->btnGuardar, u->btnLimpiar, u->btnSalir);
    // "&Imprimir" prints the list.
    connect(u->btnImprimir, &QPushButton::clicked, this, [this] { imprime(QStringLiteral("Camiones")); });
    connect(u->btnAltaPermisionario, &QPushButton::clicked, this, [this] { btnAltaPermisionarioClick(); });
    connect(u->btnAltaChofer, &QPushButton::clicked, this, [this] { btnAltaChoferClick(); });
    // The activated signal comes from the user's choices alone, so filling a list or calling
    // eligeEn does not change the ids held.
    connect(u->cbxCvePermisionario, &QComboBox::activated, this, [this] { eligePermisionario(true); });
    connect(u->cbxNomPermisionario, &QComboBox::activated, this, [this] { eligePermisionario(false); });
    connect(u->cbxNumChofer, &QComboBox::activated, this, [this] { eligeChofer(true); });
    connect(u->cbxNomChofer, &QComboBox::activated, this, [this] { eligeChofer(false); });
    // Leaving the field searches when numeroPorBuscar finds it due, judged against the number last
    // looked up or proposed.
    connect(u->edtNumCamion, &QLineEdit::editingFinished, this, [this] {
        if (qv::freight::numeroPorBuscar(ui->edtNumCamion, numeroBuscado_)) edtNumCamionExit();
    });
    using qv::ui::onEnter;
    // Enter searches without asking numeroPorBuscar first. edtNumCamionExit records the number
    // itself, which the check on editingFinished then uses.
    onEnter(u->edtNumCamion, [this, u] {
        edtNumCamionExit();
        if (u->edtPlacas->isVisible() && u->edtPlacas->isEnabled()) u->edtPlacas->setFocus();
    });
    const std::pair<QWidget *, QWidget *> cadena[] = {{u->edtPlacas, u->edtMotor},
                                                      {u->edtMotor, u->edtMarca},
                                                      {u->edtMarca, u->edtRFV},
                                                      {u->edtRFV, u->edtModelo},
                                                      {u->edtModelo, u->cbxCvePermisionario}};
    // The target is copied with an initialiser because a structured binding cannot be captured
    // directly before C++20.
    for (auto [de, a] : cadena) onEnter(de, [a = a] { a->setFocus(); });
    // The choice is read before the id is tested, since the id decides the way on: with a permit
    // holder chosen the focus goes to the driver number, otherwise to the name combo to look
    // there.
    onEnter(u->cbxCvePermisionario, [this, u] {
        eligePermisionario(true);
        (IDPermisionario > 0 ? u->cbxNumChofer : u->cbxNomPermisionario)->setFocus();
    });
    onEnter(u->cbxNomPermisionario, [this, u] {
        eligePermisionario(false);
        if (IDPermisionario > 0) u->cbxNumChofer->setFocus();
    });
    // The driver works the same way: once one is chosen by number, the name combo is skipped and
    // the focus goes to the save button.
    onEnter(u->cbxNumChofer, [this, u] {
        eligeChofer(true);
        if (IDChofer > 0)
            u->btnGuardar->setFocus();
        else
            u->cbxNomChofer->setFocus();
    });
    onEnter(u->cbxNomChofer, [this, u] {
        eligeChofer(false);
        if (IDChofer > 0) u->btnGuardar->setFocus();
    });
}

TfrmAltaCamionesTrans::~TfrmAltaCamionesTrans() {
    // The fields are deleted after the members their handlers use, so this runs while both still
    // exist.
    callaCampos();
    if (frmAltaCamionesTrans == this) frmAltaCamionesTrans = nullptr;
}

void TfrmAltaCamionesTrans::FormShow() {
    // The lists are filled before LimpiarPantalla puts the combos on their first row.
    // LimpiarPantalla does not touch the number field, so the proposal is a separate step after
    // it.
    LlenaListas();
    LlenaCamiones();
    LimpiarPantalla();
    ProponerNumero();
    ui->edtNumCamion->setFocus();
}

void TfrmAltaCamionesTrans::LlenaListas() {
    auto *u = ui.get();
    // The same permit holders are read twice, sorted by key and by name. Row 3 of one combo is
    // therefore not the same holder as row 3 of the other, which is why each combo has its own id
    // list.
    const QString permisionarios = QStringLiteral(
        "SELECT idpermisionario, cvepermisionario, nompermisionario "
        "FROM vista_permisionarios WHERE idempresa = :e AND idsucursal = :s");
    llenaLista(u->cbxCvePermisionario, cbxIDCvePermisionario,
               permisionarios + QStringLiteral(" ORDER BY cvepermisionario"), "cvepermisionario", "idpermisionario");
    llenaLista(u->cbxNomPermisionario, cbxIDNomPermisionario,
               permisionarios + QStringLiteral(" ORDER BY nompermisionario"), "nompermisionario", "idpermisionario");
    const QString choferes = QStringLiteral(
        "SELECT idchofer, numchofer, nomchofer FROM vista_choferes_datos_completos "
        "WHERE idempresa = :e AND idsucursal = :s");
    llenaLista(u->cbxNumChofer, cbxIDNumChofer, choferes + QStringLiteral(" ORDER BY numchofer"), "numchofer",
               "idchofer");
    llenaLista(u->cbxNomChofer, cbxIDNomChofer, choferes + QStringLiteral(" ORDER BY nomchofer"), "nomchofer",
               "idchofer");
}

void TfrmAltaCamionesTrans::LlenaCamiones() {
    // Inactive trucks are left out of the grid, although a search by number can still show them.
    qv::db::Query q(func->Conexion(),
                    QString::fromLatin1(kSqlCamiones) + QStringLiteral(" AND activo = 1 ORDER BY numcamion"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    lista_->llena(q, filaCamion);
}

// The number a new freight truck would take now; the save takes the real one.
void TfrmAltaCamionesTrans::ProponerNumero() {
    // edtNumCamionExit does not change NumCamion, so it stays the number proposed. btnGuardarClick
    // relies on that to tell a number typed by the user from the proposal.
    NumCamion =
        int(qv::db::Numbering::shown(func->Conexion(), kTablaCamionesTrans, kColumnaNumCamionTrans, ambitoCamion()));
    ui->edtNumCamion->setText(QString::number(NumCamion));
    // Recorded as already looked up, so that the proposal itself need not be searched.
    numeroBuscado_ = ui->edtNumCamion->text();
}

void TfrmAltaCamionesTrans::LimpiarPantalla() {
    auto *u = ui.get();
    u->dtpFecha->setDate(QDate::currentDate());
    for (QLineEdit *e : {u->edtPlacas, u->edtMotor, u->edtMarca, u->edtRFV, u->edtModelo}) e->clear();
    // The ids are reset by hand because moving the combos from code does not run
    // eligePermisionario or eligeChofer.
    IDPermisionario = IDChofer = 0;
    for (QComboBox *c : {u->cbxCvePermisionario, u->cbxNomPermisionario, u->cbxNumChofer, u->cbxNomChofer})
        c->setCurrentIndex(c->count() ? 0 : -1);
}

// Whichever combo of the pair was used last decides the id; the other one keeps what it shows.
// Choosing the prompt sets the id to 0.
void TfrmAltaCamionesTrans::eligePermisionario(bool porClave) {
    auto *u = ui.get();
    IDPermisionario = porClave ? idElegido(u->cbxCvePermisionario, cbxIDCvePermisionario)
                               : idElegido(u->cbxNomPermisionario, cbxIDNomPermisionario);
}

void TfrmAltaCamionesTrans::eligeChofer(bool porNumero) {
    auto *u = ui.get();
    IDChofer = porNumero ? idElegido(u->cbxNumChofer, cbxIDNumChofer) : idElegido(u->cbxNomChofer, cbxIDNomChofer);
}

void TfrmAltaCamionesTrans::edtNumCamionExit() {
    auto *u = ui.get();
    // Recorded before the text is checked, so even one that enteroDe refuses is remembered.
    numeroBuscado_ = u->edtNumCamion->text().trimmed();
    int numero = 0;
    if (!qv::ui::enteroDe(u->edtNumCamion, numero)) return;
    // The previous truck's data goes before the search, so a number without a truck leaves an
    // empty form under the number typed.
    LimpiarPantalla();
    if (numero <= 0) return;
    // Among the rows with this number an active one comes first, then the lowest id. An inactive
    // truck is thus shown only when no active one has the number.
    qv::db::Query q(func->Conexion(), QString::fromLatin1(kSqlCamiones) +
                                          QStringLiteral(" AND numcamion = :n ORDER BY activo DESC, idcamion LIMIT 1"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    q.bind(QStringLiteral("n"), numero);
    q.open();
    if (q.eof()) return q.close();
    const auto t = [&q](const char *c) { return q.field(QString::fromLatin1(c)).asString(); };
    u->edtPlacas->setText(t("placas"));
    u->edtMotor->setText(t("motor"));
    u->edtMarca->setText(t("marca"));
    u->edtRFV->setText(t("rfv"));
    u->edtModelo->setText(t("modelo"));
    // The ids come from the row and not from the combos, so they hold even when a name is missing
    // from the lists and its combo stays on the prompt.
    IDPermisionario = int(q.field(QStringLiteral("idpermisionario")).asInt64());
    IDChofer = int(q.field(QStringLiteral("idchofer")).asInt64());
    eligeEn(u->cbxCvePermisionario, t("cvepermisionario"));
    eligeEn(u->cbxNomPermisionario, t("nompermisionario"));
    eligeEn(u->cbxNumChofer, t("numchofer"));
    eligeEn(u->cbxNomChofer, t("nomchofer"));
    q.close();
}

void TfrmAltaCamionesTrans::btnGuardarClick() {
    auto *u = ui.get();
    int numero = 0;
    if (!qv::ui::enteroDe(u->edtNumCamion, numero)) return;
    // Zero and negative numbers pass enteroDe as whole numbers, so they are refused here.
    if (numero <= 0) {
        qv::ui::message(QStringLiteral("Capture un número para el camión"), qv::ui::Icon::Warning);
        u->edtNumCamion->setFocus();
        return;
    }
    // The id is checked and not the combo, because the id is what the assignment stores.
    if (IDPermisionario <= 0) {
        qv::ui::message(QStringLiteral("Seleccione un permisionario"), qv::ui::Icon::Warning);
        u->cbxNomPermisionario->setFocus();
        return;
    }
    if (IDChofer <= 0) {
        qv::ui::message(QStringLiteral("Seleccione un chofer"), qv::ui::Icon::Warning);
        u->cbxNomChofer->setFocus();
        return;
    }
    // Trucks are only registered here: a number typed that a truck holds is
    // refused; the number proposed, taken meanwhile, gives way to the next.
    if (numero != NumCamion && existeCamion(numero)) {
        qv::ui::message(QStringLiteral("Ya se encuentra un camión con ese número. "), qv::ui::Icon::Error);
        u->edtNumCamion->setFocus();
        return;
    }
    // The truck and both its assignments land together or not at all: a
    // truck left without assignment could never be registered again.
    const QDateTime fecha(u->dtpFecha->date(), QTime());
    // registraNumerado takes the number by reference and may change it, so it gets a copy of its
    // own type.
    qint64 n = numero;
    const int id = qv::data::registraNumerado(
        kTablaCamionesTrans, kColumnaNumCamionTrans, ambitoCamion(), n, QStringLiteral("el camión"), [&](qint64 num) {
            // The number serves as the truck's key too: number 18 is stored with the key "18".
            // Type and description go in empty and both amounts at their default, as this form
            // does not capture them.
            const int idCamion = func->AltaCamiones(
                dbmAdministrativo->IDEmpresa, dbmAdministrativo->IDSucursal, QStringLiteral(""), int(num),
                QString::number(num), QStringLiteral(""), u->edtMarca->text().trimmed(), u->edtModelo->text().trimmed(),
                u->edtMotor->text().trimmed(), u->edtRFV->text().trimmed(), u->edtPlacas->text().trimmed(),
                qv::Currency(), qv::Currency(), fecha);
            // Without a truck there is nothing to assign, and a result of 0 or less makes the unit
            // of work roll back.
            if (idCamion <= 0) return idCamion;
            int r = func->AltaCamionPermisionarioChofer(idCamion, IDPermisionario, IDChofer, fecha,
                                                        dbmAdministrativo->NomUsuario);
            // The second assignment is tried only when the first one succeeded, so r keeps the
            // first refusal.
            if (r > 0) r = func->AltaCamionChofer(idCamion, IDChofer, fecha);
            // On success the truck's id goes out, not the assignment's, because the caller stores
            // it in IDCamion. A refusal from either assignment goes out as it is and takes the
            // truck back with it.
            return r > 0 ? idCamion : r;
        });
    // Nothing was stored and registraNumerado has told why, so the form is left as captured.
    if (id <= 0) return;
    IDCamion = id;
    // The new row is read back from the view, which supplies the permit holder's and driver's
    // names as stored, and is added to the grid without loading the whole list again.
    qv::db::Query q(func->Conexion(),
                    QString::fromLatin1(kSqlCamiones) + QStringLiteral(" AND idcamion = :i AND activo = 1"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    q.bind(QStringLiteral("i"), id);
    q.open();
    if (!q.eof()) lista_->agrega(filaCamion(q));
    q.close();
    // Clears the form and proposes the next number, ready for another truck.
    btnLimpiarClick();
}

bool TfrmAltaCamionesTrans::existeCamion(int numero) const {
    // There is no condition on activo, so an inactive truck still holds its number. Company,
    // branch and the empty type limit the search, so a gas unit with the same number does not
    // count.
    qv::db::Query q(func->Conexion(), QString::fromLatin1(kSqlCamiones) + QStringLiteral(" AND numcamion = :n"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    q.bind(QStringLiteral("n"), numero);
    q.open();
    return !q.eof();
}

void TfrmAltaCamionesTrans::btnLimpiarClick() {
    LimpiarPantalla();
    ProponerNumero();
    ui->edtNumCamion->setFocus();
}

void TfrmAltaCamionesTrans::btnAltaPermisionarioClick() {
    // The call gives no result to use: the permit holder registered comes back through
    // RecibePermisionario when that window closes.
    qv::shell::VentanasRegistro::abreDialogo(this, QStringLiteral("TfrmAltaPermisionarios"),
                                             {{QStringLiteral("Origen"), kCallerKey}});
}

void TfrmAltaCamionesTrans::btnAltaChoferClick() {
    // The driver comes back in the same way, through RecibeChofer.
    qv::shell::VentanasRegistro::abreDialogo(this, QStringLiteral("TfrmAltaChofer"),
                                             {{QStringLiteral("Origen"), kCallerKey}});
}

// A driver registered (or looked up) in the driver window comes back chosen;
// the lists are read again so that a new one is in them.
void TfrmAltaCamionesTrans::RecibeChofer(const ChoferDevuelto &chofer) {
    // An answer under another caller key changes nothing here.
    if (chofer.origen != kCallerKey) return;
    auto *u = ui.get();
    const int permisionario = IDPermisionario;
    // LlenaListas puts all four combos back on the prompt, so the permit holder's two texts are
    // kept before it and selected again after it.
    const QString cve = u->cbxCvePermisionario->currentText(), nom = u->cbxNomPermisionario->currentText();
    LlenaListas();
    eligeEn(u->cbxCvePermisionario, cve);
    eligeEn(u->cbxNomPermisionario, nom);
    IDPermisionario = permisionario;
    // The id is taken from the answer and not looked up in the lists, so it holds even if the
    // driver is not among them.
    IDChofer = chofer.idChofer;
    // The combo shows driver numbers as text, so number 7 is sought as "7".
    eligeEn(u->cbxNumChofer, QString::number(chofer.numChofer));
    eligeEn(u->cbxNomChofer, chofer.nomChofer);
}

void TfrmAltaCamionesTrans::RecibePermisionario(const PermisionarioDevuelto &permisionario) {
    // Mirrors RecibeChofer with the roles exchanged: here the driver is kept across the reload and
    // the permit holder is replaced.
    if (permisionario.origen != kCallerKey) return;
    auto *u = ui.get();
    const int chofer = IDChofer;
    // These texts must be read before LlenaListas, which replaces the contents of the combos.
    const QString num = u->cbxNumChofer->currentText(), nom = u->cbxNomChofer->currentText();
    LlenaListas();
    eligeEn(u->cbxNumChofer, num);
    eligeEn(u->cbxNomChofer, nom);
    IDChofer = chofer;
    // Set after the reload, together with the two combos below, so that the id and what they show
    // agree. The truck data already typed is not touched.
    IDPermisionario = permisionario.idPermisionario;
    eligeEn(u->cbxCvePermisionario, permisionario.cvePermisionario);
    eligeEn(u->cbxNomPermisionario, permisionario.nomPermisionario);
}
