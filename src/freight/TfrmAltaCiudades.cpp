/*
 * Keeps the city catalogue of the current company and branch: a list, a capture form, and the save
 * that creates or changes a city. Typing a number or clicking a row both end in MostrarCiudad,
 * which reads the view and fills the form; IDCiudad and IDEstado hold the ids behind what is
 * shown. On saving, the number in the form is looked up again, and that decides between a new row
 * and an update limited to the fields that differ. The list is read once in FormShow and
 * afterwards patched row by row, so every place that builds a row must use the same column order.
 */
#include "freight/TfrmAltaCiudades.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/NumeroRegistro.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Lista.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaCiudades.h"

#include <QTableView>

TfrmAltaCiudades *frmAltaCiudades = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaCiudades, frmAltaCiudades)

namespace {
const QString kTablaCiudades = QStringLiteral("ciudades");
const QString kColumnaNumCiudad = QStringLiteral("numciudad");
// Cities are numbered separately per company and branch. The scope is built on every call, so it
// follows whatever ids dbmAdministrativo holds at that moment.
qv::db::Numbering::Scope ambitoCiudad() {
    return {{QStringLiteral("idempresa"), dbmAdministrativo->IDEmpresa},
            {QStringLiteral("idsucursal"), dbmAdministrativo->IDSucursal}};
}
// Position of the hidden id in a list row, counted from 0. It must match both the headings given
// to montaCatalogo and the last item of filaCiudad, because clicks and rewrites find the city
// through it.
constexpr int kColIDCiudad = 6;
// Ends inside the WHERE clause on purpose: callers append " AND ..." or " ORDER BY ...". Whoever
// uses it must bind :e and :s.
const char *const kSqlCiudades =
    "SELECT idciudad, numciudad, claveciudad, nomciudad, idestado, nomestado, grupo, kms "
    "FROM vista_ciudades WHERE idempresa = :e AND idsucursal = :s";
// Builds one list row in the order of the headings. The rows added or rewritten by btnGuardarClick
// repeat this order by hand, so a new column has to be added in all of them.
QStringList filaCiudad(qv::db::Query &q) {
    const auto t = [&q](const char *c) { return q.field(QString::fromLatin1(c)).asString(); };
    return {t("numciudad"), t("claveciudad"), t("nomciudad"),
            t("nomestado"), t("grupo"),       qv::conMascara(q.field(QStringLiteral("kms")).asCurrency()),
            t("idciudad")};
}
}  // namespace

TfrmAltaCiudades::TfrmAltaCiudades(QWidget *parent)
    : VentanaCatalogo(parent), ui(std::make_unique<Ui::TfrmAltaCiudades>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    montaCatalogo(u->grdCiudades,
                  {{QStringLiteral("No.")},
                   {QStringLiteral("Clave")},
                   {QStringLiteral("Ciudad")},
                   {QStringLiteral("Estado")},
                   {QStringLiteral("Grupo")},
                   {QStringLiteral("Kms")},
                   {QStringLiteral("IDCiudad"), 0, true}},
                  u->btnGuardar, u->btnLimpiar, u->btnSalir);
    // The id is passed as a lambda because it is still 0 here; it has to be read when a deletion
    // is asked for.
    ofreceEliminar(
        Tfunc::CatalogoFletes::Ciudad, [this] { return IDCiudad; },
        QStringLiteral("Se eliminará la ciudad seleccionada ¿Desea continuar?"),
        QStringLiteral("Se eliminó correctamente la ciudad"));
    // "&Imprimir" prints the list.
    connect(u->btnImprimir, &QPushButton::clicked, this, [this] { imprime(QStringLiteral("Ciudades")); });
    qv::ui::Lista estados(u->cbxEntidadFederativa);
    func->LlenaEntidadesFederativas(estados);
    connect(u->cbxEntidadFederativa, &QComboBox::activated, this, [this] { cbxEntidadFederativaChange(); });
    connect(u->grdCiudades, &QTableView::clicked, this,
            [this](const QModelIndex &i) { grdCiudadesSelectCell(i.row()); });
    using qv::ui::onEnter;
    onEnter(u->edtNumCiudad, qv::ui::conCapturaNumerica(this, [this] { edtNumCiudadEnter(); }));
    // Enter moves on from the key and the name only when they hold text. The lambda copies both
    // pointers, since the loop variables end with each pass.
    const std::pair<QLineEdit *, QWidget *> cadena[] = {{u->edtCveCiudad, u->edtNomCiudad},
                                                        {u->edtNomCiudad, u->cbxEntidadFederativa}};
    for (auto [de, a] : cadena)
        onEnter(de, [de = de, a = a] {
            if (!de->text().trimmed().isEmpty()) a->setFocus();
        });
    // The state is resolved to its id before moving on, so Enter on the entry that stands for no
    // state keeps the focus here.
    onEnter(u->cbxEntidadFederativa, [this, u] {
        cbxEntidadFederativaChange();
        if (IDEstado > 0) u->edtGrupo->setFocus();
    });
    onEnter(u->edtGrupo, [u] { u->edtKms->setFocus(); });
    onEnter(u->edtKms, [u] { u->btnGuardar->setFocus(); });
    qv::ui::anchoDeImportes(this);
}

