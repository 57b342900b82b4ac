#include "purchases/TfrmAltaCuentasDetalles.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Lista.h"
#include "purchases/ReceptorCuentaDet.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaCuentasDetalles.h"

#include <QCloseEvent>
#include <QShowEvent>

TfrmAltaCuentasDetalles *frmAltaCuentasDetalles = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaCuentasDetalles, frmAltaCuentasDetalles, QV_MODO(Origen), QV_MODO(NomCtaMayor))

namespace {
const char kDeudoresVarios[] = "DEUDORES VARIOS";

void eligeTextoDeudor(QComboBox *c, const QString &texto) {
    const int i = c->findText(texto);
    if (i >= 0) c->setCurrentIndex(i);
}
}  // namespace

TfrmAltaCuentasDetalles::TfrmAltaCuentasDetalles(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmAltaCuentasDetalles>()) {
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    auto *u = ui.get();
    u->cbxTipoPersona->addItems({QStringLiteral("[Seleccione]"), QStringLiteral("Física"), QStringLiteral("Moral")});
    {
        qv::ui::Lista entidades(u->cbxEntidadFederativa), paises(u->cbxPais);
        u->cbxEntidadFederativa->addItem(QStringLiteral("[Seleccione]"));
        u->cbxPais->addItem(QStringLiteral("[Seleccione]"));
        func->LlenaEntidadesFederativas(entidades);
        func->LlenaPaises(paises);
    }
    connect(u->cbxTipoPersona, &QComboBox::currentIndexChanged, this, [this] { cbxTipoPersonaChange(); });
    connect(u->chkTieneSucursales, &QCheckBox::clicked, this, [this] { chkTieneSucursalesClick(); });
    connect(u->btnGuardar, &QPushButton::clicked, this, [this] { btnGuardarClick(); });
    connect(u->btnLimpiar, &QPushButton::clicked, this, [this] {
        LimpiarPantalla();
        ProponeNumero();
        ui->edtNumCuenta->setFocus();
    });
    connect(u->btnSalirAltaProveedores, &QPushButton::clicked, this, &QWidget::close);
    qv::ui::onEnter(u->edtNumCuenta, [this] { edtNumCuentaEnter(); });
    qv::ui::enterClicks(u->btnGuardar);
    qv::ui::enterMovesFocus({u->edtAPaterno, u->edtAMaterno, u->edtNombres, u->edtRFCFisica, u->edtRazonSocial,
                             u->edtRFCMoral, u->edtCalle, u->edtNumExterior, u->edtNumInterior, u->edtColonia,
                             u->edtCodigoPostal, u->edtLocalidad, u->cbxEntidadFederativa, u->cbxPais, u->edtTelefono1,
                             u->edtTelefono2, u->edtTelefono3, u->edtEmail});
    LimpiarPantalla();
}

TfrmAltaCuentasDetalles::~TfrmAltaCuentasDetalles() {
    if (frmAltaCuentasDetalles == this) frmAltaCuentasDetalles = nullptr;
}

void TfrmAltaCuentasDetalles::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TfrmAltaCuentasDetalles::FormShow() {
    if (NomCtaMayor.trimmed().isEmpty()) {
        qv::ui::message(
            QStringLiteral("No hay una cuenta de mayor seleccionada, se dará de alta la subcuenta en DEUDORES VARIOS"));
        NomCtaMayor = QString::fromLatin1(kDeudoresVarios);
    }
    setWindowTitle(QStringLiteral("ALTA DE ") + NomCtaMayor.toUpper());
    IDCtaMayor = func->IDCuentaPorNomFijo(NomCtaMayor);
    IDMoneda = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
    if (IDMoneda <= 0) qv::ui::message(QStringLiteral("No está seleccionada el tipo de moneda"));
    ProponeNumero();
}

void TfrmAltaCuentasDetalles::ProponeNumero() {
    ui->edtNumCuenta->setText(QString::number(func->MaxPosicionPorAntecesor(IDCtaMayor) + 1));
}

void TfrmAltaCuentasDetalles::LimpiarPantalla() {
    auto *u = ui.get();
    u->cbxTipoPersona->setCurrentIndex(0);
    for (QLineEdit *e :
         {u->edtAPaterno, u->edtAMaterno, u->edtNombres, u->edtRFCFisica, u->edtRazonSocial, u->edtRFCMoral,
          u->edtCalle, u->edtNumExterior, u->edtNumInterior, u->edtColonia, u->edtCodigoPostal, u->edtLocalidad,
          u->edtTelefono1, u->edtTelefono2, u->edtTelefono3, u->edtEmail})
        e->clear();
    u->chkTieneSucursales->setChecked(false);
    u->chkEsMatriz->setChecked(true);
    u->chkEsMatriz->setEnabled(false);
    eligeTextoDeudor(u->cbxEntidadFederativa, QStringLiteral("Nuevo León"));
    eligeTextoDeudor(u->cbxPais, QStringLiteral("México"));
    u->pnlPersonaFisica->hide();
    u->pnlPersonaMoral->hide();
}

void TfrmAltaCuentasDetalles::cbxTipoPersonaChange() {
    const QString t = ui->cbxTipoPersona->currentText();
    ui->pnlPersonaFisica->setVisible(t == QLatin1String("Física"));
    ui->pnlPersonaMoral->setVisible(t == QLatin1String("Moral"));
}

void TfrmAltaCuentasDetalles::chkTieneSucursalesClick() {
    const bool tiene = ui->chkTieneSucursales->isChecked();
    ui->chkEsMatriz->setChecked(!tiene);
    ui->chkEsMatriz->setEnabled(tiene);
}

