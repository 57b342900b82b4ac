// The motor-transport and operator sub-tabs of the invoice's carta porte, the
// buttons that open the company's filter of the carta porte catalogues, and
// the values the company keeps from one waybill to the next: the SCT permit
// number of each permit type, the plate and model year of each vehicle
// configuration, the plate of each trailer type and the insurers.
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaFacElecV33.h"

#include <QKeyEvent>

using qv::shell::VentanasRegistro;

namespace {
const QString OrigenFactura = QStringLiteral("FacturaElec3");

bool disponibleCartaPorteTransporte(QWidget *w) {
    return w && w->isVisibleTo(w->window()) && w->isEnabled();
}
bool focoCartaPorteTransporte(QWidget *w) {
    if (!disponibleCartaPorteTransporte(w)) return false;
    w->setFocus();
    return true;
}
int idElegidoCartaPorteTransporte(QComboBox *combo, const qv::ui::Lista &ids) {
    const int i = combo->currentIndex();
    return i >= 0 ? ids.item(i).trimmed().toInt() : 0;
}
QString elegidoCartaPorteTransporte(QComboBox *combo, const qv::ui::Lista &lista) {
    const int i = combo->currentIndex();
    return i >= 0 ? lista.item(i) : QString();
}
// Writes a hidden list's entry at an index (the lists hold their items by
// value: the whole list is put back).
void ponEn(qv::ui::Lista &lista, int indice, const QString &texto) {
    if (indice < 0 || indice >= lista.count()) return;
    QStringList items = lista.items();
    items[indice] = texto;
    lista.assign(items);
}
// The operator's address in one line: each part only when it is not blank.
QString domicilio(const TfrmAltaFacElecV33::OperadorCP &o) {
    QString d;
    const auto parte = [&d](const QString &antes, const QString &valor) {
        if (!valor.trimmed().isEmpty()) d += antes + valor.trimmed();
    };
    parte(QString(), o.calle);
    parte(QStringLiteral(" # "), o.numExterior);
    parte(QStringLiteral(" "), o.numInterior);
    parte(QStringLiteral(", COL. "), o.colonia);
    parte(QStringLiteral(" "), o.localidad);
    parte(QStringLiteral(" "), o.municipio);
    parte(QStringLiteral(", "), o.estado);
    parte(QStringLiteral(" C.P. "), o.codigoPostal);
    parte(QStringLiteral(" "), o.nomPais);
    parte(QStringLiteral(" Ref: "), o.referencia);
    return d;
}

}  // namespace

// The searches and catalogue filters of the invoice's own lists: each opens
// its dialog by registered class with the caller's fields, as the carta
// porte's do; a dialog not built into this installation says so.
void TfrmAltaFacElecV33::ConectarBusquedasCatalogos() {
    auto *u = ui.get();
    const std::pair<QPushButton *, const char *> filtros[] = {{u->btnUsoCFDI, "Uso CFDI"},
                                                              {u->btnFormaPago, "Forma Pago"},
                                                              {u->btnMetodoPago, "Metodo Pago"},
                                                              {u->btnUnidadesMed, "Unidades de Medida"},
                                                              {u->btnCatTipoRelacion, "Tipo Relacion"}};
    for (const auto &[boton, catalogo] : filtros)
        connect(boton, &QPushButton::clicked, this,
                [this, c = QString::fromLatin1(catalogo)] { AbrirFiltroCatalogo(c); });
    connect(u->btnCveProdServ, &QPushButton::clicked, this, [this] {
        VentanasRegistro::abreDialogo(
            this, QStringLiteral("TfrmBusquedaClaveProdServ"),
            {{QStringLiteral("Origen"), OrigenFactura}, {QStringLiteral("ClaveProdServElegida"), QString()}}, QString());
    });
    connect(u->btnBuscaProducto, &QPushButton::clicked, this, [this] {
        VentanasRegistro::abreDialogo(this, QStringLiteral("TfrmBusquedaProductos"),
                                      {{QStringLiteral("Origen"), OrigenFactura},
                                       {QStringLiteral("TipoProducto"), TipoProducto},
                                       {QStringLiteral("TipoFactura"), TipoPersona},
                                       {QStringLiteral("IDCliente"), IDCliente},
                                       {QStringLiteral("EsCatalogoProductosFlete"), EsQuental},
                                       {QStringLiteral("EsCatalogoProductosRuzuvazivi"), UsaCatalogoProductos},
                                       {QStringLiteral("CatalogoConceptos"), QStringLiteral("CLIENTES")}},
                                      QString());
    });
    connect(u->btnAltaProducto, &QPushButton::clicked, this, [this] {
        VentanasRegistro::abreDialogo(this, QStringLiteral("TfrmAltaProductosExpress"),
                                      {{QStringLiteral("Origen"), OrigenFactura},
                                       {QStringLiteral("TipoProducto"), TipoProducto},
                                       {QStringLiteral("TipoFactura"), TipoPersona},
                                       {QStringLiteral("IDCliente"), 0},
                                       {QStringLiteral("IDProducto"), IDProducto}},
                                      QString());
    });
    connect(u->btnCodCta, &QPushButton::clicked, this, [this] {
        VentanasRegistro::abreDialogo(this, QStringLiteral("TfrmBusquedaCuentas"),
                                      {{QStringLiteral("Origen"), OrigenFactura},
                                       {QStringLiteral("IDCtaMayor"), IDCuentaVentas},
                                       {QStringLiteral("NivelCuenta"), QStringLiteral("Subcuenta")},
                                       {QStringLiteral("TipoProducto"), TipoProducto},
                                       {QStringLiteral("TipoFactura"), TipoPersona},
                                       {QStringLiteral("FechaDocumento"), ui->dtpFecha->dateTime()}},
                                      QString());
    });
    // The purchase is chosen again from scratch.
    connect(u->btnSelCompra, &QPushButton::clicked, this, [this] {
        IDCompra = 0;
        ui->edtCompra->clear();
        VentanasRegistro::abreDialogo(this, QStringLiteral("TfrmSelCompras"),
                                      {{QStringLiteral("Origen"), OrigenFactura}}, QString());
    });
}