// callaCampos has to run in the body, while the widgets still exist; ui is destroyed just after
// it. The global is cleared only if it points to this window, so another instance stays reachable.
TfrmAltaCiudades::~TfrmAltaCiudades() {
    callaCampos();
    if (frmAltaCiudades == this) frmAltaCiudades = nullptr;
}

QString TfrmAltaCiudades::numeroPropuesto() const {
    return QString::number(
        qv::db::Numbering::shown(func->Conexion(), kTablaCiudades, kColumnaNumCiudad, ambitoCiudad()));
}

void TfrmAltaCiudades::FormShow() {
    LimpiarCaptura();
    ui->edtNumCiudad->setText(numeroPropuesto());
    qv::db::Query q(func->Conexion(), QString::fromLatin1(kSqlCiudades) + QStringLiteral(" ORDER BY numciudad"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    lista_->llena(q, filaCiudad);
    ui->edtNumCiudad->setFocus();
}

// Leaves the number field alone. MostrarCiudad depends on that: after a failed lookup the typed
// number is still there to register a new city under it. Callers that want a fresh number set it
// afterwards.
void TfrmAltaCiudades::LimpiarCaptura() {
    auto *u = ui.get();
    modoModificar(false);
    for (QLineEdit *e : {u->edtCveCiudad, u->edtNomCiudad, u->edtGrupo, u->edtKms}) e->clear();
    u->cbxEntidadFederativa->setCurrentIndex(0);
    IDCiudad = IDEstado = 0;
}

// `condicion` is SQL text that must contain :v, and `valor` is bound to it, so captured data goes
// in the value and not in the text. The form is cleared even when no row is found.
bool TfrmAltaCiudades::MostrarCiudad(const QString &condicion, const QVariant &valor) {
    auto *u = ui.get();
    qv::db::Query q(func->Conexion(), QString::fromLatin1(kSqlCiudades) + QStringLiteral(" AND ") + condicion);
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    q.bind(QStringLiteral("v"), valor);
    q.open();
    LimpiarCaptura();
    if (q.eof()) return false;
    const auto t = [&q](const char *c) { return q.field(QString::fromLatin1(c)).asString(); };
    // Everything from here on must follow LimpiarCaptura, which would reset the mode and set
    // IDCiudad back to 0.
    modoModificar(true);
    IDCiudad = int(q.field(QStringLiteral("idciudad")).asInt64());
    u->edtNumCiudad->setText(t("numciudad"));
    u->edtCveCiudad->setText(t("claveciudad"));
    u->edtNomCiudad->setText(t("nomciudad"));
    // findText gives -1 for an unknown state; max turns that into entry 0, which counts as no
    // state. The change handler is called by hand because setCurrentIndex does not emit activated.
    u->cbxEntidadFederativa->setCurrentIndex(std::max(0, u->cbxEntidadFederativa->findText(t("nomestado"))));
    cbxEntidadFederativaChange();
    u->edtGrupo->setText(t("grupo"));
    u->edtKms->setText(qv::conMascara(q.field(QStringLiteral("kms")).asCurrency()));
    return true;
}

// Found or not, the focus goes to the key. With 12 typed and no city 12, the fields come up empty,
// 12 stays, and saving creates city 12; if it exists, its data is shown for changing.
void TfrmAltaCiudades::edtNumCiudadEnter() {
    auto *u = ui.get();
    if (u->edtNumCiudad->text().trimmed().isEmpty()) return;
    int numero = 0;
    if (!qv::ui::enteroDe(u->edtNumCiudad, numero)) return;
    MostrarCiudad(QStringLiteral("numciudad = :v"), numero);
    u->edtCveCiudad->setFocus();
}

void TfrmAltaCiudades::grdCiudadesSelectCell(int fila) {
    // toInt gives 0 for an empty or non-numeric cell, so a row without an id is ignored.
    const int id = lista_->celda(kColIDCiudad, fila).toInt();
    if (id <= 0) return;
    if (!MostrarCiudad(QStringLiteral("idciudad = :v"), id)) ui->edtCveCiudad->setFocus();
}

void TfrmAltaCiudades::cbxEntidadFederativaChange() {
    const QComboBox *c = ui->cbxEntidadFederativa;
    // Entry 0 and no selection (-1) both give id 0, which the save refuses.
    IDEstado = c->currentIndex() > 0 ? func->IDEntidadFederativaPorNombre(c->currentText()) : 0;
}

// The number in the field decides what happens, not the city selected before: if that number
// exists in the branch its city is changed, otherwise a new one is created.
void TfrmAltaCiudades::btnGuardarClick() {
    auto *u = ui.get();
    const auto rehusa = [](const char *texto, QWidget *foco) {
        qv::ui::message(QString::fromUtf8(texto), qv::ui::Icon::Warning);
        foco->setFocus();
    };
    if (u->edtNumCiudad->text().trimmed().isEmpty())
        return rehusa("Debe capturar el número de la ciudad", u->edtNumCiudad);
    int numero = 0;
    if (!qv::ui::enteroDe(u->edtNumCiudad, numero)) return;
    const QString clave = u->edtCveCiudad->text().trimmed(), nombre = u->edtNomCiudad->text().trimmed();
    if (clave.isEmpty()) return rehusa("Debe capturar la clave de la ciudad", u->edtCveCiudad);
    if (nombre.isEmpty()) return rehusa("Debe capturar el nombre de la ciudad", u->edtNomCiudad);
    // Resolved again from the combo's present text, because HayCambios and GuardarCambios compare
    // and send IDEstado.
    cbxEntidadFederativaChange();
    if (IDEstado <= 0) return rehusa("Debe seleccionar la entidad federativa", u->cbxEntidadFederativa);
    const QString grupo = u->edtGrupo->text().trimmed();
    const qv::Currency kms = qv::ui::importeDe(u->edtKms);
    const QString estado = u->cbxEntidadFederativa->currentText();
    qv::db::Query q(func->Conexion(), QString::fromLatin1(kSqlCiudades) + QStringLiteral(" AND numciudad = :n"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    q.bind(QStringLiteral("n"), numero);
    q.open();
    const int existente = q.eof() ? 0 : int(q.field(QStringLiteral("idciudad")).asInt64());
    q.close();
    if (existente <= 0) {
        qint64 n = numero;
        const int id = qv::data::registraNumerado(
            kTablaCiudades, kColumnaNumCiudad, ambitoCiudad(), n, QStringLiteral("la ciudad"), [&](qint64 num) {
                // A null QTime makes QDateTime use midnight, so the registration carries today's
                // date with no time of day.
                return func->AltaCiudades(IDEstado, int(num), clave, nombre, grupo, kms,
                                          QDateTime(QDate::currentDate(), QTime()));
            });
        // On failure the capture is left on screen, so nothing has to be typed again.
        if (id <= 0) return;
        // Uses n, the variable given to the numbering call, rather than the number typed.
        lista_->agrega({QString::number(n), clave, nombre, estado, grupo, qv::conMascara(kms), QString::number(id)});
        return btnLimpiarClick();
    }
    // Must be set before HayCambios and GuardarCambios, since both work on the city in IDCiudad.
    IDCiudad = existente;
    const QStringList cambios = HayCambios();
    // An empty list means either that nothing differs or that the row is gone; in the second case
    // HayCambios has already shown its message.
    if (cambios.isEmpty()) return;
    if (qv::ui::confirmYesNoCancel(QStringLiteral("Se actualizará la información de la ciudad ¿Desea continuar?")) !=
        qv::ui::Answer::Yes)
        return;
    if (GuardarCambios(cambios, numero) <= 0) return;
    lista_->reescribe(
        kColIDCiudad, QString::number(IDCiudad),
        {QString::number(numero), clave, nombre, estado, grupo, qv::conMascara(kms), QString::number(IDCiudad)});
    qv::ui::message(QStringLiteral("Se actualizó correctamente la información de la ciudad"));
    btnLimpiarClick();
}

// The fields of the stored city that differ from the capture, as the change
// words of the procedure, in its order: key, name, group, kilometres, state.
QStringList TfrmAltaCiudades::HayCambios() {
    auto *u = ui.get();
    qv::db::Query q(func->Conexion(), QStringLiteral("SELECT claveciudad, nomciudad, grupo, kms, idestado FROM "
                                                     "vista_ciudades WHERE idciudad = :i"));
    q.bind(QStringLiteral("i"), IDCiudad);
    q.open();
    if (q.eof()) {
        qv::ui::message(QStringLiteral("No se localizó la ciudad seleccionada"), qv::ui::Icon::Warning);
        return {};
    }
    // Both sides are compared trimmed, so padding is no change. Kilometres are compared as
    // amounts, so the display mask does not count as one either.
    const auto t = [&q](const char *c) { return q.field(QString::fromLatin1(c)).asString().trimmed(); };
    QStringList cambios;
    if (t("claveciudad") != u->edtCveCiudad->text().trimmed()) cambios << QStringLiteral("CLAVE");
    if (t("nomciudad") != u->edtNomCiudad->text().trimmed()) cambios << QStringLiteral("NOMBRE");
    if (t("grupo") != u->edtGrupo->text().trimmed()) cambios << QStringLiteral("GRUPO");
    if (q.field(QStringLiteral("kms")).asCurrency() != qv::ui::importeDe(u->edtKms)) cambios << QStringLiteral("KMS");
    if (int(q.field(QStringLiteral("idestado")).asInt64()) != IDEstado) cambios << QStringLiteral("ESTADO");
    return cambios;
}

// One change call per field that differs, all in one unit of work.
int TfrmAltaCiudades::GuardarCambios(const QStringList &cambios, int numero) {
    auto *u = ui.get();
    const qv::Currency kms = qv::ui::importeDe(u->edtKms);
    const QString clave = u->edtCveCiudad->text().trimmed(), nombre = u->edtNomCiudad->text().trimmed(),
                  grupo = u->edtGrupo->text().trimmed();
    return qv::data::guardaCambios([&] {
        // Each call sends the full set of values, and the change word tells which one is meant.
        // With name and state changed there are two calls, NOMBRE and then ESTADO; if the first
        // returns 0, the second is skipped and 0 is returned to guardaCambios.
        int r = 1;
        for (const QString &cambio : cambios) {
            r = func->ModCiudades(IDCiudad, IDEstado, numero, clave, nombre, grupo, kms, cambio);
            if (r <= 0) break;
        }
        return r;
    });
}

void TfrmAltaCiudades::btnLimpiarClick() {
    LimpiarCaptura();
    ui->edtNumCiudad->setText(numeroPropuesto());
    ui->edtNumCiudad->setFocus();
}
