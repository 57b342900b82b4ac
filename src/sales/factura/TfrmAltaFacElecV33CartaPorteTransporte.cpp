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
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "documents/CartaPorteRegistros.h"
#include "documents/OperadorCartaPorte.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaFacElecV33.h"

#include <QKeyEvent>

using qv::shell::VentanasRegistro;

namespace {
// Goes out with each dialog opened here and comes back with the answer; RecibeFigura and
// RecibeClaveProdServCP drop an answer whose origin differs, so the text must be the same on both
// sides.
const QString OrigenFactura = QStringLiteral("FacturaElec3");

// isVisibleTo asks whether the control would show once its window does, so it also works before
// the window is on screen. A control on a tab page that isn't the current one counts as hidden.
bool disponibleCartaPorteTransporte(QWidget *w) {
    return w && w->isVisibleTo(w->window()) && w->isEnabled();
}
// The result tells the caller whether the control could take the focus, which lets the Enter chain
// go on to the next one.
bool focoCartaPorteTransporte(QWidget *w) {
    if (!disponibleCartaPorteTransporte(w)) return false;
    w->setFocus();
    return true;
}
// The id list runs parallel to the combo. With nothing chosen the id is 0.
int idElegidoCartaPorteTransporte(QComboBox *combo, const qv::ui::Lista &ids) {
    const int i = combo->currentIndex();
    return i >= 0 ? ids.item(i).trimmed().toInt() : 0;
}
// With nothing chosen the text is empty, so the callers that put it in an edit blank that edit
// instead of leaving the value of an earlier choice.
QString elegidoCartaPorteTransporte(QComboBox *combo, const qv::ui::Lista &lista) {
    const int i = combo->currentIndex();
    return i >= 0 ? lista.item(i) : QString();
}
}  // namespace

// The searches and catalogue filters of the invoice's own lists: each opens
// its dialog by registered class with the caller's fields, as the carta
// porte's do; a dialog not built into this installation says so.
void TfrmAltaFacElecV33::ConectarBusquedasCatalogos() {
    auto *u = ui.get();
    // Five buttons share one dialog and differ only in the catalogue name they hand to it; a new
    // filter button needs just another pair here.
    const std::pair<QPushButton *, const char *> filtros[] = {{u->btnUsoCFDI, "Uso CFDI"},
                                                              {u->btnFormaPago, "Forma Pago"},
                                                              {u->btnMetodoPago, "Metodo Pago"},
                                                              {u->btnUnidadesMed, "Unidades de Medida"},
                                                              {u->btnCatTipoRelacion, "Tipo Relacion"}};
    // The name is copied into the lambda as a QString, since the click comes long after this loop
    // and its table are gone.
    for (const auto &[boton, catalogo] : filtros)
        connect(boton, &QPushButton::clicked, this,
                [this, c = QString::fromLatin1(catalogo)] { AbrirFiltroCatalogo(c); });
    connect(u->btnCveProdServ, &QPushButton::clicked, this, [this] {
        VentanasRegistro::abreDialogo(
            this, QStringLiteral("TfrmBusquedaClaveProdServ"),
            {{QStringLiteral("Origen"), OrigenFactura}, {QStringLiteral("ClaveProdServElegida"), QString()}},
            QString());
    });
    // The fields are read when the button is clicked, not when it is connected, because the lambda
    // holds the window and no values. A client chosen later is therefore the one the search gets.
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
    // The search for an account starts from IDCuentaVentas and asks for subaccounts; the invoice's
    // own date goes along, read from dtpFecha at the click.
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
        // The id and its text are emptied together and before the dialog opens, so the edit never
        // shows a purchase whose id has gone, and a dialog closed without an answer leaves none
        // chosen.
        IDCompra = 0;
        ui->edtCompra->clear();
        VentanasRegistro::abreDialogo(this, QStringLiteral("TfrmSelCompras"),
                                      {{QStringLiteral("Origen"), OrigenFactura}}, QString());
    });
}