void TfrmAltaCuentasDetalles::edtNumCuentaEnter() {
    auto *u = ui.get();
    int numero = 0;
    if (u->edtNumCuenta->text().trimmed().isEmpty() || !qv::ui::enteroDe(u->edtNumCuenta, numero)) return;
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT * FROM vista_cuentas_contables WHERE idctamayor = :m AND idempresa = :e "
                                   "AND idsucursal = :s AND idmoneda = :mo AND posicion = :p"));
    q.bind(QStringLiteral("m"), IDCtaMayor);
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    q.bind(QStringLiteral("mo"), IDMoneda);
    q.bind(QStringLiteral("p"), numero);
    q.open();
    LimpiarPantalla();
    if (q.eof()) {
        u->cbxTipoPersona->setFocus();
        return;
    }
    const auto t = [&q](const char *c) { return q.field(QLatin1String(c)).asString(); };
    IDCuentaContable = q.field(QStringLiteral("idcuentacontable")).asInteger();
    eligeTextoDeudor(u->cbxTipoPersona, t("tipopersona"));
    const QString rfc = t("rfc").trimmed();
    if (t("tipopersona") == QLatin1String("Moral")) {
        u->edtRazonSocial->setText(t("nomcompleto"));
        u->edtRFCMoral->setText(rfc);
    } else {
        u->edtAPaterno->setText(t("paterno"));
        u->edtAMaterno->setText(t("materno"));
        u->edtNombres->setText(t("nombre"));
        u->edtRFCFisica->setText(rfc);
    }
    u->chkTieneSucursales->setChecked(q.field(QStringLiteral("tienesucursales")).asBoolean());
    u->chkEsMatriz->setChecked(q.field(QStringLiteral("esmatriz")).asBoolean());
    u->edtCalle->setText(t("domicilio"));
    u->edtNumExterior->setText(t("numexterior"));
    u->edtNumInterior->setText(t("numinterior"));
    u->edtColonia->setText(t("colonia"));
    u->edtCodigoPostal->setText(t("codigopostal"));
    u->edtLocalidad->setText(t("localidad"));
    eligeTextoDeudor(u->cbxEntidadFederativa, t("estado"));
    eligeTextoDeudor(u->cbxPais, t("pais"));
    u->edtTelefono1->setText(t("telefono1"));
    u->edtTelefono2->setText(t("telefono2"));
    u->edtTelefono3->setText(t("telefono3"));
    u->edtEmail->setText(t("email"));
    u->edtCalle->setFocus();
}

DatosDeudor TfrmAltaCuentasDetalles::Captura() const {
    const auto *u = ui.get();
    DatosDeudor d;
    d.tipoPersona = u->cbxTipoPersona->currentIndex() > 0 ? u->cbxTipoPersona->currentText() : QString();
    d.paterno = u->edtAPaterno->text();
    d.materno = u->edtAMaterno->text();
    d.nombres = u->edtNombres->text();
    d.razonSocial = u->edtRazonSocial->text();
    d.rfc = d.tipoPersona == QLatin1String("Moral") ? u->edtRFCMoral->text() : u->edtRFCFisica->text();
    d.tieneSucursales = u->chkTieneSucursales->isChecked();
    d.domicilio = u->edtCalle->text();
    d.numExterior = u->edtNumExterior->text();
    d.numInterior = u->edtNumInterior->text();
    d.colonia = u->edtColonia->text();
    d.localidad = u->edtLocalidad->text();
    d.estado = u->cbxEntidadFederativa->currentIndex() > 0 ? u->cbxEntidadFederativa->currentText() : QString();
    d.pais = u->cbxPais->currentIndex() > 0 ? u->cbxPais->currentText() : QString();
    d.telefono1 = u->edtTelefono1->text();
    d.telefono2 = u->edtTelefono2->text();
    d.telefono3 = u->edtTelefono3->text();
    d.email = u->edtEmail->text();
    return d;
}

void TfrmAltaCuentasDetalles::btnGuardarClick() {
    auto *u = ui.get();
    DatosDeudor d = Captura();
    if (u->edtNumCuenta->text().trimmed().isEmpty()) {
        qv::ui::message(QStringLiteral("Debe capturar el número del deudor"));
        u->edtNumCuenta->setFocus();
        return;
    }
    if (!qv::ui::enteroDe(u->edtNumCuenta, d.numero)) return;
    if (!u->edtCodigoPostal->text().trimmed().isEmpty() && !qv::ui::enteroDe(u->edtCodigoPostal, d.codigoPostal))
        return;
    const QString aviso = RegistroDeudor::Revisa(d);
    if (!aviso.isEmpty()) {
        qv::ui::message(aviso);
        if (d.tipoPersona.isEmpty())
            u->cbxTipoPersona->setFocus();
        else if (d.numero > 0)
            (d.tipoPersona == QLatin1String("Moral") ? u->edtRazonSocial : u->edtAPaterno)->setFocus();
        else
            u->edtNumCuenta->setFocus();
        return;
    }
    const int id = registro_.Guarda(IDCtaMayor, IDMoneda, d);
    if (id <= 0) {
        IDCuentaContable = 0;  // nothing of the refused registration is left to hand back
        qv::ui::message(registro_.Mensaje);
        return;
    }
    IDCuentaContable = id;
    if (!Origen.trimmed().isEmpty()) {
        close();
        return;
    }
    LimpiarPantalla();
    ProponeNumero();
}

void TfrmAltaCuentasDetalles::closeEvent(QCloseEvent *event) {
    FormClose();
    QDialog::closeEvent(event);
}

void TfrmAltaCuentasDetalles::FormClose() {
    if (entregado_) return;
    entregado_ = true;
    if (Receptor && IDCuentaContable > 0) Receptor->RecibeCuentaDet({Origen.trimmed(), IDCuentaContable});
}