void TfrmAltaFacElecV33::ConectarTransporteCartaPorte() {
    auto *u = ui.get();
    connect(u->btnSigAutoFed, &QPushButton::clicked, this, [this] { btnSigAutoFedClick(); });
    connect(u->btnBusqOperador, &QPushButton::clicked, this, [this] { btnBusqOperadorClick(); });
    connect(u->btnAltaOperador, &QPushButton::clicked, this, [this] { btnAltaOperadorClick(); });
    connect(u->btnModOperador, &QPushButton::clicked, this, [this] { btnModOperadorClick(); });
    connect(u->btnSigFig, &QPushButton::clicked, this, [this] { btnSigFigClick(); });
    connect(u->cbxTipoPermSCTAuto, &QComboBox::activated, this, [this] { cbxTipoPermSCTAutoChange(); });
    connect(u->cbxConfigAuto, &QComboBox::activated, this, [this] { cbxConfigAutoChange(); });
    connect(u->cbxRemolque, &QComboBox::activated, this, [this] { cbxRemolqueChange(); });
    connect(u->btnRegNumPermiso, &QPushButton::clicked, this, [this] { btnRegNumPermisoClick(); });
    connect(u->btnRegPlacaVM, &QPushButton::clicked, this, [this] { btnRegPlacaVMClick(); });
    connect(u->btnRegRemolque, &QPushButton::clicked, this, [this] { btnRegRemolqueClick(); });
    connect(u->btnRegSeguros, &QPushButton::clicked, this, [this] { btnRegSegurosClick(); });
    connect(u->btnFiltroUnidadPeso, &QPushButton::clicked, this,
            [this] { AbrirFiltroCatalogo(QStringLiteral("CP Clave Unidad Peso")); });
    connect(u->btnFiltroBienesTransp, &QPushButton::clicked, this, [this] { btnFiltroBienesTranspClick(); });
    connect(u->btnFiltroUnidadMerc, &QPushButton::clicked, this,
            [this] { AbrirFiltroCatalogo(QStringLiteral("CP Clave Unidad")); });
    connect(u->btnFiltroMatPelig, &QPushButton::clicked, this,
            [this] { AbrirFiltroCatalogo(QStringLiteral("CP Material Peligroso")); });
    connect(u->btnFiltroPermisoSCT, &QPushButton::clicked, this,
            [this] { AbrirFiltroCatalogo(QStringLiteral("CP Tipo Permiso")); });
    connect(u->btnFiltroConfigAuto, &QPushButton::clicked, this,
            [this] { AbrirFiltroCatalogo(QStringLiteral("CP ConfigAutotransporte")); });
    connect(u->btnFiltroRemolque, &QPushButton::clicked, this,
            [this] { AbrirFiltroCatalogo(QStringLiteral("CP SubtipoRem")); });

    using qv::ui::onEnter;
    onEnter(u->edtNumOperador, [this] { edtNumOperadorKeyPress(); });
    const QList<QWidget *> orden{u->cbxTipoPermSCTAuto, u->edtNumPermSCTAuto,  u->cbxConfigAuto,   u->edtPlacaVM,
                                 u->edtAnioVM,          u->edtNomAsegRespCiv,  u->edtNumPolizaRespCiv,
                                 u->edtAsegMedAmbiente, u->edtPolMedAmbiente,  u->edtAsegCarga,    u->edtPolCarga,
                                 u->cbxRemolque,        u->edtPlacaRemolque,   u->btnSigAutoFed};
    for (int i = 0; i + 1 < orden.size(); ++i)
        onEnter(orden[i], [orden, i] {
            for (int j = i + 1; j < orden.size(); ++j)
                if (focoCartaPorteTransporte(orden[j])) return;
        });
    qv::ui::enterClicks(u->btnSigAutoFed);
}

