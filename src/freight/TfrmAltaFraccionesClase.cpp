/*
 * Keeps the freight fractions catalogue, where the number typed decides what a save does.
 * btnGuardarClick looks that number up: not found, the capture is registered as a new fraction;
 * found, the row that holds it is changed once the user agrees. FormShow reads the list from the
 * database, and each save then adds or rewrites its own row in the grid instead of reading all
 * again. A save that succeeds ends in btnLimpiarClick, which leaves the window ready for the next
 * number.
 */
#include "freight/TfrmAltaFraccionesClase.h"

#include "data/Tfunc.h"
#include "data/NumeroRegistro.h"
#include "platform/db/Query.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaFraccionesClase.h"

TfrmAltaFraccionesClase *frmAltaFraccionesClase = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaFraccionesClase, frmAltaFraccionesClase)

namespace {
// One numbering for the whole database.
const QString kTablaFracciones = QStringLiteral("fracciones clase");
const QString kColumnaNumFraccion = QStringLiteral("numfraccion");
// Position of idfraccion in the rows filaFraccion builds, counted from 0. btnGuardarClick finds
// the row to rewrite by it, so it must move with that order.
constexpr int kColIDFraccion = 4;
// Ends without a WHERE or ORDER BY because each user appends its own: FormShow the order,
// btnGuardarClick the search by number.
const char *const kSqlFracciones =
    "SELECT idfraccion, numfraccion, clavefraccion, descfraccion, numclase FROM \"fracciones clase\"";
// The order here is the order of the grid's columns in the constructor and of the rows
// btnGuardarClick writes; change the three together.
QStringList filaFraccion(qv::db::Query &q) {
    const auto t = [&q](const char *c) { return q.field(QString::fromLatin1(c)).asString(); };
    return {t("numfraccion"), t("clavefraccion"), t("descfraccion"), t("numclase"), t("idfraccion")};
}
}  // namespace

TfrmAltaFraccionesClase::TfrmAltaFraccionesClase(QWidget *parent)
    : VentanaCatalogo(parent), ui(std::make_unique<Ui::TfrmAltaFraccionesClase>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    montaCatalogo(u->grdFracciones,
                  {{QStringLiteral("No.")},
                   {QStringLiteral("Clave")},
                   {QStringLiteral("Descripción")},
                   {QStringLiteral("Clase No.")},
                   {QStringLiteral("IDFraccion"), 0, true}},
                  u->btnGuardar, u->btnLimpiar, u->btnSalir);
    // "&Imprimir" prints the list.
    connect(u->btnImprimir, &QPushButton::clicked, this, [this] { imprime(QStringLiteral("Fracciones y Clases")); });
    // Enter walks the capture from the number to the save button; a blank field keeps the focus.
    const std::pair<QLineEdit *, QWidget *> cadena[] = {{u->edtNumFraccion, u->edtCveFraccion},
                                                        {u->edtCveFraccion, u->edtDescFraccion},
                                                        {u->edtDescFraccion, u->edtNumClase},
                                                        {u->edtNumClase, u->btnGuardar}};
    // The pointers are copied into each handler, since the array and the loop variables are gone
    // when Enter is pressed.
    for (auto [de, a] : cadena)
        qv::ui::onEnter(de, [de = de, a = a] {
            if (!de->text().trimmed().isEmpty()) a->setFocus();
        });
}

TfrmAltaFraccionesClase::~TfrmAltaFraccionesClase() {
    // Done in the body, while ui and its fields still exist; members are destroyed after it.
    callaCampos();
    if (frmAltaFraccionesClase == this) frmAltaFraccionesClase = nullptr;
}

void TfrmAltaFraccionesClase::FormShow() {
    btnLimpiarClick();
    qv::db::Query q(func->Conexion(),
                    QString::fromLatin1(kSqlFracciones) + QStringLiteral(" ORDER BY numfraccion, numclase"));
    lista_->llena(q, filaFraccion);
}

void TfrmAltaFraccionesClase::btnGuardarClick() {
    auto *u = ui.get();
    const auto rehusa = [](const char *texto, QWidget *foco) {
        qv::ui::message(QString::fromUtf8(texto), qv::ui::Icon::Warning);
        foco->setFocus();
    };
    int numero = 0, clase = 0;
    if (!qv::ui::enteroDe(u->edtNumFraccion, numero) || !qv::ui::enteroDe(u->edtNumClase, clase)) return;
    if (numero <= 0) return rehusa("Capture el número para el tipo de fracción", u->edtNumFraccion);
    const QString clave = u->edtCveFraccion->text().trimmed(), desc = u->edtDescFraccion->text().trimmed();
    if (clave.isEmpty()) return rehusa("Capture una clave para el tipo de fracción", u->edtCveFraccion);
    if (desc.isEmpty()) return rehusa("Capture una descripción para el tipo de fracción", u->edtDescFraccion);
    if (clase <= 0) return rehusa("Capture el número de clase de la fracción", u->edtNumClase);
    qv::db::Query q(func->Conexion(), QString::fromLatin1(kSqlFracciones) + QStringLiteral(" WHERE numfraccion = :n"));
    q.bind(QStringLiteral("n"), numero);
    q.open();
    // 0 stands for a number not yet in the table and sends the save down the insert path.
    const int existente = q.eof() ? 0 : int(q.field(QStringLiteral("idfraccion")).asInt64());
    // Must be worked out before the query closes. The test on existente comes first, so no field
    // is read when no row came back.
    const bool igual = existente > 0 && int(q.field(QStringLiteral("numclase")).asInt64()) == clase &&
                       q.field(QStringLiteral("clavefraccion")).asString().trimmed() == clave &&
                       q.field(QStringLiteral("descfraccion")).asString().trimmed() == desc;
    q.close();
    if (existente <= 0) {
        qint64 n = numero;
        // The insert uses the num handed to the lambda, and the grid row shows n as it stands
        // after the call, not the number typed.
        const int id = qv::data::registraNumerado(
            kTablaFracciones, kColumnaNumFraccion, {}, n, QStringLiteral("la fracción"),
            [&](qint64 num) { return func->AltaFraccionClase(int(num), clase, clave, desc); });
        if (id <= 0) return;
        lista_->agrega({QString::number(n), clave, desc, QString::number(clase), QString::number(id)});
        return btnLimpiarClick();
    }
    // Set even if nothing is written afterwards; btnLimpiarClick puts it back to 0.
    IDFraccion = existente;
    // Same class, key and description as stored: nothing to ask or write, and the capture stays on
    // screen.
    if (igual) return;
    if (qv::ui::confirmYesNoCancel(QStringLiteral(
            "Se actualizará la información del tipo de Fracción ¿Desea continuar?")) != qv::ui::Answer::Yes)
        return;
    if (qv::data::guardaCambios([&] { return func->ModFracciones(existente, numero, clase, clave, desc); }) <= 0)
        return;
    lista_->reescribe(kColIDFraccion, QString::number(existente),
                      {QString::number(numero), clave, desc, QString::number(clase), QString::number(existente)});
    btnLimpiarClick();
}

void TfrmAltaFraccionesClase::btnLimpiarClick() {
    auto *u = ui.get();
    for (QLineEdit *e : {u->edtNumFraccion, u->edtCveFraccion, u->edtDescFraccion, u->edtNumClase}) e->clear();
    // Only a proposal: the field can be overtyped, for instance with an existing number to change
    // that fraction.
    u->edtNumFraccion->setText(
        QString::number(qv::db::Numbering::shown(func->Conexion(), kTablaFracciones, kColumnaNumFraccion)));
    IDFraccion = 0;
    u->edtNumFraccion->setFocus();
}
