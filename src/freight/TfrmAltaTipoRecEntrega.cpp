/*
 * Creates and renames the numbered types of the two kinds, Recolección and Entrega, for the
 * current company and branch. Choosing a kind proposes a number, and Enter on a number looks up
 * the stored type and switches the window between adding and modifying. Saving repeats that lookup
 * and then inserts or updates, so it does not depend on Enter having been pressed. FormShow fills
 * the list, and each save then changes just its own row. Lookup, numbering and saving share
 * TipoRecEntrega, which is empty while no kind is chosen.
 */
#include "freight/TfrmAltaTipoRecEntrega.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/NumeroRegistro.h"
#include "platform/db/Query.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaTipoRecEntrega.h"

TfrmAltaTipoRecEntrega *frmAltaTipoRecEntrega = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaTipoRecEntrega, frmAltaTipoRecEntrega)

namespace {
const QString kTablaTipos = QStringLiteral("tipos recoleccion entrega");
const QString kColumnaNumTipo = QStringLiteral("numrecoleccion");
// Numbers run separately per company, branch and kind, so Recolección 1 and Entrega 1 can both
// exist. The proposed number and the registered one must use this same scope, or they would come
// from different series.
qv::db::Numbering::Scope ambitoTipo(const QString &tipo) {
    return {{QStringLiteral("idempresa"), dbmAdministrativo->IDEmpresa},
            {QStringLiteral("idsucursal"), dbmAdministrativo->IDSucursal},
            {QStringLiteral("tiporecoleccion"), tipo}};
}
// Position of the id in a list row: kind 0, number 1, name 2, id 3. The grid columns, filaTipo and
// the rows written on saving must keep this order.
constexpr int kColIDTipo = 3;
// Ends inside the WHERE clause, so a caller can append another AND or an ORDER BY. FormShow binds
// :e and :s itself; tipoPorNumero passes just :t and :n to consultaEmpresa.
const char *const kSqlTipos =
    "SELECT idrecoleccion, tiporecoleccion, numrecoleccion, recoleccion "
    "FROM vista_tipos_recoleccion_entrega WHERE idempresa = :e AND idsucursal = :s";
// Values follow the grid's column order, not the SELECT's: the id moves from first to last.
QStringList filaTipo(qv::db::Query &q) {
    const auto t = [&q](const char *c) { return q.field(QString::fromLatin1(c)).asString(); };
    return {t("tiporecoleccion"), t("numrecoleccion"), t("recoleccion"), t("idrecoleccion")};
}
// The type of a kind with a number, of the company and branch.
std::unique_ptr<qv::db::Query> tipoPorNumero(const QString &tipo, int numero) {
    // Callers test eof() on the result without opening it, and close it once they have read the
    // fields.
    return qv::freight::consultaEmpresa(QString::fromLatin1(kSqlTipos) +
                                            QStringLiteral(" AND tiporecoleccion = :t AND numrecoleccion = :n"),
                                        {{"t", tipo}, {"n", numero}});
}
}  // namespace

TfrmAltaTipoRecEntrega::TfrmAltaTipoRecEntrega(QWidget *parent)
    : VentanaCatalogo(parent), ui(std::make_unique<Ui::TfrmAltaTipoRecEntrega>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    montaCatalogo(u->grdRecoleccion,
                  {{QStringLiteral("Tipo")},
                   {QStringLiteral("No.")},
                   {QStringLiteral("Nombre")},
                   {QStringLiteral("IDRecoleccion"), 0, true}},
                  u->btnGuardar, u->btnLimpiar, u->btnSalir);
    // The id is read through a lambda, so it is the value of IDRecoleccion at the time of the
    // call, not the 0 it holds during construction.
    ofreceEliminar(
        Tfunc::CatalogoFletes::TipoRecEntrega, [this] { return IDRecoleccion; },
        QStringLiteral("Se eliminará el tipo seleccionado ¿Desea continuar?"),
        QStringLiteral("Se eliminó correctamente el tipo de recolección o entrega"));
    // "&Imprimir" prints the list.
    connect(u->btnImprimir, &QPushButton::clicked, this, [this] { imprime(QStringLiteral("Tipos de Recolección y Entrega")); });
    // Entry 0 is a prompt, not a kind. The other two texts are also the values compared with
    // tiporecoleccion, so rewording them would lose the match with stored rows.
    u->cbxTipoRecEntrega->addItems(
        {QStringLiteral("[Seleccione]"), QStringLiteral("Recolección"), QStringLiteral("Entrega")});
    // The activated signal comes from the user's choice, not from setCurrentIndex, so the reset in
    // FormShow does not ask for a number.
    connect(u->cbxTipoRecEntrega, &QComboBox::activated, this, [this] { cbxTipoRecEntregaChange(); });
    using qv::ui::onEnter;
    onEnter(u->cbxTipoRecEntrega, [this, u] {
        cbxTipoRecEntregaChange();
        if (!TipoRecEntrega.isEmpty()) u->edtNumRecEntrega->setFocus();
    });
    onEnter(u->edtNumRecEntrega, qv::ui::conCapturaNumerica(this, [this] { edtNumRecEntregaEnter(); }));
    // A name of blanks alone keeps the focus here, as saving would refuse it.
    onEnter(u->edtNomRecEntrega, [u] {
        if (!u->edtNomRecEntrega->text().trimmed().isEmpty()) u->btnGuardar->setFocus();
    });
}

TfrmAltaTipoRecEntrega::~TfrmAltaTipoRecEntrega() {
    // The destructor body runs before the members are destroyed, so ui is still in place for this
    // call.
    callaCampos();
    // Cleared just when it still points here, so destroying one window cannot wipe the pointer to
    // another.
    if (frmAltaTipoRecEntrega == this) frmAltaTipoRecEntrega = nullptr;
}