void TfrmAltaFacElecV33::btnSigAutoFedClick() {
    auto *u = ui.get();
    u->pgcCartaPorte->setCurrentWidget(u->tbsFiguraTransporte);
    if (disponibleCartaPorteTransporte(u->pnlOperador)) focoCartaPorteTransporte(u->btnBusqOperador);
}

void TfrmAltaFacElecV33::edtNumOperadorKeyPress() {
    const QString texto = ui->edtNumOperador->text().trimmed();
    NumOperador = texto.isEmpty() ? 0 : texto.toInt();
    CargarOperadorPorNumero(NumOperador);
}

namespace {
bool cargaOperador(TfrmAltaFacElecV33 &w, const QString &condicion, const QString &nombre, const QVariant &valor) {
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT idfiguratransporte, numfigura, rfcfigura, nombrefigura, numlicencia, "
                                   "numregidtribfigura, calle, numeroexterior, numerointerior, nomcolonia, "
                                   "nomlocalidad, referencia, nommunicipio, estado, codigopostal, cvecolonia, "
                                   "cvelocalidad, cvemunicipio, idcatpais, cvepais, nompais "
                                   "FROM vista_figuras_transporte WHERE tipofigura = 'Operador' AND ") +
                        condicion);
    q.bind(nombre, valor);
    q.open();
    if (q.eof()) return false;
    const auto s = [&q](const char *c) { return q.field(QString::fromLatin1(c)).asString().trimmed(); };
    TfrmAltaFacElecV33::OperadorCP o;
    o.rfc = s("rfcfigura");
    o.nombre = s("nombrefigura");
    o.numLicencia = s("numlicencia");
    o.numRegIdTrib = s("numregidtribfigura");
    o.calle = s("calle");
    o.numExterior = s("numeroexterior");
    o.numInterior = s("numerointerior");
    o.colonia = s("nomcolonia");
    o.localidad = s("nomlocalidad");
    o.referencia = s("referencia");
    o.municipio = s("nommunicipio");
    o.estado = s("estado");
    o.codigoPostal = s("codigopostal");
    o.cveColonia = s("cvecolonia");
    o.cveLocalidad = s("cvelocalidad");
    o.cveMunicipio = s("cvemunicipio");
    o.idCatPais = int(q.field(QStringLiteral("idcatpais")).asInt64());
    o.cvePais = s("cvepais");
    o.nomPais = s("nompais");
    w.IDFiguraTransporte = int(q.field(QStringLiteral("idfiguratransporte")).asInt64());
    w.NumOperador = int(q.field(QStringLiteral("numfigura")).asInt64());
    w.Operador = o;
    auto *u = w.ui.get();
    u->edtNumOperador->setText(QString::number(w.NumOperador));
    u->edtOperador->setText(o.rfc + QStringLiteral("  ") + o.nombre);
    u->edtNumLicenciaOp->setText(o.numLicencia);
    u->mmoDomOperador->setPlainText(domicilio(o));
    return true;
}
}  // namespace

bool TfrmAltaFacElecV33::CargarOperadorPorNumero(int numero) {
    return cargaOperador(*this, QStringLiteral("numfigura = :n"), QStringLiteral("n"), numero);
}

bool TfrmAltaFacElecV33::CargarOperadorPorID(int idFigura) {
    if (idFigura <= 0) return false;
    return cargaOperador(*this, QStringLiteral("idfiguratransporte = :i"), QStringLiteral("i"), idFigura);
}