// Must run once per window: connections to lambdas add up, and a second call would make each click
// act twice.
void TfrmAltaFacElecV33::ConectarTransporteCartaPorte() {
    auto *u = ui.get();
    connect(u->btnSigAutoFed, &QPushButton::clicked, this, [this] { btnSigAutoFedClick(); });
    connect(u->btnBusqOperador, &QPushButton::clicked, this, [this] { btnBusqOperadorClick(); });
    connect(u->btnAltaOperador, &QPushButton::clicked, this, [this] { btnAltaOperadorClick(); });
    connect(u->btnModOperador, &QPushButton::clicked, this, [this] { btnModOperadorClick(); });
    connect(u->btnSigFig, &QPushButton::clicked, this, [this] { btnSigFigClick(); });
    // These three listen to activated, which Qt sends for a choice of the user and not for
    // setCurrentIndex. Code that selects an item while loading an invoice therefore doesn't
    // overwrite the permit, plate or year in the edits. Picking the same item again does bring the
    // kept values back.
    connect(u->cbxTipoPermSCTAuto, &QComboBox::activated, this, [this] { cbxTipoPermSCTAutoChange(); });
    connect(u->cbxConfigAuto, &QComboBox::activated, this, [this] { cbxConfigAutoChange(); });
    connect(u->cbxRemolque, &QComboBox::activated, this, [this] { cbxRemolqueChange(); });
    connect(u->btnRegNumPermiso, &QPushButton::clicked, this, [this] { btnRegNumPermisoClick(); });
    connect(u->btnRegPlacaVM, &QPushButton::clicked, this, [this] { btnRegPlacaVMClick(); });
    connect(u->btnRegRemolque, &QPushButton::clicked, this, [this] { btnRegRemolqueClick(); });
    connect(u->btnRegSeguros, &QPushButton::clicked, this, [this] { btnRegSegurosClick(); });
    connect(u->btnFiltroUnidadPeso, &QPushButton::clicked, this,
            [this] { AbrirFiltroCatalogo(QStringLiteral("CP Clave Unidad Peso")); });
    // Goods keys don't go through AbrirFiltroCatalogo as the filters around it do; they have a
    // search dialog of their own.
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
    // Enter on the operator's number loads the operator; leaving the edit in another way doesn't.
    onEnter(u->edtNumOperador, [this] { edtNumOperadorKeyPress(); });
    // The order in which Enter walks the tab, from the permit type to the button that leads to the
    // operator. A control added to the tab must be put here in its place, or Enter will pass it
    // by.
    const QList<QWidget *> orden{u->cbxTipoPermSCTAuto, u->edtNumPermSCTAuto,   u->cbxConfigAuto,
                                 u->edtPlacaVM,         u->edtAnioVM,           u->edtPesoBrutoVe,
                                 u->edtNomAsegRespCiv,  u->edtNumPolizaRespCiv, u->edtAsegMedAmbiente,
                                 u->edtPolMedAmbiente,  u->edtAsegCarga,        u->edtPolCarga,
                                 u->cbxRemolque,        u->edtPlacaRemolque,    u->btnSigAutoFed};
    // The last entry has no next one, so 15 controls get 14 handlers. The list and the position
    // are captured by value because the handlers outlive this method.
    for (int i = 0; i + 1 < orden.size(); ++i)
        onEnter(orden[i], [orden, i] {
            // Takes the first later control that is visible and enabled. From cbxRemolque, with
            // edtPlacaRemolque disabled, the focus lands on btnSigAutoFed; if none can take it, it
            // stays where it is.
            for (int j = i + 1; j < orden.size(); ++j)
                if (focoCartaPorteTransporte(orden[j])) return;
        });
    // The end of the chain: Enter on the button presses it and so moves on to the operator's tab.
    qv::ui::enterClicks(u->btnSigAutoFed);
}

void TfrmAltaFacElecV33::btnSigAutoFedClick() {
    auto *u = ui.get();
    // The page must change before the focus is given: controls on a hidden page fail the
    // visibility test, and the focus would not move.
    u->pgcCartaPorte->setCurrentWidget(u->tbsFiguraTransporte);
    if (disponibleCartaPorteTransporte(u->pnlOperador)) focoCartaPorteTransporte(u->btnBusqOperador);
}

void TfrmAltaFacElecV33::edtNumOperadorKeyPress() {
    const QString texto = ui->edtNumOperador->text().trimmed();
    // A blank edit asks for operator 0 without passing through enteroDe.
    NumOperador = texto.isEmpty() ? 0 : qv::ui::enteroDe(ui->edtNumOperador);
    CargarOperadorPorNumero(NumOperador);
}

// The operator found is shown in the tab's four controls.
void TfrmAltaFacElecV33::MuestraOperador(const qv::documents::OperadorCP &o) {
    // The members and the controls change together here, and this is the one place where Operador
    // is set in these tabs. The save takes the figure's id from IDFiguraTransporte and the name
    // and address from Operador, so setting one without the other would store data of two
    // operators.
    IDFiguraTransporte = o.idFigura;
    NumOperador = o.numFigura;
    Operador = o;
    auto *u = ui.get();
    u->edtNumOperador->setText(QString::number(NumOperador));
    u->edtOperador->setText(qv::documents::textoOperador(o));
    u->edtNumLicenciaOp->setText(o.numLicencia);
    u->mmoDomOperador->setPlainText(qv::documents::domicilioOperador(o));
}