void TfrmAltaTipoRecEntrega::FormShow() {
    auto *u = ui.get();
    u->cbxTipoRecEntrega->setCurrentIndex(0);
    u->edtNumRecEntrega->clear();
    u->edtNomRecEntrega->clear();
    qv::db::Query q(func->Conexion(),
                    QString::fromLatin1(kSqlTipos) + QStringLiteral(" ORDER BY tiporecoleccion, numrecoleccion"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    lista_->llena(q, filaTipo);
    u->cbxTipoRecEntrega->setFocus();
}

// Each kind is numbered on its own: the number its next type would take.
void TfrmAltaTipoRecEntrega::cbxTipoRecEntregaChange() {
    const QComboBox *c = ui->cbxTipoRecEntrega;
    // The prompt at index 0, or no selection at -1, gives an empty kind, which btnGuardarClick
    // refuses.
    TipoRecEntrega = c->currentIndex() > 0 ? c->currentText() : QString();
    ui->edtNumRecEntrega->setText(QString::number(
        qv::db::Numbering::shown(func->Conexion(), kTablaTipos, kColumnaNumTipo, ambitoTipo(TipoRecEntrega))));
}

// Looks up the typed number within the chosen kind. A match loads its name and id and turns on
// modify mode; no match empties the name, sets the id to 0 and returns to adding. An empty or
// unreadable number leaves everything as it was.
void TfrmAltaTipoRecEntrega::edtNumRecEntregaEnter() {
    auto *u = ui.get();
    if (u->edtNumRecEntrega->text().trimmed().isEmpty()) return;
    int numero = 0;
    if (!qv::ui::enteroDe(u->edtNumRecEntrega, numero)) return;
    const auto c = tipoPorNumero(TipoRecEntrega, numero);
    qv::db::Query &q = *c;
    IDRecoleccion = q.eof() ? 0 : int(q.field(QStringLiteral("idrecoleccion")).asInt64());
    u->edtNomRecEntrega->setText(q.eof() ? QString() : q.field(QStringLiteral("recoleccion")).asString());
    modoModificar(IDRecoleccion > 0);
    q.close();
    u->edtNomRecEntrega->setFocus();
}

void TfrmAltaTipoRecEntrega::btnGuardarClick() {
    auto *u = ui.get();
    const auto rehusa = [](const QString &texto, QWidget *foco) {
        qv::ui::message(texto, qv::ui::Icon::Warning);
        foco->setFocus();
    };
    // Checks follow the order of the fields and stop at the first failure, with the focus on the
    // field to correct.
    if (TipoRecEntrega.isEmpty())
        return rehusa(QStringLiteral("Debe indicar si es tipo de Recolección o Entrega"), u->cbxTipoRecEntrega);
    int numero = 0;
    if (!qv::ui::enteroDe(u->edtNumRecEntrega, numero)) return;
    if (numero <= 0)
        return rehusa(QStringLiteral("Capture un número para el tipo de ") + TipoRecEntrega, u->edtNumRecEntrega);
    const QString nombre = u->edtNomRecEntrega->text().trimmed();
    if (nombre.isEmpty())
        return rehusa(QStringLiteral("Capture un nombre para el tipo de ") + TipoRecEntrega, u->edtNomRecEntrega);
    // Looked up again because the number may have changed since the last Enter; IDRecoleccion
    // could then belong to another type.
    const auto c = tipoPorNumero(TipoRecEntrega, numero);
    qv::db::Query &q = *c;
    const int existente = q.eof() ? 0 : int(q.field(QStringLiteral("idrecoleccion")).asInt64());
    const QString guardado = q.eof() ? QString() : q.field(QStringLiteral("recoleccion")).asString().trimmed();
    q.close();
    if (existente <= 0) {
        // The insert stores the num that registraNumerado hands to the lambda, and the new row
        // shows n.
        qint64 n = numero;
        const int id = qv::data::registraNumerado(kTablaTipos, kColumnaNumTipo, ambitoTipo(TipoRecEntrega), n,
                                                     QStringLiteral("el tipo de ") + TipoRecEntrega, [&](qint64 num) {
                                                         return func->AltaTiposRecEntrega(
                                                             TipoRecEntrega, int(num), nombre,
                                                             QDateTime(QDate::currentDate(), QTime()));
                                                     });
        // Without a new id nothing is listed and the fields keep their content for another try.
        if (id <= 0) return;
        lista_->agrega({TipoRecEntrega, QString::number(n), nombre, QString::number(id)});
        return btnLimpiarClick();
    }
    IDRecoleccion = existente;
    // Both names are trimmed, so a difference in outer spaces alone writes nothing and asks
    // nothing; a change of case does count.
    if (guardado == nombre) return;
    if (qv::ui::confirmYesNoCancel(
            QStringLiteral("Se actualizará la información del tipo de Recolección o Entrega ¿Desea continuar?")) !=
        qv::ui::Answer::Yes)
        return;
    if (qv::data::guardaCambios([&] { return func->ModTipoRecEntrega(existente, numero, nombre); }) <= 0) return;
    // The row is found by id and replaced whole, so all four values are given even though just the
    // name can have changed.
    lista_->reescribe(kColIDTipo, QString::number(existente),
                      {TipoRecEntrega, QString::number(numero), nombre, QString::number(existente)});
    btnLimpiarClick();
}

// Keeps the chosen kind and proposes a number for it again, so several types of one kind can be
// entered in a row. Both kinds of save end here.
void TfrmAltaTipoRecEntrega::btnLimpiarClick() {
    cbxTipoRecEntregaChange();
    ui->edtNomRecEntrega->clear();
    IDRecoleccion = 0;
    modoModificar(false);
}