void TfrmAltaFacElecV33::btnBusqOperadorClick() {
    VentanasRegistro::abreDialogo(
        this, QStringLiteral("TfrmBusquedaFigura"),
        {{QStringLiteral("Origen"), OrigenFactura}, {QStringLiteral("TipoFigura"), QStringLiteral("Operador")}},
        dbmAdministrativo->RazonSocial.toUpper() + QStringLiteral("  -  BÚSQUEDA DE OPERADORES "));
}

void TfrmAltaFacElecV33::btnAltaOperadorClick() {
    VentanasRegistro::abreDialogo(this, QStringLiteral("TfrmAltaFiguraTransporte"),
                                  {{QStringLiteral("Origen"), OrigenFactura},
                                   {QStringLiteral("TipoFigura"), QStringLiteral("Operador")},
                                   {QStringLiteral("Titulo"), QStringLiteral("ALTA DE OPERADORES")}},
                                  dbmAdministrativo->RazonSocial.toUpper() + QStringLiteral("  -  ALTA DE OPERADORES"));
}

void TfrmAltaFacElecV33::btnModOperadorClick() {
    VentanasRegistro::abreDialogo(this, QStringLiteral("TfrmAltaFiguraTransporte"),
                                  {{QStringLiteral("Origen"), OrigenFactura},
                                   {QStringLiteral("TipoFigura"), QStringLiteral("Operador")},
                                   {QStringLiteral("Titulo"), QStringLiteral("ALTA DE OPERADORES")},
                                   {QStringLiteral("IDFiguraTransporte"), IDFiguraTransporte}},
                                  dbmAdministrativo->RazonSocial.toUpper() + QStringLiteral("  -  ALTA DE OPERADORES"));
}

void TfrmAltaFacElecV33::btnSigFigClick() {
    ui->pgcFactura->setCurrentWidget(ui->tbsDocElec);
}

void TfrmAltaFacElecV33::AbrirFiltroCatalogo(const QString &catalogo) {
    VentanasRegistro::abreDialogo(
        this, QStringLiteral("TfrmFiltrosCatalogos"),
        {{QStringLiteral("Origen"), OrigenFactura}, {QStringLiteral("CatalogoSAT"), catalogo}}, QString());
}

void TfrmAltaFacElecV33::btnFiltroBienesTranspClick() {
    VentanasRegistro::abreDialogo(this, QStringLiteral("TfrmBusquedaClaveProdServCP"),
                                  {{QStringLiteral("Origen"), OrigenFactura}}, QString());
}

void TfrmAltaFacElecV33::RecibeClaveProdServCP(const QString &clave) {
    auto *u = ui.get();
    qv::ui::Lista l(u->cbxBienesTransp);
    func->LlenaCatProdServCP(l, cbxCveBienesTransp, cbxNomBienesTransp, cbxIDBienesTransp, cbxEsMatPelig);
    if (clave.trimmed().isEmpty()) return;
    for (int i = 0; i < cbxCveBienesTransp.count(); ++i)
        if (cbxCveBienesTransp.item(i).trimmed() == clave.trimmed()) {
            u->cbxBienesTransp->setCurrentIndex(i);
            return;
        }
}

void TfrmAltaFacElecV33::cbxTipoPermSCTAutoChange() {
    ui->edtNumPermSCTAuto->setText(elegidoCartaPorteTransporte(ui->cbxTipoPermSCTAuto, cbxNumPermSCT));
}

void TfrmAltaFacElecV33::cbxConfigAutoChange() {
    ui->edtPlacaVM->setText(elegidoCartaPorteTransporte(ui->cbxConfigAuto, cbxPlacaVM));
    ui->edtAnioVM->setText(elegidoCartaPorteTransporte(ui->cbxConfigAuto, cbxAnioModelo));
}

void TfrmAltaFacElecV33::cbxRemolqueChange() {
    ui->edtPlacaRemolque->setText(elegidoCartaPorteTransporte(ui->cbxRemolque, cbxPlacaRem));
}

void TfrmAltaFacElecV33::btnRegNumPermisoClick() {
    auto *u = ui.get();
    const int id = idElegidoCartaPorteTransporte(u->cbxTipoPermSCTAuto, cbxIDPermiso);
    const QString numero = u->edtNumPermSCTAuto->text().trimmed();
    if (numero.isEmpty() || id <= 0) return;
    if (func->ActualizaNumPermisoCatCP(id, numero) > 0) {
        ponEn(cbxNumPermSCT, u->cbxTipoPermSCTAuto->currentIndex(), u->edtNumPermSCTAuto->text());
        qv::ui::message(QStringLiteral("Registro exitoso"));
    }
}