// Reads into a local operator first, so a number that isn't found leaves the members and the
// controls of the operator already shown as they were.
bool TfrmAltaFacElecV33::CargarOperadorPorNumero(int numero) {
    qv::documents::OperadorCP o;
    if (!qv::documents::leeOperadorPorNumero(numero, o)) return false;
    MuestraOperador(o);
    return true;
}

// The same by the figure's id, for the answers of the dialogs, which give the id and not the
// number.
bool TfrmAltaFacElecV33::CargarOperadorPorID(int idFigura) {
    qv::documents::OperadorCP o;
    if (!qv::documents::leeOperadorPorID(idFigura, o)) return false;
    MuestraOperador(o);
    return true;
}

// The search is limited to operators by TipoFigura, since the dialog is for figures in general.
// The choice comes back through RecibeFigura.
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

// Opens the same dialog as btnAltaOperadorClick; the one difference is IDFiguraTransporte, which
// tells it the figure to change.
void TfrmAltaFacElecV33::btnModOperadorClick() {
    VentanasRegistro::abreDialogo(this, QStringLiteral("TfrmAltaFiguraTransporte"),
                                  {{QStringLiteral("Origen"), OrigenFactura},
                                   {QStringLiteral("TipoFigura"), QStringLiteral("Operador")},
                                   {QStringLiteral("Titulo"), QStringLiteral("ALTA DE OPERADORES")},
                                   {QStringLiteral("IDFiguraTransporte"), IDFiguraTransporte}},
                                  dbmAdministrativo->RazonSocial.toUpper() + QStringLiteral("  -  ALTA DE OPERADORES"));
}

// Moves the invoice's outer tabs, not those of the carta porte, because the operator is the last
// step of the latter.
void TfrmAltaFacElecV33::btnSigFigClick() {
    ui->pgcFactura->setCurrentWidget(ui->tbsDocElec);
}

// The common way to the filter dialog for the buttons of both connecting methods. The catalogue
// name is passed on as it comes.
void TfrmAltaFacElecV33::AbrirFiltroCatalogo(const QString &catalogo) {
    VentanasRegistro::abreDialogo(
        this, QStringLiteral("TfrmFiltrosCatalogos"),
        {{QStringLiteral("Origen"), OrigenFactura}, {QStringLiteral("CatalogoSAT"), catalogo}}, QString());
}

void TfrmAltaFacElecV33::btnFiltroBienesTranspClick() {
    VentanasRegistro::abreDialogo(this, QStringLiteral("TfrmBusquedaClaveProdServCP"),
                                  {{QStringLiteral("Origen"), OrigenFactura}}, QString());
}

// An answer meant for another window is ignored without a message; one for this invoice goes on to
// the version that takes the key alone.
void TfrmAltaFacElecV33::RecibeClaveProdServCP(const QString &origen, const QString &clave) {
    if (origen.trimmed() == OrigenFactura) RecibeClaveProdServCP(clave);
}

// The figure dialogs' choice becomes the operator; "none chosen" in the
// search empties it.
void TfrmAltaFacElecV33::RecibeFigura(const FiguraDevuelta &f) {
    // Both conditions are needed: an answer for another window, or a dialog closed without saving,
    // must leave the present operator alone.
    if (f.origen.trimmed() != OrigenFactura || !f.guardada) return;
    if (CargarOperadorPorID(f.idFigura)) return;
    // Reached when the id can't be read, as when none was chosen. The empty operator resets the
    // members, the licence and the address. The two edits are cleared afterwards because
    // MuestraOperador writes the number even of an empty operator; clearing them first would be
    // undone.
    MuestraOperador(qv::documents::OperadorCP());
    ui->edtNumOperador->clear();
    ui->edtOperador->clear();
}

// Reloads the goods list, because the dialog may have changed which keys the company uses, and
// then selects the key it sent. A blank key reloads and nothing more.
void TfrmAltaFacElecV33::RecibeClaveProdServCP(const QString &clave) {
    auto *u = ui.get();
    qv::ui::Lista l(u->cbxBienesTransp);
    // Fills the combo and its four companion lists in one call, so the same position means the
    // same key in all of them; the search below relies on that.
    func->LlenaCatProdServCP(l, cbxCveBienesTransp, cbxNomBienesTransp, cbxIDBienesTransp, cbxEsMatPelig);
    if (clave.trimmed().isEmpty()) return;
    // Compares without surrounding blanks and takes the first match. A key that isn't in the
    // reloaded list leaves the selection as the reload left it.
    for (int i = 0; i < cbxCveBienesTransp.count(); ++i)
        if (cbxCveBienesTransp.item(i).trimmed() == clave.trimmed()) {
            u->cbxBienesTransp->setCurrentIndex(i);
            return;
        }
}

