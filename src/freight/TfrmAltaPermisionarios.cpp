#include "freight/TfrmAltaPermisionarios.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/NumeroRegistro.h"
#include "freight/ReceptorPermisionario.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaPermisionarios.h"

#include <QCloseEvent>

TfrmAltaPermisionarios *frmAltaPermisionarios = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaPermisionarios, frmAltaPermisionarios, QV_MODO(Origen))

namespace {
const QString kTablaPermisionarios = QStringLiteral("permisionarios");
const QString kColumnaNumPermisionario = QStringLiteral("numpermisionario");
qv::db::Numbering::Scope ambitoPermisionario() {
    return {{QStringLiteral("idempresa"), dbmAdministrativo->IDEmpresa},
            {QStringLiteral("idsucursal"), dbmAdministrativo->IDSucursal}};
}
QString rfcSinGuiones(const QLineEdit *e) {
    return e->text().trimmed().remove(QLatin1Char('-')).remove(QLatin1Char(' ')).toUpper();
}
QStringList filaPermisionario(qv::db::Query &q) {
    const auto t = [&q](const char *c) { return q.field(QString::fromLatin1(c)).asString(); };
    return {t("numpermisionario"), t("cvepermisionario"), t("nompermisionario"), t("rfc"),
            qv::conMascara(q.field(QStringLiteral("porccomision")).asCurrency())};
}
}  // namespace

QString nombrePermisionario(const QString &claveEmpresa, const QString &paterno, const QString &materno,
                            const QString &nombres) {
    const QString clave = claveEmpresa.trimmed().toUpper();
    const bool nombreAntes = clave == QLatin1String("VAZID") || clave == QLatin1String("REZEVE");
    const QString p = paterno.trimmed(), m = materno.trimmed(), n = nombres.trimmed();
    return nombreAntes ? n + QLatin1Char(' ') + p + QLatin1Char(' ') + m
                       : p + QLatin1Char(' ') + m + QLatin1Char(' ') + n;
}

TfrmAltaPermisionarios::TfrmAltaPermisionarios(QWidget *parent)
    : VentanaCatalogo(parent), ui(std::make_unique<Ui::TfrmAltaPermisionarios>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    montaCatalogo(u->grdPermisionarios,
                  {{QStringLiteral("No.")},
                   {QStringLiteral("Clave")},
                   {QStringLiteral("Nombre")},
                   {QStringLiteral("RFC")},
                   {QStringLiteral("% Comisión")}},
                  u->btnGuardar, u->btnLimpiar, u->btnSalir);
    // "&Imprimir" prints the list.
    connect(u->btnImprimir, &QPushButton::clicked, this, [this] { imprime(QStringLiteral("Permisionarios")); });
    using qv::ui::onEnter;
    onEnter(u->edtNumPermisionario, [u] {
        if (qv::ui::enteroDe(u->edtNumPermisionario) > 0) u->edtClave->setFocus();
    });
    const std::pair<QLineEdit *, QWidget *> cadena[] = {{u->edtClave, u->edtAPaterno},
                                                        {u->edtAPaterno, u->edtAMaterno},
                                                        {u->edtAMaterno, u->edtNombres},
                                                        {u->edtNombres, u->edtRFCFisica}};
    for (auto [de, a] : cadena)
        onEnter(de, [de = de, a = a] {
            if (!de->text().trimmed().isEmpty()) a->setFocus();
        });
    onEnter(u->edtRFCFisica, [u] {
        if (rfcSinGuiones(u->edtRFCFisica).size() == 13) u->edtPorcComision->setFocus();
    });
    onEnter(u->edtPorcComision, [u] { u->btnGuardar->setFocus(); });
    qv::ui::anchoDeImportes(this);
}

TfrmAltaPermisionarios::~TfrmAltaPermisionarios() {
    callaCampos();
    if (frmAltaPermisionarios == this) frmAltaPermisionarios = nullptr;
}