void TfrmAltaFacElecV33::btnRegPlacaVMClick() {
    auto *u = ui.get();
    const int id = idElegidoCartaPorteTransporte(u->cbxConfigAuto, cbxIDConfigAuto);
    const QString placa = u->edtPlacaVM->text().trimmed();
    const int anio = u->edtAnioVM->text().trimmed().toInt();
    if (id <= 0 || (placa.isEmpty() && anio <= 0)) return;
    if (func->ActualizaPlacaVMCatCP(id, placa, anio) > 0) {
        const int i = u->cbxConfigAuto->currentIndex();
        ponEn(cbxPlacaVM, i, placa);
        ponEn(cbxAnioModelo, i, QString::number(anio));
        qv::ui::message(QStringLiteral("Registro exitoso"));
    }
}

void TfrmAltaFacElecV33::btnRegRemolqueClick() {
    auto *u = ui.get();
    const int id = idElegidoCartaPorteTransporte(u->cbxRemolque, cbxIDRemolque);
    const QString placa = u->edtPlacaRemolque->text().trimmed();
    if (id <= 0 || placa.isEmpty()) return;
    if (func->ActualizaPlacaRemCatCP(id, placa) > 0) {
        ponEn(cbxPlacaRem, u->cbxRemolque->currentIndex(), placa);
        qv::ui::message(QStringLiteral("Registro exitoso"));
    }
}

void TfrmAltaFacElecV33::btnRegSegurosClick() {
    auto *u = ui.get();
    const struct {
        const char *tipo;
        QLineEdit *aseguradora, *poliza;
    } pares[] = {{"Responsabilidad Civil", u->edtNomAsegRespCiv, u->edtNumPolizaRespCiv},
                 {"Medio ambiente", u->edtAsegMedAmbiente, u->edtPolMedAmbiente},
                 {"Carga", u->edtAsegCarga, u->edtPolCarga}};
    // The three insurers are one unit of work: a refusal keeps none and shows
    // the procedure's message once it has rolled back.
    QString error;
    try {
        qv::db::Transaction operacion(func->Conexion());
        for (const auto &p : pares)
            if ((!p.aseguradora->text().trimmed().isEmpty() || !p.poliza->text().trimmed().isEmpty()) &&
                func->AltaCatCPAseguradoras(QString::fromLatin1(p.tipo), p.aseguradora->text().trimmed(),
                                            p.poliza->text().trimmed(), qv::Rate()) <= 0) {
                error = func->MensajeError;
                break;
            }
        if (error.isEmpty()) operacion.commit();
    } catch (const qv::db::DbError &e) {
        error = e.text();
    }
    qv::ui::message(error.isEmpty() ? QStringLiteral("Registro exitoso") : error);
}

void TfrmAltaFacElecV33::CargarAseguradoras() {
    if (!dbmAdministrativo || !dbmAdministrativo->cnnAdministrativo.connected()) return;
    auto *u = ui.get();
    // The insurers are the current company's: the table keeps those of every
    // company of the firm.
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT tiposeguro, nomseguro, numpoliza, primaseguro FROM \"catcp aseguradoras\" "
                                   "WHERE idempresa = :e ORDER BY tiposeguro, idcatcpaseguradora"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    for (q.open(); !q.eof(); q.next()) {
        const QString tipo = q.field(QStringLiteral("tiposeguro")).asString().trimmed().toUpper();
        const QString nombre = q.field(QStringLiteral("nomseguro")).asString().trimmed(),
                      poliza = q.field(QStringLiteral("numpoliza")).asString().trimmed();
        if (tipo == QLatin1String("RESPONSABILIDAD CIVIL")) {
            u->edtNomAsegRespCiv->setText(nombre);
            u->edtNumPolizaRespCiv->setText(poliza);
        } else if (tipo == QLatin1String("MEDIO AMBIENTE")) {
            u->edtAsegMedAmbiente->setText(nombre);
            u->edtPolMedAmbiente->setText(poliza);
        } else if (tipo == QLatin1String("CARGA")) {
            u->edtAsegCarga->setText(nombre);
            u->edtPolCarga->setText(poliza);
        }
    }
}