// Brings back the permit number kept for the chosen type, replacing what was typed. A type with
// none kept blanks the edit.
void TfrmAltaFacElecV33::cbxTipoPermSCTAutoChange() {
    ui->edtNumPermSCTAuto->setText(elegidoCartaPorteTransporte(ui->cbxTipoPermSCTAuto, cbxNumPermSCT));
}

// Plate and year come from the same position of two lists, so they describe the same vehicle.
void TfrmAltaFacElecV33::cbxConfigAutoChange() {
    ui->edtPlacaVM->setText(elegidoCartaPorteTransporte(ui->cbxConfigAuto, cbxPlacaVM));
    ui->edtAnioVM->setText(elegidoCartaPorteTransporte(ui->cbxConfigAuto, cbxAnioModelo));
}

void TfrmAltaFacElecV33::cbxRemolqueChange() {
    ui->edtPlacaRemolque->setText(elegidoCartaPorteTransporte(ui->cbxRemolque, cbxPlacaRem));
}

// The id and the position come from the same combo, and cbxNumPermSCT is the list that
// cbxTipoPermSCTAutoChange reads. Success is told only when registraNumPermiso returns true.
void TfrmAltaFacElecV33::btnRegNumPermisoClick() {
    auto *u = ui.get();
    if (qv::documents::registraNumPermiso(idElegidoCartaPorteTransporte(u->cbxTipoPermSCTAuto, cbxIDPermiso),
                                      u->edtNumPermSCTAuto->text(), cbxNumPermSCT,
                                      u->cbxTipoPermSCTAuto->currentIndex()))
        qv::ui::message(QStringLiteral("Registro exitoso"));
}

// Plate and year are registered in one call, with both of the lists that cbxConfigAutoChange
// reads.
void TfrmAltaFacElecV33::btnRegPlacaVMClick() {
    auto *u = ui.get();
    if (qv::documents::registraPlacaVM(idElegidoCartaPorteTransporte(u->cbxConfigAuto, cbxIDConfigAuto),
                                   u->edtPlacaVM->text(), qv::ui::enteroDe(u->edtAnioVM), cbxPlacaVM, cbxAnioModelo,
                                   u->cbxConfigAuto->currentIndex()))
        qv::ui::message(QStringLiteral("Registro exitoso"));
}

// Works as the permit's does, on the trailer type and the list that cbxRemolqueChange reads.
void TfrmAltaFacElecV33::btnRegRemolqueClick() {
    auto *u = ui.get();
    if (qv::documents::registraPlacaRemolque(idElegidoCartaPorteTransporte(u->cbxRemolque, cbxIDRemolque),
                                         u->edtPlacaRemolque->text(), cbxPlacaRem, u->cbxRemolque->currentIndex()))
        qv::ui::message(QStringLiteral("Registro exitoso"));
}

void TfrmAltaFacElecV33::btnRegSegurosClick() {
    auto *u = ui.get();
    // The six texts go by position: name and policy of civil liability, then of the environment,
    // then of the cargo. Unlike the three methods above, the result is the error text, and an
    // empty one means success.
    const QString error = qv::documents::registraAseguradoras({u->edtNomAsegRespCiv->text(), u->edtNumPolizaRespCiv->text(),
                                                           u->edtAsegMedAmbiente->text(), u->edtPolMedAmbiente->text(),
                                                           u->edtAsegCarga->text(), u->edtPolCarga->text()});
    qv::ui::message(error.isEmpty() ? QStringLiteral("Registro exitoso") : error);
}

void TfrmAltaFacElecV33::CargarAseguradoras() {
    // Without a connection nothing is read and the edits keep their text, so the window can also
    // be opened offline.
    if (!dbmAdministrativo || !dbmAdministrativo->cnnAdministrativo.connected()) return;
    auto *u = ui.get();
    const qv::documents::AseguradorasCP a = qv::documents::leeAseguradoras();
    // Pairs each edit with the value meant for it. The pointers lead into the local a, which must
    // live until the loop below has ended.
    const std::pair<QLineEdit *, const QString *> pares[] = {{u->edtNomAsegRespCiv, &a.nomRespCiv},
                                                             {u->edtNumPolizaRespCiv, &a.polRespCiv},
                                                             {u->edtAsegMedAmbiente, &a.nomMedAmbiente},
                                                             {u->edtPolMedAmbiente, &a.polMedAmbiente},
                                                             {u->edtAsegCarga, &a.nomCarga},
                                                             {u->edtPolCarga, &a.polCarga}};
    // A type the company has no insurer for keeps what the edits hold.
    for (auto [e, v] : pares)
        if (!v->isEmpty()) e->setText(*v);
}