void TfrmAltaPermisionarios::FormShow() {
    LimpiarCaptura();
    qv::db::Query q(func->Conexion(),
                    QStringLiteral("SELECT numpermisionario, cvepermisionario, nompermisionario, rfc, porccomision "
                                   "FROM vista_permisionarios WHERE idempresa = :e AND idsucursal = :s "
                                   "ORDER BY numpermisionario"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    lista_->llena(q, filaPermisionario);
    ProponerNumero();
    ui->edtNumPermisionario->setFocus();
}

void TfrmAltaPermisionarios::ProponerNumero() {
    ui->edtNumPermisionario->setText(QString::number(qv::db::Numbering::shown(
        func->Conexion(), kTablaPermisionarios, kColumnaNumPermisionario, ambitoPermisionario())));
}

void TfrmAltaPermisionarios::LimpiarCaptura() {
    auto *u = ui.get();
    for (QLineEdit *e : {u->edtNumPermisionario, u->edtClave, u->edtAPaterno, u->edtAMaterno, u->edtNombres,
                         u->edtRFCFisica, u->edtPorcComision})
        e->clear();
    u->dtpFecha->setDate(QDate::currentDate());
    IDPermisionario = 0;
    CvePermisionario.clear();
}

void TfrmAltaPermisionarios::btnGuardarClick() {
    auto *u = ui.get();
    const auto rehusa = [](const char *texto, QWidget *foco) {
        qv::ui::message(QString::fromUtf8(texto), qv::ui::Icon::Warning);
        foco->setFocus();
    };
    int numero = 0;
    if (!qv::ui::enteroDe(u->edtNumPermisionario, numero)) return;
    if (numero <= 0) return rehusa("Captura correctamente el número del permisionario", u->edtNumPermisionario);
    const QString clave = u->edtClave->text();
    if (clave.trimmed().isEmpty()) return rehusa("Captura correctamente la clave del permisionario", u->edtClave);
    const QString rfc = rfcSinGuiones(u->edtRFCFisica);
    if (rfc.size() != 13) return rehusa("Captura correctamente el RFC del permisionario", u->edtRFCFisica);
    const QString nombre = nombrePermisionario(dbmAdministrativo->ClaveEmpresa, u->edtAPaterno->text(),
                                               u->edtAMaterno->text(), u->edtNombres->text());
    if (nombre.trimmed().isEmpty()) return rehusa("Capture correctamente el nombre del permisionario", u->edtAPaterno);
    const qv::Currency comision = qv::ui::importeDe(u->edtPorcComision);
    qint64 n = numero;
    const int id = qv::data::registraNumerado(
        kTablaPermisionarios, kColumnaNumPermisionario, ambitoPermisionario(), n, QStringLiteral("el permisionario"),
        [&](qint64 num) {
            return func->AltaPermisionarios(int(num), clave, QStringLiteral("Física"), rfc,
                                            u->edtAPaterno->text().trimmed(), u->edtAMaterno->text().trimmed(),
                                            u->edtNombres->text().trimmed(), nombre, comision,
                                            QDateTime(u->dtpFecha->date(), QTime()));
        });
    if (id <= 0) return;
    IDPermisionario = id;
    CvePermisionario = clave;
    NomPermisionario = nombre;
    if (!Origen.trimmed().isEmpty()) {
        close();
        return;
    }
    lista_->agrega({QString::number(n), clave, nombre, rfc, qv::conMascara(comision)});
    btnLimpiarClick();
}

void TfrmAltaPermisionarios::btnLimpiarClick() {
    LimpiarCaptura();
    ProponerNumero();
    ui->edtNumPermisionario->setFocus();
}

void TfrmAltaPermisionarios::closeEvent(QCloseEvent *event) {
    FormClose();
    QWidget::closeEvent(event);
}

void TfrmAltaPermisionarios::FormClose() {
    if (entregado_ || Origen.trimmed().isEmpty()) return;
    entregado_ = true;
    if (auto *r = dynamic_cast<ReceptorPermisionario *>(parentWidget()); r && IDPermisionario > 0)
        r->RecibePermisionario({Origen.trimmed(), IDPermisionario, CvePermisionario, NomPermisionario});
    if (parentWidget()) parentWidget()->show();
}
